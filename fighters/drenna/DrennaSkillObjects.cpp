// The knives of Drenna's skill cards: the ring that circles her (810), the
// edge-bouncing (811), trailing (812), ring (815), ricochet (816), cued (817)
// and stopped-time (818) knives, the waiting knives her attacks release one
// by one (820), the splitting fan (821), the knife stream (822) and the grey
// dash image (823). Each carries its skill's bonus index for the damage scale.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/drenna/Drenna.h"

namespace {

bool OwnerRingRise(int32_t a) { return a >= 500 && a <= 503; }

uint8_t Channel(uint32_t c, int shift) { return static_cast<uint8_t>(c >> shift); }
uint32_t WithChannel(uint32_t c, int shift, int32_t v) {
    return (c & ~(0xFFu << shift)) | static_cast<uint32_t>(std::clamp(v, 0, 255)) << shift;
}

}  // namespace

int32_t DrennaObject::OwnerSkillLevel(int32_t slot) const {
    return fighter ? fighter->SkillLevel(slot) : 0;
}

// A follower that keeps its parent's rotation while the parent is on that
// frame; false (and ended) otherwise.
bool DrennaObject::FollowWithRotationOnFrame(int16_t frame) {
    if (!parentObject || parentObject->frameIndex != frame) {
        End();
        return false;
    }
    return Follow(false, true);
}

void DrennaObject::DimWithParent() {
    if (parentObject && parentObject->remainingHits <= 0) FadeOut(20);
}

void DrennaObject::StartSkillObject() {
    const int16_t id = actionId;
    switch (id) {
        case 810:
            rotationX = rotationY = 0.0f;
            bonusIndex = 0;
            timeStopExemption = 1;
            SelectP2();
            return;
        case 811:
            bonusIndex = 1;
            remainingHits = 3;
            SelectP2();
            if (sequenceIndex == 0) {
                SetVelocityFromAngle(P(0), P(1));
                PointAlongPath();
                Child(811, -1, rotationZ, 0.0f, 3.0f);
            }
            return;
        case 812:
            bonusIndex = 2;
            remainingHits = 1;
            rotationZ = P(0);
            SelectP2();
            if (sequenceIndex == 0) Child(812, -1, P(0), 0.0f, 1.0f);
            return;
        case 815: StartRing815(); return;
        case 816: {
            workValues[1] = 255.0f;
            bonusIndex = 5;
            SelectP2();
            const int32_t level = OwnerSkillLevel(5);
            const int32_t extra = P(3) == 1.0f ? 1 : 0;
            if (sequenceIndex == 0 || sequenceIndex == 4) {
                if (sequenceIndex == 0)
                    remainingHits = static_cast<int16_t>((level == 4 ? 6 : 5) + extra);
                else
                    remainingHits = static_cast<int16_t>((level == 4   ? 5
                                                          : level == 3 ? 4
                                                                       : 3) +
                                                         extra);
                SetVelocityFromAngle(P(0), P(1));
                PointAlongPath();
                Child(816, -1, rotationZ, 0.0f, 3.0f);
            } else if (sequenceIndex == 8) {
                rotationZ = P(0);
            }
            return;
        }
        case 817:
            bonusIndex = 6;
            remainingHits = 1;
            rotationZ = P(0);
            SelectP2();
            if (sequenceIndex <= 2) SetVelocityFromAngle(P(0), P(1));
            return;
        case 818:
            bonusIndex = 7;
            remainingHits = 1;
            rotationZ = P(0);
            contactState = 0;
            SelectP2();
            if (sequenceIndex == 0) {
                timeStopExemption = 1;
                SetVelocityFromAngle(P(0), P(1));
            } else if (sequenceIndex == 2) {
                timeStopExemption = 1;
                scaleX = scaleY = 1.5f;
            }
            return;
        case 820:
            bonusIndex = 8;
            remainingHits = 1;
            SelectP2();
            if (sequenceIndex == 0) {
                workValues[0] = 7.0f;
                PlaceAroundOwner();
                Child(820, -1, rotationZ, 0.0f, 4.0f);
            } else if (sequenceIndex == 1) {
                SetVelocityFromAngle(P(0), P(1));
                CreateTrail(kTrailAction, 6.0f, 10, 2, 2);
                Child(821, -1, P(0), 0.0f, 2.0f);
            } else if (sequenceIndex == 2) {
                rotationZ = P(0);
                Se(11);
            }
            return;
        case 821:
            bonusIndex = 9;
            remainingHits = 1;
            rotationZ = P(0);
            SelectP2();
            if (sequenceIndex == 0) {
                speedY = P(1);
                Child(821, -1, P(0), 0.0f, 3.0f);
            } else if (sequenceIndex == 1) {
                SetVelocityFromAngle(P(0), P(1));
                CreateTrail(kTrailAction, 6.0f, 10, 2, 2);
                Child(821, -1, P(0), 0.0f, 2.0f);
            }
            return;
        case 822:
            bonusIndex = 10;
            rotationZ = P(0);
            SelectP2();
            if (sequenceIndex == 2) {
                SetAlpha(128);
                Child(822, -1, P(0), 0.0f, 3.0f);
            } else if (sequenceIndex == 3) {
                SetAlpha(0);
            }
            return;
        case 823:
            bonusIndex = 11;
            rotationZ = P(0);
            SelectP2();
            if (sequenceIndex == 0 || sequenceIndex == 6) {
                remainingHits = 1;
                colorMode = kColorModeGrey;
            }
            return;
        default: return;
    }
}

