#include "platform/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

constexpr size_t kStagingKeepBytes = 64 * 1024;

template <int Channels, int Bits>
inline void Fetch(const uint8_t* p, float* left, float* right) {
    if constexpr (Bits == 16) {
        int16_t a;
        std::memcpy(&a, p, 2);
        *left = static_cast<float>(a);
        if constexpr (Channels == 2) {
            int16_t b;
            std::memcpy(&b, p + 2, 2);
            *right = static_cast<float>(b);
        } else {
            *right = *left;
        }
    } else {
        *left = static_cast<float>((static_cast<int>(p[0]) - 128) * 256);
        if constexpr (Channels == 2)
            *right = static_cast<float>((static_cast<int>(p[1]) - 128) * 256);
        else
            *right = *left;
    }
}

// One voice into the accumulator, resampled linearly from its rate. An
// exact 1:1 step never interpolates, so same-rate output is sample-exact.
template <int Channels, int Bits>
bool MixVoice(const uint8_t* data, uint32_t frameCount, uint64_t* position, uint64_t step,
              bool looping, float gainLeft, float gainRight, float* accum, uint32_t frames) {
    constexpr uint32_t kBlock = Channels * Bits / 8;
    const uint64_t end = static_cast<uint64_t>(frameCount) << 32;
    uint64_t pos = *position;
    for (uint32_t i = 0; i < frames; ++i) {
        if (pos >= end) {
            if (!looping) {
                *position = 0;
                return false;
            }
            pos %= end;
        }
        uint32_t index = static_cast<uint32_t>(pos >> 32);
        uint32_t frac = static_cast<uint32_t>(pos);
        float left, right;
        Fetch<Channels, Bits>(data + static_cast<size_t>(index) * kBlock, &left, &right);
        if (frac != 0) {
            uint32_t next = index + 1;
            if (next >= frameCount) next = looping ? 0 : index;
            float left1, right1;
            Fetch<Channels, Bits>(data + static_cast<size_t>(next) * kBlock, &left1, &right1);
            float f = static_cast<float>(frac) * (1.0f / 4294967296.0f);
            left += (left1 - left) * f;
            right += (right1 - right) * f;
        }
        accum[2 * i] += left * gainLeft;
        accum[2 * i + 1] += right * gainRight;
        pos += step;
    }
    if (pos >= end) {
        if (!looping) {
            *position = 0;
            return false;
        }
        pos %= end;
    }
    *position = pos;
    return true;
}

int16_t ToSample(float v) {
    if (v >= 32767.0f) return 32767;
    if (v <= -32768.0f) return -32768;
    return static_cast<int16_t>(v >= 0.0f ? v + 0.5f : v - 0.5f);
}

}  // namespace

std::string CheckPcmFormat(const PcmFormat& f) {
    if (f.channels != 1 && f.channels != 2) return "sound has neither 1 nor 2 channels";
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16)
        return "sound samples are neither 8 nor 16 bits";
    if (f.blockAlign != f.channels * f.bitsPerSample / 8)
        return "sound block size does not match its channels and sample size";
    if (f.samplesPerSec < kFrequencyMin || f.samplesPerSec > kFrequencyMax)
        return "sound rate is outside 100..200000 Hz";
    return std::string();
}

float GainOfLevel(int32_t level) {
    if (level <= kVolumeSilent) return 0.0f;
    if (level >= kVolumeFull) return 1.0f;
    return static_cast<float>(std::pow(10.0, static_cast<double>(level) / 2000.0));
}

// ---------------------------------------------------------------- buffers

SoundBuffer::SoundBuffer(AudioMixer* mixer, const PcmFormat& format, uint32_t size, uint32_t caps)
    : mixer_(mixer),
      format_(format),
      size_(size),
      caps_(caps),
      frameCount_(size / format.blockAlign) {
    // Zero bytes are not silence in 8-bit samples: such a buffer starts as
    // it always did, with its memory.
    if (format.bitsPerSample == 8) data_.assign(size, 0);
}

SoundBuffer::~SoundBuffer() { mixer_->Unregister(this); }

