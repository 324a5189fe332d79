#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/InputDevices.h"
#include "engine/MathUtil.h"
#include "shell/BattleSetup.h"
#include "shell/Config.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Network.h"
#include "shell/PlayerProfile.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

// A deck that names its owner: profile p, fighter c, slot k.
CardDeck Marked(int p, int c, int k) { return {static_cast<int16_t>(1000 * p + 10 * c + k)}; }

const CardDeck kUntouched = {-7};

class Match : public ::testing::Test {
protected:
    void SetUp() override {
        SetLoaderJobWork([](int32_t) {});
        InitInputs();
        for (int p = 0; p < 2; ++p) {
            PlayerProfile* profile = GetPlayerProfile(p);
            profile->SetDefaults();
            for (int c = 0; c < 20; ++c)
                for (int k = 0; k < 4; ++k) *profile->MutableDeck(c, k) = Marked(p + 1, c, k);
        }
        // Each profile's own keyboard keys, to tell them apart.
        GetPlayerProfile(0)->keyboard.up = 17;
        GetPlayerProfile(1)->keyboard.up = 19;
        // Player 2's default deck (fighter 5) as the game's table holds it.
        fixtures::WriteText(
            dir_.File("data/csv/kessin/deck.csv"),
            "201,202,203,204,205,206,207,208,209,210,211,212,213,214,215,216,217,218,"
            "219,220\n");
    }
    void TearDown() override {
        shelltest::WaitForLoaderIdle();
        JoinLoaderThread();
        SetLoaderJobWork(nullptr);
        SetNetwork(nullptr);
    }

    // A mode entered with player 1 on the keyboard, fighters 2 and 5 on
    // slots 1 and 3, decks and inputs set to values PrepareMatch must
    // replace or keep.
    void Enter(int32_t mode) {
        SetGameMode(mode, 0);
        BattleSetup& s = *GetBattleSetup();
        s.players[0].character = 2;
        s.players[1].character = 5;
        s.players[0].deckSlot = 1;
        s.players[1].deckSlot = 3;
        for (PlayerSetup& p : s.players) {
            p.deck = kUntouched;
            p.input = &untouched_;
            p.controlKind = 0;
        }
        s.stage = 3;
    }

    fixtures::TempDir dir_{true};
    InputBinding untouched_;
};

TEST_F(Match, PrepareMatchFillsDecksControlsAndInputsPerMode) {
    CardDeck defaultDeck;
    for (int16_t id = 201; id <= 220; ++id) defaultDeck.push_back(id);
    int deleted = 0;
    struct Network : CNetworkBase {
        explicit Network(int* d) : deleted(d) {}
        ~Network() override { ++*deleted; }
        int* deleted;
    };
    enum Input { kUntouchedInput, kProfile1, kProfile2, kNetwork1, kNetwork2, kNone };
    struct Case {
        int32_t mode;
        CardDeck deck1, deck2;
        Input input1, input2;
        uint8_t control2;
    };
    // clang-format off
    const Case cases[] = {
        {1, Marked(1, 2, 1), kUntouched,      kProfile1, kNone,     1},
        {2, Marked(1, 2, 1), defaultDeck,     kProfile1, kNone,     1},
        {3, Marked(1, 2, 1), Marked(2, 5, 3), kProfile1, kProfile2, 1},
        {4, Marked(1, 2, 1), kUntouched,      kNetwork1, kNetwork2, 1},
        {5, kUntouched,      kUntouched,      kNetwork1, kNetwork2, 1},
        {6, kUntouched,      kUntouched,      kUntouchedInput, kUntouchedInput, 1},
        {7, kUntouched,      kUntouched,      kUntouchedInput, kUntouchedInput, 1},
        {0, kUntouched,      kUntouched,      kUntouchedInput, kUntouchedInput, 1},
        {8, Marked(1, 2, 1), Marked(1, 5, 3), kProfile1, kNone,     3},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        Network* network = nullptr;
        if (c.mode >= 4 && c.mode <= 6) SetNetwork(network = new Network(&deleted));
        Enter(c.mode);
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        PrepareMatch();
        const BattleSetup& s = *GetBattleSetup();
        auto binding = [&](Input i) -> const InputBinding* {
            switch (i) {
                case kUntouchedInput: return &untouched_;
                case kProfile1: return GetPlayerProfile(0)->Binding();
                case kProfile2: return GetPlayerProfile(1)->Binding();
                case kNetwork1: return &network->bindings[0];
                case kNetwork2: return &network->bindings[1];
                default: return nullptr;
            }
        };
        EXPECT_EQ(s.players[0].deck, c.deck1);
        EXPECT_EQ(s.players[1].deck, c.deck2);
        EXPECT_EQ(s.players[0].input, binding(c.input1));
        EXPECT_EQ(s.players[1].input, binding(c.input2));
        EXPECT_EQ(s.players[0].side, 0);
        EXPECT_EQ(s.players[1].side, 1);
        EXPECT_EQ(s.players[0].controlKind, 1);
        EXPECT_EQ(s.players[1].controlKind, c.control2);
        if (c.mode == 4 || c.mode == 5) {
            EXPECT_EQ(network->localInput, GetPlayerProfile(0)->Input());
            EXPECT_EQ(GetPlayerProfile(0)->GetInputDevice(), kDeviceByteKeyboard);
        }
        SetNetwork(nullptr);
    }
}

