#include "tools/SampleEarlierZimora.h"

#include <iterator>
#include <string>

#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"
#include "tools/SampleScenario.h"

namespace tools {

namespace earlierzimora {
namespace {

using S = FighterShape;

// Her movement as her earlier rules read it: take-offs in sequence 0 and air
// sequences that hold until a landing; the flying reactions hold their
// sequences 1 to 3 until she lands; the get-ups' 25 frames (events at 9, 10,
// 22 and 23); the back dash's hop (0..3), its wall crossing (4 runs into 5,
// which holds until object 849 lands and sends her into 6); the flight's
// poses holding until the dash button lets go and the fall until it lands.
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {9, 1, Seq(0), S::kAir},
    {71, 4, Seqs(1, 3), S::kAir}, {72, 4, Seqs(1, 3), S::kAir}, {73, 4, Seqs(1, 3), S::kAir},
    {74, 4, Seqs(1, 3), S::kAir}, {75, 4, Seqs(1, 3), S::kAir}, {76, 4, Seqs(1, 3), S::kAir},
    {77, 4, Seqs(1, 3), S::kAir}, {78, 4, Seqs(1, 3), S::kAir}, {88, 4, Seqs(1, 3), S::kAir},
    {89, 4, Seqs(1, 3), S::kAir}, {145, 4, Seqs(1, 3), S::kAir},
    {197, 1, 0, S::kGround, 25, 2}, {198, 1, 0, S::kGround, 25, 2},
    {199, 1, 0, S::kGround, 25, 2},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 4, 3},
    {201, 7, Seq(2) | Seq(5), S::kAir, 3, 3}, {224, 4, Seq(2), S::kAir, 3, 3},
    {202, 3, Seq(2), S::kAir, 4, 3}, {203, 3, Seq(2), S::kAir, 10, 3},
    {225, 1, 0, S::kAir, 10, 3}, {226, 3, 0, S::kAir, 4, 3},
    {204, 1, 0, S::kGround},
    {208, 3, Seq(1) | Seq(2), S::kAir}, {209, 3, Seq(1) | Seq(2), S::kAir},
    {210, 3, Seq(1) | Seq(2), S::kAir}, {211, 3, Seq(1) | Seq(2), S::kAir},
    {212, 3, Seq(1) | Seq(2), S::kAir}, {220, 3, Seq(1) | Seq(2), S::kAir},
    {221, 3, Seq(1) | Seq(2), S::kAir}, {222, 3, Seq(1) | Seq(2), S::kAir},
    {214, 7, Seqs(1, 5), S::kAir, 2, 3},
    {215, 1, 0, S::kGround},
};
// The normals: frames up to the ones their events name, the held versions in
// sequence 1, the B attacks' frames long enough for five volleys, the air
// attacks' landing sequences, the dive holding until it lands.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 4, 3}, {320, 1, 0, S::kGround, 4, 3},
    {301, 1, 0, S::kGround, 6, 3}, {302, 2, 0, S::kGround, 5, 3},
    {303, 1, 0, S::kGround, 4, 3}, {304, 2, 0, S::kGround, 5, 3},
    {305, 1, 0, S::kGround, 6, 3}, {321, 1, 0, S::kGround, 5, 3},
    {322, 1, 0, S::kGround, 5, 3},
    {306, 1, 0, S::kAir, 6, 3},    {307, 2, 0, S::kAir, 11, 3},
    {308, 3, Seq(1), S::kAir, 3, 3}, {309, 1, 0, S::kAir, 4, 3},
    {400, 2, 0, S::kGround, 8, 4}, {402, 2, 0, S::kGround, 12, 3},
    {404, 3, 0, S::kAir, 10, 3},   {406, 3, 0, S::kAir, 14, 3},
    {408, 1, 0, S::kGround, 12, 3},
    {410, 2, 0, S::kGround, 6, 4}, {411, 2, 0, S::kGround, 6, 4},
    {412, 4, Seq(1), S::kGround, 6, 4},
    {414, 2, 0, S::kAir, 6, 4},    {415, 2, 0, S::kAir, 6, 4}, {416, 2, 0, S::kAir, 6, 4},
    {418, 2, 0, S::kGround, 4, 3},
};
// The specials: the firing frames, the air forms' landing sequences, the
// spins' rise and fall (holding until they land), the held spin, the
// placements' frame 14, the passages' exit sequences, the ground strike's
// charge frame long enough for 566's 75 ticks and its spin until it lands.
const FighterShape kSpecialShapes[] = {
    {500, 2, 0, S::kGround, 6, 3},  {501, 2, 0, S::kGround, 6, 3},
    {502, 3, 0, S::kAir, 9, 3},     {503, 3, 0, S::kAir, 9, 3},
    {505, 2, 0, S::kGround, 6, 3},  {506, 2, 0, S::kGround, 6, 3},
    {510, 2, 0, S::kGround, 6, 3},  {511, 2, 0, S::kGround, 6, 3},
    {520, 5, Seq(3), S::kGround, 3, 4}, {521, 4, 0, S::kGround, 3, 4},
    {525, 3, Seq(1), S::kGround, 9, 3}, {526, 3, Seq(1), S::kGround, 9, 3},
    {540, 2, 0, S::kGround, 15, 2}, {541, 2, 0, S::kGround, 15, 2},
    {545, 2, 0, S::kGround, 15, 2}, {546, 2, 0, S::kGround, 15, 2},
    {547, 2, 0, S::kAir, 15, 2},    {548, 2, 0, S::kAir, 15, 2},
    {560, 3, Seq(1), S::kGround, 8, 3}, {562, 3, Seq(1), S::kAir, 8, 3},
    {561, 3, Seq(1), S::kGround, 8, 3}, {563, 3, Seq(1), S::kAir, 8, 3},
    {565, 4, Seq(2), S::kGround, 6, 30}, {566, 4, Seq(2), S::kGround, 6, 90},
};
// The spell cards: declaration and release frames in sequence 0; the blade
// rain holds its sequences 1 and 2 for its count, its air form falls in 3
// and 4 and lands into 5; 602 and 605 end when the animation runs into
// sequence 1; 607 holds its sequence 0 long enough for every portal; the
// system cards' frame 4.
const FighterShape kSpellShapes[] = {
    {600, 1, 0, S::kGround, 8, 12}, {601, 1, 0, S::kGround, 8, 6},
    {602, 2, 0, S::kGround, 8, 6},  {603, 1, 0, S::kGround, 10, 10},
    {604, 1, 0, S::kGround, 8, 6},  {605, 2, 0, S::kGround, 8, 6},
    {606, 4, Seq(1) | Seq(2), S::kGround, 4, 6},
    {656, 6, Seq(1) | Seq(2) | Seq(4), S::kAir, 5, 6},  // 2 runs on into the fall
    {607, 2, 0, S::kGround, 8, 8},  {615, 1, 0, S::kGround, 9, 8},
    {695, 1, 0, S::kGround, 6, 4},  {696, 1, 0, S::kGround, 6, 4},
};
// Her boss and story actions: 710 hangs in sequence 3, falls in 4 and lands
// in 5; the charges' spin falls in sequence 2 until the gap's hand-over has
// thrown her up and she lands; the drift holds sequence 1; the phase change
// holds 1 and 2 (the ring beams); the fade-out holds while it fades; 795
// falls in sequence 0; the walk-ins last long enough to reach their marks.
const FighterShape kStoryShapes[] = {
    {710, 6, Seq(3) | Seq(4), S::kAir, 3, 6},
    {720, 4, Seq(2), S::kAir, 6, 16},   {721, 4, Seq(2), S::kAir, 6, 16},
    {730, 4, Seq(1), S::kAir, 3, 6},
    {740, 2, 0, S::kGround, 8, 8},      {741, 2, 0, S::kGround, 8, 6},
    {750, 3, Seq(1) | Seq(2), S::kGround, 2, 6},
    {770, 1, 0, S::kGround, 8, 6},      {771, 1, Seq(0), S::kGround, 2, 6},
    {794, 2, 0, S::kGround, 8, 6},      {795, 2, Seq(0), S::kAir, 3, 6},
    {797, 2, 0, S::kGround, 2, 30},     {798, 2, 0, S::kGround, 2, 30},
};
// The objects of the story actions and of the card-driven control hold the
// sequences their rules end by fading, shrinking or leaving the field.
const FighterShape kStoryObjectShapes[] = {
    {899, 6, Seq(0) | Seq(2) | Seq(4) | Seq(5), S::kObject, 4, 6},
    {900, 2, Seqs(0, 1), S::kObject, 2, 6},
    {910, 14, Seqs(0, 13) & ~(Seq(1) | Seq(3) | Seq(6) | Seq(8)), S::kObject, 2, 6},
    {920, 3, Seqs(0, 2), S::kObject, 2, 6},
    {930, 6, Seqs(0, 5), S::kObject, 2, 6},
    {940, 6, Seqs(1, 5), S::kObject, 2, 6},
};
// The B bullet flies on its first frame, then fades; its held piece
// (sequence 3) jumps to frame 21 once the attack is done. The C shots'
// sequences hold while their rules turn, burst and fade them; the body
// effect plays once; the back dash's stand-in holds until it fades or lands;
// the get-up effects play through (her frames move them on sooner); the guard
// spark and the companion hold while their owner's state lasts.
const FighterShape kObjectShapes[] = {
    {800, 4, Seqs(0, 2), S::kObject, 23, 60},
    {801, 9, Seqs(0, 8), S::kObject, 2, 3},
    // The pillar's opening drops it at frame 10 and may skip to frame 21; its
    // frames are short, as it ends with its sequence. The pillar's first
    // frame outlasts its fall and its second its fade (frame values below).
    // The skills' objects hold in the sequences their rules end; those that
    // end by their animation run on into the sequence that ends them.
    {810, 5, 0, S::kObject, 22, 6},
    {811, 2, Seqs(0, 1), S::kObject, 2, 4},
    {812, 6, Seqs(0, 5), S::kObject, 2, 4},
    {815, 2, Seqs(0, 1), S::kObject, 2, 4},
    {816, 4, Seqs(0, 3), S::kObject, 2, 4},
    {820, 9, Seqs(0, 3) | Seq(7) | Seq(8), S::kObject, 2, 4},
    {821, 7, Seqs(0, 6), S::kObject, 2, 4},
    {825, 3, Seqs(0, 1), S::kObject, 23, 2},
    {826, 12, Seq(0) | Seq(2) | Seq(4) | Seq(5) | Seq(7) | Seqs(9, 11), S::kObject, 2, 4},
    // The spell cards' objects hold the sequences their rules end by fading,
    // shrinking or leaving the field; the running gap's opening on the
    // opponent and the ball's first bounce run out into their next sequence.
    {850, 3, Seqs(0, 2), S::kObject, 2, 6},
    {851, 5, Seq(0) | Seq(1) | Seq(3) | Seq(4), S::kObject, 2, 30},
    {852, 3, Seqs(0, 2), S::kObject, 2, 6},
    {853, 5, Seqs(0, 4), S::kObject, 2, 6},
    {854, 5, Seq(0) | Seq(2) | Seq(3) | Seq(4), S::kObject, 2, 30},
    {855, 5, Seqs(0, 4), S::kObject, 2, 6},
    {856, 3, Seqs(0, 2), S::kObject, 2, 6},
    {857, 6, Seqs(0, 5), S::kObject, 2, 4},
    {865, 2, Seqs(0, 1), S::kObject, 2, 6},
    // The mask and trail shapes.
    {990, 1, 0, S::kObject, 1, 6}, {991, 1, 0, S::kObject, 1, 6}, {992, 1, 0, S::kObject, 1, 6},
    {993, 1, 0, S::kObject, 1, 6},
    {848, 7, 0, S::kObject, 4, 3},
    {849, 2, Seqs(0, 1), S::kObject, 2, 6},
    {981, 7, Seq(6), S::kObject, 2, 6},
    {998, 2, Seqs(0, 1), S::kObject, 2, 6},
    {999, 4, Seq(0) | Seq(1), S::kObject, 2, 6},
};

