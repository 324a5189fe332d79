// The fighters of a battle: four character slots (0 and 1 the players, 2
// and 3 extra characters of story scenes), the characters that take part in
// the frame, the character factory, and the loader and deleter threads that
// build fighters in the background and delete them at idle priority.
#pragma once

#include <cstdint>

#include "battle/Character.h"
#include "common/battle/CharacterManagerCore.h"

constexpr int32_t kCharacterIdCount = 22;  // 0..19 playable, 20 none, 21 the boss
constexpr int32_t kBossCharacterId = 21;
constexpr int kCharacterSlots = 4;

// The fighter classes by CharacterId. Each fighter's owner installs its
// constructor; an id without one creates nothing.
using CharacterFactorySeam = TCharacterFactorySeam<Character, PlayerSetup, kCharacterIdCount>;
extern CharacterFactorySeam g_characterFactorySeam;
// Whether a fighter class for the id is installed (while only some fighters
// exist, the screens and the arcade offer only these).
bool CanBuildCharacter(int32_t id);

// The top-fighter choice of DrawCharacters between the two players.
void ChooseTopFighter(const Character& first, const Character& second);
// Index (0 or 1) of the player drawn on top.
extern uint8_t g_topFighter;

struct VelkaCharacters {
    using CharacterType = Character;
    using Setup = PlayerSetup;
    static constexpr int32_t kSlots = kCharacterSlots;
    // Constructs and loads the fighter; null for an id without a class.
    static Character* Build(const PlayerSetup& setup);
    static uint8_t ChooseTopFighter(const Character& first, const Character& second);
    static void Register(TCharacterManager<VelkaCharacters>* manager);
    static void Unregister(TCharacterManager<VelkaCharacters>* manager);
};

using CharacterManager = TCharacterManager<VelkaCharacters>;
extern CharacterManager* g_characterManager;
extern template class TCharacterManager<VelkaCharacters>;
