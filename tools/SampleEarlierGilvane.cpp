#include "tools/SampleEarlierGilvane.h"

#include <iterator>
#include <span>
#include <string>

#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"
#include "tools/SampleScenario.h"

namespace tools {

namespace earliergilvane {
namespace {

using S = FighterShape;

// Her movement as her earlier rules read it: take-offs in sequence 0, the
// rise holding until the rules move on and the fall until a landing; the
// recoveries' turn at frame 6; the back dash's hop landing into its slide;
// the air dashes ending only by landing; the flight's eight poses and three
// falls holding until the button lets go or she lands.
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 3, Seq(1) | Seq(2), S::kAir}, {7, 3, Seq(1) | Seq(2), S::kAir},
    {8, 3, Seq(1) | Seq(2), S::kAir}, {9, 1, Seq(0), S::kAir},
    {197, 1, 0, S::kGround, 8, 3}, {198, 1, 0, S::kGround, 8, 3},
    {199, 1, 0, S::kGround, 8, 3},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 4, 3},
    {201, 3, Seq(1), S::kAir, 3, 3}, {224, 3, Seq(1), S::kAir, 3, 3},
    {202, 3, Seq(2), S::kAir, 4, 3}, {203, 3, Seq(2), S::kAir, 3, 3},
    {225, 3, 0, S::kAir, 3, 3}, {226, 3, Seq(2), S::kAir, 3, 3},
    {204, 1, 0, S::kGround},
    {208, 3, Seq(1) | Seq(2), S::kAir}, {209, 3, Seq(1) | Seq(2), S::kAir},
    {210, 3, Seq(1) | Seq(2), S::kAir}, {211, 3, Seq(1) | Seq(2), S::kAir},
    {212, 3, Seq(1) | Seq(2), S::kAir}, {220, 3, Seq(1) | Seq(2), S::kAir},
    {221, 3, Seq(1) | Seq(2), S::kAir}, {222, 3, Seq(1) | Seq(2), S::kAir},
    {214, 12, Seqs(1, 11), S::kAir, 2, 3}, {215, 1, 0, S::kGround},
};
// The normals: frames up to the ones their events name, the charged
// versions in sequence 1, the shots long enough for every bullet of a
// burst, the air attacks' landing sequences.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 5, 3},  {301, 2, 0, S::kGround, 7, 3},
    {302, 2, 0, S::kGround, 8, 3},  {303, 1, 0, S::kGround, 5, 3},
    {304, 2, 0, S::kGround, 10, 3}, {305, 1, 0, S::kGround, 13, 3},
    {306, 1, 0, S::kAir, 9, 3},     {307, 2, 0, S::kAir, 14, 3},
    {308, 2, 0, S::kAir, 6, 3},     {309, 3, Seq(1), S::kAir, 5, 3},
    {310, 3, Seq(1) | Seq(2), S::kAir, 4, 3},
    {320, 1, 0, S::kGround, 12, 3}, {321, 1, 0, S::kGround, 9, 3},
    {322, 1, 0, S::kGround, 7, 3},
    {400, 2, 0, S::kGround, 8, 3},  {401, 2, 0, S::kGround, 9, 3},
    {402, 2, 0, S::kGround, 8, 3},  {404, 3, 0, S::kAir, 14, 3},
    {406, 3, 0, S::kAir, 12, 3},    {407, 2, 0, S::kGround, 6, 3},
    {408, 1, 0, S::kGround, 13, 3}, {409, 3, 0, S::kAir, 14, 3},
    {410, 1, 0, S::kGround, 7, 3},  {411, 2, 0, S::kGround, 12, 3},
    {412, 1, 0, S::kGround, 7, 3},  {414, 2, 0, S::kAir, 16, 3},
    {415, 3, 0, S::kAir, 14, 3},    {416, 2, 0, S::kAir, 5, 3},
    {418, 1, 0, S::kGround, 7, 3},
};
// The specials: the firing frames; the streams, holds and rises holding
// their sequence 1 until their counts or the button end it; the air forms'
// landing sequences; the spiral falling in its sequence 3 until it lands.
const FighterShape kSpecialShapes[] = {
    {500, 2, 0, S::kGround, 9, 3},  {501, 2, 0, S::kGround, 9, 3},
    {502, 3, 0, S::kAir, 6, 3},     {503, 3, 0, S::kAir, 6, 3},
    {505, 3, Seq(1), S::kGround, 4, 3}, {506, 3, Seq(1), S::kGround, 4, 3},
    {520, 2, 0, S::kGround, 7, 3},  {521, 2, 0, S::kGround, 7, 3},
    {525, 1, 0, S::kGround, 7, 3},  {526, 1, 0, S::kGround, 7, 3},
    {540, 5, Seq(1) | Seq(3), S::kAir, 3, 3}, {541, 5, Seq(1) | Seq(3), S::kAir, 3, 3},
    {545, 4, Seq(1), S::kGround, 5, 3}, {546, 4, Seq(1), S::kGround, 5, 3},
    {560, 3, Seq(1), S::kGround, 4, 3}, {561, 3, Seq(1), S::kGround, 4, 3},
    {565, 2, 0, S::kGround, 7, 3},  {566, 2, 0, S::kGround, 7, 3},
    {567, 2, 0, S::kAir, 10, 3},    {568, 2, 0, S::kAir, 10, 3},
    {570, 2, 0, S::kGround, 18, 3}, {571, 2, 0, S::kGround, 18, 3},
    {580, 2, 0, S::kGround, 8, 3},  {581, 2, 0, S::kGround, 8, 3},
    {585, 3, Seq(1), S::kGround, 5, 3}, {586, 3, Seq(1), S::kGround, 5, 3},
    {599, 1, 0, S::kGround, 8, 3},
};
// The spell cards: declaration and release frames in sequence 0, the
// streams, holds and rises of sequence 1 (and 2) holding until their counts;
// the air stream landing into its sequence 3; the system cards' frames.
// Her story actions: the volley's rise, the hover, the flight to a point,
// the held centre, the restore's frame 7 and the entrances from above.
const FighterShape kSpellShapes[] = {
    {600, 1, 0, S::kGround, 14, 3},         {601, 3, Seq(1), S::kGround, 5, 3},
    {651, 4, Seq(1), S::kAir, 5, 3},        {602, 3, Seq(1), S::kGround, 4, 3},
    {603, 4, Seq(1) | Seq(2), S::kGround, 7, 3}, {604, 4, Seq(1) | Seq(2), S::kGround, 4, 3},
    {605, 3, Seq(1), S::kGround, 5, 3},     {606, 3, Seq(1), S::kGround, 5, 3},
    {607, 1, 0, S::kGround, 11, 3},         {610, 3, Seq(1), S::kGround, 4, 3},
    {695, 1, 0, S::kGround, 9, 3},          {696, 1, 0, S::kGround, 6, 3},
    {710, 3, Seq(1), S::kAir, 4, 3},        {720, 4, Seq(1) | Seq(3), S::kAir, 5, 6},
    {721, 3, Seq(1), S::kAir, 3, 4},        {730, 3, Seq(1) | Seq(2), S::kAir, 4, 3},
    {770, 1, 0, S::kGround, 9, 3},          {795, 2, Seq(0), S::kAir, 3, 3},
    {797, 4, Seq(0) | Seq(1), S::kAir, 3, 3}, {798, 4, Seq(0) | Seq(1), S::kAir, 3, 3},
};
// The objects hold the sequences their rules end by fading, leaving the
// field or a count; the homing orb flies through its first two frames and
// fades in its third; the attached effects last as long as the attacks
// that hold them. Her cores (the versus card's 856, the story's 910) shield
// her while they sit on her and burst once hits have worn them down: the
// other side's attacks must strike them.
const FighterShape kObjectShapes[] = {
    {800, 4, Seqs(1, 3), S::kObject, 3, 60},
    // The still orb of the row 599 (1) has no rule of its own to end: it
    // runs out into the ring (2), which fades.
    {801, 12, Seq(0) | Seqs(2, 11), S::kObject, 2, 200},
    {819, 1, 0, S::kObject, 4, 3},
    {807, 1, 0, S::kObject, 4, 3},
    {810, 8, Seqs(0, 3) | Seqs(5, 7), S::kObject, 2, 10},
    {811, 1, Seq(0), S::kObject, 2, 10},
    {815, 6, Seqs(0, 5), S::kObject, 2, 10},
    {816, 7, Seq(0) | Seq(2) | Seqs(3, 6), S::kObject, 2, 10},
    {820, 5, Seqs(0, 2), S::kObject, 2, 10},
    {821, 10, Seq(0) | Seqs(2, 9), S::kObject, 2, 10},
    // The halo's re-aimed shot (5) spins in frame 0, takes its aim on
    // entering frame 1 and flies out to its end: come round again, it aimed
    // anew every 20 updates and never left.
    {825, 6, Seqs(0, 4), S::kObject, 3, 10},
    {826, 3, Seq(0) | Seq(2), S::kObject, 2, 10},
    {827, 4, Seqs(0, 3), S::kObject, 2, 10},
    {830, 6, Seqs(0, 5), S::kObject, 2, 10},
    {831, 4, Seqs(0, 3), S::kObject, 2, 10},
    {848, 14, Seqs(0, 13), S::kObject, 4, 10},
    {850, 7, Seq(0) | Seq(1) | Seqs(3, 6), S::kObject, 2, 10},
    {851, 4, Seqs(1, 3), S::kObject, 2, 200},
    {852, 4, Seqs(0, 3), S::kObject, 2, 10},
    {853, 8, Seqs(0, 7), S::kObject, 2, 10},
    {854, 10, Seqs(0, 9), S::kObject, 2, 10},
    {855, 20, Seqs(0, 19), S::kObject, 2, 10},
    {856, 6, Seqs(0, 5), S::kObject, 2, 10, 0, true},
    {857, 12, Seqs(0, 11), S::kObject, 2, 10},
    {860, 1, Seq(0), S::kObject, 2, 10},
    {861, 2, Seqs(0, 1), S::kObject, 2, 12},
    {890, 1, Seq(0), S::kObject, 2, 10},
    {900, 6, Seqs(0, 5), S::kObject, 2, 10},
    {910, 6, Seqs(0, 5), S::kObject, 2, 10, 0, true},
    {920, 11, Seqs(0, 10), S::kObject, 2, 10},
    {980, 2, Seqs(0, 1), S::kObject, 1, 6},
    {990, 1, 0, S::kObject, 1, 6}, {991, 1, 0, S::kObject, 1, 6},
    {992, 1, 0, S::kObject, 1, 6}, {993, 1, 0, S::kObject, 1, 6},
    {994, 1, 0, S::kObject, 1, 6}, {995, 1, 0, S::kObject, 1, 6},
    {998, 2, Seqs(0, 1), S::kObject, 2, 6},
};

