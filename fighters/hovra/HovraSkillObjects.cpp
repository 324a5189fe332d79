// HovraObject: the objects of the later skill cards, the charge orb 815,
// the bursting ground shot 816, the leap pieces 820 and the boulder 821.
#include <algorithm>
#include <cmath>

#include "common/fighters/hovra/HovraSteps.h"
#include "engine/MathUtil.h"
#include "fighters/hovra/Hovra.h"

bool HovraObject::StartSkillObject() {
    switch (actionId) {
        case 815: Start815(); return true;
        case 816:
            bonusIndex = 5;
            rotationZ = P(0);
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0) {
                remainingHits = 1;
                VelocityFromParameters();
            } else if (sequenceIndex == 1) {
                speedY = 5.0f;
            } else if (sequenceIndex == 2) {
                rotationZ = RandomFloat(360);
                SetScale(1.0f + 0.05f * RandomFloat(10));
            } else if (sequenceIndex == 3) {
                rotationX = 80.0f;
            }
            return true;
        case 820:
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0) {
                SetScale(P(1));
            } else if (sequenceIndex == 1) {
                rotationZ = RandomFloat(360);
                SetScale(1.0f + 0.1f * RandomFloat(10));
                workValues[0] = 5.0f - 0.1f * RandomFloat(100);
            } else if (sequenceIndex == 3) {
                scaleX = 0.5f + 0.1f * RandomFloat(10);
                scaleY = 0.5f + 0.1f * RandomFloat(10);
                rotationZ = RandomFloat(360);
                VelocityFromParameters();
            }
            return true;
        case 821:
        case 857: Start821(); return true;
        case 812:
            bonusIndex = 2;
            remainingHits = 1;
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0) {
                speedX = P(0);
                speedY = P(1);
                workValues[0] = speedY > 0.0f ? -0.1f : 0.1f;
            } else if (sequenceIndex == 2) {
                VelocityFromParameters();
            }
            return true;
        case 813:
        case 818:
            bonusIndex = actionId == 813 ? 3 : 7;
            if (actionId == 813) remainingHits = 5;
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0 || sequenceIndex == 3) {
                speedX = P(0);
                speedY = P(1);
            } else if (sequenceIndex == 2 || sequenceIndex == 5) {
                rotationZ = RandomFloat(360);
            } else if (sequenceIndex == 7 && actionId == 818) {
                remainingHits = 1;
                VelocityFromParameters();
                SetScale(0.9f + 0.01f * RandomFloat(40));
            }
            return true;
        case 817:
            bonusIndex = 6;
            rotationZ = P(0);
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 5) {
                SetAlpha(0);
                SetScale(1.0f + 0.01f * RandomFloat(50));
                workValues[0] = RandomFloat(10) - 5.0f;
            }
            return true;
        case 822:
            bonusIndex = 10;
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0) {
                SetScale(0.1f);
                remainingHits = 1;
                VelocityFromParameters();
                rotationZ = P(0);
                const int32_t level = CreatorSkillLevel(10);
                workValues[1] = level >= 4 ? 0.75f : level >= 2 ? 0.5f : 0.25f;
            } else if (sequenceIndex == 1) {
                VelocityFromParameters();
                scaleX = 1.0f + 0.1f * RandomFloat(20);
                scaleY = 1.0f + 0.1f * RandomFloat(10);
            }
            return true;
        case 823:
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0) SetScale(0.0f);
            if (sequenceIndex <= 2) rotationZ = RandomFloat(360);
            if (sequenceIndex == 2) {
                SetScale(0.75f + 0.01f * RandomFloat(50));
                SetAlpha(0);
            }
            return true;
        default: return false;
    }
}

