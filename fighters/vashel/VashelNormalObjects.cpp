// Kind 849: the dolls of the melee normals. The starting sequence picks the
// role: lunging dolls (301, 408), rings of streak dolls (302, 307), the
// thrusting doll (304), fans of dashing dolls (308, 309), the two circling
// dolls (418), and their sparks, streaks, threads and swirls.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/vashel/Vashel.h"

void VashelObject::StartNormalDoll() {
    const int32_t s = ParameterSequence();
    SelectSequence(s);
    switch (s) {
        case 1:
        case 6:
        case 11:
        case 14:
        case 19:
            Spawn(849, x, y, {0.0f, 0.0f, 10.0f}, 1, true);
            if (s == 11) {
                ArmHits(1);
                rotationZ = ParameterFloat(0);
            }
            return;
        case 5:
        case 13: rotationZ = ParameterFloat(0); return;
        case 8:
        case 16:
            for (int32_t i = 0; i < 6; ++i) {
                const int32_t a = 30 + 60 * i;
                const int8_t l = a <= 90 || a >= 270 ? -1 : 1;
                Spawn(849, x, y, {static_cast<float>(a), 0.0f, s == 8 ? 6.0f : 14.0f}, l, true);
            }
            return;
        case 10: StartThread(); return;
        case 22:
            SetScale(2.0f);
            rotationX = 70.0f + static_cast<float>(RandomInt(5));
            rotationZ = static_cast<float>(RandomInt(360));
            SetAlpha(0);
            return;
        default: return;
    }
}

void VashelObject::UpdateNormalDoll() {
    const int16_t s = sequenceIndex;
    if ((s >= 1 && s <= 3) || s == 19 || s == 20)
        UpdateLunge849();
    else if (s == 4)
        KnockedAway(20);
    else if (s == 5) {
        scaleX += 0.01f;
        scaleY *= 0.8f;
        if (scaleY <= 0.05f) {
            End();
            return;
        }
        SetVelocityFromAngle(ParameterFloat(0), 15.0f);
        Move();
    } else if ((s >= 6 && s <= 8) || (s >= 14 && s <= 16))
        UpdateRing849();
    else if (s == 9 || s == 13) {
        scaleX += 0.05f;
        scaleY *= 0.85f;
        if (FadeOut(15)) return;
        if (s == 9) {
            speedX = 10.0f;
            x += facing * 10.0f;
            if (actionTicks >= 17) {
                End();
                return;
            }
        } else {
            VelocityFromParameters();
            Move();
        }
    } else if (s == 10) {
        if (StretchToTarget(4)) return;
    } else if (s == 11 || s == 12)
        UpdateThrust849();
    else if (s == 17 || s == 18 || s == 24 || s == 25)
        UpdateFan849();
    else if (s == 21 || s == 23)
        UpdateCircle849();
    else if (s == 22)
        UpdateSwirl849();
    if (!alive) return;
    NormalDollTail();
}

void VashelObject::NormalDollTail() {
    if (!alive) return;
    AdvanceFrame();
    if ((sequenceIndex == 2 || sequenceIndex == 20) && frameIndex >= 1 && frameTimer == 0) {
        PlaySystemSe(27);
        ArmHits(1);
    }
    if (!EnteredSequence()) return;
    if (sequenceIndex == 21 && workCounters[3] == 19) {
        SelectSequence(3);
    } else if (sequenceIndex == 3) {
        ReturnFacing();
        workValues[0] = 0.0f;
    } else if (sequenceIndex == 12) {
        PlaySystemSe(27);
        Spawn(849, x, y, {ParameterFloat(0), 3.0f, 13.0f});
    }
}

