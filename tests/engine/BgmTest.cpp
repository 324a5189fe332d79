#include <gtest/gtest.h>

#include <cfenv>

#include "engine/Bgm.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/Package.h"
#include "tests/fixtures/Fixtures.h"
#include "tools/Archive.h"
#include "tools/OggEncode.h"

namespace {

// Error boxes go to standard error only.
[[maybe_unused]] const bool kNoDisplay = (unsetenv("DISPLAY"), unsetenv("WAYLAND_DISPLAY"), true);

constexpr uint32_t kRate = 44100;
constexpr uint32_t kFrameBytes = 4;  // stereo 16-bit
// Chosen so that loop times in seconds, turned back into samples, often fall
// just short of a whole sample.
constexpr uint32_t kLoopStart = 20003;
constexpr uint32_t kLoopLength = 40007;
constexpr uint32_t kLoopEnd = kLoopStart + kLoopLength;

// Two sweeps, one per side, so that no stretch of the track repeats and a
// swapped side shows.
std::vector<int16_t> Chirp(uint32_t frames) {
    std::vector<int16_t> pcm;
    const double seconds = static_cast<double>(frames) / kRate;
    for (uint32_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / kRate;
        double left = std::sin(6.283185307179586 * (200.0 * t + 900.0 * t * t / seconds));
        double right = std::sin(6.283185307179586 * (3000.0 * t - 1300.0 * t * t / seconds));
        pcm.push_back(static_cast<int16_t>(left * 14000.0));
        pcm.push_back(static_cast<int16_t>(right * 9000.0));
    }
    return pcm;
}

// The stream decoded start to end by vorbisfile itself: what every
// position of the track must sound like.
struct Memory {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

std::vector<int16_t> DecodeReference(const std::vector<uint8_t>& ogg) {
    Memory memory{&ogg};
    ov_callbacks callbacks{};
    callbacks.read_func = [](void* out, size_t size, size_t count, void* source) -> size_t {
        auto* m = static_cast<Memory*>(source);
        size_t n = std::min(size * count, m->bytes->size() - m->at);
        std::memcpy(out, m->bytes->data() + m->at, n);
        m->at += n;
        return n / size;
    };
    OggVorbis_File vf;
    if (ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks) != 0) return {};
    std::vector<int16_t> pcm;
    char buffer[4096];
    int link = 0;
    long n;
    while ((n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &link)) > 0) {
        size_t old = pcm.size();
        pcm.resize(old + static_cast<size_t>(n) / 2);
        std::memcpy(pcm.data() + old, buffer, static_cast<size_t>(n));
    }
    ov_clear(&vf);
    return pcm;
}

struct Tracks {
    std::vector<uint8_t> looped;  // 2 s
    std::vector<int16_t> loopedPcm;
    std::vector<uint8_t> once;  // 1.5 s, the last chunk holds little data
    std::vector<int16_t> oncePcm;
    std::vector<uint8_t> nearlyFull;  // the last chunk all but full
    std::vector<int16_t> nearlyFullPcm;
    std::vector<uint8_t> whole;  // a whole number of chunks
    std::vector<int16_t> wholePcm;
    std::vector<uint8_t> silent;  // no samples at all
};

const Tracks& GetTracks() {
    static const Tracks tracks = [] {
        Tracks t;
        t.looped = tools::EncodeOggVorbis(Chirp(88200), 2, kRate, 0.4f);
        t.loopedPcm = DecodeReference(t.looped);
        t.once = tools::EncodeOggVorbis(Chirp(66150), 2, kRate, 0.4f);
        t.oncePcm = DecodeReference(t.once);
        t.nearlyFull =
            tools::EncodeOggVorbis(Chirp((8 * kBgmChunkBytes + 32000) / 4), 2, kRate, 0.4f);
        t.nearlyFullPcm = DecodeReference(t.nearlyFull);
        t.whole = tools::EncodeOggVorbis(Chirp(8 * kBgmChunkBytes / 4), 2, kRate, 0.4f);
        t.wholePcm = DecodeReference(t.whole);
        t.silent = tools::EncodeOggVorbis({}, 2, kRate, 0.4f);
        return t;
    }();
    return tracks;
}

std::vector<tools::ArchiveEntry> MusicEntries() {
    const Tracks& t = GetTracks();
    return {
        {"data/bgm/loop.ogg", t.looped},
        {"data/bgm/loop.sfl", tools::EncodeLoopPoints(kLoopStart, kLoopLength)},
        {"data/bgm/once.ogg", t.once},
        {"data/bgm/nearly.ogg", t.nearlyFull},
        {"data/bgm/whole.ogg", t.whole},
    };
}

