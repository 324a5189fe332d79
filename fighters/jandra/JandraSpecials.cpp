// Jandra's skill-card specials 500..599: the charged volley, ground wave,
// three-way beam, ball rush, dash strike, jump and dive, boulder throw,
// seeking orb, grab, eight-way ring, rising spikes, leap and the grenade
// scatter. Each writes its skill-level index on start and every update.
#include <algorithm>

#include "common/battle/Environment.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/jandra/Jandra.h"
#include "fighters/jandra/JandraData.h"

using namespace jandra;

namespace {

// Card id - 100 of the card that drives a skill action (-1: none).
int8_t SkillIndexOf(int32_t a) {
    if (a <= 503) return 0;
    if (a <= 506) return 4;
    if (a <= 512) return 8;
    if (a <= 521) return 1;
    if (a <= 527) return 5;
    if (a <= 533) return 9;
    if (a <= 542) return 2;
    if (a <= 548) return 6;
    if (a <= 551) return 10;
    if (a <= 563) return 3;
    if (a <= 568) return 7;
    if (a <= 571) return 11;
    return -1;
}

// The version entered with button 3 clears its hold flag on button 3.
bool ButtonThree(int32_t a) {
    switch (a) {
        case 501:
        case 503:
        case 506:
        case 521:
        case 526:
        case 531:
        case 533:
        case 541:
        case 546:
        case 548:
        case 561:
        case 563:
        case 566:
        case 568:
        case 571: return true;
        default: return false;
    }
}

}  // namespace

bool SkillActionIsJandras(int32_t a) {
    return (a >= 500 && a <= 503) || a == 505 || a == 506 || a == 510 || a == 512 || a == 520 ||
           a == 521 || (a >= 525 && a <= 527) || (a >= 530 && a <= 533) || (a >= 540 && a <= 542) ||
           (a >= 545 && a <= 548) || a == 550 || a == 551 || (a >= 560 && a <= 563) ||
           (a >= 565 && a <= 568) || a == 570 || a == 571 || a == 599;
}

void Jandra::SkillCost(int16_t delay) {
    ConsumeSpirit(kOrb, delay);
    AddCardGaugeScaled(50);
}

bool Jandra::SkillAirFrame(int16_t landing) {
    if (sequenceIndex == landing) return StartFallIfUnsupported();
    speedY -= gravity;
    if (!HasLanded()) return false;
    y = GetGroundHeight();
    SelectSequence(landing);
    ClearVelocity();
    return true;
}

// ---- Starts -------------------------------------------------------------------

