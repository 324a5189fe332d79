// netplay_node: one network session on real UDP sockets with the transport's
// threads, as a host, a client or a spectator of either game (its handshake
// id and match-setup layout), for tests that run several processes. It plays one match of scripted
// input words through the session's lock-step (a battle of a fixed number of frames), then writes
// the pairs it played (a spectator: its saved replay) as a battlerun input
// script and prints the match seed and a hash of the pairs.

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "earlier/netplay/Network.h"
#include "tests/netplay/hub/SessionHarness.h"

using namespace sessiontest;

namespace {

const char kUsage[] =
    "usage: netplay_node --role host|client|spectator --port PORT [--host-port PORT]\n"
    "                    --seed N --frames N --out FILE [--loss P] [--duplicate P]\n"
    "                    [--linger-ms N] [--limit-ms N] [--game velka|dorna]\n"
    "                    [--inputs script|knockout] [--frame-ms N] [--ready FILE]\n"
    "                    [--held-cycles N]\n"
    "The host listens on --port; a client or spectator opens --port (0: any free\n"
    "port) and joins 127.0.0.1:--host-port.\n"
    "--loss and --duplicate (0 to 1) drop or repeat this node's outgoing datagrams\n"
    "with a generator seeded by --seed. --inputs knockout plays words that bring\n"
    "two Bexlas of the earlier game to a knock-out; --frame-ms (16 where unset)\n"
    "paces the display frames. --ready FILE is created once the port is open and\n"
    "answering. --held-cycles sets the probe cycles a joiner waits for the host's\n"
    "own answer after another port of its address answered (2 where unset).\n"
    "Prints \"seed S\" and \"pairs N HASH\".\n";

// The system's sockets with seeded loss and duplication on sending.
class FaultySockets : public platform::SocketFactory {
public:
    FaultySockets(uint64_t seed, double loss, double duplicate)
        : random_(seed), loss_(loss), duplicate_(duplicate) {}

    std::unique_ptr<platform::DatagramSocket> CreateUdp() override {
        auto inner = platform::SystemSockets().CreateUdp();
        if (!inner) return nullptr;
        return std::make_unique<Socket>(std::move(inner), this);
    }
    bool Resolve(const char* host, uint32_t* ip) override {
        return platform::SystemSockets().Resolve(host, ip);
    }

private:
    class Socket : public platform::DatagramSocket {
    public:
        Socket(std::unique_ptr<platform::DatagramSocket> inner, FaultySockets* owner)
            : inner_(std::move(inner)), owner_(owner) {}
        bool Bind(uint16_t port) override { return inner_->Bind(port); }
        uint16_t LocalPort() const override { return inner_->LocalPort(); }
        bool SendTo(const platform::SocketAddress& to, const void* data, size_t length) override {
            const int copies = owner_->Copies();
            bool ok = true;
            for (int i = 0; i < copies; ++i) ok &= inner_->SendTo(to, data, length);
            return ok;
        }
        int64_t Receive(void* buffer, size_t capacity, platform::SocketAddress* from,
                        uint32_t timeoutMs) override {
            return inner_->Receive(buffer, capacity, from, timeoutMs);
        }
        void Shutdown() override { inner_->Shutdown(); }
        int LastError() const override { return inner_->LastError(); }

    private:
        std::unique_ptr<platform::DatagramSocket> inner_;
        FaultySockets* owner_;
    };

    int Copies() {
        std::lock_guard<std::mutex> lock(m_);
        std::uniform_real_distribution<double> u(0, 1);
        if (u(random_) < loss_) return 0;
        return u(random_) < duplicate_ ? 2 : 1;
    }

    std::mutex m_;
    std::mt19937_64 random_;
    double loss_, duplicate_;
};

int Fail(const std::string& what) {
    std::fprintf(stderr, "netplay_node: %s\n", what.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string role, out, ready, game = "velka", inputs = "script";
    unsigned long port = 0, hostPort = 0, seed = 0, frames = 0, lingerMs = 3000, limitMs = 120000,
                  frameMs = 16, heldCycles = UdpTimings{}.heldAnswerCycles;
    double loss = 0, duplicate = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) {
            std::fputs(kUsage, stderr);
            return Fail("missing value for " + a);
        }
        const char* v = argv[++i];
        char* end = nullptr;
        auto number = [&](unsigned long* to) {
            *to = std::strtoul(v, &end, 10);
            return end != v && *end == 0;
        };
        auto share = [&](double* to) {
            *to = std::strtod(v, &end);
            return end != v && *end == 0 && *to >= 0 && *to <= 1;
        };
        bool ok = true;
        if (a == "--role")
            role = v;
        else if (a == "--out")
            out = v;
        else if (a == "--ready")
            ready = v;
        else if (a == "--game")
            ok = (game = v) == "velka" || game == "dorna";
        else if (a == "--inputs")
            ok = (inputs = v) == "script" || inputs == "knockout";
        else if (a == "--frame-ms")
            ok = number(&frameMs) && frameMs > 0 && frameMs <= 1000;
        else if (a == "--port")
            ok = number(&port) && port < 65536;
        else if (a == "--host-port")
            ok = number(&hostPort) && hostPort < 65536;
        else if (a == "--seed")
            ok = number(&seed);
        else if (a == "--frames")
            ok = number(&frames);
        else if (a == "--linger-ms")
            ok = number(&lingerMs);
        else if (a == "--limit-ms")
            ok = number(&limitMs);
        else if (a == "--held-cycles")
            ok = number(&heldCycles) && heldCycles > 0 && heldCycles <= UINT32_MAX;
        else if (a == "--loss")
            ok = share(&loss);
        else if (a == "--duplicate")
            ok = share(&duplicate);
        else
            ok = false;
        if (!ok) {
            std::fputs(kUsage, stderr);
            return Fail("bad argument: " + a + " " + v);
        }
    }
    const bool host = role == "host", watching = role == "spectator";
    if ((!host && !watching && role != "client") || out.empty() || frames == 0) {
        std::fputs(kUsage, stderr);
        return Fail("--role, --frames and --out are required");
    }

