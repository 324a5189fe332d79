// Gilvane's objects of the spell cards built so far: the orbiting stones 855
// (with their particles, rings and homing shots) and the floor circle 860.
#include <algorithm>
#include <cmath>

#include "engine/MathUtil.h"
#include "fighters/gilvane/Gilvane.h"

namespace {

float RandomF(uint32_t n) { return static_cast<float>(RandomInt(n)); }

// Trail pictures of the five stones' shots.
constexpr int16_t kShotTrails[5] = {994, 991, 993, 992, 995};

}  // namespace

bool GilvaneObject::StartSpellObject() {
    switch (actionId) {
        case 855:
            SelectSequence(SequenceParameter());
            if (sequenceIndex <= 4) workValues[2] = 1.0f;
            if (sequenceIndex >= 5 && sequenceIndex <= 9) SetScale(0.5f + 0.1f * RandomF(10));
            if (sequenceIndex >= 15 && sequenceIndex <= 19) remainingHits = 1;
            return true;
        case 860:
            SelectSequence(SequenceParameter());
            workValues[0] = 1.0f;
            SetAlpha(0);
            return true;
        default: return false;
    }
}

bool GilvaneObject::UpdateSpellObject() {
    switch (actionId) {
        case 855: UpdateStone855(); return true;
        case 860: UpdateCircle860(); return true;
        default: return false;
    }
}

// ---- 855: the five orbiting stones --------------------------------------------------------

void GilvaneObject::StoneBurst855(int32_t s, float ringGrowth) {
    const float fs = static_cast<float>(s);
    for (int i = 0; i < 8; ++i) {
        const float a = RandomF(360);
        const float v = RandomF(15) + 10.0f;
        Spawn(855, x, y, {a, v, fs + 5.0f});
    }
    Spawn(855, x, y, {0.0f, ringGrowth, fs + 10.0f});
}

