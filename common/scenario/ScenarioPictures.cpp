// The visible side of a scenario scene: stand pictures, fading pictures and
// text pages, the result panel and the scene's drawing.
#include <algorithm>

#include "common/scenario/ScenarioPlayer.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"

namespace {

constexpr uint32_t kWhite = 0x00FFFFFFu;

uint32_t AlphaColor(uint8_t alpha, bool textured) {
    return (static_cast<uint32_t>(alpha) << 24) | (textured ? kWhite : 0u);
}

void Release(ManagedHandle& handle) {
    if (handle != 0) g_textureManager.Release(handle);
    handle = 0;
}

}  // namespace

// ---- Characters -------------------------------------------------------------

ScenarioCharacter::~ScenarioCharacter() { ReleaseTexture(); }

void ScenarioCharacter::ReleaseTexture() { Release(texture); }

void ScenarioCharacter::Update() {
    if (shown) {
        if (slideCounter > 0) --slideCounter;
        onScreen = true;
    } else if (slideCounter < 30) {
        if (++slideCounter == 30) onScreen = false;
    } else {
        onScreen = false;
    }
    if (speaking)
        inactiveOffset = std::max(0, inactiveOffset - 2);
    else
        inactiveOffset = std::min(20, inactiveOffset + 2);
}

float ScenarioCharacter::DrawX() const {
    const float slide = (1.0f - CosDegInt(3 * slideCounter)) * static_cast<float>(slideDistance);
    return static_cast<float>(x) - (slide + static_cast<float>(inactiveOffset)) * direction;
}

float ScenarioCharacter::DrawY() const { return static_cast<float>(y + inactiveOffset); }

void ScenarioCharacter::Draw() {
    if (!onScreen || texture == 0) return;
    sprite.SetColor(DrawColor());
    sprite.Draw(DrawX(), DrawY());
}

// ---- Pictures ---------------------------------------------------------------

void ScenarioPictureList::Update() {
    for (auto it = pictures.begin(); it != pictures.end();) {
        ScenarioPicture& p = *it;
        if (p.step == 0) {
            ++it;
            continue;
        }
        if (p.step > 0) {
            if (p.alpha + p.step > 254) {
                p.alpha = 255;
                p.step = 0;
            } else {
                p.alpha = static_cast<uint8_t>(p.alpha + p.step);
            }
        } else {
            if (p.alpha < -p.step) {
                // Faded out: the picture and its texture go.
                Release(p.texture);
                it = pictures.erase(it);
                continue;
            }
            p.alpha = static_cast<uint8_t>(p.alpha + p.step);
        }
        p.sprite.SetColor(AlphaColor(p.alpha, p.texture != 0));
        ++it;
    }
}

void ScenarioPictureList::Clear() {
    for (ScenarioPicture& p : pictures) Release(p.texture);
    pictures.clear();
}

ScenarioPicture& ScenarioPictureList::Add(ManagedHandle texture, int16_t step) {
    ScenarioPicture& p = pictures.emplace_back();
    p.texture = texture;
    p.step = step;
    p.alpha = 0;
    p.sprite.SetColor(AlphaColor(0, texture != 0));
    return p;
}

void ScenarioPictureList::RemoveAllButNewest() {
    while (pictures.size() > 1) {
        Release(pictures.front().texture);
        pictures.pop_front();
    }
}

void ScenarioPictureList::SetStepAll(int16_t step) {
    for (ScenarioPicture& p : pictures) p.step = step;
}

void ScenarioPictureList::Draw(float x, float y, float scaleX, float scaleY) {
    for (ScenarioPicture& p : pictures) {
        p.sprite.m_scaleX = scaleX;
        p.sprite.m_scaleY = scaleY;
        p.sprite.Draw(x, y);
    }
}

// ---- Result panel -----------------------------------------------------------

StoryResult::~StoryResult() {
    // A layout releases its pictures only when cleared.
    layout_.Clear();
    Release(tileTexture_);
}

void StoryResult::Load() {
    layout_.Clear();
    layout_.Load("data/infoeffect/result/result.dat");
    Release(tileTexture_);
    int32_t w = 0, h = 0;
    tileTexture_ = g_textureManager.LoadFromFile("data/infoeffect/result/rankFont.bmp", &w, &h);
    tile_.SetupCentred(tileTexture_, 0, 0, 64, 64, 32, 32);
    tileColumns_ = w / 64;
    // A layout shows its objects with an id only once asked: the panel and
    // the three rows are what this panel draws.
    for (const uint32_t id : {6u, 3u, 4u, 5u})
        if (CDesignObjectBase* o = layout_.Find(id)) o->m_visible = 1;
    static const uint32_t kValueIds[3] = {10, 20, 30};
    for (int i = 0; i < 3; ++i)
        if (const CDesignObjectBase* o = layout_.Find(kValueIds[i])) {
            valueX_[i] = o->m_x;
            valueY_[i] = o->m_y;
        }
}

