#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/Audio.h"
#include "platform/Threads.h"

namespace {

// The silent driver unless another is asked for.
[[maybe_unused]] const bool kSilentDriver = (setenv("SDL_AUDIODRIVER", "dummy", 0), true);

using platform::AudioMixer;
using platform::PcmFormat;
using platform::SoundBuffer;

PcmFormat Pcm(uint16_t channels, uint32_t rate, uint16_t bits) {
    return PcmFormat{channels, rate, bits, static_cast<uint16_t>(channels * bits / 8)};
}

std::unique_ptr<SoundBuffer> MakeBuffer(AudioMixer& mixer, const PcmFormat& format,
                                        const std::vector<uint8_t>& bytes,
                                        uint32_t caps = platform::kBufferCtrlVolume) {
    auto buffer = mixer.CreateBuffer(format, static_cast<uint32_t>(bytes.size()), caps);
    EXPECT_NE(buffer, nullptr);
    if (!buffer) return buffer;
    void *p1, *p2;
    uint32_t n1, n2;
    EXPECT_TRUE(buffer->Lock(0, buffer->Size(), &p1, &n1, &p2, &n2));
    std::memcpy(p1, bytes.data(), n1);
    EXPECT_TRUE(buffer->Unlock(p1, n1, p2, n2));
    return buffer;
}

std::vector<uint8_t> Samples16(const std::vector<int16_t>& values) {
    std::vector<uint8_t> bytes(values.size() * 2);
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

std::vector<int16_t> Mix(AudioMixer& mixer, uint32_t frames) {
    std::vector<int16_t> out(frames * 2, 12345);
    mixer.Mix(out.data(), frames);
    return out;
}

// Each input format reaches the stereo output sample-exact at full volume:
// mono feeds both sides, 8-bit is unsigned and scaled by 256.
TEST(AudioMixer, FormatsMixSampleExact) {
    struct Case {
        const char* name;
        PcmFormat format;
        std::vector<uint8_t> bytes;
        std::vector<int16_t> expected;  // interleaved stereo
    };
    const std::vector<Case> cases = {
        {"stereo 16",
         Pcm(2, 44100, 16),
         Samples16({100, -200, 32767, -32768, 7, 0}),
         {100, -200, 32767, -32768, 7, 0}},
        {"mono 16",
         Pcm(1, 44100, 16),
         Samples16({-5, 1000, -32768}),
         {-5, -5, 1000, 1000, -32768, -32768}},
        {"mono 8",
         Pcm(1, 44100, 8),
         {0x80, 0xFF, 0x00, 0x81},
         {0, 0, 32512, 32512, -32768, -32768, 256, 256}},
        {"stereo 8", Pcm(2, 44100, 8), {0x80, 0x00, 0xC0, 0x40}, {0, -32768, 16384, -16384}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioMixer mixer;
        auto buffer = MakeBuffer(mixer, c.format, c.bytes);
        ASSERT_TRUE(buffer->Play(0));
        const uint32_t frames = static_cast<uint32_t>(c.expected.size() / 2);
        std::vector<int16_t> out = Mix(mixer, frames + 3);
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(out[i], c.expected[i]) << "sample " << i;
        // Played once: silence after the end, stopped, back at the start.
        for (size_t i = c.expected.size(); i < out.size(); ++i)
            EXPECT_EQ(out[i], 0) << "sample " << i;
        EXPECT_EQ(buffer->GetStatus(), 0u);
        uint32_t play = 99, write = 99;
        buffer->GetCurrentPosition(&play, &write);
        EXPECT_EQ(play, 0u);
        EXPECT_EQ(mixer.PlayingCount(), 0u);
    }
}

TEST(AudioMixer, LoopingWrapsWithoutAGapAcrossMixCalls) {
    AudioMixer mixer;
    std::vector<int16_t> values;
    for (int i = 0; i < 10; ++i) values.push_back(static_cast<int16_t>(i * 100 + 1));
    auto buffer = MakeBuffer(mixer, Pcm(1, 44100, 16), Samples16(values));
    buffer->Play(platform::kPlayLooping);
    EXPECT_EQ(buffer->GetStatus(), platform::kStatusPlaying | platform::kStatusLooping);
    std::vector<int16_t> out;
    for (uint32_t n : {3u, 7u, 11u, 4u}) {
        std::vector<int16_t> part = Mix(mixer, n);
        out.insert(out.end(), part.begin(), part.end());
    }
    for (size_t f = 0; f < out.size() / 2; ++f) {
        EXPECT_EQ(out[2 * f], values[f % 10]) << "frame " << f;
        EXPECT_EQ(out[2 * f + 1], values[f % 10]) << "frame " << f;
    }
    uint32_t play = 0;
    buffer->GetCurrentPosition(&play, nullptr);
    EXPECT_EQ(play, (25u % 10u) * 2u);
}

TEST(AudioMixer, VolumeAndPanScaleEachSide) {
    struct Case {
        int32_t volume;
        int32_t pan;
        float left;
        float right;
    };
    const float g600 = std::pow(10.0f, -0.3f);  // -6 dB
    const std::vector<Case> cases = {
        {0, 0, 1.0f, 1.0f},      {-600, 0, g600, g600},  {-10000, 0, 0.0f, 0.0f},
        {-20000, 0, 0.0f, 0.0f},  // clamped to silence
        {500, 0, 1.0f, 1.0f},     // clamped to full
        {0, 600, g600, 1.0f},     // to the right: the left side drops
        {0, -600, 1.0f, g600},   {0, 10000, 0.0f, 1.0f}, {-600, -10000, g600, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
        AudioMixer mixer;
        auto buffer = MakeBuffer(mixer, Pcm(1, 44100, 16), Samples16({20000, -20000}),
                                 platform::kBufferCtrlVolume | platform::kBufferCtrlPan);
        ASSERT_TRUE(buffer->SetVolume(c.volume));
        ASSERT_TRUE(buffer->SetPan(c.pan));
        buffer->Play(0);
        std::vector<int16_t> out = Mix(mixer, 2);
        EXPECT_NEAR(out[0], 20000 * c.left, 1.0);
        EXPECT_NEAR(out[1], 20000 * c.right, 1.0);
        EXPECT_NEAR(out[2], -20000 * c.left, 1.0);
        EXPECT_NEAR(out[3], -20000 * c.right, 1.0);
    }
}

TEST(AudioMixer, SettersNeedTheirCapability) {
    AudioMixer mixer;
    auto plain = mixer.CreateBuffer(Pcm(1, 22050, 16), 64, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->SetVolume(-100));
    EXPECT_FALSE(plain->SetPan(100));
    EXPECT_FALSE(plain->SetFrequency(11025));
    EXPECT_FALSE(plain->Set3DMinDistance(3.0f));
    EXPECT_EQ(plain->GetVolume(), 0);
}

// A buffer slower than the output is stretched with linear steps between
// its samples; SetFrequency changes the step, 0 restores the buffer's rate.
TEST(AudioMixer, ResamplesFromTheBuffersRate) {
    AudioMixer mixer;
    auto buffer = MakeBuffer(mixer, Pcm(1, 22050, 16), Samples16({0, 1000, 3000, -1000}),
                             platform::kBufferCtrlVolume | platform::kBufferCtrlFrequency);
    buffer->Play(0);
    std::vector<int16_t> out = Mix(mixer, 9);
    const std::vector<int16_t> expected = {0, 500, 1000, 2000, 3000, 1000, -1000, -1000, 0};
    for (size_t f = 0; f < expected.size(); ++f)
        EXPECT_EQ(out[2 * f], expected[f]) << "frame " << f;

    ASSERT_TRUE(buffer->SetFrequency(88200));
    EXPECT_EQ(buffer->GetFrequency(), 88200u);
    buffer->SetCurrentPosition(0);
    buffer->Play(0);
    out = Mix(mixer, 3);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 3000);  // every second sample
    EXPECT_EQ(out[4], 0);     // ended after two frames
    EXPECT_FALSE(buffer->SetFrequency(50));
    ASSERT_TRUE(buffer->SetFrequency(platform::kFrequencyOriginal));
    EXPECT_EQ(buffer->GetFrequency(), 22050u);
}

TEST(AudioMixer, SumsVoicesAndClipsAtFullScale) {
    AudioMixer mixer;
    auto a = MakeBuffer(mixer, Pcm(1, 44100, 16), Samples16({30000, -30000, 100}));
    auto b = MakeBuffer(mixer, Pcm(1, 44100, 16), Samples16({30000, -30000, -300}));
    a->Play(0);
    b->Play(0);
    std::vector<int16_t> out = Mix(mixer, 3);
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[2], -32768);
    EXPECT_EQ(out[4], -200);
}

// Lock hands out the buffer's bytes in two parts when the range wraps; the
// buffer changes only at Unlock, and only by what was handed back.
TEST(AudioMixer, LockWrapsInTwoPartsAndCommitsAtUnlock) {
    AudioMixer mixer;
    std::vector<uint8_t> initial(16);
    for (int i = 0; i < 16; ++i) initial[i] = static_cast<uint8_t>(i);
    auto buffer = MakeBuffer(mixer, Pcm(2, 44100, 16), initial);

    void *p1 = nullptr, *p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    ASSERT_TRUE(buffer->Lock(12, 8, &p1, &n1, &p2, &n2));
    EXPECT_EQ(n1, 4u);
    EXPECT_EQ(n2, 4u);
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(static_cast<uint8_t*>(p1)[0], 12);
    EXPECT_EQ(static_cast<uint8_t*>(p2)[0], 0);
    // Only one lock at a time.
    void *q1, *q2;
    uint32_t m1, m2;
    EXPECT_FALSE(buffer->Lock(0, 4, &q1, &m1, &q2, &m2));
    std::memset(p1, 0xAA, n1);
    std::memset(p2, 0xBB, n2);
    EXPECT_FALSE(buffer->Unlock(p2, n1, p1, n2));  // parts swapped
    ASSERT_TRUE(buffer->Unlock(p1, n1, p2, 2));    // only 2 bytes of part 2 written

    ASSERT_TRUE(buffer->Lock(0, 0, &p1, &n1, &p2, &n2, platform::kLockEntireBuffer));
    ASSERT_EQ(n1, 16u);
    EXPECT_EQ(n2, 0u);
    const uint8_t* bytes = static_cast<uint8_t*>(p1);
    std::vector<uint8_t> expected = {0xBB, 0xBB, 2,  3,  4,    5,    6,    7,
                                     8,    9,    10, 11, 0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 16), expected);
    ASSERT_TRUE(buffer->Unlock(p1, 0, nullptr, 0));

    // Ranges outside the buffer.
    EXPECT_FALSE(buffer->Lock(16, 4, &p1, &n1, &p2, &n2));
    EXPECT_FALSE(buffer->Lock(0, 17, &p1, &n1, &p2, &n2));
    EXPECT_FALSE(buffer->Lock(0, 0, &p1, &n1, &p2, &n2));
    EXPECT_FALSE(buffer->Lock(8, 12, &p1, &n1, nullptr, nullptr));  // needs a second part
    EXPECT_FALSE(buffer->Unlock(p1, 1, nullptr, 0));                // nothing locked
}

TEST(AudioMixer, WriteCursorLeadsThePlayCursorByOneMixerPeriod) {
    AudioMixer mixer;
    mixer.SetWriteLead(100);
    auto fast = mixer.CreateBuffer(Pcm(2, 44100, 16), 4000, 0);  // 1000 frames
    auto slow = mixer.CreateBuffer(Pcm(1, 22050, 16), 4000, 0);  // 2000 frames at half speed
    uint32_t play = 1, write = 2;
    fast->GetCurrentPosition(&play, &write);
    EXPECT_EQ(play, 0u);
    EXPECT_EQ(write, 0u);  // stopped: both at the position
    ASSERT_TRUE(fast->SetCurrentPosition(3960));
    EXPECT_FALSE(fast->SetCurrentPosition(4000));
    fast->Play(platform::kPlayLooping);
    slow->Play(platform::kPlayLooping);
    fast->GetCurrentPosition(&play, &write);
    EXPECT_EQ(play, 3960u);
    EXPECT_EQ(write, (990u + 100u) % 1000u * 4u);  // wraps past the end
    Mix(mixer, 30);
    fast->GetCurrentPosition(&play, &write);
    EXPECT_EQ(play, 20u * 4u);
    slow->GetCurrentPosition(&play, &write);
    EXPECT_EQ(play, 15u * 2u);
    EXPECT_EQ(write, (15u + 50u) * 2u);
    fast->Stop();
    fast->GetCurrentPosition(&play, &write);
    EXPECT_EQ(play, 80u);  // Stop keeps the position
    EXPECT_EQ(write, 80u);
}

TEST(AudioMixer, PositionalBuffersAdvanceButAreNeverHeard) {
    AudioMixer mixer;
    auto buffer = MakeBuffer(mixer, Pcm(1, 44100, 16), Samples16({20000, 20000, 20000, 20000}),
                             platform::kBufferCtrlVolume | platform::kBufferCtrl3D);
    EXPECT_TRUE(buffer->Set3DMinDistance(3.0f));
    buffer->Play(0);
    std::vector<int16_t> out = Mix(mixer, 2);
    EXPECT_EQ(out, std::vector<int16_t>(4, 0));
    uint32_t play = 0;
    buffer->GetCurrentPosition(&play, nullptr);
    EXPECT_EQ(play, 4u);
    Mix(mixer, 5);
    EXPECT_EQ(buffer->GetStatus(), 0u);  // ran off its end like any once-only buffer
}

// Sample memory of a 16-bit buffer comes with its first write; until then
// the buffer plays exactly like one filled with zeros.
TEST(AudioMixer, UnwrittenBuffersHoldNoMemoryAndPlayLikeZeros) {
    struct Case {
        PcmFormat format;
        uint32_t bytes;
        uint32_t frequency;  // 0: the buffer's own
        bool looping;
    };
    // clang-format off
    const Case cases[] = {
        {Pcm(1, 44100, 16), 4096,   0,      false},  // ends within the mix
        {Pcm(1, 44100, 16), 4096,   0,      true},
        {Pcm(2, 22050, 16), 1000,   0,      true},   // resampled
        {Pcm(1, 11025, 16), 262144, 48000,  false},  // a voice's size, faster
        {Pcm(2, 44100, 16), 64,     200000, true},   // wraps many times per call
        {Pcm(2, 22050, 8),  1000,   0,      true},   // zero bytes are loud in 8 bits
    };
    // clang-format on
    for (const Case& c : cases) {
        AudioMixer mixerA, mixerB;
        uint32_t caps = platform::kBufferCtrlVolume | platform::kBufferCtrlFrequency;
        auto unwritten = mixerA.CreateBuffer(c.format, c.bytes, caps);
        auto zeros = MakeBuffer(mixerB, c.format, std::vector<uint8_t>(c.bytes, 0), caps);
        ASSERT_TRUE(unwritten && zeros);
        const bool lazy = c.format.bitsPerSample == 16;
        EXPECT_EQ(unwritten->HoldsSamples(), !lazy);
        for (SoundBuffer* b : {unwritten.get(), zeros.get()}) {
            b->SetFrequency(c.frequency);
            b->SetVolume(-600);
            b->SetCurrentPosition(c.bytes / 2);
            b->Play(c.looping ? platform::kPlayLooping : 0u);
        }
        for (int call = 0; call < 6; ++call) {
            ASSERT_EQ(Mix(mixerA, 1500), Mix(mixerB, 1500)) << c.bytes << " call " << call;
            uint32_t playA, writeA, playB, writeB;
            unwritten->GetCurrentPosition(&playA, &writeA);
            zeros->GetCurrentPosition(&playB, &writeB);
            EXPECT_EQ(playA, playB) << c.bytes << " call " << call;
            EXPECT_EQ(writeA, writeB) << c.bytes << " call " << call;
            EXPECT_EQ(unwritten->GetStatus(), zeros->GetStatus()) << c.bytes << " call " << call;
        }
        EXPECT_EQ(unwritten->HoldsSamples(), !lazy);  // playing is no write
    }

    // Reads before the first write are silence; an unlock that writes
    // nothing allocates nothing; the first write keeps the rest silent.
    AudioMixer mixer;
    auto buffer = mixer.CreateBuffer(Pcm(1, 44100, 16), 16, 0);
    void *p1, *p2;
    uint32_t n1, n2;
    ASSERT_TRUE(buffer->Lock(12, 8, &p1, &n1, &p2, &n2));
    EXPECT_EQ(std::vector<uint8_t>(static_cast<uint8_t*>(p1), static_cast<uint8_t*>(p1) + n1),
              std::vector<uint8_t>(4, 0));
    EXPECT_EQ(std::vector<uint8_t>(static_cast<uint8_t*>(p2), static_cast<uint8_t*>(p2) + n2),
              std::vector<uint8_t>(4, 0));
    ASSERT_TRUE(buffer->Unlock(p1, 0, p2, 0));
    EXPECT_FALSE(buffer->HoldsSamples());
    ASSERT_TRUE(buffer->Lock(12, 8, &p1, &n1, &p2, &n2));
    std::memset(p2, 0x7F, n2);
    ASSERT_TRUE(buffer->Unlock(p1, 0, p2, n2));
    EXPECT_TRUE(buffer->HoldsSamples());
    ASSERT_TRUE(buffer->Lock(0, 16, &p1, &n1, nullptr, nullptr));
    std::vector<uint8_t> expected(16, 0);
    std::fill(expected.begin(), expected.begin() + 4, uint8_t{0x7F});
    EXPECT_EQ(std::vector<uint8_t>(static_cast<uint8_t*>(p1), static_cast<uint8_t*>(p1) + n1),
              expected);
    ASSERT_TRUE(buffer->Unlock(p1, 0, nullptr, 0));
}

TEST(AudioMixer, RejectsFormatsAndSizesItCannotPlay) {
    struct Case {
        const char* name;
        PcmFormat format;
        uint32_t size;
    };
    const std::vector<Case> cases = {
        {"no channels", {0, 44100, 16, 0}, 64},
        {"three channels", {3, 44100, 16, 6}, 60},
        {"24-bit", {1, 44100, 24, 3}, 60},
        {"block does not match", {2, 44100, 16, 2}, 64},
        {"zero block", {1, 44100, 16, 0}, 64},
        {"rate too low", {1, 50, 16, 2}, 64},
        {"rate too high", {1, 400000, 16, 2}, 64},
        {"under 4 bytes", {1, 44100, 8, 1}, 3},
        {"over the largest size", {1, 44100, 16, 2}, 0x10000000},
    };
    AudioMixer mixer;
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(mixer.CreateBuffer(c.format, c.size, 0, &error), nullptr) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    // A size that is not whole blocks plays the whole blocks.
    auto odd = mixer.CreateBuffer(Pcm(2, 44100, 16), 10, 0);
    ASSERT_NE(odd, nullptr);
    odd->Play(platform::kPlayLooping);
    Mix(mixer, 3);
    uint32_t play = 0;
    odd->GetCurrentPosition(&play, nullptr);
    EXPECT_EQ(play, 4u);  // frame 3 of 2 wraps to 1
}

// The mixer and the buffer calls on other threads share one lock: run them
// together (ThreadSanitizer checks the rest) and check the cursors stay sane.
TEST(AudioMixer, BufferCallsRaceTheMixerSafely) {
    AudioMixer mixer;
    auto ring = mixer.CreateBuffer(Pcm(2, 44100, 16), 1 << 16, platform::kBufferCtrlVolume);
    ring->Play(platform::kPlayLooping);
    std::atomic<bool> stop{false};
    std::thread mixing([&] {
        std::vector<int16_t> out(512 * 2);
        while (!stop) mixer.Mix(out.data(), 512);
    });
    std::vector<uint8_t> chunk(4096, 0x11);
    for (int i = 0; i < 2000; ++i) {
        uint32_t play = 0, write = 0;
        ASSERT_TRUE(ring->GetCurrentPosition(&play, &write));
        ASSERT_LT(play, ring->Size());
        ASSERT_LT(write, ring->Size());
        void *p1, *p2;
        uint32_t n1, n2;
        ASSERT_TRUE(ring->Lock(write, 4096, &p1, &n1, &p2, &n2));
        std::memcpy(p1, chunk.data(), n1);
        if (n2) std::memcpy(p2, chunk.data() + n1, n2);
        ASSERT_TRUE(ring->Unlock(p1, n1, p2, n2));
        ring->SetVolume(-(i % 100));
    }
    stop = true;
    mixing.join();
}

// With SDL's dummy driver the device runs silently in real time and moves a
// playing buffer's cursor on its own.
TEST(AudioDevice, DrivesTheMixer) {
    std::string error;
    if (!platform::InitAudio(&error)) GTEST_SKIP() << "no audio system: " << error;
    if (!platform::OpenAudioOutput(&error)) {
        platform::CloseAudio();
        GTEST_SKIP() << "no audio device: " << error;
    }
    EXPECT_TRUE(platform::OpenAudioOutput(&error));  // a second open is a no-op
    auto buffer = platform::GetMixer().CreateBuffer(Pcm(2, 44100, 16), 44100 * 4, 0);
    buffer->Play(platform::kPlayLooping);
    platform::StartAudioOutput();
    uint32_t play = 0;
    for (int i = 0; i < 500 && play == 0; ++i) {
        platform::SleepMs(10);
        buffer->GetCurrentPosition(&play, nullptr);
    }
    EXPECT_GT(play, 0u);
    platform::CloseAudio();
    buffer.reset();
}

}  // namespace
