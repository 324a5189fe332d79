#include "common/battle/HitBoxTransform.h"

#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"

void RotateFrameBox(const FrameBox& box, int32_t angle, int32_t cx, int32_t cy, FrameBox* rect,
                    OrientedBoxEdges* edges) {
    const float c = CosDegInt(angle), s = SinDegInt(angle);
    // Each product is truncated on its own.
    auto mul = [](float k, int32_t v) { return TruncToInt32(k * static_cast<float>(v)); };
    auto neg = [](int32_t v) { return WrapSub(0, v); };
    auto rotate = [&](int32_t px, int32_t py, int32_t* ox, int32_t* oy) {
        const int32_t dx = WrapSub(px, cx), dy = WrapSub(py, cy);
        *ox = WrapSub(WrapAdd(cx, mul(c, dx)), mul(s, dy));
        *oy = WrapAdd(WrapAdd(cy, mul(s, dx)), mul(c, dy));
    };
    const int32_t h = WrapSub(box.bottom, box.top), w = WrapSub(box.right, box.left);
    int32_t cornerX, cornerY, oppositeX, oppositeY;
    if (s >= 0.0f && c >= 0.0f) {
        cornerX = box.left, cornerY = box.bottom, oppositeX = box.right, oppositeY = box.top;
        *edges = {mul(s, h), neg(mul(c, h)), mul(c, w), mul(s, w)};
    } else if (s >= 0.0f) {
        cornerX = box.right, cornerY = box.bottom, oppositeX = box.left, oppositeY = box.top;
        *edges = {neg(mul(c, w)), neg(mul(s, w)), mul(s, h), neg(mul(c, h))};
    } else if (c >= 0.0f) {
        cornerX = box.left, cornerY = box.top, oppositeX = box.right, oppositeY = box.bottom;
        *edges = {mul(c, w), mul(s, w), neg(mul(s, h)), mul(c, h)};
    } else {
        cornerX = box.right, cornerY = box.top, oppositeX = box.left, oppositeY = box.bottom;
        *edges = {neg(mul(s, h)), mul(c, h), neg(mul(c, w)), neg(mul(s, w))};
    }
    rotate(cornerX, cornerY, &rect->left, &rect->top);
    rotate(oppositeX, oppositeY, &rect->right, &rect->bottom);
}

ScreenPoint WorldToScreen(float wx, float wy) {
    return {(wx + g_battleCamera.viewOffsetX) * g_battleCamera.scale,
            (wy + g_battleCamera.viewOffsetY) * g_battleCamera.scale};
}

void DrawWorldBoxOutline(const FrameBox& box, const OrientedBoxEdges* edges, uint32_t argb) {
    const float l = static_cast<float>(box.left), t = static_cast<float>(box.top);
    ScreenPoint p[4];
    if (edges) {
        const float x1 = static_cast<float>(edges->dx1), y1 = static_cast<float>(edges->dy1);
        const float x2 = static_cast<float>(edges->dx2), y2 = static_cast<float>(edges->dy2);
        p[0] = WorldToScreen(l, t);
        p[1] = WorldToScreen(l + x1, t + y1);
        p[2] = WorldToScreen(l + x1 + x2, t + y1 + y2);
        p[3] = WorldToScreen(l + x2, t + y2);
    } else {
        const float r = static_cast<float>(box.right), b = static_cast<float>(box.bottom);
        p[0] = WorldToScreen(l, t);
        p[1] = WorldToScreen(r, t);
        p[2] = WorldToScreen(r, b);
        p[3] = WorldToScreen(l, b);
    }
    for (int i = 0; i < 4; ++i)
        g_renderer.DrawLine(p[i].x, p[i].y, p[(i + 1) % 4].x, p[(i + 1) % 4].y, argb);
}
