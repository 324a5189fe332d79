#include "tools/SampleGrobb.h"

#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace grobb {
namespace {

using S = FighterShape;

// Sequences (and holding sequences) as Grobb's rules read them: take-offs in
// sequence 0, rises, flights and falls that hold until a landing or the
// rules move on, and frames up to the frame numbers the rules name.
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {96, 3, Seq(1), S::kGround, 3, 3}, {149, 1, Seq(0), S::kAir, 3, 3},
    {99, 4, 0, S::kGround, 3, 6},
    {199, 1, 0, S::kGround, 6, 3},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 4, 3},
    {201, 5, Seq(3), S::kGround, 3, 3}, {224, 5, Seq(3), S::kGround, 3, 3},
    {202, 3, Seq(2), S::kAir, 6, 3}, {226, 3, 0, S::kAir, 6, 3},
    {203, 3, Seq(2), S::kAir, 3, 3}, {225, 3, 0, S::kAir, 10, 3},
    {204, 1, 0, S::kGround, 3, 3},
    {208, 3, Seq(2), S::kAir}, {209, 3, Seq(2), S::kAir}, {210, 3, Seq(2), S::kAir},
    {211, 3, Seq(2), S::kAir}, {212, 3, Seq(2), S::kAir}, {220, 3, Seq(2), S::kAir},
    {221, 3, Seq(2), S::kAir}, {222, 3, Seq(2), S::kAir},
    {214, 12, Seqs(1, 11), S::kAir}, {215, 1, 0, S::kGround, 3, 3},
    {217, 7, Seqs(1, 6), S::kAir},
};
// The normal attacks: charged versions in sequence 1, shots on the frames
// the rules name, the air forms' landing sequence 2.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 5, 3}, {330, 1, 0, S::kGround, 5, 3},
    {301, 1, 0, S::kGround, 8, 3}, {320, 1, 0, S::kGround, 8, 3},
    {302, 2, 0, S::kGround, 9, 3}, {303, 1, 0, S::kGround, 4, 3},
    {304, 2, 0, S::kGround, 7, 3}, {305, 1, 0, S::kGround, 8, 3},
    {306, 1, 0, S::kAir, 6, 3},    {307, 1, 0, S::kAir, 10, 3},
    {308, 1, 0, S::kAir, 10, 3},   {309, 1, 0, S::kAir, 9, 3},
    {310, 3, Seq(1) | Seq(2), S::kGround, 3, 3},
    {321, 1, 0, S::kGround, 6, 3}, {322, 1, 0, S::kGround, 6, 3},
    {400, 2, 0, S::kGround, 12, 5}, {401, 2, 0, S::kGround, 12, 5},
    {404, 3, 0, S::kAir, 16, 4},    {406, 3, 0, S::kAir, 16, 4},
    {402, 1, 0, S::kGround, 10, 3}, {408, 1, 0, S::kGround, 8, 3},
    {409, 1, Seq(0), S::kAir, 3, 3},
    {410, 2, 0, S::kGround, 16, 4}, {414, 3, 0, S::kAir, 16, 4}, {416, 3, 0, S::kAir, 16, 4},
    {411, 2, 0, S::kGround, 16, 3}, {415, 3, 0, S::kAir, 16, 3},
    {412, 6, Seq(4), S::kGround, 3, 3},
    {418, 3, Seq(1), S::kGround, 6, 3},
};
// The skill moves: the air forms fall in sequence 0 and land in 2, the
// beam and the dash hold their sequence 1 until their rules end it.
const FighterShape kSpecialShapes[] = {
    {500, 2, 0, S::kGround, 6, 3}, {501, 2, 0, S::kGround, 6, 3},
    {505, 2, 0, S::kGround, 6, 3}, {506, 2, 0, S::kGround, 6, 3},
    {510, 2, 0, S::kGround, 10, 3}, {511, 2, 0, S::kGround, 12, 3},
    {520, 2, 0, S::kGround, 8, 3}, {521, 2, 0, S::kGround, 8, 3},
    {525, 2, 0, S::kGround, 8, 3}, {526, 2, 0, S::kGround, 8, 3},
    {502, 3, 0, S::kAir, 18, 3}, {503, 3, 0, S::kAir, 18, 3},
    {507, 3, 0, S::kAir, 18, 3}, {508, 3, 0, S::kAir, 18, 3},
    {522, 3, 0, S::kAir, 18, 3}, {523, 3, 0, S::kAir, 18, 3},
    {512, 2, 0, S::kAir, 12, 3}, {513, 2, 0, S::kAir, 12, 3},
    {540, 2, 0, S::kGround, 6, 3}, {541, 2, 0, S::kGround, 6, 3},
    {545, 3, Seq(1), S::kGround, 4, 3}, {546, 3, Seq(1), S::kGround, 4, 3},
    {560, 3, Seq(1), S::kGround, 6, 3}, {561, 3, Seq(1), S::kGround, 6, 3},
    {562, 6, Seq(1) | Seq(3), S::kAir, 6, 3},
    {565, 1, 0, S::kGround, 9, 3}, {566, 1, 0, S::kGround, 9, 3},
    {567, 3, Seq(1), S::kAir, 8, 3},
    {599, 1, 0, S::kGround, 9, 3},
};
// The spell cards and the card actions.
const FighterShape kCardShapes[] = {
    {600, 4, Seq(2), S::kGround, 6, 3}, {601, 3, Seq(1), S::kGround, 4, 3},
    {651, 5, Seq(1) | Seq(3), S::kAir, 4, 3},
    {602, 1, 0, S::kGround, 9, 3},      {605, 1, 0, S::kGround, 9, 3},
    // 603, 606, 607 and 608 go on from sequence 2 into a last one.
    {603, 4, Seq(2), S::kGround, 6, 3}, {604, 3, Seq(1), S::kGround, 4, 3},
    {606, 4, Seq(2), S::kGround, 6, 3}, {607, 4, Seq(1), S::kGround, 4, 3},
    {657, 6, Seq(1) | Seq(4), S::kAir, 4, 3},
    {608, 4, Seq(2), S::kGround, 6, 3},
    {695, 1, 0, S::kGround, 8, 3}, {696, 1, 0, S::kGround, 8, 3},
};
// The boss movement, the card-phase attacks, the declarations, the final
// phase and the scripted landings: gatherings, flights and pauses hold
// until the rules move on.
const FighterShape kStoryShapes[] = {
    {707, 3, Seq(1), S::kGround, 4, 3}, {708, 3, Seq(1), S::kAir, 3, 3},
    {709, 4, Seq(0) | Seq(1) | Seq(3), S::kAir, 3, 3},
    {710, 11, Seq(1) | Seq(3) | Seq(4) | Seq(6) | Seq(7) | Seq(9), S::kGround, 3, 3},
    // 720's run (sequence 8) holds: its rule counts its frame 9 until the run's time is
    // out; running out, it stepped into the burrowed wait 9, which waits for good.
    {720, 10, Seq(3) | Seq(4) | Seq(6) | Seq(8) | Seq(9), S::kGround, 10, 3},
    {730, 9, Seq(1) | Seq(3) | Seq(4) | Seq(6) | Seq(8), S::kGround, 3, 3},
    {731, 7, Seq(1) | Seq(3) | Seq(4) | Seq(6), S::kGround, 3, 3},
    {740, 7, Seq(1) | Seq(3) | Seq(5), S::kGround, 3, 3},
    {770, 1, 0, S::kUntouchable, 20, 6}, {771, 1, 0, S::kUntouchable, 30, 6},
    {750, 4, Seq(2), S::kGround, 3, 3}, {752, 4, Seq(2), S::kGround, 3, 3},
    {754, 4, Seq(2), S::kGround, 3, 3},
    {751, 5, Seq(1) | Seq(3), S::kGround, 3, 3}, {753, 5, Seq(1) | Seq(3), S::kGround, 3, 3},
    {755, 5, Seq(1) | Seq(3), S::kGround, 3, 3},
    {756, 5, Seq(1), S::kGround, 20, 3},
    {780, 2, Seq(0) | Seq(1), S::kAir, 3, 3}, {795, 2, Seq(0) | Seq(1), S::kAir, 3, 3},
    {797, 3, Seq(0) | Seq(1), S::kAir, 3, 3}, {798, 3, Seq(0) | Seq(1), S::kAir, 3, 3},
};
// Objects: shots hold their sequences until the bounds, a lifetime or a
// contact end them; bursts, flashes and strikes run out.
const FighterShape kObjectShapes[] = {
    {800, 24, All(24), S::kObject, 2, 6}, {801, 8, All(8), S::kObject, 2, 6},
    {807, 4, All(4), S::kObject, 2, 6},   {808, 8, All(8), S::kObject, 2, 6},
    {810, 16, All(16), S::kObject, 2, 6}, {811, 16, All(16), S::kObject, 2, 6},
    {812, 8, All(8), S::kObject, 2, 6},
    // The wave's beam (sequence 1) jumps to its frame 2 and narrows for 20
    // ticks: its frames from 2 on run longer than that, or it wraps to
    // frame 0 and jumps again for good.
    {815, 4, All(4), S::kObject, 8, 6},
    {816, 17, All(17), S::kObject, 2, 6}, {820, 8, All(8), S::kObject, 2, 6},
    {821, 8, All(8), S::kObject, 2, 6},   {825, 4, 0, S::kObject, 3, 4},
    {826, 5, All(5), S::kObject, 2, 6},   {848, 16, 0, S::kObject, 3, 3},
    {850, 20, All(20), S::kObject, 2, 6},   {851, 8, All(8), S::kObject, 2, 6},
    {852, 8, All(8), S::kObject, 2, 6},   {853, 20, All(20), S::kObject, 2, 6},
    {854, 8, All(8), S::kObject, 2, 6},   {855, 12, All(12), S::kObject, 2, 6},
    {856, 20, All(20), S::kObject, 2, 6}, {857, 16, All(16), S::kObject, 2, 6},
    {858, 4, All(4), S::kObject, 2, 6},
    {900, 6, All(6), S::kObject, 2, 6},   {910, 6, Seq(3) | Seq(4) | Seq(5), S::kObject, 2, 6},
    {920, 3, Seq(0), S::kObject, 2, 6},
    // The story shot's end (sequence 1) plays once.
    {930, 7, All(7) & ~Seq(1), S::kObject, 2, 6},
    {940, 6, All(6), S::kObject, 2, 6},   {941, 6, All(6), S::kObject, 2, 6},
    {942, 6, All(6), S::kObject, 2, 6},   {943, 6, All(6), S::kObject, 2, 6},
    {944, 2, All(2), S::kObject, 2, 6},   {949, 1, All(1), S::kObject, 2, 6},
    {970, 2, All(2), S::kObject, 2, 6},   {971, 1, All(1), S::kObject, 2, 6},
    {981, 6, All(6), S::kObject, 2, 6},   {998, 2, All(2), S::kObject, 2, 6},
    {999, 2, All(2), S::kObject, 2, 6},
    // The textures of the ribbon trails and of the ground masks.
    {990, 1, 0, S::kObject, 2, 6},        {993, 1, 0, S::kObject, 2, 6},
    {995, 1, 0, S::kObject, 2, 6},
};
// clang-format on

