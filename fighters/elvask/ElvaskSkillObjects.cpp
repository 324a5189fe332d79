// Elvask's objects of skills 1 and 2: the spinning ball 810, the pillar chain
// 811, the aimed orbs 812, the firework 815, the darts 816 and the ground
// runner 817.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/elvask/Elvask.h"

namespace {

// a - b rounded toward +infinity in single precision, as the game loop's
// rounding mode computes the pillar chain's scales.
float SubtractRoundingUp(float a, float b) {
    const double exact = static_cast<double>(a) - static_cast<double>(b);
    float r = static_cast<float>(exact);
    if (static_cast<double>(r) < exact) r = std::nextafter(r, INFINITY);
    return r;
}

}  // namespace

bool ElvaskObject::StartSkillObject() {
    switch (actionId) {
        case 810: {
            bonusIndex = 0;
            SelectParameterSequence();
            const float level = static_cast<float>(Level(100));
            if (sequenceIndex == 0 || sequenceIndex == 3) {
                SetScale(0.1f);
                workValues[1] = level * 0.1f + (sequenceIndex == 0 ? 1.0f : 0.7f);
                workValues[0] = workValues[1] * 0.07f;
            } else if (sequenceIndex == 2) {
                rotationZ = RandomFloat(360);
                SetScale(0.75f + RandomFloat(75) * 0.01f);
                workValues[0] = RandomFloat(9) - 4.0f;
            }
            return true;
        }
        case 811:
            bonusIndex = 4;
            SelectParameterSequence();
            if (sequenceIndex == 0) {
                remainingHits = 1;
                y = GetGroundHeight();
                SetScale(ParameterFloat(1));
            } else if (sequenceIndex == 1) {
                StartPebble();
            }
            return true;
        case 812:
            bonusIndex = 8;
            SelectParameterSequence();
            if (sequenceIndex == 0) {
                SetAlpha(0);
                workValues[0] = RandomFloat(60) * 0.1f - 3.0f;
                SetScale(RandomFloat(10) * 0.1f + 0.5f);
                rotationZ = RandomFloat(360);
            } else if (sequenceIndex == 3) {
                SetAlpha(0);
                if (parentObject) SetScale(parentObject->scaleX);
                rotationX = RandomFloat(80) - 40.0f;
                rotationY = RandomFloat(80) - 40.0f;
            }
            return true;
        case 815:
        case 853:
            if (actionId == 815) bonusIndex = 1;
            SelectParameterSequence();
            switch (sequenceIndex) {
                case 0:
                    remainingHits = 1;
                    speedX = ParameterFloat(0);
                    speedY = ParameterFloat(1);
                    break;
                case 5: remainingHits = 10; break;
                case 7:
                case 8: remainingHits = 1; break;
                case 9:
                case 12: workValues[0] = 0.5f; break;
                case 10:
                case 13:
                    rotationZ = RandomFloat(360);
                    workValues[0] = RandomFloat(10) - 5.0f;
                    break;
                case 11:
                    rotationZ = RandomFloat(360);
                    workValues[0] = 0.2f;
                    break;
                case 14: SetScale(0.1f); break;
                default: break;
            }
            return true;
        case 816:
            bonusIndex = 5;
            SelectParameterSequence();
            if (sequenceIndex == 0)
                remainingHits = 1;
            else
                StartDartPieces();
            return true;
        case 817:
            bonusIndex = 9;
            SelectParameterSequence();
            switch (sequenceIndex) {
                case 0:
                    remainingHits = 1;
                    speedX = ParameterFloat(0);
                    speedY = ParameterFloat(1);
                    break;
                case 2:
                case 7:
                    remainingHits = 1;
                    VelocityFromParameters();
                    SetScale(0.75f + RandomFloat(50) * 0.01f);
                    break;
                case 3: SetScale(ParameterFloat(1)); break;
                case 4: StartPebble(); break;
                case 5:
                case 6:
                    SetScale(1.0f + static_cast<float>(RandomUInt32() % 100u) * 0.01f);
                    rotationZ = static_cast<float>(RandomUInt32() % 360u);
                    VelocityFromParameters();
                    break;
                default: break;
            }
            return true;
        default: return false;
    }
}

