// Gilvane's objects of the spell cards built so far: the hand piece 890 and
// the thrown block 850, the bolts 851, the circling orbs 852, the sphere 853,
// the circle of pillars 854, the orbiting stones 855 (with their particles,
// rings and homing shots) and the floor circle 860.
#include <algorithm>
#include <cmath>

#include "common/battle/Environment.h"
#include "common/battle/Saturate.h"
#include "common/fighters/gilvane/GilvaneSteps.h"
#include "engine/MathUtil.h"
#include "fighters/gilvane/Gilvane.h"
#include "fighters/gilvane/GilvaneData.h"

using namespace gilvane;

namespace {

// Trail pictures of the five stones' shots.
constexpr int16_t kShotTrails[5] = {994, 991, 993, 992, 995};

}  // namespace

void GilvaneObject::SetShade(uint8_t v, uint32_t colourMask) {
    SetAlpha(v);
    for (int byte = 0; byte < 3; ++byte) {
        if ((colourMask & (1u << byte)) == 0) continue;
        const int shift = 8 * byte;
        color = (color & ~(0xFFu << shift)) | (static_cast<uint32_t>(v) << shift);
    }
}

bool GilvaneObject::StartSpellObject() {
    switch (actionId) {
        case 890: timeStopExemption = 1; return true;
        case 850:
            remainingHits = 1;
            SelectSequence(SequenceParameter());
            switch (sequenceIndex) {
                case 0:
                    timeStopExemption = 1;
                    SetScale(0.0f);
                    break;
                case 2: rotationZ = P(0); break;
                case 3: workValues[0] = 0.5f; break;
                case 4:
                    SetScale(0.25f + 0.1f * RandomFloat(10));
                    workCounters[0] = static_cast<int16_t>(RandomInt(40));
                    break;
                case 5:
                    Velocity(P(0), P(1));
                    workValues[0] = RandomFloat(10) - 5.0f;
                    break;
                case 6:
                    SetScale(0.75f + 0.1f * RandomFloat(10));
                    rotationZ = RandomFloat(360);
                    break;
                default: break;
            }
            return true;
        case 851:
            remainingHits = 1;
            rotationZ = P(0);
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 1) Velocity(P(0), P(1));
            if (sequenceIndex == 3) {
                workValues[0] = 0.5f;
                Velocity(P(0), P(1));
                SetScale(1.0f + 0.01f * RandomFloat(50));
            }
            return true;
        case 852:
            SetScale(0.0f);
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 3) {
                SetScale(0.75f + 0.01f * RandomFloat(75));
                rotationZ = RandomFloat(360);
                workValues[0] = 10.0f + RandomFloat(10);
            }
            return true;
        case 853:
            rotationZ = P(0);
            timeStopExemption = 1;
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0) workValues[0] = 1.0f;
            if (sequenceIndex == 4) {
                scaleY = 0.0f;
                if (P(1) == 0.0f) {
                    workValues[2] = 2.0f;
                    workValues[0] = 0.5f + 0.1f * RandomFloat(5);
                    workValues[1] = 1.0f;
                } else if (P(1) == 1.0f) {
                    workValues[2] = -4.0f;
                    workValues[0] = 0.2f + 0.1f * RandomFloat(2);
                    workValues[1] = 1.0f;
                }
            }
            if (sequenceIndex == 6) SetScale(0.5f + 0.1f * RandomFloat(10));
            if (sequenceIndex == 7) SetScale(0.75f + 0.01f * RandomFloat(125));
            return true;
        case 854: StartCircle854(); return true;
        case 861:
            SelectSequence(SequenceParameter());
            if (sequenceIndex <= 1) {
                Velocity(P(0), P(1));
                rotationZ = P(0);
            } else if (sequenceIndex <= 3) {
                SetScale(0.9f + 0.01f * RandomFloat(20));
                remainingHits = 1;
                rotationZ = P(0);
                const float puff = sequenceIndex == 2 ? 4.0f : 5.0f;
                for (int i = 0; i < 3; ++i) {
                    const float a = RandomFloat(360);
                    Spawn(861, x, y, {a, RandomFloat(10) + 6.0f, puff});
                }
            } else if (sequenceIndex <= 5) {
                rotationZ = RandomFloat(360);
                SetScale(0.5f + 0.1f * RandomFloat(10));
                workValues[0] = 5.0f - RandomFloat(10);
            }
            return true;
        case 862:
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0 || sequenceIndex == 3) {
                const bool small = sequenceIndex == 3;
                if (small && parentObject) RegisterWithParent(parentObject);
                remainingHits = 1;
                const float line = y + (small ? 480.0f : 512.0f);
                PlaceMask(x, line, small ? 3.0f : 4.0f, small ? 3.0f : 10.0f);
                speedY = 80.0f;
                for (int i = 0; i < 6; ++i)
                    Spawn(831, x, line,
                          {60.0f * static_cast<float>(i) + RandomFloat(40) - 20.0f, 15.0f, 1.0f});
            } else if (sequenceIndex == 1 || sequenceIndex == 2) {
                rotationZ = RandomFloat(360);
                SetScale(0.7f + 0.01f * RandomFloat(60));
                workValues[0] = RandomFloat(10) - 5.0f;
            }
            return true;
        case 863:
            SelectSequence(SequenceParameter());
            switch (sequenceIndex) {
                case 0:
                    workValues[0] = 0.075f;
                    SetScale(0.1f);
                    rotationZ = RandomFloat(360);
                    break;
                case 1:
                    scaleX = 2.0f;
                    rotationZ = P(0);
                    Velocity(P(0), P(1));
                    remainingHits = 1;
                    break;
                case 2: SetScale(1.0f + 0.1f * RandomFloat(20)); break;
                case 3: timeStopExemption = 1; break;
                default: break;
            }
            return true;
        case 855:
            SelectSequence(SequenceParameter());
            if (sequenceIndex <= 4) workValues[2] = 1.0f;
            if (sequenceIndex >= 5 && sequenceIndex <= 9) SetScale(0.5f + 0.1f * RandomFloat(10));
            if (sequenceIndex >= 15 && sequenceIndex <= 19) remainingHits = 1;
            return true;
        case 860:
            SelectSequence(SequenceParameter());
            workValues[0] = 1.0f;
            SetAlpha(0);
            return true;
        default: return false;
    }
}

