// Pirra's first skill: the bomb (500, 502), the fans (505..508) and the
// blade columns at a distance (510, 511).
#include "engine/MathUtil.h"
#include "fighters/pirra/Pirra.h"

namespace {

constexpr int16_t kBomb = 810, kFanShot = 811, kBladeColumn = 812;

}  // namespace

void Pirra::SkillCost() {
    ConsumeSpirit(200, 120);
    AddCardGaugeScaled(50);
}

bool Pirra::StartSkill() {
    switch (actionId) {
        case 500:
        case 502:
        case 505:
        case 506:
        case 510:
        case 511:
            bonusIndex = actionId >= 510 ? 8 : actionId >= 505 ? 4 : 0;
            StartInPlace();
            break;
        case 507:
        case 508:
            bonusIndex = 4;
            contactState = 0;
            ScaleVelocity(0.25f);
            break;
        default: return false;
    }
    actionWork1 = actionWork2 = actionWork4 = actionWork5 = 0;
    return true;
}

bool Pirra::UpdateSkill() {
    switch (actionId) {
        case 500:
        case 502: UpdateBomb(); return true;
        case 505:
        case 506:
        case 507:
        case 508: UpdateFan(); return true;
        case 510:
        case 511: UpdateBladeColumn(); return true;
        default: return false;
    }
}

// The bomb: thrown ahead on the ground (its sequence by the level), or
// lobbed down and forward from the air with a hop back.
void Pirra::UpdateBomb() {
    const bool air = actionId == 502;
    if (!air || sequenceIndex == 1) StartFallIfUnsupported();
    bonusIndex = 0;
    if (air && sequenceIndex == 0) {
        if (FallSettlingIntoNext()) return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        SetAction(air ? 9 : kActionStand);
        return;
    }
    if (!EnteredFrame(0, 4)) return;
    PlayCharacterSe(4);
    contactState = 1;
    SkillCost();
    if (air) {
        Launch(-4.0f, 6.0f, 0.5f);
        SpawnObjectWith(kBomb, x + 53.0f * facing, y + 76.0f, facing, 1, {60.0f, 20.0f, 1.0f}, 3);
        return;
    }
    const int32_t level = SkillLevel(0);
    const float sequence = level >= 3 ? 5.0f : level == 2 ? 4.0f : 0.0f;
    SpawnObjectWith(kBomb, x + 60.0f * facing, y, facing, 1, {0.0f, 25.0f, sequence}, 3);
}

// The fans: two shots, three from level 2, four at level 4, 20 degrees
// apart around the hand.
void Pirra::UpdateFan() {
    const bool air = actionId >= 507;
    if (!air || sequenceIndex == 2) StartFallIfUnsupported();
    bonusIndex = 4;
    if (air && sequenceIndex == 0) {
        if (frameIndex >= 8) speedY -= gravity;
        if (LandIntoSequence(2)) return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1) || (air && EnteredSequence(2))) {
        SetAction(air ? 9 : kActionStand);
        return;
    }
    if (air && EnteredFrame(0, 8)) gravity = 0.5f;
    if (!EnteredFrame(0, 4)) return;
    PlayCharacterSe(14);
    SkillCost();
    contactState = 1;
    const int32_t level = SkillLevel(4);
    const int32_t n = level >= 4 ? 4 : level >= 2 ? 3 : 2;
    const float first = actionId == 506 ? -30.0f : actionId == 508 ? 30.0f : 20.0f;
    const float step = actionId == 508 ? 20.0f : -20.0f;
    const float ahead = air ? 47.0f : 100.0f, up = air ? 121.0f : 100.0f;
    for (int32_t i = 0; i < n; ++i) {
        const float a = first + step * static_cast<float>(i);
        SpawnObjectWith(kFanShot, x + facing * (ahead + 100.0f * CosDeg(a)),
                        y + up - 100.0f * SinDeg(a), facing, 1, {a, 25.0f, 0.0f}, 3);
    }
}

// The blade column at a distance: one standing blade that builds the column
// (its height by the level) and ten shards around it; the shards that point
// upward are drawn behind her.
void Pirra::UpdateBladeColumn() {
    StartFallIfUnsupported();
    bonusIndex = 8;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(1, kActionStand)) return;
    if (!EnteredFrame(0, 5)) return;
    PlayCharacterSe(16);
    contactState = 1;
    SkillCost();
    const bool far = actionId == 511;
    const float px = x + (far ? 500.0f : 275.0f) * facing;
    const float blades = static_cast<float>(SkillLevel(8) + (far ? 4 : 2));
    SpawnObjectWith(kBladeColumn, px, y, facing, 1, {0.0f, 0.0f, 0.0f, blades}, 4);
    for (int32_t j = 0; j < 10; ++j) {
        const float a = 36.0f * static_cast<float>(j) + 30.0f + RandomFloat(10);
        const int8_t layer = SinDeg(-a) > 0.0f ? -1 : 1;
        SpawnObjectWith(kBladeColumn, px, y, facing, layer, {a, 15.0f, 2.0f}, 3);
    }
}
