// Zimora's spell-card objects: the held blade, the running gap, the edge
// runner, the whirl, the bouncing ball, the splitting ball with its edge
// runners, the blade gaps, the card's portals and the crossing gap.
#include <algorithm>
#include <cmath>

#include "common/battle/BattleCamera.h"
#include "common/fighters/zimora/ZimoraSteps.h"
#include "earlier/fighters/zimora/Zimora.h"
#include "earlier/fighters/zimora/ZimoraData.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace zimora;

namespace {

float VisibleLeft() { return g_battleCamera.visibleLeft; }
float VisibleRight() { return g_battleCamera.visibleRight; }
float VisibleTop() { return g_battleCamera.visibleTop; }

}  // namespace

// ---- Start values -----------------------------------------------------------------

bool ZimoraObject::StartSpellObject() {
    const int16_t id = actionId;
    if (id < 850 || (id > 857 && id != 865)) return false;
    const float p0 = Parameter(0);
    const int32_t s = TruncToInt32(Parameter(2));
    if (s > 0) SelectSequence(s);
    const int16_t q = sequenceIndex;
    switch (id) {
        case 850:
        case 853:
            rotationZ = p0;
            rotationX = -30.0f * static_cast<float>(facing);
            rotationY = 60.0f;
            if (q == 0) SetScale(0.2f);
            if (q == 2 || (id == 853 && q == 3)) SetScale(Parameter(1));
            if (id == 853 && q == 4) {
                rotationX = 75.0f;
                rotationZ = rotationY = 0.0f;
                SetAlpha(0);
            }
            return true;
        case 851:
        case 854:
            if (q == 0) {
                workValues[0] = 1.0f;
                if (id == 854) remainingHits = 1;
                timeStopExemption = 1;
                scaleX = 0.0f;
                scaleY = 3.0f;
            }
            return true;
        case 852:
            if (q == 0) remainingHits = 1;
            return true;
        case 855:
            if (q == 1) SetScale(static_cast<float>(RandomInt(10)) * 0.1f + 0.5f);
            if (q == 3) {
                remainingHits = 1;
                SetVelocityFromAngle(p0, 6.0f);
            }
            if (q == 4) {
                scaleX = static_cast<float>(RandomInt(10)) * 0.05f + 1.0f;
                scaleY = static_cast<float>(RandomInt(10)) * 0.1f + 1.0f;
                rotationZ = p0;
            }
            return true;
        case 856: StartBladeGap(); return true;
        case 857: StartPortal(); return true;
        default:  // 865
            remainingHits = 1;
            if (q == 0) workValues[0] = 0.3f;
            if (q == 1) {
                shadow = 1;
                PlaceOwnMask(993, x, y, 20.0f, 4.0f);
            }
            return true;
    }
}

// 856 and the blade gaps shaped after it.
void ZimoraObject::StartBladeGap() {
    rotationZ = Parameter(0);
    if (sequenceIndex == 0) {
        SetScale(0.0f);
        if (actionId == 856) timeStopExemption = 1;
        workValues[0] = static_cast<float>(RandomInt(75)) * 0.01f + 0.75f;
        workValues[1] = workValues[2] = 1.0f;
    } else if (sequenceIndex == 1) {
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        remainingHits = 1;
        PlaceOwnMask(993, x, y);
        scaleX = 1.5f;
        scaleY = static_cast<float>(RandomInt(5)) * 0.1f + 0.5f;
    } else if (sequenceIndex == 2) {
        workValues[0] = 0.4f;
    }
}

bool ZimoraObject::UpdateSpellObject() {
    switch (actionId) {
        case 850:
        case 853: UpdateHeldBlade(); return true;
        case 851:
        case 854: UpdateGapOpening(); return true;
        case 852: UpdateEdgeRunner852(); return true;
        case 855: UpdateSplittingBall855(); return true;
        case 856: UpdateBladeGap856(); return true;
        case 857: UpdatePortal(); return true;
        case 865: UpdateCrossingGap865(); return true;
        default: return false;
    }
}

