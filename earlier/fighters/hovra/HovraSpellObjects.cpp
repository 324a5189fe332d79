// Hovra's attack effect 848 and the objects of its spell cards 850..858:
// the carried masses and their gathering sparks, the fading effects, the
// flash, the ground wave, the homing orb, the giant falling mass and the
// drifting sparks.
#include <algorithm>

#include "common/battle/Environment.h"
#include "earlier/fighters/hovra/Hovra.h"

namespace dorna {

using namespace content;

namespace {

// Where the carried masses sit on Hovra by its frame: 600's sequence 2 and
// 603's sequence 4.
constexpr float kHovraMass850[7][2] = {{44, 127},  {47, 99},   {20, 60}, {-28, 56},
                                       {-54, 100}, {-43, 141}, {-7, 155}};
constexpr float kHovraMass853[7][2] = {{95, 175},  {110, 75},  {60, 10},  {-10, -30},
                                       {-115, 80}, {-90, 165}, {-15, 210}};

}  // namespace

bool HovraObject::StartSpellObject() {
    const int16_t id = actionId;
    if (id != 848 && (id < 850 || id > 858)) return false;
    if (id == 850) timeStopExemption = 1;
    SelectSequence(TruncToInt32(P(2)));
    const int16_t s = sequenceIndex;
    auto spin = [this] { rotationZ = static_cast<float>(HovraRandom(360)); };
    switch (id) {
        case 848:
            if (s == 2) rotationZ = P(0);
            break;
        case 850:
        case 853:
            if (id == 850 && s == 0) remainingHits = 1;
            if (s == 1) {
                Vel();
                SetScale(static_cast<float>(HovraRandom(10)) * 0.1f + 1.0f);
                spin();
            }
            break;
        case 851:
            if (s == 0) {
                SetAlpha(0);
                SetChannel(16, 0);
                SetChannel(8, 0);
            }
            break;
        case 854:
            if (s == 0) SetAlpha(0);
            if (s == 1) {
                spin();
                SetScale(static_cast<float>(HovraRandom(10)) * 0.1f + 0.5f);
            }
            break;
        case 855:
            if (s == 1) {
                spin();
                SetScale(static_cast<float>(HovraRandom(15)) * 0.1f + 1.0f);
                F(0) = static_cast<float>(HovraRandom(10));
                if (HovraRandom(100) < 51) F(0) = -F(0);
                S(0) = static_cast<int16_t>(HovraRandom(35) + 45);
                Vel();
            }
            if (s == 2) {
                spin();
                F(0) = static_cast<float>(HovraRandom(10) - 5);
            }
            if (s == 3 || s == 6) remainingHits = 1;
            if (s == 3 || s == 5) Vel();
            if (s == 6)
                for (int i = 0; i < 4; ++i)
                    Emit(855, x, y,
                         {static_cast<float>(HovraRandom(360)),
                          static_cast<float>(HovraRandom(8) + 4), 8.0f});
            if (s == 7) {
                rotationX = static_cast<float>(HovraRandom(360));
                rotationY = static_cast<float>(HovraRandom(360));
            }
            if (s == 8) {
                F(0) = static_cast<float>(HovraRandom(100)) * 0.1f - 5.0f;
                spin();
                SetScale(static_cast<float>(HovraRandom(10)) * 0.1f + 1.0f);
            }
            break;
        case 856:
            if (s == 0 || s == 1) remainingHits = 1;
            if (s == 2) {
                SetScale(static_cast<float>(HovraRandom(15)) * 0.1f + 0.5f);
                spin();
                SetAlpha(0);
            }
            if (s == 3) {
                SetScale(static_cast<float>(HovraRandom(20)) * 0.01f + 0.8f);
                spin();
                Vel();
            }
            break;
        case 857:
            if (s == 0 || s == 9) {
                remainingHits = 1;
                Vel();
                Emit(857, x, y, {0.0f, 0.0f, 1.0f}, -1);
            }
            if (s == 2 || s == 3 || s == 4 || s == 8) {
                rotationZ = P(0);
                SetScale(static_cast<float>(HovraRandom(25)) * 0.01f + 1.0f);
                F(0) = s == 4 ? static_cast<float>(HovraRandom(10) - 5) : 0.2f;
            }
            if (s == 5 || s == 8 || s == 10) {
                F(0) = 0.2f;
                F(1) = 0.4f;
            }
            if (s == 6) {
                remainingHits = 1;
                Vel();
            }
            break;
        case 858:
            if (s == 0) {
                spin();
                SetScale(static_cast<float>(HovraRandom(75)) * 0.01f + 0.75f);
                F(0) = static_cast<float>(HovraRandom(50)) * 0.1f - 2.5f;
            }
            if (s == 4) rotationZ = P(0);
            break;
        default: break;
    }
    return true;
}

bool HovraObject::UpdateSpellObject() {
    const int16_t id = actionId;
    switch (id) {
        case 848: Update848(); return true;
        case 850:
        case 853:
            if (sequenceIndex == 0)
                UpdateMass850(id == 853);
            else if (sequenceIndex == 1)
                UpdateSpark850(id == 853 ? 10000.0f : 5625.0f);
            else
                Animate();
            return true;
        case 851:
        case 854:
            if (sequenceIndex == 0) {
                if (!OwnerAt(id == 851 ? 601 : 604, 3, 2)) {
                    End();
                    return true;
                }
                if (Alpha() > 245) {
                    SetAlpha(255);
                    if (id == 851) {
                        SetChannel(8, 255);
                        SetChannel(16, 255);
                    }
                } else {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 10));
                    if (id == 851) {
                        SetChannel(8, static_cast<uint8_t>(Channel(8) + 10));
                        SetChannel(16, static_cast<uint8_t>(Channel(16) + 10));
                    }
                }
                Attach();
            } else if (id == 854 && sequenceIndex == 1 && Fade(10, 9)) {
                return true;
            }
            Animate();
            return true;
        case 852:
            if (sequenceIndex == 0) {
                Grow(0.4f);
                if (Fade(15, 14)) return true;
            }
            Animate();
            return true;
        case 855: Update855(); return true;
        case 856: Update856(); return true;
        case 857: Update857(); return true;
        case 858: Update858(); return true;
        default: return false;
    }
}

