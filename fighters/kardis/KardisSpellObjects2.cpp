// KardisObject: the objects of spell cards 210..216: the orbiting orbs and
// auras 860, the ramming sphere 861, the rising sun 862, the held flame
// 863, the charging orb and released sun 864 and the bursting sphere 866.
#include <algorithm>
#include <limits>

#include "engine/MathUtil.h"
#include "fighters/kardis/Kardis.h"

namespace {

// The owner's moves that set the sphere of 861 ramming: the forward dashes,
// the high jumps from the dash and the flights.
bool RamsWith(int16_t action) {
    return action == 200 || action == 202 || action == 211 || action == 212 || action == 214 ||
           action == 217;
}

}  // namespace

// ---- Shared steps ----

void KardisObject::GroundMask() {
    SetMaskSprite(995);
    if (!maskSprite) return;
    maskSprite->scaleX = maskSprite->scaleY = 20.0f;
    maskSprite->x = x;
    maskSprite->y = 0.0f;
    maskSprite->facing = facing;
}

void KardisObject::Brighten(int32_t n) {
    const int32_t a = std::min(Alpha() + n, 255);
    SetAlpha(static_cast<uint8_t>(a));
    const int32_t b = std::min(static_cast<int32_t>(color & 0xFFu) + n, 255);
    const int32_t g = std::min(static_cast<int32_t>(color >> 8 & 0xFFu) + n, 255);
    color = (color & 0xFFFF0000u) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

void KardisObject::Dim(int32_t n) {
    const int32_t a = std::max(Alpha() - n, 0);
    SetAlpha(static_cast<uint8_t>(a));
    const int32_t b = std::max(static_cast<int32_t>(color & 0xFFu) - n, 0);
    const int32_t g = std::max(static_cast<int32_t>(color >> 8 & 0xFFu) - n, 0);
    color = (color & 0xFFFF0000u) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

bool KardisObject::SpiralIn() {
    if (!objectParent) {
        End();
        return true;
    }
    x = objectParent->x + CosDeg(-P(0)) * P(1) * facing;
    y = objectParent->y + SinDeg(-P(0)) * P(1);
    SetP(1, P(1) * 0.96f);
    SetScale(scaleX * 0.98f);
    return FadeToBlue(10);
}

bool KardisObject::AuraStep(int16_t action, int16_t s, bool waveTakesSparkDraws) {
    if (!OwnerIn(action, s)) {
        End();
        return true;
    }
    // Drawn in this order: angle, speed, y offset, x offset.
    const float a = RandomFloat(360);
    const float b = RandomFloat(5) + 3.0f;
    const float dy = RandomFloat(200) - 100.0f;
    const float dx = RandomFloat(100) - 50.0f;
    Emit(actionId, x + dx, y + dy, 1, {a, b, 2.0f});
    if (!OwnerHitStop() && actionTicks % 5 == 0) {
        if (waveTakesSparkDraws) {
            Emit(actionId, x + 165.0f * facing, y + 115.0f, 1, {a, b, 1.0f});
        } else {
            const float wa = RandomFloat(360);
            const float wb = RandomFloat(5) + 3.0f;
            Emit(actionId, x + 165.0f * facing, y + 115.0f, 1, {wa, wb, 1.0f});
        }
    }
    rotationZ = RandomFloat(360);
    FollowAsAura();
    return false;
}

// ---- Starts ----

bool KardisObject::StartLaterSpellObject() {
    if (actionId < 860 || actionId > 866 || actionId == 865) return false;
    SelectParameterSequence();
    const int16_t kind = sequenceIndex;
    switch (actionId) {
        case 860:
            if (kind == 0 || kind == 1) SetScale(0.0f);
            if (kind == 2) SetScale(0.5f + 0.1f * RandomFloat(10));
            if (kind == 5) {
                timeStopExemption = 1;
                SetScale(0.2f);
            }
            return true;
        case 861:
        case 866: StartSphere(); return true;
        case 862:
            switch (kind) {
                case 0:
                    workValues[1] = 3.0f;
                    remainingHits = 99;
                    Emit(862, x, y, 1, {0.0f, 1.0f, 1.0f}, true);
                    GroundMask();
                    break;
                case 1: GroundMask(); break;
                case 2:
                    GroundMask();
                    SetScale(0.5f * P(1));
                    break;
                case 3:
                    rotationZ = RandomFloat(360);
                    SetScale(P(1));
                    break;
                case 5:
                    color &= 0x00FF0000u;
                    workValues[0] = 0.2f;
                    break;
                case 6: workValues[0] = 0.6f; break;
                case 7:
                    workValues[0] = RandomFloat(15) - 7.0f;
                    SetScale(0.8f + 0.1f * RandomFloat(5));
                    break;
                case 8: remainingHits = 1; break;
                default: break;
            }
            return true;
        case 863:
            if (kind == 0) {
                remainingHits = 7;
                Emit(863, x, y, 1, {0.0f, 0.6f, 2.0f});
            }
            return true;
        case 864:
            if (kind == 0 || kind == 2 || kind == 3 || kind == 4 || kind == 10)
                timeStopExemption = 1;
            if (kind == 0) {
                workValues[1] = 3.0f;
                remainingHits = 0;
                Emit(864, x, GetGroundHeight(), 1, {0.0f, 1.0f, 5.0f}, true);
            }
            if (kind == 2) SetScale(1.0f + 0.01f * RandomFloat(100));
            if (kind == 3) {
                rotationZ = RandomFloat(360);
                SetScale(P(1));
            }
            if (kind == 4) SetScale(1.0f);
            if (kind == 5) {
                workValues[0] = 0.2f;
                color |= 0xFF00FFFFu;
            }
            if (kind == 10) workValues[1] = 3.0f;
            return true;
        default: return false;
    }
}

void KardisObject::StartSphere() {
    switch (sequenceIndex) {
        case 0:
            remainingHits = actionId == 861 ? 20 : 0;
            Emit(actionId, x, y, 1, {0.0f, 0.0f, 6.0f}, true);
            for (int32_t i = 0; i < 3; ++i)
                Emit(actionId, x, y, 1, {0.0f, 0.2f + 0.01f * RandomFloat(30), 7.0f});
            Emit(actionId, x, y, 1, {45.0f, 0.0f, 3.0f}, true);
            Emit(actionId, x, y, 1, {-45.0f, 0.0f, 3.0f}, true);
            return;
        case 3:
            SetScale(0.1f);
            rotationX = P(0);
            rotationY = 30.0f;
            return;
        case 4: SetScale(0.5f + 0.1f * RandomFloat(5)); return;
        case 5: rotationZ = P(0); return;
        case 7:
            rotationZ = RandomFloat(360);
            rotationY = RandomFloat(120) - 60.0f;
            rotationX = RandomFloat(120) - 60.0f;
            SetScale(0.5f + 0.1f * RandomFloat(10));
            return;
        case 8:
            if (actionId != 866) return;
            SetEllipsePoint(P(0), P(1), P(3), 1.0f, 0.25f);
            SetP(0, orbitAngle);
            SetP(1, orbitRadius);
            rotationZ = RandomFloat(360);
            return;
        case 9:
            if (actionId != 866) return;
            remainingHits = 11;
            workValues[0] = 0.5f;
            return;
        case 10:
            if (actionId != 866) return;
            rotationZ = RandomFloat(360);
            SetScale(1.0f + 0.1f * RandomFloat(10));
            workValues[0] = RandomFloat(15) - 7.0f;
            return;
        default: return;
    }
}

// ---- Updates ----

bool KardisObject::UpdateLaterSpellObject() {
    switch (actionId) {
        case 860: Update860(); return true;
        case 861:
        case 866: UpdateSphere(); return true;
        case 862:
            Update862();
            if (alive > 0 && EnteredSequence(10)) End();
            return true;
        case 863: Update863(); return true;
        case 864:
            Update864();
            if (alive > 0 && EnteredSequence(10)) End();
            return true;
        default: return false;
    }
}

void KardisObject::Update860() {
    switch (sequenceIndex) {
        case 0:
            if (contactState == 5 || !OwnerIn(610, 1)) {
                End();
                return;
            }
            OrbitAroundOwner(22.5f, 2.0f);
            break;
        case 1:
            if (SweepWave(610, 1)) return;
            break;
        case 2:
            if (FlyingSpark()) return;
            break;
        case 3:
            if (AuraStep(610, 1, false)) return;
            break;
        case 4:
            if (!OwnerIn(610, 1)) {
                End();
                return;
            }
            rotationZ = RandomFloat(360);
            FollowAsAura();
            break;
        case 5:
            if (!OwnerIn(610, 0)) {
                End();
                return;
            }
            rotationZ = RandomFloat(360);
            x = fighter->x;
            y = fighter->y + 120.0f;
            SetScale(scaleX + 0.01f);
            break;
        default: break;
    }
    if (!OwnerHitStop()) AdvanceOrEnd();
}

// The spheres over the head of 861 (ramming while Kardis dashes) and 866
// (bursting through the no-guard state), and their pieces.
void KardisObject::UpdateSphere() {
    const bool ram = actionId == 861;
    const float height = ram ? 150.0f : 125.0f;
    int16_t& state = workCounters[0];
    switch (sequenceIndex) {
        case 0:
            if (fighter) {
                x = fighter->x;
                y = fighter->y + height;
            }
            if (ram) ++workCounters[2];
            if (actionTicks % 5 == 0)
                Emit(actionId, x, y, -1, {RandomFloat(360), 0.0f, 5.0f}, true);
            if (state == 0 && (ram ? SphereRests() : SphereWaits())) return;
            if (state != 0) {
                SetScale(scaleX * 0.98f);
                if (FadeToRed(5)) return;
            }
            break;
        case 1:
            if (ram ? SphereRams() : SphereFires()) return;
            break;
        case 3:
            if (fighter) {
                x = fighter->x;
                y = fighter->y + height;
            }
            if (scaleX < 2.0f) SetScale(scaleX + 0.02f);
            rotationZ -= ram ? 10.0f : 20.0f;
            rotationX += ram ? 2.25f : 4.5f;
            if (!objectParent) {
                End();
                return;
            }
            if (objectParent->workCounters[0] != 0 && FadeToRed(10)) return;
            break;
        case 4:
            VelocityFromParameters();
            SetP(1, P(1) * 0.97f);
            if (actionTicks >= 15) {
                SetScale(scaleX * 0.98f);
                if (FadeToRed(10)) return;
            }
            Move();
            break;
        case 5:
            if (objectParent) {
                workValues[1] = objectParent->x;
                workValues[2] = objectParent->y;
            }
            workValues[0] += 10.0f;
            scaleX += 0.05f;
            x = workValues[1] + CosDeg(-P(0)) * workValues[0] * facing;
            y = workValues[2] + SinDeg(-P(0)) * workValues[0];
            if (FadeToRed(10)) return;
            break;
        case 6:
            if (actionTicks % 4 == 0) rotationZ = RandomFloat(360);
            if (!SitOnParentOrEnd()) return;
            if (objectParent->sequenceIndex == 1)
                Brighten(10);
            else
                Dim(10);
            break;
        case 7:
            SetScale(scaleX + P(1));
            SetP(1, P(1) * 0.95f);
            if (FadeToRed(10)) return;
            break;
        case 8:
            VelocityFromParameters();
            SetP(1, P(1) * 0.99f);
            SetScale(scaleX + 0.05f);
            Move();
            break;
        case 9:
            SetScale(scaleX + workValues[0]);
            workValues[0] *= 0.95f;
            if (actionTicks >= 6 && FadeToRed(10)) return;
            break;
        case 10:
            rotationZ += workValues[0];
            workValues[0] *= 0.98f;
            VelocityFromParameters();
            SetP(1, P(1) * 0.95f);
            workValues[1] += 0.2f;
            speedY += workValues[1];
            SetScale(scaleX + 0.01f);
            if (FadeToRed(6)) return;
            Move();
            break;
        default: break;
    }
    if (AdvanceOrEnd()) return;
    if (!ram && EnteredSequence(9)) End();
}

// 861 at rest: it starts ramming when Kardis dashes or flies, and fades
// after 600 updates, its hits, a fighter's health or another attack of
// Kardis's (true: the update ends).
bool KardisObject::SphereRests() {
    int16_t& state = workCounters[0];
    SetScale(1.0f + 0.2f * SinDeg(3.0f * static_cast<float>(actionTicks)));
    const int16_t a = fighter ? fighter->actionId : 0;
    if (RamsWith(a)) {
        NextSequence();
        SetScale(1.0f);
        contactState = 0;
        return true;
    }
    if (a >= 300 && !(a == 611 && fighter->sequenceIndex > 0)) {
        state = 1;
        remainingHits = 0;
    }
    if (SphereSpent()) {
        state = 1;
        remainingHits = 0;
    }
    return false;
}

bool KardisObject::SphereSpent() const {
    return (fighter && fighter->health <= 0) || (target && target->health <= 0) ||
           remainingHits <= 0 || workCounters[2] >= 600;
}

bool KardisObject::SphereRams() {
    if (actionTicks % 5 == 0) Emit(861, x, y, -1, {RandomFloat(360), 0.0f, 5.0f}, true);
    if (actionTicks % 4 == 0) {
        const float a = RandomFloat(360);
        const float v = RandomFloat(10) + 10.0f;
        Emit(861, x, y, -1, {a, v, 4.0f}, true);
    }
    CountHitAndRearm(0);
    CountGuardAndRearm(0);
    if (fighter) {
        x = fighter->x;
        y = fighter->y + 150.0f;
    }
    ++workCounters[2];
    RearmAt(workCounters[1], 10);
    const bool ramming = fighter && RamsWith(fighter->actionId);
    const bool spent = SphereSpent();
    if (ramming && !spent) return false;
    if (ramming) {
        workCounters[0] = 1;
        remainingHits = 0;
    }
    SelectSequence(0);
    SetScale(1.0f);
    return true;
}

// 866 at rest: it counts Kardis's free updates and after 45 starts firing;
// the no-guard state's end fades it (true: the update ends).
bool KardisObject::SphereWaits() {
    SetScale(1.0f + 0.2f * SinDeg(3.0f * static_cast<float>(actionTicks)));
    const int16_t a = fighter ? fighter->actionId : 0;
    int16_t& count = workCounters[4];
    if (a <= 49 || a >= 200) ++count;
    if (count >= 45) {
        NextSequence();
        SetScale(1.0f);
        count = 0;
        return true;
    }
    if (!fighter || fighter->guardlessTime <= 0) {
        workCounters[0] = 1;
        SetScale(1.0f);
        return true;
    }
    return false;
}

bool KardisObject::SphereFires() {
    if (actionTicks % 5 == 0) Emit(866, x, y, -1, {RandomFloat(360), 0.0f, 5.0f}, true);
    if (actionTicks % 6 == 0) {
        const float a = RandomFloat(360);
        const float v = RandomFloat(5) + 5.0f;
        Emit(866, x, y, -1, {a, v, 10.0f}, true);
    }
    if (actionTicks % 4 == 0) {
        const float a = RandomFloat(360);
        const float v = RandomFloat(10) + 10.0f;
        Emit(866, x, y, -1, {a, v, 4.0f}, true);
    }
    int16_t& count = workCounters[4];
    const auto rest = [this] {
        SelectSequence(0);
        SetScale(1.0f);
        return true;
    };
    if (!fighter || (fighter->actionId >= 50 && fighter->actionId <= 199)) {
        count = 0;
        return rest();
    }
    x = fighter->x;
    y = fighter->y + 125.0f;
    if (++count == 15) {
        Emit(866, x, y, 1, {0.0f, 0.0f, 9.0f});
        const float a = RandomFloat(360);
        const float b = RandomFloat(360);
        for (int32_t i = 0; i < 14; ++i) {
            const float angle = 20.0f * static_cast<float>(i) + a;
            Emit(866, x, y, SinDeg(angle) >= 0.0f ? 3 : 1,
                 {angle, 2.0f * static_cast<float>(i) + 10.0f, 8.0f, b});
        }
    }
    if (count == 60) count = 0;
    if (fighter->guardlessTime > 0) return false;
    workCounters[0] = 1;
    remainingHits = 0;
    return rest();
}

void KardisObject::Update862() {
    if (sequenceIndex <= 2 && maskSprite) maskSprite->x = x;
    switch (sequenceIndex) {
        case 5: {
            const int32_t t = actionTicks;
            if (t <= 20) {
                SetScale(scaleX + workValues[0]);
                workValues[0] = std::max(workValues[0] * 0.9f, 0.01f);
                Brighten(10);
            }
            const auto debris = [this](float a) {
                Emit(862, x, y, SinDeg(a) > 0.0f ? -1 : 1, {a, 25.0f, 7.0f});
            };
            if (t == 20) {
                Emit(862, x, y - 300.0f, 1, {-90.0f, 45.0f, 0.0f});
                Emit(862, x, y, -1, {-90.0f, 45.0f, 6.0f});
                for (int32_t i = 0; i < 10; ++i) debris(36.0f * static_cast<float>(i));
            }
            if (t >= 20 && t <= 60) debris(RandomFloat(360));
            if (t >= 80) {
                SetScale(scaleX * 1.01f);
                if (FadeToRed(5)) return;
            }
            break;
        }
        case 0:
            if (RisingSunStep()) return;
            break;
        case 1:
            if (GlowOnParent()) return;
            break;
        case 2:
            if (SparkFromParent()) return;
            break;
        case 3:
            SetScale(scaleX + 0.2f);
            if (FadeToRed(5)) return;
            break;
        case 6:
            scaleX += workValues[0];
            workValues[0] = std::max(workValues[0] * 0.98f, 0.01f);
            scaleY = scaleX;
            if (FadeToRed(4)) return;
            break;
        case 7:
            rotationZ += workValues[0];
            workValues[0] *= 0.98f;
            SetScale(scaleX + 0.01f);
            if (FadeToRed(6)) return;
            VelocityFromParameters();
            SetP(1, P(1) * 0.98f);
            workValues[1] += 0.5f;
            speedY += workValues[1];
            x += static_cast<float>(facing) * speedX;
            y += 0.2f * speedY;
            break;
        case 8:
            SetScale(1.0f + 0.3f * SinDegInt(6 * actionTicks));
            SetP(1, P(1) * 1.02f);
            VelocityFromParameters();
            if (actionTicks <= 180 && contactState == 0 && y >= GetGroundHeight()) {
                if (EndOutside(-100.0f, 1380.0f, -1.0e30f, 1.0e30f)) return;
                Move();
            } else {
                NextSequence();
                rotationZ = RandomFloat(360);
                speedX = speedY = 0.0f;
                SetScale(1.0f);
                return;
            }
            break;
        case 9: SetScale(scaleX * 0.98f); break;
        default: break;
    }
    AdvanceOrEnd();
}

// The rising sun: it comes up, fires rings of orbs for 450 updates and
// fades (true: it ended).
bool KardisObject::RisingSunStep() {
    int16_t& state = workCounters[0];
    rotationZ += workValues[1];
    VelocityFromParameters();
    if (state == 0) {
        SetP(1, P(1) * 0.95f);
        if (P(1) <= 1.0f) {
            SetP(1, 0.0f);
            state = 1;
            actionTicks = 0;
        }
    } else if (state == 1) {
        if (actionTicks > 450) {
            state = 2;
            remainingHits = 0;
        } else if (actionTicks % 60 == 0 && workCounters[1] < 4) {
            for (int32_t i = 0; i < 30; ++i) {
                const float a = 12.0f * static_cast<float>(i);
                Emit(862, x + CosDeg(-a) * 100.0f * facing, y + SinDeg(-a) * 100.0f, 1,
                     {a, 6.0f, 8.0f});
            }
            ++workCounters[1];
        }
    }
    if (state == 2) {
        ScaleVelocity(0.95f);
        workValues[1] *= 0.95f;
        remainingHits = 0;
        SetScale(scaleX * 0.98f);
        if (FadeToBlue(6)) return true;
    }
    if (state < 2) {
        CountHitAndRearm(0);
        CountGuardAndRearm(0);
        RearmAt(workCounters[1], 15);
        HalfBox(200.0f * scaleX, 200.0f * scaleY);
        if (actionTicks % 2 == 0) {
            const float a = RandomFloat(360);
            const float v = RandomFloat(5) * scaleX + 5.0f;
            Emit(862, x, y, 1, {a, v, 2.0f}, true);
        }
        if (actionTicks % 15 == 0) Emit(862, x, y, -1, {0.0f, scaleX, 3.0f}, true);
    }
    Move();
    return false;
}

void KardisObject::Update863() {
    int16_t& state = workCounters[0];
    switch (sequenceIndex) {
        case 0:
            if (state < 2) {
                const int16_t a = fighter ? fighter->actionId : 0;
                if (a >= 600 && a <= 689 && (a != 613 || fighter->sequenceIndex == 0)) {
                    state = 2;
                    return;
                }
                if (!fighter) {
                    End();
                    return;
                }
                if (actionTicks % 60 == 0) fighter->PlayCharacterSe(115);
                facing = fighter->facing;
                x = fighter->x + static_cast<float>(fighter->facing) * workValues[0];
                y = fighter->y + 135.0f;
                workValues[0] += P(1);
                SetP(1, std::max(P(1) - 0.5f, 0.0f));
                if (actionTicks % 20 == 0) Emit(863, x, y, 1, {0.0f, 0.2f, 3.0f});
                CountHitAndRearm(0);
                RearmAt(workCounters[1], 7);
                if (remainingHits <= 0 || actionTicks >= 180) {
                    state = 2;
                    return;
                }
            } else {
                ScaleVelocity(0.95f);
                workValues[1] *= 0.95f;
                remainingHits = 0;
                SetScale(scaleX * 0.98f);
                if (FadeToBlue(6)) return;
            }
            break;
        case 2:
        case 3:
            SetScale(scaleX + P(1));
            SetP(1, P(1) * (sequenceIndex == 2 ? 0.95f : 0.9f));
            if (FadeToBlue(sequenceIndex == 2 ? 6 : 15)) return;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

void KardisObject::Update864() {
    switch (sequenceIndex) {
        case 4:
            if (ChargingOrbStep()) return;
            break;
        case 0:
        case 10: {
            const bool sun = sequenceIndex == 0;
            int16_t& state = workCounters[0];
            if (fighter) {
                x = fighter->x;
                y = fighter->y + 115.0f;
            }
            SetScale((0.95f + 0.01f * RandomFloat(10)) * workValues[1]);
            if (state == 0) {
                workValues[1] += 0.075f;
                if (workValues[1] > 1.0f) {
                    workValues[1] = 1.0f;
                    state = 1;
                    if (sun) remainingHits = 99;
                }
            } else if (state == 1) {
                workValues[1] += 0.02f;
                if (sun) HalfBox(200.0f * scaleX, 200.0f * scaleY);
                if (!fighter || fighter->actionId != 614 || fighter->sequenceIndex >= 5) {
                    state = 2;
                    remainingHits = 0;
                }
            } else {
                workValues[1] *= 0.99f;
                remainingHits = 0;
                if (FadeToBlue(6)) return;
            }
            if (state < 2 && sun) {
                CountHitAndRearm(0);
                CountGuardAndRearm(0);
                RearmAt(workCounters[1], 5);
                if (actionTicks % 2 == 0) {
                    const float a = RandomFloat(360);
                    const float v = RandomFloat(5) * scaleX + 5.0f;
                    Emit(864, x, y, 1, {a, v, 2.0f}, true);
                }
            }
            Move();
            break;
        }
        case 2:
            if (SpiralIn()) return;
            break;
        case 3:
            if (actionTicks % 8 == 0) rotationZ = RandomFloat(360);
            if (!OwnerIn(614) || fighter->sequenceIndex == 4) workCounters[0] = 1;
            if (workCounters[0] == 0) {
                SetScale(scaleX + 0.05f);
            } else {
                SetScale(scaleX + 0.1f);
                if (FadeToBlue(20)) return;
            }
            break;
        case 5:
            if (workCounters[0] == 0) {
                Brighten(10);
                if (objectParent) {
                    x = objectParent->x;
                    y = GetGroundHeight();
                    if (objectParent->workCounters[0] == 2) workCounters[0] = 1;
                } else {
                    workCounters[0] = 1;
                }
            }
            if (workCounters[0] != 0) {
                if (Alpha() < 15) {
                    End();
                    return;
                }
                SetScale(scaleX * 0.98f);
                Dim(15);
            }
            break;
        default: break;
    }
    AdvanceOrEnd();
}

// The charging orb of card 214: it counts Kardis's free updates, builds
// the glow, and after 600 of them takes Kardis back into the release as
// soon as Kardis may act (true: it ended or the update ends).
bool KardisObject::ChargingOrbStep() {
    if (!fighter || fighter->health <= 0 || (target && target->health <= 0)) {
        if (fighter) fighter->glowLevel = 0;
        End();
        return true;
    }
    if (fighter->actionId == 614 && fighter->sequenceIndex >= 2) {
        End();
        return true;
    }
    if (actionTicks % 6 == 0) {
        const float a = RandomFloat(360);
        const float d = (RandomFloat(75) + 50.0f) * scaleX;
        Emit(864, x, y, 1, {a, d, 2.0f}, true);
    }
    int16_t& count = workCounters[0];
    if (workCounters[1] == 0) {
        x = fighter->x;
        y = fighter->y + 100.0f;
        const int16_t a = fighter->actionId;
        if (a < 50 || a > 199) {
            if (count < std::numeric_limits<int16_t>::max()) ++count;
            if (count % 2 == 0) fighter->glowLevel = std::min(fighter->glowLevel + 1, 255);
            const bool free = a <= 10 || (a >= 200 && a <= 599);
            if (free && count >= 600 && fighter->groundAwareMovement == 1) {
                fighter->SetActionSequence(614, 1);
                fighter->rotationZ = 0.0f;
                workCounters[1] = 1;
                timeStopExemption = 1;
                return true;
            }
        }
    }
    if (actionTicks % 8 == 0) rotationZ = RandomFloat(360);
    SetScale(1.0f + 0.01f * static_cast<float>(count));
    return false;
}
