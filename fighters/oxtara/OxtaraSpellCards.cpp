// Oxtara's spell cards 600..609 (cards 200..209) and the start settings of
// the spell actions no card starts (610, 612, 613, 615).
#include <algorithm>

#include "battle/SpellDeclaration.h"
#include "common/battle/Environment.h"
#include "engine/MathUtil.h"
#include "fighters/oxtara/Oxtara.h"

namespace {

constexpr int32_t kSpellPicture = 6;

}  // namespace

void Oxtara::Declare(float dx, float dy) {
    DeclareSpellCard(*this, x + dx * static_cast<float>(facing), y + dy);
}

void Oxtara::SpellBackground() { ShowSpellBackground(kSpellPicture, 2); }

// ---- Starts -------------------------------------------------------------------

bool Oxtara::StartSpellCard() {
    switch (actionId) {
        case 600:
        case 603:
            floatWork1 = actionId == 600 ? 240.0f : 320.0f;
            StartInPlace(1);
            return true;
        case 601:
        case 604: StartInPlace(1); return true;
        case 602:
        case 605:
        case 606:
            actionWork1 = actionWork2 = 0;
            contactState = 0;
            remainingHits = actionId == 606 ? 1 : 20;
            ClearVelocity();
            return true;
        case 607:
            StartInPlace(1);
            floatWork1 = floatWork3 = 0.0f;
            return true;
        case 608:
        case 610:
            actionWork1 = actionWork2 = 0;
            StartInPlace(1);
            return true;
        case 609:
            actionWork1 = 0;
            ArmInPlace(1);
            return true;
        case 612:
        case 615:
            StartInPlace(1);
            actionWork1 = actionWork2 = actionWork3 = actionWork4 = 0;
            HoldFlag() = 1;
            return true;
        case 613: StartHeld(); return true;
        default: return false;
    }
}

// ---- Scripts ------------------------------------------------------------------

bool Oxtara::UpdateSpellCard() {
    switch (actionId) {
        case 600: UpdateHoverPillar600(); return true;
        case 601:
        case 604: UpdateThrow601(); return true;
        case 602:
        case 605: UpdateRisingRush(); return true;
        case 603: UpdateHoverRain603(); return true;
        case 606: UpdateWallDive606(); return true;
        case 607: UpdateFan607(); return true;
        case 608: UpdateDrainField608(); return true;
        case 609: UpdateBurst609(); return true;
        default: return false;
    }
}

// She rises smoothly to `floatWork1`'s start height above the ground and
// stays; after `ticks` of sequence 3 she falls and lands in sequence 6.
// True when the action ended.
bool Oxtara::HoverStep(float height, int32_t ticks) {
    const int16_t s = sequenceIndex;
    if (s >= 1 && s <= 3) {
        y = GetGroundHeight() + height - floatWork1;
        floatWork1 *= 0.95f;
        if (floatWork1 <= 1.0f) floatWork1 = 0.0f;
        if (s == 3 && actionTicks >= ticks) {
            NextSequence();
            gravity = 0.4f;
        }
    } else if (s == 4 || s == 5) {
        speedY -= gravity;
        LandIntoSequence(6);
    } else if (s == 6) {
        StartFallIfUnsupported();
    }
    if (!AdvanceFrame()) return false;
    SetAction(0);
    return true;
}

bool Oxtara::FirstUpdate() const {
    return sequenceIndex == 0 && frameIndex == 0 && frameTimer == 0 && actionTicks == 0;
}

void Oxtara::UpdateHoverPillar600() {
    if (FirstUpdate()) Declare(0.0f, 200.0f);
    SpellBackground();
    if (HoverStep(240.0f, 61)) return;
    if (EnteredSequence(1)) speedY = 0.0f;
    if (EnteredSequence(2)) {
        SpawnObject3(850, x, GetGroundHeight(), 1, 0.0f, 0.0f, 0.0f);
        PlayCharacterSe(50);
    }
}

