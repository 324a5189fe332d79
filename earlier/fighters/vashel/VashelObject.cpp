// Vashel's objects: the start every id shares, the dispatch, the shared
// doll steps (threads, the flight back, falling away, volleys) and the dolls
// of her shots, 800..807, with the satellite table the heavy-shot doll 805
// stations itself in.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "common/fighters/vashel/VashelSteps.h"
#include "earlier/fighters/vashel/Vashel.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace content;

// ---- Shared steps -------------------------------------------------------------

void VashelObject::Move() {
    x += static_cast<float>(facing) * speedX;
    y += speedY;
}

void VashelObject::MoveUnmirrored() {
    x += speedX;
    y += speedY;
}

bool VashelObject::Thin(float widen, float thin, float endAt) {
    scaleX += widen;
    scaleY *= thin;
    if (scaleY > endAt) return false;
    End();
    return true;
}

void VashelObject::DriftAhead() {
    speedX = 10.0f;
    x += speedX * static_cast<float>(facing);
}

bool VashelObject::SitOnParent() {
    if (!parent) {
        End();
        return false;
    }
    x = parent->x;
    y = parent->y;
    return true;
}

bool VashelObject::AdvanceOrEnd() {
    if (!AdvanceFrame()) return false;
    End();
    return true;
}

bool VashelObject::FadeBy(int32_t n, bool atMost) {
    const int32_t a = Alpha();
    if (atMost ? a <= n : a < n) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(a - n));
    return false;
}

bool VashelObject::OwnerHit() const {
    const Vashel* o = Owner();
    return o && In(o->actionId, 50, 149);
}
int32_t VashelObject::OwnerAction() const { return Owner() ? Owner()->actionId : -1; }
int32_t VashelObject::OwnerSequence() const { return Owner() ? Owner()->sequenceIndex : -1; }
int32_t VashelObject::OwnerLevel(int32_t slot) const {
    return Owner() ? Owner()->SkillLevel(slot) : 0;
}

void VashelObject::SelectFromParameter(bool always) {
    const float p = Parameter(2);
    if (always ? p > 0.0f : p >= 2.0f) SelectSequence(TruncToInt32(p));
}

float VashelObject::AimAngle() const {
    if (!opponent) return 0.0f;
    return -Atan2Deg(opponent->y + 100.0f - y, (opponent->x - x) * static_cast<float>(facing));
}

void VashelObject::FaceOwner() {
    if (Owner()) vashel_steps::FaceOwner(*this, *Owner());
}

void VashelObject::ReturnFlight() {
    if (!vashel_steps::ReturnToOwner(*this, Owner())) MoveUnmirrored();
}

void VashelObject::FallAway(int32_t step) {
    speedX = std::clamp(speedX, -5.0f, 5.0f);
    speedY = std::clamp(speedY, -5.0f, 5.0f) - 0.5f;
    MoveUnmirrored();
    rotationZ += 15.0f;
    FadeBy(step);
}

void VashelObject::RearmAfter(int16_t& counter, int32_t n) {
    if (contactState == 0) return;
    if (++counter > n - 1) {
        counter = 0;
        contactState = 0;
    }
}

void VashelObject::StartThread(int32_t s) {
    if (sequenceIndex != s || !parent) return;
    if (opponent) rotationZ = -Atan2Deg(opponent->y + 100.0f - y, opponent->x - x);
    workValues[0] = (parent->x - x) * (parent->x - x);
    workValues[1] = (parent->y - y) * (parent->y - y);
    workValues[2] = std::sqrt(workValues[0] + workValues[1]);
    scaleX = workValues[2] / 256.0f;
}

bool VashelObject::StretchToTarget(int32_t n) {
    return vashel_steps::StretchToTarget(*this, Owner(), parent, n);
}

// ---- Start and dispatch -------------------------------------------------------------

void VashelObject::StartAction() {
    ClearActionWork();
    switch (actionId) {
        case 849:
        case 998:
        case 999: StartNormalDoll(); return;
        case kObjectTrailEmitter: StartTrailEmitter(); return;
        default:
            if (!StartSkillObject() && !StartSpellObject() && !StartSteeredDoll() &&
                !StartStoryObject())
                StartShotDoll();
            return;
    }
}

