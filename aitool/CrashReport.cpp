#include "aitool/CrashReport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>
#include <string_view>

#include "platform/File.h"
#include "platform/Number.h"

namespace aitool {

namespace {

// The handler writes at most 2,047 bytes: a larger file is no report of its.
constexpr size_t kReportLimit = 2048;
constexpr int kExchangeSeconds = 5;
const char* const kRegisterNames[10] = {"RAX", "RCX", "RDX", "RBX", "RSP",
                                        "RBP", "RSI", "RDI", "RIP", "EFL"};

// Appending into a fixed buffer without the C library's formatting.
struct Out {
    char* buf;
    size_t size;
    size_t n = 0;
    void Text(const char* s) {
        while (*s && n + 1 < size) buf[n++] = *s++;
        buf[n] = '\0';
    }
    void Hex(uint64_t v, int digits) {
        char t[17];
        for (int i = digits - 1; i >= 0; --i) {
            t[i] = "0123456789abcdef"[v & 0xF];
            v >>= 4;
        }
        t[digits] = '\0';
        Text(t);
    }
    void Decimal(uint32_t v) {
        char t[11];
        int i = 10;
        t[i] = '\0';
        do {
            t[--i] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v);
        Text(t + i);
    }
};

bool ReadSelf(uint64_t address, void* out, size_t n) {
    iovec local{out, n};
    iovec remote{reinterpret_cast<void*>(static_cast<uintptr_t>(address)), n};
    return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(n);
}

const char* g_reportPath = nullptr;
char g_report[kReportLimit];
char g_temporary[PATH_MAX + 48];

bool WriteAll(int fd, const char* text, size_t n) {
    while (n > 0) {
        const ssize_t moved = write(fd, text, n);
        if (moved < 0 && errno == EINTR) continue;
        if (moved <= 0) return false;
        text += moved;
        n -= static_cast<size_t>(moved);
    }
    return true;
}

// The report goes to a new file beside the name, "<path>.<pid>-<n>.tmp" as
// saves name theirs (a later start takes one a kill left), made exclusively
// and never through a link, and is then renamed to the name: whatever a link
// planted there leads to is never opened, let alone truncated. Only a link,
// an older report or nothing is replaced; a folder, FIFO, socket or device
// keeps the name, and the report is on stderr alone. Signal-safe calls only.
void WriteReportFile(const char* path, const char* text, size_t n) {
    for (uint32_t serial = 0; serial < 1000; ++serial) {
        Out name{g_temporary, sizeof g_temporary};
        name.Text(path);
        name.Text(".");
        name.Decimal(static_cast<uint32_t>(getpid()));
        name.Text("-");
        name.Decimal(serial);
        name.Text(".tmp");
        if (name.n + 1 >= sizeof g_temporary) return;  // cut short: not the name meant
        const int fd =
            open(g_temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return;
        }
        const bool whole = WriteAll(fd, text, n) && fsync(fd) == 0;
        close(fd);
        struct stat st;
        const bool replaceable = fstatat(AT_FDCWD, path, &st, AT_SYMLINK_NOFOLLOW) == 0
                                     ? S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)
                                     : errno == ENOENT;
        if (!whole || !replaceable || rename(g_temporary, path) != 0) unlink(g_temporary);
        return;
    }
}

void OnFault(int sig, siginfo_t* info, void* context) {
    CrashState s;
    s.signal = static_cast<uint32_t>(sig);
    s.address = reinterpret_cast<uintptr_t>(info ? info->si_addr : nullptr);
#if defined(__x86_64__)
    const greg_t* r = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
    const int order[10] = {REG_RAX, REG_RCX, REG_RDX, REG_RBX, REG_RSP,
                           REG_RBP, REG_RSI, REG_RDI, REG_RIP, REG_EFL};
    for (int i = 0; i < 10; ++i) s.registers[i] = static_cast<uint64_t>(r[order[i]]);
#else
    (void)context;
#endif
    const size_t n = FormatCrashReport(s, ReadSelf, g_report, sizeof g_report);
    ssize_t ignored = write(STDERR_FILENO, g_report, n);
    (void)ignored;
    if (g_reportPath) WriteReportFile(g_reportPath, g_report, n);
    signal(sig, SIG_DFL);
    raise(sig);
}

int Connect(const UrlParts& url, std::string* why) {
    addrinfo hints{}, *found = nullptr;
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    const std::string port = std::to_string(url.port);
    const int looked = getaddrinfo(url.host.c_str(), port.c_str(), &hints, &found);
    if (looked != 0 || !found) {
        *why = "no address for " + url.host + " (" + gai_strerror(looked) + ")";
        return -1;
    }
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *why = std::string("no socket (") + std::strerror(errno) + ")";
    } else {
        // A few seconds for the connection and each exchange: a user's
        // answer must not leave the tool hanging on a dead address.
        const timeval limit{kExchangeSeconds, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        if (connect(fd, found->ai_addr, found->ai_addrlen) != 0) {
            *why = "no connection to " + url.host + ":" + port + " (" + std::strerror(errno) + ")";
            close(fd);
            freeaddrinfo(found);
            return -1;
        }
    }
    freeaddrinfo(found);
    return fd;
}

// Sends the whole request and reads the server's answer until it closes,
// or with `headersOnly` until its headers end, all within `limitMs` (one
// limit for the whole answer, however it trickles in): the raw answer, or
// nothing with why. A stop ends the exchange at once.
std::optional<std::string> Exchange(const UrlParts& url, const std::string& body,
                                    const std::function<bool()>& stopped, bool headersOnly,
                                    int limitMs, std::string* why) {
    const auto wasStopped = [&] { return stopped && stopped(); };
    const char* const stoppedWhy = "stopped before the server had answered";
    const int fd = Connect(url, why);
    if (fd < 0) {
        if (wasStopped()) *why = stoppedWhy;
        return std::nullopt;
    }
    const std::string request = BuildPostRequest(url, body);
    size_t sent = 0;
    int error = 0;
    while (sent < request.size() && !wasStopped()) {
        const ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = errno;
            break;
        }
        sent += static_cast<size_t>(n);
    }
    std::string reply;
    bool timedOut = false, complete = false;
    if (sent == request.size()) {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);
        char buffer[1024];
        size_t looked = 0;  // the end of the headers is not before this
        // Short waits: a stop is looked at between them.
        while (!wasStopped() && reply.size() <= (1u << 20)) {
            if (headersOnly && reply.find("\r\n\r\n", looked) != std::string::npos) {
                complete = true;
                break;
            }
            looked = reply.size() < 3 ? 0 : reply.size() - 3;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                    .count();
            if (left <= 0) {
                timedOut = true;
                break;
            }
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(std::min<long long>(left, 100))) <= 0) continue;
            const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
            if (n <= 0) {
                complete = !headersOnly;
                break;
            }
            reply.append(buffer, static_cast<size_t>(n));
        }
    }
    shutdown(fd, SHUT_RDWR);
    close(fd);
    if (wasStopped()) {
        *why = stoppedWhy;
        return std::nullopt;
    }
    if (sent != request.size()) {
        *why = std::string("the request could not be sent (") +
               std::strerror(error != 0 ? error : EPIPE) + ")";
        return std::nullopt;
    }
    const std::string within = " within " + std::to_string(limitMs / 1000) + " seconds";
    if (reply.empty()) {
        *why = timedOut ? "no answer from the server" + within
                        : "the server closed the connection without an answer";
        return std::nullopt;
    }
    if (!complete && timedOut) {
        *why = "no whole answer from the server" + within;
        return std::nullopt;
    }
    return reply;
}

