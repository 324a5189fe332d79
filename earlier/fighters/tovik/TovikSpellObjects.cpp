// The objects of Tovik's spell cards: the beams 850..853 of the cards 600
// to 604, placed at his hand every update while his card runs, and the
// halo 857 of his charging dash.
#include <algorithm>

#include "common/fighters/tovik/TovikShockwave.h"
#include "earlier/fighters/tovik/Tovik.h"
#include "earlier/fighters/tovik/TovikData.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace tovik;

bool TovikObject::StartSpellObject() {
    auto select = [this](float p) {
        const int32_t n = TruncToInt32(p);
        if (n > 0) SelectSequence(n);
    };
    switch (actionId) {
        case 850:
            remainingHits = 1;
            scaleX = 3.0f;
            scaleY = 1.5f;
            select(P(2));
            if (sequenceIndex == 2) SetScale(2.0f);
            return true;
        case 851:
            scaleX = 10.0f;
            scaleY = 0.0f;
            select(P(2));
            if (sequenceIndex == 2) SetScale(2.0f);
            return true;
        case 852:
            scaleX = 4.0f;
            scaleY = 0.0f;
            rotationZ = -30.0f;
            select(P(2));
            if (sequenceIndex == 2) SetScale(3.0f);
            if (sequenceIndex == 5) {
                SetScale(1.0f);
                rotationX = static_cast<float>(RandomUInt32() % 20) - 50.0f;
                rotationY = static_cast<float>(RandomUInt32() % 20) + 50.0f;
                rotationZ = static_cast<float>(RandomUInt32() % 360);
            }
            return true;
        case 853:
            scaleX = 4.0f;
            scaleY = 0.0f;
            rotationZ = P(0);
            select(P(2));
            switch (sequenceIndex) {
                case 0:
                case 4:
                    // Drawn only inside the mask, which covers the stage
                    // from its middle.
                    SetMaskSprite(995);
                    if (maskSprite) {
                        maskSprite->x = 640.0f;
                        maskSprite->y = 0.0f;
                        maskSprite->scaleX = maskSprite->scaleY = 22.0f;
                        maskSprite->facing = facing;
                    }
                    break;
                case 2: SetScale(3.0f); break;
                case 5:
                    SetScale(1.0f);
                    rotationX = static_cast<float>(facing) * P(0);
                    rotationY = static_cast<float>(RandomUInt32() % 20) + 50.0f;
                    rotationZ = static_cast<float>(RandomUInt32() % 360);
                    break;
                case 10:
                    timeStopExemption = 1;
                    workValues[0] = 1.0f;
                    SetScale(0.0f);
                    rotationX = 75.0f;
                    break;
                case 11:
                    timeStopExemption = 1;
                    SetScale(P(1));
                    rotationX = 75.0f;
                    break;
                default: break;
            }
            return true;
        case 857:
            rotationZ = P(0);
            select(P(2));
            return true;
        case 858:
            timeStopExemption = 1;
            select(P(2));
            if (sequenceIndex == 4) {
                remainingHits = 1;
                contactState = 0;
            }
            if (sequenceIndex == 5) rotationZ = static_cast<float>(RandomUInt32() % 360);
            return true;
        default: return false;
    }
}

bool TovikObject::UpdateSpellObject() {
    switch (actionId) {
        case 850: UpdateBeam850(); return true;
        case 851: UpdateBeam851(); return true;
        case 852: UpdateBeam852(); return true;
        case 853: UpdateBeam853(); return true;
        case 857: UpdateHalo857(); return true;
        case 858: UpdateCarrier858(); return true;
        default: return false;
    }
}

bool TovikObject::OwnerInSequence(int16_t action, int16_t sequence) const {
    const Tovik* o = Owner();
    return o && o->actionId == action && o->sequenceIndex == sequence;
}

void TovikObject::Rearm() {
    remainingHits = 1;
    contactState = 0;
}

