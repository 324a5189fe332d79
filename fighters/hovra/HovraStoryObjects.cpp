// HovraObject: the objects of the story-phase and story actions (900..999).
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/hovra/Hovra.h"

bool HovraObject::StartStoryObject() {
    switch (actionId) {
        case 999:
            SelectSequence(SequenceParameter());
            if (sequenceIndex <= 1) {
                rotationZ = RandomFloat(360);
                SetScale(1.0f + 0.01f * RandomFloat(50));
                workValues[0] = RandomFloat(10) - 5.0f;
            }
            return true;
        default: return false;
    }
}

bool HovraObject::UpdateStoryObject() {
    switch (actionId) {
        case 999: Update999(); return true;
        default: return false;
    }
}

void HovraObject::Update999() {
    if (contactState == 5) {
        End();
        return;
    }
    if (sequenceIndex <= 1) {
        const bool first = sequenceIndex == 0;
        rotationZ += workValues[0];
        workValues[1] += 0.1f;
        workValues[0] *= 0.95f;
        Grow(0.005f);
        SetP(1, std::max(P(1) * 0.95f, first ? 1.0f : 0.0f));
        VelocityFromParameters();
        speedY += workValues[1];
        if (actionTicks > (first ? 4 : 1) && Fade(first ? 3 : 12, 0, true)) return;
        Move();
    }
    AdvanceOrEnd();
}
