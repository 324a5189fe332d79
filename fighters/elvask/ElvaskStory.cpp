// Elvask's system-card actions (695, 696), story moves (707, 708), scripted
// moves (780, 788, 791, 795, 797, 798) and its own story-script commands.
#include <algorithm>
#include <cmath>

#include "battle/ShellSeam.h"
#include "battle/StoryScriptCommands.h"
#include "common/battle/BattleCamera.h"
#include "fighters/elvask/Elvask.h"
#include "fighters/elvask/ElvaskData.h"

using namespace elvask;

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// Story drop latch and story flags A and B (object 981 sets the flags).
int16_t& DropLatch(CharacterEx& c) { return c.fighterWord; }

}  // namespace

int16_t& Elvask::StoryFlagA() { return workWords[0]; }
int16_t& Elvask::StoryFlagB() { return workWords[1]; }

bool Elvask::StartStoryAction() {
    switch (actionId) {
        case 707:
        case 722: ClearVelocity(); return true;
        case 708:
            ClearVelocity();
            actionWork1 = 0;
            return true;
        case 797:
        case 798:
            actionWork1 = 0;
            PlayCharacterSe(5);
            return true;
        default: return StartStoryAttack73x();
    }
}

bool Elvask::UpdateStoryAction() {
    const int16_t id = actionId;
    switch (id) {
        case 695: SystemCardBurstStep(4, true); return true;
        case 696:
            if (StartFallIfUnsupported()) return true;
            if (frameIndex > 5) speedX = std::max(speedX - 3.0f, 0.0f);
            if (AdvanceInto(kActionStand)) return true;
            if (EnteredFrame(4)) {
                speedX = 15.0f;
                PlaySystemSe(29);
                keepMomentum = 0;
            }
            return true;
        case 707: StoryDashStep(true, true); return true;
        case 708:
            if ((sequenceIndex == 0 || sequenceIndex == 2) && StartFallIfUnsupported()) return true;
            if (sequenceIndex == 2) speedX = std::min(speedX + 2.0f, 0.0f);
            if (!IsStandingOnGround()) {
                DashDust(static_cast<int8_t>(-facing));
                speedY -= 0.5f;
                if (HasLanded()) {
                    speedY = 0.0f;
                    y = GetGroundHeight();
                    SelectSequence(2);
                }
            }
            if (AdvanceInto(kActionStoryCardPhase)) return true;
            if (EnteredSequence(1)) {
                speedX = -14.0f;
                speedY = 4.0f;
                SpawnEffect(125, x, y + 80.0f, static_cast<int8_t>(-facing), 1);
                SpawnEffect(126, x, y + 80.0f, static_cast<int8_t>(-facing), 1);
                PlaySystemSe(kDashSe);
            }
            return true;
        case 780: {
            const int16_t s = sequenceIndex;
            if (s >= 1 && s <= 3) {
                speedY -= gravity;
                if (LandIntoSequence(4)) return true;
            } else if (s == 5) {
                speedX = 5.0f;
            } else if (s >= 7 && s <= 9) {
                speedY -= gravity;
                if (HasLanded()) {
                    ClearVelocity();
                    x = 480.0f;
                    y = GetGroundHeight();
                    SelectSequence(10);
                    return true;
                }
            }
            if (AdvanceFrame() || EnteredSequence(5) || EnteredSequence(11)) {
                SetAction(kActionStoryCardPhase);
                return true;
            }
            if (EnteredSequence(1)) {
                speedY = 20.0f;
                gravity = 0.75f;
                SpawnEffect(63, x, y, facing, 1);
            }
            if (EnteredSequence(7)) {
                speedX = (x - 480.0f) / 40.0f;
                speedY = 15.0f;
                gravity = 0.75f;
            }
            return true;
        }
        case 788:
            if (AdvanceFrame() || EnteredSequence(4)) {
                SetAction(kActionStoryCardPhase);
                return true;
            }
            if (EnteredSequence(26)) SelectSequence(24);
            return true;
        case 791: StoryLeapStep(20.0f, 20.0f); return true;
        case 795: StoryDropStep(false, false); return true;
        case 797:
        case 798: StoryEntranceStep(); return true;
        default: return false;
    }
}

// ---- Story-script commands --------------------------------------------------

