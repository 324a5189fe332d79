// Feldra's special moves: the 214 fans (810), edge ball (811) and stream
// (812); the 236 blade fan (815) and beam (816); the 421 ring (820) and
// steered orb (821); the 623 rush (825) and rising sweep (826).
#include <algorithm>

#include "earlier/fighters/feldra/Feldra.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace content;

bool Feldra::UpdateSpecial() {
    const int16_t id = actionId;
    if (id < 500 || id > 566) return false;
    // The special's damage slot holds on every update of it.
    static constexpr int8_t kSlot[] = {0, 0, 0, 0, -1, 4, 4, 4, 4, -1, 8, 8, 8, 8};
    if (id <= 513 && kSlot[id - 500] >= 0) skillSlot = kSlot[id - 500];
    switch (id) {
        case 500:
        case 501:
        case 502:
        case 503:
        case 505:
        case 506:
        case 507:
        case 508: UpdateFan214(); return true;
        case 510:
        case 511:
        case 512:
        case 513: UpdateStream214(); return true;
        case 520:
        case 521:
        case 522:
        case 523:
            skillSlot = 1;
            UpdateBlade236();
            return true;
        case 525:
            skillSlot = 5;
            Update525();
            return true;
        case 540:
        case 541:
            skillSlot = 2;
            UpdateRing421();
            return true;
        case 545:
        case 546:
            skillSlot = 6;
            UpdateOrb421();
            return true;
        case 560:
        case 561:
            skillSlot = 3;
            UpdateRush623();
            return true;
        case 565:
        case 566:
            skillSlot = 7;
            UpdateSweep623();
            return true;
        default: return false;
    }
}

// The air forms' fall from `fromFrame` of sequences 0 and 1 (0: every
// frame): landing selects `landing`. True when the action is over.
bool Feldra::AirSpecialFall(int16_t landing, int16_t fromFrame) {
    if (sequenceIndex == landing) StartFallIfUnsupported();
    if (sequenceIndex < landing) {
        ApplyGravity();
        if (frameIndex >= fromFrame && HasLanded()) {
            SelectSequence(landing);
            Land();
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return true;
    }
    if (Entered(1) || Entered(landing)) {
        SetAction(kActionFall);
        return true;
    }
    return false;
}

void Feldra::UpdateFan214() {
    const int16_t id = actionId;
    const bool air = (id >= 502 && id <= 503) || id >= 507;
    const bool second = id >= 505;
    const bool cForm = id == 501 || id == 503 || id == 506 || id == 508;
    if (air) {
        if (AirSpecialFall(2, sequenceIndex <= 1 ? 11 : 0)) return;
        if (FreshFrameOf(0, 11)) gravity = 0.4f;
    } else {
        StartFallIfUnsupported();
        if (AdvanceFrame() || Entered(1)) {
            SetAction(kActionStand);
            return;
        }
    }
    if (!FreshFrameOf(0, 4)) return;
    const float px = Ahead(38.0f), py = y + 177.0f;
    if (second) {
        Spawn(811, px, py, {cForm ? -45.0f : -60.0f, 6.0f, 12.0f});
        SpecialCost();
        PlayCharacterSe(6);
        return;
    }
    const int32_t level = RowSkillLevel(0);
    const int n = level < 1 ? 4 : level <= 3 ? 5 : 6;
    const float first = cForm ? -110.0f : -20.0f;
    for (int i = 0; i < n; ++i)
        Spawn(810, px, py, {first - 10.0f * static_cast<float>(i), 6.0f, 12.0f});
    SpecialCost();
    PlayCharacterSe(10);
}

void Feldra::UpdateStream214() {
    const int16_t id = actionId;
    const bool air = id >= 512;
    const bool cForm = id == 511 || id == 513;
    if (ActionVar0() == 1) {
        const float k = ActionFloat1();
        if (k < (cForm ? 30.0f : 16.0f)) {
            const float m = cForm ? 10.0f : 12.0f, r = cForm ? 20.0f : 16.0f;
            const float a = 80.0f - 9.0f * k;
            Spawn(812, Ahead(100.0f * CosDeg(-a) + 5.0f * k - 85.0f),
                  y + 120.0f + 40.0f * SinDeg(-a), {a, SinDeg(k * m) * r + 2.0f, 0.0f, k});
            ActionFloat1() += 1.0f;
        }
    }
    if (air) {
        if (sequenceIndex == 1) StartFallIfUnsupported();
        if (sequenceIndex == 0) {
            ApplyGravity();
            if (HasLanded()) {
                Land();
                NextSequence();
                ActionVar0() = 0;
                return;
            }
        }
        if (AdvanceFrame()) {
            SetAction(kActionStand);
            return;
        }
        if (Entered(1)) {
            SetAction(kActionFall);
            return;
        }
        if (FreshFrameOf(0, 11)) gravity = 0.5f;
    } else {
        StartFallIfUnsupported();
        if (AdvanceFrame() || Entered(1)) {
            SetAction(kActionStand);
            return;
        }
    }
    if (FreshFrameOf(0, 3)) {
        SpecialCost();
        PlayCharacterSe(10);
        ActionVar0() = 1;
    }
}

void Feldra::UpdateBlade236() {
    const int16_t id = actionId;
    const bool air = id >= 522;
    if (air) {
        if (AirSpecialFall(2, 0)) return;
        if (FreshFrameOf(0, 17)) gravity = 0.4f;
    } else {
        StartFallIfUnsupported();
        if (AdvanceFrame() || Entered(1)) {
            SetAction(kActionStand);
            return;
        }
    }
    if (!FreshFrameOf(0, 6)) return;
    contactState = 1;
    const float px = Ahead(95.0f), py = y + 150.0f;
    Spawn(815, px, py, {0.0f, 0.0f, 0.0f});
    const bool cForm = id == 521 || id == 523;
    const float step = cForm ? 8.0f : 5.0f;
    for (int i = -2; i <= 2; ++i) Spawn(815, px, py, {step * static_cast<float>(i), 0.0f, 1.0f});
    PlayCharacterSe(12);
    SpecialCost();
}

void Feldra::Update525() {
    StartFallIfUnsupported();
    if (AdvanceFrame() || Entered(1)) {
        SetAction(kActionStand);
        return;
    }
    if (!FreshFrameOf(0, 6)) return;
    contactState = 1;
    Spawn(816, Ahead(95.0f), y + 145.0f, {0.0f, 20.0f, 12.0f});
    PlayCharacterSe(16);
    SpecialCost();
}

void Feldra::UpdateRing421() {
    StartFallIfUnsupported();
    if (!Held(kB)) ButtonStillHeld() = 0;
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!Entered(1)) return;
    SpecialCost();
    PlayCharacterSe(13);
    contactState = 1;
    const float seq = actionId == 540 ? 4.0f : 0.0f;
    for (int k = 0; k < 6; ++k) {
        const float a = 60.0f * static_cast<float>(k);
        Spawn(820, Ahead(300.0f * CosDeg(a) + 50.0f),
              y + 170.0f + 300.0f * SinDeg(static_cast<float>(k - 6)), {a, 300.0f, seq});
    }
}

