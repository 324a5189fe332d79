#include "apps/NetSession.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "common/netplay/NetworkSession.h"
#include "common/netplay/RecorderLink.h"
#include "engine/InputWords.h"
#include "engine/ShellServices.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "shell/Cards.h"
#include "shell/Config.h"
#include "shell/ConnectMenu.h"
#include "shell/GameState.h"
#include "shell/Menu.h"
#include "shell/Network.h"
#include "shell/PlayerProfile.h"
#include "shell/ReplayRecorder.h"
#include "shell/Select.h"

namespace {

using netsession::NetMatchSetup;

using RecorderLink = TRecorderLink<ReplayRecorder, GetReplayRecorder>;

// The tables a peer's setup must name entries of: the roster and stages
// this side offers in network play, the colours, and the cards each fighter
// (and every fighter's common set) has.
netsession::SetupLimits MakeLimits(bool reduced) {
    netsession::SetupLimits limits;
    const SelectLists lists = BuildSelectLists(reduced, true);
    int32_t characters = 0, stages = 0, musics = 0;
    for (int32_t id : lists.characters)
        if (id != kRandomCharacterId) characters = std::max(characters, id + 1);
    for (int32_t id : lists.stages) stages = std::max(stages, id + 1);
    for (int32_t id : lists.music) musics = std::max(musics, id + 1);
    limits.characters = limits.reducedCharacters = static_cast<uint8_t>(characters);
    limits.palettes = 8;
    limits.deckSlots = 4;
    limits.stages = static_cast<uint8_t>(std::min(stages, 255));
    limits.musics = static_cast<uint8_t>(std::min(musics, 255));
    limits.devices = 2;  // the device byte is the binding's combo option
    auto cards = std::make_shared<std::map<uint8_t, std::set<uint16_t>>>();
    std::set<uint16_t> common;
    for (const auto& [id, def] : GetCommonCardTable().Cards()) common.insert(id);
    for (int32_t id : lists.characters) {
        if (id == kRandomCharacterId || id < 0 || id > 255) continue;
        CardTable table;
        table.Load(id, false, false);
        std::set<uint16_t>& known = (*cards)[static_cast<uint8_t>(id)];
        known = common;
        for (const auto& [card, def] : table.Cards()) known.insert(card);
    }
    limits.cardExists = [cards](uint8_t character, uint16_t card) {
        const auto it = cards->find(character);
        return it != cards->end() && it->second.count(card) != 0;
    };
    return limits;
}

class GameSession : public CNetworkBase {
public:
    explicit GameSession(bool host) {
        netsession::SessionServices services;
        services.localInput = [this] {
            return localInput ? WordOfCounters(*localInput) : uint16_t{0};
        };
        PlayerProfile* profile = GetPlayerProfile(0);
        services.localDevice = profile ? profile->Binding()->comboOption : 0;
        services.getDeck = [](uint8_t character, uint8_t slot, std::deque<uint16_t>* deck) {
            PlayerProfile* p = GetPlayerProfile(0);
            if (!p) return false;
            CardDeck cards;
            p->GetDeck(&cards, character, slot);
            deck->clear();
            for (int16_t c : cards) deck->push_back(static_cast<uint16_t>(c));
            return true;
        };
        services.recorder = &recorder_;
        // 0 saves every replay, 2 the network ones.
        const uint8_t saving = GetConfig()->replaySaving;
        services.saveWatchedReplays = saving == 0 || saving == 2;
        services.rosterWord = reducedData != 0 ? 1u : 0u;
        services.limits = MakeLimits(reducedData != 0);
        session_ = netsession::NewSession(host, std::move(services));
        server_ = dynamic_cast<netsession::CNetworkServer*>(session_.get());
        client_ = dynamic_cast<netsession::CNetworkClient*>(session_.get());
    }
    ~GameSession() override {
        CloseTransport();
        ReleaseNameTextures();
    }

    bool Host(uint16_t port, const char* name, bool spectators) override {
        session_->SetLocalPlayerName(name, spectators);
        NetplayGameId id, alt;
        GetNetplayGameId(id.bytes);
        GetNetplayGameIdAlt(alt.bytes);
        CNetworkUDP& udp = session_->Udp();
        if (!udp.Open(id, port)) return false;
        // The host keeps its own identifier first; lacking the earlier
        // game's data it also takes joiners of the reduced form.
        if (IsEarlierGameDataMissing()) udp.SetSecondaryGameId(alt);
        udp.SetMaxChildren(1);
        return true;
    }

    bool Join(const char* host, uint16_t port, bool play, const char* name,
              uint16_t localPort) override {
        NetplayGameId id, alt;
        GetIds(&id, &alt);
        CNetworkUDP& udp = session_->Udp();
        if (!udp.Open(id, localPort)) return false;
        udp.SetSecondaryGameId(alt);
        return session_->ConnectTo(host, port, play, name);
    }

