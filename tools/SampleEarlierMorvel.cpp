#include "tools/SampleEarlierMorvel.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"
#include "tools/SampleMorvel.h"
#include "tools/SampleScenario.h"

namespace tools {

namespace earliermorvel {
namespace {

using S = FighterShape;

// Its later shapes where the earlier rules step through them otherwise: the
// collapse waits in its sequences 4 and 5 for the finale, the leap's column
// shock runs through its long landing sequence (and her body strikes: she
// comes down on the player, whose own column her rules leave down, so a
// player standing still is hit by the dive or never), the finale's stone
// lies in its sequence 2 once it has come down (sequence 1 passes). The air
// beam (542) ends as its sequence 1 begins or, landed before, plays its
// landing (2) out: a held landing never ended.
// clang-format off
const FighterShape kEarlierShapes[] = {
    {99, 6, Seq(4) | Seq(5), S::kGround, 2, 6},
    {542, 3, 0, S::kAir, 9, 3},
    {720, 5, Seq(3), S::kStriking, 12, 6},
    {997, 6, Seq(0) | Seqs(2, 5), S::kObject, 2, 6},
};
// clang-format on

// Its skill cards (one per skill slot its specials read) and the spell
// cards its rules build.
// clang-format off
const SampleCard kCards[] = {
    {100, "Morvel Skill 0", 1, 0, 1, 0, 0, -1},  {101, "Morvel Skill 1", 1, 1, 1, 0, 0, -1},
    {102, "Morvel Skill 2", 1, 2, 2, 0, 0, -1},  {103, "Morvel Skill 3", 1, 3, 2, 0, 0, -1},
    {104, "Morvel Skill 4", 1, 4, 3, 0, 0, -1},  {105, "Morvel Skill 5", 1, 5, 3, 0, 0, -1},
    {106, "Morvel Skill 6", 1, 6, 3, 0, 0, -1},  {107, "Morvel Skill 7", 1, 7, 3, 0, 0, -1},
    {200, "Morvel Spell 200", 2, 2, 2, 0, 0, -1}, {201, "Morvel Spell 201", 2, 3, 3, 0, 0, -1},
    {202, "Morvel Spell 202", 2, 3, 3, 0, 0, -1}, {203, "Morvel Spell 203", 2, 4, 4, 0, 0, -1},
    {204, "Morvel Spell 204", 2, 3, 3, 0, 0, -1}, {205, "Morvel Spell 205", 2, 4, 4, 0, 0, -1},
    {206, "Morvel Spell 206", 2, 2, 2, 0, 0, -1}, {207, "Morvel Spell 207", 2, 4, 4, 0, 0, -1},
};
// Its phases as a story opponent (type 255, the cost the phase's health),
// by the groups its card-driven control tells apart: the wheel and hops
// (0..3), the leaps and column shocks (4..7), the pillars (8..11), the
// column raise and shower (12..15) and the finale (16..19); 248 fights as
// the computer does.
const SampleCard kStoryCards[] = {
    {0, "Morvel Phase 0", 255, 250, 9, 0, 0, -1},   {1, "Morvel Phase 1", 255, 250, 9, 0, 0, -1},
    {2, "Morvel Phase 2", 255, 250, 9, 0, 0, -1},   {3, "Morvel Phase 3", 255, 250, 9, 0, 0, -1},
    {4, "Morvel Phase 4", 255, 300, 9, 0, 0, -1},   {5, "Morvel Phase 5", 255, 300, 9, 0, 0, -1},
    {6, "Morvel Phase 6", 255, 300, 9, 0, 0, -1},   {7, "Morvel Phase 7", 255, 300, 9, 0, 0, -1},
    {8, "Morvel Phase 8", 255, 300, 9, 0, 0, -1},   {9, "Morvel Phase 9", 255, 300, 9, 0, 0, -1},
    {10, "Morvel Phase 10", 255, 300, 9, 0, 0, -1}, {11, "Morvel Phase 11", 255, 300, 9, 0, 0, -1},
    {12, "Morvel Phase 12", 255, 350, 9, 0, 0, -1}, {13, "Morvel Phase 13", 255, 350, 9, 0, 0, -1},
    {14, "Morvel Phase 14", 255, 350, 9, 0, 0, -1}, {15, "Morvel Phase 15", 255, 350, 9, 0, 0, -1},
    {16, "Morvel Phase 16", 255, 400, 9, 0, 0, -1}, {17, "Morvel Phase 17", 255, 400, 9, 0, 0, -1},
    {18, "Morvel Phase 18", 255, 400, 9, 0, 0, -1}, {19, "Morvel Phase 19", 255, 400, 9, 0, 0, -1},
    {248, "Morvel Open Bout", 255, 300, 9, 0, 0, -1},
};
// clang-format on
// The default deck: the spell cards the shared computer control plays
// (200, 201, 202, 205) four times each, so that computer matches use them,
// and one each of 203, 204, 206 and 207. No skill card is dealt: one at the
// front of the hand would wait there for ever under that control.
constexpr int kDeck[] = {200, 200, 200, 200, 201, 201, 201, 201, 202, 202,
                         202, 202, 205, 205, 205, 205, 203, 204, 206, 207};

// Its story: Bexla at the quarry, then its own double; the second stage
// meets Morvel as the opponent, so its card-driven phases run (the levels
// play the wheel, the leaps, the pillars and the column raise).
const char kStoryTable[] =
    "2\n"
    "1,bexla,2\n"
    "10,10,11,11,0\n"
    "12,12,13,13,0\n"
    "2,morvel,2\n"
    "0,4,8,12,0\n"
    "16,17,18,19,0\n";

// The sections the story battle jumps to after a fight.
std::string Sections(const std::string& win, const std::string& lose) {
    return "Label:Win\n"
           "Face:morvel,smile\n"
           "Result:\n" +
           win +
           "@\n"
           "End:\n"
           "Label:Lose\n"
           "Face:morvel,angry\n" +
           lose +
           "@\n"
           "End:\n"
           "Label:Continue\n"
           "End:\n";
}

const char kStage1[] =
    "# Morvel, stage 1: the talk before the fight.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:morvel,160,0,0,C0E0FF\n"
    "Label:Start\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "Face:morvel,normal\n"
    "The quarry floor is shifting again.\\\n"
    "Someone has been digging where they should not.@\n"
    "Background:\n"
    "End:\n";

const char kStage2[] =
    "# Morvel, stage 2: its double.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:morvel,160,0,0,C0E0FF\n"
    "Label:Start\n"
    "Face:morvel,angry\n"
    "Color:FFE080\n"
    "Stone does not grow a second face.@\n"
    "End:\n";

const char kEnding[] =
    "# Morvel's ending: the staff roll moves the text on by itself.\n"
    "Character:morvel,200,0,0,C0E0FF\n"
    "Label:Start\n"
    "CG:BLACK,0,0\n"
    "Sleep:60\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "CG:\n"
    "Face:morvel,smile\n"
    "The quarry lies still again.\\\n"
    "StaffRoll:\n"
    "Next:180\n"
    "Thank you for playing.\\\n"
    "Next:300\n"
    "The ground keeps its shape.@\n";

std::vector<uint8_t> Text(const std::string& t) { return {t.begin(), t.end()}; }

// Ids of her later file that no earlier rule starts or updates: only the
// framework's play-out reaches them, so none of their sequences holds (a
// held one would never end).
constexpr int kUnplayed[] = {514, 543, 570, 571, 572, 573};

// Its later shapes with the earlier rules' changes.
std::vector<FighterShape> EarlierShapes() {
    std::vector<FighterShape> shapes = SampleMorvelShapes();
    for (FighterShape& s : shapes) {
        for (const FighterShape& e : kEarlierShapes)
            if (s.id == e.id) s = e;
        if (std::find(std::begin(kUnplayed), std::end(kUnplayed), s.id) != std::end(kUnplayed))
            s.loopSequences = 0;
    }
    return shapes;
}

}  // namespace
}  // namespace earliermorvel

std::vector<ArchiveEntry> SampleEarlierMorvelEntries() {
    using namespace earliermorvel;
    std::vector<ArchiveEntry> entries =
        SampleShapedFighterEntries("morvel", EarlierShapes(), {}, PatternGame::kEarlier);
    std::vector<int> sounds;
    for (int n = 0; n <= 60; ++n) sounds.push_back(n);
    for (ArchiveEntry& e : SampleFighterSounds("morvel", sounds)) entries.push_back(std::move(e));
    entries.push_back({"data/csv/morvel/spellcard.csv", SampleEarlierCardTableCsv(kCards)});
    AddSampleCardPictures(entries, "morvel", kCards);
    AddSampleDeck(entries, "morvel", kDeck);
    entries.push_back(
        {"data/csv/morvel/storySpell.csv", SampleEarlierStoryCardTableCsv(kStoryCards)});
    AddSampleCardPictures(entries, "morvel", kStoryCards);
    // Its story's pictures come from the scenes both games draw alike, the
    // win quotes too, as this game reads them.
    for (ArchiveEntry& e : SampleScenarioEntries())
        if (e.name.rfind("data/character/morvel/stand/", 0) == 0) entries.push_back(std::move(e));
    entries.push_back({"data/scenario/morvel/win.txt", SampleEarlierWinQuotes("morvel")});
    // Its spell cards and phases show background picture 2: the
    // placeholder's one picture under that number too.
    for (size_t i = 0, n = entries.size(); i < n; ++i) {
        if (entries[i].name != "data/character/morvel/back/spell000.bmp") continue;
        ArchiveEntry copy = entries[i];
        copy.name = "data/character/morvel/back/spell002.bmp";
        entries.push_back(std::move(copy));
        break;
    }
    const std::string d = "data/scenario/morvel/";
    entries.push_back(
        {d + "000.txt", Text(kStage1 + Sections("On to whoever is next.", "The ground gives..."))});
    entries.push_back(
        {d + "001.txt", Text(kStage2 + Sections("Only one of us.", "Lost to my own stone..."))});
    entries.push_back({d + "ed.txt", Text(kEnding)});
    entries.push_back({"data/csv/morvel/story.csv", Text(kStoryTable)});
    return entries;
}

}  // namespace tools
