// The objects of Drenna's spell cards (850..859) and of the scripted attacks
// of her card-driven control (900, 901, 920, 930).
#include <algorithm>
#include <cmath>

#include "common/battle/BattleCamera.h"
#include "earlier/battle/Seams.h"
#include "earlier/fighters/drenna/Drenna.h"
#include "engine/MathUtil.h"

namespace dorna {

// ---- Shared steps of these objects ---------------------------------------------------------

// The angle from the object to the point 100 above the opponent's feet.
static float AngleToOpponent(const DrennaObject& o) {
    if (!o.opponent) return o.Parameter(0);
    return -Atan2Deg(o.opponent->y + 100.0f - o.y,
                     static_cast<float>(o.facing) * (o.opponent->x - o.x));
}

bool DrennaObject::FollowGlow(bool grow) {
    if (!FollowParent(true, true)) return false;
    if (grow) {
        scaleX += 0.1f;
        scaleY *= 0.95f;
    }
    if (ParentFrame() > 0) {
        End();
        return false;
    }
    return true;
}

// The flashes' colour: green and blue fall by 10 a tick, then the alpha.
bool DrennaObject::FadeToRed() {
    const uint8_t green = static_cast<uint8_t>(color >> 8);
    const uint8_t blue = static_cast<uint8_t>(color);
    if (green < 10) {
        color &= 0xFFFF0000u;
        return FadeBelow(10, 10);
    }
    color = (color & 0xFFFF0000u) | static_cast<uint32_t>(green - 10) << 8 |
            static_cast<uint8_t>(blue - 10);
    return false;
}

// The overlays 851 and 854 while the timer runs, then their fade.
void DrennaObject::UpdateOverlay(int16_t timer) {
    if (timer >= 1 && workCounters[0] == 0) {
        const int a = Alpha();
        SetAlpha(static_cast<uint8_t>(a > 219 ? 255 : a + 25));
        return;
    }
    workCounters[0] = 1;
    if (Alpha() <= 10) return End();
    SetAlpha(static_cast<uint8_t>(Alpha() - 10));
}

// ---- Start values -----------------------------------------------------------------------------

void DrennaObject::StartSphere(int16_t id) {
    const float p0 = Parameter(0);
    SelectP2();
    switch (sequenceIndex) {
        case 0:
            scaleX = scaleY = 0.0f;
            SetAlpha(128);
            for (float s : {1.0f, 2.0f, 3.0f}) Child(id, {p0, 0.0f, s}, -1, 1);
            Launch();
            return;
        case 1: scaleX = scaleY = 0.0f; return;
        case 2:
        case 3:
            rotationZ = RandomFloat(360);
            scaleX = scaleY = 0.0f;
            return;
        case 4:
        case 5: workValues[0] = 0.75f; return;
        case 6: workValues[0] = 0.9f; return;
        default: break;
    }
    if (id != 901) return;
    if (sequenceIndex == 7) {
        remainingHits = 1;
        rotationZ = p0;
        Launch();
        Child(901, {p0, 0.0f, 8.0f});
    } else if (sequenceIndex == 8) {
        rotationZ = p0;
    }
}

void DrennaObject::StartWaitingKnife(int16_t id) {
    const float p0 = Parameter(0);
    rotationZ = p0;
    SelectP2();
    if (sequenceIndex <= 1) {
        workValues[1] = 10.0f;
        workValues[0] = RandomFloat(10) + 20.0f;
        if (RandomInt(100) < 50) workValues[0] = -workValues[0];
        remainingHits = 1;
        timeStopExemption = 1;
        Launch();
        Child(id, {p0, 0.0f, 3.0f});
    } else if (sequenceIndex == 2) {
        remainingHits = 1;
        Launch();
        Child(id, {p0, 0.0f, 3.0f});
    } else if (sequenceIndex == 3) {
        timeStopExemption = 1;
        rotationZ = p0;
    }
}

bool DrennaObject::StartSpellObject() {
    const float p0 = Parameter(0);
    switch (actionId) {
        case 850:
            remainingHits = 1;
            rotationZ = p0;
            SelectP2();
            return true;
        case 851:
        case 854:
            timeStopExemption = 1;
            SetAlpha(0);
            SelectP2();
            return true;
        case 852:
        case 855: {
            if (actionId == 855) {
                SelectP2();
                if (sequenceIndex == 0) speedX = RandomFloat(12);
            }
            if (actionId == 852 || sequenceIndex == 0) {
                const float base = actionId == 852 ? 1.0f : 1.7f;
                scaleX = scaleY = RandomFloat(actionId == 852 ? 7 : 9) * 0.1f + base;
                const float t = RandomInt(100) < 50 ? 180.0f : 0.0f;
                rotationX = RandomFloat(50) + 30.0f + t;
                rotationZ = RandomFloat(60);
                rotationY = RandomFloat(90) - 25.0f;
            }
            if (actionId == 852) {
                SelectP2();
                if (sequenceIndex == 0) speedX = RandomFloat(12);
                if (sequenceIndex == 1) {
                    remainingHits = 1;
                    SetVelocityFromAngle(RandomFloat(90) - 45.0f, 20.0f);
                }
                return true;
            }
            if (sequenceIndex == 1) {
                scaleY = 2.0f;
                SetParameter(1, 60.0f);
                SetParameter(0, RandomFloat(40) - 20.0f);
                rotationZ = Parameter(0);
            } else if (sequenceIndex == 2) {
                remainingHits = 1;
                SetVelocityFromAngle(RandomFloat(80) - 40.0f, 60.0f);
            }
            return true;
        }
        case 853:
            remainingHits = 1;
            rotationZ = p0;
            SelectP2();
            if (sequenceIndex == 1) {
                Child(853, {p0, 0.0f, 4.0f, 0.0f});
                Child(853, {p0, 0.0f, 5.0f, 0.0f});
            }
            return true;
        case 856:
        case 900:
            remainingHits = 1;
            SelectP2();
            if (sequenceIndex == 0) {
                Launch();
                AimAlongPath();
                Child(856, {rotationZ, 0.0f, 3.0f});
            }
            return true;
        case 857:
            remainingHits = 1;
            rotationZ = p0;
            SelectP2();
            if (sequenceIndex <= 1) {
                Launch();
                Child(857, {p0, 0.0f, sequenceIndex == 0 ? 2.0f : 3.0f});
            }
            return true;
        case 858:
            remainingHits = 1;
            rotationZ = p0;
            SelectP2();
            if (sequenceIndex == 0) {
                Child(858, {p0, 0.0f, 1.0f});
                Launch();
            } else if (sequenceIndex == 2) {
                Free(858, {0.0f, 0.0f, 3.0f, 0.0f});
            }
            return true;
        case 859:
        case 901: StartSphere(actionId); return true;
        case 920:
        case 930: StartWaitingKnife(actionId); return true;
        default: return false;
    }
}

bool DrennaObject::UpdateSpellObject() {
    switch (actionId) {
        case 850: UpdateSplitting850(); return true;
        case 851:
        case 854: {
            const Drenna* o = Owner();
            if (actionId == 851) rotationZ += 0.25f;
            UpdateOverlay(o ? (actionId == 851 ? o->slowTimer : o->timeStopTimer) : 0);
            return true;
        }
        case 852:
        case 855: UpdateStreak(); return true;
        case 853: UpdateBursting853(); return true;
        case 856:
        case 900: UpdateBouncingOnce(); return true;
        case 857: UpdateThrown857(); return true;
        case 858: UpdateRicochet858(); return true;
        case 859:
        case 901: UpdateSphere(); return true;
        case 920:
        case 930: UpdateWaitingKnife(); return true;
        default: return false;
    }
}

// ---- 850, 853: knives that turn on the opponent ---------------------------------------------

void DrennaObject::UpdateSplitting850() {
    if (contactState == 5) return End();
    switch (sequenceIndex) {
        case 0: {
            float p1 = Parameter(1) - 2.0f;
            if (p1 < 1.0f) {
                p1 = 1.0f;
                NextSequence();
            }
            SetParameter(1, p1);
            Launch();
            break;
        }
        case 1:
            rotationZ += 40.0f;
            Launch();
            if (static_cast<float>(actionTicks) >= Parameter(3)) {
                NextSequence();
                SetParameter(0, AngleToOpponent(*this));
                rotationZ = Parameter(0);
                Child(850, {Parameter(0), 0.0f, 4.0f, 0.0f});
                Child(850, {Parameter(0), 0.0f, 5.0f, 0.0f});
                SetParameter(1, 35.0f);
                return;
            }
            break;
        case 2:
            SetParameter(1, Parameter(1) + 0.2f);
            Launch();
            if (OutOfArea(-400.0f, 1680.0f, -360.0f, 1300.0f)) return;
            break;
        case 4:
        case 5:
            if (!FollowGlow(sequenceIndex == 5)) return;
            break;
        default: break;
    }
    Move();
    Animate();
}

void DrennaObject::UpdateBursting853() {
    if (contactState == 5) return End();
    switch (sequenceIndex) {
        case 0:
            rotationZ += 40.0f;
            SetParameter(1, std::max(Parameter(1) - 1.0f, 0.5f));
            Launch();
            if (static_cast<float>(actionTicks) >= Parameter(3)) {
                End();
                Sound(13);
                const float p0 = Parameter(0);
                for (int i = 0; i < 3; ++i)
                    Free(853, {p0 + 15.0f - 15.0f * static_cast<float>(i), 30.0f, 1.0f, 90.0f});
                Free(853, {p0 - 15.0f, 30.0f, 6.0f, 90.0f});
                Free(853, {p0 - 15.0f, 30.0f, 7.0f, 90.0f});
                return;
            }
            break;
        case 1:
            Launch();
            if (static_cast<float>(actionTicks) >= Parameter(3)) {
                NextSequence();
                SetParameter(0, AngleToOpponent(*this));
                SetParameter(1, 80.0f);
                rotationZ = Parameter(0);
                return;
            }
            break;
        case 2:
            Launch();
            if (actionTicks > 179) return End();
            break;
        case 4:
        case 5:
            if (!FollowGlow(sequenceIndex == 5)) return;
            break;
        case 6:
        case 7: {
            const bool six = sequenceIndex == 6;
            scaleX = scaleY = scaleX + (six ? -0.01f : 0.2f);
            const int n = six ? 20 : 30;
            if (Alpha() < n + 1) return End();
            const uint8_t green = static_cast<uint8_t>(color >> 8);
            const uint8_t blue = static_cast<uint8_t>(color);
            SetAlpha(static_cast<uint8_t>(Alpha() - n));
            color = (color & 0xFFFF0000u) |
                    static_cast<uint32_t>(static_cast<uint8_t>(green - n)) << 8 |
                    static_cast<uint8_t>(blue - n);
            break;
        }
        default: break;
    }
    Move();
    Animate();
}

// ---- 852, 855: streaks ---------------------------------------------------------------------

void DrennaObject::UpdateStreak() {
    const bool wide = actionId == 855;
    const int16_t s = sequenceIndex;
    if (s == 0) {
        scaleX += wide ? 0.5f : 0.1f;
        scaleY += 0.02f;
    } else if (!wide && s == 1) {
        if (OwnerAction() != 602 || actionTicks > 14) return End();
    } else if (wide && s == 1) {
        scaleX += 0.5f;
        scaleY *= 0.98f;
        SetParameter(1, Parameter(1) + 1.0f);
        Launch();
        if (actionTicks > 119 || scaleY <= 0.1f) return End();
    } else if (wide && s == 2) {
        if (OwnerAction() != 605 || actionTicks > 39) return End();
    }
    Move();
    if (Animate()) return;
    if (wide && EnteredSequence(1)) End();
}

// ---- 856, 900: knives that bounce once (900: at the harder levels twice) -------------------

void DrennaObject::UpdateBouncingOnce() {
    const bool scripted = actionId == 900;
    if (contactState == 5 || OutOfArea(-400.0f, 1680.0f, -160.0f, 1000.0f)) return End();
    const int16_t s = sequenceIndex;
    if (s <= 2) {
        if (frameIndex == 0) {
            if (scripted) CountGrazeAndRearm(3);
            const Drenna* o = Owner();
            const bool ownerDown = scripted && o && o->health < 1;
            if (ownerDown || Deflected()) {
                NextFrame();
                Sound(3);
                actionTicks = 0;
                KnockBackHard(0.5f);
                return;
            }
            if (remainingHits < 1) return End();
            const bool bounces =
                s == 0 || (scripted && s == 1 && (g_difficulty == 2 || g_difficulty == 3));
            if (bounces && EdgeBounce(true, true) > 0) {
                if (scripted && s == 0) {
                    speedX *= 0.5f;
                    speedY *= 0.5f;
                }
                Sound(3);
                contactState = 0;
                NextSequence();
                AimAlongPath();
            }
        } else if (frameIndex == 1) {
            SpinDown();
        }
    } else if (s == 3) {
        if (!FollowParent(false, true)) return;
        if (ParentHitsLeft() < 1 && FadeBelow(20, 20)) return;
        if (ParentFrame() > 0) return End();
    }
    if (Ended()) return;
    Move();
    Animate();
}

// ---- 857: thrown knives ----------------------------------------------------------------------

void DrennaObject::UpdateThrown857() {
    if (contactState == 5) return End();
    const int16_t s = sequenceIndex;
    if (s <= 1) {
        if (frameIndex == 0)
            Launch();
        else
            speedY -= 0.5f;
        SetParameter(1, Parameter(1) + 0.5f);
        if (frameIndex < 2) {
            if (s == 1) CountGrazeAndRearm(0);
            const int32_t c = contactState;
            const bool hit =
                s == 0 ? (c == 6 || c == 2 || c == 4 || c == 7) : (c == 2 || c == 4 || c == 7);
            if (hit) {
                SetFrame(2);
                KnockBack(0.5f, 0.1f, 5.0f);
            }
        }
        if (frameIndex == 2) Tumble();
    } else if (s <= 3) {
        if (!parent) return End();
        facing = parent->facing;
        if (parent->frameIndex != 0) return End();
        x = parent->x + static_cast<float>(facing) * parent->speedX;
        y = parent->y + parent->speedY;
    }
    if (Ended()) return;
    Move();
    if (OutOfArea(-100.0f, 1380.0f, -160.0f, 1000.0f)) return;
    Animate();
}

// ---- 858: the ricochet knife, its glow and its wall sparks -------------------------------

void DrennaObject::UpdateRicochet858() {
    if (contactState == 5) return End();
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (actionTicks == 0 && frameTimer == 0 && frameIndex == 0) Trail(4.0f, 10);
        if (frameIndex == 0) {
            if (actionTicks < 151) {
                const BattleCamera& view = g_battleCamera;
                const float f = static_cast<float>(facing);
                auto bounce = [this](float sparkX, float& v, bool floor) {
                    const float at = x;
                    x = sparkX;
                    Free(858, {0.0f, 0.0f, 2.0f, 0.0f});
                    x = at;
                    Sound(7);
                    v = -v;
                    contactState = 0;
                    remainingHits = 1;
                    AimAlongPath();
                    if (floor) ++workCounters[0];
                };
                if (f * speedX > 0.0f && x >= view.visibleRight) bounce(1280.0f, speedX, false);
                if (f * speedX < 0.0f && x <= view.visibleLeft) bounce(0.0f, speedX, false);
                if (speedY > 0.0f && y >= view.visibleTop) bounce(x, speedY, false);
                if (speedY < 0.0f && y <= 0.0f) bounce(x, speedY, true);
            }
            if (OutOfArea(-100.0f, 1380.0f, -160.0f, 1000.0f)) return;
        } else if (frameIndex == 1) {
            SpinDown();
        }
    } else if (s == 1) {
        if (!FollowParent(true, true)) return;
        if (ParentFrame() > 0) return End();
    } else if (s == 2) {
        scaleX = scaleY = scaleX - 0.01f;
        if (Fade(20)) return;
    } else if (s == 3) {
        scaleX = scaleY = scaleX + 0.1f;
        if (Fade(30)) return;
    }
    if (Ended()) return;
    Move();
    Animate();
}

