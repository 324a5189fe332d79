// Zimora's objects of the third and fourth skill: the charge trap (820),
// the closing pair (821), the eye (822), the teleport rift (825), the rising
// gap (826) and the beacon of a stored point (827).
#include <algorithm>
#include <cmath>

#include "common/battle/Environment.h"
#include "common/battle/Saturate.h"
#include "common/fighters/zimora/ZimoraSteps.h"
#include "engine/MathUtil.h"
#include "fighters/zimora/Zimora.h"

namespace {

// The angle (degrees, along the facing) from (x, y) to the point 100 above
// the opponent.
float AngleToOpponent(const CharacterObject& o) {
    if (!o.target) return 0.0f;
    return -Atan2Deg(o.target->y + 100.0f - o.y,
                     static_cast<float>(o.facing) * (o.target->x - o.x));
}

// Alpha up by a, at most 255.
void FadeInBy(CharacterObject& o, int32_t a) {
    o.SetAlpha(static_cast<uint8_t>(std::min(255, o.Alpha() + a)));
}

}  // namespace

// ---- 820: the charge trap of 540..543 -------------------------------------------------

void ZimoraObject::StartTrap820() {
    bonusIndex = 2;
    remainingHits = 1;
    SelectParameterSequence();
    const int32_t s = Sequence();
    if (s == 0 || s == 3) {
        scaleX = 0.0f;
    } else if (s == 7) {
        rotationZ = P(0);
    } else if (s == 8) {
        rotationX = RandomFloat(360);
        rotationY = RandomFloat(360);
        rotationZ = RandomFloat(360);
    }
}

// The B trap (0..2) absorbs blocked projectiles into her charge (13 at
// most); the C trap (3) releases one homing shot (7) per unit of charge.
void ZimoraObject::UpdateTrap820() {
    if (EndOutside(-100.0f, 1380.0f, -120.0f, 1000.0f)) return;
    const int32_t s = Sequence();
    int16_t& phase = workCounters[0];
    if (s == 0 || s == 1) {
        if (BreakOnOwnerHit(0, 2, 8)) {
            End();
            return;
        }
        if (s == 0) {
            scaleX += 0.1f;
            if (scaleX >= 1.0f) {
                scaleX = 1.0f;
                NextSequence();
            }
        } else {
            if (contactState == 8 && fighter) {
                contactState = 0;
                remainingHits = 1;
                const int16_t gain = OwnerSkillLevel(2) >= 4 ? 2 : 1;
                fighter->storedShotCount =
                    static_cast<int16_t>(std::min(fighter->storedShotCount + gain, 13));
            }
            if (actionTicks >= (OwnerSkillLevel(2) + 4) * 15) NextSequence();
        }
    } else if (s == 2) {
        scaleX *= 0.85f;
        if (scaleX <= 0.01f) {
            End();
            return;
        }
    } else if (s == 3) {
        if (phase <= 1 && BreakOnOwnerHit(0, 2, 8)) {
            if (fighter) fighter->storedShotCount = 0;
            End();
            return;
        }
        if (phase == 0) {
            scaleX += 0.1f;
            if (scaleX >= 1.0f) {
                phase = 1;
                actionTicks = 0;
            }
        } else if (phase == 1) {
            if (actionTicks % 5 == 0 && fighter) {
                if (fighter->storedShotCount < 1) {
                    phase = 2;
                } else {
                    fighter->PlayCharacterSe(1);
                    SpawnWith(820, x, y, facing, 1, {RandomFloat(360), 12.0f, 7.0f}, 3);
                    --fighter->storedShotCount;
                }
            }
        } else {
            scaleX *= 0.85f;
            if (scaleX <= 0.01f) {
                End();
                return;
            }
        }
    } else if (s == 7) {
        if (BreakOnOwnerHit(0, 0, 3)) {
            End();
            return;
        }
        if (actionTicks == 0) CreateTrail(991, 20.0f, 10, 1, 2);
        if (phase == 0) {
            SetP(1, P(1) - 0.5f);
            if (P(1) <= 0.0f) {
                SetP(1, 0.0f);
                phase = 1;
                HomeOnOpponent(0.0f, 180.0f, 100.0f);
            }
        } else {
            SetP(1, std::min(P(1) + 1.0f, 30.0f));
            HomeOnOpponent(0.0f, 0.5f, 100.0f);
        }
        if (remainingHits == 0) {
            End();
            SpawnWith(820, x, y, facing, 1, {0.0f, 0.0f, 8.0f}, 3);
            return;
        }
        VelocityFromParameters();
        Move();
    } else if (s == 8) {
        if (FadeOutToBlue(30)) return;
        SetScale(scaleX + 0.2f);
    }
    const int32_t before = Sequence();
    if (AdvanceOrEnd()) return;
    if (before != Sequence() && (Sequence() == 3 || Sequence() == 6)) End();
}

