// The object actions every fighter's object class shares (1002..1260): the
// set-up at each new action and the rule of each frame, per sequence.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "battle/CharacterObject.h"
#include "battle/ShellSeam.h"
#include "common/battle/Environment.h"
#include "engine/MathUtil.h"

namespace {

// rnd (n) - k as a signed value.
float RndMinus(uint32_t n, int32_t k) {
    return static_cast<float>(static_cast<int32_t>(RandomInt(n)) - k);
}

// a / b, or 0 when the divisor is not positive (a gauge not yet set up).
float Ratio(float a, float b) { return b > 0.0f ? a / b : 0.0f; }

uint8_t Trunc8(float v) { return static_cast<uint8_t>(static_cast<int32_t>(v)); }

int32_t HudHideCounter() {
    return g_battleWorldSeam.hudHideCounter ? g_battleWorldSeam.hudHideCounter() : 0;
}

}  // namespace

void CharacterObjectExBase::FadeIn(int32_t a) {
    const int32_t alpha = Alpha();
    if (alpha > 255 - a) {
        SetAlpha(255);
        Phase() = 1;
    } else {
        SetAlpha(static_cast<uint8_t>(alpha + a));
    }
}

void CharacterObjectExBase::FollowClamped() {
    if (!objectOwner) return;
    x = std::clamp(objectOwner->x, 0.0f, 1280.0f);
    y = std::max(objectOwner->y + 100.0f, 100.0f);
}

void CharacterObjectExBase::SetFrameClamped(int32_t n) {
    // Counters past the digits the data holds show the last frame.
    SetFrame(std::clamp<int32_t>(n, 0, std::max<int32_t>(frameCount - 1, 0)));
}

// ---- Set-up -----------------------------------------------------------------------

void CharacterObjectExBase::ClearActionWork(bool counterHits) {
    speedX = speedY = 0.0f;
    std::fill(std::begin(workValues), std::end(workValues), 0.0f);
    std::fill(std::begin(workCounters), std::end(workCounters), int16_t{0});
    hitCounter = clashCounter = 0;
    remainingHits = 0;
    if (counterHits) counterHitCharges = 0;
}

