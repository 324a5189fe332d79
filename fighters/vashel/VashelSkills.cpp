// Vashel's skill-card actions and their dolls: the spinning doll 810 (500,
// 501), the thrown doll 811 (505..508), the ring of dolls 812 (510, 511),
// the relay trigger 560 with its spinning relay 825, and the orbiters 830
// (568) with their launches 831 and 834 (565..567, 569). Skills 1 and 2 and
// the relay bolt 570 are in VashelThrowSkills.cpp.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/vashel/Vashel.h"
#include "fighters/vashel/VashelData.h"

using namespace vashel;

// ---- Actions -----------------------------------------------------------------------

bool Vashel::StartSkill() {
    switch (actionId) {
        case 500:
        case 501:
        case 505:
        case 506:
            StartInPlace(1);
            ClearCounters();
            return true;
        case 507:
        case 508:
            gravity = 0.0f;
            ScaleVelocity(0.25f);
            contactState = 1;
            ClearCounters();
            return true;
        case 510:
        case 511:
        case 560: StartInPlace(); return true;
        case 568:
            StartInPlace();
            ClearCounters();
            return true;
        case 565:
        case 566:
            StartInPlace();
            ClearCounters();
            launchRequest = 1;
            return true;
        case 567:
        case 569:
            ScaleVelocity(0.1f);
            contactState = 0;
            gravity = 0.0f;
            ClearCounters();
            launchRequest = 1;
            return true;
        default: return false;
    }
}

void Vashel::SkillRelease(int32_t sound) {
    PlayCharacterSe(sound);
    contactState = 1;
    ConsumeSpirit(200, 120);
    AddCardGaugeScaled(50);
}

bool Vashel::UpdateSkill() {
    switch (actionId) {
        case 500:
        case 501:
        case 505:
        case 506:
            StartFallIfUnsupported();
            if (AdvanceInto(kActionStand)) return true;
            if (actionId <= 501 && EnteredFrame(0, 3)) {
                contactState = 1;
                Spawn(810, 8.0f, 100.0f, 1, {actionId == 500 ? 20.0f : -25.0f, 30.0f, 0.0f});
                PlayCharacterSe(3);
                ConsumeSpirit(200, 120);
                AddCardGaugeScaled(30);
            }
            if (actionId >= 505 && EnteredFrame(0, 7)) {
                contactState = 1;
                Spawn(811, 8.0f, 100.0f, 1, {actionId == 505 ? 0.0f : -45.0f, 25.0f, 0.0f});
                PlayCharacterSe(10);
                ConsumeSpirit(200, 120);
                AddCardGaugeScaled(30);
            }
            return true;
        case 507:
        case 508:
            if (sequenceIndex == 3) {
                StartFallIfUnsupported();
            } else {
                if (FallIntoSequence(3)) return true;
            }
            if (AdvanceInto(kActionStand)) return true;
            if (EnteredSequence(3)) {
                SetAction(9);
                return true;
            }
            if (EnteredFrame(0, 5)) {
                Launch(-5.0f, 5.0f, 0.5f);
            }
            if (EnteredFrame(0, 6)) {
                contactState = 1;
                Spawn(811, 17.0f, 104.0f, 1, {actionId == 507 ? 0.0f : 45.0f, 25.0f, 0.0f});
                PlayCharacterSe(10);
                ConsumeSpirit(200, 120);
                AddCardGaugeScaled(30);
            }
            return true;
        case 510:
        case 511:
            StartFallIfUnsupported();
            if (AdvanceInto(kActionStand)) return true;
            if (EnteredSequence(1)) {
                const int32_t level = CardLevel(108);
                const int32_t n = level == 4 ? 6 : level >= 2 ? 5 : 4;
                for (int32_t i = 0; i < n; ++i) {
                    const float a = 360.0f * static_cast<float>(i) / static_cast<float>(n);
                    Spawn(812, 0.0f, 120.0f, SinDeg(-a) > 0.0f ? -1 : 1,
                          {a, 0.0f, 0.0f, actionId == 510 ? 0.0f : 1.0f});
                }
                SkillRelease();
            }
            return true;
        case 560:
            StartFallIfUnsupported();
            if ((sequenceIndex == 1 || sequenceIndex == 2) && actionTicks > 9) {
                NextSequence();
                return true;
            }
            if (AdvanceInto(kActionStand)) return true;
            if (EnteredSequence(1)) SkillRelease();
            return true;
        case 565:
        case 566:
        case 567:
        case 569: {
            const bool air = actionId == 567 || actionId == 569;
            const bool all = actionId == 566 || actionId == 569;
            if (air) {
                if (sequenceIndex == 4) {
                    StartFallIfUnsupported();
                } else {
                    if (FallIntoSequence(4)) return true;
                }
            } else {
                StartFallIfUnsupported();
            }
            if (all && sequenceIndex == 0 && actionTicks == 1) launchRequest = 0;
            if (sequenceIndex == 1 && actionTicks > 12) {
                NextSequence();
            } else if (sequenceIndex == 2 && actionTicks > (all ? 33 : 18)) {
                NextSequence();
            }
            if (AdvanceInto(kActionStand)) return true;
            if (air && EnteredSequence(4)) {
                SetAction(9);
                return true;
            }
            if (EnteredFrame(0, 6)) SkillRelease();
            if (air && EnteredFrame(3, 2)) gravity = 0.5f;
            return true;
        }
        case 568:
            StartFallIfUnsupported();
            if (AdvanceInto(kActionStand)) return true;
            if (EnteredSequence(4)) {
                SetAction(kActionStand);
                return true;
            }
            if (EnteredFrame(8)) {
                PlayCharacterSe(3);
                ConsumeSpirit(200, 45);
                contactState = 1;
                AddCardGaugeScaled(50);
                orbiterCount = std::min<int16_t>(orbiterCount + 1, kMaxOrbiters);
                Spawn(830, 0.0f, 120.0f, -1, {0.0f, 0.0f, static_cast<float>(orbiterCount)});
            }
            return true;
        default: return false;
    }
}

