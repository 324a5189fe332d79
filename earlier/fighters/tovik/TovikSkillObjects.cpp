// The objects of Tovik's special moves, 810..827: particles, the shower
// shot, the beam at the hand, the scatter star, the falling bomb with its
// blast chains, the ground pillars, the launcher with its homing shots, the
// shots that turn into held beams and blasts, and the swinging ribbon.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "earlier/fighters/tovik/Tovik.h"
#include "earlier/fighters/tovik/TovikData.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace tovik;

namespace {

float Ri(uint32_t n) { return static_cast<float>(RandomInt(n)); }
float U(uint32_t n) { return static_cast<float>(RandomUInt32() % n); }

// The hand points of 825 and 826 in sequence 4 by Tovik's sequence and
// frame; false: the position stays.
bool HandPoint(bool air, int16_t sequence, int16_t frame, float* a, float* b) {
    struct P {
        float a, b;
    };
    static constexpr P kGround[] = {{-24, 95}, {-12, 80}, {18, 80}, {36, 85}, {38, 85}};
    static constexpr P kAir[] = {{-23, 107}, {-21, 96}, {15, 95}, {45, 105}, {47, 103}};
    const P* t = air ? kAir : kGround;
    int i = -1;
    if (sequence == 1) i = 0;
    if (sequence == 2) i = std::min<int>(frame, 3) + 1;
    if (sequence == 3) i = 4;
    if (i < 0) return false;
    *a = t[i].a;
    *b = t[i].b;
    return true;
}

}  // namespace

void TovikObject::ColourStep() {
    if (Green() > 19) {
        SetGreen(static_cast<uint8_t>(Green() - 20));
        SetRed(static_cast<uint8_t>(Red() - 20));
    }
}

void TovikObject::SparkStep() {
    SetVelocityFromAngle(P(0), P(1));
    SetParameter(1, std::max(P(1) - 0.5f, 0.5f));
    x += static_cast<float>(facing) * speedX;
    y += 0.25f * speedY;
    Grow(0.01f);
    if (Fade(10, 10)) return;
    ColourStep();
}

void TovikObject::LayerRuleBurst(float sx, float sy, int16_t id, float base, bool owner) {
    for (int i = 0; i < 6; ++i) {
        const float a = U(360) - 180.0f;
        const float s = base + 0.1f * U(50);
        const int8_t l = a < 0.0f ? 1 : -1;
        if (owner)
            OwnerSpawn(id, sx, sy, {a, s, 5.0f}, l);
        else
            Spawn(id, sx, sy, {a, s, 5.0f}, l);
    }
}

void TovikObject::Blast(float sx, float sy, int32_t sound) {
    OwnerSpawn(820, sx, sy, {0.0f, 0.0f, 4.0f});
    OwnerSpawn(820, sx, sy, {0.0f, 0.0f, 6.0f});
    if (Tovik* o = Owner()) o->PlayCharacterSe(sound);
    LayerRuleBurst(sx, sy, 820, 15.0f, true);
}

