// The objects of Morvel's spell cards: the travellers (850), the grip's
// seeds (851), the geyser (852), the long quake (853), the weather breaker
// (854), the dive slam (855), the guardless stance (856) and the held beam
// (857).
#include <algorithm>

#include "common/fighters/morvel/MorvelSteps.h"
#include "earlier/fighters/morvel/Morvel.h"

namespace dorna {

using morvel::Roll;

bool MorvelObject::StartSpellObject() {
    const int16_t id = actionId;
    if (id < 850 || id > 857) return false;
    SelectSequence(TruncToInt32(P(2)));
    const int16_t s = sequenceIndex;
    if (id == 850 || id == 852 || id == 853) rotationZ = P(0);
    switch (id) {
        case 850:
            if (s == 1) {
                SetScale(Roll(25) * 0.01f + 1.0f);
                GroundMask(10.0f);
                Velocity();
            } else if (s >= 2 && s <= 4) {
                DebrisSetup();
            } else if (s == 5) {
                RandomSpin();
            } else if (s == 6) {
                remainingHits = 1;
            }
            return true;
        case 851:
            if (s == 0) SetScale(P(1) + 1.0f);
            if (s == 5) SetScale(Roll(15) * 0.1f + 0.5f);
            return true;
        case 852:
            if (s == 1) RandomSpin();
            if (s == 2) {
                SetScale(Roll(10) * 0.1f + 1.0f);
                rotationZ = Roll(360);
                workValues[0] = Roll(10) - 5.0f;
            }
            return true;
        case 853:
            if (s >= 2 && s <= 4) DebrisSetup();
            if (s == 5) RandomSpin();
            if (s == 6 || s == 7) remainingHits = 1;
            return true;
        case 854:
            switch (s) {
                case 0:
                case 6:
                    remainingHits = s == 0 ? 5 : 10;
                    rotationZ = P(0);
                    break;
                case 1: workValues[0] = 0.4f; break;
                case 2: workValues[0] = Roll(40) * 0.01f + 0.2f; break;
                case 3:
                    timeStopExemption = 1;
                    SetAlpha(0);
                    RandomSpin();
                    if (const Morvel* o = Owner()) PolarAround(o->x, o->y + 100.0f, P(0), P(1));
                    break;
                case 4: SetScale(Roll(10) * 0.1f + 0.5f); break;
                case 5:
                case 8: RandomSpin(); break;
                case 7:
                    scaleY = 40.0f;
                    rotationZ = P(0);
                    break;
                default: break;
            }
            return true;
        case 855:
            if (s == 0) remainingHits = 1;
            if (s >= 2 && s <= 4) DebrisSetup();
            return true;
        case 856:
            if (s == 1) {
                rotationZ = P(0);
                DebrisSetup();
            }
            return true;
        case 857:
            if (s == 1) {
                SetScale(Roll(10) * 0.1f + 0.5f);
                rotationZ = Roll(360);
                RandomSpin();
            } else if (s == 3) {
                rotationZ = P(0);
                remainingHits = 1;
                scaleY = 2.0f;
                EmitHere(857, {P(0), 0.0f, 5.0f}, 1, true);
            } else if (s == 6) {
                rotationZ = P(0);
            }
            return true;
        default: return true;
    }
}

bool MorvelObject::UpdateSpellObject() {
    const int16_t id = actionId;
    if (id < 850 || id > 857) return false;
    if (id != 857 && Overpowered()) return true;
    switch (id) {
        case 850: UpdateRunner(850, true); return true;
        case 851: UpdateSeed851(); return true;
        case 852: UpdateGeyser852(); return true;
        case 853: UpdateQuake853(); return true;
        case 854: UpdateShot854(); return true;
        case 855: UpdateCrush855(); return true;
        case 856: UpdateBeacon856(); return true;
        case 857: UpdateCannon857(); return true;
        default: return true;
    }
}

void MorvelObject::UpdateSeed851() {
    switch (sequenceIndex) {
        case 0:
            scaleX -= 0.005f;
            scaleY -= 0.005f;
            SetP(1, P(1) * 0.85f);
            if (P(1) <= 0.1f) SetP(1, 0.0f);
            if (FadeRed(5)) return;
            if (actionTicks == 5) {
                if (P(1) == 0.0f) {
                    for (float seq : {1.0f, 2.0f, 3.0f, 4.0f}) EmitHere(851, {0.0f, 0.0f, seq});
                    for (int i = 0; i < 12; ++i) {
                        const float a = Roll(360);
                        EmitHere(851, {a, Roll(25) + 10.0f, 5.0f});
                    }
                } else {
                    EmitHere(851, {0.0f, P(1), 0.0f});
                }
            }
            break;
        case 1:
        case 4: {
            const float grow = sequenceIndex == 1 ? 0.1f : 0.2f;
            scaleX += grow;
            scaleY += grow;
            if (FadeRed(10)) return;
            break;
        }
        case 2:
            scaleX += 0.005f;
            scaleY += 0.005f;
            if (actionTicks >= 30 && FadeRed(10)) return;
            break;
        case 3:
            scaleX *= 0.99f;
            scaleY *= 0.99f;
            if (FadeRed(20)) return;
            break;
        case 5:
            // The shards keep their place: their speed is never applied.
            SetP(1, P(1) * 0.95f);
            Velocity();
            if (actionTicks >= 20 && FadeRed(10)) return;
            break;
        default: break;
    }
    Advance();
}

void MorvelObject::UpdateGeyser852() {
    switch (sequenceIndex) {
        case 1:
            if (DustStep()) return;
            break;
        case 2: {
            Velocity();
            SetP(1, P(1) * 0.98f);
            rotationZ += workValues[0];
            workValues[0] *= 0.98f;
            scaleX += 0.02f;
            scaleY += 0.02f;
            if (Alpha() < 5) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 4));
            Move();
            break;
        }
        case 3:
            scaleX += P(1);
            scaleY += P(1);
            SetP(1, std::max(P(1) * 0.92f, 0.05f));
            if (Alpha() < 7) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 6));
            break;
        case 4:
            if (OwnerAction() != 602 || OwnerSequence() > 1) {
                End();
                return;
            }
            FollowOwner(0.0f, 0.0f);
            break;
        default: break;
    }
    if (!OutOfStage()) Advance();
}