void CharacterObjectExBase::ResetForAction() {
    std::fill(std::begin(workValues), std::end(workValues), 0.0f);
    std::fill(std::begin(workCounters), std::end(workCounters), int16_t{0});
    SetScale(1.0f);
    counterHitCharges = 0;
    remainingHits = 0;
    contactState = 0;

    switch (actionId) {
        case kObjectTimeStopOverlay:
            SelectParameterSequence();
            timeStopExemption = 1;
            SetAlpha(0);
            break;
        case kObjectAura:
            SelectParameterSequence();
            if (sequenceIndex == 1) remainingHits = 1;
            break;
        case kObjectHomingShot:
            SelectParameterSequence();
            if (sequenceIndex == 1) {
                rotationZ = RandomFloat(360);
                remainingHits = 1;
                SetScale(0.9f + 0.01f * RandomFloat(20));
            } else if (sequenceIndex == 2 || sequenceIndex == 3) {
                rotationZ = RandomFloat(360);
                SetScale(0.75f + 0.01f * RandomFloat(50));
            }
            break;
        case kObjectGrowingFlash: SelectParameterSequence(); break;
        case kObjectBlast:
            SelectParameterSequence();
            if (sequenceIndex == 1) {
                Phase() = 0;
                SetScale(0.0f);
                for (int i = 0; i < 12; ++i) {
                    const float a = -RandomFloat(180);
                    const float speed = 13.0f + 0.1f * RandomFloat(75);
                    Spawn3(kObjectBlast, x, y, facing, 1, a, speed, 3.0f);
                }
            } else if (sequenceIndex == 2) {
                SetAlpha(0);
                workValues[0] = RndMinus(9, 4);
                rotationZ = RandomFloat(360);
                SetScale(0.75f + 0.01f * RandomFloat(50));
            } else if (sequenceIndex == 3) {
                rotationZ = RandomFloat(360);
                SetScale(0.75f + 0.01f * RandomFloat(50));
                VelocityFromParameters();
            }
            break;
        case kObjectFallingMass:
            SelectParameterSequence();
            if (sequenceIndex == 7) {
                remainingHits = 1;
            } else if (sequenceIndex == 8) {
                workValues[0] = RndMinus(9, 4);
                rotationZ = RandomFloat(360);
                SetScale(0.75f + 0.01f * RandomFloat(50));
            }
            break;
        case kObjectWeatherDust:
            SelectParameterSequence();
            if (sequenceIndex == 0) {
                SetAlpha(0);
                Phase() = 0;
            } else if (sequenceIndex == 1) {
                SetAlpha(0);
                workValues[0] = 0.1f * RandomFloat(30) - 1.5f;
                scaleX = 0.5f + 0.1f * RandomFloat(10);
                scaleY = 0.5f + 0.1f * RandomFloat(10);
            }
            break;
        case kObjectSpecialGauge:
            SelectParameterSequence();
            timeStopExemption = 1;
            screenSpace = 1;
            if (sequenceIndex == 0) {
                Spawn3(kObjectSpecialGauge, x, y, 1, 2, 0.0f, 0.0f, 1.0f);
            } else if (sequenceIndex == 2 && attackFrame) {
                centreX = static_cast<float>(attackFrame->anchorPoints[2].x);
                centreY = static_cast<float>(attackFrame->anchorPoints[2].y);
            }
            break;
        case kObjectStateEmblem:
            SelectParameterSequence();
            timeStopExemption = 1;
            if (sequenceIndex == 1) {
                SetAlpha(0);
                SpawnChild3(kObjectStateEmblem, x, y, 1, 2, 0.0f, 0.0f, 4.0f);
            }
            break;
        case kObjectCounter: {
            SelectParameterSequence();
            timeStopExemption = 1;
            screenSpace = 1;
            if (!objectOwner || objectOwner->health <= 0) {
                End();
                break;
            }
            const int32_t counter = objectOwner->displayCounter;
            if (sequenceIndex == 0) {
                Spawn3(kObjectCounter, x, y + 10.0f, 1, 3, 0.0f, 0.0f, 1.0f);
                Spawn3(kObjectCounter, x, y + 10.0f, 1, 3, 0.0f, 0.0f, 3.0f);
            } else if (sequenceIndex == 1) {
                if (counter <= 10) SelectSequence(2);
                if (counter >= 0) SetFrameClamped(counter / 10);
            } else if (sequenceIndex == 3) {
                if (counter <= 10) {
                    SelectSequence(4);
                    x -= 17.0f;
                }
                if (counter >= 0) SetFrameClamped(counter % 10);
            } else if (sequenceIndex == 6) {
                SetScale(0.5f);
                workValues[0] = 0.25f;
            }
            break;
        }
        case kObjectFade:
        case kObjectFadeAlike:
            if (ParameterFloat(3) != 0.0f) SelectSequence(static_cast<int32_t>(ParameterFloat(3)));
            screenSpace = 1;
            timeStopExemption = 1;
            SetAlpha(0);
            break;
        case kObjectSpinningFlash:
            SetAlpha(0);
            SetScale(0.75f + 0.01f * RandomFloat(50));
            rotationY = RandomFloat(360);
            timeStopExemption = 1;
            break;
        default: break;
    }
}

// ---- Frames -------------------------------------------------------------------------

void CharacterObjectExBase::HandleCommonAction() {
    switch (actionId) {
        case kObjectTimeStopOverlay: UpdateOverlay(); break;
        case kObjectAura: UpdateAura(); break;
        case kObjectHomingShot: UpdateHomingShot(); break;
        case kObjectGrowingFlash:
            if (sequenceIndex == 1) SetScale(scaleX + 0.15f);
            AdvanceOrEnd();
            break;
        case kObjectBlast: UpdateBlast(); break;
        case kObjectFallingMass: UpdateFallingMass(); break;
        case kObjectWeatherDust: UpdateWeatherDust(); break;
        case kObjectSpecialGauge: UpdateSpecialGauge(); break;
        case kObjectStateEmblem: UpdateStateEmblem(); break;
        case kObjectCounter: UpdateCounter(); break;
        case kObjectFade:
        case kObjectFadeAlike: UpdateFade(); break;
        case kObjectSpinningFlash:
            rotationY += 4.0f;
            SetScale(scaleX + 0.01f);
            if (Phase() == 0)
                FadeIn(10);
            else
                FadeOut(10);
            break;
        default: break;
    }
}

