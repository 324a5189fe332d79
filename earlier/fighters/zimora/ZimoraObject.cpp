// Zimora's objects: the start every id shares, the dispatch, the shared
// object steps, and the objects of her normals, movement and reactions (the
// B bullets, the C attacks' turning shots, the effect on her body, the back
// dash's stand-in, the get-up effects, the guard spark and the companion of
// her flying reactions).
#include <algorithm>

#include "common/battle/Saturate.h"
#include "earlier/fighters/zimora/Zimora.h"
#include "earlier/fighters/zimora/ZimoraData.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace zimora;

// ---- Shared steps -------------------------------------------------------------

bool ZimoraObject::StepOrEnd() {
    if (!AdvanceFrame()) return false;
    End();
    return true;
}

bool ZimoraObject::Fade(int n, bool dim, bool atMost) {
    const int alpha = Alpha();
    if (atMost ? alpha <= n : alpha < n) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(alpha - n));
    if (dim) {
        // The red and green bytes wrap as bytes do.
        const auto lower = [n](uint32_t c, int shift) {
            const uint8_t v = static_cast<uint8_t>(static_cast<uint8_t>(c >> shift) - n);
            return (c & ~(0xFFu << shift)) | static_cast<uint32_t>(v) << shift;
        };
        color = lower(lower(color, 16), 8);
    }
    return false;
}

bool ZimoraObject::EndOnOwnerHit(int32_t a, int32_t b) {
    if (!BreakOnOwnerHit(0, a, b)) return false;
    End();
    return true;
}

void ZimoraObject::PlaceMask(AttackObject& target, int32_t id, float mx, float my, float sx,
                             float sy, int8_t f) {
    target.SetMaskSprite(id);
    if (!target.maskSprite) return;
    target.maskSprite->x = mx;
    target.maskSprite->y = my;
    target.maskSprite->scaleX = sx;
    target.maskSprite->scaleY = sy;
    target.maskSprite->facing = f;
}

bool ZimoraObject::OwnerIn(int16_t a) const {
    const Zimora* o = Owner();
    return o && o->actionId == a;
}

bool ZimoraObject::OwnerIn(int16_t first, int16_t last) const {
    const Zimora* o = Owner();
    return o && In(o->actionId, first, last);
}

// ---- Start values -----------------------------------------------------------------

void ZimoraObject::StartAction() {
    ClearActionWork();
    if (!StartSkillObject() && !StartSpellObject() && !StartStoryObject()) StartNormalObject();
}

void ZimoraObject::StartNormalObject() {
    const float p0 = Parameter(0);
    // The sequence the third parameter names; a negative one selects none.
    auto select = [this] {
        const int32_t s = TruncToInt32(Parameter(2));
        if (s > 0) SelectSequence(s);
    };
    switch (actionId) {
        case 800:
            select();
            remainingHits = 1;
            rotationZ = p0;
            // Seen only above the floor (1) or inside her hand's shape (2).
            if (sequenceIndex == 1) PlaceOwnMask(992, x, GetGroundHeight() - 3.0f);
            if (sequenceIndex == 2) PlaceOwnMask(990, x, y - 10.0f);
            return;
        case 801:
            select();
            remainingHits = 1;
            rotationZ = p0;
            workValues[0] = 255.0f;
            if (sequenceIndex == 4) SetScale(static_cast<float>(RandomRange(5, 15)) * 0.1f);
            return;
        case 848: select(); return;
        case 849:
            select();
            if (sequenceIndex == 0) {
                speedX = -6.0f;
                speedY = 4.0f;
            } else if (sequenceIndex == 1) {
                speedX = 6.0f;
            }
            return;
        case kObjectTrailEmitter: StartTrailEmitter(); return;
        case 981:
            select();
            if (sequenceIndex == 6) {
                rotationX = 85.0f;
                rotationZ = static_cast<float>(RandomInt(360));
                workValues[0] = static_cast<float>(RandomInt(20)) - 10.0f;
            }
            return;
        case 998:
            rotationX = -30.0f * static_cast<float>(facing);
            rotationY = 65.0f;
            return;
        case 999:
            centreX = 60.0f;
            centreY = 135.0f;
            screenSpace = 0;
            return;
        default: return;
    }
}

// ---- Update dispatch ---------------------------------------------------------------

void ZimoraObject::Update() {
    if (UpdateSkillObject() || UpdateSpellObject() || UpdateStoryObject()) return;
    switch (actionId) {
        case 800: UpdateBullet800(); return;
        case 801: UpdateShot801(); return;
        case 848: UpdateEffect848(); return;
        case 849: UpdateBody849(); return;
        case kObjectTrailEmitter:
            UpdateTrailEmitter();
            if (alive > 0) StepOrEnd();
            return;
        case 981: UpdateGetUp981(); return;
        case 998: UpdateGuardSpark998(); return;
        case 999: UpdateCompanion999(); return;
        default:
            // An id without behaviour only animates.
            AdvanceFrame();
            return;
    }
}

