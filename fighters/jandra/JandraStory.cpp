// Jandra's system-card actions (695, 696), story dashes (707, 708), the
// patterns it plays as a story opponent (710..725 and the opening 770) and
// the scene actions of the story scripts (780..798).
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/jandra/Jandra.h"
#include "fighters/jandra/JandraData.h"

using namespace jandra;

namespace {

constexpr int32_t kStorySe = 5;

}  // namespace

bool Jandra::StartStoryAction() {
    switch (actionId) {
        case 707:
        case 720:
        case 722: ClearVelocity(); return true;
        case 708:
            ClearVelocity();
            actionWork1 = 0;
            return true;
        case 710:
        case 712:
            ClearVelocity();
            TurnToOpponent();
            return true;
        case 711:
            ScaleVelocity(0.25f);
            TurnToOpponent();
            return true;
        case 721:
        case 725: return true;
        case 730:
        case 732:
            actionWork1 = actionWork2 = 0;
            ClearVelocity();
            return true;
        case 731:
        case 733:
            actionWork1 = actionWork2 = 0;
            floatWork1 = 0.0f;
            ClearVelocity();
            return true;
        case 780:
            floatWork1 = 0.0f;
            actionWork1 = 30;
            return true;
        case 797: actionWork1 = 0; return true;
        case 798:
            actionWork1 = 0;
            PlayCharacterSe(kStorySe);
            // Command 101 starts the tumble high up without a gravity; after
            // the story pose (gravity 0) it would never come down.
            if (gravity <= 0.0f) gravity = 0.5f;
            return true;
        default: return false;
    }
}

bool Jandra::UpdateStoryAction() {
    switch (actionId) {
        case 695: SystemCardBurstStep(4, true); return true;
        case 696:
            if (StartFallIfUnsupported()) return true;
            if (frameIndex >= 6) speedX = std::max(speedX - 3.0f, 0.0f);
            if (AdvanceInto(kActionStand)) return true;
            if (EnteredFrame(4)) {
                speedX = 15.0f;
                SpawnAtPoint(990, {0.0f, 0.0f, 0.0f});
            }
            SwingAt(5, 29);
            return true;
        case 707: UpdateStoryDash707(); return true;
        case 708: UpdateStoryDash708(); return true;
        case 710:
        case 711: UpdateStoryBarrage(); return true;
        case 712: UpdateGreatBarrage(); return true;
        case 715: UpdateReposition(); return true;
        case 720:
        case 721: UpdateStoryVolleys(); return true;
        case 725:
            TurnToOpponent();
            StoryDrift();
            if (AdvanceFrame()) SetAction(725);
            return true;
        case 770:
            if (AdvanceInto(kActionStand)) return true;
            if (EnteredFrame(0, 3)) {
                const int32_t emblem[3] = {FloatParameter(0.0f), FloatParameter(0.0f),
                                           FloatParameter(1.0f)};
                OpenStoryPhase(0, emblem, 3);
            }
            return true;
        case 780: {
            floatWork1 += 5.0f;
            const float v = CosDeg(floatWork1) * 3.0f;
            facing = v > 0.0f ? 1 : -1;
            speedX = v > 0.0f ? v : -v;
            if (AdvanceFrame()) SetAction(780);
            return true;
        }
        case 788: UpdateSceneActions788(); return true;
        case 791: StoryLeapStep(10.0f, 25.0f); return true;
        case 795: StoryDropStep(false, false); return true;
        case 797: StoryEntranceStep(); return true;
        case 798: StoryTumbleStep(800.0f, kActionStoryCardPhase, false); return true;
        default: return false;
    }
}

// ---- Story dashes -------------------------------------------------------------

void Jandra::UpdateStoryDash707() { StoryDashStep(true, true); }

void Jandra::UpdateStoryDash708() {
    if ((sequenceIndex == 0 || sequenceIndex == 2) && StartFallIfUnsupported()) return;
    StoryBackHopStep(false);
}

// ---- Barrages 710, 711 and 712 -------------------------------------------------

void Jandra::SpawnMote(float height, float base) {
    const float a = RandomFloat(360);
    const float d = RandomFloat(400) + 200.0f;
    const float k = RandomInt(100) >= 50 ? 1.0f : 0.0f;
    Spawn(900, x + facing * CosDeg(-a) * d, y + height + SinDeg(-a) * d, {a, d, k + base});
}

void Jandra::FireRain(bool variant) {
    const int32_t t = actionTicks;
    const int32_t level = MatchLevel();
    if (t > actionWork2 || t % kRainStep[level] != 0 || (variant && t < 30)) return;
    PlayCharacterSe(kStorySe);
    const float p = RandomFloat(60);
    const float q = variant ? RandomFloat(20) : RandomFloat(25);
    const float h = RandomFloat(100);
    const float w = RandomFloat(100);
    const float speed = (variant ? 10.0f : 17.5f) + q * 0.1f;
    // The rain's offsets are the screen's, not mirrored by the facing.
    Spawn(900, x + 50.0f - w, y + 170.0f + h, {-60.0f - p, speed, 5.0f});
    Spawn(900, x, y + 220.0f, {-60.0f - p, speed, 4.0f});
}