// Her skill cards (card 100 + slot) and spell cards.
const SampleCard kCards[] = {
    {100, "Zimora Skill 0", 1, 0, 1, 104, 1, -1}, {101, "Zimora Skill 1", 1, 1, 1, 105, 2, -1},
    {102, "Zimora Skill 2", 1, 2, 2, 106, 3, -1}, {103, "Zimora Skill 3", 1, 3, 2, 107, 4, -1},
    {104, "Zimora Skill 4", 1, 4, 3, 108, 1, -1}, {105, "Zimora Skill 5", 1, 5, 3, 0, 0, -1},
    {106, "Zimora Skill 6", 1, 6, 4, 0, 0, -1},   {107, "Zimora Skill 7", 1, 7, 4, 0, 0, -1},
    {108, "Zimora Skill 8", 1, 8, 4, 0, 0, -1},
    {200, "Zimora Spell 200", 2, 2, 2, 0, 0, -1}, {201, "Zimora Spell 201", 2, 2, 2, 0, 0, -1},
    {202, "Zimora Spell 202", 2, 3, 3, 0, 0, -1}, {203, "Zimora Spell 203", 2, 3, 3, 0, 0, -1},
    {204, "Zimora Spell 204", 2, 3, 3, 0, 0, -1}, {205, "Zimora Spell 205", 2, 4, 4, 0, 0, -1},
    {206, "Zimora Spell 206", 2, 4, 4, 0, 0, -1}, {207, "Zimora Spell 207", 2, 3, 3, 0, 0, -1},
    {215, "Zimora Spell 215", 2, 4, 4, 0, 0, -1},
};
// Her phases as a story opponent (type 255, the cost the phase's health),
// by the groups her card-driven control tells apart: the rings (0..3), the
// charges (4..7), the barrage (8..11), the portals and volleys (12..15) and
// the ring beams (16..19).
const SampleCard kStoryCards[] = {
    {0, "Zimora Phase 0", 255, 250, 9, 0, 0, -1},   {1, "Zimora Phase 1", 255, 250, 9, 0, 0, -1},
    {2, "Zimora Phase 2", 255, 250, 9, 0, 0, -1},   {3, "Zimora Phase 3", 255, 250, 9, 0, 0, -1},
    {4, "Zimora Phase 4", 255, 300, 9, 0, 0, -1},   {5, "Zimora Phase 5", 255, 300, 9, 0, 0, -1},
    {6, "Zimora Phase 6", 255, 300, 9, 0, 0, -1},   {7, "Zimora Phase 7", 255, 300, 9, 0, 0, -1},
    {8, "Zimora Phase 8", 255, 300, 9, 0, 0, -1},   {9, "Zimora Phase 9", 255, 300, 9, 0, 0, -1},
    {10, "Zimora Phase 10", 255, 300, 9, 0, 0, -1}, {11, "Zimora Phase 11", 255, 300, 9, 0, 0, -1},
    {12, "Zimora Phase 12", 255, 350, 9, 0, 0, -1}, {13, "Zimora Phase 13", 255, 350, 9, 0, 0, -1},
    {14, "Zimora Phase 14", 255, 350, 9, 0, 0, -1}, {15, "Zimora Phase 15", 255, 350, 9, 0, 0, -1},
    {16, "Zimora Phase 16", 255, 350, 9, 0, 0, -1}, {17, "Zimora Phase 17", 255, 350, 9, 0, 0, -1},
    {18, "Zimora Phase 18", 255, 350, 9, 0, 0, -1}, {19, "Zimora Phase 19", 255, 350, 9, 0, 0, -1},
};
// clang-format on
// The default deck: the spell cards the shared computer control plays
// (200, 201, 202, 205) four times each, so that computer matches use them,
// and one each of 203, 204, 206 and 207. A skill card at the front of the
// hand would wait there for ever under that control, so none is dealt.
constexpr int kDeck[] = {200, 200, 200, 200, 201, 201, 201, 201, 202, 202,
                         202, 202, 205, 205, 205, 205, 203, 204, 206, 207};