void VashelObject::UpdateLunge849() {
    const bool late = sequenceIndex >= 19;
    // The 408 group remembers it, so the tail can tell its run past 20 into
    // 21 from a circling doll.
    if (late) workCounters[3] = 19;
    const int32_t attack = late ? 408 : 301;
    const int16_t s = sequenceIndex;
    if (OwnerHit()) {
        SelectSequence(4);
        return;
    }
    const bool working = late ? (s == 19 || s == 20) : (s == 1 || s == 2);
    if (working && OwnerAction() != attack) {
        SelectSequence(3);
        workValues[0] = 0.0f;
        if (late) ReturnFacing();
        return;
    }
    if ((s == 1 || s == 19) && EnteredSequence()) {
        speedX = 30.0f;
        speedY = 5.0f;
    }
    if (working) {
        speedX -= 3.0f;
        if (speedX <= 1.0f) speedX = 1.0f;
        speedY -= 0.5f;
        if (speedY < 0.5f) speedY = 0.5f;
        workValues[0] += facing * speedX;
        workValues[1] += speedY;
        if (fighter) {
            x = fighter->x + facing * 30.0f + workValues[0];
            y = fighter->y + 100.0f + workValues[1];
            fighter->contactState = contactState;
        }
    }
    if ((s == 2 || s == 20) && actionTicks % 2 == 0 && frameIndex >= 1) {
        const int32_t r = static_cast<int32_t>(RandomInt(90)) - 45;
        workValues[2] = static_cast<float>(r);
        const float a = static_cast<float>(-r);
        Spawn(849, x + facing * CosDeg(a) * 100.0f, y + SinDeg(a) * 100.0f,
              {static_cast<float>(r), 0.0f, 5.0f});
    }
    if (s == 3) ReturnStep();
}

void VashelObject::UpdateRing849() {
    const bool late = sequenceIndex >= 14;
    const int32_t attack = late ? 307 : 302;
    const int16_t first = late ? 14 : 6;
    const int16_t s = sequenceIndex - first;  // 0 moving out, 1 firing, 2 lead
    const bool stopped = OwnerAction() != attack || (late && OwnerSequence() == 1);
    if (s <= 1) {
        if (OwnerHit()) {
            SelectSequence(4);
            workValues[0] = 0.0f;
            return;
        }
        if (stopped) {
            SelectSequence(3);
            workValues[0] = workValues[1] = 0.0f;
            return;
        }
        if (s == 1 && EnteredSequence())
            Spawn(849, x + facing * (CosDeg(ParameterFloat(0)) * 5.0f + 135.0f),
                  y + SinDeg(ParameterFloat(0)) * 15.0f + 3.0f, {0.0f, 0.0f, 9.0f});
        if (!parentObject) {
            SelectSequence(3);
            workValues[0] = workValues[1] = 0.0f;
            ReturnFacing();
            return;
        }
        x = parentObject->x + facing * workValues[0];
        y = parentObject->y + workValues[1];
        if (s == 0) {
            workValues[0] += CosDeg(ParameterFloat(0)) * 5.0f;
            workValues[1] += SinDeg(ParameterFloat(0)) * (late ? 10.0f : 15.0f);
        }
        return;
    }
    if ((OwnerHit() || stopped) && frameIndex <= 1) {
        SetFrame(2);
        return;
    }
    if (EnteredSequence()) {
        ArmHits(1);
        speedX = 30.0f;
        speedY = 0.0f;
    }
    speedX -= 3.0f;
    if (speedX <= 0.5f) speedX = 0.5f;
    workValues[0] += facing * speedX;
    workValues[1] += speedY;
    if (fighter) {
        x = fighter->x + facing * (late ? 50.0f : 110.0f) + workValues[0];
        y = fighter->y + (late ? 140.0f : 105.0f) + workValues[1];
        fighter->contactState = contactState;
    }
    if (frameIndex == 2 && frameTimer >= 10) End();
}

void VashelObject::UpdateThrust849() {
    if (OwnerHit()) {
        SelectSequence(4);
        rotationZ = 0.0f;
        workValues[0] = 0.0f;
        return;
    }
    auto back = [this] {
        SelectSequence(3);
        rotationZ = 0.0f;
        workValues[0] = workValues[1] = 0.0f;
    };
    if (OwnerAction() != 304) {
        back();
        return;
    }
    VelocityFromParameters();
    SetParameterFloat(1, std::max(ParameterFloat(1) - 4.0f, 1.0f));
    workValues[0] += facing * speedX;
    workValues[1] += speedY;
    if (fighter) {
        x = fighter->x + facing * 30.0f + workValues[0];
        y = fighter->y + 100.0f + workValues[1];
        if (contactState != 0) fighter->contactState = contactState;
    }
    if (sequenceIndex == 12) {
        if (actionTicks >= 3) remainingHits = 0;
        if (actionTicks == 10) back();
    }
}