void Oxtara::UpdateThrow601() {
    const bool triple = actionId == 604;
    const int16_t object = triple ? 854 : 851;
    if (FirstUpdate()) {
        Declare(-14.0f, 190.0f);
        PlayCharacterSe(52);
        Spawn(object, 0.0f, 0.0f, 1, {0.0f, 0.0f, 0.0f});
    }
    StartFallIfUnsupported();
    SpellBackground();
    if (AdvanceInto(0)) return;
    if (!EnteredFrame(0, 12)) return;
    const float speed = triple ? 100.0f : 60.0f;
    Spawn(object, 100.0f, 160.0f, 1, {0.0f, speed, 2.0f});
    Spawn(object, 100.0f, 160.0f, 1, {0.0f, speed, 4.0f});
    if (triple) Spawn(object, 100.0f, 160.0f, 1, {0.0f, speed, 5.0f});
    PlayCharacterSe(53);
}

void Oxtara::UpdateRisingRush() {
    const bool second = actionId == 605;
    const int16_t s = sequenceIndex;
    const int16_t last = second ? 4 : 6;
    if (s == 0 || s == last) StartFallIfUnsupported();
    if (s < (second ? 2 : 4)) SpellBackground();
    // A new hit every 3 updates of contact.
    if (contactState != 0 && remainingHits > 0 && ++actionWork2 > 2) {
        actionWork2 = 0;
        contactState = 0;
    }
    const int16_t rushFrom = second ? 1 : 2, rushTo = second ? 1 : 3;
    if (s >= rushFrom && s <= rushTo) {
        if (second)
            Spawn(855, 90.0f, 125.0f, 1, {0.0f, 0.0f, static_cast<float>(RandomInt(2))});
        else
            Spawn(852, 75.0f, 145.0f, 1, {0.0f, 0.0f, static_cast<float>(RandomInt(2))});
        if (s == rushTo && ++actionWork1 >= (second ? 45 : 20)) {
            gravity = 0.5f;
            NextSequence();
            ScaleVelocity(0.5f);
        }
    } else if (s > rushTo && s < last) {
        speedX = std::max(speedX - 0.2f, 2.0f);
        speedY -= gravity;
        if (HasLanded()) {
            SettleOnGround();
            SelectSequence(last);
        }
    }
    if (AdvanceInto(0)) return;
    if (!second && EnteredSequence(5)) {
        SetAction(9);
        return;
    }
    if (EnteredFrame(0, second ? 1 : 3)) Declare(-53.0f, 76.0f);
    if (EnteredSequence(1)) {
        speedX = second ? 27.5f : 15.0f;
        speedY = 15.0f;
        PlayCharacterSe(second ? 55 : 54);
        if (second) Spawn(855, 90.0f, 125.0f, 1, {0.0f, 0.0f, 2.0f});
    }
}

void Oxtara::UpdateHoverRain603() {
    SpellBackground();
    if (sequenceIndex == 2) {
        if (actionTicks % 7 == 0) {
            const float dx = 400.0f - static_cast<float>(RandomInt(800));
            const float gy = GetGroundHeight() + 50.0f - static_cast<float>(RandomInt(100));
            SpawnObject3(853, x + dx * static_cast<float>(facing), gy, 1, 0.0f, 0.0f, 6.0f);
        }
        if (actionTicks >= 120) NextSequence();
    }
    if (HoverStep(320.0f, 24)) return;
    if (EnteredFrame(0, 3)) Declare(0.0f, 200.0f);
    if (EnteredSequence(1)) {
        speedY = 0.0f;
        SpawnObject3(853, x, GetGroundHeight(), 1, 0.0f, 0.0f, 0.0f);
        SpawnObject3(853, x, GetGroundHeight(), 1, 0.0f, 0.0f, 4.0f);
        Spawn(853, 0.0f, 200.0f, 1, {0.0f, 0.0f, 5.0f});
        PlayCharacterSe(51);
    }
}

