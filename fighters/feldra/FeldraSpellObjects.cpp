// Feldra's objects of the spell cards of FeldraSpellCards.cpp: the curling shots of
// cards 200 (850) and 203 (853), the orbs of 201 (851), the soul shot and
// drain of 202 (852) and the closing ring of 208 (858); card 206's seekers
// (856) share the skill seekers' rules (FeldraSkillObjects.cpp).
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/feldra/Feldra.h"

void FeldraObject::StartCurl() {
    remainingHits = 1;
    SelectSequence(TruncToInt32(P(2)));
    const int32_t s = Sequence();
    if (s <= 3) {
        Spawn(actionId, x, y, -1, 0.0f, 0.0f, static_cast<float>(s + 8), true);
        SetP(0, P(0) + 30.0f);
        workValues[0] = 2.0f;
    } else if (s <= 7) {
        StartFragment();
    }
    rotationZ = P(0);
}

// 850 curls at a falling rate of turn while it slows and bursts at 90
// frames; 853 curls the same for 90 frames, then flies off straight and
// faster until it leaves the field (a shot that has hit bursts then).
void FeldraObject::UpdateCurl() {
    if (EndsOnContact5()) return;
    const int32_t s = Sequence();
    const int32_t t = actionTicks;
    if (s <= 3) {
        const bool flyOff = actionId == 853;
        if (!flyOff && t >= 90) {
            Burst(3);
            return;
        }
        if (t < 90) {
            SetP(0, P(0) + workValues[0]);
            workValues[0] *= 0.99f;
            SetP(1, P(1) * 0.99f);
        } else {
            SetP(1, P(1) + 0.3f);
            if (remainingHits < 1) {
                Burst(3);
                return;
            }
            if (OutOfBounds()) return;
        }
        VelocityFromParameters();
        rotationZ = P(0);
    } else if (s <= 7) {
        UpdateFragment();
    } else if (s <= 11) {
        UpdateGlow();
    }
    if (alive <= 0) return;
    StepAndAdvance();
}

namespace {}  // namespace

// ---- 851: card 201, the hand orb and the drifting orbs ---------------------------------

void FeldraObject::StartOrb851() {
    SelectSequence(TruncToInt32(P(2)));
    switch (Sequence()) {
        case 1:
            CreateTrail(990, 20.0f, 10, 1, 2);
            speedX = P(1);
            remainingHits = 1;
            actionTicks = RandomInt(360);
            SetScale(RandomFloat(50) * 0.01f + 1.0f);
            workValues[1] = RandomFloat(5) + 3.0f;
            break;
        case 2:
            rotationZ = RandomFloat(360);
            SetScale(RandomFloat(50) * 0.01f + 1.0f);
            break;
        case 4:
            SetScale(0.0f);
            workValues[0] = 1.0f;
            break;
        default: break;
    }
}

// A hand orb (851) or body (854): it grows in from nothing (state 0 to 1)
// and shrinks away once its state is 2.
void FeldraObject::GrowOrShrinkAtHand() {
    int16_t& state = workCounters[0];
    if (state == 0) {
        SetScale(1.0f - workValues[0]);
        workValues[0] *= 0.85f;
        if (workValues[0] <= 0.005f) {
            workValues[0] = 0.0f;
            state = 1;
        }
    }
    if (state == 2) SetScale(scaleX * 0.8f);
}