// ---- 859, 901: spheres that hold the opponent --------------------------------------------

void DrennaObject::UpdateSphere() {
    if (contactState == 5) return End();
    const bool scripted = actionId == 901;
    const int16_t s = sequenceIndex;
    switch (s) {
        case 0: {
            rotationZ += 1.0f;
            if (workCounters[0] == 0) {
                scaleX += 0.05f;
                if (scaleX >= 1.0f) {
                    scaleX = 1.0f;
                    workCounters[0] = 1;
                }
                scaleY = scaleX;
            } else if (workCounters[0] == 1) {
                ++workCounters[1];
                if (workCounters[1] >= (scripted ? 600 : 300) ||
                    (scripted && workCounters[2] > 180))
                    workCounters[0] = 2;
                if (opponent) {
                    const float d = std::sqrt(SquareFloat(opponent->y + 100.0f - y) +
                                              SquareFloat(opponent->x - x));
                    if (d < scaleX * 90.0f) {
                        opponent->hitStop = 2;
                        if (scripted) ++workCounters[2];
                    }
                }
            } else {
                scaleX = scaleY = scaleX - 0.025f;
                if (Fade(10)) return;
            }
            Launch();
            const float floor = scripted ? 1.5f : 1.0f;
            float p1 = Parameter(1) * 0.9f;
            if (p1 < floor) p1 = floor;
            SetParameter(1, p1);
            Move();
            if (OutOfArea(-200.0f, 1480.0f, -260.0f, 1000.0f)) return;
            break;
        }
        case 1:
        case 2:
        case 3:
            rotationZ += s == 1 ? -2.0f : s == 2 ? 6.0f : 1.0f;
            if (!parent) return End();
            x = parent->x;
            y = parent->y;
            scaleX = parent->scaleX;
            scaleY = parent->scaleY;
            SetAlpha(parent->Alpha());
            break;
        case 4:
        case 5:
        case 6:
            scaleX += workValues[0];
            workValues[0] -= 0.1f;
            if (workValues[0] <= 0.02f) workValues[0] = 0.02f;
            if (s == 4) {
                if (actionTicks < 4)
                    scaleY += 0.5f;
                else
                    scaleY *= 0.9f;
            } else {
                scaleY = scaleX;
                rotationZ += Parameter(1);
                SetParameter(1, Parameter(1) * 0.95f);
            }
            if (actionTicks > 4 && FadeToRed()) return;
            break;
        case 7:
            if (!scripted) break;
            if (frameIndex < 2) {
                CountGrazeAndRearm(10);
                const Drenna* o = Owner();
                if ((o && o->health < 1) || Countered()) {
                    remainingHits = 0;
                    SetFrame(2);
                    Sound(3);
                    actionTicks = 0;
                    KnockBack(0.5f, 0.1f, 5.0f);
                    return;
                }
            }
            if (frameIndex == 2) Tumble();
            if (Ended()) return;
            Move();
            if (OutOfArea(-200.0f, 1480.0f, -260.0f, 1000.0f)) return;
            break;
        case 8:
            if (!scripted) break;
            if (!parent) return End();
            facing = parent->facing;
            if (parent->frameIndex != 0) return End();
            x = parent->x;
            y = parent->y;
            break;
        default: break;
    }
    Animate();
}

