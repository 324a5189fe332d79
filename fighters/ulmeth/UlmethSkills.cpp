// Ulmeth's skill-card moves 500..566: the geyser, the boulder, the stone
// volley, the earth pillar, the spins, the stone ring, the body slams, the
// stone bursts, the wave rush, the snake shot and the crusher. Most hand
// their attack to the objects 810..826 (UlmethSkillObjects.cpp).
#include <algorithm>

#include "battle/ActionTable.h"
#include "engine/MathUtil.h"
#include "fighters/ulmeth/Ulmeth.h"

namespace {

// The geyser's size by the level of card 100.
float GeyserSize(int32_t level) {
    return level <= 0 ? 1.0f : level <= 2 ? 1.25f : level == 3 ? 1.5f : 2.0f;
}

}  // namespace

bool Ulmeth::BuiltCardAction(int32_t action) {
    static constexpr int16_t kBuilt[] = {
        500, 501, 502, 503, 505, 506, 510, 511, 512, 513, 520, 522, 525, 527, 532, 533, 540, 541,
        542, 543, 545, 546, 547, 548, 550, 551, 560, 562, 565, 566, 599, 600, 602, 603, 604, 605,
        606, 608, 609, 612, 613, 619, 651, 652, 653, 654, 655, 657, 659, 695, 696, 710, 711, 720,
        730, 731, 740, 741, 742, 750, 751, 758, 759, 770, 772, 773, 780, 788, 795, 797,
    };
    return std::find(std::begin(kBuilt), std::end(kBuilt), action) != std::end(kBuilt);
}

void Ulmeth::SkillSpend() {
    ConsumeSpirit(200, 120);
    AddCardGaugeScaled(50);
}

bool Ulmeth::FallThrough(int16_t s) {
    if (!EnteredSequence(s)) return false;
    SetAction(9);
    return true;
}

void Ulmeth::RearmEvery(int32_t k, int16_t& counter) {
    if (contactState == 0 || remainingHits < 1) return;
    if (++counter < k) return;
    counter = 0;
    contactState = 0;
}

void Ulmeth::SkillObject(int16_t id, float px, float py, int8_t l, std::initializer_list<float> p) {
    SpawnObjectWith(id, px, py, facing, l, p, 4);
}

bool Ulmeth::StartSkill() {
    switch (actionId) {
        case 500:
        case 501:
            bonusIndex = 0;
            StartInPlace();
            keepMomentum = 0;
            return true;
        case 502:
        case 503:
            speedX *= 0.5f;
            bonusIndex = 0;
            actionWork1 = 0;
            contactState = 1;
            speedY *= 0.2f;
            gravity = 0.0f;
            return true;
        case 505:
        case 506:
            bonusIndex = 4;
            StopDroppingMomentum();
            actionWork1 = 0;
            remainingHits = 1;
            contactState = 1;
            return true;
        case 510:
        case 511:
        case 512:
        case 513:
            floatWork1 = 0.0f;
            bonusIndex = 8;
            actionWork1 = 0;
            HoldFlag() = 1;
            ClearVelocity();
            remainingHits = 0;
            contactState = 0;
            keepMomentum = 0;
            return true;
        case 520:
        case 522:
            bonusIndex = 1;
            StartInPlace();
            keepMomentum = 0;
            actionWork1 = 0;
            remainingHits = 4;
            return true;
        case 525:
            bonusIndex = 5;
            ClearVelocity();
            remainingHits = 10;
            contactState = 0;
            keepMomentum = 0;
            actionWork1 = 0;
            if (CardLevel(105) >= 3) strikeInvulnerability = 2;
            return true;
        case 527:
            gravity = 0.0f;
            contactState = 0;
            speedY *= 0.2f;
            keepMomentum = 0;
            actionWork1 = 0;
            bonusIndex = 5;
            remainingHits = 10;
            return true;
        case 532:
        case 533:
            gravity = 0.0f;
            remainingHits = 0;
            contactState = 0;
            keepMomentum = 0;
            ScaleVelocity(0.2f);
            actionWork1 = 0;
            bonusIndex = 9;
            return true;
        case 540:
        case 541:
        case 545:
        case 546:
            bonusIndex = actionId <= 541 ? 2 : 6;
            StartHeldInPlace();
            return true;
        case 542:
        case 543:
            bonusIndex = 2;
            StartHeld();
            return true;
        case 547:
        case 548:
            bonusIndex = 6;
            floatWork1 = 0.0f;
            contactState = 0;
            HangInAir();
            HoldFlag() = 1;
            return true;
        case 550:
        case 551: {
            bonusIndex = 10;
            actionWork1 = 0;
            actionWork2 = 0;
            const int32_t level = CardLevel(110);
            remainingHits = level >= 3 ? 5 : level >= 2 ? 4 : 3;
            StartHeldInPlace();
            return true;
        }
        case 560:
        case 565:
        case 566:
            bonusIndex = actionId == 560 ? 3 : 7;
            StartInPlace();
            actionWork1 = actionWork2 = actionWork4 = 0;
            HoldFlag() = 1;
            return true;
        case 562:
            bonusIndex = 3;
            actionWork2 = actionWork4 = actionWork1 = 0;
            gravity = 0.0f;
            StartHeld();
            ScaleVelocity(0.2f);
            return true;
        default: return false;
    }
}

