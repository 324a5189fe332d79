// Zimora's objects of the spell cards: the disc (850), the slash (851), the
// border runner (852), the vortex (853), the bouncing ball (854), the edge
// lightning (855), the star gap (856) and the wave (865).
#include <algorithm>

#include "common/battle/BattleCamera.h"
#include "common/battle/Environment.h"
#include "common/fighters/zimora/ZimoraSteps.h"
#include "engine/MathUtil.h"
#include "fighters/zimora/Zimora.h"

namespace {

float ViewLeft() { return g_battleCamera.visibleLeft; }
float ViewRight() { return g_battleCamera.visibleRight; }
float ViewTop() { return g_battleCamera.visibleTop; }

}  // namespace

bool ZimoraObject::StartSpellObject() {
    const int32_t p2 = TruncToInt32(P(2));
    switch (actionId) {
        case 850:
        case 853:
            rotationZ = P(0);
            rotationX = -30.0f * static_cast<float>(facing);
            rotationY = 60.0f;
            if (p2 != 0) SelectSequence(p2);
            if (Sequence() == 0) SetScale(0.2f);
            if (Sequence() == 2 || Sequence() == 3) SetScale(P(1));
            if (actionId == 853 && Sequence() == 4) {
                rotationX = 75.0f;
                SetAlpha(0);
                rotationZ = 0.0f;
                rotationY = 0.0f;
            }
            return true;
        case 851:
        case 854:
            if (p2 != 0) SelectSequence(p2);
            if (Sequence() == 0) {
                workValues[0] = 1.0f;
                timeStopExemption = 1;
                scaleX = 0.0f;
                scaleY = 3.0f;
                if (actionId == 854) remainingHits = 1;
            }
            return true;
        case 852:
            if (p2 != 0) SelectSequence(p2);
            if (Sequence() == 0) remainingHits = 1;
            return true;
        case 855:
            if (p2 != 0) SelectSequence(p2);
            if (Sequence() == 1) {
                SetScale(RandomFloat(10) * 0.1f + 0.5f);
            } else if (Sequence() == 3) {
                remainingHits = 1;
                VelocityFromParameters();
            } else if (Sequence() == 4) {
                scaleX = RandomFloat(10) * 0.05f + 1.0f;
                scaleY = RandomFloat(10) * 0.1f + 1.0f;
                rotationZ = P(0);
            }
            return true;
        case 856:
        case 920:
            rotationZ = P(0);
            SelectParameterSequence();
            if (Sequence() == 0) {
                SetScale(0.0f);
                if (actionId == 856) timeStopExemption = 1;
                workValues[0] = RandomFloat(75) * 0.01f + 0.75f;
                workValues[1] = workValues[2] = 1.0f;
            } else if (Sequence() == 1) {
                VelocityFromParameters();
                remainingHits = 1;
                SetMaskSprite(993);
                scaleX = 1.5f;
                scaleY = RandomFloat(5) * 0.1f + 0.5f;
            } else if (Sequence() == 2) {
                workValues[0] = 0.4f;
            }
            return true;
        case 858: StartEyeGate858(); return true;
        case 865:
            remainingHits = 1;
            SelectParameterSequence();
            if (Sequence() == 0) {
                workValues[0] = 0.3f;
            } else if (Sequence() == 1) {
                shadow = 1;
                SetMaskSprite(993);
                if (maskSprite) {
                    maskSprite->scaleX = 20.0f;
                    maskSprite->scaleY = 4.0f;
                }
            }
            return true;
        default: return false;
    }
}

bool ZimoraObject::UpdateSpellObject() {
    switch (actionId) {
        case 850: UpdateDiscOrVortex(); return true;
        case 851: UpdateSlashOrBall(); return true;
        case 852: UpdateRunner852(); return true;
        case 853: UpdateDiscOrVortex(); return true;
        case 854: UpdateSlashOrBall(); return true;
        case 855: UpdateLightning855(); return true;
        case 856: UpdateStar856(606, 656, false); return true;
        case 858: UpdateEyeGate858(); return true;
        case 865: UpdateWave865(); return true;
        default: return false;
    }
}

// The growth of the disc and the vortex: the sine of 18 degrees a tick up
// to full size, which arms the hit (true while still growing).
namespace {

bool GrowBySine(ZimoraObject& o, int16_t& full, int8_t& hits, int32_t tick) {
    if (full != 0) return false;
    const float s = std::min(SinDegInt(18 * tick), 1.0f);
    o.scaleX = o.scaleY = s;
    if (s >= 1.0f) {
        full = 1;
        hits = 1;
    }
    return true;
}

}  // namespace

