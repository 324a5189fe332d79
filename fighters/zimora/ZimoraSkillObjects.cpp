// Zimora's objects of the first two skills: the rift's falling weight (810),
// the blade fan (811), the orbit spell (812), the pillar (815), the orb
// (816), the screen-wide hit box (817) and the air fan's stars (802).
#include <algorithm>

#include "common/battle/Environment.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/zimora/Zimora.h"

void ZimoraObject::StartWeight810() {
    remainingHits = 1;
    bonusIndex = 0;
    SelectParameterSequence();
    const int32_t s = Sequence();
    if (s == 0) {
        y = GetGroundHeight() + 650.0f;
    } else if (s >= 1 && s <= 3) {
        speedY = -25.0f;
        SetMaskSprite(990);
    }
}

// The beacon above the stage drops the weight (sooner at higher levels of
// card 100); the weight lands with a shake and six pieces of debris.
void ZimoraObject::UpdateWeight810() {
    if (contactState == 5) {
        End();
        return;
    }
    const int32_t s = Sequence();
    if (s == 0) {
        const int32_t a = OwnerAction();
        if (a >= 50 && a <= 149 && frameIndex < 21) {
            SetFrame(21);
            return;
        }
        const int32_t level = fighter ? fighter->bonusTable[0] : 0;
        const int16_t dropFrame = level >= 4 ? 6 : level >= 2 ? 8 : 10;
        if (EnteredFrame(dropFrame)) SpawnWith(810, x, y, facing, 1, {0.0f, 0.0f, 1.0f}, 3);
    } else if (s <= 3) {
        if (frameIndex == 0) {
            speedY -= 0.5f;
            if (y + speedY <= GetGroundHeight()) {
                ReleaseMaskSprite();
                speedY = 0.0f;
                y = GetGroundHeight();
                NextFrame();
                Environment::ShakeCamera(5.0f);
                if (fighter) fighter->PlayCharacterSe(11);
                for (int32_t i = 0; i < 6; ++i) {
                    const float angle = 60.0f * static_cast<float>(i) - 20.0f + RandomFloat(40);
                    const float speed = 20.0f + RandomFloat(8);
                    const int8_t layer = angle < 0.0f || angle > 180.0f ? -1 : 1;
                    SpawnWith(810, x, y, facing, layer, {angle, speed, 4.0f}, 3);
                }
            }
        } else if (frameIndex == 1 && FadeOut(5)) {
            return;
        }
        Move();
    } else {
        SetP(1, P(1) * 0.9f);
        VelocityFromParameters();
        if (FadeOut(10)) return;
        x += static_cast<float>(facing) * speedX;
        y += speedY * 0.25f;
    }
    if (EndOutside(-100.0f, 1380.0f, -120.0f, 1000.0f)) return;
    const int32_t before = Sequence();
    if (AdvanceOrEnd()) return;
    // The beacon does not become a weight itself.
    if (before == 0 && Sequence() == 1) End();
}

int32_t ZimoraObject::OwnerSkillLevel(int32_t card) const {
    return fighter && card >= 0 && card < 12 ? fighter->bonusTable[card] : 0;
}

bool ZimoraObject::OwnerIn(int32_t first, int32_t last) const {
    const int32_t a = OwnerAction();
    return a >= first && a <= last;
}

namespace {

// Red and green drop by n together; once green is below n both are 0.
void DropRedGreen(uint32_t& color, uint32_t n) {
    const uint32_t red = color >> 16 & 0xFFu;
    const uint32_t green = color >> 8 & 0xFFu;
    const uint32_t r = green < n ? 0u : red < n ? 0u : red - n;
    const uint32_t g = green < n ? 0u : green - n;
    color = (color & 0xFF0000FFu) | r << 16 | g << 8;
}

}  // namespace

// ---- 811: the blade fan of 505 and 506 ------------------------------------------

void ZimoraObject::StartFan811() {
    remainingHits = 1;
    bonusIndex = 4;
    rotationZ = P(0);
    SelectParameterSequence();
    if (Sequence() != 1) return;
    speedY = -25.0f;
    SetMaskSprite(993);
    maskSprite->x = x - static_cast<float>(facing) * (100.0f * CosDeg(-P(0)) - 105.0f);
    maskSprite->y = y - 100.0f * SinDeg(-P(0));
    maskSprite->scaleX = maskSprite->scaleY = 4.0f;
}

