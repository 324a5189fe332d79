// Bexla's computer opponent and card-driven story control. Every random draw
// goes to the match generator in the order the rules are written, and a roll
// is drawn only when its rule is reached.
#include "battle/ComputerControl.h"
#include "common/fighters/bexla/BexlaComputerImpl.h"
#include "engine/MathUtil.h"
#include "fighters/bexla/Bexla.h"

namespace {

// The card-driven control's words (fighterCounters): [2] its countdown, [3]
// its step and [5] the volley count.
enum : int { kTimer = 2, kStep = 3, kVolleys = 5 };

int16_t R(uint32_t n) { return static_cast<int16_t>(RandomInt(n)); }

}  // namespace

// The computer opponent is the body both games' Bexla share.
template void computer::RunBexlaComputer<CharacterEx>(CharacterEx&);

void Bexla::UpdateComputerControl() { computer::RunBexlaComputer<CharacterEx>(*this); }

void Bexla::UpdateCardDrivenControl() {
    int16_t* ai = fighterCounters;
    const int32_t card = BeginCardDrivenControl();
    if (card < 0) return;
    const bool idle = actionId == 700 || actionId == 0;
    const bool opponentAlive = target && target->health > 0;

    if (card <= 3) {
        if (phaseStarted && IsInHitReaction()) {
            ai[kStep] = static_cast<int16_t>(1 + R(2));
            ai[kTimer] = 600;
        }
        if (ai[kStep] == 0 && !phaseStarted && idle) {
            ai[kVolleys] = 0;
            ai[kTimer] = 600;
            SetAction(770);
            ai[kStep] = 1;
        } else if (ai[kStep] == 1 && opponentAlive && idle) {
            TurnToOpponent();
            const bool roomAhead = (facing == 1 && x <= 640.0f) || (facing == -1 && x >= 640.0f);
            scriptJumpSpeedX = roomAhead
                                   ? static_cast<float>(static_cast<int32_t>(RandomInt(12)) - 2)
                                   : static_cast<float>(2 - static_cast<int32_t>(RandomInt(12)));
            scriptJumpSpeedY = static_cast<float>(10 + static_cast<int32_t>(RandomInt(6)));
            scriptJumpGravity = 0.35f + 0.01f * static_cast<float>(RandomInt(15));
            if (scriptJumpSpeedX >= 5.0f)
                SetAction(702);
            else if (scriptJumpSpeedX <= -5.0f)
                SetAction(703);
            else
                SetAction(701);
            ai[kStep] = 2;
        } else if (ai[kStep] == 2) {
            if (!opponentAlive) {
                ai[kStep] = 1;
                return;
            }
            if (!idle) return;
            if (ai[kVolleys] < 3) {
                ++ai[kVolleys];
                TurnToOpponent();
                SetAction(710);
            } else {
                ai[kVolleys] = 0;
                scriptJumpSpeedX = static_cast<float>(2 - static_cast<int32_t>(RandomInt(4)));
                scriptJumpSpeedY = 20.0f;
                scriptJumpGravity = 0.5f;
                TurnToOpponent();
                SetAction(711);
            }
            ai[kStep] = 1;
        }
        return;
    }
    if (card <= 15) {
        const int32_t attack = card <= 7 ? 720 : card <= 11 ? 730 : 740;
        if (phaseStarted && IsInHitReaction()) {
            ai[kStep] = 1;
            ai[kTimer] = 180;
        }
        if (ai[kStep] == 0 && !phaseStarted && idle) {
            ai[kTimer] = 600;
            SetAction(770);
            ai[kStep] = 1;
        } else if (ai[kStep] == 1 && idle) {
            TurnToOpponent();
            SetAction(attack);
            ai[kStep] = 1;
            ai[kTimer] = static_cast<int16_t>(attack == 740 ? 480 : 60);
        }
        return;
    }
    HandCardDrivenToComputer(card);
}
