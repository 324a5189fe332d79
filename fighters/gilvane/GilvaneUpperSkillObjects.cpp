// Gilvane's objects of the upper skill versions: the floating bubble 816,
// the sticking bubbles and trap 817, the whirlwind 821, the beam 822 and the
// spears 827.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/gilvane/Gilvane.h"
#include "fighters/gilvane/GilvaneData.h"

using namespace gilvane;

namespace {

bool OwnerIn(int32_t action, int32_t lo, int32_t hi) { return action >= lo && action <= hi; }

}  // namespace

void GilvaneObject::MoveMask(float mx, float my) {
    if (!maskSprite) return;
    maskSprite->x = mx;
    maskSprite->y = my;
}

bool GilvaneObject::StartUpperSkillObject() {
    switch (actionId) {
        case 816:
            bonusIndex = 6;
            SelectSequence(SequenceParameter());
            switch (sequenceIndex) {
                case 0:
                case 3:
                    SetScale(0.1f);
                    remainingHits = 1;
                    Velocity(P(0), P(1));
                    // The start's velocity becomes the drift.
                    workValues[0] = speedX;
                    workValues[1] = speedY;
                    speedX = speedY = 0.0f;
                    break;
                case 2:
                    rotationZ = RandomFloat(360);
                    SetScale(1.0f + 0.01f * RandomFloat(75));
                    Velocity(P(0), P(1));
                    break;
                case 5:
                case 6:
                    SetScale(0.9f + 0.01f * RandomFloat(30));
                    Velocity(P(0), P(1));
                    remainingHits = 1;
                    break;
                default: break;
            }
            return true;
        case 817:
            bonusIndex = 11;
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0) {
                SetScale(0.1f);
                remainingHits = 1;
                Velocity(P(0), P(1));
            } else if (sequenceIndex == 2) {
                rotationZ = RandomFloat(360);
                SetScale(1.0f + 0.01f * RandomFloat(75));
                Velocity(P(0), P(1));
            } else if (sequenceIndex == 3) {
                SetScale(0.5f);
                remainingHits = 1;
                SetAlpha(0);
                speedY = 8.0f;
                speedX = 4.0f;
            }
            return true;
        case 821:
            bonusIndex = 7;
            SelectSequence(SequenceParameter());
            switch (sequenceIndex) {
                case 1:
                    SetAlpha(0);
                    SetScale(3.0f);
                    break;
                case 2: rotationZ = P(0); break;
                case 3:
                case 8: remainingHits = 1; break;
                case 5: SetScale(0.5f + 0.01f * RandomFloat(100)); break;
                case 7:
                    rotationZ = RandomFloat(360);
                    SetScale(1.0f + 0.01f * RandomFloat(50));
                    break;
                case 9:
                    rotationZ = RandomFloat(360);
                    rotationY = RandomFloat(150) - 75.0f;
                    rotationX = RandomFloat(150) - 75.0f;
                    break;
                case 10:
                    rotationX = 80.0f;
                    SetAlpha(0);
                    break;
                default: break;
            }
            return true;
        case 822:
            bonusIndex = 12;
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0) remainingHits = 3;
            if (sequenceIndex == 3) {
                remainingHits = 1;
                rotationZ = P(0);
                // The mirrored half carries a fourth value of 0: it makes no
                // further half.
                if (P(3) != 0.0f && fighter)
                    Spawn(822, fighter->x + static_cast<float>(facing) * fighter->HoldX(),
                          fighter->y + fighter->HoldY(), {P(0) + 180.0f, 0.0f, 3.0f, 0.0f}, 1, 0,
                          true);
                if (parentObject) RegisterWithParent(parentObject);
            }
            return true;
        case 827:
            rotationZ = P(0);
            bonusIndex = 13;
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0 || sequenceIndex == 1) {
                speedY = 5.0f;
                Spawn(827, x, y, {rotationZ, 0.0f, 4.0f}, 1, 0, true);
                remainingHits = 1;
                PlaceMask(x, Ground(), 3.0f, 2.0f);
            } else if (sequenceIndex == 6) {
                Spawn(827, x, y, {P(0), 0.2f, 7.0f});
            } else if (sequenceIndex == 8) {
                PlaceMask(x, Ground(), 3.0f, 2.0f);
            }
            return true;
        default: return false;
    }
}

bool GilvaneObject::UpdateUpperSkillObject() {
    static constexpr ActionRow<GilvaneObject> kRows[] = {
        {816, 816, &GilvaneObject::UpdateBubble816}, {817, 817, &GilvaneObject::UpdateSticky817},
        {821, 821, &GilvaneObject::UpdateWhirl821},  {822, 822, &GilvaneObject::UpdateBeam822},
        {827, 827, &GilvaneObject::UpdateSpear827},
    };
    return RunActionRow(*this, kRows);
}

