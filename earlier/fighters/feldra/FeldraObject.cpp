// Feldra's objects: the start values of every id, the steps the ids share,
// and the objects of her normal attacks (800, 801, 848), the common trail
// emitter 980 and the guard spark 998.
#include <algorithm>

#include "earlier/fighters/feldra/Feldra.h"
#include "engine/MathUtil.h"

namespace dorna {

// ---- Shared steps -------------------------------------------------------------

bool FeldraObject::Step() {
    if (!AdvanceFrame()) return false;
    End();
    return true;
}

bool FeldraObject::OutOfStage(bool wide) {
    const float left = wide ? -600.0f : -100.0f, right = wide ? 1880.0f : 1380.0f;
    if (x > right || x < left || y > 1060.0f || y < -100.0f) {
        End();
        return true;
    }
    return false;
}

void FeldraObject::Finish() {
    if (OutOfStage()) return;
    Move();
    Step();
}

bool FeldraObject::EntryEnd(int16_t n) {
    if (alive > 0 && EnteredSequence(n)) {
        End();
        return true;
    }
    return false;
}

bool FeldraObject::Fade(int n) {
    if (Alpha() < n) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(Alpha() - n));
    return false;
}

void FeldraObject::FadeIn(int n, int m) {
    SetAlpha(static_cast<uint8_t>(Alpha() > m ? 255 : Alpha() + n));
}

bool FeldraObject::OwnerHitCheck() {
    if (!OwnerIn(-1)) return false;
    for (int i = 0; i < 4; ++i) SpawnEffect(201, x, y, facing, 1);
    End();
    return true;
}

bool FeldraObject::OwnerIn(int16_t a) const {
    const Feldra* o = CharacterObjectEx::Owner();
    if (!o) return false;
    if (a < 0) return o->actionId >= 50 && o->actionId <= 149;
    return o->actionId == a;
}

void FeldraObject::Burst(int k, int16_t id) {
    End();
    const float seq = static_cast<float>(sequenceIndex + 4);
    for (int i = 0; i < k; ++i) {
        const float a = RandomFloat(360);
        const float speed = RandomFloat(50) * 0.1f + 5.0f;
        Spawn(id, {a, speed, seq});
    }
}

void FeldraObject::SparkStep() {
    rotationZ += Float(0);
    speedX *= 0.97f;
    speedY -= 0.15f;
    scaleX -= 0.01f;
    scaleY -= 0.01f;
    if (actionTicks >= 15) Fade(10);
}

bool FeldraObject::GlowStep() {
    speedX = speedY = 0.0f;
    if (!parent) {
        End();
        return false;
    }
    x = parent->x + static_cast<float>(facing) * parent->speedX;
    y = parent->y + parent->speedY;
    SetScale(1.0f + 0.5f * SinDeg(static_cast<float>(actionTicks) * 6.0f));
    return true;
}

void FeldraObject::Sparkle(int16_t seq, int8_t layer) {
    const float dy = RandomFloat(50) - 25.0f;
    const float dx = RandomFloat(50) - 25.0f;
    SpawnAt(actionId, x + dx, y + dy, {0.0f, 0.0f, static_cast<float>(seq)}, layer);
}

void FeldraObject::GlowChild(int8_t layer) {
    SpawnAt(actionId, x, y, {0.0f, 0.0f, static_cast<float>(sequenceIndex + 8)}, layer, true);
}

void FeldraObject::SparkSetup(bool twice) {
    Float(0) = RandomFloat(100) * 0.1f - 5.0f;
    if (twice) Float(0) = RandomFloat(100) * 0.1f - 5.0f;
    Aim();
    SetScale(RandomFloat(10) * 0.1f + 0.5f);
}

void FeldraObject::RandomRing() {
    rotationZ = RandomFloat(360);
    SetScale(RandomFloat(50) * 0.01f + 1.0f);
}

// ---- Start --------------------------------------------------------------------

void FeldraObject::StartAction() {
    ClearActionWork();
    const int16_t id = actionId;
    if (id < 800 || id > 998) return;
    if (id == kObjectTrailEmitter) {
        StartTrailEmitter();
        return;
    }
    if (id == 998) {
        rotationZ = 0.0f;
        rotationY = 60.0f;
        return;
    }
    StartOwn();
}

