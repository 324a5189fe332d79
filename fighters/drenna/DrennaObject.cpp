// Drenna's object class: the common start, the dispatch by id, and the
// shared steps (fades, knock-aways, tumbles, followers, bounces) that the
// object files name instead of repeating.
#include <algorithm>
#include <cmath>

#include "common/battle/BattleCamera.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/drenna/Drenna.h"

namespace {

bool IsSkillObject(int16_t id) {
    return (id >= 810 && id <= 812) || (id >= 815 && id <= 818) || (id >= 820 && id <= 823);
}

bool IsCardObject(int16_t id) {
    return id == 852 || id == 855 || id == 857 || id == 858 || id == 860 || id == 861;
}

bool HasOwnStart(int16_t id) {
    return (id >= 800 && id <= 805) || IsSkillObject(id) || IsCardObject(id) || id == 813 ||
           id == 849 || id == 850 || id == 851 || id == 853 || id == 854 || id == 856 ||
           id == 859 || id == 862 || id == 900 || id == 901 || id == 920 || id == 930 ||
           id == 998 || id == 999;
}

}  // namespace

// ---- Start and dispatch -------------------------------------------------------------

void DrennaObject::StartAction() {
    ClearActionWork(true);
    if (StartSparkTrail()) return;
    if (!HasOwnStart(actionId)) {
        ResetForAction();
        return;
    }
    if (actionId <= 805)
        StartKnife();
    else if (IsSkillObject(actionId))
        StartSkillObject();
    else if (IsCardObject(actionId))
        StartCardObject();
    else if (actionId == 813 || actionId == 859 || actionId == 862 || actionId == 901 ||
             actionId == 920 || actionId == 930)
        StartTimeObject();
    else
        StartSpellObject();
}

void DrennaObject::Update() {
    if (UpdateSparkTrail()) return;
    switch (actionId) {
        case 800: UpdateKnife800(); return;
        case 801: UpdateKnife801(); return;
        case 802: UpdateKnife802(); return;
        case 803: UpdateKnife803(); return;
        case 804: UpdateKnife804(); return;
        case 805: UpdateKnife805(); return;
        case 810: UpdateOrbit810(); return;
        case 811: UpdateBouncer811(); return;
        case 812: UpdateTrailing812(); return;
        case 813: UpdateShard813(); return;
        case 815: UpdateRing815(); return;
        case 816: UpdateRicochet816(); return;
        case 817: UpdateCued817(); return;
        case 818: UpdateFrozen818(); return;
        case 820: UpdateWaiting820(); return;
        case 821: UpdateFan821(); return;
        case 822: UpdateStream822(); return;
        case 823: UpdateDashImage823(); return;
        case 849: UpdateAura849(); return;
        case 850: UpdateVolley850(); return;
        case 851:
        case 854: UpdateBackdrop(); return;
        case 852: UpdateBlade852(); return;
        case 853: UpdateBurst853(); return;
        case 855: UpdateBlade855(); return;
        case 857: UpdateRain857(); return;
        case 858: UpdateRicochet858(); return;
        case 860: UpdateBouncer860(); return;
        case 861: UpdateStream861(); return;
        case 856: UpdateBouncer856(); return;
        case 859:
        case 901: UpdateClock859(); return;
        case 862: UpdateClock862(); return;
        case 900: UpdateBouncer900(); return;
        case 920:
        case 930: UpdateWaitingKnife(); return;
        case 998: UpdateGuardFlash998(); return;
        case 999: UpdateCarrier999(); return;
        default:
            // Own ids without rules (the scatter's 807 among them) stand
            // where they were put until the round's reset clears them.
            HandleCommonAction();
            return;
    }
}

// ---- Shared steps ---------------------------------------------------------------------

void DrennaObject::PointAlongPath() { rotationZ = -Atan2Deg(speedY, speedX); }

void DrennaObject::FadeThroughValue(bool withTrail) {
    float& v = workValues[1];
    v -= 20.0f;
    SetAlpha(static_cast<uint8_t>(std::clamp(TruncToInt32(v), 0, 255)));
    if (withTrail) SetTrailAlpha(static_cast<uint8_t>(std::clamp(TruncToInt32(v), 0, 255)));
    if (v < 0.0f) End();
}

