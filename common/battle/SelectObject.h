// The animated stand pose of a fighter on both games' select screens, and
// its manager.
#pragma once

#include <cstdint>

#include "common/battle/EffectManager.h"

// Action 0 stands; 1 is the pose of a confirmed choice, which holds as
// action 2 once played (a pose file without action 2 keeps cycling 1).
class CSelectObject : public EffectAnimationObject {
public:
    void StartAction() override {}
    void Update() override;
    // Screen pixels: the frame's pivot at the object's position, no scale
    // or rotation.
    void UpdateTransform() override;
    // A pose file may lack an action; starting one it lacks changes nothing.
    bool HasAction(int32_t action) const { return sequenceMap && sequenceMap->count(action) != 0; }
};

using SelectObjectManager = CEffectManager<CSelectObject>;
