// Morvel's story objects: the sliding keystone 900 with its ring bursts,
// the falling bullets 930 and the ground columns 960, 961 and 962 that
// raise and lower the stage floor, the anchor stones, falling stones and
// droppers 920, and the final pattern 940: its controller, bullets, beams
// and turrets.
#include <algorithm>
#include <cmath>

#include "battle/StageManager.h"
#include "battle/WeatherIds.h"
#include "common/battle/Environment.h"
#include "common/fighters/morvel/MorvelSteps.h"
#include "engine/MathUtil.h"
#include "fighters/morvel/Morvel.h"

namespace {

// Column i covers x 160 i .. 160 i + 159 and stands at its middle.
float ColumnX(int32_t i) { return 160.0f * static_cast<float>(i) + 80.0f; }

void WriteColumn(int32_t i, float height) {
    Environment::SetGroundHeight(160.0f * static_cast<float>(i),
                                 160.0f * static_cast<float>(i) + 159.0f, height);
}

}  // namespace

bool MorvelObject::StartStoryObject() {
    const int16_t id = actionId;
    if (id != 900 && id != 920 && id != 930 && id != 940 && (id < 960 || id > 962)) return false;
    SelectParameterSequence();
    const int16_t s = sequenceIndex;
    switch (id) {
        case 900:
            if (morvel_steps::StartWheel(*this)) {
                VelocityFromParameters();
            } else if (s == 3) {
                rotationZ = RandomFloat(360);
                SetScale(0.75f + RandomFloat(75) / 100.0f);
                VelocityFromParameters();
            }
            return true;
        case 920: StartAnchorStone(); return true;
        case 940: StartFinalPart(); return true;
        case 930:
            if (s == 0) {
                VelocityFromParameters();
                remainingHits = 1;
            } else if (s == 2) {
                SetScale(RandomFloat(10) * 0.1f + 0.5f);
            }
            return true;
        default: StartColumn(); return true;
    }
}

bool MorvelObject::UpdateStoryObject() {
    switch (actionId) {
        case 900: return Update900();
        case 920: return Update920();
        case 930: return Update930();
        case 940: return Update940();
        case 960:
        case 961:
        case 962: return UpdateColumn();
        default: return false;
    }
}

// ---- 900: the sliding keystone ----

