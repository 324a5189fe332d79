#include "common/battle/Afterimage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/battle/AnimationObject.h"
#include "common/battle/BattleCamera.h"
#include "common/battle/ObjectSeam.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"

Vec2 Vec2Normalize(Vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (!(length > 0.0f)) return {};
    return {v.x / length, v.y / length};
}

// ---- AfterimageTrail ------------------------------------------------------------

void AfterimageTrail::AddImage(const CEffectSprite& sprite, uint8_t mode) {
    AfterimageImage& image = images.emplace_back();
    image.sprite.CopyFrom(sprite);
    image.mode = mode;
    while (images.size() > static_cast<size_t>(std::max<int16_t>(capacity, 0))) images.pop_front();
}

void AfterimageTrail::DropOldest(size_t n) {
    n = std::min(n, images.size());
    images.erase(images.begin(), images.begin() + static_cast<std::ptrdiff_t>(n));
}

void AfterimageTrail::Draw() const {
    if (images.empty() || interval < 1) return;
    for (size_t k = 0; k < images.size(); ++k) {
        if (static_cast<int32_t>(k % static_cast<size_t>(interval)) != interval - 1) continue;
        const AfterimageImage& image = images[k];
        switch (image.mode) {
            case 0: g_renderer.SetBlendMode(kBlendAlpha); break;
            case 1: g_renderer.SetBlendMode(kBlendAdd); break;
            case 2: g_renderer.SetBlendMode(kBlendSubtract); break;
            default: break;
        }
        CEffectSprite copy;
        copy.CopyFrom(image.sprite);
        const uint32_t c = image.sprite.m_vertices[0].color;
        const uint32_t a = c >> 24;
        // capacity >= 1 whenever an image is stored
        const uint32_t cap = static_cast<uint32_t>(std::max<int16_t>(capacity, 1));
        const uint32_t argb = ((a * static_cast<uint32_t>(k) / cap) << 24) | (c & colorMask);
        copy.SetColor(argb);
        g_battleCamera.ApplyToSprite(copy);
        copy.Draw();
    }
}

// ---- RibbonTrail ----------------------------------------------------------------

void RibbonTrail::Setup(AnimationObject* trailOwner, const FrameData& frame, float width,
                        int32_t maximumPoints, int32_t sampleCount, uint32_t blend) {
    owner = trailOwner;
    maxPoints = std::max(maximumPoints, 0);
    samples = std::max(sampleCount, 0);
    halfWidth = width;
    blendMode = blend;
    setupMarker = -1;
    positions.clear();
    strip.clear();
    const Vec2 p{owner->x, owner->y};
    positions.push_front(p);
    strip.push_front(p);
    strip.push_front(p);

    texture = 0;
    if (owner->textures && frame.textureIndex >= 0 &&
        static_cast<size_t>(frame.textureIndex) < owner->textures->size())
        texture = (*owner->textures)[static_cast<size_t>(frame.textureIndex)];
    int32_t tw = 0, th = 0;
    g_textureManager.GetSize(texture, &tw, &th);
    uExtent = tw > 0 ? static_cast<float>(frame.sourceWidth) / static_cast<float>(tw) : 0.0f;
    vExtent = th > 0 ? static_cast<float>(frame.sourceHeight) / static_cast<float>(th) : 0.0f;

    const size_t count = 2u * static_cast<size_t>(maxPoints) * static_cast<size_t>(samples) + 2u;
    // One pass over the (even) count: the left edge at u = 0, the right at uExtent.
    vertices.resize(count);
    const SpriteVertex left{0.0f, 0.0f, 0.0f, 1.0f, 0xFFFFFFFFu, 0.0f, 0.0f};
    SpriteVertex right = left;
    right.u = uExtent;
    for (size_t i = 0; i < count; i += 2) {
        vertices[i] = left;
        vertices[i + 1] = right;
    }
    recording = 1;
    dropCount = 0;
    frontPairKnown_ = false;
}

void RibbonTrail::SetVertexColor(uint32_t argb) {
    for (SpriteVertex& v : vertices) v.color = argb;
}

