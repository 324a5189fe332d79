// TovikObject: what the spell cards throw free of Tovik: the comet 857 of
// the dive, the homing stars 858, the meteor 859, the accelerating shot 861,
// the bombs 862 and the fuse bomb 864. Each turns into its own blasts,
// debris, sparks and flashes by spawning further objects of its id.
#include <algorithm>

#include "common/battle/Environment.h"
#include "engine/MathUtil.h"
#include "fighters/tovik/Tovik.h"

using namespace tovik;

namespace {

bool JustEntered(const TovikObject& o, int16_t s) {
    return o.sequenceIndex == s && o.frameIndex == 0 && o.frameTimer == 0 && o.actionTicks == 0;
}

}  // namespace

bool TovikObject::StartCardObject() {
    switch (actionId) {
        case 857:
            timeStopExemption = 1;
            SelectP2();
            if (sequenceIndex == 4) {
                ArmHits(1);
            }
            if (sequenceIndex == 5) rotationZ = RandomWordFloat(360);
            return true;
        case 858:
            workValues[0] = RandomInt(100) <= 50 ? 8.0f : -8.0f;
            SelectP2();
            SetFrame(ParamIndex(3));
            if (sequenceIndex < 4 && frameIndex == 0) {
                rotationZ = RandomFloat(360);
                ArmHits(1);
                Spawn(858, x, y, {0.0f, 0.0f, 4.0f, static_cast<float>(sequenceIndex)}, true);
            } else if (sequenceIndex < 4) {
                rotationZ = P(0);
            }
            return true;
        case 859:
            SelectP2();
            switch (sequenceIndex) {
                case 1: remainingHits = 1; break;
                case 2: RandomSparkLook(); break;
                case 5:
                    VelocityFromParameters();
                    rotationZ = P(0);
                    remainingHits = 1;
                    Spawn(859, x, y, {0.0f, 0.0f, 7.0f});
                    SetScale(1.5f);
                    break;
                case 8:
                case 9:
                    workValues[1] = RandomFloat(9) - 4.0f;
                    SetScale((sequenceIndex == 8 ? 0.75f : 0.25f) + RandomFloat(50) * 0.01f);
                    rotationZ = RandomFloat(360);
                    break;
                default: break;
            }
            return true;
        case 861:
            SelectP2();
            SetFrame(ParamIndex(3));
            if (sequenceIndex == 0) {
                workValues[0] = 5.0f;
                remainingHits = 6;
                Spawn(861, x, y, {P(0), 0.0f, 3.0f, 0.0f});
                SpawnChild(861, x, y, {P(0), 0.0f, 4.0f, 0.0f});
            }
            if (sequenceIndex == 1 || sequenceIndex == 3) rotationZ = P(0);
            if (sequenceIndex == 2) {
                rotationZ = RandomFloat(360);
                SetScale(0.5f + RandomFloat(100) * 0.01f);
                SetP(0, RandomFloat(360));
                SetP(1, 10.0f + RandomFloat(30));
                workValues[0] = RandomFloat(20) - 10.0f;
                workValues[1] = RandomFloat(20) + 5.0f;
            }
            if (sequenceIndex == 4) workValues[0] = 5.0f;
            return true;
        case 862:
            SelectP2();
            if (sequenceIndex == 0) {
                rotationZ = RandomFloat(360);
                workValues[0] = 4.0f + RandomFloat(20) * 0.1f;
                speedX = P(0);
                speedY = P(1);
                shadow = 1;
                shadowOffset = -6.0f;
            }
            if (sequenceIndex == 1) {
                remainingHits = 1;
                rotationZ = P(0);
                float a = 0.0f;
                for (int i = 0; i < 8; ++i) {
                    a = RandomFloat(20) + 45.0f * static_cast<float>(i);
                    const float speed = RandomFloat(5) + 20.0f;
                    Spawn(862, x, y, {a, speed, 4.0f}, false, SinDeg(-a) > 0.0f ? -1 : 1);
                }
                Spawn(862, x, y, {a, 0.75f, 3.0f}, false, -1);
            }
            if (sequenceIndex == 3) rotationX = 80.0f;
            if (sequenceIndex == 4) {
                RandomSparkLook();
                workValues[1] = RandomFloat(10) - 5.0f;
            }
            return true;
        case 864:
            SelectP2();
            if (sequenceIndex == 0) {
                speedX = P(0);
                speedY = P(1);
                shadow = 1;
                shadowOffset = -6.0f;
            }
            if (sequenceIndex == 1) remainingHits = 1;
            if (sequenceIndex == 2) RandomSparkLook();
            return true;
        default: return false;
    }
}

bool TovikObject::UpdateCardObject() {
    switch (actionId) {
        case 857: UpdateComet857(); return true;
        case 858:
        case 859:
        case 861:
        case 862:
        case 864:
            // Erased in a clash: gone at once, whatever the piece.
            if (contactState == 5) {
                End();
                return true;
            }
            if (actionId == 858) UpdateHomingStar858();
            if (actionId == 859) UpdateMeteor859();
            if (actionId == 861) UpdateShot861();
            if (actionId == 862) UpdateBomb862();
            if (actionId == 864) UpdateBomb864();
            return true;
        default: return false;
    }
}

