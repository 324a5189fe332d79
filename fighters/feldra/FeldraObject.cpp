// Feldra's objects: the start every kind shares, the dispatch, the shot
// family's fragments and glows, the B and C shots (800, 801), the swing of
// the A attacks (848) and the guard flash (998). Ids without a case of their
// own run the shared object actions.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/feldra/Feldra.h"

namespace {}  // namespace

// ---- Helpers ------------------------------------------------------------------

void FeldraObject::Spawn(int16_t id, float sx, float sy, int8_t l, float a, float b, float c,
                         bool child) {
    if (child)
        SpawnChild3(id, sx, sy, facing, l, a, b, c);
    else
        Spawn3(id, sx, sy, facing, l, a, b, c);
}

void FeldraObject::SpawnFragment(int16_t id, int32_t sequence) {
    const float a = RandomFloat(360);
    const float s = RandomFloat(50) * 0.1f + 5.0f;
    Spawn(id, x, y, 1, a, s, static_cast<float>(sequence));
}

bool FeldraObject::OwnerInHitReaction() const {
    return fighter && fighter->actionId >= 50 && fighter->actionId <= 149;
}

// ---- The shot family --------------------------------------------------------

void FeldraObject::StartFragment() {
    workValues[0] = RandomFloat(100) * 0.1f - 5.0f;
    VelocityFromParameters();
    SetScale(RandomFloat(10) * 0.1f + 0.5f);
}

void FeldraObject::UpdateFragment() {
    rotationZ += workValues[0];
    speedX *= 0.97f;
    speedY -= 0.15f;
    SetScale(scaleX - 0.01f);
    if (actionTicks >= 15) FadeOut(10);
}

void FeldraObject::UpdateGlow() {
    speedX = speedY = 0.0f;
    if (!parentObject) {
        End();
        return;
    }
    x = parentObject->x + static_cast<float>(facing) * parentObject->speedX;
    y = parentObject->y + parentObject->speedY;
    SetScale(1.0f + 0.5f * SinDeg(6.0f * static_cast<float>(actionTicks)));
}

// The remnant a shot leaves: it fades, falling ever faster.
bool FeldraObject::UpdateRemnant() {
    if (FadeOut(13)) return true;
    VelocityFromParameters();
    speedY += workValues[0];
    workValues[0] += 0.2f;
    return false;
}

bool FeldraObject::EndsOnContact5() {
    if (contactState != 5) return false;
    End();
    return true;
}

void FeldraObject::Burst(int32_t k) {
    End();
    for (int32_t i = 0; i < k; ++i) SpawnFragment(actionId, Sequence() + 4);
}

// ---- Start and dispatch --------------------------------------------------------

void FeldraObject::StartAction() {
    speedX = speedY = 0.0f;
    for (float& w : workValues) w = 0.0f;
    remainingHits = 0;
    for (int16_t& w : workCounters) w = 0;
    hitCounter = clashCounter = 0;
    switch (actionId) {
        case 800: StartShot800(); return;
        case 801: StartShot801(); return;
        case 810:
        case 856: StartSeeker(); return;
        case 850:
        case 853: StartCurl(); return;
        case 851: StartOrb851(); return;
        case 852: StartSoul852(); return;
        case 858: StartRing858(); return;
        case 854: StartSpirits854(); return;
        case 855: StartCurse855(); return;
        case 857: StartPillar857(); return;
        case 859: StartFan859(); return;
        case 869: StartRing869(); return;
        case 812: StartBomb812(); return;
        case 815: StartSkill815(); return;
        case 811: StartBeam811(); return;
        case 816: StartOrb816(); return;
        case 817: StartBouncer817(); return;
        case 821: StartSteered821(); return;
        case 822: StartGlow822(); return;
        case 826: StartBurst826(); return;
        case 827: StartStrike827(); return;
        case 820: StartSkill820(); return;
        case 825: StartSkill825(); return;
        case 848: StartSwing848(); return;
        case 900: StartRing900(); return;
        case 901: StartSpiral901(); return;
        case 902: StartSplit902(); return;
        case 920: StartVolley920(); return;
        case 922: StartStand922(); return;
        case 980: StartTrailEmitter(); return;
        case 998: StartGuardFlash(); return;
        default: ResetForAction(); return;
    }
}

