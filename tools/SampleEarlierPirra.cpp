#include "tools/SampleEarlierPirra.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"
#include "tools/SamplePirra.h"
#include "tools/SampleScenario.h"

namespace tools {

namespace earlierpirra {
namespace {

using S = FighterShape;

// Her later shapes where the earlier rules step through them otherwise:
// the hop of 721 hangs in its sequence 4 until it lands and restores its
// gravity on frame 15 of its sequence 3.
// clang-format off
const FighterShape kEarlierShapes[] = {
    {721, 6, Seq(4), S::kGround, 16, 3},
    // The ball 810 of her specials ends with its fade (sequence 3); the later
    // game's looping sequences past it have no rule here and held the ball
    // for good.
    {810, 4, Seqs(0, 2), S::kObject, 1, 100},
    // The curving blades of her shots (801), fan (811) and volley card (854)
    // have no bounds and turn a few degrees an update, so a blade that
    // misses circles on: their flight (0) runs out into the burst (1), which
    // fades them, instead of holding; the trail copies fade in 2.
    {801, 3, 0, S::kObject, 2, 12},
    {811, 3, 0, S::kObject, 2, 12},
    {854, 3, 0, S::kObject, 4, 6},
    // The grab barrage's carrier (856, sequence 0) ends by leaving the stage:
    // its sequence holds until then, or a long crossing stepped into the side
    // shot (1), which stood still for good with no speed of its own.
    {856, 6, Seqs(0, 5), S::kObject, 4, 6},
};
// clang-format on

// Her skill cards (one per skill slot) and the spell cards her rules build.
// clang-format off
const SampleCard kCards[] = {
    {100, "Pirra Skill 0", 1, 0, 1, 0, 0, -1},  {101, "Pirra Skill 1", 1, 1, 1, 0, 0, -1},
    {102, "Pirra Skill 2", 1, 2, 2, 0, 0, -1},  {103, "Pirra Skill 3", 1, 3, 2, 0, 0, -1},
    {104, "Pirra Skill 4", 1, 4, 3, 0, 0, -1},  {105, "Pirra Skill 5", 1, 5, 3, 0, 0, -1},
    {106, "Pirra Skill 6", 1, 6, 3, 0, 0, -1},  {107, "Pirra Skill 7", 1, 7, 3, 0, 0, -1},
    {108, "Pirra Skill 8", 1, 8, 4, 0, 0, -1},  {109, "Pirra Skill 9", 1, 9, 4, 0, 0, -1},
    {110, "Pirra Skill 10", 1, 10, 4, 0, 0, -1},
    {200, "Pirra Spell 200", 2, 2, 2, 0, 0, -1}, {201, "Pirra Spell 201", 2, 3, 3, 0, 0, -1},
    {202, "Pirra Spell 202", 2, 3, 3, 0, 0, -1}, {203, "Pirra Spell 203", 2, 3, 2, 0, 0, -1},
    {205, "Pirra Spell 205", 2, 3, 2, 0, 0, -1}, {206, "Pirra Spell 206", 2, 4, 4, 0, 0, -1},
    {211, "Pirra Spell 211", 2, 3, 3, 0, 0, -1}, {212, "Pirra Spell 212", 2, 3, 3, 0, 0, -1},
};
// Her phases as a story opponent (type 255, the cost the phase's health),
// by the groups her card-driven control tells apart: the orb dash (0..3),
// the bursts (4..7), the sweep (8..11) and the barrage (12..15).
const SampleCard kStoryCards[] = {
    {0, "Pirra Phase 0", 255, 250, 9, 0, 0, -1},   {1, "Pirra Phase 1", 255, 250, 9, 0, 0, -1},
    {4, "Pirra Phase 4", 255, 300, 9, 0, 0, -1},   {5, "Pirra Phase 5", 255, 300, 9, 0, 0, -1},
    {8, "Pirra Phase 8", 255, 300, 9, 0, 0, -1},   {9, "Pirra Phase 9", 255, 300, 9, 0, 0, -1},
    {12, "Pirra Phase 12", 255, 300, 9, 0, 0, -1}, {13, "Pirra Phase 13", 255, 300, 9, 0, 0, -1},
};
// clang-format on
// The default deck: the spell cards the shared computer control plays
// (200, 201, 202, 205) four times each, so that computer matches use them,
// and one each of 203, 206, 211 and 212. A skill card at the front of the
// hand would wait there for ever under that control, so none is dealt.
constexpr int kDeck[] = {200, 200, 200, 200, 201, 201, 201, 201, 202, 202,
                         202, 202, 205, 205, 205, 205, 203, 206, 211, 212};

// Her story: Bexla at the shrine, then her own double; the second stage
// meets Pirra as the opponent, so her card-driven phases run (the levels
// play the orb dash, the bursts, the sweep and the barrage).
const char kStoryTable[] =
    "2\n"
    "1,bexla,2\n"
    "10,10,11,11,0\n"
    "12,12,13,13,0\n"
    "2,pirra,2\n"
    "0,4,8,12,0\n"
    "12,0,4,8,0\n";

// The sections the story battle jumps to after a fight.
std::string Sections(const std::string& win, const std::string& lose) {
    return "Label:Win\n"
           "Face:pirra,smile\n"
           "Result:\n" +
           win +
           "@\n"
           "End:\n"
           "Label:Lose\n"
           "Face:pirra,angry\n" +
           lose +
           "@\n"
           "End:\n"
           "Label:Continue\n"
           "End:\n";
}

const char kStage1[] =
    "# Pirra, stage 1: the talk before the fight.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:pirra,160,0,0,C0FFE0\n"
    "Label:Start\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "Face:pirra,normal\n"
    "The wind over the shrine has turned.\\\n"
    "Someone there must have turned it.@\n"
    "Background:\n"
    "End:\n";

const char kStage2[] =
    "# Pirra, stage 2: her double.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:pirra,160,0,0,C0FFE0\n"
    "Label:Start\n"
    "Face:pirra,angry\n"
    "Color:FFE080\n"
    "Who is riding my wind?@\n"
    "End:\n";

const char kEnding[] =
    "# Pirra's ending: the staff roll moves the text on by itself.\n"
    "Character:pirra,200,0,0,C0FFE0\n"
    "Label:Start\n"
    "CG:BLACK,0,0\n"
    "Sleep:60\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "CG:\n"
    "Face:pirra,smile\n"
    "The wind blows the right way again.\\\n"
    "StaffRoll:\n"
    "Next:180\n"
    "Thank you for playing.\\\n"
    "Next:300\n"
    "One wind, one rider.@\n";

std::vector<uint8_t> Text(const std::string& t) { return {t.begin(), t.end()}; }

// Ids of her later file that no earlier rule starts or updates: only the
// framework's play-out reaches them, so none of their sequences holds (a
// held one would never end).
constexpr int kUnplayed[] = {531, 533, 562, 563};

// Her later shapes with the earlier rules' changes.
std::vector<FighterShape> EarlierShapes() {
    std::vector<FighterShape> shapes = SamplePirraShapes();
    for (FighterShape& s : shapes) {
        for (const FighterShape& e : kEarlierShapes)
            if (s.id == e.id) s = e;
        if (std::find(std::begin(kUnplayed), std::end(kUnplayed), s.id) != std::end(kUnplayed))
            s.loopSequences = 0;
    }
    return shapes;
}

}  // namespace
}  // namespace earlierpirra

std::vector<ArchiveEntry> SampleEarlierPirraEntries() {
    using namespace earlierpirra;
    std::vector<ArchiveEntry> entries =
        SampleShapedFighterEntries("pirra", EarlierShapes(), {}, PatternGame::kEarlier);
    std::vector<int> sounds;
    for (int n = 0; n <= 59; ++n) sounds.push_back(n);
    for (ArchiveEntry& e : SampleFighterSounds("pirra", sounds)) entries.push_back(std::move(e));
    entries.push_back({"data/csv/pirra/spellcard.csv", SampleEarlierCardTableCsv(kCards)});
    AddSampleCardPictures(entries, "pirra", kCards);
    AddSampleDeck(entries, "pirra", kDeck);
    entries.push_back(
        {"data/csv/pirra/storySpell.csv", SampleEarlierStoryCardTableCsv(kStoryCards)});
    AddSampleCardPictures(entries, "pirra", kStoryCards);
    // Her story's pictures come from the scenes both games draw alike, the
    // win quotes too, as this game reads them.
    for (ArchiveEntry& e : SampleScenarioEntries())
        if (e.name.rfind("data/character/pirra/stand/", 0) == 0) entries.push_back(std::move(e));
    entries.push_back({"data/scenario/pirra/win.txt", SampleEarlierWinQuotes("pirra")});
    // Her spell cards and phases show background picture 2: the
    // placeholder's one picture under that number too.
    for (size_t i = 0, n = entries.size(); i < n; ++i) {
        if (entries[i].name != "data/character/pirra/back/spell000.bmp") continue;
        ArchiveEntry copy = entries[i];
        copy.name = "data/character/pirra/back/spell002.bmp";
        entries.push_back(std::move(copy));
        break;
    }
    const std::string d = "data/scenario/pirra/";
    entries.push_back(
        {d + "000.txt", Text(kStage1 + Sections("On to whoever is next.", "The wind dies..."))});
    entries.push_back(
        {d + "001.txt", Text(kStage2 + Sections("Only one of us.", "Blown away by myself..."))});
    entries.push_back({d + "ed.txt", Text(kEnding)});
    entries.push_back({"data/csv/pirra/story.csv", Text(kStoryTable)});
    return entries;
}

}  // namespace tools