void TovikObject::UpdateBeam850() {
    switch (sequenceIndex) {
        case 0:
            CountGrazeAndRearm(0);
            if (actionTicks % 3 == 0) Rearm();
            PlaceAtOwnerPoint(25.0f, 87.0f);
            if (!OwnerInSequence(600, 1) || actionTicks > 60) {
                NextSequence();
                return;
            }
            scaleY -= 0.01f;
            break;
        case 1:
            scaleY *= 0.8f;
            scaleX += 0.2f;
            if (actionTicks >= 40) {
                End();
                return;
            }
            x += 30.0f * static_cast<float>(facing);
            break;
        case 2:
            PlaceAtOwnerPoint(25.0f, 87.0f);
            if (!OwnerInSequence(600, 1) || actionTicks > 40) {
                NextSequence();
                return;
            }
            break;
        case 3:
            scaleX -= 0.01f;
            scaleY -= 0.01f;
            if (Fade(10, 11)) return;
            break;
        case 4:
            PlaceAtOwnerPoint(25.0f, 87.0f);
            scaleY += 0.1f;
            scaleX += 0.05f;
            if (Fade(15, 16)) return;
            break;
        default: break;
    }
    Animate();
}

void TovikObject::TurnBeam() {
    rotationZ += P(1);
    float p = P(1) * 0.9f;
    if (p < 0.0f && p > -0.3f) p = -0.3f;
    if (p > 0.0f && p < 0.3f) p = 0.3f;
    SetParameter(1, p);
}

void TovikObject::UpdateBeam851() {
    switch (sequenceIndex) {
        case 0:
            CountGrazeAndRearm(0);
            scaleY = SinDeg(workValues[0]);
            TurnBeam();
            if (workValues[0] < 90.0f) {
                workValues[0] += 9.0f;
                break;
            }
            if (actionTicks % 3 == 0) Rearm();
            PlaceAtOwnerPoint(25.0f, 87.0f);
            if (!OwnerInSequence(601, 1) || actionTicks > 89) {
                NextSequence();
                return;
            }
            scaleY -= 0.01f;
            break;
        case 1:
            TurnBeam();
            scaleY *= 0.8f;
            scaleX += 0.2f;
            if (actionTicks >= 40) {
                End();
                return;
            }
            SetVelocityFromAngle(rotationZ, 30.0f);
            break;
        case 2:
            PlaceAtOwnerPoint(25.0f, 87.0f);
            if (!OwnerInSequence(601, 1) || actionTicks > 89) {
                NextSequence();
                return;
            }
            break;
        case 3:
            scaleX -= 0.01f;
            scaleY -= 0.01f;
            if (Alpha() <= 10) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 10));
            break;
        default: break;
    }
    Animate();
}

void TovikObject::UpdateBeam852() {
    switch (sequenceIndex) {
        case 0:
            CountGrazeAndRearm(0);
            if (scaleY < 1.5f)
                scaleY += 0.25f;
            else if (actionTicks % 3 == 0)
                Rearm();
            PlaceAtOwnerPoint(25.0f, 150.0f);
            if (!OwnerInSequence(602, 1) || actionTicks > 90) {
                NextSequence();
                return;
            }
            scaleY += 0.001f;
            break;
        case 1:
            scaleY *= 0.75f;
            scaleX += 0.2f;
            if (actionTicks >= 40) {
                End();
                return;
            }
            SetVelocityFromAngle(-30.0f, 10.0f);
            Move();
            break;
        case 2:
            PlaceAtOwnerPoint(25.0f, 150.0f);
            if (!OwnerInSequence(602, 1) || actionTicks > 70) {
                NextSequence();
                return;
            }
            break;
        case 3:
            scaleX -= 0.01f;
            scaleY -= 0.01f;
            if (Fade(10, 11)) return;
            break;
        case 4:
            PlaceAtOwnerPoint(25.0f, 150.0f);
            Grow(0.15f);
            if (Fade(20, 21)) return;
            break;
        case 5:
            SetVelocityFromAngle(-30.0f, 60.0f);
            Move();
            rotationZ += 30.0f;
            Grow(0.4f);
            if (Fade(20, 21)) return;
            break;
        default: break;
    }
    Animate();
}

bool TovikObject::OwnerSteering() const {
    const Tovik* o = Owner();
    return o && o->actionId == 603 && (o->sequenceIndex == 2 || o->sequenceIndex == 3);
}

void TovikObject::PlaceAtSteeredHand() {
    const Tovik* o = Owner();
    if (!o) return;
    x = o->x + static_cast<float>(facing) * (o->speedX + 30.0f);
    y = o->y + 54.0f + o->speedY;
}

