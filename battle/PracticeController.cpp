#include "battle/PracticeController.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/BattleModeSeam.h"
#include "battle/Character.h"
#include "battle/ShellSeam.h"
#include "battle/ShellSeamCalls.h"
#include "battle/WeatherIds.h"
#include "common/battle/Environment.h"
#include "engine/InputManager.h"
#include "engine/InputWords.h"

PracticeController* g_practiceController = nullptr;

namespace {

bool IsVersusMode(int32_t mode) { return mode == 2 || mode == 3; }

bool KeyPressed(uint8_t code) {
    return g_battleModeSeam.isKeyPressed && g_battleModeSeam.isKeyPressed(code);
}

void FillSpirit(Character* f) {
    f->spiritLimit = 1000;
    f->spirit = 1000;
    f->spiritDelay = 0;
    f->orbRecoveryTimer = 0;
}

}  // namespace

void PracticeController::Reset() {
    one = 1;
    hpLevel = 0;
    weatherHeld = 0;
    guardFlag = 0;
    weather = 0;
    spirit = 5;
    stance = 0;
    position = 16;
    guardMode = 1;
    counter = 1;
    recovery = 3;
    recorderState = kStopped;
    playbackIndex = 0;
    spare[0] = spare[1] = 0;
}

void PracticeController::Update(int32_t gameMode, Character* p, Character* d) {
    if (!p || !d) return;
    if (gameMode != kModePractice) {
        if (weatherHeld) g_weatherTimer = 999;
        if (hpLevel == 1) {
            for (Character* f : {p, d}) {
                if (!f->IsInHitReaction()) f->health = f->maxHealth;
                if (f->IsInBasicAction()) FillSpirit(f);
            }
        }
        return;
    }
    switch (guardMode) {
        case 0:
        case 2:
        case 3: guardFlag = 1; break;
        case 1: guardFlag = 0; break;
        case 4:
            if (d->IsGuarding())
                guardFlag = 0;
            else if (d->IsInHitReaction())
                guardFlag = 1;
            else if (p->IsInBasicAction() && d->IsInBasicAction())
                guardFlag = 0;
            break;
        default: break;
    }
    if (p->IsInBasicAction()) {
        p->health = p->maxHealth;
        FillSpirit(p);
    }
    if (d->IsInBasicAction()) {
        // Never below 1: a dummy at 0 HP would be knocked out by its own refill.
        const int32_t hp = std::max<int32_t>(d->maxHealth - 1000 * hpLevel, 1);
        d->health = static_cast<int16_t>(std::min<int32_t>(hp, INT16_MAX));
        if (spirit >= 0 && spirit <= 5) {
            const int16_t cap = static_cast<int16_t>(200 * spirit);
            d->spiritLimit = cap;
            d->spirit = std::min(d->spirit, cap);
            d->orbRecoveryTimer = 0;
        } else if (spirit > 5) {
            FillSpirit(d);
        }
    }
    int32_t w = kWeatherNone;
    if (weather > 0) {
        w = weather - 1;
        g_weatherTimer = 999;
    } else {
        g_weatherTimer = 0;
    }
    if (w != g_activeWeather) Environment::ChangeWeather(w, true);
    if (stance == 3) {
        InputBinding* binding = g_battleModeSeam.bindSecondPlayerInput
                                    ? g_battleModeSeam.bindSecondPlayerInput()
                                    : nullptr;
        if (binding && binding->input) d->inputSource = *binding;
    } else {
        d->inputSource = InputBinding{};
    }
}

void PracticeController::HandleFunctionKeys(int32_t gameMode, bool network, bool playingBack,
                                            Character* p, Character* d) {
    if (network || !p || !d) return;
    // Function keys are not in replays: in the versus modes a key pressed
    // while one plays back would make the battle leave its recording.
    if (IsVersusMode(gameMode)) {
        if (playingBack) return;
        if (KeyPressed(kKeyF7)) {
            weatherHeld = 0;
            g_weatherTimer = 0;
            Environment::ChangeWeather(kWeatherNone, true);
        }
        if (KeyPressed(kKeyF6)) {
            weatherHeld = 1;
            Environment::ChangeWeather((g_activeWeather + 18) % 19, true);
        }
        if (KeyPressed(kKeyF5)) {
            weatherHeld = 1;
            Environment::ChangeWeather((g_activeWeather + 1) % 19, true);
        }
        if (KeyPressed(kKeyF1)) hpLevel = (hpLevel + 1) % 2;
    } else if (gameMode == kModePractice) {
        if (KeyPressed(kKeyF1)) hpLevel = (hpLevel + 1) % 11;
        if (d->inputSource.input) {
            auto* m = dynamic_cast<CInputManagerEx*>(d->inputSource.input);
            if (KeyPressed(kKeyF7)) {
                recorderState = kPlaying;
                if (m) {
                    m->external = 1;
                    m->injected = 0;
                }
            }
            if (KeyPressed(kKeyF6)) {
                recorderState = kStopped;
                if (m) m->external = 0;
            }
            if (KeyPressed(kKeyF5)) {
                recorderState = kRecording;
                recorded.clear();
                if (m) m->external = 0;
            }
        }
    } else {
        return;
    }
    if (p->IsInHitReaction() || d->IsInHitReaction()) return;
    if (KeyPressed(kKeyF3)) {
        for (int i = 0; i < 5; ++i) {
            p->DiscardFrontCard();
            d->DiscardFrontCard();
        }
        if (p->deck) p->deck->ResetDrawPile(true);
        if (d->deck) d->deck->ResetDrawPile(true);
    }
    if (KeyPressed(kKeyF2)) {
        for (int i = 0; i < 5; ++i) {
            p->DrawCard();
            d->DrawCard();
        }
    }
}

void PracticeController::PlayRecordedInput(int32_t gameMode, Character* d) {
    if (gameMode != kModePractice || stance != 3 || recorderState != kPlaying || !d ||
        !d->inputSource.input || recorded.empty())
        return;
    if (playbackIndex < 0 || static_cast<size_t>(playbackIndex) >= recorded.size())
        playbackIndex = 0;
    const uint16_t word = recorded[static_cast<size_t>(playbackIndex)];
    if (auto* m = dynamic_cast<CInputManagerEx*>(d->inputSource.input)) m->injected = word;
    if (g_battleModeSeam.setKeyState) {
        g_battleModeSeam.setKeyState(kKeyF2, (word >> 14) & 1);
        g_battleModeSeam.setKeyState(kKeyF3, (word >> 13) & 1);
    }
    ++playbackIndex;
}

void PracticeController::RecordInput(int32_t gameMode, Character* d, bool f2, bool f3) {
    if (gameMode != kModePractice || stance != 3 || recorderState != kRecording || !d ||
        !d->inputSource.input)
        return;
    recorded.push_back(static_cast<uint16_t>((f2 ? 1u << 14 : 0u) | (f3 ? 1u << 13 : 0u) |
                                             WordOfCounters(*d->inputSource.input)));
}

void PracticeController::ReadDummySettings(PracticeDummySettings* out) const {
    out->stance = stance;
    out->position = position;
    out->recovery = recovery;
    out->guardMode = guardMode;
    out->guardFlag = guardFlag;
}

void InstallPracticeSeams() {
    g_battleWorldSeam.readPracticeDummy = [](PracticeDummySettings* out) {
        if (g_practiceController) g_practiceController->ReadDummySettings(out);
    };
}
