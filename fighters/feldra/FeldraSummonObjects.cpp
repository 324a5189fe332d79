// Feldra's objects of spell cards 204 (854: the body at the opponent and its
// rising spirits), 205 (855: the curse, its wisps and blast), 207 (857: the
// pillars and the column at Feldra), 209 (859: the fans and petals, also
// 219's petals) and 219 (869: the stacking ring and its waves).
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/feldra/Feldra.h"

namespace {

bool Defeated(const Character* c) { return c && c->health < 1; }

}  // namespace

// ---- 854: card 204 ------------------------------------------------------------------

void FeldraObject::StartSpirits854() {
    SelectSequence(TruncToInt32(P(2)));
    switch (Sequence()) {
        case 1: {
            const float width = RandomFloat(10) + 10.0f;
            const int32_t segments = RandomInt(10) + 5;
            CreateTrail(990, width, segments, 1, 2);
            speedY = P(1);
            remainingHits = 1;
            actionTicks = RandomInt(360);
            SetScale(RandomFloat(100) * 0.01f + 1.0f);
            workValues[1] = RandomFloat(5) + 3.0f;
            break;
        }
        case 2:
            rotationZ = RandomFloat(360);
            SetScale(RandomFloat(50) * 0.01f + 1.0f);
            break;
        case 3:
            rotationZ = RandomFloat(360);
            workValues[1] = RandomInt(100) < 50 ? 1.0f : -1.0f;
            break;
        case 4:
            SetScale(0.0f);
            workValues[0] = 1.0f;
            break;
        case 5: StartFragment(); break;
        default: break;
    }
}

void FeldraObject::UpdateSpirits854() {
    if (EndsOnContact5()) return;
    Feldra* f = fighter;
    const int32_t t = actionTicks;
    switch (Sequence()) {
        case 1:
            if (y > 1000.0f) {
                End();
                return;
            }
            if (remainingHits > 0) {
                speedY += 0.05f;
                speedX =
                    static_cast<float>(facing) *
                    (5.0f * CosDeg(P(0)) + workValues[1] * SinDeg(3.0f * static_cast<float>(t)));
            }
            CountHitAndRearm(10);
            break;
        case 2:
            if (UpdateRemnant()) return;
            break;
        case 3:
            VelocityFromParameters();
            SetP(1, std::max(P(1) - 0.5f, 0.5f));
            speedY *= 0.2f;
            rotationZ += workValues[1];
            SetScale(scaleX + 0.02f);
            if (FadeOut(5)) return;
            break;
        case 4: {
            int16_t& state = workCounters[0];
            GrowOrShrinkAtHand();
            if (state < 2) {
                if (++workCounters[1] > 209 || BreakOnOwnerHit(0, 0, 0)) {
                    state = 2;
                    return;
                }
                if (Defeated(f) || Defeated(target)) state = 2;
                if (t >= 20 && t % 4 == 0) {
                    const float ox = 100.0f - RandomFloat(200);
                    const float a = -60.0f - RandomFloat(60);
                    const float v = RandomFloat(120) * 0.1f + 10.0f;
                    Spawn(854, x + ox, y, 1, a, v, 1.0f);
                    const float swirl = RandomFloat(6) + 5.0f * static_cast<float>(t);
                    Spawn(854, x, y, swirl < 0.0f || swirl > 180.0f ? -1 : 1, swirl, 25.0f, 3.0f);
                }
            }
            if (target) {
                const float fx = static_cast<float>(facing);
                if (target->x < x)
                    speedX -= fx * 0.1f;
                else if (target->x > x)
                    speedX += fx * 0.1f;
                speedX = std::clamp(speedX, -2.0f, 2.0f);
            }
            break;
        }
        default: break;
    }
    StepAndAdvance();
}

// ---- 855: card 205 ------------------------------------------------------------------

void FeldraObject::StartCurse855() {
    SelectSequence(TruncToInt32(P(2)));
    switch (Sequence()) {
        case 0:
        case 7: remainingHits = 1; break;
        case 1:
        case 2:
            rotationZ = RandomFloat(360);
            SetScale(RandomFloat(50) * 0.01f + 1.0f);
            break;
        case 3:
            workValues[2] = 200.0f;
            SetAlpha(0);
            break;
        case 4: SetAlpha(0); break;
        case 5:
            workValues[0] = RandomFloat(100) * 0.1f - 5.0f;
            VelocityFromParameters();
            SetScale(RandomFloat(10) * 0.1f + 0.5f);
            break;
        case 6:
            VelocityFromParameters();
            SetScale(RandomFloat(10) * 0.1f + 0.5f);
            break;
        case 9:
            workValues[0] = RandomFloat(100) * 0.1f - 5.0f;
            VelocityFromParameters();
            SetScale(RandomFloat(15) * 0.1f + 1.0f);
            break;
        default: break;
    }
}

