// Kardis's skill-card actions of slots 2 (cards 102, 106, 110: 540..553) and
// 3 (cards 103, 107, 111: 560..573). Built: the star of card 107 (565..568)
// and the turret of card 111 (570..573).
#include "engine/MathUtil.h"
#include "fighters/kardis/Kardis.h"

namespace {

// The star's card (107) is skill index 7.
constexpr int8_t kStarSkill = 7;

bool IsStar(int32_t a) { return a >= 565 && a <= 568; }
bool IsTurret(int32_t a) { return a >= 570 && a <= 573; }

// The turret's card (111) is skill index 11.
constexpr int8_t kTurretSkill = 11;

}  // namespace

bool Kardis::StartSkillB() {
    if (IsTurret(actionId)) {
        bonusIndex = kTurretSkill;
        contactState = 0;
        if (actionId <= 571) {
            ClearVelocity();
        } else {
            gravity = 0.0f;
            speedX *= 0.1f;
            speedY *= 0.1f;
        }
        return true;
    }
    if (!IsStar(actionId)) return false;
    bonusIndex = kStarSkill;
    contactState = 0;
    if (actionId <= 566) {
        ClearVelocity();
        return true;
    }
    HoldFlag() = 1;
    actionWork4 = 0;
    gravity = 0.0f;
    actionWork2 = 0;
    actionWork1 = 0;
    speedX *= 0.2f;
    speedY *= 0.2f;
    return true;
}

bool Kardis::UpdateSkillB() {
    if (IsTurret(actionId)) {
        UpdateTurret();
        return true;
    }
    if (!IsStar(actionId)) return false;
    UpdateStar();
    return true;
}

// 565 (B) and 566 (C) on the ground, 567 (B) and 568 (C) in the air: a glow
// on Kardis, then the star (566 and 568: two or three) and ten sparks.
void Kardis::UpdateStar() {
    const int16_t id = actionId;
    const bool air = id >= 567;
    const bool b = id == 565 || id == 567;
    bonusIndex = kStarSkill;
    ReleaseHold(b ? 1 : 2);
    if (!air || sequenceIndex == 3) {
        StartFallIfUnsupported();
    } else {
        ApplyGravity();
        if (HasLanded()) {
            y = GetGroundHeight();
            SelectSequence(3);
            ClearVelocity();
            return;
        }
    }
    if (AdvanceFrame()) SetAction(kActionStand);
    if (air && EnteredSequenceInto(3, 9)) return;
    if (air && EnteredFrame(2, 2)) gravity = 0.25f;
    if (EnteredFrame(0, 1)) Spawn(826, 0.0f, 125.0f, {0.0f, 0.0f, 3.0f}, -1);
    const int32_t level = SkillLevel(kStarSkill);
    if (b && ((EnteredFrame(0, 4) && level == 4) || (EnteredFrame(0, 5) && level >= 3) ||
              (EnteredFrame(0, 6) && level >= 2)))
        SetFrame(7);
    if (!EnteredFrame(0, b ? 8 : 14)) return;
    AddCardGaugeScaled(50);
    PlayCharacterSe(62);
    contactState = 1;
    ConsumeSpirit(200, 120);
    Spawn(826, 0.0f, 125.0f, {0.0f, 0.0f, 0.0f});
    if (!b) {
        if (level == 4) {
            Spawn(826, 0.0f, 125.0f, {0.0f, 120.0f, 0.0f});
            Spawn(826, 0.0f, 125.0f, {0.0f, 240.0f, 0.0f});
        } else {
            Spawn(826, 0.0f, 125.0f, {0.0f, 180.0f, 0.0f});
        }
    }
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(RandomInt(360));
        const float r = static_cast<float>(RandomInt(12) + 6);
        Spawn(826, CosDeg(-a) * 2.0f * r, 125.0f + SinDeg(-a) * r, {a, r, 2.0f});
    }
}

// 570 and 572 set the turret (with its sight first), 571 and 573 trigger
// it; the air forms land into their last sequence.
void Kardis::UpdateTurret() {
    const int16_t id = actionId;
    bonusIndex = kTurretSkill;
    const int16_t landing = id == 572 ? 4 : 3;
    if (id <= 571 || sequenceIndex == landing) {
        StartFallIfUnsupported();
    } else {
        ApplyGravity();
        if (HasLanded()) {
            y = GetGroundHeight();
            ClearVelocity();
            SelectSequence(landing);
            return;
        }
    }
    if (AdvanceFrame()) SetAction(kActionStand);
    if (id == 572 && EnteredSequence(3)) gravity = 0.5f;
    if (id == 573 && EnteredFrame(2, 3)) gravity = 0.5f;
    if (id >= 572 && EnteredSequenceInto(landing, 9)) return;
    const AnchorPoint a = FramePoint(0);
    const auto atAnchor = [this, &a](std::initializer_list<float> p) {
        SpawnObjectWith(827, x + facing * a.x, y - a.y, facing, 1, p, 3);
    };
    const bool set = id == 570 || id == 572;
    if (set) {
        if (EnteredFrame(0, 1)) atAnchor({0.0f, 0.0f, 4.0f});
        if (EnteredSequence(1)) {
            PlayCharacterSe(65);
            ConsumeSpirit(200, id == 572 ? 120 : 60);
            contactState = 1;
            AddCardGaugeScaled(30);
            atAnchor({0.0f, 0.0f, 0.0f});
        }
        return;
    }
    if (EnteredSequence(1)) {
        ConsumeSpirit(200, 120);
        contactState = 1;
        AddCardGaugeScaled(30);
    }
    if (sequenceIndex != 1) return;
    if (actionTicks >= 20)
        NextSequence();
    else if (actionTicks % 10 == 1)
        atAnchor({0.0f, 0.25f, 5.0f});
}
