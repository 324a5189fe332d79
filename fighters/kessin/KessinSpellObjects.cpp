// The objects of Kessin's spell cards: 850..858 and 862.
#include <algorithm>

#include "common/fighters/kessin/KessinSteps.h"
#include "engine/MathUtil.h"
#include "fighters/kessin/Kessin.h"

namespace {}  // namespace

// The alpha, green and blue bytes fall together; false when the object ended.
bool KessinObject::FadeToRed(int32_t n) {
    if (Alpha() < n + 1) {
        End();
        return false;
    }
    const uint32_t a = Alpha() - static_cast<uint32_t>(n);
    const int32_t g = static_cast<int32_t>(color >> 8 & 0xFF) - n;
    const int32_t b = static_cast<int32_t>(color & 0xFF) - n;
    color = a << 24 | (color & 0x00FF0000u) | static_cast<uint32_t>(std::max(g, 0)) << 8 |
            static_cast<uint32_t>(std::max(b, 0));
    return true;
}

// The velocity from (p0, p1) of a spark's start.
void KessinObject::VelocityFromParameters01() { SetVelocityFromAngle(P(0), P(1)); }

bool KessinObject::StartSpellObject() {
    const auto select = [this] { SelectSequence(SequenceParameter()); };
    switch (actionId) {
        case 850:
            scaleX = scaleY = 2.0f;
            rotationZ = P(0);
            select();
            return true;
        case 851:
        case 854:
            timeStopExemption = 1;
            select();
            return true;
        case 852:
        case 855:
            if (actionId == 855) timeStopExemption = 1;
            rotationZ = P(0);
            select();
            if (sequenceIndex == 1) {
                workValues[0] = 10.0f + RandomFloat(5);
                workValues[1] = (actionId == 852 ? 0.4f : 0.6f) + 0.01f * RandomFloat(10);
            }
            if (actionId == 855 && sequenceIndex == 2) {
                scaleY = 1.0f + 0.1f * RandomFloat(10);
                // One raw word as the rules draw it, kept to the range of the
                // other flash scales instead of a float of the whole word.
                scaleX = 0.75f + 0.01f * static_cast<float>(RandomUInt32() % 50u);
            }
            return true;
        case 853:
            timeStopExemption = 1;
            rotationZ = P(0);
            select();
            if (sequenceIndex == 2) remainingHits = 1;
            if (sequenceIndex == 3) scaleY = 3.0f;
            return true;
        case 856:
            select();
            if (sequenceIndex == 1) {
                rotationZ = RandomFloat(360);
                scaleX = scaleY = 0.5f + 0.1f * RandomFloat(10);
                VelocityFromParameters01();
                workValues[0] = 3.0f - RandomFloat(6);
            } else if (sequenceIndex == 2) {
                rotationZ = P(0);
                workValues[0] = 0.2f;
                scaleX = 0.5f + 0.1f * RandomFloat(15);
                scaleY = 0.1f + 0.1f * RandomFloat(5);
                SetMaskSprite(991);
                if (maskSprite) {
                    maskSprite->scaleX = maskSprite->scaleY = 10.0f;
                    maskSprite->x = x;
                    maskSprite->y = y;
                    maskSprite->facing = facing;
                }
            } else if (sequenceIndex == 4) {
                remainingHits = 1;
            }
            return true;
        case 857:
        case 858:
            select();
            if (actionId == 857 && sequenceIndex == 0) remainingHits = 1;
            if (sequenceIndex == 4) StartShard();
            if (actionId == 858) Start858();
            return true;
        case 862:
            select();
            if (sequenceIndex == 2) {
                workValues[0] = RandomFloat(9) - 4.0f;
                rotationZ = RandomFloat(360);
                scaleX = scaleY = 0.75f + 0.01f * RandomFloat(50);
            }
            return true;
        default: return false;
    }
}

void KessinObject::StartShard() {
    rotationZ = RandomFloat(360);
    scaleX = scaleY = 0.5f + 0.01f * RandomFloat(100);
    VelocityFromParameters01();
    workValues[0] = 5.0f - RandomFloat(10);
}

