// Hovra's objects of its story and boss actions, whose strength follows the
// battle level: the vortices 900 and 901, the thrown-up masses 910, the
// giant's burst 920 and timed shot 921, the hunting orb 930 and the charged
// orb 940 with its blast, ring, spokes and halo.
#include <algorithm>

#include "common/battle/Environment.h"
#include "common/fighters/hovra/HovraSteps.h"
#include "earlier/fighters/hovra/Hovra.h"

namespace dorna {

using namespace content;

bool HovraObject::StartStoryObject() {
    const int16_t id = actionId;
    if (id != 900 && id != 901 && id != 910 && id != 920 && id != 921 && id != 930 && id != 940)
        return false;
    if (id == 921 || id == 940) {
        if (id == 921) remainingHits = 1;
        rotationZ = P(0);
        Vel();
    }
    SelectSequence(TruncToInt32(P(2)));
    const int16_t s = sequenceIndex;
    auto spin = [this] { rotationZ = static_cast<float>(HovraRandom(360)); };
    switch (id) {
        case 900:
        case 901:
            if (s == 0) SetScale(0.0f);
            if (s == 0 || s == 1) spin();
            if (s == 2) {
                remainingHits = 1;
                Vel();
            }
            break;
        case 910:
            if (s == 0) {
                remainingHits = 1;
                Vel();
                Emit(910, x, y, {0.0f, 0.0f, 1.0f}, -1);
            }
            if (s == 2 || s == 3 || s == 4 || s == 8) {
                rotationZ = P(0);
                SetScale(static_cast<float>(HovraRandom(25)) * 0.01f + 1.0f);
                F(0) = s == 4 ? static_cast<float>(HovraRandom(10) - 5) : 0.2f;
            }
            if (s == 5 || s == 8) {
                F(0) = 0.2f;
                F(1) = 0.4f;
            }
            if (s == 6) {
                remainingHits = 1;
                Vel();
            }
            break;
        case 920:
            if (s == 2) {
                spin();
                F(0) = static_cast<float>(HovraRandom(10) - 5);
            }
            break;
        case 921:
            if (s == 1)
                for (int i = 0; i < 4; ++i)
                    Emit(921, x, y,
                         {static_cast<float>(HovraRandom(360)),
                          static_cast<float>(HovraRandom(8) + 4), 3.0f});
            if (s == 2) {
                rotationX = static_cast<float>(HovraRandom(360));
                rotationY = static_cast<float>(HovraRandom(360));
            }
            if (s == 3) {
                F(0) = static_cast<float>(HovraRandom(100)) * 0.1f - 5.0f;
                spin();
                SetScale(static_cast<float>(HovraRandom(10)) * 0.1f + 1.0f);
            }
            if (s == 4) {
                remainingHits = 1;
                SetScale(static_cast<float>(HovraRandom(30)) * 0.01f + 0.85f);
            }
            break;
        case 930:
            if (s == 1) {
                F(0) = static_cast<float>(HovraRandom(60)) * 0.1f - 3.0f;
                SetScale(static_cast<float>(HovraRandom(75)) * 0.01f + 1.0f);
                spin();
            }
            if (s == 2) {
                spin();
                SetScale(static_cast<float>(HovraRandom(50)) * 0.01f + 1.0f);
                F(0) = static_cast<float>(HovraRandom(10) - 5);
            }
            if (s == 4) {
                SetScale(3.0f);
                SetAlpha(0);
            }
            break;
        case 940:
            if (s <= 2) remainingHits = 1;
            if (s == 4 || s == 5) {
                F(0) = static_cast<float>(HovraRandom(100)) * 0.1f - 5.0f;
                spin();
                SetScale(static_cast<float>(HovraRandom(10)) * 0.1f + P(3));
            }
            if (s == 10) {
                speedX = speedY = 0.0f;
                SetScale(static_cast<float>(HovraRandom(15)) * 0.1f + 0.5f);
                if (parent) {
                    x = parent->x + CosDeg(P(0)) * P(1);
                    y = parent->y + SinDeg(P(0)) * P(1);
                }
            }
            if (s == 14) {
                remainingHits = 1;
                F(0) = 0.55f;
                SetScale(0.1f);
            }
            if (s == 16) {
                SetAlpha(0);
                F(0) = 0.4f;
                SetScale(0.1f);
            }
            if (s == 17) {
                remainingHits = 1;
                scaleX = 2.0f;
            }
            if (s == 18) SetScale(0.1f);
            break;
        default: break;
    }
    return true;
}

bool HovraObject::UpdateStoryObject() {
    switch (actionId) {
        case 900:
        case 901: UpdateStoryVortex(actionId == 901); return true;
        case 910: Update910(); return true;
        case 920:
            if (sequenceIndex == 0) {
                Grow(0.6f);
                if (Fade(15, 14)) return true;
            } else if (sequenceIndex == 2) {
                SetP(1, P(1) * 0.95f);
                Vel();
                if (Fade(4, 3)) return true;
                rotationZ += F(0);
                F(0) *= 0.9f;
                Grow(0.005f);
                x += static_cast<float>(facing) * speedX;
                y += speedY * 0.25f;
            }
            Animate();
            return true;
        case 921: Update921(); return true;
        case 930: Update930(); return true;
        case 940: Update940(); return true;
        default: return false;
    }
}

// 900 pulls the opponent in (action 710), 901 pushes it away (711).
void HovraObject::UpdateStoryVortex(bool push) {
    const Hovra* o = Owner();
    const int16_t action = push ? 711 : 710;
    const int32_t level = Hovra::BattleLevel();
    const float turn = push ? -40.0f : 40.0f;
    switch (sequenceIndex) {
        case 0: {
            rotationZ += turn;
            if (!o || o->health <= 0 || o->actionId != action || o->sequenceIndex > 1) S(0) = 1;
            if (S(0) != 0) {
                Grow(-0.1f);
                if (scaleX <= 0.0f) {
                    End();
                    return;
                }
                Move();
                break;
            }
            x = o->x;
            y = o->y + 100.0f;
            if (scaleX < 1.0f) {
                Grow(0.1f);
                if (scaleX >= 1.0f) {
                    SetScale(1.0f);
                    remainingHits = 1;
                }
            } else {
                static constexpr int32_t kPull[4] = {20, 10, 4, 2};
                static constexpr int32_t kPush[4] = {12, 7, 3, 1};
                if (level >= 0 && level <= 3 &&
                    actionTicks % (push ? kPush[level] : kPull[level]) == 0) {
                    if (push) {
                        Emit(901, x, y,
                             {static_cast<float>(HovraRandom(360)),
                              static_cast<float>(HovraRandom(25) + 15), 2.0f});
                    } else {
                        const float a = static_cast<float>(HovraRandom(360));
                        const float v = static_cast<float>(HovraRandom(15) + 20);
                        EmitFromRing(900, a, v * 60.0f, v, 2.0f);
                    }
                }
            }
            CountGrazeAndRearm(0);
            if (contactState != 0 && ++S(1) > 14) {
                S(1) = 0;
                remainingHits = 1;
                contactState = 0;
            }
            if (actionTicks % 10 == 0) Emit(actionId, x, y, {0.0f, 0.0f, 1.0f});
            if (push)
                PullOpponent(0.25f, 5.0f, true);
            else
                PullOpponent(0.05f, 8.0f);
            Move();
            break;
        }
        case 1:
            if (o) {
                x = o->x;
                y = o->y + 100.0f;
            }
            rotationZ += turn;
            Grow(push ? 0.1f : -0.1f);
            if (Fade(20, 20)) return;
            Move();
            break;
        case 2: {
            const bool alive = o && o->health > 0;
            if (push) {
                if (contactState != 0 || !alive) {
                    NextSequence();
                    speedX = speedY = 0.0f;
                    return;
                }
                if (Bounds()) return;
                Move();
                break;
            }
            bool stop = !(actionTicks < 60 && contactState == 0 && alive);
            if (!stop) {
                if (o->actionId == 710 && o->sequenceIndex > 1) S(0) = 1;
                if (S(0) != 0) {
                    SetP(1, P(1) * 0.98f);
                    Vel();
                    stop = P(1) <= 0.1f;
                }
            }
            if (stop) {
                NextSequence();
                speedX = speedY = 0.0f;
                return;
            }
            Move();
            break;
        }
        case 3:
            Shrink(0.95f);
            if (Fade(10, 9)) return;
            Move();
            break;
        default: break;
    }
    Animate();
}

void HovraObject::Update910() {
    const int16_t s = sequenceIndex;
    auto shards = [this] {
        for (int i = 0; i < 3; ++i) MassChip(10.0f, 10.0f, 5.0f, 3);
    };
    if (s == 9) {
        if (OwnerDown() || x < -100.0f || x > 1380.0f) {
            End();
            return;
        }
        SetVelocityFromAngle(0.0f, P(1));
        if (actionTicks % 20 == 0) {
            const int32_t level = Hovra::BattleLevel();
            if (level >= 0 && level <= 3) {
                static constexpr int32_t kSpread[4] = {0, 6, 10, 10};
                static constexpr int32_t kBase[4] = {-90, -93, -95, -95};
                static constexpr float kSpeed[4] = {10.0f, 15.0f, 20.0f, 25.0f};
                const float a = static_cast<float>(
                    level == 0 ? kBase[0]
                               : HovraRandom(static_cast<uint32_t>(kSpread[level])) + kBase[level]);
                const float v = static_cast<float>(HovraRandom(50)) * 0.1f + kSpeed[level];
                Emit(910, x, y, {a, v, 0.0f});
            }
            if (Owner()) Owner()->PlayCharacterSe(23);
            Environment::ShakeCamera(3.0f);
        }
        x += static_cast<float>(facing) * speedX;
    } else if (s == 0) {
        rotationZ -= 2.0f;
        if (OwnerDown()) {
            for (int i = 0; i < 5; ++i) MassChip(100.0f, 0.0f, 10.0f, 3);
            End();
            return;
        }
        CountGrazeAndRearm(0);
        CountClashAndRearm(0);
        if (actionTicks % 10 == 0) MassDust(100.0f, 2.0f);
        speedY -= 0.8f;
        if (Lands() && actionTicks > 1) {
            if (Owner()) Owner()->PlayCharacterSe(24);
            MassLanding(4, 3, 5.0f);
            const int32_t level = Hovra::BattleLevel();
            if (level >= 1 && level <= 3) {
                Emit(910, x, y, {-50.0f, 12.0f, 6.0f});
                Emit(910, x, y, {-70.0f, 13.0f, 6.0f});
                Emit(910, x, y, {-110.0f, 13.0f, 6.0f});
                Emit(910, x, y, {-130.0f, 12.0f, 6.0f});
            }
            End();
            return;
        }
        Move();
    } else if (s == 6) {
        if (OwnerDown()) {
            shards();
            End();
            return;
        }
        CountGrazeAndRearm(5);
        CountClashAndRearm(1);
        if (remainingHits < 1) {
            shards();
            End();
            return;
        }
        if (actionTicks % 10 == 0) MassDust(20.0f, 7.0f);
        speedY -= 0.5f;
        if (Lands() && actionTicks > 1) {
            if (Owner()) Owner()->PlayCharacterSe(24);
            Emit(910, x, y, {0.0f, 0.0f, 8.0f});
            shards();
            End();
            return;
        }
        Move();
    } else if (s <= 8) {
        if (MassPieceStep(9)) return;
    }
    Animate();
}

void HovraObject::Update921() {
    constexpr uint32_t kBG = kBlue | kGreen;
    if (sequenceIndex == 0) {
        if (OwnerDown()) {
            End();
            return;
        }
        // The level turns the angle toward the opponent; the shot keeps the
        // velocity it started with.
        static constexpr float kTurn[4] = {0.0f, 0.3f, 0.6f, 1.0f};
        const int32_t level = Hovra::BattleLevel();
        if (level >= 1 && level <= 3) HomeOnOpponent(0.0f, kTurn[level], 100.0f);
        if (actionTicks % 5 == 0) {
            Emit(921, x, y, {0.0f, 0.0f, 1.0f, 0.0f});
            Emit(921, x, y, {0.0f, 0.0f, 2.0f, 0.0f});
        }
        if (static_cast<float>(actionTicks) >= P(3)) {
            End();
            return;
        }
    }
    if (sequenceIndex == 1) {
        Grow(-0.05f);
        if (Fade(20, 20, kBG)) return;
    }
    if (sequenceIndex == 2) {
        Grow(0.4f);
        if (Fade(15, 15, kBG)) return;
    }
    if (sequenceIndex == 3) {
        SetP(1, P(1) * 0.95f);
        F(0) *= 0.995f;
        rotationZ += F(0);
        Grow(0.01f);
        if (Fade(10, 10, kBG)) return;
        Vel();
    }
    if (sequenceIndex == 4) {
        CountGrazeAndRearm(5);
        if (contactState != 0) {
            NextSequence();
            speedX = 0.0f;
            speedY = 1.0f;
        }
    }
    if (sequenceIndex == 5) {
        Shrink(0.92f);
        if (Fade(10, 10, kBG)) return;
    }
    if (Bounds()) return;
    Move();
    Animate();
}

void HovraObject::Update930() {
    switch (sequenceIndex) {
        case 0:
        case 2:
            rotationZ += F(0);
            F(1) += 0.1f;
            F(0) *= 0.95f;
            Grow(0.005f);
            SetP(1, std::max(P(1) * 0.95f, 1.0f));
            Vel();
            speedY += F(1);
            if (actionTicks > 4 && Fade(3, 2)) return;
            Move();
            break;
        case 1:
            if (S(0) == 0) {
                if (Alpha() > 220) {
                    SetAlpha(255);
                    S(0) = 1;
                } else {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 35));
                }
            } else if (Fade(4, 3)) {
                return;
            }
            rotationZ += F(0);
            F(0) *= 0.98f;
            break;
        case 3:
            if (actionTicks % 3 == 0) {
                const float a = static_cast<float>(HovraRandom(360));
                const float v = static_cast<float>(HovraRandom(7) + 3);
                Emit(930, x + CosDeg(-a) * v * 5.0f * static_cast<float>(facing),
                     y + SinDeg(-a) * v * 5.0f, {a, v, 2.0f});
            }
            Vel();
            SetP(1, P(1) * 0.96f);
            if (actionTicks > 44) {
                End();
                return;
            }
            Move();
            break;
        case 4: {
            auto burst = [this] {
                Shrink(2.0f);
                S(0) = 2;
                remainingHits = 0;
            };
            if ((S(0) == 0 || S(0) == 1) && OwnerDown()) {
                burst();
                SetAlpha(255);
            }
            if (S(0) == 0) {
                Grow(-0.02f);
                if (Alpha() < 252) {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 3));
                } else {
                    SetAlpha(255);
                    S(0) = 1;
                    remainingHits = 1;
                }
            } else if (S(0) == 1) {
                SetP(1, 0.1f);
                HomeOnOpponent(0.0f, 360.0f, 100.0f);
                Vel();
                if (contactState != 0) {
                    burst();
                } else {
                    static constexpr int16_t kHunt[4] = {120, 180, 240, 300};
                    const int32_t level = Hovra::BattleLevel();
                    ++S(1);
                    if (level >= 0 && level <= 3 && S(1) == kHunt[level]) burst();
                }
            } else {
                Shrink(0.9f);
                if (Fade(10, 9)) return;
            }
            Move();
            break;
        }
        default: break;
    }
    Animate();
}

