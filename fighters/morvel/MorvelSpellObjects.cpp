// Morvel's spell-card objects 850..859: the spell's travelling eruption, the
// self-repeating shock pulse, the chips, rings and aura of 602, the long
// earthquake, the rolling boulders and drawn-in stones, the auras that ride
// with Morvel, the held beam and the sparkling bullet. Each ends by its
// time, its bounds, a fade or its owner's action.
#include <algorithm>

#include "common/fighters/morvel/MorvelSteps.h"
#include "engine/MathUtil.h"
#include "fighters/morvel/Morvel.h"

namespace {

bool InAction(const Morvel* o, int16_t a) { return o && o->actionId == a; }

}  // namespace

bool MorvelObject::FadeGreenBlue(int32_t n) {
    return FadeChannels(n, kFadeGreen | kFadeBlue, true);
}

bool MorvelObject::StartSpellObject() {
    if (actionId < 850 || actionId > 859) return false;
    SelectParameterSequence();
    const int16_t s = sequenceIndex;
    switch (actionId) {
        case 850: StartEruptionPiece(25, 1.0f); return true;
        case 851:
            if (s == 0) SetScale(P(1) + 1.0f);
            if (s == 5) SetScale(RandomFloat(15) * 0.1f + 0.5f);
            return true;
        case 852:
            rotationZ = P(0);
            if (s == 1) {
                StartDustPuff();
            } else if (s == 2) {
                SetScale(RandomFloat(10) * 0.1f + 1.0f);
                rotationZ = RandomFloat(360);
                workValues[0] = RandomFloat(10) - 5.0f;
            }
            return true;
        case 853:
            rotationZ = P(0);
            if (s >= 2 && s <= 4) StartChip();
            if (s == 5) StartDustPuff();
            if (s == 6 || s == 7) remainingHits = 1;
            return true;
        case 854: return StartStones854(), true;
        case 855:
            if (s == 0) remainingHits = 1;
            if (s >= 2 && s <= 4) StartChip();
            return true;
        case 856:
            if (s == 1) {
                rotationZ = P(0);
                StartChip();
            }
            return true;
        case 857:
            if (s == 1) {
                SetScale(RandomFloat(10) * 0.1f + 0.5f);
                rotationZ = RandomFloat(360);
                workValues[1] = RandomInt(100) < 50 ? 1.0f : -1.0f;
            } else if (s == 3) {
                rotationZ = P(0);
                remainingHits = 1;
                scaleY = 2.0f;
                SpawnWith(857, x, y, facing, 1, {P(0), 0.0f, 5.0f}, 3, true);
            } else if (s == 6) {
                rotationZ = P(0);
            }
            return true;
        case 859:
            if (s == 0) {
                SetScale(0.75f + RandomFloat(75) / 100.0f);
                VelocityFromParameters();
                remainingHits = 1;
            } else if (s == 1) {
                SetScale(RandomFloat(10) * 0.1f + 0.5f);
                rotationZ = RandomFloat(360);
            }
            return true;
        default: return true;
    }
}

void MorvelObject::StartStones854() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 6 || s == 7) rotationZ = P(0);
    if (s == 0) remainingHits = 5;
    if (s == 6) remainingHits = 10;
    if (s == 7) scaleY = 40.0f;
    if (s == 1) workValues[0] = 0.4f;
    if (s == 2) workValues[0] = RandomFloat(40) / 100.0f + 0.2f;
    if (s == 3) {
        timeStopExemption = 1;
        SetAlpha(0);
        workValues[1] = RandomInt(100) < 50 ? 1.0f : -1.0f;
        if (fighter) {
            x = fighter->x + facing * CosDeg(-P(0)) * P(1);
            y = fighter->y + 100.0f + SinDeg(-P(0)) * P(1);
        }
    }
    if (s == 4) SetScale(RandomFloat(10) * 0.1f + 0.5f);
    if (s == 5 || s == 8) StartDustPuff();
}

