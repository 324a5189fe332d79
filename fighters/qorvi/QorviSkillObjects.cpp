// Qorvi's objects of the skill-card specials: 810 charge glow, 811 sparkle
// bullets, 812 held orb, 815 slash glows, 816 burst glows, 817 counter aura,
// 820 ground bursts, 821 ground wave, 822 column, 825 waves, 826 hue orb and
// 827 falling shots (and the story variants 900, 901, 910 that share them).
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/qorvi/Qorvi.h"

namespace {}  // namespace

bool QorviObject::StartSkillObject() {
    const int16_t id = actionId;
    auto sparkStart = [this] {
        rotationZ = RandomFloat(360);
        VelocityFromParameters();
        SetScale(1.0f + RandomFloat(20) * 0.1f);
        workValues[0] = 10.0f - RandomFloat(20);
    };
    auto glowSparkStart = [this] {
        workValues[0] = 6.0f - RandomFloat(12);
        rotationZ = RandomFloat(360);
        SetScale(RandomFloat(100) * 0.01f + 0.75f);
    };
    auto ringStart = [this] {
        rotationY = 70.0f;
        rotationZ = RandomFloat(360);
    };
    switch (id) {
        case 810:
        case 901:
            SelectP2();
            if (sequenceIndex == 0) {
                SetScale(0.1f);
                if (id == 901 && ParameterFloat(3) > 1.0f && fighter) RegisterWithParent(fighter);
            } else if (sequenceIndex <= 7) {
                glowSparkStart();
            } else if (sequenceIndex == 8) {
                ringStart();
            } else if (id == 901 && sequenceIndex == 10) {
                SetScale(RandomFloat(15) * 0.1f + 0.5f);
                SetColorFromHue(TruncToInt32(ParameterFloat(3)));
            }
            return true;
        case 811:
        case 827:
        case 910:
            if (id == 811) bonusIndex = 4;
            if (id == 827) bonusIndex = 11;
            SelectP2();
            if (sequenceIndex <= 6) {
                remainingHits = 1;
                rotationZ = ParameterFloat(0);
                if (id != 811) {
                    VelocityFromParameters();
                    SetScale(RandomFloat(40) * 0.01f + 0.8f);
                }
            } else if (sequenceIndex <= 13) {
                sparkStart();
            } else if (id == 811 && sequenceIndex == 14) {
                workValues[0] = 0.4f;
            }
            return true;
        case 812:
        case 900:
            if (id == 812) bonusIndex = 8;
            SelectP2();
            if (sequenceIndex == 1) {
                SetScale(0.25f);
            } else if (sequenceIndex == 2) {
                SetColorFromHue(TruncToInt32(ParameterFloat(3)));
                SetScale(RandomFloat(50) * 0.01f + 0.75f);
            } else if (id == 900 && sequenceIndex >= 5 && sequenceIndex <= 11) {
                remainingHits = 1;
                rotationZ = ParameterFloat(0);
            }
            return true;
        case 815:
            bonusIndex = 1;
            SelectP2();
            if (sequenceIndex == 0) {
                rotationZ = -45.0f;
                workValues[1] = 35.0f;
            } else {
                rotationX = 45.0f;
                rotationY = -45.0f * facing;
                workValues[0] = sequenceIndex == 2 ? 1.0f : 0.5f;
            }
            return true;
        case 816:
            bonusIndex = 5;
            SelectP2();
            if (sequenceIndex == 1) workValues[0] = 0.8f;
            if (sequenceIndex == 2) workValues[0] = 1.0f;
            if (sequenceIndex == 3) {
                workValues[0] = RandomFloat(13) - 6.0f;
                rotationZ = RandomFloat(360);
                SetScale(1.0f + RandomFloat(10) * 0.1f);
            }
            return true;
        case 817:
        case 861:
            if (id == 817) bonusIndex = 9;
            SelectP2();
            if (sequenceIndex == 0 || sequenceIndex == 2)
                color &= 0x00FF0000u;  // alpha, green and blue 0
            if (sequenceIndex == 1) {
                scaleX = 2.0f;
                scaleY = 0.2f;
                workValues[0] = 0.25f;
            }
            return true;
        case 820:
        case 902:
            bonusIndex = 2;
            SelectP2();
            if (id == 820 && (sequenceIndex == 4 || sequenceIndex == 5))
                Ring820(sequenceIndex == 4 ? 15.0f : 22.5f);
            if (id == 902 && sequenceIndex == 2) Ring820(22.5f);
            if (sequenceIndex <= 5 && (id == 820 || sequenceIndex <= 2)) {
                remainingHits = 1;
                workValues[0] = 0.3f;
            }
            return true;
        case 821:
            bonusIndex = 6;
            SelectP2();
            if (sequenceIndex != 1) {
                remainingHits = 1;
                SetScale(0.25f);
            } else {
                y -= 20.0f;
                rotationZ = -45.0f;
                scaleX = RandomFloat(7) * 0.1f + 0.5f;
                scaleY = RandomFloat(7) * 0.1f + 0.5f;
                SetMaskSprite(995);
                if (maskSprite) {
                    maskSprite->x = x;
                    maskSprite->y = GetGroundHeight();
                    maskSprite->facing = facing;
                    maskSprite->scaleX = maskSprite->scaleY = 10.0f;
                }
            }
            return true;
        case 822:
            bonusIndex = 10;
            SelectP2();
            return true;
        case 825:
            bonusIndex = 3;
            SelectP2();
            if (sequenceIndex <= 1) remainingHits = 1;
            return true;
        case 826:
            bonusIndex = 7;
            SelectP2();
            switch (sequenceIndex) {
                case 0:
                case 1: SetScale(0.0f); break;
                case 2:
                    SetColorFromHue(TruncToInt32(ParameterFloat(0)));
                    SetScale(ParameterFloat(1));
                    break;
                case 3: {
                    const float p3 = ParameterFloat(3);
                    remainingHits =
                        static_cast<int8_t>(3 + (p3 >= 2.0f) + (p3 >= 5.0f) + (p3 >= 10.0f));
                    Spawn(826, x, y, {0.0f, 0.0f, 4.0f}, 1, 0, true);
                    break;
                }
                case 5: SetColorFromHue(TruncToInt32(ParameterFloat(0))); break;
                case 6: remainingHits = 1; break;
                case 7:
                    SetAlpha(0);
                    SetScale(RandomFloat(6) * 0.1f + 0.75f);
                    workValues[0] = RandomFloat(29) * 0.1f - 1.4f;
                    workValues[1] = RandomFloat(29) * 0.1f - 1.4f;
                    rotationZ = RandomFloat(360);
                    rotationY = 15.0f - RandomFloat(30) + 40.0f;
                    rotationX = 15.0f - RandomFloat(30) - 25.0f;
                    break;
                default: break;
            }
            return true;
        default: return false;
    }
}

