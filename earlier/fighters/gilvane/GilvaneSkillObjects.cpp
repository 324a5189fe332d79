// Gilvane's skill-card objects 810..831: the orbs of skill 1, the pillars
// and mines of skill 2, the shield of skill 3, the halos, discs and comets
// of skill 4 and the columns of skill 5.
#include <algorithm>

#include "common/fighters/gilvane/GilvaneSteps.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/gilvane/Gilvane.h"
#include "engine/MathUtil.h"

namespace dorna {

using content::In;

namespace {

// The object whose first frame is the stencil mask of her objects.
constexpr int16_t kMaskAction = 990;

}  // namespace

// A fresh mask at (mx, my) with the object's facing.
void GilvaneObject::PlaceMask(float mx, float my, float sx, float sy) {
    SetMaskSprite(kMaskAction);
    if (MaskSprite* m = maskSprite.get()) {
        m->facing = facing;
        m->scaleX = sx;
        m->scaleY = sy;
        m->x = mx;
        m->y = my;
    }
}

void GilvaneObject::MoveMask(float mx, float my) {
    if (MaskSprite* m = maskSprite.get()) {
        m->x = mx;
        m->y = my;
    }
}

// ---- Start values -----------------------------------------------------------------

bool GilvaneObject::StartSkillObject() {
    const int16_t id = actionId;
    if (!In(id, 810, 831) || id == 820) return false;
    const float p0 = Parameter(0);
    auto select = [this] {
        const int32_t s = ParameterSequence();
        if (s > 0) SelectSequence(s);
    };
    auto offsetsToOwner = [this] {
        if (const Gilvane* o = Owner()) {
            workValues[0] = x - o->x;
            workValues[1] = y - o->y;
        }
    };
    switch (id) {
        case 810:
            remainingHits = 1;
            rotationZ = p0;
            skillSlot = 0;
            select();
            if (sequenceIndex == 0 || sequenceIndex == 6) Spawn(810, {p0, 0.0f, 4.0f});
            if (sequenceIndex == 0 || sequenceIndex == 1 || sequenceIndex == 6) Velocity();
            if (sequenceIndex == 5) {
                RandomSize(0.8f, 0.01f, 70);
                workValues[0] = 3.0f - RandomFloat(6);
            }
            return true;
        case 811:
            remainingHits = 1;
            rotationZ = p0;
            skillSlot = 5;
            select();
            if (sequenceIndex == 0) {
                RandomSpin();
                Velocity();
                workValues[0] = RandomFloat(10) - 5.0f;
            }
            return true;
        case 815:
            workValues[0] = 0.5f;
            rotationZ = p0;
            skillSlot = 1;
            select();
            if (sequenceIndex == 0) {
                scaleY = 1.75f;
                remainingHits = 3;
                PlaceMask(x, GetGroundHeight(), 1.0f, 1.0f);
                speedY = 60.0f;
                contactState = 0;
            } else if (sequenceIndex == 3) {
                rotationX = 85.0f;
            } else if (sequenceIndex == 5) {
                RandomSpin();
                RandomSize(1.0f, 0.01f, 50);
                Velocity();
            }
            return true;
        case 816:
            skillSlot = 6;
            select();
            if (sequenceIndex == 0 || sequenceIndex == 3) {
                SetScale(0.1f);
                remainingHits = 1;
                Velocity();
                workValues[0] = speedX;
                workValues[1] = speedY;
                speedX = speedY = 0.0f;
            } else if (sequenceIndex == 2) {
                RandomSpin();
                RandomSize(1.0f, 0.01f, 75);
                Velocity();
            } else if (sequenceIndex == 5 || sequenceIndex == 6) {
                RandomSize(0.9f, 0.01f, 30);
                Velocity();
                remainingHits = 1;
            }
            return true;
        case 821:
            skillSlot = 7;
            select();
            switch (sequenceIndex) {
                case 1:
                    SetAlpha(0);
                    SetScale(3.0f);
                    break;
                case 2: rotationZ = p0; break;
                case 3:
                case 8: remainingHits = 1; break;
                case 5: RandomSize(0.5f, 0.01f, 100); break;
                case 7:
                    RandomSpin();
                    RandomSize(1.0f, 0.01f, 50);
                    break;
                case 9:
                    RandomSpin();
                    rotationY = RandomFloat(150) - 75.0f;
                    rotationX = RandomFloat(150) - 75.0f;
                    break;
                default: break;
            }
            return true;
        case 822:
            remainingHits = 3;
            PlaceMask(x, 0.0f, 1.0f, 1.0f);
            return true;
        case 823:
            remainingHits = 1;
            SetScale(2.0f);
            return true;
        case 825:
            rotationZ = p0;
            skillSlot = 3;
            select();
            if (sequenceIndex == 0) {
                SetAlpha(0);
                offsetsToOwner();
                Spawn(825, {p0, 40.0f, 2.0f});
            } else if (sequenceIndex == 2) {
                SetAlpha(0);
                offsetsToOwner();
                remainingHits = 1;
            }
            return true;
        case 826:
            skillSlot = 8;
            select();
            if (sequenceIndex == 0) {
                Velocity();
                const int32_t level = OwnerLevel(8);
                remainingHits = static_cast<int8_t>(level >= 4 ? 5 : level >= 2 ? 4 : 3);
                Spawn(826, {rotationZ, 0.0f, 1.0f}, true);
            } else if (sequenceIndex == 2) {
                rotationZ = p0;
            }
            return true;
        case 827:
            rotationZ = p0;
            skillSlot = 13;
            select();
            if (sequenceIndex == 0) {
                speedY = 5.0f;
                remainingHits = 1;
                Spawn(827, {rotationZ, 0.0f, 3.0f}, true);
                PlaceMask(x, GetGroundHeight(), 3.0f, 2.0f);
            }
            return true;
        case 830:
            skillSlot = 4;
            select();
            switch (sequenceIndex) {
                case 0:
                    PlaceMask(x, GetGroundHeight(), 1.0f, 1.0f);
                    speedY = 60.0f;
                    remainingHits = 1;
                    for (int spoke = 0; spoke < 6; ++spoke) {
                        const float a = static_cast<float>(spoke * 60) + RandomFloat(40) - 20.0f;
                        Spawn(830, {a, 15.0f, 3.0f, 0.0f});
                    }
                    break;
                case 2:
                    remainingHits = 1;
                    workValues[0] = RandomFloat(10) - 5.0f;
                    RandomSpin();
                    Velocity();
                    RandomSize(1.0f, 0.01f, 25);
                    break;
                case 3:
                    RandomSpin();
                    RandomSize(0.7f, 0.01f, 60);
                    break;
                case 4:
                    RandomSpin();
                    RandomSize(0.5f, 0.1f, 10);
                    break;
                case 5:
                    workValues[0] = RandomFloat(14) - 7.0f;
                    RandomSpin();
                    Velocity();
                    RandomSize(0.5f, 0.01f, 100);
                    break;
                default: break;
            }
            return true;
        case 831:
            skillSlot = 9;
            select();
            if (sequenceIndex == 0 || sequenceIndex == 3) {
                const bool high = sequenceIndex == 3;
                remainingHits = 1;
                const float top = y + (high ? 480.0f : 320.0f);
                PlaceMask(x, top, high ? 3.0f : 2.0f, high ? 3.0f : 2.0f);
                speedY = 80.0f;
                for (int spoke = 0; spoke < 6; ++spoke) {
                    const float a = static_cast<float>(spoke * 60) + RandomFloat(40) - 20.0f;
                    SpawnAt(831, x, top, {a, 15.0f, 1.0f});
                }
            } else if (sequenceIndex == 1 || sequenceIndex == 2) {
                RandomSpin();
                RandomSize(0.7f, 0.01f, 60);
                workValues[0] = RandomFloat(10) - 5.0f;
            }
            return true;
        default: return true;  // the other ids of the range only clear their work
    }
}

// ---- Update dispatch ---------------------------------------------------------------

bool GilvaneObject::UpdateSkillObject() {
    switch (actionId) {
        case 810: UpdateOrb810(); return true;
        case 811: UpdateOrb811(); return true;
        case 815: UpdatePillar815(); return true;
        case 816: UpdateMine816(); return true;
        case 821: UpdateShield821(); return true;
        case 825: UpdateHalo825(); return true;
        case 826: UpdateDisc826(); return true;
        case 827: UpdateComet827(); return true;
        case 830: UpdateColumn830(); return true;
        case 831: UpdateColumn831(); return true;
        default: return false;
    }
}

// ---- 810: skill 1, first version -------------------------------------------------

// On contact or at the ground: a flash and a ring, and the shot is gone.
bool GilvaneObject::BurstAtGround810() {
    if (contactState == 0 && GetGroundHeight() < y) return false;
    if (Gilvane* o = Owner()) o->PlayCharacterSe(4);
    Spawn(810, {0.0f, 0.0f, 2.0f});
    Spawn(810, {0.0f, 0.0f, 3.0f});
    End();
    return true;
}

void GilvaneObject::UpdateOrb810() {
    if (LostClash()) return;
    auto spark = [this] {
        if (actionTicks % 6 != 0) return;
        const float a = RandomFloat(360);
        const float v = 0.1f * RandomFloat(50);
        const float sx = x + RandomFloat(100) - 50.0f;
        SpawnAt(810, sx, y + RandomFloat(100) - 50.0f, {a, v, 5.0f});
    };
    switch (sequenceIndex) {
        case 0:
        case 1:
            if (OwnerBreak(0, 3, 5)) return;
            if (sequenceIndex == 0) spark();
            CountGrazeAndRearm(0);
            CountClashAndRearm(sequenceIndex == 0 ? 10 : 3);
            if (BurstAtGround810()) return;
            break;
        case 2:
            Grow(-0.01f);
            if (actionTicks > 10) {
                if (Fade(10, 11)) return;
                if (Byte(0) > 20) Tint(20, kBlue | kGreen);
            }
            break;
        case 3:
            Grow(0.1f * CosDegInt(3 * actionTicks));
            if (Byte(8) > 10) Tint(10, kBlue | kGreen);
            if (actionTicks > 10) {
                if (Fade(15, 16)) return;
            }
            break;
        case 5:
            rotationZ += workValues[0];
            workValues[0] *= 0.92f;
            Grow(0.05f);
            if (Fade(8)) return;
            Tint(8, kGreen | kBlue);
            speedY += 0.1f;
            break;
        case 6: {
            if (OwnerBreak(0, 3, 5)) return;
            if (OwnerLevel(0) > 3) {
                if (actionTicks % 5 == 0) {
                    const float e = 6.0f * static_cast<float>(actionTicks);
                    const int8_t back = static_cast<int8_t>(-facing);
                    const float up[3] = {70.0f * SinDeg(e) - rotationZ, 15.0f, 7.0f};
                    SpawnObject(810, x, y + 50.0f * SinDeg(e), back, 1, up, 3);
                    const float down[3] = {-70.0f * SinDeg(e), 15.0f, 7.0f};
                    SpawnObject(810, x, y + 50.0f * SinDeg(-e), back, 1, down, 3);
                }
            } else {
                spark();
            }
            CountGrazeAndRearm(0);
            CountClashAndRearm(10);
            if (BurstAtGround810()) return;
            break;
        }
        case 7:
            Grow(0.005f);
            Velocity();
            SetParameter(1, Parameter(1) * 0.95f);
            if (actionTicks > 14) {
                remainingHits = 0;
                if (Fade(10)) return;
                Tint(10, kGreen | kBlue);
            }
            break;
        default: break;
    }
    if (LeftArea()) return;
    Move();
    if (!Advance()) EntryEnd(3);
}

// ---- 811: skill 1, second version ------------------------------------------------

void GilvaneObject::UpdateOrb811() {
    if (LostClash()) return;
    if (sequenceIndex != 0) {
        Advance();
        return;
    }
    const int32_t half = TruncToInt32(20.0f * scaleX);
    SetHitRect(-half, -half, half, half, 0, 0, 0);
    if (OwnerBreak(0, 0, 2)) return;
    SlowTo(0.25f, 1.0f);
    speedY = std::min(speedY + 0.2f, 4.0f);
    rotationZ += workValues[0];
    workValues[0] *= 0.95f;
    if (actionTicks > 44 || remainingHits < 1) {
        remainingHits = 0;
        if (Byte(8) >= 10) {
            Tint(10, kGreen | kBlue);
        } else if (Fade(10)) {
            return;
        }
    } else {
        Grow(0.05f);
    }
    Move();
    Advance();
}

// ---- 815: skill 2, first version: a pillar ----------------------------------------

void GilvaneObject::UpdatePillar815() {
    const float ground = GetGroundHeight();
    switch (sequenceIndex) {
        case 0: {
            if (speedY > 0.0f) speedY = std::max(speedY - 2.0f, 0.0f);
            if (BreakOnOwnerHit(0, 0, 0)) {
                NextSequence();
                remainingHits = 0;
                break;
            }
            if (actionTicks % 15 == 0) {
                SpawnAt(815, x, ground, {0.0f, 0.0f, 2.0f}, 1);
                SpawnAt(815, x, ground, {0.0f, 0.0f, 3.0f}, -1);
            }
            CountGrazeAndRearm(0);
            if (remainingHits > 0) ManualRearm(workCounters[1], 15);
            const Gilvane* o = Owner();
            const bool again = o && (o->actionId == 520 || o->actionId == 521) &&
                               o->sequenceIndex == 0 && o->frameIndex == 0;
            if (actionTicks > 10 * OwnerLevel(1) + 50 || again) {
                NextSequence();
                remainingHits = 0;
            }
            break;
        }
        case 2:
            scaleX += 0.05f;
            if (workValues[0] > 0.0f) {
                workValues[0] -= 0.1f;
            } else {
                workValues[0] = 0.0f;
                if (Fade(5)) return;
            }
            scaleY = (scaleY + workValues[0]) * 0.98f;
            break;
        case 1:
            if (gilvane_steps::Collapse815(*this)) return;
            break;
        case 3:
            Grow(0.025f);
            if (Fade(10)) return;
            break;
        case 5:
            if (gilvane_steps::Debris815(*this)) return;
            break;
        case 4:
            if (OwnerBreak(0, 0, 0)) return;
            speedX = speedY = 0.0f;
            if (actionTicks % 10 == 0) SpawnAt(815, x, ground, {0.0f, 0.0f, 3.0f}, -1);
            if (static_cast<float>(actionTicks) > Parameter(1)) {
                if (Gilvane* o = Owner()) o->PlayCharacterSe(5);
                SpawnAt(815, x, ground - 800.0f, {0.0f, 0.0f, 0.0f}, -1);
                for (int i = 0; i < 6; ++i) {
                    const float a = -60.0f - RandomFloat(60);
                    SpawnAt(815, x, ground, {a, 10.0f + RandomFloat(5), 5.0f}, -1);
                }
                End();
                return;
            }
            break;
        default: break;
    }
    Move();
    if (!Advance()) EntryEnd(2);
}

// ---- 816: skill 2, second version: a floating mine --------------------------------

// Twelve shards about the mine at speed base + r(spread); the first ring
// of the timed explosion lies without the facing.
void GilvaneObject::ShardRing816(float base, uint32_t spread, bool mirrored) {
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(30 * i) + RandomFloat(20);
        const float v = base + RandomFloat(spread);
        const float dx = 60.0f * CosDeg(-a) * (mirrored ? static_cast<float>(facing) : 1.0f);
        SpawnAt(816, x + dx, y + 60.0f * SinDeg(-a), {a, v, 2.0f});
    }
}

