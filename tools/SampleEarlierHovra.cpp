#include "tools/SampleEarlierHovra.h"

#include <iterator>
#include <string>

#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"
#include "tools/SampleScenario.h"

namespace tools {

namespace earlierhovra {
namespace {

using S = FighterShape;

// Its movement as its earlier rules read it: take-offs in sequence 1 and air
// sequences that hold until a landing; the get-ups' turning frames; the
// dashes' runs holding until the stick lets go; the air dashes' flight
// holding until 15 ticks have passed; the flight's poses holding until the
// dash button lets go and the fall until it lands.
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {9, 1, Seq(0), S::kAir},
    {197, 3, 0, S::kGround, 6, 3}, {198, 3, 0, S::kGround, 6, 3},
    {199, 1, 0, S::kGround, 12, 3},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 4, 3},
    {201, 2, Seq(1), S::kGround, 4, 3}, {224, 2, Seq(1), S::kGround, 4, 3},
    {202, 3, Seq(1), S::kAir, 3, 3}, {203, 4, Seq(1), S::kAir, 3, 3},
    {225, 4, 0, S::kAir, 3, 3},      {226, 3, 0, S::kAir, 3, 3},
    {204, 1, 0, S::kGround}, {205, 1, 0, S::kGround},
    {208, 3, Seq(1) | Seq(2), S::kAir}, {209, 3, Seq(1) | Seq(2), S::kAir},
    {210, 3, Seq(1) | Seq(2), S::kAir}, {211, 3, Seq(1) | Seq(2), S::kAir},
    {212, 3, Seq(1) | Seq(2), S::kAir}, {220, 3, Seq(1) | Seq(2), S::kAir},
    {221, 3, Seq(1) | Seq(2), S::kAir}, {222, 3, Seq(1) | Seq(2), S::kAir},
    {214, 7, Seqs(1, 5), S::kAir, 2, 3},
    {215, 1, 0, S::kGround},
};
// The normals: frames up to the ones their events name, the held versions
// in sequence 1, the B volleys' frames long enough for three shots, the air
// attacks' landing sequences, the leaps holding until they land.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 5, 3},  {301, 2, 0, S::kGround, 7, 3},
    {302, 2, 0, S::kGround, 7, 3},  {303, 2, 0, S::kGround, 5, 3},
    {304, 2, 0, S::kGround, 7, 3},  {305, 1, 0, S::kGround, 18, 2},
    {320, 1, 0, S::kGround, 6, 3},  {321, 1, 0, S::kGround, 7, 3},
    {322, 4, Seq(2), S::kGround, 3, 4},
    {306, 1, 0, S::kAir, 6, 3},     {307, 1, 0, S::kAir, 5, 3},
    {308, 2, 0, S::kAir, 7, 3},     {309, 1, 0, S::kAir, 14, 3},
    {400, 2, 0, S::kGround, 14, 2}, {401, 2, 0, S::kGround, 7, 3},
    {402, 2, 0, S::kGround, 5, 3},
    {404, 3, 0, S::kAir, 17, 2},    {405, 3, 0, S::kAir, 10, 3},
    {406, 3, 0, S::kAir, 17, 2},
    {408, 1, 0, S::kGround, 11, 3},
    {410, 2, 0, S::kGround, 7, 3},  {411, 2, 0, S::kGround, 7, 3},
    {412, 2, 0, S::kGround, 4, 3},
    {414, 3, 0, S::kAir, 10, 3},    {415, 3, 0, S::kAir, 10, 3},
    {418, 6, Seq(2) | Seq(4), S::kGround, 3, 4},
};
// The specials: the charge held in sequence 1, the orb held in sequence 1,
// the stomps' dives and bounces holding until they land, the drift's fade
// (its frame 3 long enough to vanish), its timer sequence and its fall.
const FighterShape kSpecialShapes[] = {
    {500, 5, Seq(1), S::kGround, 5, 3}, {501, 5, Seq(1), S::kGround, 5, 3},
    {505, 3, Seq(1), S::kGround, 4, 3}, {506, 3, Seq(1), S::kGround, 4, 3},
    {507, 4, Seq(1), S::kAir, 9, 3},    {508, 4, Seq(1), S::kAir, 9, 3},
    {520, 7, Seq(3) | Seq(5), S::kGround, 3, 6}, {521, 7, Seq(3) | Seq(5), S::kGround, 3, 6},
    {522, 6, Seq(2) | Seq(4), S::kAir, 3, 4},    {523, 6, Seq(2) | Seq(4), S::kAir, 3, 4},
    {525, 1, 0, S::kGround, 8, 3},  {526, 1, 0, S::kGround, 8, 3},
    {530, 2, 0, S::kGround, 8, 3},  {531, 2, 0, S::kGround, 8, 3},
    {540, 2, 0, S::kGround, 7, 3},  {541, 2, 0, S::kGround, 7, 3},
    {545, 4, Seq(1) | Seq(3), S::kGround, 4, 18},
    {560, 2, 0, S::kGround, 7, 3},  {561, 2, 0, S::kGround, 7, 3},
    {565, 2, 0, S::kGround, 7, 3},  {566, 2, 0, S::kGround, 7, 3},
};
// The spell cards: 600's glide and fall, the grabs' sequence 3 frames, the
// growth's 20 frames, the throw's carry, spin and fall, the giant form's
// standing, walking, falling and air sequences, the slams' air sequences;
// the system cards' frames.
const FighterShape kSpellShapes[] = {
    {600, 6, Seq(2) | Seq(4), S::kGround, 7, 3}, {650, 2, 0, S::kAir, 3, 3},
    {601, 4, 0, S::kGround, 7, 4},  {604, 4, 0, S::kGround, 7, 4},
    {602, 1, 0, S::kGround, 20, 3},
    {603, 8, Seq(2) | Seq(4) | Seq(6), S::kGround, 7, 3},
    {605, 18, Seq(1) | Seq(2) | Seq(5) | Seq(10) | Seq(12) | Seq(17), S::kGround, 17, 2},
    {606, 1, 0, S::kGround, 8, 3},  {607, 1, 0, S::kGround, 8, 3},
    {608, 14, Seq(4) | Seq(7) | Seq(10) | Seq(13), S::kGround, 8, 2},
    {695, 1, 0, S::kGround, 7, 3},  {696, 1, 0, S::kGround, 7, 3},
};
// The story actions: the dash's run, the hop's flight, the vortices' hold,
// the story giant as the card's (its body strikes), the mist's fade (as the drift's), hunt and
// fall, the leap and the charge, and the entrances (their waits play
// through so that a script without the release still moves on).
const FighterShape kStoryShapes[] = {
    {707, 3, Seq(1), S::kGround, 4, 3}, {708, 3, Seq(1), S::kAir, 3, 3},
    {710, 3, Seq(1), S::kGround, 3, 6}, {711, 3, Seq(1), S::kGround, 3, 6},
    {720, 2, 0, S::kGround, 8, 3},
    {730, 18, Seq(1) | Seq(2) | Seq(5) | Seq(10) | Seq(12) | Seq(17), S::kStriking, 17, 2},
    {740, 6, Seq(1) | Seq(4), S::kGround, 4, 18},
    {750, 2, Seq(1), S::kGround, 3, 3},
    {751, 5, Seq(1) | Seq(3), S::kAir, 10, 2},
    {770, 1, 0, S::kGround, 5, 6},
    {795, 3, Seq(0) | Seq(1), S::kAir, 3, 6},
    {797, 4, Seq(1), S::kAir, 2, 20},   {798, 4, Seq(1), S::kAir, 2, 20},
};
// The objects hold the sequences their rules end by fading, shrinking,
// landing or leaving the field; the pillar 811 and the attack effect 848
// end by running into their next sequence.
const FighterShape kObjectShapes[] = {
    {800, 8, Seqs(0, 7), S::kObject, 2, 6},
    {801, 5, Seqs(0, 1) | Seqs(3, 4), S::kObject, 2, 6},
    {810, 6, Seqs(0, 5), S::kObject, 2, 6},
    {811, 6, Seq(1) | Seq(2), S::kObject, 4, 4},
    {812, 8, Seqs(0, 5) | Seq(7), S::kObject, 2, 6},
    {813, 6, Seqs(0, 5), S::kObject, 2, 6},
    {815, 14, Seqs(0, 13), S::kObject, 2, 6},
    {816, 4, Seqs(0, 3), S::kObject, 2, 6},
    {817, 6, Seqs(0, 5), S::kObject, 2, 6},
    {818, 9, Seqs(0, 8), S::kObject, 2, 6},
    {821, 9, Seqs(0, 8), S::kObject, 2, 6},
    {848, 7, Seq(1) | Seq(2) | Seqs(4, 6), S::kObject, 18, 1},
    {850, 2, Seqs(0, 1), S::kObject, 2, 6},
    {851, 1, Seq(0), S::kObject, 2, 6},
    {852, 1, Seq(0), S::kObject, 2, 6},
    {853, 2, Seqs(0, 1), S::kObject, 2, 6},
    {854, 2, Seqs(0, 1), S::kObject, 2, 6},
    {855, 9, Seqs(0, 8), S::kObject, 2, 4},
    {856, 4, Seqs(0, 3), S::kObject, 2, 6},
    {857, 11, Seqs(0, 10), S::kObject, 2, 6},
    {858, 5, Seqs(0, 4), S::kObject, 2, 6},
    {900, 4, Seqs(0, 3), S::kObject, 2, 6},
    {901, 4, Seqs(0, 3), S::kObject, 2, 6},
    {910, 10, Seqs(0, 9), S::kObject, 2, 6},
    {920, 3, Seqs(0, 2), S::kObject, 2, 6},
    {921, 6, Seqs(0, 5), S::kObject, 2, 6},
    {930, 5, Seqs(0, 4), S::kObject, 2, 6},
    {940, 19, Seqs(0, 18), S::kObject, 2, 6},
    {998, 2, Seqs(0, 1), S::kObject, 2, 6},
    {999, 2, Seqs(0, 1), S::kObject, 2, 6},
};

