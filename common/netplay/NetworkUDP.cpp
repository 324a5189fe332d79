#include "common/netplay/NetworkUDP.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/Threads.h"

namespace {

std::mutex g_startupLock;
uint32_t g_startupCount = 0;

bool IsSet(const UdpAddress& a) { return a.ip != 0 || a.port != 0; }

}  // namespace

bool CNetworkWinsock::Startup() {
    // The system's sockets need no process-wide start-up here; the count is
    // kept so the layer is started once and released by its last user.
    std::lock_guard<std::mutex> guard(g_startupLock);
    ++g_startupCount;
    return true;
}

void CNetworkWinsock::Cleanup() {
    std::lock_guard<std::mutex> guard(g_startupLock);
    if (g_startupCount > 0) --g_startupCount;
}

uint32_t CNetworkWinsock::StartupCount() {
    std::lock_guard<std::mutex> guard(g_startupLock);
    return g_startupCount;
}

void ShowWinsockError(const char* textUtf8, int errorCode) {
    std::string text = platform::Utf8ToCp932(textUtf8);
    char caption[256];
    std::snprintf(caption, sizeof caption, "Winsock-Error:%05d %s", errorCode, text.c_str());
    platform::ShowErrorBox(text, caption);
}

CNetworkUDP::CNetworkUDP() = default;

CNetworkUDP::~CNetworkUDP() {
    // The threads use this object: they must be gone before it is.
    Close();
}

void CNetworkUDP::SetEventSink(INetworkUDPEventProc* sink) {
    sinkLock_.Enter();
    ScopedLock guard(&sinkLock_);
    sink_ = sink;
}

uint32_t CNetworkUDP::Now() const {
    return options_.clock ? options_.clock() : platform::GetTickMs();
}

bool CNetworkUDP::Open(const NetplayGameId& id, uint16_t port, const UdpOptions& options) {
    if (running_.load()) return false;
    options_ = options;
    sockets_ = options.sockets ? options.sockets : &platform::SystemSockets();
    state_.store(kUdpIdle);
    maxChildren_.store(kSlots);
    {
        peerLock_.Enter();
        ScopedLock guard(&peerLock_);
        for (UdpPeer& peer : peers_) peer = UdpPeer{};
        connectedChildren_ = 0;
    }
    primaryId_ = id;
    {
        stateLock_.Enter();
        ScopedLock guard(&stateLock_);
        secondaryId_ = id;
        hello_.clear();
        server_ = parent_ = probeTarget_ = introducer_ = probed_ = heldAnswer_ = UdpAddress{};
        parentMisses_ = 0;
    }
    localPort_ = port;
    if (!Startup()) return false;
    socket_ = sockets_->CreateUdp();
    if (!socket_) {
        ShowWinsockError("ソケットの初期化に失敗しました", errno);
        Cleanup();
        return false;
    }
    if (!socket_->Bind(port)) {
        ShowWinsockError("bindに失敗しました", socket_->LastError());
        socket_.reset();
        Cleanup();
        return false;
    }
    // The bound port, so a node opened on "any port" announces the real one.
    localPort_ = socket_->LocalPort();
    ClearQueue();
    stopEvent_.Reset();
    running_.store(true);
    if (options_.threads) {
        sendThread_.Start(SendThread, this);
        sendThread_.SetPriority(platform::kPriorityTimeCritical);
        receiveThread_.Start(ReceiveThread, this);
        receiveThread_.SetPriority(platform::kPriorityTimeCritical);
        keepAliveThread_.Start(KeepAliveThread, this);
    }
    return true;
}

