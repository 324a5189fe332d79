#include "earlier/battle/BattleManagerArcade.h"

#include <algorithm>

#include "common/battle/BattleSteps.h"
#include "common/battle/MatchSteps.h"
#include "earlier/battle/Character.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/battle/MatchRules.h"
#include "earlier/battle/StageManager.h"
#include "engine/MathUtil.h"

namespace dorna {

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kOwnStagesUnlocked = 0x100;

bool Available(int32_t id) {
    return g_battleManagerHooks.isCharacterAvailable &&
           g_battleManagerHooks.isCharacterAvailable(id);
}
int32_t HomeStage(int32_t id) {
    return g_battleManagerHooks.homeStage ? g_battleManagerHooks.homeStage(id) : 0;
}
int32_t Theme(int32_t id) {
    return g_battleManagerHooks.themeMusic ? g_battleManagerHooks.themeMusic(id) : 0;
}
void LoadDefaultDeck(PlayerSetup& player) {
    if (g_battleManagerHooks.loadDefaultDeck)
        g_battleManagerHooks.loadDefaultDeck(static_cast<int32_t>(player.character), &player);
}
// The setup's stage and music bytes; tables give small numbers.
uint8_t Byte(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

CBattleManagerArcade::~CBattleManagerArcade() { opponents.clear(); }

bool CBattleManagerArcade::SetUnlockedStage() {
    const uint32_t flags = g_battleManagerHooks.scoreFlags ? g_battleManagerHooks.scoreFlags() : 0;
    if (!(flags & kOwnStagesUnlocked)) return false;
    const int32_t opponent = static_cast<int32_t>(setup.players[1].character);
    if (static_cast<int32_t>(setup.players[0].character) == kCharacterOwnStages)
        setup.stage = RandomInt(2) == 0 ? 16 : 14;
    else
        setup.stage = Byte(HomeStage(opponent));
    setup.music = Byte(Theme(opponent));
    return true;
}

void CBattleManagerArcade::Load(const BattleSetup& in) {
    setup = in;
    opponents = DrawArcadeLadder(static_cast<int32_t>(setup.players[0].character), Available(13),
                                 Available(14));
    setup.players[1].character = static_cast<uint32_t>(opponents.front());
    // The player's own fighter (standing in for one not built) plays in the
    // other colours, as it does from the second match on.
    setup.players[1].palette =
        setup.players[1].character == setup.players[0].character ? !setup.players[0].palette : 0;
    opponents.pop_front();
    LoadDefaultDeck(setup.players[1]);
    if (!SetUnlockedStage()) {
        setup.stage = 0;
        setup.music = 0;
        if (setup.players[0].character == kCharacterOwnStages ||
            setup.players[1].character == kCharacterOwnStages)
            setup.stage = 16;
    }
    stageCounter = 1;
    nextStagePending = 0;
    LoadMatch(setup);
}

void CBattleManagerArcade::PrepareNextOpponent() {
    if (opponents.empty()) return;
    PlayerSetup& o = setup.players[1];
    o.character = static_cast<uint32_t>(opponents.front());
    // The same character as the player's plays in the other colours.
    o.palette = o.character == setup.players[0].character ? !setup.players[0].palette : 0;
    if (!SetUnlockedStage()) {
        setup.stage = Byte(ArcadeStageForCounter(stageCounter, setup.stage));
        setup.music = Byte(ArcadeStageForCounter(stageCounter, setup.music));
        if (setup.players[0].character == kCharacterOwnStages || o.character == kCharacterOwnStages)
            setup.stage = 16;
    }
    LoadDefaultDeck(o);
    if (g_battleManagerHooks.setNextOpponent) g_battleManagerHooks.setNextOpponent(setup);
    if (g_battleManagerHooks.startLoaderJob) g_battleManagerHooks.startLoaderJob(4);
}

void CBattleManagerArcade::CheckRoundEnd() {
    // A double knock-out never decides an arcade match.
    battle_steps::EndVersusRound(*this, true, kBattleMatchEnd);
}

void CBattleManagerArcade::SetState(int32_t s) {
    switch (s) {
        case kBattleMatchEnd:
            state = s;
            ManagerCentreEffect(17);
            if (fighters[1]->lost) {
                PrepareNextOpponent();
                const int32_t award = fighters[1]->roundWins == 0 ? 2 : 1;
                g_cardAwardCount = static_cast<int8_t>(std::min(g_cardAwardCount + award, 127));
            }
            break;
        case kBattleExit:
            state = s;
            ManagerOpenMenu(kMenuEnd, this);
            break;
        default: CBattleManager::SetState(s); break;
    }
    stateFrame = 0;
}

int32_t CBattleManagerArcade::UpdateResult() {
    struct Hooks {
        bool nextReady() {
            const bool fading =
                g_battleManagerHooks.isScreenFadingOut && g_battleManagerHooks.isScreenFadingOut();
            const int32_t job =
                g_battleManagerHooks.getLoaderJob ? g_battleManagerHooks.getLoaderJob() : 0;
            return !fading && job == 0;
        }
        void fadeIn() {
            if (g_battleManagerHooks.startScreenFade)
                g_battleManagerHooks.startScreenFade(false, kOpaqueBlack, 60);
        }
        void fadeOut() {
            if (g_battleManagerHooks.fadeOutBgm) g_battleManagerHooks.fadeOutBgm(1000);
            if (g_battleManagerHooks.startScreenFade)
                g_battleManagerHooks.startScreenFade(true, kOpaqueBlack, 60);
        }
    } hooks;
    return battle_steps::ArcadeResult(*this, nextStagePending, kBattleExit, hooks);
}

void CBattleManagerArcade::StartNextStage() {
    if (g_stageManager) g_stageManager->Clear();
    SetStage(setup.stage, 0);
    char path[32];
    StageMusicPath(setup.music, path);
    if (g_battleManagerHooks.prepareBgm) g_battleManagerHooks.prepareBgm(path);
    battle_steps::NextArcadeMatch(*this, g_characterManager);
}

}  // namespace dorna
