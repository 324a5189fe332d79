// A message (UTF-8) for the player that a game's title shows once when the
// game comes back to it: why a network match or a story ended there. Any
// thread may leave it. Empty: nothing to show.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Text.h"

void SetTitleNotice(const std::string& text);
// The message, emptied.
std::string TakeTitleNotice();
// The title, come back: the message left, if any, opens through `open`.
template <class Open>
void OpenTitleNotice(Open&& open) {
    const std::string notice = TakeTitleNotice();
    if (!notice.empty()) open(notice);
}

// The menu that shows a notice (UTF-8) in a game's message dialog until it
// is answered, over that game's menu base and dialog calls (Run gives 0
// while the dialog is open).
template <class MenuBase, void (*Show)(const char*), int32_t (*Run)(), void (*Hide)(),
          void (*DrawDialog)()>
class TNoticeMenu : public MenuBase {
public:
    explicit TNoticeMenu(const std::string& text) { Show(platform::Utf8ToCp932(text).c_str()); }
    ~TNoticeMenu() override { Hide(); }
    bool Update() override { return Run() == 0; }
    void Draw() override { DrawDialog(); }
};
