// The view the AI player reads: mapped at its fixed addresses, the scene id
// byte, the sides' keyboard keys, profile names and input sources where the
// reader looks for them, the battle manager's address 0 outside battles;
// each fighter's own values as the AI tool's reader answers for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "aitool/GameMemory.h"
#include "aitool/KeySynth.h"
#include "common/Input.h"
#include "common/battle/Environment.h"
#include "earlier/battle/BattleManagerBase.h"
#include "earlier/shell/AiView.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/PlayerProfile.h"
#include "tests/earlier/BexlaWorld.h"
#include "tests/earlier/DrennaWorld.h"
#include "tests/earlier/GilvaneWorld.h"
#include "tests/earlier/KessinWorld.h"
#include "tests/earlier/MorvelWorld.h"
#include "tests/earlier/ObjectWorld.h"
#include "tests/earlier/TovikWorld.h"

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

// The AI tool's reader in this process: the view's region is read where it
// lies, and nothing outside it.
class ViewMemory : public aitool::MemorySource {
public:
    size_t Read(uint32_t address, void* out, size_t n) override {
        if (address < 0x006E0000 || address >= 0x00800000 || n > 0x00800000 - address) return 0;
        std::memcpy(out, reinterpret_cast<const void*>(static_cast<uintptr_t>(address)), n);
        return n;
    }
};

// Which side the tool plays, as a match loads: the game publishes who feeds
// each side and with which keys, and the tool at the battle's start keeps
// the side of its `Player` setting unless exactly one side is the
// keyboard's, which it then takes with that side's keys. Two players on one
// keyboard with the same profile keys: side 2 plays on keys of its own, and
// those are the ones the tool presses for it.
TEST(AiView, TheToolPlaysTheSideTheKeyboardPlays) {
    ASSERT_TRUE(MapAiView());
    constexpr uint8_t kPad = 0;
    const KeyConfig sideTwo = DefaultKeyboardKeys(1);
    struct Case {
        const char* match;
        uint8_t device1, device2;
        bool computerSide2;  // null input: the computer plays side 2
        const char* player;  // the setting
        int64_t plays;       // the side the tool then plays
        int32_t up;          // the key it presses for up
    };
    const Case cases[] = {
        {"VS Player, one keyboard", 0xFF, 0xFF, false, "2", 2, sideTwo.up},
        {"VS Player, one keyboard", 0xFF, 0xFF, false, "1", 1, 200},
        {"VS Com", 0xFF, 0xFF, true, "2", 1, 200},
        {"VS Com", 0xFF, 0xFF, true, "1", 1, 200},
        {"VS Player, player 1 on a pad", kPad, 0xFF, false, "1", 2, sideTwo.up},
        {"VS Player, player 2 on a pad", 0xFF, kPad, false, "2", 1, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.match) + ", Player=" + c.player);
        PlayerProfile* profiles[2] = {GetPlayerProfile(0), GetPlayerProfile(1)};
        BattleSetup match;
        const bool oneKeyboard = c.device1 == 0xFF && c.device2 == 0xFF;
        for (int side = 0; side < 2; ++side) {
            profiles[side]->SetDefaults();  // the arrows
            // Apart, player 2 has keys of its own; on one keyboard the match
            // gives it those (as PrepareMatch does), its profile keeps the arrows.
            if (side == 1 && !oneKeyboard) profiles[1]->keyboard = sideTwo;
            profiles[side]->SetInputDevice(side == 0 ? c.device1 : c.device2);
            match.players[side].input = profiles[side]->Slot();
        }
        if (c.computerSide2)
            match.players[1].input = nullptr;
        else if (oneKeyboard)
            profiles[1]->input.SetKeyConfig(sideTwo);
        PublishProfiles(&match);

        aitool::AiSettings settings;
        settings.SetDefaults();
        settings.Set("default", "Player", c.player);
        ViewMemory memory;
        aitool::GameView view(settings, &memory);
        aitool::KeySynth keys([](uint8_t, bool) {});
        keys.ReadKeyMap(view, settings);
        EXPECT_EQ(settings.Number("Player", 1), c.plays);
        EXPECT_EQ(keys.ScanCode(0), static_cast<uint8_t>(c.up));
    }
    for (int side = 0; side < 2; ++side) GetPlayerProfile(side)->SetDefaults();
    PublishProfiles();
}

