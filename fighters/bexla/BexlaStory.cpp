// Bexla's card-use and scripted story actions: the two system cards she
// plays herself (695, 696), the opening of a story card phase (770), the
// scripted declaration (760) and the scripted falls, collapse and drops
// (780, 788, 795, 797, 798). The scripted ones end in the story pose 700.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/bexla/Bexla.h"
#include "fighters/bexla/BexlaData.h"

using namespace bexla;

namespace {

constexpr uint32_t kLandSe = 30;

}  // namespace

int32_t Bexla::Difficulty() { return ::MatchLevel(); }

bool Bexla::StartStoryAction() {
    switch (actionId) {
        case 695:
        case 696:
            // The shared start plays the card; the chain is Bexla's own.
            StartCommonAction();
            chainHitCounted = 0;
            return true;
        case 760:
            ClearVelocity();
            actionWork1 = 0;
            ShowFrontCardName(-1);
            phaseWon = 1;
            ShowSpellBackground(kSpellPicture, -1);
            RestoreHealth();
            PlaySystemSe(kDeclareSe);
            return true;
        case 797: actionWork1 = 0; return true;
        case 798: StartStoryLeap(); return true;
        default: return false;
    }
}

bool Bexla::UpdateStoryAction() {
    switch (actionId) {
        case 695: UpdateSystemCard0(); return true;
        case 696: UpdateGuardCancelCard(); return true;
        case 770: UpdatePhaseOpening(); return true;
        case 780: UpdateScriptedFall(); return true;
        case 788: UpdateCollapse(); return true;
        case 795:
        case 797:
        case 798: UpdateScriptedDrop(); return true;
        default: return false;
    }
}

void Bexla::UpdateSystemCard0() {
    StartFallIfUnsupported();
    if (StepAnimation(0)) return;
    if (sequenceIndex == 0 && EnteredFrame(6)) PlaySystemCardBurst();
}

void Bexla::UpdateGuardCancelCard() {
    StartFallIfUnsupported();
    BrakeToZero(1.5f);
    if (StepAnimation(0)) return;
    if (sequenceIndex == 0 && EnteredFrame(3)) speedX = 20.0f;
    if (sequenceIndex == 0 && EnteredFrame(4)) PlaySystemSe(28);
}

void Bexla::UpdatePhaseOpening() {
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (sequenceIndex != 0 || !EnteredFrame(7)) return;
    const int32_t one[1] = {FloatParameter(1.0f)};
    OpenStoryPhase(2, one, 1);
}

void Bexla::UpdateScriptedFall() {
    if (sequenceIndex == 0) {
        speedY -= gravity;
        if (HasLanded()) {
            // The landing speed is kept for the bounce as whole hundredths.
            actionWork1 = TruncToInt16(speedX * 100.0f);
            actionWork2 = TruncToInt16(speedY * 100.0f);
            SettleOnGround();
            SelectSequence(1);
            ShakeCamera(2.0f);
            PlaySystemSe(22);
            SpawnEffect(58, x, y, facing, -1);
            return;
        }
    } else if (sequenceIndex == 2 || sequenceIndex == 3) {
        speedY -= gravity;
        if (HasLanded()) {
            y = 0.0f;
            ClearVelocity();
            SelectSequence(4);
            return;
        }
    }
    if (StepAnimation(0, kActionStoryCardPhase)) return;
    if (EnteredSequence(2)) {
        speedX = actionWork1 * 0.005f;
        speedY = -actionWork2 * 0.005f;
        gravity = 2.0f;
    }
    if (EnteredSequence(10)) SetAction(kActionStoryCardPhase);
}

void Bexla::UpdateCollapse() {
    if (sequenceIndex == 9) {
        ShakeCamera(2.0f);
        if (actionTicks % 2 == 0) {
            // Each dust cloud draws its own place, then its motion.
            auto place = [this](float* px, float* py) {
                *px = x - 75.0f + static_cast<float>(RandomInt(150));
                *py = y - 25.0f + static_cast<float>(RandomInt(50));
            };
            float px, py;
            place(&px, &py);
            const float a0 = -45.0f - static_cast<float>(RandomInt(90));
            const float s0 = 6.0f + static_cast<float>(RandomInt(10));
            const int8_t f0 = RandomInt(100) < 76 ? -1 : 1;
            const int32_t first[3] = {FloatParameter(a0), FloatParameter(s0), FloatParameter(0.0f)};
            SpawnObject(971, px, py, f0, 1, first, 3);
            place(&px, &py);
            const float a1 = -static_cast<float>(RandomInt(360));
            const float s1 = 6.0f + static_cast<float>(RandomInt(10));
            const int32_t second[3] = {FloatParameter(a1), FloatParameter(s1),
                                       FloatParameter(1.0f)};
            SpawnObject(971, px, py, facing, 1, second, 3);
        }
    }
    if (StepAnimation(0, kActionStoryCardPhase)) return;
    if (EnteredSequence(5)) SetAction(kActionStoryCardPhase);
}

void Bexla::UpdateScriptedDrop() {
    const int16_t id = actionId;
    if (sequenceIndex == 0) {
        speedY -= id == 795 ? 0.3f : gravity;
        if (HasLanded()) {
            SelectSequence(1);
            if (id != 795) PlaySystemSe(kLandSe);
            if (id == 797) x = 480.0f;
            if (id == 798) x = 800.0f;
            SettleOnGround();
            return;
        }
    }
    StepAnimation(0, id == 797 ? kActionStand : kActionStoryCardPhase);
}
