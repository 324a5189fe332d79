// TovikObject: the objects of the card-driven story attacks: the star
// stream 900 about Tovik's hand, the reflecting orbs 910 whose bounces grow
// with the match difficulty, the converging sparks 970, the two big lasers
// 920 with their glows and sub-shots, and the pieces 921 and 989 that no
// action of Tovik creates.
#include <algorithm>
#include <cmath>

#include "common/battle/Environment.h"
#include "common/battle/ObjectSteps.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/tovik/Tovik.h"

using namespace tovik;

namespace {

float RollAtLeastZero(int32_t n) {
    return static_cast<float>(RandomInt(static_cast<uint32_t>(std::max(n, 0))));
}

// Reflecting orbs by difficulty: most bounces, bounces before it may burst
// on the ground, blast sequence.
struct OrbRule {
    int16_t bounces, before;
    float blast;
};
constexpr OrbRule kOrbRules[4] = {{1, 0, 5.0f}, {2, 1, 5.0f}, {3, 1, 6.0f}, {4, 1, 7.0f}};

// Laser sub-shots by difficulty: every n ticks, lifetime (n 0: none); for
// the laser of 730 and the floor laser of 733.
struct SubShots {
    int32_t every;
    float life;
};
constexpr SubShots kShots730[4] = {{0, 0.0f}, {6, 30.0f}, {3, 60.0f}, {2, 120.0f}};
constexpr SubShots kShots733[4] = {{0, 0.0f}, {6, 180.0f}, {3, 240.0f}, {2, 300.0f}};

uint8_t Byte(uint32_t c, int shift) { return static_cast<uint8_t>((c >> shift) & 0xFFu); }
void SetByte(uint32_t& c, int shift, uint8_t v) {
    c = (c & ~(0xFFu << shift)) | (static_cast<uint32_t>(v) << shift);
}

}  // namespace

bool TovikObject::StartStoryObject() {
    switch (actionId) {
        case 900:
            SelectP2();
            if (sequenceIndex <= 3) {
                rotationZ = RollAtLeastZero(360);
                remainingHits = 1;
                Spawn(900, x, y, {0.0f, 0.0f, 4.0f});
                SetScale(0.8f + RollAtLeastZero(30) * 0.01f);
                workValues[2] = RollAtLeastZero(5) + 2.0f;
            } else if (sequenceIndex == 13) {
                remainingHits = 0;
                SetScale(0.1f);
            } else if (sequenceIndex >= 14 && sequenceIndex <= 17) {
                rotationZ = RollAtLeastZero(360);
                SetScale(0.75f + RollAtLeastZero(50) * 0.01f);
            } else if (sequenceIndex == 18) {
                remainingHits = 1;
            }
            return true;
        case 910:
            SelectP2();
            if (sequenceIndex == 0) {
                rotationZ = P(0);
                remainingHits = 1;
                CreateTrail(993, 40.0f, 60, 1, 2);
                VelocityFromParameters();
            } else if (sequenceIndex == 1 || sequenceIndex == 2) {
                SetScale(sequenceIndex == 1 ? 0.5f + RollAtLeastZero(50) * 0.01f
                                            : 1.0f + RollAtLeastZero(75) * 0.01f);
                rotationZ = RollAtLeastZero(360);
                workValues[1] = RollAtLeastZero(10) - 5.0f;
            } else if (sequenceIndex >= 5 && sequenceIndex <= 7) {
                remainingHits = 1;
            }
            return true;
        case 970:
            SelectP2();
            if (sequenceIndex <= 7) {
                rotationZ = RollAtLeastZero(360);
                workValues[0] = RollAtLeastZero(12) - 6.0f;
                SetScale(0.5f + RollAtLeastZero(15) * 0.1f);
                // The centre is taken now and kept.
                workValues[1] = TovikAnchorX();
                workValues[2] = TovikAnchorY();
            }
            return true;
        case 920:
            SelectP2();
            switch (sequenceIndex) {
                case 0:
                    centreX = -60.0f;
                    centreY = 0.0f;
                    scaleY = 1.2f;
                    break;
                case 1:
                case 2:
                    if (sequenceIndex == 2) remainingHits = 1;
                    SetScale(0.75f + RollAtLeastZero(75) * 0.01f);
                    rotationZ = RollAtLeastZero(360);
                    break;
                case 6: SetAlpha(0); break;
                case 9:
                case 11: SetScale(P(3)); break;
                case 10:
                case 12:
                    if (sequenceIndex == 12) {
                        SetMaskSprite(995);
                        if (maskSprite) {
                            maskSprite->scaleX = 25.0f;
                            maskSprite->scaleY = 10.0f;
                            maskSprite->x = 640.0f;
                            maskSprite->y = 0.0f;
                            maskSprite->facing = facing;
                        }
                        rotationZ = P(0);
                    }
                    SetSourceRect(0.0f, 0.0f, 0.0f, 256.0f);
                    scaleX = 1.0f;
                    scaleY = P(3);
                    remainingHits = 99;
                    SpawnChild(920, x, y, {P(0), 0.0f, 9.0f, P(3)});
                    SpawnChild(920, x, y, {P(0), 0.0f, 11.0f, P(3)});
                    SetSourceRect(0.0f, 0.0f, 0.0f, 256.0f);
                    break;
                default: break;
            }
            return true;
        case 921:
            rotationZ = RollAtLeastZero(360);
            SelectP2();
            remainingHits = 1;
            VelocityFromParameters();
            SetScale(0.75f + RollAtLeastZero(50) * 0.01f);
            return true;
        default: return false;
    }
}

