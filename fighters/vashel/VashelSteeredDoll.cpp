// The steered doll 858 of spell 608: Vashel's stick moves it and her buttons
// attack with it (flurry, dash, diving dash, rising spin, volley, beam) for
// as long as the spell holds; its sparks, trails, bullets, beam and blast
// are sequences of the same kind.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/vashel/Vashel.h"
#include "fighters/vashel/VashelData.h"

using namespace vashel;

namespace {

// v moved `step` closer to 0, stopping there.
float Toward0(float v, float step) {
    return v > 0.0f ? std::max(v - step, 0.0f) : std::min(v + step, 0.0f);
}

}  // namespace

bool VashelObject::StartSteeredDoll() {
    if (actionId != 858) return false;
    SelectSequence(ParameterSequence());
    const int16_t s = sequenceIndex;
    if (s == 1 || s == 3) {
        speedX = 10.0f;
        Spawn(858, x, y, {0.0f, 0.0f, 20.0f}, -1, true);
        Spawn(858, x, y, {0.0f, 0.0f, 24.0f}, -1, true);
    } else if (s == 20) {
        StartThread();
    } else if (s == 21 || s == 22) {
        rotationZ = ParameterFloat(0);
        VelocityFromParameters();
    } else if (s == 23) {
        SetScale(2.5f);
        rotationX = 70.0f + RandomFloat(5);
        rotationZ = RandomFloat(360);
        SetAlpha(0);
    } else if (s >= 26 && s <= 32) {
        remainingHits = 1;
        rotationZ = ParameterFloat(0);
    } else if (s == 33) {
        Spawn(858, x, y, {0.0f, 0.0f, 34.0f}, 1, true);
    } else if (s == 34) {
        Sound(23);
        scaleX = 50.0f;
        remainingHits = 0;
        scaleY = 0.1f;
    } else if (s == 37) {
        Spawn(858, x, y, {0.0f, 0.0f, 36.0f}, 1);
        Spawn(858, x, y, {0.0f, 0.0f, 35.0f}, 1);
        remainingHits = 1;
    }
    return true;
}

// The attack starts of the steering doll: the A attacks (A neutral only when
// `neutralA`, none unless `withA`), then B, then C. True when one started.
bool VashelObject::SteeredAttack(bool withA, bool neutralA) {
    const Vashel* v = fighter;
    if (!v) return false;
    auto pressed = [v](int32_t b) { return v->buttons[b] >= 1 && v->buttons[b] <= 3; };
    const bool forward = facing * v->stickX > 0;
    const bool noX = v->stickX == 0;
    const bool up = v->stickY<0, down = v->stickY> 0;
    auto start = [this](int16_t s, int8_t hits) {
        workCounters[0] = 0;
        remainingHits = hits;
        SelectSequence(s);
        return true;
    };
    if (withA && pressed(kButtonA)) {
        if (neutralA && noX && v->stickY == 0) return start(2, 1);
        if (forward && v->stickY == 0) return start(3, 1);
        if ((forward || noX) && down) return start(6, 1);
        if (noX && up) {
            speedX = speedY = 0.0f;
            return start(9, 4);
        }
    }
    if (pressed(kButtonB)) return start(11, 0);
    if (pressed(kButtonC)) return start(13, 0);
    return false;
}

void VashelObject::SteeredMove(bool clamped) {
    Move();
    if (!clamped) return;
    y = std::max(y, 0.0f);
    x = std::clamp(x, 20.0f, 1260.0f);
}

