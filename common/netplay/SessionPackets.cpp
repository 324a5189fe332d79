#include "common/netplay/SessionPackets.h"

#include <algorithm>

#include "engine/ByteOrder.h"
#include "engine/MathUtil.h"

namespace netsession {

namespace {

void Put16(uint8_t* out, uint16_t value) {
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
}
void Put32(uint8_t* out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}
uint16_t Get16(const uint8_t* in) { return LoadU16LE(in); }
uint32_t Get32(const uint8_t* in) { return LoadU32LE(in); }

// n words (newest first) from in, masked to the bits the session uses.
void GetWords(const uint8_t* in, size_t n, std::deque<uint16_t>* out) {
    out->clear();
    for (size_t i = 0; i < n; ++i) out->push_back(Get16(in + 2 * i) & kWordMask);
}
uint8_t* PutWords(uint8_t* out, const std::deque<uint16_t>& words, size_t n) {
    for (size_t i = 0; i < n; ++i, out += 2) Put16(out, words[i] & kWordMask);
    return out;
}

}  // namespace

uint32_t CDPP_BYTE::Write(uint8_t* out) const {
    out[0] = type;
    out[1] = value;
    return 2;
}

bool CDPP_BYTE::Read(const uint8_t* data, size_t length) {
    if (length != 2 || data[0] != type) return false;
    value = data[1];
    return true;
}

uint32_t CDPP_EMPTY::Write(uint8_t* out) const {
    out[0] = type;
    return 1;
}

bool CDPP_EMPTY::Read(const uint8_t* data, size_t length) { return length == 1 && data[0] == type; }

uint32_t CDPP_INPUT::Write(uint8_t* out) const {
    out[0] = CDPP_TYPE_INPUT;
    Put32(out + 1, frame);
    out[5] = scene;
    // A list of 256 or more would wrap the count byte into a small count
    // that promises words; 255 says "too many" just as well.
    const size_t count = std::min<size_t>(words.size(), 255);
    out[6] = static_cast<uint8_t>(count);
    if (count == 0 || count > kMaxInputWords) return 7;
    return static_cast<uint32_t>(PutWords(out + 7, words, count) - out);
}

bool CDPP_INPUT::Read(const uint8_t* data, size_t length) {
    if (length < 7 || data[0] != CDPP_TYPE_INPUT) return false;
    const uint8_t count = data[6];
    const size_t carried = count > 0 && count <= kMaxInputWords ? count : 0;
    if (length != 7 + 2 * carried) return false;
    frame = Get32(data + 1);
    scene = data[5];
    if (carried != 0) GetWords(data + 7, carried, &words);
    return true;
}

uint32_t CDPP_ACK_INFO::Write(uint8_t* out) const {
    uint8_t* at = out;
    *at++ = CDPP_TYPE_ACK_INFO;
    for (const NetPlayerInfo& p : players) {
        const size_t n = std::min<size_t>(p.deck.size(), kMaxDeck);
        *at++ = p.character;
        *at++ = p.palette;
        if (codec.deckSlot) *at++ = p.deckSlot;
        *at++ = static_cast<uint8_t>(n);
        for (size_t i = 0; i < n; ++i, at += 2) Put16(at, p.deck[i]);
        *at++ = p.device;
    }
    *at++ = stage;
    *at++ = music;
    Put32(at, seed);
    at += 4;
    *at++ = matchId;
    return static_cast<uint32_t>(at - out);
}

bool CDPP_ACK_INFO::Read(const uint8_t* data, size_t length) {
    // A player's entry: its bytes besides the cards, the count last of the
    // ones before the cards; after both players stage, music, seed, match id.
    const size_t entry = codec.PlayerBytes(), count = entry - 2, tail = 7;
    const size_t empty = 1 + 2 * entry + tail;
    if (length < empty || data[0] != CDPP_TYPE_ACK_INFO) return false;
    // Both deck counts first, so nothing is taken from a packet that fails.
    const size_t n1 = data[1 + count];
    if (n1 > kMaxDeck || 1 + entry + 2 * n1 + count >= length) return false;
    const size_t n2 = data[1 + entry + 2 * n1 + count];
    if (n2 > kMaxDeck || length != empty + 2 * (n1 + n2)) return false;
    const uint8_t* at = data + 1;
    for (NetPlayerInfo& p : players) {
        p.character = *at++;
        p.palette = *at++;
        p.deckSlot = codec.deckSlot ? *at++ : 0;
        const size_t n = *at++;
        p.deck.clear();
        for (size_t i = 0; i < n; ++i) p.deck.push_back(Get16(at + 2 * i));
        at += 2 * n;
        p.device = *at++;
    }
    stage = at[0];
    music = at[1];
    seed = Get32(at + 2);
    matchId = at[6];
    return true;
}

uint32_t CDPP_REPLAY::Write(uint8_t* out) const {
    uint8_t block[kReplayBlockHeader + 2 * kMaxReplayWords];
    const size_t n = std::min<size_t>(words.size(), kMaxReplayWords);
    Put32(block, endIndex);
    Put32(block + 4, total);
    block[8] = matchId;
    block[9] = static_cast<uint8_t>(n);
    const uint8_t* end = PutWords(block + kReplayBlockHeader, words, n);
    out[0] = CDPP_TYPE_REPLAY;
    const uint32_t compressed = CompressBuffer(block, static_cast<uint32_t>(end - block), out + 2,
                                               static_cast<uint32_t>(kSendBufferSize - 2));
    out[1] = static_cast<uint8_t>(compressed);
    return compressed + 2;
}

bool CDPP_REPLAY::Read(const uint8_t* data, size_t length) {
    if (length < 2 || (data[0] != CDPP_TYPE_REPLAY && data[0] != CDPP_TYPE_REPLAY_ALT)) {
        return false;
    }
    if (length != 2u + data[1]) return false;
    uint8_t block[kSendBufferSize];
    const uint32_t inflated = DecompressBuffer(data + 2, data[1], block, sizeof block);
    if (inflated < kReplayBlockHeader) return false;
    const uint8_t n = block[9];
    if (n > kMaxReplayRead) {
        endIndex = total = 0;
        matchId = block[8];
        words.clear();
        return true;
    }
    if (inflated < kReplayBlockHeader + 2u * n) return false;
    endIndex = Get32(block);
    total = Get32(block + 4);
    matchId = block[8];
    GetWords(block + kReplayBlockHeader, n, &words);
    return true;
}

uint32_t CDPP_REQ_REPLAY::Write(uint8_t* out) const {
    out[0] = CDPP_TYPE_REQ_REPLAY;
    Put32(out + 1, startIndex);
    out[5] = matchId;
    return 6;
}

bool CDPP_REQ_REPLAY::Read(const uint8_t* data, size_t length) {
    if (length != 6 || data[0] != CDPP_TYPE_REQ_REPLAY) return false;
    startIndex = Get32(data + 1);
    matchId = data[5];
    return true;
}

}  // namespace netsession