void CNetworkUDP::Close() {
    // Stopped first, so no thread starts a join, accepts a child or sends a
    // queued payload once the goodbyes below have gone out.
    if (!running_.exchange(false)) return;
    stopEvent_.Set();
    {
        stateLock_.Enter();
        ScopedLock guard(&stateLock_);
        if (IsSet(parent_)) SendByte(parent_, UDP_DISCONNECT);
    }
    for (uint32_t slot = 0; slot < kSlots; ++slot) RemovePeerIf(slot, 0);
    state_.store(kUdpIdle);
    sendEvent_.Set();
    {
        std::lock_guard<std::mutex> guard(probeThreadLock_);
        probeThread_.Join();
    }
    keepAliveThread_.Join();
    socket_->Shutdown();
    sendThread_.Join();
    receiveThread_.Join();
    {
        // The receive thread may have tried a rejoin meanwhile; Connect
        // refuses once stopped, and this join makes sure.
        std::lock_guard<std::mutex> guard(probeThreadLock_);
        probeThread_.Join();
    }
    {
        stateLock_.Enter();
        ScopedLock guard(&stateLock_);
        secondSocket_.reset();
        hello_.clear();
        state_.store(kUdpIdle);
    }
    ClearQueue();
    socket_.reset();
    Cleanup();
}

void CNetworkUDP::SetSecondaryGameId(const NetplayGameId& id) {
    stateLock_.Enter();
    ScopedLock guard(&stateLock_);
    secondaryId_ = id;
}

void CNetworkUDP::SendRaw(const UdpAddress& to, const std::vector<uint8_t>& datagram) {
    if (!datagram.empty()) socket_->SendTo(to, datagram.data(), datagram.size());
}

void CNetworkUDP::SendByte(const UdpAddress& to, uint8_t type) { socket_->SendTo(to, &type, 1); }

// ---------------------------------------------------------------- send queue

bool CNetworkUDP::Send(const void* data, uint32_t length, uint32_t timeoutMs, uint32_t* replace) {
    UdpAddress parent;
    {
        stateLock_.Enter();
        ScopedLock guard(&stateLock_);
        parent = parent_;
    }
    return Queue(UDP_DATA_UP, parent, data, length, timeoutMs, replace);
}

bool CNetworkUDP::SendTo(uint32_t slot, const void* data, uint32_t length, uint32_t timeoutMs,
                         uint32_t* replace) {
    UdpAddress child;
    {
        peerLock_.Enter();
        ScopedLock guard(&peerLock_);
        if (slot >= kSlots || peers_[slot].slot < 0) return false;
        child = peers_[slot].address;
    }
    return Queue(UDP_DATA_DOWN, child, data, length, timeoutMs, replace);
}

bool CNetworkUDP::Queue(uint8_t type, const UdpAddress& to, const void* data, uint32_t length,
                        uint32_t timeoutMs, uint32_t* replace) {
    // A longer payload would make a datagram every receiver drops.
    if (!running_.load() || length > udpwire::kMaxPayload || (length && !data)) return false;
    ManagedHandle handle;
    NET_PACKET_UDP_BUFFER* buffer = buffers_.Allocate(&handle);
    *buffer = NET_PACKET_UDP_BUFFER{};
    buffer->destination = to;
    buffer->queuedAt = Now();
    buffer->timeout = timeoutMs;
    buffer->length = length + 1;
    buffer->datagram[0] = type;
    if (length) std::memcpy(&buffer->datagram[1], data, length);
    {
        queueLock_.Enter();
        ScopedLock guard(&queueLock_);
        if (replace) {
            for (auto it = queue_.begin(); it != queue_.end() && running_.load(); ++it) {
                if (*it != *replace) continue;
                buffers_.Free(*it);
                queue_.erase(it);
                break;
            }
            *replace = handle;
        }
        queue_.push_back(handle);
    }
    sendEvent_.Set();
    return true;
}

void CNetworkUDP::ClearQueue() {
    queueLock_.Enter();
    ScopedLock guard(&queueLock_);
    for (uint32_t handle : queue_) buffers_.Free(handle);
    queue_.clear();
}

size_t CNetworkUDP::QueuedDatagrams() {
    queueLock_.Enter();
    ScopedLock guard(&queueLock_);
    return queue_.size();
}