void FeldraObject::StartOwn() {
    const int16_t id = actionId;
    static constexpr int16_t kListed[] = {800, 801, 810, 811, 812, 815, 816, 820, 821,
                                          825, 826, 848, 850, 851, 852, 853, 854, 855,
                                          856, 857, 858, 900, 901, 902, 920, 922};
    if (std::find(std::begin(kListed), std::end(kListed), id) == std::end(kListed)) return;
    // The ids that take their angle before the sequence.
    static constexpr int16_t kAngled[] = {800, 810, 811, 812, 816, 826,
                                          848, 856, 857, 901, 902, 920};
    if (std::find(std::begin(kAngled), std::end(kAngled), id) != std::end(kAngled))
        rotationZ = P(0);
    // The always-values that come before the sequence's.
    switch (id) {
        case 800:
        case 810:
        case 816:
        case 856:
        case 857:
        case 901: remainingHits = 1; break;
        case 815: remainingHits = 5; break;
        default: break;
    }
    static constexpr struct {
        int16_t id;
        int8_t slot;
    } kSlots[] = {{810, 0}, {811, 4}, {812, 8}, {815, 1}, {816, 5}, {820, 2}, {821, 6}, {826, 7}};
    for (const auto& s : kSlots)
        if (s.id == id) SetSkillIndex(s.slot);
    SelectSequence(TruncToInt32(P(2)));
    const int16_t s = sequenceIndex;
    const Feldra* o = CharacterObjectEx::Owner();
    auto in = [s](int a, int b) { return s >= a && s <= b; };
    switch (id) {
        case 800:
            if (in(0, 3)) {
                SetScale(0.1f);
                GlowChild(-1);
            } else if (in(4, 7)) {
                SparkSetup(false);
            } else if (in(12, 15)) {
                Spawn(800, {0.0f, 0.0f, static_cast<float>(s - 4)}, true);
                // The glow goes behind.
                if (!children.empty()) static_cast<FeldraObject*>(children.back())->layer = -1;
            }
            return;
        case 801:
            if (s == 1 || s == 5) {
                Aim();
                remainingHits = 1;
            }
            if (s == 3) remainingHits = 3;
            if (s == 4) speedY = 2.0f;
            return;
        case 810:
        case 856:
            if (in(0, 3)) GlowChild(-1);
            if (in(4, 7)) SparkSetup(true);
            if (s == 13) speedY = 5.0f;
            return;
        case 811:
            if (in(0, 3)) GlowChild(1);
            if (in(4, 7)) SparkSetup(true);
            if (in(8, 11)) {
                remainingHits = 1;
                Float(0) = x;
                Float(1) = y;
                scaleX = 0.0f;
                scaleY = 2.0f;
            }
            if (s == 13) speedY = 5.0f;
            if (s == 14) {
                const int32_t level = o ? o->RowSkillLevel(4) : 0;
                const int n = level <= 1 ? 3 : level <= 3 ? 4 : 5;
                for (int i = 0; i < n; ++i) {
                    const float seq = static_cast<float>(n == 5 ? i % 4 : i);
                    Spawn(811, {15.0f * static_cast<float>(i) - P(0), 20.0f, seq}, true);
                }
                Short(4) = static_cast<int16_t>(n);
            }
            return;
        case 812:
            if (s == 1 || s == 4 || s == 5) remainingHits = 1;
            if (s == 2) SparkSetup(false);
            if (s == 3) SetScale(RandomFloat(10) * 0.1f + 0.5f);
            return;
        case 815:
            if (s == 1) {
                scaleX = 10.0f;
                scaleY = 0.1f;
            }
            return;
        case 816:
            if (in(0, 3)) {
                SetScale(RandomFloat(4) * 0.1f + 0.8f);
                GlowChild(-1);
            }
            if (in(4, 7)) SparkSetup(true);
            if (s == 12) {
                Aim();
                Spawn(816, {0.0f, 0.0f, 13.0f});
                Spawn(816, {0.0f, 0.5f, 14.0f});
            }
            if (s == 15) SetScale(P(1));
            if (s == 16) {
                SetAlpha(0);
                remainingHits = 0;
                rotationZ = P(0) + 180.0f;
                SpawnAt(816, x, y, {0.0f, 0.0f, 8.0f}, -1, true);
            }
            return;
        case 820:
            remainingHits = 3;
            if (o) {
                Float(0) = o->x + 50.0f * static_cast<float>(facing);
                Float(1) = o->y + 170.0f;
            }
            Float(2) = 1.0f;
            if (s == 3) speedY = 5.0f;
            return;
        case 821:
            if (s == 0) Aim();
            if (s == 1) {
                Float(0) = 255.0f;
                remainingHits = 1;
                Aim();
            }
            if (s == 3) {
                if (parent) {
                    x = parent->x + CosDeg(P(0)) * P(1);
                    y = parent->y + SinDeg(P(0)) * P(1);
                }
                SetScale(RandomFloat(10) * 0.1f + 0.5f);
            }
            return;
        case 825:
            if (s == 0) {
                rotationX = 40.0f;
                rotationY = -40.0f * static_cast<float>(facing);
                rotationZ = RandomFloat(360);
            }
            if (s == 1) SparkSetup(true);
            return;
        case 826:
            if (s == 0)
                for (int i = 0; i < 8; ++i) {
                    const float a = RandomFloat(360);
                    const float speed = RandomFloat(50) * 0.1f + 5.0f;
                    Spawn(826, {a, speed, 1.0f});
                }
            if (in(1, 4)) SparkSetup(true);
            return;
        case 848:
            if (s == 3) rotationX = 60.0f * static_cast<float>(facing);
            if (s == 4) rotationX = 20.0f * static_cast<float>(facing);
            if (s == 10 && o) {
                Float(0) = x - o->x;
                Float(1) = y - o->y;
                speedX = 25.0f;
                speedY = -3.0f;
            }
            if (s == 11) SetScale(RandomFloat(5) * 0.1f + 0.75f);
            if (s == 12) rotationX = 70.0f * static_cast<float>(facing);
            return;
        case 850:
        case 853:
            remainingHits = 1;
            if (in(0, 3)) {
                GlowChild(1);
                SetParameter(0, P(0) + 30.0f);
                Float(0) = 2.0f;
            }
            if (in(4, 7)) SparkSetup(true);
            rotationZ = P(0);
            return;
        case 851:
            if (s == 1) {
                CreateTrail(990, 20.0f, 10, 1, 2);
                speedX = P(1);
                remainingHits = 1;
                actionTicks = static_cast<int32_t>(RandomInt(360));
                SetScale(RandomFloat(50) * 0.01f + 1.0f);
                Float(1) = RandomFloat(5) + 3.0f;
            }
            if (s == 2) RandomRing();
            if (s == 4) {
                SetScale(0.0f);
                Float(0) = 1.0f;
            }
            return;
        case 852:
        case 855:
            if (s == 0) remainingHits = 1;
            if (s == 1 || s == 2) RandomRing();
            if (s == 3) {
                if (id == 852) SetScale(RandomFloat(100) * 0.01f + 1.0f);
                if (id == 852) Short(0) = static_cast<int16_t>(RandomInt(180) + 60);
                Float(0) = RandomFloat(360);
                Float(1) = RandomFloat(20) * 0.1f + 1.0f;
                if (id == 855) Float(2) = 200.0f;
                if (RandomInt(100) < 50) Float(1) = -Float(1);
                SetAlpha(0);
            }
            if (s == 4) SetAlpha(0);
            if (id == 855) {
                if (s == 5 || s == 9) {
                    Float(0) = RandomFloat(100) * 0.1f - 5.0f;
                    Aim();
                    SetScale(RandomFloat(s == 9 ? 15 : 10) * 0.1f + (s == 9 ? 1.0f : 0.5f));
                }
                if (s == 6) {
                    Aim();
                    SetScale(RandomFloat(10) * 0.1f + 0.5f);
                }
                if (s == 7) remainingHits = 1;
            }
            return;
        case 854:
            if (s == 1) {
                const float width = RandomFloat(10) + 10.0f;
                CreateTrail(990, width, static_cast<int32_t>(RandomInt(10)) + 5, 1, 2);
                speedY = P(1);
                remainingHits = 1;
                actionTicks = static_cast<int32_t>(RandomInt(360));
                SetScale(RandomFloat(100) * 0.01f + 1.0f);
                Float(1) = RandomFloat(5) + 3.0f;
            }
            if (s == 2) RandomRing();
            if (s == 3) {
                rotationZ = RandomFloat(360);
                Float(1) = RandomInt(100) <= 49 ? 1.0f : -1.0f;
            }
            if (s == 4) {
                SetScale(0.0f);
                Float(0) = 1.0f;
            }
            if (s == 5) {
                SparkSetup(true);
                SparkSetup(true);
            }
            return;
        case 857:
            if (in(0, 3)) {
                SetScale(RandomFloat(4) * 0.1f + 0.8f);
                SpawnAt(816, x, y, {0.0f, 0.0f, static_cast<float>(s + 8)}, -1, true);
            }
            if (in(4, 7)) SparkSetup(true);
            if (s == 12) {
                Aim();
                for (int i = 0; i < 6; ++i) {
                    const float a = P(0) + RandomFloat(20) - 10.0f;
                    const float speed = RandomFloat(20) + 10.0f;
                    SpawnAt(857, x, y, {a, speed, 0.0f}, -1);
                }
                SpawnAt(857, x, y, {0.0f, 0.0f, 13.0f}, -1);
                SpawnAt(857, x, y, {0.0f, 0.5f, 15.0f}, 1);
            }
            if (s == 14) {
                SetScale(0.1f);
                timeStopExemption = 1;
                Float(0) = 1.0f;
                centreY = 200.0f;
            }
            return;
        case 858:
            if (s == 1) {
                Float(2) = 1.0f;
                Float(0) = x;
                Float(1) = y;
                remainingHits = 1;
                x = Float(0) + CosDeg(P(0)) * P(1) * static_cast<float>(facing);
                y = Float(1) + SinDeg(P(0)) * P(1);
            }
            if (s == 3) {
                speedY = 5.0f;
                rotationZ = RandomFloat(360);
                SetScale(RandomFloat(4) * 0.1f + 0.8f);
            }
            return;
        case 900:
            if (o) {
                Float(0) = o->x + 50.0f * static_cast<float>(facing);
                Float(1) = o->y + 170.0f;
            }
            Float(2) = 1.0f;
            if (s == 0 || s == 4) SetAlpha(0);
            if (s == 3) speedY = 5.0f;
            if (s == 5) rotationZ = RandomFloat(360);
            return;
        case 901:
            if (s == 3) speedY = 5.0f;
            if (s == 5) rotationZ = RandomFloat(360);
            return;
        case 902:
            if (in(0, 3)) {
                remainingHits = 1;
                GlowChild(-1);
            }
            if (in(4, 7)) SparkSetup(true);
            return;
        case 920:
            if (s == 0) {
                Float(0) = x;
                Float(1) = y;
                x = Float(0) + CosDeg(-P(0)) * P(1) * static_cast<float>(facing);
                y = Float(1) + SinDeg(-P(0)) * P(1);
                SetAlpha(0);
            }
            return;
        case 922:
            if (s == 0) {
                SetScale(0.05f);
                centreX = 0.0f;
                centreY = 100.0f;
                Float(0) = Float(1) = 1.0f;
            }
            if (s == 1) {
                Float(0) = 0.4f;
                centreX = 0.0f;
                centreY = 100.0f;
            }
            if (s == 3) SetScale(RandomFloat(15) * 0.1f + 0.5f);
            if (s == 4) {
                Float(0) = 0.6f;
                rotationZ = RandomFloat(360);
            }
            return;
        default: return;
    }
}

