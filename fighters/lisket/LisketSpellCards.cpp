// Lisket's spell-card actions 600..611, 650, 652, 655, the system cards she
// plays herself (695, 696) and the attacks of her card-driven control (710,
// 725, 726, 730).
#include <algorithm>

#include "battle/SpellDeclaration.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/lisket/Lisket.h"

namespace {

// By match level 0..3: pairs of 710, the zone of 725 (final size, open
// updates), the opening speed of 726's wedge, and 730's shots.
constexpr int16_t kHomingPairs[4] = {2, 4, 6, 8};
constexpr float kZoneSize[4] = {2.5f, 2.5f, 2.75f, 3.0f};
constexpr float kZoneLife[4] = {240.0f, 240.0f, 300.0f, 360.0f};
constexpr float kWedgeSpeed[4] = {0.6f, 0.8f, 1.2f, 1.5f};
constexpr int16_t kDecoyShots[4] = {2, 4, 5, 6};

}  // namespace

bool Lisket::StartSpell() {
    switch (actionId) {
        case 600:
        case 604:
        case 606:
        case 607:
        case 608:
        case 610:
        case 611:
            StartInPlace();
            keepMomentum = 0;
            return true;
        case 602:
        case 605:
        case 652:
        case 655:
            actionWork1 = actionWork2 = 0;
            StartInPlace(1);
            return true;
        case 603:
        case 609:
            ClearVelocity();
            actionWork1 = 0;
            contactState = 0;
            keepMomentum = 0;
            return true;
        case 650:
            gravity = 0.0f;
            contactState = 0;
            keepMomentum = 0;
            ScaleVelocity(0.1f);
            return true;
        case 710:
            floatWork1 = 0.0f;
            actionWork1 = actionWork2 = 0;
            ClearVelocity();
            SkillStartTail();
            return true;
        case 725:
            StartInPlace();
            actionWork1 = actionWork2 = actionWork3 = 0;
            return true;
        case 726:
            floatWork1 = 0.0f;
            actionWork1 = actionWork2 = 0;
            bonusIndex = 5;
            ClearVelocity();
            SkillStartTail();
            return true;
        case 730:
            ClearVelocity();
            floatWork1 = 0.0f;
            actionWork1 = actionWork2 = actionWork3 = actionWork4 = 0;
            return true;
        default: return false;
    }
}

bool Lisket::UpdateSpell() {
    static constexpr ActionRow<Lisket> kRows[] = {
        {600, 600, &Lisket::UpdateSphere},       {650, 650, &Lisket::UpdateAirSphere},
        {602, 602, &Lisket::UpdateRings},        {652, 652, &Lisket::UpdateRings},
        {603, 603, &Lisket::UpdateGrowingShots}, {604, 604, &Lisket::UpdateHeldAttack},
        {605, 605, &Lisket::UpdateBursts},       {655, 655, &Lisket::UpdateBursts},
        {606, 608, &Lisket::UpdateOrbSpell},     {609, 609, &Lisket::UpdatePowerSpell},
        {610, 611, &Lisket::UpdateFieldSpell},   {695, 695, &Lisket::UpdateSystemFlash},
        {696, 696, &Lisket::UpdateGuardDash},    {710, 710, &Lisket::UpdateHomingPairs},
        {725, 725, &Lisket::UpdateZoneAttack},   {726, 726, &Lisket::UpdateSweep},
        {730, 730, &Lisket::UpdateDecoys},
    };
    return RunActionRow(*this, kRows);
}

void Lisket::SpellBackground() { ShowSpellBackground(0, 2); }

void Lisket::Declare(float dx, float dy) { DeclareSpellCard(*this, x + dx * facing, y + dy); }

void Lisket::DeclareAtFramePoint() {
    const AnchorPoint p = attackFrame ? attackFrame->anchorPoints[0] : AnchorPoint{};
    Declare(static_cast<float>(p.x), -static_cast<float>(p.y));
}

