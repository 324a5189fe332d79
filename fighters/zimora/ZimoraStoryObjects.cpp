// Zimora's objects of the story: the gap of her entrances (899), the
// orbiting blades (900), the barrage gate (920, the star gap's story form)
// and the ring beams (940).
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/zimora/Zimora.h"

namespace {

// The mask's place and scale, facing `f`.
void PlaceMask(AttackObject& o, float x, float y, float scale, int8_t f) {
    if (!o.maskSprite) return;
    o.maskSprite->x = x;
    o.maskSprite->y = y;
    o.maskSprite->scaleX = o.maskSprite->scaleY = scale;
    o.maskSprite->facing = f;
}

bool OwnerDown(const Zimora* z) { return z && z->health <= 0; }

}  // namespace

// The spinning debris of the gaps (sequence 4 of 899 and 910): tipped over
// at a drawn turn and spin, it spins down, grows by its slowing growth (p1)
// and fades.
void ZimoraObject::StartSpinDebris() {
    rotationX = 85.0f;
    rotationZ = RandomFloat(360);
    workValues[0] = RandomFloat(20) - 10.0f;
}

bool ZimoraObject::SpinDebrisStep() {
    rotationZ += workValues[0];
    workValues[0] *= 0.95f;
    SetScale(scaleX + P(1));
    SetP(1, P(1) * 0.95f);
    return FadeOut(5);
}

bool ZimoraObject::StartStoryObject() {
    switch (actionId) {
        case 899:
            SelectParameterSequence();
            if (Sequence() == 0) {
                scaleX = 0.0f;
                workValues[0] = 0.1f;
                if (fighter) {
                    fighter->SetMaskSprite(993);
                    PlaceMask(*fighter, x, y, 2.0f, fighter->facing);
                }
            } else if (Sequence() == 4) {
                StartSpinDebris();
            } else if (Sequence() == 5) {
                SetMaskSprite(992);
                PlaceMask(*this, x, y, 2.0f, facing);
            }
            return true;
        case 900:
            SelectParameterSequence();
            if (Sequence() <= 1) {
                remainingHits = 1;
                workValues[2] = Sequence() == 0 ? 10.0f : 12.0f;
                workValues[0] = x;
                workValues[1] = y;
            }
            return true;
        case 857:
        case 930:
            rotationZ = P(0);
            SelectParameterSequence();
            if (Sequence() == 0 || Sequence() == 4) {
                workValues[0] = 1.0f;
                SetScale(0.0f);
                SpawnWith(actionId, x, y, facing, 1, {0.0f, 0.0f, 5.0f}, 3);
            } else if (Sequence() == 1) {
                workValues[0] = 18.0f;
            } else if (Sequence() == 2) {
                remainingHits = 1;
                scaleY = 4.0f;
            }
            return true;
        case 910: StartRisingGap910(); return true;
        case 940:
            rotationZ = P(0);
            SelectParameterSequence();
            if (Sequence() == 1) {
                workValues[0] = workValues[1] = 1.0f;
                scaleX = 0.0f;
                scaleY = 0.1f;
            } else if (Sequence() == 3) {
                remainingHits = 1;
                VelocityFromParameters();
            }
            return true;
        default: return false;
    }
}

bool ZimoraObject::UpdateStoryObject() {
    switch (actionId) {
        case 899: UpdateGap899(); return true;
        case 900: UpdateBlade900(); return true;
        case 920: UpdateStar856(-1, -1, true); return true;
        case 857:
        case 930: UpdateOrbitSpell(); return true;
        case 910: UpdateRisingGap910(); return true;
        case 940: UpdateBeam940(); return true;
        default: return false;
    }
}

// 899: opens (her mask lets her step out of it), follows her, or falls as
// debris out of sight.
void ZimoraObject::UpdateGap899() {
    const int32_t s = Sequence();
    if (s == 0) {
        scaleX += workValues[0];
        workValues[0] *= 0.9f;
        if (actionTicks >= 60) {
            if (fighter) fighter->ReleaseMaskSprite();
            if (FadeOut(5)) return;
        }
    } else if (s == 1 || s == 2) {
        if (fighter) x = fighter->x;
        if (s == 2 && (OwnerAction() != 794 || fighter->sequenceIndex == 1)) NextSequence();
    } else if (s == 4) {
        if (SpinDebrisStep()) return;
    } else if (s == 5) {
        speedY = std::max(speedY - 0.3f, -5.0f);
        if (y <= -230.0f) {
            End();
            return;
        }
        y += speedY;
    }
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(4)) End();
}

