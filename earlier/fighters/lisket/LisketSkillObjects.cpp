// Lisket's skill objects that are not shots (the field 815, the beams 816
// and 912, the wave 817, the rings 820, 821 and 911, the aura 822, the
// turret 825, the blades 826) and the pictures and effects of her normals
// (848, 849).
#include <algorithm>
#include <cmath>

#include "earlier/fighters/lisket/Lisket.h"
#include "engine/MathUtil.h"

namespace dorna {

void LisketObject::Update815() {
    if (contactState == 5) {
        End();
        return;
    }
    const Lisket* o = Owner();
    if (Seq() <= 3 && o) {
        if (o->actionId == 520) {
            x = o->x + 60.0f * static_cast<float>(facing);
            y = o->y + 108.0f;
        } else if (o->actionId == 521) {
            x = o->x + 20.0f * static_cast<float>(facing);
            y = o->y + 145.0f;
        }
    }
    if (Seq() <= 1) {
        if (OwnerIn(50, 149)) {
            for (int i = 0; i < 40; ++i)
                SpawnEffect(201, x + static_cast<float>(facing * 30 * i) + RandomFloat(15), y,
                            facing, 1);
            End();
            return;
        }
        rotationZ += P(1);
        if (!OwnerIn(520, 521)) {
            SelectSequence(2);
            return;
        }
        if (contactState == 6) {
            contactState = 0;
            ++remainingHits;
        } else if (contactState != 0 && ++Short(0) > 3) {
            Short(0) = 0;
            contactState = 0;
        }
        if (actionTicks >= 30 || remainingHits <= 0) {
            NextSequence();
            return;
        }
    } else if (Seq() == 3) {
        const auto* p = static_cast<const LisketObject*>(parent);
        if (!p || p->sequenceIndex == 2) {
            End();
            return;
        }
    }
    if (Step()) return;
    EntryEnd(3);
}

// At the owner's hand while it plays lo..hi in its sequence at most 1 (or
// exactly 2 for the muzzle glow); false elsewhere.
bool LisketObject::BeamAtHand(int16_t lo, int16_t hi, bool glow) {
    const Lisket* o = Owner();
    if (!o) return false;
    const int16_t a = o->actionId;
    const bool sequenceFits = glow ? o->sequenceIndex == 2 : o->sequenceIndex <= 1;
    if (a < lo || a > hi || !sequenceFits) return false;
    // The air sweeps (527, 528) hold their beam higher.
    const float dy = a == 527 || a == 528 ? 140.0f : 110.0f;
    x = o->x + 50.0f * static_cast<float>(facing);
    y = o->y + dy;
    return true;
}

// The beam of the sweeps: lo..hi the owner's actions it belongs to (525..528
// for 816, 726 for 912).
void LisketObject::Update816(int16_t lo, int16_t hi) {
    if (contactState == 5) {
        End();
        return;
    }
    const Lisket* o = Owner();
    const float sweep = o ? o->sweepAngle : 0.0f;
    bool fading = false;
    switch (Seq()) {
        case 0:
            if (frameIndex == 0) {
                const bool wide = lo == 525;
                if (!BeamAtHand(lo, wide ? int16_t{526} : hi, false) &&
                    !(wide && BeamAtHand(527, 528, false))) {
                    NextFrame();
                    return;
                }
                rotationZ = P(1) != 0.0f ? -sweep : sweep;
                scaleY = 0.6f + 0.5f * SinDeg(10.0f * static_cast<float>(actionTicks));
            } else {
                fading = true;
            }
            break;
        case 1:
            SetScale(1.0f);
            if (contactState != 0 && ++Short(0) >= 3) {
                Short(0) = 0;
                contactState = 0;
            }
            if (actionTicks % 5 == 0) Pop(actionId, RandomFloat(360), 0.0f, 2.0f);
            if (remainingHits <= 0 || actionTicks >= 30 || !OwnerIn(lo, hi)) {
                End();
                return;
            }
            break;
        case 2:
            rotationZ += 20.0f;
            Grow(0.1f);
            if (FadeRed(20)) return;
            break;
        case 3:
            if (!BeamAtHand(lo, hi, true)) {
                End();
                return;
            }
            break;
        case 4:
            BeamAtHand(lo, hi, false);
            rotationZ = P(1) * sweep * SinDeg(3.0f * static_cast<float>(actionTicks));
            fading = true;
            break;
        default: break;
    }
    if (fading && FadeRed(10)) return;
    Step();
}

void LisketObject::WaveRect(float xs) {
    const int32_t w = TruncToInt32(20.0f * xs);
    const int32_t h = TruncToInt32(50.0f * scaleX);
    SetHitRect(-w, -h, w, h, static_cast<int16_t>(TruncToInt32(P(0))), 0, 0);
}

void LisketObject::Update817() {
    if (contactState == 5) {
        End();
        return;
    }
    const int16_t s = Seq();
    if (s == 0 || s == 1 || s == 3) {
        rotationZ += 6.0f;
        if (frameIndex == 0) {
            if (OwnerHitBreak(0, s == 3 ? 0 : 3, s == 3 ? 0 : 8)) return;
            WaveRect(s == 1 ? scaleX : 1.0f);
            Grow(s == 1 ? 0.05f : 0.03f);
            if (s != 3 && actionTicks % (s == 1 ? 5 : 10) == 0) {
                const float echo = s == 0 && OwnerSkill(9) >= 4 ? 3.0f : 2.0f;
                Spawn(817, {P(0), 1.0f, echo, scaleX});
            }
            CountGrazeAndRearm(0);
            if (s == 0) CountClashAndRearm(3);
            if (s == 3) {
                if (contactState != 0 || actionTicks >= 30) {
                    NextFrame();
                    remainingHits = 0;
                }
            } else if (contactState != 0) {
                if (s == 0 || remainingHits < 1) {
                    NextFrame();
                } else if (++Short(0) > 6) {
                    Short(0) = 0;
                    contactState = 0;
                }
            }
        } else if (frameIndex == 1) {
            if (s == 3) Grow(0.03f);
            Brake(0.5f, 0.5f);
            if (FadeRed(10)) return;
        }
        const bool wide = s == 1;
        if (wide ? (x > 1580.0f || x < -300.0f || y > 1060.0f || y < -100.0f) : StageBox()) {
            if (wide) End();
            return;
        }
        Aim();
    } else if (s == 2) {
        Aim();
        Grow(0.1f);
        if (FadeRed(10)) return;
    }
    Move();
    Step();
}

// The rings 820 (translucency), 821 (sweep timer) and 911 (the card-driven
// ring, sweep timer 3, drifting from level 1 on).
void LisketObject::Update820() {
    const int16_t id = actionId;
    if (contactState == 5) {
        End();
        return;
    }
    if (id == 911) {
        if (OwnerDown() && Seq() != 2) {
            SelectSequence(2);
            return;
        }
    } else if (OwnerIn(50, 149) && Seq() < 2) {
        SelectSequence(2);
        return;
    }
    Lisket* o = Owner();
    switch (Seq()) {
        case 0:
            Float(0) = std::min(Float(0) + 5.0f, 90.0f);
            SetScale(SinDeg(Float(0)) * P(0));
            if (Float(0) >= 90.0f) {
                NextSequence();
                return;
            }
            break;
        case 1: {
            if (opponent && o) {
                const float dx = opponent->x - x;
                const float dy = opponent->y + 100.0f - y;
                const float r = 100.0f * scaleX;
                if (dx * dx + dy * dy < r * r) {
                    if (id == 820) {
                        static constexpr int16_t kTranslucent[5] = {5, 10, 10, 15, 25};
                        o->translucentTimer = kTranslucent[std::clamp(OwnerSkill(2), 0, 4)];
                    } else if (id == 821) {
                        static constexpr int16_t kSweep[5] = {15, 15, 45, 45, 65};
                        o->sweepTimer = kSweep[std::clamp(OwnerSkill(6), 0, 4)];
                    } else {
                        o->sweepTimer = 3;
                    }
                }
            }
            if (id == 911 && Lisket::BattleLevel() != 0) {
                SetVelocityFromAngle(Float(1), 3.0f);
                Move();
            }
            if (actionTicks % 15 == 0) Pop(id, P(0), 0.0f, 3.0f);
            SetAlpha(static_cast<uint8_t>(std::max(Alpha() - 10, 0)));
            if (static_cast<float>(actionTicks) >= P(1)) {
                NextSequence();
                return;
            }
            break;
        }
        case 2:
            if (Fade(10)) return;
            break;
        case 3:
            Grow(0.02f);
            SetAlpha(static_cast<uint8_t>(
                TruncToInt32(SinDeg(6.0f * static_cast<float>(actionTicks)) * 255.0f)));
            if (6 * actionTicks >= 180) {
                End();
                return;
            }
            break;
        default: break;
    }
    Step();
}

void LisketObject::Update822() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (Seq()) {
        case 0: {
            const Lisket* o = Owner();
            if (!o || (o->actionId != 550 && o->actionId != 551) || o->sequenceIndex > 1) {
                End();
                return;
            }
            FollowOwner(0.0f, 120.0f);
            if (actionTicks % 5 == 0) Pop(822, 0.0f, 0.0f, 1.0f);
            if (actionTicks % 8 == 0) {
                const float a = RandomFloat(360);
                const int8_t f = RandomInt(100) > 50 ? int8_t{-1} : int8_t{1};
                const float values[3] = {a, 0.0f, 3.0f};
                SpawnChildObject(822, x, y, f, 1, values, 3);
            }
            if (contactState != 0 && ++Short(0) > 3) {
                Short(0) = 0;
                contactState = 0;
            }
            break;
        }
        case 1:
            rotationZ += 10.0f;
            Grow(0.2f);
            if (FadeRed(25)) return;
            break;
        case 2:
            Grow(0.02f);
            SetAlpha(static_cast<uint8_t>(
                TruncToInt32(SinDeg(6.0f * static_cast<float>(actionTicks)) * 255.0f)));
            if (6 * actionTicks >= 180) {
                End();
                return;
            }
            break;
        case 3:
            if (parent) {
                x = parent->x;
                y = parent->y;
            }
            rotationZ += 2.0f;
            scaleX += 0.1f;
            scaleY *= 0.95f;
            if (FadeRed(10)) return;
            break;
        default: break;
    }
    Step();
}

