#include "engine/Bgm.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cfenv>
#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/ByteOrder.h"
#include "engine/FileAccess.h"

BgmManager g_bgmManager;

namespace {

// The decoder's float-to-integer steps assume round-to-nearest; a thread
// started from the game loop inherits its upward rounding, under which
// decoding gives other samples and can index past the codebooks.
class NearestRounding {
public:
    NearestRounding() : saved_(std::fegetround()) {
        if (saved_ != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    }
    ~NearestRounding() {
        if (saved_ != FE_TONEAREST) std::fesetround(saved_);
    }
    NearestRounding(const NearestRounding&) = delete;
    NearestRounding& operator=(const NearestRounding&) = delete;

private:
    int saved_;
};

// A damaged stream may report a few holes in a row; more than this many
// without data in between ends the track instead of spinning.
constexpr int kMaxHolesInARow = 64;

uint32_t NonZeroTime(uint32_t t) { return t != 0 ? t : 1; }

bool TimeReached(uint32_t now, uint32_t t) { return static_cast<int32_t>(now - t) >= 0; }

class OptionalLock {
public:
    explicit OptionalLock(CCriticalSection* lock) : lock_(lock) {
        if (lock_) lock_->Enter();
    }
    ~OptionalLock() {
        if (lock_) lock_->Leave();
    }
    OptionalLock(const OptionalLock&) = delete;
    OptionalLock& operator=(const OptionalLock&) = delete;

private:
    CCriticalSection* lock_;
};

}  // namespace

// ---------------------------------------------------------- loop points

LoopPoints LoopPointFile::Parse(const uint8_t* bytes, size_t size) {
    LoopPoints points;
    if (!bytes) return points;
    for (size_t i = 0; i + 3 <= size; ++i) {
        // Each value sits 16 bytes after its tag; one that would run past
        // the end of the file is not there.
        bool fits = size - i >= 20;
        if (bytes[i] == 'c' && bytes[i + 1] == 'u' && bytes[i + 2] == 'e') {
            if (fits) points.start = LoadU32LE(bytes + i + 16);
        } else if (bytes[i] == 'a' && i + 4 <= size && std::memcmp(bytes + i, "adtl", 4) == 0) {
            if (fits) points.length = LoadU32LE(bytes + i + 16);
        }
    }
    return points;
}

bool LoopPointFile::ToSeconds(const LoopPoints& points, uint32_t sampleRate, double* loopStart,
                              double* loopEnd) {
    *loopStart = 0.0;
    *loopEnd = 0.0;
    if (points.start == 0 || points.length == 0 || sampleRate == 0) return false;
    uint32_t end = points.start + points.length;  // unsigned, as stored
    // A sum that wrapped would send every jump forward until the decoder
    // ran off the track; such a file has no usable loop.
    if (end <= points.start) return false;
    *loopStart = static_cast<double>(points.start) / sampleRate;
    *loopEnd = static_cast<double>(end) / sampleRate;
    return true;
}

bool LoopPointFile::SideFileName(const std::string& musicPath, std::string* out) {
    if (musicPath.size() < 3) return false;
    *out = musicPath.substr(0, musicPath.size() - 3) + "sfl";
    return true;
}

bool LoopPointFile::Load(const char* musicPath, uint32_t sampleRate, double* loopStart,
                         double* loopEnd) {
    *loopStart = 0.0;
    *loopEnd = 0.0;
    std::string name;
    if (!musicPath || !SideFileName(musicPath, &name)) return false;
    ResourceFile file;
    if (!file.Open(name.c_str())) return false;
    uint32_t size = file->GetSize();
    if (size > kMaxBytes) {
        std::fprintf(stderr,
                     "music: %s is too large for a loop-point file; the track does not loop\n",
                     name.c_str());
        return false;
    }
    std::vector<uint8_t> bytes(size);
    uint32_t got = 0;
    while (got < size) {
        if (!file->Read(bytes.data() + got, size - got) || file->GetBytesRead() == 0) break;
        got += std::min(file->GetBytesRead(), size - got);
    }
    return ToSeconds(Parse(bytes.data(), got), sampleRate, loopStart, loopEnd);
}

// ------------------------------------------------------------ OggStream

OggStream::OggStream() : vorbis_(std::make_unique<OggVorbis_File>()) {}

OggStream::~OggStream() { Close(); }

size_t OggStream::ReadCallback(void* buffer, size_t size, size_t count, void* source) {
    auto* self = static_cast<OggStream*>(source);
    if (!self->file_ || size == 0 || count == 0) return 0;
    size_t want = count > SIZE_MAX / size ? SIZE_MAX : size * count;
    if (want > UINT32_MAX) want = UINT32_MAX;
    CFileReader* reader = self->file_->Get();
    if (!reader->Read(buffer, static_cast<uint32_t>(want))) return 0;
    size_t got = std::min<size_t>(reader->GetBytesRead(), want);
    return got / size;
}

int OggStream::SeekCallback(void* source, int64_t offset, int whence) {
    auto* self = static_cast<OggStream*>(source);
    if (!self->file_) return -1;
    CFileReader* reader = self->file_->Get();
    int64_t base;
    switch (whence) {
        case SEEK_SET: base = 0; break;
        case SEEK_CUR: base = reader->Seek(0, 1); break;
        case SEEK_END: base = self->fileSize_; break;
        default: return -1;
    }
    // Every target stays inside the file, so readers never see a position
    // before the start or past the end.
    if (offset < -base || offset > static_cast<int64_t>(self->fileSize_) - base) return -1;
    int64_t target = base + offset;
    if (target > INT32_MAX) return -1;
    reader->Seek(static_cast<int32_t>(target), 0);
    return 0;
}

int OggStream::CloseCallback(void* source) {
    static_cast<OggStream*>(source)->file_.reset();
    return 0;
}

long OggStream::TellCallback(void* source) {
    auto* self = static_cast<OggStream*>(source);
    if (!self->file_) return -1;
    return static_cast<long>(self->file_->Get()->Seek(0, 1));
}

bool OggStream::Open(const char* name) {
    Close();
    if (!name) return false;
    auto file = std::make_unique<ResourceFile>();
    if (!file->Open(name)) return false;
    file_ = std::move(file);
    fileSize_ = file_->Get()->GetSize();

    ov_callbacks callbacks{};
    callbacks.read_func = ReadCallback;
    callbacks.seek_func = SeekCallback;
    callbacks.close_func = CloseCallback;
    callbacks.tell_func = TellCallback;
    NearestRounding rounding;
    if (ov_open_callbacks(this, vorbis_.get(), nullptr, 0, callbacks) < 0) {
        // A failed open leaves the source to us.
        file_.reset();
        return false;
    }
    vorbis_info* info = ov_info(vorbis_.get(), -1);
    uint64_t bytesPerSecond =
        info ? static_cast<uint64_t>(info->channels) * 2u * static_cast<uint64_t>(info->rate) : 0;
    if (!info || info->channels <= 0 || info->channels > 255 || info->rate <= 0 ||
        bytesPerSecond > UINT32_MAX) {
        std::fprintf(stderr, "music: %s has no usable stream format\n", name);
        ov_clear(vorbis_.get());
        file_.reset();
        return false;
    }
    channels_ = static_cast<uint16_t>(info->channels);
    rate_ = static_cast<uint32_t>(info->rate);
    format_ = WaveFormatEx{};
    format_.formatTag = 1;
    format_.channels = channels_;
    format_.samplesPerSec = rate_;
    format_.bitsPerSample = 16;
    format_.blockAlign = static_cast<uint16_t>(channels_ * 2);
    format_.avgBytesPerSec = static_cast<uint32_t>(bytesPerSecond);
    open_ = true;
    failed_ = false;
    LoopPointFile::Load(name, rate_, &loopStart_, &loopEnd_);
    return true;
}

void OggStream::Close() {
    if (open_) ov_clear(vorbis_.get());  // closes the reader through the callback
    open_ = false;
    failed_ = false;
    file_.reset();
    loopStart_ = 0.0;
    loopEnd_ = 0.0;
}

double OggStream::Tell() {
    if (!open_) return 0.0;
    NearestRounding rounding;
    double t = ov_time_tell(vorbis_.get());
    return t > 0.0 ? t : 0.0;
}

bool OggStream::SeekTime(double seconds) {
    if (!open_) return false;
    NearestRounding rounding;
    if (!(seconds > 0.0)) seconds = 0.0;
    // The decoder truncates time x rate to a sample; aiming half a sample
    // later makes a time computed from sample counts land on that sample
    // despite rounding in the arithmetic.
    return ov_time_seek(vorbis_.get(), seconds + 0.5 / rate_) == 0;
}

uint32_t OggStream::Decode(uint8_t* chunk) {
    NearestRounding rounding;
    uint32_t filled = 0;
    if (open_ && !failed_) {
        OggVorbis_File* vf = vorbis_.get();
        const uint32_t want = kBgmChunkBytes / format_.blockAlign * format_.blockAlign;
        int holes = 0;
        bool jumped = false;  // the last thing done was a loop seek
        while (filled < want) {
            int link = 0;
            int ask = static_cast<int>(std::min<uint32_t>(4096, want - filled));
            long n = ov_read(vf, reinterpret_cast<char*>(chunk + filled), ask, 0, 2, 1, &link);
            if (n == OV_HOLE) {
                if (++holes > kMaxHolesInARow) {
                    failed_ = true;
                    break;
                }
                continue;
            }
            if (n < 0) {
                failed_ = true;  // damaged beyond the decoder's repair
                break;
            }
            if (n == 0) {
                if (loopEnd_ <= 0.0) break;  // the end of an unlooped track
                // A loop that gives no data, or a failed seek, ends the track
                // rather than seeking forever.
                if (jumped || !SeekTime(0.0)) {
                    failed_ = true;
                    break;
                }
                jumped = true;
                continue;
            }
            vorbis_info* info = ov_info(vf, -1);
            if (!info || info->channels != channels_ ||
                static_cast<uint32_t>(info->rate) != rate_) {
                failed_ = true;  // a chained stream changed format: the ring cannot take it
                break;
            }
            filled += static_cast<uint32_t>(n);
            holes = 0;
            jumped = false;
            if (loopEnd_ > 0.0) {
                double position = ov_time_tell(vf);
                if (position > loopEnd_) {
                    // Keep the overshoot: continue as far after the loop
                    // start as the block ran past the loop end.
                    if (!SeekTime(position - loopEnd_ + loopStart_)) {
                        failed_ = true;
                        break;
                    }
                    jumped = true;
                }
            }
        }
    }
    std::memset(chunk + filled, 0, kBgmChunkBytes - filled);
    return filled;
}

// ------------------------------------------------------------ BgmBuffer

BgmBuffer::BgmBuffer() : clock_(platform::GetTickMs), chunk_(kBgmChunkBytes) {}

BgmBuffer::~BgmBuffer() {
    Unlink();
    ring_.Release();
    ogg_.Close();
}

void BgmBuffer::Unlink() {
    if (link_) {
        if (link_->backLink_ == this) link_->backLink_ = nullptr;
        link_ = nullptr;
    }
    if (backLink_) {
        if (backLink_->link_ == this) backLink_->link_ = nullptr;
        backLink_ = nullptr;
    }
}

void BgmBuffer::Prepare(const char* name, float volume, float master) {
    name_ = name ? name : "";
    volume_ = volume;
    master_ = master;
    state_ = kStateStopped;
    fadeDuration_ = 0;
    stopAtEnd_ = false;
    opened_ = false;
    startTime_ = 0;
    Unlink();
}

void BgmBuffer::ApplyVolume() { ring_.SetVolume(AttenuationForVolume(master_ * volume_)); }

void BgmBuffer::FillChunk() {
    uint32_t bytes = ogg_.Decode(chunk_.data());
    ring_.Write(next_, chunk_.data(), kBgmChunkBytes);
    if (bytes < kBgmChunkBytes && end_ == kBgmNoEnd)
        end_ = static_cast<int32_t>((last_ + bytes) % kBgmRingBytes);
    last_ = next_;
    next_ = (next_ + kBgmChunkBytes) % kBgmRingBytes;
}

bool BgmBuffer::Open(CCriticalSection* lock) {
    {
        // Opened twice: the watcher leaves it alone while the file and the
        // ring are replaced.
        OptionalLock guard(lock);
        opened_ = false;
    }
    if (!ogg_.Open(name_.c_str())) return false;
    // A new ring is silent. Without one the stream is open but plays nothing.
    ring_.Release();
    if (!ring_.Create(ogg_.GetFormat(), kBgmRingBytes)) {
        // A format the mixer cannot play (e.g. more than two channels): the
        // stream is not opened, so it never sits in the playing list forever.
        ogg_.Close();
        return false;
    }

    // The rest races the manager's calls (take-over, play) on other threads.
    OptionalLock guard(lock);
    ApplyVolume();
    ring_.SetCurrentPosition(0);
    last_ = 0;
    next_ = 0;
    end_ = kBgmNoEnd;
    // A fade set while the file was opening runs in full from now; one set
    // to begin later (a cross-fade's fade-in) keeps its delay.
    if (fadeDuration_ != 0 && !TimeReached(fadeStart_, Now())) fadeStart_ = Now();
    opened_ = true;

    if (state_ != kStatePlay) {
        Refill();  // the first chunk is decoded ahead
        return true;
    }
    if (startTime_ != 0 && !TimeReached(Now(), startTime_)) return true;  // the watcher starts it
    startTime_ = 0;
    if (link_) {
        TakeOver(link_);
    } else {
        Refill();
        ring_.Play(true);
    }
    return true;
}

bool BgmBuffer::Refill() {
    if (!opened_) return false;
    const uint32_t now = Now();
    uint32_t play = 0, write = 0;
    const bool hasRing = ring_.GetCurrentPosition(&play, &write);

    if (hasRing && end_ == kBgmNoEnd) {
        // Decode when the write cursor has entered the chunk filled last.
        uint32_t top = next_ + (last_ >= next_ ? kBgmRingBytes : 0);
        uint32_t w = write < last_ ? write + kBgmRingBytes : write;
        if (w >= last_ && w < top) FillChunk();
    }
    if (hasRing && end_ != kBgmNoEnd) {
        // Finished once the play cursor is past the end but not yet past the
        // data: distances taken around the ring from the end.
        uint32_t sincePlay = (play - static_cast<uint32_t>(end_)) % kBgmRingBytes;
        uint32_t sinceNext = (next_ - static_cast<uint32_t>(end_)) % kBgmRingBytes;
        if (sincePlay > 0 && sincePlay < sinceNext) {
            ring_.Stop();
            return backLink_ == nullptr;
        }
    }

    if (startTime_ != 0) {
        if (TimeReached(now, startTime_)) {
            if (!ring_.IsPlaying()) ring_.Play(true);
            startTime_ = 0;
            if (!TimeReached(fadeStart_, now)) fadeStart_ = now;
            return false;
        }
        return stopAtEnd_ && backLink_ == nullptr;
    }

    if (fadeDuration_ != 0 && TimeReached(now, fadeStart_)) {
        float p = static_cast<float>(now - fadeStart_) / static_cast<float>(fadeDuration_);
        if (p >= 1.0f) {
            volume_ = fadeTarget_;
            ApplyVolume();
            if (stopAtEnd_) {
                // Kept until the stream taking over from it has done so.
                if (backLink_ == nullptr) return true;
            } else {
                fadeDuration_ = 0;
            }
        } else if (p > 0.0f) {
            volume_ = fadeFrom_ + p * (fadeTarget_ - fadeFrom_);
            ApplyVolume();
        }
    }
    return false;
}

void BgmBuffer::TakeOver(BgmBuffer* other) {
    if (!other || other == this) return;
    state_ = kStatePlay;
    if (!opened_) {
        // Completed by Open. Any earlier pairing of either stream is undone
        // so that each stream is linked to one partner at most.
        if (link_ && link_ != other && link_->backLink_ == this) link_->backLink_ = nullptr;
        if (other->backLink_ && other->backLink_ != this && other->backLink_->link_ == other)
            other->backLink_->link_ = nullptr;
        link_ = other;
        other->backLink_ = this;
        return;
    }
    struct Done {
        BgmBuffer* self;
        BgmBuffer* other;
        ~Done() {
            if (self->link_ == other) self->link_ = nullptr;
            if (other->backLink_ == self) other->backLink_ = nullptr;
        }
    } done{this, other};

    // Nothing to take over from yet: this stream goes on as it is.
    if (!other->opened_) return;
    ring_.Stop();
    ring_.Clear();

    uint32_t a = 0;
    other->ring_.GetCurrentPosition(&a, nullptr);
    double t = other->ogg_.Tell();
    int64_t last = other->last_;
    int64_t next = other->next_;
    end_ = other->end_;
    if (last < a) last += kBgmRingBytes;
    if (next < a) next += kBgmRingBytes;

    // Step back to the chunk under the other's play cursor, and the decoder
    // time back with it.
    uint32_t bytesPerSecond = other->ogg_.GetFormat().avgBytesPerSec;
    double chunkSeconds =
        bytesPerSecond ? static_cast<double>(kBgmChunkBytes) / bytesPerSecond : 0.0;
    int steps = 0;
    while (next > a) {
        last -= kBgmChunkBytes;
        next -= kBgmChunkBytes;
        t -= chunkSeconds;
        ++steps;
        if (t <= 0.0) break;
    }
    last_ = static_cast<uint32_t>(((last % kBgmRingBytes) + kBgmRingBytes) % kBgmRingBytes);
    next_ = static_cast<uint32_t>(((next % kBgmRingBytes) + kBgmRingBytes) % kBgmRingBytes);

    ogg_.SeekTime(t);
    for (int i = 0; i < steps; ++i) FillChunk();

    // Positioned before it starts, so no mixer period plays from elsewhere.
    uint32_t now = 0;
    other->ring_.GetCurrentPosition(&now, nullptr);
    ring_.SetCurrentPosition(now);
    ring_.Play(true);
}

void BgmBuffer::SetFade(int32_t duration, int32_t delay, float target, bool stopAtEnd) {
    if (duration > 0) {
        fadeFrom_ = volume_;
        fadeStart_ = Now() + static_cast<uint32_t>(delay);
        fadeDuration_ = static_cast<uint32_t>(duration);
        fadeTarget_ = target;
        stopAtEnd_ = stopAtEnd;
        return;
    }
    volume_ = target;
    // A ring still being created on the decoder thread gets its volume
    // when the open completes.
    if (opened_) ApplyVolume();
}

// ----------------------------------------------------------- BgmManager

BgmManager::BgmManager() : clock_(platform::GetTickMs) {}

BgmManager::~BgmManager() { StopThreads(); }

void BgmManager::StartThreads() {
    if (running_.exchange(true)) return;
    {
        musicLock_.Enter();
        ScopedLock guard(&musicLock_);
        masterVolume_ = 1.0f;
        scale_ = 1.0f;
    }
    watcher_.Start(WatchStreams, this);
    watcher_.SetPriority(platform::kPriorityTimeCritical);
    decoder_.Start(DecodeRequests, this);
    decoder_.SetPriority(platform::kPriorityNormal);
}

void BgmManager::StopThreads() {
    running_ = false;
    decoderEvent_.Set();
    watcherEvent_.Set();
    watcher_.Join();
    decoder_.Join();

    std::deque<OpenRequest> requests;
    std::deque<ManagedHandle> finished;
    {
        std::lock_guard<std::mutex> guard(requestLock_);
        requests.swap(requests_);
    }
    {
        std::lock_guard<std::mutex> guard(finishedLock_);
        finished.swap(finished_);
    }
    musicLock_.Enter();
    ScopedLock guard(&musicLock_);
    for (ManagedHandle h : playing_) streams_.Release(h);
    for (const OpenRequest& r : requests) streams_.Release(r.handle);
    for (ManagedHandle h : finished) streams_.Release(h);
    playing_.clear();
}

ManagedHandle BgmManager::CreateStream() {
    ManagedHandle handle = 0;
    BgmBuffer* stream = streams_.Allocate(&handle);
    stream->SetClock(clock_);
    return handle;
}

void BgmManager::WatchStream(ManagedHandle handle) {
    // A stream opened again is already watched.
    if (std::find(playing_.begin(), playing_.end(), handle) == playing_.end())
        playing_.push_back(handle);
}

bool BgmManager::Open(ManagedHandle handle, const char* fileName, bool async, float volume) {
    std::lock_guard<std::mutex> opening(openLock_);
    BgmBuffer* stream = streams_.Get(handle);
    if (!stream) return false;
    {
        musicLock_.Enter();
        ScopedLock guard(&musicLock_);
        stream->Prepare(fileName, volume, masterVolume_ * scale_);
    }
    if (async) {
        {
            std::lock_guard<std::mutex> guard(requestLock_);
            requests_.push_back({handle, fileName ? fileName : "", async, volume});
        }
        decoderEvent_.Set();
        return true;
    }
    {
        // This open supersedes one still queued for the stream: the last
        // call's file is the one that plays, and it is opened once.
        std::lock_guard<std::mutex> guard(requestLock_);
        requests_.erase(
            std::remove_if(requests_.begin(), requests_.end(),
                           [handle](const OpenRequest& r) { return r.handle == handle; }),
            requests_.end());
    }
    if (stream->Open(&musicLock_)) {
        musicLock_.Enter();
        ScopedLock guard(&musicLock_);
        WatchStream(handle);
    } else {
        MarkFinished(handle);
        decoderEvent_.Set();
    }
    return true;
}

void BgmManager::Play(ManagedHandle handle, uint32_t delayMs) {
    musicLock_.Enter();
    ScopedLock guard(&musicLock_);
    BgmBuffer* stream = streams_.Get(handle);
    if (!stream) return;
    stream->state_ = BgmBuffer::kStatePlay;
    uint32_t now = stream->Now();
    if (delayMs > 0) {
        stream->startTime_ = NonZeroTime(now + delayMs);
    } else if (stream->opened_) {
        stream->startTime_ = 0;
        stream->ring_.Play(true);
    } else {
        stream->startTime_ = NonZeroTime(now);  // starts as soon as it has opened
    }
}

void BgmManager::Stop(ManagedHandle handle) {
    musicLock_.Enter();
    ScopedLock guard(&musicLock_);
    BgmBuffer* stream = streams_.Get(handle);
    if (!stream) return;
    stream->state_ = BgmBuffer::kStateStopped;
    // A start still pending (delayed, or waiting for the open) is dropped
    // too, or the watcher would start the stopped stream when it comes due.
    stream->startTime_ = 0;
    if (stream->opened_) stream->ring_.Stop();
}

void BgmManager::FadeOut(ManagedHandle handle, int32_t duration, int32_t delay, bool stopAtEnd) {
    musicLock_.Enter();
    ScopedLock guard(&musicLock_);
    if (BgmBuffer* stream = streams_.Get(handle)) stream->SetFade(duration, delay, 0.0f, stopAtEnd);
}

void BgmManager::FadeTo(ManagedHandle handle, int32_t duration, int32_t delay, float target) {
    musicLock_.Enter();
    ScopedLock guard(&musicLock_);
    if (BgmBuffer* stream = streams_.Get(handle)) stream->SetFade(duration, delay, target, false);
}

void BgmManager::PlaySynced(ManagedHandle handle, ManagedHandle other) {
    musicLock_.Enter();
    ScopedLock guard(&musicLock_);
    BgmBuffer* stream = streams_.Get(handle);
    BgmBuffer* from = streams_.Get(other);
    if (stream && from) stream->TakeOver(from);
}

void BgmManager::SetMasterVolume(float volume) {
    volume = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN counts as 0
    musicLock_.Enter();
    ScopedLock guard(&musicLock_);
    masterVolume_ = volume;
    for (ManagedHandle h : playing_) {
        BgmBuffer* stream = streams_.Get(h);
        if (!stream) continue;
        stream->master_ = scale_ * masterVolume_;
        if (stream->opened_) stream->ApplyVolume();
    }
}

float BgmManager::GetMasterVolume() {
    musicLock_.Enter();
    ScopedLock guard(&musicLock_);
    return masterVolume_;
}

void BgmManager::MarkFinished(ManagedHandle handle) {
    std::lock_guard<std::mutex> guard(finishedLock_);
    finished_.push_back(handle);
}

void BgmManager::RefillStreams() {
    bool finishedAny = false;
    {
        musicLock_.Enter();
        ScopedLock guard(&musicLock_);
        for (size_t i = 0; i < playing_.size();) {
            BgmBuffer* stream = streams_.Get(playing_[i]);
            if (stream && !stream->Refill()) {
                ++i;
                continue;
            }
            if (stream) {
                MarkFinished(playing_[i]);
                finishedAny = true;
            }
            playing_.erase(playing_.begin() + static_cast<ptrdiff_t>(i));
        }
    }
    if (finishedAny) decoderEvent_.Set();
}

void BgmManager::ServiceRequests() {
    for (;;) {
        platform::SleepMs(1);
        std::lock_guard<std::mutex> opening(openLock_);
        OpenRequest request;
        {
            std::lock_guard<std::mutex> guard(requestLock_);
            if (requests_.empty()) break;
            request = std::move(requests_.front());
            requests_.pop_front();
        }
        // Only this thread releases streams, so the stream stays while it opens.
        BgmBuffer* stream = streams_.Get(request.handle);
        if (!stream) continue;
        if (stream->Open(&musicLock_)) {
            musicLock_.Enter();
            ScopedLock guard(&musicLock_);
            WatchStream(request.handle);
        } else {
            MarkFinished(request.handle);
        }
    }
    for (;;) {
        ManagedHandle handle;
        {
            std::lock_guard<std::mutex> guard(finishedLock_);
            if (finished_.empty()) break;
            handle = finished_.front();
            finished_.pop_front();
        }
        platform::SleepMs(1);
        // Released under the music lock: take-over partners and the
        // manager's calls reach streams only under it.
        std::lock_guard<std::mutex> opening(openLock_);
        musicLock_.Enter();
        ScopedLock guard(&musicLock_);
        streams_.Release(handle);
    }
}

uint32_t BgmManager::WatchStreams(void* self) {
    auto* manager = static_cast<BgmManager*>(self);
    while (manager->running_) {
        manager->watcherEvent_.Wait(16);
        if (!manager->running_) break;
        manager->RefillStreams();
    }
    return 0;
}

uint32_t BgmManager::DecodeRequests(void* self) {
    auto* manager = static_cast<BgmManager*>(self);
    while (manager->running_) {
        manager->decoderEvent_.Wait();
        if (!manager->running_) break;
        manager->ServiceRequests();
    }
    return 0;
}

bool BgmManager::IsInPlayingList(ManagedHandle handle) {
    musicLock_.Enter();
    ScopedLock guard(&musicLock_);
    return std::find(playing_.begin(), playing_.end(), handle) != playing_.end();
}

size_t BgmManager::PendingCount() {
    size_t n;
    {
        std::lock_guard<std::mutex> guard(requestLock_);
        n = requests_.size();
    }
    std::lock_guard<std::mutex> guard(finishedLock_);
    return n + finished_.size();
}