void CharacterObjectExBase::UpdateOverlay() {
    const int16_t greyscale = objectOwner ? objectOwner->timeStopDisplayTimer : 0;
    if (greyscale <= 0 || Phase() != 0) {
        Phase() = 1;
    } else if (Alpha() < 220) {
        SetAlpha(static_cast<uint8_t>(Alpha() + 25));
    } else {
        SetAlpha(255);
    }
    if (Phase() == 1) {
        if (Alpha() <= 10)
            End();
        else
            SetAlpha(static_cast<uint8_t>(Alpha() - 10));
    }
}

void CharacterObjectExBase::UpdateAura() {
    if (sequenceIndex == 1) {
        if (Phase() == 0) {
            if (contactState != 0) {
                contactState = 0;
                remainingHits = 1;
            }
            if (actionTicks >= 180) Phase() = 1;
            if (objectOwner) {
                x = objectOwner->x;
                y = objectOwner->y;
                facing = objectOwner->facing;
            }
        } else {
            remainingHits = 0;
            const uint8_t before = Alpha();
            FadeOut(15);
            if (Alpha() != before) {
                // Blue and green fall with the alpha: the aura turns red.
                const uint32_t b = color & 0xFF, g = (color >> 8) & 0xFF;
                const uint32_t nb = b > 15 ? b - 15 : 0, ng = g > 15 ? g - 15 : 0;
                color = (color & 0xFFFF0000u) | ng << 8 | nb;
            }
        }
    }
    AdvanceFrame();
}

void CharacterObjectExBase::UpdateHomingShot() {
    if (sequenceIndex == 1) {
        if (Phase() == 0) {
            HomeOnOpponent(0.0f, 2.0f, 100.0f);
            SetParameterFloat(1, ParameterFloat(1) * 0.95f);
            if (ParameterFloat(1) <= 1.0f) {
                Phase() = 1;
                HomeOnOpponent(0.0f, 180.0f, 100.0f);
            }
        } else {
            HomeOnOpponent(0.0f, 1.0f, 100.0f);
            SetParameterFloat(1, ParameterFloat(1) + 0.25f);
        }
        if (actionTicks % 3 == 0) {
            const float speed = 4.0f + 0.1f * RandomFloat(30);
            const float r1 = RandomFloat(40);
            const float r2 = RandomFloat(40);
            Spawn3(kObjectHomingShot, x + 20.0f - r2, y + 20.0f - r1, facing, 1, 0.0f, speed, 2.0f);
        }
        VelocityFromParameters();
        // Five contacts are absorbed (counted before this one); the sixth bursts.
        if (contactState == 6) {
            if (hitCounter < 5) {
                ++remainingHits;
                contactState = 0;
            }
            ++hitCounter;
        }
        if (contactState != 0) {
            for (int i = 0; i < 6; ++i) {
                const float a = RandomFloat(360);
                const float speed = 4.0f + RandomFloat(7);
                Spawn3(kObjectHomingShot, x, y, facing, 1, a, speed, 3.0f);
            }
            End();
            return;
        }
        OutOfFieldTest();
        Move();
        AdvanceFrame();
        if (actionTicks % 4 == 0) SetScale(0.9f + 0.01f * RandomFloat(20));
        return;
    }
    if (sequenceIndex == 2) {
        speedY += 0.5f;
        SetScale(scaleX * 0.98f);
        FadeOut(10);
    } else if (sequenceIndex == 3) {
        SetParameterFloat(1, ParameterFloat(1) * 0.97f);
        workValues[0] += 0.25f;
        VelocityFromParameters();
        speedY += workValues[0];
        SetScale(scaleX * 0.98f);
        FadeOut(10);
    }
    OutOfFieldTest();
    Move();
    AdvanceFrame();
}

