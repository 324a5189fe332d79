#include "tools/SampleEarlierVashel.h"

#include <iterator>
#include <string>

#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"
#include "tools/SampleScenario.h"

namespace tools {

namespace earliervashel {
namespace {

using S = FighterShape;

// Her movement as her earlier rules read it: take-offs in sequence 0 and air
// sequences that hold until a landing; the landing recoveries' frames 5, 8
// and 13; the back dash's hop (0..2) into its landing (3); the flight's
// poses holding until the dash button lets go and the falls until she lands.
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {9, 1, Seq(0), S::kAir},
    {197, 1, 0, S::kGround, 15, 2}, {198, 1, 0, S::kGround, 15, 2},
    {199, 1, 0, S::kGround, 8, 2},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 6, 3},
    {201, 4, Seq(2), S::kAir, 3, 3}, {224, 4, Seq(2), S::kAir, 3, 3},
    {202, 3, Seq(2), S::kAir, 4, 3}, {203, 3, Seq(2), S::kAir, 3, 3},
    {225, 3, 0, S::kAir, 3, 3}, {226, 4, 0, S::kAir, 3, 3},
    {204, 1, 0, S::kGround},
    {208, 2, Seq(1), S::kAir}, {209, 2, Seq(1), S::kAir}, {210, 2, Seq(1), S::kAir},
    {211, 2, Seq(1), S::kAir}, {212, 2, Seq(1), S::kAir}, {220, 2, Seq(1), S::kAir},
    {221, 2, Seq(1), S::kAir}, {222, 2, Seq(1), S::kAir},
    {214, 7, Seqs(1, 6), S::kAir, 2, 3},
    {215, 1, 0, S::kGround},
};
// The normals: frames up to the ones their events name; the shots hold
// their waiting sequences for the counts their rules give, the air shots
// fall in 3 and 7 and land into 8, and the ground shot's charged hold (6)
// leaves into a last sequence (with none after it the shot fires again);
// the heavy shots' second sequence is the charged follow-up their dolls
// answer.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 4, 3}, {301, 1, 0, S::kGround, 5, 3},
    {302, 1, 0, S::kGround, 5, 3}, {303, 1, 0, S::kGround, 5, 3},
    {304, 1, 0, S::kGround, 8, 6}, {305, 1, 0, S::kGround, 6, 3},
    {306, 1, 0, S::kAir, 6, 3},    {307, 1, 0, S::kAir, 13, 3},
    {308, 2, 0, S::kAir, 6, 3},    {309, 3, 0, S::kAir, 6, 3},
    {310, 3, Seq(1) | Seq(2), S::kAir, 2, 4},
    {320, 1, 0, S::kGround, 4, 3}, {321, 1, 0, S::kGround, 6, 3},
    {322, 2, 0, S::kGround, 13, 3},
    {400, 8, Seq(2) | Seq(4) | Seq(6), S::kGround, 2, 4},
    {401, 5, Seq(2), S::kGround, 2, 4},
    {402, 1, 0, S::kGround, 6, 3},
    {404, 9, Seqs(2, 4) | Seq(6) | Seq(7), S::kAir, 2, 4},
    {406, 9, Seqs(2, 4) | Seq(6) | Seq(7), S::kAir, 2, 4},
    {408, 1, 0, S::kGround, 5, 3}, {409, 1, 0, S::kAir, 4, 3},
    {410, 2, 0, S::kGround, 5, 6}, {411, 2, 0, S::kGround, 5, 6},
    {412, 2, 0, S::kGround, 11, 3},
    {414, 3, 0, S::kAir, 14, 4},   {415, 3, 0, S::kAir, 14, 4}, {416, 3, 0, S::kAir, 14, 4},
    {418, 1, 0, S::kGround, 7, 3},
    {695, 1, 0, S::kGround, 9, 4}, {696, 1, 0, S::kGround, 11, 3},
};
// The specials: the release frames; the throws' hops holding in the air
// until they land (into 8); the formations' and commands' waiting sequences
// holding for their counts.
const FighterShape kSpecialShapes[] = {
    {500, 1, 0, S::kGround, 5, 3},  {501, 1, 0, S::kGround, 5, 3},
    {505, 1, 0, S::kGround, 9, 3},  {506, 1, 0, S::kGround, 9, 3},
    {507, 4, Seq(2), S::kAir, 8, 3}, {508, 4, Seq(2), S::kAir, 8, 3},
    {520, 9, Seq(3) | Seq(7), S::kGround, 4, 4}, {521, 9, Seq(3) | Seq(7), S::kGround, 4, 4},
    {522, 9, Seq(3) | Seq(7), S::kAir, 4, 4},    {523, 9, Seq(3) | Seq(7), S::kAir, 4, 4},
    {525, 3, Seq(1), S::kGround, 12, 3}, {526, 3, Seq(1), S::kGround, 12, 3},
    {530, 1, 0, S::kGround, 5, 3},  {531, 1, 0, S::kGround, 5, 3},
    {540, 5, Seq(2), S::kGround, 3, 4}, {541, 5, Seq(2), S::kGround, 3, 4},
    {542, 9, Seqs(2, 3) | Seq(7), S::kAir, 3, 4}, {543, 9, Seqs(2, 3) | Seq(7), S::kAir, 3, 4},
    {545, 5, Seq(2), S::kGround, 3, 6}, {546, 3, Seq(1), S::kGround, 3, 6},
    {547, 5, Seqs(2, 3), S::kAir, 3, 6}, {548, 5, Seqs(2, 3), S::kAir, 3, 6},
    {560, 4, Seqs(1, 2), S::kGround, 3, 4},
    {565, 4, Seqs(1, 2), S::kGround, 7, 3}, {566, 4, Seqs(1, 2), S::kGround, 7, 3},
    {568, 1, 0, S::kGround, 10, 3},
    {570, 5, Seq(2), S::kGround, 3, 4}, {571, 5, Seq(2), S::kGround, 3, 4},
};
// The spell cards: declaration and release frames, and the holds their
// counts end; 608 holds its pose while she steers its doll; 609 leaves
// its hold into a last sequence (none after it would start the card over).
const FighterShape kSpellShapes[] = {
    {600, 3, Seq(1), S::kGround, 4, 4},  {601, 3, Seq(1), S::kGround, 7, 4},
    {602, 4, Seqs(1, 2), S::kGround, 5, 4}, {603, 3, Seq(1), S::kGround, 4, 4},
    {604, 3, Seq(1), S::kGround, 7, 4},  {605, 4, Seqs(1, 2), S::kGround, 5, 4},
    {606, 3, Seq(1), S::kGround, 5, 4},  {607, 1, 0, S::kGround, 11, 4},
    {608, 3, Seq(1), S::kGround, 5, 4},  {609, 4, Seq(2), S::kGround, 4, 15},
};
// The story patterns: the volleys' shooting frame, the bursts' holds, the
// leap's rise, hover and fall, the declaration's frame 6, the entrances'
// falls and slides.
const FighterShape kStoryShapes[] = {
    {710, 3, Seq(1), S::kGround, 4, 40}, {711, 4, Seq(2), S::kAir, 3, 6},
    {720, 3, Seq(1), S::kGround, 3, 6},  {721, 1, 0, S::kGround, 10, 4},
    {730, 8, Seq(4) | Seq(6), S::kAir, 2, 6},
    {770, 1, 0, S::kGround, 8, 4},
    {795, 2, Seq(0), S::kAir, 2, 6},
    {797, 4, Seq(2), S::kAir, 2, 8},     {798, 4, Seq(2), S::kAir, 2, 8},
};
// The steered doll: its idle, walk, waits, falls and children hold; the
// combo (2), the attacks' first parts (3, 5, 9, 11, 13) run on.
constexpr uint64_t kSteeredLoops =
    ((uint64_t{1} << 35) - 1) & ~uint64_t{Seq(2) | Seq(3) | Seq(5) | Seq(9) | Seq(11) | Seq(13)};
