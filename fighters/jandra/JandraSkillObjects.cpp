// JandraObject: the objects of the skill-card specials, 810..827 (charge
// aura and shot, ground wave and pillars, beams, rolling ball, charge glow,
// boulder, seeking orb, grab, short-range shots, spikes, leap decorations).
#include <algorithm>
#include <cmath>

#include "common/battle/Environment.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/jandra/Jandra.h"

namespace {

int16_t TruncAngle(float a) { return TruncToInt16(a); }

}  // namespace

// ---- Shared start and frame cases ---------------------------------------------------

void JandraObject::SparkBurst() {
    for (int i = 0; i < 3; ++i) {
        const float a = RandomFloat(360);
        SpawnHere(810, a, 5.0f + RandomFloat(10), 3.0f);
    }
    const float a = RandomFloat(360);
    SpawnHere(810, a, 4.0f + RandomFloat(5), 2.0f);
}

void JandraObject::RingBurst() {
    for (int k = 0; k < 360; k += 60) {
        const float a = static_cast<float>(k) + RandomFloat(40);
        SpawnHere(810, a, 5.0f + RandomFloat(10), 3.0f);
    }
}

void JandraObject::StartSplinter(float s0, int32_t n) {
    VelocityFromParameters();
    rotationZ = RandomFloat(360);
    workValues[0] = RandomFloat(12) - 6.0f;
    workCounters[0] = static_cast<int16_t>(RandomInt(10));
    SetScale(s0 + RandomFloat(n) * 0.01f);
}

void JandraObject::UpdateSplinter() {
    speedY -= 0.2f;
    Spin();
    FadeOutThrough(10);
    Bounce();
    MoveAnimate();
}

void JandraObject::SkillBlast(int32_t c, float s, int32_t d, float t, float h, int16_t pieces) {
    const int16_t id = pieces != 0 ? pieces : actionId;
    for (int32_t i = 0; i < c; ++i) {
        const float a = -RandomFloat(360);
        const float v = s + RandomFloat(7);
        const int32_t k = RandomInt(10);
        Spawn(id, x + facing * 5.0f * v * scaleX * CosDeg(-a),
              y + 5.0f * v * scaleY * SinDeg(-a) + h, a, v, k > 5 ? 9.0f : 8.0f);
    }
    for (int32_t i = 0; i < d; ++i) {
        const float b = 45.0f * i - RandomFloat(30);
        Spawn(id, x + facing * 50.0f * CosDeg(-b), y + 50.0f * SinDeg(-b) + h, b,
              t + RandomFloat(2), 2.0f);
    }
}

void JandraObject::CircleSpark(int16_t id) {
    const float a = -RandomFloat(360);
    const float v = 5.0f + RandomFloat(5);
    Spawn(id, x + facing * 50.0f * CosDeg(-a), y + 50.0f * SinDeg(-a), a, v, 2.0f);
}

float JandraObject::SplinterBase(int32_t& n) const {
    switch (actionId) {
        case 815:
        case 816:
        case 817: n = 100; return 1.0f;
        case 820:
        case 822: n = 125; return 0.25f;
        default: n = 80; return 0.8f;
    }
}

// ---- Starts -------------------------------------------------------------------

