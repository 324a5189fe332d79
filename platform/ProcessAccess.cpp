#include "platform/ProcessAccess.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>

extern char** environ;

namespace platform {

bool ProcessMemory::Open(int pid, std::string* error) {
    Close();
    if (pid <= 0) {
        if (error) *error = "no process";
        return false;
    }
    // A zero-length read tells whether this process may read the other.
    char probe;
    iovec local{&probe, 0}, remote{nullptr, 0};
    useVmRead_ = process_vm_readv(pid, &local, 1, &remote, 1, 0) == 0;
    if (!useVmRead_) {
        const std::string path = "/proc/" + std::to_string(pid) + "/mem";
        memFd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (memFd_ < 0) {
            if (error) *error = path + ": " + std::strerror(errno);
            return false;
        }
    }
    pid_ = pid;
    return true;
}

void ProcessMemory::Close() {
    if (memFd_ >= 0) close(memFd_);
    memFd_ = -1;
    pid_ = 0;
}

size_t ProcessMemory::Read(uint64_t address, void* out, size_t n) {
    if (pid_ <= 0 || n == 0) return 0;
    if (useVmRead_) {
        iovec local{out, n};
        iovec remote{reinterpret_cast<void*>(static_cast<uintptr_t>(address)), n};
        const ssize_t got = process_vm_readv(pid_, &local, 1, &remote, 1, 0);
        return got < 0 ? 0 : static_cast<size_t>(got);
    }
    if (address > static_cast<uint64_t>(LLONG_MAX)) return 0;
    const ssize_t got = pread(memFd_, out, n, static_cast<off_t>(address));
    return got < 0 ? 0 : static_cast<size_t>(got);
}

std::string ProcessProgramPath(int pid) {
    char path[4096];
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    const ssize_t n = readlink(link.c_str(), path, sizeof path - 1);
    if (n <= 0) return {};
    return std::string(path, static_cast<size_t>(n));
}

std::string ProcessDisplay(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
    std::string entry;
    while (std::getline(in, entry, '\0'))
        if (entry.compare(0, 8, "DISPLAY=") == 0) return entry.substr(8);
    return {};
}

int CountProcesses(const std::string& name) {
    DIR* dir = opendir("/proc");
    if (!dir) return 0;
    const char* ownDisplay = std::getenv("DISPLAY");
    const std::string display = ownDisplay ? ownDisplay : "";
    int count = 0;
    while (dirent* e = readdir(dir)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        if (pid <= 0 || *end != '\0') continue;
        struct stat st;
        if (stat(("/proc/" + std::string(e->d_name)).c_str(), &st) != 0 || st.st_uid != getuid())
            continue;
        const std::string program = ProcessProgramPath(static_cast<int>(pid));
        const size_t slash = program.rfind('/');
        if (program.empty() || program.substr(slash == std::string::npos ? 0 : slash + 1) != name)
            continue;
        // This process's own entry counts too, whatever it reads.
        if (pid == getpid() || ProcessDisplay(static_cast<int>(pid)) == display) ++count;
    }
    closedir(dir);
    return count;
}

int StartProgram(const std::string& path, std::string* error) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::string program = path;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        if (error) *error = path + ": " + std::strerror(rc);
        return 0;
    }
    return pid;
}

void ReapEndedPrograms() {
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

int TraceScope() {
    std::ifstream in("/proc/sys/kernel/yama/ptrace_scope");
    int scope = 0;
    return in >> scope ? scope : 0;
}

}  // namespace platform
