// Running a built game program as a player's machine does: spawned with its
// own environment, its exit awaited, its one-copy lock looked at, an X server
// of the test's own. What the program tests of both games share.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Process.h"
#include "tests/fixtures/Fixtures.h"

extern char** environ;

namespace programrun {

namespace fs = std::filesystem;

inline constexpr int kGenerousSeconds = 20;

inline std::string BuildDir() {
    const char* tools = std::getenv("VELKA_TOOLS_DIR");
    return fs::path(tools ? tools : "tools").parent_path().string();
}

// Environment changes for a child: a value sets, nullopt removes.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

inline pid_t Spawn(const std::vector<std::string>& args, const EnvChanges& changes,
                   const std::string& stderrPath,
                   const std::vector<std::pair<int, int>>& dups = {}) {
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        size_t eq = entry.find('=');
        if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : changes) {
        if (value)
            env[name] = *value;
        else
            env.erase(name);
    }
    std::vector<std::string> entries;
    for (const auto& [name, value] : env) entries.push_back(name + "=" + value);
    std::vector<char*> envp, argv;
    for (std::string& e : entries) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = args;
    for (std::string& a : argCopy) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    for (auto [from, to] : dups) posix_spawn_file_actions_adddup2(&actions, from, to);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// The exit status (128 + signal when killed), or -1 when the process did not
// end within the time; it is then killed.
inline int WaitForExit(pid_t pid, int seconds = kGenerousSeconds) {
    for (int i = 0; i < seconds * 20; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        usleep(50 * 1000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

inline std::string ReadText(const std::string& path) {
    auto bytes = fixtures::ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// A private runtime folder for the test's copies, so that they meet each
// other's lock and no one else's; the test process looks at the same lock
// (the game's title names it).
class RuntimeDir {
public:
    explicit RuntimeDir(std::string title = "velka")
        : title_(std::move(title)), path_(dir_.File("run")) {
        mkdir(path_.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    }
    const std::string& Path() const { return path_; }

    // Whether a copy of the game holds the lock; only asked once no copy is
    // starting, as the probe takes the lock for a moment.
    bool GameHoldsLock() const {
        platform::InstanceLock probe;
        return probe.Acquire(title_) == platform::InstanceLock::Result::kHeldElsewhere;
    }
    // Polls until the started copy has its lock file open (it takes the lock
    // on it at once), without touching the lock itself.
    bool WaitUntilHeld(pid_t game) const {
        std::string lockFile = path_ + "/" + title_ + ".lock";
        for (int i = 0; i < kGenerousSeconds * 20; ++i) {
            std::error_code ec;
            for (const auto& fd :
                 fs::directory_iterator("/proc/" + std::to_string(game) + "/fd", ec))
                if (fs::read_symlink(fd.path(), ec) == lockFile) return true;
            usleep(50 * 1000);
        }
        return false;
    }

private:
    std::string title_;
    fixtures::TempDir dir_;
    std::string path_;
};

// An X server of the test's own, on a display number it picks. Once it has
// ended, another server on the machine may take that number. A test whose
// clients open the display after its server has gone holds the number
// (HoldNumber::kYes): the test itself binds the display's abstract socket
// name, which every server binds to take a number (one given -displayfd
// takes no lock file), and the server listens on the socket file only. A
// client finds the name refused and goes on to the file; once the server has
// ended, it finds no server at that number, whatever else runs here.
enum class HoldNumber { kNo, kYes };

class XServer {
public:
    explicit XServer(HoldNumber hold = HoldNumber::kNo) {
        if (hold == HoldNumber::kNo) {
            Start({});
            return;
        }
        // Numbers far above those servers that choose their own take (the
        // lowest free), from a point of this process's own.
        const int first = 500 + static_cast<int>(getpid() % 400);
        for (int number = first; number < first + 100 && display_.empty(); ++number) {
            held_ = BindName(number);
            if (held_ < 0) continue;
            Start({":" + std::to_string(number), "-nolisten", "local"});
            if (display_.empty()) {
                close(held_);
                held_ = -1;
            }
        }
    }
    ~XServer() {
        Kill();
        if (held_ >= 0) close(held_);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& Display() const { return display_; }
    // Ends the server; a held number stays held until the XServer is gone.
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        WaitForExit(pid_);
        pid_ = -1;
    }

private:
    // The server, with the number it was given or else one it chooses, once
    // it says it is ready.
    void Start(const std::vector<std::string>& numberArgs) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        std::vector<std::string> args = {"Xvfb"};
        args.insert(args.end(), numberArgs.begin(), numberArgs.end());
        for (const char* arg :
             {"-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "800x600x24"})
            args.push_back(arg);
        pid_ = Spawn(args, {}, "/dev/null", {{fds[1], 3}});
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (pid_ > 0 && poll(&p, 1, kGenerousSeconds * 1000) == 1) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (!number.empty())
            display_ = ":" + number;
        else
            Kill();  // it could not take the number
    }

    // A socket bound to the display's abstract name, never listening: a
    // client's connection there is refused. -1 when another has the name.
    static int BindName(int number) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const int n = std::snprintf(addr.sun_path + 1, sizeof addr.sun_path - 1,
                                    "/tmp/.X11-unix/X%d", number);
        const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
        if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), length) != 0) {
            close(fd);
            return -1;
        }
        return fd;
    }

    pid_t pid_ = -1;
    int held_ = -1;
    std::string display_;
};

inline bool HaveProgram(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// xdotool on the game's window once it is there.
// The game window once it is shown: the game shows it only when start-up is
// done, so a window found earlier may still be getting its drawing context.
inline bool OnGameWindow(const std::string& display, const std::string& action,
                         const std::string& windowClass = "velka_101") {
    std::string command = "DISPLAY=" + display + " timeout " + std::to_string(kGenerousSeconds) +
                          " xdotool search --sync --onlyvisible --class " + windowClass + " " +
                          action + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Taps each key (xdotool's names) on the display, the next well after. The
// games keep a press until a frame reads it, so a key let go at once is read
// as one press however slowly the game runs; one held while a loaded game
// read it for half a second would repeat in a menu.
inline bool TapKeys(const std::string& display, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        const std::string command = "DISPLAY=" + display + " xdotool keydown " + key + " keyup " +
                                    key + " sleep 0.45 >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return false;
    }
    return true;
}

// How often the text occurs in the file.
inline size_t CountIn(const std::string& path, const std::string& text) {
    const std::string all = ReadText(path);
    size_t n = 0;
    for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
    return n;
}

// Polls the start-up trace until the scene has been entered `times` times;
// false when the time is up.
inline bool WaitForSceneEntered(const std::string& log, int scene, size_t times = 1,
                                int seconds = kGenerousSeconds) {
    const std::string line = " scene " + std::to_string(scene) + " entered";
    for (int i = 0; i < seconds * 20; ++i) {
        if (CountIn(log, line) >= times) return true;
        usleep(50 * 1000);
    }
    return false;
}

// What a sanitizer build's report starts with; none in a clean run.
inline bool HasSanitizerReport(const std::string& text) {
    return text.find("Sanitizer") != std::string::npos ||
           text.find("runtime error:") != std::string::npos;
}

}  // namespace programrun