void CNetworkUDP::PumpSend() {
    while (running_.load()) {
        uint32_t handle;
        {
            queueLock_.Enter();
            ScopedLock guard(&queueLock_);
            if (queue_.empty()) return;
            handle = queue_.front();
            queue_.pop_front();
        }
        NET_PACKET_UDP_BUFFER* buffer = buffers_.Get(handle);
        if (!buffer) continue;
        // Payloads that waited past their time-out are stale; nothing here
        // retransmits, the session repeats what it needs.
        if (buffer->timeout == 0 || Now() - buffer->queuedAt < buffer->timeout)
            socket_->SendTo(buffer->destination, buffer->datagram, buffer->length);
        buffers_.Free(handle);
    }
}

uint32_t CNetworkUDP::SendThread(void* param) {
    auto* self = static_cast<CNetworkUDP*>(param);
    while (self->running_.load()) {
        self->sendEvent_.Wait();
        self->PumpSend();
    }
    return 0;
}

// ---------------------------------------------------------------- children

int CNetworkUDP::FindChild(const UdpAddress& from) {
    for (uint32_t slot = 0; slot < kSlots; ++slot)
        if (peers_[slot].slot >= 0 && peers_[slot].address == from) return static_cast<int>(slot);
    return -1;
}

bool CNetworkUDP::IsPeerLost(uint32_t slot) {
    if (slot >= kSlots) return true;
    peerLock_.Enter();
    ScopedLock guard(&peerLock_);
    return peers_[slot].slot < 0 || peers_[slot].misses > options_.timings.maxMisses;
}

void CNetworkUDP::RemovePeer(uint32_t slot) { RemovePeerIf(slot, 0); }

void CNetworkUDP::RemovePeerIf(uint32_t slot, uint32_t serial) {
    if (slot >= kSlots) return;
    // Sink lock first, then the peer lock, released before the sink hears of
    // it: a sink that sends from inside a call cannot meet a thread that
    // holds the peer lock and waits for the sink. Holding the sink lock over
    // both steps keeps the loss report ahead of any new join into the slot.
    sinkLock_.Enter();
    ScopedLock sinkGuard(&sinkLock_);
    {
        peerLock_.Enter();
        ScopedLock guard(&peerLock_);
        UdpPeer& peer = peers_[slot];
        if (peer.slot < 0 || (serial != 0 && peer.serial != serial)) return;
        if (socket_) SendByte(peer.address, UDP_DISCONNECT);
        peer.slot = -1;
        peer.misses = options_.timings.maxMisses;
        --connectedChildren_;
    }
    if (sink_) sink_->OnPeerLost(slot);
}

uint32_t CNetworkUDP::GetConnectedChildren() {
    peerLock_.Enter();
    ScopedLock guard(&peerLock_);
    return connectedChildren_;
}

bool CNetworkUDP::GetChildAddress(uint32_t slot, UdpAddress* out) {
    if (slot >= kSlots) return false;
    peerLock_.Enter();
    ScopedLock guard(&peerLock_);
    if (peers_[slot].slot < 0) return false;
    *out = peers_[slot].address;
    return true;
}

UdpAddress CNetworkUDP::GetParentAddress() {
    stateLock_.Enter();
    ScopedLock guard(&stateLock_);
    return parent_;
}

uint32_t CNetworkUDP::Capacity() {
    uint32_t maxChildren = maxChildren_.load();
    peerLock_.Enter();
    ScopedLock guard(&peerLock_);
    uint64_t total = maxChildren > connectedChildren_ ? maxChildren - connectedChildren_ : 0;
    for (const UdpPeer& peer : peers_)
        if (peer.slot >= 0) total += peer.capacity;
    // Children report what they like; the sum saturates instead of wrapping.
    return total > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                        : static_cast<uint32_t>(total);
}

// ---------------------------------------------------------------- joining

