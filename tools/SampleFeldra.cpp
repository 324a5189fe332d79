#include "tools/SampleFeldra.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace feldra {
namespace {

using S = FighterShape;

// Sequences as Feldra's movement reads them: take-offs in sequence 0, air
// sequences that hold until a landing, the flights' poses that hold until
// the dash button lets go or the spirit runs out, and the frames their
// events name (the backward guard-cancel dash turns at frame 9).
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {197, 4, Seq(2), S::kGround, 4, 3}, {198, 4, Seq(2), S::kGround, 4, 3},
    {199, 1, 0, S::kGround, 5, 3},
    {200, 3, Seq(1), S::kGround, 3, 3}, {223, 3, Seq(1), S::kGround, 3, 3},
    {201, 5, Seq(3), S::kAir, 3, 3}, {224, 5, Seq(3), S::kAir, 3, 3},
    {202, 3, Seq(2), S::kAir, 6, 3}, {203, 3, Seq(2), S::kAir, 4, 3},
    {225, 3, Seq(2), S::kAir, 10, 3}, {226, 3, Seq(2), S::kAir, 6, 3},
    {204, 1, 0, S::kGround}, {215, 1, 0, S::kGround},
    {208, 3, Seq(2), S::kAir}, {209, 3, Seq(2), S::kAir}, {210, 3, Seq(2), S::kAir},
    {211, 3, Seq(2), S::kAir}, {212, 3, Seq(2), S::kAir},
    {220, 3, Seq(2), S::kAir}, {221, 3, Seq(2), S::kAir}, {222, 3, Seq(2), S::kAir},
    {214, 12, Seq(2) | Seq(5) | Seq(7), S::kAir, 2, 3},
    {217, 7, Seq(2) | Seq(4), S::kAir, 2, 3},
    {139, 1, Seq(0), S::kGround},
    {795, 2, Seq(0), S::kAir}, {797, 3, Seq(1), S::kAir}, {798, 3, Seq(1), S::kAir},
};
// The story actions: the dash's run and the barrages' firing sequence 1 hold
// until their counts send them on, the air sequences until a landing, the
// final stand hovers in sequence 2 for as long as the phase lasts.
const FighterShape kStoryShapes[] = {
    {707, 3, Seq(1), S::kGround, 4, 4}, {708, 3, Seq(1), S::kAir, 3, 4},
    {709, 4, Seq(0) | Seq(1) | Seq(3), S::kAir, 2, 4},
    {710, 3, Seq(1), S::kGround, 4, 4}, {720, 5, Seq(1) | Seq(3), S::kAir, 4, 4},
    {725, 4, 0, S::kGround, 4, 6},      {726, 4, 0, S::kGround, 4, 6},
    {730, 2, Seq(1), S::kAir, 3, 4},    {731, 3, Seq(1) | Seq(2), S::kAir, 4, 4},
    {770, 1, 0, S::kGround, 9, 4},
};
// The normals: frames up to the ones their events name, the held follow-ups
// in sequence 1, the volleys' and streams' frames long enough for every
// volley to leave, the air attacks' landing in sequence 2.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 5, 3}, {330, 1, 0, S::kGround, 5, 3},
    {301, 1, 0, S::kGround, 7, 3}, {320, 1, 0, S::kGround, 7, 3},
    {302, 2, 0, S::kGround, 8, 3}, {303, 1, 0, S::kGround, 4, 3},
    {304, 2, 0, S::kGround, 7, 3}, {305, 1, 0, S::kGround, 5, 3},
    {321, 1, 0, S::kGround, 7, 3}, {322, 1, 0, S::kGround, 7, 3},
    {306, 1, 0, S::kAir, 5, 3}, {307, 1, 0, S::kAir, 10, 3},
    {308, 1, 0, S::kAir, 10, 3}, {309, 1, 0, S::kAir, 5, 3},
    {310, 3, Seq(2), S::kGround, 3, 4},
    {400, 3, 0, S::kGround, 14, 4}, {401, 3, 0, S::kGround, 14, 4},
    {402, 1, 0, S::kGround, 10, 4},
    {404, 3, 0, S::kAir, 16, 4}, {406, 3, 0, S::kAir, 16, 4},
    {408, 1, 0, S::kGround, 8, 3}, {409, 1, 0, S::kAir, 4, 3},
    {410, 2, 0, S::kGround, 16, 4}, {411, 2, 0, S::kGround, 8, 3},
    {412, 6, Seq(3), S::kGround, 3, 4},
    {414, 3, 0, S::kAir, 16, 4}, {415, 3, 0, S::kAir, 16, 4}, {416, 3, 0, S::kAir, 16, 4},
    {418, 3, Seq(1), S::kGround, 5, 3},
};
// The specials: the firing frames (the stream's sequence 0 outlasts its 30
// bombs, 530's frames its five orbs), the air forms' frame that gives them
// gravity and their landing sequence, the held charge of 545 and the grab's
// leap, hold and falls, the held barrage of 562; the spell cards' barrage
// sequence 2 outlasts its hold of 48 frames.
const FighterShape kSpecialShapes[] = {
    {500, 2, 0, S::kGround, 6, 3},  {501, 2, 0, S::kGround, 6, 3},
    {502, 3, 0, S::kAir, 12, 3},    {503, 3, 0, S::kAir, 12, 3},
    {510, 2, 0, S::kGround, 14, 3}, {511, 2, 0, S::kGround, 14, 3},
    {512, 2, 0, S::kAir, 14, 3},    {513, 2, 0, S::kAir, 14, 3},
    {520, 2, 0, S::kGround, 17, 3}, {521, 2, 0, S::kGround, 17, 3},
    {522, 3, 0, S::kAir, 18, 3},    {523, 3, 0, S::kAir, 18, 3},
    {540, 4, 0, S::kGround, 4, 6},  {541, 4, 0, S::kGround, 4, 6},
    {542, 5, 0, S::kAir, 4, 6},     {543, 5, 0, S::kAir, 4, 6},
    {560, 3, 0, S::kGround, 6, 8},  {561, 3, 0, S::kGround, 6, 8},
    {505, 2, 0, S::kGround, 6, 3},  {506, 2, 0, S::kGround, 6, 3},
    {507, 3, 0, S::kAir, 12, 3},    {508, 3, 0, S::kAir, 12, 3},
    {525, 2, 0, S::kGround, 7, 3},  {526, 2, 0, S::kGround, 7, 3},
    {530, 1, 0, S::kGround, 18, 3}, {531, 1, 0, S::kGround, 18, 3},
    {545, 3, Seq(1), S::kGround, 3, 4}, {546, 3, Seq(1), S::kGround, 3, 4},
    {547, 1, 0, S::kGround, 2, 3},
    {550, 7, Seq(1) | Seq(2) | Seq(3) | Seq(5), S::kGround, 3, 3},
    {551, 7, Seq(1) | Seq(2) | Seq(3) | Seq(5), S::kGround, 3, 3},
    {562, 6, Seq(1) | Seq(3), S::kAir, 6, 3},
    {565, 1, 0, S::kGround, 10, 3}, {566, 1, 0, S::kGround, 10, 3},
    {567, 3, Seq(1), S::kAir, 8, 3},
    {570, 1, 0, S::kGround, 12, 3}, {571, 3, 0, S::kGround, 4, 3},
    {599, 1, 0, S::kGround, 9, 3},
    {600, 4, 0, S::kGround, 6, 10}, {603, 4, Seq(2), S::kGround, 6, 10},
    {606, 4, 0, S::kGround, 6, 10},
    {601, 3, Seq(1), S::kGround, 6, 10}, {602, 1, 0, S::kGround, 10, 4},
    {608, 4, Seq(2), S::kGround, 6, 10}, {651, 5, Seq(1) | Seq(3), S::kAir, 6, 10},
    {604, 3, Seq(1), S::kGround, 4, 6}, {605, 1, 0, S::kGround, 10, 4},
    {607, 4, Seq(1), S::kGround, 6, 6}, {657, 6, Seq(1) | Seq(4), S::kAir, 6, 6},
    {609, 3, Seq(1), S::kGround, 8, 4}, {619, 4, Seq(2) | Seq(3), S::kGround, 4, 6},
};
// The shots loop while their rules decide when they end; the swing plays
// once (its dash trail and sparks loop), the guard flash holds in sequence
// 0 while the guard lasts.
const FighterShape kObjectShapes[] = {
    {800, 20, Seqs(0, 19), S::kObject, 3, 3},
    {801, 6, Seqs(0, 5), S::kObject, 3, 3},
    {810, 14, Seqs(0, 13), S::kObject, 2, 6},
    {812, 6, Seqs(0, 5), S::kObject, 2, 6},
    {815, 4, Seq(0), S::kObject, 4, 10},
    {820, 6, 0, S::kObject, 2, 60},
    {850, 12, Seqs(0, 11), S::kObject, 2, 6},
    {853, 12, Seqs(0, 11), S::kObject, 2, 6},
    {851, 5, Seq(1) | Seq(2), S::kObject, 2, 40},
    {852, 5, Seqs(0, 4), S::kObject, 2, 6},
    {858, 4, Seqs(1, 3), S::kObject, 2, 6},
    {854, 5, Seqs(1, 3), S::kObject, 2, 120},
    {855, 10, Seqs(0, 9), S::kObject, 2, 6},
    {857, 16, Seqs(0, 15), S::kObject, 2, 6},
    {859, 3, Seq(1) | Seq(2), S::kObject, 4, 4},
    {869, 11, Seqs(0, 10), S::kObject, 2, 6},
    {856, 14, Seqs(0, 13), S::kObject, 2, 6},
    {825, 2, Seq(1), S::kObject, 3, 4},
    {807, 5, 0, S::kObject, 3, 4},
    {808, 5, 0, S::kObject, 3, 4},
    {811, 15, Seqs(0, 14), S::kObject, 2, 6},
    {816, 17, Seqs(0, 16), S::kObject, 2, 6},
    {817, 6, Seqs(0, 5), S::kObject, 2, 6},
    {821, 4, Seqs(0, 3), S::kObject, 2, 6},
    {822, 3, Seqs(0, 2), S::kObject, 2, 6},
    {826, 5, Seqs(0, 4), S::kObject, 2, 6},
    {827, 2, Seq(1), S::kObject, 3, 4},
    {848, 13, Seq(10) | Seq(11) | Seq(12), S::kObject, 4, 3},
    {900, 6, Seqs(0, 5), S::kObject, 2, 6},
    {901, 6, Seqs(0, 5), S::kObject, 2, 6},
    {902, 12, Seqs(0, 11), S::kObject, 2, 6},
    {920, 3, Seqs(0, 2), S::kObject, 2, 6},
    {922, 5, Seqs(0, 4), S::kObject, 2, 6},
    {990, 1, Seq(0), S::kObject, 1, 6},
    {998, 2, Seq(0), S::kObject, 4, 3},
    {999, 1, Seq(0), S::kObject, 2, 6},
};
// clang-format on

