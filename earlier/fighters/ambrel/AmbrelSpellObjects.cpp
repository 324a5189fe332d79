// Ambrel's spell-card objects (850..861) and the objects of her story
// actions (900..930).
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "earlier/battle/Seams.h"
#include "earlier/fighters/ambrel/Ambrel.h"
#include "engine/MathUtil.h"

namespace dorna {

using ambrel::Roll;

namespace {

bool IsSpellObject(int16_t id) {
    switch (id) {
        case 850:
        case 852:
        case 853:
        case 854:
        case 855:
        case 856:
        case 861:
        case 900:
        case 901:
        case 902:
        case 930: return true;
        default: return false;
    }
}

}  // namespace

bool AmbrelObject::StartSpellObject() {
    const int16_t id = actionId;
    if (!IsSpellObject(id)) return false;
    SelectSequence(TruncToInt32(P(2)));
    const int16_t s = sequenceIndex;
    auto spark = [this](float scaleSteps) {
        rotationZ = Roll(360);
        workValues[0] = 0.5f;
        AimAlongParams();
        SetScale(1.0f + Roll(static_cast<uint32_t>(scaleSteps)) * 0.1f);
    };
    auto piece = [this](uint32_t steps) {
        SetScale(1.0f + Roll(steps) * 0.1f);
        workCounters[0] = static_cast<int16_t>(10 + RandomInt(20));
        rotationZ = Roll(360);
    };
    switch (id) {
        case 850:
            if (s == 1) spark(10.0f);
            return true;
        case 852:
            remainingHits = 1;
            if (s == 0) {
                CreateTrail(991, 20.0f, 30, 2, 2);
                workValues[0] = x;
                workValues[1] = y;
                AimAlongParams();
            } else if (s == 1) {
                AimAlongParams();
                rotationZ = Roll(360);
                SetScale(1.25f);
            }
            return true;
        case 853:
            if (s == 0) {
                speedX = P(0);
                remainingHits = 1;
                actionTicks = RandomInt(360);
                SetScale(1.0f + Roll(50) * 0.01f);
            } else if (s == 3) {
                spark(10.0f);
            }
            return true;
        case 854:
            if (s == 0 || s == 1) {
                workValues[1] = 10.0f;
                speedY = 10.0f;
            } else if (s == 2 || s == 3) {
                spark(10.0f);
            } else if (s == 4) {
                SetScale(0.5f + Roll(15) * 0.1f);
            }
            return true;
        case 855:
            if (s == 0) CreateTrail(993, 20.0f, 30, 2, 2);
            if (s == 0 || s == 1) AimAlongParams();
            if (s == 1) {
                rotationZ = Roll(360);
                SetScale(1.25f);
            }
            return true;
        case 856:
            if (s == 0) {
                remainingHits = 1;
                speedY = P(1);
            } else if (s == 1) {
                piece(25);
            } else if (s == 2) {
                workValues[0] = 1.0f;
            } else if (s == 3) {
                piece(15);
                workValues[1] = Roll(8) - 4.0f;
            } else if (s == 4) {
                workValues[0] = 0.6f;
            }
            return true;
        case 861:
            if (s == 1) {
                remainingHits = 1;
                workValues[0] = 1.0f;
            }
            if (s == 4) workValues[0] = 0.5f;
            return true;
        case 900:
            if (s == 0) {
                SetAlpha(0);
                workValues[0] = 2.0f + Roll(20) * 0.1f;
                if (RandomInt(100) < 50) workValues[0] = -workValues[0];
            } else if (s == 1 || s == 5) {
                SetScale(0.5f + Roll(10) * 0.1f);
            } else if (s == 2) {
                remainingHits = 1;
            } else if (s == 3) {
                rotationZ = P(0);
            } else if (s == 4) {
                remainingHits = 1;
                workValues[0] = 1.0f;
            }
            return true;
        case 901:
            if (s == 1) workValues[0] = 1.0f;
            if (s == 2 || s == 3) scaleX = 2.0f;
            if (s == 4) workValues[0] = 0.6f;
            if (s == 6) {
                piece(15);
                workValues[1] = Roll(8) - 4.0f;
            }
            if (s == 7) piece(25);
            if (s >= 10 && s <= 13) {
                remainingHits = 1;
                speedY = P(1);
            }
            return true;
        case 902:
            if (s == 0) {
                remainingHits = 1;
                rotationZ = P(0);
                SpawnAt(902, x, y, {0.0f, 0.0f, 2.0f});
                SpawnAt(902, x, y, {0.0f, 0.0f, 3.0f});
                static constexpr int16_t kLife[4] = {240, 300, 480, 480};
                if (g_difficulty >= 0 && g_difficulty <= 3) workCounters[0] = kLife[g_difficulty];
            } else if (s == 1) {
                piece(15);
            }
            return true;
        default:  // 930
            skillSlot = 2;
            if (s == 0) SetAlpha(0);
            if (s == 1)
                for (int i = 0; i < 12; ++i) {
                    const float a = Roll(360);
                    SpawnAt(930, x, y, {a, 10.0f + Roll(30), 3.0f});
                }
            if (s == 3) SetScale(0.5f + Roll(15) * 0.1f);
            return true;
    }
}

bool AmbrelObject::UpdateSpellObject() {
    switch (actionId) {
        case 850: UpdateSpark850(); return true;
        case 852: UpdateShot852(); return true;
        case 853: UpdateWave853(); return true;
        case 854: UpdateSatellite854(); return true;
        case 855: UpdateGhost855(); return true;
        case 856: UpdateRock856(); return true;
        case 861: UpdateBeam861(); return true;
        case 900: UpdateOrb900(); return true;
        case 901: UpdateBeam901(); return true;
        case 902: UpdateBall902(); return true;
        case 930: UpdateAura820(930); return true;
        default: return false;
    }
}

// ---- Spell-card objects ----------------------------------------------------------

void AmbrelObject::UpdateSpark850() {
    if (Overpowered()) return;
    if (sequenceIndex == 1) {
        Grow(workValues[0]);
        speedY -= 0.3f;
        workValues[0] = std::max(workValues[0] - 0.3f, 0.05f);
        if (actionTicks > 29 && FadeBelow(15, 15)) return;
        Move();
    }
    Animate();
}

void AmbrelObject::UpdateShot852() {
    if (Overpowered()) return;
    if (sequenceIndex == 0) {
        if (BreakOnSoulTimer()) {
            End();
            return;
        }
        SnakeStep(false);
        CountGrazeAndRearm(0);
        CountClashAndRearm(2);
        if (contactState != 0) {
            UsualBurst(852, 1.0f);
            SoulDrop();
            return;
        }
    } else if (sequenceIndex == 1) {
        DriftFragmentStep();
        if (Ended()) return;
    }
    if (OutOf(-400.0f, 1680.0f, -400.0f, 1360.0f) || Animate()) return;
    EndOnSequenceChange();
}

void AmbrelObject::UpdateWave853() {
    switch (sequenceIndex) {
        case 0:
            speedX += 0.1f;
            speedY = SinDeg(3.0f * static_cast<float>(actionTicks)) * P(1);
            CountGrazeAndRearm(0);
            if (actionTicks % 3 == 0) {
                const float dy = Roll(50) - 25.0f;
                const float dx = Roll(50) - 25.0f;
                SpawnAt(853, x + dx, y + dy, {0.0f, 0.0f, 1.0f}, -1);
            }
            break;
        case 1:
            if (Alpha() < 13) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 13));
            Shrink(0.94f);
            speedY -= 0.1f;
            break;
        case 3:
            Grow(workValues[0]);
            speedY -= 0.3f;
            workValues[0] = std::max(workValues[0] - 0.3f, 0.05f);
            if (actionTicks > 29 && FadeBelow(15, 15)) return;
            break;
        default: break;
    }
    if (OutOf(-200.0f, 1480.0f, -600.0f, 1860.0f)) return;
    Move();
    Animate();
}

