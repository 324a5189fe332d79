// The objects of Oxtara's spell cards (ground hitters 850 and 853, beams 851
// and 854, spinning effects 852, 855, 856) and of her story actions (the dive
// and charge objects 901, the vanish shots 902, the finale barrage 903). The
// segment lines 857 and 900 are in OxtaraSkillObjects.cpp with 816's.
#include <algorithm>
#include <cmath>

#include "common/fighters/oxtara/OxtaraSteps.h"
#include "earlier/fighters/oxtara/Oxtara.h"
#include "engine/MathUtil.h"

namespace dorna {

namespace {}  // namespace

bool OxtaraObject::UpdateSpellObject() {
    switch (actionId) {
        case 850: UpdateHitter850(); return true;
        case 851: UpdateBeam851(); return true;
        case 852:
            if (sequenceIndex <= 1) {
                SpinFade(10);
                if (Ended()) return true;
            }
            Advance();
            return true;
        case 853: UpdateHitter853(); return true;
        case 854: UpdateBeam854(); return true;
        case 855:
        case 856: UpdateSpinner855(); return true;
        case 901: UpdateStory901(); return true;
        case 902: UpdateShot902(); return true;
        case 903: UpdateBarrage903(); return true;
        default: return false;
    }
}

// ---- Shared steps -----------------------------------------------------------

// A ground hitter that hit, was guarded or clashed is armed again six
// updates later; a graze gives the hit back at once.
void OxtaraObject::CountGroundContact() {
    RearmOnGraze();
    if (contactState == 0) return;
    if (++workCounters[0] >= 6) {
        contactState = 0;
        remainingHits = 1;
        workCounters[0] = 0;
    }
}

void OxtaraObject::SpinFade(int n) {
    if (TintFade(n)) return;
    SetScale(scaleX + workValues[0]);
    rotationZ -= workValues[1];
    workValues[1] *= 0.9f;
    workValues[0] *= 0.9f;
}

// A trail copy slows and fades along the shot's line.
void OxtaraObject::TrailCopy() {
    if (Alpha() < 5) {
        End();
        return;
    }
    scaleY *= 0.95f;
    Fade(5, false, true);
    scaleX += 0.01f;
    rotationZ = Parameter(0);
    SetParameter(1, Parameter(1) * 0.95f);
    Velocity();
}

bool OxtaraObject::HandEffect(int16_t action) {
    if (!OwnerIn(action)) {
        End();
        return true;
    }
    FollowOwner(0.0f, 0.0f);
    return false;
}

bool OxtaraObject::GrowingFade() {
    if (TintFade(5)) return true;
    SetScale(scaleX + workValues[0]);
    workValues[0] *= 0.9f;
    return false;
}

void OxtaraObject::BeamTail() {
    Step();
    Advance();
    if (JustEntered(2)) End();
}

// ---- Spell-card objects -------------------------------------------------------

void OxtaraObject::UpdateHitter850() {
    CountGroundContact();
    if (sequenceIndex <= 1) {
        if (OwnerIn(600) && OwnerSequence() < 4) {
            x = Owner()->x;
        } else {
            // The card stopped: it plays out without hitting.
            SelectSequence(2);
            remainingHits = 0;
            return;
        }
    }
    y = GetGroundHeight();
    Advance();
}

void OxtaraObject::UpdateBeam851() {
    switch (sequenceIndex) {
        case 0:
        case 1:
            if (HandEffect(601)) return;
            break;
        case 2:
            RearmOnGraze();
            Velocity();
            rotationZ = Parameter(0);
            if (x > 1680.0f || x < -400.0f) {
                End();
                return;
            }
            Emit(851, x, y, {Parameter(0), 5.0f, 3.0f});
            break;
        case 3:
            TrailCopy();
            if (Ended()) return;
            break;
        case 4:
            if (GrowingFade()) return;
            break;
        default: break;
    }
    BeamTail();
}

void OxtaraObject::UpdateHitter853() {
    CountGroundContact();
    const bool ownerCasting = OwnerIn(603) && OwnerSequence() < 3;
    switch (sequenceIndex) {
        case 0:
        case 1:
            if (!oxtara_steps::HoldPillarOnCaster(*this, ownerCasting, Owner())) return;
            break;
        case 4:
            SetScale(1.0f - workValues[0]);
            workValues[0] *= 0.85f;
            if (workCounters[0] == 0) {
                if (ownerCasting)
                    x = Owner()->x;
                else
                    workCounters[0] = 1;
            }
            if (workCounters[0] == 1 && Fade(20, true)) return;
            y = GetGroundHeight();
            break;
        case 5:
            if (frameIndex == 17 && TintFade(10, true)) return;
            SetScale(scaleX + 0.6f);
            if (Owner()) {
                y = Owner()->y + 200.0f;
                x = Owner()->x;
            }
            break;
        case 6:
            // Drawn through the mask made at its start.
            speedY += 0.25f;
            y += speedY;
            if (y >= 1400.0f) {
                End();
                return;
            }
            break;
        default: break;
    }
    Advance();
}

void OxtaraObject::UpdateBeam854() {
    switch (sequenceIndex) {
        case 0:
        case 1:
            if (HandEffect(604)) return;
            break;
        case 2: {
            RearmOnGraze();
            if (contactState != 0 && remainingHits >= 1 && ++workCounters[0] >= 2)
                workCounters[0] = contactState = 0;
            Velocity();
            rotationZ = Parameter(0);
            if (x > 1680.0f || x < -400.0f) {
                End();
                return;
            }
            Emit(854, x, y, {Parameter(0), 5.0f, 3.0f});
            const float ground = GetGroundHeight();
            if (actionTicks % 2 == 0 && ground <= y && y <= ground + 300.0f)
                Emit(854, x, ground, {0.0f, 0.0f, 7.0f});
            break;
        }
        case 3:
            TrailCopy();
            if (Ended()) return;
            break;
        case 4:
            if (GrowingFade()) return;
            break;
        case 5:
            SpinFade(5);
            if (Ended()) return;
            break;
        case 6:
            if (!parent) {
                End();
                return;
            }
            x = parent->x;
            y = parent->y;
            break;
        case 7:
            if (TintFade(5)) return;
            scaleX += workValues[0];
            scaleY *= 0.95f;
            workValues[0] *= 0.9f;
            break;
        default: break;
    }
    BeamTail();
}

void OxtaraObject::UpdateSpinner855() {
    if (sequenceIndex <= 1) {
        SpinFade(10);
        if (Ended()) return;
    } else if (sequenceIndex == 2) {
        SetScale(1.0f - workValues[0]);
        workValues[0] *= 0.9f;
        const bool rides = actionId == 855 ? OwnerIn(605) && OwnerSequence() <= 2
                                           : OwnerIn(606) && OwnerSequence() == 4;
        if (!rides) {
            End();
            return;
        }
        if (actionId == 855)
            FollowOwner(90.0f, 125.0f);
        else
            FollowOwner(90.0f, 25.0f);
    }
    Advance();
}

// ---- Story objects ------------------------------------------------------------

void OxtaraObject::UpdateStory901() {
    if (OutOf(1380.0f, -100.0f, 1360.0f, -100.0f) || LostClash()) return;
    const Oxtara* o = Owner();
    const float f = static_cast<float>(facing);
    auto onOwner = [&](int16_t action, int16_t sequence) {
        if (!o || o->actionId != action || o->sequenceIndex != sequence) {
            End();
            return false;
        }
        x = o->x + o->speedX * f;
        y = o->y + o->speedY;
        return true;
    };
    switch (sequenceIndex) {
        case 0:
        case 1:
        case 3:
        case 5:
            if (ScatterEffectStep(sequenceIndex)) return;
            break;
        case 10:
            if (ScatterEffectStep(3)) return;
            break;
        case 2:
            if (!onOwner(720, 3)) return;
            break;
        case 4:
            RearmOnGraze();
            if (contactState != 0 && ++workCounters[0] >= 5) {
                workCounters[0] = 0;
                remainingHits = 1;
                contactState = 0;
            }
            if (std::fabs(y - GetGroundHeight()) > 10.0f) End();
            Velocity();
            if (Parameter(1) < 0.5f) SetParameter(1, 0.5f);
            Step();
            Emit(901, x + RandomFloat(40) - 20.0f, y, {0.0f, 0.0f, 5.0f});
            break;
        case 6:
            // The indicator under the dive's landing point.
            rotationZ += 3.0f;
            if (!o || o->actionId != 720 || o->sequenceIndex >= 4) workCounters[0] = 1;
            if (workCounters[0] == 0) {
                SetAlpha(Alpha() >= 250 ? 255 : static_cast<uint8_t>(Alpha() + 5));
                SetScale(scaleX + 0.05f);
                if (o) x = o->x;
            } else if (TintFade(15, true)) {
                return;
            }
            break;
        case 7:
            RearmOnGraze(10);
            if (actionTicks % 5 == 0) Emit(901, x, y, {rotationZ, 0.0f, 8.0f});
            if (contactState != 0) {
                End();
                return;
            }
            Step();
            break;
        case 8:
            if (TintFade(15, true)) return;
            break;
        case 9:
            if (!onOwner(721, 4)) return;
            break;
        default: break;
    }
    Advance();
    if (JustEntered(6)) End();
}

void OxtaraObject::Burst902() {
    Emit(902, x, y, {0.0f, 0.0f, 4.0f});
    End();
}

void OxtaraObject::UpdateShot902() {
    if (LostClash()) return;
    const bool ownerDown = OwnerHealth() < 1.0f;
    switch (sequenceIndex) {
        case 0:
            if (ownerDown || actionTicks >= 120) {
                Burst902();
                return;
            }
            if (FirstTick()) CreateTrail(kOxtaraTrailAction, 20.0f, 10, 1, 2);
            RearmOnGraze();
            SetParameter(1, Parameter(1) + 0.25f);
            Velocity();
            break;
        case 1:
            if (ownerDown || actionTicks >= 60) {
                Burst902();
                return;
            }
            if (workCounters[0] == 0) {
                if (Alpha() > 245) {
                    // Faded in: it is armed.
                    SetAlpha(255);
                    remainingHits = 1;
                    workCounters[0] = 1;
                    CreateTrail(kOxtaraTrailAction, 20.0f, 10, 1, 2);
                } else {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 10));
                }
            }
            RearmOnGraze();
            break;
        case 2:
            SetScale((1.0f - workValues[0]) * 4.0f);
            workValues[0] *= 0.95f;
            if (actionTicks >= 15 && Fade(5)) return;
            break;
        case 3:
            Velocity();
            SetParameter(1, Parameter(1) * 0.95f);
            if (actionTicks >= 15) {
                SetScale(scaleX * 0.99f);
                if (Fade(5)) return;
            }
            break;
        case 4:
            SetScale(scaleX * 0.95f);
            if (Fade(10)) return;
            break;
        case 5:
            RearmOnGraze(10);
            if (ownerDown || actionTicks >= 240 || remainingHits < 1) {
                Burst902();
                return;
            }
            Velocity();
            rotationZ = Parameter(0);
            if (OutOf(1380.0f, -100.0f, 960.0f, -200.0f)) return;
            break;
        default: break;
    }
    Move();
}