// ---- Dolls -------------------------------------------------------------------------

void VashelObject::SpawnThread(int32_t threadSequence) {
    Spawn(actionId, x, y, {0.0f, 0.0f, static_cast<float>(threadSequence)}, 1, true);
}

bool VashelObject::StartSkillObject() {
    const int32_t p2 = ParameterSequence();
    auto glow = [this](float s) {
        SetScale(s);
        rotationX = 70.0f + static_cast<float>(RandomInt(5));
        rotationZ = static_cast<float>(RandomInt(360));
        SetAlpha(0);
    };
    switch (actionId) {
        case 810:
            bonusIndex = 0;
            SelectSequence(p2);
            if (sequenceIndex == 0) {
                const int32_t l = Level(100);
                remainingHits = static_cast<int8_t>(4 + (l >= 2 ? 1 : 0) + (l >= 4 ? 1 : 0));
                SpawnThread(4);
            } else if (sequenceIndex == 4) {
                StartThread();
            } else if (sequenceIndex == 5) {
                glow(2.5f);
            }
            return true;
        case 811:
            remainingHits = 1;
            bonusIndex = 4;
            SelectSequence(p2);
            if (sequenceIndex == 0)
                SpawnThread(2);
            else if (sequenceIndex == 2)
                StartThread();
            else if (sequenceIndex == 3)
                glow(2.0f);
            return true;
        case 812:
            bonusIndex = 8;
            remainingHits = 1;
            SelectSequence(p2);
            if (sequenceIndex == 0) {
                SpawnThread(7);
                workValues[0] = x;
                workValues[1] = y;
                workValues[4] = 75.0f + 25.0f * static_cast<float>(Level(108));
            } else if (sequenceIndex == 7) {
                StartThread();
            }
            return true;
        case 825:
            bonusIndex = 3;
            SelectSequence(p2);
            if (sequenceIndex == 0) {
                const int32_t l = Level(103);
                remainingHits = static_cast<int8_t>(4 + (l >= 2 ? 1 : 0) + (l >= 4 ? 1 : 0));
                Spawn(810, x, y, {0.0f, 0.0f, 4.0f}, 1, true);
            } else if (sequenceIndex == 5) {
                glow(2.5f);
            }
            return true;
        case 830:
            remainingHits = 1;
            workValues[1] = 20.0f;
            return true;
        case 831:
        case 834:
            bonusIndex = 7;
            remainingHits = 1;
            if (actionId == 831) contactState = 0;
            SelectSequence(p2);
            if (sequenceIndex == 5) {
                Spawn(actionId, x, y, {0.0f, 0.0f, 6.0f}, 1, true);
            } else if (sequenceIndex == 6) {
                remainingHits = 0;
                scaleX = 50.0f;
                scaleY = 0.1f;
            }
            return true;
        case 852:
        case 855:
            remainingHits = 1;
            SelectSequence(p2);
            if (sequenceIndex == 5) {
                Spawn(actionId, x, y, {0.0f, 0.0f, 6.0f}, 1, true);
            } else if (sequenceIndex == 6) {
                Sound(actionId == 852 ? 23 : 27);
                scaleX = 50.0f;
                scaleY = 0.1f;
                // 855's beam may strike once while it grows.
                if (actionId == 852) remainingHits = 0;
            } else if (sequenceIndex == 7) {
                rotationY = 70.0f;
            }
            return true;
        default: return false;
    }
}