bool MorvelObject::Update900() {
    Morvel* o = fighter;
    const int16_t s = sequenceIndex;
    const bool ownerDown = !o || o->health < 1;
    if (s == 0) {
        int16_t& phase = workCounters[0];
        int16_t& bursts = workCounters[2];
        if (bursts < 3 && ownerDown) phase = 3;
        if (phase == 0) {
            SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 40, 255)));
            scaleX = std::min(scaleX + 0.1f, 1.0f);
            scaleY = std::max(scaleY - 0.2f, 1.0f);
            if (actionTicks > 19) {
                SetScale(1.0f);
                actionTicks = 0;
                speedY = 0.0f;
                speedX = RandomFloat(25) + 15.0f;
                if (o) o->PlayCharacterSe(11);
                remainingHits = 1;
                contactState = 0;
                phase = 1;
            }
        } else if (phase == 1) {
            // At the stage's sides the slide turns upward.
            if (speedX > 0.0f && (x > 1220.0f || x < 60.0f)) {
                speedY = speedX;
                speedX = 0.0f;
            }
            speedX = std::max(speedX - 0.4f, 0.0f);
            speedY = std::max(speedY - 0.4f, 0.0f);
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            if (speedX >= 3.0f || speedY >= 3.0f) {
                if (actionTicks % 3 == 0) {
                    const float a = RandomFloat(360);
                    const float v = RandomFloat(40) * 0.1f + 2.0f;
                    const float py = y + 20.0f - RandomFloat(40);
                    const float px = x + 20.0f - RandomFloat(40);
                    SpawnWith(900, px, py, facing, -1, {a, v, 3.0f}, 3);
                }
            } else {
                remainingHits = 0;
            }
            if (speedX == 0.0f && speedY == 0.0f && ++workCounters[1] > 45) {
                workCounters[1] = 0;
                phase = 2;
            }
            Move();
        }
        if (phase == 2) {
            struct Bursts {
                int32_t bullets, most, end;
            };
            static constexpr Bursts kBursts[4] = {
                {0, 0, 60}, {10, 2, 180}, {12, 4, 240}, {16, 5, 300}};
            const int32_t level = MatchLevel();
            const Bursts& b = kBursts[level];
            if (actionTicks % 60 == 0 && level > 0 && bursts < b.most) {
                for (int32_t i = 0; i < b.bullets; ++i) {
                    const float a = 360.0f * static_cast<float>(i) / static_cast<float>(b.bullets);
                    Emit3(900, a, 4.0f, 1.0f);
                }
                Emit3(900, 0.0f, 0.0f, 2.0f);
                if (o) o->PlayCharacterSe(1);
                ++bursts;
            }
            if (actionTicks >= b.end) phase = 3;
        } else if (phase == 3) {
            scaleX *= 0.95f;
            scaleY += 0.1f;
            if (FadeOut(10)) return true;
        }
        AdvanceOrEnd();
        return true;
    }
    if (s == 1 && workCounters[0] == 0) {
        if (EndOutside(-100.0f, 1380.0f, -200.0f, 1000.0f)) return true;
        if (contactState != 0 || ownerDown) {
            workCounters[0] = 1;
            SetScale(2.0f);
        }
        Move();
    } else if (s == 1 || s == 2) {
        SetScale(scaleX * 0.95f);
        if (FadeOut(10)) return true;
    } else if (s == 3) {
        rotationZ += workValues[0];
        workValues[0] *= 0.96f;
        SetScale(scaleX + 0.01f);
        if (FadeOut(10)) return true;
    }
    AdvanceOrEnd();
    return true;
}

// ---- 920: the anchor stones, the falling stones and their droppers ----

void MorvelObject::StartAnchorStone() {
    const int16_t s = sequenceIndex;
    if (s == 0) {
        workCounters[0] = static_cast<int16_t>(TruncToInt32(P(0)));
        workValues[0] = 200.0f;
        remainingHits = 1;
        GroundMask(4.0f);
    } else if (s == 1) {
        SetScale(1.5f);
        workCounters[0] = static_cast<int16_t>(TruncToInt32(P(0)));
        remainingHits = 1;
        SetVelocityFromAngle(-90.0f, P(1));
        GroundMask(1.0f);
    } else if (s == 4) {
        VelocityFromParameters();
        remainingHits = 1;
        rotationZ = P(0);
        scaleY = 0.1f;
    } else if (s == 6) {
        SetScale(RandomFloat(10) * 0.1f + 0.5f);
    } else if (s == 8) {
        if (fighter) {
            workValues[0] = x - fighter->x;
            workValues[1] = y - fighter->y;
        }
        RandomInt(100);  // drawn and not used
    } else if (s == 9) {
        VelocityFromParameters();
        SpawnWith(920, x, GetGroundHeight(), facing, -1, {0.0f, 0.0f, 10.0f}, 3, true);
        GroundMask(4.0f);
    } else if (s == 10) {
        SetAlpha(0);
    }
}

void MorvelObject::WriteAnchor(float ax, float ay) {
    const int16_t slot = workCounters[0];
    if (!fighter || slot < 0 || slot >= 12) return;
    fighter->anchorX[slot] = ax;
    fighter->anchorY[slot] = ay;
}

void MorvelObject::Burst920() {
    Emit3(920, 0.0f, 0.0f, 5.0f);
    Emit3(920, 0.0f, 0.0f, 7.0f);
    for (int32_t i = 0; i < 2; ++i) {
        const float a = RandomFloat(360);
        Emit3(920, a, RandomFloat(10) + 5.0f, 6.0f);
    }
}

