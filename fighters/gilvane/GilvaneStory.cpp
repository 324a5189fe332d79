// Gilvane's card-driven control of story card phases (the core barrage,
// the hovering volley and the leap phases), its story-script commands, the
// card phase opening 770, the story stance starts 700..709, the leap 730 and
// the scripted story actions 788, 795, 797 and 798.
#include <algorithm>

#include "battle/StoryScriptCommands.h"
#include "common/battle/BattleCamera.h"
#include "common/fighters/gilvane/GilvaneSteps.h"
#include "engine/MathUtil.h"
#include "fighters/gilvane/Gilvane.h"

namespace {

// The card-driven control's words (shared with the story phase code).
enum Word { kSubTimer = 0, kPlan = 1, kTimer = 2, kStep = 3, kChoice = 4, kCooldown = 5 };

constexpr int16_t kSwitchCooldown[4] = {420, 380, 340, 300};
constexpr int16_t kDropInterval[4] = {600, 360, 270, 180};

}  // namespace

// ---- Card-driven control ----------------------------------------------------------

void Gilvane::JumpTowardCentre(int32_t n, float base) {
    TurnToOpponent();
    const bool towardCentre = (x < 640.0f && facing == 1) || (x >= 640.0f && facing == -1);
    const float vx = 6.0f + static_cast<float>(RandomInt(static_cast<uint32_t>(n)));
    scriptJumpSpeedX = towardCentre ? vx : -vx;
    scriptJumpSpeedY = static_cast<float>(RandomInt(50)) * 0.1f + base;
    scriptJumpGravity = 0.3f;
}

void Gilvane::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0) return;
    int16_t* w = fighterCounters;
    const bool idle = actionId == 0 || actionId == 700;
    const bool hitWhileActive = phaseStarted != 0 && IsInHitReaction();
    const bool opponentAlive = target && target->health > 0;
    if (card >= 8 && card <= 11) {
        if (hitWhileActive) {
            w[kStep] = 1;
            w[kTimer] = 180;
        } else if (w[kStep] == 0 && phaseStarted == 0 && idle) {
            w[kTimer] = 0;
            SetAction(770);
            w[kStep] = 1;
        } else if (w[kStep] == 1 && opponentAlive && idle) {
            TurnToOpponent();
            SetAction(730);
            w[kStep] = 1;
            w[kTimer] = 60;
        }
        return;
    }
    if (card >= 0 && card <= 3) {
        // The core barrage 710 and a jump toward the centre, by turns; a coin
        // toss decides which comes first.
        if (hitWhileActive) {
            w[kStep] = RandomInt(100) > 50 ? 2 : 1;
            w[kTimer] = 300;
        } else if (w[kStep] == 0 && phaseStarted == 0 && idle) {
            w[kTimer] = 600;
            SetAction(770);
            w[kStep] = RandomInt(100) > 50 ? 2 : 1;
        } else if (w[kStep] == 1 && idle && opponentAlive) {
            w[kStep] = 2;
            SetAction(710);
        } else if (w[kStep] == 2 && idle && opponentAlive) {
            JumpTowardCentre(6, 7.0f);
            SetAction(701);
            w[kStep] = 1;
        }
        return;
    }
    if (card >= 4 && card <= 7) {
        if (hitWhileActive) {
            w[kStep] = 1;
            w[kTimer] = 300;
        } else if (w[kStep] == 0 && phaseStarted == 0 && idle) {
            w[kTimer] = 600;
            SetAction(770);
            w[kStep] = 1;
        } else if (w[kStep] == 1 && idle && opponentAlive) {
            SetAction(720);
        }
        return;
    }
    if (card >= 12 && card <= 15) {
        // Actions 740 and 759 and object 941 of the next rows have no script:
        // Gilvane holds them until a hit or a script replaces them.
        if (hitWhileActive) {
            w[kStep] = 1;
            w[kTimer] = 60;
        } else if (w[kStep] == 0 && phaseStarted == 0 && idle) {
            w[kTimer] = 600;
            SetAction(770);
            actionWork1 = actionWork2 = 0;
            w[kStep] = RandomInt(100) > 50 ? 2 : 1;
        } else if (w[kStep] == 1 && idle) {
            w[kStep] = 2;
            SetAction(740);
        } else {
            --w[kCooldown];
            --w[kSubTimer];
            if (w[kCooldown] <= 0) {
                if (actionWork2 == 0 || actionWork2 == 2)
                    actionWork1 = actionWork2 = 1;
                else if (actionWork2 == 1)
                    actionWork1 = actionWork2 = 2;
                w[kSubTimer] = 60;
                w[kCooldown] = kSwitchCooldown[GilvaneDifficulty()];
            }
            if (w[kSubTimer] <= 0) actionWork1 = 0;
            if (w[kStep] == 2 && idle && opponentAlive && w[kTimer] <= 0) {
                TurnToOpponent();
                w[kTimer] = static_cast<int16_t>(60 + RandomInt(120));
                JumpTowardCentre(3, 10.0f);
                SetAction(701);
            }
        }
        return;
    }
    if (card >= 16 && card <= 19) {
        if (hitWhileActive) {
            w[kStep] = static_cast<int16_t>(1 + RandomInt(2));
            w[kTimer] = 180;
        } else if (w[kStep] == 0 && phaseStarted == 0 && idle) {
            SetAction(773);
            w[kStep] = 1;
        }
        const float ratio =
            maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) : 0.0f;
        if ((actionId == 751 || actionId == 759) && opponentAlive && ratio <= 0.75f &&
            w[kTimer] <= 0) {
            const int32_t values[3] = {0, 0, FloatParameter(3.0f)};
            SpawnObject(941, target->x, -200.0f, facing, 1, values, 3);
            float timer = static_cast<float>(kDropInterval[GilvaneDifficulty()]);
            if (ratio <= 0.25f)
                timer *= 0.33f;
            else if (ratio <= 0.5f)
                timer *= 0.66f;
            w[kTimer] = static_cast<int16_t>(timer);
        }
        if (w[kStep] == 1 && (actionId == 0 || actionId == 700)) SetAction(759);
        return;
    }
    HandCardDrivenToComputer(card);
}

