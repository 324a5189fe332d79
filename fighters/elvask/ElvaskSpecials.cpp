// Elvask's skill-card specials 500..571: what each start sets and each frame
// does. Most of their effect lies in their objects (ElvaskSkillObjects.cpp,
// ElvaskGaugeObjects.cpp), which also hold the skill-3 and skill-4 cooldowns.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/elvask/Elvask.h"
#include "fighters/elvask/ElvaskData.h"

using namespace elvask;

namespace {

// The skill-level index of an action: its card minus 100.
int8_t SkillLevelIndex(int32_t id) {
    struct Row {
        int16_t first, last;
        int8_t index;
    };
    static constexpr Row kRows[] = {
        {500, 501, 0}, {505, 506, 4}, {510, 513, 8},  {520, 521, 1}, {525, 526, 5}, {530, 530, 9},
        {540, 543, 2}, {545, 548, 6}, {550, 552, 10}, {560, 563, 3}, {565, 566, 7}, {570, 571, 11},
    };
    for (const Row& r : kRows)
        if (id >= r.first && id <= r.last) return r.index;
    return -1;
}

}  // namespace

void Elvask::Cost() {
    ConsumeSpirit(200, 120);
    AddCardGaugeScaled(50);
}

bool Elvask::StartSpecial() {
    const int16_t id = actionId;
    const int8_t index = SkillLevelIndex(id);
    if (index < 0) return false;
    bonusIndex = index;
    if (IsGroundSkillForm(id, 3)) {
        StartHeldInPlace();
        return true;
    }
    switch (id) {
        case 500:
        case 501:
        case 520:
        case 521:
        case 525:
        case 526:
        case 530:
            StartInPlace();
            keepMomentum = 0;
            break;
        case 505:
        case 506:
            StopDroppingMomentum();
            actionWork1 = 0;
            remainingHits = 1;
            contactState = 1;
            break;
        case 510:
        case 511:
            actionWork1 = 0;
            StopDroppingMomentum();
            contactState = 1;
            HoldFlag() = 1;
            break;
        case 512:
        case 513:
            gravity = 0.0f;
            ScaleVelocity(0.25f);
            actionWork1 = 0;
            keepMomentum = 0;
            contactState = 1;
            HoldFlag() = 1;
            break;
        case 540:
        case 541: ArmInPlace(1); break;
        case 542:
        case 543:
            gravity = 0.0f;
            contactState = 0;
            ScaleVelocity(0.1f);
            remainingHits = 1;
            break;
        case 545:
        case 546:
        case 550:
        case 552:
            StartInPlace();
            HoldFlag() = 0;
            break;
        case 547:
        case 548:
            gravity = 0.0f;
            contactState = 0;
            HoldFlag() = 0;
            ScaleVelocity(0.2f);
            break;
        case 562:
        case 563:
            gravity = 0.0f;
            StartHeld();
            ScaleVelocity(0.2f);
            break;
        default: return false;
    }
    return true;
}

bool Elvask::UpdateSpecial() {
    const int8_t index = SkillLevelIndex(actionId);
    if (index < 0) return false;
    bonusIndex = index;
    switch (actionId) {
        case 510:
        case 511:
        case 512:
        case 513: UpdateOrbRain(); return true;
        case 542:
        case 543:
        case 547:
        case 548:
        case 552:
        case 562:
        case 563: UpdateAirSpecial(); return true;
        default: UpdateGroundSpecial(); return true;
    }
}