void FeldraObject::UpdateCurse855() {
    if (EndsOnContact5()) return;
    Feldra* f = fighter;
    const int32_t t = actionTicks;
    const float ft = static_cast<float>(t);
    auto burstPieces = [this](int32_t n, int32_t spread, float sequence) {
        for (int32_t i = 0; i < n; ++i) {
            const float a = RandomFloat(360);
            const float v = RandomFloat(static_cast<uint32_t>(spread)) * 0.1f + 5.0f;
            Spawn(855, x, y, 1, a, v, sequence);
        }
    };
    switch (Sequence()) {
        case 0:
            if (UpdateSoulShot(true)) return;
            break;
        case 1:
            if (FadeOut(13)) return;
            VelocityFromParameters();
            break;
        case 2:
            if (UpdateRemnant()) return;
            break;
        case 3: {
            SetP(0, P(0) + 2.0f);
            if (!parentObject) {
                if (FadeOut(5)) return;
                break;
            }
            workValues[2] *= 0.95f;
            workValues[1] = 200.0f - workValues[2];
            const float r = workValues[1];
            if (target) {
                x = target->x + static_cast<float>(facing) * CosDeg(-P(0)) * r;
                y = target->y + 100.0f + 0.2f * SinDeg(-P(0)) * r;
            }
            LayerByTurn(P(0));
            if (ft >= P(1) || parentObject->workCounters[0] == 1) {
                burstPieces(6, 50, 5.0f);
                burstPieces(8, 125, 6.0f);
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 10, 255)));
            break;
        }
        case 4: {
            if (target) {
                x = target->x;
                y = target->y + 100.0f;
            }
            scaleX = 1.0f + 0.25f * SinDeg(6.0f * ft);
            scaleY = 1.0f + 0.25f * SinDeg(6.0f * ft + 45.0f);
            int16_t& state = workCounters[0];
            if (state == 0) {
                SetAlpha(static_cast<uint8_t>(Alpha() >= 236 ? 255 : Alpha() + 20));
                if (t >= 360) {
                    if (f) f->PlayCharacterSe(54);
                    Spawn(855, x, y, 1, 0.0f, 0.0f, 7.0f);
                    Spawn(855, x, y, 1, 0.0f, 0.0f, 8.0f);
                    for (int i = 0; i < 16; ++i) {
                        const float a = RandomFloat(360);
                        const float v = RandomFloat(25) + 7.0f;
                        Spawn(855, x, y, 1, a, v, 9.0f);
                    }
                    End();
                    return;
                }
                if (Defeated(target) || BreakOnOwnerHit(0, 0, 0)) state = 1;
            }
            if (state == 1) {
                scaleX = scaleY;
                if (FadeOut(5)) return;
            }
            break;
        }
        case 5:
            rotationZ += workValues[0];
            workValues[0] *= 0.95f;
            [[fallthrough]];
        case 6:
        case 7:
        case 8:
            if (BurstPieceStep()) return;
            break;
        case 9:
            rotationZ += workValues[0];
            workValues[0] *= 0.95f;
            SetP(1, P(1) * 0.8f);
            speedY += workValues[1];
            if (t >= 60) {
                workValues[1] -= 0.01f;
                if (FadeOut(2)) return;
            }
            break;
        default: break;
    }
    StepAndAdvance();
}

// ---- 857: card 207 ------------------------------------------------------------------

void FeldraObject::StartPillar857() {
    remainingHits = 1;
    rotationZ = P(0);
    SelectSequence(TruncToInt32(P(2)));
    const int32_t s = Sequence();
    if (StartSlowingShot()) return;
    if (s == 12) {
        VelocityFromParameters();
        for (int i = 0; i < 6; ++i) {
            const float a = P(0) - 10.0f + RandomFloat(20);
            const float v = RandomFloat(20) + 10.0f;
            Spawn(857, x, y, -1, a, v, 0.0f);
        }
        Spawn(857, x, y, -1, 0.0f, 0.0f, 13.0f);
        Spawn(857, x, y, 1, 0.0f, 0.5f, 15.0f);
    } else if (s == 14) {
        SetScale(0.1f);
        timeStopExemption = 1;
        workValues[0] = 1.0f;
        centreY = 200.0f;
    }
}