bool MorvelObject::Update920() {
    Morvel* o = fighter;
    const bool ownerDown = !o || o->health < 1;
    switch (sequenceIndex) {
        case 0: {
            y = GetGroundHeight() - workValues[0];
            if (workValues[0] != 0.0f) {
                workValues[0] *= 0.9f;
                if (workValues[0] <= 0.05f) {
                    workValues[0] = 0.0f;
                    actionTicks = 0;
                }
            } else if (actionTicks > 29) {
                NextSequence();
                speedY = RandomFloat(70) + 10.0f;
                actionTicks = 0;
                return true;
            }
            AdvanceOrEnd();
            return true;
        }
        case 1:
            if (actionTicks > 19) remainingHits = 0;
            speedY *= 0.9f;
            if (speedY <= 0.05f) {
                NextSequence();
                remainingHits = 0;
                speedY = 0.0f;
                return true;
            }
            WriteAnchor(x, y);
            MaskFollows();
            break;
        case 2: {
            WriteAnchor(x, y);
            const bool called = o && o->actionId == 730 && o->sequenceIndex == 0;
            if (called || ownerDown || actionTicks > 149) {
                NextSequence();
                WriteAnchor(-1.0f, -1.0f);
                return true;
            }
            AdvanceOrEnd();
            return true;
        }
        case 3:
            if (FadeOut(20)) return true;
            break;
        case 4: {
            if (ownerDown) {
                End();
                return true;
            }
            CountHitAndRearm(0);
            // Every slot is tested, the unfilled ones at (0, 0) too.
            bool nearAnchor = false;
            for (int32_t k = 0; k < 12; ++k) {
                const float dx = o->anchorX[k] - x, dy = o->anchorY[k] - y;
                nearAnchor = nearAnchor || dx * dx + dy * dy <= 10000.0f;
            }
            if (nearAnchor || remainingHits < 1 || y <= GetGroundHeight()) {
                Burst920();
                End();
                return true;
            }
            if (EndOutside(-100.0f, 1380.0f, -1.0e30f, 960.0f)) return true;
            break;
        }
        case 5:
            SetScale(scaleX + 0.05f);
            if (FadeGreenBlue(10)) return true;
            break;
        case 6:
            SetP(1, P(1) * 0.95f);
            VelocityFromParameters();
            if (actionTicks > 4 && FadeGreenBlue(10)) return true;
            break;
        case 7:
            SetScale(scaleX * 0.9f);
            if (FadeGreenBlue(15)) return true;
            break;
        case 8: return Update920Dropper();
        case 9:
        case 10: return Update920Rock();
        default: break;
    }
    MoveStep();
    return true;
}

// The dropper rides out with Morvel's 731 and lets falling stones go, more
// often by level; it fades when 731 is over.
bool MorvelObject::Update920Dropper() {
    Morvel* o = fighter;
    const bool gone = !o || o->health < 1 || o->actionId != 731 || o->sequenceIndex > 1;
    if (frameIndex <= 1 && gone) {
        SetFrame(2);
        return true;
    }
    if (frameIndex == 0) {
        VelocityFromParameters();
        SetP(1, P(1) - 3.0f);
        if (P(1) < 0.0f) {
            SetP(1, 0.0f);
            SetFrame(1);
            return true;
        }
        workValues[0] += facing * speedX;
        workValues[1] += speedY;
        x = o->x + workValues[0];
        y = o->y + workValues[1];
    } else if (frameIndex == 1) {
        static constexpr int32_t kEvery[4] = {10, 4, 2, 1};
        speedX = speedY = 0.0f;
        x = o->x + workValues[0];
        y = o->y + workValues[1];
        if (actionTicks % kEvery[MatchLevel()] == 0) {
            o->PlayCharacterSe(1);
            const float a = RandomFloat(360);
            SpawnWith(920, x + facing * CosDeg(-a) * 50.0f, y + SinDeg(-a) * 50.0f, facing, 1,
                      {a, 5.0f, 4.0f}, 3);
        }
    } else {
        speedX = speedY = 0.0f;
        if (FadeOut(10)) return true;
    }
    MoveStep();
    return true;
}

