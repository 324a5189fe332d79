// TovikObject: the shots of skill family 3. 825 is the accelerating shot of
// the weaving volley, with its trail, flashes and the glow at Tovik's hand;
// 826 the great beam of the aimed shot, its charge, glow, puffs and tip;
// 827 the fan's hopping waves and the rolling star that bursts into a
// growing star and eight spreading ones.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/tovik/Tovik.h"

namespace {

struct HandPlace {
    float dx, dy;
};

// Where the hand glow sits in frame `frame` of Tovik's sequence `seq`
// (sequence 1 and up); ground and air hands differ.
HandPlace HandAt(bool air, int16_t seq, int16_t frame) {
    if (seq == 1) return air ? HandPlace{-23.0f, 107.0f} : HandPlace{-24.0f, 95.0f};
    if (seq == 2 && frame == 0) return air ? HandPlace{-21.0f, 96.0f} : HandPlace{-12.0f, 80.0f};
    if (seq == 2 && frame == 1) return air ? HandPlace{15.0f, 95.0f} : HandPlace{18.0f, 80.0f};
    if (seq == 2 && frame == 2) return air ? HandPlace{45.0f, 105.0f} : HandPlace{36.0f, 85.0f};
    return air ? HandPlace{47.0f, 103.0f} : HandPlace{38.0f, 85.0f};
}

}  // namespace

bool TovikObject::FollowShotHand(int16_t firstAction, int16_t flash) {
    if (actionTicks % 8 != 0) SpawnChild(actionId, x, y, {0.0f, 0.0f, static_cast<float>(flash)});
    const Tovik* t = Owner();
    const int32_t a = t ? t->actionId : 0;
    if (a < firstAction || a > firstAction + 3 || t->sequenceIndex >= 4) {
        End();
        return false;
    }
    if (t->sequenceIndex >= 1) {
        const HandPlace h = HandAt(a >= firstAction + 2, t->sequenceIndex, t->frameIndex);
        x = t->x + static_cast<float>(t->facing) * h.dx;
        y = t->y + h.dy;
    }
    SetScale(0.9f + 0.2f * static_cast<float>(actionTicks % 2));
    return true;
}

void TovikObject::SitOnParent() {
    if (parentObject) {
        x = parentObject->x;
        y = parentObject->y;
    }
}

bool TovikObject::StartCometObject() {
    switch (actionId) {
        case 825:
            bonusIndex = 3;
            remainingHits = 1;
            SelectP2();
            if (sequenceIndex <= 3) CreateTrail(991 + sequenceIndex, 20.0f, 6, 2, 2);
            return true;
        case 826:
            bonusIndex = 7;
            remainingHits = 10;
            SelectP2();
            if (sequenceIndex == 0 || sequenceIndex == 6) {
                centreX = -60.0f;
                centreY = 0.0f;
                scaleY = sequenceIndex == 0 ? 1.2f : 1.8f;
            } else if (sequenceIndex == 10) {
                SetSourceRect(0.0f, 0.0f, 0.0f, 256.0f);
                scaleX = 1.0f;
                scaleY = P(0);  // the beam's thickness
                remainingHits = 10;
                SpawnChild(826, x, y, {P(0), 0.0f, 9.0f});
                SpawnChild(826, x, y, {P(0), 0.0f, 11.0f});
                SetSourceRect(0.0f, 0.0f, 0.0f, 256.0f);
            } else if (sequenceIndex == 9 || sequenceIndex == 11) {
                SetScale(P(0));
            }
            return true;
        case 827:
            workValues[1] = 255.0f;  // the trail's alpha
            bonusIndex = 11;
            SelectP2();
            contactState = 0;
            if (sequenceIndex == 1) SetScale(0.0f);
            if (sequenceIndex == 5) SetScale(1.0f + static_cast<float>(RandomInt(150)) * 0.01f);
            if (sequenceIndex == 6) remainingHits = 1;
            if (sequenceIndex == 7) {
                workCounters[1] = static_cast<int16_t>(10 * OwnerLevel(11) + 20);
                VelocityFromParameters();
            }
            return true;
        default: return false;
    }
}

bool TovikObject::UpdateCometObject() {
    switch (actionId) {
        case 825: UpdateShot825(); return true;
        case 826: UpdateGreatBeam826(); return true;
        case 827: UpdateStar827(); return true;
        default: return false;
    }
}

void TovikObject::UpdateShot825() {
    switch (sequenceIndex) {
        case 0:
        case 1:
        case 2:
        case 3:
            if (contactState == 5) {
                End();
                return;
            }
            if (OwnerInHitReaction()) {
                for (int i = 0; i < 4; ++i) SpawnEffect(201, x, y, facing, 1);
                End();
                return;
            }
            rotationZ += 8.0f;
            VelocityFromParameters();
            SetP(0, P(0) * 0.98f);  // the weave straightens out
            SetP(1, P(1) + 0.75f);  // and speeds up
            if (x > 1380.0f || x < -100.0f || y > 1000.0f || y < -400.0f) {
                End();
                return;
            }
            if (frameTimer >= 46 || contactState != 0) {
                Spawn(825, x, y, {0.0f, 0.0f, 7.0f});
                SelectSequence(6);
                return;
            }
            Move();
            break;
        case 4:
            if (!FollowShotHand(560, 5)) return;
            break;
        case 5:
            SitOnParent();
            if (FadeFlash()) return;
            break;
        case 6:
            SetScale(scaleX * 0.8f);
            if (actionTicks >= 30) {
                End();
                return;
            }
            break;
        case 7:
            if (FadeFlash()) return;
            break;
        default: break;
    }
    Animate();
}

bool TovikObject::FadeFlash() {
    scaleX += 0.4f;
    scaleY += 0.4f;
    return FadeBelow(30, 30);
}

