// Music and system-sound helpers over the engine's music and sound managers,
// the same in both games. Callable from the game loop, scene constructors and
// loader jobs.
#pragma once

#include <cstdint>
#include <string>

#include "engine/HandleManager.h"

// What the game adds: which music plays a little quieter (0.9 instead of
// 1.0; null: none) and where a music that starts is recorded as heard.
struct MusicHooks {
    bool (*isQuiet)(uint32_t pathHash) = nullptr;
    void (*heard)(const char* path) = nullptr;
};
// Set once before the game runs.
void SetMusicHooks(const MusicHooks& hooks);

// Opens a music file without starting it; the current music fades out.
void PrepareBgm(const char* path);
// Plays a music file 500 ms after the current one starts fading; null
// starts the stream PrepareBgm opened.
void PlayBgm(const char* path);
void CrossFadeBgm(const char* path, int32_t durationMs, bool synced);
void StopBgm();
void FadeOutBgm(int32_t durationMs, int32_t delayMs);
void SetBgmVolume(int32_t durationMs, int32_t percent);
uint32_t GetCurrentBgmHash();
ManagedHandle GetCurrentBgm();
std::string GetCurrentBgmName();
void SetBgmMasterVolume(uint32_t percent);
void SetSeMasterVolume(uint32_t percent);

constexpr uint32_t kSystemSeCount = 128;
// Loads "data/se/%03d.wav" for 0..127 (a missing one stays 0).
void LoadSystemSounds();
void ReleaseSystemSounds();
ManagedHandle GetSystemSe(uint32_t n);
// Plays system sound n from its start; n >= 128 (negatives included) does nothing.
void PlaySystemSe(uint32_t n);
