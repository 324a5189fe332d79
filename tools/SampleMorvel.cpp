#include "tools/SampleMorvel.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace morvel {
namespace {

using S = FighterShape;

// clang-format off
// Movement: rises, flights and falls hold until a landing or the rules move
// on; frames reach the frame numbers the rules name.
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {197, 3, Seq(1), S::kGround, 4, 3}, {198, 3, Seq(1), S::kGround, 4, 3},
    {199, 1, 0, S::kGround, 12, 3},
    // The fall with the finale's two waiting sequences: the scene (4) and the
    // rise (5) hold until the finale moves on.
    {99, 6, Seqs(3, 5), S::kGround, 2, 6},
    {200, 2, Seq(1), S::kGround, 5, 3}, {223, 2, Seq(1), S::kGround, 6, 3},
    {201, 4, Seq(2), S::kGround, 3, 3}, {224, 4, Seq(2), S::kGround, 3, 3},
    {204, 1, 0, S::kGround, 3, 3},
    {202, 3, Seq(2), S::kAir, 4, 3}, {203, 3, Seq(2), S::kAir, 4, 3},
    {225, 3, 0, S::kAir, 3, 3}, {226, 3, 0, S::kAir, 4, 3},
    {208, 3, Seq(1) | Seq(2), S::kAir}, {209, 3, Seq(1) | Seq(2), S::kAir},
    {210, 3, Seq(1) | Seq(2), S::kAir}, {211, 3, Seq(1) | Seq(2), S::kAir},
    {212, 3, Seq(1) | Seq(2), S::kAir}, {220, 3, Seq(1) | Seq(2), S::kAir},
    {221, 3, Seq(1) | Seq(2), S::kAir}, {222, 3, Seq(1) | Seq(2), S::kAir},
    {214, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4) | Seq(5), S::kAir},
    {217, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4) | Seq(5), S::kAir},
    {215, 1, 0, S::kGround, 3, 3},
};
// The normal attacks: held variants in sequence 1, the air forms' landing
// sequences, the stones' held sequences the rules cut.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 5, 3}, {330, 1, 0, S::kGround, 5, 3},
    {301, 2, 0, S::kGround, 7, 3}, {302, 2, 0, S::kGround, 9, 3},
    {303, 1, 0, S::kGround, 4, 3}, {304, 2, 0, S::kGround, 6, 3},
    {305, 1, 0, S::kGround, 6, 3}, {322, 1, 0, S::kGround, 5, 3},
    {320, 1, 0, S::kGround, 5, 3}, {321, 1, 0, S::kGround, 7, 3},
    {306, 1, 0, S::kAir, 4, 3}, {307, 2, 0, S::kAir, 10, 3},
    {308, 3, Seq(1), S::kAir, 3, 3}, {309, 1, 0, S::kAir, 5, 3},
    {310, 3, Seq(1), S::kAir, 3, 3},
    {400, 2, 0, S::kGround, 8, 3}, {401, 2, 0, S::kGround, 8, 3},
    {402, 1, 0, S::kGround, 6, 3},
    {404, 3, 0, S::kAir, 16, 2}, {405, 3, 0, S::kAir, 16, 2}, {406, 3, 0, S::kAir, 16, 2},
    {408, 4, 0, S::kGround, 6, 3}, {409, 1, 0, S::kAir, 4, 3},
    {410, 4, Seq(1) | Seq(2), S::kGround, 10, 3}, {411, 4, Seq(1) | Seq(2), S::kGround, 10, 3},
    {412, 1, 0, S::kGround, 8, 3},
    {414, 5, Seq(1) | Seq(2) | Seq(3), S::kAir, 10, 3},
    {415, 5, Seq(1) | Seq(2) | Seq(3), S::kAir, 10, 3},
    {416, 2, 0, S::kAir, 10, 3}, {418, 1, 0, S::kGround, 7, 3},
};
// Objects: those that end by fading, bounds or their owner hold their
// sequences.
const FighterShape kObjectShapes[] = {
    {800, 9, All(9), S::kObject, 2, 6}, {801, 5, All(5), S::kObject, 2, 6},
    {848, 4, All(4), S::kObject, 8, 6}, {899, 2, All(2), S::kObject, 2, 6},
    {997, 6, All(6), S::kObject, 2, 6}, {998, 2, All(2), S::kObject, 2, 6},
};
// The skill-card moves: held and charged sequences loop until the rules move
// on, the air forms fall in their looping sequences until they land, and
// frames reach the numbers the rules name.
const FighterShape kSkillShapes[] = {
    {500, 1, 0, S::kGround, 12, 3}, {501, 1, 0, S::kGround, 12, 3},
    {502, 2, 0, S::kAir, 16, 3},    {503, 2, 0, S::kAir, 16, 3},
    {505, 1, 0, S::kGround, 12, 3}, {506, 1, 0, S::kGround, 12, 3},
    {510, 2, 0, S::kGround, 9, 3},  {511, 2, 0, S::kGround, 9, 3},
    {514, 2, Seq(1), S::kGround, 12, 3},
    {520, 1, 0, S::kGround, 8, 3},  {521, 1, 0, S::kGround, 8, 3},
    {522, 2, 0, S::kAir, 14, 3},    {523, 2, 0, S::kAir, 14, 3},
    {525, 1, 0, S::kGround, 8, 3},  {526, 1, 0, S::kGround, 8, 3},
    {527, 1, 0, S::kGround, 8, 3},  {528, 2, 0, S::kAir, 14, 3},
    {529, 2, 0, S::kAir, 14, 3},    {530, 1, 0, S::kGround, 12, 3},
    {531, 1, 0, S::kGround, 12, 3},
    {540, 4, Seq(1) | Seq(2), S::kGround, 9, 3}, {541, 4, Seq(1) | Seq(2), S::kGround, 9, 3},
    {542, 5, Seq(1) | Seq(2) | Seq(3), S::kAir, 9, 3},
    {543, 5, Seq(1) | Seq(2) | Seq(3), S::kAir, 9, 3},
    {545, 3, Seq(1), S::kGround, 9, 3}, {546, 3, Seq(1), S::kGround, 9, 3},
    {547, 5, Seq(1) | Seq(3), S::kAir, 9, 3}, {548, 5, Seq(1) | Seq(3), S::kAir, 9, 3},
    {550, 1, 0, S::kGround, 9, 3},  {551, 1, 0, S::kGround, 9, 3},
    {560, 4, Seq(1), S::kGround, 4, 3}, {561, 4, Seq(1), S::kGround, 4, 3},
    {565, 1, 0, S::kGround, 9, 3},  {566, 1, 0, S::kGround, 16, 3},
    {567, 6, Seq(1) | Seq(3) | Seq(4), S::kAir, 6, 3},
    {570, 5, Seq(3), S::kGround, 9, 3}, {571, 5, Seq(3), S::kGround, 9, 3},
    {572, 5, Seq(3), S::kAir, 9, 3},    {573, 5, Seq(3), S::kAir, 9, 3},
    {599, 1, 0, S::kGround, 9, 3},
};
// The spell cards and system cards: their held sequences loop, the air
// forms and the leaps fall in looping sequences until they land.
const FighterShape kSpellShapes[] = {
    {600, 1, 0, S::kGround, 12, 3}, {601, 2, 0, S::kGround, 8, 3},
    {602, 5, Seq(1) | Seq(3), S::kGround, 10, 3}, {603, 1, 0, S::kGround, 13, 3},
    {604, 2, 0, S::kGround, 8, 3},
    {605, 7, Seq(1) | Seq(2) | Seq(3) | Seq(5), S::kGround, 10, 3},
    {606, 3, Seq(1), S::kGround, 5, 3}, {607, 4, Seq(1) | Seq(2), S::kGround, 9, 3},
    {608, 3, Seq(1), S::kGround, 7, 3}, {609, 4, Seq(1), S::kGround, 9, 3},
    {657, 6, Seq(1) | Seq(2) | Seq(4), S::kAir, 9, 3},
    {659, 6, Seq(1) | Seq(4), S::kAir, 9, 3},
    {695, 1, 0, S::kGround, 8, 3},  {696, 1, 0, S::kGround, 9, 3},
};
// The story actions: the card patterns hold the sequences their counters
// end, the slam falls in its looping sequence 3 until it lands; the descent
// and the drops fall in looping sequences until they land, the long stamp
// holds its sequence 1. The story objects hold their sequences.
const FighterShape kStorySceneShapes[] = {
    {710, 3, Seq(1), S::kGround, 4, 3},       {720, 5, Seq(3), S::kGround, 12, 3},
    {730, 3, Seq(1), S::kGround, 4, 3},       {731, 4, Seq(1) | Seq(2), S::kGround, 10, 3},
    {740, 1, 0, S::kGround, 16, 3},           {741, 4, Seq(1) | Seq(2), S::kGround, 4, 3},
    {750, 3, Seq(0) | Seq(1) | Seq(2), S::kAir, 2, 3},
    {770, 1, 0, S::kGround, 10, 3},           {771, 3, Seq(1), S::kGround, 4, 3},
    {900, 4, All(4), S::kObject, 2, 6},       {940, 19, Seqs(0, 15) | Seq(18), S::kObject, 3, 30},       {920, 11, All(11), S::kObject, 3, 600},
    {930, 4, All(4), S::kObject, 2, 6},
    // The columns: one sequence per column; 989 is their mask's picture.
    {960, 8, All(8), S::kObject, 2, 6},       {961, 8, All(8), S::kObject, 2, 6},
    {962, 8, All(8), S::kObject, 2, 6},       {989, 1, All(1), S::kObject, 1, 6},
    {780, 4, Seq(0) | Seq(2), S::kAir, 6, 3}, {781, 1, 0, S::kGround, 12, 3},
    {782, 3, Seq(1), S::kGround, 10, 3},      {788, 1, 0, S::kGround, 2, 6},
    {795, 5, Seq(0) | Seq(3), S::kAir, 3, 3}, {797, 5, Seq(0) | Seq(3), S::kAir, 3, 3},
    {798, 5, Seq(0) | Seq(3), S::kAir, 3, 3},
};
// The objects of the skill and spell cards, with a sequence for every
// sequence their creation parameters name.
const FighterShape kCardObjectShapes[] = {
    {807, 1, All(1), S::kObject, 2, 6},  {810, 7, All(7), S::kObject, 2, 6},
    {811, 8, Seqs(2, 7), S::kObject, 2, 6},  {812, 3, All(3), S::kObject, 2, 6},
    {815, 8, All(8), S::kObject, 2, 6},  {816, 5, All(5), S::kObject, 2, 6},
    {817, 12, Seqs(1, 11), S::kObject, 2, 6},
    {820, 6, Seq(0) | Seq(2) | Seq(3) | Seq(4), S::kObject, 3, 40},
    {821, 9, Seqs(1, 8), S::kObject, 2, 6},  {822, 9, Seq(2) | Seq(6), S::kObject, 10, 6},
    {824, 5, All(5), S::kObject, 2, 6},  {825, 1, All(1), S::kObject, 2, 6},
    {827, 1, All(1), S::kObject, 2, 6},
    // The spell objects end by their times, bounds, fades or Morvel's action;
    // the sequences no rule names (852 and 857's 0, 853's final hit) play
    // once.
    {850, 7, All(7), S::kObject, 2, 6},  {851, 6, All(6), S::kObject, 2, 6},
    {852, 5, Seqs(1, 4), S::kObject, 2, 6},
    {853, 8, Seq(0) | Seqs(2, 6), S::kObject, 2, 6},
    {854, 9, All(9), S::kObject, 2, 6},  {855, 5, All(5), S::kObject, 2, 6},
    {856, 4, All(4), S::kObject, 2, 6},
    {857, 7, Seq(1) | Seqs(3, 6), S::kObject, 2, 6},
    {858, 3, All(3), S::kObject, 2, 6},  {859, 2, All(2), S::kObject, 2, 6},
    // The ground masks' picture.
    {990, 1, All(1), S::kObject, 1, 6},
};
// clang-format on

