// Gilvane's objects of the later spell cards and of the story barrages: the
// barrier 856 (with its shards and balls), the spiral sparks 857 (with their
// glows, falling shots, flashes and particles), the spinning core 900 (its
// orbs, their bullets and sparkles), the circling emitter 910 (with its
// bullets and their particles; it also gives the pieces of 856's balls) and
// the storm motes 970.
#include <algorithm>
#include <cmath>

#include "battle/Character.h"
#include "engine/MathUtil.h"
#include "fighters/gilvane/Gilvane.h"
#include "fighters/gilvane/GilvaneData.h"

using namespace gilvane;

namespace {

int32_t Difficulty() { return GilvaneDifficulty(); }

// The core's radius growth, an orb's first delay and the bullets' re-arm
// delay, by difficulty.
constexpr float kCoreGrowth[4] = {8.0f, 9.0f, 10.0f, 12.0f};
constexpr int16_t kOrbDelayBase[4] = {60, 40, 30, 20};
constexpr uint32_t kOrbDelayRange[4] = {30, 20, 10, 5};
constexpr int16_t kOrbRearm[4] = {60, 30, 20, 10};
// After each orb bullet: the next interval (0: no more) and the lifetime.
constexpr int16_t kOrbNextBase[4] = {0, 60, 50, 40};
constexpr uint32_t kOrbNextRange[4] = {0, 35, 30, 25};
constexpr float kOrbBulletLife[4] = {0.0f, 60.0f, 120.0f, 210.0f};

}  // namespace

bool GilvaneObject::StartLateSpellObject() {
    switch (actionId) {
        case 856:
            SelectSequence(SequenceParameter());
            switch (sequenceIndex) {
                case 0: SetScale(0.1f); break;
                case 2:
                case 4:
                    rotationZ = RandomFloat(360);
                    SetScale(1.0f + 0.01f * RandomFloat(75));
                    Velocity(P(0), P(1));
                    break;
                case 3:
                    Velocity(P(0), P(1));
                    SetScale(0.1f);
                    break;
                case 5:
                    Velocity(P(0), P(1));
                    remainingHits = 1;
                    SetScale(0.9f + 0.01f * RandomFloat(20));
                    break;
                default: break;
            }
            return true;
        case 857: {
            SelectSequence(SequenceParameter());
            const int32_t s = sequenceIndex % 2;
            switch (sequenceIndex / 2) {
                case 0:
                    workValues[0] = x;
                    workValues[1] = y;
                    workValues[2] = 8.0f;
                    CreateTrail(static_cast<int16_t>(992 + s), 20.0f, 20, 1, 2);
                    break;
                case 1:
                case 4: workValues[0] = 1.0f; break;
                case 2: remainingHits = 1; break;
                case 3: SetScale(1.0f + 0.1f * RandomFloat(5)); break;
                case 5: SetScale(0.5f + 0.1f * RandomFloat(10)); break;
                default: break;
            }
            return true;
        }
        case 910:
            rotationZ = P(0);
            SelectSequence(SequenceParameter());
            switch (sequenceIndex) {
                case 1:
                    Velocity(P(0), P(1));
                    remainingHits = 1;
                    break;
                case 2:
                    Velocity(P(0), P(1));
                    rotationZ = RandomFloat(360);
                    workValues[0] = RandomFloat(10) - 5.0f;
                    SetScale(0.75f + 0.1f * RandomFloat(10));
                    break;
                case 3:
                    if (fighter) {
                        x = fighter->x + static_cast<float>(facing) * P(1);
                        y = fighter->y + 100.0f;
                    }
                    workValues[0] = P(0) + P(3);
                    SetScale(0.1f);
                    break;
                default: break;
            }
            return true;
        case 900:
            rotationZ = P(0);
            SelectSequence(SequenceParameter());
            switch (sequenceIndex) {
                case 0: {
                    const int32_t d = Difficulty();
                    workCounters[1] =
                        static_cast<int16_t>(kOrbDelayBase[d] + RandomInt(kOrbDelayRange[d]));
                    break;
                }
                case 1:
                    Velocity(P(0), P(1));
                    rotationZ = RandomFloat(360);
                    workValues[0] = RandomFloat(10) - 5.0f;
                    SetScale(0.75f + 0.1f * RandomFloat(10));
                    break;
                case 2:
                    remainingHits = 1;
                    Velocity(P(0), P(1));
                    SetScale(0.75f + 0.1f * RandomFloat(5));
                    break;
                case 3: {
                    workValues[0] = kCoreGrowth[Difficulty()];
                    // The orb count is checked: a value no ring can hold
                    // makes none.
                    const float n = P(3);
                    if (n > 0.0f && n <= 64.0f) {
                        const int32_t count = static_cast<int32_t>(n);
                        for (int32_t i = 0; i < count; ++i)
                            Spawn(900, x, y, {360.0f * static_cast<float>(i) / n, 0.0f, 0.0f}, 1, 0,
                                  true);
                    }
                    break;
                }
                default: break;
            }
            return true;
        case 970:
            SelectSequence(SequenceParameter());
            if (sequenceIndex > 1) return true;
            rotationZ = RandomFloat(360);
            workValues[0] = RandomFloat(12) - 6.0f;
            SetScale(0.5f + 0.1f * RandomFloat(15));
            if (fighter) {
                workValues[1] = fighter->x + static_cast<float>(fighter->facing) * fighter->HoldX();
                workValues[2] = fighter->y - fighter->HoldY();
            }
            return true;
        default: return false;
    }
}

