// Zimora's special moves: the shared rules of 500..573 and the first skill's
// basic rift pillar (500..503).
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

void Zimora::PayForSpecial(int32_t gauge, int16_t delay) {
    contactState = 1;
    ConsumeSpirit(200, delay);
    AddCardGaugeScaled(gauge);
}

bool Zimora::StartSpecial() {
    switch (actionId) {
        case 500:
        case 501:
        case 502:
        case 503:
            bonusIndex = 0;
            contactState = 1;
            ClearVelocity();
            HoldFlag() = 1;
            return true;
        default: return StartSkill12() || StartSkill34();
    }
}

bool Zimora::UpdateSpecial() {
    if (actionId < 500 || actionId > 503) return UpdateSkill12() || UpdateSkill34();
    UpdateRiftPillar();
    return true;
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
        if (HasLanded()) {
            SettleOnGround();
            SelectSequence(2);
            return;
        }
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
