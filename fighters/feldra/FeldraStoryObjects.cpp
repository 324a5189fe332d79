// Feldra's objects of the story actions and the card-driven volley: the
// closing rings of 710 (900), the bouncing spiral of 720 (901) and its split
// shots (902), the volley rings (920) and the final stand's aura, pulses and
// motes (922).
#include <algorithm>
#include <cmath>

#include "common/battle/BattleCamera.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/feldra/Feldra.h"

namespace {}  // namespace

bool FeldraObject::FighterDefeated() const { return fighter && fighter->health < 1; }

// ---- 900: the rings of 710 --------------------------------------------------------

void FeldraObject::StartRing900() {
    if (fighter) {
        workValues[0] = fighter->x + 50.0f * static_cast<float>(fighter->facing);
        workValues[1] = fighter->y + 170.0f;
    }
    workValues[2] = 1.0f;
    SelectSequence(TruncToInt32(P(2)));
    switch (Sequence()) {
        case 0:
        case 4: SetAlpha(0); break;
        case 3: speedY = 5.0f; break;
        case 5: rotationZ = RandomFloat(360); break;
        default: break;
    }
}

void FeldraObject::PlaceOnRing900() {
    x = workValues[0] + CosDeg(-P(0)) * P(1);
    y = workValues[1] + SinDeg(-P(0)) * P(1);
}

// Re-arms once a contact has stood longer than `frames` updates.
void FeldraObject::RearmOneHitAfter(int32_t frames) {
    if (contactState == 0) return;
    if (++workCounters[0] > frames) {
        remainingHits = 1;
        workCounters[0] = 0;
        contactState = 0;
    }
}

void FeldraObject::UpdateRing900() {
    Feldra* f = fighter;
    switch (Sequence()) {
        case 0: {
            if (workCounters[0] == 0) {
                if (Alpha() >= 246) {
                    SetAlpha(255);
                    workCounters[0] = 1;
                    remainingHits = 1;
                } else {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 10));
                }
            }
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            if (FighterDefeated()) {
                SelectSequence(2);
                return;
            }
            SetP(0, P(0) - 2.0f);
            SetP(1, P(1) - 3.0f);
            if (P(1) <= 150.0f) {
                if (Feldra::MatchLevel() == 0) {
                    SelectSequence(2);
                    workCounters[0] = 0;
                    return;
                }
                SetP(1, 150.0f);
                remainingHits = 1;
                NextSequence();
                if (target)
                    workValues[3] =
                        -Atan2Deg(target->y + 100.0f - workValues[1],
                                  static_cast<float>(facing) * (target->x - workValues[0]));
            }
            PlaceOnRing900();
            if (actionTicks % 6 == 0) SpawnNear(900, 25.0f, -1, 3.0f);
            break;
        }
        case 1:
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            RearmOneHitAfter(9);
            if (FighterDefeated()) {
                SelectSequence(2);
                return;
            }
            workValues[4] = std::min(workValues[4] + 0.5f, 5.0f);
            SetVelocityFromAngle(workValues[3], workValues[4]);
            workValues[0] += static_cast<float>(facing) * speedX;
            workValues[1] += speedY;
            SetP(0, P(0) - 4.0f);
            PlaceOnRing900();
            if (actionTicks >= 300) {
                SelectSequence(2);
                return;
            }
            if (actionTicks % 6 == 0) SpawnNear(900, 25.0f, -1, 3.0f);
            break;
        case 2:
            speedX = speedY = 0.0f;
            if (FadeOut(13)) return;
            SetScale(scaleX * 0.96f);
            break;
        case 3:
            if (FadeOut(13)) return;
            SetScale(scaleX * 0.94f);
            speedY += 0.1f;
            break;
        case 4: {
            int16_t& state = workCounters[0];
            if (state == 0) {
                if (Alpha() >= 246) {
                    SetAlpha(255);
                    state = 1;
                } else {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 10));
                }
            }
            if (state == 1 && (!f || f->actionId != 710 || f->sequenceIndex > 1)) state = 2;
            if (state == 2) {
                SetScale(scaleX * 0.95f);
                if (FadeOut(13)) return;
            } else {
                FollowOwner(50, 170);
            }
            break;
        }
        case 5:
            if (FadeOut(15)) return;
            SetScale(scaleX + 0.2f);
            break;
        default: break;
    }
    StepAndAdvance();
}

