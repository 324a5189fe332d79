#include "scenario/WinQuote.h"

#include "battle/ShellSeam.h"
#include "scenario/ScenarioSeam.h"

void InstallScenarioSeams() {
    g_battleShellSeam.createWinQuoteScenario = []() -> IWinQuoteScenario* {
        CInputManager* input =
            g_scenarioShellSeam.getMenuInput ? g_scenarioShellSeam.getMenuInput() : nullptr;
        return new WinQuoteScenario(input);
    };
}