size_t Frames(const std::vector<int16_t>& stereo) { return stereo.size() / 2; }

bool SameFrame(const std::vector<int16_t>& a, size_t i, const std::vector<int16_t>& b, size_t j) {
    return a[2 * i] == b[2 * j] && a[2 * i + 1] == b[2 * j + 1];
}

// Follows output frame by frame through the reference. The only departure
// allowed is the loop jump: once the track has run past the loop end (by at
// most one read of the decoder), it continues the same distance after the
// loop start. Returns the number of jumps, or -1 with a reason.
int FollowWithLoop(const std::vector<int16_t>& out, const std::vector<int16_t>& ref,
                   std::string* why) {
    constexpr size_t kMaxOvershoot = 4096 / kFrameBytes;
    size_t src = 0;
    int jumps = 0;
    for (size_t n = 0; n < Frames(out); ++n) {
        if (src < Frames(ref) && SameFrame(out, n, ref, src)) {
            ++src;
            continue;
        }
        if (src <= kLoopEnd || src - kLoopEnd > kMaxOvershoot) {
            *why = "output frame " + std::to_string(n) + " departs from track frame " +
                   std::to_string(src);
            return -1;
        }
        src = kLoopStart + (src - kLoopEnd);
        if (!SameFrame(out, n, ref, src)) {
            *why = "after the jump at output frame " + std::to_string(n) +
                   " the track does not continue at " + std::to_string(src);
            return -1;
        }
        ++src;
        ++jumps;
    }
    return jumps;
}

std::atomic<uint32_t> g_now{1000};
uint32_t FakeClock() { return g_now.load(); }

class BgmTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(platform::GetMixer().PlayingCount(), 0u);
        std::string error;
        ASSERT_TRUE(tools::WriteArchive(dir_.File("music.dat"), MusicEntries(), &error)) << error;
        ASSERT_TRUE(LoadPackageDirectory(dir_.File("music.dat").c_str()));
        g_now = 1000;
        manager_.SetClock(FakeClock);
    }
    void TearDown() override {
        manager_.StopThreads();
        g_packageIndex.Clear();
    }

    ManagedHandle OpenStream(const char* name, bool async = false, float volume = 1.0f) {
        ManagedHandle h = manager_.CreateStream();
        EXPECT_TRUE(manager_.Open(h, name, async, volume));
        return h;
    }

    // Mixes in steps like the device, one watcher tick after each, with the
    // refill's promise checked after every tick: the decoded data reaches
    // more than one and at most two chunks past the write cursor.
    std::vector<int16_t> Drive(uint32_t frames, ManagedHandle watched = 0) {
        std::vector<int16_t> out;
        std::vector<int16_t> part(kStep * 2);
        for (uint32_t done = 0; done < frames; done += kStep) {
            platform::GetMixer().Mix(part.data(), kStep);
            out.insert(out.end(), part.begin(), part.end());
            manager_.RefillStreams();
            BgmBuffer* s = watched ? manager_.GetStream(watched) : nullptr;
            if (s && s->GetEnd() == kBgmNoEnd && s->Ring().IsPlaying()) {
                uint32_t write = 0;
                s->Ring().GetCurrentPosition(nullptr, &write);
                uint32_t ahead = (s->GetNextChunk() - write) % kBgmRingBytes;
                EXPECT_GT(ahead, kBgmChunkBytes) << "after " << done + kStep << " frames";
                EXPECT_LE(ahead, 2 * kBgmChunkBytes) << "after " << done + kStep << " frames";
            }
        }
        return out;
    }

    static constexpr uint32_t kStep = 1024;
    fixtures::TempDir dir_{true};
    BgmManager manager_;
};

// ---------------------------------------------------------------- .sfl

