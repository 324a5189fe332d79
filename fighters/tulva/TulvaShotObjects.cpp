// TulvaObject: the orb family 801 (splitting orb, shards, zig-zag orb with
// its trail carrier, bouncing orb and its sparks) and the ground-skimming
// disc 802 with its follower, afterimages and ground sparks.
#include <cmath>

#include "common/fighters/tulva/TulvaSteps.h"
#include "engine/MathUtil.h"
#include "fighters/tulva/Tulva.h"

void TulvaObject::SetTrailRecording(uint8_t recording, uint8_t drop) {
    tulva_steps::SetTrailRecording(*this, recording, drop);
}

void TulvaObject::FadeTrailCarrier() { tulva_steps::FadeTrailCarrier(*this); }

void TulvaObject::ContactHold(int32_t n, int16_t& counter) {
    if (contactState == 0 || remainingHits <= 0) return;
    if (++counter >= n) counter = contactState = 0;
}

void TulvaObject::RingOfSix(int16_t id, float px, float py, float speed, float sequence) {
    for (int32_t k = 0; k < 6; ++k) {
        const float a = static_cast<float>(60 * k + 30) + RandomFloat(30);
        SpawnWith(id, px, py, facing, a >= 0.0f && a <= 180.0f ? 1 : -1, {a, speed, sequence}, 3);
    }
}

void TulvaObject::TurnSpin() { workValues[1] = RandomInt(100) <= 49 ? 1.0f : -1.0f; }

bool TulvaObject::BreakEnds(int32_t a, int32_t b) {
    if (!BreakOnOwnerHit(0, a, b)) return false;
    End();
    return true;
}

void TulvaObject::Start801() {
    remainingHits = 1;
    rotationZ = P(0);
    SelectParameterSequence();
    switch (sequenceIndex) {
        case 0: remainingHits = 3; break;
        case 3: SpawnWith(801, x, y, facing, 1, {0.0f, 0.0f, 4.0f}, 3, true); break;
        case 4:
            CreateTrail(991, 32.0f, 30, 1, 2);
            workCounters[0] = 255;
            break;
        case 5: VelocityFromParameters(); break;
        case 6: scaleY = 0.5f; break;
        default: break;
    }
}

void TulvaObject::Update801() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
            if (BreakEnds(3, 5)) return;
            SetP(1, std::max(P(1) - 0.5f, 2.0f));
            VelocityFromParameters();
            if (CountHitAndRearm(15)) {
                Burst(2);
                return;
            }
            if (contactState != 0) {
                if (contactState == 4) remainingHits = 0;
                if (remainingHits > 0 && ++workCounters[0] > 14) workCounters[0] = contactState = 0;
            }
            if (EdgeEnd()) return;
            if (actionTicks > 59) {
                objectOwner->PlayCharacterSe(2);
                for (float a : {0.0f, 90.0f, 180.0f, 270.0f})
                    SpawnWith(801, x, y, facing, 1, {a + 45.0f, 15.0f, 1.0f}, 3);
                End();
                return;
            }
            break;
        case 1:
            if (BreakEnds(0, 3)) return;
            SetP(1, std::max(P(1) - 0.7f, 1.0f));
            VelocityFromParameters();
            if (EdgeEnd()) return;
            if (actionTicks > 59 || remainingHits < 1) {
                Burst(2);
                return;
            }
            break;
        case 2: SetScale(scaleX + 0.05f); break;
        case 3:
            if (actionTicks % 10 == 0) SetP(0, -P(0));
            CountHitAndRearm(0);
            CountGuardAndRearm(1);
            if (contactState == 4 || contactState == 8) {
                SpawnWith(801, x, y, facing, 1, {RandomFloat(360), 0.0f, 2.0f}, 3);
                contactState = 0;
                End();
                return;
            }
            if (contactState != 0) {
                SpawnWith(801, x, y, facing, 1, {RandomFloat(360), 0.0f, 2.0f}, 3);
                contactState = 0;
                remainingHits = 0;
            }
            if (BreakEnds(3, 5)) return;
            VelocityFromParameters();
            if (EdgeEnd()) return;
            break;
        case 4:
            if (!objectParent) {
                FadeTrailCarrier();
                if (!alive) return;
            } else {
                const float px = objectParent->x + RandomFloat(40) - 20.0f;
                const float py = objectParent->y + RandomFloat(40) - 20.0f;
                x = px;
                y = py;
            }
            break;
        case 5:
            if (BreakEnds(2, 4)) return;
            CountHitAndRearm(5);
            if (CountGuardAndRearm(5)) {
                End();
                return;
            }
            if (contactState != 0) {
                if (remainingHits < 1) {
                    End();
                    return;
                }
                if (++workCounters[0] > 3) workCounters[0] = contactState = 0;
            }
            if (actionTicks % 5 == 0)
                SpawnWith(801, x, y, facing, 1, {-Atan2Deg(speedY, speedX), 0.0f, 6.0f}, 3);
            if (speedY < 0.0f && GetGroundHeight() >= y + speedY) speedY = -speedY;
            if (x > 1380.0f || x < -100.0f || y > 1280.0f) {
                End();
                return;
            }
            break;
        case 6:
            if (actionTicks > 9) remainingHits = 0;
            if (GreenFade(0)) return;
            break;
        default: break;
    }
    if (sequenceIndex == 4) {
        EndEntering({3});
        return;
    }
    Move();
    EndEntering({3});
}

