// Bexla's objects: the shots of her normal attacks, the hit-reaction
// attachment, the guard shield and the scripted prop; the shared spark and
// the framework's object ids go to the shared code.
#include <algorithm>

#include "battle/EffectSeam.h"
#include "engine/MathUtil.h"
#include "fighters/bexla/Bexla.h"

namespace {

constexpr int32_t kTrailWidthSamples = 1;

}  // namespace

// ---- Helpers -------------------------------------------------------------------

bool BexlaObject::AdvanceOrEndAt(int32_t endSequence, int32_t endSequence2) {
    if (AdvanceOrEnd()) return true;
    if (EnteredSequence() && (sequenceIndex == endSequence || sequenceIndex == endSequence2)) {
        End();
        return true;
    }
    return false;
}

int32_t BexlaObject::Level(int32_t card) const {
    const int32_t i = card - 100;
    if (!fighter || i < 0 || i >= 32) return 0;
    return std::max<int32_t>(fighter->skillLevels[i], 0);
}

void BexlaObject::SpawnWith(int16_t id, float px, float py, float a, float b, float c, float d,
                            bool child, int8_t l) {
    const int32_t values[4] = {FloatParameter(a), FloatParameter(b), FloatParameter(c),
                               FloatParameter(d)};
    if (child)
        SpawnChildObject(id, px, py, facing, l, values, 4);
    else
        SpawnObject(id, px, py, facing, l, values, 4);
}

// ---- Starts ----------------------------------------------------------------------

void BexlaObject::StartAction() {
    if (StartSpellObject() || StartStoryObject()) return;
    const int32_t p2 = static_cast<int32_t>(ParameterFloat(2));
    switch (actionId) {
        case 800:
            remainingHits = 1;
            rotationZ = ParameterFloat(0);
            if (p2 > 0) SelectSequence(p2);
            return;
        case 801:
            remainingHits = ParameterFloat(3) != 0.0f ? 6 : 3;
            SetScale(0.0f);
            rotationZ = ParameterFloat(0);
            if (p2 > 0) {
                SelectSequence(p2);
                SetScale(1.0f);
            }
            return;
        case 807:
            speedX = 20.0f;
            remainingHits = 1;
            SetScale(1.5f);
            rotationZ = 0.0f;
            rotationX = 75.0f;
            if (p2 > 0) SelectSequence(p2);
            return;
        case 808:
            SetScale(2.5f);
            remainingHits = 1;
            rotationZ = 0.0f;
            rotationX = 75.0f;
            if (p2 > 0) SelectSequence(p2);
            return;
        case 951:
            centreX = -45.0f;
            centreY = 45.0f;
            return;
        case kObjectSparkTrail: StartTrailEmitter(); return;
        case 998: StartGuardFlash(); return;
        case 999: StartCarrier(p2); return;
        case 810:
        case 811:
        case 812:
        case 815:
        case 816:
        case 817:
        case 821:
        case 822:
        case 825:
        case 827:
        case 848: StartSkillObject(); return;
        default: ResetForAction(); return;
    }
}

// ---- Per frame -------------------------------------------------------------------

void BexlaObject::Update() {
    if (contactState == 5 && actionId >= 800 && actionId < 980) {
        End();
        return;
    }
    if (UpdateSpellObject() || UpdateStoryObject()) return;
    switch (actionId) {
        case 800: UpdateShot800(); return;
        case 801: UpdateShot801(); return;
        case 807: UpdateWave807(); return;
        case 808: UpdatePillar808(); return;
        case 810: UpdateShot810(); return;
        case 811: UpdateShot811(); return;
        case 812: UpdateSpread812(); return;
        case 815: UpdateRune815(); return;
        case 816: UpdateBarrier816(); return;
        case 817: UpdateMine817(); return;
        case 821: UpdateShot821(); return;
        case 822: UpdateOrb822(); return;
        case 825: UpdateAura825(); return;
        case 827: UpdateField827(); return;
        case 848: UpdateEffect848(); return;
        case 951: UpdateAttachment951(); return;
        case kObjectSparkTrail:
            UpdateTrailEmitter();
            if (AdvanceFrame()) End();
            return;
        case 998: UpdateShield998(); return;
        case 999: UpdateProp999(); return;
        default:
            if (actionId >= 800 && actionId < 1000) {
                // Spell-card and story objects (850..971) come with their
                // moves; until then such an object plays once and ends.
                AdvanceOrEnd();
                return;
            }
            HandleCommonAction();
            return;
    }
}

