// Qorvi's objects of the spell cards and the story: 848 smoke, 850/851
// glows and smoke, 852/853 great orbs, 854/855 hue orbs, 856 slashes, 857
// column and rings, 858 orbiting orbs, 859 target bursts, 900 story shots,
// 970 gathering sparkles, 998 guard glow and 999 the story carrier.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/qorvi/Qorvi.h"
#include "fighters/qorvi/QorviData.h"

namespace {}  // namespace

bool QorviObject::StartSpellObject() {
    const int16_t id = actionId;
    auto brightOrb = [this](float turn) {
        SetColorFromHue(0);
        SetEllipsePoint(ParameterFloat(0), ParameterFloat(1), turn, 1.0f, 0.25f);
        SetParameterFloat(0, orbitAngle);
        SetParameterFloat(1, orbitRadius);
    };
    auto sparkStart = [this] {
        rotationZ = RandomFloat(360);
        VelocityFromParameters();
        SetScale(1.0f + RandomFloat(20) * 0.1f);
        workValues[0] = 10.0f - RandomFloat(20);
    };
    auto slashStart = [this] {
        rotationZ = ParameterFloat(0);
        rotationX = RandomFloat(90) - 45.0f;
        SetScale(RandomFloat(50) * 0.01f + 0.75f);
        SetColorFromHue(TruncToInt32(ParameterFloat(3)) * 45);
    };
    auto ringSparks = [this] {
        for (int32_t i = 0; i < 26; ++i) {
            const float a = -30.0f - RandomFloat(120);
            const float v = RandomFloat(20) + 10.0f;
            const float seq = RandomFloat(7) + 3.0f;
            Spawn(858, x, y, {a, v, seq});
        }
    };
    switch (id) {
        case 848:
            rotationZ = ParameterFloat(0);
            SelectP2();
            if (sequenceIndex == 2) {
                rotationZ = ParameterFloat(0);
                workValues[1] = RandomInt(100) >= 50 ? -1.0f : 1.0f;
            }
            return true;
        case 850:
        case 851:
            SelectP2();
            if (sequenceIndex == 1) {
                rotationZ = RandomFloat(360);
                workValues[1] = id == 850 ? RandomFloat(9) - 4.0f : RandomFloat(11) - 5.0f;
                SetScale(RandomFloat(5) * 0.1f + (id == 850 ? 0.8f : 1.0f));
            } else if (id == 851 && sequenceIndex >= 2 && sequenceIndex <= 8) {
                sparkStart();
            }
            return true;
        case 852:
        case 853:
            SelectP2();
            switch (sequenceIndex) {
                case 0:
                    SetScale(0.05f);
                    timeStopExemption = 1;
                    Spawn(id, x, y, {0.0f, 0.0f, 2.0f});
                    Spawn(id, x, y, {0.0f, 0.0f, 3.0f});
                    if (id == 852) remainingHits = 5;
                    break;
                case 2:
                case 3:
                    SetAlpha(0);
                    SetScale(sequenceIndex == 2 ? 4.0f : 3.0f);
                    timeStopExemption = 1;
                    if (id == 852) color &= 0xFF0000FFu;  // green and red 0
                    break;
                case 4:
                    rotationZ = RandomFloat(360);
                    rotationY = 75.0f - RandomFloat(150);
                    rotationX = 75.0f - RandomFloat(150);
                    break;
                case 5:
                    if (id != 853) break;
                    SetScale(1.75f);
                    SetAlpha(0);
                    workValues[0] = RandomFloat(5) - 2.0f;
                    workValues[1] = RandomFloat(5) - 2.0f;
                    rotationZ = RandomFloat(360);
                    rotationY = 20.0f - RandomFloat(40);
                    rotationX = 20.0f - RandomFloat(40);
                    break;
                default: break;
            }
            return true;
        case 854:
        case 855:
            rotationZ = ParameterFloat(0);
            SelectP2();
            if (sequenceIndex == 1) workValues[0] = 0.3f;
            if (sequenceIndex == 2) workValues[0] = 0.45f;
            if (sequenceIndex == 4) {
                if (id == 855) SetScale(2.0f);
                brightOrb(-45.0f);
            }
            return true;
        case 856:
            SelectP2();
            if (sequenceIndex <= 6)
                rotationZ = ParameterFloat(0);
            else if (sequenceIndex <= 13)
                sparkStart();
            else if (sequenceIndex == 14)
                slashStart();
            return true;
        case 857:
            SelectP2();
            if (sequenceIndex == 2 || sequenceIndex == 4) {
                workValues[0] = 20.0f;
                SetScale(0.25f);
                rotationX = 84.0f;
                if (sequenceIndex == 4) ringSparks();
            } else if (sequenceIndex == 5) {
                SetScale(2.0f);
                brightOrb(-25.0f);
            }
            return true;
        case 858:
            SelectP2();
            if (sequenceIndex == 0) {
                workValues[0] = x;
                workValues[1] = y;
                SetScale(0.05f);
                x = workValues[0] + facing * CosDeg(-ParameterFloat(0)) * ParameterFloat(1);
                y = workValues[1] + SinDeg(-ParameterFloat(0)) * ParameterFloat(1);
            } else if (sequenceIndex == 2) {
                workValues[0] = 20.0f;
                workValues[1] = 0.5f;
                SetScale(0.25f);
                rotationX = 84.0f;
                ringSparks();
            } else if (sequenceIndex >= 3 && sequenceIndex <= 9) {
                sparkStart();
            } else if (sequenceIndex == 14) {
                slashStart();
            }
            return true;
        case 859:
            SelectP2();
            switch (sequenceIndex) {
                case 0:
                    SetColorFromHue(TruncToInt32(ParameterFloat(3)));
                    SetScale(RandomFloat(50) * 0.01f + 1.75f);
                    break;
                case 4:
                    SetScale(2.0f);
                    brightOrb(90.0f);
                    break;
                case 6:
                    SetAlpha(0);
                    SetScale(0.25f);
                    break;
                case 7:
                    SetScale(RandomFloat(30) * 0.1f + 0.5f);
                    SetColorFromHue(0);
                    break;
                default: break;
            }
            return true;
        case 970:
            SelectP2();
            if (sequenceIndex <= 1) {
                rotationZ = RandomFloat(360);
                workValues[0] = RandomFloat(12) - 6.0f;
                SetScale(RandomFloat(15) * 0.1f + 0.5f);
                workValues[1] = OwnerPointX(facing);
                workValues[2] = OwnerPointY();
                if (sequenceIndex == 0) SetColorFromHue(static_cast<int32_t>(RandomInt(360)));
            }
            return true;
        case 998: StartGuardFlash(); return true;
        case 999: StartCarrier(P2()); return true;
        default: return false;
    }
}

