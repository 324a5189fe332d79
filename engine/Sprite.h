// The 2D drawables: textured quads in screen space, four coloured vertices
// drawn as one triangle strip. Sprites, tile sheets, gauges and number fonts.
// Drawn between CRenderer::BeginScene and EndScene by one thread at a time.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/HandleManager.h"

// x, y, z, rhw, ARGB colour, u, v: the pre-transformed textured format.
struct SpriteVertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(SpriteVertex) == 28);

constexpr uint32_t kFvfSprite = 0x144;       // XYZRHW | DIFFUSE | TEX1
constexpr uint32_t kFvfSpriteXyzw = 0x4142;  // XYZW | DIFFUSE | TEX1

// Everything that has vertex colours.
class IColor {
public:
    virtual ~IColor() = default;
    virtual void SetColor(uint32_t argb) = 0;
    virtual void SetColors(uint32_t argb0, uint32_t argb1, uint32_t argb2, uint32_t argb3) = 0;
    virtual void MultiplyColor(uint32_t argb) = 0;
};

// The texture handle and the four vertices in strip order: top-left,
// top-right, bottom-left, bottom-right.
class CSpriteBase : public IColor {
public:
    // Inline: every frame change of an animated sprite sets it.
    void SetColor(uint32_t argb) override {
        for (SpriteVertex& v : m_vertices) v.color = argb;
    }
    void SetColors(uint32_t argb0, uint32_t argb1, uint32_t argb2, uint32_t argb3) override;
    // Vertex 0's colour times argb, channel by channel (/255, rounded down),
    // on all four vertices.
    void MultiplyColor(uint32_t argb) override;

    ManagedHandle m_texture = 0;
    SpriteVertex m_vertices[4] = {};

protected:
    // Binds the texture and draws the vertices as a strip of two triangles.
    void DrawQuad(uint32_t fvf);
};

// Rotates the four vertex positions about (x, y); positive angles turn
// clockwise on the screen.
void RotateQuad(SpriteVertex (&v)[4], float x, float y, float angle);

class CSprite : public CSpriteBase {
public:
    // Source rectangle (x, y, w, h) of the texture in pixels; the centre is
    // the point placed at the draw position, from the rectangle's top-left.
    virtual void SetupCentred(ManagedHandle texture, float x, float y, float w, float h, float cx,
                              float cy);
    virtual void Setup(ManagedHandle texture, float x, float y, float w, float h);
    // Stretched over the screen rectangle, without scale or rotation.
    virtual void DrawRect(float x1, float y1, float x2, float y2);
    // Centre at (x, y), scaled and rotated.
    virtual void Draw(float x, float y);
    // The same quad handed over as clip-space vertices, for a vertex stage.
    virtual void DrawXyzw(float x, float y);

    float m_width = 0, m_height = 0;
    float m_centerX = 0, m_centerY = 0;
    float m_scaleX = 1, m_scaleY = 1;
    float m_angle = 0;

protected:
    // Steps 1 and 2 of a draw: the corners of the scaled quad, rotated.
    void PlaceQuad(float x, float y);
};

// One cell of a grid at a time.
class CTile : public CSpriteBase {
public:
    // Sheet origin (x, y) and cell size (w, h) in pixels.
    void SetupCentred(ManagedHandle texture, float x, float y, float w, float h, float cx,
                      float cy);
    void Setup(ManagedHandle texture, float x, float y, float w, float h);
    // Cell (column, row) with its centre at (x, y).
    void DrawCell(float x, float y, int32_t column, int32_t row);

    float m_cellWidth = 0, m_cellHeight = 0;
    float m_centerX = 0, m_centerY = 0;
    float m_scaleX = 1, m_scaleY = 1;
    float m_angle = 0;
    float m_originU = 0, m_originV = 0;
    float m_cellU = 0, m_cellV = 0;
};

// The filled fraction of a gauge.
class IGageValue {
public:
    virtual ~IGageValue() = default;
    virtual float GetRatio() = 0;
};

// (value - minimum) / range of a value the owner keeps.
template <class P>
class TGageValue;
template <class T>
class TGageValue<T*> : public IGageValue {
public:
    TGageValue(T* value, float minimum, float range)
        : m_value(value), m_minimum(minimum), m_range(range) {}
    // A range of 0 (a maximum HP of 0 set by a story card) shows an empty
    // gauge instead of NaN.
    float GetRatio() override {
        if (m_range == 0.0f) return 0.0f;
        return (static_cast<float>(*m_value) - m_minimum) / m_range;
    }

private:
    T* m_value;
    float m_minimum;
    float m_range;
};