bool JandraObject::StartSkillObject() {
    const int16_t id = actionId;
    if (!IsSkillCardObject(id)) return false;
    if (id == 820) remainingHits = 1;
    SelectParameterSequence();
    // The glows 816 and 817 keep the level they were given.
    if (id != 816 && id != 817) bonusIndex = SkillCardSlotOfObject(id);
    const int16_t s = sequenceIndex;
    const Jandra* o = Owner();
    if (s == 8 || s == 9) {
        int32_t n = 80;
        const float s0 = SplinterBase(n);
        StartSplinter(s0, n);
        return true;
    }
    switch (id) {
        case 810:
            if (s == 0) workValues[0] = 0.5f;
            if (s == 1) SparkBurst();
            if (s == 2) StartSparkB();
            if (s == 3) StartShard();
            if (s == 4) RingBurst();
            if (s == 5) {
                rotationZ = P(0);
                VelocityFromParameters();
                remainingHits = 1;
            }
            return true;
        case 811:
            if (s == 2) StartSparkB();
            if (s == 3) StartShard();
            if (s == 4) RingBurst();
            if (s == 5 || s == 6) {
                remainingHits = 0;
                PlaceMask(s == 5 ? 120.0f : 240.0f);
                rotationZ = P(0) + 90.0f;
                SetScale(0.8f + RandomFloat(20) * 0.01f);
            }
            if (s == 11) remainingHits = 1;
            return true;
        case 812:
            rotationZ = P(0);
            if (s == 0) {
                const int32_t level = o ? o->CardLevel(108) : 0;
                workValues[0] = level >= 4 ? 600.0f : level >= 2 ? 450.0f : 300.0f;
                SetSourceRect(0.0f, 0.0f, 0.0f, 256.0f);
                SetScale(1.0f);
                remainingHits = 1;
                SpawnChild3(812, x, y, facing, 1, 0.0f, 0.0f, 1.0f);
                SpawnChild3(812, x, y, facing, 1, 0.0f, 0.0f, 2.0f);
            }
            return true;
        case 815:
            if (s == 1) SparkBurst();
            if (s == 2) StartSparkB();
            if (s == 3) StartShard();
            if (s == 4) RingBurst();
            if (s == 5 || s == 6) remainingHits = 0;
            return true;
        case 816:
        case 817:
            if (s == 2) StartSparkB();
            if (s == 3) StartShard();
            if (s == 5 || s == 6) remainingHits = 0;
            return true;
        case 820:
            if (s == 1) SparkBurst();
            if (s == 5) {
                SetScale(0.25f);
                remainingHits = 0;
            }
            if (s == 6) {
                remainingHits = 1;
                rotationZ = RandomFloat(360);
                VelocityFromParameters();
            }
            return true;
        case 821:
            switch (s) {
                case 0: VelocityFromParameters(); break;
                case 1: rotationZ = P(0); break;
                case 2:
                    SetScale(0.1f);
                    rotationZ = P(0);
                    break;
                case 3:
                    rotationZ = P(0);
                    VelocityFromParameters();
                    remainingHits = 1;
                    break;
                case 4:
                case 5:
                    VelocityFromParameters();
                    rotationZ = RandomFloat(360);
                    workValues[0] = RandomFloat(20) - 10.0f;
                    workCounters[0] = static_cast<int16_t>(RandomInt(10));
                    SetScale(0.8f + RandomFloat(80) * 0.01f);
                    break;
                case 6: StartSparkB(); break;
                default: break;
            }
            return true;
        case 822:
            switch (s) {
                case 0:
                    remainingHits = 1;
                    VelocityFromParameters();
                    break;
                case 1: SparkBurst(); break;
                case 2: StartSparkB(); break;
                case 3: StartShard(); break;
                case 5:
                    speedY = 4.0f;
                    RingBurst();
                    if (target) {
                        target->SetAction(102);
                        target->ClearVelocity();
                    }
                    break;
                case 6:
                    remainingHits = 1;
                    rotationZ = RandomFloat(360);
                    VelocityFromParameters();
                    break;
                default: break;
            }
            return true;
        case 825:
            if (s == 0) remainingHits = 1;
            if (s == 1 || s == 2) StartPuff(0.5f + RandomFloat(15) * 0.1f);
            if (s == 3) StartSparkA();
            if (s == 4) StartSparkB();
            return true;
        case 826:
            if (s == 3) StartShard();
            if (s == 4) RingBurst();
            if (s == 6) {
                remainingHits = 0;
                PlaceMask(120.0f);
                rotationZ = P(0);
                scaleX = 0.8f + RandomFloat(20) * 0.01f;
                scaleY = scaleX * 0.5f;
            }
            return true;
        default:  // 827
            StartPiece();
            return true;
    }
}

void JandraObject::PlaceMask(float height) {
    SetMaskSprite(995);
    if (!maskSprite) return;
    maskSprite->x = x;
    maskSprite->y = y + height;
    maskSprite->scaleX = maskSprite->scaleY = 10.0f;
    maskSprite->facing = facing;
}

// ---- Updates ------------------------------------------------------------------

