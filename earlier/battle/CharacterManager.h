// The characters of a battle: three slots (0 the left player, 1 the right
// player, 2 the next story opponent or a scripted extra), the characters
// that take part in the update, the fighter factory by character id, and
// the loader and deleter threads.
#pragma once

#include <cstdint>

#include "common/battle/CharacterManagerCore.h"
#include "earlier/battle/Character.h"

namespace dorna {

// Character ids 0 to 14; the select screens, profiles, replays, the netplay
// setup and the outside AI player share them.
constexpr int32_t kCharacterIdCount = 15;
constexpr int32_t kCharacterSlots = 3;

// The fighter classes by character id, installed by the fighters' owner at
// the program's wiring point. An id without a class, and any id from 15 on,
// creates nothing.
using CharacterFactorySeam = TCharacterFactorySeam<Character, PlayerSetup, kCharacterIdCount>;
extern CharacterFactorySeam g_characterFactorySeam;

// The first of id, id + 1, ... (wrapping below count) the factory can build;
// -1 when it can build none of them. Where a fighter is drawn, one without a
// class gives way to it, and the draw stays what it was.
int32_t BuildableFighterFrom(int32_t id, int32_t count);

// The player (0 or 1) drawn on top, kept between updates.
extern uint8_t g_topFighter;

struct EarlierCharacters {
    using CharacterType = Character;
    using Setup = PlayerSetup;
    static constexpr int32_t kSlots = kCharacterSlots;
    // Constructs the fighter and loads its resources; null, with a log
    // line, for an id without a class.
    static Character* Build(const PlayerSetup& setup);
    static uint8_t ChooseTopFighter(const Character& first, const Character& second);
    static void Register(TCharacterManager<EarlierCharacters>* manager);
    static void Unregister(TCharacterManager<EarlierCharacters>* manager);
};

using CharacterManager = TCharacterManager<EarlierCharacters>;
extern CharacterManager* g_characterManager;

// The battle singletons' entries that make and delete the manager.
void InstallCharacterManagerMakers();

}  // namespace dorna

extern template class TCharacterManager<dorna::EarlierCharacters>;
