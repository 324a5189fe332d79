// AmbrelObject: the steps every Ambrel object shares, the start and update
// dispatch, and the objects of the normal attacks and the skill cards
// (800..850).
#include <algorithm>
#include <cmath>

#include "engine/MathUtil.h"
#include "fighters/ambrel/Ambrel.h"

// ---- Shared steps ----

bool AmbrelObject::Break(int32_t a, int32_t b) {
    if (!BreakOnOwnerHit(0, a, b)) return false;
    End();
    return true;
}

bool AmbrelObject::Fade(int32_t n, bool throughN) {
    return throughN ? FadeOutThrough(n) : FadeOut(n);
}

void AmbrelObject::Burst(int16_t id, float s, int32_t r, float sequence) {
    for (int32_t i = 0; i < 8; ++i) {
        const float a = 45.0f * static_cast<float>(i) + RandomFloat(40);
        const float speed = s + 0.01f * RandomFloat(static_cast<uint32_t>(r));
        Emit(id, x, y, {a, speed, sequence});
    }
}

void AmbrelObject::Remnant() { Emit(826, x, y, {speedX, speedY, 0.0f}); }

bool AmbrelObject::RingPiece() {
    if (actionTicks >= workCounters[0] && Fade(10)) return true;
    SetScale(scaleX * 0.995f);
    workValues[0] += 0.25f;
    SetP(0, std::max(P(0) - 0.2f, 0.2f));
    VelocityFromParameters();
    speedY += workValues[0];
    Move();
    return false;
}

void AmbrelObject::WobbleFlight(bool mirrored) {
    const float t = static_cast<float>(actionTicks);
    SetScale(1.0f + 0.2f * SinDeg(3.0f * t));
    VelocityFromParameters();
    workValues[0] += facing * speedX;
    workValues[1] += speedY;
    workValues[2] = SinDeg(4.0f * t) * 0.75f * t;
    const float p = facing * (-P(0) - 90.0f);
    const float across = CosDeg(p) * workValues[2];
    x = workValues[0] + (mirrored ? facing * across : across);
    y = workValues[1] + SinDeg(p) * workValues[2];
}

void AmbrelObject::TrailParticle(bool spreadY) {
    const float a = RandomFloat(360);
    const float s = 0.1f * RandomFloat(20);
    const float dy = spreadY ? 25.0f - RandomFloat(50) : 0.0f;
    const float dx = RandomFloat(100) - 50.0f;
    Emit(810, x + dx, y + dy, {a, s, 2.0f});
}

bool AmbrelObject::OwnerAtActionStart(int16_t first, int16_t last) const {
    return fighter && fighter->actionId >= first && fighter->actionId <= last &&
           fighter->sequenceIndex == 0 && fighter->frameIndex == 0;
}

int32_t AmbrelObject::OwnerSkillLevel(int32_t k) const {
    return fighter ? fighter->SkillLevel(k) : 0;
}

bool AmbrelObject::BurstOnSignal() {
    if (!fighter || fighter->objectSignalTime == 0) return false;
    Emit(826, x, y, {0.0f, 1.0f, 1.0f});
    Emit(826, x, y, {0.0f, 1.0f, 2.0f});
    return true;
}

bool AmbrelObject::EndOnSignal() {
    if (!BurstOnSignal()) return false;
    End();
    return true;
}

void AmbrelObject::StartTrailedShot(int16_t trailAction, bool pathPoint) {
    SelectParameterSequence();
    if (!StartDisc(trailAction, pathPoint) && sequenceIndex == 3 && pathPoint) rotationZ = P(0);
}

void AmbrelObject::TailA() {
    if (EdgeEnd() || AdvanceOrEnd()) return;
    if (EnteredSequence(1) || EnteredSequence(2)) End();
}

void AmbrelObject::TailB() {
    if (EdgeEnd()) return;
    StepAndAdvance();
}

void AmbrelObject::TailC() { StepAndAdvance(); }

// ---- Dispatch ----

