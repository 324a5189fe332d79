#include "tools/SampleBattle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/Formats.h"
#include "tools/PatternFormat.h"

namespace tools {

namespace battle {
namespace {

template <class Pixel>
struct Canvas {
    int width, height;
    std::vector<Pixel> pixels;

    Canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, Pixel{}) {}
    void Put(int x, int y, Pixel p) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[static_cast<size_t>(y) * width + x] = p;
    }
    // An ellipse standing on (cx, bottom), outlined.
    void Ellipse(int cx, int bottom, int rx, int ry, Pixel fill, Pixel outline) {
        const int cy = bottom - ry;
        for (int y = -ry; y <= ry; ++y) {
            for (int x = -rx; x <= rx; ++x) {
                const double d =
                    static_cast<double>(x * x) / (rx * rx) + static_cast<double>(y * y) / (ry * ry);
                if (d <= 1.0) Put(cx + x, cy + y, d > 0.8 ? outline : fill);
            }
        }
    }
    // The number as a mark that reads the same mirrored (the games draw a
    // fighter and its effects facing either way): one row per digit, top to
    // bottom, of as many dots as the digit (a bar for 0), each row centred
    // on (cx, top); dots and gaps scale pixels wide.
    void Mark(int value, int cx, int top, int scale, Pixel ink) {
        const std::string digits = std::to_string(value);
        for (size_t row = 0; row < digits.size(); ++row) {
            const int y = top + static_cast<int>(row) * 2 * scale, n = digits[row] - '0';
            const int w = n == 0 ? 4 * scale : (2 * n - 1) * scale;
            for (int x = 0; x < w; ++x)
                if (n == 0 || (x / scale) % 2 == 0)
                    for (int sy = 0; sy < scale; ++sy) Put(cx - w / 2 + x, y + sy, ink);
        }
    }
};

// ---- The common character set -------------------------------------------

enum Kind { kStand, kCrouch, kAir, kLying, kAttack, kProjectile };

// Palette entries of the common pictures.
enum : uint8_t { kClear = 0, kOutline = 1, kInk = 2, kFamilyBase = 3 };
const std::vector<uint32_t> kCommonColours = {
    0x000000, 0x101018, 0xFFFFFF,
    0x3060E0,  // movement
    0xE04040,  // hit reactions
    0x40C060,  // guards
    0x40D0D0,  // air recovery
    0xE0D040,  // get-ups
    0x9050E0,  // dashes and flight
    0xF09030,  // attack
    0xE040C0,  // projectile
};

struct ActionPlan {
    int id;
    int sequences;
    Kind kind;
    uint32_t frameFlags;
    bool loop;
    uint8_t family;  // palette index
    // Sequences (bit n: sequence n) that hold until the fighter's rules move
    // on, such as a fall that lasts until the landing.
    uint64_t loopSequences = 0;
    // Frames per sequence (at least 2) and their duration in ticks.
    int frames = 2;
    int16_t duration = 6;
    // A shaped fighter's attack (300..699): its frames can hit, so matches
    // of the sample fighters reach knock-outs.
    bool strikes = false;
    // A shaped fighter's hits weigh more than the placeholder's (below).
    bool shaped = false;
    int16_t reach = 0;  // a projectile's: as FighterShape::reach
};

constexpr uint32_t kStandFlags = 0x1 | 0x10;   // standing, can guard
constexpr uint32_t kCrouchFlags = 0x2 | 0x10;  // crouching, can guard
constexpr uint32_t kAirFlags = 0x4 | 0x10;     // airborne, can guard
constexpr uint32_t kAttackFlags = 0x1;         // standing, cannot guard while it swings
constexpr uint32_t kCanGuardFlag = 0x10;
constexpr uint32_t kDestructibleFlag = 0x40;  // an object's
// A story opponent's scripted attacks.
constexpr int kFirstStoryAttack = 710;
constexpr int kLastStoryAttack = 769;

std::vector<ActionPlan> CommonActions() {
    std::vector<ActionPlan> a;
    auto add = [&](int id, int sequences, Kind kind, uint32_t flags, bool loop, uint8_t family,
                   uint32_t loopSequences = 0) {
        a.push_back({id, sequences, kind, flags, loop, family, loopSequences});
    };
    // Neutral movement: 0 stand, 1 crouching down, 2 crouching, 3 standing
    // up, 4 and 5 walks, 6 to 8 jumps, 9 falling, 10 landing.
    // The neutral movement accepts a new action on every frame.
    constexpr uint32_t kFree = 0x20;
    add(0, 1, kStand, kStandFlags | kFree, true, 3);
    add(1, 1, kCrouch, kCrouchFlags | kFree, false, 3);
    add(2, 1, kCrouch, kCrouchFlags | kFree, true, 3);
    add(3, 1, kStand, kStandFlags | kFree, false, 3);
    add(4, 1, kStand, kStandFlags | kFree, true, 3);
    add(5, 1, kStand, kStandFlags | kFree, true, 3);
    for (int id = 6; id <= 8; ++id) add(id, 1, kAir, kAirFlags | kFree, false, 3);
    add(9, 1, kAir, kAirFlags | kFree, true, 3);
    add(10, 1, kStand, kStandFlags | kFree, false, 3);
    // Hit reactions: standing 50..61, crouching 62..67, air 70..78, 88, 89,
    // lying 96..99, others 140..149. No guarding while hit.
    // The sequences the shared reactions step through, and which of them
    // hold (a rise or a fall that lasts until the rule moves on).
    auto sequencesOf = [](int id) {
        switch (id) {
            case 76:
            case 78:
            case 89:
            case 180:
            case 181: return 2;
            case 71:
            case 72:
            case 74:
            case 143: return 3;
            case 73:
            case 75:
            case 88:
            case 96:
            case 97:
            case 99: return 4;
            case 145: return 6;
            case 201: return 5;
            default: return 1;
        }
    };
    auto holdsOf = [](int id) -> uint32_t {
        switch (id) {
            case 71:
            case 72:
            case 74: return 0x6;  // the trip rule's rise, then the fall
            case 73:
            case 75:
            case 88: return 0xC;  // the two falls
            case 76:
            case 78:
            case 89:
            case 143:
            case 180:
            case 181: return 0x2;
            case 96:
            case 97: return 0x4;
            case 99: return 0x8;  // faded out, held down by a script
            case 145: return 0x6;
            case 77:
            case 149: return 0x1;  // spinning until the landing
            default: return 0;
        }
    };
    for (int id = 50; id <= 61; ++id) add(id, 1, kStand, 0x1, false, 4);
    for (int id = 62; id <= 67; ++id) add(id, 1, kCrouch, 0x2, false, 4);
    for (int id = 70; id <= 78; ++id) add(id, sequencesOf(id), kAir, 0x4, false, 4, holdsOf(id));
    for (int id : {88, 89}) add(id, sequencesOf(id), kAir, 0x4, false, 4, holdsOf(id));
    for (int id = 96; id <= 99; ++id) add(id, sequencesOf(id), kLying, 0, false, 4, holdsOf(id));
    // 139: the pose a story script holds while a carrier object moves the
    // fighter.
    add(139, 1, kStand, 0x1, true, 4);
    for (int id = 140; id <= 149; ++id)
        add(id, sequencesOf(id), id == 149 ? kAir : kStand, 0x1, false, 4, holdsOf(id));
    // Guards, two families: standing 150..153 and 159..162, crouching
    // 154..157 and 163..166, air 158 and 167.
    for (int id = 150; id <= 167; ++id) {
        const int k = (id - 150) % 9;
        if (k == 8)
            add(id, 1, kAir, kAirFlags, false, 5);
        else if (k >= 4)
            add(id, 1, kCrouch, kCrouchFlags, false, 5);
        else
            add(id, 1, kStand, kStandFlags, false, 5);
    }
    for (int id : {180, 181}) add(id, sequencesOf(id), kAir, kAirFlags, false, 6, holdsOf(id));
    for (int id = 197; id <= 199; ++id) add(id, 1, kStand, 0x1, false, 7);
    // Dashes on the ground 200..207, in the air and flight 208..226.
    for (int id = 200; id <= 207; ++id) add(id, sequencesOf(id), kStand, 0x1, false, 8);
    for (int id = 208; id <= 226; ++id) add(id, 1, kAir, kAirFlags, false, 8);
    // A placeholder attack and projectile for the sample fighter.
    add(300, 1, kAttack, kAttackFlags, false, 9);
    add(800, 1, kProjectile, 0, true, 10);
    return a;
}

constexpr int kCellW = 64, kCellH = 96, kSheetW = 512, kSheetH = 480;
constexpr int kColumns = kSheetW / kCellW, kRows = kSheetH / kCellH;
constexpr int kCellsPerSheet = kColumns * kRows;

constexpr int16_t kEarlierStandingTop = -120;

PatternBox HurtBox(Kind kind) {
    switch (kind) {
        case kCrouch: return {-18, -50, 18, 0};
        case kAir: return {-14, -76, 14, -8};
        case kLying: return {-30, -22, 30, 0};
        case kProjectile: return {-12, -12, 12, 12};
        default: return {-16, -84, 16, 0};
    }
}

PatternBox PushBox(Kind kind) {
    switch (kind) {
        case kCrouch: return {-16, -50, 16, 0};
        case kAir: return {-12, -76, 12, -8};
        case kLying: return {-24, -22, 24, 0};
        default: return {-14, -80, 14, 0};
    }
}

void DrawActor(Canvas<uint8_t>& sheet, int cell, const ActionPlan& a) {
    const int x0 = (cell % kColumns) * kCellW, y0 = (cell / kColumns) * kCellH;
    const int cx = x0 + kCellW / 2, bottom = y0 + kCellH - 1;
    switch (a.kind) {
        case kCrouch: sheet.Ellipse(cx, bottom, 22, 27, a.family, kOutline); break;
        case kAir: sheet.Ellipse(cx, bottom - 8, 17, 38, a.family, kOutline); break;
        case kLying: sheet.Ellipse(cx, bottom, 30, 12, a.family, kOutline); break;
        case kProjectile:
            sheet.Ellipse(cx, y0 + kCellH / 2 + 14, 14, 14, a.family, kOutline);
            break;
        case kAttack:
            sheet.Ellipse(cx - 8, bottom, 17, 44, a.family, kOutline);
            sheet.Ellipse(cx + 16, bottom - 44, 14, 6, a.family, kOutline);  // the fist
            break;
        default: sheet.Ellipse(cx, bottom, 18, 44, a.family, kOutline); break;
    }
    int numberTop = y0 + 24;
    if (a.kind == kCrouch) numberTop = bottom - 38;
    if (a.kind == kLying) numberTop = bottom - 17;
    if (a.kind == kProjectile) numberTop = y0 + kCellH / 2 - 5;
    sheet.Mark(a.id, a.kind == kAttack ? cx - 8 : cx, numberTop, 2, kInk);
}

PatternFrame ActorFrame(const ActionPlan& a, int cell, int16_t duration, PatternGame game) {
    PatternFrame f;
    f.textureIndex = cell / kCellsPerSheet;
    const int local = cell % kCellsPerSheet;
    f.sourceX = static_cast<int16_t>((local % kColumns) * kCellW);
    f.sourceY = static_cast<int16_t>((local / kColumns) * kCellH);
    f.sourceWidth = kCellW;
    f.sourceHeight = kCellH;
    f.pivotX = kCellW / 2;
    f.pivotY = a.kind == kProjectile ? kCellH / 2 : kCellH - 1;
    f.duration = duration;
    f.renderType = 1;
    f.frameFlags = a.frameFlags;
    f.hurtBoxes = {HurtBox(a.kind)};
    // The earlier game's story attacks fly at a standing fighter's chest,
    // 100 above its feet (aimed at y + 100, or fired from there): its body
    // reaches that high, or they pass over a player who stands still.
    if (game == PatternGame::kEarlier && (a.kind == kStand || a.kind == kAttack))
        f.hurtBoxes[0].top = kEarlierStandingTop;
    if (a.kind != kProjectile) f.pushBox = PushBox(a.kind);
    return f;
}

// The attack of a strike frame: guardable at every height, may counter-hit,
// one box at arm's length.
void MakeStrike(PatternFrame& f, int16_t damage, int16_t guardDamage) {
    f.attackValues = {damage, 800, guardDamage, 10, 20, 100, 20, 8, 8, 6, 6, 20, 10, 0, 0};
    f.knockBackX = 400;  // 4.0 units
    f.knockBackY = 0;
    f.hitSound = 1;
    f.hitEffect = 100;
    f.hitLevelField = 1;
    f.attackFlags = 0x2 | 0x4 | 0x8 | 0x400;
    f.attackBoxes = {{{10, -70, 100, -34}, std::nullopt}};
}

// A shaped fighter's strikes and shots: health is 10,000 and a computer
// defender guards whatever its frame lets it, so hits land mostly as
// punishes; a dozen or so of them end a round.
constexpr int16_t kStrikeDamage = 1000;
constexpr int16_t kShotDamage = 500;

// Aliases: (alias id, source id) records written after the actions.
std::vector<uint8_t> CommonPatternFile(const std::vector<ActionPlan>& actions, int sheets,
                                       const std::string& imagePrefix,
                                       const std::vector<std::pair<int, int>>& aliases = {},
                                       const std::vector<FrameValues>& values = {},
                                       PatternGame game = PatternGame::kLater) {
    PatternFile file;
    file.characterVariant = true;
    file.earlier = game == PatternGame::kEarlier;
    file.version = 5;
    for (int s = 0; s < sheets; ++s) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%02d.bmp", imagePrefix.c_str(), s);
        file.images.emplace_back(name);
    }
    for (size_t i = 0; i < actions.size(); ++i) {
        const ActionPlan& a = actions[i];
        const int cell = static_cast<int>(i);
        for (int n = 0; n < a.sequences; ++n) {
            PatternSequence seq;
            seq.loop = a.loop || (n < 64 && (a.loopSequences >> n & 1u)) ? 1 : 0;
            if (a.kind == kAttack) {
                // Start-up, one active frame, recovery.
                PatternFrame startUp = ActorFrame(a, cell, 4, game);
                PatternFrame active = ActorFrame(a, cell, 3, game);
                MakeStrike(active, 100, 50);
                PatternFrame recovery = ActorFrame(a, cell, 8, game);
                seq.frames = {startUp, active, recovery};
            } else if (a.kind == kProjectile) {
                PatternFrame f = ActorFrame(a, cell, a.duration == 6 ? 4 : a.duration, game);
                const int16_t damage = a.shaped ? kShotDamage : 60;
                const int16_t guardDamage = a.shaped ? kShotDamage / 10 : 30;
                f.attackValues = {damage, 900, guardDamage, 5,  20, 100, 10, 0,
                                  6,      0,   4,           10, 5,  0,   0};
                f.knockBackX = 250;
                f.hitSound = 2;
                f.hitEffect = 101;
                f.attackFlags = 0x2 | 0x4 | 0x8 | 0x400000;
                const int32_t r = a.reach > 0 ? a.reach : 12;
                f.attackBoxes = {{{-r, -r, r, r}, std::nullopt}};
                seq.frames.assign(static_cast<size_t>(std::max(a.frames, 2)), f);
            } else {
                PatternFrame f = ActorFrame(a, cell, a.duration, game);
                if (a.strikes) MakeStrike(f, kStrikeDamage, kStrikeDamage / 10);
                seq.frames.assign(static_cast<size_t>(std::max(a.frames, 2)), f);
            }
            for (const FrameValues& v : values)
                if (v.id == a.id && v.sequence == n && v.frame >= 0 &&
                    v.frame < static_cast<int>(seq.frames.size())) {
                    PatternFrame& f = seq.frames[static_cast<size_t>(v.frame)];
                    f.extras = v.values;
                    if (v.duration > 0) f.duration = v.duration;
                }
            file.records.push_back(n == 0 ? PatternRecord::Action(a.id, seq)
                                          : PatternRecord::Continuation(seq));
        }
    }
    for (const auto& [alias, source] : aliases)
        file.records.push_back(PatternRecord::Alias(alias, source));
    return EncodePatternFile(file);
}

