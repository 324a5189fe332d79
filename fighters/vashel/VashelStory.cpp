// Vashel's card actions 695 and 696, her story declarations 770 and 771, the
// final phase 750..752 (which counts the card's success, ends the story
// battle and fades the music), the scripted moves 788..798, the story-script
// commands and the card-driven control.
#include <algorithm>

#include "battle/CharacterObject.h"
#include "battle/MusicSeam.h"
#include "battle/ShellSeam.h"
#include "battle/StoryScriptCommands.h"
#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "fighters/vashel/Vashel.h"
#include "fighters/vashel/VashelData.h"

using namespace vashel;

int32_t Vashel::Difficulty() { return ::MatchLevel(); }

void Vashel::StoryDeclaration(bool restore) {
    phaseWon = 1;
    ShowFrontCardName(-1);
    ShowSpellBackground(2, -1);
    damageTally = 0;
    if (restore) RestoreHealth();
    phaseStarted = 1;
    fighterCounters[kSubTimer] = 0;
    fighterCounters[kStep] = 1;
    fighterCounters[kPlan] = 0;
    fighterCounters[kChoice] = 0;
    PlaySystemSe(23);
}

void Vashel::SpawnAt(int16_t id, float sx, float sy, int8_t layer,
                     std::initializer_list<float> values) {
    SpawnObjectWith(id, sx, sy, 1, layer, values, 3);
}

bool Vashel::StartStoryAction() {
    if (actionId != 797 && actionId != 798) return false;
    ClearVelocity();
    PlaySystemSe(31);
    speedX = 12.0f;
    actionWork1 = 0;
    speedY = 0.0f;
    gravity = 0.5f;
    return true;
}

bool Vashel::UpdateStoryAction() {
    const int16_t id = actionId;
    switch (id) {
        case 695:
            StartFallIfUnsupported();
            if (AdvanceInto(kActionStand)) return true;
            if (EnteredFrame(0, 7)) PlaySystemCardBurst();
            return true;
        case 696:
            StartFallIfUnsupported();
            speedX = std::max(speedX - 1.5f, 0.0f);
            if (AdvanceInto(kActionStand)) return true;
            if (EnteredFrame(0, 8)) speedX = 15.0f;
            if (EnteredFrame(0, 9)) {
                PlaySystemSe(29);
                keepMomentum = 0;
            }
            return true;
        case 770:
        case 771:
            if (AdvanceInto(kActionStoryCardPhase)) return true;
            if (EnteredFrame(0, 6)) {
                StoryDeclaration(true);
                if (id == 770) {
                    gaugeMode = 1;
                    emblemState = 1;
                    SpawnAt(kObjectSpecialGauge, 180.0f, 130.0f, 2, {0.0f, 0.0f, 0.0f});
                    Spawn(kObjectStateEmblem, 0.0f, 100.0f, -1, {0.0f, 0.0f, 1.0f});
                }
            }
            return true;
        case 750:
            if (sequenceIndex >= 1 && sequenceIndex <= 3) {
                ApplyGravity();
                if (HasLanded()) {
                    y = GetGroundHeight();
                    SelectSequence(4);
                    ClearVelocity();
                    x = 640.0f;
                    return true;
                }
            }
            if (AdvanceInto(751)) return true;
            if (EnteredSequence(1)) {
                displayCounter = 60;
                countdownFrames = 60;
                gravity = 0.5f;
                speedY = 15.0f;
                speedX = (640.0f - x) / 60.0f * facing;
            }
            return true;
        case 751:
            if (displayCounter < 1) {
                SetAction(752);
                return true;
            }
            if (AdvanceInto(751)) return true;
            if (EnteredSequence(1)) {
                StoryDeclaration(false);
                gaugeMode = 1;
                emblemState = 1;
                displayCounter = 60;
                countdownFrames = 60;
                SpawnAt(kObjectCounter, 180.0f, 130.0f, 2, {0.0f, 0.0f, 0.0f});
                Spawn(kObjectStateEmblem, 0.0f, 100.0f, -1, {0.0f, 0.0f, 1.0f});
                Spawn(940, 0.0f, 0.0f, -1, {0.0f, 0.0f, 5.0f});
                PlayCharacterSe(37);
            }
            return true;
        case 752:
            if (sequenceIndex == 1 && actionTicks == 60)
                SpawnAt(kObjectFade, 0.0f, 0.0f, 2, {1.0f, 0.0f, 0.0f});
            if (sequenceIndex == 1 && actionTicks == 240) {
                // The score data counts only in story mode and never during a
                // replay's playback; a hand emptied meanwhile has no card.
                if (!hand.empty() && g_battleShellSeam.countCardSuccess)
                    g_battleShellSeam.countCardSuccess(target ? target->characterId : -1,
                                                       characterId, hand.front().id,
                                                       cardPhaseTimeLeft);
                phaseWon = 0;
                down = 3;
                if (g_battleMusicSeam.setBgmVolume) g_battleMusicSeam.setBgmVolume(3000, 0);
            }
            AdvanceInto(752);
            return true;
        case 788: AdvanceInto(kActionStoryCardPhase); return true;
        case 795: StoryDropStep(true, true); return true;
        case 797:
        case 798: {
            const bool left = id == 797;
            if (sequenceIndex <= 2) {
                ApplyGravity();
                if (HasLanded()) {
                    PlaySystemSe(30);
                    SelectSequence(3);
                    y = GetGroundHeight();
                    speedY = 0.0f;
                    return true;
                }
            }
            if (sequenceIndex == 3) {
                speedX -= 0.75f;
                const float stop = left ? 480.0f : 800.0f;
                if (speedX < 0.0f) {
                    speedX = 0.0f;
                    x = stop;
                }
                if (left ? x > stop : x < stop) x = stop;
            }
            if (AdvanceFrame()) SetAction(left ? kActionStand : kActionStoryCardPhase);
            return true;
        }
        default: return false;
    }
}

