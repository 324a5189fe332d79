// TovikObject: the pieces that work on the ground. 820 is the flask that
// bursts into pillars of fire, with the pillar chains, sparks, flashes and
// the circle under Tovik; 821 the flask that raises a row of geysers; 822
// the bomb that bounces for three seconds and blows up.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/tovik/Tovik.h"

namespace {

bool EnteredAny(const TovikObject& o) {
    return o.frameIndex == 0 && o.frameTimer == 0 && o.actionTicks == 0;
}

float Level2Blast(int32_t level) { return level < 2 ? 8.0f : level < 4 ? 9.0f : 10.0f; }

}  // namespace

void TovikObject::SparkBurst(float bx, float by, bool byOwner) {
    for (int i = 0; i < 12; ++i) {
        const float angle = static_cast<float>(RandomInt(30) + 30 * i);
        const float speed = 15.0f + static_cast<float>(RandomInt(50)) * 0.1f;
        const int8_t layer = SinDeg(-angle) > 0.0f ? -1 : 1;
        Spawn(820, bx, by, {angle, speed, 5.0f}, byOwner, layer);
    }
}

void TovikObject::Pillar(float px, float py, int32_t sound) {
    Spawn(820, px, py, {0.0f, 0.0f, 4.0f}, true);
    Spawn(820, px, py, {0.0f, 0.0f, 6.0f}, true);
    Se(sound);
}

bool TovikObject::StartGroundObject() {
    switch (actionId) {
        case 820:
            bonusIndex = 2;
            remainingHits = 1;
            SelectP2();
            if (sequenceIndex == 0 || sequenceIndex == 1) {
                if (sequenceIndex == 0) {
                    speedX = P(1) * 6.0f + 3.0f;
                    speedY = P(1) * 6.0f + 6.0f;
                } else {
                    speedY = -25.0f;
                    speedX = 5.0f;
                }
                int32_t raw[3] = {0, 0, FloatParameter(7.0f)};
                SpawnChildObject(820, x, y, facing, -1, raw, 3);
                shadowOffset = -6.0f;
                shadow = 1;
            } else if (sequenceIndex == 5) {
                RandomSparkLook();
            } else if (sequenceIndex == 11) {
                rotationX = 80.0f;  // lying flat
                SetAlpha(0);
            }
            return true;
        case 821:
            bonusIndex = 6;
            remainingHits = 1;
            SelectSequence(static_cast<int32_t>(P(0)));
            if (sequenceIndex <= 2) {
                speedX = P(1);
                speedY = P(2);
                shadow = 1;
                shadowOffset = -6.0f;
            } else if (sequenceIndex == 5) {
                speedY = P(1);
                Spawn(821, x, y, {7.0f});
                Spawn(821, x, y, {8.0f}, false, -1);
            } else if (sequenceIndex == 6) {
                speedY = 0.0f;
            }
            return true;
        case 822:
            bonusIndex = 10;
            SelectP2();
            if (sequenceIndex == 0) {
                speedX = P(0);
                speedY = P(1);
                shadow = 1;
                shadowOffset = -6.0f;
            } else if (sequenceIndex == 1) {
                remainingHits = 1;
            } else if (sequenceIndex == 2) {
                RandomSparkLook();
            }
            return true;
        default: return false;
    }
}

bool TovikObject::UpdateGroundObject() {
    switch (actionId) {
        case 820: UpdateFlask820(); return true;
        case 821: UpdateGeyser821(); return true;
        case 822: UpdateBomb822(); return true;
        default: return false;
    }
}

