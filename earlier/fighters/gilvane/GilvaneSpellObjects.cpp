// Gilvane's spell-card objects 850..861 and 890, and the objects of her
// story control: the volley orbs 900, the cores 910 and the traps 920.
#include <algorithm>

#include "common/battle/Environment.h"
#include "common/fighters/gilvane/GilvaneSteps.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/battle/Seams.h"
#include "earlier/fighters/gilvane/Gilvane.h"
#include "engine/MathUtil.h"

namespace dorna {

using content::In;

namespace {}  // namespace

// ---- Shared steps -------------------------------------------------------------------

void GilvaneObject::ShardRing(int16_t id, int n, float a0, float step, uint32_t spread,
                              float speedBase, uint32_t speedSpread, float sequence) {
    for (int i = 0; i < n; ++i) {
        const float a = a0 + step * static_cast<float>(i) + RandomFloat(spread);
        const float v = speedBase + RandomFloat(speedSpread);
        SpawnAt(id, x + 60.0f * CosDeg(-a) * static_cast<float>(facing), y + 60.0f * SinDeg(-a),
                {a, v, sequence});
    }
}

void GilvaneObject::OrbitPosition(float r, float q) {
    const Gilvane* o = Owner();
    if (!o) return;
    x = o->x + CosDeg(-Parameter(0)) * r * static_cast<float>(facing);
    y = o->y + 100.0f + SinDeg(-Parameter(0)) * r * q;
}

// ---- Start values -----------------------------------------------------------------

bool GilvaneObject::StartSpellObject() {
    const int16_t id = actionId;
    const float p0 = Parameter(0);
    auto select = [this] {
        const int32_t s = ParameterSequence();
        if (s > 0) SelectSequence(s);
    };
    switch (id) {
        case 850:
            remainingHits = 1;
            select();
            switch (sequenceIndex) {
                case 0:
                    timeStopExemption = 1;
                    SetScale(0.0f);
                    break;
                case 2: rotationZ = p0; break;
                case 3: workValues[0] = 0.5f; break;
                case 4:
                    RandomSize(0.25f, 0.1f, 10);
                    workCounters[0] = static_cast<int16_t>(RandomInt(40));
                    break;
                case 5:
                    Velocity();
                    workValues[0] = RandomFloat(10) - 5.0f;
                    break;
                case 6:
                    RandomSize(0.75f, 0.1f, 10);
                    RandomSpin();
                    break;
                default: break;
            }
            return true;
        case 851:
            remainingHits = 1;
            rotationZ = p0;
            select();
            if (sequenceIndex == 1) Velocity();
            if (sequenceIndex == 3) {
                workValues[0] = 0.5f;
                Velocity();
                RandomSize(1.0f, 0.01f, 50);
            }
            return true;
        case 852:
            SetScale(0.0f);
            select();
            if (sequenceIndex == 3) {
                RandomSize(0.75f, 0.01f, 75);
                RandomSpin();
                workValues[0] = RandomFloat(10) + 10.0f;
            }
            return true;
        case 853:
            rotationZ = p0;
            timeStopExemption = 1;
            select();
            switch (sequenceIndex) {
                case 0: workValues[0] = 1.0f; break;
                case 4:
                    scaleY = 0.0f;
                    if (Parameter(1) == 0.0f) {
                        workValues[2] = 2.0f;
                        workValues[0] = 0.5f + 0.1f * RandomFloat(5);
                        workValues[1] = 1.0f;
                    } else if (Parameter(1) == 1.0f) {
                        workValues[2] = -4.0f;
                        workValues[0] = 0.2f + 0.1f * RandomFloat(2);
                        workValues[1] = 1.0f;
                    }
                    break;
                case 6: RandomSize(0.5f, 0.1f, 10); break;
                case 7: RandomSize(0.75f, 0.01f, 125); break;
                default: break;
            }
            return true;
        case 854: StartCore854(); return true;
        case 855:
            select();
            if (sequenceIndex <= 4) {
                workValues[0] = x;
                workValues[1] = y;
                workValues[2] = 1.0f;
            } else if (sequenceIndex <= 9) {
                RandomSize(0.5f, 0.1f, 10);
            } else if (In(sequenceIndex, 15, 19)) {
                remainingHits = 1;
            }
            return true;
        case 856:
        case 910:
            select();
            switch (sequenceIndex) {
                case 0: SetScale(0.1f); break;
                case 2:
                case 4:
                    RandomSpin();
                    RandomSize(1.0f, 0.01f, 75);
                    Velocity();
                    break;
                case 3:
                    Velocity();
                    SetScale(0.1f);
                    break;
                case 5:
                    Velocity();
                    remainingHits = 1;
                    RandomSize(0.9f, 0.01f, 20);
                    break;
                default: break;
            }
            return true;
        case 857:
            select();
            switch (sequenceIndex) {
                case 0:
                case 1:
                    workValues[0] = x;
                    workValues[1] = y;
                    workValues[2] = 8.0f;
                    CreateTrail(sequenceIndex == 0 ? 992 : 993, 20.0f, 20, 1, 2);
                    break;
                case 2:
                case 3:
                case 8:
                case 9: workValues[0] = 1.0f; break;
                case 4:
                case 5: remainingHits = 1; break;
                case 6:
                case 7: RandomSize(1.0f, 0.1f, 5); break;
                case 10:
                case 11: RandomSize(0.5f, 0.1f, 10); break;
                default: break;
            }
            return true;
        case 860:
            select();
            if (sequenceIndex == 0) {
                SetAlpha(0);
                workValues[0] = 1.0f;
            }
            return true;
        case 861:
            timeStopExemption = 1;
            rotationZ = p0;
            select();
            if (sequenceIndex == 0) {
                rotationX = RandomFloat(180) - 90.0f;
                rotationY = RandomFloat(180) - 90.0f;
                rotationZ = RandomFloat(180) - 90.0f;
            }
            return true;
        case 890: timeStopExemption = 1; return true;
        case 900: {
            rotationZ = p0;
            select();
            const int16_t s = sequenceIndex;
            if (s <= 5) {
                if (s == 0 || s == 2) remainingHits = 1;
                RandomSpin();
                Velocity();
                workValues[0] = RandomFloat(10) - 5.0f;
                if (s == 0 || s == 2) {
                    static constexpr int16_t kLife[] = {60, 75, 85, 90};
                    if (g_difficulty >= 0 && g_difficulty <= 3)
                        workCounters[3] = kLife[g_difficulty];
                } else if (s == 1 || s == 3) {
                    RandomSize(0.75f, 0.1f, 10);
                } else {
                    RandomSize(0.5f, 0.1f, 10);
                }
            }
            return true;
        }
        case 920:
            select();
            if (sequenceIndex == 0) rotationY = 90.0f;
            if (sequenceIndex == 7 || sequenceIndex == 8) {
                Velocity();
                RandomSize(0.75f, 0.1f, 6);
            }
            if (sequenceIndex == 9 || sequenceIndex == 10) {
                RandomSpin();
                Velocity();
                RandomSize(0.75f, 0.1f, 6);
            }
            return true;
        default: return false;
    }
}

void GilvaneObject::StartCore854() {
    const int16_t s = ParameterSequence() > 0 ? static_cast<int16_t>(ParameterSequence()) : 0;
    if (s > 0) SelectSequence(s);
    switch (sequenceIndex) {
        case 0:
            workValues[0] = 1.0f;
            SetScale(0.0f);
            timeStopExemption = 1;
            SpawnAt(854, x, y, {0.0f, 0.0f, 1.0f}, -1, true);
            SpawnAt(854, x, y, {0.0f, 0.0f, 2.0f}, -1, true);
            rotationX = 75.0f;
            return;
        case 1:
        case 2:
            if (sequenceIndex == 1) SetAlpha(0);
            workValues[0] = 1.0f;
            timeStopExemption = 1;
            SetScale(0.0f);
            rotationX = 75.0f;
            return;
        case 3: {
            SetAlpha(0);
            color &= 0xFF0000FFu;  // red and green 0
            RandomSize(1.0f, 0.1f, 20);
            const float spin = RandomFloat(4) + 2.0f;
            workValues[0] = RandomInt(100) <= 50 ? -spin : spin;
            rotationX = 75.0f;
            return;
        }
        case 4:
            if (parent) {
                x = parent->x + CosDeg(-Parameter(0)) * Parameter(1) * static_cast<float>(facing);
                y = parent->y + SinDeg(-Parameter(0)) * Parameter(1) * 0.2f;
            }
            SetScale(0.01f);
            remainingHits = 99;
            SpawnAt(854, x, y, {0.0f, 0.0f, 5.0f}, layer, true);
            SpawnAt(854, x, y, {0.0f, 0.0f, 6.0f}, layer, true);
            return;
        case 5:
        case 6: SetScale(0.1f); return;
        case 7: RandomSize(0.75f, 0.01f, 125); return;
        case 8:
            rotationX = 75.0f;
            remainingHits = 1;
            return;
        case 9: {
            const uint8_t v = static_cast<uint8_t>(std::clamp(TruncToInt32(Parameter(1)), 0, 255));
            color = static_cast<uint32_t>(v) * 0x01010101u;
            SetScale(Parameter(3));
            rotationX = 75.0f;
            return;
        }
        default: return;
    }
}

// ---- Update dispatch ---------------------------------------------------------------

bool GilvaneObject::UpdateSpellObject() {
    switch (actionId) {
        case 850: UpdateThrow850(); return true;
        case 851: UpdateShot851(); return true;
        case 852: UpdateSatellite852(); return true;
        case 853: UpdateSphere853(); return true;
        case 854: UpdateCore854(); return true;
        case 855: UpdateOrbit855(); return true;
        case 856:
        case 910: UpdateCore856(); return true;
        case 857: UpdateComet857(); return true;
        case 860: UpdateField860(); return true;
        case 861: UpdateSparkle861(); return true;
        case 890:
            if (OwnerAction() != 600) {
                End();
                return true;
            }
            FollowOwner(66.0f, 67.0f);
            if (Advance()) return true;
            if (Owner()->frameIndex >= 13) End();
            return true;
        case 900: UpdateVolley900(); return true;
        case 920: UpdateTrap920(); return true;
        default: return false;
    }
}

// ---- 850: the thrown shot of 600 --------------------------------------------------

void GilvaneObject::UpdateThrow850() {
    Gilvane* o = Owner();
    switch (sequenceIndex) {
        case 0:
            SetScale(std::min(scaleX + 0.1f, 2.0f));
            if (!o || o->actionId != 600) {
                End();
                return;
            }
            FollowOwner(-55.0f, 230.0f);
            if (o->frameIndex == 8 && opponent) {
                NextSequence();
                const float ground =
                    opponent->x + TanDegInt(-20) * opponent->y * static_cast<float>(facing);
                const float a = -Atan2Deg(-y, (ground - x) * static_cast<float>(facing));
                SetParameter(0, std::clamp(a, 10.0f, 60.0f));
            }
            break;
        case 1:
            SetVelocityFromAngle(Parameter(0), 40.0f);
            {
                const float dx = 40.0f - RandomFloat(80);
                SpawnAt(850, x + dx, y + 40.0f - RandomFloat(80), {0.0f, 0.0f, 6.0f});
            }
            if (GetGroundHeight() >= y) {
                if (o) o->PlayCharacterSe(51);
                Environment::ShakeCamera(10.0f);
                Spawn(850, {15.0f, 0.0f, 2.0f});
                Spawn(850, {0.0f, 0.0f, 3.0f});
                for (int i = 0; i < 16; ++i) {
                    const float a = RandomFloat(360);
                    Spawn(850, {a, 5.0f + RandomFloat(25), 4.0f});
                }
                for (int k = 0; k < 8; ++k)
                    Spawn(850, {45.0f * static_cast<float>(k) + RandomFloat(40), 22.0f, 5.0f});
                End();
                return;
            }
            Move();
            break;
        case 2:
            CountGrazeAndRearm(0);
            CountClashAndRearm(5);
            break;
        case 4:
            if (actionTicks >= workCounters[0] && Fade(8, 0, kGreen | kBlue)) return;
            Velocity();
            SetParameter(1, Parameter(1) * 0.95f);
            Move();
            break;
        case 6:
            if (gilvane_steps::Smoke850(*this)) return;
            break;
        case 3:
            if (gilvane_steps::Ring850(*this)) return;
            break;
        case 5:
            if (Fade(8, 0, kGreen | kBlue)) return;
            Velocity();
            SetParameter(1, Parameter(1) * 0.9f);
            rotationZ += workValues[0];
            workValues[0] *= 0.97f;
            x += speedX * static_cast<float>(facing);
            y += 0.2f * speedY;
            break;
        default: break;
    }
    if (!Advance()) EntryEnd(3);
}

// ---- 851: the stream shots of 601 and 651 ------------------------------------------

void GilvaneObject::UpdateShot851() {
    if (LostClash() || LeftArea()) return;
    switch (sequenceIndex) {
        case 1:
            if (frameIndex == 0 && contactState != 0) {
                CountGrazeAndRearm(0);
                if (remainingHits == 0 || contactState != 0) {
                    gilvane_steps::StopForSplash(*this);
                    for (int i = 0; i < 2; ++i) {
                        const float a = RandomFloat(360);
                        Spawn(851, {a, 4.0f + 0.1f * RandomFloat(20), 3.0f});
                    }
                    return;
                }
            } else if (frameIndex == 1) {
                ShrinkBy(0.99f);
                if (FadeToZero(30)) return;
            }
            break;
        case 3:
            if (gilvane_steps::RisingSpark(*this, 10)) return;
            break;
        case 2:
            if (gilvane_steps::FadingRing(*this)) return;
            break;
        default: break;
    }
    Move();
    Advance();
}

// ---- 852: the satellites of 602 ---------------------------------------------------

void GilvaneObject::UpdateSatellite852() {
    if (LostClash()) return;
    Gilvane* o = Owner();
    const int16_t s = sequenceIndex;
    if (s <= 2) {
        if (workCounters[0] == 0) {
            SetScale(std::min(scaleX + 0.1f, 1.0f));
            if (!o || o->actionId != 602 || o->sequenceIndex != 1) workCounters[0] = 1;
        }
        const float e = static_cast<float>(actionTicks);
        if (o) {
            const float f = static_cast<float>(facing);
            if (s == 0) {
                rotationZ -= 15.0f;
                x = o->x;
                y = o->y + 100.0f;
            } else if (s == 1) {
                rotationZ += 15.0f;
                x = o->x + 150.0f * CosDeg(6.0f * e - Parameter(0)) * f;
                y = o->y + 100.0f + 150.0f * SinDeg(6.0f * e - Parameter(0));
            } else {
                rotationZ -= 20.0f;
                x = o->x + CosDeg(-Parameter(0) - 9.0f * e) * Parameter(1) * f;
                y = o->y + 100.0f + SinDeg(-Parameter(0) - 9.0f * e) * Parameter(1);
            }
        }
        if (workCounters[0] == 1) {
            Grow(-0.1f);
            if (scaleX <= 0.0f) {
                End();
                return;
            }
        }
    } else if (s == 3) {
        rotationZ -= workValues[0];
        workValues[0] *= 0.98f;
        Grow(0.005f);
        if (Fade(15)) return;
    }
    Advance();
}

// ---- 853: the sphere of 603 ---------------------------------------------------------

void GilvaneObject::UpdateSphere853() {
    Gilvane* o = Owner();
    const float f = static_cast<float>(facing);
    switch (sequenceIndex) {
        case 0: {
            if (o) x = o->x + 20.0f * static_cast<float>(o->facing);
            if (actionTicks % 5 == 0) Spawn(853, {RandomFloat(360), 12.0f, 5.0f});
            if (actionTicks % 3 == 0) {
                const float a = RandomFloat(360);
                const float d = 60.0f + RandomFloat(200);
                SpawnAt(853, x + CosDeg(-a) * d * f, y + SinDeg(-a) * d, {a, d, 6.0f}, 1, true);
            }
            y += 0.5f;
            if (!o || o->actionId != 603) {
                End();
                return;
            }
            if (o->sequenceIndex == 1) {
                o->PlayCharacterSe(54);
                NextSequence();
                remainingHits = 99;
                contactState = 0;
                for (int k = 0; k < 3; ++k)
                    Spawn(853, {120.0f * static_cast<float>(k) + RandomFloat(40), 0.0f, 4.0f},
                          true);
                for (int k = 0; k < 4; ++k)
                    Spawn(853,
                          {90.0f * static_cast<float>(k) + RandomFloat(45) + 160.0f, 1.0f, 4.0f},
                          true);
            }
            break;
        }
        case 1:
            if (workCounters[0] == 0) {
                SetScale(25.0f * (1.0f - workValues[0]) + 1.0f);
                workValues[0] *= 0.95f;
                const int32_t half = TruncToInt32(70.0f * scaleX);
                SetHitRect(-half, -half, half, half, 0, 0, 0);
                CountGrazeAndRearm(0);
                if (actionTicks % 2 == 0) {
                    Spawn(853, {RandomFloat(360), 20.0f + RandomFloat(40), 2.0f});
                    Spawn(853, {RandomFloat(360), 10.0f + RandomFloat(15), 7.0f});
                }
                if (actionTicks % 15 == 0) Spawn(853, {0.0f, 0.0f, 3.0f});
                ManualRearm(workCounters[1], 2);
                if (Alpha() < 196) {
                    color = (color & 0x00FF0000u) | 0xC4000000u | 0x0000C4C4u;
                } else {
                    SetAlpha(static_cast<uint8_t>(Alpha() - 8));
                    Tint(8, kGreen | kBlue);
                }
                if (o && o->actionId == 603 && o->sequenceIndex == 1)
                    x = o->x + 20.0f * static_cast<float>(o->facing);
                else
                    workCounters[0] = 1;
            } else {
                remainingHits = 0;
                if (Fade(10, 0, kBlue | kGreen)) return;
            }
            break;
        case 2:
            Velocity();
            scaleX += 0.1f;
            scaleY *= 0.99f;
            if (actionTicks > 14 && Fade(10, 0, kGreen | kBlue)) return;
            Move();
            break;
        case 3:
            Grow(1.0f);
            if (Fade(10, 0, kBlue | kGreen)) return;
            break;
        case 4:
            rotationZ += workValues[2];
            if (workCounters[0] == 0) {
                scaleY = workValues[0] * (1.0f - workValues[1]);
                workValues[1] *= 0.9f;
                if (parent) {
                    x = parent->x;
                    y = parent->y;
                }
                if (!parent || static_cast<GilvaneObject*>(parent)->workCounters[0] == 1)
                    workCounters[0] = 1;
            } else {
                workValues[2] *= 0.98f;
                scaleY *= 0.85f;
                if (Fade(10, 0, kGreen | kBlue)) return;
            }
            break;
        case 5:
        case 7:
            Velocity();
            if (sequenceIndex == 7) SetParameter(1, Parameter(1) * 0.9f);
            if (actionTicks > 14 && Fade(10, 0, kGreen | kBlue)) return;
            Move();
            break;
        case 6:
            if (!parent) {
                End();
                return;
            }
            x = parent->x + CosDeg(-Parameter(0)) * Parameter(1) * f;
            y = parent->y + SinDeg(-Parameter(0)) * Parameter(1);
            SetParameter(1, Parameter(1) * 0.95f);
            if (workCounters[0] == 0) {
                if (Alpha() > 235) {
                    color |= 0xFF00FFFFu;
                } else {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 20));
                    Tint(-20, kGreen | kBlue);
                }
                if (actionTicks > 29) workCounters[0] = 1;
            } else if (Fade(5, 0, kGreen | kBlue)) {
                return;
            }
            break;
        default: break;
    }
    Advance();
}