// ---- 810: the knife circling her ------------------------------------------------------

void DrennaObject::UpdateOrbit810() {
    const Drenna* o = fighter;
    const int32_t ownerAction = OwnerAction();
    const int16_t s = sequenceIndex;
    if (s <= 1) {
        if (o && OwnerRingRise(ownerAction)) {
            x = o->x + facing * o->speedX;
            y = o->y + o->speedY;
        } else {
            FadeOutThrough(20);
        }
        rotationZ += 10.0f;
    } else if (s == 2 || s == 3) {
        rotationZ -= s == 2 ? 40.0f : 20.0f;
        workValues[0] = std::min(workValues[0] + 15.0f, P(1));
        float angle = P(0) + 10.0f;
        if (angle > 360.0f) angle -= 360.0f;
        SetP(0, angle);
        if (o) {
            x = o->x + facing * o->speedX + facing * workValues[0] * CosDeg(angle);
            y = o->y + 125.0f + o->speedY + 0.25f * workValues[0] * SinDeg(angle);
        }
        layer = (angle >= 0.0f && angle <= 180.0f) ? -1 : 1;
        if (!o || !OwnerRingRise(ownerAction) || o->sequenceIndex >= 3) FadeOutThrough(20);
    }
    AdvanceOrEnd();
    if (EnteredSequence(1)) End();
}

// ---- 811: the edge-bouncing knife ------------------------------------------------------

void DrennaObject::UpdateBouncer811() {
    if (EndIfErased() || OutOfWideBox()) return;
    const int16_t s = sequenceIndex;
    if (s <= 2) {
        if (frameIndex <= 1 && BreakOnOwnerHit(0, 0, 3)) {
            End();
            return;
        }
        if (frameIndex == 0) {
            if (In(contactState, {2, 4, 6, 7, 8})) {
                KnockAwayB(-0.5f);
                return;
            }
            if (remainingHits < 1) {
                End();
                return;
            }
            if (s <= 1) EdgeBounce(true, false, true);
        } else if (frameIndex == 1) {
            Tumble();
        }
    } else if (s == 3) {
        if (!Follow(false, true)) return;
        DimWithParent();
        if (parentObject->frameIndex >= 1) {
            End();
            return;
        }
    }
    StepAndAdvance();
}

// ---- 812: the trailing knife -----------------------------------------------------------

void DrennaObject::UpdateTrailing812() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    if (EnteredSequence(0)) CreateTrail(kTrailAction, 6.0f, 30, 2, 2);
    if (s == 0) {
        if (frameIndex == 0) {
            if (BreakOnOwnerHit(0, 2, 2)) {
                End();
                return;
            }
            SetVelocityFromAngle(P(0), P(1));
            CountHitAndRearm(10);
            if (In(contactState, {2, 4, 7, 8})) {
                DestroyTrail();
                KnockAwayB(-0.25f);
                return;
            }
        } else {
            speedY -= 0.35f;
            rotationZ -= 30.0f;
            FadeOutThrough(10);
        }
    } else if (s == 1) {
        if (!FollowWhileParentBefore(1, false, true)) return;
    }
    MoveInWideBoxAndAnimate();
}

