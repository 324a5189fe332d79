// Session packets: hand-made bytes against the readers, every packet's round
// trip, and each reader refusing a payload cut short or carrying extra bytes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "common/netplay/SessionPackets.h"
#include "engine/MathUtil.h"

using namespace netsession;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Written(const IPacket& packet) {
    uint8_t buffer[kSendBufferSize];
    return Bytes(buffer, buffer + packet.Write(buffer));
}

std::deque<uint16_t> Words(size_t n, uint16_t first = 1) {
    std::deque<uint16_t> words;
    for (size_t i = 0; i < n; ++i) words.push_back(static_cast<uint16_t>((first + i * 37) & 0x3FF));
    return words;
}

CDPP_ACK_INFO SampleInfo(size_t deck1, size_t deck2) {
    CDPP_ACK_INFO info;
    info.players[0] = {3, 1, 2, {}, 7};
    info.players[1] = {5, 0, 3, {}, 1};
    for (size_t i = 0; i < deck1; ++i)
        info.players[0].deck.push_back(static_cast<uint16_t>(100 + i));
    for (size_t i = 0; i < deck2; ++i)
        info.players[1].deck.push_back(static_cast<uint16_t>(200 + i));
    info.stage = 4;
    info.music = 9;
    info.seed = 0xDEADBEEF;
    info.matchId = 255;
    return info;
}

// One row per packet: a filled object, a fresh one to read into, the
// expected length, and a comparison of the fields.
struct Row {
    const char* name;
    std::function<std::unique_ptr<IPacket>()> make;
    std::function<std::unique_ptr<IPacket>()> fresh;
    size_t length;
    std::function<bool(const IPacket&, const IPacket&)> same;
};

template <class P>
bool Same(const IPacket& a, const IPacket& b, std::function<bool(const P&, const P&)> f) {
    return f(static_cast<const P&>(a), static_cast<const P&>(b));
}

std::vector<Row> Rows() {
    auto byteSame = [](const IPacket& a, const IPacket& b) {
        return static_cast<const CDPP_BYTE&>(a).value == static_cast<const CDPP_BYTE&>(b).value;
    };
    auto always = [](const IPacket&, const IPacket&) { return true; };
    auto inputSame = [](const IPacket& a, const IPacket& b) {
        auto& x = static_cast<const CDPP_INPUT&>(a);
        auto& y = static_cast<const CDPP_INPUT&>(b);
        return x.frame == y.frame && x.scene == y.scene && x.words == y.words;
    };
    auto infoSame = [](const IPacket& a, const IPacket& b) {
        auto& x = static_cast<const CDPP_ACK_INFO&>(a);
        auto& y = static_cast<const CDPP_ACK_INFO&>(b);
        return x.players[0] == y.players[0] && x.players[1] == y.players[1] && x.stage == y.stage &&
               x.music == y.music && x.seed == y.seed && x.matchId == y.matchId;
    };
    auto replaySame = [](const IPacket& a, const IPacket& b) {
        auto& x = static_cast<const CDPP_REPLAY&>(a);
        auto& y = static_cast<const CDPP_REPLAY&>(b);
        return x.endIndex == y.endIndex && x.total == y.total && x.matchId == y.matchId &&
               x.words == y.words;
    };
    auto input = [](uint32_t frame, size_t n) {
        return [=] {
            auto p = std::make_unique<CDPP_INPUT>();
            p->frame = frame;
            p->scene = 5;
            p->words = Words(n);
            return std::unique_ptr<IPacket>(std::move(p));
        };
    };
    auto replay = [](size_t n) {
        return [=] {
            auto p = std::make_unique<CDPP_REPLAY>();
            p->endIndex = 1000;
            p->total = 4242;
            p->matchId = 3;
            p->words = Words(n, 5);
            return std::unique_ptr<IPacket>(std::move(p));
        };
    };
    auto fresh = [](auto make) { return [=] { return std::unique_ptr<IPacket>(make()); }; };
    return {
        {"scene", [] { return std::make_unique<CDPP_SCENE>(5); },
         fresh([] { return new CDPP_SCENE; }), 2, byteSame},
        {"scene-ack", [] { return std::make_unique<CDPP_SCENE_ACK>(3); },
         fresh([] { return new CDPP_SCENE_ACK; }), 2, byteSame},
        {"delay", [] { return std::make_unique<CDPP_DELAY>(7); },
         fresh([] { return new CDPP_DELAY; }), 2, byteSame},
        {"req-info", [] { return std::make_unique<CDPP_REQ_INFO>(); },
         fresh([] { return new CDPP_REQ_INFO; }), 1, always},
        {"terminate", [] { return std::make_unique<CDPP_TERMINATE>(); },
         fresh([] { return new CDPP_TERMINATE; }), 1, always},
        {"input-empty", input(0x01020304, 0), fresh([] { return new CDPP_INPUT; }), 7, inputSame},
        {"input-28", input(77, 28), fresh([] { return new CDPP_INPUT; }), 63, inputSame},
        {"input-99", input(78, 99), fresh([] { return new CDPP_INPUT; }), 205, inputSame},
        {"ack-info", [] { return std::make_unique<CDPP_ACK_INFO>(SampleInfo(20, 20)); },
         fresh([] { return new CDPP_ACK_INFO; }), 98, infoSame},
        {"ack-info-empty-second", [] { return std::make_unique<CDPP_ACK_INFO>(SampleInfo(6, 0)); },
         fresh([] { return new CDPP_ACK_INFO; }), 30, infoSame},
        {"replay-60", replay(60), fresh([] { return new CDPP_REPLAY; }), 0, replaySame},
        {"replay-0", replay(0), fresh([] { return new CDPP_REPLAY; }), 0, replaySame},
        {"req-replay",
         [] {
             auto p = std::make_unique<CDPP_REQ_REPLAY>();
             p->startIndex = 0xFFFFFFC5;
             p->matchId = 200;
             return std::unique_ptr<IPacket>(std::move(p));
         },
         fresh([] { return new CDPP_REQ_REPLAY; }), 6,
         [](const IPacket& a, const IPacket& b) {
             auto& x = static_cast<const CDPP_REQ_REPLAY&>(a);
             auto& y = static_cast<const CDPP_REQ_REPLAY&>(b);
             return x.startIndex == y.startIndex && x.matchId == y.matchId;
         }},
    };
}

