#include "tests/battlerun/BattleRun.h"

#include <algorithm>
#include <cfenv>
#include <iterator>
#include <memory>
#include <utility>

#include "battle/BattleManager.h"
#include "battle/BattleScene.h"
#include "battle/Character.h"
#include "battle/ShellSeam.h"
#include "battle/StageManager.h"
#include "battle/StateHash.h"
#include "battle/StoryRunner.h"
#include "common/battle/BattleCamera.h"
#include "common/battle/EffectManager.h"
#include "engine/InputManager.h"
#include "engine/ShellServices.h"
#include "scenario/ScenarioStoryRunner.h"
#include "shell/BattleJobs.h"
#include "shell/BattleSetup.h"
#include "shell/Cards.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/ReplayRecorder.h"

namespace battlerun {

namespace {

// The story as the game begins it, moved on to the stage asked for (the
// stages before it are taken, their opponents and scripts, unplayed); its
// scenes are paged by the runner's pager rather than player 1's device.
class StageStoryRunner : public ScenarioStoryRunner {
public:
    StageStoryRunner(int32_t stage, CInputManager* pager) : stage_(stage), pager_(pager) {}
    void Start(int32_t characterId, CInputManager*, int32_t level) override {
        ScenarioStoryRunner::Start(characterId, pager_, level);
        for (int32_t s = 1; s < stage_ && TakeNextStage(); ++s) NextStageScript();
    }

private:
    const int32_t stage_;
    CInputManager* const pager_;
};

// The action mode's pieces of this game (runner::RunActionCases).
struct ActionGame {
    CBattle& scene;
    CInputManagerEx* devices;
    runner::CaseWorld<int32_t> world{};
    CBattleManagerBase* Manager() const { return g_battleManager; }
    static int32_t FightState() { return kBattleFight; }
    bool Step(uint16_t word) {
        devices[0].injected = word;
        devices[1].injected = 0;
        return scene.Update() == 5;
    }
    void Reset(const runner::ActionCase& c) {
        CBattleManagerBase& m = *g_battleManager;
        // The effects first: some point at the objects the round reset ends.
        if (g_effectManager) g_effectManager->Clear();
        float x[2];
        runner::CasePositions(c, x);
        for (int s = 0; s < 2; ++s) {
            Character& f = *m.fighters[s];
            f.ResetForRound();
            f.x = x[s];
            f.facing = s == 0 ? 1 : -1;
        }
        m.ResetHitRect();
        m.ReleaseWallPins();
        world.SaveOrRestore(g_weatherTimer);
        if (m.state != kBattleFight) m.SetState(kBattleFight);
        // Every skill card at the level: the status update derives the
        // levels in effect from these each update.
        Character& p = *m.fighters[0];
        std::fill(std::begin(p.skillLevels), std::end(p.skillLevels), c.cardLevel);
        std::fill(std::begin(p.bonusTable), std::end(p.bonusTable), c.cardLevel);
        if (c.hold)
            for (int b = 0; b < 3; ++b) devices[0].buttons[b] = p.buttons[b] = runner::kHeldCounter;
        g_battleCamera.SnapToTarget();
    }
};

}  // namespace

int32_t StoryStages(int32_t fighter) {
    ScenarioStoryRunner runner;
    runner.Start(fighter, nullptr, 0);
    return runner.StageTotal();
}

Result Run(const Options& o) {
    Result r;
    const bool story = o.storyStage > 0;
    CInputManagerEx devices[2];
    InputBinding bindings[2] = {{&devices[0], 0}, {&devices[1], 0}};
    for (CInputManagerEx& d : devices) d.external = 1;
    // Pages a story's talk: button 3 held.
    CInputManagerEx pager;
    pager.external = 1;
    StageStoryRunner storyRunner(o.storyStage, &pager);

    BattleSetup& setup = *GetBattleSetup();
    setup = BattleSetup{};
    setup.seed = o.seed;
    setup.difficulty = o.level;
    for (int s = 0; s < 2; ++s) {
        PlayerSetup& p = setup.players[s];
        p.character = o.fighters[s];
        p.side = static_cast<uint8_t>(s);
        p.controlKind = kControlComputer;
        p.input = o.computer[s] ? nullptr : &bindings[s];
        // The test fighter has no card tables; a real fighter plays the deck
        // the versus-computer mode gives the computer.
        if (o.decks && o.fighters[s] != kTestFighterId) LoadDefaultDeck(&p.deck, o.fighters[s]);
    }
    if (story) {
        // The story's opponent and its cards come from the table, played
        // under their control; both keep their first palettes.
        PlayerSetup& opponent = setup.players[1];
        opponent.controlKind = kControlStoryCards;
        opponent.input = nullptr;
        opponent.deck.clear();
    } else if (!o.storyCards.empty()) {
        setup.players[1].controlKind = kControlStoryCards;
        setup.players[1].input = nullptr;
        setup.players[1].deck.assign(o.storyCards.begin(), o.storyCards.end());
    }
    if (!story && o.fighters[0] == o.fighters[1]) ResolvePaletteClash(setup);

    // No player answers menus here: a match ends where the game would open its
    // end-of-match menu (the menu would otherwise hold the scene forever); a
    // lost story stage ends where it would ask to continue. The entry opens
    // nothing rather than staying empty, which the battle's start would
    // report as a missing install.
    const auto openBattleMenu = g_battleShellSeam.openBattleMenu;
    g_battleShellSeam.openBattleMenu = [](int32_t) {};
    // The story's battle starts recording its replay when none is played.
    const int32_t replayState = GetReplayState();
    // A replay is recorded and played back in the mode the game gives it:
    // versus (the runner's matches otherwise play in the mode the program
    // starts in), or the mode a loaded replay names.
    static int32_t s_replayMode = kModeVersus;
    const bool playBack = o.replay == runner::ReplayUse::kPlayBack;
    const auto getGameMode = g_battleShellSeam.getGameMode;
    if (playBack) {
        const uint8_t recorded = GetReplayRecorder()->GetGameMode();
        s_replayMode = recorded == kModeStory || recorded == kModeStoryBattle
                           ? int32_t{recorded}
                           : int32_t{kModeVersus};
        SetReplayState(kReplayPlayBack);
    } else if (o.replay == runner::ReplayUse::kRecord && !story) {
        s_replayMode = kModeVersus;
        SetReplayState(kReplayRecord);
    }
    if (o.replay != runner::ReplayUse::kNone && !story)
        g_battleShellSeam.getGameMode = [] { return s_replayMode; };

    // Loader jobs 2 and 3 run on the loader thread in the game, under the
    // default rounding; only the game loop runs rounding upward. A story's
    // next opponent loads on the loader thread as in the game.
    DestroyBattleManagers();
    if (story) {
        CreateStoryBattleNoRunner();
        g_storyRunner = &storyRunner;
    } else if (o.storyCards.empty() && !(playBack && s_replayMode == kModeStoryBattle)) {
        CreateVersusBattle();
    } else {
        CreateStoryBattleNoRunner();
    }
    LoadMatchJob(&setup);
    const int previousRounding = std::fegetround();
    std::fesetround(FE_UPWARD);
    auto scene = std::make_unique<CBattle>();

    // The winner's quote after the match waits for button 1 of the menu
    // input: here a player who confirms every page at once.
    CInputManager* menu = GetMenuInput();
    runner::ScriptPlayer script(o.inputs, o.inputPeriod);
    runner::UpdateTimer timer(o.updates);
    // A won stage ends at the latest where the next stage's opponent takes
    // the place of this one.
    const Character* opponent = nullptr;
    if (o.actions.on) {
        ActionGame game{*scene, devices};
        std::vector<runner::ActionOutcome> out =
            runner::RunActionMode(game, o.actions, o.seed, &r.updates);
        if (o.actionOutcomes)
            o.actionOutcomes->insert(o.actionOutcomes->end(), out.begin(), out.end());
    }
    for (uint32_t u = 0; !o.actions.on && u < o.updates; ++u) {
        timer.Before(u);
        uint16_t words[2];
        script.At(u, words);
        const CBattleManagerBase* m = g_battleManager;
        const bool opponentOnLeft =
            m && m->fighters[0] && m->fighters[1] && m->fighters[1]->x < m->fighters[0]->x;
        devices[0].injected =
            o.towardOpponent ? runner::TowardOpponent(words[0], opponentOnLeft) : words[0];
        devices[1].injected = words[1];
        if (story) {
            pager.injected = InputButtonBit(2);
            pager.Update();
        }
        // A replay plays the quote's pages from its recorded words; the menu
        // buttons would pause it.
        if (menu)
            menu->buttons[0] =
                !playBack && g_battleManager && g_battleManager->state == kBattleResults;
        const int32_t sceneId = scene->Update();
        if (o.draw) scene->Draw();
        ++r.updates;
        if (story && g_battleManager) {
            runner::NoteStory(*g_battleManager, u, o.updates, kBattleFight, g_currentStageId,
                              &r.story);
            runner::NoteStoryEnd(*g_battleManager, u, &r.story);
        }
        if (g_battleManager) runner::NoteObjects(*g_battleManager, u, o.updates, r.objectsMost);
        if (o.observe && g_battleManager) o.observe(*g_battleManager, u);
        if (o.hashes || o.fieldRecords) {
            std::vector<statehash::Field> fields;
            statehash::StateHash h(o.fieldRecords ? &fields : nullptr);
            h.Battle(*g_battleManager);
            r.hashes.push_back(h.Value());
            if (o.fieldRecords) r.fields.push_back(std::move(fields));
        }
        if (sceneId != 5) break;
        if (story && g_battleManager) {
            const Character* now = g_battleManager->fighters[1];
            if (opponent && now != opponent) break;
            if (!opponent) opponent = now;
        }
        // A stage won goes on into the next one within the battle: the
        // stage asked for ends here.
        if (r.story.winner == 0) break;
    }
    if (menu) menu->buttons[0] = 0;
    timer.End(&r);
    for (int s = 0; s < 2; ++s)
        if (g_battleManager && g_battleManager->fighters[s])
            r.rounds[s] = g_battleManager->fighters[s]->roundWins;
    // The scene's deletion would start loader job 5 on the loader thread; the
    // runner unloads the match itself, on this thread, once a story's next
    // opponent has loaded.
    std::fesetround(previousRounding);
    const auto startJob = g_shellServices.startLoaderJob;
    g_shellServices.startLoaderJob = nullptr;
    scene.reset();
    g_shellServices.startLoaderJob = startJob;
    JoinLoaderThread();
    UnloadBattleJob();
    DestroyBattleManagers();
    if (story) g_storyRunner = nullptr;
    SetReplayState(replayState);
    g_battleShellSeam.getGameMode = getGameMode;
    g_battleShellSeam.openBattleMenu = openBattleMenu;
    return r;
}

}  // namespace battlerun
