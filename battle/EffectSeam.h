// What the battle effects read of the fighters and the weather, which are
// built elsewhere. Each owner fills its entry in its install function, called
// from the program's wiring point: readOwnerStatus the fighter side's,
// weatherTimer the weather's. Until then an effect reads the neutral value
// noted.
#pragma once

#include <cstdint>

class AnimationObject;

// Of the fighter an effect's owner is or belongs to.
struct EffectOwnerStatus {
    int16_t limit = 0;            // combo limit taken; 100 or more: the fighter falls
    int16_t protectionTimer = 0;  // running: the fighter is protected
};

struct BattleEffectSeam {
    // Fills the status of the owner's fighter; without it the status reads
    // as the zeros above.
    void (*readOwnerStatus)(const AnimationObject* owner, EffectOwnerStatus* out) = nullptr;
    // The weather timer that the weather orbs move; null: orbs move nothing.
    int32_t* weatherTimer = nullptr;
};
extern BattleEffectSeam g_battleEffectSeam;