bool TovikObject::StartSkillObject() {
    auto select = [this](float p) {
        const int32_t n = TruncToInt32(p);
        if (n > 0) SelectSequence(n);
    };
    switch (actionId) {
        case 810:
            rotationZ = Ri(360);
            select(P(2));
            SetScale(0.5f + 0.01f * Ri(50));
            return true;
        case 811:
            skillSlot = 4;
            select(P(2));
            if (sequenceIndex == 0) {
                workValues[0] = 5.0f;
                remainingHits = 1;
                for (int i = 0; i < 16; ++i) {
                    const float a = 80.0f - Ri(160);
                    const float s = 10.0f + 0.1f * Ri(250);
                    const float q = Ri(45);
                    Spawn(811, x, y, {a, s, 3.0f, q});
                }
                Spawn(811, x, y, {0.0f, 0.0f, 4.0f, 0.0f});
                SetVelocityFromAngle(P(0), P(1));
                rotationZ = P(0);
            } else if (sequenceIndex == 2 || sequenceIndex == 4) {
                workValues[0] = 1.0f;
            } else if (sequenceIndex == 3) {
                rotationZ = Ri(360);
                SetScale(1.0f + 0.04f * Ri(100));
                workValues[0] = Ri(20) - 10.0f;
                workValues[1] = Ri(20) + 5.0f;
            } else if (sequenceIndex == 5) {
                SetScale(1.0f + 0.01f * U(100));
                rotationZ = U(360);
            }
            return true;
        case 812:
            skillSlot = 8;
            remainingHits = 4;
            select(P(2));
            return true;
        case 817:
            skillSlot = 9;
            rotationZ = P(0);
            select(P(2));
            if (sequenceIndex == 0) {
                remainingHits = 1;
                SetVelocityFromAngle(P(0), P(1));
            } else if (sequenceIndex == 1 || sequenceIndex == 6) {
                remainingHits = 6;
            } else if (sequenceIndex == 5) {
                SetScale(1.0f + 0.01f * U(100));
                rotationZ = U(360);
            }
            return true;
        case 820:
            skillSlot = 2;
            remainingHits = 1;
            select(P(2));
            if (sequenceIndex == 0 || sequenceIndex == 1) {
                speedY = sequenceIndex == 0 ? 10.0f : -25.0f;
                speedX = sequenceIndex == 0 ? P(0) : 5.0f;
                const float v[3] = {0.0f, 0.0f, 7.0f};
                SpawnChildObject(820, x, y, facing, -1, v, 3);
            } else if (sequenceIndex == 5) {
                SetScale(1.0f + 0.01f * U(100));
                rotationZ = U(360);
            }
            return true;
        case 821:
            skillSlot = 6;
            remainingHits = 1;
            select(P(0));
            if (sequenceIndex <= 2) {
                speedX = 6.0f;
                speedY = 4.5f;
            } else if (sequenceIndex == 5) {
                speedY = P(1);
                Spawn(821, x, y, {7.0f});
                Spawn(821, x, y, {8.0f}, -1);
            } else if (sequenceIndex == 6) {
                speedY = 0.0f;
            }
            return true;
        case 822:
            skillSlot = 10;
            select(P(2));
            workCounter6 = 0;
            if (sequenceIndex <= 5) {
                const float v[3] = {0.0f, 0.0f, 12.0f};
                SpawnChildObject(822, x, y, facing, -1, v, 3);
            } else {
                rotationZ = P(0);
            }
            if (sequenceIndex == 6) {
                remainingHits = 1;
                const float a[3] = {P(0), 0.0f, 7.0f};
                const float b[3] = {P(0), 0.0f, 8.0f};
                SpawnChildObject(822, x, y, facing, -1, a, 3);
                SpawnChildObject(822, x, y, facing, -1, b, 3);
            }
            return true;
        case 825:
            skillSlot = 3;
            remainingHits = 1;
            select(P(2));
            if (sequenceIndex <= 3)
                CreateTrail(static_cast<int16_t>(991 + sequenceIndex), 20.0f, 6, 2, 2);
            return true;
        case 826:
            skillSlot = 7;
            remainingHits = 15;
            select(P(2));
            if (sequenceIndex == 0 || sequenceIndex == 6) {
                centreX = -60.0f;
                centreY = 0.0f;
                scaleY = sequenceIndex == 0 ? 1.2f : 1.8f;
            }
            return true;
        case 827:
            workValues[1] = 255.0f;
            skillSlot = 11;
            select(P(2));
            contactState = 0;
            if (sequenceIndex == 6) remainingHits = 1;
            if (sequenceIndex == 1) SetScale(0.0f);
            if (sequenceIndex == 5) SetScale(1.0f + 0.01f * Ri(150));
            return true;
        default: return false;
    }
}

