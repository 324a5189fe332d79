// Ambrel's special-move objects: the ground runners (810, 812), the single
// hit body (811), the bombs (815), the spinning flash and smoke (817), the
// swap auras (820), the beams (821), the motes of the pull (822), the mirrored
// weaving shot (825) and the homing ghost (827).
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "earlier/fighters/ambrel/Ambrel.h"
#include "engine/MathUtil.h"

namespace dorna {

using ambrel::Roll;

bool AmbrelObject::StartSkillObject() {
    const int16_t id = actionId;
    if (id != 810 && id != 811 && id != 812 && id != 815 && id != 817 && id != 820 && id != 821 &&
        id != 822 && id != 825 && id != 827)
        return false;
    if (id == 815) {
        skillSlot = 1;
        remainingHits = 1;
        SetScale(0.8f + Roll(40) * 0.01f);
        rotationZ = static_cast<float>(RandomUInt32() % 360);
    }
    SelectSequence(TruncToInt32(P(2)));
    const int16_t s = sequenceIndex;
    switch (id) {
        case 810:
            skillSlot = 0;
            if (s == 0 || s == 1 || s == 4 || s == 5) remainingHits = 1;
            if (s == 1 || s == 4 || s == 5) workValues[0] = 2.0f;
            if (s == 2 || s == 3) {
                SetScale(1.0f + Roll(15) * 0.1f);
                if (s == 3) workCounters[0] = static_cast<int16_t>(10 + RandomInt(20));
                rotationZ = Roll(360);
            }
            return true;
        case 811:
            skillSlot = 4;
            remainingHits = 1;
            return true;
        case 812:
            skillSlot = 8;
            if (s == 0 || s == 2) {
                remainingHits = 1;
                y = GetGroundHeight();
            } else if (s == 1) {
                SetScale(1.0f + Roll(15) * 0.1f);
                workCounters[0] = static_cast<int16_t>(10 + RandomInt(20));
                rotationZ = Roll(360);
            } else if (s == 3) {
                SetScale(1.0f + Roll(15) * 0.1f);
                rotationZ = Roll(360);
                workValues[0] = 0.25f + Roll(25) * 0.01f;
            }
            return true;
        case 815:
            workCounters[0] = 0;
            if (s == 0) AimAlongParams();
            if (s == 2) {
                AimAlongParams();
                rotationZ = Roll(360);
                SetScale(1.25f);
            }
            return true;
        case 817:
            skillSlot = 5;
            if (s == 0) {
                SetScale(P(0) + Roll(50) * 0.01f);
                rotationZ = Roll(360);
                rotationX = Roll(30) - 15.0f;
                rotationY = Roll(20) + 50.0f;
            } else if (s == 2) {
                rotationZ = P(0);
                workValues[1] = RandomInt(100) < 50 ? 1.0f : -1.0f;
            }
            return true;
        case 820:
            skillSlot = 2;
            if (s == 0) SetAlpha(0);
            if (s == 1)
                for (int i = 0; i < 12; ++i) {
                    const float a = Roll(360);
                    SpawnAt(820, x, y, {a, 10.0f + Roll(30), 3.0f});
                }
            if (s == 3) SetScale(0.5f + Roll(15) * 0.1f);
            if (s == 4) remainingHits = 1;
            if (s == 5) speedY = 4.0f;
            return true;
        case 821:
            skillSlot = 6;
            if (s == 1) {
                remainingHits = 1;
                workValues[0] = 1.0f;
            }
            if (s == 2 || s == 3) scaleX = P(0);
            if (s == 4) workValues[0] = 0.35f;
            return true;
        case 822:
            skillSlot = 10;
            if (s == 0) {
                workValues[0] = 10.0f - Roll(20);
                rotationZ = Roll(360);
                SetScale(0.5f + Roll(10) * 0.1f);
                SetAlpha(0);
            }
            return true;
        case 825:
            remainingHits = 1;
            skillSlot = 3;
            if (s == 0) {
                CreateTrail(994, 20.0f, 30, 2, 2);
                workValues[0] = x;
                workValues[1] = y;
                AimAlongParams();
            }
            workCounters[0] = 0;
            if (s == 1) {
                AimAlongParams();
                rotationZ = Roll(360);
                SetScale(1.25f);
            }
            if (s == 3) rotationZ = P(0);
            return true;
        default:  // 827
            if (s == 0) {
                CreateTrail(993, 20.0f, 30, 2, 2);
                AimAlongParams();
            }
            if (s == 1) {
                AimAlongParams();
                rotationZ = Roll(360);
                SetScale(1.25f);
            }
            return true;
    }
}

bool AmbrelObject::UpdateSkillObject() {
    switch (actionId) {
        case 810: UpdateRunner810(); return true;
        case 811: UpdateBody811(); return true;
        case 812: UpdateRunner812(); return true;
        case 815: UpdateBomb815(); return true;
        case 817: UpdateFlash817(); return true;
        case 820: UpdateAura820(820); return true;
        case 821: UpdateBeam821(); return true;
        case 822: UpdateMote822(); return true;
        case 825: UpdateShot825(); return true;
        case 827: UpdateGhost827(); return true;
        default: return false;
    }
}

// ---- Runners ---------------------------------------------------------------------

void AmbrelObject::Debris810() {
    const float a = Roll(360);
    const float v = Roll(20) * 0.1f;
    const float dx = Roll(100) - 50.0f;
    SpawnAt(810, x + dx, y, {a, v, 2.0f});
}

void AmbrelObject::TrailFragment(float decay) {
    SetParameter(1, P(1) * decay);
    AimAlongParams();
    if (actionTicks >= workCounters[0]) {
        Shrink(0.98f);
        FadeBelow(5, 5);
    }
}

void AmbrelObject::UpdateRunner810() {
    if (Overpowered()) return;
    const int16_t s = sequenceIndex;
    const Character* foe = Foe();
    switch (s) {
        case 0:
            if (BreakOnOwnerHit(0, 2, 5)) {
                End();
                return;
            }
            if (actionTicks % 3 == 0) Debris810();
            CountGrazeAndRearm(0);
            if (contactState != 0) {
                RingBurst(810, 3.0f, 8, 45.0f, 15.0f, 150);
                End();
                return;
            }
            if ((foe && std::fabs(x - foe->x) < 60.0f && y < foe->y) || GetGroundHeight() != y) {
                const int32_t level = OwnerSkill(0);
                if (level <= 2) {
                    SpawnAt(810, x, y, {-90.0f, 0.0f, 1.0f});
                } else if (level <= 4) {
                    SpawnAt(810, x, y, {-70.0f, 0.0f, 4.0f});
                    SpawnAt(810, x, y, {-110.0f, 0.0f, 4.0f});
                    if (level == 4) {
                        SpawnAt(810, x, y, {-50.0f, 0.0f, 4.0f});
                        SpawnAt(810, x, y, {-130.0f, 0.0f, 4.0f});
                    }
                }
                End();
                return;
            }
            AimAlongParams();
            break;
        case 1:
        case 4:
        case 5:
            if (BreakOnOwnerHit(0, s == 1 ? 2 : 1, s == 5 ? 2 : 5) || BreakOnSoulTimer()) {
                End();
                return;
            }
            CountGrazeAndRearm(0);
            if (actionTicks % 3 == 0) {
                const float a = Roll(360);
                const float v = Roll(20) * 0.1f;
                const float dy = 25.0f - Roll(50);
                const float dx = Roll(100) - 50.0f;
                SpawnAt(810, x + dx, y + dy, {a, v, 2.0f});
            }
            if (contactState != 0) {
                RingBurst(810, 3.0f, 8, 45.0f, 15.0f, 150);
                End();
                return;
            }
            SetParameter(1, 3.0f * SinDeg(6.0f * static_cast<float>(actionTicks)) + 5.0f);
            AimAlongParams();
            if (s != 1) {
                workValues[0] *= 0.98f;
                speedX *= workValues[0];
            }
            break;
        case 2:
            SetParameter(1, P(1) * 0.995f);
            AimAlongParams();
            if (FadeBelow(10, 10)) return;
            break;
        case 3:
            TrailFragment(0.9f);
            if (Ended()) return;
            break;
        default: break;
    }
    if (OutOf(-400.0f, 1680.0f, -400.0f, 1360.0f)) return;
    Move();
    Animate();
}

void AmbrelObject::UpdateBody811() {
    if (Overpowered()) return;
    if (sequenceIndex <= 4) CountGrazeAndRearm(0);
    if (Animate()) return;
    EndOnSequenceChange(5);
}

void AmbrelObject::UpdateRunner812() {
    if (Overpowered()) return;
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(0, 2, 5)) {
                End();
                return;
            }
            if (actionTicks % 3 == 0) Debris810();
            CountGrazeAndRearm(0);
            if (contactState != 0 || GetGroundHeight() != y) {
                RingBurst(812, 1.0f, 8, 45.0f, 15.0f, 150);
                End();
                return;
            }
            AimAlongParams();
            break;
        case 1:
            TrailFragment(0.9f);
            if (Ended()) return;
            break;
        case 2:
            if (BreakOnOwnerHit(0, 2, 5)) {
                End();
                return;
            }
            if (actionTicks % 2 == 0) {
                const float a = Roll(360);
                const float v = Roll(20) * 0.1f;
                const float dx = Roll(100) - 50.0f;
                SpawnAt(812, x + dx, y, {a, v, 3.0f});
            }
            CountGrazeAndRearm(0);
            CountClashAndRearm(3);
            if (contactState != 0 || GetGroundHeight() != y) {
                RingBurst(812, 1.0f, 8, 45.0f, 15.0f, 150);
                End();
                return;
            }
            AimAlongParams();
            break;
        case 3:
            if (Alpha() < 6) {
                End();
                return;
            }
            speedY += workValues[0];
            SetAlpha(static_cast<uint8_t>(Alpha() - 6));
            break;
        default: break;
    }
    if (OutOf(-400.0f, 1680.0f, -400.0f, 1360.0f)) return;
    Move();
    Animate();
}