void Elvask::UpdateGroundSpecial() {
    const int16_t id = actionId;
    const bool pillars = id == 505 || id == 506;
    if (pillars && (sequenceIndex == 1 || sequenceIndex == 2)) {
        speedY -= gravity;
        if (LandIntoSequence(3)) return;
    } else if (StartFallIfUnsupported()) {
        return;
    }
    if (id == 540 || id == 541) {
        if (sequenceIndex == 2) speedX = std::max(speedX - 0.5f, 0.0f);
    }
    if (AdvanceInto(kActionStand)) return;
    // Sequence lengths that end by time.
    auto endAfter = [this](int16_t s, int32_t frames) {
        if (sequenceIndex == s && actionTicks >= frames) {
            NextSequence();
            return true;
        }
        return false;
    };
    switch (id) {
        case 500:
        case 501:
            if (EnteredFrame(0, 4)) {
                PlayCharacterSe(20);
                Spawn(810, x + facing * SpawnX(), y - SpawnY(), 1,
                      {0.0f, 12.5f, id == 500 ? 3.0f : 0.0f});
                contactState = 1;
                Cost();
            }
            endAfter(1, id == 500 ? 16 : 18);
            endAfter(2, id == 500 ? 8 : 21);
            break;
        case 505:
        case 506:
            if (EnteredSequence(1)) NextSequence();
            if (sequenceIndex == 2 && actionTicks == 0 && frameIndex == 0 && frameTimer == 0 &&
                actionWork1 == 0) {
                actionWork1 = 1;
                const int32_t level = CardLevel(104);
                float s = 0.0f;
                if (id == 505)
                    s = level >= 3 ? 1.5f : level >= 2 ? 1.3f : 1.1f;
                else
                    s = level >= 4 ? 2.2f : level >= 3 ? 2.0f : level >= 2 ? 1.75f : 1.5f;
                PlayCharacterSe(21);
                AddCardGaugeScaled(50);
                Spawn(811, x + 100.0f * facing, y, 1, {0.0f, s, 0.0f});
                Spawn(811, x - 100.0f * facing, y, 1, {0.0f, s, 0.0f},
                      static_cast<int8_t>(-facing));
                ConsumeSpirit(200, 120);
            }
            break;
        case 520:
        case 521:
            if (EnteredFrame(0, id == 520 ? 5 : 4)) {
                PlayCharacterSe(30);
                Spawn(815, x - 35.0f * facing, y + 196.0f, 1,
                      {id == 520 ? 4.0f : 8.0f, 17.5f, 0.0f});
                contactState = 1;
                Cost();
            }
            break;
        case 525:
        case 526:
            if (EnteredFrame(0, 4)) {
                PlayCharacterSe(35);
                const bool six = CardLevel(105) >= 3;
                for (float a : {45.0f, 20.0f, -45.0f, -20.0f, -90.0f, 90.0f}) {
                    if (!six && (a == -90.0f || a == 90.0f)) continue;
                    Spawn(816, x + 3.0f * facing, y + 110.0f, 1, {a, 15.0f, 0.0f});
                }
                contactState = 1;
                Cost();
            }
            break;
        case 530:
            if (EnteredFrame(0, 4)) {
                PlayCharacterSe(36);
                Spawn(817, x + 15.0f * facing, y + 150.0f, 1, {4.0f, 7.5f, 0.0f});
                contactState = 1;
                Cost();
            }
            break;
        case 540:
        case 541: SpecialEvents(); break;
        case 545:
        case 546:
            if (EnteredFrame(0, 4)) {
                PlayCharacterSe(40);
                contactState = 1;
                Cost();
                Spawn(821, x - 50.0f * facing, y + (id == 545 ? 35.0f : 235.0f), -1,
                      {0.0f, 0.0f, 3.0f});
            }
            break;
        case 550:
            if (EnteredFrame(0, 1)) {
                PlayCharacterSe(40);
                contactState = 1;
                Cost();
                Spawn(822, x, y + 120.0f, -1, {0.0f, 0.0f, 0.0f});
            }
            break;
        default: SpecialEvents(); break;
    }
}

