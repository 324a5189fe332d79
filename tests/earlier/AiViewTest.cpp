// The view the AI player reads: mapped at its fixed addresses, the scene id
// byte, the sides' keyboard keys, profile names and input sources where the
// reader looks for them, the battle manager's address 0 outside battles.
#include <gtest/gtest.h>

#include <cstring>

#include "common/battle/Environment.h"
#include "earlier/battle/BattleManagerBase.h"
#include "earlier/shell/AiView.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/PlayerProfile.h"
#include "tests/earlier/BexlaWorld.h"
#include "tests/earlier/ObjectWorld.h"

namespace {

// A published battle sets the weather, which the next test would read.
struct WeatherKept {
    int32_t saved = ::g_activeWeather;
    ~WeatherKept() { ::g_activeWeather = saved; }
};

template <class T>
T At(uint32_t address) {
    T v;
    std::memcpy(&v, reinterpret_cast<const void*>(static_cast<uintptr_t>(address)), sizeof v);
    return v;
}

TEST(AiView, TheGlobalsStandAtTheReadersAddresses) {
    ASSERT_TRUE(dorna::MapAiView());
    ASSERT_TRUE(dorna::MapAiView());  // once
    dorna::PublishScene(3);
    EXPECT_EQ(At<uint8_t>(0x006ECE7C), 3);
    dorna::PublishNoBattle();
    EXPECT_EQ(At<uint32_t>(0x006E6244), 0u);

    dorna::PlayerProfile* p = dorna::GetPlayerProfile(1);
    p->SetDefaults();
    p->keyboard.left = 0x1E;
    p->device = 0;
    dorna::GetPlayerProfile(0)->SetDefaults();
    dorna::PublishProfiles();
    EXPECT_EQ(At<uint32_t>(0x006E6940 + 8), 0x1Eu);
    EXPECT_EQ(At<uint32_t>(0x006E6598 + 16), static_cast<uint32_t>(p->keyboard.buttons[0]));
    EXPECT_EQ(At<uint32_t>(0x006E62DC), 0x6300u);  // the keyboard's side
    EXPECT_EQ(At<uint32_t>(0x006E62E0), 0xF310u);
}

}  // namespace