// ---- Bombs, flashes, auras ------------------------------------------------------

void AmbrelObject::UpdateBomb815() {
    if (Overpowered()) return;
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(0, 2, 5)) {
                UsualBurst(815, 2.0f);
                End();
                return;
            }
            if (BreakOnSoulTimer()) {
                End();
                return;
            }
            speedY = std::max(speedY - 0.5f, -6.0f);
            CountGrazeAndRearm(10);
            CountClashAndRearm(4);
            if (contactState != 0 || actionTicks > 119) {
                UsualBurst(815, 2.0f);
                SoulDrop();
                return;
            }
            break;
        case 1:
            if (FadeBelow(15, 16)) return;
            break;
        case 2:
            if (actionTicks >= workCounters[0] && FadeBelow(10, 10)) return;
            Shrink(0.995f);
            workValues[0] += 0.25f;
            SetParameter(0, std::max(P(0) - 0.2f, 0.2f));
            AimAlongParams();
            speedY += workValues[0];
            Move();
            break;
        default: break;
    }
    if (OutOf(-100.0f, 1380.0f, -100.0f, 1360.0f)) return;
    Move();
    Animate();
}

void AmbrelObject::UpdateFlash817() {
    if (Overpowered()) return;
    if (sequenceIndex == 0) {
        Grow(0.015f);
        rotationZ -= 34.0f;
        if (Alpha() <= 9) {
            End();
            return;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() - 10));
        SetParameter(1, P(1) * 0.85f);
        AimAlongParams();
        Move();
    } else if (sequenceIndex == 2) {
        AimAlongParams();
        SetParameter(1, std::max(P(1) - 0.5f, 0.5f));
        const auto drift = [this] {
            x += static_cast<float>(facing) * speedX;
            y += 0.25f * speedY;
        };
        drift();
        rotationZ += workValues[1];
        Grow(0.02f);
        if (FadeBelow(5, 6)) return;
        drift();
    }
    Animate();
}

