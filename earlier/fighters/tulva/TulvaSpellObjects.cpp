// Tulva's spell-card objects: the orb that bursts into orbiting orbs (850),
// the hand flash of 601 (851), the bolts of the storm (852), the growing
// sphere (853), the re-aiming bolt (856), the boost's aura (857), the
// lightning field (859) and the spiralling orb (860).
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "common/fighters/tulva/TulvaSteps.h"
#include "earlier/fighters/tulva/Tulva.h"
#include "engine/MathUtil.h"

namespace dorna {

using tulva::Roll;

bool TulvaObject::StartSpellObject() {
    const int16_t id = actionId;
    if (id < 850 || id > 860) return false;
    switch (id) {
        case 850: tulva_steps::StartCardObject850(*this); return true;
        case 851: tulva_steps::StartCardObject851(*this); return true;
        case 852:
            tulva_steps::StartCardObject852(*this, [this] { Here(852, 0.0f, 0.0f, 6.0f); });
            return true;
        case 853:
            rotationZ = P(0);
            SelectSequence(TruncToInt32(P(2)));
            if (sequenceIndex == 0) SetScale(0.0f);
            if (sequenceIndex == 1) scaleY = 4.0f;
            if (sequenceIndex == 2) {
                workValues[0] = 1.0f;
                remainingHits = 99;
            }
            return true;
        case 856:
            rotationZ = P(0);
            remainingHits = 1;
            SelectSequence(TruncToInt32(P(2)));
            if (sequenceIndex == 0) Here(856, Roll(360), 0.0f, 1.0f);
            return true;
        case 857:
            timeStopExemption = 1;
            SelectSequence(TruncToInt32(P(2)));
            if (sequenceIndex == 1) {
                SetScale(0.5f + Roll(5) * 0.1f);
                rotationZ = Roll(360);
                rotationY = Roll(90) - 45.0f;
                rotationX = Roll(90) - 45.0f;
            }
            return true;
        case 859:
            SelectSequence(TruncToInt32(P(2)));
            switch (sequenceIndex) {
                case 1:
                    remainingHits = 1;
                    scaleY = 4.0f;
                    break;
                case 2:
                    contactState = 0;
                    remainingHits = 1;
                    SpawnAt(859, x, GetGroundHeight(), {0.0f, 0.0f, 3.0f}, -1, true);
                    Here(859, 0.0f, 0.0f, 5.0f, true);
                    Here(859, 0.0f, 0.0f, 6.0f, true);
                    SpawnAt(859, x, y, {0.0f, 0.0f, 9.0f}, -1, true);
                    break;
                case 3: SetAlpha(0); break;
                case 4: SetScale(0.5f + Roll(50) * 0.01f); break;
                case 7:
                    SetScale(0.5f + Roll(50) * 0.01f);
                    rotationZ = Roll(360);
                    remainingHits = 1;
                    break;
                default: break;
            }
            return true;
        case 860:
            rotationZ = P(0);
            SelectSequence(TruncToInt32(P(2)));
            switch (sequenceIndex) {
                case 0:
                    workValues[0] = x;
                    workValues[1] = y;
                    workValues[2] = 45.0f;
                    workValues[3] = P(0);
                    AimAlongParams();
                    break;
                case 2:
                case 6: remainingHits = 1; break;
                case 3: SetScale(0.5f + Roll(10) * 0.1f); break;
                case 4: SetScale(0.0f); break;
                default: break;
            }
            return true;
        default: return false;
    }
}

bool TulvaObject::UpdateSpellObject() {
    switch (actionId) {
        case 850: Update850(); return true;
        case 851: Update810(601, 601); return true;
        case 852: Update852(); return true;
        case 853: Update853(); return true;
        case 856: Update856(); return true;
        case 857: Update857(); return true;
        case 859: Update859(609); return true;
        case 860: Update860(); return true;
        default: return false;
    }
}

void TulvaObject::Update850() {
    if (Overpowered()) return;
    switch (sequenceIndex) {
        case 0:
            SetParameter(1, P(1) - 1.0f);
            if (P(1) < 1.0f) {
                SetParameter(1, 1.0f);
                OwnerSe(2);
                for (int k = 0; k < 8; ++k) Here(850, 45.0f * static_cast<float>(k), 0.0f, 1.0f);
                Here(850, 315.0f, 0.0f, 4.0f);
                OwnerSe(51);
                End();
                return;
            }
            AimAlongParams();
            if (actionTicks % 5 == 0) Here(850, 0.0f, 0.0f, 5.0f);
            if (CountGrazeAndRearm(15)) {
                rotationZ = Roll(360);
                SelectSequence(2);
                speedX = speedY = 0.0f;
                return;
            }
            ContactRearm(workCounters[0], 15);
            if (BoxEnd()) return;
            break;
        case 1:
            SetParameter(1, (1.0f - workValues[2]) * 250.0f);
            workValues[2] *= 0.96f;
            SetParameter(0, P(0) + 4.0f);
            CountGrazeAndRearm(0);
            CountClashAndRearm(2);
            x = workValues[0] + CosDeg(-P(0)) * P(1) * static_cast<float>(facing);
            y = workValues[1] + SinDeg(-P(0)) * P(1);
            if (actionTicks >= 60 || remainingHits <= 0) {
                SelectSequence(2);
                for (int i = 0; i < 6; ++i) {
                    const float angle = Roll(360);
                    const float speed = 6.0f + Roll(6);
                    Here(850, angle, speed, 3.0f);
                }
                rotationZ = Roll(360);
            }
            break;
        case 2: Grow(0.05f); break;
        case 3:
            AimAlongParams();
            SetParameter(1, P(1) * 0.95f);
            if (actionTicks >= 15) {
                Shrink(0.99f);
                if (Dim(10)) return;
            }
            break;
        case 4:
            Grow(workValues[0]);
            workValues[0] *= 0.9f;
            if (actionTicks >= 15 && Dim(10)) return;
            break;
        case 5:
            if (actionTicks >= 6 && Dim(10)) return;
            break;
        default: break;
    }
    Move();
    if (Animate()) return;
    EndEntering({3});
}

void TulvaObject::Update852() {
    const Tulva* o = O();
    switch (sequenceIndex) {
        case 0:
            if (FallingBolt(false)) return;
            break;
        case 1:
            if (BoltOverOwner(602, true)) return;
            break;
        case 2:
        case 3:
            if (!o || o->actionId != 602) {
                End();
                return;
            }
            if (o->sequenceIndex > 1) {
                if (Dim(15)) return;
                break;
            }
            if (sequenceIndex == 2) {
                CountGrazeAndRearm(0);
                CountClashAndRearm(0);
            }
            x = o->x;
            y = o->y;
            tulva_steps::RearmEveryFifthInSequence2(*this);
            break;
        case 4:
            SlowSpark(0.9f, 0.5f, 0.2f, 12);
            if (Ended()) return;
            break;
        case 5:
            Shrink(0.9f);
            if (actionTicks >= 5) {
                if (Alpha() <= 10) {
                    End();
                    return;
                }
                Dim(10);
            }
            break;
        case 6:
            Grow(0.15f);
            if (Alpha() <= 15) {
                End();
                return;
            }
            Dim(15);
            break;
        default: break;
    }
    Animate();
}

void TulvaObject::Update853() {
    if (Overpowered()) return;
    const Tulva* o = O();
    int16_t& phase = workCounters[0];
    switch (sequenceIndex) {
        case 0:
            if (phase <= 1 && OwnerDown()) phase = 2;
            if (phase == 0) {
                Grow(0.1f);
                if (scaleX >= 1.0f) {
                    phase = 1;
                    for (int k = 0; k < 8; ++k) {
                        const float a = 45.0f * static_cast<float>(k) + 22.5f;
                        SpawnAt(853, x, y, {a, 40.0f, 4.0f}, tulva::AngleLayer(a));
                    }
                    Here(853, 0.0f, 0.0f, 2.0f, true);
                    Here(853, 0.0f, 0.0f, 1.0f);
                }
            } else if (phase == 1) {
                speedY = std::min(speedY + 0.1f, 2.0f);
                if (actionTicks % 2 == 0) {
                    rotationZ = Roll(360);
                    SetScale(2.0f + Roll(10) * 0.1f);
                }
                if (actionTicks == 160) phase = 2;
            } else {
                Shrink(0.9f);
                if (Dim(15)) return;
            }
            y += speedY;
            break;
        case 1:
            scaleX *= 0.99f;
            if (!o || o->actionId != 603) {
                End();
                return;
            }
            if (o->sequenceIndex <= 1) {
                x = o->x;
                y = o->y + 360.0f;
            }
            if (frameIndex == 4 && Dim(15)) return;
            break;
        case 2: {
            const TulvaObject* p = ParentObject();
            if (p) {
                x = p->x;
                y = p->y;
            }
            if (!p || p->workCounters[0] == 2) phase = 1;
            if (phase == 0) {
                if (actionTicks % 7 == 0) Here(853, 0.0f, 0.0f, 3.0f);
                SetScale(2.0f - workValues[0]);
                workValues[0] *= 0.9f;
                const int32_t half = TruncToInt32(80.0f * scaleX);
                SetHitRect(-half, half, half, -half, 0, 0, 0);
                if (p && p->workCounters[0] == 1) {
                    CountGrazeAndRearm(0);
                    if (contactState != 0 && ++workCounters[1] >= 5) {
                        workCounters[1] = 0;
                        remainingHits = 1;
                        contactState = 0;
                    }
                } else {
                    phase = 1;
                }
            } else {
                remainingHits = 0;
                Shrink(0.9f);
                if (Dim(15)) return;
            }
            break;
        }
        case 3:
            Grow(0.3f);
            if (Dim(20)) return;
            break;
        case 4:
            SlowSpark(0.9f, 0.5f, 0.2f, 12);
            if (Ended()) return;
            break;
        default: break;
    }
    Animate();
}

void TulvaObject::Update856() {
    if (Overpowered()) return;
    switch (sequenceIndex) {
        case 0:
            CountGrazeAndRearm(0);
            CountClashAndRearm(3);
            BoltTrail(856, 2);
            if (actionTicks >= 30) {
                remainingHits = 0;
                contactState = 0;
                SelectSequence(3);
                clashCount = 0;
                speedX = speedY = 0.0f;
                return;
            }
            AimAlongParams();
            Move();
            break;
        case 1: Grow(0.01f); break;
        case 2:
            if (actionTicks >= 20 && BlueFade()) return;
            break;
        case 3:
            if (actionTicks == 180) {
                End();
                return;
            }
            CountGrazeAndRearm(0);
            CountClashAndRearm(3);
            if (actionTicks <= 5) remainingHits = 0;
            if (actionTicks == 5) {
                AimAtOpponent();
                remainingHits = 1;
                Here(856, Roll(360), 0.0f, 1.0f);
            } else if (actionTicks > 5) {
                AimAlongParams();
                BoltTrail(856, 2);
                if (actionTicks >= 30 && workCounters[0] < 2) {
                    ++workCounters[0];
                    remainingHits = 0;
                    contactState = 0;
                    SelectSequence(3);
                    clashCount = 0;
                    speedX = speedY = 0.0f;
                    return;
                }
            }
            Move();
            break;
        case 4: Spark813(); break;
        case 5:
            if (actionTicks >= 6 && Dim(10)) return;
            break;
        default: break;
    }
    if (Animate()) return;
    EndEntering({2, 3});
}

void TulvaObject::Update857() {
    if (Overpowered()) return;
    const Tulva* o = O();
    if (sequenceIndex == 0) {
        if (o) {
            x = o->x;
            y = o->y;
        }
        if (!o || o->boostTimer <= 0) workCounters[0] = 1;
        if (workCounters[0] == 1) {
            if (FadeOut(10, true)) return;
        } else {
            if (actionTicks % 10 == 0) {
                const float a = Roll(360);
                const int8_t f = RandomInt(100) > 50 ? static_cast<int8_t>(-facing) : facing;
                const float values[3] = {a, 0.0f, 1.0f};
                SpawnObject(857, x, y + 100.0f, f, 1, values, 3);
            }
            if (o->y == o->GetGroundHeight()) {
                SetAlpha(Alpha() > 245 ? 255 : static_cast<uint8_t>(Alpha() + 10));
                if (actionTicks % 60 == 0) {
                    for (int k = 0; k < 6; ++k) {
                        const float a = static_cast<float>(60 * k + 30) + Roll(30);
                        SpawnAt(815, x, y, {a, 12.0f, 2.0f}, tulva::AngleLayer(a));
                    }
                }
            } else {
                SetAlpha(Alpha() <= 10 ? 0 : static_cast<uint8_t>(Alpha() - 10));
            }
        }
    } else if (sequenceIndex == 1) {
        if (o) {
            x = o->x;
            y = o->y + 100.0f;
        }
        rotationZ += 15.0f;
        Grow(0.05f);
        if (FadeOut(15, true)) return;
    }
    Animate();
}

// The lightning field of 859 (sequence 2).
void TulvaObject::Field859() {
    const Tulva* o = O();
    FollowOwnerAt(0.0f, 100.0f);
    int16_t& phase = workCounters[0];
    int16_t& load = workCounters[1];
    workCounters[2] = SaturateToInt16(workCounters[2] + 1);
    if (phase < 2) {
        const int16_t a = o ? o->actionId : 0;
        const bool otherSpell = a >= 600 && a <= 689 && a != 609;
        const bool restarted = a == 609 && o->sequenceIndex < 1;
        if (workCounters[2] >= 300 || OwnerDown() || !opponent || opponent->health <= 0 ||
            otherSpell || restarted) {
            phase = 2;
            remainingHits = 0;
        }
    }
    if (phase == 0) {
        if (actionTicks % 4 == 0) {
            rotationZ = Roll(360);
            SetScale(0.75f + Roll(75) * 0.01f);
            const float a = Roll(360);
            Here(859, a, 10.0f + Roll(15), 4.0f);
        }
        if (contactState == 6) {
            remainingHits = 1;
            contactState = 0;
            ++load;
        } else if (contactState != 0) {
            load = SaturateToInt16(load + 15);
        }
        if (load >= 15) {
            load = 0;
            remainingHits = 0;
            phase = 1;
            workCounters[3] = 0;
        }
    } else if (phase == 1) {
        scaleX -= 0.1f;
        if (scaleX < 0.5f) scaleX = 1.0f;
        scaleY = scaleX;
        remainingHits = 0;
        if (++workCounters[3] == 40) {
            OwnerSe(0);
            workCounters[3] = phase = load = 0;
            remainingHits = 1;
            contactState = 0;
            Here(859, 0.0f, 0.0f, 6.0f, true);
            Here(859, 0.0f, 0.0f, 5.0f, true);
            SpawnAt(859, x, y, {0.0f, 0.0f, 9.0f}, -1, true);
            return;
        }
    } else {
        remainingHits = 0;
        Shrink(0.95f);
        Dim(10);
    }
}

// The objects of 859 (spell card 609) and, with `ownerAction` 730, of 920.
void TulvaObject::Update859(int16_t ownerAction) {
    const Tulva* o = O();
    if (OwnerDown() && workCounters[0] == 0) workCounters[0] = 1;
    const TulvaObject* p = ParentObject();
    switch (sequenceIndex) {
        case 1:
            if (OwnerAction() != ownerAction && workCounters[0] == 0) workCounters[0] = 1;
            if (workCounters[0] == 1) {
                Shrink(0.9f);
                if (Dim(10)) return;
            } else {
                FollowOwnerAt(0.0f, 275.0f);
                Shrink(0.9f);
            }
            break;
        case 2:
            Field859();
            if (Ended()) return;
            break;
        case 3:
            if (workCounters[0] <= 1 && p) {
                if (p->workCounters[0] == 2) {
                    workCounters[0] = 2;
                    return;
                }
                x = p->x;
                y = GetGroundHeight();
                if (p->y >= 150.0f) {
                    SetScale(1.0f);
                    const int32_t a = 405 - TruncToInt32(p->y);
                    SetAlpha(static_cast<uint8_t>(std::clamp(a, 0, 255)));
                } else {
                    SetScale(1.0f + (150.0f - p->y) / 150.0f);
                    SetAlpha(255);
                }
            }
            if (workCounters[0] == 2 && Dim(10)) return;
            break;
        case 4:
            AimAlongParams();
            SetParameter(1, P(1) * 0.98f);
            if (BoxEnd()) return;
            if (actionTicks >= 10 && Dim(10)) return;
            Move();
            break;
        case 5:
            if (!p || p->workCounters[0] != 0) {
                End();
                return;
            }
            x = p->x;
            y = p->y;
            if (frameTimer == 0 && frameIndex == 4) rotationZ = Roll(360);
            break;
        case 6:
            Grow(0.35f);
            if (actionTicks >= 10 && Dim(10)) return;
            break;
        case 7:
            AimAlongParams();
            if (BoxEnd()) return;
            if (contactState != 0 || y <= 0.0f || workCounters[0] == 1) {
                BurstOn();
                return;
            }
            Move();
            break;
        case 8: Grow(0.05f); break;
        case 9:
            if (p) {
                x = p->x;
                y = p->y;
                if (p->workCounters[0] != 0) workCounters[0] = 1;
            } else {
                workCounters[0] = 1;
            }
            if (workCounters[0] == 0) {
                SetAlpha(Alpha() > 250 ? 255 : static_cast<uint8_t>(Alpha() + 5));
                SetScale(1.2f + 0.3f * SinDeg(3.0f * static_cast<float>(actionTicks)));
            } else {
                Shrink(0.995f);
                if (Dim(10)) return;
            }
            break;
        default: break;
    }
    (void)o;
    if (Animate()) return;
    EndEntering({1, 2, 9});
}

void TulvaObject::Update860() {
    if (Overpowered()) return;
    const Tulva* o = O();
    switch (sequenceIndex) {
        case 0:
            if (workCounters[0] == 0) {
                if (actionTicks >= 2) {
                    const float dx = x - workValues[0];
                    const float dy = y - workValues[1];
                    const float d = std::sqrt(dx * dx + dy * dy);
                    if (d > 0.0f) {
                        const float f = static_cast<float>(facing);
                        speedX = (2.0f * dx + 7.0f * f * dy) / d;
                        speedY = (2.0f * dy - 7.0f * f * dx) / d;
                    }
                    SetParameter(0, -Atan2Deg(speedY, speedX * static_cast<float>(facing)));
                }
                CountGrazeAndRearm(0);
                CountClashAndRearm(3);
                if (actionTicks >= 8 && actionTicks % 8 == 0) Here(860, P(0), 0.0f, 2.0f);
                if (actionTicks == 300) {
                    workCounters[0] = 1;
                    return;
                }
            } else {
                Shrink(0.99f);
                if (Dim(10)) return;
            }
            x += speedX;
            y += speedY;
            break;
        case 1: Grow(0.01f); break;
        case 2:
            CountGrazeAndRearm(0);
            CountClashAndRearm(3);
            if (BlueFade()) return;
            break;
        case 3:
            SetParameter(1, P(1) * 0.9f);
            AimAlongParams();
            if (actionTicks >= 10) {
                Shrink(0.98f);
                if (Dim(5)) return;
            }
            x += speedX;
            y += speedY;
            break;
        case 4: {
            int16_t& phase = workCounters[0];
            if (phase == 0) {
                Grow(0.1f);
                if (scaleX >= 1.0f) phase = 1;
            } else if (phase == 1 && actionTicks % 2 == 0) {
                rotationZ = Roll(360);
                SetScale(2.0f + Roll(10) * 0.1f);
            }
            if (phase <= 1) {
                if (o && (o->actionId == 610 || o->actionId == 660) && o->sequenceIndex <= 1) {
                    x = o->x;
                    y = o->y + 275.0f;
                } else {
                    phase = 2;
                }
            } else {
                Shrink(0.9f);
                if (Dim(15)) return;
            }
            break;
        }
        case 5:
            Grow(0.5f);
            if (Dim(15)) return;
            break;
        case 6:
            CountGrazeAndRearm(0);
            CountClashAndRearm(0);
            if (actionTicks >= 4) remainingHits = 0;
            Shrink(0.95f);
            if (Dim(15)) return;
            break;
        default: break;
    }
    if (Animate()) return;
    EndEntering({2});
}

}  // namespace dorna
