// The character manager: the factory, the loader and deleter threads with a
// game loop running beside them, slots and ready flags, the update passes and
// the top-fighter choice. Also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "platform/Threads.h"
#include "tests/battle/TestFighter.h"

namespace {

using testfighter::Registration;
using testfighter::TestFighter;

// Polls until the condition holds; false after ten seconds (a hang, not a
// speed limit).
bool WaitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 10000; ++i) {
        if (condition()) return true;
        platform::SleepMs(1);
    }
    return condition();
}

PlayerSetup PlayerFor(int32_t id, uint8_t side, uint8_t palette = 0) {
    PlayerSetup s;
    s.character = id;
    s.side = side;
    s.palette = palette;
    s.controlKind = 1;  // computer
    return s;
}

class ManagerTest : public ::testing::Test {
protected:
    ManagerTest() : reg_(0) {
        g_characterFactorySeam.construct[1] = g_characterFactorySeam.construct[0];
        savedPlayed_ = g_battleShellSeam.setCharacterPlayed;
        g_battleShellSeam.setCharacterPlayed = [](int32_t id) { played.push_back(id); };
        played.clear();
    }
    ~ManagerTest() override {
        manager_.reset();
        g_battleShellSeam.setCharacterPlayed = savedPlayed_;
    }

    // Makes fighter constructors wait until Open.
    void CloseGate() {
        reg_.probe.constructGate = [this] {
            ++entered_;
            gate_.Wait();
        };
    }
    void Open() { gate_.Set(); }
    bool Idle() { return !manager_->IsBusy(); }

    Registration reg_;
    std::unique_ptr<CharacterManager> manager_ = std::make_unique<CharacterManager>();
    std::atomic<int> entered_{0};
    platform::Event gate_{true, false};
    static inline std::vector<int32_t> played;  // written on the loader thread, read when idle

private:
    decltype(g_battleShellSeam.setCharacterPlayed) savedPlayed_;
};

TEST_F(ManagerTest, SynchronousLoadBuildsAndIsReadyReportsIt) {
    EXPECT_EQ(g_characterManager, manager_.get());
    manager_->LoadCharacter(0, PlayerFor(0, 0), false);
    Character* c = manager_->GetCharacter(0);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(dynamic_cast<TestFighter*>(c), nullptr);
    EXPECT_EQ(c->side, 0);
    EXPECT_FALSE(manager_->IsSlotReady(0)) << "built, not yet taking part";
    EXPECT_TRUE(manager_->Present().empty());
    EXPECT_TRUE(manager_->IsReady(0));
    EXPECT_TRUE(manager_->IsSlotReady(0));
    EXPECT_EQ(manager_->Present(), std::vector<Character*>{c});
    EXPECT_EQ(played, std::vector<int32_t>{0});
}

TEST_F(ManagerTest, IdsWithoutAClassLeaveTheSlotEmpty) {
    for (int32_t id : {20, 22, -1}) {
        manager_->LoadCharacter(2, PlayerFor(id, 1), false);
        EXPECT_EQ(manager_->GetCharacter(2), nullptr) << id;
        EXPECT_FALSE(manager_->IsReady(2)) << id;
    }
    manager_->LoadCharacter(4, PlayerFor(0, 0), false);  // no such slot
    manager_->LoadCharacter(2, PlayerFor(0, 1), true);
    ASSERT_TRUE(WaitFor([&] { return manager_->IsReady(2); }));
    EXPECT_EQ(reg_.probe.built, 1);
    EXPECT_TRUE(played.size() == 1 && played[0] == 0) << "ids without a class are not recorded";
}

// The game loop keeps running its passes over the present fighters while the
// loader builds another; IsReady stays false (and sets nothing) until the
// fighter exists.
TEST_F(ManagerTest, FighterLoadsWhileTheGameLoopRuns) {
    manager_->LoadCharacter(1, PlayerFor(0, 1), false);
    ASSERT_TRUE(manager_->IsReady(1));
    CloseGate();
    {
        PlayerSetup setup = PlayerFor(1, 0, 3);
        manager_->LoadCharacter(0, setup, true);
        setup.palette = 9;  // the request holds its own copy
    }
    ASSERT_TRUE(WaitFor([&] { return entered_ == 1; }));
    for (int frame = 0; frame < 20; ++frame) {
        EXPECT_FALSE(manager_->IsReady(0));
        EXPECT_FALSE(manager_->IsSlotReady(0));
        manager_->UpdateCharacters();
        manager_->PostUpdateCharacters();
    }
    EXPECT_EQ(manager_->Present().size(), 1u);
    Open();
    int frames = 0;
    ASSERT_TRUE(WaitFor([&] {
        manager_->UpdateCharacters();
        manager_->PostUpdateCharacters();
        ++frames;
        return manager_->IsReady(0);
    }));
    Character* c = manager_->GetCharacter(0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->characterId, 1);
    EXPECT_EQ(c->palette, 3);
    ASSERT_EQ(manager_->Present().size(), 2u);
    EXPECT_EQ(manager_->Present()[0], c) << "slot order";
}