// 900: a blade on a widening circle round where it was made (the kind-1
// circle widens in bursts), a hit every 15 ticks; it retires once the
// radius passes 1280 or she is down.
void ZimoraObject::UpdateBlade900() {
    const int32_t s = Sequence();
    if (s <= 1) {
        x = workValues[0] + CosDeg(-P(0)) * P(1);
        y = workValues[1] + SinDeg(-P(0)) * P(1);
        if (workCounters[0] == 0) {
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            SetP(0, P(0) + 2.0f * static_cast<float>(facing));
            SetP(1, P(1) + workValues[2]);
            if (s == 1) {
                workValues[2] = std::max(workValues[2] - 0.2f, 0.0f);
                if (workValues[2] <= 0.0f && ++workCounters[3] >= 40) {
                    workCounters[3] = 0;
                    workValues[2] = 10.0f;
                }
            }
            if (contactState != 0 && ++workCounters[1] > 14) {
                workCounters[1] = 0;
                contactState = 0;
                remainingHits = 1;
            }
            if (OwnerDown(fighter) || P(1) > 1280.0f) {
                workCounters[0] = 1;
                remainingHits = 0;
                SetScale(4.0f);
            }
        } else {
            remainingHits = 0;
            SetScale(scaleX * 0.9f);
            if (FadeOut(10)) return;
        }
    }
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(4)) End();
}

// 940: a beam line swings once round into place and widens, then fires
// pairs of shots sideways along itself, farther out every n-th tick (n by
// level); the shots burst on contact or the floor.
void ZimoraObject::UpdateBeam940() {
    const int32_t s = Sequence();
    int16_t& spent = workCounters[0];
    const auto fade = [this] {
        remainingHits = 0;
        scaleY *= 0.9f;
        return FadeOutToBlue(5);
    };
    if (s == 1) {
        if (OwnerDown(fighter)) spent = 1;
        if (spent == 0) {
            scaleX = (1.0f - workValues[0]) * 15.0f;
            workValues[0] *= 0.95f;
            rotationZ = (1.0f - workValues[1]) * 360.0f + P(0);
            workValues[1] *= 0.92f;
            if (actionTicks > 59) {
                scaleY += 0.05f;
                if (scaleY >= 2.0f) {
                    scaleY = 2.0f;
                    spent = 0;
                    NextSequence();
                    remainingHits = 1;
                    return;
                }
            }
        } else if (fade()) {
            return;
        }
    } else if (s == 2) {
        CountHitAndRearm(0);
        CountGuardAndRearm(0);
        if (spent != 0 && fade()) return;
        if (OwnerDown(fighter)) spent = 1;
        static constexpr int32_t kEvery[4] = {20, 10, 8, 6};
        const int32_t t = actionTicks;
        const float d = static_cast<float>(t - 20) * 10.0f;
        if (t >= 30 && t % kEvery[MatchLevel()] == 0 && d <= 1480.0f) {
            if (fighter) fighter->PlayCharacterSe(2);
            const float px = x + CosDeg(-rotationZ) * d;
            const float py = y + SinDeg(-rotationZ) * d;
            const float side = 90.0f + P(1) / 2.0f;
            SpawnWith(940, px, py, facing, 1, {rotationZ + side, 3.0f, 3.0f}, 3);
            SpawnWith(940, px, py, facing, 1, {rotationZ - side, 3.0f, 3.0f}, 3);
            SpawnWith(940, px, py, facing, 1, {0.0f, 0.0f, 4.0f}, 3);
        }
        if (t > 89) spent = 1;
    } else if (s == 3) {
        scaleX += 0.01f;
        if (contactState != 0 || y <= 0.0f || OwnerDown(fighter)) {
            SetScale(2.0f);
            SelectSequence(4);
            return;
        }
        Move();
        if (EndOutside(-200.0f, 1480.0f, -150.0f, 1100.0f)) return;
    } else if (s == 4 || s == 5) {
        SetScale(s == 4 ? scaleX * 0.9f : scaleX + 0.2f);
        if (FadeOutToBlue(10)) return;
    }
    AdvanceOrEnd();
}

