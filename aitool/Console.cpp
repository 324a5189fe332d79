#include "aitool/Console.h"

#include <unistd.h>

#include <cstdio>

#include "aitool/AiSettings.h"
#include "aitool/GameMemory.h"
#include "platform/Text.h"

namespace aitool {

namespace {
std::string Format(const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}
}  // namespace

std::string SceneTitle(uint8_t scene, const GameView& view,
                       const std::function<std::string(int)>& profileName) {
    switch (scene) {
        case 0:
        case 255: return "starting";
        case 1: return "OP Movie";
        case 2: return "Start Menu";
        case 3: return "Character Select";
        case 5:
            return Format("Battle 1P:%d 2P:%d", static_cast<int>(view.me.health),
                          static_cast<int>(view.enemy.health));
        case 6:
        case 10:
        case 11:
        case 12: return platform::Utf8ToCp932("ロード中");
        case 8:
        case 9:
            return Format("Net %s VS %s ", profileName(0).c_str(), profileName(1).c_str()) +
                   (scene == 8 ? "(Server)" : "(Client)");
        case 13:
        case 14:
            return Format("Net %s(%s:%d) VS %s(%s:%d)", profileName(0).c_str(),
                          DisplayNameOf(view.me.characterId), view.me.roundsWon,
                          profileName(1).c_str(), DisplayNameOf(view.enemy.characterId),
                          view.enemy.roundsWon);
        case 15: return platform::Utf8ToCp932("観戦中");
        case 16: return "Scenario Select";
        case 20: return "Scenario Ending";
        default: return Format("Unknown Seen(0x%02x)", static_cast<unsigned>(scene));
    }
}

bool Console::SetTitle(const std::string& cp932) {
    if (shown_ && cp932 == title_) return false;
    title_ = cp932;
    shown_ = true;
    if (isatty(STDOUT_FILENO)) {
        // The title as the terminal's window title; control characters from
        // the game's names are left out so they cannot end the sequence.
        std::string text = platform::Cp932ToUtf8(title_ + " - ver0.73");
        std::erase_if(text,
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
        std::printf("\033]0;%s\007", text.c_str());
        std::fflush(stdout);
    }
    return true;
}

}  // namespace aitool
