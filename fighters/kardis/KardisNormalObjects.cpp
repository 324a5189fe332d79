// The objects of Kardis's normal attacks: 800 the spread muzzle, its
// bullets and sparks, 801 the large shot with its ring and orbiters, 802 the
// heavy shot with its sparks, flash, glitter, glow and satellites, 803 the
// beam with its glows and sparks.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/kardis/Kardis.h"

namespace {

constexpr uint32_t kFadeBlueGreen =
    CharacterObjectExBase::kFadeBlue | CharacterObjectExBase::kFadeGreen;

bool IsSpread(int32_t a) { return a == 400 || a == 402 || a == 404 || a == 406; }

}  // namespace

// ---- Shared steps ----

bool KardisObject::Burst(int32_t a, int32_t b) {
    if (!BreakOnOwnerHit(0, a, b)) return false;
    End();
    return true;
}

int32_t KardisObject::Kind() const { return TruncToInt32(P(2)); }

void KardisObject::Tail() { StepAndAdvance(); }

bool KardisObject::ShrinkAway(float f) {
    SetScale(scaleX * f);
    if (scaleX >= 0.01f) return false;
    End();
    return true;
}

void KardisObject::Child(int16_t id, std::initializer_list<float> p) {
    SpawnWith(id, x, y, facing, 1, p, 4, true);
}

void KardisObject::Emit(int16_t id, float sx, float sy, std::initializer_list<float> p) {
    SpawnWith(id, sx, sy, facing, 1, p, 4);
}

// ---- Starts ----

bool KardisObject::StartNormalObject() {
    if ((actionId < 800 || actionId > 803) && actionId != 809) return false;
    SelectParameterSequence();
    const int32_t k = Kind();
    switch (actionId) {
        case 800:
            if (k == 5) CreateTrail(kObjectTrailPicture, 20.0f, 10, 1, 2);
            if (k == 4) {
                remainingHits = 1;
                rotationZ = P(0);
                SetScale(0.1f);
                VelocityFromParameters();
            }
            if (k == 7) SetScale(0.5f + 0.1f * static_cast<float>(RandomInt(20)));
            return true;
        case 801:
            if (k == 0) {
                remainingHits = 1;
                Child(801, {0.0f, 0.0f, 2.0f});
                Child(801, {0.0f, 0.0f, 4.0f});
                Child(801, {0.0f, 0.0f, 5.0f});
            }
            if (k == 2) workValues[0] = 0.1f;
            if (k == 4 || k == 5) {
                workValues[0] = 150.0f;
                workValues[1] = k == 4 ? 45.0f : 135.0f;
                remainingHits = 3;
                workCounters[0] = 0;
                CreateTrail(991, 20.0f, 30, 2, 2);
            }
            return true;
        case 802:
        case 809: Start802(k); return true;
        default:
            if (k == 1) {
                rotationZ = P(0);
                SetSourceRect(0.0f, 0.0f, 0.0f, 256.0f);
                scaleX = 1.0f;
                scaleY = 0.75f;
                remainingHits = 10;
                Child(803, {0.0f, 0.0f, 0.0f});
                Child(803, {0.0f, 0.0f, 2.0f});
            }
            if (k == 3) {
                scaleX = 1.0f + 0.1f * static_cast<float>(RandomInt(10));
                scaleY = 1.0f + 0.1f * static_cast<float>(RandomInt(10));
            }
            return true;
    }
}

void KardisObject::Start802(int32_t k) {
    switch (k) {
        case 0:
            rotationZ = P(0);
            remainingHits = 6;
            for (int i = 0; i < 12; ++i)
                Emit(actionId, x, y, {static_cast<float>(RandomInt(360)), P(0), 3.0f});
            Emit(actionId, x, y, {P(0), P(0), 1.0f});
            Child(actionId, {P(0), P(0), 5.0f});
            if (P(3) != 0.0f && actionId == 802)
                for (int i = 0; i < 8; ++i) Child(802, {45.0f * static_cast<float>(i), P(0), 6.0f});
            return;
        case 1: workValues[0] = 0.3f; return;
        case 3:
            workValues[0] = 5.0f + static_cast<float>(RandomInt(30));
            SetScale(1.0f + 0.1f * static_cast<float>(RandomInt(40)));
            return;
        case 4:
            workValues[0] = 0.1f + 0.01f * static_cast<float>(RandomInt(10));
            SetScale(0.2f + 0.1f * static_cast<float>(RandomInt(5)));
            return;
        case 6:
            CreateTrail(kObjectTrailPicture, 30.0f, 10, 1, 2);
            if (objectParent) RegisterWithParent(objectParent);
            return;
        default: return;
    }
}

