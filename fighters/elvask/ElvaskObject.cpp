// Elvask's object class: the start every action shares, the dispatch, the
// helpers the object files use, and the objects of the normal attacks (the
// held bullet 800, the slash wave 805, the spread ball 806), the flight
// overlay 950, the cooldown gauges of the HUD 996 and the guard barrier 998.
#include <algorithm>
#include <cmath>

#include "battle/Hud.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/elvask/Elvask.h"
#include "fighters/elvask/ElvaskData.h"

using namespace elvask;

// ---- Helpers ------------------------------------------------------------------

// A second layer of a shot: where, how turned, how clear and how large its
// parent is; it ends with the parent.
void ElvaskObject::MirrorParentLayer() {
    if (!parentObject) {
        End();
        return;
    }
    FollowParent();
    rotationZ = parentObject->rotationZ;
    SetAlpha(parentObject->Alpha());
    SetScale(parentObject->scaleX);
    AdvanceOrEnd();
}

void ElvaskObject::StartPebble() {
    rotationZ = static_cast<float>(RandomInt(360));
    SetScale(0.75f + static_cast<float>(RandomInt(50)) * 0.01f);
    VelocityFromParameters();
}

void ElvaskObject::Scatter(int n, float base, uint32_t spread, float v0, uint32_t vr, float s) {
    for (int i = 0; i < n; ++i) {
        const float a = base - static_cast<float>(RandomInt(spread));
        Spawn(actionId, x, y, {a, v0 + static_cast<float>(RandomInt(vr)), s});
    }
}

void ElvaskObject::StartDartPieces() {
    switch (sequenceIndex) {
        case 1:
            remainingHits = 1;
            Spawn(actionId, x, y, {0.0f, 0.0f, 2.0f}, 1, 0, true);
            break;
        case 2: CreateTrail(992, 40.0f, 20, 1, 2); break;
        case 4:
            rotationZ = ParameterFloat(0);
            workValues[0] = 0.2f;
            break;
        default: break;
    }
}

CharacterObject* ElvaskObject::Spawn(int16_t id, float sx, float sy,
                                     std::initializer_list<float> values, int8_t l, int8_t f,
                                     bool child) {
    return SpawnWith(id, sx, sy, f != 0 ? f : facing, l, values, 4, child);
}

void ElvaskObject::Drift(float factor, bool clampGround, bool horizontal) {
    if (!fighter || fighter->driftSpeed == 0.0f) return;
    const float d = fighter->driftSpeed * factor;
    const float s = SinDeg(fighter->driftAngle) * d;
    if (s != 0.0f) {
        y += s;
        if (clampGround && y <= GetGroundHeight()) y = GetGroundHeight();
    }
    if (horizontal)
        x += static_cast<float>(fighter->driftDirection) * CosDeg(fighter->driftAngle) * d;
}

void ElvaskObject::HandPoint() {
    if (!fighter) return;
    facing = fighter->facing;
    x = fighter->x + static_cast<float>(facing) * fighter->SpawnX();
    y = fighter->y - fighter->SpawnY();
}

int32_t ElvaskObject::OwnerAction() const { return fighter ? fighter->actionId : -1; }

bool ElvaskObject::OwnerHit() const { return fighter && fighter->IsInHitReaction(); }

bool ElvaskObject::OwnerRestarted(int32_t lo, int32_t hi) const {
    return OwnerIn(lo, hi) && fighter->sequenceIndex == 0 && fighter->frameIndex == 0 &&
           fighter->frameTimer == 0 && fighter->actionTicks == 0;
}

int32_t ElvaskObject::Level(int32_t card) const { return fighter ? fighter->CardLevel(card) : 0; }

bool ElvaskObject::FollowParent() {
    if (!parentObject) return false;
    x = parentObject->x;
    y = parentObject->y;
    facing = parentObject->facing;
    return true;
}

// ---- Start and dispatch -------------------------------------------------------

