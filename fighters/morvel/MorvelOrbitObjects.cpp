// Morvel's skill objects that ride with it: the orbiting stones 816, the
// hand-held stone 817 that grows where it lies, the sweeping beams 820 and
// the pendulum rock 821. Each ends by its owner, its parent, its bounds or
// a fade, never by its animation alone.
#include <algorithm>
#include <cmath>

#include "common/battle/Environment.h"
#include "common/fighters/morvel/MorvelSteps.h"
#include "engine/MathUtil.h"
#include "fighters/morvel/Morvel.h"

namespace {

bool Starting(const Morvel* o, int16_t a, int16_t b) {
    return o && (o->actionId == a || o->actionId == b) && o->sequenceIndex == 0 &&
           o->frameIndex == 0;
}

}  // namespace

void MorvelObject::GroundMask(float scale) {
    SetMaskSprite(990);
    if (!maskSprite) return;
    maskSprite->scaleX = maskSprite->scaleY = scale;
    maskSprite->facing = facing;
    MaskFollows();
}

void MorvelObject::MaskFollows() {
    if (!maskSprite) return;
    maskSprite->x = x;
    maskSprite->y = GetGroundHeight();
}

bool MorvelObject::GreenBlueFade() {
    const int32_t g = static_cast<int32_t>(color >> 8 & 0xFFu);
    const int32_t b = static_cast<int32_t>(color & 0xFFu);
    if (g < 15) {
        color &= ~0xFFFFu;
        if (Alpha() < 20) {
            End();
            return true;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() - 20));
        return false;
    }
    color = (color & ~0xFFFFu) | static_cast<uint32_t>(g - 15) << 8 |
            static_cast<uint32_t>(std::max(b - 15, 0));
    return false;
}

void MorvelObject::StartRidingObject() {
    const int16_t s = sequenceIndex;
    switch (actionId) {
        case 816:
            if (s == 0) {
                morvel_steps::StartRider(*this);
            } else if (s == 3 || s == 4) {
                StartChip();
            }
            return;
        case 817:
            rotationZ = P(0);
            if (s == 1) {
                rotationZ = 90.0f;
                Emit3(817, 0.0f, 0.0f, 2.0f);
                Emit3(817, 0.0f, 0.0f, 3.0f);
                remainingHits = 0;
                GroundMask();
            } else if (s == 3) {
                rotationX = 60.0f;
            } else if (s == 4) {
                remainingHits = P(3) != 0.0f ? 8 : 6;
                Emit3(817, 0.0f, 0.0f, 2.0f);
                Emit3(817, 0.0f, 0.0f, 3.0f);
            } else if (s == 6) {
                SetAlpha(0);
            } else if (s == 7 || s == 8) {
                StartShard();
            } else if (s == 10) {
                SetScale(0.75f + RandomFloat(50) / 100.0f);
                rotationZ = RandomFloat(360);
            } else if (s == 11) {
                remainingHits = 1;
            }
            return;
        case 820: {
            const auto offsetFromParent = [this] {
                if (!parentObject) return;
                remainingHits = 1;
                workValues[0] = x - parentObject->x;
                workValues[1] = y - parentObject->y;
            };
            if (s == 1 || s == 5) {
                workValues[3] = s == 1 ? 1.0f : 2.0f;
                scaleX = 32.0f;
                SpawnWith(820, x, y, facing, layer, {0.0f, 0.0f, s == 1 ? 0.0f : 4.0f}, 3, true);
                rotationZ = P(0);
                scaleY = 0.0f;
                offsetFromParent();
            } else if (s == 2) {
                scaleY = 0.0f;
                rotationZ = P(0);
                offsetFromParent();
            } else if (s == 3 && fighter) {
                workValues[0] = x - fighter->x;
                workValues[1] = y - fighter->y;
                workValues[2] = 5.0f;
            }
            return;
        }
        case 821:
            if (s == 1) {
                workValues[1] = 15.0f;
                remainingHits = 1;
                SetAlpha(0);
                workValues[0] = P(3);
            } else if (s >= 4 && s <= 6) {
                StartChip();
            } else if (s == 7) {
                remainingHits = 1;
            } else if (s == 8) {
                rotationZ = P(0);
            }
            return;
        default: return;
    }
}