// ---- Updates ----

bool KardisObject::UpdateNormalObject() {
    switch (actionId) {
        case 800: Update800(); return true;
        case 801: Update801(); return true;
        case 802:
        case 809: Update802(); return true;
        case 803: Update803(); return true;
        default: return false;
    }
}

void KardisObject::FollowMuzzle() {
    if (!fighter) {
        workCounters[0] = 1;
        return;
    }
    if (!IsSpread(fighter->actionId)) {
        workCounters[0] = 1;
        DestroyTrail();
    }
    if (fighter->sequenceIndex <= 2) {
        const AnchorPoint a = fighter->FramePoint(0);
        facing = fighter->facing;
        speedX = (fighter->x + fighter->facing * a.x - x) * fighter->facing * 0.75f;
        speedY = 0.75f * (fighter->y - a.y - y);
    } else {
        workCounters[0] = 1;
    }
}

void KardisObject::Update800() {
    if (EndIfErased() || EndOutside(-100.0f, 1380.0f, -100.0f, 1000.0f)) return;
    switch (sequenceIndex) {
        case 5:
            if (workCounters[0] == 0) {
                FollowMuzzle();
                if (fighter && fighter->spreadFired) {
                    workCounters[1] = fighter->sequenceIndex == 2 ? 1 : 0;
                    SelectSequence(6);
                }
            }
            break;
        case 6: {
            const bool firing = workCounters[0] == 0;
            if (firing) FollowMuzzle();
            const int32_t last = workCounters[1] ? 8 : 4;
            if (firing && actionTicks % 2 == 0 && workValues[0] <= static_cast<float>(last)) {
                const float aim = fighter ? fighter->aimAngle : 0.0f;
                const float a = workValues[0] * 10.0f - (workCounters[1] ? 40.0f : 20.0f) + aim;
                if (fighter) fighter->PlayCharacterSe(0);
                Emit(800, x, y, {a, 17.5f, 4.0f});
                workValues[0] += 1.0f;
                if (workValues[0] > static_cast<float>(last)) workCounters[0] = 1;
            }
            if (firing) break;
            speedX = speedY = 0.0f;
            SetScale(scaleX * 0.9f);
            if (FadeOut(20)) return;
            break;
        }
        case 4:
            if (Burst(0, 4)) return;
            if (scaleX < 1.0f) SetScale(scaleX + 0.1f);
            SetScale(std::min(scaleX + 0.025f, 2.0f));
            SetHitRect(TruncToInt32(-60.0f * scaleX), TruncToInt32(10.0f * scaleX), 0,
                       TruncToInt32(-10.0f * scaleX), static_cast<int16_t>(TruncToInt32(P(0))), 0,
                       0);
            if (remainingHits == 0) {
                if (workCounters[1] == 0 && fighter) fighter->PlayCharacterSe(1);
                workCounters[1] = 1;
                SetScale(scaleX * 0.9f);
                SetP(1, P(1) * 0.98f);
                VelocityFromParameters();
                if (FadeOut(10)) return;
            } else if (RandomInt(100) <= 25) {
                Emit(800, x, y,
                     {static_cast<float>(RandomInt(360)), static_cast<float>(RandomInt(7) + 3),
                      7.0f});
            }
            if (EndOutside(-200.0f, 1480.0f, -300.0f, 1280.0f)) return;
            break;
        default: break;
    }
    if (sequenceIndex == 5 && workCounters[0] != 0) {
        speedX = speedY = 0.0f;
        SetScale(scaleX * 0.9f);
        if (FadeOut(20)) return;
    }
    Tail();
}