bool TovikObject::UpdateStoryObject() {
    static constexpr ActionRow<TovikObject> kRows[] = {
        {900, 900, &TovikObject::UpdateStream900}, {910, 910, &TovikObject::UpdateOrb910},
        {920, 920, &TovikObject::UpdateLaser920},  {970, 970, &TovikObject::UpdateSpark970},
        {989, 989, &TovikObject::UpdateGlow989},
    };
    return RunActionRow(*this, kRows);
}

void TovikObject::UpdateStream900() {
    const Tovik* o = Owner();
    TovikObject* p = parentObject;
    const int16_t s = sequenceIndex;
    if (s <= 3) {
        if (OwnerInHitReaction()) {
            End();
            return;
        }
        CountHitAndRearm(20);
        rotationZ += workValues[2];
        if (workCounters[0] == 0) {
            if (o && o->actionId == 710) {
                if (o->sequenceIndex <= 2) {
                    // A widening circle about Tovik's hand.
                    SetP(0, P(0) + P(3));
                    SetP(1, P(1) + 1.0f);
                    x = o->x + facing * (o->AnchorX() + CosDeg(-P(0)) * P(1));
                    y = o->y - o->AnchorY() + SinDeg(-P(0)) * P(1);
                }
                if (o->sequenceIndex == 3) {
                    // Let go along the circle, at the speed it had on it.
                    Rearm();
                    workCounters[0] = 1;
                    SetP(1, TanDeg(P(3)) * P(1));
                    SetP(0, P(0) + 90.0f);
                }
            }
            if (contactState == 6) {
                Spawn(900, x, y, {0.0f, 0.0f, 12.0f});
                End();
                return;
            }
        } else {
            if (contactState != 0) {
                Spawn(900, x, y, {0.0f, 0.0f, 12.0f});
                End();
                return;
            }
            VelocityFromParameters();
            if (actionTicks % 20 == 0) {
                const float a = RollAtLeastZero(60) + P(0) + 150.0f;
                Spawn(900, x, y, {a, RollAtLeastZero(9) + 6.0f, static_cast<float>(s + 14)});
            }
            Move();
            if (OffFieldWide(x, y)) {
                End();
                return;
            }
        }
    } else if (s <= 7) {
        SetScale(scaleX * 0.9f);
        if (Fades(15)) return;
    } else if (s <= 11) {
        if (!p) {
            End();
            return;
        }
        x = p->x;
        y = p->y;
        SetScale(scaleX + 0.05f);
        if (Fades(10)) return;
    } else if (s == 12) {
        SetScale(scaleX * 0.98f);
        if (FadeBelow(20, 20, true, true)) return;
    } else if (s == 13) {
        SetScale(scaleX + 0.2f);
        if (Fades(10)) return;
    } else if (s <= 17) {
        if (Fades(10)) return;
        VelocityFromParameters();
        Move();
    } else if (s == 18) {
        if ((o && o->health <= 0) || remainingHits <= 0) {
            SpawnChild(900, x, y, {0.0f, 0.0f, 4.0f});
            End();
            return;
        }
        if (actionTicks % 20 == 0) SpawnChild(900, x, y, {0.0f, 0.0f, 10.0f});
        rotationZ += 2.0f;
        VelocityFromParameters();
        if (OffFieldWide(x, y)) {
            End();
            return;
        }
        Move();
    }
    Animate();
}

