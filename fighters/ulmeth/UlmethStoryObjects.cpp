// Ulmeth's story objects 900..949: the closing pairs, the aura and the
// bouncing orbs of 720, the orbiting drops and their columns, the stomps'
// rocks, the hue shots, the falling stone, the stage scroll and the phase
// clock.
#include <algorithm>
#include <cmath>

#include "common/battle/BattleCamera.h"
#include "engine/MathUtil.h"
#include "fighters/ulmeth/Ulmeth.h"

namespace {

bool IsStoryObject(int16_t id) {
    return id == 900 || id == 910 || id == 911 || id == 920 || id == 930 || id == 940 ||
           id == 941 || id == 948 || id == 949;
}

int32_t StoryLevel() { return MatchLevel(); }

}  // namespace

bool UlmethObject::StartStoryObject() {
    const int16_t id = actionId;
    if (!IsStoryObject(id)) return false;
    if (id == 948 || id == 949) {
        ResetForAction();
        return true;
    }
    SelectParameterSequence();
    const int16_t s = sequenceIndex;
    switch (id) {
        case 900: Start900(); break;
        case 910:
            bonusIndex = 8;
            if (s == 0) {
                static constexpr int8_t kHits[4] = {0, 5, 10, 20};
                remainingHits = kHits[StoryLevel()];
                rotationX = 65.0f * facing;
                rotationY = -25.0f;
            }
            break;
        case 911:
            if (s == 0) {
                remainingHits = 6;
                VelocityFromParameters();
            } else if (s == 1 || s == 2) {
                rotationZ = P(0);
            }
            break;
        case 920:
            bonusIndex = 0;
            if (s == 0) {
                SetScale(0.1f);
                SpawnWith(920, x, y, facing, 1, {0.0f, 0.0f, 1.0f}, 3, true);
                speedY = P(1);
            } else if (s == 1) {
                scaleX = 0.1f;
                scaleY = 1.0f;
                remainingHits = 8;
            } else if (s == 2) {
                StartDebris();
            } else if (s == 6 || s == 7) {
                SetAlpha(0);
                workValues[0] = 0.75f + 0.01f * RandomFloat(50);
                scaleY = scaleX;
            }
            break;
        case 930:
            if (s == 0) {
                SetAlpha(0);
            } else if (s == 1 || s == 5) {
                remainingHits = 1;
                VelocityFromParameters();
            } else if (s == 2 || s == 7) {
                VelocityFromParameters();
                rotationZ = P(0);
                SetScale(1.0f + 0.01f * RandomFloat(25));
                workValues[0] = 0.2f;
            } else if (s == 3 || s == 6) {
                workValues[0] = 0.2f;
                workValues[1] = 0.4f;
            } else if (s == 4) {
                rotationZ = P(0);
                SetScale(1.0f + 0.01f * RandomFloat(25));
            }
            break;
        case 940:
            rotationZ = P(0);
            if (s == 0 || s == 5) {
                SetScale(0.1f);
                VelocityFromParameters();
                const float a = RandomFloat(360);
                Piece(940, {a, 0.0f, 1.0f, P(3)});
                Piece(940, {a, 0.0f, 2.0f, P(3)});
                actionTicks = TruncToInt32(P(3));
            } else if (s == 1) {
                SetColorFromHue(TruncToInt32(P(3)));
            } else if (s == 4) {
                SetScale(0.1f);
                VelocityFromParameters();
                actionTicks = TruncToInt32(P(3));
            }
            break;
        case 941:
            if (s == 0 || s == 1) {
                scaleX = 0.75f + 0.01f * RandomFloat(125);
                scaleY = 0.75f + 0.01f * RandomFloat(125);
                rotationZ = RandomFloat(360);
                workValues[0] = RandomFloat(3) - 5.0f;
                VelocityFromParameters();
            } else if (s == 2) {
                remainingHits = 1;
                scaleY = 10.0f;
            }
            break;
        default: break;
    }
    return true;
}

