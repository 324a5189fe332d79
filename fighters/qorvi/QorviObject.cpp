// Qorvi's object class: the shared start of every object action, the
// dispatch, the helpers of the object code, and the objects of the normal
// attacks (800 bullets' flash, 801 sparkle bullets, 802 burst, 805 wave,
// 806 homing orb).
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/qorvi/Qorvi.h"

namespace {

// Colour bytes of the ARGB word: 0 blue, 1 green, 2 red, 3 alpha.
uint8_t ByteOf(uint32_t color, int k) { return static_cast<uint8_t>(color >> (8 * k)); }
uint32_t WithByte(uint32_t color, int k, uint8_t v) {
    return (color & ~(0xFFu << (8 * k))) | static_cast<uint32_t>(v) << (8 * k);
}

}  // namespace

// ---- Helpers -------------------------------------------------------------------

int16_t QorviObject::P2() const { return TruncToInt16(ParameterFloat(2)); }

void QorviObject::FadeOutColours(int32_t n, bool red, bool green, bool blue) {
    if (FadeOut(n)) return;
    uint32_t c = color;
    if (red) c = WithByte(c, 2, static_cast<uint8_t>(ByteOf(c, 2) - n));
    if (green) c = WithByte(c, 1, static_cast<uint8_t>(ByteOf(c, 1) - n));
    if (blue) c = WithByte(c, 0, static_cast<uint8_t>(ByteOf(c, 0) - n));
    color = c;
}

bool QorviObject::FadeIn(int32_t n, bool red, bool green, bool blue) {
    const int32_t a = Alpha();
    const bool top = a > 255 - n;
    auto step = [&](int k) {
        color = WithByte(color, k, top ? 255 : static_cast<uint8_t>(ByteOf(color, k) + n));
    };
    step(3);
    if (red) step(2);
    if (green) step(1);
    if (blue) step(0);
    return top;
}

void QorviObject::Dim(int32_t n, bool red, bool green, bool blue) {
    if (Alpha() <= 9) return;
    color = WithByte(color, 3, static_cast<uint8_t>(Alpha() - n));
    if (red) color = WithByte(color, 2, static_cast<uint8_t>(ByteOf(color, 2) - n));
    if (green) color = WithByte(color, 1, static_cast<uint8_t>(ByteOf(color, 1) - n));
    if (blue) color = WithByte(color, 0, static_cast<uint8_t>(ByteOf(color, 0) - n));
}

void QorviObject::EasedGrowth(float& w, float k, float m) {
    scaleX += w;
    scaleY += w;
    w *= k;
    if (w <= m) w = m;
}

CharacterObject* QorviObject::Spawn(int16_t id, float sx, float sy,
                                    std::initializer_list<float> values, int8_t l, int8_t f,
                                    bool child) {
    return SpawnWith(id, sx, sy, f != 0 ? f : facing, l, values, 4, child);
}

Qorvi* QorviObject::Owner() const { return fighter; }
int32_t QorviObject::OwnerAction() const { return fighter ? fighter->actionId : -1; }
int16_t QorviObject::OwnerSequence() const { return fighter ? fighter->sequenceIndex : -1; }
bool QorviObject::OwnerHit() const { return fighter && fighter->IsInHitReaction(); }
bool QorviObject::OwnerHitStop() const { return fighter && fighter->hitStop > 0; }

float QorviObject::OwnerPointX(int32_t f, bool second) const {
    if (!fighter) return x;
    return fighter->x + static_cast<float>(f) * fighter->AnchorX(second ? 1 : 0);
}
float QorviObject::OwnerPointY(bool second) const {
    if (!fighter) return y;
    return fighter->y - fighter->AnchorY(second ? 1 : 0);
}

int32_t QorviObject::Level(int32_t card) const { return fighter ? fighter->CardLevel(card) : 0; }

int8_t QorviObject::LayerBySin(float angle) const { return SinDeg(angle) >= 0.0f ? -1 : 1; }

void QorviObject::SparkBurst(int16_t id, int16_t seq, float speedBase) {
    for (int32_t i = 0; i < 6; ++i) {
        const float a = RandomFloat(360);
        const float v = RandomFloat(70) * 0.1f + speedBase;
        Spawn(id, x, y, {a, v, static_cast<float>(seq)});
    }
}

void QorviObject::Ring820(float speed) {
    for (int32_t k = 0; k < 7; ++k) {
        const float a = static_cast<float>(k) * 360.0f / 7.0f;
        const int8_t l = 1.0f - 2.0f * SinDeg(-a) >= 0.0f ? 1 : 0;
        Spawn(820, x, y, {a, speed, 6.0f}, l);
    }
}

// ---- Start and dispatch ----------------------------------------------------------

void QorviObject::StartAction() {
    speedX = speedY = 0.0f;
    for (float& w : workValues) w = 0.0f;
    for (int16_t& c : workCounters) c = 0;
    hitCounter = clashCounter = 0;
    remainingHits = 0;
    counterHitCharges = 0;
    const int16_t id = actionId;
    if (id >= 800 && id <= 806) {
        StartNormalObject();
        return;
    }
    if (StartSkillObject() || StartSpellObject()) return;
    if (id == kObjectSparkTrail) {
        StartTrailEmitter();
        return;
    }
    ResetForAction();
}