bool JandraObject::UpdateSkillObject() {
    const int16_t id = actionId;
    if (!IsSkillCardObject(id)) return false;
    const int16_t s = sequenceIndex;
    // The debris every skill object shares.
    if (s == 8 || s == 9) {
        UpdateSplinter();
        return true;
    }
    const bool sparkB = s == 2 && (id == 810 || id == 811 || id == 815 || id == 816 || id == 817 ||
                                   id == 820 || id == 822);
    if (sparkB || (s == 6 && id == 821) || (s == 4 && id == 825)) {
        UpdateSparkB();
        return true;
    }
    const bool shard = s == 3 && id != 821 && id != 825 && id != 827;
    if (shard) {
        UpdateShard();
        MoveAnimate();
        return true;
    }
    switch (id) {
        case 810: UpdateAura810(); break;
        case 811: UpdateWave811(); break;
        case 812: UpdateBeam812(); break;
        case 815: UpdateBall815(); break;
        case 816:
        case 817: UpdateGlow816(); break;
        case 820: UpdateBoulder820(); break;
        case 821: UpdateOrb821(); break;
        case 822: UpdateGrab822(); break;
        case 825: UpdateShot825(); break;
        case 826: UpdateSpike826(); break;
        default: UpdateDecoration827(); break;
    }
    return true;
}

void JandraObject::UpdateAura810() {
    const Jandra* o = Owner();
    switch (sequenceIndex) {
        case 0:
            if (workCounters[0] == 0) {
                if (!o || o->actionId < 500 || o->actionId > 503 || o->sequenceIndex > 1) {
                    workCounters[0] = 1;
                } else {
                    x = o->x;
                    y = o->y + 220.0f;
                    SetScale(SinDeg(2.0f * actionTicks) * 0.25f + workValues[0]);
                    workValues[0] += 0.01f;
                    // The charging action keeps its counter at 10 or below.
                    const int32_t every = std::max(17 - o->actionWork1, 1);
                    if (actionTicks % every == 0) {
                        const float dy = RandomFloat(100);
                        const float dx = RandomFloat(100);
                        Spawn(810, x + 50.0f - dx, y + 50.0f - dy, 0.0f, 0.0f, 1.0f);
                    }
                }
            } else {
                SetScale(scaleX * 0.9f);
                FadeOutThrough(10);
            }
            break;
        case 1:
        case 4: UpdateFlash(); break;
        case 5:
            if (contactState == 5 || BreakOnOwnerHit(0, 0, 4)) {
                End();
                return;
            }
            if (contactState != 0) {
                Se(1);
                for (int i = 0; i < 4; ++i) {
                    const float a = -RandomFloat(180);
                    const float v = 5.0f + RandomFloat(5);
                    SpawnHere(810, a, v, RandomInt(10) > 5 ? 9.0f : 8.0f);
                }
                End();
                return;
            }
            break;
        default: break;
    }
    if (!alive || BoundsA()) return;
    MoveAnimate();
}

void JandraObject::UpdateWave811() {
    const Jandra* o = Owner();
    const int16_t s = sequenceIndex;
    if (s == 4) {
        SetScale(scaleX + 0.2f);
        FadeOutThrough(20);
    } else if (s == 5 || s == 6) {
        if (contactState == 5) {
            End();
            return;
        }
        const float limit = s == 5 ? 100.0f : 230.0f;
        const float step = s == 5 ? 20.0f : 50.0f;
        if (workValues[0] <= limit * scaleX) {
            workValues[0] += step;
            x += facing * step * CosDeg(-P(0));
            y += step * SinDeg(-P(0));
        }
        if (actionTicks >= P(1)) {
            SetScale(scaleX * (s == 5 ? 0.99f : 0.98f));
            FadeOut(7);
        }
    } else if (s == 10) {
        if (BreakOnOwnerHit(0, 0, 0) || (target && target->health < 1)) {
            End();
            return;
        }
        const int32_t level = o ? o->CardLevel(104) : 0;
        const bool replaced =
            o && (o->actionId == 505 || o->actionId == 506) && o->sequenceIndex == 0;
        if (actionTicks >= (level + 4) * 60 || replaced) {
            End();
            return;
        }
        if (actionTicks % 6 == 0) {
            const float a = 4.0f * actionTicks;
            for (float b : {a, a + 180.0f}) {
                const int8_t l = SinDeg(b) <= 0.0f ? 1 : -1;
                Spawn(811, x + facing * 150.0f * CosDeg(-b), y + 25.0f * SinDeg(-b), b, 3.0f, 2.0f,
                      0, l);
            }
        }
        if (target && std::fabs(target->x - x) < 150.0f && std::fabs(target->y - y) < 100.0f) {
            Se(7);
            float p = 0.0f;
            for (int i = 0; i < 6; ++i) {
                p = -85.0f - RandomFloat(10);
                const float e = RandomFloat(40) - 20.0f;
                const float q = RandomFloat(100);
                Spawn(811, x - 175.0f + q + 50.0f * i, y - 120.0f + e, p, 30.0f, 5.0f, 0,
                      e > 0.0f ? -1 : 1);
            }
            for (int i = 0; i < 3; ++i) {
                p = -85.0f - RandomFloat(10);
                const float e = RandomFloat(20) - 10.0f;
                const float q = RandomFloat(60);
                Spawn(811, x - 130.0f + q + 100.0f * i, y - 240.0f + e, p, 30.0f, 6.0f, 0,
                      e > 0.0f ? -1 : 1);
            }
            SpawnHere(811, p, 30.0f, 11.0f);
            End();
            return;
        }
    } else if (s == 11) {
        if (actionTicks > 9) {
            End();
            return;
        }
    }
    if (alive) MoveAnimate();
}