void AmbrelObject::StartAction() {
    ClearActionWork(false);
    switch (actionId) {
        case kObjectSparkTrail: StartTrailEmitter(); return;
        case 800: Start800(); return;
        case 801: Start801(); return;
        case 810: Start810(); return;
        case 811:
            bonusIndex = 4;
            remainingHits = 1;
            SelectParameterSequence();
            return;
        case 812: Start812(); return;
        case 815: Start815(); return;
        case 817: Start817(); return;
        case 820: StartBeacon(); return;
        case 821: Start821(); return;
        case 822: Start822(); return;
        case 825: Start825(); return;
        case 826: Start826(); return;
        case 827: Start827(); return;
        case 830: Start830(); return;
        case 850: Start850(); return;
        default: break;
    }
    if (StartSpellObject()) return;
    ResetForAction();
}

void AmbrelObject::Update() {
    if (UpdateSparkTrail()) return;
    switch (actionId) {
        case 800: Update800(); return;
        case 801: Update801(); return;
        case 810: Update810(); return;
        case 811: Update811(); return;
        case 812: Update812(); return;
        case 815: Update815(); return;
        case 817: Update817(); return;
        case 820:
            UpdateBeacon(fighter && fighter->actionId >= 540 && fighter->actionId <= 544);
            return;
        case 821: Update821(); return;
        case 822: Update822(); return;
        case 825: Update825(); return;
        case 826: Update826(); return;
        case 827: Update827(); return;
        case 830: Update830(); return;
        case 850: Update850(); return;
        default: break;
    }
    if (UpdateSpellObject()) return;
    HandleCommonAction();
}

// ---- 800: shot of the button 2 fans ----

void AmbrelObject::Start800() {
    remainingHits = 1;
    SelectParameterSequence();
}

void AmbrelObject::Update800() {
    if (EndIfErased()) return;
    if (sequenceIndex < 3 && Break(0, 4)) return;
    rotationZ += 2.0f;
    if (frameIndex == 0) {
        SetP(1, P(1) + 0.05f);
        VelocityFromParameters();
        if (contactState != 0) {
            Sound(3);
            speedX *= -0.5f;
            speedY = 5.0f + 0.1f * RandomFloat(25);
            actionTicks = 0;
            NextFrame();
            return;
        }
    } else if (frameIndex == 1) {
        speedY -= 0.3f;
        if (actionTicks >= 30 && Fade(5)) return;
    }
    Move();
    if (EndOutside(-100.0f, 1380.0f, -100.0f, 1060.0f)) return;
    TailA();
}

// ---- 801: the wobbling disc of button 3, its pieces and after-images ----

void AmbrelObject::Start801() {
    remainingHits = 1;
    StartTrailedShot(991, true);
    if (sequenceIndex == 4) {
        rotationY = P(0);
        rotationX = P(1);
    }
}

void AmbrelObject::Update801() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
            if (Break(3, 5) || EndOnSignal()) return;
            WobbleFlight(false);
            CountHitAndRearm(10);
            if (contactState != 0) {
                Burst(801, 5.0f, 50, 1.0f);
                Remnant();
                End();
                return;
            }
            break;
        case 1:
            if (RingPiece()) return;
            break;
        case 2:
            if (Break(2, 5)) return;
            rotationZ -= 40.0f;
            CountHitAndRearm(0);
            CountGuardAndRearm(3);
            if (frameIndex == 0) {
                SetP(1, std::max(P(1) - 0.1f, 10.0f));
                if (contactState != 0) {
                    NextFrame();
                    return;
                }
                if (actionTicks % 6 == 1) Emit(801, x, y, {rotationZ, 0.0f, 3.0f});
            } else if (frameIndex == 1) {
                SetP(1, std::max(P(1) - 0.75f, 0.5f));
                SetScale(scaleX + 0.1f);
                if (Fade(15, true)) return;
            }
            VelocityFromParameters();
            Move();
            break;
        case 3:
            rotationZ -= 10.0f;
            if (Fade(15, true)) return;
            break;
        case 4:
            SetScale(scaleX + 0.5f);
            if (Fade(8, true)) return;
            break;
        default: break;
    }
    TailA();
}

// ---- 810: the ground wave of skill 0, its pillars, particles and pieces ----