// A sprite drawn in part by a ratio: direction 0 fills from the right, 1 from
// the bottom, 2 from the left, 3 from the top.
class CGage : public CSprite {
public:
    CGage() = default;
    ~CGage() override;
    CGage(const CGage&) = delete;
    CGage& operator=(const CGage&) = delete;

    // Shows the top-left w x h pixels of the texture.
    void SetupGauge(ManagedHandle texture, float w, float h, int32_t direction);
    // Nothing without a source or with a ratio of 0 or less.
    void Draw(float x, float y) override;
    // The whole quad, as CSprite::Draw.
    void DrawXyzw(float x, float y) override;
    // The gauge owns the source from now on; a previous one is deleted.
    void SetValue(IGageValue* source);
    IGageValue* Value() const { return m_source; }

    float m_fullU = 0, m_fullV = 0;
    int32_t m_direction = 0;

private:
    IGageValue* m_source = nullptr;
};

// The value a number font shows.
class INumberValue {
public:
    virtual ~INumberValue() = default;
    virtual int32_t GetInt() = 0;
    virtual float GetFloat() = 0;
};

// A value the owner keeps: the integer is the value truncated toward zero
// (saturated to the 32-bit range), the float the value as a float.
template <class P>
class TNumberValue;
template <class T>
class TNumberValue<T*> : public INumberValue {
public:
    explicit TNumberValue(T* value) : m_value(value) {}
    int32_t GetInt() override {
        if constexpr (std::is_floating_point_v<T>) {
            double v = static_cast<double>(*m_value);
            if (!(v == v)) return 0;
            if (v >= 2147483647.0) return INT32_MAX;
            if (v <= -2147483648.0) return INT32_MIN;
            return static_cast<int32_t>(v);
        } else {
            return static_cast<int32_t>(*m_value);
        }
    }
    float GetFloat() override { return static_cast<float>(*m_value); }

private:
    T* m_value;
};

// Digits drawn right-aligned from a tile sheet whose cells are 0-9 the
// digits, 10 the plus sign, 11 the minus sign and 12 the decimal point.
class CNumber : public IColor {
public:
    CNumber() = default;
    ~CNumber() override;
    CNumber(const CNumber&) = delete;
    CNumber& operator=(const CNumber&) = delete;

    void SetColor(uint32_t argb) override { m_sheet.SetColor(argb); }
    void SetColors(uint32_t a0, uint32_t a1, uint32_t a2, uint32_t a3) override {
        m_sheet.SetColors(a0, a1, a2, a3);
    }
    void MultiplyColor(uint32_t argb) override { m_sheet.MultiplyColor(argb); }

    // Cell 0 is the rectangle (left, top)-(right, bottom).
    void Setup(ManagedHandle texture, float left, float top, float right, float bottom,
               int32_t cellsPerRow, float spacing, int32_t digitCount, int32_t decimals,
               uint8_t showPlus);
    // The source's value with the number's own digit count, decimals and sign.
    void Draw(float x, float y);
    // n > 0: exactly n digits, leading zeros included; otherwise as many as
    // the value needs. The last digit ends at x.
    void DrawInt(int32_t value, float x, float y, int32_t digitCount, uint8_t showPlus);
    // Fractional digits truncated, not rounded.
    void DrawFloat(float value, float x, float y, int32_t digitCount, int32_t decimals,
                   uint8_t showPlus);
    void SetValue(INumberValue* source);
    INumberValue* Value() const { return m_source; }

    float m_advance = 0;
    float m_spacing = 0;
    float m_scaleX = 1, m_scaleY = 1;
    int32_t m_cellsPerRow = 0;
    int32_t m_digitCount = 0;
    int32_t m_decimals = 0;
    uint8_t m_showPlus = 0;
    CTile m_sheet;

private:
    void DrawCell(float x, float y, int32_t cell);
    // Digits of the magnitude from the right, the pen moving left.
    void DrawDigits(uint64_t magnitude, float y, int32_t digitCount, float& pen, float step);

    INumberValue* m_source = nullptr;
};
