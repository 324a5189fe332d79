#include "earlier/battle/BattleManagerBase.h"

#include <algorithm>
#include <iterator>

#include "common/battle/BattleCamera.h"
#include "common/battle/BattleSteps.h"
#include "common/battle/EffectManager.h"
#include "common/battle/FrameSteps.h"
#include "common/battle/MatchSteps.h"
#include "earlier/battle/BattleEffect.h"
#include "earlier/battle/Character.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/battle/StageManager.h"
#include "earlier/battle/Weather.h"
#include "engine/Renderer.h"

namespace dorna {

BattleManagerSeam g_battleManagerSeam;
CBattleManagerBase* g_battleManager = nullptr;
uint32_t g_battleFrame = 0;
int16_t g_weatherTimer = 0;
uint8_t g_rightWallPin = kNoPin;
uint8_t g_leftWallPin = kNoPin;

namespace {

int32_t GameMode() {
    return g_battleManagerSeam.getGameMode ? g_battleManagerSeam.getGameMode() : 3;
}

}  // namespace

void SetRoundStartFlag(int32_t value) {
    if (g_battleManager) g_battleManager->roundStartFlag = value;
}

void CBattleManagerBase::BeginMatch() {
    struct Hooks {
        void resetHud() {
            if (g_battleManagerSeam.resetHud) g_battleManagerSeam.resetHud();
        }
        void resetPractice() {
            if (g_battleManagerSeam.resetPractice) g_battleManagerSeam.resetPractice();
        }
    } hooks;
    battle_steps::BeginMatch(*this, g_characterManager, g_effectManager, g_weatherManager,
                             kWeatherNone, storedResult, g_battleFrame, g_weatherTimer, hooks);
}

void CBattleManagerBase::UpdateFighters() { battle_steps::UpdateFighters(g_characterManager); }

void CBattleManagerBase::PostUpdateFighters() {
    battle_steps::PostUpdateFighters(g_characterManager);
}

void CBattleManagerBase::FinishFrame() {
    battle_steps::FinishFrame(*this, [] {
        if (g_battleManagerSeam.updateHud) g_battleManagerSeam.updateHud();
    });
}

void CBattleManagerBase::UpdateWorld() {
    battle_steps::StepWorld(*this, g_stageManager, g_effectManager, g_battleFrame, [] {
        // The practice conveniences (not in network play).
        if (GameMode() != 4 && GameMode() != 5 && g_battleManagerSeam.updatePractice)
            g_battleManagerSeam.updatePractice();
    });
}

void CBattleManagerBase::ReleaseAttackButtons() {
    battle_steps::ReleaseAttackButtons(
        *this, [](Character& f, int b) { f.releaseDurations[b] = 0; },
        [](Character& f) { f.xCommandBits = 0; });
}

void CBattleManagerBase::ReleaseAllInput() {
    for (Character* f : fighters) {
        if (!f) continue;
        f->stickX = f->stickY = 0;
        std::fill(std::begin(f->buttons), std::end(f->buttons), 0);
        std::fill(std::begin(f->releaseDurations), std::end(f->releaseDurations), 0);
        f->bufferedInput = BufferedInput{};
        f->bufferTimer = 0;
        f->commandBits = f->xCommandBits = 0;
    }
}

void CBattleManagerBase::Draw() {
    g_renderer.Clear();
    DrawLayers();
    if (g_battleManagerSeam.drawHud) g_battleManagerSeam.drawHud();
}

void CBattleManagerBase::DrawLayers() {
    CharacterManager* cm = g_characterManager;
    battle_steps::DrawBackLayers(g_renderer, g_stageManager, cm);
    if (cm) {
        cm->DrawObjectLayer(-2);
        cm->DrawCutIns();
        cm->DrawAfterimages();
    }
    if (g_effectManager) g_effectManager->Draw(-1);
    if (cm) {
        cm->DrawObjectLayer(-1);
        cm->DrawCharacters();
        cm->DrawObjectLayer(1);
        cm->DrawObjectLayer(2);
    }
    if (g_effectManager) g_effectManager->Draw(1);
    if (g_stageManager) g_stageManager->DrawFrontLayer();
}

}  // namespace dorna