bool GilvaneObject::UpdateSpellObject() {
    switch (actionId) {
        case 855: UpdateStone855(); return true;
        case 860: UpdateCircle860(); return true;
        case 890:
            if (OwnerAction() != 600) {
                End();
                return true;
            }
            FollowOwner(66, 67);
            if (frameIndex >= 13) {
                End();
                return true;
            }
            if (AdvanceFrame()) End();
            return true;
        case 850: UpdateBlock850(); return true;
        case 851: UpdateBolt851(); return true;
        case 852: UpdateOrb852(); return true;
        case 853: UpdateSphere853(); return true;
        case 854: UpdateCircle854(); return true;
        case 861: UpdateBolt861(); return true;
        case 862: UpdatePillar862(); return true;
        case 863: UpdateSeed863(); return true;
        default: return false;
    }
}

// ---- 855: the five orbiting stones --------------------------------------------------------

void GilvaneObject::StoneBurst855(int32_t s, float ringGrowth) {
    const float fs = static_cast<float>(s);
    for (int i = 0; i < 8; ++i) {
        const float a = RandomFloat(360);
        const float v = RandomFloat(15) + 10.0f;
        Spawn(855, x, y, {a, v, fs + 5.0f});
    }
    Spawn(855, x, y, {0.0f, ringGrowth, fs + 10.0f});
}