bool TovikObject::UpdateSkillObject() {
    switch (actionId) {
        case 810:
            SetVelocityFromAngle(P(0), P(1));
            SetParameter(1, std::max(P(1) - 0.5f, 0.0f));
            rotationZ += 8.0f;
            if (Fade(10, 11) || OutOfBounds()) return true;
            Move();
            Animate();
            return true;
        case 811: UpdateShower811(); return true;
        case 812: UpdateHandBeam812(); return true;
        case 817: UpdateScatter817(); return true;
        case 820: UpdateBomb820(); return true;
        case 821: UpdatePillars821(); return true;
        case 822: UpdateLauncher822(); return true;
        case 825: UpdateHeldShot(); return true;
        case 826: UpdateHeldBlast826(); return true;
        case 827: UpdateRibbon827(); return true;
        default: return false;
    }
}

void TovikObject::UpdateShower811() {
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (contactState == 5 || BreakOnOwnerHit(1, 3, 7)) {
            End();
            return;
        }
        CountGrazeAndRearm(0);
        if (actionTicks == 5 || actionTicks == 10) {
            const float sx = x + 20.0f * static_cast<float>(facing * actionTicks);
            LayerRuleBurst(sx, y, 811, 15.0f, true);
        }
        if (actionTicks > 120 || remainingHits < 1) {
            NextSequence();
            return;
        }
        Move();
    } else if (s == 1) {
        SetParameter(1, P(1) * 0.9f);
        SetVelocityFromAngle(P(0), P(1));
        Move();
    } else if (s == 2 || s == 4) {
        Grow(workValues[0]);
        workValues[0] = std::max(workValues[0] - 0.2f, 0.1f);
        if (s == 2 && actionTicks > 10 && FadeTint(8, 9)) return;
        if (s == 4 && FadeTint(20, 21)) return;
    } else if (s == 3) {
        SetVelocityFromAngle(P(0), P(1));
        SetParameter(1, std::max(P(1) - 0.5f, 0.0f));
        SetScale(0.95f * scaleX);
        if (static_cast<float>(actionTicks) > P(3) && FadeTint(15, 16)) return;
        Move();
    } else if (s == 5) {
        SparkStep();
        if (Ended()) return;
    }
    if (Animate()) return;
    if (Entered(2)) End();
}

void TovikObject::UpdateHandBeam812() {
    Tovik* o = Owner();
    if (sequenceIndex <= 1) {
        if (!o || !In(o->actionId, 510, 513)) {
            End();
            return;
        }
        const float r = o->rotationZ;
        x = o->x + 58.0f * static_cast<float>(facing) * CosDeg(-r - 30.0f);
        y = o->y + 100.0f + 58.0f * SinDeg(-r - 30.0f);
        rotationZ = r;
    }
    if (sequenceIndex == 0) {
        const float a = U(60) + rotationZ - 30.0f;
        const float s = 10.0f + 0.1f * Ri(150);
        const float q = U(4);
        Spawn(810, x, y, {a, s, q});
        if (contactState == 6) {
            contactState = 0;
            remainingHits = static_cast<int8_t>(std::min<int32_t>(remainingHits + 1, INT8_MAX));
        } else if (contactState != 0) {
            if (o) o->contactState = contactState;
            workCounters[0] = SaturateToInt16(workCounters[0] + 1);
            if (workCounters[0] > 9) {
                contactState = 0;
                workCounters[0] = 0;
            }
        }
    }
    if (sequenceIndex <= 1 && (!o || o->sequenceIndex != 1)) {
        End();
        return;
    }
    if (o && o->hitStop != 0) return;
    Animate();
}