TEST(LoopPointFile, ParsesTheValuesAfterTheTags) {
    using fixtures::Bytes;
    auto riff = [](const std::vector<uint8_t>& body) {
        return Bytes()
            .Str("RIFF")
            .U32(static_cast<uint32_t>(4 + body.size()))
            .Str("WAVE")
            .Raw(body)
            .Get();
    };
    const std::vector<uint8_t> cue = Bytes()
                                         .Str("cue ")
                                         .U32(28)
                                         .U32(1)
                                         .U32(1)
                                         .U32(12345)
                                         .Str("data")
                                         .U32(0)
                                         .U32(0)
                                         .U32(12345)
                                         .Get();
    const std::vector<uint8_t> adtl = Bytes()
                                          .Str("LIST")
                                          .U32(30)
                                          .Str("adtl")
                                          .Str("ltxt")
                                          .U32(20)
                                          .U32(1)
                                          .U32(6789)
                                          .Str("rgn ")
                                          .U32(0)
                                          .U32(0)
                                          .Get();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        uint32_t start;
        uint32_t length;
    };
    std::vector<uint8_t> both = riff(Bytes().Raw(cue).Raw(adtl).Get());
    std::vector<uint8_t> cutLength(both.begin(), both.end() - 14);  // ends 2 bytes into the length
    std::vector<uint8_t> cutStart(both.begin(), both.begin() + 12 + 18);
    const std::vector<Case> cases = {
        {"written by the tool", tools::EncodeLoopPoints(12345, 6789), 12345, 6789},
        {"hand-made", both, 12345, 6789},
        {"length cut off at the end", cutLength, 12345, 0},
        {"start cut off at the end", cutStart, 0, 0},
        {"later tags win",
         riff(Bytes().Raw(cue).Raw(adtl).Str("cue").Raw(std::vector<uint8_t>(13, 0)).U32(7).Get()),
         7, 6789},
        {"tags anywhere, unaligned",
         Bytes().U8(1).Str("adtl").Raw(std::vector<uint8_t>(12, 0)).U32(55).Get(), 0, 55},
        {"no tags", riff(Bytes().Str("fmt ").U32(0).Get()), 0, 0},
        {"empty", {}, 0, 0},
        {"tag in the last bytes", Bytes().Raw(std::vector<uint8_t>(30, 0)).Str("cue").Get(), 0, 0},
    };
    for (const Case& c : cases) {
        LoopPoints p = LoopPointFile::Parse(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(p.start, c.start) << c.name;
        EXPECT_EQ(p.length, c.length) << c.name;
    }
}

TEST(LoopPointFile, SecondsOnlyForAUsableLoop) {
    double start = -1, end = -1;
    EXPECT_TRUE(LoopPointFile::ToSeconds({44100, 88200}, 44100, &start, &end));
    EXPECT_DOUBLE_EQ(start, 1.0);
    EXPECT_DOUBLE_EQ(end, 3.0);
    EXPECT_TRUE(LoopPointFile::ToSeconds({1, 0xFFFFFFFEu}, 1000, &start, &end));
    EXPECT_DOUBLE_EQ(end, 4294967.295);  // the sum taken unsigned, in range
    for (LoopPoints bad : {LoopPoints{0, 100}, LoopPoints{100, 0}, LoopPoints{0xFFFFFFF0u, 0x20}}) {
        EXPECT_FALSE(LoopPointFile::ToSeconds(bad, 44100, &start, &end))
            << bad.start << "+" << bad.length;
        EXPECT_EQ(start, 0.0);
        EXPECT_EQ(end, 0.0);
    }
    EXPECT_FALSE(LoopPointFile::ToSeconds({100, 100}, 0, &start, &end));

    std::string name;
    EXPECT_TRUE(LoopPointFile::SideFileName("data/bgm/op2.ogg", &name));
    EXPECT_EQ(name, "data/bgm/op2.sfl");
    EXPECT_TRUE(LoopPointFile::SideFileName("abc", &name));
    EXPECT_EQ(name, "sfl");
    EXPECT_FALSE(LoopPointFile::SideFileName("ab", &name));
}

// ------------------------------------------------------------ decoding