bool HovraObject::UpdateSkillObject() {
    switch (actionId) {
        case 815: Update815(); return true;
        case 816: Update816(); return true;
        case 820: Update820(); return true;
        case 821:
        case 857: Update821(); return true;
        case 812: Update812(); return true;
        case 813:
        case 818: Update813(); return true;
        case 817: Update817(); return true;
        case 822: Update822(); return true;
        case 823: Update823(); return true;
        // No rules of their own: they keep their place and first frame, and
        // leave the pool when their animation has run.
        case 807:
        case 808: AdvanceOrEnd(); return true;
        default: return false;
    }
}

// ---- 815: charge orb, released shot and sparks ----

void HovraObject::Start815() {
    bonusIndex = 4;
    remainingHits = 1;
    rotationZ = P(0);
    VelocityFromParameters();
    SelectSequence(SequenceParameter());
    switch (sequenceIndex) {
        case 3: SetScale(P(3)); return;
        case 4:
        case 5: StartOrbSpark(); return;
        case 10:
            speedX = speedY = 0.0f;
            PlaceOnParentRing();
            return;
        default: return;
    }
}

void HovraObject::StartOrbSpark() {
    workValues[0] = 0.1f * RandomFloat(100) - 5.0f;
    rotationZ = RandomFloat(360);
    SetScale(P(3) + 0.1f * RandomFloat(10));
}

void HovraObject::PlaceOnParentRing() {
    if (!objectParent) return;
    x = objectParent->x + CosDeg(P(0)) * P(1);
    y = objectParent->y + SinDeg(P(0)) * P(1);
}

// Green and blue fall by n; below `floor` green they go and the sprite
// fades by `fade` instead (true: it ended).
bool HovraObject::BleachOrFade(int32_t n, int32_t fade, bool clearFirst) {
    const int32_t green = static_cast<int32_t>(color >> 8 & 0xFFu);
    if (green < n) {
        if (clearFirst) color &= 0xFFFF0000u;
        return Fade(fade, 0, true);
    }
    const int32_t blue = static_cast<int32_t>(color & 0xFFu);
    color = (color & 0xFFFF0000u) | static_cast<uint32_t>(green - n) << 8 |
            static_cast<uint32_t>(std::max(blue - n, 0));
    return false;
}

void HovraObject::Burst815(int32_t kind, float s) {
    static constexpr int32_t kCount[3] = {6, 8, 10};
    static constexpr float kStep[3] = {60.0f, 45.0f, 36.0f};
    static constexpr int32_t kRange[3] = {20, 25, 30};
    ShakeCamera(4.0f);
    Sound(12);
    Emit(815, x, y, 1, {0.0f, 0.0f, 3.0f, s});
    for (int32_t i = 0; i < kCount[kind]; ++i) {
        const float a = static_cast<float>(i) * kStep[kind] - 20.0f + RandomFloat(40);
        const float v = RandomFloat(static_cast<uint32_t>(kRange[kind])) + 10.0f;
        Emit(815, x, y, 1, {a, v, 4.0f, s});
    }
    End();
}

