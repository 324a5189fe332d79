// TovikObject: the beams 850..853 of spell cards 600..603 (one family: main
// beam, its closing, a second layer, a glow, shots or sparks and, for 853,
// the flight's trail), the ram aura 855 and the emblem 990 behind Tovik.
// Each is held at Tovik while the card runs and closes or ends after it.
#include <algorithm>

#include "common/fighters/tovik/TovikShockwave.h"
#include "engine/MathUtil.h"
#include "fighters/tovik/Tovik.h"

namespace {

// What differs between the four beams, by id - 850.
struct BeamKind {
    float startX, startY;  // start scale
    float layerScale;      // sequence 2's start scale
    int32_t mainLimit;     // sequence 0 leaves above this many ticks
    int32_t layerLimit;    // sequence 2 likewise
    float scaleStep;       // sequence 0's scaleY step
    float closeFactor;     // sequence 1's scaleY factor
};
constexpr BeamKind kBeams[4] = {
    {3.0f, 1.5f, 2.0f, 60, 40, -0.01f, 0.8f},
    {10.0f, 0.0f, 2.0f, 89, 89, -0.01f, 0.8f},
    {4.0f, 0.0f, 3.0f, 90, 70, 0.001f, 0.75f},
    {4.0f, 0.0f, 3.0f, 90, 70, 0.0f, 0.75f},
};

void Mask(TovikObject& o) {
    o.SetMaskSprite(995);
    if (!o.maskSprite) return;
    o.maskSprite->x = 640.0f;
    o.maskSprite->y = 0.0f;
    o.maskSprite->scaleX = o.maskSprite->scaleY = 22.0f;
    o.maskSprite->facing = o.facing;
}

}  // namespace

bool TovikObject::StartBeamObject() {
    switch (actionId) {
        case 850:
        case 851:
        case 852:
        case 853: {
            const BeamKind& k = kBeams[actionId - 850];
            scaleX = k.startX;
            scaleY = k.startY;
            if (actionId == 850) remainingHits = 1;
            if (actionId == 852) rotationZ = -30.0f;
            if (actionId == 853) rotationZ = P(0);
            SelectP2();
            if (sequenceIndex == 2) SetScale(k.layerScale);
            if (actionId == 852 && sequenceIndex == 5) {
                SetScale(1.0f);
                rotationX = static_cast<float>(RandomUInt32() % 20u) - 50.0f;
                rotationY = static_cast<float>(RandomUInt32() % 20u) + 50.0f;
                rotationZ = static_cast<float>(RandomUInt32() % 360u);
            }
            if (actionId == 853) {
                if (sequenceIndex == 0 || sequenceIndex == 4) Mask(*this);
                if (sequenceIndex == 5) {
                    SetScale(1.0f);
                    rotationX = facing * P(0);
                    rotationY = static_cast<float>(RandomUInt32() % 20u) + 50.0f;
                    rotationZ = static_cast<float>(RandomUInt32() % 360u);
                }
                if (sequenceIndex == 10) {
                    timeStopExemption = 1;
                    workValues[0] = 1.0f;
                    SetScale(0.0f);
                    rotationX = 75.0f;
                }
                if (sequenceIndex == 11) {
                    timeStopExemption = 1;
                    SetScale(P(1));
                    rotationX = 75.0f;
                }
            }
            return true;
        }
        case 855:
            rotationZ = P(0);
            SelectP2();
            return true;
        case 990: screenSpace = 0; return true;
        default: return false;
    }
}

bool TovikObject::UpdateBeamObject() {
    switch (actionId) {
        case 850:
        case 851:
        case 852:
        case 853: UpdateBeamFamily(); return true;
        case 855:
            if (sequenceIndex == 0) {
                AtTovik(0.0f, 0.0f);
            } else {
                AtTovik(61.0f, 232.0f);
            }
            if (!TovikIn(605, 1)) End();
            if (TovikFrozen()) return true;
            Animate();
            return true;
        case 990: {
            const Tovik* o = Owner();
            if (o) {
                x = o->x - 82.0f * facing;
                y = o->y + 132.0f;
            }
            const bool held = TovikIn(600, 1) || TovikIn(601, 1) || TovikIn(602, 1) ||
                              TovikIn(619, 4) || TovikIn(619, 5) || TovikIn(731, 1) ||
                              TovikIn(731, 2) || TovikIn(733, 1) || TovikIn(733, 2);
            if (!held) End();
            Animate();
            return true;
        }
        default: return false;
    }
}

