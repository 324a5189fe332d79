// Oxtara's objects: the start values of every object id, the dispatch of the
// update, the steps the objects share, and the objects of her normals (the
// B volley 800, the homing C shot 801, the strike 848), the trail emitter 980
// and the guard effect 998.
#include <algorithm>
#include <cmath>

#include "common/fighters/oxtara/OxtaraSteps.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/oxtara/Oxtara.h"
#include "engine/MathUtil.h"

namespace dorna {

namespace {}  // namespace

// ---- Shared steps -----------------------------------------------------------

float OxtaraObject::RandomFloatOf(uint32_t n) { return RandomFloat(n); }

bool OxtaraObject::Advance() {
    if (!AdvanceFrame()) return false;
    End();
    return true;
}

bool OxtaraObject::Move() {
    Step();
    return Advance();
}

bool OxtaraObject::Fade(int n, bool atN, bool tint) {
    const int a = Alpha();
    if (atN ? a <= n : a < n) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(a - n));
    if (tint) {
        // Byte arithmetic: the green and blue bytes wrap.
        const uint8_t g = static_cast<uint8_t>(static_cast<uint8_t>(color >> 8) - n);
        const uint8_t b = static_cast<uint8_t>(static_cast<uint8_t>(color) - n);
        color = (color & 0xFFFF0000u) | static_cast<uint32_t>(g) << 8 | b;
    }
    return false;
}

bool OxtaraObject::OutOf(float right, float left, float top, float bottom) {
    if (x > right || x < left || y > top || y < bottom) {
        End();
        return true;
    }
    return false;
}

void OxtaraObject::RearmOnGraze(int n, bool count) {
    if (contactState != 6) return;
    if (count) workCounter6 = static_cast<int16_t>(std::min<int32_t>(workCounter6 + 1, INT16_MAX));
    if (n > 0 && workCounter6 >= n) return;
    remainingHits = static_cast<int8_t>(std::min<int32_t>(remainingHits + 1, INT8_MAX));
    contactState = 0;
}

int32_t OxtaraObject::OwnerAction() const { return Owner() ? Owner()->actionId : -1; }

int32_t OxtaraObject::OwnerSequence() const { return Owner() ? Owner()->sequenceIndex : -1; }

float OxtaraObject::OwnerHealth() const {
    return Owner() ? static_cast<float>(Owner()->health) : 0.0f;
}

// ---- Starts -----------------------------------------------------------------