void UlmethObject::Start900() {
    const int16_t s = sequenceIndex;
    if (s == 5 || s == 6 || s == 12 || s == 13) {
        rotationZ = RandomFloat(360);
        SetScale(0.75f + 0.1f * RandomFloat(5));
        workValues[0] = RandomFloat(9) - 4.0f;
        VelocityFromParameters();
        if (s >= 12) remainingHits = 1;
    } else if (s == 7) {
        rotationZ = RandomFloat(360);
        workValues[0] = RandomFloat(9) - 4.0f;
    } else if (s == 8 || s == 9) {
        workValues[0] = target ? target->x : x;
        Mask995(x, 0.0f, 100.0f, 10.0f);
    } else if (s == 10 || s == 11) {
        workValues[0] = 640.0f;
        Mask995(x, 0.0f, 100.0f, 10.0f);
        remainingHits = 1;
        static constexpr int16_t kExtra[4] = {0, 3, 6, 12};
        workCounters[2] = kExtra[StoryLevel()];
    }
}

bool UlmethObject::UpdateStoryObject() {
    static constexpr ActionRow<UlmethObject> kRows[] = {
        {900, 900, &UlmethObject::Update900}, {910, 910, &UlmethObject::Update910},
        {911, 911, &UlmethObject::Update911}, {920, 920, &UlmethObject::Update920},
        {930, 930, &UlmethObject::Update930}, {940, 940, &UlmethObject::Update940},
        {941, 941, &UlmethObject::Update941}, {948, 948, &UlmethObject::Update948},
        {949, 949, &UlmethObject::Update949},
    };
    return RunActionRow(*this, kRows);
}

void UlmethObject::DustPuff900() {
    const float a = RandomFloat(360);
    const float v = RandomFloat(4);
    Piece(900, {a, v, 7.0f}, SinDeg(-a) > 0.0f ? -1 : 1);
}

void UlmethObject::Crash900(float speedBase, uint32_t speedRange, uint32_t rockHeight) {
    for (int32_t i = 0; i < 12; ++i) {
        const float a = RandomFloat(15) + 30.0f * static_cast<float>(i);
        const float v = speedBase + 0.1f * RandomFloat(speedRange);
        Piece(900, {a, v, 7.0f}, SinDeg(-a) > 0.0f ? -1 : 1);
    }
    for (int32_t i = 0; i < 12; ++i) {
        const float a = -60.0f - RandomFloat(60);
        const float v = 5.0f + 0.1f * RandomFloat(60);
        const float kind = 5.0f + RandomFloat(2);
        SpawnWith(900, x, y + RandomFloat(rockHeight), facing, 1, {a, v, kind}, 3);
    }
}

void UlmethObject::Close900() {
    x = workValues[0] - facing * P(1);
    y = 0.0f;
    if (actionTicks % 2 == 0) DustPuff900();
}

bool UlmethObject::Sink900(float floor) {
    remainingHits = 0;
    y += speedY;
    speedY -= 0.35f;
    if (y >= floor) return false;
    End();
    return true;
}

