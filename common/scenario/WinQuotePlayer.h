// The win quote a battle plays after a decided match, over a game's scenario
// player: the winner's "win.txt" with the two fighters as the characters
// "win" and "lose". `Interface` is the game's quote interface (its battle
// manager's), `Player` the game's scenario player; each game adds what its
// own interface has beyond these.
#pragma once

#include <cstdint>
#include <string>

template <class Interface, class Player>
class WinQuotePlayer : public Interface {
public:
    void Load(const char* path) override {
        found_ = checked_ = false;
        path_ = path ? path : "(null)";
        loaded_ = data.Load(path);
    }

    void AddCharacter(const char* key, const char* name, int32_t side, float x, float y, int32_t a,
                      int32_t b, int32_t c) override {
        data.AddCharacter(key ? key : "", name ? name : "", side, static_cast<int32_t>(x),
                          static_cast<int32_t>(y), static_cast<uint8_t>(a), static_cast<uint8_t>(b),
                          static_cast<uint8_t>(c));
    }

    bool JumpToLabel(const char* label) override {
        const bool ok = data.JumpToLabel(label);
        found_ = found_ || ok;
        return ok;
    }

    // 1 while the quote plays, 0 once it has.
    int32_t Update() override {
        if (!checked_) {
            checked_ = true;
            // The battle probed every label family and found none. Named by
            // the script asked for: a failed load leaves no script in force
            // to name.
            if (!found_)
                data.ProblemIn(path_, nullptr,
                               loaded_ ? "no win-quote label in the script"
                                       : "no win quote: the script cannot be read");
        }
        return data.Update() ? 1 : 0;
    }

    void Draw() override { data.Draw(); }

    Player data;

private:
    std::string path_;  // the script asked for, named by the log
    bool loaded_ = false;
    bool found_ = false;
    bool checked_ = false;
};