// ---- 901 and 902: the spiral of 720 and its split shots ---------------------------

void FeldraObject::StartSpiral901() {
    remainingHits = 1;
    rotationZ = P(0);
    SelectSequence(TruncToInt32(P(2)));
    if (Sequence() == 3) speedY = 5.0f;
    if (Sequence() == 5) rotationZ = RandomFloat(360);
}

void FeldraObject::UpdateSpiral901() {
    if (EndsOnContact5()) return;
    switch (Sequence()) {
        case 0: {
            if (FighterDefeated() || health < -699) {
                Spawn(901, x, y, 1, 0.0f, 0.0f, 5.0f);
                End();
                return;
            }
            if (actionTicks % 7 == 0) SpawnNear(901, 25.0f, -1, 3.0f);
            const BattleCamera& cam = g_battleCamera;
            const bool side = x >= cam.visibleRight || x <= cam.visibleLeft;
            const bool topOrFloor = y >= cam.visibleTop || y <= 0.0f;
            if (side || topOrFloor) {
                if (side) speedX = -speedX;
                if (topOrFloor) speedY = -speedY;
                SetP(0, -Atan2Deg(speedY, speedX));
                if (fighter) fighter->PlayCharacterSe(11);
                for (int k = 0; k <= 30; k += 15)
                    Spawn(902, x, y, 1, P(0) - 15.0f + static_cast<float>(k),
                          RandomFloat(50) * 0.1f, 0.0f);
                Spawn(901, x, y, 1, 0.0f, 0.0f, 5.0f);
                Spawn(901, x, y, 1, 0.0f, 0.0f, 4.0f);
                End();
                return;
            }
            VelocityFromParameters();
            SetP(1, P(1) + 0.05f);
            break;
        }
        case 2:
            speedX = speedY = 0.0f;
            if (FadeOut(13)) return;
            SetScale(scaleX * 0.96f);
            break;
        case 3:
            if (FadeOut(13)) return;
            SetScale(scaleX * 0.94f);
            speedY -= 0.1f;
            break;
        case 4:
            if (FadeOut(10)) return;
            SetScale(scaleX * 0.98f);
            break;
        case 5:
            if (FadeOut(20)) return;
            SetScale(scaleX + 0.3f);
            break;
        default: break;
    }
    if (OutOfBounds()) return;
    StepAndAdvance();
}

void FeldraObject::StartSplit902() {
    rotationZ = P(0);
    SelectSequence(TruncToInt32(P(2)));
    const int32_t s = Sequence();
    if (s <= 3) {
        remainingHits = 1;
        Spawn(902, x, y, -1, 0.0f, 0.0f, static_cast<float>(s + 8), true);
    } else if (s <= 7) {
        StartFragment();
    }
}

void FeldraObject::UpdateSplit902() {
    if (EndsOnContact5()) return;
    const int32_t s = Sequence();
    if (s <= 3) {
        if (FighterDefeated() || contactState != 0) {
            Burst(3);
            return;
        }
        SetP(1, P(1) + 0.05f);
        VelocityFromParameters();
        rotationZ = P(0);
    } else if (s <= 7) {
        UpdateFragment();
    } else if (s <= 11) {
        UpdateGlow();
    }
    if (alive <= 0 || OutOfBounds()) return;
    StepAndAdvance();
}

// ---- 920: the volley rings of the card-driven control -------------------------------

void FeldraObject::CircleRule920() {
    x = workValues[0] + static_cast<float>(facing) * CosDeg(-P(0)) * P(1);
    y = workValues[1] + SinDeg(-P(0)) * P(1);
    SetP(1, std::max(P(1) - 3.0f, 100.0f));
    SetP(0, P(0) + 4.0f);
}