bool ElvaskObject::UpdateSkillObject() {
    switch (actionId) {
        case 810: UpdateBall810(); return true;
        case 811: UpdatePillar811(); return true;
        case 812: UpdateOrb812(); return true;
        case 815:
        case 853: UpdateFirework815(); return true;
        case 816: UpdateDart816(); return true;
        case 817: UpdateRunner817(); return true;
        default: return false;
    }
}

// ---- 810: the spinning ball ---------------------------------------------------

void ElvaskObject::UpdateBall810() {
    const int16_t s = sequenceIndex;
    const bool ball = s == 0 || s == 3;
    if (ball && workCounters[0] == 0) {
        scaleX += workValues[0];
        if (scaleX > workValues[1]) {
            scaleX = workValues[1];
            workCounters[0] = 1;
            actionTicks = 0;
            const int32_t level = Level(100);
            const int8_t extra = static_cast<int8_t>(level >= 3 ? 2 : level >= 1 ? 1 : 0);
            remainingHits = static_cast<int8_t>((s == 0 ? 3 : 2) + extra);
        }
        scaleY = scaleX;
    }
    if (ball && workCounters[0] == 1) {
        const float k = scaleX;
        SetHitRect(TruncToInt32(-100.0f * k), TruncToInt32(30.0f * k), TruncToInt32(100.0f * k),
                   TruncToInt32(-30.0f * k), 0, 0, 0);
        CountHitAndRearm(10);
        if (contactState != 0) {
            if (s == 0 && contactState == 4) remainingHits = 0;
            if (contactState == 6) {
                NextSequence();
                remainingHits = 0;
            }
            if (++workCounters[1] >= 8) {
                workCounters[1] = 0;
                contactState = 0;
            }
        }
        if (sequenceIndex == s && (remainingHits < 1 || actionTicks > 89)) {
            NextSequence();
            remainingHits = 0;
        }
        const float ground = GetGroundHeight();
        if (actionTicks % 5 == 0 && y <= ground + 200.0f) {
            const float a = RandomFloat(360);
            const float v = 12.0f + RandomFloat(30) * 0.1f;
            Spawn(810, x + facing * v * 5.0f * CosDeg(-a), ground + v * SinDeg(a), {a, v, 2.0f},
                  SinDeg(-a) > 0.0f ? -1 : 1);
        }
    }
    if (s == 0 || s == 3) {
        SetParameterFloat(1, ParameterFloat(1) * 0.92f);
        VelocityFromParameters();
        Move();
        Drift(1.0f, true);
    } else if (s == 1) {
        Move();
        Drift(1.0f, true);
    } else if (s == 2) {
        rotationZ += workValues[0];
        workValues[0] *= 0.95f;
        SetScale(scaleX + 0.0005f);
        FadeOut(4);
        if (!alive) return;
        SetParameterFloat(1, ParameterFloat(1) * 0.98f);
        VelocityFromParameters();
        speedY *= 0.2f;
        Move();
    }
    AdvanceOrEnd();
    if (alive && EnteredSequence(2)) End();
}

// ---- 811: the pillar chain ----------------------------------------------------

void ElvaskObject::UpdatePillar811() {
    if (sequenceIndex == 0) {
        if (contactState == 5) {
            End();
            return;
        }
        if (frameIndex <= 7 && BreakOnOwnerHit(0, 1, 2)) {
            End();
            return;
        }
        CountHitAndRearm(0);
        AdvanceOrEnd();
        if (!alive) return;
        if (EnteredSequence(1)) {
            End();
            return;
        }
        if (frameTimer == 0 && frameIndex == 2) {
            const float k = scaleX;
            SetHitRect(TruncToInt32(-30.0f * k), TruncToInt32(-90.0f * k), TruncToInt32(30.0f * k),
                       0, 0, 0, 0);
        }
        if (frameTimer == 0 && frameIndex == 5) {
            const float nx = x + 80.0f * facing;
            const float p1 = ParameterFloat(1);
            if (nx >= 0.0f && nx <= 1280.0f && p1 >= 0.75f)
                Spawn(811, nx, y, {0.0f, SubtractRoundingUp(p1, 0.2f), 0.0f});
            for (int i = 0; i < 6; ++i) {
                const float a = -60.0f - RandomFloat(60);
                const float v = 10.0f + RandomFloat(10);
                Spawn(811, x, y, {a, v, 1.0f});
            }
            remainingHits = 0;
        }
        return;
    }
    rotationZ += workValues[0];
    workValues[0] *= 0.995f;
    speedY -= 0.25f;
    SetScale(scaleX + 0.025f);
    FadeOut(10);
    if (!alive) return;
    StepAndAdvance();
}