// The fan opens seven blades, then folds away once her throw is done.
void ZimoraObject::UpdateFan811() {
    if (Sequence() == 1) {
        UpdateBlade811();
        return;
    }
    if (actionTicks == 2) {
        for (int32_t i = 0; i < 7; ++i) {
            const float a = 10.0f * static_cast<float>(i) - 30.0f;
            SpawnWith(811, x + static_cast<float>(facing) * (100.0f * CosDeg(-a) - 100.0f),
                      y + 100.0f * SinDeg(-a), facing, 1, {a, 35.0f, 1.0f}, 3);
        }
    }
    const int32_t a = OwnerAction();
    const int32_t s = fighter ? fighter->sequenceIndex : 0;
    const int32_t f = fighter ? fighter->frameIndex : 0;
    if (a != 505 && a != 506) {
        workCounters[0] = 1;
    } else if ((s == 0 && f > 7) || (s == 1 && f > 5)) {
        workCounters[0] = 1;
    }
    if (workCounters[0] != 0) {
        scaleX *= 0.85f;
        scaleY += 0.1f;
        if (scaleX <= 0.01f) {
            End();
            return;
        }
    }
    AdvanceOrEnd();
}

// A blade flies out and stops (phase 0), waits (1) and is recalled (2); at
// level 4 of card 104 a blade that never hit is thrown again (3).
void ZimoraObject::UpdateBlade811() {
    VelocityFromParameters();
    CountHitAndRearm(0);
    const bool ownerLeft = !OwnerIn(505, 506);
    int16_t& phase = workCounters[0];
    if (phase == 0) {
        if (ownerLeft) {
            phase = 1;
            remainingHits = 0;
            actionTicks = 0;
        } else if (actionTicks >= 4) {
            if (actionTicks == 4) workCounters[4] = remainingHits != 0 ? 2 : 1;
            remainingHits = 0;
            SetP(1, P(1) * 0.25f);
            if (P(1) <= 0.01f) {
                SetP(1, 0.0f);
                phase = 1;
                actionTicks = 0;
            }
        }
    } else if (phase == 1) {
        if (actionTicks >= 20 && OwnerSkillLevel(4) >= 4 && workCounters[4] == 2) {
            phase = 3;
            remainingHits = 1;
            contactState = 0;
        } else if (actionTicks >= 20 || ownerLeft) {
            phase = 2;
            actionTicks = 0;
        }
    } else if (phase == 2) {
        SetP(1, -40.0f);
        if (actionTicks >= 9) {
            End();
            return;
        }
    } else {
        if (BreakOnOwnerHit(0, 1, 2)) {
            End();
            return;
        }
        SetVelocityFromAngle(P(0), 10.0f * CosDeg(-P(0)) + 20.0f);
        CountHitAndRearm(0);
        if (remainingHits < 1 && FadeOut(5)) return;
        if (x > 1680.0f || x < -400.0f) {
            End();
            return;
        }
    }
    StepAndAdvance();
}

// ---- 812: the orbit spell of 510..513 -----------------------------------------------

void ZimoraObject::StartOrbit812() {
    bonusIndex = 8;
    rotationZ = P(0);
    SelectParameterSequence();
    const int32_t s = Sequence();
    if (s == 0 || s == 4) {
        workValues[0] = 1.0f;
        SetScale(0.0f);
        SpawnWith(812, x, y, facing, 1, {0.0f, 0.0f, 5.0f}, 3);
    } else if (s == 1) {
        workValues[0] = 18.0f;
    } else if (s == 2) {
        remainingHits = 1;
        scaleY = 4.0f;
    }
}

// The centre (0 for the first shot, 4 for the second) grows and turns and
// calls in rays from the edge of the screen, more at higher levels of card
// 108; each ray narrows and, 80 ticks after the centre began, sends a beam.
void ZimoraObject::UpdateOrbit812() {
    const int32_t s = Sequence();
    const int32_t t = actionTicks;
    float& grow = workValues[0];
    if (s == 0 || s == 4) {
        rotationZ += 3.0f;
        if (t >= 80) {
            SetScale(scaleX + 0.2f);
            if (FadeOutToBlue(25)) return;
        } else {
            if (BreakOnOwnerHit(0, 2, 5)) {
                End();
                return;
            }
            if (t % 6 == 0) SpawnWith(812, x, y, facing, 1, {rotationZ, scaleX, 3.0f}, 3);
            const int32_t level = OwnerSkillLevel(8);
            const int32_t fourth = s == 0 ? 55 : 60;
            const bool ray = t == 40 || t == 45 || t == 50 || (s == 4 && t == 55) ||
                             (t == fourth && level >= 2) || (t == fourth + 5 && level >= 4);
            if (ray) {
                const float r = RandomFloat(360);
                SpawnWith(812, x + static_cast<float>(facing) * 1280.0f * CosDeg(180.0f - r),
                          y + 1280.0f * SinDeg(180.0f - r), facing, 1,
                          {r, 80.0f - static_cast<float>(t), 1.0f}, 3);
                if (fighter) fighter->PlayCharacterSe(22);
            }
            SetScale(1.0f - grow);
            grow *= 0.9f;
        }
    } else if (s == 1) {
        scaleX = (18.0f - grow) * 2.0f;
        scaleY *= 0.95f;
        grow *= 0.8f;
        DropRedGreen(color, 3);
        if (t == TruncToInt32(P(1))) SpawnWith(812, x, y, facing, 1, {P(0), 80.0f, 2.0f}, 3);
        if (scaleY <= 0.005f) {
            End();
            return;
        }
    } else if (s == 2) {
        VelocityFromParameters();
        scaleX += 0.75f;
        scaleY *= 0.98f;
        if (t >= 40) {
            remainingHits = 0;
            if (FadeOutToBlue(5)) return;
        }
        Move();
    } else if (s == 3) {
        rotationZ -= 3.0f;
        SetScale(scaleX + 0.1f);
        if (FadeOutToBlue(10)) return;
    } else if (s == 5) {
        rotationZ -= 6.0f;
        SetScale(scaleX + 0.15f);
        if (FadeOutToBlue(20)) return;
    }
    AdvanceOrEnd();
}

