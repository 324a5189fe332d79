// Hovra's giant form: the spell card 605, steered by the buttons and the
// stick, and the story phase 730, steered by the card-driven control. Both
// are one state machine over the action's sequences; where the two differ
// the phase's rule is taken when `phase` is set.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/hovra/Hovra.h"

namespace {

// Sequences of the form.
enum : int16_t {
    kGrow = 0,
    kStand = 1,
    kWalk = 2,
    kCrouch = 3,
    kRise = 4,
    kAir = 5,
    kLand = 6,
    kSlam = 7,
    kStomp = 8,
    kThrow = 9,
    kAirSlam = 10,
    kAirLand = 11,
    kDive = 12,
    kDiveLand = 13,
    kShrink = 14,
    kDownSlam = 15,
    kAirKick = 16,
};

// Each attack of the spell's form costs these frames of its timer.
constexpr int16_t kAttackCost = 45;

}  // namespace

bool Hovra::InAirGiant() const { return y > GetGroundHeight() + 10.0f; }

void Hovra::GiantFan(bool phase, float dx, int32_t count, float step, float speed) {
    Fan(phase ? int16_t{920} : int16_t{855}, dx, count, step, speed, 0, 2.0f);
}

void Hovra::GiantAttack(int16_t s) {
    damageHalvingTimer = static_cast<int16_t>(damageHalvingTimer - kAttackCost);
    SelectSequence(s);
}

void Hovra::GiantShots921(bool high) {
    const int32_t level = MatchLevel();
    if (level == 0) return;
    Spawn(921, 420.0f, 200.0f, 1, {high ? -65.0f : 0.0f, 20.0f, 0.0f, 180.0f});
    if (level == 1) return;
    // Level 2: ten shots spread over 30 degrees; level 3: twenty over 70.
    const int32_t count = level == 2 ? 10 : 20;
    const uint32_t range = level == 2 ? 30u : 70u;
    for (int32_t i = 0; i < count; ++i) {
        const float r = RandomFloat(range);
        const float a = high ? r - (level == 2 ? 80.0f : 100.0f) : (level == 2 ? 15.0f : 35.0f) - r;
        const float s = 6.0f + 0.1f * RandomFloat(60);
        Spawn(921, 420.0f, 200.0f, 1, {a, s, 4.0f, 0.0f});
    }
}

