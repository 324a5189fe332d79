// Zimora's objects: the start every kind shares, the dispatch, and the
// objects of her normals, dashes, get-ups and reactions (800, 801, 848, 849,
// 980, 981, 998, 999). Ids without a case of their own run the shared object
// actions.
#include <algorithm>

#include "common/battle/Environment.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/zimora/Zimora.h"

int32_t ZimoraObject::OwnerAction() const { return fighter ? fighter->actionId : -1; }

// ---- Start and dispatch --------------------------------------------------------

void ZimoraObject::StartAction() {
    speedX = speedY = 0.0f;
    for (float& w : workValues) w = 0.0f;
    for (int16_t& w : workCounters) w = 0;
    remainingHits = 0;
    switch (actionId) {
        case 800: StartShot800(); return;
        case 801: StartShot801(); return;
        case 802:
            remainingHits = 1;
            rotationZ = P(0);
            SelectParameterSequence();
            return;
        case 810: StartWeight810(); return;
        case 811: StartFan811(); return;
        case 812: StartOrbit812(); return;
        case 815:
            bonusIndex = 1;
            SelectParameterSequence();
            return;
        case 816:
            remainingHits = 0;
            contactState = 0;
            bonusIndex = 5;
            SelectParameterSequence();
            return;
        case 817:
            bonusIndex = 9;
            SelectParameterSequence();
            if (Sequence() <= 1) remainingHits = 1;
            return;
        case 820: StartTrap820(); return;
        case 821: StartPair821(); return;
        case 822: StartEye822(); return;
        case 825: StartRift825(); return;
        case 826: StartGap826(); return;
        case 827:
            bonusIndex = 11;
            SelectParameterSequence();
            return;
        case 848: SelectParameterSequence(); return;
        case 849: StartDash849(); return;
        case 980: StartTrailEmitter(); return;
        case 981: StartGetUp981(); return;
        case 998:
            rotationX = -30.0f * static_cast<float>(facing);
            rotationY = 65.0f;
            return;
        case 999:
            screenSpace = 0;
            centreX = 60.0f;
            centreY = 135.0f;
            return;
        default:
            if (StartSpellObject() || StartStoryObject()) return;
            ResetForAction();
            return;
    }
}

void ZimoraObject::Update() {
    switch (actionId) {
        case 800: UpdateShot800(); return;
        case 801: UpdateShot801(); return;
        case 802: UpdateRiftStar802(); return;
        case 810: UpdateWeight810(); return;
        case 811: UpdateFan811(); return;
        case 812: UpdateOrbit812(); return;
        case 815: UpdatePillar815(); return;
        case 816: UpdateOrb816(); return;
        case 817: UpdateRiftBox817(); return;
        case 820: UpdateTrap820(); return;
        case 821: UpdatePair821(); return;
        case 822: UpdateEye822(); return;
        case 825: UpdateRift825(); return;
        case 826: UpdateGap826(); return;
        case 827: UpdateBeacon827(); return;
        case 848: UpdateStrike848(); return;
        case 849: UpdateDash849(); return;
        case 980:
            UpdateTrailEmitter();
            AdvanceOrEnd();
            return;
        case 981: UpdateGetUp981(); return;
        case 998: UpdateGuardPair998(); return;
        case 999: UpdateFollower999(); return;
        default:
            if (UpdateSpellObject() || UpdateStoryObject()) return;
            HandleCommonAction();
            return;
    }
}

// ---- 800: the B shot ------------------------------------------------------------

void ZimoraObject::StartShot800() {
    remainingHits = 1;
    rotationZ = P(0);
    SelectParameterSequence();
    if (Sequence() == 1) {
        SetMaskSprite(992);
        maskSprite->y = GetGroundHeight() - 3.0f;
    } else if (Sequence() == 2) {
        SetMaskSprite(990);
        maskSprite->y = y - 10.0f;
    }
}

void ZimoraObject::UpdateShot800() {
    if (contactState == 5) {
        End();
        return;
    }
    const int32_t s = Sequence();
    if (s <= 2) {
        if (frameIndex == 0) {
            if ((s == 1 || s == 2) && actionTicks == 5) ReleaseMaskSprite();
            if (BreakOnOwnerHit(0, 0, 2)) {
                End();
                return;
            }
            if (contactState != 0) {
                NextFrame();
                speedX = speedY = 0.0f;
                return;
            }
            rotationZ = P(0);
            VelocityFromParameters();
        } else if (frameIndex == 1) {
            SetScale(scaleX * 0.85f);
            if (Alpha() < 20) {
                SetAlpha(0);
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 20));
        }
    } else {
        // The charge light stays with the attack while it fires.
        const int32_t a = OwnerAction();
        const int32_t ownerFrame = fighter ? fighter->frameIndex : 0;
        if (a == 402 && ownerFrame <= 10) {
            FollowOwner(0, 0);
        } else if (a == 406 && ownerFrame <= 11) {
            FollowOwner(0, 30);
        } else if (frameIndex <= 20) {
            SetFrame(21);
            return;
        }
    }
    Move();
    if (EndOutside(-100.0f, 1380.0f, -120.0f, 800.0f)) return;
    AdvanceOrEnd();
}

