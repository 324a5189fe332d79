// The script commands every fighter shares and the shared story actions
// 700..799 that move the fighters between and around the story fights.
#include <algorithm>

#include "battle/CharacterEx.h"
#include "battle/ShellSeamCalls.h"
#include "battle/StageManager.h"
#include "battle/WeatherIds.h"

namespace {

constexpr uint32_t kStorySe = 30;
constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

void Fade(bool out, uint32_t argb, int32_t frames) {
    if (out) {
        BattleScreenFadeOut(argb, frames);
    } else {
        BattleScreenFadeIn(argb, frames);
    }
}

}  // namespace

bool CharacterEx::RunScriptCommand(int32_t command) {
    auto resetForScene = [this](int32_t action) {
        SetAction(action);
        scriptHold = 0;
        std::fill(fighterCounters, fighterCounters + 6, 0);
        groundAwareMovement = 1;
        snapToGround = 1;
    };
    auto changeStage = [](int32_t stage) {
        SetStageOffset(0.0f, 0.0f);
        if (g_currentStageId != 6) return;
        SetStage(stage, 0);
        BattlePlayBgm("data/bgm/st05.ogg");
    };
    switch (command) {
        case 100:
            x = 1280.0f;
            SetAction(700);
            return false;
        case 150:
            FixCameraCentreX(1, 640.0f);
            FixCameraHeight(1, static_cast<float>(actionWork1));
            FixCameraScale(1, 1.0f);
            SetAction(799);
            return false;
        case 151: SetAction(790); return false;
        case 152: leave789 = 1; return false;
        case 153: SetDisplayedWeather(kWeatherNone); return false;
        case 154: holdDown = 1; return false;
        case 160: Fade(true, kBlack, 60); return false;
        case 161: Fade(false, kBlack, 60); return false;
        case 162: Fade(true, kWhite, 60); return false;
        case 163: Fade(false, kWhite, 180); return false;
        case 164: Fade(true, kBlack, 15); return false;
        case 165: Fade(false, kBlack, 15); return false;
        case 166: Fade(true, kWhite, 15); return false;
        case 167: Fade(false, kWhite, 15); return false;
        case 168: Fade(true, kWhite, 180); return false;
        case 170:
            sparkFlag = 1;
            sparkDelay = 0;
            sparkFramesLeft = 120;
            return false;
        case 171: sparkFlag = 0; return false;
        case 180: changeStage(5); return false;
        case 181: changeStage(10); return false;
        case 182: changeStage(0); return false;
        case 200: return !(actionId == 99 && sequenceIndex == 2);
        case 201:
            SetAction(99);
            SelectSequence(3);
            return false;
        case 202: return actionId != 0 && actionId != 700;
        case 203: resetForScene(0); return false;
        case 204:
        case 205:
            x = command == 204 ? 480.0f : 800.0f;
            y = GetGroundHeight();
            ClearVelocity();
            if (command == 204) {
                SetAction(0);
                facing = 1;
            } else {
                SetAction(99);
                SelectSequence(2);
                facing = -1;
            }
            return false;
        case 206: resetForScene(700); return false;
        case 210:
            down = 0;
            scriptHold = 0;
            ready = 1;
            return false;
        default: return RunCharacterScriptCommand(command);
    }
}

void CharacterEx::StartStoryAction() {
    switch (actionId) {
        case 700:
            // A dash's momentum carries into the glide.
            if (!keepMomentum) ClearVelocity();
            gravity = 0.0f;
            contactState = 1;
            break;
        case 701:
        case 702:
        case 703:
            ClearVelocity();
            gravity = 0.0f;
            break;
        case 704:
            if (gravity == 0.0f) gravity = 0.5f;
            break;
        case 705:
        case 706:
            ClearVelocity();
            speedX = actionId == 705 ? scriptWalkSpeed1 : scriptWalkSpeed2;
            break;
        case 709:
            PlaySystemSe(kStorySe);
            ClearVelocity();
            break;
        case 789:
            actionWork5 = 0;
            ClearVelocity();
            break;
        case 790:
            actionWork1 = 0;
            ClearVelocity();
            break;
        case 795: actionWork1 = 0; break;
        case 796:
        case 799:
            floatWork1 = 0.0f;
            ClearVelocity();
            break;
        default: break;
    }
}