// The two fighters published as one battle update (the left side the
// tool's), then read by the tool as its poll of a battle frame does.
struct ToolReads {
    aitool::AiSettings settings;
    ViewMemory memory;
    aitool::GameView view{settings, &memory};
    uint32_t record[2] = {};

    ToolReads(Character& left, Character& right) {
        EXPECT_TRUE(MapAiView());
        ViewManager m;
        m.fighters[0] = &left;
        m.fighters[1] = &right;
        g_battleManager = &m;
        PublishBattle();
        g_battleManager = nullptr;
        settings.SetDefaults();
        view.ReadBattleState();
        record[0] = view.fighter[0];
        record[1] = view.fighter[1];
    }
};

// A reader that finds the battle scene finds that battle's fighters: the
// next battle's scene is built while the last scene still runs, so the view
// shows it only once the battle's first frame stands in it. Meanwhile the
// tool, which keeps the last battle's fighter addresses, would read the last
// battle's fighters (and choose the script of the one it played).
TEST(AiView, TheBattleSceneShowsOnceItsFirstFrameIsPublished) {
    ASSERT_TRUE(MapAiView());
    aitool::AiSettings settings;
    settings.SetDefaults();
    ViewMemory memory;
    aitool::GameView view(settings, &memory);
    dornatest::WorldFighter a(0), b(1), c(0), d(1);
    a.characterId = 0, b.characterId = 1, a.health = 4000;
    c.characterId = 11, d.characterId = 14, c.health = 10000;
    ViewManager first, second;
    first.fighters[0] = &a, first.fighters[1] = &b;
    second.fighters[0] = &c, second.fighters[1] = &d;

    // The tool's poll at each step of the way from one battle to the next:
    // whenever it reads the battle scene, the fighters are the running
    // battle's and the frame counter is that battle's.
    const ViewManager* running = nullptr;
    const auto poll = [&](const char* step) {
        uint8_t scene = 0;
        ASSERT_TRUE(view.ReadScene(&scene)) << step;
        if (scene != 5) return;
        view.ReadBattleState();
        ASSERT_NE(running, nullptr)
            << step << ": the battle scene with no battle published; read " << view.me.characterId
            << " vs " << view.enemy.characterId << ", health " << view.me.health;
        EXPECT_NE(view.battleManager, 0u) << step;
        EXPECT_EQ(view.me.characterId, running->fighters[0]->characterId) << step;
        EXPECT_EQ(view.enemy.characterId, running->fighters[1]->characterId) << step;
        EXPECT_EQ(view.me.health, running->fighters[0]->health) << step;
        EXPECT_EQ(view.battleFrame, g_battleFrame) << step;
    };

    PublishScene(6);
    poll("loading");
    PublishScene(5);
    poll("first battle built");
    g_battleManager = &first;
    g_battleFrame = 1;
    running = &first;
    PublishBattle();
    poll("first battle's first frame");
    uint8_t scene = 0;
    ASSERT_TRUE(view.ReadScene(&scene));
    EXPECT_EQ(scene, 5);
    g_battleFrame = 900;
    PublishBattle();
    poll("first battle's last frame");

    PublishScene(3);  // the select is built, then the battle leaves
    g_battleManager = nullptr;
    running = nullptr;
    PublishNoBattle();
    poll("select");
    PublishScene(6);
    poll("loading");
    PublishScene(5);
    poll("second battle built");
    ASSERT_TRUE(view.ReadScene(&scene));
    EXPECT_EQ(scene, 6);
    g_battleManager = &second;
    g_battleFrame = 1;
    running = &second;
    PublishBattle();
    poll("second battle's first frame");
    ASSERT_TRUE(view.ReadScene(&scene));
    EXPECT_EQ(scene, 5);

    // Another scene shows at once, and a battle scene without a battle
    // (its battle failed to load) never shows.
    PublishScene(3);
    g_battleManager = nullptr;
    running = nullptr;
    PublishNoBattle();
    PublishScene(5);
    PublishBattle();
    poll("battle scene without a battle");
    ASSERT_TRUE(view.ReadScene(&scene));
    EXPECT_EQ(scene, 3);
    PublishScene(2);
    ASSERT_TRUE(view.ReadScene(&scene));
    EXPECT_EQ(scene, 2);
    g_battleFrame = 0;
}

