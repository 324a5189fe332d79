// Gilvane's objects: the start every id shares, the dispatch, the shared
// object steps, and the objects of her normals (the homing orbs 800, the
// strong-shot orbs 801, the ring shots 820, the attached effects 848), the
// common trail emitter and the guard effect.
#include <algorithm>
#include <cstdint>

#include "common/fighters/gilvane/GilvaneSteps.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/gilvane/Gilvane.h"
#include "engine/MathUtil.h"

namespace dorna {

using content::In;

// ---- Shared steps -------------------------------------------------------------

bool GilvaneObject::Advance() {
    if (!AdvanceFrame()) return false;
    End();
    return true;
}

bool GilvaneObject::EntryEnd(int16_t s) {
    if (!EnteredSequence(s)) return false;
    End();
    return true;
}

bool GilvaneObject::Fade(int32_t n, int32_t below, uint32_t colourMask) {
    if (Alpha() < (below != 0 ? below : n)) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(Alpha() - n));
    Tint(n, colourMask);
    return false;
}

bool GilvaneObject::FadeToZero(int32_t n) {
    if (Alpha() >= n) return Fade(n);
    SetAlpha(0);
    End();
    return true;
}

void GilvaneObject::Tint(int n, uint32_t mask) {
    for (int shift : {0, 8, 16}) {
        if (!(mask & (1u << (shift / 8)))) continue;
        const uint8_t v = static_cast<uint8_t>(Byte(shift) - n);
        color = (color & ~(0xFFu << shift)) | static_cast<uint32_t>(v) << shift;
    }
}

bool GilvaneObject::LeftArea(float right, float left, float top, float bottom) {
    if (x <= right && x >= left && y <= top && y >= bottom) return false;
    End();
    return true;
}

void GilvaneObject::ManualRearm(int16_t& c, int n) {
    if (contactState == 0) return;
    c = static_cast<int16_t>(std::min<int32_t>(c + 1, INT16_MAX));
    if (c > n) {
        c = 0;
        contactState = 0;
    }
}

bool GilvaneObject::OwnerBreak(int32_t mode, int32_t a, int32_t b) {
    if (!BreakOnOwnerHit(mode, a, b)) return false;
    End();
    return true;
}

int32_t GilvaneObject::OwnerAction() const {
    const Gilvane* o = Owner();
    return o ? o->actionId : -1;
}

bool GilvaneObject::OwnerIn(int16_t first, int16_t last) const {
    return In(OwnerAction(), first, last);
}

int32_t GilvaneObject::OwnerLevel(int entry) const {
    const Gilvane* o = Owner();
    return o ? o->Level(100 + entry) : 0;
}

int32_t GilvaneObject::ParameterSequence() const { return TruncToInt32(Parameter(2)); }

// ---- Start values -----------------------------------------------------------------

void GilvaneObject::StartAction() {
    ClearActionWork();
    if (!StartSkillObject() && !StartSpellObject()) StartNormalObject();
}

void GilvaneObject::StartNormalObject() {
    const float p0 = Parameter(0);
    // The sequence the third parameter names.
    auto select = [this] {
        const int32_t s = ParameterSequence();
        if (s > 0) SelectSequence(s);
    };
    auto offsetsToOwner = [this] {
        if (const Gilvane* o = Owner()) {
            workValues[0] = x - o->x;
            workValues[1] = y - o->y;
        }
    };
    switch (actionId) {
        case 800:
            rotationZ = p0;
            select();
            if (sequenceIndex == 0) remainingHits = 1;
            if (sequenceIndex == 1) RandomSize(1.0f, 0.01f, 50);
            if (sequenceIndex == 2) remainingHits = 3;
            return;
        case 801:
            remainingHits = 1;
            rotationZ = p0;
            select();
            switch (sequenceIndex) {
                case 2: workValues[0] = 0.7f; return;
                case 6: Velocity(); return;
                case 8:
                    workValues[0] = 0.5f;
                    Velocity();
                    RandomSize(1.0f, 0.01f, 50);
                    return;
                case 9:
                    remainingHits = 6;
                    Velocity();
                    return;
                case 10:
                    RandomSize(1.0f, 0.01f, 50);
                    workValues[0] = RandomFloat(10) - 5.0f;
                    return;
                case 11: RandomSize(1.0f, 0.01f, 50); return;
                default: return;
            }
        case 820:
            workValues[0] = RandomFloat(10) + 5.0f;
            skillSlot = 2;
            select();
            if (sequenceIndex == 1) {
                rotationX = RandomFloat(80) + 50.0f;
                rotationY = RandomFloat(80) - 40.0f;
                RandomSpin();
            }
            if (sequenceIndex == 2) remainingHits = 1;
            return;
        case 848:
            select();
            switch (sequenceIndex) {
                case 5:
                    SetScale(0.2f);
                    offsetsToOwner();
                    remainingHits = 4;
                    return;
                case 7:
                    if (Parameter(1) == 1.0f) SetScale(1.5f);
                    return;
                case 8:
                    SetScale(0.2f);
                    workCounters[1] = 0;
                    offsetsToOwner();
                    remainingHits = 0;
                    return;
                case 9:
                case 11:
                case 12:
                    workCounters[0] = 1;
                    if (sequenceIndex == 11) rotationY = 70.0f;
                    if (sequenceIndex == 12) remainingHits = 0;
                    return;
                case 10:
                    workCounters[0] = 1;
                    Spawn(848, {0.0f, 0.0f, 11.0f});
                    return;
                case 13:
                    workCounters[0] = 1;
                    workValues[0] = RandomFloat(10) + 5.0f;
                    rotationX = RandomFloat(80) + 50.0f;
                    rotationY = RandomFloat(80) - 40.0f;
                    RandomSpin();
                    return;
                default: return;
            }
        case kObjectTrailEmitter: StartTrailEmitter(); return;
        case 998:
            rotationZ = 0.0f;
            rotationY = 60.0f;
            return;
        default: return;
    }
}