// Her objects hold the sequences their rules end by time, by fading, by
// leaving the field or by her; the others run on into the next. The shots
// fly on their first frame; the stationable doll holds in its station (8);
// the melee doll's families run 1 -> 2 -> 3, 6 -> 7, 11 -> 12, 14 -> 15,
// 17 -> 18, 19 -> 20 -> 21 and 24 -> 25 by their animation.
const FighterShape kObjectShapes[] = {
    {800, 14, 0, S::kObject, 2, 120},
    {801, 13, Seq(3) | Seq(5) | Seq(6) | Seq(7) | Seqs(9, 12), S::kObject, 2, 10},
    {802, 7, Seq(1) | Seq(3) | Seq(5) | Seq(6), S::kObject, 2, 10},
    {803, 7, Seq(0) | Seq(2) | Seqs(4, 6), S::kObject, 2, 10},
    {804, 14, 0, S::kObject, 2, 120},
    {805, 11, Seq(0) | Seq(1) | Seq(3) | Seqs(5, 8) | Seq(10), S::kObject, 2, 8},
    {806, 14, 0, S::kObject, 2, 120},
    {807, 1, 0, S::kObject, 3, 80},
    {849, 26, Seq(0) | Seqs(3, 5) | Seq(7) | Seq(9) | Seq(10) | Seq(12) | Seq(13) | Seq(15) |
                  Seq(18) | Seqs(21, 23) | Seq(25), S::kObject, 3, 12},
    // The specials' dolls hold every sequence their rules leave; the swarm
    // doll's approach (0) runs into its strike (1).
    {810, 6, All(6), S::kObject, 2, 8}, {811, 4, All(4), S::kObject, 2, 8},
    {815, 5, All(5), S::kObject, 2, 8}, {816, 6, All(6), S::kObject, 2, 8},
    {817, 11, All(11), S::kObject, 2, 8}, {820, 7, All(7), S::kObject, 2, 8},
    {821, 6, Seqs(1, 5), S::kObject, 2, 6}, {825, 6, All(6), S::kObject, 2, 8},
    {827, 7, All(7), S::kObject, 2, 8}, {830, 2, All(2), S::kObject, 2, 8},
    // The held dolls (831, 834, 852, 855) leave their hold into 2, which no
    // rule ends: it runs on into the return (3), where it held them for good.
    {831, 7, All(7) & ~Seq(2), S::kObject, 2, 8}, {834, 7, All(7) & ~Seq(2), S::kObject, 2, 8},
    // The spell cards' dolls: the bomb's burst (853's 2) runs out into the
    // effect that ends it; the beam doll's 2 and 4 run on.
    {850, 6, All(6), S::kObject, 2, 8}, {851, 6, All(6), S::kObject, 2, 8},
    {852, 8, All(8) & ~Seq(2), S::kObject, 2, 8},
    {853, 6, Seq(0) | Seq(1) | Seqs(3, 5), S::kObject, 2, 30},
    {854, 7, All(7), S::kObject, 2, 8}, {855, 7, All(7) & ~Seq(2), S::kObject, 2, 8},
    {856, 10, Seq(0) | Seq(1) | Seq(3) | Seqs(5, 9), S::kObject, 3, 20},
    {857, 9, All(9), S::kObject, 2, 8},
    {858, 35, kSteeredLoops, S::kObject, 10, 2},
    {859, 8, Seq(0) | Seqs(2, 7), S::kObject, 2, 8},
    // The story patterns' dolls: the spiralling doll's launch (0, 1) runs on.
    {900, 7, All(7), S::kObject, 2, 8}, {901, 5, All(5), S::kObject, 2, 8},
    {902, 6, Seqs(2, 5), S::kObject, 2, 8}, {903, 14, 0, S::kObject, 2, 120},
    {998, 2, Seqs(0, 1), S::kObject, 2, 6},
    {999, 5, Seq(0) | Seq(2), S::kObject, 2, 20},
};

