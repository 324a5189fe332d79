// The session's packets, carried one per data datagram. Byte 0 is the type;
// integers are little-endian; input-word lists travel newest first. Every
// reader takes the payload's length and refuses a packet shorter or longer
// than its layout states, so a damaged or hostile datagram changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace netsession {

constexpr size_t kSendBufferSize = 256;  // every packet is written into one of these
constexpr uint16_t kWordMask = 0x3FF;    // the session only ever sets the low 10 bits
constexpr uint8_t kMaxInputWords = 99;   // an input packet carries words only below 100
constexpr uint8_t kMaxReplayWords = 60;  // words per replay block from a sender
constexpr uint8_t kMaxReplayRead = 100;  // a block claiming more yields nothing
constexpr uint8_t kMaxDeck = 20;         // cards in a deck
constexpr size_t kReplayBlockHeader = 10;

enum PacketType : uint8_t {
    CDPP_TYPE_SCENE = 1,
    CDPP_TYPE_SCENE_ACK = 2,
    CDPP_TYPE_INPUT = 3,
    CDPP_TYPE_ACK_INFO = 4,
    CDPP_TYPE_REQ_INFO = 5,
    CDPP_TYPE_DELAY = 7,
    CDPP_TYPE_TERMINATE = 8,
    CDPP_TYPE_REPLAY = 9,
    CDPP_TYPE_REPLAY_ALT = 10,  // read exactly like 9
    CDPP_TYPE_REQ_REPLAY = 11,
};

class IPacket {
public:
    virtual ~IPacket() = default;
    // Writes the packet into out (kSendBufferSize bytes); its length.
    virtual uint32_t Write(uint8_t* out) const = 0;
    // Parses a payload; false (the object unchanged) when the type or the
    // length does not match the layout.
    virtual bool Read(const uint8_t* data, size_t length) = 0;

    // The replace handle of the last queued copy, so a newer copy replaces
    // an unsent older one.
    uint32_t queueHandle = 0;
};

// A one-byte packet: scene, scene acknowledgement or delay.
class CDPP_BYTE : public IPacket {
public:
    CDPP_BYTE(uint8_t type, uint8_t value = 0) : type(type), value(value) {}
    uint32_t Write(uint8_t* out) const override;
    bool Read(const uint8_t* data, size_t length) override;
    uint8_t type;
    uint8_t value;
};

class CDPP_SCENE : public CDPP_BYTE {
public:
    explicit CDPP_SCENE(uint8_t scene = 255) : CDPP_BYTE(CDPP_TYPE_SCENE, scene) {}
};
class CDPP_SCENE_ACK : public CDPP_BYTE {
public:
    explicit CDPP_SCENE_ACK(uint8_t scene = 255) : CDPP_BYTE(CDPP_TYPE_SCENE_ACK, scene) {}
};
class CDPP_DELAY : public CDPP_BYTE {
public:
    explicit CDPP_DELAY(uint8_t delay = 0) : CDPP_BYTE(CDPP_TYPE_DELAY, delay) {}
};

// A packet with nothing after its type: setup request or terminate.
class CDPP_EMPTY : public IPacket {
public:
    explicit CDPP_EMPTY(uint8_t type) : type(type) {}
    uint32_t Write(uint8_t* out) const override;
    bool Read(const uint8_t* data, size_t length) override;
    uint8_t type;
};
class CDPP_REQ_INFO : public CDPP_EMPTY {
public:
    CDPP_REQ_INFO() : CDPP_EMPTY(CDPP_TYPE_REQ_INFO) {}
};
class CDPP_TERMINATE : public CDPP_EMPTY {
public:
    CDPP_TERMINATE() : CDPP_EMPTY(CDPP_TYPE_TERMINATE) {}
};

class CDPP_INPUT : public IPacket {
public:
    // 7 + 2 x count when 0 < count < 100, else 7 and no words.
    uint32_t Write(uint8_t* out) const override;
    bool Read(const uint8_t* data, size_t length) override;
    uint32_t frame = 0;
    uint8_t scene = 255;
    std::deque<uint16_t> words;  // newest first
};

struct NetPlayerInfo {
    uint8_t character = 0;
    uint8_t palette = 0;
    uint8_t deckSlot = 0;       // not carried by a codec without deck slots
    std::deque<uint16_t> deck;  // at most kMaxDeck cards
    uint8_t device = 0;
    friend bool operator==(const NetPlayerInfo&, const NetPlayerInfo&) = default;
};

// The games' match setups differ only in whether each player's entry
// carries a deck slot byte after the palette.
struct SetupCodec {
    bool deckSlot = true;
    // Bytes of one player's entry besides its cards.
    size_t PlayerBytes() const { return deckSlot ? 5 : 4; }
};

class CDPP_ACK_INFO : public IPacket {
public:
    explicit CDPP_ACK_INFO(SetupCodec codec = {}) : codec(codec) {}
    // 8 bytes, each player's entry bytes and two per card; decks longer
    // than kMaxDeck are cut.
    uint32_t Write(uint8_t* out) const override;
    // Refuses a deck of more than kMaxDeck cards.
    bool Read(const uint8_t* data, size_t length) override;
    SetupCodec codec;
    NetPlayerInfo players[2];
    uint8_t stage = 0;
    uint8_t music = 0;
    uint32_t seed = 0;
    uint8_t matchId = 0;
};

class CDPP_REPLAY : public IPacket {
public:
    // The block (end, total, match id, count, words) deflated behind the
    // length byte; at most kMaxReplayWords words are sent. 2 + L bytes.
    uint32_t Write(uint8_t* out) const override;
    // Takes types 9 and 10. The inflated block must hold its header and the
    // words it counts; one counting more than kMaxReplayRead yields no words
    // and a zero end index and total.
    bool Read(const uint8_t* data, size_t length) override;
    uint32_t endIndex = 0;
    uint32_t total = 0;
    uint8_t matchId = 0;
    std::deque<uint16_t> words;  // newest first
};

class CDPP_REQ_REPLAY : public IPacket {
public:
    uint32_t Write(uint8_t* out) const override;
    bool Read(const uint8_t* data, size_t length) override;
    uint32_t startIndex = 0;
    uint8_t matchId = 0;
};

}  // namespace netsession
