// The steered doll of Vashel's spell card 608 (object 858): while she holds
// the card's pose her stick walks it and her three attack buttons make it
// attack; its streaks, effects, shots and beam are 858s in other sequences.
#include <algorithm>

#include "earlier/fighters/vashel/Vashel.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace content;

namespace {

constexpr int16_t kDoll = 858;

}  // namespace

bool VashelObject::StartSteeredDoll() {
    if (actionId != kDoll) return false;
    SelectFromParameter();
    const int16_t s = sequenceIndex;
    if (s == 1) {
        speedX = 10.0f;
        Child(kDoll, {0.0f, 0.0f, 20.0f}, -1);
        Child(kDoll, {0.0f, 0.0f, 24.0f}, -1);
    } else if (s == 21 || s == 22) {
        rotationZ = Parameter(0);
        SetVelocityFromAngle(Parameter(0), Parameter(1));
    } else if (s == 23) {
        StartFlat(2.5f);
    } else if (In(s, 26, 32)) {
        remainingHits = 1;
        rotationZ = Parameter(0);
    } else if (s == 33) {
        Child(kDoll, {0.0f, 0.0f, 34.0f});
    } else if (s == 34) {
        if (Owner()) Owner()->PlayCharacterSe(23);
        remainingHits = 0;
        scaleX = 50.0f;
        scaleY = 0.1f;
    }
    StartThread(20);
    return true;
}

// Walking: kept above the floor and within the stage.
void VashelObject::SteeredMove(bool walk) {
    Move();
    if (!walk) return;
    y = std::max(y, 0.0f);
    x = std::clamp(x, 20.0f, 1260.0f);
}

// Her stick and buttons as the doll reads them: a press is one of the first
// three updates a button is held.
VashelObject::Steer VashelObject::ReadSteer() const {
    Steer in{};
    const Vashel* o = Owner();
    if (!o) return in;
    auto pressed = [o](int b) { return o->buttons[b] >= 1 && o->buttons[b] <= 3; };
    in.a = pressed(kA);
    in.b = pressed(kB);
    in.c = pressed(kC);
    in.stickX = o->stickX;
    in.forward = facing * o->stickX > 0;
    in.back = facing * o->stickX < 0;
    in.up = o->stickY < 0;
    in.down = o->stickY > 0;
    return in;
}

bool VashelObject::SteeredGo(int16_t s, int8_t hits, bool still) {
    SelectSequence(s);
    remainingHits = hits;
    workCounters[0] = 0;
    if (still) speedX = speedY = 0.0f;
    return true;
}

// The attacks of A by the stick: ahead, low and high; true when one started.
bool VashelObject::SteeredA(const Steer& in) {
    if (!in.a) return false;
    if (in.forward && !in.up && !in.down) return SteeredGo(3, 1, false);
    if (in.down && !in.back) return SteeredGo(6, 1, false);
    if (in.up && in.stickX == 0) return SteeredGo(9, 4, true);
    return false;
}

// The cancels that open once the current attack has connected.
bool VashelObject::SteeredCancels(const Steer& in, bool withA) {
    if (contactState == 0) return false;
    if (withA && SteeredA(in)) return true;
    if (in.b) return SteeredGo(11, 0, false);
    if (in.c) return SteeredGo(13, 0, false);
    return false;
}

void VashelObject::UpdateSteeredDoll() {
    const Vashel* o = Owner();
    const int16_t s = sequenceIndex;
    const bool hurt = o && In(o->actionId, 50, 149);
    if (hurt && s != 15 && s <= 19) {
        SelectSequence(15);
        speedX = speedY = 0.0f;
        return;
    }
    const bool held = o && o->actionId == 608 && o->sequenceIndex < 2;
    if (!(s == 15 || s == 16 || s > 19 || held)) {
        rotationZ = 0.0f;
        SelectSequence(16);
        speedX = speedY = 0.0f;
        return;
    }
    if (SteeredStep(ReadSteer())) return;
    AdvanceFrame();
    const int16_t now = sequenceIndex;
    if (now == 2 && frameTimer == 0) {
        // One hit a frame through the combo; the cancels open on frame 8
        // once one connected.
        if (In(frameIndex, 2, 6)) {
            remainingHits = 1;
            if (contactState != 0) workCounters[0] = 1;
            contactState = 0;
        } else if (frameIndex == 8 && workCounters[0] > 0) {
            contactState = 1;
        }
    }
    if (!EnteredSequence()) return;
    switch (now) {
        case 3:
        case 6:
        case 9:
        case 11:
        case 13:
        case 15: SelectSequence(0); return;
        case 4:
            Make(kDoll, x + 40.0f * static_cast<float>(facing), y, {0.0f, 0.0f, 22.0f});
            remainingHits = 1;
            contactState = 0;
            if (Owner()) Owner()->PlayCharacterSe(29);
            speedX = 40.0f;
            speedY = 0.0f;
            return;
        case 10:
            speedY = 15.0f;
            workCounters[0] = 0;
            return;
        default: return;
    }
}

