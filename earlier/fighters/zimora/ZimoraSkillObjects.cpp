// Zimora's objects of her special moves: the falling pillar, the gap that
// fans out blades, the rotating portal, the charge effect, the charged orb,
// the barrier and its release field, the gap pair and its vortex, the
// passage gap and the ground gap.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "common/fighters/zimora/ZimoraSteps.h"
#include "earlier/fighters/zimora/Zimora.h"
#include "earlier/fighters/zimora/ZimoraData.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace zimora;

// ---- Shared steps -------------------------------------------------------------

int32_t ZimoraObject::OwnerLevel(int slot) const {
    const Zimora* o = Owner();
    return o ? o->SkillLevel(slot) : 0;
}

// A beam from the far point at angle a: 1280 away, travelling back.
void ZimoraObject::SpawnFromFarPoint(int16_t id, float a, float p1, float p2) {
    const float values[3] = {a, p1, p2};
    SpawnObject(id, x + static_cast<float>(facing) * 1280.0f * CosDeg(180.0f - a),
                y + 1280.0f * SinDeg(180.0f - a), facing, 1, values, 3);
}

// The framework's homing steps by the whole-degree difference; hers lands
// on the target itself once it is within the turn.
void ZimoraObject::HomeOnOpponent(float offset, float maxTurn, float dy) {
    if (!opponent) return;
    const float target =
        -Atan2Deg(opponent->y + dy - y, (opponent->x - x) * static_cast<float>(facing)) + offset;
    int32_t difference = TruncToInt32(target - Parameter(0)) % 360;
    if (difference > 180) difference -= 360;
    if (difference < -180) difference += 360;
    if (std::abs(difference) <= maxTurn)
        SetParameter(0, target);
    else if (difference > 0)
        SetParameter(0, Parameter(0) + maxTurn);
    else if (difference < 0)
        SetParameter(0, Parameter(0) - maxTurn);
}

bool ZimoraObject::OutOfField(float bottom, float top) {
    if (x > 1380.0f || x < -100.0f || y > top || y < bottom) {
        End();
        return true;
    }
    return false;
}

// Re-arms every n updates of contact (counter c); `hits` gives the hit back.
void ZimoraObject::RearmEvery(int16_t& c, int n, bool hits) {
    if (contactState == 0) return;
    if (++c < n) return;
    c = 0;
    contactState = 0;
    if (hits) remainingHits = 1;
}

// ---- Start values ---------------------------------------------------------------

bool ZimoraObject::StartSkillObject() {
    const float p0 = Parameter(0);
    const int32_t s = TruncToInt32(Parameter(2));
    if (actionId >= 810 && actionId <= 826 && s > 0) SelectSequence(s);
    const int16_t q = sequenceIndex;
    switch (actionId) {
        case 810:
            remainingHits = 1;
            skillSlot = 0;
            if (q == 0) y = GetGroundHeight() + 650.0f;
            if (In(q, 1, 3)) {
                speedY = -25.0f;
                PlaceOwnMask(990, x, y);
            }
            return true;
        case 811:
            remainingHits = 1;
            skillSlot = 4;
            rotationZ = p0;
            if (q == 1) {
                speedY = -25.0f;
                PlaceOwnMask(993, x - static_cast<float>(facing) * (CosDeg(-p0) * 100.0f - 105.0f),
                             y - SinDeg(-p0) * 100.0f, 4.0f, 4.0f);
            }
            return true;
        case 812:
            skillSlot = 8;
            StartPortal();
            return true;
        case 815: skillSlot = 1; return true;
        case 816:
            skillSlot = 5;
            contactState = 0;
            remainingHits = OwnerLevel(5) >= 3 ? 1 : 0;
            return true;
        case 820:
            remainingHits = 1;
            skillSlot = 2;
            if (q == 0 || q == 3) scaleX = 0.0f;
            if (q == 7) rotationZ = p0;
            if (q == 8) {
                rotationX = static_cast<float>(RandomInt(360));
                rotationY = static_cast<float>(RandomInt(360));
                rotationZ = static_cast<float>(RandomInt(360));
            }
            return true;
        case 821:
            skillSlot = 6;
            if (q == 2) remainingHits = 0;
            if (q == 4) {
                rotationZ = p0;
                SetScale(0.25f);
            } else if (q == 5) {
                rotationZ = p0;
                SetScale(static_cast<float>(RandomRange(5, 15)) * 0.1f);
            } else if (q == 6) {
                workValues[0] = 0.25f;
                rotationZ = p0;
                SetScale(0.5f);
            }
            return true;
        case 825:
            skillSlot = 3;
            if (q == 0 || q == 1) {
                scaleX = 0.0f;
                workValues[0] = q == 0 ? 0.2f : 0.1f;
            }
            // She is seen only inside the entry (1) or the exit (2) gap.
            if (Zimora* o = Owner(); o && (q == 1 || q == 2))
                PlaceMask(*o, q == 1 ? 993 : 990, x, y, q == 1 ? 2.0f : 4.0f, 2.0f, facing);
            return true;
        case 826: StartGroundGap(); return true;
        default: return false;
    }
}

