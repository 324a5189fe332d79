// The AI tool's hold on the game: finding its window (starting it once when
// it is not running), opening its process for reading, and the poll that
// follows its scenes, reads the battle and keeps the keys and the console
// title in step.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "aitool/AiSettings.h"
#include "aitool/Console.h"
#include "aitool/GameMemory.h"
#include "aitool/KeySynth.h"
#include "platform/Desktop.h"
#include "platform/ProcessAccess.h"

namespace aitool {

class AiTool {
public:
    explicit AiTool(AiSettings& settings);

    // Searches until the game's window and process are open, or `keepGoing`
    // says stop (false then). The first search of a run that does not find
    // the window says once that the tool waits for the game.
    bool Attach(const std::function<bool()>& keepGoing);
    // One poll of the game's state; false when the game is gone and no new
    // attachment was made. A game whose process has ended is said gone on
    // the console and searched for again (started again only on F10).
    bool Poll(const std::function<bool()>& keepGoing);
    // Whether the game attached to still runs; false when none is attached.
    bool GameRunning() const;
    void UpdateTitle();

    // Called when a battle begins (the script host restarts its script).
    std::function<void()> onBattleStart;
    // Called at every turn of the search for the game (the script host's
    // hot keys); the search ends when `keepGoing` says so.
    std::function<void()> onSearch;

    AiSettings& settings;
    platform::Desktop desktop;
    GameView view;
    KeySynth keys;
    Console console;
    uint8_t scene = 255, previousScene = 255;
    // Set when a first copy of the tool ran as this one started: its
    // setting's side was turned over.
    bool secondCopy = false;
    std::string gamePath;  // the game's program, from its process
    uint64_t window = 0;

private:
    class ProcessSource : public MemorySource {
    public:
        platform::ProcessMemory process;
        size_t Read(uint32_t address, void* out, size_t n) override {
            return process.Read(address, out, n);
        }
    };
    ProcessSource source_;
    // Set once the game has been started or found: it is started at most
    // once per run, later only on F10.
    bool startTried_ = false;
    bool accessHintShown_ = false;
    bool waitingSaid_ = false;
    int startedPid_ = 0;
    int sideSaid_ = -1;  // the side last said on the console, -1 none yet
};

}  // namespace aitool