void KessinObject::Start858() {
    switch (sequenceIndex) {
        case 0:
            workValues[1] = 15.0f;
            workValues[2] = 45.0f;
            break;
        case 5:
            rotationX = RandomFloat(60) - 30.0f;
            rotationY = RandomFloat(60) - 30.0f;
            rotationZ = RandomFloat(360);
            for (int i = 0; i < 3; ++i) workValues[i] = RandomFloat(11) - 5.0f;
            scaleX = scaleY = 1.0f + 0.1f * RandomFloat(15);
            break;
        case 6:
            workValues[0] = 10.0f;
            rotationZ = P(0);
            rotationX = 70.0f;
            break;
        case 7:
            rotationZ = P(0);
            rotationX = 70.0f;
            break;
        case 8:
            scaleX = 3.0f;
            scaleY = 6.0f;
            break;
        case 9: rotationX = 70.0f; break;
        case 10: scaleX = scaleY = 0.75f + 0.01f * RandomFloat(125); break;
        default: break;
    }
}

bool KessinObject::UpdateSpellObject() {
    switch (actionId) {
        case 850:
            if (contactState == 5) {
                End();
                return true;
            }
            AnimateEndOnEntry({1});
            return true;
        case 851:
        case 854:
            if (contactState == 5 ||
                !OwnerInAction({static_cast<int16_t>(actionId == 851 ? 601 : 604)})) {
                End();
                return true;
            }
            OnOwner();
            if (fighter->hitStop == 0) AdvanceOrEnd();
            return true;
        case 852:
        case 855: Update852(); return true;
        case 853: Update853(); return true;
        case 856: Update856(); return true;
        case 857: Update857(); return true;
        case 858: Update858(); return true;
        case 862: Update862(); return true;
        default: return false;
    }
}

// The flashes of the mimic cards: a spreading burst, rings and streaks.
void KessinObject::Update852() {
    const bool first = actionId == 852;
    switch (sequenceIndex) {
        case 0:
            Grow(0.4f);
            if (actionTicks >= (first ? 5 : 15) && !FadeToRed(first ? 25 : 20)) return;
            break;
        case 1:
            kessin::SpinRingStep(*this);
            if (FadeOut(5)) return;
            break;
        case 2:
            if (first) break;
            SetVelocityFromAngle(P(0), 6.0f);
            scaleX += 0.05f;
            scaleY *= 0.99f;
            if (actionTicks >= 10 && FadeOut(5)) return;
            Move();
            break;
        default: break;
    }
    AdvanceOrEnd();
}

void KessinObject::Update853() {
    if (contactState == 5) {
        End();
        return;
    }
    if (sequenceIndex == 1) {
        if (!kessin::CutLineStep(*this, P(0))) {
            End();
            return;
        }
        Move();
    } else if (sequenceIndex == 3) {
        kessin::CutAfterglowStep(*this);
        if (actionTicks >= 5 && FadeOut(10)) return;
    }
    AnimateEndOnEntry({1, 2, 3});
}

// A shard of a burst: falls, slows, its spin dies away, grows and fades;
// true once it has ended.
bool KessinObject::FallingShardStep() {
    speedY -= 0.2f;
    speedX *= 0.98f;
    rotationZ += workValues[0];
    workValues[0] *= 0.95f;
    Grow(0.001f);
    if (FadeOut(5)) return true;
    Move();
    return false;
}