bool Ulmeth::UpdateSkill() {
    static constexpr ActionRow<Ulmeth> kRows[] = {
        {500, 501, &Ulmeth::UpdateGeyser},     {502, 503, &Ulmeth::UpdateAirGeyser},
        {505, 506, &Ulmeth::UpdateBoulder},    {510, 513, &Ulmeth::UpdateStoneVolley},
        {520, 520, &Ulmeth::UpdatePillar},     {522, 522, &Ulmeth::UpdatePillar},
        {525, 525, &Ulmeth::UpdateRisingSpin}, {527, 527, &Ulmeth::UpdateAirSpin},
        {532, 533, &Ulmeth::UpdateStoneRing},  {540, 541, &Ulmeth::UpdateBodySlam},
        {542, 543, &Ulmeth::UpdateAirSlam},    {545, 546, &Ulmeth::UpdateStoneBurst},
        {547, 548, &Ulmeth::UpdateAirBurst},   {550, 551, &Ulmeth::UpdateWaveRush},
        {560, 560, &Ulmeth::UpdateSnakeShot},  {562, 562, &Ulmeth::UpdateSnakeShot},
        {565, 566, &Ulmeth::UpdateCrusher},
    };
    return RunActionRow(*this, kRows);
}

void Ulmeth::UpdateGeyser() {
    if (sequenceIndex == 0 || sequenceIndex == 4) StartFallIfUnsupported();
    bonusIndex = 0;
    if (sequenceIndex == 3) {
        if (FallSettlingIntoNext()) return;
    }
    AdvanceInto(0);
    if (FallThrough(4)) return;
    if (EnteredSequence(1)) {
        SkillSpend();
        speedY = 15.0f;
        speedX = 0.0f;
        contactState = 1;
        PlayCharacterSe(20);
        SkillObject(810, x, y, 1, {0.0f, GeyserSize(CardLevel(100)), 0.0f});
    }
    if (sequenceIndex != 2) return;
    if (actionId == 500) {
        if (actionTicks >= 15) speedY = std::max(speedY - 1.0f, 0.0f);
        if (actionTicks == 30) {
            NextSequence();
            gravity = 0.5f;
        }
    } else if (actionTicks == 40) {
        speedY *= 0.25f;
        NextSequence();
        gravity = 0.5f;
    }
}