void TovikObject::UpdateScatter817() {
    if (contactState == 5) {
        End();
        return;
    }
    const Tovik* o = Owner();
    const bool strong = o && o->SkillLevel(9) >= 4;
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (o && In(o->actionId, 50, 149)) {
            for (int i = 0; i < 7; ++i) SpawnEffect(201, x, y, facing, 1);
            for (int i = 0; i < 3; ++i) SpawnEffect(200, x, y, facing, 1);
            End();
            return;
        }
        if (contactState == 6) {
            contactState = 0;
            remainingHits = static_cast<int8_t>(std::min<int32_t>(remainingHits + 1, INT8_MAX));
        }
        if (actionTicks % 3 == 0) {
            const float a = Ri(30) - 15.0f + P(0) + 180.0f;
            const float sp = Ri(15) + 15.0f;
            Spawn(817, x, y, {a, sp, 5.0f});
        }
        if (actionTicks > 14 || remainingHits < 1) {
            if (Tovik* w = Owner()) w->PlayCharacterSe(31);
            Spawn(817, x, y, {0.0f, 0.0f, strong ? 6.0f : 1.0f});
            Spawn(817, x, y, {0.0f, 0.0f, 2.0f});
            LayerRuleBurst(x, y, 820, 15.0f, true);
            End();
            return;
        }
        SetParameter(1, P(1) * 0.9f);
        SetVelocityFromAngle(P(0), P(1));
        Move();
    } else if (s == 1 || s == 6) {
        if (remainingHits > 0 && actionTicks <= (strong ? 80 : 60)) {
            if (contactState == 6) {
                contactState = 0;
                remainingHits = static_cast<int8_t>(std::min<int32_t>(remainingHits + 1, INT8_MAX));
            } else if (contactState != 0) {
                workCounters[0] = SaturateToInt16(workCounters[0] + 1);
                if (workCounters[0] > 9) {
                    workCounters[0] = 0;
                    contactState = 0;
                }
            }
        } else {
            remainingHits = 0;
            Grow(0.02f);
            if (Fade(10, 11)) return;
            ColourStep();
        }
    } else if (s == 2) {
        Grow(0.25f);
        if (FadeTint(20, 21)) return;
    } else if (s == 5) {
        SetVelocityFromAngle(P(0), P(1));
        SetParameter(1, std::max(P(1) - 0.5f, 0.5f));
        x += static_cast<float>(facing) * speedX * CosDeg(-P(0));
        y += 0.25f * speedY * SinDeg(-P(0));
        Grow(0.01f);
        if (Fade(10, 10)) return;
        ColourStep();
    }
    if (Animate()) return;
    if (Entered(2)) End();
}

void TovikObject::UpdateBomb820() {
    if (contactState == 5) {
        End();
        return;
    }
    const Tovik* o = Owner();
    const int32_t level = o ? o->SkillLevel(2) : 0;
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1) {
        if (s == 0 && o && In(o->actionId, 50, 149)) {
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
            const float a = U(360);
            const float q = U(4);
            Spawn(810, x, y, {a, 5.0f, q});
        }
        if (y <= GetGroundHeight()) {
            speedX = speedY = 0.0f;
            SpawnEffect(127, x, y, facing, -1);
            SpawnEffect(127, x, y, static_cast<int8_t>(-facing), -1);
            OwnerSpawn(820, x, y, {0.0f, 0.0f, level >= 4 ? 10.0f : level >= 2 ? 9.0f : 8.0f});
            OwnerSpawn(820, x, y, {0.0f, 0.0f, 6.0f});
            if (Tovik* w = Owner()) w->PlayCharacterSe(8);
            LayerRuleBurst(x, y, 820, 25.0f, true);
            End();
            return;
        }
        Move();
    } else if (s == 2) {
        if (actionTicks == 5 && level > 0) {
            Blast(x - 100.0f, y, 8);
            Blast(x + 100.0f, y, 8);
        }
        if (actionTicks == 10 && level > 3) {
            Blast(x - 200.0f, y, 8);
            Blast(x + 200.0f, y, 8);
        }
        if (actionTicks >= 10) {
            End();
            return;
        }
    } else if (s == 3) {
        if (actionTicks % 5 == 0 && actionTicks >= 5 && actionTicks <= 60) {
            const float d = 20.0f * static_cast<float>(facing * actionTicks);
            Blast(x + d, y, 8);
            Blast(x - d, y, 1);
        }
    } else if (s == 4) {
        if (frameIndex <= 1) {
            HitPhase(workCounters[2], 10);
            SetScale(1.0f + 0.1f * static_cast<float>(actionTicks % 2));
        } else {
            scaleX *= 0.9f;
            scaleY *= 0.9f;
            if (Alpha() < 10) {
                End();
                return;
            }
            if (frameTimer > 10) {
                SetAlpha(static_cast<uint8_t>(Alpha() - 10));
                ColourStep();
            }
        }
    } else if (s == 5) {
        SparkStep();
        if (Ended()) return;
    } else if (s == 6) {
        Grow(0.4f);
        if (FadeTint(30, 30)) return;
    } else if (s == 7) {
        if (!parent) {
            End();
            return;
        }
        x = parent->x;
        y = parent->y;
        if (parent->sequenceIndex > 1) {
            End();
            return;
        }
    } else if (In(s, 8, 10)) {
        if (frameIndex <= 1) {
            CountGrazeAndRearm(0);
            CountClashAndRearm(10);
            SetScale(1.0f + 0.1f * static_cast<float>(actionTicks % 2));
        } else {
            scaleX *= 0.8f;
            scaleY *= 0.8f;
            if (Alpha() < 10) {
                End();
                return;
            }
            if (frameTimer >= 5) {
                SetAlpha(static_cast<uint8_t>(Alpha() - 10));
                ColourStep();
            }
        }
    }
    if (Animate()) return;
    if (In(sequenceIndex, 1, 6) && frameTimer == 0) End();
}

