// The pillar of light of spell card 219, which two fighters' object classes
// share: a core at the fighter, its column and two rings as children, the
// column widening into the great beam when the fighter's action reaches its
// firing sequence, and everything fading once the fighter leaves the action.
#include "battle/CharacterObject.h"
#include "engine/MathUtil.h"

void CharacterObjectExBase::StartSpellPillar(int16_t pillar) {
    rotationZ = P(0);
    switch (sequenceIndex) {
        case 1:
        case 2:
        case 3:
        case 5: scaleX = 10.0f; break;
        case 4: scaleX = 6.0f; break;
        case 6: scaleX = 4.0f; break;
        case 10:
            scaleX = 10.0f;
            scaleY = 0.0f;
            break;
        case 11:
            SpawnWith(pillar, x, y, facing, 1, {P(0), 0.0f, 10.0f}, 4, true);
            SpawnWith(pillar, x, y, facing, 1, {P(0), 5.0f, 9.0f, 0.2f}, 4, true);
            SpawnWith(pillar, x, y, facing, 1, {P(0), 15.0f, 9.0f, 0.4f}, 4, true);
            break;
        case 12: SetScale(0.5f + RandomFloat(5) * 0.1f); break;
        default: break;
    }
}

void CharacterObjectExBase::UpdateSpellPillar(int16_t pillar, int16_t coreSpark, int16_t spell) {
    const CharacterEx* o = objectOwner;
    const CharacterObject* p = objectParent;
    const bool inSpell = o && o->actionId == spell;
    const auto fades = [this](int32_t n) { return FadeChannels(n, 0, false); };
    const auto rearm = [this] {
        remainingHits = 1;
        contactState = 0;
    };
    const auto contactCount = [this, &rearm] {
        CountHitAndRearm(0);
        CountGuardAndRearm(0);
        if (contactState != 0 && ++workCounters[1] >= 5) {
            workCounters[1] = 0;
            rearm();
        }
    };
    const auto closing = [this, &fades] {
        remainingHits = 0;
        scaleY *= 0.99f;
        scaleX += 0.2f;
        return fades(5);
    };
    const auto atOwner = [this, o] {
        x = o->x + 100.0f * facing;
        y = o->y + 105.0f;
    };
    const auto spark = [this](int16_t id, float base, uint32_t range) {
        const float a = RandomFloat(360);
        SpawnWith(id, x, y, facing, 1, {a, base + RandomFloat(range) * 0.1f, 12.0f}, 4);
    };
    switch (sequenceIndex) {
        case 1:
        case 3:
        case 5:
            if (p) {
                x = p->x;
                y = p->y;
            } else {
                workCounters[0] = 2;
            }
            if (workCounters[0] == 0) {
                if (!inSpell || o->sequenceIndex >= 5) {
                    workCounters[0] = 2;
                    return;
                }
                contactCount();
            } else if (workCounters[0] == 2 && closing()) {
                return;
            }
            break;
        case 2:
        case 4:
        case 6:
            scaleY += 0.2f;
            scaleX += 0.05f;
            if (fades(5)) return;
            break;
        case 7:
            if (workCounters[0] != 0) {
                if (fades(10)) return;
                break;
            }
            if (actionTicks % 2 == 0) spark(coreSpark, 10.0f, 70);
            if (inSpell) {
                atOwner();
                if (o->sequenceIndex >= 5) workCounters[0] = 1;
            } else {
                workCounters[0] = 1;
            }
            break;
        case 9: {
            if (workCounters[0] == 0) {
                workValues[0] += P(1);
                SetP(1, P(1) * 0.95f);
                SetScale(scaleX + P(3));
                SetP(3, P(3) * 0.8f);
                if (inSpell && o->sequenceIndex == 4) {
                    SetP(3, 0.75f);
                    SetP(1, 7.0f);
                    workCounters[0] = 1;
                }
                if (!inSpell) {
                    workCounters[0] = 2;
                    return;
                }
            }
            if (workCounters[0] == 1) {
                workValues[0] += P(1);
                SetP(1, P(1) * 0.9f);
                SetScale(scaleX + P(3));
                SetP(3, P(3) * 0.95f);
                if (fades(5)) return;
            }
            if (!p) {
                // Its core is gone: it fades out where it is.
                workCounters[0] = 2;
                fades(10);
                return;
            }
            x = p->x + facing * CosDeg(-P(0)) * workValues[0];
            y = p->y + SinDeg(-P(0)) * workValues[0];
            if (workCounters[0] == 2 && fades(10)) return;
            break;
        }
        case 10:
            if (p) {
                x = p->x;
                y = p->y;
            }
            if (workCounters[0] == 0) {
                if (!inSpell) {
                    workCounters[0] = 2;
                    return;
                }
                if (scaleY < 0.1f) {
                    scaleY += 0.005f;
                } else {
                    scaleY = 0.1f;
                    remainingHits = 1;
                    workCounters[0] = 1;
                }
            }
            if (workCounters[0] == 1) {
                if (!inSpell) {
                    workCounters[0] = 2;
                    return;
                }
                if (o->sequenceIndex == 4) {
                    // It fires: the great column with its flash.
                    SelectSequence(5);
                    scaleX = 4.0f;
                    scaleY = 2.0f;
                    workCounters[0] = workCounters[1] = 0;
                    SpawnWith(pillar, x, y, facing, 1, {rotationZ, 0.0f, 6.0f}, 4);
                    objectOwner->PlayCharacterSe(11);
                    rearm();
                    return;
                }
                contactCount();
            } else if (workCounters[0] == 2 && closing()) {
                return;
            }
            break;
        case 11:
            if (workCounters[0] != 0) {
                if (fades(10)) return;
                break;
            }
            if (actionTicks % 2 == 0) spark(pillar, 2.0f, 30);
            if (!inSpell) {
                workCounters[0] = 1;
                return;
            }
            atOwner();
            if (o->sequenceIndex == 4) {
                SelectSequence(7);
                return;
            }
            break;
        case 12:
            VelocityFromParameters();
            SetP(1, P(1) * 0.95f);
            SetScale(scaleX * 0.98f);
            if (actionTicks >= 10 && FadeOut(10)) return;
            Move();
            break;
        default: break;
    }
    AdvanceOrEnd();
}