void VashelObject::UpdateFan849() {
    const bool late = sequenceIndex >= 24;
    const int32_t attack = late ? 309 : 308;
    const bool spread = sequenceIndex == (late ? 24 : 17);
    const bool guarded = late ? spread : true;
    if (guarded && OwnerHit()) {
        SelectSequence(4);
        workValues[0] = 0.0f;
        return;
    }
    if (guarded && (OwnerAction() != attack || (late && OwnerSequence() == 4))) {
        SelectSequence(3);
        workValues[0] = workValues[1] = 0.0f;
        return;
    }
    const float ox = late ? 30.0f : 25.0f, oy = late ? 120.0f : 95.0f;
    auto place = [&] {
        if (!fighter) return;
        x = fighter->x + facing * (workValues[0] + ox);
        y = fighter->y + oy + workValues[1];
    };
    if (spread) {
        if (EnteredSequence()) {
            ArmHits(0);
        }
        place();
        VelocityFromParameters();
        workValues[0] += speedX;
        workValues[1] += speedY;
        return;
    }
    const float turn = late ? -45.0f : 45.0f;
    if (EnteredSequence()) {
        Spawn(849, x, y, {turn, 2.0f, 13.0f});
        SetParameterFloat(0, turn);
        SetParameterFloat(1, 30.0f);
    }
    place();
    VelocityFromParameters();
    SetParameterFloat(1, std::max(ParameterFloat(1) - 3.0f, 0.5f));
    if (actionTicks >= 8) remainingHits = 0;
    workValues[0] += speedX;
    workValues[1] += speedY;
    if (actionTicks == (late ? 18 : 26)) {
        SelectSequence(3);
        workValues[0] = workValues[1] = 0.0f;
    }
}

void VashelObject::UpdateCircle849() {
    const bool first = sequenceIndex == 21;
    const int32_t e = actionTicks;
    if (e == 0) Spawn(849, x, y, {0.0f, 0.0f, 22.0f}, 1, true);
    if (OwnerHit()) {
        SelectSequence(4);
        return;
    }
    if (OwnerAction() != 418) {
        SelectSequence(3);
        ReturnFacing();
        workValues[0] = 0.0f;
        return;
    }
    const int32_t angle = first ? (18 - e) * 10 : (e + 18) * 10;
    if (fighter) {
        x = fighter->x + facing * (150.0f + CosDegInt(angle) * 150.0f);
        y = fighter->y + 50.0f + SinDegInt(angle) * 25.0f;
    }
    if (e * 10 >= 180) layer = first ? 1 : -1;
    if (e == 17) {
        ArmHits(1);
    }
    if (e == 19) remainingHits = 0;
    if (contactState != 0 && fighter) fighter->contactState = contactState;
    if (e >= 35) End();
}

void VashelObject::UpdateSwirl849() {
    if (parentObject) {
        layer = parentObject->layer;
        if (parentObject->sequenceIndex != 21 && parentObject->sequenceIndex != 23) {
            End();
            return;
        }
        x = parentObject->x;
        y = parentObject->y;
        scaleY = scaleX;
        const int32_t a = Alpha() + 30;
        SetAlpha(static_cast<uint8_t>(a > 225 ? 255 : a));
    } else {
        if (Alpha() < 30) {
            End();
            return;
        }
        scaleX += 0.1f;
        // Alpha, red and green each down by 30, none below 0.
        for (int32_t k = 1; k <= 3; ++k) {
            const uint32_t b = (color >> (8 * k)) & 0xFFu;
            color = (color & ~(0xFFu << (8 * k))) | (b >= 30u ? b - 30u : 0u) << (8 * k);
        }
    }
    rotationZ += 25.0f;
}