bool Jandra::StartSpecial() {
    const int16_t id = actionId;
    if (!SkillActionIsJandras(id) && id != 528 && id != 572 && id != 573) return false;
    bonusIndex = SkillIndexOf(id);
    auto slow = [this](float f) {
        speedX *= f;
        speedY *= f;
    };
    switch (id) {
        case 500:
        case 501:
        case 502:
        case 503: {
            const int32_t level = CardLevel(100);
            actionWork1 = level >= 3 ? 5 : level >= 1 ? 4 : 3;
            actionWork2 = actionWork3 = actionWork4 = 0;
            if (id <= 501) {
                ClearVelocity();
            } else {
                gravity = 0.0f;
                slow(0.15f);
            }
            contactState = 0;
            keepMomentum = 0;
            HoldFlag() = 1;
            return true;
        }
        case 505:
        case 506:
            actionWork1 = 3;
            actionWork2 = actionWork3 = actionWork4 = 0;
            StartInPlace();
            keepMomentum = 0;
            HoldFlag() = 1;
            return true;
        case 510:
        case 512:
            if (id == 510) {
                ClearVelocity();
            } else {
                slow(0.2f);
                gravity = 0.0f;
            }
            ArmDroppingMomentum(0);
            return true;
        case 520:
        case 521:
            actionWork1 = 0;
            StopDroppingMomentum();
            contactState = 1;
            HoldFlag() = 1;
            return true;
        case 530:
        case 531:
        case 532:
        case 533: actionWork1 = actionWork2 = 0; [[fallthrough]];
        case 525:
        case 526:
        case 527:
        case 528:
        case 570:
        case 571:
            StartInPlace();
            keepMomentum = 0;
            remainingHits = 1;
            return true;
        case 540:
        case 541:
        case 545:
        case 546:
        case 560:
        case 561: StartHeldInPlace(); return true;
        case 542:
            contactState = 0;
            HoldFlag() = 0;
            remainingHits = 1;
            return true;
        case 547:
        case 548:
            StartHeld();
            slow(0.1f);
            gravity = 0.0f;
            return true;
        case 550:
        case 551:
            actionWork1 = 0;
            StartInPlace();
            return true;
        case 562:
        case 563:
            gravity = 0.0f;
            contactState = 0;
            slow(0.1f);
            if (CardLevel(103) >= 2) strikeInvulnerability = 3;
            return true;
        case 565:
        case 566:
            actionWork1 = 0;
            StartHeldInPlace();
            return true;
        case 567:
        case 568:
            actionWork1 = actionWork2 = actionWork4 = 0;
            StartHeld();
            gravity = 0.0f;
            slow(0.2f);
            return true;
        case 599: StartStillContact(); return true;
        default:  // 572, 573: a start without an update of their own
            StartInPlace();
            return true;
    }
}

// ---- Updates ------------------------------------------------------------------

bool Jandra::UpdateSpecial() {
    const int16_t id = actionId;
    if (!SkillActionIsJandras(id)) return false;
    bonusIndex = SkillIndexOf(id);
    if (HoldFlag() && buttons[ButtonThree(id) ? 2 : 1] == 0) HoldFlag() = 0;
    if (id <= 503) {
        UpdateVolley();
    } else if (id <= 506) {
        UpdateGroundWave();
    } else if (id <= 512) {
        UpdateBeams();
    } else if (id <= 521) {
        UpdateBallRush();
    } else if (id <= 527) {
        UpdateDashStrike();
    } else if (id <= 533) {
        UpdateJumpDive();
    } else if (id <= 542) {
        UpdateBoulder();
    } else if (id <= 548) {
        UpdateSeekingOrb();
    } else if (id <= 551) {
        UpdateGrab();
    } else if (id <= 563) {
        UpdateEightWay();
    } else if (id <= 568) {
        UpdateSpikes();
    } else if (id <= 571) {
        UpdateLeap();
    } else {
        UpdateScatter();
    }
    return true;
}

void Jandra::UpdateVolley() {
    const bool air = actionId >= 502;
    if (air ? SkillAirFrame(5) : StartFallIfUnsupported()) return;
    if (AdvanceInto(kActionStand)) return;
    if (air && EnteredSequence(5)) {
        SetAction(kActionFallPlain);
        return;
    }
    if (air && EnteredFrame(4, 3)) gravity = 0.5f;
    if (sequenceIndex == 1) {
        if (!HoldFlag() || actionTicks > 180) {
            NextSequence();
        } else {
            if (actionTicks == 0) {
                PlayCharacterSe(18);
                Spawn(810, x, y + 220.0f, {0.0f, 0.0f, 0.0f});
            }
            if (++actionWork2 % 15 == 0)
                actionWork1 = static_cast<int16_t>(std::min(actionWork1 + 1, 10));
        }
    }
    if (EnteredFrame(2, 2)) {
        SkillCost();
        contactState = 1;
        actionWork3 = 1;
    }
    if (sequenceIndex == 3 && actionWork1 < 1) NextSequence();
    if (actionWork3 == 1 && actionWork1 >= 1) {
        if (actionWork4 % 5 == 0) {
            PlayCharacterSe(5);
            --actionWork1;
            ClampOpponentAngle(10.0f, -10.0f);
            for (float s : {5.0f, 4.0f})
                Spawn(810, x + 65.0f * facing, y + 117.0f, {aimAngle, 35.0f, s});
        }
        ++actionWork4;
    }
}