// The spell-start reset of 851 and 854: the owner started another spell
// card, or was hit; the object shrinks away (true).
bool ZimoraObject::SpellStartReset() {
    const int32_t a = OwnerAction();
    const bool restarted =
        a >= 600 && a <= 689 && fighter->sequenceIndex == 0 && fighter->frameIndex == 0;
    if (!restarted && !BreakOnOwnerHit(0, 0, 0)) return false;
    SetScale(1.0f);
    rotationZ = 0.0f;
    SelectSequence(3);
    return true;
}

// The opening squash of 851 and 854 (its exemption from the time stop ends
// with it).
void ZimoraObject::Squash() {
    float& w = workValues[0];
    scaleX = 1.0f - w;
    scaleY = 2.0f * w + 1.0f;
    w *= 0.8f;
    if (w < 0.005f) {
        w = 0.0f;
        timeStopExemption = 0;
    }
}

// 851 and 854 squash open while her action (601, 604) reaches its frame 6;
// then the slash dashes at the opponent and cuts it, a hit every 4 ticks,
// until its hits are spent, and the ball bounces between the screen's edges
// and the floor for 240 ticks, never lower than 20. Both shrink away in
// sequence 3; sequence 4 is the slash that rides on a cutting slash or a
// bouncing ball.
void ZimoraObject::UpdateSlashOrBall() {
    const bool ball = actionId == 854;
    const int32_t s = Sequence();
    if (s <= 2 && SpellStartReset()) return;
    if (s == 0) {
        Squash();
        if (OwnerAction() != (ball ? 604 : 601)) {
            SetScale(1.0f);
            SelectSequence(3);
            return;
        }
        if (fighter->frameIndex == 6) {
            SetScale(1.0f);
            NextSequence();
            if (ball) {
                Launch(8.0f, 20.0f, 0.75f);
            }
            return;
        }
    } else if (ball && (s == 1 || s == 2)) {
        if (BounceStep()) return;
    } else if (s == 1) {
        x += 25.0f * static_cast<float>(facing);
        const float ox = target ? target->x : x;
        if (std::abs(x - ox) <= 50.0f) {
            if (fighter) fighter->PlayCharacterSe(52);
            NextSequence();
            remainingHits = 15;
            SpawnWith(851, x, y, facing, -1, {0.0f, 0.0f, 4.0f}, 3, true);
            return;
        }
        if (x > 1480.0f || x < -200.0f) {
            End();
            return;
        }
    } else if (s == 2) {
        rotationZ -= 30.0f;
        x += static_cast<float>(facing);
        if (remainingHits < 1) {
            rotationZ = 0.0f;
            NextSequence();
            return;
        }
        CountHitAndRearm(0);
        if (contactState != 0 && ++workCounters[0] > 3) {
            workCounters[0] = 0;
            contactState = 0;
        }
    } else if (s == 3) {
        if (zimora_steps::ShrinkAway(*this, 0.8f)) return;
    } else if (s == 4) {
        rotationZ -= 30.0f;
        if (!parentObject || parentObject->Sequence() != 2) {
            End();
            return;
        }
        SitOnParentOrEnd();
    }
    if (AdvanceOrEnd()) return;
    if (!ball && EnteredSequence(3)) rotationZ = 0.0f;
    if (ball && EnteredSequence(2)) {
        SpawnWith(851, x, y, facing, -1, {0.0f, 0.0f, 4.0f}, 3, true);
        actionTicks = 0;
    }
}

// The ball's bounce of one tick; true when its 240 ticks are over.
bool ZimoraObject::BounceStep() {
    const float dir = static_cast<float>(facing) * speedX;
    if ((dir > 0.0f && x >= ViewRight()) || (dir < 0.0f && x <= ViewLeft())) {
        speedX = -speedX;
        if (fighter) fighter->PlayCharacterSe(57);
    }
    if (speedY < 0.0f && y <= GetGroundHeight()) {
        speedY = std::max(-speedY, 20.0f);
        if (speedX > 30.0f) speedY = 30.0f;
        remainingHits = 1;
        contactState = 0;
        if (fighter) fighter->PlayCharacterSe(57);
    }
    rotationZ -= 30.0f;
    speedY -= gravity;
    Move();
    if (actionTicks <= 239) return false;
    rotationZ = 0.0f;
    NextSequence();
    return true;
}