// ---- 801: the C shot --------------------------------------------------------------

void ZimoraObject::StartShot801() {
    remainingHits = 1;
    rotationZ = P(0);
    workValues[0] = 255.0f;
    SelectParameterSequence();
    if (Sequence() == 4) SetScale(static_cast<float>(Environment::RandomRange(5, 15)) * 0.1f);
}

// Faster by 1 a tick up to 30 along the travel angle; true when it left the
// wide field and ended.
bool ZimoraObject::Accelerate801() {
    SetP(1, std::min(P(1) + 1.0f, 30.0f));
    VelocityFromParameters();
    return EndOutside(-400.0f, 1680.0f, -520.0f, 1400.0f);
}

// The burst: the shot's after-hit sequence 2 (the turned shots of 7 and 8
// reach it too), one flash and eight sparks.
void ZimoraObject::Burst801() {
    if (Sequence() == 1)
        NextSequence();
    else
        SelectSequence(2);
    speedX = speedY = 0.0f;
    SpawnWith(801, x, y, facing, 1, {RandomFloat(360), 0.0f, 3.0f}, 3);
    for (int32_t i = 0; i < 8; ++i) {
        const float a = RandomFloat(360);
        const float s = 10.0f + RandomFloat(20);
        SpawnWith(801, x, y, facing, 1, {a, s, 4.0f}, 3);
    }
}

void ZimoraObject::UpdateShot801() {
    const int32_t s = Sequence();
    const int32_t t = actionTicks;
    switch (s) {
        case 0:
        case 5:
        case 6:
            if (BreakOnOwnerHit(0, 0, 5)) {
                End();
                return;
            }
            VelocityFromParameters();
            if (t >= TruncToInt32(P(3))) {
                if (s == 0) {
                    NextSequence();
                    SetP(0, P(0) - 90.0f);
                } else {
                    SelectSequence(s == 5 ? 7 : 8);
                    SetP(0, P(0) + (s == 5 ? 90.0f : -90.0f));
                    workCounters[0] = 0;
                    CreateTrail(991, 5.0f, 20, 1, 2);
                }
                actionTicks = 0;
                SetScale(1.0f);
                SetP(1, 10.0f);
                return;
            }
            break;
        case 1:
        case 7:
        case 8:
            if (s == 1 && t == 0) CreateTrail(991, 5.0f, 20, 1, 2);
            if (BreakOnOwnerHit(0, 0, 5)) {
                End();
                return;
            }
            CountHitAndRearm(5);
            if (contactState != 0) {
                Burst801();
                return;
            }
            if (s != 1 && t >= TruncToInt32(P(3)) && workCounters[0] == 0) {
                SetP(0, P(0) + (s == 7 ? 45.0f : -45.0f));
                workCounters[0] = 1;
            }
            if (Accelerate801()) return;
            break;
        case 2:
            SetScale(scaleX * 0.98f);
            if (t <= 9) {
                workValues[0] = std::max(workValues[0] - 25.0f, 0.0f);
                SetTrailAlpha(static_cast<uint8_t>(workValues[0]));
            } else {
                DestroyTrail();
                if (FadeOutToBlue(15)) return;
            }
            break;
        case 3:
            SetScale(scaleX + 0.3f);
            if (FadeOutToBlue(10)) return;
            break;
        case 4:
            if (t > 19 && FadeOutToBlue(10)) return;
            SetP(1, P(1) * 0.9f);
            VelocityFromParameters();
            break;
        default: break;
    }
    StepAndAdvance();
}

// ---- 848: the strike's sprite, with its attack ----------------------------------------

void ZimoraObject::UpdateStrike848() {
    const int32_t a = OwnerAction();
    const int32_t s = Sequence();
    if (s != 4) {
        FollowOwner(0, 0);
        bool kept = false;
        switch (s) {
            case 0: kept = a == 301; break;
            case 1: kept = a == 306 || a == 408; break;
            case 2: kept = a == 305 || a == 309; break;
            case 3: kept = a == 307; break;
            case 5: kept = a == 321 || a == 322; break;
            case 6: kept = a == 304 || a == 418; break;
            default: break;
        }
        if (!kept) {
            End();
            return;
        }
    }
    if (fighter && fighter->hitStop != 0) return;
    if (AdvanceOrEnd()) return;
    if (frameIndex == 0 && frameTimer == 0) End();
}