// The shared object actions (weather dust, gauges, emblems, card objects)
// that select sequences past their first.
struct SharedObject {
    int id;
    int sequences;
    uint64_t holds;  // looping sequences
};
constexpr uint64_t kHoldAll = ~uint64_t{0};
const SharedObject kSharedObjects[] = {
    {1002, 2, kHoldAll},                               // the time-stop overlay
    {1006, 2, kHoldAll},                               // the aura
    {1007, 4, kHoldAll},                               // homing shot, puff, fragment
    {1010, 2, 0x1},                                    // the growing flash
    {1016, 4, kHoldAll},                               // ring, debris, spark
    {1020, 9, 0x1 | 0x2 | 0x8 | 0x20 | 0x80 | 0x100},  // falling, landing chain, shock, debris
    {1110, 2, kHoldAll},                               // emitter, particle
    {1201, 4, 0x1 | 0x2},                              // frame, bar, burst, its end
    {1202, 7, kHoldAll},                               // three looks, their second layers
    {1203, 7, kHoldAll},                               // frame, digits, caption, pop
};

bool IsSharedObject(int id) {
    for (const SharedObject& o : kSharedObjects)
        if (o.id == id) return true;
    return false;
}

// The placeholder fighter: every action the framework can start (movement,
// reactions, guards, recoveries, dashes and flight, the system-card and
// story actions) plus its own attacks 300 and 301 and projectile 800; the
// shared object actions that have sequences of their own, the other ones
// aliases of the projectile.
std::vector<ActionPlan> FighterActions() {
    std::vector<ActionPlan> a = CommonActions();
    for (int id : {112, 113, 115}) a.push_back({id, 1, kAir, 0x4, false, 4});
    // 100 to 103, 107 and 109: an opponent's hold (a bite, a grab, a throw, a
    // snare, a carry overhead) keeps the fighter in these poses until it lets
    // go.
    for (int id : {100, 101, 102, 103, 107, 109}) a.push_back({id, 1, kStand, 0x1, true, 4});
    a.push_back({301, 1, kAttack, kAttackFlags, false, 9});
    for (int id = 690; id <= 698; ++id) a.push_back({id, 1, kStand, kStandFlags, false, 7});
    // The shared story actions: stand and glide, scripted jumps (crouch, rise,
    // fall), fall, walks, landing, waiting, the entrance from above and the
    // jumps to the start positions.
    a.push_back({700, 1, kStand, kStandFlags, true, 3});
    for (int id = 701; id <= 703; ++id) a.push_back({id, 3, kAir, kAirFlags, false, 3, 0x6});
    a.push_back({704, 1, kAir, kAirFlags, true, 3});
    for (int id : {705, 706}) a.push_back({id, 1, kStand, kStandFlags, true, 3});
    a.push_back({709, 1, kStand, kStandFlags, false, 3});
    a.push_back({789, 1, kStand, kStandFlags, true, 3});
    a.push_back({790, 4, kAir, kAirFlags, false, 3, 0x6});
    a.push_back({795, 1, kStand, kStandFlags, true, 3});
    for (int id : {796, 799}) a.push_back({id, 5, kAir, kAirFlags, false, 3, 0x8});
    // The shared object actions with every sequence their rules select; the
    // flash, the gauge's burst and the falling mass's landing chain play out,
    // the rest hold until their rules end them.
    for (const SharedObject& o : kSharedObjects)
        a.push_back({o.id, o.sequences, kProjectile, 0, false, 10, o.holds});
    return a;
}

