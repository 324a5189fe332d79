// Lisket's objects of the card-driven control (the homing shot 900, the
// phantom shots 910, the decoys 920; the ring 911 and the beam 912 share
// the rings' and beams' steps) and her guard spark 998.
#include <algorithm>

#include "earlier/fighters/lisket/Lisket.h"
#include "engine/MathUtil.h"

namespace dorna {

void LisketObject::Update900() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (Seq()) {
        case 0:
            if (OwnerDown()) {
                End();
                return;
            }
            if (actionTicks == 0) Pop(900, P(0), 0.0f, 4.0f);
            if (actionTicks % 4 == 0) TrailPuff(900, 3.0f, P(0));
            Brake(1.0f, 4.0f);
            Homing(1.0f);
            rotationZ = P(0);
            Aim();
            Move();
            CountGrazeAndRearm(0);
            CountClashAndRearm(4);
            // It absorbed 600 points of damage.
            if (health <= -600) {
                Pop(900, 0.0f, 0.0f, 6.0f);
                Pop(900, 0.0f, 0.0f, 7.0f);
                End();
                return;
            }
            if (contactState != 0 || actionTicks >= 300) {
                OwnerSe(6);
                Pop(900, 0.0f, 0.0f, 1.0f);
                for (int i = 0; i < 3; ++i) {
                    const float a = RandomFloat(360);
                    Pop(900, a, RandomFloat(50) * 0.1f + 15.0f, 2.0f);
                }
                Pop(900, 0.0f, 0.0f, 6.0f);
                Pop(900, 0.0f, 0.0f, 7.0f);
                End();
                return;
            }
            break;
        case 1:
            if (BlastStep(4, true, true)) return;
            break;
        case 2:
            if (SparkStep(0.5f, 14)) return;
            Move();
            break;
        case 3:
            Brake(0.25f, 1.0f);
            Aim();
            Move();
            Grow(0.05f);
            if (Alpha() < 16) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 15));
            ColourBytesDown(15);
            break;
        case 4:
            if (ShardStep()) return;
            break;
        case 5:
            if (FlashStep(1)) return;
            break;
        case 6:
            if (TumbleA()) return;
            break;
        case 7:
            if (TumbleB()) return;
            break;
        case 8:
            SetP(1, P(1) * 0.95f);
            Aim();
            if (Fade(4)) return;
            rotationZ += Float(0);
            Float(0) *= 0.9f;
            Grow(0.005f);
            x += static_cast<float>(facing) * speedX;
            y += 0.25f * speedY;
            break;
        default: break;
    }
    Step();
}

void LisketObject::Update910() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (Seq()) {
        case 1: Grow(-0.1f); break;
        case 2:
            if (Spark800()) return;
            break;
        case 3:
            if (GlowFollow()) return;
            break;
        case 4: {
            if (OwnerDown()) {
                End();
                return;
            }
            const Lisket* o = Owner();
            if (!o || o->sweepTimer < 1) {
                remainingHits = 0;
                SetAlpha(static_cast<uint8_t>(Alpha() <= 68 ? 64 : Alpha() - 10));
            } else {
                remainingHits = 1;
                SetAlpha(static_cast<uint8_t>(Alpha() >= 245 ? 255 : Alpha() + 10));
            }
            Brake(0.5f, 4.0f);
            Aim();
            if (StageBox()) return;
            if (actionTicks > 420 || contactState != 0) {
                for (int i = 0; i < 3; ++i) {
                    const float a = RandomFloat(360);
                    Pop(910, a, 10.0f + RandomFloat(15), 2.0f);
                }
                End();
                return;
            }
            Move();
            break;
        }
        default: break;
    }
    if (Step()) return;
    if (EntryEnd(1)) return;
    EntryEnd(2);
}

