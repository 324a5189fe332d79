// Kardis's class: construction with its overlay picture, its own sprite
// drawing through the overlay, the round reset, the head of the per-frame
// update and the dispatch to the content areas.
#include "fighters/kardis/Kardis.h"

#include "engine/TextureManager.h"

namespace {

using KardisPool = CharacterObjectManager<Kardis, KardisObject>;

// The story phases' damage weights by the front card's group of four.
constexpr CharacterEx::StoryPhaseWeights kPhaseWeights[] = {
    {2.0f, 4.0f, 8.0f}, {1.5f, 3.0f, 9.0f}, {1.0f, 3.0f, 6.0f}, {1.0f, 6.0f, 9.0f}};

constexpr uint32_t kOverlayStage = 1;

}  // namespace

Character* CreateKardis(const PlayerSetup& setup) { return new Kardis(setup); }

Kardis::Kardis(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new KardisPool(this);
    overlayTexture =
        g_textureManager.LoadFromFile("data/character/kardis/backA000.bmp", nullptr, nullptr);
}

// Releasing 0 (the picture did not load) does nothing.
Kardis::~Kardis() { g_textureManager.Release(overlayTexture); }

Kardis::OverlayRect Kardis::Overlay() const {
    OverlayRect r{};
    if (!currentFrame) return r;
    const FrameData& f = *currentFrame;
    r.left = x - static_cast<float>(facing) * f.pivotX - overlayScroll;
    r.top = overlayScroll - (static_cast<float>(f.pivotY) + y);
    r.width = 2.0f * static_cast<float>(facing) * f.sourceWidth;
    r.height = 2.0f * f.sourceHeight;
    return r;
}

// Modes 0, 1 and 3 draw through the overlay passes; 2 is the framework's
// flash; any other mode draws nothing.
void Kardis::DrawSprite() {
    const OverlayRect r = Overlay();
    const auto overlaid = [this](auto draw) {
        g_textureManager.Bind(overlayTexture, kOverlayStage);
        draw();
        g_textureManager.Bind(0, kOverlayStage);
    };
    switch (colorMode) {
        case kColorModePlain:
            overlaid([&] { sprite.DrawEx0(r.left, r.top, r.width, r.height); });
            break;
        case kColorModeGrey:
            overlaid([&] {
                sprite.DrawEx0DP(r.left, r.top, r.width, r.height, 0.299f, 0.587f, 0.114f);
            });
            break;
        case kColorModeFlash: AnimationObject::DrawSprite(); break;
        case kColorModeSolid:
            overlaid([&] {
                sprite.DrawEx0Mask(r.left, r.top, r.width, r.height, tintRed / 255.0f,
                                   tintGreen / 255.0f, tintBlue / 255.0f);
            });
            break;
        default: break;
    }
}

void Kardis::ResetForRound() {
    shadowOffset = -6.0f;
    guardlessTime = 0;
    glowLevel = 0;
    CharacterEx::ResetForRound();
    spreadFired = 0;
    const AnchorPoint p = FramePoint(1);
    SpawnObjectWith(kObjectSatellite, x + facing * p.x, y - p.y, facing, 1, {0.0f, 0.0f, 0.0f}, 3);
    overlayScroll = 0.0f;
}

AnchorPoint Kardis::FramePoint(int32_t i) const {
    return attackFrame && i >= 0 && i < 3 ? attackFrame->anchorPoints[i] : AnchorPoint{};
}

void Kardis::UpdateGlowAndGuardless() {
    if (ColourCardsIdle()) {
        if (glowLevel > 0) {
            if (colorMode == kColorModePlain) colorMode = kColorModeSolid;
            tintBlue = 0;
            tintGreen = tintRed = static_cast<uint8_t>(glowLevel & 0xFF);
        } else if (colorMode != kColorModePlain) {
            colorMode = kColorModePlain;
        }
    }
    if (guardlessTime > 0) {
        --guardlessTime;
        guardLock = 2;
        const bool otherSpell = actionId >= 600 && actionId <= 689 && actionId != 616;
        const bool restart = actionId == 616 && sequenceIndex == 0 && frameIndex == 0;
        const bool spent = health <= 0 || (target && target->health <= 0);
        if (otherSpell || restart || spent) guardlessTime = 0;
        if (guardlessTime == 0) guardLock = 0;
    }
}

void Kardis::Update() {
    overlayScroll += 0.25f;
    if (overlayScroll > 255.0f) overlayScroll -= 255.0f;
    downOffsetX = 0;
    downOffsetY = 106;
    if (controlMode == 2)
        UpdateStoryPhaseBreak(kPhaseWeights, static_cast<int32_t>(std::size(kPhaseWeights)));
    UpdateGlowAndGuardless();
    ShowGuardFlash();
    if (ActionHeld()) return;
    if (UpdateMovement() || UpdateNormal() || UpdateSkillA() || UpdateSkillB() || UpdateSpell() ||
        UpdateStory())
        return;
    HandleCommonAction();
}

void Kardis::StartAction() {
    groundAwareMovement = 1;
    if (StartMovement() || StartNormal() || StartSkillA() || StartSkillB() || StartSpell() ||
        StartStory())
        return;
    StartCommonAction();
}
