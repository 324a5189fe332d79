// Sound output: one audio device (44.1 kHz stereo, 16-bit) fed by our own
// mixer, which offers buffers shaped like the DirectSound secondary buffers
// the engine is written against: a wave format and a size, lock/unlock in
// up to two parts at the ring's end, play once or looping, stop, play and
// write cursors, volume and pan in hundredths of a decibel, frequency.
//
// The mixer runs in the device's callback thread; every buffer operation
// takes the mixer's lock, so cursors read on other threads are consistent
// with what has been mixed. Without an open device nothing advances on its
// own: callers (tests, benchmarks) drive the mixer with Mix().
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

constexpr uint32_t kMixRate = 44100;  // output frames per second, stereo

// Volume and pan in hundredths of a decibel.
constexpr int32_t kVolumeSilent = -10000;
constexpr int32_t kVolumeFull = 0;
constexpr int32_t kPanLeft = -10000;
constexpr int32_t kPanCentre = 0;
constexpr int32_t kPanRight = 10000;

// Frequency 0 restores the buffer's own rate.
constexpr uint32_t kFrequencyOriginal = 0;
constexpr uint32_t kFrequencyMin = 100;
constexpr uint32_t kFrequencyMax = 200000;

constexpr uint32_t kBufferMinBytes = 4;
constexpr uint32_t kBufferMaxBytes = 0x0FFFFFFF;

// Capabilities asked for at creation; the matching setters fail without them.
enum : uint32_t {
    kBufferCtrlVolume = 1u << 0,
    kBufferCtrlPan = 1u << 1,
    kBufferCtrlFrequency = 1u << 2,
    // A positional buffer: it plays (its cursor moves) but is never heard.
    kBufferCtrl3D = 1u << 3,
};

enum : uint32_t { kPlayLooping = 1u };
enum : uint32_t { kStatusPlaying = 1u, kStatusLooping = 4u };
enum : uint32_t { kLockFromWriteCursor = 1u, kLockEntireBuffer = 2u };

// Linear PCM: 1 or 2 channels of 8-bit unsigned or 16-bit signed
// little-endian samples, blockAlign = channels x bits / 8.
struct PcmFormat {
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint16_t bitsPerSample = 0;
    uint16_t blockAlign = 0;
};

// Why a format cannot be played; empty when it can.
std::string CheckPcmFormat(const PcmFormat& format);

// Linear gain of a level in hundredths of a decibel; 0 at or below -10000.
float GainOfLevel(int32_t level);

class AudioMixer;

class SoundBuffer {
public:
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // Locks bytes from offset (or from the write cursor), wrapping at the
    // end: part 1 runs to the end of the buffer at most, part 2 continues
    // from its start (null and 0 when not needed). The parts hold the
    // buffer's current bytes; what is written into them reaches the buffer
    // at Unlock. One lock at a time; false for an offset or size outside
    // the buffer.
    bool Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
              uint32_t* bytes2, uint32_t flags = 0);
    // Hands back the parts of the pending lock with the bytes written in
    // each (at most what was locked).
    bool Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2);

    // Starts at the current position; kPlayLooping wraps at the end,
    // otherwise playback stops there and the position returns to 0.
    bool Play(uint32_t flags);
    bool Stop();  // keeps the position
    uint32_t GetStatus() const;
    // Byte offsets: play is the next frame to be heard, write the first
    // byte that is safe to change (one mixer period ahead while playing).
    bool GetCurrentPosition(uint32_t* play, uint32_t* write) const;
    bool SetCurrentPosition(uint32_t offset);

    bool SetVolume(int32_t level);  // clamped to -10000..0
    int32_t GetVolume() const;
    bool SetPan(int32_t pan);  // clamped to -10000..10000
    bool SetFrequency(uint32_t hz);
    uint32_t GetFrequency() const;

    // Positional settings are kept and have no audible effect.
    bool Set3DMinDistance(float distance);

    // Whether sample memory exists: a 16-bit buffer's is allocated by the
    // first write, and until then it reads as zeros and plays as silence.
    bool HoldsSamples() const;

    uint32_t Size() const { return size_; }
    const PcmFormat& Format() const { return format_; }
    uint32_t Caps() const { return caps_; }

private:
    friend class AudioMixer;
    SoundBuffer(AudioMixer* mixer, const PcmFormat& format, uint32_t size, uint32_t caps);

    void UpdateGains();
    uint64_t StepLocked() const;
    uint32_t PlayByteLocked() const;
    uint32_t WriteByteLocked() const;
    // Adds up to frames of output into accum (interleaved stereo floats);
    // false when a once-only buffer reached its end.
    bool MixInto(float* accum, uint32_t frames);
    bool AdvanceSilently(uint32_t frames);

    AudioMixer* mixer_;
    PcmFormat format_;
    uint32_t size_;
    uint32_t caps_;
    uint32_t frameCount_;
    std::vector<uint8_t> data_;  // empty until first written

    bool playing_ = false;
    bool looping_ = false;
    uint64_t position_ = 0;  // frames, 32.32 fixed point
    int32_t volume_ = kVolumeFull;
    int32_t pan_ = kPanCentre;
    uint32_t frequency_ = kFrequencyOriginal;
    float minDistance_ = 1.0f;
    float gainLeft_ = 1.0f;
    float gainRight_ = 1.0f;

    bool locked_ = false;
    uint32_t lockOffset_ = 0;
    uint32_t lockBytes1_ = 0;
    uint32_t lockBytes2_ = 0;
    std::vector<uint8_t> staging_;
};

class AudioMixer {
public:
    AudioMixer() = default;
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // A silent buffer; null (with the reason in error) for a format that
    // cannot be played, a size outside 4..0x0FFFFFFF bytes or below one block.
    std::unique_ptr<SoundBuffer> CreateBuffer(const PcmFormat& format, uint32_t size, uint32_t caps,
                                              std::string* error = nullptr);

    // Mixes frames of interleaved stereo 16-bit output from every playing
    // buffer and advances their cursors; silence when none plays.
    void Mix(int16_t* out, uint32_t frames);

    // Output frames between a playing buffer's play and write cursors.
    void SetWriteLead(uint32_t frames);
    uint32_t WriteLead() const;
    size_t PlayingCount() const;

private:
    friend class SoundBuffer;
    void Register(SoundBuffer* buffer);
    void Unregister(SoundBuffer* buffer);
    void StartLocked(SoundBuffer* buffer);
    void StopLocked(SoundBuffer* buffer);

    mutable std::mutex lock_;
    std::vector<SoundBuffer*> buffers_;
    std::vector<SoundBuffer*> playing_;
    std::vector<float> accum_;
    uint32_t writeLead_ = 1024;
};

// The process's mixer, the one the audio device plays. It is never
// destroyed, so buffers held by static objects may outlive everything else.
AudioMixer& GetMixer();

// The audio system, the output device (opened paused) and its start. Each
// returns false with a one-line reason on failure; opening again is a no-op.
bool InitAudio(std::string* error);
bool OpenAudioOutput(std::string* error);
void StartAudioOutput();
// Closes the device (waiting for its callback to end) and the audio system.
void CloseAudio();

}  // namespace platform
