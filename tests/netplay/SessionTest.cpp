// The network session: host, client and spectator in lock-step on the
// datagram hub, and the host's and client's rules one at a time.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "tests/netplay/hub/SessionHarness.h"

using namespace sessiontest;
using nettest::Bytes;
using nettest::Ip;

namespace {

using nettest::kHostPort;

struct Log {
    std::vector<std::pair<uint16_t, uint16_t>> frames;
    std::vector<NetMatchSetup> setups;
};

// A stub battle that logs every pair and ends after `length` frames.
std::pair<BattleStart, BattleFrame> StubBattle(Log* log, size_t length) {
    auto counted = std::make_shared<size_t>(0);
    BattleStart start = [log, counted](const NetMatchSetup& setup) {
        log->setups.push_back(setup);
        *counted = 0;
    };
    BattleFrame frame = [log, counted, length](uint16_t p1, uint16_t p2) {
        log->frames.emplace_back(p1, p2);
        return ++*counted == length;
    };
    return {start, frame};
}

struct Trio {
    SessionMesh mesh;
    Peer* host;
    Peer* client;
    Peer* spectator = nullptr;

    explicit Trio(uint64_t seed, bool withSpectator, const nethub::HubFaults& faults = {})
        : mesh(seed) {
        host = &mesh.Add(true, Ip(10, 0, 0, 1), kHostPort, 11, 1);
        client = &mesh.Add(false, Ip(10, 0, 0, 2), 0, 22, 2);
        host->session->SetLocalPlayerName("Hostname", true);
        host->session->Udp().SetMaxChildren(1);
        client->session->Udp().SetMaxChildren(1);
        auto hello = CNetworkClient::MakeHello(true, "Joiner");
        client->session->Udp().Connect("10.0.0.1", kHostPort, hello.data(),
                                       static_cast<uint16_t>(hello.size()));
        EXPECT_TRUE(mesh.RunUntil([&] { return client->client->JoinResult() == 16; }));
        if (withSpectator) {
            spectator = &mesh.Add(false, Ip(10, 0, 0, 3), 0, 33);
            auto watch = CNetworkClient::MakeHello(false, nullptr);
            spectator->session->Udp().Connect("10.0.0.1", kHostPort, watch.data(),
                                              static_cast<uint16_t>(watch.size()));
            EXPECT_TRUE(mesh.RunUntil([&] { return spectator->client->IsWatching(); }));
        }
        mesh.hub.SetFaults(faults);
    }
};

void ExpectSameMatch(const Log& a, const Log& b) {
    ASSERT_EQ(a.frames.size(), b.frames.size());
    EXPECT_TRUE(a.frames == b.frames);
    ASSERT_EQ(a.setups.size(), b.setups.size());
    for (size_t i = 0; i < a.setups.size(); ++i) {
        const NetMatchSetup &x = a.setups[i], &y = b.setups[i];
        EXPECT_EQ(x.seed, y.seed);
        EXPECT_EQ(x.stage, y.stage);
        EXPECT_EQ(x.music, y.music);
        for (int p = 0; p < 2; ++p) {
            EXPECT_EQ(x.players[p].character, y.players[p].character);
            EXPECT_EQ(x.players[p].palette, y.players[p].palette);
            EXPECT_EQ(x.players[p].deckSlot, y.players[p].deckSlot);
            EXPECT_EQ(x.players[p].deck, y.players[p].deck);
        }
    }
}

TEST(Session, HostClientAndSpectatorPlayTheSamePairsUnderFaults) {
    struct Case {
        const char* name;
        nethub::HubFaults faults;
    };
    const Case cases[] = {
        {"clean", {}},
        {"loss-dup-jitter", {0.10, 0.05, 0, 20, 40}},
        {"truncation", {0.02, 0, 0.05, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trio trio(7, true, c.faults);
        Log hostLog, clientLog, watchLog;
        auto [hs, hf] = StubBattle(&hostLog, 300);
        auto [cs, cf] = StubBattle(&clientLog, 300);
        auto [ws, wf] = StubBattle(&watchLog, 300);
        PlayerDriver host(*trio.host, true, 20, 2, hs, hf);
        PlayerDriver client(*trio.client, false, 20, 2, cs, cf);
        WatchDriver watch(*trio.spectator, ws, wf);
        int frames = 0;
        int8_t lowest = 10, highest = 0;
        const bool done = trio.mesh.RunUntil(
            [&] {
                trio.mesh.Frame();
                host.Update();
                client.Update();
                watch.Update();
                ++frames;
                const int8_t d = trio.host->session->GetDelay();
                lowest = std::min(lowest, d);
                highest = std::max(highest, d);
                return host.phase() == PlayerDriver::kDone &&
                       client.phase() == PlayerDriver::kDone && watch.watched() == 2;
            },
            600000);
        ASSERT_TRUE(done) << "host " << host.phase() << " client " << client.phase() << " watched "
                          << watch.watched();
        ExpectSameMatch(hostLog, clientLog);
        ASSERT_EQ(hostLog.frames.size(), 600u);
        // Words carry only their low ten bits, and both players' words vary.
        for (auto [p1, p2] : hostLog.frames) EXPECT_EQ((p1 | p2) & ~0x3FF, 0);
        std::set<uint16_t> p1Words, p2Words;
        for (auto [p1, p2] : hostLog.frames) {
            p1Words.insert(p1);
            p2Words.insert(p2);
        }
        EXPECT_GT(p1Words.size(), 100u);
        EXPECT_GT(p2Words.size(), 100u);
        // Player 2's deck is the client's own deck for the host's choice.
        EXPECT_EQ(hostLog.setups[0].players[1].deck, TestDeck(3, 1));
        EXPECT_EQ(hostLog.setups[1].seed, 0x5EED0001u);
        EXPECT_GE(lowest, 1);
        EXPECT_LE(highest, 10);

        // The spectator watched both matches from their start, and saved each
        // whole, as the host recorded it.
        ASSERT_EQ(watchLog.setups.size(), 2u);
        EXPECT_EQ(watchLog.setups[1].seed, hostLog.setups[1].seed);
        ASSERT_EQ(trio.spectator->recorder.saved.size(), 2u);
        std::deque<uint16_t> second;
        for (size_t f = 300; f < 600; ++f) {
            second.push_back(hostLog.frames[f].first);
            second.push_back(hostLog.frames[f].second);
        }
        EXPECT_EQ(trio.spectator->recorder.saved[1], second);
        EXPECT_EQ(trio.spectator->recorder.savedNames[1], "Hostname|Joiner");
        ASSERT_GE(watchLog.frames.size(), 2 * 280u);
        for (size_t f = 0; f < 280; ++f) {
            EXPECT_EQ(watchLog.frames[f], hostLog.frames[f]) << f;
        }
    }
}

TEST(Session, APeerLostMidMatchEndsTheSessionOnBothSides) {
    Trio trio(3, false);
    Log hostLog, clientLog;
    auto [hs, hf] = StubBattle(&hostLog, 100000);
    auto [cs, cf] = StubBattle(&clientLog, 100000);
    PlayerDriver host(*trio.host, true, 10, 1, hs, hf);
    PlayerDriver client(*trio.client, false, 10, 1, cs, cf);
    ASSERT_TRUE(trio.mesh.RunUntil([&] {
        trio.mesh.Frame();
        host.Update();
        client.Update();
        return hostLog.frames.size() > 100;
    }));
    EXPECT_FALSE(trio.host->session->IsDisconnected());
    EXPECT_FALSE(trio.client->session->IsDisconnected());
    trio.mesh.hub.SetCut(Ip(10, 0, 0, 2), true);
    const size_t before = hostLog.frames.size();
    ASSERT_TRUE(trio.mesh.RunUntil(
        [&] {
            trio.mesh.Frame();
            host.Update();
            client.Update();
            return trio.host->session->IsDisconnected() && trio.client->session->IsDisconnected();
        },
        60000));
    // The host stalled within its delay of the last acknowledged frame.
    EXPECT_LE(hostLog.frames.size(), before + 16);
}

// ---- the host's rules, without a network --------------------------------

CDPP_INPUT ClientInput(uint32_t frame, uint8_t scene, uint16_t word) {
    CDPP_INPUT in;
    in.frame = frame;
    in.scene = scene;
    in.words = {word};
    return in;
}

void Deliver(CNetworkServer& host, const IPacket& packet, uint32_t slot = 0) {
    uint8_t buffer[kSendBufferSize];
    host.OnChildData(slot, buffer, packet.Write(buffer));
}

// A host in the select scene with a client that reported it.
std::unique_ptr<Peer> HostInSelect() {
    auto peer = std::make_unique<Peer>(true, 1, 0);
    peer->session->BindPlayers();
    peer->server->SetPeerScene(kSceneSelect);
    peer->server->SyncScene(kSceneSelect);
    return peer;
}

TEST(Session, HostDelayFollowsTheLagWithinTheClientsMinimumAndTen) {
    // Lags are as the host measures them at its send (frame - acknowledged).
    struct Phase {
        uint32_t lag;
        int frames;
        int8_t settles;
    };
    struct Case {
        uint8_t minimum;  // sent by the client; 200 is clamped to 10
        std::vector<Phase> phases;
    };
    // The first frames lag less (the acknowledgement cannot precede frame
    // 1), which pulls the integer average down until the samples restart
    // after 20,000; the long phases check the steady figure after that.
    constexpr int kLong = 20300;
    const Case cases[] = {
        {1, {{3, 300, 3}, {3, kLong, 4}}},
        {0, {{1, 300, 1}}},
        {5, {{2, kLong, 7}}},
        {8, {{9, 300, 10}}},
        {200, {{3, 300, 10}}},
        // A lag of 10 or more takes no sample: the delay stays where it was.
        {7, {{1, 300, 8}, {12, 300, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "minimum " << int(c.minimum));
        auto peer = HostInSelect();
        CNetworkServer& host = *peer->server;
        Deliver(host, CDPP_DELAY(c.minimum));
        for (const Phase& phase : c.phases) {
            for (int i = 0; i < phase.frames; ++i) {
                const uint32_t next = host.Frame() + 1;
                if (next > phase.lag) {
                    host.OnInput(ClientInput(next - phase.lag, kSceneSelect, 1));
                }
                host.SendInput();
                while (host.PopFrame()) {
                }
                const int8_t d = host.GetDelay();
                ASSERT_GE(d, std::min<int>(c.minimum, 10));
                ASSERT_LE(d, 10);
            }
            EXPECT_EQ(host.GetDelay(), phase.settles) << "lag " << phase.lag;
        }
    }
}

TEST(Session, HostStallsAtDelayPlusFourAndKeepsAHistoryOfTheUnacknowledgedFrames) {
    auto peer = HostInSelect();
    CNetworkServer& host = *peer->server;
    EXPECT_EQ(host.GetDelay(), 2);
    for (int i = 0; i < 40; ++i) host.SendInput();
    // The delay grew with the lag; the host stopped delay + 4 frames ahead.
    EXPECT_EQ(host.Frame(), static_cast<uint32_t>(host.GetDelay() + 4));
    EXPECT_EQ(host.HistorySize(), 2u * host.Frame());
    // An acknowledgement from the future or of another scene is ignored; one
    // of frame 4 trims the history to the frames after it at the next send.
    host.OnInput(ClientInput(99, kSceneSelect, 5));
    host.OnInput(ClientInput(4, kSceneBattle, 5));
    EXPECT_EQ(host.AcknowledgedFrame(), 0u);
    host.OnInput(ClientInput(4, kSceneSelect, 0x3FF));
    host.SendInput();
    EXPECT_EQ(host.AcknowledgedFrame(), 4u);
    EXPECT_EQ(host.HistorySize(), 2u * (host.Frame() - 4));
    EXPECT_EQ(host.PlayerInput(1).QueuedCount(), host.Frame());
}

TEST(Session, HostHandshakeTable) {
    struct Case {
        const char* name;
        bool spectators;
        bool playerFirst;  // a player joins before this hello
        uint32_t slot;
        std::vector<uint8_t> hello;
        int32_t ret, code;
    };
    auto player = [](const char* name) { return CNetworkClient::MakeHello(true, name); };
    auto raw = [](uint8_t length) {
        std::vector<uint8_t> h(40, 'x');
        h[0] = 1;
        h[1] = length;
        return h;
    };
    const std::vector<uint8_t> watcher = CNetworkClient::MakeHello(false, nullptr);
    const Case cases[] = {
        {"player, spectators on", true, false, 0, player("Bo"), 0, 16},
        {"player, spectators off", false, false, 0, player("Bo"), 0, 0},
        {"second player", true, true, 0, player("Cy"), 9, -1},
        {"spectator first, allowed", true, false, 0, watcher, 9, 1},
        {"spectator first, not allowed", false, false, 0, watcher, 9, 0},
        {"name length 0", true, false, 0, raw(0), 9, -1},
        {"name length 32", true, false, 0, raw(32), 9, -1},
        {"name length 200", true, false, 0, raw(200), 9, -1},
        {"name length 31", true, false, 0, raw(31), 0, 16},
        {"hello cut short", true, false, 0, {1, 3, 'a', 'b', 'c'}, 9, -1},
        {"empty hello", true, false, 0, {}, 9, -1},
        {"spectator in slot 1", true, true, 1, watcher, 0, 17},
        {"spectator before a player", true, false, 1, watcher, 9, 1},
        {"spectator, not allowed", false, true, 1, watcher, 9, 0},
        {"player in slot 1", true, true, 1, player("Dee"), 9, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNetworkServer host(SessionServices{});
        host.SetLocalPlayerName("Host", c.spectators);
        int32_t code = 99;
        const uint8_t* reply = nullptr;
        uint16_t replyLength = 0;
        if (c.playerFirst) {
            auto first = player("First");
            ASSERT_EQ(host.OnHandshake(0, &code, first.data(), 40, &reply, &replyLength), 0);
        }
        const int32_t ret =
            host.OnHandshake(c.slot, &code, c.hello.data(), static_cast<uint16_t>(c.hello.size()),
                             &reply, &replyLength);
        EXPECT_EQ(ret, c.ret);
        EXPECT_EQ(code, c.code);
        if (ret == 0) {
            ASSERT_EQ(replyLength, kNamesBlockSize);
            EXPECT_STREQ(reinterpret_cast<const char*>(reply), "Host");
            // Player 2's name is terminated within its 32 bytes.
            EXPECT_LT(std::strlen(host.PlayerName(1)), kNameSize);
        }
    }
}

TEST(Session, MatchIdsCountFromOneToTwoHundredFiftyFiveAndWrapToOne) {
    auto peer = HostInSelect();
    CNetworkServer& host = *peer->server;
    CDPP_ACK_INFO info;
    info.players[1].deck = {100, 101};
    for (int match = 1; match <= 256; ++match) {
        host.OnMatchInfo(info);
        NetMatchSetup setup;
        ASSERT_TRUE(host.GetMatchSetup(&setup));
        EXPECT_EQ(host.MatchId(), match == 256 ? 1 : match);
        EXPECT_FALSE(host.GetMatchSetup(&setup));
    }
}

// ---- the client's rules, without a network ------------------------------

std::unique_ptr<Peer> ClientInSelect(bool watching = false) {
    auto peer = std::make_unique<Peer>(false, 2, 1);
    peer->session->BindPlayers();
    if (watching) peer->client->OnConnected(17, nullptr, 0);
    peer->client->SetPeerScene(kSceneSelect);
    peer->client->SyncScene(kSceneSelect);
    return peer;
}

TEST(Session, ClientTakesOnlyNewFramesWithEnoughWordsCheckedIn64Bits) {
    auto peer = ClientInSelect();
    CNetworkClient& client = *peer->client;
    CDPP_INPUT in;
    in.scene = kSceneSelect;
    in.frame = 8;
    for (uint16_t w = 16; w-- > 0;) in.words.push_back(w);  // 15 .. 0, newest first
    client.OnInput(in);
    ASSERT_EQ(client.Frame(), 8u);
    ASSERT_EQ(client.PlayerInput(0).QueuedCount(), 8u);
    for (int i = 0; i < 8; ++i) {
        client.PlayerInput(0).PopInjectedInput();
        client.PlayerInput(1).PopInjectedInput();
    }
    // Frame 10 with three words is ignored; with six it adds frames 9 and
    // 10: words 3, 2 and then 1, 0.
    in.frame = 10;
    in.words = {0, 1, 2};
    client.OnInput(in);
    EXPECT_EQ(client.Frame(), 8u);
    in.words = {10, 11, 12, 13, 14, 15};
    client.OnInput(in);
    ASSERT_EQ(client.Frame(), 10u);
    client.PlayerInput(0).PopInjectedInput();
    client.PlayerInput(1).PopInjectedInput();
    EXPECT_EQ(client.PlayerInput(0).injected, 12);
    EXPECT_EQ(client.PlayerInput(1).injected, 13);
    client.PlayerInput(0).PopInjectedInput();
    client.PlayerInput(1).PopInjectedInput();
    EXPECT_EQ(client.PlayerInput(0).injected, 10);
    EXPECT_EQ(client.PlayerInput(1).injected, 11);
    // A frame 2^31 + 1 ahead with two words passes a 32-bit check; it must
    // be refused, and so must a stale or a repeated frame.
    in.frame = 10 + 0x80000001u;
    in.words = {1, 2};
    client.OnInput(in);
    in.frame = 10;
    client.OnInput(in);
    EXPECT_EQ(client.Frame(), 10u);
    EXPECT_EQ(client.PlayerInput(0).QueuedCount(), 0u);
}

TEST(Session, ClientSetupValuesMustNameLocalTables) {
    CDPP_ACK_INFO good;
    good.players[0] = {3, 1, 2, {100, 200}, 1};
    good.players[1] = {4, 0, 3, {}, 0};
    good.stage = 11;
    good.music = 11;
    struct Case {
        const char* name;
        std::function<void(CDPP_ACK_INFO&)> spoil;
        bool taken;
    };
    const Case cases[] = {
        {"valid", [](CDPP_ACK_INFO&) {}, true},
        {"character", [](CDPP_ACK_INFO& i) { i.players[0].character = 8; }, false},
        {"second character", [](CDPP_ACK_INFO& i) { i.players[1].character = 255; }, false},
        {"palette", [](CDPP_ACK_INFO& i) { i.players[1].palette = 8; }, false},
        {"deck slot", [](CDPP_ACK_INFO& i) { i.players[1].deckSlot = 4; }, false},
        {"card id", [](CDPP_ACK_INFO& i) { i.players[0].deck[1] = 9999; }, false},
        {"stage", [](CDPP_ACK_INFO& i) { i.stage = 12; }, false},
        {"music", [](CDPP_ACK_INFO& i) { i.music = 200; }, false},
        {"device", [](CDPP_ACK_INFO& i) { i.players[0].device = 4; }, false},
    };
    for (bool watching : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (watching ? " (watching)" : ""));
            auto peer = ClientInSelect(watching);
            CDPP_ACK_INFO info = good;
            info.matchId = 1;
            c.spoil(info);
            peer->client->OnMatchInfo(info);
            NetMatchSetup setup;
            EXPECT_EQ(peer->client->GetMatchSetup(&setup), c.taken);
            if (c.taken && !watching) {
                EXPECT_EQ(setup.players[1].deck, TestDeck(4, 3));
            }
            if (c.taken && watching) {
                EXPECT_EQ(setup.players[0].deck, good.players[0].deck);
            }
        }
    }
}

TEST(Session, ClientDelayRequestIsClampedToTen) {
    for (auto [asked, kept] : {std::pair<int, int>{0, 0}, {8, 8}, {10, 10}, {-128, 0}, {127, 10}}) {
        auto peer = ClientInSelect();
        peer->client->SetDelay(static_cast<int8_t>(asked));
        EXPECT_EQ(peer->client->GetDelay(), kept) << asked;
    }
}

TEST(Session, PlayerPacingRunsOneOrTwoFramesAndPausesAfterRunningDry) {
    auto peer = ClientInSelect();
    CNetworkClient& client = *peer->client;  // minimum delay 1
    auto feed = [&](int frames) {
        const uint32_t frame = client.Frame();
        CDPP_INPUT in;
        in.scene = kSceneSelect;
        in.frame = frame + frames;
        for (int i = 0; i < 2 * frames; ++i) in.words.push_back(1);
        client.OnInput(in);
    };
    auto displayFrame = [&] {
        int n = 0;
        while (client.PopFrame()) ++n;
        return n;
    };
    feed(5);
    EXPECT_EQ(displayFrame(), 2);  // more than the minimum buffered: a second frame
    EXPECT_EQ(displayFrame(), 2);
    EXPECT_EQ(displayFrame(), 1);  // one left: it runs, the next check finds none
    EXPECT_EQ(displayFrame(), 0);  // dry: late, and a pause of one display frame
    feed(1);
    EXPECT_EQ(displayFrame(), 0);
    EXPECT_EQ(displayFrame(), 1);
}

TEST(Session, SpectatorPacingCatchesUpAndWaitsWhenDry) {
    auto peer = ClientInSelect(true);
    CNetworkClient& spectator = *peer->client;
    FakeRecorder& recorder = peer->recorder;
    auto displayFrame = [&] {
        int n = 0;
        uint16_t a, b;
        while (spectator.PopFrame()) {
            ++n;
            recorder.PlayPair(&a, &b);
        }
        return n;
    };
    // 70 unplayed words: frames run until 64 remain, then 30 more.
    recorder.words.assign(70, 1);
    EXPECT_EQ(displayFrame(), 3 + 30);
    EXPECT_EQ(recorder.UnplayedWords(), 4u);
    // 2 unplayed words: nothing runs, then 4 display frames wait.
    recorder.words.assign(2, 1);
    recorder.played = 0;
    EXPECT_EQ(displayFrame(), 0);
    recorder.words.assign(40, 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(displayFrame(), 0) << i;
    EXPECT_GT(displayFrame(), 0);
}

}  // namespace

namespace {

// Session packets a node sends, as the hub sees them.
struct Sent {
    std::vector<Bytes> down, up;  // payloads of data datagrams
};

void Watch(SessionMesh& mesh, Sent* sent) {
    mesh.hub.SetTap([sent](const UdpAddress&, const UdpAddress&, const uint8_t* d, size_t n) {
        if (n > 1 && d[0] == UDP_DATA_DOWN) sent->down.emplace_back(d + 1, d + n);
        if (n > 1 && d[0] == UDP_DATA_UP) sent->up.emplace_back(d + 1, d + n);
        return true;
    });
}

TEST(Session, ReplayRequestsAreAnsweredFromTheRecordedWords) {
    Trio trio(5, false);
    Sent sent;
    Watch(trio.mesh, &sent);
    CNetworkBase& host = *trio.host->session;
    for (uint16_t w = 0; w < 100; ++w) trio.host->recorder.PushInput(w);
    host.CopyRecordedInputs();
    ASSERT_EQ(host.RecordedWordCount(), 100u);
    struct Case {
        uint32_t start;
        uint8_t match;
        uint32_t end;
        size_t words;
    };
    const Case cases[] = {{0, 0, 60, 60},
                          {70, 0, 100, 30},
                          {100, 0, 100, 0},
                          {250, 0, 250, 0},
                          {0xFFFFFFF0u, 0, 0xFFFFFFF0u, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        sent.down.clear();
        CDPP_REQ_REPLAY request;
        request.startIndex = c.start;
        request.matchId = c.match;
        host.AnswerReplayRequest(0, request);
        trio.mesh.Frame();
        CDPP_REPLAY replay;
        ASSERT_EQ(sent.down.size(), 1u);
        ASSERT_TRUE(replay.Read(sent.down[0].data(), sent.down[0].size()));
        EXPECT_EQ(replay.endIndex, c.end);
        ASSERT_EQ(replay.words.size(), c.words);
        for (size_t i = 0; i < c.words; ++i) EXPECT_EQ(replay.words[i], c.end - 1 - i);
    }
    // Another match's request is answered with the whole setup.
    sent.down.clear();
    CDPP_REQ_REPLAY other;
    other.matchId = 9;
    host.AnswerReplayRequest(0, other);
    trio.mesh.Frame();
    ASSERT_EQ(sent.down.size(), 1u);
    EXPECT_EQ(sent.down[0][0], CDPP_TYPE_ACK_INFO);

    // Eight calls to RequestReplay send two requests.
    sent.up.clear();
    for (int i = 0; i < 8; ++i) trio.client->session->RequestReplay();
    trio.mesh.Frame();
    size_t requests = 0;
    for (const Bytes& b : sent.up) requests += b[0] == CDPP_TYPE_REQ_REPLAY;
    EXPECT_EQ(requests, 2u);
}

TEST(Session, ClientStillAnswersTheSetupRequestAfterTakingTheSetup) {
    // The host asks for player 2's deck only after its own Finish; by then
    // the client may have its setup and be loading. It must still answer,
    // or the host waits in the select scene for ever.
    NetMatchSetup mine, setup;
    CDPP_ACK_INFO info;
    info.players[0] = {1, 0, 0, {100}, 0};
    info.players[1] = {2, 0, 1, {}, 0};
    Trio trio(9, false);
    Sent sent;
    Watch(trio.mesh, &sent);
    CNetworkClient& joined = *trio.client->client;
    trio.client->session->SetPeerScene(kSceneSelect);
    trio.client->session->SyncScene(kSceneSelect);
    joined.SetMatchSetup(mine);
    joined.OnMatchInfo(info);
    ASSERT_TRUE(joined.GetMatchSetup(&setup));
    EXPECT_EQ(setup.players[1].deck, TestDeck(2, 1));
    joined.SetPeerScene(kSceneBattle);
    joined.SyncScene(kSceneBattle);  // moved on; the host's request comes late
    CDPP_REQ_INFO request;
    uint8_t buffer[kSendBufferSize];
    joined.OnPeerData(buffer, request.Write(buffer));
    trio.mesh.Frame();
    CDPP_ACK_INFO answer;
    ASSERT_FALSE(sent.up.empty());
    bool answered = false;
    for (const Bytes& b : sent.up) answered |= answer.Read(b.data(), b.size());
    ASSERT_TRUE(answered);
    EXPECT_EQ(answer.players[1].deck, TestDeck(2, 1));
    EXPECT_EQ(answer.players[1].device, 2);
    // A new selection withdraws it until the new setup is known.
    trio.client->session->SetPeerScene(kSceneSelect);
    joined.SyncScene(kSceneSelect);
    sent.up.clear();
    joined.OnPeerData(buffer, request.Write(buffer));
    trio.mesh.Frame();
    for (const Bytes& b : sent.up) EXPECT_FALSE(answer.Read(b.data(), b.size()));
}

TEST(Session, SpectatorTakesReplayBlocksInOrderAndSkipsGaps) {
    auto peer = ClientInSelect(true);
    CNetworkClient& spectator = *peer->client;
    CDPP_ACK_INFO info;
    info.players[0] = {1, 0, 0, {100}, 0};
    info.players[1] = {2, 0, 1, {101}, 0};
    info.matchId = 4;
    spectator.OnMatchInfo(info);
    NetMatchSetup setup;
    ASSERT_TRUE(spectator.GetMatchSetup(&setup));
    // The same setup again (a duplicate or a late answer) starts nothing.
    spectator.OnMatchInfo(info);
    EXPECT_FALSE(spectator.GetMatchSetup(&setup));
    EXPECT_EQ(spectator.GetPeerScene(), kSceneBattle);

    CDPP_REPLAY block;
    block.matchId = 4;
    block.endIndex = 4;
    block.words = {3, 2, 1, 0};
    spectator.OnReplay(block);
    block.endIndex = 10;  // six new words, three carried: a gap
    block.words = {9, 8, 7};
    spectator.OnReplay(block);
    block.endIndex = 6;  // overlaps what arrived: only 4 and 5 are new
    block.words = {5, 4, 3, 2};
    spectator.OnReplay(block);
    EXPECT_EQ(peer->recorder.words, (std::deque<uint16_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(spectator.ReceivedWords(), 6u);
    // A block of another match ends the watched one.
    block.matchId = 5;
    spectator.OnReplay(block);
    EXPECT_EQ(spectator.GetPeerScene(), kSceneSelect);
}

TEST(Session, ClientKeepsTheFirstNamesBlockAndTerminatesNames) {
    auto peer = ClientInSelect();
    CNetworkClient& client = *peer->client;
    uint8_t block[kNamesBlockSize];
    std::memset(block, 'n', sizeof block);  // names without terminators
    block[64] = 1;
    block[65] = block[66] = block[67] = 0;
    client.OnConnected(16, block, sizeof block);
    EXPECT_EQ(std::strlen(client.PlayerName(0)), 31u);
    EXPECT_EQ(std::strlen(client.PlayerName(1)), 31u);
    EXPECT_EQ(client.RosterWord(), 1u);
    client.OnConnected(16, nullptr, 0);  // a repeated accept carries no reply
    EXPECT_EQ(std::strlen(client.PlayerName(0)), 31u);
    EXPECT_EQ(client.JoinResult(), 16);
}

}  // namespace

namespace {

TEST(Session, HostTakesOnlyADeckAndDeviceThatFitItsTables) {
    struct Case {
        const char* name;
        std::deque<uint16_t> deck;
        uint8_t device;
        bool taken;
    };
    const Case cases[] = {{"valid", {100, 699}, 3, true},
                          {"unknown card", {100, 9999}, 0, false},
                          {"device", {100}, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto peer = HostInSelect();
        CDPP_ACK_INFO info;
        info.players[1].deck = c.deck;
        info.players[1].device = c.device;
        peer->server->OnMatchInfo(info);
        NetMatchSetup setup;
        EXPECT_EQ(peer->server->GetMatchSetup(&setup), c.taken);
    }
}

TEST(Session, SpectatorJoiningLateCatchesUpAndSavesTheWholeMatch) {
    Trio trio(21, false, {0.10, 0.05, 0, 20, 40});
    Log hostLog, clientLog, watchLog;
    auto [hs, hf] = StubBattle(&hostLog, 900);
    auto [cs, cf] = StubBattle(&clientLog, 900);
    auto [ws, wf] = StubBattle(&watchLog, 900);
    PlayerDriver host(*trio.host, true, 10, 1, hs, hf);
    PlayerDriver client(*trio.client, false, 10, 1, cs, cf);
    ASSERT_TRUE(trio.mesh.RunUntil([&] {
        trio.mesh.Frame();
        host.Update();
        client.Update();
        return hostLog.frames.size() >= 300;
    }));
    Peer& late = trio.mesh.Add(false, Ip(10, 0, 0, 3), 0, 33);
    auto hello = CNetworkClient::MakeHello(false, nullptr);
    late.session->Udp().Connect("10.0.0.1", kHostPort, hello.data(), 40);
    WatchDriver watch(late, ws, wf);
    size_t behindAtStart = 0;
    ASSERT_TRUE(trio.mesh.RunUntil(
        [&] {
            trio.mesh.Frame();
            host.Update();
            client.Update();
            if (late.client->IsWatching()) watch.Update();
            if (behindAtStart == 0 && !watchLog.frames.empty()) {
                behindAtStart = hostLog.frames.size() - watchLog.frames.size();
            }
            return watch.watched() == 1;
        },
        600000));
    // It started far behind, caught up, and saved the match from frame 0.
    EXPECT_GT(behindAtStart, 200u);
    ASSERT_EQ(late.recorder.saved.size(), 1u);
    std::deque<uint16_t> whole;
    for (auto [p1, p2] : hostLog.frames) {
        whole.push_back(p1);
        whole.push_back(p2);
    }
    EXPECT_EQ(late.recorder.saved[0], whole);
    ASSERT_GE(watchLog.frames.size(), 880u);
    EXPECT_TRUE(std::equal(watchLog.frames.begin(), watchLog.frames.end(), hostLog.frames.begin()));
}

}  // namespace

namespace {

TEST(Session, SpectatorEndsTheWatchedMatchOnlyWithEveryWordOfIt) {
    auto peer = ClientInSelect(true);
    CNetworkClient& spectator = *peer->client;
    CDPP_ACK_INFO info;
    info.players[0] = {1, 0, 0, {100}, 0};
    info.players[1] = {2, 0, 1, {101}, 0};
    info.matchId = 1;
    spectator.OnMatchInfo(info);
    NetMatchSetup setup;
    ASSERT_TRUE(spectator.GetMatchSetup(&setup));
    auto block = [&](uint32_t from, uint32_t to, uint32_t total) {
        CDPP_REPLAY r;
        r.matchId = 1;
        r.endIndex = to;
        r.total = total;
        for (uint32_t i = to; i-- > from;) r.words.push_back(static_cast<uint16_t>(i));
        spectator.OnReplay(r);
    };
    auto play = [&](int displayFrames) {
        uint16_t a, b;
        for (int i = 0; i < displayFrames; ++i) {
            while (spectator.PopFrame()) peer->recorder.PlayPair(&a, &b);
        }
    };
    block(0, 60, 0);
    block(60, 80, 100);  // the end is known, 20 words are still on their way
    play(60);
    EXPECT_EQ(spectator.GetPeerScene(), kSceneBattle);
    block(80, 100, 100);
    play(60);
    EXPECT_EQ(spectator.GetPeerScene(), kSceneSelect);
    EXPECT_EQ(spectator.RecordedWordCount(), 100u);
}

}  // namespace