// ---- Story-script commands ----------------------------------------------------------

bool Gilvane::RunCharacterScriptCommand(int32_t command) {
    auto camera = [](uint8_t on) {
        FixCameraCentreX(on, 640.0f);
        FixCameraHeight(on, 0.0f);
        FixCameraScale(on, 1.0f);
    };
    switch (command) {
        case 1:
            actionWork1 = 640;
            x = 100.0f;
            actionWork2 = 0;
            camera(1);
            g_battleCamera.SnapToTarget();
            return false;
        case 2:
        case 11:
            camera(1);
            g_battleCamera.SnapToTarget();
            return false;
        case 3: camera(0); return false;
        case 4: camera(1); return false;
        case 5:
            x = y = 0.0f;
            ClearVelocity();
            SetAction(0);
            return false;
        case 6:
            SetActionSequence(790, 2);
            x = 480.0f;
            y = 800.0f;
            speedX = speedY = 0.0f;
            gravity = 0.25f;
            return false;
        case 7:
        case 51: return actionId != 0;
        case 8: {
            SetAction(139);
            const int32_t zeros[3] = {};
            SpawnObject(999, x, y, 1, 1, zeros, 3);
            return false;
        }
        case 9: LeapInFromLeft(*this, 797, 2.0f, 6.0f, 15.0f); return false;
        case 30:
            x = 800.0f;
            facing = 1;
            SetAction(700);
            return false;
        case 50:
            x = 480.0f;
            y = 900.0f;
            SetAction(797);
            return false;
        case 101:
            x = 800.0f;
            y = 900.0f;
            SetAction(798);
            return false;
        case 102:
        case 106:
        case 111: return actionId != 700;
        case 103: StartStoryParticles(*this, 5); return false;
        case 104: SetDisplayedWeather(1); return false;
        case 105: DropBesideOpponent(*this); return false;
        case 110: SetAction(796); return false;
        case 113: SetDisplayedWeather(5); return false;
        case 400: SetAction(788); return false;
        case 401: SetActionSequence(788, 2); return false;
        default: return true;
    }
}