bool QorviObject::UpdateSkillObject() {
    switch (actionId) {
        case 810: Update810(false); return true;
        case 901: Update901(); return true;
        case 811: Update811(); return true;
        case 812: Update812(false); return true;
        case 900: Update900(); return true;
        case 815: Update815(); return true;
        case 816: Update816(); return true;
        case 817: Update817(false); return true;
        case 861: Update817(true); return true;
        case 820: Update820(); return true;
        case 902: Update902(); return true;
        case 821: Update821(); return true;
        case 822: UpdateColumn822(); return true;
        case 825: Update825(); return true;
        case 826: Update826(); return true;
        case 827: Update827(false); return true;
        case 910: Update827(true); return true;
        default: return false;
    }
}

void QorviObject::Update810(bool variant901) {
    const int16_t id = actionId;
    const int16_t s = sequenceIndex;
    if (s == 0 && !variant901) {
        if (!OwnerIn(500, 501)) {
            End();
            return;
        }
        scaleX = scaleY = std::min(scaleX + 0.1f, 1.0f);
        if (OwnerSequence() == 2) workCounters[0] = 1;
        if (actionTicks % 3 == 0 && OwnerSequence() == 1) Spawn(id, x, y, {0.0f, 0.0f, 8.0f});
        if (workCounters[0] == 0) {
            const float sx = x + RandomFloat(100) - 50.0f;
            const float sy = y + RandomFloat(100) - 50.0f;
            const float a = RandomFloat(360);
            const float v = RandomFloat(5);
            Spawn(id, sx, sy, {a, v, static_cast<float>(workCounters[1] + 1)});
            if (++workCounters[1] > 6) workCounters[1] -= 7;
        } else {
            Shrink(0.7f);
            FadeOut(20);
        }
        if (fighter) ToOwnerPoint(fighter->facing);
        AdvanceOrEnd();
        return;
    }
    if (s >= 1 && s <= 7) {
        rotationZ += workValues[0];
        workValues[0] *= 0.95f;
        workValues[1] += 0.1f;
        SetParameterFloat(1, ParameterFloat(1) * 0.98f);
        VelocityFromParameters();
        speedY -= workValues[1];
        if (actionTicks > 14) FadeOut(10);
        Standard();
        return;
    }
    if (s == 8) {
        rotationZ += 8.0f;
        scaleX *= 0.98f;
        scaleY *= 0.98f;
        if (frameIndex >= 2) FadeOut(8);
    } else if (s == 9) {
        scaleX += 0.1f;
        scaleY += 0.1f;
    }
    AdvanceOrEnd();
}

