// Gilvane's skill-card actions 500..599: five skills in three versions each,
// the unbound volley 599 and the skill level-up 690 by the five-skill rule.
#include <algorithm>

#include "common/battle/Environment.h"
#include "engine/MathUtil.h"
#include "fighters/gilvane/Gilvane.h"
#include "fighters/gilvane/GilvaneData.h"

using namespace gilvane;

bool Gilvane::StartSpecial() {
    switch (actionId) {
        case 500:
        case 501:
        case 502:
        case 503:
            HoldFlag() = 1;
            bonusIndex = 0;
            StopDroppingMomentum();
            contactState = 1;
            return true;
        case 505:
        case 506:
        case 507:
        case 508:
            bonusIndex = 5;
            HoldFlag() = 1;
            StartStillOrHanging(actionId >= 507, 1);
            actionWork1 = 0;
            return true;
        case 510:
        case 511:
            bonusIndex = 10;
            HoldFlag() = 1;
            StartInPlace();
            keepMomentum = 0;
            return true;
        case 520:
        case 521:
            bonusIndex = 1;
            StopDroppingMomentum();
            actionWork1 = 0;
            contactState = 1;
            return true;
        case 525:
        case 526:
        case 527:
        case 528:
        case 530:
        case 531:
            bonusIndex = actionId <= 528 ? 6 : 11;
            StartStillOrHanging(actionId == 527 || actionId == 528);
            remainingHits = 0;
            actionWork1 = 0;
            return true;
        case 545:
        case 546:
        case 547:
        case 548:
            bonusIndex = 7;
            StartHeld();
            if (actionId <= 546) {
                ClearVelocity();
            } else {
                gravity = 0.0f;
                ScaleVelocity(0.1f);
                Spawn(821, x, y, -1, {0.0f, 0.0f, 10.0f});
            }
            return true;
        case 550:
        case 551:
            bonusIndex = 12;
            if (CardLevel(112) >= 2) strikeInvulnerability = 3;
            StartInPlace();
            actionWork1 = 0;
            HoldFlag() = 1;
            return true;
        case 570:
        case 571:
            bonusIndex = 13;
            HoldFlag() = 1;
            actionWork1 = 0;
            ClearVelocity();
            return true;
        case 540:
        case 541:
            bonusIndex = 2;
            StartInPlace();
            actionWork1 = actionWork2 = actionWork4 = actionWork5 = 0;
            HoldFlag() = 0;
            return true;
        case 560:
        case 561:
            bonusIndex = 3;
            StartInPlace();
            floatWork3 = 0.0f;
            actionWork1 = actionWork2 = 0;
            HoldFlag() = 1;
            return true;
        case 565:
        case 566:
        case 567:
        case 568:
            bonusIndex = 8;
            StartHeld();
            if (actionId <= 566) {
                ClearVelocity();
            } else {
                HangInAir();
            }
            return true;
        case 585:
        case 586:
        case 590:
        case 591:
            bonusIndex = actionId <= 586 ? 9 : 14;
            StartHeldInPlace();
            return true;
        case 542:
            contactState = 0;
            HoldFlag() = 0;
            bonusIndex = 2;
            remainingHits = 1;
            return true;
        case 580:
        case 581:
            bonusIndex = 4;
            StartInPlace(1);
            floatWork3 = 0.0f;
            actionWork1 = actionWork2 = 0;
            HoldFlag() = 1;
            return true;
        case kActionLevelUp:
            actionWork1 = actionWork2 = 0;
            StartInPlace(1);
            // Raises the front card by the five-skill layout; the level-up
            // shows its own effects. An empty hand raises nothing.
            if (!hand.empty()) RaiseSkillLevelFiveSkills();
            return true;
        default: return false;
    }
}