// ---- 821: the closing pair of 545..548 ------------------------------------------------

void ZimoraObject::StartPair821() {
    bonusIndex = 6;
    SelectParameterSequence();
    switch (Sequence()) {
        case 2: remainingHits = 0; return;
        case 4:
            rotationZ = P(0);
            SetScale(0.25f);
            return;
        case 5:
            rotationZ = P(0);
            SetScale(static_cast<float>(Environment::RandomRange(5, 15)) * 0.1f);
            return;
        case 6:
            workValues[0] = 0.25f;
            rotationZ = P(0);
            SetScale(0.5f);
            return;
        default: return;
    }
}

void ZimoraObject::UpdatePair821() {
    const int32_t s = Sequence();
    const bool halfA = P(1) == 1.0f;
    if (s == 0) {
        UpdatePairHalf821();
        return;
    }
    if (s == 1 || s == 3) {
        if (s == 1) rotationZ += halfA ? 10.0f : -10.0f;
        if (zimora_steps::ShrinkAway(*this, 0.85f)) return;
    } else if (s == 2) {
        UpdateBlast821();
        return;
    } else if (s == 4) {
        SetScale(scaleX + 0.01f);
        rotationZ += P(1);
        if (!SitOnParentOrEnd()) return;
        if (Alpha() < 3) {
            End();
            return;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() - 2));
    } else if (s == 5) {
        if (actionTicks > 19 && FadeOutToBlue(10)) return;
        SetP(1, P(1) * 0.85f);
        scaleX *= 0.9f;
        scaleY += 0.2f;
        VelocityFromParameters();
        Move();
    } else if (s == 6) {
        SetScale(scaleX + workValues[0]);
        workValues[0] *= 0.95f;
        rotationZ += P(1);
        if (Alpha() < 11) {
            End();
            return;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() - 10));
    }
    AdvanceOrEnd();
}