// Her skill cards (card 100 + slot: four families, a default and two
// alternatives each).
const SampleCard kCards[] = {
    {100, "Vashel Skill 0", 1, 0, 1, 104, 1, -1},  {101, "Vashel Skill 1", 1, 1, 1, 105, 2, -1},
    {102, "Vashel Skill 2", 1, 2, 2, 106, 3, -1},  {103, "Vashel Skill 3", 1, 3, 2, 107, 4, -1},
    {104, "Vashel Skill 4", 1, 4, 3, 0, 0, -1},    {105, "Vashel Skill 5", 1, 5, 3, 0, 0, -1},
    {106, "Vashel Skill 6", 1, 6, 3, 0, 0, -1},    {107, "Vashel Skill 7", 1, 7, 3, 0, 0, -1},
    {108, "Vashel Skill 8", 1, 8, 4, 0, 0, -1},    {109, "Vashel Skill 9", 1, 9, 4, 0, 0, -1},
    {110, "Vashel Skill 10", 1, 10, 4, 0, 0, -1},  {111, "Vashel Skill 11", 1, 11, 4, 0, 0, -1},
    {200, "Vashel Spell 200", 2, 2, 2, 0, 0, -1},  {201, "Vashel Spell 201", 2, 2, 2, 0, 0, -1},
    {202, "Vashel Spell 202", 2, 3, 3, 0, 0, -1},  {203, "Vashel Spell 203", 2, 3, 3, 0, 0, -1},
    {204, "Vashel Spell 204", 2, 3, 3, 0, 0, -1},  {205, "Vashel Spell 205", 2, 4, 4, 0, 0, -1},
    {206, "Vashel Spell 206", 2, 4, 4, 0, 0, -1},  {207, "Vashel Spell 207", 2, 3, 3, 0, 0, -1},
    {208, "Vashel Spell 208", 2, 4, 4, 0, 0, -1},  {209, "Vashel Spell 209", 2, 3, 3, 0, 0, -1},
};
// clang-format on
// The default deck: every spell card and the default and first alternative
// skill cards.
constexpr int kDeck[] = {200, 201, 202, 203, 204, 205, 206, 207, 208, 209,
                         100, 101, 102, 103, 104, 105, 106, 107, 200, 203};

