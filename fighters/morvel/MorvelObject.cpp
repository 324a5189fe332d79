// MorvelObject: the start and update dispatch and the objects of the
// normal attacks.
#include "fighters/morvel/Morvel.h"

void MorvelObject::StartAction() {
    if (StartSkillObject() || StartSpellObject() || StartStoryObject()) return;
    ResetForAction();
}

void MorvelObject::Update() {
    if (UpdateSkillObject() || UpdateSpellObject() || UpdateStoryObject()) return;
    HandleCommonAction();
}