bool QorviObject::UpdateSpellObject() {
    switch (actionId) {
        case 848: Update848(); return true;
        case 850: Update850(false); return true;
        case 851: Update850(true); return true;
        case 852: UpdateGreatOrb(false); return true;
        case 853: UpdateGreatOrb(true); return true;
        case 854:
        case 855: Update854(); return true;
        case 856: Update856(); return true;
        case 857: Update857(); return true;
        case 858: Update858(); return true;
        case 859: Update859(); return true;
        case 970: Update970(); return true;
        case 998: Update998(); return true;
        case 999: Update999(); return true;
        default: return false;
    }
}

void QorviObject::Update848() {
    switch (sequenceIndex) {
        case 0:
            if (!fighter) {
                End();
                return;
            }
            x = fighter->x;
            y = fighter->y;
            if (!OwnerIn(322, 322) && !OwnerIn(418, 418) && !OwnerIn(696, 696)) {
                End();
                return;
            }
            break;
        case 1:
            if (OwnerAction() != 308) {
                End();
                return;
            }
            x = fighter->x + facing * speedX;
            y = fighter->y + speedY;
            break;
        case 2: {
            VelocityFromParameters();
            SetParameterFloat(1, std::max(ParameterFloat(1) - 0.5f, 0.5f));
            const float dx = facing * speedX;
            const float dy = speedY * 0.25f;
            x += dx;
            y += dy;
            rotationZ += workValues[1];
            Grow(0.02f);
            if (Alpha() < 6) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 5));
            x += dx;
            y += dy;
            break;
        }
        default: break;
    }
    if (OwnerHitStop()) return;
    AdvanceOrEnd();
    if (EnteredSequence(1) || EnteredSequence(2)) End();
}