void GilvaneObject::Explode816() {
    if (Gilvane* o = Owner()) o->PlayCharacterSe(13);
    ShardRing816(10.0f, 5, false);
}

void GilvaneObject::UpdateMine816() {
    if (LostClash()) return;
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 3) {
        speedX = workValues[0];
        speedY = 2.0f * SinDegInt(2 * actionTicks) + workValues[1];
        workValues[0] *= 0.98f;
        workValues[1] *= 0.98f;
        if (frameIndex == 0) SetScale(std::min(scaleX + 0.1f, 1.0f));
        if (frameIndex == 1 && ++workCounters[4] > 179) {
            Explode816();
            if (s == 3 || OwnerLevel(6) >= 2) {
                const int n = s == 0 ? 6 : 8;
                const int step = s == 0 ? 60 : 45;
                const float seq = s == 0 ? 5.0f : 6.0f;
                for (int i = 0; i < n; ++i) {
                    const float a = static_cast<float>(step * i) + RandomFloat(40);
                    const float v = 10.0f + RandomFloat(15);
                    SpawnAt(816, x + 60.0f * CosDeg(-a) * static_cast<float>(facing),
                            y + 60.0f * SinDeg(-a), {a, v, seq});
                }
            }
            End();
            return;
        }
        if (health < 0) {
            if (Gilvane* o = Owner()) o->PlayCharacterSe(13);
            NextSequence();
            ShardRing816(3.0f, 5, true);
            speedX = speedY = 0.0f;
            return;
        }
    } else if (s == 2) {
        if (actionTicks > 19 && Fade(10)) return;
        speedY -= 0.25f;
        speedX *= 0.98f;
    } else if (s == 5 || s == 6) {
        if (frameIndex == 0) {
            if (OwnerBreak(0, 0, 4)) return;
            const Gilvane* o = Owner();
            if ((o && o->health < 1) || contactState != 0) {
                NextFrame();
                return;
            }
        } else {
            speedX = speedY = 0.0f;
            Grow(0.2f);
            if (Fade(20)) return;
        }
        Velocity();
        SetParameter(1, std::max(Parameter(1) * 0.9f, s == 5 ? 3.0f : 6.0f));
        if (LeftArea(1380.0f, -100.0f, 1000.0f, -200.0f)) return;
    } else {
        Grow(0.2f);
        if (Fade(20)) return;
    }
    Move();
    if (Advance()) return;
    if (EnteredSequence(1) || EnteredSequence(4)) {
        Explode816();
        End();
        return;
    }
    EntryEnd(2);
}