void TovikObject::UpdateOrb910() {
    const OrbRule& rule = kOrbRules[MatchLevel()];
    const int16_t s = sequenceIndex;
    auto blastContacts = [this] {
        CountHitAndRearm(0);
        CountGuardAndRearm(0);
        if (OwnerInHitReaction()) remainingHits = 0;
    };
    switch (s) {
        case 0: {
            if (OwnerInHitReaction()) {
                End();
                return;
            }
            CountHitAndRearm(20);
            if (contactState != 0) {
                Spawn(910, x, y, {0.0f, 0.5f, 3.0f});
                Spawn(910, x, y, {0.0f, 0.5f, 9.0f});
                for (int i = 0; i < 5; ++i) {
                    const float a = RollAtLeastZero(360);
                    Spawn(910, x, y, {a, 10.0f + RollAtLeastZero(10), 1.0f});
                }
                End();
                return;
            }
            if (actionTicks % 5 == 0) {
                // Thrown backward within 30 degrees either side.
                const float a = 150.0f - Atan2Deg(speedY, speedX) + RollAtLeastZero(60);
                Spawn(910, x, y, {a, 8.0f + RollAtLeastZero(12), 1.0f});
            }
            int16_t& bounces = workCounters[0];
            const float dir = facing * speedX;
            if (bounces < rule.bounces &&
                ((dir > 0.0f && x > 1280.0f) || (dir < 0.0f && x < 0.0f))) {
                speedX = -speedX;
                ++bounces;
            }
            if (bounces < rule.bounces && speedY > 0.0f && y > 900.0f) {
                speedY = -speedY;
                ++bounces;
            }
            const float ground = GetGroundHeight();
            if (speedY < 0.0f && ground > y) {
                if (bounces >= rule.before) {
                    Se(13);
                    Environment::ShakeCamera(10.0f);
                    Spawn(910, x, ground, {0.0f, 0.0f, rule.blast});
                    Spawn(910, x, ground, {0.0f, 0.5f, 4.0f});
                    for (int i = 0; i < 7; ++i) {
                        const float a = RollAtLeastZero(360);
                        Spawn(910, x, y, {a, 15.0f + RollAtLeastZero(10), 2.0f});
                    }
                    End();
                    return;
                }
                if (bounces < rule.bounces) {
                    speedY = -speedY;
                    ++bounces;
                }
            }
            rotationZ = -Atan2Deg(speedY, speedX);
            if (x > 1580.0f || x < -300.0f || y > 1300.0f || y < -500.0f) {
                End();
                return;
            }
            break;
        }
        case 1:
        case 2:
            VelocityFromParameters();
            SetP(1, std::max(P(1) * 0.95f, 1.0f));
            workValues[0] += 0.05f;
            if (s == 1)
                speedY += workValues[0];
            else
                speedY = speedY * 0.2f + workValues[0];
            rotationZ += workValues[1];
            SetScale(scaleX + 0.01f);
            if (FadeBelow(8, 8, true, true)) return;
            break;
        case 3:
        case 4:
            SetScale(scaleX + P(1));
            SetP(1, std::max(P(1) * 0.92f, 0.05f));
            if (FadeBelow(15, 15, true, true)) return;
            break;
        case 5:
            blastContacts();
            if (actionTicks >= 16 || remainingHits == 0) {
                remainingHits = 0;
                SetScale(scaleX * 0.95f);
                if (FadeBelow(10, 10, true, true)) return;
            }
            break;
        case 6: blastContacts(); break;
        case 7:
            blastContacts();
            NextSequence();
            return;
        case 8:
            remainingHits = 0;
            scaleX *= 0.92f;
            if (FadeBelow(15, 15, true, true)) return;
            break;
        case 9:
            SetScale(scaleX * 0.95f);
            if (FadeBelow(10, 10, true, true)) return;
            break;
        default: break;
    }
    Move();
    Animate();
    if (sequenceIndex == 7 && frameIndex == 0 && frameTimer == 0 && actionTicks == 0) End();
}