bool IsOwnStoryAction(int id) {
    for (int own : {701, 702, 703, 704, 705, 706, 709, 789, 790, 795, 796, 799})
        if (id == own) return true;
    return false;
}

std::vector<std::pair<int, int>> FighterAliases() {
    std::vector<std::pair<int, int>> aliases;
    for (int id = 701; id <= 799; ++id)
        if (!IsOwnStoryAction(id)) aliases.emplace_back(id, 700);
    // The spark trail and the shared object actions every fighter's pool runs.
    aliases.emplace_back(980, 800);
    for (int id = 1002; id <= 1260; ++id)
        if (!IsSharedObject(id)) aliases.emplace_back(id, 800);
    return aliases;
}

// Sheets of 8-bit cells with each action's id drawn in.
void AddActorSheets(const std::vector<ActionPlan>& actions, const std::string& pathPrefix,
                    const std::vector<uint32_t>& colours, std::vector<ArchiveEntry>& entries) {
    const int sheets = (static_cast<int>(actions.size()) + kCellsPerSheet - 1) / kCellsPerSheet;
    for (int s = 0; s < sheets; ++s) {
        Canvas<uint8_t> sheet(kSheetW, kSheetH);
        for (int c = 0; c < kCellsPerSheet; ++c) {
            const size_t index = static_cast<size_t>(s) * kCellsPerSheet + c;
            if (index < actions.size()) DrawActor(sheet, c, actions[index]);
        }
        char name[128];
        std::snprintf(name, sizeof name, "%s%02d.bmp", pathPrefix.c_str(), s);
        entries.push_back({name, EncodeBitmap8(kSheetW, kSheetH, sheet.pixels, colours)});
    }
}

