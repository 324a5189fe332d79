// Tulva's special moves: the dash strikes and lightning pillars (500..506),
// the rising flashes and discs (520..526), lightning from above (540..547),
// the orbs, volleys and rods of 214 (560..573) and the rain of bolts 599.
#include <algorithm>

#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/tulva/Tulva.h"

namespace dorna {

using namespace content;

namespace {

// The volley's waves of two bolts 818: angles and speed.
struct TulvaWave {
    float a, b, speed;
};
constexpr TulvaWave kTulvaWaves[4] = {{-30.0f, -15.0f, 10.0f},
                                      {-20.0f, -10.0f, 20.0f},
                                      {-10.0f, -5.0f, 30.0f},
                                      {-5.0f, -2.5f, 40.0f}};

// The skill slot a special's update keeps setting.
int8_t TulvaSpecialSlot(int16_t id) {
    if (id == 500 || id == 501) return 0;
    if (id == 505 || id == 506) return 4;
    if (id == 520 || id == 521) return 1;
    if (id == 525 || id == 526) return 5;
    if (id == 540 || id == 541 || id == 547) return 2;
    if (id == 545 || id == 546) return 6;
    if (id >= 560 && id <= 563) return 3;
    if (id >= 565 && id <= 568) return 7;
    if (id >= 570 && id <= 573) return 11;
    return -1;
}

}  // namespace

bool Tulva::StartSpecialAction() {
    const int16_t id = actionId;
    const int8_t slot = TulvaSpecialSlot(id);
    if (slot < 0 && id != 599) return false;
    skillSlot = slot;
    switch (id) {
        case 500:
        case 501:
        case 520:
        case 521:
            ClearVelocity();
            contactState = 0;
            keepMomentum = 0;
            ActionCounter() = 0;
            remainingHits = id == 500 ? 4 : id == 501 ? 6 : 1;
            return true;
        case 505:
        case 506:
        case 525:
        case 526:
            ClearVelocity();
            remainingHits = 0;
            keepMomentum = 0;
            ActionCounter() = 0;
            contactState = id <= 506 ? 1 : 0;
            if (id <= 506) CancelReady() = 1;
            return true;
        case 540:
        case 541:
        case 545:
        case 546:
            contactState = 0;
            ClearVelocity();
            if (id <= 541) CancelReady() = 0;
            return true;
        case 547:
            contactState = 0;
            CancelReady() = 0;
            remainingHits = 1;
            return true;
        case 567:
        case 568:
            ScaleVelocity(0.2f);
            gravity = 0.0f;
            contactState = 0;
            ActionCounter() = ActionCounter2() = ActionCounter3() = 0;
            CancelReady() = 1;
            return true;
        case 599:
            contactState = 1;
            ClearVelocity();
            ActionCounter() = ActionCounter2() = ActionCounter4() = ActionCounter5() = 0;
            return true;
        default:
            // 560..566 and 570..573.
            contactState = 0;
            ClearVelocity();
            if (id == 565 || id == 566) ActionCounter() = ActionCounter2() = ActionCounter3() = 0;
            CancelReady() = 1;
            return true;
    }
}

bool Tulva::UpdateSpecial() {
    const int16_t id = actionId;
    const int8_t slot = TulvaSpecialSlot(id);
    if (slot < 0 && id != 599) return false;
    if (slot >= 0) skillSlot = slot;
    switch (id) {
        case 500: UpdateDashStrike(4); return true;
        case 501: UpdateDashStrike(4); return true;
        case 505:
        case 506: UpdatePillar(); return true;
        case 520:
        case 521: Update520(); return true;
        case 525:
        case 526: Update525(); return true;
        case 540:
        case 541: Update540(); return true;
        case 545:
        case 546: Update545(); return true;
        case 547: Update547(); return true;
        case 560:
        case 561:
        case 562:
        case 563: Update560(); return true;
        case 565:
        case 566:
        case 567:
        case 568: UpdateVolley(); return true;
        case 570:
        case 571:
        case 572:
        case 573: Update570(); return true;
        case 599: Update599(); return true;
        default: return false;
    }
}

bool Tulva::AirLanding(int16_t groundSeq) {
    if (HasLanded()) {
        Settle();
        SelectSequence(groundSeq);
        return true;
    }
    return false;
}

// The dash strike of 500 and 501 (and spell card 601, re-arming after
// `rearmAfter` updates of contact).
void Tulva::UpdateDashStrike(int32_t rearmAfter) {
    if (StartFallIfUnsupported()) return;
    if (sequenceIndex == 0 && frameIndex >= 7) {
        speedX = std::max(speedX - 0.75f, frameIndex <= 11 ? 1.0f : 0.0f);
        if (contactState != 0) {
            ++ActionCounter();
            if (remainingHits > 0 && ActionCounter() > rearmAfter)
                ActionCounter() = 0, contactState = 0;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    const bool card = actionId == 601;
    if (card && FrameIs(4)) Declare(-40.0f, 190.0f);
    if (FrameIs(7)) {
        if (card) {
            speedX = 20.0f;
            PlayCharacterSe(10);
            for (int k = 0; k < 8; ++k) {
                const float a = static_cast<float>(45 * k + 30) + tulva::Roll(30);
                Spawn(815, 55.0f, 0.0f, {a, 20.0f, 2.0f}, tulva::AngleLayer(a));
            }
        } else {
            AddCardGaugeScaled(50);
            ConsumeSpirit(200, 120);
            speedX = actionId == 500 ? 10.0f : 15.0f;
            PlayCharacterSe(10);
        }
    }
    if (FrameIs(8)) SpawnObject(card ? 851 : 810, Ahead(130.0f), y + 125.0f, facing, 1, nullptr, 0);
}

void Tulva::UpdatePillar() {
    const bool c = actionId == 506;
    TrackHeld(c ? kC : kB);
    if (StartFallIfUnsupported()) return;
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (Extend(7, -41.0f, 192.0f)) return;
    const bool plain = FrameIs(10);
    if (!plain && !FrameOf(1, 4)) return;
    const float seq = (c ? 3.0f : 0.0f) + (plain ? 0.0f : 1.0f);
    Spawn(815, 150.0f, c ? 195.0f : 120.0f, {0.0f, 0.0f, seq});
    Cost();
    Sparks(55.0f, 20.0f);
    PlayCharacterSe(19);
}

void Tulva::Update520() {
    if (StartFallIfUnsupported()) return;
    if (FrameIs(3)) ConsumeSpirit(200, 120);
    if (FrameIs(10)) {
        Sparks(55.0f);
        AddCardGaugeScaled(50);
        SpawnAt(811, x, y, {0.0f, 0.0f, 1.0f}, -1);
        PlayCharacterSe(11);
    }
    if (AdvanceFrame()) SetAction(kActionStand);
}

void Tulva::Update525() {
    if (StartFallIfUnsupported()) return;
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!FrameIs(9)) return;
    Spawn(816, 90.0f, 105.0f, {0.0f, 10.0f, actionId == 526 ? 6.0f : 0.0f});
    Cost();
    PlayCharacterSe(16);
    contactState = 1;
}

void Tulva::Update540() {
    TrackHeld(actionId == 541 ? kC : kB);
    if (StartFallIfUnsupported()) return;
    if (sequenceIndex == 0 && frameIndex >= 6 && frameIndex <= 13 && SkillLevel(2) >= 4)
        meleeInvulnerable = 2;
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (FrameIs(8)) {
        Cost();
        SpawnAt(812, x, y + 1320.0f, {0.0f, 0.0f, 1.0f});
    }
    if (FrameIs(12)) {
        contactState = 1;
        SpawnAt(812, x, y + 320.0f, {0.0f, 0.0f, 2.0f});
        SpawnAt(812, x, y + 320.0f, {0.0f, 0.0f, 3.0f}, 1, static_cast<int8_t>(-facing));
        PlayCharacterSe(13);
        ActionValue() = tulva::Roll(360);
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(45 * k) + 22.5f + ActionValue();
            SpawnAt(812, x, y, {a, 30.0f, 4.0f}, tulva::AngleLayer(a));
        }
    }
    if (sequenceIndex == 1 && frameIndex == 0 && CancelReady() == 0) {
        SelectSequence(0);
        frameIndex = 7;
    }
}

void Tulva::Update545() {
    if (StartFallIfUnsupported()) return;
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (!FrameIs(12)) return;
    Cost();
    contactState = 1;
    const float p1 = actionId == 546 ? 1.0f : 0.0f;
    SpawnAt(817, x, y + 320.0f, {0.0f, p1, 0.0f});
    SpawnAt(817, x, y + 320.0f, {0.0f, p1, 5.0f});
    PlayCharacterSe(17);
}

void Tulva::Update547() {
    TrackHeld(kB);
    if (sequenceIndex == 2) {
        if (StartFallIfUnsupported()) return;
    } else {
        ApplyGravity();
        if (speedY < 0.0f && y + speedY <= GetGroundHeight()) {
            ClearVelocity();
            SelectSequence(2);
            y = GetGroundHeight();
            return;
        }
    }
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(kActionFall);
        return;
    }
    if (FrameIs(8) && CancelReady() == 1) {
        NextSequence();
        return;
    }
    if (FrameIs(6)) {
        contactState = 1;
        PlayCharacterSe(7);
        Launch(-4.0f, 8.0f, 0.5f);
        SpawnObject(816, Ahead(30.0f), y + 62.0f, facing, 1, nullptr, 0);
        Cost();
    }
}

