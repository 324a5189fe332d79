#include "common/ReplayFile.h"

#include <algorithm>
#include <cstdio>

#include "engine/ByteOrder.h"

namespace {

void PutU8(std::vector<uint8_t>& out, uint32_t v) { out.push_back(static_cast<uint8_t>(v)); }
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    PutU8(out, v);
    PutU8(out, v >> 8);
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    PutU16(out, v);
    PutU16(out, v >> 16);
}

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

std::string Player(int i) { return i == 0 ? "first player" : "second player"; }

}  // namespace

namespace {

// The piece of a file read at once.
constexpr size_t kReadPiece = 64 * 1024;

}  // namespace

bool ReplayByteReader::Have(size_t n) {
    if (buffered_ >= n) return true;
    if (!file_ || n - buffered_ > unread_) return false;
    // What is left of the buffer moves to its front; the rest is read after it.
    std::vector<uint8_t> next(
        static_cast<size_t>(std::min<uint64_t>(std::max(n, kReadPiece), buffered_ + unread_)));
    std::copy(data_, data_ + buffered_, next.begin());
    while (buffered_ < next.size()) {
        const uint32_t want = static_cast<uint32_t>(next.size() - buffered_);
        uint32_t got = 0;
        if (!file_->Read(next.data() + buffered_, want, &got) || got == 0) {
            // The file shrank or failed under us: nothing more is there.
            readFailed_ = true;
            unread_ = 0;
            buffer_ = std::move(next);
            data_ = buffer_.data();
            return false;
        }
        buffered_ += got;
        unread_ -= got;
    }
    buffer_ = std::move(next);
    data_ = buffer_.data();
    return true;
}

const uint8_t* ReplayByteReader::Take(size_t n) {
    if (!Have(n)) return nullptr;
    const uint8_t* p = data_;
    data_ += n;
    buffered_ -= n;
    return p;
}

bool ReplayByteReader::U8(uint8_t* v) {
    const uint8_t* p = Take(1);
    if (p) *v = p[0];
    return p != nullptr;
}

bool ReplayByteReader::U16(uint16_t* v) {
    const uint8_t* p = Take(2);
    if (p) *v = LoadU16LE(p);
    return p != nullptr;
}

bool ReplayByteReader::U32(uint32_t* v) {
    const uint8_t* p = Take(4);
    if (p) *v = LoadU32LE(p);
    return p != nullptr;
}

bool ReplayByteReader::U16s(uint32_t n, std::deque<uint16_t>& out) {
    while (n > 0) {
        const uint32_t piece = std::min<uint32_t>(n, kReadPiece / 2);
        const uint8_t* p = Take(2 * size_t{piece});
        if (!p) return false;
        for (uint32_t j = 0; j < piece; ++j) out.push_back(LoadU16LE(p + 2 * j));
        n -= piece;
    }
    return true;
}

uint16_t ReplayMatch::PopInput() {
    if (inputs.empty()) return 0;
    uint16_t w = inputs.front();
    inputs.pop_front();
    return w;
}

void ReplayMatch::Write(std::vector<uint8_t>& out, size_t maxWords) const {
    for (int i = 0; i < 2; ++i) {
        PutU8(out, character[i]);
        PutU8(out, palette[i]);
        PutU32(out, static_cast<uint32_t>(decks[i].size()));
        for (int16_t id : decks[i]) PutU16(out, static_cast<uint16_t>(id));
        PutU8(out, side[i]);
        PutU8(out, controlKind[i]);
        PutU8(out, option[i]);
    }
    PutU8(out, difficulty);
    PutU8(out, stage);
    PutU8(out, music);
    PutU32(out, seed);
    const size_t words = std::min(inputs.size(), maxWords);
    PutU32(out, static_cast<uint32_t>(words));
    for (size_t j = 0; j < words; ++j) PutU16(out, inputs[j]);
}