void UlmethObject::Update900() {
    const int16_t s = sequenceIndex;
    if (s == 8 || s == 9) {
        if (OwnerHit()) workCounters[0] = 2;
        if (workCounters[0] == 0) {
            x = workValues[0] - facing * P(1);
            y *= 0.9f;
            if (static_cast<float>(actionTicks) >= P(3)) {
                y = 0.0f;
                workCounters[0] = 1;
                if (fighter) fighter->PlayCharacterSe(106);
                remainingHits = 1;
            }
        } else if (workCounters[0] == 1) {
            SetP(1, P(1) - workValues[2]);
            workValues[2] = std::min(workValues[2] + 0.5f, 12.5f);
            if (P(1) <= 0.0f) {
                SetP(1, 0.0f);
                if (facing == 1) {
                    ShakeCamera(10.0f);
                    if (fighter) fighter->PlayCharacterSe(107);
                    if (s == 9) {
                        Crash900(20.0f, 50, 300);
                    } else {
                        Crash900(15.0f, 30, 200);
                    }
                }
                workCounters[0] = 2;
                actionTicks = 0;
            } else {
                Close900();
            }
        } else if (Sink900(s == 9 ? -300.0f : -200.0f)) {
            return;
        }
        AdvanceOrEnd();
        return;
    }
    if (s == 10 || s == 11) {
        if (OwnerHit()) workCounters[0] = 2;
        if (workCounters[0] == 0) {
            ShakeCamera(3.0f);
            if (contactState != 0 && ++workCounters[1] >= 10) {
                workCounters[1] = 0;
                remainingHits = 1;
                contactState = 0;
            }
            SetP(1, P(1) - P(3));
            if (P(1) <= 0.0f) {
                SetP(1, 0.0f);
                workCounters[0] = 2;
                if (facing == 1) {
                    Crash900(15.0f, 30, 300);
                    for (int32_t i = 0; i < workCounters[2]; ++i) {
                        const float a = -70.0f - RandomFloat(40);
                        const float v = 10.0f + 0.1f * RandomFloat(70);
                        const float kind = 12.0f + RandomFloat(2);
                        SpawnWith(900, x, y + RandomFloat(300), facing, 1, {a, v, kind}, 3);
                    }
                }
                actionTicks = 0;
            } else {
                Close900();
            }
        } else if (Sink900(-600.0f)) {
            return;
        }
        AdvanceOrEnd();
        return;
    }
    if (s == 5 || s == 6) {
        if (BounceStep(0.35f)) return;
        AdvanceOrEnd();
        return;
    }
    if (s == 12 || s == 13) {
        if (OwnerHit()) workCounters[0] = 1;
        rotationZ += workValues[0];
        speedY -= 0.35f;
        if (contactState != 0) workCounters[0] = 1;
        if (speedY < 0.0f && GetGroundHeight() >= y) {
            workCounters[0] = 1;
            remainingHits = 0;
            speedY *= -0.85f;
            speedX *= 0.75f;
        }
        if (workCounters[0] != 0) {
            remainingHits = 0;
            if (FadeOut(7)) return;
        }
    } else if (s == 7) {
        if (DustStep()) return;
        AdvanceOrEnd();
        return;
    }
    StepAndAdvance();
}

void UlmethObject::Update910() {
    if (!fighter || fighter->actionId != 720) {
        End();
        return;
    }
    const int32_t level = StoryLevel();
    const float cap = level == 3 ? 1.5f : level == 2 ? 1.25f : 1.0f;
    SetScale(std::min(scaleX + 0.1f, cap));
    if (sequenceIndex >= 1 && sequenceIndex <= 3) {
        rotationZ += 22.5f;
        CountHitAndRearm(0);
        if (contactState != 0 && ++workCounters[0] >= 15) {
            contactState = 0;
            workCounters[0] = 0;
        }
    }
    const int16_t os = fighter->sequenceIndex;
    if (os > 6) {
        End();
        return;
    }
    if (os >= 5) remainingHits = 0;
    facing = fighter->facing;
    x = fighter->x + facing * OwnerAnchorX();
    y = fighter->y - OwnerAnchorY();
    if (os == 6 && fighter->frameIndex >= 2) {
        End();
        return;
    }
    if (fighter->hitStop != 0) return;
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(1)) {
        if (level == 3) {
            SelectSequence(3);
        } else if (level == 2) {
            SelectSequence(2);
        }
    }
}

void UlmethObject::BounceOrb911() {
    if (y + 63.0f >= 860.0f && speedY > 0.0f) {
        CountBounce();
        speedY = -speedY;
        SpawnWith(911, x, y + 63.0f, facing, -1, {0.0f, 0.0f, 2.0f}, 3);
    }
    const float ground = GetGroundHeight();
    if (ground >= y - 63.0f && speedY < 0.0f) {
        CountBounce();
        speedY = -speedY;
        SpawnWith(911, x, ground, facing, -1, {0.0f, 0.0f, 2.0f}, 3);
    }
    BounceOffViewSides(911);
}