void GilvaneObject::UpdateStone855() {
    if (AdvanceOrEnd()) return;
    const int16_t seq = sequenceIndex;
    if (seq >= 20) return;
    int16_t& phase = workCounters[0];
    Gilvane* g = fighter;
    if (seq <= 4) {
        const int32_t s = seq;
        if (!g) {
            End();
            return;
        }
        SetP(0, P(0) + 2.0f);
        auto orbit = [this, g](float radius, float shrink) {
            layer = SinDeg(-P(0)) < 0.0f ? 1 : -1;
            SetP(1, radius - radius * workValues[2]);
            workValues[2] *= shrink;
            x = g->x + static_cast<float>(facing) * CosDeg(-P(0)) * P(1);
            y = g->y + 100.0f + SinDeg(-P(0)) * P(1) * 0.2f;
        };
        if (phase == 0) {
            if (g->orbiterTimer < 1) {
                phase = 3;
                return;
            }
            if (Alpha() < 245) {
                SetAlpha(static_cast<uint8_t>(Alpha() + 10));
            } else {
                SetAlpha(255);
                phase = 1;
            }
            orbit(150.0f, 0.98f);
        }
        if (phase == 1) {
            if (g->orbiterTimer < 1) {
                phase = 3;
                return;
            }
            orbit(150.0f, 0.95f);
            if (g->actionId >= 500 + 20 * s && g->actionId <= 519 + 20 * s) {
                for (int i = 0; i < 8; ++i) {
                    const float a = RandomFloat(360);
                    const float v = RandomFloat(15) + 10.0f;
                    Spawn(855, x, y, {a, v, static_cast<float>(s + 5)});
                }
                for (int i = 0; i < 8; ++i)
                    Spawn(855, x, y,
                          {45.0f * static_cast<float>(i), 35.0f, static_cast<float>(s + 15)});
                Spawn(855, x, y, {0.0f, 0.25f, static_cast<float>(s + 10)});
                g->PlayCharacterSe(60);
                SetAlpha(0);
                workCounters[1] = 0;
                phase = 2;
            }
        }
        if (phase == 2) {
            if (g->orbiterTimer < 1) {
                phase = 3;
                return;
            }
            if (++workCounters[1] == 210) {
                workCounters[1] = 0;
                StoneBurst855(s, 0.25f);
                SetAlpha(255);
                phase = 1;
            }
            orbit(100.0f, 0.95f);
            return;
        }
        if (phase == 3) {
            StoneBurst855(s, 0.5f);
            End();
        }
        return;
    }
    if (seq <= 9) {
        Velocity(P(0), P(1));
        SetP(1, P(1) * 0.95f);
        if (actionTicks > 4) {
            scaleX *= 0.99f;
            scaleY *= 0.99f;
            if (Fade(7)) return;
        }
        Move();
        return;
    }
    if (seq <= 14) {
        Grow(P(1));
        SetP(1, std::max(P(1) * 0.95f, 0.05f));
        Fade(20, 20);
        return;
    }
    // Shots 15..19.
    const int32_t s = seq - 15;
    if (!g || g->health < 1) phase = 2;
    if (phase == 0) {
        SetP(1, P(1) * 0.8f);
        HomeOnOpponent(0.0f, 0.25f, 100.0f);
        if (P(1) <= 0.1f) {
            SetP(1, 0.0f);
            phase = 1;
            HomeOnOpponent(0.0f, 360.0f, 100.0f);
            CreateTrail(kShotTrails[s], 10.0f, 15, 1, 2);
        }
    } else if (phase == 1) {
        SetP(1, std::min(P(1) + 0.75f, 30.0f));
        HomeOnOpponent(0.0f, 0.5f, 100.0f);
        if (remainingHits <= 0) phase = 2;
        if (x > 1480.0f || x < -200.0f || y > 1000.0f || y < -300.0f) {
            End();
            return;
        }
    }
    if (phase == 2) {
        for (int i = 0; i < 4; ++i) {
            const float a = RandomFloat(360);
            const float v = RandomFloat(15) + 10.0f;
            Spawn(855, x, y, {a, v, static_cast<float>(s + 5)});
        }
        Spawn(855, x, y, {0.0f, 0.25f, static_cast<float>(s + 10)});
        End();
        return;
    }
    Velocity(P(0), P(1));
    Move();
}

// ---- 860: the floor circle ----------------------------------------------------------------

void GilvaneObject::UpdateCircle860() {
    Gilvane* g = fighter;
    if (sequenceIndex == 0 && g) {
        int16_t& phase = workCounters[0];
        if (phase == 0) {
            scaleX = 1.0f - 0.75f * workValues[0];
            workValues[0] *= 0.92f;
            if (Alpha() <= 250) {
                SetAlpha(static_cast<uint8_t>(Alpha() + 5));
            } else {
                SetAlpha(255);
                scaleX = 1.0f;
                phase = 1;
            }
        }
        if (phase == 1) {
            workValues[1] += 1.0f;
            scaleX = 1.0f + 0.1f * SinDeg(workValues[1]);
            ++workCounters[1];
            const int32_t a = g->actionId;
            const bool otherSpell = a >= 600 && a <= 699 && !(a == 610 && g->sequenceIndex >= 1);
            if ((target && target->health <= 0) || g->health <= 0 || workCounters[1] >= 480 ||
                otherSpell) {
                phase = 2;
                return;
            }
            // The regeneration clamps the spirit to its maximum when it runs;
            // the store itself saturates.
            if (std::abs(g->x - x) <= 100.0f)
                g->spirit = static_cast<int16_t>(std::min<int32_t>(g->spirit + 10, INT16_MAX));
            if (x < g->x) x = std::min(x + 2.0f, g->x);
            if (x > g->x) x = std::max(x - 2.0f, g->x);
        }
        if (phase == 2) {
            scaleX *= 0.97f;
            if (Fade(5)) return;
        }
    }
    if (AdvanceFrame()) End();
}

// ---- 850: the thrown block -----------------------------------------------------------------