bool CNetworkUDP::Connect(const char* host, uint16_t port, const uint8_t* hello,
                          uint16_t helloLength) {
    std::lock_guard<std::mutex> threadGuard(probeThreadLock_);
    // Once closed nothing may start a probe thread that Close has already joined.
    if (!running_.load()) return false;
    if (options_.threads && probeThread_.IsRunning()) return false;
    stateLock_.Enter();
    ScopedLock guard(&stateLock_);
    int32_t state = state_.load();
    if (state == kUdpProbing || state == kUdpJoining) return false;
    if (helloLength != kKeepHello && (helloLength > udpwire::kMaxHello || (helloLength && !hello)))
        return false;
    UdpAddress server = server_;
    if (host) {
        uint32_t ip;
        if (!sockets_->Resolve(host, &ip)) return false;
        server = {ip, port};
    }
    if (!IsSet(server)) return false;
    server_ = server;
    if (helloLength != kKeepHello) hello_.assign(hello, hello + helloLength);
    introducer_ = server_;
    ProbeCandidate(server_);
    candidates_.assign(1, server_);
    candidateIndex_ = 0;
    probeCycle_ = joinCount_ = 0;
    udpwire::Join join;
    join.id = primaryId_;
    join.localPort = localPort_;
    join.maxChildren = static_cast<uint8_t>(maxChildren_.load());
    join.hello = hello_.data();
    join.helloLength = static_cast<uint16_t>(hello_.size());
    joinDatagram_ = udpwire::WriteJoin(join);
    // A second socket on a port of its own gives NATs that number ports in
    // order one more mapping to predict; without it probing goes on.
    secondSocket_ = sockets_->CreateUdp();
    const UdpTimings& t = options_.timings;
    uint16_t second = static_cast<uint16_t>(
        t.secondPortBase + (t.secondPortSpan ? (Now() & 0xFFFFu) % t.secondPortSpan : 0));
    if (secondSocket_ && !secondSocket_->Bind(second)) secondSocket_.reset();
    state_.store(kUdpProbing);
    if (options_.threads && !probeThread_.Start(ProbeThread, this)) {
        secondSocket_.reset();
        state_.store(kUdpFailed);
        return false;
    }
    return true;
}

void CNetworkUDP::ProbeCandidate(const UdpAddress& candidate) {
    probeTarget_ = probed_ = candidate;
    heldAnswer_ = UdpAddress{};
    heldCycles_ = 0;
}

void CNetworkUDP::HandleProbeAnswer(const UdpAddress& from) {
    const int32_t state = state_.load();
    if (from == probed_) {
        // The probed port's own answer always wins, also over another port's
        // taken while this one was late.
        if (state == kUdpProbing || (state == kUdpJoining && probeTarget_ != probed_)) {
            probeTarget_ = probed_;
            heldAnswer_ = UdpAddress{};
            state_.store(kUdpJoining);
        }
        return;
    }
    // Another port of the probed address: a NAT in front of the host may give
    // its answers a port of their own, but anyone else on that address can
    // send this too. It waits (ProbeTick); the first one is kept.
    if (state == kUdpProbing && from.ip == probed_.ip && !IsSet(heldAnswer_)) {
        heldAnswer_ = from;
        heldCycles_ = 0;
    }
}

