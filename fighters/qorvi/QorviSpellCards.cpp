// Qorvi's spell cards 600..609 and 611: each pays its card and stops the
// opponent's time at its opening, then sends out its pattern of objects.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/qorvi/Qorvi.h"
#include "fighters/qorvi/QorviData.h"

using namespace qorvi;

namespace {

constexpr int16_t kSpellTimeStop = 40;

bool IsSpellAction(int32_t id) { return (id >= 600 && id <= 609) || id == 611; }

// Layer by height: the half of a ring that lies behind the fighter is drawn
// behind it.
int8_t RingLayer(float angle) { return SinDeg(angle) >= 0.0f ? -1 : 1; }

}  // namespace

// ---- Starts -------------------------------------------------------------------

bool Qorvi::StartSpell() {
    const int16_t id = actionId;
    if (!IsSpellAction(id)) return false;
    StartInPlace();
    switch (id) {
        case 600:
            actionWork1 = 0;
            remainingHits = 1;
            break;
        case 601:
            floatWork1 = flightAngle = floatWork3 = 0.0f;
            actionWork1 = 0;
            remainingHits = 1;
            break;
        case 604:
        case 605: remainingHits = 1; break;
        case 606:
        case 607:
            actionWork1 = 0;
            floatWork1 = 0.0f;
            // 607's dive latch and contact count.
            if (id == 607) actionWork4 = actionWork5 = 0;
            remainingHits = 1;
            break;
        case 609:
            remainingHits = 1;
            floatWork1 = flightAngle = 0.0f;
            break;
        default: break;
    }
    return true;
}

// ---- Shared parts -------------------------------------------------------------

void Qorvi::Opening(float ex, float ey) {
    StopTime(kSpellTimeStop);
    PlaySystemSe(kDeclareSe);
    SpawnEffect(115, ex, ey, facing, 1);
    UseHandCard(0, 0, 60);
    CutWeatherTimerOnSkillUse();
    AdvanceWeatherForecast();
}

void Qorvi::RingOf855(int32_t n, float step, float speed) {
    for (int32_t i = 0; i < n; ++i) {
        const float a = step * static_cast<float>(i);
        SpawnAtAnchor(855, RingLayer(a), {a, speed, 4.0f});
    }
}

void Qorvi::RingOf851() {
    const float r = static_cast<float>(RandomInt(360));
    for (int32_t j = 0; j < 8; ++j) {
        const float a = 45.0f * static_cast<float>(j) + 22.5f + r;
        Spawn(851, x, y, RingLayer(a), {a, 30.0f, 1.0f});
    }
}

// ---- Updates ------------------------------------------------------------------

bool Qorvi::UpdateSpell() {
    const int16_t id = actionId;
    if (!IsSpellAction(id)) return false;
    const int16_t s = sequenceIndex;
    const bool background = id == 600 ? s <= 1 : id == 601 ? s <= 2 : id == 611 ? s <= 4 : true;
    if (background) ShowSpellBackground(0, 2);
    switch (id) {
        case 600: Update600(); return true;
        case 601: Update601(); return true;
        case 605: Update605(); return true;
        case 606: Update606(); return true;
        case 607: Update607(); return true;
        case 609: Update609(); return true;
        case 611: Update611(); return true;
        default: break;
    }
    // 602, 603, 604 and 608: a standing spell with its opening and spawns.
    if (StartFallIfUnsupported()) return true;
    if (AdvanceInto(kActionStand)) return true;
    const float ax = x + AnchorX() * facing;
    const float ay = y - AnchorY();
    switch (id) {
        case 602:
        case 603:
            if (EnteredSequence(1)) {
                Opening(ax, ay);
                PlayCharacterSe(id == 602 ? 102 : 104);
                Spawn(id == 602 ? 852 : 853, ax, ay, 1, {0.0f, 0.0f, 0.0f});
            }
            if (id == 602 && EnteredFrame(2, 1)) PlayCharacterSe(103);
            if (id == 603 && EnteredFrame(3, 2)) PlayCharacterSe(105);
            break;
        case 604:
            if (EnteredFrame(0, 4)) Opening(ax, ay);
            if (EnteredFrame(0, 6)) {
                PlayCharacterSe(106);
                Spawn(854, ax, ay, 1, {-45.0f, 0.0f, 0.0f});
                Spawn(854, ax, ay, 1, {-45.0f, 0.0f, 1.0f});
            }
            break;
        case 608:
            if (EnteredFrame(0, 3)) {
                Opening(ax, ay);
                PlayCharacterSe(102);
            }
            if (EnteredFrame(0, 6)) {
                PlayCharacterSe(109);
                ShakeCamera(10.0f);
                for (int32_t i = 0; i < 30; ++i)
                    Spawn(858, ax, ay, 1, {12.0f * static_cast<float>(i), 100.0f, 0.0f});
                Spawn(858, ax, ay, 1, {348.0f, 100.0f, 2.0f});
            }
            break;
        default: break;
    }
    return true;
}

