// The dolls of Vashel's spell cards: the thrown bombs (850, 853), the
// spiralling rings (851, 854), the line dolls held in front of her (852,
// 855), the flying beam dolls (856), the four-way beam doll (857) and the
// stations answering her 609 (859). The steered doll 858 has its own file.
#include <algorithm>
#include <cmath>

#include "earlier/fighters/vashel/Vashel.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace content;

// ---- Shared steps -------------------------------------------------------------

void VashelObject::Grow(float d) {
    scaleX += d;
    scaleY += d;
}

bool VashelObject::TintedFade(int32_t n) {
    if (Alpha() < n) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(Alpha() - n));
    DimGreenBlue(n);
    return false;
}

bool VashelObject::FlyToPoint(float fx, float fy) {
    workValues[0] = (fx - x) * (fx - x);
    workValues[1] = (fy - y) * (fy - y);
    workValues[2] = std::sqrt(workValues[0] + workValues[1]);
    SetParameter(0, -Atan2Deg(fy - y, fx - x));
    SetParameter(1, std::min(0.2f * workValues[2], 50.0f));
    SetVelocityFromAngle(Parameter(0), Parameter(1));
    facing = speedX < 0.0f ? -1 : 1;
    if (actionTicks < 16) {
        MoveUnmirrored();
        return false;
    }
    NextSequence();
    if (Owner()) facing = Owner()->facing;
    x = fx;
    y = fy;
    return true;
}

// The flicker of a blast's ring: red and pale in turn, fading by n on every
// second update; true when it ended.
bool VashelObject::Flicker(int32_t n) {
    if (Blue() > n) {
        if (Alpha() <= n) {
            End();
            return true;
        }
        color &= 0xFFFF0000u;
        SetAlpha(static_cast<uint8_t>(Alpha() - n));
    } else {
        DimGreenBlue(n);
    }
    return false;
}

bool VashelObject::ArmWhenOpened(bool opened) {
    if (!opened) return false;
    NextSequence();
    layer = 1;
    remainingHits = 1;
    return true;
}

void VashelObject::WidenBeam(float step, float full, int8_t hits) {
    scaleY = std::min(scaleY + step, full);
    if (scaleY < full) return;
    remainingHits = hits;
    NextFrame();
}

// A flash that whitens to red by n while it fades by n.
bool VashelObject::FlashFade(int32_t n, int32_t fade) {
    if (Blue() < n)
        color &= 0xFFFF0000u;
    else
        DimGreenBlue(n);
    return FadeBy(fade);
}

// ---- Start values -------------------------------------------------------------------