// 812 and the portals shaped after it: sequences 0 and 4 open from nothing
// with their flash, 1 is a warning line, 2 a beam.
void ZimoraObject::StartPortal() {
    rotationZ = Parameter(0);
    switch (sequenceIndex) {
        case 0:
        case 4:
            workValues[0] = 1.0f;
            SetScale(0.0f);
            Spawn(actionId, {0.0f, 0.0f, 5.0f});
            return;
        case 1: workValues[0] = 18.0f; return;
        case 2:
            remainingHits = 1;
            scaleY = 4.0f;
            return;
        default: return;
    }
}

// 826 and the ground gaps shaped after it.
void ZimoraObject::StartGroundGap() {
    const Zimora* o = Owner();
    const float ownerY = o ? o->y : y;
    switch (sequenceIndex) {
        case 0: PlaceOwnMask(992, x, ownerY, 10.0f, 2.0f); return;
        case 5: PlaceOwnMask(992, x, y, 2.0f, 2.0f); return;
        case 4:
            rotationX = 85.0f;
            rotationZ = static_cast<float>(RandomInt(360));
            workValues[0] = static_cast<float>(RandomInt(20)) - 10.0f;
            return;
        case 9:
        case 10: {
            centreX = 0.0f;
            centreY = 135.0f;
            remainingHits = 1;
            if (sequenceIndex == 9) {
                // The boss gap (910) carries her straight up, more slowly.
                const bool boss = actionId == 910;
                speedX = boss ? 0.0f : 6.0f;
                speedY = boss ? 20.0f : 30.0f;
            }
            workValues[0] = sequenceIndex == 9 ? -230.0f : -250.0f;
            PlaceOwnMask(992, x, ownerY, 10.0f, 2.0f);
            const float none[3] = {0.0f, 0.0f, 0.0f};
            SpawnChildObject(actionId, x, y + 130.0f, facing, 1, none, 3);
            return;
        }
        default: return;
    }
}

bool ZimoraObject::UpdateSkillObject() {
    switch (actionId) {
        case 810: UpdatePillar810(); return true;
        case 811: UpdateBladeGap811(); return true;
        case 812: UpdatePortal(); return true;
        case 815: UpdateCharge815(); return true;
        case 816: UpdateOrb816(); return true;
        case 820: UpdateBarrier820(); return true;
        case 821: UpdatePair821(); return true;
        case 825: UpdatePassage825(); return true;
        case 826: UpdateGroundGap(); return true;
        default: return false;
    }
}

// ---- 810: the falling pillar ----------------------------------------------------

