// The later game's scenario player: its keyword table and own commands, and
// its fighters behind the characters' slots.
#include "scenario/ScenarioData.h"

#include "battle/BattleManager.h"
#include "battle/CharacterEx.h"
#include "battle/CharacterManager.h"
#include "battle/ShellSeam.h"
#include "common/FighterNames.h"
#include "common/battle/Environment.h"
#include "engine/Renderer.h"
#include "scenario/ScenarioSeam.h"

ScenarioShellSeam g_scenarioShellSeam;

namespace {

using namespace scenario_args;

// The scenario's reach into this game, read from its seams at call time.
const ScenarioHost kHost = [] {
    ScenarioHost h;
    h.replayState = [] {
        return g_battleShellSeam.getReplayState ? g_battleShellSeam.getReplayState() : 0;
    };
    h.battleFrame = [] { return g_battleFrame; };
    h.pushReplayWord = [](uint16_t w) {
        if (g_scenarioShellSeam.pushReplayWord) g_scenarioShellSeam.pushReplayWord(w);
    };
    h.peekReplayWord = [](uint16_t* w) {
        return g_scenarioShellSeam.peekReplayWord && g_scenarioShellSeam.peekReplayWord(w);
    };
    h.popReplayWord = [] {
        if (g_scenarioShellSeam.popReplayWord) g_scenarioShellSeam.popReplayWord();
    };
    h.playBgm = [](const char* path) {
        if (g_scenarioShellSeam.playBgm) g_scenarioShellSeam.playBgm(path);
    };
    h.stopBgm = [] {
        if (g_scenarioShellSeam.stopBgm) g_scenarioShellSeam.stopBgm();
    };
    h.setBgmVolume = [](int32_t ms, int32_t percent) {
        if (g_scenarioShellSeam.setBgmVolume) g_scenarioShellSeam.setBgmVolume(ms, percent);
    };
    h.crossFadeBgm = [](const char* path, int32_t ms, bool synced) {
        if (g_scenarioShellSeam.crossFadeBgm) g_scenarioShellSeam.crossFadeBgm(path, ms, synced);
    };
    h.setStage = Environment::SetStage;
    h.playSystemSe = Environment::PlaySystemSe;
    h.awardCard = [] {
        if (g_battleShellSeam.awardRandomCard) g_battleShellSeam.awardRandomCard();
    };
    h.drawResultBackdrop = [](uint8_t alpha) {
        g_renderer.DrawRect(0.0f, 0.0f, 640.0f, 480.0f, static_cast<uint32_t>(3 * alpha / 4) << 24,
                            1);
        if (g_scenarioShellSeam.drawMenuFrames) g_scenarioShellSeam.drawMenuFrames(alpha);
    };
    return h;
}();

// The keyword ids are the shared kinds.
const ScenarioPlayer::Keyword kKeywords[] = {
    {kScText, kScText, ""},
    {kScLabel, kScLabel, "Label"},
    {kScCharacter, kScCharacter, "Character"},
    {kScFace, kScFace, "Face"},
    {kScBalloon, kScBalloon, "Balloon"},
    {kScAction, kScAction, "Action"},
    {kScObject, kScObject, "Object"},
    {kScStage, kScStage, "Stage"},
    {kScBgm, kScBgm, "Bgm"},
    {kScBgm, kScBgm, "PlayBgm"},
    {kScStopBgm, kScStopBgm, "StopBgm"},
    {kScFadeBgm, kScFadeBgm, "FadeBgm"},
    {kScCrossFadeBgm, kScCrossFadeBgm, "CrossFadeBgm"},
    {kScPlaySe, kScPlaySe, "PlaySE"},
    {kScBackground, kScBackground, "Background"},
    {kScCg, kScCg, "CG"},
    {kScSleep, kScSleep, "Sleep"},
    {kScNext, kScNext, "Next"},
    {kScFont, kScFont, "Font"},
    {kScColor, kScColor, "Color"},
    {kScWindowColor, kScWindowColor, "WindowColor"},
    {kScWindowPos, kScWindowPos, "WindowPos"},
    {kScHide, kScHide, "Hide"},
    {kScResult, kScResult, "Result"},
    {kScStaffRoll, kScStaffRoll, "StaffRoll"},
    {kScEnd, kScEnd, "End"},
};

// The fighter id of a folder name; -1 when none.
int32_t CharacterIdByName(const std::string& name) {
    return FindFighterIdByName(name.c_str(), kCharacterIdCount, g_battleShellSeam.getCharacterName);
}

}  // namespace

