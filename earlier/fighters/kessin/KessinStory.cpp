// Kessin as a story opponent and in the story scripts: the card-driven
// control (walls, a dropper and a barrage, storms, the companion's barrage,
// or the computer, by the front card), the story-script commands and the
// story actions.
#include <algorithm>

#include "common/fighters/kessin/KessinClass.h"
#include "common/fighters/kessin/KessinControl.h"
#include "common/fighters/kessin/KessinSteps.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/kessin/Kessin.h"
#include "engine/MathUtil.h"

namespace dorna {

using content::In;

namespace {

constexpr int16_t kRestore = 770, kWalls = 710, kDropper = 720, kStorm = 730, kGrind = 731;
constexpr int16_t kCentre = 740;
constexpr int16_t kWall = 900, kDrop = 901, kStormObject = 902;

}  // namespace

// ---- Card-driven control -------------------------------------------------------

void Kessin::UpdateCardDrivenControl() {
    const bool hasCard = StepCardDrivenControl();
    if (actionId <= kActionLastGuard) PatternWordA() = 0;
    if (!hasCard) return;
    const uint16_t card = hand.front().id;
    if (card >= 248 && card <= 255) {
        if (actionId == kActionStoryStand) SetAction(kActionStand);
        UpdateComputerControl();
        return;
    }
    kessin::RunCardDrivenControl(*this, card);
}

// ---- Story-script commands -----------------------------------------------------

// Kessin's commands are those both games' Kessin answer alike: 0 when
// done, 1 while a wait goes on and for an unknown number.
uint8_t Kessin::RunCharacterScriptCommand(int32_t command) {
    bool wait = false;
    if (kessin::RunScriptCommand(*this, command, wait)) return wait ? 1 : 0;
    return 1;
}

// ---- Story actions ---------------------------------------------------------------

bool Kessin::StartStoryAction() {
    switch (actionId) {
        case kWalls:
            contactState = 0;
            ClearVelocity();
            ActionCounter1() = 0;
            return true;
        case kDropper:
        case kStorm:
            contactState = 0;
            ClearVelocity();
            ActionCounter1() = ActionCounter2() = ActionCounter3() = 0;
            return true;
        case 797:
        case 798: kessin::StartSlideIn(*this, ActionCounter1()); return true;
        default: return false;
    }
}

// Eight wall pieces about (x + dx ahead, y + dy), each at its own angle.
void Kessin::Fan900(float dx, float dy) {
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i * 45) + 22.5f + RandomFloat(18);
        Spawn(kWall, dx, dy, {a, 20.0f, 5.0f}, a >= 0.0f && a <= 180.0f ? 1 : -1);
    }
}