void HovraObject::Update815() {
    if (contactState == 5) {
        End();
        return;
    }
    const int16_t seq = sequenceIndex;
    if (seq >= 7 && seq <= 9) {
        if (Break(0, 2, 5)) return;
        const int16_t a = fighter ? fighter->actionId : 0;
        if (a < 505 || a > 508) {
            End();
            return;
        }
        x = fighter->x - 10.0f * fighter->facing;
        y = fighter->y + 250.0f;
        if (actionTicks % 2 == 0) {
            const float angle = RandomFloat(360);
            const float r = RandomFloat(200) + (seq == 7 ? 50.0f : seq == 8 ? 75.0f : 100.0f);
            if (seq == 9) {
                const float oy = 200.0f - RandomFloat(400);
                const float ox = 200.0f - RandomFloat(400);
                Emit(815, x + ox, y + oy, 1, {angle, r, 10.0f}, true);
            } else {
                Emit(815, x, y, 1, {angle, r, 10.0f}, true);
            }
        }
        const int32_t every = seq == 7 ? 8 : seq == 8 ? 4 : 2;
        if (actionTicks % every == 0)
            Emit(815, x, y, 1, {RandomFloat(360), 15.0f + 2.0f * (seq - 7), 11.0f}, true);
        if (seq != 9) {
            const int32_t k = CreatorSkillLevel(4) > 3 ? 2 : 3;
            if (actionTicks >= (seq == 7 ? 15 : 20) * k) {
                Emit(815, x, y, 1, {0.0f, 0.0f, 12.0f});
                Emit(815, x, y, 1, {0.0f, 0.0f, 13.0f});
                NextSequence();
                return;
            }
        }
        if (fighter->actionWork2 == 1) {
            const Character* opponent = fighter->target;
            const float dy = opponent ? opponent->y + 100.0f - y : 0.0f;
            const float dx = opponent ? facing * (opponent->x - x) : 0.0f;
            const float aim = std::clamp(-Atan2Deg(dy, dx), 0.0f, 60.0f);
            Emit(815, x, y, 1, {aim, 30.0f, static_cast<float>(seq - 7)});
            Sound(17);
            End();
            return;
        }
    } else if (seq <= 2) {
        static constexpr float kSize[3] = {1.0f, 1.5f, 2.0f};
        static constexpr float kSpread[3] = {50.0f, 75.0f, 100.0f};
        rotationZ += 40.0f;
        if (Break(1, seq == 2 ? 3 : 2, seq == 0 ? 2 : 5)) return;
        if (actionTicks % 3 == 0) {
            const uint32_t w = static_cast<uint32_t>(kSpread[seq]);
            const float oy = RandomFloat(2 * w) - kSpread[seq];
            const float ox = RandomFloat(2 * w) - kSpread[seq];
            Emit(815, x + ox, y + oy, 1, {0.0f, 0.0f, 5.0f, kSize[seq]});
        }
        if (seq == 0) {
            CountHitAndRearm(5);
        } else if (seq == 1) {
            CountHitAndRearm(10);
            CountGuardAndRearm(3);
        } else {
            CountHitAndRearm(0);
            CountGuardAndRearm(10);
        }
        if (contactState != 0 || y <= GetGroundHeight()) {
            Burst815(seq, kSize[seq]);
            return;
        }
    } else if (OrbPieceStep(seq)) {
        return;
    }
    if (EndOutside(-100.0f, 1380.0f, -100.0f, 1460.0f)) return;
    Move();
    AdvanceEnding();
}

// The pieces of the orb's burst and its sparks (sequences 3..5, 10..13);
// true when the piece ended.
bool HovraObject::OrbPieceStep(int16_t seq) {
    switch (seq) {
        case 3:
            Grow(0.4f);
            if (Fade(15, kBlue | kGreen)) return true;
            break;
        case 4:
        case 5:
            SetP(1, P(1) * 0.85f);
            workValues[0] *= 0.995f;
            rotationZ += workValues[0];
            Grow(0.01f);
            if (Fade(10, kBlue | kGreen)) return true;
            if (seq == 4)
                VelocityFromParameters();
            else
                speedY -= 0.1f;
            break;
        case 10:
            if (!objectParent) {
                End();
                return true;
            }
            SetP(1, P(1) * 0.9f);
            x = objectParent->x + CosDeg(P(0)) * P(1);
            y = objectParent->y + SinDeg(P(0)) * P(1);
            if (BleachOrFade(20, 20, false)) return true;
            break;
        case 11:
            if (!objectParent) {
                End();
                return true;
            }
            VelocityFromParameters();
            workValues[0] += facing * speedX;
            workValues[1] += speedY;
            x = objectParent->x + workValues[0];
            y = objectParent->y + workValues[1];
            speedX = speedY = 0.0f;
            scaleX += 0.1f;
            if (BleachOrFade(30, 20, false)) return true;
            break;
        case 12:
            Grow(-0.05f);
            if (BleachOrFade(128, 80, true)) return true;
            break;
        case 13:
            Grow(0.5f);
            if (BleachOrFade(30, 30, true)) return true;
            break;
        default: break;
    }
    return false;
}