void JandraObject::UpdateBeam812() {
    JandraObject* parent = parentObject;
    switch (sequenceIndex) {
        case 0: {
            float& length = workValues[1];
            if (length + 15.0f > workValues[0]) {
                length = workValues[0];
                VelocityFromParameters();
            } else {
                length += 15.0f;
            }
            if (workCounters[0] == 0) {
                SetHitRect(0, static_cast<int32_t>(20.0f * scaleY), static_cast<int32_t>(length),
                           static_cast<int32_t>(-20.0f * scaleY), TruncAngle(P(0)), 0, 0);
                CountHitAndRearm(0);
                if (contactState != 0 && ++workCounters[1] >= 3) {
                    workCounters[1] = 0;
                    contactState = 0;
                }
                if (remainingHits <= 0) {
                    workCounters[0] = 1;
                    return;
                }
                if (Owner() && Owner()->IsInHitReaction()) {
                    End();
                    return;
                }
            } else {
                if (NarrowOut(0.05f)) return;
            }
            // A beam that never connects would travel on for ever: it ends
            // once it is well off the stage.
            if (BoundsB()) return;
            MoveAnimate();
            SetSourceRect(0.0f, 0.0f, length, 256.0f);
            return;
        }
        case 1:
            rotationZ = RandomFloat(360);
            if (BreakOnOwnerHit(0, 0, 2)) {
                End();
                return;
            }
            if (parent) {
                x = parent->x;
                y = parent->y;
                if (parent->workCounters[0] != 0) {
                    SetScale(scaleX * 0.85f);
                    if (scaleX < 0.05f) End();
                }
            } else {
                SetScale(scaleX * 0.85f);
                if (scaleX < 0.01f) End();
            }
            break;
        case 2:
            rotationZ = RandomFloat(360);
            if (BreakOnOwnerHit(0, 1, 4) || !parent) {
                End();
                return;
            }
            x = parent->x + parent->facing * CosDeg(-parent->rotationZ) * parent->workValues[1];
            y = parent->y + SinDeg(-parent->rotationZ) * parent->workValues[1];
            if (parent->workCounters[0] != 0) {
                SetScale(scaleX * 0.8f);
                if (scaleX <= 0.05f) End();
            }
            break;
        default: break;
    }
    if (alive) AdvanceOrEnd();
}

void JandraObject::ExplodeBall815() {
    SkillBlast(12, 3.0f, 8, 8.0f, 0.0f);
    Se(10);
    End();
    Jandra* o = Owner();
    if (o && (o->actionId == 520 || o->actionId == 521)) o->actionWork1 = 1;
}

