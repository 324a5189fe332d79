// Oxtara's card-driven control of story battles and her story-script
// commands. Her own story actions are not built yet: of the front cards only
// 248..255 (the shared computer opponent) act, the others leave her standing.
#include "battle/BattleCamera.h"
#include "fighters/oxtara/Oxtara.h"

void Oxtara::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0) return;
    HandCardDrivenToComputer(card);
}

bool Oxtara::RunCharacterScriptCommand(int32_t command) {
    auto camera = [this](uint8_t on, float height) {
        FixCameraCentreX(on, 640.0f);
        FixCameraHeight(on, height);
        FixCameraScale(on, 1.0f);
    };
    switch (command) {
        case 1:
            actionWork1 = 640;
            actionWork2 = 0;
            camera(1, 640.0f);
            g_battleCamera.SnapToTarget();
            return false;
        case 2:
            // The camera comes down from 640 in steps of 5, then rests 60
            // updates; command 1 set the height.
            camera(1, static_cast<float>(actionWork1));
            actionWork1 = static_cast<int16_t>(actionWork1 - 5);
            if (actionWork1 > 0) return true;
            actionWork1 = 0;
            ++actionWork2;
            return actionWork2 < 60;
        case 3: camera(0, 0.0f); return false;
        case 4: camera(1, 0.0f); return false;
        case 5:
            x = y = 0.0f;
            ClearVelocity();
            SetAction(0);
            return false;
        case 7:
        case 51: return actionId != 0;
        case 8: {
            SetAction(139);
            const int32_t zeros[3] = {};
            SpawnObject(999, x, y, 1, 1, zeros, 3);
            return false;
        }
        case 11:
            camera(1, 0.0f);
            g_battleCamera.SnapToTarget();
            return false;
        default:
            // Commands that need her story actions are not built: done at
            // once, so a script never waits on them.
            return false;
    }
}