void CharacterObjectExBase::UpdateBlast() {
    switch (sequenceIndex) {
        case 1:
            if (Phase() == 0) {
                workValues[0] += 2.0f;
                if (workValues[0] > 90.0f) {
                    workValues[0] = 90.0f;
                    remainingHits = 1;
                }
                if (contactState == 6) {
                    ++hitCounter;
                    ++remainingHits;
                    contactState = 0;
                }
                if (actionTicks >= 300 || contactState != 0) {
                    Phase() = 1;
                    remainingHits = 0;
                }
                if (actionTicks % 60 == 0) {
                    for (int i = 0; i < 12; ++i) {
                        const float a = 30.0f * static_cast<float>(i) + RandomFloat(20);
                        const float speed = 12.0f + 0.1f * RandomFloat(30);
                        const int8_t l = SinDeg(-a) > 0.0f ? -1 : 1;
                        Spawn3(kObjectBlast, x, y, facing, l, a, speed, 2.0f);
                    }
                }
                SetScale(SinDeg(workValues[0]));
            } else {
                SetScale(scaleX * 0.99f);
                FadeOut(7);
            }
            break;
        case 2:
            if (Phase() == 0)
                FadeIn(10);
            else
                FadeOut(10);
            SetScale(scaleX + 0.005f);
            rotationZ += workValues[0];
            workValues[0] *= 0.98f;
            SetParameterFloat(1, ParameterFloat(1) * 0.97f);
            VelocityFromParameters();
            x += static_cast<float>(facing) * speedX;
            y += 0.2f * speedY;
            break;
        case 3:
            rotationZ += workValues[0];
            speedY -= 0.2f;
            speedX *= 0.99f;
            SetScale(scaleX * 0.98f);
            FadeOut(6);
            Move();
            break;
        default: break;
    }
    AdvanceOrEnd();
}

void CharacterObjectExBase::UpdateFallingMass() {
    switch (sequenceIndex) {
        case 1: {
            speedY -= 0.15f;
            const float ground = GetGroundHeight();
            const bool floats = objectOwner && objectOwner->floating;
            if (ground >= y + speedY && !floats) {
                y = ground;
                speedY = 0.0f;
                NextSequence();
                Spawn3(kObjectFallingMass, 640.0f, y, facing, 1, 0.0f, 0.0f, 7.0f);
                for (int i = 0; i < 18; ++i) {
                    const float a = 20.0f * static_cast<float>(i) + RandomFloat(10);
                    const float speed = 15.0f + RandomFloat(7);
                    const int8_t l = SinDeg(-a) > 0.0f ? -1 : 1;
                    Spawn3(kObjectFallingMass, x + 200.0f * CosDeg(a), y + 40.0f * SinDeg(-a),
                           facing, l, a, speed, 8.0f);
                }
                ShakeCamera(20.0f);
                PlaySystemSe(71);
                return;
            }
            if (y <= -800.0f) {
                End();
                return;
            }
            break;
        }
        case 3:
            if (actionTicks >= 60) {
                NextSequence();
                return;
            }
            break;
        case 5:
            speedY -= gravity;
            if (speedY < 0.0f) {
                SetMaskSprite(1099);
                if (maskSprite) {
                    maskSprite->x = x + 640.0f * static_cast<float>(facing);
                    maskSprite->y = 0.0f;
                    maskSprite->scaleX = 40.0f;
                    maskSprite->scaleY = 20.0f;
                    maskSprite->facing = facing;
                }
            }
            if (y <= -600.0f) {
                End();
                return;
            }
            break;
        case 7:
            if (actionTicks >= 10) {
                End();
                return;
            }
            break;
        case 8:
            if (Phase() == 0)
                FadeIn(10);
            else
                FadeOut(6);
            SetScale(scaleX + 0.005f);
            rotationZ += workValues[0];
            workValues[0] *= 0.98f;
            SetParameterFloat(1, ParameterFloat(1) * 0.97f);
            VelocityFromParameters();
            speedY *= 0.2f;
            break;
        default: break;
    }
    if (alive == 0) return;
    Move();
    if (AdvanceFrame()) {
        End();
        return;
    }
    if (EnteredSequence()) {
        if (sequenceIndex == 5) {
            speedY = 10.0f;
            gravity = 0.5f;
        } else if (sequenceIndex == 7) {
            End();
        }
    }
}

