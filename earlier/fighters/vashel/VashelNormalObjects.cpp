// The doll of Vashel's melee attacks (object 849: one family of sequences
// per attack, each following its attack and ending, falling or flying back
// as soon as she is hit or the attack is over), her guard effect (998) and
// the story object (999).
#include <algorithm>

#include "common/fighters/vashel/VashelSteps.h"
#include "earlier/fighters/vashel/Vashel.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace content;

namespace {

constexpr int16_t kDoll = 849;
constexpr int16_t kThread = 10;

}  // namespace

void VashelObject::StartNormalDoll() {
    if (actionId == 998) return;
    SelectFromParameter();
    if (actionId == 999) {
        if (sequenceIndex == 0) {
            speedX = Parameter(0);
            speedY = Parameter(1);
        }
        return;
    }
    // A ring of six around the doll: the upper and lower pairs behind the
    // fighters, the two ahead in front.
    auto ring = [this](float s) {
        for (int k = 0; k < 6; ++k) {
            const float a = 30.0f + 60.0f * static_cast<float>(k);
            Child(kDoll, {a, 0.0f, s}, a > 90.0f && a < 270.0f ? 1 : -1);
        }
    };
    switch (sequenceIndex) {
        case 1:
        case 6:
        case 14:
        case 19: Child(kDoll, {0.0f, 0.0f, kThread}); break;
        case 5:
        case 13: rotationZ = Parameter(0); break;
        case 8: ring(6.0f); break;
        case 11:
            Child(kDoll, {0.0f, 0.0f, kThread});
            remainingHits = 1;
            contactState = 0;
            rotationZ = Parameter(0);
            break;
        case 16: ring(14.0f); break;
        case 22:
            scaleX = scaleY = 2.0f;
            rotationX = 70.0f + static_cast<float>(RandomInt(5));
            rotationZ = static_cast<float>(RandomInt(360));
            SetAlpha(0);
            break;
        default: break;
    }
    StartThread(kThread);
}

// ---- The melee doll's families ---------------------------------------------------

void VashelObject::GlideOnOwner(float dx, float dy) {
    Vashel* o = Owner();
    if (!o) return;
    x = o->x + static_cast<float>(facing) * dx + workValues[0];
    y = o->y + dy + workValues[1];
}

// 1..3 (attack 301) and 19, 20 (attack 408): a lunge with a flurry of sparks.
bool VashelObject::UpdateLunge() {
    const bool dash = sequenceIndex >= 19;
    const int16_t s = static_cast<int16_t>(sequenceIndex - (dash ? 18 : 0));
    if (OwnerHit() && s <= 3) {
        SelectSequence(4);
        return true;
    }
    if (OwnerAction() != (dash ? 408 : 301) && s <= 2) {
        SelectSequence(3);
        workValues[0] = 0.0f;
        if (dash) FaceOwner();
        return true;
    }
    if (s == 3) {
        ReturnFlight();
        return !alive;
    }
    if (s == 1 && EnteredSequence()) {
        speedX = 30.0f;
        speedY = 5.0f;
    }
    speedX = std::max(speedX - 3.0f, 1.0f);
    speedY = std::max(speedY - 0.5f, 0.5f);
    workValues[0] += static_cast<float>(facing) * speedX;
    workValues[1] += speedY;
    GlideOnOwner(30.0f, 100.0f);
    if (Owner()) Owner()->contactState = contactState;
    if (s == 2 && actionTicks % 2 == 0 && frameIndex > 0) {
        workValues[2] = static_cast<float>(RandomInt(90)) - 45.0f;
        const float f = static_cast<float>(facing);
        Make(kDoll, x + f * 100.0f * CosDeg(-workValues[2]), y + 100.0f * SinDeg(-workValues[2]),
             {workValues[2], 0.0f, 5.0f});
    }
    return false;
}

// The carried move of 8 and 16; true when it ended the doll.
bool VashelObject::CarriedMove(float dx, float dy) {
    workValues[0] += static_cast<float>(facing) * speedX;
    workValues[1] += speedY;
    GlideOnOwner(dx, dy);
    if (Owner()) Owner()->contactState = contactState;
    if (frameIndex == 2 && frameTimer == 10) {
        End();
        return true;
    }
    return false;
}

