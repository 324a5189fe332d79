#include "earlier/shell/AiView.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/battle/Environment.h"
#include "earlier/battle/BattleManagerBase.h"
#include "earlier/battle/Character.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/battle/CharacterObject.h"
#include "earlier/fighters/bexla/Bexla.h"
#include "earlier/fighters/drenna/Drenna.h"
#include "earlier/fighters/gilvane/Gilvane.h"
#include "earlier/fighters/kessin/Kessin.h"
#include "earlier/fighters/morvel/Morvel.h"
#include "earlier/fighters/tovik/Tovik.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/PlayerProfile.h"
#include "engine/Scene.h"

namespace dorna {

namespace {

constexpr uintptr_t kBase = 0x006E0000;
// The fixed globals lie below 0x006EE000; the records of battles follow.
constexpr size_t kSize = 0x120000;
constexpr uint32_t kScene = 0x006ECE7C, kBattleManager = 0x006E6244, kFrame = 0x006E6238;
constexpr uint32_t kInputSource[2] = {0x006E62DC, 0x006E62E0};
constexpr uint32_t kKeyConfig[2] = {0x006E6598, 0x006E6940};
constexpr uint32_t kProfileName[2] = {0x006E6578, 0x006E68B4};
constexpr uint32_t kCharacterManager = 0x006E623C;
constexpr uint32_t kCharacterId[2] = {0x006E6FF0, 0x006E7010};
constexpr uint32_t kWeather = 0x006E4E20, kForecast = 0x006E4E24, kWeatherTimer = 0x006E4E2C;

// The records of a battle, above the globals. Each side has its fighter
// record, its hand (a block map and card records), its object manager with
// the list's sentinel node, the list's nodes and its object records; the
// last side's objects end where the region does.
constexpr uint32_t kManagerRecord = 0x006EE000;
constexpr uint32_t kCharacterManagerRecord = 0x006EE100;
constexpr uint32_t kActiveFighters = 0x006EE180;
constexpr uint32_t kFighterRecord[2] = {0x006EF000, 0x006F0000};
constexpr uint32_t kHandMap[2] = {0x006F1000, 0x006F1100};
constexpr uint32_t kHandCards[2] = {0x006F1080, 0x006F1180};
constexpr uint32_t kObjectManagerRecord[2] = {0x006F2000, 0x006F2100};
constexpr uint32_t kObjectNodes[2] = {0x006F3000, 0x006F7000};
constexpr uint32_t kObjectRecords[2] = {0x00700000, 0x00780000};
constexpr uint32_t kObjectRecordSize = 0x400;
// Objects beyond this are left out of a side's list (its count says so).
constexpr uint32_t kMaxListedObjects = 0x80000 / kObjectRecordSize;
constexpr uint32_t kMaxHandCards = 0x80 / 4;

// Fighter and object fields at the reader's offsets.
constexpr uint32_t kX = 236, kY = 240, kFacing = 260, kAction = 316, kSequenceTicks = 324,
                   kHealth = 372, kHitStop = 390, kAirWord = 1150, kSpirit = 1154,
                   kSpiritMax = 1156, kComboRate = 1172, kComboHits = 1176, kComboDamage = 1178,
                   kComboLimit = 1186, kOwnWeather = 1202, kRegeneration = 1204,
                   kAttackFactor = 1212, kRoundsWon = 0x4E8, kCardGauge = 1368, kHandCount = 1370,
                   kHand = 1376, kSkillLevels = 1572, kObjectManager = 1624;
// The fighters' own values the reader asks for, each where that fighter's
// own fields put it (earlier/battle/NAMES.md, "The AI view's fighter
// values"): Drenna's time stop and slow time, Tovik's orbit, Gilvane's
// orbs of 605, Bexla's hit window of 619 (updates left, hits counted),
// Kessin's mimicry of 602 and 605, Morvel's keystone state of 606.
constexpr uint32_t kDrennaTimeStop = 1956, kDrennaSlow = 1958, kTovikOrbit = 1958,
                   kGilvaneOrbit = 1956, kBexlaHitWindowTimer = 1992, kBexlaHitWindowCount = 1994,
                   kKessinMimic = 2026, kMorvelKeystone = 2104;
constexpr uint32_t kObjectAttackBoxCount = 431, kObjectAttackBoxes = 516,
                   kObjectRelativeBoxes = 772;
constexpr uint32_t kListHeader = 88, kSentinelNode = 100;
constexpr int kReaderSkillSlots = 12;
constexpr int kReaderBoxes = 16;

// The low halves of the addresses of the objects that feed a side, as the
// reader tells the keyboard from the rest.
constexpr uint32_t kKeyboardSource = 0x6300, kOtherSource = 0xF310;

bool g_mapped = false;
// While the view is first filled it lies elsewhere: the distance from its
// addresses to where it is.
uintptr_t g_shift = 0;

void Write(uint32_t address, const void* data, size_t n) {
    if (!g_mapped) return;
    std::memcpy(reinterpret_cast<void*>(static_cast<uintptr_t>(address) + g_shift), data, n);
}

template <class T>
void Put(uint32_t address, T value) {
    Write(address, &value, sizeof value);
}

}  // namespace

bool MapAiView() {
    if (g_mapped) return true;
    // The addresses are reserved unreadable, the view is filled elsewhere
    // and then moved onto them whole: a reader that comes early finds no
    // view rather than one without its key configurations.
    void* const base = reinterpret_cast<void*>(kBase);
    void* at = mmap(base, kSize, PROT_NONE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE | MAP_NORESERVE, -1, 0);
    if (at != base) {
        if (at != MAP_FAILED) munmap(at, kSize);
        std::fprintf(stderr,
                     "dorna: the AI player's view is not available (its addresses are taken)\n");
        return false;
    }
    void* fill = mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (fill == MAP_FAILED) {
        munmap(base, kSize);
        std::fprintf(stderr, "dorna: the AI player's view is not available (no memory)\n");
        return false;
    }
    g_mapped = true;
    g_shift = reinterpret_cast<uintptr_t>(fill) - kBase;
    PublishNoBattle();
    PublishProfiles();
    // Replaces the reservation, which is ours, in one step.
    const bool moved = mremap(fill, kSize, kSize, MREMAP_MAYMOVE | MREMAP_FIXED, base) == base;
    g_shift = 0;
    if (!moved) {
        munmap(fill, kSize);
        munmap(base, kSize);
        g_mapped = false;
        std::fprintf(stderr, "dorna: the AI player's view is not available (it cannot be moved)\n");
        return false;
    }
    return true;
}

bool AiViewMapped() { return g_mapped; }

namespace {

constexpr int32_t kNoScene = -1;
// The battle scene is built (on the scene builder's thread) while the last
// scene still runs and before its battle has a frame: a reader that saw it
// would read the last battle's fighters, or none, as this battle's. It is
// shown with the battle's first published frame.
std::atomic<int32_t> g_heldScene{kNoScene};

void ShowScene(int32_t scene) {
    // The scene's change is the last write readers see.
    std::atomic_thread_fence(std::memory_order_release);
    Put<uint8_t>(kScene, static_cast<uint8_t>(scene));
}

}  // namespace

void PublishScene(int32_t scene) {
    if (scene == kSceneBattle) {
        g_heldScene = scene;
        return;
    }
    g_heldScene = kNoScene;
    ShowScene(scene);
}

void PublishProfiles(const BattleSetup* match) {
    for (int side = 0; side < 2; ++side) {
        PlayerProfile* p = GetPlayerProfile(side);
        const bool keyboard =
            p->device == 0xFF && (!match || p->IsSlot(match->players[side].input));
        // Two players on one keyboard with the same keys: side 2 plays the
        // match with keys of its own, which its input holds, not its profile.
        const KeyConfig& k = keyboard && match ? p->input.GetKeyConfig() : p->keyboard;
        const int32_t keys[10] = {k.up,         k.down,       k.left,       k.right,
                                  k.buttons[0], k.buttons[1], k.buttons[2], k.buttons[3],
                                  k.buttons[4], k.buttons[5]};
        for (uint32_t i = 0; i < 10; ++i)
            Put<uint32_t>(kKeyConfig[side] + 4 * i, static_cast<uint32_t>(keys[i]));
        char name[20] = {};
        const std::string& file = p->FileName();
        const std::string stem = file.size() > 4 ? file.substr(0, file.size() - 4) : file;
        std::memcpy(name, stem.data(), std::min(stem.size(), sizeof name - 1));
        Write(kProfileName[side], name, sizeof name);
        Put<uint32_t>(kInputSource[side], keyboard ? kKeyboardSource : kOtherSource);
    }
}

namespace {

void PublishHand(int side, const Character& c) {
    const uint32_t count = std::min<uint32_t>(static_cast<uint32_t>(c.hand.size()), kMaxHandCards);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t card = kHandCards[side] + 4 * i;
        Put<int16_t>(card, static_cast<int16_t>(c.hand[i].id));
        Put<int16_t>(card + 2, static_cast<int16_t>(c.hand[i].cost));
        Put<uint32_t>(kHandMap[side] + 4 * i, card);
    }
    const uint32_t f = kFighterRecord[side];
    Put<uint32_t>(f + kHand, kHandMap[side]);
    Put<uint32_t>(f + kHand + 4, std::max<uint32_t>(count, 1));  // the map's size
    Put<uint32_t>(f + kHand + 8, 0);                             // the first card's index
    Put<uint32_t>(f + kHand + 12, count);
}

void PublishObject(uint32_t record, const CharacterObject& o) {
    Put<float>(record + kX, o.x);
    Put<float>(record + kY, o.y);
    Put<int16_t>(record + kAction, o.actionId);
    Put<int16_t>(record + kHealth, o.health);
    const int boxes = std::min<int>(o.attackBoxCount, kMaxWorldBoxes);
    Put<uint8_t>(record + kObjectAttackBoxCount, static_cast<uint8_t>(boxes));
    for (int i = 0; i < kReaderBoxes; ++i) {
        // The boxes stand in world coordinates: no relative box.
        Put<uint32_t>(record + kObjectRelativeBoxes + 4 * static_cast<uint32_t>(i), 0);
        if (i >= boxes) continue;
        const FrameBox& b = o.worldAttackBoxes[i];
        const int32_t edges[4] = {b.left, b.top, b.right, b.bottom};
        Write(record + kObjectAttackBoxes + 16 * static_cast<uint32_t>(i), edges, sizeof edges);
    }
}

void PublishObjects(int side, Character& c) {
    const uint32_t manager = kObjectManagerRecord[side];
    const uint32_t sentinel = manager + kSentinelNode;
    uint32_t count = 0;
    uint32_t previous = sentinel;
    if (c.objectManager) {
        for (CharacterObject* o : c.objectManager->GetObjectList()) {
            if (count == kMaxListedObjects) break;
            const uint32_t node = kObjectNodes[side] + 12 * count;
            const uint32_t record = kObjectRecords[side] + kObjectRecordSize * count;
            PublishObject(record, *o);
            Put<uint32_t>(node + 4, previous);
            Put<uint32_t>(node + 8, record);
            Put<uint32_t>(previous, node);  // the previous node's next link
            previous = node;
            ++count;
        }
    }
    Put<uint32_t>(previous, sentinel);  // the last node leads back to the sentinel
    Put<uint32_t>(sentinel + 4, previous);
    Put<uint32_t>(manager + kListHeader, 0);
    Put<uint32_t>(manager + kListHeader + 4, sentinel);
    Put<uint32_t>(manager + kListHeader + 8, count);
    Put<uint32_t>(kFighterRecord[side] + kObjectManager, manager);
}

// A fighter of another class writes nothing at these offsets: the reader
// asks for them by character id.
void PublishOwnValues(uint32_t f, const Character& c) {
    if (const auto* bexla = dynamic_cast<const Bexla*>(&c)) {
        Put<int16_t>(f + kBexlaHitWindowTimer, bexla->hitWindowTimer);
        Put<int16_t>(f + kBexlaHitWindowCount, bexla->hitWindowCount);
    } else if (const auto* drenna = dynamic_cast<const Drenna*>(&c)) {
        Put<int16_t>(f + kDrennaTimeStop, drenna->timeStopTimer);
        Put<int16_t>(f + kDrennaSlow, drenna->slowTimer);
    } else if (const auto* tovik = dynamic_cast<const Tovik*>(&c)) {
        Put<int16_t>(f + kTovikOrbit, tovik->orbitLifetime);
    } else if (const auto* gilvane = dynamic_cast<const Gilvane*>(&c)) {
        Put<int16_t>(f + kGilvaneOrbit, gilvane->orbitTimer);
    } else if (const auto* kessin = dynamic_cast<const Kessin*>(&c)) {
        Put<int16_t>(f + kKessinMimic, kessin->mimicTimer);
    } else if (const auto* morvel = dynamic_cast<const Morvel*>(&c)) {
        // The reader takes the low half of the 32-bit field (900 at most).
        Put<int16_t>(f + kMorvelKeystone, static_cast<int16_t>(morvel->keystoneTimer));
    }
}

void PublishFighter(int side, Character& c) {
    const uint32_t f = kFighterRecord[side];
    Put<float>(f + kX, c.x);
    Put<float>(f + kY, c.y);
    Put<int8_t>(f + kFacing, c.facing);
    Put<int16_t>(f + kAction, c.actionId);
    Put<int32_t>(f + kSequenceTicks, c.actionTicks);
    Put<int16_t>(f + kHealth, c.health);
    Put<int16_t>(f + kHitStop, c.hitStop);
    // The high byte counts the air actions used since the fighter stood.
    Put<int16_t>(f + kAirWord, static_cast<int16_t>(c.airActions[0] << 8));
    Put<int16_t>(f + kSpirit, c.spirit);
    Put<int16_t>(f + kSpiritMax, c.spiritCapacity);
    Put<float>(f + kComboRate, c.comboDamageRate);
    Put<int16_t>(f + kComboHits, c.comboHits);
    Put<int16_t>(f + kComboDamage, c.comboDamage);
    Put<int16_t>(f + kComboLimit, c.comboLimitShown);
    Put<int16_t>(f + kOwnWeather, c.weatherSuppression);
    Put<int16_t>(f + kRegeneration, c.regenerationTimer);
    Put<float>(f + kAttackFactor, c.attackFactor);
    Put<uint8_t>(f + kRoundsWon, static_cast<uint8_t>(c.roundWins));
    Put<int16_t>(f + kCardGauge, c.cardGauge);
    Put<int8_t>(f + kHandCount, c.handCount);
    for (int i = 0; i < kReaderSkillSlots; ++i)
        Put<uint8_t>(f + kSkillLevels + static_cast<uint32_t>(i), c.skillLevels[i]);
    PublishOwnValues(f, c);
    PublishHand(side, c);
    PublishObjects(side, c);
    Put<uint32_t>(kCharacterId[side], static_cast<uint32_t>(c.characterId));
}

}  // namespace