void Ulmeth::UpdateAirGeyser() {
    ReleaseHold(2);
    if (sequenceIndex == 5) {
        StartFallIfUnsupported();
    } else if (FallIntoSequence(5)) {
        return;
    }
    bonusIndex = 0;
    AdvanceInto(0);
    if (FallThrough(5)) return;
    if (EnteredSequence(3)) {
        SkillSpend();
        contactState = 1;
        PlayCharacterSe(20);
        SkillObject(810, x, y, 1, {0.0f, GeyserSize(CardLevel(100)), 3.0f});
    }
    if (sequenceIndex == 1) {
        ++actionWork1;
        if ((actionTicks >= 5 && HoldFlag() == 0) || actionTicks >= 60) NextSequence();
    } else if (sequenceIndex == 3) {
        if (actionTicks == (actionId == 502 ? 30 : 60)) NextSequence();
    }
    if (actionId == 502 && EnteredFrame(4, 3)) gravity = 0.5f;
}

void Ulmeth::UpdateBoulder() {
    StartFallIfUnsupported();
    bonusIndex = 4;
    AdvanceInto(0);
    if (!EnteredFrame(0, 7)) return;
    PlayCharacterSe(21);
    AddCardGaugeScaled(50);
    SkillObject(811, AnchorStageX(), AnchorStageY(), 1,
                {actionId == 506 ? 6.0f : 3.0f, 10.0f, 1.0f});
    ConsumeSpirit(200, 120);
}

void Ulmeth::UpdateStoneVolley() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    bonusIndex = 8;
    ReleaseHold(id == 511 ? 3 : 2);
    if (sequenceIndex == 3) {
        if (actionTicks % 3 == 0 && actionWork2 > 0) {
            PlayCharacterSe(23);
            const float t = static_cast<float>(actionTicks);
            float a = 0.0f;
            float v = 0.0f;
            if (id == 510 || id == 511) {
                a = floatWork1 + (id == 510 ? 0.5f : 7.0f) + 0.1f * RandomFloat(20);
                v = 12.5f + 0.1f * RandomFloat(60);
            } else {
                a = (id == 512 ? 3.0f : 4.0f) * SinDeg((id == 512 ? 17.0f : 10.0f) * t);
                v = 10.0f + 0.1f * RandomFloat(60);
            }
            const float px = AnchorStageX();
            const float py = AnchorStageY();
            SkillObject(812, px, py, 1, {a, v, 0.0f});
            const float chipAngle = -10.0f - RandomFloat(160);
            SkillObject(812, px, py, 1, {chipAngle, 3.0f + 0.1f * RandomFloat(30), 1.0f});
            --actionWork2;
            floatWork1 += 0.5f;
        }
        if (actionWork2 <= 0) {
            --actionWork2;
            NextSequence();
            return;
        }
    }
    AdvanceInto(id >= 512 ? 2 : 0);
    if (EnteredSequence(1)) {
        if (HoldFlag() == 0) {
            NextSequence();
            return;
        }
        SpawnEffect(62, AnchorStageX(), AnchorStageY(), facing, 1);
        actionWork1 = 1;
    }
    if (EnteredSequence(3)) {
        SkillSpend();
        contactState = 1;
        actionWork2 = static_cast<int16_t>((id <= 511 ? 8 : 10) + (actionWork1 != 0 ? 4 : 0));
    }
}

void Ulmeth::UpdatePillar() {
    const bool crouched = actionId == 522;
    StartFallIfUnsupported();
    bonusIndex = 1;
    AdvanceInto(crouched ? 2 : 0);
    if (sequenceIndex == 1 && actionTicks == (crouched ? 2 : 6)) NextSequence();
    if (EnteredFrame(2, 1)) {
        SkillObject(815, AnchorStageX(), AnchorStageY(), 1, {0.0f, 0.0f, 9.0f});
        SpawnEffect(2, AnchorStageX(), AnchorStageY(), facing, 1);
    }
    if (EnteredSequence(3)) {
        PlayCharacterSe(30);
        SkillSpend();
        const int32_t level = CardLevel(101);
        const float k = level <= 0 ? 0.0f : level <= 2 ? 3.0f : 6.0f;
        SkillObject(815, x, y - AnchorY(), 1, {0.0f, 0.0f, k});
    }
    if (sequenceIndex == 3) {
        RearmEvery(8, actionWork1);
        if (actionTicks == 36) NextSequence();
    } else if (crouched && sequenceIndex == 4 && actionTicks == 15) {
        NextSequence();
    }
}