void ZimoraObject::UpdatePillar810() {
    if (contactState == 5) {
        End();
        return;
    }
    Zimora* o = Owner();
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (o && o->IsInHitReaction() && frameIndex <= 20) {
            SetFrame(21);
            return;
        }
        if (frameTimer == 0 && frameIndex == 10) Spawn(810, {0.0f, 0.0f, 1.0f});
    } else if (In(s, 1, 3)) {
        if (frameIndex == 0) {
            speedY -= 0.5f;
            if (GetGroundHeight() >= y + speedY) {
                ReleaseMaskSprite();
                speedY = 0.0f;
                y = GetGroundHeight();
                NextFrame();
                ShakeCamera(5.0f);
                if (o) o->PlayCharacterSe(11);
                for (int i = 0; i < 6; ++i) {
                    const float a = static_cast<float>(i * 60 - 20 + RandomInt(40));
                    const float values[3] = {a, static_cast<float>(RandomInt(8) + 20), 4.0f};
                    SpawnObject(810, x, y, facing, a >= 0.0f && a <= 180.0f ? 1 : -1, values, 3);
                }
            }
        } else if (frameIndex == 1 && Fade(5)) {
            return;
        }
        Move();
    } else if (s == 4) {
        SetParameter(1, Parameter(1) * 0.9f);
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        if (Fade(10)) return;
        x += static_cast<float>(facing) * speedX;
        y += speedY * 0.25f;
    }
    if (OutOfField(-120.0f, 1000.0f) || StepOrEnd()) return;
    if (JustEntered(1)) End();
}

// ---- 811: the gap that fans out blades ---------------------------------------------

void ZimoraObject::UpdateBladeGap811() {
    const Zimora* o = Owner();
    const bool ownerIn505 = OwnerIn(505);
    if (sequenceIndex == 0) {
        if (workCounters[0] == 0) {
            if (actionTicks == 2)
                for (float a : {-30.0f, -20.0f, -10.0f, 0.0f, 10.0f, 20.0f, 30.0f}) {
                    const float values[3] = {a, 35.0f, 1.0f};
                    SpawnObject(811,
                                x + static_cast<float>(facing) * (CosDeg(-a) * 100.0f - 100.0f),
                                y + SinDeg(-a) * 100.0f, facing, 1, values, 3);
                }
            if (!ownerIn505 || (o->sequenceIndex == 0 && o->frameIndex >= 8) ||
                (o->sequenceIndex == 1 && o->frameIndex >= 6))
                workCounters[0] = 1;
        }
        if (workCounters[0] == 1 && zimora_steps::ShrinkAway(*this, 0.85f)) return;
        StepOrEnd();
        return;
    }
    if (sequenceIndex != 1) {
        StepOrEnd();
        return;
    }
    int16_t& stage = workCounters[0];
    SetVelocityFromAngle(Parameter(0), Parameter(1));
    CountGrazeAndRearm(0);
    if (stage == 0) {
        if (actionTicks >= 4) {
            if (workCounters[4] == 0) workCounters[4] = remainingHits != 0 ? 2 : 1;
            remainingHits = 0;
            SetParameter(1, Parameter(1) * 0.25f);
            if (Parameter(1) <= 0.01f) {
                SetParameter(1, 0.0f);
                stage = 1;
                actionTicks = 0;
            }
        }
        if (!ownerIn505) {
            stage = 1;
            remainingHits = 0;
            actionTicks = 0;
        }
    } else if (stage == 1) {
        if (actionTicks >= 20 || !ownerIn505) {
            if (actionTicks >= 20 && OwnerLevel(4) >= 4 && workCounters[4] == 2) {
                stage = 3;
                remainingHits = 1;
                contactState = 0;
            } else {
                stage = 2;
            }
            actionTicks = 0;
        }
    } else if (stage == 2) {
        SetParameter(1, -40.0f);
        if (actionTicks >= 10) {
            End();
            return;
        }
    } else {
        if (EndOnOwnerHit(1, 2)) return;
        SetVelocityFromAngle(Parameter(0), 20.0f + 10.0f * CosDeg(-Parameter(0)));
        CountGrazeAndRearm(0);
        if (remainingHits <= 0 && Fade(5)) return;
        if (x > 1680.0f || x < -400.0f) {
            End();
            return;
        }
    }
    Move();
    StepOrEnd();
}