void VashelObject::UpdateSteeredDoll() {
    Vashel* v = fighter;
    const int16_t s = sequenceIndex;
    if (s <= 19) {
        if (OwnerHit() && s != 15) {
            SelectSequence(15);
            speedX = speedY = 0.0f;
            return;
        }
        const bool over = !v || v->actionId != 608 || v->sequenceIndex > 1;
        if (over && s != 15 && s != 16) {
            // The spell is over: the doll blows up and tumbles away.
            SelectSequence(15);
            speedX = -10.0f;
            speedY = 6.0f;
            Spawn(858, x, y, {0.0f, 0.0f, 37.0f}, 1);
            Sound(6);
            ShakeCamera(8.0f);
            return;
        }
    }
    const int32_t stickX = v ? v->stickX : 0;
    const int32_t stickY = v ? v->stickY : 0;
    const bool forward = facing * stickX > 0;
    auto steerY = [&](float step, float top) {
        if (stickY < 0)
            speedY = std::min(speedY + step, top);
        else if (stickY > 0)
            speedY = std::max(speedY - step, -top);
        else
            speedY = step >= 2.0f ? Toward0(speedY, step) : 0.0f;
    };
    switch (s) {
        case 0:
        case 1:
            if ((stickX > 0 && facing == -1) || (stickX < 0 && facing == 1)) {
                facing = static_cast<int8_t>(-facing);
                speedX = -speedX;
            }
            speedX = facing * stickX > 0 ? std::min(speedX + 2.0f, 10.0f)
                                         : std::max(speedX - 2.0f, 0.0f);
            steerY(2.0f, 10.0f);
            if (s == 0 && speedX > 5.0f) SelectSequence(1);
            if (s == 1 && speedX < 5.0f) SelectSequence(0);
            if (SteeredAttack(true, true)) return;
            SteeredMove(true);
            break;
        case 2:
            if (EnteredSequence()) {
                speedX = 30.0f;
                speedY = 2.0f;
            }
            speedX = std::max(speedX - 3.0f, 1.0f);
            speedY = std::max(speedY - 0.5f, 0.5f);
            if (frameIndex >= 2 && frameIndex <= 7 && actionTicks % 2 == 0) {
                const float r = RandomFloat(90) - 45.0f;
                workValues[2] = r;
                Spawn(858, x + facing * CosDeg(-r) * 100.0f, y + SinDeg(-r) * 100.0f,
                      {r, 0.0f, 21.0f}, 1);
            }
            if (contactState != 0 && SteeredAttack(true, false)) return;
            SteeredMove(true);
            break;
        case 3:
        case 4:
        case 5:
            if (s == 4 && actionTicks >= 16) {
                NextSequence();
                return;
            }
            if (s >= 4) speedX = std::max(speedX - 3.0f, 0.5f);
            if (contactState != 0 && SteeredAttack(false, false)) return;
            SteeredMove(true);
            break;
        case 6:
            rotationZ += 40.0f;
            speedX = std::max(speedX - 1.0f, 0.0f);
            speedY = Toward0(speedY, 1.0f);
            if (actionTicks >= 9) {
                rotationZ = 0.0f;
                NextSequence();
                Sound(7);
                Spawn(858, x + facing * 105.0f, y - 105.0f, {45.0f, 25.0f, 22.0f}, 1, true);
                SetParameterFloat(0, 45.0f);
                SetParameterFloat(1, 35.0f);
                ArmHits(1);
                return;
            }
            SteeredMove(true);
            break;
        case 7:
        case 8:
            SetParameterFloat(1, ParameterFloat(1) - (s == 7 ? 2.0f : 5.0f));
            if (ParameterFloat(1) < -0.5f) {
                SetParameterFloat(1, -0.5f);
                remainingHits = 0;
            }
            VelocityFromParameters();
            if (s == 7 && actionTicks >= 20) {
                NextSequence();
                return;
            }
            if (s == 8 && actionTicks >= 30) {
                SelectSequence(0);
                return;
            }
            if (contactState != 0 && SteeredAttack(false, false)) return;
            SteeredMove(true);
            break;
        case 9:
            speedX = std::max(speedX - 1.0f, 0.0f);
            speedY = Toward0(speedY, 1.0f);
            SteeredMove(true);
            break;
        case 10:
            if (actionTicks == 0) Spawn(858, x, y, {0.0f, 0.0f, 23.0f}, 1, true);
            if (actionTicks % 15 == 0) Sound(4);
            if (contactState != 0 && ++workCounters[0] >= 4) {
                workCounters[0] = 0;
                contactState = 0;
            }
            if (actionTicks >= 45) {
                SelectSequence(0);
                // It faces away from Vashel.
                if (v && x > v->x) facing = 1;
                if (v && x < v->x) facing = -1;
                return;
            }
            speedY *= 0.95f;
            if (contactState != 0 && SteeredAttack(false, false)) return;
            SteeredMove(true);
            break;
        case 11:
            speedX = speedY = 0.0f;
            workCounters[0] = 0;
            break;
        case 12:
            if (actionTicks % 3 == 0 && workCounters[0] <= 6) {
                Sound(0);
                ++workCounters[0];
                const float aim = std::clamp(AimAt(target), -30.0f, 30.0f);
                workValues[2] = aim;
                const float a = RandomFloat(20) + aim - 10.0f;
                const int32_t n = workCounters[0] % 7;
                Spawn(858, x + facing * 20.0f, y + 5.0f, {a, 12.5f, static_cast<float>(n + 26)}, 1);
                Spawn(800, x + facing * 20.0f, y + 5.0f, {a, 12.5f, static_cast<float>(n + 7)}, 1);
                Sound(0);
            }
            if (actionTicks >= 18 && v && v->buttons[kButtonC] >= 1 && v->buttons[kButtonC] <= 3) {
                workCounters[0] = 0;
                remainingHits = 0;
                SelectSequence(13);
                return;
            }
            if (actionTicks >= 40) SelectSequence(0);
            break;
        case 13:
        case 14:
            if (s == 13) {
                workCounters[0] = 0;
                speedX = forward ? std::min(speedX + 1.0f, 2.0f) : 0.0f;
            } else {
                speedX = forward       ? std::min(speedX + 1.0f, 2.0f)
                         : stickX == 0 ? 0.0f
                                       : std::max(speedX - 1.0f, -2.0f);
            }
            steerY(1.0f, 2.0f);
            if (s == 14 && EnteredSequence()) {
                Sound(9);
                Spawn(858, x + facing * 20.0f, y + 5.0f, {0.0f, 0.0f, 33.0f}, 1, true);
            }
            if (s == 14 && actionTicks >= 60) SelectSequence(0);
            SteeredMove(false);
            break;
        case 15:
            if (KnockedAwayAlong(20)) return;
            break;
        case 16: ReturnStep(); break;
        default:
            if (!UpdateSteeredChild()) return;
            break;
    }
    if (!alive) return;
    AdvanceFrame();
    if (!EnteredSequence()) {
        if (s == 2) FlurryFrames();
        return;
    }
    switch (sequenceIndex) {
        case 3:
        case 6:
        case 9:
        case 11:
        case 13:
        case 15:
            if (s == sequenceIndex - 1) {
                SelectSequence(0);
                return;
            }
            break;
        case 4:
            if (s == 3) {
                Spawn(858, x + facing * 40.0f, y, {0.0f, 0.0f, 22.0f}, 1, true);
                ArmHits(1);
                Sound(7);
                speedX = 40.0f;
                speedY = 0.0f;
            }
            break;
        case 10:
            if (s == 9) {
                speedY = 15.0f;
                workCounters[0] = 0;
            }
            break;
        default: break;
    }
    if (sequenceIndex == 2) FlurryFrames();
}

