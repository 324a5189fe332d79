// The objects of Ulmeth's spirit attacks: the weaving shot 800, the charged
// bouncing ball 801, the quake runner 805, the orbiting rock 806, the falling
// rock 807, the falling shot 808 and the earth shot 809.
#include <algorithm>

#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "fighters/ulmeth/Ulmeth.h"

bool UlmethObject::StartNormalObject() {
    const int16_t id = actionId;
    if (id != 800 && id != 801 && (id < 805 || id > 809)) return false;
    SelectParameterSequence();
    const int16_t seq = sequenceIndex;
    const auto look = [this] {
        SetScale(0.8f + 0.1f * RandomFloat(5));
        rotationZ = RandomFloat(360);
    };
    switch (id) {
        case 800:
            if (seq == 0) {
                remainingHits = 1;
                workValues[1] = RandomFloat(360);
                CreateTrail(991, 20.0f, 10, 1, 2);
            } else if (seq == 1) {
                VelocityFromParameters();
                rotationZ = RandomFloat(360);
                SetScale(0.8f + 0.1f * RandomFloat(4));
            }
            break;
        case 801:
            if (seq == 0) {
                remainingHits = 4;
                VelocityFromParameters();
            } else if (seq == 1 || seq == 2) {
                rotationZ = P(0);
            }
            break;
        case 805:
            if (seq == 1) {
                remainingHits = 1;
                EarthWave(7, 20.0f, -70.0f, 8, 100.0f);
            }
            break;
        case 806:
            if (seq <= 1) {
                SetAlpha(0);
                workValues[0] = 30.0f - RandomFloat(60);
                workValues[1] = RandomFloat(5) - 2.0f;
                look();
                if (Ulmeth* o = Owner()) {
                    x = o->x + facing * CosDeg(-P(0)) * P(1);
                    y = o->y + 100.0f + 0.2f * P(1) * SinDeg(-P(0)) + workValues[0];
                }
            } else if (seq <= 3) {
                VelocityFromParameters();
                workValues[0] = 5.0f - RandomFloat(10);
                look();
            }
            break;
        case 807:
            if (seq == 0) {
                SetScale(0.25f);
                VelocityFromParameters();
            } else if (seq == 2) {
                VelocityFromParameters();
                SetScale(P(3));
                rotationZ = RandomFloat(360);
            } else if (seq == 3) {
                workValues[0] = 0.25f;
            }
            break;
        case 808:
            if (seq == 0) {
                remainingHits = 1;
                rotationZ = P(0);
                SetScale(0.5f);
                VelocityFromParameters();
            } else if (seq == 1) {
                VelocityFromParameters();
                SetScale(0.75f + 0.1f * RandomFloat(5));
                rotationZ = RandomFloat(360);
            }
            break;
        case 809:
            if (seq == 0) {
                workValues[0] = 8.0f;
                remainingHits = 1;
                VelocityFromParameters();
                SetMaskSprite(995);
                if (maskSprite) maskSprite->scaleX = maskSprite->scaleY = 10.0f;
                EarthWave(9, 40.0f, 0.0f, 10, 20.0f, 989, true);
            } else if (seq == 5 || seq == 6) {
                VelocityFromParameters();
                workValues[0] = 5.0f - RandomFloat(10);
                look();
            } else if (seq == 7 || seq == 8) {
                const float s = 1.0f + RandomFloat(3);
                SetVelocityFromAngle(-70.0f - RandomFloat(40), s);
                workValues[0] = 2.0f - RandomFloat(5);
                rotationZ = P(0);
            }
            break;
        default: break;
    }
    return true;
}

bool UlmethObject::UpdateNormalObject() {
    static constexpr ActionRow<UlmethObject> kRows[] = {
        {800, 800, &UlmethObject::Update800}, {801, 801, &UlmethObject::Update801},
        {805, 805, &UlmethObject::Update805}, {806, 806, &UlmethObject::Update806},
        {807, 807, &UlmethObject::Update807}, {808, 808, &UlmethObject::Update808},
        {809, 809, &UlmethObject::Update809},
    };
    return RunActionRow(*this, kRows);
}

