// Bexla's objects: the start values of every object id, the steps the
// objects share, and the objects of her normals and reactions (800..808,
// 848, 951, 980, 998). Ids without an update of their own only animate.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "common/fighters/bexla/BexlaSteps.h"
#include "earlier/fighters/bexla/Bexla.h"
#include "engine/MathUtil.h"

namespace dorna {

namespace {

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace

// ---- Shared steps ---------------------------------------------------------------

bool BexlaObject::Fade(int n, bool atMost) {
    const int alpha = Alpha();
    if (atMost ? alpha <= n : alpha < n) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(alpha - n));
    return false;
}

bool BexlaObject::OutOfArea(float left, float right, float bottom, float top) {
    if (x > right || x < left || y > top || y < bottom) {
        End();
        return true;
    }
    return false;
}

bool BexlaObject::StepOrEnd() {
    if (!AdvanceFrame()) return false;
    End();
    return true;
}

// ---- Start values -----------------------------------------------------------------

void BexlaObject::StartAction() {
    ClearActionWork();
    const float p0 = Parameter(0);
    const float p1 = Parameter(1);
    const float p2 = Parameter(2);
    // The start sequence from a parameter; a negative one selects nothing.
    auto select = [this](float p) {
        const int32_t n = TruncToInt32(p);
        if (n > 0) SelectSequence(n);
        return n > 0;
    };
    const Bexla* o = Owner();
    auto ownerLevel = [o](int slot) { return o ? o->SkillLevel(slot) : -1; };
    auto scale = [this](float v) { scaleX = scaleY = v; };
    auto velocity = [this](float a, float s) { SetVelocityFromAngle(a, s); };
    const int16_t s0 = sequenceIndex;
    switch (actionId) {
        case 800:
            select(p2);
            remainingHits = 1;
            rotationZ = p0;
            return;
        case 801:
        case 810: {
            const bool selected = select(p2);
            if (actionId == 801) {
                remainingHits = Parameter(3) != 0.0f ? 6 : 3;
            } else {
                skillSlot = 0;
                remainingHits = 2;
            }
            scale(selected ? 1.0f : 0.0f);
            rotationZ = p0;
            return;
        }
        case 807:
        case 808:
            select(p2);
            scale(actionId == 807 ? 1.5f : 2.5f);
            remainingHits = 1;
            rotationZ = 0.0f;
            rotationX = 75.0f;
            return;
        case 811:
            select(p2);
            skillSlot = 4;
            remainingHits = 1;
            rotationZ = p0;
            if (sequenceIndex == 0) Spawn(811, {rotationZ, 0.0f, 1.0f}, true);
            if (sequenceIndex == 4) {
                scaleX = static_cast<float>(RandomInt(20)) * 0.01f + 1.0f;
                scaleY = static_cast<float>(RandomInt(20)) * 0.01f + 1.0f;
            }
            return;
        case 812:
            SelectSequence(std::max(TruncToInt32(p2), 0));
            skillSlot = 8;
            rotationZ = p0;
            if (sequenceIndex == 0) {
                remainingHits = 1;
                scale(0.0f);
            } else if (sequenceIndex == 2) {
                remainingHits = 1;
                workValues[0] = 13.0f;
            }
            return;
        case 815:
            select(p2);
            skillSlot = 1;
            rotationZ = -p0;
            if (sequenceIndex == 3)
                remainingHits = ownerLevel(1) >= 4 ? 4 : ownerLevel(1) >= 1 ? 3 : 2;
            return;
        case 816:
            select(p2);
            skillSlot = 5;
            rotationZ = p0;
            if (sequenceIndex == 0) {
                SetAlpha(0);
                speedX = -30.0f;
            } else if (sequenceIndex == 4) {
                SetAlpha(0);
                velocity(p0, p1);
            }
            return;
        case 817:
            select(p2);
            skillSlot = 9;
            switch (sequenceIndex) {
                case 0: Spawn(817, {0.0f, 0.0f, 2.0f}, true); break;
                case 3:
                case 4: BarrierSetup817(*this); break;
                case 8: {
                    scale(static_cast<float>(RandomInt(5)) * 0.1f + 0.5f);
                    workValues[0] = static_cast<float>(RandomInt(10) + 5);
                    workValues[1] = static_cast<float>(RandomInt(5) + 4);
                    if (RandomInt(100) <= 50) workValues[1] = -workValues[1];
                    rotationZ = static_cast<float>(RandomInt(360));
                    break;
                }
                case 9:
                    speedX = p1;
                    Spawn(817, {0.0f, 0.0f, 2.0f}, true);
                    break;
                default: break;
            }
            return;
        case 821:
            select(p2);
            skillSlot = 6;
            remainingHits = 1;
            rotationZ = p0;
            return;
        case 822:
            select(p2);
            skillSlot = 10;
            rotationZ = p0;
            switch (sequenceIndex) {
                case 0: remainingHits = ownerLevel(10) >= 4 ? 1 : 0; break;
                case 1: SetAlpha(0); break;
                case 4:
                    rotationZ = static_cast<float>(RandomInt(360));
                    scale(static_cast<float>(RandomInt(100)) * 0.01f + 0.5f);
                    workValues[0] = static_cast<float>(RandomInt(20)) - 10.0f;
                    break;
                case 5:
                case 6:
                    speedY = static_cast<float>(RandomInt(40)) * 0.1f + 2.0f;
                    scale(static_cast<float>(RandomInt(50)) * 0.01f + 0.5f);
                    break;
                default: break;
            }
            return;
        case 825:
            if (p2 != 0.0f) select(p2);
            remainingHits = 1;
            rotationZ = -p0;
            return;
        case 848:
            SelectSequence(std::max(TruncToInt32(p2), 0));
            rotationZ = p0;
            if (sequenceIndex == 3 || sequenceIndex == 4) {
                rotationX = 35.0f * static_cast<float>(facing);
                rotationY = 75.0f;
            }
            return;
        case 850:
        case 853:
        case 854:
            select(p2);
            scale(0.1f);
            workCounters[0] = 1;
            if (actionId != 850) workCounters[1] = 1500;
            remainingHits = 1;
            return;
        case 851:
            select(p0);
            remainingHits = 99;
            return;
        case 852:
            select(p2);
            scale(2.0f);
            remainingHits = 5;
            return;
        case 855: scale(0.0f); return;
        case 856:
            select(p0);
            if (sequenceIndex == 0) remainingHits = 99;
            if (sequenceIndex == 2) remainingHits = 1;
            return;
        case 858:
            select(p2);
            remainingHits = 2;
            rotationZ = p1;
            if (sequenceIndex == 0) CreateTrail(992, 60.0f, 20, 1, 2);
            return;
        case 859:
            scale(1.5f);
            remainingHits = 99;
            return;
        case 860: select(p2); return;
        case 861:
            SetParameter(1, static_cast<float>(RandomUInt32() % 20 + 40));
            select(p2);
            return;
        case 866:
            select(p2);
            timeStopExemption = 1;
            if (sequenceIndex == 2) rotationZ = static_cast<float>(RandomInt(360));
            return;
        case 869:
            select(p2);
            timeStopExemption = 1;
            switch (sequenceIndex) {
                case 0: SpinSetup869(*this); break;
                case 2: rotationZ = static_cast<float>(RandomInt(360)); break;
                case 3:
                    rotationZ = p0;
                    velocity(p0, p1);
                    remainingHits = 1;
                    break;
                case 5:
                    workValues[0] = 10.0f - static_cast<float>(RandomInt(20));
                    RandomInt(10);  // drawn and not kept
                    scaleY = static_cast<float>(RandomInt(10)) * 0.1f + 0.5f;
                    break;
                default: break;
            }
            return;
        case 900:
            select(p2);
            if (sequenceIndex <= 1) {
                rotationZ = p0;
                remainingHits = 1;
                Spawn(900, {0.0f, 0.0f, 2.0f});
            }
            return;
        case 901:
            select(p2);
            if (sequenceIndex == 0) {
                workValues[0] = 15.0f;
            } else if (sequenceIndex == 1) {
                speedY = 15.0f + 2.0f * SinDeg(-p0);
                speedX = 5.0f * CosDeg(-p0);
                remainingHits = 1;
                workValues[0] = static_cast<float>(RandomInt(40)) * 0.1f - 2.0f;
                health = TruncToInt16(p1);
            } else if (sequenceIndex == 5) {
                scale(static_cast<float>(RandomInt(10)) * 0.1f + 0.5f);
            }
            return;
        case 902:
            select(p2);
            if (sequenceIndex <= 1) {
                workValues[0] = 1.0f;
            } else if (sequenceIndex == 2) {
                rotationZ = p0;
                velocity(p0, p1);
                remainingHits = 1;
                Spawn(902, {0.0f, 0.0f, 3.0f});
            }
            return;
        case 903:
        case 904:
            select(p2);
            if (sequenceIndex <= 2) {
                scale(static_cast<float>(RandomInt(10)) * 0.1f + 1.0f);
                remainingHits = 1;
            } else if (sequenceIndex <= 5) {
                scale(static_cast<float>(RandomInt(15)) * 0.1f + 0.5f);
                rotationZ = static_cast<float>(RandomInt(360));
            }
            return;
        case 905:
        case 906:
        case 907:
        case 908: {
            select(p2);
            const int16_t s = sequenceIndex;
            if (s == 0) {
                workValues[0] = 1.0f;
                return;
            }
            const int16_t id = actionId;
            const bool turns = (s == 2 || s == 3) || (s == 5 && (id == 905 || id == 906)) ||
                               ((s == 8 || s == 9) && id == 908);
            if (turns) rotationZ = p0;
            if (id == 905 && s == 4) {
                rotationZ = p0;
                if (opponent)
                    SetParameter(0, -Atan2Deg(opponent->y + 100.0f - y,
                                              (opponent->x - x) * static_cast<float>(facing)));
                remainingHits = 1;
            } else if (id == 906 && s == 4) {
                SetAlpha(0);
                rotationZ = p0;
            } else if (id == 907 && s == 4) {
                rotationZ = p0;
                velocity(p0, p1);
                remainingHits = 1;
            } else if (id == 908 && s >= 4 && s <= 7) {
                remainingHits = 1;
                rotationZ = p0;
            }
            return;
        }
        case 951:
            centreX = -45.0f;
            centreY = 45.0f;
            return;
        case kObjectTrailEmitter: StartTrailEmitter(); return;
        case 998:
            rotationZ = 0.0f;
            rotationY = 60.0f;
            return;
        case 999:
            SelectSequence(std::max(TruncToInt32(p2), 0));
            if (sequenceIndex == 4) {
                speedX = p0;
                speedY = p1;
            }
            return;
        default: (void)s0; return;
    }
}

// ---- Update -------------------------------------------------------------------------

void BexlaObject::Update() {
    switch (actionId) {
        case 800: UpdateShot800(); return;
        case 801: UpdateSeeker801(); return;
        case 807: UpdateDisc807(); return;
        case 808: UpdateColumn808(); return;
        case 848: UpdateTrail848(); return;
        case 951: UpdateDownEmblem951(); return;
        case kObjectTrailEmitter:
            UpdateTrailEmitter();
            if (alive != 0) StepOrEnd();
            return;
        case 998: UpdateGuardEmblem998(); return;
        default:
            if (!UpdateSkillObject() && !UpdateSpellObject() && !UpdateStoryObject())
                AdvanceFrame();
            return;
    }
}

void BexlaObject::UpdateShot800() {
    if (contactState == 5 || (sequenceIndex == 0 && BreakOnOwnerHit(0, 0, 3))) {
        End();
        return;
    }
    if (FirstTickOf(0)) {
        CreateTrail(993, 10.0f, 10, 1, 2);
        remainingHits = 1;
        workCounters[0] = 0;
    }
    if (FirstTickOf(1)) scaleX = scaleY = 2.0f;
    if (sequenceIndex == 0) {
        ++workCounters[0];
        rotationZ = Parameter(0);
        // The shot gains 0.1 of speed per update.
        SetVelocityFromAngle(Parameter(0), Parameter(1) + 0.1f * workCounters[0]);
    }
    if (sequenceIndex <= 1) Move();
    if (sequenceIndex == 1) {
        scaleX += 0.1f;
        scaleY *= 0.65f;
        if (Fade(5)) return;
    } else if (sequenceIndex == 2) {
        Grow(0.4f);
        if (Fade(25)) return;
    }
    if (sequenceIndex == 0 && contactState != 0) {
        DestroyTrail();
        NextSequence();
        // The burst it leaves, through the owner.
        if (Bexla* o = Owner()) {
            const float burst[3] = {-rotationZ, 0.0f, 2.0f};
            o->SpawnObject(800, x, y, facing, 1, burst, 3);
        }
        return;
    }
    if (OutOfArea(-100.0f, 1380.0f, -120.0f, 1000.0f) || StepOrEnd()) return;
    if (Entered(2)) End();
}

void BexlaObject::UpdateSeeker801() {
    if (OutOfArea(-100.0f, 1380.0f, -240.0f, 1000.0f)) return;
    if (contactState == 5 || (sequenceIndex <= 1 && BreakOnOwnerHit(0, 3, 8))) {
        End();
        return;
    }
    rotationZ += 18.0f;
    if (sequenceIndex == 0) {
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        if (scaleX < 1.0f) {
            Grow(0.1f);
        } else {
            scaleX = scaleY = 1.0f;
            NextSequence();
        }
    } else if (sequenceIndex == 1) {
        SetParameter(1, Parameter(1) + 0.35f);
        if (Parameter(3) == 0.0f) workCounters[4] = 1;
        if (workCounters[4] == 0) {
            HomeOnOpponent(0.0f, 2.5f, 100.0f);
            if (actionTicks % 5 == 0) Spawn(801, {rotationZ, 0.0f, 3.0f});
        } else {
            HomeOnOpponent(0.0f, 0.5f, 100.0f);
        }
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        if (contactState != 0) {
            SetParameter(1, 2.0f);
            ++workCounters[2];
            if (CountGrazeAndRearm(10)) {
                SelectSequence(2);
                return;
            }
            if (contactState == 0) workCounters[2] = 0;
            if (remainingHits == 0) {
                SelectSequence(2);
                return;
            }
            if (workCounters[2] > 5) {
                workCounters[2] = 0;
                contactState = 0;
            }
            if (actionTicks > 60) NextSequence();
        }
    } else if (sequenceIndex == 2 || sequenceIndex == 3) {
        speedX = speedY = 0.0f;
        if (Fade(sequenceIndex == 2 ? 10 : 15)) return;
        Grow(sequenceIndex == 2 ? 0.15f : 0.1f);
    }
    Move();
    if (StepOrEnd()) return;
    if (Entered(2)) End();
}

void BexlaObject::UpdateDisc807() {
    if ((sequenceIndex == 0 && BreakOnOwnerHit(0, 3, 10)) ||
        (sequenceIndex == 1 && BreakOnOwnerHit(0, 0, 0))) {
        End();
        return;
    }
    if (sequenceIndex <= 1) {
        rotationZ += 10.0f;
        if (CountGrazeAndRearm(20)) remainingHits = 0;
        if (actionTicks >= 10 && remainingHits == 0) {
            speedX = std::max(speedX - 1.5f, 1.5f);
            if (speedX == 1.5f) {
                if (Fade(15, true)) return;
                remainingHits = 0;
            }
        } else {
            speedX = 20.0f;
        }
    }
    x += static_cast<float>(facing) * speedX;
    StepOrEnd();
}

void BexlaObject::UpdateColumn808() {
    if (sequenceIndex == 0) {
        if (BreakOnOwnerHit(1, 2, 5)) {
            End();
            return;
        }
        speedY = 5.0f;
        rotationZ += 5.0f;
        CountGrazeAndRearm(0);
        // Each piece plants the next pair above itself, up to 960.
        if (actionTicks == 5 && y < 960.0f) {
            const float low[3] = {0.0f, 0.0f, 0.0f};
            const float high[3] = {0.0f, 0.0f, 1.0f};
            SpawnObject(808, x, y + 80.0f, facing, 1, low, 3);
            SpawnObject(808, x, y + 80.0f, facing, 1, high, 3);
        }
        if (actionTicks > 10) {
            if (Fade(15, true)) return;
            remainingHits = 0;
        }
    } else if (sequenceIndex == 1) {
        speedY = 3.0f;
        rotationZ += 5.0f;
        if (actionTicks > 10) {
            if (Fade(15, true)) return;
            remainingHits = 0;
        }
    }
    y += speedY;
    StepOrEnd();
}

void BexlaObject::UpdateTrail848() {
    const Bexla* o = Owner();
    if (!o) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 1:
            Grow(0.025f);
            if (o->actionId != 302 || o->frameIndex == 0) {
                End();
                return;
            }
            break;
        case 3:
            if (TrailOrbits(*this)) {
                FollowOwner(150.0f, 65.0f);
                if (actionTicks % 3 == 0) Spawn(848, {rotationZ, 0.0f, 4.0f});
                if (o->actionId != 306 || (o->sequenceIndex == 0 && o->frameIndex == 0) ||
                    o->sequenceIndex == 2) {
                    workCounters[0] = 1;
                    return;
                }
            } else if (Fade(20)) {
                return;
            }
            break;
        case 4:
            rotationZ -= 5.0f;
            Grow(0.05f);
            if (Fade(20)) return;
            break;
        case 5:
            if (o->actionId != 308) {
                End();
                return;
            }
            FollowOwner(0.0f, 0.0f);
            break;
        default: break;
    }
    if (o->hitStop != 0) return;
    if (StepOrEnd()) return;
    if (Entered(2) || Entered(6)) End();
}

