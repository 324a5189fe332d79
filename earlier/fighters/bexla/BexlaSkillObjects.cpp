// Bexla's special-move objects: the stop-and-home shot (810), the piercing
// needle (811), the brake-and-scatter orb (812), the barrier (815), the
// charging apparition (816), the ground trap (817), the ricochet (821), the
// star shots and smoke (822) and the slash arc (825).
#include <algorithm>
#include <cmath>

#include "common/battle/Afterimage.h"
#include "common/battle/ObjectSteps.h"
#include "common/battle/Saturate.h"
#include "common/fighters/bexla/BexlaSteps.h"
#include "earlier/fighters/bexla/Bexla.h"
#include "engine/MathUtil.h"

namespace dorna {

void BexlaObject::DimGreenAndRed(int n) {
    const uint32_t green = ((color >> 8) & 0xFFu) - static_cast<uint32_t>(n);
    const uint32_t red = ((color >> 16) & 0xFFu) - static_cast<uint32_t>(n);
    color = (color & 0xFF0000FFu) | (red & 0xFFu) << 16 | (green & 0xFFu) << 8;
}

void BexlaObject::DimGreenAndBlue(int n) {
    const uint32_t green = ((color >> 8) & 0xFFu) - static_cast<uint32_t>(n);
    const uint32_t blue = (color & 0xFFu) - static_cast<uint32_t>(n);
    color = (color & 0xFFFF0000u) | (green & 0xFFu) << 8 | (blue & 0xFFu);
}

bool BexlaObject::OwnerIn(int16_t action) const {
    const Bexla* o = Owner();
    return o && o->actionId == action;
}

void BexlaObject::RearmAfter(int16_t& counter, int k) {
    if (contactState == 0) return;
    if (++counter > k) {
        counter = 0;
        contactState = 0;
    }
}

bool BexlaObject::UpdateSkillObject() {
    switch (actionId) {
        case 810: UpdateShot810(); return true;
        case 811: UpdateNeedle811(); return true;
        case 812: UpdateOrb812(); return true;
        case 815: UpdateBarrier815(); return true;
        case 816: UpdateApparition816(); return true;
        case 817: UpdateTrap817(); return true;
        case 821: UpdateRicochet821(); return true;
        case 822: UpdateStars822(); return true;
        case 825: UpdateArc825(); return true;
        default: return false;
    }
}

void BexlaObject::UpdateShot810() {
    if (OutOfArea(-100.0f, 1380.0f, -240.0f, 1000.0f)) return;
    if (contactState == 5 || (sequenceIndex <= 2 && BreakOnOwnerHit(0, 2, 8))) {
        End();
        return;
    }
    rotationZ += 18.0f;
    // After a contact it slows and may hit again a few updates later; out
    // of hits, or clashed, it breaks up. True when the update ends.
    auto contactRule = [this] {
        if (contactState == 0) return false;
        SetParameter(1, 2.0f);
        ++workCounters[2];
        if (CountGrazeAndRearm(20)) remainingHits = 0;
        if (remainingHits == 0 || contactState == 4) {
            SelectSequence(3);
            return true;
        }
        if (workCounters[2] > 5) {
            workCounters[2] = 0;
            contactState = 0;
        }
        return false;
    };
    switch (sequenceIndex) {
        case 0:
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            if (scaleX < 1.0f) {
                Grow(0.1f);
            } else {
                scaleX = scaleY = 1.0f;
                NextSequence();
            }
            break;
        case 1:
            SetParameter(1, Parameter(1) - 1.5f);
            if (Parameter(1) <= 0.0f) {
                SetParameter(1, 0.0f);
                ++workCounters[0];
            }
            if (workCounters[0] > 15) {
                NextSequence();
                return;
            }
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            if (contactRule()) return;
            break;
        case 2:
            SetParameter(1, Parameter(1) + 0.75f);
            HomeOnOpponent(0.0f, 2.0f, 100.0f);
            if (actionTicks % 5 == 0) Spawn(810, {rotationZ, 0.0f, 4.0f});
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            if (contactRule()) return;
            if (actionTicks > 60 || remainingHits <= 0) NextSequence();
            break;
        case 3:
        case 4:
            speedX = speedY = 0.0f;
            if (Fade(sequenceIndex == 3 ? 10 : 15)) return;
            Grow(sequenceIndex == 3 ? 0.15f : 0.1f);
            break;
        default: break;
    }
    Move();
    if (StepOrEnd()) return;
    if (Entered(2)) End();
}

void BexlaObject::UpdateOrb812() {
    if (OutOfArea(-100.0f, 1380.0f, -240.0f, 1000.0f)) return;
    if (contactState == 5 || (sequenceIndex <= 1 && BreakOnOwnerHit(0, 2, 8)) ||
        (sequenceIndex == 2 && BreakOnOwnerHit(0, 0, 4))) {
        End();
        return;
    }
    rotationZ += 18.0f;
    switch (sequenceIndex) {
        case 0:
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            if (scaleX < 1.0f) {
                Grow(0.1f);
            } else {
                scaleX = scaleY = 1.0f;
                NextSequence();
            }
            Move();
            break;
        case 1:
            SetParameter(1, Parameter(1) - 1.5f);
            if (Parameter(1) <= 0.0f) {
                SetParameter(1, 0.0f);
                ++workCounters[0];
                if (actionTicks % 3 == 0) Spawn(812, {rotationZ, 0.0f, 3.0f});
                if (workCounters[0] > 3) {
                    // A ring of eight pieces, each pushed out along its own
                    // direction.
                    const float p0 = Parameter(0);
                    for (int i = 0; i < 8; ++i)
                        Spawn(812, {p0, 0.0f, 2.0f, p0 + 45.0f * static_cast<float>(i)});
                    End();
                    return;
                }
            }
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            CountGrazeAndRearm(30);
            if (contactState != 0) {
                SelectSequence(3);
                return;
            }
            Move();
            break;
        case 2: {
            SetParameter(1, Parameter(1) + 0.5f);
            if (actionTicks % 5 == 0) Spawn(812, {rotationZ, 0.0f, 4.0f});
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            float& push = workValues[0];
            speedX += CosDeg(Parameter(3)) * push;
            speedY += SinDeg(Parameter(3)) * push;
            push = std::max(push - 0.25f, 0.0f);
            CountGrazeAndRearm(3);
            if (contactState != 0) {
                SelectSequence(3);
                return;
            }
            Move();
            break;
        }
        case 3:
        case 4:
            if (Fade(15)) return;
            Grow(0.1f);
            break;
        default: break;
    }
    if (StepOrEnd()) return;
    if (Entered(2)) End();
}

void BexlaObject::UpdateBarrier815() {
    if (contactState == 5) {
        End();
        return;
    }
    Bexla* o = Owner();
    if (sequenceIndex == 0 && actionTicks == 15) {
        // The travelling piece turns into the barrier's flash.
        if (o) {
            const float flash[3] = {0.0f, 0.0f, 4.0f};
            o->SpawnObject(815, x, y, facing, 1, flash, 3);
            o->PlayCharacterSe(5);
        }
        End();
        return;
    }
    if (sequenceIndex == 1) {
        Grow(0.1f * CosDeg(3.0f * static_cast<float>(actionTicks)));
        if (Fade(15)) return;
    }
    if (sequenceIndex == 2 && actionTicks == 15) {
        SelectSequence(1);
        return;
    }
    if (sequenceIndex == 0 || sequenceIndex == 2) {
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        x += static_cast<float>(facing) * speedX;
        y -= speedY;
    }
    if ((sequenceIndex == 3 && (actionTicks > 120 || remainingHits == 0)) || sequenceIndex == 4) {
        remainingHits = 0;
        if (Fade(10)) return;
        DimGreenAndRed(10);
    }
    if (sequenceIndex == 3) {
        if (BreakOnOwnerHit(1, 5, 10)) {
            End();
            return;
        }
        CountGrazeAndRearm(0);
        if (remainingHits > 0) {
            // A clash only clears; any other contact strikes again later.
            if (contactState == 4 || contactState == 8)
                contactState = 0;
            else
                RearmAfter(workCounters[0], 5);
        }
    }
    if (sequenceIndex == 4 && actionTicks == 5 && o) {
        const float barrier[3] = {0.0f, 0.0f, 3.0f};
        o->SpawnObject(815, x, y, facing, 1, barrier, 3);
    }
    if (OutOfArea(-100.0f, 1380.0f, -120.0f, 1000.0f) || StepOrEnd()) return;
    if (Entered(2)) End();
}

void BexlaObject::UpdateRicochet821() {
    if (contactState == 5 || (sequenceIndex == 0 && BreakOnOwnerHit(0, 0, 3))) {
        End();
        return;
    }
    if (FirstTickOf(0)) {
        CreateTrail(993, 4.0f, 5, 1, 2);
        remainingHits = 1;
        workCounters[0] = 0;
    }
    if (FirstTickOf(1)) scaleX = scaleY = 2.0f;
    if (sequenceIndex == 0) {
        rotationZ = Parameter(0);
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        CountGrazeAndRearm(3);
        // Guarded, clashed or grazed away it bounces back; on the floor it
        // tumbles on.
        const bool turnedAway = remainingHits <= 0 && contactState != 1;
        if (turnedAway || y <= 0.0f) {
            Spawn(821, {-rotationZ, 0.0f, 2.0f});
            DestroyTrail();
            NextSequence();
            speedX *= turnedAway ? -0.5f : 0.25f;
            speedY = static_cast<float>(RandomInt(60)) * 0.1f + 7.0f;
            return;
        }
    }
    if (sequenceIndex <= 1) Move();
    if (sequenceIndex == 1) {
        speedY -= 0.25f;
        rotationZ += 35.0f;
        if (Fade(5)) return;
    } else if (sequenceIndex == 2) {
        Grow(0.02f);
        if (Fade(10)) return;
    } else if (sequenceIndex == 3 || sequenceIndex == 4) {
        const Bexla* o = Owner();
        if (!o) {
            End();
            return;
        }
        x = o->x;
        y = o->y + 100.0f;
        if (sequenceIndex == 4) {
            rotationZ += 10.0f;
        } else {
            rotationZ -= 35.0f;
            // The ring lives while the vanishing leap that made it runs.
            const bool leaping = o->actionId == 545 || o->actionId == 546;
            if (!leaping || o->sequenceIndex >= 4 ||
                (o->sequenceIndex == 3 && o->frameIndex >= 4)) {
                End();
                return;
            }
        }
    }
    if (OutOfArea(-100.0f, 1380.0f, -120.0f, 1000.0f) || StepOrEnd()) return;
    if (Entered(2)) End();
}

void BexlaObject::UpdateArc825() {
    const Bexla* o = Owner();
    if (!o) {
        End();
        return;
    }
    const int16_t a = o->actionId;
    const bool rising = a == 560 || a == 561;
    const bool hop = a == 565 || a == 566 || a == 614;
    if (sequenceIndex == 0) {
        if (!rising && !hop) {
            End();
            return;
        }
        x = o->x;
        y = o->y;
    }
    if (sequenceIndex == 1 && !hop) {
        End();
        return;
    }
    // The arc freezes with the owner's hit-stop.
    if (!(rising || hop) || o->hitStop != 0) return;
    if (sequenceIndex == 1) {
        rotationZ = Parameter(0);
        SetVelocityFromAngle(Parameter(0), 35.0f);  // kept in place
        scaleX += 0.1f;
        scaleY *= 0.85f;
    }
    if (StepOrEnd()) return;
    if (Entered(1)) End();
}

void BexlaObject::UpdateNeedle811() {
    if (contactState == 5) {
        End();
        return;
    }
    // Green first, then the alpha.
    auto colourFade = [this] {
        if (Green() >= 40) {
            SetGreen(static_cast<uint8_t>(Green() - 40));
            return false;
        }
        SetGreen(0);
        return Fade(40);
    };
    switch (sequenceIndex) {
        case 0: {
            if (BreakOnOwnerHit(0, 1, 4)) {
                End();
                return;
            }
            if (FirstTickOf(0)) {
                CreateTrail(990, 20.0f, 10, 1, 2);
                remainingHits = 1;
                workCounters[0] = 0;
            }
            rotationZ = Parameter(0);
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            if (CountGrazeAndRearm(15)) remainingHits = 0;
            if (actionTicks % 4 == 0) {
                const float dy = Roll(32) - 16.0f;
                const float dx = Roll(32) - 16.0f;
                const float image[3] = {rotationZ, 5.0f, 5.0f};
                SpawnObject(811, x + dx, y + dy, facing, 1, image, 3);
            }
            if (remainingHits == 0) {
                DestroyTrail();
                SelectSequence(2);
                scaleY = 2.0f;
                Spawn(811, {0.0f, 0.0f, 3.0f});
                for (int i = 0; i < 2; ++i) Spawn(811, {Roll(360), 0.0f, 4.0f});
                return;
            }
            Move();
            break;
        }
        case 1: {
            const auto* p = static_cast<const BexlaObject*>(parent);
            if (!p) {
                End();
                return;
            }
            rotationZ = p->Parameter(0);
            if (battle_steps::RideUntilSequence(*this, *p, 2)) {
                End();
                return;
            }
            break;
        }
        case 2:
            SetParameter(1, std::max(Parameter(1) - 1.5f, 2.0f));
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            Move();
            if (StreakShrinks(*this)) return;
            break;
        case 3:
            scaleX += 0.02f;
            scaleY = scaleX;
            if (colourFade()) return;
            break;
        case 4:
            if (colourFade()) return;
            break;
        case 5:
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            Move();
            scaleX += 0.02f;
            scaleY *= 0.95f;
            if (Fade(10, true)) return;
            break;
        default: break;
    }
    if (OutOfArea(-100.0f, 1380.0f, -120.0f, 1000.0f) || StepOrEnd()) return;
    if (Entered(2)) End();
}

// Sequence 0 charges along the ground, 4 through the air; each fades in,
// strikes while the owner's move is early, then bursts.
void BexlaObject::UpdateApparition816() {
    if (contactState == 5) {
        End();
        return;
    }
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 4) {
        if (BreakOnOwnerHit(0, 1, 5)) {
            End();
            return;
        }
        const bool air = s == 4;
        float& v = air ? speedY : speedX;
        // Braking toward a floor of `limit` (a magnitude) in the motion's
        // direction; the ground form always moves backward.
        auto brake = [&v, air](float limit) {
            if (!air || v < 0.0f)
                v = std::min(v + 2.5f, -limit);
            else if (v > 0.0f)
                v = std::max(v - 2.5f, limit);
        };
        int16_t& state = workCounters[0];
        if (state == 0) {
            brake(air ? 0.5f : 1.0f);
            if (actionTicks % 3 == 0)
                Spawn(816, {air ? -rotationZ : 0.0f, 0.0f, air ? 7.0f : 3.0f});
            SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 20, 255)));
            if (Alpha() == 255) {
                remainingHits = 1;
                state = 1;
            }
        }
        if (state == 1) {
            brake(air ? 1.0f : 0.5f);
            CountGrazeAndRearm(0);
            const Bexla* o = Owner();
            const bool early =
                o && (o->actionId == 525 || o->actionId == 526) && o->sequenceIndex < 3;
            if (contactState == 1 || !early) remainingHits = 0;
            CountClashAndRearm(0);
        }
        if (remainingHits == 0 && state > 0) {
            if (state == 1) {
                speedX = 0.0f;
                state = 2;
                Spawn(816, {air ? -rotationZ : 0.0f, 0.0f, air ? 6.0f : 2.0f});
            }
            if (Fade(40)) return;
        }
        if (air)
            y += speedY;
        else
            x += static_cast<float>(facing) * speedX;
    } else if (s == 2 || s == 6) {
        Grow(0.02f);
        if (Fade(10)) return;
    } else if (s == 3 || s == 7) {
        Grow(0.01f);
        if (Fade(10)) return;
        DimGreenAndRed(10);
    }
    if (StepOrEnd()) return;
    if (Entered(4)) End();
}