void AmbrelObject::UpdateSatellite854() {
    const int16_t s = sequenceIndex;
    if (s > 5) {
        Animate();
        return;
    }
    if (s == 2 || s == 3) {
        SmokeStep();
        if (!Ended()) Animate();
        return;
    }
    if (s == 4) {
        Shrink(0.98f);
        AimAlongParams();
        SetParameter(1, P(1) * 0.95f);
        if (actionTicks > 29 && FadeBelow(15, 15)) return;
        Move();
        Animate();
        return;
    }
    if (s == 5) {
        Grow(0.2f);
        if (!FadeBelow(15, 15)) Animate();
        return;
    }
    // The satellites: 0 around her, 1 around the opponent.
    Ambrel* o = Owner();
    if (!o || o->actionId != 604) {
        End();
        return;
    }
    const Character* foe = Foe();
    const bool own = s == 0;
    const float centreX = own ? o->x : (foe ? foe->x : o->x);
    const float turn = own ? 2.0f : -2.0f;
    auto orbit = [&](bool sineLayer) {
        x = centreX + CosDeg(-P(0)) * P(1) * static_cast<float>(facing);
        y = (SinDeg(-P(0)) * P(1) + o->y) * 0.2f + 100.0f + workValues[0];
        layer = !sineLayer ? 1 : SinDeg(P(0)) >= 0.0f ? -1 : 1;
    };
    int16_t& phase = workCounters[0];
    if (phase == 0) {
        SetParameter(0, P(0) + turn);
        orbit(true);
        SetParameter(1, P(1) + workValues[1]);
        workValues[1] *= 0.95f;
        workValues[0] += speedY;
        if (y >= 150.0f) {
            speedY -= 0.5f;
            if (speedY < 0.0f) {
                speedX = 0.0f;
                phase = 1;
            }
        }
    }
    if (phase == 1) {
        SetParameter(0, P(0) + turn);
        orbit(true);
        workCounters[1] = SaturateToInt16(workCounters[1] + 1);
        if (workCounters[1] > 44) {
            phase = 2;
            workCounters[1] = 0;
        }
    }
    if (phase == 2) {
        SetParameter(1, std::max(P(1) - 10.0f, 0.0f));
        orbit(!own);
        if (P(1) == 0.0f) phase = 3;
    }
    if (phase != 3) {
        Animate();
        return;
    }
    const Character* target = own ? foe : o;
    if (!target) {
        End();
        return;
    }
    const float dy = target->y + 100.0f - y;
    const float dx = target->x - x;
    SetParameter(0, -Atan2Deg(dy, dx * static_cast<float>(facing)));
    SetVelocityFromAngle(P(0), 20.0f);
    if (SquareFloat(dx) + SquareFloat(dy) > 100.0f) {
        Move();
        Animate();
        return;
    }
    x = target->x;
    y = target->y + 100.0f;
    if (own && o->ActionCounter() == 0) o->ActionCounter() = 1;
    End();
}

