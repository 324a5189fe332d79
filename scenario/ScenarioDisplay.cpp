// The later game's speech balloon: the speaker's text over a fighter on the
// stage.
#include <algorithm>

#include "battle/CharacterManager.h"
#include "common/battle/BattleCamera.h"
#include "engine/TextureManager.h"
#include "scenario/ScenarioData.h"

namespace {

void Release(ManagedHandle& handle) {
    if (handle != 0) g_textureManager.Release(handle);
    handle = 0;
}

uint32_t TextColor(uint8_t alpha) { return (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu; }

}  // namespace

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
    e.textSprite.SetColor(TextColor(0));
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
        e.textSprite.SetColor(TextColor(e.textAlpha));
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
