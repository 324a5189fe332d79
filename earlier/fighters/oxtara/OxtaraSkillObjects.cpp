// The objects of Oxtara's skill cards: the slowing shots 810, the riders
// 811, 820 and 825, the carriers 815, the segment lines (816, and the spell
// and story lines 857 and 900 built the same way), the fan shots 817, the
// drill 821 and the ground runners 826.
#include <algorithm>
#include <cmath>

#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/oxtara/Oxtara.h"
#include "engine/MathUtil.h"

namespace dorna {

using content::In;

bool OxtaraObject::UpdateSkillObject() {
    switch (actionId) {
        case 810: UpdateSlowShot810(); return true;
        case 811: UpdateRider811(); return true;
        case 815: UpdateCarrier815(); return true;
        case 816:
        case 857:
        case 900: UpdateSegmentLine(); return true;
        case 817: UpdateFan817(); return true;
        case 820: UpdateRider820(); return true;
        case 821: UpdateDrill821(); return true;
        case 825:
            if (sequenceIndex == 0) {
                if (!(In(OwnerAction(), 560, 561) && OwnerSequence() == 4)) {
                    End();
                    return true;
                }
                FollowOwner(0.0f, 0.0f);
            }
            Advance();
            return true;
        case 826: UpdateRunner826(); return true;
        default: return false;
    }
}

void OxtaraObject::UpdateSlowShot810() {
    if (LostClash()) return;
    if (sequenceIndex == 0) {
        SetParameter(1, Parameter(1) * 0.9f);
        Velocity();
        if (actionTicks >= 15 && Fade(10)) return;
        x += speedX * static_cast<float>(facing);
        y += speedY * 0.15f;
    }
    Advance();
}

void OxtaraObject::UpdateRider811() {
    if (!OwnerIn(505)) {
        End();
        return;
    }
    if (sequenceIndex <= 2 && OwnerSequence() == sequenceIndex) FollowOwner(0.0f, 0.0f);
    // It lives only through the sequence it started in.
    Advance();
    if (JustEntered(1) || JustEntered(2)) End();
}

void OxtaraObject::UpdateCarrier815() {
    if (LostClash()) return;
    const float f = static_cast<float>(facing);
    switch (sequenceIndex) {
        case 0:
            if (OwnerBreak(1, 2)) return;
            SetScale(1.0f - workValues[0]);
            workValues[0] *= 0.85f;
            rotationZ = workValues[2] + workValues[1];
            workValues[1] *= 0.95f;
            workValues[2] += workValues[3];
            if (static_cast<float>(actionTicks) >= Parameter(3)) {
                if (Owner()) Owner()->PlayCharacterSe(1);
                for (float s : {1.0f, 2.0f, 3.0f}) Emit(815, x, y, {0.0f, 15.0f, s});
                End();
                return;
            }
            Velocity();
            SetParameter(1, Parameter(1) * 0.95f);
            speedX += workValues[4];
            workValues[4] *= 0.95f;
            x += speedX * f * 0.25f;
            y += speedY;
            break;
        case 1:
            if (OwnerBreak(1, 2)) return;
            RearmOnGraze(10);
            CountClashAndRearm(3);
            if (contactState != 0) {
                SetParameter(1, 2.0f);
                if (++workCounters[0] == 3) {
                    if (remainingHits < 1) {
                        End();
                        return;
                    }
                    contactState = workCounters[0] = 0;
                }
            }
            if (remainingHits < 1) {
                End();
                return;
            }
            SetParameter(1, Parameter(1) + 0.5f);
            if (Parameter(1) >= 6.0f) HomeOnOpponent(0.0f, 0.5f, 100.0f);
            SetParameter(1, std::min(Parameter(1), 12.0f));
            Velocity();
            rotationZ = Parameter(0);
            Step();
            break;
        case 2:
        case 3:
            // The check first, the lowering after the growth.
            if (Alpha() < 5) {
                End();
                return;
            }
            SetScale(scaleX + workValues[0]);
            workValues[0] *= 0.9f;
            Fade(5, false, true);
            if (sequenceIndex == 3) {
                rotationZ -= workValues[1];
                workValues[1] *= 0.9f;
            }
            break;
        default: break;
    }
    if (OutOfStage()) return;
    Advance();
}

// The line's rules by id: the owner states in which its start effect
// follows, its segments extend the line and the turn, and the segment's
// lifetime.
void OxtaraObject::UpdateSegmentLine() {
    const int16_t id = actionId;
    if (id != 857 && LostClash()) return;
    const int32_t a = OwnerAction();
    const int32_t s = OwnerSequence();
    const float p3 = Parameter(3);
    if (sequenceIndex == 0) {
        bool follows = false;
        float dx = 20.0f, dy = 100.0f;
        if (id == 816) follows = (a == 525 || a == 526) && s < 3;
        if (id == 857) follows = a == 607 && s < 2;
        if (id == 900) {
            follows = a == 710 && s < 2;
            if (a == 711 && s < 3) {
                follows = true;
                dx = 0.0f;
                dy = 200.0f;
            }
        }
        if (follows) {
            FollowOwner(dx, dy);
        } else {
            SetScale(scaleX * 0.9f);
            if (Fade(30)) return;
        }
        Advance();
        return;
    }
    if (sequenceIndex == 3 || sequenceIndex == 4) {
        SetScale(scaleX * 0.9f);
        if (actionTicks >= 4) {
            if (sequenceIndex == 4) remainingHits = 0;
            if (Fade(30)) return;
        }
        Advance();
        return;
    }
    if (sequenceIndex > 4) {
        Advance();
        return;
    }
    // Segments (sequences 1 and 2).
    if (id == 816) {
        if (OwnerBreak(0, 2)) return;
    } else if (OwnerHealth() < 1.0f) {
        End();
        return;
    }
    bool extends = false;
    if (id == 816) extends = (a == 525 || a == 526) && (s == 1 || s == 2);
    if (id == 857) extends = a == 607 && s <= 1 && p3 <= 45.0f;
    if (id == 900) extends = (a == 710 && s <= 1) || (a == 711 && s <= 2);
    const float maxTurn = id == 816 ? 20.0f : 7.0f;
    const int32_t lifetime = id == 816 ? 90 : id == 857 ? 30 : 45;
    const float p0 = Parameter(0);
    const float aheadX = x + CosDeg(-p0) * 28.0f * static_cast<float>(facing);
    const float aheadY = y + SinDeg(-p0) * 28.0f;
    if (actionTicks == 1 && extends) {
        float target = p0;
        if (const auto* other = opponent)
            target = -Atan2Deg(other->y + 100.0f - y, (other->x - x) * static_cast<float>(facing));
        // Whole degrees, the remainder keeping the sign of the difference.
        float d = static_cast<float>(TruncToInt32(target - p0) % 360);
        if (d > 180.0f) d -= 360.0f;
        if (d < -180.0f) d += 360.0f;
        workValues[2] = std::fabs(d) <= maxTurn ? target : d < 0.0f ? p0 - maxTurn : p0 + maxTurn;
        const float next = sequenceIndex == 1 ? 2.0f : 1.0f;
        Emit(id, aheadX, aheadY, {workValues[2], 0.0f, next, p3 + 1.0f});
        Emit(id, aheadX, aheadY, {workValues[2], 0.0f, 3.0f, p3 + 1.0f});
        NextFrame();
    }
    if (actionTicks >= lifetime) {
        Emit(id, aheadX, aheadY, {0.0f, 0.0f, 4.0f, 0.0f});
        if (Owner()) Owner()->PlayCharacterSe(17);
        End();
        return;
    }
    Advance();
}

void OxtaraObject::UpdateFan817() {
    if (LostClash() || OutOf(1480.0f, -200.0f, 1160.0f, -400.0f)) return;
    if (sequenceIndex == 0) {
        if (OwnerBreak(1, 4)) return;
        RearmOnGraze(0, false);
        if (remainingHits >= 1 && actionTicks % 2 == 0) Emit(817, x, y, {rotationZ, 0.0f, 2.0f});
        if (remainingHits < 1 && TintFade(15)) return;
        Velocity();
        Step();
    } else if (sequenceIndex == 2) {
        scaleX += 0.05f;
        scaleY *= 0.95f;
        if (TintFade(15)) return;
    }
    Advance();
}

void OxtaraObject::UpdateRider820() {
    if (sequenceIndex <= 1) {
        if (!OwnerIn(sequenceIndex == 0 ? 540 : 541)) {
            End();
            return;
        }
        if (OwnerSequence() <= 3)
            FollowOwner(0.0f, 0.0f);
        else if (TintFade(20, true))
            return;
    }
    // The animation pauses with the owner.
    if (Owner() && Owner()->hitStop != 0) return;
    Advance();
}

void OxtaraObject::UpdateDrill821() {
    if (LostClash()) return;
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 3 || s == 4) {
        if (OwnerBreak(3, 5)) return;
        RearmOnGraze();
        CountClashAndRearm(5);
        if (contactState == 4 || contactState == 8) remainingHits = 0;
        if (contactState != 0 && ++workCounters[0] >= 3 && remainingHits >= 1)
            contactState = workCounters[0] = 0;
        const int32_t every = s == 0 ? 10 : s == 3 ? 7 : 5;
        if (actionTicks % every == 0) Emit(821, x, y, {rotationZ, 0.0f, 1.0f});
        Velocity();
        rotationZ = Parameter(0);
    } else if (s == 1) {
        SetScale(scaleX + 0.15f);
        if (actionTicks >= 10 && TintFade(10)) return;
    } else if (s == 2) {
        SetScale(scaleX + Parameter(1));
        SetParameter(1, Parameter(1) * 0.8f);
        if (TintFade(10)) return;
    }
    if (OutOfStage()) return;
    Move();
}