// The events of the skill-3 charges and the skill-4 summons, shared by the
// ground and air forms.
void Elvask::SpecialEvents() {
    const int16_t id = actionId;
    switch (id) {
        case 540:
        case 541:
        case 542:
        case 543: {
            const bool longer = id == 541 || id == 543;
            if (EnteredFrame(0, 3)) {
                PlayCharacterSe(40);
                Spawn(820, x + facing * SpawnX(), y - SpawnY(), -1,
                      {0.0f, 0.0f, id == 541 ? 4.0f : 0.0f});
            }
            if (EnteredFrame(0, longer ? 9 : 7)) {
                PlayCharacterSe(41);
                Cost();
                SpawnEffect(127, x, y, facing, -1);
                speedX = longer ? 20.0f : 12.5f;
                if (id >= 542) speedY = 0.0f;
            }
            if (sequenceIndex == 1 && actionTicks >= (longer ? 30 : 20)) {
                NextSequence();
                if (id <= 541)
                    speedX *= 0.5f;
                else
                    gravity = 0.5f;
            }
            break;
        }
        case 547:
        case 548:
            if (EnteredFrame(0, 4)) {
                PlayCharacterSe(40);
                contactState = 1;
                Cost();
                Spawn(821, x - 50.0f * facing, id == 547 ? y + 35.0f : GetGroundHeight() + 35.0f,
                      -1, {0.0f, 0.0f, 3.0f});
            }
            break;
        case 552:
            if (EnteredFrame(0, 1)) {
                PlayCharacterSe(40);
                contactState = 1;
                Cost();
                Spawn(822, x, y + 120.0f, -1, {0.0f, 0.0f, 0.0f});
            }
            break;
        case 560:
        case 561:
        case 562:
        case 563:
            if (EnteredFrame(0, 4)) {
                PlayCharacterSe(50);
                Cost();
                if (id == 560 || id == 562)
                    Spawn(825, x + 150.0f * facing, y, 1, {0.0f, 0.0f, 0.0f});
                else
                    Spawn(825, x + 350.0f * facing, y + (id == 561 ? 100.0f : -100.0f), 1,
                          {0.0f, 0.0f, 0.0f});
            }
            break;
        case 565:
        case 566:
            if (EnteredFrame(0, 4)) {
                PlayCharacterSe(50);
                Cost();
                Spawn(826, x + 100.0f * facing, y, 1, {0.0f, id == 565 ? 10.0f : 20.0f, 0.0f});
            }
            break;
        case 570:
        case 571:
            if (EnteredFrame(0, 4)) {
                PlayCharacterSe(50);
                Cost();
                const float l = static_cast<float>(CardLevel(111));
                const float lurk = id == 570 ? 240.0f + 60.0f * l : 120.0f + 30.0f * l;
                const float rise = id == 570 ? 17.5f + 2.5f * l : 25.0f + 2.5f * l;
                Spawn(827, x + 100.0f * facing, y, 1, {lurk, rise, 0.0f});
            }
            break;
        default: break;
    }
}

void Elvask::UpdateOrbRain() {
    const int16_t id = actionId;
    const bool air = id == 512 || id == 513;
    const int button = id == 510 || id == 512 ? 1 : 2;
    ReleaseHold(button);
    if (air ? FallInto(3) : StartFallIfUnsupported()) return;
    if (AdvanceInto(kActionStand)) return;
    if (air && EnteredSequence(3)) {
        SetAction(9);
        return;
    }
    if (air && EnteredFrame(2, 7)) gravity = 0.5f;
    if (EnteredSequence(1)) Cost();
    if (sequenceIndex != 1) return;
    const float h = id == 510 || id == 512 ? 300.0f : 500.0f;
    if (actionTicks % 4 == 0 && actionWork1 < 6 + CardLevel(108)) {
        PlayCharacterSe(22);
        const float dx = static_cast<float>(RandomInt(300));
        const float dy = static_cast<float>(RandomInt(100));
        Spawn(812, x - 150.0f + dx, y + h + dy, 1, {0.0f, 0.0f, 0.0f});
        ++actionWork1;
    }
    if (actionTicks >= 60 || (HoldFlag() == 0 && actionTicks >= 10)) {
        PlayCharacterSe(23);
        NextSequence();
    }
}

void Elvask::UpdateAirSpecial() {
    const int16_t id = actionId;
    const int16_t seq = sequenceIndex;
    if (id == 542 || id == 543) {
        if (seq == 2 || seq == 3) {
            speedY -= gravity;
            if (HasLanded()) {
                SelectSequence(4);
                speedY = gravity = 0.0f;
            }
        }
        if (sequenceIndex == 4) speedX = std::max(speedX - 0.5f, 0.0f);
        if (sequenceIndex == 2) speedX = std::max(speedX - 0.25f, 0.0f);
    } else {
        // 547, 548, 562, 563 land into 4; 552 into 1.
        if (FallInto(id == 552 ? 1 : 4)) return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (id == 542 || id == 543) {
        if ((EnteredSequence(3) && floating) || (id == 542 && EnteredSequence(4))) {
            SetAction(9);
            return;
        }
    } else {
        const int16_t landing = id == 552 ? 1 : 4;
        if (EnteredSequenceInto(landing, 9)) return;
        if (id == 552 && EnteredFrame(0, 9)) gravity = 0.5f;
        if (id != 552 && EnteredFrame(3, 2)) gravity = 0.5f;
    }
    SpecialEvents();
}