void StoryResult::Reset() {
    for (int32_t& v : values) v = 3;
    Hide();
}

void StoryResult::Hide() {
    for (int i = 0; i < 3; ++i) {
        colors[i] = 0;
        itemX[i] = 640;
        scales[i] = 1;
    }
    state = 0;
    frame = 0;
    alpha = 0;
    shown = false;
}

void StoryResult::AddScores(int32_t a, int32_t b, int32_t c) {
    const int32_t add[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        const int64_t v = static_cast<int64_t>(values[i]) + add[i];
        values[i] = static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT32_MAX));
    }
}

void StoryResult::SetItemAppearance(int32_t item, int32_t t) {
    if (t < 0 || item < 0 || item > 2) return;
    t = std::min(t, 15);
    if (values[item] != 0) {
        colors[item] = 0xFFFFFFFFu;
        scales[item] = static_cast<float>(15 - t) / 7.5f + 1.0f;
    } else {
        scales[item] = 1.0f;
        colors[item] = AlphaColor(static_cast<uint8_t>(t * 255 / 15), true);
    }
}

bool StoryResult::Update() {
    if (!shown) return false;
    const uint8_t old = state;
    switch (state) {
        case 0:
            alpha = static_cast<uint8_t>(std::min(frame, 30) * 255 / 30);
            if (frame >= 30) state = 1;
            break;
        case 1:
            for (int j = 0; j < 3; ++j) {
                const int32_t t = frame - 15 - 15 * j;
                if (t < 0 || t > 30) continue;
                itemX[j] = (1.0f - SinDegInt(3 * t)) * 640.0f;
                SetItemAppearance(j, t);
            }
            if (frame >= 75) state = 2;
            break;
        case 3:
            if (frame <= 60) alpha = static_cast<uint8_t>((60 - frame) * 255 / 60);
            for (int k = 0; k < 3; ++k) {
                const int32_t c = (frame - 10 * k - 10) * 3;
                if (c >= 1 && c <= 89) itemX[k] = (1.0f - CosDegInt(c)) * -640.0f;
            }
            if (frame >= 60) {
                Reset();
                return false;
            }
            break;
        default: break;
    }
    frame = state == old ? frame + 1 : 0;
    return shown;
}

void StoryResult::Close() {
    if (state != 2) return;
    state = 3;
    frame = 0;
    for (int32_t v : values)
        if (static_cast<int64_t>(RandomInt(3)) < v && host && host->awardCard) host->awardCard();
}

void StoryResult::Draw() {
    if (!shown) return;
    if (alpha != 0 && host && host->drawResultBackdrop) host->drawResultBackdrop(alpha);
    if (CDesignObjectBase* panel = layout_.Find(6)) panel->SetColor(AlphaColor(alpha, true));
    static const uint32_t kRowIds[3] = {3, 4, 5};
    for (int i = 0; i < 3; ++i)
        if (CDesignObjectBase* row = layout_.Find(kRowIds[i])) {
            row->m_offsetX = itemX[i];
            row->m_offsetY = 0;
        }
    layout_.Draw();
    for (int i = 0; i < 3; ++i) {
        // A value beyond the sheet shows its last cell.
        const int32_t column = std::clamp(values[i], 0, std::max(tileColumns_ - 1, 0));
        tile_.SetColor(colors[i]);
        tile_.m_scaleX = tile_.m_scaleY = scales[i];
        tile_.DrawCell(itemX[i] + valueX_[i], valueY_[i], column, 0);
    }
}

// ---- The scene's drawing ----------------------------------------------------

void ScenarioPlayer::Draw() {
    g_renderer.SetBlendMode(1);
    backgrounds.Draw(0, 0, 1, 1);
    cgs.Draw(0, 0, 1, 1);
    for (int pass = 0; pass < 2; ++pass)
        for (auto& [name, c] : characters_)
            if (c->texture != 0 && c->speaking == (pass == 1)) c->Draw();
    effects_.ForEachObject([](SystemEffectObject& o) { o.Draw(); });
    g_renderer.SetBlendMode(1);
    DrawOwn();
    if (windowOpening > 0) {
        if (windowColor != 0) {
            g_renderer.DrawRect(windowX, windowY, windowX + static_cast<float>(windowWidth),
                                windowY + static_cast<float>(2 * windowOpening), windowColor, 1);
            if (windowShown)
                textPages.Draw(windowX - 8, windowY + 2, 1.0f,
                               static_cast<float>(windowOpening) / 40.0f);
        } else if (windowShown) {
            textPages.Draw(windowX - 8, windowY, 1.0f, 1.0f);
        }
    }
    result_.Draw();
}