// ---- 854: the core of 604 with its orbiting pillars ---------------------------------

void GilvaneObject::UpdateCore854() {
    Gilvane* o = Owner();
    const auto* p = static_cast<GilvaneObject*>(parent);
    switch (sequenceIndex) {
        case 0:
            rotationZ -= 1.0f;
            if (workCounters[0] == 0) {
                if (!o || o->actionId != 604 || o->sequenceIndex > 2) {
                    workCounters[0] = 2;
                    return;
                }
                SetScale(2.0f * (1.0f - workValues[0]));
                workValues[0] = workValues[0] <= 0.01f ? 0.0f : workValues[0] * 0.97f;
                FollowOwner(0.0f, 0.0f);
                if (o->sequenceIndex == 1 || o->sequenceIndex == 2) {
                    if (actionTicks % 10 == 0) {
                        const float a = RandomFloat(360);
                        const float d = 50.0f + RandomFloat(250);
                        const float values[3] = {a, d, 4.0f};
                        SpawnChildObject(854, x, y, workCounters[1] % 2 == 0 ? 1 : -1,
                                         a <= 180.0f ? 1 : -1, values, 3);
                        o->PlayCharacterSe(56);
                        ++workCounters[1];
                    }
                    if (actionTicks % 20 == 0) {
                        const float values[3] = {RandomFloat(360), 0.0f, 3.0f};
                        const int8_t f =
                            workCounters[2] % 2 == 0 ? facing : static_cast<int8_t>(-facing);
                        SpawnChildObject(854, x, y, f, 1, values, 3);
                        ++workCounters[2];
                    }
                }
            } else if (workCounters[0] == 2 && Fade(10, 0, kGreen | kRed)) {
                return;
            }
            break;
        case 3:
            if (p) {
                rotationZ += workValues[0];
                SetScale(p->scaleX);
                if (workCounters[0] == 0) {
                    if (Alpha() > 235) {
                        color |= 0xFFFFFF00u;
                        actionTicks = 0;
                        workCounters[0] = 1;
                        return;
                    }
                    SetAlpha(static_cast<uint8_t>(Alpha() + 20));
                    Tint(-20, kGreen | kRed);
                } else if (workCounters[0] == 1) {
                    if (actionTicks > 39) workCounters[0] = 2;
                } else if (Fade(10, 0, kGreen | kRed)) {
                    return;
                }
            } else {
                rotationZ += workValues[0];
                if (Fade(10, 0, kGreen | kRed)) return;
            }
            break;
        case 1:
        case 2:
            if (gilvane_steps::Halo854(*this, p)) return;
            break;
        case 4:
            if (p) {
                scaleY = std::min(scaleY + 2.0f, 40.0f);
                scaleX = std::min(scaleX + 0.05f, 0.75f);
                SetHitRect(TruncToInt32(-30.0f * scaleX), TruncToInt32(-32.0f * scaleY),
                           TruncToInt32(30.0f * scaleX), 0, 0, 0, 0);
                SetParameter(0, Parameter(0) + 3.0f);
                x = p->x + CosDeg(-Parameter(0)) * Parameter(1) * static_cast<float>(facing);
                y = p->y + SinDeg(-Parameter(0)) * Parameter(1) * 0.2f;
                layer = TruncToInt32(Parameter(0)) % 360 < 181 ? 1 : -1;
                CountGrazeAndRearm(0);
                CountClashAndRearm(0);
                if (contactState != 0 && ++workCounters[0] > 5) {
                    workCounters[0] = 0;
                    remainingHits = 1;
                    contactState = 0;
                }
                if (actionTicks >= 60) {
                    remainingHits = 0;
                    scaleX *= 0.9f;
                    if (Fade(6, 0, kGreen | kRed)) return;
                }
            } else if (gilvane_steps::Dwindle854(*this)) {
                return;
            }
            break;
        case 5:
        case 6:
            if (!parent) {
                remainingHits = 0;
                ShrinkBy(0.8f);
                if (scaleX < 0.01f) {
                    End();
                    return;
                }
                break;
            }
            if (sequenceIndex == 5) {
                x = parent->x;
                y = parent->y;
                SetScale(p->scaleX);
                layer = p->layer;
            } else {
                if (actionTicks % 2 == 0 && y <= 960.0f) {
                    const float a = RandomFloat(360);
                    SpawnAt(854, x, y, {a, 2.0f + 0.1f * RandomFloat(60), 7.0f}, layer);
                }
                x = parent->x;
                y = parent->y + 32.0f * p->scaleY;
                SetScale(p->scaleX);
                layer = p->layer;
            }
            break;
        case 7:
            Velocity();
            SetParameter(1, Parameter(1) * 0.9f);
            Move();
            if (actionTicks >= 20 && Fade(10, 0, kGreen | kRed)) return;
            break;
        case 9:
            if (gilvane_steps::Afterimage854(*this)) return;
            break;
        case 8:
            FollowOwner(0.0f, 0.0f);
            Grow(Parameter(1));
            SetParameter(1, std::max(Parameter(1) * 0.96f, 0.05f));
            rotationZ += 2.0f;
            if (actionTicks % 8 == 0)
                Spawn(854, {rotationZ, static_cast<float>(Alpha()), 9.0f, scaleX});
            if (actionTicks >= 20 && Fade(10, 0, kGreen | kRed)) return;
            break;
        default: break;
    }
    Advance();
}