void TovikObject::UpdatePillars821() {
    const Tovik* o = Owner();
    const int32_t level = o ? o->SkillLevel(6) : 0;
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (BreakOnOwnerHit(0, 3, 7)) {
            End();
            return;
        }
        speedY -= 1.0f;
        if (y + speedY <= GetGroundHeight()) {
            SelectSequence(3);
            speedX = speedY = 0.0f;
            y = 0.0f;
            return;
        }
        rotationZ += 8.0f;
        y += speedY;
        x += static_cast<float>(facing) * speedX;
    } else if (s == 3) {
        const int n = 2 + (level > 1 ? 1 : 0) + (level > 3 ? 1 : 0);
        if (actionTicks % 6 == 0 && workCounters[0] <= n) {
            if (Tovik* w = Owner()) w->PlayCharacterSe(27);
            const float speed = level > 3 ? 18.0f : level > 2 ? 13.0f : level > 1 ? 11.0f : 9.0f;
            Spawn(821, x + 20.0f * static_cast<float>(facing * actionTicks), y, {5.0f, speed});
            ++workCounters[0];
        }
        if (workCounters[0] > n) {
            End();
            return;
        }
    } else if (s == 5) {
        speedY -= 0.15f;
        if (frameIndex == 1) speedY *= 0.95f;
        if (speedY < 0.5f) speedY = 0.5f;
        SetScale(0.9f - 0.1f * static_cast<float>(actionTicks % 3));
        CountGrazeAndRearm(0);
        if (actionTicks >= 15) {
            speedY -= 0.2f;
            if (speedY < 0.5f) speedY = 0.5f;
            remainingHits = 0;
            if (FadeTint(10, 11)) return;
        }
        if (actionTicks % 3 == 0 && actionTicks < 20) {
            const float dy = Ri(60) - 30.0f;
            const float dx = Ri(60) - 30.0f;
            Spawn(821, x + dx, y + dy, {6.0f});
        }
        y += speedY;
    } else if (s == 6) {
        SetScale(0.98f * scaleX);
        if (FadeTint(10, 11)) return;
        speedY += 0.05f;
        y += speedY;
    } else if (s == 7) {
        Grow(0.1f);
        if (FadeTint(10, 11)) return;
    } else if (s == 8) {
        Grow(0.05f);
        if (FadeTint(8, 9)) return;
    }
    Animate();
}

