// KardisObject: the objects of the story patterns, the sun rings and stars
// 900 (710), the dash aura, balls and warning strips 910 and the dash
// bullets 911 (720), the orbit-ring fireballs 920 (730) and the fireball
// wheels 930 (740).
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/kardis/Kardis.h"

namespace {

// By match level: the hold of 920's pillars and the radius growth of its
// released ring; the fireballs of a 930 wheel besides its core.
constexpr int16_t kPillarHold[4] = {0, 20, 40, 60};
constexpr float kRingGrowth[4] = {0.5f, 0.5f, 0.75f, 1.0f};
constexpr int32_t kWheelFireballs[4] = {3, 5, 7, 9};

}  // namespace

// ---- Shared steps ----

bool KardisObject::OwnerIn(int16_t action) const { return fighter && fighter->actionId == action; }

bool KardisObject::OwnerIn(int16_t action, int16_t s) const {
    return OwnerIn(action) && fighter->sequenceIndex == s;
}

bool KardisObject::OwnerHit() const { return fighter && fighter->IsInHitReaction(); }

bool KardisObject::OwnerHitStop() const { return fighter && fighter->hitStop != 0; }

void KardisObject::FadeInStrip(int32_t n) {
    const int32_t a = Alpha();
    SetAlpha(static_cast<uint8_t>(a > 255 - n ? 255 : a + n));
}

void KardisObject::StopAndFade(float shrink, int32_t n, bool blueGreen) {
    speedX = speedY = 0.0f;
    remainingHits = 0;
    SetScale(scaleX * shrink);
    if (blueGreen)
        FadeBlueGreen(n);
    else
        FadeOut(n);
}

void KardisObject::OrbitAroundOwner(float degreesPerTick, float sizeCap) {
    if (!fighter) return;
    const float baseX = fighter->x + 45.0f * static_cast<float>(facing);
    const float baseY = fighter->y + 115.0f;
    facing = fighter->facing;
    const float a = degreesPerTick * static_cast<float>(actionTicks) + P(0);
    if (fighter->hitStop == 0) workValues[0] = std::min(workValues[0] + 0.15f, sizeCap);
    x = baseX + 10.0f * static_cast<float>(facing) * CosDeg(a);
    y = baseY - 75.0f * SinDeg(a);
    layer = CosDeg(a) > 0.0f ? -1 : 1;
    rotationZ = -30.0f * SinDeg(a);
    SetScale((1.0f - 0.15f * CosDeg(a)) * workValues[0]);
}

bool KardisObject::SweepWave(int16_t action, int16_t s) {
    if (!fighter) {
        End();
        return true;
    }
    const float t = static_cast<float>(actionTicks);
    workValues[0] = 300.0f * CosDeg(4.0f * t);
    SetScale(4.0f * SinDeg(4.0f * t));
    x = fighter->x + static_cast<float>(facing) * (workValues[0] - 150.0f);
    y = fighter->y + 115.0f;
    facing = fighter->facing;
    if (FadeBlueGreen(10)) return true;
    if (OwnerIn(action, s)) return false;
    End();
    return true;
}

bool KardisObject::FlyingSpark() {
    VelocityFromParameters();
    SetP(1, P(1) * 0.95f);
    SetScale(scaleX * 0.99f);
    if (actionTicks >= 20 && FadeBlueGreen(10)) return true;
    if (EndOutside(-100.0f, 1380.0f, -1.0e30f, 1.0e30f)) return true;
    Move();
    return false;
}

bool KardisObject::PopStep() {
    SetScale(scaleX * 0.98f);
    if (actionTicks >= 4 && FadeOut(12)) return true;
    Tail();
    return alive <= 0;
}

// ---- Starts ----

bool KardisObject::StartStoryObject() {
    switch (actionId) {
        case 900:
            SelectParameterSequence();
            if (sequenceIndex == 0) remainingHits = 1;
            if (sequenceIndex == 2) SetScale(0.25f);
            if (sequenceIndex == 4) {
                remainingHits = 1;
                rotationZ = P(0);
                VelocityFromParameters();
                CreateTrail(992, 40.0f, 10, 1, 2);
            }
            return true;
        case 910: Start910(); return true;
        case 911:
            SelectParameterSequence();
            if (sequenceIndex == 0) {
                remainingHits = 1;
                Emit(911, x, y, 1, {0.0f, 0.0f, 2.0f}, true);
                Emit(911, x, y, 1, {0.0f, 0.0f, 3.0f}, true);
            } else if (sequenceIndex == 2 || sequenceIndex == 3) {
                workValues[0] = 0.1f;
                rotationX = RandomFloat(360);
                rotationY = RandomFloat(360);
            }
            return true;
        case 920: Start920(); return true;
        case 930: Start930(); return true;
        default: return false;
    }
}

