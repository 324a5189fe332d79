// Oxtara's spell cards 600..607 and her system-card actions 695 and 696.
#include <algorithm>

#include "earlier/battle/ActionIds.h"
#include "earlier/fighters/oxtara/Oxtara.h"
#include "engine/MathUtil.h"

namespace dorna {

namespace {

constexpr int32_t kSpellBackground = 6;

}  // namespace

bool Oxtara::StartSpellCard() {
    switch (actionId) {
        case 600:
        case 603:
            ActionValue1() = actionId == 600 ? 240.0f : 320.0f;  // the rise's offset
            contactState = 1;
            ClearVelocity();
            return true;
        case 601:
        case 604:
            contactState = 1;
            ClearVelocity();
            return true;
        case 602:
        case 605:
        case 606:
            ActionCounter1() = ActionCounter2() = 0;
            contactState = 0;
            remainingHits = actionId == 606 ? 1 : 20;
            ClearVelocity();
            return true;
        case 607:
            contactState = 1;
            ClearVelocity();
            ActionValue1() = ActionValue3() = 0.0f;
            return true;
        default: return false;
    }
}

bool Oxtara::UpdateSpellCard() {
    switch (actionId) {
        case 600: UpdatePillar600(); return true;
        case 601: UpdateBeams(851, 60.0f, {2.0f, 4.0f}); return true;
        case 602: UpdateRush602(); return true;
        case 603: UpdatePillars603(); return true;
        case 604: UpdateBeams(854, 100.0f, {2.0f, 4.0f, 5.0f}); return true;
        case 605: UpdateRush605(); return true;
        case 606: UpdateWallDive606(); return true;
        case 607: UpdateOrbit607(); return true;
        case 695:
        case 696: UpdateSystemCards(); return true;
        default: return false;
    }
}

// She rises fast and settles h above the ground under her.
void Oxtara::RiseEasing(float h) {
    if (sequenceIndex < 1 || sequenceIndex > 3) return;
    y = GetGroundHeight() + h - ActionValue1();
    if (ActionValue1() != 0.0f) ActionValue1() *= 0.95f;
    if (ActionValue1() <= 1.0f) ActionValue1() = 0.0f;
}

bool Oxtara::PillarFall() {
    if (sequenceIndex != 4 && sequenceIndex != 5) return false;
    ApplyGravity();
    if (!Lands()) return false;
    SelectSequence(6);
    return true;
}

// A new hit every third update while hits are left.
void Oxtara::MultiGrazeRearm() {
    if (contactState == 0 || remainingHits <= 0) return;
    if (++ActionCounter2() > 2) {
        ActionCounter2() = 0;
        contactState = 0;
    }
}

void Oxtara::UpdatePillar600() {
    if (EnteredSequence(0)) Declare(0.0f, 200.0f);
    if (sequenceIndex == 6 && StartFallIfUnsupported()) return;
    ShowSpellBackground(kSpellBackground, 2);
    if (sequenceIndex == 3 && actionTicks >= 61) {
        NextSequence();
        gravity = 0.4f;
        return;
    }
    RiseEasing(240.0f);
    if (PillarFall()) return;
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Entered(1)) speedY = 0.0f;
    if (Entered(2)) {
        SpawnAt(850, x, GetGroundHeight(), {0.0f, 0.0f, 0.0f});
        PlayCharacterSe(50);
    }
}

// 601 and 604: the hand effect with the declaration, the beams at frame 12.
void Oxtara::UpdateBeams(int16_t id, float speed, std::initializer_list<float> sequences) {
    if (EnteredSequence(0)) {
        Declare(-14.0f, 190.0f);
        PlayCharacterSe(52);
        Spawn(id, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
    }
    if (StartFallIfUnsupported()) return;
    ShowSpellBackground(kSpellBackground, 2);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!Frame(12)) return;
    for (float s : sequences) Spawn(id, 100.0f, 160.0f, {0.0f, speed, s});
    PlayCharacterSe(53);
}

void Oxtara::UpdateRush602() {
    const int16_t s = sequenceIndex;
    if ((s == 0 || s == 6) && StartFallIfUnsupported()) return;
    if (s <= 3) ShowSpellBackground(kSpellBackground, 2);
    if (s == 3 && ++ActionCounter1() > 29) {
        gravity = 0.5f;
        NextSequence();
        ScaleVelocity(0.5f);
        return;
    }
    if (s == 2 || s == 3) Spawn(852, 75.0f, 145.0f, {0.0f, 0.0f, RandomFloat(2)});
    if (s == 4 || s == 5) {
        SlowTo(0.2f, 2.0f);
        ApplyGravity();
        if (Lands()) {
            SelectSequence(6);
            return;
        }
    }
    MultiGrazeRearm();
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Frame(0, 3)) Declare(-53.0f, 76.0f);
    if (Entered(1)) {
        speedX = speedY = 15.0f;
        PlayCharacterSe(54);
    }
}