void AmbrelObject::UpdateAura820(int16_t self) {
    const Ambrel* o = Owner();
    switch (sequenceIndex) {
        case 0: {
            rotationZ += 2.0f;
            int16_t& phase = workCounters[0];
            if (phase == 0) {
                if (Alpha() > 235) {
                    SetAlpha(255);
                    phase = 1;
                } else {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 20));
                }
            }
            if (phase == 0 || phase == 1) {
                Grow(0.005f);
                const int16_t a = o ? o->actionId : 0;
                const bool tied = self == 820 ? ((a >= 540 && a <= 544) || a == 731) : a == 732;
                if (!o || !tied || o->usedCardId == 1) {
                    phase = 2;
                    return;
                }
                const Character* at = P(1) == 1.0f ? Foe() : o;
                if (P(1) == 0.0f || P(1) == 1.0f) {
                    if (at) {
                        x = at->x;
                        y = at->y + 100.0f;
                    }
                }
            } else if (phase == 2) {
                scaleX += 0.05f;
                scaleY = scaleX;
                if (FadeBelow(10, 10)) return;
            }
            break;
        }
        case 1:
            if (frameIndex == 0) {
                Grow(0.2f);
            } else {
                scaleX += 0.02f;
                scaleY *= 0.95f;
                if (FadeBelow(10, 10)) return;
            }
            break;
        case 2:
            Grow(0.3f);
            if (FadeBelow(10, 11)) return;
            break;
        case 3:
            AimAlongParams();
            SetParameter(1, P(1) * 0.9f);
            Shrink(0.99f);
            if (FadeBelow(10, 11)) return;
            Move();
            break;
        case 4:
            if (self != 820) break;
            if (actionTicks % 10 == 0) {
                const float dy = Roll(50) - 25.0f;
                const float dx = Roll(50) - 25.0f;
                SpawnAt(820, x + dx, y + dy, {0.0f, 0.0f, 5.0f}, -1);
            }
            if (BreakOnOwnerHit(0, 1, 1)) {
                UsualBurst(815, 2.0f);
                End();
                return;
            }
            if (BreakOnSoulTimer()) {
                End();
                return;
            }
            speedY += 0.05f;
            if (contactState != 0 || actionTicks > 29) {
                UsualBurst(815, 2.0f);
                End();
                return;
            }
            Move();
            break;
        case 5:
            if (self != 820) break;
            SmokeStep();
            if (Ended()) return;
            break;
        default: break;
    }
    Animate();
}