// ---- 816: the orbiting stones ----

void MorvelObject::Burst816() {
    for (int32_t i = 0; i < 7; ++i) {
        const float a = RandomFloat(360);
        Emit3(816, a, RandomFloat(10) + 4.0f, i < 3 ? 3.0f : 4.0f);
    }
}

bool MorvelObject::Update816() {
    Morvel* o = fighter;
    const int16_t s = sequenceIndex;
    if (s == 0) {
        const bool opponentDown = !o || !o->target || o->target->health < 1;
        if (!o || o->orbitTimer < 1 || opponentDown || BreakOnOwnerHit(0, 0, 0))
            workCounters[0] = 1;
        SetP(0, P(0) - 3.0f);
        if (workCounters[0] == 1) {
            if (o) o->orbitCount = 0;
            Burst816();
            End();
            return true;
        }
        if (Alpha() < 246) {
            SetAlpha(static_cast<uint8_t>(Alpha() + 10));
        } else {
            SetAlpha(255);
            remainingHits = 1;
        }
        contactState = 0;
        const float a = P(0), r = P(1);
        x = o->x + facing * CosDeg(-a) * r;
        y = o->y + SinDeg(-a) * r * workValues[0] + 100.0f - workValues[1];
        layer = TruncToInt32(a) % 360 < -180 ? 1 : -1;
        workValues[1] *= 0.95f;
        if (workValues[1] <= 0.01f) workValues[1] = 0.0f;
        workValues[0] = std::min(workValues[0] + 0.05f, 1.0f);
        if (o->orbitCommand == 1 || o->orbitCommand == 2) {
            const bool shot = o->orbitCommand == 1;
            morvel_steps::ReleaseSatellite(*this, *o);
            --o->orbitCount;
            if (shot) {
                o->orbitCommand = 0;
                SelectSequence(1);
                const Character* t = o->target;
                SetP(0,
                     std::clamp(-Atan2Deg(t->y + 100.0f - y, facing * (t->x - x)), -45.0f, 45.0f));
                SetP(1, 15.0f);
            } else {
                morvel_steps::ReturnSatellite(*this, *o);
            }
            return true;
        }
        AdvanceOrEnd();
        return true;
    }
    if (s == 1 || s == 2) {
        if (BreakOnOwnerHit(0, 2, 5)) {
            End();
            return true;
        }
        if (s == 2) SetP(0, P(0) - 10.0f);
        CountHitAndRearm(0);
        if (contactState != 0) {
            Burst816();
            End();
            return true;
        }
        if (s == 1) {
            VelocityFromParameters();
            Move();
            if (BoundsB()) return true;
        } else {
            // The centre drifts forward while the stone spirals out.
            SetVelocityFromAngle(0.0f, 5.0f);
            workValues[2] += facing * speedX;
            workValues[3] += speedY;
            workValues[1] *= 0.9f;
            workValues[0] = (1.0f - workValues[1]) * 0.75f + 0.25f;
            const float a = P(0), r = P(1);
            x = workValues[2] + facing * CosDeg(-a) * r;
            y = workValues[3] + SinDeg(-a) * r * workValues[0];
            if (EndOutside(-300.0f, 1580.0f, -300.0f, 1200.0f)) return true;
        }
        AdvanceOrEnd();
        return true;
    }
    if (Chip(true, 10)) return true;
    AdvanceOrEnd();
    return true;
}

// ---- 817: the hand-held stone ----

void MorvelObject::Shards817() { ScatterShards(817, 8, 10); }

