#include "common/ScoreFile.h"

#include <zlib.h>

#include <algorithm>

#include "common/SaveFiles.h"
#include "engine/MathUtil.h"

namespace {

uint8_t Scramble(size_t position) {
    return static_cast<uint8_t>((position * kScoreScrambleMultiplier) & 0xFF);
}

void PutPairs(SaveBuilder& out, const ScoreContents::Pairs& pairs) {
    out.U32(static_cast<uint32_t>(pairs.size()));
    for (const auto& [id, count] : pairs) out.U32(id).U32(count);
}

bool GetPairs(SaveReader& in, ScoreContents::Pairs& pairs) {
    uint32_t n = 0;
    if (!in.U32(n) || n > in.Left() / 8) return false;
    pairs.resize(n);
    for (auto& [id, count] : pairs) in.U32(id), in.U32(count);
    return !in.Failed();
}

bool GetWords(SaveReader& in, std::vector<uint32_t>& words) {
    uint32_t n = 0;
    if (!in.U32(n) || n > in.Left() / 4) return false;
    words.resize(n);
    for (uint32_t& w : words) in.U32(w);
    return !in.Failed();
}

}  // namespace

std::vector<uint8_t> EncodeScorePlain(const ScoreContents& c) {
    SaveBuilder out;
    out.U32(c.version);
    out.Raw(c.progress, sizeof c.progress);
    out.U32(static_cast<uint32_t>(c.heardMusic.size()));
    for (uint32_t h : c.heardMusic) out.U32(h);
    out.U32(static_cast<uint32_t>(c.seenStages.size()));
    for (uint32_t s : c.seenStages) out.U32(s);
    PutPairs(out, c.commonOwned);
    out.U32(static_cast<uint32_t>(c.fighters.size()));
    for (const ScoreContents::Fighter& f : c.fighters) {
        PutPairs(out, f.owned);
        out.U32(static_cast<uint32_t>(f.records.size()));
        for (const SpellCardRecord& r : f.records)
            out.U32(r.opponent)
                .U32(r.column)
                .U32(r.cardId)
                .U32(r.attempts)
                .U32(r.successes)
                .U32(static_cast<uint32_t>(r.best));
    }
    return out.bytes;
}

std::optional<ScoreContents> DecodeScorePlain(const uint8_t* data, size_t size) {
    SaveReader in(data, size);
    ScoreContents c;
    in.U32(c.version);
    in.Raw(c.progress, sizeof c.progress);
    if (!GetWords(in, c.heardMusic) || !GetWords(in, c.seenStages) || !GetPairs(in, c.commonOwned))
        return std::nullopt;
    uint32_t fighters = 0;
    // Each fighter takes at least its two counts.
    if (!in.U32(fighters) || fighters > in.Left() / 8) return std::nullopt;
    c.fighters.resize(fighters);
    for (ScoreContents::Fighter& f : c.fighters) {
        uint32_t n = 0;
        if (!GetPairs(in, f.owned) || !in.U32(n) || n > in.Left() / 24) return std::nullopt;
        f.records.resize(n);
        for (SpellCardRecord& r : f.records) {
            uint32_t best = 0;
            in.U32(r.opponent), in.U32(r.column), in.U32(r.cardId), in.U32(r.attempts);
            in.U32(r.successes), in.U32(best);
            r.best = static_cast<int32_t>(best);
        }
    }
    if (!in.AtEnd()) return std::nullopt;
    return c;
}

std::vector<uint8_t> PackScoreFile(const std::vector<uint8_t>& plain) {
    if (plain.empty() || plain.size() > kScorePlainLimit) return {};
    std::vector<uint8_t> deflated(compressBound(static_cast<uLong>(plain.size())));
    const uint32_t n = CompressBuffer(plain.data(), static_cast<uint32_t>(plain.size()),
                                      deflated.data(), static_cast<uint32_t>(deflated.size()));
    if (n == 0) return {};
    std::vector<uint8_t> file(n);
    for (size_t i = 0; i < n; ++i) file[n - 1 - i] = deflated[i] ^ Scramble(i);
    return file;
}

std::optional<std::vector<uint8_t>> UnpackScoreFile(const uint8_t* data, size_t size) {
    if (size == 0) return std::nullopt;
    std::vector<uint8_t> deflated(size);
    for (size_t i = 0; i < size; ++i) deflated[i] = data[size - 1 - i] ^ Scramble(i);
    // One whole stream: a cut or damaged file must not pass as a shorter record.
    // The output grows as the stream needs it, up to the limit, so that a
    // small or broken file costs no more than its own size.
    std::vector<uint8_t> plain(std::min(kScorePlainLimit, std::max<size_t>(4096, size * 4)));
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return std::nullopt;
    zs.next_in = deflated.data();
    zs.avail_in = static_cast<uInt>(size);
    int r = Z_OK;
    for (;;) {
        zs.next_out = plain.data() + zs.total_out;
        zs.avail_out = static_cast<uInt>(plain.size() - zs.total_out);
        r = inflate(&zs, Z_FINISH);
        // Only a stream that stopped for want of room goes on, in a larger buffer.
        if (r == Z_STREAM_END || (r != Z_OK && r != Z_BUF_ERROR) || zs.avail_out != 0 ||
            plain.size() == kScorePlainLimit)
            break;
        plain.resize(std::min(kScorePlainLimit, plain.size() * 2));
    }
    const size_t produced = zs.total_out;
    const bool whole = r == Z_STREAM_END && zs.avail_in == 0;
    inflateEnd(&zs);
    if (!whole || produced == 0) return std::nullopt;
    plain.resize(produced);
    return plain;
}