// 852: runs round the screen's border (the camera's view at this tick),
// re-armed at every corner; after its fifth turn it fades.
void ZimoraObject::UpdateRunner852() {
    const int32_t s = Sequence();
    if (s <= 1 && fighter && fighter->health <= 0) {
        SelectSequence(2);
        return;
    }
    if (s <= 2) {
        Move();
        const float left = ViewLeft(), right = ViewRight(), top = ViewTop();
        const float far = facing == 1 ? right : left;
        const float near = facing == 1 ? left : right;
        const int32_t dir = TruncToInt32(P(0));
        int32_t next = dir;
        if (dir == 0) {
            y = 0.0f;
            if (facing == 1 ? x >= right : x <= left) {
                x = far;
                next = -90;
            }
        } else if (dir == -90) {
            x = far;
            if (y >= top) {
                y = top;
                next = 180;
            }
        } else if (dir == 180) {
            y = top;
            if (facing == -1 ? x >= right : x <= left) {
                x = near;
                next = 90;
            }
        } else if (dir == 90) {
            x = near;
            if (y <= 0.0f) {
                y = 0.0f;
                next = 0;
            }
        }
        if (next != dir) {
            SetP(0, static_cast<float>(next));
            remainingHits = 1;
            contactState = 0;
            ++workCounters[0];
        }
        if (workCounters[0] > 4 && s <= 1) SelectSequence(2);
        if (Sequence() == 2) {
            remainingHits = 0;
            if (FadeOutToBlue(6)) return;
            SetP(1, P(1) * 0.95f);
        }
        VelocityFromParameters();
        rotationZ = P(0);
    }
    AdvanceOrEnd();
}

// 850 and 853: grow in front of her while her action (600, 603) runs, a
// hit every 5 ticks and after-images; past her frame 5 (7) they fly off
// and fade. At full size the vortex draws the opponent toward itself, and
// its shadow lies below.
void ZimoraObject::UpdateDiscOrVortex() {
    const bool vortex = actionId == 853;
    const int32_t s = Sequence();
    if (s == 0) {
        rotationZ -= 10.0f;
        if (OwnerAction() == (vortex ? 603 : 600)) {
            const bool growing = GrowBySine(*this, workCounters[0], remainingHits, actionTicks);
            if (vortex && !growing) {
                workValues[0] = std::min(workValues[0] + 0.2f, 8.0f);
                float pull = workValues[0];
                if (target && ((x < target->x && target->facing == 1) ||
                               (x > target->x && target->facing == -1)))
                    pull = -pull;
                fighter->carrySpeed = pull;
            }
            if (actionTicks % 5 == 0) {
                SpawnWith(actionId, x, y, facing, 1, {rotationZ, scaleX, 2.0f}, 3);
                if (vortex) SpawnWith(853, x, y, facing, 1, {rotationZ, scaleX, 3.0f}, 3);
            }
            if (vortex && actionTicks % 15 == 0)
                SpawnWith(853, x, fighter->y, facing, -1, {0, 0, 4.0f}, 3);
            if (fighter->frameIndex > (vortex ? 7 : 5)) {
                contactState = 0;
                remainingHits = 1;
                NextSequence();
                return;
            }
            FollowOwner(150, 145);
            CountHitAndRearm(0);
            if (contactState != 0 && ++workCounters[1] > 4) {
                workCounters[1] = 0;
                contactState = 0;
                remainingHits = 1;
            }
        } else {
            NextSequence();
            remainingHits = 0;
        }
    } else if (s == 1) {
        rotationZ -= 10.0f;
        if (actionTicks == 2) remainingHits = 0;
        if (actionTicks >= 2 && FadeOut(15)) return;
    } else if (s == 2 || s == 3) {
        SetScale(scaleX + (s == 2 ? 0.025f : -0.025f));
        rotationZ += s == 2 ? -5.0f : 5.0f;
        if (FadeOutToBlue(10)) return;
        SetVelocityFromAngle(-30.0f, !vortex ? 3.0f : s == 2 ? 10.0f : -10.0f);
        Move();
    } else if (s == 4) {
        int16_t& w = workCounters[0];
        if (w == 0) {
            if (Alpha() + 15 >= 241) {
                SetAlpha(255);
                w = 1;
            } else {
                SetAlpha(static_cast<uint8_t>(Alpha() + 15));
            }
        }
        if (OwnerAction() != 603 || fighter->frameIndex > 7) w = 2;
        if (((w == 1 && scaleX < 0.25f) || w == 2) && FadeOut(10)) return;
        SetScale(scaleX * 0.9f);
    }
    AdvanceOrEnd();
}