void MorvelObject::Grow817() {
    if (fighter) fighter->PlayCharacterSe(11);
    ShakeCamera(3.0f);
    for (int32_t i = 0; i < 8; ++i) {
        const float a = 45.0f * static_cast<float>(i) + RandomFloat(20);
        const float v = RandomFloat(20) * 0.1f + 12.5f;
        SpawnWith(817, x, y, facing, SinDeg(-a) > 0.0f ? -1 : 1, {a, v, 10.0f}, 3);
    }
}

bool MorvelObject::Update817() {
    if (EndIfErased()) return true;
    Morvel* o = fighter;
    const int16_t s = sequenceIndex;
    const bool moveStarts = Starting(o, 530, 531);
    const auto shardsEnd = [this] {
        Shards817();
        End();
        return true;
    };
    switch (s) {
        case 1: {
            if (!o || (o->actionId != 530 && o->actionId != 531)) return shardsEnd();
            if (o->frameIndex > 9) {
                SetP(0, o->actionId == 530 ? 70.0f : 45.0f);
                SetP(1, 40.0f);
                SelectSequence(4);
                remainingHits = 1;
                rotationZ = P(0);
                VelocityFromParameters();
                o->PlayCharacterSe(0);
                return true;
            }
            // Pulled toward the hand point, mirrored by the facing as the
            // pick-up test reads it.
            speedX = (o->LaunchX() - x) * 0.3f * facing;
            speedY = (o->LaunchY() - y) * 0.3f;
            MaskFollows();
            MoveStep();
            return true;
        }
        case 2:
        case 3:
            if (s == 2 ? Flash() : Ring()) return true;
            Move();
            if (BoundsC()) return true;
            AdvanceOrEnd();
            return true;
        case 4: {
            if (moveStarts) return shardsEnd();
            if (BreakOnOwnerHit(0, 2, 5)) {
                End();
                return true;
            }
            MaskFollows();
            Move();
            const float ground = GetGroundHeight();
            if (y <= ground) {
                if (o) o->PlayCharacterSe(22);
                y = ground;
                speedX = speedY = 0.0f;
                NextSequence();
                SpawnWith(817, x, y, facing, 1, {0.0f, 0.0f, 6.0f}, 3, true);
                return true;
            }
            if (EndOutside(-60.0f, 1340.0f, -1.0e30f, 1.0e30f)) return true;
            AdvanceOrEnd();
            return true;
        }
        case 5: return Update817Lying(moveStarts);
        case 6: {
            if (!SitOnParentOrEnd()) return true;
            const int16_t phase = parentObject ? parentObject->workCounters[0] : 0;
            if (phase == 1) {
                SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 10, 255)));
            } else if (phase >= 2) {
                SetAlpha(255);
                SetScale(std::min(scaleX + 0.1f, phase == 2 ? 1.5f : 2.0f));
            }
            break;
        }
        case 7:
        case 8:
            if (Shard(5)) return true;
            break;
        case 9: {
            if (P(1) <= 0.0f) {
                End();
                return true;
            }
            if (actionTicks % 7 == 0 && o && o->target) {
                SetP(1, P(1) - 1.0f);
                const float tx = o->target->x;
                SpawnWith(817, tx, Environment::GetGroundHeightAt(tx), facing, 1,
                          {0.0f, 0.0f, 11.0f}, 3);
                RubbleVolley([this](float px, float py, std::initializer_list<float> p) {
                    SpawnWith(811, px, py, facing, 1, p, 3);
                });
                o->PlayCharacterSe(18);
                ShakeCamera(10.0f);
            }
            break;
        }
        case 10:
            SetScale(scaleX + 0.02f);
            if (FadeOut(5)) return true;
            VelocityFromParameters();
            speedY *= 0.2f;
            Move();
            break;
        case 11:
            CountHitAndRearm(0);
            if (actionTicks > 1) {
                End();
                return true;
            }
            break;
        default: break;
    }
    if (BoundsC()) return true;
    AdvanceOrEnd();
    return true;
}