bool VashelObject::UpdateSkillObject() {
    switch (actionId) {
        case 810: UpdateSpinner810(); return true;
        case 811: UpdateHeld811(); return true;
        case 812: UpdateArc812(); return true;
        case 825: UpdateSpinner825(); return true;
        case 830: UpdateOrbiter830(); return true;
        case 831:
        case 834:
        case 852:
        case 855: UpdateLaunched831(); return true;
        default: return false;
    }
}

// The glow of a spinning doll: it follows its doll while the doll is in
// sequence `live`, growing and fading in; then fades out toward blue.
static void UpdateGlow(VashelObject& o, const VashelObject* parent, int32_t live, float top,
                       float drop, bool follow) {
    o.rotationZ += 25.0f;
    if (parent && parent->sequenceIndex == live) {
        if (follow) {
            o.x = parent->x;
            o.y = parent->y;
        }
        o.scaleX += 0.1f;
        if (o.scaleX > top) o.scaleX = drop;
        o.scaleY = o.scaleX;
        o.SetAlpha(static_cast<uint8_t>(std::min(o.Alpha() + 30, 255)));
        return;
    }
    if (o.Alpha() < 20) {
        o.alive = 0;
        return;
    }
    o.scaleX += 0.1f;
    for (int32_t k = 1; k <= 3; ++k) {
        const uint32_t b = (o.color >> (8 * k)) & 0xFFu;
        o.color = (o.color & ~(0xFFu << (8 * k))) | (b >= 20u ? b - 20u : 0u) << (8 * k);
    }
}

void VashelObject::UpdateSpinner810() {
    if (sequenceIndex <= 2 && (BreakOnOwnerHit(0, 1, 3) || health <= -750)) SelectSequence(3);
    const bool again =
        (OwnerAction() == 500 || OwnerAction() == 501) && fighter && fighter->frameIndex == 0;
    switch (sequenceIndex) {
        case 0:
            if (again) {
                NextSequence();
                layer = -1;
                ReturnFacing();
                return;
            }
            VelocityFromParameters();
            SetParameterFloat(0, ParameterFloat(0) - 2.0f);
            SetParameterFloat(1, ParameterFloat(1) - 1.0f);
            if (ParameterFloat(1) < 0.0f) {
                SetParameterFloat(1, 0.0f);
                NextSequence();
                return;
            }
            Move();
            y = std::max(y, 0.0f);
            break;
        case 1: {
            if (actionTicks == 0) Spawn(810, x, y, {0.0f, 0.0f, 5.0f}, 1, true);
            if (actionTicks % 15 == 0 && fighter) fighter->PlayCharacterSe(4);
            CountHitAndRearm(0);
            if (contactState != 0 && ++workCounters[0] >= 4) {
                workCounters[0] = 0;
                contactState = 0;
            }
            const int32_t l = Level(100);
            const int32_t spin = l >= 3 ? 180 : l >= 1 ? 120 : 80;
            if (actionTicks >= spin || remainingHits <= 0 || again) {
                NextSequence();
                layer = -1;
                ReturnFacing();
                return;
            }
            break;
        }
        case 2: ReturnStep(); break;
        case 3: KnockedAway(20); break;
        case 4: StretchToTarget(3); return;
        case 5:
            if (!parentObject) {
                End();
                return;
            }
            UpdateGlow(*this, parentObject, 1, 3.0f, 2.5f, false);
            break;
        default: break;
    }
    DollTail(2);
}