// The sequence rules that run before the frame step; true when the update
// ends there.
bool Hovra::GiantSequenceStep(bool phase) {
    const int16_t s = sequenceIndex;
    const bool airborne = InAirGiant();
    const auto tapped = [this](int32_t b) { return DecisionPressed(b); };
    switch (s) {
        case kGrow:
            if (!phase && actionTicks == 0 && frameIndex == 0 && frameTimer == 0) {
                // The form's own declaration: its order differs from the
                // other spells' (the forecast before the card).
                StopTime(40);
                PlaySystemSe(23);
                Effect(115, 20.0f, 50.0f, facing);
                AdvanceWeatherForecast();
                UseHandCard(0, 0, 60);
                CutWeatherTimerOnSkillUse();
            }
            if (frameIndex >= 6 && frameIndex < 16) {
                centreX = centreY = 0.0f;
                scaleX = scaleY = 3.0f - floatWork1;
                floatWork1 *= 0.75f;
            }
            if (!phase && EnteredFrame(3)) ArmHits(1);
            return false;
        case kStand:
            speedX = 0.0f;
            if (airborne) {
                ClearVelocity();
                SelectSequence(kAir);
                return true;
            }
            y = GetGroundHeight();
            if (!phase && damageHalvingTimer < 1) {
                SelectSequence(kShrink);
                PlayCharacterSe(54);
                return true;
            }
            if (!phase && stickY > 0 && (tapped(0) || tapped(1) || tapped(2))) {
                GiantAttack(kDownSlam);
                return true;
            }
            for (int32_t b = 0; b < 3; ++b) {
                if (!tapped(b)) continue;
                if (phase)
                    SelectSequence(static_cast<int16_t>(kSlam + b));
                else
                    GiantAttack(static_cast<int16_t>(kSlam + b));
                return true;
            }
            if (phase) {
                if (fighterCounters[4] == 3) {
                    TurnToOpponent();
                    speedX = 4.0f;
                    SelectSequence(kWalk);
                    return true;
                }
                if (stickY < 0) {
                    speedX = speedY = 0.0f;
                    const int32_t along = facing * stickX;
                    floatWork1 = along > 0 ? 1.0f : along < 0 ? -1.0f : 0.0f;
                    SelectSequence(kCrouch);
                    return true;
                }
                return false;
            }
            if (stickX != 0) {
                facing = stickX > 0 ? 1 : -1;
                speedX = 4.0f;
                SelectSequence(kWalk);
                return true;
            }
            if (stickY < 0) {
                speedX = speedY = 0.0f;
                floatWork1 = 0.0f;
                SelectSequence(kCrouch);
                return true;
            }
            return false;
        case kWalk:
            if (phase) {
                static constexpr float kPace[4] = {3.0f, 4.0f, 4.5f, 5.0f};
                speedX = kPace[MatchLevel()];
                const int32_t wall = GetWallSide();
                if (wall == 1 && facing == -1) facing = 1;
                if (wall == -1 && facing == 1) facing = -1;
                return false;
            }
            speedX = 0.0f;
            if (airborne) {
                speedY = 0.0f;
                SelectSequence(kAir);
                return true;
            }
            y = GetGroundHeight();
            if (damageHalvingTimer == 0) {
                SelectSequence(kShrink);
                PlayCharacterSe(54);
                return true;
            }
            if (EnteredFrame(6)) ArmHits(1);
            for (int32_t b = 0; b < 3; ++b) {
                if (!tapped(b)) continue;
                GiantAttack(static_cast<int16_t>(kSlam + b));
                ArmHits(1);
                return true;
            }
            if (stickX == 0) {
                SelectSequence(kStand);
                return true;
            }
            facing = stickX > 0 ? 1 : -1;
            speedX = 4.0f;
            if (stickY < 0) {
                floatWork1 = 1.0f;
                speedX = speedY = 0.0f;
                SelectSequence(kCrouch);
                return true;
            }
            return false;
        case kRise:
        case kAir:
            speedY -= gravity;
            if (HasLanded()) {
                SettleOnGround();
                SelectSequence(kLand);
                PlayCharacterSe(phase ? 58 : 56);
                ShakeCamera(phase ? 10.0f : 4.0f);
                if (phase) ArmHits(1);
                GiantFan(phase, 0.0f, 8, 45.0f, 30.0f);
                return true;
            }
            if (phase) return false;
            for (int32_t b = 0; b < 3; ++b) {
                if (!tapped(b)) continue;
                static constexpr int16_t kAirAttacks[3] = {kAirSlam, kDive, kAirKick};
                GiantAttack(kAirAttacks[b]);
                ArmHits(1);
                if (b == 1) {
                    speedY = 5.0f;
                    gravity = 0.45f;
                }
                return true;
            }
            return false;
        case kLand:
        case kSlam:
        case kStomp:
        case kThrow:
        case kAirLand:
        case kDiveLand:
            if (!airborne) return false;
            ClearVelocity();
            SelectSequence(kAir);
            return true;
        case kAirSlam:
        case kAirKick:
        case kAirKick + 1:
            if (s != kAirSlam && phase) return false;
            speedY -= gravity;
            if (!HasLanded()) return false;
            SettleOnGround();
            SelectSequence(kAirLand);
            return true;
        case kDive:
            speedY -= gravity;
            if (HasLanded()) {
                SettleOnGround();
                ArmHits(1);
                PlayCharacterSe(58);
                ShakeCamera(10.0f);
                SelectSequence(kDiveLand);
                GiantFan(phase, 0.0f, 8, 45.0f, 30.0f);
            }
            return false;
        case kShrink:
            if (frameIndex != 0) return false;
            scaleX -= 0.03f;
            if (scaleX < 0.333f) {
                scaleX = scaleY = 0.333f;
                NextFrame();
                return true;
            }
            scaleY = scaleX;
            return false;
        default: return false;
    }
}

