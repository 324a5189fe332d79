// KessinObject: the steps every Kessin object shares, the start and update
// dispatch, and the objects of the B attacks and special moves (800..848).
#include <algorithm>
#include <cmath>

#include "common/fighters/kessin/KessinSteps.h"
#include "engine/MathUtil.h"
#include "fighters/kessin/Kessin.h"

// ---- Shared steps ----

int32_t KessinObject::SequenceParameter() const {
    // A float outside the int range (or NaN) would be undefined to convert.
    const float s = P(2);
    if (!(s >= 0.0f)) return 0;
    return s > 255.0f ? 255 : static_cast<int32_t>(s);
}

void KessinObject::Steer(float angle, float speed) {
    SetVelocityFromAngle(angle, speed);
    Move();
}

void KessinObject::Grow(float d) {
    scaleX += d;
    scaleY += d;
}

void KessinObject::Shrink(float f) {
    scaleX *= f;
    scaleY *= f;
}

bool KessinObject::AnimateEndOnEntry(std::initializer_list<int16_t> ks) {
    if (AdvanceOrEnd()) return true;
    for (int16_t k : ks)
        if (EnteredSequence(k)) {
            End();
            return true;
        }
    return false;
}

bool KessinObject::OwnerHit(int32_t n, int32_t m) {
    if (!BreakOnOwnerHit(0, n, m)) return false;
    End();
    return true;
}

void KessinObject::OnOwner() {
    if (!fighter) return;
    x = fighter->x + fighter->speedX * static_cast<float>(fighter->facing);
    y = fighter->y + fighter->speedY;
}

void KessinObject::RearmEvery(int16_t n, int16_t& counter) {
    if (contactState == 0) return;
    if (contactState == 4) remainingHits = 0;
    if (++counter >= n) {
        contactState = 0;
        counter = 0;
    }
}

bool KessinObject::OutOfBounds() const {
    return x > 1380.0f || x < -100.0f || y > 1200.0f || y < -120.0f;
}

bool KessinObject::OwnerInAction(std::initializer_list<int16_t> ids) const {
    if (!fighter) return false;
    for (int16_t id : ids)
        if (fighter->actionId == id) return true;
    return false;
}

bool KessinObject::OwnerInHitReaction() const {
    return fighter && fighter->actionId >= 50 && fighter->actionId <= 149;
}

bool KessinObject::OwnerDown() const { return !fighter || fighter->health < 1; }

int32_t KessinObject::OwnerSkillLevel(int32_t i) const {
    return fighter && i >= 0 && i < 32 ? fighter->bonusTable[i] : 0;
}

CharacterObject* KessinObject::Child(int16_t id, float cx, float cy, std::initializer_list<float> p,
                                     int8_t childLayer) {
    int32_t values[5] = {};
    int32_t n = 0;
    for (float v : p)
        if (n < 5) values[n++] = FloatParameter(v);
    return SpawnObject(id, cx, cy, facing, childLayer, values, n);
}

float KessinObject::AimAtOpponent(float fromX, float fromY) const {
    if (!target) return 0.0f;
    return -Atan2Deg(target->y + 100.0f - fromY, static_cast<float>(facing) * (target->x - fromX));
}

// ---- Dispatch ----

void KessinObject::StartAction() {
    ClearActionWork(false);
    if (StartSparkTrail()) return;
    if (StartAttackObject() || StartCompanionObject() || StartSpellObject() || StartStoryObject())
        return;
    ResetForAction();
}

void KessinObject::Update() {
    if (UpdateSparkTrail()) return;
    if (UpdateAttackObject() || UpdateCompanionObject() || UpdateSpellObject() ||
        UpdateStoryObject())
        return;
    HandleCommonAction();
}

// ---- Objects of the B attacks and special moves ----

