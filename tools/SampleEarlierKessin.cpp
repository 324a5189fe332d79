#include "tools/SampleEarlierKessin.h"

#include <iterator>
#include <string>

#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"
#include "tools/SampleScenario.h"

namespace tools {

namespace earlierkessin {
namespace {

using S = FighterShape;

// Its movement as its earlier rules read it: take-offs in sequence 0 and air
// sequences that hold until a landing; the rolls' landing sequence 3 with
// its turn at frame 2; the back hop (0..2) into its slide (3); the air
// dashes ending by landing (202, 203) or falling (225, 226); the flight's
// poses holding until the dash button lets go and its falls until landing.
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {9, 1, Seq(0), S::kAir},
    {197, 4, Seq(2), S::kAir, 3, 3}, {198, 4, Seq(2), S::kAir, 3, 3},
    {199, 1, 0, S::kGround, 7, 3},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 4, 3},
    {201, 1, 0, S::kGround, 5, 3}, {224, 4, Seq(2), S::kAir, 3, 3},
    {202, 3, Seq(2), S::kAir, 3, 3}, {203, 3, Seq(2), S::kAir, 3, 3},
    {225, 3, 0, S::kAir, 3, 3}, {226, 3, 0, S::kAir, 3, 3},
    {204, 1, 0, S::kGround},
    {208, 3, Seqs(1, 2), S::kAir}, {209, 3, Seqs(1, 2), S::kAir},
    {210, 3, Seqs(1, 2), S::kAir}, {211, 3, Seqs(1, 2), S::kAir},
    {212, 3, Seqs(1, 2), S::kAir}, {220, 3, Seqs(1, 2), S::kAir},
    {221, 3, Seqs(1, 2), S::kAir}, {222, 3, Seqs(1, 2), S::kAir},
    {214, 7, Seqs(1, 6), S::kAir, 2, 3}, {215, 1, 0, S::kGround},
};
// The normals: frames up to the ones their events name; the charged
// versions in sequence 1; the air attacks holding their falls until they
// land; the C orders' holds that their counts end.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 5, 3},  {301, 1, 0, S::kGround, 7, 3},
    {302, 2, 0, S::kGround, 8, 3},  {303, 1, 0, S::kGround, 4, 3},
    {304, 2, 0, S::kGround, 8, 3},  {305, 2, 0, S::kGround, 7, 3},
    {306, 1, 0, S::kAir, 6, 3},     {307, 2, 0, S::kAir, 8, 3},
    {308, 3, Seq(1), S::kAir, 6, 3}, {309, 2, 0, S::kAir, 5, 3},
    {310, 3, Seqs(1, 2), S::kAir, 2, 4},
    {311, 1, 0, S::kGround, 5, 3},  {320, 1, 0, S::kGround, 4, 3},
    {321, 1, 0, S::kGround, 6, 3},  {322, 1, 0, S::kGround, 8, 3},
    {323, 1, 0, S::kGround, 6, 3},
    {400, 2, 0, S::kGround, 6, 3},  {401, 2, 0, S::kGround, 6, 3},
    {402, 2, 0, S::kGround, 6, 3},  {404, 2, 0, S::kAir, 6, 3},
    {406, 2, 0, S::kAir, 6, 3},     {408, 1, 0, S::kGround, 8, 3},
    {409, 1, Seq(0), S::kAir},
    {410, 4, Seq(2), S::kGround, 4, 3}, {411, 3, Seq(1), S::kGround, 6, 3},
    {412, 1, 0, S::kGround, 7, 3},
    {414, 5, Seqs(2, 3), S::kAir, 4, 3}, {415, 4, Seqs(1, 2), S::kAir, 5, 3},
    {416, 5, Seqs(2, 3), S::kAir, 4, 3},
    {418, 1, 0, S::kGround, 10, 3},
    {695, 1, 0, S::kGround, 7, 3},  {696, 2, 0, S::kGround, 7, 3},
};
// The specials: the release frames; the volleys' and orders' holds that
// their counts end; the rising strikes and the third stage falling until
// they land.
const FighterShape kSpecialShapes[] = {
    {500, 1, 0, S::kGround, 6, 3},  {501, 1, 0, S::kGround, 6, 3},
    {505, 1, 0, S::kGround, 9, 3},  {506, 1, 0, S::kGround, 9, 3},
    {510, 5, Seqs(1, 2), S::kGround, 3, 3}, {511, 5, Seqs(1, 2), S::kGround, 3, 3},
    {520, 4, Seq(2), S::kAir, 4, 3}, {521, 4, Seq(2), S::kAir, 15, 2},
    {525, 5, 0, S::kGround, 8, 3},  {526, 5, 0, S::kGround, 8, 3},
    {529, 3, Seq(1), S::kAir, 5, 3},
    {530, 2, 0, S::kGround, 13, 3}, {531, 2, 0, S::kGround, 13, 3},
    {540, 9, Seq(3) | Seq(7), S::kGround, 8, 3},
    {545, 2, 0, S::kGround, 8, 3},  {546, 2, 0, S::kGround, 8, 3},
    {550, 1, 0, S::kGround, 6, 3},
    {560, 3, Seq(1), S::kGround, 6, 3}, {561, 3, Seq(1), S::kGround, 6, 3},
    {565, 4, Seq(2), S::kGround, 4, 3}, {566, 4, Seq(2), S::kGround, 4, 3},
    {570, 4, Seq(2), S::kGround, 4, 3}, {571, 4, Seq(2), S::kGround, 4, 3},
};
// The spell cards: the declaration and lunge frames; 602 and 605 holding
// their sequence 1; 603's barrage (2) and rising fall (4) holding until
// their count and the landing.
const FighterShape kSpellShapes[] = {
    {600, 1, 0, S::kGround, 12, 3}, {601, 1, 0, S::kGround, 13, 3},
    {602, 5, Seq(1), S::kGround, 3, 3}, {603, 6, Seq(2) | Seq(4), S::kGround, 11, 3},
    {604, 1, 0, S::kGround, 13, 3}, {605, 5, Seq(1), S::kGround, 3, 3},
    {606, 1, 0, S::kGround, 12, 3}, {607, 1, 0, S::kGround, 8, 3},
};
// The story actions: the walls' two strikes, the dropper's and barrage's
// holds, the storms' frames, the flight to the centre and its hold, the
// declaration's frame 7, the entrances' falls.
const FighterShape kStoryShapes[] = {
    {710, 2, 0, S::kGround, 8, 3},  {720, 5, Seqs(1, 2), S::kGround, 8, 3},
    {730, 1, 0, S::kGround, 12, 3}, {731, 1, 0, S::kGround, 8, 3},
    {740, 3, Seqs(1, 2), S::kAir, 8, 3},
    {770, 1, 0, S::kGround, 9, 3},
    {795, 2, Seq(0), S::kAir, 3, 3},
    {797, 2, Seq(0), S::kAir, 3, 3}, {798, 2, Seq(0), S::kAir, 3, 3},
};
// Its objects hold the sequences their rules end by fading, leaving the
// field, a count or Kessin; the others run on into the next. The shots fly
// on their first frame; the companion holds every state.
const FighterShape kObjectShapes[] = {
    {800, 4, Seqs(0, 3), S::kObject, 2, 200},
    {801, 3, Seqs(0, 2), S::kObject, 2, 200},
    {810, 2, 0, S::kObject, 8, 3},
    {811, 2, 0, S::kObject, 3, 3},
    {812, 3, 0, S::kObject, 3, 3},
    {813, 2, Seqs(0, 1), S::kObject, 2, 6},
    {815, 6, Seq(0) | Seq(1) | Seq(3) | Seq(4), S::kObject, 2, 10},
    {817, 1, Seq(0), S::kObject, 2, 6},
    {818, 3, Seqs(0, 2), S::kObject, 2, 6},
    {820, 2, Seq(0), S::kObject, 2, 6},
    {821, 3, 0, S::kObject, 5, 3},
    {823, 5, Seqs(0, 4), S::kObject, 2, 6},
    {848, 2, 0, S::kObject, 4, 3},
    {850, 2, 0, S::kObject, 4, 3},
    {851, 1, 0, S::kObject, 12, 3}, {854, 1, 0, S::kObject, 12, 3},
    {852, 3, Seqs(0, 2), S::kObject, 2, 6}, {855, 3, Seqs(0, 2), S::kObject, 2, 6},
    {853, 4, Seq(1) | Seq(3), S::kObject, 3, 3},
    {856, 6, Seqs(0, 2) | Seqs(4, 5), S::kObject, 2, 6},
    {857, 5, Seq(1) | Seq(3) | Seq(4), S::kObject, 3, 4},
    {899, 13, Seqs(0, 12), S::kObject, 2, 6},
    {900, 6, Seqs(0, 5), S::kObject, 2, 6},
    {901, 9, Seqs(0, 8), S::kObject, 2, 6},
    {902, 11, Seqs(0, 7) | Seq(10), S::kObject, 2, 6},
    {930, 8, Seqs(0, 7), S::kObject, 2, 6},
    {980, 2, Seqs(0, 1), S::kObject, 1, 6},
    {991, 1, 0, S::kObject, 1, 6},
    {999, 8, Seq(2) | Seq(3) | Seq(5) | Seq(7), S::kObject, 2, 6},
};