bool Ulmeth::SpinLandingRule() {
    if (sequenceIndex == 3) {
        StartFallIfUnsupported();
        return false;
    }
    return FallIntoSequence(3);
}

bool Ulmeth::SpinRiseStep(bool driven) {
    if (sequenceIndex != 1) return false;
    if (actionTicks % 8 == 0) PlayCharacterSe(31);
    if (driven) {
        floatWork1 = std::max(floatWork1 * 0.92f, 2.0f);
        SetVelocityFromAngle(-70.0f, floatWork1);
    }
    RearmEvery(4, actionWork1);
    if (actionTicks != 30) return false;
    NextSequence();
    gravity = 0.5f;
    return true;
}

void Ulmeth::UpdateRisingSpin() {
    if (SpinLandingRule()) return;
    bonusIndex = 5;
    if (sequenceIndex == 0 && CardLevel(105) >= 3) strikeInvulnerability = 2;
    if (SpinRiseStep(true)) return;
    AdvanceInto(0);
    if (EnteredSequence(1)) {
        strikeInvulnerability = 0;
        SkillObject(816, AnchorStageX(), AnchorStageY(), -1, {0.0f, 0.0f, 0.0f});
    }
    if (FallThrough(3)) return;
    if (EnteredFrame(0, 1)) {
        SkillSpend();
        floatWork1 = 12.5f;
        SetVelocityFromAngle(-70.0f, 12.5f);
    }
}

void Ulmeth::UpdateAirSpin() {
    if (SpinLandingRule()) return;
    bonusIndex = 5;
    if (SpinRiseStep(false)) return;
    AdvanceInto(0);
    if (EnteredSequence(1))
        SkillObject(816, AnchorStageX(), AnchorStageY(), -1, {0.0f, 0.0f, 0.0f});
    if (FallThrough(3)) return;
    if (EnteredFrame(0, 1)) SkillSpend();
}

void Ulmeth::UpdateStoneRing() {
    if (sequenceIndex == 3) {
        StartFallIfUnsupported();
    } else {
        if (FallIntoSequence(3)) {
            airActionCount = 0;
            return;
        }
    }
    AdvanceInto(0);
    if (FallThrough(3)) return;
    if (EnteredSequence(1)) {
        PlayCharacterSe(32);
        // The ring's angles in creation order and the level each needs.
        static constexpr struct {
            float angle;
            int32_t level;
        } kRing[] = {{30, 0},  {40, 2},  {150, 0},  {160, 2},
                     {-60, 0}, {-50, 3}, {-120, 0}, {-130, 3}};
        const int32_t level = CardLevel(109);
        const float ax = AnchorStageX();
        const float ay = AnchorStageY();
        for (const auto& r : kRing) {
            if (level < r.level) continue;
            SkillObject(817, ax + facing * 100.0f * CosDeg(r.angle), ay + 100.0f * SinDeg(r.angle),
                        1, {-r.angle, 20.0f, 0.0f, 0.0f});
        }
        contactState = 1;
        SkillSpend();
    }
    if (EnteredFrame(2, 2)) gravity = 0.5f;
}

void Ulmeth::ShockWave(float shake) {
    SkillObject(820, x, y, -1, {0.0f, 0.0f, CardLevel(102) >= 1 ? 5.0f : 0.0f});
    PlayCharacterSe(41);
    ShakeCamera(shake);
}

void Ulmeth::SlamLeap(float vx, float vy) {
    PlayCharacterSe(40);
    contactState = 1;
    SkillSpend();
    speedX = vx;
    speedY = vy;
    gravity = 0.75f;
}

