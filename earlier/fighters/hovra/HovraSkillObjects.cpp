// Hovra's objects of its later specials: the vortices 813 and 818, the
// charged orb 815 and the falling mass 821, with the pieces the masses and
// orbs share.
#include <algorithm>

#include "common/battle/Environment.h"
#include "earlier/fighters/hovra/Hovra.h"

namespace dorna {

using namespace content;

bool HovraObject::StartSkillObject() {
    const int16_t id = actionId;
    if (id != 813 && id != 815 && id != 818 && id != 821) return false;
    if (id == 813) {
        skillSlot = 3;
        remainingHits = 5;
    }
    if (id == 818) skillSlot = 7;
    if (id == 815) {
        skillSlot = 4;
        remainingHits = 1;
        rotationZ = P(0);
        Vel();
    }
    if (id == 821) skillSlot = 9;
    SelectSequence(TruncToInt32(P(2)));
    const int16_t s = sequenceIndex;
    auto randomSpin = [this](float base) {
        F(0) = static_cast<float>(HovraRandom(100)) * 0.1f - 5.0f;
        rotationZ = static_cast<float>(HovraRandom(360));
        SetScale(static_cast<float>(HovraRandom(10)) * 0.1f + base);
    };
    switch (id) {
        case 813:
        case 818:
            if (s == 0 || s == 3) {
                speedX = P(0);
                speedY = P(1);
            }
            if (s == 2 || s == 5) rotationZ = static_cast<float>(HovraRandom(360));
            if (id == 818 && s == 7) {
                remainingHits = 1;
                Vel();
                SetScale(static_cast<float>(HovraRandom(40)) * 0.01f + 0.9f);
            }
            break;
        case 815:
            if (s == 3) SetScale(P(3));
            if (s == 4 || s == 5) randomSpin(P(3));
            if (s == 10) {
                speedX = speedY = 0.0f;
                if (parent) {
                    x = parent->x + CosDeg(P(0)) * P(1);
                    y = parent->y + SinDeg(P(0)) * P(1);
                }
            }
            break;
        case 821:
            if (s == 0) {
                remainingHits = 1;
                Vel();
                Emit(821, x, y, {0.0f, 0.0f, 1.0f}, -1);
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
        default: break;
    }
    return true;
}

bool HovraObject::UpdateSkillObject() {
    switch (actionId) {
        case 813:
        case 818: UpdateVortex(actionId); return true;
        case 815: UpdateOrb815(); return true;
        case 821: UpdateMass821(); return true;
        default: return false;
    }
}

// ---- Shared pieces ----------------------------------------------------------

void HovraObject::MassChip(float spread, float up, float base, uint32_t range) {
    const float a = -static_cast<float>(HovraRandom(180));
    const float v = static_cast<float>(HovraRandom(range)) + base;
    const float dy =
        up > 0.0f ? up - static_cast<float>(HovraRandom(static_cast<uint32_t>(2.0f * up))) : 0.0f;
    const float dx = spread - static_cast<float>(HovraRandom(static_cast<uint32_t>(2.0f * spread)));
    Emit(actionId, x + dx, y + dy, {a, v, 3.0f});
}

void HovraObject::MassLanding(int chips, int ringPieces, float flash) {
    for (int i = 0; i < chips; ++i) MassChip(100.0f, 0.0f, 10.0f, 3);
    for (int k = 0; k < ringPieces; ++k) {
        const float a = 30.0f + 60.0f * static_cast<float>(k);
        Emit(actionId, x, y, {a, static_cast<float>(HovraRandom(5) + 10), 4.0f},
             a >= 0.0f && a <= 180.0f ? 1 : -1);
    }
    MassChip(100.0f, 0.0f, 10.0f, 3);
    Emit(actionId, x, y, {0.0f, 0.0f, flash});
}

void HovraObject::MassDust(float spread, float kind) {
    const float a = static_cast<float>(HovraRandom(360));
    const uint32_t span = static_cast<uint32_t>(2.0f * spread);
    const float dy = spread - static_cast<float>(HovraRandom(span));
    const float dx = spread - static_cast<float>(HovraRandom(span));
    Emit(actionId, x + dx, y + dy, {a, 0.0f, kind});
}

bool HovraObject::MassPieceStep(int32_t chipFadeAfter) {
    switch (sequenceIndex) {
        case 1: Grow(0.2f); return actionTicks >= 3 && Fade(15, 14);
        case 2:
        case 3:
        case 7:
            Grow(F(0));
            speedY -= sequenceIndex == 3 ? 0.2f : 0.1f;
            F(0) = std::max(F(0) - 0.3f, 0.05f);
            if (actionTicks > (sequenceIndex == 3 ? chipFadeAfter : 29) && Fade(15, 14))
                return true;
            Move();
            return false;
        case 4:
            rotationZ += F(0);
            F(1) += 0.05f;
            F(0) *= 0.95f;
            Grow(0.005f);
            SetP(1, std::max(P(1) - 0.25f, 0.0f));
            Vel();
            speedY += F(1);
            if (Fade(8, 7)) return true;
            x += static_cast<float>(facing) * speedX;
            y += speedY * 0.2f;
            return false;
        default:
            scaleX += F(0);
            F(0) -= 0.2f;
            if (F(0) <= 0.05f) F(0) = 0.05f;
            scaleY += F(1);
            F(1) -= 0.1f;
            if (F(1) <= -0.025f) F(1) = -0.025f;
            return actionTicks >= 10 && Fade(15, 14);
    }
}

bool HovraObject::OrbPieceStep(bool fadeWhilePaling) {
    constexpr uint32_t kBG = kBlue | kGreen;
    auto spark = [this] {
        F(0) *= 0.995f;
        rotationZ += F(0);
        Grow(0.01f);
    };
    // Pales by `step` while green is above `above`; fades by 20 while
    // paling (940) or once pale (815), and ends at 19.
    auto pale = [this, fadeWhilePaling](int step, int above) {
        if (Green() > above) {
            SetGreenBlue(static_cast<uint8_t>(Green() - step));
            if (!fadeWhilePaling) return false;
        }
        return Fade(20, 19);
    };
    switch (sequenceIndex) {
        case 3: Grow(0.4f); return Fade(15, 15, kBG);
        case 4:
            SetP(1, P(1) * 0.85f);
            spark();
            if (Fade(10, 10, kBG)) return true;
            Vel();
            return false;
        case 5:
            SetP(1, P(1) * 0.85f);
            spark();
            if (Fade(10, 10, kBG)) return true;
            speedY -= 0.1f;
            return false;
        case 6:
            SetP(1, std::max(P(1) - 0.25f, 1.0f));
            Vel();
            if (P(1) > 6.0f) return false;
            if (Green() < 15) {
                SetGreenBlue(0);
                return Fade(15, 14);
            }
            SetGreenBlue(static_cast<uint8_t>(Green() - 15));
            return false;
        case 10:
            if (!parent) {
                End();
                return true;
            }
            SetP(1, P(1) * 0.9f);
            x = parent->x + CosDeg(P(0)) * P(1);
            y = parent->y + SinDeg(P(0)) * P(1);
            return pale(20, 19);
        case 11:
            if (!parent) {
                End();
                return true;
            }
            Vel();
            F(0) += static_cast<float>(facing) * speedX;
            F(1) += speedY;
            x = parent->x + F(0);
            y = parent->y + F(1);
            speedX = speedY = 0.0f;
            Grow(0.1f);
            return pale(30, 29);
        case 12:
            Grow(-0.05f);
            if (Green() >= 128) {
                SetGreenBlue(static_cast<uint8_t>(Green() - 128));
                return false;
            }
            SetGreenBlue(0);
            return Fade(80, 79);
        case 13:
            Grow(0.5f);
            if (Green() < 30) {
                SetGreenBlue(0);
                return Fade(30, 29);
            }
            SetGreenBlue(static_cast<uint8_t>(Green() - 30));
            return false;
        default: return false;
    }
}

// ---- Vortices -----------------------------------------------------------------

void HovraObject::PullOpponent(float step, float cap, bool push) {
    F(0) = std::min(F(0) + step, cap);
    Hovra* o = Owner();
    if (!o || !opponent) return;
    const float d = static_cast<float>(opponent->facing) * F(0);
    const bool left = opponent->x < x;
    o->opponentVelocity += left != push ? d : -d;
}

void HovraObject::UpdateVortex(int16_t id) {
    const bool sparks = id == 818;
    const int16_t recast1 = sparks ? 565 : 560, recast2 = sparks ? 566 : 561;
    auto recast = [&] { return OwnerAt(recast1, 0, 0) || OwnerAt(recast2, 0, 0); };
    auto collapse = [this] {
        Grow(-0.1f);
        if (scaleX <= 0.0f) {
            End();
            return true;
        }
        return false;
    };
    auto swirl = [&] {
        if (actionTicks % 10 == 0) Emit(id, x, y, {0.0f, 0.0f, 2.0f});
    };
    const int16_t s0 = sequenceIndex;
    if (s0 == 0 || s0 == 3) {
        if (s0 == 0 && (BreakOnOwnerHit(0, 2, 3) || recast())) {
            End();
            return;
        }
        speedX = std::max(speedX - 0.1f, 3.0f);
        rotationZ += 40.0f;
        speedY -= 0.3f;
        if (actionTicks > 39) {
            speedX = speedY = 0.0f;
            if (s0 == 0) S(1) = static_cast<int16_t>(sparks ? 60 : OwnerLevel(3) * 20 + 60);
            NextSequence();
            if (Owner()) Owner()->PlayCharacterSe(sparks && s0 == 0 ? 25 : 15);
            SetScale(0.0f);
        }
    }
    const int16_t s = sequenceIndex;
    if (s == 1) {
        if (!sparks && recast()) {
            actionTicks = S(1) + 1;
            return;
        }
        rotationZ += 40.0f;
        if (S(1) < actionTicks) {
            if (collapse()) return;
        } else {
            if (sparks) {
                if (recast()) {
                    actionTicks = S(1) + 1;
                    return;
                }
                if (BreakOnOwnerHit(0, 2, 3)) {
                    End();
                    return;
                }
            }
            if (scaleX < 1.0f) Grow(0.1f);
            swirl();
            if (sparks) {
                const int32_t level = OwnerLevel(7);
                const int32_t every = level > 3 ? 3 : level == 3 ? 4 : 5;
                if (actionTicks % every == 0)
                    Emit(818, x, y,
                         {static_cast<float>(HovraRandom(360)),
                          static_cast<float>(level) * 1.5f + 13.0f, 7.0f});
            } else {
                PullOpponent(0.25f, 7.0f);
            }
        }
    } else if (s == 2 || s == 5) {
        rotationZ += sparks && s == 2 ? -40.0f : 40.0f;
        Grow(sparks && s == 2 ? 0.1f : -0.1f);
        if (Fade(20, 20)) return;
    } else if (s == 4) {
        rotationZ += 40.0f;
        if (actionTicks > 120 || remainingHits < 1) {
            if (collapse()) return;
        } else {
            if (scaleX < 1.0f) Grow(0.1f);
            if (contactState == 6) {
                if (++S(0) > 4) {
                    contactState = 0;
                    ++remainingHits;
                    S(0) = 0;
                } else if (remainingHits > 0) {
                    contactState = 0;
                }
            } else if (contactState == 4) {
                contactState = 0;
            } else if (contactState != 0 && remainingHits > 0) {
                if (++S(0) > 9) {
                    contactState = 0;
                    S(0) = 0;
                }
            }
            swirl();
            PullOpponent(0.25f, 7.0f);
        }
    } else if (sparks && s == 7) {
        if (remainingHits < 1 || actionTicks > 14) {
            NextSequence();
            return;
        }
        if (BreakOnOwnerHit(0, 0, 3)) {
            End();
            return;
        }
    } else if (sparks && s == 8) {
        Shrink(0.9f);
        speedX = speedY = 0.0f;
        remainingHits = 0;
        if (Fade(20, 20, kRed | kGreen)) return;
    }
    Move();
    Animate();
}

// ---- Charged orb 815 ----------------------------------------------------------

void HovraObject::UpdateOrb815() {
    const int16_t s = sequenceIndex;
    const Hovra* o = Owner();
    if (s >= 7 && s <= 9) {
        if (BreakOnOwnerHit(0, 2, 5) || !o || o->actionId < 505 || o->actionId > 508) {
            End();
            return;
        }
        x = o->x - static_cast<float>(o->facing) * 10.0f;
        y = o->y + 250.0f;
        auto sparkle = [this](float reach) {
            if (actionTicks % 2 == 0)
                Emit(815, x, y,
                     {static_cast<float>(HovraRandom(360)),
                      static_cast<float>(HovraRandom(200)) + reach, 10.0f},
                     1, true);
        };
        const bool strong = OwnerLevel(4) >= 4;
        auto grown = [this](int32_t at) {
            if (actionTicks != at) return false;
            Emit(815, x, y, {0.0f, 0.0f, 12.0f});
            Emit(815, x, y, {0.0f, 0.0f, 13.0f});
            NextSequence();
            return true;
        };
        if (s == 7) {
            sparkle(50.0f);
            if (actionTicks % 8 == 0)
                Emit(815, x, y, {static_cast<float>(HovraRandom(360)), 15.0f, 11.0f}, 1, true);
            if (grown(strong ? 30 : 45)) return;
        } else if (s == 8) {
            sparkle(75.0f);
            if (actionTicks % 4 == 0)
                Emit(815, x, y, {static_cast<float>(HovraRandom(360)), 17.0f, 11.0f}, 1, true);
            if (grown(strong ? 40 : 60)) return;
        } else if (actionTicks % 2 == 0) {
            const float p0 = static_cast<float>(HovraRandom(360));
            const float p1 = static_cast<float>(HovraRandom(200) + 100);
            const float dy = 200.0f - static_cast<float>(HovraRandom(400));
            const float dx = 200.0f - static_cast<float>(HovraRandom(400));
            Emit(815, x + dx, y + dy, {p0, p1, 10.0f}, 1, true);
            Emit(815, x, y, {static_cast<float>(HovraRandom(360)), 19.0f, 11.0f}, 1, true);
        }
        // The owner's release signal (its ActionVar1).
        if (o->bounceState == 1 && opponent) {
            float a = -Atan2Deg(opponent->y + 100.0f - y, (opponent->x - x) * facing);
            a = std::clamp(a, 0.0f, 60.0f);
            Emit(815, x, y, {a, 30.0f, static_cast<float>(s - 7)});
            Owner()->PlayCharacterSe(17);
            End();
            return;
        }
    } else if (s <= 2) {
        static constexpr float kSize[3] = {1.0f, 1.5f, 2.0f};
        static constexpr float kSpread[3] = {50.0f, 75.0f, 100.0f};
        const float size = kSize[s];
        rotationZ += 40.0f;
        const bool broke = s == 0   ? BreakOnOwnerHit(1, 2, 2)
                           : s == 1 ? BreakOnOwnerHit(1, 2, 5)
                                    : BreakOnOwnerHit(1, 3, 5);
        if (broke) {
            End();
            return;
        }
        if (actionTicks % 3 == 0) EmitScattered(815, kSpread[s], {0.0f, 0.0f, 5.0f, size});
        if (s == 0) {
            CountGrazeAndRearm(5);
        } else if (s == 1) {
            CountGrazeAndRearm(10);
            CountClashAndRearm(3);
        } else {
            CountGrazeAndRearm(0);
            CountClashAndRearm(10);
        }
        if (contactState != 0 || GetGroundHeight() >= y) {
            static constexpr int kPieces[3] = {6, 8, 10};
            static constexpr float kStep[3] = {60.0f, 45.0f, 36.0f};
            static constexpr uint32_t kSpeed[3] = {20, 25, 30};
            Environment::ShakeCamera(4.0f);
            if (Owner()) Owner()->PlayCharacterSe(12);
            Emit(815, x, y, {0.0f, 0.0f, 3.0f, size});
            for (int k = 0; k < kPieces[s]; ++k) {
                const float a =
                    static_cast<float>(k) * kStep[s] - 20.0f + static_cast<float>(HovraRandom(40));
                const float v = static_cast<float>(HovraRandom(kSpeed[s]) + 10);
                Emit(815, x, y, {a, v, 4.0f, size});
            }
            End();
            return;
        }
    } else if (OrbPieceStep(false)) {
        return;
    }
    if (Bounds(1460.0f)) return;
    Move();
    Animate();
}

// ---- Falling mass 821 ---------------------------------------------------------

void HovraObject::UpdateMass821() {
    const int16_t s = sequenceIndex;
    auto chip = [this](float spread, float up, float base, uint32_t range) {
        MassChip(spread, up, base, range);
    };
    auto dust = [this](float spread, float kind) { MassDust(spread, kind); };
    if (s == 0) {
        rotationZ -= 2.0f;
        if (BreakOnOwnerHit(1, 4, 4)) {
            End();
            return;
        }
        CountGrazeAndRearm(0);
        CountClashAndRearm(1);
        if (actionTicks % 5 == 0) dust(100.0f, 2.0f);
        speedY -= 0.8f;
        if (Lands() && actionTicks >= 2) {
            if (Owner()) Owner()->PlayCharacterSe(24);
            MassLanding(7, 6, 5.0f);
            for (const float a : {-50.0f, -70.0f, -110.0f, -130.0f})
                Emit(821, x, y, {a, a == -70.0f || a == -110.0f ? 13.0f : 12.0f, 6.0f});
            if (OwnerLevel(9) >= 4) {
                Emit(821, x, y, {-150.0f, 11.0f, 6.0f});
                Emit(821, x, y, {-30.0f, 11.0f, 6.0f});
            }
            End();
            return;
        }
        Move();
    } else if (s == 6) {
        if (BreakOnOwnerHit(0, 0, 4)) {
            End();
            return;
        }
        CountGrazeAndRearm(3);
        CountClashAndRearm(1);
        auto shards = [&] {
            for (int i = 0; i < 4; ++i) chip(10.0f, 10.0f, 5.0f, 3);
        };
        if (remainingHits <= 0) {
            shards();
            End();
            return;
        }
        if (actionTicks % 10 == 0) dust(20.0f, 7.0f);
        speedY -= 0.5f;
        if (Lands() && actionTicks >= 2) {
            if (Owner()) Owner()->PlayCharacterSe(24);
            Emit(821, x, y, {0.0f, 0.0f, 8.0f});
            shards();
            End();
            return;
        }
        Move();
    } else if (s <= 8) {
        if (MassPieceStep(29)) return;
    }
    Animate();
}

}  // namespace dorna