// ---- 812: the rotating portal (and the portals shaped after it) ------------------------

void ZimoraObject::UpdatePortal() {
    const int16_t s = sequenceIndex;
    const int16_t id = actionId;
    // The spell card's portals stop with her: no hit breaks them, but her
    // fall does.
    const bool card = id == 857 || id == 930;
    const Zimora* o = Owner();
    const bool fallen = card && o && o->health <= 0;
    if (s == 0 || s == 4) {
        rotationZ += 3.0f;
        if (actionTicks >= 80) {
            Grow(0.2f);
            if (Fade(25, true)) return;
            StepOrEnd();
            return;
        }
        if (!card && EndOnOwnerHit(2, 5)) return;
        if (actionTicks % 6 == 0) Spawn(id, {rotationZ, scaleX, 3.0f});
        const int32_t t = actionTicks;
        const int32_t last = (s == 0 ? 50 : 60) + (PortalExtraBeam() ? 5 : 0);
        if (t >= PortalFirstBeam() && t <= last && t % 5 == 0) {
            const float a = static_cast<float>(RandomInt(360));
            SpawnFromFarPoint(id, a, static_cast<float>(80 - t), 1.0f);
            if (Zimora* owner = Owner()) owner->PlayCharacterSe(22);
        }
        SetScale(1.0f - workValues[0]);
        workValues[0] *= 0.9f;
        if (fallen) {
            End();
            return;
        }
    } else if (s == 1) {
        if (fallen) {
            End();
            return;
        }
        scaleX = (18.0f - workValues[0]) * 2.0f;
        scaleY *= 0.95f;
        workValues[0] *= 0.8f;
        if (Green() >= 3) {
            SetRed(static_cast<uint8_t>(Red() - 3));
            SetGreen(static_cast<uint8_t>(Green() - 3));
        } else {
            SetRed(0);
            SetGreen(0);
        }
        if (static_cast<float>(actionTicks) == Parameter(1)) Spawn(id, {Parameter(0), 80.0f, 2.0f});
        if (scaleY <= 0.005f) {
            End();
            return;
        }
    } else if (s == 2) {
        if (fallen) {
            actionTicks = 40;
            remainingHits = 0;
        }
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        scaleX += 0.75f;
        if (id == 857) scaleX = std::min(scaleX, 36.0f);
        scaleY *= 0.98f;
        if (actionTicks >= 40) {
            remainingHits = 0;
            if (Fade(5, true)) return;
        }
        Move();
    } else if (s == 3) {
        rotationZ -= 3.0f;
        Grow(0.1f);
        if (Fade(10, true)) return;
    } else if (s == 5) {
        rotationZ -= 6.0f;
        Grow(0.15f);
        if (Fade(20, true)) return;
    }
    StepOrEnd();
}

// The skill portal calls one more beam at level 4 of its slot.
bool ZimoraObject::PortalExtraBeam() const { return actionId == 812 && OwnerLevel(8) >= 4; }

// The card control's portal (930) calls fewer beams at the lower battle
// levels: from tick 50 at level 0, 45 at level 1, else 40.
int32_t ZimoraObject::PortalFirstBeam() const {
    if (actionId != 930) return 40;
    static constexpr int32_t kFirst[4] = {50, 45, 40, 40};
    return kFirst[Zimora::BattleLevel()];
}

// ---- 815: the charge effect -------------------------------------------------------------

