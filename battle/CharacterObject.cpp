#include "battle/CharacterObject.h"

#include <cassert>
#include <cmath>

#include "common/battle/Environment.h"
#include "common/battle/ObjectSteps.h"
#include "common/battle/SequenceSteps.h"
#include "engine/MathUtil.h"

// ---- CharacterObject --------------------------------------------------------

CharacterObject::CharacterObject() {
    health = 0;
    maxHealth = 0;
}

CharacterObject::~CharacterObject() {
    // Every family list this object joined, however often.
    if (parent) parent->children.remove(this);
    for (AttackObject* family : joinedFamilies) family->children.remove(this);
    joinedFamilies.clear();
    // Members of this object's family keep only the links that point elsewhere.
    for (AttackObject* child : children) {
        if (child->parent == this) child->parent = nullptr;
        if (auto* member = dynamic_cast<CharacterObject*>(child)) {
            auto& joined = member->joinedFamilies;
            joined.erase(std::remove(joined.begin(), joined.end(), this), joined.end());
        }
    }
    children.clear();
    parent = nullptr;  // already unlinked above
}

// ---- CharacterObjectExBase: families and helpers ------------------------------

void CharacterObjectExBase::RegisterWithParent(AttackObject* familyParent) {
    assert(familyParent);
    if (!familyParent) return;
    parent = familyParent;
    familyParent->children.push_back(this);
    joinedFamilies.push_back(familyParent);
}

void CharacterObjectExBase::SetEllipsePoint(float t, float r, float rotation, float sx, float sy) {
    const float px = r * sx * CosDeg(t);
    const float py = r * sy * SinDeg(t);
    const float c = CosDeg(-rotation), s = SinDeg(-rotation);
    const float qx = px * c - py * s;
    const float qy = px * s + py * c;
    orbitAngle = Atan2Deg(qy, qx);
    orbitRadius = std::sqrt(px * px + py * py);
}

void CharacterObjectExBase::SetColorFromHue(int32_t hue) {
    const int32_t h = hue - 360 * (hue / 360);
    // Negative hues give negative ramps, which wrap in the byte.
    auto ramp = [](int32_t v) {
        return static_cast<int32_t>(static_cast<float>(v) / 60.0f * 255.0f);
    };
    int32_t r, g, b;
    if (h <= 59) {
        r = 255, g = ramp(h), b = 0;
    } else if (h <= 119) {
        r = 255 - ramp(h - 60), g = 255, b = 0;
    } else if (h <= 179) {
        r = 0, g = 255, b = ramp(h - 120);
    } else if (h <= 239) {
        r = 0, g = 255 - ramp(h - 180), b = 255;
    } else if (h <= 299) {
        r = ramp(h - 240), g = 0, b = 255;
    } else {
        r = 255, g = 0, b = 255 - ramp(h - 300);
    }
    color = (color & 0xFF000000u) | (static_cast<uint32_t>(r) & 0xFF) << 16 |
            (static_cast<uint32_t>(g) & 0xFF) << 8 | (static_cast<uint32_t>(b) & 0xFF);
}

void CharacterObjectExBase::HomeOnOpponent(float angleOffset, float maximumTurn, float yOffset) {
    if (!target) return;
    const float current = ParameterFloat(0);
    const float theta =
        Atan2Deg(target->y + yOffset - y, (target->x - x) * static_cast<float>(facing));
    const float wanted = -theta + angleOffset;
    int32_t d = static_cast<int32_t>(wanted - current);
    d %= 360;
    if (d > 180)
        d -= 360;
    else if (d < -180)
        d += 360;
    float next;
    if (static_cast<float>(std::abs(d)) <= maximumTurn)
        next = wanted;
    else
        next = d < 0 ? current - maximumTurn : current + maximumTurn;
    SetParameterFloat(0, next);
}

bool CharacterObjectExBase::CountHitAndRearm(int32_t limit) {
    if (contactState != 6) return false;
    ++hitCounter;
    if (limit > 0 && hitCounter >= limit) return true;
    ++remainingHits;
    contactState = 0;
    return false;
}

bool CharacterObjectExBase::CountGuardAndRearm(int32_t limit) {
    if (contactState == 8) {
        ++clashCounter;
        if (limit > 0 && clashCounter >= limit) return true;
        ++remainingHits;
        contactState = 0;
    }
    if (contactState == 4) {
        remainingHits = 0;
        return true;
    }
    return false;
}

bool CharacterObjectExBase::BreakOnOwnerHit(int32_t mode, int32_t firstCount, int32_t secondCount) {
    if (!objectOwner) return false;
    const int16_t action = objectOwner->actionId;
    bool hit;
    if (mode == 0)
        hit = action >= 50 && action <= 149;
    else if (mode == 1)
        hit = action >= 71 && action <= 149;
    else
        return false;
    if (!hit) return false;
    for (int32_t i = 0; i < firstCount; ++i) SpawnEffect(200, x, y, facing, 1);
    for (int32_t i = 0; i < secondCount; ++i) SpawnEffect(201, x, y, facing, 1);
    return true;
}

void CharacterObjectExBase::CarrierStep(AnimationObject* carried) {
    if (sequenceIndex <= 1 && battle_steps::CarrierCarries(*this, carried)) return;
    Move();
    AdvanceOrEnd();
    if (EnteredSequence(1)) {
        speedX = 15.0f;
        speedY = 15.0f;
        gravity = 0.2f;
    }
}