void VashelObject::StartShotDoll() {
    switch (actionId) {
        case 800:
        case 806:
            remainingHits = 1;
            rotationZ = Parameter(0);
            SelectFromParameter();
            return;
        case 801:
            SelectFromParameter(false);
            if (sequenceIndex == 0) {
                speedX = 40.0f;
                speedY = 10.0f;
            } else if (sequenceIndex == 7) {
                Child(803, {0.0f, 0.0f, 6.0f});
            } else if (sequenceIndex == 10) {
                remainingHits = 8;
                Child(801, {0.0f, 0.0f, 12.0f});
                for (const float a : {0.0f, 90.0f, 180.0f, 270.0f}) Child(801, {0.0f, a, 11.0f});
            } else if (sequenceIndex == 11) {
                rotationZ = Parameter(1);
                scaleX = 1.0f;
                scaleY = 0.0f;
            } else if (sequenceIndex == 12) {
                scaleX = scaleY = 0.0f;
            }
            return;
        case 802: Launch(40.0f, 10.0f, gravity); return;
        case 803:
        case 805:
            SelectFromParameter(actionId == 803);
            if (sequenceIndex == 0) {
                speedX = 40.0f;
                speedY = 0.0f;
                Child(actionId, {0.0f, 0.0f, actionId == 803 ? 6.0f : 7.0f});
            }
            StartThread(actionId == 803 ? 6 : 7);
            return;
        case 804:
            remainingHits = 1;
            SelectFromParameter();
            if (sequenceIndex >= 7) {
                workCounters[0] = static_cast<int16_t>(5 + RandomInt(15));
                scaleX = scaleY = static_cast<float>(RandomInt(15)) * 0.1f + 0.5f;
            }
            return;
        case 807:
            scaleX = 4.0f;
            scaleY = 0.1f;
            rotationZ = Parameter(0);
            SelectFromParameter();
            workCounters[0] = 0;
            return;
        default: return;
    }
}

void VashelObject::Update() {
    if (UpdateSkillObject() || UpdateSpellObject() || UpdateStoryPatternObject()) return;
    switch (actionId) {
        case 800: UpdateShot800(); return;
        case 801: UpdateDoll801(); return;
        case 802: UpdateDoll802(); return;
        case 803: UpdateDoll803(); return;
        case 804: UpdateFragment804(); return;
        case 805: UpdateSatellite805(); return;
        case 806: UpdateShot800(); return;
        case 807: UpdateLine807(); return;
        case 849: UpdateNormalDoll(); return;
        case 858: UpdateSteeredDoll(); return;
        case kObjectTrailEmitter:
            UpdateTrailEmitter();
            if (alive) AdvanceOrEnd();
            return;
        case 998: UpdateGuardEffect(); return;
        case 999: UpdateStoryObject(); return;
        // An id without rules of its own only plays its animation.
        default: AdvanceFrame(); return;
    }
}

// ---- Floating dolls -----------------------------------------------------------------

void VashelObject::FollowOwner() {
    const Vashel* o = Owner();
    if (!o) return;
    x = o->x + static_cast<float>(facing) * (workValues[0] + Parameter(0));
    y = o->y + Parameter(1) + workValues[1];
}

void VashelObject::LaunchGlide() {
    workValues[0] += speedX;
    workValues[1] += speedY;
    speedX *= 0.75f;
    speedY *= 0.75f;
}

void VashelObject::Volley(int32_t limit, float aim, int16_t id, int16_t twin, float speed) {
    if (actionTicks % 3 != 0 || workCounters[0] > limit) return;
    Vashel* o = Owner();
    if (o) o->PlayCharacterSe(0);
    ++workCounters[0];
    const float a = aim + static_cast<float>(RandomInt(20)) - 10.0f;
    const float k = static_cast<float>(workCounters[0] % 7);
    const float mx = x + static_cast<float>(facing) * 20.0f, my = y + 5.0f;
    Make(id, mx, my, {a, speed, k});
    Make(twin, mx, my, {a, speed, k + 7.0f});
    if (o) o->PlayCharacterSe(0);
}

void VashelObject::DollTail(int32_t returnSequence) {
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(static_cast<int16_t>(returnSequence))) {
        layer = -1;
        TurnToOwner();
    }
}

// ---- Shots and sparks ---------------------------------------------------------------

void VashelObject::ShotFlight(int32_t effects, int32_t timeout) {
    if (frameIndex == 0) {
        if (BreakOnOwnerHit(0, 0, effects)) {
            End();
            return;
        }
        if (contactState != 0 || (timeout >= 0 && actionTicks > timeout)) {
            // The one spark twin at the point of contact.
            NextFrame();
            Make(actionId, x, y, {0.0f, 0.0f, static_cast<float>(sequenceIndex + 7)});
            return;
        }
        if (OffStage()) {
            End();
            return;
        }
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        Move();
    } else if (frameIndex == 1) {
        scaleX *= 0.85f;
        scaleY *= 0.85f;
        if (FadeBy(20, true)) return;
    }
    AdvanceOrEnd();
}