void FeldraObject::Update() {
    switch (actionId) {
        case 800: UpdateShot800(); return;
        case 801: UpdateShot801(); return;
        case 810:
        case 856: UpdateSeeker(); return;
        case 850:
        case 853: UpdateCurl(); return;
        case 851: UpdateOrb851(); return;
        case 852: UpdateSoul852(); return;
        case 858: UpdateRing858(); return;
        case 854: UpdateSpirits854(); return;
        case 855: UpdateCurse855(); return;
        case 857: UpdatePillar857(); return;
        case 859: UpdateFan859(); return;
        case 869: UpdateRing869(); return;
        case 812: UpdateBomb812(); return;
        case 815: UpdateSkill815(); return;
        case 811: UpdateBeam811(); return;
        case 816: UpdateOrb816(); return;
        case 817: UpdateBouncer817(); return;
        case 821: UpdateSteered821(); return;
        case 822: UpdateGlow822(); return;
        case 826: UpdateBurst826(); return;
        case 827: UpdateStrike827(); return;
        // The shots of 599 and 562 have only the shared behaviour, which never
        // ends them: they play their animation once so the pool gets them back.
        case 807:
        case 808:
            HandleCommonAction();
            AdvanceOrEnd();
            return;
        case 820: UpdateSkill820(); return;
        case 825: UpdateSkill825(); return;
        case 848: UpdateSwing848(); return;
        case 900: UpdateRing900(); return;
        case 901: UpdateSpiral901(); return;
        case 902: UpdateSplit902(); return;
        case 920: UpdateVolley920(); return;
        case 922: UpdateStand922(); return;
        case 980:
            UpdateTrailEmitter();
            AdvanceOrEnd();
            return;
        case 998: UpdateGuardFlash998(); return;
        default: HandleCommonAction(); return;
    }
}

// ---- 800: the B shot --------------------------------------------------------------

void FeldraObject::StartShot800() {
    remainingHits = 1;
    rotationZ = P(0);
    SelectSequence(TruncToInt32(P(2)));
    const int32_t s = Sequence();
    if (s <= 3) {
        SetScale(0.1f);
        Spawn(800, x, y, -1, 0.0f, 0.0f, static_cast<float>(s + 8), true);
    } else if (s <= 7) {
        StartFragment();
    } else if (s >= 12 && s <= 15) {
        Spawn(800, x, y, -1, 0.0f, 0.0f, static_cast<float>(s - 4), true);
    }
}

void FeldraObject::UpdateShot800() {
    if (EndsOnContact5()) return;
    const int32_t s = Sequence();
    const int32_t t = actionTicks;
    if (s <= 3) {
        if (BreakOnOwnerHit(0, 0, 4)) {
            End();
            return;
        }
        if (contactState != 0 || t >= 120) {
            Burst(4);
            return;
        }
        if (scaleX < 1.0f)
            SetScale(std::min(scaleX + 0.02f, 1.0f));
        else
            SetScale(scaleX + 0.01f);
        SetP(1, P(1) + 0.2f);
        VelocityFromParameters();
        rotationZ = P(0);
    } else if (s <= 7) {
        UpdateFragment();
    } else if (s <= 11) {
        UpdateGlow();
    } else if (s <= 15) {
        if (BreakOnOwnerHit(0, 0, 4)) {
            End();
            return;
        }
        if (contactState != 0 || t >= 60) {
            End();
            for (int i = 0; i < 3; ++i) SpawnFragment(800, s - 8);
            return;
        }
        SetP(1, P(1) * 0.92f);
        VelocityFromParameters();
        rotationZ = P(0);
    } else {
        SetScale(scaleX * 0.98f);
        if (t >= 15) FadeOut(10);
    }
    if (alive <= 0 || OutOfBounds()) return;
    StepAndAdvance();
}