// ---- 855: the five orbs of 605 ------------------------------------------------------

void GilvaneObject::UpdateOrbit855() {
    if (Advance()) return;
    const int16_t s = sequenceIndex;
    Gilvane* o = Owner();
    if (s <= 4) {
        SetParameter(0, Parameter(0) + 2.0f);
        auto sparks = [this, s](float flash) {
            for (int i = 0; i < 8; ++i) {
                const float a = RandomFloat(360);
                Spawn(855, {a, 10.0f + RandomFloat(15), static_cast<float>(s + 5)});
            }
            Spawn(855, {0.0f, flash, static_cast<float>(s + 10)});
        };
        if (workCounters[0] != 3 && (!o || o->orbitTimer < 1)) {
            workCounters[0] = 3;
            return;
        }
        layer = SinDeg(-Parameter(0)) >= 0.0f ? -1 : 1;
        float& closing = workValues[2];
        switch (workCounters[0]) {
            case 0:
                if (Alpha() > 244) {
                    SetAlpha(255);
                    workCounters[0] = 1;
                } else {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 10));
                }
                closing *= 0.98f;
                OrbitPosition(150.0f - 150.0f * closing, 0.2f);
                break;
            case 1:
                closing *= 0.95f;
                OrbitPosition(150.0f - 150.0f * closing, 0.2f);
                if (In(o->actionId, 500 + 20 * s, 519 + 20 * s)) {
                    for (int i = 0; i < 8; ++i) {
                        const float a = RandomFloat(360);
                        Spawn(855, {a, 10.0f + RandomFloat(15), static_cast<float>(s + 5)});
                    }
                    for (int k = 0; k < 8; ++k)
                        Spawn(855,
                              {45.0f * static_cast<float>(k), 35.0f, static_cast<float>(s + 15)});
                    Spawn(855, {0.0f, 0.25f, static_cast<float>(s + 10)});
                    o->PlayCharacterSe(60);
                    SetAlpha(0);
                    workCounters[1] = 0;
                    workCounters[0] = 2;
                }
                break;
            case 2:
                if (++workCounters[1] > 209) {
                    workCounters[1] = 0;
                    sparks(0.25f);
                    SetAlpha(255);
                    workCounters[0] = 1;
                }
                OrbitPosition(100.0f - 100.0f * closing, 0.2f);
                closing *= 0.95f;
                break;
            default:
                sparks(0.5f);
                End();
                return;
        }
        return;
    }
    if (s <= 9) {
        Velocity();
        SetParameter(1, Parameter(1) * 0.95f);
        if (actionTicks >= 5) {
            ShrinkBy(0.99f);
            if (Fade(7)) return;
        }
        Move();
        return;
    }
    if (s <= 14) {
        Grow(Parameter(1));
        SetParameter(1, std::max(Parameter(1) * 0.95f, 0.05f));
        if (Alpha() < 20) {
            End();
            return;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() - 20));
        return;
    }
    if (s > 19) return;
    if (o && o->health < 1) workCounters[0] = 2;
    static constexpr int16_t kTrail[] = {994, 991, 993, 992, 995};
    switch (workCounters[0]) {
        case 0:
            SetParameter(1, Parameter(1) * 0.8f);
            HomeOnOpponent(0.0f, 0.25f, 100.0f);
            if (Parameter(1) <= 0.1f) {
                SetParameter(1, 0.0f);
                workCounters[0] = 1;
                HomeOnOpponent(0.0f, 360.0f, 100.0f);
                CreateTrail(kTrail[s - 15], 10.0f, 15, 1, 2);
            }
            break;
        case 1:
            SetParameter(1, std::min(Parameter(1) + 0.75f, 30.0f));
            HomeOnOpponent(0.0f, 0.5f, 100.0f);
            if (remainingHits < 1) workCounters[0] = 2;
            if (x > 1480.0f || x < -200.0f || y > 1000.0f || y < -300.0f) {
                End();
                return;
            }
            break;
        default:
            for (int i = 0; i < 4; ++i) {
                const float a = RandomFloat(360);
                Spawn(855, {a, 10.0f + RandomFloat(15), static_cast<float>(s - 10)});
            }
            Spawn(855, {0.0f, 0.25f, static_cast<float>(s - 5)});
            End();
            return;
    }
    Velocity();
    Move();
}

