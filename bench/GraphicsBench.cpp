// The worst case of a battle frame on the software rasteriser: 2,000
// alpha-blended 64 x 64 sprites over a full-screen layout, drawn, presented
// and waited for. Reported as sprites per millisecond.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Design.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tools/Layout.h"

namespace {

constexpr int kSprites = 2000;

struct Scene {
    fixtures::TempDir dir;
    std::vector<ManagedHandle> textures;
    std::vector<CSprite> sprites;
    CDesignBase layout;
    bool ok = false;

    Scene() {
        std::string error;
        if (!fixtures::StartGraphics(&error)) {
            std::fprintf(stderr, "no graphics: %s\n", error.c_str());
            return;
        }
        // Four 64 x 64 pictures with soft, partly transparent edges.
        for (int t = 0; t < 4; ++t) {
            std::vector<uint32_t> px(64 * 64);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    int dx = x - 32, dy = y - 32;
                    uint32_t a = static_cast<uint32_t>(std::max(0, 255 - (dx * dx + dy * dy) / 4));
                    px[static_cast<size_t>(y) * 64 + x] =
                        a << 24 | (0x40u * t) << 16 | 0x8000 | (255 - 0x30 * t);
                }
            std::string name = dir.File("s" + std::to_string(t) + ".bmp");
            fixtures::WritePicture32(name, 64, 64, px);
            int32_t w, h;
            textures.push_back(g_textureManager.LoadFromFile(name.c_str(), &w, &h));
        }
        // The layout: a full-screen backdrop, a frame of two pictures and a gauge.
        std::vector<uint32_t> back(640 * 480);
        for (size_t i = 0; i < back.size(); ++i)
            back[i] = 0xFF000000u | static_cast<uint32_t>(i % 640 / 3) << 8 |
                      static_cast<uint32_t>(i / 640 / 2);
        fixtures::WritePicture32(dir.File("layout/back.bmp"), 640, 480, back);
        tools::Layout l;
        l.images = {{"back.bmp", 0, 0, 640, 480}, {"back.bmp", 0, 0, 256, 32}};
        l.objects = {tools::LayoutObject::Sprite(0, 0, 0, 0),
                     tools::LayoutObject::Sprite(0, 1, 8, 8),
                     tools::LayoutObject::Sprite(0, 1, 632, 8, true)};
        fixtures::WriteBytes(dir.File("layout/layout.dat"), tools::EncodeLayout(l));
        if (!layout.Load(dir.File("layout/layout.dat").c_str())) return;

        sprites.resize(kSprites);
        for (int i = 0; i < kSprites; ++i) {
            sprites[i].SetupCentred(textures[0], 0, 0, 64, 64, 32, 32);
            sprites[i].SetColor(0xC0FFFFFF);
        }
        ok = true;
    }
};

Scene& GetScene() {
    static Scene scene;
    return scene;
}

// One frame; distinct == true gives neighbouring sprites different textures,
// so that no two draws can be joined and every draw changes the texture
// (the costly case for the software rasteriser, which rebuilds its state).
void DrawFrame(Scene& s, bool distinct, int frame) {
    if (!g_renderer.BeginScene()) return;
    g_renderer.Clear();
    g_renderer.SetCullMode(1);
    g_renderer.SetAlphaMode(1, 1);
    g_renderer.SetBlendMode(1);
    g_renderer.SetTextureFilter(1);
    s.layout.Draw();
    for (int i = 0; i < kSprites; ++i) {
        CSprite& sprite = s.sprites[i];
        sprite.m_texture = distinct ? s.textures[i % 4] : s.textures[0];
        sprite.m_angle = static_cast<float>((i * 7 + frame) % 360);
        sprite.Draw(static_cast<float>((i * 37) % 640), static_cast<float>((i * 53) % 480));
    }
    g_renderer.EndScene();
    g_frameReady = 1;
    TryPresentFrame();
    platform::gfx::WaitIdle(GetDirect3DDevice());
}

