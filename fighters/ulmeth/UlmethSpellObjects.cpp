// Ulmeth's spell-card objects 850..869: the quake body, the barrage, the
// closing walls, the stone fountain, the bouncing ball, the sweeping wave,
// the rising spikes, the rainbow shots, the capture field, the homing orbs,
// the bubbles, the falling stone and the pillar.
#include <algorithm>
#include <cmath>

#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "fighters/ulmeth/Ulmeth.h"

namespace {

bool IsSpellObject(int16_t id) {
    return (id >= 850 && id <= 859) || id == 862 || id == 863 || id == 869;
}

}  // namespace

bool UlmethObject::OwnerInAny(int16_t a, int16_t b) const {
    return fighter && (fighter->actionId == a || fighter->actionId == b);
}

bool UlmethObject::FadeInBy(int32_t n) {
    const int32_t a = Alpha();
    SetAlpha(static_cast<uint8_t>(a > 255 - n ? 255 : a + n));
    return Alpha() == 255;
}

void UlmethObject::RearmAfterCount(int32_t k, int16_t& counter, bool refill) {
    if (contactState == 0) return;
    if (++counter < k) return;
    counter = 0;
    contactState = 0;
    if (refill) remainingHits = 1;
}

// ---- Starts ----------------------------------------------------------------------

bool UlmethObject::StartSpellObject() {
    const int16_t id = actionId;
    if (!IsSpellObject(id)) return false;
    SelectParameterSequence();
    const int16_t s = sequenceIndex;
    switch (id) {
        case 850:
            if (s == 0) {
                remainingHits = 1;
                workValues[0] = 0.1f;
                workValues[1] = 0.5f;
            } else if (s == 3) {
                workValues[0] = 0.5f;
            }
            break;
        case 851:
            if (s == 0) {
                rotationZ = P(0);
                remainingHits = 1;
                SetScale(0.5f);
                VelocityFromParameters();
            } else if (s == 1) {
                VelocityFromParameters();
                SetScale(0.75f + 0.1f * RandomFloat(5));
                rotationZ = RandomFloat(360);
            }
            break;
        case 852: Start852(); break;
        case 853:
            bonusIndex = 8;
            if (s == 0 || s == 4) {
                remainingHits = 0;
                workValues[0] = 1.0f + 0.01f * RandomFloat(75);
                workValues[1] = 0.0f;
                SetScale(0.0f);
                speedX = P(0);
                speedY = P(1);
            } else if (s == 1 || s == 5) {
                VelocityFromParameters();
                rotationZ = RandomFloat(360);
                SetScale(0.8f + 0.1f * RandomFloat(4));
            } else if (s == 3 || s == 6) {
                SetScale(P(1));
                workValues[0] = 0.025f;
            }
            break;
        case 854:
            if (s == 0) {
                remainingHits = 4;
                VelocityFromParameters();
            } else if (s == 1 || s == 2) {
                rotationZ = P(0);
            }
            break;
        case 855: Start855(); break;
        case 856: Start856(); break;
        case 857:
            rotationZ = P(0);
            if (s == 0) {
                SetScale(0.2f);
                VelocityFromParameters();
                const float r = RandomFloat(360);
                Piece(857, {r, 0.0f, 1.0f, P(3)});
                Piece(857, {r, 0.0f, 2.0f, P(3)});
                actionTicks = TruncToInt32(P(3));
            } else if (s == 1 || s == 3) {
                SetColorFromHue(TruncToInt32(P(3)));
            }
            break;
        case 858:
            if (s == 0) {
                remainingHits = 1;
                contactState = 0;
                SetAlpha(0);
                SpawnWith(858, x, y, facing, 1, {0.0f, 0.0f, 4.0f}, 3, true);
            } else if (s == 2) {
                SetScale(P(1));
            } else if (s == 6) {
                SetAlpha(0);
            }
            break;
        case 859:
            if (s == 0) {
                workCounters[1] = 1;
                colorMode = kColorModeSolid;
                tintRed = 255;
                tintGreen = 0;
                tintBlue = 0;
                SpawnWith(859, x, y, facing, -1, {0.0f, 0.0f, 4.0f}, 3, true);
            } else if (s == 3) {
                rotationZ = RandomFloat(360);
                SetScale(0.75f + 0.01f * RandomFloat(125));
            }
            break;
        case 862:
            rotationZ = P(0);
            if (s == 0) {
                SetAlpha(0);
                SetScale(0.5f);
                speedY = 5.0f;
            } else if (s == 1) {
                speedY = 3.0f;
            }
            break;
        case 863: Start863(); break;
        case 869: Start869(); break;
        default: break;
    }
    return true;
}

