// Pirra's card-driven patterns: the crossing ride 710, the ring bursts 720
// and 721 and the closing barrage 740 (the spark spiral 730 and the
// declaration 770 live with her story actions).
#include <algorithm>
#include <cmath>

#include "engine/MathUtil.h"
#include "fighters/pirra/Pirra.h"

namespace {

// One ring of the burst: n shots `step` degrees apart from a0 + offset.
struct Ring {
    int32_t count;
    float offset;
    float speed;
    float kind;
    int8_t side;  // 1 along her facing, -1 against it
};

}  // namespace

bool Pirra::StartPatterns() {
    switch (actionId) {
        case 710:
        case 720:
        case 721:
        case 730:
            // The spiral's angle (floatWork1) goes on from the last action.
            actionWork1 = actionWork2 = actionWork3 = 0;
            ClearVelocity();
            return true;
        case 740:
            floatWork1 = flightAngle = floatWork3 = floatWork4 = floatWork5 = 0.0f;
            actionWork1 = actionWork2 = actionWork3 = actionWork4 = actionWork5 = 0;
            ClearVelocity();
            return true;
        default: return false;
    }
}

bool Pirra::UpdatePatterns() {
    switch (actionId) {
        case 710: UpdateCrossingRide(); return true;
        case 720:
            StartFallIfUnsupported();
            if (AdvanceInto(kActionStoryCardPhase)) return true;
            if (EnteredFrame(8)) RingBurst();
            return true;
        case 721: UpdateHopAndBurst(); return true;
        case 740: UpdateBarrage(); return true;
        default: return false;
    }
}

// The ride 900 carries her and writes actionWork1: 1 to cross back (3 at
// the two easy levels), 3 to run back to the wall behind her, then 1 again
// once the launch has thrown her back in.
void Pirra::UpdateCrossingRide() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 6) StartFallIfUnsupported();
    if (s == 1 || s == 2) {
        if (actionWork1 == 1) {
            if (actionWork3 <= 60) {
                ++actionWork3;
            } else {
                y = target->y;
                facing = static_cast<int8_t>(-facing);
                SpawnAt(900, 640.0f - 960.0f * facing, y, facing, 1, {0.0f, 35.0f, 0.0f});
                PlayCharacterSe(5);
                actionWork1 = 2;
            }
        }
        if (actionWork1 == 3) {
            speedX = -60.0f;
            if (GetWallSide() == facing) {
                SpawnAt(900, x - 300.0f * facing, y + 150.0f, facing, 1, {0.0f, 0.0f, 5.0f});
                actionWork1 = 0;
                SelectSequence(3);
                return;
            }
        }
    } else if (s == 3) {
        if (actionWork1 == 1) {
            Launch(10.0f, -2.0f, 0.45f);
            SelectSequence(4);
            return;
        }
    } else if (s == 4 || s == 5) {
        if (FallIntoSequence(6)) return;
    }
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (EnteredSequence(1)) {
        PlayCharacterSe(5);
        SpawnAt(900, x, y, facing, 1, {0.0f, 35.0f, 0.0f});
    }
    if (EnteredFrame(0, 2)) {
        SpawnAt(821, x, y, facing, -1, {0.0f, 0.0f, 5.0f});
        SpawnAt(821, x, y, facing, -1, {0.0f, 0.0f, 6.0f});
        Sparks(x, y, 8, 45.0f, 60.0f);
    }
}

// Rings of sweeping shots 901 from one drawn angle, more and denser by
// level; the sound comes after them at every level.
void Pirra::RingBurst() {
    static constexpr Ring kRings[4][3] = {
        {{3, 0.0f, 10.0f, 0.0f, 1}, {3, 60.0f, 6.0f, 0.0f, -1}, {}},
        {{4, 0.0f, 10.0f, 0.0f, 1}, {4, 45.0f, 6.0f, 0.0f, -1}, {}},
        {{5, 0.0f, 10.0f, 0.0f, 1}, {5, 36.0f, 6.0f, 0.0f, -1}, {}},
        {{6, 0.0f, 10.0f, 3.0f, 1}, {6, 0.0f, 10.0f, 0.0f, 1}, {6, 30.0f, 6.0f, 0.0f, -1}},
    };
    const float a0 = RandomFloat(360);
    for (const Ring& ring : kRings[MatchLevel()]) {
        const float step = ring.count > 0 ? 360.0f / static_cast<float>(ring.count) : 0.0f;
        for (int32_t i = 0; i < ring.count; ++i) {
            SpawnAt(901, x, y + 100.0f, static_cast<int8_t>(facing * ring.side), 1,
                    {a0 + ring.offset + step * static_cast<float>(i), ring.speed, ring.kind});
        }
    }
    PlayCharacterSe(20);
}

