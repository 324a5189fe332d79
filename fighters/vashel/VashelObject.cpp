// Vashel's object class: the common start, the dispatch, the helpers of the
// doll code (threads, the return flight, knocked away) and the dolls of the
// shots, kinds 800..807.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "common/fighters/vashel/VashelSteps.h"
#include "engine/MathUtil.h"
#include "fighters/vashel/Vashel.h"

namespace {}  // namespace

// ---- Helpers ----------------------------------------------------------------------

bool VashelObject::FadeOrEnd(int32_t n) {
    const int32_t a = Alpha();
    if (a <= n) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(a - n));
    return false;
}

int32_t VashelObject::ParameterSequence() const { return TruncToInt32(ParameterFloat(2)); }

CharacterObject* VashelObject::Spawn(int16_t id, float sx, float sy,
                                     std::initializer_list<float> values, int8_t l, bool child) {
    return SpawnWith(id, sx, sy, facing, l, values, 5, child);
}

bool VashelObject::OwnerHit() const { return fighter && fighter->IsInHitReaction(); }
int32_t VashelObject::OwnerAction() const { return fighter ? fighter->actionId : -1; }
int32_t VashelObject::OwnerSequence() const { return fighter ? fighter->sequenceIndex : -1; }
int32_t VashelObject::Level(int32_t card) const { return fighter ? fighter->CardLevel(card) : 0; }

float VashelObject::AimAt(const Character* c) const {
    if (!c) return 0.0f;
    return -Atan2Deg(c->y + 100.0f - y, (c->x - x) * static_cast<float>(facing));
}

void VashelObject::ReturnFacing() {
    if (fighter) vashel_steps::FaceOwner(*this, *fighter);
}

void VashelObject::BeginReturn(int32_t s) {
    SelectSequence(s);
    layer = -1;
    ReturnFacing();
    workValues[0] = 0.0f;
}

bool VashelObject::ReturnToOwner() { return vashel_steps::ReturnToOwner(*this, fighter); }

void VashelObject::DollTail(int32_t returnSequence) {
    if (!alive) return;
    if (AdvanceOrEnd()) return;
    if (sequenceIndex == returnSequence && EnteredSequence()) {
        layer = -1;
        ReturnFacing();
        workValues[0] = 0.0f;
    }
}

void VashelObject::KnockedAway(int32_t step) {
    speedX = std::clamp(speedX, -5.0f, 5.0f);
    speedY = std::clamp(speedY, -5.0f, 5.0f) - 0.5f;
    MoveWorld();
    rotationZ += 15.0f;
    FadeOut(step);
}

bool VashelObject::KnockedAwayAlong(int32_t step) {
    speedX = std::clamp(speedX, -5.0f, 5.0f);
    speedY = std::clamp(speedY, -5.0f, 5.0f) - 0.5f;
    rotationZ += 15.0f;
    if (FadeOut(step)) return true;
    Move();
    return false;
}

void VashelObject::StretchToParent() {
    if (!parentObject) return;
    const float dx = parentObject->x - x, dy = parentObject->y - y;
    workValues[0] = dx * dx;
    workValues[1] = dy * dy;
    workValues[2] = std::sqrt(workValues[0] + workValues[1]);
    scaleX = workValues[2] / 256.0f;
}

void VashelObject::StartThread() {
    if (!parentObject) return;
    if (target) rotationZ = -Atan2Deg(target->y + 100.0f - y, target->x - x);
    StretchToParent();
}

bool VashelObject::StretchToTarget(int32_t n) {
    return vashel_steps::StretchToTarget(*this, fighter, parentObject, n);
}

void VashelObject::MuzzleFlash(int16_t id, float angle, float speed, int32_t sequence, float fx,
                               float fy) {
    Spawn(id, fx, fy, {angle, speed, static_cast<float>(sequence + 7)});
}

// ---- Start and dispatch -----------------------------------------------------------

