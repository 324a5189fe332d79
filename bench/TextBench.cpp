// Glyph text speed: a 40-character Japanese line laid out and rasterised into
// a cleared texture-sized buffer with the system's font, glyphs cached (the
// target is well under 1 ms per line).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/TextRenderer.h"
#include "platform/Text.h"

namespace {

const std::string& Line() {
    // 40 full-width characters: kanji, kana, punctuation and Latin.
    static const std::string line = platform::Utf8ToCp932(
        "本日は晴天なり。明日の天気は曇りのち雨、週末はＡＢＣ放送で確認してください。以上");
    return line;
}

void RenderLine(benchmark::State& state, uint8_t outline, const std::string& text) {
    TextStyle style;
    style.SetFace(platform::Utf8ToCp932("ＭＳ ゴシック").c_str());
    style.height = 24;
    style.SetGradient(255, 255, 255, 96, 128, 255);
    style.outline = outline;
    const int32_t width = 1024, height = 32;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    TextRenderer renderer;
    renderer.SetStyle(style);
    int32_t usedWidth = 0, usedHeight = 0;
    renderer.SetTarget(pixels.data(), width, height, width);
    renderer.RenderText(text.c_str(), &usedWidth, &usedHeight);  // fills the glyph cache
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), 0u);  // as a freshly locked texture is cleared
        renderer.SetTarget(pixels.data(), width, height, width);
        renderer.RenderText(text.c_str(), &usedWidth, &usedHeight);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["usedWidth"] = usedWidth;
    state.SetItemsProcessed(state.iterations() * 40);
    renderer.Release();
}

void BM_TextLine(benchmark::State& state) { RenderLine(state, 0, Line()); }
void BM_TextLineOutlined(benchmark::State& state) { RenderLine(state, 1, Line()); }
void BM_TextLineTagged(benchmark::State& state) {
    static const std::string tagged = "<color 80ff80>" + Line().substr(0, 40) + "</color><accent>" +
                                      Line().substr(40) + "</accent>";
    RenderLine(state, 0, tagged);
}

BENCHMARK(BM_TextLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextLineOutlined)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextLineTagged)->Unit(benchmark::kMicrosecond);

}  // namespace
