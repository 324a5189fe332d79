// The earlier game's start-up state: its program, archives, start-up tables,
// the game data's start-up and shut-down, and loader job 1.
#pragma once

#include <cstdint>
#include <string>

#include "engine/GameProgram.h"

namespace dorna {

constexpr int32_t kDataVersion = 106;
constexpr int32_t kCharacterCount = 15;
// Weathers 0 to 13, 14 random, 16 none; the effect table also knows 15 and 17.
constexpr int32_t kWeatherEffectKinds = 18;

// Its name, window and archives: "dornab.dat" then "dornaa.dat" (required),
// then "dornac.dat" when there is one.
extern const GameProgram kProgram;
bool MountArchives(std::string* failure);

int32_t GetDataVersion();
// The fighter's folder name below data/csv/ and data/character/; "" for an
// id without a fighter.
const char* GetCharacterName(int32_t id);
// Home stage and theme music of a fighter; -1 for an id without one.
int32_t GetCharacterStage(int32_t id);
int32_t GetCharacterBgm(int32_t id);
// Base id of a weather's announcement effects; -1 for an unknown weather.
int32_t GetWeatherEffectId(int32_t weather);

// The scene manager's start-up and shut-down steps, and loader job 1.
void InitGameData();
void ShutdownGameData();
void LoadCommonResources();

class PlayerProfile;
// Player 1's (side 0) and player 2's profile.
PlayerProfile* GetPlayerProfile(int side);
// A side's default profile file, loaded when the configured one is not.
const char* DefaultProfileFile(int side);
// Makes sure "Profile1P.dat" and "Profile2P.dat" exist in the profile folder
// (saved with the defaults when they cannot be loaded; the game makes no
// folder, so without one nothing is written, nor over a name that a folder
// or FIFO holds).
void CreateDefaultProfiles();

// Both profiles' names rendered for the menus' frame (player 1 blue,
// player 2 red).
void RenderProfileNames();
// Copies the two players' profile file names into the configuration and
// saves it; false when it could not be written (cause, when given, says why).
bool StoreProfileNamesInConfig(std::string* cause = nullptr);

// Escape went down this update (without modifiers).
bool EscapePressed();
// The menu input's confirm button went down this update.
bool ConfirmPressed();

// Fills the engine's and the shared pieces' seams with the earlier game's
// services, and the shell's entries of the battle's seams
// (InstallBattleShellSeams); called once by the program before it starts.
void InstallShellServices();

}  // namespace dorna