bool Gilvane::UpdateSpecial() {
    switch (actionId) {
        case 500:
        case 501:
        case 502:
        case 503: UpdateBolt500(); return true;
        case 505:
        case 506:
        case 507:
        case 508: UpdateStream505(); return true;
        case 510:
        case 511: UpdateBody510(); return true;
        case 520:
        case 521: UpdatePillar520(); return true;
        case 540:
        case 541: UpdateRise540(); return true;
        case 580:
        case 581: UpdateBlocks580(); return true;
        case 560:
        case 561: UpdateLances560(); return true;
        case 585:
        case 586: UpdateSpikes585(); return true;
        case 565:
        case 566:
        case 567:
        case 568: UpdateDisc565(); return true;
        case 590:
        case 591: UpdateAura590(); return true;
        case 525:
        case 526:
        case 527:
        case 528: UpdateBubble525(); return true;
        case 530:
        case 531: UpdateBubbles530(); return true;
        case 545:
        case 546:
        case 547:
        case 548: UpdateWhirl545(); return true;
        case 550:
        case 551: UpdateBeam550(); return true;
        case 570:
        case 571: UpdateSpears570(); return true;
        case 599: UpdateVolley599(); return true;
        default: return false;
    }
}

void Gilvane::UpdateBolt500() {
    const float f = static_cast<float>(facing);
    const bool air = actionId >= 502;
    const float upgraded = CardLevel(100) >= 3 ? 6.0f : 0.0f;
    bonusIndex = 0;
    if (!air) {
        StartFallIfUnsupported();
        ReleaseHold(actionId == 500 ? 1 : 2);
        if (speedX < 0.0f) speedX = std::min(speedX + 0.75f, 0.0f);
        if (AdvanceInto(0) || EnteredSequenceInto(1, 0)) return;
        const float s = actionId == 500 ? 15.0f : 25.0f;
        const bool first = EnteredFrame(0, 7);
        if (first || EnteredFrame(1, 2)) {
            Spawn(810, x + 60.0f * f, y + 114.0f, 1, {0.0f, s, first ? upgraded : 1.0f});
            SpawnEffect(128, x + 200.0f * f, y, facing, -1);
            SkillCost();
            if (!first) speedX = -10.0f;
            PlayCharacterSe(3);
        }
        return;
    }
    if (sequenceIndex == 2) StartFallIfUnsupported();
    if (sequenceIndex <= 1) {
        speedY -= gravity;
        if (LandIntoSequence(2)) return;
    }
    ReleaseHold(1);
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1) || EnteredSequence(2)) {
        SetAction(9);
        return;
    }
    const bool first = EnteredFrame(0, 3);
    if (first || EnteredFrame(1, 1)) {
        const float a =
            first ? (actionId == 502 ? 45.0f : 25.0f) : (actionId == 502 ? 60.0f : 45.0f);
        Spawn(810, x + 40.0f * f, y + 45.0f, 1, {a, 15.0f, first ? upgraded : 0.0f});
        SkillCost();
        PlayCharacterSe(3);
        Launch(-6.0f, 8.0f, 0.45f);
    }
}

void Gilvane::UpdatePillar520() {
    StartFallIfUnsupported();
    bonusIndex = 1;
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(0);
        return;
    }
    if (!EnteredFrame(0, 5) || !target) return;
    const float d = target->x - x;
    float px = target->x;
    if (actionId == 520) {
        if (d >= 512.0f) px = x + 512.0f;
        if (d <= -512.0f) px = x - 512.0f;
    } else {
        if (d > 0.0f && d <= 512.0f) px = x + 512.0f;
        if (d < 0.0f && d >= -512.0f) px = x - 512.0f;
    }
    Spawn(815, px, target->GetGroundHeight(), 1, {0.0f, 30.0f, 4.0f});
    SkillCost();
}

void Gilvane::UpdateRise540() {
    if (sequenceIndex == 0 || sequenceIndex == 4) StartFallIfUnsupported();
    bonusIndex = 2;
    if (sequenceIndex <= 3) {
        speedY -= gravity;
        if (LandIntoSequence(4)) return;
    }
    if (sequenceIndex == 1) {
        if (actionTicks % 5 == 0) Spawn(820, x, y + 100.0f, 1, {0.0f, 0.0f, 1.0f});
        const float height = actionId == 540 ? 200.0f : 500.0f;
        if (actionTicks % 10 == 0 && y - GetGroundHeight() < height) WindRing();
        if (actionTicks > 33) {
            NextSequence();
            return;
        }
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        PlayCharacterSe(6);
        SkillCost();
        speedY = actionId == 540 ? 7.0f : 12.5f;
        gravity = 0.4f;
        opponentPushSpeed = actionId == 540 ? 14.5f : 18.5f;
    }
}

