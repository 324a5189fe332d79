// Sessions on the datagram hub for tests and the node program: a recorder
// stand-in, the setup tables the sessions check peers against, thread-free
// sessions stepped on the hub's virtual clock, and drivers that do what the
// network scenes do (select, setup exchange, battle, watching) around a
// battle callback.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/netplay/NetworkSession.h"
#include "tests/netplay/hub/NetTestSupport.h"

namespace sessiontest {

using namespace netsession;

// The recorder of one node: the words of the current match and how many
// the watching battle has played. Locked, as the game's recorder is: a
// spectator's receive thread pushes while its game thread plays.
class FakeRecorder : public ISessionRecorder {
public:
    void CopyInputsTo(std::deque<uint16_t>* out) override {
        std::lock_guard<std::mutex> lock(m_);
        for (size_t i = out->size(); i < words.size(); ++i) out->push_back(words[i]);
    }
    void PushInput(uint16_t word) override {
        std::lock_guard<std::mutex> lock(m_);
        words.push_back(word);
    }
    uint32_t UnplayedWords() override {
        std::lock_guard<std::mutex> lock(m_);
        return static_cast<uint32_t>(words.size() - played);
    }
    void ClearCurrentInputs() override {
        std::lock_guard<std::mutex> lock(m_);
        words.clear();
        played = 0;
    }
    bool SaveReplay(const char* name1, const char* name2) override {
        std::lock_guard<std::mutex> lock(m_);
        saved.push_back(words);
        savedNames.emplace_back(std::string(name1) + "|" + name2);
        return true;
    }
    // The next frame's pair for a watching battle.
    bool PlayPair(uint16_t* p1, uint16_t* p2) {
        std::lock_guard<std::mutex> lock(m_);
        if (words.size() - played < 2) return false;
        *p1 = words[played++];
        *p2 = words[played++];
        return true;
    }

    // Read by tests once the nodes are still.
    std::deque<uint16_t> words;
    size_t played = 0;
    std::vector<std::deque<uint16_t>> saved;
    std::vector<std::string> savedNames;

private:
    std::mutex m_;
};

inline SetupLimits TestLimits() {
    SetupLimits limits;
    limits.characters = 8;
    limits.reducedCharacters = 8;
    limits.palettes = 8;
    limits.deckSlots = 4;
    limits.stages = 12;
    limits.musics = 12;
    limits.devices = 4;
    limits.cardExists = [](uint8_t, uint16_t card) { return card >= 100 && card < 700; };
    return limits;
}

// A deck per (character, slot), the same on every node.
inline std::deque<uint16_t> TestDeck(uint8_t character, uint8_t slot) {
    std::deque<uint16_t> deck;
    for (int i = 0; i < 20; ++i)
        deck.push_back(static_cast<uint16_t>(100 + character * 40 + slot * 10 + i % 7));
    return deck;
}

// Scripted input words from a seed: the same seed, the same words.
class ScriptedInput {
public:
    explicit ScriptedInput(uint64_t seed) : state_(seed * 2654435761u + 1) {}
    uint16_t Next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        // The high bits, with a bit above the ten the session keeps.
        return static_cast<uint16_t>(state_ >> 48) | 0x8000;
    }

private:
    uint64_t state_;
};

struct Peer {
    FakeRecorder recorder;
    ScriptedInput script;
    // The local player's words when set, else the script's.
    std::function<uint16_t()> input;
    std::unique_ptr<CNetworkBase> session;
    INetworkUDPEventProc* sink = nullptr;
    CNetworkClient* client = nullptr;
    CNetworkServer* server = nullptr;

    Peer(bool host, uint64_t seed, uint8_t device, SetupCodec codec = {}) : script(seed) {
        SessionServices services;
        services.localInput = [this] { return input ? input() : script.Next(); };
        services.localDevice = device;
        services.getDeck = [](uint8_t c, uint8_t s, std::deque<uint16_t>* deck) {
            *deck = TestDeck(c, s);
            return true;
        };
        services.recorder = &recorder;
        services.saveWatchedReplays = true;
        services.limits = TestLimits();
        services.setupCodec = codec;
        if (host) {
            auto* s = new CNetworkServer(services);
            server = s;
            session.reset(s);
        } else {
            auto* c = new CNetworkClient(services);
            client = c;
            session.reset(c);
        }
    }
};

// Words that bring two Bexlas of the earlier game to a knock-out within a
// few thousand frames: the host walks in and attacks on a cycle; the client
// presses now and then from its script, so both players' words shape the
// match.
inline std::function<uint16_t()> KnockOutInput(Peer& peer, bool host) {
    if (host) {
        return [frame = uint32_t{0}]() mutable { return uint16_t(frame++ % 8 < 4 ? 0x18 : 0x08); };
    }
    return [&peer] {
        const uint16_t w = peer.script.Next();
        return uint16_t(w % 10 == 0 ? w >> 4 : 0);
    };
}

