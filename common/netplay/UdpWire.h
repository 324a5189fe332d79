// Datagram layouts of the UDP transport. Byte 0 is the type; integers are
// little-endian except inside addresses, which are 16-byte IPv4 socket
// addresses in network order. Every reader takes the received length and
// refuses a datagram whose length is not its type's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Socket.h"

using UdpAddress = platform::SocketAddress;

// 16 opaque bytes naming the game build a node runs.
struct NetplayGameId {
    uint8_t bytes[16] = {};
    friend bool operator==(const NetplayGameId&, const NetplayGameId&) = default;
};

enum UdpMessageType : uint8_t {
    UDP_PROBE = 1,
    UDP_INTRODUCE = 2,
    UDP_PROBE_ACK = 3,
    UDP_KEEPALIVE = 4,
    UDP_JOIN = 5,
    UDP_ACCEPT = 6,
    UDP_REJECT = 7,
    UDP_REDIRECT = 8,
    UDP_DISCONNECT = 11,
    UDP_DATA_DOWN = 13,
    UDP_DATA_UP = 14,
};

namespace udpwire {

constexpr size_t kBufferSize = 1024;   // receive buffer and packet buffer
constexpr size_t kMaxDatagram = 1023;  // longer datagrams are dropped
constexpr size_t kMaxPayload = 1022;   // type byte + payload fits a datagram
constexpr size_t kProbeSize = 37;
constexpr size_t kIntroduceSize = 21;
constexpr size_t kKeepAliveSize = 5;
constexpr size_t kJoinHeader = 25;
constexpr size_t kMaxHello = 998;
constexpr size_t kAcceptHeader = 13;
constexpr size_t kMaxReply = kMaxDatagram - kAcceptHeader;
constexpr size_t kRejectSize = 5;
constexpr size_t kRedirectSize = 69;
constexpr uint32_t kMaxRedirect = 4;

void PutAddress(uint8_t* out, const UdpAddress& address);
UdpAddress GetAddress(const uint8_t* in);

struct Probe {
    UdpAddress destination;
    UdpAddress target;
    uint16_t portHint = 0;
};
struct Join {
    NetplayGameId id;
    uint16_t localPort = 0;
    uint8_t maxChildren = 0;
    const uint8_t* hello = nullptr;  // points into the datagram
    uint16_t helloLength = 0;
};
struct Accept {
    uint8_t slot = 0;
    uint16_t parentPort = 0;
    int32_t result = 0;
    const uint8_t* reply = nullptr;  // points into the datagram
    uint16_t replyLength = 0;
};
struct Redirect {
    uint32_t count = 0;
    UdpAddress addresses[kMaxRedirect];
};

std::vector<uint8_t> WriteProbe(const Probe& probe);
std::vector<uint8_t> WriteIntroduce(const UdpAddress& prober);
std::vector<uint8_t> WriteKeepAlive(uint32_t capacity);
// Null when the hello is longer than a join can carry.
std::vector<uint8_t> WriteJoin(const Join& join);
// The reply is cut to what one datagram holds.
std::vector<uint8_t> WriteAccept(const Accept& accept);
std::vector<uint8_t> WriteReject(int32_t result);
std::vector<uint8_t> WriteRedirect(const Redirect& redirect);

// True when the datagram is of a known type and exactly as long as that type
// is: its fixed length, the stated hello or reply after a join's or an
// accept's header, any payload of at most 1,022 bytes after a data type byte.
// Both games' peers send nothing else, so anything else is dropped.
bool HasItsLength(const uint8_t* data, size_t length);

// Each reader checks the type byte and the length; false drops the datagram.
bool ReadProbe(const uint8_t* data, size_t length, Probe* out);
bool ReadIntroduce(const uint8_t* data, size_t length, UdpAddress* out);
bool ReadKeepAlive(const uint8_t* data, size_t length, uint32_t* capacity);
bool ReadJoin(const uint8_t* data, size_t length, Join* out);
bool ReadAccept(const uint8_t* data, size_t length, Accept* out);
bool ReadReject(const uint8_t* data, size_t length, int32_t* result);
// The count must be 1 to 4; the unused address slots are sent all the same.
bool ReadRedirect(const uint8_t* data, size_t length, Redirect* out);

// The port an introducer names for a prober seen at `observed`: a hint of
// 1,024 or more is the port itself, a smaller one is added (16-bit).
uint16_t HintedPort(uint16_t observedPort, uint16_t hint);

}  // namespace udpwire