void Ulmeth::UpdateBodySlam() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 3 || s == 5) StartFallIfUnsupported();
    if (s == 4) y = GetGroundHeight();
    if (s == 1 || s == 2) {
        speedY -= gravity;
        if (HasLanded()) {
            y = GetGroundHeight();
            ClearVelocity();
            SelectSequence(3);
            ShockWave(8.0f);
            return;
        }
    }
    bonusIndex = 2;
    ReleaseHold(2);
    AdvanceInto(0);
    if (EnteredSequence(1)) SlamLeap(actionId == 541 ? 15.0f : 10.0f, 7.5f);
    if (EnteredSequence(4)) speedX = 10.0f;
    if (EnteredSequence(5)) ClearVelocity();
}

void Ulmeth::UpdateAirSlam() {
    const int16_t s = sequenceIndex;
    if (s == 2 || s == 4) StartFallIfUnsupported();
    if (s == 3) y = GetGroundHeight();
    if (s == 0 || s == 1) {
        speedY -= gravity;
        if (HasLanded()) {
            y = GetGroundHeight();
            ClearVelocity();
            if (s == 0) {
                SelectSequence(5);
                return;
            }
            SelectSequence(2);
            ShockWave(8.0f);
            return;
        }
    }
    bonusIndex = 2;
    ReleaseHold(2);
    AdvanceInto(0);
    if (sequenceIndex == 0) {
        if (frameIndex == 1 && CardLevel(102) >= 1 && frameTimer >= 4) NextFrame();
        if (EnteredFrame(0, 2)) SlamLeap(actionId == 543 ? 12.5f : 7.5f, 5.0f);
    }
    if (EnteredSequence(3)) speedX = 10.0f;
    if (EnteredSequence(4)) ClearVelocity();
    if (EnteredSequence(5)) SetAction(0);
}

void Ulmeth::OrbitingStones(float px, float py, float kindBase) {
    const int32_t count = 6 + CardLevel(106);
    for (int32_t i = 0; i < count; ++i) {
        const float angle = RandomFloat(360);
        const float radius = 75.0f + RandomFloat(125);
        const float b = RandomInt(100) >= 50 ? 1.0f : 0.0f;
        SkillObject(821, px, py, 1, {angle, radius, kindBase + b});
    }
}

void Ulmeth::DebrisRing(int16_t id, float px, float py, int32_t count, float step, float offset,
                        uint32_t spread, float kind) {
    for (int32_t i = 0; i < count; ++i) {
        const float a = step * static_cast<float>(i) + offset + RandomFloat(spread);
        const float v = 10.0f + RandomFloat(20);
        SkillObject(id, px, py, SinDeg(a) > 0.0f ? -1 : 1, {a, v, kind});
    }
}

void Ulmeth::BurstHop() {
    PlayCharacterSe(42);
    SkillSpend();
    contactState = 1;
    Launch(-5.0f, 7.5f, 0.5f);
}

void Ulmeth::UpdateStoneBurst() {
    if (sequenceIndex == 0 || sequenceIndex == 4) {
        StartFallIfUnsupported();
    } else if (FallIntoSequence(4)) {
        return;
    }
    bonusIndex = 6;
    if (sequenceIndex == 2 && speedY < 0.0f) {
        NextSequence();
        return;
    }
    AdvanceInto(0);
    if (EnteredFrame(0, 3)) {
        OrbitingStones(AnchorStageX(), AnchorStageY(), 0.0f);
        DebrisRing(989, x, y, 12, 30.0f, -70.0f, 10, 2.0f);
    }
    if (EnteredSequence(1)) {
        PlayCharacterSe(40);
        speedY = actionId == 546 ? 17.5f : 15.0f;
        gravity = actionId == 546 ? 0.5f : 0.65f;
    }
    if (EnteredFrame(3, 1)) BurstHop();
    FallThrough(4);
}

