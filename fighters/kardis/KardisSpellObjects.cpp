// KardisObject: the objects of spell cards 200..209: the blast 850, the orb
// and its beam 851, the sweeping beams 852, the rotating ring 853, the
// orbiting suns 854, the sun 855, the pulling sun 856, the travelling wave
// 857, the charge 858 and the dive aura 859.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/kardis/Kardis.h"

namespace {

constexpr uint32_t kToRed = CharacterObjectExBase::kFadeBlue | CharacterObjectExBase::kFadeGreen;
constexpr uint32_t kToBlue = CharacterObjectExBase::kFadeGreen | CharacterObjectExBase::kFadeRed;

float Scaled(float n, float scale) { return n * static_cast<float>(TruncToInt32(scale)); }

}  // namespace

// ---- Shared steps ----

bool KardisObject::FadeToRed(int32_t n) { return FadeChannels(n, kToRed, true); }
bool KardisObject::FadeToBlue(int32_t n) { return FadeChannels(n, kToBlue, true); }

void KardisObject::HalfBox(float a, float b) {
    const int32_t w = TruncToInt32(a);
    const int32_t h = TruncToInt32(b);
    SetHitRect(-w, h, w, -h, 0, 0, 0);
}

void KardisObject::SetBlueGreen(int32_t v) {
    const uint32_t b = static_cast<uint32_t>(v) & 0xFFu;
    color = (color & 0xFFFF0000u) | b << 8 | b;
}

void KardisObject::RearmAt(int16_t& counter, int32_t limit) {
    if (contactState == 0) return;
    if (++counter < limit) return;
    counter = 0;
    contactState = 0;
}

bool KardisObject::OwnerInEither(int16_t a, int16_t b) const {
    return fighter && (fighter->actionId == a || fighter->actionId == b);
}

bool KardisObject::GlowOnParent() {
    if (!TakeParentPlaceAndScale()) {
        End();
        return true;
    }
    return objectParent->workCounters[0] == 2 && FadeToBlue(12);
}

bool KardisObject::SparkFromParent() {
    if (!objectParent) {
        End();
        return true;
    }
    x = objectParent->x + CosDeg(-P(0)) * workValues[0] * facing;
    y = objectParent->y + SinDeg(-P(0)) * workValues[0];
    workValues[0] += P(1);
    SetP(1, P(1) * 0.96f);
    SetScale(scaleX * 0.98f);
    return FadeToBlue(10);
}

void KardisObject::AtOwnerHand() {
    x = fighter->AnchorX();
    y = fighter->AnchorY();
}

// ---- Starts ----

bool KardisObject::StartSpellObject() {
    if (actionId < 850 || actionId > 859) return StartLaterSpellObject();
    SelectParameterSequence();
    const int16_t kind = sequenceIndex;
    switch (actionId) {
        case 850: Start850(); return true;
        case 851:
            if (kind == 7) {
                timeStopExemption = 1;
                Emit(851, x, y, 1, {0.0f, 0.0f, 8.0f}, true);
            } else if (kind == 8) {
                timeStopExemption = 1;
            } else if (kind == 9) {
                timeStopExemption = 1;
                if (objectParent) {
                    x = objectParent->x + CosDeg(-P(0)) * P(1) * facing;
                    y = objectParent->y - SinDeg(-P(0)) * P(1);
                }
                SetScale(1.0f + 0.1f * RandomFloat(20));
            } else if (kind == 11) {
                SetScale(1.0f + 0.1f * RandomFloat(20));
            }
            return true;
        case 852:
            SetScale(4.0f);
            rotationZ = -30.0f;
            if (kind == 2) SetScale(3.0f);
            if (kind == 5) {
                SetScale(1.0f);
                rotationX = static_cast<float>(RandomUInt32() % 20) - 50.0f;
                rotationY = static_cast<float>(RandomUInt32() % 20) + 50.0f;
                rotationZ = static_cast<float>(RandomUInt32() % 360);
            }
            return true;
        case 853: Start853(); return true;
        case 854:
            if (kind == 0 || kind == 5) {
                remainingHits = 0;
                SetScale(0.0f);
            }
            return true;
        case 855:
        case 856: StartSun(); return true;
        case 857:
            if (kind == 0) workValues[0] = 0.3f;
            if (kind == 3) {
                workValues[1] = 0.3f;
                scaleX = 0.0f;
                remainingHits = 1;
                Emit(857, x, y, 1, {0.0f, 0.0f, 5.0f}, true);
            }
            if (kind == 7) {
                rotationZ = RandomFloat(360);
                SetScale(0.8f + 0.1f * RandomFloat(4));
                workValues[0] = RandomFloat(6) - 3.0f;
            }
            return true;
        case 858:
            rotationZ = P(0);
            if (kind == 1) {
                rotationZ = RandomFloat(360);
                rotationY = 70.0f;
                SetScale(0.5f);
            }
            if (kind == 3) SetScale(0.0f);
            return true;
        case 859:
            if (kind == 3) {
                SetScale(0.75f + 0.1f * RandomFloat(10));
                rotationZ = RandomFloat(360);
            }
            return true;
        default: return false;
    }
}

