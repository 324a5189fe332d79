// The earlier game's character manager: the factory by character id, the
// three slots with their ready flags, the update passes, the top fighter,
// and fighters built on the loader thread and deleted on the deleter thread
// while the game loop runs. Also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "earlier/battle/BattleSingletons.h"
#include "earlier/battle/CharacterManager.h"
#include "platform/Threads.h"
#include "tests/earlier/TestFighter.h"
#include "tests/fixtures/ScopedSeam.h"

namespace dorna::manager_test {

// Counts built and deleted fighters; the deletions happen on the deleter
// thread.
std::atomic<int> g_built{0};
std::atomic<int> g_deleted{0};
std::atomic<int> g_resourceLoads{0};

class CountedFighter : public dornatest::TestFighter {
public:
    explicit CountedFighter(const PlayerSetup& setup) : TestFighter(setup) { ++g_built; }
    ~CountedFighter() override { ++g_deleted; }
    void Update() override {
        ++updates;
        TestFighter::Update();
    }
    int updates = 0;
};

bool WaitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 10000; ++i) {
        if (condition()) return true;
        platform::SleepMs(1);
    }
    return condition();
}

PlayerSetup PlayerFor(uint32_t id, uint8_t side) {
    PlayerSetup s;
    s.character = id;
    s.side = side;
    return s;
}

class EarlierManagerTest : public ::testing::Test {
protected:
    EarlierManagerTest() {
        saved_ = g_characterFactorySeam;
        g_characterFactorySeam = CharacterFactorySeam{};
        // Ids 0 to 13 have the counted class; 14 has none.
        for (int32_t id = 0; id < 14; ++id)
            g_characterFactorySeam.construct[id] = [](const PlayerSetup& s) -> Character* {
                return new CountedFighter(s);
            };
        // LoadResources asks the shell for the fighter's folder: counted.
        objects_->getCharacterName = [](int32_t) -> const char* {
            ++g_resourceLoads;
            return nullptr;
        };
        g_built = g_deleted = g_resourceLoads = 0;
    }
    ~EarlierManagerTest() override {
        manager_.reset();
        g_characterFactorySeam = saved_;
    }

    fixtures::ScopedSeam<ObjectSeam> objects_{::g_objectSeam};
    std::unique_ptr<CharacterManager> manager_ = std::make_unique<CharacterManager>();
    CharacterFactorySeam saved_;
};