void VashelObject::StartAction() {
    speedX = speedY = 0.0f;
    for (int32_t i = 0; i < 5; ++i) {
        workValues[i] = 0.0f;
        workCounters[i] = 0;
    }
    hitCounter = clashCounter = 0;
    remainingHits = 0;
    counterHitCharges = 0;
    if (actionId >= 800 && actionId <= 807) {
        StartShotKind();
        return;
    }
    if (actionId == 849) {
        StartNormalDoll();
        return;
    }
    if (StartSkillObject() || StartThrowObject() || StartPatternObject() || StartStoryObject() ||
        StartSpellObject())
        return;
    if (StartSparkTrail()) return;
    if (actionId == 998) return;
    ResetForAction();
}

void VashelObject::Update() {
    switch (actionId) {
        case 800: UpdateBullet800(); return;
        case 801:
            if (sequenceIndex >= 7)
                UpdateDashDoll801();
            else
                UpdateDoll801();
            return;
        case 802: UpdateDoll802(); return;
        case 803: UpdateDoll803(); return;
        case 804: UpdatePellet804(); return;
        case 805: UpdateRelay805(); return;
        case 806: UpdateBullet806(); return;
        case 807: UpdateLaser807(); return;
        case 849: UpdateNormalDoll(); return;
        case kObjectSparkTrail:
            UpdateTrailEmitter();
            if (alive && AdvanceFrame()) End();
            return;
        default:
            if (UpdateSkillObject() || UpdateThrowObject() || UpdatePatternObject() ||
                UpdateStoryObject() || UpdateSpellObject())
                return;
            HandleCommonAction();
            return;
    }
}

// ---- Kinds 800..807 ---------------------------------------------------------------

void VashelObject::StartShotKind() {
    const int32_t p2 = ParameterSequence();
    switch (actionId) {
        case 800:
        case 806:
            remainingHits = 1;
            rotationZ = ParameterFloat(0);
            SelectSequence(p2);
            return;
        case 801:
            if (p2 >= 2) SelectSequence(p2);
            switch (sequenceIndex) {
                case 0:
                    speedX = 40.0f;
                    speedY = 10.0f;
                    break;
                case 7: Spawn(803, x, y, {0.0f, 0.0f, 6.0f}, 1, true); break;
                case 10:
                    remainingHits = 8;
                    Spawn(801, x, y, {0.0f, 0.0f, 12.0f}, 1, true);
                    for (int32_t i = 0; i < 4; ++i)
                        Spawn(801, x, y, {0.0f, 90.0f * static_cast<float>(i), 11.0f}, 1, true);
                    break;
                case 11:
                    rotationZ = ParameterFloat(1);
                    scaleX = 1.0f;
                    scaleY = 0.0f;
                    break;
                case 12: SetScale(0.0f); break;
                default: break;
            }
            return;
        case 802:
            speedX = 40.0f;
            speedY = 10.0f;
            return;
        case 803:
            SelectSequence(p2);
            if (sequenceIndex == 0) {
                speedX = 40.0f;
                speedY = 0.0f;
                Spawn(803, x, y, {0.0f, 0.0f, 6.0f}, 1, true);
            } else if (sequenceIndex == 6) {
                StartThread();
            }
            return;
        case 804:
            remainingHits = 1;
            SelectSequence(p2);
            if (sequenceIndex >= 7) {
                workCounters[0] = static_cast<int16_t>(RandomInt(15) + 5);
                SetScale(RandomFloat(15) * 0.1f + 0.5f);
            }
            return;
        case 805:
            if (p2 >= 2) SelectSequence(p2);
            if (sequenceIndex == 0) {
                speedX = 40.0f;
                speedY = 0.0f;
                Spawn(805, x, y, {0.0f, 0.0f, 7.0f}, 1, true);
            } else if (sequenceIndex == 7) {
                StartThread();
            }
            return;
        case 807:
            scaleX = 4.0f;
            scaleY = 0.1f;
            rotationZ = ParameterFloat(0);
            SelectSequence(p2);
            workCounters[0] = 0;
            return;
        default: return;
    }
}

