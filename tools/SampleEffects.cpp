#include "tools/SampleEffects.h"

#include <cmath>
#include <cstdint>

#include "tools/Formats.h"
#include "tools/PatternFormat.h"

namespace tools {

namespace effects {
namespace {

constexpr int kCell = 32, kColumns = 16, kRows = 8;
constexpr int kSheetW = kCell * kColumns, kSheetH = kCell * kRows;

uint32_t Colour(int id) {
    if (id < 50) return 0xFFFFE060u;   // hit sparks
    if (id < 100) return 0xFF80C0FFu;  // guard flashes
    if (id < 112) return 0xFFFFA040u;  // particles
    if (id < 150) return 0xFFFF80FFu;  // signs and icons
    if (id < 200) return 0xFF80FF80u;  // card flashes, debris
    if (id < 300) return 0xFFFFFFA0u;  // orbs
    return 0xFFC0C0C0u;
}

// Frame count, duration and loop flag per id, so that each rule ends the
// effect the way it means to: fades before long animations, orbs only by
// their fade (which moves the weather timer), signs held on frame 0.
struct Timing {
    int frames = 6;
    int16_t duration = 3;
    bool loop = false;
    int16_t firstDuration = 0;  // 0: as the others
};

Timing TimingOf(int id) {
    Timing t;
    // clang-format off
    if (id == 112 || id == 137) t.firstDuration = 32767;
    else if (id == 115) t.frames = 48, t.duration = 1;
    else if (id == 136 || id == 161 || id == 130 || (id >= 301 && id <= 309)) t.frames = 1, t.loop = true;
    else if ((id >= 131 && id <= 134) || id == 139) t.duration = 15;
    else if (id == 200 || id == 201) t.loop = true;
    else if (id == 160) t.duration = 8;
    else if (id >= 162 && id <= 164) t.duration = 12;
    else if (id >= 150 && id <= 155) t.duration = 8;
    // clang-format on
    return t;
}

}  // namespace
}  // namespace effects

std::vector<int> SampleEffectIds() {
    using namespace effects;
    std::vector<int> ids;
    AddRange(ids, 1, 16);
    ids.push_back(38);
    AddRange(ids, 50, 71);
    AddRange(ids, 100, 106);
    ids.push_back(112);
    ids.push_back(113);
    ids.push_back(115);
    AddRange(ids, 123, 142);
    AddRange(ids, 150, 165);
    AddRange(ids, 200, 202);
    AddRange(ids, 300, 309);
    return ids;
}

std::vector<ArchiveEntry> SampleEffectEntries() {
    using namespace effects;
    const std::vector<int> ids = SampleEffectIds();
    std::vector<uint32_t> sheet(static_cast<size_t>(kSheetW) * kSheetH, 0);
    PatternFile file;
    file.characterVariant = false;
    file.version = 5;
    file.images = {"fx00.bmp"};
    for (size_t i = 0; i < ids.size() && i < kColumns * kRows; ++i) {
        const int cx = static_cast<int>(i % kColumns) * kCell,
                  cy = static_cast<int>(i / kColumns) * kCell;
        // A soft disc: opaque centre, transparent rim.
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                const double d =
                    std::hypot(x + 0.5 - kCell / 2.0, y + 0.5 - kCell / 2.0) / (kCell / 2.0);
                if (d >= 1.0) continue;
                const uint32_t alpha = static_cast<uint32_t>(255.0 * (1.0 - d * d));
                sheet[static_cast<size_t>(cy + y) * kSheetW + cx + x] =
                    (Colour(ids[i]) & 0x00FFFFFFu) | alpha << 24;
            }
        }
        const Timing timing = TimingOf(ids[i]);
        PatternSequence seq;
        seq.loop = timing.loop ? 1 : 0;
        for (int n = 0; n < timing.frames; ++n) {
            PatternFrame f =
                CellFrame(0, cx, cy, kCell,
                          n == 0 && timing.firstDuration ? timing.firstDuration : timing.duration);
            if (ids[i] < 50 || (ids[i] >= 100 && ids[i] <= 106)) {
                // Sparks add light.
                f.renderType = 2;
                f.blend.code = 1;
            }
            seq.frames.push_back(f);
        }
        file.records.push_back(PatternRecord::Action(ids[i], seq));
    }
    return {{"data/effect/fx00.bmp", EncodeBitmap32(kSheetW, kSheetH, sheet)},
            {"data/effect/effect.pat", EncodePatternFile(file)}};
}

}  // namespace tools
