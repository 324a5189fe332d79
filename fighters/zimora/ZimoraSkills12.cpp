// Zimora's first and second skill beyond the basic pillar: the blade fan
// (505, 506), the orbit spell (510..513), the rising spins (520, 521, 525,
// 526), the air fan of stars (522, 523) and the screen-wide rift (530, 531).
#include <cmath>

#include "common/battle/Environment.h"
#include "common/battle/Pattern.h"
#include "engine/MathUtil.h"
#include "fighters/zimora/Zimora.h"

namespace {

constexpr int16_t kObjectFragment = 810;  // the weight's debris
constexpr int16_t kObjectFan = 811;
constexpr int16_t kObjectOrbit = 812;
constexpr int16_t kObjectPillar = 815;
constexpr int16_t kObjectOrb = 816;
constexpr int16_t kObjectRiftBox = 817;
constexpr int16_t kObjectStar = 802;

// One star of the air fan: angle, speed, kind.
struct Star {
    float angle, speed, kind;
};

}  // namespace

bool Zimora::StartSkill12() {
    const int16_t id = actionId;
    switch (id) {
        case 505:
        case 506:
        case 510:
        case 511:
            StartInPlace(1);
            actionWork4 = ActionCounter() = ActionFlag() = 0;
            HoldFlag() = 1;
            return true;
        case 512:
        case 513:
            gravity = 0.0f;
            contactState = 1;
            ScaleVelocity(0.1f);
            actionWork4 = ActionCounter() = ActionFlag() = 0;
            HoldFlag() = 1;
            return true;
        case 520:
        case 521:
            ActionFlag() = 0;
            remainingHits = 4;
            StartInPlace();
            if (id == 520 && SkillLevel(1) >= 4) strikeInvulnerability = 2;
            return true;
        case 522:
        case 523:
            contactState = 0;
            ScaleVelocity(0.25f);
            return true;
        case 525:
        case 526:
            ActionFlag() = 0;
            remainingHits = 0;
            StartInPlace(1);
            HoldFlag() = 1;
            return true;
        case 530:
        case 531:
            remainingHits = 0;
            StartInPlace(1);
            HoldFlag() = 1;
            return true;
        default: return false;
    }
}

bool Zimora::UpdateSkill12() {
    switch (actionId) {
        case 505:
        case 506: UpdateFan505(); return true;
        case 510:
        case 511:
        case 512:
        case 513: UpdateOrbit510(); return true;
        case 520: UpdateSpin520(); return true;
        case 521: UpdateSpin521(); return true;
        case 522:
        case 523: UpdateAirFan522(); return true;
        case 525:
        case 526: UpdateSpin525(); return true;
        case 530:
        case 531: UpdateRift530(); return true;
        default: return false;
    }
}

// The fan's wind-up (frame 2) is shorter at higher levels of card 104; the
// C form lunges forward before it throws.
void Zimora::UpdateFan505() {
    const bool b = actionId == 505;
    StartFallIfUnsupported();
    ReleaseHold(b ? 1 : 2);
    if (AdvanceSpecial(0, 1, 0)) return;
    const int32_t level = SkillLevel(4);
    if (sequenceIndex == 0 && frameIndex == 2) {
        if (b) {
            if ((frameTimer >= 4 && level >= 2) || (frameTimer >= 2 && level >= 4)) NextFrame();
        } else {
            const int32_t steps =
                (level >= 2 && frameTimer >= 10 ? 1 : 0) + (level >= 4 && frameTimer >= 8 ? 1 : 0);
            for (int32_t i = 0; i < steps; ++i) NextFrame();
        }
    }
    if (!b && EnteredFrame(0, 3)) speedX = 20.0f;
    if (!EnteredFrame(0, 5)) return;
    if (!b) speedX = 0.0f;
    Pay();
    Spawn(kObjectFan, 100.0f, 145.0f, 1, {0.0f, 0.0f, 0.0f});
    PlayCharacterSe(17);
}

// Two shots of the orbit spell: B or C held through frame 4 goes on to the
// second. The air forms hover, then sink at 0.5 and land into sequence 2.
void Zimora::UpdateOrbit510() {
    const int16_t id = actionId;
    const bool air = id >= 512;
    const bool b = id == 510 || id == 512;
    if (!air) {
        StartFallIfUnsupported();
    } else if (sequenceIndex < 2) {
        if (FallIntoSequence(2)) return;
    } else {
        StartFallIfUnsupported();
    }
    ReleaseHold(b ? 1 : 2);
    const int32_t runOn = air ? 9 : 0;
    if (AdvanceSpecial(air && sequenceIndex == 2 ? 0 : runOn, 1, runOn)) return;
    if (air && (EnteredFrame(0, 8) || EnteredFrame(1, 5))) gravity = 0.5f;
    if (EnteredFrame(0, 4) && HoldFlag() == 1) {
        NextSequence();
        Effect(62, -40.0f, 158.0f);
        return;
    }
    const bool first = EnteredFrame(0, 5);
    if (!first && !EnteredFrame(1, 2)) return;
    Pay();
    Spawn(kObjectOrbit, b ? 200.0f : 400.0f, b ? 120.0f : 360.0f, 1,
          {0.0f, 0.0f, first ? 0.0f : 4.0f});
    PlayCharacterSe(21);
}

