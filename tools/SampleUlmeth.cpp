#include "tools/SampleUlmeth.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace ulmeth {
namespace {

using S = FighterShape;

// Sequences (and holding sequences) as Ulmeth's rules read them: hops and
// leaps that hold their airborne sequence until the landing, charges that
// hold until the rules move on, enough frames for every frame the rules name.
// clang-format off
const FighterShape kMovementShapes[] = {
    {4, 4, Seq(2), S::kGround}, {5, 3, 0, S::kGround},
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {197, 3, 0, S::kGround, 12, 3}, {198, 3, 0, S::kGround, 12, 3}, {199, 1, 0, S::kGround, 8, 3},
    {200, 3, 0, S::kGround, 3, 4}, {201, 3, 0, S::kGround, 3, 4},
    {202, 3, Seq(2), S::kAir}, {203, 3, Seq(2), S::kAir}, {204, 1, 0, S::kGround},
    {206, 4, Seq(2), S::kGround}, {207, 4, Seq(2), S::kGround},
    {208, 5, Seq(1) | Seq(2), S::kAir}, {209, 5, Seq(1) | Seq(2), S::kAir},
    {210, 5, Seq(1) | Seq(2), S::kAir}, {220, 3, Seq(1) | Seq(2), S::kAir},
    {222, 3, Seq(1) | Seq(2), S::kAir},
    {214, 3, 0, S::kAir, 7, 4}, {215, 1, 0, S::kGround}, {218, 4, Seq(1), S::kAir},
    {223, 3, Seq(1), S::kGround}, {224, 4, 0, S::kAir},
    {225, 3, 0, S::kAir}, {226, 3, 0, S::kAir},
};
// Normal attacks.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 4, 3}, {320, 1, 0, S::kGround, 4, 3}, {330, 1, 0, S::kGround, 4, 3},
    {301, 1, 0, S::kGround, 7, 3}, {302, 8, Seq(2) | Seq(6), S::kGround, 4, 3},
    {303, 1, 0, S::kGround, 10, 3}, {304, 1, 0, S::kGround, 7, 3},
    {305, 1, 0, S::kGround, 16, 3}, {306, 1, 0, S::kAir, 12, 3}, {307, 1, 0, S::kAir, 20, 3},
    {308, 4, Seq(2), S::kAir, 8, 3}, {309, 2, Seq(0), S::kAir, 8, 4},
    {321, 2, Seq(1), S::kGround, 11, 3}, {322, 6, Seq(1), S::kAir, 5, 3},
    {331, 1, 0, S::kGround, 7, 3}, {332, 6, Seq(1), S::kGround, 6, 3},
    {400, 2, 0, S::kGround, 11, 3}, {402, 2, 0, S::kGround, 11, 3},
    {401, 6, Seq(1) | Seq(4), S::kGround, 4, 3}, {403, 3, 0, S::kGround, 7, 3},
    {404, 3, 0, S::kAir, 11, 3}, {405, 4, Seq(1), S::kAir, 5, 3}, {406, 4, Seq(1), S::kAir, 5, 3},
    {408, 4, Seq(2), S::kGround, 4, 3}, {410, 2, 0, S::kGround, 9, 3},
    {411, 6, Seq(4), S::kGround, 4, 3}, {412, 3, Seq(1), S::kGround, 4, 3},
    {414, 4, Seq(1), S::kAir, 11, 3}, {415, 2, 0, S::kAir, 18, 3},
    {416, 3, Seq(1), S::kAir, 4, 3}, {418, 1, 0, S::kGround, 12, 3},
};
// Objects of the normal attacks and the shared objects; the ones whose life
// their own rules decide hold their sequences. 820, 825, 827, 941 and 948
// belong to the card and story objects; they stand here so that the moves
// of this set that create them find their sequences.
const FighterShape kObjectShapes[] = {
    {800, 3, Seq(0), S::kObject}, {801, 4, Seq(0) | Seq(3), S::kObject},
    {805, 2, Seq(0), S::kObject, 9}, {806, 4, All(4), S::kObject},
    {807, 5, Seq(0), S::kObject}, {808, 2, All(2), S::kObject},
    {809, 10, Seq(0) | Seqs(5, 9), S::kObject},
    {970, 11, All(11), S::kObject}, {989, 15, Seqs(2, 4) | Seq(13) | Seq(14), S::kObject, 12},
    {990, 9, All(9), S::kObject, 4}, {991, 1, 0, S::kObject}, {995, 1, 0, S::kObject},
    {998, 2, All(2), S::kObject}, {999, 2, Seq(1), S::kObject},
    {820, 6, 0, S::kObject}, {825, 7, 0, S::kObject}, {827, 6, 0, S::kObject},
    {941, 4, 0, S::kObject}, {948, 1, 0, S::kObject},
};
// The story actions the card-driven control, the script commands and the
// knock-down start; their own shapes come with their rules.
const FighterShape kStoryShapes[] = {
    {710, 6, 0, S::kGround}, {720, 3, 0, S::kGround}, {730, 6, 0, S::kGround},
    {740, 3, 0, S::kGround}, {751, 3, 0, S::kGround}, {759, 3, 0, S::kGround},
    {770, 1, 0, S::kGround, 6}, {772, 3, 0, S::kGround}, {773, 3, 0, S::kGround},
    {780, 18, 0, S::kGround}, {788, 8, 0, S::kGround, 13},
};
// The stance of the frames that carry one: crouching down is the second
// stance, standing up the first. The crouch itself stays in stance 0, so a
// crouching fighter still jumps, dashes and high-jumps as from the stand.
const FrameValues kStances[] = {
    {1, 0, 0, {2, 0, 0}}, {1, 0, 1, {2, 0, 0}}, {3, 0, 0, {1, 0, 0}}, {3, 0, 1, {1, 0, 0}},
};
// clang-format on