void ElvaskObject::StartAction() {
    speedX = speedY = 0.0f;
    for (int i = 0; i < 5; ++i) {
        workValues[i] = 0.0f;
        workCounters[i] = 0;
    }
    hitCounter = clashCounter = 0;
    remainingHits = 0;
    counterHitCharges = 0;
    switch (actionId) {
        case 800:
        case 850: StartShot800(); return;
        case 805: StartWave805(); return;
        case 806: StartBall806(); return;
        case 950:
            screenSpace = 1;
            x = 320.0f;
            y = 240.0f;
            scaleX = 2.0f;
            rotationZ = fighter ? -fighter->driftAngle : 0.0f;
            return;
        case 996:
            screenSpace = 1;
            SelectParameterSequence();
            return;
        case 998:
            StartGuardFlash();
            SelectParameterSequence();
            return;
        case 981:
        case 990:
            SelectParameterSequence();
            if (actionId == 981 && sequenceIndex == 1) SetAlpha(0);
            return;
        case 999:
            SelectParameterSequence();
            TakeCarrierSpeed();
            return;
        case kObjectSparkTrail: StartTrailEmitter(); return;
        default: break;
    }
    if (StartSkillObject() || StartGaugeObject() || StartSpellObject() || StartSpellOrb() ||
        StartStoryObject())
        return;
    ResetForAction();
}

void ElvaskObject::Update() {
    switch (actionId) {
        case 800:
        case 850: UpdateShot800(); return;
        case 805: UpdateWave805(); return;
        case 806: UpdateBall806(); return;
        case 950: UpdateFlightOverlay950(); return;
        case 996: UpdateHudGauge996(); return;
        case 998: UpdateGuardBarrier998(); return;
        case 981:
        case 990:
        case 999: UpdateStoryObject(); return;
        case kObjectSparkTrail: UpdateTrailEmitter(); return;
        default: break;
    }
    if (UpdateSkillObject() || UpdateGaugeObject() || UpdateSpellObject() || UpdateSpellOrb() ||
        UpdateStoryAttackObject())
        return;
    HandleCommonAction();
}

// ---- 800 and 850: the held bullet and the spell bullet -------------------------

// The spell bullet 850 (action 600) is the held bullet that launches by
// itself after 14 frames at speed 25 and has no owner-hit break.
void ElvaskObject::StartShot800() {
    rotationZ = ParameterFloat(0);
    SelectParameterSequence();
    if (sequenceIndex == 0) {
        const float p0 = ParameterFloat(0);
        Spawn(actionId, x, y, {p0, 0.0f, 1.0f, scaleX}, -1, 0, true);
        Spawn(actionId, x, y, {p0, 0.0f, 2.0f, scaleX}, -1);
        Spawn(actionId, x, y, {p0, 0.0f, 3.0f, scaleX}, -1);
    } else {
        SetScale(ParameterFloat(3));
    }
}

void ElvaskObject::Burst800() {
    SelectSequence(3);
    Spawn(actionId, x, y, {rotationZ, 0.0f, 3.0f, scaleX});
}

void ElvaskObject::Launch800(float speed) {
    CreateTrail(991, 10.0f, 10, 1, 2);
    workCounters[0] = 1;
    remainingHits = 1;
    SetParameterFloat(1, speed);
    SetVelocityFromAngle(ParameterFloat(0), speed);
}

void ElvaskObject::UpdateShot800() {
    if (contactState == 5 || x > 1680.0f || x < -400.0f || y > 1000.0f || y < -100.0f) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 0: {
            const bool spell = actionId == 850;
            if (!spell && BreakOnOwnerHit(0, 0, 2)) {
                End();
                return;
            }
            if (workCounters[0] == 0) {
                if (spell) {
                    if (actionTicks > 14) Launch800(25.0f);
                } else if (!OwnerIn(400, 407)) {
                    Burst800();
                    return;
                } else if (fighter->shotRelease == 1) {
                    Launch800(15.0f);
                }
            } else if (actionTicks > 180 || contactState != 0) {
                Burst800();
                return;
            }
            Move();
            Drift();
            AdvanceOrEnd();
            return;
        }
        case 1:
            if (!parentObject) {
                End();
                return;
            }
            facing = parentObject->facing;
            x = parentObject->x;
            y = parentObject->y;
            rotationZ = parentObject->rotationZ;
            if (parentObject->sequenceIndex != 0) {
                End();
                return;
            }
            AdvanceOrEnd();
            return;
        case 2:
            scaleX += 0.2f;
            scaleY *= 0.9f;
            FadeOut(20);
            if (alive) AdvanceOrEnd();
            return;
        default:
            SetScale(scaleX + 0.05f);
            FadeOut(10);
            if (alive) AdvanceOrEnd();
            return;
    }
}

