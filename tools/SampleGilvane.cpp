#include "tools/SampleGilvane.h"

#include <string>

#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"

namespace tools {

namespace gilvane {
namespace {

using S = FighterShape;

// Sequences (and holding sequences) as Gilvane's rules read them: take-offs
// in sequence 0, rises and falls that hold until the rules or a landing move
// on, enough frames for every frame number an action's script names.
// clang-format off
const FighterShape kMovementShapes[] = {
    {6, 3, Seq(1) | Seq(2), S::kAir}, {7, 3, Seq(1) | Seq(2), S::kAir},
    {8, 3, Seq(1) | Seq(2), S::kAir},
    {197, 1, 0, S::kGround, 8, 3}, {198, 1, 0, S::kGround, 8, 3}, {199, 1, 0, S::kGround, 6, 3},
    {200, 2, Seq(1), S::kGround, 3, 3}, {223, 2, Seq(1), S::kGround, 3, 3},
    {201, 3, Seq(1), S::kAir, 3, 3}, {224, 3, Seq(1), S::kAir, 3, 3},
    {202, 3, Seq(2), S::kAir, 3, 3}, {203, 3, Seq(2), S::kAir, 3, 3},
    {225, 3, Seq(2), S::kAir}, {226, 3, Seq(2), S::kAir},
    {204, 1, 0, S::kGround},
    {208, 3, Seq(1) | Seq(2), S::kAir}, {209, 3, Seq(1) | Seq(2), S::kAir},
    {210, 3, Seq(1) | Seq(2), S::kAir}, {211, 3, Seq(1) | Seq(2), S::kAir},
    {212, 3, Seq(1) | Seq(2), S::kAir}, {220, 3, Seq(1) | Seq(2), S::kAir},
    {221, 3, Seq(1) | Seq(2), S::kAir}, {222, 3, Seq(1) | Seq(2), S::kAir},
    {214, 12, Seq(2) | Seq(5) | Seq(7), S::kAir}, {215, 1, 0, S::kGround},
    // The homing flight: take-off, forward 1 into 2 and backward 3 into 4
    // held while it flies, then the two ends.
    {217, 7, Seq(2) | Seq(4), S::kAir},
};
// Normal attacks: the held versions are sequence 1; the bullet attacks last
// long enough for their bursts and streams to leave.
const FighterShape kAttackShapes[] = {
    {300, 1, 0, S::kGround, 5, 3}, {330, 1, 0, S::kGround, 5, 3},
    {301, 2, 0, S::kGround, 7, 3}, {302, 2, 0, S::kGround, 8, 3},
    {303, 1, 0, S::kGround, 5, 3}, {304, 2, 0, S::kGround, 10, 3},
    {305, 1, 0, S::kGround, 8, 3}, {306, 1, 0, S::kAir, 9, 3},
    {307, 2, 0, S::kAir, 14, 3}, {308, 2, 0, S::kAir, 7, 3},
    {309, 3, Seq(1), S::kAir, 6, 3},
    {320, 1, 0, S::kGround, 12, 3}, {321, 1, 0, S::kGround, 10, 3},
    {400, 2, 0, S::kGround, 9, 4}, {401, 2, 0, S::kGround, 9, 4},
    {402, 2, 0, S::kGround, 9, 4}, {407, 2, 0, S::kGround, 9, 4},
    {404, 3, 0, S::kAir, 15, 3}, {406, 3, 0, S::kAir, 15, 3}, {409, 3, 0, S::kAir, 15, 3},
    {408, 1, 0, S::kGround, 13, 3},
    {410, 1, 0, S::kGround, 8, 3}, {411, 2, 0, S::kGround, 8, 3},
    {412, 1, 0, S::kGround, 8, 3},
    {414, 2, 0, S::kAir, 17, 3}, {415, 3, 0, S::kAir, 15, 3}, {416, 2, 0, S::kAir, 8, 3},
    {418, 1, 0, S::kGround, 8, 3},
};
// Skill actions: streams and charges hold their sequence 1 until the rules
// move on; the spears' held pose holds sequence 4.
const FighterShape kSpecialShapes[] = {
    {525, 1, 0, S::kGround, 8, 3}, {526, 1, 0, S::kGround, 8, 3},
    {527, 2, 0, S::kAir, 17, 3}, {528, 2, 0, S::kAir, 17, 3},
    {530, 1, 0, S::kGround, 16, 4}, {531, 1, 0, S::kGround, 16, 4},
    {545, 4, Seq(1), S::kGround, 5, 3}, {546, 4, Seq(1), S::kGround, 5, 3},
    {547, 5, Seq(1), S::kAir, 10, 3}, {548, 5, Seq(1), S::kAir, 10, 3},
    {550, 5, Seq(1) | Seq(2) | Seq(3), S::kGround, 4, 3},
    {551, 5, Seq(1) | Seq(2) | Seq(3), S::kGround, 4, 3},
    {570, 6, Seq(1) | Seq(4), S::kGround, 3, 3}, {571, 6, Seq(1) | Seq(4), S::kGround, 3, 3},
    {599, 1, 0, S::kGround, 8, 3},
    {500, 2, 0, S::kGround, 9, 3}, {501, 2, 0, S::kGround, 9, 3},
    {502, 3, 0, S::kAir, 6, 3}, {503, 3, 0, S::kAir, 6, 3},
    {505, 3, Seq(1), S::kGround, 4, 3}, {506, 3, Seq(1), S::kGround, 4, 3},
    {507, 4, Seq(1), S::kAir, 8, 3}, {508, 4, Seq(1), S::kAir, 8, 3},
    {510, 2, 0, S::kGround, 8, 3}, {511, 2, 0, S::kGround, 8, 3},
    {520, 2, 0, S::kGround, 7, 3}, {521, 2, 0, S::kGround, 7, 3},
    {540, 5, Seq(1) | Seq(3), S::kGround, 4, 3}, {541, 5, Seq(1) | Seq(3), S::kGround, 4, 3},
    {580, 2, 0, S::kGround, 6, 3}, {581, 2, 0, S::kGround, 6, 3},
    {560, 3, Seq(1), S::kGround, 4, 3}, {561, 3, Seq(1), S::kGround, 4, 3},
    {565, 2, 0, S::kGround, 7, 3}, {566, 2, 0, S::kGround, 7, 3},
    {567, 2, 0, S::kAir, 11, 3}, {568, 2, 0, S::kAir, 11, 3},
    {585, 3, Seq(1), S::kGround, 5, 3}, {586, 3, Seq(1), S::kGround, 5, 3},
    {590, 3, Seq(1), S::kGround, 8, 3}, {591, 3, Seq(1), S::kGround, 8, 3},
};
// Spell cards and the own system-card actions.
const FighterShape kSpellShapes[] = {
    {600, 1, 0, S::kGround, 14, 3}, {601, 3, Seq(1), S::kGround, 5, 3},
    {651, 4, Seq(1), S::kAir, 5, 3}, {602, 3, Seq(1), S::kGround, 3, 3},
    {603, 4, Seq(1) | Seq(2), S::kGround, 9, 3}, {604, 4, Seq(1) | Seq(2), S::kGround, 3, 3},
    {605, 3, Seq(1), S::kGround, 6, 3}, {610, 3, Seq(1), S::kGround, 4, 3},
    {606, 3, Seq(1), S::kGround, 6, 3}, {607, 1, 0, S::kGround, 12, 3},
    {611, 3, Seq(1), S::kGround, 5, 3}, {661, 4, Seq(1), S::kAir, 5, 3},
    {612, 3, Seq(1), S::kGround, 10, 3}, {613, 3, Seq(1), S::kGround, 9, 3},
    {615, 3, Seq(1), S::kGround, 10, 3},
    {695, 1, 0, S::kGround, 8, 3}, {696, 1, 0, S::kGround, 6, 3},
};
// Story actions: the card phase opening, the barrages, the leap and the
// scripted entrances; 740, 759 and 773 (and object 941) have no script and
// hold still.
const FighterShape kStoryShapes[] = {
    {139, 1, 0, S::kGround},
    {770, 1, 0, S::kGround, 9, 4}, {730, 3, Seq(1), S::kAir, 4, 4},
    {710, 5, Seq(1) | Seq(3), S::kGround, 5, 4},
    {740, 1, Seq(0), S::kGround}, {759, 1, Seq(0), S::kGround}, {773, 1, Seq(0), S::kGround},
    {720, 7, Seq(1) | Seq(3) | Seq(5), S::kAir, 3, 4}, {721, 3, Seq(1), S::kAir, 3, 4},
    {788, 3, 0, S::kGround}, {795, 2, Seq(0), S::kAir},
    {797, 4, Seq(0) | Seq(2), S::kAir}, {798, 4, Seq(0) | Seq(2), S::kAir},
};
// Objects: the ones whose life their rules decide (flight, fades, the
// owner's frames) hold their sequences, so that no piece plays on into the
// next sequence and takes up another role (a ring turning into a warning
// spot would raise pillars without end); the decorations with no rule of
// their own end with their animation.
const FighterShape kObjectShapes[] = {
    {800, 4, Seq(0), S::kObject, 3, 40},
    {801, 13, 0x17FDu, S::kObject, 2, 200},
    {810, 8, Seq(0) | Seq(1) | Seq(6), S::kObject, 2, 20},
    {815, 6, 0x3Fu, S::kObject, 2, 10},
    {811, 2, 0x3u, S::kObject, 2, 10}, {826, 3, 0x7u, S::kObject, 2, 10}, {812, 3, 0x7u, S::kObject, 2, 10},
    {820, 3, Seq(0) | Seq(1) | Seq(2), S::kObject, 2, 10},
    {830, 6, 0x3Fu, S::kObject, 2, 10},
    // The lance's re-aim (5) spins in frame 0, aims on entering frame 1 and
    // flies out to its end: come round again, it aimed anew every 20 updates
    // and circled the opponent for good.
    {825, 6, Seqs(0, 4), S::kObject, 3, 10},
    {831, 4, 0xFu, S::kObject, 2, 10},
    {832, 3, 0x7u, S::kObject, 2, 10},
    {816, 7, 0x7Fu, S::kObject, 2, 10},
    {817, 4, 0xFu, S::kObject, 2, 10},
    {821, 11, 0x7FFu, S::kObject, 2, 20},
    {822, 5, Seq(0), S::kObject, 2, 10},
    {827, 9, 0x1FFu, S::kObject, 2, 10},
    {807, 1, Seq(0), S::kObject},
    {855, 20, 0xFFFFFu, S::kObject, 2, 10}, {860, 1, Seq(0), S::kObject, 2, 10},
    {850, 7, 0x7Bu, S::kObject, 2, 10}, {851, 4, 0xFu, S::kObject, 2, 10},
    {852, 4, 0xFu, S::kObject, 2, 10}, {853, 8, 0xFFu, S::kObject, 2, 10},
    {854, 10, 0x3FFu, S::kObject, 2, 10}, {890, 1, Seq(0), S::kObject, 14, 3},
    {861, 6, 0x33u, S::kObject, 2, 10}, {862, 4, 0xFu, S::kObject, 2, 10},
    {863, 4, 0xFu, S::kObject, 2, 10},
    // The barrier keeps her from harm while it stands and bursts once hits
    // wear it down: the other side's attacks must strike it.
    {856, 6, 0x3Fu, S::kObject, 2, 10, 0, true}, {857, 12, 0xFFFu, S::kObject, 2, 10},
    {910, 6, Seq(1) | Seq(2) | Seq(3), S::kObject, 2, 10},
    {900, 6, 0xFu, S::kObject, 2, 10}, {941, 4, 0xFu, S::kObject}, {970, 2, 0x3u, S::kObject, 2, 10},
    {992, 1, 0, S::kObject}, {993, 1, 0, S::kObject}, {994, 1, 0, S::kObject},
    {995, 1, 0, S::kObject},
    {848, 14, Seq(6) | Seq(9) | Seq(10) | Seq(11) | Seq(12) | Seq(13), S::kObject, 2, 6},
    {990, 1, 0, S::kObject}, {991, 1, 0, S::kObject},
    {998, 2, Seq(0), S::kObject}, {999, 1, Seq(0), S::kObject},
};
// Gilvane's cards: the skills whose first versions are built (card id
// 100 + 5 x version + skill); skills and versions not built yet stay out of
// the table and the deck, as the decision refuses them.
const SampleCard kCards[] = {
    {100, "Gale Bolt", 1, 0, 1, 105, 1, -1},  {105, "Gale Stream", 1, 5, 2, 110, 1, -1},
    {110, "Gale Body", 1, 10, 3, 0, 0, -1},   {101, "Rising Pillar", 1, 1, 1, 106, 2, -1},
    {106, "Floating Bubble", 1, 6, 2, 111, 2, -1}, {111, "Sticking Bubbles", 1, 11, 3, 0, 0, -1},
    {102, "Updraft", 1, 2, 2, 107, 3, -1},   {107, "Whirlwind", 1, 7, 2, 112, 3, -1},
    {112, "Gale Beam", 1, 12, 3, 0, 0, -1},   {103, "Lance Fan", 1, 3, 2, 108, 4, -1},
    {108, "Bouncing Disc", 1, 8, 3, 113, 4, -1}, {113, "Spear Rain", 1, 13, 3, 0, 0, -1},
    {104, "Stone Row", 1, 4, 2, 109, 5, -1}, {109, "Stone Spikes", 1, 9, 3, 114, 5, -1},
    {114, "Stone Aura", 1, 14, 4, 0, 0, -1},
    {200, "Thrown Boulder", 2, 2, 2, 0, 0, -1}, {201, "Bolt Fans", 2, 2, 2, 0, 0, -1},
    {202, "Orb Flight", 2, 3, 3, 0, 0, -1},    {203, "Sun Sphere", 2, 4, 4, 0, 0, -1},
    {204, "Pillar Circle", 2, 3, 3, 0, 0, -1},
    {205, "Five Stones", 2, 3, 3, 0, 0, -1},  {210, "Spirit Circle", 2, 2, 2, 0, 0, -1},
    {211, "Rising Bolts", 2, 2, 2, 0, 0, -1},  {212, "Marching Pillars", 2, 4, 4, 0, 0, -1},
    {213, "Seed Spiral", 2, 5, 4, 0, 0, -1},   {206, "Stone Barrier", 2, 3, 3, 0, 0, -1},
    {207, "Spiral Sparks", 2, 4, 4, 0, 0, -1},
};
// As a story opponent: the core barrage phases 0..3, the volley phases
// 4..7 and the leap phases 8..11.
const SampleCard kStoryCards[] = {
    {0, "Spinning Core Sign", 0, 2000, 1, 0, 0, -1},  {1, "Spinning Core", 0, 2500, 1, 0, 0, -1},
    {2, "Spinning Core Storm", 0, 3000, 1, 0, 0, -1}, {3, "Spinning Core Tempest", 0, 3500, 1, 0, 0, -1},
    {4, "Hovering Volley Sign", 0, 2000, 1, 0, 0, -1}, {5, "Hovering Volley", 0, 2500, 1, 0, 0, -1},
    {6, "Hovering Volley Storm", 0, 3000, 1, 0, 0, -1}, {7, "Hovering Tempest", 0, 3500, 1, 0, 0, -1},
    {8, "Leaping Sign", 0, 2000, 1, 0, 0, -1},  {9, "Leaping Wind", 0, 2500, 1, 0, 0, -1},
    {10, "Leaping Gale", 0, 3000, 1, 0, 0, -1}, {11, "Leaping Storm", 0, 3500, 1, 0, 0, -1},
};
const int kDeck[20] = {100, 105, 110, 101, 106, 111, 102, 107, 112, 103,
                       108, 113, 104, 109, 114, 201, 205, 206, 207, 211};
// clang-format on

// The sounds the code of these actions and objects plays.
std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 23; ++n) sounds.push_back(n);
    for (int n = 50; n <= 60; ++n) sounds.push_back(n);
    for (int n = 63; n <= 65; ++n) sounds.push_back(n);
    return sounds;
}

}  // namespace
}  // namespace gilvane

