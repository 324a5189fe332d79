// The AI tool's crash report: its text from a fault's registers and stack,
// a real fault writing it from the signal handler, the user's answer at the
// next start, what is shown and removed when the name holds no report, and
// the HTTP post with its exact request and a chunked reply.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "aitool/CrashReport.h"
#include "platform/Threads.h"
#include "tests/fixtures/Fixtures.h"

namespace {

using namespace aitool;

constexpr uint64_t kStack = 0x1000;

bool FakeRead(uint64_t address, void* out, size_t n) {
    // Words 0x1000.. are readable and hold their own address.
    if (address < kStack || address + n > kStack + 0x40) return false;
    std::memcpy(out, &address, n);
    return true;
}

TEST(CrashReport, TheTextStopsItsStackAtTheFirstUnreadableWord) {
    CrashState s;
    s.signal = 11;
    s.address = 0xdead;
    s.registers[0] = 0x1008;  // RAX points at a readable word
    s.registers[4] = kStack;  // RSP: eight readable words
    char buf[4096];
    const std::string text(buf, FormatCrashReport(s, FakeRead, buf, sizeof buf));
    EXPECT_EQ(text.rfind("Exception!!!\n--Status--\nVersion: ver0.73\nCloseVersion: 464\n"
                         "Code: 0000000b\nAddress: 000000000000dead\n--Register--\n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("RAX 0000000000001008=>0000000000001008\n"), std::string::npos);
    EXPECT_NE(text.find("RCX 0000000000000000\n"), std::string::npos);
    EXPECT_NE(text.find("0000000000001038 0000000000001038\n\n\n"), std::string::npos);
    EXPECT_EQ(text.find("0000000000001040 "), std::string::npos);
    s.registers[4] = 0x9000;  // RSP unreadable: no stack lines
    const std::string bare(buf, FormatCrashReport(s, FakeRead, buf, sizeof buf));
    EXPECT_NE(bare.find("--Stack--\n\n\n"), std::string::npos);
    EXPECT_LE(FormatCrashReport(s, FakeRead, buf, 100), 99u);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fault's report reaches the name as a new file of its own: nothing planted
// under the name or under the report's temporary names is written through; a
// link at the name gives way to the report, and a FIFO there neither holds the
// faulting tool nor gives way. The planting runs in the faulting process, which
// knows its own temporary names.
TEST(CrashReport, AFaultWritesTheReportFromTheSignalHandler) {
    namespace fs = std::filesystem;
    struct Case {
        const char* kind;
        std::function<void(const std::string& path, const std::string& victim)> plant;
        bool reported;  // a regular report under the name afterwards
    };
    const std::string victimText(63, 'v');
    const Case cases[] = {
        {"nothing", [](const std::string&, const std::string&) {}, true},
        {"a link to another file",
         [](const std::string& path, const std::string& victim) {
             fs::create_symlink(victim, path);
         },
         true},
        {"links at the report's temporary names",
         [](const std::string& path, const std::string& victim) {
             for (int n = 0; n < 3; ++n)
                 fs::create_symlink(victim, path + "." + std::to_string(getpid()) + "-" +
                                                std::to_string(n) + ".tmp");
         },
         true},
        {"a FIFO", [](const std::string& path, const std::string&) { mkfifo(path.c_str(), 0600); },
         false},
    };
    for (const Case& c : cases) {
        fixtures::TempDir dir;
        static std::string path;
        path = dir.File("crash.txt");
        const std::string victim = dir.File("victim.txt");
        std::ofstream(victim) << victimText;
        const pid_t child = fork();
        if (child == 0) {
            c.plant(path, victim);
            InstallCrashHandler(path.c_str());
            raise(SIGSEGV);
            _exit(0);
        }
        int status = 0, waited = 0;
        while (waitpid(child, &status, WNOHANG) == 0 && waited++ < 100) usleep(50000);
        if (waited > 100) kill(child, SIGKILL), waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << c.kind;
        EXPECT_EQ(ReadAll(victim), victimText) << c.kind;
        const fs::file_status at = fs::symlink_status(path);
        if (c.reported) {
            EXPECT_TRUE(fs::is_regular_file(at)) << c.kind;
            EXPECT_NE(ReadAll(path).find("Code: 0000000b\n"), std::string::npos) << c.kind;
            EXPECT_NE(ReadAll(path).find("--Stack--\n"), std::string::npos) << c.kind;
        } else {
            EXPECT_TRUE(fs::is_fifo(at)) << c.kind;
        }
        // The report's own temporary file is gone; what was planted stays.
        for (const fs::directory_entry& e : fs::directory_iterator(dir.Path()))
            if (e.path().extension() == ".tmp") {
                EXPECT_TRUE(e.is_symlink()) << c.kind << ": " << e.path();
            }
    }
}

TEST(CrashReport, TheNextStartAsksBeforeSendingAndOnlyWithAnAddress) {
    struct Case {
        const char* url;
        const char* answer;
        bool sent;
        const char* said;
    };
    const Case cases[] = {
        {"http://reports.example:8080/post", "n\n", false, "送信を中止しました"},
        {"http://reports.example/post", "maybe\nyes please\n", true, "送信しました"},
        {"", "y\n", false, "no report address set"},
    };
    for (const Case& c : cases) {
        fixtures::TempDir dir;
        const std::string path = dir.File("crash.txt");
        std::ofstream(path) << "Exception!!!\n";
        std::istringstream in(c.answer);
        std::ostringstream out;
        bool sent = false;
        OfferCrashReport(path, c.url, in, out, [&](const std::string& r) {
            sent = r == "Exception!!!\n";
            return std::string();
        });
        EXPECT_EQ(sent, c.sent) << c.url;
        EXPECT_NE(out.str().find(c.said), std::string::npos) << out.str();
        EXPECT_FALSE(std::filesystem::exists(path));  // asked once
    }
}

// A report is a regular file of at most a report's size: anything else
// under the name, a link to a report among them, is said in one line, never
// shown, sent or waited on, and left where it is. A report is shown as it
// stands, numbers of any length in its fields too.
TEST(CrashReport, OnlyARegularReportIsShownAndRemoved) {
    struct Case {
        const char* kind;
        std::function<void(const std::string&)> make;
        const char* cause;  // empty: shown
    };
    fixtures::TempDir store;
    std::ofstream(store.File("report.txt")) << "Exception!!!\n";
    const std::string digits(40, '9');
    const std::string longNumbers = "Exception!!!\n--Status--\nCode: " + digits +
                                    "\nAddress: " + digits + "\n--Register--\nRAX " + digits +
                                    "=>" + digits + "\n--Stack--\n" + digits + " " + digits +
                                    "\n\n\n";
    std::vector<Case> cases;
    // A link is refused as a link, whatever it leads to.
    for (const fixtures::NotAFile& n : fixtures::NotAFileKinds()) {
        fixtures::TempDir probe;
        n.plant(probe.File("x"));
        const bool link =
            std::filesystem::is_symlink(std::filesystem::symlink_status(probe.File("x")));
        cases.push_back({n.kind, n.plant, link ? "a link has its name" : n.cause});
    }
    cases.insert(
        cases.end(),
        {
            {"large file", [](const std::string& p) { std::ofstream(p) << std::string(2049, 'x'); },
             "larger than 2048 bytes"},
            {"link to a report",
             [&](const std::string& p) {
                 std::filesystem::create_symlink(store.File("report.txt"), p);
             },
             "a link has its name"},
            {"hard link to a file of the user's",
             [&](const std::string& p) {
                 std::filesystem::create_hard_link(store.File("report.txt"), p);
             },
             "a file with other names (hard links) has its name"},
            {"report with 40-digit numbers",
             [&](const std::string& p) { std::ofstream(p) << longNumbers; }, ""},
        });
    for (const Case& c : cases) {
        fixtures::TempDir dir;
        const std::string path = dir.File("crash.txt");
        c.make(path);
        std::istringstream in("y\n");
        std::ostringstream out;
        bool sent = false;
        OfferCrashReport(path, "http://reports.example/post", in, out, [&](const std::string&) {
            sent = true;
            return std::string();
        });
        if (*c.cause) {
            EXPECT_EQ(out.str(), path + ": not shown (" + c.cause + ")\n") << c.kind;
        } else {
            EXPECT_EQ(out.str().rfind(longNumbers, 0), 0u) << c.kind;
        }
        EXPECT_EQ(sent, !*c.cause) << c.kind;
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(path)), *c.cause != 0)
            << c.kind;
    }
    EXPECT_EQ(ReadAll(store.File("report.txt")), "Exception!!!\n");
}

// A report a kill cut short on its way to the name goes at the next start;
// one whose writer still runs stays.
TEST(CrashReport, TheNextStartRemovesAReportCutShort) {
    fixtures::TempDir dir;
    const std::string path = dir.File("crash.txt");
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string cut = path + "." + std::to_string(gone) + "-0.tmp";
    const std::string running = path + ".1-0.tmp";
    for (const std::string& p : {cut, running}) std::ofstream(p) << "Exception!!!\n";
    std::istringstream in;
    std::ostringstream out;
    OfferCrashReport(path, "", in, out, [](const std::string&) { return std::string(); });
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(cut));
    EXPECT_TRUE(std::filesystem::exists(running));
}

// A loopback HTTP server for one connection at a time: it reads each
// request to its closing zero byte, then answers with the next reply of its
// list (an empty reply: it closes without a word).
class LoopbackServer {
public:
    explicit LoopbackServer(std::vector<std::string> replies) : replies_(std::move(replies)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 1) != 0)
            return;
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/post";
        received.resize(replies_.size());
        peer_ = std::thread([this] {
            for (size_t i = 0; i < replies_.size(); ++i) {
                const int c = accept(fd_, nullptr, nullptr);
                if (c < 0) return;
                char b[4096];
                while (received[i].empty() || received[i].back() != '\0') {
                    const ssize_t n = recv(c, b, sizeof b, 0);
                    if (n <= 0) break;
                    received[i].append(b, static_cast<size_t>(n));
                }
                send(c, replies_[i].data(), replies_[i].size(), MSG_NOSIGNAL);
                close(c);
            }
        });
    }
    ~LoopbackServer() {
        Join();
        close(fd_);
    }
    // Once every reply has gone.
    void Join() {
        if (peer_.joinable()) peer_.join();
    }
    std::string url;
    std::vector<std::string> received;

