// UDP datagram sockets: the few Winsock-shaped calls the netplay transport
// makes, behind an interface so tests can swap the network for an in-memory
// one. Addresses are IPv4 in host byte order here; the wire keeps its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

struct SocketAddress {
    uint32_t ip = 0;  // host order: 127.0.0.1 is 0x7F000001
    uint16_t port = 0;

    friend bool operator==(const SocketAddress&, const SocketAddress&) = default;
};

// Receive results below zero.
enum : int64_t {
    kReceiveClosed = -1,   // the socket was shut down; no datagram will come
    kReceiveTimeout = -2,  // nothing arrived within the wait
    kReceiveError = -3,    // a transient error; the caller may try again
};

class DatagramSocket {
public:
    virtual ~DatagramSocket() = default;

    // Binds to every local address and the port (0: any free port).
    virtual bool Bind(uint16_t port) = 0;
    // The bound port (0 before a bind).
    virtual uint16_t LocalPort() const = 0;
    // Errors are reported by the result only; a datagram may be lost anyway.
    virtual bool SendTo(const SocketAddress& to, const void* data, size_t length) = 0;
    // Waits up to timeoutMs (0: only look; kWaitForever: until a datagram or
    // Shutdown) and copies at most capacity bytes of the next datagram. The
    // result is the datagram's whole length, which exceeds capacity when the
    // datagram was cut, or one of the kReceive codes.
    static constexpr uint32_t kWaitForever = 0xFFFFFFFFu;
    virtual int64_t Receive(void* buffer, size_t capacity, SocketAddress* from,
                            uint32_t timeoutMs) = 0;
    // Wakes every blocked and later Receive with kReceiveClosed and stops
    // sending. Safe from any thread, more than once.
    virtual void Shutdown() = 0;
    // The system's code of the last failed call (errno), for messages.
    virtual int LastError() const = 0;
};

class SocketFactory {
public:
    virtual ~SocketFactory() = default;
    // A new unbound UDP socket, or null.
    virtual std::unique_ptr<DatagramSocket> CreateUdp() = 0;
    // A dotted address or a host name to an IPv4 address; false when unknown.
    virtual bool Resolve(const char* host, uint32_t* ip) = 0;
};

// The operating system's sockets.
SocketFactory& SystemSockets();

}  // namespace platform