void KessinObject::Update856() {
    switch (sequenceIndex) {
        case 0:
            Grow(0.2f);
            if (frameIndex >= 1 && FadeOut(15)) return;
            if (frameIndex == 1 && frameTimer == 0) {
                for (int i = 0; i < 6; ++i) {
                    const float a = RandomFloat(360);
                    Child(856, x, y, {a, 5.0f + 0.1f * RandomFloat(50), 1.0f});
                }
            }
            break;
        case 1:
            if (FallingShardStep()) return;
            break;
        case 2:
            kessin::StreakStep(*this, 0.9f);
            if (actionTicks >= 5 && FadeOut(15)) return;
            break;
        case 4:
            CountHitAndRearm(0);
            Grow(0.2f);
            if (FadeOut(10)) return;
            break;
        case 5:
            if (OwnerDown()) {
                End();
                return;
            }
            if (actionTicks >= P(1)) {
                Child(856, x, y, {0.0f, 0.0f, 4.0f});
                const float nx = x + 100.0f - RandomFloat(200);
                const float ny = y + RandomFloat(400);
                Child(856, nx, ny, {0.0f, 0.0f, 0.0f});
                End();
                return;
            }
            break;
        default: break;
    }
    AdvanceOrEnd();
}

void KessinObject::Update857() {
    const int16_t s = sequenceIndex;
    if (s <= 2) {
        if (workCounters[0] % 20 == 0 && s <= 1)
            Child(857, x + 110.0f * facing, y, {0.0f, 0.0f, 3.0f});
        ++workCounters[0];
        CountHitAndRearm(0);
        CountGuardAndRearm(0);
        if (contactState != 0 && ++workCounters[1] >= 5) {
            workCounters[1] = 0;
            ArmHits(1);
        }
    }
    if (s <= 1) {
        const float a = RandomFloat(40) - 100.0f;
        const float speed = 5.0f + RandomFloat(25);
        const float sx = x + facing * (25.0f + RandomFloat(150));
        Child(857, sx, y + 50.0f, {a, speed, 4.0f});
        FollowOwner(50, 0);
        if (s == 1 && (!OwnerInAction({607}) || fighter->frameIndex >= 10)) {
            remainingHits = 0;
            NextSequence();
        }
    } else if (s == 3) {
        Grow(0.2f);
        if (FadeOut(15)) return;
    } else if (s == 4) {
        speedY -= 0.4f;
        speedX *= 0.99f;
        rotationZ += workValues[0];
        workValues[0] *= 0.98f;
        if (actionTicks >= 60 && FadeOut(10)) return;
        Move();
    }
    AnimateEndOnEntry({3});
}

// The circling blade's place on its orbit around Kessin.
void KessinObject::OrbitPlace() {
    const Kessin* k = fighter;
    x = k->x + k->facing * P(1) * CosDeg(-P(0));
    y = k->y + 0.15f * P(1) * SinDeg(-P(0));
}

void KessinObject::OrbitStep() {
    const Kessin* k = fighter;
    SetParameterFloat(0, P(0) + workValues[1]);
    OrbitPlace();
    if (SinDeg(-P(0)) <= 0.0f) {
        facing = static_cast<int8_t>(-k->facing);
        layer = 1;
    } else {
        facing = k->facing;
        layer = -1;
    }
    SetParameterFloat(1, 300.0f * SinDeg(workValues[0]));
    workValues[0] = std::min(workValues[0] + 1.5f, 90.0f);
}

