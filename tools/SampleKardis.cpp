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
    // The hop 547 reaches its eighth frame before the fall.
    {547, 3, 0, S::kGround, 9, 3},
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

// clang-format off
// The skill cards of slots 0 and 1, the spell cards, the system cards and
// the story moves: sequences that hold until the rules move on (charges,
// rushes, falls, waits), frames up to the frame numbers the rules name.
const FighterShape kCardShapes[] = {
    {500, 4, Seq(1), S::kGround, 8, 3},
    {504, 3, Seq(1), S::kAir, 3, 3},
    {505, 4, Seq(1) | Seq(2), S::kGround, 6, 3},
    {506, 4, Seq(1) | Seq(2), S::kGround, 6, 3},
    {507, 4, Seq(1) | Seq(2), S::kGround, 6, 3},
    {508, 4, Seq(1) | Seq(2), S::kGround, 6, 3},
    {510, 5, Seq(2) | Seq(3), S::kGround, 8, 3},
    {520, 8, 0, S::kGround, 6, 3},
    {521, 8, 0, S::kGround, 6, 3},
    {522, 10, 0, S::kAir, 6, 3},
    {523, 10, 0, S::kAir, 6, 3},
    {525, 2, 0, S::kGround, 15, 3},
    {526, 2, 0, S::kGround, 15, 3},
    {530, 5, Seq(1) | Seq(3), S::kGround, 4, 3},
    {531, 5, Seq(1) | Seq(3), S::kGround, 4, 3},
    {599, 1, 0, S::kGround, 9, 3},
    {600, 3, 0, S::kGround, 4, 4},
    {650, 4, 0, S::kAir, 8, 4},
    {601, 4, Seq(2), S::kGround, 4, 4},
    {602, 3, Seq(1), S::kGround, 4, 4},
    {603, 4, 0, S::kGround, 12, 3},
    {653, 5, 0, S::kAir, 12, 3},
    {604, 4, 0, S::kGround, 8, 4},
    {605, 5, Seq(2), S::kGround, 12, 3},
    {655, 5, Seq(2), S::kAir, 12, 3},
    {606, 6, Seq(3), S::kGround, 4, 4},
    {607, 5, Seq(3), S::kGround, 4, 4},
    {608, 5, Seq(1) | Seq(3), S::kGround, 16, 2},
    {609, 5, Seq(3), S::kAir, 6, 3},
    {659, 5, Seq(3), S::kAir, 6, 3},
    {658, 6, Seq(1) | Seq(3) | Seq(4), S::kAir, 6, 3},
    {610, 5, Seq(1) | Seq(2) | Seq(4), S::kGround, 4, 3},
    {611, 3, Seq(1), S::kGround, 6, 3},
    {616, 3, Seq(1), S::kGround, 6, 3},
    {612, 1, 0, S::kGround, 9, 3},
    {662, 1, 0, S::kAir, 10, 3},
    {613, 3, 0, S::kGround, 4, 4},
    {614, 7, Seq(2) | Seq(4) | Seq(6), S::kGround, 8, 3},
    {695, 1, 0, S::kGround, 6, 3},
    {696, 1, 0, S::kGround, 9, 3},
    {710, 5, Seq(1) | Seq(3), S::kGround, 3, 3},
    {720, 7, Seq(1) | Seq(3) | Seq(4) | Seq(6), S::kGround, 3, 3},
    {730, 5, Seq(1) | Seq(3), S::kAir, 3, 3},
    {731, 2, 0, S::kAir, 3, 8},
    {732, 3, Seq(1), S::kAir, 3, 3},
    {740, 5, Seq(1) | Seq(3) | Seq(4), S::kAir, 3, 3},
    {770, 1, 0, S::kGround, 8, 3},
    {780, 6, Seq(0) | Seq(4) | Seq(5), S::kAir, 3, 3},
    {788, 7, 0, S::kGround, 3, 4},
    {791, 2, 0, S::kAir, 3, 6},
    {795, 2, Seq(0), S::kAir, 3, 3},
    {797, 5, Seq(0) | Seq(1) | Seq(3), S::kAir, 3, 3},
    {798, 5, Seq(0) | Seq(1) | Seq(3), S::kAir, 3, 3},
};
// Their objects: pieces that fade, follow or wait hold their sequences;
// those that end by reaching a sequence run on into it. 995 is the ground
// mask's picture.
const FighterShape kCardObjectShapes[] = {
    {810, 4, Seq(0) | Seq(1) | Seq(3), S::kObject, 2, 6},
    {811, 3, All(3), S::kObject, 2, 6},
    {812, 5, Seq(0) | Seq(2), S::kObject, 2, 6},
    {815, 10, Seqs(4, 6) | Seq(8), S::kObject, 3, 6},
    {816, 10, Seq(1) | Seq(4) | Seqs(6, 9), S::kObject, 2, 6},
    {817, 7, All(7), S::kObject, 2, 6},
    {850, 9, Seqs(6, 8), S::kObject, 2, 6},
    {851, 12, Seqs(6, 11), S::kObject, 2, 6},
    {852, 6, All(6), S::kObject, 2, 6},
    {853, 3, All(3), S::kObject, 2, 6},
    {854, 6, All(6), S::kObject, 2, 6},
    {855, 6, All(6), S::kObject, 2, 6},
    {856, 6, All(6), S::kObject, 2, 6},
    {857, 9, Seq(1) | Seqs(3, 8), S::kObject, 3, 4},
    {858, 4, All(4), S::kObject, 2, 6},
    {859, 4, All(4), S::kObject, 2, 6},
    {860, 6, All(6), S::kObject, 2, 6},
    {861, 8, All(8), S::kObject, 2, 6},
    {862, 11, All(9), S::kObject, 2, 6},
    {863, 4, All(4), S::kObject, 2, 6},
    {864, 11, Seqs(0, 5) | Seq(10), S::kObject, 2, 6},
    {866, 11, Seqs(0, 7) | Seqs(9, 10), S::kObject, 2, 6},
    {900, 6, All(6), S::kObject, 2, 6},
    {910, 8, All(8), S::kObject, 2, 6},
    {911, 4, All(4), S::kObject, 2, 6},
    {920, 9, Seq(0) | Seq(2) | Seqs(4, 8), S::kObject, 3, 4},
    {930, 7, All(7), S::kObject, 2, 6},
    {995, 1, All(1), S::kObject, 1, 6},
};
// The command grab hands the opponent a standing reaction while it holds and
// pummels, and an air one with the throw.
const FrameValues kCardFrameValues[] = {
    {510, 1, 0, {0, 0, 55}}, {510, 1, 1, {0, 0, 55}}, {510, 1, 2, {0, 0, 55}},
    {510, 1, 3, {0, 0, 55}}, {510, 3, 0, {0, 0, 55}}, {510, 4, 2, {0, 0, 70}},
};

