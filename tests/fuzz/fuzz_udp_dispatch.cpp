// The UDP transport's dispatcher fed arbitrary datagrams from its parent, its
// child and strangers, in each state a node can be in, with keep-alive,
// probe and send steps in between; the node's tables must stay consistent
// and no datagram may be read past its end.
#include <cstdint>
#include <cstring>

#include "tests/fuzz/UdpFuzz.h"
#include "tests/netplay/hub/NetTestSupport.h"

using namespace udpfuzz;

namespace {

void Trap(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t setup = data[0] % 3;
    nettest::Mesh mesh(1);
    nettest::Node& parent = mesh.Add(kParent.ip, 0, kParent.port);
    nettest::Node& node = mesh.Add(kNode.ip, 0, kNode.port);
    nettest::Node& child = mesh.Add(kChild.ip, 0, kChild.port);
    parent.udp.SetMaxChildren(1);
    node.udp.SetMaxChildren(2);
    // The node answers its child's payload from inside the sink, as sessions do.
    node.sink.onChild = [&](uint32_t slot, const nettest::Bytes& bytes) {
        node.udp.SendTo(slot, bytes.data(), static_cast<uint32_t>(bytes.size()), 0, nullptr);
    };
    if (setup == kProbing) mesh.hub.SetCut(kParent.ip, true);
    if (setup == kJoining) parent.sink.answer = 1;
    node.udp.Connect("10.0.0.1", kParent.port, nullptr, 0);
    const int32_t want = setup == kProbing   ? kUdpProbing
                         : setup == kJoining ? kUdpJoining
                                             : kUdpConnected;
    Trap(mesh.RunUntil([&] { return node.udp.GetState() == want; }, 2000));
    if (setup == kConnectedWithChild) {
        child.udp.Connect("10.0.0.2", kNode.port, nullptr, 0);
        Trap(mesh.RunUntil([&] { return child.udp.GetState() == kUdpConnected; }, 2000));
    }

    size_t at = 1;
    while (at + 3 <= size) {
        const uint8_t sender = data[at];
        size_t length = data[at + 1] | static_cast<size_t>(data[at + 2]) << 8;
        at += 3;
        if (length > size - at) length = size - at;
        const platform::SocketAddress from[4] = {
            kParent, kChild, kStranger, {kParent.ip, static_cast<uint16_t>(kParent.port + 1)}};
        // A copy of exactly the datagram's bytes, so reading past it is caught.
        std::vector<uint8_t> datagram(data + at, data + at + length);
        node.udp.Dispatch(from[sender & 3], datagram.data(), datagram.size());
        at += length;
        if (sender & 4) node.udp.KeepAliveTick();
        if (sender & 8) node.udp.ProbeTick();
        if (sender & 16) node.udp.PumpSend();

        const int32_t state = node.udp.GetState();
        Trap(state == kUdpConnected || state == kUdpIdle || state == kUdpProbing ||
             state == kUdpJoining || state == kUdpFailed || state == kUdpRejected);
        uint32_t used = 0;
        for (uint32_t s = 0; s < CNetworkUDP::kSlots; ++s) {
            UdpAddress address;
            if (node.udp.GetChildAddress(s, &address)) ++used;
        }
        Trap(used == node.udp.GetConnectedChildren() && used <= CNetworkUDP::kSlots);
    }
    mesh.Run(40);
    return 0;
}