// The rules of a sequence that has just begun; true when the update ends.
bool Hovra::GiantSequenceStarts(bool phase) {
    const int16_t s = sequenceIndex;
    if (!EnteredSequence(s)) return false;
    switch (s) {
        case kStand: scaleX = scaleY = 1.0f; return false;
        case kRise:
            if (phase) {
                static constexpr float kCap[4] = {6.0f, 8.0f, 10.0f, 12.0f};
                speedY = 15.0f;
                gravity = 0.5f;
                const float toward = target ? (target->x - x) * facing / 60.0f : 0.0f;
                speedX = std::clamp(toward, 0.0f, kCap[MatchLevel()]);
            } else {
                speedY = 10.0f;
                gravity = 0.3f;
                speedX = 5.0f * floatWork1;
            }
            GiantFan(phase, 0.0f, 8, 45.0f, 30.0f);
            return false;
        case kSlam:
        case kStomp:
        case kThrow:
        case kAirSlam:
        case kDive:
        case kShrink: SelectSequence(kStand); return true;
        case kDownSlam:
            if (phase) return false;
            SetAction(0);
            scaleX = scaleY = 1.0f;
            return true;
        case kAirKick:
            if (phase) return false;
            SelectSequence(kStand);
            return true;
        default: return false;
    }
}

void Hovra::GiantFrameEvents(bool phase) {
    const int16_t s = sequenceIndex;
    const auto blow = [this](int32_t sound, float shake) {
        ArmHits(1);
        PlayCharacterSe(sound);
        ShakeCamera(shake);
    };
    switch (s) {
        case kGrow:
            if (!phase && frameIndex >= 6) damageHalvingTimer = 600;
            if (EnteredFrame(6)) {
                Spawn(phase ? 920 : 855, 0.0f, 0.0f, -1, {0.0f, 0.0f, 0.0f});
                GiantFan(phase, 40.0f, 8, 45.0f, 30.0f);
                PlayCharacterSe(53);
            }
            if (EnteredFrame(16)) scaleX = scaleY = 1.0f;
            return;
        case kStand:
            if (!phase && EnteredFrame(3)) ArmHits(1);
            return;
        case kWalk:
            if (phase && (EnteredFrame(2) || EnteredFrame(6))) ArmHits(1);
            if (EnteredFrame(3) || EnteredFrame(7)) {
                PlayCharacterSe(56);
                ShakeCamera(2.0f);
                GiantFan(phase, 70.0f, 6, 60.0f, 20.0f);
            }
            return;
        case kCrouch:
            if (!phase && EnteredFrame(4)) ArmHits(1);
            return;
        case kSlam:
            if (!EnteredFrame(10)) return;
            blow(57, 10.0f);
            GiantFan(phase, 420.0f, 8, 45.0f, 30.0f);
            if (phase) GiantShots921(false);
            return;
        case kStomp:
            if (!EnteredFrame(6)) return;
            blow(58, 10.0f);
            Fan(855, 310.0f, 8, 45.0f, 30.0f, 0, 2.0f);
            return;
        case kThrow:
            if (!EnteredFrame(7)) return;
            blow(57, 10.0f);
            Fan(855, 240.0f, 8, 45.0f, 30.0f, 0, 2.0f);
            if (phase)
                GiantShots921(true);
            else
                Spawn(855, 250.0f, 460.0f, 1, {-65.0f, 20.0f, 5.0f, 180.0f});
            return;
        case kAirSlam:
            if (!EnteredFrame(4)) return;
            ArmHits(1);
            PlayCharacterSe(57);
            return;
        case kDownSlam:
            if (phase || !EnteredFrame(7)) return;
            PlayCharacterSe(58);
            ShakeCamera(10.0f);
            Spawn(855, 210.0f, 0.0f, 1, {0.0f, 7.0f, 3.0f});
            return;
        case kAirKick:
            if (phase || !EnteredFrame(3)) return;
            ArmHits(1);
            speedY = 12.0f;
            gravity = 0.3f;
            speedX = std::min(speedX + 4.0f, 5.0f);
            PlayCharacterSe(57);
            return;
        default: return;
    }
}

void Hovra::UpdateGiant() {
    const bool phase = actionId == 730;
    if (!phase) ShowSpellBackground(5, 2);
    if (GiantSequenceStep(phase)) return;
    if (AdvanceFrame()) {
        if (phase) {
            SetAction(kActionStoryCardPhase);
            scaleX = scaleY = 1.0f;
        } else {
            SelectSequence(kStand);
        }
        return;
    }
    if (GiantSequenceStarts(phase)) return;
    GiantFrameEvents(phase);
}
