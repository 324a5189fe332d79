// Pirra's own story-script commands, the ones all story opponents share
// going to the shared bodies; her card declaration 770 and the story actions
// those commands start (791, 795, 797, 798).
#include <algorithm>

#include "battle/StoryScriptCommands.h"
#include "common/battle/Environment.h"
#include "common/fighters/pirra/PirraSteps.h"
#include "fighters/pirra/Pirra.h"

bool Pirra::StartStory() { return pirra_steps::StartStoryEntrance(*this, actionWork1); }

bool Pirra::UpdateStory() {
    switch (actionId) {
        case 770: StoryDeclarationStep(7); return true;
        case 730: UpdateSparkSpiral(); return true;
        case 791: UpdateFlourish(); return true;
        case 795: StoryDropStep(true, true); return true;
        case 797:
        case 798: UpdateStoryLanding(); return true;
        default: return false;
    }
}

// The turn and flourish: it holds its last pose until a command moves on.
void Pirra::UpdateFlourish() {
    AdvanceFrame();
    if (EnteredFrame(0, 5)) SpawnAt(990, x, y, facing, 1, {});
    if (EnteredSequence(1)) facing = target->facing;
    if (EnteredSequence(2)) {
        SpawnAt(997, x, y, facing, 1, {0.0f, 0.0f, 0.0f});
        SixSparks(x, y);
        PlayCharacterSe(5);
    }
}

// The landings from above: 30 down and 6 ahead per update, then a snap to
// her mark with a shake and a burst of sparks.
void Pirra::UpdateStoryLanding() {
    const bool left = actionId == 797;
    if (HasLanded() && sequenceIndex < 2) {
        x = left ? 480.0f : 800.0f;
        Environment::ShakeCamera(5.0f);
        SpawnAt(821, x, y, facing, 1, {0.0f, 0.0f, 0.0f});
        PlayCharacterSe(15);
        SixSparks(x, y);
        SelectSequence(2);
        SettleOnGround();
        return;
    }
    AdvanceInto(left ? kActionStand : kActionStoryCardPhase);
}

// The story commands whose meaning she shares with the other story
// opponents.
constexpr int16_t kSharedStoryCommands[] = {4, 5, 6, 7, 8, 11, 51, 102, 105, 106, 110, 111, 121};

bool Pirra::RunCharacterScriptCommand(int32_t command) {
    if (bool wait = false; RunDescentStoryCommand(*this, command, wait)) return wait;
    switch (command) {
        case 9: LeapInFromLeft(*this, 795, 2.0f, 6.0f, 15.0f); return false;
        case 50:
            x = 360.0f;
            y = 600.0f;
            SetAction(797);
            return false;
        case 52: SetAction(791); return false;
        case 53: return !(actionId == 791 && sequenceIndex > 1);
        case 101:
            x = 920.0f;
            y = 600.0f;
            SetAction(798);
            return false;
        case 103: StartStoryParticles(*this, 10); return false;
        case 113: SetDisplayedWeather(10); return false;
        case 120: LeapInFromLeft(*this, 796, 0.0f, 13.0f, 15.0f); return false;
        // An unknown command keeps the scenario waiting on it.
        default: return RunTakenStoryCommand(*this, command, kSharedStoryCommands, true);
    }
}

// The spark spiral: a turning stream of sparks while she winds up, then the
// fountain 902 that runs between the walls.
void Pirra::UpdateSparkSpiral() {
    StartFallIfUnsupported();
    if (sequenceIndex == 1 && actionTicks > 60) {
        NextSequence();
        return;
    }
    // The checks below also see the card phase's first update.
    AdvanceInto(kActionStoryCardPhase);
    if (sequenceIndex == 0 && frameIndex <= 4 && actionTicks % 3 == 0) {
        floatWork1 -= 16.0f;
        if (floatWork1 <= -180.0f) floatWork1 += 360.0f;
        Sparks(x, y, 1, floatWork1, 0.0f);
    }
    if (EnteredFrame(0, 6)) {
        SpawnAt(902, x + 80.0f * facing, y, facing, 1, {0.0f, 15.0f, 0.0f});
        PlayCharacterSe(10);
    }
}

void PirraObject::StartFountain902() {
    remainingHits = 1;
    scaleX = 1.0f;
    scaleY = 2.0f;
    speedX = P(1);
}

// The fountain slows to 3, turns at the walls and sprays puffs; it hits
// again after six contact updates and dries up after a time by difficulty
// or when its owner is down.
void PirraObject::UpdateFountain902() {
    static constexpr int32_t kLife[4] = {180, 320, 500, 600};
    const int16_t s = sequenceIndex;
    if (s <= 1) {
        speedX = std::max(speedX - 0.4f, 3.0f);
        if (facing == 1 && x >= 1240.0f) {
            facing = -1;
        } else if (facing == -1 && x <= 40.0f) {
            facing = 1;
        }
        if (actionTicks % 3 == 0) {
            workValues[0] -= 16.0f;
            if (workValues[0] <= -180.0f) workValues[0] += 360.0f;
            const float a = workValues[0];
            SpawnWith(821, x, y, facing, a >= 0.0f && a <= 180.0f ? 1 : -1, {a, 15.0f, 1.0f}, 3);
        }
    } else {
        speedX = std::max(speedX - 0.2f, 0.0f);
    }
    if (s == 1) {
        CountHitAndRearm(0);
        RearmAfterContactUpdates(6);
        if (actionTicks > kLife[MatchLevel()] || (fighter && fighter->health < 1)) {
            remainingHits = 0;
            NextSequence();
        }
    }
    x += facing * speedX;
    AdvanceOrEnd();
}

void PirraObject::RearmAfterContactUpdates(int16_t n) {
    if (contactState == 0 || ++workCounters[0] < n) return;
    remainingHits = 1;
    contactState = 0;
    workCounters[0] = 0;
}
