// TulvaObject: the start and update dispatch, and the objects of the normal
// and shot attacks.
#include <algorithm>
#include <iterator>

#include "fighters/tulva/Tulva.h"

void TulvaObject::StartAction() {
    // The common start of every object id.
    speedX = speedY = 0.0f;
    std::fill(std::begin(workValues), std::end(workValues), 0.0f);
    std::fill(std::begin(workCounters), std::end(workCounters), int16_t{0});
    hitCounter = clashCounter = 0;
    remainingHits = 0;
    if (StartAttackObject() || StartCardObject()) return;
    HandleCommonAction();
}

void TulvaObject::Update() {
    if (UpdateAttackObject() || UpdateCardObject()) return;
    HandleCommonAction();
}

bool TulvaObject::StartAttackObject() { return false; }

bool TulvaObject::UpdateAttackObject() { return false; }