void GilvaneObject::UpdateStone855() {
    if (AdvanceFrame()) {
        End();
        return;
    }
    const int16_t seq = sequenceIndex;
    if (seq >= 20) return;
    int16_t& phase = workCounters[0];
    Gilvane* g = fighter;
    if (seq <= 4) {
        const int32_t s = seq;
        if (!g) {
            End();
            return;
        }
        SetP(0, P(0) + 2.0f);
        auto orbit = [this, g](float radius, float shrink) {
            layer = SinDeg(-P(0)) < 0.0f ? 1 : -1;
            SetP(1, radius - radius * workValues[2]);
            workValues[2] *= shrink;
            x = g->x + static_cast<float>(facing) * CosDeg(-P(0)) * P(1);
            y = g->y + 100.0f + SinDeg(-P(0)) * P(1) * 0.2f;
        };
        if (phase == 0) {
            if (g->orbiterTimer < 1) {
                phase = 3;
                return;
            }
            if (Alpha() < 245) {
                SetAlpha(static_cast<uint8_t>(Alpha() + 10));
            } else {
                SetAlpha(255);
                phase = 1;
            }
            orbit(150.0f, 0.98f);
        }
        if (phase == 1) {
            if (g->orbiterTimer < 1) {
                phase = 3;
                return;
            }
            orbit(150.0f, 0.95f);
            if (g->actionId >= 500 + 20 * s && g->actionId <= 519 + 20 * s) {
                for (int i = 0; i < 8; ++i) {
                    const float a = RandomF(360);
                    const float v = RandomF(15) + 10.0f;
                    Spawn(855, x, y, {a, v, static_cast<float>(s + 5)});
                }
                for (int i = 0; i < 8; ++i)
                    Spawn(855, x, y,
                          {45.0f * static_cast<float>(i), 35.0f, static_cast<float>(s + 15)});
                Spawn(855, x, y, {0.0f, 0.25f, static_cast<float>(s + 10)});
                g->PlayCharacterSe(60);
                SetAlpha(0);
                workCounters[1] = 0;
                phase = 2;
            }
        }
        if (phase == 2) {
            if (g->orbiterTimer < 1) {
                phase = 3;
                return;
            }
            if (++workCounters[1] == 210) {
                workCounters[1] = 0;
                StoneBurst855(s, 0.25f);
                SetAlpha(255);
                phase = 1;
            }
            orbit(100.0f, 0.95f);
            return;
        }
        if (phase == 3) {
            StoneBurst855(s, 0.5f);
            End();
        }
        return;
    }
    if (seq <= 9) {
        Velocity(P(0), P(1));
        SetP(1, P(1) * 0.95f);
        if (actionTicks > 4) {
            scaleX *= 0.99f;
            scaleY *= 0.99f;
            if (Fade(7)) return;
        }
        Move();
        return;
    }
    if (seq <= 14) {
        Grow(P(1));
        SetP(1, std::max(P(1) * 0.95f, 0.05f));
        Fade(20, 20);
        return;
    }
    // Shots 15..19.
    const int32_t s = seq - 15;
    if (!g || g->health < 1) phase = 2;
    if (phase == 0) {
        SetP(1, P(1) * 0.8f);
        HomeOnOpponent(0.0f, 0.25f, 100.0f);
        if (P(1) <= 0.1f) {
            SetP(1, 0.0f);
            phase = 1;
            HomeOnOpponent(0.0f, 360.0f, 100.0f);
            CreateTrail(kShotTrails[s], 10.0f, 15, 1, 2);
        }
    } else if (phase == 1) {
        SetP(1, std::min(P(1) + 0.75f, 30.0f));
        HomeOnOpponent(0.0f, 0.5f, 100.0f);
        if (remainingHits <= 0) phase = 2;
        if (x > 1480.0f || x < -200.0f || y > 1000.0f || y < -300.0f) {
            End();
            return;
        }
    }
    if (phase == 2) {
        for (int i = 0; i < 4; ++i) {
            const float a = RandomF(360);
            const float v = RandomF(15) + 10.0f;
            Spawn(855, x, y, {a, v, static_cast<float>(s + 5)});
        }
        Spawn(855, x, y, {0.0f, 0.25f, static_cast<float>(s + 10)});
        End();
        return;
    }
    Velocity(P(0), P(1));
    Move();
}

// ---- 860: the floor circle ----------------------------------------------------------------

void GilvaneObject::UpdateCircle860() {
    Gilvane* g = fighter;
    if (sequenceIndex == 0 && g) {
        int16_t& phase = workCounters[0];
        if (phase == 0) {
            scaleX = 1.0f - 0.75f * workValues[0];
            workValues[0] *= 0.92f;
            if (Alpha() <= 250) {
                SetAlpha(static_cast<uint8_t>(Alpha() + 5));
            } else {
                SetAlpha(255);
                scaleX = 1.0f;
                phase = 1;
            }
        }
        if (phase == 1) {
            workValues[1] += 1.0f;
            scaleX = 1.0f + 0.1f * SinDeg(workValues[1]);
            ++workCounters[1];
            const int32_t a = g->actionId;
            const bool otherSpell = a >= 600 && a <= 699 && !(a == 610 && g->sequenceIndex >= 1);
            if ((target && target->health <= 0) || g->health <= 0 || workCounters[1] >= 480 ||
                otherSpell) {
                phase = 2;
                return;
            }
            // The regeneration clamps the spirit to its maximum when it runs;
            // the store itself saturates.
            if (std::abs(g->x - x) <= 100.0f)
                g->spirit = static_cast<int16_t>(std::min<int32_t>(g->spirit + 10, INT16_MAX));
            if (x < g->x) x = std::min(x + 2.0f, g->x);
            if (x > g->x) x = std::max(x - 2.0f, g->x);
        }
        if (phase == 2) {
            scaleX *= 0.97f;
            if (Fade(5)) return;
        }
    }
    if (AdvanceFrame()) End();
}