bool TulvaObject::GreenFade(int32_t from) {
    if (actionTicks < from) return false;
    const uint32_t r = color >> 16 & 0xFFu, g = color >> 8 & 0xFFu;
    if (g >= 10) {
        color = (color & 0xFF0000FFu) | (r >= 10 ? r - 10 : 0) << 16 | (g - 10) << 8;
        return false;
    }
    color &= 0xFF0000FFu;
    return FadeOut(10);
}

void TulvaObject::Start802() {
    SelectParameterSequence();
    switch (sequenceIndex) {
        case 0:
            remainingHits = 3;
            SpawnWith(802, x, y, facing, 1, {-20.0f, 0.0f, 3.0f}, 3, true);
            break;
        case 2:
        case 5:
            rotationZ = P(0);
            TurnSpin();
            break;
        case 3:
            rotationX = facing * P(0);
            rotationY = 70.0f;
            break;
        case 4:
            rotationY = 70.0f;
            rotationZ = P(0);
            rotationX = facing * -20.0f;
            break;
        default: break;
    }
}

void TulvaObject::Update802() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0: {
            if (BreakEnds(2, 5)) return;
            const float ground = GetGroundHeight();
            if (y < ground) {
                NextSequence();
                return;
            }
            rotationZ += 38.0f;
            CountHitAndRearm(0);
            if (actionTicks >= 90) {
                remainingHits = 0;
                NextSequence();
                return;
            }
            if (contactState != 0) {
                if (contactState == 4) remainingHits = 0;
                if (remainingHits < 1) {
                    NextSequence();
                    return;
                }
                ContactHold(6, workCounters[1]);
            }
            if (actionTicks % 20 == 0 && y - ground <= 200.0f)
                RingOfSix(802, x, ground, 20.0f, 2.0f);
            SetP(1, std::max(P(1) - 0.5f, 3.0f));
            VelocityFromParameters();
            Move();
            break;
        }
        default:
            if (DiscPieceStep(false)) return;
            break;
    }
    AdvanceOrEnd();
}

// The pieces of the discs 802 and 816 (sequences 1..5): the vanish, the
// ground and flat sparks, the follower and its afterimages. The skill disc's
// follower also follows a disc in sequence 6 and turns its afterimages by
// its own rotation (true: the object ended).
bool TulvaObject::DiscPieceStep(bool skillDisc) {
    switch (sequenceIndex) {
        case 1:
            rotationZ += 38.0f;
            SetScale(scaleX * 0.85f);
            if (FadeOut(7)) return true;
            Move();
            break;
        case 2:
        case 5:
            VelocityFromParameters();
            SetP(1, std::max(P(1) * 0.9f, 0.5f));
            rotationZ += workValues[1];
            SetScale(scaleX + 0.02f);
            if (FadeOutThrough(5)) return true;
            if (sequenceIndex == 2) {
                x += facing * speedX;
                y += speedY * 0.25f;
            } else {
                x += facing * speedX * 0.25f;
                y += speedY;
            }
            break;
        case 3: {
            rotationZ -= 25.0f;
            if (objectParent) {
                x = objectParent->x;
                y = objectParent->y;
            }
            const int16_t ps = objectParent ? objectParent->sequenceIndex : -1;
            if (ps == 0 || (skillDisc && ps == 6)) {
                if (actionTicks % 10 == 0)
                    SpawnWith(actionId, x, y, facing, 1,
                              {skillDisc ? rotationZ : rotationX, 0.0f, 4.0f}, 3);
            } else {
                if (objectParent) SetScale(scaleX - 0.02f);
                if (FadeOutThrough(10)) return true;
            }
            break;
        }
        case 4:
            rotationZ -= 25.0f;
            SetScale(scaleX + 0.05f);
            speedX *= 0.95f;
            if (FadeOutThrough(10)) return true;
            Move();
            break;
        default: break;
    }
    return false;
}
