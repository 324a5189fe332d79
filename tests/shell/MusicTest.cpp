#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "common/Music.h"
#include "engine/Bgm.h"
#include "engine/MathUtil.h"
#include "engine/Sound.h"
#include "shell/GameState.h"
#include "shell/Network.h"
#include "shell/ScoreData.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/shell/ShellTestSupport.h"
#include "tools/Formats.h"
#include "tools/OggEncode.h"

namespace {

std::atomic<uint32_t> g_streamNow{5000};
uint32_t StreamClock() { return g_streamNow.load(); }

std::vector<uint8_t> Wave(uint32_t frames) {
    std::vector<uint8_t> pcm(frames * 2, 0x10);
    return tools::EncodeWave(tools::MakePcmFormat(1, 44100, 16), pcm);
}

class Music : public ::testing::Test {
protected:
    void SetUp() override {
        g_soundManager.Init();
        g_bgmManager.SetClock(StreamClock);
        const auto ogg =
            tools::EncodeOggVorbis(tools::SineTone(440.0, 44100, 2, 44100, 0.3), 2, 44100);
        fixtures::WriteBytes(dir_.File("data/bgm/st00.ogg"), ogg);  // one of the quieter set
        fixtures::WriteBytes(dir_.File("data/bgm/st07.ogg"), ogg);
        SetReplayState(kReplayNone);
    }
    void TearDown() override {
        FadeOutBgm(0, 0);
        g_bgmManager.StopThreads();  // releases every stream
        ReleaseSystemSounds();
        g_soundManager.Shutdown();
        SetNetwork(nullptr);
        SetReplayState(kReplayNone);
        GetScoreData()->Clear();
    }

    // The stream, once the decoder has opened what was asked.
    BgmBuffer* Current() {
        g_bgmManager.ServiceRequests();
        return g_bgmManager.GetStream(GetCurrentBgm());
    }

    fixtures::TempDir dir_{true};
};

TEST_F(Music, PlayBgmFadesTheOldOutAndStartsTheNewLater) {
    PlayBgm("data/bgm/st07.ogg");
    BgmBuffer* first = Current();
    ASSERT_NE(first, nullptr);
    ManagedHandle firstHandle = GetCurrentBgm();
    EXPECT_TRUE(first->IsOpened());
    EXPECT_EQ(first->GetVolume(), 1.0f);
    EXPECT_EQ(first->GetStartTime(), g_streamNow + 500);

    PlayBgm("data/bgm/st00.ogg");  // a quieter title
    BgmBuffer* second = Current();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(GetCurrentBgm(), firstHandle);
    EXPECT_EQ(second->GetVolume(), 0.9f);
    EXPECT_EQ(g_bgmManager.GetStream(firstHandle)->GetFadeDuration(), 1000u);
    EXPECT_EQ(GetCurrentBgmHash(), HashNameZ("data/bgm/st00.ogg"));
}

TEST_F(Music, PlayBgmWithoutPathStartsThePreparedStream) {
    PrepareBgm("data/bgm/st07.ogg");
    ManagedHandle prepared = GetCurrentBgm();
    BgmBuffer* stream = g_bgmManager.GetStream(prepared);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->IsOpened());  // opened at once, not started
    EXPECT_EQ(stream->GetState(), BgmBuffer::kStateStopped);
    PlayBgm(nullptr);
    EXPECT_EQ(GetCurrentBgm(), prepared);
    EXPECT_EQ(stream->GetState(), BgmBuffer::kStatePlay);
    EXPECT_TRUE(stream->Ring().IsPlaying());
    EXPECT_EQ(GetCurrentBgmName(), "data/bgm/st07.ogg");
}

TEST_F(Music, CrossFadeStartsTheNewStreamSilent) {
    PlayBgm("data/bgm/st07.ogg");
    ManagedHandle old = GetCurrentBgm();
    CrossFadeBgm("data/bgm/st00.ogg", 2000, false);
    BgmBuffer* next = Current();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(GetCurrentBgm(), old);
    EXPECT_EQ(next->GetVolume(), 0.0f);  // the quieter set is not consulted
    EXPECT_EQ(next->GetFadeDuration(), 2000u);
    EXPECT_EQ(g_bgmManager.GetStream(old)->GetFadeDuration(), 2000u);
    FadeOutBgm(500, 0);
    EXPECT_EQ(GetCurrentBgm(), 0u);  // forgotten
    EXPECT_EQ(next->GetFadeDuration(), 500u);
}

// Music is heard only in play of one's own: not in replay playback, not in
// a network session (the score data must not change there).
TEST_F(Music, MusicIsMarkedHeardOnlyOutsidePlaybackAndNetworkPlay) {
    struct Case {
        int32_t replayState;
        bool network;
        bool heard;
    };
    const Case cases[] = {{kReplayNone, false, true},
                          {kReplayRecord, false, true},
                          {kReplayPlayBack, false, false},
                          {kReplayRecord, true, false},
                          {kReplayNone, true, false}};
    using Helper = void (*)(const char*);
    const std::pair<const char*, Helper> helpers[] = {
        {"play", PlayBgm}, {"prepare", PrepareBgm}, {"crossfade", [](const char* p) {
                                                         CrossFadeBgm(p, 1000, true);
                                                     }}};
    int n = 0;
    for (const Case& c : cases) {
        for (auto [name, helper] : helpers) {
            SCOPED_TRACE(std::string(name) + " state " + std::to_string(c.replayState) +
                         (c.network ? " network" : ""));
            SetReplayState(c.replayState);
            if (c.network) SetNetwork(new CNetworkBase());
            const std::string path = "data/bgm/t" + std::to_string(n++) + ".ogg";
            helper(path.c_str());
            SetNetwork(nullptr);
            EXPECT_EQ(GetScoreData()->IsMusicHeard(path.c_str()), c.heard);
        }
    }
}

TEST_F(Music, PlaySystemSeIgnoresNumbersOutsideTheTable) {
    fixtures::WriteBytes(dir_.File("data/se/000.wav"), Wave(44100));
    fixtures::WriteBytes(dir_.File("data/se/127.wav"), Wave(44100));
    LoadSystemSounds();
    ASSERT_NE(GetSystemSe(0), 0u);
    ASSERT_NE(GetSystemSe(127), 0u);
    EXPECT_EQ(GetSystemSe(1), 0u);  // missing: silent

    auto playing = [](uint32_t n) { return g_soundManager.GetSound(GetSystemSe(n))->IsPlaying(); };
    shelltest::InstalledShell shell;
    for (uint32_t n : {128u, 255u, 256u, 383u, 0x80000000u, static_cast<uint32_t>(-1),
                       static_cast<uint32_t>(-128)}) {
        PlaySystemSe(n);
        g_battleShellSeam.playSystemSe(n);
        EXPECT_FALSE(playing(0)) << n;
        EXPECT_FALSE(playing(127)) << n;
    }
    PlaySystemSe(1);  // loaded as 0: nothing
    PlaySystemSe(127);
    EXPECT_TRUE(playing(127));
    EXPECT_FALSE(playing(0));
    g_battleShellSeam.playSystemSe(0);
    EXPECT_TRUE(playing(0));

    // A new master volume leaves every system sound at full own volume.
    SetSeMasterVolume(40);
    EXPECT_FLOAT_EQ(g_soundManager.GetMasterVolume(), 0.3f);
    EXPECT_EQ(g_soundManager.GetSound(GetSystemSe(0))->GetVolume(), AttenuationForVolume(0.3f));

    ReleaseSystemSounds();
    EXPECT_EQ(GetSystemSe(0), 0u);
}

}  // namespace
