#include "battle/BattleManagerArcade.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "battle/BattleModeSeam.h"
#include "battle/Character.h"
#include "battle/CharacterManager.h"
#include "battle/Hud.h"
#include "battle/ShellSeam.h"
#include "battle/ShellSeamCalls.h"
#include "battle/StageManager.h"
#include "common/battle/BattleSteps.h"
#include "common/battle/MatchSteps.h"
#include "engine/MathUtil.h"
#include "engine/ShellServices.h"

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;

// RandomInt (n) can return n for its topmost words: held to the last index.
uint32_t DrawIndex(uint32_t n) { return std::min(RandomInt(n), n - 1); }

void SetOpponent(MatchSetup& setup, int32_t id) {
    PlayerSetup& o = setup.players[1];
    o.character = id;
    o.palette = id == setup.players[0].character ? 1 : 0;
    if (g_battleModeSeam.loadDefaultDeck) g_battleModeSeam.loadDefaultDeck(id, &o.deck);
}

int32_t HomeStage(int32_t id) {
    return g_battleModeSeam.getCharacterStage ? g_battleModeSeam.getCharacterStage(id) : 0;
}
int32_t Theme(int32_t id) {
    return g_battleModeSeam.getCharacterBgm ? g_battleModeSeam.getCharacterBgm(id) : 0;
}

}  // namespace

void CBattleManagerArcade::DrawOpponents() {
    opponents.clear();
    const bool missing = IsEarlierGameDataMissing();
    std::vector<int32_t> candidates =
        missing ? std::vector<int32_t>{0, 1, 3, 4, 15, 16, 17}
                : std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 15, 16, 17};
    for (int i = 0; i < 7; ++i) {
        const uint32_t pick = DrawIndex(static_cast<uint32_t>(candidates.size()));
        opponents.push_back(candidates[pick]);
        candidates.erase(candidates.begin() + pick);
    }
    if (missing) {
        opponents.push_back(18);
        opponents.push_back(19);
        return;
    }
    static constexpr int32_t kFinalPairs[3][2] = {{18, 19}, {13, 14}, {8, 9}};
    const uint32_t pair = DrawIndex(3);
    opponents.push_back(kFinalPairs[pair][0]);
    opponents.push_back(kFinalPairs[pair][1]);
}

void CBattleManagerArcade::SkipMissingOpponents() {
    auto missing = [](int32_t id) { return !CanBuildCharacter(id); };
    if (std::all_of(opponents.begin(), opponents.end(), missing)) return;
    std::erase_if(opponents, missing);
}

void CBattleManagerArcade::OverrideStage(MatchSetup& s) {
    const PlayerSetup& p = s.players[0];
    if (p.character != 6) return;
    if (std::find(p.deck.begin(), p.deck.end(), 6) != p.deck.end()) return;
    if (s.stage == 14 || s.stage == 16 || s.stage == 35) return;
    static constexpr int8_t kStages[3] = {14, 16, 35};
    s.stage = kStages[DrawIndex(3)];
}

void CBattleManagerArcade::Load(const MatchSetup& in) {
    setup = in;
    DrawOpponents();
    SkipMissingOpponents();
    const int32_t first = opponents.front();
    opponents.pop_front();
    SetOpponent(setup, first);
    setup.stage = static_cast<int8_t>(HomeStage(first));
    OverrideStage(setup);
    setup.music = static_cast<int8_t>(Theme(first));
    if (g_battleModeSeam.setNextOpponent) g_battleModeSeam.setNextOpponent(setup);
    stageCounter = 1;
    advancing = 0;
    if (g_battleShellSeam.clearMatchCards) g_battleShellSeam.clearMatchCards();
    CBattleManager::Load(setup);
}

void CBattleManagerArcade::CheckRoundEnd() {
    // A double knock-out never decides an arcade match.
    battle_steps::EndVersusRound(*this, true, kBattleMatchOver);
}

void CBattleManagerArcade::SetState(int32_t s) {
    auto award = [](void (*entry)()) {
        if (entry) entry();
    };
    switch (s) {
        case kBattleMatchOver:
            state = s;
            if (g_hud) g_hud->SpawnCentreEffect(17);
            if (fighters[1]->lost) {
                if (g_battleShellSeam.awardCommonCardFor)
                    g_battleShellSeam.awardCommonCardFor(fighters[1]->characterId);
                PrepareNextOpponent();
                if (fighters[1]->roundWins == 0) award(g_battleShellSeam.awardRandomCard);
                award(g_battleShellSeam.awardRandomCard);
            } else if (fighters[0]->lost) {
                if (g_battleShellSeam.awardCommonCardFor)
                    g_battleShellSeam.awardCommonCardFor(fighters[0]->characterId);
            }
            break;
        case kBattleExit:
            state = s;
            if (g_battleShellSeam.rollDefeatedDeckCards)
                g_battleShellSeam.rollDefeatedDeckCards(fighters[0]);
            if (g_battleShellSeam.openBattleMenu) g_battleShellSeam.openBattleMenu(kMenuEnd);
            break;
        default: CBattleManager::SetState(s); break;
    }
    stateFrame = 0;
}

void CBattleManagerArcade::PrepareNextOpponent() {
    if (opponents.empty()) return;
    const int32_t next = opponents.front();
    SetOpponent(setup, next);
    setup.stage = static_cast<int8_t>(HomeStage(next));
    OverrideStage(setup);
    setup.music = static_cast<int8_t>(Theme(next));
    if (g_battleModeSeam.setNextOpponent) g_battleModeSeam.setNextOpponent(setup);
    if (g_battleModeSeam.startLoaderJob) g_battleModeSeam.startLoaderJob(4);
}

int32_t CBattleManagerArcade::UpdateResult() {
    struct Hooks {
        bool nextReady() {
            const bool fading =
                g_battleModeSeam.isScreenFadingOut && g_battleModeSeam.isScreenFadingOut();
            const int32_t job = g_battleModeSeam.getLoaderJob ? g_battleModeSeam.getLoaderJob() : 0;
            return !fading && job == 0;
        }
        void fadeIn() {
            if (g_battleShellSeam.startScreenFadeIn)
                g_battleShellSeam.startScreenFadeIn(kOpaqueBlack, 60);
        }
        void fadeOut() {
            if (g_battleModeSeam.fadeOutBgm) g_battleModeSeam.fadeOutBgm(1000, 0);
            if (g_battleShellSeam.startScreenFadeOut)
                g_battleShellSeam.startScreenFadeOut(kOpaqueBlack, 60);
        }
    } hooks;
    return battle_steps::ArcadeResult(*this, advancing, kBattleExit, hooks);
}

void CBattleManagerArcade::StartNextStage() {
    if (g_stageManager) g_stageManager->Clear();
    SetStage(setup.stage, 0);
    char path[64];
    std::snprintf(path, sizeof path, "data/bgm/st%02d.ogg", static_cast<int>(setup.music));
    if (g_battleShellSeam.prepareBgm) g_battleShellSeam.prepareBgm(path);
    if (g_hud) g_hud->musicPlate = StageMusicPlate(path);
    battle_steps::NextArcadeMatch(*this, g_characterManager);
    // The next opponent's id had no fighter class: the series cannot go on.
    if (!fighters[0] || !fighters[1]) {
        std::fprintf(stderr, "battle: the next arcade opponent could not be built (character %d)\n",
                     static_cast<int>(setup.players[1].character));
        loadFailed = true;
    }
}