void QorviObject::Update901() {
    const int16_t s = sequenceIndex;
    if (s >= 1 && s <= 9) {
        Update810(true);
        if (EnteredSequence(10)) End();
        return;
    }
    if (s == 10) {
        Shrink(0.99f);
        FadeOut(5);
        AdvanceOrEnd();
        return;
    }
    if (OwnerAction() != 712) {
        End();
        return;
    }
    const float p3 = ParameterFloat(3);
    scaleX = scaleY = std::min(scaleX + p3 * 0.1f, p3);
    if (OwnerSequence() == 4) workCounters[0] = 1;
    if (OwnerSequence() == 3) {
        if (actionTicks % 3 == 0) {
            const float sx = x + RandomFloat(100) - 50.0f;
            const float sy = y + RandomFloat(100) - 50.0f;
            Spawn(901, sx, sy, {0.0f, 0.0f, 10.0f, 10.0f * static_cast<float>(actionTicks)}, -1);
        }
        if (p3 > 1.0f) {
            const int32_t h = TruncToInt32(64.0f * scaleX);
            SetHitRect(-h, h, h, -h, 0, 0, 0);
        }
    }
    if (workCounters[0] == 1) {
        Shrink(0.7f);
        FadeOut(20);
    } else {
        const float sx = x + RandomFloat(100) - 50.0f;
        const float sy = y + RandomFloat(100) - 50.0f;
        const float a = RandomFloat(360);
        const float v = RandomFloat(5);
        Spawn(901, sx, sy, {a, v, static_cast<float>(workCounters[1] + 1)});
        if (++workCounters[1] > 6) workCounters[1] -= 7;
    }
    if (fighter) ToOwnerPoint(fighter->facing);
    AdvanceOrEnd();
    if (EnteredSequence(10)) End();
}

void QorviObject::Update811() {
    if (sequenceIndex == 14) {
        if (frameIndex == 2) {
            EasedGrowth(workValues[0], 0.9f, 0.01f);
            FadeOut(10);
        }
        AdvanceOrEnd();
        return;
    }
    Update801();
}