// ---- 815: the counter-rotating rings ---------------------------------------------------

void DrennaObject::StartRing815() {
    rotationX = rotationY = 0.0f;
    bonusIndex = 4;
    workCounters[0] = TruncToInt16(x);
    workCounters[1] = TruncToInt16(y);
    const int32_t level = OwnerSkillLevel(4);
    remainingHits = static_cast<int16_t>(level >= 4 ? 6 : level >= 2 ? 5 : 4);
    contactState = 0;
    rotationZ = P(0);
    SelectP2();
    const int16_t s = sequenceIndex;
    if (s == 2 || s == 3) workValues[0] = 0.5f;
    if (s == 4) workValues[0] = 0.6f;
    if (s != 0) return;
    if (parentObject) RegisterWithParent(parentObject);
    if (P(0) != 0.0f || facing != 1 || parentObject) return;
    // The leader completes the first ring and makes the second, turning the
    // other way.
    const int32_t n = level + 8;
    for (int32_t i = 0; i < n - 1; ++i)
        SpawnChild3(815, x, y, 1, 1, static_cast<float>((i + 1) * 360 / n), P(1), 0.0f);
    for (int32_t i = 0; i < n; ++i)
        SpawnChild3(815, x, y, -1, 1, static_cast<float>(i * 360 / n), P(1), 0.0f);
}

void DrennaObject::UpdateRing815() {
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (BreakOnOwnerHit(0, 0, 2)) {
            End();
            return;
        }
        rotationZ += 20.0f;
        if (frameIndex <= 1) {
            workValues[0] += P(1);
            SetP(1, std::max(P(1) - 0.5f, 1.0f));
            workValues[1] += facing * 6.0f;
            x = workCounters[0] + CosDeg(workValues[1] + P(0)) * workValues[0];
            y = workCounters[1] + SinDeg(workValues[1] + P(0)) * workValues[0];
        }
        if (frameIndex == 1) {
            if (frameTimer == 0) Child(815, 1, 0.0f, 0.0f, 1.0f);
            const bool leader = P(0) == 0.0f && facing == 1 && !parentObject;
            if (leader && contactState != 0 && ++workCounters[4] > 4) {
                workCounters[4] = 0;
                SetFamilyContactState(0);
            }
            const int32_t level = OwnerSkillLevel(4);
            const int32_t a = OwnerAction();
            const bool cue = (a == 505 || a == 506) && fighter && fighter->sequenceIndex == 0 &&
                             fighter->frameIndex == 0;
            if (remainingHits < 1 || actionTicks >= (level + 4) * 15 || cue) {
                SetFrame(3);
                Se(3);
                actionTicks = 0;
                speedX = static_cast<float>(RandomInt(16)) - 8.0f;
                speedY = static_cast<float>(RandomInt(40)) * 0.1f + 6.0f;
                return;
            }
        }
        if (frameIndex == 2 || frameIndex == 3) {
            if (frameIndex == 2 && frameTimer == 0) {
                speedX = static_cast<float>(RandomInt(16)) - 8.0f;
                speedY = static_cast<float>(RandomInt(40)) * 0.1f + 6.0f;
            }
            speedY -= 0.35f;
            rotationZ += 10.0f;
            Move();
            FadeOutThrough(10);
        }
    } else if (s == 1) {
        rotationZ -= 20.0f;
        workValues[0] += 15.0f;
        if (!Follow(true, false)) return;
        if (parentObject->frameIndex != 1) {
            End();
            return;
        }
    } else if (s == 2) {
        UpdateSpark(false);
    } else if (s == 3 || s == 4) {
        UpdateSpark(true);
    }
    AdvanceOrEnd();
    if (EnteredSequence(1)) End();
}

// ---- 816: the ricochet knife -----------------------------------------------------------