void UlmethObject::Start852() {
    switch (sequenceIndex) {
        case 0:
            speedY = 25.0f;
            remainingHits = 1;
            Mask995(x, 0.0f, 100.0f, 10.0f);
            break;
        case 2:
            remainingHits = 1;
            workValues[0] = 0.5f;
            break;
        case 3: workValues[0] = 0.7f; break;
        case 4:
            Mask995(x, y + 150.0f, 10.0f, 10.0f);
            SetP(0, -std::fabs(P(0)));
            rotationZ = P(0);
            VelocityFromParameters();
            scaleX = 0.75f + 0.01f * RandomFloat(30);
            scaleX = 0.75f + 0.01f * RandomFloat(30);
            break;
        case 5:
        case 6:
            VelocityFromParameters();
            rotationZ = RandomFloat(360);
            SetScale(0.75f + 0.1f * RandomFloat(5));
            workValues[0] = RandomFloat(9) - 4.0f;
            break;
        case 7:
            rotationZ = RandomFloat(360);
            workValues[0] = RandomFloat(9) - 4.0f;
            break;
        default: break;
    }
}

void UlmethObject::Start855() {
    switch (sequenceIndex) {
        case 0:
        case 1:
            if (objectParent) RegisterWithParent(objectParent);
            speedX = 33.0f;
            break;
        case 2:
            rotationZ = RandomFloat(360);
            VelocityFromParameters();
            SetScale(0.75f + 0.01f * RandomFloat(75));
            break;
        case 3:
        case 4:
            rotationZ = RandomFloat(360);
            speedX = 25.0f;
            SetScale(1.0f + 0.01f * RandomFloat(125));
            Mask995(x, 0.0f, 10.0f, 10.0f);
            break;
        case 5: remainingHits = 99; break;
        default: break;
    }
}

void UlmethObject::Start856() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1) {
        remainingHits = 1;
        Mask995(x, 0.0f, 20.0f, 20.0f);
    } else if (s >= 2 && s <= 7) {
        rotationZ = RandomFloat(360);
        SetScale(0.75f + 0.1f * RandomFloat(10));
        VelocityFromParameters();
    } else if (s == 8) {
        rotationZ = RandomFloat(360);
        SetScale(0.75f + 0.1f * RandomFloat(10));
    } else if (s == 9) {
        SpawnWith(856, x, y - 630.0f, facing, 1, {0.0f, 0.0f, 0.0f}, 3);
    } else if (s == 10) {
        remainingHits = 1;
    }
}

void UlmethObject::Start863() {
    switch (sequenceIndex) {
        case 1:
            speedY = -25.0f;
            speedX = 5.0f;
            break;
        case 3:
            contactState = 0;
            workValues[0] = 1.0f;
            remainingHits = 1;
            for (int32_t i = 0; i < 3; ++i) {
                const float a = -RandomFloat(180);
                const float v = 15.0f + 0.1f * RandomFloat(50);
                const float wait = RandomFloat(15);
                SpawnWith(863, x, y, facing, a < 0.0f ? 1 : -1, {a, v, 5.0f, wait}, 4);
            }
            break;
        case 4: workValues[0] = 1.0f; break;
        case 5:
            SetScale(1.0f + 0.01f * RandomFloat(100));
            rotationZ = RandomFloat(360);
            break;
        default: break;
    }
}

void UlmethObject::Start869() { StartSpellPillar(869); }

// ---- Updates ---------------------------------------------------------------------