// ---- 856 and 910: the core that stores damage and bursts ----------------------------

void GilvaneObject::UpdateCore856() {
    Gilvane* o = Owner();
    const bool story = actionId == 910;
    const bool ownerDown = !o || o->health < 1;
    auto shardRing = [this] { ShardRing(actionId, 12, 0.0f, 30.0f, 20, 3.0f, 5, 2.0f); };
    switch (sequenceIndex) {
        case 0: {
            if (o) {
                o->meleeInvulnerable = o->bulletInvulnerable = 3;
                x = o->x;
                y = o->y + 100.0f;
            }
            const bool targetDown = opponent && opponent->health < 1;
            if (!story && (ownerDown || targetDown || actionTicks > 599)) {
                shardRing();
                SelectSequence(2);
                return;
            }
            if (story && ownerDown && workCounters[3] == 0) {
                // Once: the core stays up for the round's end.
                workCounters[3] = 1;
                shardRing();
            }
            const bool hovering = story || !o || o->actionId < 600 ||
                                  (opponent && opponent->actionId > 689) ||
                                  (o->actionId == 606 && o->sequenceIndex >= 1);
            if (!hovering) {
                shardRing();
                SelectSequence(2);
                return;
            }
            if (frameIndex == 0) SetScale(std::min(scaleX + 0.1f, 1.0f));
            if (frameIndex == 1) {
                const float e = static_cast<float>(actionTicks);
                scaleX = 1.0f + workValues[0] * SinDeg(12.0f * e) + 0.1f * SinDeg(3.0f * e);
                scaleY = 1.0f + workValues[0] * SinDeg(12.0f * e + 90.0f) +
                         0.1f * SinDeg(3.0f * e + 90.0f);
                workValues[0] = std::max(workValues[0] - 0.025f, 0.0f);
                if (health != workCounters[1]) {
                    workCounters[1] = health;
                    workValues[0] = 0.3f;
                }
                if (story) {
                    static constexpr struct {
                        int16_t threshold;
                        int n;
                    } kDamage[] = {{-600, 1}, {-1200, 2}, {-2750, 4}, {-4000, 6}};
                    const auto& d = kDamage[GilvaneDifficulty()];
                    if (health < -500 * workCounters[2]) {
                        ++workCounters[2];
                        for (int i = 0; i < d.n; ++i) {
                            const float a = RandomFloat(360);
                            Spawn(910, {a, 4.0f + 0.1f * RandomFloat(60), 3.0f});
                        }
                    }
                    if (health < d.threshold) {
                        if (o) o->PlayCharacterSe(13);
                        NextSequence();
                        shardRing();
                        return;
                    }
                    ++actionTicks;
                    return;
                }
                if (health < -3000) {
                    if (o) o->PlayCharacterSe(13);
                    NextSequence();
                    shardRing();
                    return;
                }
            }
            break;
        }
        case 1:
            Grow(0.2f);
            if (Alpha() > 19) {
                SetAlpha(static_cast<uint8_t>(Alpha() - 20));
            } else {
                if (o) o->respawnDelay = 360;
                End();
                return;
            }
            break;
        case 3:
        case 5:
            if (workCounters[0] == 0) {
                if (sequenceIndex == 3) {
                    CountGrazeAndRearm(0);
                    CountClashAndRearm(3);
                    if (scaleX < 1.0f) {
                        Grow(0.5f);
                        if (scaleX >= 1.0f) remainingHits = 1;
                    }
                    const bool out = x < 0.0f || x > 1280.0f || y < 0.0f || y > 900.0f;
                    if (ownerDown || contactState != 0 || out) {
                        workCounters[0] = 1;
                        ShardRing(910, 4, 0.0f, 90.0f, 60, 3.0f, 5, 4.0f);
                        if (out && GilvaneDifficulty() >= 2) {
                            const bool hard = GilvaneDifficulty() == 3;
                            for (int i = 0; i < (hard ? 4 : 2); ++i) {
                                const float a = RandomFloat(360);
                                const float v =
                                    hard ? 5.0f + RandomFloat(10) : 4.0f + RandomFloat(5);
                                Spawn(910, {a, v, 5.0f});
                            }
                        }
                    }
                } else if (ownerDown || contactState != 0 || actionTicks > 119) {
                    workCounters[0] = 1;
                    ShardRing(910, 3, 0.0f, 90.0f, 60, 3.0f, 5, 4.0f);
                }
            }
            if (workCounters[0] == 1) {
                speedX = speedY = 0.0f;
                Grow(0.2f);
                if (Fade(20)) return;
            } else if (sequenceIndex == 5) {
                Velocity();
                SetParameter(1, std::max(Parameter(1) * 0.9f, 2.0f));
                if (LeftArea(1380.0f, -100.0f, 1000.0f, -200.0f)) return;
            }
            break;
        default:
            if (actionTicks > 19 && Fade(10)) return;
            speedY -= 0.25f;
            speedX *= 0.98f;
            break;
    }
    Move();
    if (!Advance()) EntryEnd(2);
}