void KardisObject::Start910() {
    rotationZ = P(0);
    SelectParameterSequence();
    switch (sequenceIndex) {
        case 0: remainingHits = 1; return;
        case 1:
            speedX = speedY = 0.0f;
            Emit(910, x, y, 1, {0.0f, 0.0f, 2.0f}, true);
            return;
        case 3: Emit(910, x, y, 1, {0.0f, 0.0f, 4.0f}, true); return;
        case 4: remainingHits = 15; return;
        case 5:
            centreX = 0.0f;
            centreY = 95.0f;
            rotationZ = P(0);
            return;
        case 6:
        case 7:
            SetAlpha(0);
            SetScale(2.0f);
            return;
        default: return;
    }
}

void KardisObject::Start920() {
    SelectParameterSequence();
    if (sequenceIndex == 1) remainingHits = 1;
    // Armed from the start: otherwise the aimed fireball could never hit.
    if (sequenceIndex == 8) remainingHits = 1;
    if (sequenceIndex == 5) {
        SetScale(0.75f + 0.01f * RandomFloat(75));
        rotationZ = RandomFloat(360);
        workValues[0] = 5.0f - RandomFloat(11);
    }
    if (sequenceIndex == 6) {
        rotationZ = RandomFloat(360);
        const int32_t level = MatchLevel();
        workCounters[2] = kPillarHold[level];
        workValues[3] = kRingGrowth[level];
    }
}

void KardisObject::Start930() {
    SelectParameterSequence();
    switch (sequenceIndex) {
        case 0: {
            const int32_t n = kWheelFireballs[MatchLevel()];
            const float step = 360.0f / static_cast<float>(n + 1);
            for (int32_t k = 1; k <= n; ++k)
                Emit(930, x, y, 1, {static_cast<float>(k) * step + P(0), 0.0f, 2.0f, P(3)}, true);
            Emit(930, x, y, 1, {static_cast<float>(n) * step + P(0), 0.0f, 5.0f, P(3)}, true);
            workValues[0] = x;
            workValues[1] = y;
            color = (color & 0xFFFF0000u) | 0x8080u;
            SetScale(0.1f);
            return;
        }
        case 2:
            workValues[0] = x;
            workValues[1] = y;
            SetScale(0.1f);
            return;
        case 4:
            SetScale(0.75f + 0.01f * RandomFloat(125));
            rotationZ = RandomFloat(360);
            workValues[0] = 5.0f - RandomFloat(11);
            return;
        case 6:
            SetScale(0.75f + 0.01f * RandomFloat(75));
            rotationZ = RandomFloat(360);
            return;
        default: return;
    }
}

// ---- Updates ----

bool KardisObject::UpdateStoryObject() {
    switch (actionId) {
        case 900: Update900(); return true;
        case 910: Update910(); return true;
        case 911: Update911(); return true;
        case 920:
            Update920();
            if (alive > 0 && EnteredSequence(4)) End();
            return true;
        case 930:
            Update930();
            if (alive > 0 && EnteredSequence(4)) End();
            return true;
        default: return false;
    }
}

void KardisObject::SitAtOwnerAnchor() {
    facing = fighter->facing;
    x = fighter->AnchorX();
    y = fighter->AnchorY();
}