// ---- 816: bursting ground shot ----

void HovraObject::Update816() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 0:
            if (Break(0, 0, 3)) return;
            CountHitAndRearm(5);
            CountGuardAndRearm(3);
            if (workCounters[0] == 0) {
                if (contactState != 0 || actionTicks > 44) {
                    workCounters[0] = 1;
                    SetScale(3.0f);
                    return;
                }
                if (actionTicks % 10 == 0) {
                    const float oy = RandomFloat(50) - 25.0f;
                    const float ox = RandomFloat(50) - 25.0f;
                    Emit(816, x + ox, y + oy, -1, {0.0f, 0.0f, 1.0f});
                }
            } else {
                Shrink(0.9f);
                if (Fade(15, 0, true)) return;
            }
            VelocityFromParameters();
            SetP(1, std::max(P(1) * 0.96f, 0.5f));
            Move();
            break;
        case 1:
            if (Fade(13, 0, true)) return;
            Shrink(0.94f);
            speedY -= 0.1f;
            Move();
            break;
        case 2:
            if (DriftAndFade()) return;
            break;
        case 3:
            Grow(0.4f);
            if (Fade(20, kBlue | kGreen)) return;
            break;
        default: break;
    }
    if (Bounds()) return;
    AdvanceEnding();
}

// ---- 820: leap and landing pieces ----

void HovraObject::Update820() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 0:
            scaleY *= 0.98f;
            scaleX += 0.1f;
            if (Fade(20, 0)) return;
            break;
        case 1:
            Grow(0.01f);
            SetP(1, P(1) * 0.98f);
            VelocityFromParameters();
            speedY *= 0.15f;
            rotationZ += workValues[0];
            workValues[0] *= 0.98f;
            if (Fade(5, 0, true)) return;
            break;
        case 2:
            Grow(P(1));
            SetP(1, std::max(P(1) * 0.92f, 0.01f));
            if (Fade(5, 0, true)) return;
            break;
        case 3:
            speedY -= 0.75f;
            if (speedY < 0.0f && y < GetGroundHeight()) speedY *= -0.75f;
            if (Fade(10, 0, true)) return;
            break;
        default: break;
    }
    if (Bounds()) return;
    Move();
    AdvanceEnding();
}

// ---- 821: thrown boulder ----

void HovraObject::Start821() {
    // 857 is the boulder in three generations: no skill level, a medium
    // boulder (9) that starts as the large one does, and a flash (10).
    const bool generations = actionId == 857;
    if (actionId == 821) bonusIndex = 9;
    const int32_t wanted = SequenceParameter();
    SelectSequence(wanted);
    const int16_t seq = sequenceIndex;
    if (seq == 0 || (generations && seq == 9)) {
        remainingHits = 1;
        VelocityFromParameters();
        // A pattern without the flash's sequence would make every flash a
        // boulder throwing another flash.
        if (seq == wanted) Emit(actionId, x, y, -1, {0.0f, 0.0f, 1.0f});
    }
    if (seq == 2 || seq == 3 || seq == 8 || seq == 4) {
        rotationZ = P(0);
        SetScale(1.0f + 0.01f * RandomFloat(25));
        workValues[0] = seq == 4 ? RandomFloat(10) - 5.0f : 0.2f;
    }
    if (seq == 5 || seq == 8 || (generations && seq == 10)) {
        workValues[0] = 0.2f;
        workValues[1] = 0.4f;
    }
    if (seq == 6) {
        remainingHits = 1;
        VelocityFromParameters();
    }
}