// ---- 857: the comets of 607 ---------------------------------------------------------

void GilvaneObject::UpdateComet857() {
    Gilvane* o = Owner();
    const int16_t s = sequenceIndex;
    const float c = static_cast<float>(s % 2);
    if (s <= 1) {
        const float e = static_cast<float>(actionTicks);
        x = workValues[0] + CosDeg(-Parameter(0)) * Parameter(1) * static_cast<float>(facing);
        y = workValues[1] + SinDeg(-Parameter(0)) * Parameter(1) * 0.15f;
        SetScale(2.0f - CosDeg(6.0f * e));
        SetParameter(0, Parameter(0) - 3.0f);
        SetParameter(1, Parameter(1) + workValues[2] + 1.7f);
        workValues[1] += 2.0f;
        workValues[2] *= 0.95f;
        const int32_t m = actionTicks % 60;
        if (m >= 30 && m <= 45 && m % 3 == 0) {
            Spawn(857, {0.0f, 7.0f - 0.2f * static_cast<float>(m - 30), 4.0f + c});
            if (o) o->PlayCharacterSe(0);
        }
        if (m == 0 || m == 30) Spawn(857, {0.0f, 0.0f, 2.0f + c}, true);
        const bool over = (opponent && opponent->health < 1) || !o || o->health < 1;
        if (over || actionTicks > 359) {
            Spawn(857, {0.0f, 0.0f, 8.0f + c});
            for (int i = 0; i < 12; ++i) {
                const float a = RandomFloat(360);
                Spawn(857, {a, 5.0f + 0.1f * RandomFloat(50), 10.0f + c});
            }
            End();
            return;
        }
    } else if (s <= 3) {
        if (parent) {
            x = parent->x;
            y = parent->y;
        }
        SetScale(2.0f - workValues[0]);
        workValues[0] *= 0.98f;
        if (Fade(5)) return;
    } else if (s <= 5) {
        y -= Parameter(1);
        CountGrazeAndRearm(3);
        if (y <= 0.0f || remainingHits < 1 || actionTicks > 599) {
            Spawn(857, {0.0f, 0.0f, 6.0f + c});
            for (int i = 0; i < 4; ++i) {
                const float a = RandomFloat(360);
                Spawn(857, {a, 3.0f + 0.1f * RandomFloat(40), 10.0f + c});
            }
            End();
            return;
        }
    } else if (s <= 7) {
        ShrinkBy(0.7f);
        if (scaleX <= 0.5f && Fade(15)) return;
    } else if (s <= 9) {
        SetScale(2.5f - 1.5f * workValues[0]);
        workValues[0] *= 0.94f;
        if (Fade(10)) return;
    } else if (s <= 11) {
        Velocity();
        SetParameter(1, Parameter(1) * 0.9f);
        if (Fade(10)) return;
        Move();
    }
    Advance();
}

