#include "tools/SampleEarlierDrenna.h"

#include <iterator>
#include <string>

#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"
#include "tools/SampleScenario.h"

namespace tools {

namespace earlierdrenna {
namespace {

using S = FighterShape;

// Sequences as her earlier rules read them: take-offs in sequence 0, flights
// and falls that hold until a landing or a count, attacks long enough for
// every frame their rules name and for the volleys after the throw, objects
// whose life their own rules decide.
// clang-format off
const FighterShape kShapes[] = {
    // Movement.
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {197, 3, Seq(1), S::kGround, 5}, {198, 3, Seq(1), S::kGround, 5},
    {199, 1, 0, S::kGround, 10, 3},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 4, 3},
    {201, 4, Seq(2), S::kAir, 3}, {224, 4, Seq(2), S::kAir, 3},
    {202, 3, Seq(2), S::kAir, 3}, {226, 3, Seq(2), S::kAir, 3},
    {203, 4, Seq(3), S::kAir, 3}, {225, 4, Seq(3), S::kAir, 3},
    {204, 1, 0, S::kGround},
    {208, 3, Seq(2), S::kAir}, {209, 3, Seq(2), S::kAir}, {210, 3, Seq(2), S::kAir},
    {211, 3, Seq(2), S::kAir}, {212, 3, Seq(2), S::kAir},
    {220, 3, Seq(2), S::kAir}, {222, 3, Seq(2), S::kAir},
    {214, 7, Seqs(1, 4), S::kAir}, {215, 1, 0, S::kGround},
    // Normals.
    {300, 1, 0, S::kGround, 5, 3}, {301, 1, 0, S::kGround, 6, 3}, {321, 1, 0, S::kGround, 6, 3},
    {320, 1, 0, S::kGround, 4, 3}, {322, 1, 0, S::kGround, 5, 3},
    {303, 1, 0, S::kGround, 6, 3}, {305, 1, 0, S::kGround, 7, 3},
    {302, 4, Seq(1), S::kGround, 4, 3}, {304, 8, Seq(2) | Seq(6), S::kGround, 5, 3},
    {306, 1, 0, S::kAir, 6, 3}, {307, 2, 0, S::kAir, 4, 3},
    {308, 2, 0, S::kAir, 10, 3}, {309, 2, 0, S::kAir, 6, 3},
    {400, 2, 0, S::kGround, 10, 4}, {402, 2, 0, S::kGround, 10, 4},
    {404, 3, 0, S::kAir, 10, 4}, {406, 3, 0, S::kAir, 10, 4},
    {408, 1, 0, S::kGround, 8, 3},
    {410, 2, 0, S::kGround, 10, 3}, {411, 2, 0, S::kGround, 9, 3},
    {412, 2, 0, S::kGround, 7, 3},
    {414, 3, 0, S::kAir, 10, 3}, {415, 3, 0, S::kAir, 9, 3}, {416, 3, 0, S::kAir, 9, 3},
    {418, 1, 0, S::kGround, 9, 3},
    // Specials.
    {500, 6, Seq(2) | Seq(4), S::kGround, 3, 3}, {501, 6, Seq(2) | Seq(4), S::kGround, 3, 3},
    {502, 6, Seq(2) | Seq(4), S::kAir, 3, 3}, {503, 6, Seq(2) | Seq(4), S::kAir, 3, 3},
    {505, 2, 0, S::kGround, 4, 4}, {506, 2, 0, S::kGround, 4, 4},
    {520, 2, 0, S::kGround, 12, 2}, {521, 2, 0, S::kGround, 12, 2},
    {525, 2, 0, S::kGround, 8, 3}, {526, 2, 0, S::kGround, 8, 3},
    {540, 2, 0, S::kGround, 10, 3}, {541, 2, 0, S::kGround, 10, 3},
    {542, 2, 0, S::kAir, 10, 3}, {543, 2, 0, S::kAir, 10, 3},
    {545, 2, 0, S::kGround, 10, 3}, {546, 2, 0, S::kGround, 10, 3},
    {547, 5, 0, S::kAir, 10, 3}, {548, 5, 0, S::kAir, 10, 3},
    {560, 5, Seq(3), S::kGround, 4, 3}, {561, 5, Seq(3), S::kGround, 4, 3},
    {565, 4, 0, S::kGround, 12, 3}, {566, 4, 0, S::kGround, 12, 3},
    // Spell cards, system cards, scripted and story actions.
    {600, 3, Seq(1), S::kGround, 4, 3}, {601, 6, Seq(4), S::kGround, 3, 3},
    {602, 5, Seq(1) | Seq(3), S::kGround, 5, 3}, {603, 3, Seq(1), S::kGround, 4, 3},
    {604, 6, Seq(1) | Seq(4), S::kGround, 3, 3}, {605, 5, Seq(1) | Seq(3), S::kGround, 5, 3},
    {606, 3, Seq(1), S::kGround, 9, 3}, {607, 5, Seq(1) | Seq(3), S::kGround, 5, 3},
    {608, 1, 0, S::kGround, 8, 3}, {609, 6, Seq(1) | Seq(4), S::kGround, 3, 3},
    {656, 4, Seq(1) | Seq(2), S::kAir, 9, 3},
    {695, 1, 0, S::kGround, 9, 3}, {696, 1, 0, S::kGround, 4, 3},
    {707, 3, Seq(1), S::kGround, 4, 3}, {708, 3, Seq(1), S::kAir, 3, 3},
    {710, 3, Seq(1), S::kGround, 8, 3}, {711, 6, Seq(4), S::kAir, 8, 3},
    {720, 5, Seq(1) | Seq(3), S::kGround, 3, 3}, {721, 6, Seq(4), S::kAir, 8, 3},
    {722, 5, Seq(1) | Seq(3), S::kGround, 3, 3}, {730, 6, Seq(1) | Seq(4), S::kGround, 3, 3},
    {740, 6, Seq(1) | Seq(3) | Seq(4), S::kGround, 3, 3}, {770, 1, 0, S::kGround, 8, 3},
    {139, 1, Seq(0), S::kGround},
    {795, 2, Seq(0), S::kAir, 2, 3}, {797, 4, Seq(2), S::kAir, 2, 3},
    {798, 3, Seq(1), S::kGround, 3, 3},
    // Objects.
    {800, 8, 0, S::kObject, 3, 60}, {801, 4, 0, S::kObject, 3, 60},
    {802, 4, 0, S::kObject, 5, 10}, {803, 5, 0, S::kObject, 2, 90},
    {810, 4, Seq(2) | Seq(3), S::kObject, 2, 10}, {811, 4, 0, S::kObject, 2, 200},
    {812, 2, 0, S::kObject, 3, 60}, {813, 11, All(11), S::kObject, 2},
    {815, 5, 0, S::kObject, 4, 40}, {816, 4, 0, S::kObject, 2, 120},
    {817, 4, 0, S::kObject, 5, 20}, {818, 3, 0, S::kObject, 5, 10},
    {849, 3, Seq(0) | Seq(1), S::kObject, 2},
    {850, 6, Seq(0) | Seq(1) | Seq(2) | Seq(4) | Seq(5), S::kObject, 2, 60},
    {851, 1, Seq(0), S::kObject}, {854, 1, Seq(0), S::kObject},
    {852, 2, 0, S::kObject, 2, 10}, {855, 3, 0, S::kObject, 2, 20},
    {853, 8, All(8), S::kObject, 2, 60}, {856, 4, 0, S::kObject, 2, 200},
    {857, 4, 0, S::kObject, 3, 60}, {858, 4, 0, S::kObject, 2, 200},
    {859, 7, All(7), S::kObject, 2}, {900, 4, 0, S::kObject, 2, 200},
    {901, 9, All(7) | Seq(8), S::kObject, 3, 60},
    {920, 4, 0, S::kObject, 4, 400}, {930, 4, 0, S::kObject, 4, 400},
    {998, 2, Seq(0), S::kObject}, {999, 9, Seq(4) | Seq(6), S::kObject},
    {994, 1, 0, S::kObject},
};
// clang-format on

// Her skill cards 100..107 (slots 0..7) and spell cards 200..209 (600..609).
// clang-format off
const SampleCard kCards[] = {
    {100, "Drenna Skill A", 0, 1, 1, 0, 0, -1}, {101, "Drenna Skill B", 0, 1, 1, 0, 0, -1},
    {102, "Drenna Skill C", 0, 1, 1, 0, 0, -1}, {103, "Drenna Skill D", 0, 1, 1, 0, 0, -1},
    {104, "Drenna Skill E", 0, 1, 1, 0, 0, -1}, {105, "Drenna Skill F", 0, 1, 1, 0, 0, -1},
    {106, "Drenna Skill G", 0, 1, 1, 0, 0, -1}, {107, "Drenna Skill H", 0, 1, 1, 0, 0, -1},
    {200, "Drenna Spell 200", 2, 2, 1, 0, 0, -1}, {201, "Drenna Spell 201", 2, 4, 3, 0, 0, -1},
    {202, "Drenna Spell 202", 2, 3, 2, 0, 0, -1}, {203, "Drenna Spell 203", 2, 3, 2, 0, 0, -1},
    {204, "Drenna Spell 204", 2, 5, 4, 0, 0, -1}, {205, "Drenna Spell 205", 2, 4, 3, 0, 0, -1},
    {206, "Drenna Spell 206", 2, 3, 2, 0, 0, -1}, {207, "Drenna Spell 207", 2, 3, 2, 0, 0, -1},
    {208, "Drenna Spell 208", 2, 2, 2, 0, 0, -1}, {209, "Drenna Spell 209", 2, 4, 3, 0, 0, -1},
};
// Her phases as a story opponent (type 255, the cost the phase's health):
// the walker 0..3, the aimed attacker 4, the time-stop attackers 8 and 12.
const SampleCard kStoryCards[] = {
    {0, "Drenna Phase 0", 255, 250, 9, 0, 0, -1}, {4, "Drenna Phase 4", 255, 300, 9, 0, 0, -1},
    {8, "Drenna Phase 8", 255, 300, 9, 0, 0, -1}, {12, "Drenna Phase 12", 255, 350, 9, 0, 0, -1},
};
// clang-format on
constexpr int kDeck[] = {100, 101, 102, 103, 104, 105, 106, 107, 200, 201,
                         202, 203, 204, 205, 206, 207, 208, 209, 200, 204};

// Her story: Bexla at the shrine, then her own double; the second stage
// meets Drenna as the opponent, so her card-driven phases run.
const char kStoryTable[] =
    "2\n"
    "1,bexla,2\n"
    "10,10,11,11,0\n"
    "12,12,13,13,0\n"
    "2,drenna,2\n"
    "0,0,4,4,0\n"
    "8,8,12,12,0\n";

// The sections the story battle jumps to after a fight.
std::string Sections(const std::string& win, const std::string& lose) {
    return "Label:Win\n"
           "Face:drenna,smile\n"
           "Result:\n" +
           win +
           "@\n"
           "End:\n"
           "Label:Lose\n"
           "Face:drenna,angry\n" +
           lose +
           "@\n"
           "End:\n"
           "Label:Continue\n"
           "End:\n";
}

const char kStage1[] =
    "# Drenna, stage 1: the talk before the fight.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:drenna,160,0,0,C0C0FF\n"
    "Label:Start\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "Face:drenna,normal\n"
    "The clocks stopped at the shrine.\\\n"
    "Someone there knows why.@\n"
    "Background:\n"
    "End:\n";

const char kStage2[] =
    "# Drenna, stage 2: her double.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:drenna,160,0,0,C0C0FF\n"
    "Label:Start\n"
    "Face:drenna,angry\n"
    "Color:FFE080\n"
    "Whose time is this, then?@\n"
    "End:\n";

const char kEnding[] =
    "# Drenna's ending: the staff roll moves the text on by itself.\n"
    "Character:drenna,200,0,0,C0C0FF\n"
    "Label:Start\n"
    "CG:BLACK,0,0\n"
    "Sleep:60\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "CG:\n"
    "Face:drenna,smile\n"
    "The clocks run again.\\\n"
    "StaffRoll:\n"
    "Next:180\n"
    "Thank you for playing.\\\n"
    "Next:300\n"
    "Time goes on.@\n";

const char kWinQuotes[] =
    "# Drenna's win quotes.\n"
    "Label:common0\n"
    "Face:win,smile\n"
    "You were out of time.@\n"
    "End:\n"
    "Label:drenna0\n"
    "Face:win,normal\n"
    "Only one of us keeps the clock.@\n"
    "End:\n";

std::vector<uint8_t> Text(const std::string& t) { return {t.begin(), t.end()}; }

std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 16; ++n) sounds.push_back(n);
    for (int n = 50; n <= 55; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace earlierdrenna

std::vector<ArchiveEntry> SampleEarlierDrennaEntries() {
    using namespace earlierdrenna;
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries(
        "drenna", std::vector<FighterShape>(std::begin(kShapes), std::end(kShapes)), {},
        PatternGame::kEarlier);
    for (ArchiveEntry& e : SampleFighterSounds("drenna", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/drenna/spellcard.csv", SampleEarlierCardTableCsv(kCards)});
    entries.push_back(
        {"data/csv/drenna/storySpell.csv", SampleEarlierStoryCardTableCsv(kStoryCards)});
    AddSampleCardPictures(entries, "drenna", kCards);
    AddSampleCardPictures(entries, "drenna", kStoryCards);
    AddSampleDeck(entries, "drenna", kDeck);
    // Her story's pictures come from the scenes both games draw alike.
    for (ArchiveEntry& e : SampleScenarioEntries())
        if (e.name.rfind("data/character/drenna/stand/", 0) == 0 ||
            e.name == "data/scenario/drenna/back.bmp")
            entries.push_back(std::move(e));
    // Her spell cards show background picture 5 (2 for the scripted
    // declaration): the placeholder's one picture under each number.
    for (size_t i = 0, n = entries.size(); i < n; ++i) {
        if (entries[i].name != "data/character/drenna/back/spell000.bmp") continue;
        for (const char* k : {"001", "002", "003", "004", "005"}) {
            ArchiveEntry copy = entries[i];
            copy.name = std::string("data/character/drenna/back/spell") + k + ".bmp";
            entries.push_back(std::move(copy));
        }
        break;
    }
    const std::string d = "data/scenario/drenna/";
    entries.push_back(
        {d + "000.txt", Text(kStage1 + Sections("The shrine is next.", "Not yet..."))});
    entries.push_back({d + "001.txt", Text(kStage2 + Sections("Time is mine.", "Out of time..."))});
    entries.push_back({d + "ed.txt", Text(kEnding)});
    entries.push_back({d + "win.txt", Text(kWinQuotes)});
    entries.push_back({"data/csv/drenna/story.csv", Text(kStoryTable)});
    return entries;
}

}  // namespace tools