bool GilvaneObject::UpdateLateSpellObject() {
    static constexpr ActionRow<GilvaneObject> kRows[] = {
        {856, 856, &GilvaneObject::UpdateBarrier856}, {857, 857, &GilvaneObject::UpdateSpark857},
        {900, 900, &GilvaneObject::UpdateCore900},    {970, 970, &GilvaneObject::UpdateMote970},
        {910, 910, &GilvaneObject::UpdateEmitter910},
    };
    return RunActionRow(*this, kRows);
}

// ---- 856: the barrier --------------------------------------------------------------------

void GilvaneObject::Ring(int16_t kind, int32_t n, float radius, float step, float spread,
                         float speedRange, float speedBase, float sequence) {
    for (int32_t i = 0; i < n; ++i) {
        const float a = step * static_cast<float>(i) + RandomFloat(static_cast<uint32_t>(spread));
        const float v = RandomFloat(static_cast<uint32_t>(speedRange)) + speedBase;
        Spawn(kind, x + static_cast<float>(facing) * radius * CosDeg(-a), y + radius * SinDeg(-a),
              {a, v, sequence});
    }
}

void GilvaneObject::UpdateBarrier856() {
    Gilvane* g = fighter;
    const bool fallen = !g || g->health <= 0 || (target && target->health <= 0);
    switch (sequenceIndex) {
        case 0: {
            if (!g) {
                End();
                return;
            }
            g->strikeInvulnerability = 3;
            g->projectileInvulnerability = 3;
            x = g->x;
            y = g->y + 100.0f;
            const int32_t a = g->actionId;
            const bool otherSpell = a >= 600 && a <= 689 && !(a == 606 && g->sequenceIndex >= 1);
            if (fallen || actionTicks >= 600 || otherSpell) {
                Ring(856, 12, 60.0f, 30.0f, 20.0f, 5.0f, 3.0f, 2.0f);
                SelectSequence(2);
                return;
            }
            if (frameIndex == 0) SetScale(std::min(scaleX + 0.1f, 1.0f));
            if (frameIndex == 1) {
                const float e = static_cast<float>(actionTicks);
                scaleX = 1.0f + SinDeg(12.0f * e) * workValues[0] + 0.1f * SinDeg(3.0f * e);
                scaleY = 1.0f + SinDeg(12.0f * e + 90.0f) * workValues[0] +
                         0.1f * SinDeg(3.0f * e + 90.0f);
                if (workValues[0] > 0.0f) workValues[0] = std::max(workValues[0] - 0.025f, 0.0f);
                if (health != workCounters[1]) {
                    workCounters[1] = health;
                    workValues[0] = 0.3f;
                }
                if (health < -3000) {
                    g->PlayCharacterSe(13);
                    NextSequence();
                    Ring(856, 12, 60.0f, 30.0f, 20.0f, 5.0f, 3.0f, 2.0f);
                    return;
                }
            }
            break;
        }
        case 1:
            Grow(0.2f);
            if (Fade(20)) return;
            break;
        case 2:
        case 4:
            if (actionTicks >= 20 && Fade(10)) return;
            speedY -= 0.25f;
            speedX *= 0.98f;
            break;
        case 3: {
            int16_t& bursting = workCounters[0];
            if (bursting == 0) {
                CountHitAndRearm(0);
                CountGuardAndRearm(3);
                if (scaleX < 1.0f) {
                    Grow(0.5f);
                    if (scaleX >= 1.0f) {
                        SetScale(1.0f);
                        remainingHits = 1;
                    }
                }
                if (!g || g->health <= 0 || contactState != 0) {
                    bursting = 1;
                    Ring(910, 4, 60.0f, 90.0f, 60.0f, 5.0f, 3.0f, 4.0f);
                }
                if (x < 0.0f || x > 1280.0f || y < 0.0f || y > 900.0f) {
                    bursting = 1;
                    Ring(910, 4, 60.0f, 90.0f, 60.0f, 5.0f, 3.0f, 4.0f);
                    if (Difficulty() == 3) Ring(910, 4, 60.0f, 0.0f, 360.0f, 10.0f, 5.0f, 5.0f);
                    if (Difficulty() == 2) Ring(910, 2, 60.0f, 0.0f, 360.0f, 5.0f, 4.0f, 5.0f);
                }
            }
            if (bursting == 1) {
                speedX = speedY = 0.0f;
                Grow(0.2f);
                if (Fade(20)) return;
            }
            break;
        }
        case 5: {
            int16_t& bursting = workCounters[0];
            if (bursting == 0 &&
                (!g || g->health <= 0 || contactState != 0 || actionTicks >= 120)) {
                bursting = 1;
                Ring(910, 3, 60.0f, 90.0f, 60.0f, 5.0f, 3.0f, 4.0f);
            }
            if (bursting == 1) {
                Grow(0.2f);
                if (Fade(20)) return;
            }
            Velocity(P(0), P(1));
            SetP(1, std::max(P(1) * 0.9f, 2.0f));
            if (x > 1380.0f || x < -100.0f || y > 1000.0f || y < -200.0f) {
                End();
                return;
            }
            break;
        }
        default: break;
    }
    Move();
    Step(2);
}