bool UlmethObject::UpdateSpellObject() {
    static constexpr ActionRow<UlmethObject> kRows[] = {
        {850, 850, &UlmethObject::Update850}, {851, 851, &UlmethObject::Update851},
        {852, 852, &UlmethObject::Update852}, {853, 853, &UlmethObject::Update853},
        {854, 854, &UlmethObject::Update854}, {855, 855, &UlmethObject::Update855},
        {856, 856, &UlmethObject::Update856}, {857, 857, &UlmethObject::Update857},
        {858, 858, &UlmethObject::Update858}, {859, 859, &UlmethObject::Update859},
        {862, 862, &UlmethObject::Update862}, {863, 863, &UlmethObject::Update863},
        {869, 869, &UlmethObject::Update869},
    };
    return RunActionRow(*this, kRows);
}

void UlmethObject::Update850() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1) {
        if (!fighter || fighter->actionId != 600) {
            SelectSequence(2);
            remainingHits = 0;
            return;
        }
        if (s == 1 && actionTicks % 10 == 0) {
            ShakeCamera(4.0f);
            Piece(850, {0.0f, 0.1f, 4.0f});
            for (int32_t i = 0; i < 8; ++i) {
                const float a = 45.0f * static_cast<float>(i) + RandomFloat(30);
                const float v = 20.0f - RandomFloat(5);
                Piece(820, {a, v, 4.0f}, SinDeg(-a) > 0.0f ? -1 : 1);
            }
        }
        CountHitAndRearm(0);
        RearmAfterCount(6, workCounters[0], true);
        if (fighter->sequenceIndex >= 4) {
            contactState = 0;
            remainingHits = 1;
            SelectSequence(2);
            return;
        }
        x = fighter->x;
        y = fighter->y - OwnerAnchorY();
    } else if (s == 3) {
        SetScale(scaleX + workValues[0]);
        workValues[0] *= 0.9f;
        if (FadeOut(10)) return;
    } else if (s == 4) {
        SetScale(scaleX + P(1));
        SetP(1, P(1) * 0.95f);
        if (FadeOut(30)) return;
    }
    if (AdvanceOrEnd()) return;
    EndOnEntering({3});
}

void UlmethObject::Update851() {
    if (EndIfErased()) return;
    if (sequenceIndex == 0) {
        if (workCounters[0] == 0) {
            SetScale(scaleX + 0.025f);
            speedY -= 0.2f;
            if (RandomInt(100) < 2) Piece(851, {RandomFloat(360), RandomFloat(3), 1.0f});
            if (GetGroundHeight() > y || contactState != 0) {
                for (int32_t i = 0; i < 2; ++i) {
                    const float a = -10.0f - RandomFloat(160);
                    Piece(851, {a, 12.0f + RandomFloat(6), 1.0f});
                }
                workCounters[0] = 1;
                SetScale(scaleX * 1.2f);
            }
        } else {
            speedX = speedY = 0.0f;
            SetScale(scaleX + 0.1f);
            if (FadeGR(20)) return;
        }
        if (StageBox(1380.0f, -100.0f, 1200.0f, -200.0f)) return;
    } else if (sequenceIndex == 1) {
        speedY -= 0.2f;
        speedX *= 0.98f;
        SetScale(scaleX + 0.01f);
        if (FadeGR(8)) return;
    }
    StepAndAdvance();
}

bool UlmethObject::WallsLeftAction() const { return !OwnerInAny(602, 652); }