void VashelObject::Spark() {
    scaleX += 0.02f;
    scaleY += 0.02f;
    if (FadeBy(10, true)) return;
    AdvanceOrEnd();
}

// The shots 800 and 806 (806 gives up after 60 updates); their sequences 7
// and above are the sparks.
void VashelObject::UpdateShot800() {
    if (contactState == 5) {
        End();
        return;
    }
    if (sequenceIndex >= 7)
        Spark();
    else
        ShotFlight(4, actionId == 806 ? 60 : -1);
}

void VashelObject::UpdateFragment804() {
    if (contactState == 5) {
        End();
        return;
    }
    auto slow = [this] { SetParameter(1, std::max(Parameter(1) - 2.0f, 0.5f)); };
    if (sequenceIndex >= 7) {
        slow();
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        Move();
        scaleX *= 0.85f;
        scaleY *= 0.85f;
        if (FadeBy(workCounters[0], true)) return;
        AdvanceOrEnd();
        return;
    }
    if (frameIndex <= 1) slow();
    if (frameIndex == 0) {
        if (BreakOnOwnerHit(0, 0, 3)) {
            End();
            return;
        }
        if (actionTicks > 29) {
            NextFrame();
            return;
        }
        if (contactState != 0) {
            NextFrame();
            SetParameter(1, 0.5f);
            for (int i = 0; i < 4; ++i) {
                const float angle = static_cast<float>(RandomInt(360));
                const float speed = 10.0f + static_cast<float>(RandomInt(30));
                Make(804, x, y, {angle, speed, static_cast<float>(sequenceIndex + 7)});
            }
            return;
        }
        if (OffStage()) {
            End();
            return;
        }
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        Move();
    } else if (frameIndex == 1) {
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        Move();
        scaleX *= 0.85f;
        scaleY *= 0.85f;
        if (FadeBy(20, true)) return;
    }
    AdvanceOrEnd();
}

// ---- The shot dolls -----------------------------------------------------------------

void VashelObject::UpdateDoll801() {
    const int32_t a = OwnerAction();
    if (sequenceIndex <= 6) {
        if (OwnerHit() && sequenceIndex <= 5) SelectSequence(6);
        const bool away = !In(a, 400, 409) || (In(a, 404, 406) && OwnerSequence() == 8);
        if (away && sequenceIndex <= 4) ReturnStart(5);
    } else {
        if ((OwnerHit() || health <= -500) && sequenceIndex < 10) {
            SelectSequence(6);
            return;
        }
        if (a != 402 && sequenceIndex <= 9) ReturnStart(5);
    }
    switch (sequenceIndex) {
        case 0:
            LaunchGlide();
            if (actionTicks > 9) SelectSequence(2);
            FollowOwner();
            break;
        case 2: FollowOwner(); break;
        case 3: {
            const bool high = Parameter(2) == 1.0f;
            const float aim = std::clamp(AimAngle(), high ? 20.0f : -20.0f, high ? 60.0f : 20.0f);
            Volley(6, aim, 800, 800, 12.5f);
            if (actionTicks > 29) NextSequence();
            FollowOwner();
            break;
        }
        case 5:
            ReturnFlight();
            if (!alive) return;
            break;
        case 6:
            FallAway(20);
            if (!alive) return;
            break;
        case 7:
            if (EnteredSequence()) {
                speedX = 27.5f;
                speedY = 0.0f;
            }
            if (actionTicks > 3) {
                NextSequence();
                return;
            }
            x += speedX * static_cast<float>(facing);
            break;
        case 8:
        case 9:
            speedX = std::max(speedX - 4.0f, 4.0f);
            if (sequenceIndex == 9 && EnteredSequence())
                Make(801, x + static_cast<float>(facing) * 45.0f, y + 5.0f, {0.0f, 0.0f, 10.0f}, 1,
                     true);
            if (sequenceIndex == 9 && actionTicks > 39) ReturnStart(5);
            x += speedX * static_cast<float>(facing);
            break;
        case 10: {
            const auto* p = static_cast<const VashelObject*>(parent);
            if (!p) {
                End();
                return;
            }
            if (p->sequenceIndex == 9) {
                RearmAfter(workCounters[0], 8);
                x = p->x + static_cast<float>(facing) * 45.0f;
                y = p->y + 5.0f;
            } else {
                remainingHits = 0;
                scaleX *= 0.85f;
                scaleY *= 0.85f;
                if (scaleX <= 0.01f) {
                    End();
                    return;
                }
            }
            break;
        }
        case 11: {
            rotationZ += 15.0f;
            if (!SitOnParent()) return;
            // Wide while the parent can hit, then shrinking away.
            const bool armed = parent->remainingHits > 0;
            scaleY = armed ? std::min(scaleY + 0.3f, 3.0f) : scaleY * 0.65f;
            if (!armed && scaleY <= 0.01f) {
                End();
                return;
            }
            break;
        }
        case 12:
            if (!SitOnParent()) return;
            scaleX = scaleY = SinDegInt(3 * actionTicks) * 6.0f;
            if (FadeBy(9)) return;
            break;
        default: break;
    }
    DollTail(5);
}