TEST(SessionPackets, EveryPacketRoundTripsAndRefusesCutOrPaddedPayloads) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        auto sent = row.make();
        Bytes bytes = Written(*sent);
        if (row.length != 0) {
            EXPECT_EQ(bytes.size(), row.length);
        }
        EXPECT_LE(bytes.size(), kSendBufferSize);
        auto got = row.fresh();
        ASSERT_TRUE(got->Read(bytes.data(), bytes.size()));
        EXPECT_TRUE(row.same(*sent, *got));
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            auto probe = row.fresh();
            EXPECT_FALSE(probe->Read(bytes.data(), cut)) << "cut to " << cut;
        }
        Bytes padded = bytes;
        padded.push_back(0);
        EXPECT_FALSE(row.fresh()->Read(padded.data(), padded.size()));
        // Another packet's type byte is refused.
        Bytes retyped = bytes;
        retyped[0] = 6;
        EXPECT_FALSE(row.fresh()->Read(retyped.data(), retyped.size()));
    }
}

TEST(SessionPackets, HandMadeBytesFollowTheLayouts) {
    // An input packet: frame 0x01020304 little-endian, scene 5, two words newest first.
    const Bytes input = {3, 4, 3, 2, 1, 5, 2, 0xFF, 0x03, 0x12, 0x00};
    CDPP_INPUT in;
    ASSERT_TRUE(in.Read(input.data(), input.size()));
    EXPECT_EQ(in.frame, 0x01020304u);
    EXPECT_EQ(in.scene, 5);
    EXPECT_EQ(in.words, (std::deque<uint16_t>{0x3FF, 0x12}));
    EXPECT_EQ(Written(in), input);

    // A setup: player 1 with one card, player 2 with none.
    const Bytes info = {4, 1, 2, 3,  1,  0x2C, 0x01, 9,    4,    5,
                        6, 0, 8, 10, 11, 0x78, 0x56, 0x34, 0x12, 7};
    CDPP_ACK_INFO ack;
    ASSERT_TRUE(ack.Read(info.data(), info.size()));
    EXPECT_EQ(ack.players[0], (NetPlayerInfo{1, 2, 3, {300}, 9}));
    EXPECT_EQ(ack.players[1], (NetPlayerInfo{4, 5, 6, {}, 8}));
    EXPECT_EQ(ack.stage, 10);
    EXPECT_EQ(ack.music, 11);
    EXPECT_EQ(ack.seed, 0x12345678u);
    EXPECT_EQ(ack.matchId, 7);
    EXPECT_EQ(Written(ack), info);

    const Bytes request = {11, 0x3C, 0, 0, 0, 2};
    CDPP_REQ_REPLAY req;
    ASSERT_TRUE(req.Read(request.data(), request.size()));
    EXPECT_EQ(req.startIndex, 60u);
    EXPECT_EQ(req.matchId, 2);
}