void KardisObject::Update900() {
    if (EndIfErased() || EndOutside(-100.0f, 1380.0f, -100.0f, 1000.0f)) return;
    int16_t& state = workCounters[0];
    const bool released = fighter && fighter->actionId == 710 && fighter->sequenceIndex >= 2;
    switch (sequenceIndex) {
        case 0:
        case 5:
            if (state == 0) {
                if (sequenceIndex == 0) CountHitAndRearm(0);
                if (OwnerHit()) state = 1;
            }
            if (state == 0) {
                SetP(0, P(0) + P(3));
                SetP(1, P(1) + 0.5f);
                VelocityFromParameters();
            } else {
                speedX = speedY = 0.0f;
                SetScale(scaleX * 0.9f);
                if (FadeOut(20)) return;
            }
            break;
        case 2:
            if (state == 0) {
                if (OwnerIn(710) && !released) {
                    SitAtOwnerAnchor();
                } else if (released) {
                    SitAtOwnerAnchor();
                    state = 1;
                } else {
                    state = 2;
                }
            }
            if (state == 1) {
                SetScale(std::min(scaleX + 0.1f, 1.0f));
                if (released && fighter->sequenceIndex <= 3)
                    SitAtOwnerAnchor();
                else
                    state = 2;
            }
            if (state == 2) {
                SetScale(scaleX * 0.95f);
                if (FadeOut(20)) return;
            }
            break;
        case 3:
            if (state == 0) {
                SetScale(scaleX + P(1));
                SetP(1, P(1) * 0.9f);
                if (released && fighter->sequenceIndex <= 3)
                    SitAtOwnerAnchor();
                else
                    state = 1;
            } else {
                SetScale(scaleX + 0.05f);
                if (FadeOut(20)) return;
            }
            break;
        case 4:
            if (OwnerHit()) {
                End();
                return;
            }
            SetScale(1.0f + 0.3f * SinDegInt(6 * actionTicks));
            VelocityFromParameters();
            SetP(1, P(1) * 1.03f);
            if (actionTicks > 180 || contactState != 0) {
                if (fighter) fighter->PlayCharacterSe(1);
                SelectSequence(1);
                speedX = speedY = 0.0f;
                SetScale(1.0f);
                return;
            }
            break;
        case 1: PopStep(); return;
        default: break;
    }
    Tail();
}

// 910's animation step, which waits while the owner is in hit stop, and the
// strips' scrolling picture.
void KardisObject::Finish910() {
    if (!OwnerHitStop() && AdvanceOrEnd()) return;
    if (sequenceIndex == 6 || sequenceIndex == 7)
        SetSourceRect(workValues[0], 0.0f, 1280.0f, 64.0f);
}

// At the aura's place: 50 ahead of the owner (by the facing it had) and 115
// up, then turned as the owner.
void KardisObject::FollowAsAura() {
    x = fighter->x + 50.0f * static_cast<float>(facing);
    y = fighter->y + 115.0f;
    facing = fighter->facing;
}

void KardisObject::Update910() {
    const bool dashing = OwnerIn(720, 3);
    switch (sequenceIndex) {
        case 0:
            if (contactState == 5 || !dashing) {
                End();
                return;
            }
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            if (contactState != 0 && ++workCounters[0] >= 10) {
                workCounters[0] = 0;
                ArmHits(1);
            }
            OrbitAroundOwner(22.5f, 2.0f);
            break;
        case 3:
            if (AuraStep(720, 3, true)) return;
            break;
        case 4:
            if (!dashing) {
                End();
                return;
            }
            rotationZ = RandomFloat(360);
            FollowAsAura();
            break;
        case 1:
            if (SweepWave(720, 3)) return;
            break;
        case 2:
            if (FlyingSpark()) return;
            break;
        case 5:
            if (!fighter || fighter->actionId != 720 || fighter->sequenceIndex >= 3) {
                End();
                return;
            }
            x = fighter->x;
            y = fighter->y + 120.0f;
            rotationZ = RandomFloat(360);
            SetScale(scaleX + 0.01f);
            break;
        case 6:
        case 7:
            x = 0.0f;
            workValues[0] += P(1);
            if (sequenceIndex == 6 && actionTicks % 60 == 0 && fighter)
                fighter->PlayCharacterSe(13);
            if (static_cast<float>(actionTicks) < P(3))
                FadeInStrip(25);
            else if (FadeOut(15))
                return;
            break;
        default: break;
    }
    Finish910();
}

