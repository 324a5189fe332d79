#include "tools/SampleEarlierOxtara.h"

#include <span>
#include <string>

#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"
#include "tools/SampleScenario.h"

namespace tools {

namespace earlieroxtara {
namespace {

using S = FighterShape;

// clang-format off
// Her movement: the airborne sequences hold until a landing (jumps, dash
// hops, air dashes, high jumps, recovery hops), the guard dash holds its run
// until its count, and the flight's drift falls in its sequence 3.
const FighterShape kMovementShapes[] = {
    {6, 3, Seq(1) | Seq(2), S::kAir}, {7, 3, Seq(1) | Seq(2), S::kAir},
    {8, 3, Seq(1) | Seq(2), S::kAir}, {9, 1, Seq(0), S::kAir},
    {197, 4, Seq(1), S::kGround, 3, 3}, {198, 4, Seq(1), S::kGround, 3, 3},
    {199, 4, Seq(1), S::kGround, 3, 3},
    {200, 4, Seq(1), S::kGround, 3, 3}, {201, 4, Seq(1), S::kGround, 3, 3},
    {202, 3, Seq(2), S::kAir, 3, 3}, {203, 3, Seq(2), S::kAir, 3, 3},
    {225, 3, Seq(2), S::kAir, 3, 3}, {226, 3, Seq(2), S::kAir, 3, 3},
    {204, 1, 0, S::kGround},
    {208, 3, Seq(1) | Seq(2), S::kAir}, {209, 3, Seq(1) | Seq(2), S::kAir},
    {210, 3, Seq(1) | Seq(2), S::kAir}, {211, 3, Seq(1) | Seq(2), S::kAir},
    {212, 3, Seq(1) | Seq(2), S::kAir}, {220, 3, Seq(1) | Seq(2), S::kAir},
    {221, 3, Seq(1) | Seq(2), S::kAir}, {222, 3, Seq(1) | Seq(2), S::kAir},
    {214, 5, Seq(3), S::kAir, 9, 3}, {215, 2, 0, S::kGround},
    {223, 3, Seq(1), S::kGround, 3, 3}, {224, 4, Seq(1), S::kAir, 3, 3},
};
// The normals: frames up to the ones their events name, the held versions
// in sequence 1, the dive kick's landing and bounce, the air shots' landing
// sequence 2.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 5, 3},  {301, 1, 0, S::kGround, 7, 3},
    {302, 2, 0, S::kGround, 8, 3},  {303, 1, 0, S::kGround, 4, 3},
    {304, 1, 0, S::kGround, 7, 3},  {320, 1, 0, S::kGround, 5, 3},
    {321, 1, 0, S::kGround, 10, 3}, {322, 2, 0, S::kGround, 8, 3},
    {306, 1, 0, S::kAir, 5, 3},     {307, 3, 0, S::kAir, 8, 3},
    {308, 1, 0, S::kAir, 5, 3},     {309, 1, 0, S::kAir, 5, 3},
    {325, 1, 0, S::kAir, 4, 3},
    {400, 2, 0, S::kGround, 6, 3},  {401, 2, 0, S::kGround, 6, 3},
    {402, 1, 0, S::kGround, 6, 3},  {404, 3, 0, S::kAir, 5, 3},
    {406, 3, 0, S::kAir, 5, 3},     {410, 2, 0, S::kGround, 8, 3},
    {412, 1, 0, S::kGround, 6, 3},  {414, 3, 0, S::kAir, 13, 3},
    {415, 3, 0, S::kAir, 13, 3},    {416, 3, 0, S::kAir, 6, 3},
};
// The specials: leaps and falls holding until a landing, the beam's hold,
// the dives until an edge or a landing, the rush's three stages.
const FighterShape kSpecialShapes[] = {
    {500, 3, Seq(1), S::kGround, 5, 3},  {501, 6, Seq(1) | Seq(4), S::kGround, 5, 3},
    {505, 4, 0, S::kGround, 10, 3},
    {510, 1, 0, S::kGround, 6, 3},       {511, 1, 0, S::kGround, 6, 3},
    {520, 2, 0, S::kGround, 6, 3},       {521, 2, 0, S::kGround, 6, 3},
    {525, 4, Seq(2), S::kGround, 4, 3},  {526, 4, Seq(2), S::kGround, 4, 3},
    {530, 2, 0, S::kGround, 13, 3},      {531, 2, 0, S::kGround, 13, 3},
    {540, 7, Seq(5), S::kAir, 3, 3},     {541, 7, Seq(5), S::kAir, 3, 3},
    {545, 1, 0, S::kGround, 5, 3},       {546, 1, 0, S::kGround, 5, 3},
    {560, 6, Seq(2) | Seq(4), S::kAir, 3, 3}, {561, 6, Seq(2) | Seq(4), S::kAir, 3, 3},
    {564, 4, Seq(2), S::kAir, 3, 3},
    {565, 7, Seq(3) | Seq(5), S::kAir, 3, 3}, {566, 7, Seq(3) | Seq(5), S::kAir, 3, 3},
};
// The spell cards, the system cards and her story actions: the rises, holds
// and counted runs loop until their rules move on; the finale's barrage
// loops for good.
const FighterShape kSpellShapes[] = {
    {600, 7, Seq(3) | Seq(5), S::kGround, 4, 3},
    {601, 1, 0, S::kGround, 14, 3},      {604, 1, 0, S::kGround, 14, 3},
    {602, 7, Seq(3) | Seq(5), S::kGround, 4, 3},
    {603, 7, Seq(2) | Seq(3) | Seq(5), S::kGround, 4, 3},
    {605, 5, Seq(1) | Seq(3), S::kGround, 4, 3},
    {606, 6, Seq(2) | Seq(4), S::kAir, 4, 3},
    {607, 3, Seq(1), S::kGround, 4, 3},
    {695, 1, 0, S::kGround, 8, 3},       {696, 1, 0, S::kGround, 9, 3},
    {707, 3, Seq(1), S::kGround, 4, 3},  {708, 3, Seq(1), S::kAir, 3, 3},
    {709, 5, Seq(1) | Seq(2), S::kAir, 3, 3},
    {710, 4, Seq(1) | Seq(2), S::kGround, 3, 3},
    {711, 6, Seq(2) | Seq(4), S::kGround, 3, 3},
    {720, 7, Seq(1) | Seq(2) | Seq(3) | Seq(5), S::kAir, 3, 3},
    {721, 8, Seq(2) | Seq(4) | Seq(6), S::kAir, 3, 3},
    {730, 5, Seq(1) | Seq(3), S::kAir, 3, 3}, {731, 5, Seq(1) | Seq(3), S::kAir, 3, 3},
    {740, 5, Seq(3), S::kAir, 3, 3},     {741, 5, Seq(2), S::kAir, 3, 3},
    {770, 1, 0, S::kUntouchable, 9, 3},  {795, 2, Seq(0), S::kAir, 3, 3},
    {797, 4, Seq(0), S::kAir, 3, 3},     {798, 4, Seq(0), S::kAir, 3, 3},
};
// The objects hold the sequences their rules end by fading, leaving the
// field, a count or their owner's action; the riders last as long as the
// attacks that hold them; 853's effect over her fades from its frame 17.
const FighterShape kObjectShapes[] = {
    {800, 4, Seqs(0, 3), S::kObject, 2, 10},
    {801, 2, Seqs(0, 1), S::kObject, 2, 10},
    {810, 1, Seq(0), S::kObject, 2, 10},
    {811, 3, 0, S::kObject, 8, 3},
    {815, 4, Seqs(0, 3), S::kObject, 2, 10},
    {816, 5, Seqs(0, 4), S::kObject, 3, 10},
    {817, 3, Seqs(0, 2), S::kObject, 2, 10},
    {820, 2, Seqs(0, 1), S::kObject, 2, 10},
    {821, 5, Seqs(0, 4), S::kObject, 2, 10},
    {825, 1, Seq(0), S::kObject, 2, 10},
    // The ground runners (826's 4 and 6) end on entering their particle
    // sequence (5, 7): looping, they crawled on at their least speed until
    // they left the stage.
    {826, 8, Seqs(0, 7) & ~Seq(4) & ~Seq(6), S::kObject, 2, 10},
    {848, 10, Seqs(0, 9), S::kObject, 4, 6},
    {850, 3, Seq(0) | Seq(1), S::kObject, 2, 10},
    {851, 5, Seqs(0, 4), S::kObject, 2, 10},
    {852, 2, Seqs(0, 1), S::kObject, 2, 10},
    {853, 7, Seq(0) | Seq(1) | Seqs(4, 6), S::kObject, 18, 4},
    {854, 8, Seqs(0, 7), S::kObject, 2, 10},
    {855, 3, Seqs(0, 2), S::kObject, 2, 10},
    {856, 3, Seqs(0, 2), S::kObject, 2, 10},
    {857, 5, Seqs(0, 4), S::kObject, 3, 10},
    {900, 5, Seqs(0, 4), S::kObject, 3, 10},
    {901, 11, Seqs(0, 10), S::kObject, 2, 10},
    {902, 6, Seqs(0, 5), S::kObject, 2, 10},
    {903, 8, Seqs(0, 7), S::kObject, 2, 10},
    {980, 2, Seqs(0, 1), S::kObject, 1, 6},
    {990, 1, 0, S::kObject, 1, 6}, {991, 1, 0, S::kObject, 1, 6},
    {998, 1, 0, S::kObject, 4, 6}, {999, 1, Seq(0), S::kObject, 1, 6},
};

// Her skill cards (four families; card 100 + slot) and her eight spell
// cards.
const SampleCard kCards[] = {
    {100, "Oxtara Leap", 1, 0, 1, 0, 0, -1},  {101, "Oxtara Ring", 1, 1, 1, 0, 0, -1},
    {102, "Oxtara Rise", 1, 2, 1, 0, 0, -1},  {103, "Oxtara Dive", 1, 3, 1, 0, 0, -1},
    {104, "Oxtara Rush", 1, 4, 2, 0, 0, -1},  {105, "Oxtara Beam", 1, 5, 2, 0, 0, -1},
    {106, "Oxtara Drill", 1, 6, 2, 0, 0, -1}, {107, "Oxtara Slam", 1, 7, 2, 0, 0, -1},
    {108, "Oxtara Leap III", 1, 8, 3, 0, 0, -1}, {109, "Oxtara Fan", 1, 9, 3, 0, 0, -1},
    {111, "Oxtara Slam III", 1, 11, 3, 0, 0, -1},
    {200, "Oxtara Spell 200", 2, 1, 2, 0, 0, -1}, {201, "Oxtara Spell 201", 2, 1, 2, 0, 0, -1},
    {202, "Oxtara Spell 202", 2, 2, 3, 0, 0, -1}, {203, "Oxtara Spell 203", 2, 2, 3, 0, 0, -1},
    {204, "Oxtara Spell 204", 2, 2, 3, 0, 0, -1}, {205, "Oxtara Spell 205", 2, 2, 4, 0, 0, -1},
    {206, "Oxtara Spell 206", 2, 2, 4, 0, 0, -1}, {207, "Oxtara Spell 207", 2, 2, 3, 0, 0, -1},
};
// clang-format on
// The default deck: the spell cards the shared computer control plays (200,
// 201, 202, 205) four times each, one each of the others; no skill card,
// which would wait at the front of the hand for ever under that control.
constexpr int kDeck[] = {200, 200, 200, 200, 201, 201, 201, 201, 202, 202,
                         202, 202, 205, 205, 205, 205, 203, 204, 206, 207};

// Her phases as a story opponent (type 255, the cost the phase's health):
// story hops and volleys 0, the dive and charge 4, the vanishes 8, the
// finale barrage 12, and the computer's own play 248.
// clang-format off
const SampleCard kStoryCards[] = {
    {0, "Oxtara Phase 0", 255, 250, 9, 0, 0, -1},   {4, "Oxtara Phase 4", 255, 300, 9, 0, 0, -1},
    {8, "Oxtara Phase 8", 255, 300, 9, 0, 0, -1},   {12, "Oxtara Phase 12", 255, 300, 9, 0, 0, -1},
    {248, "Oxtara Phase 248", 255, 250, 9, 0, 0, -1},
};
// clang-format on

// Her story: Bexla at the shrine, then her own double, met with its phases.
const char kStoryTable[] =
    "2\n"
    "1,bexla,2\n"
    "10,10,11,11,0\n"
    "12,12,13,13,0\n"
    "2,oxtara,3\n"
    "0,4,4,8,0\n"
    "8,8,12,12,0\n"
    "248,248,248,248,0\n";

// After a fight: "Win" with the result panel, "Lose", and "Continue".
std::string AfterFight(const std::string& win, const std::string& lose) {
    return "Label:Win\nFace:oxtara,smile\nResult:\n" + win +
           "@\nEnd:\nLabel:Lose\nFace:oxtara,angry\n" + lose + "@\nEnd:\nLabel:Continue\nEnd:\n";
}

const char kStage1[] =
    "# Oxtara, stage 1: the talk before the fight.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:oxtara,160,0,0,FFE0A0\n"
    "Label:Start\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "Face:oxtara,normal\n"
    "Something fell from the sky last night.\\\n"
    "The shrine keeper saw it land.@\n"
    "Background:\n"
    "End:\n";

const char kStage2[] =
    "# Oxtara, stage 2: her double.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:oxtara,160,0,0,FFE0A0\n"
    "Label:Start\n"
    "Face:oxtara,angry\n"
    "Color:FFC080\n"
    "So it was you who fell.@\n"
    "End:\n";

const char kEnding[] =
    "# Oxtara's ending: the staff roll moves the text on by itself.\n"
    "Character:oxtara,200,0,0,FFE0A0\n"
    "Label:Start\n"
    "CG:BLACK,0,0\n"
    "Sleep:60\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "CG:\n"
    "Face:oxtara,smile\n"
    "The sky is clear again.\\\n"
    "StaffRoll:\n"
    "Next:180\n"
    "Thank you for playing.\\\n"
    "Next:300\n"
    "Nothing else will fall tonight.@\n";

const char kWinQuotes[] =
    "# Oxtara's win quotes.\n"
    "Label:common0\n"
    "Face:win,smile\n"
    "You never saw where I would land.@\n"
    "End:\n"
    "Label:oxtara0\n"
    "Face:win,normal\n"
    "Only one of us comes down.@\n"
    "End:\n";

std::vector<uint8_t> Bytes(const std::string& t) { return {t.begin(), t.end()}; }

}  // namespace
}  // namespace earlieroxtara