void FeldraObject::UpdateOrb851() {
    if (EndsOnContact5()) return;
    Feldra* f = fighter;
    switch (Sequence()) {
        case 1:
            if (x > 1480.0f || x < -200.0f) {
                End();
                return;
            }
            if (remainingHits > 0) {
                speedX += 0.05f;
                speedY = 5.0f * SinDeg(-P(0)) +
                         workValues[1] * SinDeg(3.0f * static_cast<float>(actionTicks));
            }
            CountHitAndRearm(10);
            if (remainingHits <= 0) {
                Spawn(851, x, y, 1, 360.0f, RandomFloat(7) + 7.0f, 2.0f);
                End();
                return;
            }
            break;
        case 2:
            if (UpdateRemnant()) return;
            break;
        case 4: {
            int16_t& state = workCounters[0];
            GrowOrShrinkAtHand();
            if (state < 2) {
                const bool holding = f && (f->actionId == 601 || f->actionId == 651) &&
                                     f->sequenceIndex == 1 && f->actionTicks <= 48;
                if (holding)
                    FollowOwner(105, 146);
                else
                    state = 2;
                if (actionTicks % 5 == 0) {
                    const float a = 30.0f - RandomFloat(60);
                    const float s = RandomFloat(40) * 0.1f + 2.0f;
                    Spawn(851, x, y, 1, a, s, 1.0f);
                }
            }
            break;
        }
        default: break;
    }
    StepAndAdvance();
}

// ---- 852: card 202, the soul shot, its wisps and the drain -------------------------------

void FeldraObject::StartSoul852() {
    SelectSequence(TruncToInt32(P(2)));
    switch (Sequence()) {
        case 0: remainingHits = 1; break;
        case 1:
        case 2:
            rotationZ = RandomFloat(360);
            SetScale(RandomFloat(50) * 0.01f + 1.0f);
            break;
        case 3: {
            SetScale(RandomFloat(100) * 0.01f + 1.0f);
            workCounters[0] = static_cast<int16_t>(RandomInt(180) + 60);
            workValues[0] = RandomFloat(360);
            workValues[1] = RandomFloat(20) * 0.1f + 1.0f;
            if (RandomInt(100) < 50) workValues[1] = -workValues[1];
            SetAlpha(0);
            break;
        }
        case 4: SetAlpha(0); break;
        default: break;
    }
}

// The soul shot (852) and the curse shot (855): sparks on even frames; a
// contact that is not a plain hit carries it to the opponent (the curse also
// sends eight wisps around them); a spent shot leaves a remnant.
bool FeldraObject::UpdateSoulShot(bool curse) {
    if (x > 1480.0f || x < -200.0f) {
        End();
        return true;
    }
    if (actionTicks % 2 == 0) {
        const float a = RandomFloat(360);
        const float s = RandomFloat(10);
        Spawn(actionId, x, y, 1, a, s, 1.0f);
    }
    CountHitAndRearm(0);
    if (contactState == 1 || contactState == 7) {
        if (target) {
            x = target->x;
            y = target->y + 100.0f;
        }
        SetAlpha(0);
        layer = -1;
        SelectSequence(4);
        if (fighter) fighter->PlayCharacterSe(53);
        if (curse)
            for (int i = 0; i < 8; ++i)
                Spawn(actionId, x, y, 1, 45.0f * static_cast<float>(i),
                      40.0f * static_cast<float>(i) + 40.0f, 3.0f, true);
        return true;
    }
    if (remainingHits < 1) {
        Spawn(actionId, x, y, 1, 360.0f, RandomFloat(7) + 7.0f, 2.0f);
        End();
        return true;
    }
    VelocityFromParameters();
    return false;
}

void FeldraObject::LayerByTurn(float turn) {
    const float m = std::fmod(turn, 360.0f);
    const float wrapped = m < 0.0f ? m + 360.0f : m;
    layer = wrapped < 180.0f ? 1 : -1;
}