// ---- 801: the C shot ------------------------------------------------------------

void FeldraObject::StartShot801() {
    SelectSequence(TruncToInt32(P(2)));
    switch (Sequence()) {
        case 1:
        case 5:
            VelocityFromParameters();
            remainingHits = 1;
            break;
        case 3: remainingHits = 3; break;
        case 4: speedY = 2.0f; break;
        default: break;
    }
}

void FeldraObject::UpdateShot801() {
    const int32_t s = Sequence();
    const int32_t t = actionTicks;
    Feldra* f = fighter;
    auto boltScale = [&] { SetScale(0.8f + 0.1f * SinDeg(6.0f * static_cast<float>(t))); };
    switch (s) {
        case 0:
            SetScale(scaleX - 0.03f);
            FadeOut(15);
            break;
        case 1:
            if (BreakOnOwnerHit(0, 0, 4)) {
                End();
                return;
            }
            if (t == 0) CreateTrail(990, 20.0f, 10, 1, 2);
            boltScale();
            speedX += 0.3f;
            if (target && y <= target->y + 100.0f)
                speedY = std::min(speedY + 0.3f, 8.0f);
            else
                speedY = std::max(speedY - 0.3f, -8.0f);
            CountHitAndRearm(5);
            if (contactState != 0) {
                End();
                return;
            }
            break;
        case 2:
            if (UpdateRemnant()) return;
            break;
        case 3: {
            if (BreakOnOwnerHit(0, 3, 5)) {
                End();
                return;
            }
            int16_t& state = workCounters[0];
            if (state < 2) {
                SetScale(0.9f + 0.1f * SinDeg(10.0f * static_cast<float>(t)));
                const bool restarted = f && (f->actionId == 411 || f->actionId == 415) &&
                                       f->sequenceIndex == 0 && f->frameIndex == 0;
                if (remainingHits == 0 || t >= 150 || restarted) state = 2;
            }
            CountHitAndRearm(0);
            if (contactState != 0) {
                if (++workCounters[1] > 3 && remainingHits > 0) {
                    workCounters[1] = 0;
                    contactState = 0;
                }
            }
            if (t % 5 == 0) SpawnNear(801, 35.0f, -1, 4.0f);
            if (state == 0) {
                SetP(1, P(1) - 0.5f);
                if (P(1) <= 0.0f) {
                    SetP(1, 0.0f);
                    state = 1;
                }
            } else if (state == 1) {
                HomeOnOpponent(0.0f, 10.0f, 100.0f);
                SetP(1, std::min(P(1) + 0.05f, 3.0f));
            } else {
                remainingHits = 0;
                speedX = speedY = 0.0f;
                SetScale(scaleX * 0.9f);
                if (FadeOut(15)) return;
            }
            VelocityFromParameters();
            break;
        }
        case 4:
            if (FadeOut(10)) return;
            SetScale(scaleX * 0.97f);
            speedY += 0.5f;
            break;
        case 5:
            if (BreakOnOwnerHit(0, 0, 4)) {
                End();
                return;
            }
            if (t == 0) CreateTrail(990, 20.0f, 10, 1, 2);
            boltScale();
            CountHitAndRearm(5);
            if (contactState != 0) {
                End();
                return;
            }
            SetP(1, P(1) * 0.98f);
            VelocityFromParameters();
            workValues[0] += 0.1f;
            speedY += workValues[0];
            break;
        default: break;
    }
    if (alive <= 0 || OutOfBounds()) return;
    StepAndAdvance();
}

// ---- 848: the swing of an A attack ------------------------------------------------

