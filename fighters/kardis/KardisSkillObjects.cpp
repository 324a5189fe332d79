// The objects of Kardis's skill cards of slots 2 and 3, and the flame 848
// that several normal attacks and the card action 696 attach to Kardis.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/kardis/Kardis.h"

bool KardisObject::StartSkillObjectB() {
    if (actionId != 848) return false;
    SelectParameterSequence();
    rotationZ = P(0);
    const int32_t k = Kind();
    if (k == 2) workValues[1] = RandomInt(100) >= 50 ? -1.0f : 1.0f;
    if (k == 4) remainingHits = 1;
    return true;
}

bool KardisObject::UpdateSkillObjectB() {
    if (actionId != 848) return false;
    Update848();
    return true;
}

// The flame rides on Kardis only while the action that made it runs.
void KardisObject::Update848() {
    Kardis* k = fighter;
    const int32_t a = k ? k->actionId : -1;
    const int16_t s = sequenceIndex;
    switch (s) {
        case 0:
            if (a != 322 && a != 418 && a != 696) {
                End();
                return;
            }
            x = k->x;
            y = k->y;
            break;
        case 1:
            if (a != 306 && a != 408) {
                End();
                return;
            }
            x = k->x;
            y = k->y;
            facing = k->facing;
            break;
        case 2: {
            SetVelocityFromAngle(P(0), P(1));
            SetP(1, std::max(P(1) - 0.5f, 0.5f));
            const auto drift = [this] {
                x += facing * speedX;
                y += 0.25f * speedY;
            };
            drift();
            rotationZ += workValues[1];
            SetScale(scaleX + 0.02f);
            if (Alpha() <= 5) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 5));
            drift();
            break;
        }
        case 3:
        case 4: {
            const bool riding =
                s == 3 ? a == 307 && k->sequenceIndex == 1 : a == 308 && k->sequenceIndex >= 5;
            if (s == 4) {
                CountHitAndRearm(0);
                if (contactState != 0 && k) k->contactState = contactState;
            }
            if (!riding) {
                End();
                return;
            }
            x = k->x + k->speedX * k->facing;
            y = k->y + k->speedY;
            facing = k->facing;
            break;
        }
        default: break;
    }
    if (k && k->hitStop != 0) return;
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(1) || EnteredSequence(2) || EnteredSequence(5)) {
        End();
        return;
    }
    // Sparks of the swing at frames 3..6 of its sequence 1.
    if (s == 1 && sequenceIndex == 1 && frameTimer == 0 && frameIndex >= 3 && frameIndex <= 6) {
        const float angle = static_cast<float>(RandomInt(360));
        const float speed = static_cast<float>(RandomInt(10)) * 0.1f + 1.0f;
        const float dy = static_cast<float>(RandomInt(150));
        const float dx = static_cast<float>(RandomInt(200));
        Emit(848, x + 100.0f - dx, y + 50.0f + dy, {angle, speed, 2.0f});
    }
}
