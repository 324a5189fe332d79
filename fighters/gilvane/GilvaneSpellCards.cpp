// Gilvane's spell-card actions built so far: the five orbiting stones 605
// (objects 855, run down by orbiterTimer) and the floor circle 610 (object
// 860, in which Gilvane regains spirit).
#include "battle/SpellDeclaration.h"
#include "fighters/gilvane/Gilvane.h"

void Gilvane::SpellGround() {
    StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
}

void Gilvane::Declare(float dx, float dy) {
    DeclareSpellCard(*this, x + dx * static_cast<float>(facing), y + dy);
}

bool Gilvane::SpellStep(int16_t hold) {
    SpellGround();
    if (sequenceIndex == 1 && actionTicks >= hold) {
        NextSequence();
        return true;
    }
    if (AdvanceFrame()) {
        SetAction(0);
        return true;
    }
    return false;
}

bool Gilvane::StartSpellCard() {
    switch (actionId) {
        case 605:
            ClearVelocity();
            contactState = 0;
            keepMomentum = 0;
            return true;
        case 610:
            contactState = 1;
            ClearVelocity();
            return true;
        default: return false;
    }
}

bool Gilvane::UpdateSpellCard() {
    switch (actionId) {
        case 605:
            if (SpellStep(41)) return true;
            if (Enters(1)) {
                PlayCharacterSe(59);
                orbiterTimer = 1200;
                for (int i = 0; i < 5; ++i)
                    Spawn(855, x, y + 100.0f, 1,
                          {72.0f * static_cast<float>(i), 0.0f, static_cast<float>(i)});
            }
            if (FrameStartsIn(0, 4)) Declare(-51.0f, 75.0f);
            return true;
        case 610:
            if (SpellStep(48)) return true;
            if (Enters(1)) {
                // On the floor, whatever the fighter's height.
                Spawn(860, x, 0.0f, -1, {0.0f, 0.0f, 0.0f});
                PlayCharacterSe(58);
            }
            if (FrameStartsIn(0, 2)) Declare(13.0f, 86.0f);
            return true;
        default: return false;
    }
}