// "HTTP/1.x", one space, three digits, then a space or the line's end:
// the status, or nothing for any other first line.
std::optional<int> StatusOf(const std::string& reply) {
    const auto digit = [&](size_t i) {
        return i < reply.size() && std::isdigit(static_cast<unsigned char>(reply[i]));
    };
    if (reply.compare(0, 7, "HTTP/1.") != 0 || !digit(7) || reply.size() < 9 || reply[8] != ' ' ||
        !digit(9) || !digit(10) || !digit(11))
        return std::nullopt;
    if (reply.compare(12, 1, " ") != 0 && reply.compare(12, 2, "\r\n") != 0) return std::nullopt;
    return (reply[9] - '0') * 100 + (reply[10] - '0') * 10 + (reply[11] - '0');
}

// The answer's first line as it may be shown: printable ASCII, cut short.
std::string ShownStatusLine(const std::string& reply) {
    std::string line = reply.substr(0, std::min(reply.find("\r\n"), size_t{80}));
    for (char& c : line)
        if (c < 0x20 || c > 0x7E) c = '?';
    return line;
}

}  // namespace

size_t FormatCrashReport(const CrashState& s, SafeRead read, char* buf, size_t size) {
    Out o{buf, std::min(size, kReportLimit)};
    if (o.size == 0) return 0;
    o.buf[0] = '\0';
    o.Text("Exception!!!\n--Status--\nVersion: ver0.73\nCloseVersion: 464\nCode: ");
    o.Hex(s.signal, 8);
    o.Text("\nAddress: ");
    o.Hex(s.address, 16);
    o.Text("\n--Register--\n");
    for (int i = 0; i < 10; ++i) {
        o.Text(kRegisterNames[i]);
        o.Text(" ");
        o.Hex(s.registers[i], 16);
        uint64_t word;
        if (read(s.registers[i], &word, sizeof word)) {
            o.Text("=>");
            o.Hex(word, 16);
        }
        o.Text("\n");
    }
    o.Text("--Stack--\n");
    for (uint64_t i = 0; i < 20; ++i) {
        const uint64_t at = s.registers[4] + 8 * i;
        uint64_t word;
        if (!read(at, &word, sizeof word)) break;
        o.Hex(at, 16);
        o.Text(" ");
        o.Hex(word, 16);
        o.Text("\n");
    }
    o.Text("\n\n");
    return o.n;
}