void OxtaraObject::StartAction() {
    ClearActionWork();
    const int16_t id = actionId;
    if (id < 800 || id > 998) return;
    const float p0 = Parameter(0);
    auto select = [this] { SelectSequence(TruncToInt32(Parameter(2))); };
    auto selectUnlessZero = [this] {
        if (Parameter(2) != 0.0f) SelectSequence(TruncToInt32(Parameter(2)));
    };
    auto randomSize = [this](float base, float step, uint32_t n) {
        SetScale(base + step * RandomFloat(n));
    };
    const int16_t s = sequenceIndex;
    switch (id) {
        case 800:
            select();
            if (sequenceIndex == 0) {
                remainingHits = 1;
                Velocity();
                rotationZ = p0;
                Emit(800, x, y, {p0, 0.0f, 1.0f}, -1, true);  // the follower copy
            } else if (sequenceIndex == 1) {
                rotationZ = p0;
            } else if (sequenceIndex == 2 || sequenceIndex == 3) {
                RandomSpin();
                randomSize(1.0f, 0.05f, 10);
                Velocity();
            }
            return;
        case 801:
            select();
            if (sequenceIndex == 0) {
                remainingHits = 10;
                Velocity();
                rotationZ = p0;
            }
            return;
        case 810:
            skillSlot = 0;
            select();
            if (sequenceIndex == 0) {
                RandomSpin();
                randomSize(1.0f, 0.05f, 10);
            }
            return;
        case 811:
        case 820:
        case 848:
            if (id == 848) rotationZ = p0;
            select();
            return;
        case 815:
            remainingHits = 1;
            rotationZ = p0;
            skillSlot = 1;
            select();
            oxtara_steps::Start815Sequence(
                *this, [] { return RandomFloat(360); },
                [&] {
                    Velocity();
                    rotationZ = p0;
                });
            return;
        case 816:
        case 857:
        case 900:
            remainingHits = 1;
            if (id == 816) skillSlot = 5;
            rotationZ = p0;
            select();
            return;
        case 817:
            remainingHits = 1;
            rotationZ = p0;
            skillSlot = 9;
            select();
            if (sequenceIndex == 0) Velocity();
            return;
        case 821:
            skillSlot = 6;
            rotationZ = p0;
            select();
            if (sequenceIndex == 0 || sequenceIndex == 3 || sequenceIndex == 4) remainingHits = 4;
            return;
        case 825:
            skillSlot = 3;
            select();
            if (sequenceIndex == 0) {
                centreX = 0.0f;
                centreY = 80.0f;
                rotationZ = p0;
            }
            return;
        case 826:
        case 901: {
            if (id == 826) skillSlot = 7;
            select();
            const float f = static_cast<float>(facing);
            switch (sequenceIndex) {
                case 0:
                    RandomSpin();
                    rotationX = 85.0f * f;
                    break;
                case 1:
                    RandomSpin();
                    workValues[1] = 0.1f * RandomFloat(20) - 1.0f;
                    break;
                case 2:
                case 9:
                    if (id == 901) rotationZ = p0;
                    break;
                case 3:
                    RandomSpin();
                    rotationX = (RandomFloat(20) + 50.0f) * f;
                    if (RandomInt(100) < 50) rotationY = 180.0f;
                    randomSize(0.8f, 0.01f, 40);
                    break;
                case 4: remainingHits = 1; break;
                case 5:
                    scaleX = 1.0f + 0.01f * RandomFloat(200);
                    scaleY = 1.0f + 0.01f * RandomFloat(100);
                    break;
                case 6:
                    if (id == 826) {
                        remainingHits = 1;
                    } else {
                        SetScale(3.0f);
                        SetAlpha(0);
                        rotationX = 85.0f;
                    }
                    break;
                case 7:
                    if (id == 826) {
                        scaleX = 1.0f + 0.01f * RandomFloat(200);
                        scaleY = 1.0f + 0.01f * RandomFloat(100);
                    } else {
                        remainingHits = 1;
                        Velocity();
                    }
                    break;
                case 8:
                    if (id == 901) rotationZ = p0;
                    break;
                case 10:
                    if (id == 901) {
                        RandomSpin();
                        rotationY = RandomFloat(20) + 50.0f;
                        if (RandomInt(100) < 50) rotationX = 180.0f;
                        randomSize(0.8f, 0.01f, 40);
                    }
                    break;
                default: break;
            }
            return;
        }
        case 850:
        case 853:
            timeStopExemption = 1;
            remainingHits = 1;
            selectUnlessZero();
            if (id == 853 && sequenceIndex == 4) workValues[0] = 1.0f;
            if (id == 853 && sequenceIndex == 6)
                oxtara_steps::StartPillarBurst(*this, [] { return RandomFloat(100); });
            return;
        case 851:
        case 854:
            selectUnlessZero();
            switch (sequenceIndex) {
                case 0:
                case 1: timeStopExemption = 1; break;
                case 2:
                    if (id == 851) {
                        remainingHits = 1;
                        rotationZ = p0;
                    } else {
                        rotationZ = p0;
                        remainingHits = 5;
                        Emit(854, x, y, {p0, 0.0f, 6.0f}, 1, true);  // the shot's copy
                    }
                    break;
                case 3:
                case 6: rotationZ = p0; break;
                case 4: workValues[0] = 0.25f; break;
                case 5:
                    if (id == 854) {
                        rotationY = 70.0f;
                        workValues[0] = 0.4f;
                        workValues[1] = 12.0f;
                    }
                    break;
                case 7:
                    if (id == 854) workValues[0] = 0.4f;
                    break;
                default: break;
            }
            return;
        case 852:
            timeStopExemption = 1;
            selectUnlessZero();
            if (sequenceIndex <= 1) {
                RandomSpin();
                rotationY = 45.0f;
                rotationX = -45.0f * static_cast<float>(facing);
                workValues[0] = 0.3f;
                workValues[1] = 12.0f;
            }
            return;
        case 855:
        case 856:
            selectUnlessZero();
            if (sequenceIndex <= 1) {
                RandomSpin();
                rotationY = 60.0f;
                rotationX = (id == 855 ? -50.0f : 50.0f) * static_cast<float>(facing);
                workValues[0] = 0.6f;
                workValues[1] = 12.0f;
            } else if (sequenceIndex == 2) {
                rotationZ = id == 855 ? -120.0f : -60.0f;
                workValues[0] = 1.0f;
            }
            return;
        case 902:
            select();
            switch (sequenceIndex) {
                case 0:
                case 5:
                    remainingHits = 1;
                    rotationZ = p0;
                    Velocity();
                    break;
                case 1:
                    SetAlpha(0);
                    remainingHits = 0;
                    rotationZ = p0;
                    Velocity();
                    break;
                case 2:
                    workValues[0] = 1.0f;
                    RandomSpin();
                    rotationX = RandomFloat(140) - 70.0f;
                    rotationY = RandomFloat(140) - 70.0f;
                    break;
                case 3: randomSize(0.5f, 0.1f, 10); break;
                default: break;
            }
            return;
        case 903:
            select();
            oxtara_steps::Start903Sequence(
                *this, p0, [](uint32_t n) { return RandomFloat(n); }, [this] { Velocity(); });
            return;
        case kObjectTrailEmitter: StartTrailEmitter(); return;
        default:
            // 998 and the ids without rules of their own select nothing.
            (void)s;
            return;
    }
}