// ---- Update -------------------------------------------------------------------

void FeldraObject::Update() {
    switch (actionId) {
        case 800: UpdateShot800(); return;
        case 801: UpdateShot801(); return;
        case 848: UpdateSlash848(); return;
        case kObjectTrailEmitter:
            UpdateTrailEmitter();
            if (alive > 0) Step();
            return;
        case 998: UpdateGuardSpark998(); return;
        default: break;
    }
    if (UpdateSkillObject() || UpdateSpellObject() || UpdateStoryObject()) return;
    // Ids without a behaviour only animate.
    AdvanceFrame();
}

void FeldraObject::UpdateShot800() {
    if (contactState == 5) {
        End();
        return;
    }
    const int16_t s = Seq();
    if (s <= 3 || (s >= 12 && s <= 15)) {
        if (BreakOnOwnerHit(0, 0, 4)) {
            End();
            return;
        }
        const bool braking = s >= 12;
        if (contactState != 0 || actionTicks >= (braking ? 60 : 120)) {
            if (!braking) {
                Burst(4, 800);
                return;
            }
            End();
            for (int i = 0; i < 3; ++i) {
                const float a = RandomFloat(360);
                const float speed = RandomFloat(50) * 0.1f + 5.0f;
                Spawn(800, {a, speed, static_cast<float>(s - 8)});
            }
            return;
        }
        if (braking) {
            SetParameter(1, P(1) * 0.92f);
        } else {
            if (scaleX < 1.0f)
                SetScale(std::min(scaleX + 0.02f, 1.0f));
            else
                SetScale(scaleX + 0.01f);
            SetParameter(1, P(1) + 0.2f);
        }
        Aim();
        rotationZ = P(0);
    } else if (s <= 7) {
        SparkStep();
        if (alive <= 0) return;
    } else if (s <= 11) {
        if (!GlowStep()) return;
    } else if (s <= 19) {
        scaleX *= 0.98f;
        scaleY *= 0.98f;
        if (actionTicks >= 15 && Fade(10)) return;
    }
    Finish();
}