void Qorvi::Update600() {
    if (StartFallIfUnsupported()) return;
    if (sequenceIndex == 2) Brake(0.1f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 4)) Opening(x - 13.0f * facing, y + 74.0f);
    if (EnteredSequence(1)) {
        PlayCharacterSe(100);
        speedX = 3.0f;
    }
    if (sequenceIndex != 1) return;
    if (actionTicks % 16 == 0)
        Spawn(850, x, y, 1, {0.0f, 0.0f, 0.0f}, static_cast<int8_t>(-facing));
    if (actionTicks % 25 == 0) {
        for (int32_t i = 0; i < 8; ++i) {
            const float a = 45.0f * static_cast<float>(i) + 22.5f;
            Spawn(850, x, y, RingLayer(a), {a, 15.0f, 1.0f});
        }
    }
    Rearm(6);
    if (actionTicks > 60) NextSequence();
}

void Qorvi::Update601() {
    const int16_t s = sequenceIndex;
    if (s == 5) {
        if (StartFallIfUnsupported()) return;
    } else if (s == 3 || s == 4) {
        if (FallIntoSequence(5)) return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 4)) Opening(x - 13.0f * facing, y + 74.0f);
    if (EnteredSequence(1)) {
        PlayCharacterSe(101);
        speedY = 12.5f;
    }
    if (sequenceIndex != 1 && sequenceIndex != 2) return;
    if (sequenceIndex == 1 && actionTicks % 6 == 0) {
        const float r = static_cast<float>(RandomInt(360));
        const float ground = GetGroundHeight();
        for (int32_t i = 0; i < 8; ++i) {
            const float a = 45.0f * static_cast<float>(i) + 22.5f + r;
            Spawn(851, x, ground, RingLayer(a), {a, 30.0f, 1.0f});
        }
    }
    if (sequenceIndex == 2 && actionTicks >= 121) {
        gravity = 0.2f;
        NextSequence();
        return;
    }
    if (actionTicks % 2 == 0) {
        const float a = flightAngle;
        const int32_t w = TruncToInt32(floatWork1);
        const float seq = static_cast<float>(w + 2);
        float r = 100.0f + static_cast<float>(RandomInt(200));
        Spawn(851, x + r * CosDeg(-a) * facing, y + 150.0f + 0.25f * r * SinDeg(-a),
              SinDeg(a) >= 0.0f ? -1 : 1, {a, 3.0f, seq});
        r = 200.0f + static_cast<float>(RandomInt(250));
        Spawn(851, x + r * CosDeg(a) * facing, y + 150.0f + 0.25f * r * SinDeg(a),
              SinDeg(-a) >= 0.0f ? -1 : 1, {-a, 3.0f, seq});
        flightAngle = a - 30.0f;
        floatWork1 = static_cast<float>(w + 1 >= 7 ? 0 : w + 1);
    }
    if (actionTicks % 16 == 0)
        Spawn(851, x, y, 1, {0.0f, 0.0f, 0.0f}, static_cast<int8_t>(-facing));
    Rearm(4);
    speedY = std::max(speedY - 0.5f, 2.0f);
}

