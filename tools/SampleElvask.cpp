#include "tools/SampleElvask.h"

#include "tools/SampleBattle.h"

namespace tools {

namespace elvask {
namespace {

using S = FighterShape;

// Sequences (and holding sequences) as Elvask's rules read them: take-offs
// in sequence 0, flights and falls that hold until a landing, charges that
// hold until the button lets go, objects whose life the code decides.
// clang-format off
const FighterShape kShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    {197, 3, Seq(1), S::kGround, 6, 3}, {198, 3, Seq(1), S::kGround, 6, 3},
    {199, 1, 0, S::kGround, 5, 3},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 4, 3},
    {201, 4, Seq(2), S::kAir}, {224, 4, Seq(2), S::kAir},
    {202, 3, Seq(2), S::kAir, 4, 3}, {203, 3, Seq(2), S::kAir, 4, 3},
    {225, 3, Seq(2), S::kAir}, {226, 3, Seq(2), S::kAir},
    {204, 1, 0, S::kGround},
    {208, 3, Seq(2), S::kAir}, {209, 3, Seq(2), S::kAir}, {210, 3, Seq(2), S::kAir},
    {211, 3, Seq(2), S::kAir}, {212, 3, Seq(2), S::kAir},
    {220, 3, Seq(2), S::kAir}, {221, 3, Seq(2), S::kAir}, {222, 3, Seq(2), S::kAir},
    {214, 3, Seq(1) | Seq(2), S::kAir}, {215, 1, 0, S::kGround},
    // The slash wave's and the spread ball's shed pieces (2) and afterimages
    // (3) hold until they have faded: run on, an afterimage became the
    // next sequence's fast wave or spread shot, which shed afterimages of
    // its own, without end.
    {800, 4, Seq(0) | Seq(1), S::kObject},
    {805, 5, Seqs(0, 4), S::kObject},
    {806, 6, Seqs(0, 5), S::kObject},
    {950, 1, Seq(0), S::kObject},
    {996, 9, 0x1FEu, S::kObject}, {998, 2, Seq(0) | Seq(1), S::kObject},
    {991, 1, 0, S::kObject}, {992, 1, 0, S::kObject}, {993, 1, 0, S::kObject},
    {995, 1, 0, S::kObject},
    // Objects of skills 1 and 2: the ones that end by fading, leaving the
    // stage or their own rules hold their sequences.
    // The small ball (sequence 3) dissolves in a sequence of its own.
    {810, 5, Seq(0) | Seq(2) | Seq(3), S::kObject}, {811, 2, Seq(1), S::kObject, 8, 2},
    {812, 4, 0xFu, S::kObject}, {815, 16, 0xFFFFu, S::kObject}, {816, 5, 0x1Fu, S::kObject},
    {817, 8, 0xF7u, S::kObject},
    // Gauges of skills 3 and 4: grow-in runs on into the holding sequence;
    // the barrier's first frame is its whole standing life.
    {820, 8, 0xEEu, S::kObject}, {821, 7, 0x67u, S::kObject}, {822, 6, 0x3Cu, S::kObject},
    {825, 8, Seq(1) | Seq(2) | Seq(6), S::kObject, 2, 40}, {826, 4, Seq(2), S::kObject, 3},
    {827, 12, 0xFFFu, S::kObject},
};
// Normal attacks: enough sequences and frames for every sequence and frame
// number their handlers name; the charges hold until the rules move on.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 4, 3}, {301, 1, 0, S::kGround, 7, 3},
    {302, 2, 0, S::kGround, 6, 3}, {303, 1, 0, S::kGround, 6, 3},
    {304, 2, 0, S::kGround, 6, 3}, {305, 1, 0, S::kGround, 7, 3},
    {306, 1, 0, S::kAir, 5, 3}, {307, 2, 0, S::kAir, 6, 3},
    {308, 1, 0, S::kAir, 8, 3}, {309, 1, 0, S::kAir, 7, 3},
    {320, 1, 0, S::kGround, 4, 3}, {321, 1, 0, S::kGround, 7, 3},
    {322, 1, 0, S::kGround, 7, 3}, {330, 1, 0, S::kGround, 4, 3},
    {400, 4, Seq(1), S::kGround, 4, 3}, {401, 4, Seq(1), S::kGround, 4, 3},
    {402, 4, Seq(1), S::kGround, 4, 3},
    {404, 5, Seq(1) | Seq(3), S::kAir, 4, 3}, {406, 5, Seq(1) | Seq(3), S::kAir, 4, 3},
    {408, 1, 0, S::kGround, 6, 3}, {418, 1, 0, S::kGround, 10, 3},
    {410, 2, 0, S::kGround, 7, 3}, {411, 2, 0, S::kGround, 7, 3},
    {414, 3, 0, S::kAir, 14, 2}, {415, 3, 0, S::kAir, 14, 2},
    {412, 3, Seq(1), S::kGround, 4, 3},
    // 416 lands into its last sequence, which plays out into the stand.
    {416, 4, Seq(1), S::kAir, 7, 3},
};
// Skill-card specials: the runs that end by time or by a landing hold.
const FighterShape kSpecialShapes[] = {
    {500, 4, Seq(1) | Seq(2), S::kGround, 5, 3}, {501, 4, Seq(1) | Seq(2), S::kGround, 5, 3},
    {505, 4, 0, S::kAir, 3, 3}, {506, 4, 0, S::kAir, 3, 3},
    {510, 3, Seq(1), S::kGround, 3, 3}, {511, 3, Seq(1), S::kGround, 3, 3},
    {512, 4, Seq(1), S::kAir, 8, 2}, {513, 4, Seq(1), S::kAir, 8, 2},
    {520, 1, 0, S::kGround, 6, 3}, {521, 1, 0, S::kGround, 6, 3},
    {525, 1, 0, S::kGround, 6, 3}, {526, 1, 0, S::kGround, 6, 3},
    {530, 1, 0, S::kGround, 6, 3},
    {540, 3, Seq(1), S::kGround, 10, 2}, {541, 3, Seq(1), S::kGround, 10, 2},
    {542, 5, Seq(1) | Seq(3), S::kAir, 10, 2}, {543, 5, Seq(1) | Seq(3), S::kAir, 10, 2},
    {545, 2, 0, S::kGround, 5, 3}, {546, 2, 0, S::kGround, 5, 3},
    {547, 5, Seq(3), S::kAir, 5, 3}, {548, 5, Seq(3), S::kAir, 5, 3},
    {550, 1, 0, S::kGround, 3, 3}, {552, 2, 0, S::kAir, 10, 2},
    {560, 1, 0, S::kGround, 5, 3}, {561, 1, 0, S::kGround, 5, 3},
    {562, 5, Seq(3), S::kAir, 5, 3}, {563, 5, Seq(3), S::kAir, 5, 3},
    {565, 1, 0, S::kGround, 5, 3}, {566, 1, 0, S::kGround, 5, 3},
    {570, 1, 0, S::kGround, 5, 3}, {571, 1, 0, S::kGround, 5, 3},
};
// Story intro and attacks: the charges and releases hold until the rules
// move on (the charge and release lengths), the air attacks' falls until
// the landing. The darts 900 home on a standing player's chest, 100 above
// its feet, and pass over the sample bodies (84 tall) there: each strikes
// 40 around its centre, or they never reach a player who stands still.
const FighterShape kStoryShapes[] = {
    {770, 1, 0, S::kGround, 8, 4},
    // The releases (sequence 3) go on into a last sequence.
    {710, 5, Seq(1) | Seq(3), S::kGround, 3, 6}, {720, 5, Seq(1) | Seq(3), S::kGround, 3, 6},
    {711, 10, Seq(4) | Seq(6) | Seq(8), S::kAir, 3, 6},
    {721, 10, Seq(4) | Seq(6) | Seq(8), S::kAir, 3, 6},
    {900, 5, Seq(0) | Seq(1) | Seq(2), S::kObject, 2, 6, 40},
    {910, 9, Seq(0) | Seq(1) | Seq(4) | Seq(5) | Seq(6), S::kObject},
    {970, 2, Seq(0) | Seq(1), S::kObject},
    // The scripted entries fall until the landing, then slide to a stop.
    {797, 2, Seq(0), S::kAir}, {798, 2, Seq(0), S::kAir},
    // The scripted dash and back jump, leaps (held until their landings),
    // fly-off and poses (the script selects up to sequence 29), which end
    // by their animations.
    {707, 3, Seq(1), S::kGround, 4, 3}, {708, 3, Seq(1), S::kAir, 3, 3},
    {780, 12, Seq(3) | Seq(9), S::kAir}, {788, 30, 0, S::kGround}, {791, 2, 0, S::kAir},
};
// Spell cards: the volleys, charges and streams hold their sequence until
// the action's own count moves on; the air orbs and the leaps hold their
// fall until the landing; 610's streak sequence repeats until its fifth
// pass. Their objects hold every sequence (they end by their own rules),
// but the blasts of 855 and the ball that 613 throws (863's sequence 1,
// which has no motion of its own) run out into the sequence that ends them.
const FighterShape kSpellShapes[] = {
    {600, 5, Seq(3), S::kGround, 4, 3},
    {601, 5, Seq(3), S::kGround, 20, 1}, {651, 7, Seq(3) | Seq(5), S::kAir, 20, 1},
    {602, 5, Seq(2) | Seq(3), S::kGround, 16, 1},
    {603, 1, 0, S::kGround, 20, 3}, {604, 4, 0, S::kGround, 6, 4},
    {605, 4, Seq(1) | Seq(2), S::kGround, 4, 3},
    {606, 6, Seq(2) | Seq(4), S::kGround, 4, 3}, {607, 4, Seq(2), S::kGround, 4, 3},
    {608, 6, Seq(1) | Seq(3), S::kGround, 4, 3},
    {610, 4, Seq(2), S::kGround, 11, 2}, {611, 4, Seq(2), S::kGround, 10, 3},
    {612, 1, 0, S::kGround, 8, 3},
    {613, 3, Seq(1), S::kAir, 8, 3},
    {850, 4, Seq(0) | Seq(1), S::kObject}, {851, 8, 0xFFu, S::kObject},
    {852, 5, 0x1Fu, S::kObject}, {853, 16, 0xFFFFu, S::kObject},
    {854, 3, Seq(1) | Seq(2), S::kObject, 8, 3},
    {855, 6, Seq(1) | Seq(3), S::kObject, 12, 2}, {856, 8, 0xFFu, S::kObject},
    {857, 8, 0xFFu, S::kObject}, {859, 4, 0xFu, S::kObject}, {860, 5, 0x1Fu, S::kObject},
    {863, 7, Seq(0) | Seq(2) | Seq(3), S::kObject},
};
// clang-format on

