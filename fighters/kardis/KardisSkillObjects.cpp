// The objects of Kardis's skill cards of slots 2 and 3, and the flame 848
// that several normal attacks and the card action 696 attach to Kardis.
#include <algorithm>
#include <cmath>

#include "engine/MathUtil.h"
#include "fighters/kardis/Kardis.h"

bool KardisObject::StartSkillObjectB() {
    switch (actionId) {
        case 820: Start820(); return true;
        case 821: Start821(); return true;
        case 822: Start822(); return true;
        case 825:
        case 826:
        case 827:
        case 848: break;
        default: return false;
    }
    SelectParameterSequence();
    const int32_t k = Kind();
    switch (actionId) {
        case 825:
            bonusIndex = 3;
            if (k == 2) {
                remainingHits = 1;
                Child(800, {0.0f, 0.0f, 2.0f});
                Child(800, {0.0f, 0.0f, 3.0f});
            }
            return true;
        case 826:
            bonusIndex = 7;
            if (k == 0) {
                remainingHits = 1;
                workValues[0] = fighter ? fighter->x : x;
                workValues[1] = fighter ? fighter->y + 100.0f : y;
            }
            if (k == 1) rotationZ = static_cast<float>(RandomInt(360));
            if (k == 2) SetScale(static_cast<float>(RandomInt(10)) * 0.1f + 1.0f);
            if (k == 3) SetScale(0.0f);
            return true;
        case 827:
            bonusIndex = 11;
            if (k == 1) {
                remainingHits = 1;
                CreateTrail(kObjectTrailPicture, 60.0f, 10, 1, 2);
            }
            if (k == 3 || k == 5) rotationZ = static_cast<float>(RandomInt(360));
            return true;
        default:
            rotationZ = P(0);
            if (k == 2) workValues[1] = RandomInt(100) >= 50 ? -1.0f : 1.0f;
            if (k == 4) remainingHits = 1;
            return true;
    }
}