// ---- 816: floating bubble -----------------------------------------------------------------

// Twelve droplets around the bubble: the popping ring is placed without the
// facing (and faster), the struck one with it.
void GilvaneObject::BubbleRing(int16_t kind, bool mirrored, float speed) {
    for (int i = 0; i < 12; ++i) {
        const float a = 30.0f * static_cast<float>(i) + RandomFloat(20);
        const float v = speed + RandomFloat(5);
        const float dx = 60.0f * CosDeg(-a) * (mirrored ? static_cast<float>(facing) : 1.0f);
        Spawn(kind, x + dx, y + 60.0f * SinDeg(-a), {a, v, 2.0f});
    }
}

void GilvaneObject::BubbleShards(int32_t count, float step, float sequence) {
    for (int i = 0; i < count; ++i) {
        const float a = step * static_cast<float>(i) + RandomFloat(40);
        const float v = 10.0f + RandomFloat(15);
        Spawn(816, x + static_cast<float>(facing) * 60.0f * CosDeg(-a), y + 60.0f * SinDeg(-a),
              {a, v, sequence});
    }
}

void GilvaneObject::UpdateBubble816() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
        case 3: {
            const bool big = sequenceIndex == 3;
            speedX = workValues[0];
            speedY = 2.0f * SinDegInt(2 * actionTicks) + workValues[1];
            workValues[0] *= 0.98f;
            workValues[1] *= 0.98f;
            if (!big) {
                workValues[2] += 4.0f;
                scaleX = (1.0f + 0.05f * SinDeg(workValues[2])) * workValues[3];
                scaleY = (1.0f + 0.05f * SinDeg(workValues[2] + 120.0f)) * workValues[3];
            }
            if (frameIndex == 0) {
                if (big) {
                    scaleX = std::min(scaleX + 0.1f, 1.0f);
                    scaleY = scaleX;
                } else {
                    workValues[3] = std::min(workValues[3] + 0.1f, 1.0f);
                }
            } else if (frameIndex == 1 && ++workCounters[4] == 180) {
                if (fighter) fighter->PlayCharacterSe(13);
                BubbleRing(816, false, 10.0f);
                if (big)
                    BubbleShards(8, 45.0f, 6.0f);
                else if (Level(106) >= 2)
                    BubbleShards(6, 60.0f, 5.0f);
                End();
                return;
            }
            if (health < 0) {
                if (fighter) fighter->PlayCharacterSe(13);
                NextSequence();
                BubbleRing(816, true, 3.0f);
                speedX = speedY = 0.0f;
                return;
            }
            break;
        }
        case 1:
        case 4:
            Grow(0.2f);
            if (Fade(20)) return;
            break;
        case 2:
            if (actionTicks >= 20 && Fade(10)) return;
            speedY -= 0.25f;
            speedX *= 0.98f;
            break;
        case 5:
        case 6:
            if (frameIndex == 0) {
                if (OwnerHit(0, 0, 4)) {
                    End();
                    return;
                }
                if ((fighter && fighter->health < 1) || contactState != 0) {
                    NextFrame();
                    return;
                }
            } else if (frameIndex == 1) {
                Grow(0.2f);
                if (Fade(20)) return;
            }
            Velocity(P(0), P(1));
            SetP(1, std::max(P(1) * 0.9f, sequenceIndex == 5 ? 3.0f : 6.0f));
            if (OutOfStage(1000.0f) || y < -200.0f) {
                End();
                return;
            }
            break;
        default: break;
    }
    Move();
    if (AdvanceOrEnd()) return;
    if (!EnteredSequence()) return;
    if (sequenceIndex == 1 || sequenceIndex == 4) {
        if (fighter) fighter->PlayCharacterSe(13);
        BubbleRing(816, false, 10.0f);
        End();
    } else if (sequenceIndex == 2) {
        End();
    }
}

// ---- 817: sticking bubbles and the trap ---------------------------------------------------

void GilvaneObject::HoldOpponent(int16_t stun) {
    if (!target) return;
    target->recoveryDelay = static_cast<uint16_t>(stun);
    target->SetAction(71);
    target->x = x;
    target->y = y - 100.0f;
    target->speedX = target->speedY = 0.0f;
}