void VashelObject::UpdateDoll802() {
    const int32_t a = OwnerAction();
    if (OwnerHit() && sequenceIndex <= 5) SelectSequence(6);
    if (!In(a, 400, 409) && sequenceIndex <= 4) ReturnStart(5);
    if ((a == 404 || a == 406) && OwnerSequence() == 8 && sequenceIndex <= 4) ReturnStart(5);
    switch (sequenceIndex) {
        case 0:
            LaunchGlide();
            if (actionTicks > 9) SelectSequence(1);
            FollowOwner();
            break;
        case 1:
            if (OwnerSequence() > 4) NextSequence();
            FollowOwner();
            break;
        case 2: FollowOwner(); break;
        case 3:
            Volley(12, std::clamp(AimAngle(), -20.0f, 20.0f), 800, 800, 17.5f);
            if (actionTicks > 39) NextSequence();
            FollowOwner();
            break;
        case 5: ReturnFlight(); break;
        case 6: FallAway(20); break;
        default: break;
    }
    if (alive) DollTail(5);
}

void VashelObject::UpdateDoll803() {
    if (OwnerHit() && sequenceIndex <= 4) SelectSequence(5);
    if (!In(OwnerAction(), 400, 409) && sequenceIndex <= 3) ReturnStart(4);
    switch (sequenceIndex) {
        case 0:
            if (actionTicks > 60 || (opponent && std::fabs(opponent->x - x) <= 300.0f))
                ++workCounters[1];
            // Braking, it stops and moves on when the speed would turn.
            if (workCounters[1] > 0) speedX -= 4.0f;
            if (speedX < 0.0f) {
                NextSequence();
                speedX = 0.0f;
                return;
            }
            Move();
            break;
        case 2:
            if (actionTicks % 3 == 0 && workCounters[0] <= 7) {
                // Not aimed: the one draw spreads the pair.
                Vashel* o = Owner();
                if (o) o->PlayCharacterSe(0);
                ++workCounters[0];
                const float angle = static_cast<float>(RandomInt(60)) - 30.0f;
                const float k = static_cast<float>(workCounters[0] % 7);
                const float mx = x + static_cast<float>(facing) * 20.0f, my = y + 5.0f;
                Make(804, mx, my, {angle, 30.0f, k});
                Make(800, mx, my, {angle, 30.0f, k + 7.0f});
                if (o) o->PlayCharacterSe(0);
            }
            if (actionTicks > 29) NextSequence();
            break;
        case 4: ReturnFlight(); break;
        case 5: FallAway(20); break;
        case 6:
            if (StretchToTarget(5)) return;
            break;
        default: break;
    }
    if (alive) DollTail(4);
}

// ---- The stationable doll 805 and its shots ---------------------------------------

// At its return the doll stations itself while the table has room: one
// more than the limit its skill levels give (at most four).
void VashelObject::StationSatellite() {
    Vashel* o = Owner();
    if (!o) return;
    int32_t limit = 1;
    for (const int32_t slot : {3, 11}) {
        const int32_t level = o->SkillLevel(slot);
        if (level == 2 || level == 3) limit = std::max(limit, 2);
    }
    for (const int32_t slot : {3, 11})
        if (o->SkillLevel(slot) == 4) limit = 3;
    if (o->satelliteCount > limit || !Vashel::ValidSlot(o->satelliteCount)) return;
    satelliteSlot = o->satelliteCount++;
    o->satelliteX[satelliteSlot] = x;
    o->satelliteY[satelliteSlot] = y;
    SelectSequence(8);
}