void BM_BattleFrame(benchmark::State& state) {
    Scene& s = GetScene();
    if (!s.ok) {
        state.SkipWithError("graphics unavailable");
        return;
    }
    bool distinct = state.range(0) != 0;
    int frame = 0;
    double ms = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        DrawFrame(s, distinct, frame++);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                  .count();
    }
    if (ms > 0)
        state.counters["sprites_per_ms"] = kSprites * static_cast<double>(state.iterations()) / ms;
}
BENCHMARK(BM_BattleFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("distinct_textures")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The full-screen layout alone, drawn, presented and waited for.
void BM_LayoutFrame(benchmark::State& state) {
    Scene& s = GetScene();
    if (!s.ok) {
        state.SkipWithError("graphics unavailable");
        return;
    }
    for (auto _ : state) {
        if (!g_renderer.BeginScene()) continue;
        g_renderer.Clear();
        s.layout.Draw();
        g_renderer.EndScene();
        g_frameReady = 1;
        TryPresentFrame();
        platform::gfx::WaitIdle(GetDirect3DDevice());
    }
}
BENCHMARK(BM_LayoutFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Pixel cost by picture: four full-screen layers of one picture repeated
// across the screen, blended, drawn and waited for. Arguments: the picture's
// width and height, addressing (0 wrap, 1 clamp: the picture stretched over
// the screen instead of repeated) and filter (1 point, 2 linear). Sizes that
// are not powers of two against those that are show what the software
// rasteriser's repeat costs where a stage wraps such a picture.
struct Picture {
    fixtures::TempDir dir;
    ManagedHandle texture = 0;
    Picture(int w, int h) {
        std::vector<uint32_t> px(static_cast<size_t>(w) * h);
        for (size_t i = 0; i < px.size(); ++i)
            px[i] = 0xC0000000u | static_cast<uint32_t>(i * 2654435761u >> 8 & 0xFFFFFF);
        const std::string name = dir.File("p.bmp");
        fixtures::WritePicture32(name, w, h, px);
        int32_t tw, th;
        texture = g_textureManager.LoadFromFile(name.c_str(), &tw, &th);
    }
    ~Picture() {
        if (texture) g_textureManager.Release(texture);
    }
};

void BM_PixelCost(benchmark::State& state) {
    if (!GetScene().ok) {
        state.SkipWithError("graphics unavailable");
        return;
    }
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const bool clamp = state.range(2) != 0;
    Picture picture(w, h);
    CSprite sprite;
    // Repeated: the source rectangle is the screen's size; stretched: the
    // picture's own.
    sprite.Setup(picture.texture, 0, 0, clamp ? static_cast<float>(w) : 640.0f,
                 clamp ? static_cast<float>(h) : 480.0f);
    const uint32_t address = clamp ? platform::gfx::kAddressClamp : platform::gfx::kAddressWrap;
    auto frame = [&] {
        if (!g_renderer.BeginScene()) return;
        g_renderer.Clear();
        g_renderer.SetCullMode(1);
        g_renderer.SetAlphaMode(1, 1);
        g_renderer.SetBlendMode(1);
        g_renderer.SetTextureFilter(static_cast<uint32_t>(state.range(3)));
        g_renderer.SetSamplerState(0, platform::gfx::kSampAddressU, address);
        g_renderer.SetSamplerState(0, platform::gfx::kSampAddressV, address);
        for (int layer = 0; layer < 4; ++layer) sprite.DrawRect(0, 0, 640, 480);
        g_renderer.EndScene();
        g_frameReady = 1;
        TryPresentFrame();
        platform::gfx::WaitIdle(GetDirect3DDevice());
    };
    frame();  // builds the program and uploads the picture
    for (auto _ : state) frame();
    g_renderer.SetTextureFilter(1);
    g_renderer.SetSamplerState(0, platform::gfx::kSampAddressU, platform::gfx::kAddressWrap);
    g_renderer.SetSamplerState(0, platform::gfx::kSampAddressV, platform::gfx::kAddressWrap);
}
BENCHMARK(BM_PixelCost)
    ->ArgsProduct({{256}, {256}, {0, 1}, {1, 2}})
    ->ArgsProduct({{320}, {240}, {0, 1}, {1, 2}})
    ->ArgsProduct({{300}, {200}, {0, 1}, {1, 2}})
    ->ArgsProduct({{512}, {512}, {0}, {1, 2}})
    ->ArgsProduct({{640}, {480}, {1}, {1, 2}})
    ->ArgNames({"w", "h", "clamp", "filter"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