std::vector<ArchiveEntry> SampleEarlierOxtaraEntries() {
    using namespace earlieroxtara;
    std::vector<FighterShape> shapes;
    for (std::span<const FighterShape> part : {std::span<const FighterShape>(kMovementShapes),
                                               std::span<const FighterShape>(kAttackShapes),
                                               std::span<const FighterShape>(kSpecialShapes),
                                               std::span<const FighterShape>(kSpellShapes),
                                               std::span<const FighterShape>(kObjectShapes)})
        shapes.insert(shapes.end(), part.begin(), part.end());
    std::vector<ArchiveEntry> entries =
        SampleShapedFighterEntries("oxtara", shapes, {}, PatternGame::kEarlier);
    std::vector<int> sounds;
    for (int n = 0; n <= 62; ++n) sounds.push_back(n);
    for (ArchiveEntry& e : SampleFighterSounds("oxtara", sounds)) entries.push_back(std::move(e));
    entries.push_back({"data/csv/oxtara/spellcard.csv", SampleEarlierCardTableCsv(kCards)});
    AddSampleCardPictures(entries, "oxtara", kCards);
    AddSampleDeck(entries, "oxtara", kDeck);
    entries.push_back(
        {"data/csv/oxtara/storySpell.csv", SampleEarlierStoryCardTableCsv(kStoryCards)});
    AddSampleCardPictures(entries, "oxtara", kStoryCards);
    for (ArchiveEntry& e : SampleScenarioEntries())
        if (e.name.rfind("data/character/oxtara/stand/", 0) == 0) entries.push_back(std::move(e));
    // Her spell cards show background picture 6 and her story declarations
    // picture 2: the placeholder's one picture under every number up to 6.
    const std::string back = "data/character/oxtara/back/spell";
    for (size_t i = 0, n = entries.size(); i < n; ++i) {
        if (entries[i].name != back + "000.bmp") continue;
        for (int k = 1; k <= 6; ++k) {
            ArchiveEntry copy = entries[i];
            copy.name = back + "00" + std::to_string(k) + ".bmp";
            entries.push_back(std::move(copy));
        }
        break;
    }
    const std::string d = "data/scenario/oxtara/";
    entries.push_back(
        {d + "000.txt", Bytes(kStage1 + AfterFight("The sky is next.", "Not like this..."))});
    entries.push_back(
        {d + "001.txt", Bytes(kStage2 + AfterFight("Stay on the ground.", "Falling..."))});
    entries.push_back({d + "ed.txt", Bytes(kEnding)});
    entries.push_back({d + "win.txt", Bytes(kWinQuotes)});
    entries.push_back({"data/csv/oxtara/story.csv", Bytes(kStoryTable)});
    return entries;
}

}  // namespace tools