void VashelObject::UpdateHeld811() {
    switch (sequenceIndex) {
        case 0: {
            if (BreakOnOwnerHit(0, 1, 3) || health <= -500) {
                SelectSequence(1);
                break;
            }
            if (actionTicks == 0) Spawn(811, x, y, {0.0f, 0.0f, 3.0f}, 1, true);
            CountHitAndRearm(0);
            if (workCounters[0] == 0) {
                SetParameterFloat(1, ParameterFloat(1) - 0.5f);
                if (ParameterFloat(1) < 0.0f) {
                    SetParameterFloat(1, 0.0f);
                    workCounters[0] = 1;
                }
                VelocityFromParameters();
                Move();
            } else if (workCounters[0] == 1) {
                if (++workCounters[1] == 30) {
                    if (Level(104) >= 3) {
                        ArmHits(1);
                    }
                    workCounters[0] = 2;
                }
            } else if (fighter) {
                const float hx = fighter->x, hy = fighter->y + 100.0f;
                SetParameterFloat(0, -Atan2Deg(hy - y, hx - x));
                SetParameterFloat(1, std::min(ParameterFloat(1) + 0.5f, 20.0f));
                VelocityFromParameters();
                MoveWorld();
                if (std::fabs(hx - x) < 20.0f && std::fabs(hy - y) < 20.0f) {
                    End();
                    return;
                }
            } else {
                End();
                return;
            }
            break;
        }
        case 1: KnockedAway(10); break;
        case 2: StretchToTarget(1); return;
        case 3:
            if (!parentObject) {
                End();
                return;
            }
            UpdateGlow(*this, parentObject, 0, 2.5f, 2.0f, true);
            break;
        default: break;
    }
    if (!alive) return;
    if (AdvanceFrame()) End();
}

