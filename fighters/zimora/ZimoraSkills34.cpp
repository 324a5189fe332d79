// Zimora's third and fourth skill: the rift throws (540..553), the teleport
// strikes (560..563), the held rift dash (565, 566) and the stored positions
// (570..573).
#include <cmath>

#include "fighters/zimora/Zimora.h"

namespace {

constexpr int16_t kObjectTrap = 820;
constexpr int16_t kObjectPair = 821;
constexpr int16_t kObjectEye = 822;
constexpr int16_t kObjectRift = 825;
constexpr int16_t kObjectGap = 826;
constexpr int16_t kObjectBeacon = 827;

// A throw of the third skill: the object, its kind, how far ahead, the card
// gauge and the sound.
struct Throw {
    int16_t object;
    float kind, ahead;
    int32_t gauge, sound;
};

Throw ThrowOf(int16_t id) {
    switch (id) {
        case 540:
        case 542: return {kObjectTrap, 0.0f, 65.0f, 25, 13};
        case 541:
        case 543: return {kObjectTrap, 3.0f, 65.0f, 25, 14};
        case 545:
        case 547: return {kObjectPair, 0.0f, 65.0f, 50, 19};
        case 546:
        case 548: return {kObjectPair, 0.0f, 365.0f, 50, 19};
        default: return {kObjectEye, 0.0f, 65.0f, 25, 13};
    }
}

bool AirThrow(int16_t id) { return id == 542 || id == 543 || id == 547 || id == 548 || id >= 552; }

}  // namespace

bool Zimora::StartSkill34() {
    const int16_t id = actionId;
    if ((id >= 540 && id <= 548 && id != 544) || (id >= 550 && id <= 553)) {
        if (id == 552 || id == 553) {
            gravity = 0.0f;
            ScaleVelocity(0.1f);
        } else {
            ClearVelocity();
        }
        if (id == 545 || id == 546) remainingHits = 1;
        contactState = 1;
        keepMomentum = 0;
        return true;
    }
    switch (id) {
        case 560:
        case 561:
        case 562:
        case 563:
            ClearVelocity();
            flightAngle = 0.0f;
            remainingHits = 0;
            contactState = 0;
            ActionFlag() = 0;
            return true;
        case 565:
        case 566:
            StopDroppingMomentum();
            remainingHits = id == 565 ? 1 : 10;
            contactState = 0;
            ActionFlag() = 0;
            HoldFlag() = 1;
            return true;
        case 570:
        case 571:
        case 572:
        case 573:
            ClearVelocity();
            remainingHits = 0;
            contactState = 0;
            return true;
        default: return false;
    }
}

bool Zimora::UpdateSkill34() {
    const int16_t id = actionId;
    if ((id >= 540 && id <= 548 && id != 544) || (id >= 550 && id <= 553)) {
        UpdateThrow540();
        return true;
    }
    switch (id) {
        case 560:
        case 562: UpdateTeleport560(); return true;
        case 561:
        case 563: UpdateDive561(); return true;
        case 565:
        case 566: UpdateRiftDash565(); return true;
        case 570:
        case 572: UpdateStore570(); return true;
        case 571:
        case 573: UpdateReturn571(); return true;
        default: return false;
    }
}

// One throw at frame 7; the air forms sink at 0.5 from frame 14 and land
// into sequence 1. Each throw of the closing pair raises `pairState`, which
// tells the new half whether it is the first or the second.
void Zimora::UpdateThrow540() {
    const int16_t id = actionId;
    if (ThrowStep(AirThrow(id), 14) || !EnteredFrame(0, 7)) return;
    const Throw t = ThrowOf(id);
    PayForSpecial(t.gauge, 120);
    float half = 0.0f;
    if (t.object == kObjectPair) half = static_cast<float>(++pairState);
    Spawn(t.object, t.ahead, 100.0f, 1, {0.0f, half, t.kind});
    PlayCharacterSe(t.sound);
}

namespace {

// The stick along the facing: 1 toward, -1 away, 0 neutral.
int32_t StickAlong(const Zimora& z) {
    const int32_t s = z.facing * z.stickX;
    return s >= 1 ? 1 : s < 0 ? -1 : 0;
}

}  // namespace

