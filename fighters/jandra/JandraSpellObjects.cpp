// JandraObject: the objects of the spell cards, 850..863 (orb and bolts,
// twin ground wave, rolling ball, sky strike, bolt ring, vortex, flight
// trails, landing shock wave, field aura with its bombs, beams).
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/jandra/Jandra.h"

namespace {

bool IsSpellObject(int16_t id) {
    switch (id) {
        case 850:
        case 851:
        case 852:
        case 854:
        case 855:
        case 856:
        case 857:
        case 858:
        case 860:
        case 863: return true;
        default: return false;
    }
}

}  // namespace

void JandraObject::StartPiece() {
    const int16_t s = sequenceIndex;
    if (s == 1 || s == 2 || s == 4) {
        workValues[0] = RandomFloat(11) - 5.0f;
        rotationZ = RandomFloat(360);
        SetScale(s == 4 ? 0.9f + RandomFloat(3) * 0.1f : 0.8f + RandomFloat(6) * 0.1f);
        if (s != 4) VelocityFromParameters();
    } else if (s == 3) {
        workValues[0] = RandomFloat(5) - 2.0f;
        rotationZ = RandomFloat(360);
        SetScale(0.5f + RandomFloat(15) * 0.1f);
    }
}

bool JandraObject::UpdatePiece() {
    switch (sequenceIndex) {
        case 1:
        case 2:
            SetScale(scaleX - 0.001f);
            Spin();
            speedY -= 0.5f;
            FadeOut(4);
            if (x > 1380.0f || x < -100.0f) End();
            Move();
            return true;
        case 3:
        case 4: {
            const bool sliver = sequenceIndex == 4;
            SetScale(sliver ? scaleX + 0.001f : scaleX * 0.995f);
            Spin();
            workValues[0] *= sliver ? 0.95f : 0.99f;
            if (!sliver) workValues[1] -= 0.1f;
            VelocityFromParameters();
            SetP(1, std::max(P(1) * 0.95f, 1.0f));
            if (P(1) == 1.0f) FadeOut(10);
            if (sliver) {
                x += facing * speedX;
                y += 0.15f * speedY;
            } else {
                speedY += workValues[1];
                Move();
            }
            return true;
        }
        case 5:
            SetScale(scaleX + 0.3f);
            FadeOut(20);
            return true;
        case 6:
            SetScale(scaleX * 0.9f);
            FadeOut(30);
            return true;
        default: return false;
    }
}

void JandraObject::Pulse(float step) {
    SetScale(SinDeg(2.0f * actionTicks) * 0.25f + workValues[0]);
    workValues[0] += step;
}

void JandraObject::ShrinkOut() {
    SetScale(scaleX * 0.9f);
    FadeOutThrough(10);
}

void JandraObject::ShardBurst() {
    for (int i = 0; i < 3; ++i) {
        const float a = RandomFloat(360);
        SpawnHere(actionId, a, 5.0f + RandomFloat(10), 3.0f);
    }
    const float a = RandomFloat(360);
    SpawnHere(actionId, a, 4.0f + RandomFloat(5), 2.0f);
}

void JandraObject::SpinningFragment() {
    speedY -= 0.2f;
    Spin();
    workValues[0] *= 0.98f;
    FadeOutThrough(5);
}

void JandraObject::EllipsePlace(const JandraObject& parent) {
    const float a = P(0);
    x = parent.x + facing * parent.scaleX * P(1) * CosDeg(-a);
    y = parent.y + parent.scaleY * P(1) * SinDeg(-a);
    layer = SinDeg(a) >= 0.0f ? -1 : 1;
}

// ---- Starts -------------------------------------------------------------------