bool VashelObject::StartSpellObject() {
    const int16_t id = actionId;
    if (!In(id, 850, 859) || id == 858) return false;
    if (id == 850 || id == 852 || id == 853 || id == 855) remainingHits = 1;
    if (id == 851 || id == 854) {
        workValues[2] = id == 851 ? 20.0f : 30.0f;
        if (id == 851) workValues[3] = 100.0f;
    }
    SelectFromParameter();
    const int16_t s = sequenceIndex;
    switch (id) {
        case 850:
        case 853:
            if (s == 0) {
                const float dx = opponent ? std::fabs(opponent->x - x) : 0.0f;
                speedX = std::max(dx / (id == 850 ? 42.0f : 22.0f), 2.0f);
                speedY = 20.0f;
            } else if (s == 2) {
                Make(id, x, y, {0.0f, 0.0f, 3.0f}, -1);
                Make(id, x, y, {0.0f, 0.0f, 4.0f});
                const int pieces = id == 850 ? 8 : 12;
                for (int i = 0; i < pieces; ++i)
                    Make(id, x, y,
                         {static_cast<float>(i * 360 / pieces), id == 850 ? 30.0f : 40.0f, 5.0f});
            } else if (s == 5) {
                rotationZ = static_cast<float>(RandomInt(360));
            }
            return true;
        case 851:
        case 854:
            if (s == 0) {
                workValues[0] = x;
                workValues[1] = y;
                Child(851, {0.0f, 0.0f, 4.0f, 0.0f});
            }
            StartThread(4);
            if (s == 5 || s == 6) {
                scaleX = scaleY = s == 6 ? 2.5f : 2.0f;
                rotationX = 70.0f;
                if (id == 854) rotationZ = 0.0f;
            }
            return true;
        case 852:
        case 855:
            if (s == 5) Child(id, {0.0f, 0.0f, 6.0f});
            if (s == 6) {
                if (Owner()) Owner()->PlayCharacterSe(id == 852 ? 23 : 27);
                scaleX = 50.0f;
                scaleY = 0.1f;
                if (id == 852) remainingHits = 0;
            }
            if (s == 7 && id == 852) rotationY = 70.0f;
            return true;
        case 856:
            if (s == 0) Child(856, {0.0f, 0.0f, 7.0f});
            StartThread(7);
            if (s == 8) {
                // Even beams turn one way, odd ones the other.
                workValues[0] = 4.0f * static_cast<float>(TruncToInt32(Parameter(3)) % 2) - 2.0f;
                contactState = 0;
                remainingHits = 0;
                scaleX = 4.0f;
                scaleY = 0.1f;
                rotationZ = Parameter(0);
                Child(856, {0.0f, 0.0f, 9.0f, 0.0f});
            }
            return true;
        case 857:
            if (s == 0) Child(857, {0.0f, 0.0f, 7.0f}, -1);
            if (s == 3) {
                workValues[0] = 1.0f;
                scaleX = scaleY = 0.25f;
            }
            if (s == 2) {
                rotationZ = Parameter(0);
                scaleY = 0.0f;
                scaleX = 1.5f;
            }
            return true;
        default:  // 859
            if (s == 6) scaleX = scaleY = static_cast<float>(RandomInt(10)) * 0.1f + 0.5f;
            return true;
    }
}

bool VashelObject::UpdateSpellObject() {
    switch (actionId) {
        case 850:
        case 853: UpdateBomb(); return true;
        case 851: UpdateSpiral(); return true;
        case 852: UpdateHeldLine(); return true;
        case 854: UpdateCircling(); return true;
        case 855: UpdateRingBeam(); return true;
        case 856: UpdateBeamDoll(); return true;
        case 857: UpdateCrossBeams(); return true;
        case 859: UpdateAnswer(); return true;
        default: return false;
    }
}

// ---- 850 and 853: the bombs -----------------------------------------------------------

void VashelObject::UpdateBomb() {
    const bool big = actionId == 853;
    if (contactState == 5) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 0:
            rotationZ += 30.0f;
            if (GetGroundHeight() >= y + speedY) {
                ShakeCamera(10.0f);
                NextSequence();
                y = GetGroundHeight();
                Make(actionId, x, y, {0.0f, 0.0f, 2.0f});
                if (Owner()) Owner()->PlayCharacterSe(big ? 25 : 21);
                speedY = -speedY * 0.5f;
                speedX *= 0.2f;
                return;
            }
            speedY -= big ? 2.0f : 1.0f;
            Move();
            break;
        case 1:
            rotationZ += 15.0f;
            if (FadeBy(10, true)) return;
            speedY -= 0.5f;
            Move();
            break;
        case 2:
            CountGrazeAndRearm(0);
            if (big) {
                scaleX = scaleY = scaleX - 0.005f;
            } else {
                Grow(-0.005f);
                if (Alpha() < 6) {
                    End();
                    return;
                }
                SetAlpha(static_cast<uint8_t>(Alpha() - 5));
                DimGreenBlue(5);
            }
            break;
        case 3:
            Grow(big ? 0.3f : 0.2f);
            if (actionTicks >= 1 && Flicker(25)) return;
            break;
        case 4:
            Grow(big ? 0.05f : 0.01f);
            if (FlashFade(25, 25)) return;
            break;
        case 5:
            Grow(0.01f);
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            SetParameter(1, Parameter(1) - 1.5f);
            if (Parameter(1) < 0.5f) {
                SetParameter(1, 0.5f);
                if (big && FadeBy(5)) return;
            }
            x += static_cast<float>(facing) * speedX;
            y += 0.2f * speedY;
            if (!big && FadeBy(5)) return;
            break;
        default: break;
    }
    if (!big) {
        AdvanceOrEnd();
        return;
    }
    // The burst's animation running into its effect behind ends it.
    if (AdvanceFrame()) --alive;
    if (alive > 0 && EnteredSequence(3)) End();
}