// ---- Update dispatch ---------------------------------------------------------------

void GilvaneObject::Update() {
    if (UpdateSkillObject() || UpdateSpellObject()) return;
    switch (actionId) {
        case 800: UpdateOrb800(); return;
        case 801: UpdateOrb801(); return;
        case 820: UpdateShot820(); return;
        case 848: UpdateAttached848(); return;
        case kObjectTrailEmitter:
            UpdateTrailEmitter();
            if (alive > 0) Advance();
            return;
        case 998: UpdateGuardEffect998(); return;
        default: AdvanceFrame(); return;
    }
}

// ---- 800: the homing orb, its shards and sparkles --------------------------------

void GilvaneObject::UpdateOrb800() {
    if (x > 1380.0f || x < -100.0f || y > 1240.0f || y < -240.0f || contactState == 5) {
        End();
        return;
    }
    if (sequenceIndex == 0 && EnteredSequence()) CreateTrail(991, 10.0f, 10, 1, 2);
    switch (sequenceIndex) {
        case 0:
            if (frameIndex <= 1) {
                if (OwnerBreak(0, 0, 5)) return;
                HomeOnOpponent(0.0f, 0.5f, 100.0f);
                SetVelocityFromAngle(Parameter(0),
                                     Parameter(1) + 0.1f * static_cast<float>(workCounters[0]));
                SetScale(1.0f + 0.05f * static_cast<float>(RandomRange(0, 4) - 2));
                CountGrazeAndRearm(3);
                CountClashAndRearm(3);
                if (contactState != 0 && frameIndex == 1) {
                    gilvane_steps::StopForBurst800(*this);
                    for (int i = 0; i < 6; ++i) {
                        const float a = RandomFloat(360);
                        Spawn(800, {a, 8.0f + 0.1f * RandomFloat(70), 1.0f});
                    }
                    return;
                }
            } else if (frameIndex == 2) {
                speedX = speedY = 0.0f;
                ShrinkBy(0.99f);
                if (FadeToZero(10)) return;
            }
            workCounters[0] = static_cast<int16_t>(std::min(workCounters[0] + 2, INT16_MAX - 0));
            break;
        case 1:
            ShrinkBy(0.95f);
            Velocity();
            SetParameter(1, std::max(Parameter(1) - 0.25f, 0.5f));
            if (FadeToZero(20)) return;
            break;
        case 2:
            rotationZ += 12.5f;
            if (CountGrazeAndRearm(5)) remainingHits = 0;
            SetParameter(1, std::max(Parameter(1) - 0.75f, 2.0f));
            Velocity();
            ManualRearm(workCounters[0], 4);
            if (remainingHits > 0) {
                if (OwnerBreak(0, 0, 5)) return;
                if (actionTicks >= 60) remainingHits = 0;
                if (actionTicks % 10 == 0) Spawn(800, {rotationZ, 0.2f, 3.0f});
            }
            if (remainingHits <= 0) {
                ShrinkBy(0.9f);
                if (FadeToZero(20)) return;
            }
            break;
        case 3:
            Grow(0.1f);
            rotationZ += 12.5f;
            if (FadeToZero(20)) return;
            break;
        default:
            if (!Advance()) EntryEnd(1);
            return;
    }
    Move();
    if (!Advance()) EntryEnd(1);
}