bool JandraObject::StartSpellObject() {
    const int16_t id = actionId;
    if (!IsSpellObject(id)) return false;
    if (id == 863) rotationZ = P(0);
    SelectParameterSequence();
    const int16_t s = sequenceIndex;
    JandraObject* parent = parentObject;
    switch (id) {
        case 850:
            if (s <= 3) timeStopExemption = 1;
            if (s == 0) workValues[0] = 0.5f;
            if (s == 1) ShardBurst();
            if (s == 2) StartSparkB();
            if (s == 3) StartShard();
            if (s == 4) StartFlashRing();
            if (s == 5) {
                rotationZ = P(0);
                VelocityFromParameters();
                remainingHits = 1;
            }
            if (s == 8 || s == 9) StartFragment();
            return true;
        case 851:
            if (s == 2) StartSparkB();
            if (s == 5 || s == 6) {
                remainingHits = 0;
                PlaceMask(s == 5 ? 120.0f : 240.0f);
                rotationZ = P(0) + 90.0f;
                SetScale(0.8f + RandomFloat(20) * 0.01f);
            }
            if (s == 8 || s == 9) StartFragment();
            if (s == 10) remainingHits = 1;
            if (s >= 11 && s <= 14) SetScale(0.1f);
            return true;
        case 852:
        case 855:
            if (s == 0) color = (color & 0x00FFFFFFu) | 0x80000000u;
            if (s == 1) {
                ShardBurst();
                SpawnChild3(id, x, y, facing, -1, P(0), P(1), 0.0f);
            }
            if (s == 2) StartSparkB();
            if (s == 3) StartShard();
            if (s == 4) StartFlashRing();
            if (s == 5) {
                VelocityFromParameters();
                speedY *= 0.5f;
                rotationZ = -Atan2Deg(speedY, speedX);
                SetScale(std::fabs(CosDeg(-P(0))) * 0.5f + 0.5f);
                remainingHits = 1;
            }
            if (s >= 8 && s <= 11) StartFragment();
            return true;
        case 854:
            if (s == 0) {
                timeStopExemption = 1;
                SetScale(0.0f);
            }
            if (s == 1) rotationZ = RandomFloat(360);
            if (s == 2) StartSparkB();
            if (s == 3) StartShard();
            if (s == 4) {
                workValues[0] = 0.2f;
                remainingHits = 1;
                SetScale(0.8f + RandomFloat(5) * 0.1f);
            }
            if (s == 8 || s == 9) StartFragment();
            if (s == 12) remainingHits = 1;
            if (s == 14) screenSpace = 1;
            return true;
        case 856:
            if (s == 0) {
                remainingHits = 1;
                scaleX = 1.0f;
                scaleY = 0.25f;
            }
            if (s == 1) {
                if (parent) EllipsePlace(*parent);
                workValues[0] = 6.0f + RandomFloat(50) * 0.1f;
                workValues[1] = 0.5f + RandomFloat(10) * 0.1f;
            }
            if (s == 4) {
                for (int a = 0; a < 360; a += 60) {
                    const float angle = static_cast<float>(a) + RandomFloat(40);
                    SpawnHere(852, angle, 5.0f + RandomFloat(10), 3.0f);
                }
            }
            if (s == 7) {
                rotationZ = RandomFloat(360);
                rotationY = RandomFloat(20) - 10.0f;
                rotationX = RandomFloat(20) + 65.0f;
                if (parent) SetScale((1.0f + RandomFloat(25) * 0.01f) * parent->scaleX);
            }
            if (s == 10 || s == 11) {
                if (parent) EllipsePlace(*parent);
                rotationZ = RandomFloat(360);
                workValues[0] = 5.0f + RandomFloat(30) * 0.1f;
                workValues[1] = 0.5f + RandomFloat(10) * 0.1f;
                workValues[2] = 6.0f - RandomFloat(13);
            }
            return true;
        case 857:
        case 858:
            if (id == 858 && s == 0) remainingHits = 1;
            StartPiece();
            return true;
        case 860:
            if (s == 0) color &= 0x00FFFFFFu;
            if (s == 2) StartSparkB();
            if (s == 4) remainingHits = 1;
            if (s == 6) remainingHits = 0;
            if (s == 8 || s == 9) {
                StartFragment();
                SetScale(1.0f + RandomFloat(100) * 0.01f);
            }
            return true;
        default:  // 863
            if (s == 0) {
                SetSourceRect(0.0f, 0.0f, 0.0f, 256.0f);
                scaleX = 1.0f;
                scaleY = 1.5f;
                remainingHits = 15;
                SpawnChild3(863, x, y, facing, 1, 0.0f, 0.0f, 1.0f);
                SpawnChild3(863, x, y, facing, 1, 0.0f, 0.0f, 2.0f);
            }
            return true;
    }
}