void KardisObject::Update911() {
    if (EndIfErased() || EndOutside(-100.0f, 1380.0f, -100.0f, 1000.0f)) return;
    switch (sequenceIndex) {
        case 0:
            if (OwnerHit()) {
                End();
                return;
            }
            SetScale(1.0f + 0.3f * SinDegInt(6 * actionTicks));
            SetP(1, P(1) * 0.98f);
            VelocityFromParameters();
            if (actionTicks > TruncToInt32(P(3)) || contactState != 0) {
                NextSequence();
                speedX = speedY = 0.0f;
                SetScale(1.0f);
                return;
            }
            break;
        case 1: PopStep(); return;
        case 2:
        case 3: {
            if (!objectParent) {
                End();
                return;
            }
            const float turn = sequenceIndex == 2 ? 1.0f : -1.0f;
            rotationX += 3.0f * turn;
            rotationY -= 7.0f * turn;
            x = objectParent->x;
            y = objectParent->y;
            SetScale(scaleX + workValues[0]);
            workValues[0] *= sequenceIndex == 2 ? 0.94f : 0.96f;
            if (Alpha() < 8) {
                SetAlpha(255);
                SetScale(1.0f);
                workValues[0] = 0.1f;
            } else {
                SetAlpha(static_cast<uint8_t>(Alpha() - 8));
            }
            if (objectParent->sequenceIndex == 1) {
                End();
                return;
            }
            break;
        }
        default: break;
    }
    Tail();
}

// A flash of 920 and 930: it swells by its P1, which slows to 0.025.
bool KardisObject::FlashStep() {
    SetScale(scaleX + P(1));
    SetP(1, std::max(P(1) - 0.05f, 0.025f));
    return FadeBlueGreen(15);
}

// The smoke of 920 (`rising`) and the debris of 930.
bool KardisObject::SmokeStep(bool rising) {
    rotationZ += workValues[0];
    workValues[0] *= 0.95f;
    SetP(1, std::max(P(1) * 0.9f, 0.5f));
    VelocityFromParameters();
    if (rising) speedY *= 0.15f;
    SetScale(rising ? scaleX + 0.01f : scaleX * 0.98f);
    if (FadeBlueGreen(6)) return true;
    if (rising) {
        workValues[0] += 0.25f;
        speedY += workValues[0];
    }
    return false;
}

// The ring member's layer: behind the fighter on the upper half of the ring.
void KardisObject::RingLayer() { layer = SinDeg(P(0)) > 0.0f ? -1 : 1; }

void KardisObject::Update920() {
    int16_t& state = workCounters[0];
    const int16_t s = sequenceIndex;
    if ((s == 0 || s == 6 || s == 8) && OwnerHit()) state = 2;
    if ((s == 0 || s == 6 || s == 8) && state == 2) {
        StopAndFade(0.97f, 10, false);
        if (alive <= 0) return;
        if (s == 8 && EndOutside(-300.0f, 1580.0f, -600.0f, 1280.0f)) return;
        Tail();
        return;
    }
    switch (s) {
        case 6:
            workValues[2] = std::min(workValues[2] + 1.5f, 90.0f);
            SetP(1, 300.0f * SinDeg(workValues[2]));
            SetP(0, P(0) + 0.5f);
            if (fighter) {
                const CharacterFrameData* f = fighter->attackFrame;
                workValues[0] =
                    fighter->x + static_cast<float>(facing) *
                                     (f ? static_cast<float>(f->anchorPoints[0].x) : 0.0f);
                workValues[1] = fighter->y - (f ? static_cast<float>(f->anchorPoints[0].y) : 0.0f);
            }
            RingLayer();
            PlaceOnEllipse(P(1), P(0), 0.0f, workValues[0], workValues[1], 1.0f, 0.1f);
            SetScale(1.0f + 0.25f * SinDeg(P(0)));
            if (fighter && fighter->sequenceIndex == 3) {
                state = 1;
                Emit(920, x, y, 1, {0.0f, 0.5f, 7.0f});
                SelectSequence(0);
                return;
            }
            break;
        case 0:
            SetP(1, P(1) + workValues[3]);
            workValues[1] -= 1.0f;
            SetP(0, P(0) + 0.5f);
            RingLayer();
            if (workValues[1] <= 0.0f) {
                BurstRingMember();
                return;
            }
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            if (AbsFloat(SinDeg(P(0))) < 0.2f) {
                if (workCounters[1] == 0) {
                    workCounters[1] = 1;
                    remainingHits = 1;
                }
            } else {
                remainingHits = 0;
                workCounters[1] = 0;
            }
            PlaceOnEllipse(P(1), P(0), 0.0f, workValues[0], workValues[1], 1.0f, 0.1f);
            SetScale(1.0f + 0.25f * SinDeg(-P(0)));
            break;
        case 1:
        case 2:
        case 3:
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            if (s == 2 && actionTicks >= TruncToInt32(P(0))) {
                NextSequence();
                return;
            }
            break;
        case 4:
        case 7:
            if (FlashStep()) return;
            break;
        case 5:
            if (SmokeStep(true)) return;
            break;
        case 8:
            VelocityFromParameters();
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            if (contactState != 0 && ++workCounters[1] >= 20) {
                workCounters[1] = 0;
                ArmHits(1);
            }
            if (EndOutside(-300.0f, 1580.0f, -600.0f, 1280.0f)) return;
            break;
        default: break;
    }
    Tail();
}