// ---- 851 and 854: the spiralling rings ---------------------------------------------

void VashelObject::UpdateSpiral() {
    const int16_t s = sequenceIndex;
    if (s <= 1) {
        workValues[0] += static_cast<float>(facing) * workValues[2];
        workValues[2] = std::max(workValues[2] - 1.0f, 1.0f);
        workCounters[4] = static_cast<int16_t>(std::min(workCounters[4] + 3, 90));
        workCounters[3] = static_cast<int16_t>(workCounters[3] + 4 * facing);
        workValues[3] += 3.0f;
        const float open = SinDeg(static_cast<float>(workCounters[4])) * workValues[3];
        const float a = Parameter(3) + static_cast<float>(workCounters[3]);
        x = open * CosDeg(a) + workValues[0];
        y = open * SinDeg(a) + workValues[1];
    }
    switch (s) {
        case 0:
            remainingHits = 0;
            if (ArmWhenOpened(workValues[2] == 1.0f)) return;
            break;
        case 1:
            if (actionTicks == 0) Child(851, {0.0f, 0.0f, 5.0f});
            CountGrazeAndRearm(0);
            if (contactState != 0 && ++workCounters[2] > 29) {
                workCounters[2] = 0;
                contactState = 0;
                remainingHits = 1;
            }
            if (actionTicks > 119) {
                remainingHits = 0;
                NextSequence();
                layer = -1;
                workValues[0] = 0.0f;
                FaceOwner();
                return;
            }
            break;
        case 2:
            ReturnFlight();
            if (!alive) return;
            break;
        case 3:
            FallAway(20);
            if (!alive) return;
            break;
        case 4:
            if (StretchToTarget(3)) return;
            break;
        case 5:
            if (!parent) {
                End();
                return;
            }
            if (parent->sequenceIndex == 1) {
                SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 30, 255)));
                x = parent->x;
                y = parent->y;
            } else {
                if (FadeBy(30)) return;
                Grow(0.15f);
            }
            rotationZ += 25.0f;
            break;
        default: break;
    }
    DollTail(2);
}

void VashelObject::UpdateCircling() {
    const int16_t s = sequenceIndex;
    const bool outer = Parameter(3) > 359.0f;
    if (s <= 1) {
        workValues[0] += static_cast<float>(facing) * workValues[2];
        workValues[2] = std::max(workValues[2] - 2.0f, 2.0f);
        workCounters[4] = static_cast<int16_t>(std::min(workCounters[4] + 3, 90));
        workCounters[3] = static_cast<int16_t>(workCounters[3] + (outer ? -4 : 4) * facing);
        const float r = (outer ? 200.0f : 100.0f) * SinDeg(static_cast<float>(workCounters[4]));
        const float a = Parameter(3) + static_cast<float>(workCounters[3]);
        x = workValues[0] + CosDeg(a) * r;
        y = workValues[1] + SinDeg(a) * r;
    }
    switch (s) {
        case 0:
            remainingHits = 0;
            if (ArmWhenOpened(workValues[2] == 2.0f)) return;
            break;
        case 1:
            if (actionTicks == 0) Child(854, {0.0f, 0.0f, outer ? 6.0f : 5.0f, 0.0f});
            CountGrazeAndRearm(0);
            if (contactState != 0 && ++workCounters[2] >= 30) {
                workCounters[2] = 0;
                contactState = 0;
                remainingHits = 1;
            }
            if (actionTicks >= 120) {
                remainingHits = 0;
                NextSequence();
                workValues[0] = 0.0f;
                layer = -1;
                FaceOwner();
                return;
            }
            break;
        case 2:
            ReturnFlight();
            if (!alive) return;
            break;
        case 3:
            FallAway(20);
            if (!alive) return;
            break;
        case 5:
        case 6:
            if (!parent) {
                End();
                return;
            }
            if (parent->sequenceIndex == 1) {
                SetAlpha(Alpha() > 225 ? 255 : static_cast<uint8_t>(Alpha() + 30));
                x = parent->x;
                y = parent->y;
            } else {
                if (FadeBy(30)) return;
                Grow(0.15f);
            }
            rotationZ += 25.0f;
            break;
        default: break;
    }
    DollTail(2);
}