void SoundBuffer::UpdateGains() {
    float gain = GainOfLevel(volume_);
    gainLeft_ = gain * (pan_ > 0 ? GainOfLevel(-pan_) : 1.0f);
    gainRight_ = gain * (pan_ < 0 ? GainOfLevel(pan_) : 1.0f);
}

uint64_t SoundBuffer::StepLocked() const {
    uint32_t rate = frequency_ != kFrequencyOriginal ? frequency_ : format_.samplesPerSec;
    return (static_cast<uint64_t>(rate) << 32) / kMixRate;
}

uint32_t SoundBuffer::PlayByteLocked() const {
    return static_cast<uint32_t>(position_ >> 32) * format_.blockAlign;
}

uint32_t SoundBuffer::WriteByteLocked() const {
    if (!playing_) return PlayByteLocked();
    // The frames the next mixer period will consume, rounded up.
    uint64_t lead =
        (static_cast<uint64_t>(mixer_->writeLead_) * StepLocked() + 0xFFFFFFFFull) >> 32;
    uint64_t frame = ((position_ >> 32) + lead) % frameCount_;
    return static_cast<uint32_t>(frame) * format_.blockAlign;
}

bool SoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1,
                       void** part2, uint32_t* bytes2, uint32_t flags) {
    if (!part1 || !bytes1) return false;
    std::lock_guard<std::mutex> guard(mixer_->lock_);
    if (locked_) return false;
    if (flags & kLockEntireBuffer) {
        offset = 0;
        bytes = size_;
    } else if (flags & kLockFromWriteCursor) {
        offset = WriteByteLocked();
    }
    if (offset >= size_ || bytes == 0 || bytes > size_) return false;
    uint32_t first = std::min(bytes, size_ - offset);
    uint32_t second = bytes - first;
    if (second != 0 && (!part2 || !bytes2)) return false;

    staging_.resize(bytes);
    if (data_.empty()) {
        std::fill(staging_.begin(), staging_.end(), uint8_t{0});  // never written
    } else {
        std::memcpy(staging_.data(), data_.data() + offset, first);
        if (second != 0) std::memcpy(staging_.data() + first, data_.data(), second);
    }
    locked_ = true;
    lockOffset_ = offset;
    lockBytes1_ = first;
    lockBytes2_ = second;
    *part1 = staging_.data();
    *bytes1 = first;
    if (part2) *part2 = second != 0 ? staging_.data() + first : nullptr;
    if (bytes2) *bytes2 = second;
    return true;
}

bool SoundBuffer::Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) {
    std::lock_guard<std::mutex> guard(mixer_->lock_);
    if (!locked_ || part1 != staging_.data()) return false;
    if (bytes1 > lockBytes1_ || bytes2 > lockBytes2_) return false;
    if (bytes2 != 0 && part2 != staging_.data() + lockBytes1_) return false;
    // The samples are allocated by the first write: many buffers (the sound
    // manager's voices) are made at start-up and only some are ever used.
    if (data_.empty() && (bytes1 != 0 || bytes2 != 0)) data_.assign(size_, 0);
    if (bytes1 != 0) std::memcpy(data_.data() + lockOffset_, staging_.data(), bytes1);
    if (bytes2 != 0) std::memcpy(data_.data(), staging_.data() + lockBytes1_, bytes2);
    locked_ = false;
    if (staging_.capacity() > kStagingKeepBytes) std::vector<uint8_t>().swap(staging_);
    return true;
}

bool SoundBuffer::Play(uint32_t flags) {
    std::lock_guard<std::mutex> guard(mixer_->lock_);
    looping_ = (flags & kPlayLooping) != 0;
    mixer_->StartLocked(this);
    return true;
}

bool SoundBuffer::Stop() {
    std::lock_guard<std::mutex> guard(mixer_->lock_);
    mixer_->StopLocked(this);
    return true;
}

uint32_t SoundBuffer::GetStatus() const {
    std::lock_guard<std::mutex> guard(mixer_->lock_);
    if (!playing_) return 0;
    return kStatusPlaying | (looping_ ? kStatusLooping : 0u);
}

