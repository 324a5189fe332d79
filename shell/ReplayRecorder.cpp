#include "shell/ReplayRecorder.h"

#include "battle/CharacterManager.h"
#include "common/ReplayRecorderImpl.h"
#include "engine/FileAccess.h"
#include "shell/GameState.h"
#include "shell/ReplayName.h"

template class TReplayRecorder<VelkaReplayTraits>;

uint32_t VelkaReplayTraits::DataVersion() { return GetDataVersion(); }

void VelkaReplayTraits::StoreSetup(const Setup& setup, ReplayMatch& m) {
    for (int p = 0; p < 2; ++p) {
        const PlayerSetup& ps = setup.players[p];
        m.character[p] = static_cast<uint8_t>(ps.character);
        m.palette[p] = static_cast<uint8_t>(ps.palette);
        m.decks[p] = ps.deck;
        m.side[p] = ps.side;
        m.controlKind[p] = ps.controlKind;
    }
    m.difficulty = static_cast<uint8_t>(setup.difficulty);
    m.stage = static_cast<uint8_t>(setup.stage);
    m.music = static_cast<uint8_t>(setup.music);
    m.seed = setup.seed;
}

void VelkaReplayTraits::LoadSetup(const ReplayMatch& m, Setup& setup) {
    for (int p = 0; p < 2; ++p) {
        PlayerSetup& ps = setup.players[p];
        ps.character = m.character[p];
        ps.palette = static_cast<int8_t>(m.palette[p]);
        ps.deck = m.decks[p];
        ps.side = m.side[p];
        ps.controlKind = m.controlKind[p];
    }
    setup.difficulty = m.difficulty;
    setup.stage = static_cast<int8_t>(m.stage);
    setup.music = static_cast<int8_t>(m.music);
    setup.seed = m.seed;
}

bool VelkaReplayTraits::InNetworkPlay() { return GetNetwork() != nullptr; }

bool VelkaReplayTraits::CanBuildCharacter(int32_t id) { return ::CanBuildCharacter(id); }

std::string VelkaReplayTraits::CharacterName(uint8_t id) { return GetCharacterName(id); }

std::string VelkaReplayTraits::BaseName(uint8_t mode, const std::string (&fighters)[2],
                                        const std::string& name1, const std::string& name2,
                                        const std::tm& now) {
    ReplayNameParts parts;
    parts.mode = mode;
    parts.player[0] = name1;
    parts.player[1] = name2;
    parts.fighter[0] = fighters[0];
    parts.fighter[1] = fighters[1];
    std::string pattern;
    IniFile ini;
    if (ini.Open("configexvlk.ini")) {
        char buffer[260] = {};
        ini.GetString("replay", IsStoryReplayMode(mode) ? "file_story" : "file_vs", buffer,
                      sizeof buffer);
        pattern = buffer;
    }
    return BuildReplayBaseName(pattern, now, parts);
}