void VashelObject::UpdateArc812() {
    const int16_t s0 = sequenceIndex;
    if (s0 <= 2 || s0 == 8) {
        if (BreakOnOwnerHit(0, 1, 3) || health < 0) {
            SelectSequence(3);
            return;
        }
        if ((OwnerAction() == 510 || OwnerAction() == 511) && OwnerSequence() == 0 && fighter &&
            fighter->frameIndex == 0)
            SelectSequence(6);
    }
    auto onEllipse = [this](bool frontWhenBelow) {
        const float a = -ParameterFloat(0);
        x = workValues[0] + facing * CosDeg(a) * ParameterFloat(1);
        y = workValues[1] + SinDeg(a) * ParameterFloat(1) * 0.2f;
        if (frontWhenBelow)
            layer = SinDeg(a) < 0.0f ? 1 : -1;
        else
            layer = SinDeg(a) >= 0.0f ? -1 : 1;
    };
    auto grow = [this] {
        workValues[2] = std::min(workValues[2] + 2.0f, 90.0f);
        SetParameterFloat(1, SinDeg(workValues[2]) * workValues[4]);
    };
    switch (sequenceIndex) {
        case 0:
        case 1: {
            const int32_t button = ParameterFloat(3) == 0.0f ? kButtonB : kButtonC;
            if (fighter && fighter->buttons[button] == 0) workCounters[1] = 1;
            if (workCounters[0] == 0) {
                SetParameterFloat(0, ParameterFloat(0) - 3.0f);
                grow();
                onEllipse(false);
                if (workValues[2] >= 90.0f) {
                    if (workCounters[1] == 1 || actionTicks >= 300) {
                        workCounters[0] = 1;
                        return;
                    }
                    workValues[1] += 1.0f;
                }
            } else {
                rotationZ += 40.0f;
                if (rotationZ >= 360.0f) {
                    rotationZ = 0.0f;
                    if (fighter) fighter->PlayCharacterSe(5);
                    SelectSequence(8);
                    speedX = 25.0f;
                    layer = 1;
                    Spawn(812, x, y, {0.0f, 0.3f, 9.0f}, 1, true);
                    Spawn(812, x, y, {0.0f, 0.3f, 5.0f}, 1, true);
                    return;
                }
            }
            break;
        }
        case 2:
            CountHitAndRearm(10);
            SetParameterFloat(0, ParameterFloat(0) + 6.0f);
            grow();
            speedX *= 0.98f;
            workValues[0] += facing * speedX;
            if (actionTicks >= 120) {
                SelectSequence(6);
                return;
            }
            onEllipse(true);
            if (actionTicks % 2 == 0 && frameIndex >= 1) {
                const int32_t r = static_cast<int32_t>(RandomInt(90)) - 45;
                const float a = static_cast<float>(-r);
                Spawn(849, x + facing * CosDeg(a) * 100.0f, y + SinDeg(a) * 100.0f,
                      {static_cast<float>(r), 0.0f, 5.0f}, layer);
            }
            break;
        case 3: KnockedAway(20); break;
        case 5:
            scaleX += ParameterFloat(1);
            SetParameterFloat(1, ParameterFloat(1) * 0.92f);
            scaleY = scaleX;
            if (FadeOut(20)) return;
            break;
        case 6: ReturnStep(); break;
        case 7: StretchToTarget(3); return;
        case 8:
            CountHitAndRearm(10);
            grow();
            speedX = std::max(speedX * 0.92f, 1.0f);
            workValues[0] += facing * speedX;
            if (actionTicks >= 20) {
                SelectSequence(6);
                return;
            }
            onEllipse(true);
            break;
        case 9:
            if (!parentObject || parentObject->sequenceIndex != 8) {
                NextSequence();
                return;
            }
            x = parentObject->x;
            y = parentObject->y;
            break;
        default: break;
    }
    if (!alive) return;
    if (AdvanceOrEnd()) return;
    if (sequenceIndex == 11 && EnteredSequence()) End();
}

void VashelObject::UpdateSpinner825() {
    if (sequenceIndex <= 2 && (BreakOnOwnerHit(0, 1, 3) || health <= -750)) SelectSequence(3);
    switch (sequenceIndex) {
        case 1: {
            workValues[2] = AimAt(target);
            SetVelocityFromAngle(workValues[2], 2.0f);
            if (actionTicks == 0) Spawn(825, x, y, {0.0f, 0.0f, 5.0f}, 1, true);
            if (actionTicks % 15 == 0 && fighter) fighter->PlayCharacterSe(4);
            CountHitAndRearm(0);
            if (contactState != 0 && ++workCounters[0] >= 4) {
                workCounters[0] = 0;
                contactState = 0;
            }
            if (actionTicks >= 5 * (18 + Level(103)) || remainingHits <= 0) {
                NextSequence();
                layer = -1;
                ReturnFacing();
                return;
            }
            Move();
            break;
        }
        case 2: ReturnStep(); break;
        case 3: KnockedAway(20); break;
        case 5:
            if (!parentObject) {
                End();
                return;
            }
            UpdateGlow(*this, parentObject, 1, 3.0f, 2.5f, true);
            break;
        default: break;
    }
    DollTail(2);
}

void VashelObject::LaunchOrbiter(int16_t kind) {
    // Held at 0: a doll made past the limit of three shares a slot, and its
    // launch must not leave the count below the dolls that remain.
    if (fighter->orbiterCount > 0) --fighter->orbiterCount;
    SetAction(kind);
    SelectSequence(0);
    actionTicks = 0;
}

