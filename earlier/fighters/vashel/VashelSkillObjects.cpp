// The objects of Vashel's special moves: the thrown dolls with their
// threads and flat ends (810, 811, 825), the lobbed and bouncing dolls with
// their blasts (815, 816), the ground runner (817), the formation and swarm
// dolls (820, 821), the shot that runs through her stationed satellites
// (827) and the orbiting dolls with their released forms (830, 831, 834).
#include <algorithm>
#include <cmath>

#include "earlier/fighters/vashel/Vashel.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace content;

namespace {

// The hits of a thrown doll: 4, one more from level 2 and another from 4.
int8_t ThrownHits(int32_t level) { return static_cast<int8_t>(4 + (level > 1) + (level > 3)); }

}  // namespace

// ---- Shared steps -------------------------------------------------------------

void VashelObject::StartFlat(float s) {
    scaleX = scaleY = s;
    rotationX = 70.0f + static_cast<float>(RandomInt(5));
    rotationZ = static_cast<float>(RandomInt(360));
    SetAlpha(0);
}

void VashelObject::DimRedGreen(int32_t n) {
    for (const int shift : {16, 8}) {
        const uint8_t v = static_cast<uint8_t>(static_cast<uint8_t>(color >> shift) - n);
        color = (color & ~(0xFFu << shift)) | static_cast<uint32_t>(v) << shift;
    }
}

void VashelObject::DimGreenBlue(int32_t n) {
    for (const int shift : {8, 0}) {
        const uint8_t v = static_cast<uint8_t>(static_cast<uint8_t>(color >> shift) - n);
        color = (color & ~(0xFFu << shift)) | static_cast<uint32_t>(v) << shift;
    }
}

uint8_t VashelObject::Blue() const { return static_cast<uint8_t>(color); }

// The flat end under a hovering doll: a pulse between `low` and `high` while
// the parent is in `hover`, else widening as it fades (true when it ended).
bool VashelObject::FlatEnd(int16_t hover, float low, float high) {
    if (!parent) {
        End();
        return true;
    }
    if (parent->sequenceIndex == hover) {
        scaleX += 0.1f;
        if (scaleX > high) scaleX = low;
        scaleY = scaleX;
        SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 30, 255)));
        return false;
    }
    if (Alpha() < 20) {
        End();
        return true;
    }
    scaleX += 0.1f;
    SetAlpha(static_cast<uint8_t>(Alpha() - 20));
    DimRedGreen(20);
    return false;
}

bool VashelObject::Near(float px, float py, float rx, float ry) const {
    return std::fabs(px - x) <= rx && std::fabs(py - y) <= ry;
}

// ---- Start values -------------------------------------------------------------------