void VashelObject::UpdateBullet800() {
    if (contactState == 5) {
        End();
        return;
    }
    if (sequenceIndex >= 7) {
        scaleX += 0.02f;
        scaleY += 0.02f;
        if (FadeOrEnd(10)) return;
    } else if (frameIndex == 0) {
        if (BreakOnOwnerHit(0, 0, 4)) {
            End();
            return;
        }
        if (contactState != 0) {
            if (contactState == 4) remainingHits = 0;
            NextFrame();
            MuzzleFlash(800, 0.0f, 0.0f, sequenceIndex, x, y);
            return;
        }
        if (OutOfBounds()) {
            End();
            return;
        }
        VelocityFromParameters();
        Move();
    } else if (frameIndex == 1) {
        SetScale(scaleX * 0.85f);
        if (FadeOrEnd(20)) return;
    }
    if (AdvanceFrame()) End();
}

void VashelObject::PlaceAtAnchor() {
    if (!fighter) return;
    x = fighter->x + (workValues[0] + ParameterFloat(0)) * facing;
    y = fighter->y + ParameterFloat(1) + workValues[1];
}

void VashelObject::DriftOut() {
    workValues[0] += speedX;
    workValues[1] += speedY;
    ScaleVelocity(0.75f);
}

void VashelObject::VolleyShot(int16_t id, float angle, float speed) {
    const int32_t s = workCounters[0] % 7;
    Spawn(id, x + 20.0f * facing, y + 5.0f, {angle, speed, static_cast<float>(s)});
    Spawn(800, x + 20.0f * facing, y + 5.0f, {angle, speed, static_cast<float>(s + 7)});
}

void VashelObject::UpdateDoll801() {
    if (OwnerHit() && sequenceIndex <= 5) SelectSequence(6);
    const int32_t a = OwnerAction();
    if (sequenceIndex <= 4 &&
        (((a == 404 || a == 405 || a == 406) && OwnerSequence() == 8) || a < 400 || a > 409))
        BeginReturn(5);
    switch (sequenceIndex) {
        case 0:
            DriftOut();
            if (actionTicks >= 10) SelectSequence(2);
            PlaceAtAnchor();
            break;
        case 2: PlaceAtAnchor(); break;
        case 3:
            if (actionTicks % 3 == 0 && workCounters[0] <= 6) {
                if (fighter) fighter->PlayCharacterSe(0);
                ++workCounters[0];
                workValues[2] = AimAt(target);
                workValues[2] = ParameterFloat(2) == 1.0f
                                    ? std::clamp(workValues[2], 20.0f, 60.0f)
                                    : std::clamp(workValues[2], -20.0f, 20.0f);
                const float shot = workValues[2] + RandomFloat(20) - 10.0f;
                VolleyShot(800, shot, 12.5f);
                if (fighter) fighter->PlayCharacterSe(0);
            }
            if (actionTicks >= 30) NextSequence();
            PlaceAtAnchor();
            break;
        case 5: ReturnStep(); break;
        case 6: KnockedAway(20); break;
        default: break;
    }
    DollTail(5);
}

