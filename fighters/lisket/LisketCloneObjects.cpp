// LisketObject: the clones 847, the afterimages and flashes of the normal
// attacks (848, 849) and the objects of the spell cards 200..205 (850..855).
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/lisket/Lisket.h"

bool LisketObject::StartCloneObject() {
    switch (actionId) {
        case 847: Start847(); return true;
        case 848:
            SelectParameterSequence();
            if (sequenceIndex <= 2) SetFrame(TruncToInt32(P(1)));
            if (sequenceIndex == 3) {
                speedX = 12.0f;
                speedY = 7.0f;
            }
            if (sequenceIndex == 5) {
                speedX = P(0);
                speedY = P(1);
            }
            return true;
        case 849: SelectParameterSequence(); return true;
        case 850:
            rotationY = 60.0f;
            SelectParameterSequence();
            if (sequenceIndex == 0) {
                remainingHits = 5;
                for (int32_t i = 0; i < 4; ++i)
                    Emit(850, x, y, 1, {90.0f * static_cast<float>(i), 0.0f, 1.0f}, true);
            }
            if (sequenceIndex == 2) SetScale(P(3));
            return true;
        case 852: Start852(); return true;
        case 853:
            rotationY = 60.0f;
            SelectParameterSequence();
            if (sequenceIndex == 0 || sequenceIndex == 3) {
                remainingHits = 1;
                Emit(853, x, y, 1, {0.0f, 0.0f, 1.0f}, true);
            }
            if (sequenceIndex == 2) SetScale(P(3));
            return true;
        case 854:
            bonusIndex = 1;
            remainingHits = 99;
            rotationZ = P(0);
            SelectParameterSequence();
            if (sequenceIndex == 0) {
                Emit(854, x, y, 1, {0.0f, 0.0f, 3.0f}, true);
                Emit(854, x, y, 1, {P(0), 0.2f, 4.0f}, true);
            }
            if (sequenceIndex == 3) SetScale(2.0f);
            if (sequenceIndex == 4) SetScale(0.5f);
            return true;
        case 855:
            remainingHits = 1;
            SelectParameterSequence();
            return true;
        default: return false;
    }
}

bool LisketObject::UpdateCloneObject() {
    switch (actionId) {
        case 847: Update847(); return true;
        case 848: Update848(); return true;
        case 849: Update849(); return true;
        case 850: Update850(); return true;
        case 852: Update852(); return true;
        case 853: Update853(); return true;
        case 854:
            if (!EndIfErased()) Update854();
            return true;
        case 855: Update855(); return true;
        default: return false;
    }
}

// ---- 847: a clone ----

void LisketObject::ShowCreatorPose() {
    if (!fighter) return;
    currentFrame = fighter->currentFrame;
    if (currentFrame) ApplyFrameToSprite();
}

void LisketObject::Start847() {
    ShowCreatorPose();
    SetAlpha(0);
    timeStopExemption = 1;
    if (!fighter) return;
    facing = fighter->facing;
    x = fighter->x + P(1) * facing;
    y = fighter->y;
    RegisterWithParent(fighter);
}

void LisketObject::Update847() {
    if (!fighter) {
        End();
        return;
    }
    centreX = fighter->centreX;
    centreY = fighter->centreY;
    rotationZ = fighter->rotationZ;
    x = fighter->x + P(1) * fighter->facing;
    y = fighter->y;
    facing = fighter->facing;
    ShowCreatorPose();
    int16_t& leaving = workCounters[0];
    if (leaving == 0) {
        const int32_t a = Alpha();
        SetAlpha(static_cast<uint8_t>(a > 245 ? 255 : a + 10));
        if (fighter->cloneCount <= 0) leaving = 2;
    }
    if (leaving == 2) FadeChannels(10, 0, true);
}

// ---- 848: afterimages and debris; 849: flashes on the attack ----

void LisketObject::Update848() {
    const int16_t s = sequenceIndex;
    if (s <= 2 || s == 4) {
        speedX = speedY = 0.0f;
        FadeChannels(15, 0, false);
    } else if (s == 3) {
        speedY -= 0.3f;
        if (FadeChannels(15, 0, false)) return;
        Move();
    } else if (s <= 7) {
        if (s <= 6) {
            speedY -= 0.5f;
            if (GetGroundHeight() >= y + speedY) {
                speedX = speedY = 0.0f;
                y = GetGroundHeight();
                SelectSequence(7);
                return;
            }
            Move();
        }
        if (FadeChannels(10, 0, false)) return;
        AdvanceFrame();
    } else if (s == 9 || s == 10) {
        if (s == 10 && FadeChannels(10, 0, false)) return;
        speedX = P(1);
        Move();
        AdvanceFrame();
    }
}