// 857 and 930, the orbit spell of her spell card 207 and of the story: a
// centre that grows and sends rays in from 1280 away (at ticks 40, 45 and 50
// for the spell card, by match level for the story), each ray firing its
// beam through the centre when its delay is up. Everything ends or fades as
// soon as she is down.
void ZimoraObject::UpdateOrbitSpell() {
    const bool story = actionId == 930;
    const bool down = OwnerDown(fighter);
    const int32_t s = Sequence();
    const int32_t t = actionTicks;
    if (s == 0) {
        if (down) {
            End();
            return;
        }
        rotationZ += 3.0f;
        if (t >= 80) {
            SetScale(scaleX + 0.2f);
            if (FadeOutToBlue(25)) return;
        } else {
            if (t % 6 == 0) SpawnWith(actionId, x, y, facing, 1, {rotationZ, scaleX, 3.0f}, 3);
            const int32_t level = MatchLevel();
            const int32_t firstRay = !story ? 40 : level == 0 ? 50 : level == 1 ? 45 : 40;
            if (t >= firstRay && t <= 50 && t % 5 == 0) {
                const float r = RandomFloat(360);
                SpawnWith(actionId, x + static_cast<float>(facing) * 1280.0f * CosDeg(180.0f - r),
                          y + 1280.0f * SinDeg(180.0f - r), facing, 1,
                          {r, static_cast<float>(80 - t), 1.0f}, 3);
                if (fighter) fighter->PlayCharacterSe(22);
            }
            SetScale(1.0f - workValues[0]);
            workValues[0] *= 0.9f;
        }
    } else if (s == 1) {
        if (down) {
            End();
            return;
        }
        scaleX = (18.0f - workValues[0]) * 2.0f;
        scaleY *= 0.95f;
        workValues[0] *= 0.8f;
        const uint32_t green = color >> 8 & 0xFFu, red = color >> 16 & 0xFFu;
        const uint32_t g = green < 3 ? 0 : green - 3, rd = green < 3 ? 0 : red < 3 ? 0 : red - 3;
        color = (color & 0xFF0000FFu) | rd << 16 | g << 8;
        if (t == TruncToInt32(P(1))) {
            SpawnWith(actionId, x, y, facing, 1, {P(0), 80.0f, 2.0f}, 3);
            if (!story && fighter) fighter->PlayCharacterSe(23);
        }
        if (scaleY <= 0.005f) {
            End();
            return;
        }
    } else if (s == 2) {
        if (down && t < 40) {
            actionTicks = 40;
            remainingHits = 0;
        }
        VelocityFromParameters();
        scaleX += 0.75f;
        if (!story) scaleX = std::min(scaleX, 36.0f);
        scaleY *= 0.98f;
        if (actionTicks >= 40) {
            remainingHits = 0;
            if (FadeOutToBlue(5)) return;
        }
        Move();
    } else if (s == 3 || s == 5) {
        rotationZ -= s == 3 ? 3.0f : 6.0f;
        SetScale(scaleX + (s == 3 ? 0.1f : 0.15f));
        if (FadeOutToBlue(s == 3 ? 10 : 20)) return;
    }
    AdvanceOrEnd();
}

namespace {

bool InRisingGap(const Zimora* z) { return z && (z->actionId == 720 || z->actionId == 721); }

}  // namespace

void ZimoraObject::StartRisingGap910() {
    SelectParameterSequence();
    const int32_t s = Sequence();
    const float ownerY = fighter ? fighter->y : y;
    const auto gapMask = [this, ownerY] {
        SetMaskSprite(992);
        PlaceMask(*this, x, ownerY, 1.0f, facing);
        if (maskSprite) {
            maskSprite->scaleX = 10.0f;
            maskSprite->scaleY = 2.0f;
        }
    };
    if (s == 0) {
        gapMask();
    } else if (s == 4) {
        StartSpinDebris();
    } else if (s == 5) {
        SetMaskSprite(992);
        PlaceMask(*this, x, y, 2.0f, facing);
    } else if (s == 9 || s == 10) {
        centreX = 0.0f;
        centreY = 135.0f;
        remainingHits = 1;
        if (s == 9) {
            speedX = 0.0f;
            speedY = 20.0f;
        }
        workValues[0] = s == 9 ? -230.0f : -250.0f;
        gapMask();
        SpawnWith(910, x, y + 130.0f, facing, 1, {0.0f, 0.0f, 0.0f}, 3, true);
    } else if (s == 12 || s == 13) {
        VelocityFromParameters();
        if (s == 12) remainingHits = 1;
        SetScale(RandomFloat(6) * 0.1f + 0.75f);
        if (s == 12)
            for (int32_t i = 0; i < 3; ++i) {
                const float a = -10.0f - RandomFloat(80);
                const float v = RandomFloat(8) + 5.0f;
                SpawnWith(910, x, y, facing, 1, {a, v, 13.0f}, 3);
            }
    }
}