void KardisObject::Start850() {
    switch (sequenceIndex) {
        case 7:
            remainingHits = 6;
            rotationZ = P(0);
            workValues[0] = 0.25f;
            for (int32_t i = 0; i < 12; ++i) Emit(802, x, y, 1, {RandomFloat(360), P(0), 3.0f});
            Emit(802, x, y, 1, {P(0), P(0), 1.0f});
            for (int32_t i = 0; i < 20; ++i)
                Emit(850, x, y, 1, {18.0f * static_cast<float>(i), 20.0f, 8.0f});
            return;
        case 8:
            rotationZ = P(0);
            SetScale(2.0f);
            return;
        case 6: rotationZ = P(0); return;
        case 5:
            rotationZ = RandomFloat(360);
            SetScale(0.5f + 0.1f * RandomFloat(10));
            workValues[0] = RandomFloat(6) - 3.0f;
            return;
        default: return;
    }
}

void KardisObject::Start853() {
    if (sequenceIndex == 0) {
        timeStopExemption = 1;
        for (int32_t i = 0; i < 12; ++i)
            Emit(853, x, y, 1, {30.0f * static_cast<float>(i), 0.0f, 2.0f}, true);
    } else if (sequenceIndex == 2) {
        workValues[1] = 10.0f;
        Emit(853, x, y, 1, {0.0f, 0.0f, 1.0f}, true);
        if (objectParent) PlaceOnRing(0.0f);
    } else if (sequenceIndex == 1 && objectParent) {
        const float w = objectParent->workValues[0];
        rotationX = w;
        rotationY = 2.0f * w;
        SetBlueGreen(TruncToInt32(127.0f * SinDeg(2.0f * w) + 127.0f));
    }
}

void KardisObject::StartSun() {
    const int16_t kind = sequenceIndex;
    const bool pulling = actionId == 856;
    switch (kind) {
        case 0:
            workValues[1] = pulling ? 10.0f : 3.0f;
            remainingHits = 99;
            Emit(actionId, x, y, 1, {0.0f, 1.0f, 1.0f}, true);
            SetScale(0.1f);
            if (pulling) {
                Emit(856, x, 0.0f, -1, {0.0f, 1.0f, 5.0f}, true);
            } else {
                SetMaskSprite(995);
                if (maskSprite) {
                    maskSprite->scaleX = maskSprite->scaleY = 20.0f;
                    maskSprite->x = x;
                    maskSprite->y = 0.0f;
                    maskSprite->facing = facing;
                }
            }
            return;
        case 2:
            if (pulling)
                SetScale(objectParent ? objectParent->scaleX : 1.0f);
            else
                SetScale(P(1) * 0.5f);
            return;
        case 3:
            rotationZ = RandomFloat(360);
            SetScale(P(1));
            return;
        case 4:
            timeStopExemption = 1;
            SetScale(3.0f);
            return;
        case 5: color &= 0x00FF0000u; return;
        default: return;
    }
}

// ---- Updates ----

bool KardisObject::UpdateSpellObject() {
    switch (actionId) {
        case 850: Update850(); return true;
        case 851: Update851(); return true;
        case 852: Update852(); return true;
        case 853: Update853(); return true;
        case 854: Update854(); return true;
        case 855:
        case 856: UpdateSun(); return true;
        case 857: Update857(); return true;
        case 858: Update858(); return true;
        case 859: Update859(); return true;
        default: return UpdateLaterSpellObject();
    }
}