    FaultySockets sockets(seed * 3 + (host ? 0 : watching ? 2 : 1), loss, duplicate);
    const bool dorna = game == "dorna";
    Peer peer(host, seed * 7 + (host ? 1 : 2), host ? 1 : 2,
              dorna ? dorna::kNetSetupCodec : SetupCodec{});
    CNetworkBase& session = *peer.session;
    if (inputs == "knockout" && !watching) peer.input = KnockOutInput(peer, host);
    UdpOptions options;
    options.sockets = &sockets;
    options.timings.heldAnswerCycles = static_cast<uint32_t>(heldCycles);
    const NetplayGameId id = dorna ? dorna::GetNetplayGameId() : nettest::GameId(0);
    if (!session.Udp().Open(id, static_cast<uint16_t>(port), options)) {
        return Fail("cannot open the port");
    }
    session.BindPlayers();
    // A joiner started before the host answers would take whoever else
    // answers from the host's address after two probe cycles (a NAT's port,
    // or a stranger): the script starts the joiners on this file, not a clock.
    if (!ready.empty() && !std::ofstream(ready)) return Fail("cannot write " + ready);
    const std::vector<uint8_t> hello = CNetworkClient::MakeHello(!watching, "Client");
    if (host) {
        session.SetLocalPlayerName("Host", true);
        session.Udp().SetMaxChildren(1);
    } else {
        session.Udp().SetMaxChildren(1);
        if (!session.Udp().Connect("127.0.0.1", static_cast<uint16_t>(hostPort), hello.data(),
                                   static_cast<uint16_t>(hello.size()))) {
            return Fail("cannot start joining");
        }
    }

    Pairs played;
    uint32_t matchSeed = 0;
    BattleStart start = [&](const NetMatchSetup& setup) { matchSeed = setup.seed; };
    BattleFrame frame = [&](uint16_t p1, uint16_t p2) {
        played.emplace_back(p1, p2);
        return played.size() == frames;
    };
    PlayerDriver player(peer, host, 30, 1, start, frame);
    WatchDriver watch(peer, start, frame);
    const auto begin = std::chrono::steady_clock::now();
    auto elapsedMs = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - begin)
            .count();
    };
    auto next = std::chrono::steady_clock::now();
    bool joined = false;
    for (;;) {
        if (elapsedMs() > static_cast<long>(limitMs)) return Fail("time limit reached");
        next += std::chrono::milliseconds(frameMs);
        std::this_thread::sleep_until(next);
        if (!joined) {
            // A host waits for its client, a joiner for its accept.
            joined = host ? session.Udp().GetConnectedChildren() > 0
                          : session.Udp().GetState() == kUdpConnected;
            // A spectator that came before the client is turned away (no
            // player yet): it tries again, as a user would.
            if (watching && session.Udp().GetState() == kUdpRejected) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                session.Udp().Connect("127.0.0.1", static_cast<uint16_t>(hostPort), hello.data(),
                                      static_cast<uint16_t>(hello.size()));
                continue;
            }
            if (!host && session.IsDisconnected()) return Fail("join failed");
            if (joined && !host) std::fprintf(stderr, "netplay_node: joined\n");
            continue;
        }
        // A lost peer ends every role, as it ends the network scenes: a
        // spectator would otherwise ask its dead parent for words for ever.
        if (session.IsDisconnected()) return Fail("peer lost");
        if (watching) {
            watch.Update();
            if (watch.watched() == 1) break;
        } else {
            player.Update();
            if (player.phase() == PlayerDriver::kDone) break;
        }
    }
    // Players stay a while to serve the spectator below them.
    if (!watching) std::this_thread::sleep_for(std::chrono::milliseconds(lingerMs));
    session.Udp().Close();

    Pairs pairs = played;
    if (watching) {
        if (peer.recorder.saved.empty()) return Fail("nothing saved");
        pairs.clear();
        const auto& saved = peer.recorder.saved.back();
        for (size_t i = 0; i + 1 < saved.size(); i += 2) pairs.emplace_back(saved[i], saved[i + 1]);
    }
    std::ofstream script(out);
    uint64_t hash = 1469598103934665603ull;
    for (size_t u = 0; u < pairs.size(); ++u) {
        script << u << ' ' << pairs[u].first << ' ' << pairs[u].second << '\n';
        for (uint16_t w : {pairs[u].first, pairs[u].second}) hash = (hash ^ w) * 1099511628211ull;
    }
    if (!script) return Fail("cannot write " + out);
    std::printf("seed %" PRIu32 "\npairs %zu %016" PRIx64 "\n", matchSeed, pairs.size(), hash);
    return 0;
}
