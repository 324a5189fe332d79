// The objects of Drenna's floating and throwing spell cards: the swirling
// blades of 602 and 605 (852, 855), the knife rain of 607 (857), the
// ricochet of 608 (858), the bouncing knife of 610 with its final aimed knife
// (860) and the knife emitters that run in 611's stopped time (861).
#include <algorithm>

#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "fighters/drenna/Drenna.h"

namespace {

constexpr int32_t kWideTrail = 990;

}  // namespace

// The random look of a swirl blade: scale, a half-turn flip, tilt, turn.
void DrennaObject::RandomBladeLook(float scaleBase, uint32_t scaleSteps) {
    scaleX = scaleY = RandomFloat(scaleSteps) * 0.1f + scaleBase;
    const float flip = RandomInt(100) < 50 ? 180.0f : 0.0f;
    rotationX = RandomFloat(50) + 30.0f + flip;
    rotationZ = RandomFloat(60);
    rotationY = RandomFloat(90) - 25.0f;
}

void DrennaObject::StartCardObject() {
    switch (actionId) {
        case 852:
            RandomBladeLook(1.0f, 7);
            SelectP2();
            if (sequenceIndex == 0) {
                speedX = RandomFloat(12);
            } else if (sequenceIndex == 1) {
                remainingHits = 1;
                SetVelocityFromAngle(RandomFloat(90) - 45.0f, 20.0f);
            }
            return;
        case 855:
            SelectP2();
            if (sequenceIndex == 0) {
                speedX = RandomFloat(12);
                RandomBladeLook(1.7f, 9);
            } else if (sequenceIndex == 1) {
                scaleY = 2.0f;
                SetP(1, 60.0f);
                SetP(0, RandomFloat(40) - 20.0f);
                rotationZ = P(0);
            } else if (sequenceIndex == 2) {
                remainingHits = 1;
                SetVelocityFromAngle(RandomFloat(80) - 40.0f, 60.0f);
            }
            return;
        case 857:
            remainingHits = 1;
            rotationZ = P(0);
            SelectP2();
            if (sequenceIndex <= 1) {
                SetVelocityFromAngle(P(0), P(1));
                Child(857, -1, P(0), 0.0f, sequenceIndex == 0 ? 2.0f : 3.0f);
            }
            return;
        case 858:
            remainingHits = 1;
            rotationZ = P(0);
            SelectP2();
            if (sequenceIndex == 0) {
                Child(858, -1, P(0), 0.0f, 1.0f);
                SetVelocityFromAngle(P(0), P(1));
            } else if (sequenceIndex == 2) {
                Spawn3(858, x, y, facing, 1, 0.0f, 0.0f, 3.0f);
            }
            return;
        case 860:
            rotationZ = P(0);
            SelectP2();
            switch (sequenceIndex) {
                case 0:
                    CreateTrail(kWideTrail, 4.0f, 10, 1, 2);
                    SetVelocityFromAngle(P(0), P(1));
                    PointAlongPath();
                    break;
                case 2: Spawn3(860, x, y, facing, 1, 0.0f, 0.0f, 3.0f); break;
                case 3:
                case 7: workValues[0] = 0.4f; break;
                case 4:
                    remainingHits = 10;
                    CreateTrail(kWideTrail, 15.0f, 20, 1, 2);
                    for (float seq : {1.0f, 5.0f, 6.0f}) Child(860, -1, P(0), 0.0f, seq);
                    SetVelocityFromAngle(P(0), P(1));
                    rotationZ = P(0);
                    break;
                case 5: scaleX = scaleY = 2.0f; break;
                case 6:
                    scaleX = scaleY = 2.0f;
                    workValues[0] = 0.4f;
                    break;
                default: break;
            }
            return;
        case 861:
            rotationZ = P(0);
            SelectP2();
            if (sequenceIndex == 0) {
                timeStopExemption = 1;
                SetAlpha(0);
            } else if (sequenceIndex == 1) {
                colorMode = kColorModeGrey;
                SetAlpha(128);
                Child(861, -1, P(0), 0.0f, 2.0f);
            } else if (sequenceIndex == 2) {
                SetAlpha(0);
            } else if (sequenceIndex == 3) {
                timeStopExemption = 1;
                SetAlpha(128);
            }
            return;
        default: return;
    }
}

// ---- 852, 855: swirling and thrown blades --------------------------------------------