void GilvaneObject::UpdateSticky817() {
    if (EndIfErased()) return;
    const bool popping = ((sequenceIndex == 0 || sequenceIndex == 1) && workCounters[0] != 0) ||
                         (sequenceIndex == 3 && workCounters[0] == 2);
    auto pop = [this] {
        SetScale(scaleX + 0.1f);
        if (Fade(20)) return;
        Move();
        if (AdvanceFrame()) End();
    };
    if (popping) {
        pop();
        return;
    }
    switch (sequenceIndex) {
        case 0:
            speedX = std::max(speedX - 0.1f, 0.0f);
            speedY += 0.05f;
            if (OwnerHit(0, 0, 4)) {
                End();
                return;
            }
            scaleX = std::min(scaleX + 0.1f, 1.0f);
            scaleY = scaleX;
            if (contactState == 7 && target && fighter) {
                fighter->PlayCharacterSe(13);
                workValues[0] = (target->x - x) + RandomFloat(30) - 15.0f;
                workValues[1] = (target->y - y) + RandomFloat(30) - 15.0f;
                NextSequence();
                SetScale(1.0f);
                if (++fighter->stuckCount == 10)
                    Spawn(817, target->x, target->y + 100.0f, {0.0f, 0.0f, 3.0f});
                speedX = speedY = 0.0f;
                return;
            }
            if (contactState != 0 || actionTicks >= TruncToInt32(P(3))) {
                workCounters[0] = 1;
                remainingHits = 0;
            }
            break;
        case 1:
            if (target) {
                x = target->x - workValues[0];
                y = target->y - workValues[1];
            }
            if (actionTicks >= 60 * (Level(111) + 5)) {
                workCounters[0] = 1;
                if (fighter) fighter->stuckCount = std::max<int16_t>(fighter->stuckCount - 1, 0);
            }
            if (fighter && fighter->stuckCount >= 10) workCounters[0] = 1;
            break;
        case 2:
            if (actionTicks >= 20 && Fade(10)) return;
            speedY -= 0.25f;
            speedX *= 0.98f;
            break;
        case 3: {
            scaleX = (1.0f + 0.05f * SinDeg(workValues[2])) * workValues[3];
            scaleY = (1.0f + 0.05f * SinDeg(workValues[2] + 120.0f)) * workValues[3];
            workValues[2] += 4.0f;
            workValues[3] = std::min(workValues[3] + 0.1f, 1.0f);
            SetAlpha(Alpha() < 226 ? static_cast<uint8_t>(Alpha() + 30) : 255);
            if (workCounters[0] == 0) {
                if (contactState == 1) workCounters[0] = 1;
                if (actionTicks == 2) {
                    workCounters[0] = 2;
                    if (fighter) fighter->stuckCount = 0;
                }
                // A trap that caught nothing by its third update pops now.
                if (workCounters[0] == 2) {
                    pop();
                    return;
                }
                if (workCounters[0] == 0) break;
            }
            speedY = std::max(speedY - 0.2f, 1.0f);
            speedX = speedX > 0.0f ? std::max(speedX - 0.1f, 0.0f) : std::min(speedX + 0.1f, 0.0f);
            if (static_cast<float>(facing) * speedX > 0.0f && x > 1240.0f) speedX = -speedX;
            if ((target && target->health < 1) || actionTicks > 120) {
                workCounters[0] = 2;
                if (fighter) fighter->PlayCharacterSe(13);
                BubbleRing(817, false, 10.0f);
                HoldOpponent(20);
                if (fighter) fighter->stuckCount = 0;
                return;
            }
            HoldOpponent(60);
            if (target) target->hitStop = 10;
            break;
        }
        default: break;
    }
    Move();
    if (AdvanceFrame()) End();
}

// ---- 821: whirlwind -----------------------------------------------------------------------

void GilvaneObject::GroundDust821() {
    const float ground = Ground();
    for (int i = 0; i < 8; ++i) {
        const float a = 45.0f * static_cast<float>(i) + RandomFloat(20);
        Spawn(821, x, ground, {a, 15.0f, 7.0f}, a > 180.0f ? -1 : 1);
    }
}