// ---- Updates ------------------------------------------------------------------

bool JandraObject::UpdateSpellObject() {
    const int16_t id = actionId;
    if (!IsSpellObject(id)) return false;
    const int16_t s = sequenceIndex;
    // Debris kinds the ids share.
    const bool fragment = (s == 8 || s == 9) && id != 851 && id != 856;
    if (fragment) {
        UpdateFragment();
    } else if (s == 2 && id != 858 && id != 863 && id != 857) {
        UpdateSparkB();
        return true;
    } else if (s == 3 && id != 857 && id != 858 && id != 860 && id != 863) {
        UpdateShard();
    } else {
        switch (id) {
            case 850: UpdateOrb850(); break;
            case 851: UpdateRunner851(); break;
            case 852:
            case 855: UpdateBall852(); break;
            case 854: UpdateStrike854(); break;
            case 856: UpdateVortex856(); break;
            case 857:
            case 858: UpdatePieces857(); return true;
            case 860: UpdateAura860(); break;
            default: UpdateBeam863(); return true;
        }
    }
    if (!alive) return true;
    if (id == 850 && BoundsA()) return true;
    if ((id == 852 || id == 854 || id == 855 || id == 856) && BoundsB()) return true;
    MoveAnimate();
    return true;
}

void JandraObject::UpdateOrb850() {
    const Jandra* o = Owner();
    switch (sequenceIndex) {
        case 0:
            if (workCounters[0] == 0) {
                if (o && (o->actionId == 600 || o->actionId == 650) && o->sequenceIndex < 2) {
                    OwnerSpawnPoint(x, y);
                    Pulse(0.01f);
                    if (actionTicks % 10 == 0) {
                        const float dy = RandomFloat(100);
                        const float dx = RandomFloat(100);
                        Spawn(850, x + 50.0f - dx, y + 50.0f - dy, 0.0f, 0.0f, 1.0f);
                    }
                } else {
                    workCounters[0] = 1;
                }
            } else {
                ShrinkOut();
            }
            return;
        case 1:
        case 4: UpdateFlash(); return;
        case 5:
            if (contactState == 5 || BreakOnOwnerHit(0, 0, 4)) {
                End();
                return;
            }
            if (contactState != 0) {
                Se(1);
                Shatter(4, 850);
                End();
            }
            return;
        default: return;
    }
}

