// The dolls of Vashel's spell cards: the lobbed dolls 850/853, the ring
// dolls 851/854, the fan dolls 856 with their slanting beams, the four-beam
// doll 857, the trigger dolls 859 (placed relays and their threads turned
// by 609/659) and the walkers 861. The beam dolls 852/855 run the launched
// orbiter's program (VashelSkills.cpp), the dashing dolls 860 the dashing
// doll's (VashelThrowSkills.cpp).
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/vashel/Vashel.h"

namespace {}  // namespace

bool VashelObject::StartSpellObject() {
    if (StartSteeredDoll()) return true;
    const int32_t p2 = ParameterSequence();
    switch (actionId) {
        case 850:
        case 853: {
            const bool first = actionId == 850;
            remainingHits = 1;
            SelectSequence(p2);
            if (sequenceIndex == 0) {
                if (first) timeStopExemption = 1;
                const float d = target ? std::fabs(target->x - x) : 0.0f;
                speedX = std::max(d / (first ? 42.0f : 22.0f), 2.0f);
                speedY = 20.0f;
            } else if (sequenceIndex == 2) {
                Spawn(actionId, x, y, {0.0f, 0.0f, 3.0f}, -1);
                Spawn(actionId, x, y, {0.0f, 0.0f, 4.0f}, 1);
                const int32_t step = first ? 45 : 30;
                for (int32_t a = 0; a < 360; a += step)
                    Spawn(actionId, x, y, {static_cast<float>(a), first ? 30.0f : 40.0f, 5.0f}, 1);
            } else if (sequenceIndex == 5) {
                rotationZ = RandomFloat(360);
            }
            return true;
        }
        case 851:
        case 854:
            workValues[2] = 30.0f;
            SelectSequence(p2);
            if (sequenceIndex == 0) {
                workValues[0] = x;
                workValues[1] = y;
                // Both ring kinds tie their dolls with the thread of 851.
                Spawn(851, x, y, {0.0f, 0.0f, 4.0f, 0.0f}, 1, true);
                if (actionId == 851) remainingHits = ParameterFloat(3) == 0.0f ? 1 : 0;
            } else if (sequenceIndex == 4) {
                StartThread();
            } else if (sequenceIndex == 5 || sequenceIndex == 6) {
                SetScale(actionId == 854 && sequenceIndex == 6 ? 2.5f : 2.0f);
                rotationX = 70.0f;
                if (actionId == 854) rotationZ = 0.0f;
            }
            return true;
        case 856:
            SelectSequence(p2);
            if (sequenceIndex == 0) {
                Spawn(856, x, y, {0.0f, 0.0f, 7.0f}, 1, true);
            } else if (sequenceIndex == 7) {
                StartThread();
            } else if (sequenceIndex == 8) {
                workValues[0] = DollIndex() % 2 == 0 ? -2.0f : 2.0f;
                ArmHits(0);
                scaleX = 4.0f;
                scaleY = 0.1f;
                rotationZ = ParameterFloat(0);
                Spawn(856, x, y, {0.0f, 0.0f, 9.0f, 0.0f}, 1, true);
            }
            return true;
        case 857:
            SelectSequence(p2);
            if (sequenceIndex == 0) {
                Spawn(857, x, y, {0.0f, 0.0f, 7.0f}, -1, true);
            } else if (sequenceIndex == 2) {
                rotationZ = ParameterFloat(0);
                scaleY = 0.0f;
                scaleX = 1.5f;
            } else if (sequenceIndex == 3) {
                workValues[0] = 1.0f;
                SetScale(0.25f);
            } else if (sequenceIndex == 7) {
                StartThread();
            }
            return true;
        case 859:
            SelectSequence(p2);
            if (sequenceIndex == 6) SetScale(RandomFloat(10) * 0.1f + 0.5f);
            return true;
        case 861:
            remainingHits = 1;
            SelectSequence(p2);
            if (sequenceIndex == 0 || sequenceIndex == 9) {
                shadow = 1;
                speedX = ParameterFloat(0);
                speedY = ParameterFloat(1);
                workValues[0] = RandomFloat(120) * 0.1f + 6.0f;
                workCounters[1] = static_cast<int16_t>(RandomInt(10));
                if (sequenceIndex == 9) workValues[2] = RandomFloat(20) - 10.0f;
                shadowOffset = workValues[2] - 6.0f;
            }
            StartBlastPicture();
            return true;
        default: return false;
    }
}

