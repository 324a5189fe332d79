#include "common/netplay/UdpWire.h"

#include <cstring>

#include "engine/ByteOrder.h"

namespace udpwire {

namespace {

void PutU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void PutU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
bool Typed(const uint8_t* data, size_t length, UdpMessageType type) {
    return HasItsLength(data, length) && data[0] == type;
}

}  // namespace

void PutAddress(uint8_t* out, const UdpAddress& address) {
    std::memset(out, 0, 16);
    PutU16(out, 2);  // AF_INET
    out[2] = static_cast<uint8_t>(address.port >> 8);
    out[3] = static_cast<uint8_t>(address.port);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(address.ip >> (24 - 8 * i));
}

UdpAddress GetAddress(const uint8_t* in) {
    UdpAddress a;
    a.port = static_cast<uint16_t>(in[2] << 8 | in[3]);
    a.ip = static_cast<uint32_t>(in[4]) << 24 | static_cast<uint32_t>(in[5]) << 16 |
           static_cast<uint32_t>(in[6]) << 8 | in[7];
    return a;
}

bool HasItsLength(const uint8_t* data, size_t length) {
    if (!data || length == 0 || length > kMaxDatagram) return false;
    switch (data[0]) {
        case UDP_PROBE: return length == kProbeSize;
        case UDP_INTRODUCE: return length == kIntroduceSize;
        case UDP_PROBE_ACK:
        case UDP_DISCONNECT: return length == 1;
        case UDP_KEEPALIVE: return length == kKeepAliveSize;
        case UDP_JOIN:
            return length >= kJoinHeader && LoadU16LE(&data[21]) <= kMaxHello &&
                   length == kJoinHeader + LoadU16LE(&data[21]);
        case UDP_ACCEPT:
            return length >= kAcceptHeader && length == kAcceptHeader + LoadU16LE(&data[9]);
        case UDP_REJECT: return length == kRejectSize;
        case UDP_REDIRECT: return length == kRedirectSize;
        case UDP_DATA_DOWN:
        case UDP_DATA_UP: return true;
        default: return false;
    }
}

std::vector<uint8_t> WriteProbe(const Probe& probe) {
    std::vector<uint8_t> out(kProbeSize, 0);
    out[0] = UDP_PROBE;
    PutAddress(&out[1], probe.destination);
    PutAddress(&out[17], probe.target);
    PutU16(&out[33], probe.portHint);
    return out;
}

std::vector<uint8_t> WriteIntroduce(const UdpAddress& prober) {
    std::vector<uint8_t> out(kIntroduceSize, 0);
    out[0] = UDP_INTRODUCE;
    PutAddress(&out[1], prober);
    return out;
}

std::vector<uint8_t> WriteKeepAlive(uint32_t capacity) {
    std::vector<uint8_t> out(kKeepAliveSize, 0);
    out[0] = UDP_KEEPALIVE;
    PutU32(&out[1], capacity);
    return out;
}

std::vector<uint8_t> WriteJoin(const Join& join) {
    if (join.helloLength > kMaxHello || (join.helloLength && !join.hello)) return {};
    std::vector<uint8_t> out(kJoinHeader + join.helloLength, 0);
    out[0] = UDP_JOIN;
    std::memcpy(&out[1], join.id.bytes, 16);
    PutU16(&out[17], join.localPort);
    out[19] = join.maxChildren;
    PutU16(&out[21], join.helloLength);
    if (join.helloLength) std::memcpy(&out[kJoinHeader], join.hello, join.helloLength);
    return out;
}

std::vector<uint8_t> WriteAccept(const Accept& accept) {
    uint16_t replyLength = accept.reply ? accept.replyLength : 0;
    if (replyLength > kMaxReply) replyLength = kMaxReply;
    std::vector<uint8_t> out(kAcceptHeader + replyLength, 0);
    out[0] = UDP_ACCEPT;
    out[1] = accept.slot;
    PutU16(&out[3], accept.parentPort);
    PutU32(&out[5], static_cast<uint32_t>(accept.result));
    PutU16(&out[9], replyLength);
    if (replyLength) std::memcpy(&out[kAcceptHeader], accept.reply, replyLength);
    return out;
}

std::vector<uint8_t> WriteReject(int32_t result) {
    std::vector<uint8_t> out(kRejectSize, 0);
    out[0] = UDP_REJECT;
    PutU32(&out[1], static_cast<uint32_t>(result));
    return out;
}

std::vector<uint8_t> WriteRedirect(const Redirect& redirect) {
    std::vector<uint8_t> out(kRedirectSize, 0);
    out[0] = UDP_REDIRECT;
    uint32_t count = redirect.count > kMaxRedirect ? kMaxRedirect : redirect.count;
    PutU32(&out[1], count);
    for (uint32_t i = 0; i < count; ++i) PutAddress(&out[5 + 16 * i], redirect.addresses[i]);
    return out;
}

bool ReadProbe(const uint8_t* data, size_t length, Probe* out) {
    if (!Typed(data, length, UDP_PROBE)) return false;
    out->destination = GetAddress(&data[1]);
    out->target = GetAddress(&data[17]);
    out->portHint = LoadU16LE(&data[33]);
    return true;
}

bool ReadIntroduce(const uint8_t* data, size_t length, UdpAddress* out) {
    if (!Typed(data, length, UDP_INTRODUCE)) return false;
    *out = GetAddress(&data[1]);
    return true;
}

bool ReadKeepAlive(const uint8_t* data, size_t length, uint32_t* capacity) {
    if (!Typed(data, length, UDP_KEEPALIVE)) return false;
    *capacity = LoadU32LE(&data[1]);
    return true;
}

bool ReadJoin(const uint8_t* data, size_t length, Join* out) {
    if (!Typed(data, length, UDP_JOIN)) return false;
    uint16_t helloLength = LoadU16LE(&data[21]);
    std::memcpy(out->id.bytes, &data[1], 16);
    out->localPort = LoadU16LE(&data[17]);
    out->maxChildren = data[19];
    out->helloLength = helloLength;
    out->hello = helloLength ? &data[kJoinHeader] : nullptr;
    return true;
}

bool ReadAccept(const uint8_t* data, size_t length, Accept* out) {
    if (!Typed(data, length, UDP_ACCEPT)) return false;
    uint16_t replyLength = LoadU16LE(&data[9]);
    out->slot = data[1];
    out->parentPort = LoadU16LE(&data[3]);
    out->result = static_cast<int32_t>(LoadU32LE(&data[5]));
    out->replyLength = replyLength;
    out->reply = replyLength ? &data[kAcceptHeader] : nullptr;
    return true;
}

bool ReadReject(const uint8_t* data, size_t length, int32_t* result) {
    if (!Typed(data, length, UDP_REJECT)) return false;
    *result = static_cast<int32_t>(LoadU32LE(&data[1]));
    return true;
}

bool ReadRedirect(const uint8_t* data, size_t length, Redirect* out) {
    if (!Typed(data, length, UDP_REDIRECT)) return false;
    uint32_t count = LoadU32LE(&data[1]);
    if (count < 1 || count > kMaxRedirect) return false;
    out->count = count;
    for (uint32_t i = 0; i < count; ++i) out->addresses[i] = GetAddress(&data[5 + 16 * i]);
    return true;
}

uint16_t HintedPort(uint16_t observedPort, uint16_t hint) {
    return hint >= 1024 ? hint : static_cast<uint16_t>(observedPort + hint);
}

}  // namespace udpwire
