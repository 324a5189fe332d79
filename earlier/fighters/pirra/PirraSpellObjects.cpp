// Pirra's objects of the spell cards (850..862), the story actions
// (900..903) and the small common ids (990, 997, 998).
#include <algorithm>

#include "common/battle/Saturate.h"
#include "common/fighters/pirra/PirraSteps.h"
#include "earlier/fighters/pirra/Pirra.h"
#include "engine/MathUtil.h"

namespace dorna {

using pirra::Roll;

bool PirraObject::UpdateSpellObject() {
    switch (actionId) {
        case 850: UpdateBlade850(); return true;
        case 851: UpdatePillar851(); return true;
        case 852: UpdateStorm852(); return true;
        case 853: UpdateWhirlwind853(); return true;
        case 854: UpdateCardBlade854(); return true;
        case 855: UpdateTornado855(); return true;
        case 856: UpdateBarrage856(); return true;
        case 861:
            if (sequenceIndex == 0) {
                if (CloakHold(false, 15)) return true;
            } else if (sequenceIndex == 1) {
                CloakFade();
            }
            Animate();
            return true;
        case 862: UpdateCloak862(); return true;
        case 900: UpdateCharge900(); return true;
        case 901: UpdateBolt901(); return true;
        case 902: UpdateWhirl902(); return true;
        case 903: UpdateStorm903(); return true;
        case 990:
            Grow(0.3f);
            Animate();
            return true;
        case 997:
            if (sequenceIndex == 0 && (x > 1480.0f || x < -200.0f)) {
                End();
                return true;
            }
            Move();
            Animate();
            return true;
        case 998: UpdateSpark998(); return true;
        default: return false;
    }
}

// ---- Spell-card objects -------------------------------------------------------

void PirraObject::UpdateBlade850() {
    pirra_steps::WindBladeSlowing(*this);
    if (sequenceIndex == 1) {
        CountGrazeAndRearm(0);
        RehitEvery(6);
        if (actionTicks > 90) NextSequence();
    }
    x += static_cast<float>(facing) * speedX;
    Animate();
}

void PirraObject::UpdatePillar851() {
    if (sequenceIndex <= 1) {
        if (const Pirra* o = Owner()) {
            x = o->x;
            y = o->y;
        }
        const float f = static_cast<float>(facing);
        if (actionTicks % 10 == 0) SpawnEffect(129, x - 100.0f * f, y, facing, 1);
        if (actionTicks % 10 == 5)
            SpawnEffect(129, x + 100.0f * f, y, static_cast<int8_t>(-facing), 1);
    }
    if (sequenceIndex == 1) {
        CountGrazeAndRearm(0);
        if (actionTicks % 5 == 0) {
            remainingHits = 1;
            contactState = 0;
        }
        if (OwnerAction() != 601 || OwnerSequence() > 1) {
            NextSequence();
            return;
        }
    }
    Animate();
}

void PirraObject::UpdateStorm852() {
    const int8_t f = facing;
    switch (sequenceIndex) {
        case 0: {
            const float edgeX = f == 1 ? -100.0f : 1380.0f;
            if (actionTicks % 12 == 0) {
                const float a = 20.0f - Roll(40);
                const float v = Roll(10) + 50.0f;
                SpawnAt(852, edgeX, Roll(640), {a, v, 2.0f});
            }
            if (actionTicks % 40 == 0) {
                const float a = 15.0f - Roll(30);
                const float v = Roll(10) + 35.0f;
                SpawnAt(852, edgeX, Roll(640), {a, v, 3.0f});
            }
            if (actionTicks % 15 == 0) {
                const float h = Roll(640) - 180.0f;
                const float gx = f == 1 ? -400.0f - Roll(128) : 1680.0f + Roll(128);
                SpawnAt(852, gx, h, {0.0f, 0.0f, 1.0f});
            }
            if (actionTicks < 240)
                workValues[1] = std::min(workValues[1] + 0.5f, 7.0f);
            else
                workValues[1] = std::max(workValues[1] - 0.5f, 0.0f);
            const Pirra* o = Owner();
            const Character* foe = o ? o->opponent : nullptr;
            if (actionTicks >= 240 || !o || o->health <= 0 || !foe || foe->health <= 0) {
                End();
                return;
            }
            const float push = workValues[1] * static_cast<float>(foe->facing);
            Owner()->opponentVelocity = f == -1 ? -push : push;
            break;
        }
        case 1:
            SetVelocityFromAngle(-10.0f, 100.0f);
            rotationZ = -10.0f;
            if ((f == 1 && x > 1880.0f) || (f == -1 && x < -600.0f)) {
                End();
                return;
            }
            break;
        default:
            rotationZ += workValues[0];
            if (actionTicks >= 120) {
                End();
                return;
            }
            break;
    }
    Move();
    Animate();
}

void PirraObject::WhirlShot(int graze, bool groundEnds) {
    CountGrazeAndRearm(graze);
    if (graze == 20) CountClashAndRearm(3);
    if (actionTicks > 60 || contactState != 0 || GetGroundHeight() >= y) {
        SelectSequence(sequenceIndex + 1);
        return;
    }
    if (OutOf(-100.0f, 1380.0f, -1.0e9f, 1000.0f)) return;
    if (groundEnds && GetGroundHeight() >= y) {
        End();
        return;
    }
    Move();
    Animate();
}

void PirraObject::UpdateWhirlwind853() {
    if (Overpowered()) return;
    switch (sequenceIndex) {
        case 0:
            rotationZ += 10.0f;
            if (const Pirra* o = Owner()) {
                x = o->x;
                y = o->y;
            }
            if (actionTicks % 5 == 0) SpawnAt(853, x, y, {0.0f, 0.0f, 2.0f + (RandomUInt32() & 1)});
            if (OwnerAction() != 603 || OwnerSequence() > 1) NextSequence();
            break;
        case 1:
            rotationZ += 10.0f;
            Grow(0.3f);
            if (FadeStar(15)) return;
            break;
        case 2:
        case 3:
            WhirlParticle();
            if (FadeStar(15)) return;
            break;
        case 4: WhirlShot(20, false); goto restart;
        case 6: WhirlShot(5, true); goto restart;
        case 5:
        case 7:
            Grow(0.05f);
            SlowP1(3.0f, 1.0f);
            Fly();
            break;
        case 8:
            scaleX += 0.2f;
            scaleY += 0.1f;
            break;
        default: break;
    }
    if (Animate()) return;
restart:
    if (Ended()) return;
    RestartEnd(6);
    RestartEnd(7);
    RestartEnd(8);
}

void PirraObject::UpdateCardBlade854() {
    if (sequenceIndex == 0) {
        if (actionTicks % 2 == 0) SpawnAt(854, x, y, {P(0), 0.0f, 2.0f});
        CountGrazeAndRearm(0);
        if (contactState != 0) NextSequence();
        SetParameter(0, P(0) + P(1));
        SetVelocityFromAngle(P(0), 40.0f);
        rotationZ = P(0);
        Move();
    } else if (sequenceIndex == 1) {
        GrowEach(0.1f);
        if (Fade(5)) return;
    } else if (sequenceIndex == 2) {
        if (Fade(20)) return;
    }
    if (Animate()) return;
    RestartEnd(2);
}

void PirraObject::UpdateTornado855() {
    if (sequenceIndex == 1) {
        if (actionTicks % 5 == 0) SpawnEffect(127, x, 0.0f, facing, -1);
        CountGrazeAndRearm(0);
        if (contactState != 0) {
            ++workCounters[0];
            speedX = 0.0f;
            if (workCounters[0] > 3) {
                contactState = 0;
                speedX = 30.0f;
                workCounters[0] = 0;
            }
        }
    }
    if (pirra_steps::TornadoTail(*this)) return;
    x += static_cast<float>(facing) * speedX;
    Animate();
}

void PirraObject::UpdateBarrage856() {
    switch (sequenceIndex) {
        case 0:
            speedX = 60.0f;
            speedY = 16.0f;
            x += 60.0f * static_cast<float>(facing);
            y += 16.0f;
            if (x > 1380.0f || x < -100.0f) {
                End();
                return;
            }
            break;
        case 1:
            Fly();
            if (OutOf(-200.0f, 1480.0f, -1.0e9f, 1.0e9f)) return;
            break;
        case 2:
        case 3:
            Fly();
            if (OutOf(-800.0f, 2080.0f, -1.0e9f, 1.0e9f)) return;
            break;
        case 4:
            if (actionTicks >= 5) {
                End();
                return;
            }
            break;
        case 5:
            SetVelocityFromAngle(P(0), P(1));
            SetParameter(1, P(1) * 0.9f);
            scaleX -= 0.005f;
            if (Fade(5)) return;
            Move();
            break;
        default: break;
    }
    Animate();
}

void PirraObject::UpdateCloak862() {
    if (sequenceIndex < 2) {
        const int32_t a = OwnerAction();
        if ((a != 612 && a != 662) || OwnerSequence() > 1) {
            SelectSequence(2);
            return;
        }
        const Pirra* o = Owner();
        x = o->x;
        y = o->y + 90.0f;
    }
    if (Animate()) return;
    RestartEnd(3);
}

// ---- Story objects --------------------------------------------------------------

void PirraObject::UpdateCharge900() {
    Pirra* o = Owner();
    switch (sequenceIndex) {
        case 0: {
            if (!o || o->actionId != 710 || (o->sequenceIndex != 1 && o->sequenceIndex != 2)) {
                End();
                return;
            }
            if (o->hitStop == 0) x += static_cast<float>(facing) * P(1);
            o->x = x;
            o->y = y;
            if (x > 0.0f && x < 1280.0f && o->sequenceIndex == 2) o->SelectSequence(1);
            const bool wall = (facing == 1 && x >= 1280.0f) || (facing == -1 && x <= 0.0f);
            if (wall && workCounters[0] == 0) {
                const int32_t d = pirra::Difficulty();
                int n = 2;
                float start = 170.0f;
                if (d == 3) {
                    n = 6;
                    start = 120.0f;
                } else if (d == 2) {
                    n = 5;
                    start = 140.0f;
                } else if (d == 1) {
                    n = 4;
                    start = 150.0f;
                }
                for (int i = 0; i < n; ++i)
                    SpawnAt(900, x, y + 100.0f,
                            {start + 20.0f * static_cast<float>(i), 6.0f, 3.0f});
                if (o->sequenceIndex == 1) o->NextSequence();
                workCounters[0] = 1;
            }
            if (x > 2000.0f || x < -720.0f) {
                int16_t& c = o->ActionCounter();
                const int32_t d = pirra::Difficulty();
                if (c == 0) c = d == 2 || d == 3 ? 1 : 3;
                if (c == 2) c = 3;
                End();
                return;
            }
            break;
        }
        case 1:
        case 2:
            if (!parent) {
                End();
                return;
            }
            x = parent->x;
            y = parent->y + 100.0f;
            break;
        case 3:
            CountClashAndRearm(2);
            CountGrazeAndRearm(5);
            if (contactState != 0 || !o || o->health <= 0) {
                NextSequence();
                return;
            }
            if (BoundsA()) return;
            Fly();
            break;
        case 4:
            Grow(0.05f);
            SlowP1(1.0f, 1.0f);
            Fly();
            break;
        case 5:
            if (o) {
                o->x = x;
                o->y = y;
            }
            x += static_cast<float>(facing) * speedX;
            y -= speedY;
            speedX = std::max(speedX - 0.75f, 10.0f);
            if (actionTicks == 20) {
                if (o) o->ActionCounter() = 1;
                End();
                return;
            }
            break;
        default: break;
    }
    if (Animate()) return;
    RestartEnd(5);
}

void PirraObject::UpdateBolt901() {
    if (Overpowered()) return;
    switch (sequenceIndex) {
        case 0:
            if (actionTicks % 10 == 0) SpawnAt(901, x, y, {P(0), 0.0f, 1.0f});
            SetParameter(0, workValues[0] + workValues[1] - 90.0f);
            workValues[1] = std::max(workValues[1] - 2.0f, 0.0f);
            CountGrazeAndRearm(5);
            CountClashAndRearm(5);
            if (contactState != 0 || OwnerHealth() <= 0.0f) {
                NextSequence();
                return;
            }
            SlowP1(0.5f, 5.0f);
            SetVelocityFromAngle(P(0), P(1));
            rotationZ = P(0);
            Move();
            if (workValues[1] == 0.0f) {
                workCounters[0] = SaturateToInt16(workCounters[0] + 1);
                if (workCounters[0] >= 300 && BoundsA()) return;
            }
            break;
        case 1:
            if (Fade(20)) return;
            break;
        case 2:
            GrowEach(0.1f);
            if (Fade(5)) return;
            break;
        case 3:
            if (actionTicks % 10 == 0) SpawnAt(901, x, y, {P(0), 0.0f, 1.0f});
            CountGrazeAndRearm(20);
            CountClashAndRearm(5);
            if (contactState != 0 || OwnerHealth() <= 0.0f) {
                NextSequence();
                return;
            }
            SlowP1(0.5f, 5.0f);
            rotationZ = P(0);
            Fly();
            if (BoundsA()) return;
            break;
        default: break;
    }
    if (Animate()) return;
    RestartEnd(3);
}

void PirraObject::UpdateWhirl902() {
    if (sequenceIndex <= 1) {
        speedX = std::max(speedX - 0.4f, 3.0f);
        if (x >= 1240.0f) facing = -1;
        if (x <= 40.0f) facing = 1;
        if (actionTicks % 3 == 0) {
            workValues[0] -= 16.0f;
            if (workValues[0] <= -180.0f) workValues[0] += 360.0f;
            const float a = workValues[0];
            SpawnAt(821, x, y, {a, 15.0f, 1.0f}, a >= 0.0f && a <= 180.0f ? 1 : -1);
        }
    } else {
        speedX = std::max(speedX - 0.2f, 0.0f);
    }
    if (sequenceIndex == 1) {
        CountGrazeAndRearm(0);
        RehitEvery(6);
        static constexpr int16_t kLast[] = {180, 320, 500, 600};
        const int32_t d = pirra::Difficulty();
        const bool over = d >= 0 && actionTicks > kLast[d];
        if (over || OwnerHealth() <= 0.0f) {
            remainingHits = 0;
            NextSequence();
        }
    }
    x += static_cast<float>(facing) * speedX;
    Animate();
}

void PirraObject::UpdateStorm903() {
    const Pirra* o = Owner();
    const auto tintFade = [this] {
        if (Fade(20)) return true;
        // Byte arithmetic: the green and blue bytes wrap.
        const uint8_t g = static_cast<uint8_t>(static_cast<uint8_t>(color >> 8) - 20);
        const uint8_t b = static_cast<uint8_t>(static_cast<uint8_t>(color) - 20);
        color = (color & 0xFFFF0000u) | static_cast<uint32_t>(g) << 8 | b;
        return false;
    };
    switch (sequenceIndex) {
        case 0:
            x += 40.0f * static_cast<float>(facing);
            y += 8.0f;
            if (x > 1380.0f || x < -100.0f) {
                End();
                return;
            }
            break;
        case 1:
        case 6:
            if (OwnerHealth() <= 0.0f) {
                End();
                return;
            }
            CountGrazeAndRearm(0);
            Fly();
            if (actionTicks >= 180) {
                End();
                return;
            }
            break;
        case 2:
        case 3: {
            if (OwnerHealth() <= 0.0f) {
                End();
                return;
            }
            CountGrazeAndRearm(0);
            Fly();
            const bool wide = sequenceIndex == 3;
            scaleX += wide ? 0.05f : 0.025f;
            scaleY *= wide ? 0.98f : 0.95f;
            if (workCounters[0] == 1) {
                scaleY *= 0.95f;
                if (tintFade()) return;
            }
            if (actionTicks > 179) workCounters[0] = 1;
            break;
        }
        case 4:
        case 5:
            if (!o || o->actionId != 740 || (o->sequenceIndex != 1 && o->sequenceIndex != 2)) {
                End();
                return;
            }
            x = o->x;
            y = o->y + 100.0f;
            rotationZ += sequenceIndex == 4 ? 1.0f : -1.0f;
            SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 10, 255)));
            break;
        case 7:
            if (contactState != 0) {
                NextSequence();
                return;
            }
            speedY = std::max(speedY - 0.2f, workValues[0]);
            Move();
            if (BoundsA()) return;
            break;
        case 8:
            scaleX *= 0.92f;
            scaleY = scaleX;
            if (tintFade()) return;
            // Also ends on its first update after a sequence change: the
            // rule reads "below 5", kept as written.
            if (actionTicks < 5) {
                End();
                return;
            }
            break;
        case 9:
            Fly();
            if (actionTicks % 3 == 0) {
                const float a = -70.0f - Roll(40);
                const float v = Roll(60) * 0.1f + 4.0f;
                SpawnAt(903, x, y, {a, v, 7.0f});
            }
            if (BoundsA()) return;
            if (actionTicks >= 60) {
                End();
                return;
            }
            break;
        default: break;
    }
    Animate();
}

void PirraObject::UpdateSpark998() {
    rotationZ += 15.0f;
    Pirra* o = Owner();
    if (sequenceIndex == 0) {
        if (!o || o->actionId < 150 || o->actionId > 158) {
            NextSequence();
            if (o) o->GuardObjectActive() = 0;
        } else {
            const float h = o->actionId <= 153 ? 94.0f : o->actionId <= 157 ? 60.0f : 100.0f;
            x = o->x + 57.0f * static_cast<float>(o->facing);
            y = o->y + h;
        }
    } else if (sequenceIndex == 1) {
        if (Fade(10)) return;
    }
    Animate();
}

}  // namespace dorna