// ---- 860: the field of 610; 861: a sparkle ------------------------------------------

void GilvaneObject::UpdateField860() {
    Gilvane* o = Owner();
    if (sequenceIndex == 0) {
        switch (workCounters[0]) {
            case 0:
                scaleX = 1.0f - 0.75f * workValues[0];
                workValues[0] *= 0.92f;
                if (Alpha() > 250) {
                    SetAlpha(255);
                    scaleX = 1.0f;
                    workCounters[0] = 1;
                } else {
                    SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 5, 255)));
                }
                break;
            case 1: {
                scaleX = 1.0f + 0.1f * SinDeg(workValues[0]);
                ++workCounters[1];
                const int32_t a = o ? o->actionId : -1;
                const bool otherCard = In(a, 600, 699) && !(a == 610 && o->sequenceIndex >= 1);
                const bool over = (opponent && opponent->health < 1) || !o || o->health < 1;
                if (over || workCounters[1] >= 480 || otherCard) {
                    workCounters[0] = 2;
                    return;
                }
                if (AbsFloat(o->x - x) <= 100.0f)
                    o->spirit = static_cast<int16_t>(std::min(o->spirit + 10, INT16_MAX));
                break;
            }
            default:
                scaleX *= 0.97f;
                if (Fade(5)) return;
                break;
        }
    }
    Advance();
}

