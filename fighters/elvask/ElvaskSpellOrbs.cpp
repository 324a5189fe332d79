// Elvask's orbs of the spell cards: the orbiting orbs 851 (601, 651) that
// each fire a pentagram of shots, the pentagram of spheres and beams 852
// (602), the raining sphere 856 (606) and the great orb 857 (607). The orbs
// stand down when Elvask leaves the action that made them.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/elvask/Elvask.h"

namespace {

// sin 72 degrees: a chord of 144 degrees is 2 R sin 72, one side of the
// pentagram drawn in a ring of radius R.
constexpr float kSin72 = 0.95105652f;

}  // namespace

bool ElvaskObject::StartSpellOrb() {
    const float p0 = ParameterFloat(0);
    switch (actionId) {
        case 851:
        case 856:
            SelectParameterSequence();
            switch (sequenceIndex) {
                case 0:
                    if (actionId == 851) {
                        SetAlpha(0);
                        workValues[0] = RandomFloat(60) * 0.1f - 3.0f;  // spin
                        SetScale(RandomFloat(10) * 0.1f + 0.5f);
                        rotationZ = RandomFloat(360);
                        Spawn(851, x, y, {p0, 0.35f, 3.0f}, -1, 0, true);
                    } else {
                        SetScale(0.0f);
                        rotationZ = RandomFloat(360);
                        Spawn(856, x, y, {p0, 0.35f, 3.0f}, -1);
                    }
                    remainingHits = 1;
                    break;
                case 4:  // shot
                    rotationZ = p0;
                    VelocityFromParameters();
                    remainingHits = 1;
                    if (actionId == 856)
                        workValues[0] = 0.75f + RandomFloat(50) * 0.01f;  // largest
                    SetScale(0.2f);
                    break;
                case 5:
                    rotationZ = RandomFloat(360);
                    SetScale(2.0f);
                    break;
                case 6: rotationZ = p0; break;
                case 7: SetScale(RandomFloat(15) * 0.1f + 0.5f); break;
                default: break;
            }
            return true;
        case 852: {
            SelectParameterSequence();
            const float ring = fighter ? fighter->floatWork1 : 0.0f;
            switch (sequenceIndex) {
                case 0:
                    workValues[0] = RandomFloat(60) * 0.1f - 3.0f;
                    rotationZ = RandomFloat(360);
                    Spawn(852, x, y, {p0 + 162.0f, 0.0f, 2.0f}, 1, 0, true);
                    break;
                case 2:
                    rotationZ = p0;
                    scaleY = 0.1f;
                    SetSourceRect(0.0f, 0.0f, 2.0f * ring * kSin72, 128.0f);
                    break;
                case 3:
                    timeStopExemption = 1;
                    SetScale(RandomFloat(15) * 0.1f + 0.5f);
                    break;
                case 4:
                    timeStopExemption = 1;
                    SetScale(2.0f);
                    for (int i = 0; i < 5; ++i) {
                        const float a = RandomFloat(360);
                        Spawn(852, x, y, {a, 10.0f + RandomFloat(10), 3.0f});
                    }
                    break;
                default: break;
            }
            return true;
        }
        case 857:
            SelectParameterSequence();
            switch (sequenceIndex) {
                case 0:
                    rotationZ = -90.0f;
                    VelocityFromParameters();
                    SetScale(0.1f);
                    break;
                case 1: SetScale(RandomFloat(15) * 0.1f + 0.5f); break;
                case 2:
                    SetScale(0.75f);
                    SetAlpha(0);
                    Spawn(857, x, y, {0.0f, 0.0f, 4.0f}, 1, 0, true);
                    Spawn(857, x, y, {0.0f, 0.0f, 5.0f}, 1, 0, true);
                    break;
                case 4:
                case 5: SetScale(0.75f); break;
                case 6:
                case 7:
                    rotationZ = p0;
                    SetAlpha(0);
                    SetScale(0.8f + RandomFloat(4) * 0.1f);
                    break;
                default: break;
            }
            return true;
        default: return false;
    }
}

bool ElvaskObject::UpdateSpellOrb() {
    static constexpr ActionRow<ElvaskObject> kRows[] = {
        {851, 851, &ElvaskObject::UpdateOrb851},
        {852, 852, &ElvaskObject::UpdatePentagram852},
        {856, 856, &ElvaskObject::UpdateSphere856},
        {857, 857, &ElvaskObject::UpdateGreatOrb857},
    };
    return RunActionRow(*this, kRows);
}