void RibbonTrail::DropNewestStrip(size_t n) { strip.drop_front(n); }

void RibbonTrail::SampleSegment(Vec2 a, Vec2 ta, Vec2 b, Vec2 tb) {
    Vec2 r = b;
    for (int32_t i = samples - 1; i >= 0; --i) {
        const float s = static_cast<float>(i) / static_cast<float>(samples);
        const Vec2 q = Vec2Hermite(a, ta, b, tb, s);
        Vec2 n = Vec2Normalize({r.y - q.y, q.x - r.x});
        n.x *= halfWidth;
        n.y *= halfWidth;
        strip.push_front({q.x + n.x, q.y + n.y});
        strip.push_front({q.x - n.x, q.y - n.y});
        frontPoint_ = q;
        frontEnd_ = r;
        frontHalfWidth_ = halfWidth;
        r = q;
    }
}

namespace {
bool SameBits(Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

void RibbonTrail::ResampleNewestSegment(Vec2 a, Vec2 ta, Vec2 b, Vec2 tb, bool frontPairKnown) {
    // With one sample a segment is the single pair at s = 0, whose point the
    // new tangent changes only where zeros' signs or non-finite values meet:
    // made from the same bits, the pair in front is what sampling again
    // would make, so it stays.
    if (frontPairKnown && samples == 1 && strip.size() >= 2) {
        const Vec2 q = Vec2Hermite(a, ta, b, tb, 0.0f);  // s = 0 / 1, as SampleSegment has it
        if (SameBits(q, frontPoint_) && SameBits(b, frontEnd_) &&
            std::memcmp(&halfWidth, &frontHalfWidth_, sizeof halfWidth) == 0)
            return;
    }
    DropNewestStrip(2u * static_cast<size_t>(samples));
    SampleSegment(a, ta, b, tb);
}

void RibbonTrail::Update() {
    const size_t segment = 2u * static_cast<size_t>(samples);
    // Known only until this update changes the strip; set again below where
    // it ends by sampling the front pair.
    const bool frontPairKnown = frontPairKnown_;
    frontPairKnown_ = false;

    // 1. Dropping: one position per update, its strip share per drop count.
    int32_t n = dropCount;
    if (positions.size() > static_cast<size_t>(maxPoints) && n < 1) n = 1;
    if (n > 0) {
        if (positions.size() > static_cast<size_t>(n)) {
            positions.pop_back();
            // Clamped: a drop count of 2 or more takes strip faster than positions.
            strip.drop_back(segment * static_cast<size_t>(n));
        } else {
            positions.clear();
            strip.clear();
        }
    }

    // 2. Recording.
    if (recording && owner) positions.push_front({owner->x, owner->y});

    // 3. Rebuild the newest part.
    const Vec2 zero{};
    switch (positions.size()) {
        case 0: break;
        case 1: strip.assign(2, positions[0]); break;
        case 2: {
            const Vec2 p0 = positions[0], p1 = positions[1];
            Vec2 n2 = Vec2Normalize({p0.y - p1.y, p1.x - p0.x});
            n2.x *= halfWidth;
            n2.y *= halfWidth;
            while (strip.size() < 2) strip.push_front(p1);
            strip[0] = {p1.x + n2.x, p1.y + n2.y};
            strip[1] = {p1.x - n2.x, p1.y - n2.y};
            SampleSegment(p0, zero, p1, zero);
            frontPairKnown_ = true;
            break;
        }
        case 3: {
            const Vec2 p0 = positions[0], p1 = positions[1], p2 = positions[2];
            const Vec2 t1{p2.x - p0.x, p2.y - p0.y};
            ResampleNewestSegment(p1, t1, p2, zero, frontPairKnown);
            SampleSegment(p0, zero, p1, t1);
            frontPairKnown_ = true;
            break;
        }
        default: {
            const Vec2 p0 = positions[0], p1 = positions[1], p2 = positions[2], p3 = positions[3];
            const Vec2 t1{p2.x - p0.x, p2.y - p0.y};
            const Vec2 t2{p3.x - p1.x, p3.y - p1.y};
            ResampleNewestSegment(p1, t1, p2, t2, frontPairKnown);
            SampleSegment(p0, zero, p1, t1);
            frontPairKnown_ = true;
            break;
        }
    }
}

void RibbonTrail::Draw() {
    if (strip.size() < 3) return;
    // Never more than the allocated vertices: the newest part of the strip.
    const size_t count = std::min(strip.size(), vertices.size());
    if (count < 3) return;
    const float zoom = g_battleCamera.scale;
    for (size_t j = 0; j < count; ++j) {
        SpriteVertex& v = vertices[j];
        v.x = zoom * (g_battleCamera.viewOffsetX + strip[j].x);
        v.y = zoom * (g_battleCamera.viewOffsetY - strip[j].y);
        const size_t even = j & ~static_cast<size_t>(1);
        v.v = vExtent * static_cast<float>(even) / static_cast<float>(count);
    }
    g_renderer.SetBlendMode(blendMode);
    g_renderer.SetTextureFilter(2);
    g_renderer.DrawTexturedPrimitiveUP(texture, platform::gfx::PrimitiveType::TriangleStrip,
                                       static_cast<uint32_t>(count - 2), vertices.data(),
                                       sizeof(SpriteVertex), kFvfSprite);
    g_renderer.SetTextureFilter(1);
}

// ---- RibbonTrailStock -----------------------------------------------------------

void RibbonTrailReturn::operator()(RibbonTrail* trail) const {
    if (stock)
        stock->Give(trail);
    else
        delete trail;
}

RibbonTrailPtr RibbonTrailStock::Take() {
    if (spare_.empty()) return RibbonTrailPtr(new RibbonTrail, RibbonTrailReturn{this});
    RibbonTrailPtr trail(spare_.back().release(), RibbonTrailReturn{this});
    spare_.pop_back();
    return trail;
}

void RibbonTrailStock::Give(RibbonTrail* trail) {
    if (!trail) return;
    if (spare_.size() >= kKept) {
        delete trail;
        return;
    }
    trail->owner = nullptr;
    spare_.emplace_back(trail);
}

// ---- CutInPicture ---------------------------------------------------------------

CutInPicture::~CutInPicture() {
    if (texture != 0) g_textureManager.Release(texture);
}

void CutInPicture::Load(int32_t characterId, uint8_t pictureSide) {
    side = pictureSide;
    const char* name =
        g_objectSeam.getCharacterName ? g_objectSeam.getCharacterName(characterId) : nullptr;
    char path[256];
    std::snprintf(path, sizeof path, "data/stand/cutin/%s.bmp", name ? name : "");
    if (texture != 0) g_textureManager.Release(texture);
    int32_t w = 0, h = 0;
    texture = g_textureManager.LoadFromFile(path, &w, &h);
    sprite.Setup(texture, 0.0f, 0.0f, static_cast<float>(w - 1), static_cast<float>(h));
    if (side == 1) {
        sprite.m_scaleX = -1.0f;
        sprite.m_scaleY = 1.0f;
    }
    state = -1;
}

void CutInPicture::Start() {
    state = 0;
    frameCount = 0;
    x = -640.0f;
    alpha = 128;
    sprite.SetColor(0x80FFFFFFu);
}

void CutInPicture::Update() {
    const int8_t before = state;
    const int32_t t = frameCount;
    switch (state) {
        case 0: {
            const float slide = (SinDegInt(3 * t) - 1.0f) * 480.0f - 64.0f;
            x = side == 1 ? 640.0f - slide : slide;
            if (t == 30) state = 1;
            break;
        }
        case 1:
            if (t == 0) state = 2;
            break;
        case 2:
            if (alpha > 0)
                alpha = static_cast<uint8_t>(alpha > 2 ? alpha - 2 : 0);
            else
                state = -1;
            sprite.SetColor(static_cast<uint32_t>(alpha) << 24 | 0xFFFFFFu);
            break;
        default: return;
    }
    frameCount = state != before ? 0 : frameCount + 1;
}

void CutInPicture::Draw() {
    if (state >= 0) sprite.Draw(x, 32.0f);
}