void Jandra::FireAimed(bool variant) {
    const int32_t t = actionTicks;
    const int32_t level = MatchLevel();
    if (t > kAimedLimit[level] || t % kAimedStep[level] != 0) return;
    PlayCharacterSe(kStorySe);
    const float p = RandomFloat(40);
    const float q =
        variant ? RandomFloat(static_cast<uint32_t>(20 + kAimedExtra[level])) : RandomFloat(30);
    const float a = p + aimAngle - 20.0f;
    const float px = x + 65.0f * facing;
    Spawn(900, px, y + 117.0f, {a, q + 5.0f, 6.0f});
    Spawn(900, px, y + 117.0f, {a, q + 5.0f, 4.0f});
}

void Jandra::UpdateStoryBarrage() {
    const bool variant = actionId == 711;
    if (!variant && StartFallIfUnsupported()) return;
    if (sequenceIndex <= 1) {
        ScaleVelocity(0.98f);
    }
    const bool alive = target && target->health > 0;
    // The rain fires before the animation step.
    if (sequenceIndex == 1 && actionWork1 == 0) {
        FireRain(variant);
        if (actionTicks >= (variant ? 90 : 60)) {
            SetAction(alive ? 715 : 9);
            return;
        }
    }
    if (AdvanceFrame()) {
        if (variant)
            SetAction(alive ? 715 : 9);
        else
            SetAction(kActionStoryCardPhase);
        return;
    }
    if (EnteredSequence(1)) {
        Spawn(900, x, y + 220.0f, {0.0f, 0.0f, 0.0f});
        actionWork1 = RandomInt(100) >= 50 ? 1 : 0;
        actionWork2 = kRainWindow[MatchLevel()];
    }
    if (EnteredSequence(5)) {
        SetAction(alive ? 715 : 9);
        return;
    }
    if (sequenceIndex == 1 && actionWork1 == 1) {
        if (actionTicks <= 60 && actionTicks % 4 == 0) SpawnMote(220.0f, 10.0f);
        if (actionTicks >= 120) {
            ClampOpponentAngle(45.0f, -45.0f);
            TurnToOpponent();
            NextSequence();
        }
    } else if (sequenceIndex == 3) {
        FireAimed(variant);
        if (actionTicks >= 90) NextSequence();
    }
}

void Jandra::UpdateGreatBarrage() {
    if (sequenceIndex <= 1) {
        ScaleVelocity(0.98f);
    }
    if (AdvanceFrame()) {
        gravity = 0.5f;
        SetAction(9);
        return;
    }
    const int32_t level = MatchLevel();
    if (EnteredSequence(1)) {
        Spawn(900, x, y + 100.0f, {0.0f, 0.0f, 14.0f});
        actionWork2 = kGreatCharge[level];
    }
    if (EnteredSequence(3)) actionWork2 = 120;
    const int32_t t = actionTicks;
    if (sequenceIndex == 1) {
        if (t % 2 == 0 && t <= actionWork2 - 60) SpawnMote(100.0f, 12.0f);
        if (t >= actionWork2) NextSequence();
    } else if (sequenceIndex == 3) {
        if (t % kGreatStep[level] == 0 && t < actionWork2) {
            PlayCharacterSe(kStorySe);
            const float p = RandomFloat(static_cast<uint32_t>(kGreatRange[level]));
            const float q = RandomFloat(75);
            const float a = p - 120.0f;
            const float v = 12.5f + q * 0.1f;
            const float h = RandomFloat(100);
            const float w = RandomFloat(100);
            const float h2 = RandomFloat(100);
            const float w2 = RandomFloat(100);
            Spawn(900, x + 50.0f - w, y + 170.0f + h, {a, v, 7.0f}, 1, facing);
            Spawn(900, x + 50.0f - w2, y + 170.0f + h2, {a, v, 7.0f}, 1,
                  static_cast<int8_t>(-facing));
            Spawn(900, x, y + 220.0f, {a, v, 4.0f}, 1, facing);
        }
        if (t >= 150) NextSequence();
    } else if (sequenceIndex == 4) {
        if (t >= 120) NextSequence();
    }
}

// ---- Reposition 715 -----------------------------------------------------------

void Jandra::EndReposition() {
    int16_t& state = DecisionState(*this);
    int16_t& timer = DecisionTimer(*this);
    auto great = [&] {
        state = static_cast<int16_t>(RandomInt(3) + 1);
        timer = 0;
        SetAction(712);
    };
    if (actionWork1 == 1) {
        if (timer > 0)
            SetAction(9);
        else
            great();
        return;
    }
    if (!target || target->health <= 0)
        SetAction(9);
    else if (timer >= 600)
        great();
    else
        SetAction(711);
}

