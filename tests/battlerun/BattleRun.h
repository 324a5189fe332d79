// A versus match run headless, as the game sets it up: the battle objects of
// the loader jobs, the match loaded from the match setup record, the battle
// scene stepped once per update with the input words of a script. Used by
// the battlerun program and by the determinism tests in one process.
#pragma once

#include <strings.h>

#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/BattleScene.h"
#include "battle/CharacterManager.h"
#include "battle/ShellSeam.h"
#include "battle/StateHash.h"
#include "engine/InputManager.h"
#include "engine/ShellServices.h"
#include "shell/BattleJobs.h"
#include "shell/BattleSetup.h"
#include "shell/Cards.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "tests/battle/TestFighter.h"
#include "tests/battlerun/RunnerCommon.h"

namespace battlerun {

// The program: "battlerun --help" tells its arguments; the exit status is 0,
// or 2 with one line on standard error (bad arguments, a fatal error).
int Main(int argc, char** argv);

// The character id the test fighter plays under (the id without a fighter).
constexpr int32_t kTestFighterId = 20;

using runner::InputChange;
using runner::ParseInputScript;

struct Options {
    uint32_t seed = 0;
    uint32_t updates = 0;
    int32_t fighters[2] = {kTestFighterId, kTestFighterId};
    bool computer[2] = {false, false};
    int32_t level = 0;  // the computer's difficulty, 0..3 (the match setup sets it)
    bool decks = true;  // each fighter plays its default deck (else no cards)
    // Not empty: a story battle (no scenario runner) whose second player plays
    // by these cards, as a story table's opponent does.
    std::vector<int16_t> storyCards;
    std::vector<InputChange> inputs;  // by update, ascending
    bool hashes = false;
    bool fieldRecords = false;  // also keep every update's fields
    bool draw = false;          // draw every update (the graphics must be started)
    // Called after each update with the battle and the update's index.
    std::function<void(const CBattleManagerBase&, uint32_t)> observe;
};

using runner::Result;

// The character id of a fighter name; -1 when no fighter class has it.
inline int32_t FighterIdByName(const std::string& name) {
    if (name == "test") return kTestFighterId;
    // The lookup gives 0 for a name it does not know: check that id's name.
    const int32_t id = GetCharacterIdByName(name.c_str());
    const char* known = GetCharacterName(id);
    if (!known || strcasecmp(known, name.c_str()) != 0) return -1;
    return g_characterFactorySeam.construct[id] ? id : -1;
}

// Runs one match. The battle singletons must exist (CreateBattleSingletons)
// and the test fighter be registered. The run ends when the battle scene
// leaves or after the updates asked for.
inline Result Run(const Options& o) {
    Result r;
    CInputManagerEx devices[2];
    InputBinding bindings[2] = {{&devices[0], 0}, {&devices[1], 0}};
    for (CInputManagerEx& d : devices) d.external = 1;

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
    if (!o.storyCards.empty()) {
        setup.players[1].controlKind = kControlStoryCards;
        setup.players[1].input = nullptr;
        setup.players[1].deck.assign(o.storyCards.begin(), o.storyCards.end());
    }
    if (o.fighters[0] == o.fighters[1]) ResolvePaletteClash(setup);

    // No player answers menus here: a match ends where the game would open its
    // end-of-match menu (the menu would otherwise hold the scene forever). The
    // entry opens nothing rather than staying empty, which the battle's start
    // would report as a missing install.
    const auto openBattleMenu = g_battleShellSeam.openBattleMenu;
    g_battleShellSeam.openBattleMenu = [](int32_t) {};

    // Loader jobs 2 and 3 run on the loader thread in the game, under the
    // default rounding; only the game loop runs rounding upward.
    DestroyBattleManagers();
    if (o.storyCards.empty())
        CreateVersusBattle();
    else
        CreateStoryBattleNoRunner();
    LoadMatchJob(&setup);
    const int previousRounding = std::fegetround();
    std::fesetround(FE_UPWARD);
    auto scene = std::make_unique<CBattle>();

    // The winner's quote after the match waits for button 1 of the menu
    // input: here a player who confirms every page at once.
    CInputManager* menu = GetMenuInput();
    size_t next = 0;
    const std::clock_t cpuStart = std::clock();
    for (uint32_t u = 0; u < o.updates; ++u) {
        while (next < o.inputs.size() && o.inputs[next].update <= u) {
            devices[0].injected = o.inputs[next].words[0];
            devices[1].injected = o.inputs[next].words[1];
            ++next;
        }
        if (menu) menu->buttons[0] = g_battleManager && g_battleManager->state == kBattleResults;
        const int32_t sceneId = scene->Update();
        if (o.draw) scene->Draw();
        ++r.updates;
        if (o.observe && g_battleManager) o.observe(*g_battleManager, u);
        if (o.hashes || o.fieldRecords) {
            std::vector<statehash::Field> fields;
            statehash::StateHash h(o.fieldRecords ? &fields : nullptr);
            h.Battle(*g_battleManager);
            r.hashes.push_back(h.Value());
            if (o.fieldRecords) r.fields.push_back(std::move(fields));
        }
        if (sceneId != 5) break;
    }
    if (menu) menu->buttons[0] = 0;
    const std::clock_t cpuEnd = std::clock();
    r.cpuMicrosPerUpdate =
        r.updates ? (static_cast<double>(cpuEnd - cpuStart) * 1e6 / CLOCKS_PER_SEC / r.updates)
                  : 0.0;
    for (int s = 0; s < 2; ++s)
        if (g_battleManager && g_battleManager->fighters[s])
            r.rounds[s] = g_battleManager->fighters[s]->roundWins;
    // The scene's deletion would start loader job 5 on the loader thread; the
    // runner unloads the match itself, on this thread.
    std::fesetround(previousRounding);
    const auto startJob = g_shellServices.startLoaderJob;
    g_shellServices.startLoaderJob = nullptr;
    scene.reset();
    g_shellServices.startLoaderJob = startJob;
    UnloadBattleJob();
    DestroyBattleManagers();
    g_battleShellSeam.openBattleMenu = openBattleMenu;
    return r;
}

}  // namespace battlerun
