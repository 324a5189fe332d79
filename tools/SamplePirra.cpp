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
// The skills 520..573: seven frames a sequence (the latest event is frame 6
// of the leaping dash's windup; the rain's and the volleys' windups are
// longer), holding where the fighter waits for a landing or a timeout.
const FighterShape kSkillShapes[] = {
    {520, 6, Seq(3), S::kGround, 7, 4},
    {521, 7, Seq(3) | Seq(5), S::kGround, 7, 4}, {522, 7, Seq(3) | Seq(5), S::kAir, 7, 4},
    {523, 7, Seq(3) | Seq(5), S::kAir, 7, 4},
    {525, 6, Seq(1), S::kGround, 7, 4},
    {526, 6, Seq(1) | Seq(4), S::kGround, 7, 4}, {527, 6, Seq(1) | Seq(4), S::kAir, 7, 4},
    {528, 6, Seq(1) | Seq(4), S::kAir, 7, 4},
    {529, 20, Seq(18), S::kAir, 7, 4},
    {530, 5, Seq(3), S::kGround, 7, 4}, {531, 5, Seq(3), S::kGround, 7, 4},
    {532, 5, Seq(3), S::kGround, 7, 4}, {533, 5, Seq(3), S::kGround, 7, 4},
    {540, 6, Seq(1), S::kAir, 7, 4},
    {545, 3, Seq(1), S::kAir, 7, 4}, {546, 3, Seq(1), S::kAir, 7, 4},
    {550, 8, Seq(6), S::kGround, 7, 2}, {551, 8, Seq(6), S::kGround, 7, 2},
    {552, 8, Seq(6), S::kAir, 7, 2}, {553, 8, Seq(6), S::kAir, 7, 2},
    {554, 7, Seq(1) | Seq(4), S::kAir, 7, 4},
    {560, 2, 0, S::kGround, 16, 4}, {561, 2, 0, S::kGround, 16, 4},
    // The air rain lands into sequence 1, whose end is the action's.
    {562, 2, 0, S::kAir, 16, 4}, {563, 2, 0, S::kAir, 16, 4},
    {565, 1, 0, S::kGround, 9, 4}, {567, 1, 0, S::kAir, 9, 4},
    {570, 1, 0, S::kGround, 7, 4}, {571, 1, 0, S::kGround, 7, 4},
    {573, 2, 0, S::kAir, 11, 4},
};
// The objects those skills spawn: the glows hold on Pirra (0) and fade in
// 2; the wave's and the beam's flight (0, 3) and debris (2); the aura (0),
// the bolts (4, 6) and their burst running into 6; 821's flash (0) runs into
// the puff (1), the follower (2) and ground wave (3) hold, the wave's end
// (4) runs into 5; the orb's approach (0); the ring (0) holds; the drops'
// rise (1), fall (3) and cloud (5) hold; the ride's grab flash (856, 0)
// holds until it leaves the stage, as its next sequence is a lance. Long
// sequences let the fades end the pictures before the animation runs on.
const FighterShape kSkillObjectShapes[] = {
    {815, 3, Seq(0), S::kObject, 4, 3}, {816, 3, Seq(0), S::kObject, 4, 3},
    {817, 4, 0, S::kObject, 4, 6},      {822, 3, Seq(0), S::kObject, 4, 6},
    {820, 7, Seq(0) | Seq(4) | Seq(6), S::kObject, 4, 10},
    {821, 8, Seq(2) | Seq(3), S::kObject, 4, 15},
    {825, 3, Seq(0), S::kObject, 4, 6},
    {826, 2, Seq(0), S::kObject, 4, 6}, {861, 2, Seq(0), S::kObject, 4, 6},
    {827, 6, Seq(1) | Seq(3) | Seq(5), S::kObject, 4, 8},
    {862, 4, Seq(0), S::kObject, 4, 3},
    {850, 3, Seq(1), S::kObject, 4, 6}, {851, 3, Seq(1), S::kObject, 4, 6},
    {855, 3, Seq(1), S::kObject, 4, 6}, {857, 3, Seq(0), S::kObject, 4, 15},
    {858, 3, Seq(0) | Seq(1), S::kObject, 4, 6},
    {856, 6, Seqs(0, 5), S::kObject, 4, 6},
    {902, 3, Seq(1), S::kObject, 4, 6},
    {852, 4, Seqs(0, 3), S::kObject, 4, 6}, {853, 9, Seq(0) | Seq(4) | Seq(6), S::kObject, 4, 10}, {854, 3, Seq(0), S::kObject, 4, 6},
};
// The spell cards: the summons at frame 6 (600, 601, 605) or 8 (607, 657)
// with the wave's and the field's holds; the sweeping rain (1) until its
// last orb; 611, 661 (the ring at frame 8), 612, 662 (the rush holds
// in 1 until its timeout, the bounce's fall in 3 and 5 until it lands) and
// the system cards 695, 696.
const FighterShape kSpellShapes[] = {
    {600, 3, Seq(1), S::kGround, 7, 4}, {601, 4, Seq(1) | Seq(2), S::kGround, 7, 4},
    {605, 1, 0, S::kGround, 7, 4}, {607, 1, 0, S::kGround, 9, 4}, {657, 1, 0, S::kAir, 9, 4},
    {602, 3, Seq(1), S::kGround, 7, 4}, {603, 5, Seq(1) | Seq(3), S::kAir, 6, 4}, {604, 2, 0, S::kGround, 10, 4},
    {608, 3, Seq(1), S::kGround, 5, 4}, {658, 4, Seq(1), S::kAir, 5, 4},
    {611, 1, 0, S::kGround, 10, 4}, {661, 1, 0, S::kAir, 10, 4},
    {612, 6, Seq(1) | Seq(3), S::kGround, 5, 4}, {662, 7, Seq(1) | Seq(3) | Seq(5), S::kAir, 5, 4},
    {606, 10, Seq(3) | Seqs(5, 8), S::kGround, 5, 4},
    {730, 3, Seq(1), S::kGround, 7, 4},
    {770, 1, 0, S::kGround, 9, 4},    {791, 3, Seq(2), S::kGround, 6, 4},
    {795, 2, Seq(0), S::kAir, 4, 4},  {797, 3, Seq(0) | Seq(1), S::kAir, 4, 4},
    {798, 3, Seq(0) | Seq(1), S::kAir, 4, 4},
    {695, 1, 0, S::kGround, 9, 4}, {696, 1, 0, S::kGround, 5, 4},
};
// The card-driven patterns: the ride's crossings (1, 2), its wait for the
// launch (3) and its fall (4, 5) hold; the bursts' frame 8 in every
// sequence; the hop hangs without gravity after its burst, so the length
// of its sequence 4 decides how long; the barrage's volleys (1) hold until
// its own counters move it on.
const FighterShape kPatternShapes[] = {
    {710, 7, Seqs(1, 5), S::kGround, 4, 4},
    {720, 2, 0, S::kGround, 10, 3},
    {721, 6, 0, S::kGround, 10, 3},
    {740, 6, Seq(1), S::kGround, 4, 40},
};
// Their objects: the ride (0), its decorations (1, 2), bullets (3) and
// launch (5) hold, the burst (4) runs into 5, which ends it; the sweeping
// and straight shots (0, 3) hold, the trails fade; the pillars' shots and
// drops hold until their time, bounds or fades end them, the splash (8)
// plays once.
const FighterShape kPatternObjectShapes[] = {
    {900, 6, Seqs(0, 3) | Seq(5), S::kObject, 4, 6},
    {901, 5, Seq(0) | Seq(3), S::kObject, 4, 6},
    {903, 10, Seqs(0, 7) | Seq(9), S::kObject, 4, 6},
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
const FighterShape kFirstSkillShapes[] = {
    {500, 2, 0, S::kGround, 6, 3}, {502, 2, 0, S::kAir, 6, 3},
    {505, 2, 0, S::kGround, 6, 3}, {506, 2, 0, S::kGround, 6, 3},
    {507, 3, 0, S::kAir, 10, 3},   {508, 3, 0, S::kAir, 10, 3},
    {510, 2, 0, S::kGround, 7, 3}, {511, 2, 0, S::kGround, 7, 3},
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
    {812, 3, Seq(0), S::kObject, 4, 8},
    {980, 1, Seq(0), S::kObject, 2, 6},
    {990, 1, 0, S::kObject, 4, 3},
    {997, 1, Seq(0), S::kObject, 2, 4},
    {998, 2, Seqs(0, 1), S::kObject, 4, 3},
    {999, 1, Seq(0), S::kObject, 1, 6},
};
// clang-format on

// Her cards whose actions are built: the skill cards of all four skills
// and her spell cards; her deck holds some of those and common system
// cards.
// clang-format off
const SampleCard kCards[] = {
    {100, "Rolling Bomb", 1, 0, 1, 104, 2, -1},   {104, "Bending Fan", 1, 4, 2, 108, 3, -1},
    {108, "Blade Column", 1, 8, 3, 0, 0, -1},
    {101, "Bounding Rush", 1, 1, 1, 105, 2, -1},  {102, "Launch Stance", 1, 2, 2, 106, 3, -1},
    {103, "Drifting Rain", 1, 3, 2, 107, 4, -1},  {105, "Turning Rush", 1, 5, 3, 109, 2, -1},
    {106, "Falling Star", 1, 6, 4, 110, 3, -1},   {107, "Ring Summon", 1, 7, 4, 111, 4, -1},
    {109, "Leaping Slash", 1, 9, 4, 0, 0, -1},    {110, "Steered Hop", 1, 10, 5, 0, 0, -1},
    {111, "Drop Volley", 1, 11, 5, 0, 0, -1},
    {202, "Pushing Storm", 2, 3, 3, 0, 0, -1},    {203, "Rising Burst", 2, 3, 2, 0, 0, -1},
    {200, "Rolling Wave", 2, 2, 1, 0, 0, -1},     {201, "Shaking Field", 2, 3, 2, 0, 0, -1},
    {205, "Stage Wave", 2, 3, 2, 0, 0, -1},       {207, "Quickening", 2, 2, 2, 0, 0, -1},
    {206, "Lance Ride", 2, 4, 4, 0, 0, -1},
    {208, "Sweeping Rain", 2, 4, 4, 0, 0, -1},
    {211, "Ring of Ten", 2, 3, 3, 0, 0, -1},      {212, "Wall Rush", 2, 3, 3, 0, 0, -1},
};
// As a story opponent: the crossing rides 0..3, the ring bursts 4..7, the
// spark spirals 8..11 and the closing barrages 12..15, their cost the
// phase's health; 248 fights as the computer does.
const SampleCard kStoryCards[] = {
    {0, "Crossing Ride", 0, 2000, 1, 0, 0, -1},    {1, "Crossing Gallop", 0, 2500, 1, 0, 0, -1},
    {2, "Crossing Charge", 0, 3000, 1, 0, 0, -1},  {3, "Crossing Storm", 0, 3500, 1, 0, 0, -1},
    {4, "Ring Burst", 0, 2500, 1, 0, 0, -1},       {5, "Ring Flare", 0, 3000, 1, 0, 0, -1},
    {6, "Ring Blaze", 0, 3500, 1, 0, 0, -1},       {7, "Ring Nova", 0, 4000, 1, 0, 0, -1},
    {8, "Spark Spiral", 0, 3000, 1, 0, 0, -1},     {9, "Spark Whirl", 0, 3500, 1, 0, 0, -1},
    {10, "Spark Fountain", 0, 4000, 1, 0, 0, -1},  {11, "Spark Torrent", 0, 4500, 1, 0, 0, -1},
    {12, "Closing Rain", 0, 3500, 1, 0, 0, -1},    {13, "Closing Volley", 0, 4000, 1, 0, 0, -1},
    {14, "Closing Barrage", 0, 4500, 1, 0, 0, -1}, {15, "Closing Deluge", 0, 5000, 1, 0, 0, -1},
    {248, "Open Bout", 0, 3000, 1, 0, 0, -1},
};
const int kDeck[20] = {101, 102, 103, 105, 106, 107, 109, 110, 111, 200,
                       201, 205, 207, 208, 211, 212, 0, 1, 2, 3};
// clang-format on

std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 59; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace pirra

std::vector<FighterShape> SamplePirraShapes() {
    using namespace pirra;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kFirstSkillShapes), std::end(kFirstSkillShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    shapes.insert(shapes.end(), std::begin(kSkillShapes), std::end(kSkillShapes));
    shapes.insert(shapes.end(), std::begin(kSkillObjectShapes), std::end(kSkillObjectShapes));
    shapes.insert(shapes.end(), std::begin(kSpellShapes), std::end(kSpellShapes));
    shapes.insert(shapes.end(), std::begin(kPatternShapes), std::end(kPatternShapes));
    shapes.insert(shapes.end(), std::begin(kPatternObjectShapes), std::end(kPatternObjectShapes));
    return shapes;
}

std::vector<ArchiveEntry> SamplePirraEntries() {
    using namespace pirra;
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("pirra", SamplePirraShapes());
    for (ArchiveEntry& e : SampleFighterSounds("pirra", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/pirra/spellcard.csv", SampleCardTableCsv(kCards)});
    entries.push_back({"data/csv/pirra/storySpell.csv", SampleStoryCardTableCsv(kStoryCards)});
    std::vector<std::string> deck;
    for (int id : kDeck) deck.push_back(std::to_string(id));
    const std::string deckText = EncodeCsv({deck});
    entries.push_back({"data/csv/pirra/deck.csv", {deckText.begin(), deckText.end()}});
    AddSampleCardPictures(entries, "pirra", kCards);
    return entries;
}

}  // namespace tools
