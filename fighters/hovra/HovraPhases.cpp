// Hovra's story-phase moves: the scripted dashes 707 and 708, the charges
// 710 and 711, the throw 720, the homing flight 740 and the rise 750 with
// its whirl 751. They scale with the match level and end in the story pose
// 700.
#include <algorithm>
#include <cmath>

#include "engine/MathUtil.h"
#include "fighters/hovra/Hovra.h"

namespace {

// The flight 740 by match level: top speed, turn per update (degrees) and
// the updates between its seeker orbs.
constexpr float kFlightTopSpeed[4] = {6.0f, 7.0f, 8.0f, 10.0f};
constexpr float kFlightTurn[4] = {0.8f, 1.0f, 1.25f, 1.5f};
constexpr int32_t kFlightOrbEvery[4] = {10, 7, 5, 4};
// Updates of homing before the flight tires, and before it bursts.
constexpr int16_t kFlightTires = 600;
constexpr int16_t kFlightBursts = 689;

}  // namespace

bool Hovra::StartPhaseAction() {
    switch (actionId) {
        case 710:
        case 711:
        case 720: ClearVelocity(); return true;
        case 605:
        case 730:
            actionWork1 = 0;
            floatWork1 = 2.0f;
            ArmInPlace(1);
            return true;
        case 740:
            floatWork1 = flightAngle = floatWork4 = 0.0f;
            actionWork1 = actionWork2 = actionWork3 = 0;
            remainingHits = 0;
            StartInPlace();
            return true;
        case 750: return true;
        case 751:
            ClearVelocity();
            floatWork1 = 0.0f;
            remainingHits = 0;
            contactState = 0;
            keepMomentum = 0;
            actionWork1 = actionWork2 = 0;
            return true;
        default: return false;
    }
}

bool Hovra::UpdatePhaseAction() {
    static constexpr ActionRow<Hovra> kRows[] = {
        {605, 605, &Hovra::UpdateGiant},        {730, 730, &Hovra::UpdateGiant},
        {707, 707, &Hovra::UpdateDash707},      {708, 708, &Hovra::UpdateHop708},
        {710, 711, &Hovra::UpdateCharge},       {720, 720, &Hovra::UpdatePhaseThrow},
        {740, 740, &Hovra::UpdateHomingFlight}, {750, 750, &Hovra::UpdateRise},
        {751, 751, &Hovra::UpdateWhirl},
    };
    return RunActionRow(*this, kRows);
}

void Hovra::UpdateDash707() { StoryDashStep(false, false); }

void Hovra::UpdateHop708() { StoryBackHopStep(true); }

void Hovra::UpdateCharge() {
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (EnteredSequence(1)) {
        const bool pull = actionId == 710;
        PlayCharacterSe(pull ? 15 : 25);
        Spawn(pull ? 900 : 901, 0.0f, 100.0f, -1, {0.0f, 0.0f, 0.0f});
    }
    if (sequenceIndex != 1) return;
    if (actionTicks % 10 == 0) ShakeCamera(4.0f);
    static constexpr int16_t kChargeLength[4] = {120, 180, 240, 240};
    if (actionTicks >= kChargeLength[MatchLevel()]) NextSequence();
}

void Hovra::UpdatePhaseThrow() {
    if (StartFallIfUnsupported()) return;
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (EnteredSequenceInto(1, kActionStand)) return;
    if (!EnteredFrame(0, 7)) return;
    ShakeCamera(10.0f);
    static constexpr float kLauncherWord[4] = {41.0f, 81.0f, 121.0f, 200.0f};
    const int32_t level = MatchLevel();
    Spawn(910, 100.0f, 0.0f, 1, {kLauncherWord[level], 8.0f, 9.0f});
    // From level 2 a second launcher runs the other way.
    if (level >= 2)
        SpawnObjectWith(910, x + 100.0f * facing, y, static_cast<int8_t>(-facing), 1,
                        {kLauncherWord[level], 8.0f, 9.0f}, 4);
    Effect(127, 0.0f, 0.0f, facing, -1);
    PlayCharacterSe(59);
}

float Hovra::HeadingToOpponent() const {
    if (!target) return floatWork3;
    return -Atan2Deg(target->y - y, (target->x - x) * facing);
}

void Hovra::FlightOrb(bool passRadius, float kind) {
    const float a = RandomFloat(360);
    const float r = RandomFloat(120);
    // A point on a circle round Hovra, not mirrored by the facing.
    SpawnObjectWith(930, x + CosDeg(-a) * r, y + SinDeg(-a) * r, facing, 1,
                    {a, passRadius ? r : 0.0f, kind}, 4);
}