void TovikObject::UpdateStar827() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 0:
        case 6:
            if (actionTicks == 0) CreateTrail(989, 5.0f, 30, 1, 2);
            SetP(0, P(0) - 1.5f);  // the wave slows and may turn back
            speedX = P(0);
            speedY = CosDeg(workValues[0]) * P(1);
            workValues[0] += 10.0f;
            if (workValues[0] > 180.0f) {
                // Stopped and hidden; the trail fades out.
                speedX = speedY = 0.0f;
                SetAlpha(0);
                if (workValues[1] < 20.0f) {
                    End();
                    return;
                }
                SetTrailAlpha(static_cast<uint8_t>(workValues[1]));
                workValues[1] -= 20.0f;
            } else if (sequenceIndex == 0) {
                if (BreakOnOwnerHit(0, 0, 4)) {
                    End();
                    return;
                }
            } else if (OwnerInHitReaction()) {
                for (int i = 0; i < 4; ++i) SpawnEffect(201, x, y, facing, 1);
                End();
                return;
            }
            Move();
            break;
        case 1:
            if (scaleX < 1.0f) {
                scaleX += 0.2f;
                if (scaleX >= 1.0f) {
                    scaleX = 1.0f;
                    remainingHits = 4;
                }
            }
            scaleY = scaleX;
            if (scaleX < 1.0f) break;
            CountHitAndRearm(0);
            RearmUnlessOverpowered(2, workCounters[0]);
            if (actionTicks >= 45 || remainingHits < 1) {
                remainingHits = 0;
                if (FadeBelow(10, 10)) return;
            } else {
                const float angle = static_cast<float>(RandomInt(360));
                const float speed = 10.0f + static_cast<float>(RandomInt(250)) * 0.01f;
                Spawn(827, x, y, {angle, speed, 5.0f});
            }
            break;
        case 2:
        case 3:
            scaleX += 0.3f;
            scaleY += 0.3f;
            if (FadeBelow(20, 20)) return;
            break;
        case 4:
            workValues[0] += 10.0f;
            if (workValues[0] >= 180.0f) {
                Se(35);
                Spawn(827, x, y, {0.0f, 0.0f, 1.0f});
                Spawn(827, x, y, {0.0f, 0.0f, 2.0f});
                Spawn(827, x, GetGroundHeight(), {0.0f, 0.0f, 3.0f}, false, -1);
                for (int i = 0; i < 8; ++i)
                    Spawn(827, x, y, {45.0f * static_cast<float>(i), 10.0f, 7.0f});
                End();
                return;
            }
            if (OwnerInHitReaction()) {
                End();
                return;
            }
            SetP(0, P(0) - 1.5f);
            speedX = P(0);
            Move();
            break;
        case 5:
            scaleX *= 0.99f;
            scaleY *= 0.99f;
            if (FadeBelow(10, 10)) return;
            SetP(1, std::max(P(1) * 0.9f, 0.5f));
            VelocityFromParameters();
            Move();
            break;
        case 7:
            if (workCounters[0] != 0) {
                SetP(1, P(1) * 0.92f);
                scaleX *= 0.95f;
                scaleY *= 0.95f;
                if (FadeBelow(10, 10, true, false, true)) return;
            } else {
                if (BreakOnOwnerHit(0, 0, 4)) {
                    End();
                    return;
                }
                SetP(1, P(1) * 0.98f);
                CountHitAndRearm(5);  // after the fifth graze it stays spent
                if (actionTicks == 10) remainingHits = 1;
                if (actionTicks >= 11 && (remainingHits < 1 || actionTicks >= workCounters[1])) {
                    remainingHits = 0;
                    workCounters[0] = 1;
                    return;
                }
            }
            VelocityFromParameters();
            Move();
            break;
        default: break;
    }
    Animate();
}

void TovikObject::UpdateGreatBeam826() {
    switch (sequenceIndex) {
        case 0:
        case 1:
        case 6:
        case 7:
            if (workCounters[0] % 3 == 0) contactState = 0;
            if (workCounters[0] % 6 == 0) SpawnChild(826, x, y, {0.0f, 0.0f, 3.0f});
            if (OwnerInHitReaction()) {
                BeamBreakSparks(false);
                End();
                return;
            }
            if (!FollowBeamHand()) {
                SelectSequence(sequenceIndex >= 2 ? 8 : 2);
                return;
            }
            ++workCounters[0];
            break;
        case 2:
        case 8:
            remainingHits = 0;
            scaleY *= 0.8f;
            scaleX += 0.1f;
            if (actionTicks == 40) {
                End();
                return;
            }
            break;
        case 3:
            SitOnParent();
            scaleX += 0.3f;
            scaleY += 0.3f;
            if (FadeBelow(20, 20)) return;
            break;
        case 4:
            if (!FollowShotHand(565, 5)) return;
            break;
        case 5:
            SitOnParent();
            if (FadeFlash()) return;
            break;
        case 9: {
            if (UpdateBeamMouth()) return;
            const TovikObject* beam = parentObject;
            if (beam && beam->workCounters[0] == 0 && actionTicks % 6 == 0)
                SpawnChild(826, x, y, {0.0f, 0.0f, 3.0f});
            break;
        }
        case 10: {
            // The length grows by parameter 1; parameter 0 is the thickness,
            // so the hit rectangle lies along the drawn beam.
            float growth = P(1);
            const bool ended = UpdateBeamBody(growth, rotationZ);
            SetP(1, growth);
            if (ended) return;
            break;
        }
        case 11:
            if (UpdateBeamTip()) return;
            break;
        default: break;
    }
    Animate();
    if (sequenceIndex == 10) SetSourceRect(workValues[0], 0.0f, workValues[1], 256.0f);
}
