#include "aitool/GameMemory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/ProfileFile.h"

namespace aitool {

namespace {

// Bounds on what the game's lists may claim: a fighter's pool holds 256
// objects and a hand a few cards; a view claiming more is damaged.
constexpr uint32_t kMaxObjects = 256;
constexpr uint32_t kMaxHandMap = 1024;

int32_t Trunc(float v) {
    if (!(v > -2147483648.0f && v < 2147483648.0f)) return 0;
    return static_cast<int32_t>(v);
}

}  // namespace

bool CheckedFloat(uint32_t bits) {
    const uint32_t exponent = (bits >> 23) & 0xFF;
    if (exponent == 0xFF) return false;
    return bits == 0 || exponent >= 108;
}

GameView::GameView(const AiSettings& settings, MemorySource* memory)
    : settings_(settings), memory_(memory) {}

template <class T>
bool GameView::Get(uint32_t address, T* out) {
    T v;
    if (!memory_ || memory_->Read(address, &v, sizeof v) != sizeof v) return false;
    *out = v;
    return true;
}

bool GameView::GetFloat(uint32_t address, float* out) {
    uint32_t bits;
    if (!Get(address, &bits) || !CheckedFloat(bits)) return false;
    std::memcpy(out, &bits, 4);
    return true;
}

bool GameView::GetU16(uint32_t address, int32_t* out) {
    uint16_t v;
    if (!Get(address, &v)) return false;
    *out = v;
    return true;
}

bool GameView::RightSide() const { return settings_.Number("Player", 1) == 2; }

bool GameView::ReadScene(uint8_t* scene) {
    return Get(static_cast<uint32_t>(settings_.Number("VEK_ADDR_SCENEID", 0x006ECE7C)), scene);
}

void GameView::ReadBattleState() {
    const bool right = RightSide();
    Get(static_cast<uint32_t>(settings_.Number("VEK_ADDR_PBATTLEMGR", 0x006E6244)), &battleManager);
    const uint32_t left = static_cast<uint32_t>(settings_.Number("VEK_ADDR_LCHAROFS", 0x0c));
    const uint32_t rightOffset = static_cast<uint32_t>(settings_.Number("VEK_ADDR_RCHAROFS", 0x10));
    Get(battleManager + (right ? rightOffset : left), &fighter[0]);
    Get(battleManager + (right ? left : rightOffset), &fighter[1]);
    if (fighter[0] == 0) return;

    SideState* s[2] = {&me, &enemy};
    for (int i = 0; i < 2; ++i) GetFloat(fighter[i] + field::kX, &s[i]->x);
    for (int i = 0; i < 2; ++i) GetFloat(fighter[i] + field::kY, &s[i]->y);
    auto i16 = [&](uint32_t offset, int32_t SideState::*m) {
        for (int i = 0; i < 2; ++i) {
            int16_t v;
            if (Get(fighter[i] + offset, &v)) s[i]->*m = v;
        }
    };
    auto u16 = [&](uint32_t offset, int32_t SideState::*m) {
        for (int i = 0; i < 2; ++i) GetU16(fighter[i] + offset, &(s[i]->*m));
    };
    i16(field::kAction, &SideState::action);
    for (int i = 0; i < 2; ++i) Get(fighter[i] + field::kSequenceTick, &s[i]->ticks);
    u16(field::kHealth, &SideState::health);
    i16(field::kHitStop, &SideState::hitStop);
    for (int i = 0; i < 2; ++i) {
        int8_t f;
        if (Get(fighter[i] + field::kFacing, &f)) s[i]->facing = f;
    }
    for (int i = 0; i < 2; ++i) {
        int16_t air;
        if (Get(fighter[i] + field::kAirWord, &air)) s[i]->air = air / 256;
    }
    u16(field::kSpirit, &SideState::spirit);
    u16(field::kSpiritMax, &SideState::spiritMax);
    for (int i = 0; i < 2; ++i) GetFloat(fighter[i] + field::kComboRate, &s[i]->comboRate);
    u16(field::kComboHits, &SideState::comboHits);
    u16(field::kComboDamage, &SideState::comboDamage);
    u16(field::kLimit, &SideState::limit);
    for (int i = 0; i < 2; ++i) {
        int32_t gauge;
        uint8_t held;
        if (GetU16(fighter[i] + field::kCardGauge, &gauge) &&
            Get(fighter[i] + field::kHandCount, &held))
            s[i]->cardStock = gauge + 500 * held;
    }
    for (int i = 0; i < 2; ++i) s[i]->firstCard = ReadCardId(i, 0);
    const uint32_t wins = static_cast<uint32_t>(settings_.Number("VEK_ADDR_WINCNTOFS", 0x4E8));
    for (int i = 0; i < 2; ++i) {
        uint8_t w;
        if (Get(fighter[i] + wins, &w)) s[i]->roundsWon = w;
    }
    uint32_t ids[2];
    if (Get(static_cast<uint32_t>(settings_.Number("VEK_ADDR_LCHARID", 0x006E6FF0)), &ids[0]))
        s[right ? 1 : 0]->characterId = static_cast<int32_t>(ids[0]);
    if (Get(static_cast<uint32_t>(settings_.Number("VEK_ADDR_RCHARID", 0x006E7010)), &ids[1]))
        s[right ? 0 : 1]->characterId = static_cast<int32_t>(ids[1]);
    Get(addr::kBattleFrame, &battleFrame);
    Get(addr::kWeather, &weather);
    Get(addr::kForecast, &forecast);
    Get(addr::kWeatherTimer, &weatherTimer);
    ReadObjectLists();
    UpdateObjectDistances();

    const float x = me.x, ex = enemy.x;
    if (x < ex || (x == ex && me.facing == 1)) {
        front = 3, back = 2, downFront = 11, downBack = 10, upFront = 13, upBack = 12;
        isDirFront = me.facing == 1;
    } else if (x > ex || (x == ex && me.facing == -1)) {
        front = 2, back = 3, downFront = 10, downBack = 11, upFront = 12, upBack = 13;
        isDirFront = me.facing == -1;
    }
    disX = std::abs(Trunc(x - ex));
    disY = std::abs(Trunc(me.y - enemy.y));
    // Two gaps near the int range give a distance beyond it: it is kept within.
    const double distance =
        std::sqrt(static_cast<double>(disX) * disX + static_cast<double>(disY) * disY);
    dis2 = static_cast<int32_t>(std::min(distance, 2147483647.0));
}

void GameView::ReadObjectLists() {
    uint32_t manager, begin, end;
    if (!Get(addr::kCharacterManager, &manager) || !Get(manager + 60, &begin) ||
        !Get(manager + 64, &end))
        return;
    // The vector holds the active fighters; fewer than two leaves the lists.
    if (end < begin || (end - begin) / 4 < 2) return;
    const bool right = RightSide();
    for (int side = 0; side < 2; ++side) {
        uint32_t f;
        const int entry = right ? 1 - side : side;
        if (!Get(begin + 4u * static_cast<uint32_t>(entry), &f)) return;
        uint32_t objectManager, header[3];
        if (!Get(f + field::kObjectManager, &objectManager)) return;
        if (!memory_ || memory_->Read(objectManager + field::kObjectList, header, 12) != 12) return;
        const uint32_t head = header[1];
        const uint32_t count = std::min(header[2], kMaxObjects);
        uint32_t node;
        if (!Get(head, &node)) return;
        std::vector<ObjectInfo>& list = objects[side];
        list.clear();
        while (node != head && node != 0 && list.size() < count) {
            uint32_t links[3];
            if (memory_->Read(node, links, 12) != 12) break;
            const uint32_t o = links[2];
            ObjectInfo info;
            GetFloat(o + field::kX, &info.x);
            GetFloat(o + field::kY, &info.y);
            Get(o + field::kAction, &info.action);
            Get(o + field::kHealth, &info.health);
            Get(o + field::kObjectBoxCount, &info.boxCount);
            if (info.boxCount >= 1 && info.boxCount <= 15) {
                for (uint32_t i = 0; i < info.boxCount; ++i) {
                    Box b;
                    uint32_t pointer = 0;
                    Get(o + field::kObjectBoxPointers + 4 * i, &pointer);
                    if (pointer != 0) {
                        if (memory_->Read(pointer, &b, 16) == 16) {
                            const int32_t tx = Trunc(info.x), ty = Trunc(info.y);
                            b.left += tx, b.right += tx, b.top += ty, b.bottom += ty;
                        }
                    } else {
                        memory_->Read(o + field::kObjectBoxes + 16 * i, &b, 16);
                    }
                    info.boxes.push_back(b);
                }
            }
            list.push_back(std::move(info));
            node = links[0];
        }
    }
}

void GameView::UpdateObjectDistances() {
    const float x = me.x;
    objDis2 = 10000;
    objDis = 10000;
    for (const ObjectInfo& o : objects[1]) {
        objDis2 = std::min(objDis2, std::abs(Trunc(x - o.x)));
        if (o.boxCount < 1 || o.boxCount > 15) continue;
        for (const Box& b : o.boxes) {
            if (static_cast<float>(b.left) < x && x < static_cast<float>(b.right))
                objDis = 1;
            else
                objDis = std::min({objDis, std::abs(Trunc(static_cast<float>(b.left) - x)),
                                   std::abs(Trunc(static_cast<float>(b.right) - x))});
        }
    }
}

int32_t GameView::ReadSkillLevel(int side, int32_t index) {
    if (index < 0 || index > 11) return -1;
    uint8_t v;
    if (!Get(SideAddress(side) + field::kSkillLevels + static_cast<uint32_t>(index), &v)) return -1;
    return v;
}

bool GameView::CardRecord(int side, int32_t slot, int16_t out[2]) {
    uint32_t hand[4];
    if (!memory_ || memory_->Read(SideAddress(side) + field::kHand, hand, 16) != 16) return false;
    const uint32_t map = hand[0], mapSize = hand[1], first = hand[2], count = hand[3];
    if (slot < 0 || static_cast<uint32_t>(slot) >= count) return false;
    if (mapSize == 0 || mapSize > kMaxHandMap) return false;
    uint32_t record;
    const uint32_t index = static_cast<uint32_t>((uint64_t{first} + slot) % mapSize);
    if (!Get(map + 4 * index, &record)) return false;
    return memory_->Read(record, out, 4) == 4;
}

int32_t GameView::ReadCardId(int side, int32_t slot) {
    int16_t r[2];
    if (weather == 11 || !CardRecord(side, slot, r)) return -1;
    return r[0];
}

int32_t GameView::ReadCardCost(int side, int32_t slot) {
    int16_t r[2];
    if (weather == 11 || !CardRecord(side, slot, r)) return -1;
    return r[1];
}

int32_t GameView::ReadCardCostWeather(int side, int32_t slot) {
    const int32_t cost = ReadCardCost(side, slot);
    return weather == 2 && cost > 1 ? cost - 1 : cost;
}

bool GameView::CanUseFirstCard() {
    // An empty hand has no first card: nothing can be used.
    int16_t r[2];
    if (!CardRecord(0, 0, r)) return false;
    int32_t cost = r[1];
    if (weather == 2 && cost > 1) --cost;
    return me.cardStock / 500 >= cost;
}

int32_t GameView::ReadSpecialData(int side, int32_t kind) {
    if (kind < 0 || kind > 10) return -1;
    const int32_t id = side == 0 ? me.characterId : enemy.characterId;
    const uint32_t f = SideAddress(side);
    auto word = [&](uint32_t at, uint32_t base) -> int32_t {
        int16_t v;
        if (!Get(base + at, &v)) return 0;
        return v == -1 ? 0 : v;
    };
    struct Row {
        int32_t fighter;  // -1 any
        uint32_t offset;
    };
    static constexpr Row kRows[] = {{2, 1956},  {2, 1958}, {0, 1992}, {5, 2026},
                                    {-1, 1204}, {1, 1958}, {4, 1956}, {-1, 0},
                                    {0, 0},     {14, 0},   {14, 2104}};
    const Row& row = kRows[kind];
    if (row.fighter >= 0 && id != row.fighter) return -1;
    switch (kind) {
        case 7: {
            float v;
            if (!GetFloat(f + field::kAttackFactor, &v)) return 0;
            const long double r =
                std::floor((static_cast<long double>(v) - 1.05L) * 19.99999999999999889L + 0.5L);
            return r < 0 ? 0 : static_cast<int32_t>(std::min(r, 2147483647.0L));
        }
        case 8: return word(1992, f) > 0 ? word(1994, f) : 0;
        case 9: return word(field::kOwnWeather, SideAddress(1 - side));
        default: return word(row.offset, f);
    }
}

const ObjectInfo* GameView::ObjectAt(int side, int32_t n) const {
    const std::vector<ObjectInfo>& list = objects[side & 1];
    if (n < 0 || static_cast<size_t>(n) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(n)];
}

const ObjectInfo* GameView::OptionObjectAt(int side, int32_t n) const {
    const int32_t id = side == 0 ? me.characterId : enemy.characterId;
    if (id != 5) return nullptr;
    const std::vector<ObjectInfo>& list = objects[side & 1];
    size_t i = 0;
    while (n > 0 && i < list.size()) {
        if (list[i].action == 883) --n;
        ++i;
    }
    return i < list.size() ? &list[i] : nullptr;
}

std::string GameView::ReadProfileName(int side) {
    const uint32_t object = [&] {
        uint32_t o = 0;
        Get(static_cast<uint32_t>(settings_.Number("VEK_ADDR_PNETOBJECT", 0x006E62FC)), &o);
        return o;
    }();
    const uint32_t offset =
        static_cast<uint32_t>(side == 0 ? settings_.Number("VEK_ADDR_LPROFOFS", 0x04)
                                        : settings_.Number("VEK_ADDR_RPROFOFS", 0x24));
    char name[21] = {};
    if (object == 0 || !memory_ || memory_->Read(object + offset, name, 20) != 20) return {};
    return name;
}

namespace {

// A profile name read from the game names a file in the game's profile
// folder only: no separators, no parent folder, no control characters.
bool SafeProfileName(const std::string& name) {
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == '/' || c == '\\' || c == 0x7F) return false;
    return true;
}

}  // namespace