bool CNetworkUDP::ProbeTick() {
    stateLock_.Enter();
    ScopedLock guard(&stateLock_);
    int32_t state = state_.load();
    bool last = false;
    if (running_.load() && state == kUdpProbing && IsSet(heldAnswer_) &&
        heldCycles_ >= options_.timings.heldAnswerCycles) {
        // Whole cycles of probes since another port answered, and the probed
        // port is silent: the host's answers come through a port of a NAT's.
        // The join goes there (this cycle's request below).
        probeTarget_ = heldAnswer_;
        heldAnswer_ = UdpAddress{};
        state = kUdpJoining;
        state_.store(state);
    }
    if (!running_.load()) {
        if (state == kUdpProbing || state == kUdpJoining) state_.store(kUdpFailed);
        last = true;
    } else if (state == kUdpProbing) {
        udpwire::Probe probe{probeTarget_, probeTarget_, 0};
        std::vector<uint8_t> direct = udpwire::WriteProbe(probe);
        SendRaw(probeTarget_, direct);
        if (secondSocket_) secondSocket_->SendTo(probeTarget_, direct.data(), direct.size());
        probe.destination = introducer_;
        probe.portHint = static_cast<uint16_t>(probeCycle_);
        SendRaw(introducer_, udpwire::WriteProbe(probe));
        probe.portHint = static_cast<uint16_t>(probeCycle_ + localPort_);
        SendRaw(introducer_, udpwire::WriteProbe(probe));
        if (secondSocket_) {
            probe.portHint = static_cast<uint16_t>(probeCycle_ + secondSocket_->LocalPort());
            SendRaw(introducer_, udpwire::WriteProbe(probe));
        }
        if (IsSet(heldAnswer_)) ++heldCycles_;
        // A held answer keeps the candidate until it is taken.
        if (probeCycle_ + 1 >= options_.timings.cyclesPerCandidate && !IsSet(heldAnswer_)) {
            ++candidateIndex_;
            if (candidateIndex_ >= static_cast<int32_t>(candidates_.size())) {
                state_.store(kUdpFailed);
            } else {
                ProbeCandidate(candidates_[candidateIndex_]);
                probeCycle_ = 0;
            }
        } else {
            ++probeCycle_;
        }
        joinCount_ = 0;
    } else if (state == kUdpJoining) {
        SendRaw(probeTarget_, joinDatagram_);
        if (joinCount_ + 1 >= options_.timings.maxJoinRequests) state_.store(kUdpFailed);
        ++joinCount_;
        probeCycle_ = 0;
    } else {
        last = true;
    }
    if (last) secondSocket_.reset();
    return !last;
}

uint32_t CNetworkUDP::ProbeThread(void* param) {
    auto* self = static_cast<CNetworkUDP*>(param);
    while (self->ProbeTick()) self->stopEvent_.Wait(self->options_.timings.probeCycleMs);
    return 0;
}

// ---------------------------------------------------------------- receiving

size_t CNetworkUDP::PumpReceive() {
    size_t count = 0;
    uint8_t buffer[udpwire::kBufferSize];
    while (running_.load()) {
        UdpAddress from;
        int64_t got = socket_->Receive(buffer, sizeof buffer, &from, 0);
        if (got < 0) break;
        Dispatch(from, buffer, static_cast<size_t>(got));
        ++count;
    }
    return count;
}

uint32_t CNetworkUDP::ReceiveThread(void* param) {
    auto* self = static_cast<CNetworkUDP*>(param);
    uint8_t buffer[udpwire::kBufferSize];
    while (self->running_.load()) {
        UdpAddress from;
        int64_t got = self->socket_->Receive(buffer, sizeof buffer, &from,
                                             platform::DatagramSocket::kWaitForever);
        if (got == platform::kReceiveClosed) break;
        if (got == platform::kReceiveError) platform::SleepMs(1);  // no busy loop on a bad socket
        if (got < 0) continue;
        self->Dispatch(from, buffer, static_cast<size_t>(got));
    }
    return 0;
}