void JandraObject::UpdateRunner851() {
    const int16_t s = sequenceIndex;
    if (s == 10) {
        x += 30.0f * facing;
        y = GetGroundHeight();
        if (x >= 1380.0f || x < -100.0f) {
            End();
            return;
        }
        if (actionTicks % 4 == 0) {
            const float a = 4.0f * actionTicks;
            const int8_t first = SinDeg(a) <= 0.0f ? 1 : -1;
            Spawn(851, x + facing * CosDeg(-a) * 150.0f, y + SinDeg(-a) * 25.0f, a, 3.0f, 2.0f, 0,
                  first);
            const float b = a + 180.0f;
            Spawn(851, x + facing * CosDeg(-b) * 150.0f, y + SinDeg(-b) * 25.0f, b, 3.0f, 2.0f, 0,
                  static_cast<int8_t>(-first));
        }
        if (actionTicks % 3 == 0) {
            float p0 = -85.0f - RandomFloat(10);
            float d = RandomFloat(40) - 20.0f;
            float ox = RandomFloat(150) - 75.0f;
            Spawn(851, x + ox, y + d - 120.0f, p0, 30.0f, 5.0f, 0, d > 0.0f ? -1 : 1);
            p0 = -85.0f - RandomFloat(10);
            d = RandomFloat(20) - 10.0f;
            ox = RandomFloat(100) - 50.0f;
            Spawn(851, x + ox, y + d - 240.0f, p0, 6.0f, 6.0f, 0, d > 0.0f ? -1 : 1);
            const float p1 = 1.0f + RandomFloat(5) * 0.1f;
            const float p2 = 11.0f + RandomFloat(4);
            d = RandomFloat(10) - 5.0f;
            ox = RandomFloat(100) - 50.0f;
            Spawn(851, x + ox, y + d, 0.0f, p1, p2);
        }
        return;
    }
    if (s == 5 || s == 6) {
        if (contactState == 5) {
            End();
            return;
        }
        const float limit = s == 5 ? 100.0f : 230.0f;
        const float step = s == 5 ? 20.0f : 50.0f;
        if (workValues[0] <= scaleX * limit) {
            workValues[0] += step;
            x += facing * CosDeg(-P(0)) * step;
            y += SinDeg(-P(0)) * step;
        } else {
            remainingHits = 0;
        }
        if (actionTicks >= P(1)) {
            const int n = s == 5 ? 3 : 4;
            for (int i = 0; i < n; ++i) {
                const float a = -RandomFloat(180);
                const float v = 10.0f + RandomFloat(10);
                const float seq = RandomInt(100) < 50 ? 9.0f : 8.0f;
                const float dy = RandomFloat(s == 5 ? 100 : 150);
                const float dx = 20.0f - RandomFloat(40);
                Spawn(851, x + dx, y + dy, a, v, seq);
            }
            End();
        }
        return;
    }
    if (s == 8 || s == 9) {
        speedY -= 0.5f;
        Spin();
        FadeOutThrough(10);
        Bounce();
        return;
    }
    if (s >= 11 && s <= 14) {
        if (actionTicks < 60) {
            SetScale(std::min(scaleX + 0.1f, P(1)));
        } else {
            SetScale(scaleX - 0.005f);
            FadeOutThrough(6);
        }
    }
}

void JandraObject::BoltPair(int16_t id, float a, float cx, float cy) {
    const float px = cx + facing * CosDeg(-a) * 80.0f;
    const float py = cy + SinDeg(-a) * 20.0f;
    Spawn(id, px, py, a, 10.0f, 5.0f);
    Spawn(id, px, py, a, 10.0f, 4.0f);
}