void JandraObject::UpdateBall815() {
    Jandra* o = Owner();
    const int16_t s = sequenceIndex;
    if (s == 0) {
        JandraObject* parent = parentObject;
        if (!parent) {
            End();
            return;
        }
        x = parent->x;
        y = parent->y;
        SetScale(parent->scaleX);
    } else if (s == 1 || s == 4) {
        UpdateFlash();
    } else if (s == 5 || s == 6) {
        if (o) rotationZ += o->speedX / (310.0f * scaleX) * 360.0f;
        if (contactState == 5) {
            End();
            return;
        }
        const bool rushing = o && (o->actionId == 520 || o->actionId == 521);
        if (rushing) {
            if (o->sequenceIndex == 1 && workCounters[0] == 0) {
                workCounters[0] = 1;
                remainingHits = 99;
                SpawnChild3(815, x, y, facing, -1, 0.0f, 0.0f, 0.0f);
            }
            if (o->sequenceIndex == 3) {
                ArmHits(1);
                SelectSequence(7);
                speedX = o->speedX + 2.0f;
                return;
            }
            if (o->speedX > 0.0f) SetScale(scaleX + 0.02f);
        }
        scaleY = scaleX;
        const int32_t h = static_cast<int32_t>(50.0f * scaleX);
        SetHitRect(-h, h, h, -h, TruncAngle(P(0)), 0, 0);
        if (o) {
            x = o->x + facing * (50.0f * scaleX + 40.0f);
            y = o->y + 50.0f * scaleY;
        }
        if (actionTicks % 2 == 0) CircleSpark(815);
        if (contactState != 0 && remainingHits > 0) {
            if (++workCounters[1] > 15) {
                workCounters[1] = 0;
                contactState = 0;
            }
            if (o) o->contactState = contactState;
        }
        const bool leftStage =
            (x > 1280.0f || x < 0.0f) && o && o->sequenceIndex == 1 && o->actionTicks > 29;
        if (health <= -1250 || GetGroundHeight() > y - 50.0f * scaleY || leftStage || !rushing) {
            ExplodeBall815();
            return;
        }
    } else if (s == 7) {
        rotationZ += speedX / (310.0f * scaleX) * 360.0f;
        if (contactState == 5) {
            End();
            return;
        }
        const int32_t h = static_cast<int32_t>(50.0f * scaleX);
        SetHitRect(-h, h, h, -h, TruncAngle(P(0)), 0, 0);
        if (actionTicks % 2 == 0) CircleSpark(815);
        const float bottom = y - 50.0f * scaleY;
        const float ground = GetGroundHeight();
        if (bottom > ground) speedY -= 0.5f;
        if (ground >= bottom && ground <= bottom + 5.0f) {
            y = ground + 50.0f * scaleY;
            speedY = 0.0f;
        }
        CountHitAndRearm(0);
        if (health <= -1250 || ground > bottom + 5.0f || contactState != 0) {
            ExplodeBall815();
            return;
        }
        // On a flat stage a ball that misses would roll on for ever.
        if (BoundsB()) return;
    }
    if (alive) MoveAnimate();
}

void JandraObject::UpdateGlow816() {
    const Jandra* o = Owner();
    const int16_t s = sequenceIndex;
    if (s == 5 || s == 6) {
        if (!o || o->actionId < 525 || o->actionId > 528 || o->sequenceIndex != 1) {
            SkillBlast(12, 8.0f, 8, 13.0f, 100.0f);
            End();
            return;
        }
        x = o->x;
        y = o->y;
        if (actionTicks % 2 == 0) CircleSpark(actionId);
    }
    MoveAnimate();
}

void JandraObject::UpdateRock(int16_t pieces) {
    speedY -= 0.35f;
    if (contactState != 0 || (y <= GetGroundHeight() && speedY < 0.0f)) {
        Se(4);
        SkillBlast(3, 3.0f, 2, 3.0f, 0.0f, pieces);
        End();
        return;
    }
    Move();
    MoveAnimate();
}

