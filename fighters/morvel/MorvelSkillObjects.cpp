// Morvel's skill-card objects. Built: the travelling eruption 810, the
// delayed earthquake 811, the returning stone 812, the falling rock 815, the multi-hit stone 822
// and the puffs 825 and 827; the riding ones are in MorvelOrbitObjects.cpp.
#include <algorithm>

#include "fighters/morvel/Morvel.h"

bool MorvelObject::StartSkillObject() {
    // Morvel has no skill object 826.
    if (!IsSkillCardObject(actionId) || actionId == 826) return false;
    SelectParameterSequence();
    bonusIndex = SkillCardSlotOfObject(actionId);
    const int16_t s = sequenceIndex;
    switch (actionId) {
        case 816:
        case 817:
        case 820:
        case 821: StartRidingObject(); return true;
        case 810: StartEruptionPiece(50, 0.5f); return true;
        case 811:
            rotationZ = P(0);
            if (s >= 2 && s <= 4)
                StartChip();
            else if (s == 5)
                StartDustPuff();
            else if (s == 6)
                remainingHits = 1;
            return true;
        case 815:
            if (s == 0) {
                VelocityFromParameters();
                remainingHits = 1;
                GroundMask();
            } else if (s >= 1 && s <= 3) {
                rotationZ = P(0);
                StartChip();
            } else if (s == 4) {
                StartDustPuff();
            }
            return true;
        case 812:
            if (s == 0) {
                const int32_t level = fighter ? fighter->skillLevels[8] : 0;
                remainingHits = level >= 4 ? 7 : level >= 2 ? 6 : 5;
            } else if (s == 1) {
                SetScale(0.75f + RandomFloat(50) / 100.0f);
                rotationZ = RandomFloat(360);
            }
            return true;
        case 822:
            if (s == 0 || s == 1 || s == 4 || s == 5) remainingHits = 1;
            return true;
        case 825:
        case 827:
            if (s == 0) {
                SetScale((actionId == 825 ? 0.5f : 0.75f) + RandomFloat(50) / 100.0f);
                rotationZ = RandomFloat(360);
            }
            return true;
        default: return true;
    }
}

// The travelling eruption: the source raises a column every 5 updates for a
// life that grows with the skill level.
bool MorvelObject::Update810() {
    if (EndIfErased()) return true;
    Morvel* o = fighter;
    switch (sequenceIndex) {
        case 0: {
            VelocityFromParameters();
            const int32_t level = o ? o->skillLevels[0] : 0;
            const int32_t life = level >= 4 ? 35 : level >= 2 ? 25 : 20;
            if (actionTicks >= life) {
                End();
                return true;
            }
            if (actionTicks % 5 == 0) EruptionStep(40, 0.0f);
            Move();
            break;
        }
        case 1:
            if (RisingColumn()) return true;
            break;
        default:
            if (QuakePiece(false)) return true;
            break;
    }
    if (BoundsB()) return true;
    AdvanceOrEnd();
    return true;
}

void MorvelObject::StartEruptionPiece(uint32_t scaleRange, float scaleBase) {
    rotationZ = P(0);
    const int16_t s = sequenceIndex;
    if (s == 1) {
        SetScale(RandomFloat(scaleRange) / 100.0f + scaleBase);
        GroundMask();
        VelocityFromParameters();
    } else if (s >= 2 && s <= 4) {
        StartChip();
    } else if (s == 5) {
        StartDustPuff();
    } else if (s == 6) {
        remainingHits = 1;
    }
}

void MorvelObject::EruptionStep(uint32_t spread, float hitAhead) {
    const float ground = GetGroundHeight();
    const float a = RandomFloat(20) - 75.0f;
    const float py = ground - RandomFloat(50) - 25.0f;
    const float px = x + RandomFloat(spread);
    SpawnWith(actionId, px, py, facing, 1, {a, 20.0f, 1.0f}, 3);
    if (fighter) fighter->PlayCharacterSe(10);
    SpawnWith(actionId, x + hitAhead * facing, ground, facing, 1, {a, 20.0f, 6.0f}, 3);
    for (int32_t i = 0; i < 5; ++i) {
        const float d = RandomFloat(360);
        SpawnWith(actionId, x, ground, facing, d <= 180.0f ? 1 : -1, {d, 20.0f, 5.0f}, 3);
    }
    for (int32_t i = 0; i < 5; ++i) {
        const float d = -RandomFloat(90) - 45.0f;
        const float v = RandomFloat(10) + 8.0f;
        const float q = RandomFloat(3) + 2.0f;
        SpawnWith(actionId, x, ground, facing, -1, {d, v, q}, 3);
    }
}

