// Gilvane's skill-card actions built so far: the first skill's first version
// (500..503, bolts 810), the second skill's pillar (520, 521, object 815), the
// third skill's rising push (540, 541) and the fifth skill's row of blocks
// (580, 581, objects 830), with the skill level-up 690 by the five-skill rule.
#include <algorithm>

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
            ClearVelocity();
            keepMomentum = 0;
            contactState = 1;
            return true;
        case 520:
        case 521:
            bonusIndex = 1;
            ClearVelocity();
            keepMomentum = 0;
            actionWork1 = 0;
            contactState = 1;
            return true;
        case 540:
        case 541:
            bonusIndex = 2;
            contactState = 0;
            ClearVelocity();
            actionWork1 = actionWork2 = actionWork4 = actionWork5 = 0;
            HoldFlag() = 0;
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
            contactState = 1;
            ClearVelocity();
            floatWork3 = 0.0f;
            actionWork1 = actionWork2 = 0;
            HoldFlag() = 1;
            return true;
        case kActionLevelUp:
            actionWork1 = actionWork2 = 0;
            contactState = 1;
            ClearVelocity();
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
        case 520:
        case 521: UpdatePillar520(); return true;
        case 540:
        case 541: UpdateRise540(); return true;
        case 580:
        case 581: UpdateBlocks580(); return true;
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
        ButtonUp(actionId == 500 ? 1 : 2);
        if (speedX < 0.0f) speedX = std::min(speedX + 0.75f, 0.0f);
        if (AdvanceFrame()) {
            SetAction(0);
            return;
        }
        if (Enters(1)) {
            SetAction(0);
            return;
        }
        const float s = actionId == 500 ? 15.0f : 25.0f;
        const bool first = FrameStartsIn(0, 7);
        if (first || FrameStartsIn(1, 2)) {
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
        if (HasLanded()) {
            SelectSequence(2);
            ClearVelocity();
            Land();
            return;
        }
    }
    ButtonUp(1);
    if (AdvanceFrame()) {
        SetAction(0);
        return;
    }
    if (Enters(1) || Enters(2)) {
        SetAction(9);
        return;
    }
    const bool first = FrameStartsIn(0, 3);
    if (first || FrameStartsIn(1, 1)) {
        const float a = first ? (actionId == 502 ? 45.0f : 25.0f) : (actionId == 502 ? 60.0f : 45.0f);
        Spawn(810, x + 40.0f * f, y + 45.0f, 1, {a, 15.0f, first ? upgraded : 0.0f});
        SkillCost();
        PlayCharacterSe(3);
        speedX = -6.0f;
        speedY = 8.0f;
        gravity = 0.45f;
    }
}

void Gilvane::UpdatePillar520() {
    StartFallIfUnsupported();
    bonusIndex = 1;
    if (AdvanceFrame() || Enters(1)) {
        SetAction(0);
        return;
    }
    if (!FrameStartsIn(0, 5) || !target) return;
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
        if (HasLanded()) {
            ClearVelocity();
            SelectSequence(4);
            Land();
            return;
        }
    }
    if (sequenceIndex == 1) {
        if (actionTicks % 5 == 0) Spawn(820, x, y + 100.0f, 1, {0.0f, 0.0f, 1.0f});
        const float ground = GetGroundHeight();
        const float height = actionId == 540 ? 200.0f : 500.0f;
        if (actionTicks % 10 == 0 && y - ground < height) {
            for (int i = 0; i < 360; i += 45) {
                const float a = static_cast<float>(RandomInt(30)) + static_cast<float>(i);
                actionWork1 = a < 180.0f ? 1 : -1;
                Spawn(820, x + 75.0f * CosDeg(-a), ground + 18.75f * SinDeg(-a),
                      static_cast<int8_t>(actionWork1), {a, 12.0f, 0.0f});
            }
        }
        if (actionTicks > 33) {
            NextSequence();
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(0);
        return;
    }
    if (Enters(1)) {
        PlayCharacterSe(6);
        SkillCost();
        speedY = actionId == 540 ? 7.0f : 12.5f;
        gravity = 0.4f;
        opponentPushSpeed = actionId == 540 ? 14.5f : 18.5f;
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
            const float bx = x + static_cast<float>(facing) * (100.0f * CosDeg(-140.0f * n) + reach);
            Spawn(830, bx, 25.0f * SinDeg(-140.0f * n), 1, {0.0f, 0.0f, 0.0f, 4.0f * n});
            floatWork3 += 1.0f;
        }
    }
    if (AdvanceFrame() || Enters(1)) {
        SetAction(0);
        return;
    }
    if (FrameStartsIn(0, 3)) {
        SkillCost();
        contactState = 1;
        actionWork1 = 1;
        PlayCharacterSe(9);
    }
}
