#include "common/battle/SelectObject.h"

void CSelectObject::Update() {
    ++actionTicks;
    ++frameTimer;
    if (frameTimer < frameDuration) return;
    if (!NextFrame()) return;
    // The sequence has played out: the confirmed pose holds from here on.
    if (actionId == 1 && HasAction(2)) {
        SetAction(2);
        return;
    }
    NextSequence();
}

void CSelectObject::UpdateTransform() {
    const float px = currentFrame ? currentFrame->pivotX : 0.0f;
    const float py = currentFrame ? currentFrame->pivotY : 0.0f;
    sprite.ResetTransform();
    sprite.Translate(-px * static_cast<float>(facing), -py, 0.0f);
    sprite.Translate(x, y, 0.0f);
}
