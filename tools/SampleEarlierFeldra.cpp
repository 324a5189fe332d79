#include "tools/SampleEarlierFeldra.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"
#include "tools/SampleFeldra.h"
#include "tools/SampleScenario.h"

namespace tools {

namespace earlierfeldra {
namespace {

// Her skill cards (the three 214 versions, two of the others) and her spell
// cards 200..208.
// clang-format off
const SampleCard kCards[] = {
    {100, "Feldra Skill 100", 1, 0, 1, 104, 1, -1}, {101, "Feldra Skill 101", 1, 1, 1, 105, 2, -1},
    {102, "Feldra Skill 102", 1, 2, 2, 106, 3, -1}, {103, "Feldra Skill 103", 1, 3, 2, 107, 4, -1},
    {104, "Feldra Skill 104", 1, 4, 3, 0, 0, -1},   {105, "Feldra Skill 105", 1, 5, 3, 0, 0, -1},
    {106, "Feldra Skill 106", 1, 6, 4, 0, 0, -1},   {107, "Feldra Skill 107", 1, 7, 4, 0, 0, -1},
    {108, "Feldra Skill 108", 1, 8, 4, 0, 0, -1},
    {200, "Feldra Spell 200", 2, 2, 2, 0, 0, -1}, {201, "Feldra Spell 201", 2, 1, 1, 0, 0, -1},
    {202, "Feldra Spell 202", 2, 2, 2, 0, 0, -1}, {203, "Feldra Spell 203", 2, 2, 3, 0, 0, -1},
    {204, "Feldra Spell 204", 2, 2, 3, 0, 0, -1}, {205, "Feldra Spell 205", 2, 2, 3, 0, 0, -1},
    {206, "Feldra Spell 206", 2, 2, 2, 0, 0, -1}, {207, "Feldra Spell 207", 2, 2, 3, 0, 0, -1},
    {208, "Feldra Spell 208", 2, 2, 3, 0, 0, -1},
};
// Her phases as a story opponent, by the groups her card-driven control
// tells apart: hops and rings (0..3), fans and shifts (4..7), the leap to
// the centre and its barrage (8..11).
const SampleCard kStoryCards[] = {
    {0, "Feldra Phase 0", 255, 250, 9, 0, 0, -1},   {1, "Feldra Phase 1", 255, 250, 9, 0, 0, -1},
    {2, "Feldra Phase 2", 255, 250, 9, 0, 0, -1},   {3, "Feldra Phase 3", 255, 250, 9, 0, 0, -1},
    {4, "Feldra Phase 4", 255, 300, 9, 0, 0, -1},   {5, "Feldra Phase 5", 255, 300, 9, 0, 0, -1},
    {6, "Feldra Phase 6", 255, 300, 9, 0, 0, -1},   {7, "Feldra Phase 7", 255, 300, 9, 0, 0, -1},
    {8, "Feldra Phase 8", 255, 300, 9, 0, 0, -1},   {9, "Feldra Phase 9", 255, 300, 9, 0, 0, -1},
    {10, "Feldra Phase 10", 255, 300, 9, 0, 0, -1}, {11, "Feldra Phase 11", 255, 300, 9, 0, 0, -1},
};
// clang-format on
// The spell cards the shared computer control plays, often, so computer
// matches use them, and each of the others once. No skill card is dealt: at
// the front of the hand it would wait there for ever under that control.
constexpr int kDeck[] = {200, 200, 200, 201, 201, 201, 201, 202, 202, 202,
                         205, 205, 205, 203, 204, 206, 206, 207, 208, 208};

// Her story: Bexla at the shrine, then her own double, whose card-driven
// phases run.
const char kStoryTable[] =
    "2\n"
    "1,bexla,2\n"
    "10,10,11,11,0\n"
    "12,12,13,13,0\n"
    "2,feldra,2\n"
    "0,4,8,8,0\n"
    "4,0,8,8,0\n";

std::string Sections(const std::string& win, const std::string& lose) {
    return "Label:Win\n"
           "Face:feldra,smile\n"
           "Result:\n" +
           win +
           "@\n"
           "End:\n"
           "Label:Lose\n"
           "Face:feldra,angry\n" +
           lose +
           "@\n"
           "End:\n"
           "Label:Continue\n"
           "End:\n";
}

const char kStage1[] =
    "# Feldra, stage 1: the talk before the fight.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:feldra,160,0,0,FFC0E0\n"
    "Label:Start\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "Face:feldra,normal\n"
    "The lanterns went out one by one.\\\n"
    "The shrine keeper saw it.@\n"
    "Background:\n"
    "End:\n";

const char kStage2[] =
    "# Feldra, stage 2: her double.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:feldra,160,0,0,FFC0E0\n"
    "Label:Start\n"
    "Face:feldra,angry\n"
    "Color:FFE080\n"
    "Who carries my lantern?@\n"
    "End:\n";

const char kEnding[] =
    "# Feldra's ending: the staff roll moves the text on by itself.\n"
    "Character:feldra,200,0,0,FFC0E0\n"
    "Label:Start\n"
    "CG:BLACK,0,0\n"
    "Sleep:60\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "CG:\n"
    "Face:feldra,smile\n"
    "The lanterns are lit again.\\\n"
    "StaffRoll:\n"
    "Next:180\n"
    "Thank you for playing.\\\n"
    "Next:300\n"
    "The garden sleeps.@\n";

std::vector<uint8_t> Text(const std::string& t) { return {t.begin(), t.end()}; }

// Ids of her later file that no earlier rule starts or updates: only the
// framework's play-out reaches them, so none of their sequences holds (a
// held one would never end).
constexpr int kUnplayed[] = {550, 551, 562, 567};

// Her later shapes; the spell cards whose sequence 2 goes on by its count
// hold there; the story knock-back's landing from its sequence 3 goes on
// into a fifth sequence, which plays out into the story stand.
std::vector<FighterShape> EarlierShapes() {
    std::vector<FighterShape> shapes = SampleFeldraShapes();
    for (FighterShape& s : shapes) {
        if (s.id == 600 || s.id == 606) s.loopSequences = Seq(2);
        if (s.id == 709) s.sequences = 5;
        if (std::find(std::begin(kUnplayed), std::end(kUnplayed), s.id) != std::end(kUnplayed))
            s.loopSequences = 0;
    }
    return shapes;
}

}  // namespace
}  // namespace earlierfeldra

std::vector<ArchiveEntry> SampleEarlierFeldraEntries() {
    using namespace earlierfeldra;
    std::vector<ArchiveEntry> entries =
        SampleShapedFighterEntries("feldra", EarlierShapes(), {}, PatternGame::kEarlier);
    std::vector<int> sounds;
    for (int n = 0; n <= 59; ++n) sounds.push_back(n);
    for (ArchiveEntry& e : SampleFighterSounds("feldra", sounds)) entries.push_back(std::move(e));
    entries.push_back({"data/csv/feldra/spellcard.csv", SampleEarlierCardTableCsv(kCards)});
    AddSampleCardPictures(entries, "feldra", kCards);
    AddSampleDeck(entries, "feldra", kDeck);
    entries.push_back(
        {"data/csv/feldra/storySpell.csv", SampleEarlierStoryCardTableCsv(kStoryCards)});
    AddSampleCardPictures(entries, "feldra", kStoryCards);
    for (ArchiveEntry& e : SampleScenarioEntries())
        if (e.name.rfind("data/character/feldra/stand/", 0) == 0) entries.push_back(std::move(e));
    // Her spell cards and phases show background picture 2.
    for (size_t i = 0, n = entries.size(); i < n; ++i) {
        if (entries[i].name != "data/character/feldra/back/spell000.bmp") continue;
        ArchiveEntry copy = entries[i];
        copy.name = "data/character/feldra/back/spell002.bmp";
        entries.push_back(std::move(copy));
        break;
    }
    const std::string d = "data/scenario/feldra/";
    entries.push_back(
        {d + "000.txt", Text(kStage1 + Sections("On to the garden.", "The lights are gone..."))});
    entries.push_back(
        {d + "001.txt", Text(kStage2 + Sections("Only one lantern.", "Snuffed out..."))});
    entries.push_back({d + "ed.txt", Text(kEnding)});
    entries.push_back({"data/csv/feldra/story.csv", Text(kStoryTable)});
    return entries;
}

}  // namespace tools
