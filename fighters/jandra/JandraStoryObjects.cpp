// JandraObject: the storms of the story patterns, object 900 (orbs, falling
// and aimed darts, converging motes of 710..712) and object 910 (orb and
// darts of 720 and 721, the large dart that bursts into a fan).
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/jandra/Jandra.h"
#include "fighters/jandra/JandraData.h"

using namespace jandra;

namespace {}  // namespace

bool JandraObject::OwnerInHitReaction() const { return Owner() && Owner()->IsInHitReaction(); }

bool JandraObject::StartStoryObject() {
    const int16_t id = actionId;
    if (id != 900 && id != 910) return false;
    SelectParameterSequence();
    const int16_t s = sequenceIndex;
    if (s == 3) StartShard();
    if (s == 4) StartFlashRing();
    if (id == 900) {
        if (s == 0 || s == 14) workValues[0] = 0.5f;
        if (s >= 5 && s <= 7) {
            rotationZ = P(0);
            VelocityFromParameters();
            remainingHits = 1;
        }
        if (s == 8 || s == 9) StartFragment();
        if (s >= 10 && s <= 13) {
            rotationZ = RandomFloat(360);
            workValues[0] = RandomFloat(12) - 6.0f;
            SetScale(0.5f + RandomFloat(15) * 0.1f);
        }
        return true;
    }
    if (s == 0) workValues[0] = 0.5f;
    if (s == 2) StartSparkB();
    if (s == 5 || s == 6) {
        rotationZ = P(0);
        VelocityFromParameters();
        remainingHits = 1;
    }
    if (s == 16 || s == 17) StartFragment();
    if (s == 15) rotationZ = RandomFloat(360);
    return true;
}

bool JandraObject::UpdateStoryObject() {
    const int16_t id = actionId;
    if (id != 900 && id != 910) return false;
    const int16_t s = sequenceIndex;
    const Jandra* o = Owner();
    const int32_t a = OwnerAction();
    const bool fragment = id == 900 ? (s == 8 || s == 9) : (s == 16 || s == 17);
    if (fragment) {
        UpdateFragment();
    } else if (s == 3) {
        UpdateShard();
    } else if (s == 4) {
        UpdateFlash();
    } else if (id == 900) {
        switch (s) {
            case 0:
                UpdateStormOrb(o && a >= 710 && a <= 714 && o->sequenceIndex <= 2, 220.0f, 0.01f);
                break;
            case 14: UpdateStormOrb(o && a == 712 && o->sequenceIndex <= 3, 100.0f, 0.005f); break;
            case 5:
            case 7:
                if (UpdateDart(0.35f, true)) return true;
                break;
            case 6:
                if (UpdateDart(0.1f, true)) return true;
                break;
            case 10:
            case 11:
            case 12:
            case 13: UpdateMote(); break;
            default: break;
        }
    } else {
        switch (s) {
            case 0:
                UpdateStormOrb(o && a >= 720 && a <= 724 && o->sequenceIndex <= 1, 100.0f, 0.01f);
                break;
            case 2: UpdateSparkB(); return true;
            case 5:
                if (UpdateDart(0.05f, false)) return true;
                break;
            case 6: UpdateLargeDart910(); break;
            case 15:
                SetScale(scaleX + P(1));
                SetP(1, P(1) * 0.92f);
                FadeOutThrough(15);
                break;
            default: break;
        }
    }
    if (!alive || BoundsC()) return true;
    MoveAnimate();
    return true;
}

void JandraObject::UpdateStormOrb(bool held, float height, float step) {
    if (workCounters[0] != 0) {
        ShrinkOut();
        return;
    }
    const Jandra* o = Owner();
    if (!held || !o) {
        workCounters[0] = 1;
        return;
    }
    x = o->x;
    y = o->y + height;
    Pulse(step);
}

bool JandraObject::UpdateDart(float fall, bool sound) {
    if (contactState == 5) {
        End();
        return true;
    }
    speedY -= fall;
    rotationZ = -Atan2Deg(speedY, speedX);
    if (contactState != 0 || OwnerInHitReaction() || y <= GetGroundHeight()) {
        if (sound) Se(1);
        // The small darts of 910 break into 900's fragments.
        Shatter(2, 900);
        End();
        return true;
    }
    return false;
}

void JandraObject::UpdateMote() {
    const Jandra* o = Owner();
    const bool great = sequenceIndex >= 12;
    const float height = great ? 100.0f : 220.0f;
    const bool held =
        o && (great ? o->actionId == 712 && o->sequenceIndex < 2
                    : o->actionId >= 710 && o->actionId <= 714 && o->sequenceIndex == 1);
    SetP(1, P(1) * 0.95f);
    SetScale(scaleX * 0.98f);
    Spin();
    auto place = [&] {
        x = o->x + facing * CosDeg(-P(0)) * P(1);
        y = o->y + height + SinDeg(-P(0)) * P(1);
    };
    int16_t& phase = workCounters[0];
    if (phase == 0) {
        const uint32_t alpha = color >> 24;
        if (alpha >= 241) {
            color |= 0xFF000000u;
            phase = 1;
        } else {
            color = (color & 0x00FFFFFFu) | ((alpha + 15u) << 24);
        }
        if (held)
            place();
        else
            phase = 2;
    } else if (phase == 1) {
        ++workCounters[1];
        if (held)
            place();
        else
            phase = 2;
        if (workCounters[1] >= 20) phase = 2;
    } else {
        if (held) place();
        FadeOutThrough(5);
    }
}

void JandraObject::UpdateLargeDart910() {
    if (contactState == 5) {
        End();
        return;
    }
    rotationZ = P(0);
    SetP(1, std::max(P(1) - 0.5f, 1.0f));
    VelocityFromParameters();
    if (actionTicks % 15 == 0) {
        const float pa = RandomFloat(360);
        const float pv = 2.0f + RandomFloat(5);
        SpawnHere(910, pa, pv, 2.0f);
    }
    if (OwnerInHitReaction() || health < 0) {
        Se(1);
        Shatter(4, 910, 16);
        End();
        return;
    }
    if (actionTicks > 179) BurstLargeDart910();
}

void JandraObject::BurstLargeDart910() {
    Se(1);
    Shatter(4, 910, 16);
    const int16_t* counts = kBurstDarts[MatchLevel()];
    struct Ring {
        float spread, speed;
    };
    constexpr Ring kRings[3] = {{15.0f, 10.0f}, {20.0f, 6.5f}, {25.0f, 3.0f}};
    float last = P(0);
    for (int r = 0; r < 3; ++r) {
        for (int16_t i = 0; i < counts[r]; ++i) {
            last = P(0) - kRings[r].spread +
                   RandomFloat(static_cast<int32_t>(2.0f * kRings[r].spread));
            const float v = kRings[r].speed + RandomFloat(30) * 0.1f;
            SpawnHere(910, last, v, 5.0f);
        }
    }
    SpawnHere(910, last, 0.3f, 15.0f);
    End();
}