void JandraObject::UpdateBall852() {
    const int16_t id = actionId;
    JandraObject* parent = parentObject;
    switch (sequenceIndex) {
        case 1:
            VelocityFromParameters();
            if (actionTicks % 6 == 0) {
                const float a = RandomFloat(360);
                SpawnHere(id, a, 1.0f + RandomFloat(3), 2.0f);
            }
            if (actionTicks % 12 == 0) {
                const float a = RandomFloat(360);
                const float v = 8.0f + RandomFloat(10);
                SpawnHere(id, a, v, RandomInt(10) >= 5 ? 11.0f : 10.0f);
            }
            if (actionTicks % 15 == 0) SpawnChild3(id, x, y, facing, 1, 0.0f, 0.0f, 7.0f);
            if (actionTicks % 3 == 0 && workValues[0] <= 36.0f && actionTicks > 14) {
                BoltPair(id, workValues[0] * 20.0f, x, y);
                workValues[0] += 1.0f;
            }
            if (actionTicks >= 120) {
                Se(15);
                for (int i = 0; i < 18; ++i) BoltPair(id, 20.0f * i, x, y);
                End();
            }
            return;
        case 0:
            if (workCounters[0] == 0) {
                if (parent) {
                    x = parent->x;
                    y = parent->y;
                    SetScale(1.0f + 0.3f * SinDeg(static_cast<float>(actionTicks)));
                } else {
                    workCounters[0] = 1;
                }
            } else {
                ShrinkOut();
            }
            return;
        case 4: UpdateFlash(); return;
        case 5:
            if (contactState == 5) {
                End();
                return;
            }
            if (contactState != 0) {
                if (id == 852) Se(1);
                Shatter(3, id);
                End();
                return;
            }
            if (actionTicks > (id == 852 ? 29 : 11)) {
                remainingHits = 0;
                SetScale(scaleX * 0.98f);
                FadeOutThrough(15);
            }
            return;
        case 7:
            SetScale(scaleX + 0.05f);
            FadeOutThrough(10);
            if (parent) {
                x = parent->x;
                y = parent->y;
            }
            return;
        case 10:
        case 11: SpinningFragment(); return;
        default: return;
    }
}

void JandraObject::TiltImpact() {
    rotationX = RandomFloat(60) - 30.0f;
    rotationY = RandomFloat(60) - 30.0f;
    SelectSequence(7);
}

void JandraObject::UpdateStrike854() {
    const Jandra* o = Owner();
    JandraObject* parent = parentObject;
    const bool casting = o && o->actionId == 604;
    auto outside = [this] { return x > 1380.0f || x < -100.0f || y < -300.0f || y > 800.0f; };
    switch (sequenceIndex) {
        case 0:
            if (workCounters[0] == 0 && casting) {
                if (o->sequenceIndex >= 1) {
                    timeStopExemption = 0;
                    SpawnHere(854, RandomFloat(360), 25.0f, 4.0f);
                    if (actionTicks % 10 == 0) SpawnChild3(854, x, y, facing, 1, 0.0f, 0.0f, 1.0f);
                    if (actionTicks % 6 == 0) {
                        Se(102);
                        const float a = RandomFloat(360);
                        SpawnHere(854, a, 4.0f + RandomFloat(4), 2.0f);
                    }
                    if (actionTicks % 12 == 0) {
                        const float a = RandomFloat(360);
                        SpawnHere(854, a, 8.0f + RandomFloat(10), 3.0f);
                    }
                }
                if (o->sequenceIndex < 2 || o->frameIndex < 9) {
                    OwnerSpawnPoint(x, y);
                    SetScale(std::min(scaleX + 0.1f, 1.0f));
                } else {
                    workCounters[0] = 1;
                }
            } else if (workCounters[0] == 0) {
                workCounters[0] = 1;
            } else {
                ShrinkOut();
            }
            return;
        case 1:
            SetScale(scaleX + 0.3f);
            FadeOutThrough(10);
            if (parent) {
                x = parent->x;
                y = parent->y;
            }
            return;
        case 4:
            VelocityFromParameters();
            SetP(1, std::max(P(1) * 0.98f, 3.0f));
            if (contactState == 5) {
                End();
                return;
            }
            if (contactState == 4 || contactState == 6) {
                TiltImpact();
                return;
            }
            if (outside()) {
                End();
                return;
            }
            if (casting) {
                if (workCounters[0] == 0 && o->sequenceIndex == 2 && o->actionWork1 == 1) {
                    speedX = speedY = 0.0f;
                    SetP(1, 0.0f);
                    SelectSequence(5);
                    return;
                }
            } else {
                workCounters[0] = 1;
            }
            return;
        case 5:
            if (actionTicks >= 90) {
                SelectSequence(6);
                SetP(0, RandomFloat(360));
                ArmHits(1);
            }
            return;
        case 6:
            VelocityFromParameters();
            SetP(1, P(1) + 0.1f);
            if (contactState == 5) {
                End();
                return;
            }
            if (contactState != 0) {
                TiltImpact();
                return;
            }
            if (outside()) End();
            return;
        case 7:
            SetScale(scaleX + workValues[0]);
            workValues[0] *= 0.92f;
            speedX = speedY = 0.0f;
            if (actionTicks > 14) FadeOutThrough(10);
            return;
        case 12:
            SetScale(scaleX * 0.99f);
            if (actionTicks > 4) {
                remainingHits = 0;
                FadeOutThrough(8);
            }
            return;
        case 13:
            SetScale(scaleX + 0.6f);
            for (int i = 0; i < 3; ++i) {
                const float a = RandomFloat(360);
                const float seq = RandomInt(10) >= 6 ? 9.0f : 8.0f;
                const float d = scaleX * 60.0f - RandomFloat(50);
                Spawn(854, x + facing * CosDeg(-a) * d, y + SinDeg(-a) * d, a, 0.0f, seq);
            }
            if (actionTicks > 19) FadeOutThrough(10);
            return;
        case 14:
            SetScale(scaleX + P(1));
            SetP(1, P(1) * 0.92f);
            if (actionTicks > 9) FadeOutThrough(4);
            return;
        default: return;
    }
}

