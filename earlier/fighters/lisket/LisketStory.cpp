// Lisket under the card-driven (story) control, and her own story-script
// commands.
#include "common/battle/Environment.h"
#include "common/fighters/lisket/LisketControl.h"
#include "earlier/fighters/lisket/Lisket.h"

namespace dorna {

// By the front card: the routine both games' Lisket share; 248..255 hand
// her to the computer.
void Lisket::UpdateCardDrivenControl() {
    const int32_t card = CardDrivenFrontCard();
    if (card >= 0) lisket_steps::RunCardRoutine(*this, card);
}

void Lisket::StartWeatherParticles(int32_t n) { StartWeatherEffect(n); }

void Lisket::ShowWeather(int32_t n) { Environment::SetDisplayedWeather(n); }

// A command answers 0 when handled, 1 while its wait goes on and for an
// unknown number.
uint8_t Lisket::RunCharacterScriptCommand(int32_t command) {
    if (lisket_steps::RunOwnStoryCommand(*this, command)) return 0;
    if (RunStillCameraCommand(command)) return 0;
    switch (command) {
        case 9:
            x = 100.0f;
            y = 2.0f;
            facing = 1;
            speedX = 6.0f;
            speedY = 15.0f;
            gravity = 0.5f;
            SetAction(797);
            return 0;
        case 120: StoryLeapIn(); return 0;
        default: break;
    }
    const int32_t shared = RunSetStoryCommand(command);
    return shared >= 0 ? static_cast<uint8_t>(shared) : uint8_t{1};
}

}  // namespace dorna
