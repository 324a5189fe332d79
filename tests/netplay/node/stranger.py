#!/usr/bin/env python3
"""stranger.py PORT READY OUT TARGET_PORT...

A stranger on 127.0.0.1 beside the nodes of a session: from PORT it sends,
every 2 ms until it is sent TERM, answers to a probe (one byte, and in two
wrong lengths) and an acceptance of a join (with a names block) to each
target port of 127.0.0.1. It writes READY once the first round has gone
out, and at the end writes to OUT how many datagrams reached PORT and their
types ("sent N", "received N" and one "type T" line per datagram).
"""
import signal
import socket
import struct
import sys
import time


def main():
    port = int(sys.argv[1])
    ready, out = sys.argv[2], sys.argv[3]
    targets = [("127.0.0.1", int(p)) for p in sys.argv[4:]]
    names = b"Stranger".ljust(32, b"\0") + b"Stranger".ljust(32, b"\0") + struct.pack("<I", 0)
    # Accepted as a player with spectators allowed (16), the names block as reply.
    accept = struct.pack("<BBBHiHH", 6, 0, 0, port, 16, len(names), 0) + names
    datagrams = [b"\x03", b"\x03\x00", b"\x03\x00\x00\x00\x00", accept]

    stop = []
    signal.signal(signal.SIGTERM, lambda *_: stop.append(1))
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind(("127.0.0.1", port))
    sock.setblocking(False)
    received = []
    sent = 0
    first = True
    while not stop:
        for target in targets:
            for d in datagrams:
                try:
                    sock.sendto(d, target)
                    sent += 1
                except OSError:
                    pass  # nobody there yet
        if first:
            open(ready, "w").close()
            first = False
        while True:
            try:
                data, _ = sock.recvfrom(2048)
            except (BlockingIOError, ConnectionRefusedError):
                break
            received.append(data[0] if data else -1)
        time.sleep(0.002)
    with open(out, "w") as f:
        f.write("sent %d\nreceived %d\n" % (sent, len(received)))
        for t in received:
            f.write("type %d\n" % t)


if __name__ == "__main__":
    main()