void Qorvi::Update605() {
    if (StartFallIfUnsupported()) return;
    if (sequenceIndex == 1 && speedX == 100.0f) speedX = 0.0f;
    if (AdvanceInto(kActionStand) || EnteredSequenceInto(1, kActionStand)) return;
    if (EnteredSequence(2)) {
        if (contactState == 0) {
            SetAction(kActionStand);
            return;
        }
        ArmHits(1);
    }
    const float ax = x + AnchorX() * facing;
    const float ay = y - AnchorY();
    switch (sequenceIndex) {
        case 0:
            if (EnteredFrame(3)) Opening(ax, ay);
            if (EnteredFrame(6)) {
                PlayCharacterSe(106);
                Spawn(855, ax, ay, 1, {0.0f, 0.0f, 0.0f});
                Spawn(855, ax, ay, 1, {0.0f, 0.0f, 1.0f});
                SpawnEffect(58, x + 75.0f * facing, y, facing, -1);
                ShakeCamera(10.0f);
            }
            if (contactState == 1) {
                NextSequence();
                ArmHits(1);
            }
            break;
        case 1:
            if (EnteredFrame(8)) {
                speedX = 100.0f;
                PlayCharacterSe(106);
                for (int32_t n = 0; n < 3; ++n)
                    Spawn(855, ax, ay, 1, {-60.0f, 0.0f, static_cast<float>(n)});
                SpawnEffect(58, x + 100.0f * facing, y, facing, -1);
                ShakeCamera(10.0f);
            }
            break;
        case 2:
            if (EnteredFrame(6)) {
                PlayCharacterSe(107);
                for (int32_t n = 0; n < 3; ++n)
                    Spawn(855, ax, ay, 1, {-45.0f, 0.0f, static_cast<float>(n)});
                RingOf855(20, 18.0f, 65.0f);
                RingOf851();
            }
            break;
        default: break;
    }
}

void Qorvi::Update606() {
    if (StartFallIfUnsupported()) return;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 2)) Opening(x + AnchorX() * facing, y - AnchorY());
    if (sequenceIndex != 1) return;
    if (actionTicks % 20 == 0) Burst();
    const int32_t toward = stickX * facing;
    speedX = toward > 0 ? 2.0f : toward < 0 ? -2.0f : 0.0f;
    Rearm(8);
    if (frameTimer == 0) {
        PlayCharacterSe(108);
        const int32_t w = TruncToInt32(floatWork1);
        const float wave = 45.0f * SinDeg(25.0f * static_cast<float>(w));
        const float first = wave + static_cast<float>(RandomInt(18)) - 9.0f;
        const float second = static_cast<float>(RandomInt(18)) - wave - 9.0f;
        const float hue = static_cast<float>(((w % 7) + 7) % 7);
        for (const float p : {first, second})
            Spawn(856, x + (20.0f * CosDeg(-p) + 40.0f) * facing, y + 115.0f + 20.0f * SinDeg(-p),
                  1, {p, 15.0f, 14.0f, hue});
        floatWork1 = static_cast<float>(w + 1);
    }
    if (actionTicks >= 90) {
        NextSequence();
        speedX = 0.0f;
    }
}

void Qorvi::Update607() {
    const int16_t s = sequenceIndex;
    if (s == 0 && speedX == 48.0f) speedX = 0.0f;
    if (s == 0 || s == 5) {
        if (StartFallIfUnsupported()) return;
    } else {
        if (FallIntoSequence(5)) return;
    }
    if (AdvanceInto(kActionStand)) return;
    const float ax = x + AnchorX() * facing;
    const float ay = y - AnchorY();
    auto sparkle = [&] {
        const float a = static_cast<float>(RandomInt(360));
        Spawn(855, ax, ay, RingLayer(a), {a, 10.0f, 4.0f});
    };
    if (sequenceIndex == 0) {
        if (EnteredFrame(2)) Opening(ax, ay);
        if (EnteredFrame(5) || EnteredFrame(6)) speedX = 48.0f;
        if (EnteredFrame(6)) {
            ShakeCamera(10.0f);
            PlayCharacterSe(111);
            Spawn(857, ax, ay, -1, {0.0f, 0.5f, 2.0f});
            Spawn(857, ax, ay, -1, {0.0f, 0.5f, 4.0f});
        }
        return;
    }
    if (EnteredSequence(1)) {
        PlayCharacterSe(112);
        floatWork1 = 30.0f;
        ArmHits(1);
        Spawn(857, x, y, 1, {0.0f, 0.0f, 0.0f});
        Spawn(857, x, y, 1, {0.0f, 0.0f, 1.0f});
    }
    if (sequenceIndex == 1) {
        SetVelocityFromAngle(-25.0f, floatWork1);
        if (contactState != 0 && actionWork4 == 0) {
            actionWork4 = 1;
            floatWork1 = 1.5f;
            remainingHits = 16;
        }
        auto cut = [this](int16_t next) {
            speedX *= 0.25f;
            speedY *= 0.5f;
            gravity = 0.5f;
            SelectSequence(next);
        };
        if (actionWork4 != 0) {
            ++actionWork5;
            if (contactState != 0) {
                if (actionWork5 >= 4) {
                    actionWork5 = 0;
                    contactState = 0;
                    if (remainingHits < 1) {
                        remainingHits = 1;
                        NextSequence();
                        RingOf855(30, 12.0f, 40.0f);
                        floatWork1 = 40.0f;
                    }
                }
            } else if (actionWork5 >= 10) {
                cut(2);
                remainingHits = 0;
                floatWork1 = 40.0f;
            }
        } else if (actionTicks >= 20) {
            cut(3);
        }
        sparkle();
        return;
    }
    if (sequenceIndex == 2) {
        sparkle();
        floatWork1 -= 1.0f;
        if (floatWork1 <= 10.0f) {
            ScaleVelocity(0.5f);
            gravity = 0.5f;
            NextSequence();
        } else {
            SetVelocityFromAngle(-25.0f, floatWork1);
        }
    }
}

