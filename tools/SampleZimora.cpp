#include "tools/SampleZimora.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace zimora {
namespace {

using S = FighterShape;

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
// The other skills: the fan's and the orbit's firing frames and their second
// sequence; the spins' rise, fall (holding until they land) and landing; the
// air fan's sinking sequence 4; the held spin's sequence 1; the rift's
// wind-up frame long enough to be cut short by the card's level; the throws'
// frame 14; the teleports' exit sequence (the dive's holds until it lands);
// the rift dash's hold frame long enough for 566's 85 ticks, its spin until
// it lands; the stores' frame 12.
const FighterShape kSkillShapes[] = {
    {505, 2, 0, S::kGround, 6, 3},  {506, 2, 0, S::kGround, 6, 3},
    {510, 2, 0, S::kGround, 6, 3},  {511, 2, 0, S::kGround, 6, 3},
    {512, 3, 0, S::kAir, 9, 3},     {513, 3, 0, S::kAir, 9, 3},
    {520, 5, Seq(3), S::kGround, 3, 4}, {521, 4, 0, S::kGround, 3, 4},
    {522, 6, Seq(4), S::kAir, 2, 3}, {523, 6, Seq(4), S::kAir, 2, 3},
    {525, 3, Seq(1), S::kGround, 9, 3}, {526, 3, Seq(1), S::kGround, 9, 3},
    {530, 2, 0, S::kGround, 6, 25}, {531, 2, 0, S::kGround, 6, 55},
    {540, 2, 0, S::kGround, 15, 2}, {541, 2, 0, S::kGround, 15, 2},
    {542, 2, 0, S::kAir, 15, 2},    {543, 2, 0, S::kAir, 15, 2},
    {545, 2, 0, S::kGround, 15, 2}, {546, 2, 0, S::kGround, 15, 2},
    {547, 2, 0, S::kAir, 15, 2},    {548, 2, 0, S::kAir, 15, 2},
    {550, 2, 0, S::kGround, 15, 2}, {551, 2, 0, S::kGround, 15, 2},
    {552, 2, 0, S::kAir, 15, 2},    {553, 2, 0, S::kAir, 15, 2},
    {560, 3, Seq(1), S::kGround, 8, 3}, {562, 3, Seq(1), S::kAir, 8, 3},
    {561, 3, Seq(1), S::kGround, 8, 3}, {563, 3, Seq(1), S::kAir, 8, 3},
    {565, 4, Seq(2), S::kGround, 6, 30}, {566, 4, Seq(2), S::kGround, 6, 90},
    {570, 1, 0, S::kGround, 8, 3},  {572, 2, 0, S::kAir, 13, 3},
    {571, 2, 0, S::kGround, 3, 3},  {573, 2, 0, S::kAir, 3, 3},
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
    // The skills' objects hold in the sequences their rules end (fades,
    // shrinks, the screen's edge); those that end by their animation run on
    // into the sequence that ends them: 817's first, the trap's 3 and 6, the
    // gap's 4 and 9, the beacon's 3. The rift's exit mask skips to frame 21.
    {802, 3, Seqs(0, 2), S::kObject, 2, 4},
    {811, 2, Seqs(0, 1), S::kObject, 2, 4},
    {812, 6, Seqs(0, 5), S::kObject, 2, 4},
    {815, 2, Seqs(0, 1), S::kObject, 2, 4},
    {816, 4, Seqs(0, 3), S::kObject, 2, 4},
    {817, 2, 0, S::kObject, 2, 4},
    {820, 9, Seqs(0, 3) | Seq(7) | Seq(8), S::kObject, 2, 4},
    {821, 7, Seqs(0, 6), S::kObject, 2, 4},
    {822, 9, Seqs(0, 8), S::kObject, 2, 4},
    {825, 3, Seqs(0, 1), S::kObject, 23, 2},
    {826, 12, Seq(0) | Seq(2) | Seq(4) | Seq(5) | Seq(7) | Seqs(9, 11), S::kObject, 2, 4},
    {827, 4, Seq(1), S::kObject, 2, 4},
    {848, 7, 0, S::kObject, 4, 3},
    {849, 2, Seqs(0, 1), S::kObject, 2, 6},
    {980, 1, Seq(0), S::kObject, 2, 6},
    {981, 7, Seq(1) | Seq(4) | Seq(6), S::kObject, 2, 4},
    {990, 1, 0, S::kObject, 1, 6}, {991, 1, 0, S::kObject, 1, 6}, {992, 1, 0, S::kObject, 1, 6},
    {993, 1, 0, S::kObject, 1, 6},
    {998, 2, Seqs(0, 1), S::kObject, 4, 3},
    {999, 4, Seq(0) | Seq(2), S::kObject, 2, 6},
};
// The spell cards: declaration and firing frames in sequence 0; the star and
// rift barrages hold sequences 1 and 2 for their counts, the air forms fall
// in 3 and 4 and land into 5; 602 and 605 end when the animation runs into
// sequence 1, 607 holds its sequence 0 long enough for every strike; the
// disc and the vortex, which wait out her declaration's time stop, grow to
// full size before her frame lets them go.
const FighterShape kSpellShapes[] = {
    {600, 1, 0, S::kGround, 8, 12},  {601, 1, 0, S::kGround, 8, 6},
    {602, 2, 0, S::kGround, 8, 6},  {603, 1, 0, S::kGround, 10, 10},
    {604, 1, 0, S::kGround, 8, 6},  {605, 2, 0, S::kGround, 8, 6},
    {606, 3, Seq(1) | Seq(2), S::kGround, 4, 6},
    {607, 2, 0, S::kGround, 8, 8},  {608, 3, Seq(1) | Seq(2), S::kGround, 4, 6},
    {615, 1, 0, S::kGround, 9, 8},
    {656, 6, Seq(1) | Seq(2) | Seq(4), S::kAir, 5, 6},
    {657, 2, 0, S::kAir, 10, 8},
    {658, 6, Seq(1) | Seq(2) | Seq(4), S::kAir, 5, 6},
};
// The story actions: 710 hangs in sequence 3 and falls in 4; 720 and 721
// fall in sequence 2; 730 holds sequence 1; 750 holds 1 and 2 (the ring
// beams); 771 fades while its pose holds; the walk-ins last long enough to reach their marks.
const FighterShape kStoryShapes[] = {
    {710, 5, Seq(3) | Seq(4), S::kAir, 3, 6},
    {720, 4, Seq(2), S::kAir, 6, 16},   {721, 4, Seq(2), S::kAir, 6, 16},
    {730, 4, Seq(1), S::kAir, 3, 6},
    {740, 2, 0, S::kGround, 8, 8},      {741, 2, 0, S::kGround, 8, 6},
    {750, 3, Seq(1) | Seq(2), S::kGround, 2, 6},
    {770, 1, 0, S::kGround, 8, 6},      {771, 1, Seq(0), S::kGround, 2, 6},
    {794, 2, 0, S::kGround, 8, 6},      {795, 2, Seq(0), S::kAir, 3, 6},
    {797, 2, 0, S::kGround, 2, 30},     {798, 2, 0, S::kGround, 2, 30},
};
// The objects of the spells and the story hold the sequences their rules
// end by fading, shrinking or leaving the field; the slash's cut and the
// ball's first bounce run out into their next sequence.
const FighterShape kSpellObjectShapes[] = {
    {850, 3, Seqs(0, 2), S::kObject, 2, 6},
    {851, 5, Seq(0) | Seq(1) | Seq(3) | Seq(4), S::kObject, 2, 30},
    {852, 3, Seqs(0, 2), S::kObject, 2, 6},
    {853, 5, Seqs(0, 4), S::kObject, 2, 6},
    {854, 5, Seq(0) | Seq(2) | Seq(3) | Seq(4), S::kObject, 2, 6},
    {855, 5, Seqs(0, 4), S::kObject, 2, 6},
    {856, 3, Seqs(0, 2), S::kObject, 2, 6},
    {857, 6, Seqs(0, 5), S::kObject, 2, 6}, {858, 9, Seqs(0, 8), S::kObject, 2, 6},
    {865, 2, Seqs(0, 1), S::kObject, 2, 6},
    {899, 6, Seq(0) | Seq(2) | Seq(4) | Seq(5), S::kObject, 4, 6},
    {900, 2, Seqs(0, 1), S::kObject, 2, 6},
    {910, 14, Seqs(0, 13) & ~(Seq(1) | Seq(3) | Seq(6) | Seq(8)), S::kObject, 2, 6},
    {920, 3, Seqs(0, 2), S::kObject, 2, 6},
    {930, 6, Seqs(0, 5), S::kObject, 2, 6},
    {940, 6, Seqs(1, 5), S::kObject, 2, 6},
};

// Her skill cards (card 100 + 4 x version + skill; each basic card names
// the version 1 card it leads to, version 1 the version 2 one) and her
// spell cards. The deck holds every spell card and skill card 100, with the
// spells the shared computer control plays (200, 201, 202, 205) thrice, so
// that computer matches use them.
const SampleCard kCards[] = {
    {100, "Rift Pillar", 1, 0, 1, 104, 1, -1},  {101, "Rising Spin", 1, 1, 1, 105, 2, -1},
    {102, "Charge Trap", 1, 2, 2, 106, 3, -1},  {103, "Rift Step", 1, 3, 2, 107, 4, -1},
    {104, "Blade Fan", 1, 4, 3, 108, 1, -1},    {105, "Held Orb", 1, 5, 3, 109, 2, -1},
    {106, "Closing Pair", 1, 6, 4, 110, 3, -1}, {107, "Rift Dash", 1, 7, 4, 111, 4, -1},
    {108, "Orbit Spell", 1, 8, 4, 0, 0, -1},    {109, "Screen Rift", 1, 9, 4, 0, 0, -1},
    {110, "Watching Eye", 1, 10, 5, 0, 0, -1},  {111, "Stored Point", 1, 11, 5, 0, 0, -1},
    {200, "Turning Disc", 2, 2, 2, 0, 0, -1},       {201, "Seeking Slash", 2, 2, 2, 0, 0, -1},
    {202, "Border Runner", 2, 3, 3, 0, 0, -1},      {203, "Drawing Vortex", 2, 3, 3, 0, 0, -1},
    {204, "Bounding Ball", 2, 3, 3, 0, 0, -1},      {205, "Edge Lightning", 2, 4, 4, 0, 0, -1},
    {206, "Falling Stars", 2, 4, 4, 0, 0, -1},      {207, "Orbit Strikes", 2, 3, 3, 0, 0, -1},
    {208, "Watching Gates", 2, 5, 5, 0, 0, -1},     {215, "Rolling Wave", 2, 4, 4, 0, 0, -1},
};
const int kDeck[20] = {100, 100, 200, 200, 200, 201, 201, 201, 202, 202,
                       202, 203, 204, 205, 205, 205, 206, 207, 208, 215};
// Her phase cards as a story opponent, by the groups her card-driven control
// tells apart.
const SampleCard kStoryCards[] = {
    {0, "Ring of Blades", 0, 2000, 1, 0, 0, -1},  {1, "Circle of Blades", 0, 2500, 1, 0, 0, -1},
    {2, "Crown of Blades", 0, 3000, 1, 0, 0, -1}, {3, "Halo of Blades", 0, 3500, 1, 0, 0, -1},
    {4, "Rising Gap", 0, 2500, 1, 0, 0, -1},      {5, "Tearing Gap", 0, 3000, 1, 0, 0, -1},
    {6, "Opening Gap", 0, 3500, 1, 0, 0, -1},     {7, "Endless Gap", 0, 4000, 1, 0, 0, -1},
    {8, "Gate Barrage", 0, 3000, 1, 0, 0, -1},    {9, "Gate Storm", 0, 3500, 1, 0, 0, -1},
    {10, "Gate Rain", 0, 4000, 1, 0, 0, -1},      {11, "Gate Flood", 0, 4500, 1, 0, 0, -1},
    {12, "Orbit Wave", 0, 3500, 1, 0, 0, -1},     {13, "Orbit Tide", 0, 4000, 1, 0, 0, -1},
    {14, "Orbit Surge", 0, 4500, 1, 0, 0, -1},    {15, "Orbit Flood", 0, 5000, 1, 0, 0, -1},
    {16, "Ring Beams", 0, 4000, 1, 0, 0, -1},     {17, "Ring Lances", 0, 4500, 1, 0, 0, -1},
    {18, "Ring Spears", 0, 5000, 1, 0, 0, -1},    {19, "Ring of Ends", 0, 5500, 1, 0, 0, -1},
};
// clang-format on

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
    shapes.insert(shapes.end(), std::begin(kSkillShapes), std::end(kSkillShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    shapes.insert(shapes.end(), std::begin(kSpellShapes), std::end(kSpellShapes));
    shapes.insert(shapes.end(), std::begin(kStoryShapes), std::end(kStoryShapes));
    shapes.insert(shapes.end(), std::begin(kSpellObjectShapes), std::end(kSpellObjectShapes));
    // The landed weight (810, sequences 1 to 3) fades by 5 in its frame 1:
    // that frame lasts the whole fade, or the weight stood half faded for
    // the rest of its frames.
    std::vector<FrameValues> values;
    for (int s = 1; s <= 3; ++s) values.push_back({810, s, 1, {0, 0, 0}, 60});
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("zimora", shapes, values);
    for (ArchiveEntry& e : SampleFighterSounds("zimora", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/zimora/spellcard.csv", SampleCardTableCsv(kCards)});
    entries.push_back({"data/csv/zimora/storySpell.csv", SampleStoryCardTableCsv(kStoryCards)});
    std::vector<std::string> deck;
    for (int id : kDeck) deck.push_back(std::to_string(id));
    const std::string deckText = EncodeCsv({deck});
    entries.push_back({"data/csv/zimora/deck.csv", {deckText.begin(), deckText.end()}});
    AddSampleCardPictures(entries, "zimora", kCards);
    return entries;
}

}  // namespace tools