bool Zimora::RiftEntryEvent() {
    if (EnteredFrame(0, 2)) {
        PlayCharacterSe(15);
        Spawn(kObjectRift, 0.0f, 100.0f, -1, {0.0f, 0.0f, 0.0f});
        return true;
    }
    if (!EnteredFrame(0, 5)) return false;
    Pay();
    return true;
}

void Zimora::ShrinkIntoRift() {
    centreX = 0.0f;
    centreY = 100.0f;
    scaleX *= 0.8f;
}

// The teleport strike: she shrinks into a rift at frame 5, comes out at
// frame 7 by the stick (450 on, 300 back, 250 neutral, kept off the far
// edge) and strikes twice from the rift she leaves.
void Zimora::UpdateTeleport560() {
    if (sequenceIndex >= 1) {
        StartFallIfUnsupported();
        SlowTo(0.3f);
    } else if (frameIndex >= 5) {
        ShrinkIntoRift();
    }
    if (AdvanceInto(0)) return;
    if (sequenceIndex == 1 && actionTicks >= 36) NextSequence();
    if (RiftEntryEvent()) return;
    if (EnteredFrame(0, 7)) {
        const int32_t along = StickAlong(*this);
        const float step = along > 0 ? 450.0f : along < 0 ? -300.0f : 250.0f;
        x += step * static_cast<float>(facing);
        if (facing == 1 && x > 980.0f) x = 980.0f;
        if (facing == -1 && x < 200.0f) x = 200.0f;
        y = GetGroundHeight();
    } else if (EnteredSequence(1)) {
        if (ActionFlag() == 0) {
            PlayCharacterSe(16);
            Spawn(kObjectRift, 70.0f, 100.0f, -1, {0.0f, 0.0f, 1.0f});
            scaleX = 1.0f;
            speedX = 20.0f;
            strikeInvulnerability = 6;
            projectileInvulnerability = 6;
        }
        ++ActionFlag();
    } else if (EnteredFrame(1, 3) && ActionFlag() == 1) {
        remainingHits = 1;
        ++ActionFlag();
    }
}

// The diving teleport: she reappears 600 above the ground and falls at 25
// a frame, slanted by the stick held at frame 7 (`flightAngle` -1 or +1).
void Zimora::UpdateDive561() {
    const int32_t s = sequenceIndex;
    if (s == 2) {
        StartFallIfUnsupported();
        if (speedX != 0.0f) {
            speedX *= 0.8f;
            if (std::fabs(speedX) < 0.01f) speedX = 0.0f;
        }
    } else if (s == 1) {
        centreX = 0.0f;
        centreY = 100.0f;
        rotationZ -= 35.0f;
        if (HasLanded()) {
            rotationZ = 0.0f;
            y = GetGroundHeight();
            speedY = 0.0f;
            NextSequence();
        }
    } else if (frameIndex >= 5) {
        ShrinkIntoRift();
    }
    if (AdvanceInto(0)) return;
    if (RiftEntryEvent()) return;
    if (EnteredFrame(0, 7)) {
        const int32_t along = StickAlong(*this);
        if (along != 0) flightAngle = static_cast<float>(along);
        y = GetGroundHeight() + 600.0f;
    } else if (EnteredSequence(1) && ActionFlag() == 0) {
        PlayCharacterSe(16);
        Spawn(kObjectRift, 0.0f, 0.0f, -1, {0.0f, 0.0f, 2.0f});
        scaleX = 1.0f;
        speedY = -25.0f;
        speedX = flightAngle * 25.0f;
        strikeInvulnerability = 6;
        projectileInvulnerability = 6;
        ++ActionFlag();
    }
    if (sequenceIndex == 1 && actionTicks == 6) {
        remainingHits = 1;
        ++ActionFlag();
    }
}

