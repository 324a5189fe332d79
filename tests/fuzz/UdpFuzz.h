// The transport dispatcher's fuzz input, shared by the target and its seed
// writer: byte 0 picks the state of the node under test, then records of
// {sender u8, length u16 LE, datagram}. The node, its parent and its child
// sit at fixed hub addresses so seeds can name them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Socket.h"

namespace udpfuzz {

const platform::SocketAddress kParent{0x0A000001, 7001};
const platform::SocketAddress kNode{0x0A000002, 7002};
const platform::SocketAddress kChild{0x0A000003, 7003};
const platform::SocketAddress kStranger{0x0A000009, 7009};

enum Setup : uint8_t { kConnectedWithChild = 0, kJoining = 1, kProbing = 2 };
// Sender byte: low 2 bits pick the address (parent, child, stranger, the
// stranger on the parent's address but another port); bit 2 runs a
// keep-alive round after the datagram, bit 3 a probe cycle, bit 4 the send queue.
enum Sender : uint8_t {
    kFromParent = 0,
    kFromChild = 1,
    kFromStranger = 2,
    kFromParentHostOtherPort = 3
};

inline void Append(std::vector<uint8_t>* input, uint8_t sender,
                   const std::vector<uint8_t>& datagram) {
    input->push_back(sender);
    input->push_back(static_cast<uint8_t>(datagram.size()));
    input->push_back(static_cast<uint8_t>(datagram.size() >> 8));
    input->insert(input->end(), datagram.begin(), datagram.end());
}

}  // namespace udpfuzz
