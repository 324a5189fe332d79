#include "battle/CharacterManager.h"

#include "battle/ShellSeam.h"

CharacterFactorySeam g_characterFactorySeam;

bool CanBuildCharacter(int32_t id) { return g_characterFactorySeam.CanBuild(id); }
CharacterManager* g_characterManager = nullptr;
uint8_t g_topFighter = 0;

Character* VelkaCharacters::Build(const PlayerSetup& setup) {
    Character* c = g_characterFactorySeam.Construct(setup.character, setup);
    if (!c) return nullptr;
    c->LoadResources();
    if (g_battleShellSeam.setCharacterPlayed) g_battleShellSeam.setCharacterPlayed(setup.character);
    return c;
}

uint8_t VelkaCharacters::ChooseTopFighter(const Character& first, const Character& second) {
    ::ChooseTopFighter(first, second);
    return g_topFighter;
}

void VelkaCharacters::Register(CharacterManager* manager) { g_characterManager = manager; }

void VelkaCharacters::Unregister(CharacterManager* manager) {
    if (g_characterManager == manager) g_characterManager = nullptr;
}

void ChooseTopFighter(const Character& first, const Character& second) {
    // The boss is never drawn over the player.
    if (second.characterId == kBossCharacterId)
        g_topFighter = 0;
    else
        g_topFighter =
            ChooseTopByAttack(first.actionId, second.actionId, kActionFirstAttack, g_topFighter);
}

// Built once here for the whole later game.
template class TCharacterManager<VelkaCharacters>;
