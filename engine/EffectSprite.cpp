#include "engine/EffectSprite.h"

#include <string_view>

#include "engine/MathUtil.h"
#include "engine/TextureManager.h"

namespace gfx = platform::gfx;

CBaseEffect g_spriteEffect;

// ---------------------------------------------------------------- CSpriteEx

CSpriteEx::CSpriteEx(const CSpriteEx& other) = default;

namespace {

using Quad = Corner[4];

// The x and y of the rectangle's corners about the pivot (px, py).
void RectCornersXY(Quad& q, float w, float h, float px, float py) {
    q[0].x = -px, q[0].y = -py;
    q[1].x = w - px, q[1].y = -py;
    q[2].x = -px, q[2].y = h - py;
    q[3].x = w - px, q[3].y = h - py;
}

}  // namespace

inline void CSpriteEx::SetTextureWhite(ManagedHandle texture) {
    m_texture = texture;
    int32_t tw = 0, th = 0;
    if (texture != 0) g_textureManager.GetSize(texture, &tw, &th);
    m_textureWidth = static_cast<float>(tw);
    m_textureHeight = static_cast<float>(th);
    SetColor(0xFFFFFFFFu);
}

inline void CSpriteEx::SetSourceRect(float x, float y, float w, float h) {
    if (m_textureWidth > 0.0f && m_textureHeight > 0.0f) {
        m_uSize = w / m_textureWidth;
        m_vSize = h / m_textureHeight;
        SetSourcePosition(x, y);
    } else {
        m_uSize = m_vSize = 0.0f;
    }
}

void CSpriteEx::Setup(ManagedHandle texture, float x, float y, float w, float h, float px,
                      float py) {
    SetTextureWhite(texture);
    for (Corner& c : m_local) c.z = 0.0f;
    SetRect(x, y, w, h, px, py);
}

void CSpriteEx::SetRect(float x, float y, float w, float h, float px, float py) {
    SetSourceRect(x, y, w, h);
    RectCornersXY(m_local, w, h, px, py);
}

void CSpriteEx::SetSourcePosition(float x, float y) {
    if (!(m_textureWidth > 0.0f && m_textureHeight > 0.0f)) return;  // no texture: nothing to move
    float u0 = x / m_textureWidth, v0 = y / m_textureHeight;
    float u1 = u0 + m_uSize, v1 = v0 + m_vSize;
    m_vertices[0].u = u0, m_vertices[0].v = v0;
    m_vertices[1].u = u1, m_vertices[1].v = v0;
    m_vertices[2].u = u0, m_vertices[2].v = v1;
    m_vertices[3].u = u1, m_vertices[3].v = v1;
}

namespace {

// The transforms on a set of four corners, shared by the working-corner
// steps and SetupShape.

void ScaleXOf(Quad& q, float s) {
    for (Corner& c : q) c.x *= s;
}
void ScaleYOf(Quad& q, float s) {
    for (Corner& c : q) c.y *= s;
}
void ScaleZOf(Quad& q, float s) {
    for (Corner& c : q) c.z *= s;
}
void ScaleXAboutOf(Quad& q, float s, float centre) {
    for (Corner& c : q) c.x = centre + (c.x - centre) * s;
}
void ScaleYAboutOf(Quad& q, float s, float centre) {
    for (Corner& c : q) c.y = centre + (c.y - centre) * s;
}
void ScaleZAboutOf(Quad& q, float s, float centre) {
    for (Corner& c : q) c.z = centre + (c.z - centre) * s;
}

void RotateOf(Quad& q, float ax, float ay, float az, float cx, float cy, float cz) {
    if (az != 0.0f) {
        float c = CosDeg(az), s = SinDeg(az);
        for (Corner& p : q) {
            float dx = p.x - cx, dy = p.y - cy;
            p.x = cx + dx * c - dy * s;
            p.y = cy + dx * s + dy * c;
        }
    }
    if (ay != 0.0f) {
        float c = CosDeg(ay), s = SinDeg(ay);
        for (Corner& p : q) {
            float dx = p.x - cx, dz = p.z - cz;
            p.x = cx + dx * c + dz * s;
            p.z = cz - dx * s + dz * c;
        }
    }
    if (ax != 0.0f) {
        float c = CosDeg(ax), s = SinDeg(ax);
        for (Corner& p : q) {
            float dy = p.y - cy, dz = p.z - cz;
            p.y = cy + dy * c + dz * s;
            p.z = cz - dy * s + dz * c;
        }
    }
}

}  // namespace

