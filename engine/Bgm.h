// Streamed music: Ogg Vorbis decoded while it plays into a 1 MiB ring per
// stream, with loop points from a side file, fades, delayed starts and
// take-over at the same musical position. A time-critical watcher thread
// refills, starts and fades the playing streams every 16 ms; a decoder
// thread opens requested streams and releases finished ones.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/CriticalSection.h"
#include "engine/HandleManager.h"
#include "engine/Resource.h"
#include "engine/Sound.h"
#include "platform/Threads.h"

struct OggVorbis_File;
class ResourceFile;

constexpr uint32_t kBgmChunkBytes = 0x8000;
constexpr uint32_t kBgmRingBytes = 0x100000;
constexpr int32_t kBgmNoEnd = -1;

// Milliseconds, wrapping like the system tick.
using BgmClock = uint32_t (*)();

// Loop points of a track, from a RIFF wave-metadata side file: the value 16
// bytes after any "cue" is the loop start in samples (a cue chunk's first
// point position), the value 16 bytes after any "adtl" the loop length (the
// first labelled text's sample length); later occurrences win.
struct LoopPoints {
    uint32_t start = 0;
    uint32_t length = 0;
};

class LoopPointFile {
public:
    // Largest side file read; anything bigger is not a loop-point file.
    static constexpr uint32_t kMaxBytes = 1u << 20;

    // Scans every byte; a value that would reach past the end is skipped.
    static LoopPoints Parse(const uint8_t* bytes, size_t size);
    // Loop start and end in seconds, or false (both 0) for no loop: a zero
    // start or length, a zero rate, or an end that wraps to at or before
    // the start.
    static bool ToSeconds(const LoopPoints& points, uint32_t sampleRate, double* loopStart,
                          double* loopEnd);
    // The side file's name: the music path with its last three characters
    // replaced by "sfl"; false for a path of fewer than three.
    static bool SideFileName(const std::string& musicPath, std::string* out);
    // Reads the side file of a music path through the resource layer.
    static bool Load(const char* musicPath, uint32_t sampleRate, double* loopStart,
                     double* loopEnd);
};

// The decoder of one stream: vorbisfile over a resource reader.
class OggStream {
public:
    OggStream();
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    // Closes any previous file, opens the name through the resource layer,
    // starts the decoder, derives the 16-bit wave format and reads the loop
    // points. False (nothing open) when the file is missing or not Vorbis.
    bool Open(const char* name);
    void Close();
    bool IsOpen() const { return open_; }

    // Fills one chunk (kBgmChunkBytes, whole blocks) with 16-bit PCM,
    // jumping back from the loop end to the loop start and keeping the
    // overshoot. Returns the bytes decoded; the rest of the chunk is zero.
    // Fewer than a chunk means the track ended: its end without a loop, a
    // decoding error, or a loop that gives no data.
    uint32_t Decode(uint8_t* chunk);

    // The decoder's position in seconds; 0 when closed.
    double Tell();
    // Seeks to a time (negative counts as 0); false when it fails.
    bool SeekTime(double seconds);

    const WaveFormatEx& GetFormat() const { return format_; }
    double GetLoopStart() const { return loopStart_; }
    double GetLoopEnd() const { return loopEnd_; }  // 0 = no loop

private:
    static size_t ReadCallback(void* buffer, size_t size, size_t count, void* source);
    static int SeekCallback(void* source, int64_t offset, int whence);
    static int CloseCallback(void* source);
    static long TellCallback(void* source);

    std::unique_ptr<ResourceFile> file_;
    uint32_t fileSize_ = 0;
    std::unique_ptr<OggVorbis_File> vorbis_;
    bool open_ = false;
    bool failed_ = false;  // a decoding error ended the track
    uint16_t channels_ = 0;
    uint32_t rate_ = 0;
    double loopStart_ = 0.0;
    double loopEnd_ = 0.0;
    WaveFormatEx format_{};
};

class BgmManager;

// One music stream. Every operation but the file open runs under the music
// lock of its manager.
class BgmBuffer {
public:
    static constexpr int32_t kStatePlay = 0;
    static constexpr int32_t kStateStopped = 3;

    BgmBuffer();
    ~BgmBuffer();  // unlinks, releases the ring, closes the decoder
    BgmBuffer(const BgmBuffer&) = delete;
    BgmBuffer& operator=(const BgmBuffer&) = delete;

    // Name, volume and master copy; stopped, no fade, closed, unlinked.
    void Prepare(const char* name, float volume, float master);
    // Opens the file and the ring and decodes the first chunk; starts the
    // ring when play was asked for and no delay is pending. lock guards the
    // steps after the file open (null: the caller holds it or needs none).
    bool Open(CCriticalSection* lock = nullptr);
    // One watcher tick; true when the stream has finished.
    bool Refill();
    // This stream continues where the other one plays (same format).
    void TakeOver(BgmBuffer* other);
    // Ramps from the current volume to target over duration ms starting
    // delay ms from now; a duration of 0 or less sets the target at once.
    void SetFade(int32_t duration, int32_t delay, float target, bool stopAtEnd);

