// LisketObject: the objects of the second to fourth skills, 815..827 (the
// hand beam, the double beam's edges, rays and strike, the wheel, the
// circles, the whirlwind, the decoy, the ring nodes and the beacons), and
// the steps the objects 815..998 share.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/lisket/Lisket.h"

// ---- Shared steps ----

bool LisketObject::CreatorAction(int16_t lo, int16_t hi) const {
    return fighter && fighter->actionId >= lo && fighter->actionId <= hi;
}

bool LisketObject::Breaks(int32_t n, int32_t m) {
    if (!BreakOnOwnerHit(0, n, m)) return false;
    End();
    return true;
}

void LisketObject::Behind(int16_t id, float p0, float speed, float kind) {
    Emit(id, BehindX(), BehindY(), 1, {p0, speed, kind});
}

void LisketObject::PulseAlpha() {
    SetAlpha(static_cast<uint8_t>(TruncToInt32(255.0f * SinDeg(6.0f * actionTicks)) & 0xFF));
}

bool LisketObject::Pulse() {
    Grow(0.02f);
    PulseAlpha();
    if (6 * actionTicks < 180) return false;
    End();
    return true;
}

bool LisketObject::CircleEnding() {
    if (sequenceIndex == 2) return FadeChannels(10, 0, true);
    if (sequenceIndex == 3) return Pulse();
    return false;
}

bool LisketObject::OpenCircle() {
    float& opening = workValues[0];
    opening = std::min(opening + 5.0f, 90.0f);
    SetScale(SinDeg(opening) * P(0));
    if (opening < 90.0f) return false;
    NextSequence();
    return true;
}

bool LisketObject::OpponentWithin(float radius) const {
    if (!target) return false;
    const float dx = x - target->x, dy = y - (target->y + 100.0f);
    return dx * dx + dy * dy < radius * radius;
}

void LisketObject::DimAlpha(int32_t n) {
    SetAlpha(static_cast<uint8_t>(std::max(static_cast<int32_t>(Alpha()) - n, 0)));
}

// ---- Dispatch of 815..827 ----

bool LisketObject::StartSkillObject() {
    switch (actionId) {
        case 815:
            bonusIndex = 1;
            remainingHits = 10;
            rotationZ = P(0);
            SelectParameterSequence();
            if (sequenceIndex == 0) {
                scaleX = 4.0f;
                scaleY = 3.0f;
                Emit(815, x, y, 1, {0.0f, 0.0f, 3.0f}, true);
            }
            return true;
        case 816:
            bonusIndex = 5;
            rotationZ = P(0);
            SelectParameterSequence();
            if (sequenceIndex == 0 || sequenceIndex == 4) {
                scaleX = 35.0f;
                remainingHits = 1;
            }
            if (sequenceIndex == 1) remainingHits = 7;
            return true;
        case 817: Start817(); return true;
        case 820:
        case 821:
            bonusIndex = static_cast<int8_t>(actionId == 820 ? 2 : 6);
            SelectParameterSequence();
            if (sequenceIndex == 3) {
                SetScale(P(0) - 0.3f);
                SetAlpha(0);
            }
            return true;
        case 822: Start822(); return true;
        case 825: Start825(); return true;
        case 826: Start826(); return true;
        case 827:
            bonusIndex = 11;
            SelectParameterSequence();
            return true;
        default: return false;
    }
}

bool LisketObject::UpdateSkillObject() {
    if (actionId < 815 || actionId > 827) return false;
    if (EndIfErased()) return true;
    switch (actionId) {
        case 815: Update815(); return true;
        case 816: Update816(); return true;
        case 817: Update817(); return true;
        case 820:
        case 821: UpdateCircle(); return true;
        case 822: Update822(); return true;
        case 825: Update825(); return true;
        case 826: Update826(); return true;
        case 827: Update827(); return true;
        default: return false;
    }
}

// ---- 815: the beam held at the hand ----

void LisketObject::Update815() {
    if (sequenceIndex <= 3 && fighter) {
        if (fighter->actionId == 520) {
            x = fighter->x + 60.0f * facing;
            y = fighter->y + 108.0f;
        } else if (fighter->actionId == 521) {
            x = fighter->x + 20.0f * facing;
            y = fighter->y + 145.0f;
        }
    }
    if (sequenceIndex <= 1) {
        if (CreatorAction(50, 149)) {
            for (int32_t i = 0; i < 40; ++i)
                SpawnEffect(201, x + 30.0f * i * facing + RandomFloat(15), y, facing, 1);
            End();
            return;
        }
        rotationZ += P(1);
        if (!CreatorAction(520, 521)) {
            SelectSequence(2);
            return;
        }
        CountHitAndRearm(0);
        RearmUnlessOverpowered(3, workCounters[0]);
        if (actionTicks >= 30 || remainingHits <= 0) {
            NextSequence();
            return;
        }
    }
    if (sequenceIndex == 3 && (!parentObject || parentObject->sequenceIndex == 2)) {
        End();
        return;
    }
    AdvanceEnding({1});
}