void KardisObject::Update850() {
    switch (sequenceIndex) {
        case 7: {
            if (x > 1880.0f || x < -600.0f || y < -600.0f) {
                End();
                return;
            }
            if (actionTicks % 2 == 0) {
                const float dy = (RandomFloat(200) - 100.0f) * scaleY;
                const float dx = (RandomFloat(200) - 100.0f) * scaleX;
                Emit(850, x + dx, y + dy, 1, {0.0f, 0.0f, 5.0f});
            }
            if (actionTicks % 3 == 0) {
                const float dy = (RandomFloat(300) - 150.0f) * scaleY;
                const float dx = (RandomFloat(300) - 150.0f) * scaleX;
                Emit(802, x + dx, y + dy, 1, {0.0f, 0.0f, 4.0f});
            }
            if (actionTicks % 2 == 0) Emit(802, x, y, 1, {RandomFloat(360), P(0), 3.0f});
            HalfBox(Scaled(48.0f, scaleX), Scaled(48.0f, scaleY));
            CountHitAndRearm(0);
            RearmAt(workCounters[0], 5);
            SetScale(scaleX + workValues[0]);
            workValues[0] = std::max(workValues[0] - 0.01f, 0.005f);
            SetP(1, P(1) + 0.5f);
            VelocityFromParameters();
            Move();
            break;
        }
        case 8:
            SetScale(scaleX * 0.98f);
            if (FadeToRed(4)) return;
            SetP(1, P(1) * 0.99f);
            VelocityFromParameters();
            Move();
            break;
        case 6:
            SetScale(scaleX + 0.025f);
            if (FadeToRed(10)) return;
            break;
        case 5:
            SetScale(scaleX + 0.05f);
            rotationZ += workValues[0];
            speedX = std::min(speedX + 0.5f, 10.0f);
            x += static_cast<float>(facing) * speedX;
            if (AdvanceOrEnd()) return;
            if (EnteredSequence(6)) End();
            return;
        default: break;
    }
    AdvanceOrEnd();
}

void KardisObject::Update851() {
    const int16_t kind = sequenceIndex;
    if ((kind >= 7 && kind <= 9) && !OwnerIn(601)) {
        End();
        return;
    }
    switch (kind) {
        case 7:
            facing = fighter->facing;
            AtOwnerHand();
            if (actionTicks <= 30) {
                const float a = RandomFloat(360);
                const float d = RandomFloat(250) + 100.0f;
                Emit(851, x, y, 1, {a, d, 9.0f}, true);
            }
            SetScale(scaleX + P(1));
            SetP(1, std::max(P(1) - 0.1f, 0.025f));
            if (fighter->sequenceIndex == 2) {
                remainingHits = 1;
                SetP(1, 0.5f);
                SelectSequence(10);
                return;
            }
            break;
        case 8:
            if (workCounters[0] == 0) {
                if (TakeParentPlaceAndScale() && objectParent->sequenceIndex == 10)
                    workCounters[0] = 1;
            } else {
                timeStopExemption = 0;
                SetScale(scaleX + 0.2f);
                if (FadeOut(15)) return;
            }
            break;
        case 9:
            if (objectParent) {
                if (objectParent->sequenceIndex != 7) {
                    End();
                    return;
                }
                x = objectParent->x + CosDeg(-P(0)) * P(1) * facing;
                y = objectParent->y - SinDeg(-P(0)) * P(1);
                SetP(1, P(1) * 0.98f);
            }
            SetScale(scaleX * 0.9f);
            if (FadeOut(8)) return;
            break;
        case 10:
            timeStopExemption = 0;
            if (!fighter || fighter->actionId != 601 || fighter->sequenceIndex >= 3)
                workCounters[0] = 1;
            if (workCounters[0] == 0) {
                HalfBox(Scaled(60.0f, scaleX), Scaled(48.0f, scaleY));
                CountHitAndRearm(0);
                CountGuardAndRearm(0);
                if (contactState != 0 && ++workCounters[1] >= 4) {
                    workCounters[1] = 0;
                    ArmHits(1);
                }
                SetScale(scaleX + 3.0f * P(1));
                x = fighter->x + facing * (fighter->AnchorDX() + 60.0f * scaleX);
                y = fighter->y - fighter->AnchorDY();
                SetP(1, std::max(P(1) - 0.05f, 0.05f));
            } else {
                remainingHits = 0;
                if (FadeToRed(8)) return;
            }
            break;
        case 6:
            SetScale(scaleX + 0.2f);
            if (FadeToRed(20)) return;
            break;
        case 11:
            SetP(1, P(1) * 0.9f);
            VelocityFromParameters();
            SetScale(scaleX * 0.95f);
            if (FadeOut(8)) return;
            Move();
            break;
        default: break;
    }
    AdvanceOrEnd();
}