// The held orb of 510..513 (812) and of the story leap 711 (900), with the
// tracker and the particles both share.
void QorviObject::Update812(bool variant900) {
    const int16_t id = actionId;
    const int32_t lo = variant900 ? 711 : 510;
    const int32_t hi = variant900 ? 711 : 514;
    const int16_t ownerSeq = OwnerSequence();
    switch (sequenceIndex) {
        case 0: {
            if (!OwnerIn(lo, hi)) {
                End();
                return;
            }
            facing = fighter->facing;
            x = fighter->x;
            y = fighter->y;
            const bool done = variant900
                                  ? (ownerSeq < 2 || ownerSeq > 5)
                                  : (ownerSeq == 2 || (ownerSeq == 0 && fighter->frameIndex == 0 &&
                                                       fighter->frameTimer == 0));
            if (done) {
                End();
                return;
            }
            break;
        }
        case 1: {
            scaleX = scaleY = std::min(scaleX + 0.1f, 1.0f);
            if (actionTicks % 4 == 0) rotationZ = RandomFloat(360);
            bool burst = !OwnerIn(lo, hi);
            if (!burst) {
                facing = fighter->facing;
                const int32_t a = fighter->actionId;
                burst = variant900 ? (ownerSeq < 2 || ownerSeq > 5)
                                   : ((ownerSeq == 2 && a < 512) || (ownerSeq == 1 && a >= 512) ||
                                      (ownerSeq == 0 && fighter->frameIndex == 0));
            }
            if (burst) {
                for (int32_t i = 0; i < 10; ++i) {
                    const float a = RandomFloat(360);
                    const float v = RandomFloat(10) + 5.0f;
                    const float hue = RandomFloat(360);
                    Spawn(id, x, y, {a, v, 2.0f, hue});
                }
                for (int32_t k = 0; k < 7; ++k) {
                    const float a = RandomFloat(360);
                    const float v = RandomFloat(10) + 10.0f;
                    Spawn(801, x, y, {a, v, static_cast<float>(7 + k)});
                }
                End();
                return;
            }
            ToOwnerPoint(facing);
            const float a = RandomFloat(360);
            const float v = RandomFloat(50) * 0.1f;
            Spawn(id, x, y, {a, v, 2.0f, static_cast<float>((actionTicks * 8) % 360)});
            if (actionTicks % 2 == 0) {
                const float sa = RandomFloat(360);
                const float sv = RandomFloat(10) + 5.0f;
                const float seq = RandomFloat(7) + 7.0f;
                Spawn(801, x, y, {sa, sv, seq});
            }
            break;
        }
        case 2:
            if (Alpha() < 11) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 10));
            Shrink(0.97f);
            SetParameterFloat(1, ParameterFloat(1) * 0.98f);
            VelocityFromParameters();
            Move();
            break;
        default: break;
    }
    if (!OwnerHitStop()) AdvanceOrEnd();
    if (EnteredSequence(1)) End();
}

void QorviObject::Update815() {
    if (!OwnerIn(520, 521)) {
        End();
        return;
    }
    const int16_t ownerFrame = fighter->frameIndex;
    if (sequenceIndex == 0) {
        if (workCounters[0] != 0) {
            End();
            return;
        }
        if (ownerFrame == 7 && workCounters[1] == 0) {
            workCounters[1] = 1;
            if (fighter->contactState == 0) remainingHits = 1;
        }
        CountHitAndRearm(0);
        ToOwnerPoint(facing);
        if (actionTicks > 5) {
            scaleX += 0.2f;
            scaleY *= 0.85f;
            x += facing * workValues[0];
            y += workValues[0];
            workValues[0] += workValues[1];
            workValues[1] = std::max(workValues[1] - 1.0f, 0.0f);
            FadeOutColours(25, false, true, true);
        }
        if (actionTicks > 11) remainingHits = 0;
        if (ownerFrame == 11) workCounters[0] = 1;
    } else {
        const bool middle = sequenceIndex == 2;
        if (sequenceIndex == 3) rotationZ += 10.0f;
        auto grow = [&] {
            scaleX += workValues[0];
            workValues[0] = std::max(workValues[0] - 0.1f, middle ? 0.02f : 0.01f);
            scaleY = scaleX;
        };
        if (workCounters[0] == 0) {
            if (actionTicks >= 1) FadeOutColours(middle ? 5 : 15, false, true, true);
            grow();
            if (ownerFrame == 11) {
                workCounters[0] = 1;
                return;
            }
            ToOwnerPoint(facing);
        } else {
            FadeOutColours(middle ? 5 : 25, false, true, true);
            grow();
        }
    }
    if (OwnerHitStop()) return;
    AdvanceOrEnd();
}

