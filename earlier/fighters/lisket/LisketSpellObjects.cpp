// Lisket's spell-card objects (the cross 850, the spell shots 852, the wave
// 853, the flare 855, the barrage sources 856 and 857, the poison seed 858,
// the power aura 859) and the start values of the ids 850..999.
#include <algorithm>

#include "earlier/fighters/lisket/Lisket.h"
#include "engine/MathUtil.h"

namespace dorna {

void LisketObject::StartSpellOwn() {
    const int16_t id = actionId;
    auto select = [this] { SelectSequence(TruncToInt32(P(2))); };
    switch (id) {
        case 850:
        case 853:
            rotationY = 60.0f;
            select();
            if (Seq() == 0) {
                remainingHits = id == 850 ? 5 : 1;
                if (id == 850) {
                    for (int i = 0; i < 4; ++i)
                        SpawnAt(850, x, y, {static_cast<float>(i * 90), 0.0f, 1.0f}, 1, true);
                } else {
                    SpawnAt(853, x, y, {0.0f, 0.0f, 1.0f}, 1, true);
                }
            }
            if (Seq() == 2) SetScale(P(3));
            return;
        case 852:
        case 900:
            select();
            switch (Seq()) {
                case 0:
                    remainingHits = 1;
                    rotationZ = P(0);
                    if (id == 900) Pop(900, 0.0f, 0.0f, 5.0f);
                    break;
                case 1: SetScale(0.2f); break;
                case 2: StartSpark(); break;
                case 3: StartPuff(); break;
                case 4: StartShard(); break;
                case 5: rotationZ = RandomFloat(360); break;
                case 6:
                case 7:
                    if (id == 900) StartTumbler(0.1f, 15);
                    break;
                case 8:
                    if (id == 900) {
                        rotationZ = RandomFloat(360);
                        Float(0) = RandomFloat(10) - 5.0f;
                    }
                    break;
                default: break;
            }
            return;
        case 855:
            remainingHits = 1;
            select();
            return;
        case 856:
        case 857:
            select();
            switch (Seq()) {
                case 0:
                    remainingHits = 1;
                    Pop(id, 0.0f, 0.0f, 2.0f);
                    if (id == 857)
                        for (int i = 0; i < 5; ++i) Pop(857, RandomFloat(360), 0.0f, 12.0f);
                    break;
                case 2: Float(0) = id == 856 ? 0.3f : 0.4f; break;
                case 3:
                case 4:
                case 5:
                case 6: StartLeaf(0.5f); break;
                case 7: SetScale(0.5f + RandomFloat(10) * 0.1f); break;
                case 8:
                    SetScale(0.8f + RandomFloat(4) * 0.1f);
                    rotationZ = RandomFloat(360);
                    Float(1) = RandomInt(100) <= 49 ? 1.0f : -1.0f;
                    break;
                case 9:
                    if (id == 857) remainingHits = 1;
                    break;
                case 10:
                    if (id == 857) {
                        rotationZ = P(0);
                        rotationY = 75.0f;
                    }
                    break;
                case 11:
                    if (id == 857) rotationZ = RandomFloat(360);
                    break;
                case 12:
                    if (id == 857) {
                        rotationZ = P(0);
                        scaleX = 1.0f + RandomFloat(5) * 0.1f;
                        scaleY = 1.0f + RandomFloat(10) * 0.1f;
                    }
                    break;
                default: break;
            }
            return;
        case 858:
            select();
            if (Seq() == 0) Aim();
            if (Seq() == 2) {
                rotationZ = RandomFloat(360);
                SetScale(1.0f + RandomFloat(50) * 0.01f);
                Float(0) = RandomFloat(20) * 0.1f - 1.0f;
            }
            if (Seq() == 3) {
                SetScale(3.0f);
                SetAlpha(0);
            }
            return;
        case 859:
            select();
            switch (Seq()) {
                case 0: rotationZ = RandomFloat(360); break;
                case 1:
                case 7: StartTwirl(); break;
                case 3:
                    StartSpark();
                    rotationZ = RandomFloat(360);
                    break;
                case 4: {
                    const Lisket* o = Owner();
                    const int32_t level = o ? TruncToInt32(o->powerLevel) : 0;
                    SetAlpha(static_cast<uint8_t>(level * 60));
                    break;
                }
                case 5: scaleX = 0.05f; break;
                case 6:
                    remainingHits = 1;
                    for (int i = 0; i < 3; ++i) Pop(859, 0.0f, 0.0f, 7.0f);
                    for (int i = 0; i < 4; ++i) {
                        const float base = RandomFloat(40) - 60.0f * static_cast<float>(i) - 20.0f;
                        for (int j = 0; j < 8; ++j) {
                            const float a = base + RandomFloat(30) - 15.0f;
                            const float speed =
                                7.0f * static_cast<float>(j) + RandomFloat(6) + 12.0f;
                            Pop(859, a, speed, 10.0f);
                        }
                    }
                    break;
                case 10:
                    SetScale(1.0f + RandomFloat(10) * 0.1f);
                    rotationZ = RandomFloat(360);
                    Float(0) = 20.0f - RandomFloat(10);
                    break;
                default: break;
            }
            return;
        case 910:
            rotationZ = P(0);
            select();
            switch (Seq()) {
                case 1: StartFlashBurst(800, 5); break;
                case 2: SetScale(0.5f + RandomFloat(50) * 0.01f); break;
                case 3: scaleX = 2.0f; break;
                case 4: {
                    remainingHits = 0;
                    GlowChild(910);
                    const float values[3] = {rotationZ, 0.0f, 1.0f};
                    SpawnObject(910, x, y, facing, -1, values, 3);
                    SetAlpha(128);
                    break;
                }
                default: break;
            }
            return;
        case 911:
            select();
            if (Seq() == 0 && opponent)
                Float(1) = -Atan2Deg(opponent->y + 100.0f - y,
                                     (opponent->x - x) * static_cast<float>(facing));
            if (Seq() == 3) {
                rotationZ = RandomFloat(360);
                SetScale(P(0) - 0.3f);
                SetAlpha(0);
            }
            return;
        case 912:
            rotationZ = P(0);
            select();
            if (Seq() == 0 || Seq() == 4) scaleX = 35.0f;
            return;
        case 920:
            select();
            switch (Seq()) {
                case 1:
                    Aim();
                    SetAlpha(192);
                    break;
                case 14:
                    OwnerSe(2);
                    rotationZ = P(0);
                    Aim();
                    remainingHits = 1;
                    Pop(920, rotationZ, 0.0f, 15.0f);
                    SpawnAt(920, x, y, {rotationZ, 0.0f, 17.0f}, -1, true);
                    break;
                case 15: StartFlashBurst(920, 2); break;
                case 16: SetScale(0.5f + RandomFloat(50) * 0.01f); break;
                case 17: scaleX = 2.0f; break;
                default: break;
            }
            return;
        default: return;
    }
}

// ---- 850, 853: the cross and the wave ----------------------------------------

bool LisketObject::CrossCentre(bool wave) {
    if (frameIndex == 0) {
        const int32_t w = TruncToInt32(35.0f * scaleX);
        const int32_t h = TruncToInt32(75.0f * scaleX);
        SetHitRect(-w, -h, w, h, static_cast<int16_t>(TruncToInt32(P(0))), 0, 0);
        if (wave) {
            Grow(0.2f);
            if (scaleX >= 4.0f) scaleX = 4.0f;
            scaleY = scaleX;
        } else {
            Grow(0.03f);
        }
        CountGrazeAndRearm(0);
        if (contactState != 0) {
            if (remainingHits < 1) {
                NextFrame();
                return true;
            }
            if (contactState == 4 || contactState == 8) Short(0) = 4;
            if (++Short(0) > 3) {
                Short(0) = 0;
                contactState = 0;
            }
        }
    } else if (frameIndex == 1) {
        Brake(0.5f, 0.5f);
        if (FadeRed(10)) return true;
    }
    if (StageBox()) return true;
    Aim();
    return false;
}

bool LisketObject::ArmStep(bool wave) {
    rotationZ += wave ? 12.0f : 6.0f;
    const auto* p = static_cast<const LisketObject*>(parent);
    if (!p) {
        End();
        return true;
    }
    if (wave) {
        x = p->x;
        y = p->y;
    } else {
        const float t = static_cast<float>(actionTicks);
        const float a = 6.0f * t + P(0);
        x = p->x + static_cast<float>(facing) * CosDeg(a) * 2.0f * t * 0.3f;
        y = p->y + SinDeg(a) * 2.0f * t;
    }
    SetScale(p->scaleX);
    if (p->frameIndex != 1) {
        if (actionTicks % (wave ? 5 : 10) == 0) Spawn(actionId, {P(0), 1.0f, 2.0f, scaleX});
    } else if (FadeRed(10)) {
        return true;
    }
    return false;
}

void LisketObject::Update850() {
    switch (Seq()) {
        case 0:
            if (CrossCentre(false)) return;
            break;
        case 1:
            if (ArmStep(false)) return;
            break;
        case 2:
            Aim();
            Grow(0.1f);
            if (FadeRed(10)) return;
            break;
        default: break;
    }
    Move();
    Step();
}

void LisketObject::Update853() {
    switch (Seq()) {
        case 0:
            if (CrossCentre(true)) return;
            break;
        case 1:
            if (ArmStep(true)) return;
            break;
        case 2:
            Aim();
            Grow(0.02f);
            if (FadeRed(10)) return;
            break;
        default: break;
    }
    Move();
    Step();
}

// ---- 852: spell shots that burst at a given frame ----------------------------

void LisketObject::Update852() {
    switch (Seq()) {
        case 0:
            rotationZ = P(0);
            if (actionTicks % 2 == 0) TrailPuff(852, 3.0f, P(0));
            SetP(1, P(1) * 0.95f);
            Aim();
            Move();
            CountGrazeAndRearm(0);
            if (static_cast<float>(actionTicks) >= P(3)) {
                OwnerSe(2);
                Pop(852, 0.0f, 0.0f, 1.0f);
                for (int i = 0; i < 4; ++i) {
                    const float a = RandomFloat(360);
                    Pop(852, a, RandomFloat(50) * 0.1f + 15.0f, 2.0f);
                }
                End();
                return;
            }
            break;
        case 1:
            if (frameIndex == 0) {
                if (scaleX < 1.0f) Grow(0.2f);
                if (scaleX >= 1.0f) {
                    if (Short(1) == 0) {
                        remainingHits = 1;
                        Short(1) = 1;
                    }
                    SetScale(1.0f + 0.1f * static_cast<float>(actionTicks % 2));
                }
                CountGrazeAndRearm(0);
                CountClashAndRearm(3);
                if (actionTicks >= 120) {
                    NextFrame();
                    return;
                }
            } else {
                Grow(-0.1f);
                if (scaleX <= 0.0f) {
                    End();
                    return;
                }
            }
            break;
        case 2:
            if (SparkStep(0.5f, 14)) return;
            break;
        case 3:
            if (PuffStep(20)) return;
            break;
        case 4:
            if (ShardStep()) return;
            break;
        case 5:
            if (FlashStep(1)) return;
            break;
        default: break;
    }
    if (StageBox()) return;
    if (Step()) return;
    EntryEnd(1);
}

// ---- 855: the flare above her ------------------------------------------------

void LisketObject::Update855() {
    if (Seq() < 2) {
        Grow(0.8f);
        if (frameIndex >= 2 && FadeRed(30)) return;
        if (const Lisket* o = Owner(); o && o->actionId == 605) {
            x = o->x;
            y = o->y + 130.0f;
        }
        if (contactState == 6) {
            contactState = 0;
            ++remainingHits;
        } else if (contactState == 4 && Short(0) < 2) {
            ++Short(0);
            contactState = 0;
            ++remainingHits;
        }
    }
    if (Step()) return;
    EntryEnd(1);
}

// ---- 856, 857: the barrage sources --------------------------------------------

void LisketObject::Scatter() {
    const bool big = actionId == 857;
    for (int i = 0; i < (big ? 15 : 10); ++i) {
        const float a = RandomFloat(360);
        const float v = RandomFloat(60) * 0.1f + 4.0f;
        const float s = big ? RandomFloat(5) + 4.0f : RandomFloat(4) + 3.0f;
        PopAt(856, x + static_cast<float>(facing) * 10.0f * v * CosDeg(a),
              y - 10.0f * v * SinDeg(a), a, v, s);
    }
    for (int i = 0; i < 10; ++i) {
        const float a = RandomFloat(360);
        Pop(856, a, RandomFloat(100) * 0.1f + 6.0f, 7.0f);
    }
    // A core that struck takes card points from the opponent (a card when
    // short); never from one under the card-driven control.
    Character* other = opponent;
    if ((contactState == 1 || contactState == 7) && other &&
        other->controlMode != kControlStoryCards) {
        other->DrainCardGauge(500);
        if (big) other->DrainCardGauge(500);
    }
}

void LisketObject::Update856() {
    const bool big = actionId == 857;
    switch (Seq()) {
        case 0:
            if (actionTicks % 2 == 0) rotationZ = RandomFloat(360);
            CountGrazeAndRearm(0);
            break;
        case 1:
            rotationZ = RandomFloat(360);
            scaleX *= 0.85f;
            scaleY *= 0.85f;
            if (actionTicks >= 10 && FadeRed(10)) return;
            break;
        case 2:
            Grow(Float(0));
            Float(0) *= 0.85f;
            if (Float(0) <= 0.01f) Float(0) = 0.01f;
            if (FadeRed(5)) return;
            break;
        case 3:
        case 4:
        case 5:
        case 6:
            rotationZ += Float(0);
            Float(0) *= 0.97f;
            if (FadeRed(5)) return;
            speedX += big ? 0.35f : 0.25f;
            speedY *= 0.98f;
            Move();
            break;
        case 7:
            Aim();
            SetP(1, P(1) * 0.95f);
            if (FadeRed(8)) return;
            Move();
            break;
        case 8:
            Aim();
            Brake(0.5f, 0.5f);
            x += static_cast<float>(facing) * speedX;
            y += 0.25f * speedY;
            rotationZ += Float(1);
            Grow(0.02f);
            if (FadeBelow(5, 6)) return;
            break;
        case 9:
            if (!big) break;
            if (actionTicks == 0 && frameTimer == 0 && frameIndex == 0)
                CreateTrail(991, 15.0f, 5, 1, 2);
            Aim();
            SetP(1, std::min(P(1) + 2.5f, 40.0f));
            PopAt(857, x + 20.0f * static_cast<float>(facing), y,
                  10.0f * static_cast<float>(actionTicks), 0.0f, 10.0f);
            CountGrazeAndRearm(0);
            CountClashAndRearm(3);
            if (contactState != 0) {
                Pop(857, 0.0f, 0.0f, 0.0f);
                OwnerSe(55);
                End();
                return;
            }
            if (x < -100.0f || x > 1380.0f || y < -200.0f || y > 1280.0f) {
                End();
                return;
            }
            Move();
            break;
        case 10:
            if (!big) break;
            Grow(0.1f);
            rotationZ += 1.0f;
            if (FadeAtOrBelow(10)) return;
            break;
        case 11:
            if (big && FlashStep(2)) return;
            break;
        case 12:
            if (!big) break;
            Aim();
            SetP(1, P(1) * 0.95f);
            Move();
            scaleX += 0.01f;
            scaleY *= 0.95f;
            if (FadeBelow(5, 6)) return;
            break;
        default: break;
    }
    if (Step()) return;
    if (EnteredSequence(1)) Scatter();
}

// ---- 858: the poison seed, its source and haze -------------------------------

void LisketObject::Update858() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (Seq()) {
        case 0:
            if (GetGroundHeight() >= y + speedY) {
                Pop(858, 0.0f, 0.0f, 1.0f);
                PopAt(858, 640.0f, -200.0f, 0.0f, 0.0f, 3.0f);
                OwnerSe(52);
                End();
                return;
            }
            Move();
            break;
        case 1:
            if (actionTicks % 3 == 0) {
                const float a = -70.0f - RandomFloat(40);
                Pop(858, a, RandomFloat(5) + 10.0f, 2.0f);
            }
            if (actionTicks % 30 == 0) OwnerSe(53);
            if ((opponent && opponent->health < 1) || actionTicks >= 600) {
                End();
                return;
            }
            break;
        case 2:
            Aim();
            Grow(0.1f);
            rotationZ += Float(0);
            if (Fade(10)) return;
            Move();
            break;
        case 3:
            if (Short(0) == 0) {
                SetAlpha(static_cast<uint8_t>(Alpha() >= 251 ? 255 : Alpha() + 5));
                // Health straight off the opponent: never below 1.
                if (opponent && opponent->y <= 200.0f && opponent->health > 2)
                    opponent->health = static_cast<int16_t>(opponent->health - 2);
                if ((opponent && opponent->health < 1) || actionTicks > 599) Short(0) = 1;
            } else if (Fade(10)) {
                return;
            }
            scaleY = 3.0f + 0.1f * SinDeg(2.0f * static_cast<float>(actionTicks));
            break;
        default: break;
    }
    Step();
}

