#include "tests/netplay/hub/DatagramHub.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/Threads.h"

namespace nethub {

using platform::SocketAddress;

struct DatagramHub::Pending {
    uint32_t deliverAt;
    uint64_t sequence;
    SocketAddress from;
    std::vector<uint8_t> data;
};

struct DatagramHub::Endpoint {
    uint32_t ip = 0;
    uint16_t port = 0;
    uint32_t publicIp = 0;    // non-zero behind a NAT
    uint16_t publicPort = 0;  // the NAT's port, given on the first send
    bool closed = false;
    std::set<std::pair<uint32_t, uint16_t>> contacted;  // the NAT lets these in
    // By due time, then by order of sending, so the next one is at the front:
    // a search through all of them per receive made a backlog of thousands
    // (a flood on a loaded machine) take seconds to drain. The hub's clock
    // starts at 1000 and does not wrap in a test's lifetime.
    std::map<std::pair<uint32_t, uint64_t>, Pending> inbox;
    int error = 0;
};

struct DatagramHub::Machine {
    uint32_t ip;
    uint32_t publicIp;
    std::unique_ptr<platform::SocketFactory> factory;
};

class HubSocket final : public platform::DatagramSocket {
public:
    HubSocket(DatagramHub* hub, DatagramHub::Endpoint* endpoint) : hub_(hub), at_(endpoint) {}
    ~HubSocket() override { hub_->Remove(at_); }
    bool Bind(uint16_t port) override { return hub_->Bind(at_, port); }
    uint16_t LocalPort() const override {
        std::lock_guard<std::mutex> guard(hub_->m_);
        return at_->port;
    }
    bool SendTo(const SocketAddress& to, const void* data, size_t length) override {
        return hub_->Send(at_, to, data, length);
    }
    int64_t Receive(void* buffer, size_t capacity, SocketAddress* from,
                    uint32_t timeoutMs) override {
        return hub_->Receive(at_, buffer, capacity, from, timeoutMs);
    }
    void Shutdown() override { hub_->Shutdown(at_); }
    int LastError() const override {
        std::lock_guard<std::mutex> guard(hub_->m_);
        return at_->error;
    }

private:
    DatagramHub* hub_;
    DatagramHub::Endpoint* at_;
};

class HubFactory final : public platform::SocketFactory {
public:
    HubFactory(DatagramHub* hub, uint32_t ip, uint32_t publicIp)
        : hub_(hub), ip_(ip), publicIp_(publicIp) {}
    std::unique_ptr<platform::DatagramSocket> CreateUdp() override {
        auto* endpoint = new DatagramHub::Endpoint;
        endpoint->ip = ip_;
        endpoint->publicIp = publicIp_;
        return std::make_unique<HubSocket>(hub_, endpoint);
    }
    bool Resolve(const char* host, uint32_t* ip) override {
        unsigned a, b, c, d;
        char extra;
        if (std::sscanf(host, "%u.%u.%u.%u%c", &a, &b, &c, &d, &extra) != 4 || a > 255 || b > 255 ||
            c > 255 || d > 255)
            return false;
        *ip = a << 24 | b << 16 | c << 8 | d;
        return true;
    }

private:
    DatagramHub* hub_;
    uint32_t ip_, publicIp_;
};

DatagramHub::DatagramHub(uint64_t seed, bool virtualClock)
    : rng_(seed), virtual_(virtualClock), realStart_(platform::GetTickMs()) {}

DatagramHub::~DatagramHub() = default;

uint64_t DatagramHub::Next() {
    // splitmix64: the same sequence from a seed on every platform.
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double DatagramHub::Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

void DatagramHub::SetFaults(const HubFaults& faults) {
    std::lock_guard<std::mutex> guard(m_);
    faults_ = faults;
}

platform::SocketFactory* DatagramHub::AddMachine(uint32_t ip, uint32_t publicIp) {
    std::lock_guard<std::mutex> guard(m_);
    if (auto it = machines_.find(ip); it != machines_.end()) return it->second->factory.get();
    auto machine = std::make_unique<Machine>();
    machine->ip = ip;
    machine->publicIp = publicIp;
    machine->factory = std::make_unique<HubFactory>(this, ip, publicIp);
    platform::SocketFactory* factory = machine->factory.get();
    machines_[ip] = std::move(machine);
    return factory;
}

void DatagramHub::Forward(uint32_t publicIp, uint16_t publicPort, uint32_t insideIp,
                          uint16_t insidePort) {
    std::lock_guard<std::mutex> guard(m_);
    forwards_[{publicIp, publicPort}] = {insideIp, insidePort};
}

void DatagramHub::SetCut(uint32_t ip, bool cut) {
    std::lock_guard<std::mutex> guard(m_);
    if (cut)
        cut_.insert(ip);
    else
        cut_.erase(ip);
}

void DatagramHub::SetTap(Tap tap) {
    std::lock_guard<std::mutex> guard(m_);
    tap_ = std::move(tap);
}

uint32_t DatagramHub::NowLocked() {
    return virtual_ ? virtualNow_ : platform::GetTickMs() - realStart_ + 1000;
}

uint32_t DatagramHub::Now() {
    std::lock_guard<std::mutex> guard(m_);
    return NowLocked();
}

void DatagramHub::Advance(uint32_t ms) {
    {
        std::lock_guard<std::mutex> guard(m_);
        virtualNow_ += ms;
    }
    cv_.notify_all();
}

std::function<uint32_t()> DatagramHub::Clock() {
    return [this] { return Now(); };
}

HubCounts DatagramHub::Counts() {
    std::lock_guard<std::mutex> guard(m_);
    return counts_;
}

size_t DatagramHub::Waiting(uint32_t ip, uint16_t port) {
    std::lock_guard<std::mutex> guard(m_);
    auto it = bound_.find({ip, port});
    return it == bound_.end() ? 0 : it->second->inbox.size();
}

bool DatagramHub::Bind(Endpoint* at, uint16_t port) {
    std::lock_guard<std::mutex> guard(m_);
    if (at->port != 0) {
        at->error = EINVAL;
        return false;
    }
    if (port == 0) {
        do port = nextEphemeral_++;
        while (bound_.count({at->ip, port}));
    }
    if (bound_.count({at->ip, port})) {
        at->error = EADDRINUSE;
        return false;
    }
    at->port = port;
    bound_[{at->ip, port}] = at;
    return true;
}

bool DatagramHub::Send(Endpoint* at, const SocketAddress& to, const void* data, size_t length) {
    {
        std::lock_guard<std::mutex> guard(m_);
        if (at->closed) return false;
        if (at->port == 0) {  // an unbound socket gets a port on its first send
            uint16_t port;
            do port = nextEphemeral_++;
            while (bound_.count({at->ip, port}));
            at->port = port;
            bound_[{at->ip, port}] = at;
        }
        ++counts_.sent;
        SocketAddress source{at->ip, at->port};
        if (at->publicIp) {
            if (at->publicPort == 0) {
                at->publicPort = nextNatPort_++;
                mapped_[{at->publicIp, at->publicPort}] = at;
            }
            at->contacted.insert({to.ip, to.port});
            source = {at->publicIp, at->publicPort};
        }
        const auto* bytes = static_cast<const uint8_t*>(data);
        if (tap_ && !tap_(source, to, bytes, length)) {
            ++counts_.filtered;
            return true;
        }
        if (cut_.count(at->ip) || cut_.count(to.ip) || (at->publicIp && cut_.count(at->publicIp))) {
            ++counts_.lost;
            return true;
        }
        // Route: a NAT's public address lets in only those its socket has
        // sent to; an inside address is reached directly.
        Endpoint* destination = nullptr;
        if (auto f = forwards_.find({to.ip, to.port}); f != forwards_.end()) {
            if (auto b = bound_.find(f->second); b != bound_.end()) destination = b->second;
        } else if (auto it = mapped_.find({to.ip, to.port}); it != mapped_.end()) {
            if (it->second->contacted.count({source.ip, source.port}))
                destination = it->second;
            else {
                ++counts_.filtered;
                return true;
            }
        } else if (auto it2 = bound_.find({to.ip, to.port});
                   it2 != bound_.end() && it2->second->publicIp == 0) {
            destination = it2->second;
        }
        if (!destination || destination->closed) {
            ++counts_.unroutable;
            return true;
        }
        if (Uniform() < faults_.loss) {
            ++counts_.lost;
            return true;
        }
        int copies = Uniform() < faults_.duplicate ? 2 : 1;
        for (int c = 0; c < copies; ++c) {
            Pending p;
            p.deliverAt =
                NowLocked() + faults_.latencyMs +
                (faults_.jitterMs ? static_cast<uint32_t>(Next() % (faults_.jitterMs + 1)) : 0);
            p.sequence = sequence_++;
            p.from = source;
            size_t keep = length;
            if (length > 0 && Uniform() < faults_.truncate) keep = Next() % length;
            p.data.assign(bytes, bytes + keep);
            destination->inbox.emplace(std::make_pair(p.deliverAt, p.sequence), std::move(p));
        }
    }
    cv_.notify_all();
    return true;
}

int64_t DatagramHub::Receive(Endpoint* at, void* buffer, size_t capacity, SocketAddress* from,
                             uint32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(m_);
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (at->closed) return platform::kReceiveClosed;
        uint32_t now = NowLocked();
        auto best = at->inbox.begin();
        uint32_t earliest = 0;
        if (best != at->inbox.end()) {
            earliest = best->second.deliverAt;
            if (static_cast<int32_t>(now - earliest) >= 0) {
                Pending p = std::move(best->second);
                at->inbox.erase(best);
                ++counts_.delivered;
                if (!p.data.empty())
                    std::memcpy(buffer, p.data.data(), std::min(capacity, p.data.size()));
                if (from) *from = p.from;
                return static_cast<int64_t>(p.data.size());
            }
        }
        if (timeoutMs == 0) return platform::kReceiveTimeout;
        // Real time: wake when the next datagram falls due, or in any case
        // soon enough to look again; virtual time: when time moves on.
        auto wait = std::chrono::milliseconds(20);
        if (!virtual_ && best != at->inbox.end())
            wait = std::min(wait, std::chrono::milliseconds(earliest - now));
        if (timeoutMs != platform::DatagramSocket::kWaitForever) {
            auto left = std::chrono::milliseconds(timeoutMs) -
                        std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start);
            if (left.count() <= 0) return platform::kReceiveTimeout;
            wait = std::min(wait, left);
        }
        cv_.wait_for(lock, wait);
    }
}

void DatagramHub::Shutdown(Endpoint* at) {
    {
        std::lock_guard<std::mutex> guard(m_);
        at->closed = true;
    }
    cv_.notify_all();
}

void DatagramHub::Remove(Endpoint* at) {
    // The owner has joined every thread that used the socket.
    std::lock_guard<std::mutex> guard(m_);
    if (at->port) bound_.erase({at->ip, at->port});
    if (at->publicPort) mapped_.erase({at->publicIp, at->publicPort});
    delete at;
}

}  // namespace nethub
