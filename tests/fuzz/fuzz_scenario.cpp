// Scenario scripts of both games: arbitrary bytes as a script, set up,
// jumped into at a label it names and played for a few hundred frames with
// button 1 pressed now and then. No device and no fighters exist, so every
// picture, text page and fighter action takes its failure path.
#include <cstddef>
#include <cstdint>
#include <string>

#include "earlier/scenario/ScenarioData.h"
#include "engine/InputManager.h"
#include "scenario/ScenarioData.h"

namespace {

template <class Scene>
void Play(Scene* scene, const std::string& text) {
    static CInputManager input;
    scene->Init(&input);
    scene->LoadFromText(text, "fuzz");
    scene->RunUntilReady();
    const size_t label = text.find("Label:");
    if (label != std::string::npos) {
        const size_t end = text.find_first_of("\r\n,", label);
        scene->JumpToLabel(
            text.substr(label + 6, end == std::string::npos ? end : end - label - 6).c_str());
    }
    for (int frame = 0; frame < 400; ++frame) {
        input.buttons[0] = frame % 3 == 0 ? 1 : 0;
        if (!scene->Update()) break;
    }
    scene->log.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One scene of each game for the whole run (kept to the end, as the games
    // keep their own).
    static CScenarioData* scene = new CScenarioData;
    static dorna::CScenarioData* earlier = new dorna::CScenarioData;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Play(scene, text);
    Play(earlier, text);
    return 0;
}