void InstallCrashHandler(const char* path) {
    g_reportPath = path;
    struct sigaction a {};
    a.sa_sigaction = OnFault;
    a.sa_flags = SA_SIGINFO | SA_RESETHAND;
    sigemptyset(&a.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) sigaction(sig, &a, nullptr);
}

std::optional<UrlParts> ParseUrl(const std::string& url, std::string* why) {
    const auto unusable = [why](const char* cause) -> std::optional<UrlParts> {
        if (why) *why = cause;
        return std::nullopt;
    };
    const size_t sep = url.find("://");
    if (sep == std::string::npos) return unusable("no address of the form http://host/path");
    UrlParts p;
    const std::string scheme = url.substr(0, sep);
    if (scheme == "http")
        p.scheme = 0;
    else if (scheme == "ftp")
        p.scheme = 1;
    else
        return unusable("not an http address");
    const std::string rest = url.substr(sep + 3);
    const size_t colon = rest.find(':'), slash = rest.find('/');
    if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) {
        p.host = rest.substr(0, colon);
        const std::string port = rest.substr(
            colon + 1, slash == std::string::npos ? std::string::npos : slash - colon - 1);
        // A port is 1 to 65535 in decimal digits; anything else is no address.
        const std::optional<uint16_t> n = platform::ParseNumber<uint16_t>(port);
        if (!n || *n == 0) return unusable("the port is not a number from 1 to 65535");
        p.port = *n;
    } else {
        p.host = rest.substr(0, slash);
    }
    if (slash != std::string::npos) p.path = rest.substr(slash);
    if (p.host.empty()) return unusable("no host name");
    if (p.host.size() > 63) return unusable("a host name longer than 63 bytes");
    return p;
}

std::string BuildPostRequest(const UrlParts& url, const std::string& body) {
    std::ostringstream r;
    r << "POST " << url.path << " HTTP/1.1\r\nConnection: close\r\nHost: " << url.host << ":"
      << url.port << "\r\nContent-Length: " << body.size() << "\r\n\r\n"
      << body << "\r\n\r\n";
    std::string request = r.str();
    request.push_back('\0');
    return request;
}