void HovraObject::Update848() {
    const int16_t s = sequenceIndex;
    const Hovra* o = Owner();
    switch (s) {
        case 0:
        case 3: {
            if (frameIndex <= 15) Attach();
            const bool held =
                o && o->actionId == 302 &&
                (s == 0 ? o->sequenceIndex == 0 && o->frameIndex < 8 : o->sequenceIndex == 1);
            if (!held && frameIndex <= 15) {
                SetFrame(16);
                return;
            }
            break;
        }
        case 1:
        case 2:
            if (s == 1)
                Shrink(0.95f);
            else
                Grow(0.1f);
            if (actionTicks >= 12 && Fade(12, 11, kGreen | kBlue)) return;
            break;
        case 4:
            Shrink(0.9f);
            if (Fade(15, 14, kGreen | kBlue)) return;
            break;
        case 5:
        case 6:
            Attach();
            if (s == 5 ? !OwnerIn(321) && !OwnerIn(322) : !OwnerIn(304) && !OwnerIn(418)) {
                End();
                return;
            }
            break;
        default: break;
    }
    if (Animate()) return;
    if (EnteredSequence()) End();
}

// 850 carried by 600 and thrown; 853 carried by 603 and dropped on the
// opponent for a fixed damage.
void HovraObject::UpdateMass850(bool landsOnOpponent) {
    const int16_t card = landsOnOpponent ? 603 : 600;
    Hovra* o = Owner();
    if (landsOnOpponent && opponent) {
        opponent->meleeInvulnerable = 2;
        opponent->bulletInvulnerable = 2;
    }
    if (S(0) == 0) {
        if (!o || o->actionId != card) {
            S(0) = 2;
            End();
            return;
        }
        auto sit = [this, o](float dx, float dy) {
            x = o->x + static_cast<float>(facing) * dx;
            y = o->y + dy;
        };
        const int16_t carry = landsOnOpponent ? 4 : 2;
        const int f = std::clamp<int>(o->frameIndex, 0, 6);
        if (o->sequenceIndex == carry) {
            const auto& table = landsOnOpponent ? kHovraMass853 : kHovraMass850;
            sit(table[f][0], table[f][1]);
            if (actionTicks % 3 == 0 && o->reactionCounter <= (landsOnOpponent ? 100 : 50)) {
                const float a = static_cast<float>(HovraRandom(360));
                const float v = static_cast<float>(HovraRandom(20) + 80);
                EmitFromRing(actionId, a, 960.0f, v, 1.0f, landsOnOpponent ? 1 : -1, true);
            }
        } else if (o->sequenceIndex == carry + 1) {
            if (o->frameIndex == 0) sit(41.0f, 127.0f);
            if (o->frameIndex == 1) sit(80.0f, 89.0f);
            if (o->frameIndex == 2) {
                S(0) = 1;
                o->PlayCharacterSe(51);
                if (!landsOnOpponent) {
                    timeStopExemption = 0;
                    float a = 0.0f;
                    if (opponent)
                        a = -Atan2Deg(opponent->y - y + 100.0f,
                                      (opponent->x - x) * static_cast<float>(facing));
                    SetP(0, std::clamp(a, -35.0f, 85.0f));
                    SetP(1, 50.0f);
                    SetFrame(1);
                }
            }
        }
        Animate();
        return;
    }
    if (S(0) != 1) {
        Animate();
        return;
    }
    if (!landsOnOpponent) {
        Vel();
        Move();
        if (GetGroundHeight() >= y || remainingHits < 1) {
            Environment::ShakeCamera(10.0f);
            if (o) o->PlayCharacterSe(52);
            End();
            return;
        }
        Animate();
        return;
    }
    if (opponent) {
        x = opponent->x;
        y = opponent->y + 100.0f;
    }
    if (opponent && opponent->actionId == 88) {
        Animate();
        return;
    }
    const bool storm = o && o->weather == 1 && o->weatherSuppression == 0;
    DamageOpponent(storm ? 6250 : 5000, 700, 1, 1);
    Environment::ShakeCamera(10.0f);
    if (o) o->PlayCharacterSe(52);
    End();
}