void Gilvane::WindRing() {
    const float ground = GetGroundHeight();
    for (int i = 0; i < 360; i += 45) {
        const float a = static_cast<float>(RandomInt(30)) + static_cast<float>(i);
        // The layer passes through the action's first counter, which keeps
        // the last one's.
        actionWork1 = a < 180.0f ? 1 : -1;
        Spawn(820, x + 75.0f * CosDeg(-a), ground + 18.75f * SinDeg(-a),
              static_cast<int8_t>(actionWork1), {a, 12.0f, 0.0f});
    }
}

void Gilvane::UpdateBlocks580() {
    StartFallIfUnsupported();
    bonusIndex = 4;
    if (actionWork1 == 1) {
        const int32_t level = CardLevel(104);
        const int32_t m = level == 0 ? 4 : level <= 2 ? 5 : level == 3 ? 6 : 7;
        const float n = floatWork3;
        if (n <= static_cast<float>(m)) {
            const float reach = actionId == 580 ? 200.0f : 450.0f;
            const float bx =
                x + static_cast<float>(facing) * (100.0f * CosDeg(-140.0f * n) + reach);
            Spawn(830, bx, 25.0f * SinDeg(-140.0f * n), 1, {0.0f, 0.0f, 0.0f, 4.0f * n});
            floatWork3 += 1.0f;
        }
    }
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(0);
        return;
    }
    if (EnteredFrame(0, 3)) {
        SkillCost();
        contactState = 1;
        actionWork1 = 1;
        PlayCharacterSe(9);
    }
}

void Gilvane::UpdateLances560() {
    StartFallIfUnsupported();
    bonusIndex = 3;
    ReleaseHold(actionId == 560 ? 1 : 2);
    const float f = static_cast<float>(facing);
    if (sequenceIndex <= 1) {
        if (actionWork1 == 1) {
            const int32_t level = CardLevel(103);
            const int32_t m = level == 0 ? 2 : level <= 2 ? 3 : level == 3 ? 4 : 5;
            const float n = floatWork3;
            if (actionWork2 % 7 == 0 && n <= static_cast<float>(m)) {
                PlayCharacterSe(0);
                if (n == 0.0f) {
                    Spawn(825, x + 100.0f * f, y + 100.0f, 1, {0.0f, 40.0f, 0.0f});
                } else {
                    const float a = 14.0f * n;
                    Spawn(825, x + f * (200.0f * CosDeg(-a) - 100.0f),
                          y + 100.0f + 200.0f * SinDeg(-a), 1, {a, 40.0f, 0.0f});
                    Spawn(825, x + f * (200.0f * CosDeg(a) - 100.0f),
                          y + 100.0f + 200.0f * SinDeg(a), 1, {-a, 40.0f, 0.0f});
                }
                floatWork3 += 1.0f;
            }
        }
        ++actionWork2;
        if ((HoldFlag() == 0 && actionTicks >= 10) || actionTicks >= 90) {
            NextSequence();
            return;
        }
    }
    if (AdvanceInto(0)) return;
    if (EnteredFrame(0, 2)) {
        SkillCost();
        contactState = 1;
        actionWork1 = 1;
    }
    if (EnteredFrame(2, 1)) {
        actionWork1 = 2;
        PlayCharacterSe(8);
    }
}

void Gilvane::UpdateSpikes585() {
    StartFallIfUnsupported();
    bonusIndex = 9;
    if (sequenceIndex == 1 && actionTicks >= 40) {
        NextSequence();
        return;
    }
    if (AdvanceInto(0)) return;
    if (!EnteredFrame(0, 3)) return;
    Environment::ShakeCamera(5.0f);
    PlayCharacterSe(17);
    if (CardLevel(109) >= 4)
        Spawn(831, x - 110.0f, y - 480.0f, 1, {-95.0f, 100.0f, 3.0f}, 1);
    else
        Spawn(831, x - 100.0f, y - 320.0f, 1, {-95.0f, 100.0f, 0.0f}, 1);
    SkillCost();
    contactState = 1;
}