void CSpriteEx::SetupShape(ManagedHandle texture, float x, float y, float w, float h,
                           const BaseShape& shape) {
    SetTextureWhite(texture);
    SetSourceRect(x, y, w, h);
    // The corners are shaped in a local copy, then stored to both sets once.
    Quad q;
    for (Corner& c : q) c.z = 0.0f;
    RectCornersXY(q, w, h, 0.0f, 0.0f);
    switch (shape.kind) {
        case BaseShape::kDoubled:
            ScaleXOf(q, 2.0f);
            ScaleYOf(q, 2.0f);
            break;
        case BaseShape::kScaledTurned:
            ScaleXAboutOf(q, shape.scaleX, shape.pivotX);
            ScaleYAboutOf(q, shape.scaleY, shape.pivotY);
            ScaleZAboutOf(q, 1.0f, 0.0f);
            RotateOf(q, shape.rotationX, shape.rotationY, shape.rotationZ, shape.pivotX,
                     shape.pivotY, 0.0f);
            break;
        case BaseShape::kAsIs: break;
    }
    for (int i = 0; i < 4; ++i) m_local[i] = m_work[i] = q[i];
}

void CSpriteEx::ResetTransform() {
    for (int i = 0; i < 4; ++i) m_work[i] = m_local[i];
}

void CSpriteEx::BakeTransform() {
    for (int i = 0; i < 4; ++i) m_local[i] = m_work[i];
}

void CSpriteEx::Translate(float dx, float dy, float dz) {
    for (Corner& c : m_work) {
        c.x += dx;
        c.y += dy;
        c.z += dz;
    }
}

void CSpriteEx::ScaleX(float s) { ScaleXOf(m_work, s); }
void CSpriteEx::ScaleY(float s) { ScaleYOf(m_work, s); }
void CSpriteEx::ScaleZ(float s) { ScaleZOf(m_work, s); }
void CSpriteEx::ScaleXAbout(float s, float centre) { ScaleXAboutOf(m_work, s, centre); }
void CSpriteEx::ScaleYAbout(float s, float centre) { ScaleYAboutOf(m_work, s, centre); }
void CSpriteEx::ScaleZAbout(float s, float centre) { ScaleZAboutOf(m_work, s, centre); }

void CSpriteEx::ScaleAbout(float sx, float sy, float sz, float cx, float cy, float cz) {
    ScaleXAboutOf(m_work, sx, cx);
    ScaleYAboutOf(m_work, sy, cy);
    ScaleZAboutOf(m_work, sz, cz);
}

void CSpriteEx::Rotate(float ax, float ay, float az, float cx, float cy, float cz) {
    RotateOf(m_work, ax, ay, az, cx, cy, cz);
}

void CSpriteEx::FillVertices() {
    for (int i = 0; i < 4; ++i) {
        m_vertices[i].x = m_work[i].x - 0.5f;
        m_vertices[i].y = m_work[i].y - 0.5f;
        m_vertices[i].z = m_work[i].z + 0.5f;
        m_vertices[i].rhw = 1.0f;
    }
}

void CSpriteEx::Draw() {
    FillVertices();
    DrawQuad(kFvfSprite);
}

void CSpriteEx::DrawXyzw() {
    FillVertices();
    DrawQuad(kFvfSpriteXyzw);
}

// ---------------------------------------------------------------- CEffectSprite

void CEffectSprite::CopyFrom(const CEffectSprite& other) { CSpriteEx::operator=(other); }

namespace {

void SetColourArg(gfx::Effect* e, float r, float g, float b, float a) {
    const float v[4] = {r, g, b, a};
    e->SetVector("v4Arg0", v);
}

void SetRectArgs(gfx::Effect* e, float x, float y, float width, float height) {
    e->SetFloat("x", x);
    e->SetFloat("y", y);
    e->SetFloat("width", width);
    e->SetFloat("height", height);
}

}  // namespace

void CEffectSprite::RunPass(uint32_t pass, bool xyzw) {
    gfx::Effect* e = g_spriteEffect.Effect();
    if (!e) {
        // No effect (its creation failed): the plain picture is the best we have.
        Draw();
        return;
    }
    e->CommitChanges();
    uint32_t passes = 0;
    e->Begin(&passes, 0);
    e->BeginPass(pass);
    xyzw ? DrawXyzw() : Draw();
    e->EndPass();
    e->End();
}