void TovikObject::UpdateLauncher822() {
    if (contactState == 5) {
        End();
        return;
    }
    Tovik* o = Owner();
    const int16_t s = sequenceIndex;
    int16_t& stage = workCounters[0];
    int16_t& timer = workCounters[1];
    int16_t& shots = workCounters[2];
    auto glow = [this] {
        const float v[3] = {0.0f, 0.0f, 13.0f};
        SpawnObject(822, x, y, facing, -1, v, 3);
    };
    if (s <= 5) {
        if (stage < 5 && o &&
            (In(o->actionId, 50, 149) ||
             ((o->actionId == 550 || o->actionId == 551) && o->frameIndex == 0) ||
             (In(o->actionId, 500, 799) && o->actionId != 550 && o->actionId != 551)))
            stage = 5;
        switch (stage) {
            case 0:
                if (timer == 0 && o) o->PlayCharacterSe(32);
                speedX = 15.0f;
                speedY = 0.0f;
                if (timer % 4 == 0) glow();
                if (++timer > 9) {
                    stage = 1;
                    timer = 0;
                    speedX = speedY = 0.0f;
                }
                break;
            case 1:
                if (++timer > 14) {
                    timer = 0;
                    stage = 2;
                }
                break;
            case 2:
                if (timer == 0 && o) o->PlayCharacterSe(32);
                SetVelocityFromAngle(P(0), P(1));
                if (timer % 4 == 0) glow();
                if (++timer > 9) {
                    stage = 3;
                    timer = 0;
                    speedX = speedY = 0.0f;
                }
                break;
            case 3:
                if (++timer == 60) {
                    timer = 0;
                    stage = 4;
                }
                break;
            case 4: {
                const int32_t level = std::clamp(o ? o->SkillLevel(10) : 0, 0, 4);
                const int32_t every = 2 * (10 - level);
                if (timer % every == 0 && shots < level + 2) {
                    ++shots;
                    if (o) o->PlayCharacterSe(33);
                    float a = 0.0f;
                    if (opponent)
                        a = -Atan2Deg(opponent->y - y + 100.0f,
                                      static_cast<float>(facing) * (opponent->x - x));
                    Spawn(822, x + 50.0f * static_cast<float>(facing) * CosDeg(-a),
                          y + 50.0f * SinDeg(-a), {a, 10.0f, 6.0f}, -1);
                }
                if (timer == 120) {
                    stage = 5;
                    timer = 0;
                    return;
                }
                ++timer;
                break;
            }
            default:
                if (Fade(12, 12)) return;
                break;
        }
    } else if (s == 6) {
        if (o && In(o->actionId, 50, 149)) {
            for (int i = 0; i < 10; ++i) SpawnEffect(201, x, y, facing, 1);
            for (int i = 0; i < 5; ++i) SpawnEffect(200, x, y, facing, 1);
            End();
            return;
        }
        if (contactState == 6) {
            workCounter6 = SaturateToInt16(workCounter6 + 1);
            if (workCounter6 <= 5) {
                remainingHits = static_cast<int8_t>(std::min<int32_t>(remainingHits + 1, INT8_MAX));
                contactState = 0;
            }
        }
        if (contactState != 0) {
            Spawn(822, x, y, {0.0f, 0.0f, 9.0f});
            Spawn(822, x, y, {0.0f, 0.0f, 11.0f});
            for (int i = 0; i < 6; ++i) {
                const float a = Ri(360);
                const float sp = Ri(15) + 10.0f;
                Spawn(822, x, y, {a, sp, 10.0f});
            }
            End();
            return;
        }
        SetVelocityFromAngle(P(0), P(1));
        if (x > 1380.0f || x < -100.0f || y > 1280.0f || y < -200.0f) {
            End();
            return;
        }
    } else if (s == 7) {
        scaleX += 0.1f;
        scaleY *= 0.95f;
        if (FadeTint(10, 10)) return;
    } else if (s == 8 || s == 11) {
        Grow(0.1f);
        if (FadeTint(10, 10)) return;
    } else if (s == 9) {
        scaleX *= 0.95f;
        scaleY *= 0.95f;
        if (FadeTint(30, 30)) return;
    } else if (s == 10) {
        scaleX *= 0.95f;
        scaleY += 0.15f;
        SetVelocityFromAngle(P(0), P(1));
        SetParameter(1, P(1) * 0.9f);
        if (FadeTint(20, 20)) return;
    } else if (s == 13) {
        Grow(0.1f);
        if (FadeTint(20, 20)) return;
    } else if (s == 12) {
        if (!parent) {
            End();
            return;
        }
        x = parent->x;
        y = parent->y;
        const float t = static_cast<float>(actionTicks);
        SetScale(1.0f + 0.2f * SinDeg(3.0f * t));
        const uint8_t c = static_cast<uint8_t>(TruncToInt32(127.0f + 127.0f * SinDeg(6.0f * t)));
        SetRed(c);
        SetGreen(c);
        const auto* p = static_cast<const TovikObject*>(parent);
        if (p->workCounters[0] == 5 && Fade(20, 20)) return;
    }
    Move();
    Animate();
}

