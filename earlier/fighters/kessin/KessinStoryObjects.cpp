// The objects of Kessin's story actions: the walls and strike burst of 710
// (900), the dropper and bursting objects of 720 (901), the storms of 730
// and 731 (902), and the carrier of a story scene (999).
#include <algorithm>
#include <cmath>

#include "common/fighters/kessin/KessinSteps.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/kessin/Kessin.h"
#include "engine/MathUtil.h"

namespace dorna {

namespace {

constexpr int16_t kWall900 = 900, kDrop901 = 901, kStorm902 = 902;

}  // namespace

// A shot's flight on its frame 0 (ended by Kessin's knock-out or a
// contact; `grow` speeds it up, else it slows to 1 at least); later frames
// shrink and fade. False when the shot ended.
bool KessinObject::ShotStep(bool grow) {
    if (frameIndex == 0) {
        if (OwnerDown() || contactState != 0) {
            NextFrame();
            remainingHits = 0;
        }
        SetParameter(1, grow ? Parameter(1) + 0.01f : std::max(Parameter(1) * 0.98f, 1.0f));
        if (OutOfBounds(-100.0f, 1380.0f, -120.0f, 1200.0f)) return false;
        Velocity();
        Move();
        return true;
    }
    Grow(-0.01f);
    return !Fade(15, kRed | kGreen);
}

// Walls that grow along their angle and hit while they stand; the first,
// when 710 reaches its second strike, bursts from its tip at the opponent.
void KessinObject::Update900() {
    const int16_t s = sequenceIndex;
    switch (s) {
        case 0:
        case 1: {
            const bool flying = s == 1;
            scaleX += flying ? 0.1f : 0.01f;
            int16_t& phase = workCounters[0];
            if (phase == 0) {
                if (OwnerDown()) {
                    phase = 2;
                } else {
                    scaleY += flying ? 0.2f : 0.1f;
                    if (scaleY >= 1.0f) {
                        scaleY = 1.0f;
                        phase = 1;
                        remainingHits = 1;
                    }
                }
            } else if (phase == 1) {
                if (OwnerDown() || actionTicks >= 90) {
                    phase = 2;
                    return;
                }
                const int32_t length = std::clamp(TruncToInt32(330.0f * scaleX), 0, 100000);
                SetHitRect(0, 10, length, -10, TruncToInt16(Parameter(0)), 0, 0);
                CountGrazeAndRearm(0);
                CountClashAndRearm(0);
                if (contactState != 0) {
                    if (flying) {
                        phase = 2;
                        remainingHits = 0;
                    } else if (++workCounters[1] >= 10) {
                        workCounters[1] = 0;
                        contactState = 0;
                        remainingHits = 1;
                    }
                }
                const Kessin* o = Owner();
                if (!flying && workCounters[2] == 0 && o && o->actionId == 710 &&
                    o->reactionCounter == 1) {  // its actionCounter1
                    workCounters[2] = 1;
                    WallBurst900();
                }
            }
            if (phase == 2) {
                remainingHits = 0;
                scaleY *= flying ? 0.99f : 0.98f;
                if (Fade(flying ? 5 : 15)) return;
            }
            if (flying) {
                Velocity();
                Move();
            }
            break;
        }
        case 2:
            if (!ShotStep(true)) return;
            break;
        case 3:
            ShrinkBy(0.95f);
            if (Fade(15, kRed | kGreen)) return;
            break;
        case 4:
            Grow(Parameter(1));
            SetParameter(1, Parameter(1) * 0.95f);
            if (Fade(10, kRed | kGreen)) return;
            break;
        case 5:
            Velocity();
            SetParameter(1, std::max(Parameter(1) - 0.5f, 0.5f));
            x += speedX * static_cast<float>(facing);
            y += speedY * 0.25f;
            rotationZ += workValues[1];
            Grow(0.02f);
            if (Fade(5, 0, true)) return;
            break;
        default: break;
    }
    Advance();
}

// From the wall's tip: a flying wall and two flashes aimed at the
// opponent, and above difficulty 0 a ring of shots.
void KessinObject::WallBurst900() {
    const float p0 = Parameter(0);
    const float f = static_cast<float>(facing);
    const float px = x + f * 300.0f * scaleX * CosDeg(-p0);
    const float py = y + 300.0f * scaleX * SinDeg(-p0);
    float a = p0;
    if (opponent) a = -Atan2Deg(opponent->y + 100.0f - py, f * (opponent->x - px));
    SpawnAt(kWall900, px, py, {a, 2.0f, 1.0f});
    SpawnAt(kWall900, px, py, {a, 0.5f, 4.0f});
    SpawnAt(kWall900, px, py, {a, 0.75f, 4.0f});
    const int32_t d = KessinDifficulty();
    if (d == 0) return;
    workValues[1] = RandomFloat(9);
    const int32_t n = d == 1 ? 10 : 18;
    float last = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        last = static_cast<float>(i * 360 / n) + workValues[1];
        SpawnAt(kWall900, px, py, {last, 5.0f, 2.0f});
    }
    SpawnAt(kWall900, px, py, {last, 5.0f, 3.0f});
}