void AmbrelObject::UpdateGhost855() {
    if (Overpowered()) return;
    const Ambrel* o = Owner();
    const Character* foe = Foe();
    if (sequenceIndex == 0) {
        if (BreakOnSoulTimer()) {
            End();
            return;
        }
        HomingStep();
        if (actionTicks > 899) {
            UsualBurst(855, 1.0f);
            SoulDrop();
            return;
        }
        if (!foe || !o || foe->health < 1 || o->health < 1) {
            UsualBurst(855, 1.0f);
            End();
            return;
        }
        Move();
    } else if (sequenceIndex == 1) {
        DriftFragmentStep();
        if (Ended()) return;
    }
    if (OutOf(-400.0f, 1680.0f, -400.0f, 1360.0f) || Animate()) return;
    EndOnSequenceChange();
}

void AmbrelObject::UpdateRock856() {
    if (Overpowered()) return;
    const int16_t s = sequenceIndex;
    switch (s) {
        case 0: {
            const float a = Roll(360);
            const float v = 5.0f + Roll(50) * 0.01f;
            const float dy = 30.0f - Roll(60);
            const float dx = 30.0f - Roll(60);
            SpawnAt(856, x + dx, y + dy, {a, v, 1.0f});
            if (actionTicks % 2 == 0) SpawnAt(856, x, y, {P(0), 0.0f, 4.0f});
            if (GetGroundHeight() >= y && speedY < 0.0f) {
                Environment::ShakeCamera(5.0f);
                OwnerSe(54);
                for (int i = 0; i < 8; ++i) {
                    const float up = -Roll(160) - 10.0f;
                    SpawnAt(856, x, y, {up, 20.0f + Roll(200) * 0.01f, 1.0f});
                }
                SpawnAt(856, x, y, {0.0f, 0.0f, 2.0f}, -1);
                End();
                return;
            }
            y += speedY;
            break;
        }
        case 1:
            TrailFragment(0.95f);
            if (Ended()) return;
            Move();
            break;
        case 3:
            SetParameter(1, P(1) * 0.95f);
            AimAlongParams();
            rotationZ += workValues[1];
            workValues[1] *= 0.95f;
            Grow(0.005f);
            if (FadeBelow(5, 5)) return;
            Move();
            break;
        case 2:
        case 4:
            Grow(workValues[0]);
            workValues[0] *= 0.85f;
            if (FadeBelow(5, 6)) return;
            break;
        default: break;
    }
    Animate();
}