void CharacterObjectExBase::UpdateWeatherDust() {
    if (sequenceIndex == 0) {
        if (Phase() == 0) {
            if (workValues[1] == 0.0f) {
                const int32_t alpha = Alpha();
                if (alpha > 255 - 20) {
                    SetAlpha(255);
                    workValues[1] = 1.0f;
                } else {
                    SetAlpha(static_cast<uint8_t>(alpha + 20));
                }
            } else {
                SetAlpha(static_cast<uint8_t>(192 +
                                              static_cast<int32_t>(63.0f * CosDeg(workValues[1]))));
                workValues[1] += 2.0f;
            }
            if (objectOwner && objectOwner->absorbFlag) {
                x = objectOwner->x;
                y = 0.0f;
            } else {
                Phase() = 1;
            }
            if (actionTicks % 20 == 0) {
                const float r1 = RandomFloat(200);
                const float r2 = RandomFloat(200);
                Spawn3(kObjectWeatherDust, x + 100.0f - r2, y + 150.0f + r1, facing, 1, 0.0f, 0.0f,
                       1.0f);
            }
        } else {
            scaleX *= 0.98f;
            FadeOut(10);
        }
    } else if (sequenceIndex == 1) {
        rotationZ += workValues[0];
        speedY -= 0.1f;
        scaleX *= 0.98f;
        scaleY *= 0.98f;
        if (Phase() == 0)
            FadeIn(20);
        else
            FadeOut(8);
        Move();
    }
    AdvanceOrEnd();
}

void CharacterObjectExBase::UpdateSpecialGauge() {
    CharacterEx* o = objectOwner;
    if (!o) {
        End();
        return;
    }
    const float maxHealthF = static_cast<float>(o->maxHealth);
    const float healthRatio =
        Ratio(static_cast<float>(o->maxHealth) - static_cast<float>(o->damageTally), maxHealthF);
    auto burst = [&] { Spawn3(kObjectSpecialGauge, x, y, 1, 2, 0.0f, 0.0f, 2.0f); };
    switch (sequenceIndex) {
        case 0:
            if (Phase() == 0) {
                if (frameIndex != 0) SetFrame(0);
                if (healthRatio <= 0.33f) {
                    colorMode = kColorModeSolid;
                    tintBlue = tintGreen = 0;
                    tintRed = Trunc8(128.0f - 127.0f * CosDeg(workValues[0]));
                    workValues[0] += 8.0f;
                } else {
                    colorMode = kColorModePlain;
                    workValues[0] = 0.0f;
                }
                if (o->gaugeMode == 2) {
                    if (frameIndex != 1) SetFrame(1);
                    burst();
                    if (o->health <= 0) {
                        End();
                    } else {
                        Phase() = 1;
                        workValues[0] = 0.0f;
                        return;
                    }
                } else {
                    SetScale(1.0f);
                }
            } else {
                if (frameIndex != 1) SetFrame(1);
                colorMode = kColorModePlain;
                if (o->gaugeMode != 2) {
                    workValues[0] = 0.0f;
                    Phase() = 0;
                }
                if (o->gaugeMode == 2 && o->health <= 0) {
                    burst();
                    End();
                } else {
                    SetScale(1.0f);
                }
            }
            break;
        case 1: {
            float t;
            if (Phase() == 0) {
                if (o->gaugeMode == 2) {
                    if (o->health > 0) {
                        Phase() = 1;
                        workValues[0] = 0.0f;
                        return;
                    }
                    End();
                    return;
                }
                t = std::clamp(healthRatio * 266.0f, 0.0f, 266.0f);
                colorMode = kColorModeSolid;
                workValues[0] += 4.0f;
            } else {
                if (o->gaugeMode == 2 && o->health <= 0) End();
                if (o->gaugeMode != 2) {
                    Phase() = 0;
                    workValues[0] = 0.0f;
                }
                const float gmax = static_cast<float>(o->gaugeMaximum);
                t = std::clamp(Ratio(gmax - static_cast<float>(o->gaugeValue), gmax) * 266.0f, 0.0f,
                               266.0f);
                colorMode = kColorModeSolid;
                workValues[0] += 32.0f;
            }
            tintBlue = tintGreen = tintRed = Trunc8(64.0f - 64.0f * CosDeg(workValues[0]));
            float& w1 = workValues[1];
            w1 += (t - w1) * 0.25f;
            if (std::fabs(t - w1) <= 1.0f) w1 = t;
            break;
        }
        case 2: SetScale(scaleX + 0.1f); break;
        default: break;
    }
    if (AdvanceFrame()) End();
    if (sequenceIndex == 1) SetSourceRect(0.0f, 0.0f, workValues[1], 8.0f);
    if (sequenceIndex == 3 && EnteredSequence()) End();
}

