// Qorvi's skill-card specials 500..573 and the scattered burst 599: four
// skills in three versions each, their costs at a fixed moment of the
// animation and the objects they send out.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/qorvi/Qorvi.h"
#include "fighters/qorvi/QorviData.h"

using namespace qorvi;

namespace {

bool IsSkillAction(int32_t id) {
    if (id == 599) return true;
    if (id < 500 || id > 573) return false;
    const int32_t within = (id - 500) % 20;
    // Versions 0..2 use the first two ids of each group of five; the third
    // version of skills 1 and 4 also has its two air ids.
    if (within % 5 <= 1) return within < 15;
    return (id == 512 || id == 513 || id == 572 || id == 573);
}

// The skill card (as card - 100) whose level scales the action's hits.
int8_t SkillIndex(int32_t id) {
    const int32_t version = std::min(((id - 500) % 20) / 5, 2);
    return static_cast<int8_t>(SkillOfAction(id) + 4 * version);
}

}  // namespace

// ---- Starts -------------------------------------------------------------------

bool Qorvi::StartSpecial() {
    const int16_t id = actionId;
    if (!IsSkillAction(id)) return false;
    if (id != 599) bonusIndex = SkillIndex(id);
    switch (id) {
        case 500:
        case 501:
            ArmInPlace(1);
            keepMomentum = 0;
            if (CardLevel(100) >= 3) SelectSequence(3);
            return true;
        case 505:
        case 506:
            ClearVelocity();
            floatWork1 = 0.0f;
            remainingHits = 0;
            keepMomentum = 0;
            contactState = 1;
            return true;
        case 510:
        case 511:
        case 512:
        case 513: ArmInPlace(1); return true;
        case 520:
        case 521:
        case 525:
        case 526:
            ArmInPlace(1);
            keepMomentum = 0;
            if ((id == 520 || id == 521) && CardLevel(101) == 4) strikeInvulnerability = 2;
            return true;
        case 530:
        case 531:
            StartInPlace();
            keepMomentum = 0;
            return true;
        case 540:
        case 541:
        case 545:
        case 546: StartHeldInPlace(); return true;
        case 550:
        case 551:
            floatWork1 = 25.0f;
            StartInPlace();
            remainingHits = 1;
            return true;
        case 560:
        case 561:
        case 565:
        case 566:
            actionWork1 = 0;
            StartInPlace();
            if (id >= 565) HoldFlag() = 1;
            return true;
        case 570:
        case 571:
            StartInPlace();
            actionWork1 = actionWork2 = 0;
            floatWork1 = 0.0f;
            return true;
        case 572:
        case 573:
            floatWork1 = 0.0f;
            contactState = 0;
            actionWork1 = actionWork2 = 0;
            HangInAir();
            return true;
        case 599:
            StartInPlace(1);
            actionWork1 = actionWork2 = actionWork3 = actionWork4 = 0;
            return true;
        default: return false;
    }
}

// ---- Updates ------------------------------------------------------------------

bool Qorvi::UpdateSpecial() {
    const int16_t id = actionId;
    if (!IsSkillAction(id)) return false;
    if (id != 599) bonusIndex = SkillIndex(id);
    switch (id) {
        case 500:
        case 501: UpdateRush(); break;
        case 505:
        case 506: UpdateShotFan(); break;
        case 510:
        case 511:
        case 512:
        case 513: UpdateLeap(); break;
        case 520:
        case 521:
        case 525:
        case 526:
        case 530:
        case 531: UpdateSkill2(); break;
        case 540:
        case 541:
        case 545:
        case 546: UpdateSkill3(); break;
        case 550:
        case 551: UpdateRisingCharge(); break;
        case 560:
        case 561:
        case 565:
        case 566: UpdateSkill4(); break;
        case 570:
        case 571:
        case 572:
        case 573: UpdateSpray(id >= 572); break;
        case 599: UpdateScatter599(); break;
        default: break;
    }
    return true;
}