void QorviObject::Update816() {
    const int16_t s = sequenceIndex;
    if (s == 3) {
        rotationZ += workValues[0];
        FadeOutColours(5, false, true, true);
        VelocityFromParameters();
        SetParameterFloat(1, ParameterFloat(1) * 0.95f);
        Standard();
        return;
    }
    if (!OwnerIn(525, 526) || (s == 0 && workCounters[0] != 0)) {
        End();
        return;
    }
    if (s == 0) {
        Shrink(0.98f);
        Dim(10, false, true, true);
    } else {
        const float floor = s == 1 ? 0.01f : 0.02f;
        const int32_t first = s == 1 ? 15 : 12;
        const int32_t later = s == 1 ? 10 : 5;
        const bool fading = workCounters[0] == 0;
        if (actionTicks >= 1) FadeOutColours(fading ? first : later, false, true, true);
        scaleX += workValues[0];
        workValues[0] = std::max(workValues[0] - 0.1f, floor);
        scaleY = scaleX;
        if (fading && fighter->frameIndex == 11) {
            workCounters[0] = 1;
            return;
        }
    }
    AdvanceOrEnd();
}

void QorviObject::Update817(bool variant861) {
    if (contactState == 5) {
        End();
        return;
    }
    int16_t& c1 = workCounters[0];
    if (c1 == 0) {
        x = OwnerPointX(facing);
        y = fighter ? fighter->y : y;
        const bool leaves = variant861 ? (OwnerAction() != 611 || OwnerSequence() >= 4)
                                       : (!OwnerIn(530, 534) || OwnerSequence() >= 2);
        if (leaves) c1 = 1;
    }
    const int32_t t = actionTicks;
    switch (sequenceIndex) {
        case 0:
            if (c1 == 0) {
                FadeIn(20, false, true, true);
            } else {
                Shrink(0.99f);
                Dim(10, false, true, true);
            }
            if (variant861) SetColorFromHue(2 * t);
            break;
        case 1:
            Dim(10, false, true, true);
            scaleX *= 0.95f;
            scaleY += workValues[0];
            workValues[0] = std::max(workValues[0] * 0.9f, 0.01f);
            if (variant861) SetColorFromHue(TruncToInt32(ParameterFloat(1)) + 2 * t);
            break;
        case 2:
            if (c1 == 0) {
                FadeIn(10, false, true, true);
            } else {
                Dim(10, false, true, true);
                Shrink(0.98f);
            }
            if (variant861) SetColorFromHue(2 * t);
            break;
        default: break;
    }
    AdvanceOrEnd();
    if (EnteredSequence(2)) End();
}

void QorviObject::Update820() {
    if (contactState == 5) {
        End();
        return;
    }
    const int16_t s = sequenceIndex;
    if (s <= 1) {
        EasedGrowth(workValues[0], 0.8f, 0.01f);
        if (frameIndex >= 10) FadeOut(20);
    } else if (s <= 5) {
        EasedGrowth(workValues[0], 0.8f, 0.01f);
        if (frameIndex >= 19) FadeOut(10);
    } else if (s == 6) {
        scaleX *= 0.95f;
        scaleY *= 0.9f;
        FadeOut(20);
        VelocityFromParameters();
        SetParameterFloat(1, std::max(ParameterFloat(1) * 0.95f, 1.0f));
        x += facing * speedX;
        y += speedY * 0.1f;
    }
    AdvanceOrEnd();
    for (int16_t n = 1; n <= 6; ++n)
        if (EnteredSequence(n)) End();
}