void UlmethObject::Update852() {
    const int16_t s = sequenceIndex;
    if ((s == 0 || s == 1) && workCounters[0] == 0 && fighter) {
        x = fighter->x - facing * fighter->floatWork1;
        if (s == 0) {
            y = fighter->flightAngle;
            CountHitAndRearm(0);
            RearmAfterCount(11, workCounters[4], true);
            if (WallsLeftAction()) {
                workCounters[0] = 1;
            } else if (fighter->attackFrame && fighter->attackFrame->extraValues[2] == 1) {
                remainingHits = 1;
                contactState = 0;
                workCounters[4] = 0;
                NextSequence();
                return;
            }
        } else {
            y = 0.0f;
            speedY = 0.0f;
            if (fighter->floatWork1 >= 30.0f) {
                const float a = RandomFloat(360);
                const float v = RandomFloat(6);
                const float px = x - facing * RandomFloat(200);
                Piece852(px, {a, v, 7.0f}, SinDeg(-a) >= 0.0f ? -1 : 1);
                if (actionTicks % 3 == 0) {
                    for (int32_t i = 0; i < 2; ++i) {
                        const float ra = -60.0f - RandomFloat(60);
                        const float rv = 15.0f + RandomFloat(10);
                        const float kind = RandomInt(10) >= 4 ? 6.0f : 5.0f;
                        Piece852(x - facing * RandomFloat(200), {ra, rv, kind}, 1);
                    }
                }
            }
            if (WallsLeftAction()) {
                workCounters[0] = 1;
            } else if (fighter->sequenceIndex >= 5) {
                workCounters[0] = 1;
                return;
            } else {
                RearmAfterCount(4, workCounters[1], true);
                if (fighter->floatWork1 <= 30.0f) remainingHits = 0;
            }
        }
        if (workCounters[0] == 0) {
            AdvanceOrEnd();
            return;
        }
    }
    switch (s) {
        case 0:
        case 1:
            if (s == 0) remainingHits = 0;
            if (FadeOut(10)) return;
            speedY -= 0.25f;
            y += speedY;
            break;
        case 2:
            SetScale(scaleX + workValues[0]);
            workValues[0] *= 0.95f;
            if (actionTicks >= 5) remainingHits = 0;
            if (FadeOut(6)) return;
            break;
        case 3:
            SetScale(scaleX + workValues[0]);
            workValues[0] *= 0.9f;
            if (FadeOut(10)) return;
            break;
        case 4:
            if (RockRiseStep()) return;
            break;
        case 5:
        case 6:
            if (BounceStep(0.5f)) return;
            break;
        case 7:
            if (DustStep()) return;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

void UlmethObject::Piece852(float px, std::initializer_list<float> p, int8_t l) {
    SpawnWith(852, px, y, facing, l, p, 3);
}

void UlmethObject::Update853() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 4) {
        const bool late = s == 4;
        const float piece = late ? 5.0f : 1.0f;
        if (workCounters[0] == 0) {
            workValues[1] += late ? 0.075f : 0.15f;
            if (workValues[1] > 1.0f) {
                workValues[1] = 1.0f;
                remainingHits = 1;
                workCounters[0] = 1;
            }
            SetScale(workValues[0] * workValues[1]);
        } else if (actionTicks >= 181 || remainingHits < 1) {
            Piece(853, {0.0f, 6.0f, 2.0f});
            for (int32_t i = 0; i < 2; ++i) Piece(853, {-10.0f - RandomFloat(160), 6.0f, piece});
            End();
            return;
        }
        speedY -= late ? 0.4f : 0.3f;
        const float ground = GetGroundHeight();
        if (ground >= y) {
            SpawnWith(853, x, ground, facing, 1, {0.0f, scaleX, late ? 6.0f : 3.0f}, 3);
            Piece(853, {0.0f, 6.0f, piece});
            for (int32_t i = 0; i < 2; ++i) Piece(853, {-10.0f - RandomFloat(160), 6.0f, piece});
            End();
            return;
        }
        if (StageBox(1380.0f, -100.0f, 1200.0f, -200.0f)) return;
    } else if (s == 1 || s == 5) {
        speedY -= 0.3f;
        if (FadeOut(7)) return;
        SetScale(scaleX + 0.02f);
    } else if (s == 2 || s == 6) {
        if (FadeOut(15)) return;
        SetScale(scaleX + 0.15f);
    } else if (s == 3 || s == 7) {
        GroundBurstStep(false, 10);
        if (!alive) return;
    }
    StepAndAdvance();
}