void LisketObject::Update849() {
    const int16_t s = sequenceIndex;
    if (s >= 1 && s <= 7) {
        const int16_t a = fighter ? fighter->actionId : -1;
        const bool stays = s <= 2   ? a == 301 || a == 321
                           : s <= 4 ? a == 307
                           : s <= 6 ? a == 305 || a == 322
                                    : a == 309;
        if (!stays) {
            End();
            return;
        }
        FollowOwner(0, 0);
        if (s == 2 || s == 4 || s == 6 || s == 7) {
            // No end of its own: the flash lasts as long as its attack.
            if (Alpha() >= 12) FadeChannels(12, kGreenBlue, true);
            if (s >= 6) SetScale(scaleX * 0.98f);
        }
    }
    AdvanceOrEnd();
}

// ---- 850: the sphere and its satellites; 853: the growing shot ----

void LisketObject::SphereRect() {
    const float s = scaleX;
    SetHitRect(TruncToInt32(-35.0f * s), TruncToInt32(75.0f * s), TruncToInt32(35.0f * s),
               TruncToInt32(-75.0f * s), TruncToInt16(P(0)), 0, 0);
}

bool LisketObject::ContactRule(int16_t k) {
    CountHitAndRearm(0);
    if (contactState == 0) return false;
    if (remainingHits <= 0) {
        NextFrame();
        return true;
    }
    if (contactState == 8) workCounters[0] = k;
    if (contactState == 4) remainingHits = 0;
    if (++workCounters[0] >= k) {
        workCounters[0] = 0;
        contactState = 0;
    }
    return false;
}

bool LisketObject::SphereStep(float growth, float limit) {
    if (frameIndex == 0) {
        SphereRect();
        SetScale(std::min(scaleX + growth, limit));
        if (ContactRule(4)) return true;
    } else if (frameIndex == 1) {
        SlowP1(0.5f, 0.5f);
        if (FadeChannels(10, kGreenBlue, true)) return true;
    }
    if (Bounds()) return true;
    SetVelocityFromAngle(P(0), P(1));
    StepAndAdvance();
    return true;
}

bool LisketObject::GlowOnParent(float spin, int32_t every, int16_t id, bool spiral) {
    rotationZ += spin;
    if (!parentObject) {
        End();
        return true;
    }
    const CharacterObject& p = *parentObject;
    if (spiral) {
        const float t = static_cast<float>(actionTicks);
        x = p.x + 0.6f * t * CosDeg(6.0f * t + P(0)) * facing;
        y = p.y + 2.0f * t * SinDeg(6.0f * t + P(0));
    } else {
        x = p.x;
        y = p.y;
    }
    SetScale(p.scaleX);
    if (p.frameIndex == 1) {
        if (FadeChannels(10, kGreenBlue, true)) return true;
    } else if (actionTicks % every == 0) {
        Emit(id, x, y, 1, {P(0), 1.0f, 2.0f, scaleX});
    }
    StepAndAdvance();
    return true;
}

void LisketObject::Puff(float growth) {
    SetVelocityFromAngle(P(0), P(1));
    Grow(growth);
    if (FadeChannels(10, kGreenBlue, true)) return;
    StepAndAdvance();
}

void LisketObject::Update850() {
    if (sequenceIndex == 0) {
        SphereStep(0.03f, 1.0e9f);
    } else if (sequenceIndex == 1) {
        GlowOnParent(6.0f, 10, 850, true);
    } else if (sequenceIndex == 2) {
        Puff(0.1f);
    } else {
        AdvanceOrEnd();
    }
}

void LisketObject::Update853() {
    if (sequenceIndex == 0 || sequenceIndex == 3) {
        SphereStep(0.2f, 4.0f);
    } else if (sequenceIndex == 1) {
        GlowOnParent(12.0f, 5, 853, false);
    } else if (sequenceIndex == 2) {
        Puff(0.02f);
    } else {
        AdvanceOrEnd();
    }
}

// ---- 852: the bursting shot ----

void LisketObject::StartShotPieces() {
    switch (sequenceIndex) {
        case 0:
            remainingHits = 1;
            rotationZ = P(0);
            break;
        case 1: SetScale(0.2f); break;
        case 2: SetScale(1.0f + 0.01f * RandomFloat(100)); break;
        case 3:
            SetScale(0.8f + 0.01f * RandomFloat(40));
            rotationZ = RandomFloat(360);
            break;
        case 4: StartFlare(); break;
        case 5: rotationZ = RandomFloat(360); break;
        default: break;
    }
}

