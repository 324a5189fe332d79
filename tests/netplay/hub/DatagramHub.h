// An in-memory datagram network behind the platform's socket interface, for
// netplay tests: machines with IPv4 addresses, some behind a NAT (source
// ports rewritten, unsolicited inbound dropped), and seeded faults (loss,
// latency, jitter that reorders, duplication, truncation). With a virtual
// clock nothing moves until the test advances time, so a seeded run is the
// same run every time; with the real clock the transport's threads can run
// on it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "platform/Socket.h"

namespace nethub {

struct HubFaults {
    double loss = 0;       // share of datagrams dropped
    double duplicate = 0;  // share sent twice
    double truncate = 0;   // share cut to a random shorter length
    uint32_t latencyMs = 0;
    uint32_t jitterMs = 0;  // added 0..jitter ms per copy: later ones may overtake
};

struct HubCounts {
    uint64_t sent = 0, delivered = 0, lost = 0, filtered = 0, unroutable = 0;
};

class DatagramHub {
public:
    DatagramHub(uint64_t seed, bool virtualClock);
    ~DatagramHub();
    DatagramHub(const DatagramHub&) = delete;
    DatagramHub& operator=(const DatagramHub&) = delete;

    void SetFaults(const HubFaults& faults);
    // A machine with this address; behind a NAT its sockets are seen from
    // outside at publicIp with ports of the NAT's choosing, and only senders
    // they have sent to may reach them. The factory lives as long as the hub;
    // adding an address again gives the machine already there.
    platform::SocketFactory* AddMachine(uint32_t ip, uint32_t publicIp = 0);
    // A port forwarding on a NAT: datagrams to publicIp:publicPort reach the
    // socket bound at insideIp:insidePort, from anyone. What that socket sends
    // still leaves through the NAT's own mapping, so its answers come from
    // another port of publicIp.
    void Forward(uint32_t publicIp, uint16_t publicPort, uint32_t insideIp, uint16_t insidePort);
    // Drops every datagram from or to the machine (a cable pulled) or lets
    // them pass again.
    void SetCut(uint32_t ip, bool cut);
    // Watches (and may drop: return false) each datagram as it is sent.
    using Tap =
        std::function<bool(const platform::SocketAddress& from, const platform::SocketAddress& to,
                           const uint8_t* data, size_t length)>;
    void SetTap(Tap tap);

    uint32_t Now();
    // Virtual clock only: moves time on, delivering what falls due.
    void Advance(uint32_t ms);
    std::function<uint32_t()> Clock();
    HubCounts Counts();
    // Datagrams sent to the socket bound at ip:port and not yet received by
    // it (0 when none is bound there).
    size_t Waiting(uint32_t ip, uint16_t port);

    struct Endpoint;

private:
    friend class HubSocket;
    friend class HubFactory;
    struct Machine;
    struct Pending;

    bool Send(Endpoint* from, const platform::SocketAddress& to, const void* data, size_t length);
    int64_t Receive(Endpoint* at, void* buffer, size_t capacity, platform::SocketAddress* from,
                    uint32_t timeoutMs);
    bool Bind(Endpoint* at, uint16_t port);
    void Shutdown(Endpoint* at);
    void Remove(Endpoint* at);
    uint64_t Next();
    double Uniform();
    uint32_t NowLocked();

    std::mutex m_;
    std::condition_variable cv_;
    uint64_t rng_;
    bool virtual_;
    uint32_t virtualNow_ = 1000;
    uint32_t realStart_;
    HubFaults faults_;
    Tap tap_;
    HubCounts counts_;
    uint64_t sequence_ = 0;
    uint16_t nextEphemeral_ = 50000;
    uint16_t nextNatPort_ = 40000;
    std::map<uint32_t, std::unique_ptr<Machine>> machines_;
    std::set<uint32_t> cut_;
    std::map<std::pair<uint32_t, uint16_t>, Endpoint*> bound_;   // by inside address
    std::map<std::pair<uint32_t, uint16_t>, Endpoint*> mapped_;  // by NAT public address
    std::map<std::pair<uint32_t, uint16_t>, std::pair<uint32_t, uint16_t>> forwards_;
};

}  // namespace nethub
