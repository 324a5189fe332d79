// Drenna's attack, spell-card and story objects: the aura of her slashes, the
// knife volleys and bursts of her cards, the time backdrops, the bouncing
// knives, the guard flash and the story carrier.
#include <algorithm>

#include "common/battle/ObjectSteps.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/drenna/Drenna.h"

void DrennaObject::StartSpellObject() {
    switch (actionId) {
        case 849:
            timeStopExemption = 1;
            SelectP2();
            return;
        case 850:
        case 853:
            remainingHits = 1;
            rotationZ = P(0);
            SelectP2();
            if (actionId == 853 && sequenceIndex == 1) {
                SpawnAt(853, x, y, facing, -1, P(0), 0.0f, 4.0f, 0.0f);
                SpawnAt(853, x, y, facing, -1, P(0), 0.0f, 5.0f, 0.0f);
            }
            return;
        case 851:
        case 854:
            timeStopExemption = 1;
            SetAlpha(0);
            SelectP2();
            return;
        case 856:
        case 900:
            remainingHits = 1;
            SelectP2();
            if (sequenceIndex == 0) {
                SetVelocityFromAngle(P(0), P(1));
                PointAlongPath();
                Child(856, -1, rotationZ, 0.0f, 3.0f);
            }
            return;
        case 999: StartCarrier(TruncToInt32(P(2))); return;
        default: return;  // 998: the common start only
    }
}

// ---- 849: the aura on her slashes -------------------------------------------------------

void DrennaObject::UpdateAura849() {
    Drenna* o = Owner();
    const int16_t s = sequenceIndex;
    if (s <= 1) {
        if (!o) {
            End();
            return;
        }
        x = o->x;
        y = o->y;
        const int16_t a = o->actionId;
        if ((s == 0 && a != 308) || (s == 1 && a != 304 && a != 309)) {
            End();
            return;
        }
    } else {
        SetVelocityFromAngle(P(0), P(1));
        SetP(1, std::max(P(1) - 0.5f, 0.5f));
        x += facing * speedX;
        y += 0.25f * speedY;
        scaleX += 0.02f;
        scaleY += 0.02f;
        FadeOutThrough(5);
        x += facing * speedX;
        y += 0.25f * speedY;
    }
    if (o && o->hitStop != 0) return;
    if (alive == 0) return;
    AdvanceOrEnd();
    if (alive != 0 && (EnteredSequence(1) || EnteredSequence(2))) End();
}

// ---- 850: the aimed volley of card 600 ---------------------------------------------------

void DrennaObject::UpdateVolley850() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    if (s == 0) {
        SetP(1, P(1) - 2.0f);
        if (P(1) < 1.0f) {
            SetP(1, 1.0f);
            NextSequence();
        }
        SetVelocityFromAngle(P(0), P(1));
    } else if (s == 1) {
        rotationZ += 40.0f;
        SetVelocityFromAngle(P(0), P(1));
        if (static_cast<float>(actionTicks) >= P(3)) {
            NextSequence();
            SetP(0, AimAngle());
            rotationZ = P(0);
            SpawnAt(850, x, y, facing, -1, P(0), 0.0f, 4.0f, 0.0f);
            SpawnAt(850, x, y, facing, -1, P(0), 0.0f, 5.0f, 0.0f);
            SetP(1, 35.0f);
            return;
        }
    } else if (s == 2) {
        SetP(1, P(1) + 0.2f);
        SetVelocityFromAngle(P(0), P(1));
        if (EndOutside(-400.0f, 1680.0f, -360.0f, 1300.0f)) return;
    } else if (s == 4 || s == 5) {
        if (!Follow(true, true)) return;
        if (parentObject->frameIndex >= 1) {
            End();
            return;
        }
        if (s == 5) {
            scaleX += 0.1f;
            scaleY *= 0.95f;
        }
    }
    StepAndAdvance();
}

// ---- 851, 854: the slowed-time and stopped-time backdrops ---------------------------------

void DrennaObject::UpdateBackdrop() {
    Drenna* o = Owner();
    if (actionId == 851) rotationZ += 0.25f;
    const int16_t timer = o ? (actionId == 851 ? o->slowTimeTimer : o->timeStopTimer) : 0;
    if (workCounters[0] == 0 && timer >= 1) {
        const int32_t a = Alpha();
        SetAlpha(static_cast<uint8_t>(a >= 220 ? 255 : a + 25));
        return;
    }
    workCounters[0] = 1;
    FadeOutThrough(10);
}

// ---- 853: the knife burst of card 603 -------------------------------------------------------