// ---- 800: the B attacks' bullet ---------------------------------------------------------

void ZimoraObject::UpdateBullet800() {
    if (contactState == 5) {
        End();
        return;
    }
    if (sequenceIndex <= 2) {
        if (frameIndex == 0) {
            if (sequenceIndex >= 1 && actionTicks == 5) ReleaseMaskSprite();
            if (EndOnOwnerHit(0, 2)) return;
            if (contactState != 0) {
                // Stopped on the spot; from here it shrinks and fades.
                NextFrame();
                speedX = speedY = 0.0f;
                return;
            }
            rotationZ = Parameter(0);
            SetVelocityFromAngle(Parameter(0), Parameter(1));
        }
        if (frameIndex == 1) {
            scaleX *= 0.85f;
            scaleY *= 0.85f;
            if (Fade(20)) return;
        }
    } else if (sequenceIndex == 3) {
        // A piece held at her while the down B attacks last.
        const Zimora* o = Owner();
        if (OwnerIn(402) && o->frameIndex <= 10) {
            FollowOwner(0.0f, 0.0f);
        } else if (OwnerIn(406) && o->frameIndex <= 11) {
            FollowOwner(0.0f, 30.0f);
        } else if (frameIndex <= 20) {
            SetFrame(21);
            return;
        }
    }
    Move();
    if (OutOfField(-120.0f, 800.0f)) return;
    StepOrEnd();
}

// ---- 801: the C attacks' turning shot ----------------------------------------------------

void ZimoraObject::Burst801() {
    const float burst[3] = {static_cast<float>(RandomInt(360)), 0.0f, 3.0f};
    SpawnObject(801, x, y, facing, 1, burst, 3);
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(RandomInt(360));
        const float speed = static_cast<float>(RandomInt(20) + 10);
        const float spark[3] = {angle, speed, 4.0f};
        SpawnObject(801, x, y, facing, 1, spark, 3);
    }
}

void ZimoraObject::UpdateShot801() {
    const int16_t s = sequenceIndex;
    auto turn = [this](float by) {
        SetScale(1.0f);
        SetParameter(0, Parameter(0) + by);
        SetParameter(1, 10.0f);
    };
    auto pace = [this] { return static_cast<float>(actionTicks) >= Parameter(3); };
    switch (s) {
        case 0:
            if (EndOnOwnerHit(0, 5)) return;
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            if (pace()) {
                NextSequence();
                turn(-90.0f);
                return;
            }
            break;
        case 5:
        case 6:
            if (actionTicks == 0) CreateTrail(kTrailShape, 5.0f, 20, 1, 2);
            if (EndOnOwnerHit(0, 5)) return;
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            if (pace()) {
                SelectSequence(s == 5 ? 7 : 8);
                actionTicks = 0;
                turn(s == 5 ? 90.0f : -90.0f);
                workCounters[0] = 0;
                return;
            }
            break;
        case 1:
        case 7:
        case 8:
            if (s == 1 && actionTicks == 0) CreateTrail(kTrailShape, 5.0f, 20, 1, 2);
            if (EndOnOwnerHit(0, 5)) return;
            CountGrazeAndRearm(5);
            if (contactState != 0) {
                NextSequence();
                speedX = speedY = 0.0f;
                Burst801();
                return;
            }
            if (s != 1 && pace() && workCounters[0] == 0) {
                SetParameter(0, Parameter(0) + (s == 7 ? 45.0f : -45.0f));
                workCounters[0] = 1;
            }
            SetParameter(1, std::min(Parameter(1) + 1.0f, 30.0f));
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            if (x > 1680.0f || x < -400.0f || y > 1400.0f || y < -520.0f) {
                End();
                return;
            }
            break;
        case 2:
            scaleX *= 0.98f;
            scaleY *= 0.98f;
            if (actionTicks >= 10) {
                trail.reset();
                if (Fade(15, true)) return;
            } else {
                workValues[0] = std::max(workValues[0] - 25.0f, 0.0f);
                if (trail)
                    trail->SetVertexColor(
                        static_cast<uint32_t>(std::clamp(TruncToInt32(workValues[0]), 0, 255))
                            << 24 |
                        0xFFFFFFu);
            }
            break;
        case 3:
            scaleX += 0.3f;
            scaleY += 0.3f;
            if (Fade(10, true)) return;
            break;
        case 4:
            if (actionTicks >= 20 && Fade(10, true)) return;
            SetParameter(1, Parameter(1) * 0.9f);
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            break;
        default: break;
    }
    Move();
    StepOrEnd();
}

// ---- 848: the effect on her body during the normals -----------------------------------