// A rock falls, lands and leaves an anchor stone in the next slot; its
// shadow (10) grows as it nears the ground.
bool MorvelObject::Update920Rock() {
    Morvel* o = fighter;
    int16_t& phase = workCounters[0];
    if (sequenceIndex == 9) {
        if (!o || o->health < 1) phase = 2;
        if (phase == 0) {
            speedX *= 0.99f;
            if (maskSprite) maskSprite->x = x;
            const float ground = GetGroundHeight();
            if (y + speedY <= ground) {
                if (o) o->PlayCharacterSe(2);
                y = ground;
                phase = 2;
                speedX = speedY = 0.0f;
                if (o) {
                    SpawnWith(920, x, y, facing, 1,
                              {o->debrisCounter, RandomFloat(70) + 10.0f, 1.0f}, 3);
                    o->debrisCounter = o->debrisCounter > 10.0f ? 0.0f : o->debrisCounter + 1.0f;
                }
                return true;
            }
        } else {
            ScaleVelocity(0.98f);
            scaleX *= 0.99f;
            if (FadeOut(10)) return true;
        }
        MoveStep();
        return true;
    }
    // The shadow: without its rock it fades as when the rock has landed.
    if (!parentObject) phase = 1;
    if (phase == 1) {
        SetScale(scaleX + 0.1f);
        if (FadeOut(10)) return true;
    } else {
        x = parentObject->x;
        y = GetGroundHeight();
        const float py = parentObject->y;
        if (py >= 255.0f) {
            SetAlpha(0);
        } else {
            SetAlpha(static_cast<uint8_t>(std::clamp(std::lround(255.0f - py), 0L, 255L)));
            SetScale((255.0f - py) * 0.5f / 255.0f + 1.0f);
        }
        if (parentObject->workCounters[0] == 2) phase = 1;
    }
    MoveStep();
    return true;
}

// ---- 930: the falling bullet ----

bool MorvelObject::Update930() {
    switch (sequenceIndex) {
        case 0:
            if (!fighter || fighter->health < 1) {
                End();
                return true;
            }
            CountHitAndRearm(5);
            speedY -= 0.075f;
            if (remainingHits < 1 || y <= GetGroundHeight()) {
                Emit3(930, 0.0f, 0.0f, 1.0f);
                Emit3(930, 0.0f, 0.0f, 3.0f);
                for (int32_t i = 0; i < 9; ++i) {
                    const float a = RandomFloat(360);
                    Emit3(930, a, RandomFloat(10) + 5.0f, 2.0f);
                }
                End();
                return true;
            }
            break;
        case 1:
            SetScale(scaleX + 0.05f);
            if (FadeGreenBlue(5)) return true;
            break;
        case 2:
            SetP(1, P(1) * 0.95f);
            VelocityFromParameters();
            if (actionTicks > 19 && FadeGreenBlue(10)) return true;
            break;
        case 3:
            SetScale(scaleX * 0.9f);
            if (FadeGreenBlue(15)) return true;
            break;
        default: break;
    }
    MoveStep();
    return true;
}

// ---- 940: the final pattern ----