bool SoundBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) const {
    std::lock_guard<std::mutex> guard(mixer_->lock_);
    if (play) *play = PlayByteLocked();
    if (write) *write = WriteByteLocked();
    return true;
}

bool SoundBuffer::SetCurrentPosition(uint32_t offset) {
    std::lock_guard<std::mutex> guard(mixer_->lock_);
    if (offset >= size_) return false;
    uint32_t frame = std::min(offset / format_.blockAlign, frameCount_ - 1);
    position_ = static_cast<uint64_t>(frame) << 32;
    return true;
}

bool SoundBuffer::SetVolume(int32_t level) {
    if (!(caps_ & kBufferCtrlVolume)) return false;
    std::lock_guard<std::mutex> guard(mixer_->lock_);
    volume_ = std::clamp(level, kVolumeSilent, kVolumeFull);
    UpdateGains();
    return true;
}

int32_t SoundBuffer::GetVolume() const {
    std::lock_guard<std::mutex> guard(mixer_->lock_);
    return volume_;
}

bool SoundBuffer::SetPan(int32_t pan) {
    if (!(caps_ & kBufferCtrlPan)) return false;
    std::lock_guard<std::mutex> guard(mixer_->lock_);
    pan_ = std::clamp(pan, kPanLeft, kPanRight);
    UpdateGains();
    return true;
}

bool SoundBuffer::SetFrequency(uint32_t hz) {
    if (!(caps_ & kBufferCtrlFrequency)) return false;
    if (hz != kFrequencyOriginal && (hz < kFrequencyMin || hz > kFrequencyMax)) return false;
    std::lock_guard<std::mutex> guard(mixer_->lock_);
    frequency_ = hz;
    return true;
}

uint32_t SoundBuffer::GetFrequency() const {
    std::lock_guard<std::mutex> guard(mixer_->lock_);
    return frequency_ != kFrequencyOriginal ? frequency_ : format_.samplesPerSec;
}

bool SoundBuffer::Set3DMinDistance(float distance) {
    if (!(caps_ & kBufferCtrl3D)) return false;
    std::lock_guard<std::mutex> guard(mixer_->lock_);
    minDistance_ = distance;
    return true;
}

bool SoundBuffer::AdvanceSilently(uint32_t frames) {
    // The cursor moves exactly as mixing the frames would move it.
    const uint64_t end = static_cast<uint64_t>(frameCount_) << 32;
    uint64_t pos = position_ + StepLocked() * frames;
    if (pos >= end && !looping_) {
        position_ = 0;
        return false;
    }
    position_ = pos % end;
    return true;
}

bool SoundBuffer::MixInto(float* accum, uint32_t frames) {
    // Positional voices advance like any other but are not heard; a 16-bit
    // buffer never written holds silence.
    if ((caps_ & kBufferCtrl3D) || data_.empty()) return AdvanceSilently(frames);
    const uint64_t step = StepLocked();
    const uint8_t* data = data_.data();
    float l = gainLeft_, r = gainRight_;
    switch (format_.channels * 100 + format_.bitsPerSample) {
        case 116:
            return MixVoice<1, 16>(data, frameCount_, &position_, step, looping_, l, r, accum,
                                   frames);
        case 216:
            return MixVoice<2, 16>(data, frameCount_, &position_, step, looping_, l, r, accum,
                                   frames);
        case 108:
            return MixVoice<1, 8>(data, frameCount_, &position_, step, looping_, l, r, accum,
                                  frames);
        default:
            return MixVoice<2, 8>(data, frameCount_, &position_, step, looping_, l, r, accum,
                                  frames);
    }
}

// ------------------------------------------------------------------ mixer

AudioMixer::~AudioMixer() = default;

std::unique_ptr<SoundBuffer> AudioMixer::CreateBuffer(const PcmFormat& format, uint32_t size,
                                                      uint32_t caps, std::string* error) {
    std::string why = CheckPcmFormat(format);
    if (why.empty() && (size < kBufferMinBytes || size > kBufferMaxBytes))
        why = "sound buffer size is outside 4..0x0FFFFFFF bytes";
    if (why.empty() && size < format.blockAlign) why = "sound buffer is smaller than one block";
    if (!why.empty()) {
        if (error) *error = why;
        return nullptr;
    }
    std::unique_ptr<SoundBuffer> buffer(new SoundBuffer(this, format, size, caps));
    buffer->UpdateGains();
    Register(buffer.get());
    return buffer;
}