void OxtaraObject::GroundRunnerStep(int16_t id, float brake, int16_t particle) {
    if (std::fabs(y - GetGroundHeight()) > 10.0f || (id == 826 && remainingHits < 1)) End();
    Velocity();
    SetParameter(1, std::max(Parameter(1) - brake, 0.5f));
    Step();
    const float sx = x + RandomFloat(40) - 20.0f;
    Emit(id, sx, y, {0.0f, 0.0f, static_cast<float>(particle)});
}

bool OxtaraObject::ScatterEffectStep(int16_t sequence) {
    switch (sequence) {
        case 0: SetScale(scaleX + 0.2f); return TintFade(15);
        case 1:
            Velocity();
            SetParameter(1, std::max(Parameter(1) - 0.5f, 0.5f));
            x += speedX * static_cast<float>(facing);
            y += speedY * 0.25f;
            rotationZ += workValues[1];
            SetScale(scaleX + 0.02f);
            return Fade(5, true);
        case 3:
            rotationZ += 5.0f;
            SetScale(scaleX + 0.05f);
            return Fade(10, true);
        default:  // 5
            scaleX += 0.05f;
            scaleY *= 0.98f;
            return TintFade(10, true);
    }
}

void OxtaraObject::UpdateRunner826() {
    if (OutOfStage() || LostClash()) return;
    switch (sequenceIndex) {
        case 0:
        case 1:
        case 3:
        case 5:
            if (ScatterEffectStep(sequenceIndex)) return;
            break;
        case 7:
            if (ScatterEffectStep(5)) return;
            break;
        case 2: {
            const Oxtara* o = Owner();
            if (!o || !In(o->actionId, 565, 566) || o->sequenceIndex != 3) {
                End();
                return;
            }
            x = o->x + o->speedX * static_cast<float>(facing);
            y = o->y + o->speedY;
            break;
        }
        case 4:
        case 6:
            RearmOnGraze(0, false);
            GroundRunnerStep(826, 3.0f, sequenceIndex == 4 ? 5 : 7);
            break;
        default: break;
    }
    Advance();
    if (JustEntered(5) || JustEntered(7)) End();
}

}  // namespace dorna