void CNetworkUDP::Dispatch(const UdpAddress& from, const uint8_t* data, size_t length) {
    // An empty datagram has no type, an oversized one was cut by the buffer,
    // and one of another length than its type's is no peer's.
    if (!udpwire::HasItsLength(data, length)) return;
    switch (data[0]) {
        case UDP_PROBE: HandleProbe(from, data, length); break;
        case UDP_INTRODUCE: {
            UdpAddress prober;
            if (!udpwire::ReadIntroduce(data, length, &prober)) return;
            bool fromParent;
            {
                stateLock_.Enter();
                ScopedLock guard(&stateLock_);
                fromParent = state_.load() == kUdpConnected && from == parent_;
            }
            // Only the parent may make this node open its NAT to someone.
            if (fromParent) SendByte(prober, UDP_PROBE_ACK);
            break;
        }
        case UDP_PROBE_ACK: {
            stateLock_.Enter();
            ScopedLock guard(&stateLock_);
            HandleProbeAnswer(from);
            break;
        }
        case UDP_KEEPALIVE: {
            uint32_t capacity;
            if (!udpwire::ReadKeepAlive(data, length, &capacity)) return;
            {
                peerLock_.Enter();
                ScopedLock guard(&peerLock_);
                int slot = FindChild(from);
                if (slot >= 0) {
                    peers_[slot].capacity = capacity;
                    peers_[slot].misses = 0;
                    return;
                }
            }
            stateLock_.Enter();
            ScopedLock guard(&stateLock_);
            if (IsSet(parent_) && from == parent_) parentMisses_ = 0;
            break;
        }
        case UDP_JOIN: HandleJoin(from, data, length); break;
        case UDP_ACCEPT:
        case UDP_REJECT:
        case UDP_REDIRECT: HandleAnswer(from, data, length); break;
        case UDP_DISCONNECT: HandleDisconnect(from); break;
        case UDP_DATA_DOWN: {
            sinkLock_.Enter();
            ScopedLock sinkGuard(&sinkLock_);
            {
                stateLock_.Enter();
                ScopedLock guard(&stateLock_);
                if (!IsSet(parent_) || from != parent_) return;
                parentMisses_ = 0;
            }
            if (sink_) sink_->OnPeerData(data + 1, static_cast<uint32_t>(length - 1));
            break;
        }
        case UDP_DATA_UP: {
            // The sink lock is held from the look-up on, so the slot cannot be
            // emptied and refilled before the payload is handed on.
            sinkLock_.Enter();
            ScopedLock sinkGuard(&sinkLock_);
            int slot;
            {
                peerLock_.Enter();
                ScopedLock guard(&peerLock_);
                slot = FindChild(from);
                if (slot < 0) return;
                peers_[slot].misses = 0;
            }
            if (sink_)
                sink_->OnChildData(static_cast<uint32_t>(slot), data + 1,
                                   static_cast<uint32_t>(length - 1));
            break;
        }
        default: break;
    }
}

void CNetworkUDP::HandleProbe(const UdpAddress& from, const uint8_t* data, size_t length) {
    udpwire::Probe probe;
    if (!udpwire::ReadProbe(data, length, &probe)) return;
    if (probe.destination == probe.target) {
        SendByte(from, UDP_PROBE_ACK);
        return;
    }
    // An introduction goes only to this node's own child: a stranger cannot
    // make it send to an address of the stranger's choosing.
    {
        peerLock_.Enter();
        ScopedLock guard(&peerLock_);
        if (FindChild(probe.target) < 0) return;
    }
    UdpAddress prober{from.ip, udpwire::HintedPort(from.port, probe.portHint)};
    SendRaw(probe.target, udpwire::WriteIntroduce(prober));
}