void CEffectSprite::DrawMask(float r, float g, float b) {
    gfx::Effect* e = g_spriteEffect.Effect();
    if ((r == 0.0f && g == 0.0f && b == 0.0f) || !e) {
        Draw();
        return;
    }
    SetColourArg(e, r, g, b, 0.0f);
    RunPass(0, false);
}

void CEffectSprite::DrawFlash(float strength, float r, float g, float b) {
    gfx::Effect* e = g_spriteEffect.Effect();
    if (strength == 0.0f || !e) {
        Draw();
        return;
    }
    SetColourArg(e, r, g, b, strength);
    RunPass(1, false);
}

void CEffectSprite::DrawDP(float r, float g, float b) {
    gfx::Effect* e = g_spriteEffect.Effect();
    if (e) SetColourArg(e, r, g, b, 0.0f);
    RunPass(2, false);
}

void CEffectSprite::DrawDPFlash(float r, float g, float b, float strength, float fr, float fg,
                                float fb) {
    gfx::Effect* e = g_spriteEffect.Effect();
    if (strength == 0.0f || !e) {
        DrawDP(r, g, b);
        return;
    }
    SetColourArg(e, r, g, b, 0.0f);
    const float toward[4] = {fr, fg, fb, strength};
    e->SetVector("v4Arg1", toward);
    RunPass(3, false);
}

void CEffectSprite::DrawEx0(float x, float y, float width, float height) {
    gfx::Effect* e = g_spriteEffect.Effect();
    if (e) SetRectArgs(e, x, y, width, height);
    RunPass(4, true);
}

void CEffectSprite::DrawEx0Mask(float x, float y, float width, float height, float r, float g,
                                float b) {
    if (r == 0.0f && g == 0.0f && b == 0.0f) {
        DrawEx0(x, y, width, height);
        return;
    }
    gfx::Effect* e = g_spriteEffect.Effect();
    if (e) {
        SetRectArgs(e, x, y, width, height);
        SetColourArg(e, r, g, b, 0.0f);
    }
    RunPass(5, true);
}

void CEffectSprite::DrawEx0DP(float x, float y, float width, float height, float r, float g,
                              float b) {
    gfx::Effect* e = g_spriteEffect.Effect();
    if (e) {
        SetRectArgs(e, x, y, width, height);
        SetColourArg(e, r, g, b, 0.0f);
    }
    RunPass(6, true);
}

// ---------------------------------------------------------------- CBaseEffect

CBaseEffect::~CBaseEffect() {
    // Owners call Release; one that did not must not stay in the restore list.
    if (m_registered) RemoveRestoreListener(this);
    if (m_effect) m_effect->Release();
}

void CBaseEffect::OnLostDevice() {
    if (m_effect) m_effect->OnLostDevice();
}

void CBaseEffect::OnResetDevice() {
    if (m_effect) m_effect->OnResetDevice();
}

bool CBaseEffect::Create(const void* data, uint32_t size) {
    if (m_effect) return false;
    AddRestoreListener(this);
    m_registered = true;
    m_errors.clear();
    gfx::Device* device = nullptr;
    {
        g_deviceLock.Enter();
        ScopedLock lock(&g_deviceLock);
        device = GetDirect3DDevice();
        if (!device) return false;
        device->AddRef();
    }
    // Built outside the device lock: on a software driver the build takes
    // long enough to cost frames, and scenes skip a frame whose lock is busy.
    gfx::Effect* effect = nullptr;
    const bool ok = gfx::CreateEffect(device, data, size, &effect, &m_errors) == gfx::Result::Ok;
    device->Release();
    if (!ok) return false;
    // Published under the lock, as a device reset reads it.
    g_deviceLock.Enter();
    ScopedLock lock(&g_deviceLock);
    m_effect = effect;
    return true;
}

void CBaseEffect::Release() {
    if (m_registered) RemoveRestoreListener(this);
    m_registered = false;
    if (m_effect) m_effect->Release();
    m_effect = nullptr;
}

bool LoadSpriteEffect() {
    std::string_view source = gfx::SpriteEffectSource();
    return g_spriteEffect.Create(source.data(), static_cast<uint32_t>(source.size()));
}

void ReleaseSpriteEffect() { g_spriteEffect.Release(); }