void HovraObject::Debris(float spreadX, float spreadY, float v) {
    const float a = -RandomFloat(180);
    const float s = RandomFloat(3) + v;
    const float oy =
        spreadY > 0.0f ? spreadY - RandomFloat(static_cast<uint32_t>(2 * spreadY)) : 0.0f;
    const float ox = spreadX - RandomFloat(static_cast<uint32_t>(2 * spreadX));
    Emit(actionId, x + ox, y + oy, 1, {a, s, 3.0f});
}

void HovraObject::Update821() {
    if (contactState == 5) {
        End();
        return;
    }
    const bool generations = actionId == 857;
    const int16_t seq = sequenceIndex;
    const int16_t id = actionId;
    if (seq == 0 || (generations && seq == 9)) {
        const bool medium = seq == 9;
        rotationZ -= 2.0f;
        if (!generations && Break(1, 4, 4)) return;
        CountHitAndRearm(0);
        CountGuardAndRearm(generations ? 5 : 1);
        if (actionTicks % 5 == 0) Sparkle(100.0f, 2.0f);
        speedY -= medium ? 0.5f : 0.8f;
        if (y + speedY <= GetGroundHeight() && actionTicks > 1) {
            Sound(24);
            for (int i = 0; i < 7; ++i) Debris(100.0f, 0.0f, 10.0f);
            for (int a = 0; a <= 300; a += 60) {
                const float ring = static_cast<float>(a + 30);
                Emit(id, x, y, ring < 180.0f ? 1 : -1, {ring, RandomFloat(5) + 10.0f, 4.0f});
            }
            Debris(100.0f, 0.0f, 10.0f);
            Emit(id, x, y, 1, {0.0f, 0.0f, medium ? 10.0f : 5.0f});
            if (generations && !medium) {
                for (float a : {-80.0f, -100.0f, -60.0f, -120.0f})
                    Emit(id, x, y, 1, {a, 22.0f, 9.0f});
            } else if (generations) {
                Emit(id, x, y, 1, {-70.0f, 10.0f, 6.0f});
                Emit(id, x, y, 1, {-80.0f, 11.0f, 6.0f});
                Emit(id, x, y, 1, {-100.0f, 11.0f, 6.0f});
                Emit(id, x, y, 1, {-110.0f, 10.0f, 6.0f});
            } else {
                Emit(id, x, y, 1, {-50.0f, 12.0f, 6.0f});
                Emit(id, x, y, 1, {-70.0f, 13.0f, 6.0f});
                Emit(id, x, y, 1, {-110.0f, 13.0f, 6.0f});
                Emit(id, x, y, 1, {-130.0f, 12.0f, 6.0f});
                if (CreatorSkillLevel(9) >= 4) {
                    Emit(id, x, y, 1, {-150.0f, 11.0f, 6.0f});
                    Emit(id, x, y, 1, {-30.0f, 11.0f, 6.0f});
                }
            }
            End();
            return;
        }
        Move();
        AdvanceEnding();
        return;
    }
    if (BoulderPieceStep(seq, generations ? 10 : -1, 29)) return;
    switch (seq) {
        case 6:
            if (!generations && Break(0, 0, 4)) return;
            CountHitAndRearm(3);
            CountGuardAndRearm(1);
            if (remainingHits < 1) {
                for (int i = 0; i < 4; ++i) Debris(10.0f, 10.0f, 5.0f);
                End();
                return;
            }
            if (actionTicks % 10 == 0) Sparkle(20.0f, 7.0f);
            speedY -= generations ? 0.25f : 0.4f;
            if (y + speedY <= GetGroundHeight() && actionTicks > 1) {
                Sound(24);
                Emit(id, x, y, 1, {0.0f, 0.0f, 8.0f});
                for (int i = 0; i < 4; ++i) Debris(10.0f, 10.0f, 5.0f);
                End();
                return;
            }
            Move();
            break;
        default: break;
    }
    AdvanceEnding();
}

