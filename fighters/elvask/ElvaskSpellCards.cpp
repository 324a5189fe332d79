// Elvask's spell cards that are built: the firework volley 603 (card 203),
// the pillar walkers 604 (card 204) and the landing balls 612 and 613
// (cards 212 and 213). Each declares its
// card once; the others are refused by the decision (ElvaskData.h).
#include "battle/SpellDeclaration.h"
#include "engine/MathUtil.h"
#include "fighters/elvask/Elvask.h"

void Elvask::Declare(float ex, float ey, bool advanceForecast) {
    if (spellDeclared) return;
    spellDeclared = 1;
    DeclareSpellCard(*this, ex, ey, advanceForecast);
}

bool Elvask::StartSpellCard() {
    switch (actionId) {
        case 603:
        case 604:
            spellDeclared = 0;
            ClearVelocity();
            keepMomentum = 0;
            return true;
        case 612:
            spellDeclared = 0;
            contactState = 1;
            ClearVelocity();
            actionWork1 = actionWork2 = actionWork4 = actionWork5 = 0;
            fighterFlags[0] = 1;
            return true;
        case 613:
            spellDeclared = 0;
            contactState = 0;
            fighterFlags[0] = 1;
            return true;
        default: return false;
    }
}

bool Elvask::UpdateSpellCard() {
    const int16_t id = actionId;
    if (id != 603 && id != 604 && id != 612 && id != 613) return false;
    if (id == 603 || id == 604) ShowSpellBackground(0, 2);
    if (id == 613) {
        if (sequenceIndex <= 1) {
            speedY -= gravity;
            if (HasLanded()) {
                ClearVelocity();
                SelectSequence(2);
                y = GetGroundHeight();
                return true;
            }
        } else if (StartFallIfUnsupported()) {
            return true;
        }
    } else if (StartFallIfUnsupported()) {
        return true;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return true;
    }
    switch (id) {
        case 603:
            if (FrameStarts(3)) Declare(x + facing * SpawnX(), y - SpawnY());
            if (frameTimer == 0 &&
                (frameIndex == 5 || frameIndex == 9 || frameIndex == 13 || frameIndex == 17)) {
                PlayCharacterSe(30);
                const float speed = 1.0f + 0.1f * static_cast<float>(RandomInt(70));
                Spawn(853, x + 15.0f * facing, y + 215.0f, 1, {speed, 17.5f, 0.0f});
                contactState = 1;
            }
            break;
        case 604:
            if (FrameStartsIn(0, 4)) Declare(x + facing * SpawnX(), y - SpawnY());
            if (Enters(2)) {
                const float ground = GetGroundHeight();
                Spawn(854, x + 100.0f * facing, ground, 1, {0.0f, 0.0f, 2.0f});
                Spawn(854, x - 100.0f * facing, ground, 1, {0.0f, 0.0f, 2.0f},
                      static_cast<int8_t>(-facing));
            }
            break;
        case 612:
            if (FrameStartsIn(0, 3)) Declare(x - 22.0f * facing, y + 104.0f, false);
            if (FrameStartsIn(0, 5)) {
                Spawn(863, x + 70.0f * facing, y + 165.0f, 1, {0.0f, 0.0f, 0.0f, 0.0f});
                PlayCharacterSe(7);
            }
            break;
        default:
            if (FrameStartsIn(0, 3)) {
                speedX = speedY = gravity = 0.0f;
                Declare(x - 46.0f * facing, y + 150.0f);
            }
            if (FrameStartsIn(0, 6)) {
                PlayCharacterSe(7);
                speedX = -4.0f;
                speedY = 8.0f;
                gravity = 0.5f;
                Spawn(863, x + 30.0f * facing, y + 62.0f, 1, {0.0f, 0.0f, 1.0f, 0.0f});
            }
            if (sequenceIndex == 1 && actionTicks >= 21) SetAction(9);
            break;
    }
    return true;
}