// Her skill cards: five skills in three versions (card 99 + skill + 5 x
// (version - 1)), and her spell cards.
const SampleCard kCards[] = {
    {100, "Gilvane Skill 1", 1, 0, 1, 0, 0, -1}, {101, "Gilvane Skill 2", 1, 1, 1, 0, 0, -1},
    {102, "Gilvane Skill 3", 1, 2, 1, 0, 0, -1}, {103, "Gilvane Skill 4", 1, 3, 1, 0, 0, -1},
    {104, "Gilvane Skill 5", 1, 4, 1, 0, 0, -1}, {105, "Gilvane Skill 1b", 1, 5, 2, 0, 0, -1},
    {106, "Gilvane Skill 2b", 1, 6, 2, 0, 0, -1}, {107, "Gilvane Skill 3b", 1, 7, 2, 0, 0, -1},
    {108, "Gilvane Skill 4b", 1, 8, 2, 0, 0, -1}, {109, "Gilvane Skill 5b", 1, 9, 2, 0, 0, -1},
    {110, "Gilvane Skill 1c", 1, 10, 3, 0, 0, -1}, {111, "Gilvane Skill 2c", 1, 11, 3, 0, 0, -1},
    {112, "Gilvane Skill 3c", 1, 12, 3, 0, 0, -1}, {113, "Gilvane Skill 4c", 1, 13, 3, 0, 0, -1},
    {114, "Gilvane Skill 5c", 1, 14, 3, 0, 0, -1},
    {200, "Gilvane Spell 200", 2, 1, 2, 0, 0, -1}, {201, "Gilvane Spell 201", 2, 1, 2, 0, 0, -1},
    {202, "Gilvane Spell 202", 2, 2, 3, 0, 0, -1}, {203, "Gilvane Spell 203", 2, 2, 3, 0, 0, -1},
    {204, "Gilvane Spell 204", 2, 2, 3, 0, 0, -1}, {205, "Gilvane Spell 205", 2, 2, 4, 0, 0, -1},
    {206, "Gilvane Spell 206", 2, 2, 4, 0, 0, -1}, {207, "Gilvane Spell 207", 2, 2, 3, 0, 0, -1},
    {210, "Gilvane Spell 210", 2, 1, 2, 0, 0, -1},
};
// clang-format on
// The default deck: the spell cards the shared computer control plays (200,
// 201, 202, 205) three or four times each, so that computer matches use
// them, and one each of the others. A skill card at the front of the hand
// would wait there for ever under that control, so none is dealt; the
// cards cost one or two, so that the front card is always within reach.
constexpr int kDeck[] = {200, 200, 200, 200, 201, 201, 201, 201, 202, 202,
                         202, 202, 205, 205, 205, 203, 204, 206, 207, 210};

