// The earlier game's practice controller: the settings the practice menu
// edits and the dummy follows, the conveniences applied every world step
// (refills, a held weather, a second player driving the dummy) and the
// function keys of the versus modes (weather, refill, cards).
#pragma once

#include <cstdint>

class CInputManager;

namespace dorna {

class Character;
struct PracticeDummySettings;

// Keyboard codes of the function keys.
constexpr uint8_t kKeyF1 = 59, kKeyF2 = 60, kKeyF3 = 61, kKeyF5 = 63, kKeyF6 = 64, kKeyF7 = 65;

// What the controller reaches above the battle: the second player's device
// for the dummy (stance 3). Filled by the shell at the wiring point; null
// leaves the dummy without input.
struct PracticeSeam {
    // Gives player 2 the device last used on the menu input unless it is
    // player 1's, binds player 2's profile to it and returns the profile's
    // input manager; null when player 2 has no input.
    CInputManager* (*bindDummyInput)() = nullptr;
};
extern PracticeSeam g_practiceSeam;

class PracticeController {
public:
    // The settings' values at match start.
    void Reset();
    // Once per input step of the versus and story battle managers, with
    // fighter 1 and fighter 2.
    void HandleFunctionKeys(int32_t gameMode, bool network, Character* p1, Character* p2);
    // Once per world step outside the network modes; in practice mode p1 is
    // the player and p2 the dummy.
    void Update(int32_t gameMode, Character* p1, Character* p2);
    void ReadDummySettings(PracticeDummySettings* out) const;

    int32_t refill = 0;        // versus: 1 keeps both fighters full (F1)
    int32_t weatherHold = 0;   // versus: 1 holds the weather timer (F5, F6; F7 clears)
    int32_t guardNow = 0;      // practice: the dummy guards now
    int32_t weather = 0;       // 0 off, n holds weather n - 1
    int32_t spiritCap = 5;     // the dummy's spirit limit in fifths of 1,000
    int32_t stance = 0;        // 0 stand, 1 crouch, 2 jump, 3 a second player drives
    int32_t horizontal = 3;    // the dummy's horizontal stick behaviour
    int32_t guardSetting = 1;  // 1 never, 0/2/3 always, 4 after being hit
    int32_t counterHit = 1;    // read by the hit handling
    int32_t recovery = 3;      // 0 and 1 the two recoveries, 2 either, 3 none
};

// The one instance (CreateBattleSingletons); null outside battles.
extern PracticeController* g_practiceController;

// Creates and deletes g_practiceController.
void CreatePracticeController();
void DestroyPracticeController();
// Fills the fighters' readPracticeDummy, the battle manager's practice
// entries and the battle singletons' create and destroy entries.
void InstallPracticeController();

}  // namespace dorna