// The loop jump seen in the decoder's own output, read through an archive
// (its own seek origins) and from a plain file.
TEST(OggStream, LoopJumpKeepsTheOvershoot) {
    const Tracks& t = GetTracks();
    ASSERT_EQ(Frames(t.loopedPcm), 88200u);
    for (bool archive : {true, false}) {
        SCOPED_TRACE(archive ? "archive" : "plain file");
        fixtures::TempDir dir(true);
        if (archive) {
            ASSERT_TRUE(tools::WriteArchive(dir.File("m.dat"), MusicEntries(), nullptr));
            ASSERT_TRUE(LoadPackageDirectory(dir.File("m.dat").c_str()));
        } else {
            for (const auto& e : MusicEntries()) fixtures::WriteBytes(dir.File(e.name), e.data);
        }
        OggStream stream;
        ASSERT_TRUE(stream.Open("data/bgm/loop.ogg"));
        EXPECT_EQ(stream.GetFormat().channels, 2);
        EXPECT_EQ(stream.GetFormat().samplesPerSec, kRate);
        EXPECT_EQ(stream.GetFormat().blockAlign, 4);
        EXPECT_EQ(stream.GetFormat().avgBytesPerSec, kRate * 4);
        EXPECT_DOUBLE_EQ(stream.GetLoopStart(), static_cast<double>(kLoopStart) / kRate);
        EXPECT_DOUBLE_EQ(stream.GetLoopEnd(), static_cast<double>(kLoopEnd) / kRate);

        std::vector<uint8_t> chunk(kBgmChunkBytes);
        std::vector<int16_t> out;
        for (int i = 0; i < 40; ++i) {  // 40 chunks: about 7 s, many loops
            ASSERT_EQ(stream.Decode(chunk.data()), kBgmChunkBytes);
            size_t old = out.size();
            out.resize(old + kBgmChunkBytes / 2);
            std::memcpy(out.data() + old, chunk.data(), kBgmChunkBytes);
        }
        std::string why;
        int jumps = FollowWithLoop(out, t.loopedPcm, &why);
        EXPECT_GE(jumps, 6) << why;
        EXPECT_GT(stream.Tell(), static_cast<double>(kLoopStart) / kRate);
        EXPECT_LE(stream.Tell(), static_cast<double>(kLoopEnd + 1024) / kRate);
        g_packageIndex.Clear();
    }
}

// Music is opened from loader threads that inherit the game loop's upward
// rounding: the decoder must give the same samples as under the default.
TEST(OggStream, UpwardRoundingOnTheCallerDecodesTheSameSamples) {
    fixtures::TempDir dir(true);
    for (const auto& e : MusicEntries()) fixtures::WriteBytes(dir.File(e.name), e.data);
    auto decode = [](int rounding) {
        const int saved = std::fegetround();
        std::fesetround(rounding);
        std::vector<uint8_t> all;
        {
            OggStream stream;
            if (stream.Open("data/bgm/loop.ogg")) {
                std::vector<uint8_t> chunk(kBgmChunkBytes);
                for (int i = 0; i < 8; ++i) {
                    stream.Decode(chunk.data());
                    all.insert(all.end(), chunk.begin(), chunk.end());
                }
                stream.SeekTime(0.25);
                stream.Decode(chunk.data());
                all.insert(all.end(), chunk.begin(), chunk.end());
            }
        }
        EXPECT_EQ(std::fegetround(), rounding);  // the caller's mode is kept
        std::fesetround(saved);
        return all;
    };
    const std::vector<uint8_t> nearest = decode(FE_TONEAREST);
    ASSERT_EQ(nearest.size(), 9u * kBgmChunkBytes);
    EXPECT_TRUE(decode(FE_UPWARD) == nearest);
}

// ------------------------------------------------------- through the ring

TEST_F(BgmTest, LoopedStreamPlaysSampleExactThroughTheRing) {
    ManagedHandle h = OpenStream("data/bgm/loop.ogg");
    BgmBuffer* s = manager_.GetStream(h);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->IsOpened());
    EXPECT_TRUE(manager_.IsInPlayingList(h));
    EXPECT_FALSE(s->Ring().IsPlaying());  // opened, first chunk decoded ahead
    EXPECT_EQ(s->GetNextChunk(), kBgmChunkBytes);
    manager_.Play(h, 0);
    EXPECT_TRUE(s->Ring().IsPlaying());

    // 1.4 MB of output: past the ring's wrap and through several loops.
    std::vector<int16_t> out = Drive(350 * 1024, h);
    std::string why;
    int jumps = FollowWithLoop(out, GetTracks().loopedPcm, &why);
    EXPECT_GE(jumps, 7) << why;
    EXPECT_TRUE(manager_.IsInPlayingList(h));  // a looped track never finishes
}

