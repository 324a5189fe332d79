// Datagram layouts: hand-made bytes against the readers, the writers'
// round trips, and every reader refusing input shorter than it states.
#include <gtest/gtest.h>

#include "common/netplay/UdpWire.h"

using namespace udpwire;

namespace {

const UdpAddress kA{0xC0A80102, 10800};  // 192.168.1.2:10800
const UdpAddress kB{0x0A000001, 0x1234};

TEST(UdpWire, AddressesKeepNetworkOrderInsideLittleEndianFields) {
    // A probe as a peer sends it: family 2 little-endian, port and address
    // big-endian, the hint little-endian, reserved bytes zero.
    const uint8_t bytes[kProbeSize] = {
        1,                                                               // type
        2,    0,    0x2A, 0x30, 192, 168, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0,  // destination
        2,    0,    0x12, 0x34, 10,  0,   0, 1, 0, 0, 0, 0, 0, 0, 0, 0,  // target
        0x05, 0x04, 0,    0};                                            // hint 0x0405
    Probe probe;
    ASSERT_TRUE(ReadProbe(bytes, sizeof bytes, &probe));
    EXPECT_EQ(probe.destination, kA);
    EXPECT_EQ(probe.target, kB);
    EXPECT_EQ(probe.portHint, 0x0405);
    std::vector<uint8_t> written = WriteProbe(probe);
    EXPECT_EQ(written, std::vector<uint8_t>(bytes, bytes + sizeof bytes));
}

TEST(UdpWire, WritersAndReadersAgree) {
    uint8_t hello[40];
    for (int i = 0; i < 40; ++i) hello[i] = static_cast<uint8_t>(i * 7);
    Join join;
    for (int i = 0; i < 16; ++i) join.id.bytes[i] = static_cast<uint8_t>(i + 1);
    join.localPort = 7000;
    join.maxChildren = 4;
    join.hello = hello;
    join.helloLength = 40;
    std::vector<uint8_t> j = WriteJoin(join);
    ASSERT_EQ(j.size(), kJoinHeader + 40);
    Join back;
    ASSERT_TRUE(ReadJoin(j.data(), j.size(), &back));
    EXPECT_EQ(back.id, join.id);
    EXPECT_EQ(back.localPort, 7000);
    EXPECT_EQ(back.maxChildren, 4);
    EXPECT_EQ(std::vector<uint8_t>(back.hello, back.hello + back.helloLength),
              std::vector<uint8_t>(hello, hello + 40));

    uint8_t reply[68] = {9, 8, 7};
    Accept accept{3, 10800, -1, reply, 68};
    std::vector<uint8_t> a = WriteAccept(accept);
    ASSERT_EQ(a.size(), kAcceptHeader + 68);
    Accept acceptBack;
    ASSERT_TRUE(ReadAccept(a.data(), a.size(), &acceptBack));
    EXPECT_EQ(acceptBack.slot, 3);
    EXPECT_EQ(acceptBack.parentPort, 10800);
    EXPECT_EQ(acceptBack.result, -1);
    EXPECT_EQ(acceptBack.replyLength, 68);

    Redirect redirect;
    redirect.count = 2;
    redirect.addresses[0] = kA;
    redirect.addresses[1] = kB;
    std::vector<uint8_t> r = WriteRedirect(redirect);
    ASSERT_EQ(r.size(), kRedirectSize);
    Redirect redirectBack;
    ASSERT_TRUE(ReadRedirect(r.data(), r.size(), &redirectBack));
    EXPECT_EQ(redirectBack.count, 2u);
    EXPECT_EQ(redirectBack.addresses[1], kB);

    uint32_t capacity = 0;
    std::vector<uint8_t> k = WriteKeepAlive(0xDEADBEEF);
    ASSERT_TRUE(ReadKeepAlive(k.data(), k.size(), &capacity));
    EXPECT_EQ(capacity, 0xDEADBEEFu);
    int32_t result = 0;
    std::vector<uint8_t> rj = WriteReject(-1);
    ASSERT_TRUE(ReadReject(rj.data(), rj.size(), &result));
    EXPECT_EQ(result, -1);
    UdpAddress prober;
    std::vector<uint8_t> in = WriteIntroduce(kA);
    ASSERT_TRUE(ReadIntroduce(in.data(), in.size(), &prober));
    EXPECT_EQ(prober, kA);

    // A hello longer than a join carries is not written.
    std::vector<uint8_t> big(kMaxHello + 1);
    join.hello = big.data();
    join.helloLength = static_cast<uint16_t>(big.size());
    EXPECT_TRUE(WriteJoin(join).empty());
}

TEST(UdpWire, ReadersRefuseShortAndInconsistentDatagrams) {
    Join join;
    std::vector<uint8_t> joinBytes = WriteJoin(join);
    joinBytes.resize(kJoinHeader + 10);
    joinBytes[21] = 10;  // hello length 10, all present
    uint8_t reply[5] = {};
    std::vector<uint8_t> acceptBytes = WriteAccept(Accept{0, 1, 0, reply, 5});
    Redirect one;
    one.count = 1;
    std::vector<uint8_t> redirectBytes = WriteRedirect(one);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool (*read)(const std::vector<uint8_t>&);
        bool accepted;
    };
    auto join_ = [](const std::vector<uint8_t>& b) {
        Join j;
        return ReadJoin(b.data(), b.size(), &j);
    };
    auto accept_ = [](const std::vector<uint8_t>& b) {
        Accept a;
        return ReadAccept(b.data(), b.size(), &a);
    };
    auto redirect_ = [](const std::vector<uint8_t>& b) {
        Redirect r;
        return ReadRedirect(b.data(), b.size(), &r);
    };
    auto probe_ = [](const std::vector<uint8_t>& b) {
        Probe p;
        return ReadProbe(b.data(), b.size(), &p);
    };
    auto keep_ = [](const std::vector<uint8_t>& b) {
        uint32_t c;
        return ReadKeepAlive(b.data(), b.size(), &c);
    };
    auto cut = [](std::vector<uint8_t> b, size_t n) {
        b.resize(n);
        return b;
    };
    auto with = [](std::vector<uint8_t> b, size_t at, uint8_t v) {
        b[at] = v;
        return b;
    };
    const Case cases[] = {
        {"join whole", joinBytes, join_, true},
        {"join missing a hello byte", cut(joinBytes, joinBytes.size() - 1), join_, false},
        {"join hello length beyond 998", with(with(joinBytes, 21, 0xE7), 22, 0x03), join_, false},
        {"join header only", cut(joinBytes, 24), join_, false},
        {"join of another type", with(joinBytes, 0, UDP_ACCEPT), join_, false},
        {"accept whole", acceptBytes, accept_, true},
        {"accept missing reply bytes", cut(acceptBytes, kAcceptHeader + 4), accept_, false},
        {"accept stating a longer reply", with(acceptBytes, 9, 200), accept_, false},
        {"redirect of one", redirectBytes, redirect_, true},
        {"redirect count 0", with(redirectBytes, 1, 0), redirect_, false},
        {"redirect count 5", with(redirectBytes, 1, 5), redirect_, false},
        {"redirect count 2^32-1",
         with(with(with(with(redirectBytes, 1, 255), 2, 255), 3, 255), 4, 255), redirect_, false},
        {"redirect cut inside its address", cut(redirectBytes, 12), redirect_, false},
        {"probe short", cut(WriteProbe(Probe{}), 36), probe_, false},
        {"keep-alive short", cut(WriteKeepAlive(1), 4), keep_, false},
        {"empty keep-alive", {}, keep_, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(c.bytes), c.accepted) << c.name;
}

// Every type has one length (a join's and an accept's follow what they
// state): the whole datagram passes, one byte more or less is dropped, by
// the dispatcher's gate and by the type's reader alike.
TEST(UdpWire, EveryTypeHasItsOneLength) {
    uint8_t hello[40] = {};
    Join join;
    join.hello = hello;
    join.helloLength = 40;
    uint8_t reply[68] = {};
    Redirect redirect;
    redirect.count = 1;
    using Reader = bool (*)(const std::vector<uint8_t>&);
    const Reader none = nullptr;
    struct Case {
        const char* name;
        std::vector<uint8_t> whole;
        Reader read;
    };
    const Case cases[] = {
        {"probe", WriteProbe(Probe{}),
         [](const std::vector<uint8_t>& b) {
             Probe p;
             return ReadProbe(b.data(), b.size(), &p);
         }},
        {"introduction", WriteIntroduce(kA),
         [](const std::vector<uint8_t>& b) {
             UdpAddress a;
             return ReadIntroduce(b.data(), b.size(), &a);
         }},
        {"probe answer", {UDP_PROBE_ACK}, none},
        {"keep-alive", WriteKeepAlive(3),
         [](const std::vector<uint8_t>& b) {
             uint32_t c;
             return ReadKeepAlive(b.data(), b.size(), &c);
         }},
        {"join with a hello", WriteJoin(join),
         [](const std::vector<uint8_t>& b) {
             Join j;
             return ReadJoin(b.data(), b.size(), &j);
         }},
        {"join without a hello", WriteJoin(Join{}),
         [](const std::vector<uint8_t>& b) {
             Join j;
             return ReadJoin(b.data(), b.size(), &j);
         }},
        {"accept with a reply", WriteAccept(Accept{0, 1, 16, reply, 68}),
         [](const std::vector<uint8_t>& b) {
             Accept a;
             return ReadAccept(b.data(), b.size(), &a);
         }},
        {"accept without a reply", WriteAccept(Accept{}),
         [](const std::vector<uint8_t>& b) {
             Accept a;
             return ReadAccept(b.data(), b.size(), &a);
         }},
        {"reject", WriteReject(-1),
         [](const std::vector<uint8_t>& b) {
             int32_t r;
             return ReadReject(b.data(), b.size(), &r);
         }},
        {"redirect", WriteRedirect(redirect),
         [](const std::vector<uint8_t>& b) {
             Redirect r;
             return ReadRedirect(b.data(), b.size(), &r);
         }},
        {"disconnect", {UDP_DISCONNECT}, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> longer = c.whole, shorter = c.whole;
        longer.push_back(0);
        shorter.pop_back();
        EXPECT_TRUE(HasItsLength(c.whole.data(), c.whole.size()));
        EXPECT_FALSE(HasItsLength(longer.data(), longer.size()));
        EXPECT_FALSE(HasItsLength(shorter.data(), shorter.size()));
        if (c.read) {
            EXPECT_TRUE(c.read(c.whole));
            EXPECT_FALSE(c.read(longer));
            EXPECT_FALSE(c.read(shorter));
        }
    }
    // A probe answer in the lengths a stranger was seen to send.
    for (const std::vector<uint8_t>& ack : {std::vector<uint8_t>{3, 0}, {3, 0, 0, 0, 0}})
        EXPECT_FALSE(HasItsLength(ack.data(), ack.size()));
    // A redirect of one address cut after it, once taken, is 21 bytes, not 69.
    std::vector<uint8_t> cutRedirect = WriteRedirect(redirect);
    cutRedirect.resize(21);
    EXPECT_FALSE(HasItsLength(cutRedirect.data(), cutRedirect.size()));
    // Payload: any length a datagram may have; unknown types never.
    for (uint8_t type : {UDP_DATA_DOWN, UDP_DATA_UP}) {
        std::vector<uint8_t> data(kMaxDatagram, 1);
        data[0] = type;
        EXPECT_TRUE(HasItsLength(data.data(), 1));
        EXPECT_TRUE(HasItsLength(data.data(), data.size()));
        data.push_back(1);
        EXPECT_FALSE(HasItsLength(data.data(), data.size()));
    }
    for (uint8_t type : {0, 9, 10, 12, 15, 255}) {
        std::vector<uint8_t> other(5, 0);
        other[0] = type;
        EXPECT_FALSE(HasItsLength(other.data(), other.size())) << int(type);
    }
}

TEST(UdpWire, PortHintRule) {
    EXPECT_EQ(HintedPort(5000, 5), 5005);
    EXPECT_EQ(HintedPort(5000, 0), 5000);
    EXPECT_EQ(HintedPort(5000, 1023), 6023);
    EXPECT_EQ(HintedPort(5000, 1024), 1024);
    EXPECT_EQ(HintedPort(5000, 60000), 60000);
    EXPECT_EQ(HintedPort(65535, 3), 2);  // 16-bit arithmetic
}

}  // namespace