void FeldraObject::UpdateSoul852() {
    if (EndsOnContact5()) return;
    Feldra* f = fighter;
    const int32_t t = actionTicks;
    switch (Sequence()) {
        case 0:
            if (UpdateSoulShot(false)) return;
            break;
        case 1:
            if (FadeOut(13)) return;
            VelocityFromParameters();
            break;
        case 2:
            if (UpdateRemnant()) return;
            break;
        case 3: {
            workValues[0] += workValues[1];
            if (!parentObject) {
                if (FadeOut(5)) return;
                break;
            }
            if (target) {
                x = target->x + static_cast<float>(facing) * CosDeg(-workValues[0]) * P(0);
                y = target->y + 0.2f * SinDeg(-workValues[0]) * P(0) + P(1);
            }
            LayerByTurn(workValues[0]);
            if (t >= workCounters[0] || parentObject->workCounters[0] == 1) {
                if (FadeOut(5)) return;
            } else {
                SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 10, 255)));
            }
            break;
        }
        case 4: {
            if (target) {
                x = target->x;
                y = target->y + 100.0f;
            }
            scaleX = 1.0f + 0.25f * SinDeg(6.0f * static_cast<float>(t));
            scaleY = 1.0f + 0.25f * SinDeg(6.0f * static_cast<float>(t) + 45.0f);
            int16_t& state = workCounters[0];
            if (state == 0) {
                if (target && target->health < 1) state = 1;
                // The drain never takes the last point.
                if (target) {
                    if (target->health >= 7)
                        target->health = static_cast<int16_t>(target->health - 6);
                    else if (target->health >= 1)
                        target->health = 1;
                }
                SetAlpha(static_cast<uint8_t>(Alpha() >= 236 ? 255 : Alpha() + 20));
                const bool spellRestart = f && f->actionId >= 600 && f->actionId <= 689 &&
                                          f->sequenceIndex == 0 && f->frameIndex == 0;
                if ((target && target->health < 2) || BreakOnOwnerHit(0, 0, 0) || t >= 300 ||
                    spellRestart)
                    state = 1;
                if (t % 15 == 0) {
                    // Radius first, then height: argument order is unspecified.
                    const float r = RandomFloat(175) + 100.0f;
                    const float h = RandomFloat(150) + 50.0f;
                    Spawn(852, x, y, 1, r, h, 3.0f, true);
                }
            }
            if (state == 1) {
                scaleX = scaleY;
                if (FadeOut(5)) return;
            }
            break;
        }
        default: break;
    }
    StepAndAdvance();
}

// ---- 858: card 208, the ring closing on the opponent ---------------------------------------

void FeldraObject::StartRing858() {
    SelectSequence(TruncToInt32(P(2)));
    if (Sequence() == 1) {
        workValues[2] = 1.0f;
        workValues[0] = x;
        workValues[1] = y;
        remainingHits = 1;
        x = workValues[0] + static_cast<float>(facing) * CosDeg(P(0)) * P(1);
        y = workValues[1] + SinDeg(P(0)) * P(1);
    } else if (Sequence() == 3) {
        speedY = 5.0f;
        rotationZ = RandomFloat(360);
        SetScale(RandomFloat(4) * 0.1f + 0.8f);
    }
}

void FeldraObject::UpdateRing858() {
    Feldra* f = fighter;
    switch (Sequence()) {
        case 1: {
            int16_t& state = workCounters[0];
            if (state == 0) {
                if (Alpha() >= 251) {
                    SetAlpha(255);
                    remainingHits = 1;
                    state = 1;
                } else {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 5));
                }
            } else {
                CountHitAndRearm(0);
                if (actionTicks % 3 == 0) SpawnNear(858, 25.0f, -1, 3.0f);
                if (contactState != 0 && ++workCounters[1] > 9) {
                    workCounters[1] = 0;
                    ArmHits(1);
                }
            }
            SetP(1, P(1) - 2.0f);
            if ((f && f->health < 1) || (target && target->health < 1)) {
                NextSequence();
                return;
            }
            ++workCounters[4];
            const float a = 6.0f * static_cast<float>(workCounters[4]) + P(0);
            x = workValues[0] + static_cast<float>(facing) * CosDeg(a) * P(1);
            y = workValues[1] + SinDeg(a) * P(1);
            if (P(1) <= 100.0f) {
                NextSequence();
                return;
            }
            break;
        }
        case 2:
            if (FadeOut(13)) return;
            SetScale(scaleX * 0.94f);
            break;
        case 3:
            if (FadeOut(13)) return;
            SetScale(scaleX * 0.94f);
            speedY += 0.1f;
            break;
        default: break;
    }
    StepAndAdvance();
}