void GilvaneObject::UpdateWhirl821() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0: {
            FollowOwner(100, 110);
            rotationZ += 5.0f;
            if (actionTicks % 5 == 0) Spawn(821, x, y, {RandomFloat(360), 15.0f, 2.0f}, 1, 0, true);
            if (actionTicks % 20 == 0)
                Spawn(821, x, y, {static_cast<float>(actionTicks), 0.0f, 1.0f}, 1, 0, true);
            const int32_t owner = OwnerAction();
            const int32_t ownerSequence = fighter ? fighter->sequenceIndex : -1;
            if (!OwnerIn(owner, 545, 549) || ownerSequence == 3) {
                Spawn(821, x, y, {0.2f, 0.0f, 4.0f});
                End();
                return;
            }
            if (ownerSequence == 2) {
                Spawn(821, x, y, {0.2f, 5.0f, 4.0f});
                Spawn(821, x, y, {0.4f, 7.0f, 4.0f});
                Spawn(821, x, y, {0.6f, 9.0f, 4.0f});
                Spawn(821, x, y, {0.0f, 100.0f, 3.0f});
                if (fighter) fighter->PlayCharacterSe(15);
                GroundDust821();
                End();
                return;
            }
            break;
        }
        case 1:
            if (!SitOnParentOrEnd()) return;
            rotationZ -= 5.0f;
            SetScale(scaleX - 0.1f);
            if (Alpha() < 246) SetAlpha(static_cast<uint8_t>(Alpha() + 10));
            if (scaleX < 0.1f) {
                End();
                return;
            }
            break;
        case 2:
            Velocity(P(0), P(1));
            if (Fade(15)) return;
            Move();
            break;
        case 3:
            Velocity(P(0), P(1));
            if (OwnerHit(0, 3, 7)) {
                End();
                return;
            }
            Spawn(821, x, y, {RandomFloat(360), 2.0f, 5.0f});
            Spawn(821, x - 50.0f * static_cast<float>(facing), y, {RandomFloat(360), 1.0f, 5.0f});
            if (Level(107) >= 3 && (contactState == 4 || contactState == 8)) {
                Spawn(821, x, y, {0.0f, 0.5f, 6.0f});
                Spawn(821, x, y, {40.0f, Level(107) >= 4 ? 30.0f : 15.0f, 8.0f});
                for (int i = 0; i < 3; ++i) Spawn(821, x, y, {40.0f, 3.0f, 9.0f});
                GroundDust821();
                End();
                return;
            }
            if (contactState != 0) {
                Spawn(821, x, y, {0.0f, 0.5f, 6.0f});
                GroundDust821();
                End();
                return;
            }
            Move();
            break;
        case 4:
            Velocity(0.0f, P(1));
            Grow(P(0));
            SetP(0, P(0) * 0.9f);
            SetP(1, P(1) * 0.9f);
            if (Fade(5)) return;
            Move();
            break;
        case 5:
            Velocity(P(0), P(1));
            SetP(1, P(1) * 0.98f);
            if (Fade(5)) return;
            Move();
            break;
        case 6:
            rotationZ += 20.0f;
            Grow(P(1));
            SetP(1, P(1) * 0.9f);
            if (Fade(10)) return;
            Move();
            break;
        case 7:
            Velocity(P(0), P(1));
            SetP(1, P(1) * 0.95f);
            Grow(0.005f);
            if (actionTicks >= 10 && Fade(5)) return;
            // The dust spreads flat along the ground.
            x += static_cast<float>(facing) * speedX;
            y += 0.2f * speedY;
            break;
        case 8:
            x += static_cast<float>(facing) * P(1);
            SetP(1, std::max(P(1) * 0.85f, 0.5f));
            if (frameIndex > 0) {
                End();
                return;
            }
            if (static_cast<float>(actionTicks) >= P(0)) {
                NextFrame();
                return;
            }
            if (actionTicks % 15 == 0) Spawn(821, x, y, {0.0f, 3.0f, 9.0f});
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            break;
        case 9:
            SetScale(4.0f - P(1));
            SetP(1, P(1) * 0.95f);
            rotationZ -= 27.0f;
            if (actionTicks >= 5 && Fade(10)) return;
            break;
        case 10:
            rotationZ += 2.0f;
            if (workCounters[0] != 0) {
                if (Fade(15)) return;
            } else {
                SetAlpha(Alpha() < 236 ? static_cast<uint8_t>(Alpha() + 20) : 255);
                const int32_t owner = OwnerAction();
                const bool landed =
                    fighter && fighter->sequenceIndex == 2 && fighter->frameIndex >= 9;
                if ((owner == 547 || owner == 548) && !landed) {
                    x = fighter->x;
                    y = fighter->y;
                } else {
                    workCounters[0] = 1;
                }
            }
            break;
        default: break;
    }
    if (OutOfStage()) {
        End();
        return;
    }
    Step(1);
}

// ---- 822: beam of the third skill's third version -----------------------------------------