void KardisObject::Update852() {
    const auto atHand = [this] {
        if (!fighter) return;
        x = fighter->x + 25.0f * facing;
        y = fighter->y + 150.0f;
    };
    const bool ownerBeams = fighter && fighter->actionId == 602 && fighter->sequenceIndex == 1;
    // The released beam flies off and thins; true when it ended.
    const auto release = [this] {
        scaleY *= 0.75f;
        scaleX += 0.2f;
        if (actionTicks == 40) {
            End();
            return true;
        }
        SetVelocityFromAngle(-30.0f, 10.0f);
        Move();
        return false;
    };
    switch (sequenceIndex) {
        case 0:
            CountHitAndRearm(0);
            if (actionTicks % 3 == 0) ArmHits(1);
            atHand();
            if (ownerBeams && actionTicks <= 90) {
                scaleY += 0.001f;
                break;
            }
            NextSequence();
            if (sequenceIndex == 1 && release()) return;
            break;
        case 1:
            if (release()) return;
            break;
        case 2:
            atHand();
            if (!ownerBeams || actionTicks > 70) {
                NextSequence();
                if (sequenceIndex == 3) {
                    SetScale(scaleX - 0.01f);
                    if (FadeChannels(10, 0, false)) return;
                }
            }
            break;
        case 3:
            SetScale(scaleX - 0.01f);
            if (FadeChannels(10, 0, false)) return;
            break;
        case 4:
            atHand();
            SetScale(scaleX + 0.15f);
            if (FadeChannels(20, 0, false)) return;
            break;
        case 5:
            SetVelocityFromAngle(-30.0f, 60.0f);
            Move();
            rotationZ += 30.0f;
            SetScale(scaleX + 0.4f);
            if (FadeChannels(20, 0, false)) return;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

// A ring member of 853 on its circle round the centre, the facing
// mirroring both axes; `spin` turns its colour with its age.
void KardisObject::PlaceOnRing(float spin) {
    const float w = objectParent->workValues[0] + P(0);
    workValues[0] = w;
    x = objectParent->x + CosDeg(-w) * P(1) * facing;
    y = objectParent->y + SinDeg(-w) * P(1) * facing;
    SetBlueGreen(TruncToInt32(127.0f * SinDeg(2.0f * w + spin) + 127.0f));
    SetScale(1.0f + 0.1f * SinDeg(2.0f * w));
}

void KardisObject::Update853() {
    int16_t& state = workCounters[0];
    switch (sequenceIndex) {
        case 0:
            VelocityFromParameters();
            workValues[0] += 6.0f;
            if (state == 0) {
                if (!OwnerInEither(603, 653)) {
                    End();
                    return;
                }
                if (fighter->sequenceIndex == 3 && fighter->frameIndex == 2) {
                    state = 1;
                    float a = 0.0f;
                    if (target)
                        a = -Atan2Deg(target->y + 100.0f - y,
                                      (target->x - x) * static_cast<float>(facing));
                    SetP(0, std::clamp(a, -20.0f, 20.0f));
                    SetP(1, 20.0f);
                    timeStopExemption = 0;
                }
            } else {
                const int16_t a = fighter ? fighter->actionId : 0;
                if (a >= 600 && a <= 689 && a != 603 && a != 653) {
                    End();
                    return;
                }
                SetP(1, P(1) - 0.25f);
            }
            if (contactState != 0 && workCounters[2] <= 0) workCounters[2] = 20;
            --workCounters[2];
            Move();
            // Launched, the ring slows and flies back without end: it ends
            // far outside the stage, where no one can meet it.
            if (state == 1 && EndOutside(-600.0f, 1880.0f, -600.0f, 1600.0f)) return;
            break;
        case 2: {
            KardisObject* parent = parentObject;
            if (!parent) state = 1;
            if (state == 0) {
                CountHitAndRearm(0);
                timeStopExemption = parent->timeStopExemption;
                if (contactState == 0 && parent->workCounters[2] > 0) contactState = 1;
                if (contactState != 0 && parent->workCounters[2] == 0) contactState = 0;
                parent->contactState = contactState;
                SetP(1, P(1) + workValues[1]);
                workValues[1] = std::max(workValues[1] - 0.3f, 0.0f);
                PlaceOnRing(0.5f * static_cast<float>(actionTicks));
                if (parent->workCounters[0] == 1 && workCounters[1] == 0) {
                    workCounters[1] = 1;
                    remainingHits = 99;
                }
            } else {
                timeStopExemption = 0;
                remainingHits = 0;
                SetScale(scaleX * 0.98f);
                if (FadeOut(10)) return;
            }
            break;
        }
        case 1:
            if (state == 0) {
                if (!objectParent) {
                    End();
                    return;
                }
                timeStopExemption = objectParent->timeStopExemption;
                x = objectParent->x;
                y = objectParent->y;
                const float w = objectParent->workValues[0];
                const float t = 0.5f * static_cast<float>(actionTicks);
                rotationX = 2.0f * w + t;
                rotationY = w + t;
                SetBlueGreen(TruncToInt32(127.0f * SinDeg(2.0f * w) + 127.0f));
                if (objectParent->workCounters[0] != 0) state = 1;
            } else {
                timeStopExemption = 0;
                if (FadeOut(20)) return;
            }
            break;
        default: break;
    }
    AdvanceOrEnd();
}

void KardisObject::Update854() {
    const int16_t kind = sequenceIndex;
    int16_t& released = workCounters[1];
    const bool ownerHolds = fighter && fighter->actionId == 604 && fighter->sequenceIndex <= 2;
    if (kind == 0 || kind == 5) {
        if (released == 0) {
            const bool outer = kind == 5;
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            if (contactState != 0 && ++workCounters[3] >= 15) {
                workCounters[3] = 0;
                contactState = 0;
                if (!outer) remainingHits = 1;
            }
            if (workValues[2] < 1.0f) {
                workValues[2] += 0.1f;
                if (workValues[2] > 1.0f) {
                    workValues[2] = 1.0f;
                    remainingHits = 99;
                }
            }
            SetScale((1.0f + 0.1f * SinDeg(4.0f * static_cast<float>(actionTicks))) *
                     workValues[2]);
            SetP(0, outer ? P(0) - workValues[0] : P(0) + workValues[0]);
            workValues[0] = std::min(workValues[0] + 0.05f, outer ? 8.0f : 10.0f);
            workCounters[0] = static_cast<int16_t>(std::min(workCounters[0] + 2, 90));
            workValues[1] = SinDeg(static_cast<float>(workCounters[0])) * (outer ? 450.0f : 270.0f);
            workValues[3] += workValues[4];
            workValues[4] += 0.05f;
            if (fighter) {
                x = fighter->x + CosDeg(-P(0)) * workValues[1] * facing;
                y = fighter->y + 100.0f - SinDeg(-P(0)) * workValues[1] * 0.15f + workValues[3];
            }
            layer = SinDeg(P(0)) > 0.0f ? -1 : 1;
            if (!ownerHolds) released = 1;
            if (actionTicks % 20 == 0) Emit(854, x, y, layer, {0.0f, 0.0f, 1.0f}, true);
        } else {
            remainingHits = 0;
            SetScale(scaleX * 0.8f);
            if (FadeToRed(5)) return;
        }
    } else if (kind == 1) {
        SetScale(scaleX + 0.03f);
        if (FadeToRed(5)) return;
        if (!objectParent || objectParent->workCounters[1] != 0) {
            End();
            return;
        }
        x = objectParent->x;
        y = objectParent->y;
        layer = objectParent->layer;
    } else if (kind >= 2 && kind <= 4) {
        if (kind == 2) rotationZ += 3.0f;
        if (kind == 3) rotationZ -= 3.0f;
        if (kind == 4) rotationZ = RandomFloat(360);
        if (!OwnerIn(604)) {
            End();
            return;
        }
        if (fighter->sequenceIndex > 2) released = 1;
        if (released == 0) {
            if (kind != 4 && scaleX < 1.0f) SetScale(scaleX + 0.025f);
            AtOwnerHand();
        } else {
            SetScale(scaleX * (kind == 4 ? 0.95f : 0.98f));
            if (FadeToRed(kind == 2 ? 5 : 10)) return;
        }
    }
    AdvanceOrEnd();
}

// The suns of 855 (falling, with its ground light) and 856 (pulling).
void KardisObject::UpdateSun() {
    const bool pulling = actionId == 856;
    int16_t& state = workCounters[0];
    switch (sequenceIndex) {
        case 0:
            if (pulling) {
                rotationZ += 3.0f;
            } else {
                rotationZ += workValues[1];
                if (maskSprite) maskSprite->x = x;
            }
            if (state == 0 && (pulling ? HoldPullingSun() : HoldFallingSun())) return;
            if (state == 1 && (remainingHits <= 0 || y <= 0.0f)) state = 2;
            if (state == 2) {
                ScaleVelocity(0.95f);
                workValues[1] *= 0.95f;
                remainingHits = 0;
                SetScale(scaleX * 0.98f);
                if (FadeToBlue(6)) return;
            }
            if (state < 2) SunAttack();
            Move();
            break;
        case 1:
            if (GlowOnParent()) return;
            break;
        case 2:
            if (pulling ? SpiralIn() : SparkFromParent()) return;
            break;
        case 3:
            if (pulling) {
                if (objectParent) {
                    x = objectParent->x;
                    y = objectParent->y;
                }
                SetScale(scaleX * 0.96f);
            } else {
                SetScale(scaleX + 0.1f);
            }
            if (FadeOut(10)) return;
            break;
        case 4:
            if (!(pulling ? OwnerIn(606) : OwnerInEither(605, 655))) {
                End();
                return;
            }
            SetScale(scaleX * (pulling ? 1.02f : 0.95f));
            rotationZ = RandomFloat(360);
            speedX = (fighter->x + fighter->AnchorDX() * facing - x) * 0.2f * facing;
            speedY = (fighter->AnchorY() - y) * 0.2f;
            if (fighter->sequenceIndex >= (pulling ? 3 : 2)) {
                End();
                return;
            }
            Move();
            break;
        case 5:
            if (state == 0) {
                if (!objectParent) {
                    state = 1;
                } else {
                    x = objectParent->x;
                    y = 0.0f;
                    GroundLight();
                }
            }
            if (state != 0 && FadeToRed(15)) return;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

// The falling sun held at the hand (true: the update ends).
bool KardisObject::HoldFallingSun() {
    if (!OwnerInEither(605, 655)) {
        workCounters[0] = 2;
        return true;
    }
    AtOwnerHand();
    y += workValues[0];
    SetScale(scaleX + 0.025f);
    workValues[0] += 2.0f;
    if (fighter->sequenceIndex == 3 && fighter->frameIndex >= 2) {
        workCounters[0] = 1;
        speedX = 3.0f;
        speedY = -2.0f;
        Emit(855, x, 0.0f, -1, {0.0f, 1.0f, 5.0f}, true);
        fighter->PlayCharacterSe(106);
    }
    return false;
}

// The pulling sun held before the hand: it draws the opponent in and eats
// up to four cards, each letting it grow one step (true: the update ends).
bool KardisObject::HoldPullingSun() {
    int16_t& state = workCounters[0];
    if (!OwnerIn(606)) {
        state = 2;
        return true;
    }
    x = fighter->x + (fighter->AnchorDX() + workValues[0]) * facing;
    y = fighter->AnchorY();
    workValues[1] *= 0.9f;
    scaleX = std::min(scaleX + 0.05f, static_cast<float>(workCounters[1]) + 1.0f);
    scaleY = scaleX;
    workValues[0] += 1.0f + workValues[1];
    if (const Character* o = fighter->target) {
        const bool away = (o->facing == 1 && x < o->x) || (o->facing == -1 && x > o->x);
        fighter->pushSpeed = away ? -scaleX : scaleX;
    }
    if (fighter->sequenceIndex == 4) state = 2;
    if (++workCounters[2] < 60) return false;
    if (workCounters[1] < 4 && fighter->handCount > 0) {
        fighter->UseHandCard(0, 1, 0);
        fighter->PlayCharacterSe(108);
        SpawnEffect(115, x, y, facing, 1);
        ++workCounters[1];
        workCounters[2] = 0;
    } else if (workCounters[2] >= 10 * (workCounters[1] + 6)) {
        state = 2;
        fighter->SelectSequence(4);
        return true;
    }
    return false;
}

// The suns' attack while held or falling: contact pauses, the hit box and
// the sparks and rings they throw off.
void KardisObject::SunAttack() {
    const bool pulling = actionId == 856;
    CountHitAndRearm(0);
    RearmAt(workCounters[pulling ? 3 : 1], pulling ? 5 : 3);
    if (scaleX > (pulling ? 0.2f : 0.5f)) HalfBox(65.0f * scaleX, 65.0f * scaleY);
    if (actionTicks % 2 == 0) {
        if (pulling) {
            const float a = RandomFloat(360);
            const float d = RandomFloat(15) * scaleX + 65.0f * scaleX;
            Emit(856, x + CosDeg(-a) * d * facing, y + SinDeg(-a) * d, 1, {a, d, 2.0f}, true);
        } else {
            const float a = RandomFloat(360);
            const float v = RandomFloat(5) * scaleX + 5.0f;
            Emit(855, x, y, 1, {a, v, 2.0f}, true);
        }
    }
    if (actionTicks % 15 == 0)
        Emit(actionId, x, y, -1, {0.0f, (pulling ? 2.0f : 1.0f) * scaleX, 3.0f}, true);
}

// The ground light under a sun: 855's brightens as its sun comes down
// (555 high: unseen, below 300: full); 856's as its sun grows (scale 1:
// unseen, 3: full). Never larger than its sun.
void KardisObject::GroundLight() {
    float s = 0.0f;
    int32_t v = 0;
    if (actionId == 855) {
        const float h = objectParent->y;
        if (h < 300.0f) {
            v = 255;
            s = 4.0f;
        } else if (h < 555.0f) {
            v = 555 - TruncToInt32(h);
            s = (555.0f - h) / 255.0f * 4.0f;
        }
    } else {
        const float g = objectParent->scaleX;
        if (g >= 3.0f) {
            v = 255;
            s = 4.0f;
        } else if (g > 1.0f) {
            v = TruncToInt32((g - 1.0f) * 0.5f * 255.0f);
            s = (g - 1.0f) * 2.0f;
        }
    }
    SetAlpha(static_cast<uint8_t>(v & 0xFF));
    SetBlueGreen(v);
    SetScale(std::min(s, objectParent->scaleX));
}

void KardisObject::Update857() {
    switch (sequenceIndex) {
        case 8:
            if (actionTicks % 10 == 0) {
                if (fighter) fighter->PlayCharacterSe(109);
                Emit(857, x, GetGroundHeight(), 1, {0.0f, 0.0f, 0.0f});
            }
            x += static_cast<float>(facing) * 17.5f;
            if (actionTicks >= 180 || x > 1380.0f || x < -100.0f) {
                End();
                return;
            }
            break;
        case 0:
        case 1:
        case 2: {
            SetScale(scaleX + workValues[0]);
            workValues[0] *= 0.8f;
            if (sequenceIndex == 1 && actionTicks >= 10) {
                NextSequence();
                return;
            }
            if (AdvanceOrEnd()) return;
            if (EnteredSequence(3)) {
                End();
                return;
            }
            if (!EnteredSequence(1)) return;
            Emit(857, x, y, 1, {0.0f, 0.0f, 3.0f}, true);
            Emit(857, x, y, 1, {0.0f, 0.0f, 6.0f});
            ShakeCamera(5.0f);
            for (int32_t i = 0; i < 8; ++i) {
                const float a = RandomFloat(25) + 45.0f * static_cast<float>(i);
                Emit(857, x, y, SinDeg(-a) < 0.0f ? 1 : -1, {a, 25.5f, 7.0f});
            }
            return;
        }
        case 3:
            workValues[0] += 20.0f;
            scaleX = (1.0f + 0.1f * static_cast<float>(actionTicks % 2)) * workValues[1];
            workValues[1] = std::min(workValues[1] + 0.2f, 1.0f);
            CountHitAndRearm(0);
            CountGuardAndRearm(3);
            if (!objectParent) {
                End();
                return;
            }
            if (objectParent->sequenceIndex > 1) {
                SetScale(4.0f);
                workValues[0] = RandomFloat(256);
                NextSequence();
                return;
            }
            break;
        case 4:
            if (BeamTail()) return;
            break;
        case 5:
            if (!objectParent) {
                End();
                return;
            }
            if (objectParent->sequenceIndex == 4 && objectParent->actionTicks >= 10) {
                SetScale(scaleX * 0.95f);
                if (FadeWithBlueGreen(10, 20)) return;
            }
            break;
        case 6:
            SetScale(scaleX + 0.4f);
            if (FadeWithBlueGreen(15, 20)) return;
            break;
        case 7:
            rotationZ += workValues[0];
            workValues[0] *= 0.95f;
            SetScale(scaleX + 0.01f);
            VelocityFromParameters();
            SetP(1, P(1) * 0.95f);
            workValues[1] += 0.1f;
            speedY += workValues[1];
            if (FadeToRed(5)) return;
            x += static_cast<float>(facing) * speedX;
            y += speedY * 0.25f;
            break;
        default: break;
    }
    if (AdvanceOrEnd()) return;
    if (sequenceIndex == 3 || sequenceIndex == 4) SetSourcePosition(workValues[0], 0.0f);
}

// Alpha below n ends the object; otherwise it drops by n and the blue and
// green bytes by `colour`, stopping at 0.
bool KardisObject::FadeWithBlueGreen(int32_t n, int32_t colour) {
    if (FadeOut(n)) return true;
    const auto drop = [this, colour](int shift) {
        const int32_t v = static_cast<int32_t>(color >> shift & 0xFFu) - colour;
        color = (color & ~(0xFFu << shift)) | static_cast<uint32_t>(std::max(v, 0)) << shift;
    };
    drop(0);
    drop(8);
    return false;
}

void KardisObject::Update858() {
    if (EndIfErased()) return;
    int16_t& state = workCounters[0];
    switch (sequenceIndex) {
        case 0:
            if (!OwnerIn(608) || fighter->sequenceIndex >= 2) {
                End();
                return;
            }
            x = fighter->x;
            y = fighter->y;
            break;
        case 3:
            if (state == 0) {
                if (fighter) AtOwnerHand();
                scaleX += 0.2f;
                if (scaleX > 1.0f) {
                    scaleX = 1.0f;
                    state = 1;
                    remainingHits = 5;
                }
                scaleY = scaleX;
            } else if (state == 1) {
                if (actionTicks % 2 == 0) {
                    const float a = RandomFloat(240) - 120.0f;
                    const float v = RandomFloat(10) + 15.0f;
                    Emit(858, x, y, 1, {a, v, 2.0f});
                }
                if (actionTicks % 10 == 0) Emit(858, x, y, 1, {0.0f, 0.0f, 1.0f});
                SetScale(0.9f + 0.01f * RandomFloat(20));
                if (fighter) AtOwnerHand();
                CountHitAndRearm(0);
                if (contactState == 4 || contactState == 8) {
                    contactState = 0;
                    ++remainingHits;
                }
                if (contactState != 0 && ++workCounters[1] > 6) {
                    workCounters[1] = 0;
                    contactState = 0;
                }
                if (++workCounters[2] >= 40) state = 2;
            } else {
                remainingHits = 0;
                scaleX += 0.005f;
                scaleY *= 0.95f;
                if (FadeToBlue(10)) return;
            }
            break;
        case 1:
            scaleX += 0.3f;
            scaleY *= 0.95f;
            if (FadeToBlue(10)) return;
            break;
        case 2:
            scaleX += 0.1f;
            scaleY *= 0.98f;
            if (actionTicks >= 15 && FadeToBlue(15)) return;
            VelocityFromParameters();
            SetP(1, P(1) * 0.98f);
            Move();
            break;
        default: break;
    }
    AdvanceOrEnd();
}

void KardisObject::Update859() {
    if (sequenceIndex <= 2) {
        const bool diving =
            OwnerInEither(609, 659) && (fighter->sequenceIndex == 2 || fighter->sequenceIndex == 3);
        if (!diving) {
            End();
            return;
        }
        x = fighter->x;
        y = fighter->y;
    } else if (sequenceIndex == 3) {
        SetScale(scaleX + 0.02f);
        if (FadeOut(6)) return;
        SetP(1, P(1) * 0.98f);
        VelocityFromParameters();
        speedY *= 0.15f;
    }
    Move();
    if (!OwnerHitStop()) AdvanceOrEnd();
}