void MorvelObject::StartFinalPart() {
    const int16_t s = sequenceIndex;
    const auto spin = [this] { workValues[1] = RandomInt(100) < 50 ? 1.0f : -1.0f; };
    switch (s) {
        case 1:
            rotationZ = RandomFloat(360);
            timeStopExemption = 1;
            SetAlpha(0);
            spin();
            SetScale(RandomFloat(10) * 0.1f + 0.5f);
            if (fighter) {
                x = fighter->x + facing * CosDeg(-P(0)) * P(1);
                y = fighter->y + SinDeg(-P(0)) * P(1);
            }
            return;
        case 2:
            VelocityFromParameters();
            rotationZ = P(0);
            scaleY = 0.1f;
            remainingHits = 1;
            Emit3(940, 0.0f, 0.0f, 5.0f);
            return;
        case 4: SetScale(RandomFloat(10) * 0.1f + 0.5f); return;
        case 7:
            scaleX = 40.0f;
            rotationZ = P(0);
            scaleY = 0.0f;
            workValues[0] = 1.0f;
            SpawnWith(940, x, y, facing, layer, {P(0), 0.0f, 6.0f}, 3, true);
            return;
        case 8:
            SetScale(RandomFloat(10) * 0.1f + 0.5f);
            rotationZ = RandomFloat(360);
            spin();
            return;
        case 9:
            rotationZ = P(0);
            remainingHits = 1;
            SpawnWith(940, x, y, facing, layer, {P(0), 0.0f, 11.0f}, 3, true);
            return;
        case 12: rotationZ = P(0); return;
        case 13:
            if (fighter) fighter->PlayCharacterSe(56);
            actionTicks = 0;
            SpawnWith(940, x + facing * CosDeg(-P(0)) * 100.0f, y + SinDeg(-P(0)) * 100.0f, facing,
                      layer, {P(0), 180.0f, 9.0f}, 3, true);
            return;
        default: return;
    }
}

void MorvelObject::Burst940() {
    Emit3(940, 0.0f, 0.0f, 3.0f);
    Emit3(940, 0.0f, 0.0f, 5.0f);
    for (int32_t i = 0; i < 2; ++i) {
        const float a = RandomFloat(360);
        Emit3(940, a, RandomFloat(10) + 5.0f, 4.0f);
    }
}

bool MorvelObject::Update940() {
    if (sequenceIndex == 0) return Update940Controller();
    return Update940Part();
}

// The controller rides with Morvel's 750; the pattern's phase is Morvel's
// actionWork5, and actionWork2 latches each phase's one-time step.
bool MorvelObject::Update940Controller() {
    Morvel* o = fighter;
    if (!o || o->actionId != 750) {
        End();
        return true;
    }
    FollowOwner(58, 107);
    const int32_t level = MatchLevel();
    const int16_t phase = o->actionWork5;
    const bool once = o->actionWork2 == 0;
    if (once) {
        o->actionWork2 = 1;
        actionTicks = 0;
        if (phase >= 2 && phase <= 4) {
            workCounters[0] = 0;
            workValues[0] = 0.0f;
        }
    }
    const auto child = [this](std::initializer_list<float> p) {
        SpawnWith(940, x, y, facing, 1, p, static_cast<int32_t>(p.size()), true);
    };
    switch (phase) {
        case 1:
            if (actionTicks % 2 == 0) {
                const float a = RandomFloat(360);
                child({a, RandomFloat(600) + 100.0f, 1.0f});
            }
            break;
        case 2:
            if (once) {
                static constexpr float kRings[4] = {1.0f, 3.0f, 4.0f, 5.0f};
                child({0.0f, 0.0f, 14.0f, kRings[level]});
            }
            break;
        case 3:
            if (once) {
                static constexpr float kLife[4] = {180.0f, 300.0f, 360.0f, 360.0f};
                const float a = RandomInt(100) < 51 ? 45.0f : 0.0f;
                const float turn = RandomInt(100) < 51 ? -4.0f : 4.0f;
                child({a, turn, 15.0f, 100.0f, kLife[level]});
                o->PlayCharacterSe(13);
            }
            break;
        case 4: {
            static constexpr float kTurn[4] = {0.0f, 0.5f, 0.75f, 1.0f};
            if (level > 0) HomeOnOpponent(0.0f, kTurn[level], 100.0f);
            int16_t& spread = workCounters[2];
            if (once && o->target) {
                workValues[1] = 0.0f;
                spread = 360;
                const Character* t = o->target;
                SetP(0, -Atan2Deg(t->y + 100.0f - y, facing * (t->x - x)));
            }
            const int32_t w = std::max<int32_t>(spread, 1);
            const float a = P(0) + static_cast<float>(w / 2) -
                            static_cast<float>(RandomInt(static_cast<uint32_t>(w)));
            SpawnWith(940, x, y, facing, 1, {a, RandomFloat(30) + 20.0f, 8.0f}, 3);
            spread = 10;
            break;
        }
        case 5:
        case 6:
            HomeOnOpponent(0.0f, 0.2f, 100.0f);
            if (once) {
                child({P(0), 0.0f, 13.0f});
                if (phase == 6 && level >= 2) child({0.0f, 0.0f, 14.0f, level == 2 ? 1.0f : 2.0f});
            }
            break;
        default: break;
    }
    rotationZ -= 23.0f;
    MoveStep();
    return true;
}