void JandraObject::UpdateVortex856() {
    const Jandra* o = Owner();
    JandraObject* parent = parentObject;
    switch (sequenceIndex) {
        case 0: {
            if (workCounters[0] != 0) {
                SetScale(scaleX * 1.005f);
                FadeOutThrough(8);
                return;
            }
            if (o) {
                x = o->x;
                y = o->y + 115.0f;
            }
            const bool active = o && o->actionId == 606 && o->sequenceIndex != 0 &&
                                (o->sequenceIndex != 4 || o->actionTicks < 120);
            if (!active) {
                workCounters[0] = 1;
                return;
            }
            scaleX = std::min(scaleX + 0.1f, 10.0f);
            scaleY = scaleX * 0.3f;
            SetHitRect(static_cast<int32_t>(-80.0f * scaleX), static_cast<int32_t>(80.0f * scaleY),
                       static_cast<int32_t>(80.0f * scaleX), static_cast<int32_t>(-80.0f * scaleY),
                       0, 0, 0);
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            if (contactState != 0 && ++workCounters[1] >= 8) {
                workCounters[1] = 0;
                ArmHits(1);
            }
            if (actionTicks % 2 == 0) {
                const float a = RandomFloat(360);
                SpawnChild3(856, x, y, facing, SinDeg(a) >= 0.0f ? -1 : 1, a,
                            25.0f + RandomFloat(75), 1.0f);
            }
            if (actionTicks % 18 == 0) {
                const float dy = RandomFloat(200) - 100.0f;
                const float dx = RandomFloat(200) - 100.0f;
                SpawnChild3(856, x + dx * scaleX, y + dy * scaleY, facing, -1, 0.0f, 0.0f, 4.0f);
            }
            if (actionTicks % 12 == 0) {
                const float a = RandomFloat(360);
                const float d = 25.0f + RandomFloat(75);
                const float seq = RandomInt(100) >= 50 ? 11.0f : 10.0f;
                SpawnChild3(856, x, y, facing, SinDeg(a) >= 0.0f ? -1 : 1, a, d, seq);
            }
            if (actionTicks % 8 == 0) {
                const float a = RandomFloat(360);
                const float d = 50.0f + RandomFloat(50);
                const int8_t f = RandomInt(100) >= 50 ? -1 : 1;
                SpawnChild3(856, x, y, f, 1, a, d, 7.0f);
            }
            return;
        }
        case 1:
            if (!parent) {
                End();
                return;
            }
            SetP(0, P(0) + workValues[0]);
            EllipsePlace(*parent);
            {
                const float sn = SinDeg(-P(0));
                scaleY = (1.0f - 0.3f * sn) * workValues[1];
                scaleX = scaleY * (std::fabs(sn) + 1.0f);
            }
            workValues[1] *= 0.95f;
            FadeOut(9);
            return;
        case 4:
            SetScale(scaleX * 0.8f);
            FadeOutThrough(20);
            return;
        case 7:
            rotationZ += 12.0f;
            SetScale(scaleX + 0.01f);
            FadeOutThrough(15);
            if (parent) {
                x = parent->x;
                y = parent->y;
            }
            return;
        case 10:
        case 11:
            if (!parent) {
                End();
                return;
            }
            rotationZ += workValues[2];
            SetP(0, P(0) + workValues[0]);
            EllipsePlace(*parent);
            workValues[1] *= 0.999f;
            FadeOut(9);
            return;
        default: return;
    }
}