// ---- 859: the power aura ------------------------------------------------------

void LisketObject::Update859() {
    if (contactState == 5) {
        End();
        return;
    }
    // Alpha, red and blue fall together.
    auto fadeGreen = [this](int n) {
        if (Alpha() < n) {
            End();
            return true;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() - n));
        for (int shift : {16, 0}) {
            const uint8_t b = static_cast<uint8_t>(color >> shift);
            color = (color & ~(0xFFu << shift)) | static_cast<uint32_t>(static_cast<uint8_t>(b - n))
                                                      << shift;
        }
        return false;
    };
    switch (Seq()) {
        case 0: {
            if (actionTicks == 0) Pop(859, 0.0f, 0.0f, 2.0f);
            if (actionTicks == 0 || actionTicks == 10 || actionTicks == 20)
                Pop(859, 0.0f, 0.0f, 1.0f);
            const Lisket* o = Owner();
            if (o && actionTicks > 14 && actionTicks % 5 == 0) {
                const float dy = RandomFloat(200);
                const float dx = RandomFloat(200);
                PopAt(859, o->x - 100.0f + dx, o->y + 50.0f + dy, 0.0f, 0.0f, 3.0f);
            }
            scaleX *= 0.9f;
            scaleY *= 0.9f;
            SetAlpha(static_cast<uint8_t>(std::max(Alpha() - 30, 0)));
            if (actionTicks >= 50) {
                End();
                return;
            }
            break;
        }
        case 1:
            rotationZ += 5.0f;
            Grow(0.05f);
            if (Fade(10)) return;
            break;
        case 2:
            Grow(0.2f);
            if (Fade(15)) return;
            break;
        case 3:
            scaleX *= 0.9f;
            scaleY *= 0.9f;
            if (Fade(30)) return;
            break;
        case 4:
            FollowOwner(0.0f, static_cast<float>(TruncToInt32(Float(0))));
            Float(0) += 8.0f;
            if (Fade(6)) return;
            break;
        case 5:
            scaleY += 0.05f;
            scaleX *= 0.995f;
            if (Fade(6)) return;
            break;
        case 6:
            if (actionTicks >= 1) remainingHits = 0;
            scaleX *= 0.98f;
            scaleY *= 0.98f;
            if (fadeGreen(6)) return;
            break;
        case 7:
        case 8:
            Grow(0.2f);
            if (fadeGreen(6)) return;
            break;
        case 10:
            SetP(1, P(1) * 0.95f);
            rotationZ += Float(0);
            Float(0) *= 0.99f;
            Grow(0.01f);
            Aim();
            if (fadeGreen(6)) return;
            Move();
            break;
        default: break;
    }
    Step();
}

}  // namespace dorna
