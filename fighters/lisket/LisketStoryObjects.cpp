// LisketObject: the objects of the card-driven control's attacks (900 the
// homing pairs, 910 the shower shot, 911 the zone, 912 the beams and
// lasers, 920 the decoys) and the guard glow 998.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/lisket/Lisket.h"

bool LisketObject::StartStoryObject() {
    switch (actionId) {
        case 900: Start900(); return true;
        case 910: Start910(); return true;
        case 911:
            SelectParameterSequence();
            if (sequenceIndex == 0 && target)
                workValues[1] =
                    -Atan2Deg(target->y + 100.0f - y, static_cast<float>(facing) * (target->x - x));
            if (sequenceIndex == 3) {
                rotationZ = RandomFloat(360);
                SetScale(P(0) - 0.3f);
                SetAlpha(0);
            }
            return true;
        case 912:
            rotationZ = P(0);
            SelectParameterSequence();
            if (sequenceIndex == 0 || sequenceIndex == 4) scaleX = 35.0f;
            return true;
        case 920: Start920(); return true;
        case 998: return true;
        default: return false;
    }
}

bool LisketObject::UpdateStoryObject() {
    const int16_t id = actionId;
    if (id != 900 && id != 910 && id != 911 && id != 912 && id != 920 && id != 998) return false;
    // All but the guard glow end on a contact of 5.
    if (id != 998 && EndIfErased()) return true;
    switch (id) {
        case 900: Update900(); break;
        case 910: Update910(); break;
        case 911: Update911(); break;
        case 912: UpdateBeamPiece(726, 726); break;
        case 920: Update920(); break;
        default: Update998(); break;
    }
    return true;
}

bool LisketObject::CreatorDown() const { return fighter && fighter->health <= 0; }

bool LisketObject::Spark() {
    Grow(-0.01f);
    if ((scaleX < 0.5f || actionTicks > 10) && FadeChannels(10, 0, true)) return true;
    if (scaleX <= 0.0f || Alpha() == 0) {
        End();
        return true;
    }
    SlowP1(1.25f, 1.0f);
    SetVelocityFromAngle(P(0), P(1));
    if (Bounds()) return true;
    Move();
    return false;
}

bool LisketObject::Rider() {
    if (!parentObject) {
        End();
        return true;
    }
    const CharacterObject& p = *parentObject;
    facing = p.facing;
    x = p.x + p.facing * p.speedX;
    y = p.y + p.speedY;
    rotationZ = p.rotationZ;
    SetAlpha(p.Alpha());
    return false;
}

// ---- 900: the homing shot of 710 ----

void LisketObject::Start900() {
    SelectParameterSequence();
    switch (sequenceIndex) {
        case 0:
            remainingHits = 1;
            rotationZ = P(0);
            Emit(900, x, y, 1, {0.0f, 0.0f, 5.0f});
            break;
        case 6:
        case 7: StartDebris(0.1f, 15); break;
        case 8:
            rotationZ = RandomFloat(360);
            workValues[0] = RandomFloat(10) - 5.0f;
            break;
        default: StartShotPieces(); break;
    }
}