void TovikObject::UpdateBeam853() {
    Tovik* o = Owner();
    switch (sequenceIndex) {
        case 0:
            CountGrazeAndRearm(0);
            if (scaleY < 1.5f)
                scaleY += 0.25f;
            else if (actionTicks % 3 == 0)
                Rearm();
            PlaceAtSteeredHand();
            if (!OwnerSteering() || actionTicks > 90) {
                NextSequence();
                return;
            }
            rotationZ = o->ActionValue();
            break;
        case 1:
            scaleY *= 0.75f;
            scaleX += 0.2f;
            if (actionTicks >= 40) {
                End();
                return;
            }
            SetVelocityFromAngle(rotationZ, 10.0f);
            Move();
            break;
        case 2:
            PlaceAtSteeredHand();
            if (!OwnerSteering() || actionTicks > 70) {
                NextSequence();
                return;
            }
            rotationZ = o->ActionValue();
            break;
        case 3:
            scaleX -= 0.01f;
            scaleY -= 0.01f;
            if (Fade(10, 11)) return;
            break;
        case 4:
            PlaceAtSteeredHand();
            Grow(0.15f);
            if (Fade(20, 21)) return;
            break;
        case 5:
            rotationZ += 30.0f;
            Grow(0.4f);
            if (Fade(20, 21)) return;
            break;
        case 10:
            // The shockwave of the air start, leaving echoes of its size
            // while Tovik winds up.
            switch (::tovik::StepShockwave(*this, o)) {
                case ::tovik::ShockwaveStep::kEnd: End(); return;
                case ::tovik::ShockwaveStep::kEcho:
                    Spawn(853, x, y, {rotationZ, scaleX, 11.0f}, -1);
                    break;
                case ::tovik::ShockwaveStep::kFade:
                    if (FadeTint(5, 6)) return;
                    break;
            }
            break;
        case 11:
            Grow(0.05f);
            if (FadeTint(50, 51)) return;
            break;
        default: break;
    }
    Animate();
}

void TovikObject::UpdateHalo857() {
    const Tovik* o = Owner();
    if (sequenceIndex == 0 && o) {
        x = o->x;
        y = o->y;
    } else if (sequenceIndex == 1) {
        PlaceAtOwnerPoint(61.0f, 232.0f);
    }
    if (!OwnerInSequence(605, 1)) {
        End();
        return;
    }
    if (o->hitStop != 0) return;
    Animate();
}

void TovikObject::UpdateCarrier858() {
    Tovik* o = Owner();
    switch (sequenceIndex) {
        case 1:
        case 2:
            speedX = -30.0f;
            speedY = 9.99f;
            break;
        case 3: {
            // The charge across the stage, its trail of sparks behind it.
            speedX = 80.0f;
            speedY = 0.0f;
            if (o && y <= 150.0f) o->SpawnEffect(127, x, 0.0f, facing, 1);
            if (actionTicks % 2 == 0) {
                const float angle = static_cast<float>(RandomUInt32() % 80) - 40.0f;
                const float speed = static_cast<float>(RandomUInt32() % 15) + 10.0f;
                const float values[3] = {angle, speed, 5.0f};
                if (o)
                    o->SpawnObject(858, x - 83.0f * static_cast<float>(facing), y + 77.0f,
                                   static_cast<int8_t>(-facing), 1, values, 3);
            }
            if (o && o->actionId == 607 && o->sequenceIndex == 2) {
                const bool behind = facing == 1 ? o->x < x : x < o->x;
                if (behind) o->speedX = 80.0f;
            }
            if (x > 2000.0f || x < -720.0f) {
                End();
                if (o) o->ActionCounter() = 1;
                return;
            }
            break;
        }
        case 4:
            speedX = 80.0f;
            speedY = 0.0f;
            if (!o || o->sequenceIndex != 2) {
                End();
                return;
            }
            break;
        case 5:
            SetParameter(1, std::max(P(1) - 0.5f, 1.0f));
            SetVelocityFromAngle(P(0), P(1));
            rotationZ += 12.0f;
            Grow(0.01f);
            if (Fade(10, 11)) return;
            // The usual bounds, with no lower limit on y.
            if (x > 1380.0f || x < -100.0f || y > 1000.0f) {
                End();
                return;
            }
            break;
        default: break;
    }
    Move();
    Animate();
}

}  // namespace dorna