// The stone lies and grows in three steps (sooner with the skill level);
// picked up, it sends eruptions at the opponent by its phase.
bool MorvelObject::Update817Lying(bool moveStarts) {
    Morvel* o = fighter;
    if (moveStarts || !o || !o->target || o->target->health < 1) {
        Shards817();
        End();
        return true;
    }
    if (BreakOnOwnerHit(1, 2, 5)) {
        End();
        return true;
    }
    const int32_t level = o->CardLevel(9);
    int16_t& phase = workCounters[0];
    const int32_t t = actionTicks;
    if ((phase == 0 && t >= (12 - level) * 10) || (phase == 1 && t >= (16 - level) * 15) ||
        (phase == 2 && t >= (21 - level) * 20)) {
        ++phase;
        Grow817();
    }
    if (phase >= 2) SetScale(std::min(scaleX + 0.05f, phase == 2 ? 1.25f : 1.5f));
    if (phase == 3 && t >= (level + 8) * 60) {
        Grow817();
        End();
        return true;
    }
    const bool pickUp = o->attackFrame && o->attackFrame->extraValues[1] == 1 &&
                        std::fabs(x - o->LaunchX()) <= 75.0f &&
                        std::fabs(y - o->LaunchY()) <= 100.0f;
    if (pickUp) {
        o->PlayCharacterSe(23);
        Shards817();
        SpawnEffect(3, x, y + 25.0f, facing, 1);
        if (phase >= 1) {
            static constexpr float kEruptions[4] = {0.0f, 1.0f, 2.0f, 4.0f};
            const float tx = o->target->x;
            SpawnWith(817, tx, Environment::GetGroundHeightAt(tx), facing, 1,
                      {0.0f, kEruptions[std::min<int16_t>(phase, 3)], 9.0f}, 3);
        }
        End();
        return true;
    }
    AdvanceOrEnd();
    return true;
}

// ---- 820: the sweeping beams ----

bool MorvelObject::Update820() {
    if (EndIfErased()) return true;
    Morvel* o = fighter;
    const int16_t s = sequenceIndex;
    if (s == 3) {
        int16_t& phase = workCounters[0];
        if (phase <= 1) {
            if (!o || o->actionId < 540 || o->actionId > 544) {
                BreakOnOwnerHit(0, 3, 5);
                phase = 2;
                return true;
            }
            if (o->sequenceIndex > 2) {
                phase = 2;
                return true;
            }
        }
        if (phase == 0) {
            VelocityFromParameters();
            SetP(1, P(1) - 3.0f);
            if (P(1) < 0.0f) {
                SetP(1, 0.0f);
                phase = 1;
                return true;
            }
            workValues[0] += facing * speedX;
            workValues[1] += speedY;
            x = o->x + workValues[0];
            y = o->y + workValues[1];
        } else if (phase == 1) {
            x = o->x + workValues[0];
            y = o->y + workValues[1];
            float& w = workValues[2];
            if (actionTicks % 2 == 0 && w < 180.0f) {
                const float s2 = o->CardLevel(2) >= 4 ? 5.0f : 1.0f;
                for (const float a : {w, w + 180.0f}) {
                    const bool front = (a == w) == (w > 90.0f);
                    SpawnWith(820, x + facing * CosDeg(a) * 20.0f, y + SinDeg(a) * 60.0f, facing,
                              front ? 1 : -1, {-P(3) * SinDeg(a), 0.0f, s2}, 3, true);
                }
                w += 12.0f;
                o->PlayCharacterSe(13);
            }
        } else if (FadeOut(10)) {
            return true;
        }
        AdvanceOrEnd();
        return true;
    }
    if (s == 1 || s == 5) {
        if (!parentObject) {
            if (workCounters[0] == 0) {
                workCounters[0] = 1;
                remainingHits = 0;
                SetFrame(2);
            }
        } else {
            x = parentObject->x + workValues[0];
            y = parentObject->y + workValues[1];
        }
        if (frameIndex == 0) {
            workValues[2] += 0.1f;
            scaleY = workValues[2] * workValues[3];
            if (workValues[2] > 1.0f) {
                scaleY = workValues[3];
                SetFrame(1);
                remainingHits = 1;
                return true;
            }
        } else if (frameIndex == 1) {
            CountHitAndRearm(0);
        } else {
            if (GreenBlueFade()) return true;
            scaleY *= 0.95f;
            if (scaleY <= 0.01f) {
                End();
                return true;
            }
        }
        AdvanceOrEnd();
        return true;
    }
    if (s == 0 || s == 4) {
        if (!parentObject) {
            SetScale(scaleX * 0.9f);
            if (scaleX <= 0.1f) {
                End();
                return true;
            }
        } else {
            x = parentObject->x;
            y = parentObject->y;
            if (parentObject->frameIndex < 2) {
                if (actionTicks % 20 == 0)
                    SpawnWith(820, x, y, facing, layer, {rotationZ, 0.0f, 2.0f}, 3, true);
            } else {
                SetScale(scaleX * 0.98f);
                if (scaleX <= 0.5f && FadeChannels(15, kFadeGreen | kFadeBlue, true)) return true;
            }
        }
        AdvanceOrEnd();
        return true;
    }
    if (s == 2) {
        if (parentObject) {
            x = parentObject->x;
            y = parentObject->y;
        }
        SetScale(scaleX + 0.1f);
        if (GreenBlueFade()) return true;
    }
    AdvanceOrEnd();
    return true;
}