void FeldraObject::StartSwing848() {
    rotationZ = P(0);
    SelectSequence(TruncToInt32(P(2)));
    const float f = static_cast<float>(facing);
    switch (Sequence()) {
        case 3: rotationX = 60.0f * f; break;
        case 4: rotationX = 20.0f * f; break;
        case 10:
            if (fighter) {
                workValues[0] = x - fighter->x;
                workValues[1] = y - fighter->y;
            }
            speedX = 25.0f;
            speedY = -3.0f;
            break;
        case 11: SetScale(RandomFloat(5) * 0.1f + 0.75f); break;
        case 12: rotationX = 70.0f * f; break;
        default: break;
    }
}

void FeldraObject::UpdateSwing848() {
    Feldra* f = fighter;
    if (!f) {
        End();
        return;
    }
    const int32_t s = Sequence();
    const int32_t a = f->actionId;
    struct Follow {
        int32_t dx, dy;
        int32_t actions[3];
    };
    // Sequences 1..8 and 12: the offset and the actions of Feldra it rides with.
    static const Follow kFollow[13] = {
        {0, 0, {-1, -1, -1}},      {0, 0, {300, 330, -1}},     {0, 0, {303, -1, -1}},
        {30, 120, {301, 320, -1}}, {20, 100, {302, 408, 696}}, {0, 0, {304, -1, -1}},
        {0, 0, {306, -1, -1}},     {0, 0, {307, 418, -1}},     {0, 0, {308, -1, -1}},
        {0, 0, {-1, -1, -1}},      {0, 0, {-1, -1, -1}},       {0, 0, {-1, -1, -1}},
        {30, 120, {321, -1, -1}},
    };
    if ((s >= 1 && s <= 8) || s == 12) {
        const Follow& row = kFollow[s];
        const bool riding =
            std::find(std::begin(row.actions), std::end(row.actions), a) != std::end(row.actions);
        if (!riding || f->frameIndex == 0) {
            End();
            return;
        }
        FollowOwner(row.dx, row.dy);
    } else if (s == 10) {
        int16_t& state = workCounters[0];
        if (state == 0) {
            if (actionTicks % 2 == 0) SpawnNear(848, 30.0f, 1, 11.0f);
            facing = f->facing;
            speedX = std::max(speedX - 2.0f, 0.0f);
            speedY = std::min(speedY + 0.2f, 0.0f);
            workValues[0] += static_cast<float>(facing) * speedX;
            workValues[1] += speedY;
            x = f->x + workValues[0];
            y = f->y + workValues[1];
            if (a != 305) state = 1;
        } else {
            SetScale(scaleX * 0.9f);
            if (++state > 15) {
                End();
                return;
            }
        }
    } else if (s == 11) {
        speedY += 0.35f;
        SetScale(scaleX * 0.98f);
        if (FadeOut(12)) return;
        y += speedY;
    }
    if (f->hitStop != 0) return;
    const int32_t before = Sequence();
    AdvanceOrEnd();
    if (alive <= 0) return;
    if (before <= 9 && frameIndex == 0 && frameTimer == 0) End();
    if (before == 12 && Sequence() == 12 && frameIndex == 0 && frameTimer == 0) End();
}

// ---- 998: the guard flash ----------------------------------------------------------

void FeldraObject::UpdateGuardFlash998() {
    rotationZ += 5.0f;
    Feldra* f = fighter;
    if (Sequence() == 0 && f) {
        const int32_t a = f->actionId;
        if (a >= 150 && a <= 158) {
            const float dy = a <= 153 ? 94.0f : a <= 157 ? 60.0f : 100.0f;
            x = f->x + 57.0f * static_cast<float>(f->facing);
            y = f->y + dy;
        } else {
            NextSequence();
            f->GuardLatch() = 0;
        }
    } else if (Sequence() == 1) {
        if (FadeOut(10)) return;
    }
    AdvanceOrEnd();
}
