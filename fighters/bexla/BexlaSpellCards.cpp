// Bexla's spell cards (actions 600..669): each declares the card (time stop,
// declaration effect, the card's use from the hand, the weather's reaction)
// and releases the card's objects; 669 is the finisher of the hit chain.
#include <cmath>

#include "battle/SpellDeclaration.h"
#include "common/fighters/bexla/BexlaSteps.h"
#include "engine/MathUtil.h"
#include "fighters/bexla/Bexla.h"
#include "fighters/bexla/BexlaData.h"

using namespace bexla;

namespace {

constexpr int32_t kDeclareEffect = 115;

}  // namespace

void Bexla::SpellBackground() { ShowSpellBackground(kSpellPicture, 2); }

void Bexla::Declare(float ex, float ey) { DeclareSpellCard(*this, ex, ey); }

void Bexla::SpawnCardObject(int16_t id, float px, float py, int8_t layer,
                            std::initializer_list<float> values) {
    SpawnObjectWith(id, px, py, facing, layer, values, 4);
}

bool Bexla::StepAnimation(int16_t longerBackground, int16_t next) {
    if (!AdvanceFrame()) return false;
    SetAction(next);
    if (longerBackground > 0) ShowSpellBackground(kSpellPicture, longerBackground);
    return true;
}

// ---- Starts -------------------------------------------------------------------

bool Bexla::StartSpellCard() {
    switch (actionId) {
        case 600:
        case 650:
        case 601:
        case 651:
            actionWork1 = actionWork2 = 0;
            StartInPlace(1);
            chainHitCounted = 1;
            if (actionId == 650 || actionId == 651) gravity = kOrbCardAirGravity;
            return true;
        case 604:
        case 606:
            StartInPlace(1);
            chainHitCounted = 1;
            if (actionId == 606) actionWork1 = actionWork2 = 0;
            return true;
        case 607:
        case 657:
            contactState = 0;
            floatWork1 = 0.0f;
            ClearVelocity();
            chainHitCounted = 1;
            return true;
        case 608:
        case 658:
            actionWork1 = actionWork2 = actionWork3 = 0;
            StartInPlace(1);
            chainHitCounted = 1;
            return true;
        case 609:
            Declare(x + facing * 24.0f, y + 144.0f);
            actionWork1 = actionWork2 = actionWork5 = 0;
            StartInPlace(1);
            chainHitCounted = 1;
            return true;
        case 610:
            Declare(x + facing * 24.0f, y + 144.0f);
            actionWork1 = actionWork2 = 0;
            StartInPlace(1);
            chainHitCounted = 1;
            return true;
        case 614:
            speedX = speedY = gravity = 0.0f;
            actionWork1 = 0;
            contactState = 0;
            chainHitCounted = 0;
            return true;
        case 619:
            ClearVelocity();
            floatWork1 = 0.0f;
            chainTimer = chainHits = 0;
            keepMomentum = 0;
            contactState = 0;
            chainHitCounted = 0;
            return true;
        case 669:
            floatWork1 = 0.0f;
            actionWork1 = actionWork2 = actionWork3 = 0;
            StartInPlace(1);
            chainHitCounted = 1;
            return true;
        default: return false;
    }
}

// ---- Per update ---------------------------------------------------------------

bool Bexla::UpdateSpellCard() {
    switch (actionId) {
        case 600:
        case 650: UpdateOrbCard(false); return true;
        case 601:
        case 651: UpdateOrbCard(true); return true;
        case 604:
        case 606: UpdateObjectAtBexla(); return true;
        case 607:
        case 657: UpdateCrossCard(); return true;
        case 608:
        case 658: UpdateHopCard(); return true;
        case 609: UpdateFieldCard(); return true;
        case 610: UpdateFarOrbCard(); return true;
        case 614: UpdateRisingJumps(); return true;
        case 619: UpdateChainWindowCard(); return true;
        case 669: UpdateChainFinisher(); return true;
        default: return false;
    }
}

void Bexla::UpdateOrbCard(bool pairs) {
    const bool air = actionId >= 650;
    if (!air || sequenceIndex == 4) StartFallIfUnsupported();
    SpellBackground();
    if (sequenceIndex == 1 && actionTicks > (pairs ? 60 : 30)) {
        NextSequence();
        return;
    }
    if (air && (sequenceIndex == 2 || sequenceIndex == 3)) {
        speedY -= gravity;
        if (LandIntoSequence(4)) return;
    }
    int16_t& v = actionWork1;
    if (sequenceIndex == 1 && v < (pairs ? 10 : 5) && actionTicks % 5 == 0) {
        PlayCharacterSe(8);
        const float ox = x + facing * 18.0f, oy = y + 120.0f;
        if (pairs) {
            const float step = air ? -45.0f : -36.0f;
            SpawnCardObject(853, ox, oy, 1, {step * v, 0.0f, static_cast<float>(v % 3)});
            SpawnCardObject(890, ox, oy, 1, {0.0f, 0.0f, static_cast<float>(v % 3)});
        } else {
            SpawnCardObject(850, ox, oy, 1,
                            {30.0f * v - 225.0f, 15.0f, static_cast<float>(v % 3 + 3)});
        }
        ++v;
    }
    // The air versions leave the background as it runs out; the ground ones
    // keep it a while after the action.
    const int16_t longer = air ? 0 : pairs ? 60 : 30;
    if (StepAnimation(longer)) return;
    if (sequenceIndex == 0 && EnteredFrame(2)) Declare(x - facing * 2.0f, y + 120.0f);
}