// Her phases as a story opponent (type 255, the cost the phase's health):
// the rising volley 0, the hovering core 4, the hexagon of traps 8, and the
// computer's own play 248.
// clang-format off
const SampleCard kStoryCards[] = {
    {0, "Gilvane Phase 0", 255, 250, 9, 0, 0, -1}, {4, "Gilvane Phase 4", 255, 300, 9, 0, 0, -1},
    {8, "Gilvane Phase 8", 255, 300, 9, 0, 0, -1}, {248, "Gilvane Phase 248", 255, 250, 9, 0, 0, -1},
};
// clang-format on

// Her story: Bexla at the shrine, then her own double; the second stage
// meets Gilvane as the opponent, so her card-driven phases run.
const char kStoryTable[] =
    "2\n"
    "1,bexla,2\n"
    "10,10,11,11,0\n"
    "12,12,13,13,0\n"
    "2,gilvane,3\n"
    "0,0,4,4,0\n"
    "8,8,8,8,0\n"
    "248,248,248,248,0\n";

// The sections the story battle jumps to after a fight.
std::string Sections(const std::string& win, const std::string& lose) {
    return "Label:Win\n"
           "Face:gilvane,smile\n"
           "Result:\n" +
           win +
           "@\n"
           "End:\n"
           "Label:Lose\n"
           "Face:gilvane,angry\n" +
           lose +
           "@\n"
           "End:\n"
           "Label:Continue\n"
           "End:\n";
}

