// Story-script command steps several fighters run alike.
#include <algorithm>

#include "common/battle/BattleCamera.h"
#include "common/battle/Saturate.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/CharacterEx.h"

namespace dorna {

void CharacterEx::StoryStandAtOrigin() {
    x = y = 0.0f;
    ClearVelocity();
    SetAction(kActionStand);
}

void CharacterEx::StoryDropIn(int16_t action) {
    SetAction(action);
    SelectSequence(2);
    x = 480.0f;
    y = 800.0f;
    speedX = speedY = 0.0f;
    gravity = 0.25f;
}

bool CharacterEx::StoryFallLands() {
    speedY -= 0.3f;
    if (!HasLanded()) return false;
    SelectSequence(1);
    y = GetGroundHeight();
    ClearVelocity();
    PlaySystemSe(30);
    return true;
}

void CharacterEx::StoryMarker() {
    SetAction(139);
    const float zeros[3] = {0.0f, 0.0f, 0.0f};
    SpawnObject(999, x, y, 1, 1, zeros, 3);
}

void CharacterEx::StoryEnterFacingOpponent() {
    y = 960.0f;
    if (opponent) {
        x = opponent->x + 250.0f * static_cast<float>(opponent->facing);
        facing = static_cast<int8_t>(-opponent->facing);
    }
    SetAction(795);
}

void CharacterEx::StartStoryRunOff() {
    ClearVelocity();
    speedX = 12.0f;
    ActionCounter() = 0;
    speedY = 0.0f;
    gravity = 0.5f;
}

void CharacterEx::StoryEnterFromLeft(int16_t action) {
    SetAction(action);
    x = 70.0f;
    y = 240.0f;
    ClearVelocity();
    speedX = 15.0f;
    speedY = 0.0f;
    gravity = 0.5f;
}

void CharacterEx::StoryPlaceAtRight(int16_t action) {
    x = 1218.0f;
    y = 240.0f;
    SetAction(action);
}

bool CharacterEx::RunStillCameraCommand(int32_t command) {
    BattleCamera& camera = g_battleCamera;
    auto fixCamera = [](uint8_t on) {
        camera.FixCentreX(on, 640.0f);
        camera.FixHeight(on, 0.0f);
        camera.FixScale(on, 1.0f);
    };
    switch (command) {
        case 1:
            ActionVar0() = 640;
            x = 100.0f;
            ActionVar1() = 0;
            [[fallthrough]];
        case 2:
        case 11:
            fixCamera(1);
            camera.SnapToTarget();
            return true;
        case 3: fixCamera(0); return true;
        case 4: fixCamera(1); return true;
        default: return false;
    }
}

int32_t CharacterEx::RunSetStoryCommand(int32_t command) {
    BattleCamera& camera = g_battleCamera;
    auto fix = [](float height) {
        camera.FixCentreX(1, 640.0f);
        camera.FixHeight(1, height);
    };
    int16_t& height = ActionVar0();
    int16_t& rest = ActionVar1();
    switch (command) {
        case 1:
            x = 100.0f;
            height = 640;
            rest = 0;
            fix(static_cast<float>(height));
            return 0;
        case 2:
            fix(static_cast<float>(height));
            if (height > 0) {
                height = static_cast<int16_t>(std::max(height - 5, 0));
                return 1;
            }
            if (rest >= 60) return 0;
            ++rest;
            return 1;
        case 5: StoryStandAtOrigin(); return 0;
        case 6: StoryDropIn(kActionStoryDropIn); return 0;
        case 7:
        case 51: return actionId != kActionStand ? 1 : 0;
        case 8: StoryMarker(); return 0;
        case 102:
        case 106:
        case 111:
        case 121: return actionId != kActionStoryStand ? 1 : 0;
        case 105: StoryEnterFacingOpponent(); return 0;
        case 110: SetAction(796); return 0;
        default: return -1;
    }
}

void CharacterEx::FixStoryCamera(float height, bool snap) {
    BattleCamera& camera = g_battleCamera;
    camera.FixCentreX(1, 640.0f);
    camera.FixHeight(1, height);
    camera.FixScale(1, 1.0f);
    if (snap) camera.SnapToTarget();
}

void CharacterEx::FreeStoryCamera() {
    BattleCamera& camera = g_battleCamera;
    camera.FixCentreX(0, 640.0f);
    camera.FixHeight(0, 0.0f);
    camera.FixScale(0, 1.0f);
}

void CharacterEx::StoryCameraFromAbove() {
    x = 100.0f;
    ActionCounter() = 640;
    ActionCounter2() = 0;
    FixStoryCamera(640.0f, true);
}

void CharacterEx::StoryFallThenStand() {
    if (sequenceIndex == 0 && StoryFallLands()) return;
    if (AdvanceFrame()) SetAction(kActionStoryStand);
}

void CharacterEx::StoryLeapIn() {
    facing = 1;
    x = 100.0f;
    y = 0.0f;
    speedX = 13.0f;
    speedY = 15.0f;
    gravity = 0.5f;
    SetAction(kActionStoryLeap);
}

int32_t CharacterEx::RunDescentStoryCommand(int32_t command) {
    BattleCamera& camera = g_battleCamera;
    switch (command) {
        case 1: StoryCameraFromAbove(); return 0;
        case 2:
            camera.FixCentreX(1, 640.0f);
            camera.FixHeight(1, static_cast<float>(ActionCounter()));
            if (ActionCounter() > 0) {
                ActionCounter() = static_cast<int16_t>(std::max(ActionCounter() - 5, 0));
                return 1;
            }
            ActionCounter2() = SaturateToInt16(ActionCounter2() + 1);
            return ActionCounter2() > 60 ? 0 : 1;
        case 3: FreeStoryCamera(); return 0;
        case 4: FixStoryCamera(0.0f); return 0;
        case 11: FixStoryCamera(0.0f, true); return 0;
        case 5: StoryStandAtOrigin(); return 0;
        case 6: StoryDropIn(kActionStoryDropIn); return 0;
        case 7:
        case 51: return actionId != kActionStand ? 1 : 0;
        case 8: StoryMarker(); return 0;
        case 9:
            SetAction(795);
            StoryHopInFromLeft();
            return 0;
        case 102:
        case 106:
        case 111:
        case 121: return actionId != kActionStoryStand ? 1 : 0;
        case 105: StoryEnterFacingOpponent(); return 0;
        case 110: SetAction(796); return 0;
        case 120: StoryLeapIn(); return 0;
        default: return -1;
    }
}

void CharacterEx::StoryHopInFromLeft() {
    x = 100.0f;
    y = 2.0f;
    facing = 1;
    speedX = 6.0f;
    speedY = 15.0f;
    gravity = 0.5f;
}

bool CharacterEx::StoryHopLands() {
    if (IsOnGround()) return false;
    if (actionTicks % 5 == 0) DashDust(static_cast<int8_t>(-facing));
    speedY -= 0.5f;
    if (GetGroundHeight() < y + speedY || speedY >= 0.0f) return false;
    speedY = 0.0f;
    y = GetGroundHeight();
    SelectSequence(2);
    return true;
}

}  // namespace dorna