void Oxtara::UpdateWallDive606() {
    const int16_t s = sequenceIndex;
    if (s > 3 || (s == 3 && frameIndex >= 3)) SpellBackground();
    if (s == 5) {
        StartFallIfUnsupported();
        SlowTo(5.0f);
    }
    if (s == 1 || s == 2) speedY -= gravity;
    if (s == 2) {
        if (GetWallSide() != 0) {
            ClearVelocity();
            gravity = 0.0f;
            NextSequence();
        } else if (HasLanded()) {
            ClearVelocity();
            SelectSequence(5);
            y = GetGroundHeight();
        }
    } else if (s == 4) {
        Spawn(856, 90.0f, 125.0f, 1, {0.0f, 0.0f, static_cast<float>(RandomInt(2))});
        if (HasLanded()) {
            ResetParameters();
            y = GetGroundHeight();
            speedY = 0.0f;
            NextSequence();
        }
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        actionWork1 = 1;
        Launch(-25.0f, 25.0f, 0.3f);
        PlayCharacterSe(13);
    }
    if (EnteredFrame(3, 3)) Declare(-53.0f, 76.0f);
    if (EnteredSequence(4)) {
        speedX = 50.0f;
        speedY -= 25.0f;
        PlayCharacterSe(56);
        Spawn(856, 90.0f, 25.0f, 1, {0.0f, 0.0f, 2.0f});
    }
}

void Oxtara::UpdateFan607() {
    StartFallIfUnsupported();
    SpellBackground();
    if (sequenceIndex == 1 && actionTicks >= 120) NextSequence();
    if (AdvanceInto(0)) return;
    if (EnteredFrame(0, 3)) Declare(-53.0f, 76.0f);
    if (EnteredSequence(1)) floatWork3 = AimAtOpponent();
    if (sequenceIndex != 1 || actionTicks % 15 != 0 || floatWork1 >= 4.0f) return;
    Spawn(857, 20.0f, 100.0f, 1, {floatWork1 * 90.0f + floatWork3, 0.0f, 1.0f, 0.0f});
    if (floatWork1 == 0.0f) Spawn(857, 20.0f, 100.0f, 1, {floatWork3, 0.0f, 0.0f, 0.0f});
    PlayCharacterSe(16);
    floatWork1 += 1.0f;
}

void Oxtara::UpdateDrainField608() {
    StartFallIfUnsupported();
    SpellBackground();
    if (AdvanceInto(0)) return;
    if (EnteredFrame(0, 3)) Declare(-5.0f, 112.0f);
    if (EnteredFrame(0, 4)) {
        Spawn(858, 0.0f, 0.0f, 1, {0.0f, 0.0f, 0.0f});
        PlayCharacterSe(63);
    }
    if (frameIndex >= 4) drainTimer = 600;
}

void Oxtara::UpdateBurst609() {
    StartFallIfUnsupported();
    const int16_t s = sequenceIndex;
    if (s <= 1) SpellBackground();
    if (s == 1 && ++actionWork1 >= 60) NextSequence();
    if (s == 2) SlowTo(1.0f);
    if (AdvanceInto(0)) return;
    float px = 0.0f, py = 0.0f;
    FramePoint(px, py);
    if (EnteredFrame(0, 6)) DeclareSpellCard(*this, px, py);
    if (EnteredSequence(1)) {
        PlayCharacterSe(64);
        SpawnObject3(859, px, py, -1, 0.0f, 0.0f, 1.0f);
    }
    if (EnteredFrame(2, 1)) speedX = 40.0f;
    if (EnteredFrame(2, 2)) {
        Environment::ShakeCamera(3.0f);
        speedX = 20.0f;
        Spawn(859, 0.0f, 0.0f, 1, {0.0f, 0.0f, 0.0f});
        PlayCharacterSe(65);
        for (int32_t i = 0; i < 20; ++i) {
            const float a = static_cast<float>(RandomInt(10)) + 18.0f * static_cast<float>(i);
            const float speed = static_cast<float>(RandomInt(40)) * 0.1f + 18.0f;
            Spawn(859, 0.0f, 0.0f, SinDeg(-a) > 0.0f ? -1 : 1, {a, speed, 2.0f});
        }
    }
}

// A spawn at a stage point (not an offset) with three float parameters.
void Oxtara::SpawnObject3(int16_t id, float px, float py, int8_t layer, float a, float b, float c) {
    const int32_t words[3] = {FloatParameter(a), FloatParameter(b), FloatParameter(c)};
    SpawnObject(id, px, py, facing, layer, words, 3);
}