bool MorvelObject::UpdateSpellObject() {
    switch (actionId) {
        case 850: return Update850();
        case 851: return Update851();
        case 852: return Update852();
        case 853: return Update853();
        case 854: return Update854();
        case 855: return Update855();
        case 856: return Update856();
        case 857: return Update857();
        case 858: return Update858();
        case 859: return Update859();
        default: return false;
    }
}

bool MorvelObject::Update850() {
    if (EndIfErased()) return true;
    if (sequenceIndex == 0) {
        VelocityFromParameters();
        if (actionTicks > 79) {
            End();
            return true;
        }
        if (actionTicks % 20 == 0) EruptionStep(10, 100.0f);
        Move();
    } else if (sequenceIndex == 1) {
        if (RisingColumn()) return true;
    } else if (QuakePiece(false)) {
        return true;
    }
    if (BoundsB()) return true;
    AdvanceOrEnd();
    return true;
}

// The pulse renews itself every 5 updates with a weaker copy until its
// strength is spent, then bursts into rings and splinters.
bool MorvelObject::Update851() {
    if (EndIfErased()) return true;
    switch (sequenceIndex) {
        case 0:
            SetScale(scaleX - 0.005f);
            SetP(1, P(1) * 0.85f);
            if (FadeGreenBlue(5)) return true;
            if (P(1) <= 0.1f) SetP(1, 0.0f);
            if (actionTicks == 5) {
                if (P(1) != 0.0f) {
                    SpawnWith(851, x, y, 1, 1, {0.0f, P(1), 0.0f}, 3);
                } else {
                    for (int32_t k = 1; k <= 4; ++k)
                        SpawnWith(851, x, y, 1, 1, {0.0f, 0.0f, static_cast<float>(k)}, 3);
                    for (int32_t i = 0; i < 12; ++i) {
                        const float a = RandomFloat(360);
                        SpawnWith(851, x, y, 1, 1, {a, RandomFloat(25) + 10.0f, 5.0f}, 3);
                    }
                }
            }
            break;
        case 1:
            SetScale(scaleX + 0.1f);
            if (FadeGreenBlue(10)) return true;
            break;
        case 2:
            SetScale(scaleX + 0.005f);
            if (actionTicks > 29 && FadeGreenBlue(10)) return true;
            break;
        case 3:
            SetScale(scaleX * 0.99f);
            if (FadeGreenBlue(20)) return true;
            break;
        case 4:
            SetScale(scaleX + 0.2f);
            if (FadeGreenBlue(10)) return true;
            break;
        default:
            if (actionTicks > 19 && FadeGreenBlue(10)) return true;
            break;
    }
    AdvanceOrEnd();
    return true;
}

bool MorvelObject::Update852() {
    if (EndIfErased()) return true;
    switch (sequenceIndex) {
        case 1:
            if (DustPuff(0.25f)) return true;
            break;
        case 2:
            VelocityFromParameters();
            SetP(1, P(1) * 0.98f);
            rotationZ += workValues[0];
            workValues[0] *= 0.98f;
            SetScale(scaleX + 0.02f);
            if (Alpha() < 5) {
                End();
                return true;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 4));
            Move();
            break;
        case 3:
            SetScale(scaleX + P(1));
            SetP(1, std::max(P(1) * 0.92f, 0.05f));
            if (Alpha() < 7) {
                End();
                return true;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 6));
            break;
        case 4:
            if (!InAction(fighter, 602) || fighter->sequenceIndex > 1) {
                End();
                return true;
            }
            FollowOwner(0, 0);
            break;
        default: break;
    }
    if (BoundsB()) return true;
    AdvanceOrEnd();
    return true;
}