void KardisObject::Update801() {
    CharacterObject* parent = objectParent;
    switch (sequenceIndex) {
        case 0: {
            if (Burst(0, 4)) return;
            SetScale(1.0f + 0.3f * SinDegInt(6 * actionTicks));
            rotationZ = static_cast<float>(RandomInt(360));
            VelocityFromParameters();
            SetP(1, std::max(P(1) * 0.92f, 2.0f));
            CountHitAndRearm(15);
            CountGuardAndRearm(5);
            const bool renewed = fighter &&
                                 (fighter->actionId == 401 || fighter->actionId == 405 ||
                                  fighter->actionId == 406) &&
                                 fighter->sequenceIndex == 0 && fighter->frameIndex == 0 &&
                                 fighter->frameTimer == 0;
            if (actionTicks > 240 || contactState != 0 || renewed) {
                SelectSequence(1);
                if (fighter) fighter->PlayCharacterSe(1);
                speedX = speedY = 0.0f;
                SetScale(1.0f);
            }
            break;
        }
        case 1:
            SetScale(scaleX * 0.9f);
            if (actionTicks >= 4 && FadeOut(12)) return;
            break;
        case 2:
            if (!parent || parent->sequenceIndex == 1) {
                End();
                return;
            }
            x = parent->x;
            y = parent->y;
            SetScale(scaleX + workValues[0]);
            workValues[0] *= 0.94f;
            if (Alpha() < 8) {
                SetAlpha(255);
                SetScale(1.0f);
                workValues[0] = 0.1f;
            } else {
                SetAlpha(static_cast<uint8_t>(Alpha() - 8));
            }
            break;
        default: {
            if (!parent || parent->sequenceIndex != 0) {
                End();
                return;
            }
            if (contactState != 0 && ++workCounters[0] >= 30) {
                workCounters[0] = 0;
                contactState = 0;
            }
            const float sign = sequenceIndex == 4 ? 1.0f : -1.0f;
            PlaceOnEllipse(150.0f - workValues[0], sign * 6.0f * static_cast<float>(actionTicks),
                           workValues[1], parent->x, parent->y, 1.0f, 0.5f);
            workValues[0] *= 0.95f;
            workValues[1] += sign;
            break;
        }
    }
    Tail();
}

// 802, and the story shot 809 (its pieces are 809s; it never breaks with
// its owner, has no side bound and explodes on the ground).
void KardisObject::Update802() {
    CharacterObject* parent = objectParent;
    const bool story = actionId == 809;
    switch (sequenceIndex) {
        case 0:
            if (!story && Burst(4, 5)) return;
            SetP(1, std::min(P(1) + 1.0f, 30.0f));
            VelocityFromParameters();
            CountHitAndRearm(0);
            if (!story && contactState == 4) remainingHits = 0;
            if (contactState == (story ? 4 : 8) && workCounters[0] == 0) SetP(1, 2.0f);
            if (contactState != 0 && ++workCounters[0] >= 3) {
                workCounters[0] = 0;
                contactState = 0;
            }
            if (remainingHits <= 0) {
                if (FadeChannels(7, kFadeBlueGreen, true)) return;
                scaleX += 0.05f;
                scaleY *= 0.94f;
            } else {
                if (actionTicks % 2 == 0)
                    Emit(actionId, x, y, {static_cast<float>(RandomInt(360)), P(0), 3.0f});
                if (actionTicks % 10 == 0) {
                    const float gx = x - 100.0f + static_cast<float>(RandomInt(200));
                    const float gy = y - 100.0f + static_cast<float>(RandomInt(200));
                    Emit(actionId, gx, gy, {0.0f, 0.0f, 4.0f});
                }
            }
            if (story) {
                const float ground = GetGroundHeight();
                if (ground >= y) {
                    if (fighter) fighter->PlayCharacterSe(11);
                    ShakeCamera(10.0f);
                    GroundBlast(ground);
                    End();
                    return;
                }
            } else if (x < -300.0f || x > 1580.0f) {
                End();
                return;
            }
            break;
        case 3: SparkStep(5); return;
        case 4:
            workValues[0] = std::max(workValues[0] * 0.9f, 0.005f);
            SetScale(scaleX + workValues[0]);
            if (actionTicks >= 5 && FadeChannels(10, kFadeBlueGreen, true)) return;
            AdvanceOrEnd();
            return;
        case 5:
            if (!parent) {
                End();
                return;
            }
            x = parent->x;
            y = parent->y;
            if (parent->remainingHits > 0) {
                const float a = 200.0f + 55.0f * SinDeg(15.0f * static_cast<float>(actionTicks));
                SetAlpha(static_cast<uint8_t>(std::clamp(TruncToInt32(a), 0, 255)));
            } else {
                if (FadeOut(40)) return;
                SetScale(scaleX * 0.85f);
            }
            AdvanceOrEnd();
            return;
        case 6: {
            if (Burst(0, 1)) return;
            if (!parent) {
                End();
                return;
            }
            workValues[0] += 3.0f;
            const float a = P(1) - 6.0f * static_cast<float>(actionTicks);
            PlaceOnEllipse(100.0f + workValues[0], a, P(0), parent->x, parent->y, 0.25f, 1.0f);
            const float c = CosDeg(a);
            layer = c >= 0.0f ? -1 : 1;
            SetScale(1.0f - 0.25f * c);
            AdvanceOrEnd();
            return;
        }
        default: break;
    }
    Tail();
}