// ---- 849: the back dash's crossing --------------------------------------------------

void ZimoraObject::StartDash849() {
    SelectParameterSequence();
    if (Sequence() == 0) {
        speedX = -6.0f;
        speedY = 4.0f;
    } else if (Sequence() == 1) {
        speedX = 6.0f;
    }
}

void ZimoraObject::UpdateDash849() {
    if (Sequence() == 0) {
        speedY -= 0.1f;
        if (actionTicks >= 60 && FadeOut(10)) return;
    } else if (Sequence() == 1) {
        if (OwnerAction() != 201) {
            End();
            return;
        }
        speedY -= 0.1f;
        if (GetGroundHeight() >= y + speedY) {
            End();
            fighter->SelectSequence(6);
            fighter->facing = facing;
            return;
        }
    }
    StepAndAdvance();
}

// ---- 981: the get-ups' passage ------------------------------------------------------

void ZimoraObject::StartGetUp981() {
    SelectParameterSequence();
    if (Sequence() != 6) return;
    rotationX = 85.0f;
    rotationZ = RandomFloat(360);
    workValues[0] = RandomFloat(20) - 10.0f;
}

void ZimoraObject::UpdateGetUp981() {
    const int32_t a = OwnerAction();
    if (a <= 49 || (a >= 200 && a <= 700)) {
        End();
        return;
    }
    const bool gettingUp = a >= 197 && a <= 199;
    const int32_t ownerFrame = fighter ? fighter->frameIndex : 0;
    const int32_t s = Sequence();
    if ((s == 0 || s == 1) && gettingUp && ownerFrame <= 8) {
        x = fighter->x;
        y = fighter->y;
    }
    if (s == 1 && gettingUp && ownerFrame >= 9) NextSequence();
    if ((s == 3 || s == 4) && gettingUp && ownerFrame >= 10 && ownerFrame <= 22) {
        x = fighter->x;
        y = fighter->y + 228.0f;
    }
    if (s == 4 && gettingUp && ownerFrame >= 22) NextSequence();
    if (s == 6) {
        rotationZ += workValues[0];
        workValues[0] *= 0.95f;
        SetScale(scaleX + P(1));
        SetP(1, P(1) * 0.95f);
        if (FadeOut(5)) return;
    }
    const int32_t before = Sequence();
    if (AdvanceOrEnd()) return;
    if (Sequence() != before && (Sequence() == 3 || Sequence() == 6) && EnteredSequence()) End();
}

// ---- 998: the guard pair ------------------------------------------------------------

void ZimoraObject::UpdateGuardPair998() {
    rotationZ += P(0);
    if (Sequence() == 0 && fighter) {
        const int32_t a = fighter->actionId;
        const float f = static_cast<float>(fighter->facing);
        if (a >= 150 && a <= 158) {
            const float dx = a <= 153 ? 80.0f : a <= 157 ? 60.0f : 75.0f;
            const float dy = a <= 153 ? 130.0f : a <= 157 ? 80.0f : 140.0f;
            x = fighter->x + dx * f;
            y = fighter->y + dy;
        } else {
            NextSequence();
            fighter->GuardPairShown() = 0;
        }
    } else if (Sequence() == 1 && FadeOut(10)) {
        return;
    }
    AdvanceOrEnd();
}

// ---- 999: the follower ----------------------------------------------------------------

void ZimoraObject::EndFollower() {
    End();
    if (fighter) fighter->followerActive = 0;
}

void ZimoraObject::UpdateFollower999() {
    if (!fighter) {
        End();
        return;
    }
    Zimora& z = *fighter;
    SetAlpha(z.Alpha());
    const int32_t a = z.actionId;
    if (a <= 49 || (a >= 200 && a <= 700)) {
        EndFollower();
        return;
    }
    const int32_t s = Sequence();
    if (s == 0) y = z.y;
    if (s <= 2) x = z.x;
    z.followerActive = 1;
    const bool ownerFirstFrame = z.sequenceIndex == 0 && z.frameIndex == 0;
    const bool freshReaction =
        (a >= 70 && a <= 88) || a == 145 || a == 180 || a == 181 || (a >= 100 && a <= 111);
    if (ownerFirstFrame && freshReaction) {
        EndFollower();
        return;
    }
    if (s == 0 && (a == 96 || a == 97) && z.sequenceIndex == 3) {
        NextSequence();
        rotationZ = 0.0f;
        return;
    }
    const bool rising = a == 197 || a == 198 || a == 199 || a == 771 || a == 796;
    if ((s == 1 || s == 2) && rising && z.sequenceIndex == 0 && z.frameIndex == 1) {
        SelectSequence(3);
        return;
    }
    if (s == 0) rotationZ -= 35.0f;
    if (AdvanceFrame()) EndFollower();
}