// The long quake: it rumbles for 420 updates, then hits a standing
// opponent every 10 updates with three rubble volleys and a final blow at
// 480.
bool MorvelObject::Update853() {
    if (EndIfErased()) return true;
    Morvel* o = fighter;
    const int16_t s = sequenceIndex;
    if (s == 0) {
        Character* t = o ? o->target : nullptr;
        if (!o || !t || o->health < 1 || t->health < 1) {
            End();
            return true;
        }
        const int32_t k = actionTicks;
        const bool stands = GetGroundHeightAt(t->x) == t->y;
        const auto volley = [this] {
            RubbleVolley([this](float px, float py, std::initializer_list<float> p) {
                SpawnWith(853, px, py, facing, 1, p, 3);
            });
        };
        if (k == 120) ShakeCamera(3.0f);
        if (k == 240) {
            ShakeCamera(7.0f);
            o->PlayCharacterSe(18);
        }
        if (k == 420) {
            ShakeCamera(10.0f);
            o->PlayCharacterSe(54);
        }
        if (k >= 420 && k <= 470 && k % 10 == 0 && stands)
            SpawnWith(853, t->x, 0.0f, facing, 1, {0.0f, 0.0f, 6.0f}, 3);
        if (k == 420 || k == 440 || k == 460) {
            volley();
            o->PlayCharacterSe(18);
            ShakeCamera(10.0f);
        }
        if (k == 480) {
            if (stands) SpawnWith(853, t->x, 0.0f, facing, 1, {0.0f, 0.0f, 7.0f}, 3);
            volley();
            o->PlayCharacterSe(54);
            ShakeCamera(20.0f);
            End();
            return true;
        }
    } else if (QuakePiece(true)) {
        return true;
    }
    if (BoundsB()) return true;
    AdvanceOrEnd();
    return true;
}

// A boulder's speed factor: a tenth for five updates after a contact, then
// re-armed and back up by a tenth an update.
void MorvelObject::BoulderRoll() {
    if (contactState != 0) {
        workValues[0] = 0.1f;
        if (++workCounters[0] >= 5) {
            contactState = 0;
            workCounters[0] = 0;
        }
    } else {
        workValues[0] = std::min(workValues[0] + 0.1f, 1.0f);
    }
}

bool MorvelObject::Update854() {
    if (EndIfErased()) return true;
    const int16_t s = sequenceIndex;
    const auto fadeAfter = [this](int32_t n, int32_t after) {
        return actionTicks > after && FadeGreenBlue(n);
    };
    const auto dropAlpha = [this](int32_t below, int32_t by) {
        if (Alpha() < below) {
            End();
            return true;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() - by));
        return false;
    };
    const auto debris = [this](float sequence) {
        const float a = sequence == 8.0f ? RandomFloat(90) + 135.0f : RandomFloat(360);
        const float v = RandomFloat(75) * 0.1f + 5.0f;
        const float px = x + 100.0f - RandomFloat(200);
        SpawnWith(854, px, y, facing, 1, {a, v, sequence}, 3);
    };
    switch (s) {
        case 0:
        case 6: {
            const bool big = s == 6;
            CountHitAndRearm(0);
            if (!big) scaleX += 0.1f;
            if (big) scaleX += 0.01f;
            CountGuardAndRearm(big ? 0 : 10);
            VelocityFromParameters();
            if (actionTicks % (big ? 2 : 5) == 0) Emit3(854, P(0), 0.0f, 2.0f);
            BoulderRoll();
            if (big) {
                debris(4.0f);
                debris(8.0f);
            } else if (actionTicks % 3 == 0) {
                debris(4.0f);
            }
            x += facing * speedX * workValues[0];
            y += speedY;
            break;
        }
        case 1:
            morvel_steps::BoulderBurstStep(*this);
            if (fadeAfter(10, 9)) return true;
            break;
        case 2:
            SetScale(scaleX + workValues[0]);
            workValues[0] *= 0.9f;
            if (fadeAfter(10, 9)) return true;
            break;
        case 3: {
            rotationZ += workValues[1];
            workValues[1] *= 0.99f;
            if (fighter) {
                x = fighter->x + facing * CosDeg(-P(0)) * P(1);
                y = fighter->y + 100.0f + SinDeg(-P(0)) * P(1);
            }
            SetP(1, P(1) * 0.95f);
            if (workCounters[0] == 0) {
                if (Alpha() < 246) {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 10));
                } else {
                    SetAlpha(255);
                    workCounters[0] = 1;
                }
            } else if (P(1) <= 75.0f && FadeGreenBlue(15)) {
                return true;
            }
            break;
        }
        case 4:
            VelocityFromParameters();
            SetP(1, std::max(P(1) * 0.9f, 0.1f));
            Move();
            if (actionTicks > 9 && dropAlpha(11, 10)) return true;
            break;
        case 5:
            VelocityFromParameters();
            SetP(1, std::max(P(1) * 0.9f, 0.5f));
            x += facing * speedX * 0.15f;
            y += speedY;
            rotationZ += workValues[1];
            SetScale(scaleX + 0.02f);
            if (actionTicks >= 15) {
                if (Alpha() <= 5) {
                    End();
                    return true;
                }
                SetAlpha(static_cast<uint8_t>(Alpha() - 5));
            }
            break;
        case 7:
            VelocityFromParameters();
            SetP(1, std::max(P(1) * 0.9f, 0.1f));
            scaleX -= 0.01f;
            Move();
            if (actionTicks > 1 && dropAlpha(11, 10)) return true;
            break;
        case 8:
            VelocityFromParameters();
            SetP(1, std::max(P(1) * 0.8f, 0.5f));
            Move();
            rotationZ += workValues[1];
            SetScale(scaleX + 0.02f);
            if (actionTicks > 4 && dropAlpha(9, 8)) return true;
            break;
        default: break;
    }
    if (BoundsB()) return true;
    AdvanceOrEnd();
    return true;
}

