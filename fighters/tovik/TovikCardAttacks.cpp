// Tovik's story moves 707 and 708 and the attacks of its card-driven control
// (710, 720, 721, 730 and 730's continuation 733). The attacks follow the
// match difficulty: longer streams, wider fans and shorter pauses as it
// grows; a difficulty outside 0..3 leaves the tables unapplied.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/tovik/Tovik.h"

namespace {

// By difficulty (easy, normal, hard, lunatic).
struct SpiralRow {
    int16_t length, streamEnd, spread;
    float base;
};
constexpr SpiralRow kSpiral[4] = {
    {300, 120, 10, 1.5f}, {300, 240, 20, 1.0f}, {300, 270, 30, 0.5f}, {300, 290, 45, 0.25f}};
constexpr int16_t kSpiralClose[4] = {150, 150, 120, 90};
struct ChargeRow {
    int16_t length;
    float count, step;
};
constexpr ChargeRow kCharge[4] = {{180, 3, 45}, {150, 3, 45}, {120, 4, 40}, {120, 5, 40}};
constexpr int16_t kAfterFan[4] = {150, 150, 120, 90};
struct BomberRow {
    int16_t length;
    float beam;
};
constexpr BomberRow kBomber[4] = {{240, 1.0f}, {180, 1.0f}, {150, 1.5f}, {120, 2.0f}};
constexpr BomberRow kSpin[4] = {{180, 1.0f}, {120, 1.0f}, {90, 1.5f}, {60, 2.0f}};

// The difficulty as a table row, or -1 outside the tables.
int32_t Row() { return g_cpuLevel >= 0 && g_cpuLevel <= 3 ? g_cpuLevel : -1; }

}  // namespace

void Tovik::RingSpark(bool eight) {
    const float a = RandomFloat(360);
    const float r = 200.0f + RandomFloat(400);
    const float k = eight ? RandomFloat(8) : (RandomInt(100) >= 50 ? 1.0f : 0.0f);
    SpawnAt(970, x + facing * (r * CosDeg(-a) + AnchorX()), y - AnchorY() + r * SinDeg(-a), facing,
            1, {a, r, k});
}

bool Tovik::ChargeSparks(int32_t every) {
    if (actionTicks % every == 0 && actionTicks <= actionWork1 - 30) RingSpark(true);
    return actionTicks >= actionWork1;
}

void Tovik::FanOfOrbs() {
    for (int i = 0; static_cast<float>(i) < floatWork1; ++i) {
        // Centred on the aim.
        const float a = static_cast<float>(i) * flightAngle -
                        flightAngle * (floatWork1 - 1.0f) * 0.5f + aimAngle;
        const float s = 8.0f + RandomFloat(20) * 0.1f;
        SpawnAt(910, x + facing * (50.0f * CosDeg(-a) + AnchorX()),
                y - AnchorY() + 50.0f * SinDeg(-a), facing, 1, {a, s, 0.0f});
    }
}

bool Tovik::StartCardAttack() {
    switch (actionId) {
        case 707:
        case 720:
        case 721:
        case 722:
        case 730: ClearVelocity(); return true;
        case 708:
            ClearVelocity();
            actionWork1 = 0;
            return true;
        case 710:
        case 711:
            ClearVelocity();
            TurnToOpponent();
            return true;
        case 733:
            // The velocity of 730 carries on.
            actionWork1 = 0;
            floatWork1 = 0.0f;
            actionWork2 = 0;
            return true;
        default: return false;
    }
}

bool Tovik::UpdateCardAttack() {
    switch (actionId) {
        case 707: UpdateStoryDash707(); return true;
        case 708: UpdateStoryHop708(); return true;
        case 710: UpdateSpiral710(); return true;
        case 720: UpdateChargeFan(false); return true;
        case 721: UpdateChargeFan(true); return true;
        case 730: UpdateBomber730(); return true;
        case 733: UpdateSpin733(); return true;
        default: return false;
    }
}

void Tovik::UpdateStoryDash707() { StoryDashStep(true, false); }

