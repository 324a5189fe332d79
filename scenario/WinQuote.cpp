#include "scenario/WinQuote.h"

#include "battle/ShellSeam.h"
#include "scenario/ScenarioSeam.h"

void WinQuoteScenario::Load(const char* path) {
    found_ = checked_ = false;
    path_ = path ? path : "(null)";
    loaded_ = data.Load(path);
}

void WinQuoteScenario::AddCharacter(const char* key, const char* name, int32_t side, float x,
                                    float y, int32_t a, int32_t b, int32_t c) {
    data.AddCharacter(key ? key : "", name ? name : "", side, static_cast<int32_t>(x),
                      static_cast<int32_t>(y), static_cast<uint8_t>(a), static_cast<uint8_t>(b),
                      static_cast<uint8_t>(c));
}

bool WinQuoteScenario::JumpToLabel(const char* label) {
    const bool ok = data.JumpToLabel(label);
    found_ = found_ || ok;
    return ok;
}

int32_t WinQuoteScenario::Update() {
    if (!checked_) {
        checked_ = true;
        // The battle probed every label family and found none. Named by the
        // script asked for: a failed load leaves no script in force to name.
        if (!found_)
            data.ProblemIn(path_, nullptr,
                           loaded_ ? "no win-quote label in the script"
                                   : "no win quote: the script cannot be read");
    }
    return data.Update() ? 1 : 0;
}

void InstallScenarioSeams() {
    g_battleShellSeam.createWinQuoteScenario = []() -> IWinQuoteScenario* {
        CInputManager* input =
            g_scenarioShellSeam.getMenuInput ? g_scenarioShellSeam.getMenuInput() : nullptr;
        return new WinQuoteScenario(input);
    };
}
