// udp_seeds OUT: seed inputs for the transport dispatcher's fuzz target,
// one per kind of datagram in the state that expects it, written with the
// transport's own datagram writers.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/netplay/UdpWire.h"
#include "tests/fuzz/UdpFuzz.h"

using namespace udpfuzz;

namespace {

NetplayGameId TestId() {
    // The id the fuzz target's nodes open with (nettest::GameId(0)).
    NetplayGameId id;
    for (int i = 0; i < 16; ++i) id.bytes[i] = static_cast<uint8_t>(0x40 + i);
    return id;
}

bool Write(const std::string& dir, const std::string& name, uint8_t setup,
           const std::vector<std::pair<uint8_t, std::vector<uint8_t>>>& records) {
    std::vector<uint8_t> input{setup};
    for (auto& [sender, datagram] : records) Append(&input, sender, datagram);
    FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(input.data(), 1, input.size(), f) == input.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: udp_seeds OUT\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/fuzz_udp_dispatch";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::vector<uint8_t> hello = {1, 5, 'a', 'l', 'i', 'c', 'e'};
    const std::vector<uint8_t> reply(68, 0x20);
    udpwire::Join join{TestId(), 7009, 4, hello.data(), static_cast<uint16_t>(hello.size())};
    udpwire::Accept accept{0, kParent.port, 17, reply.data(), static_cast<uint16_t>(reply.size())};
    udpwire::Redirect redirect;
    redirect.count = 2;
    redirect.addresses[0] = kChild;
    redirect.addresses[1] = kStranger;
    bool ok = true;
    ok &= Write(dir, "probe-equal", kConnectedWithChild,
                {{kFromStranger, udpwire::WriteProbe({kNode, kNode, 0})}});
    ok &= Write(dir, "probe-introduce", kConnectedWithChild,
                {{kFromStranger | 16, udpwire::WriteProbe({kNode, kChild, 5})}});
    ok &= Write(dir, "introduce", kConnectedWithChild,
                {{kFromParent | 16, udpwire::WriteIntroduce(kStranger)}});
    ok &= Write(dir, "probe-ack", kProbing, {{kFromParent | 8, {UDP_PROBE_ACK}}});
    ok &= Write(
        dir, "keepalive", kConnectedWithChild,
        {{kFromChild | 4, udpwire::WriteKeepAlive(3)}, {kFromParent, udpwire::WriteKeepAlive(1)}});
    ok &= Write(dir, "join", kConnectedWithChild, {{kFromStranger | 16, udpwire::WriteJoin(join)}});
    ok &= Write(dir, "join-again", kConnectedWithChild, {{kFromChild, udpwire::WriteJoin(join)}});
    ok &= Write(dir, "accept", kJoining, {{kFromParent, udpwire::WriteAccept(accept)}});
    ok &= Write(dir, "reject", kJoining, {{kFromParent, udpwire::WriteReject(-1)}});
    ok &= Write(dir, "redirect", kJoining, {{kFromParent | 8, udpwire::WriteRedirect(redirect)}});
    ok &= Write(dir, "disconnect-child", kConnectedWithChild, {{kFromChild, {UDP_DISCONNECT}}});
    ok &=
        Write(dir, "disconnect-parent", kConnectedWithChild, {{kFromParent | 8, {UDP_DISCONNECT}}});
    ok &=
        Write(dir, "data", kConnectedWithChild,
              {{kFromParent, {UDP_DATA_DOWN, 3, 5}}, {kFromChild | 16, {UDP_DATA_UP, 1, 2, 3, 4}}});
    return ok ? 0 : 1;
}