private:
    std::vector<std::string> replies_;
    int fd_ = -1;
    std::thread peer_;
};

// Y to the question: the report is said sent, and removed, only when the
// server's answer says it was received (a status line "HTTP/1.x", one
// space, three digits starting with 2, a space or the line's end; then the
// end of the headers); an error status, a redirection, a status line of any
// other form, headers that never end or a connection closed without an
// answer leaves it in place, said in one line with the answer. Each request
// reached the server whole.
TEST(CrashReport, ItIsSaidSentOnlyWhenTheServerSaysItReceivedIt) {
    struct Case {
        std::string reply;
        std::string said;  // the line after the question
        bool kept;
    };
    const std::string notSent = "送信できませんでした (not sent: ";
    const std::string kept = "); the report stays for the next start\n";
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", "送信しました\n", false},
        {"HTTP/1.0 204 No Content\r\n\r\n", "送信しました\n", false},
        {"HTTP/1.1 500 Internal Server Error\r\n\r\n",
         "the server answered \"HTTP/1.1 500 Internal Server Error\"", true},
        {"HTTP/1.1 302 Found\r\nLocation: /x\r\n\r\n", "the server answered \"HTTP/1.1 302 Found\"",
         true},
        {"HTTP/1.1 404 \x1b[2Jgone\r\n\r\n", "the server answered \"HTTP/1.1 404 ?[2Jgone\"", true},
        {"", "the server closed the connection without an answer", true},
        {"HTTP/1.1 200\r\n\r\n", "送信しました\n", false},
        {"HTTP/1.1 2000 OK\r\n\r\n", "the server answered \"HTTP/1.1 2000 OK\"", true},
        {"HTTP/1.1 200x OK\r\n\r\n", "the server answered \"HTTP/1.1 200x OK\"", true},
        {"HTTP/1.1  200 OK\r\n\r\n", "the server answered \"HTTP/1.1  200 OK\"", true},
        {"HTTP/1.10 200 OK\r\n\r\n", "the server answered \"HTTP/1.10 200 OK\"", true},
        {"HTTP/2.0 200 OK\r\n\r\n", "the server answered \"HTTP/2.0 200 OK\"", true},
        {"HTTP/1.1 " + std::string(100000, '2') + "\r\n\r\n",
         "the server answered \"HTTP/1.1 " + std::string(71, '2') + "\"", true},
        {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n",
         "the server's answer ended before its headers did", true},
    };
    std::vector<std::string> replies;
    for (const Case& c : cases) replies.push_back(c.reply);
    LoopbackServer server(replies);
    ASSERT_FALSE(server.url.empty());
    const std::string report = "Exception!!!\nCode: 0000000b\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.substr(0, 40));
        fixtures::TempDir dir;
        const std::string path = dir.File("crash.txt");
        std::ofstream(path) << report;
        std::istringstream in("y\n");
        std::ostringstream out;
        alarm(20);
        OfferCrashReport(path, server.url, in, out,
                         [&](const std::string& r) { return PostCrashReport(server.url, r); });
        alarm(0);
        const std::string said = out.str().substr(out.str().find("Y/N ") + 4);
        EXPECT_EQ(said, c.kept ? notSent + c.said + kept : c.said);
        EXPECT_EQ(std::filesystem::exists(path), c.kept);
        if (c.kept) {
            EXPECT_EQ(ReadAll(path), report);
        }
    }
    server.Join();
    for (const std::string& r : server.received)
        EXPECT_EQ(r, BuildPostRequest(*ParseUrl(server.url), report));
}