// Its skill cards (card 100 + slot: four families, a default and two
// alternatives each), and its spell cards 200..207.
const SampleCard kCards[] = {
    {100, "Kessin Skill 0", 1, 0, 1, 104, 1, -1},  {101, "Kessin Skill 1", 1, 1, 1, 105, 2, -1},
    {102, "Kessin Skill 2", 1, 2, 2, 106, 3, -1},  {103, "Kessin Skill 3", 1, 3, 2, 107, 4, -1},
    {104, "Kessin Skill 4", 1, 4, 3, 0, 0, -1},    {105, "Kessin Skill 5", 1, 5, 3, 0, 0, -1},
    {106, "Kessin Skill 6", 1, 6, 3, 0, 0, -1},    {107, "Kessin Skill 7", 1, 7, 3, 0, 0, -1},
    {108, "Kessin Skill 8", 1, 8, 4, 0, 0, -1},    {109, "Kessin Skill 9", 1, 9, 4, 0, 0, -1},
    {110, "Kessin Skill 10", 1, 10, 4, 0, 0, -1},  {111, "Kessin Skill 11", 1, 11, 4, 0, 0, -1},
    {200, "Kessin Spell 200", 2, 1, 2, 0, 0, -1},  {201, "Kessin Spell 201", 2, 1, 2, 0, 0, -1},
    {202, "Kessin Spell 202", 2, 2, 3, 0, 0, -1},  {203, "Kessin Spell 203", 2, 2, 3, 0, 0, -1},
    {204, "Kessin Spell 204", 2, 2, 3, 0, 0, -1},  {205, "Kessin Spell 205", 2, 2, 4, 0, 0, -1},
    {206, "Kessin Spell 206", 2, 2, 4, 0, 0, -1},  {207, "Kessin Spell 207", 2, 2, 3, 0, 0, -1},
};
// clang-format on
// The default deck: the spell cards the shared computer control plays (200,
// 201, 202, 205) three or four times each, so that computer matches use
// them, and one each of the others. No skill card is dealt: one at the
// front of the hand would wait there for ever under that control.
constexpr int kDeck[] = {200, 200, 200, 200, 201, 201, 201, 201, 202, 202,
                         202, 202, 205, 205, 205, 203, 204, 206, 207, 200};

