// HovraObject: the steps every Hovra object shares, the start and update
// dispatch, and the objects of the normal attacks and the first skill
// (800, 801, 810, 811, 848).
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "common/fighters/hovra/HovraSteps.h"
#include "engine/MathUtil.h"
#include "fighters/hovra/Hovra.h"

// ---- Shared steps ----

int32_t HovraObject::SequenceParameter() const {
    const float s = P(2);
    if (!(s >= 0.0f)) return 0;
    return s > 255.0f ? 255 : static_cast<int32_t>(s);
}

bool HovraObject::Break(int32_t mode, int32_t n, int32_t m) {
    if (!BreakOnOwnerHit(mode, n, m)) return false;
    End();
    return true;
}

bool HovraObject::DriftAndFade() {
    SetP(1, P(1) * 0.9f);
    VelocityFromParameters();
    if (Fade(10, 0, true)) return true;
    x += facing * speedX;
    y += 0.25f * speedY;
    return false;
}

bool HovraObject::Fade(int32_t n, uint32_t channels, bool strict) {
    return FadeChannels(n, channels, strict);
}

bool HovraObject::ShrinkAway() {
    Grow(-0.1f);
    if (scaleX > 0.0f) return false;
    End();
    return true;
}

void HovraObject::SitOnCreator(float dy) {
    if (!fighter) return;
    x = fighter->x;
    y = fighter->y + dy;
}

bool HovraObject::CreatorIn(int16_t action) const { return fighter && fighter->actionId == action; }

bool HovraObject::CreatorInHitReaction() const {
    return fighter && fighter->actionId >= 50 && fighter->actionId <= 149;
}

int32_t HovraObject::CreatorSkillLevel(int32_t k) const {
    return fighter && k >= 0 && k < 32 ? fighter->bonusTable[k] : 0;
}

// ---- Dispatch ----

void HovraObject::StartAction() {
    ClearActionWork(true);
    switch (actionId) {
        case kObjectSparkTrail: StartTrailEmitter(); return;
        case 800: Start800(); return;
        case 801: Start801(); return;
        case 810: Start810(); return;
        case 811: Start811(); return;
        case 848:
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 2) rotationZ = P(0);
            return;
        default: break;
    }
    if (StartSkillObject() || StartSpellObject() || StartStoryObject()) return;
    ResetForAction();
}

void HovraObject::Update() {
    if (UpdateSparkTrail()) return;
    static constexpr ActionRow<HovraObject> kRows[] = {
        {800, 800, &HovraObject::Update800}, {801, 801, &HovraObject::Update801},
        {810, 810, &HovraObject::Update810}, {811, 811, &HovraObject::Update811},
        {848, 848, &HovraObject::Update848},
    };
    if (RunActionRow(*this, kRows)) return;
    if (UpdateSkillObject() || UpdateSpellObject() || UpdateStoryObject()) return;
    HandleCommonAction();
}

// ---- 800: bouncing shot and bursting shot ----

void HovraObject::Start800() {
    remainingHits = 1;
    SelectSequence(SequenceParameter());
    switch (sequenceIndex) {
        case 0:
            speedX = P(0);
            speedY = P(1);
            return;
        case 3: VelocityFromParameters(); return;
        case 5:
            SetScale(1.0f + 0.1f * static_cast<float>(RandomInt(10)));
            rotationZ = static_cast<float>(RandomInt(360));
            workValues[0] = 0.1f * static_cast<float>(RandomInt(40)) - 2.0f;
            return;
        default: return;
    }
}

void HovraObject::Update800() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 0:
            if (Break(0, 0, 5)) return;
            rotationZ += 5.0f;
            speedY -= 1.5f;
            if (GetGroundHeight() >= y + speedY && speedY < 0.0f) speedY = std::min(-speedY, 30.0f);
            CountGuardAndRearm(3);
            CountHitAndRearm(0);
            if (contactState != 0) {
                Emit(800, x, y, 1, {0.0f, 0.0f, 1.0f});
                Emit(800, x, y, 1, {0.0f, 0.0f, 2.0f});
                End();
                return;
            }
            break;
        case 1:
            Grow(-0.01f);
            if (Fade(8, kRed | kGreen)) return;
            break;
        case 2:
            Grow(0.06f);
            if (Fade(12, kRed | kGreen)) return;
            break;
        case 3:
            if (Break(0, 2, 3)) return;
            if (contactState != 0) {
                Sound(4);
                Emit(800, x, y, 1, {0.0f, 0.0f, 4.0f});
                float a = 0.0f, s = 0.0f;
                for (int i = 0; i < 6; ++i) {
                    a = static_cast<float>(RandomInt(360));
                    s = static_cast<float>(RandomInt(10)) + 5.0f;
                    Emit(800, x, y, 1, {a, s, 5.0f});
                }
                Emit(800, x, y, 1, {a, s, 6.0f});
                End();
                return;
            }
            break;
        case 4:
            Shrink(0.95f);
            if (Fade(15, kBlue | kGreen)) return;
            break;
        case 5:
            Grow(0.01f);
            rotationZ += workValues[0];
            SetP(1, std::max(P(1) - 0.5f, 1.0f));
            VelocityFromParameters();
            if (Fade(8, kBlue | kGreen)) return;
            break;
        case 6:
        case 7:
            Grow(0.15f);
            if (Fade(sequenceIndex == 6 ? 20 : 15, kBlue | kGreen)) return;
            break;
        default: break;
    }
    if (Bounds()) return;
    Move();
    AdvanceEnding();
}

// ---- 801: lobbed shell and pellets ----

void HovraObject::Start801() {
    remainingHits = 1;
    SelectSequence(SequenceParameter());
    if (sequenceIndex == 0) {
        speedX = P(0);
        speedY = P(1);
    } else if (sequenceIndex == 1 || sequenceIndex == 4) {
        VelocityFromParameters();
    }
}

