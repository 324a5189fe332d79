#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"

namespace {

constexpr int32_t kMaxDigits = 32;   // digit counts from layout files can be anything
constexpr int32_t kMaxDecimals = 9;  // more than a float holds

// Texture coordinates of the vertices from a source rectangle in pixels.
void SetQuadUv(SpriteVertex (&v)[4], float u0, float v0, float u1, float v1) {
    v[0].u = u0, v[0].v = v0;
    v[1].u = u1, v[1].v = v0;
    v[2].u = u0, v[2].v = v1;
    v[3].u = u1, v[3].v = v1;
}

void ResetVertices(SpriteVertex (&v)[4]) {
    for (SpriteVertex& vertex : v) {
        vertex.color = 0xFFFFFFFFu;
        vertex.z = 0.5f;
        vertex.rhw = 1.0f;
    }
}

// Corners of a quad of size (w, h) whose centre (cx, cy) is at (x, y),
// scaled; the half-pixel shift puts texel centres on pixel centres.
void PlaceCorners(SpriteVertex (&v)[4], float x, float y, float w, float h, float cx, float cy,
                  float sx, float sy) {
    float x0 = x - cx * sx - 0.5f;
    float y0 = y - cy * sy - 0.5f;
    float x1 = x0 + w * sx;
    float y1 = y0 + h * sy;
    v[0].x = x0, v[0].y = y0;
    v[1].x = x1, v[1].y = y0;
    v[2].x = x0, v[2].y = y1;
    v[3].x = x1, v[3].y = y1;
}

}  // namespace

void RotateQuad(SpriteVertex (&v)[4], float x, float y, float angle) {
    if (angle == 0.0f) return;
    float c = CosDeg(angle), s = SinDeg(angle);
    for (SpriteVertex& vertex : v) {
        float dx = vertex.x - x, dy = vertex.y - y;
        vertex.x = x + dx * c - dy * s;
        vertex.y = y + dx * s + dy * c;
    }
}

// ---------------------------------------------------------------- CSpriteBase

void CSpriteBase::SetColors(uint32_t argb0, uint32_t argb1, uint32_t argb2, uint32_t argb3) {
    m_vertices[0].color = argb0;
    m_vertices[1].color = argb1;
    m_vertices[2].color = argb2;
    m_vertices[3].color = argb3;
}

void CSpriteBase::MultiplyColor(uint32_t argb) {
    uint32_t base = m_vertices[0].color, result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t a = (base >> shift) & 0xFF, b = (argb >> shift) & 0xFF;
        result |= (a * b / 255) << shift;
    }
    SetColor(result);
}

void CSpriteBase::DrawQuad(uint32_t fvf) {
    g_renderer.DrawTexturedPrimitiveUP(m_texture, platform::gfx::PrimitiveType::TriangleStrip, 2,
                                       m_vertices, sizeof(SpriteVertex), fvf);
}

// ---------------------------------------------------------------- CSprite

void CSprite::SetupCentred(ManagedHandle texture, float x, float y, float w, float h, float cx,
                           float cy) {
    m_texture = texture;
    m_width = w;
    m_height = h;
    m_centerX = cx;
    m_centerY = cy;
    int32_t tw = 0, th = 0;
    g_textureManager.GetSize(texture, &tw, &th);
    float fw = static_cast<float>(tw), fh = static_cast<float>(th);
    SetQuadUv(m_vertices, x / fw, y / fh, (x + w) / fw, (y + h) / fh);
    ResetVertices(m_vertices);
    m_scaleX = m_scaleY = 1.0f;
    m_angle = 0.0f;
}

void CSprite::Setup(ManagedHandle texture, float x, float y, float w, float h) {
    SetupCentred(texture, x, y, w, h, 0.0f, 0.0f);
}

void CSprite::PlaceQuad(float x, float y) {
    PlaceCorners(m_vertices, x, y, m_width, m_height, m_centerX, m_centerY, m_scaleX, m_scaleY);
    RotateQuad(m_vertices, x, y, m_angle);
}

void CSprite::DrawRect(float x1, float y1, float x2, float y2) {
    m_vertices[0].x = x1 - 0.5f, m_vertices[0].y = y1 - 0.5f;
    m_vertices[1].x = x2 - 0.5f, m_vertices[1].y = y1 - 0.5f;
    m_vertices[2].x = x1 - 0.5f, m_vertices[2].y = y2 - 0.5f;
    m_vertices[3].x = x2 - 0.5f, m_vertices[3].y = y2 - 0.5f;
    DrawQuad(kFvfSprite);
}

