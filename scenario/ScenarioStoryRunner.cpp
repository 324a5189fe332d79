#include "scenario/ScenarioStoryRunner.h"

#include "battle/CharacterSetup.h"
#include "scenario/ScenarioSeam.h"

ScenarioStoryRunner::~ScenarioStoryRunner() { scenario_.Clear(); }

void ScenarioStoryRunner::Start(int32_t characterId, CInputManager* input, int32_t level) {
    const ScenarioShellSeam& seam = g_scenarioShellSeam;
    const char* name = seam.characterName ? seam.characterName(characterId) : nullptr;
    Begin(name ? name : "", characterId, level, {seam.characterName, seam.characterIdByName},
          CsvRules::kLater);
    const std::string notice = FailureNotice();
    if (!notice.empty() && seam.showTitleNotice) seam.showTitleNotice(notice.c_str());
    scenario_.Init(input);
}

void ScenarioStoryRunner::PrepareNextMatch(PlayerSetup* opponent) {
    if (!opponent) return;
    const Stage* stage = TakeNextStage();
    if (!stage) return;
    opponent->character = stage->opponent;
    const std::vector<int16_t>& cards = stage->cards[Difficulty()];
    opponent->deck.assign(cards.begin(), cards.end());
}

void ScenarioStoryRunner::LoadEnding() {
    const ScenarioShellSeam& seam = g_scenarioShellSeam;
    if (TakeEndingRecord() && seam.setStoryProgress && seam.characterIdByName)
        seam.setStoryProgress(seam.characterIdByName(Name().c_str()), Difficulty());
    LoadScript(scenario_, EndingScript());
}