void UlmethObject::Update800() {
    if (Erased()) return;
    switch (sequenceIndex) {
        case 0:
            workValues[0] = 20.0f * SinDeg(workValues[1]);
            SetP(1, P(1) + 0.25f);
            workValues[1] += 8.0f;
            SetVelocityFromAngle(P(0) + workValues[0], P(1));
            if (OwnerHitBreak(0, 4)) return;
            if (actionTicks > 180 || remainingHits <= 0) {
                Piece(800, x, y, 1, {0.0f, 6.0f, 2.0f});
                for (int i = 0; i < 3; ++i)
                    Piece(800, x, y, 1, {-100.0f - RandomFloat(160), 6.0f, 1.0f});
                End();
                return;
            }
            if (StageBox(1380.0f, -100.0f, 1200.0f, -200.0f)) return;
            break;
        case 1:
            speedY -= 0.3f;
            if (FadeBy(7)) return;
            GrowBy(0.02f);
            break;
        case 2:
            if (FadeBy(15)) return;
            GrowBy(0.05f);
            break;
        default: break;
    }
    UsualMotion();
}

void UlmethObject::Update801() {
    Ulmeth* o = Owner();
    switch (sequenceIndex) {
        case 0: {
            if (Erased()) return;
            if (OwnerHitBreak(2, 5)) return;
            rotationZ += 33.0f;
            if (actionTicks % 3 == 0) Piece(801, x, y, 1, {rotationZ, 0.0f, 1.0f});
            if (StageBox(1480.0f, -400.0f, 1100.0f, -300.0f)) return;
            CountHitAndRearm(6);
            CountGuardAndRearm(4);
            const auto burst = [this] {
                SelectSequence(3);
                speedX *= -0.5f;
                speedY = 7.5f;
            };
            if (contactState == 4 || contactState == 6 || contactState == 8) {
                burst();
                return;
            }
            if (contactState != 0) {
                if (remainingHits > 0) {
                    contactState = 0;
                } else {
                    burst();
                    return;
                }
            }
            if (P(3) > 0.0f) {
                const float ground = GetGroundHeight();
                if (ground >= y - 63.0f && speedY < 0.0f) {
                    if (o) o->PlayCharacterSe(2);
                    speedY = -speedY;
                    SetP(3, P(3) - 1.0f);
                    Piece(801, x, ground, -1, {0.0f, 0.0f, 2.0f});
                }
                // The walls are the camera's view edges, not the stage's.
                const float along = facing * speedX;
                const bool right = along > 0.0f && x + 63.0f >= g_battleCamera.visibleRight;
                const bool left = along < 0.0f && x - 63.0f <= g_battleCamera.visibleLeft;
                if (right || left) {
                    if (o) o->PlayCharacterSe(2);
                    speedX = -speedX;
                    SetP(3, P(3) - 1.0f);
                    const float ahead = speedX > 0.0f ? 63.0f : -63.0f;
                    Piece(801, x + ahead * facing, y, -1, {90.0f, 0.0f, 2.0f});
                }
            }
            UsualMotion();
            return;
        }
        case 1:
            rotationZ += 10.0f;
            GrowBy(0.02f);
            if (FadeBy(15, false, false, true, true)) return;
            AdvanceOrEnd();
            return;
        case 2:
            scaleX += 0.1f;
            scaleY += 0.1f;
            if (FadeBy(20, true, false, true, true)) return;
            AdvanceOrEnd();
            return;
        case 3:
            speedY -= 0.5f;
            rotationZ += 5.0f;
            rotationY += 5.0f;
            rotationX += 5.0f;
            if (FadeBy(10, true)) return;
            UsualMotion();
            return;
        default: AdvanceOrEnd(); return;
    }
}