void BexlaObject::UpdateTrap817() {
    if (contactState == 5) {
        End();
        return;
    }
    Bexla* o = Owner();
    const int32_t t = actionTicks;
    auto randomScale = [this](int32_t n) { SetScale(Roll(n) * 0.01f + 1.0f); };
    // Springs on an opponent standing over it, else throws sparks; true
    // when it sprang.
    auto springOrSpark = [this, o, t] {
        if (opponent && std::fabs(opponent->x - x) <= 120.0f &&
            std::fabs(opponent->y - y) <= 10.0f) {
            SelectSequence(6);
            Spawn(817, {0.0f, 0.0f, 4.0f}, true);
            for (int i = 0; i < 14; ++i) {
                const float angle = Roll(360);
                const float speed = Roll(25) + 15.0f;
                Spawn(817, {angle, speed, 8.0f}, true);
            }
            return true;
        }
        if (t % 30 <= 4 && t % 2 == 0 && o) {
            const float spark[3] = {45.0f - Roll(270), Roll(40), 3.0f};
            const float height = Roll(100);
            const float distance = Roll(200);
            o->SpawnObject(817, x + 100.0f - distance, y + 50.0f - height, facing, 1, spark, 3);
        }
        return false;
    };
    // Lasts longer with the skill; a new trap of the move replaces it.
    auto lifetimeOver = [this, o, t] {
        const int32_t level = o ? o->SkillLevel(9) : 0;
        const bool replaced =
            o && (o->actionId == 530 || o->actionId == 531) && o->sequenceIndex == 0;
        if (t >= 60 * (level + 3) || replaced) {
            End();
            return true;
        }
        return false;
    };
    switch (sequenceIndex) {
        case 0:
            if (t >= 30 && springOrSpark()) return;
            if (lifetimeOver()) return;
            break;
        case 9:
            if (speedX > 0.0f) {
                speedX = std::max(speedX - 0.5f, 0.0f);
            } else if (springOrSpark()) {
                return;
            }
            if (lifetimeOver()) return;
            x += static_cast<float>(facing) * speedX;
            break;
        case 1:
            Grow(0.5f);
            if (Red() >= 20) {
                DimGreenAndRed(20);
            } else {
                if (Fade(20)) return;
                SetRed(0);
                SetGreen(0);
            }
            break;
        case 2: {
            randomScale(100);
            const CharacterObject* p = parent;
            if (!p) {
                End();
                return;
            }
            x = p->x;
            y = p->y;
            if (p->sequenceIndex != 0 && p->sequenceIndex != 9) {
                End();
                return;
            }
            break;
        }
        case 3: {
            if (FirstTickOf(3)) CreateTrail(992, 4.0f, 60, 1, 2);
            SetParameter(0, Parameter(0) + Roll(360) - 180.0f);
            SetParameter(1, Roll(60) + 40.0f);
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            float& glow = workValues[0];
            SetTrailAlpha(static_cast<uint8_t>(std::clamp(TruncToInt32(glow), 0, 255)));
            if (glow < 5.0f) {
                End();
                return;
            }
            glow -= 5.0f;
            Move();
            break;
        }
        case 4: {
            const auto* p = static_cast<const BexlaObject*>(parent);
            if (!p) {
                End();
                return;
            }
            CountGrazeAndRearm(0);
            RearmAfter(workCounters[0], 5);
            if (remainingHits > 0 && p->workCounters[0] != 1) {
                randomScale(10);
            } else {
                remainingHits = 0;
                scaleX *= 0.9f;
                scaleY += workValues[0];
                workValues[0] = std::max(workValues[0] - 0.1f, 0.0f);
                SetAlpha(static_cast<uint8_t>(std::max(Alpha() - 10, 0)));
            }
            break;
        }
        case 6:
        case 7:
            randomScale(10);
            if (t < 40) {
                if (t % 10 == 0 && o) {
                    o->PlayCharacterSe(16);
                    const float ring[3] = {0.0f, 0.0f, 1.0f};
                    o->SpawnObject(817, x, y, facing, -1, ring, 3);
                }
            } else {
                workCounters[0] = 1;  // the striking part stops
            }
            if (t >= 55) {
                if (Fade(20)) return;
                DimGreenAndRed(20);
            }
            break;
        case 8: {
            SetParameter(1, Parameter(1) * 0.9f);
            rotationZ += workValues[1];
            workValues[1] *= 0.98f;
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            const int32_t k = TruncToInt32(workValues[0]);
            if (Red() >= k) {
                DimGreenAndRed(k);
            } else {
                if (Fade(k)) return;
                SetRed(0);
                SetGreen(0);
            }
            Move();
            break;
        }
        default: break;
    }
    if (StepOrEnd()) return;
    if (Entered(1) || Entered(2)) End();
}