// ---- 812: the aimed orbs ------------------------------------------------------

void ElvaskObject::UpdateOrb812() {
    const int16_t s = sequenceIndex;
    auto stop = [this] {
        remainingHits = 0;
        SelectSequence(2);
        SetAlpha(255);
    };
    if (s == 0 || s == 1) {
        rotationZ += workValues[0];
        if (actionTicks % 40 == 0) Spawn(812, x, y, {0.0f, 0.0f, 3.0f}, 1, 0, true);
        if (workCounters[0] == 0) {
            SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 20, 255)));
            if (BreakOnOwnerHit(0, 0, 2)) {
                End();
                return;
            }
            if (OwnerIn(510, 514)) {
                if (fighter->sequenceIndex == 3) {
                    SelectSequence(2);
                    return;
                }
                if (fighter->FrameSignal() == 1 && target) {
                    float a = -Atan2Deg(target->y + 100.0f - y, facing * (target->x - x));
                    a = std::clamp(a, 20.0f, 90.0f);
                    a = a + 20.0f - RandomFloat(40);
                    SetParameterFloat(0, a);
                    SetParameterFloat(1, 12.5f + RandomFloat(50) * 0.1f);
                    remainingHits = 1;
                    workCounters[0] = 1;
                    SetAlpha(255);
                    CreateTrail(993, 10.0f * scaleX, 15, 1, 2);
                }
            } else {
                stop();
                return;
            }
        } else {
            const float k = scaleX;
            SetHitRect(TruncToInt32(-20.0f * k), TruncToInt32(-20.0f * k), TruncToInt32(20.0f * k),
                       TruncToInt32(20.0f * k), 0, 0, 0);
            SetParameterFloat(1, ParameterFloat(1) + 0.25f);
            VelocityFromParameters();
            if (contactState != 0 || OwnerRestarted(510, 514)) {
                DestroyTrail();
                stop();
                return;
            }
        }
    } else if (s == 2) {
        remainingHits = 0;
        speedX = speedY = 0.0f;
        SetScale(scaleX * 0.98f);
        FadeOut(5);
        if (!alive) return;
    } else if (s == 3) {
        if (!SitOnParentOrEnd()) return;
        SetScale(scaleX + 0.0125f);
        if (actionTicks > 9) {
            FadeOut(10);
            if (!alive) return;
        } else {
            SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 25, 255)));
        }
    }
    if (EndOutside(-200.0f, 1480.0f, -400.0f, 1280.0f)) return;
    StepAndAdvance();
}

// ---- 815: the firework --------------------------------------------------------

void ElvaskObject::BurstFirework815() {
    const uint32_t r = RandomInt(100);
    const int row = r <= 25 ? 0 : r <= 50 ? 1 : r <= 75 ? 2 : 3;
    static constexpr int kSounds[4] = {31, 32, 33, 34};
    if (fighter) fighter->PlayCharacterSe(kSounds[row]);
    auto blast = [this](float seq) { Spawn(actionId, x, y, {0.0f, 0.15f, seq}); };
    auto ring = [this](int n, float step, float speed, float seq) {
        for (int i = 0; i < n; ++i) {
            const float a = step * static_cast<float>(i);
            Spawn(actionId, x, y, {a, speed, seq}, SinDeg(a) >= 0.0f ? -1 : 1);
        }
    };
    switch (row) {
        case 0:
            blast(5.0f);
            blast(12.0f);
            ring(10, 36.0f, 30.0f, 13.0f);
            break;
        case 1: {
            blast(6.0f);
            blast(12.0f);
            ring(8, 45.0f, 15.0f, 13.0f);
            const float a = RandomFloat(180);
            for (float d : {0.0f, 120.0f, 240.0f}) Spawn(actionId, x, y, {a + d, 6.0f, 14.0f});
            break;
        }
        case 2:
            blast(7.0f);
            blast(9.0f);
            ring(8, 45.0f, 15.0f, 10.0f);
            break;
        default:
            blast(8.0f);
            blast(9.0f);
            blast(11.0f);
            ring(10, 36.0f, 30.0f, 10.0f);
            break;
    }
    Spawn(actionId, x, y, {0.0f, 0.0f, static_cast<float>(row + 1)}, 1, 1);
    End();
}

