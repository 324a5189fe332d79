// Takes the graphics device the way the game does, as fast as it can: one
// thread draws frames and presents them, a second presents the frames the
// first could not, the main thread pumps the window and asks after the
// device, a loader makes textures and effects (effects build their programs
// on the loader) and a deleter drops textures. Every so many frames the
// picture is read back and checked. Runs until the time or frame count is
// out, or a check fails.
//
//   gfxstress [--seconds N] [--frames N] [--game-thread-only]
//
// --game-thread-only builds effects on the drawing thread and presents only
// there: the device is then used from one thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Events.h"
#include "platform/Gfx.h"
#include "platform/Window.h"

namespace gfx = platform::gfx;

namespace {

struct Vertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};

constexpr uint32_t kFvfSprite = gfx::kFvfXyzRhw | gfx::kFvfDiffuse | gfx::kFvfTex1;
constexpr int kTextureSide = 32;
constexpr uint32_t kCheckColor = 0x00C08040u;

struct Shared {
    gfx::Device* device = nullptr;
    gfx::SwapChain* swapChain = nullptr;
    bool gameThreadOnly = false;
    std::atomic<bool> stop{false};
    std::atomic<bool> failed{false};
    std::atomic<uint64_t> frames{0}, presents{0}, latePresents{0}, effects{0}, textures{0};

    // The engine's device lock: a frame is presented by whoever takes it.
    std::recursive_mutex deviceLock;
    std::atomic<bool> frameReady{false};
    std::mutex renderMutex;
    std::condition_variable renderWake;
    bool renderAsked = false;

    std::mutex poolMutex;
    std::deque<gfx::Texture*> pool;
    gfx::Effect* effect = nullptr;  // under poolMutex
};

void Fail(Shared& s, const char* what) {
    std::fprintf(stderr, "gfxstress: %s\n", what);
    s.failed = true;
    s.stop = true;
}

bool TryPresent(Shared& s) {
    if (!s.frameReady.load()) return false;
    std::unique_lock<std::recursive_mutex> lock(s.deviceLock, std::try_to_lock);
    if (!lock.owns_lock() || !s.frameReady.load()) return false;
    if (s.swapChain->Present(gfx::kPresentDoNotWait) != gfx::Result::Ok) return false;
    s.frameReady = false;
    return true;
}

gfx::Texture* MakeTexture(Shared& s, uint32_t argb) {
    gfx::Texture* t = nullptr;
    if (s.device->CreateTexture(kTextureSide, kTextureSide, 1, 0, gfx::Format::A8R8G8B8,
                                gfx::Pool::Managed, &t) != gfx::Result::Ok)
        return nullptr;
    gfx::LockedRect lr;
    if (t->LockRect(0, &lr, nullptr, 0) != gfx::Result::Ok) {
        t->Release();
        return nullptr;
    }
    for (int y = 0; y < kTextureSide; ++y) {
        auto* row = static_cast<uint8_t*>(lr.bits) + static_cast<size_t>(y) * lr.pitch;
        for (int x = 0; x < kTextureSide; ++x) std::memcpy(row + 4 * x, &argb, 4);
    }
    t->UnlockRect(0);
    ++s.textures;
    return t;
}

gfx::Effect* MakeEffect(Shared& s) {
    std::string_view source = gfx::SpriteEffectSource();
    gfx::Effect* e = nullptr;
    std::lock_guard<std::recursive_mutex> lock(s.deviceLock);
    if (gfx::CreateEffect(s.device, source.data(), static_cast<uint32_t>(source.size()), &e) !=
        gfx::Result::Ok)
        return nullptr;
    ++s.effects;
    return e;
}

void Quad(gfx::Device* d, gfx::Texture* t, float x0, float y0, float x1, float y1, uint32_t color) {
    Vertex v[4] = {{x0 - 0.5f, y0 - 0.5f, 0.5f, 1, color, 0, 0},
                   {x1 - 0.5f, y0 - 0.5f, 0.5f, 1, color, 1, 0},
                   {x0 - 0.5f, y1 - 0.5f, 0.5f, 1, color, 0, 1},
                   {x1 - 0.5f, y1 - 0.5f, 0.5f, 1, color, 1, 1}};
    d->SetTexture(0, t);
    d->SetFVF(kFvfSprite);
    d->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, v, sizeof(Vertex));
}

