// session_seeds OUT: seed inputs for the session packet readers' fuzz
// target, one per packet kind (the match setup in both games' forms), written
// with the packets' own writers.
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/netplay/SessionPackets.h"
#include "earlier/netplay/Network.h"

using namespace netsession;

namespace {

// The target's first byte picks the reader (its index in the target's switch).
bool Write(const std::string& dir, const std::string& name, uint8_t reader, const IPacket& p) {
    uint8_t input[1 + kSendBufferSize] = {reader};
    const size_t length = 1 + p.Write(input + 1);
    FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(input, 1, length, f) == length;
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: session_seeds OUT\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/fuzz_session_packets";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    CDPP_INPUT input;
    input.frame = 120;
    input.scene = 5;
    input.words = {0x12, 0x3FF, 0x40, 0};
    CDPP_ACK_INFO info;
    info.players[0] = {0, 1, 2, {100, 101, 200, 300, 600}, 1};
    info.players[1] = {0, 0, 0, {100, 104}, 0};
    info.stage = 3;
    info.music = 2;
    info.seed = 0x12345678;
    info.matchId = 1;
    // The earlier game's setup: no deck slot byte.
    CDPP_ACK_INFO earlierInfo(dorna::kNetSetupCodec);
    earlierInfo.players[0] = {3, 1, 0, {100, 101, 102}, 1};
    earlierInfo.players[1] = {14, 0, 0, {0, 0}, 0};
    earlierInfo.seed = 0x9ABC;
    CDPP_REPLAY replay;
    replay.endIndex = 60;
    replay.total = 0;
    replay.matchId = 1;
    for (int i = 0; i < 60; ++i) replay.words.push_back(static_cast<uint16_t>(i * 17 & 0x3FF));
    CDPP_REQ_REPLAY request;
    request.startIndex = 60;
    request.matchId = 1;
    bool ok = true;
    ok &= Write(dir, "scene", 0, CDPP_SCENE(5));
    ok &= Write(dir, "scene-ack", 1, CDPP_SCENE_ACK(3));
    ok &= Write(dir, "input", 2, input);
    ok &= Write(dir, "ack-info", 3, info);
    ok &= Write(dir, "ack-info-earlier", 3, earlierInfo);
    ok &= Write(dir, "req-info", 4, CDPP_REQ_INFO());
    ok &= Write(dir, "delay", 5, CDPP_DELAY(4));
    ok &= Write(dir, "terminate", 6, CDPP_TERMINATE());
    ok &= Write(dir, "replay", 7, replay);
    ok &= Write(dir, "req-replay", 8, request);
    return ok ? 0 : 1;
}