// ---- 821: skill 3, second version: the shield --------------------------------------

// Eight sparks along the ground, in front or behind by their angle.
void GilvaneObject::GroundSparks821() {
    const float ground = GetGroundHeight();
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(45 * i) + RandomFloat(20);
        SpawnAt(821, x, ground, {a, 15.0f, 7.0f}, a <= 180.0f ? 1 : -1);
    }
}

void GilvaneObject::UpdateShield821() {
    if (LostClash()) return;
    switch (sequenceIndex) {
        case 0: {
            FollowOwner(100.0f, 110.0f);
            rotationZ += 5.0f;
            if (actionTicks % 5 == 0) {
                const float a = RandomFloat(360);
                Spawn(821, {a, 15.0f, 2.0f}, true);
            }
            if (actionTicks % 20 == 0)
                Spawn(821, {static_cast<float>(actionTicks), 0.0f, 1.0f}, true);
            const Gilvane* o = Owner();
            const bool inShield = o && (o->actionId == 545 || o->actionId == 546);
            if (inShield && o->sequenceIndex == 2) {
                Spawn(821, {0.2f, 5.0f, 4.0f});
                Spawn(821, {0.4f, 7.0f, 4.0f});
                Spawn(821, {0.6f, 9.0f, 4.0f});
                Spawn(821, {0.0f, 100.0f, 3.0f});
                Owner()->PlayCharacterSe(15);
                GroundSparks821();
                End();
                return;
            }
            if (!inShield || o->sequenceIndex == 3) {
                Spawn(821, {0.2f, 0.0f, 4.0f});
                End();
                return;
            }
            break;
        }
        case 1:
            if (!OnParent()) return;
            rotationZ -= 5.0f;
            Grow(-0.1f);
            if (Alpha() <= 245) SetAlpha(static_cast<uint8_t>(Alpha() + 10));
            if (scaleX < 0.1f) {
                End();
                return;
            }
            break;
        case 2:
            Velocity();
            if (Fade(15)) return;
            Move();
            break;
        case 3: {
            Velocity();
            if (OwnerBreak(0, 3, 7)) return;
            Spawn(821, {RandomFloat(360), 2.0f, 5.0f});
            const float back = RandomFloat(360);
            SpawnAt(821, x - 50.0f * static_cast<float>(facing), y, {back, 1.0f, 5.0f});
            const bool clash = contactState == 4 || contactState == 8;
            if (OwnerLevel(7) > 2 && clash) {
                Spawn(821, {0.0f, 0.5f, 6.0f});
                Spawn(821, {40.0f, OwnerLevel(7) > 3 ? 30.0f : 15.0f, 8.0f});
                for (int i = 0; i < 3; ++i) Spawn(821, {40.0f, 3.0f, 9.0f});
                GroundSparks821();
                End();
                return;
            }
            if (contactState != 0) {
                Spawn(821, {0.0f, 0.5f, 6.0f});
                GroundSparks821();
                End();
                return;
            }
            Move();
            break;
        }
        case 4:
            SetVelocityFromAngle(0.0f, Parameter(1));
            Grow(Parameter(0));
            SetParameter(0, Parameter(0) * 0.9f);
            SetParameter(1, Parameter(1) * 0.9f);
            if (Fade(5)) return;
            Move();
            break;
        case 5:
            Velocity();
            SetParameter(1, Parameter(1) * 0.98f);
            if (Fade(5)) return;
            Move();
            break;
        case 6:
            rotationZ += 20.0f;
            Grow(Parameter(1));
            SetParameter(1, Parameter(1) * 0.9f);
            if (Fade(10)) return;
            Move();
            break;
        case 7:
            Velocity();
            SetParameter(1, Parameter(1) * 0.95f);
            Grow(0.005f);
            if (actionTicks > 9 && Fade(5)) return;
            x += static_cast<float>(facing) * speedX;
            y += 0.2f * speedY;
            break;
        case 8:
            x += static_cast<float>(facing) * Parameter(1);
            SetParameter(1, std::max(Parameter(1) * 0.85f, 0.5f));
            if (frameIndex > 0) {
                End();
                return;
            }
            if (static_cast<float>(actionTicks) >= Parameter(0)) {
                NextFrame();
                return;
            }
            if (actionTicks % 15 == 0) Spawn(821, {0.0f, 3.0f, 9.0f});
            CountGrazeAndRearm(0);
            CountClashAndRearm(0);
            break;
        case 9:
            SetScale(4.0f - Parameter(1));
            SetParameter(1, Parameter(1) * 0.95f);
            rotationZ -= 27.0f;
            if (actionTicks >= 5 && Fade(10)) return;
            break;
        default: break;
    }
    if (LeftArea()) return;
    if (!Advance()) EntryEnd(1);
}