void MorvelObject::QuakeRubble(bool lastXFirst) {
    morvel::RubbleRows(lastXFirst, [this](float px, float py, float a, float speed, float seq) {
        Emit(853, px, py, {a, speed, seq});
    });
}

void MorvelObject::UpdateQuake853() {
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (OwnerHealth() < 1 || OpponentHealth() < 1) {
            End();
            return;
        }
        const int32_t t = actionTicks;
        if (t == 120) ShakeCamera(3.0f);
        if (t == 240) {
            ShakeCamera(7.0f);
            OwnerSe(18);
        }
        if (t == 420) {
            ShakeCamera(10.0f);
            OwnerSe(54);
        }
        const bool foeGrounded = opponent && opponent->y == opponent->GetGroundHeight();
        if (t >= 420 && t <= 470 && t % 10 == 0 && foeGrounded)
            Emit(853, opponent->x, 0.0f, {0.0f, 0.0f, 6.0f});
        if (t == 420 || t == 440 || t == 460) {
            QuakeRubble(false);
            OwnerSe(18);
            ShakeCamera(10.0f);
        }
        if (t == 480) {
            if (foeGrounded) Emit(853, opponent->x, 0.0f, {0.0f, 0.0f, 7.0f});
            QuakeRubble(true);
            OwnerSe(54);
            ShakeCamera(20.0f);
            End();
            return;
        }
    } else if (s >= 2 && s <= 4) {
        if (DebrisStep(15, true)) return;
    } else if (s == 5) {
        if (DustStep()) return;
    } else if (s == 6 && actionTicks > 2) {
        End();
        return;
    }
    if (!OutOfStage()) Advance();
}

void MorvelObject::UpdateShot854() {
    const int16_t s = sequenceIndex;
    const float f = static_cast<float>(facing);
    // The speed factor of the main shots: full after free flight, held low
    // for five updates after a contact.
    auto contactHold = [this] {
        if (contactState == 0) {
            workValues[0] = std::min(workValues[0] + 0.1f, 1.0f);
            return;
        }
        workValues[0] = 0.1f;
        if (++workCounters[0] >= 5) {
            workCounters[0] = 0;
            contactState = 0;
        }
    };
    auto spark = [this](float seq) {
        const float a = seq == 4.0f ? Roll(360) : Roll(90) + 135.0f;
        const float v = Roll(75) * 0.1f + 5.0f;
        Emit(854, x + 100.0f - Roll(200), y, {a, v, seq});
    };
    switch (s) {
        case 0:
        case 6:
            CountGrazeAndRearm(0);
            scaleX += s == 0 ? 0.1f : 0.01f;
            CountClashAndRearm(s == 0 ? 10 : 0);
            Velocity();
            if (actionTicks % (s == 0 ? 5 : 2) == 0) EmitHere(854, {P(0), 0.0f, 2.0f});
            contactHold();
            if (s == 0) {
                if (actionTicks % 3 == 0) spark(4.0f);
            } else {
                spark(4.0f);
                spark(8.0f);
            }
            x += f * speedX * workValues[0];
            y += speedY;
            break;
        case 1:
            morvel_steps::BoulderBurstStep(*this);
            if (actionTicks >= 10 && FadeRed(10)) return;
            break;
        case 2:
            SetScale(scaleY + workValues[0]);
            workValues[0] *= 0.9f;
            if (actionTicks >= 10 && FadeRed(10)) return;
            break;
        case 3: {
            const Morvel* o = Owner();
            Spin();
            workValues[1] *= 0.99f;
            if (o) PolarAround(o->x, o->y + 100.0f, P(0), P(1));
            SetP(1, P(1) * 0.95f);
            if (workCounters[0] == 0) {
                const int a = Alpha() + 10;
                if (a >= 246) {
                    SetAlpha(255);
                    workCounters[0] = 1;
                } else {
                    SetAlpha(static_cast<uint8_t>(a));
                }
            } else if (P(1) <= 75.0f && FadeRed(15)) {
                return;
            }
            break;
        }
        case 4:
            Velocity();
            SetP(1, std::max(P(1) * 0.9f, 0.1f));
            Move();
            if (actionTicks >= 10 && Fade(10, true)) return;
            break;
        case 5:
            Velocity();
            SetP(1, std::max(P(1) * 0.9f, 0.5f));
            x += f * speedX * 0.15f;
            y += speedY;
            Spin();
            scaleX += 0.02f;
            scaleY += 0.02f;
            if (actionTicks >= 15 && Fade(5, true)) return;
            break;
        case 7:
            Velocity();
            SetP(1, std::max(P(1) * 0.9f, 0.1f));
            scaleX -= 0.01f;
            Move();
            if (actionTicks >= 2 && Fade(10, true)) return;
            break;
        case 8:
            Velocity();
            SetP(1, std::max(P(1) * 0.8f, 0.5f));
            Move();
            Spin();
            scaleX += 0.02f;
            scaleY += 0.02f;
            if (actionTicks >= 5 && Fade(8, true)) return;
            break;
        default: break;
    }
    if (!OutOfStage()) Advance();
}