void GilvaneObject::UpdateSparkle861() {
    if (sequenceIndex == 0) {
        Grow(1.0f);
        if (frameTimer > 0) {
            if (Alpha() < 11) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 10));
        }
    } else if (sequenceIndex == 1) {
        scaleX += 0.1f;
        scaleY += 1.0f;
        rotationZ += 0.5f * Parameter(1);
        if (Byte(8) > 2) Tint(2, kBlue | kGreen);
        if (frameTimer > 10) {
            if (Alpha() < 3) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 2));
        }
    }
    if (!Advance()) EntryEnd(1);
}

// ---- 900: the orbs of the rising volley ---------------------------------------------

void GilvaneObject::UpdateVolley900() {
    if (LostClash()) return;
    const int16_t s = sequenceIndex;
    if (s > 5) {
        Advance();
        return;
    }
    Gilvane* o = Owner();
    auto drift = [this](float slow) {
        workValues[1] = std::min(workValues[1] + 0.2f, 2.0f);
        Velocity();
        speedY += workValues[1];
        SetParameter(1, std::max(Parameter(1) * slow, 1.0f));
        rotationZ += workValues[0];
        workValues[0] *= 0.95f;
    };
    if (s == 0 || s == 2) {
        if (x > 1580.0f || x < -300.0f || y > 1000.0f) {
            End();
            return;
        }
        if (workCounters[0] == 0) {
            const int32_t half = TruncToInt32(20.0f * scaleX);
            SetHitRect(-half, -half, half, half, 0, 0, 0);
            if (o && o->health > 0) {
                drift(0.98f);
                CountGrazeAndRearm(0);
                CountClashAndRearm(3);
            }
            const int32_t life = s == 0 ? workCounters[3] : 75;
            const bool flying =
                (s == 0 ? actionTicks < life : actionTicks <= 74) && remainingHits > 0;
            if (flying && o && o->health > 0) {
                Grow(0.05f);
                if (GetGroundHeight() >= y) {
                    for (int i = 0; i < 3; ++i) {
                        const float a = RandomFloat(360);
                        Spawn(900,
                              {a, 0.1f * RandomFloat(30) + Parameter(1), s == 0 ? 1.0f : 3.0f});
                    }
                    End();
                    return;
                }
            } else {
                workCounters[0] = 2;
                return;
            }
        } else {
            ScaleVelocity(0.9f);
            rotationZ += workValues[0];
            workValues[0] *= 0.95f;
            remainingHits = 0;
            if (Byte(8) >= 10)
                Tint(10, kGreen | kRed);
            else if (Fade(10))
                return;
        }
        Move();
        Advance();
        return;
    }
    if (s == 1 || s == 3) {
        drift(0.92f);
        if (Fade(10)) return;
        x += speedX * static_cast<float>(facing);
        y += 0.2f * speedY;
        Advance();
        return;
    }
    ScaleVelocity(0.95f);
    rotationZ += workValues[0];
    workValues[0] *= 0.95f;
    if (Fade(10)) return;
    Move();
    Advance();
}

