#include "earlier/battle/PracticeController.h"

#include <algorithm>

#include "common/Input.h"
#include "common/battle/Environment.h"
#include "earlier/battle/BattleManagerBase.h"
#include "earlier/battle/BattleSingletons.h"
#include "earlier/battle/Character.h"
#include "earlier/battle/CharacterSetup.h"
#include "earlier/battle/Seams.h"
#include "earlier/battle/Weather.h"

namespace dorna {

PracticeSeam g_practiceSeam;
PracticeController* g_practiceController = nullptr;

namespace {

constexpr int32_t kModeVersusComputer = 2, kModeVersus = 3, kModePractice = 8;
constexpr int32_t kWeathers = 14;
constexpr int16_t kFull = 1000;

bool KeyPressed(uint8_t code) { return IsKeyPressed(code, false, false, false); }

void SetWeatherTimer(int16_t value) { g_weatherTimer = value; }

// The weather step of F5 and F6 from the one in effect (16, none, counts
// as 16).
int32_t StepWeather(int32_t step) {
    const int32_t current = std::max(g_activeWeather, 0);
    return (current + step) % kWeathers;
}

void FillSpirit(Character* f) {
    f->spiritCapacity = kFull;
    f->spirit = kFull;
    f->spiritDelay = 0;
    f->orbRepair = 0;
}

}  // namespace

void PracticeController::Reset() { *this = PracticeController(); }

void PracticeController::HandleFunctionKeys(int32_t gameMode, bool network, Character* p1,
                                            Character* p2) {
    if (network) return;
    if (gameMode == kModeVersusComputer || gameMode == kModeVersus) {
        if (KeyPressed(kKeyF7)) {
            weatherHold = 0;
            SetWeatherTimer(0);
            Environment::ChangeWeather(kWeatherNone, true);
        }
        if (KeyPressed(kKeyF6)) {
            weatherHold = 1;
            Environment::ChangeWeather(StepWeather(kWeathers - 1), true);
        }
        if (KeyPressed(kKeyF5)) {
            weatherHold = 1;
            Environment::ChangeWeather(StepWeather(1), true);
        }
        if (KeyPressed(kKeyF1)) refill = (refill + 1) % 2;
    }
    if (gameMode != kModeVersusComputer && gameMode != kModeVersus && gameMode != kModePractice)
        return;
    if (!p1 || !p2 || p1->IsInHitReaction() || p2->IsInHitReaction()) return;
    if (KeyPressed(kKeyF3)) {
        for (int i = 0; i < 5; ++i) {
            p1->DiscardFrontCard();
            p2->DiscardFrontCard();
        }
        for (Character* f : {p1, p2})
            if (f->deck) f->deck->ResetDrawPile(true);
    }
    if (KeyPressed(kKeyF2)) {
        for (int i = 0; i < 5; ++i) {
            p1->DrawCard();
            p2->DrawCard();
        }
    }
}

void PracticeController::Update(int32_t gameMode, Character* p1, Character* p2) {
    if (!p1 || !p2) return;
    if (gameMode != kModePractice) {
        if (weatherHold) SetWeatherTimer(999);
        if (refill == 1) {
            for (Character* f : {p1, p2}) {
                if (!f->IsInHitReaction()) f->health = f->maxHealth;
                if (f->IsInBasicAction()) FillSpirit(f);
            }
        }
        return;
    }
    Character* dummy = p2;
    switch (guardSetting) {
        case 1: guardNow = 0; break;
        case 0:
        case 2:
        case 3: guardNow = 1; break;
        case 4:
            // Takes the first hit of a combo, guards the rest, and lets go
            // once both fighters are back in basic actions.
            if (dummy->IsGuarding())
                guardNow = 0;
            else if (dummy->IsInHitReaction())
                guardNow = 1;
            else if (p1->IsInBasicAction() && dummy->IsInBasicAction())
                guardNow = 0;
            break;
        default: break;
    }
    if (p1->IsInBasicAction()) {
        p1->health = p1->maxHealth;
        FillSpirit(p1);
    }
    if (dummy->IsInBasicAction()) {
        dummy->health = dummy->maxHealth;
        // The cap is clamped to 0..5 fifths so the store stays in range.
        const int32_t cap = std::clamp(spiritCap, 0, 5) * kFull / 5;
        dummy->spirit = static_cast<int16_t>(std::min<int32_t>(dummy->spirit, cap));
        dummy->spiritCapacity = kFull;
        dummy->orbRepair = 0;
    }
    int32_t selected = kWeatherNone;
    if (weather > 0) {
        SetWeatherTimer(999);
        selected = weather - 1;
    } else {
        SetWeatherTimer(0);
    }
    if (selected != g_activeWeather) Environment::ChangeWeather(selected, true);
    if (stance == 3) {
        if (!dummy->inputDevice && g_practiceSeam.bindDummyInput)
            dummy->inputDevice = g_practiceSeam.bindDummyInput();
    } else {
        dummy->inputDevice = nullptr;
    }
}

void PracticeController::ReadDummySettings(PracticeDummySettings* out) const {
    out->guardStance = guardSetting;
    out->guardOn = guardNow != 0;
    out->recovery = recovery;
    out->stance = stance;
    out->horizontal = horizontal;
}

void CreatePracticeController() {
    if (!g_practiceController) g_practiceController = new PracticeController();
}

void DestroyPracticeController() {
    delete g_practiceController;
    g_practiceController = nullptr;
}

void InstallPracticeController() {
    g_characterSeam.readPracticeDummy = [](PracticeDummySettings* out) {
        if (g_practiceController) g_practiceController->ReadDummySettings(out);
    };
    // The battle manager resets it at match start, updates it in the world
    // step and reads its counter-hit setting in the hit handling.
    g_battleManagerSeam.resetPractice = [] {
        if (g_practiceController) g_practiceController->Reset();
    };
    g_battleManagerSeam.updatePractice = [] {
        if (!g_practiceController || !g_battleManager) return;
        const int32_t mode =
            g_battleManagerSeam.getGameMode ? g_battleManagerSeam.getGameMode() : 3;
        g_practiceController->Update(mode, g_battleManager->fighters[0],
                                     g_battleManager->fighters[1]);
    };
    g_battleManagerSeam.practiceCounterHitSetting = [] {
        return g_practiceController ? g_practiceController->counterHit : 1;
    };
    g_battleObjectMakers.createPracticeController = CreatePracticeController;
    g_battleObjectMakers.destroyPracticeController = DestroyPracticeController;
}

}  // namespace dorna