int SheetsFor(size_t actions) {
    return (static_cast<int>(actions) + kCellsPerSheet - 1) / kCellsPerSheet;
}

// ---- The battle effects ---------------------------------------------------

constexpr int kEffectCell = 48, kEffectSheetW = 480, kEffectSheetH = 240;
constexpr int kEffectColumns = kEffectSheetW / kEffectCell;
constexpr int kEffectsPerSheet = kEffectColumns * (kEffectSheetH / kEffectCell);

std::vector<int> EffectIds() {
    std::vector<int> ids;
    for (int id = 50; id <= 71; ++id) ids.push_back(id);
    for (int id = 100; id <= 106; ++id) ids.push_back(id);
    ids.push_back(112);
    ids.push_back(113);
    for (int id = 130; id <= 139; ++id) ids.push_back(id);
    for (int id = 150; id <= 165; ++id) ids.push_back(id);
    for (int id = 200; id <= 202; ++id) ids.push_back(id);
    return ids;
}

uint32_t EffectColour(int id) {
    if (id >= 100 && id <= 113) return 0xFFFFD040;  // hit sparks
    if (id >= 130 && id <= 139) return 0xFF60C0FF;
    if (id >= 150) return 0xFF80FF80;
    return 0xFFFF8080;
}

std::vector<uint8_t> EffectPatternFile(const std::vector<int>& ids, int sheets) {
    PatternFile file;
    file.characterVariant = false;
    file.version = 5;
    for (int s = 0; s < sheets; ++s) {
        char name[32];
        std::snprintf(name, sizeof name, "effect%02d.bmp", s);
        file.images.emplace_back(name);
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        const int cell = static_cast<int>(i) % kEffectsPerSheet;
        PatternSequence seq;
        const bool spark = ids[i] >= 100 && ids[i] <= 106;
        for (int n = 0; n < 6; ++n) {
            PatternFrame f = CellFrame(static_cast<int32_t>(i) / kEffectsPerSheet,
                                       (cell % kEffectColumns) * kEffectCell,
                                       (cell / kEffectColumns) * kEffectCell, kEffectCell, 3);
            if (spark) {
                // Additive, growing and fading.
                f.renderType = 2;
                f.blend.code = 1;
                f.blend.alpha = static_cast<uint8_t>(255 - n * 40);
                f.blend.scaleX = f.blend.scaleY = static_cast<int16_t>(100 + 20 * n);
                f.blend.rotationZ = static_cast<int16_t>(15 * n);
            } else {
                f.renderType = 1;
            }
            seq.frames.push_back(f);
        }
        file.records.push_back(PatternRecord::Action(ids[i], seq));
    }
    return EncodePatternFile(file);
}

}  // namespace
}  // namespace battle