void CSprite::Draw(float x, float y) {
    PlaceQuad(x, y);
    DrawQuad(kFvfSprite);
}

void CSprite::DrawXyzw(float x, float y) {
    PlaceQuad(x, y);
    DrawQuad(kFvfSpriteXyzw);
}

// ---------------------------------------------------------------- CTile

void CTile::SetupCentred(ManagedHandle texture, float x, float y, float w, float h, float cx,
                         float cy) {
    m_texture = texture;
    m_cellWidth = w;
    m_cellHeight = h;
    m_centerX = cx;
    m_centerY = cy;
    int32_t tw = 0, th = 0;
    g_textureManager.GetSize(texture, &tw, &th);
    float fw = static_cast<float>(tw), fh = static_cast<float>(th);
    m_originU = x / fw;
    m_originV = y / fh;
    m_cellU = w / fw;
    m_cellV = h / fh;
    ResetVertices(m_vertices);
    m_scaleX = m_scaleY = 1.0f;
    m_angle = 0.0f;
}

void CTile::Setup(ManagedHandle texture, float x, float y, float w, float h) {
    SetupCentred(texture, x, y, w, h, 0.0f, 0.0f);
}

void CTile::DrawCell(float x, float y, int32_t column, int32_t row) {
    float c = static_cast<float>(column), r = static_cast<float>(row);
    SetQuadUv(m_vertices, m_originU + c * m_cellU, m_originV + r * m_cellV,
              m_originU + (c + 1.0f) * m_cellU, m_originV + (r + 1.0f) * m_cellV);
    PlaceCorners(m_vertices, x, y, m_cellWidth, m_cellHeight, m_centerX, m_centerY, m_scaleX,
                 m_scaleY);
    RotateQuad(m_vertices, x, y, m_angle);
    DrawQuad(kFvfSprite);
}

// ---------------------------------------------------------------- CGage

CGage::~CGage() { delete m_source; }

void CGage::SetValue(IGageValue* source) {
    if (source == m_source) return;
    delete m_source;
    m_source = source;
}

void CGage::SetupGauge(ManagedHandle texture, float w, float h, int32_t direction) {
    int32_t tw = 0, th = 0;
    g_textureManager.GetSize(texture, &tw, &th);
    m_texture = texture;
    m_width = w;
    m_height = h;
    m_centerX = m_centerY = 0.0f;
    m_fullU = w / static_cast<float>(tw);
    m_fullV = h / static_cast<float>(th);
    SetQuadUv(m_vertices, 0.0f, 0.0f, m_fullU, m_fullV);
    ResetVertices(m_vertices);
    m_scaleX = m_scaleY = 1.0f;
    m_angle = 0.0f;
    m_direction = direction;
}

void CGage::Draw(float x, float y) {
    if (!m_source) return;
    float r = m_source->GetRatio();
    if (!(r > 0.0f)) return;  // NaN draws nothing too
    if (r >= 1.0f) r = 1.0f;

    SpriteVertex(&v)[4] = m_vertices;
    PlaceCorners(v, x, y, m_width, m_height, m_centerX, m_centerY, m_scaleX, m_scaleY);
    float x0 = v[0].x, y0 = v[0].y, x1 = v[3].x, y1 = v[3].y;
    switch (m_direction) {
        case 0:  // right edge fixed, the right r-part of the texture
            v[0].x = v[2].x = x1 - m_width * r * m_scaleX;
            v[0].u = v[2].u = m_fullU - r * m_fullU;
            break;
        case 1:  // bottom edge fixed, the bottom r-part
            v[0].y = v[1].y = y1 - m_height * r * m_scaleY;
            v[0].v = v[1].v = m_fullV - r * m_fullV;
            break;
        case 2:  // left edge fixed; the right r-part slides in from the left
            v[1].x = v[3].x = x0 + m_width * r * m_scaleX;
            v[0].u = v[2].u = m_fullU - r * m_fullU;
            break;
        case 3:  // top edge fixed, the top r-part
            v[2].y = v[3].y = y0 + m_height * r * m_scaleY;
            v[2].v = v[3].v = r * m_fullV;
            break;
        default: break;  // the full quad
    }
    RotateQuad(v, x, y, m_angle);
    DrawQuad(kFvfSprite);
}

