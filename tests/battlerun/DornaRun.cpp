#include "tests/battlerun/DornaRun.h"

#include <strings.h>

#include <cfenv>
#include <memory>
#include <string>
#include <utility>

#include "common/LoaderJobs.h"
#include "common/battle/BattleCamera.h"
#include "common/battle/EffectManager.h"
#include "earlier/battle/BattleEffect.h"
#include "earlier/battle/BattleSingletons.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/battle/MenuSeams.h"
#include "earlier/battle/StageManager.h"
#include "earlier/battle/StateHash.h"
#include "earlier/shell/BattleJobs.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/ReplayRecorder.h"
#include "earlier/shell/Scenes.h"
#include "engine/InputManager.h"
#include "engine/Scene.h"

namespace dornarun {

int32_t FighterIdByName(const std::string& name) {
    for (int32_t id = 0; id < dorna::kCharacterCount; ++id)
        if (strcasecmp(dorna::GetCharacterName(id), name.c_str()) == 0)
            return dorna::g_characterFactorySeam.construct[id] ? id : -1;
    return -1;
}

namespace {

// The story run's: the stage to start at and the pager of its talk.
int32_t g_storyStage = 0;
CInputManager* g_pager = nullptr;
void (*g_beginStory)(int32_t, dorna::InputSlot*, int32_t) = nullptr;

// The story as the game begins it, moved on to the stage asked for: the
// stages before it are taken (their opponents and scripts) unplayed.
void BeginStoryAtStage(int32_t character, dorna::InputSlot* input, int32_t level) {
    g_beginStory(character, input, level);
    dorna::StoryRunner* runner = dorna::GetStoryRunner();
    if (!runner) return;
    for (int32_t s = 1; s < g_storyStage; ++s) {
        runner->TakeNextStage();
        runner->NextStageScript();
    }
}

}  // namespace

Match::Match(const Options& o)
    : options_(o), slots_{{&devices_[0], 0}, {&devices_[1], 0}}, script_(o.inputs, o.inputPeriod) {
    for (CInputManagerEx& d : devices_) d.external = 1;
    pager_.external = 1;
    const bool story = o.storyStage > 0;

    // The versus or story mode, whose objects are made here on this thread
    // rather than by the loader job the mode's choice starts. A story's next
    // opponent loads on the loader thread as in the game: the stage's end
    // swaps it in.
    SetLoaderJobWork([](int32_t job) {
        if (job == 4) dorna::LoadNextOpponentJob();
    });
    const int32_t replayState = o.replay == Options::Replay::kRecord     ? dorna::kReplayRecord
                                : o.replay == Options::Replay::kPlayBack ? dorna::kReplayPlayBack
                                                                         : dorna::kReplayNone;
    dorna::SetGameMode(story ? dorna::kModeStory : dorna::kModeVersus, replayState);
    JoinLoaderThread();

    dorna::BattleSetup& setup = *dorna::GetBattleSetup();
    setup = dorna::BattleSetup{};
    setup.seed = o.seed;
    setup.level = o.level;
    for (int s = 0; s < 2; ++s) {
        dorna::PlayerSetup& p = setup.players[s];
        p.character = static_cast<uint32_t>(o.fighters[s]);
        p.side = static_cast<uint8_t>(s);
        p.input = o.computer[s] ? nullptr : &slots_[s];
        if (o.decks) p.deck = dorna::DefaultDeckFor(p.character);
    }
    if (story) {
        // The story's opponent plays the table's cards under their control;
        // both keep their first palettes.
        dorna::PlayerSetup& opponent = setup.players[1];
        opponent.input = nullptr;
        opponent.opponentKind = 2;
        opponent.deck.clear();
        storyHooks_ = dorna::g_storyRunnerHooks;
        storyShell_ = dorna::g_storyShellSeam;
        g_storyStage = o.storyStage;
        g_pager = &pager_;
        g_beginStory = storyHooks_.begin;
        dorna::g_storyRunnerHooks.begin = BeginStoryAtStage;
        dorna::g_storyShellSeam.playerInput = [] { return g_pager; };
    } else if (setup.players[0].character == setup.players[1].character) {
        // The same fighter twice plays the other palette, as the select gives it.
        setup.players[1].palette = static_cast<uint8_t>(1 - setup.players[0].palette);
    }

    // No player answers menus here: a match ends where the game would open
    // its end-of-battle menu (the menu would otherwise hold the scene). Nor
    // pages the win quote, which ends at once without its player (its label
    // draws are made all the same).
    menus_ = dorna::g_battleMenuSeam;
    dorna::g_battleMenuSeam.openBattleMenu = nullptr;
    winQuoteMaker_ = dorna::g_battleManagerHooks.createWinQuote;
    dorna::g_battleManagerHooks.createWinQuote = nullptr;

    // The loader jobs run on the loader thread in the game, under the
    // default rounding; only the game loop runs rounding upward.
    dorna::CreateBattleObjectsJob();
    dorna::LoadMatchJob();
    scene_ = std::make_unique<dorna::CBattle>();
}

Match::~Match() {
    // The scene's deletion hands the unload to the loader job, here a job
    // that does nothing: the match is unloaded on this thread.
    scene_.reset();
    JoinLoaderThread();
    dorna::UnloadBattleJob();
    dorna::DestroyBattleManagers();
    if (options_.storyStage > 0) {
        dorna::EndStory();
        dorna::g_storyRunnerHooks = storyHooks_;
        dorna::g_storyShellSeam = storyShell_;
    }
    dorna::g_battleMenuSeam = menus_;
    dorna::g_battleManagerHooks.createWinQuote = winQuoteMaker_;
    SetLoaderJobWork(nullptr);
}

int32_t Match::Step(uint32_t u) {
    uint16_t words[2];
    script_.At(u, words);
    const dorna::CBattleManagerBase* m = dorna::g_battleManager;
    const bool opponentOnLeft =
        m && m->fighters[0] && m->fighters[1] && m->fighters[1]->x < m->fighters[0]->x;
    devices_[0].injected =
        options_.towardOpponent ? runner::TowardOpponent(words[0], opponentOnLeft) : words[0];
    devices_[1].injected = words[1];
    if (options_.storyStage > 0) {
        pager_.injected = InputButtonBit(2);
        pager_.Update();
    }
    const int32_t sceneId = scene_->Update();
    if (options_.draw) scene_->Draw();
    return sceneId;
}

int32_t Match::StepWith(uint16_t word) {
    devices_[0].injected = word;
    devices_[1].injected = 0;
    const int32_t sceneId = scene_->Update();
    if (options_.draw) scene_->Draw();
    return sceneId;
}

void Match::ResetForCase(const runner::ActionCase& c) {
    dorna::CBattleManagerBase& m = *dorna::g_battleManager;
    // The effects first: some point at the objects the round reset ends.
    if (dorna::g_effectManager) dorna::g_effectManager->Clear();
    float x[2];
    runner::CasePositions(c, x);
    for (int s = 0; s < 2; ++s) {
        dorna::Character& f = *m.fighters[s];
        f.ResetForRound();
        f.x = x[s];
        f.facing = s == 0 ? 1 : -1;
    }
    m.ResetHitRect();
    m.ReleaseWallPins();
    world_.SaveOrRestore(dorna::g_weatherTimer);
    if (m.state != dorna::kBattleFight) m.SetState(dorna::kBattleFight);
    // The skill cards' slots (cards 100..115: four skills in four versions)
    // at the level; the status update derives the levels in effect.
    dorna::Character& p = *m.fighters[0];
    for (int slot = 0; slot < 16; ++slot) {
        p.skillLevels[slot] = static_cast<uint8_t>(c.cardLevel);
        p.effectiveSkillLevels[slot] = static_cast<int8_t>(c.cardLevel);
    }
    if (c.hold)
        for (int b = 0; b < 3; ++b) devices_[0].buttons[b] = p.buttons[b] = runner::kHeldCounter;
    g_battleCamera.SnapToTarget();
}

namespace {

// The action mode's pieces of this game (runner::RunActionCases).
struct ActionGame {
    Match& match;
    dorna::CBattleManagerBase* Manager() const { return dorna::g_battleManager; }
    static int32_t FightState() { return dorna::kBattleFight; }
    bool Step(uint16_t word) { return match.StepWith(word) == kSceneBattle; }
    void Reset(const runner::ActionCase& c) { match.ResetForCase(c); }
};

}  // namespace

Result Run(const Options& o) {
    Result r;
    auto match = std::make_unique<Match>(o);
    const int previousRounding = std::fegetround();
    std::fesetround(FE_UPWARD);
    runner::UpdateTimer timer(o.updates);
    if (o.actions.on) {
        ActionGame game{*match};
        std::vector<runner::ActionOutcome> out =
            runner::RunActionMode(game, o.actions, o.seed, &r.updates);
        if (o.actionOutcomes)
            o.actionOutcomes->insert(o.actionOutcomes->end(), out.begin(), out.end());
    }
    // A won stage ends where the next stage's opponent takes the place of
    // this one.
    const dorna::Character* opponent = nullptr;
    for (uint32_t u = 0; !o.actions.on && u < o.updates; ++u) {
        timer.Before(u);
        const int32_t sceneId = match->Step(u);
        ++r.updates;
        if (o.storyStage > 0 && dorna::g_battleManager) {
            runner::NoteStory(*dorna::g_battleManager, u, o.updates, dorna::kBattleFight,
                              dorna::g_currentStageId, &r.story);
            runner::NoteStoryEnd(*dorna::g_battleManager, u, &r.story);
        }
        if (dorna::g_battleManager)
            runner::NoteObjects(*dorna::g_battleManager, u, o.updates, r.objectsMost);
        if (o.observe && dorna::g_battleManager) o.observe(*dorna::g_battleManager, u);
        if ((o.hashes || o.fieldRecords) && dorna::g_battleManager) {
            std::vector<statehash::Field> fields;
            statehash::DornaStateHash h(o.fieldRecords ? &fields : nullptr);
            h.Battle(*dorna::g_battleManager);
            r.hashes.push_back(h.Value());
            r.frames.push_back(dorna::g_battleFrame);
            if (o.fieldRecords) r.fields.push_back(std::move(fields));
        }
        if (sceneId != kSceneBattle) break;
        if (o.storyStage > 0 && dorna::g_battleManager) {
            const dorna::Character* now = dorna::g_battleManager->fighters[1];
            if (opponent && now != opponent) break;
            if (!opponent) opponent = now;
            // The story's battle looks for the end of a replay only in its
            // scenes: one recorded to an update bound would play on with
            // the player idle, a fight that was never played.
            if (o.replay == Options::Replay::kPlayBack &&
                dorna::GetReplayRecorder()->IsPlaybackDone())
                break;
        }
        // A stage won goes on into the next one within the battle: the
        // stage asked for ends here.
        if (r.story.winner == 0) break;
    }
    timer.End(&r);
    for (int s = 0; s < 2; ++s)
        if (dorna::g_battleManager && dorna::g_battleManager->fighters[s])
            r.rounds[s] = dorna::g_battleManager->fighters[s]->roundWins;
    std::fesetround(previousRounding);
    match.reset();
    return r;
}

}  // namespace dornarun