bool KardisObject::UpdateSkillObjectB() {
    static constexpr ActionRow<KardisObject> kRows[] = {
        {820, 820, &KardisObject::Update820}, {821, 821, &KardisObject::Update821},
        {822, 822, &KardisObject::Update822}, {825, 825, &KardisObject::Update825},
        {826, 826, &KardisObject::Update826}, {827, 827, &KardisObject::Update827},
        {848, 848, &KardisObject::Update848},
    };
    return RunActionRow(*this, kRows);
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

// The satellites of card 103's flight, the mines they lay and the seeker
// shots the mines become.
void KardisObject::Update825() {
    Kardis* k = fighter;
    switch (sequenceIndex) {
        case 0: {
            if (!k || k->actionId < 560 || k->actionId > 563) {
                End();
                return;
            }
            workValues[0] = k->floatWork5 - 90.0f;
            // The orbit opens on the second update.
            const bool first = workCounters[0] == 0;
            workCounters[0] = 1;
            SetP(1, first ? SinDeg(5.0f * static_cast<float>(actionTicks)) * 120.0f : 120.0f);
            if (!first) {
                if (k->sequenceIndex == 1) {
                    if (actionTicks % 7 == 0) {
                        Emit(825, x, y, {P(0) + workValues[0], 0.0f, 1.0f});
                        k->PlayCharacterSe(61);
                    }
                } else {
                    SetScale(scaleX * 0.85f);
                    if (FadeChannels(15, kFadeBlue, true)) return;
                }
            }
            const AnchorPoint a = k->FramePoint(0);
            const float cx = k->x + a.x * facing, cy = k->y - a.y;
            const float t = -workValues[0] - P(0);
            x = cx + CosDeg(t) * P(1) * facing;
            y = cy + SinDeg(t) * P(1);
            break;
        }
        case 1:
            if (Burst(0, 2)) return;
            if (actionTicks == 30) {
                Emit(825, x, y, {P(0), 2.0f, 2.0f});
                if (k) k->PlayCharacterSe(67);
                End();
                return;
            }
            break;
        case 2: {
            if (Burst(0, 2)) return;
            SetScale(1.0f + 0.3f * SinDegInt(6 * actionTicks));
            VelocityFromParameters();
            SetP(1, P(1) + 0.75f);
            const int32_t reach = 10 * (k ? k->SkillLevel(3) : 0) + 30;
            if (actionTicks <= reach && contactState == 0) {
                Move();
            } else {
                if (contactState != 0 && k) k->PlayCharacterSe(1);
                NextSequence();
                speedX = speedY = 0.0f;
                SetScale(1.0f);
            }
            break;
        }
        case 3:
            SetScale(scaleX * 0.98f);
            if (actionTicks >= 4 && FadeOut(12)) return;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

// ---- 821: the held orb of card 106, its dive and the ground blast (also
// made by 809 and 815) ----

void KardisObject::PlaceInflow() {
    if (!objectParent) return;
    x = objectParent->x + P(1) * CosDeg(180.0f - P(0)) * facing;
    y = objectParent->y + P(1) * SinDeg(180.0f - P(0));
}

// The inflowing streak (5) and mote (6) of the held orb and the sun: they
// close in on their parent (true: the object ended).
bool KardisObject::InflowStep() {
    if (!objectParent) {
        End();
        return true;
    }
    if (sequenceIndex == 5) {
        SetP(1, P(1) * 0.9f);
        scaleX *= 0.98f;
        PlaceInflow();
        return actionTicks >= 20 && FadeOut(10);
    }
    SetP(1, P(1) * 0.95f);
    SetScale(scaleX * 0.99f);
    PlaceInflow();
    return P(1) <= 100.0f && FadeOut(5);
}

// The ring (4), streak (5) and mote (6) that the sun and the held orb share.
void KardisObject::StartRingOrInflow() {
    switch (Kind()) {
        case 4:
            workValues[0] = static_cast<float>(RandomInt(5)) * 0.01f + 0.05f;
            SetScale(P(1));
            return;
        case 5:
            rotationZ = P(0);
            PlaceInflow();
            return;
        default:
            SetScale(static_cast<float>(RandomInt(10)) * 0.1f + 1.0f);
            PlaceInflow();
            return;
    }
}

void KardisObject::Start821() {
    SelectParameterSequence();
    bonusIndex = 6;
    switch (Kind()) {
        case 3: rotationZ = P(0); break;
        case 4:
        case 5:
        case 6: StartRingOrInflow(); break;
        case 7:
            remainingHits = 1;
            if (fighter && fighter->SkillLevel(6) >= 3) Child(821, {0.0f, 0.0f, 10.0f});
            break;
        case 9:
            workValues[0] = 5.0f - static_cast<float>(RandomInt(10));
            rotationZ = static_cast<float>(RandomInt(360));
            break;
        case 10:
            workValues[1] = 0.3f;
            scaleX = 0.0f;
            Child(821, {0.0f, 0.0f, 12.0f});
            remainingHits = 1;
            break;
        default: break;
    }
}

void KardisObject::GroundBlast(float ground) {
    SpawnWith(821, x, ground, facing, 1, {0.0f, 0.0f, 7.0f}, 3);
    SpawnWith(821, x, ground, facing, -1, {0.0f, 0.0f, 8.0f}, 3);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(RandomInt(20) + 45 * i);
        const float r = static_cast<float>(RandomInt(5) + 15);
        SpawnWith(821, x, ground, facing, SinDeg(a) > 0.0f ? -1 : 1, {a, r, 9.0f}, 3);
    }
}

void KardisObject::HeldOrbStep() {
    Kardis* k = fighter;
    if (workCounters[0] == 1) {
        remainingHits = 0;
        SetScale(scaleX * 0.9f);
        FadeOut(10);
        return;
    }
    if (Burst(3, 5)) return;
    if (k) {
        const AnchorPoint a = k->FramePoint(0);
        speedX = (k->x + a.x * k->facing - x) * facing * 0.5f;
        speedY = (k->y - a.y + workValues[0] - y) * 0.5f;
    }
    Move();
    workValues[0] += 1.5f;
    if (!k || k->actionId < 545 || k->actionId > 549) {
        workCounters[0] = 1;
        return;
    }
    if (k->EnteredFrame(2, 2)) {
        k->PlayCharacterSe(52);
        if (sequenceIndex == 0) Emit(821, x, y, {k->actionId == 546 ? 30.0f : 45.0f, 60.0f, 3.0f});
        End();
        return;
    }
    if (sequenceIndex != 0) return;
    rotationZ = static_cast<float>(RandomInt(360));
    const auto inflow = [this](int32_t spread, float seq) {
        const float a = static_cast<float>(RandomInt(360));
        const float r = static_cast<float>(RandomInt(150) + spread);
        Child(821, {a, r, seq});
    };
    if (actionTicks % 3 == 0) inflow(50, 6.0f);
    if (actionTicks % 20 == 0) Emit(821, x, y, {0.0f, 1.0f, 4.0f});
    if (actionTicks % 6 == 0) inflow(100, 5.0f);
}

void KardisObject::Update821() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    switch (s) {
        case 0:
        case 1:
        case 2:
            HeldOrbStep();
            if (alive == 0) return;
            break;
        case 3: {
            if (Burst(3, 5)) return;
            VelocityFromParameters();
            scaleX = std::min(scaleX + 0.2f, 2.0f);
            scaleY = std::max(scaleY * 0.98f, 0.25f);
            const float ground = GetGroundHeight();
            if (ground >= y) {
                GroundBlast(ground);
                if (fighter) fighter->PlayCharacterSe(53);
                End();
                return;
            }
            if (x < -100.0f || x > 1380.0f) {
                End();
                return;
            }
            Move();
            break;
        }
        case 4:
            SetScale(scaleX + P(1) * workValues[0]);
            workValues[0] *= 0.95f;
            if (FadeOut(5)) return;
            break;
        case 5:
        case 6:
            if (InflowStep()) return;
            break;
        case 7: CountHitAndRearm(0); break;
        case 8:
            SetScale(scaleX + 0.05f);
            if (FadeOut(20)) return;
            break;
        case 9:
            SetP(1, std::max(P(1) - 0.5f, 2.0f));
            rotationZ += workValues[0];
            workValues[0] *= 0.98f;
            SetScale(scaleX + 0.0125f);
            VelocityFromParameters();
            if (FadeChannels(7, kFadeBlue | kFadeGreen, true)) return;
            x += facing * speedX;
            y += 0.2f * speedY;
            break;
        case 10:
            workValues[0] += 20.0f;
            scaleX = (1.0f + 0.1f * static_cast<float>(actionTicks % 2)) * workValues[1];
            workValues[1] = std::min(workValues[1] + 0.05f, 1.0f);
            CountHitAndRearm(0);
            CountGuardAndRearm(3);
            if (actionTicks == 10) {
                SetScale(4.0f);
                workValues[0] = static_cast<float>(RandomInt(256));
                NextSequence();
                return;
            }
            break;
        case 11:
            if (BeamTail()) return;
            break;
        case 12:
            if (!objectParent) {
                End();
                return;
            }
            if (objectParent->sequenceIndex == 11 && objectParent->actionTicks >= 10) {
                SetScale(scaleX * 0.95f);
                if (FadeChannels(10, kFadeBlue | kFadeGreen, true)) return;
            }
            break;
        default: break;
    }
    if (AdvanceOrEnd()) return;
    if (sequenceIndex == 10 || sequenceIndex == 11) SetSourcePosition(workValues[0], 0.0f);
    if (EnteredSequence(8)) End();
}

// ---- 820: the sun of card 102, its three stages, the burst's flash,
// rings and rays ----

void KardisObject::Start820() {
    SelectParameterSequence();
    bonusIndex = 2;
    const int32_t ring = TruncToInt32(P(1));
    switch (Kind()) {
        case 0: remainingHits = 99; break;
        case 3: SetScale(P(1)); break;
        case 4:
        case 5:
        case 6: StartRingOrInflow(); break;
        case 7:
            remainingHits = 1;
            workValues[0] = ring == 6 ? 9.0f : ring == 3 || ring == 5 ? 5.0f : 1.0f;
            break;
        case 9:
            workValues[0] = static_cast<float>(RandomInt(10)) * 0.01f + 0.1f;
            SetScale(P(1));
            rotationZ = static_cast<float>(RandomInt(360));
            rotationY = static_cast<float>(RandomInt(120)) - 60.0f;
            rotationX = static_cast<float>(RandomInt(120)) - 60.0f;
            break;
        default: break;
    }
}

// The sun's burst at its stage: flash, rings and one, two or three rings of
// twelve rays.
void KardisObject::SunBurst(int32_t stage) {
    const float s = static_cast<float>(stage + 1);
    Emit(820, x, y, {0.0f, s, 3.0f});
    Emit(820, x, y, {0.0f, s, 4.0f});
    for (int i = 0; i < (stage == 0 ? 0 : stage == 1 ? 1 : 3); ++i)
        Emit(820, x, y, {0.0f, s, 9.0f});
    const int32_t first = stage == 0 ? 1 : stage == 1 ? 2 : 4;
    const int32_t last = stage == 0 ? 1 : stage == 1 ? 3 : 6;
    for (int i = 0; i < 12; ++i)
        for (int32_t r = first; r <= last; ++r)
            Emit(820, x, y, {30.0f * static_cast<float>(i), static_cast<float>(r), 7.0f});
}

void KardisObject::SunStep() {
    Kardis* k = fighter;
    if (workCounters[0] == 1) {
        remainingHits = 0;
        SetScale(scaleX * 0.9f);
        FadeOut(10);
        return;
    }
    if (Burst(3, 5)) return;
    if (!k || k->actionId < 540 || k->actionId > 544) {
        workCounters[0] = 1;
        return;
    }
    x = k->x + 38.0f * k->facing;
    y = k->y + 294.0f + workValues[0];
    workValues[0] += 0.5f;
    CountHitAndRearm(0);
    CountGuardAndRearm(0);
    if (contactState != 0 && ++workCounters[1] >= 7) {
        workCounters[1] = 0;
        contactState = 0;
    }
    if (k->sequenceIndex == 2) {
        k->PlayCharacterSe(62);
        SunBurst(sequenceIndex);
        End();
        return;
    }
    const int32_t level = k->SkillLevel(2);
    const auto inflow = [this](int32_t spread, float seq) {
        const float a = static_cast<float>(RandomInt(360));
        const float r = static_cast<float>(RandomInt(150) + spread);
        Child(820, {a, r, seq});
    };
    switch (sequenceIndex) {
        case 0: {
            rotationZ += 10.0f;
            if (actionTicks % 3 == 0) inflow(50, 6.0f);
            const int32_t t0 = level == 4 ? 25 : level >= 3 ? 30 : level >= 2 ? 35 : 40;
            if (actionTicks >= t0) {
                Emit(820, x, y, {0.0f, 1.0f, 4.0f});
                NextSequence();
            }
            break;
        }
        case 1: {
            rotationZ += 5.0f;
            if (actionTicks % 3 == 0) inflow(100, 6.0f);
            if (actionTicks % 6 == 0) inflow(100, 5.0f);
            const int32_t t1 = level == 4 ? 30 : level >= 3 ? 40 : level >= 2 ? 50 : 60;
            if (actionTicks >= t1) {
                Emit(820, x, y, {0.0f, 2.0f, 4.0f});
                NextSequence();
            }
            break;
        }
        default:
            rotationZ += 2.0f;
            if (actionTicks % 2 == 0) inflow(125, 6.0f);
            if (actionTicks % 4 == 0) inflow(150, 5.0f);
            break;
    }
}

void KardisObject::Update820() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
        case 1:
        case 2:
            SunStep();
            if (alive == 0) return;
            break;
        case 3:
            SetScale(scaleX * 0.95f);
            if (FadeOut(15)) return;
            break;
        case 4:
        case 9:
            SetScale(scaleX + P(1) * workValues[0]);
            workValues[0] *= 0.95f;
            if (FadeOut(5)) return;
            break;
        case 5:
        case 6:
            if (InflowStep()) return;
            break;
        case 7: {
            const int32_t ring = TruncToInt32(P(1));
            const int32_t life = ring == 1 ? 40 : ring <= 3 ? 60 : 90;
            if (actionTicks >= life || remainingHits < 1) {
                NextSequence();
                return;
            }
            workValues[0] += 0.5f;
            SetVelocityFromAngle(P(0), workValues[0]);
            Move();
            break;
        }
        case 8:
            SetScale(scaleX * 0.85f);
            if (FadeOut(25)) return;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

// ---- 822: the orbs of card 110, their shots, sparks and beams ----

void KardisObject::Start822() {
    SelectParameterSequence();
    bonusIndex = 10;
    switch (Kind()) {
        case 0:
            workValues[0] = 0.3f;
            rotationZ = P(0);
            break;
        case 1:
            SetScale(0.0f);
            speedX = P(0);
            speedY = P(1);
            break;
        case 2:
        case 3:
        case 4:
            VelocityFromParameters();
            remainingHits = 1;
            rotationZ = P(0);
            break;
        case 5:
            rotationZ = P(0);
            SetScale(static_cast<float>(RandomInt(5)) * 0.1f + 0.75f);
            break;
        case 6:
            rotationZ = P(0);
            SetSourceRect(0.0f, 0.0f, 0.0f, 256.0f);
            scaleX = 1.0f;
            scaleY = 0.75f;
            remainingHits = 6;
            Child(822, {0.0f, 0.0f, 7.0f});
            Child(822, {0.0f, 0.0f, 8.0f});
            break;
        case 9:
            rotationZ = static_cast<float>(RandomInt(360));
            Emit(822, x, y, {0.0f, 0.0f, 10.0f});
            break;
        default: break;
    }
}

void KardisObject::OrbSparks() {
    for (int i = 0; i < 7; ++i) {
        const float a = static_cast<float>(RandomInt(180)) - 90.0f;
        const float s = static_cast<float>(RandomInt(12) + 8);
        Emit(822, x, y, {a, s, 5.0f});
    }
}

void KardisObject::OrbStep() {
    Kardis* k = fighter;
    if (workCounters[0] == 1) {
        SetScale(scaleX * 0.9f);
        FadeChannels(15, kFadeBlue | kFadeGreen, true);
        return;
    }
    if (Burst(1, 6)) return;
    rotationZ = static_cast<float>(RandomInt(360));
    if (!k || k->actionId < 550 || k->actionId > 554) {
        workCounters[0] = 1;
        return;
    }
    if (k->EnteredFrame(2, 3)) {
        k->PlayCharacterSe(64);
        if (k->HoldFlag()) {
            Emit(822, x, y, {P(3), 0.0f, 6.0f});
        } else {
            const int32_t level = k->SkillLevel(10);
            const float size = level >= 3 ? 4.0f : level >= 2 ? 3.0f : 2.0f;
            Emit(822, x, y, {P(3), 17.5f, size});
            Emit(822, x, y, {P(3), 17.5f, 0.0f});
        }
        OrbSparks();
        End();
        return;
    }
    if (k->sequenceIndex == 3) {
        workCounters[0] = 1;
        return;
    }
    if (scaleX < 1.0f) SetScale(std::min(scaleX + 0.1f, 1.0f));
    Move();
}

void KardisObject::OrbBeamStep() {
    Kardis* k = fighter;
    workValues[0] -= 20.0f;
    workValues[1] += 45.0f;
    if (workCounters[0] == 1) {
        NarrowOut(0.01f);
        return;
    }
    SetHitRect(-100, 80, TruncToInt32(workValues[1]), -80, static_cast<int16_t>(TruncToInt32(P(0))),
               0, 0);
    rotationZ = P(0);
    CountHitAndRearm(0);
    RearmUnlessOverpowered(2, workCounters[1]);
    if (remainingHits <= 0 || !k || k->actionId < 550 || k->actionId > 554) workCounters[0] = 1;
}

void KardisObject::Update822() {
    if (EndIfErased()) return;
    CharacterObject* parent = objectParent;
    switch (sequenceIndex) {
        case 0:
            SetScale(scaleX + workValues[0]);
            workValues[0] = std::max(workValues[0] - 0.02f, 0.005f);
            if (FadeChannels(10, kFadeBlue | kFadeGreen, true)) return;
            break;
        case 1:
            OrbStep();
            if (alive == 0) return;
            break;
        case 2:
        case 3:
        case 4:
            VelocityFromParameters();
            CountHitAndRearm(0);
            CountGuardAndRearm(1);
            if (remainingHits < 1) {
                Emit(822, x, y, {0.0f, 0.0f, 9.0f});
                End();
                return;
            }
            if (RandomInt(100) < 26) {
                const float a = static_cast<float>(RandomInt(360));
                const float sp = static_cast<float>(RandomInt(7) + 6);
                Emit(800, x, y, {a, sp, 7.0f});
            }
            Move();
            break;
        case 5:
            VelocityFromParameters();
            SetP(1, P(1) * 0.95f);
            if (FadeChannels(6, kFadeBlue | kFadeGreen, true)) return;
            SetScale(scaleX * 0.99f);
            Move();
            break;
        case 6:
            OrbBeamStep();
            if (alive == 0) return;
            break;
        case 7:
        case 8: {
            rotationZ = static_cast<float>(RandomInt(360));
            const bool muzzle = sequenceIndex == 8;
            if (muzzle && Burst(1, 4)) return;
            if (!parent && !muzzle) {
                End();
                return;
            }
            if (parent) {
                x = parent->x;
                y = parent->y;
                if (!muzzle) {
                    x += parent->workValues[1] * CosDeg(-parent->rotationZ) * parent->facing;
                    y += parent->workValues[1] * SinDeg(-parent->rotationZ);
                }
            }
            if (parent && parent->workCounters[0] == 0) {
                const float a = static_cast<float>(RandomInt(360));
                const float r = static_cast<float>(RandomInt(15) + 10);
                Emit(803, x, y, {a, r, 3.0f});
                if (!muzzle) {
                    const float a2 = static_cast<float>(RandomInt(360));
                    const float r2 = static_cast<float>(RandomInt(15) + 15);
                    Emit(803, x, y, {a2, r2, 3.0f});
                }
            } else if (ShrinkAway(muzzle ? 0.85f : 0.8f)) {
                return;
            }
            break;
        }
        case 9:
            SetScale(scaleX * 0.95f);
            if (FadeOut(15)) return;
            break;
        case 10:
            SetScale(scaleX + 0.05f);
            if (FadeOut(10)) return;
            break;
        default: break;
    }
    if (AdvanceOrEnd()) return;
    if (sequenceIndex == 6) SetSourceRect(workValues[0], 0.0f, workValues[1], 256.0f);
    if (EnteredSequence(3) || EnteredSequence(4) || EnteredSequence(5)) End();
}

// A beam's tail: it spins on, narrows and lengthens, stops hitting after five
// updates and from the fifteenth fades to red (true: it ended).
bool KardisObject::BeamTail() {
    workValues[0] += 15.0f;
    CountHitAndRearm(0);
    CountGuardAndRearm(3);
    scaleX *= 0.9f;
    scaleY += 0.1f;
    if (actionTicks < 5)
        scaleX -= 0.005f;
    else
        remainingHits = 0;
    return actionTicks >= 15 && FadeToRed(20);
}