bool MorvelObject::Update940Part() {
    Morvel* o = fighter;
    const int16_t s = sequenceIndex;
    const bool stopped = !o || o->health < 1 || o->floatWork5 > 0.0f;
    const int32_t level = MatchLevel();
    switch (s) {
        case 1: {
            rotationZ += workValues[1];
            workValues[1] *= 0.99f;
            if (!parentObject) {
                FadeChannels(30, kFadeGreen | kFadeBlue, true);
                return true;
            }
            const float r = P(1);
            x = parentObject->x + facing * CosDeg(-P(0)) * r;
            y = parentObject->y + SinDeg(-P(0)) * r;
            SetP(1, r * 0.95f);
            if (workCounters[0] == 0) {
                if (Alpha() < 246) {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 10));
                } else {
                    SetAlpha(255);
                    workCounters[0] = 1;
                }
            } else if (P(1) <= 75.0f && FadeGreenBlue(15)) {
                return true;
            }
            break;
        }
        case 2:
            CountHitAndRearm(2);
            if (contactState != 0 || y <= GetGroundHeight() || stopped) {
                Burst940();
                End();
                return true;
            }
            if (EndOutside(-100.0f, 1380.0f, -1.0e30f, 960.0f)) return true;
            break;
        case 3:
            SetScale(scaleX + 0.05f);
            if (FadeGreenBlue(5)) return true;
            break;
        case 4:
            SetP(1, P(1) * 0.95f);
            VelocityFromParameters();
            if (actionTicks > 19 && FadeGreenBlue(10)) return true;
            break;
        case 5:
            SetScale(scaleX * 0.9f);
            if (FadeGreenBlue(15)) return true;
            break;
        case 6:
            if (!SitOnParentOrEnd()) return true;
            if (parentObject && parentObject->frameIndex >= 2) SetScale(scaleX * 0.98f);
            break;
        case 7:
            if (frameIndex < 2 && stopped) {
                remainingHits = 0;
                SetFrame(2);
                return true;
            }
            if (frameIndex == 0 && parentObject) {
                scaleY += 0.05f;
                if (scaleY > 1.5f) {
                    scaleY = 1.5f;
                    SetFrame(1);
                    remainingHits = 1;
                    return true;
                }
            } else if (frameIndex == 1 && parentObject) {
                CountHitAndRearm(0);
            } else if (frameIndex >= 2) {
                const int32_t g = static_cast<int32_t>(color >> 8 & 0xFFu);
                if (g < 10) {
                    End();
                    return true;
                }
                FadeChannels(10, kFadeGreen | kFadeBlue, false);
                scaleY *= 0.9f;
            }
            break;
        case 8:
            rotationZ += workValues[1];
            workValues[1] *= 0.99f;
            VelocityFromParameters();
            SetP(1, P(1) * 0.98f);
            if (actionTicks > 14 && FadeOut(10)) return true;
            if (EndOutside(-100.0f, 1380.0f, -280.0f, 1080.0f)) return true;
            break;
        case 9:
        case 10:
            if (parentObject) {
                rotationZ = P(0);
                x = parentObject->x + facing * CosDeg(-P(0)) * 100.0f;
                y = parentObject->y + SinDeg(-P(0)) * 100.0f;
            }
            if (workCounters[0] == 0) {
                if (stopped || static_cast<float>(actionTicks) > P(1)) {
                    workCounters[0] = 1;
                    return true;
                }
                if (actionTicks % 2 == 0) {
                    const float a = P(0) + 20.0f - RandomFloat(40);
                    SpawnWith(940, x, y, facing, 1, {a, RandomFloat(40) + 30.0f, 8.0f}, 3);
                }
                CountHitAndRearm(0);
                CountGuardAndRearm(0);
                morvel_steps::RearmEveryFourth(*this);
            } else {
                remainingHits = 0;
                scaleY *= 0.97f;
                if (FadeGreenBlue(10)) return true;
            }
            break;
        case 11: return GlowOnParent(12, 0.95f);
        case 12:
            SetScale(scaleX + 0.4f);
            if (FadeGreenBlue(10)) return true;
            break;
        case 13:
            HomeOnOpponent(0.0f, 0.2f, 100.0f);
            if (actionTicks > 239) {
                End();
                return true;
            }
            break;
        case 14: {
            if (!SitOnParentOrEnd()) return true;
            if (actionTicks % 10 == 0) {
                if (workValues[0] > P(3)) {
                    End();
                    return true;
                }
                if (o) o->PlayCharacterSe(1);
                for (int32_t i = 0; i < 16; ++i) {
                    const float a = 22.5f * static_cast<float>(i) - 3.0f * workValues[0];
                    SpawnWith(940, x + facing * CosDeg(-a) * 100.0f, y + SinDeg(-a) * 100.0f,
                              facing, 1, {a + 45.0f, 6.0f - workValues[0], 2.0f}, 3);
                }
                workValues[0] += 1.0f;
            }
            break;
        }
        case 15: {
            if (!o || o->health < 1 || static_cast<float>(actionTicks) >= P(4) ||
                !SitOnParentOrEnd()) {
                End();
                return true;
            }
            static constexpr int32_t kEvery[4] = {20, 10, 6, 4};
            if (actionTicks % kEvery[level] == 0) {
                for (int32_t i = 0; i < 4; ++i) {
                    const float a = 90.0f * static_cast<float>(i) - P(0);
                    SpawnWith(940, x + facing * CosDeg(-a) * P(3), y + SinDeg(-a) * P(3), facing, 1,
                              {a, P(3), 7.0f}, 3, true);
                }
                SetP(0, P(0) + P(1));
                SetP(3, P(3) + 6.0f);
            }
            break;
        }
        case 18:
            SetScale(scaleX + 0.35f);
            if (FadeGreenBlue(10)) return true;
            break;
        default: break;
    }
    MoveStep();
    return true;
}

