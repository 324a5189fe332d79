#pragma once

#include <string>

namespace platform {

// Keeps a program to one running copy: an exclusive lock on a file that is
// released when the process ends, however it ends.
class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another process holds the lock.
    bool Acquire(const std::string& path);
    void Release();

private:
    int fd_ = -1;
};

// SIGTERM and SIGINT ask the program to close like its window's close box;
// the message pump turns the request into a close message.
void InstallTerminationHandler();
bool TerminationRequested();
void ClearTerminationRequest();

}  // namespace platform
