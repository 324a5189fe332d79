#include "tools/SampleKardis.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace kardis {
namespace {

using S = FighterShape;

// Sequences as Kardis's rules read them: rises, flights and falls hold
// until a landing or the rules move on, frames reach the frame numbers the
// rules name, the hold sequences of the chargeable shots loop until their
// rule ends them.
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {197, 3, 0, S::kGround, 3, 3}, {198, 3, 0, S::kGround, 3, 3},
    {199, 1, 0, S::kGround, 5, 3},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 4, 3},
    {201, 4, Seq(2), S::kGround, 3, 3}, {224, 4, Seq(2), S::kGround, 3, 3},
    {204, 1, 0, S::kGround, 3, 3},
    {202, 3, Seq(2), S::kAir, 3, 3}, {203, 3, Seq(2), S::kAir, 5, 3},
    {226, 4, 0, S::kAir, 3, 3}, {225, 4, 0, S::kAir, 3, 3},
    {208, 3, Seq(1) | Seq(2), S::kAir}, {209, 3, Seq(1) | Seq(2), S::kAir},
    {210, 3, Seq(1) | Seq(2), S::kAir}, {211, 3, Seq(1) | Seq(2), S::kAir},
    {212, 3, Seq(1) | Seq(2), S::kAir}, {220, 3, Seq(1) | Seq(2), S::kAir},
    {221, 3, Seq(1) | Seq(2), S::kAir}, {222, 3, Seq(1) | Seq(2), S::kAir},
    {214, 7, Seqs(1, 6), S::kAir}, {216, 7, Seqs(1, 6), S::kAir},
    {217, 7, Seqs(1, 6), S::kAir},
    {215, 1, 0, S::kGround, 3, 3},
};
// The normal attacks: charged versions in sequence 1 (the spreads and 412
// hold there and charge in 2), the air shots' landing sequence 3 (414: 2).
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 4, 3}, {330, 1, 0, S::kGround, 4, 3},
    {301, 2, 0, S::kGround, 6, 3}, {302, 2, 0, S::kGround, 5, 3},
    {303, 1, 0, S::kGround, 4, 3}, {304, 2, 0, S::kGround, 4, 3},
    {305, 1, 0, S::kGround, 6, 3},
    {320, 1, 0, S::kGround, 5, 3}, {321, 1, 0, S::kGround, 5, 3},
    {322, 2, 0, S::kGround, 4, 3},
    {306, 1, 0, S::kAir, 5, 3}, {307, 4, Seq(2), S::kAir, 4, 3},
    {308, 7, Seq(6), S::kAir, 4, 3}, {309, 1, 0, S::kAir, 4, 3},
    {310, 3, Seq(1), S::kAir, 8, 3},
    {400, 3, Seq(1), S::kGround, 18, 2}, {402, 3, Seq(1), S::kGround, 18, 2},
    {404, 4, Seq(1), S::kAir, 18, 2}, {406, 4, Seq(1), S::kAir, 18, 2},
    {401, 2, 0, S::kGround, 9, 2}, {405, 4, 0, S::kAir, 15, 2},
    {410, 2, 0, S::kGround, 7, 3}, {411, 2, 0, S::kGround, 18, 2},
    {412, 3, Seq(1), S::kGround, 15, 2}, {414, 3, 0, S::kAir, 15, 2},
    {415, 4, 0, S::kAir, 19, 2}, {416, 4, 0, S::kAir, 19, 2},
    {408, 4, Seq(2), S::kGround, 4, 3}, {409, 1, 0, S::kAir, 4, 3},
    {418, 4, Seq(2), S::kGround, 7, 3},
    // The sun of card 102 charges in sequence 1.
    {540, 3, Seq(1), S::kGround, 4, 3}, {541, 3, Seq(1), S::kGround, 4, 3},
    {542, 3, Seq(1), S::kAir, 8, 3},    {543, 3, Seq(1), S::kAir, 8, 3},
    // The orbs of card 110 gather in sequence 1; the air forms land into 3.
    {550, 3, Seq(1), S::kGround, 12, 3}, {551, 3, Seq(1), S::kGround, 12, 3},
    {552, 4, Seq(1), S::kAir, 12, 3},    {553, 4, Seq(1), S::kAir, 12, 3},
    // The thrown orb of card 106 holds its orb in sequence 1.
    {545, 3, Seq(1), S::kGround, 4, 3}, {546, 3, Seq(1), S::kGround, 4, 3},
    // The flight of card 103 holds its climb and glide until its rules move
    // on and its fall until it lands.
    {560, 5, Seqs(1, 2) | Seq(4), S::kGround, 4, 3}, {561, 5, Seqs(1, 2) | Seq(4), S::kGround, 4, 3},
    {562, 5, Seqs(1, 2) | Seq(4), S::kAir, 4, 3},    {563, 5, Seqs(1, 2) | Seq(4), S::kAir, 4, 3},
    // The star of card 107: the air forms land into sequence 3.
    {565, 2, 0, S::kGround, 10, 3}, {566, 2, 0, S::kGround, 16, 3},
    {567, 4, 0, S::kAir, 10, 3},    {568, 4, 0, S::kAir, 16, 3},
    // The turret of card 111: 572 lands into sequence 4, 573 into 3; the
    // trigger's sequence 1 holds until its 20 updates are up.
    {570, 2, 0, S::kGround, 4, 3},  {571, 3, Seq(1), S::kGround, 4, 3},
    {572, 5, 0, S::kAir, 4, 3},     {573, 4, 0, S::kAir, 4, 3},
};
// Objects: those that end by fading, a bound or their maker hold their
// sequences; the flashes, sparks and the swing flame run out; 991 and 992
// are the ribbon trails' pictures.
const FighterShape kObjectShapes[] = {
    {800, 8, Seqs(4, 6), S::kObject, 2, 6}, {801, 6, All(6) & ~Seq(1), S::kObject, 2, 6},
    {802, 7, Seq(0) | Seqs(3, 6), S::kObject, 2, 6}, {803, 4, All(4), S::kObject, 2, 6},
    {809, 6, Seq(0) | Seqs(3, 5), S::kObject, 2, 6},
    {826, 5, Seq(0) | Seqs(2, 4), S::kObject, 2, 6},
    {820, 10, All(10), S::kObject, 2, 6},
    {822, 11, Seqs(0, 1) | Seqs(5, 10), S::kObject, 8, 6},
    {821, 13, Seqs(0, 6) | Seqs(8, 12), S::kObject, 2, 6},
    {825, 4, Seqs(0, 2), S::kObject, 2, 6}, {827, 6, All(6), S::kObject, 2, 6}, {848, 6, Seqs(2, 4), S::kObject, 7, 3},
    {970, 7, All(7), S::kObject, 2, 6}, {990, 2, All(2), S::kObject, 2, 6},
    {991, 1, All(1), S::kObject, 1, 6}, {992, 1, All(1), S::kObject, 1, 6},
    {998, 1, All(1), S::kObject, 4, 3},
    {999, 5, Seq(0) | Seq(1) | Seq(4), S::kObject, 2, 6},
};
// clang-format on

