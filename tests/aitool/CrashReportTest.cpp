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

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "aitool/CrashReport.h"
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

TEST(CrashReport, AFaultWritesTheReportFromTheSignalHandler) {
    fixtures::TempDir dir;
    static std::string path;
    path = dir.File("crash.txt");
    const pid_t child = fork();
    if (child == 0) {
        InstallCrashHandler(path.c_str());
        raise(SIGSEGV);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Code: 0000000b\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("--Stack--\n"), std::string::npos);

    // A FIFO under the name, nobody reading it: the handler does not wait
    // on it, and the fault still ends the tool.
    static std::string fifo;
    fifo = dir.File("fifo.txt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const pid_t second = fork();
    if (second == 0) {
        InstallCrashHandler(fifo.c_str());
        raise(SIGSEGV);
        _exit(0);
    }
    int waited = 0;
    while (waitpid(second, &status, WNOHANG) == 0 && waited++ < 100) usleep(50000);
    if (waited > 100) kill(second, SIGKILL), waitpid(second, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << "held by the FIFO";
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
        OfferCrashReport(path, c.url, in, out,
                         [&](const std::string& r) { sent = r == "Exception!!!\n"; });
        EXPECT_EQ(sent, c.sent) << c.url;
        EXPECT_NE(out.str().find(c.said), std::string::npos) << out.str();
        EXPECT_FALSE(std::filesystem::exists(path));  // asked once
    }
}

// A report is a regular file of at most a report's size: anything else
// under the name is said in one line, never shown, sent or waited on, and
// left where it is; a report read through a link is shown, and neither the
// link nor its file is removed.
TEST(CrashReport, OnlyARegularReportIsShownAndRemoved) {
    struct Case {
        const char* kind;
        std::function<void(const std::string&)> make;
        const char* cause;  // empty: shown
    };
    fixtures::TempDir store;
    std::ofstream(store.File("report.txt")) << "Exception!!!\n";
    std::vector<Case> cases;
    for (const fixtures::NotAFile& n : fixtures::NotAFileKinds())
        cases.push_back({n.kind, n.plant, n.cause});
    cases.insert(
        cases.end(),
        {
            {"large file", [](const std::string& p) { std::ofstream(p) << std::string(2049, 'x'); },
             "larger than 2048 bytes"},
            {"link to a report",
             [&](const std::string& p) {
                 std::filesystem::create_symlink(store.File("report.txt"), p);
             },
             ""},
        });
    for (const Case& c : cases) {
        fixtures::TempDir dir;
        const std::string path = dir.File("crash.txt");
        c.make(path);
        std::istringstream in("y\n");
        std::ostringstream out;
        bool sent = false;
        OfferCrashReport(path, "http://reports.example/post", in, out,
                         [&](const std::string&) { sent = true; });
        if (*c.cause) {
            EXPECT_EQ(out.str(), path + ": not shown (" + c.cause + ")\n") << c.kind;
        } else {
            EXPECT_EQ(out.str().rfind("Exception!!!\n", 0), 0u) << c.kind;
        }
        EXPECT_EQ(sent, !*c.cause) << c.kind;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path))) << c.kind;
    }
    EXPECT_TRUE(std::filesystem::exists(store.File("report.txt")));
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
    for (const char* bad : {"gopher://x/", "http//x", "http://:80/", "http://x:0/",
                            "http://x:99999/", "http://x:8a/"})
        EXPECT_FALSE(ParseUrl(bad)) << bad;
    const std::string body(700, 'r');
    const std::string request = BuildPostRequest(*a, body);
    const size_t headers = request.find("\r\n\r\n") + 4;
    EXPECT_NE(request.find("Content-Length: 700\r\n"), std::string::npos);
    EXPECT_NE(request.find("Host: 10.0.0.1:8080\r\n"), std::string::npos);
    EXPECT_EQ(request.size(), headers + 700 + 4 + 1);
}

TEST(CrashReport, ThePostSendsTheWholeRequestAndDecodesAChunkedReply) {
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(server, 1), 0);
    socklen_t len = sizeof addr;
    getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len);
    std::string received;
    std::thread peer([&] {
        const int c = accept(server, nullptr, nullptr);
        char b[4096];
        while (received.empty() || received.back() != '\0') {
            const ssize_t n = recv(c, b, sizeof b, 0);
            if (n <= 0) break;
            received.append(b, static_cast<size_t>(n));
        }
        const char reply[] =
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n3\r\n "
            "ok\r\n0\r\n\r\n";
        send(c, reply, sizeof reply - 1, 0);
        close(c);
    });
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/post";
    const std::optional<std::string> reply = HttpPost(url, "report");
    peer.join();
    close(server);
    ASSERT_TRUE(reply);
    EXPECT_EQ(*reply, "hello ok");
    EXPECT_EQ(received, BuildPostRequest(*ParseUrl(url), "report"));
    // Nobody listening: no reply, no wait beyond the connection's refusal.
    EXPECT_FALSE(HttpPost("http://127.0.0.1:1/post", "x"));
}

}  // namespace