void Lisket::RingOfSix(int16_t id, float dx) {
    for (int32_t i = 0; i < 6; ++i) {
        const float a = 60.0f * static_cast<float>(i) + 30.0f + RandomFloat(30);
        const int8_t l = a >= 0.0f && a <= 180.0f ? 1 : -1;
        SpawnObjectWith(id, x + dx * facing, y, facing, l, {a, 10.0f, 8.0f}, 3);
    }
}

void Lisket::UpdateSphere() {
    StartFallIfUnsupported();
    SpellBackground();
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(3)) Declare(-45.0f, 143.0f);
    if (!EnteredFrame(6)) return;
    SpawnAhead(850, 60.0f, 100.0f, {0.0f, 10.0f, 0.0f});
    PlayCharacterSe(12);
}

void Lisket::UpdateAirSphere() {
    SpellBackground();
    speedY -= gravity;
    if (sequenceIndex == 2 && HasLanded()) {
        Land();
        return;
    }
    if (AdvanceInto(9)) return;
    if (EnteredFrame(0, 4)) {
        Declare(-10.0f, 145.0f);
        ClearVelocity();
    }
    if (!EnteredFrame(0, 6)) return;
    SpawnAhead(850, 60.0f, 135.0f, {0.0f, 10.0f, 0.0f});
    PlayCharacterSe(12);
    Launch(-7.0f, 6.0f, 0.35f);
}

void Lisket::UpdateRings() {
    const bool air = actionId == 652;
    SpellBackground();
    if (sequenceIndex == 1 && actionTicks >= 30) {
        NextSequence();
        if (air) gravity = 0.5f;
        return;
    }
    if (air && sequenceIndex == 2) {
        speedY -= gravity;
        if (LandOnceLanded()) return;
    }
    if (AdvanceInto(air ? 9 : kActionStand)) return;
    if (EnteredSequence(1)) {
        // Three rings of six, 30 degrees apart, bursting after 5, 20, 35.
        for (int32_t ring = 0; ring < 3; ++ring) {
            for (int32_t i = 0; i < 6; ++i) {
                const float a = 60.0f * static_cast<float>(i) + 30.0f * static_cast<float>(ring);
                SpawnAhead(852, 100.0f * CosDeg(-a), 130.0f + 100.0f * SinDeg(-a),
                           {a, 25.0f, 0.0f, 5.0f + 15.0f * static_cast<float>(ring)});
            }
        }
    }
    if (EnteredFrame(0, 7)) Declare(0.0f, 100.0f);
}

void Lisket::UpdateGrowingShots() {
    StartFallIfUnsupported();
    SpellBackground();
    if (sequenceIndex == 1) {
        if (actionTicks % 10 == 0 && actionWork1 < 10) {
            SpawnAhead(853, 60.0f, 100.0f, {0.0f, 25.0f, actionWork1 == 9 ? 3.0f : 0.0f});
            PlayCharacterSe(12);
            ++actionWork1;
        }
        if (actionTicks >= 120) {
            NextSequence();
            return;
        }
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 3)) Declare(-45.0f, 143.0f);
}

void Lisket::UpdateHeldAttack() {
    StartFallIfUnsupported();
    if (sequenceIndex <= 1) SpellBackground();
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(4, kActionStand)) return;
    if (EnteredFrame(0, 2)) Declare(28.0f, -57.0f);
    if (EnteredFrame(0, 4)) {
        PlayCharacterSe(57);
        SpawnAhead(854, 20.0f, 145.0f, {-35.0f, 0.0f, 0.0f});
    }
    if (sequenceIndex == 1 && actionTicks >= 90) NextSequence();
}

void Lisket::UpdateBursts() {
    const bool air = actionId == 655;
    if (sequenceIndex > 0 || frameIndex >= 7) SpellBackground();
    if (sequenceIndex == 1) {
        if (actionTicks >= 120) {
            NextSequence();
            if (air) gravity = 0.5f;
            return;
        }
        if (actionTicks % 5 == 0) {
            if (actionTicks == 0) PlayCharacterSe(50);
            if (actionWork1 <= 15) {
                const bool last = actionWork1 == 15;
                if (last) PlayCharacterSe(51);
                SpawnAhead(855, 0.0f, 130.0f, {0.0f, 0.0f, last ? 1.0f : 0.0f});
                ++actionWork1;
            }
        }
    }
    if (air && sequenceIndex >= 2) {
        speedY -= gravity;
        if (LandOnceLanded()) return;
    }
    if (AdvanceInto(air ? 9 : kActionStand)) return;
    if (EnteredFrame(0, 7)) Declare(0.0f, 100.0f);
}