void TovikObject::UpdateHeldShot() {
    const Tovik* o = Owner();
    const int16_t s = sequenceIndex;
    if (s <= 3) {
        if (contactState == 5) {
            End();
            return;
        }
        if (o && In(o->actionId, 50, 149)) {
            for (int i = 0; i < 4; ++i) SpawnEffect(201, x, y, facing, 1);
            End();
            return;
        }
        rotationZ += 8.0f;
        SetVelocityFromAngle(P(0), P(1));
        SetParameter(0, P(0) * 0.98f);
        SetParameter(1, P(1) + 0.75f);
        if (OutOfBounds()) return;
        if (frameTimer > 45 || contactState != 0) {
            Spawn(825, x, y, {0.0f, 0.0f, 7.0f});
            SelectSequence(6);
            return;
        }
        Move();
    } else if (s == 4) {
        if (actionTicks % 8 != 0) {
            const float v[3] = {0.0f, 0.0f, 5.0f};
            SpawnChildObject(810, x, y, facing, 1, v, 3);
        }
        if (!o || !In(o->actionId, 560, 563) || o->sequenceIndex > 3) {
            End();
            return;
        }
        float a = 0.0f, b = 0.0f;
        if (HandPoint(o->actionId >= 562, o->sequenceIndex, o->frameIndex, &a, &b))
            PlaceAtOwnerPoint(a, b);
        SetScale(0.9f + 0.2f * static_cast<float>(actionTicks % 2));
    } else if (s == 5 || s == 7) {
        if (s == 5 && parent) {
            x = parent->x;
            y = parent->y;
        }
        Grow(0.4f);
        if (Fade(30, 30)) return;
    } else if (s == 6) {
        scaleX *= 0.8f;
        scaleY *= 0.8f;
        if (actionTicks > 29) {
            End();
            return;
        }
    }
    Animate();
}

void TovikObject::UpdateHeldBlast826() {
    const Tovik* o = Owner();
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1 || s == 6 || s == 7) {
        if (workCounters[0] % 3 == 0) contactState = 0;
        if (workCounters[0] % 6 == 0) {
            const float v[3] = {0.0f, 0.0f, 3.0f};
            SpawnChildObject(826, x, y, facing, 1, v, 3);
        }
        if (o && In(o->actionId, 50, 149)) {
            for (int i = 0; i < 40; ++i)
                SpawnEffect(201, x + 30.0f * static_cast<float>(i * facing) + Ri(15), y, facing, 1);
            End();
            return;
        }
        if (o && (o->actionId == 565 || o->actionId == 566) && o->sequenceIndex < 4) {
            PlaceAtOwnerPoint(44.0f, 85.0f);
        } else if (o && (o->actionId == 567 || o->actionId == 568) && o->sequenceIndex < 4) {
            PlaceAtOwnerPoint(48.0f, 104.0f);
        } else {
            SelectSequence(sequenceIndex > 1 ? 8 : 2);
            return;
        }
        workCounters[0] = SaturateToInt16(workCounters[0] + 1);
    } else if (s == 2 || s == 8) {
        remainingHits = 0;
        scaleY *= 0.8f;
        scaleX += 0.1f;
        if (actionTicks >= 40) {
            End();
            return;
        }
    } else if (s == 3 || s == 5) {
        if (parent) {
            x = parent->x;
            y = parent->y;
        }
        Grow(s == 3 ? 0.3f : 0.4f);
        if (Fade(s == 3 ? 20 : 30, s == 3 ? 20 : 30)) return;
    } else if (s == 4) {
        if (actionTicks % 8 != 0) {
            const float v[3] = {0.0f, 0.0f, 5.0f};
            SpawnChildObject(826, x, y, facing, 1, v, 3);
        }
        if (!o || !In(o->actionId, 565, 568) || o->sequenceIndex > 3) {
            End();
            return;
        }
        float a = 0.0f, b = 0.0f;
        if (HandPoint(o->actionId >= 567, o->sequenceIndex, o->frameIndex, &a, &b))
            PlaceAtOwnerPoint(a, b);
        SetScale(0.9f + 0.2f * static_cast<float>(actionTicks % 2));
    }
    Animate();
}