// Morvel's cards: the twelve skill cards and the ten spell cards.
// clang-format off
const SampleCard kCards[] = {
    {100, "Twin Eruption", 1, 0, 1, 104, 1, -1},  {101, "Falling Rocks", 1, 1, 1, 105, 2, -1},
    {102, "Sweeping Beam", 1, 2, 2, 106, 3, -1},  {103, "Charging Strike", 1, 3, 2, 107, 4, -1},
    {104, "Stage Quake", 1, 4, 3, 108, 1, -1},    {105, "Orbiting Stones", 1, 5, 3, 109, 2, -1},
    {106, "Pendulum Rock", 1, 6, 4, 110, 3, -1},  {107, "Rushing Sweep", 1, 7, 4, 111, 4, -1},
    {108, "Returning Stone", 1, 8, 4, 0, 0, -1},  {109, "Growing Stone", 1, 9, 4, 0, 0, -1},
    {110, "Many-Hit Stone", 1, 10, 5, 0, 0, -1},  {111, "Leaping Burst", 1, 11, 5, 0, 0, -1},
    {200, "Twin Travellers", 2, 2, 2, 0, 0, -1},  {201, "Grip Shock", 2, 3, 3, 0, 0, -1},
    {202, "Rising Geyser", 2, 3, 3, 0, 0, -1},    {203, "Long Quake", 2, 4, 4, 0, 0, -1},
    {204, "Weather Breaker", 2, 3, 3, 0, 0, -1},  {205, "Dive Slam", 2, 4, 4, 0, 0, -1},
    {206, "Guardless Stance", 2, 2, 2, 0, 0, -1}, {207, "Held Beam", 2, 4, 4, 0, 0, -1},
    {208, "Four-Step Rush", 2, 3, 3, 0, 0, -1},   {209, "Sparkling Stream", 2, 5, 5, 0, 0, -1},
};
// clang-format on
// Every built card but the base card 100 (its move is the command's own).
// As a story opponent: the keystone slides 0..3, the column waves 4..7,
// the anchor-stone drops 8..11, the column bursts 12..15 and the finale's
// cards 16..19, their cost the phase's health; 248 fights as the computer
// does.
const SampleCard kStoryCards[] = {
    {0, "Sliding Keystone", 0, 2500, 1, 0, 0, -1}, {1, "Gliding Keystone", 0, 3000, 1, 0, 0, -1},
    {2, "Racing Keystone", 0, 3500, 1, 0, 0, -1},  {3, "Raging Keystone", 0, 4000, 1, 0, 0, -1},
    {4, "Column Wave", 0, 3000, 1, 0, 0, -1},      {5, "Column Swell", 0, 3500, 1, 0, 0, -1},
    {6, "Column Surge", 0, 4000, 1, 0, 0, -1},     {7, "Column Tide", 0, 4500, 1, 0, 0, -1},
    {8, "Anchor Drop", 0, 3000, 1, 0, 0, -1},      {9, "Anchor Fall", 0, 3500, 1, 0, 0, -1},
    {10, "Anchor Rain", 0, 4000, 1, 0, 0, -1},     {11, "Anchor Storm", 0, 4500, 1, 0, 0, -1},
    {12, "Column Burst", 0, 3500, 1, 0, 0, -1},    {13, "Column Blast", 0, 4000, 1, 0, 0, -1},
    {14, "Column Fountain", 0, 4500, 1, 0, 0, -1}, {15, "Column Eruption", 0, 5000, 1, 0, 0, -1},
    {16, "Last Stone", 0, 5000, 1, 0, 0, -1},      {17, "Last Mountain", 0, 5500, 1, 0, 0, -1},
    {18, "Last Range", 0, 6000, 1, 0, 0, -1},      {19, "Last World", 0, 6500, 1, 0, 0, -1},
    {248, "Open Bout", 0, 3000, 1, 0, 0, -1},
};
const int kDeck[20] = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109,
                       200, 201, 202, 203, 204, 205, 206, 207, 208, 209};

