// HovraObject: the objects of the spell cards, the grab orb 850, the glows
// 851 and 854, the flash 852 and the seal orb 853.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/hovra/Hovra.h"

namespace {

struct Place {
    float dx, dy;
};
// Where the orbs sit on the creator's hand, by its frame.
constexpr Place kOrbHand[7] = {{44.0f, 127.0f},  {47.0f, 99.0f},   {20.0f, 60.0f}, {-28.0f, 56.0f},
                               {-54.0f, 100.0f}, {-43.0f, 141.0f}, {-7.0f, 155.0f}};
constexpr Place kSealHand[7] = {{95.0f, 175.0f},  {110.0f, 75.0f},  {60.0f, 10.0f},
                                {-10.0f, -30.0f}, {-115.0f, 80.0f}, {-90.0f, 165.0f},
                                {-15.0f, 210.0f}};

}  // namespace

bool HovraObject::StartSpellObject() {
    switch (actionId) {
        case 855: Start855(); return true;
        case 850:
        case 853:
            if (actionId == 850) timeStopExemption = 1;
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0 && actionId == 850) remainingHits = 1;
            if (sequenceIndex == 1) {
                VelocityFromParameters();
                SetScale(1.0f + 0.1f * RandomFloat(10));
                rotationZ = RandomFloat(360);
            }
            return true;
        case 862:
            remainingHits = 1;
            rotationZ = P(0);
            VelocityFromParameters();
            SelectSequence(SequenceParameter());
            rotationZ = RandomFloat(360);
            SetScale(1.0f + 0.1f * RandomFloat(10));
            workValues[0] = 5.0f - 0.1f * RandomFloat(100);
            return true;
        case 856:
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0) remainingHits = 5;
            if (sequenceIndex == 1) remainingHits = 1;
            if (sequenceIndex == 2) {
                SetScale(0.5f + 0.1f * RandomFloat(15));
                rotationZ = RandomFloat(360);
                SetAlpha(0);
            }
            if (sequenceIndex == 3) {
                SetScale(0.8f + 0.01f * RandomFloat(20));
                rotationZ = RandomFloat(360);
                VelocityFromParameters();
            }
            return true;
        case 858:
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0) {
                rotationZ = RandomFloat(360);
                SetScale(0.75f + 0.01f * RandomFloat(75));
                workValues[0] = 0.1f * RandomFloat(50) - 2.5f;
            }
            return true;
        case 851:
        case 852:
        case 854:
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0 && actionId == 851) color &= 0x000000FFu;
            if (sequenceIndex == 0 && actionId == 854) SetAlpha(0);
            if (sequenceIndex == 1 && actionId == 854) {
                rotationZ = RandomFloat(360);
                SetScale(0.5f + 0.1f * RandomFloat(10));
            }
            return true;
        default: return false;
    }
}

bool HovraObject::UpdateSpellObject() {
    switch (actionId) {
        case 850:
        case 853: UpdateOrb(); return true;
        case 851:
        case 854: UpdateGlow(); return true;
        case 858: Update858(); return true;
        case 855: Update855(); return true;
        case 862: Update862(); return true;
        case 856: Update856(); return true;
        case 852:
            if (contactState == 5) {
                End();
                return true;
            }
            Grow(0.4f);
            if (Fade(15, 0, true)) return true;
            AdvanceEnding();
            return true;
        default: return false;
    }
}

void HovraObject::UpdateGlow() {
    if (contactState == 5) {
        End();
        return;
    }
    const bool glow = actionId == 851;
    if (sequenceIndex == 0) {
        const int16_t action = glow ? 601 : 604;
        if (!(CreatorIn(action) && fighter->sequenceIndex == 3 && fighter->frameIndex == 2)) {
            End();
            return;
        }
        const int32_t a = Alpha();
        if (glow) {
            // Alpha, red and green rise together out of the blue.
            const uint32_t v = a <= 245 ? static_cast<uint32_t>(a + 10) : 255u;
            const uint32_t rg =
                a <= 245 ? std::min<uint32_t>((color >> 8 & 0xFFu) + 10, 255u) : 255u;
            color = v << 24 | rg << 16 | rg << 8 | (color & 0xFFu);
        } else {
            SetAlpha(a <= 245 ? static_cast<uint8_t>(a + 10) : 255);
        }
        FollowOwner(0, 0);
    } else if (sequenceIndex == 1 && !glow) {
        if (Fade(10, 0, true)) return;
    }
    AdvanceEnding();
}

