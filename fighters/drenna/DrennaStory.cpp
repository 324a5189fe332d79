// Drenna's story and card-driven actions: the two rings of knives, the phase
// declaration and the scripted entrances. They return to the story stance
// (700) for the card-driven control's next step.
#include <algorithm>

#include "battle/Character.h"
#include "engine/MathUtil.h"
#include "fighters/drenna/Drenna.h"

namespace {

struct RingRow {
    int32_t count;
    float step;
    float speed;
};
// By match difficulty; the hardest adds a slower inner ring of ten.
constexpr RingRow kRings[4] = {
    {15, 24.0f, 6.0f}, {20, 18.0f, 8.0f}, {30, 12.0f, 8.0f}, {30, 12.0f, 8.0f}};

}  // namespace

int32_t Drenna::Difficulty() { return std::clamp<int32_t>(g_cpuLevel, 0, 3); }

void Drenna::Ring() {
    const int32_t d = Difficulty();
    auto ring = [this](int32_t count, float step, float speed) {
        for (int32_t i = 0; i < count; ++i) {
            const float a = step * i;
            Spawn(900, x + facing * CosDeg(-a) * 100.0f, y + 150.0f + SinDeg(-a) * 100.0f, facing,
                  1, a, speed, 0.0f);
        }
    };
    ring(kRings[d].count, kRings[d].step, kRings[d].speed);
    if (d == 3) ring(10, 12.0f, 6.0f);
}

bool Drenna::StartStoryAction() {
    switch (actionId) {
        case 710:
        case 711:
            ClearVelocity();
            keepMomentum = 0;
            return true;
        case 797:
            ClearVelocity();
            speedX = 12.0f;
            speedY = 0.0f;
            gravity = 0.5f;
            actionWork1 = 0;
            return true;
        default: return false;
    }
}

bool Drenna::UpdateStoryAction() {
    switch (actionId) {
        case 710: UpdateRing710(); return true;
        case 711: UpdateRing711(); return true;
        case 770: UpdateDeclaration770(); return true;
        case 795: UpdateScripted795(); return true;
        case 797: UpdateLeap797(); return true;
        default: return false;
    }
}

void Drenna::UpdateRing710() {
    if (StartFallIfUnsupported()) return;
    if (sequenceIndex == 1 && actionTicks >= 91) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStoryCardPhase);
        return;
    }
    if (Entered(0, 7)) {
        PlayCharacterSe(15);
        Ring();
    }
}

void Drenna::UpdateRing711() {
    if (sequenceIndex == 4 && actionTicks >= 91) {
        NextSequence();
        return;
    }
    if (sequenceIndex >= 1) {
        GravityStep();
        if (sequenceIndex < 5 && speedY < 0.0f) speedX = speedY = 0.0f;
        if (HasLanded()) {
            ClearVelocity();
            y = GetGroundHeight();
            SetAction(709);
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(704);
        gravity = 0.25f;
        return;
    }
    if (Begins(1)) {
        speedX = scriptJumpSpeedX;
        speedY = scriptJumpSpeedY;
        gravity = scriptJumpGravity;
    }
    if (Entered(3, 7)) {
        gravity = 0.0f;
        PlayCharacterSe(15);
        Ring();
    }
    if (Entered(5, 1)) gravity = 0.25f;
}

void Drenna::UpdateDeclaration770() {
    if (AdvanceFrame()) {
        SetAction(kActionStoryCardPhase);
        return;
    }
    if (Entered(0, 7)) {
        phaseDeclared = 1;
        ShowFrontCardName(-1);
        ShowSpellBackground(2, -1);
        RestoreHealth();
        for (int i = 0; i <= 4; ++i) fighterCounters[i] = 0;
        fighterCounters[3] = 1;
        PlaySystemSe(23);
    }
}

void Drenna::UpdateScripted795() {
    if (sequenceIndex == 0) {
        speedY -= 0.3f;
        if (HasLanded()) {
            PlaySystemSe(30);
            SelectSequence(1);
            y = GetGroundHeight();
            ClearVelocity();
            return;
        }
    }
    if (AdvanceFrame()) SetAction(kActionStoryCardPhase);
}

void Drenna::UpdateLeap797() {
    if (sequenceIndex <= 2) {
        GravityStep();
        if (HasLanded()) {
            PlaySystemSe(30);
            SelectSequence(3);
            x = 480.0f;
            y = GetGroundHeight();
            ClearVelocity();
            return;
        }
    }
    if (AdvanceFrame()) SetAction(kActionStand);
}