// The ricochet's four edges, each bounce costing a hit unless the knife is
// in contact.
void DrennaObject::RicochetBounce() {
    const bool inContact = contactState != 0;
    const int32_t bounced = EdgeBounce(true, false, false, true);
    if (!inContact) remainingHits = static_cast<int16_t>(remainingHits - bounced);
}

void DrennaObject::UpdateRicochet816() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    if (s <= 2 && frameIndex < 2 && BreakOnOwnerHit(1, 3, 5)) {
        End();
        return;
    }
    const bool knife = s <= 2 || (s >= 4 && s <= 6);
    if (s <= 2) {
        if (frameIndex == 0 && frameTimer == 0) CreateTrail(kTrailAction, 6.0f, 40, 2, 2);
        if (frameIndex == 0) {
            if (CountHitAndRearm(15)) remainingHits = 0;
            if (OwnerSkillLevel(5) < 2 && contactState != 0) remainingHits = 0;
            if (In(contactState, {2, 4, 6, 7, 8}) && remainingHits <= 0) {
                DestroyTrail();
                KnockAwayB(-1.0f);
                return;
            }
            if (remainingHits <= 0 || OutOfBox(-100.0f, 1380.0f, -200.0f, 900.0f))
                FadeThroughValue(true);
            else if (remainingHits >= 2)
                RicochetBounce();
        }
    } else if (s == 3 || s == 7) {
        if (!Follow(true, true)) return;
        DimWithParent();
        if (parentObject->frameIndex >= 1) {
            End();
            return;
        }
        if (s == 3 && parentObject->sequenceIndex == 6) {
            SelectSequence(7);
            return;
        }
    } else if (s >= 4 && s <= 6) {
        if (frameIndex <= 1 && BreakOnOwnerHit(1, 3, 5)) {
            End();
            return;
        }
        if (frameIndex == 0) {
            if (CountHitAndRearm(15)) remainingHits = 0;
            const int32_t contact = contactState;
            if (contact == 4 || contact == 6) remainingHits = 0;
            contactState = 0;
            if (In(contact, {2, 4, 6, 7, 8}) && remainingHits <= 0) {
                DestroyTrail();
                KnockAwayB(-1.0f);
                return;
            }
            if (remainingHits <= 0 || OutOfBox(-100.0f, 1380.0f, -600.0f, 900.0f)) {
                FadeThroughValue(true);
            } else if (s <= 5 && EdgeBounce(true, false, true, true) && sequenceIndex == 6) {
                CreateTrail(kTrailAction, 6.0f, 20, 2, 2);
                ScaleVelocity(2.0f);
                workValues[0] = speedX;
                workValues[1] = speedY;
            }
        }
        if (alive && sequenceIndex == 6 && actionTicks % 3 == 0)
            Spawn3(816, x, y, facing, 1, rotationZ, 0.3f, 8.0f);
    } else if (s == 8) {
        scaleX += P(1);
        scaleY += P(1) * 0.95f;
        FadeOutThrough(8);
        color = WithChannel(color, 8, Channel(color, 8) - 8);
        color = WithChannel(color, 16, Channel(color, 16) - 8);
    }
    if (knife && frameIndex == 1) Tumble();
    StepAndAdvance();
}

// ---- 817: the knife that waits for her cue ---------------------------------------------

void DrennaObject::UpdateCued817() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    if (s <= 2) {
        if (frameIndex <= 1 && BreakOnOwnerHit(0, 2, 5)) {
            End();
            return;
        }
        if (frameIndex == 2 && frameTimer == 0) {
            CreateTrail(kTrailAction, 4.0f, 10, 2, 2);
            Child(817, -1, P(0), 0.0f, 3.0f);
        }
        if (frameIndex <= 2 && In(contactState, {2, 4, 6, 8})) {
            remainingHits = 0;
            KnockAwayA(4, true, true);
            DestroyTrail();
        }
        if (frameIndex == 0 || frameIndex == 2) {
            SetVelocityFromAngle(P(0), P(1));
        } else if (frameIndex == 1) {
            speedX = speedY = 0.0f;
            const int32_t a = OwnerAction();
            if (a >= 545 && a <= 548 && fighter->sequenceIndex == 0 && fighter->frameIndex == 8) {
                NextFrame();
                return;
            }
        } else if (frameIndex == 4) {
            SpinOff();
        }
    } else if (s == 3) {
        if (!parentObject || parentObject->frameIndex != 2) {
            End();
            return;
        }
        Follow(true, false);
    }
    if (!MoveInNarrowBoxAndAnimate()) return;
    if (EnteredFrame(3)) End();
}

