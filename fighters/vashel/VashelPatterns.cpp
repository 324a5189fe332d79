// Vashel's bullet patterns as a story opponent (710..740): the shooter dolls,
// the bullet ring, the ring bombs with the glide between them, and the two
// orbiting dolls, each announced by stars gathering at her hand.
#include "engine/MathUtil.h"
#include "fighters/vashel/Vashel.h"

namespace {}  // namespace

void Vashel::Star() {
    const float a = RandomFloat(360);
    const float r = RandomFloat(400) + 200.0f;
    const float k = RandomFloat(7);
    Spawn(970, CosDeg(-a) * r + HoldX(), -HoldY() + SinDeg(-a) * r, 1, {a, r, k});
}

bool Vashel::StartPattern() {
    switch (actionId) {
        case 710:
        case 711:
            ClearVelocity();
            actionWork1 = actionId == 711 ? 1 : 0;
            return true;
        case 720:
        case 721:
        case 730: ClearVelocity(); return true;
        case 740:
            ClearVelocity();
            actionWork1 = actionWork2 = 0;
            return true;
        default: return false;
    }
}

// The limits are "reached" at or past them: the control may lower a limit
// below the ticks already run (740 shares its limit word with the control's
// phase toggle), and an exact test would then hold the sequence for ever.
bool Vashel::UpdatePattern() {
    const int32_t level = Difficulty();
    auto advance = [this] {
        if (!AdvanceFrame()) return false;
        SetAction(kActionStand);
        return true;
    };
    // Stars in sequence `first`, and in `first` + 1 up to limit - 30, which
    // then ends when its ticks reach the limit.
    auto starsAndHold = [this](int16_t first, int32_t limit) {
        if (sequenceIndex == first && actionTicks % 2 == 0) Star();
        if (sequenceIndex == first + 1) {
            if (actionTicks % 2 == 0 && actionTicks <= limit - 30) Star();
            if (actionTicks >= limit) {
                NextSequence();
                return true;
            }
        }
        return false;
    };
    switch (actionId) {
        case 710:
            StartFallIfUnsupported();
            if (sequenceIndex == 1 && actionTicks > actionWork1) {
                NextSequence();
                return true;
            }
            if (advance()) return true;
            if (EnteredSequence(1)) {
                static constexpr int16_t kHold[4] = {120, 60, 45, 30};
                actionWork1 = kHold[level];
                PlayCharacterSe(2);
                const float angle = -45.0f - RandomFloat(90);
                const float speed = RandomFloat(60) * 0.1f + 7.0f;
                Spawn(900, 0.0f, 100.0f, -1, {angle, speed, 0.0f});
            }
            return true;
        case 711:
        case 720: {
            StartFallIfUnsupported();
            if (starsAndHold(0, actionWork1)) return true;
            if (sequenceIndex == 3 && actionTicks >= actionWork1) {
                NextSequence();
                return true;
            }
            if (advance()) return true;
            if (EnteredSequence(1)) {
                static constexpr int16_t kHold711[4] = {180, 150, 120, 120};
                static constexpr int16_t kHold720[4] = {180, 120, 90, 60};
                static constexpr float kCount[4] = {4.0f, 6.0f, 8.0f, 10.0f};
                static constexpr float kSpread[4] = {7.0f, 8.0f, 8.0f, 10.0f};
                actionWork1 = actionId == 711 ? kHold711[level] : kHold720[level];
                floatWork1 = kCount[level];
                flightAngle = kSpread[level];
            }
            if (EnteredSequence(3)) {
                if (actionId == 720) {
                    actionWork1 = 120;
                    PlayCharacterSe(22);
                    Spawn(910, 0.0f, 100.0f, -1, {0.0f, 0.0f, 9.0f});
                    return true;
                }
                actionWork1 = 180;
                PlayCharacterSe(2);
                const uint32_t s = static_cast<uint32_t>(flightAngle * 10.0f);
                for (int32_t i = 0; i < static_cast<int32_t>(floatWork1); ++i) {
                    const float angle = -60.0f - RandomFloat(120);
                    const float speed = RandomFloat(s) * 0.1f + 7.0f;
                    Spawn(900, 0.0f, 100.0f, -1, {angle, speed, 0.0f});
                }
            }
            return true;
        }
        case 730:
            if (sequenceIndex == 0) StartFallIfUnsupported();
            if (sequenceIndex == 1) ApplyGravity();
            if (starsAndHold(2, actionWork1)) return true;
            if (sequenceIndex == 2 || sequenceIndex == 3) {
                ScaleVelocity(0.98f);
            }
            if (sequenceIndex == 5 && actionTicks >= actionWork1) {
                NextSequence();
                return true;
            }
            if (advance()) return true;
            if (EnteredSequence(1)) {
                speedX = RandomFloat(20) * 0.1f - 10.0f;
                speedY = 10.0f;
                gravity = 0.5f;
            }
            if (EnteredSequence(3)) actionWork1 = 60;
            if (EnteredSequence(5)) {
                static constexpr int16_t kRings[3][4] = {
                    {8, 10, 10, 12}, {6, 8, 8, 10}, {0, 6, 12, 16}};
                actionWork1 = 90;
                floatWork1 = kRings[0][level];
                flightAngle = kRings[1][level];
                floatWork3 = kRings[2][level];
                floatWork4 = 7.0f;
                PlayCharacterSe(22);
                const float speeds[3] = {floatWork4 * 2.0f, floatWork4, floatWork4 * 3.0f};
                for (int32_t ring = 0; ring < 3; ++ring) {
                    const int32_t n = kRings[ring][level];
                    for (int32_t i = 0; i < n; ++i)
                        Spawn(920, 0.0f, 100.0f, -1,
                              {360.0f * static_cast<float>(i) / static_cast<float>(n), 0.0f, 0.0f,
                               speeds[ring]},
                              ring != 0);
                }
            }
            if (EnteredSequence(7)) {
                SetAction(731);
                ClearVelocity();
            }
            return true;
        case 731:
            if (AdvanceInto(730)) {
                SelectSequence(2);
                return true;
            }
            if (sequenceIndex >= 1) {
                speedX = (flightAngle - x) * facing * 0.05f;
                speedY = (floatWork1 - y) * 0.05f;
                if (actionTicks >= 30) {
                    NextSequence();
                    return true;
                }
            }
            if (EnteredSequence(1)) {
                actionWork1 = 0;
                floatWork1 =
                    y > GetGroundHeight() ? RandomFloat(250) + 50.0f : RandomFloat(100) + 150.0f;
                flightAngle = x > 640.0f ? RandomFloat(480) + 100.0f : 1180.0f - RandomFloat(480);
                facing = x > flightAngle ? -1 : 1;
            }
            return true;
        case 740:
            StartFallIfUnsupported();
            if (starsAndHold(0, actionWork2)) return true;
            if (sequenceIndex == 3 && actionTicks >= actionWork2) {
                NextSequence();
                return true;
            }
            if (AdvanceInto(kActionStand)) {
                actionWork1 = actionWork2 = 0;
                return true;
            }
            if (EnteredSequence(1)) actionWork2 = 90;
            if (EnteredSequence(3)) {
                actionWork2 = 240;
                PlayCharacterSe(2);
                Spawn(930, 0.0f, 100.0f, 1, {0.0f, 580.0f, 0.0f});
                Spawn(930, 0.0f, 100.0f, 1, {180.0f, 580.0f, 0.0f}, true);
            }
            return true;
        default: return false;
    }
}