// ---- Update -----------------------------------------------------------------

void OxtaraObject::Update() {
    switch (actionId) {
        case 800: UpdateShot800(); return;
        case 801: UpdateHoming801(); return;
        case 848: UpdateStrike848(); return;
        case kObjectTrailEmitter:
            UpdateTrailEmitter();
            if (!Ended()) Advance();
            return;
        case 998: UpdateGuardEffect998(); return;
        default: break;
    }
    if (UpdateSkillObject() || UpdateSpellObject()) return;
    AdvanceFrame();
}

void OxtaraObject::UpdateShot800() {
    if (LostClash() || OutOfStage()) return;
    switch (sequenceIndex) {
        case 0:
            if (OwnerBreak(0, 3)) return;
            if (frameTimer >= 90 || contactState != 0) {
                End();
                for (int i = 0; i < 3; ++i) {
                    const float a = RandomFloat(360);
                    Emit(800, x, y, {a, 10.0f + RandomFloat(5), 2.0f});
                }
                for (int i = 0; i < 3; ++i) {
                    const float a = RandomFloat(360);
                    Emit(800, x, y, {a, 5.0f + RandomFloat(10), 3.0f});
                }
                return;
            }
            Move();
            return;
        case 1: {
            if (!parent) {
                End();
                return;
            }
            x = parent->x;
            y = parent->y;
            facing = parent->facing;
            rotationZ = parent->rotationZ;
            speedX = parent->speedX;
            speedY = parent->speedY;
            Move();
            return;
        }
        case 2:
        case 3:
            speedY -= 0.5f;
            if (Fade(10)) return;
            Move();
            return;
        default: Move(); return;
    }
}

void OxtaraObject::UpdateHoming801() {
    if (LostClash()) return;
    if (sequenceIndex == 0) {
        if (OwnerBreak(2, 2)) return;
        if (FirstTick()) CreateTrail(kOxtaraTrailAction, 20.0f, 20, 1, 2);
        RearmOnGraze(10);
        CountClashAndRearm(1);
        if (contactState == 4 || contactState == 8) remainingHits = 0;
        if (contactState != 0) {
            SetParameter(1, 2.0f);
            ++workCounters[0];
            if (workCounters[0] == 3 && remainingHits >= 1) contactState = workCounters[0] = 0;
        }
        if (remainingHits < 1) {
            Emit(801, x, y, {0.0f, 0.0f, 1.0f});  // its end effect
            End();
            return;
        }
        SetParameter(1, Parameter(1) + 0.5f);
        if (Parameter(1) >= 6.0f) HomeOnOpponent(0.0f, 0.5f, 100.0f);
        SetParameter(1, std::min(Parameter(1), 12.0f));
        Velocity();
        rotationZ = Parameter(0);
    } else if (sequenceIndex == 1) {
        SetScale(scaleX * 0.9f);
        if (actionTicks >= 10 && TintFade(10)) return;
    }
    if (OutOfStage()) return;
    Move();
}

void OxtaraObject::UpdateStrike848() {
    const Oxtara* o = Owner();
    const int32_t s = sequenceIndex;
    if (s <= 4) {
        FollowOwner(0.0f, 0.0f);
        const int32_t a = OwnerAction();
        bool stays = false;
        if (s == 0) stays = a == 302 || a == 322;
        if (s == 1 || s == 2) stays = a == 321;
        if (s == 3) stays = a == 303;
        if (s == 4) stays = a == 308;
        if (!stays || !o || o->frameIndex == 0) {
            End();
            return;
        }
    }
    if (o && o->hitStop != 0) return;
    if (Advance()) return;
    if (s <= 9 && frameIndex == 0 && frameTimer == 0) End();
}

void OxtaraObject::UpdateGuardEffect998() {
    Oxtara* o = Owner();
    if (sequenceIndex == 0 && o) {
        float dx = 0.0f, dy = 0.0f;
        if (oxtara_steps::GuardFlashPlace(o->actionId, dx, dy)) {
            x = o->x + dx * static_cast<float>(o->facing);
            y = o->y + dy;
        }
    }
    if (!AdvanceFrame()) return;
    End();
    if (o) o->GuardEffectShown() = 0;
}

}  // namespace dorna