// ---- 960, 961, 962: the ground columns ----

void MorvelObject::StartColumn() {
    if (g_displayedWeather == kWeatherRandom) color = (color & 0xFF0000FFu) | 0x00808000u;
    SetMaskSprite(989);
    if (maskSprite) {
        maskSprite->scaleX = 1.05f;
        maskSprite->scaleY = 1.0f;
        maskSprite->facing = facing;
        maskSprite->x = x;
        maskSprite->y = actionId == 962 && fighter ? -fighter->stageRise : 0.0f;
    }
    if (actionId == 962) {
        const float ground = GetGroundHeight();
        for (int32_t i = 0; i < 8; ++i)
            ColumnDust(45.0f * static_cast<float>(i) + RandomFloat(30), ground);
    }
}

void MorvelObject::ColumnDust(float angle, float py) {
    SpawnWith(815, x, py, facing, angle >= 0.0f && angle <= 180.0f ? 1 : -1, {angle, 20.0f, 4.0f},
              3);
}

// At the random weather the columns darken toward red and green 128 (the
// finale's columns not on its own stage); otherwise they light up again.
void MorvelObject::ColumnTint() {
    const bool dark =
        g_displayedWeather == kWeatherRandom && (actionId != 962 || g_currentStageId != 6);
    uint32_t rg[2] = {color >> 16 & 0xFFu, color >> 8 & 0xFFu};
    for (uint32_t& v : rg) v = dark ? (v <= 132 ? 128 : v - 5) : std::min<uint32_t>(v + 5, 255);
    color = (color & 0xFF0000FFu) | rg[0] << 16 | rg[1] << 8;
}