bool VashelObject::StartSkillObject() {
    const int16_t id = actionId;
    switch (id) {
        case 810:
        case 825:
            skillSlot = id == 810 ? 0 : 3;
            SelectFromParameter();
            if (sequenceIndex == 0) {
                remainingHits = ThrownHits(OwnerLevel(skillSlot));
                Child(810, {0.0f, 0.0f, 4.0f});
            }
            StartThread(4);
            if (sequenceIndex == 5) StartFlat(2.5f);
            return true;
        case 811:
            remainingHits = 1;
            skillSlot = 4;
            SelectFromParameter();
            if (sequenceIndex == 0) Child(811, {0.0f, 0.0f, 2.0f});
            StartThread(2);
            if (sequenceIndex == 3) StartFlat(2.0f);
            return true;
        case 815:
        case 816:
        case 817:
            skillSlot = id == 815 ? 1 : id == 816 ? 5 : 9;
            remainingHits = 1;
            SelectFromParameter();
            if (sequenceIndex == 0 && id == 815) SetVelocityFromAngle(Parameter(0), Parameter(1));
            if ((sequenceIndex == 0 && id != 815) || (sequenceIndex == 9 && id == 817)) {
                if (id == 817) shadow = 1;
                speedX = Parameter(0);
                speedY = Parameter(1);
                if (id == 816) remainingHits = OwnerLevel(5) >= 4 ? 1 : 0;
            }
            if (sequenceIndex == 2) {
                Make(id, x, y, {0.0f, 0.0f, 3.0f});
                Make(id, x, y, {0.0f, 0.0f, 4.0f});
            }
            if (sequenceIndex == 4) rotationZ = static_cast<float>(RandomInt(360));
            return true;
        case 820:
            skillSlot = 2;
            SelectFromParameter();
            if (sequenceIndex == 0) {
                remainingHits = 1;
                speedX = Parameter(0);
                speedY = Parameter(1);
                Child(820, {0.0f, 0.0f, 6.0f, 0.0f});
            }
            StartThread(6);
            return true;
        case 821:
            skillSlot = 6;
            remainingHits = 1;
            SelectFromParameter();
            if (sequenceIndex == 0) {
                speedX = -2.0f;
                speedY = 0.0f;
            }
            if (sequenceIndex == 4)
                Make(821, x - static_cast<float>(facing) * 140.0f, y, {0.0f, 0.0f, 5.0f});
            return true;
        case 827:
            skillSlot = 11;
            SelectFromParameter();
            if (sequenceIndex == 0 || sequenceIndex == 3 || sequenceIndex == 5 ||
                sequenceIndex == 6)
                remainingHits = 1;
            if (sequenceIndex == 2 || sequenceIndex == 4) workValues[0] = 0.4f;
            return true;
        case 830:
            workValues[1] = 20.0f;
            remainingHits = 1;
            return true;
        case 831:
        case 834:
            skillSlot = 7;
            remainingHits = 1;
            if (id == 831) contactState = 0;
            SelectFromParameter();
            if (sequenceIndex == 5) Child(id, {0.0f, 0.0f, 6.0f});
            if (sequenceIndex == 6) {
                remainingHits = 0;
                scaleX = 50.0f;
                scaleY = 0.1f;
            }
            return true;
        default: return false;
    }
}

bool VashelObject::UpdateSkillObject() {
    switch (actionId) {
        case 810:
        case 825: UpdateThrown(); return true;
        case 811: UpdateBoomerang(); return true;
        case 815:
        case 816:
        case 817: UpdateLobbed(); return true;
        case 820: UpdateFormationDoll(); return true;
        case 821: UpdateSwarmDoll(); return true;
        case 827: UpdateChainShot(); return true;
        case 830: UpdateOrbiter(); return true;
        case 831:
        case 834: UpdateReleased(); return true;
        default: return false;
    }
}

// ---- 810 and 825: thrown dolls that hover (810) or home (825) -------------------

void VashelObject::UpdateThrown() {
    const bool homing = actionId == 825;
    Vashel* o = Owner();
    if (sequenceIndex <= 2 && (BreakOnOwnerHit(0, 1, 3) || health <= -750)) SelectSequence(3);
    switch (sequenceIndex) {
        case 0:
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            SetParameter(0, Parameter(0) - 2.0f);
            SetParameter(1, Parameter(1) - 1.0f);
            if (Parameter(1) >= 0.0f) {
                Move();
                y = std::max(y, 0.0f);
                break;
            }
            // Out of speed: it hovers.
            SetParameter(1, 0.0f);
            NextSequence();
            return;
        case 1: {
            if (homing) {
                workValues[2] = AimAngle();
                SetVelocityFromAngle(workValues[2], 2.0f);
            }
            if (EnteredSequence()) Child(homing ? 825 : 810, {0.0f, 0.0f, 5.0f});
            if (actionTicks % 15 == 0 && o) o->PlayCharacterSe(4);
            CountGrazeAndRearm(0);
            if (hitCounter > 0) {
                SelectSequence(3);
                return;
            }
            RearmAfter(workCounters[0], 4);
            const int32_t hover = homing ? OwnerLevel(3) * 5 + 90 : OwnerLevel(0) * 10 + 80;
            if (actionTicks >= hover || remainingHits < 1) {
                NextSequence();
                layer = -1;
                FaceOwner();
                return;
            }
            if (homing) Move();
            break;
        }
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
            rotationZ += 25.0f;
            if (homing && parent && parent->sequenceIndex == 1) {
                x = parent->x;
                y = parent->y;
            }
            if (FlatEnd(1, 2.5f, 3.0f)) return;
            break;
        default: break;
    }
    DollTail(2);
}

