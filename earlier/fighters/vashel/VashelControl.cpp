// Vashel's computer control (the body both games share) and her own
// story-script commands.
#include "common/battle/BattleCamera.h"
#include "common/fighters/vashel/VashelComputerImpl.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/ComputerControl.h"
#include "earlier/fighters/vashel/Vashel.h"

// Her computer opponent is the later game's Vashel's, on this layout.
template void computer::RunVashelComputer<dorna::CharacterEx>(dorna::CharacterEx&, int32_t);

namespace dorna {

void Vashel::UpdateComputerControl() {
    computer::RunVashelComputer<CharacterEx>(*this, satelliteCount);
}

// Commands that wait answer 1 while their condition does not hold yet; an
// unknown command answers 1 as well.
uint8_t Vashel::RunCharacterScriptCommand(int32_t command) {
    BattleCamera& camera = g_battleCamera;
    auto fixAll = [](uint8_t on, float height) {
        camera.FixCentreX(on, 640.0f);
        camera.FixHeight(on, height);
        camera.FixScale(on, 1.0f);
    };
    // The waiting commands: until she stands (7, 51), or stands in the story
    // (102, 106, 111, 121).
    if (command == 7 || command == 51) return actionId != kActionStand ? 1 : 0;
    if (command == 102 || command == 106 || command == 111 || command == 121)
        return actionId != kActionStoryStand ? 1 : 0;
    switch (command) {
        case 1:
            x = 100.0f;
            ActionCounter() = 640;
            ActionCounter2() = 0;
            fixAll(1, 640.0f);
            camera.SnapToTarget();
            return 0;
        case 2:
            // Down from the counter's height 5 a call, then 60 calls held.
            fixAll(1, static_cast<float>(ActionCounter()));
            ActionCounter() = static_cast<int16_t>(ActionCounter() - 5);
            if (ActionCounter() <= 0) {
                ActionCounter() = 0;
                ++ActionCounter2();
            }
            return ActionCounter2() < 60 ? 1 : 0;
        case 3: fixAll(0, 0.0f); return 0;
        case 4: fixAll(1, 0.0f); return 0;
        case 5: StoryStandAtOrigin(); return 0;
        case 8: StoryMarker(); return 0;
        case 6: StoryDropIn(kActionStoryDropIn); return 0;
        case 9:
        case 50:
        case 101:
            // The entrances: dropping in or running in from the left, or
            // from the right.
            x = command == 101 ? 1218.0f : 70.0f;
            y = 240.0f;
            SetAction(command == 9 ? 795 : command == 50 ? 797 : 798);
            return 0;
        case 11:
            fixAll(1, 0.0f);
            camera.SnapToTarget();
            return 0;
        case 103: StartWeatherEffect(4); return 0;
        case 113: SetDisplayedWeather(4); return 0;
        case 105: StoryEnterFacingOpponent(); return 0;
        case 110: SetAction(kActionStoryLeap); return 0;
        case 120:
            facing = 1;
            x = 100.0f;
            y = 0.0f;
            Launch(13.0f, 15.0f, 0.5f);
            SetAction(kActionStoryLeap);
            return 0;
        default: return 1;
    }
}

}  // namespace dorna