void QorviObject::Update() {
    static constexpr ActionRow<QorviObject> kRows[] = {
        {800, 800, &QorviObject::Update800}, {801, 801, &QorviObject::Update801},
        {802, 802, &QorviObject::Update802}, {805, 805, &QorviObject::Update805},
        {806, 806, &QorviObject::Update806},
    };
    if (RunActionRow(*this, kRows)) return;
    if (UpdateSkillObject() || UpdateSpellObject()) return;
    if (actionId == kObjectSparkTrail) {
        UpdateTrailEmitter();
        return;
    }
    HandleCommonAction();
    // The scattered burst's 807 has no shared rule; without this it would
    // never end and would keep its pool slot for the rest of the match.
    if (actionId == 807) AdvanceOrEnd();
}

// ---- Objects of the normal attacks ------------------------------------------------

void QorviObject::StartNormalObject() {
    const int16_t id = actionId;
    switch (id) {
        case 800:
            remainingHits = 1;
            rotationZ = ParameterFloat(0);
            SelectP2();
            if (sequenceIndex == 2) {
                SetScale(ParameterFloat(1));
                workValues[0] = scaleX * 0.5f;
            }
            return;
        case 801:
            SelectP2();
            if (sequenceIndex <= 6) {
                remainingHits = 1;
                rotationZ = ParameterFloat(0);
            } else {
                rotationZ = RandomFloat(360);
                VelocityFromParameters();
                SetScale(1.0f + RandomFloat(20) * 0.1f);
                workValues[0] = 10.0f - RandomFloat(20);
            }
            return;
        case 802:
            SelectP2();
            if (sequenceIndex == 0) remainingHits = 1;
            if (sequenceIndex == 3) workValues[0] = 0.5f;
            return;
        case 805:
            remainingHits = 3;
            SelectP2();
            return;
        case 806:
            SelectP2();
            if (sequenceIndex == 0) {
                remainingHits = 3;
                Spawn(806, x, y, {0.0f, 0.0f, 2.0f, 0.0f}, 1, 0, true);
                CreateTrail(993, 40.0f, 20, 2, 2);
            } else if (sequenceIndex == 3) {
                SetScale(1.0f + RandomFloat(10) * 0.1f);
                rotationX = RandomFloat(360);
                rotationY = RandomFloat(360);
                rotationZ = RandomFloat(360);
            }
            return;
        default: ResetForAction(); return;
    }
}

void QorviObject::Update800() {
    if (contactState == 5) {
        End();
        return;
    }
    if (sequenceIndex <= 1) {
        CountHitAndRearm(0);
        CountGuardAndRearm(6);
        if (OwnerBreak(2, 5)) {
            End();
            return;
        }
    } else if (sequenceIndex == 2) {
        EasedGrowth(workValues[0], 0.8f, 0.02f);
        if (actionTicks >= 5) FadeOutColours(10, true, true);
    }
    Standard();
    if (EnteredSequence(1) || EnteredSequence(2)) End();
}

// The bullet of the sparkle family (801, 811): its sparks every 4th frame
// and its six-spark burst after `life` frames or a contact.
void QorviObject::Update801() {
    if (sequenceIndex >= 7) {
        UpdateSpark();
        return;
    }
    const int16_t id = actionId;
    const int32_t life = id == 811 ? 7 : 40;
    if (contactState == 5 || OwnerBreak(0, 2)) {
        End();
        return;
    }
    SetParameterFloat(1, std::max(ParameterFloat(1) - 0.75f, 3.0f));
    VelocityFromParameters();
    const int16_t spark = static_cast<int16_t>(sequenceIndex + 7);
    if (actionTicks % 4 == 0) {
        const float sx = x + RandomFloat(50) - 25.0f;
        const float sy = y + RandomFloat(50) - 25.0f;
        const float a = RandomFloat(60) + rotationZ + 150.0f;
        const float v = RandomFloat(60) * 0.1f;
        Spawn(id, sx, sy, {a, v, static_cast<float>(spark)});
    }
    if (OffScreen()) {
        End();
        return;
    }
    if (actionTicks > life || contactState != 0) {
        SparkBurst(id, spark, 3.0f);
        End();
        return;
    }
    Standard();
}

void QorviObject::UpdateSpark() {
    rotationZ += workValues[0];
    Shrink(0.99f);
    speedY -= 0.05f;
    if (actionTicks > 5) {
        Shrink(0.95f);
        FadeOut(20);
    }
    Standard();
}

