// Sound speed: the mixer's share of one core for a busy battle (32 effects
// and two music rings), and how far ahead of playback the music decoder runs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Bgm.h"
#include "engine/Sound.h"
#include "platform/Audio.h"
#include "tests/fixtures/Fixtures.h"
#include "tools/OggEncode.h"

namespace {

constexpr uint32_t kPeriod = 1024;  // output frames per device callback

// 32 effects at 22,050 Hz mono (resampled) and two stereo 44.1 kHz rings,
// all looping so every call mixes all 34 voices. core_fraction: seconds of
// work per second of output, the share of one core the mixer takes.
void BM_MixBattle(benchmark::State& state) {
    platform::AudioMixer mixer;
    std::vector<std::unique_ptr<platform::SoundBuffer>> voices;
    for (int i = 0; i < 32; ++i) {
        auto v = mixer.CreateBuffer({1, 22050, 16, 2}, 22050 * 2,
                                    platform::kBufferCtrlVolume | platform::kBufferCtrlPan);
        v->SetVolume(-300 - i * 10);
        v->SetPan((i % 5 - 2) * 1000);
        v->Play(platform::kPlayLooping);
        voices.push_back(std::move(v));
    }
    for (int i = 0; i < 2; ++i) {
        auto ring =
            mixer.CreateBuffer({2, 44100, 16, 4}, kBgmRingBytes, platform::kBufferCtrlVolume);
        ring->SetVolume(-600);
        ring->Play(platform::kPlayLooping);
        voices.push_back(std::move(ring));
    }
    std::vector<int16_t> out(kPeriod * 2);
    for (auto _ : state) {
        mixer.Mix(out.data(), kPeriod);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["core_fraction"] = benchmark::Counter(
        static_cast<double>(kPeriod) / platform::kMixRate,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixBattle);

// The sound manager's start-up: its 32 voices and 32 positional voices.
void BM_SoundManagerInit(benchmark::State& state) {
    for (auto _ : state) {
        SoundManager manager;
        manager.Init();
        manager.Shutdown();
    }
}
BENCHMARK(BM_SoundManagerInit)->Unit(benchmark::kMillisecond);

// One 32 KB chunk (about 186 ms of stereo music) decoded, as each watcher
// tick may do per stream, looping through the track. core_fraction: the
// share of one core decoding takes while one stream plays; realtime_factor:
// seconds of music decoded per second of work, the margin the decoder has
// over playback.
void BM_DecodeChunk(benchmark::State& state) {
    const uint32_t frames = 44100 * 20;
    std::vector<int16_t> pcm;
    pcm.reserve(frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / 44100;
        pcm.push_back(static_cast<int16_t>(std::sin(6.2831853 * 220.0 * t) * 9000 +
                                           std::sin(6.2831853 * 3.1 * t) * 3000));
        pcm.push_back(static_cast<int16_t>(std::sin(6.2831853 * 330.0 * t) * 9000));
    }
    fixtures::TempDir dir(true);
    fixtures::WriteBytes(dir.File("music.ogg"), tools::EncodeOggVorbis(pcm, 2, 44100, 0.5f));
    fixtures::WriteBytes(dir.File("music.sfl"), tools::EncodeLoopPoints(44100, frames - 2 * 44100));
    OggStream stream;
    if (!stream.Open("music.ogg")) {
        state.SkipWithError("cannot open the music");
        return;
    }
    std::vector<uint8_t> chunk(kBgmChunkBytes);
    for (auto _ : state) {
        benchmark::DoNotOptimize(stream.Decode(chunk.data()));
    }
    const double chunkSeconds = static_cast<double>(kBgmChunkBytes) / (44100 * 4);
    state.counters["core_fraction"] = benchmark::Counter(
        chunkSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["realtime_factor"] =
        benchmark::Counter(chunkSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DecodeChunk);

}  // namespace
