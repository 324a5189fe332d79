#include "engine/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/Audio.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

SoundManager g_soundManager;

namespace {

void SoundError(const char* utf8) {
    platform::ShowErrorBox(platform::Utf8ToCp932(utf8), "DSound-Error");
}

bool ToPcmFormat(const WaveFormatEx& wave, platform::PcmFormat* pcm, std::string* error) {
    if (wave.formatTag != 1) {
        *error = "sound is not PCM";
        return false;
    }
    pcm->channels = wave.channels;
    pcm->samplesPerSec = wave.samplesPerSec;
    pcm->bitsPerSample = wave.bitsPerSample;
    pcm->blockAlign = wave.blockAlign;
    *error = platform::CheckPcmFormat(*pcm);
    return error->empty();
}

struct DirectSoundState {
    bool created = false;
    bool listener = false;
};
DirectSoundState g_directSound;

}  // namespace

bool InitDirectSound(void* /*window*/, uint32_t options) {
    std::string error;
    if (!platform::InitAudio(&error)) {
        SoundError("DirectSoundオブジェクトの作成に失敗");
        return false;
    }
    if (!platform::OpenAudioOutput(&error)) {
        platform::CloseAudio();
        SoundError("DirectSoundオブジェクトの初期化に失敗");
        return false;
    }
    // The mixer shares the device with nobody, so any cooperative level
    // holds; the primary buffer is the device's output itself, and the
    // listener of a positional one has nothing to place.
    g_directSound.created = true;
    g_directSound.listener = (options & kSoundOption3D) != 0;
    platform::StartAudioOutput();
    return true;
}

void ReleaseDirectSound() {
    g_directSound.listener = false;
    if (!g_directSound.created) return;
    platform::CloseAudio();
    g_directSound.created = false;
}

int32_t VolumeToAttenuation(float volume) {
    float lg = static_cast<float>(std::log10(static_cast<double>(volume)));
    double level = 3322.0001220703125 * static_cast<double>(lg);
    // Also catches log10 of 0 (-inf) and of negatives (NaN).
    if (!(level > -10000.0)) return -10000;
    if (level > 0.0) return 0;
    return static_cast<int32_t>(level);
}

int32_t AttenuationForVolume(float volume) {
    // Compared in float, so a volume stored as 0.002f counts as silent.
    return volume <= 0.002f ? -10000 : VolumeToAttenuation(volume);
}

// ------------------------------------------------------------ CDSBuffer

CDSBuffer::~CDSBuffer() = default;

bool CDSBuffer::CreateSecondary(const WaveFormatEx& format, uint32_t size, uint32_t caps) {
    platform::PcmFormat pcm;
    std::string error;
    std::unique_ptr<platform::SoundBuffer> buffer;
    if (ToPcmFormat(format, &pcm, &error))
        buffer = platform::GetMixer().CreateBuffer(pcm, size, caps, &error);
    if (!buffer) {
        std::fprintf(stderr, "sound: %s\n", error.c_str());
        SoundError("テンポラリバッファの生成に失敗");
        return false;
    }
    buffer_ = std::move(buffer);
    size_ = size;
    return true;
}

bool CDSBuffer::Create(const WaveFormatEx& format, uint32_t size) {
    // Volume control; heard without the focus and with precise cursors,
    // which is all the mixer offers anyway.
    return CreateSecondary(format, size, platform::kBufferCtrlVolume);
}

bool CDSBuffer::CreateFromData(uint32_t size, const WaveFormatEx& format, const void* data) {
    Release();
    if (!Create(format, size)) return false;
    // A new buffer is silent already; data is copied in as any writer would.
    if (data && !Write(0, data, size)) {
        SoundError("バッファのロックに失敗");
        return false;
    }
    size_ = size;
    return true;
}

bool CDSBuffer::LoadWave(const char* path) {
    Release();
    WaveData wave;
    if (!LoadWaveResource(wave, path)) return false;
    if (!Create(wave.format, wave.size)) return false;
    if (!Write(0, wave.data.get(), wave.size)) {
        SoundError("バッファのロックに失敗");
        return false;
    }
    return true;
}

void CDSBuffer::Release() {
    buffer_.reset();
    size_ = 0;
}

void CDSBuffer::Stop() {
    if (buffer_ && (buffer_->GetStatus() & platform::kStatusPlaying)) buffer_->Stop();
}

void CDSBuffer::SetVolume(int32_t attenuation) {
    if (buffer_) buffer_->SetVolume(attenuation);
}

bool CDSBuffer::Play(bool looping) {
    return buffer_ && buffer_->Play(looping ? platform::kPlayLooping : 0u);
}

bool CDSBuffer::IsPlaying() const {
    return buffer_ && (buffer_->GetStatus() & platform::kStatusPlaying) != 0;
}

bool CDSBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) const {
    return buffer_ && buffer_->GetCurrentPosition(play, write);
}

bool CDSBuffer::SetCurrentPosition(uint32_t offset) {
    return buffer_ && buffer_->SetCurrentPosition(offset);
}

int32_t CDSBuffer::GetVolume() const {
    return buffer_ ? buffer_->GetVolume() : platform::kVolumeSilent;
}