void GilvaneObject::UpdateBlock850() {
    switch (sequenceIndex) {
        case 0:
            scaleX = std::min(scaleX + 0.1f, 2.0f);
            scaleY = std::min(scaleY + 0.1f, 2.0f);
            if (OwnerAction() != 600) {
                End();
                return;
            }
            FollowOwner(-55, 230);
            if (fighter->frameIndex == 8) {
                NextSequence();
                // Aimed at the floor short of the opponent, on Gilvane's side.
                const float tx =
                    target ? target->x + TanDegInt(-20) * target->y * static_cast<float>(facing)
                           : x;
                const float a = -Atan2Deg(-y, (tx - x) * static_cast<float>(facing));
                SetP(0, std::clamp(a, 10.0f, 60.0f));
            }
            break;
        case 1: {
            Velocity(P(0), 40.0f);
            const float dy = 40.0f - RandomFloat(80);
            const float dx = 40.0f - RandomFloat(80);
            Spawn(850, x + dx, y + dy, {0.0f, 0.0f, 6.0f});
            if (y <= Ground()) {
                if (fighter) fighter->PlayCharacterSe(51);
                Environment::ShakeCamera(10.0f);
                Spawn(850, x, y, {15.0f, 0.0f, 2.0f});
                Spawn(850, x, y, {0.0f, 0.0f, 3.0f});
                for (int i = 0; i < 16; ++i) {
                    const float a = RandomFloat(360);
                    Spawn(850, x, y, {a, 5.0f + RandomFloat(25), 4.0f});
                }
                for (int i = 0; i < 8; ++i)
                    Spawn(850, x, y,
                          {45.0f * static_cast<float>(i) + RandomFloat(40), 22.0f, 5.0f});
                End();
                return;
            }
            Move();
            break;
        }
        case 2:
            CountHitAndRearm(0);
            CountGuardAndRearm(5);
            break;
        case 3:
            if (gilvane_steps::Ring850(*this)) return;
            break;
        case 4:
            if (actionTicks >= workCounters[0] && Fade(8, 0, kGreen | kBlue)) return;
            Velocity(P(0), P(1));
            SetP(1, P(1) * 0.95f);
            Move();
            break;
        case 5:
            if (Fade(8, 0, kGreen | kBlue)) return;
            Velocity(P(0), P(1));
            SetP(1, P(1) * 0.9f);
            rotationZ += workValues[0];
            workValues[0] *= 0.97f;
            x += static_cast<float>(facing) * speedX;
            y += 0.2f * speedY;
            break;
        case 6:
            if (gilvane_steps::Smoke850(*this)) return;
            break;
        default: break;
    }
    Step(3);
}

// ---- 851: bolts ----------------------------------------------------------------------------

void GilvaneObject::UpdateBolt851() {
    if (EndIfErased()) return;
    if (OutOfStage()) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 1:
            if (frameIndex == 0) {
                if (contactState == 0) break;
                CountHitAndRearm(0);
                // A graze re-arms it; any other contact bursts it.
                if (remainingHits == 0 || contactState != 0) {
                    gilvane_steps::StopForSplash(*this);
                    for (int i = 0; i < 2; ++i) {
                        const float a = RandomFloat(360);
                        Spawn(851, x, y, {a, 4.0f + 0.1f * RandomFloat(20), 3.0f});
                    }
                    return;
                }
            } else {
                scaleX *= 0.99f;
                scaleY *= 0.99f;
                if (Fade(30)) return;
            }
            break;
        case 2:
            if (gilvane_steps::FadingRing(*this)) return;
            break;
        case 3:
            if (gilvane_steps::RisingSpark(*this, 10)) return;
            break;
        default: break;
    }
    Move();
    if (AdvanceFrame()) End();
}

// ---- 852: orbs circling Gilvane ------------------------------------------------------------

void GilvaneObject::UpdateOrb852() {
    if (EndIfErased()) return;
    const bool flying = fighter && fighter->actionId == 602 && fighter->sequenceIndex == 1;
    auto orbit = [&](float spin, auto place) {
        rotationZ += spin;
        if (workCounters[0] == 0) {
            scaleX = std::min(scaleX + 0.1f, 1.0f);
            scaleY = scaleX;
            if (flying)
                place();
            else
                workCounters[0] = 1;
        }
        if (workCounters[0] == 1) {
            SetScale(scaleX - 0.1f);
            if (scaleX <= 0.0f) {
                End();
                return true;
            }
        }
        return false;
    };
    const float f = fighter ? static_cast<float>(fighter->facing) : 1.0f;
    const float t = static_cast<float>(actionTicks);
    bool ended = false;
    switch (sequenceIndex) {
        case 0:
            ended = orbit(-15.0f, [&] {
                x = fighter->x;
                y = fighter->y + 100.0f;
            });
            break;
        case 1:
            ended = orbit(15.0f, [&] {
                const float b = 6.0f * t - P(0);
                x = fighter->x + f * 150.0f * CosDeg(b);
                y = fighter->y + 100.0f + 150.0f * SinDeg(b);
            });
            break;
        case 2:
            ended = orbit(-20.0f, [&] {
                const float b = -P(0) - 9.0f * t;
                x = fighter->x + f * P(1) * CosDeg(b);
                y = fighter->y + 100.0f + P(1) * SinDeg(b);
            });
            break;
        case 3:
            rotationZ -= workValues[0];
            workValues[0] *= 0.98f;
            Grow(0.005f);
            ended = Fade(15);
            break;
        default: break;
    }
    if (ended) return;
    if (AdvanceFrame()) End();
}