void OxtaraObject::UpdateBarrage903() {
    if (LostClash()) return;
    const Oxtara* o = Owner();
    const bool ownerDown = OwnerHealth() < 1.0f;
    auto range = [this] { return OutOf(1380.0f, -100.0f, 960.0f, -200.0f); };
    switch (sequenceIndex) {
        case 0:
            if (workCounters[0] == 0) {
                scaleX = std::min(scaleX + 0.3f, 10.0f);
                scaleY = (1.0f - workValues[0]) * 0.8f + 0.2f;
                workValues[0] *= 0.95f;
                if (ownerDown) workCounters[0] = 1;
                if (o && o->reactionCounter == 2) {
                    // The owner's signal: its big shot leaves along its angle.
                    workCounters[0] = 1;
                    Emit(903, x, y, {Parameter(0), 40.0f, 1.0f});
                }
                if (o) {
                    x = o->x;
                    y = o->y + 230.0f;
                }
            }
            if (workCounters[0] == 1 && TintFade(5)) return;
            break;
        case 1:
            if (FirstTick()) CreateTrail(kOxtaraTrailAction, 60.0f, 10, 1, 2);
            if (ownerDown) {
                remainingHits = 0;
                if (TintFade(25)) return;
            } else if (actionTicks % 2 == 0) {
                const float a = RandomFloat(360);
                Emit(903, x, y, {a, 4.0f + RandomFloat(11), 2.0f});
            }
            Velocity();
            if (range()) return;
            break;
        case 2:
            Velocity();
            SetParameter(1, Parameter(1) * 0.95f);
            SetScale(scaleX * 0.99f);
            if (TintFade(15)) return;
            break;
        case 3:
            RearmOnGraze(2);
            if (ownerDown || actionTicks >= 240 || remainingHits < 1) SelectSequence(4);
            Velocity();
            rotationZ = Parameter(0);
            if (range()) return;
            break;
        case 4:
            SetScale(scaleX * 0.95f);
            if (Fade(10)) return;
            break;
        case 5:
            if (workCounters[0] == 0 && o) {
                const float f = static_cast<float>(facing);
                x = o->x + CosDeg(-Parameter(0)) * Parameter(1) * f;
                y = o->y + 230.0f + SinDeg(-Parameter(0)) * Parameter(1);
                SetParameter(1, Parameter(1) * 0.9f);
                SetScale(scaleX * 0.99f);
                if (o->actionId != 741) workCounters[0] = 1;
                if (actionTicks >= 20 && TintFade(5)) return;
            }
            if (workCounters[0] == 1) {
                SetScale(scaleX * 0.99f);
                if (TintFade(5)) return;
            }
            break;
        case 6:
            SetScale((1.0f - workValues[0]) * 4.0f);
            workValues[0] *= 0.95f;
            if (actionTicks >= 15 && Fade(5)) return;
            break;
        case 7:
            SetScale(1.0f - workValues[0]);
            workValues[0] *= 0.95f;
            if (!o || o->reactionCounter != 1 || o->actionId != 741) workCounters[0] = 1;
            if (workCounters[0] != 0) {
                if (Fade(5)) return;
            } else {
                SetAlpha(Alpha() > 235 ? 255 : static_cast<uint8_t>(Alpha() + 20));
                if (o) {
                    x = o->x;
                    y = o->y + 230.0f;
                }
            }
            break;
        default: break;
    }
    Move();
}

}  // namespace dorna