// The sparks gathering on a carried mass: they stick within sqrt(`stick`);
// with the mass gone they scatter.
void HovraObject::UpdateSpark850(float stick) {
    if (!parent) {
        timeStopExemption = 0;
        if (S(1) == 0) {
            speedX = static_cast<float>(HovraRandom(200)) * 0.1f - 10.0f;
            speedY = static_cast<float>(HovraRandom(60)) * 0.1f + 4.0f;
            S(1) = 1;
        }
        speedY -= 0.2f;
        if (Fade(5, 4)) return;
        Move();
        Animate();
        return;
    }
    if (S(0) == 0) {
        const float dx = x - parent->x, dy = y - parent->y;
        if (dx * dx + dy * dy <= stick) {
            F(0) = dx;
            F(1) = dy;
            S(0) = 1;
        }
    }
    if (actionTicks > 59 && Fade(10, 9)) return;
    Move();
    if (S(0) == 1) {
        x = parent->x + F(0);
        y = parent->y + F(1);
    }
    Animate();
}

void HovraObject::Update855() {
    constexpr uint32_t kBG = kBlue | kGreen;
    switch (sequenceIndex) {
        case 0:
            Grow(0.6f);
            if (Fade(15, 14)) return;
            break;
        case 1:
            speedY -= 0.5f;
            rotationZ += F(0);
            if (speedY < 0.0f && Lands()) speedY *= -0.75f;
            if (actionTicks >= S(0) && Fade(10, 9)) return;
            Move();
            break;
        case 2:
            SetP(1, P(1) * 0.95f);
            Vel();
            if (Fade(4, 3)) return;
            rotationZ += F(0);
            F(0) *= 0.9f;
            Grow(0.005f);
            x += static_cast<float>(facing) * speedX;
            y += speedY * 0.25f;
            break;
        case 3:
            if (frameTimer == 0) {
                if (remainingHits < 1) {
                    contactState = 0;
                    remainingHits = 1;
                }
                Emit(855, x, y, {0.0f, 0.0f, 4.0f});
                for (int k = 0; k < 6; ++k) {
                    const float a = static_cast<float>(60 * k - 30 + HovraRandom(60));
                    S(0) = a < 0.0f || a > 180.0f ? -1 : 1;
                    Emit(855, x, y, {a, 30.0f, 2.0f}, static_cast<int8_t>(S(0)));
                }
                for (int k = 0; k < 6; ++k) {
                    const float a = static_cast<float>(HovraRandom(60) - 120);
                    const float v = static_cast<float>(HovraRandom(10) + 10);
                    const float dx = static_cast<float>(HovraRandom(300)) - 150.0f;
                    Emit(855, x + dx, y, {a, v, 1.0f}, static_cast<int8_t>(S(0)));
                }
            }
            if (x > 1480.0f || x < -200.0f || GetGroundHeight() != y) {
                End();
                return;
            }
            Move();
            break;
        case 4:
            scaleX += 0.025f;
            scaleY *= 0.99f;
            if (Fade(6, 5)) return;
            break;
        case 5:
            Vel();
            if (!Owner() || Owner()->health <= 0) {
                End();
                return;
            }
            if (actionTicks % 5 == 0) {
                Emit(855, x, y, {0.0f, 0.0f, 6.0f, 0.0f});
                Emit(855, x, y, {0.0f, 0.0f, 7.0f, 0.0f});
            }
            if (static_cast<float>(actionTicks) >= P(3)) {
                End();
                return;
            }
            Move();
            break;
        case 6:
            Grow(-0.05f);
            if (Fade(20, 20, kBG)) return;
            break;
        case 7:
            Grow(0.4f);
            if (Fade(15, 15, kBG)) return;
            break;
        case 8:
            SetP(1, P(1) * 0.95f);
            F(0) *= 0.995f;
            rotationZ += F(0);
            Grow(0.01f);
            if (Fade(10, 10, kBG)) return;
            break;
        default: break;
    }
    Animate();
}

