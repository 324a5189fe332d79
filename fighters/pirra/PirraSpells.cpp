// Pirra's spell cards built so far: the rings 611 and 661, the rushes 612
// and 662, and her own update of the system-card actions 695 and 696.
#include <algorithm>

#include "battle/ActionTable.h"
#include "battle/SpellDeclaration.h"
#include "fighters/pirra/Pirra.h"

bool Pirra::StartSpells() {
    switch (actionId) {
        case 611:
        case 661:
            actionWork1 = actionWork2 = 0;
            contactState = 1;
            ClearVelocity();
            return true;
        case 612:
        case 662:
            ClearVelocity();
            contactState = 0;
            keepMomentum = 0;
            actionWork1 = 0;
            remainingHits = 1;
            return true;
        default: return false;
    }
}

bool Pirra::UpdateSpells() {
    static constexpr ActionRow<Pirra> kRows[] = {
        {611, 611, &Pirra::UpdateSpellRing},  {661, 661, &Pirra::UpdateSpellRing},
        {612, 612, &Pirra::UpdateSpellRush},  {662, 662, &Pirra::UpdateSpellRush},
        {695, 696, &Pirra::UpdateSystemCard},
    };
    return RunActionRow(*this, kRows);
}

void Pirra::DeclareAt(float dx, float dy) { DeclareSpellCard(*this, x + dx * facing, y + dy); }

// 611 on the ground, 661 hanging in the air: a ring of ten hits round her.
void Pirra::UpdateSpellRing() {
    const bool air = actionId == 661;
    if (!air) StartFallIfUnsupported();
    ShowSpellBackground(2, 2);
    if (AdvanceFrame()) {
        SetAction(air ? 9 : 0);
        ShowSpellBackground(2, 60);
        if (air) gravity = 0.6f;
    }
    if (EnteredFrame(0, 2)) DeclareAt(32.0f, 144.0f);
    if (EnteredFrame(0, 8)) {
        SpawnAt(861, x, y + 100.0f, facing, 1, {y == 0.0f ? 0.0f : 1.0f, 0.0f, 0.0f});
        PlayCharacterSe(13);
    }
}

void Pirra::UpdateSpellRush() {
    const bool air = actionId == 662;
    const int16_t s = sequenceIndex;
    if (air ? s == 6 : (s == 0 || s == 4 || s == 5)) StartFallIfUnsupported();
    if (s < 2) ShowSpellBackground(2, 2);
    if (s == 1) {
        if (actionTicks % 5 == 0) SpawnEffect(127, x, 0.0f, facing, -1);
        if (contactState == 2 || contactState == 7 || GetWallSide() != 0) {
            NextSequence();
            speedX = -10.0f;
            speedY = 14.0f;
            return;
        }
    }
    if (s == 2 || s == 3) speedX = std::min(speedX + 0.15f, 0.0f);
    if (!air) {
        if (s == 2 || s == 3) {
            speedY -= 0.5f;
            if (LandIntoSequence(5)) return;
        } else if (s == 4) {
            speedX = std::max(speedX - 2.5f, 0.0f);
        }
    } else if (s >= 2 && s <= 5) {
        speedY -= 0.5f;
        if (LandIntoSequence(6)) return;
    }
    if (AdvanceInto(0)) return;
    if (EnteredFrame(0, 3)) DeclareAt(-77.0f, 144.0f);
    if (EnteredSequence(1)) {
        const FloatParameters glow({0.0f, 0.0f}, air ? 2 : 1);
        SpawnObject(862, x, y + 45.0f, facing, 1, glow.raw, glow.count);
        const float ground = GetGroundHeight();
        if (!air) {
            SpawnEffect(127, x, y, facing, -1);
        } else if (y - ground <= 150.0f) {
            SpawnEffect(127, x, ground, facing, -1);
        }
        SetVelocityFromAngle(0.0f, 40.0f);
        PlayCharacterSe(5);
    }
    if (sequenceIndex == 1 && actionTicks > 20) {
        SelectSequence(4);
        if (air) {
            speedX *= 0.5f;
            return;
        }
    }
    if (!air && EnteredSequence(5)) SetAction(0);
}

void Pirra::UpdateSystemCard() {
    StartFallIfUnsupported();
    if (AdvanceInto(0)) return;
    if (actionId == 695 && EnteredFrame(0, 7)) PlaySystemCardBurst();
    if (actionId == 696 && EnteredFrame(0, 3)) PlaySystemSe(29);
}

// The glow 862 stands on Pirra through the rush of 612 and 662, then plays
// out its sequences 2 and 3.
void PirraObject::UpdateGlow862() {
    if (fighter && sequenceIndex < 2) {
        const Pirra& o = *fighter;
        if ((o.actionId == 612 || o.actionId == 662) && o.sequenceIndex < 2) {
            x = o.x;
            y = o.y + 90.0f;
        } else {
            SelectSequence(2);
            return;
        }
    }
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(3)) End();
}