void Jandra::UpdateGroundWave() {
    if (StartFallIfUnsupported()) return;
    if (AdvanceInto(kActionStand)) return;
    if (sequenceIndex == 1 && actionTicks >= 12) NextSequence();
    if (EnteredFrame(2, 2)) {
        SkillCost();
        contactState = 1;
        PlayCharacterSe(6);
        const float wx = x + 150.0f * facing;
        const float wy = Environment::GetGroundHeightAt(wx);
        Spawn(811, wx, wy, {0.0f, 0.0f, 10.0f});
        Spawn(811, wx, wy, {0.0f, 0.0f, 4.0f});
    }
}

void Jandra::UpdateBeams() {
    const bool air = actionId == 512;
    if (air ? SkillAirFrame(5) : StartFallIfUnsupported()) return;
    if (AdvanceInto(kActionStand)) return;
    if (air && EnteredSequence(5)) {
        SetAction(kActionFallPlain);
        return;
    }
    if (air && EnteredFrame(4, 2)) gravity = 0.5f;
    if (EnteredFrame(2, 2)) {
        PlayCharacterSe(8);
        SkillCost();
        contactState = 1;
        for (float a : {0.0f, -30.0f, 30.0f})
            Spawn(812, x + 86.0f * facing, y + 117.0f, {a, 15.0f, 0.0f});
    }
    if (sequenceIndex == 3 && actionTicks > 15) NextSequence();
}

void Jandra::UpdateBallRush() {
    const bool slow = actionId == 521;
    if (StartFallIfUnsupported()) return;
    const int32_t level = CardLevel(101);
    switch (sequenceIndex) {
        case 1:
            speedX = std::min(speedX + (slow ? 0.05f : 0.2f), 12.5f);
            if (actionWork1 == 1) {
                speedX *= -0.5f;
                NextSequence();
                Environment::ShakeCamera(5.0f);
                return;
            }
            if (actionTicks >= 120 || (!HoldFlag() && actionTicks >= 30)) {
                SelectSequence(3);
                return;
            }
            break;
        case 2: speedX = std::min(speedX + (level >= 3 ? 0.35f : 0.25f), 0.0f); break;
        case 3: speedX = std::max(speedX - 0.25f, 0.0f); break;
        default: break;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(3, kActionStand)) return;
    if (EnteredFrame(0, 6)) {
        PlayCharacterSe(9);
        Spawn(815, x + 90.0f * facing, y + 50.0f, {0.0f, 0.0f, slow ? 6.0f : 5.0f}, -1);
        Spawn(815, x + 90.0f * facing, y + 50.0f, {0.0f, 0.0f, 4.0f});
    }
    if (sequenceIndex == 0 && frameIndex == 6 && level >= 1) {
        const bool early =
            slow ? (frameTimer >= 15 || (level >= 4 && frameTimer >= 11)) : frameTimer >= 2;
        // Cut short, the last frame still goes on into the rush.
        if (early) CutFrameShort();
    }
    if (EnteredSequence(1)) speedX = 3.0f;
}