void HovraObject::Update856() {
    switch (sequenceIndex) {
        case 0:
            CountGrazeAndRearm(0);
            Grow(0.3f);
            if (Fade(10, 9)) return;
            break;
        case 1:
            CountClashAndRearm(0);
            HomeOnOpponent(0.0f, 360.0f, 100.0f);
            Vel();
            if (actionTicks > 299) {
                End();
                return;
            }
            if (actionTicks % 2 == 0) {
                F(0) = static_cast<float>(HovraRandom(50) + 25);
                const float a = static_cast<float>(HovraRandom(360));
                const float v = static_cast<float>(HovraRandom(60)) * 0.1f + 0.5f;
                Emit(856, x + CosDeg(-a) * F(0) * static_cast<float>(facing), y + SinDeg(-a) * F(0),
                     {a, v, 2.0f});
            }
            Move();
            break;
        case 2:
            Vel();
            SetP(1, std::max(P(1) - 0.1f, 0.0f));
            if (S(0) == 0) {
                SetAlpha(static_cast<uint8_t>(Alpha() + 2));
                if (Alpha() > 126) {
                    SetAlpha(128);
                    S(0) = 1;
                }
            } else if (Fade(5, 4)) {
                return;
            }
            Move();
            break;
        case 3:
            SetP(1, P(1) * 0.9f);
            Vel();
            if (Fade(10, 9)) return;
            x += static_cast<float>(facing) * speedX * 0.25f;
            y += speedY;
            break;
        default: break;
    }
    Animate();
}

void HovraObject::Update857() {
    const int16_t s = sequenceIndex;
    auto shards = [this] {
        for (int i = 0; i < 4; ++i) MassChip(10.0f, 10.0f, 5.0f, 3);
    };
    if (s == 0 || s == 9) {
        rotationZ -= 2.0f;
        CountGrazeAndRearm(0);
        CountClashAndRearm(5);
        if (actionTicks % 5 == 0) MassDust(100.0f, 2.0f);
        speedY -= s == 0 ? 0.8f : 0.5f;
        if (Lands() && actionTicks > 1) {
            if (Owner()) Owner()->PlayCharacterSe(24);
            MassLanding(7, 6, s == 0 ? 5.0f : 10.0f);
            if (s == 0) {
                for (const float a : {-80.0f, -100.0f, -60.0f, -120.0f})
                    Emit(857, x, y, {a, 22.0f, 9.0f});
            } else {
                Emit(857, x, y, {-70.0f, 10.0f, 6.0f});
                Emit(857, x, y, {-80.0f, 11.0f, 6.0f});
                Emit(857, x, y, {-100.0f, 11.0f, 6.0f});
                Emit(857, x, y, {-110.0f, 10.0f, 6.0f});
            }
            End();
            return;
        }
        Move();
    } else if (s == 6) {
        CountGrazeAndRearm(3);
        CountClashAndRearm(1);
        if (remainingHits < 1) {
            shards();
            End();
            return;
        }
        if (actionTicks % 10 == 0) MassDust(20.0f, 7.0f);
        speedY -= 0.25f;
        if (Lands() && actionTicks > 1) {
            if (Owner()) Owner()->PlayCharacterSe(24);
            Emit(857, x, y, {0.0f, 0.0f, 8.0f});
            shards();
            End();
            return;
        }
        Move();
    } else if (s <= 10) {
        if (MassPieceStep(29)) return;
    }
    Animate();
}

void HovraObject::Update858() {
    constexpr uint32_t kGB = kGreen | kBlue;
    switch (sequenceIndex) {
        case 0:
            SetP(1, P(1) * 0.9f);
            rotationZ += F(0);
            F(0) *= 0.98f;
            Vel();
            if (Fade(5, 4, kGB)) return;
            x += static_cast<float>(facing) * speedX;
            y += speedY * 0.25f;
            break;
        case 1:
            Shrink(0.85f);
            if (scaleX < 0.5f && Fade(50, 49, kGB)) return;
            break;
        case 2:
            Grow(0.4f);
            if (scaleX > 2.0f && Fade(20, 19, kGB)) return;
            break;
        case 3:
            if (actionTicks % 3 == 0)
                Emit(858, x, y,
                     {static_cast<float>(HovraRandom(360)), static_cast<float>(HovraRandom(5)),
                      0.0f});
            if (actionTicks > 35) {
                End();
                return;
            }
            SetP(1, P(1) * 0.9f);
            Vel();
            Move();
            break;
        case 4:
            if (Fade(20, 19, kGB)) return;
            Vel();
            Move();
            break;
        default: break;
    }
    Animate();
}

}  // namespace dorna
