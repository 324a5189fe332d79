// The AI tool's console: its title tells what the game is doing. On a
// terminal the title is set with the terminal's title sequence.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace aitool {

class GameView;

// What the tool shows while it looks for the game (its title) and the line
// it prints as it starts the game from GamePath (UTF-8): the game by the
// name its player knows.
inline constexpr const char* kSearchTitle = "dornaを検索しています";
inline constexpr const char* kStartingGame = "dornaを自動起動します";

// The title text for a scene (code page 932). The profile names are read
// afresh for the network scenes through `profileName` (side 0 left, 1 right).
std::string SceneTitle(uint8_t scene, const GameView& view,
                       const std::function<std::string(int)>& profileName);

class Console {
public:
    // Sets the title to the text and " - ver0.73"; nothing when unchanged.
    // Returns whether it changed.
    bool SetTitle(const std::string& cp932);
    const std::string& Title() const { return title_; }

private:
    std::string title_;
    bool shown_ = false;
};

}  // namespace aitool