bool MorvelObject::RisingColumn() {
    MaskFollows();
    speedY -= 3.0f;
    speedX = std::max(speedX - 0.5f, 0.25f);
    speedY = std::max(speedY, -0.25f);
    if (actionTicks > 19 && FadeOut(5)) return true;
    Move();
    return false;
}

bool MorvelObject::QuakePiece(bool bounce) {
    switch (sequenceIndex) {
        case 2:
        case 3:
        case 4: return Chip(bounce, 15);
        case 5: return DustPuff(0.25f);
        case 6:
            if (actionTicks <= 2) return false;
            End();
            return true;
        default: return false;
    }
}

// The delayed earthquake: its rubble, its hit under a standing opponent and
// the timer that sets both off after 60 updates.
bool MorvelObject::Update811() {
    if (EndIfErased()) return true;
    Morvel* o = fighter;
    switch (sequenceIndex) {
        case 7: {
            const bool newMove = o && o->actionId >= 500 && o->actionId <= 699 &&
                                 o->sequenceIndex == 0 && o->frameIndex == 0;
            if (!o || newMove || o->IsInHitReaction()) {
                End();
                return true;
            }
            if (actionTicks >= 60) {
                Character* t = o->target;
                if (t && t->y <= GetGroundHeightAt(t->x))
                    SpawnWith(811, t->x, t->y, facing, 1, {0.0f, 0.0f, 6.0f}, 3);
                RubbleVolley([this](float px, float py, std::initializer_list<float> p) {
                    SpawnWith(811, px, py, facing, 1, p, 3);
                });
                o->PlayCharacterSe(18);
                ShakeCamera(10.0f);
                End();
                return true;
            }
            break;
        }
        default:
            if (QuakePiece(true)) return true;
            break;
    }
    if (BoundsB()) return true;
    AdvanceOrEnd();
    return true;
}

// The returning stone: it flies out, slowing, and comes back to Morvel's
// hands, who catches it (514) within 50 of them.
bool MorvelObject::Update812() {
    Morvel* o = fighter;
    switch (sequenceIndex) {
        case 0: {
            const bool let = o && o->attackFrame && o->attackFrame->extraValues[0] > 0;
            if (BreakOnOwnerHit(0, 4, 5) || !o || let) {
                End();
                return true;
            }
            if (remainingHits > 0 && actionTicks % 3 == 0) Emit3(812, 0.0f, 0.0f, 2.0f);
            // Re-armed 3 updates after a contact.
            const auto rearm = [this] {
                if (contactState == 0) return;
                if (++workCounters[1] >= 3) {
                    contactState = 0;
                    workCounters[1] = 0;
                }
            };
            if (workCounters[0] == 0) {
                CountHitAndRearm(0);
                rearm();
                SetP(1, P(1) - 0.5f);
                if (P(1) <= 0.0f) {
                    SetP(1, 0.0f);
                    workCounters[0] = 1;
                }
            } else {
                const float tx = o->x, ty = o->y + 100.0f;
                SetP(0, -Atan2Deg(ty - y, static_cast<float>(facing) * (tx - x)));
                SetP(1, std::min(P(1) + 0.75f, 25.0f));
                const float dx = tx - x, dy = ty - y;
                if (dx * dx + dy * dy <= 2500.0f) {
                    if (o->IsStandingOnGround())
                        o->SetAction(514);
                    else
                        o->SetActionSequence(514, 1);
                    End();
                    return true;
                }
                rearm();
            }
            VelocityFromParameters();
            break;
        }
        case 1:
            SetScale(scaleX + 0.02f);
            if (FadeOut(5)) return true;
            VelocityFromParameters();
            speedX *= 0.2f;
            break;
        case 2:
            SetScale(scaleX + 0.02f);
            if (FadeOut(15)) return true;
            AdvanceOrEnd();
            return true;
        default: break;
    }
    MoveStep();
    return true;
}