// A server that answers one byte at a time, holding the connection open:
// the whole answer has one limit, not one per read, so the tool gives up
// when it is up (2 s here; the answer would take 8); a stop while it waits
// ends the wait at once, said as a stop.
TEST(CrashReport, ASlowAnswerHasOneLimitAndAStopEndsItsWait) {
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(server, 2), 0);
    socklen_t len = sizeof addr;
    getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/post";
    std::atomic<bool> done{false};
    std::thread peer([&] {
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
        for (int i = 0; i < 2; ++i) {
            const int c = accept(server, nullptr, nullptr);
            if (c < 0) return;
            for (size_t at = 0; at < reply.size() && !done; ++at) {
                if (send(c, &reply[at], 1, MSG_NOSIGNAL) != 1) break;
                usleep(200000);
            }
            close(c);
        }
    });
    struct Case {
        uint32_t stopAfterMs;
        std::string why;
        uint32_t from, to;  // the time it may take
    };
    const Case cases[] = {
        {100000, "no whole answer from the server within 2 seconds", 1900, 3000},
        {300, "stopped before the server had answered", 250, 1000},
    };
    for (const Case& c : cases) {
        const uint32_t start = platform::GetTickMs();
        const std::string why = PostCrashReport(
            url, "report", [&] { return platform::GetTickMs() - start >= c.stopAfterMs; }, 2000);
        const uint32_t took = platform::GetTickMs() - start;
        EXPECT_EQ(why, c.why);
        EXPECT_GE(took, c.from) << c.why;
        EXPECT_LT(took, c.to) << c.why;
    }
    done = true;
    peer.join();
    close(server);
}