void Gilvane::UpdateAura590() {
    StartFallIfUnsupported();
    bonusIndex = 14;
    const bool big = actionId == 591;
    if (sequenceIndex == 1 && actionTicks >= (big ? 50 : 40)) {
        NextSequence();
        return;
    }
    if (AdvanceInto(0)) return;
    // The glow sits at the frame point; its x is added without the facing.
    if (EnteredFrame(0, 6)) Spawn(832, x + HoldX(), y - HoldY(), 1, {0.0f, 0.0f, 0.0f});
    if (!EnteredSequence(1)) return;
    Environment::ShakeCamera(5.0f);
    PlayCharacterSe(19);
    // Shards on both sides: p0 drawn first, then p1; the last one of the
    // left side stands 660 out, as the rule gives it.
    const struct {
        float side, reach;
        bool up;
    } kShards[] = {
        {1.0f, 60.0f, true},  {1.0f, 60.0f, true},  {1.0f, 60.0f, false},
        {-1.0f, 60.0f, true}, {-1.0f, 60.0f, true}, {-1.0f, 660.0f, false},
    };
    for (const auto& s : kShards) {
        const float p0 = s.up ? -40.0f - static_cast<float>(RandomInt(30))
                              : 40.0f + static_cast<float>(RandomInt(30));
        const float p1 = 65.0f + static_cast<float>(RandomInt(6));
        const int8_t layer = SinDeg(-p0) >= 0.0f ? -1 : 1;
        Spawn(832, x + s.side * s.reach * CosDeg(-p0), y - 150.0f + 20.0f * SinDeg(-p0), layer,
              {p0, p1, 2.0f}, static_cast<int8_t>(s.side));
    }
    Spawn(832, x, y, 1, {0.0f, 0.0f, 1.0f});
    for (int i = 0; i < 10; ++i) {
        const float a = 36.0f * static_cast<float>(i) + static_cast<float>(RandomInt(40)) - 20.0f;
        Spawn(831, x, y, SinDeg(-a) > 0.0f ? -1 : 1, {a, 25.0f, 1.0f});
    }
    floatWork6 = 0.0f;
    const int32_t level = CardLevel(114);
    // The length added grows with the level (one value per level, not a
    // sum); the cap keeps repeated casts from stacking past it.
    int32_t add = big ? 270 : 180;
    if (level >= 2) add = big ? 360 : 240;
    if (level >= 3) add = big ? 420 : 280;
    if (level >= 4) add = big ? 465 : 310;
    const int32_t timer = auraTimer + add;
    const int32_t cap = (big ? 480 : 320) + 60 * level;
    auraTimer = static_cast<int16_t>(std::min(timer, cap));
    damageTally = 0;
    SkillCost();
    contactState = 1;
}

void Gilvane::UpdateStream505() {
    const bool air = actionId >= 507;
    // 507 and 508 test button B whatever started them.
    const bool wide = actionId == 506 || actionId == 508;
    bonusIndex = 5;
    if (!air) {
        StartFallIfUnsupported();
    } else if (sequenceIndex == 3) {
        StartFallIfUnsupported();
    } else {
        if (FallIntoSequence(3)) return;
    }
    ReleaseHold(actionId == 506 ? 2 : 1);
    if (sequenceIndex == 1) {
        if (actionTicks % 3 == 0) {
            const float wave = 20.0f * SinDeg(10.0f * static_cast<float>(actionTicks));
            const float ox = air ? 71.0f : 66.0f;
            const float oy = air ? 114.0f : 117.0f;
            Spawn(811, x + ox * static_cast<float>(facing), y + oy, 1,
                  {wide ? wave - 45.0f : wave + 10.0f, wide ? 20.0f : 18.0f, 0.0f});
        }
        const int32_t length = (CardLevel(105) + 4) * 10;
        if (actionTicks >= length || (actionTicks > 19 && HoldFlag() == 0)) {
            NextSequence();
            return;
        }
    }
    if (AdvanceInto(0)) return;
    if (air && EnteredSequence(3)) {
        SetAction(9);
        return;
    }
    if (EnteredSequence(1)) {
        SkillCost();
        contactState = 1;
        PlayCharacterSe(11);
    }
    if (air && EnteredFrame(2, 6)) gravity = 0.5f;
}

void Gilvane::UpdateBody510() {
    bonusIndex = 10;
    StartFallIfUnsupported();
    ReleaseHold(1);
    if (speedX > 0.0f) speedX = std::max(speedX - 0.75f, 0.0f);
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(0);
        return;
    }
    if (!EnteredFrame(0, 4)) return;
    speedX = actionId == 510 ? 10.0f : 15.0f;
    Spawn(812, x, y, 1, {0.0f, 0.0f, CardLevel(110) >= 3 ? 0.0f : 2.0f});
    SkillCost();
    contactState = 1;
    PlayCharacterSe(11);
    for (int i = 0; i < 12; ++i) {
        const float a = 30.0f * static_cast<float>(i);
        const float v = 15.0f + 0.1f * static_cast<float>(RandomInt(30));
        Spawn(812, x, y, SinDeg(-a) >= 0.0f ? -1 : 1, {a, v, 1.0f});
    }
}