// Host, client and spectators on a virtual-clock hub, stepped together.
class SessionMesh {
public:
    explicit SessionMesh(uint64_t seed) : hub(seed, true) { timings.maxMisses = 10; }

    Peer& Add(bool host, uint32_t ip, uint16_t port, uint64_t seed, uint8_t device = 0) {
        peers_.push_back(std::make_unique<Peer>(host, seed, device, codec));
        Peer& peer = *peers_.back();
        UdpOptions options;
        options.sockets = hub.AddMachine(ip);
        options.clock = hub.Clock();
        options.threads = false;
        options.timings = timings;
        peer.session->Udp().Open(gameId, port, options);
        peer.session->BindPlayers();
        return peer;
    }

    // One 4 ms step of the network.
    void Step() {
        hub.Advance(kStepMs);
        now_ += kStepMs;
        for (auto& p : peers_) p->session->Udp().PumpReceive();
        for (auto& p : peers_) {
            CNetworkUDP& udp = p->session->Udp();
            if (now_ % timings.probeCycleMs < kStepMs) udp.ProbeTick();
            if (now_ % timings.keepAlivePeriodMs < kStepMs) udp.KeepAliveTick();
            udp.PumpSend();
        }
    }
    // One 16 ms display frame of the network.
    void Frame() {
        for (int i = 0; i < 4; ++i) Step();
    }
    bool RunUntil(const std::function<bool()>& condition, uint32_t maxMs = 60000) {
        for (uint32_t t = 0; t < maxMs; t += kStepMs) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }

    static constexpr uint32_t kStepMs = 4;
    UdpTimings timings;
    // The game's values, for peers added afterwards.
    NetplayGameId gameId = nettest::GameId(0);
    SetupCodec codec;
    nethub::DatagramHub hub;

private:
    std::vector<std::unique_ptr<Peer>> peers_;
    uint32_t now_ = 0;
};

// The pairs of words a match was played with, frame by frame.
using Pairs = std::vector<std::pair<uint16_t, uint16_t>>;

// What a battle does with one frame's pair; returns true when the match has
// ended with this frame.
using BattleFrame = std::function<bool(uint16_t p1, uint16_t p2)>;
// Starts a match from the setup both sides agreed on.
using BattleStart = std::function<void(const NetMatchSetup&)>;

// A player's scenes: select (a fixed number of frames), the setup
// exchange, battle until the battle callback ends it or the peer leaves.
class PlayerDriver {
public:
    enum Phase { kSelectEnter, kSelect, kSetup, kBattleEnter, kBattle, kDone };

    PlayerDriver(Peer& peer, bool /*host*/, int selectFrames, int matches, BattleStart start,
                 BattleFrame frame)
        : peer_(peer),
          selectFrames_(selectFrames),
          matches_(matches),
          start_(std::move(start)),
          frame_(std::move(frame)) {}

    // One display frame of the current scene.
    void Update() {
        CNetworkBase& s = *peer_.session;
        switch (phase_) {
            case kSelectEnter:
                if (s.SyncScene(kSceneSelect)) {
                    phase_ = kSelect;
                    selected_ = 0;
                }
                break;
            case kSelect:
                s.SendInput();
                while (s.PopFrame()) {
                    if (++selected_ == selectFrames_) {
                        NetMatchSetup setup;
                        setup.players[0] = {3, 1, 2, TestDeck(3, 2), 0};
                        setup.players[1] = {3, 2, 1, {}, 0};
                        setup.stage = static_cast<uint8_t>(matchesPlayed_ % 12);
                        setup.music = 4;
                        setup.seed = 0x5EED0000u + matchesPlayed_;
                        s.SetMatchSetup(setup);
                        phase_ = kSetup;
                        break;
                    }
                }
                break;
            case kSetup:
                if (s.Finish()) {
                    s.RequestMatchInfo();
                    if (s.GetMatchSetup(&agreed)) {
                        peer_.recorder.ClearCurrentInputs();
                        start_(agreed);
                        phase_ = kBattleEnter;
                    }
                }
                break;
            case kBattleEnter:
                if (s.SyncScene(kSceneBattle)) phase_ = kBattle;
                break;
            case kBattle: {
                s.SendInput();
                if (s.GetPeerScene() == kSceneSelect) {
                    s.FixMatchTotal();
                    EndMatch();
                    break;
                }
                bool ended = false;
                while (!ended && s.PopFrame()) {
                    const uint16_t p1 = s.PlayerInput(0).injected, p2 = s.PlayerInput(1).injected;
                    peer_.recorder.PushInput(p1);
                    peer_.recorder.PushInput(p2);
                    ended = frame_(p1, p2);
                }
                s.CopyRecordedInputs();
                if (ended) {
                    s.FixMatchTotal();
                    EndMatch();
                }
                break;
            }
            case kDone: break;
        }
    }

    Phase phase() const { return phase_; }
    int matchesPlayed() const { return matchesPlayed_; }
    NetMatchSetup agreed;

private:
    void EndMatch() {
        ++matchesPlayed_;
        phase_ = matchesPlayed_ == matches_ ? kDone : kSelectEnter;
    }