void QorviObject::Update802() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 0:
        case 1:
            CountHitAndRearm(0);
            CountGuardAndRearm(6);
            if (OwnerBreak(2, 5)) {
                SelectSequence(2);
                SetScale(1.0f);
            } else if (sequenceIndex == 1 && (actionTicks > 5 || OwnerAction() != 402)) {
                NextSequence();
            }
            break;
        case 2:
            scaleX *= 0.8f;
            scaleY += 0.05f;
            FadeOutColours(10, true, false, true);
            break;
        case 3:
            EasedGrowth(workValues[0], 0.6f, 0.02f);
            FadeOutColours(30, true, false, true);
            break;
        case 4:
            scaleX *= 0.98f;
            scaleY += 0.05f;
            FadeOutColours(25, true, false, true);
            y += 15.0f;
            break;
        default: break;
    }
    Standard();
    if (EnteredSequence(1)) {
        Spawn(802, x, y, {0.0f, 0.0f, 3.0f});
        Spawn(802, x, y, {0.0f, 0.0f, 4.0f});
    }
}

void QorviObject::Update805() {
    if (contactState == 5) {
        End();
        return;
    }
    const int16_t s = sequenceIndex;
    const bool low = s == 0 || s == 1 || s == 3 || s == 4;
    const bool high = s == 6 || s == 7 || s == 9 || s == 10;
    auto slow = [this] {
        SetParameterFloat(1, std::max(ParameterFloat(1) - 0.5f, 2.0f));
        VelocityFromParameters();
    };
    auto spark = [this](float across, float back, float side, float up, float rise) {
        const float a = 180.0f - 24.0f * static_cast<float>(workCounters[0]);
        const float v = RandomFloat(4) + 2.0f;
        const float sx =
            x + facing * (across * CosDeg(a) - back - side * SinDeg(a)) + RandomFloat(40) - 20.0f;
        const float sy = y + up + rise * SinDeg(a) + RandomFloat(40) - 20.0f;
        Spawn(801, sx, sy, {ParameterFloat(0) - 180.0f, v, workValues[0] + 7.0f});
        workValues[0] += 1.0f;
        if (workValues[0] > 6.0f) workValues[0] -= 7.0f;
    };
    if (low || high) {
        ++workCounters[0];
        if (low) {
            spark(60.0f, 20.0f, 50.0f, 95.0f, 95.0f);
            slow();
        } else {
            slow();
            spark(95.0f, 30.0f, 70.0f, 135.0f, 145.0f);
            if ((s == 7 || s == 10) && actionTicks % 15 == 0) Spawn(805, x, y, {0.0f, 0.0f, 12.0f});
        }
        CountHitAndRearm(0);
        if (contactState == 4) {
            NextSequence();
        } else if (contactState != 0) {
            if (++workCounters[0] > 9) {
                workCounters[0] = 0;
                contactState = 0;
            }
        }
        if (remainingHits < 1) {
            static constexpr int16_t kSpent[11] = {2, 2, 2, 5, 5, 5, 8, 8, 8, 11, 11};
            SelectSequence(kSpent[s]);
        }
        if (OwnerBreak(2, 5)) {
            End();
            return;
        }
        if (actionTicks >= 45) NextSequence();
    } else if (s == 2 || s == 5 || s == 8 || s == 11) {
        speedX = std::max(speedX - 0.5f, 1.0f);
    } else if (s == 12) {
        speedX = -10.0f;
        Grow(0.05f);
        FadeOut(10);
    }
    Standard();
    if (EnteredSequence(3) || EnteredSequence(6) || EnteredSequence(9) || EnteredSequence(12))
        End();
}

void QorviObject::Update806() {
    switch (sequenceIndex) {
        case 0: {
            if (OwnerBreak(2, 5)) {
                End();
                return;
            }
            HomeOnOpponent(0.0f, ParameterFloat(3), 100.0f);
            VelocityFromParameters();
            SetScale(1.3f - 0.3f * SinDeg(12.0f * static_cast<float>(actionTicks)));
            if (actionTicks % 3 == 0) Spawn(806, x, y, {0.0f, 0.0f, 3.0f, 0.0f});
            const bool tenth = CountHitAndRearm(10);
            if (tenth || contactState == 4 || actionTicks > 59 || remainingHits < 1) {
                SelectSequence(1);
                DestroyTrail();
                speedX = speedY = 0.0f;
            } else if (contactState != 0 && ++workCounters[0] > 3) {
                workCounters[0] = 0;
                contactState = 0;
            }
            break;
        }
        case 1:
            rotationZ = RandomFloat(360);
            Shrink(0.9f);
            FadeOutColours(10, true, true);
            break;
        case 2: {
            if (!SitOnParentOrEnd()) return;
            rotationZ = RandomFloat(360);
            if (parentObject->sequenceIndex != 1) {
                const float sine = SinDeg(6.0f * static_cast<float>(actionTicks));
                SetScale(1.2f + 0.3f * sine);
                SetAlpha(static_cast<uint8_t>((TruncToInt32(sine) + 2) * 64));
            } else {
                Grow(0.1f);
                FadeOutColours(25, true, true);
            }
            break;
        }
        case 3:
            rotationZ += 5.0f;
            Grow(0.15f);
            FadeOutColours(25, true, true);
            break;
        default: break;
    }
    Standard();
}