void Gilvane::UpdateDisc565() {
    const bool air = actionId >= 567;
    bonusIndex = 8;
    if (!air) {
        StartFallIfUnsupported();
    } else {
        if (sequenceIndex == 1) StartFallIfUnsupported();
        speedY -= gravity;
        if (sequenceIndex == 0 && HasLanded()) {
            SelectSequence(1);
            airActionCount = 0;
            SettleOnGround();
            return;
        }
        ReleaseHold(1);
    }
    if (AdvanceInto(0) || EnteredSequenceInto(1, air ? 9 : 0)) return;
    if (air && EnteredFrame(0, 9)) gravity = 0.5f;
    if (!EnteredFrame(0, 5)) return;
    PlayCharacterSe(16);
    floatWork3 = AimClamped(-45.0f, 45.0f);
    const float px = x + (air ? 60.0f : 70.0f) * static_cast<float>(facing);
    if (actionId == 565 || actionId == 567) {
        Spawn(826, px, y + 110.0f, 1, {floatWork3, 15.0f, 0.0f});
    } else {
        Spawn(826, px, y + 110.0f, 1, {floatWork3 + 45.0f, 15.0f, 0.0f});
        Spawn(826, px, y + 110.0f, 1, {floatWork3 - 45.0f, 15.0f, 0.0f});
    }
    SkillCost();
    contactState = 1;
}

// ---- Second skill, upper versions ---------------------------------------------------

void Gilvane::UpdateBubble525() {
    const bool air = actionId >= 527;
    const bool big = actionId == 526 || actionId == 528;
    bonusIndex = 6;
    if (!air || sequenceIndex == 1) {
        StartFallIfUnsupported();
    } else {
        if (FallIntoSequence(1)) return;
    }
    if (AdvanceInto(0)) return;
    if (air && EnteredSequence(1)) {
        SetAction(9);
        return;
    }
    if (air && EnteredFrame(0, 15)) gravity = 0.5f;
    if (!EnteredFrame(0, 5)) return;
    const float f = static_cast<float>(facing);
    const bool nearMouth = actionId == 527;
    Spawn(816, x + (nearMouth ? 71.0f : 62.0f) * f, y + (nearMouth ? 115.0f : 118.0f), 1,
          {air ? 10.0f : -10.0f, big ? 13.0f : 5.0f, CardLevel(106) == 4 ? 3.0f : 0.0f});
    SkillCost();
    PlayCharacterSe(12);
    contactState = 1;
}

void Gilvane::UpdateBubbles530() {
    StartFallIfUnsupported();
    bonusIndex = 11;
    if (actionWork1 != 0 && frameIndex < 13) {
        if (actionWork1 % 6 == 1) {
            const int32_t level = CardLevel(111);
            const float angle = static_cast<float>(RandomInt(40)) - 15.0f;
            const float speed = 1.5f * static_cast<float>(level) +
                                static_cast<float>(RandomInt(10)) + (actionId == 530 ? 5.0f : 8.5f);
            Spawn(817, x + 62.0f * static_cast<float>(facing), y + 118.0f, 1,
                  {angle, speed, 0.0f, 10.0f * static_cast<float>(level) + 50.0f});
            PlayCharacterSe(2);
        }
        ++actionWork1;
    }
    if (AdvanceInto(0)) return;
    if (EnteredFrame(0, 5)) {
        SkillCost();
        contactState = 1;
        actionWork1 = 1;
    }
}

// ---- Third skill, upper versions ----------------------------------------------------