void UlmethObject::Update911() {
    switch (sequenceIndex) {
        case 0: {
            if (contactState == 5 || OwnerHit()) {
                End();
                return;
            }
            rotationZ += 33.0f;
            if (actionTicks % 3 == 0) Piece(911, {rotationZ, 0.0f, 1.0f});
            if (StageBox(1480.0f, -400.0f, 1100.0f, -300.0f)) return;
            CountHitAndRearm(20);
            CountGuardAndRearm(2);
            const int32_t c = contactState;
            if (c == 4 || c == 8 || c == 6 || (c != 0 && remainingHits <= 0)) {
                SelectSequence(3);
                speedX *= -0.5f;
                speedY = 7.5f;
                return;
            }
            if (c != 0 && ++workCounters[1] >= 6) {
                contactState = 0;
                workCounters[1] = 0;
            }
            if (P(3) > 0.0f) BounceOrb911();
            Move();
            break;
        }
        case 1:
            rotationZ += 10.0f;
            SetScale(scaleX + 0.02f);
            if (FadeChannels(15, kFadeBlue | kFadeGreen, true)) return;
            break;
        case 2:
            SetScale(scaleX + 0.1f);
            if (FadeChannels(20, kFadeBlue | kFadeGreen, false)) return;
            break;
        case 3:
            speedY -= 0.5f;
            rotationZ += 5.0f;
            rotationY += 5.0f;
            rotationX += 5.0f;
            if (FadeChannels(10, 0, false)) return;
            Move();
            break;
        default: break;
    }
    AdvanceOrEnd();
}

void UlmethObject::Update920() {
    const int16_t s = sequenceIndex;
    if (s == 6 || s == 7) {
        if (OwnerHit()) workCounters[0] = 2;
        if (workCounters[0] == 0 && fighter) {
            x = fighter->x + facing * CosDeg(-P(0)) * P(1);
            y = fighter->y + (s == 7 ? 300.0f : 100.0f) + 0.2f * SinDeg(-P(0)) * P(1);
            layer = 1;
            FadeInBy(15);
            SetP(0, P(0) + 1.0f);
            SetP(1, P(1) + 0.25f);
            SetScale(workValues[0] + 0.1f * SinDeg(P(0)));
            const bool release =
                fighter->sequenceIndex >= 3 && fighter->actionId == (s == 6 ? 730 : 731);
            if (release) {
                if (s == 6) {
                    SetP(0, 20.0f + RandomFloat(140));
                } else {
                    HomeOnOpponent(0.0f, 180.0f, 100.0f);
                }
                workCounters[0] = 1;
                SetP(0, P(0) + RandomFloat(30) - 15.0f);
                SetP(1, 2.0f + RandomFloat(8));
                VelocityFromParameters();
            }
        } else if (workCounters[0] == 1) {
            SetAlpha(255);
            SetP(1, P(1) + 0.15f);
            VelocityFromParameters();
            const float ground = GetGroundHeight();
            if (ground >= y && speedY < 0.0f) {
                y = ground;
                if (fighter) fighter->PlayCharacterSe(150);
                SpawnWith(920, x, y, facing, 1, {-90.0f, 17.5f + RandomFloat(10), 0.0f}, 3);
                ShakeCamera(6.0f);
                End();
                return;
            }
        } else {
            speedX = speedY = 0.0f;
            SetScale(scaleX * 0.95f);
            if (FadeChannels(8, 0, true)) return;
        }
        if (StageBox(1380.0f, -100.0f, 1000.0f, -100.0f)) return;
        StepAndAdvance();
        return;
    }
    if (s == 0) {
        if (ColumnHead920()) return;
    } else if (s == 1) {
        if (ColumnBody920()) return;
    } else if (s == 2) {
        speedY -= 0.3f;
        SetScale(scaleX + 0.005f);
        if (FadeGR(8)) return;
    }
    Move();
    if (AdvanceOrEnd()) return;
    if (s == 1) SetSourceRect(0.0f, workValues[0], 64.0f, -workValues[1]);
}

bool UlmethObject::ColumnHead920() {
    if (workCounters[1] == 0) {
        if (OwnerHit()) workCounters[1] = 1;
        if (actionTicks % 5 == 0) {
            const float a = -20.0f - RandomFloat(140);
            Piece(920, {a, RandomFloat(5), 2.0f});
        }
        if (speedY > 0.0f) {
            speedY -= 0.75f;
            scaleX = std::min(scaleX + 0.07f, 1.0f);
        } else {
            speedY -= 0.025f;
            scaleX *= 0.995f;
            if (GetGroundHeight() >= y) {
                End();
                return true;
            }
        }
    } else {
        scaleX *= 0.98f;
        if (scaleX < 0.01f || GetGroundHeight() >= y) {
            End();
            return true;
        }
        if (FadeGR(5)) return true;
    }
    scaleY = scaleX;
    y += speedY;
    return false;
}

