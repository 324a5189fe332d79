// Oxtara's object helpers and the objects of her B and C normals: the B
// shot 800 with its glow and splinters, the homing C bolt 801, and the
// ids without a behaviour of their own (807, 819, 999).
#include <algorithm>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/oxtara/Oxtara.h"

// ---- Helpers ------------------------------------------------------------------

float OxtaraObject::Random(uint32_t n) { return RandomFloat(n); }

bool OxtaraObject::Fade(int32_t n, bool colour) {
    const int32_t alpha = Alpha();
    if (alpha < n) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(alpha - n));
    if (colour) {
        // Blue and green fall with the alpha, so the object turns red; each
        // byte stops at 0.
        const uint32_t b = color & 0xFFu, g = (color >> 8) & 0xFFu;
        const uint32_t nb = b > static_cast<uint32_t>(n) ? b - static_cast<uint32_t>(n) : 0u;
        const uint32_t ng = g > static_cast<uint32_t>(n) ? g - static_cast<uint32_t>(n) : 0u;
        color = (color & 0xFFFF0000u) | (ng << 8) | nb;
    }
    return false;
}

CharacterObject* OxtaraObject::Emit(int16_t id, float px, float py, int8_t layer,
                                    std::initializer_list<float> values, bool child,
                                    int8_t objectFacing) {
    int32_t words[4] = {};
    int32_t n = 0;
    for (float v : values) {
        if (n == 4) break;
        words[n++] = FloatParameter(v);
    }
    const int8_t f = objectFacing != 0 ? objectFacing : facing;
    return child ? SpawnChildObject(id, px, py, f, layer, words, n)
                 : SpawnObject(id, px, py, f, layer, words, n);
}

void OxtaraObject::SequenceFromParameter() { SelectSequence(TruncToInt32(P(2))); }

// The re-arm rule: after the hit and guard checks a spent contact empties
// the hits, any contact counts, and after k counts the object may hit again.
void OxtaraObject::Rearm(int32_t k, bool sixClears, bool slowOnContact, bool eightClears) {
    if (contactState == 4 || (eightClears && contactState == 8) || (sixClears && contactState == 6))
        remainingHits = 0;
    if (contactState != 0) {
        if (slowOnContact) SetP(1, 2.0f);
        ++workCounters[0];
    }
    if (workCounters[0] >= k && remainingHits >= 1) {
        contactState = 0;
        workCounters[0] = 0;
    }
}

// ---- 800: the B shot ------------------------------------------------------------

void OxtaraObject::Start800() {
    SequenceFromParameter();
    const int16_t s = sequenceIndex;
    if (s == 0) {
        remainingHits = 1;
        SetVelocityFromAngle(P(0), P(1));
        rotationZ = P(0);
        Emit(800, x, y, -1, {P(0), 0.0f, 1.0f}, true);
        CreateTrail(991, 5.0f, 5, 1, 2);
    } else if (s == 1) {
        rotationZ = P(0);
    } else if (s == 2 || s == 3) {
        rotationZ = Random(360);
        SetScale(1.0f + 0.05f * Random(10));
        SetVelocityFromAngle(P(0), P(1));
    }
}

void OxtaraObject::Update800() {
    if (contactState == 5 || EndOutside(-100.0f, 1380.0f, -100.0f, 1060.0f)) {
        End();
        return;
    }
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (BreakOnOwnerHit(0, 0, 3)) {
            End();
            return;
        }
        if (frameTimer > 24 || contactState != 0) {
            // Bursts into splinters.
            End();
            for (float kind : {2.0f, 2.0f, 2.0f, 3.0f, 3.0f, 3.0f}) {
                const float a = P(0) + 90.0f - Random(180);
                Emit(800, x, y, 1, {a, 2.0f + Random(8), kind});
            }
            return;
        }
    } else if (s == 1) {
        if (!SitOnParentOrEnd()) return;
        facing = parentObject->facing;
        rotationZ = parentObject->rotationZ;
        speedX = parentObject->speedX;
        speedY = parentObject->speedY;
    } else if (s == 2 || s == 3) {
        speedY -= 0.25f;
        if (FadeOut(10)) return;
    }
    Move();
    if (AdvanceFrame()) End();
}

// ---- 801: the C bolt ------------------------------------------------------------

void OxtaraObject::Start801() {
    SequenceFromParameter();
    if (sequenceIndex == 0 || sequenceIndex == 2) {
        remainingHits = sequenceIndex == 0 ? 10 : 7;
        SetVelocityFromAngle(P(0), P(1));
        rotationZ = P(0);
    }
}

void OxtaraObject::Update801() {
    if (contactState == 5) {
        End();
        return;
    }
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 2) {
        if (BreakOnOwnerHit(0, 2, 2)) {
            End();
            return;
        }
        if (s == 0 && frameIndex == 0 && frameTimer == 0 && actionTicks == 0)
            CreateTrail(991, 20.0f, 20, 1, 2);
        CountHitAndRearm(4);
        CountGuardAndRearm(1);
        Rearm(3, true, true, true);
        if (remainingHits < 1) {
            Emit(801, x, y, 1, {0.0f, 0.0f, 1.0f});
            End();
            return;
        }
        HomingStep(s == 0 ? 0.1f : 0.5f);
    } else if (s == 1) {
        SetScale(0.9f * scaleX);
        if (actionTicks >= 10 && Fade(10, true)) return;
    }
    if (EndOutside(-100.0f, 1380.0f, -100.0f, 1060.0f)) return;
    Move();
    if (AdvanceFrame()) End();
}

void OxtaraObject::HomingStep(float turn) {
    float speed = P(1) + 0.5f;
    SetP(1, speed);
    if (speed >= 6.0f) HomeOnOpponent(0.0f, turn, 100.0f);
    speed = std::min(P(1), 12.0f);
    SetP(1, speed);
    SetVelocityFromAngle(P(0), speed);
    rotationZ = P(0);
}

// 807, 819 and 999 have no behaviour of their own; rather than waiting for
// the round reset they play their animation once and end.
void OxtaraObject::UpdatePlayOnce() {
    if (AdvanceFrame()) End();
}