void Qorvi::UpdateRush() {
    const int16_t s = sequenceIndex;
    const bool ground = s == 2 || ((s == 0 || s == 3) && frameIndex < 7);
    if ((s == 0 || s == 3) && speedX == 48.0f) speedX = 0.0f;
    if (ground) {
        if (StartFallIfUnsupported()) return;
        if (s == 2) Brake(2.0f);
    } else {
        speedY -= gravity;
        if (LandRunningIntoSequence(2)) return;
        if (s == 1 && actionTicks >= 60) {
            gravity = 0.5f;
            SetAction(9);
            return;
        }
    }
    if (AdvanceFrame()) {
        SelectSequence(1);
        return;
    }
    if (EnteredSequenceInto(3, kActionStand)) return;
    if (sequenceIndex != 0 && sequenceIndex != 3) return;
    if (EnteredFrame(2) || EnteredFrame(3)) speedX = 48.0f;
    if (EnteredFrame(6)) {
        SpawnAtAnchor(810, 1, {0.0f, 0.0f, 0.0f});
        if (sequenceIndex == 3) {
            ArmHits(1);
        }
    }
    if (EnteredFrame(7)) {
        Spawn(810, x, y, 1, {0.0f, 0.0f, 9.0f});
        speedX = actionId == 500 ? 10.0f : 20.0f;
        speedY = 4.0f;
        gravity = 0.4f;
        PlayCharacterSe(6);
        Cost();
    }
}

void Qorvi::UpdateShotFan() {
    if (StartFallIfUnsupported()) return;
    const bool strong = actionId == 506;
    if (strong && sequenceIndex == 2) Brake(0.75f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        Cost();
        Burst();
        actionWork1 = CardLevel(104) >= 3 ? 3 : 4;
    }
    if (sequenceIndex == 1) {
        if (actionWork1 > 0 && actionTicks % actionWork1 == 0) {
            PlayCharacterSe(7);
            const int32_t w = TruncToInt32(floatWork1);
            const float a = 45.0f * SinDeg(25.0f * static_cast<float>(w));
            const float s = strong ? 30.0f : 20.0f;
            const float n = static_cast<float>(((w % 7) + 7) % 7);
            for (const float p : {a, -a})
                Spawn(811, x + (60.0f * CosDeg(-p) + 40.0f) * facing,
                      y + 115.0f + 60.0f * SinDeg(-p), 1, {p, s, n});
            floatWork1 = static_cast<float>(w + 1);
        }
        if (actionTicks >= 21) {
            NextSequence();
            ArmHits(1);
        }
        return;
    }
    if (sequenceIndex == 2) {
        if (EnteredFrame(2)) {
            Spawn(811, x + 192.0f * facing, y + 115.0f, 1, {0.0f, 0.0f, 14.0f});
            ShakeCamera(5.0f);
            PlayCharacterSe(8);
        }
        if (strong && EnteredFrame(1)) speedX = 15.0f;
        if (strong && EnteredFrame(3)) speedX = 0.0f;
    }
}