// The boulder's flashes, debris and ring pieces (sequences 1..5, 7, 8 and
// the second flash `flashSequence`); true when the piece ended. The third
// sequence fades after `fadeAfter3` updates.
bool HovraObject::BoulderPieceStep(int16_t seq, int16_t flashSequence, int32_t fadeAfter3) {
    switch (seq) {
        case 1:
            Grow(0.2f);
            if (actionTicks >= 3 && Fade(15, 0, true)) return true;
            break;
        case 2:
        case 3:
        case 7:
            Grow(workValues[0]);
            speedY -= seq == 3 ? 0.2f : 0.1f;
            workValues[0] -= 0.3f;
            if (workValues[0] < 0.05f) workValues[0] = 0.05f;
            if (actionTicks > (seq == 3 ? fadeAfter3 : 29) && Fade(15, 0, true)) return true;
            Move();
            break;
        case 4:
            rotationZ += workValues[0];
            workValues[1] += 0.05f;
            workValues[0] *= 0.95f;
            Grow(0.005f);
            SetP(1, std::max(P(1) - 0.25f, 0.0f));
            VelocityFromParameters();
            speedY += workValues[1];
            if (Fade(8, 0, true)) return true;
            x += facing * speedX;
            y += 0.2f * speedY;
            break;
        case 5:
        case 8:
        case 10:
            if (seq == 10 && flashSequence != 10) break;
            scaleX += workValues[0];
            workValues[0] -= 0.2f;
            if (workValues[0] <= 0.05f) workValues[0] = 0.05f;
            scaleY += workValues[1];
            workValues[1] -= 0.1f;
            if (workValues[1] <= -0.025f) workValues[1] = -0.025f;
            if (actionTicks > 9 && Fade(15, 0, true)) return true;
            break;
        default: break;
    }
    return false;
}

void HovraObject::Sparkle(float spread, float kind) {
    const float a = RandomFloat(360);
    const uint32_t w = static_cast<uint32_t>(2.0f * spread);
    const float oy = spread - RandomFloat(w);
    const float ox = spread - RandomFloat(w);
    Emit(actionId, x + ox, y + oy, 1, {a, 0.0f, kind});
}

// ---- 812: floating shot and running shot ----

void HovraObject::KnockAway() {
    SelectSequence(4);
    speedX = -4.0f;
    speedY = 10.0f;
    remainingHits = 0;
}

void HovraObject::Update812() {
    if (contactState == 5) {
        End();
        return;
    }
    const float ground = GetGroundHeight();
    switch (sequenceIndex) {
        case 0:
        case 1:
            if (Break(0, 2, 0)) return;
            if (speedY > 3.0f) workValues[0] = -0.1f;
            if (speedY < -3.0f) workValues[0] = 0.1f;
            speedY += workValues[0];
            if (health < 0 || contactState != 0) {
                KnockAway();
                return;
            }
            break;
        case 2:
        case 3:
            if (CreatorInHitReaction()) {
                SpawnEffect(201, x, y, facing, 1);
                SpawnEffect(201, x, y, facing, 1);
                End();
                return;
            }
            if (health < 0 || contactState != 0) {
                KnockAway();
                return;
            }
            if (sequenceIndex == 2) {
                speedY -= 0.3f;
                if (y + speedY <= ground) {
                    y = ground;
                    NextSequence();
                    speedY = 0.0f;
                    speedX = 6.0f + RandomFloat(4);
                    return;
                }
            } else {
                if (y < ground) {
                    KnockAway();
                    return;
                }
                if (ground < y) {
                    SelectSequence(2);
                    return;
                }
            }
            break;
        case 4:
        case 5:
            if (hovra::MassSettles(*this, ground)) return;
            break;
        case 7:
            if (Fade(30, kBlue | kGreen)) return;
            break;
        default: break;
    }
    Move();
    if (Bounds()) return;
    AdvanceEnding();
}

// ---- 813 and 818: vortex shots ----

