#include "engine/FatalError.h"

#include <atomic>
#include <cstdio>

#include "platform/MessageBox.h"
#include "platform/Text.h"

namespace {

// The windowless program running, or none: the game shows its box.
std::atomic<const char*> g_windowlessProgram{nullptr};

}  // namespace

void FatalError(const char* text, const char* caption) {
    if (const char* program = g_windowlessProgram.load()) {
        std::fprintf(stderr, "%s: %s\n", program, platform::Cp932ToUtf8(text ? text : "").c_str());
        std::fflush(stderr);
    } else {
        platform::ShowErrorBox(text ? text : "", caption ? caption : "");
    }
    throw 0;
}

int RunReportingFatalErrors(const char* program, const std::function<int()>& work) {
    struct Scope {
        const char* outer;
        ~Scope() { g_windowlessProgram.store(outer); }
    } scope{g_windowlessProgram.exchange(program)};
    try {
        return work();
    } catch (int) {
        return 2;  // its line is out
    }
}