void ZimoraObject::UpdateCharge815() {
    rotationZ += sequenceIndex == 1 ? -20.0f : 20.0f;
    if (workCounters[0] == 0) {
        const Zimora* o = Owner();
        if (OwnerIn(520) || OwnerIn(521)) {
            FollowOwner(0.0f, 135.0f);
            if (o->sequenceIndex >= 2) {
                workCounters[0] = 1;
                return;
            }
        } else {
            workCounters[0] = 1;
        }
    }
    if (workCounters[0] == 1 && Fade(20)) return;
    StepOrEnd();
}

// ---- 816: the charged orb ------------------------------------------------------------------

void ZimoraObject::UpdateOrb816() {
    rotationZ += 20.0f;
    const Zimora* o = Owner();
    if (sequenceIndex == 0 || sequenceIndex == 2) {
        if (!(OwnerIn(525) || OwnerIn(526))) {
            NextSequence();
            return;
        }
        RearmEvery(workCounters[0], 10, true);
        if (o->sequenceIndex == 1 || (o->sequenceIndex == 2 && o->frameIndex <= 7))
            FollowOwner(0.0f, 135.0f);
        if (o->sequenceIndex == 2 && o->frameIndex == 8) {
            contactState = 0;
            const int32_t level = OwnerLevel(5);
            remainingHits = static_cast<int8_t>(level >= 4 ? 5 : level >= 2 ? 4 : 3);
            actionTicks = 0;
            NextSequence();
            return;
        }
    } else {
        if (EndOnOwnerHit(3, 5)) return;
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        if (remainingHits > 0 && actionTicks < 120) {
            SetParameter(1, std::min(Parameter(1) + 0.5f, 15.0f));
        } else {
            remainingHits = 0;
            SetParameter(1, Parameter(1) * 0.85f);
            if (Fade(10)) return;
        }
        CountGrazeAndRearm(0);
        if (contactState != 0) {
            if (workCounters[1] == 0) {
                SetParameter(1, 1.0f);
                workCounters[1] = 1;
            } else if (++workCounters[1] >= 10) {
                contactState = 0;
                workCounters[1] = 0;
            }
        }
    }
    Move();
    StepOrEnd();
}

// ---- 820: the barrier and its release field --------------------------------------------------

void ZimoraObject::UpdateBarrier820() {
    if (OutOfField(-120.0f, 1000.0f)) return;
    Zimora* o = Owner();
    const int16_t s = sequenceIndex;
    auto shrink = [this] {
        scaleX *= 0.85f;
        if (scaleX > 0.01f) return false;
        End();
        return true;
    };
    if (s <= 2) {
        if (s <= 1 && EndOnOwnerHit(2, 8)) return;
        if (s == 0) {
            scaleX += 0.1f;
            if (scaleX >= 1.0f) {
                scaleX = 1.0f;
                NextSequence();
                return;
            }
        } else if (s == 1) {
            if (contactState == 8 && o) {
                // It swallowed a shot.
                contactState = 0;
                remainingHits = 1;
                o->bulletStock =
                    static_cast<uint16_t>(o->bulletStock + (OwnerLevel(2) >= 4 ? 2 : 1));
                if (o->bulletStock >= 14) o->bulletStock = 13;
            }
            if (actionTicks >= (OwnerLevel(2) + 4) * 15) {
                NextSequence();
                return;
            }
        } else if (shrink()) {
            return;
        }
    } else if (s == 3) {
        int16_t& stage = workCounters[0];
        if (stage <= 1 && EndOnOwnerHit(2, 8)) {
            if (o) o->bulletStock = 0;
            return;
        }
        if (stage == 0) {
            scaleX += 0.1f;
            if (scaleX >= 1.0f) {
                scaleX = 1.0f;
                stage = 1;
                actionTicks = 0;
            }
        } else if (stage == 1) {
            if (actionTicks % 5 == 0) {
                if (o && o->bulletStock >= 1) {
                    o->PlayCharacterSe(1);
                    Spawn(820, {static_cast<float>(RandomInt(360)), 12.0f, 7.0f});
                    --o->bulletStock;
                } else {
                    stage = 2;
                    return;
                }
            }
        } else if (shrink()) {
            return;
        }
    } else if (s == 7) {
        if (EndOnOwnerHit(0, 3)) return;
        if (actionTicks == 0) CreateTrail(kTrailShape, 20.0f, 10, 1, 2);
        int16_t& stage = workCounters[0];
        if (stage == 0) {
            if (Parameter(1) - 0.5f < 0.0f) {
                SetParameter(1, 0.0f);
                stage = 1;
                HomeOnOpponent(0.0f, 180.0f, 100.0f);
            } else {
                SetParameter(1, Parameter(1) - 0.5f);
            }
        } else {
            SetParameter(1, std::min(Parameter(1) + 1.0f, 30.0f));
            HomeOnOpponent(0.0f, 0.5f, 100.0f);
        }
        if (remainingHits == 0) {
            Spawn(820, {0.0f, 0.0f, 8.0f});
            End();
            return;
        }
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        Move();
    } else if (s == 8) {
        if (Alpha() < 30) {
            End();
            return;
        }
        Grow(0.2f);
        Fade(30, true);
    }
    if (StepOrEnd()) return;
    if (JustEntered(3) || JustEntered(6)) End();
}

