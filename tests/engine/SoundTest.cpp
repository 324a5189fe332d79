#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/Package.h"
#include "engine/Sound.h"
#include "tests/fixtures/Fixtures.h"
#include "tools/Archive.h"
#include "tools/Formats.h"

namespace {

// Error boxes go to standard error only, and sound to the silent driver
// unless one is asked for.
[[maybe_unused]] const bool kHeadless =
    (unsetenv("DISPLAY"), unsetenv("WAYLAND_DISPLAY"), setenv("SDL_AUDIODRIVER", "dummy", 0), true);

std::vector<int16_t> Mix(uint32_t frames) {
    std::vector<int16_t> out(frames * 2);
    platform::GetMixer().Mix(out.data(), frames);
    return out;
}

std::vector<uint8_t> Pcm16(const std::vector<int16_t>& values) {
    std::vector<uint8_t> bytes(values.size() * 2);
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// A ramp that never repeats within the sound, so any offset or overlap shows.
std::vector<int16_t> Ramp(int frames) {
    std::vector<int16_t> v;
    for (int i = 0; i < frames; ++i) v.push_back(static_cast<int16_t>(i * 7 - 9000));
    return v;
}

TEST(Sound, VolumeToAttenuationTable) {
    struct Case {
        float volume;
        int32_t attenuation;  // VolumeToAttenuation
        int32_t set;          // what callers set (AttenuationForVolume)
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {1.0f, 0, 0},
        {0.5f, -1000, -1000},  // halving is about -10 dB
        {0.25f, -2000, -2000},
        {0.1f, -3322, -3322},
        {0.01f, -6644, -6644},
        {0.0021f, -8895, -8895},
        {0.002f, -8965, -10000},  // at or below 0.002 callers use silence
        {0.001f, -9966, -10000},
        {0.0005f, -10000, -10000},  // clamped
        {0.0f, -10000, -10000},
        {-1.0f, -10000, -10000},
        {1.5f, 0, 0},  // above 1 clamps to full
        {nan, -10000, -10000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VolumeToAttenuation(c.volume), c.attenuation) << c.volume;
        EXPECT_EQ(AttenuationForVolume(c.volume), c.set) << c.volume;
    }
}

class SoundManagerTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(platform::GetMixer().PlayingCount(), 0u); }
    void TearDown() override {
        for (ManagedHandle h : handles_) manager_.FreeSound(h);
        manager_.Shutdown();
        g_packageIndex.Clear();
        g_useConvertedResources = false;
    }

    ManagedHandle Load(const std::string& name, const std::vector<uint8_t>& bytes) {
        fixtures::WriteBytes(dir_.File(name), bytes);
        ManagedHandle h = manager_.LoadSound(name.c_str());
        if (h) handles_.push_back(h);
        return h;
    }

    fixtures::TempDir dir_{true};
    SoundManager manager_;
    std::vector<ManagedHandle> handles_;
};

TEST_F(SoundManagerTest, PlaysAnEffectSampleBySample) {
    const std::vector<int16_t> samples = Ramp(300);
    ManagedHandle h =
        Load("se.wav", tools::EncodeWave(tools::MakePcmFormat(1, 44100, 16), Pcm16(samples)));
    ASSERT_NE(h, 0u);
    manager_.Play(h);
    std::vector<int16_t> out = Mix(310);
    for (int f = 0; f < 300; ++f) {
        ASSERT_EQ(out[2 * f], samples[f]) << "frame " << f;
        ASSERT_EQ(out[2 * f + 1], samples[f]) << "frame " << f;
    }
    for (size_t i = 600; i < out.size(); ++i) EXPECT_EQ(out[i], 0);
    EXPECT_FALSE(manager_.GetSound(h)->IsPlaying());
}

// Playing again while it plays restarts the one buffer from its start: the
// output is the sound's beginning again, never two copies summed.
TEST_F(SoundManagerTest, ReplayRestartsInsteadOfOverlapping) {
    const std::vector<int16_t> samples = Ramp(1000);
    ManagedHandle h =
        Load("se.wav", tools::EncodeWave(tools::MakePcmFormat(1, 44100, 16), Pcm16(samples)));
    ASSERT_NE(h, 0u);
    manager_.Play(h);
    Mix(400);
    manager_.Play(h);
    std::vector<int16_t> out = Mix(200);
    for (int f = 0; f < 200; ++f) ASSERT_EQ(out[2 * f], samples[f]) << "frame " << f;
    EXPECT_EQ(platform::GetMixer().PlayingCount(), 1u);
}