void HovraObject::UpdateOrb() {
    if (contactState == 5) {
        End();
        return;
    }
    const bool seal = actionId == 853;
    if (sequenceIndex == 1) {
        UpdateOrbSpark(seal ? 10000.0f : 5625.0f, !seal);
        return;
    }
    if (sequenceIndex != 0) {
        AdvanceEnding();
        return;
    }
    Character* opponent = fighter ? fighter->target : nullptr;
    const int16_t action = seal ? 603 : 600;
    const auto immune = [opponent] {
        if (!opponent) return;
        opponent->strikeInvulnerability = 2;
        opponent->projectileInvulnerability = 2;
    };
    if (workCounters[0] == 0) {
        if (seal) immune();
        if (!CreatorIn(action)) workCounters[0] = 2;
        const int16_t holdSequence = seal ? 4 : 2;
        if (CreatorIn(action) && fighter->sequenceIndex == holdSequence) {
            const int16_t f = fighter->frameIndex;
            if (f >= 0 && f <= 6) {
                const Place& p = (seal ? kSealHand : kOrbHand)[f];
                x = fighter->x + p.dx * fighter->facing;
                y = fighter->y + p.dy;
            }
            if (actionTicks % 3 == 0 && fighter->actionWork1 < (seal ? 101 : 51)) {
                const float a = RandomFloat(360);
                const float s = RandomFloat(20) + 80.0f;
                Emit(actionId, x + facing * CosDeg(180.0f - a) * 960.0f,
                     y + SinDeg(180.0f - a) * 960.0f, seal ? 1 : -1, {a, s, 1.0f}, true);
            }
        }
        if (CreatorIn(action) && fighter->sequenceIndex == holdSequence + 1) {
            const int16_t f = fighter->frameIndex;
            if (f == 0) {
                x = fighter->x + 41.0f * fighter->facing;
                y = fighter->y + 127.0f;
            } else if (f == 1) {
                x = fighter->x + 80.0f * fighter->facing;
                y = fighter->y + 89.0f;
            } else if (f == 2) {
                workCounters[0] = 1;
                Sound(51);
                if (!seal) {
                    timeStopExemption = 0;
                    const float dy = opponent ? opponent->y - y + 100.0f : 0.0f;
                    const float dx = opponent ? facing * (opponent->x - x) : 0.0f;
                    SetP(0, std::clamp(-Atan2Deg(dy, dx), -35.0f, 85.0f));
                    SetP(1, 50.0f);
                    SetFrame(1);
                }
            }
        }
    }
    if (workCounters[0] == 1) {
        if (seal) {
            immune();
            if (opponent) {
                x = opponent->x;
                y = opponent->y + 100.0f;
                if (opponent->actionId != 88) {
                    const bool storm = fighter->weather == 1 && fighter->weatherImmunity == 0;
                    fighter->DamageOpponent(storm ? 6250 : 5000, 700.0f, 1, 1);
                    ShakeCamera(10.0f);
                    Sound(52);
                    End();
                }
            }
            return;
        }
        VelocityFromParameters();
        Move();
        if (y <= GetGroundHeight() || remainingHits < 1) {
            ShakeCamera(10.0f);
            Sound(52);
            End();
        }
        return;
    }
    if (workCounters[0] == 2) {
        End();
        return;
    }
    AdvanceEnding();
}