void VashelObject::UpdateDashDoll801() {
    const int16_t s = sequenceIndex;
    if ((OwnerHit() || health <= -500) && s <= 9) {
        SelectSequence(6);
        return;
    }
    if (OwnerAction() != 402 && s <= 9) BeginReturn(5);
    switch (sequenceIndex) {
        case 7:
            if (EnteredSequence()) {
                speedX = 27.5f;
                speedY = 0.0f;
            }
            if (actionTicks >= 4) {
                NextSequence();
                return;
            }
            x += facing * speedX;
            break;
        case 8:
        case 9:
            speedX = std::max(speedX - 4.0f, 4.0f);
            if (sequenceIndex == 9 && EnteredSequence())
                Spawn(801, x + 45.0f * facing, y + 5.0f, {0.0f, 0.0f, 10.0f}, 1, true);
            if (sequenceIndex == 9 && actionTicks >= 40) BeginReturn(5);
            x += facing * speedX;
            break;
        case 10:
            if (!parentObject) {
                End();
                return;
            }
            if (parentObject->sequenceIndex == 9) {
                if (contactState != 0) {
                    if (workCounters[0] >= 7) {
                        workCounters[0] = 0;
                        contactState = 0;
                    } else {
                        ++workCounters[0];
                    }
                }
                x = parentObject->x + 45.0f * facing;
                y = parentObject->y + 5.0f;
            } else {
                remainingHits = 0;
                SetScale(scaleX * 0.85f);
                if (scaleX <= 0.01f) {
                    End();
                    return;
                }
            }
            break;
        case 11:
            rotationZ += 15.0f;
            if (!SitOnParentOrEnd()) return;
            if (parentObject->remainingHits > 0) {
                scaleY = std::min(scaleY + 0.3f, 3.0f);
            } else {
                scaleY *= 0.65f;
                if (scaleY <= 0.01f) {
                    End();
                    return;
                }
            }
            break;
        case 12:
            if (!SitOnParentOrEnd()) return;
            SetScale(SinDegInt(3 * actionTicks) * 6.0f);
            if (FadeOut(9)) return;
            break;
        case 5: ReturnStep(); break;
        case 6: KnockedAway(20); break;
        default: break;
    }
    DollTail(5);
}

void VashelObject::UpdateDoll802() {
    if (OwnerHit() && sequenceIndex <= 5) SelectSequence(6);
    const int32_t a = OwnerAction();
    if (sequenceIndex <= 4 &&
        (a < 400 || a > 409 || ((a == 404 || a == 406) && OwnerSequence() == 8)))
        BeginReturn(5);
    switch (sequenceIndex) {
        case 0:
            DriftOut();
            if (actionTicks >= 10) SelectSequence(1);
            PlaceAtAnchor();
            break;
        case 1:
            if (OwnerSequence() >= 5) NextSequence();
            PlaceAtAnchor();
            break;
        case 2: PlaceAtAnchor(); break;
        case 3:
            if (actionTicks % 3 == 0 && workCounters[0] <= 12) {
                if (fighter) fighter->PlayCharacterSe(0);
                ++workCounters[0];
                const float aim = std::clamp(AimAt(target), -20.0f, 20.0f);
                VolleyShot(800, aim + RandomFloat(20) - 10.0f, 17.5f);
                if (fighter) fighter->PlayCharacterSe(0);
            }
            if (actionTicks >= 40) NextSequence();
            PlaceAtAnchor();
            break;
        case 5: ReturnStep(); break;
        case 6: KnockedAway(20); break;
        default: break;
    }
    DollTail(5);
}

void VashelObject::UpdateDoll803() {
    if (sequenceIndex == 6) {
        StretchToTarget(5);
        return;
    }
    if (OwnerHit() && sequenceIndex <= 4) SelectSequence(5);
    const int32_t a = OwnerAction();
    if ((a < 400 || a > 409) && sequenceIndex <= 3) BeginReturn(4);
    switch (sequenceIndex) {
        case 0:
            if (actionTicks > 60 || (target && std::fabs(target->x - x) < 300.0f))
                ++workCounters[1];
            if (workCounters[1] > 0) {
                speedX -= 4.0f;
                if (speedX < 0.0f) {
                    speedX = 0.0f;
                    NextSequence();
                    return;
                }
            }
            Move();
            break;
        case 2:
            if (actionTicks % 3 == 0 && workCounters[0] <= 7) {
                if (fighter) fighter->PlayCharacterSe(0);
                ++workCounters[0];
                VolleyShot(804, RandomFloat(60) - 30.0f, 30.0f);
                if (fighter) fighter->PlayCharacterSe(0);
            }
            if (actionTicks >= 30) NextSequence();
            break;
        case 4: ReturnStep(); break;
        case 5: KnockedAway(20); break;
        default: break;
    }
    DollTail(4);
}