// ---- 821: the gap pair and its vortex -----------------------------------------------------

void ZimoraObject::UpdatePair821() {
    Zimora* o = Owner();
    const int16_t s = sequenceIndex;
    const bool first = Parameter(1) < 1.5f;  // end 1, else end 2
    if (s == 0) {
        const float t = static_cast<float>(actionTicks);
        scaleX = CosDeg(t * 5.0f) * 0.25f + 0.75f;
        scaleY = CosDeg(t * 5.0f + 135.0f) * 0.25f + 0.75f;
        rotationZ += first ? 0.5f : -0.5f;
        if (actionTicks % 60 == 0) {
            const float a = static_cast<float>(RandomInt(360));
            const float spin = static_cast<float>(static_cast<int32_t>(RandomInt(10)) - 5) * 0.2f;
            Spawn(821, {a, spin, 4.0f}, true);
        }
        if (workCounters[4] == 1 && EndOnOwnerHit(2, 4)) {
            if (o) o->pairCount = 0;
            return;
        }
        if (!o || o->pairCount == 0) {
            NextSequence();
            return;
        }
        if (o->health <= 0 || (opponent && opponent->health <= 0)) {
            o->pairCount = 0;
            NextSequence();
            return;
        }
        if (o->pairCount != 2) {
            StepOrEnd();
            return;
        }
        workCounters[4] = 1;
        if (In(o->actionId, 545, 549) && o->sequenceIndex == 0 && o->frameIndex == 0) {
            o->pairCount = 0;
            NextSequence();
            return;
        }
        const float otherX = first ? o->pairEnd2X : o->pairEnd1X;
        const float otherY = first ? o->pairEnd2Y : o->pairEnd1Y;
        SetParameter(0, -Atan2Deg(otherY - y, (otherX - x) * static_cast<float>(facing)));
        (first ? o->pairEnd1X : o->pairEnd2X) = x;
        (first ? o->pairEnd1Y : o->pairEnd2Y) = y;
        const float dy = o->pairEnd1Y - o->pairEnd2Y;
        const float dx = o->pairEnd1X - o->pairEnd2X;
        if (dy * dy + dx * dx <= static_cast<float>(SquareInt(10))) {
            if (!first) {
                Spawn(821, {0.0f, 0.0f, 2.0f});
                o->pairCount = 0;
                o->PlayCharacterSe(20);
            }
            End();
            return;
        }
        workValues[0] =
            std::min(workValues[0] + 0.3f, 2.0f + 2.0f * static_cast<float>(OwnerLevel(6)));
        SetVelocityFromAngle(Parameter(0), workValues[0]);
        Move();
    } else if (s == 1 || s == 3) {
        if (s == 1) rotationZ += first ? 10.0f : -10.0f;
        if (zimora_steps::ShrinkAway(*this, 0.85f)) return;
    } else if (s == 2) {
        CountGrazeAndRearm(0);
        if (workValues[0] != 1.0f) {
            workValues[0] = SinDeg(static_cast<float>(actionTicks) * 15.0f);
            if (workValues[0] == 1.0f) {
                remainingHits = 10;
                actionTicks = 0;
            }
        } else {
            const int32_t life = OwnerLevel(6) >= 4 ? 90 : 60;
            if (remainingHits <= 0 || actionTicks >= life) {
                NextSequence();
                return;
            }
            RearmEvery(workCounters[0], 5, false);
            if (actionTicks % 3 == 0) {
                const float a = static_cast<float>(RandomInt(360));
                const float speed = static_cast<float>(RandomInt(20) + 10);
                Spawn(821, {a, speed, 5.0f});
            }
            if (actionTicks % 7 == 0) {
                const float a = static_cast<float>(RandomInt(360));
                const float spin = static_cast<float>(static_cast<int32_t>(RandomInt(20)) - 10);
                Spawn(821, {a, spin, 6.0f}, true);
            }
        }
        const float t = static_cast<float>(actionTicks) * 50.0f;
        scaleX = (CosDeg(t) * 0.5f + 1.5f) * workValues[0];
        scaleY = (CosDeg(t + 135.0f) * 0.5f + 1.5f) * workValues[0];
    } else if (s == 4) {
        Grow(0.01f);
        rotationZ += Parameter(1);
        if (!parent) {
            End();
            return;
        }
        x = parent->x;
        y = parent->y;
        if (Fade(2, false, true)) return;
    } else if (s == 5) {
        if (actionTicks >= 20 && Fade(10, true)) return;
        SetParameter(1, Parameter(1) * 0.85f);
        scaleX *= 0.9f;
        scaleY += 0.2f;
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        Move();
    } else if (s == 6) {
        Grow(workValues[0]);
        workValues[0] *= 0.95f;
        rotationZ += Parameter(1);
        if (Fade(10, false, true)) return;
    }
    StepOrEnd();
}

