#include "earlier/battle/BattleManagerBase.h"

#include <algorithm>
#include <iterator>

#include "common/battle/BattleCamera.h"
#include "common/battle/BattleSteps.h"
#include "common/battle/EffectManager.h"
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

CBattleManagerBase::CBattleManagerBase() = default;
CBattleManagerBase::~CBattleManagerBase() = default;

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

void CBattleManagerBase::UpdateFighters() {
    if (g_characterManager) g_characterManager->UpdateCharacters();
}

void CBattleManagerBase::PostUpdateFighters() {
    if (g_characterManager) g_characterManager->PostUpdateCharacters();
}

void CBattleManagerBase::FinishFrame() {
    UpdateWorld();
    roundStartFlag = 0;
    if (g_battleManagerSeam.updateHud) g_battleManagerSeam.updateHud();
    g_battleCamera.ComputeTarget();
    g_battleCamera.Update();
}

void CBattleManagerBase::UpdateWorld() {
    if (g_stageManager) {
        for (Character* f : fighters)
            if (f && f->spellBackgroundTimer != 0) g_stageManager->overlayRequest = -10;
    }
    // The practice conveniences (not in network play).
    if (GameMode() != 4 && GameMode() != 5 && g_battleManagerSeam.updatePractice)
        g_battleManagerSeam.updatePractice();
    if (g_effectManager) g_effectManager->Update();
    if (g_stageManager) g_stageManager->Update();
    ++g_battleFrame;
}

void CBattleManagerBase::ReleaseAttackButtons() {
    static constexpr int kButtons[] = {0, 1, 2, 5};  // buttons 1, 2, 3 and 6
    for (Character* f : fighters) {
        if (!f) continue;
        for (int b : kButtons) {
            f->buttons[b] = 0;
            f->releaseDurations[b] = 0;
            f->bufferedInput.pressed[b] = 0;
        }
        f->xCommandBits = 0;
    }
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
    CRenderer& r = g_renderer;
    CharacterManager* cm = g_characterManager;
    if (g_stageManager) g_stageManager->DrawBackLayer();
    r.SetBlendMode(1);
    r.SetTextureFilter(2);
    if (cm) cm->DrawShadows();
    r.SetTextureFilter(1);
    if (g_stageManager) g_stageManager->DrawMiddleLayer();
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