void TovikObject::UpdateComet857() {
    Tovik* o = Owner();
    switch (sequenceIndex) {
        case 1:
        case 2:
            speedX = -30.0f;
            speedY = 9.99f;
            break;
        case 3:
            speedX = 80.0f;
            speedY = 0.0f;
            if (o && y <= 150.0f) o->SpawnEffect(127, x, 0.0f, facing, 1);
            if (actionTicks % 2 == 0 && o) {
                const float a = RandomWordFloat(80) - 40.0f;
                const float s = RandomWordFloat(15) + 10.0f;
                o->SpawnAt(857, x - 83.0f * facing, y + 77.0f, static_cast<int8_t>(-facing), 1,
                           {a, s, 5.0f});
            }
            // Tovik chases the head while it is ahead of him.
            if (o && TovikIn(607, 2) && (facing == 1 ? x > o->x : x < o->x)) o->speedX = 80.0f;
            if (x > 2000.0f || x < -720.0f) {
                End();
                if (o) o->actionWork1 = 1;
                return;
            }
            break;
        case 4:
            speedX = 80.0f;
            speedY = 0.0f;
            if (!o || o->sequenceIndex != 2) {
                End();
                return;
            }
            break;
        case 5:
            SetP(1, std::max(P(1) - 0.5f, 1.0f));
            VelocityFromParameters();
            rotationZ += 12.0f;
            SetScale(scaleX + 0.01f);
            if (Fades(10)) return;
            if (OffFieldWide(x, y)) {
                End();
                return;
            }
            break;
        default: break;
    }
    Move();
    Animate();
}

void TovikObject::UpdateHomingStar858() {
    if (sequenceIndex < 4 && frameIndex == 0) {
        rotationZ += workValues[0];
        SetP(1, P(1) + 1.0f);
        VelocityFromParameters();
        HomeOnOpponent(0.0f, 0.2f, 100.0f);
        if (OffField()) return;
        const float seq = static_cast<float>(sequenceIndex);
        if (frameTimer % 2 == 0) Spawn(858, x, y, {rotationZ, 0.0f, seq, 1.0f}, true);
        if (contactState == 6) {
            contactState = 0;
            ++remainingHits;
        }
        if (frameTimer > 240 || contactState != 0) {
            End();
            Spawn(858, x, y, {rotationZ, 0.0f, seq, 1.0f}, true);
            return;
        }
        Move();
    } else if (sequenceIndex < 4) {
        if (Fades(30)) return;
        SetScale(scaleX - 0.05f);
    } else if (sequenceIndex == 4) {
        if (Fades(40)) return;
        SetScale(scaleX + 0.1f);
    }
    Animate();
}

void TovikObject::Explode() {
    SpawnEffect(127, x, y, facing, -1);
    SpawnEffect(127, x, y, static_cast<int8_t>(-facing), -1);
    Spawn(actionId, x, y, {0.0f, 0.0f, 1.0f}, true);
    Spawn(actionId, x, y, {0.0f, 0.0f, 3.0f}, true);
    Environment::ShakeCamera(20.0f);
    Se(40);
    for (int i = 0; i < 20; ++i) {
        const float a = RandomWordFloat(30) + 18.0f * static_cast<float>(i);
        const float s = RandomWordFloat(100) * 0.1f + 15.0f;
        Spawn(actionId, x, y, {a, s, 2.0f}, false, SinDeg(-a) > 0.0f ? -1 : 1);
    }
    End();
}

bool TovikObject::UpdateDebrisOrFlash() {
    if (sequenceIndex == 1) {
        CountHitAndRearm(0);
        CountGuardAndRearm(0);
        return true;
    }
    if (sequenceIndex == 2) {
        VelocityFromParameters();
        SetP(1, std::max(P(1) - 0.5f, 0.5f));
        x += facing * speedX;
        y += speedY * 0.25f;
        SetScale(scaleX + 0.01f);
        FadeBelow(3, 3);
        return true;
    }
    if (sequenceIndex == 3) {
        SetScale(scaleX + 0.5f);
        FadeBelow(15, 15, true, true);
        return true;
    }
    return false;
}

void TovikObject::FinishBlastObject() {
    Animate();
    if (JustEntered(*this, 2) || JustEntered(*this, 5)) End();
    if (sequenceIndex == 1 && frameIndex == 13 && frameTimer == 0)
        Spawn(actionId, x, y, {0.0f, 0.0f, 4.0f}, false, -1);
}