bool CharacterEx::HandleStoryAction() {
    auto land = [this] {
        y = GetGroundHeight();
        ClearVelocity();
    };
    switch (actionId) {
        case 700:
            StartFallIfUnsupported();
            if (speedX == 0.0f) keepMomentum = 0;
            if (!keepMomentum) {
                ClearVelocity();
            } else if (speedX > 0.0f) {
                speedX -= 0.5f;
                if (speedX <= 0.0f) ClearVelocity(), keepMomentum = 0;
            } else {
                speedX += 0.5f;
                if (speedX >= 0.0f) ClearVelocity(), keepMomentum = 0;
            }
            AdvanceFrame();
            return true;
        case 701:
        case 702:
        case 703:
            if (sequenceIndex == 0) {
                StartFallIfUnsupported();
            } else {
                speedY -= gravity;
                if (HasLanded()) {
                    SetAction(700);
                    land();
                    return true;
                }
                if (sequenceIndex == 1 && speedY < 4.0f) {
                    NextSequence();
                    return true;
                }
            }
            AdvanceFrame();
            if (EnteredSequence(1)) {
                speedX = scriptJumpSpeedX;
                speedY = scriptJumpSpeedY;
                gravity = scriptJumpGravity;
            }
            return true;
        case 704:
            speedY -= gravity;
            if (HasLanded()) {
                SetAction(709);
                land();
                return true;
            }
            AdvanceFrame();
            return true;
        case 705:
        case 706:
            StartFallIfUnsupported();
            speedX = actionId == 705 ? scriptWalkSpeed1 : scriptWalkSpeed2;
            AdvanceFrame();
            return true;
        case 709:
            StartFallIfUnsupported();
            if (AdvanceFrame()) SetAction(700);
            return true;
        case 789:
            ClearVelocity();
            if (frameTimer == 0 && frameIndex == 0 && leave789) {
                SetAction(0);
                leave789 = 0;
                return true;
            }
            AdvanceFrame();
            return true;
        case 790: {
            if (sequenceIndex == 1) {
                if (y > 1580.0f) {
                    y = 1580.0f;
                    speedY = 0.0f;
                }
                if (actionWork1 == 1) {
                    facing = 1;
                    NextSequence();
                    return true;
                }
            } else if (sequenceIndex == 2) {
                speedY -= gravity;
                if (HasLanded()) {
                    PlaySystemSe(kStorySe);
                    SelectSequence(3);
                    land();
                    return true;
                }
            }
            const bool ended = AdvanceFrame();
            if (EnteredSequence(1)) {
                speedY = 25.0f;
                actionWork5 = 0;
                SpawnEffect(63, x, y, facing, 1);
            }
            if (ended) SetAction(0);
            return true;
        }
        case 795: return true;
        case 796:
        case 799: {
            const float targetX = actionId == 796 ? 800.0f : 480.0f;
            if (sequenceIndex >= 1 && sequenceIndex <= 3) {
                speedY -= gravity;
                if (HasLanded()) {
                    PlaySystemSe(kStorySe);
                    x = targetX;
                    facing = actionId == 796 ? -1 : 1;
                    SelectSequence(4);
                    land();
                    return true;
                }
            }
            const bool ended = AdvanceFrame();
            if (EnteredSequence(1)) {
                keepMomentum = 0;
                floatWork1 = targetX - x;
                speedX = facing * (targetX - x) / 90.0f;
                speedY = 11.5f;
                gravity = 0.25555557f;  // 11.5 / 45: the jump lasts 90 frames
            }
            if (ended) SetAction(actionId == 796 ? 700 : 789);
            return true;
        }
        default: return false;
    }
}
