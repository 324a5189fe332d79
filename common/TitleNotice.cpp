#include "common/TitleNotice.h"

#include <mutex>

namespace {

std::mutex g_noticeLock;
std::string g_titleNotice;

}  // namespace

void SetTitleNotice(const std::string& text) {
    std::lock_guard<std::mutex> lock(g_noticeLock);
    g_titleNotice = text;
}

std::string TakeTitleNotice() {
    std::lock_guard<std::mutex> lock(g_noticeLock);
    std::string text;
    text.swap(g_titleNotice);
    return text;
}