TEST_F(BgmTest, UnloopedTrackEndsAboutOneChunkEarly) {
    const Tracks& t = GetTracks();
    const struct {
        const char* name;
        const std::vector<int16_t>& ref;
    } cases[] = {
        {"data/bgm/once.ogg", t.oncePcm},
        {"data/bgm/nearly.ogg", t.nearlyFullPcm},
        {"data/bgm/whole.ogg", t.wholePcm},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(Frames(c.ref), 0u);
        ManagedHandle h = OpenStream(c.name);
        manager_.Play(h, 0);
        std::vector<int16_t> out =
            Drive(static_cast<uint32_t>(Frames(c.ref)) + 3 * kBgmChunkBytes / 4, h);
        EXPECT_FALSE(manager_.IsInPlayingList(h));
        EXPECT_EQ(manager_.PendingCount(), 1u);

        size_t heard = 0;
        while (heard < Frames(out) && heard < Frames(c.ref) && SameFrame(out, heard, c.ref, heard))
            ++heard;
        for (size_t i = 2 * heard; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "sample " << i;
        // The end is marked from the start of the chunk before the last one,
        // so playback stops at the first tick past one chunk before the data
        // ends, whatever part of the last chunk held data.
        const size_t endFrame = (Frames(c.ref) * kFrameBytes - kBgmChunkBytes) / kFrameBytes;
        EXPECT_GT(heard, endFrame);
        EXPECT_LE(heard, endFrame + kStep);

        manager_.ServiceRequests();
        EXPECT_EQ(manager_.GetStream(h), nullptr);
        EXPECT_EQ(manager_.PendingCount(), 0u);
    }
}

TEST_F(BgmTest, FadeRampsLinearlyThenReleasesTheStream) {
    ManagedHandle h = OpenStream("data/bgm/loop.ogg");
    manager_.Play(h, 0);
    BgmBuffer* s = manager_.GetStream(h);
    manager_.FadeOut(h, 1000, 0, true);
    struct Step {
        uint32_t now;
        float volume;
    };
    for (Step step : {Step{1000, 1.0f}, Step{1250, 0.75f}, Step{1500, 0.5f}, Step{1999, 0.001f}}) {
        g_now = step.now;
        manager_.RefillStreams();
        EXPECT_NEAR(s->GetVolume(), step.volume, 1e-6f) << step.now;
        EXPECT_EQ(s->Ring().GetVolume(), AttenuationForVolume(s->GetVolume())) << step.now;
        if (step.now == 1500) {
            // Heard at -10 dB.
            uint32_t play = 0;
            s->Ring().GetCurrentPosition(&play, nullptr);
            std::vector<int16_t> out(200);
            platform::GetMixer().Mix(out.data(), 100);
            const std::vector<int16_t>& ref = GetTracks().loopedPcm;
            const float gain = std::pow(10.0f, -0.5f);
            for (size_t i = 0; i < out.size(); ++i)
                ASSERT_NEAR(out[i], ref[play / 2 + i] * gain, 1.0) << "sample " << i;
        }
    }
    EXPECT_EQ(s->Ring().GetVolume(), -10000);
    EXPECT_TRUE(manager_.IsInPlayingList(h));
    g_now = 2000;
    manager_.RefillStreams();
    EXPECT_FALSE(manager_.IsInPlayingList(h));
    manager_.ServiceRequests();
    EXPECT_EQ(manager_.GetStream(h), nullptr);

    // Without the stop flag the fade ends and the stream plays on; a delay
    // holds the ramp back.
    ManagedHandle k = OpenStream("data/bgm/loop.ogg");
    manager_.Play(k, 0);
    BgmBuffer* t = manager_.GetStream(k);
    manager_.FadeTo(k, 400, 100, 0.5f);
    g_now = 2090;
    manager_.RefillStreams();
    EXPECT_EQ(t->GetVolume(), 1.0f);
    g_now = 2300;
    manager_.RefillStreams();
    EXPECT_NEAR(t->GetVolume(), 0.75f, 1e-6f);
    g_now = 2600;
    manager_.RefillStreams();
    EXPECT_EQ(t->GetVolume(), 0.5f);
    EXPECT_EQ(t->GetFadeDuration(), 0u);
    EXPECT_TRUE(manager_.IsInPlayingList(k));
    // A fade of no duration applies at once.
    manager_.FadeTo(k, 0, 0, 0.25f);
    EXPECT_EQ(t->Ring().GetVolume(), -2000);
}

TEST_F(BgmTest, DelayedStartWaitsForItsTime) {
    ManagedHandle h = OpenStream("data/bgm/loop.ogg");
    manager_.Play(h, 500);
    BgmBuffer* s = manager_.GetStream(h);
    for (uint32_t now : {1000u, 1499u}) {
        g_now = now;
        manager_.RefillStreams();
        EXPECT_FALSE(s->Ring().IsPlaying()) << now;
    }
    g_now = 1500;
    manager_.RefillStreams();
    EXPECT_TRUE(s->Ring().IsPlaying());
    EXPECT_EQ(s->GetStartTime(), 0u);

    // A fade set before the start runs from the start, not from when it was set.
    ManagedHandle k = OpenStream("data/bgm/loop.ogg");
    manager_.Play(k, 500);
    manager_.FadeTo(k, 1000, 0, 0.0f);
    g_now = 2000;
    manager_.RefillStreams();
    g_now = 2500;
    manager_.RefillStreams();
    EXPECT_NEAR(manager_.GetStream(k)->GetVolume(), 0.5f, 1e-6f);

    // Faded out with the stop flag before it started: it finishes unheard.
    ManagedHandle q = OpenStream("data/bgm/loop.ogg");
    manager_.Play(q, 500);
    manager_.FadeOut(q, 1000, 0, true);
    manager_.RefillStreams();
    EXPECT_FALSE(manager_.IsInPlayingList(q));
    EXPECT_FALSE(manager_.GetStream(q)->Ring().IsPlaying());

    // Asked to play before it has opened: it starts as soon as it opens.
    ManagedHandle r = OpenStream("data/bgm/loop.ogg", true);
    manager_.Play(r, 0);
    EXPECT_FALSE(manager_.GetStream(r)->IsOpened());
    manager_.ServiceRequests();
    EXPECT_TRUE(manager_.GetStream(r)->Ring().IsPlaying());
    EXPECT_TRUE(manager_.IsInPlayingList(r));
}

// Stop wins over a start still to come, whether the start waits for its
// delay or for the open to complete.
TEST_F(BgmTest, StopDropsAPendingStart) {
    struct Case {
        const char* name;
        bool async;
        uint32_t delay;
    };
    for (const Case& c : {Case{"delayed", false, 500}, Case{"delayed while opening", true, 500},
                          Case{"waiting for the open", true, 0}}) {
        SCOPED_TRACE(c.name);
        g_now = 1000;
        ManagedHandle h = OpenStream("data/bgm/loop.ogg", c.async);
        manager_.Play(h, c.delay);
        manager_.Stop(h);
        manager_.ServiceRequests();
        BgmBuffer* s = manager_.GetStream(h);
        ASSERT_TRUE(s->IsOpened());
        for (uint32_t now : {1000u, 1500u, 2000u}) {
            g_now = now;
            manager_.RefillStreams();
            EXPECT_FALSE(s->Ring().IsPlaying()) << now;
        }
        EXPECT_TRUE(manager_.IsInPlayingList(h));
        // Played again, it starts.
        manager_.Play(h, 0);
        EXPECT_TRUE(s->Ring().IsPlaying());
        manager_.Stop(h);
    }
}

// A fade set while the stream is still opening: one due later keeps its
// delay (a cross-fade's fade-in), one already due runs in full from the open.
TEST_F(BgmTest, FadeSetWhileOpeningStartsOnTime) {
    ManagedHandle in = OpenStream("data/bgm/loop.ogg", true, 0.0f);
    manager_.Play(in, 0);
    manager_.FadeTo(in, 2000, 1000, 1.0f);
    ManagedHandle out = OpenStream("data/bgm/loop.ogg", true);
    manager_.Play(out, 0);
    manager_.FadeOut(out, 1000, 0, false);
    g_now = 1300;  // the opens took a while
    manager_.ServiceRequests();
    BgmBuffer* a = manager_.GetStream(in);
    BgmBuffer* b = manager_.GetStream(out);
    ASSERT_TRUE(a->Ring().IsPlaying());
    ASSERT_TRUE(b->Ring().IsPlaying());
    struct Step {
        uint32_t now;
        float in;
        float out;
    };
    for (Step step : {Step{1300, 0.0f, 1.0f}, Step{1800, 0.0f, 0.5f}, Step{2000, 0.0f, 0.3f},
                      Step{3000, 0.5f, 0.0f}, Step{4000, 1.0f, 0.0f}}) {
        g_now = step.now;
        manager_.RefillStreams();
        EXPECT_NEAR(a->GetVolume(), step.in, 1e-6f) << step.now;
        EXPECT_NEAR(b->GetVolume(), step.out, 1e-6f) << step.now;
    }
}

// The new stream continues the old one's music at the old one's play
// position, sample for sample, whether it was open already or still opening.
TEST_F(BgmTest, TakeOverContinuesAtTheSamePosition) {
    const std::vector<int16_t>& ref = GetTracks().loopedPcm;
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "still opening" : "open");
        ManagedHandle a = OpenStream("data/bgm/loop.ogg");
        manager_.Play(a, 0);
        Drive(29 * kStep);
        uint32_t playA = 0;
        manager_.GetStream(a)->Ring().GetCurrentPosition(&playA, nullptr);
        ASSERT_EQ(playA, 29 * kStep * kFrameBytes);

        ManagedHandle b = OpenStream("data/bgm/loop.ogg", async);
        manager_.PlaySynced(b, a);
        if (async) {
            EXPECT_TRUE(manager_.GetStream(a)->HasWaiter());
            manager_.ServiceRequests();
        }
        BgmBuffer* sb = manager_.GetStream(b);
        ASSERT_TRUE(sb->Ring().IsPlaying());
        EXPECT_FALSE(manager_.GetStream(a)->HasWaiter());
        EXPECT_EQ(sb->GetNextChunk(), manager_.GetStream(a)->GetNextChunk());
        manager_.FadeTo(a, 0, 0, 0.0f);  // only the new stream is heard

        std::vector<int16_t> after = Drive(20 * kStep, b);
        const size_t from = playA / kFrameBytes;
        for (size_t i = 0; i < Frames(after); ++i)
            ASSERT_TRUE(SameFrame(after, i, ref, from + i))
                << "frame " << i << " after the take-over";
        manager_.Stop(a);
        manager_.Stop(b);
        EXPECT_FALSE(manager_.GetStream(a)->Ring().IsPlaying());
        EXPECT_TRUE(manager_.IsInPlayingList(a));  // stopped streams stay listed
        manager_.StopThreads();
        EXPECT_EQ(manager_.GetStream(a), nullptr);
    }
}