// ---- 825: skill 4, first version: halos and their homing shots --------------------

// The halo keeps its place by her while it is shown.
void GilvaneObject::KeepOffset() {
    if (const Gilvane* o = Owner()) {
        x = o->x + workValues[0];
        y = o->y + workValues[1];
    }
}

void GilvaneObject::UpdateHalo825() {
    if (LostClash()) return;
    Gilvane* o = Owner();
    const bool ownerIn = o && (o->actionId == 560 || o->actionId == 561);
    switch (sequenceIndex) {
        case 0:
        case 2: {
            const bool charging = sequenceIndex == 2;
            if (BreakOnOwnerHit(0, charging ? 1 : 0, charging ? 2 : 0)) {
                if (charging) {
                    End();
                    return;
                }
                workCounters[0] = 2;
            }
            if (!ownerIn) workCounters[0] = 2;
            if (o && o->ActionCounter1() == 2) {
                if (charging) {
                    Spawn(825, {Parameter(0), 0.0f, 1.0f});
                    NextSequence();
                    SetAlpha(255);
                    return;
                }
                workCounters[0] = 2;
            }
            if (workCounters[0] <= 1) KeepOffset();
            if (workCounters[0] == 0) {
                if (Alpha() > 235) {
                    SetAlpha(255);
                    workCounters[0] = 1;
                } else {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 20));
                }
            } else if (workCounters[0] == 1) {
                if (Fade(5)) return;
            } else if (charging) {
                if (Alpha() <= 19) {
                    End();
                    return;
                }
                SetAlpha(static_cast<uint8_t>(Alpha() - 20));
            } else if (Fade(10)) {
                return;
            }
            break;
        }
        case 1:
            Grow(0.15f);
            if (Fade(10)) return;
            break;
        case 4:
            if (gilvane_steps::Trail825(*this)) return;
            break;
        case 3:
            CountGrazeAndRearm(0);
            if (OwnerBreak(0, 1, 2)) return;
            if (remainingHits > 0) {
                SpawnAt(825, x, y, {Parameter(0), 0.0f, 4.0f}, -1);
            } else {
                scaleY *= 0.9f;
                scaleX += 0.1f;
                if (Fade(15)) return;
                SetParameter(1, Parameter(1) * 0.95f);
            }
            SetVelocityFromAngle(Parameter(0), (0.5f * CosDeg(Parameter(0)) + 0.5f) * Parameter(1));
            if (workCounters[0] == 0 && o) {
                const bool struck = contactState == 1 || contactState == 2 || contactState == 7;
                if (struck && o->Level(103) >= 4) {
                    o->objectSignal = 2;
                    workCounters[0] = 1;
                }
                if (workCounters[0] == 0 && o->objectSignal != 0) {
                    SelectSequence(5);
                    remainingHits = 0;
                    contactState = 0;
                    speedX = speedY = 0.0f;
                    return;
                }
            }
            Move();
            break;
        case 5:
            if (frameIndex == 0) {
                rotationZ += 35.0f;
            } else {
                SetVelocityFromAngle(workValues[2], workValues[1]);
                workValues[1] += 2.0f;
                SpawnAt(825, x, y, {workValues[2], 0.0f, 4.0f}, -1);
            }
            Move();
            break;
        default: break;
    }
    if (LeftArea()) return;
    if (Advance()) return;
    if (sequenceIndex == 5 && frameTimer == 0 && frameIndex == 1 && opponent) {
        const float aim =
            -Atan2Deg(opponent->y + 100.0f - y, (opponent->x - x) * static_cast<float>(facing));
        workValues[2] = rotationZ = aim;
        workValues[1] = 20.0f;
        remainingHits = 1;
        contactState = 0;
    }
}