// Its skill cards (card 100 + slot: the four commands' base levels, their
// first versions 104..107 and the 623's second version 109) and its spell
// cards 200..208.
const SampleCard kCards[] = {
    {100, "Hovra Skill 100", 1, 0, 1, 104, 1, -1}, {101, "Hovra Skill 101", 1, 1, 1, 105, 2, -1},
    {102, "Hovra Skill 102", 1, 2, 2, 106, 3, -1}, {103, "Hovra Skill 103", 1, 3, 2, 107, 4, -1},
    {104, "Hovra Skill 104", 1, 4, 3, 0, 0, -1},   {105, "Hovra Skill 105", 1, 5, 3, 109, 1, -1},
    {106, "Hovra Skill 106", 1, 6, 4, 0, 0, -1},   {107, "Hovra Skill 107", 1, 7, 4, 0, 0, -1},
    {109, "Hovra Skill 109", 1, 9, 4, 0, 0, -1},
    {200, "Hovra Spell 200", 2, 1, 1, 0, 0, -1}, {201, "Hovra Spell 201", 2, 1, 1, 0, 0, -1},
    {202, "Hovra Spell 202", 2, 3, 3, 0, 0, -1}, {203, "Hovra Spell 203", 2, 3, 3, 0, 0, -1},
    {204, "Hovra Spell 204", 2, 3, 3, 0, 0, -1}, {205, "Hovra Spell 205", 2, 4, 4, 0, 0, -1},
    {206, "Hovra Spell 206", 2, 4, 4, 0, 0, -1}, {207, "Hovra Spell 207", 2, 3, 3, 0, 0, -1},
    {208, "Hovra Spell 208", 2, 4, 4, 0, 0, -1},
};
// Its phases as a story opponent (type 255, the cost the phase's health),
// by the groups its card-driven control tells apart: the vortices (0..3),
// the thrown masses (4..7), the giant (8..11), the mist (12..15) and the
// charged orb (16..19).
const SampleCard kStoryCards[] = {
    {0, "Hovra Phase 0", 255, 250, 9, 0, 0, -1},   {1, "Hovra Phase 1", 255, 250, 9, 0, 0, -1},
    {2, "Hovra Phase 2", 255, 250, 9, 0, 0, -1},   {3, "Hovra Phase 3", 255, 250, 9, 0, 0, -1},
    {4, "Hovra Phase 4", 255, 300, 9, 0, 0, -1},   {5, "Hovra Phase 5", 255, 300, 9, 0, 0, -1},
    {6, "Hovra Phase 6", 255, 300, 9, 0, 0, -1},   {7, "Hovra Phase 7", 255, 300, 9, 0, 0, -1},
    {8, "Hovra Phase 8", 255, 300, 9, 0, 0, -1},   {9, "Hovra Phase 9", 255, 300, 9, 0, 0, -1},
    {10, "Hovra Phase 10", 255, 300, 9, 0, 0, -1}, {11, "Hovra Phase 11", 255, 300, 9, 0, 0, -1},
    {12, "Hovra Phase 12", 255, 350, 9, 0, 0, -1}, {13, "Hovra Phase 13", 255, 350, 9, 0, 0, -1},
    {14, "Hovra Phase 14", 255, 350, 9, 0, 0, -1}, {15, "Hovra Phase 15", 255, 350, 9, 0, 0, -1},
    {16, "Hovra Phase 16", 255, 350, 9, 0, 0, -1}, {17, "Hovra Phase 17", 255, 350, 9, 0, 0, -1},
    {18, "Hovra Phase 18", 255, 350, 9, 0, 0, -1}, {19, "Hovra Phase 19", 255, 350, 9, 0, 0, -1},
};
// clang-format on
// The default deck: the spell cards the shared computer control plays
// (200, 201, 202, 205) three or four times each, so that computer matches
// use them, and one each of the others. A skill card at the front of the
// hand would wait there for ever under that control, so none is dealt.
constexpr int kDeck[] = {200, 200, 200, 200, 201, 201, 201, 202, 202, 202,
                         202, 205, 205, 205, 205, 203, 204, 206, 207, 208};