bool ReplayMatch::Read(ReplayByteReader& in, const ReplayRules& rules, uint32_t wordsBefore,
                       std::string* error) {
    const std::string cut = "the record ends early";
    for (int i = 0; i < 2; ++i) {
        uint32_t n = 0;
        if (!in.U8(&character[i]) || !in.U8(&palette[i]) || !in.U32(&n)) return Fail(error, cut);
        if (!rules.isFighterId(character[i]))
            return Fail(error, Player(i) + ": no fighter has id " + std::to_string(character[i]));
        if (palette[i] >= rules.palettes)
            return Fail(error, Player(i) + ": no palette " + std::to_string(palette[i]));
        // The length is checked against the bytes that are there before
        // anything is made of it.
        if (n > rules.maxDeckCards)
            return Fail(error, Player(i) + ": deck of " + std::to_string(n) + " cards is too long");
        if (n > in.Left() / 2)
            return Fail(error, Player(i) + ": deck of " + std::to_string(n) +
                                   " cards is longer than the file");
        decks[i].clear();
        for (uint32_t k = 0; k < n; ++k) {
            uint16_t id = 0;
            if (!in.U16(&id)) return Fail(error, cut);
            decks[i].push_back(static_cast<int16_t>(id));
        }
        if (!in.U8(&side[i]) || !in.U8(&controlKind[i]) || !in.U8(&option[i]))
            return Fail(error, cut);
        if (side[i] > 1) return Fail(error, Player(i) + ": no side " + std::to_string(side[i]));
        if (controlKind[i] > rules.maxControlKind)
            return Fail(error, Player(i) + ": no control kind " + std::to_string(controlKind[i]));
    }
    if (!in.U8(&difficulty) || !in.U8(&stage) || !in.U8(&music) || !in.U32(&seed))
        return Fail(error, cut);
    if (difficulty > rules.maxDifficulty)
        return Fail(error, "no difficulty " + std::to_string(difficulty));
    if (stage > rules.maxStage) return Fail(error, "no stage " + std::to_string(stage));
    uint32_t k = 0;
    if (!in.U32(&k)) return Fail(error, cut);
    // The bound, not the file's size, keeps a sparse file of gigabytes from
    // being read whole.
    if (k > kReplayMaxWords - std::min(wordsBefore, kReplayMaxWords))
        return Fail(
            error,
            std::to_string(k) + " input words" +
                (wordsBefore ? " after " + std::to_string(wordsBefore) + " in the matches before"
                             : std::string()) +
                " are more than a replay holds (" + std::to_string(kReplayMaxWords) + ")");
    if (k > in.Left() / 2)
        return Fail(error, std::to_string(k) + " input words are more than the file holds");
    inputs.clear();
    if (!in.U16s(k, inputs)) return Fail(error, cut);
    return true;
}

namespace {

bool ParseReplay(ReplayByteReader& in, const ReplayRules& rules, ReplayHeader* header,
                 std::vector<ReplayMatch>* matches, std::string* error) {
    uint32_t version = 0;
    if (!in.U32(&version)) return Fail(error, "the file is too short for a replay");
    if (!rules.isVersionPlayable(version))
        return Fail(error, "the replay's version " + std::to_string(version) + " does not play");
    ReplayHeader h{};
    if (in.Left() < h.size()) return Fail(error, "the replay's header is cut short");
    for (uint8_t& b : h)
        if (!in.U8(&b)) return Fail(error, "the replay's header is cut short");
    const uint8_t count = h[kReplayHeaderMatchCount];
    // Without a match the playback would never reach its last one.
    if (count == 0) return Fail(error, "the replay holds no match");
    std::vector<ReplayMatch> read(count);
    uint32_t words = 0;
    for (uint8_t i = 0; i < count; ++i) {
        std::string why;
        if (!read[i].Read(in, rules, words, &why))
            return Fail(error, "match " + std::to_string(i + 1) + " of " + std::to_string(count) +
                                   ": " + why);
        words += static_cast<uint32_t>(read[i].inputs.size());
    }
    // Without a word the playback ends before its first update (a story
    // left in its first scene): nothing of a match would be shown.
    if (words == 0) return Fail(error, "the replay holds no match: none of its records has input");
    if (header) *header = h;
    if (matches) *matches = std::move(read);
    return true;
}

}  // namespace

bool ParseReplayFile(const uint8_t* data, size_t size, const ReplayRules& rules,
                     ReplayHeader* header, std::vector<ReplayMatch>* matches, std::string* error) {
    ReplayByteReader in(data, size);
    return ParseReplay(in, rules, header, matches, error);
}

bool ReadReplayFile(platform::File& file, uint64_t size, const ReplayRules& rules,
                    ReplayHeader* header, std::vector<ReplayMatch>* matches, std::string* error) {
    ReplayByteReader in(file, size);
    const bool ok = ParseReplay(in, rules, header, matches, error);
    if (!ok && in.ReadFailed()) return Fail(error, "the file cannot be read");
    return ok;
}

std::vector<uint8_t> BuildReplayFile(uint32_t version, const ReplayHeader& header,
                                     const std::vector<ReplayMatch>& matches, bool* cut) {
    ReplayHeader h = header;
    const size_t count = std::min<size_t>(h[kReplayHeaderMatchCount], matches.size());
    // The words each match keeps, and the matches kept, under the bound.
    std::vector<size_t> keep;
    size_t words = 0, cards = 0;
    bool cutShort = false;
    for (size_t i = 0; i < count && !cutShort; ++i) {
        const ReplayMatch& m = matches[i];
        size_t n = m.inputs.size();
        if (n > kReplayMaxWords - words) {
            n = kReplayMaxWords - words;
            // Both players' words of the last update, or neither.
            if ((h[kReplayHeaderPlayers] & 3) == 3) n &= ~size_t{1};
            cutShort = true;
        }
        keep.push_back(n);
        words += n;
        cards += m.decks[0].size() + m.decks[1].size();
    }
    if (cutShort) h[kReplayHeaderMatchCount] = static_cast<uint8_t>(keep.size());
    if (cut) *cut = cutShort;
    std::vector<uint8_t> out;
    out.reserve(14 + keep.size() * 32 + 2 * (words + cards));
    PutU32(out, version);
    out.insert(out.end(), h.begin(), h.end());
    for (size_t i = 0; i < keep.size(); ++i) matches[i].Write(out, keep[i]);
    return out;
}