std::optional<std::string> HttpPost(const std::string& url, const std::string& body) {
    const std::optional<UrlParts> parts = ParseUrl(url);
    if (!parts || parts->scheme != 0) return std::nullopt;
    std::string why;
    const std::optional<std::string> answer =
        Exchange(*parts, body, nullptr, false, kExchangeSeconds * 1000, &why);
    if (!answer) return std::nullopt;
    const std::string& reply = *answer;
    const size_t end = reply.find("\r\n\r\n");
    if (end == std::string::npos) return std::nullopt;
    const std::string headers = reply.substr(0, end);
    std::string rest = reply.substr(end + 4);
    if (headers.find("Transfer-Encoding: chunked") == std::string::npos) return rest;
    std::string decoded;
    size_t at = 0;
    for (;;) {
        const size_t line = rest.find("\r\n", at);
        if (line == std::string::npos) break;
        // The size's hexadecimal digits; an extension after them is not read.
        const std::string_view sizeLine = std::string_view(rest).substr(at, line - at);
        const std::optional<size_t> n = platform::ParseNumber<size_t>(
            sizeLine.substr(0, sizeLine.find_first_not_of("0123456789abcdefABCDEF")), 16);
        if (!n || *n == 0 || *n > rest.size() - (line + 2)) break;
        decoded.append(rest, line + 2, *n);
        at = line + 2 + *n + 2;
    }
    return decoded;
}

std::string PostCrashReport(const std::string& url, const std::string& report,
                            const std::function<bool()>& stopped, int limitMs) {
    std::string why;
    const std::optional<UrlParts> parts = ParseUrl(url, &why);
    if (!parts) return why;
    if (parts->scheme != 0) return "an ftp address: reports go by http only";
    const std::optional<std::string> reply = Exchange(*parts, report, stopped, true, limitMs, &why);
    if (!reply) return why;
    // A 2xx status whose headers ended: anything else, a redirection too,
    // did not take it.
    const std::optional<int> status = StatusOf(*reply);
    if (!status || *status < 200 || *status > 299)
        return "the server answered \"" + ShownStatusLine(*reply) + "\"";
    if (reply->find("\r\n\r\n") == std::string::npos)
        return "the server's answer ended before its headers did";
    return "";
}

void OfferCrashReport(const std::string& path, const std::string& url, std::istream& in,
                      std::ostream& out,
                      const std::function<std::string(const std::string&)>& send) {
    // Only a regular file the size of a report is shown, and only that file
    // is removed: whatever else holds the name is not the tool's to remove.
    // A link is no report, whatever it leads to: the file read must be the
    // one the name itself holds, also when a link took its place meanwhile.
    // The handler's report is a new file renamed to the name, with no other
    // name: a file with more, a hard link to a file of the user's, is none.
    platform::RemoveLeftoverTemporaries(path);  // what a crash cut short on its way
    struct stat st {};
    const auto notShown = [&](const std::string& cause) {
        out << path << ": not shown (" << cause << ")\n";
    };
    const char* const hardLinked = "a file with other names (hard links) has its name";
    if (lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) return notShown("a link has its name");
        if (S_ISREG(st.st_mode) && st.st_nlink > 1) return notShown(hardLinked);
    }
    std::string report, cause;
    platform::FileIdentity read;
    switch (platform::ReadRegularFile(path, kReportLimit, report, &cause, &read)) {
        case platform::RegularFileRead::kMissing: return;
        case platform::RegularFileRead::kUnreadable: return notShown(cause);
        case platform::RegularFileRead::kOk: break;
    }
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<uint64_t>(st.st_dev) != read.device ||
        static_cast<uint64_t>(st.st_ino) != read.inode)
        return notShown("it changed while it was read");
    if (st.st_nlink > 1) return notShown(hardLinked);
    out << report;
    if (url.empty()) {
        platform::RemoveFileIfSame(path, read);
        out << "(no report address set: CrashReportUrl in dorna_ai.ini)\n";
        return;
    }
    out << "以上の内容が作者あてにバグ報告として送信可能です。\n";
    std::string line;
    for (;;) {
        out << "送信しますか？Y/N " << std::flush;
        if (!std::getline(in, line)) return;  // no answer: asked again next time
        const char c = line.empty() ? '\0' : line[0];
        if (c == 'Y' || c == 'y') {
            // Said sent only once the server has said it received it.
            const std::string failure = send(report);
            if (!failure.empty()) {
                out << "送信できませんでした (not sent: " << failure
                    << "); the report stays for the next start\n";
                return;
            }
            platform::RemoveFileIfSame(path, read);
            out << "送信しました\n";
            return;
        }
        if (c == 'N' || c == 'n') {
            platform::RemoveFileIfSame(path, read);
            out << "送信を中止しました\n";
            return;
        }
    }
}

}  // namespace aitool