void DrennaObject::UpdateBurst853() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
            rotationZ += 40.0f;
            SetP(1, std::max(P(1) - 1.0f, 0.5f));
            SetVelocityFromAngle(P(0), P(1));
            if (static_cast<float>(actionTicks) >= P(3)) {
                End();
                Se(13);
                const float p0 = P(0);
                SpawnAt(853, x, y, facing, 1, p0 + 15.0f, 30.0f, 1.0f, 90.0f);
                SpawnAt(853, x, y, facing, 1, p0, 30.0f, 1.0f, 90.0f);
                SpawnAt(853, x, y, facing, 1, p0 - 15.0f, 30.0f, 1.0f, 90.0f);
                SpawnAt(853, x, y, facing, 1, p0 - 15.0f, 30.0f, 6.0f, 90.0f);
                SpawnAt(853, x, y, facing, 1, p0 - 15.0f, 30.0f, 7.0f, 90.0f);
            }
            break;
        case 1:
            SetVelocityFromAngle(P(0), P(1));
            if (static_cast<float>(actionTicks) >= P(3)) {
                NextSequence();
                SetP(0, AimAngle());
                SetP(1, 80.0f);
                rotationZ = P(0);
                return;
            }
            break;
        case 2:
            SetVelocityFromAngle(P(0), P(1));
            if (actionTicks >= 180) End();
            break;
        case 4:
        case 5:
            if (!Follow(true, true)) return;
            if (parentObject->frameIndex >= 1) {
                End();
                return;
            }
            if (sequenceIndex == 5) {
                scaleX += 0.1f;
                scaleY *= 0.95f;
            }
            break;
        case 6:
        case 7: {
            const bool small = sequenceIndex == 6;
            const float ds = small ? -0.01f : 0.2f;
            scaleX += ds;
            scaleY += ds;
            const int32_t step = small ? 20 : 30;
            FadeOutThrough(step);
            const uint32_t c = color;
            const int32_t b = std::max<int32_t>(static_cast<int32_t>(c & 0xFF) - step, 0);
            const int32_t g = std::max<int32_t>(static_cast<int32_t>((c >> 8) & 0xFF) - step, 0);
            color =
                (color & 0xFFFF0000u) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
            break;
        }
        default: break;
    }
    StepAndAdvance();
}

// ---- 856, 900: knives that bounce off the view's edges ------------------------------------

void DrennaObject::UpdateBouncer856() {
    if (EndIfErased()) return;
    if (OutOfWideBox()) return;
    const int16_t s = sequenceIndex;
    if (s == 3) {
        DrennaObject* p = parentObject;
        if (!Follow(false, true)) return;
        if (p->remainingHits < 1) FadeOut(20);
        if (alive != 0 && p->frameIndex >= 1) {
            End();
            return;
        }
    } else if (frameIndex == 0) {
        if (In(contactState, {2, 4, 6, 7, 8})) {
            KnockAwayB(-0.5f);
            return;
        }
        if (remainingHits < 1) {
            End();
            return;
        }
        if (s == 0) EdgeBounce(true, true, true);
    } else if (frameIndex == 1) {
        Tumble();
    }
    if (alive == 0) return;
    StepAndAdvance();
}

void DrennaObject::UpdateBouncer900() {
    if (EndIfErased()) return;
    if (OutOfWideBox()) return;
    const int16_t s = sequenceIndex;
    if (frameIndex == 0) {
        CountHitAndRearm(3);
        const bool ownerDown = !fighter || fighter->health <= 0;
        if (ownerDown || In(contactState, {2, 4, 6, 7, 8})) {
            KnockAwayB(-0.5f);
            return;
        }
        if (remainingHits < 1) {
            End();
            return;
        }
        if (s == 0 || (s == 1 && Drenna::Difficulty() >= 2)) {
            if (EdgeBounce(true, true, true) && s == 0) {
                ScaleVelocity(0.5f);
            }
        }
    } else if (frameIndex == 1) {
        Tumble();
    }
    if (alive == 0) return;
    StepAndAdvance();
}

// ---- 998: the guard flash -------------------------------------------------------------------

void DrennaObject::UpdateGuardFlash998() {
    Drenna* o = Owner();
    if (sequenceIndex == 0) {
        const int16_t a = o ? o->actionId : 0;
        if (o && a >= 150 && a <= 158) {
            x = o->x + facing * 57.0f;
            y = o->y + (a >= 154 && a <= 157 ? 60.0f : a == 158 ? 100.0f : 94.0f);
        } else {
            NextSequence();
            if (o) o->GuardLatch() = 0;
        }
    } else if (sequenceIndex == 1) {
        FadeOut(10);
    }
    if (alive != 0) AdvanceOrEnd();
}

// ---- 999: the story carrier -------------------------------------------------------------------

void DrennaObject::UpdateCarrier999() {
    Drenna* o = Owner();
    const int16_t s = sequenceIndex;
    if (s <= 2) {
        if (battle_steps::CarrierCarries(*this, o)) return;
    } else if (battle_steps::CarrierSetsDown(*this, o ? &o->CarrierLanded() : nullptr,
                                             o ? &o->CarrierGo() : nullptr)) {
        return;
    }
    StepAndAdvance();
    if (alive != 0 && (EnteredSequence(1) || EnteredSequence(8))) {
        speedX = speedY = 15.0f;
        gravity = 0.2f;
    }
}