// ---- 850 and 853: held in front of her --------------------------------------------------

void ZimoraObject::UpdateHeldBlade() {
    const bool whirl = actionId == 853;
    const int16_t action = whirl ? 603 : 600;
    const int16_t lastFrame = whirl ? 7 : 6;
    Zimora* o = Owner();
    const int16_t s = sequenceIndex;
    if (s == 0) {
        rotationZ -= 10.0f;
        if (!OwnerIn(action)) {
            NextSequence();
            remainingHits = 0;
            StepOrEnd();
            return;
        }
        if (scaleX != 1.0f) {
            SetScale(SinDegInt(actionTicks * 18));
            if (scaleX == 1.0f) {
                workCounters[0] = 1;
                remainingHits = 1;
            }
        } else if (whirl && opponent) {
            // Grown: the opponent is drawn toward it ever faster.
            workValues[0] = std::min(workValues[0] + 0.2f, 8.0f);
            const bool behind = (opponent->facing == 1 && x < opponent->x) ||
                                (opponent->facing == -1 && x > opponent->x);
            o->opponentVelocity = behind ? -workValues[0] : workValues[0];
        }
        if (actionTicks % 5 == 0) {
            Spawn(actionId, {rotationZ, scaleX, 2.0f});
            if (whirl) Spawn(actionId, {rotationZ, scaleX, 3.0f});
        }
        if (whirl && actionTicks % 15 == 0) {
            const float values[3] = {0.0f, 0.0f, 4.0f};
            SpawnObject(853, x, o->y, facing, -1, values, 3);
        }
        if (o->frameIndex <= lastFrame) {
            FollowOwner(150.0f, 145.0f);
            CountGrazeAndRearm(0);
            RearmEvery(workCounters[1], 5, true);
        } else {
            contactState = 0;
            remainingHits = 1;
            NextSequence();
            return;
        }
    } else if (s == 1) {
        rotationZ -= 10.0f;
        if (actionTicks == 2) remainingHits = 0;
        if (actionTicks >= 2 && Fade(15)) return;
    } else if (s == 2 || s == 3) {
        const bool back = s == 3;
        Grow(back ? -0.025f : 0.025f);
        rotationZ += back ? 5.0f : -5.0f;
        if (Fade(10, true)) return;
        SetVelocityFromAngle(-30.0f, whirl ? (back ? -10.0f : 10.0f) : 3.0f);
        Move();
    } else if (s == 4 && whirl) {
        int16_t& stage = workCounters[0];
        if (stage == 0) {
            if (Alpha() > 240) {
                SetAlpha(255);
                stage = 1;
            } else {
                SetAlpha(static_cast<uint8_t>(Alpha() + 15));
            }
        }
        if (!OwnerIn(603) || (o && o->frameIndex > 7)) stage = 2;
        if ((stage == 1 && scaleX < 0.25f) || stage == 2) {
            if (Fade(10)) return;
        }
        scaleX *= 0.9f;
        scaleY *= 0.9f;
    }
    StepOrEnd();
}

// ---- 851 and 854: the gaps that open on the opponent ----------------------------------------