// Kardis's cards: every built skill card (slots 0 to 3) and the spell
// cards 200..214 and 216 (no rules start 215's action).
const SampleCard kCards[] = {
    {100, "Twin Cinders", 1, 0, 1, 104, 1, -1},
    {101, "Ground Lance", 1, 1, 1, 105, 2, -1},
    {102, "Rising Sun", 1, 2, 2, 106, 3, -1},
    {103, "Curving Flight", 1, 3, 2, 107, 4, -1},
    {104, "Ring Rush", 1, 4, 3, 108, 1, -1},
    {105, "Far Eruption", 1, 5, 3, 109, 2, -1},
    {106, "Falling Orb", 1, 6, 4, 110, 3, -1},
    {107, "Circling Star", 1, 7, 4, 111, 4, -1},
    {108, "Iron Grip", 1, 8, 4, 0, 0, -1},
    {109, "Rising Fist", 1, 9, 4, 0, 0, -1},
    {110, "Four Orbs", 1, 10, 5, 0, 0, -1},
    {111, "Side Turret", 1, 11, 5, 0, 0, -1},
    {200, "Bright Blast", 2, 2, 2, 0, 0, -1},
    {201, "Held Beam", 2, 3, 3, 0, 0, -1},
    {202, "Sweeping Rays", 2, 3, 3, 0, 0, -1},
    {203, "Turning Ring", 2, 3, 3, 0, 0, -1},
    {204, "Circling Suns", 2, 4, 4, 0, 0, -1},
    {205, "Falling Sun", 2, 4, 4, 0, 0, -1},
    {206, "Hungry Sun", 2, 4, 4, 0, 0, -1},
    {207, "Running Fire", 2, 3, 3, 0, 0, -1},
    {208, "Burning Charge", 2, 2, 2, 0, 0, -1},
    {209, "Star Dive", 2, 3, 3, 0, 0, -1},
    {210, "Edge Runner", 2, 4, 4, 0, 0, -1},
    {211, "Crown Sphere", 2, 3, 3, 0, 0, -1},
    {212, "Dawn", 2, 5, 5, 0, 0, -1},
    {213, "Held Flame", 2, 3, 3, 0, 0, -1},
    {214, "Slow Sun", 2, 4, 4, 0, 0, -1},
    {216, "Open Guard", 2, 3, 3, 0, 0, -1},
};
// The deck holds twenty of the built cards: four skill cards and every
// spell card. The computer routine plays only spell cards from the front of
// the hand, and a skill card there waits until a drain breaks it, so a
// spell-heavy deck lets the computer's spell cards run.
const int kDeck[20] = {101, 104, 105, 108, 200, 201, 202, 203, 204, 205,
                       206, 207, 208, 209, 210, 211, 212, 213, 214, 216};
