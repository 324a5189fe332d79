#include "tools/SamplePirra.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace pirra {
namespace {

using S = FighterShape;

// Sequences as Pirra's movement reads them: take-offs in sequence 0 and air
// sequences that hold until a landing; the rolls' hop at frame 5 of sequence
// 0, their flight (1) until they land into 2, whose frame 2 turns them; the
// rise in place with its turn at frame 17; the dashes' loop (1); the back
// dash's hop (2) until it lands into 3; the air dashes' launches at frames 2
// and 3 and their last pose until they land; the high jumps' rise and fall;
// the flights' poses holding until the dash button lets go (1..4), the fall
// (5) until it lands, and 6, which drops into the fall 9.
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {197, 3, Seq(1), S::kGround, 7, 3}, {198, 3, Seq(1), S::kGround, 7, 3},
    {199, 1, 0, S::kGround, 19, 2},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 4, 3},
    {201, 4, Seq(2), S::kAir, 3, 3}, {224, 4, Seq(2), S::kAir, 3, 3},
    {202, 3, Seq(2), S::kAir, 4, 3}, {203, 3, Seq(2), S::kAir, 4, 3},
    {225, 3, 0, S::kAir, 4, 3}, {226, 3, 0, S::kAir, 4, 3},
    {204, 1, 0, S::kGround},
    {208, 3, Seq(1) | Seq(2), S::kAir}, {209, 3, Seq(1) | Seq(2), S::kAir},
    {210, 3, Seq(1) | Seq(2), S::kAir}, {211, 3, Seq(1) | Seq(2), S::kAir},
    {212, 3, Seq(1) | Seq(2), S::kAir}, {220, 3, Seq(1) | Seq(2), S::kAir},
    {221, 3, Seq(1) | Seq(2), S::kAir}, {222, 3, Seq(1) | Seq(2), S::kAir},
    {214, 7, Seqs(1, 5), S::kAir, 2, 3}, {217, 7, Seqs(1, 5), S::kAir, 2, 3},
    {215, 1, 0, S::kGround},
};
// The normals: frames up to the ones their events name; the held strikes
// strong versions in sequence 1; the stamp's and the dash dive's fall (1)
// until they land into 2; the roll's run and leap; the shots' weak version
// (0) running on into the strong one (1), which ends them, and the air
// shots' landing (2).
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 4, 3}, {320, 1, 0, S::kGround, 4, 3},
    {330, 1, 0, S::kGround, 4, 3}, {301, 1, 0, S::kGround, 6, 3},
    {321, 1, 0, S::kGround, 6, 3}, {303, 1, 0, S::kGround, 4, 3},
    {305, 1, 0, S::kGround, 5, 3}, {302, 2, 0, S::kGround, 8, 3},
    {322, 1, 0, S::kGround, 8, 3}, {304, 2, 0, S::kGround, 7, 3},
    {306, 1, 0, S::kAir, 4, 3},    {307, 1, 0, S::kAir, 10, 3},
    {308, 3, Seq(1), S::kAir, 6, 3}, {309, 2, 0, S::kAir, 9, 3},
    {310, 3, Seq(1) | Seq(2), S::kAir, 3, 3},
    {400, 2, 0, S::kGround, 6, 4}, {401, 2, 0, S::kGround, 6, 4},
    {402, 1, 0, S::kGround, 6, 4}, {410, 2, 0, S::kGround, 6, 4},
    {411, 1, 0, S::kGround, 6, 4}, {412, 2, 0, S::kGround, 6, 4},
    {404, 3, 0, S::kAir, 8, 3},    {406, 3, 0, S::kAir, 8, 3},
    {414, 3, 0, S::kAir, 10, 3},   {415, 3, 0, S::kAir, 10, 3}, {416, 3, 0, S::kAir, 10, 3},
    {408, 1, 0, S::kGround, 8, 3}, {409, 1, 0, S::kAir, 4, 3},
    {418, 3, Seq(1), S::kGround, 10, 3},
};
// The first skill: the firing frame 4, the air forms' drift until frame 8
// and their landing (2).
const FighterShape kSkillShapes[] = {
    {500, 2, 0, S::kGround, 6, 3}, {502, 2, 0, S::kAir, 6, 3},
    {505, 2, 0, S::kGround, 6, 3}, {506, 2, 0, S::kGround, 6, 3},
    {507, 3, 0, S::kAir, 10, 3},   {508, 3, 0, S::kAir, 10, 3},
};
// The bomb's flights and slides hold one long frame (a frame past 60
// updates bursts them) and its burst (3) runs on into 4, which ends it; the
// fan's shot flies in 0 and fades in 1 and 2.
// The shots fly in sequence 0 and end by their animation after it; the
// curving bullet's trail copies fade in 2, the boomerang's afterimages in 1;
// the boomerang's flight (0) runs out after 60 updates, through 1 into the
// end.
// The burst ring plays once; the guard shield holds while its owner guards,
// then fades in sequence 1; 999 stays where it was put.
const FighterShape kObjectShapes[] = {
    {800, 2, Seq(0), S::kObject, 2, 4},
    {801, 3, Seq(0), S::kObject, 2, 4},
    {804, 2, Seq(0), S::kObject, 2, 4},
    {807, 3, Seq(1), S::kObject, 2, 30},
    {810, 6, Seqs(0, 2) | Seq(4) | Seq(5), S::kObject, 1, 100},
    {811, 3, Seq(0), S::kObject, 2, 4},
    {980, 1, Seq(0), S::kObject, 2, 6},
    {990, 1, 0, S::kObject, 4, 3},
    {998, 2, Seqs(0, 1), S::kObject, 4, 3},
    {999, 1, Seq(0), S::kObject, 1, 6},
};
// clang-format on

// Her deck holds the common system cards until her own cards are built.
const int kDeck[20] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 0, 1};

std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 59; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace pirra

std::vector<ArchiveEntry> SamplePirraEntries() {
    using namespace pirra;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kSkillShapes), std::end(kSkillShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("pirra", shapes);
    for (ArchiveEntry& e : SampleFighterSounds("pirra", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/pirra/spellcard.csv", SampleCardTableCsv({})});
    std::vector<std::string> deck;
    for (int id : kDeck) deck.push_back(std::to_string(id));
    const std::string deckText = EncodeCsv({deck});
    entries.push_back({"data/csv/pirra/deck.csv", {deckText.begin(), deckText.end()}});
    return entries;
}

}  // namespace tools
