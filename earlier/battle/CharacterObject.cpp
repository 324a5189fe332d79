#include "earlier/battle/CharacterObject.h"

#include "earlier/battle/Character.h"
#include "earlier/battle/CharacterEx.h"

namespace dorna {

CharacterObject::CharacterObject() {
    health = 0;
    maxHealth = 0;
}

// The parameters and the trail are owned members and go with the object.
CharacterObject::~CharacterObject() = default;

bool CharacterObject::FrozenBySource() const {
    // A character is its own owner, an object's owner is its fighter: either
    // way the source's owner is the character whose time stop counts.
    const Character* character = source ? source->owner : nullptr;
    return character && character->timeStop != 0;
}

void CharacterObject::CreateTrail(int16_t action, float width, int32_t a, int32_t b, int32_t c) {
    trail.reset();
    // An action missing from the pattern, or one without frames, gives an
    // untextured trail: the object's code may use its trail right after.
    static const CharacterFrameData blank;
    const FrameData* frame = &blank;
    if (sequenceMap) {
        const auto it = sequenceMap->find(action);
        if (it != sequenceMap->end() && it->second && !it->second->frames.empty())
            frame = &it->second->frames.front();
    }
    trail = objectOwner ? objectOwner->trailStock.Take() : RibbonTrailPtr(new RibbonTrail);
    trail->Setup(this, *frame, width, a, b, static_cast<uint32_t>(c));
}

}  // namespace dorna