// A hop that rises and hangs (1, 2), the burst at (3, 8) and the fall (4).
void Pirra::UpdateHopAndBurst() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 5) StartFallIfUnsupported();
    if (s == 1 || s == 2) {
        ApplyGravity();
        speedX *= 0.98f;
        speedY = std::max(speedY, 0.0f);
    } else if (s == 4 && FallIntoSequence(5)) {
        return;
    }
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (EnteredSequence(1)) {
        speedY = 17.5f;
        speedX = RandomFloat(10) - 5.0f;
        gravity = 0.5f;
    }
    if (EnteredSequence(3)) ClearVelocity();
    // The burst's own sound is the one this frame plays.
    if (EnteredFrame(3, 8)) RingBurst();
}

// One incoming shot 903 from distance r at angle a; the spread is drawn
// last, the vertical offset first.
void Pirra::IncomingShot(float a, float speed, float kind, float r, int32_t spread) {
    const auto offset = [spread] {
        return RandomFloat(static_cast<uint32_t>(spread)) - static_cast<float>(spread / 2);
    };
    const float dy = offset();
    const float dx = offset();
    const float px = x + static_cast<float>(facing) * r * CosDeg(180.0f - a) + dx;
    const float py = y + 100.0f + r * SinDeg(180.0f - a) + dy;
    SpawnAt(903, px, py, facing, 1, {a, speed, kind});
}

// The angle near the barrage's turn (flightAngle), on a drawn side.
float Pirra::EitherSide() {
    const bool back = RandomInt(100) >= 50;
    const float a = flightAngle + RandomFloat(40) * 0.1f - 2.0f;
    return back ? a + 180.0f : a;
}

void Pirra::UpdateBarrage() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 5) StartFallIfUnsupported();
    if (s == 1) {
        ++actionWork2;
        --actionWork3;
        if (actionWork3 <= 0) {
            actionWork5 = std::max<int16_t>(actionWork5 - 5, 10);
            actionWork3 = actionWork5;
            PlayCharacterSe(22);
            ++actionWork4;
            const float speed = std::min(60.0f + RandomFloat(30), 90.0f);
            float a = flightAngle + RandomFloat(40) * 0.1f - 2.0f;
            if (actionWork4 % 2 != 0) a += 180.0f;
            IncomingShot(a, speed, 1.0f, 1680.0f, 100);
            if (actionWork4 % 3 == 0) IncomingShot(EitherSide(), 100.0f, 2.0f, 1680.0f, 300);
        }
        if (actionWork1 == 0) {
            speedX = static_cast<float>(facing) * (640.0f - x) * 0.2f;
            speedY = (250.0f - y) * 0.2f;
        }
        if (actionWork5 == 10) {
            NextSequence();
            actionWork4 = 0;
            actionWork5 = 60;
            return;
        }
    } else if (s == 2) {
        UpdateBarrageStreams();
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        actionWork3 = actionWork4 = actionWork5 = 60;
        flightAngle = 0.0f;
        SpawnAt(903, x, y, facing, 1, {0.0f, 0.0f, 0.0f});
        SpawnAt(903, x, y + 100.0f, facing, 1, {0.0f, 0.0f, 4.0f});
        SpawnAt(903, x, y + 100.0f, facing, 1, {0.0f, 0.0f, 5.0f});
        facing = -1;
        PlayCharacterSe(21);
    }
}

// The streams: she drifts toward the opponent while the pattern turns a
// degree an update, with streams by count and pillars by level.
void Pirra::UpdateBarrageStreams() {
    static constexpr float kDrift[4] = {0.75f, 0.75f, 1.0f, 1.5f};
    const int32_t level = MatchLevel();
    if (actionWork2 % 60 == 0) PlayCharacterSe(10);
    ++actionWork2;
    --actionWork3;
    --actionWork4;
    floatWork1 = -Atan2Deg(target->y - y, (target->x - x) * static_cast<float>(facing));
    flightAngle += 1.0f;
    SetVelocityFromAngle(floatWork1, kDrift[level]);
    if (actionWork2 % 20 == 0) {
        const float a = flightAngle + RandomFloat(40) * 0.1f - 2.0f;
        IncomingShot(a, 60.0f + RandomFloat(30), 6.0f, 1680.0f, 100);
    }
    if (level >= 2) {
        const int32_t period = level == 3 ? 180 : 360;
        const int32_t phase = actionWork2 % period;
        if (phase == 0 || phase == period / 2) {
            PlayCharacterSe(0);
            const float a = flightAngle + (phase == 0 ? 0.0f : 180.0f) + RandomFloat(30) - 15.0f;
            IncomingShot(a, 30.0f, 9.0f, 600.0f, 100);
        }
    }
    if (actionWork3 <= 0) {
        PlayCharacterSe(22);
        actionWork3 = 10;
        const float speed = 120.0f + RandomFloat(30);
        IncomingShot(EitherSide(), speed, 3.0f, 1680.0f, 300);
    }
    if (actionWork4 == 0) {
        actionWork5 = std::max<int16_t>(actionWork5 - 10, 5);
        actionWork4 = actionWork5;
        const float speed = std::min(2.0f * actionWork5 + 100.0f, 180.0f);
        IncomingShot(EitherSide(), speed, 2.0f, 1680.0f, 300);
    }
}