void TovikObject::UpdateSpark970() {
    if (sequenceIndex <= 7) {
        SetP(1, P(1) * 0.95f);
        SetScale(scaleX * 0.98f);
        rotationZ += workValues[0];
        int16_t& phase = workCounters[0];
        if (OwnerInHitReaction()) phase = 2;
        if (phase == 0) {
            if (Alpha() > 240) {
                SetAlpha(255);
                phase = 1;
            } else {
                SetAlpha(static_cast<uint8_t>(Alpha() + 15));
            }
        }
        x = workValues[1] + facing * CosDeg(-P(0)) * P(1);
        y = workValues[2] + SinDeg(-P(0)) * P(1);
        if (phase == 1) phase = 2;
        if (phase == 2 && Fades(5)) return;
    }
    Animate();
}

bool TovikObject::UpdateStoryLaser(bool floorBeam) {
    const Tovik* o = Owner();
    workValues[0] -= 20.0f;
    workValues[1] += P(1);
    if (!floorBeam) workValues[1] = std::min(workValues[1], 1380.0f);
    if (workCounters[0] != 0) {
        float growth = P(1);
        const bool ended = CloseLaser(growth);
        SetP(1, growth);
        if (ended) return true;
    } else {
        if (floorBeam) {
            SetP(0, o ? o->rotationZ : P(0));
            rotationZ = P(0);
            // The beam reaches no further than the floor along its angle.
            const float reach = TanDeg(90.0f - P(0)) * y;
            const float floor = std::sqrt(reach * reach + y * y);
            workValues[2] = floor;
            if (workValues[1] > floor) workValues[1] = floor;
        }
        SetP(1, P(1) + 3.0f);
        LaserHitRect(P(0));
        CountHitAndRearm(0);
        if (contactState != 0 && ++workCounters[1] >= 3) {
            contactState = 0;
            workCounters[1] = 0;
        }
        CountGuardAndRearm(0);
        CountHitAndRearm(0);
        const int32_t level = g_cpuLevel;
        const SubShots shots = level >= 0 && level <= 3 ? (floorBeam ? kShots733 : kShots730)[level]
                                                        : SubShots{0, 0.0f};
        if (!floorBeam) {
            if (shots.every > 0 && actionTicks % shots.every == 0) {
                const float a = RollAtLeastZero(40) - 20.0f;
                const float s = RollAtLeastZero(9) + 6.0f;
                const float dy = RollAtLeastZero(20);
                const float dx = RollAtLeastZero(TruncToInt32(workValues[1]));
                Spawn(920, x + facing * dx, y + 10.0f - dy, {a, s, 2.0f, shots.life});
            }
        } else {
            if (actionTicks % 2 == 0) {
                const float a = RollAtLeastZero(120) - 60.0f + P(0);
                Spawn(920, x, y, {a, RollAtLeastZero(5) + 10.0f, 1.0f});
            }
            const float tx = x + facing * CosDeg(-P(0)) * workValues[1];
            const float ty = y + SinDeg(-P(0)) * workValues[1];
            if (tx > -100.0f && tx < 1380.0f && ty <= 20.0f) {
                // Thrown up from where the beam meets the floor.
                if (shots.every > 0 && actionTicks % shots.every == 0) {
                    const float a = -RollAtLeastZero(80) - 40.0f;
                    Spawn(920, tx, ty, {a, RollAtLeastZero(22) + 3.0f, 2.0f, shots.life});
                }
                if (actionTicks % 3 == 0) Spawn(920, tx, ty, {0.0f, 0.0f, 6.0f}, false, -1);
            }
        }
    }
    if (floorBeam) {
        if (!o || o->actionId != 733) {
            End();
            return true;
        }
        if (o->sequenceIndex >= 6) {
            workCounters[0] = 1;
        } else if (workCounters[0] == 0) {
            x = o->x + o->facing * (CosDeg(-P(0)) * 200.0f + o->AnchorX());
            y = o->y - o->AnchorY() + SinDeg(-P(0)) * 200.0f;
        }
    } else {
        if (!o || o->actionId < 730 || o->actionId > 732) {
            End();
            return true;
        }
        if (o->actionId <= 731) {
            if (o->sequenceIndex >= 4) {
                workCounters[0] = 1;
            } else if (workCounters[0] == 0) {
                x = TovikAnchorX();
                y = TovikAnchorY();
            }
        }
    }
    if (OwnerInHitReaction()) {
        End();
        return true;
    }
    return false;
}