void QorviObject::Update902() {
    if (contactState == 5) {
        End();
        return;
    }
    if (sequenceIndex <= 1) {
        EasedGrowth(workValues[0], 0.8f, 0.01f);
        if (frameIndex >= 10) FadeOut(20);
    } else {
        scaleX *= 0.95f;
        scaleY *= 0.9f;
        FadeOut(20);
        VelocityFromParameters();
        SetParameterFloat(1, std::max(ParameterFloat(1) * 0.95f, 1.0f));
        x += facing * speedX;
        y += speedY * 0.1f;
    }
    AdvanceOrEnd();
    if (EnteredSequence(1) || EnteredSequence(2)) End();
}

void QorviObject::Update821() {
    if (sequenceIndex == 1) {
        rotationZ -= 1.0f;
        scaleY *= 0.98f;
        scaleX *= 0.95f;
        FadeOut(10);
    } else {
        int16_t& c1 = workCounters[0];
        if (c1 == 0) {
            if (BreakOnOwnerHit(0, 4, 5)) {
                End();
                return;
            }
            scaleX = scaleY = std::min(scaleX + 0.25f, 1.25f);
            CountHitAndRearm(0);
            if (GetGroundHeight() != y || remainingHits < 1) c1 = 1;
            if (actionTicks % 3 == 0) {
                const float sx = x + RandomFloat(50) - 25.0f;
                Spawn(821, sx, y, {0.0f, 0.0f, 1.0f});
            }
        } else {
            SetParameterFloat(1, ParameterFloat(1) * 0.9f);
            remainingHits = 0;
            scaleY *= 0.9f;
            FadeOut(30);
        }
        VelocityFromParameters();
        Move();
    }
    if (x > 1480.0f || x < -200.0f || y > 1000.0f || y < -100.0f) End();
    AdvanceOrEnd();
}

void QorviObject::UpdateColumn822() {
    if (contactState == 5) {
        End();
        return;
    }
    if (!OwnerIn(550, 551) || OwnerSequence() != 2) {
        End();
        return;
    }
    ColumnStep(sequenceIndex == 0);
    AdvanceOrEnd();
}

void QorviObject::ColumnStep(bool sparks) {
    x = fighter->x;
    y = fighter->y;
    if (sparks) {
        const float sx = x + facing * (RandomFloat(40) - 20.0f + 120.0f);
        const float sy = y + 130.0f + RandomFloat(40) - 20.0f;
        const float a = RandomFloat(360);
        const float v = RandomFloat(4) + 10.0f;
        Spawn(801, sx, sy, {a, v, workValues[0] + 7.0f});
        workValues[0] += 1.0f;
        if (workValues[0] > 6.0f) workValues[0] -= 7.0f;
    } else {
        workCounters[0] = static_cast<int16_t>(workCounters[0] + 20);
        SetColorFromHue(workCounters[0]);
    }
}

void QorviObject::Update825() {
    if (contactState == 5) {
        End();
        return;
    }
    if (sequenceIndex <= 1) {
        CountHitAndRearm(0);
        CountGuardAndRearm(1);
        if (frameIndex < 7 && OwnerBreak(2, 2)) {
            End();
            return;
        }
        if (workCounters[0] == 0) {
            if (OwnerIn(560, 561))
                ToOwnerPoint(facing);
            else
                workCounters[0] = 1;
        }
    } else if (sequenceIndex == 2) {
        EasedGrowth(workValues[0], 0.8f, 0.02f);
        if (actionTicks > 4) FadeOutColours(10, true, true);
    }
    Standard();
    if (EnteredSequence(1) || EnteredSequence(2)) End();
}