// The homing part of the flight; true when the flight bursts and the
// update ends.
bool Hovra::FlightHoming() {
    const int32_t level = MatchLevel();
    ++actionWork1;
    if (actionWork1 > kFlightTires) {
        remainingHits = 0;
        flightAngle = std::max(flightAngle - 0.2f, 0.0f);
        floatWork4 += 0.05f;
        if (actionWork1 > kFlightBursts) {
            Motes(8, 13, 12.0f);
            SetAlpha(255);
            speedY = 15.0f;
            gravity = 0.2f;
            NextSequence();
            return true;
        }
    } else {
        if (contactState == 6) ArmHits(1);
        if (contactState != 0 && ++actionWork3 >= 5) {
            actionWork3 = 0;
            ArmHits(1);
        }
        const float t = HeadingToOpponent();
        if (CosDeg(t - floatWork3) > 0.0f)
            flightAngle += 0.25f;
        else
            flightAngle = std::max(flightAngle - 0.05f, 0.0f);
        flightAngle = std::min(flightAngle, kFlightTopSpeed[level]);
        // The short way round: the whole degrees of the difference, within
        // -180..180.
        int32_t d = TruncToInt32(t - floatWork3) % 360;
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        const float limit = kFlightTurn[level];
        if (static_cast<float>(std::abs(d)) > limit)
            floatWork3 += d > 0 ? limit : -limit;
        else
            floatWork3 = t;
        if (actionTicks % kFlightOrbEvery[level] == 0) {
            PlayCharacterSe(60);
            FlightOrb(false, 4.0f);
        }
    }
    SetVelocityFromAngle(floatWork3, flightAngle);
    speedY += floatWork4;
    return false;
}

// The fall of sequences 2..4; true when it landed (in 5) and the update
// ends.
bool Hovra::FlightFallLands() {
    if (sequenceIndex < 2 || sequenceIndex > 4) return false;
    speedY -= gravity;
    if (!HasLanded()) return false;
    SettleOnGround();
    SelectSequence(5);
    return true;
}

void Hovra::UpdateHomingFlight() {
    if (FlightFallLands()) return;
    if (sequenceIndex == 1) {
        defenceFactor = 0.2f;
        if (actionTicks % 6 == 0) FlightOrb(true, 1.0f);
        if (floatWork1 > 0.0f) {
            speedY = floatWork1;
            floatWork1 *= 0.95f;
            if (floatWork1 <= 0.1f) floatWork1 = speedY = 0.0f;
        }
        if (floatWork1 == 0.0f && ++actionWork1 > 9) {
            floatWork1 = -1.0f;
            remainingHits = 1;
            floatWork3 = HeadingToOpponent();
            actionWork1 = 0;
        }
        if (floatWork1 == -1.0f && FlightHoming()) return;
    }
    // The fall takes a second step of gravity.
    if (FlightFallLands()) return;
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (EnteredSequence(1)) floatWork1 = 25.0f;
    if (sequenceIndex != 0) return;
    if (EnteredFrame(3)) {
        Motes(8, 13, 12.0f);
        PlayCharacterSe(19);
    }
    if (frameIndex >= 2 && actionTicks % 2 == 0) {
        const float a = RandomFloat(360);
        const float s = 5.0f + RandomFloat(5);
        const float oy = 30.0f + RandomFloat(60);
        const float ox = -30.0f + RandomFloat(60);
        SpawnObjectWith(817, x + ox, y + oy, facing, 1, {a, s, 5.0f}, 4);
    }
    if (frameIndex == 3) SetAlpha(static_cast<uint8_t>(std::max(Alpha() - 15, 0)));
}

void Hovra::UpdateRise() {
    if (sequenceIndex == 1) {
        speedY -= gravity;
        if (speedY <= 0.0f) {
            speedY = 0.0f;
            gravity = 0.0f;
            SetAction(751);
            return;
        }
    }
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (EnteredSequence(1)) {
        Launch(0.0f, 15.0f, 0.5f);
    }
}

void Hovra::UpdateWhirl() {
    if (AdvanceInto(kActionStoryCardPhase)) return;
    const int32_t level = MatchLevel();
    if (EnteredFrame(0, 2)) {
        const float orb = level <= 1 ? 7.0f : level == 2 ? 8.0f : 9.0f;
        Spawn(940, -10.0f, 250.0f, 1, {0.0f, 0.0f, orb});
        Spawn(940, -10.0f, 250.0f, 1, {0.0f, 0.0f, 3.0f});
        Spawn(940, -10.0f, 250.0f, -1, {0.0f, 0.0f, 18.0f});
    }
    if (sequenceIndex == 1) {
        static constexpr float kPull[4] = {3.0f, 4.0f, 5.0f, 6.0f};
        ShakeCamera(2.0f);
        floatWork1 = std::min(floatWork1 + 0.1f, kPull[level]);
        // Toward Hovra whichever way the opponent faces.
        const bool facesAway = target && ((target->x > x && target->facing == 1) ||
                                          (target->x < x && target->facing == -1));
        carrySpeed = facesAway ? -floatWork1 : floatWork1;
        if (actionTicks >= 300) {
            NextSequence();
            return;
        }
    }
    if (EnteredFrame(2, 2)) {
        TurnToOpponent();
        actionWork2 = 1;
        Fan(811, 40.0f, 6, 60.0f, 30.0f, 8, 1.0f);
    }
    if (EnteredFrame(2, 9)) gravity = 0.2f;
    if (sequenceIndex == 2 || sequenceIndex == 3) {
        speedY -= gravity;
        LandIntoSequence(4);
    }
}