void TovikObject::UpdateFlask820() {
    if (contactState == 5) {
        End();
        return;
    }
    const int16_t s = sequenceIndex;
    switch (s) {
        case 0:
        case 1: {
            if (s == 0 && OwnerInHitReaction()) {
                for (int i = 0; i < 10; ++i) SpawnEffect(201, x, y, facing, 1);
                for (int i = 0; i < 5; ++i) SpawnEffect(200, x, y, facing, 1);
                End();
                return;
            }
            rotationZ += 8.0f;
            if (s == 0) speedY -= 0.5f;
            if (x > 1380.0f || x < -100.0f) {
                End();
                return;
            }
            if (actionTicks % 3 == 0) {
                const float angle = static_cast<float>(RandomUInt32() % 360u);
                const float look = static_cast<float>(RandomUInt32() % 4u);
                Spawn(810, x, y, {angle, 5.0f, look});
            }
            if (GetGroundHeight() < y) {
                Move();
                break;
            }
            speedX = speedY = 0.0f;
            SpawnEffect(127, x, y, facing, -1);
            SpawnEffect(127, x, y, static_cast<int8_t>(-facing), -1);
            Spawn(820, x, y, {0.0f, 0.0f, Level2Blast(OwnerLevel(2))}, true);
            Spawn(820, x, y, {0.0f, 0.0f, 6.0f}, true);
            Se(8);
            SparkBurst(x, y, false);
            End();
            return;
        }
        case 2: {
            const float burstX = x + facing * actionTicks * 20.0f;
            if (actionTicks == 5 && OwnerLevel(2) >= 1) {
                Pillar(x - 100.0f, y, 8);
                SparkBurst(burstX, y, true);
                Pillar(x + 100.0f, y, 8);
                SparkBurst(burstX, y, true);
            }
            if (actionTicks == 10) {
                if (OwnerLevel(2) == 4) {
                    Pillar(x - 200.0f, y, 8);
                    SparkBurst(burstX, y, true);
                    Pillar(x + 200.0f, y, 8);
                    SparkBurst(burstX, y, true);
                }
                End();
                return;
            }
            break;
        }
        case 3:
            if (actionTicks >= 1 && actionTicks < 61 && actionTicks % 5 == 0) {
                const float d = facing * actionTicks * 20.0f;
                Pillar(x + d, y, 8);
                SparkBurst(x + d, y, true);
                Pillar(x - d, y, 1);
                SparkBurst(x + d, y, true);
            }
            break;
        case 4:
            if (frameIndex <= 1) {
                if (contactState == 6) {
                    contactState = 0;
                    ++remainingHits;
                } else if (contactState != 0 && ++workCounters[2] >= 11) {
                    workCounters[2] = 0;
                    contactState = 0;
                }
                SetScale(1.0f + static_cast<float>(actionTicks % 2) * 0.1f);
            }
            break;
        case 5:
            VelocityFromParameters();
            SetP(1, std::max(P(1) * 0.95f, 0.5f));
            x += facing * speedX;
            y += speedY * 0.25f;
            SetScale(scaleX + 0.01f);
            if (FadeAndCool(4, 4, 4)) return;
            break;
        case 6:
            SetScale(scaleX + 0.4f);
            if (FadeBelow(30, 30, true, true)) return;
            break;
        case 7: {
            const CharacterObject* p = parentObject;
            if (!p || p->sequenceIndex >= 2) {
                End();
                return;
            }
            x = p->x;
            y = p->y;
            break;
        }
        case 8:
        case 9:
        case 10:
            if (frameIndex <= 1) {
                CountHitAndRearm(0);
                CountGuardAndRearm(10);
            }
            break;
        case 11: {
            rotationZ += 2.0f;
            if (workCounters[0] != 0) {
                if (FadeBelow(15, 15)) return;
                break;
            }
            SetAlpha(Alpha() >= 236 ? 255 : static_cast<uint8_t>(Alpha() + 20));
            const Tovik* o = Owner();
            if (o && (o->actionId == 542 || o->actionId == 543)) {
                if (o->sequenceIndex == 2 && o->frameIndex >= 4) {
                    workCounters[0] = 1;
                } else {
                    x = o->x;
                    y = o->y;
                }
            } else {
                workCounters[0] = 1;
            }
            break;
        }
        default: break;
    }
    Animate();
    if (Ended()) return;
    if (sequenceIndex >= 1 && sequenceIndex <= 6 && frameTimer == 0)
        End();
    else if (sequenceIndex >= 9 && sequenceIndex <= 11 && sequenceIndex != s && EnteredAny(*this))
        End();
}