void ZimoraObject::UpdateGapOpening() {
    const bool ball = actionId == 854;
    const int16_t action = ball ? 604 : 601;
    Zimora* o = Owner();
    const int16_t s = sequenceIndex;
    auto close = [this] {
        SetScale(1.0f);
        rotationZ = 0.0f;
        SelectSequence(3);
    };
    if (s <= 2) {
        const bool newCard =
            o && In(o->actionId, 600, 689) && o->sequenceIndex == 0 && o->frameIndex == 0;
        if (newCard || (o && o->IsInHitReaction())) {
            close();
            return;
        }
    }
    if (s == 0) {
        scaleX = 1.0f - workValues[0];
        scaleY = 1.0f + 2.0f * workValues[0];
        workValues[0] *= 0.8f;
        if (workValues[0] <= 0.005f) {
            workValues[0] = 0.0f;
            timeStopExemption = 0;
        }
        if (OwnerIn(action)) {
            if (o->frameIndex == 6) {
                SetScale(1.0f);
                NextSequence();
                if (ball) {
                    speedX = 8.0f;
                    speedY = 20.0f;
                    gravity = 0.75f;
                }
                return;
            }
        } else {
            SetScale(1.0f);
            SelectSequence(3);
            return;
        }
    } else if (!ball && s == 1) {
        x += 25.0f * static_cast<float>(facing);
        if (opponent && std::fabs(x - opponent->x) <= 50.0f) {
            if (o) o->PlayCharacterSe(52);
            NextSequence();
            remainingHits = 15;
            const float values[3] = {0.0f, 0.0f, 4.0f};
            SpawnChildObject(851, x, y, facing, -1, values, 3);
            return;
        }
        if (x > 1480.0f || x < -200.0f) {
            End();
            return;
        }
    } else if (!ball && s == 2) {
        rotationZ -= 30.0f;
        x += static_cast<float>(facing);
        if (remainingHits > 0) {
            CountGrazeAndRearm(0);
            RearmEvery(workCounters[0], 4, false);
        }
        if (remainingHits <= 0) {
            rotationZ = 0.0f;
            NextSequence();
            return;
        }
    } else if (ball && (s == 1 || s == 2)) {
        const float along = static_cast<float>(facing) * speedX;
        if ((along > 0.0f && x >= VisibleRight()) || (along < 0.0f && x <= VisibleLeft())) {
            speedX = -speedX;
            if (o) o->PlayCharacterSe(57);
        }
        if (speedY < 0.0f && GetGroundHeight() >= y) {
            speedY = std::max(-speedY, 20.0f);
            remainingHits = 1;
            contactState = 0;
            if (o) o->PlayCharacterSe(57);
        }
        rotationZ -= 30.0f;
        speedY -= gravity;
        Move();
        if (actionTicks >= 240) {
            rotationZ = 0.0f;
            NextSequence();
            return;
        }
    } else if (s == 3) {
        if (zimora_steps::ShrinkAway(*this, 0.8f)) return;
    } else if (s == 4) {
        rotationZ -= 30.0f;
        if (!parent) {
            End();
            return;
        }
        x = parent->x;
        y = parent->y;
        if (parent->sequenceIndex != 2) {
            End();
            return;
        }
    }
    if (StepOrEnd()) return;
    if (JustEntered(3)) rotationZ = 0.0f;
    if (ball && JustEntered(2)) {
        const float values[3] = {0.0f, 0.0f, 4.0f};
        SpawnChildObject(851, x, y, facing, -1, values, 3);
        actionTicks = 0;
    }
}

// ---- 852: the edge runner ---------------------------------------------------------------------

void ZimoraObject::UpdateEdgeRunner852() {
    const Zimora* o = Owner();
    const int16_t s = sequenceIndex;
    if (o && o->health <= 0 && s <= 1) {
        SelectSequence(2);
        return;
    }
    if (s > 2) {
        StepOrEnd();
        return;
    }
    Move();
    const bool right = facing == 1;
    auto turn = [this](float angle) {
        SetParameter(0, angle);
        remainingHits = 1;
        contactState = 0;
        ++workCounters[0];
    };
    const float p0 = Parameter(0);
    if (p0 == 0.0f) {
        y = 0.0f;
        if (right && x >= VisibleRight()) {
            x = VisibleRight();
            turn(-90.0f);
        } else if (!right && x <= VisibleLeft()) {
            x = VisibleLeft();
            turn(-90.0f);
        }
    } else if (p0 == -90.0f) {
        x = right ? VisibleRight() : VisibleLeft();
        if (y >= VisibleTop()) {
            y = VisibleTop();
            turn(180.0f);
        }
    } else if (p0 == 180.0f) {
        y = VisibleTop();
        if (!right && x >= VisibleRight()) {
            x = VisibleRight();
            turn(90.0f);
        } else if (right && x <= VisibleLeft()) {
            x = VisibleLeft();
            turn(90.0f);
        }
    } else if (p0 == 90.0f) {
        x = right ? VisibleLeft() : VisibleRight();
        if (y <= 0.0f) {
            y = 0.0f;
            turn(0.0f);
        }
    }
    if (s <= 1 && workCounters[0] >= 5) {
        SelectSequence(2);
        return;
    }
    if (s == 2) {
        remainingHits = 0;
        if (Fade(6, true)) return;
        SetParameter(1, Parameter(1) * 0.95f);
    }
    SetVelocityFromAngle(Parameter(0), Parameter(1));
    rotationZ = Parameter(0);
    StepOrEnd();
}