void Feldra::UpdateOrb421() {
    StartFallIfUnsupported();
    const int b = actionId == 545 ? kB : kC;
    if (!Held(b)) ButtonStillHeld() = 0;
    if (sequenceIndex == 1) {
        const int32_t most = 60 + 20 * std::max(RowSkillLevel(6), 0);
        if ((actionTicks >= 24 && !ButtonStillHeld()) || actionTicks >= most) {
            NextSequence();
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!Entered(1)) return;
    SpecialCost();
    PlayCharacterSe(18);
    contactState = 1;
    Spawn(821, Ahead(55.0f), y + 180.0f, {actionId == 545 ? 0.0f : -90.0f, 10.0f, 0.0f});
}

void Feldra::UpdateRush623() {
    StartFallIfUnsupported();
    if (!Held(kB)) ButtonStillHeld() = 0;
    const bool c = actionId == 561;
    if (sequenceIndex == 1) {
        speedX = std::max(speedX - 0.5f, c ? 11.0f : 9.0f);
        const float ahead = opponent ? static_cast<float>(facing) * (opponent->x - x) : 1e9f;
        if (actionTicks > (c ? 39 : 24) || ahead <= 120.0f) {
            NextSequence();
        } else if (actionTicks % 2 == 0) {
            const float a = RandomFloat(360);
            const float speed = 5.0f + 0.1f * RandomFloat(50);
            const float px = x + 50.0f - RandomFloat(100);
            const float py = y + RandomFloat(200);
            Spawn(825, px, py, {a, speed, 1.0f});
        }
    } else if (sequenceIndex == 2) {
        BrakeToZero(0.5f);
        if (frameIndex <= 4 && actionTicks % 4 == 0)
            Spawn(825, Ahead(56.0f), y + 127.0f, {0.0f, 0.0f, 0.0f});
        if (FreshFrame(2)) PlayCharacterSe(11);
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Entered(1)) {
        speedX = 15.0f;
        SpecialCost();
        PlayCharacterSe(14);
        SpawnEffect(127, x, y, facing, -1);
    }
}

void Feldra::UpdateSweep623() {
    if (frameIndex >= 7) StartFallIfUnsupported();
    if (speedX < 0.0f) speedX = std::min(speedX + 0.5f, 0.0f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (frameTimer != 0) return;
    struct Point {
        float dx, dy;
    };
    static constexpr Point kPoints[] = {
        {45.0f, 26.0f}, {58.0f, 217.0f}, {5.0f, 266.0f}, {-64.0f, 234.0f}, {-90.0f, 132.0f}};
    const int16_t f = frameIndex;
    if (f == 1) speedX = -20.0f;
    if (f < 2 || f > 6) return;
    const Point& p = kPoints[f - 2];
    Spawn(826, Ahead(p.dx), y + p.dy, {RandomFloat(360), 0.0f, 0.0f});
    if (f == 2) {
        PlayCharacterSe(17);
        SpecialCost();
    }
}

}  // namespace dorna
