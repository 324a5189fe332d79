// Feldra's special moves in their first version (the one every skill has
// without a card): the seeker fan of skill 0 (500..503), the sweeping beam
// of skill 1 (520..523), the wisp ring of skill 2 (540..543) and the petal
// rush of skill 3 (560, 561); and of the third version of skill 0, the bomb
// stream (510..513). The skill cards' other versions are in
// FeldraSkillVersions.cpp.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/feldra/Feldra.h"

namespace {

constexpr int16_t kSeeker = 810;
constexpr int16_t kBomb = 812;
constexpr int16_t kBeam = 815;
constexpr int16_t kWisp = 820;
constexpr int16_t kPetal = 825;

}  // namespace

// ---- Starts -------------------------------------------------------------------

bool Feldra::StartSpecial() {
    switch (actionId) {
        case 500:
        case 501:
        case 502:
        case 503:
        case 510:
        case 511:
        case 512:
        case 513:
            bonusIndex = actionId >= 510 ? 8 : 0;
            if (actionId % 10 <= 1)
                ClearVelocity();
            else
                HangInAir();
            keepMomentum = 0;
            ActionFlag() = 0;
            contactState = 1;
            if (actionId >= 510) StreamClock() = 0.0f;
            return true;
        case 520:
        case 521:
        case 522:
        case 523:
            bonusIndex = 1;
            StartStillOrHanging(actionId >= 522);
            return true;
        case 540:
        case 541:
        case 542:
        case 543:
            bonusIndex = 2;
            if (actionId <= 541) {
                StartInPlace();
            } else {
                gravity = 0.0f;
                contactState = 0;
                ScaleVelocity(0.1f);
            }
            ActionFlag() = ActionCounter() = actionWork4 = actionWork5 = 0;
            HoldFlag() = 0;
            return true;
        case 560:
        case 561:
            bonusIndex = 3;
            ArmInPlace(1);
            HoldFlag() = 1;
            return true;
        default: return false;
    }
}

// ---- Helpers ------------------------------------------------------------------

void Feldra::PayForMove() {
    ConsumeSpirit(200, 120);
    AddCardGaugeScaled(50);
}

// The ground frames of a special: true when the move is over.
bool Feldra::GroundSpecialStep() {
    if (StartFallIfUnsupported()) return true;
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(0);
        return true;
    }
    return false;
}

// The air frames of skills 0 and 1: the fighter hangs until the frame that
// gives it gravity; a landing goes to sequence 2. True when the move is over
// for this frame.
bool Feldra::AirSpecialStep(int16_t gravityFrame, int16_t landFromFrame) {
    if (sequenceIndex == 2) {
        if (StartFallIfUnsupported()) return true;
    } else {
        speedY -= gravity;
        if (frameIndex >= landFromFrame && HasLanded()) {
            SelectSequence(2);
            SettleOnGround();
            return true;
        }
    }
    if (AdvanceInto(0)) return true;
    if (EnteredSequence(1) || EnteredSequence(2)) {
        SetAction(9);
        return true;
    }
    if (EnteredFrame(0, gravityFrame)) gravity = 0.4f;
    return false;
}

// ---- Scripts ------------------------------------------------------------------

bool Feldra::UpdateSpecial() {
    switch (actionId) {
        case 500:
        case 501:
        case 502:
        case 503: UpdateSkill0(); return true;
        case 510:
        case 511:
        case 512:
        case 513: UpdateBombStream(); return true;
        case 520:
        case 521:
        case 522:
        case 523: UpdateSkill1(); return true;
        case 540:
        case 541:
        case 542:
        case 543: UpdateSkill2(); return true;
        case 560:
        case 561: UpdateSkill3(); return true;
        default: return false;
    }
}

// A fan of seekers that fly off to the screen's edge and come back as three
// shots aimed at the opponent; the fan widens with the card's level.
void Feldra::UpdateSkill0() {
    bonusIndex = 0;
    const bool ground = actionId <= 501;
    if (ground ? GroundSpecialStep() : AirSpecialStep(11, 11)) return;
    if (!EnteredFrame(0, 4)) return;
    const int32_t level = bonusTable[0];
    const int32_t bound = level < 1 ? 40 : level <= 3 ? 50 : 60;
    const float base = (actionId == 500 || actionId == 502) ? -20.0f : -110.0f;
    for (int32_t i = 0; i < bound; i += 10)
        Spawn(kSeeker, 38.0f, 177.0f, base - static_cast<float>(i), 6.0f, 12.0f);
    PayForMove();
    PlayCharacterSe(10);
}