// ---- 826: skill 4, second version: a bouncing disc ----------------------------------

void GilvaneObject::UpdateDisc826() {
    if (LostClash()) return;
    switch (sequenceIndex) {
        case 0:
            rotationZ += 60.0f;
            if (OwnerBreak(0, 1, 5)) return;
            if (actionTicks % 5 == 0) SpawnAt(826, x, y, {rotationZ, 0.0f, 2.0f}, -1);
            if (y <= 0.0f && speedY < 0.0f) speedY = -speedY;
            CountGrazeAndRearm(0);
            if (remainingHits < 1) {
                End();
                return;
            }
            contactState = 0;
            Move();
            break;
        case 1:
            if (!OnParent()) return;
            rotationZ = parent->rotationZ;
            break;
        case 2:
            rotationZ += 60.0f;
            Grow(0.05f);
            if (Byte(16) >= 25)
                Tint(25, kRed | kGreen);
            else if (Fade(25))
                return;
            break;
        default: break;
    }
    if (LeftArea()) return;
    if (!Advance()) EntryEnd(1);
}

// ---- 827: skill 4, third version: a comet through its mask --------------------------

void GilvaneObject::UpdateComet827() {
    if (LostClash()) return;
    const float ground = GetGroundHeight();
    switch (sequenceIndex) {
        case 0:
            speedY = std::max(speedY - 0.1f, 0.0f);
            if (OwnerBreak(0, 0, 5)) return;
            workValues[0] = std::min(workValues[0] + 3.0f, 90.0f);
            rotationZ = 360.0f * CosDeg(workValues[0]) + Parameter(0);
            if (actionTicks > 59) {
                speedY = 0.0f;
                NextSequence();
                return;
            }
            break;
        case 1:
            Velocity();
            MoveMask(x, ground);
            CountGrazeAndRearm(0);
            if (ground >= y) {
                speedX = speedY = 0.0f;
                NextSequence();
                return;
            }
            if (OwnerBreak(0, 0, 5)) return;
            SetParameter(1, Parameter(1) + 1.0f);
            rotationZ = Parameter(0);
            Velocity();
            if (contactState == 6) {
                remainingHits = static_cast<int8_t>(std::min(remainingHits + 1, 127));
                contactState = 0;
            }
            break;
        case 2:
            MoveMask(x, ground);
            if (Fade(5)) return;
            break;
        case 3:
            if (!parent) {
                End();
                return;
            }
            x = parent->x + static_cast<float>(parent->facing) * parent->speedX;
            y = parent->y + parent->speedY;
            rotationZ = parent->rotationZ;
            if (Fade(5)) return;
            break;
        default: break;
    }
    if (LeftArea()) return;
    Move();
    Advance();
}

