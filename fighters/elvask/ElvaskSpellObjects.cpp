// Elvask's spell-card objects on the ground and across the stage: the
// pillar walker 854 (604), the blast fan 855 (605), the spray 859 (608), the
// streaks and lasers 860 (610, 611) and the landing ball 863 (612, 613).
// (The firework 853 of 603 shares the firework's code, ElvaskSkillObjects.cpp;
// the bullets and orbs of 600..602, 606 and 607 are in ElvaskSpellOrbs.cpp.)
#include <algorithm>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/elvask/Elvask.h"

namespace {}  // namespace

bool ElvaskObject::StartSpellObject() {
    switch (actionId) {
        case 854:
            SelectParameterSequence();
            if (sequenceIndex == 0) {
                remainingHits = 1;
                y = GetGroundHeight();
                SetScale(ParameterFloat(1));
                if (scaleX > 0.5f) Scatter(4, -60.0f, 60, 10.0f, 10, 1.0f);
            } else if (sequenceIndex == 1) {
                rotationZ = RandomFloat(360);
                SetScale(0.5f + RandomFloat(100) * 0.01f);
                VelocityFromParameters();
            } else if (sequenceIndex == 2) {
                workCounters[1] = 0;
            }
            return true;
        case 855: StartBlast855(); return true;
        case 859:
            // A droplet of the spray: it flies on its angle, arcs down and
            // ends on a hit, on the ground or faded.
            SelectParameterSequence();
            rotationZ = ParameterFloat(0);
            VelocityFromParameters();
            remainingHits = 1;
            return true;
        case 860: StartStreak860(); return true;
        case 863:
            SetScale(1.0f);
            contactState = 0;
            SelectParameterSequence();
            // The ball strikes once; a shock wave once per re-arm.
            remainingHits = sequenceIndex <= 1 || sequenceIndex == 3 ? 1 : 0;
            return true;
        default: return false;
    }
}

bool ElvaskObject::UpdateSpellObject() {
    switch (actionId) {
        case 854: UpdateWalker854(); return true;
        case 855: UpdateBlast855(); return true;
        case 859: UpdateSpray859(); return true;
        case 860:
            if (sequenceIndex <= 1)
                UpdateStreak860();
            else if (sequenceIndex == 2)
                UpdateTrail860();
            else
                UpdateLaser860();
            return true;
        case 863: UpdateBall863(); return true;
        default: return false;
    }
}

void ElvaskObject::UpdateBall863() {
    if (contactState == 5) {
        End();
        return;
    }
    auto lowerRedGreen = [this](uint32_t n) {
        const uint32_t r = (color >> 16) & 0xFFu;
        const uint32_t g = (color >> 8) & 0xFFu;
        color = (color & 0xFF0000FFu) | (r > n ? r - n : 0) << 16 | (g > n ? g - n : 0) << 8;
    };
    const float ground = GetGroundHeight();
    switch (sequenceIndex) {
        case 0:
        case 1:
            rotationZ += 8.0f;
            if (EndOutside(-100.0f, 1380.0f, -1.0e9f, 1.0e9f)) return;
            if (actionTicks % 5 == 0) Spawn(863, x, y, {0.0f, 0.0f, 6.0f, 0.0f}, -1, 0, true);
            if (sequenceIndex == 0) speedY -= 0.5f;
            if (y <= ground) {
                SelectSequence(2);
                speedX = speedY = 0.0f;
                y = 0.0f;
                SpawnEffect(127, x, 0.0f, facing, 1);
                SpawnEffect(127, x, y, static_cast<int8_t>(-facing), 1);
                Spawn(863, x, y, {0.0f, 0.0f, 4.0f});
                if (fighter) fighter->PlayCharacterSe(8);
                return;
            }
            Move();
            break;
        case 2: {
            const int32_t e = actionTicks;
            if (e <= 15 && e % 3 == 0) {
                for (int8_t side : {int8_t{1}, int8_t{-1}}) {
                    const float wx = x + 20.0f * static_cast<float>(e) * facing * side;
                    if (wx >= -100.0f && wx <= 1380.0f) Spawn(863, wx, y, {0.0f, 0.0f, 3.0f, 0.0f});
                }
            }
            if (e > 59) {
                End();
                return;
            }
            break;
        }
        case 3:
            if (frameIndex == 0) {
                if (!RefundClashHit()) RearmAfter(11, workCounters[2]);
                SetScale(actionTicks % 2 == 1 ? 1.1f : 1.0f);
            } else if (frameIndex == 1) {
                SetScale(scaleX * 1.05f);
                if (actionTicks > 10 || Alpha() < 30) FadeOut(30);
            }
            break;
        case 4:
            SetScale(scaleX + workValues[0]);
            workValues[0] -= 0.15f;
            if (workValues[0] <= 0.05f) workValues[0] = 0.05f;
            FadeOut(5);
            lowerRedGreen(5);
            break;
        case 6:
            if (parentObject) {
                x = parentObject->x;
                y = parentObject->y;
            }
            SetScale(scaleX + 0.3f);
            FadeOut(30);
            lowerRedGreen(30);
            break;
        default: break;
    }
    if (!alive) return;
    AdvanceOrEnd();
    if (alive && (EnteredSequence(1) || EnteredSequence(2))) End();
}

