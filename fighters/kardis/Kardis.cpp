// Kardis's class: construction with its overlay picture, its own sprite
// drawing, the round reset, the head of the per-frame update and the
// dispatch to the content areas.
#include "fighters/kardis/Kardis.h"

#include "engine/TextureManager.h"

namespace {

using KardisPool = CharacterObjectManager<Kardis, KardisObject>;

}  // namespace

Character* CreateKardis(const PlayerSetup& setup) { return new Kardis(setup); }

Kardis::Kardis(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new KardisPool(this);
    overlayTexture =
        g_textureManager.LoadFromFile("data/character/kardis/backA000.bmp", nullptr, nullptr);
}

Kardis::~Kardis() { g_textureManager.Release(overlayTexture); }

void Kardis::DrawSprite() { AnimationObject::DrawSprite(); }

void Kardis::ResetForRound() {
    shadowOffset = -6.0f;
    guardlessTime = 0;
    glowLevel = 0;
    CharacterEx::ResetForRound();
    spreadFired = 0;
    overlayScroll = 0.0f;
}

void Kardis::Update() {
    downOffsetX = 0;
    downOffsetY = 106;
    if (ActionHeld()) return;
    if (UpdateMovement() || UpdateNormal() || UpdateSkillA() || UpdateSkillB() || UpdateSpell() ||
        UpdateStory())
        return;
    HandleCommonAction();
}

void Kardis::StartAction() {
    if (StartMovement() || StartNormal() || StartSkillA() || StartSkillB() || StartSpell() ||
        StartStory())
        return;
    StartCommonAction();
}