void TovikObject::UpdateLaser920() {
    const Tovik* o = Owner();
    TovikObject* p = parentObject;
    const int16_t s = sequenceIndex;
    switch (s) {
        case 1:
            rotationZ += 2.0f;
            SetScale(scaleX * 0.92f);
            if (FadeBelow(15, 15, true, true)) return;
            VelocityFromParameters();
            Move();
            break;
        case 2:
            rotationZ += 2.0f;
            if (workCounters[0] == 0) {
                if (contactState != 0 || actionTicks >= TruncToInt32(P(3)) ||
                    OwnerInHitReaction()) {
                    // It stops hitting at once and fades from the next frame.
                    workCounters[0] = 1;
                    remainingHits = 0;
                    return;
                }
                SetP(1, std::max(P(1) * 0.98f, 1.0f));
            } else {
                SetScale(scaleX * 0.92f);
                if (FadeBelow(20, 20, true, true)) return;
            }
            VelocityFromParameters();
            Move();
            break;
        case 3:
            if (p) {
                x = p->x;
                y = p->y;
                rotationZ = p->rotationZ;
            }
            SetScale(scaleX + 0.3f);
            if (FadeBelow(20, 20)) return;
            break;
        case 4:
            if (actionTicks % 8 != 0) SpawnChild(920, x, y, {0.0f, 0.0f, 5.0f});
            if (!o || o->actionId < 730 || o->actionId > 732) {
                End();
                return;
            }
            if (o->actionId <= 731) {
                if (o->sequenceIndex >= 4) {
                    End();
                    return;
                }
                x = TovikAnchorX();
                y = TovikAnchorY();
            }
            SetScale(0.9f + static_cast<float>(actionTicks % 2) * 0.2f);
            break;
        case 5:
            if (p) {
                x = p->x;
                y = p->y;
            }
            SetScale(scaleX + 0.4f);
            if (FadeBelow(30, 30)) return;
            break;
        case 6:
            if (workCounters[0] == 0) {
                if (Alpha() > 205) {
                    SetAlpha(255);
                    workCounters[0] = 1;
                } else {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 50));
                }
            } else if (FadeBelow(10, 10, true, false, true)) {
                return;  // the flash turns green as it goes
            }
            SetScale(scaleX + 0.02f);
            break;
        case 9:
            rotationZ = RollAtLeastZero(360);
            if (OwnerInHitReaction()) {
                End();
                return;
            }
            if (p) {
                x = p->x;
                y = p->y;
                if (p->workCounters[0] == 0 && actionTicks % 6 == 0)
                    SpawnChild(920, x, y, {0.0f, 0.0f, 3.0f});
            }
            if (!p || p->workCounters[0] != 0) {
                SetScale(scaleX * 0.85f);
                if (scaleX < 0.01f) {
                    End();
                    return;
                }
            }
            break;
        case 10:
        case 12:
            if (UpdateStoryLaser(s == 12)) return;
            break;
        case 11:
            if (SitAtLaserTip(false)) return;
            break;
        default: break;
    }
    Animate();
    if (s == 10 || s == 12) SetSourceRect(workValues[0], 0.0f, workValues[1], 256.0f);
}

void TovikObject::UpdateGlow989() {
    const Tovik* o = Owner();
    if (!o || o->actionId < 300) {
        End();
        return;
    }
    if (o->hitStop > 0) return;
    TovikObject* p = parentObject;
    switch (sequenceIndex) {
        case 0: {
            x = o->x + facing * P(0);
            y = o->y + P(1);
            SetScale(scaleX + 0.001f);
            if (Byte(color, kBlue) < 250) {
                SetByte(color, kBlue, static_cast<uint8_t>(Byte(color, kBlue) + 5));
            } else {
                SetByte(color, kBlue, 255);
                SetByte(color, kGreen, static_cast<uint8_t>(Byte(color, kGreen) + 4));
            }
            if (actionTicks >= 120) {
                SelectSequence(2);
                SpawnChild(989, x, y, {0.0f, 0.0f, 3.0f});
                SetByte(color, kBlue, 255);
                SetByte(color, kGreen, 255);
                SetByte(color, kRed, 255);
                return;
            }
            break;
        }
        case 1:
            SetAlpha(Alpha() >= 250 ? 255 : static_cast<uint8_t>(Alpha() + 5));
            SetScale(scaleX - 0.002f);
            if (p && battle_steps::RideUntilSequence(*this, *p, 2)) {
                End();
                return;
            }
            break;
        case 2:
            if (FadeBelow(10, 10, true, true)) return;
            SetScale(scaleX * 0.9f);
            break;
        case 3:
            if (FadeBelow(5, 5, true, true)) return;
            SetScale(scaleX + 0.1f);
            break;
        default: break;
    }
    Animate();
}
