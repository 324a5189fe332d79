#include "tools/SampleSound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/Formats.h"
#include "tools/OggEncode.h"

namespace tools {

namespace {

constexpr uint32_t kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

// One plucked note added into a stereo mix, panned by pan (-1..1).
void AddNote(std::vector<double>* mix, uint32_t at, uint32_t frames, double frequency, double level,
             double pan) {
    const size_t total = mix->size() / 2;
    for (uint32_t i = 0; i < frames && at + i < total; ++i) {
        double t = static_cast<double>(i) / kRate;
        double envelope = std::exp(-4.0 * t) * std::min(1.0, i / 64.0);
        double v =
            (std::sin(kTwoPi * frequency * t) + 0.3 * std::sin(kTwoPi * 2.0 * frequency * t)) *
            envelope * level;
        (*mix)[2 * (at + i)] += v * (1.0 - pan) * 0.5;
        (*mix)[2 * (at + i) + 1] += v * (1.0 + pan) * 0.5;
    }
}

struct Tune {
    double beatsPerMinute;
    std::vector<double> bass;   // one root per bar, Hz
    std::vector<int> arpeggio;  // semitones over the root, one per eighth
};

// An intro bar, then the phrase, then the phrase's first bar again so that
// whatever plays past the loop end sounds as it does after the loop start.
// Returns the PCM and sets the loop start and length in samples.
std::vector<int16_t> Render(const Tune& tune, uint32_t* loopStart, uint32_t* loopLength) {
    const uint32_t eighth = static_cast<uint32_t>(kRate * 30.0 / tune.beatsPerMinute);
    const uint32_t bar = eighth * 8;
    const uint32_t bars = static_cast<uint32_t>(tune.bass.size());
    *loopStart = bar;
    *loopLength = bar * bars;
    const uint32_t frames = bar * (bars + 2);
    std::vector<double> mix(static_cast<size_t>(frames) * 2, 0.0);

    auto playBar = [&](uint32_t at, double root, bool withMelody) {
        AddNote(&mix, at, bar, root / 2.0, 0.35, 0.0);
        if (!withMelody) return;
        for (uint32_t e = 0; e < 8; ++e) {
            int semitones = tune.arpeggio[e % tune.arpeggio.size()];
            double f = root * std::pow(2.0, semitones / 12.0);
            AddNote(&mix, at + e * eighth, eighth * 2, f, 0.22, e % 2 ? 0.4 : -0.4);
        }
    };
    playBar(0, tune.bass[0], false);
    for (uint32_t b = 0; b < bars; ++b) playBar(bar * (1 + b), tune.bass[b], true);
    playBar(bar * (1 + bars), tune.bass[0], true);

    std::vector<int16_t> pcm(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        double v = std::clamp(mix[i], -1.0, 1.0);
        pcm[i] = static_cast<int16_t>(std::lround(v * 30000.0));
    }
    return pcm;
}

void AddTrack(std::vector<ArchiveEntry>* entries, const std::string& stem, const Tune& tune) {
    uint32_t loopStart = 0, loopLength = 0;
    std::vector<int16_t> pcm = Render(tune, &loopStart, &loopLength);
    entries->push_back({stem + ".ogg", EncodeOggVorbis(pcm, 2, kRate, 0.2f)});
    entries->push_back({stem + ".sfl", EncodeLoopPoints(loopStart, loopLength)});
}

// A short effect, 22,050 Hz mono: a tone gliding from one pitch to another.
std::vector<uint8_t> Effect(double from, double to, double seconds) {
    const uint32_t rate = 22050;
    const uint32_t frames = static_cast<uint32_t>(rate * seconds);
    std::vector<uint8_t> pcm;
    pcm.reserve(frames * 2);
    double phase = 0.0;
    for (uint32_t i = 0; i < frames; ++i) {
        double x = static_cast<double>(i) / frames;
        phase += kTwoPi * (from + (to - from) * x) / rate;
        double envelope = (1.0 - x) * std::min(1.0, i / 32.0);
        auto s = static_cast<int16_t>(std::lround(std::sin(phase) * envelope * 0.5 * 32767.0));
        pcm.push_back(static_cast<uint8_t>(s & 0xFF));
        pcm.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
    }
    return EncodeWave(MakePcmFormat(1, rate, 16), pcm);
}

}  // namespace

std::vector<ArchiveEntry> SampleSoundEntries() {
    std::vector<ArchiveEntry> entries;
    AddTrack(&entries, "data/bgm/op2", {112.0, {220.0, 174.61}, {0, 7, 12, 16, 12, 7, 4, 7}});
    AddTrack(&entries, "data/bgm/st00",
             {150.0, {146.83, 146.83, 174.61, 130.81}, {0, 3, 7, 10, 12, 10, 7, 3}});
    entries.push_back({"data/se/039.wav", Effect(1400.0, 1400.0, 0.04)});
    entries.push_back({"data/se/040.wav", Effect(880.0, 1760.0, 0.12)});
    entries.push_back({"data/se/041.wav", Effect(660.0, 330.0, 0.12)});
    return entries;
}

}  // namespace tools