// ---- 825: the passage gap -----------------------------------------------------------------

void ZimoraObject::UpdatePassage825() {
    Zimora* o = Owner();
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (workCounters[0] == 0) {
            if (!OwnerIn(560, 563)) {
                workCounters[0] = 1;
            } else {
                FollowOwner(0.0f, 100.0f);
                if (o->sequenceIndex == 0 && o->frameIndex <= 4) {
                    scaleX += workValues[0];
                    workValues[0] *= 0.9f;
                }
                if (o->sequenceIndex == 0 && o->frameIndex == 5) scaleX *= 0.8f;
                if (o->sequenceIndex == 0 && o->frameIndex == 6) {
                    End();
                    return;
                }
            }
        }
        if (workCounters[0] == 1) {
            scaleX *= 0.8f;
            if (scaleX <= 0.01f) {
                End();
                return;
            }
        }
    } else if (s == 1) {
        scaleX += workValues[0];
        workValues[0] *= 0.9f;
        if (!(workValues[0] > 0.01f && (OwnerIn(560) || OwnerIn(562)))) {
            if (o) o->ReleaseMaskSprite();
            if (Fade(5)) return;
        }
    } else if (s == 2) {
        if (actionTicks >= 10 && o) o->ReleaseMaskSprite();
        if (!(OwnerIn(561) || OwnerIn(563))) {
            if (o) o->ReleaseMaskSprite();
            if (frameIndex <= 20) {
                SetFrame(21);
                return;
            }
        }
    }
    StepOrEnd();
}

// ---- 826: the ground gap (and the gaps shaped after it) -----------------------------------------

