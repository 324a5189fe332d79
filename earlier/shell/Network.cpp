#include "earlier/shell/Network.h"

#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include "common/Input.h"
#include "common/netplay/RecorderLink.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Cards.h"
#include "earlier/shell/Config.h"
#include "earlier/shell/ConnectMenu.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/Menu.h"
#include "earlier/shell/PlayerProfile.h"
#include "earlier/shell/ReplayRecorder.h"
#include "earlier/shell/ScoreData.h"
#include "earlier/shell/Select.h"
#include "earlier/shell/ShellMenus.h"
#include "earlier/shell/Title.h"
#include "engine/InputWords.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "platform/Text.h"

namespace dorna {

namespace {

using RecorderLink = TRecorderLink<ReplayRecorder, GetReplayRecorder>;

struct NetworkState {
    std::unique_ptr<Network> network;
    RecorderLink recorder;
    CInputManager* localInput = nullptr;
    CInputManager* deviceInput = nullptr;
    ManagedHandle names[2] = {};
};

NetworkState& State() {
    static NetworkState state;
    return state;
}

void ReleaseNames() {
    for (ManagedHandle& h : State().names) {
        if (h) g_textureManager.Release(h);
        h = 0;
    }
}

// The players' names in the profiles' style: the host's in light blue, the
// client's in light red, as the session's two names.
void RenderNames() {
    ReleaseNames();
    const Network* n = GetNetwork();
    if (!n) return;
    static const uint8_t kColours[2][3] = {{160, 160, 255}, {255, 128, 128}};
    for (int side = 0; side < 2; ++side) {
        TextStyle style;
        style.SetFace(platform::Utf8ToCp932("ＭＳ ゴシック").c_str());
        style.height = 14;
        style.weight = 300;
        style.outline = 1;
        style.SetGradient(255, 255, 255, kColours[side][0], kColours[side][1], kColours[side][2]);
        TextRenderer renderer;
        renderer.SetStyle(style);
        State().names[side] = g_textureManager.CreateFromText(n->PlayerName(side), &renderer, 256,
                                                              64, nullptr, nullptr);
        renderer.Release();
    }
}

// The tables a peer's setup must name entries of: the fighters this side
// can build, their cards (and the common ones), the stages and music of the
// full stage list, the two palettes and the two input options.
netsession::SetupLimits MakeLimits() {
    netsession::SetupLimits limits;
    limits.characters = limits.reducedCharacters = static_cast<uint8_t>(kCharacterIdCount);
    limits.characterExists = [](uint8_t id) { return g_characterFactorySeam.CanBuild(id); };
    limits.palettes = 2;
    limits.deckSlots = 1;
    int32_t stages = 0, musics = 0;
    for (const StageEntry& e : BuildStageList(0x100)) {
        stages = std::max(stages, e.stage + 1);
        musics = std::max({musics, e.music + 1, e.altMusic + 1});
    }
    limits.stages = static_cast<uint8_t>(std::min(stages, 255));
    limits.musics = static_cast<uint8_t>(std::min(musics, 255));
    limits.devices = 2;
    auto cards = std::make_shared<std::map<uint8_t, std::set<uint16_t>>>();
    std::set<uint16_t> common;
    for (const auto& [id, def] : GetCommonCards().Cards()) common.insert(id);
    for (int32_t id = 0; id < kCharacterIdCount; ++id) {
        if (!g_characterFactorySeam.CanBuild(id)) continue;
        std::set<uint16_t>& known = (*cards)[static_cast<uint8_t>(id)];
        known = common;
        CardTable table;
        const std::string folder = GetCharacterName(id);
        table.LoadCsv(folder, "data/csv/" + folder + "/spellcard.csv", false);
        for (const auto& [card, def] : table.Cards()) known.insert(card);
    }
    // A deck read from a missing table is twenty zeros: 0 is an empty place.
    limits.cardExists = [cards](uint8_t character, uint16_t card) {
        if (card == 0) return true;
        const auto it = cards->find(character);
        return it != cards->end() && it->second.count(card) != 0;
    };
    return limits;
}

netsession::SessionServices MakeServices() {
    netsession::SessionServices services;
    services.localInput = [] {
        const CInputManager* in = State().localInput;
        return in ? static_cast<uint16_t>(WordOfCounters(*in)) : uint16_t{0};
    };
    PlayerProfile* profile = GetPlayerProfile(0);
    services.localDevice = profile ? profile->Slot()->option : 0;
    services.getDeck = [](uint8_t character, uint8_t, std::deque<uint16_t>* deck) {
        PlayerProfile* p = GetPlayerProfile(0);
        ProfileDeck cards;
        if (!p || !p->GetDeck(character, &cards)) return false;
        deck->clear();
        for (int16_t c : cards) deck->push_back(static_cast<uint16_t>(c));
        return true;
    };
    services.recorder = &State().recorder;
    services.saveWatchedReplays = ReadSaveNetworkReplay();
    services.limits = MakeLimits();
    services.rosterWord = GetScoreData()->progressAll;
    return services;
}

}  // namespace

Network* GetNetwork() { return State().network.get(); }

Network* CreateNetwork(bool host) {
    DeleteNetwork();
    State().network = std::make_unique<Network>(host, MakeServices());
    return GetNetwork();
}

void DeleteNetwork() {
    NetworkState& s = State();
    if (!s.network) return;
    s.network.reset();
    ReleaseNames();
    s.localInput = s.deviceInput = nullptr;
}

CInputManager* GetNetworkLocalInput() { return State().localInput; }
void SetNetworkLocalInput(CInputManager* input) { State().localInput = input; }
void RestoreNetworkLocalInput() { State().localInput = State().deviceInput; }

void AttachNetworkPlayers(int32_t mode, CInputManager* device) {
    Network* n = GetNetwork();
    if (!n) return;
    State().localInput = State().deviceInput = device;
    n->AttachLocalPlayer();
    RenderNames();
    if (mode == kModeHost || mode == kModeClient) {
        SetPlayerInputManager(0, &n->networkInputs[0]);
        SetPlayerInputManager(1, &n->networkInputs[1]);
    }
}

ManagedHandle GetNetworkNameTexture(int side) {
    return side == 0 || side == 1 ? State().names[side] : 0;
}

void InstallNetwork() {
    g_titleSeam.deleteNetwork = DeleteNetwork;
    g_selectSeam.networkUnlockWord = [] {
        const Network* n = GetNetwork();
        return n ? n->UnlockWord() : 0u;
    };
    g_menuSeam.networkExists = [] { return GetNetwork() != nullptr; };
    g_menuSeam.networkName = GetNetworkNameTexture;
    InstallScoreGate();
    g_shellMenuMakers.connectMenu = MakeConnectMenu;
}

void InstallScoreGate() {
    ScoreGate gate;
    gate.frozen = [] { return GetReplayState() == kReplayPlayBack || GetNetwork() != nullptr; };
    // Without it no story battle counted a card met or beaten.
    gate.storyMode = [] { return GetGameMode() == kModeStory; };
    SetScoreGate(gate);
}

}  // namespace dorna