void LisketObject::Update900() {
    switch (sequenceIndex) {
        case 0: {
            if (CreatorDown()) {
                End();
                return;
            }
            if (actionTicks == 0) Emit(900, x, y, 1, {P(0), 0.0f, 4.0f});
            if (actionTicks % 4 == 0)
                Behind(900, P(0) + 180.0f + RandomFloat(14) - 7.0f, 10.0f, 3.0f);
            SlowP1(1.0f, 4.0f);
            HomeOnOpponent(0.0f, 1.0f, 100.0f);
            rotationZ = P(0);
            SetVelocityFromAngle(P(0), P(1));
            Move();
            CountHitAndRearm(0);
            CountGuardAndRearm(4);
            if (health <= -600) {
                Emit(900, x, y, 1, {0.0f, 0.0f, 6.0f});
                Emit(900, x, y, 1, {0.0f, 0.0f, 7.0f});
                End();
                return;
            }
            if (contactState != 0 || actionTicks >= 300) {
                Sound(6);
                Emit(900, x, y, 1, {0.0f, 0.0f, 1.0f});
                float a = 0.0f, s = 0.0f;
                for (int32_t i = 0; i < 3; ++i) {
                    a = RandomFloat(360);
                    s = 15.0f + 0.1f * RandomFloat(50);
                    Emit(900, x, y, 1, {a, s, 2.0f});
                }
                Emit(900, x, y, 1, {a, s, 6.0f});
                Emit(900, x, y, 1, {a, s, 7.0f});
                End();
                return;
            }
            break;
        }
        case 1:
            if (frameIndex == 0) {
                GrowToFull(4);
                CountHitAndRearm(0);
                if (contactState != 0) {
                    if (contactState == 4 || contactState == 8) workCounters[0] = 5;
                    if (remainingHits > 0 && ++workCounters[0] > 5) {
                        workCounters[0] = 0;
                        contactState = 0;
                    }
                }
                if (remainingHits == 0 && scaleX >= 1.0f) SetFrame(1);
            }
            if (frameIndex == 1) {
                Grow(-0.1f);
                if (scaleX <= 0.0f) {
                    End();
                    return;
                }
            }
            break;
        case 2:
        case 3:
        case 4:
        case 5:
            if (ShotPieceStep(0.25f, 15)) return;
            break;
        case 6:
        case 7:
            if (Debris(sequenceIndex == 6)) return;
            break;
        case 8:
            SetP(1, P(1) * 0.95f);
            SetVelocityFromAngle(P(0), P(1));
            if (FadeChannels(4, 0, true)) return;
            rotationZ += workValues[0];
            workValues[0] *= 0.9f;
            Grow(0.005f);
            x += facing * speedX;
            y += 0.25f * speedY;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

// ---- 910: the shower shot ----

void LisketObject::Start910() {
    rotationZ = P(0);
    SelectParameterSequence();
    switch (sequenceIndex) {
        case 1:
            Sound(2);
            rotationZ = RandomFloat(360);
            SetScale(0.8f + 0.1f * RandomFloat(20));
            for (int32_t i = 0; i < 5; ++i) {
                const float a = RandomFloat(360);
                Emit(800, x, y, 1, {a, 10.0f + RandomFloat(15), 2.0f});
            }
            break;
        case 2: SetScale(0.5f + 0.01f * RandomFloat(50)); break;
        case 3: scaleX = 2.0f; break;
        case 4:
            remainingHits = 0;
            Emit(910, x, y, -1, {rotationZ, 0.0f, 3.0f}, true);
            Emit(910, x, y, -1, {rotationZ, 0.0f, 1.0f});
            SetAlpha(128);
            break;
        default: break;
    }
}

void LisketObject::Update910() {
    switch (sequenceIndex) {
        case 1: Grow(-0.1f); break;
        case 2:
            if (Spark()) return;
            break;
        case 3:
            if (Rider()) return;
            break;
        case 4: {
            if (CreatorDown()) {
                End();
                return;
            }
            // Harmful and bright only while the clones are called.
            const int32_t a = Alpha();
            if (fighter && fighter->cloneTimer > 0) {
                remainingHits = 1;
                SetAlpha(static_cast<uint8_t>(a >= 245 ? 255 : a + 10));
            } else {
                remainingHits = 0;
                SetAlpha(static_cast<uint8_t>(a > 68 ? a - 10 : 64));
            }
            SlowP1(0.5f, 4.0f);
            SetVelocityFromAngle(P(0), P(1));
            if (Bounds()) return;
            if (actionTicks > 420 || contactState != 0) {
                for (int32_t i = 0; i < 3; ++i) {
                    const float r = RandomFloat(360);
                    Emit(910, x, y, 1, {r, 10.0f + RandomFloat(15), 2.0f});
                }
                End();
                return;
            }
            Move();
            break;
        }
        default: break;
    }
    AdvanceEnding({1, 2});
}

// ---- 911: the zone ----

void LisketObject::Update911() {
    if (CreatorDown() && sequenceIndex != 2) {
        SelectSequence(2);
        return;
    }
    switch (sequenceIndex) {
        case 0:
            if (OpenCircle()) return;
            break;
        case 1:
            if (fighter && OpponentWithin(100.0f * scaleX)) fighter->cloneTimer = 3;
            if (actionTicks % 15 == 0) Emit(911, x, y, 1, {P(0), 0.0f, 3.0f});
            DimAlpha(10);
            if (static_cast<float>(actionTicks) >= P(1)) {
                NextSequence();
                return;
            }
            if (MatchLevel() != 0) {
                SetVelocityFromAngle(workValues[1], 3.0f);
                Move();
            }
            break;
        default:
            if (CircleEnding()) return;
            break;
    }
    AdvanceOrEnd();
}

// ---- 920: the decoys of 730, their shots and sparks ----

void LisketObject::Start920() {
    SelectParameterSequence();
    switch (sequenceIndex) {
        case 1:
            SetVelocityFromAngle(P(0), P(1));
            SetAlpha(192);
            break;
        case 14:
            Sound(2);
            rotationZ = P(0);
            SetVelocityFromAngle(P(0), P(1));
            remainingHits = 1;
            Emit(920, x, y, 1, {rotationZ, 0.0f, 15.0f});
            Emit(920, x, y, -1, {rotationZ, 0.0f, 17.0f}, true);
            break;
        case 15:
            rotationZ = RandomFloat(360);
            SetScale(0.8f + 0.1f * RandomFloat(20));
            for (int32_t i = 0; i < 2; ++i) {
                const float a = RandomFloat(360);
                Emit(920, x, y, 1, {a, 10.0f + RandomFloat(15), 16.0f});
            }
            break;
        case 16: SetScale(0.5f + 0.01f * RandomFloat(50)); break;
        case 17: scaleX = 2.0f; break;
        default: break;
    }
}

void LisketObject::StopAtWalls() {
    const float along = static_cast<float>(facing) * speedX;
    if ((x > 1220.0f && along > 0.0f) || (x < 60.0f && along < 0.0f)) speedX = 0.0f;
}

void LisketObject::Update920() {
    int16_t& leaving = workCounters[0];
    switch (sequenceIndex) {
        case 1:
            if (leaving == 0) {
                speedX = std::max(speedX - 0.25f, 1.0f);
                speedY -= 0.4f;
                if (speedY < -3.0f) {
                    SelectSequence(3);
                    return;
                }
                if (CreatorDown()) leaving = 1;
            } else if (FadeChannels(10, 0, false)) {
                return;
            }
            StopAtWalls();
            Move();
            break;
        case 3:
        case 4:
            if (CreatorDown()) leaving = 1;
            if (leaving == 1 && FadeChannels(10, 0, false)) return;
            StopAtWalls();
            Move();
            break;
        case 12:
        case 13:
            if (leaving == 0) {
                if (CreatorDown()) leaving = 1;
                if (sequenceIndex == 13) {
                    if (actionTicks % 5 == 0)
                        Emit(920, x + 58.0f * facing, y + 110.0f, 1,
                             {workValues[1] + workValues[0], 15.0f, 14.0f});
                    workValues[1] *= 0.95f;
                }
            }
            if (leaving == 1 && FadeChannels(5, 0, true)) return;
            StopAtWalls();
            x += facing * speedX;
            y += speedY;
            if (GetGroundHeight() >= y + speedY) {
                speedX = speedY = 0.0f;
                y = GetGroundHeight();
                SelectSequence(10);
                return;
            }
            break;
        case 11:
            if (FadeChannels(5, 0, true)) return;
            break;
        case 14:
            if (CreatorDown()) {
                End();
                return;
            }
            if (Bounds()) return;
            // At the top level a graze does not stop the shot.
            if (MatchLevel() == 3) CountHitAndRearm(0);
            if (contactState != 0) {
                for (int32_t i = 0; i < 2; ++i) {
                    const float a = RandomFloat(360);
                    Emit(920, x, y, 1, {a, 10.0f + RandomFloat(15), 16.0f});
                }
                End();
                return;
            }
            Move();
            break;
        case 15: Grow(-0.1f); break;
        case 16:
            if (Spark()) return;
            break;
        case 17:
            if (Rider()) return;
            break;
        default: break;
    }
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(5)) {
        SelectSequence(12);
        if (target && ((facing == 1 && target->x < x) || (facing == -1 && target->x > x))) {
            facing = static_cast<int8_t>(-facing);
            speedX = -speedX;
        }
    } else if (EnteredSequence(11) && P(3) == 1.0f && fighter) {
        // The chosen decoy: Lisket reappears where it landed, unless she is
        // knocked out: called back from her knock-down she would never get
        // up, and the round end waits for that.
        if (!CreatorDown() && fighter->down == 0) {
            fighter->x = x;
            fighter->y = y;
            fighter->SetAction(kActionStoryCardPhase);
            fighter->fighterCounters[2] = 60;
        }
        End();
    } else if (EnteredSequence(13)) {
        workValues[0] = 50.0f - RandomFloat(50);
        workValues[1] = MatchLevel() >= 2 ? -30.0f : 0.0f;
    } else if (EnteredSequence(16)) {
        End();
    }
}

// ---- 998: the guard glow ----

void LisketObject::Update998() {
    const bool second = P(1) != 0.0f;
    const int16_t a = fighter ? fighter->actionId : -1;
    if (a >= 154 && a <= 157)
        FollowOwner(second ? 70 : 30, 80);
    else if (a >= 150 && a <= 153)
        FollowOwner(second ? 60 : 20, 130);
    else if (a == 158)
        FollowOwner(second ? 70 : 30, 150);
    scaleX += 0.4f;
    if (scaleX > 4.0f) scaleX = 1.0f;
    scaleY = scaleX;
    if (workCounters[0] == 0 && (a < 150 || a > 158)) {
        workCounters[0] = 1;
        // The first of the pair lets the next guard show a new one.
        if (!second && fighter) fighter->GuardLatch() = 0;
    }
    if (workCounters[0] == 1 && FadeChannels(10, 0, true)) return;
    AdvanceOrEnd();
}