void Jandra::UpdateReposition() {
    if (AdvanceFrame()) {
        EndReposition();
        return;
    }
    // The target: first work value y, second x.
    if (EnteredSequence(1)) {
        if (y <= GetGroundHeight()) {
            actionWork1 = 0;
            floatWork1 = RandomFloat(100) + 150.0f;
            flightAngle = RandomFloat(1080) + 100.0f;
        } else if (RandomInt(100) < 51) {
            actionWork1 = 1;
            floatWork1 = 0.0f;
            flightAngle = RandomFloat(1080) + 100.0f;
        } else {
            actionWork1 = 0;
            floatWork1 = RandomFloat(250) + 50.0f;
            flightAngle = RandomFloat(1080) + 100.0f;
        }
        facing = x <= flightAngle ? 1 : -1;
    }
    if (sequenceIndex == 1) {
        speedX = facing * (flightAngle - x) * 0.05f;
        speedY = (floatWork1 - y) * 0.05f;
        if (actionTicks > 59) NextSequence();
    } else if (sequenceIndex == 2) {
        ScaleVelocity(0.92f);
    }
}

// ---- Bolt volleys 720 and 721, the float 725 ------------------------------------

void Jandra::StoryDrift() {
    const bool toward = (x <= 640.0f && facing == 1) || (x > 640.0f && facing == -1);
    speedX = std::clamp(speedX + (toward ? 0.03f : -0.03f), -6.0f, 6.0f);
    speedY = std::clamp(speedY + (y >= 150.0f ? -0.0125f : 0.0125f), -2.5f, 2.5f);
}

void Jandra::FireVolley(float dartKind) {
    --actionWork2;
    ClampOpponentAngle(360.0f, -360.0f);
    const int32_t shots = static_cast<int32_t>(flightAngle);
    const int32_t ways = std::max<int32_t>(actionWork3, 1);
    const float spread = floatWork1;
    for (int32_t i = 0; i < shots; ++i) {
        PlayCharacterSe(kStorySe);
        for (int32_t j = 0; j < ways; ++j) {
            const float t =
                (static_cast<float>(i) - static_cast<float>(shots - 1) * 0.5f) * spread + aimAngle +
                static_cast<float>(j * (360 / ways));
            const float px = x + facing * CosDeg(-t) * 50.0f;
            const float py = y + 100.0f + SinDeg(-t) * 50.0f;
            Spawn(910, px, py, {t, 10.0f, dartKind});
            Spawn(910, px, py, {t, 10.0f, 4.0f});
        }
    }
}

void Jandra::UpdateStoryVolleys() {
    const bool floating = actionId == 721;
    if (floating) {
        StoryDrift();
    } else {
        if (StartFallIfUnsupported()) return;
        if (sequenceIndex <= 1) {
            ScaleVelocity(0.98f);
        }
    }
    if (AdvanceFrame()) {
        SetAction(725);
        if (floating) DecisionTimer(*this) = 120;
        return;
    }
    if (EnteredSequence(1)) {
        Spawn(910, x, y + 100.0f, {0.0f, 0.0f, 0.0f});
        const VolleyLevel& v = (floating ? kFloatVolleys : kGroundVolleys)[MatchLevel()];
        actionWork1 = v.interval;
        actionWork2 = v.volleys;
        actionWork3 = v.ways;
        flightAngle = v.shots;
        floatWork1 = v.spread;
    }
    if (sequenceIndex == 1) {
        if (actionWork2 <= 0)
            NextSequence();
        else if (actionTicks % std::max<int32_t>(actionWork1, 1) == 0)
            FireVolley(floating ? 6.0f : 5.0f);
    } else if (sequenceIndex == 2 && actionTicks >= 120) {
        NextSequence();
    }
}

// ---- Scene actions 788 and 798 --------------------------------------------------

void Jandra::UpdateSceneActions788() {
    const int16_t s = sequenceIndex;
    if (s == 15 || s == 17 || s == 18 || (s >= 22 && s <= 25)) {
        // Command 312 starts the fall of sequence 22 without a gravity; from
        // the story pose (gravity 0) it would never land.
        if (gravity <= 0.0f) gravity = 0.5f;
        speedY -= gravity;
        if (HasLanded()) {
            SettleOnGround();
            if (s == 15) {
                SelectSequence(16);
                ShakeCamera(2.0f);
                PlaySystemSe(22);
            } else if (s <= 18) {
                SelectSequence(19);
            } else {
                SetAction(10);
            }
            return;
        }
    }
    if (s == 20 && actionTicks >= 60) NextSequence();
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (EnteredSequence(17)) {
        Launch(0.0f, 12.0f, 2.0f);
    }
    if (EnteredSequence(22)) SelectSequence(6);
    if (EnteredSequence(23)) {
        speedY = 20.0f;
        gravity = 0.75f;
        SpawnEffect(63, x, y, facing, 1);
    }
}