    JoinState GetJoinState(int32_t* code) override {
        static_assert(kJoinRejected == int{netsession::kJoinRejected});
        return static_cast<JoinState>(session_->GetJoinState(code));
    }
    bool HasPlayer() override { return server_ && session_->Udp().GetConnectedChildren() > 0; }

    bool SyncScene(uint8_t scene) override { return session_->SyncScene(scene); }
    void SendInput() override { session_->SendInput(); }
    bool PopFrame() override {
        if (!session_->PopFrame()) return false;
        for (int i = 0; i < 2; ++i) networkInputs[i].injected = session_->PlayerInput(i).injected;
        return true;
    }
    bool IsDisconnected() override { return session_->IsDisconnected(); }
    bool Finish() override { return session_->Finish(); }
    void RequestMatchInfo() override { session_->RequestMatchInfo(); }
    uint8_t GetPeerScene() override { return session_->GetPeerScene(); }
    void SetPeerScene(uint8_t scene) override { session_->SetPeerScene(scene); }
    void SetDelay(int8_t delay) override { session_->SetDelay(delay); }
    uint8_t GetDelay() const override { return session_->GetDelay(); }
    void CopyRecordedInputs() override { session_->CopyRecordedInputs(); }
    void FixMatchTotal() override { session_->FixMatchTotal(); }
    void RequestReplay() override { session_->RequestReplay(); }
    void SaveNetworkReplay() override { session_->SaveNetworkReplay(); }

    void CloseTransport() override { session_->Udp().Close(); }
    void ReleaseNameTextures() override {
        for (ManagedHandle& h : nameTextures_) {
            if (h) g_textureManager.Release(h);
            h = 0;
        }
    }
    ManagedHandle NameTexture(int side) const override {
        return side == 0 || side == 1 ? nameTextures_[side] : 0;
    }
    void RenderPlayerNames() override {
        ReleaseNameTextures();
        for (int i = 0; i < 2; ++i) {
            std::memcpy(playerNames[i], session_->PlayerName(i), sizeof playerNames[i]);
            playerNames[i][sizeof playerNames[i] - 1] = '\0';
            // The profiles' own name style, so a peer's name looks like a plate's.
            TextRenderer renderer;
            renderer.SetStyle(PlayerProfile::NameStyle(std::strlen(playerNames[i]), 255, 255, 255));
            nameTextures_[i] = g_textureManager.CreateFromText(playerNames[i], &renderer, 128, 16,
                                                               nullptr, nullptr);
            renderer.Release();
            nameSprites[i].Setup(nameTextures_[i], 0, 0, 128, 16);
        }
    }

protected:
    void ResetSession() override {
        session_->BindPlayers();
        RenderPlayerNames();
    }
    void SendMatchSetup(const BattleSetup& copy) override {
        NetMatchSetup net;
        for (int i = 0; i < 2; ++i) {
            const PlayerSetup& p = copy.players[i];
            net.players[i].character = static_cast<uint8_t>(p.character);
            net.players[i].palette = static_cast<uint8_t>(p.palette);
            net.players[i].deckSlot = static_cast<uint8_t>(p.deckSlot);
        }
        for (int16_t card : copy.players[0].deck)
            net.players[0].deck.push_back(static_cast<uint16_t>(card));
        net.stage = static_cast<uint8_t>(copy.stage);
        net.music = static_cast<uint8_t>(copy.music);
        net.seed = copy.seed;
        session_->SetMatchSetup(net);
    }
    void PollMatchSetup() override {
        NetMatchSetup net;
        if (!session_->GetMatchSetup(&net)) return;
        BattleSetup setup;
        for (int i = 0; i < 2; ++i) {
            const netsession::NetPlayerInfo& p = net.players[i];
            setup.players[i].character = p.character;
            setup.players[i].palette = static_cast<int8_t>(p.palette);
            setup.players[i].deckSlot = static_cast<int8_t>(p.deckSlot);
            for (uint16_t card : p.deck)
                setup.players[i].deck.push_back(static_cast<int16_t>(card));
            // Both sides read each player's buttons with that player's option.
            bindings[i].comboOption = p.device;
        }
        setup.stage = static_cast<int8_t>(net.stage);
        setup.music = static_cast<int8_t>(net.music);
        setup.seed = net.seed;
        ReceiveMatchSetup(setup);
    }

private:
    void GetIds(NetplayGameId* id, NetplayGameId* alt) const {
        // Without the earlier game's data the reduced identifier comes first.
        const bool reduced = IsEarlierGameDataMissing();
        GetNetplayGameId(reduced ? alt->bytes : id->bytes);
        GetNetplayGameIdAlt(reduced ? id->bytes : alt->bytes);
    }

    RecorderLink recorder_;
    std::unique_ptr<netsession::CNetworkBase> session_;
    netsession::CNetworkServer* server_ = nullptr;
    netsession::CNetworkClient* client_ = nullptr;
    ManagedHandle nameTextures_[2] = {};
};

CNetworkBase* MakeSession(bool host) { return new GameSession(host); }

}  // namespace

void InstallNetworkSessions() { SetNetworkFactory(MakeSession); }