void DrennaObject::SelectP2() {
    const int32_t s = TruncToInt32(P(2));
    if (s > 0) SelectSequence(s);
}

CharacterObject* DrennaObject::Child(int16_t id, int8_t l, float a, float b, float c) {
    return SpawnChild3(id, x, y, facing, l, a, b, c);
}

CharacterObject* DrennaObject::SpawnAt(int16_t id, float sx, float sy, int8_t f, int8_t l, float a,
                                       float b, float c, float d) {
    const int32_t values[4] = {FloatParameter(a), FloatParameter(b), FloatParameter(c),
                               FloatParameter(d)};
    return SpawnObject(id, sx, sy, f, l, values, 4);
}

void DrennaObject::Se(int32_t n) {
    if (fighter) fighter->PlayCharacterSe(n);
}

int32_t DrennaObject::OwnerAction() const { return fighter ? fighter->actionId : -1; }

void DrennaObject::KnockAwayA(int16_t frame, bool low, bool sound) {
    SetFrame(frame);
    if (sound) Se(3);
    speedX *= static_cast<float>(RandomInt(30)) * 0.01f - 0.5f;
    speedY = static_cast<float>(RandomInt(30)) * (low ? 0.05f : 0.1f) + 5.0f;
}

void DrennaObject::KnockAwayB(float k, int16_t frame) {
    if (frame < 0)
        NextFrame();
    else
        SetFrame(frame);
    Se(3);
    actionTicks = 0;
    speedX *= k;
    speedY = static_cast<float>(RandomInt(40)) * 0.1f + 6.0f;
}

void DrennaObject::Tumble() {
    rotationZ += 30.0f;
    speedY -= 0.5f;
    if (y + speedY <= 0.0f && speedY < 0.0f) speedY = -0.5f * speedY;
    if (actionTicks >= 30) FadeOutThrough(20);
}

void DrennaObject::SpinOff() {
    rotationZ -= 30.0f;
    speedY -= 0.5f;
    FadeOutThrough(10);
}

bool DrennaObject::Follow(bool withSpeeds, bool withRotation) {
    DrennaObject* p = parentObject;
    if (!p) {
        End();
        return false;
    }
    x = withSpeeds ? p->x + p->facing * p->speedX : p->x;
    y = withSpeeds ? p->y + p->speedY : p->y;
    facing = p->facing;
    if (withRotation) rotationZ = p->rotationZ;
    return true;
}

bool DrennaObject::FollowOnParentFrame(int16_t frame) {
    if (!parentObject || parentObject->frameIndex != frame) {
        End();
        return false;
    }
    return Follow(false, false);
}

bool DrennaObject::MoveInNarrowBoxAndAnimate() {
    if (alive == 0) return false;
    Move();
    if (OutOfNarrowBox()) return false;
    AdvanceOrEnd();
    return alive != 0;
}

int32_t DrennaObject::EdgeBounce(bool top, bool floor, bool nextSequence, bool bottom) {
    const BattleCamera& cam = g_battleCamera;
    int32_t bounced = 0;
    auto bounce = [&](float& v) {
        v = -v;
        ++bounced;
    };
    if (facing * speedX > 0.0f && x >= cam.visibleRight) bounce(speedX);
    if (facing * speedX < 0.0f && x <= cam.visibleLeft) bounce(speedX);
    if (top && speedY > 0.0f && y >= cam.visibleTop) bounce(speedY);
    if (speedY < 0.0f && ((floor && y <= 0.0f) || (bottom && y <= cam.visibleBottom)))
        bounce(speedY);
    if (bounced == 0) return 0;
    Se(3);
    contactState = 0;
    if (nextSequence) NextSequence();
    PointAlongPath();
    return bounced;
}

float DrennaObject::AimAngle() const {
    if (!target) return P(0);
    return -Atan2Deg(target->y + 100.0f - y, (target->x - x) * facing);
}
