// The datagram layer under every network session: one socket, up to 16
// children that joined this node, at most one parent it joined, a send queue
// and the transport's threads. Sessions see joins, rejections, payloads and
// lost children through the event sink.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "common/netplay/UdpWire.h"
#include "engine/CriticalSection.h"
#include "engine/HandleManager.h"
#include "platform/Socket.h"

// Process-wide start-up of the socket layer, shared through a count.
class CNetworkWinsock {
public:
    virtual ~CNetworkWinsock() = default;
    static bool Startup();
    static void Cleanup();
    static uint32_t StartupCount();
};

// Shows a socket-layer error with the system's error code in the caption.
void ShowWinsockError(const char* textUtf8, int errorCode);

// The event sink. Calls come from the transport's receive thread (joins,
// payloads, handshakes) or keep-alive thread (lost children), one at a time
// under the sink lock and never while the transport holds its peer or state
// lock, so a sink may call Send, SendTo, RemovePeer and GetState; never Close.
class INetworkUDPEventProc {
public:
    virtual ~INetworkUDPEventProc() = default;
    // This node's join was accepted.
    virtual void OnConnected(uint32_t /*result*/, const uint8_t* /*reply*/,
                             uint16_t /*replyLength*/) {}
    // This node's join was rejected.
    virtual void OnConnectStatus(int32_t /*result*/) {}
    // Payload from the parent.
    virtual void OnPeerData(const uint8_t* /*data*/, uint32_t /*length*/) {}
    // Payload from a child.
    virtual void OnChildData(uint32_t /*slot*/, const uint8_t* /*data*/, uint32_t /*length*/) {}
    // A new node asks to join into the free slot. Return 0 to accept it with
    // *result (and the reply, which must stay valid until the call returns),
    // 9 to reject it with *result, anything else to offer the next free slot.
    virtual int32_t OnHandshake(uint32_t /*slot*/, int32_t* /*result*/, const uint8_t* /*hello*/,
                                uint16_t /*helloLength*/, const uint8_t** /*reply*/,
                                uint16_t* /*replyLength*/) {
        return 9;
    }
    // A child slot was emptied.
    virtual void OnPeerLost(uint32_t /*slot*/) {}
};

enum UdpState : int32_t {
    kUdpConnected = 0,
    kUdpIdle = 1,
    kUdpProbing = 2,
    kUdpJoining = 3,
    kUdpFailed = 6,
    kUdpRejected = 9,
};

// Every protocol timing in one place; tests shorten them.
struct UdpTimings {
    uint32_t probeCycleMs = 128;
    uint32_t cyclesPerCandidate = 34;
    uint32_t maxJoinRequests = 102;
    // Probe cycles the probed port is given, after another port of its
    // address answered, before the join goes to that port: two, so a host
    // more than one cycle's round trip away still wins over a stranger.
    uint32_t heldAnswerCycles = 2;
    uint32_t keepAlivePeriodMs = 500;  // one round over the children and the parent
    uint32_t maxMisses = 10;           // a peer silent for this many rounds is dropped next
    uint16_t secondPortBase = 11000;
    uint16_t secondPortSpan = 1000;
};

struct UdpOptions {
    platform::SocketFactory* sockets = nullptr;  // null: the system's sockets
    UdpTimings timings;
    std::function<uint32_t()> clock;  // milliseconds; empty: the system clock
    // False runs no threads: the owner drives the node with PumpReceive,
    // PumpSend, ProbeTick and KeepAliveTick (deterministic tests, fuzzing).
    bool threads = true;
};

struct NET_PACKET_UDP_BUFFER {
    UdpAddress destination;
    uint32_t queuedAt;
    uint32_t timeout;  // 0: never expires
    uint32_t length;   // type byte + payload
    uint8_t datagram[udpwire::kBufferSize];
};

class CNetworkUDP : public CNetworkWinsock {
public:
    static constexpr uint32_t kSlots = 16;
    static constexpr uint16_t kKeepHello = 0xFFFF;

    CNetworkUDP();
    ~CNetworkUDP() override;
    CNetworkUDP(const CNetworkUDP&) = delete;
    CNetworkUDP& operator=(const CNetworkUDP&) = delete;

    void SetEventSink(INetworkUDPEventProc* sink);
    // Binds the port (0: any free port) and starts the threads.
    bool Open(const NetplayGameId& id, uint16_t port, const UdpOptions& options = {});
    // Starts joining host:port (null host: the last server again; hello
    // length kKeepHello: the last hello). False while a join is under way,
    // when closed, for an unknown host or a hello too long for a join.
    bool Connect(const char* host, uint16_t port, const uint8_t* hello, uint16_t helloLength);
    // Queue a payload for the parent (Send) or a child (SendTo). A non-null
    // replace handle drops the unsent datagram it names and receives the new
    // one's. False when nothing was queued: a free slot, a payload longer
    // than a datagram carries, or a closed node.
    bool Send(const void* data, uint32_t length, uint32_t timeoutMs, uint32_t* replace);
    bool SendTo(uint32_t slot, const void* data, uint32_t length, uint32_t timeoutMs,
                uint32_t* replace);
    int32_t GetState() const { return state_.load(); }
    bool IsPeerLost(uint32_t slot);
    void RemovePeer(uint32_t slot);
    void Close();