void BexlaObject::UpdateStars822() {
    if (contactState == 5) {
        End();
        return;
    }
    Bexla* o = Owner();
    auto burst = [this] {
        Spawn(822, {0.0f, 0.0f, 2.0f, 0.0f});
        Spawn(822, {0.0f, 0.0f, 3.0f, 0.0f});
        End();
    };
    auto dimAll = [this](int n) {
        SetRed(static_cast<uint8_t>(Red() - n));
        SetGreen(static_cast<uint8_t>(Green() - n));
        SetAlpha(static_cast<uint8_t>(Alpha() - n));
    };
    switch (sequenceIndex) {
        case 0:
            if (!o || o->health <= 0) {
                burst();
                return;
            }
            if (frameIndex == 0) {
                SetParameter(1, std::max(Parameter(1) * 0.85f, 0.5f));
                if (actionTicks >= 15) remainingHits = 0;
                if (Parameter(3) <= static_cast<float>(actionTicks)) {
                    // Launch: one hit, turned straight at the opponent.
                    o->PlayCharacterSe(19);
                    NextFrame();
                    remainingHits = 1;
                    contactState = 0;
                    SetParameter(1, 5.0f);
                    HomeOnOpponent(0.0f, 360.0f, 100.0f);
                    SetParameter(0, Parameter(0) + Roll(30) - 15.0f);
                    rotationZ = Parameter(0);
                    const float glow[4] = {Parameter(0), 0.0f, 1.0f, 0.0f};
                    SpawnChildObject(822, x, y, facing, -1, glow, 4);
                    return;
                }
                SetVelocityFromAngle(Parameter(0), Parameter(1));
            } else {
                if (FirstTickOfFrame(1)) CreateTrail(992, 10.0f, 10, 1, 2);
                if (contactState != 0) {
                    burst();
                    return;
                }
                HomeOnOpponent(0.0f, 0.1f, 100.0f);
                rotationZ = Parameter(0);
                SetParameter(1, Parameter(1) + 1.5f);
                SetVelocityFromAngle(Parameter(0), Parameter(1));
                if (OutOfArea(-100.0f, 1380.0f, -400.0f, 1080.0f)) return;
            }
            break;
        case 1: {
            const CharacterObject* p = parent;
            if (!p) {
                End();
                return;
            }
            x = p->x;
            y = p->y;
            rotationZ = p->rotationZ;
            SetScale(SinDeg(10.0f * static_cast<float>(actionTicks)) * 0.1f + 1.0f);
            SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 50, 255)));
            break;
        }
        case 2:
        case 3:
            scaleX += sequenceIndex == 2 ? -0.05f : 0.2f;
            scaleY = scaleX;
            if (Fade(20)) return;
            DimGreenAndRed(20);
            break;
        case 4: {
            scaleX += 0.1f;
            scaleY = scaleX;
            rotationZ += workValues[0];
            if (frameTimer == 0) {
                const float puff = Roll(100) < 50.0f ? 5.0f : 6.0f;
                const int8_t f = Roll(100) > 50.0f ? -1 : 1;
                const float height = Roll(200);
                const float distance = Roll(200);
                const float values[4] = {0.0f, 0.0f, puff, 0.0f};
                SpawnObject(822, x + 100.0f - distance, y + 100.0f - height, f, 1, values, 4);
            }
            float& spin = workValues[0];
            if (spin > 0.0f)
                spin = std::max(spin - 0.1f, 0.1f);
            else if (spin < 0.0f)
                spin = std::min(spin + 0.1f, -0.1f);
            if (Red() < 15) {
                End();
                return;
            }
            dimAll(15);
            speedY += 0.1f;
            break;
        }
        case 5:
        case 6:
            scaleX *= 0.99f;
            scaleY += 0.005f;
            if (Alpha() < 4) {
                End();
                return;
            }
            dimAll(4);
            speedY = std::max(speedY - 0.1f, 1.0f);
            break;
        default: break;
    }
    Move();
    if (StepOrEnd()) return;
    if (Entered(2)) End();
}

}  // namespace dorna