// ---- 857: the spiral sparks --------------------------------------------------------------

void GilvaneObject::UpdateSpark857() {
    Gilvane* g = fighter;
    const float s = static_cast<float>(sequenceIndex % 2);
    switch (sequenceIndex / 2) {
        case 0: {
            const int32_t e = actionTicks;
            x = workValues[0] + static_cast<float>(facing) * CosDeg(-P(0)) * P(1);
            y = workValues[1] + SinDeg(-P(0)) * P(1) * 0.15f;
            SetScale(2.0f - CosDeg(6.0f * static_cast<float>(e)));
            SetP(0, P(0) - 3.0f);
            SetP(1, P(1) + workValues[2] + 1.7f);
            workValues[1] += 2.0f;
            workValues[2] *= 0.95f;
            const int32_t m = e % 60;
            if (m >= 30 && m <= 45 && m % 3 == 0) {
                Spawn(857, x, y, {0.0f, 7.0f - 0.2f * static_cast<float>(m - 30), 4.0f + s});
                if (g) g->PlayCharacterSe(0);
            }
            if (m == 0 || m == 30) Spawn(857, x, y, {0.0f, 0.0f, 2.0f + s}, 1, 0, true);
            if (!g || g->health <= 0 || (target && target->health <= 0) || e >= 360) {
                Spawn(857, x, y, {0.0f, 0.0f, 8.0f + s});
                for (int i = 0; i < 12; ++i) {
                    const float a = RandomFloat(360);
                    Spawn(857, x, y, {a, 5.0f + 0.1f * RandomFloat(50), 10.0f + s});
                }
                End();
                return;
            }
            break;
        }
        case 1:
            if (parentObject) {
                x = parentObject->x;
                y = parentObject->y;
            }
            SetScale(2.0f - workValues[0]);
            workValues[0] *= 0.98f;
            if (Fade(5)) return;
            break;
        case 2:
            y -= P(1);
            CountHitAndRearm(3);
            if (y <= 0.0f || remainingHits <= 0 || actionTicks >= 600) {
                Spawn(857, x, y, {0.0f, 0.0f, 6.0f + s});
                for (int i = 0; i < 4; ++i) {
                    const float a = RandomFloat(360);
                    Spawn(857, x, y, {a, 3.0f + 0.1f * RandomFloat(40), 10.0f + s});
                }
                End();
                return;
            }
            break;
        case 3:
            scaleX *= 0.7f;
            scaleY *= 0.7f;
            if (scaleX <= 0.5f && Fade(15)) return;
            break;
        case 4:
            SetScale(2.5f - 1.5f * workValues[0]);
            workValues[0] *= 0.94f;
            if (Fade(10)) return;
            break;
        case 5:
            Velocity(P(0), P(1));
            SetP(1, P(1) * 0.9f);
            if (Fade(10)) return;
            Move();
            break;
        default: break;
    }
    if (AdvanceFrame()) End();
}