void AmbrelObject::SmokeStep() {
    if (Alpha() < 13) {
        End();
        return;
    }
    SetAlpha(static_cast<uint8_t>(Alpha() - 13));
    Shrink(0.94f);
    speedY -= 0.1f;
    Move();
}

// ---- Beams ---------------------------------------------------------------------------

void AmbrelObject::Beam(float width, int16_t id, bool phaseEnd, float slowWithin, float slow) {
    const float child = id == 821 ? width : 0.0f;
    float& v = workValues[0];
    switch (sequenceIndex) {
        case 0:
            Shrink(0.9f);
            if (actionTicks >= 15) {
                if (actionTicks == 15) SpawnAt(id, x, y, {child, 0.0f, 1.0f});
                if (FadeBelow(10, 10)) return;
            }
            break;
        case 1:
            CountGrazeAndRearm(0);
            if (actionTicks > 3) remainingHits = 0;
            if (v == 0.0f) {
                if (FadeBelow(10, 10)) return;
            } else {
                scaleX = (1.0f - v) * width;
                v *= 0.75f;
                if (v <= 0.01f) {
                    v = 0.0f;
                    SpawnAt(id, x, y, {child, 0.0f, 2.0f});
                    SpawnAt(id, x, y, {child, 0.0f, 3.0f});
                }
            }
            break;
        case 2:
        case 3: {
            const bool body = sequenceIndex == 2;
            v += body ? 2.0f + (width - scaleX) * 10.0f : 8.0f + (width - scaleX) * 30.0f;
            SetSourcePosition(0.0f, v);
            int16_t& phase = workCounters[0];
            if (phase == 0 && phaseEnd) phase = 1;
            if (phase == 1) {
                if (FadeBelow(5, 5)) return;
                scaleX *= 0.98f;
            } else if (body && opponent && std::fabs(x - opponent->x) <= slowWithin) {
                opponent->horizontalMoveFactor = slow;
            }
            break;
        }
        case 4:
            Grow(v);
            v *= 0.85f;
            if (FadeBelow(5, 6)) return;
            break;
        default: break;
    }
    Animate();
}