void HovraObject::PullOpponent(float drift) {
    if (!fighter || !fighter->target) return;
    const Character* opponent = fighter->target;
    if (x <= opponent->x)
        fighter->carrySpeed -= opponent->facing * drift;
    else
        fighter->carrySpeed += opponent->facing * drift;
}

void HovraObject::Update813() {
    const bool spray = actionId == 818;
    const bool restarted =
        fighter && fighter->sequenceIndex == 0 && fighter->frameIndex == 0 &&
        (spray ? CreatorIn(565) || CreatorIn(566) : CreatorIn(560) || CreatorIn(561));
    const auto thrown = [this](bool first) {
        if (Break(0, 2, 3)) return true;
        speedX = std::max(speedX - 0.1f, 3.0f);
        rotationZ += 40.0f;
        speedY -= 0.3f;
        if (actionTicks > 39) {
            speedX = speedY = 0.0f;
            NextSequence();
            if (first) {
                const int32_t level = CreatorSkillLevel(actionId == 818 ? 7 : 3);
                workCounters[1] =
                    static_cast<int16_t>(actionId == 818 ? 10 * (level + 6) : 20 * (level + 3));
            }
            Sound(actionId == 818 && first ? 25 : 15);
            SetScale(0.0f);
        }
        return false;
    };
    switch (sequenceIndex) {
        case 0:
            if (restarted) {
                End();
                return;
            }
            if (thrown(true)) return;
            break;
        case 1:
            if (restarted) {
                actionTicks = workCounters[1] + 1;
                return;
            }
            if (spray && Break(0, 2, 3)) return;
            rotationZ += 40.0f;
            if (actionTicks > workCounters[1]) {
                Grow(-0.1f);
                if (scaleX <= 0.0f) {
                    End();
                    return;
                }
                break;
            }
            SetScale(std::min(scaleX + 0.1f, 1.0f));
            if (actionTicks % 10 == 0) Emit(actionId, x, y, 1, {0.0f, 0.0f, 2.0f});
            if (spray) {
                const int32_t level = CreatorSkillLevel(7);
                const int32_t every = level < 3 ? 5 : level == 3 ? 4 : 3;
                if (actionTicks % every == 0)
                    Emit(818, x, y, 1, {RandomFloat(360), 1.5f * level + 13.0f, 7.0f});
            } else {
                workValues[0] = std::min(workValues[0] + 0.25f, 7.0f);
                PullOpponent(workValues[0]);
            }
            break;
        case 2:
            rotationZ += spray ? -40.0f : 40.0f;
            Grow(spray ? 0.1f : -0.1f);
            if (Fade(20, 0)) return;
            break;
        case 3:
            if (thrown(false)) return;
            break;
        case 4:
            rotationZ += 40.0f;
            if (actionTicks < 121 && remainingHits > 0) {
                if (scaleX < 1.0f) Grow(0.1f);
                if (contactState == 6) {
                    if (++workCounters[0] >= 5) {
                        contactState = 0;
                        ++remainingHits;
                        workCounters[0] = 0;
                    } else if (remainingHits > 0) {
                        contactState = 0;
                    }
                }
                if (contactState == 4) contactState = 0;
                if (contactState != 0 && remainingHits > 0 && ++workCounters[0] >= 10) {
                    contactState = 0;
                    workCounters[0] = 0;
                }
                if (actionTicks % 10 == 0) Emit(actionId, x, y, 1, {0.0f, 0.0f, 2.0f});
                workValues[0] = std::min(workValues[0] + 0.25f, 7.0f);
                PullOpponent(workValues[0]);
            } else if (ShrinkAway()) {
                return;
            }
            break;
        case 5:
            rotationZ += 40.0f;
            Grow(-0.1f);
            if (Fade(20, 0)) return;
            break;
        case 7:
            if (remainingHits < 1 || actionTicks > 14) {
                NextSequence();
                return;
            }
            if (Break(0, 0, 3)) return;
            break;
        case 8:
            Shrink(0.9f);
            speedX = speedY = 0.0f;
            remainingHits = 0;
            if (Fade(20, kRed | kGreen)) return;
            break;
        default: break;
    }
    Move();
    AdvanceEnding();
}