void QorviObject::Update850(bool variant851) {
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (fighter) {
            x = fighter->x;
            y = fighter->y;
        }
        Grow(0.035f);
    } else if (s == 1) {
        VelocityFromParameters();
        SetParameterFloat(1, std::max(ParameterFloat(1) - 0.5f, 0.5f));
        rotationZ += workValues[1];
        workValues[1] *= 0.99f;
        Grow(0.02f);
        if (Alpha() < 6) {
            End();
            return;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() - 5));
        x += facing * speedX;
        y += speedY * 0.25f;
    } else if (variant851 && s <= 8) {
        rotationZ += workValues[0];
        speedY -= 0.15f;
        Shrink(0.99f);
        if (actionTicks > 14) {
            Shrink(0.95f);
            FadeOut(10);
        }
        Move();
    }
    AdvanceOrEnd();
    if (EnteredSequence(1)) End();
}

void QorviObject::UpdateGreatOrb(bool second) {
    const int16_t id = actionId;
    const int32_t card = second ? 603 : 602;
    int16_t& c1 = workCounters[0];
    int16_t& c2 = workCounters[1];
    auto alphaWithColour = [&](int32_t delta) {
        // 852's glows move green and red together with alpha.
        const int32_t a = std::clamp<int32_t>(Alpha() + delta, 0, 255);
        SetAlpha(static_cast<uint8_t>(a));
        if (!second)
            color = (color & 0xFF0000FFu) | static_cast<uint32_t>(a) << 16 |
                    static_cast<uint32_t>(a) << 8;
    };
    auto fade = [&](int32_t n) { FadeOutColours(n, !second, !second, false); };
    switch (sequenceIndex) {
        case 0: {
            rotationZ = RandomFloat(360);
            scaleX = scaleY = second ? std::min(scaleX + 0.02f, 1.0f) : scaleX + 0.01f;
            ToOwnerPoint(facing);
            if (OwnerAction() != card) {
                End();
                return;
            }
            const int16_t ownerSeq = OwnerSequence();
            if (ownerSeq != 1) timeStopExemption = 0;
            if (second && ownerSeq == 2) {
                remainingHits = 10;
                CountHitAndRearm(0);
                CountGuardAndRearm(0);
                if (contactState != 0 && ++c2 > 7) {
                    c2 = 0;
                    contactState = 0;
                }
                if (actionTicks % 8 == 0) Spawn(853, x, y, {0.0f, 0.0f, 5.0f}, 1, 0, true);
            }
            const bool moves = second ? (ownerSeq == 3 && fighter->frameIndex > 1)
                                      : (ownerSeq == 2 && fighter->frameIndex > 0);
            if (moves) {
                if (second) remainingHits = 10;
                SetScale(1.0f);
                SelectSequence(1);
            }
            break;
        }
        case 1:
            rotationZ = RandomFloat(360);
            if (c1 == 0) {
                if (actionTicks % 6 == 0) Spawn(id, x, y, {0.0f, 0.2f, 4.0f});
                SetScale(1.0f + 0.2f * SinDeg(3.0f * static_cast<float>(actionTicks)));
                x += facing * (second ? 27.5f : 20.0f);
                CountHitAndRearm(0);
                if (contactState != 0 && ++c2 > (second ? -1 : 2)) {
                    c2 = 0;
                    contactState = 0;
                }
                if (remainingHits < 1) {
                    c1 = 1;
                    SetScale(1.5f);
                }
            } else {
                Shrink(0.9f);
                fade(15);
            }
            if (second ? (x > 1880.0f || x < -600.0f) : (x > 1680.0f || x < -400.0f)) {
                End();
                return;
            }
            break;
        case 2:
        case 3:
            ToOwnerPoint(facing);
            if (sequenceIndex == 2) {
                rotationZ += 4.0f;
                Shrink(0.99f);
            } else {
                Shrink(0.97f);
            }
            if (c1 == 0) {
                if (Alpha() > 235) {
                    alphaWithColour(255);
                    c1 = 1;
                    return;
                }
                alphaWithColour(20);
            } else {
                fade(sequenceIndex == 2 ? 20 : 10);
            }
            break;
        case 4:
            Grow(ParameterFloat(1));
            SetParameterFloat(1, ParameterFloat(1) * 0.96f);
            fade(10);
            break;
        case 5:
            if (!second) break;
            if (parentObject) {
                x = parentObject->x;
                y = parentObject->y;
            }
            rotationZ += 6.0f;
            rotationY += workValues[0];
            rotationX += workValues[1];
            Shrink(0.98f);
            if (c1 == 0) {
                if (FadeIn(10)) {
                    c1 = 1;
                    return;
                }
            } else {
                FadeOut(15);
            }
            break;
        default: break;
    }
    AdvanceOrEnd();
}