void HovraObject::UpdateOrbSpark(float stick, bool freeInTimeStop) {
    if (!objectParent) {
        if (freeInTimeStop) timeStopExemption = 0;
        if (workCounters[1] == 0) {
            workCounters[1] = 1;
            speedX = 0.1f * RandomFloat(200) - 10.0f;
            speedY = 0.1f * RandomFloat(60) + 4.0f;
        }
        speedY -= 0.2f;
        if (Fade(5, 0, true)) return;
        Move();
    } else {
        const float dx = x - objectParent->x, dy = y - objectParent->y;
        if (workCounters[0] == 0 && dx * dx + dy * dy <= stick) {
            workValues[0] = dx;
            workValues[1] = dy;
            workCounters[0] = 1;
        }
        if (actionTicks > 59 && Fade(10, 0, true)) return;
        Move();
        if (workCounters[0] == 1) {
            x = objectParent->x + workValues[0];
            y = objectParent->y + workValues[1];
        }
    }
    AdvanceEnding();
}

// ---- 858: sparks ----

void HovraObject::Update858() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 0:
            SetP(1, P(1) * 0.9f);
            rotationZ += workValues[0];
            workValues[0] *= 0.98f;
            VelocityFromParameters();
            if (Fade(5, kGreen | kBlue, true)) return;
            x += facing * speedX;
            y += 0.25f * speedY;
            break;
        case 1:
            Shrink(0.85f);
            if (scaleX < 0.5f && Fade(50, kGreen | kBlue, true)) return;
            break;
        case 2:
            Grow(0.4f);
            if (scaleX > 2.0f && Fade(20, kGreen | kBlue, true)) return;
            break;
        case 3:
            if (actionTicks % 3 == 0) Emit(858, x, y, 1, {RandomFloat(360), RandomFloat(5), 0.0f});
            if (actionTicks > 35) {
                End();
                return;
            }
            SetP(1, P(1) * 0.9f);
            VelocityFromParameters();
            Move();
            break;
        default: break;
    }
    AdvanceEnding();
}

// ---- 856: seeker, its trail and shots ----

void HovraObject::Update856() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 0:
            // Grazes re-arm it; the other contacts use up its five hits.
            CountHitAndRearm(0);
            contactState = 0;
            Grow(0.3f);
            if (Fade(10, 0, true)) return;
            break;
        case 1:
            CountGuardAndRearm(0);
            HomeOnOpponent(0.0f, 360.0f, 100.0f);
            VelocityFromParameters();
            if (actionTicks > 299) {
                End();
                return;
            }
            if (actionTicks % 2 == 0) {
                const float a = RandomFloat(360);
                const float s = 0.5f + 0.1f * RandomFloat(60);
                workValues[0] = RandomFloat(50) + 25.0f;
                Emit(856, x + facing * CosDeg(-a) * workValues[0], y + SinDeg(-a) * workValues[0],
                     1, {a, s, 2.0f});
            }
            Move();
            break;
        case 2:
            VelocityFromParameters();
            SetP(1, std::max(P(1) - 0.1f, 0.0f));
            if (workCounters[0] == 0) {
                if (Alpha() >= 127) {
                    SetAlpha(128);
                    workCounters[0] = 1;
                } else {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 2));
                }
            }
            if (workCounters[0] == 1 && Fade(5, 0, true)) return;
            Move();
            break;
        case 3:
            SetP(1, P(1) * 0.9f);
            VelocityFromParameters();
            if (Fade(10, 0, true)) return;
            x += 0.25f * facing * speedX;
            y += speedY;
            break;
        default: break;
    }
    AdvanceEnding();
}

// ---- 862: drifting cloud ----

void HovraObject::Update862() {
    if (contactState == 5) {
        End();
        return;
    }
    if (sequenceIndex == 6) {
        Grow(0.01f);
        SetP(1, P(1) * 0.98f);
        VelocityFromParameters();
        speedY *= 0.15f;
        rotationZ += workValues[0];
        workValues[0] *= 0.98f;
        if (Fade(5, 0, true)) return;
    }
    if (Bounds()) return;
    Move();
    AdvanceEnding();
}