// The held rift dash: the gap 826 opens under her, the dash comes when the
// button lets go (565 after 15 ticks; 566 holds up to 75 ticks and dashes
// 10 later), and she spins up out of it and lands.
void Zimora::UpdateRiftDash565() {
    const bool b = actionId == 565;
    const int32_t s = sequenceIndex;
    if (s == 3) StartFallIfUnsupported();
    ReleaseHold(b ? 1 : 2);
    if (s == 1 && frameIndex != 0 && !b) {
        SlowTo(0.75f, 5.0f);
        SpinRearm(6);
    } else if (s == 2) {
        speedY -= gravity;
        SpinTurn();
        SpinRearm(6);
        if (HasLanded()) {
            ResetParameters();
            SettleOnGround();
            NextSequence();
            return;
        }
    }
    if (AdvanceInto(0)) return;
    // The hold: steered by the stick until the button lets go.
    if (sequenceIndex == 1 && frameIndex == 0) {
        if (b || frameTimer < 75) speedX = 6.0f * static_cast<float>(StickAlong(*this));
        if (b && actionTicks >= 15 && HoldFlag() == 0) {
            NextFrame();
        } else if (!b && frameTimer >= 15 && frameTimer < 75 && HoldFlag() == 0) {
            frameTimer = 75;
        }
    }
    if (EnteredFrame(0, 1)) {
        centreX = 0.0f;
        centreY = 135.0f;
        for (const float growth : {0.0f, 0.5f, 0.25f})
            Spawn(kObjectGap, 0.0f, 0.0f, -1, {0.0f, growth, growth == 0.0f ? 1.0f : 4.0f});
        PlayCharacterSe(1);
        Pay();
    } else if (EnteredFrame(0, 5)) {
        Spawn(kObjectGap, 0.0f, 0.0f, 1, {0.0f, 0.0f, 5.0f});
        PlayCharacterSe(5);
    } else if (EnteredSequence(1)) {
        Spawn(kObjectGap, 0.0f, 0.0f, 1, {0.0f, 0.0f, 6.0f});
        if (b) speedX = 30.0f;
    }
    const bool dash =
        b ? EnteredFrame(1, 1) : (sequenceIndex == 1 && frameIndex == 0 && frameTimer == 85);
    if (!dash) return;
    speedX = b ? 6.0f : 25.0f;
    Spawn(kObjectGap, 0.0f, 0.0f, -1, {0.0f, 0.5f, 4.0f});
    Spawn(kObjectGap, 0.0f, 0.0f, -1, {0.0f, 0.25f, 4.0f});
    Spawn(kObjectGap, 0.0f, -250.0f, 1, {0.0f, 0.25f, b ? 9.0f : 10.0f});
    PlayCharacterSe(1);
}

// Storing a position: at frame 7 the newest of at most three stored points,
// with its beacon 827 (its number as the fourth parameter).
void Zimora::UpdateStore570() {
    if (ThrowStep(actionId == 572, 12) || !EnteredFrame(0, 7)) return;
    PayForSpecial(25, 60);
    // The decision starts no store with three points kept; a script's start
    // of the action keeps the table whole all the same.
    if (savedPointCount < 0 || savedPointCount >= 3) return;
    savedPointX[savedPointCount] = x;
    savedPointY[savedPointCount] = y;
    ++savedPointCount;
    Spawn(kObjectBeacon, 0.0f, 228.0f, -1, {0.0f, 0.0f, 0.0f, static_cast<float>(savedPointCount)});
    PlayCharacterSe(13);
}

// Returning: the newest stored point is dropped and she stands on it.
void Zimora::UpdateReturn571() {
    if (AdvanceFrame()) {
        if (IsStandingOnGround()) {
            SetAction(0);
        } else {
            TurnToOpponent();
            SetAction(9);
            gravity = 0.5f;
        }
        return;
    }
    if (EnteredFrame(0, 2)) {
        Pay();
        PlayCharacterSe(15);
        Spawn(kObjectBeacon, 0.0f, 0.0f, -1, {0.0f, 0.0f, 3.0f});
    } else if (EnteredSequence(1)) {
        if (savedPointCount > 0 && savedPointCount <= 3) {
            --savedPointCount;
            x = savedPointX[savedPointCount];
            y = savedPointY[savedPointCount];
        }
        PlayCharacterSe(16);
    }
}