std::vector<ArchiveEntry> SampleBattleEntries() {
    using namespace battle;
    std::vector<ArchiveEntry> entries;

    const std::vector<ActionPlan> actions = CommonActions();
    const int sheets = SheetsFor(actions.size());
    AddActorSheets(actions, "data/character/common/common", kCommonColours, entries);
    // The palette is the colour table of an 8-bit picture.
    entries.push_back(
        {"data/character/common/palette000.bmp", EncodeBitmap8(1, 1, {0}, kCommonColours)});
    entries.push_back(
        {"data/character/common/common.pat", CommonPatternFile(actions, sheets, "common")});

    const std::vector<int> ids = EffectIds();
    const int effectSheets =
        (static_cast<int>(ids.size()) + kEffectsPerSheet - 1) / kEffectsPerSheet;
    for (int s = 0; s < effectSheets; ++s) {
        Canvas<uint32_t> sheet(kEffectSheetW, kEffectSheetH);
        for (int c = 0; c < kEffectsPerSheet; ++c) {
            const size_t index = static_cast<size_t>(s) * kEffectsPerSheet + c;
            if (index >= ids.size()) break;
            const int cx = (c % kEffectColumns) * kEffectCell + kEffectCell / 2;
            const int top = (c / kEffectColumns) * kEffectCell;
            const uint32_t colour = EffectColour(ids[index]);
            sheet.Ellipse(cx, top + kEffectCell - 2, 21, 21, colour & 0x80FFFFFFu, colour);
            sheet.Mark(ids[index], cx, top + kEffectCell / 2 - 5, 2, 0xFFFFFFFFu);
        }
        char name[64];
        std::snprintf(name, sizeof name, "data/effect/effect%02d.bmp", s);
        entries.push_back({name, EncodeBitmap32(kEffectSheetW, kEffectSheetH, sheet.pixels)});
    }
    entries.push_back({"data/effect/effect.pat", EffectPatternFile(ids, effectSheets)});
    return entries;
}

