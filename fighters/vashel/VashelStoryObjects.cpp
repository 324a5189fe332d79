// Vashel's story objects: the countdown keeper 940 of the final phase with
// its particles, target signs, strikes and shots (941) and its explosions
// (942); the guard effect 998 and the story-script object 999.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "common/fighters/vashel/VashelSteps.h"
#include "engine/MathUtil.h"
#include "fighters/vashel/Vashel.h"

namespace {

// Hold of the keeper's sequence 7 and 9 by the seconds left.
float HoldFactor7(int32_t s) {
    return s <= 10 ? 0.4f : s <= 30 ? 0.55f : s <= 40 ? 0.675f : s <= 50 ? 0.8f : 1.0f;
}
float HoldFactor9(int32_t s) {
    return s <= 15 ? 0.1f : s <= 35 ? 0.3f : s <= 45 ? 0.5f : s <= 55 ? 0.75f : 1.0f;
}

}  // namespace

bool VashelObject::FadeColour(int32_t step, bool strict) {
    if (strict ? Alpha() < step : Alpha() <= step) {
        End();
        return true;
    }
    const uint32_t n = static_cast<uint32_t>(step);
    uint32_t c = color;
    for (int k : {3, 1, 0}) {
        const uint32_t b = (c >> (8 * k)) & 0xFFu;
        c = (c & ~(0xFFu << (8 * k))) | (b >= n ? b - n : 0u) << (8 * k);
    }
    color = c;
    return false;
}

bool VashelObject::StartStoryObject() {
    const int32_t p2 = ParameterSequence();
    switch (actionId) {
        case 940:
            SelectSequence(p2);
            shadowOffset = -6.0f;
            shadow = 1;
            SetScale(0.1f);
            colorMode = 3;
            tintRed = tintGreen = tintBlue = 254;
            workCounters[4] = 40;
            return true;
        case 941:
            SelectSequence(p2);
            rotationZ = ParameterFloat(0);
            if (sequenceIndex == 0) {
                workValues[0] = 5.0f - RandomFloat(11);
                SetScale(RandomFloat(75) * 0.01f + 0.75f);
                rotationZ = RandomFloat(360);
            } else if (sequenceIndex >= 2) {
                remainingHits = 1;
                if (sequenceIndex == 5) VelocityFromParameters();
            }
            return true;
        case 942:
            SelectSequence(p2);
            if (sequenceIndex == 0) {
                if (fighter) fighter->PlayCharacterSe(25);
                const float s = RandomFloat(75) * 0.01f + 0.75f;
                SetScale(s);
                Spawn(942, x, y, {s, 0.15f, 1.0f});
                for (int i = 0; i < 6; ++i) {
                    const float a = RandomFloat(360);
                    const float v = RandomFloat(6) + 10.0f;
                    Spawn(942, x, y, {a, v, 2.0f});
                }
            } else if (sequenceIndex == 1) {
                SetScale(ParameterFloat(0));
            } else if (sequenceIndex == 2) {
                workValues[0] = 5.0f - RandomFloat(11);
                SetScale(RandomFloat(75) * 0.01f + 0.75f);
                rotationZ = RandomFloat(360);
            }
            return true;
        case 999:
            SelectSequence(p2);
            if (sequenceIndex == 0) {
                speedX = ParameterFloat(0);
                speedY = ParameterFloat(1);
            }
            return true;
        default: return false;
    }
}

bool VashelObject::UpdateStoryObject() {
    static constexpr ActionRow<VashelObject> kRows[] = {
        {940, 940, &VashelObject::UpdateKeeper940},
        {941, 941, &VashelObject::UpdateKeeperPiece941},
        {942, 942, &VashelObject::UpdateExplosion942},
        {998, 998, &VashelObject::UpdateGuardEffect998},
        {999, 999, &VashelObject::UpdateScriptObject999},
    };
    return RunActionRow(*this, kRows);
}

void VashelObject::KeeperRing(int32_t n, float d, float b) {
    for (int32_t i = 0; i < n; ++i) {
        const float a = RandomFloat(10) + d * static_cast<float>(i);
        const float s = RandomFloat(25) * 0.1f + b;
        Spawn(941, x + facing * CosDeg(-a) * s * 10.0f, y + SinDeg(-a) * s * 3.0f, {a, s, 0.0f},
              SinDeg(-a) > 0.0f ? -1 : 1);
    }
}