// ---- 830: skill 5, first version: a column that climbs, then rains -----------------

void GilvaneObject::Splashes830(float sy) {
    for (int d = 0; d < 4; ++d) {
        const float a = RandomFloat(10) - 40.0f * static_cast<float>(d) - 25.0f;
        SpawnAt(830, x, sy, {a, 10.0f + RandomFloat(5), 5.0f});
    }
}

void GilvaneObject::UpdateColumn830() {
    if (LostClash()) return;
    switch (sequenceIndex) {
        case 0:
            if (OwnerBreak(0, 1, 5)) return;
            if (y >= 1300.0f) {
                if (Parameter(3) > 0.0f) {
                    SetParameter(3, Parameter(3) - 1.0f);
                } else {
                    gilvane_steps::ColumnFalls830(*this);
                    return;
                }
            }
            break;
        case 1:
            speedY -= 0.75f;
            if (OwnerBreak(0, 1, 5)) return;
            CountGrazeAndRearm(0);
            if (GetGroundHeight() + 50.0f >= y + speedY || contactState != 0) {
                if (Gilvane* o = Owner()) o->PlayCharacterSe(10);
                Splashes830(y - 50.0f);
                End();
                return;
            }
            if (RandomInt(100) <= 5) {
                const float v = 3.0f - 0.1f * RandomFloat(60);
                const float dx = RandomFloat(100) - 50.0f;
                SpawnAt(830, x + dx, y + RandomFloat(150), {0.0f, v, 4.0f});
            }
            break;
        case 2:
            if (gilvane_steps::Blob830(*this)) {
                Splashes830(y);
                End();
                return;
            }
            break;
        case 5:
            if (gilvane_steps::Splash830(*this)) return;
            break;
        case 3:
            Grow(0.01f);
            if (Fade(5, 6)) return;
            Velocity();
            speedY *= 0.25f;
            break;
        case 4:
            rotationZ += Parameter(1);
            SetParameter(1, Parameter(1) * 0.98f);
            Grow(-0.005f);
            if (Fade(5, 6)) return;
            speedY -= 0.05f;
            break;
        default: break;
    }
    Move();
    if (!Advance()) EntryEnd(3);
}