// Kardis's body colour (palette entry 3) is magenta, so the overlay shows
// through it.
void MagentaBody(std::vector<ArchiveEntry>& entries) {
    constexpr size_t kEntry3 = 14 + 40 + 3 * 4;  // BMP headers, then BGRA entries
    for (ArchiveEntry& e : entries) {
        if (e.name.find("data/character/kardis/palette") != 0 || e.data.size() < kEntry3 + 3)
            continue;
        e.data[kEntry3] = 0xFF;
        e.data[kEntry3 + 1] = 0x00;
        e.data[kEntry3 + 2] = 0xFF;
    }
}

// The overlay: diagonal bands of yellow and cyan.
ArchiveEntry OverlayPicture() {
    std::vector<uint32_t> pixels(256 * 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            pixels[static_cast<size_t>(y) * 256 + x] =
                ((x + y) / 16) % 2 ? 0xFFFFE040u : 0xFF40E0FFu;
    return {"data/character/kardis/backA000.bmp", EncodeBitmap32(256, 256, pixels)};
}

// Kardis's cards: the skill cards built (slot 2: card 102's sun, card
// 106's orb, card 110's orbs; slot 3: the
// flight of card 103, the star of card 107, the turret of card 111).
// clang-format off
const SampleCard kCards[] = {
    {102, "Rising Sun", 1, 2, 2, 106, 3, -1}, {103, "Curving Flight", 1, 3, 2, 107, 4, -1}, {106, "Falling Orb", 1, 6, 4, 110, 3, -1},
    {110, "Four Orbs", 1, 10, 5, 0, 0, -1}, {107, "Circling Star", 1, 7, 4, 111, 4, -1},
    {111, "Side Turret", 1, 11, 5, 0, 0, -1},
};
const int kDeck[] = {102, 103, 106, 107, 110, 111};
// clang-format on

std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 60; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace kardis

std::vector<ArchiveEntry> SampleKardisEntries() {
    using namespace kardis;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("kardis", shapes);
    MagentaBody(entries);
    entries.push_back(OverlayPicture());
    for (ArchiveEntry& e : SampleFighterSounds("kardis", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/kardis/spellcard.csv", SampleCardTableCsv(kCards)});
    std::vector<std::string> deck;
    for (int id : kDeck) deck.push_back(std::to_string(id));
    const std::string deckText = EncodeCsv({deck});
    entries.push_back({"data/csv/kardis/deck.csv", {deckText.begin(), deckText.end()}});
    AddSampleCardPictures(entries, "kardis", kCards);
    return entries;
}

}  // namespace tools