// A half waits for its partner (pairState 1), then both fly together
// (pairState 2); where they meet, half B sets off the blast. Either fighter
// down, the other half broken or the move started again dissolves them.
void ZimoraObject::UpdatePairHalf821() {
    const bool halfA = P(1) == 1.0f;
    const float t = static_cast<float>(actionTicks);
    scaleX = 0.25f * CosDeg(5.0f * t) + 0.75f;
    scaleY = 0.25f * CosDeg(5.0f * t + 135.0f) + 0.75f;
    rotationZ += halfA ? 0.5f : -0.5f;
    if (actionTicks % 60 == 0)
        SpawnWith(821, x, y, facing, 1, {RandomFloat(360), (RandomFloat(10) - 5.0f) * 0.2f, 4.0f},
                  3, true);
    Zimora* z = fighter;
    if (!z) {
        End();
        return;
    }
    if (workCounters[4] == 1 && BreakOnOwnerHit(0, 2, 4)) {
        z->pairState = 0;
        End();
        return;
    }
    if (z->pairState == 0) {
        NextSequence();
        return;
    }
    if (z->health <= 0 || (z->target && z->target->health <= 0)) {
        z->pairState = 0;
        NextSequence();
        return;
    }
    if (z->pairState == 2) {
        workCounters[4] = 1;
        if (z->actionId >= 545 && z->actionId <= 549 && z->sequenceIndex == 0 &&
            z->frameIndex == 0) {
            z->pairState = 0;
            NextSequence();
            return;
        }
        const float toX = halfA ? z->pairBX : z->pairAX;
        const float toY = halfA ? z->pairBY : z->pairAY;
        SetP(0, -Atan2Deg(toY - y, static_cast<float>(facing) * (toX - x)));
        (halfA ? z->pairAX : z->pairBX) = x;
        (halfA ? z->pairAY : z->pairBY) = y;
        const float dx = z->pairBX - z->pairAX;
        const float dy = z->pairBY - z->pairAY;
        if (dx * dx + dy * dy <= 100.0f) {
            if (!halfA) {
                SpawnWith(821, (z->pairAX + z->pairBX) * 0.5f, (z->pairAY + z->pairBY) * 0.5f,
                          facing, 1, {0.0f, 0.0f, 2.0f}, 3);
                z->pairState = 0;
                z->PlayCharacterSe(20);
            }
            End();
            return;
        }
        workValues[0] =
            std::min(workValues[0] + 0.3f, 2.0f * static_cast<float>(OwnerSkillLevel(6)) + 2.0f);
        SetVelocityFromAngle(P(0), workValues[0]);
        Move();
    }
    AdvanceOrEnd();
}

// The blast swells for 6 ticks, then holds 10 hits for (level + 5) x 10
// ticks, throwing sparks and swirls.
void ZimoraObject::UpdateBlast821() {
    CountHitAndRearm(0);
    float& grow = workValues[0];
    const int32_t t = actionTicks;
    if (grow != 1.0f) {
        // Sine 90 reached at the sixth tick, held exactly.
        grow = t >= 6 ? 1.0f : SinDeg(15.0f * static_cast<float>(t));
        if (grow == 1.0f) {
            remainingHits = 10;
            actionTicks = 0;
        }
    } else {
        if (remainingHits < 1 || t > (OwnerSkillLevel(6) + 5) * 10) NextSequence();
        if (contactState != 0 && ++workCounters[0] > 4) {
            workCounters[0] = 0;
            contactState = 0;
        }
        if (t % 3 == 0)
            SpawnWith(821, x, y, facing, 1, {RandomFloat(360), RandomFloat(20) + 10.0f, 5.0f}, 3);
        if (t % 7 == 0)
            SpawnWith(821, x, y, facing, 1, {RandomFloat(360), RandomFloat(20) - 10.0f, 6.0f}, 3,
                      true);
    }
    const float u = static_cast<float>(actionTicks);
    scaleX = (0.5f * CosDeg(50.0f * u) + 1.5f) * grow;
    scaleY = (0.5f * CosDeg(50.0f * u + 135.0f) + 1.5f) * grow;
    AdvanceOrEnd();
}

// ---- 822: the eye of 550..553 -----------------------------------------------------------

void ZimoraObject::StartEye822() {
    bonusIndex = 10;
    SelectParameterSequence();
    switch (Sequence()) {
        case 0: scaleX = 0.0f; return;
        case 2:
            SetAlpha(0);
            SpawnWith(822, x, y, facing, 1, {P(0), 0.0f, 3.0f}, 3, true);
            return;
        case 3: SetAlpha(0); return;
        case 5:
            remainingHits = 1;
            rotationZ = P(0);
            return;
        case 6:
        case 7: SetScale(RandomFloat(75) * 0.01f + 0.25f); return;
        default: return;
    }
}