// Its phases as a story opponent: the card-driven control plays each
// card's pattern group (walls 0..3, the dropper 4..7, storms 8..11, the
// companion's barrage 12..15), and the computer's own play 248.
const SampleCard kStoryCards[] = {
    {0, "Kessin Phase 0", 255, 250, 9, 0, 0, -1},
    {4, "Kessin Phase 4", 255, 300, 9, 0, 0, -1},
    {8, "Kessin Phase 8", 255, 300, 9, 0, 0, -1},
    {12, "Kessin Phase 12", 255, 350, 9, 0, 0, -1},
    {248, "Kessin Phase 248", 255, 250, 9, 0, 0, -1},
};

// Its story: Bexla first, then its own double; the second stage meets
// Kessin as the opponent, so its card-driven phases run.
const char kStoryTable[] =
    "2\n"
    "1,bexla,2\n"
    "10,10,11,11,0\n"
    "12,12,13,13,0\n"
    "2,kessin,3\n"
    "0,0,4,4,0\n"
    "8,8,12,12,0\n"
    "248,248,248,248,0\n";

// The sections the story battle jumps to after a fight.
std::string Sections(const std::string& win, const std::string& lose) {
    return "Label:Win\n"
           "Face:kessin,smile\n"
           "Result:\n" +
           win +
           "@\n"
           "End:\n"
           "Label:Lose\n"
           "Face:kessin,angry\n" +
           lose +
           "@\n"
           "End:\n"
           "Label:Continue\n"
           "End:\n";
}