void VashelObject::UpdateOrbiter830() {
    Vashel* v = fighter;
    if (!v) {
        End();
        return;
    }
    if (sequenceIndex == 1) {
        speedY -= 0.5f;
        MoveWorld();
        rotationZ += 15.0f;
        if (FadeOut(20)) return;
        if (AdvanceFrame()) End();
        return;
    }
    workValues[0] += workValues[1];
    workValues[1] = std::max(workValues[1] - 1.5f, 0.0f);
    facing = v->facing;
    const float a = ParameterFloat(2) * 120.0f + static_cast<float>(v->orbitClock) * 4.0f;
    x = v->x + CosDeg(a) * workValues[0];
    y = v->y + 100.0f + SinDeg(a) * workValues[0] * 0.25f;
    int32_t deg = TruncToInt32(a) % 360;
    if (deg < 0) deg += 360;
    layer = deg > 180 ? 1 : -1;
    if (v->health < 1) {
        NextSequence();
        speedX = speedY = 0.0f;
        return;
    }
    const int32_t action = v->actionId;
    if ((action == 565 || action == 567) && v->launchRequest == 1 &&
        TruncToInt32(ParameterFloat(2)) == v->orbiterCount) {
        v->launchRequest = 0;
        LaunchOrbiter(831);
        return;
    }
    if ((action == 566 || action == 569) && v->launchRequest == 1) {
        LaunchOrbiter(834);
        return;
    }
    if (AdvanceFrame()) End();
}

// The beam effects of a launched orbiter whose owner was hit.
void VashelObject::CloseBeam(int32_t effects) {
    const bool single = actionId == 831;
    const float step = single ? 40.0f : 60.0f;
    for (int32_t i = 0; i < effects; ++i) {
        const float ry = static_cast<float>(RandomInt(20));
        const float rx = static_cast<float>(RandomInt(single ? 20 : 30));
        SpawnEffect(201, x + facing * static_cast<float>(i) * step + rx, y + 10.0f - ry, facing, 1);
    }
    End();
}

