// The objects of Kardis's skill cards of slots 2 and 3, and the flame 848
// that several normal attacks and the card action 696 attach to Kardis.
#include <algorithm>
#include <cmath>

#include "engine/MathUtil.h"
#include "fighters/kardis/Kardis.h"

bool KardisObject::StartSkillObjectB() {
    if (actionId == 827) {
        SelectParameterSequence();
        bonusIndex = 11;
        const int32_t k = Kind();
        if (k == 1) {
            remainingHits = 1;
            CreateTrail(kObjectTrailPicture, 60.0f, 10, 1, 2);
        }
        if (k == 3 || k == 5) rotationZ = static_cast<float>(RandomInt(360));
        return true;
    }
    if (actionId == 826) {
        SelectParameterSequence();
        bonusIndex = 7;
        switch (Kind()) {
            case 0:
                remainingHits = 1;
                workValues[0] = fighter ? fighter->x : x;
                workValues[1] = fighter ? fighter->y + 100.0f : y;
                break;
            case 1: rotationZ = static_cast<float>(RandomInt(360)); break;
            case 2: SetScale(static_cast<float>(RandomInt(10)) * 0.1f + 1.0f); break;
            case 3: SetScale(0.0f); break;
            default: break;
        }
        return true;
    }
    if (actionId != 848) return false;
    SelectParameterSequence();
    rotationZ = P(0);
    const int32_t k = Kind();
    if (k == 2) workValues[1] = RandomInt(100) >= 50 ? -1.0f : 1.0f;
    if (k == 4) remainingHits = 1;
    return true;
}

bool KardisObject::UpdateSkillObjectB() {
    if (actionId == 827) {
        Update827();
        return true;
    }
    if (actionId == 826) {
        Update826();
        return true;
    }
    if (actionId != 848) return false;
    Update848();
    return true;
}

// The star of card 107 circling Kardis on a flat ellipse, its halo, sparks,
// the glow on Kardis and the star's trail.
void KardisObject::Update826() {
    Kardis* k = fighter;
    switch (sequenceIndex) {
        case 0: {
            if (Burst(2, 5)) return;
            rotationZ += 4.0f;
            const int32_t level = k ? k->SkillLevel(7) : 0;
            const int32_t life = level == 4 ? 300 : level >= 3 ? 240 : level >= 1 ? 180 : 120;
            if (k) {
                const float dx = k->x - workValues[0], dy = k->y + 125.0f - workValues[1];
                const float d = std::min(std::sqrt(dx * dx + dy * dy), 60.0f);
                const float a = Atan2Deg(dy, dx * facing);
                workValues[0] += CosDeg(a) * d * 0.5f * facing;
                workValues[1] += SinDeg(a) * d * 0.5f;
            }
            workValues[2] += 3.0f;
            workValues[3] = std::min(workValues[3] + 5.0f, 175.0f);
            workValues[4] += 4.75f;
            const float t = P(1) + workValues[2];
            x = workValues[0] + CosDeg(t) * workValues[3] * facing;
            y = workValues[1] + SinDeg(t) * workValues[3] * 0.25f;
            layer = SinDeg(t) > 0.0f ? -1 : 1;
            if (actionTicks % 45 == 0) Child(826, {0.0f, 0.0f, 1.0f});
            if (actionTicks % 3 == 0) SpawnWith(826, x, y, facing, layer, {0.0f, 0.0f, 4.0f}, 3);
            if (actionTicks >= life || remainingHits <= 0) {
                for (int i = 0; i < 7; ++i) {
                    const float a = static_cast<float>(RandomInt(360));
                    const float r = static_cast<float>(RandomInt(8) + 4);
                    Emit(826, x + CosDeg(-a) * 2.0f * r * facing, y + SinDeg(-a) * r, {a, r, 2.0f});
                }
                End();
                return;
            }
            break;
        }
        case 1:
            if (objectParent) {
                x = objectParent->x;
                y = objectParent->y;
            }
            SetScale(scaleX + 0.05f);
            if (FadeOut(5)) return;
            break;
        case 2:
            VelocityFromParameters();
            SetP(1, std::max(P(1) * 0.94f, 1.0f));
            if (actionTicks >= 45 && FadeOut(5)) return;
            Move();
            break;
        case 3:
            rotationZ = static_cast<float>(RandomInt(360));
            if (workCounters[0] == 0 &&
                (!k || k->actionId < 565 || k->actionId > 569 || k->sequenceIndex == 1))
                workCounters[0] = 1;
            if (workCounters[0] == 0) {
                x = k->x;
                y = k->y + 125.0f;
                SetScale(scaleX + 0.08f);
            } else {
                SetScale(scaleX + 0.2f);
                if (FadeOut(35)) return;
            }
            break;
        case 4:
            SetScale(scaleX * 0.98f);
            if (FadeOut(15)) return;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

// The flame rides on Kardis only while the action that made it runs.
void KardisObject::Update848() {
    Kardis* k = fighter;
    const int32_t a = k ? k->actionId : -1;
    const int16_t s = sequenceIndex;
    switch (s) {
        case 0:
            if (a != 322 && a != 418 && a != 696) {
                End();
                return;
            }
            x = k->x;
            y = k->y;
            break;
        case 1:
            if (a != 306 && a != 408) {
                End();
                return;
            }
            x = k->x;
            y = k->y;
            facing = k->facing;
            break;
        case 2: {
            SetVelocityFromAngle(P(0), P(1));
            SetP(1, std::max(P(1) - 0.5f, 0.5f));
            const auto drift = [this] {
                x += facing * speedX;
                y += 0.25f * speedY;
            };
            drift();
            rotationZ += workValues[1];
            SetScale(scaleX + 0.02f);
            if (Alpha() <= 5) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 5));
            drift();
            break;
        }
        case 3:
        case 4: {
            const bool riding =
                s == 3 ? a == 307 && k->sequenceIndex == 1 : a == 308 && k->sequenceIndex >= 5;
            if (s == 4) {
                CountHitAndRearm(0);
                if (contactState != 0 && k) k->contactState = contactState;
            }
            if (!riding) {
                End();
                return;
            }
            x = k->x + k->speedX * k->facing;
            y = k->y + k->speedY;
            facing = k->facing;
            break;
        }
        default: break;
    }
    if (k && k->hitStop != 0) return;
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(1) || EnteredSequence(2) || EnteredSequence(5)) {
        End();
        return;
    }
    // Sparks of the swing at frames 3..6 of its sequence 1.
    if (s == 1 && sequenceIndex == 1 && frameTimer == 0 && frameIndex >= 3 && frameIndex <= 6) {
        const float angle = static_cast<float>(RandomInt(360));
        const float speed = static_cast<float>(RandomInt(10)) * 0.1f + 1.0f;
        const float dy = static_cast<float>(RandomInt(150));
        const float dx = static_cast<float>(RandomInt(200));
        Emit(848, x + 100.0f - dx, y + 50.0f + dy, {angle, speed, 2.0f});
    }
}