// The fighters' status step clears the ground outside weather 18, and their
// updates come before the columns': a column puts its height back first, or
// a fighter over it would see the bare floor and never land, while its
// movement keeps it on the column.
void MorvelObject::UpdateStatus() {
    if (alive && actionId >= 960 && actionId <= 962 && sequenceIndex >= 0 && sequenceIndex <= 7)
        WriteColumn(sequenceIndex, y);
}

bool MorvelObject::UpdateColumn() {
    const int16_t i = sequenceIndex;
    if (i > 7) {
        MoveStep();
        return true;
    }
    ColumnTint();
    Morvel* o = fighter;
    if (!o) {
        End();
        return true;
    }
    if (actionId == 962) {
        x = ColumnX(i);
        y = o->pillarHeights[i];
        WriteColumn(i, y);
        if (workCounters[1] == 0) {
            if (o->actionId == 99 && o->actionWork1 == 0 && actionTicks % 8 == 0)
                ColumnDust(RandomFloat(360), 0.0f);
            if (o->actionId != 99) {
                workCounters[1] = 1;
                ReleaseMaskSprite();
            }
        }
        AdvanceOrEnd();
        return true;
    }
    const bool hitsBothWays = actionId == 961;
    int16_t& endState = workCounters[4];
    if (endState == 1) {
        speedX = 0.0f;
        if (o->actionId == 99 && o->sequenceIndex > 4) {
            End();
            return true;
        }
    } else if (o->pillarsRaised == 0) {
        if (actionTicks % 8 == 0) ColumnDust(RandomFloat(360), 0.0f);
        speedY = std::min(speedY, 0.0f) - 0.25f;
        if (y <= 0.0f) {
            WriteColumn(i, 0.0f);
            y = 0.0f;
            speedY = 0.0f;
            const bool finaleCard = o->handCount == 1 && !o->hand.empty() &&
                                    o->hand.front().id >= 16 && o->hand.front().id <= 19;
            if (!hitsBothWays && finaleCard && g_currentStageId == 5) {
                endState = 1;
                return true;
            }
            End();
            return true;
        }
        WriteColumn(i, y);
        o->pillarHeights[i] = y;
    } else {
        if (maskSprite) maskSprite->y = -o->stageRise;
        const float target = o->pillarHeights[i];
        const auto dustRing = [this] {
            for (int32_t k = 0; k < 8; ++k)
                ColumnDust(45.0f * static_cast<float>(k) + RandomFloat(30), GetGroundHeight());
        };
        if (target > y) {
            if (workCounters[0] == 0) {
                contactState = 0;
                remainingHits = 1;
                workCounters[0] = 1;
                dustRing();
            }
            speedY = std::min((target - y) * 0.5f, 60.0f);
            if (speedY < 1.0f) {
                remainingHits = 0;
                speedY = 0.0f;
                workCounters[0] = 0;
                y = target;
            }
        } else if (target < y) {
            if (workCounters[0] == 0) {
                remainingHits = hitsBothWays ? 1 : 0;
                if (hitsBothWays) contactState = 0;
                workCounters[0] = 1;
                dustRing();
            }
            speedY = std::max((target - y) * 0.5f, -60.0f);
            if (speedY > -1.0f) {
                if (hitsBothWays) remainingHits = 0;
                speedY = 0.0f;
                workCounters[0] = 0;
                y = target;
            }
        }
        x = ColumnX(i);
        WriteColumn(i, y);
    }
    if (hitsBothWays) SetAlpha(y == 0.0f ? 0 : 255);
    y += speedY;
    AdvanceOrEnd();
    return true;
}