void LisketObject::Start852() {
    SelectParameterSequence();
    StartShotPieces();
}

void LisketObject::Update852() {
    switch (sequenceIndex) {
        case 0:
            rotationZ = P(0);
            if (actionTicks % 2 == 0)
                Behind(852, P(0) + 180.0f + RandomFloat(14) - 7.0f, 10.0f, 3.0f);
            SetP(1, P(1) * 0.95f);
            SetVelocityFromAngle(P(0), P(1));
            Move();
            CountHitAndRearm(0);
            if (static_cast<float>(actionTicks) >= P(3)) {
                Sound(2);
                Emit(852, x, y, 1, {0.0f, 0.0f, 1.0f});
                for (int32_t i = 0; i < 4; ++i) {
                    const float a = RandomFloat(360);
                    Emit(852, x, y, 1, {a, 15.0f + 0.1f * RandomFloat(50), 2.0f});
                }
                End();
                return;
            }
            break;
        case 1:
            if (frameIndex == 0) {
                GrowToFull(1);
                CountHitAndRearm(0);
                CountGuardAndRearm(3);
                if (actionTicks >= 120) {
                    NextFrame();
                    return;
                }
            } else if (frameIndex == 1) {
                Grow(-0.1f);
                if (scaleX <= 0.0f) {
                    End();
                    return;
                }
            }
            break;
        default:
            if (ShotPieceStep(0.5f, 20)) return;
            break;
    }
    if (Bounds()) return;
    AdvanceEnding({1});
}

bool LisketObject::ShotPieceStep(float trailSlow, int32_t trailFade) {
    switch (sequenceIndex) {
        case 2: return SparkStep(0.5f, 0.5f, 15);
        case 3:
            SlowP1(trailSlow, 1.0f);
            SetVelocityFromAngle(P(0), P(1));
            Move();
            Grow(0.05f);
            return FadeChannels(trailFade, kGreenBlue, false);
        case 4: return Flare();
        case 5: return MuzzleFlash(2);
        default: return false;
    }
}

bool LisketObject::SparkStep(float slow, float floor, int32_t fadeFrom) {
    SlowP1(slow, floor);
    SetVelocityFromAngle(P(0), P(1));
    if (actionTicks >= fadeFrom) {
        SetScale(scaleX * 0.95f);
        if (FadeChannels(10, 0, true)) return true;
    }
    Move();
    return false;
}

// ---- 854: the held attack, its ring and glow ----

void LisketObject::Update854() {
    const bool held = CreatorAction(604, 604);
    if (sequenceIndex <= 3 && held) {
        x = fighter->x + 20.0f * facing;
        y = fighter->y + 145.0f;
    }
    switch (sequenceIndex) {
        case 0:
        case 1:
            rotationZ += P(1);
            if (!held || fighter->sequenceIndex > 1) {
                SelectSequence(2);
                return;
            }
            CountHitAndRearm(0);
            if (contactState != 0 && ++workCounters[0] > 3) {
                workCounters[0] = 0;
                contactState = 0;
            }
            if (actionTicks >= 90 || remainingHits <= 0) {
                NextSequence();
                return;
            }
            break;
        case 3:
            if (!parentObject || parentObject->sequenceIndex == 2) {
                End();
                return;
            }
            break;
        case 4:
            Grow(P(1));
            SetP(1, P(1) * 0.97f);
            if (workCounters[0] == 0) {
                if (held) {
                    x = fighter->x + 35.0f * facing;
                    y = fighter->y + 160.0f;
                    if (fighter->sequenceIndex >= 2) workCounters[0] = 1;
                } else {
                    workCounters[0] = 1;
                }
            }
            if (workCounters[0] != 0 && FadeChannels(25, 0, true)) return;
            break;
        default: break;
    }
    AdvanceEnding({3});
}

// ---- 855: the burst at Lisket ----

void LisketObject::Update855() {
    if (sequenceIndex <= 1) {
        Grow(0.8f);
        if (frameIndex >= 2 && FadeChannels(30, kGreenBlue, true)) return;
        if (CreatorAction(605, 605)) {
            x = fighter->x;
            y = fighter->y + 130.0f;
        }
        CountHitAndRearm(0);
        if (contactState == 8 && workCounters[0] < 2) {
            ++workCounters[0];
            ++remainingHits;
            contactState = 0;
        }
    }
    AdvanceEnding({1});
}