// Whatever the file holds, the stream ends up finished and released, and
// the manager goes on.
TEST_F(BgmTest, DamagedMusicNeverCrashes) {
    const Tracks& t = GetTracks();
    std::vector<uint8_t> garbage(5000);
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 131 + 7);
    std::vector<uint8_t> headerOnly(t.once.begin(), t.once.begin() + 300);
    std::vector<uint8_t> truncated(t.once.begin(), t.once.begin() + t.once.size() * 2 / 5);
    std::vector<uint8_t> scrambled = t.once;
    for (size_t i = scrambled.size() * 2 / 5; i < scrambled.size() * 3 / 5; ++i)
        scrambled[i] ^= 0x5A;
    std::vector<uint8_t> badSfl(40, 'c');

    fixtures::TempDir plain(true);
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
        {"garbage.ogg", garbage},
        {"empty.ogg", {}},
        {"header.ogg", headerOnly},
        {"truncated.ogg", truncated},
        {"scrambled.ogg", scrambled},
        {"silent.ogg", t.silent},
        {"silent.sfl", tools::EncodeLoopPoints(1, 1)},  // a loop over nothing
        {"badsfl.ogg", t.once},
        {"badsfl.sfl", badSfl},
    };
    g_packageIndex.Clear();  // plain files from here on
    for (const auto& f : files) fixtures::WriteBytes(plain.File(f.first), f.second);

    for (const char* name : {"garbage.ogg", "empty.ogg", "header.ogg", "truncated.ogg",
                             "scrambled.ogg", "silent.ogg", "badsfl.ogg", "missing.ogg", "", "x"}) {
        SCOPED_TRACE(name);
        for (bool async : {false, true}) {
            ManagedHandle h = OpenStream(name, async);
            manager_.Play(h, 0);
            manager_.ServiceRequests();
            for (int step = 0; step < 200 && manager_.IsInPlayingList(h); ++step) Drive(4 * kStep);
            EXPECT_FALSE(manager_.IsInPlayingList(h));
            manager_.ServiceRequests();
            EXPECT_EQ(manager_.GetStream(h), nullptr);
        }
    }
    // Unknown handles are ignored everywhere.
    for (ManagedHandle bad : {ManagedHandle{0}, ManagedHandle{0xFFFF0001u}}) {
        EXPECT_FALSE(manager_.Open(bad, "once.ogg", false, 1.0f));
        manager_.Play(bad, 0);
        manager_.Stop(bad);
        manager_.FadeOut(bad, 100, 0, true);
        manager_.FadeTo(bad, 100, 0, 0.5f);
        manager_.PlaySynced(bad, bad);
    }
    EXPECT_EQ(platform::GetMixer().PlayingCount(), 0u);
}