void ZimoraObject::UpdateEffect848() {
    bool kept = true;
    switch (sequenceIndex) {
        case 0: kept = OwnerIn(301); break;
        case 1: kept = OwnerIn(306) || OwnerIn(408); break;
        case 2: kept = OwnerIn(305) || OwnerIn(309); break;
        case 3: kept = OwnerIn(307); break;
        case 5: kept = OwnerIn(321) || OwnerIn(322); break;
        case 6: kept = OwnerIn(304) || OwnerIn(418); break;
        default: break;
    }
    if (sequenceIndex != 4) {
        if (!kept) {
            End();
            return;
        }
        FollowOwner(0.0f, 0.0f);
    }
    const Zimora* o = Owner();
    if (o && o->hitStop == 0 && StepOrEnd()) return;
    if (frameIndex == 0 && frameTimer == 0) End();
}

// ---- 849: the back dash's stand-in ------------------------------------------------------

void ZimoraObject::UpdateBody849() {
    if (sequenceIndex == 0) {
        speedY -= 0.1f;
        if (actionTicks >= 60 && Fade(10)) return;
        Move();
    } else if (sequenceIndex == 1) {
        Zimora* o = Owner();
        if (!o || o->actionId != kActionDashBack) {
            End();
            return;
        }
        speedY -= 0.1f;
        if (GetGroundHeight() >= y + speedY) {
            // It lands: she steps out where it fell.
            End();
            o->SelectSequence(6);
            o->facing = facing;
            return;
        }
        Move();
    }
    StepOrEnd();
}

// ---- 981: the effects of getting up -----------------------------------------------------

void ZimoraObject::UpdateGetUp981() {
    const Zimora* o = Owner();
    const bool gettingUp = o && In(o->actionId, 197, 199);
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1) {
        if (gettingUp && o->frameIndex <= 8) {
            x = o->x;
            y = o->y;
        }
        if (s == 1 && gettingUp && o->frameIndex >= 9) {
            NextSequence();
            return;
        }
    } else if (s == 3 || s == 4) {
        if (gettingUp && In(o->frameIndex, 10, 22)) {
            x = o->x;
            y = o->y + 228.0f;
        }
        if (s == 4 && gettingUp && o->frameIndex >= 22) {
            NextSequence();
            return;
        }
    } else if (s == 6) {
        rotationZ += workValues[0];
        workValues[0] *= 0.95f;
        scaleX += Parameter(1);
        scaleY += Parameter(1);
        SetParameter(1, Parameter(1) * 0.95f);
        if (Fade(5)) return;
    }
    if (StepOrEnd()) return;
    if (JustEntered(3) || JustEntered(6)) End();
}

// ---- 998: the guard spark ---------------------------------------------------------------

void ZimoraObject::UpdateGuardSpark998() {
    rotationZ += Parameter(0);
    Zimora* o = Owner();
    if (sequenceIndex == 0 && o) {
        const float f = static_cast<float>(facing);
        const int16_t a = o->actionId;
        if (In(a, 150, 153)) {
            x = o->x + 80.0f * f;
            y = o->y + 130.0f;
        } else if (In(a, 154, 157)) {
            x = o->x + 60.0f * f;
            y = o->y + 80.0f;
        } else if (a == 158) {
            x = o->x + 75.0f * f;
            y = o->y + 140.0f;
        } else {
            NextSequence();
            o->GuardSparkShown() = 0;
        }
    } else if (sequenceIndex == 1 && Fade(10)) {
        return;
    }
    StepOrEnd();
}

// ---- 999: the companion of her flying reactions -------------------------------------------

void ZimoraObject::UpdateCompanion999() {
    Zimora* o = Owner();
    if (!o) {
        End();
        return;
    }
    SetAlpha(o->Alpha());
    if (sequenceIndex == 0) y = o->y;
    if (sequenceIndex <= 2) x = o->x;
    o->hitObjectActive = 1;
    const int16_t a = o->actionId;
    const bool freshReaction = In(a, 70, 88) || a == 180 || a == 181 || a == 145 || In(a, 100, 111);
    if (freshReaction && o->sequenceIndex == 0 && o->frameIndex == 0) {
        End();
        o->hitObjectActive = 0;
        return;
    }
    if (sequenceIndex == 0 && (a == 96 || a == 97) && o->sequenceIndex == 3) {
        NextSequence();
        rotationZ = 0.0f;
        return;
    }
    const bool standing = In(a, 197, 199) || a == 771 || a == 796;
    if ((sequenceIndex == 1 || sequenceIndex == 2) && standing && o->sequenceIndex == 0 &&
        o->frameIndex == 1) {
        SelectSequence(3);
        return;
    }
    if (sequenceIndex == 0) rotationZ -= 35.0f;
    if (AdvanceFrame()) {
        End();
        o->hitObjectActive = 0;
    }
}

}  // namespace dorna