// Feldra's skill and spell cards; the deck holds every spell card and the
// skill cards of the versions no command reaches without them (and 100).
// clang-format off
const SampleCard kCards[] = {
    {100, "Falling Stars", 1, 0, 1, 104, 1, -1},    {101, "Moon Sweep", 1, 1, 1, 105, 2, -1},
    {102, "Ring of Wisps", 1, 2, 2, 106, 3, -1},    {103, "Petal Rush", 1, 3, 2, 107, 4, -1},
    {104, "Falling Stars II", 1, 4, 3, 108, 1, -1}, {105, "Moon Sweep II", 1, 5, 3, 109, 2, -1},
    {106, "Ring of Wisps II", 1, 6, 4, 110, 3, -1}, {107, "Petal Rush II", 1, 7, 4, 111, 4, -1},
    {108, "Falling Stars III", 1, 8, 4, 0, 0, -1},  {109, "Moon Sweep III", 1, 9, 4, 0, 0, -1},
    {110, "Ring of Wisps III", 1, 10, 5, 0, 0, -1}, {111, "Petal Rush III", 1, 11, 5, 0, 0, -1},
    {200, "Curling Lights", 2, 2, 2, 0, 0, -1},    {203, "Twin Rings", 2, 3, 3, 0, 0, -1},
    {206, "Twelve Seekers", 2, 3, 3, 0, 0, -1},     {201, "Drifting Lantern", 2, 2, 2, 0, 0, -1},
    {202, "Soul Drain", 2, 3, 3, 0, 0, -1},        {208, "Closing Ring", 2, 4, 4, 0, 0, -1},
    {204, "Rising Spirits", 2, 3, 3, 0, 0, -1},    {205, "Lingering Curse", 2, 4, 4, 0, 0, -1},
    {207, "Pillar Pairs", 2, 3, 3, 0, 0, -1},      {209, "Petal Charge", 2, 2, 2, 0, 0, -1},
    {219, "Stacking Ring", 2, 2, 3, 0, 0, -1},
};
const int kDeck[20] = {100, 104, 105, 106, 107, 108, 109, 110, 111, 200,
                       201, 202, 203, 204, 205, 206, 207, 208, 209, 219};
// clang-format on

std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 59; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace feldra

std::vector<FighterShape> SampleFeldraShapes() {
    using namespace feldra;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kStoryShapes), std::end(kStoryShapes));
    shapes.insert(shapes.end(), std::begin(kSpecialShapes), std::end(kSpecialShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    return shapes;
}

std::vector<ArchiveEntry> SampleFeldraEntries() {
    using namespace feldra;
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("feldra", SampleFeldraShapes());
    for (ArchiveEntry& e : SampleFighterSounds("feldra", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/feldra/spellcard.csv", SampleCardTableCsv(kCards)});
    AddSampleDeck(entries, "feldra", kDeck);
    AddSampleCardPictures(entries, "feldra", kCards);
    return entries;
}

}  // namespace tools