void MorvelObject::UpdateCrush855() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1) {
        if (OwnerAction() != 605) {
            End();
            return;
        }
        FollowOwner(0.0f, 0.0f);
        if (s == 0 && OwnerSequence() == 4) {
            NextSequence();
            return;
        }
        if (s == 1 && OwnerSequence() == 4 && OwnerFrame() > 2) {
            ShakeCamera(10.0f);
            for (float seq : {2.0f, 3.0f, 4.0f}) {
                const int n = seq == 2.0f ? 6 : seq == 3.0f ? 8 : 10;
                for (int i = 0; i < n; ++i) {
                    const float a = Roll(360);
                    EmitHere(855, {a, Roll(12) + 4.0f, seq});
                }
            }
            End();
            return;
        }
    } else if (s >= 2 && s <= 4) {
        Spin();
        speedY -= 0.2f;
        if (actionTicks >= 30 && Fade(15)) return;
        Move();
    }
    Advance();
}

void MorvelObject::UpdateBeacon856() {
    switch (sequenceIndex) {
        case 0: {
            const Morvel* o = Owner();
            if (!o || o->keystoneTimer < 1) {
                End();
                return;
            }
            x = o->x;
            y = o->y;
            break;
        }
        case 1:
            if (DustStep()) return;
            break;
        case 2:
            scaleX *= 0.98f;
            scaleY *= 0.98f;
            if (FadeRed(10)) return;
            break;
        case 3:
            scaleX += 0.2f;
            scaleY += 0.2f;
            if (FadeRed(6)) return;
            break;
        default: break;
    }
    Advance();
}

void MorvelObject::UpdateCannon857() {
    const int16_t s = sequenceIndex;
    switch (s) {
        case 1:
            Spin();
            workValues[1] *= 0.99f;
            Velocity();
            SetP(1, P(1) * 0.98f);
            if (actionTicks >= 15 && Fade(10)) return;
            if (OutOf(-100.0f, 1380.0f, -280.0f, 1080.0f)) return;
            Move();
            break;
        case 3:
        case 4: {
            if (workCounters[0] == 0) {
                rotationZ = P(0);
                const Morvel* o = Owner();
                if (o) {
                    x = o->x + 90.0f * static_cast<float>(facing);
                    y = o->y + 130.0f;
                }
                const int32_t a = OwnerAction();
                if ((a != 607 && a != 657) || OwnerSequence() > 1) {
                    workCounters[0] = 1;
                    return;
                }
                if (actionTicks % 2 == 0) {
                    const float angle = P(0) + 30.0f - Roll(60);
                    EmitHere(857, {angle, Roll(40) + 30.0f, 1.0f});
                }
                CountGrazeAndRearm(0);
                CountClashAndRearm(0);
                morvel_steps::RearmEveryFourth(*this);
            } else {
                remainingHits = 0;
                scaleY *= 0.97f;
                if (FadeRed(10)) return;
            }
            Move();
            break;
        }
        case 5: {
            auto* p = static_cast<MorvelObject*>(parent);
            if (!p) {
                workCounters[0] = 1;
            } else {
                SetP(0, p->P(0));
                if (p->workCounters[0] == 0) {
                    if (actionTicks % 10 == 0) EmitHere(857, {P(0), 0.0f, 6.0f});
                } else {
                    workCounters[0] = 1;
                }
                x = p->x;
                y = p->y;
            }
            if (workCounters[0] == 1) {
                SetScale(scaleX * 0.98f);
                if (FadeRed(10)) return;
            }
            Move();
            break;
        }
        case 6:
            SetScale(scaleX + 0.4f);
            if (FadeRed(10)) return;
            Move();
            break;
        default: Move(); break;
    }
    Advance();
}

}  // namespace dorna