// ---- 910: the circling emitter, its bullets and their particles --------------------------

void GilvaneObject::UpdateEmitter910() {
    Gilvane* g = fighter;
    switch (sequenceIndex) {
        case 3: {
            int16_t& fading = workCounters[0];
            if (fading == 0) {
                if (!g || g->actionId != 720 || g->sequenceIndex < 3 || g->sequenceIndex > 5) {
                    fading = 1;
                } else {
                    SetScale(std::min(scaleX + 0.05f, 1.0f));
                    x = g->x + static_cast<float>(facing) * CosDeg(-workValues[0]) * P(1);
                    y = g->y + 100.0f + SinDeg(-workValues[0]) * P(1);
                    workValues[0] = P(0) + P(3);
                    SetP(3, P(3) * 0.97f);
                    Spawn(910, x, y, {workValues[0], 25.0f, 1.0f});
                    const int32_t d = Difficulty();
                    const int32_t limit = d <= 1 ? 180 : (d == 2 ? 240 : 300);
                    if (actionTicks >= limit) fading = 1;
                }
            } else {
                scaleX *= 0.99f;
                scaleY *= 0.99f;
                if (Fade(10, 0, kRed | kGreen)) return;
            }
            break;
        }
        case 1:
            if (x > 1580.0f || x < -300.0f || y > 1000.0f) {
                End();
                return;
            }
            Velocity(P(0), P(1));
            if (remainingHits <= 0 || Ground() > y || !g || g->IsInHitReaction()) {
                Spawn(910, x, y, {RandomFloat(360), P(1) + 0.1f * RandomFloat(30), 2.0f});
                End();
                return;
            }
            Move();
            break;
        case 2:
            DriftingParticle(15, kRed | kGreen);
            if (alive == 0) return;
            break;
        default: break;
    }
    Step(2);
}

void GilvaneObject::DriftingParticle(int32_t fade, uint32_t colourMask) {
    workValues[1] = std::min(workValues[1] + 0.2f, 2.0f);
    Velocity(P(0), P(1));
    speedY = 0.2f * speedY + workValues[1];
    SetP(1, std::max(P(1) * 0.92f, 1.0f));
    rotationZ += workValues[0];
    workValues[0] *= 0.95f;
    if (Fade(fade, 0, colourMask)) return;
    Move();
}

// ---- 900: the spinning core, its orbs and their bullets ----------------------------------

