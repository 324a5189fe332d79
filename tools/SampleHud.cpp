#include "tools/SampleHud.h"

#include <cstdint>
#include <cstdio>

#include "tools/Formats.h"
#include "tools/OggEncode.h"
#include "tools/PatternFormat.h"

namespace tools {

namespace {

constexpr int kCell = 32, kColumns = 16, kRows = 16;
constexpr int kSheetW = kCell * kColumns, kSheetH = kCell * kRows;

void AddRange(std::vector<int>& ids, int from, int to) {
    for (int id = from; id <= to; ++id) ids.push_back(id);
}

// Ticks each effect's animation lasts: longer than its rule needs, so that
// the rule (not the animation) ends it; 0 loops for ever.
int Lifetime(int id) {
    if (id >= 10 && id <= 13) return 200;  // the round call hands over at 90
    if (id >= 15 && id <= 22) return 400;  // growth, then the fade ends them
    if (id >= 900) return 240;             // music plates: 150 held, 51 fading
    if (id == 30 || id == 31) return 0;
    return 120;
}

}  // namespace

std::vector<int> SampleHudEffectIds() {
    std::vector<int> ids;
    AddRange(ids, 1, 2);
    AddRange(ids, 10, 13);
    AddRange(ids, 15, 18);
    AddRange(ids, 20, 22);
    AddRange(ids, 30, 33);
    for (int base = 100; base <= 320; base += 10) AddRange(ids, base, base + 5);
    ids.push_back(394);
    AddRange(ids, 900, 922);
    AddRange(ids, 930, 935);
    AddRange(ids, 940, 943);
    return ids;
}

std::vector<ArchiveEntry> SampleHudEntries() {
    const std::vector<int> ids = SampleHudEffectIds();
    std::vector<uint32_t> sheet(static_cast<size_t>(kSheetW) * kSheetH, 0);
    PatternFile file;
    file.characterVariant = false;
    file.version = 5;
    file.images = {"info00.bmp"};
    for (size_t i = 0; i < ids.size() && i < kColumns * kRows; ++i) {
        const int cx = static_cast<int>(i % kColumns) * kCell,
                  cy = static_cast<int>(i / kColumns) * kCell;
        // A framed plate, its shade from the id.
        const uint32_t shade = 0xFF000000u | static_cast<uint32_t>(ids[i] * 2654435761u) >> 8;
        for (int y = 2; y < kCell - 2; ++y)
            for (int x = 2; x < kCell - 2; ++x)
                sheet[static_cast<size_t>(cy + y) * kSheetW + cx + x] =
                    (x == 2 || y == 2 || x == kCell - 3 || y == kCell - 3) ? 0xFFFFFFFFu : shade;
        const int life = Lifetime(ids[i]);
        PatternSequence seq;
        seq.loop = life == 0 ? 1 : 0;
        PatternFrame f;
        f.textureIndex = 0;
        f.sourceX = static_cast<int16_t>(cx);
        f.sourceY = static_cast<int16_t>(cy);
        f.sourceWidth = f.sourceHeight = kCell;
        f.pivotX = f.pivotY = kCell / 2;
        f.duration = static_cast<int16_t>(life == 0 ? 30 : life);
        f.renderType = 1;
        seq.frames.push_back(f);
        file.records.push_back(PatternRecord::Action(ids[i], seq));
    }
    std::vector<ArchiveEntry> entries = {
        {"data/infoEffect/info00.bmp", EncodeBitmap32(kSheetW, kSheetH, sheet)},
        {"data/infoEffect/effect.pat", EncodePatternFile(file)}};
    // A short tone per stage track; each stage has its own pitch.
    static const int kMusic[] = {1,  2,  3,  4,  5,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                 19, 20, 21, 22, 30, 31, 32, 33, 34, 35, 40, 41, 42, 43};
    constexpr uint32_t kRate = 22050;
    for (int id : kMusic) {
        char name[32];
        std::snprintf(name, sizeof name, "data/bgm/st%02d.ogg", id);
        const std::vector<int16_t> pcm = SineTone(220.0 + 5.0 * id, kRate / 2, 2, kRate, 0.2);
        entries.push_back({name, EncodeOggVorbis(pcm, 2, kRate, 0.1f)});
    }
    return entries;
}

}  // namespace tools