// An address that cannot be used: Y gets one line saying the report was not
// sent and why, and the report stays for the next start.
TEST(CrashReport, AnUnusableAddressSaysWhyTheReportWasNotSent) {
    struct Case {
        std::string url;
        std::string why;
    };
    const Case cases[] = {
        {"http://127.0.0.1:-5/post", "the port is not a number from 1 to 65535"},
        {"http://127.0.0.1:" + std::string(40, '9') + "/post",
         "the port is not a number from 1 to 65535"},
        {"http://127.0.0.1:/post", "the port is not a number from 1 to 65535"},
        {"http://" + std::string(70, 'h') + "/post", "a host name longer than 63 bytes"},
        {"ftp://127.0.0.1/post", "an ftp address: reports go by http only"},
        {"mailto:me@example", "no address of the form http://host/path"},
        {"gopher://127.0.0.1/", "not an http address"},
        {"http://:80/post", "no host name"},
        {"http://127.0.0.1:1/post", "no connection to 127.0.0.1:1 (Connection refused)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        fixtures::TempDir dir;
        const std::string path = dir.File("crash.txt");
        std::ofstream(path) << "Exception!!!\n";
        std::istringstream in("Y\n");
        std::ostringstream out;
        OfferCrashReport(path, c.url, in, out,
                         [&](const std::string& r) { return PostCrashReport(c.url, r); });
        const std::string said = out.str().substr(out.str().find("Y/N ") + 4);
        EXPECT_EQ(said, "送信できませんでした (not sent: " + c.why +
                            "); the report stays for the next start\n");
        EXPECT_EQ(ReadAll(path), "Exception!!!\n");
    }
}

TEST(CrashReport, UrlsAndTheRequest) {
    const std::optional<UrlParts> a = ParseUrl("http://10.0.0.1:8080/cgi-bin/error_post.cgi");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->host, "10.0.0.1");
    EXPECT_EQ(a->port, 8080);
    EXPECT_EQ(a->path, "/cgi-bin/error_post.cgi");
    const std::optional<UrlParts> b = ParseUrl("ftp://host.example");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->scheme, 1);
    EXPECT_EQ(b->path, "/");
    EXPECT_EQ(b->port, 80);
    const std::string longPort = "http://x:" + std::string(40, '9') + "/";
    for (const std::string bad :
         {"gopher://x/", "http//x", "http://:80/", "http://x:0/", "http://x:65536/",
          "http://x:99999/", "http://x:8a/", "http://x:-80/", "http://x:+80/", "http://x: 80/",
          "http://x:/", longPort.c_str()})
        EXPECT_FALSE(ParseUrl(bad)) << bad;
    ASSERT_TRUE(ParseUrl("http://x:65535/"));
    EXPECT_EQ(ParseUrl("http://x:65535/")->port, 65535);
    const std::string body(700, 'r');
    const std::string request = BuildPostRequest(*a, body);
    const size_t headers = request.find("\r\n\r\n") + 4;
    EXPECT_NE(request.find("Content-Length: 700\r\n"), std::string::npos);
    EXPECT_NE(request.find("Host: 10.0.0.1:8080\r\n"), std::string::npos);
    EXPECT_EQ(request.size(), headers + 700 + 4 + 1);
}