// ---- 805: the slash wave ------------------------------------------------------

void ElvaskObject::StartWave805() {
    SelectParameterSequence();
    const int16_t s = sequenceIndex;
    if (s <= 4) rotationY = 60.0f;
    if (s >= 1 && s <= 3) {
        color &= 0xFFFF0000u;  // red tint: blue and green 0
    }
    switch (s) {
        case 0:
            remainingHits = 1;
            Spawn(805, x, y, {0.0f, 0.0f, 1.0f}, 1, 0, true);
            Spawn(805, x, y, {0.0f, 0.0f, 2.0f}, 1, 0, true);
            break;
        case 1: rotationZ = ParameterFloat(1); break;
        case 3:
            rotationZ = ParameterFloat(1);
            SetScale(ParameterFloat(3));
            break;
        case 4:
            rotationZ = ParameterFloat(1);
            SetParameterFloat(1, 0.0f);
            remainingHits = 4;
            Spawn(805, x, y, {0.0f, rotationZ, 1.0f}, 1, 0, true);
            Spawn(805, x, y, {0.0f, rotationZ, 2.0f}, 1, 0, true);
            break;
        default: break;
    }
}

void ElvaskObject::UpdateWave805() {
    switch (sequenceIndex) {
        case 0: {
            if (contactState == 5) {
                End();
                return;
            }
            VelocityFromParameters();
            SetParameterFloat(1, ParameterFloat(1) * 0.92f);
            if (workCounters[0] == 0) {
                if (BreakOnOwnerHit(0, 3, 5)) {
                    End();
                    return;
                }
                if (actionTicks % 6 == 0)
                    Spawn(805, x, y, {ParameterFloat(0), rotationZ, 3.0f, scaleX});
                if (actionTicks == 30) {
                    Spawn(805, x, y, {ParameterFloat(0), rotationZ, 4.0f});
                    if (fighter) fighter->PlayCharacterSe(3);
                    workCounters[0] = 1;
                }
            } else {
                remainingHits = 0;
                FadeOut(3);
                if (!alive) return;
            }
            Move();
            if (StageBox()) return;
            AdvanceOrEnd();
            return;
        }
        case 1: MirrorParentLayer(); return;
        case 2:
            SetScale(scaleX + 0.2f);
            FadeOut(20);
            if (alive && Alpha() < 1) End();
            if (alive) AdvanceOrEnd();
            return;
        case 3:
            FadeOut(6);
            if (alive) AdvanceOrEnd();
            return;
        default: {
            if (contactState == 5) {
                End();
                return;
            }
            VelocityFromParameters();
            SetParameterFloat(1, ParameterFloat(1) + 1.5f);
            SetScale(scaleX + 0.02f);
            if (workCounters[0] == 0) {
                const float s = scaleX;
                SetHitRect(TruncToInt32(-35.0f * s), TruncToInt32(-80.0f * s),
                           TruncToInt32(35.0f * s), TruncToInt32(80.0f * s), 0, 0, 0);
                if (BreakOnOwnerHit(0, 3, 5)) {
                    End();
                    return;
                }
                rotationZ += 6.0f;
                if (actionTicks % 2 == 0)
                    Spawn(805, x, y, {ParameterFloat(0), rotationZ, 3.0f, scaleX});
                if (contactState == 6) {
                    CountHitAndRearm(0);
                } else if (contactState != 0) {
                    if (contactState == 4) remainingHits = 0;
                    contactState = 0;
                }
                if (remainingHits < 1) workCounters[0] = 1;
            } else {
                SetParameterFloat(1, ParameterFloat(1) * 0.5f);
                FadeOut(10);
                if (!alive) return;
            }
            Move();
            if (StageBox()) return;
            AdvanceOrEnd();
            return;
        }
    }
}

// ---- 806: the spread ball -----------------------------------------------------