void ElvaskObject::UpdateFireworkBlast815() {
    const bool spell = actionId == 853;
    const int16_t s = sequenceIndex;
    const int32_t growFrames = s == 5 ? 39 : s == 6 ? 2 : 6;
    if (workCounters[0] == 0) {
        SetScale(scaleX + ParameterFloat(1));
        SetParameterFloat(1, ParameterFloat(1) * 0.5f);
        if (s == 5) {
            if (contactState != 0) RearmAfter(3, workCounters[1]);
            if (spell) CountHitAndRearm(0);
            if ((!spell && OwnerRestarted(520, 521)) || actionTicks > 39 || remainingHits < 1) {
                workCounters[0] = 1;
                remainingHits = 0;
            }
        } else {
            CountHitAndRearm(0);
            if (s == 8) CountGuardAndRearm(0);
            if (actionTicks >= growFrames) {
                workCounters[0] = 1;
                remainingHits = 0;
            }
        }
    } else if (workCounters[0] == 1) {
        SetScale(scaleX - 0.005f);
        if (actionTicks > (s == 5 ? 11 : 3)) workCounters[0] = 2;
    } else {
        SetScale(scaleX * 0.95f);
        if (s >= 7) {
            const uint8_t g = static_cast<uint8_t>(color >> 8);
            if (g > 19) {
                const uint8_t rr = static_cast<uint8_t>(color >> 16);
                color = (color & 0xFF0000FFu) | static_cast<uint32_t>(rr > 20 ? rr - 20 : 0) << 16 |
                        static_cast<uint32_t>(g - 20) << 8;
            }
        }
        FadeOut(10);
    }
}

// The spell form 853 (action 603) is the same firework with its own pieces,
// no skill level, and neither its shell nor its large blast ends when Elvask
// restarts an action; the shell has no owner-hit break.
void ElvaskObject::UpdateFirework815() {
    const bool spell = actionId == 853;
    if (contactState == 5) {
        End();
        return;
    }
    const int16_t s = sequenceIndex;
    auto lowerColour = [this](int shift, int n) {
        const uint32_t v = (color >> shift) & 0xFFu;
        const uint32_t nv = v > static_cast<uint32_t>(n) ? v - n : 0;
        color = (color & ~(0xFFu << shift)) | nv << shift;
    };
    switch (s) {
        case 0:
            if (!spell && (BreakOnOwnerHit(0, 4, 3) || OwnerRestarted(520, 521))) {
                End();
                return;
            }
            rotationZ += 16.0f;
            speedY -= 0.5f;
            if (x < -100.0f || x > 1380.0f) {
                End();
                return;
            }
            Move();
            Drift();
            if (y <= GetGroundHeight() || contactState != 0) {
                BurstFirework815();
                return;
            }
            break;
        case 1:
        case 2:
        case 3:
        case 4:
            SetScale(scaleX + 0.005f);
            if (actionTicks > 29) FadeOut(10);
            y += 1.0f;
            break;
        case 5:
        case 6:
        case 7:
        case 8: UpdateFireworkBlast815(); break;
        case 9:
        case 12:
            SetScale(scaleX + workValues[0]);
            workValues[0] *= 0.9f;
            FadeOut(30);
            lowerColour(16, 30);
            lowerColour(8, 30);
            break;
        case 10:
        case 13:
            VelocityFromParameters();
            SetParameterFloat(1, std::max(ParameterFloat(1) - 0.5f, 0.5f));
            rotationZ += workValues[0];
            workValues[0] *= 0.95f;
            workValues[1] += 0.1f;
            x += facing * speedX;
            y += speedY * 0.25f + workValues[1];
            SetScale(scaleX + 0.01f);
            FadeOut(6);
            lowerColour(8, 6);
            lowerColour(0, 6);
            break;
        case 11:
            SetScale(scaleX + workValues[0]);
            workValues[0] *= 0.85f;
            if (actionTicks > 29) FadeOut(8);
            break;
        case 14:
            if (BreakOnOwnerHit(0, 2, 4)) {
                End();
                return;
            }
            HomeOnOpponent(0.0f, 1.0f, 100.0f);
            if (workCounters[0] == 0) {
                SetScale(scaleX + 0.075f);
                if (scaleX > 1.0f) {
                    SetScale(1.0f);
                    remainingHits = 1;
                    workCounters[0] = 1;
                }
            } else {
                if (actionTicks % 3 == 0) {
                    const float a = RandomFloat(360);
                    Spawn(actionId, x, y, {a, 5.0f + RandomFloat(5), 15.0f});
                }
                CountHitAndRearm(5);
                if (contactState != 0 || actionTicks > 239) {
                    for (int i = 0; i < 8; ++i) {
                        const float a = 45.0f * static_cast<float>(i) + RandomFloat(20);
                        Spawn(actionId, x, y, {a, 10.0f + RandomFloat(6), 15.0f});
                    }
                    End();
                    return;
                }
            }
            VelocityFromParameters();
            Move();
            if (EndOutside(-100.0f, 1380.0f, -250.0f, 1280.0f)) return;
            break;
        case 15:
            VelocityFromParameters();
            SetParameterFloat(1, std::max(ParameterFloat(1) * 0.9f, 0.5f));
            rotationZ += workValues[0];
            workValues[0] *= 0.95f;
            SetScale(scaleX + 0.01f);
            FadeOut(6);
            if (alive) Move();
            break;
        default: break;
    }
    if (alive) AdvanceOrEnd();
}

