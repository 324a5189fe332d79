#include "tools/SampleTulva.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace tulva {
namespace {

using S = FighterShape;

// Sequences (and holding sequences) as Tulva's rules read them: rises,
// flights and falls hold until a landing or the rules move on, and frames
// reach the frame numbers the rules name. The steered flight has its three
// headings (1, 4, 6), their turns (3, 5, 8) and exits (9..11).
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {197, 3, 0, S::kGround, 4, 3}, {198, 3, 0, S::kGround, 4, 3},
    {199, 1, 0, S::kGround, 8, 3},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 4, 3},
    {201, 4, Seq(2), S::kGround, 3, 3}, {224, 4, Seq(2), S::kGround, 3, 3},
    {204, 1, 0, S::kGround, 3, 3},
    {202, 3, Seq(2), S::kAir, 3, 3}, {203, 3, Seq(2), S::kAir, 4, 3},
    {225, 3, Seq(2), S::kAir, 9, 3}, {226, 3, Seq(2), S::kAir, 3, 3},
    {208, 3, Seq(1) | Seq(2), S::kAir}, {209, 3, Seq(1) | Seq(2), S::kAir},
    {210, 3, Seq(1) | Seq(2), S::kAir}, {211, 3, Seq(1) | Seq(2), S::kAir},
    {212, 3, Seq(1) | Seq(2), S::kAir}, {220, 3, Seq(1) | Seq(2), S::kAir},
    {221, 3, Seq(1) | Seq(2), S::kAir}, {222, 3, Seq(1) | Seq(2), S::kAir},
    {214, 12, All(10) & ~Seq(0), S::kAir}, {217, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4) | Seq(5), S::kAir},
    {215, 1, 0, S::kGround, 3, 3},
};
// The attacks: charged versions in sequence 1, the air fans' landing
// sequence 2, the rising strike's climb and the multi-hit's run.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 8, 3}, {330, 1, 0, S::kGround, 8, 3},
    {301, 1, 0, S::kGround, 8, 3}, {302, 2, 0, S::kGround, 9, 3},
    {304, 2, 0, S::kGround, 8, 3},
    {303, 1, 0, S::kGround, 7, 3}, {305, 1, 0, S::kGround, 7, 3},
    {306, 1, 0, S::kAir, 6, 3},    {307, 2, 0, S::kAir, 9, 3}, {308, 2, 0, S::kAir, 9, 3},
    {309, 3, Seq(1), S::kAir, 4, 3}, {310, 3, Seq(1) | Seq(2), S::kGround, 3, 3},
    {320, 1, 0, S::kGround, 8, 3}, {321, 1, 0, S::kGround, 9, 3},
    {322, 1, 0, S::kGround, 6, 3}, {323, 1, 0, S::kGround, 9, 3},
    {400, 2, 0, S::kGround, 9, 3}, {401, 2, 0, S::kGround, 9, 3},
    {402, 2, 0, S::kGround, 9, 3},
    {404, 3, 0, S::kAir, 16, 2},   {406, 3, 0, S::kAir, 16, 2},
    {408, 1, 0, S::kGround, 10, 3}, {409, 1, 0, S::kAir, 6, 3},
    {410, 2, 0, S::kGround, 8, 3}, {411, 2, 0, S::kGround, 8, 3},
    {412, 3, 0, S::kGround, 12, 3},
    {414, 3, 0, S::kAir, 12, 3},   {415, 3, 0, S::kAir, 12, 3},
    {416, 3, 0, S::kAir, 10, 3},   {417, 3, 0, S::kAir, 10, 3},
    {418, 3, Seq(1), S::kGround, 10, 3},
};
// Objects: the bullet flies and bursts; the flash holds its three forms;
// the guard flash fades in its sequence 1.
const FighterShape kObjectShapes[] = {
    {800, 3, Seq(0), S::kObject, 2, 6}, {899, 7, Seq(4) | Seq(5) | Seq(6), S::kObject, 2, 6},
    {998, 2, Seq(1), S::kObject, 3, 4},
    // The orbs: each form holds until its rule ends it; the trail's picture.
    {801, 7, Seq(0) | Seq(1) | Seq(3) | Seq(4) | Seq(5) | Seq(6), S::kObject, 2, 6},
    {802, 6, All(6), S::kObject, 2, 6}, {991, 1, All(1), S::kObject, 1, 6},
};
// clang-format on

// Tulva's cards: the skill cards and spell cards built.
const SampleCard kCards[] = {
    {100, "Skill A", 1, 0, 1, 104, 1, -1},
};
// Every built card but the base card 100 (its move is the command's own).
const int kDeck[] = {100};

std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 60; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace tulva

std::vector<ArchiveEntry> SampleTulvaEntries() {
    using namespace tulva;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("tulva", shapes);
    for (ArchiveEntry& e : SampleFighterSounds("tulva", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/tulva/spellcard.csv", SampleCardTableCsv(kCards)});
    std::vector<std::string> deck;
    for (int id : kDeck) deck.push_back(std::to_string(id));
    const std::string deckText = EncodeCsv({deck});
    entries.push_back({"data/csv/tulva/deck.csv", {deckText.begin(), deckText.end()}});
    AddSampleCardPictures(entries, "tulva", kCards);
    return entries;
}

}  // namespace tools
