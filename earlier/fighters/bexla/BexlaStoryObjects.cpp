// Bexla's story-battle objects: the seeds and row emitters (900), the
// orbiting and thrown items (901), the zone squares and warping shots (902),
// the random orbs and their shots (903, 904), the four cores (905..908),
// and the scripted carrier (999). Most collapse when Bexla is beaten; their
// density follows the match's difficulty.
#include <algorithm>

#include "common/battle/ObjectSteps.h"
#include "common/battle/Saturate.h"
#include "earlier/battle/Seams.h"
#include "earlier/fighters/bexla/Bexla.h"
#include "engine/MathUtil.h"

namespace dorna {

namespace {

// The match's difficulty as a table index.
int32_t StoryLevel() { return std::clamp<int32_t>(g_difficulty, 0, 3); }

bool Beaten(const Bexla* o) { return !o || o->health <= 0; }

}  // namespace

bool BexlaObject::UpdateStoryObject() {
    switch (actionId) {
        case 900: UpdateSeeds900(); return true;
        case 901: UpdateItems901(); return true;
        case 902: UpdateZone902(); return true;
        case 903: UpdateOrbs903(); return true;
        case 904: UpdateShots904(); return true;
        case 905:
        case 906:
        case 907:
        case 908: UpdateCore(); return true;
        case 999: UpdateCarrier999(); return true;
        default: return false;
    }
}

void BexlaObject::UpdateSeeds900() {
    const Bexla* o = Owner();
    switch (sequenceIndex) {
        case 0:
            if (Beaten(o)) {
                Spawn(900, {0.0f, 0.0f, 2.0f});
                End();
                return;
            }
            CountGrazeAndRearm(0);
            CountClashAndRearm(0);
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            if (actionTicks >= 40) {
                static constexpr float kRows[4] = {8.0f, 15.0f, 25.0f, 50.0f};
                Spawn(900, {Parameter(0), 0.0f, 3.0f, kRows[StoryLevel()]});
                End();
                return;
            }
            break;
        case 1:
            if (contactState == 0 && !Beaten(o)) {
                SetParameter(1, Parameter(1) + 0.4f);
                SetVelocityFromAngle(Parameter(0), Parameter(1));
                if (OutOfArea(-100.0f, 1380.0f, -200.0f, 900.0f)) return;
            } else {
                Spawn(900, {0.0f, 0.0f, 2.0f});
                End();
                return;
            }
            break;
        case 2:
            scaleX *= 0.9f;
            scaleY *= 0.9f;
            if (actionTicks >= 5) {
                if (Fade(10)) return;
                DimGreenAndBlue(10);
            }
            break;
        case 3: {
            if (Beaten(o)) {
                End();
                return;
            }
            // One shot on the line of flight, then pairs 40 further out to
            // either side, a row every 6 updates.
            float& rows = workValues[0];
            if (actionTicks % 6 == 0) {
                const float p0 = Parameter(0);
                const float r = 40.0f * rows;
                const float shot[3] = {p0, 0.0f, 1.0f};
                if (rows == 0.0f) {
                    SpawnObject(900, x, y, facing, 1, shot, 3);
                } else {
                    const auto f = static_cast<float>(facing);
                    SpawnObject(900, x + f * CosDeg(90.0f - p0) * r, y + SinDeg(90.0f - p0) * r,
                                facing, 1, shot, 3);
                    SpawnObject(900, x + f * CosDeg(-p0 - 90.0f) * r, y + SinDeg(-p0 - 90.0f) * r,
                                facing, 1, shot, 3);
                }
                rows += 1.0f;
                if (Bexla* owner = Owner()) owner->PlayCharacterSe(0);
            }
            if (rows >= Parameter(3)) {
                End();
                return;
            }
            break;
        }
        default: break;
    }
    Move();
    StepOrEnd();
}

// The flash, the ring and eight debris, in the order the item's state
// gives.
void BexlaObject::Burst901(bool orbiting) {
    auto ring = [this] { Spawn(901, {0.0f, 0.75f, 3.0f}); };
    Spawn(901, {0.0f, 0.0f, 4.0f});
    if (orbiting) ring();
    for (int i = 0; i < 8; ++i) {
        const float angle = Roll(360);
        const float speed = Roll(20) + 5.0f;
        Spawn(901, {angle, speed, 5.0f});
    }
    if (!orbiting) ring();
    End();
}

void BexlaObject::UpdateItems901() {
    Bexla* o = Owner();
    const auto t = actionTicks;
    auto fadeFrom5 = [this, t] {
        if (t < 5) return false;
        if (Fade(10)) return true;
        DimGreenAndRed(10);
        return false;
    };
    switch (sequenceIndex) {
        case 0: {
            const float p0 = Parameter(0) + 3.0f;
            SetParameter(0, p0);
            SetParameter(1, Parameter(1) + workValues[0]);
            workValues[0] *= 0.9f;
            layer = SinDeg(-p0) > 0.0f ? -1 : 1;
            if (Beaten(o) || health <= -1500) {
                Burst901(true);
                return;
            }
            rotationZ += 2.0f;
            const float r = Parameter(1);
            x = o->x + static_cast<float>(facing) * CosDeg(-p0) * r;
            y = o->y + 100.0f + SinDeg(-p0) * r * 0.2f;
            if (o->ActionCounter() == 1) {
                // The throw carries a quarter of the damage taken.
                Spawn(901, {0.0f, 0.75f, 3.0f});
                Spawn(901, {p0, static_cast<float>(health) * 0.25f, 1.0f, Parameter(3)});
                End();
                return;
            }
            break;
        }
        case 1: {
            if (contactState == 6) {  // a graze costs health
                GrazeGivesHitBack();
                health = SaturateToInt16(health - 20);
            }
            // It reddens as it takes damage.
            const auto shade = static_cast<uint8_t>(
                TruncToInt32((static_cast<float>(health) + 1000.0f) / 1000.0f * 255.0f) & 0xFF);
            SetGreen(shade);
            SetBlue(shade);
            if (contactState != 0 && workCounters[1] == 0) {
                workCounters[1] = 1;
                health = SaturateToInt16(health - 500);
            }
            if (Beaten(o) || health <= -1000) {
                Burst901(false);
                return;
            }
            rotationZ += workValues[0];
            const float heading = static_cast<float>(facing) * speedX;
            if ((heading > 0.0f && x > 1240.0f) || (heading < 0.0f && x < 40.0f))
                facing = static_cast<int8_t>(-facing);
            speedY -= 0.5f;
            if (y <= 80.0f && speedY < 0.0f) {
                if (workCounters[0] < Parameter(3)) {
                    workCounters[0] = SaturateToInt16(workCounters[0] + 1);
                    workCounters[1] = 0;
                    health = SaturateToInt16(health - 250);
                    remainingHits = 1;
                    contactState = 0;
                    speedY = -speedY * 0.95f;
                    const float dust[3] = {0.0f, 0.0f, 6.0f};
                    SpawnObject(901, x, GetGroundHeightAt(x), facing, 1, dust, 3);
                } else {
                    Burst901(false);
                    return;
                }
            }
            break;
        }
        case 3:
            SetScale(scaleX + Parameter(1));
            SetParameter(1, Parameter(1) * 0.95f);
            if (fadeFrom5()) return;
            break;
        case 4:
            scaleX *= 0.9f;
            scaleY *= 0.9f;
            if (fadeFrom5()) return;
            break;
        case 5:
            scaleX *= 0.99f;
            scaleY *= 0.99f;
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            SetParameter(1, Parameter(1) * 0.95f);
            if (fadeFrom5()) return;
            break;
        case 6:
            Grow(0.05f);
            SetParameter(1, Parameter(1) * 0.95f);
            if (Fade(10)) return;
            DimGreenAndRed(10);
            break;
        default: break;
    }
    Move();
    StepOrEnd();
}

void BexlaObject::UpdateZone902() {
    Bexla* o = Owner();
    auto flash = [this] { Spawn(902, {0.0f, 0.0f, 3.0f}); };
    switch (sequenceIndex) {
        case 0:
        case 1: {
            const int e = sequenceIndex;
            if (Beaten(o)) FadeZone();
            if (workCounters[0] == 0) {
                const float t = static_cast<float>(actionTicks);
                workValues[1] =
                    e == 0 ? SinDeg(3.0f * t) * 0.2f + 5.0f : SinDeg(2.0f * t) * 0.5f + 10.0f;
                SetScale(workValues[1] * (1.0f - workValues[0]));
                workValues[0] *= 0.95f;
                const float half = 45.0f * scaleX;
                o->zoneLeft[e] = x - half;
                o->zoneRight[e] = x + half;
                o->zoneTop[e] = y + half;
                o->zoneBottom[e] = y - half;
            }
            if (workCounters[0] == 2) {
                Grow(0.1f);
                if (Fade(10)) return;
                DimGreenAndBlue(10);
            }
            break;
        }
        case 2: {
            if (contactState != 0 || Beaten(o)) {
                flash();
                End();
                return;
            }
            rotationZ = Atan2Deg(speedY, static_cast<float>(facing) * speedX);
            // Out through one edge, in at the opposite one, that component
            // of the speed reversed; every test may fire in the same update.
            auto warp = [&](int e, int16_t next) {
                const float heading = static_cast<float>(facing) * speedX;
                if (speedY > 0.0f && y > o->zoneTop[e]) {
                    speedY = -speedY;
                    flash();
                    y = o->zoneBottom[e];
                    workCounters[0] = next;
                    flash();
                }
                if (speedY < 0.0f && y < o->zoneBottom[e]) {
                    speedY = -speedY;
                    flash();
                    y = o->zoneTop[e];
                    workCounters[0] = next;
                    flash();
                }
                if (heading > 0.0f && x > o->zoneRight[e]) {
                    speedX = -speedX;
                    flash();
                    x = o->zoneLeft[e];
                    workCounters[0] = next;
                    flash();
                }
                if (heading < 0.0f && x < o->zoneLeft[e]) {
                    speedX = -speedX;
                    flash();
                    x = o->zoneRight[e];
                    workCounters[0] = next;
                    flash();
                }
            };
            if (workCounters[0] == 0) warp(0, 1);
            if (StoryLevel() >= 2 && workCounters[0] == 1) warp(1, 2);
            if (OutOfArea(-100.0f, 1380.0f, -200.0f, 900.0f)) return;
            break;
        }
        case 3:
            scaleX *= 0.9f;
            scaleY *= 0.9f;
            if (actionTicks >= 5 && Fade(10)) return;
            break;
        default: break;
    }
    Move();
    StepOrEnd();
}

void BexlaObject::UpdateOrbs903() {
    if (contactState == 5) {
        End();
        return;
    }
    const Bexla* o = Owner();
    const int16_t s = sequenceIndex;
    if (s <= 2) {
        CountGrazeAndRearm(0);
        rotationZ += 10.0f;
        if (Beaten(o)) {
            Spawn(903, {0.0f, 0.0f, static_cast<float>(s + 6)});
            End();
            return;
        }
        if (workCounters[0] == 0) {
            SetParameter(1, Parameter(1) * 0.95f);
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            if (actionTicks >= 40) {
                remainingHits = 1;
                contactState = 0;
                speedX = speedY = 0.0f;
                workCounters[0] = 1;
                actionTicks = 0;
            }
            if (actionTicks % 10 == 0) {
                const float angle = Roll(360);
                const float speed = Roll(30) * 0.1f + 2.0f;
                Spawn(903, {angle, speed, static_cast<float>(s + 3)});
            }
        }
        if (workCounters[0] == 1 && o->actionId == 740 && o->sequenceIndex == 6) {
            const int32_t r = RandomInt(2);
            const float speed = Roll(120) * 0.1f;
            const int32_t level = StoryLevel();
            const auto colour = static_cast<float>(s);
            if (level == 1) {
                for (int i = 0; i < 2; ++i)
                    Spawn(904, {180.0f * static_cast<float>(i) + (r == 0 ? 90.0f : 0.0f), speed,
                                colour});
            } else if (level >= 2) {
                for (int i = 0; i < 4; ++i)
                    Spawn(904, {90.0f * static_cast<float>(i), speed, colour});
            }
            Spawn(903, {0.0f, 0.5f, static_cast<float>(s + 6)});
            End();
            return;
        }
    } else if (s <= 5) {
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        SetParameter(1, Parameter(1) * 0.99f);
        scaleX *= 0.9f;
        scaleY *= 0.9f;
        if (Fade(10)) return;
    } else {
        SetScale(scaleX + Parameter(1));
        SetParameter(1, Parameter(1) * 0.92f);
        if (Fade(10)) return;
    }
    Move();
    if (!OutOfArea(-400.0f, 1680.0f, -520.0f, 1480.0f)) StepOrEnd();
}

void BexlaObject::UpdateShots904() {
    if (contactState == 5) {
        End();
        return;
    }
    const int16_t s = sequenceIndex;
    if (s <= 2) {
        CountGrazeAndRearm(0);
        rotationZ += 10.0f;
        if (!Beaten(Owner()) && remainingHits > 0) {
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            SetParameter(1, Parameter(1) + 0.15f);
            if (actionTicks % 10 == 0) {
                const float angle = Roll(360);
                const float speed = Roll(30) * 0.1f + 2.0f;
                Spawn(903, {angle, speed, static_cast<float>(s + 3)});
            }
        } else {
            for (int i = 0; i < 4; ++i) {
                const float angle = Roll(360);
                const float speed = Roll(100) * 0.1f + 5.0f;
                Spawn(904, {angle, speed, static_cast<float>(s + 3)});
            }
            End();
            return;
        }
    } else {
        SetVelocityFromAngle(Parameter(0), Parameter(1));
        SetParameter(1, Parameter(1) * 0.98f);
        scaleX *= 0.9f;
        scaleY *= 0.9f;
        if (Fade(10)) return;
    }
    Move();
    if (!OutOfArea(-400.0f, 1680.0f, -520.0f, 1480.0f)) StepOrEnd();
}

// ---- The four cores ------------------------------------------------------------------

namespace {

struct CoreRule {
    int16_t threshold;  // the owner's health at which the core breaks
    int16_t period[4];  // volley period by difficulty (905..907)
};

constexpr CoreRule kCores[4] = {
    {7500, {270, 240, 210, 150}},
    {5000, {225, 195, 165, 135}},
    {2500, {225, 210, 200, 170}},
    {0, {0, 0, 0, 0}},
};

}  // namespace

void BexlaObject::FireCorePattern() {
    Bexla* o = Owner();
    const int32_t level = StoryLevel();
    const int32_t t = actionTicks;
    const int32_t core = actionId - 905;
    const float turn = rotationZ;
    if (core < 3) {
        if (t % kCores[core].period[level] != 0) return;
        if (core == 0) {
            Spawn(905, {turn, 2.0f, 4.0f});
            Spawn(905, {turn, 2.0f, 5.0f});
        } else if (core == 1) {
            static constexpr int kCount[4] = {2, 4, 4, 8};
            const float step = 360.0f / static_cast<float>(kCount[level]);
            for (int i = 0; i < kCount[level]; ++i)
                Spawn(906, {turn + static_cast<float>(i) * step, 10.0f, 4.0f});
            Spawn(906, {turn, 10.0f, 5.0f});
        } else {
            float m = 0.0f;
            if (opponent)
                m = -Atan2Deg(opponent->y + 100.0f - y,
                              (opponent->x - x) * static_cast<float>(facing));
            auto shot = [this](float a) { Spawn(907, {a, 6.0f, 4.0f}); };
            switch (level) {
                case 0: shot(m); break;
                case 1:
                    for (int i = 0; i < 2; ++i) shot(turn + 180.0f * static_cast<float>(i));
                    break;
                case 2:
                    for (int i = 0; i < 4; ++i) shot(m - 90.0f + 90.0f * static_cast<float>(i));
                    break;
                default:
                    for (int i = 0; i < 4; ++i) shot(m + 90.0f * static_cast<float>(i));
                    break;
            }
        }
        o->PlayCharacterSe(19);
        return;
    }
    // Core 908: the spirals run first, then the timed volleys, then the
    // spiral starts.
    int16_t& spiralA = workCounters[1];
    int16_t& spiralB = workCounters[2];
    if (spiralA > 0) {
        if (spiralA % 2 == 0) {
            Spawn(908, {workValues[1], 4.0f, 6.0f});
            o->PlayCharacterSe(1);
            workValues[1] += static_cast<float>(spiralA);
        }
        --spiralA;
    }
    if (spiralB > 0) {
        if (spiralB % 2 == 1) {
            Spawn(908, {workValues[2], 4.0f, 7.0f});
            workValues[2] -= static_cast<float>(spiralB);
        }
        --spiralB;
    }
    static constexpr int16_t kSetA[4] = {2, 3, 3, 4};  // volleys at 60, 80, ...
    static constexpr int16_t kSetB[4] = {2, 2, 3, 4};  // volleys at 70, 90, ...
    const int32_t m = t % 240;
    if (m >= 60 && (m - 60) % 20 == 0 && (m - 60) / 20 < kSetA[level]) {
        const float angle = Roll(360);
        const float speed = Roll(7) + 3.0f;
        Spawn(908, {angle, speed, 4.0f});
        o->PlayCharacterSe(19);
    } else if (m >= 70 && (m - 70) % 20 == 0 && (m - 70) / 20 < kSetB[level]) {
        const float angle = Roll(360);
        const float speed = Roll(3) + 2.0f;
        Spawn(908, {angle, speed, 5.0f});
        o->PlayCharacterSe(19);
    }
    const bool startA = (level == 1 && t % 240 == 0) || (level >= 2 && t % 150 == 0);
    if (startA) {
        spiralA = 60;
        if (level == 3) spiralB = 60;
        workValues[1] = Roll(360);
        if (level == 3) workValues[2] = Roll(360);
    }
}

void BexlaObject::UpdateCore() {
    const int16_t id = actionId;
    const int32_t core = id - 905;
    Bexla* o = Owner();
    const int16_t s = sequenceIndex;
    int16_t& state = workCounters[0];
    if (s == 0) {
        rotationZ += Parameter(1);
        if ((!o || o->health <= kCores[core].threshold) && state != 2) {
            state = 2;
            Spawn(id, {rotationZ, 0.0f, 2.0f});
            Spawn(id, {rotationZ, 0.0f, 3.0f});
            PlaySystemSe(38);
        }
        if (state == 0) {
            workValues[1] = SinDeg(3.0f * static_cast<float>(actionTicks)) * 0.2f + 1.0f;
            SetScale(workValues[1] * (1.0f - workValues[0]));
            workValues[0] *= 0.95f;
            if (o->ActionCounter4() == 0) {
                actionTicks = 0;  // the pattern's clock starts now
                state = 1;
            }
        }
        if (state == 1 && o->ActionCounter5() == core) FireCorePattern();
        if (state == 2) {
            Grow(0.1f);
            if (Fade(10)) return;
            DimGreenAndBlue(10);
        }
    } else if (s == 2) {
        if (Green() >= 5) {
            SetGreen(static_cast<uint8_t>(Green() - 5));
            SetRed(static_cast<uint8_t>(Red() - 5));
        } else {
            SetGreen(0);
            SetRed(0);
        }
    } else if (s == 3) {
        rotationZ += 8.0f;
        Grow(0.2f);
        if (Fade(10)) return;
    } else if (s == 5 && id <= 906) {
        Grow(0.1f);
        if (Fade(10)) return;
    } else if (s >= 4) {
        // The shots. Re-armed ten updates after each contact.
        auto rearm = [this] {
            int16_t& wait = workCounters[1];
            if (contactState == 0) return;
            if (wait >= 10) {
                wait = 0;
                contactState = 0;
                remainingHits = 1;
            }
            wait = SaturateToInt16(wait + 1);
        };
        const bool beaten = Beaten(o);
        if (id == 905) {
            if (!o || o->health <= 7500) state = 1;
            SetParameter(1, Parameter(1) + 0.1f);
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            rotationZ += 2.0f;
            CountGrazeAndRearm(0);
            CountClashAndRearm(0);
            rearm();
            if (state == 1) {
                remainingHits = 0;
                Grow(0.05f);
                if (Fade(10)) return;
            }
            if (x >= 1800.0f || OutOfArea(-520.0f, 1800.0f, -800.0f, 1400.0f)) {
                End();
                return;
            }
        } else if (id == 906) {
            if (!o || o->health <= 5000) state = 2;
            if (state == 0) {
                // It strikes only once fully visible.
                if (Alpha() < 250) {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 5));
                } else {
                    SetAlpha(255);
                    remainingHits = 1;
                    state = 1;
                }
            }
            scaleX = std::min(scaleX + 0.05f, 1.0f);
            SetParameter(1, std::max(Parameter(1) * 0.95f, 4.0f));
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            CountGrazeAndRearm(0);
            CountClashAndRearm(0);
            rearm();
            if (state == 2) {
                remainingHits = 0;
                if (Fade(10)) return;
                DimGreenAndRed(10);
            }
            // Leaving the area it fades out rather than vanishing.
            if (x >= 1800.0f || x < -520.0f || y < -800.0f || y > 1400.0f) state = 2;
        } else if (id == 907) {
            rotationZ += s == 4 ? 8.0f : -8.0f;
            if (state <= 1 && (!o || o->health <= 2500)) {
                state = 2;
                remainingHits = 0;
            }
            if (state == 0) {
                if (Alpha() <= 245) {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 10));
                } else {
                    SetAlpha(255);
                    remainingHits = 1;
                    state = 1;
                }
            }
            if (state == 1) {
                CountGrazeAndRearm(0);
                if (s == 4) {
                    const float heading = static_cast<float>(facing) * speedX;
                    bool bounced = false;
                    if ((heading < 0.0f && x < 0.0f) || (heading > 0.0f && x > 1280.0f)) {
                        speedX = -speedX;
                        bounced = true;
                    } else if ((speedY < 0.0f && y < 0.0f) || (speedY > 0.0f && y > 900.0f)) {
                        speedY = -speedY;
                        bounced = true;
                    }
                    if (bounced) {
                        remainingHits = 1;
                        contactState = 0;
                        NextSequence();
                        return;
                    }
                }
            }
            if (state == 2 && Fade(10)) return;
            if (s == 5 && OutOfArea(-400.0f, 1680.0f, -300.0f, 1300.0f)) return;
        } else if (s <= 7) {
            const bool spiral = s >= 6;
            const bool turnsBack = s == 5 || s == 7;
            if (beaten) state = 1;
            if (!spiral && health <= (s == 4 ? -800 : -1200)) state = 1;
            if (spiral) SetParameter(1, Parameter(1) + 0.25f);
            SetVelocityFromAngle(Parameter(0), Parameter(1));
            rotationZ += turnsBack ? -2.0f : 2.0f;
            CountGrazeAndRearm(spiral ? 3 : 10);  // the limit only stops the give-back
            if (remainingHits == 0) state = 1;
            if (state == 1) {
                if (spiral) {
                    Spawn(908, {rotationZ, 0.5f, s == 6 ? 8.0f : 9.0f});
                    End();
                    return;
                }
                remainingHits = 0;
                Grow(0.05f);
                if (Fade(10)) return;
            }
            if (x >= 1500.0f || OutOfArea(-220.0f, 1500.0f, -500.0f, 1100.0f)) {
                End();
                return;
            }
        } else {
            rotationZ += s == 8 ? 10.0f : -10.0f;
            SetScale(scaleX + Parameter(1));
            SetParameter(1, Parameter(1) * 0.9f);
            if (Fade(10)) return;
        }
    }
    Move();
    if (StepOrEnd()) return;
    if (Entered(3)) End();
}

void BexlaObject::UpdateCarrier999() {
    Bexla* o = Owner();
    const int16_t s = sequenceIndex;
    if (s <= 3) {
        if (battle_steps::CarrierCarries(*this, o)) return;
    } else if (battle_steps::CarrierSetsDown(*this, o ? &o->scriptLanded : nullptr,
                                             o ? &o->scriptRelease : nullptr)) {
        return;
    }
    Move();
    if (StepOrEnd()) return;
    if (Entered(1) || Entered(8)) {
        speedX = speedY = 15.0f;
        gravity = 0.2f;
    }
}

}  // namespace dorna