// ---- 855: the splitting ball and its edge runners ---------------------------------------------

void ZimoraObject::UpdateSplittingBall855() {
    const Zimora* o = Owner();
    const int16_t s = sequenceIndex;
    if (o && o->health <= 0 && (s == 0 || s == 3)) {
        End();
        return;
    }
    auto sparkle = [this](int32_t n, float base) {
        Spawn(855, {static_cast<float>(RandomInt(360)),
                    static_cast<float>(RandomInt(n)) * 0.1f + base, 1.0f});
    };
    auto runners = [this](float rx, float ry, float a, float b, float edge) {
        for (const float angle : {a, b}) {
            const float values[4] = {angle, 6.0f, 3.0f, edge};
            SpawnObject(855, rx, ry, 1, 1, values, 4);
        }
        End();
    };
    if (s == 0) {
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        if (actionTicks % 2 == 0) sparkle(30, 2.0f);
        const float p0 = Parameter(0);
        if (p0 == 0.0f && x >= VisibleRight())
            return runners(VisibleRight(), y, 90.0f, -90.0f, 1.0f);
        if (p0 == 180.0f && x <= VisibleLeft())
            return runners(VisibleLeft(), y, 90.0f, -90.0f, -1.0f);
        if (p0 == -90.0f && y >= VisibleTop()) return runners(x, VisibleTop(), 0.0f, 180.0f, 2.0f);
        if (p0 == 90.0f && y <= 0.0f) return runners(x, 0.0f, 0.0f, 180.0f, -2.0f);
        Move();
    } else if (s == 3) {
        if (actionTicks >= 240) {
            End();
            return;
        }
        if (actionTicks % 5 == 0) sparkle(50, 3.0f);
        Move();
        const int32_t edge = TruncToInt32(Parameter(3));
        if (actionTicks % 5 == 0) {
            const float a = edge == -2 ? 0.0f : edge == 2 ? 180.0f : edge == -1 ? 90.0f : -90.0f;
            Spawn(855, {a, 0.0f, 4.0f});
        }
        auto bounce = [this](float& speed) {
            speed = -speed;
            remainingHits = 1;
            contactState = 0;
        };
        if (edge == 2 || edge == -2) {
            y = edge == -2 ? 0.0f : VisibleTop();
            if (x >= VisibleRight() && speedX > 0.0f) {
                x = VisibleRight();
                bounce(speedX);
            } else if (x <= VisibleLeft() && speedX < 0.0f) {
                x = VisibleLeft();
                bounce(speedX);
            }
        } else {
            x = edge == 1 ? VisibleRight() : VisibleLeft();
            if (y >= VisibleTop() && speedY > 0.0f) {
                y = VisibleTop();
                bounce(speedY);
            } else if (y <= 0.0f && speedY < 0.0f) {
                y = 0.0f;
                bounce(speedY);
            }
        }
    } else if (s == 1) {
        SetParameter(1, Parameter(1) * 0.98f);
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        SetScale(scaleX * 0.99f);
        if (Fade(8)) return;
        Move();
    } else if (s == 4) {
        scaleX += 0.025f;
        scaleY *= 0.95f;
        if (Fade(15)) return;
        const float p0 = Parameter(0);
        if (p0 == 0.0f) y = 0.0f;
        if (p0 == 180.0f) y = VisibleTop();
        if (p0 == -90.0f) x = VisibleRight();
        if (p0 == 90.0f) x = VisibleLeft();
    }
    StepOrEnd();
}

