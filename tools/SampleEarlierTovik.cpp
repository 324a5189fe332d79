#include "tools/SampleEarlierTovik.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <string>

#include "tools/SampleBattle.h"
#include "tools/SampleCards.h"
#include "tools/SampleScenario.h"
#include "tools/SampleTovik.h"

namespace tools {

namespace earliertovik {
namespace {

// The sequences of his earlier actions that hold until his rules move on
// (bit n: sequence n); the others play through. Ids sharing a rule share a
// line.
struct Hold {
    int first, last;
    uint64_t sequences;
};
// clang-format off
constexpr Hold kHolds[] = {
    {6, 8, 0x2}, {9, 9, 0x1}, {197, 198, 0x2}, {200, 200, 0x2}, {223, 223, 0x2},
    {201, 201, 0x4}, {224, 224, 0x4}, {202, 203, 0x4}, {208, 212, 0x6}, {220, 222, 0x6},
    {214, 214, 0x1E},
    {302, 302, 0xE}, {306, 306, 0x2}, {310, 310, 0x2},
    {400, 401, 0x2}, {402, 402, 0x8}, {404, 406, 0x2}, {410, 410, 0xA}, {411, 411, 0x12},
    {412, 412, 0x2}, {414, 414, 0xA}, {415, 415, 0x12}, {420, 420, 0x2}, {422, 422, 0x2},
    {430, 430, 0xA}, {431, 431, 0x8}, {432, 432, 0xA},
    {500, 500, 0xE}, {504, 504, 0x2}, {505, 506, 0x4}, {510, 510, 0xA}, {512, 512, 0xA}, {520, 526, 0xA},
    {560, 573, 0xA}, {600, 602, 0x2}, {603, 603, 0x28},
    {604, 604, 0x2}, {605, 605, 0xA}, {606, 606, 0xA}, {607, 607, 0xE},
    {608, 608, 0xA}, {658, 658, 0x1A}, {610, 610, 0x2}, {611, 611, 0x4}, {613, 613, 0x2},
    {619, 619, 0x32},
    {707, 708, 0x2}, {710, 710, 0x2}, {711, 711, 0x4}, {720, 720, 0xFA},
    {730, 730, 0x2}, {732, 732, 0x2}, {731, 731, 0x6}, {733, 733, 0x6},
    {795, 795, 0x1}, {797, 798, 0xB},
};
// Where the earlier rules need other shapes than the later game's: frames
// the rules name, the story ring's eight sequences, the actions the later
// game lacks, and objects whose first frame lasts as long as their rules
// let them fly.
const FighterShape kEarlierShapes[] = {
    {612, 3, 0, FighterShape::kGround, 6, 3},  {710, 3, 0, FighterShape::kGround, 6, 3},
    {711, 4, 0, FighterShape::kAir, 8, 3},     {720, 9, 0, FighterShape::kAir, 4, 3},
    {730, 3, 0, FighterShape::kGround, 6, 3},  {732, 3, 0, FighterShape::kGround, 6, 3},
    {731, 4, 0, FighterShape::kGround, 3, 3},  {733, 4, 0, FighterShape::kGround, 3, 3},
    {859, 5, All(5), FighterShape::kObject, 4, 250},
    {860, 5, All(5), FighterShape::kObject, 2, 6},
    {861, 6, All(6), FighterShape::kObject, 2, 250},
    {863, 7, All(7), FighterShape::kObject, 2, 20},
    {901, 22, All(22), FighterShape::kObject, 2, 6},
    {921, 4, All(4), FighterShape::kObject, 2, 250},
};
// clang-format on

// His skill cards (the first version of each skill, one slot each) and his
// spell cards; 209, 214 and 216..218 start nothing and are left out.
// clang-format off
const SampleCard kCards[] = {
    {100, "Tovik Skill A", 1, 0, 1, 104, 1, -1}, {101, "Tovik Skill B", 1, 1, 1, 105, 2, -1},
    {102, "Tovik Skill C", 1, 2, 2, 106, 3, -1}, {103, "Tovik Skill D", 1, 3, 2, 107, 4, -1},
    {200, "Tovik Spell 200", 2, 1, 1, 0, 0, -1}, {201, "Tovik Spell 201", 2, 1, 1, 0, 0, -1},
    {202, "Tovik Spell 202", 2, 1, 2, 0, 0, -1}, {203, "Tovik Spell 203", 2, 1, 2, 0, 0, -1},
    {204, "Tovik Spell 204", 2, 1, 2, 0, 0, -1}, {205, "Tovik Spell 205", 2, 1, 2, 0, 0, -1},
    {206, "Tovik Spell 206", 2, 1, 3, 0, 0, -1}, {207, "Tovik Spell 207", 2, 1, 3, 0, 0, -1},
    {208, "Tovik Spell 208", 2, 1, 2, 0, 0, -1}, {210, "Tovik Spell 210", 2, 1, 2, 0, 0, -1},
    {211, "Tovik Spell 211", 2, 1, 2, 0, 0, -1}, {212, "Tovik Spell 212", 2, 1, 2, 0, 0, -1},
    {213, "Tovik Spell 213", 2, 1, 1, 0, 0, -1}, {215, "Tovik Spell 215", 2, 1, 3, 0, 0, -1},
    {219, "Tovik Spell 219", 2, 1, 3, 0, 0, -1},
};
// His phases as a story opponent (type 255, the cost the phase's health),
// by the groups his card-driven control tells apart: the shots (0..3), the
// ring of objects (4..7) and the gusts (8..11).
const SampleCard kStoryCards[] = {
    {0, "Tovik Phase 0", 255, 250, 9, 0, 0, -1},   {1, "Tovik Phase 1", 255, 250, 9, 0, 0, -1},
    {2, "Tovik Phase 2", 255, 250, 9, 0, 0, -1},   {3, "Tovik Phase 3", 255, 250, 9, 0, 0, -1},
    {4, "Tovik Phase 4", 255, 300, 9, 0, 0, -1},   {5, "Tovik Phase 5", 255, 300, 9, 0, 0, -1},
    {6, "Tovik Phase 6", 255, 300, 9, 0, 0, -1},   {7, "Tovik Phase 7", 255, 300, 9, 0, 0, -1},
    {8, "Tovik Phase 8", 255, 300, 9, 0, 0, -1},   {9, "Tovik Phase 9", 255, 300, 9, 0, 0, -1},
    {10, "Tovik Phase 10", 255, 300, 9, 0, 0, -1}, {11, "Tovik Phase 11", 255, 300, 9, 0, 0, -1},
};
// clang-format on
// The default deck: every spell card he has, and those the shared computer
// control plays most (205, 208, 211) once more, so that computer matches use
// them. A skill card at the front of the hand would wait there for ever
// under that control, so none is dealt.
constexpr int kDeck[] = {200, 201, 202, 203, 204, 205, 206, 207, 208, 210,
                         211, 212, 213, 215, 219, 205, 208, 208, 211, 211};

std::vector<int> Sounds() {
    std::vector<int> sounds;
    for (int n = 0; n <= 41; ++n) sounds.push_back(n);
    return sounds;
}

// His later shapes with the earlier rules' holds: every held sequence and
// one after it exist.
std::vector<FighterShape> EarlierShapes() {
    std::vector<FighterShape> shapes = SampleTovikShapes();
    for (FighterShape& s : shapes) {
        // The held shots' glow asks for the particle's sequence 5.
        if (s.id == 810) s = {810, 6, All(6), FighterShape::kObject};
        // The sweep's carrier flies off through its sequences 1 and 2; the
        // charge, its body and the sparks (5) hold.
        if (s.id == 858)
            s = {858, 6, (1u << 3) | (1u << 4) | (1u << 5), FighterShape::kObject, 4, 15};
        // The story bombs burst within 100 of the player and leave a field
        // there: a shot's box would never reach the player it burst for.
        if (s.id == 900) s.reach = 100;
        if (s.id >= 800) continue;
        s.loopSequences = 0;
        for (const Hold& h : kHolds)
            if (s.id >= h.first && s.id <= h.last) s.loopSequences = h.sequences;
        const int needed = static_cast<int>(std::bit_width(s.loopSequences)) + 1;
        s.sequences = std::max(s.sequences, needed);
    }
    for (const FighterShape& e : kEarlierShapes) {
        FighterShape shape = e;
        for (const Hold& h : kHolds)
            if (shape.id < 800 && shape.id >= h.first && shape.id <= h.last)
                shape.loopSequences = h.sequences;
        const auto it = std::find_if(shapes.begin(), shapes.end(),
                                     [&](const FighterShape& s) { return s.id == shape.id; });
        if (it != shapes.end())
            *it = shape;
        else
            shapes.push_back(shape);
    }
    return shapes;
}

// His story: Bexla at the shrine, then his own double; both opponents play
// their card-driven phases (his: the shots or the ring, then the gusts).
const char kStoryTable[] =
    "2\n"
    "1,bexla,2\n"
    "10,10,11,11,0\n"
    "12,12,13,13,0\n"
    "2,tovik,2\n"
    "0,0,4,4,0\n"
    "8,8,8,8,0\n";

// The sections the story battle jumps to after a fight.
std::string Sections(const std::string& win, const std::string& lose) {
    return "Label:Win\n"
           "Face:tovik,smile\n"
           "Result:\n" +
           win +
           "@\n"
           "End:\n"
           "Label:Lose\n"
           "Face:tovik,angry\n" +
           lose +
           "@\n"
           "End:\n"
           "Label:Continue\n"
           "End:\n";
}

const char kStage1[] =
    "# Tovik, stage 1: the talk before the fight.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:tovik,160,0,0,C0C0FF\n"
    "Label:Start\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "Face:tovik,normal\n"
    "The stars fell short of the shrine.\\\n"
    "Someone there has them.@\n"
    "Background:\n"
    "End:\n";

const char kStage2[] =
    "# Tovik, stage 2: his double.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:tovik,160,0,0,C0C0FF\n"
    "Label:Start\n"
    "Face:tovik,angry\n"
    "Color:FFE080\n"
    "Another of me has my stars.@\n"
    "End:\n";

const char kEnding[] =
    "# Tovik's ending: the staff roll moves the text on by itself.\n"
    "Character:tovik,200,0,0,C0C0FF\n"
    "Label:Start\n"
    "CG:BLACK,0,0\n"
    "Sleep:60\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "CG:\n"
    "Face:tovik,smile\n"
    "The stars are back in the sky.\\\n"
    "StaffRoll:\n"
    "Next:180\n"
    "Thank you for playing.\\\n"
    "Next:300\n"
    "The night is clear.@\n";

std::vector<uint8_t> Text(const std::string& t) { return {t.begin(), t.end()}; }

}  // namespace
}  // namespace earliertovik

std::vector<ArchiveEntry> SampleEarlierTovikEntries() {
    using namespace earliertovik;
    std::vector<ArchiveEntry> entries =
        SampleShapedFighterEntries("tovik", EarlierShapes(), {}, PatternGame::kEarlier);
    for (ArchiveEntry& e : SampleFighterSounds("tovik", Sounds())) entries.push_back(std::move(e));
    entries.push_back({"data/csv/tovik/spellcard.csv", SampleEarlierCardTableCsv(kCards)});
    AddSampleCardPictures(entries, "tovik", kCards);
    AddSampleDeck(entries, "tovik", kDeck);
    entries.push_back(
        {"data/csv/tovik/storySpell.csv", SampleEarlierStoryCardTableCsv(kStoryCards)});
    AddSampleCardPictures(entries, "tovik", kStoryCards);
    // His story's pictures come from the scenes both games draw alike.
    for (ArchiveEntry& e : SampleScenarioEntries())
        if (e.name.rfind("data/character/tovik/stand/", 0) == 0) entries.push_back(std::move(e));
    entries.push_back({"data/scenario/tovik/win.txt", SampleEarlierWinQuotes("tovik")});
    // His spell cards show background picture 5: the placeholder's one
    // picture under each number.
    for (size_t i = 0, n = entries.size(); i < n; ++i) {
        if (entries[i].name != "data/character/tovik/back/spell000.bmp") continue;
        for (const char* k : {"001", "002", "003", "004", "005"}) {
            ArchiveEntry copy = entries[i];
            copy.name = std::string("data/character/tovik/back/spell") + k + ".bmp";
            entries.push_back(std::move(copy));
        }
        break;
    }
    const std::string d = "data/scenario/tovik/";
    entries.push_back(
        {d + "000.txt", Text(kStage1 + Sections("On to the tower.", "The stars are lost..."))});
    entries.push_back(
        {d + "001.txt", Text(kStage2 + Sections("Only one of us shines.", "Outshone..."))});
    entries.push_back({d + "ed.txt", Text(kEnding)});
    entries.push_back({"data/csv/tovik/story.csv", Text(kStoryTable)});
    return entries;
}

}  // namespace tools