bool VashelObject::UpdateSpellObject() {
    switch (actionId) {
        case 850:
        case 853: UpdateLob850(); return true;
        case 851:
        case 854: UpdateRingDoll851(); return true;
        case 856: UpdateFanDoll856(); return true;
        case 857: UpdateCrossDoll857(); return true;
        case 859: UpdateTrigger859(); return true;
        case 861: UpdateWalker861(); return true;
        case 858: UpdateSteeredDoll(); return true;
        default: return false;
    }
}

int32_t VashelObject::DollIndex() const {
    const int32_t i = TruncToInt32(ParameterFloat(3));
    return i < 0 ? -i : i;
}

void VashelObject::UpdateLob850() {
    const bool first = actionId == 850;
    if (contactState == 5) {
        End();
        return;
    }
    const int16_t before = sequenceIndex;
    switch (sequenceIndex) {
        case 0:
            // Thrown during her time stop it flies on; a later stop holds it.
            if (first && fighter && fighter->timeStop == 0) timeStopExemption = 0;
            rotationZ += 30.0f;
            if (y + speedY <= GetGroundHeight()) {
                ShakeCamera(10.0f);
                NextSequence();
                y = GetGroundHeight();
                Spawn(actionId, x, y, {0.0f, 0.0f, 2.0f}, 1);
                Sound(first ? 21 : 25);
                speedY = -speedY * 0.5f;
                speedX *= 0.2f;
                return;
            }
            speedY -= first ? 1.0f : 2.0f;
            Move();
            break;
        case 1:
            rotationZ += 15.0f;
            if (FadeOrEnd(10)) return;
            speedY -= 0.5f;
            Move();
            break;
        case 2:
            CountHitAndRearm(0);
            SetScale(scaleX - 0.005f);
            if (first && FadeColour(5, false)) return;
            break;
        case 3:
            if (FlickerRing(first ? 0.2f : 0.3f, 25)) return;
            break;
        case 4:
            if (RedRing(first ? 0.01f : 0.05f, 25, 25)) return;
            break;
        case 5: {
            SetScale(scaleX + 0.01f);
            VelocityFromParameters();
            SetParameterFloat(1, ParameterFloat(1) - 1.5f);
            const bool slow = ParameterFloat(1) < 0.5f;
            if (slow) SetParameterFloat(1, 0.5f);
            x += facing * speedX;
            y += speedY * 0.2f;
            // 853's shards fade only once they have slowed down.
            if ((first || slow) && FadeOut(5)) return;
            break;
        }
        default: break;
    }
    if (AdvanceOrEnd()) return;
    if (!first && before == 2 && sequenceIndex == 3) End();
}

void VashelObject::UpdateRingDoll851() {
    const bool six = actionId == 851;
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1) {
        float radius = 0.0f;
        int16_t& turn = workCounters[3];
        int16_t& open = workCounters[4];
        if (six) {
            workValues[0] += facing * workValues[2];
            workValues[2] = std::max(workValues[2] - 1.5f, 1.0f);
            open = static_cast<int16_t>(std::min(open + 3, 90));
            turn = static_cast<int16_t>(turn + facing * 4);
            if (s == 1) workValues[3] += 3.0f;
            radius = workValues[3];
        } else {
            workValues[2] = std::max(workValues[2] - 2.0f, 2.0f);
            open = static_cast<int16_t>(std::min(open + 3, 90));
            // The second six circle the other way on a wider ring.
            const bool inner = ParameterFloat(3) <= 359.0f;
            turn = static_cast<int16_t>(turn + (inner ? 4 : -4) * facing);
            radius = inner ? 150.0f : 250.0f;
        }
        const float b = static_cast<float>(turn) + ParameterFloat(3);
        const float o = static_cast<float>(open);
        x = workValues[0] + radius * SinDeg(o) * CosDeg(b);
        y = workValues[1] + radius * SinDeg(o) * SinDeg(b);
    }
    switch (s) {
        case 0:
            if (!six) remainingHits = 0;
            if (six ? workValues[2] == 1.0f : workValues[2] <= 2.0f) {
                if (six) Sound(39);
                NextSequence();
                layer = 1;
                remainingHits = 1;
                return;
            }
            break;
        case 1:
            if (actionTicks == 0) {
                const float swirl = six || ParameterFloat(3) < 360.0f ? 5.0f : 6.0f;
                Spawn(actionId, x, y, {0.0f, 0.0f, swirl, 0.0f}, 1, true);
            }
            CountHitAndRearm(0);
            if (contactState != 0 && ++workCounters[2] >= 30) {
                workCounters[2] = 0;
                ArmHits(1);
            }
            if (actionTicks >= 120) {
                remainingHits = 0;
                BeginReturn(2);
                return;
            }
            break;
        case 2: ReturnStep(); break;
        case 3: KnockedAway(20); break;
        case 4:
            if (StretchToTarget(3)) return;
            break;
        case 5:
        case 6:
            if (!parentObject) {
                End();
                return;
            }
            if (parentObject->sequenceIndex == 1) {
                SetAlpha(Alpha() > 225 ? 255 : static_cast<uint8_t>(Alpha() + 30));
                x = parentObject->x;
                y = parentObject->y;
            } else {
                if (Alpha() < 30) {
                    End();
                    return;
                }
                SetScale(scaleX + 0.15f);
                SetAlpha(static_cast<uint8_t>(Alpha() - 30));
            }
            rotationZ += 25.0f;
            if (AdvanceFrame()) End();
            return;
        default: break;
    }
    if (!alive) return;
    if (AdvanceFrame()) End();
}