// The launched orbiters 831/834 and the beam dolls of spells 602/605 (852,
// 855) are one program: approach, fire while the action holds its window,
// return.
void VashelObject::UpdateLaunched831() {
    Vashel* v = fighter;
    if (!v) {
        End();
        return;
    }
    const int16_t kind = actionId;
    const bool spell = kind == 852 || kind == 855;
    const bool single = kind == 831 || kind == 852;
    const int32_t a = v->actionId;
    const bool inAction = kind == 831   ? (a == 565 || a == 567)
                          : kind == 834 ? (a == 566 || a == 569)
                                        : a == (kind == 852 ? 602 : 605);
    const bool holds = inAction && v->sequenceIndex < 3;
    auto firingPoint = [&](float* fx, float* fy) {
        if (single) {
            *fx = v->x + v->facing * 50.0f;
            *fy = v->y + 115.0f;
        } else if (kind == 834) {
            const float b = ParameterFloat(2) * 120.0f + static_cast<float>(v->orbitClock) * 3.0f;
            *fx = v->x + v->facing * 75.0f + CosDeg(b) * 20.0f;
            *fy = v->y + 100.0f + SinDeg(b) * 80.0f;
        } else {
            // The six of 605 circle on an upright ellipse that widens while
            // they fire.
            const float b = ParameterFloat(3) * 60.0f + static_cast<float>(v->orbitClock) * 4.0f;
            *fx = v->x + v->facing * 75.0f + CosDeg(b) * (20.0f + workValues[3] * 0.25f);
            *fy = v->y + 100.0f + SinDeg(b) * (80.0f + workValues[3]);
        }
    };
    if (OwnerHit() && sequenceIndex <= 3) {
        SelectSequence(4);
        speedX = speedY = 0.0f;
        return;
    }
    switch (sequenceIndex) {
        case 0: {
            float fx = 0.0f, fy = 0.0f;
            firingPoint(&fx, &fy);
            const float dx = fx - x, dy = fy - y;
            workValues[0] = dx * dx;
            workValues[1] = dy * dy;
            workValues[2] = std::sqrt(workValues[0] + workValues[1]);
            SetParameterFloat(0, -Atan2Deg(dy, dx));
            SetParameterFloat(1, std::min(workValues[2] * 0.2f, 50.0f));
            SetVelocityFromAngle(-Atan2Deg(dy, dx), std::min(workValues[2] * 0.2f, 50.0f));
            facing = speedX >= 0.0f ? 1 : -1;
            if (actionTicks >= 16) {
                NextSequence();
                facing = v->facing;
                x = fx;
                y = fy;
                return;
            }
            MoveWorld();
            break;
        }
        case 1: {
            if (EnteredSequence()) {
                Spawn(actionId, x + facing * 60.0f, y + 5.0f, {0.0f, 0.0f, 5.0f}, 1, true);
                v->PlayCharacterSe(!spell ? 9 : kind == 852 ? 23 : 27);
            }
            if (single) {
                x = v->x + facing * 50.0f;
                y = v->y + 115.0f;
            } else {
                firingPoint(&x, &y);
                if (kind == 855) workValues[3] += 2.0f;
            }
            if (!holds) {
                workValues[0] = workValues[1] = workValues[2] = 0.0f;
                NextSequence();
                return;
            }
            break;
        }
        case 3: ReturnStep(); break;
        case 4: KnockedAway(20); break;
        case 5:
            if (workCounters[0] == 0) {
                if (actionTicks >= (!spell ? 40 : kind == 852 ? 60 : 90)) {
                    workCounters[0] = 1;
                } else {
                    if (parentObject) {
                        x = parentObject->x + facing * 60.0f;
                        y = parentObject->y + 5.0f;
                        SetScale(1.0f + static_cast<float>(actionTicks & 2) * 0.2f);
                    }
                    if (OwnerHit()) {
                        End();
                        return;
                    }
                    // The spells' flashes look at the action alone.
                    if (spell ? !inAction : !holds) workCounters[0] = 1;
                }
            }
            if (workCounters[0] == 1) {
                scaleX *= 0.85f;
                scaleY = scaleX;
                if (scaleX < 0.02f) {
                    End();
                    return;
                }
            }
            break;
        case 6:
            if (OwnerHit() && workCounters[0] <= 1) {
                if (spell)
                    End();
                else
                    CloseBeam(single ? 30 : 20);
                return;
            }
            if (workCounters[0] <= 1 && (spell ? !inAction : !holds)) workCounters[0] = 2;
            if (workCounters[0] == 0) {
                if (parentObject) {
                    x = parentObject->x;
                    y = parentObject->y;
                }
                const float grow = kind == 852 ? 0.15f : 0.1f;
                const float top = kind == 852 ? 1.0f : kind == 855 ? 0.5f : 0.7f;
                scaleY += grow;
                if (scaleY > top) {
                    scaleY = top;
                    workCounters[0] = 1;
                    remainingHits = kind == 852 ? 20 : 10;
                    return;
                }
            }
            if (workCounters[0] == 1) {
                if (parentObject) {
                    x = parentObject->x;
                    y = parentObject->y;
                    if (parentObject->workCounters[0] == 1) workCounters[0] = 2;
                }
                // 852's beam throws sparks somewhere along its length.
                if (kind == 852 && actionTicks % 2 == 0)
                    Spawn(852, x + facing * static_cast<float>(RandomInt(960)), y,
                          {0.0f, 0.0f, 7.0f}, 1, true);
                CountHitAndRearm(0);
                if (contactState != 0 && ++workCounters[1] >= 3) {
                    workCounters[1] = 0;
                    contactState = 0;
                }
            }
            if (workCounters[0] == 2) {
                if (NarrowOut(0.01f)) return;
            }
            break;
        case 7:
            SetScale(scaleX + 0.05f);
            rotationZ += 30.0f;
            if (parentObject) y = parentObject->y;
            if (OwnerHit() || FadeColour(10)) {
                End();
                return;
            }
            x += facing * 25.0f;
            if (x > 1380.0f || x < -100.0f) {
                End();
                return;
            }
            break;
        default: break;
    }
    if (!alive) return;
    if (AdvanceFrame()) End();
}