void UlmethObject::Update805() {
    if (Erased()) return;
    Ulmeth* o = Owner();
    if (sequenceIndex == 0) {
        VelocityFromParameters();
        y = GetGroundHeight();
        if (!o || o->actionId != 410) {
            End();
            return;
        }
        if (OwnerHitBreak(4, 5)) return;
        if (actionTicks == 0) o->PlayCharacterSe(7);
        if (actionTicks % 5 == 0) {
            const float a = RandomFloat(360);
            const float s = 10.0f + RandomFloat(20);
            Piece(989, x, y, SinDeg(a) > 0.0f ? -1 : 1, {a, s, 2.0f});
            for (int i = 0; i < 2; ++i) {
                const float ra = -30.0f - RandomFloat(60);
                const float rs = 5.0f + RandomFloat(10);
                const float q = RandomInt(10) >= 6 ? 4.0f : 3.0f;
                const float px = x + facing * (RandomFloat(100) - 50.0f);
                Piece(989, px, y, 1, {ra, rs, q});
            }
        }
        if (o->target && std::abs(x - o->target->x) <= 150.0f) {
            o->PlayCharacterSe(3);
            Piece(805, x, y, 1, {0.0f, 0.0f, 1.0f});
            ShakeCamera(5.0f);
            End();
            return;
        }
        if (StageBox(1380.0f, -100.0f, 1200.0f, -200.0f)) return;
    } else if (sequenceIndex == 1) {
        if (frameIndex < 7) {
            // The owner-hit break's effects; the eruption fades instead of
            // ending.
            if (BreakOnOwnerHit(0, 4, 5)) {
                SetFrame(7);
                return;
            }
        } else if (FadeBy(10)) {
            return;
        }
    }
    UsualMotion();
}

void UlmethObject::Update806() {
    if (Erased()) return;
    Ulmeth* o = Owner();
    if (sequenceIndex >= 2) {
        speedY -= 0.5f;
        rotationZ += workValues[0];
        if (FadeBy(10)) return;
        UsualMotion();
        return;
    }
    int16_t& phase = workCounters[0];
    if (phase == 0) {
        rotationZ += workValues[1];
        if (OwnerHitBreak(0, 4)) return;
        const int16_t a = o ? o->actionId : 0;
        if ((a != 412 && a != 414) || (a == 414 && o->sequenceIndex == 3)) {
            phase = 2;
            remainingHits = 0;
            return;
        }
        SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 20, 255)));
        x = o->x + facing * CosDeg(-P(0)) * P(1);
        y = o->y - o->AnchorY() + 0.2f * P(1) * SinDeg(-P(0)) + workValues[0];
        layer = SinDeg(-P(0)) < 0.0f ? 1 : -1;
        SetP(0, P(0) + 6.0f);
        if (o->airShotFired) {
            phase = 1;
            remainingHits = 1;
            SetP(0, 15.0f - RandomFloat(30));
            SetP(1, 15.0f + RandomFloat(10));
            VelocityFromParameters();
            SetAlpha(255);
        }
    }
    if (phase == 1) {
        rotationZ += 3.0f * workValues[1];
        if (OwnerHitBreak(0, 4)) return;
        SetP(1, P(1) + 0.25f);
        VelocityFromParameters();
        CountHitAndRearm(1);
        if (contactState != 0) {
            for (int i = 0; i < 4; ++i) {
                const float fa = RandomFloat(360);
                const float fs = 3.0f + RandomFloat(4);
                const float q = RandomInt(100) >= 50 ? 3.0f : 2.0f;
                Piece(806, x, y, 1, {fa, fs, q});
            }
            End();
            return;
        }
        if (StageBox(1580.0f, -300.0f, 1200.0f, -200.0f)) return;
    } else if (phase == 2) {
        speedY -= 0.5f;
        rotationZ += workValues[1];
        if (FadeBy(10)) return;
    }
    UsualMotion();
}