void Tulva::Update560() {
    const int16_t id = actionId;
    const bool air = id >= 562;
    TrackHeld(id == 560 || id == 562 ? kB : kC);
    if (air) {
        if (sequenceIndex == 2) {
            if (StartFallIfUnsupported()) return;
        } else {
            ApplyGravity();
            if (AirLanding(2)) return;
        }
    } else if (StartFallIfUnsupported()) {
        return;
    }
    if (AttackEndStep(air)) return;
    if (FrameIs(7)) {
        AddCardGaugeScaled(50);
        const float a = id == 561 ? -45.0f : id == 563 ? 45.0f : 0.0f;
        Spawn(813, 99.0f, 145.0f, {a, 17.5f, 0.0f});
        contactState = 1;
        PlayCharacterSe(14);
        ConsumeSpirit(200, 120);
    }
    if (FrameIs(8) && CancelReady() == 1) {
        NextSequence();
        return;
    }
    if (air && (FrameIs(9) || FrameOf(1, 2))) gravity = 0.5f;
}

void Tulva::UpdateVolley() {
    const int16_t id = actionId;
    const bool air = id >= 567;
    TrackHeld(id == 565 || id == 567 ? kB : kC);
    if (air) {
        if (sequenceIndex == 2) {
            if (StartFallIfUnsupported()) return;
        } else {
            ApplyGravity();
            if (AirLanding(2)) return;
        }
    } else if (StartFallIfUnsupported()) {
        return;
    }
    if (ActionCounter() == 1 && sequenceIndex <= 1) {
        const int16_t waves = sequenceIndex == 0 ? 3 : 4;
        int16_t& wave = ActionCounter3();
        if (ActionCounter2() % 6 == 0 && wave < waves && wave >= 0) {
            const TulvaWave& w = kTulvaWaves[wave];
            Spawn(818, 99.0f, 145.0f, {w.a, w.speed, 0.0f});
            Spawn(818, 99.0f, 145.0f, {w.b, w.speed, 0.0f});
            ++wave;
        }
        ++ActionCounter2();
    }
    if (AttackEndStep(air)) return;
    if (Extend(5, 0.0f, 150.0f)) return;
    if (FrameIs(6) || FrameOf(1, 2)) {
        ActionCounter() = 1;
        ConsumeSpirit(200, 120);
        AddCardGaugeScaled(50);
        contactState = 1;
        PlayCharacterSe(18);
    }
    if (air && (FrameIs(10) || FrameOf(1, 6))) gravity = 0.6f;
}