// ---- 816: the darts -----------------------------------------------------------

void ElvaskObject::UpdateDart816() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 0: {
            if (BreakOnOwnerHit(0, 1, 4)) {
                End();
                return;
            }
            rotationZ += 16.0f;
            if (x < -100.0f || x > 1380.0f || OwnerRestarted(525, 526)) {
                End();
                return;
            }
            Drift();
            SetParameterFloat(1, ParameterFloat(1) * 0.9f);
            VelocityFromParameters();
            if (actionTicks > 19) {
                const float t = SinDeg(-ParameterFloat(0)) < 0.0f ? -1.0f : 1.0f;
                Spawn(816, x, y, {0.0f, 5.0f, 1.0f, t});
                Spawn(816, x, y, {0.0f, 5.0f, 3.0f, t});
                Spawn(816, x, y, {0.0f, 5.0f, 4.0f, t});
                End();
                return;
            }
            StepAndAdvance();
            return;
        }
        case 1: {
            if (BreakOnOwnerHit(0, 1, 3)) {
                End();
                return;
            }
            CountHitAndRearm(0);
            SetParameterFloat(1, std::min(ParameterFloat(1) + 0.75f, 40.0f));
            if (ParameterFloat(0) == 0.0f && target) {
                const bool passed = facing == 1 ? target->x < x : x < target->x;
                const float p3 = ParameterFloat(3);
                const float aim = target->y + 100.0f;
                float turn = 0.0f;
                if (passed && p3 == 1.0f && y < aim) turn = -90.0f;
                if (passed && p3 == -1.0f && y > aim) turn = 90.0f;
                if (turn != 0.0f) {
                    SetParameterFloat(0, turn);
                    SetParameterFloat(1, 0.0f);
                    Spawn(816, x, y, {turn, 0.0f, 3.0f});
                    Spawn(816, x, y, {turn, 0.0f, 4.0f});
                }
            }
            if (EndOutside(-500.0f, 1780.0f, -600.0f, 1480.0f)) return;
            rotationZ = ParameterFloat(0);
            VelocityFromParameters();
            StepAndAdvance();
            return;
        }
        default: UpdateDartPieces(); return;
    }
}

void ElvaskObject::UpdateDartPieces() {
    switch (sequenceIndex) {
        case 2: {
            if (!parentObject) {
                End();
                return;
            }
            const float e = static_cast<float>(actionTicks) * 30.0f;
            const float w = 10.0f * SinDeg(parentObject->ParameterFloat(3) == -1.0f ? -e : e);
            const float a = parentObject->ParameterFloat(0) + 90.0f;
            x = parentObject->x + facing * CosDeg(a) * w;
            y = parentObject->y + SinDeg(a) * w;
            AdvanceOrEnd();
            return;
        }
        case 3:
            scaleX *= 0.99f;
            scaleY = scaleX;
            if (actionTicks > 14) FadeOut(10);
            if (alive) AdvanceOrEnd();
            return;
        default:
            scaleX += workValues[0];
            workValues[0] -= 0.025f;
            if (workValues[0] <= 0.025f) workValues[0] = 0.025f;
            scaleY = scaleX;
            if (actionTicks > 14) FadeOut(10);
            if (alive) AdvanceOrEnd();
            return;
    }
}