// 6..8 (attack 302) and 14..16 (attack 307): a thrust whose start spreads a
// ring of six dolls, each with a piece at its second stage.
bool VashelObject::UpdateRing() {
    const bool air = sequenceIndex >= 14;
    const int16_t s = static_cast<int16_t>(sequenceIndex - (air ? 8 : 0));
    if (s <= 7) {
        if (OwnerHit()) {
            SelectSequence(4);
            workValues[0] = 0.0f;
            return true;
        }
        if (OwnerAction() != (air ? 307 : 302)) {
            SelectSequence(3);
            workValues[0] = workValues[1] = 0.0f;
            return true;
        }
    }
    const float f = static_cast<float>(facing);
    if (s == 7 && EnteredSequence())
        Make(kDoll, x + f * (5.0f * CosDeg(Parameter(0)) + 135.0f),
             y + 15.0f * SinDeg(Parameter(0)) + 3.0f, {0.0f, 0.0f, 9.0f});
    if (s == 6 || s == 7) {
        if (!parent) {
            SelectSequence(3);
            FaceOwner();
            workValues[1] = 0.0f;
            return true;
        }
        x = parent->x + f * workValues[0];
        y = parent->y + workValues[1];
        if (s == 6) {
            workValues[0] += 5.0f * CosDeg(Parameter(0));
            workValues[1] += 15.0f * SinDeg(Parameter(0));
        }
        return false;
    }
    if (OwnerAction() != (air ? 307 : 302) && frameIndex <= 1) {
        SetFrame(2);
        return true;
    }
    if (EnteredSequence()) {
        remainingHits = 1;
        contactState = 0;
        speedX = 30.0f;
        speedY = 0.0f;
    }
    speedX -= 3.0f;
    if (speedX <= 0.5f) speedX = 0.5f;
    return air ? CarriedMove(50.0f, 140.0f) : CarriedMove(110.0f, 105.0f);
}

// 11, 12 (attack 304): a doll thrown up along its angle and slowing.
bool VashelObject::UpdateThrust() {
    if (OwnerHit()) {
        SelectSequence(4);
        rotationZ = workValues[0] = 0.0f;
        return true;
    }
    auto back = [this] {
        SelectSequence(3);
        rotationZ = workValues[0] = workValues[1] = 0.0f;
        return true;
    };
    if (OwnerAction() != 304) return back();
    SetVelocityFromAngle(Parameter(0), Parameter(1));
    SetParameter(1, Parameter(1) - 4.0f <= 1.0f ? 1.0f : Parameter(1) - 4.0f);
    workValues[0] += speedX * static_cast<float>(facing);
    workValues[1] += speedY;
    GlideOnOwner(30.0f, 100.0f);
    if (contactState != 0 && Owner()) Owner()->contactState = contactState;
    if (sequenceIndex == 12) {
        if (actionTicks > 2) remainingHits = 0;
        if (actionTicks > 9) return back();
    }
    return false;
}

// 17, 18 (attack 308) and 24, 25 (attack 309): the fan of dolls around her.
bool VashelObject::UpdateFan() {
    const bool strong = sequenceIndex >= 24;
    const int16_t s = static_cast<int16_t>(sequenceIndex - (strong ? 7 : 0));
    auto back = [this] {
        SelectSequence(3);
        workValues[0] = workValues[1] = 0.0f;
        return true;
    };
    if (OwnerHit()) {
        SelectSequence(4);
        workValues[0] = 0.0f;
        return true;
    }
    if (OwnerAction() != (strong ? 309 : 308) && (!strong || sequenceIndex <= 24)) return back();
    Vashel* o = Owner();
    auto place = [this, o, strong] {
        if (!o) return;
        x = o->x + static_cast<float>(facing) * (workValues[0] + (strong ? 30.0f : 25.0f));
        y = o->y + (strong ? 120.0f : 95.0f) + workValues[1];
    };
    if (s == 17) {
        if (EnteredSequence()) remainingHits = contactState = 0;
        place();
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        workValues[0] += speedX;
        workValues[1] += speedY;
        return false;
    }
    if (EnteredSequence()) {
        const float a = strong ? -45.0f : 45.0f;
        Make(kDoll, x, y, {a, 2.0f, 13.0f});
        SetParameter(0, a);
        SetParameter(1, 30.0f);
    }
    place();
    SetVelocityFromAngle(Parameter(0), Parameter(1));
    SetParameter(1, std::max(Parameter(1) - 3.0f, 0.5f));
    if (actionTicks > 6) remainingHits = 0;
    workValues[0] += speedX;
    workValues[1] += speedY;
    if (actionTicks > (strong ? 16 : 24)) return back();
    return false;
}