void TovikObject::UpdateGeyser821() {
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(0, 3, 7)) {
                End();
                return;
            }
            speedY -= 1.0f;
            if (GetGroundHeight() >= y + speedY) {
                SelectSequence(3);
                speedX = speedY = 0.0f;
                y = 0.0f;
                return;
            }
            rotationZ += 8.0f;
            y += speedY;
            x += facing * speedX;
            break;
        case 3: {
            const int32_t level = OwnerLevel(6);
            const int16_t n = level >= 4 ? 4 : level >= 2 ? 3 : 2;
            if (actionTicks % 6 == 0 && workCounters[0] <= n) {
                Se(27);
                const float v = level < 2 ? 9.0f : level == 2 ? 11.0f : level == 3 ? 13.0f : 18.0f;
                Spawn(821, x + facing * actionTicks * 20.0f, y, {5.0f, v});
                ++workCounters[0];
            }
            if (workCounters[0] > n) {
                End();
                return;
            }
            break;
        }
        case 5: {
            speedY -= 0.15f;
            if (frameIndex == 1) speedY *= 0.95f;
            speedY = std::max(speedY, 0.5f);
            SetScale(0.9f - 0.1f * static_cast<float>(actionTicks % 3));
            CountHitAndRearm(0);
            bool ended = false;
            if (actionTicks >= 15) {
                speedY = std::max(speedY - 0.2f, 0.5f);
                remainingHits = 0;
                ended = FadeBelow(11, 10, true, true);
            }
            if (actionTicks < 20 && actionTicks % 3 == 0) {
                const float py = y - 30.0f + static_cast<float>(RandomInt(60));
                const float px = x - 30.0f + static_cast<float>(RandomInt(60));
                Spawn(821, px, py, {6.0f});
            }
            y += speedY;
            if (ended) return;
            break;
        }
        case 6:
            SetScale(scaleX * 0.98f);
            if (FadeBelow(11, 10, true, true)) return;
            speedY += 0.05f;
            y += speedY;
            break;
        case 7:
            SetScale(scaleX + 0.1f);
            if (FadeBelow(11, 10, true, true)) return;
            break;
        case 8:
            SetScale(scaleX + 0.05f);
            if (FadeBelow(9, 8, true, true)) return;
            break;
        default: break;
    }
    Animate();
}

void TovikObject::UpdateBomb822() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 0: {
            if (BreakOnOwnerHit(0, 4, 5)) {
                End();
                return;
            }
            RollBounceAndFuse();
            if (actionTicks == 180) {
                speedX = speedY = 0.0f;
                SpawnEffect(127, x, y, facing, -1);
                SpawnEffect(127, x, y, static_cast<int8_t>(-facing), -1);
                Spawn(822, x, y, {0.0f, 0.0f, 1.0f}, true);
                Spawn(822, x, y, {0.0f, 0.0f, 3.0f}, true);
                Se(8);
                for (int i = 0; i < 6; ++i) {
                    const float angle = static_cast<float>(RandomUInt32() % 360u) - 180.0f;
                    const float speed = 25.0f + static_cast<float>(RandomUInt32() % 50u) * 0.1f;
                    workCounters[0] = angle < 0.0f ? 1 : -1;
                    Spawn(822, x, y, {angle, speed, 2.0f}, true,
                          static_cast<int8_t>(workCounters[0]));
                }
                End();
                return;
            }
            Move();
            break;
        }
        case 1:
            if (actionTicks < 20) {
                CountHitAndRearm(0);
                CountGuardAndRearm(0);
                break;
            }
            remainingHits = 0;
            SetScale(scaleX * 0.92f);
            if (Alpha() < 10) {
                End();
                return;
            }
            if (actionTicks >= 30 && FadeAndCool(10, 10, 20)) return;
            break;
        case 2:
            if (UpdateThrownSpark()) return;
            break;
        case 3:
            SetScale(scaleX + 0.4f);
            if (FadeBelow(30, 30, true, true)) return;
            break;
        default: break;
    }
    Animate();
}