void CharacterObjectExBase::UpdateStateEmblem() {
    const int16_t state = objectOwner ? objectOwner->emblemState : 0;
    const float gaugeRatio = objectOwner ? Ratio(static_cast<float>(objectOwner->gaugeValue),
                                                 static_cast<float>(objectOwner->gaugeMaximum))
                                         : 0.0f;
    float& w0 = workValues[0];
    float& w1 = workValues[1];
    const int16_t seq = sequenceIndex;
    // Every frame, whatever the phase.
    switch (seq) {
        case 1:
            rotationZ += 1.0f;
            w0 += 1.0f;
            rotationX = CosDeg(w0) * w1;
            rotationY = SinDeg(w0) * w1;
            w1 = CosDeg(0.5f * w0) * 30.0f;
            break;
        case 2:
            rotationZ += 2.0f;
            rotationX = rotationY = 0.0f;
            break;
        case 3:
            rotationZ += 3.0f;
            w0 += 2.0f;
            w1 = CosDeg(0.5f * w0) * 45.0f;
            break;
        case 4:
        case 5:
        case 6:
            rotationZ += static_cast<float>(seq - 3);
            w0 += 1.0f;
            break;
        default: break;
    }
    if (Phase() == 0) {
        switch (seq) {
            case 1:
                FollowClamped();
                if (state >= 3) {
                    if (Alpha() < 25) {
                        SetScale(1.5f);
                        SetAlpha(0);
                        SelectSequence(3);
                        return;
                    }
                    SetScale(scaleX - 0.05f);
                    FadeOut(25);
                } else if (state == 2) {
                    rotationX = rotationY = 0.0f;
                    SetAlpha(0);
                    SelectSequence(3);
                    return;
                } else if (state == 1) {
                    SetScale(1.0f);
                    SetAlpha(Alpha() >= 245 ? 255 : static_cast<uint8_t>(Alpha() + 10));
                } else {
                    Phase() = 1;
                }
                break;
            case 2:
                FollowClamped();
                if (state == 1) {
                    if (Alpha() < 25) {
                        SetScale(1.0f);
                        w0 = w1 = 0.0f;
                        SetAlpha(0);
                        SelectSequence(1);
                        return;
                    }
                    SetScale(std::max(scaleX - 0.05f, 1.0f));
                    FadeOut(25);
                } else if (state == 2) {
                    rotationX = rotationY = 0.0f;
                    SetAlpha(0);
                    SelectSequence(3);
                    return;
                } else if (state >= 3) {
                    SetScale(std::max(scaleX - 0.05f, 1.0f));
                    SetAlpha(Alpha() >= 205 ? 255 : static_cast<uint8_t>(Alpha() + 50));
                } else {
                    Phase() = 1;
                }
                break;
            case 3:
                FollowClamped();
                if (state == 1) {
                    if (Alpha() < 25) {
                        SetScale(1.0f);
                        w0 = w1 = 0.0f;
                        SetAlpha(0);
                        SelectSequence(1);
                        return;
                    }
                    SetScale(1.0f);
                    FadeOut(25);
                } else if (state >= 3) {
                    if (Alpha() < 25) {
                        SetScale(1.0f);
                        SetAlpha(0);
                        SelectSequence(2);
                    } else {
                        SetAlpha(static_cast<uint8_t>(Alpha() - 25));
                    }
                    return;
                } else if (state == 2) {
                    SetAlpha(255);
                    SetScale(gaugeRatio * 0.5f + 1.0f);
                } else {
                    Phase() = 1;
                }
                break;
            case 4:
            case 5:
            case 6: {
                // The second layer copies its parent; a released parent clears the link.
                const CharacterObject* p = objectParent;
                if (!p) {
                    End();
                    return;
                }
                Phase() = p->workCounters[0];
                x = p->x;
                y = p->y;
                SetAlpha(p->Alpha());
                if (seq == 4) {
                    rotationY = p->rotationX;
                    rotationX = p->rotationY;
                    scaleX = p->scaleX;
                    scaleY = p->scaleY;
                    if (p->sequenceIndex == 2)
                        SelectSequence(5);
                    else if (p->sequenceIndex == 3)
                        SelectSequence(6);
                } else if (seq == 5) {
                    rotationX = p->rotationX;
                    rotationY = p->rotationY;
                    scaleX = p->scaleX;
                    scaleY = p->scaleY;
                    if (p->sequenceIndex == 1)
                        SelectSequence(4);
                    else if (p->sequenceIndex == 3)
                        SelectSequence(6);
                } else {
                    rotationY = p->rotationX;
                    rotationX = p->rotationY;
                    SetScale(gaugeRatio + 1.0f);
                    if (p->sequenceIndex == 2)
                        SelectSequence(5);
                    else if (p->sequenceIndex == 1)
                        SelectSequence(4);
                }
                break;
            }
            default: break;
        }
    } else {
        rotationZ += 4.0f;
        SetScale(scaleX + 0.1f);
        FadeOut(15);
    }
    AdvanceOrEnd();
}

