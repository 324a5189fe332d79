// Ulmeth's object class: the common start of every object action and the
// dispatch; ids no block takes go to the shared object actions.
#include "fighters/ulmeth/Ulmeth.h"

void UlmethObject::StartAction() {
    ClearActionWork(false);
    if (StartNormalObject() || StartSkillObject() || StartSpellObject() || StartStoryObject())
        return;
    ResetForAction();
}

void UlmethObject::Update() {
    if (UpdateNormalObject() || UpdateSkillObject() || UpdateSpellObject() || UpdateStoryObject())
        return;
    HandleCommonAction();
}
