// Either game run headless on the game loop's own thread, from the logo on,
// with a player's turn between updates: the running game and the scene it
// shows, the player's taps scene by scene, keys held on the keyboard, and
// the run itself. Each game's whole-run tests add its own start.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/Input.h"
#include "common/LoaderJobs.h"
#include "engine/App.h"
#include "engine/FrameClock.h"
#include "engine/InputDevices.h"
#include "engine/Scene.h"
#include "engine/ShellServices.h"
#include "platform/Threads.h"

namespace headless {

// The running game, for the player's turn to read the scene shown.
inline std::atomic<App*> g_app{nullptr};

inline int32_t ShownScene() {
    App* app = g_app.load();
    return app ? app->ShownSceneId() : -1;
}

// The game's own per-turn input step, which the player's turn ends with.
inline void (*g_gameInputStep)() = nullptr;

// One tap: on the scene, after waiting so many turns there since the last.
struct Tap {
    int32_t scene;
    InputWord word;
    int wait;
    uint8_t key = 0;        // a key pressed alone instead of the word (1 Escape)
    bool menuOpen = false;  // only once a menu is open
    bool stop = false;      // ends the game instead (for a turn that takes taps with Take)
};

// The player's taps in order, and the turns counted on the scene shown.
struct TapScript {
    std::vector<Tap> taps;
    size_t next = 0;
    int32_t lastScene = -1;
    int turnsHere = 0;  // since the scene came or the last tap
    int turns = 0;

    // Counts one turn on the scene shown; true when it is a new scene.
    bool Count(int32_t shown) {
        ++turns;
        const bool fresh = shown != lastScene;
        if (fresh) {
            lastScene = shown;
            turnsHere = 0;
        }
        ++turnsHere;
        return fresh;
    }
    // The tap due now, taken, or null: its scene shown, its wait over, a
    // menu open when it asks for one and the caller ready for it.
    const Tap* Due(int32_t shown, bool menuOpen, bool ready = true) {
        if (next >= taps.size()) return nullptr;
        const Tap& t = taps[next];
        if (t.scene != shown || turnsHere < t.wait || (t.menuOpen && !menuOpen) || !ready)
            return nullptr;
        ++next;
        turnsHere = 0;
        return &t;
    }
    // The tap due now, as Due, its word in *word, and the game stopped when
    // the tap says so.
    bool Take(int32_t shown, bool menuOpen, InputWord* word) {
        const Tap* t = Due(shown, menuOpen);
        if (!t) return false;
        *word = t->word;
        if (App* app = g_app.load(); t->stop && app) app->Stop();
        return true;
    }
    std::string Where() const {
        return std::to_string(turns) + " turns, tap " + std::to_string(next) + " on scene " +
               std::to_string(lastScene);
    }
};

// The keyboard's raw state for this turn: these key codes down, every other
// key up. The players' own keys read it; the menus' injected word does not.
inline void HoldKeys(std::initializer_list<uint8_t> codes) {
    uint8_t state[256] = {};
    for (uint8_t code : codes) state[code] = 0x80;
    g_inputDevices.InjectKeyboardState(state);
}

// Runs the game with the scenes `create` makes, `turn` run between updates
// in place of the game's input step (g_gameInputStep), until it ends or
// `seconds` pass; `where` says how far the player got when it did not end.
// The game's shell services are installed and its start-up mode set before;
// the two entries replaced here are put back after.
inline void RunApp(IScene* (*create)(int32_t), void (*turn)(), int seconds,
                   const std::function<std::string()>& where) {
    const ShellServices installed = g_shellServices;
    g_gameInputStep = installed.updateInputsAndMenus;
    g_shellServices.createScene = create;
    g_shellServices.updateInputsAndMenus = turn;
    HoldKeys({});
    FrameClock fastClock(1);
    App app;
    app.SetFrameClock(&fastClock);
    AppParams params;
    params.graphicsOn = params.soundOn = 0;
    params.convertedResources = 1;
    params.sceneManager = new CSceneManager();
    params.fade = new CFade();
    g_app = &app;
    EXPECT_TRUE(app.Init(params));
    for (int i = 0; i < seconds * 500 && app.IsRunning(); ++i) platform::SleepMs(2);
    EXPECT_FALSE(app.IsRunning()) << "still running after " << where();
    g_app = nullptr;
    app.Shutdown();
    // A load the stop cut short still runs on the loader thread: the next
    // run remounts the archives it reads, so it ends here, as at shut-down.
    JoinLoaderThread();
    HoldKeys({});
    g_shellServices.createScene = installed.createScene;
    g_shellServices.updateInputsAndMenus = installed.updateInputsAndMenus;
}

}  // namespace headless