// 855: bolts to the screen's border in four directions and split there into
// edge runners (facing 1, so their speeds are screen directions) that run
// along the edge for 120 ticks with sparks and flashes.
void ZimoraObject::UpdateLightning855() {
    const int32_t s = Sequence();
    if ((s == 0 || s == 3) && fighter && fighter->health <= 0) {
        End();
        return;
    }
    const float left = ViewLeft(), right = ViewRight(), top = ViewTop();
    if (s == 0) {
        VelocityFromParameters();
        if (actionTicks % 2 == 0) {
            const float a = RandomFloat(360);
            const float v = RandomFloat(30) * 0.1f + 2.0f;
            SpawnWith(855, x, y, facing, 1, {a, v, 1.0f}, 3);
        }
        const int32_t dir = TruncToInt32(P(0));
        struct Split {
            float sx, sy, a1, a2, code;
        };
        bool split = false;
        Split k{};
        if (dir == 0 && x >= right) {
            k = {right, y, 90.0f, -90.0f, 1.0f};
            split = true;
        } else if (dir == 180 && x <= left) {
            k = {left, y, 90.0f, -90.0f, -1.0f};
            split = true;
        } else if (dir == -90 && y >= top) {
            k = {x, top, 0.0f, 180.0f, 2.0f};
            split = true;
        } else if (dir == 90 && y <= 0.0f) {
            k = {x, 0.0f, 0.0f, 180.0f, -2.0f};
            split = true;
        }
        if (split) {
            SpawnWith(855, k.sx, k.sy, 1, 1, {k.a1, 6.0f, 3.0f, k.code}, 4);
            SpawnWith(855, k.sx, k.sy, 1, 1, {k.a2, 6.0f, 3.0f, k.code}, 4);
            End();
            return;
        }
        Move();
    } else if (s == 1) {
        SetP(1, P(1) * 0.98f);
        VelocityFromParameters();
        SetScale(scaleX * 0.99f);
        if (FadeOut(8)) return;
        Move();
    } else if (s == 3) {
        if (actionTicks > 119) {
            End();
            return;
        }
        const int32_t code = TruncToInt32(P(3));
        if (actionTicks % 5 == 0) {
            const float a = RandomFloat(360);
            const float v = RandomFloat(50) * 0.1f + 3.0f;
            SpawnWith(855, x, y, facing, 1, {a, v, 1.0f}, 3);
            const float fa = code == -2 ? 0.0f : code == 2 ? 180.0f : code == -1 ? 90.0f : -90.0f;
            SpawnWith(855, x, y, facing, 1, {fa, 0.0f, 4.0f}, 3);
        }
        Move();
        if (code == 2 || code == -2) {
            y = code == 2 ? top : 0.0f;
            if ((speedX > 0.0f && x >= right) || (speedX < 0.0f && x <= left)) {
                speedX = -speedX;
                remainingHits = 1;
                contactState = 0;
            }
        } else {
            x = code == 1 ? right : left;
            if ((speedY > 0.0f && y >= top) || (speedY < 0.0f && y <= 0.0f)) {
                speedY = -speedY;
                remainingHits = 1;
                contactState = 0;
            }
        }
    } else if (s == 4) {
        scaleX += 0.025f;
        scaleY *= 0.95f;
        if (FadeOut(15)) return;
        const int32_t edge = TruncToInt32(P(0));
        if (edge == 0) y = 0.0f;
        if (edge == 180) y = top;
        if (edge == -90) x = right;
        if (edge == 90) x = left;
    }
    AdvanceOrEnd();
}