void AmbrelObject::Start810() {
    bonusIndex = 0;
    SelectParameterSequence();
    switch (sequenceIndex) {
        case 0: remainingHits = 1; return;
        case 1:
        case 4:
            remainingHits = 1;
            workValues[0] = 2.0f;
            return;
        case 2:
        case 3:
            SetScale(1.0f + 0.1f * RandomFloat(15));
            rotationZ = RandomFloat(360);
            if (sequenceIndex == 3) workCounters[0] = static_cast<int16_t>(10 + RandomInt(20));
            return;
        default: return;
    }
}

void AmbrelObject::Update810() {
    if (EndIfErased()) return;
    const float t = static_cast<float>(actionTicks);
    switch (sequenceIndex) {
        case 0: {
            if (Break(2, 5)) return;
            if (actionTicks % 3 == 0) TrailParticle(false);
            CountHitAndRearm(0);
            if (contactState != 0) {
                Burst(810, 15.0f, 150, 3.0f);
                End();
                return;
            }
            const bool under = target && std::fabs(x - target->x) <= 60.0f && y < target->y;
            if (under || GetGroundHeight() != y) {
                const int32_t level = OwnerSkillLevel(0);
                if (level <= 2) {
                    Emit(810, x, y, {-90.0f, 0.0f, 1.0f});
                } else {
                    Emit(810, x, y, {-70.0f, 0.0f, 4.0f});
                    Emit(810, x, y, {-110.0f, 0.0f, 4.0f});
                    if (level >= 4) {
                        Emit(810, x, y, {-50.0f, 0.0f, 4.0f});
                        Emit(810, x, y, {-130.0f, 0.0f, 4.0f});
                    }
                }
                End();
                return;
            }
            VelocityFromParameters();
            break;
        }
        case 1:
        case 4:
            if (Break(sequenceIndex == 1 ? 2 : 1, 5) || EndOnSignal()) return;
            CountHitAndRearm(5);
            if (actionTicks % 3 == 0) TrailParticle(true);
            if (contactState != 0) {
                Burst(810, 15.0f, 150, 3.0f);
                End();
                return;
            }
            SetP(1, 5.0f + 3.0f * SinDeg(6.0f * t));
            VelocityFromParameters();
            if (sequenceIndex == 4) {
                workValues[0] *= 0.98f;
                speedX *= workValues[0];
            }
            break;
        case 2:
            SetP(1, P(1) * 0.995f);
            VelocityFromParameters();
            if (Fade(10)) return;
            break;
        case 3:
            SetP(1, P(1) * 0.9f);
            VelocityFromParameters();
            if (actionTicks >= workCounters[0]) {
                SetScale(scaleX * 0.98f);
                if (Fade(5)) return;
            }
            break;
        default: break;
    }
    TailB();
}

// ---- 811: the hit object of skill 0, version 1 ----

void AmbrelObject::Update811() {
    if (EndIfErased()) return;
    if (sequenceIndex <= 4) CountHitAndRearm(0);
    if (AdvanceOrEnd()) return;
    for (int16_t s = 1; s <= 5; ++s) {
        if (EnteredSequence(s)) {
            End();
            return;
        }
    }
}

// ---- 812: the edge-to-edge wave of skill 0, version 2 ----

void AmbrelObject::Start812() {
    bonusIndex = 8;
    SelectParameterSequence();
    switch (sequenceIndex) {
        case 0:
        case 2:
            remainingHits = 1;
            y = GetGroundHeight();
            return;
        case 1:
            SetScale(1.0f + 0.1f * RandomFloat(15));
            workCounters[0] = static_cast<int16_t>(10 + RandomInt(20));
            rotationZ = RandomFloat(360);
            return;
        case 3:
            SetScale(1.0f + 0.1f * RandomFloat(15));
            rotationZ = RandomFloat(360);
            workValues[0] = 0.25f + 0.01f * RandomFloat(25);
            return;
        default: return;
    }
}