const char kStage1[] =
    "# Kessin, stage 1: the talk before the fight.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:kessin,160,0,0,C0C0FF\n"
    "Label:Start\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "Face:kessin,normal\n"
    "My shadow moved before I did.\\\n"
    "Someone at the shrine knows why.@\n"
    "Background:\n"
    "End:\n";

const char kStage2[] =
    "# Kessin, stage 2: its double.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:kessin,160,0,0,C0C0FF\n"
    "Label:Start\n"
    "Face:kessin,angry\n"
    "Color:C0C0FF\n"
    "So you are the shadow.@\n"
    "End:\n";

const char kEnding[] =
    "# Kessin's ending: the staff roll moves the text on by itself.\n"
    "Character:kessin,200,0,0,C0C0FF\n"
    "Label:Start\n"
    "CG:BLACK,0,0\n"
    "Sleep:60\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "CG:\n"
    "Face:kessin,smile\n"
    "The shadow keeps time with me again.\\\n"
    "StaffRoll:\n"
    "Next:180\n"
    "Thank you for playing.\\\n"
    "Next:300\n"
    "Ten steps behind, always.@\n";

const char kWinQuotes[] =
    "# Kessin's win quotes.\n"
    "Label:common0\n"
    "Face:win,smile\n"
    "You fought two of us.@\n"
    "End:\n"
    "Label:kessin0\n"
    "Face:win,normal\n"
    "Which of us won?@\n"
    "End:\n";

std::vector<uint8_t> Text(const std::string& t) { return {t.begin(), t.end()}; }

}  // namespace
}  // namespace earlierkessin

std::vector<ArchiveEntry> SampleEarlierKessinEntries() {
    using namespace earlierkessin;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kSpecialShapes), std::end(kSpecialShapes));
    shapes.insert(shapes.end(), std::begin(kSpellShapes), std::end(kSpellShapes));
    shapes.insert(shapes.end(), std::begin(kStoryShapes), std::end(kStoryShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    std::vector<ArchiveEntry> entries =
        SampleShapedFighterEntries("kessin", shapes, {}, PatternGame::kEarlier);
    std::vector<int> sounds;
    for (int n = 0; n <= 62; ++n) sounds.push_back(n);
    for (ArchiveEntry& e : SampleFighterSounds("kessin", sounds)) entries.push_back(std::move(e));
    entries.push_back({"data/csv/kessin/spellcard.csv", SampleEarlierCardTableCsv(kCards)});
    AddSampleCardPictures(entries, "kessin", kCards);
    AddSampleDeck(entries, "kessin", kDeck);
    entries.push_back(
        {"data/csv/kessin/storySpell.csv", SampleEarlierStoryCardTableCsv(kStoryCards)});
    AddSampleCardPictures(entries, "kessin", kStoryCards);
    // Its story's standing pictures come from the scenes both games draw.
    for (ArchiveEntry& e : SampleScenarioEntries())
        if (e.name.rfind("data/character/kessin/stand/", 0) == 0) entries.push_back(std::move(e));
    // Its spell cards show background picture 3, its story declaration 2:
    // the placeholder's one picture under each number up to 3.
    for (size_t i = 0, n = entries.size(); i < n; ++i) {
        if (entries[i].name != "data/character/kessin/back/spell000.bmp") continue;
        for (const char* k : {"001", "002", "003"}) {
            ArchiveEntry copy = entries[i];
            copy.name = std::string("data/character/kessin/back/spell") + k + ".bmp";
            entries.push_back(std::move(copy));
        }
        break;
    }
    const std::string d = "data/scenario/kessin/";
    entries.push_back(
        {d + "000.txt", Text(kStage1 + Sections("The shrine is next.", "Out of step..."))});
    entries.push_back({d + "001.txt", Text(kStage2 + Sections("Back in step.", "Left behind..."))});
    entries.push_back({d + "ed.txt", Text(kEnding)});
    entries.push_back({d + "win.txt", Text(kWinQuotes)});
    entries.push_back({"data/csv/kessin/story.csv", Text(kStoryTable)});
    return entries;
}

}  // namespace tools