bool MorvelObject::Update855() {
    if (EndIfErased()) return true;
    Morvel* o = fighter;
    const int16_t s = sequenceIndex;
    if (s <= 1) {
        if (!InAction(o, 605)) {
            End();
            return true;
        }
        FollowOwner(0, 0);
        if (s == 0 && o->sequenceIndex == 4) {
            NextSequence();
            return true;
        }
        if (s == 1 && o->sequenceIndex == 4 && o->frameIndex > 2) {
            ShakeCamera(10.0f);
            for (const auto& [n, q] :
                 {std::pair{6, 2.0f}, std::pair{8, 3.0f}, std::pair{10, 4.0f}}) {
                for (int32_t i = 0; i < n; ++i) {
                    const float a = RandomFloat(360);
                    Emit3(855, a, RandomFloat(12) + 4.0f, q);
                }
            }
            End();
            return true;
        }
    } else {
        rotationZ += workValues[1];
        speedY -= 0.2f;
        if (actionTicks > 29 && FadeOut(15)) return true;
        Move();
    }
    AdvanceOrEnd();
    return true;
}

bool MorvelObject::Update856() {
    if (EndIfErased()) return true;
    switch (sequenceIndex) {
        case 0:
            if (!fighter || fighter->guardlessTimer < 1) {
                End();
                return true;
            }
            x = fighter->x;
            y = fighter->y;
            break;
        case 1:
            if (DustPuff(0.25f)) return true;
            break;
        case 2:
            SetScale(scaleX * 0.98f);
            if (FadeGreenBlue(10)) return true;
            break;
        case 3:
            SetScale(scaleX + 0.2f);
            if (FadeGreenBlue(6)) return true;
            break;
        default: break;
    }
    AdvanceOrEnd();
    return true;
}

