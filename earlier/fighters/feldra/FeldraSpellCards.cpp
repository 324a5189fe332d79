// Feldra's spell cards 600..608 (651 and 657 in the air) and her system-card
// actions 695 and 696.
#include "earlier/fighters/feldra/Feldra.h"
#include "engine/MathUtil.h"

namespace dorna {

bool Feldra::UpdateSpellCard() {
    switch (actionId) {
        case 600:
        case 601:
        case 602:
        case 603:
        case 604:
        case 605:
        case 606:
        case 607:
        case 608:
        case 651:
        case 657: UpdateSpell(); return true;
        case 695: UpdateSystem695(); return true;
        case 696: UpdateSystem696(); return true;
        default: return false;
    }
}

// The activation: the opponent frozen for 40, the front card used.
void Feldra::Activate(float px, float py, int32_t cost) {
    timeStopRequest = 40;
    PlaySystemSe(23);
    SpawnEffect(115, px, py, facing, 1);
    UseHandCard(0, cost, 60);
    AdvanceWeatherForecast();
}

// Twelve pairs of mirrored shots round her, then the same 15 degrees on.
void Feldra::DoubleRing(int16_t id, float firstSpeed, float secondSpeed) {
    for (int i = 0; i < 12; ++i) {
        const float a = 30.0f * static_cast<float>(i);
        for (int half = 0; half < 2; ++half) {
            const float angle = a + 15.0f * static_cast<float>(half);
            const float speed = half == 0 ? firstSpeed : secondSpeed;
            const float seq = half == 0 ? 0.0f : 2.0f;
            const float dx = static_cast<float>(facing) * 100.0f * CosDeg(-angle);
            const float py = y + 100.0f + 100.0f * SinDeg(-angle);
            SpawnFacing(id, x + dx, py, facing, {angle, speed, seq});
            SpawnFacing(id, x - dx, py, static_cast<int8_t>(-facing), {angle, speed, seq});
        }
    }
}

void Feldra::UpdateSpell() {
    const int16_t id = actionId;
    const bool air = id == 651 || id == 657;
    const int16_t landing = id == 651 ? 4 : 5;
    if (!air || sequenceIndex == landing) StartFallIfUnsupported();
    if (!air || sequenceIndex <= 2) ShowSpellBackground(2, 2);
    if (air) {
        const int16_t from = id == 651 ? 2 : 3;
        if (sequenceIndex >= from && sequenceIndex < landing) {
            ApplyGravity();
            if (HasLanded()) {
                Land();
                SelectSequence(landing);
            }
        }
    }
    auto goesOnAfter = [this](int16_t s, int32_t n) {
        if (sequenceIndex == s && actionTicks > n) {
            NextSequence();
            return true;
        }
        return false;
    };
    switch (id) {
        case 600:
        case 606: goesOnAfter(2, 47); break;
        case 601:
        case 651: goesOnAfter(1, 47); break;
        case 604: goesOnAfter(1, 23); break;
        case 608: goesOnAfter(2, 31); break;
        case 603:
            if (sequenceIndex == 2 && ActionVar1() >= 60) NextSequence();
            break;
        case 607:
        case 657:
            if (sequenceIndex == 1 && actionTicks >= 60)
                NextSequence();
            else if (Entered(2))
                NextSequence();
            break;
        default: break;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    const float ahead = static_cast<float>(facing);
    switch (id) {
        case 600:
        case 606:
            if (FreshFrameOf(0, 2)) Activate(x, y + 125.0f, 2);
            if (!FreshFrameOf(0, 4)) break;
            if (id == 600) {
                DoubleRing(850, 4.0f, 7.0f);
                PlayCharacterSe(50);
            } else {
                for (int i = 0; i < 12; ++i) {
                    const float a = 30.0f * static_cast<float>(i);
                    Spawn(856, x + ahead * 100.0f * CosDeg(-a), y + 100.0f + 100.0f * SinDeg(-a),
                          {a, 4.0f, 12.0f});
                }
                PlayCharacterSe(10);
            }
            break;
        case 601:
        case 651:
            if (FreshFrameOf(0, 2)) {
                Activate(Ahead(-40.0f), y + 150.0f, 1);
                if (id == 651) {
                    ActionFloat0() = speedX;
                    ActionFloat1() = speedY;
                    ClearVelocity();
                }
            }
            if (id == 651 && FreshFrameOf(0, 3)) {
                speedX = ActionFloat0();
                speedY = ActionFloat1();
            }
            if (Entered(1)) {
                Spawn(851, Ahead(105.0f), y + 146.0f, {0.0f, 0.0f, 4.0f});
                PlayCharacterSe(51);
            }
            if (id == 651 && FreshFrameOf(2, 1)) gravity = 0.2f;
            break;
        case 602:
        case 605:
            if (FreshFrame(2)) Activate(Ahead(-80.0f), y + 145.0f, id == 602 ? 2 : 4);
            if (FreshFrame(7)) {
                Spawn(id == 602 ? 852 : 855, Ahead(85.0f), y + 140.0f, {0.0f, 25.0f, 0.0f});
                PlayCharacterSe(52);
            }
            break;
        case 603:
            if (FreshFrameOf(0, 2)) Activate(x, y + 125.0f, 4);
            if (FreshFrameOf(0, 4)) ActionVar0() = 1;
            if (ActionVar0() == 1) {
                ++ActionVar1();
                if (ActionVar1() % 30 == 0 && ActionFloat1() < 6.0f) {
                    DoubleRing(853, ActionFloat1() + 4.0f, ActionFloat1() + 7.0f);
                    PlayCharacterSe(50);
                    ActionFloat1() += 5.0f;
                }
            }
            break;
        case 604:
            if (FreshFrameOf(0, 1)) Activate(Ahead(10.0f), y + 130.0f, 5);
            if (Entered(1) && opponent) {
                Spawn(854, opponent->x, 0.0f, {0.0f, 0.0f, 4.0f});
                PlayCharacterSe(54);
            }
            break;
        case 607:
        case 657:
            if (FreshFrameOf(0, 3)) {
                Activate(Ahead(-40.0f), y + 153.0f, 4);
                Spawn(857, Ahead(-20.0f), y, {0.0f, 0.0f, 14.0f}, -1);
            }
            if (sequenceIndex == 1 && actionTicks % 15 == 0 && ActionVar0() <= 3) {
                const float base = id == 657 ? y : 0.0f;
                const float h = base + 100.0f + 60.0f * static_cast<float>(ActionVar0());
                const float angle = 5.0f - RandomFloat(10);
                const float d = 50.0f + RandomFloat(125);
                Spawn(857, Ahead(d), h, {angle, 35.0f, 12.0f}, -1);
                Spawn(857, Ahead(-d), h, {angle, 35.0f, 12.0f}, 1);
                PlayCharacterSe(16);
                ++ActionVar0();
            }
            if (id == 657 && FreshFrameOf(3, 2)) gravity = 0.25f;
            break;
        case 608:
            if (FreshFrameOf(0, 4)) Activate(x, y + 150.0f, 3);
            if (Entered(1)) {
                PlayCharacterSe(13);
                contactState = 1;
                if (opponent)
                    for (int k = 0; k < 9; ++k)
                        Spawn(858, opponent->x, opponent->y + 100.0f,
                              {40.0f * static_cast<float>(k), 600.0f, 1.0f});
            }
            break;
        default: break;
    }
}

void Feldra::UpdateSystem695() {
    StartFallIfUnsupported();
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!FreshFrameOf(0, 6)) return;
    PlaySystemSe(55);
    for (int i = 0; i < 3; ++i) SpawnEffect(140, x, y + 100.0f, facing, 1);
    SpawnEffect(141, x, y + 100.0f, facing, -1);
    SpawnEffect(142, x, y, facing, -1);
}

void Feldra::UpdateSystem696() {
    StartFallIfUnsupported();
    speedX -= 0.5f;
    if (speedX <= 0.0f) {
        speedX = 0.0f;
        keepMomentum = 0;
    }
    if (frameIndex >= 6) speedX = speedX - 1.2f < 0.0f ? 0.0f : speedX - 1.2f;
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 4)) {
        MeleeObject(4.0f);
        speedX = 10.0f;
        keepMomentum = 0;
    }
    if (FreshFrameOf(0, 5)) PlayCharacterSe(0);
}

}  // namespace dorna