// clang-format off
const SampleCard kCards[] = {
    {100, "Fan Bolts", 1, 0, 1, 104, 1, -1},      {101, "Rolling Wave", 1, 1, 1, 105, 2, -1},
    {102, "Ring of Orbs", 1, 2, 2, 106, 3, -1},   {103, "Shoulder Rush", 1, 3, 2, 107, 4, -1},
    {104, "Split Bolt", 1, 4, 3, 108, 1, -1},     {105, "Great Orb", 1, 5, 3, 0, 0, -1},
    {106, "Held Beam", 1, 6, 4, 0, 0, -1},        {107, "Rock Burst", 1, 7, 4, 0, 0, -1},
    {108, "Arc of Orbs", 1, 8, 4, 0, 0, -1},
    {200, "Curving Storm", 2, 2, 2, 0, 0, -1},    {201, "Swarm Aura", 2, 3, 3, 0, 0, -1},
    {202, "Draining Seeker", 2, 3, 3, 0, 0, -1},  {203, "Twin Curving Storm", 2, 4, 4, 0, 0, -1},
    {204, "Bolt Storm", 2, 4, 4, 0, 0, -1},       {205, "Bursting Seeker", 2, 4, 4, 0, 0, -1},
    {206, "Splitting Ring", 2, 3, 3, 0, 0, -1},   {207, "Pillar Beams", 2, 5, 5, 0, 0, -1},
    {208, "Closing Spiral", 2, 5, 5, 0, 0, -1},
};
// As the story's boss: the leaps 0..3, the burrows 4..7, the charges 8..11,
// the storms 12..15 and the final phase 16..19; their cost the phase's
// health; 248 fights as the computer does. The final phase is a race
// against its minute: its health is what a player can take in that time.
const SampleCard kStoryCards[] = {
    {0, "Falling Mountain", 0, 3000, 1, 0, 0, -1},  {1, "Falling Peak", 0, 3500, 1, 0, 0, -1},
    {2, "Falling Summit", 0, 4000, 1, 0, 0, -1},    {3, "Falling Sky", 0, 4500, 1, 0, 0, -1},
    {4, "Deep Burrow", 0, 3000, 1, 0, 0, -1},       {5, "Deeper Burrow", 0, 3500, 1, 0, 0, -1},
    {6, "Deep Quake", 0, 4000, 1, 0, 0, -1},        {7, "Deeper Quake", 0, 4500, 1, 0, 0, -1},
    {8, "Wall Breaker", 0, 3000, 1, 0, 0, -1},      {9, "Wall Crusher", 0, 3500, 1, 0, 0, -1},
    {10, "Wall Shaker", 0, 4000, 1, 0, 0, -1},      {11, "Wall Ender", 0, 4500, 1, 0, 0, -1},
    {12, "Gathering Storm", 0, 3000, 1, 0, 0, -1},  {13, "Rising Storm", 0, 3500, 1, 0, 0, -1},
    {14, "Raging Storm", 0, 4000, 1, 0, 0, -1},     {15, "Endless Storm", 0, 4500, 1, 0, 0, -1},
    {16, "Last Mountain", 0, 2000, 1, 0, 0, -1},    {17, "Last Peak", 0, 2200, 1, 0, 0, -1},
    {18, "Last Summit", 0, 2400, 1, 0, 0, -1},      {19, "Last Sky", 0, 2600, 1, 0, 0, -1},
    {248, "Open Bout", 0, 3000, 1, 0, 0, -1},
};
const int kDeck[20] = {100, 101, 102, 103, 104, 105, 106, 107, 108, 200,
                       201, 202, 203, 204, 205, 206, 207, 208, 100, 101};
// clang-format on

std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 60; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace grobb

std::vector<ArchiveEntry> SampleGrobbEntries() {
    using namespace grobb;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kSpecialShapes), std::end(kSpecialShapes));
    shapes.insert(shapes.end(), std::begin(kCardShapes), std::end(kCardShapes));
    shapes.insert(shapes.end(), std::begin(kStoryShapes), std::end(kStoryShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("grobb", shapes);
    for (ArchiveEntry& e : SampleFighterSounds("grobb", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/grobb/spellcard.csv", SampleCardTableCsv(kCards)});
    entries.push_back({"data/csv/grobb/storySpell.csv", SampleStoryCardTableCsv(kStoryCards)});
    AddSampleDeck(entries, "grobb", kDeck);
    AddSampleCardPictures(entries, "grobb", kCards);
    return entries;
}

}  // namespace tools