// Frame cues and signals the skills read: the charge gauge 820 and the rock
// drop 822 go whole on cue 1, the orbs 812 launch on signal 1.
std::vector<FrameValues> SkillFrameValues() {
    std::vector<FrameValues> v = {
        {540, 0, 7, {1, 0, 0}}, {541, 0, 9, {1, 0, 0}}, {542, 0, 7, {1, 0, 0}},
        {543, 0, 9, {1, 0, 0}}, {550, 0, 2, {1, 0, 0}}, {552, 0, 6, {1, 0, 0}},
        {510, 2, 1, {0, 1, 0}}, {511, 2, 1, {0, 1, 0}}, {512, 2, 1, {0, 1, 0}},
        {513, 2, 1, {0, 1, 0}},
    };
    // Story weak points: the charges open the fighter (value 1), the moment
    // between charge and release the most (value 2).
    auto weak = [&v](int id, int sequence, int frames, int16_t value) {
        for (int f = 0; f < frames; ++f) v.push_back({id, sequence, f, {0, 0, value}});
    };
    for (int id : {710, 720}) {
        weak(id, 0, 3, 1);
        weak(id, 1, 3, 1);
        weak(id, 2, 3, 2);
    }
    for (int id : {711, 721}) {
        weak(id, 3, 3, 1);
        weak(id, 4, 3, 1);
        weak(id, 5, 3, 2);
    }
    return v;
}

// The sounds the code of these actions and objects plays.
const std::vector<int> kSounds = {0,   1,   2,   3,   5,   7,   8,   19,  20,  21,  22,  23,  30,
                                  31,  32,  33,  34,  35,  36,  37,  38,  40,  41,  42,  43,  44,
                                  50,  51,  52,  53,  54,  55,  100, 101, 102, 103, 104, 105, 106,
                                  107, 108, 109, 110, 111, 112, 113, 114, 115, 200, 201, 202};

}  // namespace
}  // namespace elvask

std::vector<ArchiveEntry> SampleElvaskEntries() {
    using namespace elvask;
    std::vector<FighterShape> shapes(std::begin(kShapes), std::end(kShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kSpecialShapes), std::end(kSpecialShapes));
    shapes.insert(shapes.end(), std::begin(kStoryShapes), std::end(kStoryShapes));
    shapes.insert(shapes.end(), std::begin(kSpellShapes), std::end(kSpellShapes));
    std::vector<ArchiveEntry> entries =
        SampleShapedFighterEntries("elvask", shapes, SkillFrameValues());
    for (ArchiveEntry& e : SampleFighterSounds("elvask", kSounds)) entries.push_back(std::move(e));
    return entries;
}

}  // namespace tools