TEST_F(SoundManagerTest, MasterVolumeReachesVoicesAtOnceAndSoundsThroughSetVolume) {
    ASSERT_TRUE(manager_.Init());
    EXPECT_EQ(manager_.GetMasterVolume(), 1.0f);
    ManagedHandle h =
        Load("se.wav", tools::EncodeWave(tools::MakePcmFormat(1, 22050, 16), Pcm16(Ramp(50))));
    ASSERT_NE(h, 0u);
    EXPECT_EQ(manager_.GetSound(h)->GetVolume(), 0);

    manager_.SetMasterVolume(0.5f);
    EXPECT_EQ(manager_.Voice(0).GetVolume(), -1000);
    EXPECT_EQ(manager_.Voice3D(31).GetVolume(), -1000);
    EXPECT_EQ(manager_.GetSound(h)->GetVolume(), 0);  // unchanged until SetVolume
    manager_.SetVolume(h, 1.0f);
    EXPECT_EQ(manager_.GetSound(h)->GetVolume(), -1000);
    manager_.SetVolume(h, 0.5f);  // 0.25 overall
    EXPECT_EQ(manager_.GetSound(h)->GetVolume(), -2000);
    manager_.SetVolume(h, 0.004f);  // 0.002 overall: silence
    EXPECT_EQ(manager_.GetSound(h)->GetVolume(), -10000);

    // New sounds start at the master volume.
    ManagedHandle h2 =
        Load("se2.wav", tools::EncodeWave(tools::MakePcmFormat(1, 22050, 16), Pcm16(Ramp(50))));
    EXPECT_EQ(manager_.GetSound(h2)->GetVolume(), -1000);

    manager_.SetMasterVolume(1.5f);
    EXPECT_EQ(manager_.GetMasterVolume(), 1.0f);
    EXPECT_EQ(manager_.Voice(5).GetVolume(), 0);
    manager_.SetMasterVolume(-3.0f);
    EXPECT_EQ(manager_.GetMasterVolume(), 0.0f);
    EXPECT_EQ(manager_.Voice(5).GetVolume(), -10000);
}

TEST_F(SoundManagerTest, VoicesAreSilentBuffersReleasedByShutdown) {
    ASSERT_TRUE(manager_.Init());
    for (int i = 0; i < SoundManager::kVoiceCount; ++i) {
        ASSERT_EQ(manager_.Voice(i).GetSize(), SoundManager::kVoiceBytes);
        ASSERT_NE(manager_.Voice3D(i).Get3D(), nullptr);
        EXPECT_FALSE(manager_.Voice(i).IsPlaying());
    }
    EXPECT_EQ(manager_.Voice(0).Get()->Format().samplesPerSec, 44100u);
    EXPECT_EQ(manager_.Voice(0).Get()->Format().channels, 1);
    // A positional voice given sound plays unheard.
    std::vector<uint8_t> loud = Pcm16(std::vector<int16_t>(64, 20000));
    ASSERT_TRUE(manager_.Voice3D(0).Write(0, loud.data(), static_cast<uint32_t>(loud.size())));
    manager_.Voice3D(0).Play(false);
    EXPECT_EQ(Mix(16), std::vector<int16_t>(32, 0));
    manager_.Voice3D(0).Stop();

    manager_.Shutdown();
    EXPECT_FALSE(manager_.Voice(0).HasBuffer());
    EXPECT_FALSE(manager_.Voice3D(31).HasBuffer());
}

TEST_F(SoundManagerTest, HandlesThatAreZeroStaleOrForeignDoNothing) {
    ManagedHandle h =
        Load("se.wav", tools::EncodeWave(tools::MakePcmFormat(1, 44100, 16), Pcm16(Ramp(20))));
    ASSERT_NE(h, 0u);
    EXPECT_FALSE(manager_.FreeSound(0));
    EXPECT_TRUE(manager_.FreeSound(h));
    EXPECT_FALSE(manager_.FreeSound(h));  // the second free
    for (ManagedHandle bad :
         {ManagedHandle{0}, h, ManagedHandle{0xFFFF0005u}, ManagedHandle{0x00010000u}}) {
        manager_.Play(bad);
        manager_.SetVolume(bad, 0.5f);
        EXPECT_EQ(manager_.GetSound(bad), nullptr);
    }
    EXPECT_EQ(platform::GetMixer().PlayingCount(), 0u);
}