// A fighter's own value as the reader asks for it: the kind, the record
// that holds it (0 the fighter's, 1 its opponent's) and the offset there,
// and the tool's answer.
struct OwnValue {
    int32_t kind;
    int record;
    uint32_t offset;
    int32_t answer;
};

// The view holds each value at its offset and the tool answers each kind;
// every other fighter's kind is -1 for this fighter.
void ExpectOwnValues(Character& fighter, Character& opponent, std::initializer_list<OwnValue> own) {
    ToolReads t(fighter, opponent);
    ASSERT_NE(t.record[0], 0u);
    EXPECT_EQ(t.view.me.characterId, fighter.characterId);
    std::vector<int32_t> kinds;
    for (const OwnValue& v : own) {
        EXPECT_EQ(At<int16_t>(t.record[v.record] + v.offset), v.answer) << "kind " << v.kind;
        EXPECT_EQ(t.view.ReadSpecialData(0, v.kind), v.answer) << "kind " << v.kind;
        kinds.push_back(v.kind);
    }
    for (int32_t kind : {0, 1, 2, 3, 5, 6, 8, 9, 10}) {
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            EXPECT_EQ(t.view.ReadSpecialData(0, kind), -1) << "kind " << kind;
        }
    }
}

// Starts spell card `card` with its card in hand and runs the fighter until
// its value reads `target`, within 400 updates.
template <class World, class Value>
void PlayCardUntil(World& w, int16_t card, int32_t target, Value value) {
    w.a->hand.push_back({static_cast<uint16_t>(card - 400), 1, {}});
    w.a->RefreshHandCount();
    w.a->SetAction(card);
    for (int i = 0; i < 400 && value() != target; ++i) World::Step(*w.a);
    ASSERT_EQ(value(), target) << "card " << card;
}

template <class World>
void SetCharacterIds(World& w, int32_t id) {
    w.a->characterId = id;
    w.b->characterId = id;
}

// Drenna: her time stop (604, kind 0 at 1956) and her slow time (601,
// kind 1 at 1958), 300 updates each from the card's fourth sequence.
TEST(AiViewOwnValues, DrennasTimeStopAndSlowTime) {
    {
        dornatest::DrennaWorld w;
        SetCharacterIds(w, kDrennaCharacterId);
        PlayCardUntil(w, 604, 300, [&] { return w.a->timeStopTimer; });
        ExpectOwnValues(*w.a, *w.b, {{0, 0, 1956, 300}, {1, 0, 1958, 0}});
    }
    dornatest::DrennaWorld w;
    SetCharacterIds(w, kDrennaCharacterId);
    PlayCardUntil(w, 601, 300, [&] { return w.a->slowTimer; });
    ExpectOwnValues(*w.a, *w.b, {{0, 0, 1956, 0}, {1, 0, 1958, 300}});
}

// Tovik: the orbit's updates left (kind 5 at 1958), 600 once card 615
// releases the orbiting objects.
TEST(AiViewOwnValues, ToviksOrbit) {
    dornatest::TovikWorld w;
    SetCharacterIds(w, kTovikCharacterId);
    PlayCardUntil(w, 615, 600, [&] { return w.a->orbitLifetime; });
    ExpectOwnValues(*w.a, *w.b, {{5, 0, 1958, 600}});
}

// Gilvane: the orbs' countdown (kind 6 at 1956) that her 605 sets to 1200.
TEST(AiViewOwnValues, GilvanesOrbsOf605) {
    dornatest::GilvaneWorld w;
    SetCharacterIds(w, kGilvaneCharacterId);
    PlayCardUntil(w, 605, 1200, [&] { return w.a->orbitTimer; });
    ExpectOwnValues(*w.a, *w.b, {{6, 0, 1956, 1200}});
}

// Kessin: the companion's mimicry (kind 3 at 2026), 240 after 602 and 600
// after 605.
TEST(AiViewOwnValues, KessinsMimicry) {
    for (const auto& [card, set] : {std::pair<int16_t, int16_t>{602, 240}, {605, 600}}) {
        dornatest::KessinWorld w;
        SetCharacterIds(w, kKessinCharacterId);
        PlayCardUntil(w, card, set, [&] { return w.a->mimicTimer; });
        ExpectOwnValues(*w.a, *w.b, {{3, 0, 2026, set}});
    }
}