void VashelObject::UpdateFanDoll856() {
    if (OwnerHit() && sequenceIndex <= 5) SelectSequence(6);
    switch (sequenceIndex) {
        case 0:
            VelocityFromParameters();
            SetParameterFloat(1, ParameterFloat(1) - 1.0f);
            if (ParameterFloat(1) <= 0.0f) {
                SetParameterFloat(1, 0.0f);
                facing = static_cast<int8_t>(-facing);
                NextSequence();
                return;
            }
            Move();
            break;
        case 1:
            if (actionTicks >= 10) {
                NextSequence();
                return;
            }
            break;
        case 3:
            if (actionTicks == 0) {
                Sound(29);
                const float a = 60.0f - 8.0f * static_cast<float>(DollIndex() % 4);
                Spawn(856, x + facing * 20.0f, y + 5.0f, {a, 0.0f, 8.0f, ParameterFloat(3)}, 1,
                      true);
            }
            if (actionTicks >= 120) NextSequence();
            break;
        case 5: ReturnStep(); break;
        case 6: KnockedAway(20); break;
        case 7:
            if (StretchToTarget(6)) return;
            break;
        case 8: {
            rotationZ += workValues[0];
            workValues[0] *= 0.9f;
            const int16_t doll = parentObject ? parentObject->sequenceIndex : -1;
            if (contactState == 5 || !parentObject || doll == 5 || doll == 6) {
                End();
                return;
            }
            if (doll == 4) {
                SetFrame(2);
                return;
            }
            if (frameIndex == 0) {
                if (actionTicks >= 10) {
                    scaleY += 0.15f;
                    if (scaleY >= 2.0f) {
                        remainingHits = 4;
                        scaleY = 2.0f;
                        NextFrame();
                    }
                }
            } else if (frameIndex == 1) {
                scaleY = 2.0f + 0.2f * static_cast<float>(actionTicks & 2);
                CountHitAndRearm(0);
                if (contactState != 0 && ++workCounters[0] >= 7) {
                    workCounters[0] = 0;
                    contactState = 0;
                }
            } else {
                scaleY *= 0.8f;
                if (frameTimer >= 20) {
                    End();
                    return;
                }
            }
            break;
        }
        case 9:
            if (!parentObject) {
                End();
                return;
            }
            if (workCounters[0] == 0) {
                SetScale(1.0f + 0.2f * static_cast<float>(actionTicks % 2));
                if (parentObject->frameIndex == 2) workCounters[0] = 1;
            }
            if (workCounters[0] == 1) {
                scaleY *= 0.9f;
                if (frameTimer >= 60) {
                    End();
                    return;
                }
            }
            break;
        default: break;
    }
    DollTail(5);
}

