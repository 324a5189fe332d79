#include "tools/SampleEarlierBexla.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "tools/SampleBattle.h"
#include "tools/SampleBexla.h"
#include "tools/SampleCards.h"

namespace tools {

namespace earlierbexla {
namespace {

// The sequences of her earlier actions that hold until her rules move on
// (bit n: sequence n); the others play through. Ids sharing a rule share a
// line. A duration other than 0 replaces the shape's updates a sequence: the
// story turret (730) turns its stream 2 degrees an update while its sequence
// 5 lasts, and 48 updates a sequence bring the stream down from the air to
// the ground, where a shorter one only sweeps over the player's head.
// `least` sequences and `frames` frames a sequence, where not 0, are what a
// rule reads past the holds: the hover card (616) lands into its sequence 8,
// and the high scripted jump (711) starts its fall on frame 3 of its
// sequence 4 (without them the card starts over on landing and the jump
// hovers for ever).
struct Hold {
    int first, last;
    uint64_t sequences;
    int16_t duration = 0;
    int least = 0;
    int frames = 0;
};
// clang-format off
constexpr Hold kHolds[] = {
    {6, 8, 0x2}, {9, 9, 0x1}, {71, 78, 0x0E}, {88, 89, 0x0E}, {145, 145, 0x0E},
    {197, 198, 0x2}, {200, 200, 0x2}, {223, 223, 0x2}, {201, 201, 0x6}, {224, 224, 0x6},
    {202, 203, 0x2}, {208, 212, 0x6}, {220, 222, 0x6}, {225, 226, 0x4}, {214, 214, 0x7E},
    {500, 501, 0x2}, {502, 503, 0x12}, {505, 506, 0x2}, {507, 508, 0x12},
    {510, 511, 0x2}, {512, 513, 0x12}, {522, 523, 0x10}, {525, 526, 0x6}, {530, 531, 0x2},
    {540, 540, 0x8}, {541, 541, 0x4}, {545, 546, 0x10}, {550, 551, 0x0C}, {560, 561, 0x4},
    {565, 566, 0x32}, {600, 602, 0x2}, {605, 605, 0x2}, {610, 610, 0x2}, {619, 619, 0x2},
    {650, 651, 0x0E}, {604, 604, 0x6}, {606, 606, 0x6}, {608, 609, 0x6}, {658, 658, 0x6},
    {612, 612, 0x8}, {614, 614, 0x44}, {616, 616, 0x64, 0, 9}, {669, 669, 0x0A},
    {710, 710, 0x28}, {711, 711, 0x28, 0, 0, 4}, {720, 720, 0x28}, {730, 730, 0x10, 16}, {760, 760, 0x10}, {740, 740, 0x42},
    {795, 795, 0x1}, {797, 798, 0x1},
    // The air A and air down A leave sequence 1 by time into a last sequence
    // that ends them (and the air A's trail with it): with none after, that
    // step would go back to sequence 0 for ever, and unheld it never comes.
    {306, 306, 0x2}, {308, 308, 0x2},
};
// clang-format on

// Actions of her earlier rules that her later file has no shape for.
constexpr int kEarlierOnly[] = {204, 205, 206, 207, 213, 218, 219, 602, 605, 612, 616, 760};

// The objects of her story phases, with the sequences their rules select:
// the zone squares (0, 1) and warping shots (2) live until beaten or gone,
// the flash (3) plays through; the orbs and shots (0..2) live, their sparks
// and bursts play through; a core (0) lives, and so do its shots (4 on,
// 905 and 906 fade in 5). A missing one would leave a phase without its
// attack, and an orb that cannot turn into a spark spawns orbs for ever.
// The pulse and streaks of an exploding orb (860, 861) take the orb's
// sequence (0..2) and play through.
// clang-format off
const FighterShape kStoryObjects[] = {
    {860, 3, 0, FighterShape::kObject}, {861, 3, 0, FighterShape::kObject},
    // The story jumps' seeds, shots, flashes and row emitters (900) hold
    // until their rules end them: a flash that ran on became an emitter of
    // one shot, whose flash did the same, without end.
    {900, 4, Seqs(0, 3), FighterShape::kObject},
    {902, 4, Seq(0) | Seq(1) | Seq(2), FighterShape::kObject},
    {903, 9, Seq(0) | Seq(1) | Seq(2), FighterShape::kObject},
    {904, 6, Seq(0) | Seq(1) | Seq(2), FighterShape::kObject},
    {905, 6, Seq(0) | Seq(4), FighterShape::kObject},
    {906, 6, Seq(0) | Seq(4), FighterShape::kObject},
    {907, 6, Seq(0) | Seq(4) | Seq(5), FighterShape::kObject},
    {908, 10, Seq(0) | Seqs(4, 9), FighterShape::kObject},
};
// clang-format on
// The hover card's eye (866): it hovers (0) until the card is over and then
// fades; its waves (2) play through as they fade.
// The hunting orb (854) reads its phase from its frame: it grows (0), hunts
// (1) and bursts (2), shrinking to its end in 21 updates; frames of 30 give
// the hunt its way across the stage and let the burst end by its shrinking,
// where the burst's missing frame sent it back to hunting at the opponent.
const FighterShape kSpellObjects[] = {
    {866, 3, Seq(0), FighterShape::kObject},
    {854, 3, 0, FighterShape::kObject, 3, 30},
};

// Her cards: skill cards 100..103 (one slot each), spell cards 200 and up.
// clang-format off
const SampleCard kCards[] = {
    {100, "Bexla Skill A", 0, 1, 1, 0, 0, -1}, {101, "Bexla Skill B", 0, 1, 1, 0, 0, -1},
    {102, "Bexla Skill C", 0, 1, 1, 0, 0, -1}, {103, "Bexla Skill D", 0, 1, 1, 0, 0, -1},
    {200, "Bexla Spell 200", 2, 2, 1, 0, 0, -1}, {201, "Bexla Spell 201", 2, 3, 1, 0, 0, -1},
    {206, "Bexla Spell 206", 2, 4, 2, 0, 0, -1}, {208, "Bexla Spell 208", 2, 2, 2, 0, 0, -1},
    {209, "Bexla Spell 209", 2, 3, 2, 0, 0, -1}, {210, "Bexla Spell 210", 2, 3, 2, 0, 0, -1},
    {214, "Bexla Spell 214", 2, 5, 3, 0, 0, -1}, {219, "Bexla Spell 219", 2, 4, 3, 0, 0, -1},
};
// clang-format on
// Her story phases (type 255, the cost the phase's health, never awarded):
// the opponent of her story plays two at each difficulty in each stage,
// short enough for the sample story to be played through in a few minutes.
const SampleCard kStoryCards[] = {
    {10, "Bexla Phase 10", 255, 250, 9, 0, 0, -1},
    {11, "Bexla Phase 11", 255, 300, 9, 0, 0, -1},
    {12, "Bexla Phase 12", 255, 300, 9, 0, 0, -1},
    {13, "Bexla Phase 13", 255, 350, 9, 0, 0, -1},
};
constexpr int kDeck[] = {100, 100, 100, 101, 101, 101, 102, 102, 103, 103,
                         200, 200, 201, 201, 206, 206, 208, 208, 209, 210};

constexpr int kSounds[] = {3,  4,  5,  7,  8,  9,  10, 11, 12, 13,
                           16, 19, 20, 22, 23, 24, 25, 26, 28, 30};

// Her later shapes with the earlier rules' holds: every held sequence and
// one after it exist.
std::vector<FighterShape> EarlierShapes() {
    std::vector<FighterShape> shapes = SampleBexlaShapes();
    shapes.insert(shapes.end(), std::begin(kStoryObjects), std::end(kStoryObjects));
    shapes.insert(shapes.end(), std::begin(kSpellObjects), std::end(kSpellObjects));
    for (int id : kEarlierOnly)
        if (std::none_of(shapes.begin(), shapes.end(),
                         [&](const FighterShape& s) { return s.id == id; }))
            shapes.push_back({id, 3, 0, id >= 800 ? FighterShape::kObject : FighterShape::kGround});
    for (FighterShape& s : shapes) {
        if (s.id >= 800) continue;
        s.loopSequences = 0;
        for (const Hold& h : kHolds)
            if (s.id >= h.first && s.id <= h.last) {
                s.loopSequences = h.sequences;
                if (h.duration) s.duration = h.duration;
                s.sequences = std::max(s.sequences, h.least);
                s.frames = std::max(s.frames, h.frames);
            }
        const int needed = static_cast<int>(std::bit_width(s.loopSequences)) + 1;
        s.sequences = std::max(s.sequences, needed);
    }
    return shapes;
}

}  // namespace
}  // namespace earlierbexla

std::vector<ArchiveEntry> SampleEarlierBexlaEntries() {
    using namespace earlierbexla;
    std::vector<ArchiveEntry> entries =
        SampleShapedFighterEntries("bexla", EarlierShapes(), {}, PatternGame::kEarlier);
    for (ArchiveEntry& e :
         SampleFighterSounds("bexla", std::vector<int>(std::begin(kSounds), std::end(kSounds))))
        entries.push_back(std::move(e));
    entries.push_back({"data/csv/bexla/spellcard.csv", SampleEarlierCardTableCsv(kCards)});
    // A story opponent's deck reads its own table: phases kept in the other
    // would leave the opponent without a hand, standing through the stage.
    entries.push_back(
        {"data/csv/bexla/storySpell.csv", SampleEarlierStoryCardTableCsv(kStoryCards)});
    AddSampleCardPictures(entries, "bexla", kCards);
    AddSampleCardPictures(entries, "bexla", kStoryCards);
    AddSampleDeck(entries, "bexla", kDeck);
    return entries;
}

}  // namespace tools