void Tovik::UpdateStoryHop708() {
    if ((sequenceIndex == 0 || sequenceIndex == 2) && StartFallIfUnsupported()) return;
    if (sequenceIndex == 2) speedX = std::min(speedX + 2.0f, 0.0f);
    if (!IsStandingOnGround()) {
        if (actionTicks % 5 == 0) {
            const float h = static_cast<float>(RandomUInt32() % 200u);
            const float w = static_cast<float>(RandomUInt32() % 100u);
            SpawnEffect(124, x + 50.0f - w, y + h, static_cast<int8_t>(-facing), 1);
        }
        speedY -= 0.5f;
        const float ground = GetGroundHeight();
        if (y + speedY <= ground && speedY < 0.0f) {
            speedY = 0.0f;
            y = ground;
            SelectSequence(2);
            return;
        }
    }
    if (Tick(kActionStoryCardPhase)) return;
    if (EnteredSequence(1)) {
        speedX = -14.0f;
        speedY = 4.0f;
        const auto back = static_cast<int8_t>(-facing);
        SpawnEffect(125, x, y + 80.0f, back, 1);
        SpawnEffect(126, x, y + 80.0f, back, 1);
        PlaySystemSe(31);
    }
}

void Tovik::UpdateSpiral710() {
    if (StartFallIfUnsupported()) return;
    if (sequenceIndex == 0 && actionTicks % 10 == 0) RingSpark(false);
    if (sequenceIndex == 1) {
        if (actionTicks % 10 == 0 && actionTicks <= actionWork1 - 30) RingSpark(true);
        if (actionTicks % 3 == 0 && actionTicks <= actionWork2) {
            const float a = floatWork4;
            const float d = 100.0f + RandomFloat(25);
            const float v = RandomFloat(4);
            const float s = floatWork3 + RandomFloat(actionWork3) * 0.1f;
            SpawnAt(900, x + facing * (d * CosDeg(-a) + AnchorX()), y - AnchorY() + d * SinDeg(-a),
                    facing, 1, {a, d, v, s});
            floatWork4 -= 23.0f;  // the stream turns 23 degrees a shot
        }
        if (actionTicks >= actionWork1) {
            NextSequence();
            TurnToOpponent();
            return;
        }
    }
    if (sequenceIndex == 3 && actionTicks > actionWork1) {
        NextSequence();
        return;
    }
    if (Tick()) return;
    const int32_t row = Row();
    if (EnteredSequence(1)) {
        if (row >= 0) {
            actionWork1 = kSpiral[row].length;
            actionWork2 = kSpiral[row].streamEnd;
            actionWork3 = kSpiral[row].spread;
            floatWork3 = kSpiral[row].base;
        }
        floatWork4 = 0.0f;
    }
    if (EnteredSequence(3)) {
        PlayCharacterSe(21);
        if (row >= 0) actionWork1 = kSpiralClose[row];
    }
}

void Tovik::UpdateChargeFan(bool jump) {
    const int16_t chargeSeq = jump ? 3 : 1;
    const int16_t fanSeq = jump ? 5 : 2;
    if (!jump || sequenceIndex == 0 || sequenceIndex == 8) {
        if (StartFallIfUnsupported()) return;
    } else {
        speedY -= gravity;
        if (Lands()) {
            SelectSequence(8);
            return;
        }
    }
    if (!jump && sequenceIndex == 0 && actionTicks % 10 == 0) RingSpark(false);
    if (sequenceIndex == chargeSeq) {
        if (jump) {
            ScaleVelocity(0.98f);
        }
        if (ChargeSparks(2)) {
            if (jump) TurnToOpponent();
            NextSequence();
            TurnToOpponent();
            return;
        }
    }
    if (!jump && sequenceIndex == 3 && actionTicks > actionWork1) {
        NextSequence();
        return;
    }
    if (jump && sequenceIndex == 5 && actionTicks > 60) {
        NextSequence();
        return;
    }
    if (Tick()) return;
    const int32_t row = Row();
    if (jump && EnteredSequence(1)) {
        Launch(-3.0f, 15.0f, 0.4f);
    }
    if (EnteredSequence(chargeSeq)) {
        if (jump) gravity = 0.0f;
        if (row >= 0) {
            actionWork1 = kCharge[row].length;
            floatWork1 = kCharge[row].count;
            flightAngle = kCharge[row].step;
        }
    }
    const bool fires = jump ? EnteredSequence(fanSeq) : EnteredFrame(fanSeq, 2);
    if (fires) {
        PlayCharacterSe(29);
        if (jump) {
            // Always downward, whatever the opponent's height.
            ClampOpponentAngle(90.0f, 45.0f);
            Launch(-6.0f, 10.0f, 0.35f);
        } else {
            ClampOpponentAngle(45.0f, -45.0f);
        }
        FanOfOrbs();
        if (row >= 0) actionWork1 = kAfterFan[row];
    }
}