void DrennaObject::UpdateBlade852() {
    const int32_t a = OwnerAction();
    if (sequenceIndex == 0) {
        scaleX += 0.1f;
        scaleY += 0.02f;
    } else if (sequenceIndex == 1 && ((a >= 50 && a <= 149) || a != 602 || actionTicks >= 15)) {
        End();
        return;
    }
    StepAndAdvance();
}

void DrennaObject::UpdateBlade855() {
    const int32_t a = OwnerAction();
    switch (sequenceIndex) {
        case 0:
            scaleX += 0.5f;
            scaleY += 0.02f;
            break;
        case 1:
            scaleX += 0.5f;
            scaleY *= 0.98f;
            SetP(1, P(1) + 1.0f);
            SetVelocityFromAngle(P(0), P(1));
            if (actionTicks >= 120 || scaleY <= 0.1f) {
                End();
                return;
            }
            break;
        case 2:
            if ((a >= 50 && a <= 149) || a != 605 || actionTicks >= 40) {
                End();
                return;
            }
            break;
        default: break;
    }
    StepAndAdvance();
    if (EnteredSequence(1)) End();
}

// ---- 857: the knife rain ---------------------------------------------------------------

void DrennaObject::UpdateRain857() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    if (s <= 1) {
        if (frameIndex >= 1)
            speedY -= 0.5f;
        else
            SetVelocityFromAngle(P(0), P(1));
        SetP(1, P(1) + 0.5f);
        if (frameIndex <= 1) {
            if (s == 1) CountHitAndRearm(0);
            const bool knocked =
                s == 0 ? In(contactState, {6, 2, 4, 7}) : In(contactState, {2, 4, 7});
            if (knocked) {
                SetFrame(2);
                speedX *= RandomFloat(30) * 0.01f - 0.5f;
                speedY = RandomFloat(30) * 0.1f + 5.0f;
            }
        }
        if (frameIndex == 2) SpinOff();
    } else if (s == 2 || s == 3) {
        if (!parentObject || parentObject->frameIndex != 0) {
            End();
            return;
        }
        Follow(true, false);
    }
    MoveInNarrowBoxAndAnimate();
}

// ---- 858: the ricochet of 608 ------------------------------------------------------------

void DrennaObject::UpdateRicochet858() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
            if (EnteredSequence(0)) CreateTrail(kTrailAction, 4.0f, 10, 2, 2);
            if (frameIndex == 0) {
                if (actionTicks < 151) ReboundAtEdges();
                if (OutOfNarrowBox()) return;
            } else if (frameIndex == 1) {
                Tumble();
            }
            break;
        case 1:
            if (!FollowWhileParentBefore(1, true, true)) return;
            break;
        case 2:
            scaleX -= 0.01f;
            scaleY -= 0.01f;
            FadeOutThrough(20);
            break;
        case 3:
            scaleX += 0.1f;
            scaleY += 0.1f;
            FadeOutThrough(30);
            break;
        default: break;
    }
    StepAndAdvance();
}

// Each rebound leaves a spark, re-arms the knife and keeps its sequence.
void DrennaObject::ReboundAtEdges() {
    const BattleCamera& cam = g_battleCamera;
    auto rebound = [this](float& v) {
        Spawn3(858, x, y, facing, 1, 0.0f, 0.0f, 2.0f);
        Se(56);
        v = -v;
        ArmHits(1);
        PointAlongPath();
    };
    if (facing * speedX > 0.0f && x >= cam.visibleRight) rebound(speedX);
    if (facing * speedX < 0.0f && x <= cam.visibleLeft) rebound(speedX);
    if (speedY > 0.0f && y >= cam.visibleTop) rebound(speedY);
    if (speedY < 0.0f && y <= 0.0f) rebound(speedY);
}

// ---- 860: the bouncing knife and its final knife ---------------------------------------

