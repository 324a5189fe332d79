// Hovra under the card-driven (story) control, and its own story-script
// commands.
#include "earlier/fighters/hovra/Hovra.h"

namespace dorna {

using namespace content;

// The story jump 701: toward the middle from either edge (edge speed e plus
// up to 4), anywhere in the middle half the spread less up to the spread.
void Hovra::StoryJump(int edge, int spread, int edgeY, int middleY) {
    scriptedJumpGravity = 0.5f;
    const bool atEdge = x < 320.0f || x > 960.0f;
    if (atEdge) {
        const float v = static_cast<float>(edge + HovraRandom(5));
        const bool toward = (x < 320.0f) == (facing == 1);
        scriptedJumpSpeedX = toward ? v : -v;
    } else {
        scriptedJumpSpeedX =
            static_cast<float>(spread / 2 - HovraRandom(static_cast<uint32_t>(spread)));
    }
    scriptedJumpSpeedY = static_cast<float>(HovraRandom(4) + (atEdge ? edgeY : middleY));
    SetAction(kActionStoryJump);
}

void Hovra::UpdateCardDrivenControl() {
    if (IsInHitReaction()) SetAlpha(255);
    const int32_t card = CardDrivenFrontCard();
    if (card < 0) return;
    StoryRoutine(static_cast<uint16_t>(card));
}

void Hovra::StoryRoutine(uint16_t card) {
    int16_t& step = ControlStep();
    int16_t& timer = ControlTimer();
    const bool idle = actionId == kActionStoryStand || actionId == kActionStand;
    const bool alive = opponent && opponent->health >= 1;
    if (card <= 3) {
        if (step == 0 && idle) {
            SetAction(770);
            step = 1;
        } else if (step >= 1 && step <= 4 && alive && idle) {
            TurnToOpponent();
            if (step == 1) SetAction(710);
            if (step == 2) StoryJump(5, 10, 8, 8);
            if (step == 3) SetAction(711);
            if (step == 4) StoryJump(5, 10, 12, 10);
            step = static_cast<int16_t>(step == 4 ? 1 : step + 1);
        }
        return;
    }
    if (card <= 7) {
        if (step == 0 && idle) {
            SetAction(770);
            step = 1;
        } else if ((step == 1 || step == 2) && alive && idle) {
            TurnToOpponent();
            if (step == 1)
                SetAction(720);
            else
                StoryJump(10, 20, 10, 12);
            step = static_cast<int16_t>(step == 1 ? 2 : 1);
        }
        return;
    }
    if (card <= 11) {
        const bool giantStanding = actionId == 730 && sequenceIndex == 1;
        switch (step) {
            case 0:
                if (idle) {
                    SetAction(770);
                    step = 1;
                }
                break;
            case 1:
                if (idle) {
                    TurnToOpponent();
                    SetAction(730);
                    step = 2;
                }
                break;
            case 2:
                if (alive && giantStanding && timer <= 0) {
                    TurnToOpponent();
                    if (HovraRandom(100) < 50) {
                        SelectSequence(2);
                        step = 3;
                        timer = static_cast<int16_t>(HovraRandom(60) + 60);
                    } else {
                        SelectSequence(3);
                        contactState = 0;
                        remainingHits = 1;
                        step = 4;
                    }
                }
                break;
            case 3:
                if (timer <= 0 && actionId == 730 && sequenceIndex == 2) {
                    TurnToOpponent();
                    SelectSequence(1);
                    speedX = 0.0f;
                    step = 5;
                    if (HovraRandom(100) <= 20) {
                        SelectSequence(3);
                        contactState = 0;
                        remainingHits = 1;
                        step = 4;
                    }
                }
                break;
            case 4:
                if (giantStanding) {
                    step = 5;
                    if (HovraRandom(100) < 20) {
                        SelectSequence(2);
                        step = 3;
                        timer = static_cast<int16_t>(HovraRandom(60) + 60);
                    }
                }
                break;
            case 5: {
                TurnToOpponent();
                const bool high = opponent && opponent->y >= 200.0f && x - opponent->x <= 350.0f;
                SelectSequence(high && HovraRandom(100) <= 80 ? 9 : 7);
                step = 2;
                ClearVelocity();
                break;
            }
            default: break;
        }
        return;
    }
    if (card <= 15) {
        if (step == 0 && idle) {
            SetAction(770);
            step = 1;
        } else if (step == 1 && idle) {
            SetAction(740);
        }
        return;
    }
    if (card <= 19) {
        if (step == 0 && idle) {
            SetAction(770);
            step = 1;
        } else if (step == 1 && idle) {
            SetAction(750);
            step = 2;
        } else if (step == 2 && alive && idle) {
            TurnToOpponent();
            StoryJump(3, 12, 10, 12);
            step = 1;
        }
    }
}

// Commands that wait answer 1 while their condition does not hold yet; an
// unknown command answers 1 as well.
uint8_t Hovra::RunCharacterScriptCommand(int32_t command) {
    switch (command) {
        case 9:
            StoryHopInFromLeft();
            SetAction(797);
            return 0;
        case 50:
        case 101:
            x = command == 50 ? 480.0f : 800.0f;
            y = 180.0f;
            if (command == 50) facing = 1;
            SetAction(command == 50 ? 797 : 798);
            return 0;
        case 51: return actionId == 797 && sequenceIndex == 3 ? 0 : 1;
        case 102: return actionId == 798 && sequenceIndex == 3 ? 0 : 1;
        case 105:
            y = 960.0f;
            if (opponent) {
                ActionFloat1() = opponent->x + 250.0f * static_cast<float>(opponent->facing);
                facing = static_cast<int8_t>(-opponent->facing);
            }
            SetAction(795);
            ActionVar2() = 0;
            return 0;
        case 106: return actionId == 795 && sequenceIndex == 1 ? 0 : 1;
        case 107: ActionVar2() = 1; return 0;
        default: {
            const int32_t shared = RunSetStoryCommand(command);
            return shared >= 0 ? static_cast<uint8_t>(shared) : 1;
        }
    }
}

}  // namespace dorna