bool Vashel::RunCharacterScriptCommand(int32_t command) {
    auto fixCamera = [](uint8_t on, float height) {
        FixCameraCentreX(on, 640.0f);
        FixCameraHeight(on, height);
        FixCameraScale(on, 1.0f);
    };
    auto enter = [this](float ex, float ey, int16_t action) {
        x = ex;
        y = ey;
        SetAction(action);
    };
    switch (command) {
        case 1:
            x = 100.0f;
            actionWork1 = 640;
            actionWork2 = 0;
            fixCamera(1, 640.0f);
            g_battleCamera.SnapToTarget();
            return false;
        case 2:
            fixCamera(1, static_cast<float>(actionWork1));
            actionWork1 = static_cast<int16_t>(std::max(actionWork1 - 5, 0));
            if (actionWork1 == 0) ++actionWork2;
            return actionWork2 < 60;
        case 3: FixStoryCamera(*this, false); return false;
        case 9: enter(70.0f, 240.0f, 795); return false;
        case 30:
            x = 800.0f;
            facing = 1;
            SetAction(kActionStoryCardPhase);
            return false;
        case 50: enter(70.0f, 240.0f, 797); return false;
        case 103: StartStoryParticles(*this, 4); return false;
        case 113: SetDisplayedWeather(4); return false;
        case 120: LeapInFromLeft(*this, 796, 0.0f, 13.0f, 15.0f); return false;
        case 400: SetAction(788); return false;
        case 401:
        case 402:
        case 403: SetActionSequence(788, 2 * (command - 400)); return false;
        // Vashel gives 107 no meaning: it stays busy, not the shared body.
        case 107: return true;
        default: {
            bool wait = true;
            return RunSharedStoryCommand(*this, command, wait) ? wait : true;
        }
    }
}