void KardisObject::SparkStep(int32_t fadeFrom) {
    SetVelocityFromAngle(P(0), workValues[0]);
    workValues[0] = std::max(workValues[0] * 0.9f, 0.25f);
    SetScale(scaleX * 0.995f);
    if (actionTicks >= fadeFrom && FadeChannels(10, kFadeBlueGreen, true)) return;
    x += (0.75f + 0.25f * CosDeg(90.0f - P(1))) * facing * speedX;
    y += speedY - (0.75f + 0.25f * SinDeg(90.0f - P(1)));
    AdvanceOrEnd();
}

bool KardisObject::BeamMuzzle() {
    if (!fighter) return false;
    const int32_t a = fighter->actionId;
    const int16_t s = fighter->sequenceIndex, f = fighter->frameIndex;
    const bool late = a == 412;
    const bool window = (s == 0 && f < (late ? 14 : 17)) || (s == 2 && f < (late ? 9 : 12));
    float dx = 0.0f, dy = 0.0f;
    switch (a) {
        case 411: dx = 137.0f, dy = 136.0f; break;
        case 415: dx = 137.0f, dy = 149.0f; break;
        case 412: dx = 106.0f, dy = 161.0f; break;
        case 416: dx = 65.0f, dy = 43.0f; break;
        default: return false;
    }
    if (!window) return false;
    x = fighter->x + dx * fighter->facing;
    y = fighter->y + dy;
    return true;
}

void KardisObject::Update803() {
    CharacterObject* parent = objectParent;
    switch (sequenceIndex) {
        case 1:
            workValues[0] -= 20.0f;
            workValues[1] += 35.0f;
            if (workCounters[0] == 0) {
                SetHitRect(0, TruncToInt32(60.0f * scaleY), TruncToInt32(workValues[1]),
                           TruncToInt32(-60.0f * scaleY), static_cast<int16_t>(TruncToInt32(P(0))),
                           0, 0);
                CountHitAndRearm(0);
                RearmUnlessOverpowered(2, workCounters[1]);
                if (remainingHits <= 0) workCounters[0] = 1;
                if (!BeamMuzzle()) workCounters[0] = 1;
            }
            if (workCounters[0] != 0) {
                remainingHits = 0;
                scaleY *= 0.85f;
                if (scaleY < 0.01f) {
                    End();
                    return;
                }
            }
            Move();
            if (AdvanceOrEnd()) return;
            SetSourceRect(workValues[0], 0.0f, workValues[1], 256.0f);
            return;
        case 0:
        case 2: {
            rotationZ = static_cast<float>(RandomInt(360));
            if (sequenceIndex == 0 && Burst(1, 4)) return;
            if (!parent) {
                End();
                return;
            }
            const bool tip = sequenceIndex == 2;
            x = parent->x;
            y = parent->y;
            if (tip) {
                x += CosDeg(-parent->rotationZ) * parent->workValues[1] * parent->facing;
                y += SinDeg(-parent->rotationZ) * parent->workValues[1];
            }
            if (parent->workCounters[0] != 0) {
                if (ShrinkAway(tip ? 0.8f : 0.85f)) return;
            } else {
                for (int i = tip ? 2 : 1; i > 0; --i)
                    Emit(803, x, y,
                         {static_cast<float>(RandomInt(360)),
                          static_cast<float>(RandomInt(15) + 10), 3.0f});
            }
            AdvanceOrEnd();
            return;
        }
        case 3:
            VelocityFromParameters();
            SetP(1, P(1) * 0.9f);
            scaleX *= 1.02f;
            scaleY *= 0.925f;
            if (FadeChannels(7, kFadeBlueGreen, true)) return;
            Tail();
            return;
        default: Tail(); return;
    }
}
