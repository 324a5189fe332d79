// Pirra's objects: the start every object shares and the start of every
// id, the dispatch, the shared object steps, and the objects of her normals
// and specials (800..826).
#include <algorithm>

#include "common/battle/Saturate.h"
#include "common/fighters/pirra/PirraSteps.h"
#include "earlier/fighters/pirra/Pirra.h"
#include "engine/MathUtil.h"

namespace dorna {

using pirra::Roll;

// ---- Shared object steps ----------------------------------------------------

bool PirraObject::Animate() {
    if (!AdvanceFrame()) return false;
    End();
    return true;
}

bool PirraObject::Overpowered() {
    if (contactState != 5) return false;
    End();
    return true;
}

bool PirraObject::Breaks(int a, int b) {
    if (!BreakOnOwnerHit(0, a, b)) return false;
    End();
    return true;
}

bool PirraObject::OutOf(float left, float right, float bottom, float top) {
    if (x > right || x < left || y > top || y < bottom) {
        End();
        return true;
    }
    return false;
}

void PirraObject::RehitEvery(int n) {
    if (contactState == 0) return;
    ++workCounters[0];
    if (workCounters[0] < n) return;
    remainingHits = 1;
    contactState = 0;
    workCounters[0] = 0;
}

int32_t PirraObject::OwnerAction() const {
    const Pirra* o = Owner();
    return o ? o->actionId : -1;
}

int32_t PirraObject::OwnerSequence() const {
    const Pirra* o = Owner();
    return o ? o->sequenceIndex : -1;
}

float PirraObject::OwnerHealth() const {
    const Pirra* o = Owner();
    return o ? static_cast<float>(o->health) : 0.0f;
}

int32_t PirraObject::OwnerSkill(int slot) const {
    const Pirra* o = Owner();
    return o ? o->SkillLevel(slot) : 0;
}

bool PirraObject::SparkStep() {
    SetVelocityFromAngle(P(0), P(1));
    SlowP1(0.5f, 0.5f);
    x += static_cast<float>(facing) * speedX;
    y += 0.25f * speedY;
    rotationZ += workValues[1];
    Grow(0.02f);
    return FadeStar(5);
}

// ---- Start and dispatch -------------------------------------------------------

void PirraObject::StartAction() {
    ClearActionWork();
    if (actionId == kObjectTrailEmitter) {
        StartTrailEmitter();
        return;
    }
    StartById();
}

void PirraObject::StartById() {
    const int16_t id = actionId;
    const auto seq = [this] { SelectSequence(TruncToInt32(P(2))); };
    switch (id) {
        case 800:
            remainingHits = 1;
            SetScale(2.0f);
            workCounters[0] = 3;
            rotationZ = P(0);
            seq();
            return;
        case 801:
        case 854:
            remainingHits = 1;
            rotationZ = P(0);
            seq();
            return;
        case 803:
            remainingHits = 1;
            seq();
            if (sequenceIndex == 0) remainingHits = 3;
            return;
        case 804:
            remainingHits = 1;
            rotationZ = P(0);
            return;
        case 807:
            remainingHits = 1;
            SetScale(2.0f);
            rotationZ = static_cast<float>(RandomUInt32() % 360);
            rotationX = 65.0f;
            SetVelocityFromAngle(P(0), P(1));
            seq();
            return;
        case 810:
            skillSlot = 0;
            SetScale(1.5f);
            remainingHits = 1;
            rotationZ = P(0);
            seq();
            return;
        case 811:
            skillSlot = 4;
            remainingHits = 1;
            rotationZ = P(0);
            seq();
            return;
        case 812: {
            skillSlot = 8;
            remainingHits = 1;
            const Pirra* o = Owner();
            workValues[0] = o ? o->x + 175.0f * static_cast<float>(facing) : x;
            workValues[1] = o ? o->y + 130.0f : y;
            seq();
            if (sequenceIndex == 0) rotationZ = -P(0) - 90.0f * static_cast<float>(facing);
            if (sequenceIndex == 2) {
                rotationZ = Roll(360);
                workValues[1] = Roll(20) * 0.1f - 1.0f;
            }
            return;
        }
        case 815:
        case 816: rotationZ = P(0); return;
        case 817:
        case 822:
            skillSlot = static_cast<int8_t>(id == 817 ? 9 : 10);
            seq();
            if (sequenceIndex == 0) {
                remainingHits = 1;
                rotationZ = P(0);
                Spawn(id, {0.0f, 0.0f, 1.0f});
            } else if (sequenceIndex == 2) {
                SetScale(1.0f + static_cast<float>(RandomUInt32() % 10) * 0.1f);
                rotationZ = Roll(360);
                workValues[0] = Roll(20) + 10.0f;
                rotationY = Roll(25) + 50.0f;
                rotationX = static_cast<float>(facing) * P(0);
            }
            return;
        case 820:
        case 853:
            workValues[0] = 0.5f;
            if (id == 820) {
                skillSlot = 2;
                remainingHits = 1;
            }
            seq();
            if (id == 853 && (sequenceIndex <= 3)) {
                if (sequenceIndex != 1) timeStopExemption = 1;
            }
            if (sequenceIndex == 2 || sequenceIndex == 3) {
                SetScale(static_cast<float>(RandomUInt32() % 50) * 0.01f);
                rotationX = static_cast<float>(RandomUInt32() % 60) + 60.0f;
                rotationY = static_cast<float>(RandomUInt32() % 60) - 30.0f;
                rotationZ = static_cast<float>(RandomUInt32() % 360);
            }
            if (id == 820 && sequenceIndex >= 4 && sequenceIndex <= 6) rotationZ = P(0);
            if (id == 853) {
                if (sequenceIndex == 4 || sequenceIndex == 6) SetVelocityFromAngle(P(0), P(1));
                if (sequenceIndex >= 4 && sequenceIndex <= 7) {
                    remainingHits = 1;
                    scaleX = 0.85f + Roll(35) * 0.01f;
                    rotationZ = P(0);
                }
            }
            return;
        case 821:
            skillSlot = 6;
            remainingHits = 1;
            rotationZ = P(0);
            seq();
            switch (sequenceIndex) {
                case 1: workValues[1] = RandomInt(100) < 50 ? 1.0f : -1.0f; break;
                case 3:
                    speedX = P(1);
                    speedY = 0.0f;
                    break;
                case 5: rotationX = 80.0f; break;
                case 6:
                    rotationX = 80.0f;
                    SetAlpha(128);
                    break;
                default: break;
            }
            return;
        case 825:
            skillSlot = 3;
            remainingHits = 1;
            seq();
            return;
        case 826:
        case 861:
            if (id == 826) {
                skillSlot = 7;
                const int32_t level = OwnerSkill(7);
                remainingHits = static_cast<int8_t>(level >= 4 ? 3 : level == 3 ? 2 : 1);
            } else {
                remainingHits = 10;
            }
            workValues[0] = 0.3f;
            SetScale(0.25f);
            seq();
            if (sequenceIndex == 1) {
                rotationX = P(0);
                rotationY = P(1);
            }
            return;
        case 850:
            remainingHits = 1;
            scaleX = 1.0f;
            scaleY = 2.0f;
            speedX = 10.0f;
            return;
        case 851:
            remainingHits = 1;
            SetScale(1.2f);
            return;
        case 852:
            remainingHits = 1;
            SetScale(1.0f + Roll(50) * 0.01f);
            rotationZ = Roll(360);
            seq();
            if (sequenceIndex == 1) SetScale(1.0f + Roll(100) * 0.01f);
            if (sequenceIndex > 1) SetVelocityFromAngle(P(0), P(1));
            if (sequenceIndex == 2) workValues[0] = Roll(20) - 10.0f;
            if (sequenceIndex == 3) workValues[0] = Roll(14) - 7.0f;
            return;
        case 855:
            remainingHits = 10;
            speedX = 30.0f;
            SetScale(2.0f);
            return;
        case 856:
            seq();
            if (sequenceIndex == 1 && opponent) {
                const float a = -Atan2Deg(opponent->y + 100.0f - y,
                                          (opponent->x - x) * static_cast<float>(facing));
                SetParameter(0, std::clamp(a, -10.0f, 10.0f));
            }
            if (sequenceIndex == 2 || sequenceIndex == 3) {
                scaleX = 2.0f;
                scaleY = Roll(8) * 0.1f + 0.25f;
            }
            if (sequenceIndex >= 1 && sequenceIndex <= 3) {
                remainingHits = 1;
                rotationZ = P(0);
                SetVelocityFromAngle(P(0), P(1));
            }
            if (sequenceIndex == 4) remainingHits = 1;
            if (sequenceIndex == 5) {
                scaleY = 30.0f;
                rotationZ = P(0);
                SetVelocityFromAngle(P(0), P(1));
            }
            return;
        case 862:
            scaleX = 3.0f;
            scaleY = 2.0f;
            rotationZ = P(0);
            SelectSequence(TruncToInt32(P(1)));
            return;
        case 900:
            seq();
            switch (sequenceIndex) {
                case 0:
                    SpawnAt(900, x, y + 100.0f, {0.0f, 0.0f, 1.0f}, 1, true);
                    remainingHits = 1;
                    break;
                case 1:
                    scaleX = 3.0f;
                    scaleY = 2.0f;
                    break;
                case 3:
                    SetScale(2.0f);
                    remainingHits = 1;
                    rotationZ = P(0);
                    break;
                case 5:
                    speedX = 30.0f;
                    speedY = -2.0f;
                    break;
                default: break;
            }
            return;
        case 901:
            seq();
            rotationZ = P(0);
            if (sequenceIndex == 0) {
                remainingHits = 1;
                workValues[0] = P(0);
                workValues[1] = 270.0f;
            }
            if (sequenceIndex == 3) remainingHits = 1;
            return;
        case 902:
            remainingHits = 1;
            scaleX = 1.0f;
            scaleY = 2.0f;
            speedX = P(1);
            return;
        case 903:
            seq();
            if (sequenceIndex >= 1 && sequenceIndex <= 3) {
                remainingHits = 1;
                rotationZ = P(0);
            }
            if (sequenceIndex == 4 || sequenceIndex == 5) SetAlpha(0);
            if (sequenceIndex == 6) {
                rotationZ = P(0);
                scaleX = 1.0f + Roll(50) * 0.01f;
                scaleY = 1.0f + Roll(50) * 0.01f;
            }
            if (sequenceIndex == 7) {
                remainingHits = 1;
                SetVelocityFromAngle(P(0), P(1));
                workValues[0] = -5.0f - Roll(50) * 0.1f;
            }
            return;
        case 990:
        case 997:
        case 998: pirra_steps::StartSmallObject(*this); return;
        default: return;
    }
}

void PirraObject::Update() {
    switch (actionId) {
        case 800: UpdateShot800(); return;
        case 801: UpdateBlade801(); return;
        case 804: UpdateBlast804(); return;
        case 807: UpdateGust807(); return;
        case 810: UpdateBall810(); return;
        case 811: UpdateFan811(); return;
        case 812: UpdateOrbit812(); return;
        case 815: UpdateCloak815(); return;
        case 816: UpdateCloak816(); return;
        case 817: ThrownBlade(817, 4, 3); return;
        case 820: UpdateWhirl820(); return;
        case 821: UpdateBurst821(); return;
        case 822: UpdateBlade822(); return;
        case 825: UpdateGust825(); return;
        case 826: UpdateCloak826(); return;
        case kObjectTrailEmitter:
            UpdateTrailEmitter();
            if (!Ended()) Animate();
            return;
        default: break;
    }
    if (UpdateSpellObject()) return;
    // Any other id only animates and never ends by itself.
    AdvanceFrame();
}

// ---- 800..807: the shots of the normals ----------------------------------------

void PirraObject::UpdateShot800() {
    if (Overpowered()) return;
    if (sequenceIndex == 0) {
        if (Breaks(0, 5)) return;
        CountClashAndRearm(1);
        if (contactState != 0 || actionTicks >= 60) {
            NextSequence();
            return;
        }
        if (BoundsA()) return;
    } else if (sequenceIndex == 1) {
        Grow(0.05f);
        SlowP1(1.0f, 1.0f);
    }
    Fly();
    Animate();
}

void PirraObject::UpdateBlade801() {
    if (Overpowered()) return;
    if (sequenceIndex == 0) {
        if (Breaks(3, 7)) return;
        if (actionTicks % 2 == 0) SpawnAt(801, x, y, {P(0), 0.0f, 2.0f});
        CountGrazeAndRearm(5);
        if (contactState != 0) {
            NextSequence();
            return;
        }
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

void PirraObject::UpdateBlast804() {
    if (Overpowered()) return;
    if (sequenceIndex == 0) {
        if (Breaks(3, 10)) return;
        CountGrazeAndRearm(10);
        if (contactState != 0) {
            NextSequence();
            return;
        }
        if (BoundsA()) return;
        if (actionTicks > 60) {
            NextSequence();
            return;
        }
    }
    Fly();
    SlowP1(1.0f, 1.0f);
    Animate();
}

void PirraObject::UpdateGust807() {
    if (Overpowered()) return;
    if (sequenceIndex == 0) {
        if (Breaks(0, 10)) return;
        CountGrazeAndRearm(5);
        if (contactState != 0) {
            SelectSequence(2);
            return;
        }
        if (actionTicks % 5 == 0) {
            if (Pirra* o = Owner()) {
                const float values[3] = {0.0f, 0.0f, 1.0f};
                o->SpawnObject(807, x, y, facing, 1, values, 3);
            }
        }
        speedX -= 0.6f;
        rotationZ += 40.0f;
    } else if (sequenceIndex == 1) {
        if (FadeStar(15)) return;
        rotationZ += 10.0f;
        GrowEach(0.05f);
    } else if (sequenceIndex == 2) {
        speedX *= 0.9f;
    }
    Move();
    if (Animate()) return;
    RestartEnd(2);
}

// ---- 810..826: the objects of the specials -------------------------------------

void PirraObject::UpdateBall810() {
    if (Overpowered()) return;
    const int16_t s = sequenceIndex;
    if (s <= 2 && Breaks(5, 10)) return;
    if (s == 0 || s == 2) {
        CountGrazeAndRearm(10);
        if (contactState != 0) {
            SelectSequence(3);
            return;
        }
        if (BoundsA()) return;
        if (frameTimer > 60) {
            SelectSequence(3);
            return;
        }
        if (s == 2 && (!IsOnGround() || GetGroundHeight() > y)) {
            SelectSequence(3);
            return;
        }
    } else if (s == 1) {
        CountGrazeAndRearm(20);
        if (contactState != 0) {
            SelectSequence(2);
            return;
        }
        if (HasLanded()) {
            SelectSequence(2);
            y = GetGroundHeight();
            SetParameter(0, 0.0f);
            SetParameter(1, 6.0f);
            rotationZ = 0.0f;
            SpawnAt(810, x, y, {0.0f, 0.0f, 3.0f});
        }
        if (OutOf(-100.0f, 1380.0f, -1.0e9f, 1000.0f)) return;
        if (frameTimer > 60) SelectSequence(2);
    } else if (s == 3) {
        Grow(0.05f);
        SlowP1(1.0f, 1.0f);
    }
    Fly();
    Animate();
}

void PirraObject::UpdateFan811() {
    if (Overpowered()) return;
    if (sequenceIndex == 0) {
        if (Breaks(0, 7)) return;
        if (actionTicks % 3 == 0) SpawnAt(811, x, y, {P(0), 0.0f, 2.0f});
        CountGrazeAndRearm(15);
        if (contactState != 0) NextSequence();
        SetParameter(0, P(0) - 1.0f);
        SlowP1(0.5f, 15.0f);
        SetVelocityFromAngle(P(0), P(1));
        rotationZ = P(0);
        Move();
    }
    if (sequenceIndex == 1) {
        GrowEach(0.1f);
        if (Fade(5)) return;
    } else if (sequenceIndex == 2) {
        if (Fade(20)) return;
    }
    if (Animate()) return;
    RestartEnd(2);
}

void PirraObject::UpdateOrbit812() {
    if (Overpowered()) return;
    if (sequenceIndex == 0) {
        if (frameIndex == 0 && Breaks(0, 4)) return;
        CountGrazeAndRearm(10);
        workCounters[0] = static_cast<int16_t>(std::min(workCounters[0] + 10, 90));
        SetParameter(0, P(0) + 5.0f);
        const float f = static_cast<float>(facing);
        workValues[2] = SinDeg(static_cast<float>(workCounters[0])) * P(1);
        x = workValues[0] + CosDeg(f * P(0)) * workValues[2];
        y = workValues[1] + SinDeg(f * P(0)) * workValues[2];
        rotationZ = -P(0) - 90.0f * f;
        workValues[0] += 8.0f * f;
    } else if (sequenceIndex == 1) {
        if (Fade(20)) return;
        x += 8.0f * static_cast<float>(facing);
        rotationZ += 10.0f;
        Grow(0.1f);
    } else if (sequenceIndex == 2) {
        if (SparkStep()) return;
    }
    if (OutOf(-300.0f, 1580.0f, -300.0f, 1200.0f)) return;
    Animate();
}

void PirraObject::UpdateCloak815() {
    if (Overpowered()) return;
    if (sequenceIndex <= 1) {
        const bool inRush = OwnerIn(520, 524);
        if (!inRush || OwnerSequence() > 1) {
            SelectSequence(2);
            return;
        }
        if (OwnerIn(520, 523)) {
            const Pirra* o = Owner();
            x = o->x;
            y = o->y + 90.0f;
        }
    }
    Animate();
}

void PirraObject::UpdateCloak816() {
    if (Overpowered()) return;
    if (sequenceIndex < 2) {
        const int32_t a = OwnerAction();
        const int32_t s = OwnerSequence();
        const bool ends = a < 525 || a > 529 || (a == 529 && (s >= 16 || s == 0)) ||
                          (a >= 525 && a <= 528 && s >= 3);
        if (ends) {
            SelectSequence(2);
            return;
        }
        const Pirra* o = Owner();
        x = o->x;
        y = o->y + (a == 529 ? P(1) : 90.0f);
    }
    Animate();
}

void PirraObject::ThrownBlade(int16_t id, int breaksA, int breaksB) {
    if (Overpowered()) return;
    if (sequenceIndex == 0) {
        if (Breaks(breaksA, breaksB)) return;
        if (actionTicks % 2 == 0) SpawnAt(id, x, y, {P(0), 0.0f, 2.0f});
        CountGrazeAndRearm(id == 817 ? 10 : 0);
        if (id == 817) {
            CountClashAndRearm(3);
            if (actionTicks >= 10) remainingHits = 0;
        }
        if (remainingHits == 0) {
            SetParameter(1, P(1) * 0.85f);
            if (Fade(10)) return;
        }
        Fly();
        if (id == 822 && OutOf(-200.0f, 1480.0f, -400.0f, 1480.0f)) return;
    } else if (sequenceIndex == 1) {
        Grow(0.1f);
        rotationZ += 10.0f;
        if (Fade(15)) return;
    } else if (sequenceIndex == 2) {
        rotationZ += workValues[0];
        workValues[0] *= 0.95f;
        Grow(0.1f);
        if (Fade(20)) return;
    }
    if (Animate()) return;
    RestartEnd(2);
}

void PirraObject::UpdateBlade822() { ThrownBlade(822, 4, 3); }

void PirraObject::WhirlParticle() {
    rotationZ += 30.0f;
    scaleX += workValues[0];
    workValues[0] = std::max(workValues[0] - 0.05f, 0.01f);
    scaleY = scaleX;
}

void PirraObject::UpdateWhirl820() {
    if (Overpowered()) return;
    const int16_t s = sequenceIndex;
    if ((s == 0 || s == 4) && Breaks(5, 10)) return;
    if (s == 0) {
        rotationZ += 10.0f;
        if (const Pirra* o = Owner()) {
            x = o->x;
            y = o->y;
        }
        if (actionTicks % 5 == 0) SpawnAt(820, x, y, {0.0f, 0.0f, 2.0f + (RandomUInt32() & 1)});
        if (OwnerAction() != 540 || OwnerSequence() > 1) NextSequence();
    } else if (s == 1) {
        rotationZ += 10.0f;
        Grow(0.2f);
        if (FadeStar(15)) return;
    } else if (s == 2 || s == 3) {
        WhirlParticle();
        if (FadeStar(15)) return;
    } else if (s == 4 || s == 6) {
        CountGrazeAndRearm(20);
        if (frameTimer > 30 || contactState != 0 || GetGroundHeight() >= y) {
            SelectSequence(5);
            return;
        }
        if (OutOf(-100.0f, 1380.0f, -1.0e9f, 1000.0f)) return;
        Fly();
    } else if (s == 5) {
        Grow(0.05f);
        SlowP1(3.0f, 1.0f);
        Fly();
    }
    if (Animate()) return;
    RestartEnd(6);
}

void PirraObject::UpdateBurst821() {
    if (Overpowered()) return;
    switch (sequenceIndex) {
        case 0:
            workCounters[0] = static_cast<int16_t>(std::min(workCounters[0] + 6, 90));
            workValues[0] += 0.05f;
            SetScale(SinDegInt(workCounters[0]) + 1.0f + workValues[0]);
            break;
        case 1:
            if (SparkStep()) return;
            break;
        case 2: {
            if (OwnerAction() != 545 || OwnerSequence() == 2) {
                End();
                return;
            }
            const Pirra* o = Owner();
            x = o->x + 20.0f * static_cast<float>(facing);
            y = o->y;
            break;
        }
        case 3:
            speedX = std::max(speedX - 0.5f, 10.0f);
            if (Breaks(2, 5)) return;
            if (x > 1480.0f || x < -200.0f) {
                End();
                return;
            }
            CountGrazeAndRearm(20);
            if (pirra_steps::GroundWaveStops(*this)) return;
            Move();
            break;
        case 4: Move(); break;
        case 5:
            Grow(0.2f);
            rotationZ += 15.0f;
            if (FadeStar(20)) return;
            break;
        case 6:
            Grow(0.15f);
            rotationZ += 25.0f;
            if (FadeStar(10)) return;
            break;
        default: break;
    }
    if (Animate()) return;
    RestartEnd(1);
    RestartEnd(5);
}

void PirraObject::UpdateGust825() {
    if (Overpowered()) return;
    if (sequenceIndex == 0) {
        const float f = static_cast<float>(facing);
        speedX = f * ((P(0) - x) / 1280.0f) * 40.0f;
        speedY = ((P(1) - y) / 1280.0f) * 40.0f;
        if (pirra_steps::HomingGustTurns(*this)) return;
        Move();
    } else if (sequenceIndex == 1) {
        if (health >= 0 && actionTicks < 15 && remainingHits > 0) {
            Move();
        } else {
            SelectSequence(2);
            speedX *= 0.1f;
            speedY *= 0.1f;
            return;
        }
    } else if (sequenceIndex == 2) {
        speedY += 0.5f;
        speedX += 0.25f;
        if (OutOf(-100.0f, 1380.0f, -200.0f, 1000.0f)) return;
        Move();
    }
    Animate();
}

bool PirraObject::CloakHold(bool own, int32_t sparkEvery) {
    const Pirra* o = Owner();
    if (!o) {
        End();
        return true;
    }
    const int32_t a = o->actionId;
    bool ends = (a >= 50 && a <= 149) || remainingHits == 0;
    if (own) {
        ends = ends || ((a == 565 || a == 567) && o->sequenceIndex == 0 && o->frameIndex == 0) ||
               (a >= 500 && a <= 700 && a != 565 && a != 567);
    }
    const bool grounded = o->IsOnGround();
    if (ends || (P(0) == 1.0f && grounded) || (P(0) == 0.0f && !grounded)) {
        End();
        return true;
    }
    x = o->x;
    y = o->y + 100.0f;
    const float first = Roll(100);
    const float second = Roll(100);
    if (actionTicks % sparkEvery == 0) SpawnAt(861, x, y, {first - 50.0f, second - 50.0f, 1.0f});
    if (own) {
        if (contactState == 6) {
            if (++workCounter6 >= 5) {
                End();
                return true;
            }
            remainingHits = static_cast<int8_t>(std::min(remainingHits + 1, 127));
            contactState = 0;
        }
    }
    if (contactState != 0 && ++workCounters[0] >= 6) {
        contactState = 0;
        workCounters[0] = 0;
    }
    return false;
}

void PirraObject::CloakFade() {
    if (const Pirra* o = Owner()) {
        x = o->x;
        y = o->y + 100.0f;
    }
    SetAlpha(static_cast<uint8_t>(Alpha() - 10));
    Grow(workValues[0]);
    rotationZ += 20.0f;
    workValues[0] = std::max(workValues[0] - 0.03f, 0.01f);
}

void PirraObject::UpdateCloak826() {
    if (sequenceIndex == 0) {
        if (CloakHold(true, 20)) return;
    } else if (sequenceIndex == 1) {
        CloakFade();
    }
    Animate();
}

}  // namespace dorna