// ---- 920: the traps of the hexagon --------------------------------------------------

void GilvaneObject::Volley920(float sequence) {
    static constexpr int kShots[] = {6, 9, 12, 15};
    for (int i = 0; i < kShots[GilvaneDifficulty()]; ++i) {
        const float a = RandomFloat(360);
        const float v = 4.0f + 0.1f * RandomFloat(50);
        const float sx = x + RandomFloat(200) - 100.0f;
        SpawnAt(920, sx, y + RandomFloat(200) - 100.0f, {a, v, sequence});
    }
}

void GilvaneObject::UpdateTrap920() {
    Gilvane* o = Owner();
    const bool ownerDown = !o || o->health < 1;
    const int16_t s = sequenceIndex;
    auto sparks = [this](float base, uint32_t spread, float tenth, float sequence) {
        for (int i = 0; i < 6; ++i) {
            const float a = RandomFloat(360);
            Spawn(920, {a, base + tenth * RandomFloat(spread), sequence});
        }
    };
    if (s > 10) {
        Move();
        Advance();
        return;
    }
    switch (s) {
        case 0:
            if (workCounters[0] == 0) {
                rotationY *= 0.8f;
                if (rotationY <= 1.0f) {
                    rotationY = 0.0f;
                    workCounters[0] = 1;
                    SpawnAt(920, x, y, {0.0f, 0.0f, Parameter(3) != 0.0f ? 2.0f : 1.0f}, -1, true);
                }
                if (ownerDown) {
                    workCounters[0] = 1;
                    return;
                }
            } else {
                layer = 1;
                Grow(0.1f);
                if (Fade(20)) return;
            }
            break;
        case 1:
            if (workCounters[0] != 0) break;
            if (actionTicks > 89 || ownerDown) {
                Spawn(920, {0.0f, 0.0f, 3.0f});
                sparks(10.0f, 10, 0.1f, 9.0f);
                if (o) o->PlayCharacterSe(62);
                End();
                return;
            }
            if (health < 0) {
                Spawn(920, {0.0f, 0.0f, 3.0f});
                Volley920(7.0f);
                if (o) o->PlayCharacterSe(62);
                End();
                return;
            }
            break;
        case 2:
            if (workCounters[0] != 0) break;
            if (actionTicks > 89) {
                Spawn(920, {0.0f, 0.0f, 5.0f});
                Volley920(8.0f);
                if (o) o->PlayCharacterSe(62);
                End();
                return;
            }
            if (health < 0 || ownerDown) {
                Spawn(920, {0.0f, 0.0f, 5.0f});
                sparks(10.0f, 10, 1.0f, 10.0f);
                if (o) o->PlayCharacterSe(62);
                End();
                return;
            }
            break;
        case 4:
        case 6:
            SetScale(scaleX + 0.3f);
            if (Fade(10)) return;
            break;
        case 7:
        case 8: {
            bool burst = false;
            if (workCounters[0] <= 2) {
                Velocity();
                if (!o || o->health <= 0) burst = true;
            }
            if (!burst) {
                if (workCounters[0] == 0) {
                    SetParameter(1, Parameter(1) * 0.9f);
                    if (Parameter(1) <= 0.1f) {
                        SetParameter(1, 0.0f);
                        workCounters[0] = 1;
                        return;
                    }
                } else if (workCounters[0] == 1) {
                    if (++workCounters[1] > 9) {
                        workCounters[0] = 2;
                        remainingHits = 1;
                        HomeOnOpponent(0.0f, 360.0f, 0.0f);
                        SetParameter(0, Parameter(0) + RandomFloat(30) - 15.0f);
                        rotationZ = Parameter(0);
                        workValues[2] = 0.3f;
                        return;
                    }
                } else if (workCounters[0] == 2) {
                    SetParameter(1, Parameter(1) + 0.75f);
                    scaleX += workValues[2];
                    workValues[2] *= 0.9f;
                    scaleY = std::max(scaleY * 0.95f, 0.25f);
                    CountGrazeAndRearm(1);
                    if (contactState != 0) burst = true;
                } else {
                    speedX = speedY = 0.0f;
                    ShrinkBy(0.9f);
                    if (Fade(15)) return;
                }
            }
            if (burst) {
                remainingHits = 0;
                ShrinkBy(3.0f);
                workCounters[0] = 3;
                return;
            }
            if (LeftArea(1380.0f, -100.0f, 960.0f, -200.0f)) return;
            break;
        }
        case 9:
        case 10:
            SetParameter(1, Parameter(1) * 0.95f);
            Velocity();
            rotationZ += workValues[0];
            workValues[0] *= 0.9f;
            ShrinkBy(0.99f);
            if (Fade(10)) return;
            break;
        default:
            Grow(0.1f);
            if (Fade(15)) return;
            break;
    }
    Move();
    Advance();
}

}  // namespace dorna