bool UlmethObject::ColumnBody920() {
    if (!parentObject || GetGroundHeight() > y) {
        End();
        return true;
    }
    x = parentObject->x;
    workValues[1] = parentObject->y - y;
    workValues[0] += 30.0f;
    scaleX = 3.0f * parentObject->scaleX;
    workCounters[1] = parentObject->workCounters[1];
    if (workCounters[1] != 0) {
        remainingHits = 0;
        if (FadeGR(20)) return true;
        if (scaleX < 0.01f) {
            End();
            return true;
        }
        return false;
    }
    SetHitRect(TruncToInt32(-32.0f * scaleX), TruncToInt32(-workValues[1]),
               TruncToInt32(32.0f * scaleX), 0, 0, 0, 0);
    CountHitAndRearm(0);
    if (contactState != 0 && ++workCounters[0] >= 6) {
        workCounters[0] = 0;
        contactState = 0;
    }
    if (actionTicks % 3 == 0) {
        const float a = -30.0f - RandomFloat(120);
        Piece(920, {a, RandomFloat(8), 2.0f});
    }
    return false;
}

void UlmethObject::SmallRock930(float k) {
    const float a = -RandomFloat(180);
    const float v = 5.0f + RandomFloat(3);
    const float px = x + 10.0f - RandomFloat(20);
    const float py = y + 10.0f - RandomFloat(20);
    SpawnWith(930, px, py, facing, 1, {a, v, k}, 3);
}

void UlmethObject::Rock930(bool huge) {
    const float rockKind = huge ? 7.0f : 2.0f;
    if (OwnerHit()) {
        End();
        return;
    }
    if (remainingHits <= 0) {
        if (huge) {
            for (int32_t i = 0; i < 15; ++i) {
                const float a = -RandomFloat(180);
                Piece(930, {a, 6.0f + RandomFloat(3), 7.0f});
            }
        } else {
            for (int32_t i = 0; i < 4; ++i) SmallRock930(2.0f);
        }
        End();
        return;
    }
    if (actionTicks % 20 == 0) {
        const float a = RandomFloat(360);
        const float px = x + 20.0f - RandomFloat(40);
        const float py = y + 20.0f - RandomFloat(40);
        SpawnWith(930, px, py, facing, 1, {a, 0.0f, rockKind}, 3);
    }
    speedY -= 0.2f;
    const float ground = GetGroundHeight();
    if (ground >= y + speedY && speedY < 0.0f) {
        if (fighter) fighter->PlayCharacterSe(151);
        SpawnWith(930, x, ground, facing, 1, {0.0f, 0.0f, huge ? 6.0f : 3.0f}, 3);
        SpawnWith(930, x, ground, facing, 1, {0.0f, 0.0f, 4.0f}, 3);
        for (int32_t i = 0; i < 4; ++i) SmallRock930(rockKind);
        End();
    }
}

void UlmethObject::Update930() {
    switch (sequenceIndex) {
        case 0:
            if (workCounters[0] == 0) {
                FadeInBy(20);
                const bool standing =
                    fighter && ((fighter->actionId == 740 && fighter->sequenceIndex < 6) ||
                                (fighter->actionId == 741 &&
                                 (fighter->sequenceIndex == 0 || fighter->sequenceIndex >= 3)));
                if (standing) {
                    x = fighter->x;
                    y = GetGroundHeightAt(x);
                } else {
                    workCounters[0] = 1;
                }
            } else {
                SetScale(scaleX * 0.99f);
                if (FadeChannels(6, kFadeBlue | kFadeGreen, true)) return;
            }
            AdvanceOrEnd();
            return;
        case 1:
        case 5:
            CountHitAndRearm(sequenceIndex == 1 ? 3 : 0);
            Rock930(sequenceIndex == 5);
            if (!alive) return;
            break;
        case 2:
        case 7:
            SetScale(scaleX + workValues[0]);
            speedY -= 0.1f;
            workValues[0] = std::max(workValues[0] - 0.3f, 0.05f);
            if (actionTicks >= 30 && FadeOut(15)) return;
            break;
        case 3:
        case 6:
            scaleX += workValues[0];
            workValues[0] -= 0.2f;
            if (workValues[0] <= 0.05f) workValues[0] = 0.05f;
            scaleY += workValues[1];
            workValues[1] = std::max(workValues[1] - 0.1f, -0.025f);
            if (actionTicks >= 10 && FadeOut(15)) return;
            AdvanceOrEnd();
            return;
        case 4:
            SetScale(scaleX + 0.2f);
            if (actionTicks >= 3 && FadeOut(15)) return;
            AdvanceOrEnd();
            return;
        default: break;
    }
    StepAndAdvance();
}