// ---- 818: the knife thrown in stopped time ---------------------------------------------

void DrennaObject::UpdateFrozen818() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (frameIndex <= 1 && BreakOnOwnerHit(0, 0, 3)) {
            End();
            return;
        }
        switch (frameIndex) {
            case 0: SetVelocityFromAngle(P(0), P(1)); break;
            case 1:
                if (fighter && fighter->timeStop >= 1) {
                    SetVelocityFromAngle(P(0), 0.0f);
                } else {
                    NextFrame();
                    timeStopExemption = 0;
                    CreateTrail(kTrailAction, 4.0f, 10, 2, 2);
                    Child(818, -1, P(0), 0.0f, 1.0f);
                    return;
                }
                break;
            case 2:
                if (In(contactState, {2, 4, 6, 8})) {
                    remainingHits = 0;
                    KnockAwayA(4, true, true);
                    DestroyTrail();
                    return;
                }
                if (contactState != 0) {
                    NextFrame();
                    DestroyTrail();
                    return;
                }
                SetVelocityFromAngle(P(0), P(1));
                break;
            case 3:
                speedX = speedY = 0.0f;
                if (actionTicks >= 20) {
                    End();
                    return;
                }
                break;
            case 4:
                rotationZ -= 5.0f;
                speedY -= 0.5f;
                FadeOutThrough(10);
                break;
            default: break;
        }
    } else if (s == 1) {
        if (!parentObject || parentObject->frameIndex != 2) {
            End();
            return;
        }
        Follow(true, false);
    } else if (s == 2) {
        scaleX = std::max(scaleX - 0.15f, 1.0f);
        scaleY = scaleX;
        if (actionTicks >= 20) {
            End();
            return;
        }
    }
    Move();
    if (EndOutside(-300.0f, 1580.0f, -300.0f, 1200.0f)) return;
    AdvanceOrEnd();
    if (EnteredSequence(1) || EnteredFrame(3)) End();
}

// ---- 820: the waiting knives -----------------------------------------------------------

void DrennaObject::PlaceAroundOwner() {
    if (!fighter) return;
    x = fighter->x + facing * P(1) * CosDeg(-P(0));
    y = fighter->y - P(1) * SinDeg(-P(0)) + 100.0f;
}

// The owner's current frame asks for a launch: power 1..3 in its first
// value, the angle in its second.
bool DrennaObject::TryLaunch820() {
    Drenna* o = fighter;
    if (!o || o->queuedObjectRelease == 0 || TruncToInt32(P(3)) != o->queuedObjectCount)
        return false;
    const CharacterFrameData* frame = o->attackFrame;
    const int16_t power = frame ? frame->extraValues[0] : 0;
    if (power < 1 || power > 3) return false;
    SetP(0, static_cast<float>(frame->extraValues[1]));
    SetP(1, 10.0f + 5.0f * power);
    SelectSequence(1);
    --o->queuedObjectCount;
    o->queuedObjectRelease = 0;
    rotationZ = P(0);
    Child(820, -1, P(0), 0.0f, 2.0f);
    CreateTrail(kTrailAction, 4.0f, 8, 2, 2);
    return true;
}

