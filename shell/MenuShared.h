// What the menu and scene screens share: the menu input's reads, the Esc
// key, the texts of the system converted once, the text colours, and the
// paths and ids more than one screen names.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/HandleManager.h"
#include "engine/TextureManager.h"
#include "platform/Events.h"
#include "platform/Text.h"
#include "shell/Input.h"

inline constexpr uint8_t kEscapeKey = 1;

// The menu input's counter of button n (1 on the turn it is pressed).
inline int32_t Button(int n) {
    const CInputManager* in = GetMenuInputState();
    return in ? in->buttons[n] : 0;
}
inline int32_t Horizontal() {
    const CInputManager* in = GetMenuInputState();
    return in ? in->horizontal : 0;
}
inline bool Confirm() { return Button(0) == 1; }
inline bool Cancel() { return Button(1) == 1 || IsKeyPressed(kEscapeKey, false, false, false); }

// The system's texts, converted once.
inline const std::string& Text(const char* utf8) {
    static std::map<const char*, std::string> converted;
    auto it = converted.find(utf8);
    if (it == converted.end()) it = converted.emplace(utf8, platform::Utf8ToCp932(utf8)).first;
    return it->second;
}

inline void Release(ManagedHandle& h) {
    if (h) g_textureManager.Release(h);
    h = 0;
}

// Text colours: the chosen row and the others.
inline constexpr uint32_t kWhite = 0xFFFFFFFFu, kGrey = 0xFF808080u;
inline constexpr uint32_t kChosen = kWhite, kOther = kGrey;

inline constexpr const char* kOpeningScript = "data/scene/opening/opening.txt";
inline constexpr const char* kTitleMusic = "data/bgm/op2.ogg";
// The select screens' "random" slot.
inline constexpr int32_t kRandomFighter = 20;