void GilvaneObject::UpdateBeam822() {
    if (EndIfErased()) return;
    auto handPoint = [this] {
        x = fighter->x + static_cast<float>(fighter->facing) * fighter->HoldX();
        y = fighter->y - fighter->HoldY();
    };
    const bool casting = fighter && OwnerIn(fighter->actionId, 550, 554);
    if (sequenceIndex == 0) {
        if (!casting || fighter->sequenceIndex != 1) {
            NextSequence();
            return;
        }
        handPoint();
        if (fighter->actionWork1 == 1) {
            NextSequence();
            return;
        }
        CountHitAndRearm(0);
        if (contactState != 0 && ++workCounters[1] > 9) {
            workCounters[1] = 0;
            contactState = 0;
        }
    } else if (sequenceIndex == 3) {
        if (!casting) {
            workCounters[0] = 1;
        } else if (workCounters[0] == 0) {
            if (fighter->sequenceIndex == 1)
                handPoint();
            else
                workCounters[0] = 1;
        }
        CountHitAndRearm(0);
    }
    if (AdvanceOrEnd()) return;
    if (EnteredSequence() && sequenceIndex >= 2 && sequenceIndex <= 4) End();
}

// ---- 827: spears of the fourth skill's third version --------------------------------------

void GilvaneObject::UpdateSpear827() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
        case 1: {
            speedY = std::max(speedY - 0.1f, 0.0f);
            if (OwnerHit(0, 0, 5)) {
                End();
                return;
            }
            bool launch = false;
            if (workCounters[0] == 0) {
                if (!fighter || !OwnerIn(fighter->actionId, 570, 574)) {
                    SelectSequence(5);
                    return;
                }
                if (fighter->sequenceIndex == 2) launch = true;
                if (!launch && fighter->sequenceIndex == 4 && fighter->HoldFlag() != 0)
                    workCounters[0] = 1;
            }
            if (!launch && workCounters[0] != 0) {
                if (actionTicks > 299) {
                    SelectSequence(5);
                    return;
                }
                const int32_t button = sequenceIndex == 0 ? 1 : 2;
                launch = fighter && fighter->buttons[button] == 0;
            }
            if (launch) {
                PlaceMask(x, Ground(), 10.0f, 10.0f);
                SelectSequence(2);
                if (fighter) fighter->PlayCharacterSe(20);
                Spawn(827, x, y, {P(0), 0.3f, 6.0f});
                return;
            }
            workValues[0] = std::min(workValues[0] + 3.0f, 90.0f);
            rotationZ = P(0) + CosDeg(workValues[0]) * P(3);
            break;
        }
        case 2:
            MoveMask(x, Ground());
            Velocity(P(0), P(1));
            CountHitAndRearm(0);
            if (y <= Ground()) {
                speedX = speedY = 0.0f;
                NextSequence();
                return;
            }
            if (OwnerHit(0, 0, 5)) {
                End();
                return;
            }
            Spawn(827, x, y, {P(0), 0.0f, 8.0f}, -1);
            SetP(1, P(1) + 1.0f);
            rotationZ = P(0);
            Velocity(P(0), P(1));
            CountHitAndRearm(0);
            if (contactState == 2 || contactState == 4 || contactState == 8) {
                speedX = -6.0f - 0.1f * RandomFloat(50);
                speedY = 3.0f + RandomFloat(9);
                SelectSequence(5);
                return;
            }
            if (x > 1480.0f || x < -200.0f) {
                End();
                return;
            }
            break;
        case 3:
            MoveMask(x, Ground());
            if (Fade(5)) return;
            break;
        case 4: {
            const CharacterObject* p = parentObject;
            if (!p) {
                End();
                return;
            }
            x = p->x + static_cast<float>(p->facing) * p->speedX;
            y = p->y + p->speedY;
            rotationZ = p->rotationZ;
            if (p->sequenceIndex > 1) {
                End();
                return;
            }
            if (Fade(5)) return;
            break;
        }
        case 5:
            rotationZ -= 30.0f;
            speedY -= 0.5f;
            if (speedY < 0.0f && y <= Ground()) speedY *= -0.75f;
            if (Fade(6)) return;
            break;
        case 6:
            scaleX += P(1);
            scaleY *= 0.92f;
            SetP(1, P(1) * 0.9f);
            if (Fade(6)) return;
            break;
        case 7:
            Grow(P(1));
            SetP(1, std::max(P(1) * 0.9f, 0.01f));
            if (Fade(10)) return;
            break;
        case 8:
            scaleX += 0.01f;
            scaleY *= 0.99f;
            if (Fade(12)) return;
            break;
        default: break;
    }
    if (OutOfStage()) {
        End();
        return;
    }
    Move();
    if (AdvanceFrame()) End();
}