void DrennaObject::UpdateWaiting820() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    if (s == 0) {
        rotationZ -= 15.0f;
        if (frameIndex == 0) {
            if (BreakOnOwnerHit(0, 0, 5)) {
                End();
                return;
            }
            if (fighter) facing = fighter->facing;
            SetP(0, P(0) + 1.0f);
            SetP(1, P(1) + workValues[0]);
            workValues[0] = std::max(workValues[0] - 0.5f, 0.0f);
            PlaceAroundOwner();
            if (TryLaunch820()) return;
            const int32_t a = OwnerAction();
            const bool started = a >= 510 && a <= 514
                                     ? fighter->sequenceIndex == 0 && fighter->frameIndex == 0
                                     : a >= 500 && a <= 699;
            if (started || (fighter && fighter->IsGuarding())) {
                NextFrame();
                return;
            }
        } else {
            speedY -= 0.35f;
            FadeOutThrough(10);
        }
    } else if (s == 1) {
        if (frameIndex == 0) {
            SetVelocityFromAngle(P(0), P(1));
            if (BreakOnOwnerHit(0, 0, 4)) {
                End();
                return;
            }
            if (In(contactState, {2, 4, 6, 7, 8})) {
                DestroyTrail();
                KnockAwayB(0.5f);
                return;
            }
            if (remainingHits < 1) {
                DestroyTrail();
                scaleX += 0.1f;
                scaleY *= 0.98f;
                FadeOutThrough(10);
            }
        } else {
            rotationZ -= 30.0f;
            speedY -= 0.35f;
            FadeOutThrough(10);
        }
    } else if (s == 2 || s == 3) {
        if (!FollowWithRotationOnFrame(0)) return;
    } else if (s == 4) {
        DrennaObject* p = parentObject;
        if (!p || p->sequenceIndex != 0 || p->frameIndex != 0) {
            End();
            return;
        }
        x = p->x;
        y = p->y;
        facing = p->facing;
        rotationZ -= 10.0f;
    }
    MoveInWideBoxAndAnimate();
}

// ---- 821: the knife that splits into a fan ---------------------------------------------

void DrennaObject::UpdateFan821() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    if (s == 0) {
        rotationZ -= 30.0f;
        if (frameIndex == 0) {
            if (BreakOnOwnerHit(0, 2, 2)) {
                End();
                return;
            }
            if (In(contactState, {2, 4, 7, 8})) {
                KnockAwayB(0.0f);
                speedX = -3.0f;
                return;
            }
            speedY = std::max(speedY - 0.5f, 0.0f);
            if (actionTicks == 60) {
                HomeOnOpponent(0.0f, 180.0f, 100.0f);
                Se(17);
                const int32_t level = OwnerSkillLevel(9);
                const int32_t n = 3 + (level >= 2 ? 1 : 0) + (level >= 4 ? 1 : 0);
                const float p0 = P(0);
                const float l2 = 2.0f * level;
                for (int32_t i = 0; i < n; ++i) {
                    const float v = 35.0f - 1.5f * i;
                    Spawn3(821, x, y, facing, 1, p0 + 10.0f * i + 20.0f - l2, v, 1.0f);
                    Spawn3(821, x, y, facing, 1, p0 - 10.0f * i - 20.0f + l2, v, 1.0f);
                }
                for (int32_t i = 0; i < n - 1; ++i) {
                    const float v = 25.0f - 1.5f * i;
                    Spawn3(821, x, y, facing, 1, p0 + 10.0f * i + 25.0f - l2, v, 1.0f);
                    Spawn3(821, x, y, facing, 1, p0 - 10.0f * i - 25.0f + l2, v, 1.0f);
                }
                End();
                return;
            }
        } else {
            speedY -= 0.35f;
            FadeOutThrough(10);
        }
    } else if (s == 1) {
        if (frameIndex == 0) {
            if (BreakOnOwnerHit(0, 0, 4)) {
                End();
                return;
            }
            if (GetGroundHeight() >= y || In(contactState, {2, 4, 7, 8})) {
                DestroyTrail();
                KnockAwayB(0.5f);
            }
        } else {
            rotationZ -= 30.0f;
            speedY -= 0.35f;
            FadeOutThrough(10);
        }
    } else if (s == 2 || s == 3) {
        if (!FollowWithRotationOnFrame(0)) return;
    }
    MoveInWideBoxAndAnimate();
}

// ---- 822: the knife stream -------------------------------------------------------------