// The rising spin: the pillar 815 rises with her; at level 4 of card 101 her
// start-up and first spin frames shrug off strikes.
void Zimora::UpdateSpin520() {
    const bool strong = SkillLevel(1) >= 4;
    const int32_t s = sequenceIndex;
    if (s == 0 || s == 4) StartFallIfUnsupported();
    if (s == 0 && strong) strikeInvulnerability = 2;
    if (s >= 1 && s <= 3) {
        speedY -= gravity;
        if (s == 1) {
            SpinTurn();
            speedY = std::max(speedY, 10.0f);
            SpinRearm(6);
        }
        if (HasLanded()) {
            ResetParameters();
            SettleOnGround();
            SelectSequence(4);
            return;
        }
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        StartSpin(kObjectPillar, {0.0f, 0.0f, 1.0f});
        if (strong) strikeInvulnerability = 5;
        speedY = 20.0f;
        gravity = 0.75f;
    } else if (EnteredSequence(2)) {
        ResetParameters();
    }
}

// The ground spin slides forward from 20 and slows by 0.75 a frame.
void Zimora::UpdateSpin521() {
    StartFallIfUnsupported();
    const int32_t s = sequenceIndex;
    if (s == 1 || s == 2) {
        SpinTurn();
        if (s == 1) SpinRearm(6);
    }
    SlowTo(0.75f);
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        StartSpin(kObjectPillar, {0.0f, 0.0f, 0.0f});
        speedX = 20.0f;
    } else if (EnteredSequence(3)) {
        ResetParameters();
    }
}

// The air fan hovers, throws five stars on entering sequence 3 and sinks in
// sequence 4 until it lands into sequence 5.
void Zimora::UpdateAirFan522() {
    const bool b = actionId == 522;
    if (sequenceIndex == 5) {
        StartFallIfUnsupported();
    } else {
        if (sequenceIndex == 4) {
            gravity = 0.6f;
            speedY -= 0.6f;
        }
        if (LandsNextStep()) {
            ClearVelocity();
            y = GetGroundHeight();
            SelectSequence(5);
            return;
        }
    }
    if (AdvanceSpecial(0, 5, 9)) return;
    if (sequenceIndex == 1 && actionTicks >= 1) NextSequence();
    if (!EnteredSequence(3)) return;
    PayForSpecial(50, 120);
    const float near = b ? 135.0f : 330.0f;
    const float far = b ? 225.0f : 420.0f;
    const float nearSpeed = std::sqrt(b ? 37825.0f : 128500.0f) / 15.0f;
    const float farSpeed = std::sqrt(b ? 65025.0f : 190800.0f) / 15.0f;
    const Star stars[] = {
        {0.0f, b ? 12.0f : 25.0f, 0.0f},
        {Atan2Deg(135.0f, near), nearSpeed, 2.0f},
        {Atan2Deg(-135.0f, near), nearSpeed, 2.0f},
        {Atan2Deg(-115.0f, far), farSpeed, 2.0f},
        {Atan2Deg(115.0f, far), farSpeed, 2.0f},
    };
    for (const Star& s : stars) Spawn(kObjectStar, 43.0f, 107.0f, 1, {s.angle, s.speed, s.kind});
}

// The held spin: 10 to 120 frames while the button is held, then the orb 816
// is thrown at frame 8 of sequence 2.
void Zimora::UpdateSpin525() {
    const bool b = actionId == 525;
    StartFallIfUnsupported();
    ReleaseHold(b ? 1 : 2);
    if (sequenceIndex == 1) {
        rotationZ -= 40.0f;
        if ((ActionFlag() > 9 && HoldFlag() == 0) || ActionFlag() > 119) {
            NextSequence();
            rotationZ = 0.0f;
            return;
        }
        ++ActionFlag();
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1) && ActionFlag() == 0) {
        StartSpin(kObjectOrb, {b ? 0.0f : -45.0f, 15.0f, SkillLevel(5) >= 4 ? 2.0f : 0.0f});
    } else if (EnteredFrame(2, 8)) {
        PlayCharacterSe(18);
        contactState = 1;
    }
}

// The screen-wide rift: a wind-up cut short by the level of card 109, then
// the hit box 817 across the stage and ten weights' fragments.
void Zimora::UpdateRift530() {
    const bool b = actionId == 530;
    StartFallIfUnsupported();
    if (AdvanceInto(0)) return;
    if (sequenceIndex == 0 && frameIndex == 2) {
        if (!b && frameTimer == 0) {
            PlaySystemSe(72);
            const float px = currentFrame ? currentFrame->pivotX : 0.0f;
            const float py = currentFrame ? currentFrame->pivotY : 0.0f;
            SpawnEffect(138, x + static_cast<float>(facing) * px, y - py, facing, 1);
        }
        const int32_t level = SkillLevel(9);
        // B waits more than 9, 14 or 19 ticks at levels 4, 3 and 2; C more
        // than 29, 39 or 49.
        const int32_t limit = b ? (level >= 4   ? 9
                                   : level >= 3 ? 14
                                                : 19)
                                : (level >= 4   ? 29
                                   : level >= 3 ? 39
                                                : 49);
        if (level >= 2 && frameTimer > limit) NextFrame();
    }
    if (!EnteredFrame(0, 5)) return;
    Pay();
    SpawnObjectWith(kObjectRiftBox, facing == 1 ? 0.0f : 1280.0f, y + 100.0f, facing, 1,
                    {0.0f, 0.0f, b ? 1.0f : 0.0f}, 3);
    for (int32_t i = 0; i < 10; ++i) {
        const float a = 36.0f * static_cast<float>(i) - 20.0f + RandomFloat(40);
        const float speed = 40.0f + RandomFloat(8);
        SpawnObjectWith(kObjectFragment, x, y, facing, SinDeg(-a) > 0.0f ? -1 : 1, {a, speed, 4.0f},
                        3);
    }
    PlayCharacterSe(24);
}
