#include "platform/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// A receive blocks in poll on the socket and an event descriptor; Shutdown
// writes the event, so a blocked receive wakes even where shutting down an
// unconnected datagram socket would not wake it.
class PosixUdpSocket final : public DatagramSocket {
public:
    PosixUdpSocket(int fd, int wake) : fd_(fd), wake_(wake) {}
    ~PosixUdpSocket() override {
        ::close(fd_);
        ::close(wake_);
    }

    bool Bind(uint16_t port) override {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_ANY);
        local.sin_port = htons(port);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) return Fail();
        socklen_t length = sizeof local;
        if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length) != 0) return Fail();
        port_.store(ntohs(local.sin_port));
        return true;
    }

    uint16_t LocalPort() const override { return port_.load(); }

    bool SendTo(const SocketAddress& to, const void* data, size_t length) override {
        if (closed_.load()) return false;
        sockaddr_in peer{};
        peer.sin_family = AF_INET;
        peer.sin_addr.s_addr = htonl(to.ip);
        peer.sin_port = htons(to.port);
        ssize_t sent = ::sendto(fd_, data, length, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&peer),
                                sizeof peer);
        return sent == static_cast<ssize_t>(length) || Fail();
    }

    int64_t Receive(void* buffer, size_t capacity, SocketAddress* from,
                    uint32_t timeoutMs) override {
        if (closed_.load()) return kReceiveClosed;
        pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_, POLLIN, 0}};
        int wait = timeoutMs == kWaitForever ? -1 : static_cast<int>(std::min(timeoutMs, 1u << 30));
        int ready = ::poll(fds, 2, wait);
        if (closed_.load() || (fds[1].revents & POLLIN)) return kReceiveClosed;
        if (ready == 0) return kReceiveTimeout;
        if (ready < 0) return Fail(), kReceiveError;
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        // MSG_TRUNC reports the datagram's whole length, so an oversized one
        // is seen as such rather than as a full buffer.
        ssize_t got = ::recvfrom(fd_, buffer, capacity, MSG_TRUNC | MSG_DONTWAIT,
                                 reinterpret_cast<sockaddr*>(&peer), &length);
        if (got < 0) return Fail(), kReceiveError;
        if (from) *from = {ntohl(peer.sin_addr.s_addr), ntohs(peer.sin_port)};
        return got;
    }

    void Shutdown() override {
        if (closed_.exchange(true)) return;
        uint64_t one = 1;
        (void)!::write(wake_, &one, sizeof one);
        ::shutdown(fd_, SHUT_RDWR);
    }

    int LastError() const override { return error_.load(); }

private:
    bool Fail() {
        error_.store(errno);
        return false;
    }

    int fd_;
    int wake_;
    std::atomic<uint16_t> port_{0};
    std::atomic<bool> closed_{false};
    std::atomic<int> error_{0};
};

class PosixSockets final : public SocketFactory {
public:
    std::unique_ptr<DatagramSocket> CreateUdp() override {
        int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return nullptr;
        int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (wake < 0) {
            int error = errno;
            ::close(fd);
            errno = error;
            return nullptr;
        }
        return std::make_unique<PosixUdpSocket>(fd, wake);
    }

    bool Resolve(const char* host, uint32_t* ip) override {
        in_addr numeric{};
        if (::inet_pton(AF_INET, host, &numeric) == 1) {
            *ip = ntohl(numeric.s_addr);
            return true;
        }
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_DGRAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return false;
        *ip = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
        ::freeaddrinfo(found);
        return true;
    }
};

}  // namespace

SocketFactory& SystemSockets() {
    static PosixSockets sockets;
    return sockets;
}

}  // namespace platform
