// Tulva's card and story actions: the dispatch to the skill-card moves
// (TulvaSkills.cpp), the spell and system cards (TulvaSpells.cpp) and the
// card-driven and story actions (TulvaStoryActions.cpp).
#include <algorithm>
#include <iterator>

#include "fighters/tulva/Tulva.h"

bool Tulva::BuiltCardAction(int32_t action) {
    // 531, 605, 612, 613 and 615 have start values only: nothing of Tulva's
    // starts them, as a fighter in one would stand frozen.
    static constexpr int16_t kCardMoves[] = {600, 601, 602, 603, 606, 607, 608, 609, 610,
                                             611, 650, 660, 661, 695, 696, 710, 720, 730,
                                             740, 770, 780, 781, 795, 797, 798};
    if (action == 531) return false;
    return BuiltSkillAction(action) ||
           std::find(std::begin(kCardMoves), std::end(kCardMoves), action) != std::end(kCardMoves);
}

bool Tulva::StartCardAction() { return StartSkill() || StartSpell() || StartStoryAction(); }

bool Tulva::UpdateCardAction() { return UpdateSkill() || UpdateSpell() || UpdateStoryAction(); }