// The placeholder fighter's actions with `shapes` replacing or adding to
// them, and its aliases less the shaped ids.
static void ShapedActions(const std::vector<FighterShape>& shapes,
                          std::vector<battle::ActionPlan>& actions,
                          std::vector<std::pair<int, int>>& aliases,
                          PatternGame game = PatternGame::kLater) {
    using namespace battle;
    actions = FighterActions();
    for (const FighterShape& shape : shapes) {
        Kind kind = shape.kind == FighterShape::kObject ? kProjectile
                    : shape.kind == FighterShape::kAir  ? kAir
                                                        : kStand;
        const bool strikes = (kind != kProjectile && shape.id >= 300 && shape.id < 700) ||
                             shape.kind == FighterShape::kStriking;
        auto same = [&](const ActionPlan& a) { return a.id == shape.id; };
        auto it = std::find_if(actions.begin(), actions.end(), same);
        // A reshaped lying action still lies (no hurt boxes, no guard).
        if (it != actions.end() && it->kind == kLying && kind == kStand) kind = kLying;
        // A reshaped action keeps the flags of the one it replaces: the neutral
        // jumps still take new actions, reactions and ground dashes still
        // cannot guard. An attack cannot guard while it swings, or a computer
        // defender (which guards whenever its frame allows) blocks every hit.
        uint32_t flags = kind == kProjectile ? 0u : kind == kAir ? kAirFlags : kStandFlags;
        if (strikes)
            flags = kind == kAir ? 0x4u : kAttackFlags;
        else if (it != actions.end())
            flags = it->frameFlags;
        // The earlier game's story opponent guards every blow it can from
        // difficulty 2 on, and a guard never takes its last hit point: its
        // scripted attacks (710..769) leave it open, as its spell cards do,
        // or a phase could never be broken.
        if (game == PatternGame::kEarlier && shape.id >= kFirstStoryAttack &&
            shape.id <= kLastStoryAttack && kind != kProjectile)
            flags &= ~kCanGuardFlag;
        if (kind == kProjectile && shape.destructible) flags |= kDestructibleFlag;
        // Hurt boxes copied from attack boxes it has none of: no hurt boxes.
        if (shape.kind == FighterShape::kUntouchable) flags |= 0x1000000u;
        const ActionPlan plan{shape.id,
                              shape.sequences,
                              kind,
                              flags,
                              false,
                              static_cast<uint8_t>(kind == kProjectile ? 10 : 3),
                              shape.loopSequences,
                              shape.frames,
                              shape.duration,
                              strikes,
                              true,
                              shape.reach};
        if (it != actions.end())
            *it = plan;
        else
            actions.push_back(plan);
    }
    aliases.clear();
    for (const auto& alias : FighterAliases()) {
        const bool shaped = std::any_of(shapes.begin(), shapes.end(),
                                        [&](const FighterShape& f) { return f.id == alias.first; });
        if (!shaped) aliases.push_back(alias);
    }
}