TEST_F(ManagerTest, LoadingAnOccupiedSlotDeletesTheOldFighter) {
    manager_->LoadCharacter(0, PlayerFor(0, 0), false);
    ASSERT_TRUE(manager_->IsReady(0));
    Character* old = manager_->GetCharacter(0);
    manager_->LoadCharacter(0, PlayerFor(1, 0), true);
    EXPECT_EQ(manager_->GetCharacter(0) == old, false) << "unloaded at once";
    EXPECT_TRUE(manager_->Present().empty());
    ASSERT_TRUE(WaitFor([&] { return manager_->IsReady(0) && Idle(); }));
    EXPECT_EQ(reg_.probe.built, 2);
    EXPECT_EQ(reg_.probe.destroyed, 1);
    EXPECT_EQ(manager_->GetCharacter(0)->characterId, 1);
}

TEST_F(ManagerTest, UnloadDuringALoadDeletesTheLateFighter) {
    CloseGate();
    manager_->LoadCharacter(0, PlayerFor(0, 0), true);
    ASSERT_TRUE(WaitFor([&] { return entered_ == 1; }));
    manager_->UnloadCharacter(0);
    Open();
    ASSERT_TRUE(WaitFor([&] { return reg_.probe.built == 1 && Idle(); }));
    EXPECT_EQ(manager_->GetCharacter(0), nullptr);
    EXPECT_FALSE(manager_->IsReady(0));
    EXPECT_EQ(reg_.probe.destroyed, 1);
}

TEST_F(ManagerTest, NewerRequestsSupersedeOlderOnes) {
    CloseGate();
    manager_->LoadCharacter(3, PlayerFor(0, 1, 1), true);  // building
    ASSERT_TRUE(WaitFor([&] { return entered_ == 1; }));
    manager_->LoadCharacter(3, PlayerFor(0, 1, 2), true);  // queued, then dropped
    manager_->LoadCharacter(3, PlayerFor(1, 1, 3), true);  // the one that counts
    Open();
    ASSERT_TRUE(WaitFor([&] { return manager_->IsReady(3) && Idle(); }));
    EXPECT_EQ(manager_->GetCharacter(3)->palette, 3);
    EXPECT_EQ(reg_.probe.built, 2);
    EXPECT_EQ(reg_.probe.destroyed, 1) << "the superseded fighter was deleted, not stored";
}

TEST_F(ManagerTest, SwapSlotsCarriesReadyFlags) {
    manager_->LoadCharacter(0, PlayerFor(0, 0), false);
    manager_->LoadCharacter(1, PlayerFor(0, 1), false);
    manager_->LoadCharacter(2, PlayerFor(1, 1), false);  // the next opponent, not ready
    ASSERT_TRUE(manager_->IsReady(0) && manager_->IsReady(1));
    Character* player = manager_->GetCharacter(0);
    Character* next = manager_->GetCharacter(2);
    manager_->UnloadCharacter(1);
    EXPECT_EQ(manager_->Present(), std::vector<Character*>{player});
    manager_->SwapSlots(1, 2);
    EXPECT_EQ(manager_->GetCharacter(1), next);
    EXPECT_EQ(manager_->GetCharacter(2), nullptr);
    EXPECT_FALSE(manager_->IsSlotReady(1)) << "its flag came along";
    EXPECT_EQ(manager_->Present().size(), 1u) << "the list waits for IsReady";
    EXPECT_TRUE(manager_->IsReady(1));
    EXPECT_EQ(manager_->Present(), (std::vector<Character*>{player, next}));
}

TEST_F(ManagerTest, UnloadAllEmptiesEverything) {
    for (int slot = 0; slot < 4; ++slot) manager_->LoadCharacter(slot, PlayerFor(0, 0), false);
    for (int slot = 0; slot < 4; ++slot) manager_->IsReady(slot);
    CloseGate();
    manager_->LoadCharacter(3, PlayerFor(0, 0), true);
    ASSERT_TRUE(WaitFor([&] { return entered_ == 1; }));
    manager_->UnloadAll();
    EXPECT_TRUE(manager_->Present().empty());
    Open();
    ASSERT_TRUE(WaitFor([&] { return Idle(); }));
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(manager_->GetCharacter(slot), nullptr);
    EXPECT_EQ(reg_.probe.destroyed, reg_.probe.built.load());
}

// Shutting down with requests queued neither builds them from freed setups
// nor leaks what is building.
TEST_F(ManagerTest, DestructionWithRequestsQueued) {
    CloseGate();
    manager_->LoadCharacter(0, PlayerFor(0, 0), true);
    manager_->LoadCharacter(1, PlayerFor(0, 1), true);
    ASSERT_TRUE(WaitFor([&] { return entered_ == 1; }));
    Open();
    manager_.reset();
    EXPECT_EQ(reg_.probe.destroyed, reg_.probe.built.load());
    EXPECT_EQ(g_characterManager, nullptr);
}