void JandraObject::UpdateBoulder820() {
    const Jandra* o = Owner();
    const int16_t s = sequenceIndex;
    if (s == 1 || s == 4) {
        UpdateFlash();
        MoveAnimate();
        return;
    }
    if (s == 6) {
        UpdateRock(820);
        return;
    }
    if (s != 5) {
        MoveAnimate();
        return;
    }
    if (workCounters[0] == 0) {
        SetScale(std::min(scaleX + 0.08f, 1.0f));
        if (!o || o->actionId < 540 || o->actionId > 544) {
            SkillBlast(12, 8.0f, 8, 13.0f, 100.0f);
            End();
            return;
        }
        x = o->x + o->facing * o->SpawnX();
        y = o->y - o->SpawnY();
        if (o->sequenceIndex == 2 && o->frameIndex == 1) {
            workCounters[0] = 1;
            speedX = o->attackFrame ? o->attackFrame->knockBackX : 0.0f;
            speedY = o->attackFrame ? o->attackFrame->knockBackY : 0.0f;
            remainingHits = 1;
            return;
        }
    } else {
        if (contactState == 5 || BreakOnOwnerHit(0, 4, 3)) {
            End();
            return;
        }
        CountHitAndRearm(0);
        CountGuardAndRearm(2);
        speedY -= 0.5f;
        if (y <= GetGroundHeight() || contactState != 0) {
            Shake(5.0f);
            Se(10);
            if (o && o->CardLevel(102) >= 1) {
                const struct {
                    float dx, a, v;
                } kRocks[] = {{50.0f, -55.0f, 8.0f},
                              {-50.0f, -125.0f, 8.0f},
                              {75.0f, -80.0f, 9.0f},
                              {-75.0f, -100.0f, 9.0f}};
                for (const auto& r : kRocks) Spawn(820, x + r.dx * facing, y, r.a, r.v, 6.0f);
            }
            SkillBlast(8, 8.0f, 6, 13.0f, 100.0f);
            End();
            return;
        }
    }
    if (actionTicks % 2 == 0) CircleSpark(820);
    Move();
    MoveAnimate();
}

void JandraObject::UpdateOrb821() {
    const Jandra* o = Owner();
    JandraObject* parent = parentObject;
    auto follow = [this, parent] {
        x = parent->x + facing * parent->speedX;
        y = parent->y + parent->speedY;
    };
    switch (sequenceIndex) {
        case 0: {
            rotationZ = RandomFloat(360);
            if (BreakOnOwnerHit(0, 3, 2)) {
                End();
                return;
            }
            if (actionTicks % 10 == 0) {
                const float a = -RandomFloat(360);
                Spawn(821, x + facing * 50.0f * CosDeg(-a), y + 50.0f * SinDeg(-a), a, 0.0f, 6.0f);
            }
            if (actionTicks % 2 == 0) {
                const float a = RandomFloat(360);
                SpawnChild3(821, x, y, facing, 1, a, 0.75f + RandomFloat(50) * 0.01f, 2.0f);
            }
            if (actionTicks % 15 == 0)
                SpawnChild3(821, x, y, facing, 1, RandomFloat(360), 0.0f, 1.0f);
            const float r = (static_cast<float>(o ? o->CardLevel(106) : 0) + 9.0f) * 20.0f;
            if (actionTicks > 19 && target) {
                const float dx = target->x - x;
                const float dy = target->y + 100.0f - y;
                if (dx * dx + dy * dy < r * r) {
                    Se(15);
                    for (int i = 0; i < 12; ++i) SpawnHere(821, 30.0f * i + 15.0f, 25.0f, 3.0f);
                    End();
                    return;
                }
            }
            if (actionTicks > 89) {
                End();
                return;
            }
            VelocityFromParameters();
            break;
        }
        case 1:
            if (parent) follow();
            scaleX += 0.15f;
            scaleY = scaleX;
            FadeOut(13);
            break;
        case 2:
            if (!parent) {
                End();
                return;
            }
            follow();
            if (workCounters[0] == 0) {
                SetScale(std::min(scaleX + 0.1f, P(1)));
                if (scaleX >= P(1)) workCounters[0] = 1;
            } else {
                scaleX += 0.005f;
                scaleY *= 0.99f;
                FadeOut(13);
            }
            break;
        case 3: {
            if (contactState == 5 || BreakOnOwnerHit(0, 0, 2)) {
                End();
                return;
            }
            const int32_t life = 2 * (o ? o->CardLevel(106) : 0) + 10;
            if (contactState != 0 || actionTicks >= life) {
                for (int i = 0; i < 4; ++i) {
                    const float a = -RandomFloat(180);
                    const float v = 5.0f + RandomFloat(5);
                    SpawnHere(821, a, v, RandomInt(10) > 5 ? 5.0f : 4.0f);
                }
                End();
                return;
            }
            break;
        }
        case 4:
        case 5:
            speedY -= 0.5f;
            Spin();
            FadeOutThrough(10);
            Bounce();
            break;
        default: break;
    }
    if (alive) MoveAnimate();
}