// ---- 852 and 855: dolls held before her that fire a line ----------------------------

void VashelObject::UpdateHeldLine() {
    const Vashel* o = Owner();
    const bool owned = OwnerAction() == 602;
    const auto* p = static_cast<const VashelObject*>(parent);
    if (OwnerHit() && sequenceIndex <= 3) {
        SelectSequence(4);
        speedX = speedY = 0.0f;
        return;
    }
    int16_t& stage = workCounters[0];
    switch (sequenceIndex) {
        case 0:
            if (o && FlyToPoint(o->x + static_cast<float>(o->facing) * 50.0f, o->y + 115.0f))
                return;
            break;
        case 1:
            if (EnteredSequence()) {
                Make(852, x + static_cast<float>(facing) * 60.0f, y + 5.0f, {0.0f, 0.0f, 5.0f}, 1,
                     true);
                if (Owner()) Owner()->PlayCharacterSe(23);
            }
            if (o) {
                x = o->x + static_cast<float>(facing) * 50.0f;
                y = o->y + 115.0f;
            }
            if (!owned || OwnerSequence() >= 3) {
                workValues[0] = workValues[1] = workValues[2] = 0.0f;
                NextSequence();
                return;
            }
            break;
        case 3:
            ReturnFlight();
            if (!alive) return;
            break;
        case 4:
            FallAway(20);
            if (!alive) return;
            break;
        case 5:
            if (stage == 0) {
                if (actionTicks > 59 || !p) {
                    stage = 1;
                } else {
                    x = p->x + static_cast<float>(facing) * 60.0f;
                    y = p->y + 5.0f;
                    scaleX = scaleY = 1.0f + 0.2f * static_cast<float>(actionTicks & 2);
                    if (OwnerHit()) {
                        End();
                        return;
                    }
                    if (!owned) stage = 1;
                }
            }
            if (stage == 1) {
                scaleX *= 0.85f;
                scaleY *= 0.85f;
                if (scaleX < 0.02f) {
                    End();
                    return;
                }
            }
            break;
        case 6:
            if (!OwnerHit() && stage <= 1 && !owned) stage = 2;
            if (OwnerHit() && stage <= 1) {
                End();
                return;
            }
            if (stage <= 1 && !p) stage = 2;
            if (stage == 0) {
                x = p->x;
                y = p->y;
                scaleY += 0.15f;
                if (scaleY > 1.0f) {
                    scaleY = 1.0f;
                    stage = 1;
                    remainingHits = 20;
                    return;
                }
            } else if (stage == 1) {
                if (actionTicks % 2 == 0)
                    Make(852, x + static_cast<float>(facing * static_cast<int>(RandomInt(960))), y,
                         {0.0f, 0.0f, 7.0f}, 1, true);
                x = p->x;
                y = p->y;
                if (p->workCounters[0] == 1) stage = 2;
                CountGrazeAndRearm(0);
                RearmAfter(workCounters[1], 3);
            } else {
                remainingHits = 0;
                scaleY *= 0.85f;
                if (scaleY <= 0.01f) {
                    End();
                    return;
                }
            }
            break;
        case 7:
            Grow(0.05f);
            rotationZ += 30.0f;
            if (parent) y = parent->y;
            if (OwnerHit() || Alpha() < 10) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 10));
            DimGreenBlue(10);
            x += 25.0f * static_cast<float>(facing);
            if (x > 1380.0f || x < -100.0f) {
                End();
                return;
            }
            break;
        default: break;
    }
    AdvanceOrEnd();
}

