#include "tools/SampleEarlierAmbrel.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "tools/SampleAmbrel.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"
#include "tools/SampleScenario.h"

namespace tools {

namespace earlierambrel {
namespace {

using S = FighterShape;

// Her later shapes where the earlier rules step through them otherwise:
// the swaps run through without a hold, the runner and the auras have six
// sequences, the strong down shot fires on its frame 13. The forward high
// jump after a guard (221) rises and falls as the other high jumps do: in
// one sequence it would wait for its launch for ever.
// clang-format off
const FighterShape kEarlierShapes[] = {
    {540, 5, 0, S::kGround, 3, 3}, {541, 5, 0, S::kGround, 3, 3},
    {542, 5, 0, S::kAir, 3, 3},    {543, 5, 0, S::kAir, 3, 3},
    {412, 1, 0, S::kGround, 15, 3},
    {221, 3, Seq(1) | Seq(2), S::kAir},
    {810, 6, All(6), S::kObject, 2, 6}, {820, 6, All(6), S::kObject, 2, 6},
};
// clang-format on

// Her skill cards (one per skill slot) and the spell cards her rules build.
// clang-format off
const SampleCard kCards[] = {
    {100, "Ambrel Skill 0", 1, 0, 1, 0, 0, -1},  {101, "Ambrel Skill 1", 1, 1, 1, 0, 0, -1},
    {102, "Ambrel Skill 2", 1, 2, 2, 0, 0, -1},  {103, "Ambrel Skill 3", 1, 3, 2, 0, 0, -1},
    {104, "Ambrel Skill 4", 1, 4, 3, 0, 0, -1},  {105, "Ambrel Skill 5", 1, 5, 3, 0, 0, -1},
    {106, "Ambrel Skill 6", 1, 6, 3, 0, 0, -1},  {107, "Ambrel Skill 7", 1, 7, 3, 0, 0, -1},
    {108, "Ambrel Skill 8", 1, 8, 4, 0, 0, -1},  {109, "Ambrel Skill 9", 1, 9, 4, 0, 0, -1},
    {110, "Ambrel Skill 10", 1, 10, 4, 0, 0, -1},
    {200, "Ambrel Spell 200", 2, 2, 2, 0, 0, -1}, {201, "Ambrel Spell 201", 2, 3, 3, 0, 0, -1},
    {202, "Ambrel Spell 202", 2, 2, 2, 0, 0, -1}, {203, "Ambrel Spell 203", 2, 4, 4, 0, 0, -1},
    {204, "Ambrel Spell 204", 2, 4, 4, 0, 0, -1}, {205, "Ambrel Spell 205", 2, 3, 3, 0, 0, -1},
    {206, "Ambrel Spell 206", 2, 3, 3, 0, 0, -1}, {211, "Ambrel Spell 211", 2, 3, 3, 0, 0, -1},
};
// Her phases as a story opponent (type 255, the cost the phase's health),
// by the groups her card-driven control tells apart: the orbs (0..3), the
// leaps and beams (4..7) and the balls and swaps (8..11).
const SampleCard kStoryCards[] = {
    {0, "Ambrel Phase 0", 255, 250, 9, 0, 0, -1},   {1, "Ambrel Phase 1", 255, 250, 9, 0, 0, -1},
    {2, "Ambrel Phase 2", 255, 250, 9, 0, 0, -1},   {3, "Ambrel Phase 3", 255, 250, 9, 0, 0, -1},
    {4, "Ambrel Phase 4", 255, 300, 9, 0, 0, -1},   {5, "Ambrel Phase 5", 255, 300, 9, 0, 0, -1},
    {6, "Ambrel Phase 6", 255, 300, 9, 0, 0, -1},   {7, "Ambrel Phase 7", 255, 300, 9, 0, 0, -1},
    {8, "Ambrel Phase 8", 255, 300, 9, 0, 0, -1},   {9, "Ambrel Phase 9", 255, 300, 9, 0, 0, -1},
    {10, "Ambrel Phase 10", 255, 300, 9, 0, 0, -1}, {11, "Ambrel Phase 11", 255, 300, 9, 0, 0, -1},
};
// clang-format on
// The default deck: the spell cards the shared computer control plays
// (200, 201, 202, 205) four times each, so that computer matches use them,
// and one each of 203, 204, 206 and 211. A skill card at the front of the
// hand would wait there for ever under that control, so none is dealt.
constexpr int kDeck[] = {200, 200, 200, 200, 201, 201, 201, 201, 202, 202,
                         202, 202, 205, 205, 205, 205, 203, 204, 206, 211};

// Her story: Bexla at the shrine, then her own double; the second stage
// meets Ambrel as the opponent, so her card-driven phases run (the levels
// play the orbs, the leaps and beams, and the balls and swaps).
const char kStoryTable[] =
    "2\n"
    "1,bexla,2\n"
    "10,10,11,11,0\n"
    "12,12,13,13,0\n"
    "2,ambrel,2\n"
    "0,4,8,0,0\n"
    "8,0,4,8,0\n";

// The sections the story battle jumps to after a fight.
std::string Sections(const std::string& win, const std::string& lose) {
    return "Label:Win\n"
           "Face:ambrel,smile\n"
           "Result:\n" +
           win +
           "@\n"
           "End:\n"
           "Label:Lose\n"
           "Face:ambrel,angry\n" +
           lose +
           "@\n"
           "End:\n"
           "Label:Continue\n"
           "End:\n";
}

const char kStage1[] =
    "# Ambrel, stage 1: the talk before the fight.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:ambrel,160,0,0,C0E0FF\n"
    "Label:Start\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "Face:ambrel,normal\n"
    "The lights over the shrine went out.\\\n"
    "Someone there must have seen it.@\n"
    "Background:\n"
    "End:\n";

const char kStage2[] =
    "# Ambrel, stage 2: her double.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:ambrel,160,0,0,C0E0FF\n"
    "Label:Start\n"
    "Face:ambrel,angry\n"
    "Color:FFE080\n"
    "Who is wearing my face?@\n"
    "End:\n";

const char kEnding[] =
    "# Ambrel's ending: the staff roll moves the text on by itself.\n"
    "Character:ambrel,200,0,0,C0E0FF\n"
    "Label:Start\n"
    "CG:BLACK,0,0\n"
    "Sleep:60\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "CG:\n"
    "Face:ambrel,smile\n"
    "The lights are back over the shrine.\\\n"
    "StaffRoll:\n"
    "Next:180\n"
    "Thank you for playing.\\\n"
    "Next:300\n"
    "Only one of me, after all.@\n";

std::vector<uint8_t> Text(const std::string& t) { return {t.begin(), t.end()}; }

// Ids of her later file that no earlier rule starts or updates: only the
// framework's play-out reaches them, so none of their sequences holds (a
// held one would never end).
constexpr int kUnplayed[] = {530, 531};

// Her later shapes with the earlier rules' changes (added where her later
// file has none).
std::vector<FighterShape> EarlierShapes() {
    std::vector<FighterShape> shapes = SampleAmbrelShapes();
    for (const FighterShape& e : kEarlierShapes) {
        auto it = std::find_if(shapes.begin(), shapes.end(),
                               [&](const FighterShape& s) { return s.id == e.id; });
        if (it != shapes.end())
            *it = e;
        else
            shapes.push_back(e);
    }
    for (FighterShape& s : shapes)
        if (std::find(std::begin(kUnplayed), std::end(kUnplayed), s.id) != std::end(kUnplayed))
            s.loopSequences = 0;
    return shapes;
}

}  // namespace
}  // namespace earlierambrel

std::vector<ArchiveEntry> SampleEarlierAmbrelEntries() {
    using namespace earlierambrel;
    std::vector<ArchiveEntry> entries =
        SampleShapedFighterEntries("ambrel", EarlierShapes(), {}, PatternGame::kEarlier);
    std::vector<int> sounds;
    for (int n = 0; n <= 60; ++n) sounds.push_back(n);
    for (ArchiveEntry& e : SampleFighterSounds("ambrel", sounds)) entries.push_back(std::move(e));
    entries.push_back({"data/csv/ambrel/spellcard.csv", SampleEarlierCardTableCsv(kCards)});
    AddSampleCardPictures(entries, "ambrel", kCards);
    AddSampleDeck(entries, "ambrel", kDeck);
    entries.push_back(
        {"data/csv/ambrel/storySpell.csv", SampleEarlierStoryCardTableCsv(kStoryCards)});
    AddSampleCardPictures(entries, "ambrel", kStoryCards);
    // Her story's pictures come from the scenes both games draw alike, the
    // win quotes too, as this game reads them.
    for (ArchiveEntry& e : SampleScenarioEntries())
        if (e.name.rfind("data/character/ambrel/stand/", 0) == 0) entries.push_back(std::move(e));
    entries.push_back({"data/scenario/ambrel/win.txt", SampleEarlierWinQuotes("ambrel")});
    // Her spell cards show background picture 4, her phases picture 2: the
    // placeholder's one picture under those numbers too.
    for (size_t i = 0, n = entries.size(); i < n; ++i) {
        if (entries[i].name != "data/character/ambrel/back/spell000.bmp") continue;
        for (const char* k : {"002", "004"}) {
            ArchiveEntry copy = entries[i];
            copy.name = std::string("data/character/ambrel/back/spell") + k + ".bmp";
            entries.push_back(std::move(copy));
        }
        break;
    }
    const std::string d = "data/scenario/ambrel/";
    entries.push_back(
        {d + "000.txt", Text(kStage1 + Sections("On to whoever is next.", "The dark wins..."))});
    entries.push_back(
        {d + "001.txt", Text(kStage2 + Sections("Only one of us.", "Lost to myself..."))});
    entries.push_back({d + "ed.txt", Text(kEnding)});
    entries.push_back({"data/csv/ambrel/story.csv", Text(kStoryTable)});
    return entries;
}

}  // namespace tools