// The turret of card 111: waits up to 300 updates for a trigger, then for
// 60 updates fires from Kardis's side through itself; its bullets, their
// impact, the muzzle flash, the smoke of the trigger and the sight.
void KardisObject::Update827() {
    Kardis* k = fighter;
    switch (sequenceIndex) {
        case 0:
            rotationZ += 2.0f;
            if (workCounters[1] == 1) {
                if (FadeOut(7)) return;
                break;
            }
            if (Burst(3, 5)) return;
            if (workCounters[0] == 0) {
                if (k && (k->actionId == 571 || k->actionId == 573) && k->sequenceIndex == 1)
                    workCounters[0] = 1;
                if (actionTicks == 300) workCounters[1] = 1;
                break;
            }
            ++workCounters[0];
            if (k && workCounters[0] % (11 - k->SkillLevel(11)) == 2) {
                const float a =
                    180.0f - Atan2Deg(k->y + 140.0f - y, (k->x + 10.0f * k->facing - x) * facing);
                Emit(827, x, y, {a, 17.5f, 1.0f});
                Emit(827, x, y, {a, 0.25f, 3.0f});
                k->PlayCharacterSe(66);
            }
            if (workCounters[0] == 60) workCounters[1] = 1;
            break;
        case 1:
            if (Burst(0, 3)) return;
            if (contactState != 0) {
                speedX = speedY = 0.0f;
                NextSequence();
                DestroyTrail();
                return;
            }
            VelocityFromParameters();
            Move();
            if (EndOutside(-100.0f, 1380.0f, -300.0f, 1000.0f)) return;
            break;
        case 2:
            SetScale(scaleX * 0.98f);
            if (FadeOut(15)) return;
            break;
        case 3:
        case 5:
            SetScale(scaleX + P(1));
            SetP(1, std::max(P(1) - 0.02f, 0.02f));
            if (FadeOut(15)) return;
            break;
        case 4: {
            if (!k || (k->actionId != 570 && k->actionId != 572) || k->sequenceIndex != 0) {
                End();
                return;
            }
            const AnchorPoint a = k->FramePoint(0);
            x = k->x + a.x * k->facing;
            y = k->y - a.y;
            break;
        }
        default: break;
    }
    AdvanceOrEnd();
}