void VashelObject::UpdateRingBeam() {
    const Vashel* o = Owner();
    const bool owned = OwnerAction() == 605;
    const auto* p = static_cast<const VashelObject*>(parent);
    if (OwnerHit() && sequenceIndex <= 3) {
        SelectSequence(4);
        speedX = speedY = 0.0f;
        return;
    }
    // Its place in the ring before her, which widens while it fires.
    auto ringPoint = [this, o](float& px, float& py) {
        px = x;
        py = y;
        if (!o) return;
        const float a = 4.0f * static_cast<float>(o->orbitClock) + 60.0f * Parameter(3);
        px = o->x + 75.0f * static_cast<float>(o->facing) +
             CosDeg(a) * (workValues[4] * 0.25f + 20.0f);
        py = o->y + 100.0f + SinDeg(a) * (workValues[4] + 80.0f);
    };
    float px = 0.0f, py = 0.0f;
    int16_t& stage = workCounters[0];
    switch (sequenceIndex) {
        // The flight into the ring and the ring itself count their ticks as
        // every other sequence does: unadvanced, the flight never reached its
        // 16 ticks and the doll stayed for good.
        case 0:
            ringPoint(px, py);
            if (FlyToPoint(px, py)) return;
            break;
        case 1:
            if (actionTicks == 0) {
                Make(855, x + static_cast<float>(facing) * 60.0f, y + 5.0f, {0.0f, 0.0f, 5.0f}, 1,
                     true);
                if (Owner()) Owner()->PlayCharacterSe(27);
            }
            ringPoint(px, py);
            workValues[4] += 2.0f;
            x = px;
            y = py;
            if (!owned || OwnerSequence() >= 3) {
                workValues[0] = workValues[1] = workValues[2] = 0.0f;
                NextSequence();
                return;
            }
            break;
        case 3:
            ReturnFlight();
            if (!alive) return;
            break;
        case 4:
            FallAway(20);
            if (!alive) return;
            break;
        case 5:
            if (stage == 0) {
                if (actionTicks < 90 && p) {
                    x = p->x + 60.0f * static_cast<float>(facing);
                    y = p->y + 5.0f;
                    scaleX = scaleY = 1.0f + 0.2f * static_cast<float>(actionTicks & 2);
                } else {
                    stage = 1;
                }
                if (OwnerHit()) {
                    End();
                    return;
                }
                if (!owned) stage = 1;
            }
            if (stage == 1) {
                scaleX *= 0.85f;
                scaleY *= 0.85f;
                if (scaleX < 0.02f) {
                    End();
                    return;
                }
            }
            break;
        case 6:
            if (OwnerHit() && stage <= 1) {
                End();
                return;
            }
            if (stage <= 1 && (!owned || !p)) stage = 2;
            if (stage == 0) {
                x = p->x;
                y = p->y;
                scaleY += 0.1f;
                if (scaleY > 0.5f) {
                    scaleY = 0.5f;
                    stage = 1;
                    remainingHits = 10;
                    return;
                }
            } else if (stage == 1) {
                x = p->x;
                y = p->y;
                if (p->workCounters[0] == 1) stage = 2;
                CountGrazeAndRearm(0);
                RearmAfter(workCounters[1], 3);
            } else {
                remainingHits = 0;
                scaleY *= 0.85f;
                if (scaleY <= 0.01f) {
                    End();
                    return;
                }
            }
            break;
        default: break;
    }
    AdvanceOrEnd();
}

// ---- 856: dolls that fly out and fire a beam ---------------------------------------