// A stream of bombs traced along an arc in front of the fighter. The air
// forms hang without gravity until they land, which stops the stream.
void Feldra::UpdateBombStream() {
    bonusIndex = 8;
    const bool ground = actionId <= 511;
    if (ground) {
        if (StartFallIfUnsupported()) return;
    } else if (sequenceIndex == 1) {
        if (StartFallIfUnsupported()) return;
    } else if (sequenceIndex == 0 && HasLanded()) {
        SettleOnGround();
        NextSequence();
        ActionFlag() = 0;
    }
    if (ActionFlag() == 1) {
        const float t = StreamClock();
        const bool b = actionId == 510 || actionId == 512;
        if (t < (b ? 16.0f : 30.0f)) {
            const float a = 80.0f - 9.0f * t;
            const float s = b ? 2.0f + 16.0f * SinDeg(12.0f * t) : 2.0f + 20.0f * SinDeg(10.0f * t);
            const int32_t p[4] = {FloatParameter(a), FloatParameter(s), FloatParameter(0.0f),
                                  FloatParameter(t)};
            const float dx = 5.0f * t - 85.0f + 100.0f * CosDeg(a);
            SpawnObject(kBomb, x + dx * static_cast<float>(facing),
                        y + 120.0f + 40.0f * SinDeg(9.0f * t - 80.0f), facing, 1, p, 4);
        }
        StreamClock() = t + 1.0f;
    }
    if (AdvanceInto(0) || EnteredSequenceInto(1, ground ? 0 : 9)) return;
    if (!ground && EnteredFrame(0, 11)) gravity = 0.5f;
    if (EnteredFrame(0, 3)) {
        PayForMove();
        PlayCharacterSe(10);
        ActionFlag() = 1;
    }
}

// A hand glow and five beams that sweep from the hand.
void Feldra::UpdateSkill1() {
    bonusIndex = 1;
    const bool ground = actionId <= 521;
    if (ground) {
        if (GroundSpecialStep()) return;
    } else {
        if (sequenceIndex == 2) {
            if (StartFallIfUnsupported()) return;
        } else {
            speedY -= gravity;
            if (LandIntoSequence(2)) return;
        }
        if (AdvanceInto(0)) return;
        if (EnteredSequence(1) || EnteredSequence(2)) {
            SetAction(9);
            return;
        }
        if (EnteredFrame(0, 17)) gravity = 0.4f;
    }
    if (!EnteredFrame(0, 6)) return;
    contactState = 1;
    Spawn(kBeam, 95.0f, 150.0f, 0.0f, 0.0f, 0.0f);
    const int32_t level = bonusTable[1];
    const float length = level >= 3 ? 3.0f : level >= 1 ? 2.0f : 1.0f;
    const bool b = actionId == 520 || actionId == 522;
    for (int32_t n = 0; n < 5; ++n) {
        const float i = static_cast<float>(n * (b ? 5 : 8));
        Spawn(kBeam, 95.0f, 150.0f, i - (b ? 10.0f : 16.0f), 0.0f, length);
    }
    PayForMove();
    PlayCharacterSe(12);
}

// Six wisps that open as a ring around the hand: the C forms drift off
// forward and up, the B forms stay while the move lasts.
void Feldra::UpdateSkill2() {
    bonusIndex = 2;
    if (actionId <= 541) {
        if (StartFallIfUnsupported()) return;
        if (AdvanceInto(0)) return;
    } else {
        if (sequenceIndex == 4) {
            if (StartFallIfUnsupported()) return;
        } else {
            speedY -= gravity;
            if (LandIntoSequence(4)) return;
        }
        if (AdvanceInto(0)) return;
        if (EnteredSequenceInto(4, 9)) return;
        if (EnteredSequence(3)) gravity = 0.5f;
    }
    if (!EnteredSequence(1)) return;
    PayForMove();
    PlayCharacterSe(13);
    contactState = 1;
    const float sequence = (actionId == 540 || actionId == 542) ? 4.0f : 0.0f;
    for (int c = 0; c < 6; ++c) {
        const float fc = static_cast<float>(c);
        Spawn(kWisp, 50.0f + 300.0f * CosDeg(60.0f * fc), 170.0f + 300.0f * SinDeg(fc - 6.0f),
              60.0f * fc, 300.0f, sequence);
    }
}

// A rush that scatters petals; it stops short of the opponent.
void Feldra::UpdateSkill3() {
    bonusIndex = 3;
    if (StartFallIfUnsupported()) return;
    const bool b = actionId == 560;
    if (sequenceIndex == 1) {
        speedX = std::max(speedX - 0.5f, b ? 9.0f : 11.0f);
        const bool close = target && static_cast<float>(facing) * (target->x - x) <= 120.0f;
        if (actionTicks > (b ? 24 : 39) || close) {
            NextSequence();
            return;
        }
        if (actionTicks % 2 == 0) {
            const float a = static_cast<float>(RandomInt(360));
            const float s = 5.0f + 0.1f * static_cast<float>(RandomInt(50));
            const float r1 = static_cast<float>(RandomInt(200));
            const float r2 = static_cast<float>(RandomInt(100));
            const int32_t p[3] = {FloatParameter(a), FloatParameter(s), FloatParameter(1.0f)};
            SpawnObject(kPetal, x + 50.0f - r2, y + r1, facing, 1, p, 3);
        }
    } else if (sequenceIndex == 2) {
        speedX = std::max(speedX - 0.5f, 0.0f);
        if (frameIndex < 5 && actionTicks % 4 == 0) Spawn(kPetal, 56.0f, 127.0f, 0.0f, 0.0f, 0.0f);
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        speedX = 15.0f;
        PayForMove();
        PlayCharacterSe(14);
        Effect(127, 0.0f, 0.0f, facing, -1);
    }
    if (EnteredFrame(2, 2)) PlayCharacterSe(11);
}