void Oxtara::UpdatePillars603() {
    if (sequenceIndex == 6 && StartFallIfUnsupported()) return;
    ShowSpellBackground(kSpellBackground, 2);
    if (sequenceIndex == 2) {
        if (actionTicks % 7 == 0) {
            const float up = 50.0f - RandomFloat(100);
            const float across = 400.0f - RandomFloat(800);
            SpawnAt(853, x + across, GetGroundHeight() + up, {0.0f, 0.0f, 6.0f});
        }
        if (actionTicks > 119) {
            NextSequence();
            return;
        }
    }
    if (sequenceIndex == 3 && actionTicks >= 24) {
        NextSequence();
        gravity = 0.4f;
        return;
    }
    RiseEasing(320.0f);
    if (PillarFall()) return;
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Frame(0, 3)) Declare(0.0f, 200.0f);
    if (Entered(1)) {
        speedY = 0.0f;
        SpawnAt(853, x, GetGroundHeight(), {0.0f, 0.0f, 0.0f});
        SpawnAt(853, x, GetGroundHeight(), {0.0f, 0.0f, 4.0f});
        Spawn(853, 0.0f, 200.0f, {0.0f, 0.0f, 5.0f});
        PlayCharacterSe(51);
    }
}

void Oxtara::UpdateRush605() {
    const int16_t s = sequenceIndex;
    if ((s == 0 || s == 4) && StartFallIfUnsupported()) return;
    if (s <= 1) ShowSpellBackground(kSpellBackground, 2);
    if (s == 1) {
        if (++ActionCounter1() > 44) {
            gravity = 0.5f;
            NextSequence();
            ScaleVelocity(0.5f);
            return;
        }
        Spawn(855, 90.0f, 125.0f, {0.0f, 0.0f, RandomFloat(2)});
    }
    if (s == 2 || s == 3) {
        SlowTo(0.2f, 2.0f);
        ApplyGravity();
        if (Lands()) {
            SelectSequence(4);
            return;
        }
    }
    MultiGrazeRearm();
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Frame(0, 3)) Declare(-53.0f, 76.0f);
    if (Entered(1)) {
        Launch(27.5f, 15.0f, gravity);
        PlayCharacterSe(55);
        Spawn(855, 90.0f, 125.0f, {0.0f, 0.0f, 2.0f});
    }
}

// Usable in the air; it declares only once it has reached a stage edge.
void Oxtara::UpdateWallDive606() {
    const int16_t s = sequenceIndex;
    if (s > 3 || (s == 3 && frameIndex > 2)) ShowSpellBackground(kSpellBackground, 2);
    if (s == 5 && StartFallIfUnsupported()) return;
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Entered(1)) {
        ActionCounter1() = 1;
        Launch(-25.0f, 25.0f, 0.3f);
        PlayCharacterSe(13);
        return;
    }
    if (Entered(4)) {
        speedX = 50.0f;
        speedY -= 25.0f;  // the dive
        PlayCharacterSe(55);
        Spawn(856, 90.0f, 25.0f, {0.0f, 0.0f, 2.0f});
        return;
    }
    if (sequenceIndex == 1 || sequenceIndex == 2) ApplyGravity();
    if (sequenceIndex == 2) {
        if (GetWallSide() != 0) {
            speedX = speedY = gravity = 0.0f;
            NextSequence();
            return;
        }
        if (Lands()) {
            SelectSequence(5);
            return;
        }
    }
    if (Frame(3, 3)) Declare(-53.0f, 76.0f);
    if (sequenceIndex == 4) {
        Spawn(856, 90.0f, 125.0f, {0.0f, 0.0f, RandomFloat(2)});
        if (HasLanded()) {
            ResetParameters();
            Land();
            speedY = 0.0f;
            NextSequence();
        }
    }
    if (sequenceIndex == 5) speedX = std::max(speedX - 5.0f, 0.0f);
}

// Four shots 15 updates apart at quarter turns about the aim, the centre
// object with the first.
void Oxtara::UpdateOrbit607() {
    if (sequenceIndex == 1) {
        if (actionTicks >= 120) {
            NextSequence();
            return;
        }
        if (actionTicks % 15 == 0 && ActionValue1() < 4.0f) {
            const float base = ActionValue3();
            Spawn(857, 20.0f, 100.0f, {90.0f * ActionValue1() + base, 0.0f, 1.0f, 0.0f});
            if (ActionValue1() == 0.0f) Spawn(857, 20.0f, 100.0f, {base, 0.0f, 0.0f, 0.0f});
            PlayCharacterSe(16);
            ActionValue1() += 1.0f;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Entered(1)) ActionValue3() = Aim();
    if (Frame(0, 3)) Declare(-53.0f, 76.0f);
}

void Oxtara::UpdateSystemCards() {
    if (StartFallIfUnsupported()) return;
    if (actionId == 696) speedX = std::max(speedX - 0.5f, 0.0f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (actionId == 695) {
        if (!Frame(0, 7)) return;
        PlaySystemSe(55);
        for (int i = 0; i < 3; ++i) Effect(140, 0.0f, 100.0f);
        Effect(141, 0.0f, 100.0f, -1);
        Effect(142, 0.0f, 0.0f, -1);
        return;
    }
    if (Frame(0, 6)) speedX = 15.0f;
    if (Frame(0, 7)) PlaySystemSe(29);
    if (Frame(0, 8)) speedX = 0.0f;
}

}  // namespace dorna