// ---- Starts ---------------------------------------------------------------------------

bool Gilvane::StartStoryAction() {
    if (StartOwnStoryMove()) return true;
    switch (actionId) {
        case 730:
            ClearVelocity();
            phaseWon = 1;
            ShowFrontCardName(-1);
            ShowSpellBackground(2, -1);
            RestoreHealth();
            fighterCounters[kSubTimer] = 0;
            fighterCounters[kStep] = 1;
            fighterCounters[kPlan] = 0;
            fighterCounters[kTimer] = 0;
            fighterCounters[kChoice] = 0;
            PlaySystemSe(23);
            return true;
        case 797:
        case 798:
            ClearVelocity();
            gravity = 0.4f;
            actionWork1 = 0;
            return true;
        default: return false;
    }
}

// ---- Scripts --------------------------------------------------------------------------

bool Gilvane::UpdateStoryAction() {
    switch (actionId) {
        case 730:
            if (sequenceIndex == 1 && actionTicks > 31) {
                NextSequence();
                return true;
            }
            if (sequenceIndex == 1 || sequenceIndex == 2) {
                speedY = std::max(speedY - gravity, 0.0f);
                speedX = std::clamp(-0.1f * (640.0f - x), -10.0f, 10.0f);
            }
            if (AdvanceInto(0)) return true;
            if (EnteredSequence(1)) {
                facing = -1;
                speedY = 15.0f;
                gravity = 0.5f;
            }
            return true;
        case 770: UpdatePhaseStart770(); return true;
        case 788:
            if (AdvanceFrame()) SetAction(700);
            return true;
        case 795: UpdateDrop795(); return true;
        case 797: UpdateEntrance(480, 0); return true;
        case 798: UpdateEntrance(800, 700); return true;
        default: return false;
    }
}

void Gilvane::UpdatePhaseStart770() {
    if (AdvanceInto(700)) return;
    if (!EnteredFrame(0, 7)) return;
    const int32_t emblem[3] = {0, 0, FloatParameter(1.0f)};
    OpenStoryPhase(2, emblem, 3);
}

void Gilvane::UpdateDrop795() {
    if (sequenceIndex == 0) {
        speedY -= 0.3f;
        if (HasLanded()) {
            SelectSequence(1);
            SettleOnGround();
            PlaySystemSe(30);
            return;
        }
    }
    if (AdvanceFrame()) SetAction(700);
}

void Gilvane::StoryRing() {
    const float ground = GetGroundHeight();
    for (int i = 0; i < 360; i += 45) {
        const float a = static_cast<float>(RandomInt(30)) + static_cast<float>(i);
        Spawn(820, x + 75.0f * CosDeg(-a), ground + 18.75f * SinDeg(-a), a < 180.0f ? 1 : -1,
              {a, 12.0f, 0.0f});
    }
}

void Gilvane::UpdateEntrance(int16_t landX, int16_t next) {
    if (sequenceIndex == 0) {
        speedY -= gravity;
        if (y <= 150.0f) {
            gilvane_steps::EntranceDescent(*this);
            StoryRing();
            return;
        }
    }
    if (sequenceIndex == 1 || sequenceIndex == 2) {
        speedY -= gravity;
        if (HasLanded()) {
            SelectSequence(3);
            x = static_cast<float>(landX);
            y = GetGroundHeight();
            PlaySystemSe(30);
            ClearVelocity();
            return;
        }
    }
    if (AdvanceFrame()) SetAction(next);
}