void HovraObject::Update801() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 0:
            if (Break(1, 3, 5)) return;
            speedX = speedX > 2.5f ? speedX - 1.0f : 2.5f;
            speedY -= 0.6f;
            Emit(801, x, y, 1, {static_cast<float>(RandomInt(360)), 10.0f, 4.0f});
            if (actionTicks >= 30) {
                Sound(5);
                for (int a = 0; a <= 340; a += 20)
                    Emit(801, x, y, 1, {static_cast<float>(a), 17.0f, 1.0f});
                Emit(801, x, y, 1, {340.0f, 17.0f, 3.0f});
                End();
                return;
            }
            break;
        case 1:
            if (Break(0, 1, 0)) return;
            if (P(1) > 2.0f) SetP(1, P(1) - 1.0f);
            VelocityFromParameters();
            if (hovra::ShotShrinksAway(*this)) return;
            break;
        case 3:
            Grow(0.3f);
            if (Fade(20, kBlue | kGreen)) return;
            break;
        case 4:
            SetP(1, P(1) * 0.95f);
            VelocityFromParameters();
            if (Fade(20, kBlue | kGreen)) return;
            break;
        default: break;
    }
    Move();
    AdvanceEnding({2});
}

// ---- 810: chargeable straight shot ----

void HovraObject::Start810() {
    bonusIndex = 0;
    remainingHits = 1;
    rotationZ = P(0);
    VelocityFromParameters();
    SelectSequence(SequenceParameter());
    switch (sequenceIndex) {
        case 1:
        case 5:
            for (int i = 0; i < 4; ++i) {
                const float a = static_cast<float>(RandomInt(360));
                const float s = static_cast<float>(RandomInt(8)) + 4.0f;
                Emit(810, x, y, 1, {a, s, 3.0f});
            }
            return;
        case 2:
            rotationX = static_cast<float>(RandomInt(360));
            rotationY = static_cast<float>(RandomInt(360));
            return;
        case 3:
            workValues[0] = 0.1f * static_cast<float>(RandomInt(100)) - 5.0f;
            rotationZ = static_cast<float>(RandomInt(360));
            SetScale(1.0f + 0.1f * static_cast<float>(RandomInt(10)));
            return;
        default: return;
    }
}

void HovraObject::Update810() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 0:
        case 4:
            if (Break(1, 3, 5)) return;
            if (actionTicks % 5 == 0) {
                Emit(810, x, y, 1, {0.0f, 0.0f, sequenceIndex == 0 ? 1.0f : 5.0f, 0.0f});
                Emit(810, x, y, 1, {0.0f, 0.0f, 2.0f, 0.0f});
            }
            if (hovra::ShotLifetimeEnds(*this)) return;
            break;
        case 1:
        case 5:
            Grow(-0.05f);
            if (Fade(20, kBlue | kGreen)) return;
            break;
        case 2:
            Grow(0.4f);
            if (Fade(15, kBlue | kGreen)) return;
            break;
        case 3:
            SetP(1, P(1) * 0.95f);
            workValues[0] *= 0.995f;
            rotationZ += workValues[0];
            Grow(0.01f);
            if (Fade(10, kBlue | kGreen)) return;
            VelocityFromParameters();
            break;
        default: break;
    }
    if (Bounds()) return;
    Move();
    AdvanceEnding();
}

// ---- 811: fan shot and standing blast ----

void HovraObject::Start811() {
    bonusIndex = 1;
    remainingHits = 1;
    SelectSequence(SequenceParameter());
    switch (sequenceIndex) {
        case 0:
        case 3:
        case 4: VelocityFromParameters(); return;
        case 1:
            rotationZ = static_cast<float>(RandomInt(360));
            SetScale(1.0f + 0.05f * static_cast<float>(RandomInt(10)));
            return;
        case 2: rotationX = 80.0f; return;
        default: return;
    }
}

void HovraObject::Update811() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 0:
        case 3:
        case 4:
            if (contactState == 6) {
                contactState = 0;
                ++remainingHits;
            }
            if (contactState == 4 && workCounters[0] < 5) {
                ++workCounters[0];
                contactState = 0;
                ++remainingHits;
            }
            if (sequenceIndex != 4 && actionTicks == 6 && CreatorSkillLevel(1) > 3)
                Emit(811, x + 100.0f * facing, y, 1,
                     {0.0f, 0.0f, sequenceIndex == 0 ? 3.0f : 4.0f});
            break;
        case 1:
            if (DriftAndFade()) return;
            break;
        case 2:
            Grow(0.4f);
            if (Fade(30, kBlue | kGreen)) return;
            break;
        default: break;
    }
    AdvanceEnding({1, 4, 5});
}

// ---- 848: normal-attack flashes ----

void HovraObject::Update848() {
    switch (sequenceIndex) {
        case 0:
        case 3:
            if (frameIndex < 16) {
                FollowOwner(0, 0);
                const bool held =
                    sequenceIndex == 0
                        ? CreatorIn(302) && fighter->sequenceIndex == 0 && fighter->frameIndex <= 7
                        : CreatorIn(302) && fighter->sequenceIndex == 1;
                if (!held) {
                    SetFrame(16);
                    return;
                }
            }
            break;
        case 1:
        case 2:
            if (sequenceIndex == 1)
                Shrink(0.95f);
            else
                Grow(0.1f);
            if (actionTicks > 11 && Fade(12, kGreen | kBlue, true)) return;
            break;
        case 4:
            Shrink(0.9f);
            if (Fade(15, kGreen | kBlue, true)) return;
            break;
        default: break;
    }
    if (AdvanceOrEnd()) return;
    if (EnteredSequence()) End();
}