void VashelObject::UpdateBeamDoll() {
    const int16_t s = sequenceIndex;
    const auto* p = static_cast<const VashelObject*>(parent);
    if (OwnerHit() && s <= 5) SelectSequence(6);
    switch (sequenceIndex) {
        case 0:
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            SetParameter(1, Parameter(1) - 1.0f);
            if (Parameter(1) <= 0.0f) {
                SetParameter(1, 0.0f);
                NextSequence();
                return;
            }
            Move();
            break;
        case 1:
            if (actionTicks == 10) {
                NextSequence();
                return;
            }
            break;
        case 3:
            if (actionTicks == 0) {
                if (Owner()) Owner()->PlayCharacterSe(29);
                const int32_t k = TruncToInt32(Parameter(3));
                Make(856, x + 20.0f * static_cast<float>(facing), y + 5.0f,
                     {60.0f - 8.0f * static_cast<float>(k % 4), 0.0f, 8.0f, Parameter(3)}, 1, true);
            }
            if (actionTicks == 120) NextSequence();
            break;
        case 5:
            ReturnFlight();
            if (!alive) return;
            break;
        case 6:
            FallAway(20);
            if (!alive) return;
            break;
        case 7:
            if (StretchToTarget(6)) return;
            break;
        case 8:
            rotationZ += workValues[0];
            workValues[0] *= 0.9f;
            if (contactState == 5 || !p || p->sequenceIndex == 5 || p->sequenceIndex == 6) {
                End();
                return;
            }
            if (p->sequenceIndex == 4) {
                SetFrame(2);
                return;
            }
            // Widening from its tenth update, firing, then narrowing out.
            if (frameIndex == 2) {
                if (frameTimer >= 20) {
                    End();
                    return;
                }
                scaleY *= 0.8f;
            } else if (frameIndex == 1) {
                scaleY = 2.0f + 0.2f * static_cast<float>(actionTicks & 2);
                CountGrazeAndRearm(0);
                RearmAfter(workCounters[0], 7);
            } else if (frameIndex == 0 && actionTicks >= 10) {
                WidenBeam(0.15f, 2.0f, 4);
            }
            break;
        case 9:
            if (!p) {
                End();
                return;
            }
            if (workCounters[0] != 0) {
                if (frameTimer >= 60) {
                    End();
                    return;
                }
                scaleY *= 0.9f;
                break;
            }
            scaleX = scaleY = 1.0f + 0.2f * static_cast<float>(actionTicks % 2);
            if (p->frameIndex == 2) workCounters[0] = 1;
            break;
        default: break;
    }
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(5)) {
        layer = -1;
        TurnToOwner();
    }
}

// ---- 857: the doll that fires four beams a quarter turn apart ----------------------

void VashelObject::CountBeamContact(int32_t most) {
    if (contactState == 0) return;
    if (++workCounters[1] > most) {
        contactState = 0;
        remainingHits = 1;
        workCounters[1] = 0;
    }
}

void VashelObject::UpdateCrossBeams() {
    const Vashel* o = Owner();
    const auto* p = static_cast<const VashelObject*>(parent);
    const float f = static_cast<float>(facing);
    switch (sequenceIndex) {
        case 0:
        case 1:
            if (o && o->health < 1) {
                SelectSequence(5);
                return;
            }
            if (sequenceIndex == 0) {
                SetParameter(1, Parameter(1) - 2.0f);
                if (Parameter(1) < 0.0f) {
                    SetParameter(1, 0.0f);
                    NextSequence();
                    return;
                }
            } else {
                const int32_t t = actionTicks;
                if (t == 10 || t == 20 || t == 30 || t == 40) {
                    if (Owner()) Owner()->PlayCharacterSe(30);
                    if (t == 10) {
                        workValues[0] = AimAngle();
                        Make(857, x + 40.0f * f, y + 5.0f, {0.0f, 0.0f, 3.0f}, 1, true);
                    }
                    const float turn = 90.0f * static_cast<float>(t / 10 - 1);
                    Make(857, x + 40.0f * f, y + 5.0f, {workValues[0] - turn, 0.0f, 2.0f}, -1,
                         true);
                }
                if (t >= 150) {
                    SelectSequence(8);
                    workValues[0] = 0.0f;
                    return;
                }
            }
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            Move();
            break;
        case 2: {
            if (!p) {
                End();
                return;
            }
            int16_t& stage = workCounters[0];
            if (stage == 0) {
                x = p->x + 40.0f * f;
                y = p->y + 5.0f;
                scaleY += 0.05f;
                if (scaleY >= 1.0f) {
                    scaleY = 1.0f;
                    remainingHits = 1;
                    stage = 1;
                }
            } else if (stage == 1) {
                CountGrazeAndRearm(0);
                CountBeamContact(4);
            }
            if (stage <= 1 && p->sequenceIndex != 1) stage = 2;
            if (stage == 2) {
                remainingHits = 0;
                scaleY *= 0.85f;
                if (TintedFade(8)) return;
            }
            break;
        }
        case 3: {
            int16_t& stage = workCounters[0];
            if (stage == 0) {
                scaleX = scaleY = (1.0f - workValues[0]) * 0.75f + 0.25f;
                workValues[0] *= 0.95f;
                if (workValues[0] <= 0.75f) {
                    if (contactState == 0) remainingHits = 1;
                    CountGrazeAndRearm(0);
                    CountClashAndRearm(0);
                    CountBeamContact(4);
                }
                if (actionTicks % 15 == 0) Child(857, {0.0f, 0.0f, 4.0f});
                if (p) {
                    x = p->x + 40.0f * f;
                    y = p->y + 5.0f;
                    scaleX = scaleY = 1.0f + 0.1f * static_cast<float>(actionTicks % 2);
                    const int16_t ps = p->sequenceIndex;
                    if (ps == 5 || ps == 6 || ps == 8) stage = 1;
                } else {
                    stage = 1;
                }
            }
            if (stage == 1) {
                scaleX *= 0.97f;
                scaleY *= 0.97f;
                if (TintedFade(8)) return;
            }
            break;
        }
        case 4:
            if (!p) {
                End();
                return;
            }
            x = p->x;
            y = p->y;
            Grow(0.2f);
            if (FadeBy(8)) return;
            break;
        case 5:
            FallAway(20);
            if (!alive) return;
            break;
        case 6:
            ReturnFlight();
            if (!alive) return;
            break;
        case 7:
            if (StretchToTarget(5)) return;
            break;
        case 8:
            if (o && o->health < 1) {
                SelectSequence(5);
                return;
            }
            if (actionTicks >= 30) {
                SelectSequence(6);
                return;
            }
            break;
        default: break;
    }
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(5)) {
        layer = -1;
        TurnToOwner();
    }
}