// The beam held in front of Morvel while 607 or 657 holds it: it sprays
// chips, re-arms 4 updates after a contact and fades once let go.
bool MorvelObject::Update857() {
    Morvel* o = fighter;
    const int16_t s = sequenceIndex;
    if (s == 3 || s == 4) {
        if (workCounters[0] == 0) {
            rotationZ = P(0);
            if (o) {
                x = o->x + 90.0f * facing;
                y = o->y + 130.0f;
            }
            if (!o || (o->actionId != 607 && o->actionId != 657) || o->sequenceIndex > 1) {
                workCounters[0] = 1;
                return true;
            }
            if (actionTicks % 2 == 0) {
                const float a = P(0) + 30.0f - RandomFloat(60);
                Emit3(857, a, RandomFloat(40) + 30.0f, 1.0f);
            }
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            morvel_steps::RearmEveryFourth(*this);
        } else {
            remainingHits = 0;
            scaleY *= 0.97f;
            if (FadeGreenBlue(10)) return true;
        }
        MoveStep();
        return true;
    }
    if (s == 5) return GlowOnParent(6, 0.98f);
    if (s == 6) {
        SetScale(scaleX + 0.4f);
        if (FadeGreenBlue(10)) return true;
        MoveStep();
        return true;
    }
    if (s == 1) {
        rotationZ += workValues[1];
        workValues[1] *= 0.99f;
        VelocityFromParameters();
        SetP(1, P(1) * 0.98f);
        if (actionTicks > 14 && FadeOut(10)) return true;
        if (EndOutside(-100.0f, 1380.0f, -280.0f, 1080.0f)) return true;
    }
    MoveStep();
    return true;
}

bool MorvelObject::GlowOnParent(int16_t sparkSequence, float shrink) {
    if (!parentObject) {
        workCounters[0] = 1;
    } else {
        SetP(0, parentObject->P(0));
        if (parentObject->workCounters[0] == 0) {
            if (actionTicks % 10 == 0) Emit3(actionId, P(0), 0.0f, sparkSequence);
        } else {
            workCounters[0] = 1;
        }
        x = parentObject->x;
        y = parentObject->y;
    }
    if (workCounters[0] == 1) {
        SetScale(scaleX * shrink);
        if (FadeGreenBlue(10)) return true;
    }
    MoveStep();
    return true;
}

// The overlay of 608 holds on Morvel while 608 runs in its sequence.
bool MorvelObject::Update858() {
    const int16_t s = sequenceIndex;
    const int16_t want = s <= 1 ? 1 : 2;
    if (!InAction(fighter, 608) || fighter->sequenceIndex != want) {
        End();
        return true;
    }
    x = fighter->x;
    y = fighter->y;
    if (AdvanceOrEnd()) return true;
    const int16_t n = sequenceIndex;
    if (n != s && (n == 1 || n == 2) && actionTicks == 0 && frameTimer == 0 && frameIndex == 0)
        End();
    return true;
}

bool MorvelObject::Update859() {
    if (sequenceIndex == 0) {
        if (workCounters[0] == 0) {
            if (actionTicks % 4 == 0) {
                const float a = RandomFloat(360);
                Emit3(859, a, RandomFloat(5), 1.0f);
            }
            if (contactState != 0) {
                if (contactState == 1) {
                    SpawnEffect(200, x, y, facing, 1);
                    SpawnEffect(201, x, y, facing, 1);
                    SpawnEffect(201, x, y, facing, 1);
                } else if (contactState == 2) {
                    SpawnEffect(201, x, y, facing, 1);
                }
                for (int32_t i = 0; i < 2; ++i) {
                    const float a = RandomFloat(360);
                    Emit3(859, a, RandomFloat(15), 1.0f);
                }
                workCounters[0] = 1;
                return true;
            }
        } else {
            SetScale(scaleX + 0.05f);
            if (FadeOut(20)) return true;
        }
    } else {
        if (FadeOut(10)) return true;
        SetScale(scaleX + 0.01f);
        SetP(1, P(1) * 0.99f);
        VelocityFromParameters();
    }
    Move();
    if (EndOutside(-100.0f, 1380.0f, -400.0f, 1000.0f)) return true;
    AdvanceOrEnd();
    return true;
}
