#include "earlier/battle/CharacterManager.h"

#include <cstdio>

#include "earlier/battle/ActionIds.h"
#include "earlier/battle/BattleSingletons.h"
#include "earlier/battle/ICharacterObjectManager.h"

namespace dorna {

CharacterFactorySeam g_characterFactorySeam;

int32_t BuildableFighterFrom(int32_t id, int32_t count) {
    for (int32_t k = 0; k < count; ++k) {
        const int32_t candidate = (id + k) % count;
        if (g_characterFactorySeam.CanBuild(candidate)) return candidate;
    }
    return -1;
}
CharacterManager* g_characterManager = nullptr;
uint8_t g_topFighter = 0;

Character* EarlierCharacters::Build(const PlayerSetup& setup) {
    Character* c = g_characterFactorySeam.Construct(setup.character, setup);
    if (!c) {
        std::fprintf(stderr, "battle: no fighter for character %u (side %d)\n", setup.character,
                     static_cast<int>(setup.side));
        return nullptr;
    }
    c->LoadResources();
    return c;
}

uint8_t EarlierCharacters::ChooseTopFighter(const Character& first, const Character& second) {
    g_topFighter =
        ChooseTopByAttack(first.actionId, second.actionId, kActionFirstAttack, g_topFighter);
    return g_topFighter;
}

void EarlierCharacters::Register(CharacterManager* manager) { g_characterManager = manager; }

void EarlierCharacters::Unregister(CharacterManager* manager) {
    if (g_characterManager == manager) g_characterManager = nullptr;
}

void InstallCharacterManagerMakers() {
    g_battleObjectMakers.createCharacterManager = [] {
        if (!g_characterManager) new CharacterManager;
    };
    g_battleObjectMakers.destroyCharacterManager = [] { delete g_characterManager; };
}

}  // namespace dorna

// Built once here for the whole earlier game.
template class TCharacterManager<dorna::EarlierCharacters>;