void Gilvane::UpdateWhirl545() {
    const bool air = actionId >= 547;
    const bool onC = actionId == 546 || actionId == 548;
    bonusIndex = 7;
    if (!air || sequenceIndex == 4) {
        StartFallIfUnsupported();
    } else {
        if (FallIntoSequence(4)) return;
    }
    ReleaseHold(onC ? 2 : 1);
    if (sequenceIndex == 1) {
        // A or the other attack button while still holding: the follow-up.
        if (HoldFlag() == 1 && (buttons[0] != 0 || buttons[onC ? 1 : 2] != 0)) {
            SelectSequence(3);
            return;
        }
        if (actionTicks > 119 || HoldFlag() == 0) {
            NextSequence();
            return;
        }
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(3) || (air && EnteredSequence(4))) {
        SetAction(air ? 9 : 0);
        return;
    }
    if (air && (EnteredFrame(2, 9) || EnteredFrame(3, 1))) gravity = 0.5f;
    if (!EnteredFrame(0, 4)) return;
    Spawn(821, x + 100.0f * static_cast<float>(facing), y + 110.0f, 1, {0.0f, 0.0f, 0.0f});
    SkillCost();
    PlayCharacterSe(14);
    contactState = 1;
}

void Gilvane::UpdateBeam550() {
    bonusIndex = 12;
    const bool leaping = sequenceIndex >= 1 && sequenceIndex <= 3;
    if (!leaping) StartFallIfUnsupported();
    if (leaping) {
        speedY -= gravity;
        if (sequenceIndex == 1) speedY = std::max(speedY, 1.0f);
        speedX = std::max(speedX - 0.5f, 1.0f);
        if (LandIntoSequence(4)) return;
    }
    if (sequenceIndex == 0 && CardLevel(112) >= 2) strikeInvulnerability = 3;
    const float f = static_cast<float>(facing);
    if (sequenceIndex == 1) {
        if (actionTicks == 25) {
            Environment::ShakeCamera(2.0f);
            PlayCharacterSe(22);
            actionWork1 = 1;
            Spawn(822, x + f * HoldX(), y - HoldY(), 1, {90.0f, 0.0f, 3.0f, 1.0f});
            Spawn(822, x + f * HoldX(), y - HoldY(), 1, {90.0f, 0.0f, 2.0f, 1.0f});
            if (actionId == 550) WindRing();
        }
        if (actionTicks >= 35) {
            NextSequence();
            return;
        }
    }
    if (AdvanceInto(0)) return;
    if (!EnteredSequence(1)) return;
    PlayCharacterSe(21);
    SkillCost();
    contactState = 1;
    speedX = 12.5f;
    speedY = actionId == 550 ? 10.5f : 12.5f;
    gravity = 0.5f;
    // Here the frame point's y is added.
    Spawn(822, x + f * HoldX(), y + HoldY(), 1, {0.0f, 0.0f, 0.0f});
}

// ---- Fourth skill, third version ----------------------------------------------------

void Gilvane::UpdateSpears570() {
    StartFallIfUnsupported();
    bonusIndex = 13;
    const bool onC = actionId == 571;
    ReleaseHold(onC ? 2 : 1);
    if (sequenceIndex == 1) {
        if (actionWork1 < actionWork2 && actionTicks % 3 == 0) {
            const float p0 = static_cast<float>(RandomInt(30)) + (onC ? 5.0f : 30.0f);
            const float p3 = static_cast<float>(RandomInt(180)) + 360.0f;
            const float sy = y + 150.0f + static_cast<float>(RandomInt(75));
            const float sx = x - 150.0f + static_cast<float>(RandomInt(300));
            Spawn(827, sx, sy, 1, {p0, 40.0f, onC ? 1.0f : 0.0f, p3});
            ++actionWork1;
        }
        if (actionTicks > 23) {
            if (HoldFlag() == 1)
                SelectSequence(4);
            else
                NextSequence();
            return;
        }
    }
    if (sequenceIndex == 4 && actionTicks > 31) NextSequence();
    if (AdvanceInto(0)) return;
    if (EnteredSequenceInto(4, 0)) return;
    if (!EnteredSequence(1)) return;
    PlayCharacterSe(23);
    SkillCost();
    contactState = 1;
    const int32_t level = CardLevel(113);
    actionWork2 = level >= 4 ? 8 : level >= 2 ? 7 : 6;
}

// ---- 599: the volley that belongs to no card ----------------------------------------

void Gilvane::UpdateVolley599() {
    ThrowScatterKnife(actionWork1, 807, 801, actionWork3, 60);
    if (AdvanceInto(0)) return;
    if (EnteredFrame(5)) actionWork1 = 1;
}