void JandraObject::UpdatePieces857() {
    const Jandra* o = Owner();
    const int16_t id = actionId;
    const int32_t a = OwnerAction();
    if (!UpdatePiece()) UpdateTrail857(o, a);
    if (!alive) return;
    if (id == 857) {
        if (a == 607 && o->sequenceIndex == 2 && o->hitStop > 0) return;
        AdvanceOrEnd();
        return;
    }
    AdvanceOrEnd();
    if (alive && sequenceIndex == 0 && frameTimer == 0 && frameIndex == 1) BurstWave858();
}

void JandraObject::UpdateTrail857(const Jandra* o, int32_t a) {
    const int16_t id = actionId;
    switch (sequenceIndex) {
        case 0:
            if (id != 858) break;
            if (workCounters[0] == 0) {
                // The wave of action 607 lives as 608's does (the ending test
                // accepts both landings).
                if (a != 607 && a != 608) {
                    End();
                    return;
                }
                x = o->x;
                y = o->y;
                if (o->frameIndex == 10) workCounters[0] = 1;
            } else {
                FadeOut(10);
            }
            break;
        case 7:
            if (id == 857) {
                if (a != 607 || o->sequenceIndex != 1) {
                    End();
                    return;
                }
                x = o->x;
                y = o->y;
            }
            break;
        case 9:
            if (id == 857) {
                if (a != 607 || o->sequenceIndex != 2 || o->frameIndex > 10) {
                    End();
                    return;
                }
                x = o->x;
                y = o->y;
            }
            break;
        default: break;
    }
}

void JandraObject::BurstWave858() {
    for (int i = 0; i < 16; ++i) {
        const float a = -10.0f - RandomFloat(160);
        const float v = 10.0f + RandomFloat(4);
        const float seq = RandomInt(100) > 50 ? 2.0f : 1.0f;
        Spawn(858, x + facing * (CosDeg(-a) * 135.0f + 200.0f), y, a, v, seq);
    }
    float a = 0.0f, v = 0.0f;
    for (int i = 0; i < 8; ++i) {
        a = 22.5f + 45.0f * i;
        v = 16.0f + RandomFloat(4);
        Spawn(858, x + facing * (CosDeg(-a) * 80.0f + 200.0f), y + SinDeg(-a) * 15.0f, a, v, 4.0f,
              0, SinDeg(a) >= 0.0f ? -1 : 1);
    }
    Spawn(858, x + 200.0f * facing, y, a, v, 5.0f, 0, -1);
}

