// The nine session packet readers fed arbitrary payloads: byte 0 picks the
// reader, the rest is the payload. A packet read back must write again
// within the send buffer, and no payload may be read past its end. The match
// setup is read with both games' codecs; one that reads writes the same bytes.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/netplay/SessionPackets.h"
#include "earlier/netplay/Network.h"

using namespace netsession;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    std::unique_ptr<IPacket> packet;
    switch (data[0] % 9) {
        case 0: packet = std::make_unique<CDPP_SCENE>(); break;
        case 1: packet = std::make_unique<CDPP_SCENE_ACK>(); break;
        case 2: packet = std::make_unique<CDPP_INPUT>(); break;
        case 3: packet = std::make_unique<CDPP_ACK_INFO>(); break;
        case 4: packet = std::make_unique<CDPP_REQ_INFO>(); break;
        case 5: packet = std::make_unique<CDPP_DELAY>(); break;
        case 6: packet = std::make_unique<CDPP_TERMINATE>(); break;
        case 7: packet = std::make_unique<CDPP_REPLAY>(); break;
        default: packet = std::make_unique<CDPP_REQ_REPLAY>(); break;
    }
    // A copy of exactly the payload, so reading past it is caught.
    std::vector<uint8_t> payload(data + 1, data + size);
    if (packet->Read(payload.data(), payload.size())) {
        uint8_t out[kSendBufferSize];
        if (packet->Write(out) > kSendBufferSize) __builtin_trap();
    }
    if (data[0] % 9 == 3) {
        for (SetupCodec codec : {SetupCodec{}, dorna::kNetSetupCodec}) {
            CDPP_ACK_INFO info(codec);
            if (!info.Read(payload.data(), payload.size())) continue;
            uint8_t out[kSendBufferSize];
            const uint32_t n = info.Write(out);
            if (n != payload.size() || !std::equal(out, out + n, payload.begin())) __builtin_trap();
        }
    }
    return 0;
}