void JandraObject::GrabPieces() {
    for (int i = 0; i < 12; ++i) {
        const float a = RandomFloat(360);
        const float v = 5.0f + RandomFloat(6);
        const int32_t k = RandomInt(100);
        const float dy = RandomFloat(250);
        const float dx = RandomFloat(100);
        Spawn(822, x + 50.0f - dx, y + dy, a, v, k > 50 ? 9.0f : 8.0f);
    }
    for (int i = 0; i < 6; ++i) {
        const float a = RandomFloat(360);
        const float v = 3.0f + RandomFloat(4);
        const int32_t k = RandomInt(100);
        const float dy = RandomFloat(200);
        const float dx = RandomFloat(60);
        Spawn(822, x + 30.0f - dx, y + dy, a, v, k > 50 ? 9.0f : 8.0f);
    }
}

void JandraObject::GrabTrail() {
    const float angle = RandomFloat(360);
    const float speed = RandomFloat(3);
    SpawnHere(822, angle, speed, 2.0f);
    const float a = RandomFloat(360);
    const float v = RandomFloat(6);
    const float dy = RandomFloat(100);
    const float dx = RandomFloat(100);
    Spawn(822, x + dx - 50.0f, y + dy - 50.0f, a, v, 3.0f);
}

void JandraObject::HolderFall() {
    const float ground = GetGroundHeight();
    if (y > ground) {
        speedY -= 0.5f;
        if (y + speedY <= ground) {
            y = ground;
            speedY = 0.0f;
        }
    }
}

void JandraObject::UpdateGrab822() {
    Jandra* o = Owner();
    const int16_t s = sequenceIndex;
    const int32_t a = OwnerAction();
    if (s == 0) {
        if (a != 550 && a != 551) {
            End();
            return;
        }
        CountHitAndRearm(0);
        if (contactState == 1 && o->sequenceIndex == 0) o->actionWork1 = 1;
        GrabTrail();
        const int32_t level = o->CardLevel(110);
        const int32_t life = level >= 3 ? 13 : level >= 2 ? 11 : 10;
        if (actionTicks >= life) {
            End();
            return;
        }
    } else if (s == 1) {
        UpdateFlash();
    } else if (s == 6) {
        UpdateRock(820);
        return;
    } else if (s == 5) {
        SetScale(std::min(scaleX + 0.1f, 1.5f));
        Character* t = target;
        if (workCounters[0] == 0) {
            if (t) {
                t->x = x;
                t->y = y + 20.0f;
            }
            HolderFall();
            if (o && o->sequenceIndex == 2 && o->frameIndex == 6) {
                float px = x, py = y;
                OwnerSpawnPoint(px, py);
                o->SpawnEffect(4, px, py, facing, 1);
                o->PlaySystemSe(3);
                workCounters[0] = 2;
            }
            if (a != 550 && a != 551) {
                GrabPieces();
                if (t) {
                    t->knockBackX = 5.0f;
                    t->knockBackY = 12.5f;
                    t->SetAction(71);
                    t->recoveryDelay = 6000;
                }
                Se(10);
                End();
                return;
            }
        } else {
            if (actionTicks % 2 == 0) GrabTrail();
            if (t) {
                t->x = x;
                t->y = y + 20.0f;
            }
            speedX = -25.0f;
            HolderFall();
            const bool wall = x - 40.0f <= 0.0f || x + 40.0f >= 1280.0f;
            if (wall || y < GetGroundHeight()) {
                GrabPieces();
                if (t) {
                    t->knockBackX = -3.0f;
                    t->knockBackY = 17.5f;
                    t->limit = 100;
                    t->SetAction(77);
                }
                Shake(8.0f);
                Se(10);
                if (o) {
                    o->SpawnEffect(4, x, y + 125.0f, facing, 1);
                    const float base = o->weather == 4 ? 1250.0f : 1000.0f;
                    const float level = static_cast<float>(o->CardLevel(110));
                    o->DamageOpponent(TruncToInt32((1.0f + 0.1f * level) * base), 750.0f, 1, 1);
                }
                End();
                return;
            }
        }
    }
    MoveAnimate();
}