void AmbrelObject::UpdateBeam821() {
    if (Overpowered()) return;
    const float width = P(0);
    const bool end = actionTicks >= 30 * OwnerSkill(6) + 180 || OwnerRestarts(545, 546);
    Beam(width, 821, end, 50.0f * scaleX, 0.2f);
}

void AmbrelObject::UpdateMote822() {
    const Ambrel* o = Owner();
    if (sequenceIndex == 0 && o) {
        layer = SinDeg(P(0)) > 0.0f ? -1 : 1;
        SetParameter(0, P(0) + workValues[0]);
        SetParameter(1, P(1) * 0.95f);
        workValues[1] += workValues[2];
        workValues[2] += 0.1f;
        const float r = P(1) + 50.0f;
        x = o->x + CosDeg(P(0)) * r * static_cast<float>(facing);
        y = o->y + 0.25f * SinDeg(P(0)) * r + workValues[1];
        int16_t& phase = workCounters[0];
        if (phase == 0) {
            if (Alpha() > 245) {
                SetAlpha(255);
                phase = 1;
            } else {
                SetAlpha(static_cast<uint8_t>(Alpha() + 10));
            }
        } else if (FadeBelow(7, 7)) {
            return;
        }
    }
    Animate();
}

// ---- Weaving shot and ghost --------------------------------------------------------

void AmbrelObject::UpdateShot825() {
    if (Overpowered()) return;
    if (sequenceIndex == 0) {
        if (BreakOnOwnerHit(0, 3, 5)) {
            UsualBurst(825, 1.0f);
            End();
            return;
        }
        if (BreakOnSoulTimer()) {
            End();
            return;
        }
        SnakeStep(true);
        if (contactState == 6) {
            remainingHits = static_cast<int8_t>(std::min<int32_t>(remainingHits + 1, INT8_MAX));
            contactState = 0;
        } else if (contactState != 0) {
            UsualBurst(825, 1.0f);
            SoulDrop();
            return;
        }
    } else if (sequenceIndex == 1) {
        DriftFragmentStep();
        if (Ended()) return;
    }
    if (OutOf(-200.0f, 1480.0f, -600.0f, 1860.0f)) return;
    Move();
    Animate();
}

void AmbrelObject::UpdateGhost827() {
    if (Overpowered()) return;
    const Ambrel* o = Owner();
    if (sequenceIndex == 0) {
        if (BreakOnSoulTimer()) {
            End();
            return;
        }
        HomingStep();
        const bool timeLeft = actionTicks < 60 * OwnerSkill(7) + 180 && !OwnerRestarts(565, 566);
        if (timeLeft) {
            const Character* foe = Foe();
            if (foe && o && foe->health > 0 && o->health > 0) {
                Move();
            } else {
                UsualBurst(827, 1.0f);
                End();
                return;
            }
        } else {
            UsualBurst(827, 1.0f);
            SoulDrop();
            return;
        }
    } else if (sequenceIndex == 1) {
        DriftFragmentStep();
        if (Ended()) return;
    }
    if (OutOf(-400.0f, 1680.0f, -400.0f, 1360.0f) || Animate()) return;
    EndOnSequenceChange();
}

}  // namespace dorna
