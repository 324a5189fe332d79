#include "tools/SampleKessin.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace {

using S = FighterShape;
constexpr uint32_t Seq(int n) { return 1u << n; }

// Sequences (and holding sequences) as Kessin's rules read them: take-offs
// in sequence 0, rises, flights and falls that hold until a landing or the
// rules move on, and frames up to the frame numbers the rules name.
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {197, 4, Seq(1) | Seq(2), S::kAir, 3, 3}, {198, 4, Seq(1) | Seq(2), S::kAir, 3, 3},
    {199, 1, 0, S::kGround, 8, 3},
    {200, 2, Seq(1), S::kGround, 3, 3}, {223, 2, Seq(1), S::kGround, 3, 3},
    {201, 1, 0, S::kGround, 4, 4}, {204, 1, 0, S::kGround, 3, 3},
    {202, 4, Seq(3), S::kAir, 3, 3}, {203, 4, Seq(3), S::kAir, 3, 3},
    {225, 4, 0, S::kAir, 3, 3}, {226, 4, 0, S::kAir, 3, 3},
    {224, 4, Seq(2), S::kAir, 3, 3},
    {208, 3, Seq(1) | Seq(2), S::kAir}, {209, 3, Seq(1) | Seq(2), S::kAir},
    {210, 3, Seq(1) | Seq(2), S::kAir}, {211, 3, Seq(1) | Seq(2), S::kAir},
    {212, 3, Seq(1) | Seq(2), S::kAir}, {220, 3, Seq(1) | Seq(2), S::kAir},
    {221, 3, Seq(1) | Seq(2), S::kAir}, {222, 3, Seq(1) | Seq(2), S::kAir},
    {214, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4) | Seq(5) | Seq(6), S::kAir},
    {217, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4) | Seq(5) | Seq(6), S::kAir},
    {215, 1, 0, S::kGround, 3, 3},
};
// The A attacks: the held cuts of 302 and 304 and the follow-up of 305 are
// sequence 1; the dive, plunge and rush hold until they land.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 5, 3}, {330, 1, 0, S::kGround, 5, 3},
    {301, 1, 0, S::kGround, 7, 3}, {302, 2, 0, S::kGround, 8, 3},
    {303, 1, 0, S::kGround, 4, 3}, {304, 2, 0, S::kGround, 9, 3},
    {305, 2, 0, S::kGround, 7, 3}, {311, 1, 0, S::kGround, 6, 3},
    {320, 1, 0, S::kGround, 5, 3}, {321, 1, 0, S::kGround, 6, 3},
    {322, 1, 0, S::kGround, 8, 3}, {323, 1, 0, S::kGround, 6, 3},
    {306, 1, 0, S::kAir, 6, 3}, {307, 2, Seq(0), S::kAir, 8, 3},
    {308, 3, Seq(1), S::kAir, 6, 3}, {309, 2, Seq(1), S::kAir, 5, 3},
    {310, 3, Seq(1) | Seq(2), S::kAir, 4, 3},
};
// clang-format on

// Kessin's cards: the twelve skill cards and its spell cards. No skill or
// spell action is built yet, so the decks hold only common system cards.
// clang-format off
const SampleCard kCards[] = {
    {100, "Echo Cut", 1, 0, 1, 104, 1, -1},      {101, "Rising Echo", 1, 1, 1, 105, 2, -1},
    {102, "Mirror Step", 1, 2, 2, 106, 3, -1},   {103, "Twin Fall", 1, 3, 2, 107, 4, -1},
    {104, "Echo Cut II", 1, 4, 3, 108, 1, -1},   {105, "Rising Echo II", 1, 5, 3, 109, 2, -1},
    {106, "Mirror Step II", 1, 6, 4, 110, 3, -1}, {107, "Twin Fall II", 1, 7, 4, 111, 4, -1},
    {108, "Echo Cut III", 1, 8, 4, 0, 0, -1},    {109, "Rising Echo III", 1, 9, 4, 0, 0, -1},
    {110, "Mirror Step III", 1, 10, 5, 0, 0, -1}, {111, "Twin Fall III", 1, 11, 5, 0, 0, -1},
};
const int kDeck[20] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2,
                       2, 2, 3, 3, 3, 3, 4, 4, 4, 4};
// clang-format on

std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 60; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace

std::vector<ArchiveEntry> SampleKessinEntries() {
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("kessin", shapes);
    for (ArchiveEntry& e : SampleFighterSounds("kessin", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/kessin/spellcard.csv", SampleCardTableCsv(kCards)});
    std::vector<std::string> deck;
    for (int id : kDeck) deck.push_back(std::to_string(id));
    const std::string deckText = EncodeCsv({deck});
    entries.push_back({"data/csv/kessin/deck.csv", {deckText.begin(), deckText.end()}});
    AddSampleCardPictures(entries, "kessin", kCards);
    return entries;
}

}  // namespace tools