void BexlaObject::UpdateShot800() {
    if (sequenceIndex == 0) {
        if (BreakOnOwnerHit(0, 0, 3)) {
            End();
            return;
        }
        if (EnteredSequence()) {
            CreateTrail(993, 10.0f, 10, kTrailWidthSamples, 0);
            workCounters[0] = 0;
        }
        ++workCounters[0];
        SetVelocityFromAngle(ParameterFloat(0), ParameterFloat(1) + 0.2f * workCounters[0]);
        if (contactState != 0) {
            speedX = speedY = 0.0f;
            DestroyTrail();
            NextSequence();
            SetScale(2.0f);
            SpawnWith(800, x, y, -rotationZ, 0.0f, 2.0f);
        }
    } else if (sequenceIndex == 1) {
        scaleX += 0.1f;
        scaleY *= 0.65f;
        FadeOut(5);
    } else if (sequenceIndex == 2) {
        SetScale(scaleX + 0.4f);
        FadeOut(25);
    }
    if (!alive) return;
    if (sequenceIndex <= 1) Move();
    if (OutOfStage()) {
        End();
        return;
    }
    AdvanceOrEndAt(2);
}

void BexlaObject::UpdateShot801() {
    if (sequenceIndex <= 1 && BreakOnOwnerHit(0, 3, 8)) {
        End();
        return;
    }
    rotationZ += 18.0f;
    if (sequenceIndex == 0) {
        VelocityFromParameters();
        SetScale(scaleX + 0.1f);
        if (scaleX >= 1.0f) {
            SetScale(1.0f);
            SelectSequence(1);
        }
        Move();
    } else if (sequenceIndex == 1) {
        SetParameterFloat(1, ParameterFloat(1) + 0.35f);
        if (ParameterFloat(3) == 0.0f) {
            HomeOnOpponent(0.0f, 0.5f, 100.0f);
        } else {
            HomeOnOpponent(0.0f, 2.5f, 100.0f);
            if (actionTicks % 5 == 0) SpawnWith(801, x, y, rotationZ, 0.0f, 3.0f);
        }
        if (contactState != 0) {
            SetParameterFloat(1, 2.0f);
            if (contactState == 4) remainingHits = 0;
        }
        if (CountHitAndRearm(10) || remainingHits == 0) {
            SelectSequence(2);
        } else if (actionTicks >= 60) {
            NextSequence();
        } else {
            VelocityFromParameters();
            Move();
        }
    } else if (sequenceIndex == 2) {
        SetScale(scaleX + 0.15f);
        FadeOut(10);
    } else if (sequenceIndex == 3) {
        SetScale(scaleX + 0.1f);
        FadeOut(15);
    }
    if (!alive) return;
    if (OutOfStage(-240.0f)) {
        End();
        return;
    }
    AdvanceOrEndAt(2);
}

void BexlaObject::UpdateWave807() {
    if (BreakOnOwnerHit(0, sequenceIndex == 0 ? 3 : 0, sequenceIndex == 0 ? 10 : 0)) {
        End();
        return;
    }
    rotationZ += 10.0f;
    if (CountHitAndRearm(20)) remainingHits = 0;
    if (actionTicks >= 9 || remainingHits == 0) {
        remainingHits = 0;
        speedX = std::min(speedX, 1.5f);
        FadeOut(15);
        if (!alive) return;
    }
    Move();
    if (OutOfStage()) {
        End();
        return;
    }
    AdvanceOrEnd();
}