void KessinObject::Update858() {
    Kessin* k = fighter;
    const int16_t s = sequenceIndex;
    if (s <= 3 && !OwnerInAction({608})) {
        End();
        return;
    }
    switch (s) {
        case 0:
            if (k->actionWork2 == 1) NextSequence();
            if (RandomInt(6) == 0) {
                const float a = RandomFloat(360);
                const float speed = 0.1f * RandomFloat(30);
                const float sx = x + 75.0f - RandomFloat(150);
                const float sy = y + 50.0f + RandomFloat(100);
                Child(858, sx, sy, {a, speed, 10.0f}, layer);
            }
            OrbitStep();
            break;
        case 1:
        case 2:
            if (k->actionWork2 == 2) {
                facing = static_cast<int8_t>(CosDeg(-P(0)) > 0.0f ? k->facing : -k->facing);
                SelectSequence(3);
            } else {
                workValues[1] *= 0.8f;
                OrbitStep();
            }
            break;
        case 3: Close858(); break;
        case 4:
            if (FadeOut(10)) return;
            break;
        case 5:
        case 10:
            if (s == 5) {
                rotationZ += workValues[0];
                rotationX += workValues[1];
                rotationY += workValues[2];
                for (int i = 0; i < 3; ++i) workValues[i] *= 0.95f;
            } else {
                Shrink(0.995f);
            }
            if (FadeOut(5)) return;
            SetParameterFloat(1, P(1) * 0.97f);
            VelocityFromParameters01();
            workValues[3] -= 0.1f;
            speedY = std::max(speedY + workValues[3], -3.0f);
            Move();
            break;
        case 6:
            if (workCounters[0] == 0) {
                Grow(P(1));
                SetParameterFloat(1, std::max(P(1) - 0.05f, 0.0f));
                if (!OwnerInAction({608})) {
                    End();
                    return;
                }
                if (k->sequenceIndex == 4) workCounters[0] = 1;
            } else {
                Grow(0.1f);
                if (FadeOut(10)) return;
            }
            break;
        case 7:
            Grow(P(1));
            SetParameterFloat(1, std::max(P(1) - 0.025f, 0.0f));
            if (FadeOut(10)) return;
            break;
        case 8:
            scaleY *= 0.97f;
            scaleX += P(1);
            SetParameterFloat(1, P(1) * 0.95f);
            if (FadeOut(8)) return;
            break;
        case 9:
            Grow(P(1));
            SetParameterFloat(1, std::max(P(1) * 0.95f, 0.02f));
            if (FadeOut(5)) return;
            break;
        default: break;
    }
    AnimateEndOnEntry({3});
}

// The blade closes in through Kessin's place; the first to cross strikes.
void KessinObject::Close858() {
    Kessin* k = fighter;
    SetParameterFloat(1, P(1) - workValues[2]);
    if (P(1) < 0.0f) {
        workValues[2] *= 0.9f;
        if (workCounters[4] == 0) {
            workCounters[4] = 1;
            layer = static_cast<int8_t>(-layer);
            if (P(3) == 0.0f) {
                Sound(57);
                PlaySystemSe(7);
                SpawnEffect(7, x, y, facing, 1);
                const bool storm = k->weather == 1 && k->weatherImmunity == 0;
                k->DamageOpponent(storm ? 1875 : 1500, 900.0f, 1, 1);
                if (Character* o = k->target) {
                    o->hitStop = 60;
                    o->knockBackX = o->knockBackY = 0.0f;
                    o->SetAction(72);
                }
                const int32_t f1[3] = {FloatParameter(P(0)), FloatParameter(0.5f),
                                       FloatParameter(6.0f)};
                const int32_t f2[3] = {FloatParameter(P(0)), FloatParameter(0.75f),
                                       FloatParameter(7.0f)};
                SpawnObject(858, x, y + 50.0f, k->facing, layer, f1, 3);
                SpawnObject(858, x, y + 50.0f, k->facing, layer, f2, 3);
                for (int i = 0; i < 6; ++i) {
                    const float a = -RandomFloat(120) - 30.0f;
                    Child(858, x, y + 50.0f, {a, 3.0f + RandomFloat(17), 5.0f});
                }
            }
        }
    }
    OrbitPlace();
    const bool below = SinDeg(-P(0)) <= 0.0f;
    layer = static_cast<int8_t>((below && P(1) > 0.0f) || (!below && P(1) <= 0.0f) ? 1 : -1);
}

void KessinObject::Update862() {
    bonusIndex = 1;
    if (contactState == 5 || (sequenceIndex == 0 && !OwnerInAction({520, 521})) ||
        (sequenceIndex == 1 && !OwnerInAction({612}))) {
        End();
        return;
    }
    if (sequenceIndex == 2) {
        Grow(0.02f);
        workValues[0] *= 0.99f;
        rotationZ = workValues[0];
        SetParameterFloat(1, P(1) * 0.98f);
        workValues[1] += 0.05f;
        VelocityFromParameters01();
        speedY = 0.15f * speedY + workValues[1];
        if (FadeOut(5)) return;
        Move();
    }
    AnimateEndOnEntry({1, 2});
}
