// Kessin's story side: its story actions 710..798, the card-driven control
// of story phases and its own story-script commands.
#include <algorithm>

#include "battle/StoryScriptCommands.h"
#include "common/fighters/kessin/KessinClass.h"
#include "common/fighters/kessin/KessinControl.h"
#include "common/fighters/kessin/KessinSteps.h"
#include "engine/MathUtil.h"
#include "fighters/kessin/Kessin.h"

namespace {

// The barrage of 720 by match level: ticks between shots, shots.
constexpr int16_t kBarragePeriod[4] = {20, 16, 13, 10};
constexpr int16_t kBarrageShots[4] = {10, 12, 15, 20};

}  // namespace

// ---- Story actions ----

bool Kessin::StartOwnStoryAction() {
    switch (actionId) {
        case 710:
            StartInPlace();
            actionWork1 = 0;
            return true;
        case 720:
        case 730:
            StartInPlace();
            actionWork2 = actionWork3 = actionWork1 = 0;
            return true;
        case 797:
        case 798: kessin::StartSlideIn(*this, actionWork1); return true;
        default: return false;
    }
}

// Eight shots 900 around (x + dx, y), the lower half behind Kessin.
void Kessin::RingShot(float dx) {
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45.0f + 22.5f + static_cast<float>(RandomInt(18));
        Spawn(900, dx, 0.0f, facing, a >= 0.0f && a <= 180.0f ? 1 : -1, {a, 20.0f, 5.0f});
    }
}

bool Kessin::UpdateOwnStoryAction() {
    switch (actionId) {
        case 710:
            StartFallIfUnsupported();
            if (AdvanceInto(kActionStoryCardPhase)) return true;
            if (EnteredFrame(0, 7)) {
                Spawn(900, 140.0f, 20.0f, facing, 1, {-120.0f, 0.0f, 0.0f});
                if (MatchLevel() == 3) Spawn(900, 140.0f, 20.0f, facing, 1, {-95.0f, 0.0f, 0.0f});
                PlayCharacterSe(12);
                RingShot(140.0f);
            }
            if (EnteredFrame(1, 5)) {
                actionWork1 = 1;
                PlayCharacterSe(15);
                RingShot(0.0f);
            }
            return true;
        case 720: UpdateBarrage(); return true;
        case 730:
        case 731:
            StartFallIfUnsupported();
            if (AdvanceInto(kActionStoryCardPhase)) return true;
            if (actionId == 730 && EnteredFrame(0, 11)) {
                Spawn(902, 100.0f, 0.0f, facing, 1, {0.0f, 10.0f, 5.0f});
                PlayCharacterSe(52);
                ShakeCamera(10.0f);
            }
            if (actionId == 731 && EnteredFrame(0, 6)) {
                Spawn(902, 100.0f, -20.0f, facing, 1, {0.0f, 120.0f, 6.0f});
                PlayCharacterSe(55);
                ShakeCamera(10.0f);
            }
            return true;
        case 740: UpdateCentreDash(); return true;
        case 770: StoryDeclarationStep(7); return true;
        case 795: StoryDropStep(true, true); return true;
        case 797:
        case 798: kessin::SlideInStep(*this); return true;
        default: return false;
    }
}

void Kessin::UpdateBarrage() {
    const int16_t s = sequenceIndex;
    if ((s == 0 && frameIndex <= 6) || (s == 3 && frameIndex >= 1)) StartFallIfUnsupported();
    if (s == 1 && actionTicks == 30 && target)
        SpawnObject901(target->x, target->y + 100.0f, 0.0f, 6.0f);
    if (s == 2 && actionTicks > 59 && actionWork2 > 0 && actionTicks % actionWork2 == 0 &&
        actionWork1 < actionWork3) {
        const float angle = static_cast<float>(RandomInt(360));
        const float oy = static_cast<float>(RandomInt(640));
        const float ox = static_cast<float>(RandomInt(1200));
        SpawnObject901(40.0f + ox, 100.0f + oy, angle, 8.0f);
        ++actionWork1;
    }
    if (s == 1 || s == 2) {
        speedX -= 1.0f;
        StopAtZero();
        if (actionTicks > 269) {
            SelectSequence(3);
            facing = static_cast<int8_t>(-facing);
            speedX = 25.0f;
        }
    }
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (EnteredSequence(1) && RandomInt(100) <= 50) {
        const int32_t level = MatchLevel();
        actionWork2 = kBarragePeriod[level];
        actionWork3 = kBarrageShots[level];
        SelectSequence(2);
        return;
    }
    if (EnteredSequenceInto(4, kActionStoryCardPhase)) return;
    if (sequenceIndex == 0) {
        if (EnteredFrame(7)) {
            speedX = 30.0f;
            DashStart();
            PlayCharacterSe(50);
        }
        if (frameIndex == 7) DashStretch(7, -1);
    } else if (sequenceIndex == 3) {
        if (frameIndex == 0) DashStretch(-1, 0);
        if (frameIndex >= 2) {
            speedX -= 0.5f;
            StopAtZero();
        }
        if (EnteredFrame(1)) ResetParameters();
    }
}

void Kessin::SpawnObject901(float ox, float oy, float angle, float sequence) {
    const int32_t v[3] = {FloatParameter(angle), FloatParameter(20.0f), FloatParameter(sequence)};
    SpawnObject(901, ox, oy, facing, 1, v, 3);
}

void Kessin::UpdateCentreDash() {
    if (AdvanceInto(kActionStand)) return;
    if (sequenceIndex == 0) {
        if (EnteredFrame(7)) {
            speedX = 30.0f;
            DashStart();
            PlayCharacterSe(50);
            companionOrder = 10;
        }
        if (frameIndex == 7) DashStretch(7, -1);
    } else if (sequenceIndex == 1) {
        if (EnteredSequence(1)) ResetParameters();
        speedX = std::clamp(facing * (640.0f - x) / 30.0f, -30.0f, 30.0f);
        speedY = std::clamp((350.0f - y) / 30.0f, -30.0f, 30.0f);
        if (actionTicks > 119) NextSequence();
    } else if (sequenceIndex == 2) {
        x = 640.0f;
        y = 350.0f;
    }
}

// ---- Card-driven control ----

void Kessin::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0 || HandCardDrivenToComputer(card)) return;
    kessin::RunCardDrivenControl(*this, card);
}

// ---- Script commands ----

// The commands both games' Kessin answer alike, and velka's own camera,
// weather and particle commands; an unknown number waits.
bool Kessin::RunCharacterScriptCommand(int32_t command) {
    bool wait = false;
    switch (command) {
        case 1:
        case 2:
        case 4:
        case 11: RunSharedStoryCommand(*this, command, wait); return wait;
        case 3: FixStoryCamera(*this, false); return false;
        case 103: StartStoryParticles(*this, 3); return false;
        case 107: return true;  // not one of Kessin's: the scenario decides
        case 113: SetDisplayedWeather(3); return false;
        default: break;
    }
    if (kessin::RunScriptCommand(*this, command, wait)) return wait;
    return true;
}