// 910, the gaps of her story's rising gap (720, 721): the gap under her, the
// gaps that stand on her, the debris, and the carriers that lift her and
// let her go into the fall (sequence 2 of her action).
void ZimoraObject::UpdateRisingGap910() {
    const int32_t s = Sequence();
    Zimora* z = fighter;
    const bool ownerIn = InRisingGap(z);
    const auto carry = [this, z](float releaseGravity) {
        workValues[0] += speedY;
        y = z->y + workValues[0];
        z->rotationZ = rotationZ;
        if (workValues[0] <= 0.0f) return false;
        z->SelectSequence(2);
        z->x = x;
        z->y = y;
        z->speedY = speedY;
        z->gravity = releaseGravity;
        End();
        return true;
    };
    if (s == 0) {
        if (z && z->hitStop == 0) rotationZ += 20.0f;
        const AttackObject* from = objectParent ? static_cast<AttackObject*>(objectParent) : z;
        if (!objectParent) ReleaseMaskSprite();
        if (from) {
            x = from->x + static_cast<float>(facing) * from->speedX;
            y = from->y + 130.0f + from->speedY;
        }
        if (!objectParent) {
            if (!ownerIn) {
                End();
                return;
            }
            if (z->sequenceIndex == 3 && FadeOut(20)) return;
        }
    } else if (s == 1 || s == 6) {
        if (ownerIn) {
            x = z->x;
            y = z->y;
        }
    } else if (s == 2) {
        if (z) {
            x = z->x;
            y = z->y;
        }
        if (!ownerIn || z->sequenceIndex != 0) NextSequence();
    } else if (s == 4) {
        if (SpinDebrisStep()) return;
    } else if (s == 5) {
        speedY = -20.0f;
        if (z) x = z->x;
        if (!z || y <= z->y - 230.0f) {
            End();
            return;
        }
        y += speedY;
    } else if (s == 7) {
        if (ownerIn) {
            x = z->x;
            y = GetGroundHeight();
        }
        if (!ownerIn || z->sequenceIndex > 1) NextSequence();
    } else if (s == 9 || s == 11) {
        if (!z || (s == 11 && z->actionId != 721)) {
            End();
            return;
        }
        x = z->x;
        speedY -= 0.3f;
        rotationZ -= 40.0f;
        if (maskSprite) {
            maskSprite->y = GetGroundHeight();
            if (s == 11) maskSprite->x = x;
        }
        if (carry(s == 9 ? 0.3f : 1.0f)) return;
    } else if (s == 10) {
        if (!z || z->actionId != 721) {
            End();
            return;
        }
        x = z->x;
        y = z->y + workValues[0];
        if (maskSprite) {
            maskSprite->x = x;
            maskSprite->y = GetGroundHeight();
        }
        workValues[0] = std::min(workValues[0] + 20.0f, -115.0f);
        if (z->hitStop == 0) rotationZ -= 40.0f;
        ThrowDebris910();
        if (z->sequenceIndex == 1 && z->frameIndex == 2) {
            NextSequence();
            speedY = 17.5f;
        }
    } else if (s == 12 || s == 13) {
        int16_t& spent = workCounters[0];
        if (s == 12 && spent == 0 &&
            (contactState != 0 || OwnerDown(z) || (y <= 0.0f && speedY < 0.0f))) {
            SetScale(3.0f);
            spent = 1;
        }
        speedY -= 0.15f;
        Move();
        if (s == 13 || spent == 1) {
            SetScale(scaleX * 0.9f);
            if (FadeOutToBlue(10)) return;
        }
        if (x < -50.0f || x > 1330.0f) {
            End();
            return;
        }
    }
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(4) || EnteredSequence(9)) End();
}

// While she holds frame 1 of her dash (721's sequence 1) the carrier throws
// debris ahead, every 6th, 4th or 2nd tick by match level (none at level 0).
void ZimoraObject::ThrowDebris910() {
    const Zimora* z = fighter;
    const int32_t level = MatchLevel();
    if (level == 0 || z->sequenceIndex != 1 || z->frameIndex != 1) return;
    static constexpr int32_t kEvery[4] = {0, 6, 4, 2};
    static constexpr uint32_t kRange[4] = {0, 50, 80, 100};
    static constexpr float kBase[4] = {0.0f, 5.0f, 8.0f, 10.0f};
    if (actionTicks % kEvery[level] != 0) return;
    const float a = -50.0f - RandomFloat(50);
    const float v = RandomFloat(kRange[level]) * 0.1f + kBase[level];
    SpawnWith(910, x + 150.0f * static_cast<float>(facing), z->y, facing, 1, {a, v, 12.0f}, 3);
}
