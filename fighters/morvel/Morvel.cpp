// Morvel's class: construction, the round reset and its own story-script
// commands.
#include "fighters/morvel/Morvel.h"

#include <algorithm>
#include <iterator>

namespace {

using MorvelPool = CharacterObjectManager<Morvel, MorvelObject>;

}  // namespace

Character* CreateMorvel(const PlayerSetup& setup) { return new Morvel(setup); }

Morvel::Morvel(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new MorvelPool(this);
}

void Morvel::ResetForRound() {
    CharacterEx::ResetForRound();
    shadowOffset = -6.0f;
    std::fill(std::begin(pillarHeights), std::end(pillarHeights), 0.0f);
    std::fill(std::begin(anchorX), std::end(anchorX), 0.0f);
    std::fill(std::begin(anchorY), std::end(anchorY), 0.0f);
    debrisCounter = 0.0f;
    stageRise = 0.0f;
    pillarsRaised = 0;
    orbitTimer = 0;
    orbitCommand = 0;
    orbitCount = 0;
    guardlessTimer = 0;
    cardControlTicks = 0;
    finaleState = 0;
}

bool Morvel::RunCharacterScriptCommand(int32_t) { return true; }