void Tovik::UpdateBomber730() {
    if (sequenceIndex == 0 || sequenceIndex == 1 || sequenceIndex == 6) {
        if (StartFallIfUnsupported()) return;
    } else {
        speedY -= gravity;
        if (sequenceIndex == 5 && Lands()) {
            NextSequence();
            return;
        }
    }
    if (sequenceIndex == 0 && actionTicks % 10 == 0) RingSpark(false);
    if (sequenceIndex == 1 && ChargeSparks(2)) {
        NextSequence();
        TurnToOpponent();
        return;
    }
    if (sequenceIndex == 3) {
        // Drifts toward the point 320 from the stage edge behind it and
        // toward height 150.
        if ((facing == 1 && x > 320.0f) || (facing == -1 && x < 960.0f))
            speedX -= 0.05f;
        else
            speedX += 0.05f;
        speedX = std::clamp(speedX, -12.0f, 12.0f);
        speedY += y >= 150.0f ? -0.025f : 0.025f;
        speedY = std::clamp(speedY, -4.5f, 4.5f);
        if (actionTicks > actionWork1) {
            NextSequence();
            return;
        }
    }
    if (Tick()) return;
    if (EnteredSequence(1)) {
        const int32_t row = Row();
        if (row >= 0) {
            actionWork1 = kBomber[row].length;
            floatWork1 = kBomber[row].beam;
        }
        Spawn(920, AnchorX(), -AnchorY(), {0.0f, 0.0f, 4.0f});
    }
    if (EnteredFrame(2, 2)) {
        PlayCharacterSe(10);
        Spawn(920, AnchorX(), -AnchorY(), {0.0f, 25.0f, 10.0f, floatWork1});
        actionWork1 = 180;
    }
    if (EnteredSequence(5)) SetActionSequence(733, 2);
}

void Tovik::UpdateSpin733() {
    if (sequenceIndex <= 1 || sequenceIndex == 8) {
        if (StartFallIfUnsupported()) return;
    } else {
        speedY -= gravity;
        if (sequenceIndex == 7 && Lands()) {
            NextSequence();
            rotationZ = 0.0f;
            return;
        }
    }
    if (sequenceIndex == 2 || sequenceIndex == 3) {
        ScaleVelocity(0.98f);
    }
    if (sequenceIndex == 2 && actionTicks % 10 == 0) RingSpark(false);
    if (sequenceIndex == 3 && ChargeSparks(2)) {
        NextSequence();
        TurnToOpponent();
        return;
    }
    if (sequenceIndex == 5) {
        // The spin about the anchor point, drifting to the middle at 270.
        flightAngle = std::min(flightAngle + 0.02f, 3.0f);
        centreX = AnchorX();
        centreY = -AnchorY();
        rotationZ += flightAngle;
        const float toward = x < 640.0f ? 1.0f : x > 640.0f ? -1.0f : 0.0f;
        speedX = std::clamp(speedX + 0.04f * toward * facing, -6.0f, 6.0f);
        speedY += y >= 270.0f ? -0.0125f : 0.0125f;
        speedY = std::clamp(speedY, -2.5f, 2.5f);
        if (actionTicks > actionWork1) {
            speedY = 7.5f;
            gravity = 0.25f;
            rotationZ = static_cast<float>(TruncToInt32(rotationZ) % 360) - 720.0f;
            NextSequence();
            return;
        }
    }
    if (sequenceIndex == 6 || sequenceIndex == 7) rotationZ *= 0.92f;
    if (Tick()) return;
    if (EnteredSequence(3)) {
        const int32_t row = Row();
        if (row >= 0) {
            actionWork1 = kSpin[row].length;
            floatWork1 = kSpin[row].beam;
        }
    }
    if (EnteredSequence(5)) {
        PlayCharacterSe(10);
        SpawnAt(920, x + facing * (AnchorX() + 200.0f), y - AnchorY(), facing, 1,
                {0.0f, 25.0f, 12.0f, floatWork1});
        actionWork1 = TruncToInt16(240.0f + RandomFloat(150));
    }
}

bool Tovik::CardAttackStep(int group) {
    int16_t& timer = fighterCounters[2];
    int16_t& phase = fighterCounters[3];
    if (group == 0) {
        if (timer < 1) timer = static_cast<int16_t>(600 + RandomInt(180));
        phase = 2;
        SetAction(710);
        return true;
    }
    if (timer >= 1) return true;
    timer = static_cast<int16_t>(240 + RandomInt(180));
    phase = 2;
    int16_t action = 730;
    if (group == 1) {
        const float d = target ? std::fabs(target->x - x) : 0.0f;
        // A far opponent, or a coin, lets the ground fan be chosen.
        const bool ground = d > 300.0f || RandomInt(100) > 50;
        action = ground && RandomInt(100) > 30 ? 720 : 721;
    }
    TurnToOpponent();
    SetAction(action);
    return true;
}