std::vector<int32_t> GameView::ReadDeckList(const std::string& gameFolder) {
    const int side = RightSide() ? 1 : 0;
    char raw[21] = {};
    if (!memory_ || memory_->Read(addr::kDeckProfileName[side], raw, 20) != 20) return {};
    auto open = [&](const std::string& name) -> std::vector<int32_t> {
        if (!SafeProfileName(name)) return {};
        const std::string path = gameFolder + "/profile/" + name + ".dat";
        // Read as the game reads its own profiles: a file the game would set
        // aside gives no deck.
        std::string cause;
        ProfileHead head;
        ProfileDeck decks[kEarlierProfileDecks];
        switch (ReadProfileFile(path, head, decks, kEarlierProfileDecks, &cause)) {
            case ProfileFileRead::kMissing: return {};
            case ProfileFileRead::kUnreadable: {
                // Said once, not at every call of a script that asks each frame.
                const std::string problem = path + ": not read (" + cause + ")";
                if (problem != deckProblem_) std::fprintf(stderr, "%s\n", problem.c_str());
                deckProblem_ = problem;
                return {};
            }
            case ProfileFileRead::kOk: break;
        }
        deckProblem_.clear();
        if (me.characterId < 0 || me.characterId >= static_cast<int32_t>(kEarlierProfileDecks))
            return {};
        std::vector<int32_t> deck;
        for (int16_t id : decks[me.characterId]) deck.push_back(static_cast<uint16_t>(id));
        deck.push_back(-1);
        return deck;
    };
    std::vector<int32_t> deck = open(raw);
    if (!deck.empty()) return deck;
    uint32_t pointer;
    std::memcpy(&pointer, raw, 4);
    char text[257] = {};
    if (pointer == 0 || memory_->Read(pointer, text, 256) == 0) return {};
    return open(text);
}

bool GameView::ReadInputSources(uint32_t words[2]) {
    uint32_t a, b;
    if (!Get(addr::kInputSource[0], &a) || !Get(addr::kInputSource[1], &b)) return false;
    words[0] = a & 0xFFFF;
    words[1] = b & 0xFFFF;
    return true;
}

bool GameView::ReadKeyConfig(int side, uint32_t keys[10]) {
    return memory_ && memory_->Read(addr::kKeyConfig[side & 1], keys, 40) == 40;
}

}  // namespace aitool