void Bexla::UpdateObjectAtBexla() {
    const bool pillar = actionId == 604;
    StartFallIfUnsupported();
    SpellBackground();
    if (pillar && sequenceIndex == 2 && actionTicks > 24) {
        NextSequence();
        return;
    }
    if (!pillar &&
        ((sequenceIndex == 1 && actionTicks > 90) || (sequenceIndex == 2 && actionTicks > 70))) {
        NextSequence();
        return;
    }
    if (sequenceIndex == 0 && EnteredFrame(6)) Declare(x + facing * 7.0f, y + 226.0f);
    if (StepAnimation(0)) return;
    if (sequenceIndex == 0 && EnteredFrame(8)) {
        SpawnCardObject(pillar ? 854 : 856, x, y, 1, {0.0f});
        PlayCharacterSe(pillar ? 22 : 9);
    }
}

void Bexla::UpdateCrossCard() {
    const bool air = actionId == 657;
    if (!air) {
        StartFallIfUnsupported();
    } else if (sequenceIndex == 4) {
        StartFallIfUnsupported();
    } else {
        speedY -= gravity;
        if (LandIntoSequence(4)) return;
    }
    SpellBackground();
    if (sequenceIndex == 1 && actionTicks > 100) {
        NextSequence();
        if (air) gravity = 0.5f;
        return;
    }
    float& f = floatWork1;
    if (sequenceIndex == 1 && f < kCrossCount && actionTicks % 5 == 0) {
        PlayCharacterSe(23);
        for (int k = 0; k < 4; ++k)
            SpawnCardObject(857, x + facing * 18.0f, y + 120.0f, 1,
                            {90.0f * k + 25.0f * f, 15.0f * f + 10.0f, 0.0f});
        f += 1.0f;
    }
    if (StepAnimation(0)) return;
    if (sequenceIndex == 0 && EnteredFrame(5)) Declare(x - facing * 2.0f, y + 120.0f);
}

void Bexla::UpdateHopCard() {
    const bool air = actionId == 658;
    if ((!air && sequenceIndex == 0 && frameIndex <= 3) || sequenceIndex == 3)
        StartFallIfUnsupported();
    SpellBackground();
    if (sequenceIndex == 1 && actionTicks > 20) {
        NextSequence();
        return;
    }
    if (air || sequenceIndex < 3) speedY -= gravity;
    if (sequenceIndex < 3 && LandIntoSequence(3)) return;
    if (StepAnimation(air ? 0 : 60)) return;
    if (sequenceIndex == 0 && frameTimer == 0) {
        if (frameIndex == 4) Declare(x + facing * 24.0f, y + 144.0f);
        if (frameIndex == 5) {
            Launch(-2.0f, 7.5f, 0.3f);
        }
        if (frameIndex == 10) actionWork1 = 1;
    }
    if (EnteredSequenceInto(3, 9)) return;
    if (actionWork1 > 0) {
        int16_t& wait = actionWork2;
        int16_t& n = actionWork3;
        --wait;
        if (wait <= 0 && n < 3) {
            const float ox = x + facing * 78.0f, oy = y + 120.0f;
            SpawnCardObject(858, ox, oy, 1, {10.0f * n - 80.0f, 0.0f, 0.0f});
            SpawnCardObject(858, ox, oy, 1, {0.0f, 0.0f, 2.0f});
            PlayCharacterSe(11);
            wait = 6;
            ++n;
        }
    }
}

void Bexla::UpdateFieldCard() {
    StartFallIfUnsupported();
    SpellBackground();
    if (sequenceIndex == 1 && (actionTicks > 40 || actionWork5 == 1)) {
        NextSequence();
        return;
    }
    if (sequenceIndex == 2 && actionTicks > 24) {
        NextSequence();
        return;
    }
    if (StepAnimation(0)) return;
    if (sequenceIndex == 0 && EnteredFrame(5)) {
        SpawnCardObject(852, x + facing * kFieldAhead, y + kFieldHeight, 1, {0.0f, 0.0f, 0.0f});
        PlayCharacterSe(12);
    }
}