void FeldraObject::StartVolley920() {
    rotationZ = P(0);
    SelectSequence(TruncToInt32(P(2)));
    if (Sequence() != 0) return;
    workValues[0] = x;
    workValues[1] = y;
    x = workValues[0] + static_cast<float>(facing) * CosDeg(-P(0)) * P(1);
    y = workValues[1] + SinDeg(-P(0)) * P(1);
    SetAlpha(0);
}

void FeldraObject::UpdateVolley920() {
    const int32_t s = Sequence();
    if (s <= 1 && FighterDefeated()) {
        SelectSequence(2);
        speedX = speedY = 0.0f;
        return;
    }
    if (s == 0) {
        CircleRule920();
        if (Alpha() + 4 > 251) {
            SetAlpha(255);
            remainingHits = 1;
            NextSequence();
            return;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() + 4));
    } else if (s == 1) {
        if (actionTicks % 10 == 0) {
            const float a = RandomFloat(360);
            const float sp = RandomFloat(50) * 0.1f + 5.0f;
            Spawn(800, x, y, 1, a, sp, 4.0f);
        }
        CountHitAndRearm(0);
        CountGuardAndRearm(0);
        CircleRule920();
        if (actionTicks >= 120) {
            NextSequence();
            return;
        }
    } else {
        SetScale(scaleX * 0.99f);
        if (FadeOut(10)) return;
    }
    AdvanceOrEnd();
}

// ---- 922: the final stand's aura, pulses and motes ----------------------------------

void FeldraObject::StartStand922() {
    SelectSequence(TruncToInt32(P(2)));
    switch (Sequence()) {
        case 0:
            SetScale(0.05f);
            centreX = 0.0f;
            centreY = 100.0f;
            workValues[0] = workValues[1] = 1.0f;
            break;
        case 1:
            workValues[0] = 0.4f;
            centreX = 0.0f;
            centreY = 100.0f;
            break;
        case 3: SetScale(RandomFloat(15) * 0.1f + 0.5f); break;
        case 4:
            workValues[0] = 0.6f;
            rotationZ = RandomFloat(360);
            break;
        default: break;
    }
}

void FeldraObject::UpdateStand922() {
    if (EndsOnContact5()) return;
    Feldra* f = fighter;
    const bool standing = f && f->actionId == 731;
    const int32_t t = actionTicks;
    switch (Sequence()) {
        case 0:
            if (!standing) {
                End();
                return;
            }
            x = f->x;
            y = f->y;
            if (workCounters[0] == 0) {
                scaleX = 0.05f + 0.95f * (1.0f - workValues[1]);
                scaleY = 0.05f + 0.95f * (1.0f - workValues[0]);
                if (workValues[0] > 0.0f) workValues[0] *= 0.9f;
                if (t >= 20) workValues[0] = 0.0f;
                if (t >= 30 && workValues[1] > 0.0f) workValues[1] *= 0.9f;
            }
            if (t % 120 == 60) {
                workValues[1] = 0.0f;
                Spawn(922, x, y, -1, 0.0f, 0.0f, 1.0f);
            }
            break;
        case 1:
            if (!standing) {
                End();
                return;
            }
            x = f->x;
            y = f->y;
            SetScale(scaleX + workValues[0]);
            workValues[0] *= 0.95f;
            if (Alpha() <= 5) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 6));
            break;
        case 2:
            if (!standing || f->sequenceIndex != 0) {
                End();
                return;
            }
            SetScale(scaleX + 0.01f);
            break;
        case 3:
            if (f) {
                x = f->x + static_cast<float>(facing) * CosDeg(-P(0)) * P(1);
                y = f->y + 100.0f + SinDeg(-P(0)) * P(1);
            }
            SetP(1, P(1) * 0.97f);
            SetScale(scaleX * 0.99f);
            if (t >= 20 && FadeOut(10)) return;
            break;
        case 4:
            SetScale(scaleX + workValues[0]);
            workValues[0] *= 0.95f;
            if (t >= 20 && FadeOut(10)) return;
            break;
        default: break;
    }
    AdvanceOrEnd();
}