namespace dorna {
namespace {

// The least of a manager: the view reads only its fighters.
class ViewManager : public CBattleManagerBase {
public:
    void Load(const BattleSetup&) override {}
    int32_t Update() override { return 0; }
    int32_t UpdateIntro() override { return 0; }
    int32_t UpdateRoundCall() override { return 0; }
    int32_t UpdateFight() override { return 0; }
    int32_t UpdateRoundEnd() override { return 0; }
    int32_t UpdateMatchEnd() override { return 0; }
    int32_t UpdateResult() override { return 0; }
    int32_t UpdateExit() override { return 0; }
    void OnKnockOut(Character*) override {}
    void CheckRoundEnd() override {}
    void SetState(int32_t) override {}
    void UpdateInput() override {}
};

uint32_t U32(uint32_t a) { return At<uint32_t>(a); }

// The battle as the outside player walks it: the manager's fighters, their
// fields at its offsets, the hand's block map, the object list from its
// sentinel, the active fighters of the character manager, the weather, and
// the frame counter.
TEST(AiView, TheBattleStandsWhereTheReaderWalks) {
    const WeatherKept weather;
    ASSERT_TRUE(MapAiView());
    dornatest::WorldFighter left(0), right(1);
    left.SetOpponent(&right);
    right.SetOpponent(&left);
    left.x = 300.5f;
    left.y = 12.0f;
    left.facing = 1;
    left.actionId = 208;
    left.health = 7321;
    left.spirit = 640;
    left.spiritCapacity = 1000;
    left.comboHits = 4;
    left.cardGauge = 250;
    left.skillLevels[11] = 3;
    left.roundWins = 1;
    left.hand.push_back({105, 1, {}});
    left.hand.push_back({203, 4, {}});
    left.RefreshHandCount();
    right.x = 700.0f;
    right.facing = -1;
    dorna::CharacterObject* shot = left.Spawn(800);
    left.Spawn(801);
    shot->x = 410.0f;
    shot->attackBoxCount = 1;
    shot->worldAttackBoxes[0] = {400, -20, 420, 0};

    ViewManager m;
    m.fighters[0] = &left;
    m.fighters[1] = &right;
    g_battleManager = &m;
    g_activeWeather = 11;
    g_battleFrame = 77;
    PublishBattle();
    g_battleManager = nullptr;

    const uint32_t manager = U32(0x006E6244);
    ASSERT_NE(manager, 0u);
    const uint32_t l = U32(manager + 0x0C), r = U32(manager + 0x10);
    EXPECT_EQ(At<float>(l + 236), 300.5f);
    EXPECT_EQ(At<float>(l + 240), 12.0f);
    EXPECT_EQ(At<int8_t>(l + 260), 1);
    EXPECT_EQ(At<int8_t>(r + 260), -1);
    EXPECT_EQ(At<int16_t>(l + 316), 208);
    EXPECT_EQ(At<uint16_t>(l + 372), 7321);
    EXPECT_EQ(At<uint16_t>(l + 1154), 640);
    EXPECT_EQ(At<uint16_t>(l + 1156), 1000);
    EXPECT_EQ(At<uint16_t>(l + 1176), 4);
    EXPECT_EQ(At<uint16_t>(l + 1368), 250);
    EXPECT_EQ(At<uint8_t>(l + 1572 + 11), 3);
    EXPECT_EQ(At<uint8_t>(l + 0x4E8), 1);
    EXPECT_EQ(At<float>(r + 236), 700.0f);

    // The hand: the card at map[(slot + first) mod size].
    ASSERT_EQ(At<uint8_t>(l + 1370), 2);
    const uint32_t map = U32(l + 1376), size = U32(l + 1380), first = U32(l + 1384);
    ASSERT_EQ(U32(l + 1388), 2u);
    const uint32_t second = U32(map + 4 * ((1 + first) % size));
    EXPECT_EQ(At<int16_t>(second), 203);
    EXPECT_EQ(At<int16_t>(second + 2), 4);

    // The objects: from the sentinel's next node round to the sentinel.
    const uint32_t objects = U32(l + 1624);
    EXPECT_EQ(U32(objects + 88 + 8), 2u);
    const uint32_t head = U32(objects + 88 + 4);
    std::vector<uint32_t> records;
    for (uint32_t node = U32(head); node != head && node != 0 && records.size() < 5;
         node = U32(node))
        records.push_back(U32(node + 8));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(At<float>(records[0] + 236), 410.0f);
    EXPECT_EQ(At<int16_t>(records[0] + 316), 800);
    EXPECT_EQ(At<int16_t>(records[1] + 316), 801);
    EXPECT_EQ(At<uint8_t>(records[0] + 431), 1);
    EXPECT_EQ(At<int32_t>(records[0] + 516 + 8), 420);  // right edge, in world coordinates
    EXPECT_EQ(U32(records[0] + 772), 0u);
    EXPECT_EQ(U32(U32(r + 1624) + 88 + 8), 0u);

    // The character manager's active fighters, the weather and the frame.
    const uint32_t characters = U32(0x006E623C);
    const uint32_t begin = U32(characters + 60), end = U32(characters + 64);
    ASSERT_EQ(end - begin, 8u);
    EXPECT_EQ(U32(begin), l);
    EXPECT_EQ(U32(begin + 4), r);
    EXPECT_EQ(U32(0x006E4E20), 11u);
    EXPECT_EQ(U32(0x006E6238), 77u);

    // Once the battle is gone, the manager reads 0 again.
    PublishBattle();
    EXPECT_EQ(U32(0x006E6244), 0u);
    g_battleFrame = 0;
}

// The values the special data reads: every fighter's regeneration timer,
// and Bexla's hit window (updates left, hits counted) where her own values
// stand.
TEST(AiView, TheSpecialDataValuesStandAtTheirOffsets) {
    const WeatherKept weather;
    ASSERT_TRUE(MapAiView());
    dornatest::BexlaWorld w;
    w.a->regenerationTimer = 250;
    w.a->hitWindowTimer = 900;
    w.a->hitWindowCount = 3;
    w.b->hitWindowTimer = 12;
    ViewManager m;
    m.fighters[0] = w.a.get();
    m.fighters[1] = w.b.get();
    g_battleManager = &m;
    PublishBattle();
    const uint32_t manager = U32(0x006E6244);
    const uint32_t l = U32(manager + 0x0C), r = U32(manager + 0x10);
    EXPECT_EQ(At<int16_t>(l + 1204), 250);
    EXPECT_EQ(At<int16_t>(l + 1992), 900);
    EXPECT_EQ(At<int16_t>(l + 1994), 3);
    EXPECT_EQ(At<int16_t>(r + 1204), 0);
    EXPECT_EQ(At<int16_t>(r + 1992), 12);
    g_battleManager = nullptr;
    PublishBattle();
}

}  // namespace
}  // namespace dorna