void CNetworkUDP::HandleAnswer(const UdpAddress& from, const uint8_t* data, size_t length) {
    udpwire::Accept accept;
    int32_t result = 0;
    udpwire::Redirect redirect;
    bool valid = data[0] == UDP_ACCEPT   ? udpwire::ReadAccept(data, length, &accept)
                 : data[0] == UDP_REJECT ? udpwire::ReadReject(data, length, &result)
                                         : udpwire::ReadRedirect(data, length, &redirect);
    if (!valid) return;
    {
        stateLock_.Enter();
        ScopedLock guard(&stateLock_);
        // Answers count only while joining and only from the node being
        // joined; anyone else could otherwise take over or drop this node.
        if (state_.load() != kUdpJoining || from != probeTarget_) return;
        if (data[0] == UDP_REDIRECT) {
            for (uint32_t i = 0; i < redirect.count; ++i)
                if (redirect.addresses[i] == probeTarget_) return;
            introducer_ = probeTarget_;
            ProbeCandidate(redirect.addresses[0]);
            candidateIndex_ = -1;
            candidates_.assign(redirect.addresses, redirect.addresses + redirect.count);
            state_.store(kUdpProbing);
            return;
        }
        if (data[0] == UDP_ACCEPT) {
            parent_ = from;
            parentMisses_ = 0;
        }
    }
    // The sink hears of it with no transport lock held but its own; the
    // state changes afterwards, so whoever sees Connected sees a session
    // that has taken the reply.
    {
        sinkLock_.Enter();
        ScopedLock sinkGuard(&sinkLock_);
        if (sink_) {
            if (data[0] == UDP_ACCEPT)
                sink_->OnConnected(static_cast<uint32_t>(accept.result), accept.reply,
                                   accept.replyLength);
            else
                sink_->OnConnectStatus(result);
        }
    }
    stateLock_.Enter();
    ScopedLock guard(&stateLock_);
    if (running_.load()) state_.store(data[0] == UDP_ACCEPT ? kUdpConnected : kUdpRejected);
}

void CNetworkUDP::HandleDisconnect(const UdpAddress& from) {
    int slot;
    uint32_t serial = 0;
    {
        peerLock_.Enter();
        ScopedLock guard(&peerLock_);
        slot = FindChild(from);
        if (slot >= 0) serial = peers_[slot].serial;
    }
    if (slot >= 0) {
        RemovePeerIf(static_cast<uint32_t>(slot), serial);
        return;
    }
    bool fromParent;
    {
        stateLock_.Enter();
        ScopedLock guard(&stateLock_);
        fromParent = state_.load() == kUdpConnected && from == parent_;
    }
    // The parent left: join the last server again with the same hello.
    if (fromParent) Connect(nullptr, 0, nullptr, kKeepHello);
}

void CNetworkUDP::HandleJoin(const UdpAddress& from, const uint8_t* data, size_t length) {
    udpwire::Join join;
    if (!udpwire::ReadJoin(data, length, &join)) return;
    uint32_t maxChildren = maxChildren_.load();
    if (!running_.load() || maxChildren == 0) return;
    {
        stateLock_.Enter();
        ScopedLock guard(&stateLock_);
        if (join.id != primaryId_ && join.id != secondaryId_) return;
    }
    uint32_t freeSlots[kSlots];
    uint32_t freeCount = 0;
    {
        peerLock_.Enter();
        ScopedLock guard(&peerLock_);
        int known = FindChild(from);
        if (known >= 0) {
            udpwire::Accept again;
            again.slot = static_cast<uint8_t>(known);
            again.parentPort = localPort_;
            again.result = peers_[known].result;
            SendRaw(from, udpwire::WriteAccept(again));
            return;
        }
        if (connectedChildren_ >= maxChildren) {
            // Full: point the joiner at the children whose subtrees have room,
            // starting with the one that has the least.
            int chosen = -1;
            for (uint32_t s = 0; s < kSlots; ++s) {
                const UdpPeer& p = peers_[s];
                if (p.slot >= 0 && p.capacity != 0 &&
                    (chosen < 0 || p.capacity < peers_[chosen].capacity))
                    chosen = static_cast<int>(s);
            }
            if (chosen < 0) return;
            udpwire::Redirect redirect;
            for (uint32_t k = 0; k < udpwire::kMaxRedirect; ++k) {
                const UdpPeer& p = peers_[(chosen + k) % kSlots];
                if (p.slot >= 0 && p.capacity != 0)
                    redirect.addresses[redirect.count++] = p.address;
            }
            SendRaw(from, udpwire::WriteRedirect(redirect));
            return;
        }
        for (uint32_t s = 0; s < kSlots; ++s)
            if (peers_[s].slot < 0) freeSlots[freeCount++] = s;
    }
    // Slots are filled only here, on the one receiving thread, so the free
    // slots stay free while the sink is asked; the peer lock is not held
    // across the call (the sink may send to children).
    sinkLock_.Enter();
    ScopedLock sinkGuard(&sinkLock_);
    for (uint32_t i = 0; i < freeCount; ++i) {
        uint32_t s = freeSlots[i];
        int32_t result = 0;
        const uint8_t* reply = nullptr;
        uint16_t replyLength = 0;
        int32_t answer = sink_ ? sink_->OnHandshake(s, &result, join.hello, join.helloLength,
                                                    &reply, &replyLength)
                               : 9;
        if (answer == 0) {
            {
                peerLock_.Enter();
                ScopedLock guard(&peerLock_);
                if (!running_.load() || peers_[s].slot >= 0 || FindChild(from) >= 0) return;
                UdpPeer& p = peers_[s];
                p.address = from;
                p.slot = static_cast<int32_t>(s);
                p.misses = 0;
                p.result = result;
                p.capacity = 0;
                if (++peerSerial_ == 0) ++peerSerial_;  // 0 means "any child"
                p.serial = peerSerial_;
                ++connectedChildren_;
            }
            udpwire::Accept accept;
            accept.slot = static_cast<uint8_t>(s);
            accept.parentPort = localPort_;
            accept.result = result;
            accept.reply = reply;
            accept.replyLength = replyLength;
            SendRaw(from, udpwire::WriteAccept(accept));
            return;
        }
        if (answer == 9) {
            SendRaw(from, udpwire::WriteReject(result));
            return;
        }
    }
}

