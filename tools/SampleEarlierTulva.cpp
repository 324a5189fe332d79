#include "tools/SampleEarlierTulva.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"
#include "tools/SampleScenario.h"
#include "tools/SampleTulva.h"

namespace tools {

namespace earliertulva {
namespace {

using S = FighterShape;

// Her later shapes where the earlier rules step through them otherwise:
// the chain reaches its frame 10 and its finisher frame 7, the discs 525
// and 526 frame 9, the air strike 547 its hold at frame 8, the boost 607
// frame 11; the story carrier 999 holds its picture.
// clang-format off
const FighterShape kEarlierShapes[] = {
    {321, 1, 0, S::kGround, 12, 3}, {322, 1, 0, S::kGround, 9, 3},
    {525, 1, 0, S::kGround, 11, 3}, {526, 1, 0, S::kGround, 11, 3},
    {547, 3, Seq(1), S::kAir, 10, 3},
    {607, 1, 0, S::kGround, 13, 3},
};
const FighterShape kAddedShapes[] = {
    {999, 1, All(1), S::kObject, 2, 6},
};
// clang-format on

// Her skill cards (one per skill slot her specials read) and the spell
// cards her rules build (204 starts nothing; 205 and 208 have no rules).
// clang-format off
const SampleCard kCards[] = {
    {100, "Tulva Skill 0", 1, 0, 1, 0, 0, -1},  {101, "Tulva Skill 1", 1, 1, 1, 0, 0, -1},
    {102, "Tulva Skill 2", 1, 2, 2, 0, 0, -1},  {103, "Tulva Skill 3", 1, 3, 2, 0, 0, -1},
    {104, "Tulva Skill 4", 1, 4, 3, 0, 0, -1},  {105, "Tulva Skill 5", 1, 5, 3, 0, 0, -1},
    {106, "Tulva Skill 6", 1, 6, 3, 0, 0, -1},  {107, "Tulva Skill 7", 1, 7, 3, 0, 0, -1},
    {111, "Tulva Skill 11", 1, 11, 4, 0, 0, -1},
    {200, "Tulva Spell 200", 2, 2, 2, 0, 0, -1}, {201, "Tulva Spell 201", 2, 3, 3, 0, 0, -1},
    {202, "Tulva Spell 202", 2, 3, 3, 0, 0, -1}, {203, "Tulva Spell 203", 2, 4, 4, 0, 0, -1},
    {206, "Tulva Spell 206", 2, 3, 3, 0, 0, -1}, {207, "Tulva Spell 207", 2, 4, 4, 0, 0, -1},
    {209, "Tulva Spell 209", 2, 3, 3, 0, 0, -1}, {210, "Tulva Spell 210", 2, 4, 4, 0, 0, -1},
};
// Her phases as a story opponent (type 255, the cost the phase's health),
// by the groups her card-driven control tells apart: the rods (0..3), the
// lightning (4..7), the homing charge (8..11) and the barrage (12..15).
const SampleCard kStoryCards[] = {
    {0, "Tulva Phase 0", 255, 250, 9, 0, 0, -1},   {4, "Tulva Phase 4", 255, 300, 9, 0, 0, -1},
    {8, "Tulva Phase 8", 255, 300, 9, 0, 0, -1},   {12, "Tulva Phase 12", 255, 300, 9, 0, 0, -1},
};
// clang-format on
// The default deck: the spell cards the shared computer control plays
// (200, 201, 202) five times each, so that computer matches use them, and
// one each of the other spell cards built. A skill card at the front of the
// hand would wait there for ever under that control, so none is dealt.
constexpr int kDeck[] = {200, 200, 200, 200, 200, 201, 201, 201, 201, 201,
                         202, 202, 202, 202, 202, 203, 206, 207, 209, 210};

// Her story: Bexla at the shrine, then her own double; the second stage
// meets Tulva as the opponent, so her card-driven phases run. The barrage
// (card 12) comes at difficulty 1 only: she stands through it, and from
// difficulty 2 on a standing opponent guards every blow and a guard never
// takes its last hit point, so no player could break it.
const char kStoryTable[] =
    "2\n"
    "1,bexla,2\n"
    "10,10,11,11,0\n"
    "12,12,13,13,0\n"
    "2,tulva,2\n"
    "0,4,8,8,0\n"
    "8,12,0,4,0\n";

std::string Sections(const std::string& win, const std::string& lose) {
    return "Label:Win\n"
           "Face:tulva,smile\n"
           "Result:\n" +
           win +
           "@\n"
           "End:\n"
           "Label:Lose\n"
           "Face:tulva,angry\n" +
           lose +
           "@\n"
           "End:\n"
           "Label:Continue\n"
           "End:\n";
}

const char kStage1[] =
    "# Tulva, stage 1: the talk before the fight.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:tulva,160,0,0,C0E0FF\n"
    "Label:Start\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "Face:tulva,normal\n"
    "Thunder without a cloud in the sky.\\\n"
    "Someone at the shrine must know why.@\n"
    "Background:\n"
    "End:\n";

const char kStage2[] =
    "# Tulva, stage 2: her double.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:tulva,160,0,0,C0E0FF\n"
    "Label:Start\n"
    "Face:tulva,angry\n"
    "Color:FFE080\n"
    "So the storm was you all along.@\n"
    "End:\n";

const char kEnding[] =
    "# Tulva's ending: the staff roll moves the text on by itself.\n"
    "Character:tulva,200,0,0,C0E0FF\n"
    "Label:Start\n"
    "CG:BLACK,0,0\n"
    "Sleep:60\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "CG:\n"
    "Face:tulva,smile\n"
    "The sky is quiet again.\\\n"
    "StaffRoll:\n"
    "Next:180\n"
    "Thank you for playing.\\\n"
    "Next:300\n"
    "Until the next storm.@\n";

std::vector<uint8_t> Text(const std::string& t) { return {t.begin(), t.end()}; }

// Ids of her later file that no earlier rule starts or updates: only the
// framework's play-out reaches them, so none of their sequences holds (a
// held one would never end).
constexpr int kUnplayed[] = {530, 550, 551};

std::vector<FighterShape> EarlierShapes() {
    std::vector<FighterShape> shapes = SampleTulvaShapes();
    for (FighterShape& s : shapes) {
        for (const FighterShape& e : kEarlierShapes)
            if (s.id == e.id) s = e;
        if (std::find(std::begin(kUnplayed), std::end(kUnplayed), s.id) != std::end(kUnplayed))
            s.loopSequences = 0;
    }
    shapes.insert(shapes.end(), std::begin(kAddedShapes), std::end(kAddedShapes));
    return shapes;
}

}  // namespace
}  // namespace earliertulva

std::vector<ArchiveEntry> SampleEarlierTulvaEntries() {
    using namespace earliertulva;
    std::vector<ArchiveEntry> entries =
        SampleShapedFighterEntries("tulva", EarlierShapes(), {}, PatternGame::kEarlier);
    std::vector<int> sounds;
    for (int n = 0; n <= 60; ++n) sounds.push_back(n);
    for (ArchiveEntry& e : SampleFighterSounds("tulva", sounds)) entries.push_back(std::move(e));
    entries.push_back({"data/csv/tulva/spellcard.csv", SampleEarlierCardTableCsv(kCards)});
    AddSampleCardPictures(entries, "tulva", kCards);
    AddSampleDeck(entries, "tulva", kDeck);
    entries.push_back(
        {"data/csv/tulva/storySpell.csv", SampleEarlierStoryCardTableCsv(kStoryCards)});
    AddSampleCardPictures(entries, "tulva", kStoryCards);
    for (ArchiveEntry& e : SampleScenarioEntries())
        if (e.name.rfind("data/character/tulva/stand/", 0) == 0) entries.push_back(std::move(e));
    entries.push_back({"data/scenario/tulva/win.txt", SampleEarlierWinQuotes("tulva")});
    // Her spell cards and phases show background picture 2: the
    // placeholder's one picture under that number too.
    for (size_t i = 0, n = entries.size(); i < n; ++i) {
        if (entries[i].name != "data/character/tulva/back/spell000.bmp") continue;
        ArchiveEntry copy = entries[i];
        copy.name = "data/character/tulva/back/spell002.bmp";
        entries.push_back(std::move(copy));
        break;
    }
    const std::string d = "data/scenario/tulva/";
    entries.push_back(
        {d + "000.txt", Text(kStage1 + Sections("On to the storm.", "The thunder wins..."))});
    entries.push_back(
        {d + "001.txt", Text(kStage2 + Sections("Only one storm.", "Struck down..."))});
    entries.push_back({d + "ed.txt", Text(kEnding)});
    entries.push_back({"data/csv/tulva/story.csv", Text(kStoryTable)});
    return entries;
}

}  // namespace tools
