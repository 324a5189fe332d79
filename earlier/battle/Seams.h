// What the earlier game's fighters use of neighbours built elsewhere: the
// game shell (decks, score data), the battle HUD, the stage manager and the
// practice controller. Each owner fills its entries in its install function,
// called from the program's wiring point; until then a call finds a null
// entry and does nothing (or gives the neutral value noted).
#pragma once

#include <cstdint>

#include "engine/HandleManager.h"

namespace dorna {

class IBattleDeck;

// The practice controller's settings that the practice dummy follows.
struct PracticeDummySettings {
    int32_t guardStance = 0;  // 2 stand, 3 crouch
    bool guardOn = false;     // guarding switched on
    int32_t recovery = 0;     // 0 forward, 1 back, 2 random
    // 0 stand, 1 crouch, 2 jump; 3 a second player drives the dummy.
    int32_t stance = 0;
    // 0 walk to the left wall, 1 hold the middle, 2 walk to the right wall,
    // 3 and 4 stand still.
    int32_t horizontal = 3;
};

struct CharacterSeam {
    // ---- Game shell ----
    // A new, empty deck of the shell's kind; the fighter owns it. Without an
    // entry a fighter has no deck and draws nothing.
    IBattleDeck* (*createBattleDeck)() = nullptr;
    // ScoreData::CountCardAttempt and CountCardSuccess.
    void (*countCardAttempt)(int32_t opponentId, int32_t ownId, int32_t cardId) = nullptr;
    void (*countCardSuccess)(int32_t opponentId, int32_t ownId, int32_t cardId,
                             int32_t value) = nullptr;

    // ---- Battle HUD and stage ----
    // The card-name banner of a side shows a card; 0 frames hides it.
    void (*showCardName)(int32_t side, int32_t cardId, int32_t frames) = nullptr;
    // CInfoManager::ShowPlayerEffect (kind 1 orb broken, 2 orb back).
    void (*showPlayerEffect)(int32_t kind, int32_t side, int32_t value) = nullptr;
    // The stage manager's spell-background slot of a side (0 or 1).
    void (*setSpellBackground)(int32_t side, ManagedHandle texture) = nullptr;

    // ---- Practice controller ----
    // Without an entry the dummy reads the settings as they are built.
    void (*readPracticeDummy)(PracticeDummySettings* out) = nullptr;
};
extern CharacterSeam g_characterSeam;

// The match's difficulty level (the setup's first word), set by the battle
// managers; read by the computer's guard chance and input drop.
extern int32_t g_difficulty;

}  // namespace dorna
