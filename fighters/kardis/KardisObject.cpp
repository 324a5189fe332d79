// KardisObject: the start and update dispatch, the ellipse placement and
// the shared objects 970 (sparks and the declaration frame), 980 (trail
// emitter), 990 (satellite), 998 (guard spark) and 999 (story carrier).
#include <cmath>

#include "engine/MathUtil.h"
#include "fighters/kardis/Kardis.h"

Kardis* KardisObject::Owner() const { return fighter; }

void KardisObject::StartAction() {
    ClearActionWork(false);
    if (StartNormalObject() || StartSkillObjectA() || StartSkillObjectB() || StartSpellObject() ||
        StartStoryObject() || StartSharedObject())
        return;
    ResetForAction();
}

void KardisObject::Update() {
    if (UpdateNormalObject() || UpdateSkillObjectA() || UpdateSkillObjectB() ||
        UpdateSpellObject() || UpdateStoryObject() || UpdateSharedObject())
        return;
    HandleCommonAction();
}

void KardisObject::PlaceOnEllipse(float radius, float angle, float rotation, float cx, float cy,
                                  float sx, float sy) {
    float px = CosDeg(angle) * radius * sx;
    float py = SinDeg(angle) * radius * sy;
    if (rotation != 0.0f) {
        const float c = CosDeg(rotation), s = SinDeg(rotation);
        const float rx = c * px - s * py;
        py = s * px + c * py;
        px = rx;
    }
    x = cx + static_cast<float>(facing) * px;
    y = cy + py;
}

AnchorPoint KardisObject::OwnerPoint(int32_t i) const {
    return fighter ? fighter->FramePoint(i) : AnchorPoint{};
}

// ---- Shared objects ----

bool KardisObject::StartSharedObject() {
    switch (actionId) {
        case kObjectDeclaration: Start970(); return true;
        case kObjectTrailEmitter: StartTrailEmitter(); return true;
        case kObjectSatellite:
            SelectParameterSequence();
            // Made without parameters (by card 202) it is the card's emblem,
            // not a satellite pair: it makes no satellite.
            if (parameterCount == 0) return true;
            // By the parameter, not the sequence reached: a pattern without
            // the satellite's sequence must not make centres for ever.
            if (TruncToInt32(P(2)) == 0)
                SpawnWith(kObjectSatellite, x, y, facing, 1, {0.0f, 0.0f, 1.0f}, 3, true);
            else
                SetAlpha(0);
            return true;
        case kObjectGuardSpark: SetScale(1.5f); return true;
        case kObjectCarrier:
            SelectParameterSequence();
            TakeCarrierSpeed();
            return true;
        default: return false;
    }
}

bool KardisObject::UpdateSharedObject() {
    switch (actionId) {
        case kObjectDeclaration: Update970(); return true;
        case kObjectTrailEmitter: UpdateTrailEmitter(); return true;
        case kObjectSatellite: Update990(); return true;
        case kObjectGuardSpark: Update998(); return true;
        case kObjectCarrier: CarrierStep(fighter); return true;
        default: return false;
    }
}

void KardisObject::Start970() {
    SelectParameterSequence();
    switch (sequenceIndex) {
        case 0:
        case 1: {
            rotationZ = static_cast<float>(RandomInt(360));
            workValues[0] = static_cast<float>(RandomInt(12)) - 6.0f;
            SetScale(0.5f + 0.1f * static_cast<float>(RandomInt(15)));
            const AnchorPoint a = OwnerPoint(0);
            workValues[1] = fighter ? fighter->x + facing * a.x : x;
            workValues[2] = fighter ? fighter->y - a.y : y;
            break;
        }
        case 2:
        case 3:
        case 4:
        case 5:
            timeStopExemption = 1;
            screenSpace = 1;
            SetAlpha(0);
            break;
        default:
            timeStopExemption = 1;
            screenSpace = 1;
            break;
    }
}

