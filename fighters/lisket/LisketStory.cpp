// Lisket's story side: the card-phase declaration 770, the entrances 795,
// 797 and 798, the starts of the story moves 700..709, the card-driven
// control of story phases and Lisket's own story-script commands.
#include "battle/StoryScriptCommands.h"
#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "fighters/lisket/Lisket.h"

namespace {

// The card-driven control's words (the shared story phase's layout).
enum : int { kValue = 0, kValue2 = 1, kTimer = 2, kStep = 3, kValue3 = 4 };

constexpr int16_t kObjectShowerShot = 910;

}  // namespace

// ---- Story actions ----

bool Lisket::StartOwnStoryAction() {
    if (StartOwnStoryMove()) return true;
    if (actionId != 797 && actionId != 798) return false;
    ClearVelocity();
    speedY = 0.0f;
    baseAlpha = 0;
    actionWork1 = 0;
    PlayCharacterSe(9);
    return true;
}

bool Lisket::UpdateOwnStoryAction() {
    switch (actionId) {
        case 770: StoryDeclarationStep(5); return true;
        case 795: StoryDropStep(true, true); return true;
        case 797:
        case 798: UpdateEntrance(); return true;
        default: return false;
    }
}

void Lisket::UpdateEntrance() {
    const bool fromRight = actionId == 798;
    speedX = 3.0f;
    actionWork1 = actionWork1 < 252 ? static_cast<int16_t>(actionWork1 + 3) : int16_t{255};
    baseAlpha = actionWork1;
    const float stop = fromRight ? 800.0f : 480.0f;
    const int32_t next = fromRight ? kActionStoryCardPhase : kActionStand;
    if (fromRight ? x <= stop : x >= stop) {
        x = stop;
        baseAlpha = 255;
        ClearVelocity();
        SetAction(next);
        return;
    }
    AdvanceInto(next);
}

// ---- Card-driven control ----

void Lisket::ShowerAroundOpponent() {
    int16_t& count = fighterCounters[kValue3];
    ++count;
    if (count % 3 != 0 || !target) return;
    const float a = RandomFloat(360);
    const float r = 100.0f + RandomFloat(200);
    const float p = RandomFloat(360);
    const float s = 5.0f + RandomFloat(8);
    SpawnObjectWith(kObjectShowerShot, target->x + CosDeg(a) * r,
                    target->y + 100.0f + SinDeg(a) * r, facing, 1, {p, s, 4.0f}, 3);
    PlayCharacterSe(2);
}

void Lisket::ChooseWalk() {
    int16_t& step = fighterCounters[kStep];
    int16_t& timer = fighterCounters[kTimer];
    const bool idle = actionId == kActionStoryCardPhase || actionId == kActionStand;
    if (idle) {
        if (RandomInt(100) < 50) {
            TurnToOpponent();
            scriptJumpSpeedX = 5.0f + RandomFloat(5);
            scriptJumpSpeedY = 12.0f + RandomFloat(4);
            scriptJumpGravity = 0.3f;
            SetAction(701);
            step = 3;
            return;
        }
        // Near an edge it walks toward the middle; elsewhere a draw picks the
        // way.
        const bool right = facing == 1;
        const bool nearEdge = right ? x < 180.0f : x > 1100.0f;
        const bool ahead = nearEdge || RandomInt(100) > 50;
        const float speed = right == nearEdge ? 6.0f : 5.0f;
        if (ahead)
            scriptWalkSpeed1 = speed;
        else
            scriptWalkSpeed2 = -speed;
        SetAction(ahead ? 705 : 706);
        timer = static_cast<int16_t>(60 + RandomInt(30));
        return;
    }
    if ((actionId == 705 || actionId == 706) && timer <= 0) {
        SetAction(kActionStoryCardPhase);
        step = 3;
    }
}

void Lisket::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0) return;
    if (HandCardDrivenToComputer(card)) return;
    if (card > 11) return;
    int16_t& step = fighterCounters[kStep];
    int16_t& timer = fighterCounters[kTimer];
    const bool idle = actionId == kActionStoryCardPhase || actionId == kActionStand;
    const bool opponentStands = target && target->health > 0;
    if (step == 0) {
        if (!idle) return;
        SetAction(770);
        if (card / 4 == 1) fighterCounters[kValue3] = 0;
        step = 1;
        return;
    }
    switch (card / 4) {
        case 0:
            if (!opponentStands || !idle) return;
            if (step == 1) {
                TurnToOpponent();
                SetAction(710);
                step = 2;
            } else if (step == 2) {
                TurnToOpponent();
                scriptJumpSpeedX = RandomFloat(15);
                scriptJumpSpeedY = 8.0f + RandomFloat(4);
                scriptJumpGravity = 0.3f;
                SetAction(701);
                step = 1;
            }
            return;
        case 1:
            if (actionId != 770) ShowerAroundOpponent();
            if (step == 1) {
                ChooseWalk();
            } else if (step == 3) {
                if (!opponentStands) {
                    step = 1;
                    return;
                }
                if (!idle) return;
                TurnToOpponent();
                SetAction(RandomInt(100) <= 60 ? 725 : 726);
                step = 1;
            }
            return;
        default:
            if (!opponentStands || !idle) return;
            if (step == 1) {
                TurnToOpponent();
                SetAction(730);
                step = 2;
            } else if (step == 2 && timer <= 0) {
                TurnToOpponent();
                scriptJumpSpeedX = 10.0f + RandomFloat(5);
                scriptJumpSpeedY = 8.0f + RandomFloat(4);
                scriptJumpGravity = 0.5f;
                SetAction(702);
                step = 1;
            }
            return;
    }
}

// ---- Script commands ----

bool Lisket::RunCharacterScriptCommand(int32_t command) {
    switch (command) {
        case 3: FixStoryCamera(*this, false); return false;
        case 9: EnterFromLeft(*this); return false;
        case 50:
            x = 280.0f;
            y = 0.0f;
            SetAction(797);
            return false;
        case 101:
            x = 1000.0f;
            y = 0.0f;
            SetAction(798);
            return false;
        case 103: StartStoryParticles(*this, 11); return false;
        case 104: SetDisplayedWeather(0); return false;
        case 113: SetDisplayedWeather(11); return false;
        case 120:
            facing = 1;
            x = 100.0f;
            y = 0.0f;
            SetAction(796);
            return false;
        default: {
            bool wait = false;
            // A command no one knows finishes at once, so that a scenario
            // never waits on it for ever.
            if (!RunSharedStoryCommand(*this, command, wait)) return false;
            return wait;
        }
    }
}