void Jandra::UpdateDashStrike() {
    const bool air = actionId == 527;
    if (air && SkillAirFrame(4)) return;
    if (sequenceIndex == 1) {
        speedX = std::min(speedX + 0.5f, 20.0f);
        if (contactState != 0) {
            SelectSequence(2);
            speedX = air ? -5.0f : -8.0f;
            if (air) {
                speedY = 7.0f;
                gravity = 0.5f;
            }
        } else if (actionTicks > 19) {
            SelectSequence(3);
            speedX = air ? 6.0f : 10.0f;
            if (air) gravity = 0.5f;
        }
    } else if (!air && sequenceIndex == 2) {
        speedX = std::min(speedX + 0.5f, 0.0f);
    } else if (!air && sequenceIndex == 3) {
        speedX = std::max(speedX - 0.5f, 0.0f);
    }
    if (AdvanceInto(air ? kActionFallPlain : int16_t{kActionStand})) return;
    if (EnteredSequence(3) || (air && EnteredSequence(4))) {
        SetAction(air ? kActionFallPlain : int16_t{kActionStand});
        return;
    }
    if (EnteredSequence(1)) {
        PlayCharacterSe(11);
        SpawnEffect(127, x, y, facing, -1);
        SkillCost();
        speedX = 25.0f;
        Spawn(816, x, y, {0.0f, 0.0f, 5.0f});
    }
}

void Jandra::UpdateJumpDive() {
    const bool ground = actionId <= 531;
    const int16_t landing = ground ? 4 : 2;
    const int16_t dive = ground ? 3 : 1;
    if (ground && sequenceIndex == 0) {
        if (StartFallIfUnsupported()) return;
    } else if (SkillAirFrame(landing)) {
        return;
    }
    if (actionWork1 % 2 == 0 && sequenceIndex < landing) {
        const float a = RandomFloat(360);
        Spawn(817, x, y + 100.0f, {a, RandomFloat(2) + 2.0f, 2.0f});
    }
    if (sequenceIndex == dive) {
        const float a = RandomFloat(360);
        Spawn(817, x, y + 100.0f, {a, RandomFloat(5) + 5.0f, 3.0f});
        if (contactState != 0 && ++actionWork2 > 1) {
            actionWork2 = 0;
            contactState = 0;
        }
    }
    ++actionWork1;
    if (AdvanceInto(kActionStand)) return;
    if (ground && EnteredSequence(1)) {
        PlayCharacterSe(20);
        SkillCost();
        speedX = 0.0f;
        speedY = actionId == 531 ? 17.5f : 13.5f;
        gravity = actionId == 531 ? 0.4f : 0.5f;
    }
    if (EnteredSequence(dive)) {
        PlayCharacterSe(12);
        const int32_t level = CardLevel(109);
        const int8_t base = ground ? 4 : 3;
        remainingHits = static_cast<int8_t>(base + (level >= 2 ? 1 : 0) + (level >= 4 ? 1 : 0));
        contactState = 0;
        speedX = 20.0f;
        speedY = -20.0f;
        if (!ground) SkillCost();
    }
}

void Jandra::UpdateBoulder() {
    const bool air = actionId == 542;
    if (air) {
        if (sequenceIndex <= 1) {
            if (SkillAirFrame(2)) return;
        } else if (StartFallIfUnsupported()) {
            return;
        }
    } else if (StartFallIfUnsupported()) {
        return;
    }
    if (sequenceIndex == 1 && !EnteredSequence(1)) {
        if ((!HoldFlag() && actionTicks >= 7) || (HoldFlag() && actionTicks >= 60)) NextSequence();
    }
    if (AdvanceInto(air ? kActionFallPlain : int16_t{kActionStand})) return;
    if (air && EnteredSequence(1)) {
        SetAction(kActionFallPlain);
        return;
    }
    if (EnteredFrame(0, 2)) {
        PlayCharacterSe(18);
        SpawnAtPoint(820, {0.0f, 0.0f, 5.0f});
    }
    if (EnteredSequence(1) && !HoldFlag()) NextSequence();
    if (!air && EnteredFrame(2, 1)) {
        PlayCharacterSe(13);
        SkillCost();
        contactState = 1;
    }
    if (air && EnteredFrame(0, 6)) {
        PlayCharacterSe(7);
        HopBack();
        contactState = 1;
        Spawn(820, x + 30.0f * facing, y + 62.0f, {0.0f, 0.0f, 1.0f});
        SkillCost();
    }
}