void ElvaskObject::RingPoint(float angle, float r) {
    if (!fighter) return;
    facing = fighter->facing;
    x = fighter->x + static_cast<float>(facing) * (CosDeg(-angle) * r + fighter->SpawnX());
    y = fighter->y - fighter->SpawnY() + SinDeg(-angle) * r;
}

// The shot of 851 and 856: it grows to its largest scale and bursts on its
// third hit, on a clash, or (856's) on reaching the ground.
bool ElvaskObject::UpdateOrbShot(float largest, float halfHeight) {
    const float k = scaleX = std::min(scaleX + 0.05f, largest);
    scaleY = k;
    SetHitRect(TruncToInt32(-65.0f * k), TruncToInt32(-halfHeight * k), TruncToInt32(20.0f * k),
               TruncToInt32(halfHeight * k), TruncToInt16(ParameterFloat(0)), 0, 0);
    CountHitAndRearm(3);
    if (contactState == 0 && (actionId != 856 || y > GetGroundHeight())) return false;
    ShotBurst();
    return true;
}

void ElvaskObject::ShotBurst() {
    Spawn(actionId, x, y, {0.0f, 0.0f, 5.0f});
    for (int i = 0; i < 5; ++i) {
        const float a = RandomFloat(360);
        Spawn(actionId, x, y, {a, 5.0f + RandomFloat(6), 7.0f});
    }
    Spawn(actionId, x, y, {0.0f, 0.25f, 3.0f});
    End();
}

void ElvaskObject::UpdateSpark(int32_t fadeAfter) {
    SetScale(scaleX * 0.995f);
    SetParameterFloat(1, std::max(ParameterFloat(1) - 0.5f, 1.0f));
    VelocityFromParameters();
    if (actionTicks > fadeAfter) {
        SetScale(scaleX * 0.98f);
        FadeOut(10);
    }
}

void ElvaskObject::UpdateOrbPieces() {
    switch (sequenceIndex) {
        case 3:  // glow
            SetScale(scaleX + ParameterFloat(1));
            SetParameterFloat(1, std::max(ParameterFloat(1) - 0.05f, 0.01f));
            if (actionTicks < 2)
                SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 25, 255)));
            else
                FadeOut(15);
            break;
        case 5:  // flash
            SetScale(scaleX * 0.85f);
            FadeOut(20);
            break;
        case 6:  // ring
            SetScale(scaleX + 0.1f);
            FadeOut(10);
            break;
        case 7: UpdateSpark(19); break;
        default: break;
    }
}

// ---- 851: the orbiting orbs -------------------------------------------------------

void ElvaskObject::UpdateOrb851() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1) {
        if (!OwnerIn(601, 601) && !OwnerIn(651, 651)) {
            SelectSequence(2);
            SetAlpha(255);
            return;
        }
        RingPoint(ParameterFloat(0), ParameterFloat(1));
        rotationZ += workValues[0];
        int16_t& counter = workCounters[0];
        if (counter == 0) {
            SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 20, 255)));
            if (Alpha() >= 255) counter = 1;
        } else if (++counter > 9) {
            // The pentagram of shots, sparks, a glow and a flash.
            if (fighter) fighter->PlayCharacterSe(102);
            for (int i = 0; i < 5; ++i)
                Spawn(851, x, y, {72.0f * static_cast<float>(i) - 90.0f, 7.5f, 4.0f});
            for (int i = 0; i < 8; ++i) {
                const float a = RandomFloat(360);
                Spawn(851, x, y, {a, 5.0f + RandomFloat(10), 7.0f});
            }
            Spawn(851, x, y, {0.0f, 0.5f, 3.0f});
            Spawn(851, x, y, {0.0f, 0.5f, 5.0f});
            End();
            return;
        }
    } else if (s == 2) {
        speedX = speedY = 0.0f;
        SetScale(scaleX * 0.98f);
        FadeOut(5);
    } else if (s == 4) {
        if (UpdateOrbShot(1.0f, 25.0f)) return;
        if (actionTicks % 15 == 0) Spawn(851, x, y, {ParameterFloat(0), 0.0f, 6.0f});
    } else {
        UpdateOrbPieces();
    }
    if (!alive || EndOutside(-200.0f, 1480.0f, -400.0f, 1280.0f)) return;
    StepAndAdvance();
}

// ---- 852: the pentagram -----------------------------------------------------------