// Her story: Bexla at the shrine, then her own double; the second stage
// meets Zimora as the opponent, so her card-driven phases run (each level
// plays other groups: rings, charges, barrage, portals, then ring beams).
const char kStoryTable[] =
    "2\n"
    "1,bexla,2\n"
    "10,10,11,11,0\n"
    "12,12,13,13,0\n"
    "2,zimora,2\n"
    "0,4,8,12,0\n"
    "16,16,12,8,0\n";

// The sections the story battle jumps to after a fight.
std::string Sections(const std::string& win, const std::string& lose) {
    return "Label:Win\n"
           "Face:zimora,smile\n"
           "Result:\n" +
           win +
           "@\n"
           "End:\n"
           "Label:Lose\n"
           "Face:zimora,angry\n" +
           lose +
           "@\n"
           "End:\n"
           "Label:Continue\n"
           "End:\n";
}

const char kStage1[] =
    "# Zimora, stage 1: the talk before the fight.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:zimora,160,0,0,E0C0FF\n"
    "Label:Start\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "Face:zimora,normal\n"
    "A rift opened over the shrine.\\\n"
    "Its keeper should know.@\n"
    "Background:\n"
    "End:\n";

const char kStage2[] =
    "# Zimora, stage 2: her double.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:zimora,160,0,0,E0C0FF\n"
    "Label:Start\n"
    "Face:zimora,angry\n"
    "Color:FFE080\n"
    "Who walks out of my rifts?@\n"
    "End:\n";