void Bexla::UpdateFarOrbCard() {
    StartFallIfUnsupported();
    SpellBackground();
    if (sequenceIndex == 1 && actionTicks > 60) {
        NextSequence();
        return;
    }
    if (StepAnimation(120)) return;
    if (sequenceIndex == 0 && EnteredFrame(7)) {
        SpawnCardObject(859, x + facing * 280.0f, y + 93.0f, 1, {});
        PlayCharacterSe(13);
    }
}

void Bexla::UpdateRisingJumps() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 3 || s == 4 || s == 7) StartFallIfUnsupported();
    SpellBackground();
    speedY -= gravity;
    if (sequenceIndex < 3 && LandIntoSequence(3)) return;
    if (sequenceIndex >= 4 && sequenceIndex <= 6 && LandIntoSequence(7)) return;
    if (StepAnimation(0)) return;
    auto aura = [this] {
        SpawnCardObject(825, x, y, 1, {0.0f, 12.0f, 0.0f});
        PlayCharacterSe(7);
    };
    if (sequenceIndex == 0 && frameTimer == 0) {
        if (frameIndex == 1) Declare(x + facing * 24.0f, y + 144.0f);
        if (frameIndex == 3) aura();
    }
    if (EnteredSequence(1)) {
        ArmHits(1);
        Launch(6.0f, 10.0f, 1.25f);
    }
    if (EnteredSequence(4) && actionWork1 < 2) {
        ++actionWork1;
        SelectSequence(0);
        SetFrame(3);
        frameTimer = 0;
        aura();
    }
    if (sequenceIndex == 4 && EnteredFrame(2)) aura();
    if (EnteredSequence(5)) {
        ArmHits(1);
        Launch(6.0f, 18.5f, 0.5f);
    }
    if (sequenceIndex == 5 && frameTimer == 0) {
        if (frameIndex == 5) {
            ArmHits(1);
            SpawnCardObject(825, x + facing * 85.0f, y + 117.0f, 1, {-75.0f, 12.0f, 1.0f});
            PlayCharacterSe(10);
        } else if (frameIndex == 6) {
            gravity = 0.1f;
            ScaleVelocity(0.5f);
        } else if (frameIndex == 8) {
            gravity = 0.5f;
        }
    }
}

void Bexla::UpdateChainWindowCard() {
    StartFallIfUnsupported();
    SpellBackground();
    if (sequenceIndex == 1 && actionTicks >= 20) {
        NextSequence();
        return;
    }
    if (StepAnimation(0)) return;
    if (sequenceIndex != 0 || frameTimer != 0) return;
    if (frameIndex == 3) Declare(x, y + 120.0f);
    if (frameIndex == 5) {
        PlayCharacterSe(22);
        const float orbitY = GetGroundHeight() + kChainOrbHeight;
        for (int k = 0; k < kChainHitsToFinish; ++k) {
            const float a = kChainOrbStep * k;
            SpawnCardObject(869, x, orbitY, SinDeg(a) > 0.0f ? -1 : 1,
                            {a, 0.0f, 0.0f, static_cast<float>(k)});
        }
        chainTimer = kChainWindow;
        chainHits = 0;
        chainHitCounted = 0;
    }
}

void Bexla::UpdateChainFinisher() {
    SpellBackground();
    if (sequenceIndex == 1) {
        if (ChainHoldEnds(*this)) return;
        if (actionTicks <= 180) {
            float& f = floatWork1;
            const float cy = y + 100.0f;
            if (actionTicks % 2 == 0) {
                auto volley = [&](float a) {
                    SpawnCardObject(869, x + facing * 80.0f * CosDeg(a), cy - 80.0f * SinDeg(a), 1,
                                    {a, 30.0f, 3.0f});
                };
                for (int k = 0; k < 3; ++k) volley(120.0f * k + f);
                for (int k = 0; k < 4; ++k) volley(90.0f * k - f);
                f += 4.0f;
            }
            if (actionTicks % 8 == 0) SpawnCardObject(869, x, cy, 1, {0.0f, 0.0f, 4.0f});
            if (actionTicks % 10 == 0)
                SpawnCardObject(869, x, cy, 1, {static_cast<float>(RandomInt(360)), 0.0f, 5.0f});
        }
    }
    if (sequenceIndex == 2 || sequenceIndex == 3) {
        speedY -= gravity;
        if (LandIntoSequence(4)) return;
    }
    if (StepAnimation(0)) return;
    if (EnteredSequence(1)) {
        PlayCharacterSe(24);
        ShakeCamera(8.0f);
    }
    if (sequenceIndex == 0 && EnteredFrame(2)) {
        AdvanceWeatherForecast();
        StopTime(kFinisherStopFrames);
        PlaySystemSe(kDeclareSe);
        SpawnEffect(kDeclareEffect, x, y + 120.0f, facing, 1);
        chainTimer = chainHits = chainHitCounted = 0;
    }
}