void TovikObject::UpdateMeteor859() {
    switch (sequenceIndex) {
        case 1:
        case 2:
        case 3:
            UpdateDebrisOrFlash();
            if (Ended()) return;
            break;
        case 5:
        case 6: {
            CountHitAndRearm(0);
            if (actionTicks % 2 == 0) {
                const float a = RandomFloat(360);
                Spawn(859, x, y, {a, 10.0f + RandomFloat(10), 9.0f});
            }
            if (contactState != 0 && ++workCounters[1] >= 2) {
                Rearm();
                workCounters[1] = 0;
            }
            if (sequenceIndex == 5 && y > 1280.0f) {
                // Off the top: it comes down straight on the opponent.
                y = 960.0f;
                if (target) x = target->x;
                NextSequence();
                SetP(0, 90.0f);
                rotationZ = 90.0f;
                SetVelocityFromAngle(90.0f, P(1));
                return;
            }
            if (sequenceIndex == 6 && GetGroundHeight() >= y) {
                Explode();
                return;
            }
            Move();
            break;
        }
        case 8:
        case 9:
            VelocityFromParameters();
            SetP(1, std::max(P(1) * 0.95f, 1.0f));
            if (sequenceIndex == 8) speedY *= 0.2f;
            rotationZ += workValues[1];
            SetScale(scaleX + 0.01f);
            if (FadeBelow(8, 8)) return;
            Move();
            break;
        default: break;
    }
    FinishBlastObject();
}

void TovikObject::UpdateShot861() {
    TovikObject* p = parentObject;
    switch (sequenceIndex) {
        case 0:
            rotationZ += workValues[0];
            workValues[0] += 0.1f;
            SetP(1, P(1) + 1.0f);
            VelocityFromParameters();
            if (OffFieldWide(x, y)) {
                End();
                return;
            }
            if (actionTicks % 10 == 0) SpawnChild(861, x, y, {P(0), 0.0f, 1.0f, 0.0f});
            CountHitAndRearm(0);
            if (contactState != 0) {
                if (remainingHits <= 0) {
                    End();
                    Se(21);
                    for (int i = 0; i < 12; ++i) Spawn(861, x, y, {0.0f, 0.0f, 2.0f, 0.0f});
                    return;
                }
                // A lost clash leaves no hit: the next standing contact bursts it.
                if (contactState == 4) remainingHits = 0;
                contactState = 0;
            }
            Move();
            break;
        case 1:
            if (p) {
                x = p->x;
                y = p->y;
                hitStop = p->hitStop;
                if (FadeBelow(20, 20)) return;
                SetScale(scaleX + 0.1f);
            } else {
                if (Fades(30)) return;
                SetScale(scaleX + 0.25f);
            }
            break;
        case 2:
            SetP(1, std::max(P(1) - 0.5f, 0.0f));
            VelocityFromParameters();
            rotationZ += workValues[0];
            if (Fades(10)) return;
            SetScale(scaleX + 0.005f);
            Move();
            break;
        case 3:
            if (Fades(8)) return;
            SetScale(scaleX + CosDeg(static_cast<float>(actionTicks) * 3.0f) * 0.25f);
            break;
        case 4:
            if (!p) {
                End();
                return;
            }
            hitStop = p->hitStop;
            rotationZ -= workValues[0];
            workValues[0] += 0.1f;
            if (Alpha() > 128)
                SetAlpha(static_cast<uint8_t>(Alpha() - 20));
            else
                SetAlpha(128);
            x = p->x;
            y = p->y;
            SetScale(1.2f + CosDeg(static_cast<float>(actionTicks) * 20.0f) * 0.1f);
            break;
        default: break;
    }
    Animate();
}

void TovikObject::UpdateBomb862() {
    switch (sequenceIndex) {
        case 0:
            rotationZ += workValues[0];
            speedY -= 0.75f;
            if (GetGroundHeight() >= y) {
                Spawn(862, x, y, {RandomFloat(15) + 10.0f, 0.0f, 1.0f});
                Se(38);
                End();
                return;
            }
            if (x > 1380.0f || x < -100.0f) {
                End();
                return;
            }
            break;
        case 1:
        case 2:
            CountHitAndRearm(0);
            CountGuardAndRearm(2);
            if (sequenceIndex == 2 && actionTicks >= 2) {
                remainingHits = 0;
                scaleX *= 0.95f;
                if (FadeBelow(15, 15, true, true)) return;
            }
            break;
        case 3:
            SetScale(scaleX + P(1));
            SetP(1, std::max(P(1) * 0.92f, 0.05f));
            if (FadeBelow(15, 15, true, true)) return;
            break;
        case 4:
            VelocityFromParameters();
            SetP(1, std::max(P(1) * 0.95f, 1.0f));
            workValues[0] += 0.05f;
            speedY = speedY * 0.2f + workValues[0];
            rotationZ += workValues[1];
            SetScale(scaleX + 0.01f);
            if (FadeBelow(8, 8, true, true)) return;
            break;
        default: break;
    }
    Move();
    Animate();
}

void TovikObject::UpdateBomb864() {
    switch (sequenceIndex) {
        case 0: {
            const float ground = RollBounceAndFuse();
            if (actionTicks >= 180 && ground >= y) {
                speedX = speedY = 0.0f;
                Explode();
                return;
            }
            Move();
            break;
        }
        case 1:
        case 2:
        case 3:
            UpdateDebrisOrFlash();
            if (Ended()) return;
            break;
        default: break;
    }
    FinishBlastObject();
}