std::vector<uint8_t> PlaceholderFighterPatternFile(const std::string& folder,
                                                   const std::vector<FighterShape>& shapes) {
    using namespace battle;
    std::vector<ActionPlan> actions;
    std::vector<std::pair<int, int>> aliases;
    ShapedActions(shapes, actions, aliases);
    return CommonPatternFile(actions, SheetsFor(actions.size()), folder, aliases);
}

std::vector<ArchiveEntry> SamplePlaceholderFighterEntries(const std::string& folder) {
    using namespace battle;
    return SampleShapedFighterEntries(folder, {});
}

std::vector<ArchiveEntry> SampleShapedFighterEntries(const std::string& folder,
                                                     const std::vector<FighterShape>& shapes,
                                                     const std::vector<FrameValues>& values,
                                                     PatternGame game) {
    using namespace battle;
    std::vector<ArchiveEntry> entries;
    const std::string base = "data/character/" + folder + "/";
    std::vector<ActionPlan> actions;
    std::vector<std::pair<int, int>> aliases;
    ShapedActions(shapes, actions, aliases, game);
    AddActorSheets(actions, base + folder, kCommonColours, entries);
    entries.push_back({base + folder + ".pat", CommonPatternFile(actions, SheetsFor(actions.size()),
                                                                 folder, aliases, values, game)});
    // Palette 0 as drawn, palette 1 (the second player's) with warmer bodies.
    std::vector<uint32_t> second = kCommonColours;
    for (size_t i = kFamilyBase; i < second.size(); ++i)
        second[i] = ((second[i] & 0xFEFEFE) >> 1) + 0x703010;
    entries.push_back({base + "palette000.bmp", EncodeBitmap8(1, 1, {0}, kCommonColours)});
    entries.push_back({base + "palette001.bmp", EncodeBitmap8(1, 1, {0}, second)});

    // The face and one spell background, 32-bit.
    Canvas<uint32_t> face(128, 128);
    face.Ellipse(64, 120, 48, 56, 0xFF3060E0u, 0xFF101018u);
    face.Mark(0, 64, 50, 4, 0xFFFFFFFFu);
    entries.push_back({base + "face/face000.bmp", EncodeBitmap32(128, 128, face.pixels)});
    Canvas<uint32_t> back(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            back.Put(x, y, 0xFF000000u | static_cast<uint32_t>((x ^ y) & 0x3F) << 16 | 0x20u);
    entries.push_back({base + "back/spell000.bmp", EncodeBitmap32(256, 256, back.pixels)});
    return entries;
}

std::vector<ArchiveEntry> SampleFighterSounds(const std::string& folder,
                                              const std::vector<int>& sounds) {
    using namespace battle;
    std::vector<ArchiveEntry> out;
    const uint32_t rate = 22050;
    const int samples = static_cast<int>(rate) / 10;
    for (int n : sounds) {
        std::vector<uint8_t> pcm;
        for (int i = 0; i < samples; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double f = 440.0 + 40.0 * n + 2000.0 * t;
            const double v = std::sin(2.0 * 3.14159265358979 * f * t) * (1.0 - double(i) / samples);
            const auto s = static_cast<int16_t>(v * 0.4 * 32767.0);
            pcm.push_back(static_cast<uint8_t>(s & 0xFF));
            pcm.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
        }
        char name[96];
        std::snprintf(name, sizeof name, "data/se/%s/%03d.wav", folder.c_str(), n);
        out.push_back({name, EncodeWave(MakePcmFormat(1, rate, 16), pcm)});
    }
    return out;
}

}  // namespace tools
