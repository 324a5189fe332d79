// The declaration frame that spell and story declarations put up.
#include "fighters/kardis/Kardis.h"

namespace {

// Screen position and the first three parameters of each piece; the fourth
// is the frame's duration (the sound's own for the last).
struct FramePiece {
    float x, y, p0, p1, kind;
};
constexpr FramePiece kFramePieces[13] = {
    {0, 64, 0, 1, 3},      {0, 64, 0, 1, 2},      {0, 416, 0, 1, 3},     {0, 416, 0, 1, 2},
    {320, 242, 240, 1, 5}, {320, 240, 240, 1, 4}, {0, 242, 240, 1, 5},   {0, 240, 240, 1, 4},
    {640, 242, 240, 1, 5}, {640, 240, 240, 1, 4}, {960, 242, 240, 1, 5}, {960, 240, 240, 1, 4},
    {960, 240, 240, 1, 6},
};

}  // namespace

void Kardis::SpawnDeclarationFrame(int32_t duration) {
    for (int32_t i = 0; i < 13; ++i) {
        const FramePiece& f = kFramePieces[i];
        const float d = i == 12 ? 120.0f : static_cast<float>(duration);
        SpawnObjectWith(970, f.x, f.y, 1, 1, {f.p0, f.p1, f.kind, d}, 4);
    }
}