void BexlaObject::UpdatePillar808() {
    if (sequenceIndex == 0 && BreakOnOwnerHit(1, 2, 5)) {
        End();
        return;
    }
    speedY = sequenceIndex == 0 ? 5.0f : 3.0f;
    rotationZ += 5.0f;
    if (sequenceIndex == 0 && actionTicks == 5 && y < 960.0f) {
        SpawnWith(808, x, y + 80.0f, 0.0f, 0.0f, 0.0f);
        SpawnWith(808, x, y + 80.0f, 0.0f, 0.0f, 1.0f);
    }
    if (actionTicks >= 10) {
        remainingHits = 0;
        FadeOut(15);
        if (!alive) return;
    }
    y += speedY;
    AdvanceOrEnd();
}

void BexlaObject::UpdateAttachment951() {
    Bexla* b = fighter;
    if (!b) {
        End();
        return;
    }
    auto finish = [this, b] {
        b->reactionObjectOut = 0;
        End();
    };
    const int16_t a = b->actionId;
    const int16_t s = b->sequenceIndex;
    const bool first = b->actionTicks == 0 && b->frameIndex == 0 && b->frameTimer == 0 && s == 0;
    if (a < 50 || (a >= 200 && a <= 700) || (a == 780 && s == 9) ||
        (first && ((a >= 70 && a <= 88) || a == 145 || a == 149 || a == 180 || a == 181)) ||
        (first && a >= 100 && a <= 111)) {
        finish();
        return;
    }
    if (sequenceIndex == 3) {
        const bool roll = a >= 197 && a <= 199;
        if (roll || (a == 796 && s == 2) || (a == 780 && s == 9) ||
            (a == 788 && s == 7 && b->frameIndex > 6)) {
            finish();
            return;
        }
    }
    SetAlpha(b->Alpha());
    x = b->x;
    b->reactionObjectOut = 1;
    if (sequenceIndex == 0 || sequenceIndex == 3) {
        y = GetGroundHeight();
        rotationZ -= 35.0f;
        rotationZ -= 1.5f;
    } else {
        y = b->y;
    }
    if (sequenceIndex == 0 && (((a == 96 || a == 97) && s == 3) || (a == 780 && s == 4))) {
        rotationZ = 0.0f;
        NextSequence();
        return;
    }
    if (sequenceIndex == 1) {
        const bool rollStart = (a >= 197 && a <= 199) || a == 796 || a == 771;
        if ((rollStart && s == 0 && b->frameIndex == 3) || (a == 780 && s == 8) ||
            (a == 788 && s == 7)) {
            NextSequence();
            return;
        }
    }
    AdvanceFrame();
}

void BexlaObject::UpdateShield998() {
    Bexla* b = fighter;
    rotationZ += 5.0f;
    if (sequenceIndex == 0) {
        if (!b || b->actionId < 150 || b->actionId > 158) {
            if (b) b->fighterFlags[1] = 0;
            SelectSequence(1);
            return;
        }
        const int16_t a = b->actionId;
        facing = b->facing;
        x = b->x + b->facing * 57.0f;
        y = b->y + (a <= 153 ? 94.0f : a <= 157 ? 60.0f : 100.0f);
        AdvanceFrame();
        return;
    }
    FadeOut(10);
    if (alive) AdvanceFrame();
}

void BexlaObject::UpdateProp999() {
    Bexla* b = fighter;
    const int16_t s = sequenceIndex;
    if (s <= 3) {
        if (EnteredSequence() && s == 1) {
            speedX = speedY = 15.0f;
            gravity = 0.2f;
        }
        if (s >= 1) speedY -= gravity;
        Move();
        if (b) b->x = x;
        if (x < -200.0f || x > 1480.0f) {
            End();
            return;
        }
    } else if (s == 4) {
        speedY -= 0.35f;
        Move();
        if (y <= GetGroundHeight()) {
            if (b) b->fighterWord1 = 1;  // prop landed
            y = GetGroundHeight();
            speedX = speedY = 0.0f;
            gravity = 0.0f;
            SelectSequence(5);
            return;
        }
    } else if (s == 6) {
        if (b && b->fighterWord == 1) {  // released
            facing = 1;
            NextSequence();
            return;
        }
    } else if (s == 7 || s == 8) {
        if (EnteredSequence() && s == 8) {
            speedX = speedY = 15.0f;
            gravity = 0.2f;
        }
        speedY -= gravity;
        Move();
    }
    AdvanceOrEnd();
}
