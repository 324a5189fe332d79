// KardisObject: the start and update dispatch and the shared objects
// 950..999.
#include "fighters/kardis/Kardis.h"

Kardis* KardisObject::Owner() const { return fighter; }

void KardisObject::StartAction() {
    if (StartNormalObject() || StartSkillObjectA() || StartSkillObjectB() || StartSpellObject() ||
        StartStoryObject() || StartSharedObject())
        return;
    ResetForAction();
}

void KardisObject::Update() {
    if (UpdateNormalObject() || UpdateSkillObjectA() || UpdateSkillObjectB() ||
        UpdateSpellObject() || UpdateStoryObject() || UpdateSharedObject())
        return;
    HandleCommonAction();
}

bool KardisObject::StartSharedObject() { return false; }

bool KardisObject::UpdateSharedObject() { return false; }