void GilvaneObject::UpdateCore900() {
    if (EndIfErased()) return;
    Gilvane* g = fighter;
    const int32_t d = Difficulty();
    switch (sequenceIndex) {
        case 3: {
            int16_t& state = workCounters[0];
            if (!g || g->IsInHitReaction()) state = 2;
            if (state == 0) {
                SetP(1, P(1) + workValues[0]);
                workValues[0] *= 0.95f;
                SetP(0, P(0) - 10.0f);
                x = g->x + static_cast<float>(g->facing) * g->HoldX();
                y = g->y - g->HoldY();
                if (g->actionId != 710) {
                    state = 2;
                } else if (g->sequenceIndex == 2 && g->frameIndex == 3) {
                    state = 1;
                    const float tx = target ? target->x : x;
                    const float ty = target ? target->y : y - 100.0f;
                    workValues[1] =
                        -Atan2Deg(ty + 100.0f - y, (tx - x) * static_cast<float>(facing));
                    workValues[2] = 10.0f;
                }
            }
            if (state == 1) {
                workValues[2] -= 0.05f;
                Velocity(workValues[1], workValues[2]);
                SetP(0, P(0) - 20.0f);
                if (workValues[2] < 0.0f) {
                    if (d <= 1) {
                        End();
                        return;
                    }
                    if ((x > 1680.0f && facing == -1) || (x < -400.0f && facing == 1) ||
                        (y > 1280.0f && speedY > 0.0f) || (y < -600.0f && speedY < 0.0f))
                        state = 2;
                }
            }
            if (state == 2) {
                End();
                return;
            }
            break;
        }
        case 0: {
            GilvaneObject* core = parentObject && parentObject->alive ? parentObject : nullptr;
            const int16_t coreState = core ? core->workCounters[0] : 2;
            if (core) {
                const float a = -(P(0) + core->P(0));
                x = core->x + static_cast<float>(facing) * CosDeg(a) * core->P(1);
                y = core->y + SinDeg(a) * core->P(1);
            }
            if (core && coreState == 0) {
                if (RandomInt(100) <= 10) Spawn(900, x, y, {RandomFloat(360), 1.0f, 1.0f});
                int16_t& interval = workCounters[1];
                if (interval > 0 && actionTicks > 0 && actionTicks % interval == 0) {
                    const float a = P(0) + 70.0f + RandomFloat(40);
                    const float v = 2.0f + 0.1f * RandomFloat(10);
                    interval = static_cast<int16_t>(
                        kOrbNextBase[d] + (kOrbNextRange[d] ? RandomInt(kOrbNextRange[d]) : 0));
                    Spawn(900, x, y, {a, v, 2.0f, kOrbBulletLife[d]});
                }
            } else if (core && coreState == 1) {
                if (RandomInt(100) <= 20) Spawn(900, x, y, {RandomFloat(360), 1.0f, 1.0f});
                if (remainingHits == 0) remainingHits = 1;
                CountHitAndRearm(0);
                CountGuardAndRearm(0);
                if (contactState != 0 && ++workCounters[2] > kOrbRearm[d]) {
                    contactState = 0;
                    workCounters[2] = 0;
                    remainingHits = 1;
                }
            } else {
                // Without its core, or with the core ending: the orb fades.
                remainingHits = 0;
                scaleX *= 0.98f;
                scaleY *= 0.98f;
                if (Fade(10, 0, kGreen | kBlue)) return;
            }
            break;
        }
        case 1:
            DriftingParticle(10, 0);
            if (alive == 0) return;
            Step();
            return;
        case 2: {
            if (x > 1580.0f || x < -300.0f || y > 1000.0f || y < -200.0f) {
                End();
                return;
            }
            int16_t& spent = workCounters[0];
            if (spent == 0) {
                // The spin's bullets come with three values and no lifetime.
                const bool expired = parameterCount >= 4 && static_cast<float>(actionTicks) >= P(3);
                if (remainingHits <= 0 || expired || !g || g->IsInHitReaction()) {
                    spent = 1;
                    remainingHits = 0;
                }
            } else {
                scaleX *= 0.92f;
                scaleY *= 0.92f;
                if (Fade(15, 0, kGreen | kBlue)) return;
            }
            break;
        }
        default: Step(); return;
    }
    Move();
    Step();
}

// ---- 970: the storm motes ----------------------------------------------------------------

void GilvaneObject::UpdateMote970() {
    if (sequenceIndex <= 1) {
        SetP(1, P(1) * 0.95f);
        scaleX *= 0.98f;
        scaleY *= 0.98f;
        rotationZ += workValues[0];
        int16_t& phase = workCounters[0];
        if (!fighter || fighter->IsInHitReaction()) phase = 2;
        x = workValues[1] + static_cast<float>(facing) * CosDeg(-P(0)) * P(1);
        y = workValues[2] + SinDeg(-P(0)) * P(1);
        if (phase == 0) {
            if (Alpha() <= 240) {
                SetAlpha(static_cast<uint8_t>(Alpha() + 15));
            } else {
                SetAlpha(255);
                phase = 1;
            }
        }
        if (phase != 0 && Fade(5, 6)) return;
    }
    Step();
}