// The seed is the next word of the global generator, drawn after the decks
// and inputs; the stage rule draws once more after it.
TEST_F(Match, SeedAndSpecialStageRule) {
    struct Case {
        int32_t fighter1, fighter2;
        bool holdsCard6;  // the deck of the fighter 6 among them
        int8_t stage;
        bool redraws;
    };
    // clang-format off
    const Case cases[] = {
        {6, 2, true,  3,  true},   // fighter 6 holding card 6: a special stage
        {2, 6, true,  3,  true},   // either player
        {6, 2, true,  16, false},  // already on one of the three
        {6, 2, true,  34, false},
        {6, 2, false, 3,  false},  // without the card
        {5, 2, true,  3,  false},  // the card alone
    };
    // clang-format on
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.fighter1) + " " + std::to_string(c.fighter2) + " stage " +
                         std::to_string(c.stage) + " seed " + std::to_string(seed));
            Enter(kModePractice);
            ASSERT_TRUE(shelltest::WaitForLoaderIdle());
            BattleSetup& s = *GetBattleSetup();
            s.players[0].character = c.fighter1;
            s.players[1].character = c.fighter2;
            s.stage = c.stage;
            for (int side = 0; side < 2; ++side) {
                int32_t fighter = s.players[side].character;
                *GetPlayerProfile(0)->MutableDeck(fighter, s.players[side].deckSlot) =
                    fighter == 6 && c.holdsCard6 ? CardDeck{200, 6, 201} : CardDeck{200, 201};
            }
            SeedRandom(seed);
            const uint32_t first = RandomUInt32(), second = RandomUInt32(), third = RandomUInt32();
            SeedRandom(seed);
            PrepareMatch();
            EXPECT_EQ(s.seed, first);
            if (c.redraws) {
                const int8_t stages[3] = {14, 16, 34};
                uint32_t r = RandomRange(second, 3);
                EXPECT_EQ(s.stage, stages[r > 2 ? 2 : r]);
                EXPECT_EQ(RandomUInt32(), third);
            } else {
                EXPECT_EQ(s.stage, c.stage);
                EXPECT_EQ(RandomUInt32(), second);
            }
        }
    }
}

// One keyboard serves both players when player 2 has no device; each
// profile keeps its own keys.
TEST_F(Match, VersusSharesTheKeyboard) {
    Enter(kModeVersus);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    ASSERT_EQ(GetPlayerInputDevice(0), kDeviceByteKeyboard);
    ASSERT_EQ(GetPlayerInputDevice(1), kDeviceByteNone);
    PrepareMatch();
    EXPECT_EQ(GetPlayerProfile(0)->GetInputDevice(), kDeviceByteKeyboard);
    EXPECT_EQ(GetPlayerProfile(1)->GetInputDevice(), kDeviceByteKeyboard);
    EXPECT_EQ(GetPlayerProfile(0)->Input()->GetKeyConfig().up, 17);
    EXPECT_EQ(GetPlayerProfile(1)->Input()->GetKeyConfig().up, 19);
    EXPECT_EQ(GetBattleSetup()->difficulty, static_cast<int32_t>(GetConfig()->difficulty));
}

