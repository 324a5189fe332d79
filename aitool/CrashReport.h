// The AI tool's crash report. When the tool itself faults, a signal handler
// writes the report (the fault, the registers, the top of the stack) to
// stderr and to "crash.txt" beside the tool (a new file renamed to the name,
// never written through a link), with async-signal-safe calls only; at the
// next start the tool shows it and, when the user has set a report address
// (`CrashReportUrl`) and answers yes, posts it there over HTTP. No address
// is built in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace aitool {

struct CrashState {
    uint32_t signal = 0;
    uint64_t address = 0;
    // RAX, RCX, RDX, RBX, RSP, RBP, RSI, RDI, RIP, flags.
    uint64_t registers[10] = {};
};

// Reads memory of this process without faulting (false when unreadable).
using SafeRead = bool (*)(uint64_t address, void* out, size_t n);

// The report text into buf (at most 2,048 bytes with its NUL); its length.
// Formats by hand: it runs inside the signal handler.
size_t FormatCrashReport(const CrashState& state, SafeRead read, char* buf, size_t size);

// Installs the handler; the report file goes to `path` (kept by the
// handler, so give a path that outlives the program's start).
void InstallCrashHandler(const char* path);

struct UrlParts {
    int scheme = 0;  // 0 http, 1 ftp
    std::string host;
    std::string path = "/";
    uint16_t port = 80;
};
// Nothing for an unusable address; `why` (when given) then says why in a
// few words.
std::optional<UrlParts> ParseUrl(const std::string& url, std::string* why = nullptr);
// The whole request as sent: headers, body, two line ends and a zero byte.
std::string BuildPostRequest(const UrlParts& url, const std::string& body);
// Posts the body; the reply's body, or nothing (no connection within a few
// seconds, a failed send, a reply without headers).
std::optional<std::string> HttpPost(const std::string& url, const std::string& body);
// Posts a report: empty when the server's answer said it was received (a
// status line "HTTP/1.x 2xx" and the end of its headers, within `limitMs`
// for the whole answer), otherwise why it was not sent (an unusable address,
// no connection, no whole answer in time, the answer's status line, or a
// stop: `stopped` is looked at while the tool waits).
std::string PostCrashReport(const std::string& url, const std::string& report,
                            const std::function<bool()>& stopped = nullptr, int limitMs = 5000);

// At start: a report left by a crash is shown; with an address set, the
// user is asked and the report sent on yes. `send` gives what PostCrashReport
// does. The report file is removed once it has been received, declined, or
// shown with no address to send it to; a report not sent, or whose question
// got no answer, stays for the next start. Only a regular file of at most
// 2,048 bytes with no other name is a report (a link to one, or a hard link
// to a file of the user's, is not): anything else under the name is said in
// one line on `out` and left alone.
void OfferCrashReport(const std::string& path, const std::string& url, std::istream& in,
                      std::ostream& out,
                      const std::function<std::string(const std::string&)>& send);

}  // namespace aitool