// The falling rock: it lands, stands for a time given by the skill level
// and sinks.
bool MorvelObject::Update815() {
    if (EndIfErased()) return true;
    const auto boundsC = [this] { return EndOutside(-100.0f, 1380.0f, -1.0e9f, 1.0e9f); };
    Morvel* o = fighter;
    if (sequenceIndex == 0 || sequenceIndex >= 5) MaskFollows();
    switch (sequenceIndex) {
        case 0: {
            speedY -= 0.5f;
            const float ground = GetGroundHeight();
            if (ground >= y) {
                y = ground;
                speedX = speedY = 0.0f;
                SelectSequence(5);
                for (int32_t i = 0; i < 8; ++i) {
                    const float a = 45.0f * static_cast<float>(i) + RandomFloat(30);
                    SpawnWith(815, x, ground, facing, a <= 180.0f ? 1 : -1, {a, 20.0f, 4.0f}, 3);
                }
                ShakeCamera(10.0f);
                if (o) o->PlayCharacterSe(12);
                return true;
            }
            break;
        }
        case 1:
        case 2:
        case 3:
            rotationZ += workValues[1];
            speedY -= 0.5f;
            if (actionTicks > 14 && FadeOut(10)) return true;
            break;
        case 4:
            if (DustPuff(0.25f) || boundsC()) return true;
            AdvanceOrEnd();
            return true;
        case 5:
        case 6: {
            const bool restarted = o && (o->actionId == 520 || o->actionId == 521) &&
                                   o->sequenceIndex == 0 && o->frameIndex == 0;
            const int32_t level = o ? o->skillLevels[1] : 0;
            if (restarted || actionTicks >= level * 20 + 90) {
                SelectSequence(7);
                return true;
            }
            break;
        }
        case 7:
            speedY = -1.0f;
            if (FadeOut(10)) return true;
            break;
        default: break;
    }
    Move();
    if (boundsC()) return true;
    AdvanceOrEnd();
    return true;
}

// The multi-hit stone: it forms (0, 4), flies and hits again and again (1,
// 2, 5, 6) for (int)params[3] updates, and bursts (3, 7).
bool MorvelObject::Update822() {
    const int16_t s = sequenceIndex;
    if ((s == 0 || s == 4) && frameIndex < 9) {
        CountHitAndRearm(0);
        CountGuardAndRearm(0);
        if (BreakOnOwnerHit(0, 2, 5)) {
            SetFrame(9);
            remainingHits = 0;
            return true;
        }
    }
    if (s == 1 || s == 2 || s == 5 || s == 6) {
        CountHitAndRearm(0);
        CountGuardAndRearm(2);
        SetP(1, std::max(P(1) - 0.25f, 1.0f));
        VelocityFromParameters();
        if (BreakOnOwnerHit(0, 2, 5)) {
            SelectSequence(3);
            remainingHits = 0;
            return true;
        }
        if ((s == 2 || s == 6) && actionTicks >= TruncToInt32(P(3))) {
            NextSequence();
            return true;
        }
    }
    Move();
    if (AdvanceOrEnd()) return true;
    // Stepping into the next form's sequence ends this one.
    const int16_t n = sequenceIndex;
    if ((n == 1 || n == 4 || n == 5 || n == 8) && n != s && actionTicks == 0 && frameTimer == 0 &&
        frameIndex == 0)
        End();
    return true;
}

bool MorvelObject::UpdateSkillObject() {
    switch (actionId) {
        case 810: return Update810();
        case 811: return Update811();
        case 812: return Update812();
        case 815: return Update815();
        case 822: return Update822();
        case 816: return Update816();
        case 817: return Update817();
        case 820: return Update820();
        case 821: return Update821();
        case 825:
            if (EndIfErased()) return true;
            if (sequenceIndex == 0) {
                SetP(1, P(1) * 0.98f);
                VelocityFromParameters();
                SetScale(scaleX + 0.005f);
                if (Alpha() > 7) {
                    SetAlpha(static_cast<uint8_t>(Alpha() - 8));
                    Move();
                } else {
                    End();
                }
                return true;
            }
            AdvanceOrEnd();
            return true;
        case 827:
            if (sequenceIndex == 0) {
                SetScale(scaleX + 0.02f);
                if (FadeOut(5)) return true;
                VelocityFromParameters();
                speedY *= 0.2f;
            }
            MoveStep();
            return true;
        default: return false;
    }
}