void VashelObject::UpdatePellet804() {
    if (contactState == 5) {
        End();
        return;
    }
    auto slow = [this] { SetParameterFloat(1, std::max(ParameterFloat(1) - 2.0f, 0.5f)); };
    if (sequenceIndex >= 7) {
        slow();
        VelocityFromParameters();
        Move();
        SetScale(scaleX * 0.85f);
        if (FadeOrEnd(workCounters[0])) return;
    } else if (frameIndex == 0) {
        slow();
        if (BreakOnOwnerHit(0, 0, 3)) {
            End();
            return;
        }
        if (actionTicks >= 30) {
            NextFrame();
            return;
        }
        if (contactState != 0) {
            NextFrame();
            SetParameterFloat(1, 0.5f);
            for (int32_t i = 0; i < 4; ++i) {
                const float a = RandomFloat(360);
                const float v = RandomFloat(30) + 10.0f;
                Spawn(804, x, y, {a, v, static_cast<float>(sequenceIndex + 7)});
            }
            return;
        }
        if (OutOfBounds()) {
            End();
            return;
        }
        VelocityFromParameters();
        Move();
    } else if (frameIndex == 1) {
        slow();
        VelocityFromParameters();
        Move();
        SetScale(scaleX * 0.85f);
        if (FadeOrEnd(20)) return;
    }
    if (AdvanceFrame()) End();
}

void VashelObject::PlaceRelay() {
    Vashel* v = fighter;
    if (!v) return;
    int32_t limit = 1;
    for (int32_t card : {103, 111}) {
        const int32_t l = v->CardLevel(card);
        if (l == 2 || l == 3) limit = std::max(limit, 2);
    }
    for (int32_t card : {103, 111})
        if (v->CardLevel(card) == 4) limit = 3;
    if (v->placedCount > limit || !Vashel::ValidSlot(v->placedCount)) return;
    placedSlot = v->placedCount;
    ++v->placedCount;
    v->placedX[placedSlot] = x;
    v->placedY[placedSlot] = y;
    SelectSequence(8);
}

void VashelObject::UpdateRelay805() {
    Vashel* v = fighter;
    if (OwnerHit() && sequenceIndex <= 5) SelectSequence(6);
    if (sequenceIndex != 6 && sequenceIndex != 7 && (health < -500 || !v || v->health <= 0))
        SelectSequence(6);
    const bool slotOk = Vashel::ValidSlot(placedSlot);
    switch (sequenceIndex) {
        case 0:
            VelocityFromParameters();
            SetParameterFloat(1, ParameterFloat(1) - 2.0f);
            if (ParameterFloat(1) < 0.0f) {
                SetParameterFloat(1, 0.0f);
                NextSequence();
                return;
            }
            Move();
            if (GetGroundHeight() > y) y = GetGroundHeight();
            break;
        case 1: {
            if (actionTicks >= 60) {
                NextSequence();
                return;
            }
            const int32_t a = OwnerAction();
            if ((a == 410 || a == 411 || a == 412 || a == 414 || a == 415 || a == 416) &&
                OwnerSequence() == 1) {
                NextSequence();
                workCounters[1] = 1;
                return;
            }
            break;
        }
        case 3:
            if (workCounters[1] == 1) {
                if (actionTicks == 0) {
                    if (v) v->PlayCharacterSe(1);
                    ++workCounters[0];
                    const float aim = std::clamp(AimAt(target), -80.0f, 80.0f);
                    Spawn(807, x + 20.0f * facing, y + 5.0f, {aim, 0.0f, 0.0f}, 1, true);
                }
                if (actionTicks >= 90) NextSequence();
            } else {
                if (actionTicks % 3 == 0 && workCounters[0] <= 7) {
                    if (v) v->PlayCharacterSe(0);
                    ++workCounters[0];
                    const float aim = std::clamp(AimAt(target), -80.0f, 80.0f);
                    const float a = aim + RandomFloat(20) - 10.0f;
                    const int32_t s = workCounters[0] % 7;
                    Spawn(806, x + 20.0f * facing, y + 5.0f, {a, 12.5f, static_cast<float>(s)});
                    Spawn(806, x + 20.0f * facing, y + 5.0f, {a, 12.5f, static_cast<float>(s + 7)});
                }
                if (actionTicks >= 30) NextSequence();
            }
            break;
        case 5: ReturnStep(); break;
        case 6: KnockedAway(10); break;
        case 7:
            // Thread. The ground trigger card turns the thread of a placed
            // relay into a striking line.
            if (OwnerIn(609, 1) && parentObject &&
                ((parentObject->actionId == 805 && parentObject->sequenceIndex == 8) ||
                 parentObject->actionId == 859)) {
                scaleY = 5.0f;
                SetAction(859);
                SelectSequence(4);
                remainingHits = 1;
                workCounters[0] = 0;
                return;
            }
            StretchToTarget(6);
            return;
        case 8: {
            if (!v || !slotOk) {
                SelectSequence(6);
                return;
            }
            if (!target || target->health <= 0) {
                --v->placedCount;
                v->placedSignal[placedSlot] = 0;
                SelectSequence(6);
                return;
            }
            if (v->placedSignal[placedSlot] != 0) {
                NextSequence();
                v->placedSignal[placedSlot] = 0;
                return;
            }
            v->placedX[placedSlot] = x;
            v->placedY[placedSlot] = y;
            if (OwnerIn(560, 1)) {
                --v->placedCount;
                SetAction(825);
                SelectSequence(1);
                actionTicks = 0;
                return;
            }
            if (OwnerIn(609, 1) || OwnerIn(659, 1)) {
                --v->placedCount;
                SetAction(859);
                SelectSequence(1);
                workCounters[0] = 0;
                remainingHits = 1;
                actionTicks = 0;
                return;
            }
            break;
        }
        case 10:
            if (actionTicks >= 60) {
                SelectSequence(5);
                return;
            }
            break;
        default: break;
    }
    if (!alive) return;
    if (AdvanceOrEnd()) return;
    if (sequenceIndex == 5 && EnteredSequence()) PlaceRelay();
}