// One frame as a battle draws it: a clear, many sprites over several
// textures and blend modes, some through the sprite effect, and a square of
// a known colour that the checks read.
bool DrawFrame(Shared& s, uint64_t frame, gfx::Texture* check) {
    gfx::Device* d = s.device;
    std::vector<gfx::Texture*> textures;
    gfx::Effect* effect = nullptr;
    {
        std::lock_guard<std::mutex> lock(s.poolMutex);
        for (gfx::Texture* t : s.pool) {
            if (textures.size() == 8) break;
            t->AddRef();
            textures.push_back(t);
        }
        if (s.effect) {
            effect = s.effect;
            effect->AddRef();
        }
    }
    bool ok = d->BeginScene() == gfx::Result::Ok;
    if (ok) {
        d->Clear(gfx::kClearTarget | gfx::kClearZBuffer | gfx::kClearStencil, 0xFF101020, 1.0f, 0);
        d->SetRenderState(gfx::RenderState::ZEnable, 0);
        for (int i = 0; i < 96; ++i) {
            gfx::Texture* t = textures.empty() ? nullptr : textures[i % textures.size()];
            const bool add = i % 3 == 0;
            d->SetRenderState(gfx::RenderState::AlphaBlendEnable, 1);
            d->SetRenderState(gfx::RenderState::SrcBlend, gfx::kBlendSrcAlpha);
            d->SetRenderState(gfx::RenderState::DestBlend,
                              add ? gfx::kBlendOne : gfx::kBlendInvSrcAlpha);
            const float x = static_cast<float>((i * 37 + frame * 5) % 560);
            const float y = static_cast<float>((i * 53 + frame * 3) % 380);
            if (effect && i % 16 == 0) {
                uint32_t passes = 0;
                if (effect->Begin(&passes, 0) == gfx::Result::Ok) {
                    const uint32_t pass = static_cast<uint32_t>(i / 16) % (passes ? passes : 1);
                    if (effect->BeginPass(pass) == gfx::Result::Ok) {
                        Quad(d, t, x, y, x + 64, y + 64, 0x80FFFFFF);
                        effect->EndPass();
                    }
                    effect->End();
                }
            } else {
                Quad(d, t, x, y, x + 64, y + 64, 0xA0FFFFFF);
            }
        }
        d->SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
        Quad(d, check, 600, 440, 632, 472, 0xFFFFFFFF);
        ok = d->EndScene() == gfx::Result::Ok;
    }
    for (gfx::Texture* t : textures) t->Release();
    if (effect) effect->Release();
    return ok;
}

void GameThread(Shared& s, uint64_t maxFrames) {
    gfx::Texture* check = MakeTexture(s, 0xFF000000u | kCheckColor);
    if (!check) return Fail(s, "no texture for the checks");
    std::vector<uint32_t> pixels;
    while (!s.stop && s.frames < maxFrames) {
        const uint64_t frame = s.frames;
        if (s.gameThreadOnly && frame % 40 == 0) {
            gfx::Effect* e = MakeEffect(s);
            std::lock_guard<std::mutex> lock(s.poolMutex);
            if (s.effect) s.effect->Release();
            s.effect = e;
        }
        if (s.frameReady) {
            // The last frame is still waiting: hand it to the render thread.
            {
                std::lock_guard<std::mutex> lock(s.renderMutex);
                s.renderAsked = true;
            }
            s.renderWake.notify_one();
            std::this_thread::yield();
            if (s.gameThreadOnly && TryPresent(s)) ++s.presents;
            continue;
        }
        bool ok;
        {
            std::lock_guard<std::recursive_mutex> lock(s.deviceLock);
            ok = DrawFrame(s, frame, check);
        }
        if (!ok) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (frame % 250 == 0) {
            uint32_t w = 0, h = 0;
            std::lock_guard<std::recursive_mutex> lock(s.deviceLock);
            if (!s.device->ReadBackBuffer(&pixels, &w, &h) || w != 640 || h != 480)
                return Fail(s, "the back buffer cannot be read");
            const uint32_t got = pixels[static_cast<size_t>(456) * 640 + 616] & 0xFFFFFF;
            if (got != kCheckColor) {
                std::fprintf(stderr, "gfxstress: frame %llu: pixel %06X, not %06X\n",
                             static_cast<unsigned long long>(frame), got, kCheckColor);
                return Fail(s, "a frame came out wrong");
            }
        }
        s.frameReady = true;
        ++s.frames;
        if (TryPresent(s)) {
            ++s.presents;
        } else if (!s.gameThreadOnly) {
            std::lock_guard<std::mutex> lock(s.renderMutex);
            s.renderAsked = true;
            s.renderWake.notify_one();
        }
    }
    check->Release();
}