void ElvaskObject::StartBall806() {
    SelectParameterSequence();
    constexpr uint32_t kBlueTint = 0xFF0000FFu;  // red and green 0
    switch (sequenceIndex) {
        case 0:
            Spawn(806, x, y, {0.0f, 0.0f, 1.0f}, 1, 0, true);
            Spawn(806, x, y, {0.0f, 0.0f, 2.0f}, 1, 0, true);
            break;
        case 1:
        case 5:
            rotationZ = ParameterFloat(1);
            color &= kBlueTint;
            break;
        case 2: color &= kBlueTint; break;
        case 3:
            rotationZ = ParameterFloat(1);
            color &= kBlueTint;
            SetScale(ParameterFloat(3));
            break;
        case 4:
            VelocityFromParameters();
            remainingHits = 1;
            Spawn(806, x, y, {0.0f, rotationZ, 5.0f}, 1, 0, true);
            break;
        default: break;
    }
}

void ElvaskObject::UpdateBall806() {
    switch (sequenceIndex) {
        case 0: {
            if (contactState == 5) {
                End();
                return;
            }
            if (workCounters[0] == 0) {
                const int32_t a = OwnerAction();
                const bool spreading = a == 412 || a == 416;
                if (a == 412 || (a == 416 && fighter->sequenceIndex != 3)) HandPoint();
                if (spreading && fighter->spreadRelease) {
                    for (int i = 0; i < 5; ++i)
                        Spawn(806, x, y, {50.0f + 20.0f * static_cast<float>(i), 10.0f, 4.0f});
                    Spawn(806, x, y, {rotationZ, 10.0f, 2.0f});
                    End();
                    return;
                }
                if (a == 416 && fighter->sequenceIndex == 3) {
                    workCounters[0] = 1;
                    return;
                }
                if (!spreading) workCounters[0] = 1;
                if (BreakOnOwnerHit(0, 3, 5)) {
                    End();
                    return;
                }
                if (actionTicks % 6 == 0)
                    Spawn(806, x, y, {ParameterFloat(0), rotationZ, 3.0f, scaleX});
            }
            if (workCounters[0] == 1) {
                FadeOut(10);
                if (!alive) return;
            }
            Move();
            if (StageBox()) return;
            AdvanceOrEnd();
            return;
        }
        case 1:
        case 5: MirrorParentLayer(); return;
        case 2:
            SetScale(scaleX + 0.2f);
            if (Alpha() < 21) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 20));
            AdvanceOrEnd();
            return;
        case 3:
            if (Alpha() < 7) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 6));
            AdvanceOrEnd();
            return;
        default: {
            if (contactState == 5) {
                End();
                return;
            }
            VelocityFromParameters();
            SetScale(scaleX + 0.02f);
            if (workCounters[0] == 0) {
                const float s = scaleX;
                SetHitRect(TruncToInt32(-35.0f * s), TruncToInt32(-35.0f * s),
                           TruncToInt32(35.0f * s), TruncToInt32(35.0f * s), 0, 0, 0);
                if (BreakOnOwnerHit(0, 1, 2)) {
                    End();
                    return;
                }
                rotationZ += 8.0f;
                if (y < GetGroundHeight()) {
                    workCounters[0] = 1;
                    remainingHits = 0;
                }
                CountHitAndRearm(5);
                if (remainingHits < 1) workCounters[0] = 1;
            } else {
                SetParameterFloat(1, ParameterFloat(1) * 0.75f);
                FadeOut(10);
                if (!alive) return;
            }
            Move();
            if (StageBox()) return;
            AdvanceOrEnd();
            return;
        }
    }
}

// ---- 950, 996, 998 ------------------------------------------------------------

void ElvaskObject::UpdateFlightOverlay950() {
    if (workCounters[0] == 0) {
        const float drift = fighter ? fighter->driftSpeed : 0.0f;
        rotationZ = fighter ? -fighter->driftAngle : 0.0f;
        SetAlpha(static_cast<uint8_t>(std::clamp(TruncToInt32(drift / 12.5f * 255.0f), 0, 255)));
        if (fighter && fighter->actionId == 214 && fighter->sequenceIndex == 0) {
            workCounters[0] = 1;
            return;
        }
    } else {
        FadeOut(10);
        if (!alive) return;
    }
    AdvanceOrEnd();
    workValues[0] -= 10.0f;
    SetSourcePosition(workValues[0], 0.0f);
}

