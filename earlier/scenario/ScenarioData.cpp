#include "earlier/scenario/ScenarioData.h"

#include "common/battle/Environment.h"
#include "earlier/battle/BattleManager.h"
#include "earlier/battle/BattleManagerBase.h"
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

}  // namespace

CScenarioData::CScenarioData() : FighterScenarioPlayer(&g_scenarioHost, GlyphTagRules::kEarlier) {
    RegisterKeywords(kKeywords, std::size(kKeywords));
    // The pen starts 8 right and 8 down and lines follow each other
    // directly: the text texture's top 80 rows hold the window's three
    // lines.
    SetMessageLayout(8, 8, 0);
    textPageHeight_ = 80;
    // A script that cannot be read leaves no commands.
    keepScriptOnFailedLoad_ = false;
}

CScenarioData::~CScenarioData() { Clear(); }

bool CScenarioData::Execute(CCommandBase* command) {
    if (command->m_id == kEsFont) {
        // The face, the size and the pen's two offsets.
        const auto* a = static_cast<StrInt3*>(command);
        RunFont(a->Arg<0>(), a->Arg<1>(), a->Arg<2>(), a->Arg<3>(), 0, command);
        return false;
    }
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