void KessinObject::Update901() {
    const int16_t s = sequenceIndex;
    switch (s) {
        case 0:
            Grow(0.35f);
            if (Fade(15)) return;
            break;
        case 1:
            speedY -= 0.2f;
            speedX *= 0.98f;
            rotationZ += workValues[0];
            workValues[0] *= 0.95f;
            Grow(0.001f);
            if (Fade(5)) return;
            Move();
            break;
        case 2:
            Velocity();
            Move();
            scaleX += 0.1f;
            scaleY *= 0.98f;
            if (actionTicks >= 10 && Fade(20)) return;
            break;
        case 3:
        case 4:
            Grow(Parameter(1));
            SetParameter(1, Parameter(1) * 0.95f);
            CountGrazeAndRearm(0);
            if (Fade(10)) return;
            break;
        case 5:
        case 8:
            if (EndWhenOwnerDown()) return;
            Burst901();
            if (alive <= 0) return;
            break;
        case 6:
            if (EndWhenOwnerDown()) return;
            if (kessin::DropDue(*this)) {
                Spawn(kDrop901, {RandomFloat(360), 20.0f, 5.0f});
                ++workCounters[0];
            }
            if (workCounters[0] >= workCounters[2]) {
                End();
                return;
            }
            HomeOnOpponent(0.0f, 360.0f, 100.0f);
            Velocity();
            Move();
            break;
        case 7:
            if (!ShotStep(false)) return;
            break;
        default: break;
    }
    Advance();
}