// A shot of the turret from (dx, dy): the angle toward the opponent clamped
// to lo..hi, the shot, its flash and the sound.
void LisketObject::TurretFire(int16_t id, float dx, float dy, float lo, float hi) {
    float a = 0.0f;
    if (opponent) a = -Atan2Deg(opponent->y - y, (opponent->x - x) * static_cast<float>(facing));
    a = std::clamp(a, lo, hi);
    const float px = x + dx * static_cast<float>(facing);
    PopAt(id, px, y + dy, a, 5.0f, 9.0f);
    PopAt(801, px, y + dy, a, 5.0f, 4.0f);
    OwnerSe(3);
}

void LisketObject::Update825() {
    if (contactState == 5) {
        End();
        return;
    }
    if (StageBox()) return;
    const int16_t s = Seq();
    const int16_t level = Short(4);
    if (s <= 7) {
        const Lisket* o = Owner();
        if (o && (o->actionId == 560 || o->actionId == 561) && o->sequenceIndex == 0 &&
            o->frameIndex == 0)
            Short(0) = 1;
        if (Short(0) == 1) {
            if (Fade(10)) return;
            if (s <= 3) return;
            Step();
            return;
        }
    }
    switch (s) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
            if (OwnerHitBreak(0, 3, 5)) return;
            if (((s == 1 && frameIndex >= 18) || (s == 3 && frameIndex >= 20)) && Fade(10)) return;
            if (s == 5 || s == 7) {
                if (level == 3 || (level > 3 && Short(1) > 0)) Short(0) = 1;
            }
            if (s == 2 || s == 3 || s == 6 || s == 7) speedY -= gravity;
            Move();
            break;
        case 8:
            if (OwnerHitBreak(0, 0, 3)) return;
            Brake(0.5f, 3.0f);
            Aim();
            if (StageBox()) return;
            if (actionTicks > 120 || contactState != 0) {
                for (int i = 0; i < 5; ++i) {
                    const float a = RandomFloat(360);
                    Pop(800, a, 10.0f + RandomFloat(15), 2.0f);
                }
                End();
                return;
            }
            Move();
            break;
        case 9:
            if (actionTicks == 0 && frameTimer == 0 && frameIndex == 0)
                CreateTrail(991, 15.0f, 10, 1, 2);
            if (OwnerHitBreak(0, 3, 5)) return;
            SetP(1, P(1) + 0.25f);
            Homing(0.2f);
            rotationZ = P(0);
            Aim();
            if (actionTicks % 4 == 0) Pop(801, rotationZ, 0.0f, 3.0f);
            Move();
            CountGrazeAndRearm(0);
            if (contactState != 0 || actionTicks > 179) {
                OwnerSe(4);
                Pop(825, 0.0f, 0.0f, 10.0f);
                for (int k : {5, 5, 6, 6}) Pop(801, 0.0f, 0.0f, static_cast<float>(k));
                End();
                return;
            }
            break;
        case 10:
            if (BlastStep(4, true)) return;
            break;
        default: break;
    }
    if (Step()) return;
    if (EnteredSequence()) {
        switch (Seq()) {
            case 1:
                if (level > 2) {
                    SelectSequence(4);
                    return;
                }
                break;
            case 2: End(); return;
            case 3:
                speedX *= 0.2f;
                speedY *= 0.2f;
                gravity = 0.05f;
                if (level > 2) {
                    SelectSequence(6);
                    return;
                }
                break;
            default: break;
        }
    }
    auto bullet = [this](float da, float dy) {
        const float a = RandomFloat(9) - 4.0f + da;
        const float px = x + 56.0f * static_cast<float>(facing);
        PopAt(825, px, y + dy, a, 25.0f, 8.0f);
        PopAt(800, px, y + dy, a, 25.0f, 1.0f);
    };
    if (Seq() == 1 && frameTimer == 0) {
        if ((level == 0 && frameIndex == 12) || (level == 1 && frameIndex == 15)) {
            SetFrame(18);
            return;
        }
        if (frameIndex >= 2 && frameIndex <= 17 && (frameIndex - 2) % 3 == 0) bullet(0.0f, 106.0f);
    }
    if (Seq() == 3 && frameTimer == 0) {
        if ((level == 0 && frameIndex == 14) || (level == 1 && frameIndex == 17)) {
            SetFrame(20);
            return;
        }
        if (frameIndex >= 4 && frameIndex <= 19 && (frameIndex - 4) % 3 == 0) bullet(30.0f, 100.0f);
    }
    if (Seq() == 4 && frameIndex == 4 && frameTimer == 0)
        TurretFire(825, 72.0f, 95.0f, -10.0f, 10.0f);
    if (Seq() == 6 && frameIndex == 4 && frameTimer == 0)
        TurretFire(825, 64.0f, 105.0f, 20.0f, 50.0f);
    if ((Seq() == 5 || Seq() == 7) && level > 3 && actionTicks > 3 && Short(1) == 0) {
        SelectSequence(Seq() == 5 ? 4 : 6);
        ++Short(1);
    }
}

