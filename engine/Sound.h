// Sound output and the sound-effect manager: the DirectSound-shaped start-up
// over the platform mixer, the buffer wrappers (which also hold every music
// ring, engine/Bgm.h) and the manager of loaded effects with its master
// volume.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/CriticalSection.h"
#include "engine/HandleManager.h"
#include "engine/Resource.h"
#include "platform/Audio.h"

// Option bit 0 asks for a positional primary buffer with a listener.
constexpr uint32_t kSoundOption3D = 1u;

// Starts sound output on the default device; each failure shows its box
// (caption "DSound-Error") and returns false.
bool InitDirectSound(void* window, uint32_t options);
void ReleaseDirectSound();

// Volume 0..1 to hundredths of a decibel: the integer part of
// 3322.0001220703125 x log10(v) (the logarithm rounded to float), clamped to
// -10000..0; 0, negative and NaN volumes give -10000.
int32_t VolumeToAttenuation(float volume);
// What every caller sets: -10000 (silence) at or below 0.002, else
// VolumeToAttenuation.
int32_t AttenuationForVolume(float volume);

class CDSBuffer {
public:
    CDSBuffer() = default;
    // A buffer of size bytes in the format, with volume control, heard also
    // while the window has no focus; silent at first. The old one is kept
    // until the new one exists.
    virtual bool Create(const WaveFormatEx& format, uint32_t size);
    virtual ~CDSBuffer();
    CDSBuffer(const CDSBuffer&) = delete;
    CDSBuffer& operator=(const CDSBuffer&) = delete;

    // Releases the old buffer and makes one of size bytes holding data
    // (silence when data is null).
    bool CreateFromData(uint32_t size, const WaveFormatEx& format, const void* data);
    // Releases the old buffer and loads a wave resource into a new one.
    bool LoadWave(const char* path);
    void Release();

    // Stops the buffer when it reports playing.
    void Stop();
    // In hundredths of a decibel; nothing without a buffer.
    void SetVolume(int32_t attenuation);

    // The operations below do nothing and return false (or 0) without a buffer.
    bool Play(bool looping);
    bool IsPlaying() const;
    bool GetCurrentPosition(uint32_t* play, uint32_t* write) const;
    bool SetCurrentPosition(uint32_t offset);
    int32_t GetVolume() const;
    // Copies bytes into the buffer from offset on, wrapping at its end
    // (lock, copy into the one or two parts, unlock).
    bool Write(uint32_t offset, const void* data, uint32_t bytes);
    // Sets every byte to zero.
    bool Clear();

    bool HasBuffer() const { return buffer_ != nullptr; }
    uint32_t GetSize() const { return size_; }
    platform::SoundBuffer* Get() const { return buffer_.get(); }

protected:
    // The step shared by both kinds of buffer; shows its box on failure.
    bool CreateSecondary(const WaveFormatEx& format, uint32_t size, uint32_t caps);

    std::unique_ptr<platform::SoundBuffer> buffer_;
    uint32_t size_ = 0;
};

// A positional buffer: created with the 3D control, minimum distance 3.0.
// The game creates them and never plays them; the mixer keeps them silent.
class CDS3DBuffer : public CDSBuffer {
public:
    bool Create(const WaveFormatEx& format, uint32_t size) override;
    ~CDS3DBuffer() override = default;

    // The positional interface of the same buffer, null without one.
    platform::SoundBuffer* Get3D() const;
};

class CWaveBuffer;

class SoundManager {
public:
    static constexpr int kVoiceCount = 32;
    static constexpr uint32_t kVoiceBytes = 262144;

    SoundManager() = default;
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // The 32 voices and 32 positional voices, silent (PCM mono 44,100 Hz
    // 16-bit); master volume 1.0. Always true.
    bool Init();
    // Releases the voices' buffers; their objects stay.
    void Shutdown();

    // 0 when the file cannot be loaded.
    ManagedHandle LoadSound(const char* fileName);
    // False for 0 or a handle the table does not hold.
    bool FreeSound(ManagedHandle handle);
    // Clamped to 0..1; applied to the voices at once, to loaded sounds only
    // through SetVolume.
    void SetMasterVolume(float volume);
    float GetMasterVolume();
    // The sound's level becomes the attenuation of master x volume.
    void SetVolume(ManagedHandle handle, float volume);
    // Restarts the sound from its start, once.
    void Play(ManagedHandle handle);

    // The loaded sound's buffer (null for 0 or a stale handle); the voices.
    CDSBuffer* GetSound(ManagedHandle handle);
    CDSBuffer& Voice(int index) { return voices_[index]; }
    CDS3DBuffer& Voice3D(int index) { return voices3D_[index]; }

private:
    CHandleManager<CWaveBuffer*> waveBuffers_;
    CHandleManager<CDSBuffer*> sounds_;
    CDSBuffer voices_[kVoiceCount];
    CDS3DBuffer voices3D_[kVoiceCount];
    float masterVolume_ = 1.0f;

    // Loads run on loader threads while the game loop plays: a sound is not
    // freed while another thread is using it.
    CCriticalSection lock_;
    std::vector<ManagedHandle> live_;
};

extern SoundManager g_soundManager;