// The bursting object: eight strikes about it on even updates, then at its
// lifetime (p1) a burst of strikes and particles.
void KessinObject::Burst901() {
    static constexpr float kTurns[8] = {90, -90, 0, 180, 45, 135, -45, -135};
    if (actionTicks % 2 == 0 && workCounters[0] < 8) {
        workValues[0] = Parameter(0) + kTurns[workCounters[0]];
        if (workCounters[0] % 2 == 0)
            if (Kessin* o = Owner()) o->PlayCharacterSe(1);
        const float a = workValues[0];
        SpawnAt(kDrop901, x + static_cast<float>(facing) * 100.0f * CosDeg(-a),
                y + 100.0f * SinDeg(-a), {a + 90.0f, 0.5f, 2.0f});
        ++workCounters[0];
    }
    if (static_cast<float>(actionTicks) < Parameter(1)) return;
    Spawn(kDrop901, {0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 6; ++i) {
        const float a = RandomFloat(360);
        Spawn(kDrop901, {a, RandomFloat(50) * 0.1f + 10.0f, 1.0f});
    }
    Spawn(kDrop901, {0.0f, 0.5f, sequenceIndex == 5 ? 3.0f : 4.0f});
    Spawn(kDrop901, {0.0f, 0.5f, 1.0f});
    for (int i = 0; i < 4; ++i) {
        const float a = RandomFloat(360);
        Spawn(kDrop901, {a, RandomFloat(50) * 0.1f + 5.0f, 7.0f});
    }
    if (Kessin* o = Owner()) o->PlayCharacterSe(4);
    End();
}

void KessinObject::Update902() {
    const int16_t s = sequenceIndex;
    switch (s) {
        case 0:
            Grow(0.2f);
            if (frameIndex >= 1 && Fade(15)) return;
            break;
        case 1:
            kessin::StormParticleStep(*this);
            if ((actionTicks > 120 || remainingHits < 1) && Fade(5)) return;
            Move();
            break;
        case 2:
            kessin::StreakStep(*this, 0.98f);
            if (actionTicks >= 5 && Fade(5)) return;
            break;
        case 3:
            scaleX += Parameter(1);
            SetParameter(1, Parameter(1) * 0.95f);
            scaleY *= 0.99f;
            if (actionTicks >= 10 && Fade(10)) return;
            break;
        case 4:
            CountGrazeAndRearm(0);
            Grow(0.2f);
            if (Fade(10)) return;
            break;
        case 5: {
            if (EndWhenOwnerDown()) return;
            if (actionTicks % 4 == 0) {
                const float a = 10.0f - RandomFloat(45);
                const float sx = x + RandomFloat(100) - 50.0f;
                workValues[0] = y + 20.0f - RandomFloat(40);
                SpawnAt(kStorm902, sx, workValues[0], {a, 0.0f, 2.0f}, workValues[0] <= y ? 1 : -1);
            }
            if (actionTicks % 5 == 0) {
                Spawn(kStorm902, {0.0f, 0.0f, 4.0f});
                const float sx = x + 100.0f - RandomFloat(200);
                const float sy = y + RandomFloat(200);
                SpawnAt(kStorm902, sx, sy, {0.0f, 0.0f, 0.0f});
            }
            if (actionTicks % 10 == 0) {
                const float speed = RandomFloat(15) * 0.01f + 0.2f;
                SpawnAt(kStorm902, x + 100.0f - RandomFloat(200), y, {0.0f, speed, 3.0f});
            }
            Velocity();
            Move();
            // It leaves by the stage's sides only.
            if (OutOfBounds(-100.0f, 1380.0f, -1.0e9f, 1.0e9f)) return;
            break;
        }
        case 6:
        case 7:
        case 8:
            if (s <= 7 && workCounters[0] % 20 == 0)
                SpawnAt(kStorm902, x + static_cast<float>(facing) * 110.0f, y, {0.0f, 0.0f, 9.0f});
            ++workCounters[0];
            CountGrazeAndRearm(0);
            CountClashAndRearm(0);
            if (contactState != 0 && ++workCounters[1] >= 15) {
                workCounters[1] = 0;
                contactState = 0;
                remainingHits = 1;
            }
            if (s == 7 && actionTicks % 5 == 0) {
                const float a = RandomFloat(20) - 90.0f;
                const float speed = RandomFloat(15) + 20.0f;
                const float dx = RandomFloat(150) + 25.0f;
                SpawnAt(kStorm902, x + static_cast<float>(facing) * dx, y + 50.0f,
                        {a, speed, 10.0f});
            }
            if (s <= 7 && (static_cast<float>(actionTicks) >= Parameter(1) || OwnerDown())) {
                remainingHits = 0;
                NextSequence();
            }
            break;
        case 9:
            Grow(0.2f);
            if (Fade(15)) return;
            break;
        case 10: {
            speedY = std::max(speedY - 0.4f, -3.0f);
            speedX *= 0.99f;
            float& spin = workValues[0];
            if (spin >= 0.0f && spin < 0.5f) spin = 0.5f;
            if (spin < 0.0f && spin > -0.5f) spin = -0.5f;
            rotationZ += spin;
            spin *= 0.98f;
            if (actionTicks > 300 || remainingHits < 1 || OwnerDown()) {
                remainingHits = 0;
                if (Fade(5)) return;
            }
            Move();
            break;
        }
        default: break;
    }
    if (Advance() || RollOverEnd({9})) return;
    if (sequenceIndex == 0 && EnteredFrame(1))
        for (int i = 0; i < 3; ++i) {
            const float a = RandomFloat(90) - 45.0f;
            Spawn(kStorm902, {a, RandomFloat(70) * 0.1f + 10.0f, 1.0f});
        }
}

// The carrier of a story scene: it carries Kessin, drops and lands, waits
// for the script's release and leaves.
void KessinObject::Update999() {
    Kessin* o = Owner();
    const int16_t s = sequenceIndex;
    if (s <= 2) {
        if (o) o->x = x;
        if (x < -200.0f || x > 1480.0f) {
            End();
            return;
        }
        if (s >= 1) speedY -= gravity;
    } else if (s == 3) {
        speedY -= 0.1f;
        if (y + speedY <= GetGroundHeight()) {
            if (o) o->scriptLanded = 1;
            y = GetGroundHeight();
            speedX = speedY = gravity = 0.0f;
            SelectSequence(4);
            return;
        }
    } else if (s == 5) {
        if (o && o->scriptRelease == 1) {
            NextSequence();
            facing = 1;
            return;
        }
    } else if (s == 7) {
        speedY -= gravity;
    }
    Move();
    if (Advance()) return;
    if (EnteredSequence(1)) {
        speedX = 17.5f;
        speedY = 15.0f;
        gravity = 0.2f;
    }
    if (EnteredSequence(7)) {
        speedX = 10.0f;
        speedY = 14.0f;
        gravity = 0.05f;
    }
}

}  // namespace dorna