// 856 (and the story's 920, which opens for 60 ticks instead of waiting on
// her): the gap opens facing the opponent and, in her sequence 2, fires a
// shot and its flash after 2 x p1 ticks.
void ZimoraObject::UpdateStar856(int16_t owner1, int16_t owner2, bool story) {
    const int32_t s = Sequence();
    if (s == 0) {
        const int32_t a = OwnerAction();
        const bool facingOpponent = story ? actionTicks >= 60 : (a == owner1 || a == owner2);
        if (facingOpponent && target) facing = target->x > x ? 1 : -1;
        if (story) {
            if (actionTicks == 60) {
                const float v = RandomFloat(10) + 30.0f;
                SpawnWith(920, x, y, facing, 1, {0.0f, v, 1.0f}, 3);
                SpawnWith(920, x, y, facing, 1, {0.0f, v, 2.0f}, 3);
                if (fighter) fighter->PlayCharacterSe(2);
            }
            if (actionTicks >= 60) workCounters[0] = 1;
        } else if (workCounters[0] == 0) {
            if (a == owner1 || a == owner2) {
                if (fighter->sequenceIndex == 2 && ++workCounters[1] >= TruncToInt32(2.0f * P(1))) {
                    const float an = RandomFloat(14) - 7.0f;
                    const float v = RandomFloat(15) + 60.0f;
                    SpawnWith(856, x, y, facing, 1, {an, v, 1.0f}, 3);
                    SpawnWith(856, x, y, facing, 1, {an, v, 2.0f}, 3);
                    fighter->PlayCharacterSe(2);
                    workCounters[0] = 1;
                }
            } else {
                workCounters[0] = 1;
            }
        }
        if (workCounters[0] == 0) {
            scaleY = workValues[0] * (1.0f - workValues[1]);
            workValues[1] *= 0.95f;
            if (actionTicks >= 15) {
                scaleX = workValues[0] * (1.0f - workValues[2]);
                workValues[2] *= 0.95f;
            }
        } else {
            SetScale(scaleX * 0.95f);
            if (FadeOut(6)) return;
        }
    } else if (s == 1) {
        if (workCounters[0] == 0) {
            if (actionTicks >= 20) ReleaseMaskSprite();
            if (fighter && fighter->health <= 0) workCounters[0] = 1;
        } else {
            ReleaseMaskSprite();
            scaleY *= 0.9f;
            scaleX += 0.05f;
            if (FadeOut(10)) return;
        }
        if (EndOutside(-200.0f, 1480.0f, -150.0f, 1100.0f)) return;
        Move();
    } else if (s == 2) {
        SetScale(scaleX + workValues[0]);
        workValues[0] *= 0.9f;
        if (FadeOut(10)) return;
    }
    AdvanceOrEnd();
}

// 865: the wave's source grows behind her and sends four waves along the
// floor, which shake the screen as they roll.
void ZimoraObject::UpdateWave865() {
    const int32_t s = Sequence();
    if (s == 0) {
        if (workCounters[0] == 0) {
            SetScale(scaleX + workValues[0]);
            workValues[0] *= 0.8f;
            if (workValues[0] < 0.01f) workValues[0] = 0.0f;
            const int32_t t = actionTicks;
            if (t == 4 || t == 40 || t == 76 || t == 112) {
                SpawnWith(865, x, 0.0f, facing, -1, {0.0f, 0.0f, 1.0f}, 3);
                if (t == 4 && fighter) {
                    fighter->PlayCharacterSe(55);
                    fighter->PlayCharacterSe(54);
                }
            }
            if (OwnerAction() != 615 || fighter->frameIndex > 7) workCounters[0] = 1;
        } else {
            scaleX *= 0.85f;
            scaleY += 0.1f;
            if (scaleX <= 0.01f) {
                End();
                return;
            }
        }
    } else if (s == 1) {
        speedX = 30.0f;
        if (actionTicks % 60 == 0 || actionTicks % 60 == 10) Environment::ShakeCamera(4.0f);
        if (x > 2280.0f || x < -1000.0f) {
            End();
            return;
        }
        Move();
    }
    AdvanceOrEnd();
}

namespace {

// The angle from (x, y) along `facing` to the point 100 above the opponent.
float AngleToOpponent(const AttackObject& o, const Character* opponent) {
    if (!opponent) return 0.0f;
    return -Atan2Deg(opponent->y + 100.0f - o.y,
                     static_cast<float>(o.facing) * (opponent->x - o.x));
}

}  // namespace

void ZimoraObject::StartEyeGate858() {
    SelectParameterSequence();
    const int32_t s = Sequence();
    if (s == 0) {
        scaleX = 0.0f;
        workValues[0] = RandomFloat(5) * 0.1f + 0.5f;
        scaleY = workValues[0];
        rotationZ = RandomFloat(360);
        timeStopExemption = 1;
    } else if (s == 2 || s == 3) {
        timeStopExemption = 1;
        SetAlpha(0);
        if (objectParent) SetScale(s == 2 ? objectParent->workValues[0] : objectParent->scaleX);
        if (s == 2) SpawnWith(858, x, y, facing, 1, {P(0), 0.0f, 3.0f}, 3, true);
    } else if (s == 5) {
        remainingHits = 1;
        rotationZ = P(0);
    } else if (s == 6 || s == 7) {
        SetScale(RandomFloat(75) * 0.01f + 0.25f);
    }
}