// 21 and 23 (attack 418): half circles around her; 22 their glow.
bool VashelObject::UpdateCircle() {
    const bool second = sequenceIndex == 23;
    if (actionTicks == 0) Child(kDoll, {0.0f, 0.0f, 22.0f});
    if (OwnerHit()) {
        SelectSequence(4);
        return true;
    }
    Vashel* o = Owner();
    if (!o || o->actionId != 418) {
        SelectSequence(3);
        TurnToOwner();
        return true;
    }
    const int32_t e = actionTicks;
    const int32_t a = second ? 10 * e + 180 : 180 - 10 * e;
    x = o->x + static_cast<float>(facing) * (150.0f * CosDegInt(a) + 150.0f);
    y = o->y + 50.0f + 25.0f * SinDegInt(a);
    if (10 * e > 178) layer = second ? -1 : 1;
    if (e == 17) {
        remainingHits = 1;
        contactState = 0;
    }
    if (e == 19) remainingHits = 0;
    if (contactState != 0) o->contactState = contactState;
    if (10 * e >= 349) {
        End();
        return true;
    }
    return false;
}

bool VashelObject::UpdateGlow() {
    if (parent) {
        layer = parent->layer;
        if (parent->sequenceIndex != 21 && parent->sequenceIndex != 23) {
            End();
            return true;
        }
        x = parent->x;
        y = parent->y;
        scaleY = scaleX;
        SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 30, 255)));
    } else {
        if (Alpha() < 30) {
            End();
            return true;
        }
        scaleX += 0.1f;
        SetAlpha(static_cast<uint8_t>(Alpha() - 30));
        DimRedGreen(30);
    }
    rotationZ += 25.0f;
    return false;
}

void VashelObject::NormalDollTail() {
    AdvanceFrame();
    const int16_t s = sequenceIndex;
    if ((s == 2 || s == 20) && frameIndex > 0 && frameTimer == 0) {
        PlaySystemSe(27);
        remainingHits = 1;
        contactState = 0;
    }
    if (!EnteredSequence()) return;
    if (s == 21) SelectSequence(3);
    if (s == 3) TurnToOwner();
    if (s == 12) {
        PlaySystemSe(27);
        Make(kDoll, x, y, {Parameter(0), 3.0f, 13.0f});
    }
}

void VashelObject::UpdateNormalDoll() {
    bool stopped = false;
    const int16_t s = sequenceIndex;
    // A piece that widens, thins and fades (9 and 13).
    auto piece = [this](bool along) {
        scaleX += 0.05f;
        scaleY *= 0.85f;
        if (FadeBy(15)) return true;
        if (along) {
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            Move();
        } else {
            DriftAhead();
        }
        return false;
    };
    switch (s) {
        case 4:
            FallAway(20);
            stopped = !alive;
            break;
        case 5:
            if (Thin(0.01f, 0.8f, 0.05f)) return;
            SetVelocityFromAngle(Parameter(0), 15.0f);
            Move();
            break;
        case 6:
        case 7:
        case 8:
        case 14:
        case 15:
        case 16: stopped = UpdateRing(); break;
        case 9: stopped = piece(false); break;
        case 10: stopped = StretchToTarget(4); break;
        case 11:
        case 12: stopped = UpdateThrust(); break;
        case 13: stopped = piece(true); break;
        case 17:
        case 18:
        case 24:
        case 25: stopped = UpdateFan(); break;
        case 21:
        case 23: stopped = UpdateCircle(); break;
        case 22: stopped = UpdateGlow(); break;
        default:
            if (In(s, 1, 3) || s == 19 || s == 20) stopped = UpdateLunge();
            break;
    }
    if (!stopped && alive) NormalDollTail();
}

// ---- The guard effect and the story object ---------------------------------------

void VashelObject::UpdateGuardEffect() {
    Vashel* o = Owner();
    if (sequenceIndex == 0 && o) {
        const int16_t a = o->actionId;
        if (In(a, 150, 158)) {
            x = o->x + 60.0f * static_cast<float>(facing);
            y = o->y + (a <= 153 ? 110.0f : a <= 157 ? 60.0f : 100.0f);
        } else {
            NextSequence();
            o->GuardObjectActive() = 0;
        }
    } else if (sequenceIndex == 1) {
        if (Alpha() < 10) {
            End();
            return;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() - 10));
        DimGreenBlue(10);
    }
    AdvanceOrEnd();
}

void VashelObject::UpdateStoryObject() {
    Vashel* o = Owner();
    vashel_steps::StoryObjectStep(*this, o ? &o->scriptLanded : nullptr,
                                  o ? &o->scriptRelease : nullptr);
}

}  // namespace dorna