void CharacterObjectExBase::UpdateCounter() {
    if (sequenceIndex <= 4 && HudHideCounter() != 0) {
        End();
        return;
    }
    const int32_t counter = objectOwner ? objectOwner->displayCounter : -1;
    switch (sequenceIndex) {
        case 0:
            if (Phase() != 0) break;
            if (counter < 0) {
                End();
            } else if (counter >= 10) {
                colorMode = kColorModePlain;
                workValues[0] = 0.0f;
                SetScale(1.0f);
            } else {
                colorMode = kColorModeSolid;
                tintBlue = tintGreen = 0;
                tintRed = Trunc8(128.0f - 127.0f * CosDeg(workValues[0]));
                workValues[0] += 8.0f;
                if (counter <= 5) workValues[0] += 8.0f;
                SetScale(1.0f);
            }
            break;
        case 1:
        case 2:
            if (sequenceIndex == 1 && counter <= 9) SelectSequence(2);
            if (counter <= 9) SetAlpha(0);
            if (counter >= 0) SetFrameClamped(counter / 10);
            break;
        case 3:
        case 4:
            if (sequenceIndex == 3 && counter <= 9) {
                SelectSequence(4);
                x -= 17.0f;
            }
            if (counter >= 0) SetFrameClamped(counter % 10);
            if (sequenceIndex == 4 && counter < 0) End();
            break;
        case 5:
            if (actionTicks >= 120) FadeOut(5);
            AdvanceOrEnd();
            break;
        case 6:
            SetScale(scaleX + workValues[0]);
            workValues[0] *= 0.92f;
            FadeOut(10);
            break;
        default: break;
    }
}

void CharacterObjectExBase::UpdateFade() {
    switch (Phase()) {
        case 0: FadeIn(static_cast<int32_t>(ParameterFloat(0))); break;
        case 1: {
            const float hold = ParameterFloat(1);
            if (hold != 0.0f) {
                SetParameterFloat(1, hold - 1.0f);
                if (hold - 1.0f <= 0.0f) Phase() = 2;
            }
            break;
        }
        case 2: FadeOut(static_cast<int32_t>(ParameterFloat(2))); break;
        default: break;
    }
}
