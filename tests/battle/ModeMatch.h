// Two test fighters in slots 0 and 1 and a battle manager of the given kind,
// the match begun; the shell and mode seams are emptied for the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "battle/BattleManager.h"
#include "battle/BattleModeSeam.h"
#include "battle/CharacterManager.h"
#include "battle/ShellSeam.h"
#include "tests/battle/TestFighter.h"
#include "tests/fixtures/ScopedSeam.h"

template <class Manager>
class ModeMatch : public ::testing::Test {
protected:
    void SetUp() override {
        cm_ = std::make_unique<CharacterManager>();
        PlayerSetup a, b;
        b.side = 1;
        cm_->CreateCharacter(0, a);
        cm_->CreateCharacter(1, b);
        battle_ = new Manager;
        g_battleManager = battle_;
        battle_->BeginMatch();
    }
    void TearDown() override {
        delete battle_;
        g_battleManager = nullptr;
        cm_.reset();
    }
    Character& F(int s) { return *battle_->fighters[s]; }

    testfighter::Registration reg_;
    fixtures::ScopedSeam<BattleShellSeam> shell_{g_battleShellSeam};
    fixtures::ScopedSeam<BattleModeSeam> mode_{g_battleModeSeam};
    std::unique_ptr<CharacterManager> cm_;
    Manager* battle_ = nullptr;
};