// Kardis as a story opponent: the phase cards the card-driven control reads,
// four per pattern (0-3 the sun rings, 4-7 the crossing dash, 8-11 the orbit
// rings, 12-15 the centre wheels).
const SampleCard kStoryCards[] = {
    {0, "Sun Rings Sign", 0, 2000, 1, 0, 0, -1},  {1, "Sun Rings", 0, 2500, 1, 0, 0, -1},
    {2, "Sun Rings Storm", 0, 3000, 1, 0, 0, -1}, {3, "Sun Rings Tempest", 0, 3500, 1, 0, 0, -1},
    {4, "Crossing Sign", 0, 2000, 1, 0, 0, -1},   {5, "Crossing", 0, 2500, 1, 0, 0, -1},
    {6, "Crossing Storm", 0, 3000, 1, 0, 0, -1},  {7, "Crossing Tempest", 0, 3500, 1, 0, 0, -1},
    {8, "Orbit Sign", 0, 2000, 1, 0, 0, -1},      {9, "Orbit", 0, 2500, 1, 0, 0, -1},
    {10, "Orbit Storm", 0, 3000, 1, 0, 0, -1},    {11, "Orbit Tempest", 0, 3500, 1, 0, 0, -1},
    {12, "Wheels Sign", 0, 2000, 1, 0, 0, -1},    {13, "Wheels", 0, 2500, 1, 0, 0, -1},
    {14, "Wheels Storm", 0, 3000, 1, 0, 0, -1},   {15, "Wheels Tempest", 0, 3500, 1, 0, 0, -1},
};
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
    shapes.insert(shapes.end(), std::begin(kCardShapes), std::end(kCardShapes));
    shapes.insert(shapes.end(), std::begin(kCardObjectShapes), std::end(kCardObjectShapes));
    std::vector<FrameValues> values(std::begin(kCardFrameValues), std::end(kCardFrameValues));
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("kardis", shapes, values);
    MagentaBody(entries);
    entries.push_back(OverlayPicture());
    for (ArchiveEntry& e : SampleFighterSounds("kardis", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/kardis/spellcard.csv", SampleCardTableCsv(kCards)});
    entries.push_back({"data/csv/kardis/storySpell.csv", SampleStoryCardTableCsv(kStoryCards)});
    std::vector<std::string> deck;
    for (int id : kDeck) deck.push_back(std::to_string(id));
    const std::string deckText = EncodeCsv({deck});
    entries.push_back({"data/csv/kardis/deck.csv", {deckText.begin(), deckText.end()}});
    AddSampleCardPictures(entries, "kardis", kCards);
    return entries;
}

}  // namespace tools