void AmbrelObject::UpdateBeam861() {
    if (Overpowered()) return;
    const bool end = sequenceIndex == 3 ? actionTicks >= 180
                                        : actionTicks > 479 || !opponent || opponent->health < 1;
    Beam(1.0f, 861, end, 100.0f, 0.1f);
}

// ---- Story objects --------------------------------------------------------------------

void AmbrelObject::UpdateOrb900() {
    if (Overpowered()) return;
    const Ambrel* o = Owner();
    switch (sequenceIndex) {
        case 0: {
            if (!o || o->health < 1) {
                for (int i = 0; i < 4; ++i) {
                    const float a = Roll(360);
                    SpawnAt(900, x, y, {a, 6.0f + Roll(10), 1.0f});
                }
                End();
                return;
            }
            SetAlpha(Alpha() > 244 ? 255 : static_cast<uint8_t>(Alpha() + 10));
            const float t = static_cast<float>(actionTicks);
            speedY = SinDeg(4.0f * t) * workValues[0];
            SetScale(1.0f + 0.2f * SinDeg(6.0f * t));
            Move();
            if (o->actionId == 711 && o->reactionCounter == 1) workCounters[0] = 1;
            if (workCounters[0] == 1) {
                workCounters[1] = SaturateToInt16(workCounters[1] + 1);
                if (2.0f * P(1) <= static_cast<float>(workCounters[1])) {
                    remainingHits = 1;
                    SelectSequence(2);
                    SetAlpha(255);
                    SpawnAt(900, x, y, {0.0f, 0.0f, 3.0f});
                    if (g_difficulty == 3)
                        for (int i = 0; i < 4; ++i) {
                            const float a = Roll(360);
                            SpawnAt(900, x, y, {a, 6.0f + Roll(16), 4.0f});
                        }
                    speedX = speedY = 0.0f;
                    SetScale(1.0f);
                    return;
                }
            }
            break;
        }
        case 1:
        case 5:
            SetParameter(1, std::max(P(1) - 0.5f, 0.2f));
            AimAlongParams();
            if (FadeBelow(10, 10)) return;
            Move();
            break;
        case 2:
            if (actionTicks <= 59) {
                CountGrazeAndRearm(0);
            } else {
                remainingHits = 0;
                Shrink(0.95f);
                if (FadeBelow(10, 10)) return;
            }
            break;
        case 3:
            Grow(0.3f);
            if (FadeBelow(20, 20)) return;
            break;
        case 4:
            workValues[0] = std::max(workValues[0] * 0.7f, 0.25f);
            HomeOnOpponent(0.0f, 0.5f, 100.0f);
            SetVelocityFromAngle(P(0), P(1) * workValues[0]);
            CountGrazeAndRearm(2);
            if (remainingHits < 1 || !o || o->health < 1 || actionTicks > 179) workCounters[0] = 1;
            if (workCounters[0] == 1) {
                remainingHits = 0;
                if (FadeBelow(10, 10)) return;
            }
            Move();
            if (OutOf(-100.0f, 1380.0f, -200.0f, 1060.0f)) return;
            break;
        case 6:
            Grow(0.5f);
            if (FadeBelow(8, 9)) return;
            break;
        default: break;
    }
    Animate();
}

