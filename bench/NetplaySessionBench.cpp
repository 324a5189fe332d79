// The network session's per-frame cost on each side: the host's send, the
// client's receive of it, the client's answer and the host's receive, and
// both sides' pops, with the transport's queue on the in-memory hub.
#include <benchmark/benchmark.h>

#include "tests/netplay/hub/SessionHarness.h"

using namespace sessiontest;

namespace {

struct Pair {
    SessionMesh mesh{1};
    Peer* host;
    Peer* client;

    Pair() {
        host = &mesh.Add(true, nettest::Ip(10, 0, 0, 1), 10800, 1);
        client = &mesh.Add(false, nettest::Ip(10, 0, 0, 2), 0, 2);
        host->session->SetLocalPlayerName("Host", false);
        auto hello = CNetworkClient::MakeHello(true, "Client");
        client->session->Udp().Connect("10.0.0.1", 10800, hello.data(), 40);
        mesh.RunUntil([&] { return client->client->JoinResult() == 0; });
        mesh.RunUntil([&] {
            mesh.Frame();
            const bool h = host->session->SyncScene(kSceneBattle);
            const bool c = client->session->SyncScene(kSceneBattle);
            return h && c;
        });
    }
};

void BM_SessionFrame(benchmark::State& state) {
    Pair p;
    CNetworkBase& host = *p.host->session;
    CNetworkBase& client = *p.client->session;
    CNetworkUDP& hostUdp = host.Udp();
    CNetworkUDP& clientUdp = client.Udp();
    for (auto _ : state) {
        host.SendInput();
        hostUdp.PumpSend();
        p.mesh.hub.Advance(1);
        clientUdp.PumpReceive();
        client.SendInput();
        clientUdp.PumpSend();
        p.mesh.hub.Advance(1);
        hostUdp.PumpReceive();
        while (host.PopFrame()) {
        }
        while (client.PopFrame()) {
        }
    }
    state.counters["delay"] = host.GetDelay();
}
BENCHMARK(BM_SessionFrame);

}  // namespace