void VashelObject::UpdateKeeper940() {
    Vashel* v = fighter;
    if (!v) {
        End();
        return;
    }
    const bool opponentUp = target && target->health > 0;
    const int32_t level = Vashel::Difficulty();
    if (sequenceIndex >= 6 && sequenceIndex <= 11) {
        speedY = y <= 30.0f ? std::min(speedY + 0.01f, 1.5f) : std::max(speedY - 0.01f, -1.5f);
        if (opponentUp) --v->countdownFrames;
        if (v->countdownFrames <= 0) {
            --v->displayCounter;
            v->countdownFrames = 60;
            if (v->displayCounter >= 0 && v->displayCounter <= 9) {
                PlaySystemSe(74);
                const int32_t flash[3] = {FloatParameter(0.0f), FloatParameter(0.0f),
                                          FloatParameter(6.0f)};
                SpawnObject(kObjectCounter, 320.0f, 130.0f, 1, 3, flash, 3);
            }
        }
        if (v->displayCounter <= 0) {
            ShakeCamera(3.0f);
            if (++workCounters[3] >= workCounters[4]) {
                const float dy = RandomFloat(500);
                const float dx = 150.0f - RandomFloat(300);
                Spawn(942, x + dx, y + dy, {0.0f, 0.0f, 0.0f});
                workCounters[4] = static_cast<int16_t>(std::max(workCounters[4] - 3, 10));
                workCounters[3] = 0;
            }
            if (v->displayCounter <= -8) {
                v->PlayCharacterSe(21);
                End();
                return;
            }
        }
    }
    switch (sequenceIndex) {
        case 5:
            if (workCounters[0] == 0) {
                scaleX += 0.005f;
                scaleY += 0.005f;
                if (scaleX >= 1.0f) {
                    SetScale(1.0f);
                    workCounters[0] = 1;
                    actionTicks = 0;
                } else if (actionTicks % 15 == 0) {
                    KeeperRing(12, 30.0f, 10.0f);
                }
                if (tintRed <= 1) {
                    colorMode = 0;
                } else {
                    tintRed = static_cast<uint8_t>(tintRed - 2);
                    tintGreen = tintBlue = tintRed;
                }
            }
            if (workCounters[0] == 1 && actionTicks >= 30) {
                v->displayCounter = 60;
                v->countdownFrames = 60;
                NextSequence();
                workValues[2] = target ? target->x : x;
                return;
            }
            break;
        case 6: speedX = facing * (workValues[2] - x) * 0.05f; break;
        case 7: {
            speedX = facing * (workValues[2] - x) * 0.05f;
            static constexpr float kHold[4] = {150.0f, 120.0f, 90.0f, 60.0f};
            workCounters[0] =
                static_cast<int16_t>(TruncToInt32(kHold[level] * HoldFactor7(v->displayCounter)));
            if (actionTicks >= workCounters[0]) {
                NextSequence();
                return;
            }
            break;
        }
        case 8: speedX = 0.0f; break;
        case 9: {
            static constexpr float kHold[4] = {35.0f, 30.0f, 25.0f, 20.0f};
            workCounters[0] =
                static_cast<int16_t>(TruncToInt32(kHold[level] * HoldFactor9(v->displayCounter)));
            if (actionTicks >= workCounters[0]) {
                NextSequence();
                return;
            }
            break;
        }
        case 11:
            if (v->displayCounter >= 1 && opponentUp) {
                workValues[2] = target->x;
                SelectSequence(6);
                return;
            }
            break;
        default: break;
    }
    Move();
    if (AdvanceOrEnd()) return;
    if (sequenceIndex == 7 && EnteredSequence() && target) {
        float m = 0.0f;
        if (workCounters[4] == 0) {
            m = RandomFloat(45);
            workCounters[4] = 1;
        } else {
            m = RandomFloat(45) + 40.0f;
            workCounters[4] = 0;
        }
        int32_t raw[3] = {FloatParameter(m), FloatParameter(1.0f), FloatParameter(1.0f)};
        SpawnChildObject(941, target->x, target->y + 100.0f, facing, 1, raw, 3);
        SpawnChildObject(941, target->x, target->y + 100.0f, static_cast<int8_t>(-facing), 1, raw,
                         3);
    }
    if (sequenceIndex == 8 && frameIndex == 1 && frameTimer == 0) {
        v->PlayCharacterSe(38);
        KeeperRing(20, 18.0f, 17.5f);
    }
    if (sequenceIndex == 8 && frameIndex == 2 && frameTimer == 0) {
        static constexpr int16_t kLate[4] = {0, 10, 20, 40};
        static constexpr int16_t kMid[4] = {0, 5, 10, 20};
        const int32_t s = v->displayCounter;
        workCounters[1] = s <= 20 ? kLate[level] : s <= 40 ? kMid[level] : 0;
        for (int32_t i = 0; i < workCounters[1]; ++i) {
            const float a = RandomFloat(360);
            const float speed = RandomFloat(20) * 0.1f + 3.0f;
            Spawn(941, x, y + 255.0f, {a, speed, 5.0f});
        }
    }
}