void HovraObject::Update940() {
    constexpr uint32_t kGB = kGreen | kBlue;
    const Hovra* o = Owner();
    const int16_t s = sequenceIndex;
    const int32_t level = Hovra::BattleLevel();
    if (s >= 7 && s <= 9) {
        if (!o || o->health <= 0 || o->actionId != 751) {
            End();
            return;
        }
        Grow(0.005f);
        x = o->x - static_cast<float>(o->facing) * 10.0f;
        y = o->y + 250.0f;
        if (actionTicks % 2 == 0) {
            const float a = static_cast<float>(HovraRandom(360));
            const float r = s == 8 ? static_cast<float>(HovraRandom(300) + 200)
                                   : static_cast<float>(HovraRandom(200) + 50);
            Emit(940, x, y, {a, r, 10.0f}, 1, true);
        }
        if (actionTicks % 4 == 0) {
            int n = 0;
            if (s == 7) n = level == 0 ? 3 : level == 1 ? 4 : 0;
            if (s == 8) n = 5;
            if (s == 9) n = 6;
            for (int k = 0; k < n; ++k)
                EmitFromRing(940, static_cast<float>(k * (360 / n)) + F(0), 1800.0f, 30.0f, 17.0f,
                             1, true);
            F(0) += 3.0f;
        }
        if (actionTicks % 8 == 0)
            Emit(940, x, y, {static_cast<float>(HovraRandom(360)), 15.0f, 11.0f}, 1, true);
        if (o->sequenceIndex == 2 && o->frameIndex >= 1) {
            float a = 0.0f;
            if (opponent)
                a = -Atan2Deg(opponent->y + 100.0f - y,
                              (opponent->x - x) * static_cast<float>(facing));
            static constexpr float kThrow[3] = {7.0f, 8.5f, 10.0f};
            Emit(940, x, y, {a, kThrow[s - 7], static_cast<float>(s - 7)});
            Owner()->PlayCharacterSe(17);
            End();
            return;
        }
    } else if (s <= 2) {
        if (Bounds(1460.0f)) return;
        rotationZ += 40.0f;
        if (S(0) != 0) {
            if (hovra::OrbFadesAway(*this)) return;
            SetGreenBlue(static_cast<uint8_t>(Green() - 5));
        } else {
            if (OwnerDown()) {
                S(0) = 1;
                return;
            }
            static constexpr float kSpread[3] = {50.0f, 100.0f, 150.0f};
            if (actionTicks % 4 == 0) EmitScattered(940, kSpread[s], {0.0f, 0.0f, 5.0f, 1.0f});
            CountGrazeAndRearm(0);
            CountClashAndRearm(0);
            if (contactState != 0 && ++S(1) > 9) {
                S(1) = 0;
                remainingHits = 1;
                contactState = 0;
            }
            if (GetGroundHeight() >= y || x < 0.0f || x > 1280.0f) {
                Environment::ShakeCamera(4.0f);
                if (Owner()) Owner()->PlayCharacterSe(12);
                static constexpr float kLife[3] = {90.0f, 180.0f, 210.0f};
                const float life = s == 0 && level == 1 ? 150.0f : kLife[s];
                Emit(940, x, y, {0.0f, 0.0f, 14.0f, life});
                Emit(940, x, y, {0.0f, 0.0f, 15.0f, 1.0f});
                Emit(940, x, y, {0.0f, 0.0f, 16.0f, 1.0f});
                for (int k = 0; k < 6; ++k) {
                    const float a = static_cast<float>(60 * k - 20 + HovraRandom(40));
                    const float v = static_cast<float>(HovraRandom(20) + 10);
                    Emit(940, x, y, {a, v, 4.0f, 1.0f});
                }
                End();
                return;
            }
        }
    } else if (s == 14) {
        if (OwnerDown()) S(0) = 1;
        if (S(0) != 0) {
            remainingHits = 0;
            if (Fade(5, 4, kGB)) return;
        } else {
            if (speedY > 0.0f) speedY = 0.0f;
            Grow(F(0) + 0.005f);
            F(0) *= 0.85f;
            const int32_t half = TruncToInt32(130.0f * scaleX);
            SetHitRect(-half, -half, half, half, 0, 0, 0);
            CountGrazeAndRearm(0);
            CountClashAndRearm(0);
            if (contactState != 0 && ++S(1) > 4) {
                S(1) = 0;
                contactState = 0;
                remainingHits = 1;
            }
            if (static_cast<float>(actionTicks) >= P(3)) S(0) = 1;
        }
    } else if (s == 15) {
        Grow(0.75f);
        if (Fade(10, 9, kGB)) return;
    } else if (s == 16) {
        if (S(0) != 0) {
            Grow(0.005f);
            if (Fade(5, 4)) return;
        } else {
            Grow(F(0));
            F(0) *= 0.9f;
            if (Alpha() > 245) {
                SetAlpha(255);
                S(0) = 1;
            } else {
                SetAlpha(static_cast<uint8_t>(Alpha() + 10));
            }
        }
    } else if (s == 17) {
        if (S(0) != 0) {
            Shrink(0.9f);
            if (Fade(10, 9, kGB)) return;
        } else if (contactState != 0 || OwnerDown() || !parent || actionTicks >= 55) {
            S(0) = 1;
            Shrink(2.0f);
            speedX = speedY = 0.0f;
            remainingHits = 0;
        }
    } else if (s == 18) {
        rotationZ -= 20.0f;
        if (S(0) == 0) {
            if (!o || o->health < 1 || o->actionId != 751) S(0) = 2;
            scaleX = std::min(scaleX + 0.1f, 1.0f);
            scaleY = scaleX;
            if (o) {
                x = o->x - static_cast<float>(o->facing) * 10.0f;
                y = o->y + 250.0f;
                if (o->sequenceIndex == 2 && o->frameIndex > 0) S(0) = 1;
            }
        } else if (S(0) == 1) {
            if (Fade(10, 9)) return;
        } else {
            Grow(0.1f);
            if (Fade(5, 4)) return;
        }
    } else if (OrbPieceStep(true)) {
        return;
    }
    Move();
    Animate();
}

}  // namespace dorna