std::vector<ArchiveEntry> SampleGilvaneEntries() {
    using namespace gilvane;
    std::vector<FighterShape> shapes;
    shapes.insert(shapes.end(), std::begin(kMovementShapes), std::end(kMovementShapes));
    shapes.insert(shapes.end(), std::begin(kAttackShapes), std::end(kAttackShapes));
    shapes.insert(shapes.end(), std::begin(kSpecialShapes), std::end(kSpecialShapes));
    shapes.insert(shapes.end(), std::begin(kSpellShapes), std::end(kSpellShapes));
    shapes.insert(shapes.end(), std::begin(kStoryShapes), std::end(kStoryShapes));
    shapes.insert(shapes.end(), std::begin(kObjectShapes), std::end(kObjectShapes));
    std::vector<ArchiveEntry> entries = SampleShapedFighterEntries("gilvane", shapes);
    for (ArchiveEntry& e : SampleFighterSounds("gilvane", Sounds()))
        entries.push_back(std::move(e));
    entries.push_back({"data/csv/gilvane/spellcard.csv", SampleCardTableCsv(kCards)});
    entries.push_back({"data/csv/gilvane/storySpell.csv", SampleStoryCardTableCsv(kStoryCards)});
    AddSampleDeck(entries, "gilvane", kDeck);
    AddSampleCardPictures(entries, "gilvane", kCards);
    return entries;
}

}  // namespace tools