// The post's request as sent and its reply decoded, from a server that
// answers each connection with the next reply of the table. A chunk size
// past 64 bits, a negative one, or one that would wrap the reader's position
// back to its own line ends the decoding (the alarm turns a reader going
// round for ever into a failure).
TEST(CrashReport, ThePostSendsTheWholeRequestAndDecodesAChunkedReply) {
    struct Case {
        std::string chunks;
        const char* decoded;
    };
    const Case cases[] = {
        {"5\r\nhello\r\n3\r\n ok\r\n0\r\n\r\n", "hello ok"},
        {"5;name=x\r\nhello\r\n0\r\n\r\n", "hello"},
        {std::string(40, 'f') + "\r\nabc\r\n0\r\n\r\n", ""},
        {"1\r\nX\r\nffffffffffffffec\r\nabc\r\n0\r\n\r\n", "X"},
        {"-1\r\nabc\r\n0\r\n\r\n", ""},
    };
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(server, 1), 0);
    socklen_t len = sizeof addr;
    getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len);
    std::vector<std::string> received(std::size(cases));
    std::thread peer([&] {
        for (size_t i = 0; i < std::size(cases); ++i) {
            const int c = accept(server, nullptr, nullptr);
            char b[4096];
            while (received[i].empty() || received[i].back() != '\0') {
                const ssize_t n = recv(c, b, sizeof b, 0);
                if (n <= 0) break;
                received[i].append(b, static_cast<size_t>(n));
            }
            const std::string reply =
                "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + cases[i].chunks;
            send(c, reply.data(), reply.size(), 0);
            close(c);
        }
    });
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/post";
    for (size_t i = 0; i < std::size(cases); ++i) {
        alarm(20);
        const std::optional<std::string> reply = HttpPost(url, "report");
        alarm(0);
        EXPECT_EQ(reply.value_or("(none)"), cases[i].decoded) << cases[i].chunks;
    }
    peer.join();
    close(server);
    for (const std::string& r : received) EXPECT_EQ(r, BuildPostRequest(*ParseUrl(url), "report"));
    // Nobody listening: no reply, no wait beyond the connection's refusal.
    EXPECT_FALSE(HttpPost("http://127.0.0.1:1/post", "x"));
}

}  // namespace