// Files that lie about themselves load as far as they are sound, or give
// handle 0; none reaches the mixer with a size or block it cannot hold.
TEST_F(SoundManagerTest, BadWavesGiveHandleZeroOrPlayWhatIsThere) {
    const auto format = tools::MakePcmFormat(1, 44100, 16);
    const std::vector<uint8_t> good = tools::EncodeWave(format, Pcm16(Ramp(40)));
    auto withField = [&](size_t offset, uint32_t value, size_t width) {
        std::vector<uint8_t> b = good;
        for (size_t i = 0; i < width; ++i) b[offset + i] = static_cast<uint8_t>(value >> (8 * i));
        return b;
    };
    std::vector<uint8_t> truncated(good.begin(), good.begin() + 44 + 30);  // data size says 80
    std::vector<uint8_t> oddData = good;
    oddData.resize(44 + 79);  // a half frame at the end
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        uint32_t bytesHeld;  // 0: no handle
    };
    const std::vector<Case> cases = {
        {"sound", good, 80},
        {"data size past the file", truncated, 30},
        {"a half frame at the end", oddData, 79},
        {"block align 4 for mono 16-bit", withField(32, 4, 2), 0},
        {"block align 0", withField(32, 0, 2), 0},
        {"24-bit samples", withField(34, 24, 2), 0},
        {"three channels", withField(22, 3, 2), 0},
        {"rate 0", withField(24, 0, 4), 0},
        {"not PCM", withField(20, 3, 2), 0},
        {"format chunk longer than the file", withField(16, 0x7FFFFFFF, 4), 0},
        {"empty file", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManagedHandle h = Load("bad.wav", c.bytes);
        if (c.bytesHeld == 0) {
            EXPECT_EQ(h, 0u);
            continue;
        }
        ASSERT_NE(h, 0u);
        EXPECT_EQ(manager_.GetSound(h)->GetSize(), c.bytesHeld);
        manager_.Play(h);
        std::vector<int16_t> out = Mix(50);
        const std::vector<int16_t> ramp = Ramp(40);
        for (uint32_t f = 0; f < c.bytesHeld / 2; ++f)
            ASSERT_EQ(out[2 * f], ramp[f]) << "frame " << f;
        for (uint32_t f = c.bytesHeld / 2; f < 50; ++f) ASSERT_EQ(out[2 * f], 0) << "frame " << f;
    }
    EXPECT_EQ(manager_.LoadSound("missing.wav"), 0u);
    EXPECT_EQ(manager_.LoadSound(nullptr), 0u);
}

// The game reads its sounds converted, from archives.
TEST_F(SoundManagerTest, LoadsConvertedSoundsFromArchives) {
    const std::vector<int16_t> samples = Ramp(64);
    std::string name = "data/se/007.wav";
    std::vector<uint8_t> bytes =
        tools::EncodeWave(tools::MakePcmFormat(2, 44100, 16), Pcm16(samples));
    std::string error;
    ASSERT_TRUE(tools::ConvertForPacking(&name, &bytes, &error)) << error;
    ASSERT_TRUE(tools::WriteArchive(dir_.File("velkaa.dat"), {{name, bytes}}, &error)) << error;
    ASSERT_TRUE(LoadPackageDirectory(dir_.File("velkaa.dat").c_str()));
    g_useConvertedResources = true;

    ManagedHandle h = manager_.LoadSound("data/se/007.wav");
    ASSERT_NE(h, 0u);
    handles_.push_back(h);
    manager_.Play(h);
    std::vector<int16_t> out = Mix(32);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(out[i], samples[i]) << i;
}

TEST(DirectSound, StartsAndStopsOnTheDefaultDevice) {
    if (!InitDirectSound(nullptr, kSoundOption3D)) GTEST_SKIP() << "no audio device here";
    CDSBuffer buffer;
    WaveFormatEx format = tools::MakePcmFormat(2, 44100, 16);
    ASSERT_TRUE(buffer.CreateFromData(1 << 16, format, nullptr));
    EXPECT_TRUE(buffer.Play(true));
    ReleaseDirectSound();
    buffer.Stop();
    EXPECT_FALSE(buffer.IsPlaying());
}

TEST(DirectSound, BufferCreationFailsCleanly) {
    CDSBuffer buffer;
    WaveFormatEx format = tools::MakePcmFormat(2, 44100, 16);
    ASSERT_TRUE(buffer.CreateFromData(64, format, nullptr));
    format.blockAlign = 3;
    EXPECT_FALSE(buffer.CreateFromData(64, format, nullptr));
    EXPECT_FALSE(buffer.HasBuffer());  // the old buffer went first
    EXPECT_FALSE(buffer.Play(true));
    EXPECT_FALSE(buffer.Write(0, "x", 1));
    EXPECT_FALSE(buffer.Clear());
    buffer.SetVolume(-100);
    buffer.Stop();
    EXPECT_FALSE(buffer.LoadWave("missing.wav"));
}

}  // namespace