// The gate opens and puts out the eye, which watches the opponent and fires
// one shot the moment the opponent is hit; it closes after (level + 2) x 90
// ticks or when she is hit.
void ZimoraObject::UpdateEye822() {
    if (EndOutside(-100.0f, 1380.0f, -120.0f, 1000.0f)) return;
    const int32_t s = Sequence();
    int16_t& state = workCounters[0];
    if (s == 0 || s == 1) {
        if (state == 0 && fighter && fighter->IsInHitReaction()) {
            state = 1;
            SelectSequence(1);
        }
        if (state == 0 && Sequence() == 0) {
            scaleX += 0.1f;
            if (scaleX >= 1.0f) {
                scaleX = 1.0f;
                SelectSequence(1);
                SpawnWith(822, x, y, facing, 1, {0.0f, 0.0f, 2.0f}, 3, true);
            }
        } else if (state == 1) {
            scaleX *= 0.85f;
            if (scaleX <= 0.01f) {
                End();
                return;
            }
        }
    } else if (s == 2) {
        UpdateEyeProper822();
        return;
    } else if (s == 3) {
        FadeInBy(*this, 25);
        CharacterObject* eye = objectParent;
        if (!eye) {
            End();
            return;
        }
        const float a = -eye->ParameterFloat(0);
        x = eye->x + static_cast<float>(facing) * 15.0f * CosDeg(a);
        y = eye->y + 15.0f * SinDeg(a);
        SetScale(0.1f * SinDeg(3.0f * static_cast<float>(actionTicks)) + 0.95f);
        if (eye->sequenceIndex == 4 || eye->workCounters[0] > 0) {
            End();
            return;
        }
    } else if (s == 4) {
        if (state != 0) {
            SetScale(scaleX * 0.97f);
            if (FadeOut(12)) return;
        } else if (actionTicks >= 11) {
            state = 1;
            if (objectParent) objectParent->workCounters[0] = 1;
        }
    } else if (s == 5) {
        if (BreakOnOwnerHit(0, 2, 3)) {
            End();
            return;
        }
        if (remainingHits == 0) {
            SelectSequence(8);
            speedX = speedY = 0.0f;
            for (int32_t i = 0; i < 8; ++i)
                SpawnWith(822, x, y, facing, 1, {RandomFloat(360), RandomFloat(13) + 5.0f, 7.0f},
                          3);
            return;
        }
        if (actionTicks % 3 == 0)
            SpawnWith(822, x, y, facing, 1, {RandomFloat(360), RandomFloat(4) + 2.0f, 6.0f}, 3);
        VelocityFromParameters();
        Move();
        if (EndOutside(-200.0f, 1480.0f, -300.0f, 1100.0f)) return;
    } else if (s == 6 || s == 7) {
        if (FadeOut(s == 6 ? 10 : 5)) return;
        SetScale(scaleX * 0.99f);
        SetP(1, P(1) * 0.98f);
        VelocityFromParameters();
        Move();
    } else if (s == 8) {
        SetScale(scaleX * 0.97f);
        if (FadeOut(12)) return;
    }
    AdvanceOrEnd();
}

void ZimoraObject::UpdateEyeProper822() {
    int16_t& state = workCounters[0];
    CharacterObject* gate = objectParent;
    if (gate && state == 0) {
        FadeInBy(*this, 25);
        if (BreakOnOwnerHit(0, 2, 5)) {
            gate->workCounters[0] = 1;
            End();
            return;
        }
        if (actionTicks >= (OwnerSkillLevel(10) + 2) * 90) gate->workCounters[0] = state = 1;
        if (state == 0 && target && target->IsInHitReaction() && Alpha() == 255) {
            const float level = static_cast<float>(OwnerSkillLevel(10));
            SpawnWith(822, x, y, facing, 1, {AngleToOpponent(*this), 2.0f * level + 20.0f, 5.0f},
                      3);
            if (fighter) fighter->PlayCharacterSe(25);
            SelectSequence(4);
            return;
        }
    }
    SetP(0, AngleToOpponent(*this));
    if (state > 0) {
        SetScale(scaleX * 0.97f);
        if (FadeOut(10)) return;
    }
    AdvanceOrEnd();
}

// ---- 825: the rift of the teleport strikes 560..563 ---------------------------------------