TEST_F(BgmTest, MasterVolumeClampsAndReachesOpenStreams) {
    ManagedHandle full = OpenStream("data/bgm/loop.ogg", false, 1.0f);
    ManagedHandle half = OpenStream("data/bgm/loop.ogg", false, 0.5f);
    manager_.SetMasterVolume(0.5f);
    EXPECT_EQ(manager_.GetStream(full)->Ring().GetVolume(), -1000);
    EXPECT_EQ(manager_.GetStream(half)->Ring().GetVolume(), -2000);
    manager_.SetMasterVolume(1.5f);
    EXPECT_EQ(manager_.GetMasterVolume(), 1.0f);
    EXPECT_EQ(manager_.GetStream(full)->Ring().GetVolume(), 0);
    manager_.SetMasterVolume(0.001f);
    EXPECT_EQ(manager_.GetStream(full)->Ring().GetVolume(), -10000);
    // Streams opened later take the master volume of their opening.
    ManagedHandle later = OpenStream("data/bgm/loop.ogg");
    EXPECT_EQ(manager_.GetStream(later)->Ring().GetVolume(), -10000);
}

// A synchronous open supersedes one still queued for the same stream: the
// last call's file plays, opened once. With the decoder running, opens from
// the caller and from the decoder never overlap (ThreadSanitizer watches).
TEST_F(BgmTest, SynchronousOpenSupersedesAQueuedOne) {
    ManagedHandle h = OpenStream("data/bgm/loop.ogg", true);
    ManagedHandle other = OpenStream("data/bgm/loop.ogg", true);
    EXPECT_EQ(manager_.PendingCount(), 2u);
    ASSERT_TRUE(manager_.Open(h, "data/bgm/once.ogg", false, 1.0f));
    EXPECT_EQ(manager_.PendingCount(), 1u);  // the other stream's request stays
    EXPECT_EQ(manager_.GetStream(h)->GetName(), "data/bgm/once.ogg");
    EXPECT_TRUE(manager_.GetStream(h)->IsOpened());
    EXPECT_TRUE(manager_.IsInPlayingList(h));
    EXPECT_FALSE(manager_.GetStream(other)->IsOpened());

    manager_.StartThreads();
    for (int i = 0; i < 20; ++i) {
        const char* name = i % 2 ? "data/bgm/once.ogg" : "data/bgm/loop.ogg";
        ASSERT_TRUE(manager_.Open(h, name, i % 3 == 0, 1.0f));
        manager_.Play(h, 0);
    }
    ASSERT_TRUE(manager_.Open(h, "data/bgm/loop.ogg", false, 1.0f));
    for (int i = 0; i < 200 && manager_.PendingCount() > 0; ++i) platform::SleepMs(5);
    manager_.Lock().Enter();
    ScopedLock guard(&manager_.Lock());
    BgmBuffer* s = manager_.GetStream(h);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetName(), "data/bgm/loop.ogg");
    EXPECT_TRUE(s->IsOpened());
}