void UlmethObject::Update940() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 4 || s == 5) {
        if (OwnerHit()) {
            workCounters[0] = 2;
            remainingHits = 0;
        }
        SetColorFromHue(6 * actionTicks);
        ++workCounters[1];
        if (workCounters[0] == 0) {
            SetScale(scaleX + (s == 5 ? 0.5f : 0.1f));
            const float full = s == 4 ? 1.0f : s == 5 ? 3.0f : 2.0f;
            if (scaleX > full) {
                SetScale(full);
                remainingHits = 1;
                workCounters[0] = 1;
            }
        } else if (workCounters[0] == 1) {
            if (s == 5) CountHitAndRearm(0);
            const bool clockOut = fighter && fighter->displayCounter <= 0;
            if (contactState != 0 || workCounters[1] >= 300 || clockOut) {
                workCounters[0] = 2;
                remainingHits = 0;
            }
        } else {
            SetP(1, P(1) * 0.95f);
            SetScale(scaleX * 0.9f);
            VelocityFromParameters();
            if (scaleX < 0.5f && FadeOut(15)) return;
        }
    } else if (s == 1 || s == 2) {
        SetScale(scaleX * 0.95f);
        if (FadeChannels(20, 0, false)) return;
    }
    StepAndAdvance();
}

void UlmethObject::Update941() {
    switch (sequenceIndex) {
        case 3:
            if (OwnerHit()) {
                End();
                return;
            }
            if (actionTicks <= 60 && RandomInt(100) <= 15) {
                const float a = RandomFloat(10) - 95.0f;
                const float v = RandomFloat(2);
                const float kind = RandomInt(100) > 5 ? 1.0f : 0.0f;
                Piece(941, {a, v, kind});
            }
            if (actionTicks >= 120) {
                if (fighter) fighter->PlayCharacterSe(22);
                SpawnWith(941, x, -1380.0f, facing, 1, {RandomFloat(10) - 95.0f, 0.0f, 2.0f}, 3);
                End();
                return;
            }
            break;
        case 2: {
            speedY = -y * 0.15f;
            CountHitAndRearm(0);
            const bool clockOut = fighter && fighter->displayCounter <= 0;
            if (actionTicks >= 60 || OwnerHit() || clockOut) {
                ShakeCamera(10.0f);
                if (fighter) fighter->PlayCharacterSe(41);
                for (int32_t i = 0; i < 30; ++i) {
                    const float a = -RandomFloat(180);
                    const float v = 0.1f * RandomFloat(60);
                    const float kind = RandomInt(100) > 5 ? 1.0f : 0.0f;
                    const float px = x + 50.0f - RandomFloat(100);
                    const float py = y - 200.0f + 50.0f * static_cast<float>(i) + RandomFloat(30);
                    SpawnWith(941, px, py, facing, 1, {a, v, kind}, 3);
                }
                End();
                return;
            }
            break;
        }
        case 0:
        case 1:
            workValues[0] *= 1.02f;
            rotationZ += workValues[0];
            speedY += 0.5f;
            if (y > 1280.0f) {
                End();
                return;
            }
            break;
        default: break;
    }
    StepAndAdvance();
}

void UlmethObject::Update948() {
    workValues[1] = std::min(workValues[1] + 0.5f, 30.0f);
    workValues[0] += workValues[1];
    if (workValues[0] >= 2400.0f) workValues[0] -= 1200.0f;
    SetStageOffset(0.0f, workValues[0]);
}

void UlmethObject::Update949() {
    if (!fighter) return;
    Ulmeth& u = *fighter;
    if (u.health > 0) --u.phaseFrames;
    if (u.phaseFrames > 0) return;
    --u.displayCounter;
    u.phaseFrames = 60;
    if (u.displayCounter >= 0 && u.displayCounter <= 9) {
        u.PlaySystemSe(74);
        SpawnWith(1203, 320.0f, 130.0f, 1, 3, {0.0f, 0.0f, 6.0f}, 3);
    }
}