// ---- 853: the sphere -----------------------------------------------------------------------

void GilvaneObject::UpdateSphere853() {
    const float f = static_cast<float>(facing);
    switch (sequenceIndex) {
        case 0: {
            if (fighter) x = fighter->x + static_cast<float>(fighter->facing) * 20.0f;
            if (actionTicks % 5 == 0) Spawn(853, x, y, {RandomFloat(360), 12.0f, 5.0f});
            if (actionTicks % 3 == 0) {
                const float a = RandomFloat(360);
                const float r = 60.0f + RandomFloat(200);
                Spawn(853, x + f * r * CosDeg(-a), y + r * SinDeg(-a), {a, r, 6.0f}, 1, 0, true);
            }
            y += 0.5f;
            const int32_t owner = OwnerAction();
            if (owner != 603 && owner != 613) {
                End();
                return;
            }
            if (fighter->sequenceIndex == 1) {
                fighter->PlayCharacterSe(54);
                NextSequence();
                ArmHits(99);
                for (int i = 0; i < 3; ++i)
                    Spawn(853, x, y, {120.0f * static_cast<float>(i) + RandomFloat(40), 0.0f, 4.0f},
                          1, 0, true);
                for (int i = 0; i < 4; ++i)
                    Spawn(853, x, y,
                          {90.0f * static_cast<float>(i) + RandomFloat(45) + 160.0f, 1.0f, 4.0f}, 1,
                          0, true);
            }
            break;
        }
        case 1:
            if (workCounters[0] == 0) {
                SetScale((1.0f - workValues[0]) * 25.0f + 1.0f);
                workValues[0] *= 0.95f;
                const int32_t h = TruncToInt32(70.0f * scaleX);
                SetHitRect(-h, h, h, -h, 0, 0, 0);
                CountHitAndRearm(0);
                if (actionTicks % 2 == 0) {
                    Spawn(853, x, y, {RandomFloat(360), 20.0f + RandomFloat(40), 2.0f});
                    Spawn(853, x, y, {RandomFloat(360), 10.0f + RandomFloat(15), 7.0f});
                }
                if (actionTicks % 15 == 0) Spawn(853, x, y, {0.0f, 0.0f, 3.0f});
                if (contactState != 0 && ++workCounters[1] > 2) {
                    workCounters[1] = 0;
                    contactState = 0;
                }
                // A flicker between 188 and 196.
                if (Alpha() < 196)
                    SetShade(196, kGreen | kBlue);
                else
                    SetShade(static_cast<uint8_t>(Alpha() - 8), kGreen | kBlue);
                if (fighter && fighter->actionId == 603 && fighter->sequenceIndex == 1)
                    x = fighter->x + static_cast<float>(fighter->facing) * 20.0f;
                else
                    workCounters[0] = 1;
            }
            if (workCounters[0] == 1) {
                remainingHits = 0;
                if (Fade(10, 0, kGreen | kBlue)) return;
            }
            break;
        case 2:
            Velocity(P(0), P(1));
            scaleX += 0.1f;
            scaleY *= 0.99f;
            if (actionTicks >= 15 && Fade(10, 0, kGreen | kBlue)) return;
            Move();
            break;
        case 3:
            Grow(1.0f);
            if (Fade(10, 0, kGreen | kBlue)) return;
            break;
        case 4:
            rotationZ += workValues[2];
            if (workCounters[0] == 0) {
                scaleY = (1.0f - workValues[1]) * workValues[0];
                workValues[1] *= 0.9f;
                if (parentObject) {
                    x = parentObject->x;
                    y = parentObject->y;
                    if (parentObject->workCounters[0] == 1) workCounters[0] = 1;
                } else {
                    workCounters[0] = 1;
                }
            }
            if (workCounters[0] == 1) {
                workValues[2] *= 0.98f;
                scaleY *= 0.85f;
                if (Fade(10, 0, kGreen | kBlue)) return;
            }
            break;
        case 5:
            Velocity(P(0), P(1));
            if (actionTicks >= 15 && Fade(10, 0, kGreen | kBlue)) return;
            Move();
            break;
        case 6:
            if (!parentObject) {
                End();
                return;
            }
            x = parentObject->x + f * P(1) * CosDeg(-P(0));
            y = parentObject->y + P(1) * SinDeg(-P(0));
            SetP(1, P(1) * 0.95f);
            if (workCounters[0] == 0) {
                SetShade(Alpha() < 236 ? static_cast<uint8_t>(Alpha() + 20) : 255, kGreen | kBlue);
                if (actionTicks > 29) workCounters[0] = 1;
            }
            if (workCounters[0] == 1 && Fade(5, 0, kGreen | kBlue)) return;
            break;
        case 7:
            Velocity(P(0), P(1));
            SetP(1, P(1) * 0.9f);
            if (actionTicks >= 15 && Fade(10, 0, kGreen | kBlue)) return;
            Move();
            break;
        default: break;
    }
    if (AdvanceFrame()) End();
}

