// Kardis's spell cards 210..216 (actions 610..614 and 616 on the ground,
// 610 and 662 in the air) and its own system-card actions 695 and 696.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/kardis/Kardis.h"

bool Kardis::StartLaterSpell() {
    switch (actionId) {
        case 610:
            actionWork1 = actionWork2 = 0;
            ArmInPlace(4);
            return true;
        case 611:
        case 616:
            actionWork1 = actionWork2 = 0;
            StartInPlace();
            return true;
        case 612:
        case 613:
        case 614:
        case 662: StartInPlace(); return true;
        default: return false;
    }
}

bool Kardis::UpdateLaterSpell() {
    static constexpr ActionRow<Kardis> kRows[] = {
        {610, 610, &Kardis::UpdateEdgeCharge}, {611, 611, &Kardis::UpdateSphere},
        {612, 612, &Kardis::UpdateRisingSun},  {613, 613, &Kardis::UpdateFlame},
        {614, 614, &Kardis::UpdateRelease},    {616, 616, &Kardis::UpdateSphere},
        {662, 662, &Kardis::UpdateRisingSun},  {695, 696, &Kardis::UpdateSystemCard},
    };
    return RunActionRow(*this, kRows);
}

// The charge through the stage edges: out past the far edge, back at the
// opponent's height, three times; then back into the stage and down.
void Kardis::UpdateEdgeCharge() {
    ShowSpellBackground(0, 2);
    const int16_t s = sequenceIndex;
    if (s <= 2 && FallLands(9)) return;
    if (s == 1) {
        speedX = std::min(speedX + 1.5f, 75.0f);
        groundAwareMovement = snapToGround = 0;
        if (WallAhead()) {
            strikeInvulnerability = projectileInvulnerability = 2;
            if ((facing > 0 && x > 2280.0f) || (facing < 0 && x < -800.0f)) {
                if (actionWork1 < 3) {
                    PlayCharacterSe(112);
                    ++actionWork1;
                    ArmHits(4);
                    facing = static_cast<int8_t>(-facing);
                } else {
                    NextSequence();
                    speedY = 1.0f;
                    speedX = -0.25f * speedX;
                    return;
                }
            }
            const float d = target ? target->y - y : 0.0f;
            speedY = d > 50.0f ? 10.0f : d < -50.0f ? -10.0f : 0.0f;
            if (y > 480.0f && speedY > 0.0f) speedY = 0.0f;
        } else {
            speedY = 0.0f;
        }
        if (contactState != 0 && contactState != 3 && ++actionWork3 >= 2) {
            actionWork3 = 0;
            contactState = 0;
        }
    } else if (s == 2) {
        if (WallAhead()) {
            strikeInvulnerability = projectileInvulnerability = 2;
        } else {
            gravity = 0.25f;
            speedY = std::max(speedY - 0.25f, 1.0f);
            speedX *= 0.95f;
            groundAwareMovement = snapToGround = 1;
            if (++actionWork2 >= 20) {
                NextSequence();
                return;
            }
        }
    } else if ((s == 3 || s == 4) && FallLands(10)) {
        // The fall after the recovery takes its gravity once and lands.
        return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 1)) {
        SpellObject(860, 0.0f, 120.0f, 1, {0.0f, 0.0f, 5.0f});
        DeclareAt(40, 0.0f, 120.0f, false);
    }
    if (EnteredFrame(0, 3)) speedX = 3.0f;
    if (!EnteredSequence(1)) return;
    PlayCharacterSe(112);
    SpellObject(860, 0.0f, 100.0f, 1, {90.0f, 0.0f, 0.0f});
    SpellObject(860, 0.0f, 100.0f, 1, {-90.0f, 0.0f, 0.0f});
    SpellObject(860, 0.0f, 100.0f, 1, {0.0f, 0.0f, 3.0f});
    SpellObject(860, 0.0f, 100.0f, 1, {0.0f, 0.0f, 4.0f});
}

