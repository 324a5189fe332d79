#include "common/GameFiles.h"

#include <filesystem>
#include <system_error>

bool SameGameFileName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string ResolveGameFile(const std::string& relative) {
    namespace fs = std::filesystem;
    std::string result;
    bool exists = true;  // while every component so far exists
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find_first_of("/\\", start);
        if (end == std::string::npos) end = relative.size();
        std::string part = relative.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        std::string folder = result.empty() ? "." : result;
        if (exists && part != "." && part != "..") {
            std::error_code ec;
            if (!fs::exists(fs::path(folder) / part, ec)) {
                // Several entries can differ only in case: take the first by
                // name, so the choice does not depend on the listing order.
                std::string found;
                fs::directory_iterator it(folder, ec), end;
                for (; !ec && it != end; it.increment(ec)) {
                    std::string name = it->path().filename().string();
                    if (SameGameFileName(name, part) && (found.empty() || name < found))
                        found = name;
                }
                if (found.empty())
                    exists = false;
                else
                    part = found;
            }
        }
        result = result.empty() ? part : result + "/" + part;
    }
    return result;
}