void Lisket::UpdateOrbSpell() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    SpellBackground();
    if (AdvanceInto(kActionStand)) return;
    if (id == 606) {
        if (EnteredFrame(3)) Declare(-45.0f, 143.0f);
        if (!EnteredFrame(5)) return;
        SpawnAhead(856, 150.0f, 110.0f, {0.0f, 10.0f, 0.0f});
        RingOfSix(856, 150.0f);
        PlayCharacterSe(55);
    } else if (id == 607) {
        if (EnteredFrame(2)) Declare(-47.0f, 122.0f);
        if (!EnteredFrame(4)) return;
        SpawnAhead(857, 70.0f, 96.0f, {0.0f, 40.0f, 9.0f});
        SpawnAhead(857, 70.0f, 96.0f, {0.0f, 40.0f, 1.0f});
        RingOfSix(856, 96.0f);
        PlayCharacterSe(5);
    } else {
        if (EnteredFrame(3)) Declare(35.0f, 160.0f);
        if (EnteredFrame(6)) SpawnAhead(858, 50.0f, 50.0f, {80.0f, 40.0f, 0.0f});
    }
}

void Lisket::UpdatePowerSpell() {
    if (sequenceIndex >= 3) {
        speedY -= gravity;
        if (HasLanded()) {
            actionWork1 = SaturateToInt16(int64_t{TruncToInt32(speedX)} * 100);
            actionWork2 = SaturateToInt16(int64_t{TruncToInt32(speedY)} * 100);
            ClearVelocity();
            y = 0.0f;
            SetAction(97);
            ShakeCamera(5.0f);
            PlaySystemSe(22);
            return;
        }
    } else {
        StartFallIfUnsupported();
    }
    SpellBackground();
    if (sequenceIndex == 1 && actionTicks >= 45) {
        if (actionWork1 != 1) {
            NextSequence();
            return;
        }
        // The fourth use: the large blast and the leap back.
        powerLevel = 0.0f;
        ShakeCamera(10.0f);
        SpawnAhead(859, 0.0f, 100.0f, {0.0f, 0.0f, 6.0f});
        SelectSequence(3);
        PlayCharacterSe(56);
        Launch(-30.0f, 15.0f, 0.5f);
        return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 3)) Declare(35.0f, 160.0f);
    if (EnteredSequence(1)) {
        if (powerLevel > 2.0f)
            actionWork1 = 1;
        else
            powerLevel += 1.0f;
        PlayCharacterSe(54);
        SpawnAhead(859, 0.0f, 100.0f, {0.0f, 0.0f, 0.0f});
    }
    if (EnteredSequence(3)) SetAction(kActionStand);
}

void Lisket::UpdateFieldSpell() {
    const bool stealth = actionId == 611;
    StartFallIfUnsupported();
    if (sequenceIndex <= 2) SpellBackground();
    // Counted from the end of the action.
    if (stealth && sequenceIndex >= 1) stealthSpellTimer = 600;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 4)) DeclareAtFramePoint();
    if (EnteredSequence(1)) {
        if (stealth) {
            PlayCharacterSe(8);
            SpawnObjectWith(861, 640.0f, 400.0f, facing, 1, {10.0f, 0.0f, 0.0f}, 3);
        } else {
            PlayCharacterSe(18);
            SpawnAhead(860, 0.0f, 120.0f, {0.0f, 0.0f, 0.0f});
        }
    }
    if (sequenceIndex == 1 && actionTicks >= 25) NextSequence();
}

void Lisket::UpdateSystemFlash() { SystemCardBurstStep(5, false); }

void Lisket::UpdateGuardDash() {
    StartFallIfUnsupported();
    if (frameIndex == 0 && frameTimer == 0) {
        if (keepMomentum == 0) ClearVelocity();
        remainingHits = 1;
        contactState = 0;
    }
    if (frameIndex >= 5) speedX = std::max(speedX - 0.5f, 0.0f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(3)) speedX = 15.0f;
    if (!EnteredFrame(5)) return;
    PlayCharacterSe(1);
    speedX = 5.0f;
    keepMomentum = 0;
}