// The decoys of 730: they glide, stand, turn, aim and fire; the one created
// with a fourth parameter of 1.0 carries the owner to where it stands.
void LisketObject::Update920() {
    if (contactState == 5) {
        End();
        return;
    }
    auto edgeStop = [this] {
        const float screen = static_cast<float>(facing) * speedX;
        if ((x > 1220.0f && screen > 0.0f) || (x < 60.0f && screen < 0.0f)) speedX = 0.0f;
    };
    switch (Seq()) {
        case 1:
            if (Short(0) == 0) {
                speedX = std::max(speedX - 0.25f, 1.0f);
                speedY -= 0.4f;
                if (speedY < -3.0f) {
                    SelectSequence(3);
                    return;
                }
                if (OwnerDown()) Short(0) = 1;
            }
            if (Short(0) == 1 && FadeAtOrBelow(10)) return;
            edgeStop();
            Move();
            break;
        case 3:
        case 4:
            if (OwnerDown()) Short(0) = 1;
            if (Short(0) == 1 && FadeAtOrBelow(10)) return;
            edgeStop();
            Move();
            break;
        case 11:
            if (Fade(5)) return;
            break;
        case 12:
        case 13:
            if (Short(0) == 0) {
                if (OwnerDown()) Short(0) = 1;
                if (Seq() == 13 && actionTicks % 5 == 0) {
                    PopAt(920, x + 58.0f * static_cast<float>(facing), y + 110.0f,
                          Float(1) + Float(0), 15.0f, 14.0f);
                    Float(1) *= 0.95f;
                }
            }
            if (Short(0) == 1 && Fade(5)) return;
            edgeStop();
            Move();
            if (GetGroundHeight() >= y + speedY) {
                speedX = speedY = 0.0f;
                y = GetGroundHeight();
                SelectSequence(10);
                return;
            }
            break;
        case 14:
            if (OwnerDown()) {
                End();
                return;
            }
            if (StageBox()) return;
            if (Lisket::BattleLevel() == 3) CountGrazeAndRearm(0);
            if (contactState != 0) {
                for (int i = 0; i < 2; ++i) {
                    const float a = RandomFloat(360);
                    Pop(920, a, 10.0f + RandomFloat(15), 16.0f);
                }
                End();
                return;
            }
            Move();
            break;
        case 15: Grow(-0.1f); break;
        case 16:
            if (Spark800()) return;
            break;
        case 17:
            if (GlowFollow()) return;
            break;
        default: break;
    }
    if (Step()) return;
    if (EnteredSequence(5)) {
        SelectSequence(12);
        if (opponent && ((facing == 1 && opponent->x < x) || (facing == -1 && opponent->x > x))) {
            facing = static_cast<int8_t>(-facing);
            speedX = -speedX;
        }
    } else if (EnteredSequence(11) && P(3) == 1.0f) {
        // A knocked-out owner stays in her knock-down: called back here she
        // would never get up, and the round end waits for that.
        Lisket* o = Owner();
        if (o && !OwnerDown() && o->down == 0) {
            o->x = x;
            o->y = y;
            o->SetAction(kActionStoryStand);
            o->ControlTimer() = 60;
        }
        End();
        return;
    } else if (EnteredSequence(13)) {
        Float(0) = 50.0f - RandomFloat(50);
        Float(1) = Lisket::BattleLevel() >= 2 ? -30.0f : 0.0f;
    }
    EntryEnd(16);
}

void LisketObject::Update998() {
    Lisket* o = Owner();
    const bool second = P(1) != 0.0f;
    if (o && Short(0) == 0) {
        const int16_t a = o->actionId;
        if (a >= 150 && a <= 153)
            FollowOwner(second ? 60.0f : 20.0f, 130.0f);
        else if (a >= 154 && a <= 157)
            FollowOwner(second ? 70.0f : 30.0f, 80.0f);
        else if (a == 158)
            FollowOwner(second ? 70.0f : 30.0f, 150.0f);
    }
    scaleX += 0.4f;
    if (scaleX > 4.0f) scaleX = 1.0f;
    scaleY = scaleX;
    if (Short(0) == 0 && (!o || o->actionId < 150 || o->actionId > 158)) {
        Short(0) = 1;
        if (o && !second) o->GuardSparkShown() = 0;
    }
    if (Short(0) == 1 && Fade(10)) return;
    Step();
}

}  // namespace dorna