void CharacterObjectExBase::FollowOwner(int32_t dx, int32_t dy) {
    if (!objectOwner) return;
    facing = objectOwner->facing;
    x = objectOwner->x +
        (speedX + static_cast<float>(dx)) * static_cast<float>(objectOwner->facing);
    y = objectOwner->y + static_cast<float>(dy) + speedY;
}

bool CharacterObjectExBase::HasLanded() const { return GetGroundHeight() >= y && speedY < 0.0f; }

void CharacterObjectExBase::SetHitRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                       int16_t angle, int16_t cx, int16_t cy) {
    ::SetHitRect(extraAttackBox, left, top, right, bottom, angle, cx, cy);
}

void CharacterObjectExBase::SetTrailAlpha(uint8_t alpha) {
    if (trail) trail->SetVertexColor(static_cast<uint32_t>(alpha) << 24 | 0xFFFFFFu);
}

void CharacterObjectExBase::CreateTrail(int32_t action, float width, int32_t maxPoints,
                                        int32_t samples, uint32_t blendMode) {
    CreateTrailFromFrame(action, 0, width, maxPoints, samples, blendMode);
}

void CharacterObjectExBase::CreateTrailFromFrame(int32_t action, int32_t frameNumber, float width,
                                                 int32_t maxPoints, int32_t samples,
                                                 uint32_t blendMode) {
    trail.reset();
    // A missing action or frame is the caller's fault (asserted by FindSequence);
    // the blank frame stands in, as it does for a frame number past the
    // sequence's frames.
    const CharacterPatternData* s =
        sequenceMap ? FindSequence(*sequenceMap, action) : BlankCharacterSequence();
    const bool inRange = frameNumber >= 0 && static_cast<size_t>(frameNumber) < s->frames.size();
    const FrameData& frame =
        inRange ? s->frames[static_cast<size_t>(frameNumber)] : BlankCharacterSequence()->frames[0];
    trail = std::make_unique<RibbonTrail>();
    trail->Setup(this, frame, width, maxPoints, samples, blendMode);
}

void CharacterObjectExBase::SetSourceRect(float sx, float sy, float w, float h) {
    const float px = currentFrame ? -static_cast<float>(currentFrame->sourceX) : 0.0f;
    const float py = currentFrame ? -static_cast<float>(currentFrame->sourceY) : 0.0f;
    sprite.SetRect(sx, sy, w, h, px, py);
}

CharacterObject* CharacterObjectExBase::Spawn3(int16_t action, float sx, float sy, int8_t f,
                                               int8_t l, float a, float b, float c) {
    const int32_t values[3] = {FloatParameter(a), FloatParameter(b), FloatParameter(c)};
    return SpawnObject(action, sx, sy, f, l, values, 3);
}

CharacterObject* CharacterObjectExBase::SpawnChild3(int16_t action, float sx, float sy, int8_t f,
                                                    int8_t l, float a, float b, float c) {
    const int32_t values[3] = {FloatParameter(a), FloatParameter(b), FloatParameter(c)};
    return SpawnChildObject(action, sx, sy, f, l, values, 3);
}

// ---- The spark-trail object (980) -----------------------------------------------

void CharacterObjectExBase::StartTrailEmitter() {
    if (ParameterFloat(2) > 0.0f) SelectSequence(static_cast<int32_t>(ParameterFloat(2)));
    if (sequenceIndex == 0) {
        workValues[0] = static_cast<float>(RandomInt(360));
        workValues[1] = 2.0f + 0.01f * static_cast<float>(RandomInt(10));
    } else if (sequenceIndex == 1) {
        SetVelocityFromAngle(ParameterFloat(0), ParameterFloat(1));
        speedY = 1.0f;
        SetAlpha(0);
        SetScale(0.2f + 0.01f * static_cast<float>(RandomInt(5)));
    }
}

void CharacterObjectExBase::UpdateTrailEmitter() {
    if (sequenceIndex == 0) {
        const float t = static_cast<float>(actionTicks);
        if (ParameterFloat(1) <= t) {
            End();
            return;
        }
        if (actionTicks % 2 == 0)
            Spawn3(kObjectSparkTrail, x, y, facing, layer, t * workValues[1] + workValues[0], 1.0f,
                   1.0f);
        return;
    }
    if (sequenceIndex != 1) return;
    if (!battle_steps::PulseAlpha(*this)) {
        End();
        return;
    }
    SetScale(scaleX + 0.0025f);
    rotationZ += 2.0f;
    speedX *= 0.99f;
    speedY = std::min(speedY + 0.01f, 2.0f);
    x += static_cast<float>(facing) * speedX;
    y += speedY;
}

bool CharacterObjectExBase::FadeChannels(int32_t n, uint32_t channels, bool strict) {
    const int32_t a = Alpha();
    if (strict ? a < n : a <= n) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(a - n));
    const auto drop = [this, n](int shift) {
        const int32_t v = static_cast<int32_t>(color >> shift & 0xFFu) - n;
        color = (color & ~(0xFFu << shift)) | static_cast<uint32_t>(std::max(v, 0)) << shift;
    };
    if (channels & kFadeRed) drop(16);
    if (channels & kFadeGreen) drop(8);
    if (channels & kFadeBlue) drop(0);
    return false;
}
