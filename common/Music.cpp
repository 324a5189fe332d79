#include "common/Music.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "engine/Bgm.h"
#include "engine/MathUtil.h"
#include "engine/Sound.h"

namespace {

// The helpers run on the game loop, scene constructors and loader jobs:
// one lock over the current stream and its name.
std::mutex g_bgmLock;
ManagedHandle g_currentBgm = 0;
std::string g_currentBgmName;

// Written by loader job 1, read by whoever plays a sound.
std::atomic<ManagedHandle> g_systemSe[kSystemSeCount];

// Set before the game runs.
MusicHooks g_musicHooks;

void Heard(const char* path) {
    if (g_musicHooks.heard) g_musicHooks.heard(path);
}

float MasterVolume(uint32_t percent) { return static_cast<float>(percent) * 0.01f * 0.75f; }

// Fades the current stream out and opens the next one (lock held).
void OpenNext(const char* path, bool async) {
    g_currentBgmName = path;
    if (g_currentBgm) g_bgmManager.FadeOut(g_currentBgm, 1000, 0, true);
    g_currentBgm = g_bgmManager.CreateStream();
    float volume = g_musicHooks.isQuiet && g_musicHooks.isQuiet(HashNameZ(path)) ? 0.9f : 1.0f;
    g_bgmManager.Open(g_currentBgm, path, async, volume);
}

}  // namespace

void SetMusicHooks(const MusicHooks& hooks) { g_musicHooks = hooks; }

void PrepareBgm(const char* path) {
    if (!path) return;
    {
        std::lock_guard<std::mutex> guard(g_bgmLock);
        OpenNext(path, false);
    }
    Heard(path);
}

void PlayBgm(const char* path) {
    {
        std::lock_guard<std::mutex> guard(g_bgmLock);
        if (!path) {
            g_bgmManager.Play(g_currentBgm, 0);
            return;
        }
        OpenNext(path, true);
        g_bgmManager.Play(g_currentBgm, 500);
    }
    Heard(path);
}

void CrossFadeBgm(const char* path, int32_t durationMs, bool synced) {
    if (!path) return;
    {
        std::lock_guard<std::mutex> guard(g_bgmLock);
        g_currentBgmName = path;
        ManagedHandle old = g_currentBgm;
        if (old) g_bgmManager.FadeOut(old, durationMs, durationMs / 2, true);
        ManagedHandle next = g_bgmManager.CreateStream();
        g_bgmManager.Open(next, path, true, 0.0f);
        if (synced && old)
            g_bgmManager.PlaySynced(next, old);
        else
            g_bgmManager.Play(next, 0);
        g_bgmManager.FadeTo(next, durationMs, 1000, 1.0f);
        g_currentBgm = next;
    }
    Heard(path);
}

void StopBgm() {
    std::lock_guard<std::mutex> guard(g_bgmLock);
    g_bgmManager.Stop(g_currentBgm);
}

void FadeOutBgm(int32_t durationMs, int32_t delayMs) {
    std::lock_guard<std::mutex> guard(g_bgmLock);
    g_bgmManager.FadeOut(g_currentBgm, durationMs, delayMs, true);
    g_currentBgm = 0;
}

void SetBgmVolume(int32_t durationMs, int32_t percent) {
    std::lock_guard<std::mutex> guard(g_bgmLock);
    g_bgmManager.FadeTo(g_currentBgm, durationMs > 0 ? durationMs : 0, 0,
                        static_cast<float>(percent) / 100.0f);
}

uint32_t GetCurrentBgmHash() {
    std::lock_guard<std::mutex> guard(g_bgmLock);
    return HashNameZ(g_currentBgmName.c_str());
}

ManagedHandle GetCurrentBgm() {
    std::lock_guard<std::mutex> guard(g_bgmLock);
    return g_currentBgm;
}

std::string GetCurrentBgmName() {
    std::lock_guard<std::mutex> guard(g_bgmLock);
    return g_currentBgmName;
}

void SetBgmMasterVolume(uint32_t percent) { g_bgmManager.SetMasterVolume(MasterVolume(percent)); }

void SetSeMasterVolume(uint32_t percent) {
    g_soundManager.SetMasterVolume(MasterVolume(percent));
    for (auto& se : g_systemSe) g_soundManager.SetVolume(se.load(std::memory_order_acquire), 1.0f);
}

void LoadSystemSounds() {
    char path[32];
    for (uint32_t n = 0; n < kSystemSeCount; ++n) {
        std::snprintf(path, sizeof path, "data/se/%03u.wav", n);
        g_systemSe[n].store(g_soundManager.LoadSound(path), std::memory_order_release);
    }
}

void ReleaseSystemSounds() {
    for (auto& se : g_systemSe) {
        ManagedHandle h = se.exchange(0, std::memory_order_acq_rel);
        if (h) g_soundManager.FreeSound(h);
    }
}

ManagedHandle GetSystemSe(uint32_t n) {
    return n < kSystemSeCount ? g_systemSe[n].load(std::memory_order_acquire) : 0;
}

void PlaySystemSe(uint32_t n) {
    if (n >= kSystemSeCount) return;
    g_soundManager.Play(g_systemSe[n].load(std::memory_order_acquire));
}