void AmbrelObject::UpdateBeam901() {
    if (Overpowered()) return;
    const int16_t s = sequenceIndex;
    if (s <= 4) {
        const Ambrel* o = Owner();
        Beam(2.0f, 901, !o || o->actionId != 720, 100.0f * scaleX, 0.1f);
        return;
    }
    switch (s) {
        case 6:
            SetParameter(1, P(1) * 0.95f);
            AimAlongParams();
            rotationZ += workValues[1];
            workValues[1] *= 0.95f;
            Grow(0.005f);
            if (FadeBelow(5, 5)) return;
            Move();
            break;
        case 7:
            TrailFragment(0.95f);
            if (Ended()) return;
            Move();
            break;
        case 8:
        case 9:
            if (s == 8) {
                Grow(workValues[0]);
                workValues[0] *= 0.85f;
            } else {
                Shrink(0.98f);
            }
            if (actionTicks >= 6 && FadeBelow(5, 6)) return;
            break;
        case 10:
        case 11:
        case 12:
        case 13: {
            const float a = Roll(360);
            SpawnAt(901, x, y, {a, 5.0f + Roll(50) * 0.01f, 6.0f});
            if (GetGroundHeight() >= y && speedY < 0.0f) {
                OwnerSe(54);
                for (int i = 0; i < 8; ++i) {
                    const float up = -Roll(160) - 10.0f;
                    SpawnAt(901, x, y, {up, 20.0f + Roll(200) * 0.01f, 7.0f});
                }
                SpawnAt(901, x, y, {0.0f, 0.0f, 8.0f}, -1);
                SpawnAt(901, x, y, {0.0f, 0.0f, 9.0f}, -1);
                End();
                return;
            }
            y += speedY;
            break;
        }
        default: break;
    }
    Animate();
}

void AmbrelObject::UpdateBall902() {
    if (Overpowered()) return;
    const Ambrel* o = Owner();
    switch (sequenceIndex) {
        case 0:
            CountGrazeAndRearm(0);
            CountClashAndRearm(1);
            if (remainingHits > 0 && o && o->health > 0 && actionTicks < workCounters[0]) {
                AimAlongParams();
                Move();
                break;
            }
            for (int i = 0; i < 4; ++i) {
                const float a = Roll(40) + static_cast<float>(i) * 90.0f;
                SpawnAt(902, x, y, {a, 15.0f + Roll(150) * 0.01f, 1.0f});
            }
            End();
            return;
        case 1:
            TrailFragment(0.9f);
            if (Ended()) return;
            Move();
            break;
        case 2:
            Grow(0.15f);
            if (FadeBelow(10, 10)) return;
            break;
        case 3:
            Shrink(0.95f);
            if (FadeBelow(5, 5)) return;
            break;
        default: break;
    }
    Animate();
}

}  // namespace dorna