void AmbrelObject::Update812() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
        case 2:
            if (Break(2, 5)) return;
            if (sequenceIndex == 0 && actionTicks % 3 == 0) TrailParticle(false);
            CountHitAndRearm(0);
            if (sequenceIndex == 2) {
                CountGuardAndRearm(3);
                if (actionTicks % 2 == 0) {
                    const float a = RandomFloat(360);
                    const float s = 0.1f * RandomFloat(20);
                    const float dx = RandomFloat(100) - 50.0f;
                    Emit(812, x + dx, y, {a, s, 3.0f});
                }
            }
            if (contactState != 0 || GetGroundHeight() != y) {
                Burst(812, 15.0f, 150, 1.0f);
                End();
                return;
            }
            VelocityFromParameters();
            break;
        case 1:
            SetP(1, P(1) * 0.9f);
            VelocityFromParameters();
            if (actionTicks >= workCounters[0]) {
                SetScale(scaleX * 0.98f);
                if (Fade(5)) return;
            }
            break;
        case 3:
            if (Fade(6)) return;
            speedY += workValues[0];
            break;
        default: break;
    }
    TailB();
}

// ---- 815: the spray drop of skill 1 ----

void AmbrelObject::Start815() {
    bonusIndex = 1;
    remainingHits = 1;
    SetScale(0.8f + 0.01f * RandomFloat(40));
    rotationZ = static_cast<float>(RandomUInt32() % 360u);
    SelectParameterSequence();
    if (sequenceIndex == 0) VelocityFromParameters();
    if (sequenceIndex == 2) {
        VelocityFromParameters();
        rotationZ = RandomFloat(360);
        SetScale(1.25f);
    }
}

void AmbrelObject::Update815() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(0, 2, 5)) {
                Burst(815, 5.0f, 50, 2.0f);
                End();
                return;
            }
            if (EndOnSignal()) return;
            speedY = std::max(speedY - 0.5f, -6.0f);
            CountHitAndRearm(10);
            CountGuardAndRearm(4);
            if (contactState != 0 || actionTicks >= 120) {
                Burst(815, 5.0f, 50, 2.0f);
                Remnant();
                End();
                return;
            }
            break;
        case 1:
            if (Fade(15, true)) return;
            break;
        case 2:
            if (RingPiece()) return;
            break;
        default: break;
    }
    if (EndOutside(-100.0f, 1380.0f, -100.0f, 1360.0f)) return;
    TailC();
}

// ---- 817: spark and ring spark ----

void AmbrelObject::Start817() {
    bonusIndex = 5;
    SelectParameterSequence();
    if (sequenceIndex == 0) {
        SetScale(P(0) + 0.01f * RandomFloat(50));
        rotationZ = RandomFloat(360);
        rotationX = RandomFloat(30) - 15.0f;
        rotationY = RandomFloat(20) + 50.0f;
    } else if (sequenceIndex == 2) {
        rotationZ = P(0);
        workValues[1] = RandomInt(100) > 49 ? -1.0f : 1.0f;
    }
}

void AmbrelObject::Update817() {
    if (EndIfErased()) return;
    if (sequenceIndex == 0) {
        SetScale(scaleX + 0.015f);
        rotationZ -= 34.0f;
        if (Fade(10)) return;
        SetP(1, P(1) * 0.85f);
        VelocityFromParameters();
        TailC();
        return;
    }
    if (sequenceIndex == 2) {
        VelocityFromParameters();
        SetP(1, std::max(P(1) - 0.5f, 0.5f));
        x += facing * speedX;
        y += 0.25f * speedY;
        rotationZ += workValues[1];
        SetScale(scaleX + 0.02f);
        if (Fade(5, true)) return;
        x += facing * speedX;
        y += 0.25f * speedY;
    }
    AdvanceOrEnd();
}

// ---- 820: the swap beacon of skill 2 (the story's 930 alike) ----

void AmbrelObject::StartBeacon() {
    bonusIndex = 2;
    SelectParameterSequence();
    if (sequenceIndex == 0) SetAlpha(0);
    if (sequenceIndex == 1) {
        for (int32_t i = 0; i < 12; ++i) {
            const float a = RandomFloat(360);
            const float s = 10.0f + RandomFloat(30);
            Emit(actionId, x, y, {a, s, 3.0f});
        }
    }
    if (sequenceIndex == 3) SetScale(0.5f + 0.1f * RandomFloat(15));
}