void FeldraObject::UpdateShot801() {
    const int16_t s = Seq();
    const float t = static_cast<float>(actionTicks);
    switch (s) {
        case 0:
            scaleX -= 0.03f;
            scaleY -= 0.03f;
            if (Fade(15)) return;
            break;
        case 1:
        case 5:
            if (BreakOnOwnerHit(0, 0, 4)) {
                End();
                return;
            }
            if (actionTicks == 0) CreateTrail(990, 20.0f, 10, 1, 2);
            SetScale(0.8f + 0.1f * SinDeg(t * 6.0f));
            if (s == 1) {
                speedX += 0.3f;
                if (opponent && y <= opponent->y + 100.0f)
                    speedY = std::min(speedY + 0.3f, 8.0f);
                else
                    speedY = std::max(speedY - 0.3f, -8.0f);
            }
            CountGrazeAndRearm(5);
            if (contactState != 0) {
                End();
                return;
            }
            if (s == 5) {
                SetParameter(1, P(1) * 0.98f);
                Aim();
                Float(0) += 0.1f;
                speedY += Float(0);
            }
            break;
        case 2:
            if (Fade(13)) return;
            Aim();
            speedY += Float(0);
            Float(0) += 0.2f;
            break;
        case 3: {
            if (BreakOnOwnerHit(0, 3, 5)) {
                End();
                return;
            }
            int16_t& phase = Short(0);
            if (phase < 2) {
                SetScale(0.9f + 0.1f * SinDeg(t * 10.0f));
                const Feldra* o = CharacterObjectEx::Owner();
                const bool renewed = o && (o->actionId == 411 || o->actionId == 415) &&
                                     o->sequenceIndex == 0 && o->frameIndex == 0;
                if (remainingHits == 0 || actionTicks >= 150 || renewed) phase = 2;
            }
            CountGrazeAndRearm(0);
            if (contactState != 0) {
                ++Short(1);
                if (Short(1) >= 4 && remainingHits > 0) Short(1) = contactState = 0;
            }
            if (actionTicks % 5 == 0) {
                const float dy = RandomFloat(70) - 35.0f;
                const float dx = RandomFloat(70) - 35.0f;
                SpawnAt(801, x + dx, y + dy, {0.0f, 0.0f, 4.0f}, -1);
            }
            if (phase == 0) {
                SetParameter(1, P(1) - 0.5f);
                if (P(1) <= 0.0f) {
                    SetParameter(1, 0.0f);
                    phase = 1;
                }
            }
            if (phase == 1) {
                HomeOnOpponent(0.0f, 10.0f, 100.0f);
                SetParameter(1, std::min(P(1) + 0.05f, 3.0f));
            } else if (phase == 2) {
                remainingHits = 0;
                scaleX *= 0.9f;
                scaleY *= 0.9f;
                if (Fade(15)) return;
            }
            Aim();
            break;
        }
        case 4:
            if (Fade(10)) return;
            scaleX *= 0.97f;
            scaleY *= 0.97f;
            speedY += 0.5f;
            break;
        default: break;
    }
    Finish();
}

