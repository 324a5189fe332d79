#include "earlier/scenario/ScenarioData.h"

#include "common/battle/Environment.h"
#include "earlier/battle/BattleManager.h"
#include "earlier/battle/BattleManagerBase.h"
#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/battle/MenuSeams.h"

namespace dorna {

ScenarioHost g_scenarioHost;

namespace {

using namespace scenario_args;

// The earlier game's ids, and the shared kinds that run them.
const ScenarioPlayer::Keyword kKeywords[] = {
    {kEsLabel, kScLabel, "Label"},
    {kEsText, kScText, ""},
    {kEsCharacter, kScCharacter, "Character"},
    {kEsFace, kScFace, "Face"},
    {kEsAction, kScAction, "Action"},
    {kEsObject, kScObject, "Object"},
    {kEsStage, kScStage, "Stage"},
    {kEsBackground, kScBackground, "Background"},
    {kEsCg, kScCg, "CG"},
    {kEsBgm, kScBgm, "Bgm"},
    {kEsBgm, kScBgm, "PlayBgm"},
    {kEsStopBgm, kScStopBgm, "StopBgm"},
    {kEsFadeBgm, kScFadeBgm, "FadeBgm"},
    {kEsPlaySe, kScPlaySe, "PlaySE"},
    {kEsCrossFadeBgm, kScCrossFadeBgm, "CrossFadeBgm"},
    {kEsSleep, kScSleep, "Sleep"},
    {kEsNext, kScNext, "Next"},
    {kEsFont, kScFont, "Font"},
    {kEsColor, kScColor, "Color"},
    {kEsWindow, kScWindowColor, "Window"},
    {kEsHide, kScHide, "Hide"},
    {kEsResult, kScResult, "Result"},
    {kEsStaffRoll, kScStaffRoll, "StaffRoll"},
    {kEsEnd, kScEnd, "End"},
};

// The kind each id runs as.
ScenarioCommand KindOf(int32_t id) {
    for (const ScenarioPlayer::Keyword& k : kKeywords)
        if (k.id == id) return k.kind;
    return kScText;
}

Character* SlotFighter(int8_t slot) {
    return slot >= 0 && slot < kCharacterSlots && g_characterManager
               ? g_characterManager->GetCharacter(slot)
               : nullptr;
}

}  // namespace

CScenarioData::CScenarioData() : ScenarioPlayer(&g_scenarioHost, GlyphTagRules::kEarlier) {
    RegisterKeywords(kKeywords, std::size(kKeywords));
    // The text texture shows its top 80 rows: the window's three lines.
    textPageHeight_ = 80;
}

CScenarioData::~CScenarioData() { Clear(); }

ScenarioPlayer::SlotState CScenarioData::PrepareSlot(int8_t slot, bool block) {
    bool failed = false;
    if (slot < 0 || slot >= kCharacterSlots) return SlotState::kFailed;
    if (PrepareFighterSlot(g_characterManager, slot, block, &failed)) return SlotState::kReady;
    return failed ? SlotState::kFailed : SlotState::kLoading;
}

bool CScenarioData::RunFighterAction(int8_t slot, int32_t action, bool* running) {
    Character* f = SlotFighter(slot);
    if (!f) return false;
    *running = f->RunScriptCommand(action) != 0;
    return true;
}

bool CScenarioData::PlayFighterSe(int8_t slot, int32_t n) {
    auto* ex = dynamic_cast<CharacterEx*>(SlotFighter(slot));
    if (!ex) return false;
    ex->PlayCharacterSe(n);
    return true;
}

bool CScenarioData::Execute(CCommandBase* command) {
    if (command->m_id == kEsCg) {
        // Fades over 51 updates; a black screen brings the next text in
        // slowly.
        const auto* a = static_cast<StrInt3*>(command);
        RunCg(a->Arg<0>(), a->Arg<1>(), a->Arg<2>(), 5, 4, command);
        return false;
    }
    return ExecuteShared(KindOf(command->m_id), command);
}

void InstallScenario() {
    ScenarioHost& h = g_scenarioHost;
    h.replayState = ManagerReplayState;
    h.battleFrame = [] { return g_battleFrame; };
    h.setStage = ::Environment::SetStage;
    h.playSystemSe = ::Environment::PlaySystemSe;
    h.awardCard = [] {
        if (g_cardAwardCount < 127) ++g_cardAwardCount;
    };
}

}  // namespace dorna