void VashelObject::UpdateKeeperPiece941() {
    switch (sequenceIndex) {
        case 0:
            rotationZ += workValues[0];
            workValues[0] *= 0.98f;
            SetScale(scaleX + 0.03f);
            if (Alpha() < 8) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 6));
            VelocityFromParameters();
            speedY *= 0.15f;
            Move();
            break;
        case 1: {
            scaleX += ParameterFloat(1);
            SetParameterFloat(1, ParameterFloat(1) * 0.97f);
            scaleY *= 0.99f;
            if (!parentObject || parentObject->sequenceIndex == 11) {
                End();
                return;
            }
            if (parentObject->sequenceIndex == 8 && parentObject->frameIndex == 2) {
                static constexpr float kStrike[4] = {2.0f, 2.0f, 3.0f, 4.0f};
                Spawn(941, x, y, {rotationZ, 0.0f, kStrike[Vashel::Difficulty()]});
                End();
                return;
            }
            Move();
            break;
        }
        case 2:
        case 3:
        case 4:
            scaleX += 0.02f;
            if (actionTicks >= 10) {
                remainingHits = 0;
                scaleY *= 0.98f;
                if (FadeOut(5)) return;
            }
            Move();
            break;
        case 5:
            if (fighter && fighter->displayCounter <= 0) workCounters[0] = 1;
            if (workCounters[0] == 0 && (actionTicks >= 180 || remainingHits <= 0)) {
                workCounters[0] = 1;
                remainingHits = 0;
            }
            if (workCounters[0] == 1) {
                SetScale(scaleX * 0.95f);
                if (FadeOut(5)) return;
            }
            Move();
            break;
        default: break;
    }
    if (AdvanceFrame()) End();
}

void VashelObject::UpdateExplosion942() {
    switch (sequenceIndex) {
        case 0:
            if (actionTicks >= 10) {
                SetScale(scaleX * 0.98f);
                if (FadeColour(6)) return;
            }
            Move();
            break;
        case 1:
            SetScale(scaleX + ParameterFloat(1));
            SetParameterFloat(1, 0.1455f);
            if (FadeColour(6)) return;
            Move();
            break;
        case 2:
            rotationZ += workValues[0];
            workValues[0] *= 0.995f;
            SetScale(scaleX + 0.01f);
            SetParameterFloat(1, std::max(ParameterFloat(1) * 0.97f, 1.0f));
            if (FadeColour(7)) return;
            VelocityFromParameters();
            Move();
            break;
        default: break;
    }
    if (AdvanceFrame()) End();
}

void VashelObject::UpdateGuardEffect998() {
    if (!fighter) {
        End();
        return;
    }
    if (sequenceIndex == 0) {
        const int32_t a = fighter->actionId;
        const float ex = fighter->x + 60.0f * facing;
        if (a >= 154 && a <= 157) {
            x = ex;
            y = fighter->y + 60.0f;
        } else if (a >= 150 && a <= 153) {
            x = ex;
            y = fighter->y + 110.0f;
        } else if (a == 158) {
            x = ex;
            y = fighter->y + 100.0f;
        } else {
            NextSequence();
            fighter->fighterFlags[1] = 0;
        }
    } else if (sequenceIndex == 1) {
        if (FadeColour(10)) return;
    }
    if (AdvanceFrame()) End();
}

void VashelObject::UpdateScriptObject999() {
    Vashel* v = fighter;
    vashel_steps::StoryObjectStep(*this, v ? &v->fighterWord1 : nullptr,
                                  v ? &v->fighterWord : nullptr);
}