void UlmethObject::Update854() {
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (EndIfErased()) return;
        rotationZ += 33.0f;
        if (actionTicks % 2 == 0) Piece(854, {rotationZ, 0.0f, 1.0f});
        if (StageBox(1480.0f, -400.0f, 1100.0f, -300.0f)) return;
        CountHitAndRearm(10);
        CountGuardAndRearm(2);
        const int32_t c = contactState;
        if (OwnerHit() || (c != 0 && (c == 4 || c == 6 || c == 8)) || remainingHits <= 0) {
            SelectSequence(3);
            speedX *= -0.5f;
            speedY = 7.5f;
            return;
        }
        RearmAfterCount(4, workCounters[2], false);
        if (P(3) > 0.0f) BounceOffView();
    } else if (s == 1) {
        rotationZ += 10.0f;
        SetScale(scaleX + 0.04f);
        if (FadeChannels(12, kFadeBlue | kFadeGreen, true)) return;
        AdvanceOrEnd();
        return;
    } else if (s == 2) {
        SetScale(scaleX + 0.05f);
        if (FadeChannels(10, kFadeBlue | kFadeGreen, false)) return;
        AdvanceOrEnd();
        return;
    } else if (s == 3) {
        speedY -= 0.5f;
        rotationX += 5.0f;
        rotationY += 5.0f;
        rotationZ += 5.0f;
        if (FadeChannels(10, 0, false)) return;
    }
    StepAndAdvance();
}

void UlmethObject::CountBounce() {
    if (fighter) fighter->PlayCharacterSe(2);
    SetP(3, P(3) - 1.0f);
}

void UlmethObject::BounceOffViewSides(int16_t splash) {
    const float v = facing * speedX;
    if ((v > 0.0f && x + 63.0f >= g_battleCamera.visibleRight) ||
        (v < 0.0f && x - 63.0f <= g_battleCamera.visibleLeft)) {
        CountBounce();
        speedX = -speedX;
        const float px = speedX > 0.0f ? x + 63.0f * facing : x - 63.0f * facing;
        SpawnWith(splash, px, y, facing, -1, {90.0f, 0.0f, 2.0f}, 3);
    }
}

void UlmethObject::BounceOffView() {
    const float ground = GetGroundHeight();
    if (ground >= y - 63.0f && speedY < 0.0f) {
        CountBounce();
        speedY = -speedY;
        SpawnWith(801, x, ground, facing, -1, {0.0f, 0.0f, 2.0f}, 3);
    }
    BounceOffViewSides(854);
    if (y + 63.0f >= g_battleCamera.visibleTop && speedY > 0.0f) {
        CountBounce();
        speedY = -speedY;
    }
}

void UlmethObject::Update855() {
    const int16_t s = sequenceIndex;
    if (s == 5) {
        CountHitAndRearm(0);
        CountGuardAndRearm(0);
        RearmAfterCount(6, workCounters[0], false);
        if (actionTicks >= 150) {
            End();
            return;
        }
        if (actionTicks <= 120 && RandomInt(100) <= 8) {
            const float kind = RandomInt(100) >= 50 ? 4.0f : 3.0f;
            SpawnWith(855, x, y + RandomFloat(75), facing, -1, {0.0f, 0.0f, kind}, 3, true);
        }
        if (actionTicks % 20 == 0)
            SpawnWith(855, x, y, facing, 1, {0.0f, 0.0f, actionTicks == 0 ? 0.0f : 1.0f}, 3, true);
    } else if (s == 0 || s == 1) {
        if (objectParent) {
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            if (RandomInt(100) <= 4) {
                const float a = 60.0f - RandomFloat(60);
                const float v = 10.0f + 0.1f * RandomFloat(50);
                const float px = x - facing * RandomFloat(s == 1 ? 200 : 100);
                SpawnWith(855, px, y, facing, 1, {a, v, 2.0f}, 3);
            }
        } else {
            remainingHits = 0;
            scaleY *= 0.98f;
            if (FadeGR(6)) return;
        }
    } else if (s == 2) {
        speedY -= 0.5f;
        speedX *= 0.99f;
        if (FadeGR(10)) return;
    } else if (s == 3 || s == 4) {
        if (maskSprite) maskSprite->x = x;
        if (!objectParent && FadeOut(20)) return;
    }
    StepAndAdvance();
}