// The bright orb of 854, 855, 857 and 859: hue cycling, easing out along
// its angle and fading once slow.
void QorviObject::UpdateBrightOrb(float slowAt, float shrink, float slow) {
    SetColorFromHue(workCounters[0]);
    workCounters[0] = static_cast<int16_t>(workCounters[0] + 5);
    if (ParameterFloat(1) <= slowAt) {
        Shrink(shrink);
        FadeOut(10);
    }
    SetParameterFloat(1, ParameterFloat(1) * slow);
    VelocityFromParameters();
    Standard();
}

void QorviObject::Update854() {
    const bool first = actionId == 854;
    switch (sequenceIndex) {
        case 0:
            Shrink(0.99f);
            FadeOut(6);
            break;
        case 1:
        case 2:
            EasedGrowth(workValues[0], 0.8f, 0.01f);
            FadeOut(sequenceIndex == 1 ? 6 : 10);
            break;
        case 4:
            if (first)
                UpdateBrightOrb(5.0f, 0.98f, 0.92f);
            else
                UpdateBrightOrb(20.0f, 0.97f, 0.95f);
            return;
        default: break;
    }
    AdvanceOrEnd();
}

void QorviObject::Update856() {
    const int16_t s = sequenceIndex;
    if (s >= 7 && s <= 13) {
        UpdateSpark();
        return;
    }
    if (contactState == 5) {
        End();
        return;
    }
    SetParameterFloat(1, std::max(ParameterFloat(1) - 1.75f, 3.0f));
    if (s == 14) {
        scaleX += 0.075f;
        scaleY += 0.0375f;
        VelocityFromParameters();
        if (actionTicks > 5) FadeOut(10);
        Standard();
        return;
    }
    VelocityFromParameters();
    const int16_t spark = static_cast<int16_t>(s + 7);
    if (actionTicks % 4 == 0) {
        const float sx = x + RandomFloat(50) - 25.0f;
        const float sy = y + RandomFloat(50) - 25.0f;
        const float a = RandomFloat(60) + rotationZ + 150.0f;
        const float v = RandomFloat(60) * 0.1f;
        Spawn(856, sx, sy, {a, v, static_cast<float>(spark)});
    }
    if (OffScreen()) {
        End();
        return;
    }
    if (actionTicks > 7 || contactState != 0) {
        SparkBurst(856, spark, 3.0f);
        End();
        return;
    }
    Standard();
}