void ZimoraObject::StartRift825() {
    bonusIndex = 3;
    SelectParameterSequence();
    const int32_t s = Sequence();
    if (s == 0) {
        scaleX = 0.0f;
        workValues[0] = 0.2f;
    } else if (s == 1 || s == 2) {
        if (s == 1) {
            scaleX = 0.0f;
            workValues[0] = 0.1f;
        }
        if (!fighter) return;
        fighter->SetMaskSprite(s == 1 ? 993 : 990);
        MaskSprite& m = *fighter->maskSprite;
        m.x = x;
        m.y = y;
        m.facing = facing;
        m.scaleX = s == 1 ? 2.0f : 4.0f;
        m.scaleY = 2.0f;
    }
}

// The rift she enters (0) opens with her and closes as she sinks through
// it; the rift she leaves (1) masks her as she comes out; the dive's rift
// (2) masks her for 10 ticks.
void ZimoraObject::UpdateRift825() {
    const int32_t s = Sequence();
    Zimora* z = fighter;
    float& grow = workValues[0];
    if (s == 0) {
        if (workCounters[0] == 0 && OwnerIn(560, 563)) {
            FollowOwner(0, 100);
            if (z->sequenceIndex == 0) {
                if (z->frameIndex < 5) {
                    scaleX += grow;
                    grow *= 0.9f;
                } else if (z->frameIndex == 5) {
                    scaleX *= 0.8f;
                } else {
                    End();
                    return;
                }
            }
        } else {
            workCounters[0] = 1;
            scaleX *= 0.8f;
            if (scaleX <= 0.01f) {
                End();
                return;
            }
        }
    } else if (s == 1) {
        scaleX += grow;
        grow *= 0.9f;
        const int32_t a = OwnerAction();
        if (grow <= 0.01f || (a != 560 && a != 562)) {
            if (z) z->ReleaseMaskSprite();
            if (FadeOut(5)) return;
        }
    } else if (s == 2) {
        if (actionTicks >= 10 && z) z->ReleaseMaskSprite();
        const int32_t a = OwnerAction();
        if (a != 561 && a != 563) {
            if (z) z->ReleaseMaskSprite();
            if (frameIndex <= 20) {
                SetFrame(21);
                return;
            }
        }
    }
    AdvanceOrEnd();
}

// ---- 826: the rising gap of 565 and 566 ------------------------------------------------------

void ZimoraObject::StartGap826() {
    SelectParameterSequence();
    const int32_t s = Sequence();
    const float ownerY = fighter ? fighter->y : y;
    auto mask = [this](float mx, float my, float sx) {
        SetMaskSprite(992);
        maskSprite->x = mx;
        maskSprite->y = my;
        maskSprite->scaleX = sx;
        maskSprite->scaleY = 2.0f;
    };
    switch (s) {
        case 0: mask(x, ownerY, 10.0f); return;
        case 4:
            rotationX = 85.0f;
            rotationZ = RandomFloat(360);
            workValues[0] = RandomFloat(20) - 10.0f;
            return;
        case 5: mask(x, y, 2.0f); return;
        case 9:
        case 10:
            centreX = 0.0f;
            centreY = 135.0f;
            remainingHits = 1;
            if (s == 9) {
                speedX = 6.0f;
                speedY = 30.0f;
            }
            workValues[0] = s == 9 ? -230.0f : -250.0f;
            mask(x, ownerY, 10.0f);
            SpawnWith(826, x, y + 130.0f, facing, 1, {0.0f, 0.0f, 0.0f}, 3, true);
            return;
        default: return;
    }
}