void AmbrelObject::UpdateBeacon(bool swapRunning) {
    switch (sequenceIndex) {
        case 0:
            rotationZ += 2.0f;
            if (workCounters[0] == 0) {
                const int32_t a = Alpha() + 20;
                if (a >= 236) {
                    SetAlpha(255);
                    workCounters[0] = 1;
                } else {
                    SetAlpha(static_cast<uint8_t>(a));
                }
            }
            if (workCounters[0] < 2) {
                SetScale(scaleX + 0.005f);
                if (!swapRunning || !fighter || fighter->actionWork5 == 1) {
                    workCounters[0] = 2;
                    return;
                }
                const Character* on = P(1) == 0.0f ? static_cast<Character*>(fighter) : target;
                if (on) {
                    x = on->x;
                    y = on->y + 100.0f;
                }
            } else {
                SetScale(scaleX + 0.05f);
                if (Fade(10)) return;
            }
            break;
        case 1:
            if (frameIndex == 0) {
                SetScale(scaleX + 0.2f);
            } else {
                scaleX += 0.02f;
                scaleY *= 0.95f;
                if (Fade(10)) return;
            }
            break;
        case 2:
            SetScale(scaleX + 0.3f);
            if (Fade(10, true)) return;
            break;
        case 3:
            VelocityFromParameters();
            SetP(1, P(1) * 0.9f);
            SetScale(scaleX * 0.99f);
            if (Fade(10, true)) return;
            TailC();
            return;
        default: break;
    }
    TailD();
}

// ---- 821: the beam of skill 2, version 1 ----

void AmbrelObject::Start821() {
    bonusIndex = 6;
    SelectParameterSequence();
    switch (sequenceIndex) {
        case 1:
            remainingHits = 1;
            workValues[0] = 1.0f;
            return;
        case 2:
        case 3: scaleX = P(0); return;
        case 4: workValues[0] = 0.35f; return;
        default: return;
    }
}

void AmbrelObject::Update821() { UpdateColumn(); }

// ---- 822: the debris drawn in by skill 2, version 2 ----

void AmbrelObject::Start822() {
    bonusIndex = 10;
    SelectParameterSequence();
    if (sequenceIndex != 0) return;
    workValues[0] = 10.0f - RandomFloat(20);
    rotationZ = RandomFloat(360);
    SetAlpha(0);
    SetScale(0.5f + 0.1f * RandomFloat(10));
}

void AmbrelObject::Update822() {
    if (sequenceIndex == 0 && fighter) {
        layer = SinDeg(P(0)) <= 0.0f ? 1 : -1;
        SetP(0, P(0) + workValues[0]);
        SetP(1, P(1) * 0.95f);
        workValues[1] += workValues[2];
        workValues[2] += 0.1f;
        const float r = P(1) + 50.0f;
        x = fighter->x + facing * r * CosDeg(P(0));
        y = fighter->y + 0.25f * r * SinDeg(P(0)) + workValues[1];
        if (workCounters[0] == 0) {
            const int32_t a = Alpha() + 10;
            if (a >= 246) {
                SetAlpha(255);
                workCounters[0] = 1;
            } else {
                SetAlpha(static_cast<uint8_t>(a));
            }
        } else if (Fade(7)) {
            return;
        }
    }
    TailD();
}

// ---- 825: the aimed shot of skill 3 ----

void AmbrelObject::Start825() {
    remainingHits = 1;
    bonusIndex = 3;
    StartTrailedShot(994, true);
}

void AmbrelObject::Update825() {
    if (EndIfErased()) return;
    if (sequenceIndex == 0) {
        if (BreakOnOwnerHit(0, 3, 5)) {
            Burst(825, 5.0f, 50, 1.0f);
            End();
            return;
        }
        if (EndOnSignal()) return;
        WobbleFlight(true);
        if (!RefundClashHit() && (contactState != 0 || OwnerAtActionStart(560, 564))) {
            Burst(825, 5.0f, 50, 1.0f);
            Remnant();
            End();
            return;
        }
    } else if (sequenceIndex == 1 && RingPiece()) {
        return;
    }
    if (EndOutside(-200.0f, 1480.0f, -600.0f, 1860.0f)) return;
    TailC();
}

// ---- 826: remnant and signal blast ----

void AmbrelObject::Start826() {
    remainingHits = 1;
    SelectParameterSequence();
    if (sequenceIndex == 1) {
        VelocityFromParameters();
        rotationZ = RandomFloat(360);
    }
    if (sequenceIndex == 3) rotationZ = P(0);
}