// ---- 831: skill 5, second version: a column that rises to its mask -----------------

void GilvaneObject::UpdateColumn831() {
    if (LostClash()) return;
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 3) {
        const float m = maskSprite ? maskSprite->y : y;
        if (y >= m - (s == 3 ? 150.0f : 200.0f)) SetParameter(1, Parameter(1) * 0.5f);
        if (y >= m) SetParameter(1, 0.0f);
        if (Parameter(1) <= 10.0f) {
            remainingHits = 0;
        } else {
            const float a = RandomFloat(360);
            const float sx = x + 100.0f - RandomFloat(200);
            SpawnAt(831, sx, y + 150.0f + RandomFloat(200), {a, 1.0f, 2.0f});
        }
        CountGrazeAndRearm(0);
        CountClashAndRearm(0);
        if (actionTicks < 50) {
            Velocity();
        } else {
            if (gilvane_steps::Sinking831(*this)) return;
        }
        Move();
        Advance();
        return;
    }
    if (s == 1) {
        Velocity();
        SetParameter(1, std::max(Parameter(1) - 0.5f, 0.5f));
        x += static_cast<float>(facing) * speedX;
        y += 0.25f * speedY;
        rotationZ += workValues[0];
        Grow(0.02f);
    } else if (s == 2) {
        Velocity();
        SetParameter(1, Parameter(1) * 0.995f);
        Move();
        rotationZ += workValues[0];
        Grow(0.001f);
    }
    if (s == 1 || s == 2) {
        if (Fade(5, 6)) return;
    }
    Advance();
}

}  // namespace dorna