bool TovikObject::HoldBeam() {
    const Tovik* o = Owner();
    if (!o) return false;
    switch (actionId) {
        case 850: AtTovik(25.0f, 87.0f); return TovikIn(600, 1);
        case 851: AtTovik(25.0f, 87.0f); return TovikIn(601, 1);
        case 852: AtTovik(25.0f, 150.0f); return TovikIn(602, 1);
        default:
            x = o->x + (o->speedX + 30.0f) * facing;
            y = o->y + 54.0f + o->speedY;
            return TovikIn(603, 2) || TovikIn(603, 3);
    }
}

void TovikObject::SpinBeam851() {
    rotationZ += P(1);
    float spin = P(1) * 0.9f;
    // The spin slows to 0.3 degrees a frame but never stops.
    if (spin > -0.3f && spin < 0.0f) spin = -0.3f;
    if (spin > 0.0f && spin < 0.3f) spin = 0.3f;
    SetP(1, spin);
}

void TovikObject::UpdateBeamFamily() {
    const BeamKind& k = kBeams[actionId - 850];
    const Tovik* o = Owner();
    // 850 and 851 run only the rules of the sequence the frame began in;
    // 852 and 853 run on into the next sequence's rules.
    const bool chained = actionId >= 852;
    const int16_t start = sequenceIndex;
    auto in = [&](int16_t s) { return chained ? sequenceIndex == s : start == s; };
    if (in(0)) {
        CountHitAndRearm(0);
        bool opening = false;
        if (actionId == 851) {
            scaleY = SinDeg(workValues[0]);
            SpinBeam851();
            if (workValues[0] < 90.0f) {
                workValues[0] += 9.0f;
                opening = true;
            }
        } else if (actionId >= 852 && scaleY < 1.5f) {
            scaleY += 0.25f;
            opening = true;
        }
        if (!(actionId == 851 && opening)) {
            if (!opening && actionTicks % 3 == 0) Rearm();
            const int32_t ticks = actionTicks;
            const bool held = HoldBeam();
            if (!held) NextSequence();
            if (ticks > k.mainLimit) NextSequence();
            scaleY += k.scaleStep;
            if (actionId == 853 && o) rotationZ = o->floatWork1;
        }
    }
    if (in(1)) {
        if (actionId == 851) SpinBeam851();
        scaleY *= k.closeFactor;
        scaleX += 0.2f;
        if (actionTicks == 40) {
            End();
            return;
        }
        if (actionId == 850) x += 30.0f * facing;
        if (actionId == 852) SetVelocityFromAngle(-30.0f, 10.0f);
        if (actionId == 853) SetVelocityFromAngle(rotationZ, 10.0f);
        if (actionId >= 852) Move();
    }
    if (in(2)) {
        const int32_t ticks = actionTicks;
        const bool held = HoldBeam();
        if (actionId == 853 && o) rotationZ = o->floatWork1;
        if (!held) NextSequence();
        if (ticks > k.layerLimit) NextSequence();
    }
    if (in(3)) {
        scaleX -= 0.01f;
        scaleY -= 0.01f;
        if (Fades(10)) return;
    }
    if (in(4) && actionId != 851) {
        HoldBeam();
        if (actionId == 850) {
            scaleY += 0.1f;
            scaleX += 0.05f;
            if (Fades(15)) return;
        } else {
            SetScale(scaleX + 0.15f);
            if (Fades(20)) return;
        }
    }
    if (in(5) && actionId >= 852) {
        if (actionId == 852) {
            SetVelocityFromAngle(-30.0f, 60.0f);
            Move();
        }
        rotationZ += 30.0f;
        SetScale(scaleX + 0.4f);
        if (Fades(20)) return;
    }
    if (actionId == 853 && sequenceIndex == 10) {
        switch (tovik::StepShockwave(*this, o)) {
            case tovik::ShockwaveStep::kEnd: End(); return;
            case tovik::ShockwaveStep::kEcho: {
                int32_t values[3] = {FloatParameter(rotationZ), FloatParameter(scaleX),
                                     FloatParameter(11.0f)};
                SpawnObject(853, x, y, facing, -1, values, 3);
                break;
            }
            case tovik::ShockwaveStep::kFade:
                if (Fades(5, true, true)) return;
                break;
        }
    }
    if (actionId == 853 && sequenceIndex == 11) {
        SetScale(scaleX + 0.05f);
        if (Fades(50, true, true)) return;
    }
    Animate();
}