void VashelObject::UpdateCrossDoll857() {
    Vashel* v = fighter;
    const int16_t s = sequenceIndex;
    if ((s == 0 || s == 1 || s == 8) && (!v || v->health <= 0)) {
        SelectSequence(5);
        return;
    }
    // Contact points of the beams and the shockwave, counted on the doll.
    auto points = [this](int16_t n) {
        if (parentObject)
            parentObject->workCounters[0] =
                SaturateToInt16(static_cast<int64_t>(parentObject->workCounters[0]) + n);
    };
    auto rearm = [&] {
        if (contactState != 0 && ++workCounters[1] >= 5) {
            ArmHits(1);
            workCounters[1] = 0;
            points(5);
        }
    };
    switch (s) {
        case 0:
            SetParameterFloat(1, ParameterFloat(1) - 2.0f);
            if (ParameterFloat(1) < 0.0f) {
                SetParameterFloat(1, 0.0f);
                NextSequence();
                return;
            }
            VelocityFromParameters();
            Move();
            break;
        case 1: {
            const int32_t t = actionTicks;
            if (t == 10 || t == 20 || t == 30 || t == 40) {
                Sound(30);
                if (t == 10) {
                    workValues[0] = ParameterFloat(3);
                    Spawn(857, x + facing * 40.0f, y + 5.0f, {0.0f, 0.0f, 3.0f}, 1, true);
                }
                const float a = workValues[0] - 90.0f * static_cast<float>(t / 10 - 1);
                Spawn(857, x + facing * 40.0f, y + 5.0f, {a, 0.0f, 2.0f}, -1, true);
            }
            if (t >= 300 || workCounters[0] >= 95) {
                SelectSequence(8);
                workValues[0] = 0.0f;
                return;
            }
            VelocityFromParameters();
            Move();
            break;
        }
        case 2: {
            if (!parentObject) {
                End();
                return;
            }
            int16_t& state = workCounters[0];
            if (state == 0) {
                x = parentObject->x + facing * 40.0f;
                y = parentObject->y + 5.0f;
                if (parentObject->sequenceIndex != 1) {
                    state = 2;
                } else {
                    scaleY += 0.05f;
                    if (scaleY >= 1.0f) {
                        scaleY = 1.0f;
                        remainingHits = 1;
                        state = 1;
                    }
                }
            } else if (state == 1) {
                if (contactState == 6) points(1);
                CountHitAndRearm(0);
                rearm();
                if (parentObject->sequenceIndex != 1) state = 2;
            }
            if (state == 2) {
                remainingHits = 0;
                scaleY *= 0.85f;
                if (FadeColour(8)) return;
            }
            break;
        }
        case 3: {
            int16_t& state = workCounters[0];
            if (state == 0) {
                SetScale((1.0f - workValues[0]) * 0.75f + 0.25f);
                workValues[0] *= 0.95f;
                if (workValues[0] <= 0.75f) {
                    if (contactState == 0) remainingHits = 1;
                    if (contactState == 6) points(1);
                    CountHitAndRearm(0);
                    CountGuardAndRearm(0);
                    rearm();
                }
            }
            if (actionTicks % 15 == 0) Spawn(857, x, y, {0.0f, 0.0f, 4.0f}, 1, true);
            if (parentObject) {
                x = parentObject->x + facing * 40.0f;
                y = parentObject->y + 5.0f;
                SetScale(1.0f + 0.1f * static_cast<float>(actionTicks % 2));
                const int16_t d = parentObject->sequenceIndex;
                if (d == 5 || d == 6 || d == 8) state = 1;
            } else {
                state = 1;
            }
            if (state == 1) {
                SetScale(scaleX * 0.97f);
                if (FadeColour(8)) return;
            }
            break;
        }
        case 4:
            if (!SitOnParentOrEnd()) return;
            SetScale(scaleX + 0.2f);
            if (FadeOut(8)) return;
            break;
        case 5: KnockedAway(20); break;
        case 6: ReturnStep(); break;
        case 7:
            if (StretchToTarget(5)) return;
            break;
        case 8:
            if (actionTicks >= 30) {
                SelectSequence(6);
                return;
            }
            break;
        default: break;
    }
    DollTail(5);
}

bool VashelObject::TriggerHolds() const {
    const int32_t a = OwnerAction();
    return (a == 609 || a == 659) && OwnerSequence() == 1;
}