// ---- 815: the pillar of 520 and 521 -------------------------------------------------

void ZimoraObject::UpdatePillar815() {
    rotationZ += Sequence() == 0 ? 20.0f : Sequence() == 1 ? -20.0f : 0.0f;
    if (workCounters[0] == 0) {
        if (OwnerIn(520, 521)) {
            FollowOwner(0, 135);
            if (fighter->sequenceIndex > 1) workCounters[0] = 1;
        } else {
            workCounters[0] = 1;
        }
    }
    if (workCounters[0] != 0 && FadeOut(20)) return;
    AdvanceOrEnd();
}

// ---- 816: the orb of 525 and 526 ------------------------------------------------------

// Held at her hand while she spins (a hit every 10 ticks on contact), thrown
// at frame 7 of her sequence 2 with 3 to 5 hits by the level of card 105; it
// slows on its first target and fades once spent.
void ZimoraObject::UpdateOrb816() {
    rotationZ += 20.0f;
    const int32_t s = Sequence();
    if (s == 0 || s == 2) {
        if (!OwnerIn(525, 526)) {
            NextSequence();
            return;
        }
        if (contactState != 0 && ++workCounters[0] > 9) {
            workCounters[0] = 0;
            contactState = 0;
            remainingHits = 1;
        }
        const int32_t os = fighter->sequenceIndex;
        const int32_t of = fighter->frameIndex;
        if (os == 1 || (os == 2 && of < 7)) FollowOwner(0, 135);
        if (os == 2 && of == 7) {
            contactState = 0;
            const int32_t level = OwnerSkillLevel(5);
            remainingHits = level >= 4 ? 5 : level >= 2 ? 4 : 3;
            actionTicks = 0;
            NextSequence();
            return;
        }
    } else if (s == 1 || s == 3) {
        if (BreakOnOwnerHit(0, 3, 5)) {
            End();
            return;
        }
        VelocityFromParameters();
        if (remainingHits < 1 || actionTicks > 119) {
            remainingHits = 0;
            SetP(1, P(1) * 0.85f);
            if (FadeOut(10)) return;
        } else {
            SetP(1, std::min(P(1) + 0.5f, 15.0f));
        }
        CountHitAndRearm(0);
        if (contactState != 0) {
            if (contactState == 4) remainingHits = 0;
            if (workCounters[1] == 0) {
                SetP(1, 1.0f);
                workCounters[1] = 1;
            } else if (++workCounters[1] > 9) {
                contactState = 0;
                workCounters[1] = 0;
            }
        }
    }
    StepAndAdvance();
}

// ---- 817: the screen-wide hit box of 530 and 531 ---------------------------------------

void ZimoraObject::UpdateRiftBox817() {
    const int32_t before = Sequence();
    if (before <= 1) CountHitAndRearm(0);
    if (AdvanceOrEnd()) return;
    if (before != Sequence() && Sequence() == 1) End();
}

// ---- 802: the stars of the air fan 522 and 523 ------------------------------------------

// Nothing else gives the stars a life: each flies along its angle with one
// hit, fades once it touched something, and ends off the field or when its
// animation has run out.
void ZimoraObject::UpdateRiftStar802() {
    if (EndIfErased()) return;
    if (contactState != 0) {
        speedX = speedY = 0.0f;
        if (FadeOut(20)) return;
    } else {
        VelocityFromParameters();
        Move();
    }
    if (EndOutside(-100.0f, 1380.0f, -120.0f, 1000.0f)) return;
    AdvanceOrEnd();
}