    Peer& peer_;
    int selectFrames_;
    int matches_;
    BattleStart start_;
    BattleFrame frame_;
    Phase phase_ = kSelectEnter;
    int selected_ = 0;
    int matchesPlayed_ = 0;
};

// A spectator's scenes: wait for a setup, watch the match from the
// recorder, save it at its end.
class WatchDriver {
public:
    WatchDriver(Peer& peer, BattleStart start, BattleFrame frame)
        : peer_(peer), start_(std::move(start)), frame_(std::move(frame)) {}

    void Update() {
        CNetworkBase& s = *peer_.session;
        s.RequestReplay();
        if (!watching_) {
            NetMatchSetup setup;
            if (s.GetMatchSetup(&setup)) {
                peer_.recorder.ClearCurrentInputs();
                start_(setup);
                watching_ = true;
            }
            return;
        }
        if (s.GetPeerScene() != kSceneSelect) {
            if (!s.PopFrame()) return;
            do {
                uint16_t p1, p2;
                if (!peer_.recorder.PlayPair(&p1, &p2)) break;
                if (frame_(p1, p2)) {
                    ended_ = true;
                    break;
                }
            } while (s.PopFrame());
            if (!ended_) return;
        }
        s.SaveNetworkReplay();
        ++watched_;
        watching_ = false;
        ended_ = false;
    }

    int watched() const { return watched_; }

private:
    Peer& peer_;
    BattleStart start_;
    BattleFrame frame_;
    bool watching_ = false;
    bool ended_ = false;
    int watched_ = 0;
};

// One match of a host, a client joined to play and a spectator on the mesh:
// what each played, frame by frame, and the spectator's saved replay.
struct ThreePeerMatch {
    Pairs pairs[3];  // host, client, spectator (live)
    uint32_t seeds[3] = {};
    std::deque<uint16_t> saved;  // the spectator's replay; empty when none
    bool done = false;           // every peer finished within the time
};

// The three join (the spectator once the client is in), the faults are set,
// and a match of `updates` frames is played. setInputs, when given, sets
// the host's and the client's words once they exist.
inline ThreePeerMatch PlayThreePeerMatch(
    SessionMesh& mesh, size_t updates, const nethub::HubFaults& faults,
    const std::function<void(Peer& host, Peer& client)>& setInputs = {}) {
    ThreePeerMatch m;
    Peer& hostPeer = mesh.Add(true, nettest::Ip(10, 0, 0, 1), 10800, 101, 1);
    Peer& clientPeer = mesh.Add(false, nettest::Ip(10, 0, 0, 2), 0, 202, 2);
    if (setInputs) setInputs(hostPeer, clientPeer);
    hostPeer.session->SetLocalPlayerName("One", true);
    hostPeer.session->Udp().SetMaxChildren(1);
    clientPeer.session->ConnectTo("10.0.0.1", 10800, true, "Two");
    if (!mesh.RunUntil([&] { return clientPeer.client->JoinResult() == 16; })) return m;
    Peer& watchPeer = mesh.Add(false, nettest::Ip(10, 0, 0, 3), 0, 303);
    const std::vector<uint8_t> watchHello = CNetworkClient::MakeHello(false, nullptr);
    watchPeer.session->Udp().Connect("10.0.0.1", 10800, watchHello.data(), 40);
    if (!mesh.RunUntil([&] { return watchPeer.client->IsWatching(); })) return m;
    mesh.hub.SetFaults(faults);

    auto start = [&m](int i) {
        return BattleStart([&m, i](const NetMatchSetup& setup) { m.seeds[i] = setup.seed; });
    };
    auto frame = [&m, updates](int i) {
        return BattleFrame([&m, i, updates](uint16_t p1, uint16_t p2) {
            m.pairs[i].emplace_back(p1, p2);
            return m.pairs[i].size() == updates;
        });
    };
    PlayerDriver host(hostPeer, true, 30, 1, start(0), frame(0));
    PlayerDriver client(clientPeer, false, 30, 1, start(1), frame(1));
    WatchDriver watch(watchPeer, start(2), frame(2));
    m.done = mesh.RunUntil(
        [&] {
            mesh.Frame();
            host.Update();
            client.Update();
            watch.Update();
            return host.phase() == PlayerDriver::kDone && client.phase() == PlayerDriver::kDone &&
                   watch.watched() == 1;
        },
        static_cast<uint32_t>(updates) * 500 + 450000);
    if (watchPeer.recorder.saved.size() == 1) m.saved = watchPeer.recorder.saved[0];
    return m;
}

// A replay's words as the frames' pairs.
inline Pairs PairsOf(const std::deque<uint16_t>& words) {
    Pairs pairs;
    for (size_t i = 0; i + 1 < words.size(); i += 2) pairs.emplace_back(words[i], words[i + 1]);
    return pairs;
}

}  // namespace sessiontest
