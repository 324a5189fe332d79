// What both games' fighters hold alike of the world and of their files: the
// walls they keep off, their count-down timers, and the sounds, spell
// backgrounds and face they load from their folder and release.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/HandleManager.h"
#include "engine/Sound.h"
#include "engine/TextureManager.h"

namespace fighter_resources {

// A fighter's centre stays this far inside the world's walls.
constexpr float kWallMargin = 40.0f;
constexpr float kWorldWidth = 1280.0f;

template <class T>
void CountDown(T& timer) {
    if (timer > 0) --timer;
}

// Slot n from "data/se/<folder>/<nnn>.wav"; a slot already loaded is freed
// first, and a missing file leaves the slot empty.
template <size_t N>
void LoadSounds(const std::string& folder, ManagedHandle (&sounds)[N]) {
    char path[256];
    for (size_t n = 0; n < N; ++n) {
        if (sounds[n] != 0) g_soundManager.FreeSound(sounds[n]);
        std::snprintf(path, sizeof path, "data/se/%s/%03zu.wav", folder.c_str(), n);
        sounds[n] = g_soundManager.LoadSound(path);
    }
}

// "spell000.bmp", "spell001.bmp", ... of the folder's "back", up to the first
// missing one and at most limit of them.
template <class List>
void LoadSpellBackgrounds(const std::string& folder, int32_t limit, List& backgrounds) {
    char path[256];
    int32_t w = 0, h = 0;
    for (int32_t n = 0; n < limit; ++n) {
        std::snprintf(path, sizeof path, "data/character/%s/back/spell%03d.bmp", folder.c_str(), n);
        const ManagedHandle texture = g_textureManager.LoadFromFile(path, &w, &h);
        if (texture == 0) break;
        backgrounds.push_back(texture);
    }
}

// The spell backgrounds, the face and every sound slot (left empty).
template <class List, size_t N>
void Release(const List& backgrounds, ManagedHandle face, ManagedHandle (&sounds)[N]) {
    for (ManagedHandle h : backgrounds)
        if (h != 0) g_textureManager.Release(h);
    if (face != 0) g_textureManager.Release(face);
    for (ManagedHandle& h : sounds) {
        if (h != 0) g_soundManager.FreeSound(h);
        h = 0;
    }
}

}  // namespace fighter_resources