// ---------------------------------------------------------------- keep-alive

int CNetworkUDP::KeepAliveChild(uint32_t slot, uint32_t capacity, uint32_t* serial) {
    peerLock_.Enter();
    ScopedLock guard(&peerLock_);
    UdpPeer& peer = peers_[slot];
    if (peer.slot < 0) return 0;
    SendRaw(peer.address, udpwire::WriteKeepAlive(capacity));
    *serial = peer.serial;
    return peer.misses++ >= options_.timings.maxMisses ? 2 : 1;
}

void CNetworkUDP::KeepAliveParent(uint32_t capacity) {
    stateLock_.Enter();
    ScopedLock guard(&stateLock_);
    if (state_.load() != kUdpConnected) return;
    SendRaw(parent_, udpwire::WriteKeepAlive(capacity));
    if (parentMisses_++ >= options_.timings.maxMisses) state_.store(kUdpFailed);
}

void CNetworkUDP::KeepAliveTick() {
    if (!running_.load()) return;
    uint32_t capacity = Capacity();
    for (uint32_t slot = 0; slot < kSlots; ++slot) {
        uint32_t serial = 0;
        if (KeepAliveChild(slot, capacity, &serial) == 2) RemovePeerIf(slot, serial);
    }
    KeepAliveParent(capacity);
}

uint32_t CNetworkUDP::KeepAliveThread(void* param) {
    auto* self = static_cast<CNetworkUDP*>(param);
    // The children and the parent are spread over one period.
    auto step = [self] {
        return self->options_.timings.keepAlivePeriodMs / (self->GetConnectedChildren() + 1) + 1;
    };
    while (self->running_.load()) {
        uint32_t capacity = self->Capacity();
        for (uint32_t slot = 0; slot < kSlots && self->running_.load(); ++slot) {
            uint32_t serial = 0;
            int sent = self->KeepAliveChild(slot, capacity, &serial);
            if (sent == 2) self->RemovePeerIf(slot, serial);
            if (sent) self->stopEvent_.Wait(step());
        }
        if (!self->running_.load()) break;
        self->KeepAliveParent(capacity);
        self->stopEvent_.Wait(step());
    }
    return 0;
}