void AudioMixer::Register(SoundBuffer* buffer) {
    std::lock_guard<std::mutex> guard(lock_);
    buffers_.push_back(buffer);
}

void AudioMixer::Unregister(SoundBuffer* buffer) {
    std::lock_guard<std::mutex> guard(lock_);
    StopLocked(buffer);
    buffers_.erase(std::remove(buffers_.begin(), buffers_.end(), buffer), buffers_.end());
}

void AudioMixer::StartLocked(SoundBuffer* buffer) {
    if (buffer->playing_) return;
    buffer->playing_ = true;
    playing_.push_back(buffer);
}

void AudioMixer::StopLocked(SoundBuffer* buffer) {
    if (!buffer->playing_) return;
    buffer->playing_ = false;
    playing_.erase(std::remove(playing_.begin(), playing_.end(), buffer), playing_.end());
}

void AudioMixer::Mix(int16_t* out, uint32_t frames) {
    std::lock_guard<std::mutex> guard(lock_);
    if (accum_.size() < static_cast<size_t>(frames) * 2)
        accum_.resize(static_cast<size_t>(frames) * 2);
    std::fill(accum_.begin(), accum_.begin() + static_cast<ptrdiff_t>(frames) * 2, 0.0f);
    for (size_t i = 0; i < playing_.size();) {
        SoundBuffer* buffer = playing_[i];
        if (buffer->MixInto(accum_.data(), frames)) {
            ++i;
        } else {
            buffer->playing_ = false;
            playing_.erase(playing_.begin() + static_cast<ptrdiff_t>(i));
        }
    }
    for (size_t i = 0; i < static_cast<size_t>(frames) * 2; ++i) out[i] = ToSample(accum_[i]);
}

void AudioMixer::SetWriteLead(uint32_t frames) {
    std::lock_guard<std::mutex> guard(lock_);
    writeLead_ = frames;
}

uint32_t AudioMixer::WriteLead() const {
    std::lock_guard<std::mutex> guard(lock_);
    return writeLead_;
}

bool SoundBuffer::HoldsSamples() const {
    std::lock_guard<std::mutex> guard(mixer_->lock_);
    return !data_.empty();
}

size_t AudioMixer::PlayingCount() const {
    std::lock_guard<std::mutex> guard(lock_);
    return playing_.size();
}

AudioMixer& GetMixer() {
    static AudioMixer* mixer = new AudioMixer;
    return *mixer;
}

// ----------------------------------------------------------------- device

namespace {

std::mutex g_deviceLock;
bool g_audioInitialised = false;
SDL_AudioDeviceID g_device = 0;

void SDLCALL FillOutput(void* /*userdata*/, Uint8* stream, int length) {
    GetMixer().Mix(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(length) / 4);
}

}  // namespace

bool InitAudio(std::string* error) {
    std::lock_guard<std::mutex> guard(g_deviceLock);
    if (g_audioInitialised) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    g_audioInitialised = true;
    return true;
}

bool OpenAudioOutput(std::string* error) {
    std::lock_guard<std::mutex> guard(g_deviceLock);
    if (g_device != 0) return true;
    if (!g_audioInitialised) {
        if (error) *error = "audio system not initialised";
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(kMixRate);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = FillOutput;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    GetMixer().SetWriteLead(have.samples != 0 ? have.samples : want.samples);
    g_device = device;
    return true;
}

void StartAudioOutput() {
    std::lock_guard<std::mutex> guard(g_deviceLock);
    if (g_device != 0) SDL_PauseAudioDevice(g_device, 0);
}

void CloseAudio() {
    std::lock_guard<std::mutex> guard(g_deviceLock);
    if (g_device != 0) {
        SDL_CloseAudioDevice(g_device);
        g_device = 0;
    }
    if (g_audioInitialised) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_audioInitialised = false;
    }
}

}  // namespace platform