    void SetClock(BgmClock clock) { clock_ = clock; }

    const std::string& GetName() const { return name_; }
    int32_t GetState() const { return state_; }
    bool IsOpened() const { return opened_; }
    float GetVolume() const { return volume_; }
    uint32_t GetStartTime() const { return startTime_; }
    uint32_t GetFadeDuration() const { return fadeDuration_; }
    uint32_t GetLastChunk() const { return last_; }
    uint32_t GetNextChunk() const { return next_; }
    int32_t GetEnd() const { return end_; }
    bool HasWaiter() const { return backLink_ != nullptr; }
    CDSBuffer& Ring() { return ring_; }
    OggStream& Stream() { return ogg_; }

private:
    friend class BgmManager;

    uint32_t Now() const { return clock_(); }
    void ApplyVolume();
    // Decodes one chunk into the ring at next, notes the end, advances.
    void FillChunk();
    void Unlink();

    std::string name_;
    int32_t state_ = kStateStopped;
    bool opened_ = false;
    CDSBuffer ring_;
    OggStream ogg_;
    uint32_t last_ = 0;
    uint32_t next_ = 0;
    int32_t end_ = kBgmNoEnd;
    uint32_t startTime_ = 0;
    uint32_t fadeStart_ = 0;
    uint32_t fadeDuration_ = 0;
    float volume_ = 1.0f;
    float fadeFrom_ = 1.0f;
    float fadeTarget_ = 1.0f;
    bool stopAtEnd_ = false;
    float master_ = 1.0f;
    BgmBuffer* link_ = nullptr;      // the stream this one takes over from
    BgmBuffer* backLink_ = nullptr;  // the stream waiting to take over from this one

    BgmClock clock_;
    std::vector<uint8_t> chunk_;
};

class BgmManager {
public:
    BgmManager();
    ~BgmManager();  // stops the threads
    BgmManager(const BgmManager&) = delete;
    BgmManager& operator=(const BgmManager&) = delete;

    void StartThreads();
    // Joins both threads and releases every listed stream.
    void StopThreads();

    ManagedHandle CreateStream();
    // False only for an unknown handle.
    bool Open(ManagedHandle handle, const char* fileName, bool async, float volume);
    void Play(ManagedHandle handle, uint32_t delayMs);
    // Stops the ring and drops a start still pending; the stream stays listed.
    void Stop(ManagedHandle handle);
    void FadeOut(ManagedHandle handle, int32_t duration, int32_t delay, bool stopAtEnd);
    void FadeTo(ManagedHandle handle, int32_t duration, int32_t delay, float target);
    // handle takes over from other at the position other plays.
    void PlaySynced(ManagedHandle handle, ManagedHandle other);
    void SetMasterVolume(float volume);
    float GetMasterVolume();

    // One watcher tick and one decoder pass, as the threads run them; for
    // callers that drive the manager without its threads.
    void RefillStreams();
    void ServiceRequests();

    // Time source of streams created from now on (the system tick by default).
    void SetClock(BgmClock clock) { clock_ = clock; }
    // Inspection: hold Lock() while the threads run.
    BgmBuffer* GetStream(ManagedHandle handle) { return streams_.Get(handle); }
    CCriticalSection& Lock() { return musicLock_; }
    bool IsInPlayingList(ManagedHandle handle);
    size_t PendingCount();  // open requests and finished streams not yet handled

private:
    struct OpenRequest {
        ManagedHandle handle;
        std::string name;
        bool async;
        float volume;
    };

    static uint32_t WatchStreams(void* self);
    static uint32_t DecodeRequests(void* self);
    void MarkFinished(ManagedHandle handle);

    ThreadHandle watcher_;
    ThreadHandle decoder_;
    platform::Event watcherEvent_;
    platform::Event decoderEvent_;
    std::atomic<bool> running_{false};

    // One open or release of a stream at a time, whichever thread asks: a
    // stream opened on the caller's thread while the decoder opens or
    // releases it would have its file and ring replaced under it. Taken
    // before the music lock and the request lock.
    std::mutex openLock_;
    CCriticalSection musicLock_;
    CHandleManagerEx<BgmBuffer> streams_;
    std::vector<ManagedHandle> playing_;     // under the music lock
    void WatchStream(ManagedHandle handle);  // under the music lock
    std::mutex requestLock_;
    std::deque<OpenRequest> requests_;
    std::mutex finishedLock_;
    std::deque<ManagedHandle> finished_;

    float masterVolume_ = 1.0f;  // under the music lock
    float scale_ = 1.0f;
    BgmClock clock_;
};

extern BgmManager g_bgmManager;
