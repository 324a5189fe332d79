// Feldra's card-driven control of story battles, her story-script commands
// and the entrances those commands start (795, 797, 798). Her story
// barrages, vanishes and declarations are not built yet: of the front cards
// only 248..255 (the shared computer opponent) act, the others leave her
// standing.
#include "battle/BattleCamera.h"
#include "battle/StoryScriptCommands.h"
#include "fighters/feldra/Feldra.h"

void Feldra::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0) return;
    HandCardDrivenToComputer(card);
}

bool Feldra::StartStoryEntrance() {
    switch (actionId) {
        case 797:
        case 798:
            ActionFlag() = 0;
            PlayCharacterSe(50);
            return true;
        default: return false;
    }
}

bool Feldra::UpdateStoryEntrance() {
    switch (actionId) {
        case 795:
            if (sequenceIndex == 0) {
                speedY -= 0.3f;
                if (HasLanded()) {
                    SelectSequence(1);
                    PlaySystemSe(30);
                    y = GetGroundHeight();
                    ClearVelocity();
                    return true;
                }
            }
            if (AdvanceFrame()) SetAction(700);
            return true;
        case 797:
        case 798:
            if (actionId == 798) {
                if (sequenceIndex == 2) {
                    speedX -= 0.75f;
                    if (speedX < 0.0f) {
                        speedX = 0.0f;
                        x = 800.0f;
                    }
                }
                if (x < 800.0f) x = 800.0f;
            }
            if (sequenceIndex <= 1) {
                speedY -= gravity;
                if (HasLanded()) {
                    SelectSequence(2);
                    PlaySystemSe(30);
                    y = GetGroundHeight();
                    speedY = 0.0f;
                    return true;
                }
            }
            if (AdvanceFrame()) SetAction(actionId == 797 ? 0 : 700);
            return true;
        default: return false;
    }
}

bool Feldra::RunCharacterScriptCommand(int32_t command) {
    auto camera = [this](uint8_t on) {
        FixCameraCentreX(on, 640.0f);
        FixCameraHeight(on, 0.0f);
        FixCameraScale(on, 1.0f);
    };
    switch (command) {
        // The commands whose meaning Feldra shares with the other story
        // opponents.
        case 1:
        case 2:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 11:
        case 51:
        case 102:
        case 105:
        case 106:
        case 110:
        case 111:
        case 121: {
            bool wait = false;
            RunSharedStoryCommand(*this, command, wait);
            return wait;
        }
        case 3: camera(0); return false;
        case 50:
            x = 480.0f;
            y = 960.0f;
            gravity = 0.1f;
            SetAction(797);
            return false;
        case 101:
            x = 800.0f;
            y = 960.0f;
            gravity = 0.1f;
            SetAction(798);
            return false;
        case 103: StartStoryParticles(*this, 7); return false;
        case 113: SetDisplayedWeather(7); return false;
        case 120:
            SetAction(796);
            x = 100.0f;
            facing = 1;
            y = 0.0f;
            speedX = 7.0f;
            speedY = 15.0f;
            gravity = 0.3f;
            return false;
        default:
            // A command Feldra does not know is done at once, so a script
            // never waits on it for ever.
            return false;
    }
}
