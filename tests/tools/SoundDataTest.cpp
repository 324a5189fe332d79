#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Bgm.h"
#include "engine/Package.h"
#include "engine/Resource.h"
#include "tests/fixtures/Fixtures.h"
#include "tools/Archive.h"
#include "tools/Formats.h"
#include "tools/OggEncode.h"
#include "tools/SampleSound.h"

namespace {

// Frames of a track without loop points.
uint32_t DecodedFrames(const char* name) {
    OggStream stream;
    if (!stream.Open(name) || stream.GetLoopEnd() != 0.0) return 0;
    std::vector<uint8_t> chunk(kBgmChunkBytes);
    uint64_t bytes = 0;
    uint32_t n;
    while ((n = stream.Decode(chunk.data())) == kBgmChunkBytes) bytes += n;
    return static_cast<uint32_t>((bytes + n) / stream.GetFormat().blockAlign);
}

TEST(OggEncode, StreamsDecodeToExactlyTheFramesGivenAndRepeatBitForBit) {
    fixtures::TempDir dir(true);
    for (uint16_t channels : {1, 2}) {
        const std::vector<int16_t> tone = tools::SineTone(440.0, 12345, channels, 22050, 0.5);
        ASSERT_EQ(tone.size(), 12345u * channels);
        std::vector<uint8_t> ogg = tools::EncodeOggVorbis(tone, channels, 22050);
        EXPECT_EQ(ogg, tools::EncodeOggVorbis(tone, channels, 22050));
        fixtures::WriteBytes(dir.File("tone.ogg"), ogg);
        EXPECT_EQ(DecodedFrames("tone.ogg"), 12345u) << channels << " channels";
    }
    EXPECT_THROW(tools::EncodeOggVorbis({1, 2, 3}, 2, 44100),
                 std::invalid_argument);  // half a frame
    EXPECT_THROW(tools::EncodeOggVorbis({}, 0, 44100), std::invalid_argument);
    EXPECT_THROW(tools::EncodeOggVorbis({}, 2, 10), std::invalid_argument);
}

// The sample set's music opens from an archive with its loop, loops inside
// the track, and its effects load as sounds.
TEST(SampleSound, MusicLoopsAndEffectsLoad) {
    fixtures::TempDir dir(true);
    std::vector<tools::ArchiveEntry> entries = tools::SampleSoundEntries();
    // Each track's own length, read as a plain file without its loop points.
    std::map<std::string, double> lengths;
    g_packageIndex.Clear();
    for (const tools::ArchiveEntry& e : entries) {
        if (e.name.size() < 4 || e.name.compare(e.name.size() - 4, 4, ".ogg") != 0) continue;
        fixtures::WriteBytes(dir.File("plain.ogg"), e.data);
        lengths[e.name] = DecodedFrames("plain.ogg") / 44100.0;
        EXPECT_GT(lengths[e.name], 0.0) << e.name;
    }
    std::string error;
    for (tools::ArchiveEntry& e : entries)
        ASSERT_TRUE(tools::ConvertForPacking(&e.name, &e.data, &error)) << error;
    ASSERT_TRUE(tools::WriteArchive(dir.File("velkaa.dat"), entries, &error)) << error;
    ASSERT_TRUE(LoadPackageDirectory(dir.File("velkaa.dat").c_str()));
    g_useConvertedResources = true;

    for (const char* music : {"data/bgm/op2.ogg", "data/bgm/st00.ogg"}) {
        SCOPED_TRACE(music);
        OggStream stream;
        ASSERT_TRUE(stream.Open(music));
        EXPECT_EQ(stream.GetFormat().channels, 2);
        EXPECT_EQ(stream.GetFormat().samplesPerSec, 44100u);
        EXPECT_GT(stream.GetLoopStart(), 0.0);
        EXPECT_GT(stream.GetLoopEnd(), stream.GetLoopStart() + 1.0);
        const double length = lengths[music];
        EXPECT_LT(stream.GetLoopEnd(), length);
        EXPECT_LT(length, 12.0);  // short: the sample set stays small
        // It never runs out: decode well past its length.
        std::vector<uint8_t> chunk(kBgmChunkBytes);
        for (int i = 0; i < static_cast<int>(length * 2 * 44100 * 4 / kBgmChunkBytes); ++i)
            ASSERT_EQ(stream.Decode(chunk.data()), kBgmChunkBytes);
    }
    for (const char* effect : {"data/se/039.wav", "data/se/040.wav", "data/se/041.wav"}) {
        WaveData wave;
        ASSERT_TRUE(LoadWaveResource(wave, effect)) << effect;
        EXPECT_GT(wave.size, 0u);
    }
    g_useConvertedResources = false;
    g_packageIndex.Clear();
}

}  // namespace
