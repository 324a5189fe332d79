// TovikObject: the still picture 809, the thrown star 811 with its sparks
// and flashes, the flame 812 at the spinning hand and the thrown star 817
// that bursts into a hovering field.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/tovik/Tovik.h"

namespace {

bool Entered(const TovikObject& o, int16_t s) {
    return o.sequenceIndex == s && o.frameIndex == 0 && o.frameTimer == 0 && o.actionTicks == 0;
}

// A thrown spark's angle -180..179 and speed 15..19.9, both from the
// match generator.
struct ThrownSpark {
    float angle, speed;
};
ThrownSpark DrawThrownSpark() {
    const float angle = static_cast<float>(RandomUInt32() % 360u) - 180.0f;
    const float speed = 15.0f + static_cast<float>(RandomUInt32() % 50u) * 0.1f;
    return {angle, speed};
}

}  // namespace

bool TovikObject::StartStarObject() {
    switch (actionId) {
        case 809:
            SetScale(P(1));
            SetAlpha(128);
            SelectP2();
            rotationZ = P(0);
            return true;
        case 811:
            SelectP2();
            switch (sequenceIndex) {
                case 0:
                    workValues[0] = 5.0f;
                    remainingHits = 1;
                    for (int i = 0; i < 16; ++i) {
                        const float angle = 80.0f - static_cast<float>(RandomInt(160));
                        const float speed = 10.0f + static_cast<float>(RandomInt(250)) * 0.1f;
                        const float life = static_cast<float>(RandomInt(45));
                        Spawn(811, x, y, {angle, speed, 3.0f, life});
                    }
                    Spawn(811, x, y, {0.0f, 0.0f, 4.0f, 0.0f});
                    VelocityFromParameters();
                    rotationZ = P(0);
                    break;
                case 2:
                case 4: workValues[0] = 1.0f; break;
                case 3:
                    rotationZ = static_cast<float>(RandomInt(360));
                    SetScale(1.0f + static_cast<float>(RandomInt(100)) * 0.04f);
                    // Two more draws belong to the spark's start; their values go unused.
                    RandomInt(20);
                    RandomInt(20);
                    break;
                case 5: RandomSparkLook(); break;
                default: break;
            }
            return true;
        case 812:
            bonusIndex = 8;
            remainingHits = 4;
            SelectP2();
            return true;
        case 817:
            bonusIndex = 9;
            rotationZ = P(0);
            SelectP2();
            if (sequenceIndex == 0) VelocityFromParameters();
            if (sequenceIndex == 1 || sequenceIndex == 6) remainingHits = 6;
            if (sequenceIndex == 5) {
                RandomSparkLook();
            }
            return true;
        default: return false;
    }
}

bool TovikObject::UpdateStarObject() {
    switch (actionId) {
        case 809: return false;  // stays as placed until the round ends
        case 811: UpdateStar811(); return true;
        case 812: UpdateFlame812(); return true;
        case 817: UpdateField817(); return true;
        default: return false;
    }
}

void TovikObject::UpdateStar811() {
    switch (sequenceIndex) {
        case 0: {
            if (contactState == 5 || BreakOnOwnerHit(1, 3, 7)) {
                End();
                return;
            }
            CountHitAndRearm(0);
            if (OwnerLevel(4) >= 4) CountGuardAndRearm(1);
            if (actionTicks == 5 || actionTicks == 10) {
                for (int i = 0; i < 6; ++i) {
                    const ThrownSpark s = DrawThrownSpark();
                    workCounters[0] = s.angle < 0.0f ? 1 : -1;
                    Spawn(811, x + facing * actionTicks * 20.0f, y, {s.angle, s.speed, 5.0f}, true,
                          static_cast<int8_t>(workCounters[0]));
                }
            }
            if (actionTicks >= 121 || remainingHits < 1) {
                NextSequence();
                return;
            }
            Move();
            break;
        }
        case 1:
            SetP(1, P(1) * 0.9f);
            VelocityFromParameters();
            Move();
            break;
        case 2:
        case 4: {
            const bool late = sequenceIndex == 4 || actionTicks >= 11;
            SetScale(scaleX + workValues[0]);
            workValues[0] = std::max(workValues[0] - 0.2f, 0.1f);
            if (late) {
                const bool ended = sequenceIndex == 2 ? FadeBelow(9, 8, true, true)
                                                      : FadeBelow(21, 20, true, true);
                if (ended) return;
            }
            break;
        }
        case 3:
            VelocityFromParameters();
            SetP(1, std::max(P(1) - 0.5f, 0.0f));
            SetScale(scaleX * 0.95f);
            if (static_cast<float>(actionTicks) > P(3) && FadeBelow(16, 15, true, true)) return;
            Move();
            break;
        case 5:
            if (UpdateThrownSpark()) return;
            break;
        default: break;
    }
    Animate();
    if (!Ended() && Entered(*this, 2)) End();
}