// ---- 854: the circle of pillars ------------------------------------------------------------

void GilvaneObject::StartCircle854() {
    SelectSequence(SequenceParameter());
    switch (sequenceIndex) {
        case 0:
            workValues[0] = 1.0f;
            SetScale(0.0f);
            timeStopExemption = 1;
            Spawn(854, x, y, {0.0f, 0.0f, 1.0f}, -1, 0, true);
            Spawn(854, x, y, {0.0f, 0.0f, 2.0f}, -1, 0, true);
            rotationX = 75.0f;
            break;
        case 1:
        case 2:
            timeStopExemption = 1;
            workValues[0] = 1.0f;
            SetScale(0.0f);
            rotationX = 75.0f;
            if (sequenceIndex == 1) SetAlpha(0);
            break;
        case 3: {
            SetShade(0, kGreen | kRed);
            SetScale(1.0f + 0.1f * RandomFloat(20));
            const float spin = 2.0f + RandomFloat(4);
            workValues[0] = RandomInt(100) < 51 ? -spin : spin;
            rotationX = 75.0f;
            break;
        }
        case 4:
            if (parentObject) {
                x = parentObject->x + static_cast<float>(facing) * P(1) * CosDeg(-P(0));
                y = parentObject->y + 0.2f * P(1) * SinDeg(-P(0));
            }
            SetScale(0.01f);
            remainingHits = 99;
            Spawn(854, x, y, {0.0f, 0.0f, 5.0f}, layer, 0, true);
            Spawn(854, x, y, {0.0f, 0.0f, 6.0f}, layer, 0, true);
            break;
        case 5:
        case 6: SetScale(0.1f); break;
        case 7: SetScale(0.75f + 0.01f * RandomFloat(125)); break;
        case 8:
            rotationX = 75.0f;
            remainingHits = 1;
            break;
        case 9: {
            const float v = std::clamp(P(1), 0.0f, 255.0f);
            SetShade(static_cast<uint8_t>(v), kBlue | kGreen | kRed);
            SetScale(P(3));
            rotationX = 75.0f;
            break;
        }
        default: break;
    }
}