// Morvel: the keystone state (kind 10 at 2104) that his 606 sets to 900,
// and the opponent's own weather (kind 9, the opponent's 1202) that the
// grab 601's throw leaves it for 900 updates.
TEST(AiViewOwnValues, MorvelsKeystoneAndTheOpponentsOwnWeather) {
    {
        dornatest::MorvelWorld w;
        SetCharacterIds(w, kMorvelCharacterId);
        PlayCardUntil(w, 606, 900, [&] { return w.a->keystoneTimer; });
        ExpectOwnValues(*w.a, *w.b, {{10, 0, 2104, 900}, {9, 1, 1202, 0}});
    }
    dornatest::MorvelWorld w;
    SetCharacterIds(w, kMorvelCharacterId);
    w.a->hand.push_back({201, 1, {}});
    w.a->RefreshHandCount();
    w.a->SetAction(601);
    w.a->contactState = 1;  // the grab has caught the opponent
    for (int i = 0; i < 400 && w.b->weatherSuppression != 900; ++i)
        dornatest::MorvelWorld::Step(*w.a);
    ASSERT_EQ(w.b->weatherSuppression, 900);
    ExpectOwnValues(*w.a, *w.b, {{9, 1, 1202, 900}, {10, 0, 2104, 0}});
}

// Bexla: the hit window of 619 (kind 2 at 1992: 900 updates), and the hits
// it has counted (kind 8 at 1994), given only while the window is open.
TEST(AiViewOwnValues, BexlasHitWindow) {
    dornatest::BexlaWorld w;
    SetCharacterIds(w, kBexlaCharacterId);
    PlayCardUntil(w, 619, 900, [&] { return w.a->hitWindowTimer; });
    w.a->hitWindowCount = 2;
    ExpectOwnValues(*w.a, *w.b, {{2, 0, 1992, 900}, {8, 0, 1994, 2}});
    w.a->hitWindowTimer = 0;
    ToolReads closed(*w.a, *w.b);
    EXPECT_EQ(closed.view.ReadSpecialData(0, 8), 0);
}

// The reader finds Kessin's options by his objects 883 in his published
// list: n = 0 the list's first object, n the object behind the n-th 883,
// none past the end; and no options for a fighter of another id.
TEST(AiViewOwnValues, KessinsOptionsBehindHisObjects883) {
    dornatest::KessinWorld w(true);
    SetCharacterIds(w, kKessinCharacterId);
    for (int16_t id : {850, 883, 851, 883, 852, 883})
        ASSERT_NE(
            w.a->SpawnObject(id, 100.0f * static_cast<float>(id - 849), 50.0f, 1, 1, nullptr, 0),
            nullptr);
    ToolReads t(*w.a, *w.b);
    t.view.ReadObjectLists();
    // His companion 899 comes first: his first action start made it.
    ASSERT_EQ(t.view.objects[0].size(), 7u);
    ASSERT_EQ(t.view.objects[0][0].action, 899);
    struct Case {
        int32_t n;
        int16_t action;  // 0: none
    };
    for (const Case& c : {Case{0, 899}, Case{1, 851}, Case{2, 852}, Case{3, 0}, Case{-1, 899}}) {
        const aitool::ObjectInfo* o = t.view.OptionObjectAt(0, c.n);
        if (c.action == 0) {
            EXPECT_EQ(o, nullptr) << c.n;
            continue;
        }
        ASSERT_NE(o, nullptr) << c.n;
        EXPECT_EQ(o->action, c.action) << c.n;
    }
    // The other Kessin has only its companion: no object behind an 883.
    ASSERT_EQ(t.view.objects[1].size(), 1u);
    EXPECT_EQ(t.view.OptionObjectAt(1, 1), nullptr);
    w.a->characterId = kDrennaCharacterId;
    ToolReads other(*w.a, *w.b);
    other.view.ReadObjectLists();
    EXPECT_EQ(other.view.OptionObjectAt(0, 0), nullptr);
}

}  // namespace
}  // namespace dorna
