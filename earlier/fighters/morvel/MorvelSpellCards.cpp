// Morvel's spell cards 600..607 and 657, and the card actions 695 and 696
// it plays its own way.
#include <algorithm>
#include <cmath>

#include "common/battle/Environment.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterWorldSeam.h"
#include "earlier/fighters/morvel/Morvel.h"

namespace dorna {

using morvel::Roll;

namespace {

// The game-wide weather timer, or null before the battle manager set it.
int16_t* MorvelWeatherTimer() { return g_fighterWorldSeam.weatherTimer; }

}  // namespace

bool Morvel::StartSpellCard() {
    const int16_t id = actionId;
    if (!(id >= 600 && id <= 607) && id != 657) return false;
    ClearVelocity();
    contactState = 0;
    keepMomentum = 0;
    if (id == 601 || id == 602 || id == 604 || id == 605) remainingHits = 1;
    if (id == 605) CounterA() = 0;
    return true;
}

bool Morvel::UpdateSpellCard() {
    const int16_t id = actionId;
    if (id == 695 || id == 696) {
        if (StartFallIfUnsupported()) return true;
        if (id == 696 && frameIndex > 5) Slow(3.0f);
        if (AdvanceFrame()) {
            SetAction(kActionStand);
            return true;
        }
        if (id == 695 && Frame(0, 6)) {
            PlaySystemSe(55);
            for (int i = 0; i < 3; ++i) SpawnEffect(140, x, y + 100.0f, facing, 1);
            SpawnEffect(141, x, y + 100.0f, facing, -1);
            SpawnEffect(142, x, y, facing, -1);
        }
        if (id == 696 && Frame(5)) {
            speedX = 15.0f;
            PlaySystemSe(29);
            keepMomentum = 0;
        }
        if (id == 696 && Frame(7)) speedX = 0.0f;
        return true;
    }
    if (!(id >= 600 && id <= 607) && id != 657) return false;
    ShowSpellBackground(2, 2);
    switch (id) {
        case 601: UpdateGrab601(); return true;
        case 602: UpdateGeyser602(); return true;
        case 604: UpdateBreaker604(); return true;
        case 605: UpdateSlam605(); return true;
        case 607:
        case 657: UpdateCannon(); return true;
        default: break;
    }
    if (StartFallIfUnsupported()) return true;
    if (id == 606) {
        if (sequenceIndex == 1 && actionTicks > 35) NextSequence();
        if (sequenceIndex > 0) keystoneTimer = 900;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return true;
    }
    switch (id) {
        case 600:
            if (Frame(0, 8)) CardStart(0.0f, 190.0f);
            if (!Frame(0, 10)) return true;
            SpawnAt(850, x, y, {0.0f, 10.0f, 0.0f}, 1, facing);
            SpawnAt(850, x, y, {0.0f, 10.0f, 0.0f}, 1, static_cast<int8_t>(-facing));
            EffectPair();
            ShakeCamera(10.0f);
            return true;
        case 603:
            if (Frame(0, 8)) CardStart(0.0f, 190.0f);
            if (!Frame(0, 11)) return true;
            SpawnAt(853, x, y, {0.0f, 10.0f, 0.0f});
            EffectPair();
            ShakeCamera(3.0f);
            PlayCharacterSe(10);
            ShardRing();
            return true;
        case 606:
            if (Frame(0, 3)) CardStart(-72.0f, 178.0f);
            if (!Entered(1)) return true;
            ShakeCamera(10.0f);
            PlayCharacterSe(57);
            for (int k = 0; k < 12; ++k) {
                // The layer follows the sine of 30 k taken in radians.
                const double radians = 30.0 * k;
                SpawnAt(856, x, y, {30.0f * static_cast<float>(k), 30.0f, 1.0f},
                        std::sin(radians) > 0.0 ? -1 : 1);
            }
            SpawnAt(856, x, y, {0.0f, 0.0f, 0.0f});
            SpawnAt(856, x, y + 100.0f, {0.0f, 0.0f, 2.0f}, -1);
            SpawnAt(856, x, y + 100.0f, {0.0f, 0.0f, 3.0f}, 1);
            return true;
        default: return true;
    }
}

void Morvel::UpdateGrab601() {
    if (StartFallIfUnsupported()) return;
    if (sequenceIndex == 0 && contactState == 1 && opponent) {
        opponent->SetAction(102);
        opponent->ClearVelocity();
        NextSequence();
        SpawnAt(851, opponent->x, opponent->y + 100.0f, {0.0f, 4.0f, 0.0f}, 1, 1);
        PlayCharacterSe(51);
        return;
    }
    if (AdvanceFrame() || Entered(1)) {
        SetAction(kActionStand);
        return;
    }
    if (Frame(0, 3)) CardStart(50.0f, 110.0f);
    if (Frame(0, 6)) ShardFan(12, 110.0f, 0.0f, 30.0f, 20.0f, 3.0f);
    if (Frame(1, 3) && opponent) {
        DamageOpponent(1750, 800, 1, 1);
        opponent->knockBackX = 24.0f;
        opponent->knockBackY = 15.0f;
        opponent->SetAction(74);
        PlayCharacterSe(52);
        ShakeCamera(10.0f);
        opponent->weatherSuppression = 900;
    }
}

void Morvel::UpdateGeyser602() {
    const bool grounded = (sequenceIndex == 0 && frameIndex < 4) || sequenceIndex == 4;
    if (grounded && StartFallIfUnsupported()) return;
    if (sequenceIndex == 1) {
        const float a = 80.0f + Roll(60);
        const float s = 5.0f + Roll(10);
        Spawn(852, 45.0f, 166.0f, {a, s, 2.0f});
        if (actionTicks % 2 == 0) Spawn(852, 45.0f, 166.0f, {a, 0.5f, 3.0f});
        if (actionTicks > 19) {
            NextSequence();
            speedY *= 0.25f;
        }
    } else if (sequenceIndex == 2 || sequenceIndex == 3) {
        Fall();
        Slow(0.25f);
        if (HasLanded()) {
            SelectSequence(4);
            Ground();
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Frame(0, 2)) CardStart(-25.0f, 160.0f);
    if (!Frame(0, 9)) return;
    const float last = ShardFan(18, 100.0f, 0.0f, 20.0f, 25.0f, 3.0f);
    speedX = 15.0f;
    speedY = 35.0f;
    gravity = 0.5f;
    PlayCharacterSe(50);
    SpawnAt(852, x, y, {last, 25.0f, 4.0f}, -1);
}

void Morvel::UpdateBreaker604() {
    if (StartFallIfUnsupported()) return;
    if (CounterA() == 1) {
        const float a = Roll(360);
        ValueA() = a;
        Spawn(854, 0.0f, 100.0f, {a + 180.0f, 300.0f, 3.0f});
    }
    if (AdvanceFrame() || Entered(1)) {
        SetAction(kActionStand);
        return;
    }
    if (Frame(0, 3)) {
        CardStart(50.0f, 110.0f);
        CounterA() = 1;
    }
    if (Frame(0, 4)) CounterA() = 0;
    if (!Frame(0, 6)) return;
    if (::g_activeWeather == kNoWeather) {
        Spawn(854, 120.0f, 90.0f, {0.0f, 40.0f, 0.0f});
    } else {
        if (int16_t* timer = MorvelWeatherTimer()) *timer = 0;
        Spawn(854, 120.0f, 90.0f, {0.0f, 60.0f, 6.0f});
        for (int i = 0; i < 4; ++i) {
            const float a = Roll(360);
            Spawn(854, 120.0f, 90.0f, {a, 5.0f + Roll(5), 7.0f});
        }
    }
    Spawn(854, 120.0f, 90.0f, {0.0f, 0.0f, 1.0f});
    for (int k = 0; k < 12; ++k) {
        const float a = Roll(30) + 30.0f * static_cast<float>(k);
        Spawn(854, 120.0f, 90.0f, {a, 20.0f, 5.0f}, morvel::LayerByAngle(a));
    }
    PlayCharacterSe(55);
}

void Morvel::UpdateSlam605() {
    const bool grounded = (sequenceIndex == 0 && frameIndex < 4) || sequenceIndex == 6;
    if (grounded && StartFallIfUnsupported()) return;
    if (sequenceIndex <= 1 && contactState != 0) {
        ++CounterA();
        if (CounterA() > 5) {
            CounterA() = 0;
            contactState = 0;
        }
    }
    switch (sequenceIndex) {
        case 1:
            if (actionTicks > 19) {
                NextSequence();
                speedY = 0.0f;
                gravity = 1.0f;
            }
            break;
        case 2:
            if (actionTicks > 29) {
                NextSequence();
                speedY = -50.0f;
                remainingHits = 1;
                PlayCharacterSe(53);
                SpawnAt(855, x, y, {0.0f, 0.0f, 0.0f}, -1);
            }
            break;
        case 3:
            Fall();
            if (y - GetGroundHeight() <= 150.0f) {
                ClearVelocity();
                ShakeCamera(20.0f);
                SelectSequence(4);
                const float ground = GetGroundHeight();
                y = ground + 150.0f;
                for (int k = 0; k < 18; ++k) {
                    const float a = Roll(30) + 20.0f * static_cast<float>(k);
                    SpawnAt(848, Ahead(100.0f), ground, {a, 25.0f, 1.0f}, morvel::LayerByAngle(a));
                }
                PlayCharacterSe(54);
                return;
            }
            break;
        case 4:
        case 5:
            Fall();
            if (HasLanded()) {
                SelectSequence(6);
                Ground();
                return;
            }
            break;
        default: break;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Frame(0, 2)) CardStart(-25.0f, 160.0f);
    if (Frame(0, 9)) {
        ShardFan(18, 100.0f, 0.0f, 20.0f, 25.0f, 3.0f);
        speedX = 7.0f;
        speedY = 35.0f;
        gravity = 0.5f;
        PlayCharacterSe(50);
    }
    if (Frame(4, 5)) {
        speedX = -5.0f;
        speedY = 10.0f;
        gravity = 0.5f;
    }
}

void Morvel::UpdateCannon() {
    const bool air = actionId == 657;
    if (!air && StartFallIfUnsupported()) return;
    if (sequenceIndex == 1) {
        int16_t* timer = MorvelWeatherTimer();
        if (timer && *timer > 4) *timer = static_cast<int16_t>(*timer - 5);
        if (actionTicks > 119) NextSequence();
    } else if (sequenceIndex == 2 && actionTicks > 59) {
        NextSequence();
    }
    if (air && (sequenceIndex == 3 || sequenceIndex == 4)) {
        Fall();
        if (HasLanded()) {
            Ground();
            SelectSequence(5);
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Frame(0, 8)) CardStart(-55.0f, 220.0f);
    if (air && Frame(3, 1)) gravity = 0.2f;
    if (!Entered(1)) return;
    ShakeCamera(10.0f);
    PlayCharacterSe(56);
    Spawn(857, 90.0f, 130.0f, {15.0f, 0.0f, 3.0f});
}

}  // namespace dorna