// ---- 817: rising motes ----

void HovraObject::Update817() {
    if (contactState == 5) {
        End();
        return;
    }
    if (sequenceIndex == 5) {
        rotationZ += workValues[0];
        workValues[0] *= 0.95f;
        Grow(0.005f);
        SetP(1, std::max(P(1) - 0.25f, 0.0f));
        VelocityFromParameters();
        if (actionTicks < 11) {
            SetAlpha(Alpha() > 220 ? 255 : static_cast<uint8_t>(Alpha() + 30));
        } else if (Fade(5, 0, true)) {
            return;
        }
        Move();
    }
    AdvanceEnding();
}

// ---- 822: homing shot ----

void HovraObject::Update822() {
    if (contactState == 5) {
        End();
        return;
    }
    if (sequenceIndex == 0) {
        if (Break(0, 1, 2)) return;
        SetScale(std::min(scaleX + 0.1f, 2.0f));
        CountHitAndRearm(2);
        const bool burst = contactState != 0;
        for (int i = 0; i < (burst ? 12 : actionTicks % 4 == 0 ? 1 : 0); ++i) {
            const float a = RandomFloat(360);
            const float s = burst ? 3.0f + 0.1f * RandomFloat(70) : 0.0f;
            workValues[0] = RandomFloat(burst ? 60 : 80);
            Emit(822, x + CosDeg(-a) * workValues[0], y + SinDeg(-a) * workValues[0], 1,
                 {a, s, 1.0f});
        }
        if (burst) {
            End();
            return;
        }
        HomeOnOpponent(0.0f, workValues[1], 100.0f);
        SetP(1, P(1) + 0.5f);
        rotationZ = P(0);
        VelocityFromParameters();
    } else if (sequenceIndex == 1) {
        scaleX += 0.01f;
        speedX *= 0.9f;
        speedY += 0.15f;
    }
    if (Bounds()) return;
    Move();
    AdvanceEnding({2});
}

// ---- 823: pulling vortex on the fighter ----

void HovraObject::Update823() {
    const bool grabbing = fighter && (CreatorIn(570) || CreatorIn(571));
    switch (sequenceIndex) {
        case 0:
            rotationZ += 40.0f;
            if (!(grabbing && fighter->sequenceIndex == 1)) workCounters[0] = 1;
            if (workCounters[0] == 0) {
                SitOnCreator(100.0f);
                SetScale(std::min(scaleX + 0.1f, 1.0f));
                if (actionTicks % 10 == 0) Emit(823, x, y, 1, {0.0f, 0.0f, 1.0f});
                workValues[0] = std::min(workValues[0] + 0.5f, P(1));
                PullOpponent(workValues[0]);
            } else if (ShrinkAway()) {
                return;
            }
            break;
        case 1:
            SitOnCreator(100.0f);
            rotationZ += 40.0f;
            Grow(-0.1f);
            if (Fade(20, 0)) return;
            break;
        case 2: {
            if (workCounters[0] == 0) {
                if (Alpha() > 225) {
                    SetAlpha(255);
                    workCounters[0] = 1;
                } else {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 30));
                }
            } else if (Fade(15, 0, true)) {
                return;
            }
            Shrink(0.99f);
            if (!grabbing) {
                End();
                return;
            }
            const float r = P(1) + 50.0f;
            x = fighter->x + facing * r * CosDeg(-P(0));
            y = fighter->y + 0.2f * r * SinDeg(-P(0));
            SetP(1, P(1) * 0.92f);
            break;
        }
        default: break;
    }
    Move();
    AdvanceEnding();
}