const char kEnding[] =
    "# Zimora's ending: the staff roll moves the text on by itself.\n"
    "Character:zimora,200,0,0,E0C0FF\n"
    "Label:Start\n"
    "CG:BLACK,0,0\n"
    "Sleep:60\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "CG:\n"
    "Face:zimora,smile\n"
    "The rift is closed.\\\n"
    "StaffRoll:\n"
    "Next:180\n"
    "Thank you for playing.\\\n"
    "Next:300\n"
    "Until the next one opens.@\n";

std::vector<uint8_t> Text(const std::string& t) { return {t.begin(), t.end()}; }

}  // namespace
// What the winner's screen says when she wins (any opponent, then one
// for her double).
const char kWinQuotes[] =
    "# Zimora's win quotes.\n"
    "Label:common0\n"
    "Face:win,smile\n"
    "The rift closes behind you.@\n"
    "End:\n"
    "Label:zimora0\n"
    "Face:win,normal\n"
    "Two of me, and still one rift.@\n"
    "End:\n";

}  // namespace earlierzimora

std::vector<ArchiveEntry> SampleEarlierZimoraEntries() {
    using namespace earlierzimora;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kSpecialShapes), std::end(kSpecialShapes));
    shapes.insert(shapes.end(), std::begin(kSpellShapes), std::end(kSpellShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    shapes.insert(shapes.end(), std::begin(kStoryShapes), std::end(kStoryShapes));
    shapes.insert(shapes.end(), std::begin(kStoryObjectShapes), std::end(kStoryObjectShapes));
    // The pillar (810, sequences 1 to 3) falls some 22 updates in its frame 0
    // and fades by 5 in its frame 1: shorter, it stood half faded and landed
    // once more in its next sequence.
    std::vector<FrameValues> values;
    for (int s = 1; s <= 3; ++s) {
        values.push_back({810, s, 0, {0, 0, 0}, 30});
        values.push_back({810, s, 1, {0, 0, 0}, 60});
    }
    std::vector<ArchiveEntry> entries =
        SampleShapedFighterEntries("zimora", shapes, values, PatternGame::kEarlier);
    std::vector<int> sounds;
    for (int n = 0; n <= 59; ++n) sounds.push_back(n);
    for (ArchiveEntry& e : SampleFighterSounds("zimora", sounds)) entries.push_back(std::move(e));
    entries.push_back({"data/csv/zimora/spellcard.csv", SampleEarlierCardTableCsv(kCards)});
    AddSampleCardPictures(entries, "zimora", kCards);
    AddSampleDeck(entries, "zimora", kDeck);
    entries.push_back(
        {"data/csv/zimora/storySpell.csv", SampleEarlierStoryCardTableCsv(kStoryCards)});
    AddSampleCardPictures(entries, "zimora", kStoryCards);
    // Her story's pictures come from the scenes both games draw alike.
    for (ArchiveEntry& e : SampleScenarioEntries())
        if (e.name.rfind("data/character/zimora/stand/", 0) == 0) entries.push_back(std::move(e));
    // Her spell cards and phases show background picture 2: the
    // placeholder's one picture under that number too.
    for (size_t i = 0, n = entries.size(); i < n; ++i) {
        if (entries[i].name != "data/character/zimora/back/spell000.bmp") continue;
        ArchiveEntry copy = entries[i];
        copy.name = "data/character/zimora/back/spell002.bmp";
        entries.push_back(std::move(copy));
        break;
    }
    const std::string d = "data/scenario/zimora/";
    entries.push_back(
        {d + "000.txt", Text(kStage1 + Sections("The keeper is next.", "Not yet..."))});
    entries.push_back(
        {d + "001.txt", Text(kStage2 + Sections("Only one of us.", "The rift took me..."))});
    entries.push_back({d + "ed.txt", Text(kEnding)});
    entries.push_back({d + "win.txt", Text(kWinQuotes)});
    entries.push_back({"data/csv/zimora/story.csv", Text(kStoryTable)});
    return entries;
}

}  // namespace tools