void JandraObject::UpdateShot825() {
    switch (sequenceIndex) {
        case 0: {
            if (contactState == 5 || BreakOnOwnerHit(0, 0, 5)) {
                End();
                return;
            }
            SetP(1, std::max(P(1) * 0.9f, 1.0f));
            VelocityFromParameters();
            if (actionTicks % 3 == 0) {
                const bool small = RandomInt(100) <= 50;
                const float dy = RandomFloat(100);
                const float dx = RandomFloat(100);
                Spawn(825, x + dx - 50.0f, y + dy - 50.0f, 0.0f, 0.0f, small ? 2.0f : 1.0f);
            }
            if (actionTicks % 2 == 0) {
                const float a = RandomFloat(360);
                SpawnHere(825, a, 5.0f + RandomFloat(50) * 0.1f, 4.0f);
            }
            CountHitAndRearm(0);
            if (BoundsA()) return;
            if (actionTicks > 13) {
                End();
                return;
            }
            MoveAnimate();
            return;
        }
        case 1:
        case 2:
            if (!PuffGrow()) {
                speedY -= 0.3f;
                Spin();
                FadeOut(16);
            }
            MoveAnimate();
            return;
        case 3:
            SetScale(scaleX * 0.85f);
            FadeOut(40);
            AdvanceOrEnd();
            return;
        default: AdvanceOrEnd(); return;
    }
}

void JandraObject::ShatterSpike() {
    for (int i = 0; i < 8; ++i) {
        const float a = RandomFloat(360);
        const float v = 5.0f + RandomFloat(5);
        const int32_t k = RandomInt(100);
        Spawn(826, x + facing * 20.0f * i * CosDeg(-P(0)), y + 20.0f * i * SinDeg(-P(0)), a, v,
              k > 50 ? 9.0f : 8.0f);
    }
    End();
}

void JandraObject::UpdateSpike826() {
    const Jandra* o = Owner();
    const int16_t s = sequenceIndex;
    if (s == 4) {
        SetScale(scaleX + 0.2f);
        FadeOutThrough(20);
    } else if (s == 6) {
        if (contactState == 5) {
            End();
            return;
        }
        if (workCounters[0] == 0) {
            if (workValues[0] <= 115.0f * scaleX) {
                workValues[0] += 25.0f;
                x += facing * 25.0f * CosDeg(-P(0));
                y += 25.0f * SinDeg(-P(0));
            } else if (workCounters[2] == 0) {
                workCounters[2] = 1;
                remainingHits = 1;
            }
            if (BreakOnOwnerHit(0, 1, 2)) {
                End();
                return;
            }
            const int32_t a = OwnerAction();
            if (a < 565 || a > 569) {
                ShatterSpike();
                return;
            }
            if (o->sequenceIndex == 2 && o->frameIndex == 4) {
                workCounters[0] = 1;
                ArmHits(1);
                SetP(1, 35.0f + RandomFloat(25));
                return;
            }
        } else {
            VelocityFromParameters();
            CountHitAndRearm(0);
            if (actionTicks % 5 == 0) {
                const float a = RandomFloat(360);
                SpawnHere(826, a, 5.0f + RandomFloat(5), 3.0f);
            }
            if (contactState != 0 && contactState != 1) {
                ShatterSpike();
                return;
            }
            // Launched flat, a spike would otherwise fly on sideways for ever.
            if (y > 1480.0f || x > 1580.0f || x < -300.0f) {
                End();
                return;
            }
        }
    }
    if (alive) MoveAnimate();
}

void JandraObject::UpdateDecoration827() {
    const Jandra* o = Owner();
    const int32_t a = OwnerAction();
    const bool leaping = o && a >= 570 && a <= 574;
    if (!UpdatePiece()) {
        switch (sequenceIndex) {
            case 7:
            case 8:
            case 10:
            case 11:
                if (leaping && (o->sequenceIndex <= 1 || o->sequenceIndex == 3)) {
                    x = o->x;
                    y = o->y;
                } else {
                    End();
                }
                break;
            case 9:
            case 12:
                if (leaping && o->sequenceIndex == 2) {
                    x = o->x;
                    y = o->y;
                    if (o->frameIndex > 4) End();
                } else {
                    End();
                }
                break;
            default: break;
        }
    }
    if (!alive) return;
    if (leaping && o->sequenceIndex == 2 && o->hitStop > 0) return;
    AdvanceOrEnd();
}