void Ulmeth::UpdateAirBurst() {
    if (sequenceIndex == 3) {
        StartFallIfUnsupported();
    } else if (FallIntoSequence(3)) {
        return;
    }
    bonusIndex = 6;
    if (sequenceIndex == 1) {
        const float k = actionId == 547 ? 0.15f : 0.075f;
        const float goal = y + 100.0f;
        floatWork1 += k * (goal - floatWork1);
        if ((actionTicks >= 10 && std::fabs(floatWork1 - (y + 100.0f)) <= 20.0f) ||
            actionTicks == 40) {
            NextSequence();
            return;
        }
    }
    AdvanceInto(0);
    if (EnteredSequence(1)) {
        PlayCharacterSe(40);
        const float ground = GetGroundHeight();
        OrbitingStones(x + facing * AnchorX(), ground, 4.0f);
        DebrisRing(989, x, ground, 12, 30.0f, -70.0f, 10, 2.0f);
    }
    if (EnteredFrame(2, 1)) BurstHop();
    FallThrough(3);
}

void Ulmeth::UpdateWaveRush() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1 || s == 4) {
        StartFallIfUnsupported();
    } else if (FallIntoSequence(4)) {
        return;
    }
    bonusIndex = 10;
    AdvanceInto(0);
    if (EnteredFrame(0, 3)) {
        SkillSpend();
        speedX = actionId == 551 ? 12.5f : 9.0f;
        SkillObject(822, x, y, 1, {0.0f, 0.0f, 2.0f});
        DebrisRing(989, x + 100.0f * facing, y, 10, 36.0f, 0.0f, 10, 2.0f);
    }
    if (sequenceIndex == 1) {
        if (actionTicks == 0) PlayCharacterSe(43);
        RearmEvery(6, actionWork2);
        if (actionTicks == (actionId == 551 ? 40 : 24)) {
            NextSequence();
            Launch(-8.0f, 4.5f, 0.5f);
        }
    }
}

void Ulmeth::UpdateSnakeShot() {
    const bool crouched = actionId == 562;
    const int32_t stand = crouched ? 2 : 0;
    StartFallIfUnsupported();
    bonusIndex = 3;
    ReleaseHold(2);
    AdvanceInto(stand);
    // The uncharged attack ends with its sequence 0.
    if (EnteredSequenceInto(1, stand)) return;
    if (ChargeBranch()) return;
    const float a1 = crouched ? 0.0f : -45.0f;
    const float a2 = crouched ? 180.0f : -135.0f;
    if (EnteredFrame(0, 5)) {
        PlayCharacterSe(50);
        SkillSpend();
        contactState = 1;
        SkillObject(825, AnchorStageX(), AnchorStageY(), 1, {a1, 0.0f, 0.0f});
    }
    if (EnteredFrame(1, 2)) {
        PlayCharacterSe(50);
        SkillSpend();
        contactState = 1;
        SkillObject(825, AnchorStageX(), AnchorStageY(), 1, {a1, 0.0f, 0.0f});
        SkillObject(825, AnchorStageX(), AnchorStageY(), 1, {a2, 0.0f, 0.0f});
    }
}

bool Ulmeth::ChargeBranch() {
    if (!EnteredFrame(0, 4) || HoldFlag() == 0) return false;
    SpawnEffect(62, AnchorStageX(), AnchorStageY(), facing, 1);
    NextSequence();
    return true;
}

void Ulmeth::UpdateCrusher() {
    StartFallIfUnsupported();
    bonusIndex = 7;
    ReleaseHold(actionId == 566 ? 3 : 2);
    AdvanceInto(0);
    if (EnteredSequenceInto(1, 0)) return;
    if (ChargeBranch()) return;
    const float level = static_cast<float>(CardLevel(107));
    if (EnteredFrame(0, 8)) {
        contactState = 1;
        SkillSpend();
        SkillObject(826, AnchorStageX(), AnchorStageY(), 1, {0.0f, 0.75f + 0.25f * level, 0.0f});
    }
    if (EnteredFrame(1, 5)) {
        contactState = 1;
        SkillSpend();
        SkillObject(826, AnchorStageX(), AnchorStageY(), 1, {0.0f, 1.25f + 0.25f * level, 0.0f});
    }
}