void GilvaneObject::UpdateCircle854() {
    CharacterObject* p = parentObject;
    auto shrinkAway = [this] {
        remainingHits = 0;
        SetScale(scaleX * 0.8f);
        if (scaleX < 0.01f) End();
    };
    switch (sequenceIndex) {
        case 0:
            rotationZ -= 1.0f;
            if (workCounters[0] == 0) {
                const int32_t owner = OwnerAction();
                if (owner != 604 || fighter->sequenceIndex >= 3) {
                    workCounters[0] = 2;
                    return;
                }
                SetScale(2.0f * (1.0f - workValues[0]));
                workValues[0] *= 0.97f;
                if (workValues[0] <= 0.01f) workValues[0] = 0.0f;
                FollowOwner(0, 0);
                const int16_t s = fighter->sequenceIndex;
                if (s == 1 || s == 2) {
                    if (actionTicks % 10 == 0) {
                        const float a = RandomFloat(360);
                        const float r = 50.0f + RandomFloat(250);
                        Spawn(854, x, y, {a, r, 4.0f}, a > 180.0f ? -1 : 1,
                              workCounters[1] % 2 == 0 ? 1 : -1, true);
                        fighter->PlayCharacterSe(56);
                        ++workCounters[1];
                    }
                    if (actionTicks % 20 == 0) {
                        const int8_t f =
                            workCounters[2] % 2 == 0 ? facing : static_cast<int8_t>(-facing);
                        Spawn(854, x, y, {RandomFloat(360), 0.0f, 3.0f}, 1, f, true);
                        ++workCounters[2];
                    }
                }
            }
            if (workCounters[0] == 2 && Fade(10, 0, kGreen | kRed)) return;
            break;
        case 1:
        case 2:
            if (gilvane_steps::Halo854(*this, p)) return;
            break;
        case 3:
            if (p) {
                SetScale(p->scaleX);
                rotationZ += workValues[0];
                if (workCounters[0] == 0) {
                    if (Alpha() >= 236) {
                        SetShade(255, kGreen | kRed);
                        actionTicks = 0;
                        workCounters[0] = 1;
                        return;
                    }
                    SetShade(static_cast<uint8_t>(Alpha() + 20), kGreen | kRed);
                }
                if (workCounters[0] == 1 && actionTicks > 39) workCounters[0] = 2;
                if (workCounters[0] == 2 && Fade(10, 0, kGreen | kRed)) return;
            } else {
                rotationZ += workValues[0];
                if (Fade(10, 0, kGreen | kRed)) return;
            }
            break;
        case 4:
            if (!p) {
                if (gilvane_steps::Dwindle854(*this)) return;
                break;
            }
            scaleY = std::min(scaleY + 2.0f, 40.0f);
            scaleX = std::min(scaleX + 0.05f, 0.75f);
            SetHitRect(TruncToInt32(-30.0f * scaleX), TruncToInt32(-32.0f * scaleY),
                       TruncToInt32(30.0f * scaleX), 0, 0, 0, 0);
            SetP(0, P(0) + 3.0f);
            x = p->x + static_cast<float>(facing) * P(1) * CosDeg(-P(0));
            y = p->y + 0.2f * P(1) * SinDeg(-P(0));
            // The front half of the ellipse before the fighters, the back
            // half behind.
            layer = static_cast<int8_t>(TruncToInt32(P(0)) % 360 < 181 ? 1 : -1);
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            if (contactState != 0 && ++workCounters[0] > 5) {
                workCounters[0] = 0;
                ArmHits(1);
            }
            if (actionTicks >= 60) {
                remainingHits = 0;
                scaleX *= 0.9f;
                if (Fade(6, 0, kGreen | kRed)) return;
            }
            break;
        case 5:
        case 6:
            if (!p) {
                shrinkAway();
                if (!alive) return;
                break;
            }
            if (sequenceIndex == 6 && actionTicks % 2 == 0 && y <= 960.0f)
                Spawn(854, x, y, {RandomFloat(360), 2.0f + 0.1f * RandomFloat(60), 7.0f}, layer);
            x = p->x;
            y = sequenceIndex == 5 ? p->y : p->y + 32.0f * p->scaleY;
            SetScale(p->scaleX);
            layer = p->layer;
            break;
        case 7:
            Velocity(P(0), P(1));
            SetP(1, P(1) * 0.9f);
            Move();
            if (actionTicks >= 20 && Fade(10, 0, kGreen | kRed)) return;
            break;
        case 8:
            FollowOwner(0, 0);
            Grow(P(1));
            SetP(1, std::max(P(1) * 0.96f, 0.05f));
            rotationZ += 2.0f;
            if (actionTicks % 8 == 0)
                Spawn(854, x, y, {rotationZ, static_cast<float>(Alpha()), 9.0f, scaleX});
            if (actionTicks >= 20 && Fade(10, 0, kGreen | kRed)) return;
            break;
        case 9:
            if (gilvane_steps::Afterimage854(*this)) return;
            break;
        default: break;
    }
    if (AdvanceFrame()) End();
}

// ---- 861: rising and falling bolts, their bursts and puffs -------------------------------

void GilvaneObject::UpdateBolt861() {
    switch (sequenceIndex) {
        case 0:
        case 1: {
            if (actionTicks % 4 == 0) {
                const float a = RandomFloat(360);
                const float v = 0.1f * RandomFloat(30);
                const float dy = 20.0f - RandomFloat(40);
                const float dx = 20.0f - RandomFloat(40);
                Spawn(861, x + dx, y + dy, {a, v, 4.0f});
            }
            const bool rising = sequenceIndex == 0;
            if (rising ? y > 860.0f : Ground() > y) {
                if (fighter) fighter->PlayCharacterSe(63);
                if (rising)
                    Spawn(861, x, y, {180.0f, 0.0f, 3.0f});
                else
                    Spawn(861, x, Ground(), {0.0f, 0.1f, 2.0f});
                Environment::ShakeCamera(6.0f);
                End();
                return;
            }
            break;
        }
        case 2:
        case 3:
            CountHitAndRearm(0);
            Grow(P(1));
            SetP(1, P(1) * 0.85f);
            // The burst runs on along the floor (or the ceiling) to the edge.
            if (actionTicks == 6 && ((facing == 1 && x < 1280.0f) || (facing == -1 && x > 0.0f)))
                Spawn(861, x + 80.0f * static_cast<float>(facing), y,
                      {P(0), 0.1f, static_cast<float>(sequenceIndex)});
            break;
        case 4:
        case 5:
            SetP(1, P(1) * 0.98f);
            Velocity(P(0), P(1));
            Grow(0.005f);
            workValues[0] *= 0.98f;
            rotationZ += workValues[0];
            if (Fade(7)) return;
            break;
        default: break;
    }
    Move();
    Step(3, 4);
}