void QorviObject::Update826() {
    const int16_t s = sequenceIndex;
    const bool ownerDone = !OwnerIn(565, 566) || (OwnerSequence() == 2 && fighter->frameIndex == 2);
    switch (s) {
        case 0:
        case 1: {
            if (ownerDone) {
                End();
                return;
            }
            workCounters[0] = static_cast<int16_t>(workCounters[0] + 6);
            SetColorFromHue(workCounters[0]);
            scaleX = scaleY = std::min(scaleX + 0.06f, 1.0f);
            Spawn(826, x, y, {static_cast<float>(workCounters[0]), scaleX, 2.0f});
            const int32_t f = fighter->facing;
            const float tx = OwnerPointX(f, s == 1);
            const float ty = OwnerPointY(s == 1);
            speedX = facing * (tx - x) * 0.25f;
            speedY = (ty - y) * 0.25f;
            break;
        }
        case 2:
        case 5:
            Shrink(s == 2 ? 0.98f : 0.96f);
            FadeOut(15);
            break;
        case 3: {
            if (OwnerBreak(2, 2)) {
                End();
                return;
            }
            HomeOnOpponent(0.0f, 1.0f, 100.0f);
            VelocityFromParameters();
            CountHitAndRearm(0);
            if (contactState != 0) {
                if (contactState == 4) remainingHits = 0;
                if (++workCounters[0] > 1) contactState = 0;
            }
            workCounters[1] = static_cast<int16_t>(workCounters[1] + 6);
            if (actionTicks % 2 == 0)
                Spawn(826, x, y, {static_cast<float>(workCounters[1]), 0.0f, 5.0f});
            const float life = 15.0f + 4.0f * ParameterFloat(3) * static_cast<float>(Level(107));
            if (remainingHits < 1 || x >= 1480.0f || x < -200.0f ||
                static_cast<float>(actionTicks) >= life) {
                End();
                return;
            }
            break;
        }
        case 4:
            if (!SitOnParentOrEnd()) return;
            SetColorFromHue(parentObject->workCounters[1]);
            break;
        case 6:
            if (ownerDone) {
                End();
                return;
            }
            x = fighter->x + fighter->facing * 110.0f;
            y = fighter->y + 100.0f;
            if (contactState != 0 && contactState != 5) {
                ArmHits(1);
                ++fighter->actionWork1;
            }
            if (actionTicks % 5 == 0) Spawn(826, x, y, {0.0f, 0.0f, 7.0f}, 1, 0, true);
            break;
        case 7:
            if (parentObject) {
                x = parentObject->x;
                y = parentObject->y;
            }
            rotationZ -= 4.0f;
            Shrink(0.98f);
            if (workCounters[0] != 0) {
                FadeOut(15);
            } else if (FadeIn(10)) {
                workCounters[0] = 1;
                return;
            }
            break;
        default: break;
    }
    Standard();
}

void QorviObject::Update827(bool variant910) {
    const int16_t id = actionId;
    const int16_t s = sequenceIndex;
    if (s >= 7 && s <= 13) {
        UpdateSpark();
        return;
    }
    if (s == 14) {
        const bool follows = workCounters[0] == 0 && OwnerIn(570, 573) &&
                             (OwnerSequence() > 0 || fighter->frameIndex > 0) &&
                             OwnerSequence() < 2;
        if (follows) {
            x = fighter->x;
            y = fighter->y;
        } else {
            workCounters[0] = 1;
            FadeOut(12);
        }
        AdvanceOrEnd();
        return;
    }
    if (contactState == 5 || (!variant910 && OwnerBreak(0, 2))) {
        End();
        return;
    }
    speedX *= variant910 ? 0.995f : 0.98f;
    speedY -= variant910 ? 0.05f : 0.25f;
    rotationZ = -Atan2Deg(speedY, speedX);
    const int16_t spark = static_cast<int16_t>(s + 7);
    if (RandomInt(100) < 8) {
        const float sx = x + RandomFloat(50) - 25.0f;
        const float sy = y + RandomFloat(50) - 25.0f;
        const float a = RandomFloat(60) + rotationZ + 150.0f;
        const float v = RandomFloat(60) * 0.1f;
        Spawn(id, sx, sy, {a, v, static_cast<float>(spark)});
    }
    if (OffScreen(1000.0f, -200.0f)) {
        End();
        return;
    }
    const bool over = variant910 ? (contactState != 0 || OwnerHit() || actionTicks > 179)
                                 : (contactState != 0 || actionTicks > 89);
    if (over) {
        SparkBurst(id, spark, 3.0f);
        End();
        return;
    }
    Standard();
}
