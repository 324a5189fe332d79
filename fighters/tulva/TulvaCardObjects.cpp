// Tulva's objects of the skill cards, spell cards and the story: the
// dispatch to their files.
#include "fighters/tulva/Tulva.h"

bool TulvaObject::StartCardObject() {
    return StartSkillObject() || StartSkillObject2() || StartSpellObject() || StartSpellObject2() ||
           StartStoryObject();
}

bool TulvaObject::UpdateCardObject() {
    return UpdateSkillObject() || UpdateSkillObject2() || UpdateSpellObject() ||
           UpdateSpellObject2() || UpdateStoryObject();
}