bool Elvask::RunCharacterScriptCommand(int32_t command) {
    auto fixCamera = [](uint8_t on, float height) {
        FixCameraCentreX(on, 640.0f);
        FixCameraHeight(on, height);
        FixCameraScale(on, 1.0f);
    };
    auto pose = [this](int32_t sequence) {
        SetAction(788);
        SelectSequence(sequence);
    };
    // Elvask's own 101 and 102 come before the shared meanings.
    switch (command) {
        case 53:
        case 102: return actionId != 0;
        case 101: EnterStoryScene(*this, 798, 1218.0f, 240.0f, 13.0f); return false;
        default: break;
    }
    bool wait = false;
    if (RunSharedStoryCommand(*this, command, wait)) return wait;
    switch (command) {
        case 3:
            FixStoryCamera(*this, false);
            groundAwareMovement = 1;
            return false;
        case 20: StandAt(*this, 480.0f); return false;
        case 50: EnterStoryScene(*this, 797, 0.0f, 240.0f, 13.0f); return false;
        case 52:
            SetAction(9);
            y = 800.0f;
            gravity = 0.5f;
            x = 480.0f;
            speedX = speedY = 0.0f;
            return false;
        case 300: pose(0); return false;
        case 301:
            TurnToOpponent();
            pose(1);
            return false;
        case 302: return !(actionId == 788 && sequenceIndex == 2);
        case 303: pose(3); return false;
        case 304: SetAction(791); return false;
        case 305: pose(4); return false;
        case 306: SetDisplayedWeather(6); return false;
        case 307: pose(6); return false;
        case 308: return !(actionId == 788 && sequenceIndex == 7);
        case 309: pose(8); return false;
        case 310: return !(actionId == 788 && sequenceIndex == 9);
        case 311:
        case 317: pose(10); return false;
        case 312: pose(12); return false;
        case 313: SetAction(780); return false;
        case 314: return actionId == 780;
        case 315: {
            const int32_t values[3] = {FloatParameter(0.0f), FloatParameter(0.0f),
                                       FloatParameter(1.0f)};
            SpawnObject(990, 640.0f, 960.0f, facing, 2, values, 3);
            storyObjectFlag = 1;
            return false;
        }
        case 316: storyObjectFlag = 0; return false;
        case 318: pose(16); return false;
        case 319:
            x = 200.0f;
            facing = 1;
            SetAction(780);
            SelectSequence(5);
            return false;
        case 320:
        case 322:
            if (command == 320 ? x <= 850.0f : x >= 560.0f) return true;
            SetAction(kActionStoryCardPhase);
            speedX = 0.0f;
            return false;
        case 321:
        case 336:
        case 338:
            facing = command == 321 || command == 338 ? -1 : 1;
            SetAction(780);
            SelectSequence(command == 338 ? 6 : 5);
            return false;
        case 323:
            facing = 1;
            pose(18);
            return false;
        case 324:
        case 325:
            ShakeCamera(command == 324 ? 6.0f : 10.0f);
            PlayCharacterSe(200);
            return false;
        case 326: pose(20); return false;
        case 327: pose(22); return false;
        case 328: floatWork1 = 800.0f; return false;
        case 329:
            fixCamera(1, 900.0f);
            floatWork1 *= 0.9f;
            return floatWork1 > 10.0f;
        case 330: {
            if (DropLatch(*this) == 0) {
                PlayCharacterSe(201);
                DropLatch(*this) = 1;
                const int32_t first[3] = {};
                const int32_t second[3] = {FloatParameter(0.0f), FloatParameter(0.0f),
                                           FloatParameter(1.0f)};
                SpawnObject(981, 640.0f, 3000.0f, facing, 1, first, 3);
                SpawnObject(981, 640.0f, 1000.0f, facing, 1, second, 3);
            }
            if (StoryFlagA()) {
                FixCameraHeight(1, 0.0f);
                if (g_battleFrame % 4 == 0) ShakeCamera(5.0f);
            }
            if (StoryFlagB()) {
                ShakeCamera(20.0f);
                PlayCharacterSe(202);
                return false;
            }
            return true;
        }
        case 331: ShakeCamera(20.0f); return false;
        case 332:
            if (g_battleShellSeam.startScreenFadeOut)
                g_battleShellSeam.startScreenFadeOut(kOpaqueWhite, 6);
            return false;
        case 333: pose(24); return false;
        case 334: pose(27); return false;
        case 335: pose(29); return false;
        case 337:
            if (target && std::fabs(target->x - x) > 150.0f) return true;
            SetAction(kActionStoryCardPhase);
            speedX = 0.0f;
            return false;
        default: return true;
    }
}