// ---- 811: out, a pause, and back to her hand ---------------------------------------

void VashelObject::UpdateBoomerang() {
    const Vashel* o = Owner();
    if (sequenceIndex == 0 && (BreakOnOwnerHit(0, 1, 3) || health <= -500)) SelectSequence(1);
    switch (sequenceIndex) {
        case 0: {
            if (EnteredSequence()) Child(811, {0.0f, 0.0f, 3.0f});
            CountGrazeAndRearm(0);
            int16_t& phase = workCounters[0];
            if (phase == 0) {
                SetParameter(1, Parameter(1) - 0.5f);
                if (Parameter(1) < 0.0f) {
                    SetParameter(1, 0.0f);
                    phase = 1;
                }
                SetVelocityFromAngle(Parameter(0), Parameter(1));
                Move();
            } else if (phase == 1) {
                if (++workCounters[1] > 29) {
                    if (OwnerLevel(4) > 2) {
                        remainingHits = 1;
                        contactState = 0;
                    }
                    phase = 2;
                }
            } else if (o) {
                const float hx = o->x, hy = o->y + 100.0f;
                SetParameter(0, -Atan2Deg(hy - y, hx - x));
                SetParameter(1, Parameter(1) + 0.5f);
                SetVelocityFromAngle(Parameter(0), Parameter(1));
                MoveUnmirrored();
                if (Near(hx, hy, 20.0f, 20.0f)) {
                    End();
                    return;
                }
            }
            break;
        }
        case 1:
            FallAway(10);
            if (!alive) return;
            break;
        case 2:
            if (StretchToTarget(1)) return;
            break;
        case 3:
            if (parent && parent->sequenceIndex == 0) {
                x = parent->x;
                y = parent->y;
            }
            if (FlatEnd(0, 2.0f, 2.5f)) return;
            rotationZ += 25.0f;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

// ---- 815, 816, 817: lobbed dolls, the runner, and their blasts ---------------------

// The blast (2), ring (3), flash (4) and column (5) the three share; true
// when the sequence was one of them.
bool VashelObject::UpdateBlast() {
    switch (sequenceIndex) {
        case 2:
            CountGrazeAndRearm(0);
            scaleX -= 0.01f;
            scaleY -= 0.01f;
            if (Alpha() <= 10) {
                End();
                return true;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 10));
            DimGreenBlue(10);
            break;
        case 3:
            scaleX += 0.02f;
            scaleY += 0.02f;
            if (actionTicks > 0) {
                // Flickering: white and red in turn while it fades.
                if (Blue() > 20) {
                    if (Alpha() <= 20) {
                        End();
                        return true;
                    }
                    color &= 0xFFFF0000u;
                    SetAlpha(static_cast<uint8_t>(Alpha() - 20));
                } else {
                    DimGreenBlue(20);
                }
            }
            break;
        case 4:
            scaleX += 0.1f;
            scaleY += 0.1f;
            if (FlashFade(30, 25)) return true;
            break;
        case 5:
            if (actionTicks % 2 == 0) {
                Make(actionId, x, y + 50.0f * static_cast<float>(actionTicks), {0.0f, 0.0f, 2.0f});
                if (actionTicks == 4) {
                    End();
                    return true;
                }
            }
            break;
        default: return false;
    }
    AdvanceOrEnd();
    return true;
}

// Leaving upward: turning and fading (the bounce of 815 and 816, 817's 6).
void VashelObject::Bounce() {
    rotationZ += 15.0f;
    if (Alpha() < 6) {
        End();
        return;
    }
    SetAlpha(static_cast<uint8_t>(Alpha() - 5));
    speedY -= 0.5f;
    Move();
    AdvanceOrEnd();
}

// The landing of a lobbed doll: a shake, its blast and the owner's sound.
void VashelObject::Burst(float shake, float dropSpeed) {
    ShakeCamera(shake);
    NextSequence();
    Make(actionId, x, y, {0.0f, 0.0f, 2.0f});
    if (Owner()) Owner()->PlayCharacterSe(6);
    speedY = -speedY * dropSpeed;
    speedX *= 0.2f;
}

void VashelObject::UpdateLobbed() {
    if (contactState == 5) {
        End();
        return;
    }
    if (UpdateBlast()) return;
    if (actionId == 817) {
        UpdateRunnerDoll();
        return;
    }
    if (sequenceIndex == 1) {
        Bounce();
        return;
    }
    if (sequenceIndex != 0) {
        AdvanceOrEnd();
        return;
    }
    const bool second = actionId == 816;
    if (second) rotationZ = std::min(rotationZ + 15.0f, 360.0f);
    if (BreakOnOwnerHit(0, 1, 4)) {
        End();
        return;
    }
    const float ground = GetGroundHeight();
    if (second) {
        const float dx = opponent ? opponent->x - x : 1.0e9f;
        const float dy = opponent ? opponent->y + 100.0f - y : 0.0f;
        if (speedY < 0.0f && dx * dx + dy * dy <= 2500.0f) {
            Burst(5.0f, 0.25f);
            return;
        }
        if (ground >= y + speedY) {
            y = ground;
            Burst(5.0f, 0.25f);
            return;
        }
    } else if (ground >= y + speedY || health < 0) {
        Burst(5.0f, 1.0f);
        y = ground;
        return;
    }
    if (OffStage()) {
        End();
        return;
    }
    speedY -= second ? 1.0f : 0.5f;
    Move();
    AdvanceOrEnd();
}

// The runner's strike on the opponent or on the ground: it pops up and
// leaves, its blast left behind.
void VashelObject::Strike(bool toGround) {
    ShakeCamera(10.0f);
    SelectSequence(6);
    shadow = 0;
    Make(817, x, y, {0.0f, 0.0f, 2.0f});
    if (Owner()) Owner()->PlayCharacterSe(6);
    if (toGround) y = GetGroundHeight();
    speedY = 12.0f;
    speedX = -10.0f;
}

void VashelObject::UpdateRunnerDoll() {
    const int16_t s = sequenceIndex;
    const bool restarted = (OwnerAction() == 530 || OwnerAction() == 531) && OwnerSequence() == 0 &&
                           Owner()->frameIndex == 0;
    if (restarted && (s <= 1 || s == 7 || s == 9 || s == 10)) {
        SelectSequence(6);
        speedX = 0.0f;
        speedY = 7.5f;
        return;
    }
    if (BreakOnOwnerHit(0, 3, 5) || OffStage()) {
        End();
        return;
    }
    const float ground = GetGroundHeight();
    const float tx = opponent ? opponent->x : 1.0e9f, ty = opponent ? opponent->y : 1.0e9f;
    const int32_t level = OwnerLevel(9);
    const float ahead = (tx - x) * static_cast<float>(facing);
    const bool struck = Near(tx, ty, 50.0f, 100.0f) || ground > y || health < 0;
    switch (s) {
        case 0:
        case 9:
            if (ground >= y + speedY) {
                speedX = speedY = 0.0f;
                NextSequence();
                y = ground;
                return;
            }
            speedY -= 0.5f;
            break;
        case 1:
        case 10:
            speedX = s == 1 ? 2.0f : static_cast<float>(level + 3);
            speedY = 0.0f;
            if (ground < y) {
                SelectSequence(0);
                return;
            }
            if (level > 1 && ahead >= 0.0f && ahead <= 200.0f) {
                if (s == 1 && workCounters[0] == 0 && y < ty) {
                    workCounters[0] = 1;
                    SelectSequence(7);
                    speedX = 4.0f;
                    speedY = static_cast<float>((level - 2) * 4 + 7);
                    return;
                }
                if (s == 10 && y >= ty) {
                    SelectSequence(8);
                    SpawnEffect(1, x, y, facing, 1);
                    PlaySystemSe(1);
                    speedX += 3.0f;
                    speedY = 4.0f;
                    return;
                }
            }
            if (struck) {
                Strike(true);
                return;
            }
            break;
        case 6: Bounce(); return;
        case 7:
            speedY -= 0.5f;
            if (ground >= y + speedY) {
                SelectSequence(1);
                y = ground;
                speedY = 0.0f;
                return;
            }
            if (Near(tx, ty, 100.0f, 100.0f) || health < 0) {
                Strike(false);
                return;
            }
            break;
        case 8:
            speedY -= 0.5f;
            if (ground >= y + speedY || struck) {
                Strike(false);
                return;
            }
            break;
        default: AdvanceOrEnd(); return;
    }
    Move();
    AdvanceOrEnd();
}

// ---- 820 and 821: the formation and the swarm ------------------------------------

void VashelObject::UpdateFormationDoll() {
    skillSlot = 2;
    if (sequenceIndex <= 4 && (BreakOnOwnerHit(0, 1, 3) || health <= -500)) SelectSequence(5);
    switch (sequenceIndex) {
        case 0:
            // Spinning up for 18 updates, then still in front.
            rotationZ += 20.0f;
            if (actionTicks != 18) {
                speedY -= 0.5f;
                Move();
                y = std::max(y, 0.0f);
                break;
            }
            speedX = speedY = rotationZ = 0.0f;
            layer = 1;
            NextSequence();
            return;
        case 1:
            if (actionTicks >= TruncToInt32(Parameter(3) + 20.0f)) {
                NextSequence();
                return;
            }
            break;
        case 2:
            rotationZ += 40.0f;
            if (actionTicks > 8) {
                rotationZ = 0.0f;
                NextSequence();
                return;
            }
            break;
        case 3:
            if (EnteredSequence()) {
                if (Owner()) Owner()->PlayCharacterSe(7);
                SetParameter(0, 45.0f);
                SetParameter(1, 55.0f);
            }
            SetParameter(1, Parameter(1) - 5.0f);
            if (Parameter(1) < -0.5f) {
                SetParameter(1, -0.5f);
                remainingHits = 0;
            }
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            CountGrazeAndRearm(0);
            if (hitCounter > 0) {
                SelectSequence(4);
                return;
            }
            if (actionTicks > 89) {
                NextSequence();
                layer = -1;
                FaceOwner();
                return;
            }
            Move();
            break;
        case 4:
            ReturnFlight();
            if (!alive) return;
            break;
        case 5:
            FallAway(20);
            if (!alive) return;
            break;
        case 6:
            if (StretchToTarget(5)) return;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

void VashelObject::UpdateSwarmDoll() {
    skillSlot = 6;
    if (OwnerHit() && sequenceIndex <= 1) SelectSequence(3);
    Vashel* o = Owner();
    const int16_t s = sequenceIndex;
    switch (s) {
        case 0: Move(); break;
        case 1:
        case 2:
            speedX -= 2.0f;
            if (contactState != 0 && o && In(o->actionId, 545, 549)) o->contactState = contactState;
            speedX = std::max(speedX, -0.5f);
            if (sequenceIndex == 1 && speedX <= 0.0f) {
                remainingHits = 0;
                SelectSequence(2);
            }
            Move();
            if (s == 2 && FadeBy(10)) return;
            break;
        case 3:
            FallAway(20);
            if (!alive) return;
            break;
        case 4:
            if (Thin(0.05f, 0.8f, 0.01f)) return;
            DriftAhead();
            break;
        case 5:
            scaleX += 0.05f;
            scaleY += 0.05f;
            if (FadeBy(30)) return;
            break;
        default: break;
    }
    if (AdvanceOrEnd() || !EnteredSequence(1)) return;
    speedX = 25.0f;
    if (o) o->PlayCharacterSe(12);
    Make(821, x + static_cast<float>(facing) * 130.0f, y + 4.0f, {0.0f, 0.0f, 4.0f}, layer);
}

// ---- 827: the shot through her stations -------------------------------------------

void VashelObject::UpdateChainShot() {
    const int16_t s = sequenceIndex;
    if (s == 1 || s == 4) {
        scaleX *= 0.98f;
        scaleY *= 0.98f;
        if (Alpha() < 6) {
            End();
            return;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() - 5));
        DimGreenBlue(5);
        AdvanceOrEnd();
        return;
    }
    if (s == 2) {
        scaleX += workValues[0];
        scaleY += workValues[0];
        workValues[0] = std::max(workValues[0] - 0.2f, 0.05f);
        if (Alpha() < 11) {
            End();
            return;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() - 10));
        DimGreenBlue(10);
        AdvanceOrEnd();
        return;
    }
    if (s > 6) {
        AdvanceOrEnd();
        return;
    }
    if (BreakOnOwnerHit(0, 3, 5)) {
        End();
        return;
    }
    Make(827, x, y, {0.0f, 0.0f, 1.0f});
    CountGrazeAndRearm(0);
    Vashel* o = Owner();
    const int32_t last = o ? o->satelliteCount - 1 : -1;
    if (o && Vashel::ValidSlot(last)) {
        const float radius = s <= 3 ? 35.0f : 15.0f;
        const float dx = o->satelliteX[last] - x, dy = o->satelliteY[last] - y;
        if (dx * dx + dy * dy <= radius * radius) {
            x = o->satelliteX[last];
            y = o->satelliteY[last];
            o->satelliteTrigger[last] = 1;
            // On to the previous station, or at the opponent past the last.
            float ax = 0.0f, ay = 0.0f;
            if (last == 0) {
                if (opponent) {
                    ax = opponent->x - x;
                    ay = opponent->y + 100.0f - y;
                }
            } else {
                ax = o->satelliteX[last - 1] - x;
                ay = o->satelliteY[last - 1] - y;
            }
            SetParameter(0, -Atan2Deg(ay, ax * static_cast<float>(facing)));
            --o->satelliteCount;
            contactState = 0;
            remainingHits = 1;
            Make(827, x, y, {0.0f, 0.0f, 2.0f});
            o->PlayCharacterSe(13);
        }
    }
    SetVelocityFromAngle(Parameter(0), Parameter(1));
    Move();
    const bool none = !o || o->satelliteCount <= 0;
    if (none && (x < -100.0f || x > 1380.0f || y > 1060.0f || y < -260.0f)) {
        End();
        return;
    }
    AdvanceOrEnd();
}

// ---- 830: the orbiting dolls, and their released forms 831 and 834 ----------------

void VashelObject::UpdateOrbiter() {
    Vashel* o = Owner();
    if (sequenceIndex == 1) {
        speedY -= 0.5f;
        MoveUnmirrored();
        rotationZ += 15.0f;
        if (FadeBy(20)) return;
    } else if (sequenceIndex == 0 && o) {
        workValues[0] += workValues[1];
        workValues[1] = std::max(workValues[1] - 1.5f, 0.0f);
        facing = o->facing;
        const float a = 4.0f * static_cast<float>(o->orbitClock) + 120.0f * Parameter(2);
        x = o->x + CosDeg(a) * workValues[0];
        y = o->y + 100.0f + SinDeg(a) * workValues[0] * 0.25f;
        layer = TruncToInt32(a) % 360 <= 180 ? -1 : 1;
        if (o->health < 1) {
            NextSequence();
            speedX = speedY = 0.0f;
            return;
        }
        const bool launch = o->satelliteLaunchRequest == 1;
        const bool newest = o->readySatelliteCount == TruncToInt32(Parameter(2));
        if (launch && (o->actionId == 566 || (o->actionId == 565 && newest))) {
            o->readySatelliteCount = static_cast<int16_t>(std::max(o->readySatelliteCount - 1, 0));
            if (o->actionId == 565) o->satelliteLaunchRequest = 0;
            SetAction(o->actionId == 565 ? 831 : 834);
            SelectSequence(0);
            actionTicks = 0;
            return;
        }
    }
    AdvanceOrEnd();
}

// The point in front of her a released doll holds: fixed for 831, circling
// for 834.
void VashelObject::FrontPoint(float& fx, float& fy) const {
    const Vashel* o = Owner();
    if (!o) {
        fx = x;
        fy = y;
        return;
    }
    const float of = static_cast<float>(o->facing);
    if (actionId == 831) {
        fx = o->x + of * 50.0f;
        fy = o->y + 115.0f;
        return;
    }
    const float a = 3.0f * static_cast<float>(o->orbitClock) + 120.0f * Parameter(2);
    fx = o->x + of * 75.0f + CosDeg(a) * 20.0f;
    fy = o->y + 100.0f + SinDeg(a) * 80.0f;
}

void VashelObject::UpdateReleased() {
    const int16_t serves = actionId == 831 ? 565 : 566;
    const bool owned = OwnerAction() == serves;
    const auto* p = static_cast<const VashelObject*>(parent);
    if (OwnerHit() && sequenceIndex <= 3) {
        SelectSequence(4);
        speedX = speedY = 0.0f;
        return;
    }
    float fx = 0.0f, fy = 0.0f;
    FrontPoint(fx, fy);
    int16_t& stage = workCounters[0];
    switch (sequenceIndex) {
        case 0: {
            workValues[0] = (fx - x) * (fx - x);
            workValues[1] = (fy - y) * (fy - y);
            workValues[2] = std::sqrt(workValues[0] + workValues[1]);
            SetParameter(0, -Atan2Deg(fy - y, fx - x));
            SetParameter(1, std::min(0.2f * workValues[2], 50.0f));
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            facing = speedX < 0.0f ? -1 : 1;
            if (actionTicks >= 16) {
                NextSequence();
                if (Owner()) facing = Owner()->facing;
                x = fx;
                y = fy;
                return;
            }
            MoveUnmirrored();
            break;
        }
        case 1:
            if (EnteredSequence()) {
                Make(actionId, x + static_cast<float>(facing) * 60.0f, y + 5.0f, {0.0f, 0.0f, 5.0f},
                     1, true);
                if (Owner()) Owner()->PlayCharacterSe(9);
            }
            x = fx;
            y = fy;
            if (!owned || OwnerSequence() > 2) {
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
                if (actionTicks > 39 || !p) {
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
            if (OwnerHit() && stage <= 1) {
                const bool first = actionId == 831;
                const int n = first ? 30 : 20;
                for (int i = 0; i < n; ++i) {
                    const float r1 = static_cast<float>(RandomInt(20));
                    const float r2 = static_cast<float>(RandomInt(first ? 20 : 30));
                    SpawnEffect(201,
                                x + static_cast<float>(i * facing) * (first ? 40.0f : 60.0f) + r2,
                                y + 10.0f - r1, facing, 1);
                }
                End();
                return;
            }
            if (stage <= 1 && (!owned || !p)) stage = 2;
            if (stage == 0) {
                x = p->x;
                y = p->y;
                scaleY += 0.1f;
                if (scaleY > 0.7f) {
                    scaleY = 0.7f;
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

}  // namespace dorna