void VashelObject::UpdateSatellite805() {
    Vashel* o = Owner();
    auto leaveTable = [o] {
        if (o && o->satelliteCount > 0) --o->satelliteCount;
    };
    if (OwnerHit() && sequenceIndex <= 5) SelectSequence(6);
    if (sequenceIndex != 6 && sequenceIndex != 7 && (health < -500 || (o && o->health <= 0)))
        SelectSequence(6);
    switch (sequenceIndex) {
        case 0:
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            SetParameter(1, Parameter(1) - 2.0f);
            if (Parameter(1) < 0.0f) {
                SetParameter(1, 0.0f);
                NextSequence();
                return;
            }
            Move();
            y = std::max(y, GetGroundHeight());
            break;
        case 1: {
            if (actionTicks > 59) {
                NextSequence();
                return;
            }
            // Her charged follow-up (a heavy shot's second sequence) calls
            // for the line shot.
            const int32_t a = OwnerAction();
            const bool followUp = (In(a, 410, 412) || In(a, 414, 416)) && OwnerSequence() == 1;
            if (followUp) {
                workCounters[1] = 1;
                NextSequence();
                return;
            }
            break;
        }
        case 3:
            if (workCounters[1] == 1) {
                if (EnteredSequence()) {
                    if (o) o->PlayCharacterSe(1);
                    ++workCounters[0];
                    workValues[2] = std::clamp(AimAngle(), -80.0f, 80.0f);
                    Make(807, x + static_cast<float>(facing) * 20.0f, y + 5.0f,
                         {workValues[2], 0.0f, 0.0f}, 1, true);
                }
                if (actionTicks > 89) NextSequence();
            } else {
                workValues[2] = std::clamp(AimAngle(), -80.0f, 80.0f);
                Volley(7, workValues[2], 806, 806, 12.5f);
                if (actionTicks > 29) NextSequence();
            }
            break;
        case 5: ReturnFlight(); break;
        case 6: FallAway(10); break;
        case 7: {
            const auto* p = static_cast<const VashelObject*>(parent);
            const bool parentStationed =
                p && ((p->actionId == 805 && p->sequenceIndex == 8) || p->actionId == 859);
            if (OwnerIn(609, 1) && parentStationed) {
                SetAction(859);
                SelectSequence(4);
                remainingHits = 1;
                workCounters[0] = 0;
                return;
            }
            if (StretchToTarget(6)) return;
            break;
        }
        case 8: {
            const int16_t slot = satelliteSlot;
            if (!o || !Vashel::ValidSlot(slot)) {
                SelectSequence(6);
                return;
            }
            if (o->health < 1 || (opponent && opponent->health < 1)) {
                leaveTable();
                o->satelliteTrigger[slot] = 0;
                SelectSequence(6);
                return;
            }
            if (o->satelliteTrigger[slot]) {
                NextSequence();
                o->satelliteTrigger[slot] = 0;
                return;
            }
            o->satelliteX[slot] = x;
            o->satelliteY[slot] = y;
            // Her 560 and 609 call the station into their own actions.
            const int16_t into = OwnerIn(560, 1) ? 825 : OwnerIn(609, 1) ? 859 : 0;
            if (into == 0) return;
            leaveTable();
            SetAction(into);
            SelectSequence(1);
            actionTicks = 0;
            if (into == 859) {
                remainingHits = 1;
                workCounters[0] = 0;
            }
            return;
        }
        case 10:
            if (actionTicks > 59) {
                SelectSequence(5);
                return;
            }
            break;
        default: break;
    }
    if (!alive || AdvanceOrEnd()) return;
    if (EnteredSequence(5)) StationSatellite();
}

void VashelObject::UpdateLine807() {
    if (contactState == 5) {
        End();
        return;
    }
    if (OwnerHit() && frameIndex <= 1) {
        const float f = static_cast<float>(facing);
        for (int i = 0; i < 12; ++i)
            SpawnEffect(201, x + f * CosDeg(rotationZ) * 130.0f * static_cast<float>(i),
                        y + SinDeg(rotationZ) * 130.0f, facing, 1);
        End();
        return;
    }
    if (frameIndex <= 1 && (!parent || parent->sequenceIndex == 6)) {
        SetFrame(2);
        return;
    }
    // Frame 0 widens after 20 updates, 1 fires (re-armed after grazes and
    // 7 updates after a contact), 2 narrows out within 60 updates.
    switch (frameIndex) {
        case 0:
            if (actionTicks > 19) WidenBeam(0.15f, 2.0f, 4);
            break;
        case 1:
            CountGrazeAndRearm(0);
            RearmAfter(workCounters[0], 7);
            break;
        case 2:
            if (frameTimer >= 60) {
                End();
                return;
            }
            scaleY *= 0.9f;
            remainingHits = 0;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

}  // namespace dorna
