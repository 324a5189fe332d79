// The game-wide state of the shell: game mode and replay state, the match
// setup, the network object, the start-up tables, the loader jobs, and the
// game data's start-up and shut-down.
#pragma once

#include <cstdint>
#include <string>

#include "common/LoaderJobs.h"
#include "shell/BattleSetup.h"

class CNetworkBase;
class PlayerProfile;
class ReplayRecorder;
class ScoreData;
struct Config;

enum GameMode : int32_t {
    kModeStory = 0,
    kModeArcade = 1,
    kModeVersusComputer = 2,
    kModeVersus = 3,
    kModeNetworkHost = 4,
    kModeNetworkClient = 5,
    kModeSpectator = 6,
    kModeStoryBattle = 7,  // the story battle manager without a scenario
    kModePractice = 8,
};

enum ReplayState : int32_t {
    kReplayNone = 0,
    kReplayRecord = 1,
    kReplayPlayBack = 2,
};

// Fills the engine's shell services and the battle's shell seam.
void InstallShellServices();

int32_t GetGameMode();
int32_t GetReplayState();
void SetReplayState(int32_t state);
BattleSetup* GetBattleSetup();
Config* GetConfig();
ScoreData* GetScoreData();
ReplayRecorder* GetReplayRecorder();
PlayerProfile* GetPlayerProfile(int side);
CNetworkBase* GetNetwork();
// Takes ownership; the previous object (if any) is deleted as DeleteNetwork does.
void SetNetwork(CNetworkBase* network);
// Closes the session's transport, releases its name textures and deletes it.
void DeleteNetwork();

// 200, or 200 + 0x10000 without the earlier game's data.
uint32_t GetDataVersion();

// Start-up tables. Keys outside a table give "" or 0.
const char* GetCharacterName(int32_t id);
// The fighter of that name, whatever its letter case; 0 when none has it.
int32_t GetCharacterIdByName(const char* name);
uint8_t GetCharacterStage(int32_t id);
uint8_t GetCharacterBgm(int32_t id);
int32_t GetWeatherEffectId(int32_t weather);
bool IsQuietBgm(uint32_t pathHash);
// 16-byte handshake identifiers: the full game and the reduced form.
void GetNetplayGameId(uint8_t out[16]);
void GetNetplayGameIdAlt(uint8_t out[16]);

// Enters a game mode: resets the setup, gives player 1 the device last used
// on the menus, attaches a network session, starts loader job 2.
void SetGameMode(int32_t mode, int32_t replayState);

// Loader jobs (common/LoaderJobs.h): 1 common resources, 2 battle objects of
// the game mode, 3 load the match, 4 the next story or arcade opponent, 5
// unload the match.
// The jobs' own work, for a test's work to pass on to.
void RunDefaultLoaderJob(int32_t job);

// The small digit font of the frame-rate read-out (loader job 1).
class CNumber;
CNumber& GetNumberFont();
void LoadNumberFont();
void ReleaseNumberFont();

// The scene manager's start-up and shut-down steps. Start-up is split so
// the window and the logo need not wait for the game data: StartGameData
// (the scene manager's step: input routing, the game's folders) marks the
// data as loading, loader job 1 loads it (LoadGameData: menus, sprite
// effect, configuration and profiles, cards, score) and ends the loading
// however it went. While it loads, the per-turn menu update and overlay
// leave the menus alone, the logo stays, and any other scene's creation
// waits in WaitForGameData. InitGameData is both steps on the calling
// thread (tools and tests). Before any start-up, and after shut-down, the
// data counts as ready: whoever runs without the start-up loads its own.
void StartGameData();
void LoadGameData();
void InitGameData();
void ShutdownGameData();
// Loader job 1's end: the data is ready (or, failed, never will be).
void EndGameDataLoad(bool loaded);
// False while the data loads, and after a failed load.
bool IsGameDataReady();
// Blocks while the data loads; false when its load failed.
bool WaitForGameData();

void LoadConfigAndProfiles();
void ReloadPlayerProfiles();
void EnsureDefaultProfiles();
// A side's default profile file, loaded when the configured one is not.
const char* DefaultProfileFile(int side);
// The current profiles' names into the configuration, which is saved; false
// (the cause in cause when given) when the save failed.
bool StoreProfileNamesInConfig(std::string* cause = nullptr);
// Whether there is a replay to offer: recording, and a battle update of a
// match recorded (a story left in its first scene holds none).
bool HasReplayToSave();
// Writes the recorded replay; only while HasReplayToSave. False when no file
// was written (nothing to save, or the write failed).
bool SaveCurrentReplay();
