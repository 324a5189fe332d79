// Oxtara's objects of the story actions: the chain 900 (710, 711), the
// ground waves and bolts 901 (720, 721), the shots 902 (730, 731) and the
// halo with its orbs 903 (741). Each reacts to its owner's knock-out.
#include <algorithm>

#include "common/fighters/oxtara/OxtaraSteps.h"
#include "engine/MathUtil.h"
#include "fighters/oxtara/Oxtara.h"

bool OxtaraObject::OwnerDown() const { return !fighter || fighter->health <= 0; }

// ---- 900 ------------------------------------------------------------------------------

void OxtaraObject::Update900() {
    ChainRule rule;
    const int32_t a = fighter ? fighter->actionId : 0;
    const int16_t os = fighter ? fighter->sequenceIndex : 0;
    const bool in710 = a == 710 && os < 2, in711 = a == 711 && os < 3;
    rule.rootFollows = in710 || in711;
    rule.rootDx = in711 ? 0 : 20;
    rule.rootDy = in711 ? 200 : 100;
    rule.grows = in710 || in711;
    rule.breakCheck = false;
    rule.maxTurn = 7;
    rule.linkLife = 45;
    UpdateChain(rule);
}

// ---- 901 ------------------------------------------------------------------------------

void OxtaraObject::Start901() {
    SequenceFromParameter();
    switch (sequenceIndex) {
        case 0:
            rotationZ = Random(360);
            rotationX = 85.0f * static_cast<float>(facing);
            break;
        case 1:
            rotationZ = Random(360);
            workValues[1] = 0.1f * Random(20) - 1.0f;
            break;
        case 2:
        case 8:
        case 9: rotationZ = P(0); break;
        case 3: StartDebrisSpin(); break;
        case 4: remainingHits = 1; break;
        case 5:
            scaleX = 1.0f + 0.01f * Random(200);
            scaleY = 1.0f + 0.01f * Random(100);
            break;
        case 6:
            SetScale(3.0f);
            SetAlpha(0);
            rotationX = 85.0f;
            break;
        case 7:
            remainingHits = 1;
            SetVelocityFromAngle(P(0), P(1));
            break;
        case 10:
            rotationZ = Random(360);
            rotationY = 50.0f + Random(20);
            if (RandomInt(100) < 50) rotationX = 180.0f;
            SetScale(0.8f + 0.01f * Random(40));
            break;
        default: break;
    }
}

void OxtaraObject::Update901() {
    if (contactState == 5 || EndOutside(-100.0f, 1380.0f, -100.0f, 1360.0f)) return End();
    const int16_t s = sequenceIndex;
    switch (s) {
        case 0:
            if (ShardSwell()) return;
            break;
        case 1:
            if (ShardDrift()) return;
            break;
        case 2:
        case 9: {
            const int32_t action = s == 2 ? 720 : 721;
            if (!OwnerIn(action, action) || fighter->sequenceIndex != (s == 2 ? 3 : 4))
                return End();
            x = fighter->x + fighter->speedX * static_cast<float>(facing);
            y = fighter->y + fighter->speedY;
            break;
        }
        case 3:
        case 10:
            if (ShardSpin()) return;
            break;
        case 4: {
            CountHitAndRearm(0);
            if (contactState != 0 && ++workCounters[0] >= 5) {
                ArmHits(1);
                workCounters[0] = 0;
            }
            const float ground = GetGroundHeight();
            const bool ends = y > ground + 10.0f || y < ground - 10.0f;
            SetVelocityFromAngle(P(0), P(1));
            SetP(1, std::max(P(1), 0.5f));
            Move();
            Emit(901, x - 20.0f + Random(40), y, 1, {0.0f, 0.0f, 5.0f});
            if (ends) return End();
            break;
        }
        case 5:
            if (ShardFlatten()) return;
            break;
        case 6:
            rotationZ += 3.0f;
            if (workCounters[0] == 0 && (!OwnerIn(720, 720) || fighter->sequenceIndex >= 4))
                workCounters[0] = 1;
            if (workCounters[0] == 1) {
                if (Fade(15, true)) return;
            } else {
                SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 5, 255)));
                SetScale(scaleX + 0.05f);
                x = fighter->x;
            }
            break;
        case 7:
            CountHitAndRearm(10);
            if (actionTicks % 5 == 0) Emit(901, x, y, 1, {rotationZ, 0.0f, 8.0f});
            if (contactState != 0) return End();
            Move();
            break;
        case 8:
            if (Fade(15, true)) return;
            break;
        default: break;
    }
    if (Advance()) return;
    if (AnimationEntered(6)) End();
}

// ---- 902 ------------------------------------------------------------------------------

void OxtaraObject::Start902() {
    SequenceFromParameter();
    switch (sequenceIndex) {
        case 0:
        case 5:
            remainingHits = 1;
            rotationZ = P(0);
            SetVelocityFromAngle(P(0), P(1));
            break;
        case 1:
            SetAlpha(0);
            remainingHits = 0;
            rotationZ = P(0);
            SetVelocityFromAngle(P(0), P(1));
            break;
        case 2:
            workValues[0] = 1.0f;
            rotationZ = Random(360);
            rotationX = Random(140) - 70.0f;
            rotationY = Random(140) - 70.0f;
            break;
        case 3: SetScale(0.5f + 0.1f * Random(10)); break;
        default: break;
    }
}