// Ulmeth's cards: twelve skill cards (four slots in three versions) and the
// spell cards 200..219; as a story opponent the phases 0..19.
const SampleCard kCards[] = {
    {100, "Rising Geyser", 1, 0, 1, 104, 1, -1}, {101, "Earth Pillar", 1, 1, 1, 105, 2, -1},
    {102, "Body Slam", 1, 2, 2, 106, 3, -1},     {103, "Snake Shot", 1, 3, 2, 107, 4, -1},
    {104, "Boulder Throw", 1, 0, 3, 108, 1, -1}, {105, "Rising Spin", 1, 1, 3, 109, 2, -1},
    {106, "Stone Burst", 1, 2, 4, 110, 3, -1},   {107, "Crusher", 1, 3, 4, 111, 4, -1},
    {108, "Stone Volley", 1, 0, 4, 0, 0, -1},    {109, "Stone Ring", 1, 1, 4, 0, 0, -1},
    {110, "Stone Wave Rush", 1, 2, 5, 0, 0, -1}, {111, "Curse", 1, 3, 5, 0, 0, -1},
};
const SampleCard kStoryCards[] = {
    {0, "Closing Pairs", 0, 2000, 1, 0, 0, -1},
};
const int kDeck[20] = {100, 100, 101, 101, 102, 102, 103, 103, 104, 105,
                       106, 107, 108, 109, 110, 111, 100, 101, 102, 103};
// clang-format on

// The sounds the code of these actions and objects plays.
std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 20; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace ulmeth

std::vector<ArchiveEntry> SampleUlmethEntries() {
    using namespace ulmeth;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    shapes.insert(shapes.end(), std::begin(kStoryShapes), std::end(kStoryShapes));
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries(
        "ulmeth", shapes, std::vector<FrameValues>(std::begin(kStances), std::end(kStances)));
    for (ArchiveEntry& e : SampleFighterSounds("ulmeth", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/ulmeth/spellcard.csv", SampleCardTableCsv(kCards)});
    entries.push_back({"data/csv/ulmeth/storySpell.csv", SampleStoryCardTableCsv(kStoryCards)});
    AddSampleDeck(entries, "ulmeth", kDeck);
    AddSampleCardPictures(entries, "ulmeth", kCards);
    return entries;
}

}  // namespace tools