std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 60; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace morvel

std::vector<FighterShape> SampleMorvelShapes() {
    using namespace morvel;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    shapes.insert(shapes.end(), std::begin(kSkillShapes), std::end(kSkillShapes));
    shapes.insert(shapes.end(), std::begin(kSpellShapes), std::end(kSpellShapes));
    shapes.insert(shapes.end(), std::begin(kCardObjectShapes), std::end(kCardObjectShapes));
    shapes.insert(shapes.end(), std::begin(kStorySceneShapes), std::end(kStorySceneShapes));
    return shapes;
}

std::vector<ArchiveEntry> SampleMorvelEntries() {
    using namespace morvel;
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("morvel", SampleMorvelShapes());
    for (ArchiveEntry& e : SampleFighterSounds("morvel", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/morvel/spellcard.csv", SampleCardTableCsv(kCards)});
    entries.push_back({"data/csv/morvel/storySpell.csv", SampleStoryCardTableCsv(kStoryCards)});
    std::vector<std::string> deck;
    for (int id : kDeck) deck.push_back(std::to_string(id));
    const std::string deckText = EncodeCsv({deck});
    entries.push_back({"data/csv/morvel/deck.csv", {deckText.begin(), deckText.end()}});
    AddSampleCardPictures(entries, "morvel", kCards);
    return entries;
}

}  // namespace tools