void VashelObject::UpdateTrigger859() {
    auto rearm = [this] {
        if (contactState != 0 && ++workCounters[0] >= 5) {
            workCounters[0] = 0;
            ArmHits(1);
        }
    };
    switch (sequenceIndex) {
        case 1:
        case 2:
            if (!TriggerHolds()) {
                SelectSequence(3);
                return;
            }
            if (sequenceIndex == 2) {
                CountHitAndRearm(0);
                CountGuardAndRearm(0);
                rearm();
                if (actionTicks % 3 == 0) {
                    const float a = RandomFloat(360);
                    const float sp = RandomFloat(15) + 5.0f;
                    Spawn(859, x, y, {a, sp, 6.0f}, -1);
                }
            }
            break;
        case 3:
            KnockedAway(10);
            if (!alive) return;
            break;
        case 4: {
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            if (!TriggerHolds()) {
                End();
                return;
            }
            // The line strikes along its whole length.
            SetHitRect(0, 40, TruncToInt32(scaleX * 256.0f), -40, TruncToInt16(rotationZ), 0, 0);
            if (StretchToTarget(6)) return;
            rearm();
            break;
        }
        case 5:
            if (workCounters[0] == 0) {
                if (parentObject && parentObject->sequenceIndex == 2) {
                    x = parentObject->x;
                    y = parentObject->y;
                } else {
                    workCounters[0] = 1;
                }
            } else {
                SetScale(scaleX * 0.98f);
                if (FadeColour(6)) return;
            }
            break;
        case 6:
            VelocityFromParameters();
            SetParameterFloat(1, ParameterFloat(1) * 0.95f);
            SetScale(scaleX * 0.99f);
            if (FadeColour(6)) return;
            Move();
            break;
        default: break;
    }
    if (AdvanceOrEnd()) return;
    if (sequenceIndex == 2 && EnteredSequence()) Spawn(859, x, y, {0.0f, 0.0f, 5.0f}, -1, true);
}

void VashelObject::UpdateWalker861() {
    if (contactState == 5) {
        End();
        return;
    }
    if (UpdateBlastPicture()) return;
    const float g = GetGroundHeight();
    const float line = g + workValues[2];
    auto near = [this](float across) {
        if (!target) return false;
        const float dx = x - target->x, dy = y - target->y;
        return dx * dx <= across && dy * dy <= 10000.0f;
    };
    auto shotDown = [this] {
        SelectSequence(6);
        speedX = 0.0f;
        speedY = 7.5f;
    };
    auto explode = [&] {
        ShakeCamera(10.0f);
        const int16_t from = sequenceIndex;
        SelectSequence(6);
        shadow = 0;
        Spawn(861, x, y, {0.0f, 0.0f, 2.0f}, 1);
        Sound(6);
        if (from == 1) y = g;
        if (from == 10) y = line;
        speedY = 12.0f;
        speedX = -10.0f;
    };
    auto leave = [this] {
        if (!OutOfBounds()) return false;
        End();
        return true;
    };
    switch (sequenceIndex) {
        case 0:
            if (y + speedY <= g) {
                speedX = speedY = 0.0f;
                NextSequence();
                y = g;
                return;
            }
            if (leave()) return;
            speedY -= 0.5f;
            Move();
            break;
        case 1:
            if (health < 0) return shotDown();
            speedX = 2.0f;
            speedY = 0.0f;
            if (y > g) {
                SelectSequence(0);
                return;
            }
            if (near(2500.0f) || y < g) return explode();
            if (leave()) return;
            Move();
            break;
        case 6:
            rotationZ += 15.0f;
            if (FadeOrEnd(5)) return;
            speedY -= 0.5f;
            Move();
            break;
        case 7:
            speedY -= 0.5f;
            if (y + speedY <= line && speedY < 0.0f) {
                SelectSequence(10);
                y = line;
                speedY = 0.0f;
                return;
            }
            if (near(10000.0f) || health < 0) return explode();
            if (leave()) return;
            Move();
            break;
        case 8:
            speedY -= 0.5f;
            if (y + speedY <= line || near(2500.0f) || y < line || health < 0) return explode();
            if (leave()) return;
            Move();
            break;
        case 9:
            if (health < 0) return shotDown();
            if (y + speedY <= line) {
                speedX = speedY = 0.0f;
                NextSequence();
                y = line;
                return;
            }
            if (leave()) return;
            speedY -= 0.5f;
            Move();
            break;
        case 10: {
            if (health < 0) return shotDown();
            speedX = workValues[0];
            speedY = 0.0f;
            if (y > line) {
                SelectSequence(9);
                return;
            }
            const float d = target ? facing * (target->x - x) : -1.0f;
            const bool ahead = target && d >= 0.0f && d <= 200.0f;
            if (workCounters[1] == 1 && ahead && target->y <= y) {
                SelectSequence(8);
                SpawnEffect(1, x, y, facing, 1);
                PlaySystemSe(1);
                speedX += 3.0f;
                speedY = 8.0f;
                return;
            }
            if (workCounters[1] == 2 && ahead && y < target->y) {
                SelectSequence(7);
                speedX = 4.0f;
                speedY = 15.0f;
                return;
            }
            if (near(2500.0f) || y < line || health < 0) return explode();
            if (leave()) return;
            Move();
            break;
        }
        default: break;
    }
    if (AdvanceFrame()) End();
}