void Lisket::UpdateHomingPairs() {
    StartFallIfUnsupported();
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (EnteredSequence() && sequenceIndex != 1) return;
    if (EnteredSequence(1)) {
        floatWork1 = 90.0f;
        actionWork1 = kHomingPairs[MatchLevel()];
    }
    if (sequenceIndex != 1) return;
    if (actionTicks % 12 == 0 && actionWork1 > 0) {
        for (const float a : {floatWork1, -floatWork1})
            SpawnAhead(900, 100.0f * CosDeg(-a), 85.0f + 100.0f * SinDeg(-a), {a, 20.0f, 0.0f});
        PlayCharacterSe(5);
        --actionWork1;
        floatWork1 += 10.0f;
    }
    if (actionWork1 == 0 && ++actionWork2 == 90) NextSequence();
}

void Lisket::UpdateZoneAttack() {
    StartFallIfUnsupported();
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence() && sequenceIndex != 1) return;
    if (EnteredSequence(1)) {
        const int32_t level = MatchLevel();
        PlayCharacterSe(8);
        SpawnAhead(911, -8.0f, 120.0f, {kZoneSize[level], kZoneLife[level], 0.0f});
    }
    if (sequenceIndex == 1 && actionTicks >= 48) NextSequence();
}

void Lisket::UpdateSweep() {
    StartFallIfUnsupported();
    WidenSweep();
    if (sequenceIndex == 1) {
        if (actionTicks % 30 == 0) {
            SpawnAhead(912, 50.0f, 110.0f, {0.0f, 1.0f, 4.0f});
            SpawnAhead(912, 50.0f, 110.0f, {0.0f, -1.0f, 4.0f});
        }
        // The wedge: an opponent in front between the two beams keeps the
        // clones called.
        if (target && !OpponentBehind() && target->x != x) {
            const float d = std::abs(target->x - x);
            if (y + d * TanDeg(sweepAngle) > target->y && target->y > y + d * TanDeg(-sweepAngle))
                cloneTimer = 3;
        }
        if (actionTicks >= 180) {
            NextSequence();
            actionWork1 = 0;
            return;
        }
    }
    BeamHum();
    if (EnteredSequence(2) && target) {
        SpawnObjectWith(912, target->x, target->y + 100.0f, facing, 1,
                        {RandomFloat(360), 0.0f, 3.0f}, 3);
        PlayCharacterSe(14);
    }
    if (AdvanceInto(kActionStand) || !EnteredFrame(0, 8)) return;
    actionWork1 = 1;
    SpawnAhead(912, 50.0f, 110.0f, {0.0f, 0.0f, 0.0f});
    SpawnAhead(912, 50.0f, 110.0f, {0.0f, 1.0f, 0.0f});
    sweepAngle = 0.0f;
    floatWork1 = kWedgeSpeed[MatchLevel()];
}

void Lisket::UpdateDecoys() {
    if (sequenceIndex == 1) {
        actionWork4 = kDecoyShots[MatchLevel()];
        if (EnteredSequence(1)) actionWork2 = static_cast<int16_t>(RandomInt(actionWork4));
        if (actionWork1 >= actionWork4) {
            if (baseAlpha < 30) {
                NextSequence();
                return;
            }
            baseAlpha = static_cast<int16_t>(baseAlpha - 30);
        }
        if (actionTicks % 15 == 0 && actionWork1 < actionWork4) {
            PlayCharacterSe(19);
            const int8_t f = static_cast<int8_t>(actionWork1 % 2 == 0 ? facing : -facing);
            const float a = -45.0f - RandomFloat(40);
            const float s = 20.0f + RandomFloat(5);
            SpawnObjectWith(920, x, y, f, 1, {a, s, 1.0f, actionWork2 == actionWork1 ? 1.0f : 0.0f},
                            4);
            ++actionWork1;
        }
    }
    AdvanceInto(kActionStand);
}