bool KessinObject::StartAttackObject() {
    switch (actionId) {
        case 800:
            remainingHits = 1;
            rotationZ = P(0);
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 1) {
                const float limit = P(4);
                const float aim = std::clamp(AimAtOpponent(x, y), limit - 10.0f, limit + 10.0f);
                SetParameterFloat(0, aim);
                rotationZ = aim;
            }
            return true;
        case 810: {
            rotationY = -60.0f;
            rotationX = 30.0f * facing;
            bonusIndex = 0;
            remainingHits = 1;
            kessin::StartSpinnerByLevel(*this, OwnerSkillLevel(0));
            return true;
        }
        case 811:
            bonusIndex = 1;
            SelectSequence(SequenceParameter());
            return true;
        case 812:
            bonusIndex = 2;
            SelectSequence(SequenceParameter());
            return true;
        case 815:
            bonusIndex = 4;
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0) remainingHits = 1;
            if (sequenceIndex == 3) remainingHits = 2;
            speedX = P(0);
            speedY = P(1);
            return true;
        case 817:
            bonusIndex = 6;
            scaleX = scaleY = P(3);
            centreX = 220.0f;
            SelectSequence(SequenceParameter());
            if ((sequenceIndex == 0 || sequenceIndex == 2) && fighter) {
                remainingHits = 1;
                RegisterWithParent(fighter);
            }
            return true;
        case 820:
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0) {
                remainingHits = 2;
                rotationZ = static_cast<float>(RandomInt(360));
            }
            return true;
        case 821:
        case 848: SelectSequence(SequenceParameter()); return true;
        case 822:
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0) {
                scaleX = scaleY = 0.75f + 0.01f * static_cast<float>(RandomInt(50));
                rotationZ = static_cast<float>(RandomInt(360));
                workValues[0] = 5.0f - static_cast<float>(RandomInt(11));
            }
            return true;
        default: return false;
    }
}

bool KessinObject::UpdateAttackObject() {
    switch (actionId) {
        case 800: Update800(); return true;
        case 810: Update810(); return true;
        case 811:
            if (!OwnerInAction({520, 521})) {
                End();
                return true;
            }
            OnOwner();
            AnimateEndOnEntry({1});
            return true;
        case 812:
            if (!OwnerInAction({540})) {
                End();
                return true;
            }
            if (sequenceIndex == 0 && (fighter->sequenceIndex == 0 || fighter->sequenceIndex == 2 ||
                                       fighter->sequenceIndex == 7))
                OnOwner();
            if (sequenceIndex == 1 && fighter->sequenceIndex == 1) OnOwner();
            AnimateEndOnEntry({1, 2});
            return true;
        case 815: Update815(); return true;
        case 817: Update817(); return true;
        case 820: Update820(); return true;
        case 821:
            // Kept only beside the dash cuts; made by other actions it ends at once.
            if (contactState == 5 || !OwnerInAction({565, 566})) {
                End();
                return true;
            }
            FollowOwner(150, 115);
            if (frameIndex == 3 && frameTimer == 0) scaleX = 6.0f;
            AdvanceOrEnd();
            return true;
        case 822: Update822(); return true;
        case 848:
            if (!OwnerInAction({static_cast<int16_t>(sequenceIndex == 0 ? 302 : 304)})) {
                End();
                return true;
            }
            FollowOwner(0, 0);
            if (fighter->hitStop == 0 && AdvanceOrEnd()) return true;
            if (frameTimer == 0 && frameIndex == 0) End();
            return true;
        default: return false;
    }
}

void KessinObject::Update800() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 0:
            if (OwnerInHitReaction()) {
                End();
                return;
            }
            Steer(P(0), P(1));
            if (actionTicks % 2 == 0) {
                Sound(0);
                Child(800, x, y, {0.0f, 0.0f, 2.0f, 0.0f, P(4)});
                Child(800, x, y, {0.0f, 0.0f, 3.0f, 0.0f, P(4)});
                ++workCounters[0];
            }
            if (workCounters[0] >= P(3)) {
                End();
                return;
            }
            break;
        case 1:
            if (!ShotFlight(0.5f, 1.0f, -1000.0f, true)) return;
            break;
        case 2:
            workValues[0] = std::min(workValues[0] + 5.0f, 90.0f);
            workValues[1] -= 0.005f;
            scaleX = scaleY = CosDeg(workValues[0]) + workValues[1];
            if (actionTicks < 18) {
                if (OwnerHit(0, 3)) return;
            } else if (FadeOutToBlue(15)) {
                return;
            }
            if (actionTicks == 18) Child(800, x, y, {0.0f, 5.0f, 1.0f, 0.0f, P(4)});
            break;
        case 3:
            Grow(0.25f);
            if (FadeOutToBlue(20)) return;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