// ---- 859: a station answering her 609 ----------------------------------------------

void VashelObject::UpdateAnswer() {
    const bool answering = OwnerIn(609, 1);
    const auto* p = static_cast<const VashelObject*>(parent);
    switch (sequenceIndex) {
        case 1:
        case 2:
            if (!answering) {
                SelectSequence(3);
                return;
            }
            if (sequenceIndex == 2) {
                CountGrazeAndRearm(0);
                CountClashAndRearm(0);
                if (contactState != 0 && ++workCounters[0] > 4) {
                    workCounters[0] = 0;
                    remainingHits = 1;
                    contactState = 0;
                }
                if (actionTicks % 3 == 0) {
                    const float angle = static_cast<float>(RandomInt(360));
                    const float speed = 5.0f + static_cast<float>(RandomInt(15));
                    Make(859, x, y, {angle, speed, 6.0f}, -1);
                }
            }
            break;
        case 3:
            FallAway(10);
            if (!alive) return;
            break;
        case 4:
            CountGrazeAndRearm(0);
            CountClashAndRearm(0);
            if (!answering) {
                End();
                return;
            }
            SetHitRect(0, -10, TruncToInt32(scaleX * 256.0f), 10,
                       static_cast<int16_t>(TruncToInt32(rotationZ)), 0, 0);
            if (StretchToTarget(6)) return;
            if (contactState != 0 && ++workCounters[0] >= 5) {
                workCounters[0] = 0;
                remainingHits = 1;
                contactState = 0;
            }
            break;
        case 5:
            if (workCounters[0] == 0) {
                if (p && p->sequenceIndex == 2) {
                    x = p->x;
                    y = p->y;
                } else {
                    workCounters[0] = 1;
                }
            }
            if (workCounters[0] == 1) {
                scaleX *= 0.98f;
                scaleY *= 0.98f;
                if (TintedFade(6)) return;
            }
            break;
        case 6:
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            SetParameter(1, Parameter(1) * 0.95f);
            scaleX *= 0.99f;
            scaleY *= 0.99f;
            if (TintedFade(6)) return;
            Move();
            break;
        default: break;
    }
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(2)) Make(859, x, y, {0.0f, 0.0f, 5.0f}, -1, true);
}

}  // namespace dorna