// 858, the eye gates of her spell card 208: a gate opens over the stage and
// its eye watches the opponent; while she is out of her time stop and done
// with the card, each eye fires once at the opponent caught in a hit
// reaction. The gates close when she is hit, the eyes after 600 ticks or
// when she plays the card again; an eye whose gate is gone fades too.
void ZimoraObject::UpdateEyeGate858() {
    if (OutOfBox(-100.0f, 1380.0f, -120.0f, 1000.0f)) {
        End();
        return;
    }
    const int32_t s = Sequence();
    Zimora* z = fighter;
    int16_t& closing = workCounters[0];
    if (s == 0 || s == 1) {
        if (closing == 0 && z && z->IsInHitReaction()) {
            closing = 1;
            SelectSequence(1);
        }
        if (s == 0 && closing == 0) {
            scaleX = std::min(scaleX + workValues[0] * 0.1f, workValues[0]);
            if (scaleX >= workValues[0]) {
                SelectSequence(1);
                SpawnWith(858, x, y, facing, 1, {rotationZ, 0.0f, 2.0f}, 3, true);
            }
        } else if (closing != 0) {
            scaleX *= 0.85f;
            if (scaleX <= 0.01f) {
                End();
                return;
            }
        }
    } else if (s == 2) {
        CharacterObject* gate = objectParent;
        const int32_t a = OwnerAction();
        const bool inCard = a == 608 || a == 658;
        if (gate && closing == 0) {
            SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 25, 255)));
            if (BreakOnOwnerHit(0, 2, 5)) {
                gate->workCounters[0] = 1;
                End();
                return;
            }
            const bool again = inCard && z->sequenceIndex == 0 && z->frameIndex == 0;
            if (actionTicks >= 600 || again) {
                closing = 1;
                gate->workCounters[0] = 1;
            }
            const bool free = z && z->timeStop == 0 && !(inCard && z->sequenceIndex <= 2);
            if (closing == 0 && free && target && target->IsInHitReaction() && Alpha() == 255) {
                const int32_t level = z->bonusTable[10];
                SpawnWith(858, x, y, facing, 1,
                          {AngleToOpponent(*this, target), 2.0f * static_cast<float>(level) + 20.0f,
                           5.0f},
                          3);
                z->PlayCharacterSe(25);
                SelectSequence(4);
                return;
            }
        }
        SetP(0, AngleToOpponent(*this, target));
        if (closing != 0 || !gate) {
            SetScale(scaleX * 0.97f);
            if (FadeOut(10)) return;
        }
    } else if (s == 3) {
        SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 25, 255)));
        CharacterObject* eye = objectParent;
        if (!eye || eye->sequenceIndex == 4 || eye->workCounters[0] > 0) {
            End();
            return;
        }
        const float r = 15.0f * scaleX;
        x = eye->x + static_cast<float>(facing) * r * CosDeg(-eye->ParameterFloat(0));
        y = eye->y + r * SinDeg(-eye->ParameterFloat(0));
    } else if (s == 4) {
        if (closing != 0) {
            SetScale(scaleX * 0.97f);
            if (FadeOut(12)) return;
        } else if (actionTicks > 11) {
            closing = 1;
            if (objectParent) objectParent->workCounters[0] = 1;
        }
    } else if (s == 5) {
        if (remainingHits == 0) {
            SelectSequence(8);
            speedX = speedY = 0.0f;
            for (int32_t i = 0; i < 8; ++i) {
                const float a = RandomFloat(360);
                const float v = RandomFloat(13) + 5.0f;
                SpawnWith(858, x, y, facing, 1, {a, v, 7.0f}, 3);
            }
            return;
        }
        if (actionTicks % 10 == 0) {
            const float a = RandomFloat(360);
            const float v = RandomFloat(4) + 2.0f;
            SpawnWith(858, x, y, facing, 1, {a, v, 6.0f}, 3);
        }
        VelocityFromParameters();
        Move();
        if (EndOutside(-200.0f, 1480.0f, -300.0f, 1100.0f)) return;
    } else if (s == 6 || s == 7) {
        if (FadeOut(s == 6 ? 10 : 5)) return;
        SetScale(scaleX * 0.99f);
        SetP(1, P(1) * 0.98f);
        VelocityFromParameters();
        Move();
    } else if (s == 8) {
        SetScale(scaleX * 0.97f);
        if (FadeOut(12)) return;
    }
    AdvanceOrEnd();
}