// Her story phases: the card-driven control plays each card's pattern
// group (0..3, 4..7, 8..11, 12..15).
// clang-format off
const SampleCard kStoryCards[] = {
    {0, "Vashel Phase 0", 255, 250, 9, 0, 0, -1},
    {4, "Vashel Phase 4", 255, 300, 9, 0, 0, -1},
    {8, "Vashel Phase 8", 255, 300, 9, 0, 0, -1},
    {9, "Vashel Phase 9", 255, 350, 9, 0, 0, -1},
    {12, "Vashel Phase 12", 255, 350, 9, 0, 0, -1},
};
// clang-format on

// Her story: Bexla first, then her own double; the second stage meets
// Vashel as the opponent, so her card-driven phases run.
const char kStoryTable[] =
    "2\n"
    "1,bexla,2\n"
    "10,10,11,11,0\n"
    "12,12,13,13,0\n"
    "2,vashel,2\n"
    "0,0,4,4,0\n"
    "8,8,9,9,0\n";

// The sections the story battle jumps to after a fight.
std::string Sections(const std::string& win, const std::string& lose) {
    return "Label:Win\n"
           "Face:vashel,smile\n"
           "Result:\n" +
           win +
           "@\n"
           "End:\n"
           "Label:Lose\n"
           "Face:vashel,angry\n" +
           lose +
           "@\n"
           "End:\n"
           "Label:Continue\n"
           "End:\n";
}

const char kStage1[] =
    "# Vashel, stage 1: the talk before the fight.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:vashel,160,0,0,C0C0FF\n"
    "Label:Start\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "Face:vashel,normal\n"
    "A thread was cut at the shrine.\\\n"
    "Someone there holds the scissors.@\n"
    "Background:\n"
    "End:\n";