void Qorvi::UpdateLeap() {
    const int16_t id = actionId;
    const bool air = id >= 512;
    const int16_t s = sequenceIndex;
    if (s == 2) {
        if (StartFallIfUnsupported()) return;
    } else if (air || s == 1 || frameIndex >= 6) {
        const float step = id == 511 ? 0.5f : air ? 0.5f : 0.75f;
        if (speedX > 1.0f) speedX = std::max(speedX - step, 1.0f);
        if (FallIntoSequence(2)) return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (air && EnteredSequence(2)) {
        SetAction(9);
        return;
    }
    if (sequenceIndex != 0) return;
    const bool high = id == 511 || id == 513;
    const int16_t launch = air ? 1 : 6;
    if (!air && EnteredFrame(5)) SpawnAtAnchor(812, 1, {0.0f, 0.0f, 1.0f});
    if (EnteredFrame(launch)) {
        PlayCharacterSe(9);
        Cost();
        speedX = high ? 10.0f : air ? 15.0f : 20.0f;
        speedY = high ? 25.0f : 10.0f;
        gravity = high ? 1.25f : air ? 0.5f : 0.75f;
        if (air) SpawnAtAnchor(812, 1, {0.0f, 0.0f, 1.0f});
    }
    if (EnteredFrame(air ? 5 : 10)) {
        PlayCharacterSe(10);
        Spawn(812, x, y, 1, {0.0f, 0.0f, 0.0f});
    }
}

void Qorvi::UpdateSkill2() {
    const int16_t id = actionId;
    if (StartFallIfUnsupported()) return;
    if ((id == 520 || id == 521) && CardLevel(101) == 4 && frameIndex <= 4)
        strikeInvulnerability = std::max<int16_t>(strikeInvulnerability, 2);
    if (AdvanceInto(kActionStand)) return;
    if (id == 525 || id == 526) {
        if (frameIndex == 2) {
            static constexpr int16_t kCharge[2][5] = {{20, 20, 17, 15, 10}, {50, 50, 45, 40, 30}};
            const int32_t level = std::clamp(CardLevel(105), 0, 4);
            if (frameTimer >= kCharge[id == 526][level]) NextFrame();
        }
        if (EnteredFrame(1)) PlayCharacterSe(12);
        if (EnteredFrame(3)) {
            for (int32_t n = 0; n < 3; ++n)
                SpawnAtAnchor(816, 1, {0.0f, 0.0f, static_cast<float>(n)});
            for (int32_t n = 0; n < 10; ++n) {
                const float a = static_cast<float>(RandomInt(360));
                const float s = static_cast<float>(RandomInt(20)) + 10.0f;
                SpawnAtAnchor(816, 1, {a, s, 3.0f});
            }
            Burst();
            PlayCharacterSe(13);
            Cost();
            ShakeCamera(8.0f);
        }
        return;
    }
    if (id == 530 || id == 531) {
        if (EnteredSequence(1)) {
            PlayCharacterSe(14);
            Burst();
            Cost();
            contactState = 1;
            Spawn(817, x, y, -1, {0.0f, 0.0f, 0.0f});
            Spawn(817, x, y, 1, {0.0f, 0.0f, 2.0f});
            counterHitCharges = 1;
            counterHitTimer = (CardLevel(109) + 4) * 60;
            FlashPhase() = 0.0f;
        }
        if (sequenceIndex == 1 && actionTicks % 10 == 0) Spawn(817, x, y, 1, {0.0f, 0.0f, 1.0f});
        return;
    }
    if (id == 521 && EnteredFrame(4)) speedX = 30.0f;
    if (EnteredFrame(5)) {
        if (id == 521) speedX = 0.0f;
        if (CardLevel(101) >= 1) SpawnAtAnchor(815, 1, {-85.0f, 0.0f, 0.0f});
        for (int32_t n = 1; n <= 3; ++n)
            SpawnAtAnchor(815, 1, {-85.0f, 0.0f, static_cast<float>(n)});
        Burst();
        PlayCharacterSe(11);
        Cost();
    }
}

void Qorvi::UpdateSkill3() {
    const int16_t id = actionId;
    const bool wave = id >= 545;
    if (StartFallIfUnsupported()) return;
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    HoldStep();
    const bool first = EnteredFrame(0, 4);
    if (!first && !EnteredFrame(1, 2)) return;
    PlayCharacterSe(wave ? 16 : 15);
    ShakeCamera(first ? 5.0f : 7.0f);
    SpawnEffect(58, x + 72.0f * facing, y, facing, -1);
    Cost();
    contactState = 1;
    if (!wave) {
        const int32_t level = CardLevel(102);
        const float n = (level >= 4 ? 4.0f : level >= 1 ? 2.0f : 0.0f) + (first ? 0.0f : 1.0f);
        Spawn(820, x + 72.0f * facing, y, -1, {0.0f, 0.0f, n});
        return;
    }
    const int32_t level = CardLevel(106);
    const float n = level >= 4 ? 3.0f : level >= 3 ? 2.0f : 0.0f;
    const float s = id == 545 ? 10.0f : 22.5f;
    if (first) {
        Spawn(821, x + 72.0f * facing, y, 1, {0.0f, s, n});
    } else {
        Spawn(821, x + 72.0f * facing, y, 1, {0.0f, s, n}, facing);
        Spawn(821, x + 72.0f * facing, y, 1, {0.0f, s, n}, static_cast<int8_t>(-facing));
    }
}

void Qorvi::UpdateRisingCharge() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 6) {
        if (StartFallIfUnsupported()) return;
    } else {
        if (FallIntoSequence(6)) return;
    }
    if (sequenceIndex == 2) {
        floatWork1 = std::max(floatWork1 - (actionId == 550 ? 1.25f : 0.75f), 3.0f);
        SetVelocityFromAngle(-25.0f, floatWork1);
        if (actionTicks >= 20) {
            gravity = 0.5f;
            NextSequence();
        }
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        PlayCharacterSe(20);
        SetVelocityFromAngle(-25.0f, floatWork1);
        Burst();
        Cost();
    }
    if (EnteredSequence(2)) {
        Spawn(822, x, y, 1, {0.0f, 0.0f, 0.0f});
        Spawn(822, x, y, 1, {0.0f, 0.0f, 1.0f});
    }
    const int32_t level = CardLevel(110);
    if ((level >= 4 && EnteredSequence(4)) || (level >= 3 && EnteredFrame(4, 2))) NextSequence();
}