void UlmethObject::Update856() {
    const int16_t s = sequenceIndex;
    const bool rising = OwnerInAny(606, 606) && fighter->sequenceIndex != 2;
    if (s == 9) {
        if (rising) {
            const float a = RandomFloat(360);
            const float v = 2.0f + RandomFloat(23);
            const int8_t l = static_cast<int8_t>(1 - TruncToInt32(2.0f * SinDeg(-a)));
            SpawnWith(856, x + 150.0f * facing, y, facing, l, {a, v, 8.0f}, 3);
            if (actionTicks % 5 == 0) {
                SpawnWith(856, x, y - 630.0f, facing, 1, {0.0f, 0.0f, 1.0f}, 3);
                ShakeCamera(4.0f);
            }
        } else {
            ShakeCamera(15.0f);
            if (fighter) fighter->PlayCharacterSe(106);
            End();
            return;
        }
        AdvanceOrEnd();
        return;
    }
    if (s == 0 || s == 1) {
        speedY = 38.0f;
        speedX = 8.8f;
        if (rising) {
            if (y > 1280.0f) {
                End();
                return;
            }
        } else {
            float last0 = 0.0f;
            float last1 = 0.0f;
            for (int32_t i = 0; i < 6; ++i) {
                last0 = -60.0f - RandomFloat(60);
                last1 = 20.0f + RandomFloat(10);
                const float px = x - 150.0f + RandomFloat(300);
                const float py = y - RandomFloat(200);
                SpawnWith(856, px, py, facing, 1, {last0, last1, static_cast<float>(i + 2)}, 3);
            }
            SpawnWith(856, x - 31.0f * facing, y - 97.0f, facing, 1, {last0, last1, 10.0f}, 3);
            End();
            return;
        }
    } else if (s >= 2 && s <= 7) {
        speedY -= 0.5f;
        speedX *= 0.99f;
        if (FadeOut(10)) return;
    } else if (s == 8) {
        SetP(1, P(1) * 0.97f);
        VelocityFromParameters();
        SetScale(scaleX + 0.01f);
        if (FadeOut(5)) return;
    } else if (s == 10 && actionTicks >= 2) {
        End();
        return;
    }
    StepAndAdvance();
}

void UlmethObject::Update857() {
    const int16_t s = sequenceIndex;
    if (s == 0) {
        SetColorFromHue(6 * actionTicks);
        ++workCounters[1];
        if (workCounters[0] == 0) {
            SetScale(scaleX + 0.2f);
            if (scaleX > 1.5f) {
                SetScale(1.5f);
                remainingHits = 1;
                workCounters[0] = 1;
            }
        }
        if (workCounters[0] == 1 && (contactState != 0 || workCounters[1] >= 40)) {
            workCounters[0] = 2;
            remainingHits = 0;
        }
        if (workCounters[0] == 2) {
            SetP(1, P(1) * 0.95f);
            SetScale(scaleX * 0.9f);
            VelocityFromParameters();
            if (scaleX < 0.5f && FadeOut(15)) return;
        }
        Move();
    } else if (s == 1 || s == 2) {
        SetScale(scaleX * 0.95f);
        if (FadeChannels(20, 0, false)) return;
        Move();
    } else if (s == 3) {
        if (fighter && fighter->actionId == 657 && fighter->sequenceIndex == 1) {
            x = fighter->x + facing * OwnerAnchorX();
            y = fighter->y - OwnerAnchorY();
        }
        SetScale(scaleX + 0.05f);
        if (FadeChannels(6, 0, false)) return;
        SetColorFromHue(6 * actionTicks);
        Move();
    }
    AdvanceOrEnd();
}

bool UlmethObject::CaptureRuns(int16_t lastSequence) const {
    return fighter && fighter->actionId == 608 && fighter->sequenceIndex <= lastSequence;
}

