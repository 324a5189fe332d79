// Test and sample music: Ogg Vorbis streams made with the reference encoder,
// plain tones, and the ".sfl" loop-point side files the music reader scans.
#pragma once

#include <cstdint>
#include <vector>

namespace tools {

// Interleaved 16-bit PCM (frames x channels values) as an Ogg Vorbis stream
// at VBR quality -0.1..1. The same input gives the same bytes, and the
// stream decodes to exactly as many frames as given. Throws
// std::invalid_argument for no channels, an unusable rate, a sample count
// that is not whole frames, or a setup the encoder refuses.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& pcm, uint16_t channels,
                                     uint32_t rate, float quality = 0.4f);

// frames of a sine tone, the same in every channel; amplitude 0..1 of full
// scale.
std::vector<int16_t> SineTone(double frequency, uint32_t frames, uint16_t channels, uint32_t rate,
                              double amplitude);

// A loop-point side file: RIFF "WAVE" holding a "cue " chunk with one point
// at loopStart (its position field 16 bytes after the "c"), then a "LIST"
// "adtl" chunk with one "ltxt" entry of loopLength samples (its length field
// 16 bytes after the "a").
std::vector<uint8_t> EncodeLoopPoints(uint32_t loopStart, uint32_t loopLength);

}  // namespace tools