void Qorvi::UpdateSkill4() {
    const int16_t id = actionId;
    const bool charge = id >= 565;
    if (StartFallIfUnsupported()) return;
    if (!charge && actionWork1 != 0) {
        if (actionWork1 % 7 == 1 && actionWork1 < 16) {
            PlayCharacterSe(17);
            SpawnAtAnchor(825, 1, {0.0f, 0.0f, CardLevel(103) >= 2 ? 1.0f : 0.0f});
        }
        ++actionWork1;
    }
    if (AdvanceInto(kActionStand)) return;
    HoldStep();
    if (!charge) {
        if (EnteredFrame(0, 8)) {
            Cost();
            contactState = 1;
            actionWork1 = 1;
        }
        return;
    }
    if (EnteredSequence(1)) {
        SpawnAtAnchor(826, 1, {0.0f, 0.0f, 0.0f});
        Spawn(826, x + AnchorX(1) * facing, y - AnchorY(1), 1, {0.0f, 0.0f, 1.0f});
        Spawn(826, x + 110.0f * facing, y + 100.0f, 1, {0.0f, 0.0f, 6.0f});
    }
    if (sequenceIndex == 1) {
        if (actionTicks % 40 == 0) PlayCharacterSe(18);
        if (actionTicks >= 20 && (HoldFlag() == 0 || actionTicks >= 90)) NextSequence();
        return;
    }
    if (EnteredFrame(2, 2)) {
        contactState = 1;
        PlayCharacterSe(19);
        ClampOpponentAngle(20.0f, -20.0f);
        Cost();
        const float speed = CardLevel(107) >= 3 ? 25.0f : 17.5f;
        SpawnAtAnchor(826, 1, {aimAngle, speed, 3.0f, static_cast<float>(actionWork1)});
    }
}

void Qorvi::SprayShot(int16_t id, float a, float s, float seq) {
    Spawn(id, x + (8.0f * s * CosDeg(-a) + AnchorX()) * facing,
          y - AnchorY() + 4.0f * s * SinDeg(-a), 1, {a, s, seq});
}

void Qorvi::UpdateSpray(bool air) {
    if (air) {
        if (sequenceIndex == 3) {
            if (StartFallIfUnsupported()) return;
        } else {
            if (FallIntoSequence(3)) return;
        }
    } else if (StartFallIfUnsupported()) {
        return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (air && EnteredSequence(3)) {
        SetAction(9);
        return;
    }
    if (EnteredSequence(1)) {
        contactState = 1;
        Cost();
        PlayCharacterSe(2);
        Spawn(827, x, y, 1, {0.0f, 0.0f, 14.0f});
    }
    if (air && EnteredFrame(2, 5)) gravity = 0.5f;
    if (sequenceIndex != 1) return;
    actionWork2 = CardLevel(111) >= 3 ? 2 : 3;
    if (actionTicks % actionWork2 == 0) {
        const float draw = static_cast<float>(RandomInt(100));
        const float a = air ? 40.0f + draw : -40.0f - draw;
        const float s = 10.0f + 0.1f * static_cast<float>(RandomInt(50));
        SprayShot(827, a, s, floatWork1);
    }
    floatWork1 += 1.0f;
    if (floatWork1 >= 7.0f) floatWork1 = 0.0f;
}

void Qorvi::UpdateScatter599() {
    if (StartFallIfUnsupported()) return;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(5)) actionWork1 = 1;
    ThrowScatterKnife(actionWork1, 807, 801);
}