void TovikObject::UpdateFlame812() {
    Tovik* o = Owner();
    if (!o || o->actionId < 510 || o->actionId > 513) {
        End();
        return;
    }
    const float r = o->rotationZ;
    x = o->x + CosDeg(-r - 30.0f) * facing * 58.0f;
    y = o->y + 100.0f + SinDeg(-r - 30.0f) * 58.0f;
    rotationZ = r;
    if (sequenceIndex == 0 || sequenceIndex == 2) {
        const float angle = static_cast<float>(RandomUInt32() % 60u) + rotationZ - 30.0f;
        const float speed = 10.0f + static_cast<float>(RandomInt(150)) * 0.1f;
        const float look = static_cast<float>(RandomUInt32() % 4u);
        Spawn(810, x, y, {angle, speed, look});
        CountHitAndRearm(0);
        if (contactState != 0) {
            // Tovik's attack registers the flame's contact.
            o->contactState = contactState;
            if (++workCounters[0] >= 10) {
                contactState = 0;
                workCounters[0] = 0;
            }
        }
    }
    if (o->sequenceIndex != 1) {
        End();
        return;
    }
    if (o->hitStop == 0) Animate();
}

void TovikObject::UpdateField817() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(0, 3, 7)) {
                End();
                return;
            }
            CountHitAndRearm(0);
            if (actionTicks % 3 == 0) {
                const float spread = static_cast<float>(RandomInt(30)) - 15.0f;
                const float speed = 15.0f + static_cast<float>(RandomInt(15));
                Spawn(817, x, y, {spread + P(0) + 180.0f, speed, 5.0f});
            }
            if (actionTicks < 15) {
                SetP(1, P(1) * 0.9f);
                VelocityFromParameters();
                Move();
                break;
            }
            Se(31);
            Spawn(817, x, y, {0.0f, 0.0f, OwnerLevel(9) < 3 ? 1.0f : 6.0f});
            Spawn(817, x, y, {0.0f, 0.0f, 2.0f});
            for (int i = 0; i < 6; ++i) {
                const ThrownSpark s = DrawThrownSpark();
                workCounters[0] = s.angle < 0.0f ? 1 : -1;
                Spawn(820, x, y, {s.angle, s.speed, 5.0f}, true,
                      static_cast<int8_t>(workCounters[0]));
            }
            End();
            return;
        case 1:
        case 6: {
            if (workCounters[1] != 0) {
                remainingHits = 0;
                SetScale(scaleX + 0.02f);
                if (FadeAndCool(11, 10, 20)) return;
                break;
            }
            // A later use of the throw replaces the field. Only the frames
            // before the throw's own spawn count, so that the field is not
            // stopped by the use that made it.
            const Tovik* o = Owner();
            if (o && o->actionId >= 530 && o->actionId <= 534 && o->sequenceIndex == 0 &&
                o->frameIndex < 5)
                workCounters[1] = 1;
            const int16_t life = OwnerLevel(9) >= 4 ? 80 : 60;
            if (remainingHits < 1 || actionTicks > life) {
                workCounters[1] = 1;
            } else {
                speedY -= 0.02f;
                y += speedY;
            }
            CountHitAndRearm(0);
            RearmUnlessOverpowered(4, workCounters[0]);
            break;
        }
        case 2:
            SetScale(scaleX + 0.25f);
            if (FadeBelow(21, 20, true, true)) return;
            break;
        case 5:
            VelocityFromParameters();
            SetP(1, std::max(P(1) - 0.5f, 0.5f));
            x += facing * speedX * CosDeg(-P(0));
            y += speedY * 0.25f * SinDeg(-P(0));
            SetScale(scaleX + 0.01f);
            if (FadeAndCool(10, 10, 20)) return;
            break;
        default: break;
    }
    Animate();
    if (!Ended() && Entered(*this, 2)) End();
}
