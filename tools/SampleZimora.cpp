#include "tools/SampleZimora.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace zimora {
namespace {

using S = FighterShape;
constexpr uint32_t Seqs(int first, int last) {
    uint32_t bits = 0;
    for (int n = first; n <= last; ++n) bits |= Seq(n);
    return bits;
}

// Sequences as Zimora's movement reads them: take-offs in sequence 0, air
// sequences that hold until a landing, the get-ups' 24 frames (events at 9,
// 10 and 23), the back dash's hop (0..3) and its wall crossing (4 runs into
// 5, which holds until object 849 lands and sends her into 6), the flights'
// poses holding until the dash button lets go and the fall until it lands.
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {197, 1, 0, S::kGround, 25, 2}, {198, 1, 0, S::kGround, 25, 2},
    {199, 1, 0, S::kGround, 25, 2},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 4, 3},
    {201, 7, Seq(2) | Seq(5), S::kAir, 3, 3}, {224, 4, Seq(2), S::kAir, 3, 3},
    {202, 3, Seq(2), S::kAir, 4, 3}, {203, 3, Seq(2), S::kAir, 10, 3},
    {225, 1, 0, S::kAir, 10, 3}, {226, 3, 0, S::kAir, 4, 3},
    {204, 1, 0, S::kGround},
    {208, 3, Seq(1) | Seq(2), S::kAir}, {209, 3, Seq(1) | Seq(2), S::kAir},
    {210, 3, Seq(1) | Seq(2), S::kAir}, {211, 3, Seq(1) | Seq(2), S::kAir},
    {212, 3, Seq(1) | Seq(2), S::kAir}, {220, 3, Seq(1) | Seq(2), S::kAir},
    {221, 3, Seq(1) | Seq(2), S::kAir}, {222, 3, Seq(1) | Seq(2), S::kAir},
    {214, 7, Seqs(1, 5), S::kAir, 2, 3}, {217, 7, Seqs(1, 5), S::kAir, 2, 3},
    {215, 1, 0, S::kGround},
};
// The normals: frames up to the ones their events name, the held follow-ups
// in sequence 1, the fans' frames long enough for five volleys, the air
// attacks' landing sequences, the dive and the spin holding until they land.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 4, 3}, {320, 1, 0, S::kGround, 4, 3},
    {330, 1, 0, S::kGround, 4, 3}, {301, 1, 0, S::kGround, 6, 3},
    {302, 2, 0, S::kGround, 5, 3}, {303, 1, 0, S::kGround, 4, 3},
    {304, 2, 0, S::kGround, 5, 3}, {305, 1, 0, S::kGround, 6, 3},
    {321, 1, 0, S::kGround, 5, 3}, {322, 1, 0, S::kGround, 5, 3},
    {306, 1, 0, S::kAir, 6, 3},    {307, 2, 0, S::kAir, 11, 3},
    {308, 3, Seq(1), S::kAir, 3, 3}, {309, 1, 0, S::kAir, 4, 3},
    {310, 3, Seq(1), S::kAir, 3, 3},
    {400, 2, 0, S::kGround, 8, 4}, {401, 2, 0, S::kGround, 8, 4},
    {402, 2, 0, S::kGround, 12, 3},
    {404, 3, 0, S::kAir, 10, 3},   {406, 3, 0, S::kAir, 14, 3},
    {408, 1, 0, S::kGround, 12, 3},
    {410, 2, 0, S::kGround, 6, 4}, {411, 2, 0, S::kGround, 6, 4},
    {412, 4, Seq(1), S::kGround, 6, 4},
    {414, 2, 0, S::kAir, 6, 4},    {415, 2, 0, S::kAir, 6, 4}, {416, 2, 0, S::kAir, 6, 4},
    {418, 2, 0, S::kGround, 4, 3},
};
// The specials: the firing frames, the air forms' frame 7 and their landing
// sequence 2.
const FighterShape kSpecialShapes[] = {
    {500, 2, 0, S::kGround, 6, 3}, {501, 2, 0, S::kGround, 6, 3},
    {502, 3, 0, S::kAir, 9, 3},    {503, 3, 0, S::kAir, 9, 3},
};
// The B shot's flight is its first frame (a minute, then it fades); its
// charge light (sequence 3) jumps to frame 21 once the attack is done. The C
// shots' sequences hold while their rules turn, burst and fade them; the
// strikes play once; the get-up passage holds where the owner's frames move
// it on; the guard pair and the follower hold while their owner's state lasts.
const FighterShape kObjectShapes[] = {
    {800, 4, Seqs(0, 2), S::kObject, 23, 60},
    {801, 9, Seqs(0, 8), S::kObject, 2, 3},
    // The rift's beacon drops its weight at frame 10 (sooner by level) and
    // may skip to frame 21; the weight's first frame outlasts its fall.
    {810, 5, 0, S::kObject, 22, 30},
    {848, 7, 0, S::kObject, 4, 3},
    {849, 2, Seqs(0, 1), S::kObject, 2, 6},
    {980, 1, Seq(0), S::kObject, 2, 6},
    {981, 7, Seq(1) | Seq(4) | Seq(6), S::kObject, 2, 4},
    {990, 1, 0, S::kObject, 1, 6}, {991, 1, 0, S::kObject, 1, 6}, {992, 1, 0, S::kObject, 1, 6},
    {998, 2, Seqs(0, 1), S::kObject, 4, 3},
    {999, 4, Seq(0) | Seq(2), S::kObject, 2, 6},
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
}  // namespace zimora

std::vector<ArchiveEntry> SampleZimoraEntries() {
    using namespace zimora;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kSpecialShapes), std::end(kSpecialShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("zimora", shapes);
    for (ArchiveEntry& e : SampleFighterSounds("zimora", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/zimora/spellcard.csv", SampleCardTableCsv({})});
    std::vector<std::string> deck;
    for (int id : kDeck) deck.push_back(std::to_string(id));
    const std::string deckText = EncodeCsv({deck});
    entries.push_back({"data/csv/zimora/deck.csv", {deckText.begin(), deckText.end()}});
    return entries;
}

}  // namespace tools