void QorviObject::Update857() {
    if (contactState == 5) {
        End();
        return;
    }
    const int16_t s = sequenceIndex;
    if (s <= 1) {
        const bool held = (OwnerAction() == 607 || OwnerAction() == 657) && OwnerSequence() <= 2;
        if (!held) {
            End();
            return;
        }
        ColumnStep(s == 0);
    } else if (s == 2 || s == 3) {
        Grow(ParameterFloat(1));
        SetParameterFloat(1, std::max(ParameterFloat(1) * 0.95f, 0.02f));
        if (actionTicks > 24) FadeOut(15);
    } else if (s == 4) {
        rotationZ += workValues[0];
        workValues[0] *= 0.98f;
        Grow(ParameterFloat(1));
        SetParameterFloat(1, std::max(ParameterFloat(1) * 0.96f, 0.03f));
        if (actionTicks > 19) FadeOut(5);
    } else if (s == 5) {
        UpdateBrightOrb(20.0f, 0.97f, 0.95f);
        return;
    }
    AdvanceOrEnd();
}

void QorviObject::Update858() {
    const int16_t s = sequenceIndex;
    if (s == 0) {
        const float a = ParameterFloat(0) + 1.0f;
        const float r = ParameterFloat(1) + 1.5f;
        SetParameterFloat(0, a);
        SetParameterFloat(1, r);
        x = workValues[0] + facing * CosDeg(-a) * r;
        y = workValues[1] + SinDeg(-a) * r * 0.075f;
        layer = SinDeg(-a) < 0.0f ? 1 : -1;
        SetColorFromHue(TruncToInt32(a) + actionTicks);
        int16_t& c1 = workCounters[0];
        if (c1 == 0) {
            scaleX = scaleY = std::min(scaleX + 0.05f, 1.0f);
            const bool over =
                r >= 600.0f || (fighter && fighter->health < 1) || (target && target->health < 1);
            if (over) {
                c1 = 1;
                remainingHits = 0;
            } else if (std::fabs(SinDeg(a)) <= 0.05f) {
                remainingHits = 1;
                CountHitAndRearm(0);
            } else {
                ArmHits(0);
            }
        }
        if (c1 == 1) {
            remainingHits = 0;
            scaleX *= 0.96f;
            scaleY *= 0.95f;
            if (Alpha() < 5) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 5));
        }
    } else if (s == 2) {
        Grow(workValues[1]);
        workValues[1] = std::max(workValues[1] - 0.05f, 0.01f);
        rotationZ += workValues[0];
        workValues[0] *= 0.85f;
        FadeOut(3);
    } else if (s >= 3 && s <= 9) {
        rotationZ += workValues[0];
        Shrink(0.99f);
        speedY -= speedY > 0.0f ? 0.75f : 0.05f;
        speedX *= 0.98f;
        if (actionTicks > 5) {
            Shrink(0.99f);
            FadeOut(2);
        }
        Move();
    }
    AdvanceOrEnd();
}

// The bright orbs of 859 (sequence 4 fades by 10, sequence 7 loses one
// alpha step per frame once slow); false when the object ended.
bool QorviObject::BurstStep859(float p1, bool bright) {
    SetColorFromHue(workCounters[0]);
    workCounters[0] = static_cast<int16_t>(workCounters[0] + 5);
    if (p1 <= 20.0f) {
        Shrink(0.97f);
        if (bright) {
            FadeOut(10);
        } else if (Alpha() == 0) {
            End();
            return false;
        } else {
            SetAlpha(static_cast<uint8_t>(Alpha() - 1));
        }
    }
    SetParameterFloat(1, p1 * (bright ? 0.95f : 0.93f));
    VelocityFromParameters();
    Move();
    return true;
}