    void SetSecondaryGameId(const NetplayGameId& id);
    void SetMaxChildren(uint32_t count) { maxChildren_.store(count); }
    uint32_t GetMaxChildren() const { return maxChildren_.load(); }

    // What the owner and tests may read.
    uint16_t GetLocalPort() const { return localPort_; }
    bool IsRunning() const { return running_.load(); }
    uint32_t GetConnectedChildren();
    // The sender address of a used slot, false for a free one.
    bool GetChildAddress(uint32_t slot, UdpAddress* out);
    UdpAddress GetParentAddress();
    size_t QueuedDatagrams();

    // One step of each thread, for owners that run none (UdpOptions::threads
    // false). PumpReceive handles every datagram waiting and returns their
    // number; PumpSend sends or drops every queued one; ProbeTick is one
    // probe cycle (false once probing is over); KeepAliveTick one round.
    size_t PumpReceive();
    void PumpSend();
    bool ProbeTick();
    void KeepAliveTick();

    // Handles one received datagram (the receive thread's body).
    void Dispatch(const UdpAddress& from, const uint8_t* data, size_t length);

private:
    struct UdpPeer {
        UdpAddress address;
        int32_t slot = -1;
        uint32_t misses = 0;
        int32_t result = 0;
        uint32_t capacity = 0;
        uint32_t serial = 0;  // counts fills, so a stale removal finds a newer child untouched
    };

    static uint32_t SendThread(void* self);
    static uint32_t ReceiveThread(void* self);
    static uint32_t KeepAliveThread(void* self);
    static uint32_t ProbeThread(void* self);

    uint32_t Now() const;
    void SendRaw(const UdpAddress& to, const std::vector<uint8_t>& datagram);
    void SendByte(const UdpAddress& to, uint8_t type);
    bool Queue(uint8_t type, const UdpAddress& to, const void* data, uint32_t length,
               uint32_t timeoutMs, uint32_t* replace);
    void ClearQueue();
    // Under the peer lock: the used slot of a sender, or -1.
    int FindChild(const UdpAddress& from);
    // Empties the slot when it still holds the child of that serial (0: any).
    void RemovePeerIf(uint32_t slot, uint32_t serial);
    uint32_t Capacity();
    void HandleJoin(const UdpAddress& from, const uint8_t* data, size_t length);
    void HandleProbe(const UdpAddress& from, const uint8_t* data, size_t length);
    void HandleAnswer(const UdpAddress& from, const uint8_t* data, size_t length);
    // Under the state lock: a probe answer, and the candidate to probe next.
    void HandleProbeAnswer(const UdpAddress& from);
    void ProbeCandidate(const UdpAddress& candidate);
    void HandleDisconnect(const UdpAddress& from);
    // 0: the slot is free, 1: sent, 2: sent and the child has gone silent.
    int KeepAliveChild(uint32_t slot, uint32_t capacity, uint32_t* serial);
    void KeepAliveParent(uint32_t capacity);

    // Settings fixed while open.
    UdpOptions options_;
    platform::SocketFactory* sockets_ = nullptr;
    NetplayGameId primaryId_;
    uint16_t localPort_ = 0;
    std::unique_ptr<platform::DatagramSocket> socket_;
    std::atomic<bool> running_{false};
    std::atomic<int32_t> state_{kUdpIdle};
    std::atomic<uint32_t> maxChildren_{kSlots};

    ThreadHandle sendThread_, receiveThread_, keepAliveThread_;
    platform::Event sendEvent_;
    platform::Event stopEvent_{true};  // wakes the timed waits of keep-alive and probe

    CCriticalSection sinkLock_;
    INetworkUDPEventProc* sink_ = nullptr;

    // State lock: the state's transitions, the addresses, the parent's
    // counters, the hello, the probe schedule and the secondary id.
    CCriticalSection stateLock_;
    NetplayGameId secondaryId_;
    std::vector<uint8_t> hello_;
    UdpAddress server_, parent_, probeTarget_, introducer_;
    // The candidate being probed. Only its own answer is trusted at once;
    // an answer from another port of its address (a NAT may map the host's
    // answers to one) is held, and taken as the target only once the probed
    // port has stayed silent for heldAnswerCycles probe cycles after it.
    UdpAddress probed_, heldAnswer_;
    uint32_t heldCycles_ = 0;  // probe cycles sent since the held answer came
    uint32_t parentMisses_ = 0;
    int32_t candidateIndex_ = 0;
    std::vector<UdpAddress> candidates_;
    std::vector<uint8_t> joinDatagram_;
    std::unique_ptr<platform::DatagramSocket> secondSocket_;
    uint32_t probeCycle_ = 0;  // r: cycles on the current candidate
    uint32_t joinCount_ = 0;   // j: join requests sent

    // Peer lock: the child slots and counts.
    CCriticalSection peerLock_;
    UdpPeer peers_[kSlots];
    uint32_t connectedChildren_ = 0;
    uint32_t peerSerial_ = 0;

    // Serialises starting and joining the probe thread (Connect may run on
    // the receive thread while Close runs on the game thread).
    std::mutex probeThreadLock_;
    ThreadHandle probeThread_;

    CCriticalSection queueLock_;
    std::deque<uint32_t> queue_;
    CHandleManager<NET_PACKET_UDP_BUFFER> buffers_;
};