// ---- 801: the strong shots' orbs -------------------------------------------------

// Stopped, into the fading orb, with a burst.
void GilvaneObject::Burst801() {
    speedX = speedY = 0.0f;
    SelectSequence(3);
    Spawn(801, {0.0f, 0.0f, 4.0f});
}

void GilvaneObject::UpdateOrb801() {
    if (LostClash() || LeftArea()) return;
    float& w1 = workValues[0];
    switch (sequenceIndex) {
        case 0:
            if (OwnerBreak(0, 0, 4)) return;
            w1 += 0.3f;
            HomeOnOpponent(0.0f, 2.0f, 100.0f);
            rotationZ = Parameter(0);
            SetVelocityFromAngle(Parameter(0), Parameter(1) + w1);
            CountGrazeAndRearm(0);
            CountClashAndRearm(2);
            if (frameTimer >= 180 || contactState != 0) Burst801();
            break;
        case 2:
            Grow(w1);
            w1 *= 0.8f;
            if (Fade(15)) return;
            Tint(15, kGreen | kBlue);
            break;
        case 3:
            Grow(-0.02f);
            if (Fade(15)) return;
            Tint(15, kGreen | kBlue);
            break;
        case 4:
            Grow(0.2f);
            if (Fade(25)) return;
            Tint(25, kGreen | kBlue);
            break;
        case 5:
            rotationZ = Parameter(0);
            SetVelocityFromAngle(Parameter(0), Parameter(1) + w1);
            if (contactState != 0 || GetGroundHeight() >= y + speedY) Burst801();
            break;
        case 6:
            if (frameIndex == 0) {
                if (OwnerBreak(0, 0, 4)) return;
                CountGrazeAndRearm(3);
                if (contactState != 0) {
                    gilvane_steps::StopForSplash(*this);
                    for (int i = 0; i < 3; ++i) {
                        const float a = RandomFloat(360);
                        Spawn(801, {a, 4.0f + 0.1f * RandomFloat(20), 8.0f});
                    }
                    return;
                }
            } else if (frameIndex == 1) {
                ShrinkBy(0.99f);
                if (FadeToZero(30)) return;
            }
            break;
        case 8:
            if (gilvane_steps::RisingSpark(*this, 30)) return;
            break;
        case 7:
            if (gilvane_steps::FadingRing(*this)) return;
            break;
        case 9:
            if (OwnerBreak(0, 3, 5)) return;
            CountGrazeAndRearm(0);
            SlowTo(0.25f, 1.0f);
            speedY = std::min(speedY + 0.2f, 2.0f);
            if (actionTicks >= 60 || remainingHits <= 0) {
                End();
                return;
            }
            ManualRearm(workCounters[0], 4);
            if (actionTicks % 2 == 0) {
                const float a = RandomFloat(360);
                Spawn(801, {a, 5.0f + RandomFloat(5), 10.0f});
            }
            break;
        case 10:
            gilvane_steps::Curl801(*this);
            SetParameter(1, std::max(Parameter(1) - 0.25f, 0.0f));
            Velocity();
            speedY += workValues[1];
            if (actionTicks >= 10 && Fade(8)) return;
            break;
        default: break;
    }
    Move();
    Advance();
}

// ---- 820: the ring shots of the lunges, the rising spiral and the entrances ------

void GilvaneObject::UpdateShot820() {
    if (LostClash()) return;
    switch (sequenceIndex) {
        case 0:
            Grow(0.01f);
            if (Fade(5, 6)) return;
            Velocity();
            speedY *= 0.25f;
            break;
        case 2:
            CountGrazeAndRearm(6);
            if (remainingHits < 1 || actionTicks > 59) {
                remainingHits = 0;
                NextSequence();
                SetParameter(1, 2.0f);
                SetVelocityFromAngle(Parameter(0), 2.0f);
                return;
            }
            SetParameter(1, std::max(Parameter(1) * 0.95f, 2.0f));
            Velocity();
            break;
        case 1:
            if (gilvane_steps::Flower(*this)) return;
            break;
        default: break;
    }
    if (LeftArea()) return;
    Move();
    if (Advance() || EntryEnd(1)) return;
    EntryEnd(4);
}

// ---- 848: the effects the normals attach to themselves -------------------------