void KessinObject::Update810() {
    bonusIndex = 0;
    if (contactState == 5) {
        End();
        return;
    }
    CountHitAndRearm(0);
    const bool held = (sequenceIndex == 0 && frameIndex == 5) ||
                      (sequenceIndex == 1 && (frameIndex == 5 || frameIndex == 6));
    if (held) {
        --workCounters[0];
        if (sequenceIndex == 1) RearmEvery(6, workCounters[1]);
        const bool newSlash = fighter && (fighter->actionId == 500 || fighter->actionId == 501) &&
                              fighter->frameIndex == 0;
        if (remainingHits == 0 || workCounters[0] <= 0 || newSlash) {
            if (sequenceIndex == 1 && frameIndex == 5)
                SetFrame(7);
            else
                NextFrame();
            return;
        }
        if (sequenceIndex == 1 && frameIndex == 5 && actionTicks >= 15) {
            NextFrame();
            return;
        }
    } else {
        if (OwnerHit(0, 0)) return;
        rotationZ += 30.0f;
    }
    speedX = std::max(speedX * 0.95f, 0.1f);
    x += speedX * static_cast<float>(facing);
    AnimateEndOnEntry({1});
}

void KessinObject::Update815() {
    bonusIndex = 4;
    if (contactState == 5) {
        End();
        return;
    }
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1 || s == 3 || s == 4) {
        const int16_t spent = s <= 1 ? 2 : 5;
        if (OwnerHit(3, 5)) return;
        if (CountHitAndRearm(10)) {
            remainingHits = 0;
            SelectSequence(spent);
        } else {
            if (contactState != 0 && remainingHits > 0) RearmEvery(7, workCounters[0]);
            speedX = std::max(speedX, 5.0f);
            if (remainingHits <= 0 || actionTicks >= 120) SelectSequence(spent);
        }
    } else if (s == 2 || s == 5) {
        speedX = std::max(speedX - 0.2f, 0.0f);
    }
    if (x > 1500.0f || x < -300.0f) {
        End();
        return;
    }
    Move();
    AnimateEndOnEntry({3});
}

void KessinObject::Update817() {
    if (workCounters[0] == 0 && fighter) {
        x = fighter->x;
        y = fighter->y;
        if (!OwnerInAction({545, 546}) || fighter->frameIndex > 6) {
            workCounters[0] = 1;
            speedX = fighter->speedX;
        }
    }
    if (workCounters[0] == 1) {
        speedX = std::max(speedX, 0.0f) * 0.98f;
        x += speedX * static_cast<float>(facing);
        if (FadeOut(10)) return;
        scaleY *= 0.92f;
        scaleX += 0.05f;
    }
    AdvanceOrEnd();
}

void KessinObject::Update820() {
    bonusIndex = 8;
    if (contactState == 5) {
        End();
        return;
    }
    if (sequenceIndex == 0 && workCounters[0] == 0) {
        rotationZ += 3.0f;
        if (OwnerHit(1, 3)) return;
        CountHitAndRearm(2);
        RearmEvery(4, workCounters[1]);
        if (remainingHits == 0 || actionTicks > 38) {
            workCounters[0] = 1;
            remainingHits = 0;
        }
        SetParameterFloat(1, std::max(P(1) - 1.0f, -20.0f));
        Steer(P(0), P(1));
    } else if (sequenceIndex == 0) {
        speedX = speedY = 0.0f;
        Grow(0.1f);
        if (FadeOut(20)) return;
    }
    Move();
    AnimateEndOnEntry({1});
}

void KessinObject::Update822() {
    if (sequenceIndex == 0) {
        rotationZ += workValues[0];
        workValues[0] *= 0.98f;
        Grow(0.005f);
        SetVelocityFromAngle(P(0), P(1));
        speedY *= 0.15f;
        Move();
        SetParameterFloat(1, P(1) * 0.98f);
        if (FadeOut(6)) return;
    } else if (sequenceIndex == 1) {
        const bool kept = fighter && OwnerInAction({550, 551}) &&
                          (fighter->sequenceIndex == 4 || fighter->sequenceIndex == 8);
        if (!kept) {
            End();
            return;
        }
        x = fighter->x;
        y = fighter->y;
        facing = fighter->facing;
    }
    AdvanceOrEnd();
}