void FeldraObject::UpdatePillar857() {
    if (EndsOnContact5()) return;
    Feldra* f = fighter;
    const int32_t s = Sequence();
    const int32_t t = actionTicks;
    int16_t& state = workCounters[0];
    if (s <= 3) {
        if (Defeated(f)) {
            End();
            return;
        }
        if (UpdateSlowingShot()) return;
    } else if (s <= 7) {
        UpdateFragment();
        if (alive <= 0) return;
    } else if (s <= 11) {
        UpdateGlow();
        if (alive <= 0) return;
    } else if (s == 12) {
        if (state == 0) {
            if (Defeated(f)) {
                remainingHits = 0;
                state = 1;
            }
            scaleX = std::min(scaleX + 0.5f, 10.0f);
            scaleY = scaleX;
            CountHitAndRearm(0);
            CountGuardAndRearm(3);
            SetHitRect(0, TruncToInt32(5.0f * scaleY), TruncToInt32(100.0f * scaleX),
                       TruncToInt32(-5.0f * scaleY), static_cast<int16_t>(rotationZ), 0, 0);
        } else if (ThinningBeamStep()) {
            return;
        }
    } else if (s == 13) {
        if (ShrinkingSparkStep()) return;
    } else if (s == 15) {
        if (WideningRingStep()) return;
    } else if (s == 14) {
        const bool standing =
            f && (f->actionId == 607 || f->actionId == 657) && f->sequenceIndex < 2;
        if (standing) {
            if (state == 0) {
                scaleY += 0.1f;
                if (scaleY > 1.0f) {
                    scaleY = 1.0f;
                    if (t >= 20) state = 1;
                }
            }
            if (state == 1) {
                scaleX = 0.1f + 0.9f * (1.0f - workValues[0]);
                workValues[0] *= 0.9f;
            }
            FollowOwner(-20, 0);
        } else {
            state = 2;
        }
        if (state == 2) {
            scaleX *= 0.9f;
            if (FadeOut(10)) return;
        }
    }
    if (x > 1880.0f || x < -600.0f || y > 1060.0f || y < -100.0f) {
        End();
        return;
    }
    StepAndAdvance();
}

// ---- 859: card 209's fans and the petals of 209 and 219 ----------------------------------

void FeldraObject::StartFan859() {
    rotationZ = P(0);
    SelectSequence(TruncToInt32(P(2)));
    switch (Sequence()) {
        case 0: SetScale(RandomFloat(40) * 0.01f + 0.8f); break;
        case 1:
            workValues[0] = RandomFloat(7) * 0.1f + 0.3f;
            VelocityFromParameters();
            rotationZ = RandomFloat(360);
            SetAlpha(0);
            SetScale(RandomFloat(25) * 0.1f + 0.5f);
            break;
        case 2: SetAlpha(0); break;
        default: break;
    }
}

void FeldraObject::UpdateFan859() {
    Feldra* f = fighter;
    const int32_t s = Sequence();
    const int32_t t = actionTicks;
    int16_t& state = workCounters[0];
    const bool charging = f && f->actionId == 609;
    auto petal = [this](float spread, int32_t turn, int32_t speeds, float base) {
        const float px = x - spread + RandomFloat(static_cast<uint32_t>(2.0f * spread));
        const float a = -60.0f - RandomFloat(static_cast<uint32_t>(turn));
        const float v = RandomFloat(static_cast<uint32_t>(speeds)) + base;
        Spawn(859, px, y, 1, a, v, 1.0f);
    };
    if (s == 0) {
        if (state == 0) {
            if (!charging) {
                state = 1;
                return;
            }
            x = f->x;
            y = f->y;
        }
    } else if (s == 1) {
        speedY += 0.1f;
        speedX += workValues[0];
        workValues[0] *= 0.98f;
        if (t < 15) {
            SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 20, 255)));
        } else if (FadeOut(4)) {
            return;
        }
    } else if (s == 2) {
        if (state == 0) {
            SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 10, 255)));
            SetScale(scaleX + 0.02f);
            if (!charging) {
                state = 2;
                return;
            }
            x = f->x;
            y = f->y;
            if (f->sequenceIndex == 2) state = 1;
            if (state == 0 && t % 20 == 0) petal(200.0f, 20, 3, 2.0f);
        }
        if (state == 1) {
            if (t % 2 == 0) petal(300.0f, 20, 7, 15.0f);
            SetScale(std::min(scaleX + 0.1f, 6.0f));
            if (!charging) {
                state = 2;
                return;
            }
            x = f->x;
            y = f->y;
            if (f->frameIndex > 6) state = 2;
        } else if (state == 2) {
            SetScale(scaleX * 0.99f);
            if (FadeOut(10)) return;
        }
    }
    Move();
    if (s == 0 && f && f->hitStop != 0) return;
    const int32_t before = Sequence();
    AdvanceOrEnd();
    if (RanIntoSequence1(before)) End();
}