CScenarioData::CScenarioData() : FighterScenarioPlayer(&kHost, GlyphTagRules::kLater) {
    RegisterKeywords(kKeywords, std::size(kKeywords));
    colorEndCloses_ = true;
    balloon_.LoadParts();
}

CScenarioData::~CScenarioData() { Clear(); }

void CScenarioData::ResetOwn() {
    balloon_.Clear();
    balloonType = 0;
    if (g_characterManager) g_characterManager->UnloadCharacter(3);
}

void CScenarioData::OnCharacterAdded(const std::string& folder, int32_t slot) {
    if (slot < 3 || !g_characterManager) return;
    const int32_t id = CharacterIdByName(folder);
    if (id < 0) {
        Problem(nullptr, "no fighter named \"" + folder + "\" to load into slot 3");
        return;
    }
    extraSetup = PlayerSetup{};
    extraSetup.character = id;
    extraSetup.side = static_cast<uint8_t>(slot);
    extraSetup.palette = 0;
    extraSetup.deckSlot = 0;
    // It acts only through scripted actions: an empty card-driven deck never
    // starts one of its own.
    extraSetup.controlKind = kControlStoryCards;
    extraSetup.input = nullptr;
    g_characterManager->LoadCharacter(3, extraSetup, true);
}

void CScenarioData::ShowMessage(const std::string& text) {
    if (balloonType == 0) {
        ScenarioPlayer::ShowMessage(text);
        return;
    }
    SetShownText(text);
    windowShown = false;
    textPages.Clear();
    balloon_.Show(text.c_str(), &Renderer(), balloonType, speakerSlot, balloonX, balloonY);
}

bool CScenarioData::Execute(CCommandBase* command) {
    switch (command->m_id) {
        case kScBalloon: {
            const auto* a = static_cast<Placed*>(command);
            const auto it = CharacterMap().find(a->Arg<0>());
            if (it == CharacterMap().end()) {
                balloonType = 0;
                balloon_.Clear();
                return false;
            }
            SpeakerNameRef() = a->Arg<0>();
            balloonType = a->Arg<1>();
            balloonX = a->Arg<2>();
            balloonY = a->Arg<3>();
            SetSpeakerColor(it->second->red, it->second->green, it->second->blue);
            speakerSlot = it->second->slot;
            return false;
        }
        case kScCg: {
            const auto* a = static_cast<StrInt3*>(command);
            const int32_t frames = a->Arg<3>();
            const int32_t step = frames == 0 ? 5 : std::max(255 / frames, 1);
            RunCg(a->Arg<0>(), a->Arg<1>(), a->Arg<2>(), step, step, command);
            return false;
        }
        case kScWindowPos: {
            const auto* a = static_cast<Int2*>(command);
            windowX = static_cast<float>(a->Arg<0>());
            windowY = static_cast<float>(a->Arg<1>());
            return false;
        }
        case kScStaffRoll:
            if (g_scenarioShellSeam.fadeOutBgm) g_scenarioShellSeam.fadeOutBgm(5000, 1000);
            return ExecuteShared(kScStaffRoll, command);
        case kScEnd:
            ExecuteShared(kScEnd, command);
            if (g_characterManager) g_characterManager->UnloadCharacter(3);
            return true;
        default: return ExecuteShared(static_cast<ScenarioCommand>(command->m_id), command);
    }
}