// Its story: Bexla at the shrine, then its own double; the second stage
// meets Hovra as the opponent, so its card-driven phases run (each level
// plays other groups: vortices, masses, giant, mist, then the charged orb).
const char kStoryTable[] =
    "2\n"
    "1,bexla,2\n"
    "10,10,11,11,0\n"
    "12,12,13,13,0\n"
    "2,hovra,2\n"
    "0,4,8,12,0\n"
    "16,16,12,8,0\n";

// The sections the story battle jumps to after a fight.
std::string Sections(const std::string& win, const std::string& lose) {
    return "Label:Win\n"
           "Face:hovra,smile\n"
           "Result:\n" +
           win +
           "@\n"
           "End:\n"
           "Label:Lose\n"
           "Face:hovra,angry\n" +
           lose +
           "@\n"
           "End:\n"
           "Label:Continue\n"
           "End:\n";
}

const char kStage1[] =
    "# Hovra, stage 1: the talk before the fight.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:hovra,160,0,0,FFD0A0\n"
    "Label:Start\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "Face:hovra,normal\n"
    "The mountain shook last night.\\\n"
    "The shrine's keeper felt it too.@\n"
    "Background:\n"
    "End:\n";

const char kStage2[] =
    "# Hovra, stage 2: its double.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:hovra,160,0,0,FFD0A0\n"
    "Label:Start\n"
    "Face:hovra,angry\n"
    "Color:FFE080\n"
    "Who dares wear my stride?@\n"
    "End:\n";

