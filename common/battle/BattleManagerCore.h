// What both games' battle managers are to the scene that runs them: the
// state steps of a match and the win quote played after it. `Setup` is the
// game's match set-up, `Fighter` its fighter class. Each game's manager base
// adds the fighter pair, the frame pieces and the hit logic; its versus and
// story managers define the steps (BATTLE_MANAGER_STATE_STEPS).
#pragma once

#include <cstdint>

#include "common/battle/Environment.h"

template <class Setup, class Fighter>
class BattleManagerCore : public Environment {
public:
    using MatchSetupType = Setup;
    using FighterType = Fighter;

    BattleManagerCore() = default;
    virtual ~BattleManagerCore() = default;
    BattleManagerCore(const BattleManagerCore&) = delete;
    BattleManagerCore& operator=(const BattleManagerCore&) = delete;

    virtual void Load(const Setup& setup) = 0;
    virtual void Unload() {}
    // The scene result: 0 keep running, 1 leave, 2 back to the title, 3 the
    // story is finished.
    virtual int32_t Update() = 0;
    virtual int32_t UpdateIntro() = 0;
    virtual int32_t UpdateRoundCall() = 0;
    virtual int32_t UpdateFight() = 0;
    virtual int32_t UpdateRoundEnd() = 0;
    virtual int32_t UpdateMatchEnd() = 0;
    virtual int32_t UpdateResult() = 0;
    virtual int32_t UpdateExit() = 0;
    virtual void OnKnockOut(Fighter* fighter) = 0;
    virtual void CheckRoundEnd() = 0;
    virtual void SetState(int32_t state) = 0;
    // The game's base draws the layers and HUD and steps the world; a
    // manager adds its own around them.
    virtual void Draw() = 0;
    virtual void UpdateWorld() = 0;
    virtual void UpdateInput() = 0;
};

// The steps a versus or story manager of either game defines, declared in
// its class with this one line (Unload, which not every manager has, is
// declared apart).
#define BATTLE_MANAGER_STATE_STEPS                   \
    void Load(const MatchSetupType& setup) override; \
    int32_t Update() override;                       \
    int32_t UpdateIntro() override;                  \
    int32_t UpdateRoundCall() override;              \
    int32_t UpdateFight() override;                  \
    int32_t UpdateRoundEnd() override;               \
    int32_t UpdateMatchEnd() override;               \
    int32_t UpdateResult() override;                 \
    int32_t UpdateExit() override;                   \
    void OnKnockOut(FighterType* fighter) override;  \
    void CheckRoundEnd() override;                   \
    void SetState(int32_t state) override;           \
    void Draw() override;                            \
    void UpdateWorld() override;                     \
    void UpdateInput() override

// The scenario that plays the winner's quote about the loser (a scenario
// script with the two fighters as its characters); each game's interface
// adds how a quote is cleared or started anew.
class WinQuoteInterface {
public:
    virtual ~WinQuoteInterface() = default;
    virtual void Load(const char* path) = 0;
    // key "win" or "lose"; mirrored for the right-hand side.
    virtual void AddCharacter(const char* key, const char* name, int32_t side, float x, float y,
                              int32_t a, int32_t b, int32_t c) = 0;
    virtual bool JumpToLabel(const char* label) = 0;
    // 0 or less once the quote has played.
    virtual int32_t Update() = 0;
    virtual void Draw() = 0;
};