void UlmethObject::Update858() {
    switch (sequenceIndex) {
        case 0:
            if (workCounters[0] == 0) {
                FadeInBy(10);
                SetScale(scaleX + 0.04f);
                SetHitRect(TruncToInt32(-100.0f * scaleX), 20, TruncToInt32(100.0f * scaleX), -20,
                           static_cast<int16_t>(TruncToInt32(P(0))), 0, 0);
                CountHitAndRearm(0);
                const bool open =
                    fighter && fighter->actionId == 608 && fighter->sequenceIndex == 1;
                if (contactState == 1 && open) {
                    workCounters[0] = 1;
                    fighter->actionWork1 = 1;
                } else if (!open) {
                    workCounters[0] = 1;
                    remainingHits = 0;
                }
            } else {
                remainingHits = 0;
                if (FadeOut(5)) return;
            }
            break;
        case 1:
            if (FadeOut(6)) return;
            SetScale(scaleX + 0.005f);
            VelocityFromParameters();
            SetP(1, P(1) * 0.98f);
            speedY *= 0.15f;
            break;
        case 2:
        case 3:
            if (!fighter || fighter->actionId != 608 || fighter->sequenceIndex == 4) {
                End();
                return;
            }
            break;
        case 4:
            if (workCounters[0] == 0) {
                if (!TakeParentPlaceAndScale()) workCounters[0] = 1;
            } else if (FadeOut(5)) {
                return;
            }
            break;
        case 5:
            SetScale(scaleX + P(1));
            SetP(1, P(1) * 0.97f);
            if (workCounters[0] == 0) {
                if (!CaptureRuns(3)) workCounters[0] = 1;
            } else if (FadeOut(5)) {
                return;
            }
            break;
        case 6:
            FadeInBy(10);
            if (!CaptureRuns(3)) {
                End();
                return;
            }
            if (target) x = target->x;
            y = GetGroundHeight();
            break;
        default: break;
    }
    Move();
    if (AdvanceOrEnd()) return;
    EndOnEntering({6});
}

void UlmethObject::Update859() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (OwnerHit()) {
            End();
            return;
        }
        const float sx = x - 30.0f + RandomFloat(60);
        SpawnWith(859, sx, y - 30.0f + RandomFloat(60), facing, -1, {0.0f, 0.0f, 3.0f}, 3);
        if (!OwnerInAny(609, 659)) workCounters[2] = 1;
        rotationZ += 33.0f;
        x += 0.2f * (P(0) - x);
        y += 0.2f * (P(1) - y);
        if (actionTicks >= 10) {
            rotationZ = 0.0f;
            remainingHits = 3;
            workCounters[0] = 0;
            NextSequence();
            return;
        }
    } else if (s == 1 || s == 2) {
        if (!OwnerInAny(609, 659)) workCounters[2] = 1;
        if (s == 2) {
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            RearmAfterCount(3, workCounters[0], false);
        }
        if (actionTicks >= 20) {
            remainingHits = 0;
            workCounters[1] = 1;
        }
        if (static_cast<float>(actionTicks) >= P(3) + 30.0f) {
            if ((fighter && fighter->sequenceIndex >= 4) || workCounters[2] == 1) {
                End();
                return;
            }
            SetP(3, 0.0f);
            if (fighter) fighter->PlayCharacterSe(109);
            SelectSequence(0);
            if (target) {
                SetP(0, target->x);
                SetP(1, target->y + 100.0f);
            }
        }
    } else if (s == 3) {
        SetScale(scaleX - 0.005f);
        if (FadeChannels(5, kFadeBlue | kFadeGreen, true)) return;
    } else if (s == 4) {
        if (actionTicks % 4 == 0) rotationZ = RandomFloat(360);
        if (!SitOnParentOrEnd()) return;
        SetScale(parentObject->workCounters[1] == 0 ? 2.0f : 0.75f);
    } else if (s == 5) {
        SetScale(scaleX + 0.05f);
        if (FadeChannels(5, kFadeBlue | kFadeGreen, true)) return;
    }
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(2)) {
        remainingHits = 3;
        contactState = 0;
        Piece(859, {0.0f, 0.0f, 5.0f}, -1);
        workCounters[0] = workCounters[1] = 0;
    }
}

