#include "earlier/scenario/StoryRunner.h"

#include <memory>

#include "common/FighterNames.h"
#include "earlier/battle/BattleSingletons.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/battle/ManagerSeams.h"
#include "engine/InputManager.h"

namespace dorna {

StoryShellSeam g_storyShellSeam;

namespace {

std::unique_ptr<StoryRunner> g_runner;
bool (*g_storyMode)() = nullptr;

const char* FighterName(int32_t id) {
    return g_storyShellSeam.characterName ? g_storyShellSeam.characterName(id) : nullptr;
}

// 0 when no fighter has the name (the plan checks the name back).
int32_t FighterIdByName(const char* name) {
    return FighterIdByNameOrZero(name, kCharacterIdCount, FighterName);
}

StoryRunner* Runner() { return g_storyMode && g_storyMode() ? g_runner.get() : nullptr; }

}  // namespace

void StoryRunner::Start(int32_t characterId, CInputManager* input, int32_t level) {
    characterId_ = characterId;
    const char* name = FighterName(characterId);
    Begin(name ? name : "", characterId, level, {FighterName, FighterIdByName}, CsvRules::kEarlier);
    const std::string notice = FailureNotice();
    if (!notice.empty() && g_storyShellSeam.showTitleNotice)
        g_storyShellSeam.showTitleNotice(notice.c_str());
    scenario_.Init(input);
}

void StoryRunner::PrepareNextMatch(PlayerSetup* opponent) {
    if (!opponent) return;
    const Stage* stage = TakeNextStage();
    if (!stage) return;
    opponent->character = static_cast<uint32_t>(stage->opponent);
    const std::vector<int16_t>& cards = stage->cards[Difficulty()];
    opponent->deck.assign(cards.begin(), cards.end());
}

void StoryRunner::LoadEnding() {
    if (TakeEndingRecord() && g_storyShellSeam.setStoryProgress)
        g_storyShellSeam.setStoryProgress(characterId_, Difficulty());
    LoadScript(scenario_, EndingScript());
}

StoryRunner* GetStoryRunner() { return g_runner.get(); }

StoryRunner* NewStoryRunner() {
    g_runner = std::make_unique<StoryRunner>();
    return g_runner.get();
}

void EndStory() { g_runner.reset(); }

void InstallStoryRunner(bool (*storyMode)()) {
    g_storyMode = storyMode;
    InstallScenario();
    g_battleObjectMakers.destroyStoryRunner = EndStory;
    StoryRunnerHooks& h = g_storyRunnerHooks;
    h.hasRunner = [] { return g_storyMode && g_storyMode(); };
    h.begin = [](int32_t character, InputSlot* input, int32_t level) {
        CInputManager* pager = g_storyShellSeam.playerInput ? g_storyShellSeam.playerInput()
                                                            : (input ? input->manager : nullptr);
        NewStoryRunner()->Start(character, pager, level);
    };
    h.prepareOpponent = [](PlayerSetup* opponent) {
        if (StoryRunner* r = Runner()) r->PrepareNextMatch(opponent);
    };
    h.stageCount = [] {
        StoryRunner* r = Runner();
        return r ? r->Total() : 0;
    };
    h.stageIndex = [] {
        StoryRunner* r = Runner();
        return r ? r->Counter() : 0;
    };
    h.loadStageScenario = [] {
        if (StoryRunner* r = Runner()) r->LoadStageScenario();
    };
    h.updateScene = []() -> int32_t {
        StoryRunner* r = Runner();
        return r ? r->UpdateScenario() : 0;
    };
    h.drawScene = [] {
        if (StoryRunner* r = Runner()) r->DrawScenario();
    };
    h.nextRoundEndKind = []() -> int32_t {
        StoryRunner* r = Runner();
        return r ? r->PopStageValue() : 0;
    };
    h.restoreRoundEndKinds = [] {
        if (StoryRunner* r = Runner()) r->RestoreValues();
    };
    h.resetScene = [] {
        if (StoryRunner* r = Runner()) r->Scenario().Reset();
    };
    h.jumpToLabel = [](const char* label) {
        StoryRunner* r = Runner();
        return r && r->JumpToLabel(label);
    };
    h.addScores = [](int32_t a, int32_t b, int32_t c) {
        if (StoryRunner* r = Runner()) r->Scenario().Result().AddScores(a, b, c);
    };
}

}  // namespace dorna