// One update of the doll's current sequence; true when the update stops.
bool VashelObject::SteeredStep(const Steer& in) {
    Vashel* o = Owner();
    const float f = static_cast<float>(facing);
    auto verticalBy = [&](float step, float most) {
        if (in.up)
            speedY = std::min(speedY + step, most);
        else if (in.down)
            speedY = std::max(speedY - step, -most);
        else
            speedY = StepTowardZero(speedY, step);
    };
    switch (sequenceIndex) {
        case 0:
        case 1: {
            if (in.stickX > 0 && facing == -1) {
                facing = 1;
                speedX = -speedX;
            } else if (in.stickX < 0 && facing == 1) {
                facing = -1;
                speedX = -speedX;
            }
            const bool ahead = facing * in.stickX > 0;
            speedX = ahead ? std::min(speedX + 2.0f, 10.0f) : std::max(speedX - 2.0f, 0.0f);
            verticalBy(2.0f, 10.0f);
            if (sequenceIndex == 0 && speedX > 5.0f) SelectSequence(1);
            if (sequenceIndex == 1 && speedX < 5.0f) SelectSequence(0);
            Steer now = in;
            now.forward = ahead;
            now.back = facing * in.stickX < 0;
            if (now.a && in.stickX == 0 && !in.up && !in.down) return SteeredGo(2, 1, false);
            if (SteeredA(now)) return true;
            if (in.b) return SteeredGo(11, 0, false);
            if (in.c) return SteeredGo(13, 0, false);
            SteeredMove(true);
            return false;
        }
        case 2:
            if (actionTicks == 0) {
                speedX = 30.0f;
                speedY = 2.0f;
            }
            speedX = std::max(speedX - 3.0f, 1.0f);
            speedY = std::max(speedY - 0.5f, 0.5f);
            if (frameIndex >= 2 && actionTicks % 2 == 0) {
                workValues[2] = static_cast<float>(RandomInt(90)) - 45.0f;
                Make(kDoll, x + CosDeg(-workValues[2]) * 100.0f * f,
                     y + SinDeg(-workValues[2]) * 100.0f, {workValues[2], 0.0f, 21.0f});
            }
            if (SteeredCancels(in, true)) return true;
            SteeredMove(true);
            return false;
        case 3:
        case 4:
        case 5:
            if (sequenceIndex == 4 && actionTicks > 15) {
                NextSequence();
                return true;
            }
            if (sequenceIndex >= 4) speedX = std::max(speedX - 3.0f, 0.5f);
            if (SteeredCancels(in, false)) return true;
            SteeredMove(true);
            return false;
        case 6:
            rotationZ += 40.0f;
            speedX = std::max(speedX - 1.0f, 0.0f);
            speedY = StepTowardZero(speedY, 1.0f);
            if (actionTicks < 9) {
                SteeredMove(true);
                return false;
            }
            if (actionTicks == 9) {
                rotationZ = 0.0f;
                NextSequence();
                if (o) o->PlayCharacterSe(7);
                Make(kDoll, x + 105.0f * f, y - 105.0f, {45.0f, 25.0f, 22.0f});
                SetParameter(0, 45.0f);
                SetParameter(1, 35.0f);
                remainingHits = 1;
                contactState = 0;
                return true;
            }
            return false;
        case 7:
        case 8: {
            const bool last = sequenceIndex == 8;
            SetParameter(1, Parameter(1) - (last ? 5.0f : 2.0f));
            if (Parameter(1) < -0.5f) {
                SetParameter(1, -0.5f);
                remainingHits = 0;
            }
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            if (actionTicks > (last ? 29 : 19)) {
                if (last)
                    SelectSequence(0);
                else
                    NextSequence();
                return true;
            }
            if (SteeredCancels(in, false)) return true;
            SteeredMove(true);
            return false;
        }
        case 9:
            speedX = std::max(StepTowardZero(speedX, 1.0f), 0.0f);
            speedY = StepTowardZero(speedY, 1.0f);
            SteeredMove(true);
            return false;
        case 10:
            if (actionTicks == 0) Child(kDoll, {0.0f, 0.0f, 23.0f});
            if (actionTicks % 15 == 0 && o) o->PlayCharacterSe(4);
            if (contactState != 0 && ++workCounters[0] > 3) {
                workCounters[0] = 0;
                contactState = 0;
            }
            if (actionTicks < 45) {
                speedY *= 0.95f;
                if (SteeredCancels(in, false)) return true;
                SteeredMove(true);
                return false;
            }
            SelectSequence(0);
            if (o) facing = x > o->x ? 1 : x < o->x ? -1 : facing;
            return true;
        case 11:
            speedX = speedY = 0.0f;
            workCounters[0] = 0;
            return false;
        case 12:
            if (actionTicks % 3 == 0 && workCounters[0] <= 6) {
                if (o) o->PlayCharacterSe(0);
                ++workCounters[0];
                workValues[2] = std::clamp(AimAngle(), -30.0f, 30.0f);
                const float a = workValues[2] + static_cast<float>(RandomInt(20)) - 10.0f;
                const float k = static_cast<float>(workCounters[0] % 7);
                Make(kDoll, x + 20.0f * f, y + 5.0f, {a, 12.5f, 26.0f + k});
                Make(800, x + 20.0f * f, y + 5.0f, {a, 12.5f, 7.0f + k});
                if (o) o->PlayCharacterSe(0);
            }
            if (actionTicks > 17 && in.c) return SteeredGo(13, 0, false);
            if (actionTicks > 39) SelectSequence(0);
            return false;
        case 13:
        case 14:
            if (sequenceIndex == 13) {
                workCounters[0] = 0;
                speedX = in.forward ? std::min(speedX + 1.0f, 2.0f) : 0.0f;
            } else {
                speedX = in.forward ? std::min(speedX + 1.0f, 2.0f)
                         : in.back  ? std::max(speedX - 1.0f, -2.0f)
                                    : 0.0f;
                if (actionTicks == 0) {
                    if (o) o->PlayCharacterSe(9);
                    Make(kDoll, x + 20.0f * f, y + 5.0f, {0.0f, 0.0f, 33.0f}, 1, true);
                }
            }
            speedY = in.up     ? std::min(speedY + 1.0f, 2.0f)
                     : in.down ? std::max(speedY - 1.0f, -2.0f)
                               : 0.0f;
            if (sequenceIndex == 14 && actionTicks > 59) SelectSequence(0);
            SteeredMove(false);
            return false;
        case 15:
            speedX = std::clamp(speedX, -5.0f, 5.0f);
            speedY = std::clamp(speedY, -5.0f, 5.0f) - 0.5f;
            rotationZ += 15.0f;
            if (FadeBy(20)) return true;
            SteeredMove(false);
            return false;
        case 16: ReturnFlight(); return !alive;
        case 20: return StretchToTarget(15);
        case 21:
            if (Thin(0.01f, 0.8f, 0.05f)) return true;
            SetVelocityFromAngle(Parameter(0), 15.0f);
            SteeredMove(false);
            return false;
        case 22:
            if (Thin(0.05f, 0.85f, 0.01f)) return true;
            SteeredMove(false);
            return false;
        case 23:
            rotationZ += 25.0f;
            if (!SitOnParent()) return true;
            if (parent->sequenceIndex == 10) {
                scaleX += 0.1f;
                if (scaleX > 3.0f) scaleX = 2.5f;
                scaleY = scaleX;
                SetAlpha(Alpha() > 225 ? 255 : static_cast<uint8_t>(Alpha() + 30));
            } else {
                if (FadeBy(20)) return true;
                scaleX += 0.1f;
                DimRedGreen(20);
            }
            SteeredMove(false);
            return false;
        case 24:
            if (!SitOnParent()) return true;
            if (parent->sequenceIndex == 15 || parent->sequenceIndex == 16) {
                End();
                return true;
            }
            return false;
        case 33: {
            const auto* p = static_cast<const VashelObject*>(parent);
            int16_t& stage = workCounters[0];
            if (!p) stage = 1;
            if (stage == 0) {
                if (p->sequenceIndex != 14 || p->actionTicks > 44) {
                    stage = 1;
                } else {
                    x = p->x + 60.0f * f;
                    y = p->y + 5.0f;
                    scaleX = scaleY = 1.0f + 0.2f * static_cast<float>(actionTicks & 2);
                    if (OwnerHit()) {
                        End();
                        return true;
                    }
                }
            }
            if (stage == 1) {
                scaleX *= 0.85f;
                scaleY *= 0.85f;
                if (scaleX < 0.02f) {
                    End();
                    return true;
                }
            }
            return false;
        }
        case 34: {
            const auto* p = static_cast<const VashelObject*>(parent);
            int16_t& stage = workCounters[0];
            if (!p || (stage <= 1 && p->workCounters[0] == 1)) stage = 2;
            if (stage == 0) {
                x = p->x;
                y = p->y;
                scaleY += 0.1f;
                if (scaleY > 0.75f) {
                    scaleY = 0.75f;
                    stage = 1;
                    remainingHits = 10;
                    return true;
                }
            } else if (stage == 1) {
                x = p->x;
                y = p->y;
                CountGrazeAndRearm(0);
                RearmAfter(workCounters[1], 3);
            } else {
                remainingHits = 0;
                scaleY *= 0.85f;
                if (scaleY <= 0.01f) {
                    End();
                    return true;
                }
            }
            return false;
        }
        default:
            if (!In(sequenceIndex, 26, 32)) return false;
            if (frameIndex == 0) {
                if (BreakOnOwnerHit(0, 0, 4)) {
                    End();
                    return true;
                }
                if (contactState != 0) {
                    NextFrame();
                    Make(800, x, y, {0.0f, 0.0f, static_cast<float>(sequenceIndex + 7)});
                    return true;
                }
                if (x > 1380.0f || x < -100.0f || y > 1000.0f || y < -160.0f) {
                    End();
                    return true;
                }
                SetVelocityFromAngle(Parameter(0), Parameter(1));
                SteeredMove(false);
            } else if (frameIndex == 1) {
                scaleX *= 0.85f;
                scaleY *= 0.85f;
                if (FadeBy(20, true)) return true;
            }
            return false;
    }
}

}  // namespace dorna
