// Helpers of the netplay tests: a sink that records what the transport
// reports and answers handshakes by a set policy, nodes on the datagram hub,
// and a driver that runs thread-free nodes on the hub's virtual clock.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "common/netplay/NetworkUDP.h"
#include "tests/netplay/hub/DatagramHub.h"

namespace nettest {

using Bytes = std::vector<uint8_t>;

inline NetplayGameId GameId(uint8_t tag) {
    NetplayGameId id;
    for (int i = 0; i < 16; ++i) id.bytes[i] = static_cast<uint8_t>(0x40 + i + tag);
    return id;
}

inline uint32_t Ip(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    return a << 24 | b << 16 | c << 8 | d;
}

// The host's address on the hub and its port.
inline const uint32_t kHostIp = Ip(10, 0, 0, 1);
inline constexpr uint16_t kHostPort = 10800;

class RecordingSink : public INetworkUDPEventProc {
public:
    struct Record {
        int connected = 0;
        uint32_t connectResult = 0;
        Bytes connectReply;
        std::vector<int32_t> statuses;
        std::vector<Bytes> peerData;
        std::vector<std::pair<uint32_t, Bytes>> childData;
        std::vector<uint32_t> handshakeSlots;
        std::vector<Bytes> hellos;
        std::vector<uint32_t> lost;
    };

    // How handshakes are answered: the value OnHandshake returns, the result
    // code and the reply it gives.
    int32_t answer = 0;
    int32_t result = 16;
    Bytes reply;
    // Called inside OnChildData / OnPeerLost (for tests of calls back into
    // the transport from the sink).
    std::function<void(uint32_t slot, const Bytes&)> onChild;
    std::function<void(uint32_t slot)> onLost;

    Record Get() {
        std::lock_guard<std::mutex> guard(m_);
        return r_;
    }
    // The payloads from children so far, without copying them (a flood
    // gathers thousands).
    size_t ChildDataCount() {
        std::lock_guard<std::mutex> guard(m_);
        return r_.childData.size();
    }

    void OnConnected(uint32_t code, const uint8_t* data, uint16_t length) override {
        std::lock_guard<std::mutex> guard(m_);
        ++r_.connected;
        r_.connectResult = code;
        r_.connectReply.assign(data, data + length);
    }
    void OnConnectStatus(int32_t code) override {
        std::lock_guard<std::mutex> guard(m_);
        r_.statuses.push_back(code);
    }
    void OnPeerData(const uint8_t* data, uint32_t length) override {
        std::lock_guard<std::mutex> guard(m_);
        r_.peerData.emplace_back(data, data + length);
    }
    void OnChildData(uint32_t slot, const uint8_t* data, uint32_t length) override {
        Bytes bytes(data, data + length);
        {
            std::lock_guard<std::mutex> guard(m_);
            r_.childData.emplace_back(slot, bytes);
        }
        if (onChild) onChild(slot, bytes);
    }
    int32_t OnHandshake(uint32_t slot, int32_t* code, const uint8_t* hello, uint16_t helloLength,
                        const uint8_t** replyOut, uint16_t* replyLength) override {
        std::lock_guard<std::mutex> guard(m_);
        r_.handshakeSlots.push_back(slot);
        r_.hellos.emplace_back(hello, hello + helloLength);
        *code = result;
        *replyOut = reply.data();
        *replyLength = static_cast<uint16_t>(reply.size());
        return answer;
    }
    void OnPeerLost(uint32_t slot) override {
        {
            std::lock_guard<std::mutex> guard(m_);
            r_.lost.push_back(slot);
        }
        if (onLost) onLost(slot);
    }

private:
    std::mutex m_;
    Record r_;
};

// The sink first: the transport's Close reports to it.
struct Node {
    RecordingSink sink;
    CNetworkUDP udp;
    Node() { udp.SetEventSink(&sink); }
};

// Timings short enough for tests with real threads, long enough that a
// loaded machine does not lose peers: the waits that check them are generous.
inline UdpTimings FastTimings() {
    UdpTimings t;
    t.probeCycleMs = 10;
    t.cyclesPerCandidate = 300;
    t.maxJoinRequests = 1000;
    t.keepAlivePeriodMs = 40;
    t.maxMisses = 100;
    return t;
}

// Polls until the condition holds or the time is up (never asserts timing:
// a slow machine only waits longer).
inline bool WaitFor(const std::function<bool()>& condition, int seconds = 20) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Thread-free nodes on a virtual-clock hub, stepped together: every step
// delivers what fell due, runs the probe and keep-alive cycles that are due
// and sends the queues. Same seed, same run.
class Mesh {
public:
    explicit Mesh(uint64_t seed) : hub(seed, true) {}

    Node& Add(uint32_t ip, uint32_t publicIp = 0, uint16_t port = 0, uint8_t idTag = 0) {
        auto* factory = hub.AddMachine(ip, publicIp);
        nodes_.push_back(std::make_unique<Node>());
        UdpOptions options;
        options.sockets = factory;
        options.clock = hub.Clock();
        options.threads = false;
        options.timings = timings;
        nodes_.back()->udp.Open(GameId(idTag), port, options);
        return *nodes_.back();
    }

    void Step() {
        hub.Advance(kStepMs);
        now_ += kStepMs;
        for (auto& n : nodes_) n->udp.PumpReceive();
        for (auto& n : nodes_) {
            if (now_ % timings.probeCycleMs < kStepMs) n->udp.ProbeTick();
            if (now_ % timings.keepAlivePeriodMs < kStepMs) n->udp.KeepAliveTick();
            n->udp.PumpSend();
        }
    }

    // Steps until the condition holds; false when virtual time ran out.
    bool RunUntil(const std::function<bool()>& condition, uint32_t maxMs = 60000) {
        for (uint32_t t = 0; t < maxMs; t += kStepMs) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }
    void Run(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += kStepMs) Step();
    }

    static constexpr uint32_t kStepMs = 4;
    UdpTimings timings;  // applied to nodes added afterwards
    nethub::DatagramHub hub;

private:
    std::vector<std::unique_ptr<Node>> nodes_;
    uint32_t now_ = 0;
};

}  // namespace nettest