void Qorvi::Update609() {
    if (StartFallIfUnsupported()) return;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(3, kActionStand)) return;
    const float ax = x + AnchorX() * facing;
    const float ay = y - AnchorY();
    if (EnteredFrame(0, 4)) Opening(ax, ay);
    if (EnteredSequence(1)) speedX = 17.5f;
    Character* o = target;
    switch (sequenceIndex) {
        case 1: {
            const float ahead = o ? (o->x - x) * static_cast<float>(facing) : -1.0f;
            if (actionTicks >= 30 || (ahead >= 0.0f && ahead <= 200.0f)) NextSequence();
            break;
        }
        case 2:
            if (EnteredFrame(3)) Burst();
            if (contactState == 1 && o) {
                Spawn(859, ax, ay, 1, {0.0f, 0.5f, 3.0f});
                for (int32_t i = 0; i < 20; ++i)
                    Spawn(859, ax, ay, 1, {18.0f * static_cast<float>(i), 30.0f, 4.0f});
                o->recoveryDelay = 6000;
                o->ClearVelocity();
                o->SetAction(102);
                PlayCharacterSe(113);
                NextSequence();
            } else {
                Brake(0.75f);
            }
            break;
        case 3: {
            if (!o) break;
            const float ox = o->x;
            const float oy = o->y + 100.0f;
            if (actionTicks == 30) {
                PlayCharacterSe(114);
                Spawn(859, ox, oy, 1, {0.0f, 0.0f, 6.0f, 0.0f});
            }
            const int32_t w = TruncToInt32(floatWork1);
            if (actionTicks >= 15 && actionTicks % 15 == 0 && w < 7) {
                const float a = 360.0f * static_cast<float>(w) / 7.0f;
                Spawn(859, ox, oy, 1, {a, 0.0f, 0.0f, a});
                floatWork1 = static_cast<float>(w + 1);
            }
            if (actionTicks != 180) {
                flightAngle += 0.5f;
                Brake(0.5f);
                break;
            }
            DamageOpponent(weather == 1 ? 5625 : 4500, 750.0f, 1, 1);
            o->limit = 100;
            o->knockBackX = 0.0f;
            o->knockBackY = 25.0f;
            o->recoveryDelay = 6000;
            o->SetAction(77);
            SpawnEffect(4, ox, oy, facing, 1);
            NextSequence();
            ShakeCamera(20.0f);
            PlayCharacterSe(115);
            Spawn(859, ox, oy, 1, {0.0f, 0.2f, 5.0f});
            for (int32_t i = 0; i < 25; ++i) {
                const float a = static_cast<float>(RandomInt(360));
                const float v = static_cast<float>(RandomInt(40)) + 12.5f;
                Spawn(859, ox, oy, 1, {a, v, 7.0f});
            }
            break;
        }
        default: break;
    }
}

void Qorvi::Update611() {
    if (StartFallIfUnsupported()) return;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(2)) Opening(x + AnchorX() * facing, y - AnchorY());
    if (EnteredSequence(3)) {
        PlayCharacterSe(110);
        Burst();
        contactState = 1;
        Spawn(861, x, y, -1, {0.0f, 0.0f, 0.0f});
        Spawn(861, x, y, 1, {0.0f, 0.0f, 2.0f});
        counterHitCharges = 256;
        counterHitTimer = 480;
        FlashPhase() = 0.0f;
    }
    if (sequenceIndex == 3 && actionTicks % 10 == 0)
        Spawn(861, x, y, 1, {0.0f, 2.0f * static_cast<float>(actionTicks), 1.0f});
}