void LisketObject::Update826() {
    const int16_t s = Seq();
    if (contactState == 5) {
        End();
        return;
    }
    if (s <= 3) {
        if (OwnerHitBreak(0, 1, 2)) return;
        const Lisket* o = Owner();
        if (!o || o->actionId < 565 || o->actionId > 568) {
            End();
            return;
        }
        const float radius = o->workFloats[0];
        const float f = static_cast<float>(facing);
        x = o->x + f * radius * CosDeg(P(0));
        y = o->y + f * radius * SinDeg(P(0));
        const int16_t phase = o->reactionCounter;
        if ((s == 1 && phase == 1) || (s == 2 && phase > 19)) {
            NextSequence();
            return;
        }
        if (s == 3 && radius == 0.0f) {
            End();
            return;
        }
    } else if (s == 5) {
        Float(0) = std::max(Float(0) - 0.1f, 0.01f);
        if (Float(0) < 0.01f) Float(0) = 0.01f;
        Grow(Float(0));
        if (FadeRed(10)) return;
    }
    Step();
}

// ---- 848, 849: the pictures and effects of her normals ----------------------

void LisketObject::Update848() {
    switch (Seq()) {
        case 0:
        case 1:
        case 2:
        case 4:
            speedX = speedY = 0.0f;
            FadeAtOrBelow(15);
            return;
        case 3:
            speedY -= 0.3f;
            if (FadeAtOrBelow(15)) return;
            Move();
            return;
        case 5:
        case 6:
            speedY -= 0.5f;
            if (GetGroundHeight() >= y + speedY) {
                speedX = speedY = 0.0f;
                y = GetGroundHeight();
                SelectSequence(7);
                return;
            }
            Move();
            if (FadeAtOrBelow(10)) return;
            AdvanceFrame();
            return;
        case 7:
            if (FadeAtOrBelow(10)) return;
            AdvanceFrame();
            return;
        case 9:
        case 10:
            if (Seq() == 10 && FadeAtOrBelow(10)) return;
            speedX = P(1);
            Move();
            AdvanceFrame();
            return;
        default: return;
    }
}

void LisketObject::Update849() {
    const int16_t s = Seq();
    if (s >= 1 && s <= 7) {
        const bool fits = s <= 2   ? OwnerIn(301, 301) || OwnerIn(321, 321)
                          : s <= 4 ? OwnerIn(307, 307)
                          : s <= 6 ? OwnerIn(305, 305) || OwnerIn(322, 322)
                                   : OwnerIn(309, 309);
        if (!fits) {
            End();
            return;
        }
        FollowOwner(0.0f, 0.0f);
        if ((s == 2 || s == 4 || s == 6 || s == 7) && Alpha() > 11) {
            SetAlpha(static_cast<uint8_t>(Alpha() - 12));
            ColourBytesDown(12);
        }
        if (s == 6 || s == 7) {
            scaleX *= 0.98f;
            scaleY *= 0.98f;
        }
    }
    Step();
}

}  // namespace dorna
