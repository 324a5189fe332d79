// Tulva: the fighter class and its object class. Each content area has its
// own file and its own block below; a block's slots are declared here and
// defined in that file.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "battle/CharacterEx.h"
#include "battle/CharacterObject.h"
#include "battle/ObjectManager.h"

constexpr int32_t kTulvaCharacterId = 13;

class Tulva;

class TulvaObject : public CharacterObjectEx<Tulva, TulvaObject> {
public:
    // ---- Common start and dispatch, objects of the normal and shot
    // attacks (TulvaObject.cpp) ----
    void StartAction() override;
    void Update() override;

private:
    bool StartAttackObject();
    bool UpdateAttackObject();

    // ---- Objects of the skill cards, spell cards and the story
    // (TulvaCardObjects.cpp) ----
    bool StartCardObject();
    bool UpdateCardObject();
};

class Tulva : public CharacterEx {
public:
    explicit Tulva(const PlayerSetup& setup);

    // ---- Class, prologue and dispatch (Tulva.cpp) ----
    void Update() override;
    void StartAction() override;
    void ResetForRound() override;
    void UpdateComputerControl() override { UpdateComputerControlSharedA(); }

    // Own fields; the round reset clears them all.
    int32_t patternTicks = 0;   // updates of the card-driven bullet pattern
    int32_t burstShots = 0;     // 0: no burst; else 1 + lines fired
    int32_t burstTicks = 0;     // updates since the burst started
    int16_t evadeTimer = 0;     // action 607's state: immune to non-bullet hits
    int16_t reversalTimer = 0;  // action 608's state: guard reversal by any card
    int16_t sceneTint = 0;      // a story scene's colour level 0..255
    float stageOffsetY = 0.0f;  // a story scene's stage-background height

    // ---- Input decision (TulvaDecision.cpp) ----
    void DecideAction() override;
    // Ids whose rules Tulva has today; the decision and the card-driven
    // control start no other.
    static bool Built(int32_t action);

    // ---- Card-driven control and script commands (TulvaStory.cpp) ----
    void UpdateCardDrivenControl() override;
    bool RunCharacterScriptCommand(int32_t command) override;

private:
    // The own timers at the top of every update.
    void RunOwnTimers();

    // ---- Movement 0..226 (TulvaMovement.cpp) ----
    bool StartMovement();
    bool UpdateMovement();

    // ---- Normal and shot attacks 300..418 (TulvaNormals.cpp) ----
    bool StartNormal();
    bool UpdateNormal();

public:
    // ---- Skill-card, spell-card, system-card and story actions
    // (TulvaCards.cpp) ----
    // The card and story actions built; the decision starts no other.
    static bool BuiltCardAction(int32_t action);

private:
    bool StartCardAction();
    bool UpdateCardAction();
};

// The character factory's constructor of Tulva.
Character* CreateTulva(const PlayerSetup& setup);