// The held orbs grow to full size and drift from the point where they were
// made, riding along with her.
void GilvaneObject::RideOnOwner(bool copyContact) {
    Gilvane* o = Owner();
    if (!o) return;
    if (copyContact) {
        o->contactState = contactState;
        if (remainingHits > 0) ManualRearm(workCounters[1], 7);
    }
    SetScale(std::min(scaleX + 0.1f, 1.0f));
    Velocity();
    SetParameter(1, std::max(Parameter(1) - 3.0f, 0.5f));
    workValues[0] += speedX * static_cast<float>(facing);
    workValues[1] += speedY;
    x = o->x + workValues[0];
    y = o->y + workValues[1];
}

void GilvaneObject::UpdateAttached848() {
    if (LostClash()) return;
    Gilvane* o = Owner();
    const int32_t a = OwnerAction();
    const int16_t os = o ? o->sequenceIndex : -1;
    const int16_t of = o ? o->frameIndex : -1;
    bool step = true;
    switch (sequenceIndex) {
        case 0:
        case 1: {
            const bool held = sequenceIndex == 0
                                  ? ((a == 301 || a == 418 || a == 696) && os == 0 && of >= 1)
                                  : (a == 301 && os == 1);
            if (!held) {
                End();
                return;
            }
            x = o->x;
            y = o->y;
            break;
        }
        case 5:
            if (a != 307 || !In(of, 5, 12)) {
                End();
                return;
            }
            RideOnOwner(true);
            break;
        case 6:
            workCounters[0] = 1;
            if (a == 305 && In(of, 5, 12)) {
                facing = o->facing;
                x = o->x + 110.0f * static_cast<float>(facing);
                y = o->y + 86.0f;
            } else if (a == 306 && In(of, 2, 8)) {
                x = o->x + 63.0f * static_cast<float>(facing);
                y = o->y + 53.0f;
            } else {
                End();
                return;
            }
            break;
        case 7:
            if (a != 308 || !((os == 0 && In(of, 3, 5)) || (os == 1 && In(of, 1, 3)))) {
                End();
                return;
            }
            facing = o->facing;
            x = o->x + 40.0f * static_cast<float>(facing);
            y = o->y + 47.0f;
            break;
        case 8:
            if (a != 408 || !In(of, 4, 12)) {
                End();
                return;
            }
            RideOnOwner(false);
            step = o->hitStop <= 0;
            break;
        case 9:
            if (a != 320 || !In(of, 1, 11)) {
                End();
                return;
            }
            FollowOwner(122.0f, 133.0f);
            step = o->hitStop <= 0;
            break;
        case 10:
            rotationZ += 10.0f;
            ShrinkBy(0.99f);
            if (actionTicks >= 10 && Fade(10)) return;
            break;
        case 11:
            if (gilvane_steps::Ring848(*this)) return;
            break;
        case 12:
            if (a != 309) {
                End();
                return;
            }
            if (os <= 1) {
                o->contactState = contactState;
                if (actionTicks == 3) remainingHits = 1;
                if (actionTicks > 2 && actionTicks % 5 == 0)
                    SpawnAt(848, x, y + 90.0f, {0.0f, 0.0f, 13.0f});
            } else {
                remainingHits = 0;
                SetParameter(0, 90.0f);
                SetParameter(1, 15.0f);
                if (o->frameTimer > 0) {
                    End();
                    return;
                }
            }
            Velocity();
            workValues[0] += speedX * static_cast<float>(facing);
            workValues[1] += speedY;
            SetParameter(1, Parameter(1) * 0.6f);
            FollowOwner(static_cast<float>(TruncToInt32(workValues[0] + 34.0f)),
                        static_cast<float>(TruncToInt32(workValues[1] + 122.0f)));
            break;
        case 13:
            if (gilvane_steps::Flower(*this)) return;
            break;
        default: End(); return;
    }
    if (!step) return;
    if (Advance()) return;
    if (frameIndex == 0 && frameTimer == 0 && workCounters[0] == 0) End();
}

// ---- 998: the guard effect --------------------------------------------------------

void GilvaneObject::UpdateGuardEffect998() {
    rotationZ += 1.0f;
    if (sequenceIndex == 0) {
        Gilvane* o = Owner();
        const int32_t a = OwnerAction();
        if (o && In(a, 150, 158)) {
            x = o->x + 57.0f * static_cast<float>(facing);
            y = o->y + (a >= 154 && a <= 157 ? 60.0f : a == 158 ? 100.0f : 94.0f);
        } else {
            NextSequence();
            if (o) o->GuardEffectShown() = 0;
        }
    } else if (sequenceIndex == 1 && Fade(10)) {
        return;
    }
    Advance();
}

}  // namespace dorna