// ---- 920, 930: knives that wait out her time stop ----------------------------------------

void DrennaObject::UpdateWaitingKnife() {
    if (contactState == 5) return End();
    const bool homing = actionId == 920;
    const Drenna* o = Owner();
    const int16_t timer = o ? o->timeStopTimer : 0;
    const int16_t s = sequenceIndex;
    if (s <= 2) {
        if (frameIndex < 2) {
            if (homing) {
                static constexpr int32_t kLimits[4] = {1, 10, 0, 0};
                if (g_difficulty >= 0 && g_difficulty <= 3)
                    CountGrazeAndRearm(kLimits[g_difficulty]);
            } else {
                CountGrazeAndRearm(s == 2 ? 1 : 0);
            }
            if ((o && o->health < 1) || Countered()) {
                remainingHits = 0;
                Sound(3);
                SetFrame(2);
                DestroyTrail();
                KnockBack(0.5f, 0.05f, 5.0f);
            }
        }
        if (s <= 1 && frameIndex == 0) {
            if (homing) {
                if (timer < 1) {
                    SetVelocityFromAngle(Parameter(0), Parameter(1) + workValues[1]);
                    workValues[1] *= 0.85f;
                    rotationZ = Parameter(0);
                } else {
                    speedX = speedY = 0.0f;
                    if (timer > 30) {
                        rotationZ += workValues[0];
                        remainingHits = 0;
                    } else if (timer == 30) {
                        remainingHits = 1;
                        contactState = 0;
                        NextSequence();
                        HomeOnOpponent(0.0f, 360.0f, 100.0f);
                        SetParameter(0, Parameter(0) + RandomFloat(30) - 15.0f);
                        rotationZ = Parameter(0);
                        SetParameter(1, RandomFloat(30) * 0.1f + 3.0f);
                        return;
                    }
                }
            } else if (timer >= 1) {
                remainingHits = 0;
                if (timer == 60) {
                    NextSequence();
                    return;
                }
                if (timer == 1) {
                    remainingHits = 1;
                    contactState = 0;
                }
            }
        } else if (s <= 1) {
            timeStopExemption = 0;
        } else {
            timeStopExemption = 0;
            Launch();
            rotationZ = Parameter(0);
        }
        if (frameIndex == 2) {
            timeStopExemption = 0;
            Tumble();
        }
    } else if (s == 3) {
        if (!parent) return End();
        facing = parent->facing;
        rotationZ = parent->rotationZ;
        if (parent->frameIndex > 1) return End();
        x = parent->x + static_cast<float>(facing) * parent->speedX;
        y = parent->y + parent->speedY;
    }
    if (Ended()) return;
    if (homing || timer == 0) Move();
    if (OutOfArea(-500.0f, 1780.0f, -560.0f, 1400.0f) || Animate()) return;
    if (EnteredFrame(3)) End();
}

}  // namespace dorna