void Tulva::Update570() {
    const int16_t id = actionId;
    const bool air = id >= 572;
    if (air) {
        if (sequenceIndex == 1) {
            if (StartFallIfUnsupported()) return;
        } else {
            ApplyGravity();
            if (AirLanding(1)) return;
        }
    } else if (StartFallIfUnsupported()) {
        return;
    }
    if (air ? StandWhenDoneOr(1, kActionFall) : StandWhenDone()) return;
    if (FrameIs(7)) {
        const float spin = id == 571 || id == 573 ? -2.0f : 2.0f;
        Spawn(823, 99.0f, 145.0f, {spin, 0.0f, 2.0f});
        contactState = 1;
        AddCardGaugeScaled(50);
        PlayCharacterSe(22);
        ConsumeSpirit(200, 120);
    }
    if (air && FrameIs(9)) gravity = 0.5f;
}

void Tulva::Update599() {
    if (StartFallIfUnsupported()) return;
    int16_t& n = ActionCounter();
    if (n >= 1 && n <= 11 && frameIndex < 7) {
        const uint32_t r = RandomUInt32();
        const float a = -static_cast<float>(r % 35) - 20.0f;
        const float v = static_cast<float>(RandomUInt32() % 5) + 10.0f;
        ScatterStep(n, a, v);
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FrameIs(5)) n = 1;
}

}  // namespace dorna