const char kStage1[] =
    "# Gilvane, stage 1: the talk before the fight.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:gilvane,160,0,0,C0FFC0\n"
    "Label:Start\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "Face:gilvane,normal\n"
    "The orbs went dark all at once.\\\n"
    "The shrine must have seen it.@\n"
    "Background:\n"
    "End:\n";

const char kStage2[] =
    "# Gilvane, stage 2: her double.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:gilvane,160,0,0,C0FFC0\n"
    "Label:Start\n"
    "Face:gilvane,angry\n"
    "Color:80FFE0\n"
    "So the light went to you.@\n"
    "End:\n";

const char kEnding[] =
    "# Gilvane's ending: the staff roll moves the text on by itself.\n"
    "Character:gilvane,200,0,0,C0FFC0\n"
    "Label:Start\n"
    "CG:BLACK,0,0\n"
    "Sleep:60\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "CG:\n"
    "Face:gilvane,smile\n"
    "The orbs shine again.\\\n"
    "StaffRoll:\n"
    "Next:180\n"
    "Thank you for playing.\\\n"
    "Next:300\n"
    "The light stays.@\n";

const char kWinQuotes[] =
    "# Gilvane's win quotes.\n"
    "Label:common0\n"
    "Face:win,smile\n"
    "Every orb found you.@\n"
    "End:\n"
    "Label:gilvane0\n"
    "Face:win,normal\n"
    "One light is enough.@\n"
    "End:\n";