void ElvaskObject::UpdatePentagram852() {
    const int16_t s = sequenceIndex;
    const float ring = fighter ? fighter->floatWork1 : 0.0f;
    int16_t& phase = workCounters[0];
    switch (s) {
        case 0:
        case 1:  // sphere
            if (actionTicks % 4 == 0) rotationZ = RandomFloat(360);
            if (phase != 0) {
                SetScale(scaleX * 0.92f);
                FadeOut(5);
                break;
            }
            if (!OwnerIn(602, 602) || fighter->sequenceIndex > 2) {
                phase = 1;
                SetAlpha(255);
                return;
            }
            RingPoint(ParameterFloat(0), ring);
            if (actionTicks % 5 == 0) {
                const float a = RandomFloat(360);
                Spawn(852, x, y, {a, 10.0f + RandomFloat(10), 3.0f});
            }
            break;
        case 2: {  // beam: one side of the pentagram
            const float length = 2.0f * ring * kSin72;
            workValues[0] += 6.0f;  // texture scroll
            if (!parentObject) {
                phase = std::max<int16_t>(phase, 2);
                remainingHits = 0;
            } else {
                x = parentObject->x;
                y = parentObject->y;
                if (parentObject->workCounters[0] != 0) phase = std::max<int16_t>(phase, 2);
            }
            if (phase == 0) {
                scaleY += 0.1f;
                if (scaleY > 1.0f) {
                    scaleY = 1.0f;
                    phase = 1;
                    remainingHits = 1;
                }
            } else if (phase == 1) {
                const float k = scaleY;
                SetHitRect(0, TruncToInt32(-25.0f * k), TruncToInt32(length),
                           TruncToInt32(25.0f * k), TruncToInt16(ParameterFloat(0)), 0, 0);
                CountHitAndRearm(0);
                if (contactState != 0 && ++workCounters[1] > 5) {  // after 6 updates
                    workCounters[1] = 0;
                    ArmHits(1);
                }
                scaleY = std::min(scaleY + 0.1f, 2.0f);
            } else {
                remainingHits = 0;
                scaleY *= 0.95f;
                if (++phase > 11) FadeOut(15);
                if (!alive) return;
            }
            StepAndAdvance();
            if (alive) SetSourceRect(workValues[0], 0.0f, length, 128.0f);
            return;
        }
        case 3: UpdateSpark(9); break;
        case 4:  // burst
            if (actionTicks % 4 == 0) rotationZ = RandomFloat(360);
            SetScale(scaleX * 0.9f);
            FadeOut(10);
            break;
        default: break;
    }
    if (!alive) return;
    StepAndAdvance();
}

// ---- 856: the raining sphere ------------------------------------------------------

void ElvaskObject::UpdateSphere856() {
    const int16_t s = sequenceIndex;
    int16_t& phase = workCounters[0];
    auto glow = [this] { Spawn(856, x, y, {0.0f, RandomFloat(20) * 0.1f, 3.0f}); };
    if (s == 0 || s == 1) {  // held at the hand
        if (actionTicks % 4 == 0) rotationZ = RandomFloat(360);
        if (phase != 0) {
            SetScale(scaleX * 0.9f);
            FadeOut(10);
        } else if (!OwnerIn(606, 606)) {
            phase = 1;
            SetAlpha(255);
            return;
        } else {
            RingPoint(ParameterFloat(0), ParameterFloat(1));
            if (fighter->sequenceIndex > 2) {
                SelectSequence(2);  // released
                remainingHits = 0;
                SetScale(scaleX + 0.5f);
            }
            SetScale(scaleX + 0.05f);
            const float k = scaleX;
            SetHitRect(TruncToInt32(-35.0f * k), TruncToInt32(-35.0f * k), TruncToInt32(35.0f * k),
                       TruncToInt32(35.0f * k), 0, 0, 0);
            CountHitAndRearm(0);
            if (contactState != 0 && ++workCounters[1] > 6) {  // after 7 updates
                workCounters[1] = 0;
                ArmHits(1);
            }
            if (actionTicks % 20 == 0) glow();
        }
    } else if (s == 2) {  // released: rises and rains shots
        if (actionTicks % 4 == 0) rotationZ = RandomFloat(360);
        if (phase != 0) {
            SetScale(scaleX * 0.9f);
            FadeOut(10);
        } else {
            speedY += 0.025f;
            if (actionTicks % 5 == 0) glow();
            if (actionTicks < 151 && actionTicks % 3 == 0) {
                if (fighter) fighter->PlayCharacterSe(110);
                float& spread = workValues[0];
                spread += 0.5f;
                const int32_t n = TruncToInt32(spread + 20.0f);
                const float a =
                    110.0f + spread -
                    static_cast<float>(RandomInt(static_cast<uint32_t>(std::max(2 * n, 1))));
                Spawn(856, x, y, {a, 15.0f + RandomFloat(5), 4.0f});
            }
            if (actionTicks > 169) phase = 1;
        }
    } else if (s == 4) {
        if (UpdateOrbShot(workValues[0], 15.0f)) return;
    } else {
        UpdateOrbPieces();
    }
    if (!alive || EndOutside(-200.0f, 1480.0f, -400.0f, 1280.0f)) return;
    StepAndAdvance();
}