// ---- 821: the pendulum rock ----

void MorvelObject::Burst821() {
    for (const int32_t n : {4, 5, 6}) {
        for (int32_t i = 0; i < n; ++i) {
            const float a = RandomFloat(360);
            Emit3(821, a, RandomFloat(10) + 4.0f, static_cast<float>(n));
        }
    }
}

bool MorvelObject::Update821() {
    if (EndIfErased()) return true;
    Morvel* o = fighter;
    const int16_t s = sequenceIndex;
    const auto burstEnd = [this] {
        Burst821();
        End();
        return true;
    };
    if (s == 1) {
        if (!o || o->actionId < 545 || o->actionId > 549) {
            BreakOnOwnerHit(0, 2, 5);
            return burstEnd();
        }
        morvel_steps::KeystoneRiseStep(*this, *o);
        if (o->sequenceIndex == 2) {
            workValues[1] = std::fabs(y - (o->y + 100.0f));
            SetAlpha(255);
            const bool above = P(1) == 1.0f;
            SelectSequence(above ? 2 : 3);
            workValues[2] = above ? -90.0f : 90.0f;
            return true;
        }
    } else if (s == 2 || s == 3) {
        if (BreakOnOwnerHit(0, 2, 5) || !o) return burstEnd();
        const float w = workValues[2], r = workValues[1];
        x = o->x + facing * CosDeg(-w) * r;
        y = o->y + 100.0f + SinDeg(-w) * r;
        if (std::fabs(o->y + 100.0f - y) <= 50.0f) {
            Burst821();
            if (P(1) == 1.0f) {
                ShakeCamera(10.0f);
                o->PlayCharacterSe(15);
                float a = 0.0f, v = 0.0f;
                for (int32_t i = 0; i < 8; ++i) {
                    a = RandomFloat(360);
                    v = RandomFloat(10) + 4.0f;
                    SpawnWith(821, x, o->y + 100.0f, facing, 1, {a, v, 8.0f}, 3);
                }
                SpawnWith(821, x, o->y + 100.0f, facing, 1, {a, v, 7.0f}, 3);
            }
            End();
            return true;
        }
        CountHitAndRearm(0);
        workValues[2] *= 0.75f;
    } else if (s >= 4 && s <= 6) {
        if (Chip(true, 10)) return true;
    } else if (s == 7) {
        SetScale(scaleX + 0.4f);
        if (FadeOut(10)) return true;
    } else if (s == 8) {
        VelocityFromParameters();
        if (FadeOut(15)) return true;
        scaleY *= 0.9f;
        scaleX += 0.1f;
        Move();
    }
    AdvanceOrEnd();
    return true;
}