std::vector<uint8_t> Text(const std::string& t) { return {t.begin(), t.end()}; }

}  // namespace
}  // namespace earliergilvane

std::vector<ArchiveEntry> SampleEarlierGilvaneEntries() {
    using namespace earliergilvane;
    std::vector<FighterShape> shapes;
    for (std::span<const FighterShape> part : {std::span<const FighterShape>(kMovementShapes),
                                               std::span<const FighterShape>(kAttackShapes),
                                               std::span<const FighterShape>(kSpecialShapes),
                                               std::span<const FighterShape>(kSpellShapes),
                                               std::span<const FighterShape>(kObjectShapes)})
        shapes.insert(shapes.end(), part.begin(), part.end());
    std::vector<ArchiveEntry> entries =
        SampleShapedFighterEntries("gilvane", shapes, {}, PatternGame::kEarlier);
    std::vector<int> sounds;
    for (int n = 0; n <= 62; ++n) sounds.push_back(n);
    for (ArchiveEntry& e : SampleFighterSounds("gilvane", sounds)) entries.push_back(std::move(e));
    entries.push_back({"data/csv/gilvane/spellcard.csv", SampleEarlierCardTableCsv(kCards)});
    AddSampleCardPictures(entries, "gilvane", kCards);
    AddSampleDeck(entries, "gilvane", kDeck);
    entries.push_back(
        {"data/csv/gilvane/storySpell.csv", SampleEarlierStoryCardTableCsv(kStoryCards)});
    AddSampleCardPictures(entries, "gilvane", kStoryCards);
    // Her story's pictures come from the scenes both games draw alike.
    for (ArchiveEntry& e : SampleScenarioEntries())
        if (e.name.rfind("data/character/gilvane/stand/", 0) == 0) entries.push_back(std::move(e));
    // Her spell cards show background picture 5, her story declarations 2:
    // the placeholder's one picture under each number.
    for (size_t i = 0, n = entries.size(); i < n; ++i) {
        if (entries[i].name != "data/character/gilvane/back/spell000.bmp") continue;
        for (const char* k : {"001", "002", "003", "004", "005"}) {
            ArchiveEntry copy = entries[i];
            copy.name = std::string("data/character/gilvane/back/spell") + k + ".bmp";
            entries.push_back(std::move(copy));
        }
        break;
    }
    const std::string d = "data/scenario/gilvane/";
    entries.push_back(
        {d + "000.txt", Text(kStage1 + Sections("The shrine is next.", "Not yet..."))});
    entries.push_back({d + "001.txt", Text(kStage2 + Sections("The light is mine.", "Dark..."))});
    entries.push_back({d + "ed.txt", Text(kEnding)});
    entries.push_back({d + "win.txt", Text(kWinQuotes)});
    entries.push_back({"data/csv/gilvane/story.csv", Text(kStoryTable)});
    return entries;
}

}  // namespace tools