// The story behaviours by front card: 0..3 shooter dolls, 4..7 the bullet
// ring, 8..11 the ring bombs, 12..15 the orbiting dolls, 16..19 the final
// phase; 248..255 hand her to the computer opponent.
void Vashel::UpdateCardDrivenControl() {
    const bool stepTwoAtStart = fighterCounters[kStep] == 2;
    const int32_t card = BeginCardDrivenControl();
    if (card < 0) return;
    if (HandCardDrivenToComputer(card)) return;
    if (card > 19) return;
    int16_t* ai = fighterCounters;
    const int32_t level = Difficulty();
    const bool atRest = actionId == kActionStand || actionId == kActionStoryCardPhase;
    const bool opponentUp = target && target->health > 0;
    const bool fresh = ai[kStep] == 0 && !phaseStarted && atRest;
    const bool hitDeclared = phaseStarted && IsInHitReaction();
    auto coin = [] { return static_cast<int16_t>(RandomInt(100) > 50 ? 2 : 1); };
    auto jump = [this](float s, uint32_t spread, float v, float g) {
        TurnToOpponent();
        const float speed = s + static_cast<float>(RandomInt(spread));
        const bool towardCentre = x < 640.0f ? facing == 1 : facing == -1;
        scriptJumpSpeedX = towardCentre ? speed : -speed;
        scriptJumpSpeedY = static_cast<float>(RandomInt(50)) * 0.1f + v;
        scriptJumpGravity = g;
        SetAction(701);
    };
    switch (card / 4) {
        case 0:  // A: single bursts, then a fan of shooter dolls
            if (hitDeclared) {
                ai[kStep] = coin();
                ai[kTimer] = 300;
            }
            if (fresh) {
                ai[kTimer] = 600;
                SetAction(770);
                ai[kStep] = coin();
                return;
            }
            if (ai[kStep] == 1 && atRest && opponentUp) {
                ai[kStep] = 2;
                if (ai[kTimer] > 0) {
                    SetAction(710);
                } else {
                    ai[kTimer] = static_cast<int16_t>(RandomInt(180) + 600);
                    SetAction(711);
                }
                return;
            }
            if (ai[kStep] == 2 && atRest && opponentUp) {
                jump(8.0f, 8, 7.0f, 0.5f);
                ai[kStep] = 1;
            }
            return;
        case 1: {  // B: the bullet ring, while few of its bullets are out
            if (hitDeclared) {
                ai[kStep] = coin();
                ai[kTimer] = 0;
            }
            if (fresh) {
                ai[kTimer] = 60;
                SetAction(770);
                ai[kStep] = 1;
                return;
            }
            if (ai[kStep] == 1 && atRest && opponentUp && ai[kTimer] <= 0) {
                static constexpr int16_t kLimit[4] = {8, 19, 26, 36};
                ai[kStep] = 2;
                if (patternBulletCount >= kLimit[level])
                    ai[kTimer] = static_cast<int16_t>(RandomInt(120) + 60);
                else
                    SetAction(720);
                return;
            }
            if (ai[kStep] == 2 && atRest && opponentUp) {
                jump(4.0f, 4, 8.0f, 0.3f);
                ai[kStep] = 1;
            }
            return;
        }
        case 2:  // C: the ring bombs, again whenever she comes to rest
            if (hitDeclared) {
                ai[kStep] = 1;
                ai[kTimer] = 180;
            }
            if (fresh) {
                ai[kTimer] = 0;
                SetAction(770);
                ai[kStep] = 1;
                return;
            }
            if (ai[kStep] == 1 && opponentUp && atRest) {
                TurnToOpponent();
                SetAction(730);
                ai[kStep] = 1;
                ai[kTimer] = 60;
            }
            return;
        case 3: {  // D: the orbiting dolls, signalled phase by phase
            if (hitDeclared) {
                ai[kStep] = 1;
                ai[kTimer] = 60;
            }
            if (fresh) {
                ai[kTimer] = 600;
                SetAction(771);
                actionWork1 = actionWork2 = 0;
                ai[kStep] = coin();
                return;
            }
            if (ai[kStep] == 1 && atRest) {
                ai[kStep] = 2;
                SetAction(740);
                return;
            }
            static constexpr int16_t kCooldowns[4] = {420, 380, 340, 300};
            --ai[kCooldown];
            --ai[kSubTimer];
            if (ai[kCooldown] <= 0) {
                actionWork2 = actionWork2 == 1 ? 2 : 1;
                actionWork1 = actionWork2;
                ai[kSubTimer] = 60;
                ai[kCooldown] = kCooldowns[level];
            }
            if (ai[kSubTimer] < 1) actionWork1 = 0;
            if (stepTwoAtStart && atRest && opponentUp && ai[kTimer] <= 0) {
                ai[kTimer] = static_cast<int16_t>(RandomInt(120) + 60);
                jump(6.0f, 3, 10.0f, 0.3f);
            }
            return;
        }
        default: {  // E: the final phase
            if (hitDeclared) {
                ai[kStep] = 1;
                ai[kTimer] = 180;
            }
            if (fresh) {
                ai[kTimer] = 0;
                SetAction(750);
                ai[kStep] = 1;
            }
            return;
        }
    }
}