void DrennaObject::UpdateStream822() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (frameIndex == 0) {
            if (BreakOnOwnerHit(0, 1, 2)) {
                End();
                return;
            }
            SetP(0, P(0) + P(3));
            rotationZ = P(0);
            SetP(1, P(1) + 0.25f);
            SetVelocityFromAngle(P(0), P(1));
            const int32_t a = OwnerAction();
            if (a < 550 || a > 554) {
                SetFrame(1);
                return;
            }
            const int32_t level = OwnerSkillLevel(10);
            const int32_t interval = level >= 2 ? 11 - level : 10;
            if (actionTicks % interval == 0)
                SpawnAt(822, x, y, facing, 1, P(0), 0.0f, 2.0f, actionTicks * 0.04f);
        } else if (frameIndex == 1) {
            FadeOut(10);
        } else if (frameIndex == 2) {
            speedY -= 0.35f;
            rotationZ -= 30.0f;
            FadeOutThrough(10);
        }
    } else if (s == 2) {
        if (frameIndex == 0 && BreakOnOwnerHit(0, 0, 2)) {
            End();
            return;
        }
        if (frameIndex >= 2)
            speedY -= 0.5f;
        else
            SetVelocityFromAngle(P(0), P(1));
        SetP(1, P(1) + 0.5f);
        if (frameIndex == 0) {
            if (StreamKnifeFrame0(kTrailAction)) return;
        } else if (frameIndex == 1) {
            FadeOutThrough(15);
        } else if (frameIndex == 2) {
            SpinOff();
        }
    } else if (s == 3) {
        if (!Follow(true, true)) return;
        if (parentObject->Alpha() == 255)
            SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 20, 255)));
        if (parentObject->frameIndex >= 1) {
            End();
            return;
        }
    }
    MoveInWideBoxAndAnimate();
}

// ---- 823: the grey dash image ----------------------------------------------------------

void DrennaObject::UpdateDashImage823() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    const int32_t a = OwnerAction();
    if ((s <= 5 && a != 570) || (s >= 6 && s <= 8 && a != 571)) {
        End();
        return;
    }
    if (s == 1 && fighter->sequenceIndex == 2 && fighter->frameIndex >= 4) {
        NextSequence();
        return;
    }
    if (s == 3 || s == 7) {
        const bool near = target &&
                          ((facing == -1 && x > target->x) || (facing == 1 && x < target->x)) &&
                          std::abs(target->x - x) <= 200.0f;
        if (actionTicks >= 15 || near) {
            NextSequence();
            return;
        }
    }
    if (s == 4 || s == 5 || s == 8 || s == 9) speedX = std::max(speedX - 0.5f, 0.0f);
    if (s == 5 || s == 9) FadeOut(10);
    StepAndAdvance();
    if (!alive) return;
    const int16_t now = sequenceIndex;
    if ((now == 2 || now == 6) && EnteredFrame(2)) speedX = 17.5f;
    if ((now == 4 || now == 8) && EnteredFrame(4)) {
        Se(55);
        if (now == 8 && fighter && fighter->actionId == 571 && fighter->sequenceIndex == 1)
            fighter->NextSequence();
    }
}

// ---- Shared steps of the knife objects ----------------------------------------------

bool DrennaObject::FollowWhileParentBefore(int16_t frame, bool withSpeeds, bool withRotation) {
    if (!Follow(withSpeeds, withRotation)) return false;
    if (parentObject->frameIndex < frame) return true;
    End();
    return false;
}

void DrennaObject::MoveInWideBoxAndAnimate() {
    Move();
    if (OutOfWideBox()) return;
    AdvanceOrEnd();
    if (EnteredSequence(1)) End();
}

// A stream knife fades in by 5 a frame; the first time it is nearly opaque
// it gets its trail, full colour and its hit. A guard, clash or graze knocks
// it away, any other contact ends its flight.
bool DrennaObject::StreamKnifeFrame0(int32_t trailAction) {
    if (workCounters[0] == 0) {
        SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 5, 255)));
        if (Alpha() >= 251) {
            CreateTrail(trailAction, 4.0f, 8, 2, 2);
            SetAlpha(255);
            workCounters[0] = 1;
            colorMode = kColorModePlain;
            remainingHits = 1;
        }
    }
    if (In(contactState, {6, 2, 4, 8})) {
        DestroyTrail();
        KnockAwayA(2, false, true);
        return true;
    }
    if (contactState != 0) {
        DestroyTrail();
        NextFrame();
        return true;
    }
    return false;
}