TEST_F(ManagerTest, FivePassesEachOverAllFighters) {
    manager_->LoadCharacter(0, PlayerFor(0, 0), false);
    manager_->LoadCharacter(1, PlayerFor(0, 1), false);
    ASSERT_TRUE(manager_->IsReady(0) && manager_->IsReady(1));
    auto* a = static_cast<TestFighter*>(manager_->GetCharacter(0));
    auto* b = static_cast<TestFighter*>(manager_->GetCharacter(1));
    a->ResetForRound();
    b->ResetForRound();
    a->SetOpponent(b);
    b->SetOpponent(a);
    reg_.probe.logging = true;
    manager_->UpdateCharacters();
    EXPECT_EQ(reg_.probe.log,
              (std::vector<std::string>{"0:status", "1:status", "0:objects status",
                                        "1:objects status", "0:update", "1:update", "0:decide",
                                        "1:decide", "0:objects update", "1:objects update"}));

    // Post-update: every fighter moves before any settles, so the second
    // still sees the carry speed the first imposes this frame.
    a->carrySpeed = 5.0f;
    manager_->PostUpdateCharacters();
    EXPECT_EQ(b->x, 795.0f);
    EXPECT_EQ(a->carrySpeed, 0.0f);
}

TEST_F(ManagerTest, ProjectileSpawnedInTheActionPassMovesInTheObjectPass) {
    manager_->LoadCharacter(0, PlayerFor(0, 0), false);
    manager_->LoadCharacter(1, PlayerFor(0, 1), false);
    ASSERT_TRUE(manager_->IsReady(0) && manager_->IsReady(1));
    auto* a = static_cast<TestFighter*>(manager_->GetCharacter(0));
    auto* b = static_cast<TestFighter*>(manager_->GetCharacter(1));
    a->ResetForRound();
    b->ResetForRound();
    a->SetOpponent(b);
    b->SetOpponent(a);
    a->SetAction(301);
    for (int i = 0; i < 3; ++i) manager_->UpdateCharacters();
    auto& objects = a->pool->Objects();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects.front()->x, 480.0f + 40.0f + 8.0f) << "spawned and moved in one frame";
    EXPECT_EQ(objects.front()->target, b);
}

TEST_F(ManagerTest, DrawOrderPutsTheTopFighterLast) {
    manager_->LoadCharacter(0, PlayerFor(0, 0), false);
    reg_.probe.logging = true;
    manager_->IsReady(0);
    manager_->DrawCharacters();
    EXPECT_EQ(reg_.probe.log, std::vector<std::string>{"0:draw"}) << "alone: drawn anyway";

    manager_->LoadCharacter(1, PlayerFor(0, 1), false);
    manager_->LoadCharacter(2, PlayerFor(0, 0), false);
    manager_->IsReady(1);
    manager_->IsReady(2);
    manager_->GetCharacter(2)->side = 2;  // only to tell it apart in the log
    g_topFighter = 0;
    manager_->GetCharacter(1)->SetAction(300);
    reg_.probe.log.clear();
    manager_->DrawCharacters();
    EXPECT_EQ(g_topFighter, 1);
    EXPECT_EQ(reg_.probe.log, (std::vector<std::string>{"0:draw", "1:draw", "2:draw"}));
    manager_->GetCharacter(0)->SetAction(300);
    manager_->GetCharacter(1)->SetAction(0);
    reg_.probe.log.clear();
    manager_->DrawCharacters();
    EXPECT_EQ(reg_.probe.log, (std::vector<std::string>{"1:draw", "0:draw", "2:draw"}));
}

TEST(TopFighter, ChoiceByActionsAndTheBoss) {
    Registration reg;
    struct Row {
        uint8_t before;
        int16_t first, second;
        int32_t secondId;
        uint8_t after;
    };
    // clang-format off
    const Row rows[] = {
        {1, 300, 0, 0, 0},     // the first attacks
        {0, 0, 300, 0, 1},     // the second attacks
        {0, 300, 300, 0, 0},   // both attack: unchanged
        {1, 300, 300, 0, 1},
        {1, 0, 0, 0, 1},       // neither: unchanged
        {1, 0, 300, 21, 0},    // the boss as second player is always below
        {1, 0, 0, 21, 0},
    };
    // clang-format on
    for (const Row& r : rows) {
        auto a = testfighter::MakeFighter(0);
        auto b = testfighter::MakeFighter(1);
        a->SetAction(r.first);
        b->SetAction(r.second);
        b->characterId = r.secondId;
        g_topFighter = r.before;
        ChooseTopFighter(*a, *b);
        EXPECT_EQ(g_topFighter, r.after)
            << int(r.before) << " " << r.first << " " << r.second << " " << r.secondId;
    }
}

}  // namespace