void VashelObject::UpdateBullet806() {
    if (contactState == 5) {
        End();
        return;
    }
    if (sequenceIndex >= 7) {
        scaleX += 0.02f;
        scaleY += 0.02f;
        if (FadeOrEnd(10)) return;
    } else if (frameIndex == 0) {
        if (BreakOnOwnerHit(0, 0, 4)) {
            End();
            return;
        }
        if (contactState != 0 || actionTicks > 60) {
            NextFrame();
            MuzzleFlash(806, 0.0f, 0.0f, sequenceIndex, x, y);
            return;
        }
        if (OutOfBounds()) {
            End();
            return;
        }
        VelocityFromParameters();
        Move();
    } else if (frameIndex == 1) {
        SetScale(scaleX * 0.85f);
        if (FadeOrEnd(20)) return;
    }
    if (AdvanceFrame()) End();
}

void VashelObject::UpdateLaser807() {
    if (contactState == 5) {
        End();
        return;
    }
    if (OwnerHit() && frameIndex <= 1) {
        for (int32_t i = 0; i < 12; ++i) {
            const float d = 130.0f * static_cast<float>(i);
            SpawnEffect(201, x + d * CosDeg(rotationZ) * facing, y + 130.0f * SinDeg(rotationZ),
                        facing, 1);
        }
        End();
        return;
    }
    if (frameIndex <= 1 && (!parentObject || parentObject->sequenceIndex == 6)) {
        SetFrame(2);
        return;
    }
    if (frameIndex == 0 && actionTicks >= 20) {
        scaleY += 0.15f;
        if (scaleY >= 2.0f) {
            scaleY = 2.0f;
            remainingHits = 4;
            NextFrame();
        }
    } else if (frameIndex == 1) {
        CountHitAndRearm(0);
        if (contactState != 0 && ++workCounters[0] >= 7) {
            workCounters[0] = 0;
            contactState = 0;
        }
    } else if (frameIndex == 2) {
        remainingHits = 0;
        scaleY *= 0.9f;
        if (frameTimer >= 60) {
            End();
            return;
        }
    }
    if (AdvanceFrame()) End();
}