void ElvaskObject::UpdateDebris(float drop, int32_t fade) {
    rotationZ += workValues[0];
    workValues[0] *= 0.995f;
    speedY -= drop;
    SetScale(scaleX + 0.025f);
    FadeOut(fade);
    if (alive) Move();
}

// The walker raises a wave every 20 updates: pillars of sizes 1.25 down to
// 0.25 on its wave updates 1, 5, 9, 13 and 17, one at its place and then
// pairs 60 further out on both sides; after each wave it walks 120 on. It
// ends after its tenth wave.
void ElvaskObject::UpdateWalker854() {
    switch (sequenceIndex) {
        case 0:
            if (contactState == 5) {
                End();
                return;
            }
            if (frameTimer == 0 && frameIndex == 2) {
                const float s = scaleX;
                SetHitRect(TruncToInt32(-40.0f * s), TruncToInt32(-260.0f * s),
                           TruncToInt32(40.0f * s), 0, 0, 0, 0);
            }
            if (frameTimer == 0 && frameIndex == 6) remainingHits = 0;
            CountHitAndRearm(0);
            break;
        case 1: UpdateDebris(0.25f); break;
        case 2: {
            int16_t& wave = workCounters[0];
            int16_t& waves = workCounters[1];
            int16_t& step = workCounters[2];
            float& size = workValues[0];
            if (actionTicks % 20 == 0) {
                if (fighter) fighter->PlayCharacterSe(105);
                wave = 1;
                step = 0;
                size = 1.25f;
                if (++waves > 9) {
                    End();
                    return;
                }
            }
            if (wave > 0) {
                if (wave % 4 == 1 && wave <= 17) {
                    const float dx = 60.0f * static_cast<float>(step) * facing;
                    Spawn(854, x + dx, y, {0.0f, size, 0.0f});
                    if (step > 0) Spawn(854, x - dx, y, {0.0f, size, 0.0f});
                    ++step;
                    size -= 0.25f;
                    if (size < 0.25f) {
                        x += 120.0f * facing;
                        wave = 0;
                    }
                }
                if (wave > 0) ++wave;
            }
            break;
        }
        default: break;
    }
    if (!alive) return;
    AdvanceOrEnd();
    if (alive && EnteredSequence(1)) End();
}

// ---- 855: the blast fan -----------------------------------------------------------