void TovikObject::UpdateRibbon827() {
    if (contactState == 5) {
        End();
        return;
    }
    const Tovik* o = Owner();
    const bool ownerHit = o && In(o->actionId, 50, 149);
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 6) {
        if (actionTicks == 0) CreateTrail(989, 5.0f, 30, 1, 2);
        SetParameter(0, P(0) - 1.5f);
        speedX = P(0);
        speedY = CosDeg(workValues[0]) * P(1);
        workValues[0] += 10.0f;
        if (workValues[0] <= 180.0f) {
            if (ownerHit) {
                for (int i = 0; i < 4; ++i) SpawnEffect(201, x, y, facing, 1);
                End();
                return;
            }
        } else {
            speedX = speedY = 0.0f;
            SetAlpha(0);
            if (workValues[1] < 20.0f) {
                End();
                return;
            }
            SetTrailAlpha(static_cast<uint8_t>(TruncToInt32(workValues[1])));
            workValues[1] -= 20.0f;
        }
        Move();
        Animate();
        return;
    }
    if (s == 1) {
        if (scaleX < 1.0f) {
            scaleX += 0.2f;
            if (scaleX < 1.0f) {
                scaleY = scaleX;
            } else {
                SetScale(1.0f);
                remainingHits = 4;
            }
        } else {
            CountGrazeAndRearm(0);
            if (contactState != 0) {
                if (workCounters[0] < 3) {
                    ++workCounters[0];
                } else {
                    workCounters[0] = 0;
                    contactState = 0;
                }
            }
            if (actionTicks > 44 || remainingHits < 1) {
                remainingHits = 0;
                if (Fade(10, 10)) return;
            } else {
                Spawn(827, x, y, {Ri(360), 10.0f + 0.01f * Ri(250), 5.0f});
            }
        }
    } else if (s == 2 || s == 3) {
        Grow(0.3f);
        if (Fade(20, 20)) return;
    } else if (s == 4) {
        workValues[0] += 10.0f;
        if (workValues[0] >= 180.0f) {
            if (Tovik* w = Owner()) w->PlayCharacterSe(35);
            Spawn(827, x, y, {0.0f, 0.0f, 1.0f});
            Spawn(827, x, y, {0.0f, 0.0f, 2.0f});
            Spawn(827, x, GetGroundHeight(), {0.0f, 0.0f, 3.0f}, -1);
            End();
            return;
        }
        if (ownerHit) {
            End();
            return;
        }
        SetParameter(0, P(0) - 1.5f);
        speedX = P(0);
        Move();
        Animate();
        return;
    } else if (s == 5) {
        SetScale(0.99f * scaleX);
        if (Fade(10, 10)) return;
        SetParameter(1, std::max(0.9f * P(1), 0.5f));
        SetVelocityFromAngle(P(0), P(1));
        Move();
        Animate();
        return;
    }
    Animate();
}

void TovikObject::SetTrailAlpha(uint8_t a) {
    if (trail) trail->SetVertexColor(static_cast<uint32_t>(a) << 24 | 0xFFFFFFu);
}

}  // namespace dorna
