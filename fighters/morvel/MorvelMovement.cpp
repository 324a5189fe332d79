// Morvel's update prologue, the dispatch to the content areas and the
// movement actions 0..299.
#include "fighters/morvel/Morvel.h"

void Morvel::Update() {
    if (ActionHeld()) return;
    if (UpdateMovement() || UpdateNormal() || UpdateSkill() || UpdateSpell() || UpdateStory())
        return;
    HandleCommonAction();
}

void Morvel::StartAction() {
    if (StartMovement() || StartNormal() || StartSkill() || StartSpell() || StartStory()) return;
    StartCommonAction();
}

bool Morvel::StartMovement() { return false; }
bool Morvel::UpdateMovement() { return false; }