void CGage::DrawXyzw(float x, float y) { CSprite::Draw(x, y); }

// ---------------------------------------------------------------- CNumber

CNumber::~CNumber() { delete m_source; }

void CNumber::SetValue(INumberValue* source) {
    if (source == m_source) return;
    delete m_source;
    m_source = source;
}

void CNumber::Setup(ManagedHandle texture, float left, float top, float right, float bottom,
                    int32_t cellsPerRow, float spacing, int32_t digitCount, int32_t decimals,
                    uint8_t showPlus) {
    m_sheet.Setup(texture, left, top, right - left, bottom - top);
    m_advance = right - left;
    m_spacing = spacing;
    m_scaleX = m_scaleY = 1.0f;
    m_cellsPerRow = cellsPerRow;
    m_digitCount = digitCount;
    m_decimals = decimals;
    m_showPlus = showPlus;
}

void CNumber::Draw(float x, float y) {
    if (!m_source) return;
    if (m_decimals > 0)
        DrawFloat(m_source->GetFloat(), x, y, m_digitCount, m_decimals, m_showPlus);
    else
        DrawInt(m_source->GetInt(), x, y, m_digitCount, m_showPlus);
}

void CNumber::DrawCell(float x, float y, int32_t cell) {
    // A sheet of no (or a negative) width per row is one row.
    int32_t column = cell, row = 0;
    if (m_cellsPerRow > 0) {
        column = cell % m_cellsPerRow;
        row = cell / m_cellsPerRow;
    }
    // Cells grow with the number's scale, as its advance does.
    m_sheet.m_scaleX = m_scaleX;
    m_sheet.m_scaleY = m_scaleY;
    m_sheet.DrawCell(x, y, column, row);
}

void CNumber::DrawDigits(uint64_t magnitude, float y, int32_t digitCount, float& pen, float step) {
    if (digitCount <= 0) {
        do {
            DrawCell(pen, y, static_cast<int32_t>(magnitude % 10));
            pen -= step;
            magnitude /= 10;
        } while (magnitude != 0);
        return;
    }
    for (int32_t i = 0; i < std::min(digitCount, kMaxDigits); ++i) {
        DrawCell(pen, y, static_cast<int32_t>(magnitude % 10));
        pen -= step;
        magnitude /= 10;
    }
}

void CNumber::DrawInt(int32_t value, float x, float y, int32_t digitCount, uint8_t showPlus) {
    int64_t v = value;  // INT32_MIN negates in 64 bits
    int32_t sign = -1;
    if (v < 0) {
        sign = 11;
        v = -v;
    } else if (showPlus) {
        sign = 10;
    }
    float pen = x - m_scaleX * m_advance;
    float step = (m_advance + m_spacing) * m_scaleX;
    DrawDigits(static_cast<uint64_t>(v), y, digitCount, pen, step);
    if (sign >= 0) DrawCell(pen, y, sign);
}

void CNumber::DrawFloat(float value, float x, float y, int32_t digitCount, int32_t decimals,
                        uint8_t showPlus) {
    float m = std::fabs(value);
    uint64_t whole = 0;
    uint64_t fraction = 0;
    decimals = std::min(decimals, kMaxDecimals);
    if (std::isfinite(m)) {
        float t = std::trunc(m);
        whole = t >= 1.8e19f ? UINT64_MAX : static_cast<uint64_t>(t);
        float scale = 1.0f;
        for (int32_t i = 0; i < decimals; ++i) scale *= 10.0f;
        fraction = static_cast<uint64_t>(std::trunc(std::fmod(m, 1.0f) * scale));
    }
    float pen = x - m_scaleX * m_advance;
    float step = (m_advance + m_spacing) * m_scaleX;
    if (decimals > 0) {
        for (int32_t i = 0; i < decimals; ++i) {
            DrawCell(pen, y, static_cast<int32_t>(fraction % 10));
            pen -= step;
            fraction /= 10;
        }
        float point = pen + step * (1.0f - 0.33f);
        DrawCell(point, y, 12);
        pen = point - step;
    }
    DrawDigits(whole, y, digitCount, pen, step);
    if (value < 0.0f)
        DrawCell(pen, y, 11);
    else if (showPlus)
        DrawCell(pen, y, 10);
}
