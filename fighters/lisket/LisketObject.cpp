// LisketObject: the steps every Lisket object shares, the start and update
// dispatch, and the objects of the normal attacks and the first skill
// (800..812).
#include "battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/lisket/Lisket.h"

// ---- Shared steps ----

bool LisketObject::CreatorIn(int16_t action) const {
    return fighter && fighter->actionId == action;
}

bool LisketObject::CreatorInHitReaction() const { return fighter && fighter->IsInHitReaction(); }

int32_t LisketObject::CreatorSkillLevel(int32_t k) const {
    return fighter ? fighter->SkillLevel(k) : 0;
}

void LisketObject::Sound(int32_t n) {
    if (fighter) fighter->PlayCharacterSe(n);
}

// ---- Dispatch ----

void LisketObject::StartAction() {
    if (StartNormalObject() || StartCloneObject() || StartSkillObject() || StartSpellObject() ||
        StartStoryObject())
        return;
    ResetForAction();
}

void LisketObject::Update() {
    if (UpdateNormalObject() || UpdateCloneObject() || UpdateSkillObject() || UpdateSpellObject() ||
        UpdateStoryObject())
        return;
    HandleCommonAction();
}

// ---- Objects 800..812 ----

bool LisketObject::StartNormalObject() { return false; }

bool LisketObject::UpdateNormalObject() { return false; }