void ZimoraObject::UpdateGap826() {
    Zimora* z = fighter;
    if (!z) {
        End();
        return;
    }
    const int32_t s = Sequence();
    const bool ownerIn = OwnerIn(565, 566);
    if (s == 0) {
        if (z->hitStop == 0) rotationZ += 20.0f;
        const AnimationObjectBase& from =
            objectParent ? static_cast<const AnimationObjectBase&>(*objectParent) : *z;
        if (!objectParent) ReleaseMaskSprite();
        x = from.x + static_cast<float>(facing) * from.speedX;
        y = from.y + 130.0f + from.speedY;
        if (maskSprite) {
            maskSprite->x = x;
            maskSprite->y = GetGroundHeight();
        }
        if (!ownerIn) {
            End();
            return;
        }
        if (z->sequenceIndex == 3 && FadeOut(20)) return;
    } else if (s == 1 || s == 6) {
        if (ownerIn) {
            x = z->x;
            y = z->y;
        }
    } else if (s == 2) {
        x = z->x;
        y = z->y;
        if (!ownerIn || z->sequenceIndex != 0) NextSequence();
    } else if (s == 4) {
        rotationZ += workValues[0];
        workValues[0] *= 0.95f;
        SetScale(scaleX + P(1));
        SetP(1, P(1) * 0.95f);
        if (FadeOut(5)) return;
    } else if (s == 5) {
        speedY = -20.0f;
        x = z->x;
        if (y <= z->y - 230.0f) {
            End();
            return;
        }
        y += speedY;
    } else if (s == 7) {
        if (ownerIn) {
            x = z->x;
            y = GetGroundHeight();
        }
        if (!ownerIn || z->sequenceIndex > 1) NextSequence();
    } else if (s == 9 || s == 11) {
        // Hit out of the dash, she is no longer the carrier's to lift: her
        // reaction's sequences are not the dash's.
        if (!ownerIn) {
            End();
            return;
        }
        x = z->x;
        speedY -= 0.5f;
        rotationZ -= 40.0f;
        if (maskSprite) {
            maskSprite->y = GetGroundHeight();
            if (s == 11) maskSprite->x = x;
        }
        CarryOwner826();
        return;
    } else if (s == 10) {
        x = z->x;
        y = z->y + workValues[0];
        if (maskSprite) {
            maskSprite->x = x;
            maskSprite->y = GetGroundHeight();
        }
        workValues[0] = std::min(workValues[0] + 20.0f, -115.0f);
        if (z->hitStop == 0) rotationZ -= 40.0f;
        if (z->actionId != 566) {
            End();
            return;
        }
        if (z->sequenceIndex == 1 && z->frameIndex == 2) {
            NextSequence();
            speedY = 17.5f;
        }
    }
    const int32_t before = Sequence();
    if (AdvanceOrEnd()) return;
    if (before != Sequence() && (Sequence() == 4 || Sequence() == 9)) End();
}

// The carrier lifts her with it until its offset below her turns positive;
// then she goes on into her spin (sequence 2) at its height and speed.
void ZimoraObject::CarryOwner826() {
    Zimora* z = fighter;
    workValues[0] += speedY;
    y = z->y + workValues[0];
    z->rotationZ = rotationZ;
    if (workValues[0] > 0.0f) {
        z->SelectSequence(2);
        z->x = x;
        z->y = y;
        z->speedY = speedY;
        z->gravity = 1.0f;
        End();
        return;
    }
    const int32_t before = Sequence();
    if (AdvanceOrEnd()) return;
    if (before != Sequence() && (Sequence() == 4 || Sequence() == 9)) End();
}

// ---- 827: the beacon of a stored point (570..573) --------------------------------------------

void ZimoraObject::UpdateBeacon827() {
    const int32_t s = Sequence();
    Zimora* z = fighter;
    if ((s == 0 || s == 1) && z) {
        const int32_t point = TruncToInt32(P(3));
        if (point < 1 || point > 3 || z->savedPointCount < point) {
            SelectSequence(2);
            return;
        }
        x = z->savedPointX[point - 1];
        y = z->savedPointY[point - 1] + 228.0f;
    } else if (s == 3 && z && z->sequenceIndex == 0 && (z->actionId == 571 || z->actionId == 573)) {
        x = z->x;
        y = z->y;
    }
    const int32_t before = Sequence();
    if (AdvanceOrEnd()) return;
    if (before != Sequence() && Sequence() == 3) End();
}
