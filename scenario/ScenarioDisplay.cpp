// The visible side of a scenario scene: stand pictures, fading pictures and
// text pages, the speech balloon, the result panel and the scene's drawing.
#include <algorithm>

#include "battle/CharacterManager.h"
#include "battle/ShellSeam.h"
#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "scenario/ScenarioData.h"
#include "scenario/ScenarioSeam.h"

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

// ---- Speech balloon ---------------------------------------------------------

SpeechBalloon::~SpeechBalloon() {
    Clear();
    ReleaseParts();
}

void SpeechBalloon::LoadParts() {
    static const char* const kParts[5] = {
        "data/scenario/effect/windowLeft.bmp", "data/scenario/effect/windowRight.bmp",
        "data/scenario/effect/windowLoop.bmp", "data/scenario/effect/windowCenter.bmp",
        "data/scenario/effect/windowCenterB.bmp"};
    ReleaseParts();
    int32_t w[5] = {}, h[5] = {};
    for (int i = 0; i < 5; ++i) {
        parts_[i] = g_textureManager.LoadFromFile(kParts[i], &w[i], &h[i]);
        if (i != 2)
            sprites_[i].Setup(parts_[i], 0, 0, static_cast<float>(w[i]), static_cast<float>(h[i]));
    }
    leftWidth = w[0];
    rightWidth = w[1];
    tailWidth = w[3];
    height = h[2];
}

void SpeechBalloon::ReleaseParts() {
    for (ManagedHandle& h : parts_) Release(h);
}

void SpeechBalloon::Clear() {
    for (Entry& e : balloons_) Release(e.textTexture);
    balloons_.clear();
}

void SpeechBalloon::Show(const char* text, TextRenderer* renderer, int32_t type, int32_t slot,
                         float x, float y) {
    bool continued = false;
    int32_t previousWidth = 0;
    if (!balloons_.empty()) {
        continued = balloons_.back().slot == slot;
        previousWidth = balloons_.back().currentWidth;
        Clear();
    }
    Entry& e = balloons_.emplace_back();
    int32_t w = 0, h = 0;
    e.textTexture = g_textureManager.CreateFromText(text, renderer, 1024, 128, &w, &h);
    e.textSprite.Setup(e.textTexture, 0, 0, static_cast<float>(w + 4), static_cast<float>(h + 4));
    e.textSprite.SetColor(AlphaColor(0, true));
    e.textWidth = w;
    e.textHeight = h;
    e.textAlpha = 0;
    e.type = type;
    e.slot = slot;
    e.x = x;
    e.y = y;
    e.targetWidth = w - leftWidth - rightWidth + 64;
    if (continued) {
        e.currentWidth = previousWidth;
        e.delay = 0;
        e.widthSteps = 6;
    } else {
        e.delay = 10;
        e.widthSteps = 0;
        e.currentWidth = e.targetWidth;
    }
}

void SpeechBalloon::Update() {
    if (balloons_.empty()) return;
    Entry& e = balloons_.back();
    if (e.delay != 0) {
        --e.delay;
    } else if (e.widthSteps != 0) {
        --e.widthSteps;
    } else {
        e.textAlpha = static_cast<uint8_t>(std::min(255, e.textAlpha + 30));
        e.textSprite.SetColor(AlphaColor(e.textAlpha, true));
    }
    const int32_t target = std::max(e.targetWidth, 0);
    if (e.widthSteps != 0)
        e.currentWidth -= (e.currentWidth - target) / e.widthSteps;
    else
        e.currentWidth = target;
}

SpeechBalloon::Placement SpeechBalloon::Place() const {
    Placement p;
    if (balloons_.empty()) return p;
    const Entry& e = balloons_.back();
    const float W = static_cast<float>(std::max(e.currentWidth, 0) + leftWidth + rightWidth);
    const float H = static_cast<float>(height);
    p.width = W;
    Character* fighter = nullptr;
    if (e.slot >= 0 && e.slot <= 3 && g_characterManager)
        fighter = g_characterManager->GetCharacter(e.slot);
    if (fighter) {
        const BattleCamera& cam = g_battleCamera;
        p.tailX = (fighter->x + e.x + cam.viewOffsetX) * cam.scale;
        p.tailY = (e.y - fighter->y + cam.viewOffsetY) * cam.scale;
        const float high = 640.0f - W - 16.0f;
        p.left = high < 16.0f ? (640.0f - W) / 2 : std::clamp(p.tailX - W / 2, 16.0f, high);
        p.tailX = std::clamp(p.tailX, 48.0f, std::max(48.0f, 592.0f - tailWidth));
        p.textX = p.left + 32;
        p.textY = p.tailY - H + 28;
    } else {
        // No fighter behind the slot: the balloon stands where the script put it.
        p.left = e.x;
        p.tailX = p.left + W / 2;
        p.tailY = e.y + H / 2;
        p.textX = p.left + 32;
        p.textY = e.y + 28;
    }
    if (e.targetWidth <= 0) p.textX += static_cast<float>(-e.targetWidth / 2);
    p.scale = std::clamp((10.0f - static_cast<float>(e.delay)) / 10.0f, 0.0f, 1.0f);
    return p;
}

void SpeechBalloon::Draw() { DrawBalloon(); }

void SpeechBalloon::DrawBalloon() {
    if (balloons_.empty()) return;
    Entry& e = balloons_.back();
    const Placement p = Place();
    const float H = static_cast<float>(height);
    const float inLeft = p.tailX - p.left;
    const float lw = static_cast<float>(leftWidth);
    auto part = [&](CSprite& s, float cx) {
        s.m_centerX = cx;
        s.m_centerY = H;
        s.m_scaleX = s.m_scaleY = p.scale;
        s.Draw(p.tailX, p.tailY);
    };
    part(sprites_[0], inLeft);
    if (e.currentWidth > 0) {
        CSprite middle;
        middle.SetupCentred(parts_[2], 0, 0, static_cast<float>(e.currentWidth), H, 0, 0);
        part(middle, inLeft - lw);
        part(sprites_[1], inLeft - lw - static_cast<float>(e.currentWidth));
    } else {
        part(sprites_[1], inLeft - lw);
    }
    if (e.type == 1 || e.type == 2) part(sprites_[e.type == 1 ? 3 : 4], 0);
    e.textSprite.Draw(p.textX, p.textY);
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
        if (static_cast<int64_t>(RandomInt(3)) < v && g_battleShellSeam.awardRandomCard)
            g_battleShellSeam.awardRandomCard();
}

void StoryResult::Draw() {
    if (!shown) return;
    if (alpha != 0) {
        g_renderer.DrawRect(0.0f, 0.0f, 640.0f, 480.0f, static_cast<uint32_t>(3 * alpha / 4) << 24,
                            1);
        if (g_scenarioShellSeam.drawMenuFrames) g_scenarioShellSeam.drawMenuFrames(alpha);
    }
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

void CScenarioData::Draw() {
    g_renderer.SetBlendMode(1);
    backgrounds.Draw(0, 0, 1, 1);
    cgs.Draw(0, 0, 1, 1);
    for (int pass = 0; pass < 2; ++pass)
        for (auto& [name, c] : characters_)
            if (c->texture != 0 && c->speaking == (pass == 1)) c->Draw();
    effects_.ForEachObject([](SystemEffectObject& o) { o.Draw(); });
    g_renderer.SetBlendMode(1);
    balloon_.Draw();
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