TEST_F(EarlierManagerTest, FactoryBuildsKnownIdsAndLogsTheOthers) {
    EXPECT_EQ(g_characterManager, manager_.get());
    manager_->LoadCharacter(0, PlayerFor(3, 0), false);
    Character* c = manager_->GetCharacter(0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->characterId, 3);
    EXPECT_GT(g_resourceLoads, 0) << "LoadResources runs after the constructor";
    EXPECT_FALSE(manager_->IsSlotReady(0)) << "built, not yet taking part";

    for (uint32_t id : {14u, 15u, 20u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(id);
        testing::internal::CaptureStderr();
        manager_->LoadCharacter(2, PlayerFor(id, 1), false);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(manager_->GetCharacter(2), nullptr);
        EXPECT_FALSE(manager_->IsReady(2));
        EXPECT_NE(log.find("no fighter for character " + std::to_string(id)), std::string::npos)
            << log;
    }
    manager_->LoadCharacter(3, PlayerFor(0, 0), false);  // no slot 3
    EXPECT_EQ(g_built, 1);
}

TEST_F(EarlierManagerTest, SlotsJoinTheUpdateThroughIsReady) {
    manager_->LoadCharacter(0, PlayerFor(0, 0), false);
    manager_->LoadCharacter(1, PlayerFor(1, 1), false);
    EXPECT_TRUE(manager_->Present().empty());
    EXPECT_TRUE(manager_->IsReady(1));
    EXPECT_TRUE(manager_->IsReady(0));
    EXPECT_FALSE(manager_->IsReady(2)) << "empty slot 2";
    ASSERT_EQ(manager_->Present().size(), 2u);
    EXPECT_EQ(manager_->Present()[0], manager_->GetCharacter(0)) << "slot order";

    // A filled slot loaded again: the old fighter goes to the deleter, the
    // new one joins only at its IsReady.
    // (The new fighter may take the old one's address once the deleter has
    // run, so it is told apart by its character.)
    manager_->LoadCharacter(1, PlayerFor(2, 1), false);
    ASSERT_NE(manager_->GetCharacter(1), nullptr);
    EXPECT_EQ(manager_->GetCharacter(1)->characterId, 2);
    EXPECT_EQ(manager_->Present(), std::vector<Character*>{manager_->GetCharacter(0)});
    ASSERT_TRUE(WaitFor([] { return g_deleted == 1; }));
    EXPECT_TRUE(manager_->IsReady(1));
    EXPECT_EQ(manager_->Present().size(), 2u);

    // Story swap: the preloaded slot 2 takes slot 1's place.
    manager_->LoadCharacter(2, PlayerFor(5, 1), false);
    manager_->UnloadCharacter(1);
    manager_->SwapSlots(1, 2);
    EXPECT_EQ(manager_->GetCharacter(1)->characterId, 5);
    EXPECT_EQ(manager_->GetCharacter(2), nullptr);
    EXPECT_TRUE(manager_->IsReady(1));
    EXPECT_EQ(manager_->Present().size(), 2u);

    manager_->UnloadAll();
    EXPECT_TRUE(manager_->Present().empty());
    ASSERT_TRUE(WaitFor([] { return g_deleted == 4; })) << g_deleted;
    EXPECT_EQ(g_built, 4);
}

TEST_F(EarlierManagerTest, TopFighterFollowsWhoStartedAnAttack) {
    manager_->LoadCharacter(0, PlayerFor(0, 0), false);
    manager_->LoadCharacter(1, PlayerFor(1, 1), false);
    ASSERT_TRUE(manager_->IsReady(0) && manager_->IsReady(1));
    Character* a = manager_->GetCharacter(0);
    Character* b = manager_->GetCharacter(1);
    g_topFighter = 1;
    struct Step {
        int16_t a, b;
        uint8_t top;
    };
    const Step steps[] = {
        {0, 0, 1},      // both below 300: unchanged
        {300, 0, 0},    // the first attacks
        {300, 310, 0},  // both attack: unchanged
        {0, 310, 1},    // only the second
        {299, 299, 1},
    };
    for (const Step& s : steps) {
        a->actionId = s.a;
        b->actionId = s.b;
        manager_->DrawCharacters();
        EXPECT_EQ(g_topFighter, s.top) << s.a << " " << s.b;
    }
}

// The update passes run over exactly the present fighters.
TEST_F(EarlierManagerTest, PassesRunOverThePresentFightersOnly) {
    manager_->LoadCharacter(0, PlayerFor(0, 0), false);
    manager_->LoadCharacter(1, PlayerFor(1, 1), false);
    manager_->LoadCharacter(2, PlayerFor(2, 1), false);  // built, never made ready
    ASSERT_TRUE(manager_->IsReady(0) && manager_->IsReady(1));
    for (int32_t slot = 0; slot < 3; ++slot) manager_->GetCharacter(slot)->ResetForRound();
    for (int i = 0; i < 3; ++i) {
        manager_->UpdateCharacters();
        manager_->PostUpdateCharacters();
    }
    auto updates = [&](int32_t slot) {
        return static_cast<CountedFighter*>(manager_->GetCharacter(slot))->updates;
    };
    EXPECT_EQ(updates(0), 3);
    EXPECT_EQ(updates(1), 3);
    EXPECT_EQ(updates(2), 0) << "slot 2 is not present";
}

// Fighters built on the loader thread and deleted on the deleter thread
// while the game loop polls and runs its passes.
TEST_F(EarlierManagerTest, LoadsAndUnloadsAcrossTheThreads) {
    for (int round = 0; round < 20; ++round) {
        manager_->LoadCharacter(round % 3, PlayerFor(static_cast<uint32_t>(round % 14), 0), true);
        if (round % 4 == 3) manager_->UnloadCharacter((round + 1) % 3);
        manager_->UpdateCharacters();
        manager_->PostUpdateCharacters();
        for (int32_t slot = 0; slot < 3; ++slot) manager_->IsReady(slot);
    }
    // Idle is read before the slots are polled: a load that ends between the
    // poll and the read would otherwise never join the present list.
    ASSERT_TRUE(WaitFor([&] {
        const bool idle = !manager_->IsBusy();
        for (int32_t slot = 0; slot < 3; ++slot) manager_->IsReady(slot);
        manager_->UpdateCharacters();
        return idle;
    }));
    int present = 0;
    for (int32_t slot = 0; slot < 3; ++slot) present += manager_->GetCharacter(slot) ? 1 : 0;
    EXPECT_EQ(g_built - g_deleted, present);
    EXPECT_EQ(static_cast<int>(manager_->Present().size()), present);
    manager_.reset();
    EXPECT_EQ(g_built, g_deleted) << "the manager deletes what it still holds";
}

TEST_F(EarlierManagerTest, BattleSingletonsMakeAndDeleteTheManager) {
    manager_.reset();
    fixtures::ScopedSeam<BattleObjectMakers> makers{g_battleObjectMakers};
    InstallCharacterManagerMakers();
    ASSERT_NE(g_battleObjectMakers.createCharacterManager, nullptr);
    g_battleObjectMakers.createCharacterManager();
    ASSERT_NE(g_characterManager, nullptr);
    g_characterManager->LoadCharacter(0, PlayerFor(0, 0), false);
    g_battleObjectMakers.destroyCharacterManager();
    EXPECT_EQ(g_characterManager, nullptr);
    EXPECT_EQ(g_built, g_deleted);
}

}  // namespace dorna::manager_test