void UlmethObject::Update807() {
    if (Erased()) return;
    const int16_t seq = sequenceIndex;
    if (seq == 0) {
        if (OwnerHitBreak(1, 3)) return;
        if (workCounters[0] == 0) {
            GrowBy(0.07f);
            if (scaleX > 1.0f) {
                SetScale(1.0f);
                remainingHits = 1;
                workCounters[0] = 1;
            }
        }
        speedY -= 1.25f;
        if (actionTicks % 12 == 0) Piece(807, x, y, 1, {0.0f, 0.0f, 2.0f, scaleX});
        CountHitAndRearm(3);
        if (y < GetGroundHeight() || contactState != 0) {
            const float a = -10.0f - RandomFloat(160);
            const float s = 7.0f + RandomFloat(6);
            const float scale = 1.0f + 0.1f * RandomFloat(5);
            Piece(807, x, y, 1, {a, s, 2.0f, scale});
            SelectSequence(1);
            speedX = speedY = 0.0f;
            if (Ulmeth* o = Owner()) o->PlayCharacterSe(9);
            return;
        }
        if (StageBox(1380.0f, -100.0f, 1200.0f, -200.0f)) return;
    } else if (seq == 1) {
        GrowBy(0.2f);
        if (FadeBy(20, false, true, true)) return;
    } else if (seq == 2) {
        speedY -= 0.3f;
        GrowBy(0.005f);
        if (FadeBy(8, false, true, true)) return;
    }
    Move();
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(4)) End();
}

void UlmethObject::Update808() {
    if (Erased()) return;
    if (sequenceIndex == 0) {
        if (workCounters[0] == 0) {
            if (OwnerHitBreak(0, 3)) return;
            speedY -= 0.2f;
            GrowBy(0.075f);
            if (y < GetGroundHeight() || contactState != 0) {
                for (int i = 0; i < 2; ++i) {
                    const float a = -10.0f - RandomFloat(160);
                    const float s = 10.0f + RandomFloat(6);
                    Piece(808, x, y, 1, {a, s, 1.0f});
                }
                workCounters[0] = 1;
                ScaleBy(1.2f);
                return;
            }
        } else {
            speedX = speedY = 0.0f;
            GrowBy(0.1f);
            if (FadeBy(20, false, true, true)) return;
        }
        if (StageBox(1380.0f, -100.0f, 1200.0f, -200.0f)) return;
    } else if (sequenceIndex == 1) {
        speedY -= 0.2f;
        GrowBy(0.005f);
        if (FadeBy(8, false, true, true)) return;
    }
    UsualMotion();
}

void UlmethObject::Update809() {
    if (Erased()) return;
    const int16_t seq = sequenceIndex;
    if (seq == 0) {
        rotationZ += workValues[0];
        workValues[0] = std::max(0.95f * workValues[0], 1.0f);
        if (OwnerHitBreak(4, 5)) return;
        if (speedY < 0.0f) ReleaseMaskSprite();
        speedY -= 0.2f;
        CountHitAndRearm(0);
        if (contactState != 0 || (y <= GetGroundHeight() && speedY < 0.0f)) {
            for (int i = 0; i < 8; ++i) {
                const float a = RandomFloat(360);
                const float s = 3.0f + RandomFloat(4);
                const float q = RandomInt(100) < 50 ? 5.0f : 6.0f;
                workValues[0] = RandomFloat(125);
                const float r = workValues[0];
                Piece(809, x + CosDeg(-a) * r, y + SinDeg(-a) * r, 1, {a, s, q});
            }
            for (const float q : {7.0f, 8.0f, 9.0f}) Piece(809, x, y, 1, {rotationZ, 0.0f, q});
            End();
            return;
        }
        if (StageBox(1580.0f, -300.0f, 1200.0f, -200.0f)) return;
    } else if (seq == 5 || seq == 6) {
        speedY -= 0.5f;
        rotationZ += workValues[0];
        if (FadeBy(10)) return;
    } else if (seq >= 7 && seq <= 9) {
        speedY -= 0.25f;
        rotationZ += workValues[0];
        if (FadeBy(10)) return;
    }
    UsualMotion();
}