// ---- 857: the great orb -----------------------------------------------------------

void ElvaskObject::UpdateGreatOrb857() {
    const int16_t s = sequenceIndex;
    int16_t& phase = workCounters[0];
    const int32_t e = actionTicks;
    switch (s) {
        case 0:  // the orb climbs off the screen
            rotationZ += workValues[0];
            workValues[0] += 0.5f;
            speedY += 0.75f;
            SetScale(scaleX + 0.15f);
            if (e % 2 == 0) {
                const float a = RandomFloat(360);
                Spawn(857, x, y, {a, 3.0f + RandomFloat(7), 1.0f});
            }
            if (y >= 960.0f) {
                Spawn(857, 640.0f, 900.0f, {0.0f, 0.0f, 2.0f});
                if (fighter) fighter->PlayCharacterSe(112);
                End();
                return;
            }
            break;
        case 1: UpdateSpark(9); break;
        case 2:  // the great orb
            if (phase != 0) {
                remainingHits = 0;
                SetScale(scaleX * 0.98f);
                FadeOut(12);
                break;
            }
            if (!OwnerIn(607, 607)) {
                phase = 1;
                return;
            }
            if (fighter->sequenceIndex > 2) {
                fighter->PlayCharacterSe(113);
                ArmHits(1);
                phase = 1;
                NextSequence();  // the final blast
                return;
            }
            if (Alpha() < 225) SetAlpha(static_cast<uint8_t>(Alpha() + 30));
            if (Alpha() >= 225 && Alpha() < 255) {
                SetAlpha(255);
                remainingHits = 99;
                actionTicks = 0;
            }
            SetScale(std::min(scaleX + 0.01f, 1.0f));
            if (remainingHits > 0) {
                CountHitAndRearm(0);
                CountGuardAndRearm(0);
                if (contactState != 0) RearmAfter(3, workCounters[1]);  // after 4 updates
                for (int ring : {6, 7}) {
                    if (actionTicks % (ring == 6 ? 60 : 90) != 0) continue;
                    const float a = RandomFloat(60);
                    const float turn = RandomFloat(10) * 0.1f;
                    const int8_t f = RandomInt(100) > 49 ? -1 : 1;
                    Spawn(857, x, y + 480.0f, {a, turn, static_cast<float>(ring)}, 1, f, true);
                }
            }
            break;
        case 3:  // the final blast
            if (e > 3) remainingHits = 0;
            SetScale(scaleX * 0.98f);
            FadeOut(12);
            break;
        case 4:
        case 5: {  // halos
            if (phase != 0) {
                SetScale(scaleX + 0.5f);
                FadeOut(12);
                break;
            }
            if (!parentObject || parentObject->workCounters[0] != 0) phase = 1;
            workValues[0] = std::min(workValues[0] + 0.05f, 1.0f);
            const float wave = static_cast<float>(6 * e);
            if (s == 4) {
                SetScale(workValues[0] * (1.0f + 0.05f * SinDeg(wave)));
                rotationZ += 1.0f;
            } else {
                SetScale(workValues[0] * (1.0f + 0.075f * SinDeg(-wave)));
                rotationZ -= 0.5f;
            }
            break;
        }
        case 6:
        case 7:  // rings
            if (!parentObject)
                phase = 10;
            else if (parentObject->workCounters[0] != 0)
                phase = 1;
            SetScale(scaleX + 0.0125f);
            rotationZ -= ParameterFloat(1);
            if (phase != 0) {
                if (++phase > 9) FadeOut(10);
            } else {
                const int32_t a = Alpha() + 10;
                if (a > 245) {
                    SetAlpha(255);
                    phase = 1;
                } else {
                    SetAlpha(static_cast<uint8_t>(a));
                }
            }
            break;
        default: break;
    }
    if (!alive) return;
    StepAndAdvance();
}