void UlmethObject::Update862() {
    if (EndIfErased()) return;
    if (sequenceIndex == 0) {
        SetScale(scaleX + 0.025f);
        if (workCounters[0] == 0) {
            if (FadeInBy(10)) workCounters[0] = 1;
        } else if (++workCounters[0] >= 60 && FadeOut(6)) {
            return;
        }
        speedY -= 0.01f;
        speedX = 4.0f * SinDeg(P(1));
        SetP(1, P(1) + 3.0f);
    } else if (sequenceIndex == 1) {
        if (workCounters[0] == 0) {
            workValues[0] = std::min(workValues[0] + 0.025f, P(0));
            const float t = 4.0f * static_cast<float>(actionTicks);
            scaleX = (1.0f + 0.1f * SinDeg(t)) * workValues[0];
            scaleY = (1.0f + 0.1f * SinDeg(t + 90.0f)) * workValues[0];
            if (actionTicks >= 90) workCounters[0] = 1;
            speedY -= 0.01f;
            speedX = 3.0f * SinDeg(P(1));
            SetP(1, P(1) + 2.0f);
        } else {
            speedX = speedY = 0.0f;
            SetScale(scaleX + 0.2f);
            if (FadeOut(20)) return;
        }
    }
    StepAndAdvance();
}

void UlmethObject::Update863() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 1:
            rotationZ += 8.0f;
            if (x > 1380.0f || x < -100.0f) {
                End();
                return;
            }
            if (actionTicks % 5 == 0)
                SpawnWith(863, x, y, facing, -1, {0.0f, 0.0f, 6.0f, 0.0f}, 4, true);
            if (GetGroundHeight() >= y) {
                SelectSequence(2);
                speedX = speedY = 0.0f;
                y = 0.0f;
                SpawnEffect(127, x, y, facing, -1);
                SpawnEffect(127, x, y, static_cast<int8_t>(-facing), -1);
                Piece(863, {0.0f, 0.0f, 4.0f});
                if (fighter) fighter->PlayCharacterSe(8);
                return;
            }
            Move();
            break;
        case 2:
            if (actionTicks <= 15 && actionTicks % 3 == 0) {
                const float d = 20.0f * facing * static_cast<float>(actionTicks);
                for (float px : {x + d, x - d})
                    if (px >= -100.0f && px <= 1380.0f)
                        SpawnWith(863, px, y, facing, 1, {0.0f, 0.0f, 3.0f, 0.0f}, 4);
            }
            if (actionTicks >= 60) {
                End();
                return;
            }
            break;
        case 3:
            if (frameIndex == 0) {
                if (!RefundClashHit()) RearmAfterCount(11, workCounters[2], false);
                SetScale(1.0f + 0.1f * static_cast<float>(actionTicks % 2));
            } else if (frameIndex == 1) {
                SetScale(scaleX * 1.05f);
                if (Alpha() < 30) {
                    End();
                    return;
                }
                if (actionTicks >= 11) SetAlpha(static_cast<uint8_t>(Alpha() - 30));
            }
            break;
        case 4:
            SetScale(scaleX + workValues[0]);
            workValues[0] = std::max(workValues[0] - 0.15f, 0.05f);
            if (FadeGR(5)) return;
            break;
        case 5:
            VelocityFromParameters();
            SetP(1, std::max(P(1) - 1.25f, 0.5f));
            Move();
            SetScale(scaleX + 0.01f);
            if (Alpha() < 10) {
                End();
                return;
            }
            if (static_cast<float>(actionTicks) >= P(3))
                FadeChannels(10, kFadeRed | kFadeGreen, true);
            Move();
            break;
        case 6:
            if (objectParent) {
                x = objectParent->x;
                y = objectParent->y;
            }
            SetScale(scaleX + 0.3f);
            if (FadeGR(30)) return;
            break;
        default: break;
    }
    if (AdvanceOrEnd()) return;
    EndOnEntering({1, 2});
}

void UlmethObject::Update869() { UpdateSpellPillar(869, 920, 619); }