void Jandra::UpdateSeekingOrb() {
    const int16_t id = actionId;
    const bool air = id >= 547;
    if (air) {
        speedY -= gravity;
        if (sequenceIndex <= 1 && LandIntoSequence(2)) {
            airActionCount = 0;
            return;
        }
    } else if (StartFallIfUnsupported()) {
        return;
    }
    if (AdvanceInto(air ? kActionFallPlain : int16_t{kActionStand})) return;
    if (EnteredSequence(1) || (air && EnteredSequence(2))) {
        SetAction(air ? kActionFallPlain : int16_t{kActionStand});
        return;
    }
    if (air && EnteredFrame(0, 12)) gravity = 0.5f;
    if (EnteredFrame(0, 3)) {
        PlayCharacterSe(14);
        const float a = id == 546 ? -45.0f : id == 548 ? 45.0f : 0.0f;
        const float px = x + 30.0f * facing;
        const float py = y + 120.0f;
        Spawn(821, px, py, {a, 6.0f, 0.0f});
        ConsumeSpirit(kOrb, 120);
        contactState = 1;
        AddCardGaugeScaled(50);
        for (int i = 0; i < 12; ++i) {
            const float r = 30.0f * i;
            Spawn(805, px, py, {r, 20.0f * SinDeg(-r) + 7.0f, 4.0f});
        }
    }
}

void Jandra::UpdateGrab() {
    if (StartFallIfUnsupported()) return;
    if (actionId == 551) {
        if (AdvanceInto(kActionFallPlain)) return;
        if (EnteredFrame(5))
            Spawn(822, x + 53.0f * facing, y + 124.0f, {180.0f, 20.0f, RandomFloat(6)});
        return;
    }
    if (sequenceIndex == 0) {
        if (frameIndex == 3 && frameTimer > 14 && CardLevel(110) >= 4) NextFrame();
        if (actionWork1 == 1) {
            NextSequence();
            if (target)
                Spawn(822, target->x, target->y, {0.0f, 0.0f, 5.0f}, 1,
                      static_cast<int8_t>(-facing));
            PlayCharacterSe(19);
            return;
        }
    }
    if (sequenceIndex == 2 && frameIndex >= 6 && !EnteredFrame(6))
        speedX = std::max(speedX - 0.75f, 0.0f);
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(kActionStandUp);
        return;
    }
    if (EnteredFrame(0, 5)) {
        PlayCharacterSe(16);
        for (float a : {0.0f, -45.0f, 45.0f})
            Spawn(822, x + 30.0f * facing, y + 55.0f, {a, 15.0f, 0.0f});
        SkillCost();
    }
    if (EnteredFrame(2, 6)) speedX = 20.0f;
}

void Jandra::UpdateEightWay() {
    const int16_t id = actionId;
    const bool air = id >= 562;
    if (air ? SkillAirFrame(3) : StartFallIfUnsupported()) return;
    if (id != 560 && sequenceIndex == 0 && CardLevel(103) >= 2) strikeInvulnerability = 2;
    if (AdvanceInto(kActionStand)) return;
    if (air && EnteredSequence(3)) {
        SetAction(kActionFallPlain);
        return;
    }
    if (sequenceIndex == 1 && actionTicks >= 40) {
        NextSequence();
        if (air) gravity = 0.5f;
    }
    if (EnteredFrame(0, 3)) {
        SkillCost();
        PlayCharacterSe(17);
        const float s = (id == 561 || id == 563) ? 25.0f : 18.0f;
        for (int i = 0; i < 8; ++i) {
            const float a = 45.0f * i + 22.5f;
            Spawn(825, x + facing * CosDeg(-a) * 75.0f, y + SinDeg(-a) * 75.0f + 100.0f,
                  {a, s, 0.0f});
        }
        Spawn(825, x, y + 100.0f, {337.5f, s, 3.0f});
    }
}

