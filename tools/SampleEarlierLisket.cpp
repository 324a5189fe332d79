#include "tools/SampleEarlierLisket.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"
#include "tools/SampleLisket.h"
#include "tools/SampleScenario.h"

namespace tools {

namespace earlierlisket {
namespace {

// Her twelve skill cards and the spell cards her earlier rules play.
// clang-format off
const SampleCard kCards[] = {
    {100, "Lisket Skill 100", 1, 0, 1, 104, 1, -1}, {101, "Lisket Skill 101", 1, 1, 1, 105, 2, -1},
    {102, "Lisket Skill 102", 1, 2, 2, 106, 3, -1}, {103, "Lisket Skill 103", 1, 3, 2, 107, 4, -1},
    {104, "Lisket Skill 104", 1, 4, 3, 108, 1, -1}, {105, "Lisket Skill 105", 1, 5, 3, 109, 2, -1},
    {106, "Lisket Skill 106", 1, 6, 4, 110, 3, -1}, {107, "Lisket Skill 107", 1, 7, 4, 111, 4, -1},
    {108, "Lisket Skill 108", 1, 8, 4, 0, 0, -1},   {109, "Lisket Skill 109", 1, 9, 4, 0, 0, -1},
    {110, "Lisket Skill 110", 1, 10, 5, 0, 0, -1},  {111, "Lisket Skill 111", 1, 11, 5, 0, 0, -1},
    {200, "Lisket Spell 200", 2, 1, 1, 0, 0, -1}, {202, "Lisket Spell 202", 2, 2, 2, 0, 0, -1},
    {203, "Lisket Spell 203", 2, 2, 3, 0, 0, -1}, {205, "Lisket Spell 205", 2, 2, 3, 0, 0, -1},
    {206, "Lisket Spell 206", 2, 2, 2, 0, 0, -1}, {207, "Lisket Spell 207", 2, 2, 3, 0, 0, -1},
    {208, "Lisket Spell 208", 2, 2, 3, 0, 0, -1}, {209, "Lisket Spell 209", 2, 1, 2, 0, 0, -1},
};
// Her phases as a story opponent, by the groups her card-driven control
// tells apart: fans (0..3), rings and sweeps under the phantom shower
// (4..7), decoys (8..11).
const SampleCard kStoryCards[] = {
    {0, "Lisket Phase 0", 255, 250, 9, 0, 0, -1},   {1, "Lisket Phase 1", 255, 250, 9, 0, 0, -1},
    {2, "Lisket Phase 2", 255, 250, 9, 0, 0, -1},   {3, "Lisket Phase 3", 255, 250, 9, 0, 0, -1},
    {4, "Lisket Phase 4", 255, 300, 9, 0, 0, -1},   {5, "Lisket Phase 5", 255, 300, 9, 0, 0, -1},
    {6, "Lisket Phase 6", 255, 300, 9, 0, 0, -1},   {7, "Lisket Phase 7", 255, 300, 9, 0, 0, -1},
    {8, "Lisket Phase 8", 255, 300, 9, 0, 0, -1},   {9, "Lisket Phase 9", 255, 300, 9, 0, 0, -1},
    {10, "Lisket Phase 10", 255, 300, 9, 0, 0, -1}, {11, "Lisket Phase 11", 255, 300, 9, 0, 0, -1},
};
// clang-format on
// The spell cards the shared computer control plays, often, so computer
// matches use them, and each of the others. No skill card is dealt: at the
// front of the hand it would wait there for ever under that control.
constexpr int kDeck[] = {200, 200, 200, 202, 202, 202, 203, 205, 205, 205,
                         206, 206, 207, 207, 208, 208, 209, 209, 209, 200};

// Her story: Bexla at the shrine, then her own double, whose card-driven
// phases run.
const char kStoryTable[] =
    "2\n"
    "1,bexla,2\n"
    "10,10,11,11,0\n"
    "12,12,13,13,0\n"
    "2,lisket,2\n"
    "0,4,8,8,0\n"
    "4,0,8,8,0\n";

std::string Sections(const std::string& win, const std::string& lose) {
    return "Label:Win\n"
           "Face:lisket,smile\n"
           "Result:\n" +
           win +
           "@\n"
           "End:\n"
           "Label:Lose\n"
           "Face:lisket,angry\n" +
           lose +
           "@\n"
           "End:\n"
           "Label:Continue\n"
           "End:\n";
}

const char kStage1[] =
    "# Lisket, stage 1: the talk before the fight.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:lisket,160,0,0,C0E0FF\n"
    "Label:Start\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "Face:lisket,normal\n"
    "The mirrors in the hall went dim.\\\n"
    "Someone saw her pass.@\n"
    "Background:\n"
    "End:\n";

const char kStage2[] =
    "# Lisket, stage 2: her double.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:lisket,160,0,0,C0E0FF\n"
    "Label:Start\n"
    "Face:lisket,angry\n"
    "Color:C0E0FF\n"
    "Which of us is the reflection?@\n"
    "End:\n";

const char kEnding[] =
    "# Lisket's ending: the staff roll moves the text on by itself.\n"
    "Character:lisket,200,0,0,C0E0FF\n"
    "Label:Start\n"
    "CG:BLACK,0,0\n"
    "Sleep:60\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "CG:\n"
    "Face:lisket,smile\n"
    "The mirrors are clear again.\\\n"
    "StaffRoll:\n"
    "Next:180\n"
    "Thank you for playing.\\\n"
    "Next:300\n"
    "The hall is quiet.@\n";

std::vector<uint8_t> Text(const std::string& t) { return {t.begin(), t.end()}; }

// Ids of her later file that no earlier rule starts or updates: only the
// framework's play-out reaches them, so none of their sequences holds (a
// held one would never end).
constexpr int kUnplayed[] = {570, 571};

// Her later shapes, reshaped where her earlier rules step differently: the
// forward dash runs in its sequence 1 until the rules end it, the rings'
// actions play through to their end.
std::vector<FighterShape> EarlierShapes() {
    std::vector<FighterShape> shapes = SampleLisketShapes();
    for (FighterShape& s : shapes) {
        if (s.id == 200) s.loopSequences = Seq(1);
        if (s.id == 540 || s.id == 541 || s.id == 545 || s.id == 546) s.loopSequences = 0;
        // The air blades hang still (no gravity) until their animation ends.
        if (s.id == 567 || s.id == 568) s.loopSequences = Seq(1);
        if (std::find(std::begin(kUnplayed), std::end(kUnplayed), s.id) != std::end(kUnplayed))
            s.loopSequences = 0;
    }
    return shapes;
}

}  // namespace
}  // namespace earlierlisket

std::vector<ArchiveEntry> SampleEarlierLisketEntries() {
    using namespace earlierlisket;
    std::vector<ArchiveEntry> entries =
        SampleShapedFighterEntries("lisket", EarlierShapes(), {}, PatternGame::kEarlier);
    std::vector<int> sounds;
    for (int n = 0; n <= 60; ++n) sounds.push_back(n);
    for (ArchiveEntry& e : SampleFighterSounds("lisket", sounds)) entries.push_back(std::move(e));
    entries.push_back({"data/csv/lisket/spellcard.csv", SampleEarlierCardTableCsv(kCards)});
    AddSampleCardPictures(entries, "lisket", kCards);
    AddSampleDeck(entries, "lisket", kDeck);
    entries.push_back(
        {"data/csv/lisket/storySpell.csv", SampleEarlierStoryCardTableCsv(kStoryCards)});
    AddSampleCardPictures(entries, "lisket", kStoryCards);
    for (ArchiveEntry& e : SampleScenarioEntries())
        if (e.name.rfind("data/character/lisket/stand/", 0) == 0) entries.push_back(std::move(e));
    // Her phases show background picture 2.
    for (size_t i = 0, n = entries.size(); i < n; ++i) {
        if (entries[i].name != "data/character/lisket/back/spell000.bmp") continue;
        ArchiveEntry copy = entries[i];
        copy.name = "data/character/lisket/back/spell002.bmp";
        entries.push_back(std::move(copy));
        break;
    }
    const std::string d = "data/scenario/lisket/";
    entries.push_back(
        {d + "000.txt", Text(kStage1 + Sections("On to the hall.", "The mirrors went dark..."))});
    entries.push_back(
        {d + "001.txt", Text(kStage2 + Sections("Only one of us.", "Lost in the glass..."))});
    entries.push_back({d + "ed.txt", Text(kEnding)});
    entries.push_back({"data/csv/lisket/story.csv", Text(kStoryTable)});
    return entries;
}

}  // namespace tools
