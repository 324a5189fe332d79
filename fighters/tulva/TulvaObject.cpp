// TulvaObject: the start and update dispatch, and the objects of the normal
// and shot attacks.
#include "fighters/tulva/Tulva.h"

void TulvaObject::StartAction() {
    if (StartAttackObject() || StartCardObject()) return;
    HandleCommonAction();
}

void TulvaObject::Update() {
    if (UpdateAttackObject() || UpdateCardObject()) return;
    HandleCommonAction();
}

bool TulvaObject::StartAttackObject() { return false; }

bool TulvaObject::UpdateAttackObject() { return false; }