void KardisObject::Update970() {
    switch (sequenceIndex) {
        case 0:
        case 1: {
            const float distance = P(1) * 0.95f;
            SetP(1, distance);
            SetScale(scaleX * 0.98f);
            rotationZ += workValues[0];
            x = workValues[1] + facing * CosDeg(-P(0)) * distance;
            y = workValues[2] + SinDeg(-P(0)) * distance;
            if (Alpha() <= 5) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 5));
            AdvanceOrEnd();
            return;
        }
        case 2:
        case 3: {
            x = 0.0f;
            workValues[0] += P(1);
            workValues[1] += 6.0f;
            const int32_t a = TruncToInt32(128.0f - 127.0f * CosDeg(workValues[1]));
            SetAlpha(static_cast<uint8_t>(std::clamp(a, 0, 255)));
            if (static_cast<float>(actionTicks) >= P(3) && a <= 5) {
                End();
                return;
            }
            if (AdvanceOrEnd()) return;
            SetSourceRect(workValues[0], 0.0f, 1024.0f, 64.0f);
            return;
        }
        case 4:
        case 5:
            x += P(1);
            y = P(0);
            if (static_cast<float>(actionTicks) < P(3)) {
                SetAlpha(Alpha() > 230 ? 255 : static_cast<uint8_t>(Alpha() + 25));
            } else if (FadeOut(15)) {
                return;
            }
            AdvanceOrEnd();
            return;
        default:
            if (actionTicks % 60 == 0 && fighter) fighter->PlayCharacterSe(13);
            if (static_cast<float>(actionTicks) >= P(3)) {
                End();
                return;
            }
            AdvanceOrEnd();
            return;
    }
}

void KardisObject::Update990() {
    if (parameterCount == 0) {
        // The emblem behind her while card 202 fires: it goes with the
        // card's sequence, or each use would leave one more for the round.
        if (!OwnerIn(602, 1)) {
            End();
            return;
        }
        x = fighter->x - 80.0f * fighter->facing;
        y = fighter->y + 130.0f;
        AdvanceOrEnd();
        return;
    }
    if (sequenceIndex == 0) {
        if (fighter) {
            const AnchorPoint p = OwnerPoint(1);
            speedX = (fighter->x + fighter->facing * p.x - x) * facing * 0.1f;
            speedY = (fighter->y - p.y - y) * 0.1f;
        }
        StepAndAdvance();
        return;
    }
    if (objectParent) {
        workValues[0] = 80.0f * CosDeg(static_cast<float>(actionTicks));
        workValues[1] += 0.5f;
        PlaceOnEllipse(100.0f - workValues[0], 8.0f * static_cast<float>(actionTicks),
                       workValues[1], objectParent->x, objectParent->y, 1.0f, 0.5f);
        layer = y > objectParent->y ? -1 : 1;
    }
    const int16_t stance = fighter && fighter->attackFrame ? fighter->attackFrame->extraValues[1]
                                                           : static_cast<int16_t>(-1);
    if (workCounters[0] == 0) {
        actionTicks = 0;
        if (stance == 0) {
            workCounters[0] = 1;
            CreateTrailFromFrame(kObjectTrailPicture, 0, 4.0f, 7, 1, 2);
            SetAlpha(255);
        }
    } else if (stance == 1) {
        workCounters[0] = 0;
        SetAlpha(0);
        DestroyTrail();
    }
    AdvanceOrEnd();
}

void KardisObject::Update998() {
    if (workCounters[0] != 0) {
        if (FadeOut(20)) return;
    } else if (fighter) {
        const int32_t a = fighter->actionId;
        if (a >= 150 && a <= 158) {
            x = fighter->x + facing * 57.0f;
            y = fighter->y + (a >= 154 && a <= 157 ? 60.0f : 132.0f);
        } else {
            workCounters[0] = 1;
            fighter->GuardLatch() = 0;
        }
    }
    AdvanceOrEnd();
}