const char kStage2[] =
    "# Vashel, stage 2: her double.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:vashel,160,0,0,C0C0FF\n"
    "Label:Start\n"
    "Face:vashel,angry\n"
    "Color:FFE080\n"
    "A doll that walks without strings?@\n"
    "End:\n";

const char kEnding[] =
    "# Vashel's ending: the staff roll moves the text on by itself.\n"
    "Character:vashel,200,0,0,C0C0FF\n"
    "Label:Start\n"
    "CG:BLACK,0,0\n"
    "Sleep:60\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "CG:\n"
    "Face:vashel,smile\n"
    "Every thread is tied again.\\\n"
    "StaffRoll:\n"
    "Next:180\n"
    "Thank you for playing.\\\n"
    "Next:300\n"
    "The dolls rest.@\n";

std::vector<uint8_t> Text(const std::string& t) { return {t.begin(), t.end()}; }

// What the winner's screen says when she wins (any opponent, then one
// for her double).
const char kWinQuotes[] =
    "# Vashel's win quotes.\n"
    "Label:common0\n"
    "Face:win,smile\n"
    "The threads held; you did not.@\n"
    "End:\n"
    "Label:vashel0\n"
    "Face:win,normal\n"
    "Which of us holds the strings?@\n"
    "End:\n";

}  // namespace
}  // namespace earliervashel

std::vector<ArchiveEntry> SampleEarlierVashelEntries() {
    using namespace earliervashel;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kSpecialShapes), std::end(kSpecialShapes));
    shapes.insert(shapes.end(), std::begin(kSpellShapes), std::end(kSpellShapes));
    shapes.insert(shapes.end(), std::begin(kStoryShapes), std::end(kStoryShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    std::vector<ArchiveEntry> entries =
        SampleShapedFighterEntries("vashel", shapes, {}, PatternGame::kEarlier);
    std::vector<int> sounds;
    for (int n = 0; n <= 40; ++n) sounds.push_back(n);
    for (ArchiveEntry& e : SampleFighterSounds("vashel", sounds)) entries.push_back(std::move(e));
    entries.push_back({"data/csv/vashel/spellcard.csv", SampleEarlierCardTableCsv(kCards)});
    AddSampleCardPictures(entries, "vashel", kCards);
    AddSampleDeck(entries, "vashel", kDeck);
    entries.push_back(
        {"data/csv/vashel/storySpell.csv", SampleEarlierStoryCardTableCsv(kStoryCards)});
    AddSampleCardPictures(entries, "vashel", kStoryCards);
    // Her story's standing pictures come from the scenes both games draw.
    for (ArchiveEntry& e : SampleScenarioEntries())
        if (e.name.rfind("data/character/vashel/stand/", 0) == 0) entries.push_back(std::move(e));
    // Her cards and story show background picture 3: the placeholder's one
    // picture under each number up to it.
    for (size_t i = 0, n = entries.size(); i < n; ++i) {
        if (entries[i].name != "data/character/vashel/back/spell000.bmp") continue;
        for (const char* k : {"001", "002", "003"}) {
            ArchiveEntry copy = entries[i];
            copy.name = std::string("data/character/vashel/back/spell") + k + ".bmp";
            entries.push_back(std::move(copy));
        }
        break;
    }
    const std::string d = "data/scenario/vashel/";
    entries.push_back(
        {d + "000.txt", Text(kStage1 + Sections("The shrine is next.", "Tangled..."))});
    entries.push_back(
        {d + "001.txt", Text(kStage2 + Sections("Only one of us dances.", "Cut..."))});
    entries.push_back({d + "ed.txt", Text(kEnding)});
    entries.push_back({d + "win.txt", Text(kWinQuotes)});
    entries.push_back({"data/csv/vashel/story.csv", Text(kStoryTable)});
    return entries;
}

}  // namespace tools
