#include "tools/SampleJandra.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace jandra {
namespace {

using S = FighterShape;

// Sequences (and holding sequences) as Jandra's rules read them: take-offs in
// sequence 0, flights, dives and falls that hold until a landing, charges that
// hold until the button lets go, objects whose life the code decides.
// clang-format off
const FighterShape kShapes[] = {
    {6, 2, Seq(1), S::kAir}, {7, 2, Seq(1), S::kAir}, {8, 2, Seq(1), S::kAir},
    // The fall the glide starts when down is held at the top of a jump.
    {11, 1, Seq(0), S::kAir},
    {197, 4, Seq(2), S::kGround, 3, 3}, {198, 4, Seq(2), S::kGround, 3, 3},
    {199, 1, 0, S::kGround, 9, 3},
    {200, 2, Seq(1), S::kGround, 4, 3}, {223, 2, Seq(1), S::kGround, 4, 3},
    {201, 4, Seq(2), S::kAir}, {224, 4, Seq(2), S::kAir},
    {202, 3, Seq(2), S::kAir, 4, 3}, {203, 3, Seq(2), S::kAir, 4, 3},
    {225, 3, Seq(2), S::kAir}, {226, 3, Seq(2), S::kAir},
    {204, 1, 0, S::kGround}, {215, 1, 0, S::kGround},
    {208, 3, Seq(2), S::kAir}, {209, 3, Seq(2), S::kAir}, {210, 3, Seq(2), S::kAir},
    {211, 3, Seq(2), S::kAir}, {212, 3, Seq(2), S::kAir},
    {220, 3, Seq(2), S::kAir}, {222, 3, Seq(2), S::kAir},
    {214, 7, Seq(1) | Seq(2) | Seq(3) | Seq(4) | Seq(5), S::kAir},
    // Objects: every sequence holds, so that a piece never plays on into the
    // next role of its id; fades, counters and the owner's state end them.
    // The held flash alone ends when its animation reaches sequence 1.
    // The grab's sequence 4, which the second grab's random sequence can
    // land on, has no rule but moving: it plays once.
    {800, 7, 0xFFu, S::kObject}, {801, 7, 0xFFu, S::kObject}, {802, 8, 0xFFu, S::kObject},
    {805, 5, 0xFFu, S::kObject}, {806, 8, 0xFFu, S::kObject}, {807, 8, 0xFFu, S::kObject},
    {808, 8, 0xFFu, S::kObject}, {848, 8, 0xFFu, S::kObject, 2, 8},
    {810, 10, 0x3FFu, S::kObject}, {811, 12, 0xFFFu, S::kObject}, {812, 3, 0x7u, S::kObject},
    {815, 10, 0x3FFu, S::kObject}, {816, 10, 0x3FFu, S::kObject}, {817, 10, 0x3FFu, S::kObject},
    {820, 10, 0x3FFu, S::kObject}, {821, 7, 0x7Fu, S::kObject}, {822, 10, 0x3FFu & ~Seq(4), S::kObject},
    {825, 5, 0x1Fu, S::kObject}, {826, 10, 0x358u, S::kObject}, {827, 13, 0x1FFFu, S::kObject},
    // The spike's first sequences (the unarmed spike of actions 567 and 568)
    // play on into its fading shard instead of holding.
    // The stencil mask of the pillars and spikes: its first frame only.
    {995, 1, 0, S::kObject},
    {850, 10, 0x3FFu, S::kObject}, {851, 15, 0x7FFFu, S::kObject}, {852, 12, 0xFFFu, S::kObject},
    {854, 15, 0x7FFFu, S::kObject}, {855, 12, 0xFFFu, S::kObject}, {856, 12, 0xFFFu, S::kObject},
    {857, 10, 0x3FFu, S::kObject}, {858, 7, 0x7Fu, S::kObject}, {860, 10, 0x3FFu, S::kObject},
    {863, 3, 0x7u, S::kObject},
    {990, 2, 0, S::kObject, 10, 3}, {998, 2, 0xFFu, S::kObject}, {999, 2, Seq(1), S::kObject},
};
// Normal attacks: enough sequences and frames for every sequence and frame
// number their handlers name; charges hold until the rules move on.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 5, 3}, {301, 1, 0, S::kGround, 8, 3},
    {302, 2, 0, S::kGround, 12, 2}, {303, 1, 0, S::kGround, 4, 3},
    {304, 1, 0, S::kGround, 12, 2}, {305, 1, 0, S::kGround, 7, 3},
    {306, 1, 0, S::kAir, 5, 3}, {307, 2, 0, S::kAir, 14, 2},
    {308, 3, 0, S::kAir, 5, 3}, {309, 3, 0, S::kAir, 4, 3},
    {320, 1, 0, S::kGround, 5, 3}, {321, 1, 0, S::kGround, 10, 2},
    {322, 1, 0, S::kGround, 9, 2}, {330, 1, 0, S::kGround, 5, 3},
    {400, 3, Seq(1), S::kGround, 3, 3}, {401, 3, Seq(1), S::kGround, 3, 3},
    {402, 1, 0, S::kGround, 7, 3},
    {404, 4, Seq(1), S::kAir, 7, 3}, {405, 4, Seq(1), S::kAir, 7, 3},
    {406, 2, 0, S::kAir, 8, 3}, {408, 2, 0, S::kGround, 4, 6},
    {410, 2, 0, S::kGround, 5, 3}, {411, 2, 0, S::kGround, 5, 3},
    {412, 3, Seq(1), S::kGround, 3, 3},
    {414, 3, 0, S::kAir, 14, 2}, {415, 3, 0, S::kAir, 14, 2},
    {416, 4, Seq(1), S::kAir, 7, 3}, {418, 1, 0, S::kGround, 4, 3},
};
// Skill-card specials: the charges, rushes, dives and flights hold until
// their rules or a landing move on; frames reach the frames the rules name.
const FighterShape kSpecialShapes[] = {
    {500, 5, Seq(1) | Seq(3), S::kGround, 3, 3}, {501, 5, Seq(1) | Seq(3), S::kGround, 3, 3},
    {502, 6, Seq(1) | Seq(3), S::kAir, 4, 3}, {503, 6, Seq(1) | Seq(3), S::kAir, 4, 3},
    {505, 3, Seq(1), S::kGround, 3, 3}, {506, 3, Seq(1), S::kGround, 3, 3},
    {510, 5, Seq(3), S::kGround, 3, 3}, {512, 6, Seq(3), S::kAir, 3, 3},
    // The ball rush cuts frame 6 short into frame 7.
    {520, 4, Seq(1), S::kGround, 8, 3}, {521, 4, Seq(1), S::kGround, 8, 3},
    {525, 4, Seq(1), S::kGround, 3, 3}, {526, 4, Seq(1), S::kGround, 3, 3},
    {527, 5, Seq(1) | Seq(2) | Seq(3), S::kAir, 3, 3},
    {530, 5, Seq(3), S::kGround, 3, 3}, {531, 5, Seq(3), S::kGround, 3, 3},
    {532, 3, Seq(1), S::kAir, 3, 3}, {533, 3, Seq(1), S::kAir, 3, 3},
    {540, 3, Seq(1), S::kGround, 3, 3}, {541, 3, Seq(1), S::kGround, 3, 3},
    {542, 3, Seq(1), S::kAir, 7, 3},
    {545, 2, 0, S::kGround, 4, 3}, {546, 2, 0, S::kGround, 4, 3},
    {547, 3, 0, S::kAir, 13, 2}, {548, 3, 0, S::kAir, 13, 2},
    {550, 3, 0, S::kGround, 7, 3}, {551, 1, 0, S::kGround, 6, 3},
    {560, 3, Seq(1), S::kGround, 4, 3}, {561, 3, Seq(1), S::kGround, 4, 3},
    {562, 4, Seq(1), S::kAir, 4, 3}, {563, 4, Seq(1), S::kAir, 4, 3},
    {565, 3, Seq(1), S::kGround, 5, 3}, {566, 3, Seq(1), S::kGround, 5, 3},
    {567, 6, Seq(1) | Seq(3), S::kAir, 6, 3}, {568, 6, Seq(1) | Seq(3), S::kAir, 6, 3},
    {570, 4, Seq(1) | Seq(3), S::kGround, 3, 3}, {571, 4, Seq(1) | Seq(3), S::kGround, 3, 3},
    {599, 1, 0, S::kGround, 8, 3},
};
// Spell cards: the volleys, holds, flights and falls hold until their rules
// or a landing move on.
const FighterShape kSpellShapes[] = {
    {600, 5, Seq(3), S::kGround, 3, 3}, {650, 6, Seq(3) | Seq(4), S::kAir, 3, 3},
    {601, 4, 0, S::kGround, 3, 3}, {602, 1, 0, S::kGround, 7, 3},
    {603, 7, Seq(3) | Seq(5) | Seq(6), S::kAir, 4, 3}, {604, 4, Seq(1), S::kGround, 11, 2},
    {605, 5, Seq(3), S::kGround, 3, 3}, {655, 6, Seq(3) | Seq(4), S::kAir, 7, 3},
    {606, 6, Seq(4), S::kGround, 3, 3}, {607, 5, Seq(1) | Seq(3), S::kAir, 12, 2},
    {608, 3, Seq(1), S::kGround, 4, 3}, {610, 2, 0, S::kGround, 4, 3},
    {660, 2, 0, S::kAir, 4, 3}, {613, 5, Seq(3), S::kGround, 3, 3},
    {663, 5, Seq(3), S::kAir, 3, 3},
    {695, 1, 0, S::kGround, 5, 3}, {696, 1, 0, S::kGround, 9, 3},
};
// Story patterns and scene actions: the volleys, charges, flights and falls
// hold until their rules or a landing move on.
const FighterShape kStoryShapes[] = {
    {707, 3, Seq(1), S::kGround, 4, 3}, {708, 3, Seq(1), S::kAir, 3, 3},
    {710, 6, Seq(1) | Seq(3), S::kGround, 3, 3}, {711, 6, Seq(1) | Seq(3), S::kAir, 3, 3},
    {712, 6, Seq(1) | Seq(3) | Seq(4), S::kAir, 3, 3}, {715, 3, Seq(1), S::kAir, 3, 3},
    {720, 4, Seq(1) | Seq(2), S::kGround, 3, 3}, {721, 4, Seq(1) | Seq(2), S::kAir, 3, 3},
    {725, 1, 0, S::kAir, 4, 6}, {770, 1, 0, S::kGround, 6, 4}, {780, 1, 0, S::kGround, 12, 10},
    // The scene poses 6 and 14 hold until the script moves on.
    {788, 29,
     Seq(6) | Seq(14) | Seq(15) | Seq(17) | Seq(18) | Seq(20) | Seq(22) | Seq(23) | Seq(24) |
         Seq(25),
     S::kGround},
    {791, 2, 0, S::kAir}, {795, 2, Seq(0), S::kAir}, {797, 2, Seq(0), S::kAir, 3, 3},
    {798, 5, Seq(0) | Seq(1) | Seq(3), S::kAir, 3, 3},
    {900, 15, 0x7FFFu, S::kObject}, {910, 18, 0x3FFFFu, S::kObject},
};
// clang-format on

