// Another process seen from outside: reading its memory (never writing),
// the path of its program, how many copies of a program run, starting a
// program. Reading needs the system's permission to trace the process: under
// the common default only a process's ancestors have it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class ProcessMemory {
public:
    ProcessMemory() = default;
    ~ProcessMemory() { Close(); }
    ProcessMemory(const ProcessMemory&) = delete;
    ProcessMemory& operator=(const ProcessMemory&) = delete;

    // False, with the reason, when the process's memory cannot be read.
    bool Open(int pid, std::string* error = nullptr);
    void Close();
    bool IsOpen() const { return pid_ > 0; }
    int Pid() const { return pid_; }
    // Up to n bytes at the address; the count read (short at an unmapped
    // page, 0 when the process has gone).
    size_t Read(uint64_t address, void* out, size_t n);

private:
    int pid_ = 0;
    int memFd_ = -1;
    bool useVmRead_ = true;
};

// The program file a process runs, empty when unknown.
std::string ProcessProgramPath(int pid);
// Processes of this user on this X display (the DISPLAY each was started
// with) whose program file's name is `name`: a copy on another desktop or
// of another user is not one of this desktop's players.
int CountProcesses(const std::string& name);
// The DISPLAY a process was started with; empty when it has none or its
// environment cannot be read.
std::string ProcessDisplay(int pid);
// Starts the program with its own folder as the working folder, no shell and
// no arguments; its pid, or 0 with the reason.
int StartProgram(const std::string& path, std::string* error = nullptr);
// Collects the programs this process started that have ended since, so that
// none is left behind as a zombie.
void ReapEndedPrograms();
// The system's rule for reading other processes (Yama's scope: 0 any of the
// user's, 1 only descendants, 2 administrators, 3 none); 0 without Yama.
int TraceScope();

}  // namespace platform