// ---- 862: pillars rising from the ground one after another --------------------------------

void GilvaneObject::UpdatePillar862() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
        case 3: {
            const float line = maskSprite ? maskSprite->y : y;
            if (y >= line - 150.0f) SetP(1, P(1) * 0.5f);
            if (y >= line) SetP(1, 0.0f);
            if (P(1) > 10.0f) {
                const float a = RandomFloat(360);
                const float dy = 150.0f + RandomFloat(200);
                const float dx = 100.0f - RandomFloat(200);
                Spawn(831, x + dx, y + dy, {a, 1.0f, 2.0f});
            } else {
                remainingHits = 0;
            }
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            if (sequenceIndex == 3) {
                if (actionTicks < 50) {
                    Velocity(P(0), P(1));
                } else {
                    rotationZ -= workValues[0];
                    workValues[0] += 0.01f;
                    speedY -= 0.05f;
                    if (Fade(5)) return;
                }
                break;
            }
            // Each generation below the third calls the next one further out.
            if (actionTicks == 25 && P(3) < 3.0f) {
                Environment::ShakeCamera(5.0f);
                if (fighter) fighter->PlayCharacterSe(17);
                Spawn(862, x + 150.0f * static_cast<float>(facing), y - 512.0f,
                      {-90.0f, 100.0f, 0.0f, P(3) + 1.0f});
            }
            if (actionTicks < 50) {
                Velocity(P(0), P(1));
            } else {
                if (actionTicks % 5 == 0) {
                    const float a = RandomFloat(360);
                    Spawn(831, x + 75.0f - RandomFloat(150), Ground(), {a, 3.0f, 1.0f});
                }
                speedY -= 0.25f;
                if (Fade(3)) return;
            }
            break;
        }
        case 1:
            Velocity(P(0), P(1));
            SetP(1, std::max(P(1) - 0.5f, 0.5f));
            x += static_cast<float>(facing) * speedX;
            y += 0.25f * speedY;
            rotationZ += workValues[0];
            Grow(0.02f);
            if (Fade(5, 6)) return;
            if (AdvanceFrame()) End();
            return;
        case 2:
            Velocity(P(0), P(1));
            SetP(1, P(1) * 0.995f);
            Move();
            rotationZ += workValues[0];
            Grow(0.001f);
            if (Fade(5, 6)) return;
            if (AdvanceFrame()) End();
            return;
        default:
            if (AdvanceFrame()) End();
            return;
    }
    Move();
    if (AdvanceFrame()) End();
}

// ---- 863: arms of seeds, their shots and sparks, the glow in the hand ---------------------

void GilvaneObject::UpdateSeed863() {
    switch (sequenceIndex) {
        case 0:
            if (workCounters[0] == 0) {
                Grow(workValues[0]);
                workValues[0] *= 0.98f;
                if (actionTicks >= 30) {
                    workCounters[0] = 1;
                    Spawn(863, x, y, {P(0) + 90.0f, 10.0f, 1.0f});
                }
            }
            if (workCounters[0] == 0 && actionTicks == 8 && P(1) <= 36.0f && fighter && target &&
                fighter->health >= 1 && target->health >= 1) {
                fighter->PlayCharacterSe(65);
                const float a = P(0) - 15.0f;
                Spawn(863, x + static_cast<float>(facing) * 60.0f * CosDeg(-a),
                      y + 60.0f * SinDeg(-a), {a, P(1) + 1.0f, 0.0f});
            }
            if (workCounters[0] == 1) {
                scaleX *= 0.995f;
                scaleY *= 0.995f;
                if (Fade(3)) return;
            }
            break;
        case 1:
            if (remainingHits <= 0) {
                for (int i = 0; i < 8; ++i) {
                    const float a = RandomFloat(360);
                    Spawn(863, x, y, {a, RandomFloat(15) + 5.0f, 2.0f});
                }
                End();
                return;
            }
            if (OutOfStage(1000.0f) || y < -200.0f) {
                End();
                return;
            }
            break;
        case 2:
            SetP(1, std::max(P(1) - 0.25f, 1.0f));
            Velocity(P(0), P(1));
            if (actionTicks >= 10) {
                scaleX *= 0.99f;
                scaleY *= 0.99f;
                if (Fade(6)) return;
            }
            break;
        case 3:
            if (OwnerAction() != 613) {
                End();
                return;
            }
            x = fighter->x + static_cast<float>(facing) * fighter->HoldX();
            y = fighter->y - fighter->HoldY();
            if ((fighter->sequenceIndex == 0 && fighter->frameIndex <= 3) ||
                (fighter->sequenceIndex == 2 && fighter->frameIndex >= 3)) {
                End();
                return;
            }
            break;
        default: break;
    }
    Move();
    if (AdvanceFrame()) End();
}