bool Kessin::UpdateStoryAction() {
    const int16_t id = actionId;
    switch (id) {
        case kWalls:
            StartFallIfUnsupported();
            if (AdvanceFrame()) {
                SetAction(kActionStoryStand);
                return true;
            }
            if (EnteredFrame(0, 7)) {
                Spawn(kWall, 140.0f, 20.0f, {-120.0f, 0.0f, 0.0f});
                if (KessinDifficulty() == 3) Spawn(kWall, 140.0f, 20.0f, {-95.0f, 0.0f, 0.0f});
                PlayCharacterSe(12);
                Fan900(140.0f, 0.0f);
            }
            if (EnteredFrame(1, 5)) {
                ActionCounter1() = 1;
                PlayCharacterSe(15);
                Fan900(0.0f, 0.0f);
            }
            return true;
        case kDropper: UpdateDrop720(); return true;
        case kStorm:
        case kGrind:
            StartFallIfUnsupported();
            if (AdvanceFrame()) {
                SetAction(kActionStoryStand);
                return true;
            }
            if (id == kStorm && EnteredFrame(0, 11)) {
                Spawn(kStormObject, 100.0f, 0.0f, {0.0f, 10.0f, 5.0f});
                PlayCharacterSe(52);
                ShakeCamera(10.0f);
            }
            if (id == kGrind && EnteredFrame(0, 6)) {
                Spawn(kStormObject, 100.0f, -20.0f, {0.0f, 120.0f, 6.0f});
                PlayCharacterSe(55);
                ShakeCamera(10.0f);
            }
            return true;
        case kCentre: {
            if (sequenceIndex == 2) {
                x = 640.0f;
                y = 350.0f;
            }
            if (sequenceIndex == 1) {
                if (actionTicks > 119) {
                    NextSequence();
                    return true;
                }
                speedX =
                    std::clamp((640.0f - x) / 30.0f * static_cast<float>(facing), -30.0f, 30.0f);
                speedY = std::clamp((350.0f - y) / 30.0f, -30.0f, 30.0f);
            }
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return true;
            }
            if (EnteredSequence(1)) ResetParameters();
            if (sequenceIndex != 0) return true;
            if (EnteredFrame(7)) {
                speedX = 30.0f;
                Effect(128, 200.0f, 0.0f, -1);
                centreX = 35.0f;
                centreY = 70.0f;
                PlayCharacterSe(50);
                companionOrder = 10;
            }
            Stretch();
            return true;
        }
        case kRestore:
            if (AdvanceFrame()) {
                SetAction(kActionStoryStand);
                return true;
            }
            if (EnteredFrame(0, 7)) {
                phaseWon = 1;
                RestartCardScript(2);
            }
            return true;
        case 795:
            if (sequenceIndex == 0 && StoryFallLands()) return true;
            if (AdvanceFrame()) SetAction(kActionStoryStand);
            return true;
        case 797:
        case 798: kessin::SlideInStep(*this); return true;
        default: return false;
    }
}

// 720: a lunge that leaves a dropper over the opponent (or, half the time,
// a barrage of bursting objects over the whole stage), then a dash back.
void Kessin::UpdateDrop720() {
    const int16_t s = sequenceIndex;
    if ((s == 0 && frameIndex < 7) || (s == 3 && frameIndex > 0)) StartFallIfUnsupported();
    if (s == 1) {
        if (actionTicks == 30 && opponent)
            SpawnAbs(kDrop, opponent->x, opponent->y + 100.0f, {0.0f, 20.0f, 6.0f});
    } else if (s == 2 && actionTicks > 59 && ActionCounter2() > 0 &&
               actionTicks % ActionCounter2() == 0 && ActionCounter1() < ActionCounter3()) {
        const float a = RandomFloat(360);
        const float sy = 100.0f + RandomFloat(640);
        const float sx = 40.0f + RandomFloat(1200);
        SpawnAbs(kDrop, sx, sy, {a, 20.0f, 8.0f});
        ++ActionCounter1();
    }
    if (s == 1 || s == 2) {
        speedX = std::max(speedX - 1.0f, 0.0f);
        if (actionTicks > 269) {
            SelectSequence(3);
            facing = static_cast<int8_t>(-facing);
            speedX = 25.0f;
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (EnteredSequence(1) && RandomInt(100) <= 50) {
        ActionCounter2() = 10;
        ActionCounter3() = 20;
        SelectSequence(2);
        return;
    }
    if (EnteredSequence(4)) {
        SetAction(kActionStoryStand);
        return;
    }
    if (sequenceIndex == 0) {
        if (EnteredFrame(7)) {
            speedX = 30.0f;
            Effect(128, 200.0f, 0.0f, -1);
            centreX = 35.0f;
            centreY = 70.0f;
            PlayCharacterSe(50);
        }
        Stretch();
    } else if (sequenceIndex == 3) {
        if (frameIndex == 0) {
            scaleX = std::max(scaleX - 0.2f, 1.0f);
            scaleY = std::min(scaleY + 0.2f, 1.0f);
        }
        if (frameIndex >= 2) speedX = std::max(speedX - 0.5f, 0.0f);
        if (EnteredFrame(1)) ResetParameters();
    }
}

}  // namespace dorna