TEST(SessionPackets, InputWordsAreMaskedAndLongListsCarryNothing) {
    CDPP_INPUT in;
    in.frame = 9;
    in.words = {0xFC01, 0x0402};
    Bytes bytes = Written(in);
    EXPECT_EQ(bytes[7] | bytes[8] << 8, 0x001);
    // A peer that sets the high bits anyway gets them dropped on reading.
    bytes[10] = 0xFF;
    CDPP_INPUT out;
    ASSERT_TRUE(out.Read(bytes.data(), bytes.size()));
    EXPECT_EQ(out.words, (std::deque<uint16_t>{0x001, 0x302}));

    // 100 words and more travel as a count alone, and a list of 300 does
    // not wrap into a count that promises words.
    for (size_t n : {100u, 255u, 300u, 356u}) {
        in.words = Words(n);
        bytes = Written(in);
        EXPECT_EQ(bytes.size(), 7u) << n;
        CDPP_INPUT read;
        read.words = {1, 2};
        ASSERT_TRUE(read.Read(bytes.data(), bytes.size())) << n;
        EXPECT_EQ(read.words, (std::deque<uint16_t>{1, 2})) << "a list without words stays";
    }
}

TEST(SessionPackets, SetupDecksAboveTwentyCardsAreRefused) {
    // Written by hand: a deck of 21 cards, and one whose count runs past the end.
    Bytes info = {4, 1, 0, 0, 21};
    for (int i = 0; i < 21; ++i) info.insert(info.end(), {1, 0});
    info.insert(info.end(), {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    ASSERT_EQ(info.size(), 18u + 42u);
    CDPP_ACK_INFO ack;
    EXPECT_FALSE(ack.Read(info.data(), info.size()));
    const Bytes runsPast = {4, 1, 0, 0, 20, 1, 0, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(ack.Read(runsPast.data(), runsPast.size()));
    // A writer handed a longer deck sends its first 20 cards.
    CDPP_ACK_INFO big = SampleInfo(25, 0);
    Bytes written = Written(big);
    EXPECT_EQ(written.size(), 18u + 40u);
    ASSERT_TRUE(ack.Read(written.data(), written.size()));
    EXPECT_EQ(ack.players[0].deck.size(), 20u);
}

TEST(SessionPackets, ReplayBlocksCheckWhatTheyInflateTo) {
    CDPP_REPLAY replay;
    replay.endIndex = 120;
    replay.total = 0;
    replay.matchId = 1;
    replay.words = Words(70, 3);  // only 60 go out
    Bytes bytes = Written(replay);
    EXPECT_LE(bytes.size(), 256u);
    CDPP_REPLAY got;
    ASSERT_TRUE(got.Read(bytes.data(), bytes.size()));
    EXPECT_EQ(got.words, Words(60, 3));
    // Type 10 reads alike.
    bytes[0] = 10;
    EXPECT_TRUE(got.Read(bytes.data(), bytes.size()));

    // Raw blocks: a count above what the block holds is refused; one above
    // 100 yields no words and zero indices; an empty stream is refused.
    auto packet = [](const Bytes& block) {
        uint8_t deflated[256];
        uint32_t n =
            CompressBuffer(block.data(), static_cast<uint32_t>(block.size()), deflated, 254);
        Bytes out = {9, static_cast<uint8_t>(n)};
        out.insert(out.end(), deflated, deflated + n);
        return out;
    };
    Bytes shortBlock = {10, 0, 0, 0, 0, 0, 0, 0, 1, 3, 1, 0, 2, 0};
    Bytes p = packet(shortBlock);
    CDPP_REPLAY r;
    EXPECT_FALSE(r.Read(p.data(), p.size()));
    Bytes tooMany(10 + 2 * 101, 0);
    tooMany[0] = 50;
    tooMany[4] = 60;
    tooMany[9] = 101;
    p = packet(tooMany);
    r.words = {1};
    ASSERT_TRUE(r.Read(p.data(), p.size()));
    EXPECT_TRUE(r.words.empty());
    EXPECT_EQ(r.endIndex, 0u);
    EXPECT_EQ(r.total, 0u);
    const Bytes empty = {9, 0};
    EXPECT_FALSE(r.Read(empty.data(), empty.size()));
}

}  // namespace