// The sounds the code of these actions and objects plays.
const std::vector<int> kSounds = {0,  1,  2,   3,   4,   5,   6,   7,   8,   9,   10,  11,
                                  12, 13, 14,  15,  16,  17,  18,  19,  20,  29,  50,  51,
                                  52, 53, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109};

// Story weak points: the barrages open between their volleys (value 1),
// the great barrage's pause the most (value 2).
std::vector<FrameValues> StoryFrameValues() {
    std::vector<FrameValues> v;
    auto weak = [&v](int id, int sequence, int frames, int16_t value) {
        for (int f = 0; f < frames; ++f) v.push_back({id, sequence, f, {0, 0, value}});
    };
    for (int id : {710, 711}) {
        weak(id, 2, 3, 1);
        weak(id, 4, 3, 1);
    }
    weak(712, 2, 3, 2);
    for (int id : {720, 721}) weak(id, 3, 3, 1);
    return v;
}

// Jandra's cards: twelve skill cards (four skills in three versions) and
// the spell cards whose actions exist (209, 211 and 212 have none); as a
// story opponent the barrage phases 0..3, the floating phases 4..7 and the
// story jumps 8..11, their cost the phase's health.
// clang-format off
const SampleCard kCards[] = {
    {100, "Scatter Volley", 1, 0, 1, 104, 1, -1}, {101, "Ground Wave", 1, 1, 1, 105, 2, -1},
    {102, "Twin Beam", 1, 2, 2, 106, 3, -1},      {103, "Rising Dive", 1, 3, 2, 107, 4, -1},
    {104, "Rolling Ball", 1, 4, 3, 108, 1, -1},   {105, "Dash Strike", 1, 5, 3, 109, 2, -1},
    {106, "Falling Boulder", 1, 6, 4, 110, 3, -1}, {107, "Seeking Orb", 1, 7, 4, 111, 4, -1},
    {108, "Grab Pillar", 1, 8, 4, 0, 0, -1},      {109, "Eight Ways", 1, 9, 4, 0, 0, -1},
    {110, "Spike Field", 1, 10, 5, 0, 0, -1},     {111, "Leaping Scatter", 1, 11, 5, 0, 0, -1},
    {200, "Orb Barrage", 2, 2, 1, 0, 0, -1},      {201, "Pillar Wave", 2, 3, 2, 0, 0, -1},
    {202, "Rolling Spray", 2, 3, 2, 0, 0, -1},    {203, "Rising Ring", 2, 4, 3, 0, 0, -1},
    {204, "Missile Orb", 2, 4, 3, 0, 0, -1},      {205, "Bolt Ring", 2, 3, 2, 0, 0, -1},
    {206, "Vortex", 2, 4, 4, 0, 0, -1},           {207, "Sky Flight", 2, 5, 4, 0, 0, -1},
    {208, "Shock Hop", 2, 3, 3, 0, 0, -1},        {210, "Bomb Field", 2, 4, 4, 0, 0, -1},
    {213, "Triple Shot", 2, 5, 5, 0, 0, -1},
};
const SampleCard kStoryCards[] = {
    {0, "Dart Rain", 0, 2000, 1, 0, 0, -1},     {1, "Dart Ring", 0, 2500, 1, 0, 0, -1},
    {2, "Dart Tempest", 0, 3000, 1, 0, 0, -1},  {3, "Dart Deluge", 0, 3500, 1, 0, 0, -1},
    {4, "Bolt Float", 0, 3000, 1, 0, 0, -1},    {5, "Bolt Crown", 0, 3500, 1, 0, 0, -1},
    {6, "Bolt Wheel", 0, 4000, 1, 0, 0, -1},    {7, "Bolt Halo", 0, 4500, 1, 0, 0, -1},
    {8, "Leap Hail", 0, 3000, 1, 0, 0, -1},     {9, "Leap Squall", 0, 3500, 1, 0, 0, -1},
    {10, "Leap Storm", 0, 4000, 1, 0, 0, -1},   {11, "Leap Tempest", 0, 4500, 1, 0, 0, -1},
};
const int kDeck[20] = {100, 100, 101, 101, 102, 102, 103, 103, 104, 105,
                       106, 107, 200, 200, 205, 205, 208, 210, 0, 1};
// clang-format on

}  // namespace
}  // namespace jandra

std::vector<FighterShape> SampleJandraShapes() {
    using namespace jandra;
    std::vector<FighterShape> shapes(std::begin(kShapes), std::end(kShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kSpecialShapes), std::end(kSpecialShapes));
    shapes.insert(shapes.end(), std::begin(kSpellShapes), std::end(kSpellShapes));
    shapes.insert(shapes.end(), std::begin(kStoryShapes), std::end(kStoryShapes));
    return shapes;
}

std::vector<ArchiveEntry> SampleJandraEntries() {
    using namespace jandra;
    std::vector<ArchiveEntry> entries =
        SampleShapedFighterEntries("jandra", SampleJandraShapes(), StoryFrameValues());
    for (ArchiveEntry& e : SampleFighterSounds("jandra", kSounds)) entries.push_back(std::move(e));
    entries.push_back({"data/csv/jandra/spellcard.csv", SampleCardTableCsv(kCards)});
    entries.push_back({"data/csv/jandra/storySpell.csv", SampleStoryCardTableCsv(kStoryCards)});
    AddSampleDeck(entries, "jandra", kDeck);
    AddSampleCardPictures(entries, "jandra", kCards);
    return entries;
}

}  // namespace tools