// A released ring member sinks to the ground and bursts into a pillar, a
// flash and eight puffs of smoke.
void KardisObject::BurstRingMember() {
    const float hold = static_cast<float>(workCounters[2]);
    Emit(920, x, y, SinDeg(P(0)) > 0.0f ? -1 : 1, {hold, 0.0f, 1.0f});
    Emit(920, x, y, -1, {hold, 0.0f, 4.0f});
    for (int32_t i = 0; i < 8; ++i) {
        const float a = 45.0f * static_cast<float>(i) + RandomFloat(30);
        const float v = 12.0f + 0.1f * RandomFloat(40);
        Emit(920, x, y, SinDeg(-a) > 0.0f ? -1 : 1, {a, v, 5.0f});
    }
    if (fighter) fighter->PlayCharacterSe(116);
    End();
}

void KardisObject::WheelMotion() {
    SetP(0, P(0) + P(3));
    x = workValues[0] + static_cast<float>(facing) * CosDeg(-P(0)) * P(1);
    y = workValues[1] + SinDeg(-P(0)) * P(1);
}

void KardisObject::WheelBurst() {
    if (workCounters[1] != 0) return;
    workCounters[1] = 1;
    Emit(930, x, y, 1, {0.0f, 0.2f, 3.0f});
    for (int32_t i = 0; i < 12; ++i) {
        const float a = RandomFloat(360);
        const float v = 7.5f + RandomFloat(15);
        Emit(930, x, y, 1, {a, v, 4.0f});
    }
}

void KardisObject::Update930() {
    int16_t& state = workCounters[0];
    const int16_t s = sequenceIndex;
    if (s <= 2 && OwnerHit()) state = 2;
    if (s == 2 && (!objectParent || objectParent->workCounters[0] == 2)) state = 2;
    if (s <= 2 && state == 2) {
        if (s >= 1) WheelBurst();
        SetScale(scaleX * 0.98f);
        speedX = speedY = 0.0f;
        remainingHits = 0;
        if (FadeBlueGreen(10)) return;
        Tail();
        return;
    }
    switch (s) {
        case 0:
            SetP(1, P(1) + 10.0f);
            WheelMotion();
            SetScale(scaleX + 0.05f);
            if (scaleX > 1.0f) {
                SetScale(1.0f);
                remainingHits = 1;
                NextSequence();
                return;
            }
            break;
        case 1:
            SetP(1, P(1) + 1.0f);
            WheelMotion();
            CountHitAndRearm(5);
            if (health < 0 || P(1) >= 960.0f || remainingHits <= 0) {
                state = 2;
                return;
            }
            break;
        case 2:
            if (state == 0) {
                SetP(1, P(1) + 10.0f);
                WheelMotion();
                SetScale(scaleX + 0.05f);
                if (scaleX > 1.0f) {
                    SetScale(1.0f);
                    state = 1;
                    remainingHits = 1;
                }
            } else {
                CountHitAndRearm(10);
                if (remainingHits <= 0) state = 2;
                SetP(1, P(1) + 1.0f);
                WheelMotion();
                if (RandomInt(10) == 0) {
                    // The y offset is drawn first.
                    const float dy = 100.0f - RandomFloat(200);
                    const float dx = 100.0f - RandomFloat(200);
                    Emit(930, x + dx, y + dy, 1, {0.0f, 0.0f, 6.0f});
                }
            }
            break;
        case 3:
            if (FlashStep()) return;
            break;
        case 4:
            if (SmokeStep(false)) return;
            break;
        case 5:
            rotationZ += 2.0f;
            if (!objectParent || objectParent->workCounters[0] == 2) {
                End();
                return;
            }
            x = objectParent->x;
            y = objectParent->y;
            break;
        case 6:
            SetScale(scaleX * 0.95f);
            if (FadeBlueGreen(15)) return;
            break;
        default: break;
    }
    Tail();
}
