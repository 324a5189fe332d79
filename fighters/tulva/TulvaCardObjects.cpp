// Tulva's objects of the skill cards, spell cards and the story: the
// dispatch to their files.
#include <algorithm>
#include <iterator>

#include "fighters/tulva/Tulva.h"

bool TulvaObject::StartCardObject() {
    return StartSkillObject() || StartSkillObject2() || StartSpellObject() || StartSpellObject2() ||
           StartStoryObject();
}

bool TulvaObject::UpdateCardObject() {
    return UpdateSkillObject() || UpdateSkillObject2() || UpdateSpellObject() ||
           UpdateSpellObject2() || UpdateStoryObject();
}

bool TulvaObject::HasCardObjectRules(int16_t id) {
    static constexpr int16_t kIds[] = {810, 811, 812, 813, 815, 816, 817, 818, 821,
                                       822, 823, 850, 851, 852, 853, 856, 857, 858,
                                       859, 860, 861, 898, 900, 910, 920, 930, 995};
    return std::find(std::begin(kIds), std::end(kIds), id) != std::end(kIds);
}