bool CDSBuffer::Write(uint32_t offset, const void* data, uint32_t bytes) {
    if (!buffer_ || !data) return false;
    void* part1 = nullptr;
    void* part2 = nullptr;
    uint32_t bytes1 = 0, bytes2 = 0;
    if (!buffer_->Lock(offset, bytes, &part1, &bytes1, &part2, &bytes2)) return false;
    std::memcpy(part1, data, bytes1);
    if (bytes2 != 0) std::memcpy(part2, static_cast<const uint8_t*>(data) + bytes1, bytes2);
    return buffer_->Unlock(part1, bytes1, part2, bytes2);
}

bool CDSBuffer::Clear() {
    if (!buffer_) return false;
    void* part1 = nullptr;
    void* part2 = nullptr;
    uint32_t bytes1 = 0, bytes2 = 0;
    if (!buffer_->Lock(0, 0, &part1, &bytes1, &part2, &bytes2, platform::kLockEntireBuffer))
        return false;
    std::memset(part1, 0, bytes1);
    if (bytes2 != 0) std::memset(part2, 0, bytes2);
    return buffer_->Unlock(part1, bytes1, part2, bytes2);
}

bool CDS3DBuffer::Create(const WaveFormatEx& format, uint32_t size) {
    if (!CreateSecondary(format, size, platform::kBufferCtrlVolume | platform::kBufferCtrl3D))
        return false;
    platform::SoundBuffer* positional = Get3D();
    if (!positional) {
        SoundError("DirectSound3DBuffer8の取得に失敗");
        Release();
        return false;
    }
    positional->Set3DMinDistance(3.0f);
    return true;
}

platform::SoundBuffer* CDS3DBuffer::Get3D() const {
    return buffer_ && (buffer_->Caps() & platform::kBufferCtrl3D) ? buffer_.get() : nullptr;
}

// --------------------------------------------------------- SoundManager

SoundManager::~SoundManager() {
    for (ManagedHandle handle : live_) {
        CDSBuffer** slot = sounds_.Get(handle);
        if (slot) delete *slot;
    }
}

bool SoundManager::Init() {
    WaveFormatEx format{};
    format.formatTag = 1;
    format.channels = 1;
    format.samplesPerSec = 44100;
    format.avgBytesPerSec = 88200;
    format.blockAlign = 2;
    format.bitsPerSample = 16;
    for (int i = 0; i < kVoiceCount; ++i) {
        voices_[i].CreateFromData(kVoiceBytes, format, nullptr);
        voices3D_[i].CreateFromData(kVoiceBytes, format, nullptr);
    }
    SetMasterVolume(1.0f);
    return true;
}

void SoundManager::Shutdown() {
    for (int i = 0; i < kVoiceCount; ++i) {
        voices_[i].Release();
        voices3D_[i].Release();
    }
}

ManagedHandle SoundManager::LoadSound(const char* fileName) {
    // Decoding the file is the slow part; it runs outside the lock.
    auto buffer = std::make_unique<CDSBuffer>();
    if (!fileName || !buffer->LoadWave(fileName)) return 0;

    lock_.Enter();
    ScopedLock guard(&lock_);
    buffer->SetVolume(AttenuationForVolume(masterVolume_));
    ManagedHandle handle = 0;
    CDSBuffer** slot = sounds_.Allocate(&handle);
    *slot = buffer.release();
    live_.push_back(handle);
    return handle;
}

bool SoundManager::FreeSound(ManagedHandle handle) {
    if (handle == 0) return false;
    lock_.Enter();
    ScopedLock guard(&lock_);
    CDSBuffer** slot = sounds_.Get(handle);
    if (!slot) return false;
    delete *slot;
    *slot = nullptr;
    sounds_.Free(handle);
    live_.erase(std::remove(live_.begin(), live_.end(), handle), live_.end());
    return true;
}

void SoundManager::SetMasterVolume(float volume) {
    // NaN counts as silence.
    volume = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
    lock_.Enter();
    ScopedLock guard(&lock_);
    masterVolume_ = volume;
    int32_t level = AttenuationForVolume(volume);
    for (int i = 0; i < kVoiceCount; ++i) {
        voices_[i].SetVolume(level);
        voices3D_[i].SetVolume(level);
    }
}

float SoundManager::GetMasterVolume() {
    lock_.Enter();
    ScopedLock guard(&lock_);
    return masterVolume_;
}

void SoundManager::SetVolume(ManagedHandle handle, float volume) {
    if (handle == 0) return;
    lock_.Enter();
    ScopedLock guard(&lock_);
    CDSBuffer** slot = sounds_.Get(handle);
    if (!slot || !*slot) return;  // a stale handle counts as 0
    (*slot)->SetVolume(AttenuationForVolume(masterVolume_ * volume));
}

void SoundManager::Play(ManagedHandle handle) {
    if (handle == 0) return;
    lock_.Enter();
    ScopedLock guard(&lock_);
    CDSBuffer** slot = sounds_.Get(handle);
    if (!slot || !*slot) return;
    CDSBuffer* sound = *slot;
    sound->Stop();
    sound->SetCurrentPosition(0);
    sound->Play(false);
}

CDSBuffer* SoundManager::GetSound(ManagedHandle handle) {
    lock_.Enter();
    ScopedLock guard(&lock_);
    CDSBuffer** slot = sounds_.Get(handle);
    return slot ? *slot : nullptr;
}
