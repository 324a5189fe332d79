// The AI tool's view of the running game: the fixed addresses and field
// offsets of the game's published memory, read through a MemorySource (the
// game's process, or an image in tests) and never written. A failed read
// leaves the value it would have replaced; every address, count and index
// read from the game is bounded before use, so a damaged or moving view
// never crashes the tool or walks for ever.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "aitool/AiSettings.h"

namespace aitool {

// Reads up to n bytes at a 32-bit address of the game; the count read.
class MemorySource {
public:
    virtual ~MemorySource() = default;
    virtual size_t Read(uint32_t address, void* out, size_t n) = 0;
};

// The addresses with no setting of their own.
namespace addr {
constexpr uint32_t kBattleFrame = 0x006E6238;
constexpr uint32_t kWeather = 0x006E4E20;
constexpr uint32_t kForecast = 0x006E4E24;
constexpr uint32_t kWeatherTimer = 0x006E4E2C;
constexpr uint32_t kCharacterManager = 0x006E623C;
constexpr uint32_t kInputSource[2] = {0x006E62DC, 0x006E62E0};
constexpr uint32_t kKeyConfig[2] = {0x006E6598, 0x006E6940};
constexpr uint32_t kDeckProfileName[2] = {0x006E6578, 0x006E68B4};
}  // namespace addr

// Offsets of a fighter's fields.
namespace field {
constexpr uint32_t kX = 236, kY = 240, kFacing = 260, kAction = 316, kSequenceTick = 324;
constexpr uint32_t kHealth = 372, kHitStop = 390, kAirWord = 1150, kSpirit = 1154,
                   kSpiritMax = 1156;
constexpr uint32_t kComboRate = 1172, kComboHits = 1176, kComboDamage = 1178, kLimit = 1186;
constexpr uint32_t kOwnWeather = 1202, kRoundValue = 1204, kAttackFactor = 1212;
constexpr uint32_t kCardGauge = 1368, kHandCount = 1370, kHand = 1376, kSkillLevels = 1572;
constexpr uint32_t kObjectManager = 1624;
constexpr uint32_t kObjectList = 88;  // in the object manager
constexpr uint32_t kObjectBoxCount = 431, kObjectBoxes = 516, kObjectBoxPointers = 772;
}  // namespace field

struct Box {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct ObjectInfo {
    float x = 0.0f, y = 0.0f;
    int16_t action = 0;
    int16_t health = 0;
    uint8_t boxCount = 0;
    std::vector<Box> boxes;  // only for 1 to 15 boxes
};

// One side's published values.
struct SideState {
    float x = 0.0f, y = 0.0f;
    int32_t action = 0, ticks = 0, health = 0, hitStop = 0, facing = 0, air = 0;
    int32_t spirit = 0, spiritMax = 0;
    float comboRate = 0.0f;
    int32_t comboHits = 0, comboDamage = 0, limit = 0, cardStock = 0;
    int32_t firstCard = 0, roundsWon = 0, characterId = 0;
};

class GameView {
public:
    GameView(const AiSettings& settings, MemorySource* memory);

    void SetMemory(MemorySource* memory) { memory_ = memory; }
    // The scene id byte; false when it cannot be read (the game is gone).
    bool ReadScene(uint8_t* scene);
    // The battle's state, once per poll in the battle scene.
    void ReadBattleState();
    void ReadObjectLists();
    void UpdateObjectDistances();

    int32_t ReadSkillLevel(int side, int32_t index);
    int32_t ReadCardId(int side, int32_t slot);
    int32_t ReadCardCost(int side, int32_t slot);
    int32_t ReadCardCostWeather(int side, int32_t slot);
    bool CanUseFirstCard();
    int32_t ReadSpecialData(int side, int32_t kind);
    const ObjectInfo* ObjectAt(int side, int32_t n) const;
    const ObjectInfo* OptionObjectAt(int side, int32_t n) const;
    // The controlled side's deck from its profile file "profile/<name>.dat"
    // in the game's folder (ids then -1), empty when there is none. The file
    // is read with the game's own checks: one the game would set aside (not
    // a regular file, too large, its 20 decks not filling it exactly) gives
    // no deck and is said on stderr (once until a read succeeds), never
    // waited on.
    std::vector<int32_t> ReadDeckList(const std::string& gameFolder);
    // The 20-byte profile name of a side in the network object.
    std::string ReadProfileName(int side);
    // The low 16 bits of the two sides' input sources and a side's keyboard
    // configuration (ten entries); false when a read fails.
    bool ReadInputSources(uint32_t words[2]);
    bool ReadKeyConfig(int side, uint32_t keys[10]);

    bool RightSide() const;  // the tool plays the right side

    // What the reads published.
    SideState me, enemy;
    uint32_t battleManager = 0;
    uint32_t fighter[2] = {};  // controlled, opponent
    uint32_t battleFrame = 0, weather = 0, forecast = 0;
    int16_t weatherTimer = 0;
    int32_t front = 3, back = 2, downFront = 11, downBack = 10, upFront = 13, upBack = 12;
    bool isDirFront = true;
    int32_t disX = 0, disY = 0, dis2 = 0;
    int32_t objDis = 10000, objDis2 = 10000;
    std::vector<ObjectInfo> objects[2];  // controlled side, opponent

private:
    template <class T>
    bool Get(uint32_t address, T* out);
    bool GetFloat(uint32_t address, float* out);
    bool GetU16(uint32_t address, int32_t* out);
    bool CardRecord(int side, int32_t slot, int16_t out[2]);
    uint32_t SideAddress(int side) const { return fighter[side & 1]; }

    const AiSettings& settings_;
    MemorySource* memory_;
    std::string deckProblem_;  // the last profile refused, as said
};

// A float read from the game passes when it is finite and either +0.0 or of
// magnitude 2^-19 or more.
bool CheckedFloat(uint32_t bits);

}  // namespace aitool