void VashelObject::FlurryFrames() {
    if (frameTimer != 0) return;
    if (frameIndex >= 2 && frameIndex <= 6) {
        PlaySystemSe(28);
        remainingHits = 1;
        if (contactState != 0) workCounters[0] = 1;
        contactState = 0;
    } else if (frameIndex == 8 && workCounters[0] >= 1) {
        contactState = 1;
    }
}

// Sequences 20..37 of 858; false when the update ends (the child may have
// ended).
bool VashelObject::UpdateSteeredChild() {
    const int16_t s = sequenceIndex;
    auto gone = [this] {
        End();
        return false;
    };
    switch (s) {
        case 20:
            if (StretchToTarget(15)) return false;
            return true;
        case 21:
            scaleX += 0.01f;
            scaleY *= 0.8f;
            if (scaleY <= 0.05f) return gone();
            SetVelocityFromAngle(ParameterFloat(0), 15.0f);
            Move();
            return true;
        case 22:
            if (workCounters[0] == 0) {
                if (parentObject &&
                    (parentObject->sequenceIndex == 4 || parentObject->sequenceIndex == 7)) {
                    facing = parentObject->facing;
                    x = parentObject->x;
                    y = parentObject->y;
                } else {
                    workCounters[0] = 1;
                }
            }
            if (workCounters[0] == 1) {
                scaleY *= 0.95f;
                if (FadeOut(20)) return false;
            }
            return true;
        case 23:
            rotationZ += 25.0f;
            if (!parentObject) return gone();
            x = parentObject->x;
            y = parentObject->y;
            if (parentObject->sequenceIndex == 10) {
                scaleX += 0.1f;
                if (scaleX > 3.0f) scaleX = 2.5f;
                scaleY = scaleX;
                SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 30, 255)));
            } else {
                if (Alpha() < 20) return gone();
                scaleX += 0.1f;
                // Alpha, red and green fall: it turns blue as it fades.
                uint32_t c = color;
                for (int k : {3, 2, 1}) {
                    const uint32_t b = (c >> (8 * k)) & 0xFFu;
                    c = (c & ~(0xFFu << (8 * k))) | (b >= 20u ? b - 20u : 0u) << (8 * k);
                }
                color = c;
            }
            Move();
            return true;
        case 24:
            if (!parentObject) return gone();
            x = parentObject->x;
            y = parentObject->y;
            if (parentObject->sequenceIndex == 15 || parentObject->sequenceIndex == 16)
                return gone();
            return true;
        case 33: {
            int16_t& state = workCounters[0];
            if (!parentObject) state = 1;
            if (state == 0) {
                if (parentObject->sequenceIndex != 14) state = 1;
                if (actionTicks < 45) {
                    x = parentObject->x + facing * 60.0f;
                    y = parentObject->y + 5.0f;
                    SetScale(1.0f + 0.2f * static_cast<float>(actionTicks & 2));
                } else {
                    state = 1;
                }
                if (OwnerHit()) return gone();
            }
            if (state == 1) {
                SetScale(scaleX * 0.85f);
                if (scaleX < 0.02f) return gone();
            }
            return true;
        }
        case 34: {
            int16_t& state = workCounters[0];
            if (!parentObject) state = 2;
            if (state <= 1 && parentObject && parentObject->workCounters[0] == 1) state = 2;
            if (state == 0) {
                x = parentObject->x;
                y = parentObject->y;
                scaleY += 0.1f;
                if (scaleY > 0.75f) {
                    scaleY = 0.75f;
                    state = 1;
                    remainingHits = 10;
                    return false;
                }
            } else if (state == 1) {
                x = parentObject->x;
                y = parentObject->y;
                CountHitAndRearm(0);
                if (contactState != 0 && ++workCounters[1] >= 3) {
                    workCounters[1] = 0;
                    contactState = 0;
                }
            }
            if (state == 2) {
                remainingHits = 0;
                scaleY *= 0.85f;
                if (scaleY <= 0.01f) return gone();
            }
            return true;
        }
        case 35: return !FlickerRing(0.02f, 20);
        case 36: return !RedRing(0.1f, 30, 25);
        case 37:
            CountHitAndRearm(0);
            SetScale(scaleX - 0.01f);
            return !FadeColour(10, false);
        default:
            if (s >= 26 && s <= 32) return UpdateSteeredBullet();
            return true;
    }
}

bool VashelObject::UpdateSteeredBullet() {
    if (frameIndex == 0) {
        if (BreakOnOwnerHit(0, 0, 4)) {
            End();
            return false;
        }
        if (contactState != 0) {
            NextFrame();
            Spawn(800, x, y, {0.0f, 0.0f, static_cast<float>(sequenceIndex + 7)}, 1);
            return false;
        }
        if (OutOfBounds()) {
            End();
            return false;
        }
        VelocityFromParameters();
        Move();
        return true;
    }
    SetScale(scaleX * 0.85f);
    if (FadeOrEnd(20)) return false;
    return true;
}