void RenderThread(Shared& s) {
    while (!s.stop) {
        {
            std::unique_lock<std::mutex> lock(s.renderMutex);
            s.renderWake.wait_for(lock, std::chrono::milliseconds(2),
                                  [&] { return s.renderAsked || s.stop.load(); });
            s.renderAsked = false;
        }
        for (int i = 0; i < 16 && !s.stop; ++i) {
            if (TryPresent(s)) {
                ++s.latePresents;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

void LoaderThread(Shared& s) {
    uint32_t n = 0;
    while (!s.stop) {
        gfx::Texture* t = MakeTexture(s, 0x80000000u | ((n * 0x3F1D27u) & 0xFFFFFFu));
        if (t) {
            std::lock_guard<std::mutex> lock(s.poolMutex);
            s.pool.push_back(t);
        }
        if (!s.gameThreadOnly && ++n % 40 == 0) {
            gfx::Effect* e = MakeEffect(s);
            std::lock_guard<std::mutex> lock(s.poolMutex);
            if (s.effect) s.effect->Release();
            s.effect = e;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void DeleterThread(Shared& s) {
    while (!s.stop) {
        gfx::Texture* t = nullptr;
        {
            std::lock_guard<std::mutex> lock(s.poolMutex);
            if (s.pool.size() > 24) {
                t = s.pool.front();
                s.pool.pop_front();
            }
        }
        if (t)
            t->Release();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    uint64_t maxFrames = ~uint64_t{0};
    Shared s;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (a == "--frames" && i + 1 < argc) {
            maxFrames = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--game-thread-only") {
            s.gameThreadOnly = true;
        } else {
            std::fprintf(stderr,
                         "usage: gfxstress [--seconds N] [--frames N] [--game-thread-only]\n");
            return 2;
        }
    }
    std::string error;
    platform::WindowHandle window = platform::CreateMainWindow("gfxstress", 640, 480, true, &error);
    if (!window) {
        std::fprintf(stderr, "gfxstress: no window: %s\n", error.c_str());
        return 1;
    }
    gfx::System* system = gfx::System::Create(gfx::kSdkVersion);
    gfx::PresentParameters pp;
    pp.windowed = true;
    pp.deviceWindow = window;
    pp.enableAutoDepthStencil = true;
    pp.autoDepthStencilFormat = gfx::Format::D24S8;
    pp.presentationInterval = gfx::PresentInterval::Immediate;
    if (!system ||
        system->CreateDevice(0, gfx::DeviceType::Hal, window,
                             gfx::kCreateHardwareVertexProcessing | gfx::kCreateMultithreaded, &pp,
                             &s.device) != gfx::Result::Ok) {
        std::fprintf(stderr, "gfxstress: no device\n");
        return 1;
    }
    if (s.device->GetSwapChain(0, &s.swapChain) != gfx::Result::Ok) return 1;
    const auto start = std::chrono::steady_clock::now();
    std::thread game(GameThread, std::ref(s), maxFrames);
    std::thread render;
    if (!s.gameThreadOnly) render = std::thread(RenderThread, std::ref(s));
    std::thread loader(LoaderThread, std::ref(s));
    std::thread deleter(DeleterThread, std::ref(s));
    // The main thread: the window's messages and the device's health, as
    // the game's message loop asks after it.
    while (!s.stop && s.frames < maxFrames) {
        platform::Message m;
        while (platform::PeekMessage(&m))
            if (m.message == platform::kWmClose) s.stop = true;  // SIGTERM arrives so
        if (s.device->TestCooperativeLevel() != gfx::Result::Ok) Fail(s, "the device was lost");
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (elapsed >= seconds) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    s.stop = true;
    s.renderWake.notify_all();
    game.join();
    if (render.joinable()) render.join();
    loader.join();
    deleter.join();
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (gfx::Texture* t : s.pool) t->Release();
    if (s.effect) s.effect->Release();
    s.swapChain->Release();
    s.device->Release();
    system->Release();
    platform::DestroyMainWindow(window);
    std::printf(
        "gfxstress: %.1f s, %llu frames, %llu presents, %llu late presents, "
        "%llu effects, %llu textures: %s\n",
        elapsed, static_cast<unsigned long long>(s.frames.load()),
        static_cast<unsigned long long>(s.presents.load()),
        static_cast<unsigned long long>(s.latePresents.load()),
        static_cast<unsigned long long>(s.effects.load()),
        static_cast<unsigned long long>(s.textures.load()), s.failed ? "FAILED" : "ok");
    return s.failed ? 1 : 0;
}