// ---- 869: card 219, the stacking ring and its waves ----------------------------------------

int8_t FeldraObject::RingRule869(bool place) {
    const float a1 = fighter ? fighter->floatWork1 : 0.0f;
    const float a = -P(0) - a1;
    const float sine = SinDeg(a);
    if (place && fighter) {
        x = fighter->x + static_cast<float>(facing) * CosDeg(a) * P(1);
        y = fighter->y + 0.15f * sine * P(1);
        rotationZ = CosDeg(a) * P(3) - 90.0f;
    }
    return sine <= 0.0f ? 1 : -1;
}

void FeldraObject::StartRing869() {
    rotationZ = P(0);
    SelectSequence(TruncToInt32(P(2)));
    const int32_t s = Sequence();
    if (s == 1 || s == 3) {
        SetScale(0.1f);
    } else if (s == 2 || s == 4) {
        scaleX = 5.0f;
        scaleY = 0.1f;
        layer = RingRule869(true);
        Spawn(869, x, y, layer, 0.0f, 0.0f, s == 2 ? 1.0f : 3.0f, true);
    } else if (s == 6 || s == 9) {
        remainingHits = 1;
        Spawn(869, x, y, -1, P(0), 0.0f, static_cast<float>(s + 1), true);
    }
}

void FeldraObject::UpdateRing869() {
    Feldra* f = fighter;
    const int32_t s = Sequence();
    int16_t& state = workCounters[0];
    if (s == 2 || s == 4) {
        const int32_t stack = f ? f->spellStackLevel : 0;
        if (state < 2) {
            if (f && f->actionId == 619 && f->sequenceIndex < 3) {
                RingRule869(true);
            } else {
                remainingHits = 0;
                state = 2;
            }
        }
        if (state == 0 && f && f->actionWork4 != 0) {
            state = 1;
            remainingHits = 1;
        }
        if (state == 1) {
            scaleY = std::min(scaleY + 0.05f, 2.0f + 0.25f * static_cast<float>(stack));
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            if (contactState != 0 && ++workCounters[1] >= 30 - 4 * stack) {
                workCounters[1] = 0;
                ArmHits(1);
            }
        } else if (state == 2) {
            scaleY *= 0.94f;
            if (FadeOut(8)) return;
        }
        layer = RingRule869(false);
    } else if (s == 1 || s == 3) {
        if (state != 0) {
            SetScale(scaleX * 0.98f);
            if (FadeOut(10)) return;
        } else {
            SetScale(std::min(scaleX + 0.1f, 1.0f));
            if (!SitOnParentOrEnd()) return;
            layer = parentObject->layer;
            if (parentObject->workCounters[0] == 2) state = 1;
        }
    } else if (s == 5 || s == 8) {
        SetScale(scaleX * 0.92f);
        if (FadeOut(30)) return;
    } else if (s == 6 || s == 9) {
        if (contactState != 0 || actionTicks >= 120) {
            End();
            for (int i = 0; i < 4; ++i) SpawnFragment(800, s - 2);
            return;
        }
        if (scaleX < 1.0f)
            SetScale(std::min(scaleX + 0.02f, 1.0f));
        else
            SetScale(scaleX + 0.01f);
        SetP(1, P(1) + 0.05f);
        VelocityFromParameters();
        rotationZ = P(0);
    } else if (s == 7 || s == 10) {
        UpdateGlow();
        if (alive <= 0) return;
    }
    StepAndAdvance();
}