// The rise out of the ground: the object carries her and, once up, hands
// her its motion.
bool ZimoraObject::CarryOwnerUp(float handOverGravity) {
    Zimora* o = Owner();
    if (!o) {
        End();
        return true;
    }
    workValues[0] += speedY;
    y = o->y + workValues[0];
    o->rotationZ = rotationZ;
    if (workValues[0] < 0.0f) return false;
    End();
    o->SelectSequence(2);
    o->x = x;
    o->y = y;
    o->speedY = speedY;
    o->gravity = handOverGravity;
    return true;
}

// The boss gap 910 runs the same sequences for her boss charges 720 and 721,
// with the differences its branches name.
void ZimoraObject::UpdateGroundGap() {
    Zimora* o = Owner();
    const int16_t s = sequenceIndex;
    const bool boss = actionId == 910;
    const int16_t strike = boss ? 720 : 565, charged = boss ? 721 : 566;
    const bool inStrike = OwnerIn(strike) || OwnerIn(charged);
    if (boss && s >= 12) {
        UpdateFountain();
        return;
    }
    switch (s) {
        case 0:
            if (o && o->hitStop == 0) rotationZ += 20.0f;
            if (parent) {
                x = parent->x + static_cast<float>(facing) * parent->speedX;
                y = parent->y + 130.0f + parent->speedY;
                if (!boss && maskSprite) maskSprite->y = GetGroundHeight();
            } else {
                ReleaseMaskSprite();
                if (!o) {
                    End();
                    return;
                }
                x = o->x + static_cast<float>(facing) * o->speedX;
                y = o->y + 130.0f + o->speedY;
                if (!inStrike) {
                    End();
                    return;
                }
                if (o->sequenceIndex == 3 && Fade(20)) return;
            }
            break;
        case 1:
        case 6:
            if (inStrike) {
                x = o->x;
                y = o->y;
            }
            break;
        case 2:
            if (o) {
                x = o->x;
                y = o->y;
            }
            if (!(inStrike && o->sequenceIndex == 0)) {
                NextSequence();
                return;
            }
            break;
        case 4:
            rotationZ += workValues[0];
            workValues[0] *= 0.95f;
            Grow(Parameter(1));
            SetParameter(1, Parameter(1) * 0.95f);
            if (Fade(5)) return;
            break;
        case 5:
            speedY = -20.0f;
            if (o) x = o->x;
            if (o && y <= o->y - 230.0f) {
                End();
                return;
            }
            y += speedY;
            break;
        case 7:
            if (inStrike) {
                x = o->x;
                y = boss ? o->y : GetGroundHeight();
            }
            if (!inStrike || o->sequenceIndex >= 2) {
                NextSequence();
                return;
            }
            break;
        case 9:
        case 11:
            if (boss && s == 11 && !OwnerIn(charged)) {
                End();
                return;
            }
            if (o) x = o->x;
            if (s == 11 && maskSprite) maskSprite->x = x;
            if (maskSprite && !(boss && s == 11)) maskSprite->y = GetGroundHeight();
            speedY -= boss && s == 9 ? 0.3f : 0.5f;
            rotationZ -= 40.0f;
            if (CarryOwnerUp(boss && s == 9 ? 0.3f : 1.0f)) return;
            break;
        case 10:
            if (!o) {
                End();
                return;
            }
            x = o->x;
            y = o->y + workValues[0];
            MoveMask(x, boss ? o->y : GetGroundHeight());
            workValues[0] = std::min(workValues[0] + 20.0f, -115.0f);
            if (o->hitStop == 0) rotationZ -= 40.0f;
            if (o->actionId != charged) {
                End();
                return;
            }
            if (o->sequenceIndex == 1 && o->frameIndex == 2) {
                NextSequence();
                speedY = 17.5f;
            }
            if (boss && o->sequenceIndex == 1 && o->frameIndex == 1) ThrowFountain();
            break;
        default: break;
    }
    if (StepOrEnd()) return;
    if (JustEntered(4) || JustEntered(9)) End();
}

}  // namespace dorna