// The spheres over the head: 611's rams while Kardis dashes, 616's bursts
// through the no-guard state, which the action holds at its full length.
void Kardis::UpdateSphere() {
    const bool guardless = actionId == 616;
    if (guardless && guardlessTime != 0) guardlessTime = kGuardlessLength;
    StartFallIfUnsupported();
    ShowSpellBackground(0, 2);
    if (sequenceIndex == 1 && actionTicks >= 20) {
        NextSequence();
        return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 4)) DeclareAt(40, 0.0f, 110.0f, false);
    if (!EnteredSequence(1)) return;
    if (guardless) {
        PlayCharacterSe(16);
        SpellObject(866, 0.0f, 150.0f, -1, {0.0f, 25.0f, 0.0f});
        guardlessTime = kGuardlessLength;
    } else {
        SpellObject(861, 0.0f, 150.0f, -1, {0.0f, 25.0f, 0.0f});
        PlayCharacterSe(113);
    }
}

void Kardis::UpdateRisingSun() {
    const bool air = actionId == 662;
    if (!air) StartFallIfUnsupported();
    ShowSpellBackground(0, 2);
    if (air && FallLands(10)) return;
    if (AdvanceInto(air ? 9 : kActionStand)) return;
    if (EnteredFrame(0, air ? 5 : 4)) DeclareAt(40, 0.0f, 111.0f, false);
    if (!EnteredFrame(0, air ? 8 : 7)) return;
    PlayCharacterSe(114);
    SpawnObjectWith(862, 640.0f, 0.0f, facing, -1, {0.0f, 0.0f, 5.0f}, 3);
}

void Kardis::UpdateFlame() {
    StartFallIfUnsupported();
    ShowSpellBackground(0, 2);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) DeclareAt(40, 3.0f, 120.0f, false);
    if (!EnteredFrame(2, 0)) return;
    SpellObject(863, 20.0f, 136.0f, 1, {0.0f, 10.0f, 0.0f});
    ShakeCamera(5.0f);
}

// The delayed release: the first run declares and leaves the charging orb;
// the orb brings Kardis back here at sequence 1 for the release.
void Kardis::UpdateRelease() {
    ShowSpellBackground(0, 2);
    const int16_t s = sequenceIndex;
    if (s == 0 && StartFallIfUnsupported()) return;
    if ((s == 5 || s == 6) && FallLands(10)) return;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 4)) {
        DeclareAtHand(false);
        SpellObject(864, 0.0f, 100.0f, -1, {0.0f, 0.0f, 4.0f});
    }
    if (EnteredSequenceInto(1, kActionStand)) return;
    if (EnteredSequence(2)) {
        StopTime(40);
        PlaySystemSe(23);
        SpawnEffect(115, AnchorX(), AnchorY(), facing, 1);
        SpellObject(864, 0.0f, 100.0f, -1, {0.0f, 2.0f, 3.0f});
    }
    if (sequenceIndex == 2 && actionTicks >= 60) {
        NextSequence();
        return;
    }
    if (EnteredSequence(4)) {
        HandObject(864, -1, {0.0f, 0.0f, 0.0f});
        HandObject(864, -1, {0.0f, 0.0f, 10.0f});
        PlayCharacterSe(116);
    }
    if (sequenceIndex == 4) {
        glowLevel = std::max(glowLevel - 5, 0);
        if (actionTicks >= 150) {
            NextSequence();
            return;
        }
    }
    if (EnteredFrame(5, 7)) gravity = 0.3f;
}

void Kardis::UpdateSystemCard() {
    StartFallIfUnsupported();
    const bool dash = actionId == 696;
    if (dash && frameIndex > 5) speedX = std::max(speedX - 3.0f, 0.0f);
    if (AdvanceInto(kActionStand)) return;
    if (!dash) {
        if (EnteredFrame(0, 4)) PlaySystemCardBurst();
        return;
    }
    if (EnteredFrame(4)) {
        speedX = 15.0f;
        SpellObject(848, 0.0f, 0.0f, 1, {0.0f, 0.0f, 0.0f});
    }
    SwingAt(5, 29);
}