void OxtaraObject::Update902() {
    if (contactState == 5) return End();
    auto burst = [this] {
        Emit(902, x, y, 1, {0.0f, 0.0f, 4.0f});
        End();
    };
    switch (sequenceIndex) {
        case 0:
            if (OwnerDown() || actionTicks >= 120) return burst();
            if (actionTicks == 0 && frameIndex == 0 && frameTimer == 0)
                CreateTrail(991, 20.0f, 10, 1, 2);
            CountHitAndRearm(0);
            SetP(1, P(1) + 0.25f);
            SetVelocityFromAngle(P(0), P(1));
            break;
        case 1:
            if (OwnerDown() || actionTicks >= 60) return burst();
            if (workCounters[0] == 0) {
                if (Alpha() + 10 > 245) {
                    SetAlpha(255);
                    remainingHits = 1;
                    workCounters[0] = 1;
                    CreateTrail(991, 20.0f, 10, 1, 2);
                } else {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 10));
                }
            }
            CountHitAndRearm(0);
            break;
        case 2:
            SetScale(4.0f * (1.0f - workValues[0]));
            workValues[0] *= 0.95f;
            if (actionTicks >= 15 && FadeOut(5)) return;
            break;
        case 3:
            SetVelocityFromAngle(P(0), P(1));
            SetP(1, P(1) * 0.95f);
            if (actionTicks >= 15) {
                SetScale(scaleX * 0.99f);
                if (FadeOut(5)) return;
            }
            break;
        case 4:
            SetScale(scaleX * 0.95f);
            if (FadeOut(10)) return;
            break;
        case 5:
            CountHitAndRearm(10);
            if (OwnerDown() || actionTicks >= 240 || remainingHits < 1) return burst();
            SetVelocityFromAngle(P(0), P(1));
            rotationZ = P(0);
            if (x < -100.0f || x > 1380.0f || y < -200.0f || y > 960.0f) return End();
            break;
        default: break;
    }
    Move();
    Advance();
}

// ---- 903 ------------------------------------------------------------------------------

void OxtaraObject::Start903() {
    SequenceFromParameter();
    oxtara_steps::Start903Sequence(
        *this, P(0), [](uint32_t n) { return Random(n); },
        [this] { SetVelocityFromAngle(P(0), P(1)); });
}

void OxtaraObject::Update903() {
    if (contactState == 5) return End();
    float* w = workValues;
    const bool inFinal = OwnerIn(741, 741);
    auto outside = [this] { return x < -100.0f || x > 1380.0f || y < -200.0f || y > 960.0f; };
    switch (sequenceIndex) {
        case 0:
            if (workCounters[0] == 0) {
                scaleX = std::min(scaleX + 0.3f, 10.0f);
                scaleY = 0.2f + 0.8f * (1.0f - w[0]);
                w[0] *= 0.95f;
                if (OwnerDown()) workCounters[0] = 1;
                if (fighter && fighter->actionWork1 == 2) {
                    workCounters[0] = 1;
                    Emit(903, x, y, 1, {P(0), 40.0f, 1.0f});
                }
                if (fighter) {
                    x = fighter->x;
                    y = fighter->y + 230.0f;
                }
            } else if (Fade(5, true)) {
                return;
            }
            break;
        case 1:
            if (actionTicks == 0 && frameIndex == 0 && frameTimer == 0)
                CreateTrail(991, 60.0f, 10, 1, 2);
            if (!OwnerDown()) {
                if (actionTicks % 2 == 0)
                    Emit(903, x, y, 1, {Random(360), 4.0f + Random(11), 2.0f});
            } else {
                remainingHits = 0;
                if (Fade(25, true)) return;
            }
            SetVelocityFromAngle(P(0), P(1));
            if (outside()) return End();
            break;
        case 2:
            SetVelocityFromAngle(P(0), P(1));
            SetP(1, P(1) * 0.95f);
            SetScale(scaleX * 0.99f);
            if (Fade(15, true)) return;
            break;
        case 3:
            CountHitAndRearm(2);
            if (OwnerDown() || actionTicks >= 240 || remainingHits < 1) {
                SelectSequence(4);
                speedX = speedY = 0.0f;
                return;
            }
            SetVelocityFromAngle(P(0), P(1));
            rotationZ = P(0);
            if (outside()) return End();
            break;
        case 4:
            SetScale(scaleX * 0.95f);
            if (FadeOut(10)) return;
            break;
        case 5:
            if (workCounters[0] == 0 && fighter) {
                x = fighter->x + static_cast<float>(facing) * P(1) * CosDeg(-P(0));
                y = fighter->y + 230.0f + P(1) * SinDeg(-P(0));
                SetP(1, P(1) * 0.9f);
                if (!inFinal) workCounters[0] = 1;
            }
            SetScale(scaleX * 0.99f);
            if ((workCounters[0] == 1 || actionTicks >= 20) && Fade(5, true)) return;
            break;
        case 6:
            SetScale(4.0f * (1.0f - w[0]));
            w[0] *= 0.95f;
            if (actionTicks >= 15 && FadeOut(5)) return;
            break;
        case 7:
            SetScale(1.0f - w[0]);
            w[0] *= 0.95f;
            if (!inFinal || fighter->actionWork1 != 1) workCounters[0] = 1;
            if (workCounters[0] != 0) {
                if (FadeOut(5)) return;
            } else {
                SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 20, 255)));
                x = fighter->x;
                y = fighter->y + 230.0f;
            }
            break;
        default: break;
    }
    Move();
    Advance();
}