void ElvaskObject::StartBlast855() {
    SelectParameterSequence();
    switch (sequenceIndex) {
        case 0:
            // A blast joins its fan's attack family.
            if (parentObject) RegisterWithParent(parentObject);
            SetScale(2.0f);
            remainingHits = 1;
            Scatter(4, -60.0f, 60, 10.0f, 10, 1.0f);
            break;
        case 1:
            remainingHits = 1;
            rotationZ = RandomFloat(360);
            SetScale(0.5f + RandomFloat(100) * 0.01f);
            VelocityFromParameters();
            break;
        case 2:
            remainingHits = 1;
            for (int i = 0; i < 7; ++i) {
                const float a = ParameterFloat(0) + 45.0f + 45.0f * static_cast<float>(i);
                Spawn(855, x, y, {a, 40.0f, 0.0f}, SinDeg(-a) > 0.0f ? -1 : 1, 0, true);
            }
            break;
        case 4: Scatter(8, -70.0f, 40, 15.0f, 15, 1.0f); break;
        default: break;
    }
}

void ElvaskObject::UpdateBlast855() {
    const int16_t s = sequenceIndex;
    switch (s) {
        case 0:
        case 2:
            if (contactState == 5) {
                End();
                return;
            }
            if (EnteredFrame(2)) {
                const float k = scaleX;
                SetHitRect(TruncToInt32(-40.0f * k), TruncToInt32(-260.0f * k),
                           TruncToInt32(40.0f * k), 0, 0, 0, 0);
            }
            if (EnteredFrame(11) && parentObject) parentObject->remainingHits = 0;
            CountHitAndRearm(0);
            VelocityFromParameters();
            SetParameterFloat(1, ParameterFloat(1) * 0.9f);
            speedY *= 0.2f;
            Move();
            break;
        case 1: UpdateDebris(0.5f, 5); break;
        case 3:
            CountHitAndRearm(0);
            VelocityFromParameters();
            speedY *= 0.1f;
            FadeOut(10);
            if (alive) Move();
            break;
        default: break;
    }
    if (!alive) return;
    AdvanceOrEnd();
    if (alive && (EnteredSequence(1) || EnteredSequence(3) || EnteredSequence(5))) End();
}

// ---- 859: the spray ---------------------------------------------------------------

void ElvaskObject::UpdateSpray859() {
    if (contactState != 0 || y <= GetGroundHeight()) {
        End();
        return;
    }
    speedY -= 0.25f;
    Move();
    if (StageBox()) return;
    if (actionTicks > 30) FadeOut(10);
    if (alive) AdvanceOrEnd();
}

// ---- 860: the streaks, their trails and the lasers --------------------------------

namespace {

constexpr float kLaserLength = 1380.0f;

}  // namespace

void ElvaskObject::ScrollBeam(float scroll, float length, float height) {
    SetSourceRect(scroll, 0.0f, length, height);
}

void ElvaskObject::StartStreak860() {
    SelectParameterSequence();
    const float p0 = ParameterFloat(0);
    switch (sequenceIndex) {
        case 0:
            rotationZ = p0;
            VelocityFromParameters();
            Spawn(860, x, y, {p0, 0.0f, 2.0f, ParameterFloat(3)}, 1, 0, true);
            break;
        case 1: SetScale(RandomFloat(15) * 0.1f + 0.5f); break;
        case 2:
            rotationZ = p0;
            ScrollBeam(0.0f, 0.0f, 32.0f);
            break;
        case 3:
        case 4:
            rotationZ = p0;
            scaleY = 0.1f;
            ScrollBeam(0.0f, kLaserLength, 128.0f);
            if (sequenceIndex == 3)
                Spawn(860, x, y, {p0, 0.0f, 4.0f, ParameterFloat(3)}, 1, 0, true);
            break;
        default: break;
    }
}

// Elvask in action 610, sequence 3, beyond frame 9: the lasers fire.
static bool LasersFire(const Elvask* f) {
    return f && f->actionId == 610 && f->sequenceIndex == 3 && f->frameIndex > 9;
}