void QorviObject::Update859() {
    if (contactState == 5) {
        End();
        return;
    }
    int16_t& c1 = workCounters[0];
    const float p1 = ParameterFloat(1);
    switch (sequenceIndex) {
        case 0:
        case 1:
            if (c1 == 0 && target) {
                x = target->x;
                y = target->y + 100.0f;
            }
            rotationZ = ParameterFloat(3) + (fighter ? fighter->flightAngle : 0.0f);
            if (OwnerAction() != 609) {
                End();
                return;
            }
            if (OwnerSequence() != 3) {
                SelectSequence(2);
                c1 = 1;
            }
            break;
        case 2: Grow(0.2f); break;
        case 3:
            Grow(p1);
            SetParameterFloat(1, std::max(p1 * 0.8f, 0.01f));
            FadeOut(10);
            break;
        case 4:
            Grow(0.01f);
            if (!BurstStep859(p1, true)) return;
            break;
        case 5:
            Grow(p1);
            SetParameterFloat(1, p1 * 0.97f);
            FadeOut(3);
            break;
        case 6:
            SetAlpha(Alpha() >= 251 ? 255 : static_cast<uint8_t>(Alpha() + 5));
            Grow(0.0025f);
            if (OwnerAction() != 609 || OwnerSequence() != 3) {
                End();
                return;
            }
            break;
        case 7:
            Shrink(0.995f);
            if (!BurstStep859(p1, false)) return;
            break;
        default: break;
    }
    AdvanceOrEnd();
    if (EnteredSequence(3)) End();
}

void QorviObject::Update900() {
    const int16_t s = sequenceIndex;
    if (s <= 2) {
        Update812(true);
        return;
    }
    if (s == 3 || s == 4) {
        if (OwnerAction() != 710 || OwnerSequence() != 3) {
            End();
            return;
        }
        ColumnStep(s == 3);
    } else if (s >= 5 && s <= 11) {
        if (contactState == 5) {
            End();
            return;
        }
        VelocityFromParameters();
        const int16_t spark = static_cast<int16_t>(s + 2);
        if (actionTicks % 10 == 0) {
            const float sx = x + RandomFloat(50) - 25.0f;
            const float sy = y + RandomFloat(50) - 25.0f;
            const float a = RandomFloat(60) + rotationZ + 150.0f;
            const float v = RandomFloat(60) * 0.1f;
            Spawn(811, sx, sy, {a, v, static_cast<float>(spark)});
        }
        if (OffScreen()) {
            End();
            return;
        }
        const int32_t life = qorvi::k900Life[Qorvi::MatchLevel()];
        if (actionTicks >= life || contactState != 0 || OwnerHit()) {
            SparkBurst(811, spark, 3.0f);
            End();
            return;
        }
        Move();
    }
    if (!OwnerHitStop()) AdvanceOrEnd();
    if (EnteredSequence(1)) End();
}

void QorviObject::Update970() {
    int16_t& c1 = workCounters[0];
    SetParameterFloat(1, ParameterFloat(1) * 0.95f);
    Shrink(0.98f);
    rotationZ += workValues[0];
    if (OwnerHit()) c1 = 2;
    const float a = ParameterFloat(0);
    const float r = ParameterFloat(1);
    x = workValues[1] + facing * CosDeg(-a) * r;
    y = workValues[2] + SinDeg(-a) * r;
    if (c1 == 0) {
        if (FadeIn(15)) c1 = 1;
    } else if (c1 == 1) {
        ++workCounters[1];
        c1 = 2;
    } else {
        if (Alpha() < 6) {
            End();
            return;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() - 5));
    }
    AdvanceOrEnd();
}

void QorviObject::Update998() {
    rotationZ -= 10.0f;
    if (workCounters[0] != 0 || !fighter) {
        FadeOut(10);
        AdvanceOrEnd();
        return;
    }
    const int32_t a = fighter->actionId;
    facing = fighter->facing;
    if (a >= 150 && a <= 158) {
        const float h = a <= 153 ? 94.0f : a <= 157 ? 60.0f : 100.0f;
        x = fighter->x + facing * 57.0f;
        y = fighter->y + h;
    } else {
        workCounters[0] = 1;
        fighter->GuardLatch() = 0;
    }
    AdvanceOrEnd();
}

void QorviObject::Update999() { CarrierStep(fighter); }