// ---- 816 and 912: beam edges, rays, strike, sparkles, closing flash ----

bool LisketObject::HoldAtHand(int16_t lo, int16_t hi, int16_t maxSequence, int16_t exactSequence) {
    if (!fighter || fighter->actionId < lo || fighter->actionId > hi) return false;
    const int16_t s = fighter->sequenceIndex;
    if (exactSequence >= 0 ? s != exactSequence : s > maxSequence) return false;
    const bool air = fighter->actionId == 527 || fighter->actionId == 528;
    x = fighter->x + 50.0f * facing;
    y = fighter->y + (air ? 140.0f : 110.0f);
    return true;
}

float LisketObject::CreatorSweep() const { return fighter ? fighter->sweepAngle : 0.0f; }

void LisketObject::UpdateBeamPiece(int16_t lo, int16_t hi) {
    const float sweep = CreatorSweep();
    switch (sequenceIndex) {
        case 0:
            if (frameIndex == 0) {
                // The edge may hit every update.
                if (lo == 525 && contactState != 0) {
                    contactState = 0;
                    remainingHits = 1;
                }
                if (!HoldAtHand(lo, hi, 1, -1)) {
                    NextFrame();
                    return;
                }
                rotationZ = P(1) == 0.0f ? sweep : -sweep;
                scaleY = 0.6f + 0.5f * SinDeg(10.0f * actionTicks);
            } else if (FadeChannels(10, kFadeGreen | kFadeBlue, true)) {
                return;
            }
            break;
        case 1:
            SetScale(1.0f);
            if (contactState != 0 && ++workCounters[0] == 3) {
                workCounters[0] = 0;
                contactState = 0;
            }
            if (actionTicks % 5 == 0) Emit(816, x, y, 1, {RandomFloat(360), 0.0f, 2.0f});
            if (remainingHits <= 0 || actionTicks >= 30 || !CreatorAction(525, 528)) {
                End();
                return;
            }
            break;
        case 2:
            rotationZ += 20.0f;
            Grow(0.1f);
            if (FadeChannels(20, kFadeGreen | kFadeBlue, true)) return;
            break;
        case 3:
            if (!HoldAtHand(525, 528, 0, 2)) {
                End();
                return;
            }
            break;
        case 4:
            HoldAtHand(lo, hi, 1, -1);
            rotationZ = SinDeg(3.0f * actionTicks) * P(1) * sweep;
            if (FadeChannels(10, kFadeGreen | kFadeBlue, true)) return;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

void LisketObject::Update816() { UpdateBeamPiece(525, 528); }

// ---- 817: the wheel ----

void LisketObject::Start817() {
    rotationY = 60.0f;
    rotationX = facing * P(0);
    bonusIndex = 9;
    SelectParameterSequence();
    switch (sequenceIndex) {
        case 0: remainingHits = 1; break;
        case 1: remainingHits = 3; break;
        case 2: SetScale(P(3)); break;
        case 3:
            remainingHits = 1;
            SetScale(P(3));
            break;
        default: break;
    }
}

void LisketObject::WheelRect(bool wide) {
    const float s = scaleX;
    const int32_t w = wide ? TruncToInt32(20.0f * s) : 20;
    SetHitRect(-w, TruncToInt32(50.0f * s), w, TruncToInt32(-50.0f * s), TruncToInt16(P(0)), 0, 0);
}

void LisketObject::WheelAfterimage() {
    const float c = CreatorSkillLevel(9) >= 4 ? 3.0f : 2.0f;
    Emit(817, x, y, 1, {P(0), 1.0f, c, scaleX});
}

void LisketObject::Update817() {
    const int16_t s = sequenceIndex;
    if (s == 2) {
        SetVelocityFromAngle(P(0), P(1));
        Grow(0.1f);
        if (FadeChannels(10, kFadeGreen | kFadeBlue, true)) return;
        StepAndAdvance();
        return;
    }
    if (s > 3) {
        AdvanceOrEnd();
        return;
    }
    rotationZ += 6.0f;
    if (frameIndex == 0) {
        if (Breaks(s == 3 ? 0 : 3, s == 3 ? 0 : 8)) return;
        WheelRect(s == 1);
        Grow(s == 1 ? 0.05f : 0.03f);
        if (s == 0 && actionTicks % 10 == 0) WheelAfterimage();
        if (s == 1 && actionTicks % 5 == 0) WheelAfterimage();
        CountHitAndRearm(0);
        if (s == 0) {
            CountGuardAndRearm(3);
            if (contactState != 0) NextFrame();
        } else if (s == 1) {
            if (contactState != 0) {
                if (remainingHits <= 0) {
                    NextFrame();
                } else if (++workCounters[0] > 6) {
                    workCounters[0] = 0;
                    contactState = 0;
                }
            }
        } else if (contactState != 0 || actionTicks >= 30) {
            NextFrame();
            remainingHits = 0;
        }
    } else if (frameIndex == 1) {
        if (s == 3) Grow(0.03f);
        SlowP1(0.5f, 0.5f);
        if (FadeChannels(10, kFadeGreen | kFadeBlue, true)) return;
    }
    const bool out = s == 1   ? EndOutside(-300.0f, 1580.0f, -600.0f, 1060.0f)
                     : s == 0 ? EndOutside(-100.0f, 1380.0f, -600.0f, 1060.0f)
                              : EndOutside(-100.0f, 1380.0f, -100.0f, 1060.0f);
    if (out) return;
    SetVelocityFromAngle(P(0), P(1));
    StepAndAdvance();
}

// ---- 820, 821: the circles ----

void LisketObject::UpdateCircle() {
    if (sequenceIndex <= 1 && CreatorAction(50, 149)) {
        SelectSequence(2);
        return;
    }
    switch (sequenceIndex) {
        case 0: OpenCircle(); break;
        case 1:
            if (fighter && OpponentWithin(100.0f * scaleX)) {
                if (actionId == 820)
                    fighter->stealthTimer = 3;
                else
                    fighter->cloneTimer = 3;
            }
            if (actionTicks % 15 == 0) Emit(actionId, x, y, 1, {P(0), 0.0f, 3.0f});
            DimAlpha(10);
            if (static_cast<float>(actionTicks) >= P(1)) NextSequence();
            break;
        default:
            if (CircleEnding()) return;
            break;
    }
    AdvanceOrEnd();
}

// ---- 822: the whirlwind ----

void LisketObject::Start822() {
    bonusIndex = 10;
    rotationZ = RandomFloat(360);
    SelectParameterSequence();
    if (sequenceIndex == 0) remainingHits = 10;
    if (sequenceIndex == 1) {
        if (RandomInt(100) >= 50) rotationY = 180.0f;
        SetScale(0.7f + 0.01f * RandomFloat(60));
    }
    if (sequenceIndex == 3) {
        scaleX = 0.5f + 0.01f * RandomFloat(100);
        scaleY = 0.5f + 0.01f * RandomFloat(50);
    }
}

void LisketObject::Update822() {
    switch (sequenceIndex) {
        case 0:
            if (!CreatorAction(550, 551) || fighter->sequenceIndex > 1) {
                End();
                return;
            }
            FollowOwner(0, 120);
            if (actionTicks % 5 == 0) Emit(822, x, y, 1, {0.0f, 0.0f, 1.0f});
            if (actionTicks % 8 == 0) {
                const float r = RandomFloat(360);
                const int8_t f = RandomInt(100) > 50 ? -1 : 1;
                SpawnWith(822, x, y, f, 1, {r, 0.0f, 3.0f}, 3, true);
            }
            if (contactState != 0 && ++workCounters[0] == 4) {
                workCounters[0] = 0;
                contactState = 0;
            }
            break;
        case 1:
            rotationZ += 10.0f;
            Grow(0.2f);
            if (FadeChannels(25, kFadeGreen | kFadeBlue, true)) return;
            break;
        case 2:
            if (Pulse()) return;
            break;
        case 3:
            if (parentObject) {
                x = parentObject->x;
                y = parentObject->y;
            }
            rotationZ += 2.0f;
            scaleX += 0.1f;
            scaleY *= 0.95f;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

// ---- 825: the decoy, its bullets, missiles and blast ----

void LisketObject::Start825() {
    bonusIndex = 3;
    rotationZ = P(0);
    gravity = 0.0f;
    workCounters[4] = static_cast<int16_t>(CreatorSkillLevel(3));
    SelectParameterSequence();
    switch (sequenceIndex) {
        case 2: Launch(-4.0f, 13.5f, 0.45f); break;
        case 8:
            remainingHits = 1;
            SpawnWith(800, x, y, facing, -1, {rotationZ, 0.0f, 3.0f}, 3, true);
            break;
        case 9: remainingHits = 1; break;
        case 10: SetScale(0.2f); break;
        default: break;
    }
}

float LisketObject::AimFromHere(float lo, float hi) const {
    if (!target) return std::clamp(0.0f, lo, hi);
    return std::clamp(-Atan2Deg(target->y - y, (target->x - x) * facing), lo, hi);
}

bool LisketObject::DecoyStep() {
    const int16_t s = sequenceIndex;
    int16_t& leaving = workCounters[0];
    if (fighter && (fighter->actionId == 560 || fighter->actionId == 561) &&
        fighter->EnteredFrame(0, 0))
        leaving = 1;
    if (leaving != 0) {
        if (FadeChannels(10, 0, true)) return true;
        return s <= 3;
    }
    if (Breaks(3, 5)) return true;
    if (s <= 1) {
        if (s == 1 && frameIndex >= 18 && FadeChannels(10, 0, true)) return true;
    } else if (s <= 3) {
        if (s == 3 && frameIndex >= 20 && FadeChannels(10, 0, true)) return true;
        speedY -= gravity;
    } else {
        if (s >= 6) speedY -= gravity;
        if ((s == 5 || s == 7) &&
            (workCounters[4] == 3 || (workCounters[4] >= 4 && workCounters[1] >= 1)))
            leaving = 1;
    }
    Move();
    return false;
}

void LisketObject::DecoyPair(float dx, float dy, float angle) {
    workValues[2] = angle;
    const float px = x + dx * facing, py = y + dy;
    Emit(825, px, py, 1, {angle, 25.0f, 8.0f});
    Emit(800, px, py, 1, {angle, 25.0f, 1.0f});
}

bool LisketObject::DecoyVolley(int16_t s, int16_t first, int16_t stop) {
    if (sequenceIndex != s || frameTimer != 0) return false;
    const int32_t level = workCounters[4];
    const int16_t cut = static_cast<int16_t>(first + (level == 0 ? 10 : level == 1 ? 13 : 16));
    if (level <= 3 && frameIndex == cut) {
        SetFrame(stop);
        return true;
    }
    if (frameIndex >= first && frameIndex <= first + 18 && (frameIndex - first) % 3 == 0) {
        const float a = static_cast<float>(RandomInt(9)) - 4.0f;
        if (s == 1)
            DecoyPair(56.0f, 106.0f, a);
        else
            DecoyPair(56.0f, 100.0f, 30.0f + a);
    }
    return false;
}

void LisketObject::Update825() {
    if (Bounds()) return;
    const int16_t s = sequenceIndex;
    if (s <= 7) {
        if (DecoyStep()) return;
    } else if (s == 8) {
        if (Breaks(0, 3)) return;
        SlowP1(0.5f, 3.0f);
        SetVelocityFromAngle(P(0), P(1));
        if (Bounds()) return;
        if (actionTicks > 120 || contactState != 0) {
            for (int32_t i = 0; i < 5; ++i) {
                const float a = RandomFloat(360);
                Emit(800, x, y, 1, {a, 10.0f + RandomFloat(15), 2.0f});
            }
            End();
            return;
        }
        Move();
    } else if (s == 9) {
        if (Breaks(3, 5)) return;
        SetP(1, P(1) + 0.25f);
        HomeOnOpponent(0.0f, 0.2f, 100.0f);
        rotationZ = P(0);
        SetVelocityFromAngle(P(0), P(1));
        if (actionTicks % 4 == 0) Emit(801, x, y, 1, {rotationZ, 0.0f, 3.0f});
        Move();
        CountHitAndRearm(0);
        if (contactState != 0 || actionTicks >= 180) {
            Sound(4);
            Emit(825, x, y, 1, {0.0f, 0.0f, 10.0f});
            Emit(801, x, y, 1, {0.0f, 0.0f, 5.0f});
            Emit(801, x, y, 1, {0.0f, 0.0f, 5.0f});
            Emit(801, x, y, 1, {0.0f, 0.0f, 6.0f});
            Emit(801, x, y, 1, {0.0f, 0.0f, 6.0f});
            End();
            return;
        }
    } else if (s == 10) {
        if (Blast(4, true, false)) return;
    }
    if (AdvanceEnding({2})) return;
    if (EnteredSequence(3)) {
        ScaleVelocity(0.2f);
        gravity = 0.05f;
    }
    if (DecoyVolley(1, 2, 21) || DecoyVolley(3, 4, 23)) return;
    if ((EnteredFrame(4, 4) || EnteredFrame(6, 4))) {
        const bool low = sequenceIndex == 6;
        workValues[2] = low ? AimFromHere(20.0f, 50.0f) : AimFromHere(-10.0f, 10.0f);
        const float px = x + (low ? 64.0f : 72.0f) * facing, py = y + (low ? 105.0f : 95.0f);
        Emit(825, px, py, 1, {workValues[2], 5.0f, 9.0f});
        Emit(801, px, py, 1, {workValues[2], 5.0f, 4.0f});
        Sound(3);
    }
    if ((sequenceIndex == 5 || sequenceIndex == 7) && workCounters[4] >= 4 && actionTicks >= 4 &&
        workCounters[1] == 0) {
        SelectSequence(sequenceIndex == 5 ? 4 : 6);
        ++workCounters[1];
    }
}

// ---- 826: the ring nodes ----

void LisketObject::Start826() {
    gravity = 0.0f;
    bonusIndex = 7;
    SelectParameterSequence();
    if (sequenceIndex == 1) {
        remainingHits = 1;
        if (parameterCount >= 4) {
            struct Node {
                float a;
                int8_t f;
            };
            static constexpr Node kTwo[] = {{0.0f, -1}};
            static constexpr Node kFour[] = {{45.0f, -1}, {-45.0f, 1}, {-45.0f, -1}};
            static constexpr Node kSix[] = {
                {0.0f, -1}, {-45.0f, 1}, {-45.0f, -1}, {45.0f, 1}, {45.0f, -1}};
            const int32_t q = TruncToInt32(P(3));
            const Node* nodes = q == 1 ? kTwo : q == 2 ? kFour : q == 3 ? kSix : nullptr;
            const int32_t n = q == 1 ? 1 : q == 2 ? 3 : q == 3 ? 5 : 0;
            for (int32_t i = 0; i < n; ++i)
                SpawnWith(826, x, y, nodes[i].f, 1, {nodes[i].a, 0.0f, 1.0f}, 3, true);
        }
        if (parentObject) RegisterWithParent(parentObject);
    }
    if (sequenceIndex <= 4) {
        centreX = 0.0f;
        centreY = 80.0f;
    }
    if (sequenceIndex == 5) workValues[0] = 0.71f;
    rotationZ = -P(0) * facing;
}

void LisketObject::Update826() {
    if (sequenceIndex <= 3) {
        if (Breaks(1, 2)) return;
        if (!fighter) {
            End();
            return;
        }
        const float r = fighter->floatWork1;
        x = fighter->x + CosDeg(P(0)) * r * facing;
        y = fighter->y + SinDeg(P(0)) * r * facing;
        if (sequenceIndex == 1 && fighter->actionWork1 == 1) {
            NextSequence();
        } else if (sequenceIndex == 2 && fighter->actionWork1 >= 20) {
            NextSequence();
            contactState = 0;
            remainingHits = 1;
        } else if (sequenceIndex == 3 && r <= 0.0f) {
            End();
            return;
        }
        if (!CreatorAction(565, 568)) {
            End();
            return;
        }
    } else if (sequenceIndex == 5) {
        workValues[0] = std::max(workValues[0] - 0.1f, 0.01f);
        Grow(workValues[0]);
        if (FadeChannels(10, kFadeGreen | kFadeBlue, true)) return;
    }
    AdvanceOrEnd();
}

// ---- 827: the teleport beacons ----

void LisketObject::Update827() {
    if (sequenceIndex == 1 || sequenceIndex == 2) {
        if (workCounters[0] == 0) {
            if (CreatorAction(570, 574) && fighter->sequenceIndex == 1) {
                const float r = fighter->floatWork1;
                x = std::clamp(fighter->x + CosDeg(-P(0)) * r * facing, 41.0f, 1239.0f);
                y = std::max(fighter->y + SinDeg(-P(0)) * r * 0.5f, GetGroundHeight());
            } else {
                workCounters[0] = 1;
            }
        }
        if (workCounters[0] != 0 && FadeChannels(20, 0, true)) return;
    }
    AdvanceOrEnd();
}