// Two profiles with the same keys (both defaults, or one profile on both
// sides) would move both fighters with one press: player 2 gets side 2's
// default keys for the match, which share no key with side 1's, and its
// profile keeps the keys it stores.
TEST_F(Match, TwoPlayersOnOneKeyboardGetKeysOfTheirOwn) {
    const KeyConfig one = DefaultKeyboardKeys(0), two = DefaultKeyboardKeys(1);
    std::vector<int32_t> first = {one.up, one.down, one.left, one.right};
    first.insert(first.end(), one.buttons, one.buttons + 7);
    for (int32_t code : {two.up, two.down, two.left, two.right})
        EXPECT_EQ(std::count(first.begin(), first.end(), code), 0) << code;
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(std::count(first.begin(), first.end(), two.buttons[i]), 0) << two.buttons[i];

    for (int32_t up2 : {17, 19}) {  // the same keys, then keys of its own
        SCOPED_TRACE(up2);
        GetPlayerProfile(1)->keyboard.up = up2;
        Enter(kModeVersus);
        ASSERT_TRUE(shelltest::WaitForLoaderIdle());
        PrepareMatch();
        EXPECT_TRUE(
            SameKeys(GetPlayerProfile(0)->Input()->GetKeyConfig(), GetPlayerProfile(0)->keyboard));
        const KeyConfig& used = GetPlayerProfile(1)->Input()->GetKeyConfig();
        EXPECT_TRUE(SameKeys(used, up2 == 17 ? two : GetPlayerProfile(1)->keyboard));
        EXPECT_EQ(GetPlayerProfile(1)->keyboard.up, up2);
    }
}

TEST_F(Match, PrepareStoryMatch) {
    Enter(kModeStory);
    ASSERT_TRUE(shelltest::WaitForLoaderIdle());
    BattleSetup& s = *GetBattleSetup();
    s.players[0].palette = 3;
    s.players[1].palette = 2;
    s.music = 9;
    SeedRandom(42);
    const uint32_t first = RandomUInt32(), second = RandomUInt32();
    SeedRandom(42);
    PrepareStoryMatch();
    EXPECT_EQ(s.players[0].side, 0);
    EXPECT_EQ(s.players[1].side, 1);
    EXPECT_EQ(s.players[0].controlKind, kControlComputer);
    EXPECT_EQ(s.players[1].controlKind, kControlStoryCards);
    EXPECT_EQ(s.players[0].palette + s.players[1].palette, 0);
    EXPECT_EQ(s.players[0].deck, Marked(1, 2, 1));
    EXPECT_EQ(s.players[1].deck, kUntouched);  // the story runner fills it
    EXPECT_EQ(s.players[0].input, GetPlayerProfile(0)->Binding());
    EXPECT_EQ(s.players[1].input, nullptr);
    EXPECT_EQ(s.seed, first);
    EXPECT_EQ(RandomUInt32(), second);
    EXPECT_EQ(s.stage, 0);
    EXPECT_EQ(s.music, 0);
}

TEST(PaletteClash, SameFighterAndPaletteEndDifferent) {
    struct Case {
        int32_t fighter2;
        int8_t palette1, palette2;
        uint8_t random1, random2;
        int8_t expect1, expect2;
    };
    // clang-format off
    const Case cases[] = {
        {4, 0, 0, 0, 0, 0, 1},  // player 2 gives way
        {4, 0, 0, 1, 1, 0, 1},  // both drawn: still player 2
        {4, 0, 0, 0, 1, 0, 1},
        {4, 0, 0, 1, 0, 1, 0},  // only player 1 drawn: player 1 gives way
        {4, 2, 2, 0, 0, 2, 1},
        {4, 0, 3, 0, 0, 0, 3},  // different palettes stay
        {5, 0, 0, 0, 0, 0, 0},  // different fighters stay
    };
    // clang-format on
    for (const Case& c : cases) {
        BattleSetup s;
        s.players[0].character = 4;
        s.players[1].character = c.fighter2;
        s.players[0].palette = c.palette1;
        s.players[1].palette = c.palette2;
        s.randomCharacter[0] = c.random1;
        s.randomCharacter[1] = c.random2;
        ResolvePaletteClash(s);
        EXPECT_EQ(s.players[0].palette, c.expect1);
        EXPECT_EQ(s.players[1].palette, c.expect2);
        EXPECT_NE(s.players[0].character == s.players[1].character &&
                      s.players[0].palette == s.players[1].palette,
                  true);
    }
}

}  // namespace