void DrennaObject::UpdateBouncer860() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
            if (fighter && fighter->health >= 1) {
                if (BounceOrLaunch860()) return;
                if (EndOutside(-300.0f, 1580.0f, -300.0f, 1260.0f)) return;
            }
            break;
        case 1:
            if (!FollowWhileParentBefore(1, true, true)) return;
            break;
        case 2:
            scaleX -= 0.01f;
            scaleY -= 0.01f;
            FadeOutThrough(20);
            break;
        case 4:
            CountHitAndRearm(0);
            if (contactState != 0) {
                workCounters[0] = 5;
                if (++workCounters[1] >= 3) {
                    workCounters[1] = 0;
                    contactState = 0;
                }
            }
            if (workCounters[0] > 0) {
                --workCounters[0];
                SetVelocityFromAngle(P(0), P(1) * 0.02f);
            } else {
                SetVelocityFromAngle(P(0), P(1));
            }
            Spawn3(860, x, y, facing, 1, rotationZ, 0.0f, 7.0f);
            if (EndOutside(-300.0f, 1680.0f, -300.0f, 1200.0f)) return;
            break;
        case 5:
            scaleX *= 0.99f;
            scaleY *= 0.99f;
            FadeOutThrough(6);
            break;
        case 3:
        case 6:
        case 7:
            scaleX += workValues[0];
            scaleY += workValues[0];
            workValues[0] = std::max(workValues[0] - 0.1f, 0.005f);
            if (sequenceIndex == 7)
                FadeOutThrough(10);
            else
                FadeOutThrough(5);
            break;
        default: break;
    }
    StepAndAdvance();
}

// At each view edge it meets (right, left, top, floor, on the speeds the one
// before left): after 120 ticks it sends the final aimed knife and ends;
// before that it flashes and takes a new random direction away from the edge.
bool DrennaObject::BounceOrLaunch860() {
    const BattleCamera& cam = g_battleCamera;
    for (int edge = 0; edge < 4; ++edge) {
        bool met = false;
        float angle = 0.0f;
        switch (edge) {
            case 0:
                met = facing * speedX > 0.0f && x >= cam.visibleRight;
                if (met) angle = RandomFloat(120) - 60.0f - (facing == 1 ? 180.0f : 0.0f);
                break;
            case 1:
                met = facing * speedX < 0.0f && x <= cam.visibleLeft;
                if (met) angle = RandomFloat(120) - 60.0f - (facing == -1 ? 180.0f : 0.0f);
                break;
            case 2:
                met = speedY > 0.0f && y >= cam.visibleTop;
                if (met) angle = RandomFloat(120) - 60.0f + 90.0f;
                break;
            default:
                met = speedY < 0.0f && y <= 0.0f;
                if (met) angle = RandomFloat(120) - 60.0f - 90.0f;
                break;
        }
        if (!met) continue;
        if (actionTicks >= 120) {
            Se(57);
            Spawn3(860, x, y, facing, 1, AimAngle(), 80.0f, 4.0f);
            End();
            return true;
        }
        Spawn3(860, x, y, facing, 1, 0.0f, 0.0f, 2.0f);
        Se(56);
        SetP(0, angle);
        rotationZ = P(0);
        SetVelocityFromAngle(P(0), P(1));
    }
    return false;
}

// ---- 861: the knife emitters of 611 ------------------------------------------------------

void DrennaObject::UpdateStream861() {
    const int16_t s = sequenceIndex;
    if (s >= 1 && fighter && fighter->timeStop == 0) timeStopExemption = 0;
    switch (s) {
        case 0:
            UpdateBackdrop();
            if (!alive) return;
            break;
        case 1:
            if (frameIndex >= 2)
                speedY -= 0.5f;
            else
                SetVelocityFromAngle(P(0), P(1));
            SetP(1, P(1) + 0.25f);
            if (frameIndex == 0) {
                if (StreamKnifeFrame0(kWideTrail)) return;
            } else if (frameIndex == 1) {
                FadeOutThrough(15);
            } else if (frameIndex == 2) {
                SpinOff();
            }
            break;
        case 2:
            if (!Follow(true, true)) return;
            if (parentObject->Alpha() == 255)
                SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 20, 255)));
            if (parentObject->frameIndex >= 1) {
                End();
                return;
            }
            break;
        case 3:
            if (frameIndex == 0) {
                if (!fighter || fighter->health <= 0) {
                    End();
                    return;
                }
                SetP(0, P(0) + P(3));
                rotationZ = P(0);
                SetP(1, P(1) + 0.25f);
                SetVelocityFromAngle(P(0), P(1));
                if (actionTicks % 5 == 0)
                    SpawnAt(861, x, y, facing, 1, P(0), 0.0f, 1.0f, actionTicks * 0.04f);
            } else if (frameIndex == 1) {
                FadeOut(10);
            } else if (frameIndex == 2) {
                speedY -= 0.35f;
                rotationZ -= 30.0f;
                FadeOutThrough(10);
            }
            break;
        default: break;
    }
    if (OutOfWideBox()) return;
    StepAndAdvance();
}