void ElvaskObject::UpdateHudGauge996() {
    if (!fighter) {
        End();
        return;
    }
    const int16_t s = sequenceIndex;
    if (s < 1 || s > 8) {
        AdvanceOrEnd();
        return;
    }
    const GaugePlace& place = kHudGaugePlaces[s - 1];
    const bool left = fighter->side == 0;
    x = left ? place.x : 640.0f - place.x;
    y = place.y;
    facing = left ? 1 : -1;
    const bool hidden = g_hud && g_hud->slideOut != 0;
    SetAlpha(hidden ? 0 : 255);
    const bool three = s == 1 || s == 3 || s == 4 || s == 7;
    const int32_t cooldown = three ? fighter->skill3Cooldown : fighter->skill4Cooldown;
    const int32_t base = three ? fighter->skill3CooldownBase : fighter->skill4CooldownBase;
    float width = kHudBarWidth;
    switch (s) {
        case 1:
        case 2: colorMode = cooldown > 0 ? 1 : 0; break;
        case 3:
        case 5:
            if (cooldown > 0) {
                SelectSequence(s + 1);
                return;
            }
            break;
        case 4:
        case 6:
            if (cooldown < 1) {
                SelectSequence(s - 1);
                return;
            }
            width = base > 0 ? static_cast<float>(base - cooldown) / static_cast<float>(base) *
                                   kHudBarWidth
                             : 0.0f;
            width = std::clamp(width, 0.0f, kHudBarWidth);
            break;
        case 7: SetAlpha(hidden || cooldown < 1 ? 0 : 255); break;
        default: SetAlpha(cooldown < 1 ? 0 : 255); break;
    }
    AdvanceOrEnd();
    if (alive && s >= 3 && s <= 6) SetSourceRect(0.0f, 0.0f, width, 4.0f);
}

void ElvaskObject::UpdateGuardBarrier998() {
    rotationZ += sequenceIndex == 0 ? 5.0f : -5.0f;
    if (workCounters[0] != 0) {
        FadeOut(10);
        if (!alive) return;
    } else if (fighter) {
        const int32_t a = fighter->actionId;
        if (a >= 150 && a <= 158) {
            x = fighter->x + 57.0f * fighter->facing;
            y = fighter->y + GuardSparkHeight(a);
        } else {
            workCounters[0] = 1;
            if (sequenceIndex == 0) fighter->fighterFlags[1] = 0;
        }
    }
    AdvanceOrEnd();
}

// ---- 981, 990, 999: the story objects -----------------------------------------

void ElvaskObject::UpdateStoryObject() {
    const int16_t s = sequenceIndex;
    switch (actionId) {
        case 981:
            if (s == 0) {
                if (y < 1300.0f && fighter) fighter->StoryFlagA() = 1;
                if (y > 0.0f) {
                    y -= 30.0f;
                } else {
                    SetScale(scaleX + 0.2f);
                    if (fighter) fighter->StoryFlagB() = 1;
                    if (++workCounters[0] >= 10) {
                        End();
                        return;
                    }
                }
            } else if (s == 1) {
                SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 5, 255)));
                if (fighter && fighter->StoryFlagB()) {
                    End();
                    return;
                }
            }
            break;
        case 990:
            if (s == 1) {
                if (workCounters[0] == 0 && fighter && fighter->storyObjectFlag == 0)
                    workCounters[0] = 1;
                if (workCounters[0] != 0) {
                    FadeOut(8);
                    if (!alive) return;
                }
            }
            AdvanceOrEnd();
            return;
        default:
            if (s == 0 || s == 1) {
                if (fighter) fighter->x = x;
                if (EndOutside(-200.0f, 1480.0f, -100000.0f, 100000.0f)) return;
                if (s == 1) speedY -= gravity;
            }
            break;
    }
    StepAndAdvance();
    if (alive && EnteredSequence(1)) {
        speedX = speedY = 15.0f;
        gravity = 0.2f;
    }
}
