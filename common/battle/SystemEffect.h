// Pictures of a story scenario that fade in, hold and fade out by themselves
// (one kind also drifts right). They play no pattern file; the scenario's
// pool updates them once per scenario step and removes each one that ends.
#pragma once

#include <cstdint>

#include "common/battle/AnimationObject.h"
#include "common/battle/ObjectManager.h"

class SystemEffectObjectBase : public CObjectBase, public AnimationObjectBase {
public:
    SystemEffectObjectBase() = default;
    // Releases the picture.
    virtual ~SystemEffectObjectBase();
    SystemEffectObjectBase(const SystemEffectObjectBase&) = delete;
    SystemEffectObjectBase& operator=(const SystemEffectObjectBase&) = delete;

    virtual void Update() = 0;
    virtual void Reset() = 0;
    // The picture at (x, y) in screen pixels, linearly filtered.
    virtual void Draw();

    ManagedHandle texture = 0;
};

class SystemEffectObject : public SystemEffectObjectBase {
public:
    // Kinds with a fade rule; others stay until their pool is cleared.
    enum : int32_t { kFade120 = 0, kDriftFade120 = 1, kFade180 = 2 };

    // Loads the picture (a failed load leaves texture 0 and a 0 x 0 sprite),
    // sets the sprite over the whole image, stores the placement, then Reset.
    void Create(const char* imagePath, int32_t effectKind, float left, float top);
    void Update() override;
    void Reset() override;

    int32_t kind = 0;
    int32_t timer = 0;  // 0 while fading in, then the ticks shown
};
