// Zimora's special moves: the shared rules of 500..573 and the first skill's
// basic rift pillar (500..503).
#include <algorithm>

#include "fighters/zimora/Zimora.h"

namespace {

constexpr int16_t kObjectWeight = 810;

}  // namespace

int32_t Zimora::SkillLevel(int32_t index) const {
    return index >= 0 && index < 12 ? bonusTable[index] : 0;
}

bool Zimora::SpecialAirFall(int16_t landing) {
    if (sequenceIndex >= landing) {
        StartFallIfUnsupported();
        return false;
    }
    if (sequenceIndex != 0) return false;
    return FallIntoSequence(landing);
}

bool Zimora::AdvanceSpecial(int32_t endAction, int32_t from, int32_t runOnAction) {
    const int32_t before = sequenceIndex;
    if (AdvanceInto(endAction)) return true;
    if (runOnAction < 0 || before >= from || sequenceIndex < from) return false;
    SetAction(runOnAction);
    return true;
}

void Zimora::SpinRearm(int16_t every) {
    if (contactState == 0) return;
    if (++ActionFlag() < every) return;
    contactState = 0;
    ActionFlag() = 0;
}

void Zimora::Pay(int32_t gauge, int16_t delay) {
    ConsumeSpirit(200, delay);
    AddCardGaugeScaled(gauge);
}

void Zimora::PayForSpecial(int32_t gauge, int16_t delay) {
    contactState = 1;
    Pay(gauge, delay);
}

int8_t Zimora::SkillCardIndexOf(int32_t action) {
    const int32_t skill = (action - 500) / 20;
    const int32_t version = std::min((action - 500) % 20 / 5, 2);
    return static_cast<int8_t>(4 * version + skill);
}

void Zimora::SpinTurn() {
    if (actionTicks % 12 == 0) PlaySystemSe(29);
    rotationZ -= 40.0f;
}

void Zimora::StartSpin(int16_t object, std::initializer_list<float> p) {
    Pay();
    Spawn(object, 0.0f, 135.0f, 1, p);
    centreX = 0.0f;
    centreY = 135.0f;
    PlayCharacterSe(12);
}

bool Zimora::ThrowStep(bool air, int16_t sinkFrame) {
    if (air) {
        if (SpecialAirFall(1)) return true;
    } else {
        StartFallIfUnsupported();
    }
    if (AdvanceSpecial(0, 1, air ? 9 : -1)) return true;
    if (air && EnteredFrame(0, sinkFrame)) gravity = 0.5f;
    return false;
}

bool Zimora::StartSpecial() {
    switch (actionId) {
        case 500:
        case 501:
        case 502:
        case 503:
            bonusIndex = 0;
            StartInPlace(1);
            HoldFlag() = 1;
            return true;
        default:
            if (!StartSkill12() && !StartSkill34()) return false;
            bonusIndex = SkillCardIndexOf(actionId);
            return true;
    }
}

bool Zimora::UpdateSpecial() {
    if (actionId < 500 || actionId > 573) return false;
    if (actionId <= 503) {
        UpdateRiftPillar();
        return true;
    }
    // The skill card of the running special, set again every update.
    const int8_t before = bonusIndex;
    bonusIndex = SkillCardIndexOf(actionId);
    if (UpdateSkill12() || UpdateSkill34()) return true;
    bonusIndex = before;
    return false;
}

// The pillar's weight falls at the floor line (ground forms) or from the top
// of the stage (air forms), 300 ahead for B and 600 for C.
void Zimora::UpdateRiftPillar() {
    const int16_t id = actionId;
    const bool air = id >= 502;
    bonusIndex = 0;
    if (!air) {
        StartFallIfUnsupported();
    } else if (sequenceIndex >= 2) {
        StartFallIfUnsupported();
    } else if (sequenceIndex == 0) {
        speedY -= gravity;
        if (LandIntoSequence(2)) return;
    }
    ReleaseHold(id == 500 || id == 502 ? 1 : 2);
    const int32_t before = sequenceIndex;
    if (AdvanceInto(air && sequenceIndex == 2 ? 0 : air ? 9 : 0)) return;
    // The animation's own run on: ground forms out of sequence 0, air forms
    // into sequence 1 or 2.
    if (sequenceIndex != before && (air ? sequenceIndex >= 1 : before == 0)) {
        SetAction(air ? 9 : 0);
        return;
    }
    if (air && EnteredFrame(0, 7)) gravity = 0.5f;
    if (!EnteredFrame(0, id == 500 ? 3 : 4)) return;
    PayForSpecial(50, 120);
    const float ahead = id == 500 || id == 502 ? 300.0f : 600.0f;
    SpawnObjectWith(kObjectWeight, x + ahead * static_cast<float>(facing), air ? 640.0f : 0.0f,
                    facing, 1, {0.0f, 0.0f, 0.0f}, 3);
    PlayCharacterSe(10);
}
