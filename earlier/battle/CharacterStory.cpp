// The scripted story actions 700..799 that the scenario scripts put the
// fighters in between and around the story fights: standing by, scripted
// jumps, walks and falls, the hold that a script releases, and the leaps to
// the fighters' starting places.
#include <algorithm>

#include "common/battle/StoryLeap.h"
#include "earlier/battle/CharacterEx.h"

namespace dorna {

namespace {

constexpr uint32_t kLandSe = 30;

}  // namespace

bool CharacterEx::StartStoryMoveSet() {
    switch (actionId) {
        case 701:
        case 702:
        case 703:
            if (!keepMomentum) ClearVelocity();
            return true;
        case 704:
        case 707: ClearVelocity(); return true;
        case 705: speedX = 6.0f; return true;
        case 706: speedX = -6.0f; return true;
        case 708:
            speedX = 0.0f;
            reactionCounter = 0;
            return true;
        case 709: reactionCounter = 0; return true;
        default: return false;
    }
}

void CharacterEx::StartStoryAction() {
    switch (actionId) {
        case kActionStoryStand:
            ClearVelocity();
            gravity = 0.0f;
            contactState = 1;
            break;
        case kActionStoryJump:
        case 702:
        case kActionStoryLastJump:
            ClearVelocity();
            gravity = 0.0f;
            break;
        case kActionStoryFall:
            if (gravity == 0.0f) gravity = 0.5f;
            break;
        case kActionStoryWalkForward:
        case kActionStoryWalkBack:
            ClearVelocity();
            speedX = storedWalkSpeeds[actionId == kActionStoryWalkForward ? 0 : 1];
            break;
        case kActionStoryLand:
            PlaySystemSe(kLandSe);
            ClearVelocity();
            break;
        case kActionStoryHold:
            usedCardId = 0;
            ClearVelocity();
            break;
        case kActionStoryDropIn:
            reactionCounter = 0;
            ClearVelocity();
            break;
        case 795: reactionCounter = 0; break;
        case kActionStoryLeap:
        case kActionStoryCamera:
            scriptedJumpDistance = 0.0f;
            ClearVelocity();
            break;
        default: break;
    }
}

void CharacterEx::HandleStoryAction() {
    auto land = [this] {
        y = GetGroundHeight();
        ClearVelocity();
    };
    switch (actionId) {
        case kActionStoryStand:
            // The rest of the row would clear the fall's gravity and leave the
            // fighter hanging in the air: a fall ends the update.
            if (StartFallIfUnsupported()) return;
            if (speedX == 0.0f) keepMomentum = 0;
            if (keepMomentum) {
                // A dash's momentum runs out at 0.5 per update.
                const float next = speedX > 0.0f ? speedX - 0.5f : speedX + 0.5f;
                if ((speedX > 0.0f) != (next > 0.0f) || next == 0.0f) {
                    ClearVelocity();
                    keepMomentum = 0;
                } else {
                    speedX = next;
                }
            } else {
                ClearVelocity();
            }
            AdvanceFrame();
            return;
        case kActionStoryJump:
        case 702:
        case kActionStoryLastJump:
            if (sequenceIndex == 0) {
                // Nor may the jump's values reach the fall.
                if (StartFallIfUnsupported()) return;
            } else {
                speedY -= gravity;
                if (HasLanded()) {
                    SetAction(kActionStoryStand);
                    land();
                    return;
                }
            }
            if (sequenceIndex == 1 && speedY < 4.0f) NextSequence();
            AdvanceFrame();
            if (EnteredSequence(1)) {
                speedX = scriptedJumpSpeedX;
                speedY = scriptedJumpSpeedY;
                gravity = scriptedJumpGravity;
            }
            return;
        case kActionStoryFall:
            speedY -= gravity;
            if (HasLanded()) {
                SetAction(kActionStoryLand);
                ClearVelocity();
                y = GetGroundHeight();
                return;
            }
            AdvanceFrame();
            return;
        case kActionStoryWalkForward:
        case kActionStoryWalkBack:
            StartFallIfUnsupported();
            speedX = storedWalkSpeeds[actionId == kActionStoryWalkForward ? 0 : 1];
            AdvanceFrame();
            return;
        case kActionStoryLand:
            StartFallIfUnsupported();
            if (AdvanceFrame()) SetAction(kActionStoryStand);
            return;
        case kActionStoryHold:
            ClearVelocity();
            AdvanceFrame();
            if (frameIndex == 0 && frameTimer == 0 && scriptRelease) {
                SetAction(kActionStand);
                scriptRelease = 0;
            }
            return;
        case kActionStoryDropIn: {
            if (sequenceIndex == 1) {
                if (y > 1580.0f) {
                    y = 1580.0f;
                    speedY = 0.0f;
                }
                if (reactionCounter == 1) {
                    facing = 1;
                    NextSequence();
                }
            } else if (sequenceIndex == 2) {
                speedY -= gravity;
                if (HasLanded()) {
                    PlaySystemSe(kLandSe);
                    SelectSequence(3);
                    land();
                    return;
                }
            }
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return;
            }
            if (EnteredSequence(1)) {
                speedY = 25.0f;
                usedCardId = 0;
                SpawnEffect(63, x, y, facing, 1);
            }
            return;
        }
        case kActionStoryLeap:
        case kActionStoryCamera: {
            // 796 leaps to the right-hand start, 799 to the left-hand one.
            const bool toRight = actionId == kActionStoryLeap;
            const int32_t next = UpdateStoryLeap(
                *this, scriptedJumpDistance, toRight ? 800.0f : 480.0f, toRight ? -1 : 1,
                toRight ? kActionStoryStand : kActionStoryHold, kLandSe);
            if (next >= 0) SetAction(next);
            return;
        }
        default: return;
    }
}

}  // namespace dorna