void BexlaObject::UpdateDownEmblem951() {
    Bexla* o = Owner();
    if (!o) {
        End();
        return;
    }
    // The owner may have another emblem once this one has gone, however
    // it ends.
    auto finish = [this, o] {
        o->downObjectActive = 0;
        End();
    };
    SetAlpha(o->Alpha());
    x = o->x;
    y = sequenceIndex == 0 || sequenceIndex == 3 ? o->y : GetGroundHeightAt(o->x);
    o->downObjectActive = 1;
    const int16_t a = o->actionId;
    if (o->sequenceIndex == 0 && o->frameIndex == 0 &&
        (InRange(a, 70, 88) || a == 145 || a == 180 || a == 181 || InRange(a, 100, 111))) {
        finish();
        return;
    }
    if (sequenceIndex == 0 && (a == 96 || a == 97) && o->sequenceIndex == 3) {
        NextSequence();
        rotationZ = 0.0f;
        return;
    }
    if (sequenceIndex == 1 && (a == 197 || a == 198 || a == 199 || a == 771 || a == 796) &&
        o->sequenceIndex == 0 && o->frameIndex == 3) {
        NextSequence();
        return;
    }
    if (sequenceIndex == 3 && (a == 197 || a == 198 || a == 199 || a == 796) &&
        o->sequenceIndex == 2) {
        finish();
        return;
    }
    if (sequenceIndex == 0 || sequenceIndex == 3) rotationZ -= 35.0f;
    if (sequenceIndex == 1 && frameIndex == 4) return;  // held on this frame
    if (StepOrEnd()) o->downObjectActive = 0;
}

void BexlaObject::UpdateGuardEmblem998() {
    Bexla* o = Owner();
    if (!o) {
        End();
        return;
    }
    rotationZ += 5.0f;
    if (sequenceIndex == 0) {
        const int16_t a = o->actionId;
        const float ahead = o->x + 57.0f * static_cast<float>(facing);
        if (InRange(a, 154, 157)) {
            x = ahead;
            y = o->y + 60.0f;
        } else if (InRange(a, 150, 153)) {
            x = ahead;
            y = o->y + 94.0f;
        } else if (a == 158) {
            x = ahead;
            y = o->y + 100.0f;
        }
        if (a < 150 || a > 158) {
            NextSequence();
            o->GuardObjectActive() = 0;
        }
    } else if (sequenceIndex == 1 && Fade(10)) {
        o->GuardObjectActive() = 0;
        return;
    }
    // Ended by its animation the flash is gone too.
    if (StepOrEnd()) o->GuardObjectActive() = 0;
}

}  // namespace dorna