// ---- 856: the blade gaps ------------------------------------------------------------------------

void ZimoraObject::UpdateBladeGap856() {
    Zimora* o = Owner();
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (actionId == 920) {
            // The card control's gap opens by itself and fires once, at tick 60.
            if (actionTicks >= 60) {
                if (opponent) facing = opponent->x - x > 0.0f ? 1 : -1;
                if (actionTicks == 60) {
                    const float speed = static_cast<float>(RandomInt(10) + 30);
                    Spawn(920, {0.0f, speed, 1.0f});
                    Spawn(920, {0.0f, speed, 2.0f});
                    if (o) o->PlayCharacterSe(2);
                }
                workCounters[0] = 1;
            }
        } else if (OwnerIn(606) || OwnerIn(656)) {
            if (opponent) facing = opponent->x - x > 0.0f ? 1 : -1;
            if (o->sequenceIndex == 2 && workCounters[0] == 0) {
                ++workCounters[1];
                if (static_cast<float>(workCounters[1]) >= 2.0f * Parameter(1)) {
                    const float a = static_cast<float>(static_cast<int32_t>(RandomInt(14)) - 7);
                    const float speed = static_cast<float>(RandomInt(15) + 60);
                    Spawn(856, {a, speed, 1.0f});
                    Spawn(856, {a, speed, 2.0f});
                    o->PlayCharacterSe(2);
                    workCounters[0] = 1;
                }
            }
        } else {
            workCounters[0] = 1;
        }
        if (workCounters[0] == 1) {
            SetScale(scaleX * 0.95f);
            if (Fade(6)) return;
        } else {
            scaleY = (1.0f - workValues[1]) * workValues[0];
            workValues[1] *= 0.95f;
            if (actionTicks >= 15) {
                scaleX = (1.0f - workValues[2]) * workValues[0];
                workValues[2] *= 0.95f;
            }
        }
    } else if (s == 1) {
        if (workCounters[0] == 0) {
            if (actionTicks >= 20) ReleaseMaskSprite();
            if (o && o->health <= 0) workCounters[0] = 1;
        }
        if (workCounters[0] == 1) {
            ReleaseMaskSprite();
            scaleY *= 0.9f;
            scaleX += 0.05f;
            if (Fade(10)) return;
        }
        if (x > 1480.0f || x < -200.0f || y > 1100.0f || y < -150.0f) {
            End();
            return;
        }
        Move();
    } else if (s == 2) {
        SetScale(scaleX + workValues[0]);
        workValues[0] *= 0.9f;
        if (Fade(10)) return;
    }
    StepOrEnd();
}

// ---- 865: the crossing gap
// ------------------------------------------------------------------------

void ZimoraObject::UpdateCrossingGap865() {
    Zimora* o = Owner();
    if (sequenceIndex == 0) {
        if (workCounters[0] == 0) {
            SetScale(scaleX + workValues[0]);
            workValues[0] *= 0.8f;
            if (workValues[0] <= 0.01f) workValues[0] = 0.0f;
            const int32_t t = actionTicks;
            if (t == 4 || t == 40 || t == 76 || t == 112) {
                const float values[3] = {0.0f, 0.0f, 1.0f};
                SpawnObject(865, x, y, facing, -1, values, 3);
                if (t == 4 && o) {
                    o->PlayCharacterSe(55);
                    o->PlayCharacterSe(54);
                }
            }
        }
        if (workCounters[0] == 1 && zimora_steps::ShrinkAway(*this, 0.85f)) return;
        if (!OwnerIn(615) || o->frameIndex >= 8) workCounters[0] = 1;
    } else if (sequenceIndex == 1) {
        speedX = 30.0f;
        if (actionTicks % 60 == 0 || actionTicks % 60 == 10) ShakeCamera(4.0f);
        if (x >= 2280.0f || x < -1000.0f) {
            End();
            return;
        }
        Move();
    }
    StepOrEnd();
}

}  // namespace dorna
