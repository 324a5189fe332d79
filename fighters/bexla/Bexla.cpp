// Bexla's class: construction, the round reset, the head of the per-frame
// update with its dispatch, and her own story-script commands.
#include "fighters/bexla/Bexla.h"

#include "battle/ShellSeam.h"
#include "battle/StoryScriptCommands.h"
#include "common/battle/BattleCamera.h"
#include "fighters/bexla/BexlaData.h"

using namespace bexla;

namespace {

using BexlaPool = CharacterObjectManager<Bexla, BexlaObject>;

}  // namespace

Character* CreateBexla(const PlayerSetup& setup) { return new Bexla(setup); }

Bexla::Bexla(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new BexlaPool(this);
}

void Bexla::ResetForRound() {
    shadowOffset = -6.0f;
    reactionObjectOut = chainTimer = chainHits = chainHitCounted = 0;
    CharacterEx::ResetForRound();
}

// ---- Head of the update ---------------------------------------------------

void Bexla::UpdateGuardShield() {
    uint8_t& shieldOut = fighterFlags[1];
    if (actionId < 150 || actionId > 158 || shieldOut) return;
    shieldOut = 1;
    SpawnObject(998, x + facing * kShieldAhead, y + ShieldHeight(actionId), facing, 1, nullptr, 0);
}

bool Bexla::UpdateHitChain() {
    const bool someoneDown = health <= 0 || (target && target->health <= 0);
    if (someoneDown) chainTimer = 0;
    if (chainHitCounted == 0 && (contactState == 1 || contactState == 7)) {
        const bool bothWonARound = target && roundWins != 0 && target->roundWins != 0;
        if (chainHits == kChainHitsToFinish - 1 && bothWonARound && !someoneDown &&
            g_battleShellSeam.playBgm)
            g_battleShellSeam.playBgm(kChainMusic);
        ++chainHits;
        chainHitCounted = 1;
    }
    if (chainHits >= kChainHitsToFinish && actionId <= 10) {
        SetAction(kChainFinisherAction);
        return true;
    }
    --chainTimer;
    return false;
}

void Bexla::Update() {
    downOffsetX = 0;
    downOffsetY = 85;
    if (controlMode == 2) UpdateStoryPhaseBreak(kPhaseTallyFactor, 4);
    UpdateGuardShield();
    if (chainTimer > 0 && UpdateHitChain()) return;
    if (ActionHeld()) return;
    if (UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateSpellCard() ||
        UpdateStoryAction() || UpdatePhaseAction())
        return;
    HandleCommonAction();  // every other id is a shared action
}

void Bexla::StartAction() {
    // The crossing (730) flies off one side of the screen and wraps round to
    // the other, which the wall clamp of ground-aware movement would stop at
    // the stage edge for good; every other action moves within the walls.
    groundAwareMovement = actionId != 730;
    if (StartMovement()) return;
    if (StartNormal()) return;   // 300..418
    if (StartSpecial()) return;  // 500..573
    if (StartSpellCard()) return;
    if (StartStoryAction()) return;
    if (StartPhaseAction()) return;
    StartCommonAction();
}

// ---- Slots of later work ----------------------------------------------------

// ---- Story-script commands --------------------------------------------------

bool Bexla::RunCharacterScriptCommand(int32_t command) {
    int16_t& counterA = actionWork1;
    int16_t& counterB = actionWork2;
    auto fixCamera = [](float height, bool snap) {
        FixCameraCentreX(1, 640.0f);
        FixCameraHeight(1, height);
        FixCameraScale(1, 1.0f);
        if (snap) g_battleCamera.SnapToTarget();
    };
    switch (command) {
        case 1:
            counterA = 640;
            counterB = 0;
            fixCamera(counterA, true);
            return false;
        case 2:
            fixCamera(counterA, false);
            counterA = static_cast<int16_t>(counterA - 5);
            if (counterA < 1) {
                counterA = 0;
                ++counterB;
            }
            return counterB <= 59;
        case 3:
            FixCameraCentreX(0, 640.0f);
            FixCameraHeight(0, 0.0f);
            FixCameraScale(0, 1.0f);
            return false;
        case 4: fixCamera(0.0f, false); return false;
        case 5:
        case 6:
        case 7:
        case 8:
        case 101:
        case 102:
        case 106:
        case 111:
        case 121: {
            bool wait = false;
            RunSharedStoryCommand(*this, command, wait);
            return wait;
        }
        case 9: LeapInFromLeft(*this, 795, 2.0f, 6.0f, 15.0f); return false;
        case 11: fixCamera(0.0f, true); return false;
        case 103: StartStoryParticles(*this, 0); return false;
        case 105: DropBesideOpponent(*this); return false;
        case 110: SetAction(796); return false;
        case 113: SetDisplayedWeather(0); return false;
        case 120: LeapInFromLeft(*this, 796, 0.0f, 13.0f, 15.0f); return false;
        case 400:
            x = 800.0f;
            y = 960.0f;
            facing = -1;
            speedY = -15.0f;
            gravity = 0.5f;
            SetAction(780);
            ShakeCamera(10.0f);
            SpawnReactionObject();
            return false;
        case 401: return !(actionId == 780 && sequenceIndex == 7);
        case 402:
            SetAction(780);
            SelectSequence(8);
            return false;
        case 403: return actionId == 780;
        case 404: SetAction(788); return false;
        case 405:
            SetAction(788);
            SelectSequence(2);
            return false;
        case 406: return !(actionId == 788 && sequenceIndex == 3);
        case 407:
            SetAction(788);
            SelectSequence(4);
            return false;
        case 408:
            SetAction(780);
            SelectSequence(6);
            return false;
        case 409: SetActionSequence(788, 6); return false;
        case 410: SetActionSequence(788, 7); return false;
        case 411:
            PlayCharacterSe(25);
            SetActionSequence(788, 9);
            return false;
        default: return true;
    }
}