void AmbrelObject::Update826() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
            if (Break(0, 0)) return;
            if (actionTicks < 90) {
                if (fighter && fighter->objectSignalTime != 0) {
                    SelectSequence(1);
                    Emit(826, x, y, {0.0f, 0.0f, 2.0f});
                    speedX = speedY = 0.0f;
                    SetScale(1.0f);
                    return;
                }
            } else if (Fade(10)) {
                return;
            }
            SetScale(scaleX * 0.995f);
            speedY += 0.025f;
            SetP(0, P(0) * 0.95f);
            SetP(1, P(1) * 0.95f);
            x += facing * P(0);
            y += P(1) + speedY;
            AdvanceOrEnd();
            return;
        case 1:
            if (BlastStep(15)) return;
            break;
        case 2:
            SetScale(scaleX + 0.15f);
            if (Fade(20)) return;
            break;
        default: break;
    }
    TailD();
}

bool AmbrelObject::BlastStep(int32_t live) {
    if (actionTicks < live) {
        CountHitAndRearm(0);
        return false;
    }
    remainingHits = 0;
    SetScale(scaleX * 0.95f);
    return Fade(10);
}

// ---- 827: the homing orb of skill 3, version 1 ----

void AmbrelObject::Start827() {
    bonusIndex = 7;
    StartTrailedShot(993, false);
    if (sequenceIndex == 2 || sequenceIndex == 3) remainingHits = 1;
}

void AmbrelObject::Update827() {
    if (EndIfErased()) return;
    const int32_t level = OwnerSkillLevel(7);
    switch (sequenceIndex) {
        case 0: {
            if (fighter && fighter->objectSignalTime != 0) {
                Emit(827, x, y, {0.0f, 1.0f, level >= 2 ? 3.0f : 2.0f});
                Emit(826, x, y, {0.0f, 1.0f, 2.0f});
                End();
                return;
            }
            SetScale(1.0f + 0.2f * SinDeg(3.0f * static_cast<float>(actionTicks)));
            HomingStep();
            if (actionTicks >= 60 * (level + 4) || OwnerAtActionStart(565, 566)) {
                Burst(827, 5.0f, 50, 1.0f);
                Remnant();
                End();
                return;
            }
            if ((target && target->health < 1) || (fighter && fighter->health < 1)) {
                Burst(827, 5.0f, 50, 1.0f);
                End();
                return;
            }
            Move();
            break;
        }
        case 1:
            if (RingPiece()) return;
            break;
        case 2:
            if (BlastStep(15)) return;
            break;
        case 3:
            if (BlastStep(level >= 3 ? 40 : 25)) return;
            break;
        default: break;
    }
    TailA();
}

// ---- 830: the rising object of skill 3, version 2, and its healing orbs ----

void AmbrelObject::Start830() {
    bonusIndex = 11;
    SelectParameterSequence();
    switch (sequenceIndex) {
        case 0:
        case 4: remainingHits = 1; return;
        case 1:
            VelocityFromParameters();
            SetScale(1.55f);
            return;
        case 2: {
            const int32_t level = OwnerSkillLevel(11);
            const int32_t n = level >= 4 ? 5 : level >= 2 ? 4 : 3;
            for (int32_t i = 0; i < n; ++i) {
                const float a = RandomFloat(360);
                const float s = 6.0f + RandomFloat(8);
                Emit(830, x, y, {a, s, 1.0f});
            }
            return;
        }
        case 3:
            VelocityFromParameters();
            SetScale(1.5f);
            return;
        default: return;
    }
}

void AmbrelObject::Update830() {
    if (HealerStep(50, 1.0f, false)) return;
    if (EnteredSequence(1) || EnteredSequence(2)) End();
}

// ---- 850: the spark of skill 1, version 2, and of spell 600 ----

void AmbrelObject::Start850() {
    SelectParameterSequence();
    if (sequenceIndex != 1) return;
    rotationZ = RandomFloat(360);
    workValues[0] = 0.5f;
    VelocityFromParameters();
    SetScale(1.0f + 0.1f * RandomFloat(10));
}

void AmbrelObject::Update850() {
    if (EndIfErased()) return;
    if (sequenceIndex == 1) {
        if (FlareStep()) return;
        Move();
    }
    AdvanceOrEnd();
}
