#include "engine/SeamLog.h"

#include <cstdio>
#include <mutex>
#include <set>

std::vector<std::string> LogEmptySeamEntries(const char* seam,
                                             const std::vector<const char*>& emptyEntries) {
    static std::mutex mutex;
    static std::set<std::string> named;
    std::vector<std::string> now;
    std::lock_guard<std::mutex> lock(mutex);
    for (const char* entry : emptyEntries) {
        std::string name = std::string(seam) + "." + entry;
        if (!named.insert(name).second) continue;
        std::fprintf(stderr, "seam: %s is empty\n", name.c_str());
        now.push_back(std::move(name));
    }
    return now;
}