const char kEnding[] =
    "# Hovra's ending: the staff roll moves the text on by itself.\n"
    "Character:hovra,200,0,0,FFD0A0\n"
    "Label:Start\n"
    "CG:BLACK,0,0\n"
    "Sleep:60\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "CG:\n"
    "Face:hovra,smile\n"
    "The mountain is quiet again.\\\n"
    "StaffRoll:\n"
    "Next:180\n"
    "Thank you for playing.\\\n"
    "Next:300\n"
    "Until it shakes again.@\n";

// What the winner's screen says when it wins (any opponent, then one for
// its double).
const char kWinQuotes[] =
    "# Hovra's win quotes.\n"
    "Label:common0\n"
    "Face:win,smile\n"
    "Heavier than you thought?@\n"
    "End:\n"
    "Label:hovra0\n"
    "Face:win,normal\n"
    "Only one of us stands on this mountain.@\n"
    "End:\n";

std::vector<uint8_t> Text(const std::string& t) { return {t.begin(), t.end()}; }

}  // namespace
}  // namespace earlierhovra

std::vector<ArchiveEntry> SampleEarlierHovraEntries() {
    using namespace earlierhovra;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kSpecialShapes), std::end(kSpecialShapes));
    shapes.insert(shapes.end(), std::begin(kSpellShapes), std::end(kSpellShapes));
    shapes.insert(shapes.end(), std::begin(kStoryShapes), std::end(kStoryShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    std::vector<ArchiveEntry> entries =
        SampleShapedFighterEntries("hovra", shapes, {}, PatternGame::kEarlier);
    std::vector<int> sounds;
    for (int n = 0; n <= 60; ++n) sounds.push_back(n);
    for (ArchiveEntry& e : SampleFighterSounds("hovra", sounds)) entries.push_back(std::move(e));
    entries.push_back({"data/csv/hovra/spellcard.csv", SampleEarlierCardTableCsv(kCards)});
    AddSampleCardPictures(entries, "hovra", kCards);
    AddSampleDeck(entries, "hovra", kDeck);
    entries.push_back(
        {"data/csv/hovra/storySpell.csv", SampleEarlierStoryCardTableCsv(kStoryCards)});
    AddSampleCardPictures(entries, "hovra", kStoryCards);
    // Its story's pictures come from the scenes both games draw alike.
    for (ArchiveEntry& e : SampleScenarioEntries())
        if (e.name.rfind("data/character/hovra/stand/", 0) == 0) entries.push_back(std::move(e));
    // Its phases show background picture 2 and its spell cards picture 5:
    // the placeholder's one picture under those numbers too.
    for (size_t i = 0, n = entries.size(); i < n; ++i) {
        if (entries[i].name != "data/character/hovra/back/spell000.bmp") continue;
        for (const char* name :
             {"data/character/hovra/back/spell002.bmp", "data/character/hovra/back/spell005.bmp"}) {
            ArchiveEntry copy = entries[i];
            copy.name = name;
            entries.push_back(std::move(copy));
        }
        break;
    }
    const std::string d = "data/scenario/hovra/";
    entries.push_back(
        {d + "000.txt", Text(kStage1 + Sections("The keeper is next.", "Too light today..."))});
    entries.push_back(
        {d + "001.txt", Text(kStage2 + Sections("Only one of us.", "The mountain took me..."))});
    entries.push_back({d + "ed.txt", Text(kEnding)});
    entries.push_back({d + "win.txt", Text(kWinQuotes)});
    entries.push_back({"data/csv/hovra/story.csv", Text(kStoryTable)});
    return entries;
}

}  // namespace tools