void PublishBattle() {
    if (!g_mapped) return;
    CBattleManagerBase* m = g_battleManager;
    if (!m || !m->fighters[0] || !m->fighters[1]) {
        PublishNoBattle();
        return;
    }
    for (int side = 0; side < 2; ++side) {
        PublishFighter(side, *m->fighters[side]);
        Put<uint32_t>(kManagerRecord + 0x0C + 4 * static_cast<uint32_t>(side),
                      kFighterRecord[side]);
        Put<uint32_t>(kActiveFighters + 4 * static_cast<uint32_t>(side), kFighterRecord[side]);
    }
    Put<uint32_t>(kCharacterManagerRecord + 60, kActiveFighters);
    Put<uint32_t>(kCharacterManagerRecord + 64, kActiveFighters + 8);
    Put<uint32_t>(kCharacterManager, kCharacterManagerRecord);
    Put<uint32_t>(kWeather, static_cast<uint32_t>(g_activeWeather));
    Put<uint32_t>(kForecast, static_cast<uint32_t>(g_forecastWeather));
    Put<int16_t>(kWeatherTimer, g_weatherTimer);
    Put<uint32_t>(kBattleManager, kManagerRecord);
    // The counter is the last write: a reader that sees it new sees the
    // whole frame.
    std::atomic_thread_fence(std::memory_order_release);
    Put<uint32_t>(kFrame, g_battleFrame);
    const int32_t held = g_heldScene.exchange(kNoScene);
    if (held != kNoScene) ShowScene(held);
}

void PublishNoBattle() {
    Put<uint32_t>(kBattleManager, 0);
    Put<uint32_t>(kFrame, 0);
}

}  // namespace dorna