// ---- 817: the ground runner ---------------------------------------------------

void ElvaskObject::UpdateRunner817() {
    if (contactState == 5) {
        End();
        return;
    }
    const float ground = GetGroundHeight();
    auto pebbles = [this](int n, float base, uint32_t spread, float v0, uint32_t vr) {
        Scatter(n, base, spread, v0, vr, 4.0f);
    };
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(0, 4, 3)) {
                End();
                return;
            }
            rotationZ += 16.0f;
            speedY -= 0.75f;
            if (x < -100.0f || x > 1380.0f || OwnerRestarted(530, 531)) {
                End();
                return;
            }
            Drift();
            if (y <= ground) {
                Spawn(817, x, ground, {0.0f, 0.0f, 1.0f});
                End();
                return;
            }
            Move();
            break;
        case 1: {
            y = ground;
            x += facing * (2.5f * static_cast<float>(Level(109)) + 7.5f);
            if (OwnerRestarted(530, 531)) {
                End();
                return;
            }
            if (actionTicks == 0 && fighter) fighter->PlayCharacterSe(37);
            if (actionTicks % 3 == 0) {
                const float a = -60.0f - RandomFloat(60);
                const float v = 10.0f + RandomFloat(50) * 0.1f;
                const float seq = RandomFloat(100) > 50.0f ? 6.0f : 5.0f;
                const float px = x - 15.0f + RandomFloat(30);
                Spawn(817, px, y, {a, v, seq});
            }
            const float d = target ? (target->x - x) * facing : -1.0f;
            if (target && d >= 0.0f && d <= 200.0f) {
                for (int i = 0; i < 6; ++i) {
                    const float a = -60.0f - RandomFloat(20);
                    const float v = 15.0f + RandomFloat(100) * 0.1f;
                    const float px = x - 50.0f + RandomFloat(100);
                    Spawn(817, px, y, {a, v, 2.0f});
                }
                for (int i = 0; i < 6; ++i) {
                    const float a = -60.0f - RandomFloat(20);
                    const float v = 10.0f + RandomFloat(150) * 0.1f;
                    const float px = x - 50.0f + RandomFloat(100);
                    Spawn(817, px, y, {a, v, 7.0f});
                }
                pebbles(6, -40.0f, 100, 7.0f, 4);
                Spawn(817, x, y, {0.0f, 1.5f, 3.0f});
                if (fighter) fighter->PlayCharacterSe(38);
                End();
                return;
            }
            if (x < -100.0f || x > 1380.0f) {
                End();
                return;
            }
            break;
        }
        case 2:
        case 7: {
            const bool large = sequenceIndex == 7;
            if (BreakOnOwnerHit(0, 0, large ? 2 : 4)) {
                End();
                return;
            }
            speedY -= 0.75f;
            const int n = large ? 2 : 3;
            if (contactState != 0) {
                pebbles(n, -20.0f, 140, 10.0f, 10);
                End();
                return;
            }
            if (y < ground) {
                pebbles(n, -10.0f, 160, 3.0f, 4);
                Spawn(817, x, y, {0.0f, large ? scaleX * 0.75f : scaleX, 3.0f});
                End();
                return;
            }
            Move();
            break;
        }
        case 4:
            rotationZ += workValues[0];
            workValues[0] *= 0.995f;
            speedY -= 0.5f;
            SetScale(scaleX + 0.025f);
            FadeOut(10);
            if (alive) Move();
            break;
        case 5:
        case 6:
            rotationZ += workValues[0];
            workValues[0] *= 0.995f;
            speedY -= 0.75f;
            if (actionTicks > 14) FadeOut(10);
            if (alive) Move();
            break;
        default: break;
    }
    if (!alive) return;
    AdvanceOrEnd();
    if (alive && EnteredSequence(4)) End();
}