void ElvaskObject::UpdateStreak860() {
    const int32_t e = actionTicks;
    if (sequenceIndex == 1) {
        SetColorFromHue(TruncToInt32(ParameterFloat(3)) + 2 * e);
        UpdateSpark(9);
        if (!alive) return;
        StepAndAdvance();
        return;
    }
    workValues[0] += ParameterFloat(1);  // distance travelled
    SetColorFromHue(2 * e);
    int16_t& phase = workCounters[0];
    if (phase == 0) {
        Spawn(860, x, y, {RandomFloat(360), 10.0f + RandomFloat(10), 1.0f, static_cast<float>(e)});
        if (OwnerAction() != 610) phase = 2;
        const bool pastEdge = facing == 1 ? x > 1380.0f : x < -100.0f;
        if (pastEdge) {
            speedX = 0.0f;
            SetParameterFloat(1, 0.0f);
            phase = 1;
        }
        if (y < -160.0f) {
            speedY = 0.0f;
            SetParameterFloat(1, 0.0f);
            phase = 1;
        }
    }
    if (phase < 2) {
        if (LasersFire(fighter)) {
            End();
            return;
        }
        if (OwnerAction() != 610) phase = 2;
    }
    if (phase >= 2) {
        SetScale(scaleX * 0.92f);
        FadeOut(5);
        if (!alive) return;
    }
    StepAndAdvance();
}

void ElvaskObject::UpdateTrail860() {
    int16_t& phase = workCounters[0];
    SetColorFromHue(2 * actionTicks);
    if (phase < 2 && LasersFire(fighter)) {
        Spawn(860, x, y, {ParameterFloat(0), 0.0f, 3.0f, static_cast<float>(2 * actionTicks)});
        End();
        return;
    }
    if (!parentObject) {
        phase = std::max<int16_t>(phase, 2);
        remainingHits = 0;
    } else {
        workValues[0] = parentObject->workValues[0];  // its length
        if (parentObject->workCounters[0] >= 2) phase = std::max<int16_t>(phase, 2);
    }
    if (phase >= 2) {
        remainingHits = 0;
        scaleY *= 0.95f;
        ++phase;
        FadeOut(15);
        if (!alive) return;
    }
    StepAndAdvance();
    if (alive) ScrollBeam(0.0f, workValues[0], 32.0f);
}

// The laser (sequence 3) and its hue-cycling overlay (4): both ease in to
// half height; the laser then hits up to nine times along the whole stage.
void ElvaskObject::UpdateLaser860() {
    const bool laser = sequenceIndex == 3;
    int16_t& phase = workCounters[0];
    workValues[0] -= 6.0f;  // texture scroll
    if (!laser) {
        SetColorFromHue(workCounters[2] + TruncToInt32(ParameterFloat(3)));
        workCounters[2] = static_cast<int16_t>(workCounters[2] + 2);
        // An overlay whose laser is gone or fading fades with it.
        if (!parentObject || parentObject->workCounters[0] >= 2)
            phase = std::max<int16_t>(phase, 2);
    }
    if (phase == 0) {
        scaleY += 0.1f;
        if (scaleY > 0.5f) {
            scaleY = 0.5f;
            phase = 1;
            remainingHits = laser ? 9 : 1;
        }
    } else if (phase == 1) {
        if (laser) {
            const float k = scaleY;
            SetHitRect(0, TruncToInt32(-25.0f * k), TruncToInt32(kLaserLength),
                       TruncToInt32(25.0f * k), TruncToInt16(ParameterFloat(0)), 0, 0);
            CountHitAndRearm(3);
            if (contactState != 0) RearmAfter(5, workCounters[1]);  // after 6 updates
            if (remainingHits < 1 || actionTicks > 239) phase = 2;
        }
        scaleY = std::min(scaleY + 0.1f, 2.0f);
    } else {
        remainingHits = 0;
        scaleY *= 0.95f;
        FadeOut(15);
        if (!alive) return;
    }
    StepAndAdvance();
    if (alive) ScrollBeam(workValues[0], kLaserLength, 128.0f);
}