void JandraObject::UpdateAura860() {
    const Jandra* o = Owner();
    switch (sequenceIndex) {
        case 0:
            if (o) {
                x = o->x;
                y = o->y + 110.0f;
            }
            SetScale(std::min(scaleX + 0.05f, 2.0f));
            if (workCounters[0] == 0) {
                const uint32_t alpha = color >> 24;
                color = (color & 0x00FFFFFFu) | (std::min(alpha + 10u, 255u) << 24);
                if (!o || o->spellEffectTimer < 1) workCounters[0] = 1;
                if (actionTicks % 8 == 0) {
                    const float a = RandomFloat(360);
                    Spawn(860, x, y, a, RandomFloat(5), 2.0f, 0, -1);
                    if (o && o->actionId != 610) Spawn(860, x, y, 0.0f, 0.0f, 6.0f, 0, -1);
                }
            } else {
                SetScale(scaleX * 0.98f);
                FadeOut(10);
            }
            return;
        case 4: UpdateFlash(); return;
        case 6:
            if (actionTicks % 15 == 0) {
                const float a = RandomFloat(360);
                Spawn(860, x, y, a, RandomFloat(5), 2.0f, 0, -1);
            }
            if (actionTicks > 59) {
                SpawnHere(860, 0.0f, 0.0f, 4.0f);
                for (int i = 0; i < 12; ++i) {
                    const float p0 = -RandomFloat(360);
                    const float p1 = 8.0f + RandomFloat(7);
                    const float seq = RandomInt(10) >= 6 ? 9.0f : 8.0f;
                    Spawn(860, x + facing * 5.0f * p1 * scaleX * CosDeg(-p0),
                          y + 100.0f + 5.0f * p1 * scaleY * SinDeg(-p0), p0, p1, seq);
                }
                for (int i = 0; i < 6; ++i) {
                    const float a = 60.0f * i - RandomFloat(30);
                    const float v = 13.0f + RandomFloat(2);
                    Spawn(860, x + facing * 50.0f * CosDeg(-a), y + 100.0f + 50.0f * SinDeg(-a), a,
                          v, 2.0f);
                }
                End();
            }
            return;
        default: return;
    }
}

void JandraObject::UpdateBeam863() {
    const Jandra* o = Owner();
    JandraObject* parent = parentObject;
    switch (sequenceIndex) {
        case 0: {
            float& length = workValues[1];
            length += 35.0f;
            const int32_t a = OwnerAction();
            const bool casting = a == 613 || a == 663;
            if (!casting || o->sequenceIndex > 3) workCounters[4] = 1;
            if (workCounters[4] == 0)
                OwnerSpawnPoint(x, y);
            else
                VelocityFromParameters();
            if (workCounters[0] == 0) {
                SetHitRect(0, static_cast<int32_t>(20.0f * scaleY), static_cast<int32_t>(length),
                           static_cast<int32_t>(-20.0f * scaleY), TruncToInt16(P(0)), 0, 0);
                CountHitAndRearm(0);
                RearmUnlessOverpowered(2, workCounters[1]);
                if (remainingHits < 1 || actionTicks > 299) {
                    workCounters[0] = 1;
                    return;
                }
            } else {
                if (NarrowOut(0.05f)) return;
            }
            // A released beam that hits nothing would otherwise fly for ever.
            if (workCounters[4] != 0 && BoundsB()) return;
            MoveAnimate();
            SetSourceRect(0.0f, 0.0f, length, 256.0f);
            return;
        }
        case 1:
            rotationZ = RandomFloat(360);
            if (!parent) {
                SetScale(scaleX * 0.85f);
                if (scaleX < 0.01f) End();
            } else {
                x = parent->x;
                y = parent->y;
                if (parent->workCounters[0] != 0) {
                    SetScale(scaleX * 0.85f);
                    if (scaleX < 0.05f) End();
                }
            }
            break;
        case 2:
            rotationZ = RandomFloat(360);
            if (!parent) {
                End();
                return;
            }
            x = parent->x + parent->facing * CosDeg(-parent->rotationZ) * parent->workValues[1];
            y = parent->y + SinDeg(-parent->rotationZ) * parent->workValues[1];
            if (parent->workCounters[0] != 0) {
                SetScale(scaleX * 0.8f);
                if (scaleY <= 0.05f) End();
            }
            break;
        default: break;
    }
    if (alive) AdvanceOrEnd();
}
