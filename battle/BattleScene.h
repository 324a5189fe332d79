// The battle scene (scene id 5): steps and draws the current battle manager
// and turns its result into the next scene. Also the stage music table.
#pragma once

#include <cstdint>
#include <map>

#include "engine/Scene.h"

class CBattle : public IScene {
public:
    CBattle() = default;
    // Starts loader job 5, which unloads the match, unless Leave has.
    ~CBattle() override;

    int32_t Update() override;
    bool Draw() override;
    // Starts loader job 5 at once: scenes are deleted on their own thread,
    // later than the next scene starts, and an unload started from there
    // could follow the next match's load and take its fighters.
    void Leave(int32_t nextId) override;

    uint8_t drawToggle = 0;

private:
    void StartUnload();
    bool unloadStarted_ = false;
};

// The scene after a battle result (0 stay, 1 leave, 2 title, 3 ending).
int32_t BattleResultToScene(int32_t result, int32_t gameMode, bool playingBack);

// Music file name hash -> music plate id (music id + 900), built by
// BuildStageMusicTable for the 29 stage tracks.
extern std::map<uint32_t, int32_t> g_stageMusicIds;
void BuildStageMusicTable();
// The music ids of the stage tracks, in table order.
extern const int32_t kStageMusicIds[29];