// The threads themselves: open on the decoder thread, start, fade out and
// release, with the caller on a third thread (ThreadSanitizer watches).
TEST_F(BgmTest, ThreadsOpenPlayFadeAndRelease) {
    manager_.SetClock(platform::GetTickMs);
    manager_.StartThreads();
    auto waitFor = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 1000; ++i) {
            {
                manager_.Lock().Enter();
                ScopedLock guard(&manager_.Lock());
                if (done()) return true;
            }
            platform::SleepMs(5);
        }
        return false;
    };
    ManagedHandle h = OpenStream("data/bgm/loop.ogg", true);
    ManagedHandle stays = OpenStream("data/bgm/once.ogg", true);
    ManagedHandle missing = OpenStream("data/bgm/none.ogg", true);
    manager_.Play(h, 0);
    manager_.Play(stays, 20);
    EXPECT_TRUE(waitFor([&] {
        BgmBuffer* s = manager_.GetStream(h);
        return s && s->IsOpened() && s->Ring().IsPlaying();
    }));
    EXPECT_TRUE(waitFor([&] { return manager_.GetStream(missing) == nullptr; }));
    EXPECT_TRUE(waitFor([&] {
        BgmBuffer* s = manager_.GetStream(stays);
        return s && s->Ring().IsPlaying();
    }));
    manager_.SetMasterVolume(0.5f);
    manager_.FadeOut(h, 50, 0, true);
    EXPECT_TRUE(waitFor([&] { return manager_.GetStream(h) == nullptr; }));
    manager_.StopThreads();
    EXPECT_EQ(manager_.GetStream(stays), nullptr);
    EXPECT_EQ(platform::GetMixer().PlayingCount(), 0u);
}

}  // namespace