void FeldraObject::UpdateSlash848() {
    const Feldra* o = CharacterObjectEx::Owner();
    if (!o) {
        End();
        return;
    }
    const int16_t s = Seq();
    struct Ride {
        int16_t a1, a2, a3;
        float dx, dy;
    };
    static constexpr Ride kRides[13] = {
        {-1, -1, -1, 0, 0},       {300, -1, -1, 0, 0}, {303, -1, -1, 0, 0}, {301, 320, -1, 30, 120},
        {302, 408, 696, 20, 100}, {304, -1, -1, 0, 0}, {306, -1, -1, 0, 0}, {307, 418, -1, 0, 0},
        {308, -1, -1, 0, 0},      {-1, -1, -1, 0, 0},  {-1, -1, -1, 0, 0},  {-1, -1, -1, 0, 0},
        {321, -1, -1, 30, 120}};
    if ((s >= 1 && s <= 8) || s == 12) {
        const Ride& r = kRides[s];
        facing = o->facing;
        x = o->x + (speedX + r.dx) * static_cast<float>(facing);
        y = o->y + r.dy + speedY;
        const int16_t a = o->actionId;
        if ((a != r.a1 && a != r.a2 && a != r.a3) || o->frameIndex == 0) {
            End();
            return;
        }
    } else if (s == 10) {
        int16_t& phase = Short(0);
        if (phase == 0) {
            if (actionTicks % 2 == 0) {
                const float dy = RandomFloat(60) - 30.0f;
                const float dx = RandomFloat(60) - 30.0f;
                SpawnAt(848, x + dx, y + dy, {0.0f, 0.0f, 11.0f}, 1);
            }
            facing = o->facing;
            speedX = std::max(speedX - 2.0f, 0.0f);
            speedY = std::min(speedY + 0.2f, 0.0f);
            Float(0) += static_cast<float>(facing) * speedX;
            Float(1) += speedY;
            x = o->x + Float(0);
            y = o->y + Float(1);
            if (o->actionId != 305) phase = 1;
        }
        if (phase != 0) {
            scaleX *= 0.9f;
            scaleY *= 0.9f;
            if (++phase > 15) {
                End();
                return;
            }
        }
    } else if (s == 11) {
        speedY += 0.35f;
        scaleX *= 0.98f;
        scaleY *= 0.98f;
        if (Fade(12)) return;
        y += speedY;
    }
    if (o->hitStop != 0) return;
    if (Step()) return;
    if (EntryEnd(12)) return;
    if (sequenceIndex <= 9 && frameIndex == 0 && frameTimer == 0) End();
}

void FeldraObject::UpdateGuardSpark998() {
    Feldra* o = CharacterObjectEx::Owner();
    rotationZ += 5.0f;
    if (o && sequenceIndex == 0) {
        const int16_t a = o->actionId;
        const float f = static_cast<float>(facing);
        if (a >= 154 && a <= 157) {
            x = o->x + 57.0f * f;
            y = o->y + 60.0f;
        } else if (a >= 150 && a <= 153) {
            x = o->x + 57.0f * f;
            y = o->y + 94.0f;
        } else if (a == 158) {
            x = o->x + 57.0f * f;
            y = o->y + 100.0f;
        }
        if (a < 150 || a > 158) {
            NextSequence();
            o->GuardSparkShown() = 0;
        }
    }
    if (sequenceIndex == 1 && Fade(10)) return;
    Step();
}

}  // namespace dorna
