#include "tools/OggEncode.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/ByteWriter.h"

namespace tools {

namespace {

// Fixed so that the same input always gives the same file.
constexpr int kSerial = 0x4D555331;
constexpr uint32_t kFramesPerFeed = 1024;

void AppendPage(ByteWriter& out, const ogg_page& page) {
    out.Raw(page.header, static_cast<size_t>(page.header_len));
    out.Raw(page.body, static_cast<size_t>(page.body_len));
}

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& pcm, uint16_t channels,
                                     uint32_t rate, float quality) {
    if (channels == 0 || rate < 1000 || rate > 200000)
        throw std::invalid_argument("unusable channel count or rate");
    if (pcm.size() % channels != 0) throw std::invalid_argument("samples are not whole frames");

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, static_cast<long>(rate), quality) != 0) {
        vorbis_info_clear(&info);
        throw std::invalid_argument("the encoder refuses this format");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    ByteWriter out;
    ogg_page page;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Audio starts on a fresh page, as decoders expect.
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(out, page);
            }
        }
    };

    const size_t frames = pcm.size() / channels;
    for (size_t at = 0; at < frames;) {
        uint32_t n = static_cast<uint32_t>(std::min<size_t>(kFramesPerFeed, frames - at));
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (uint32_t i = 0; i < n; ++i)
            for (uint16_t c = 0; c < channels; ++c)
                buffer[c][i] = static_cast<float>(pcm[(at + i) * channels + c]) / 32768.0f;
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
        at += n;
    }
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::move(out.bytes);
}

std::vector<int16_t> SineTone(double frequency, uint32_t frames, uint16_t channels, uint32_t rate,
                              double amplitude) {
    std::vector<int16_t> pcm;
    pcm.reserve(static_cast<size_t>(frames) * channels);
    const double kTwoPi = 6.283185307179586;
    for (uint32_t i = 0; i < frames; ++i) {
        double v = std::sin(kTwoPi * frequency * i / rate) * amplitude * 32767.0;
        auto s = static_cast<int16_t>(std::lround(v));
        for (uint16_t c = 0; c < channels; ++c) pcm.push_back(s);
    }
    return pcm;
}

std::vector<uint8_t> EncodeLoopPoints(uint32_t loopStart, uint32_t loopLength) {
    static const char kLabel[] = "loop";  // with its terminator: 5 bytes, padded to 6
    ByteWriter cue;
    cue.Tag("cue ");
    cue.U32(4 + 24);
    cue.U32(1);  // points
    cue.U32(1);  // point name
    cue.U32(loopStart);
    cue.Tag("data");
    cue.U32(0);  // chunk start
    cue.U32(0);  // block start
    cue.U32(loopStart);

    ByteWriter list;
    const uint32_t ltxtSize = 20 + sizeof kLabel;
    list.Tag("LIST");
    list.U32(4 + 8 + ltxtSize + (ltxtSize & 1));
    list.Tag("adtl");
    list.Tag("ltxt");
    list.U32(ltxtSize);
    list.U32(1);  // cue point name
    list.U32(loopLength);
    list.Tag("rgn ");
    list.U16(0);  // country
    list.U16(0);  // language
    list.U16(0);  // dialect
    list.U16(0);  // code page
    list.Raw(kLabel, sizeof kLabel);
    if (ltxtSize & 1) list.U8(0);

    ByteWriter out;
    out.Tag("RIFF");
    out.U32(static_cast<uint32_t>(4 + cue.bytes.size() + list.bytes.size()));
    out.Tag("WAVE");
    out.Raw(cue.bytes.data(), cue.bytes.size());
    out.Raw(list.bytes.data(), list.bytes.size());
    return std::move(out.bytes);
}

}  // namespace tools