void Jandra::UpdateSpikes() {
    const int16_t id = actionId;
    if (id <= 566) {
        if (StartFallIfUnsupported()) return;
        if (sequenceIndex == 1) {
            if ((!HoldFlag() && actionTicks >= 15) || actionTicks >= 60) {
                NextSequence();
            } else if (actionTicks % 6 == 0 && actionWork1 < CardLevel(107) + 5) {
                const float p = RandomFloat(25);
                const float h = RandomFloat(30);
                const float d = RandomFloat(200);
                const int8_t layer = 15.0f - h >= 0.0f ? -1 : 1;
                Spawn(826, x + facing * (d - 100.0f), y + 15.0f - h - 120.0f,
                      {-35.0f - p, 20.0f, 6.0f}, layer);
                PlayCharacterSe(0);
                ++actionWork1;
            }
        }
        if (AdvanceInto(kActionStand)) return;
        if (EnteredSequence(1)) {
            SkillCost();
            Spawn(826, x, y, {0.0f, 0.0f, 4.0f}, -1);
            contactState = 1;
        }
        if (EnteredFrame(2, 4)) PlayCharacterSe(6);
        return;
    }
    speedY -= gravity;
    if (sequenceIndex < 5 && HasLanded()) {
        y = GetGroundHeight();
        SelectSequence(5);
        ClearVelocity();
        airActionCount = 0;
        return;
    }
    if (EnteredFrame(2, 2)) {
        float dx = 0.0f, dy = 0.0f;
        if (target) {
            dy = target->y - y;
            dx = (target->x - x) * facing;
        }
        const int32_t angle = -TruncToInt32(Atan2Deg(dy, dx));
        actionWork2 = static_cast<int16_t>(std::clamp(angle, -10, 10));
        PlayCharacterSe(29);
        contactState = 1;
        SkillCost(60);
        Spawn(826, x + 48.0f * facing, y + 104.0f, {0.0f, 0.0f, CardLevel(107) >= 4 ? 6.0f : 0.0f});
    }
    if (sequenceIndex == 1 && actionTicks > 10 && (!HoldFlag() || actionTicks > 25)) NextSequence();
    if (sequenceIndex == 3 && actionTicks > 40) NextSequence();
    if (AdvanceInto(kActionFallPlain)) return;
    if (EnteredSequenceInto(5, kActionFallPlain)) return;
    if (EnteredSequence(1)) Spawn(826, x - 48.0f * facing, y + 104.0f, {0.0f, 0.0f, 4.0f});
    if (EnteredFrame(4, 5)) gravity = 0.6f;
}

void Jandra::UpdateLeap() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 2) {
        if (StartFallIfUnsupported()) return;
    } else {
        speedX = std::max(speedX - 0.5f, 1.0f);
        speedY -= gravity;
        if (HasLanded()) {
            SettleOnGround();
            SelectSequence(2);
            Spawn(827, x, y, {0.0f, 0.0f, CardLevel(111) >= 3 ? 12.0f : 9.0f});
            ArmHits(1);
            return;
        }
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(3, kActionStand)) return;
    if (EnteredSequence(1)) {
        const bool high = actionId == 571;
        speedX = high ? 2.5f : 17.5f;
        speedY = high ? 25.0f : 10.0f;
        gravity = high ? 1.0f : 0.75f;
        if (CardLevel(111) < 3) {
            Spawn(827, x, y, {0.0f, 0.0f, 7.0f});
        } else {
            Spawn(827, x, y, {0.0f, 0.0f, 10.0f});
            SelectSequence(3);
        }
    }
    if ((sequenceIndex == 1 || sequenceIndex == 3) && actionTicks % 10 == 0) PlayCharacterSe(105);
    if (EnteredFrame(2, 1)) {
        PlayCharacterSe(106);
        ArmHits(1);
    }
}

void Jandra::UpdateScatter() {
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(5)) actionWork1 = 1;
    ThrowScatterKnife(actionWork1, 807, 801, actionWork2, 120);
}
