// Tulva's skill-card objects 817..823: the held lightning strike, the
// homing shots with ribbon trails, the tilted ring burst of the grab, the
// steerable beam and the spinning bar.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "common/fighters/tulva/TulvaSteps.h"
#include "engine/MathUtil.h"
#include "fighters/tulva/Tulva.h"

namespace {

// The trail textures of the homing shots.
constexpr int32_t kShotTrailAction = 990;

}  // namespace

bool TulvaObject::StartSkillObject2() {
    switch (actionId) {
        case 817:
            bonusIndex = 6;
            SelectParameterSequence();
            tulva_steps::StartPillar817(*this, [this] {
                SpawnWith(817, x, 0.0f, facing, -1, {0.0f, 0.0f, 9.0f}, 3, true);
            });
            return true;
        case 818:
            rotationZ = P(0);
            bonusIndex = 7;
            SelectParameterSequence();
            switch (sequenceIndex) {
                case 0:
                    speedX = P(0);
                    speedY = P(1);
                    SpawnWith(818, x, y, facing, 1, {0.0f, 0.0f, 1.0f}, 3, true);
                    SpawnHere(818, {0.0f, 0.0f, 3.0f});
                    break;
                case 1:
                    CreateTrail(kShotTrailAction, 15.0f, 30, 1, 2);
                    workCounters[0] = 255;
                    break;
                case 2: SetScale(0.75f + 0.1f * RandomFloat(5)); break;
                case 3: SpawnHere(818, {0.0f, 0.0f, 4.0f}); break;
                case 4:
                    workValues[0] = 0.25f + 0.01f * RandomFloat(10);
                    rotationX = RandomFloat(120) - 60.0f;
                    rotationY = RandomFloat(120) - 60.0f;
                    break;
                default: break;
            }
            return true;
        case 821:
            bonusIndex = 9;
            rotationZ = P(0);
            SelectParameterSequence();
            if (sequenceIndex == 0) {
                SpawnHere(821, {0.0f, 0.0f, 1.0f});
                // One tilt for the whole ring.
                const float tilt = RandomFloat(360);
                for (int32_t i = 0; i < 12; ++i)
                    SpawnWith(821, x, y, facing, 1,
                              {30.0f * static_cast<float>(i), 17.5f, 2.0f, tilt}, 4);
            } else if (sequenceIndex == 1) {
                rotationZ = RandomFloat(360);
            } else if (sequenceIndex == 2) {
                SetEllipsePoint(P(0), P(1), P(3), 1.0f, 0.25f);
                SetP(0, orbitAngle);
                SetP(1, orbitRadius);
            }
            return true;
        case 822:
            rotationZ = P(0);
            bonusIndex = 10;
            SelectParameterSequence();
            if (sequenceIndex == 1) {
                SetSourceRect(0.0f, 0.0f, 0.0f, 64.0f);
                scaleX = 1.0f;
                scaleY = 0.0f;
                remainingHits = 99;
                if (parentObject)
                    RegisterWithParent(parentObject);
                else
                    SpawnWith(822, x, y, facing, 1, {P(0) + 180.0f, P(1), 1.0f, 180.0f}, 4, true);
            } else if (sequenceIndex == 3) {
                scaleX = 1.0f + 0.1f * RandomFloat(10);
                scaleY = 1.0f + 0.1f * RandomFloat(10);
            }
            return true;
        case 823:
            rotationZ = P(0);
            bonusIndex = 11;
            SelectParameterSequence();
            if (sequenceIndex == 2) {
                const int32_t level = OwnerLevel(11);
                scaleX = 0.0f;
                remainingHits = level >= 4 ? 4 : level >= 2 ? 3 : 2;
                SpawnWith(823, x, y, facing, 1, {0.0f, 1.0f, 0.0f}, 3, true);
                SpawnWith(823, x, y, facing, 1, {0.0f, -1.0f, 0.0f}, 3, true);
            } else if (sequenceIndex == 3) {
                SetScale(0.75f + 0.1f * RandomFloat(5));
            }
            return true;
        default: return false;
    }
}

bool TulvaObject::UpdateSkillObject2() {
    static constexpr ActionRow<TulvaObject> kRows[] = {
        {817, 817, &TulvaObject::Update817}, {818, 818, &TulvaObject::Update818},
        {821, 821, &TulvaObject::Update821}, {822, 822, &TulvaObject::Update822},
        {823, 823, &TulvaObject::Update823},
    };
    return RunActionRow(*this, kRows);
}

// ---- 817: the held strike ----

bool TulvaObject::StrikeReleased() const {
    if (!fighter) return true;
    return P(1) == 0.0f ? fighter->buttons[1] == 0 : fighter->buttons[2] == 0;
}

void TulvaObject::DropStrike() {
    const float sx = P(1) == 0.0f ? (target ? target->x : x) : (fighter ? fighter->x : x);
    SpawnWith(817, sx, 640.0f, facing, 1, {0.0f, 0.0f, 6.0f}, 3);
    End();
}

void TulvaObject::GroundBlast(int16_t id, const GroundPiece (&pieces)[3], float sparkSequence) {
    for (const GroundPiece& g : pieces)
        SpawnWith(id, x, 0.0f, facing, g.layer, {0.0f, 0.0f, g.sequence}, 3);
    for (int32_t k = 0; k < 8; ++k) {
        const float a = 45.0f * static_cast<float>(k) + 22.5f;
        SpawnWith(id, x, y, facing, a <= 180.0f ? 1 : -1, {a, 30.0f, sparkSequence}, 3);
    }
}

void TulvaObject::ShrinkFall() {
    y *= 0.85f;
    scaleX *= 0.99f;
    scaleY *= 0.95f;
}

void TulvaObject::Update817() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
            SetScale(scaleX * 0.9f);
            if (actionTicks >= 10 && FadeOutToBlue(15)) return;
            break;
        case 2:
            if (GroundBolt(0.99f)) return;
            break;
        case 3:
            if (GroundFlare(25)) return;
            break;
        case 4:
            if (BoltSpark()) return;
            break;
        case 5:
            speedY = 6.0f;
            y += 6.0f;
            if (workCounters[0] == 0 && StrikeReleased()) workCounters[0] = 2;
            if (fighter && fighter->IsInHitReaction()) workCounters[0] = 1;
            scaleX *= 0.95f;
            scaleY += 0.5f;
            if (scaleX <= 0.01f) {
                if (workCounters[0] == 0) {
                    SpawnHere(817, {0.0f, P(1), 8.0f});
                    End();
                } else if (workCounters[0] == 1) {
                    End();
                } else {
                    DropStrike();
                }
                return;
            }
            break;
        case 6:
            if (workCounters[0] == 0) {
                if (fighter && fighter->IsInHitReaction()) {
                    workCounters[0] = 1;
                    return;
                }
                ShrinkFall();
                if (actionTicks >= 45) {
                    GroundBlast(817, {{2.0f, 1}, {3.0f, -1}, {7.0f, 1}}, 4.0f);
                    if (fighter) fighter->PlayCharacterSe(13);
                    End();
                    return;
                }
            } else {
                ShrinkFall();
                if (FadeOutToBlue(20)) return;
            }
            break;
        case 7:
            if (StrikeFlash()) return;
            break;
        case 8:
            if (BreakEnds(0, 0)) return;
            if (target && target->health < 1) {
                End();
                return;
            }
            if (actionTicks >= 40 * OwnerLevel(6) + 180 || StrikeReleased()) {
                DropStrike();
                return;
            }
            break;
        case 9:
            if (GroundGlow()) return;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

// The pieces of a strike's ground blast (817, and the storm's bolts 910).
bool TulvaObject::GroundBolt(float thin) {
    scaleX *= thin;
    scaleY -= 0.001f;
    CountHitAndRearm(0);
    CountGuardAndRearm(0);
    workValues[0] = std::max(0.05f, workValues[0] * 0.95f);
    return actionTicks >= 10 && FadeOutToBlue(15);
}

bool TulvaObject::GroundFlare(int32_t fade) {
    SetScale(scaleX + workValues[0]);
    workValues[0] = std::max(0.05f, workValues[0] * 0.85f);
    return actionTicks >= 3 && FadeOutToBlue(fade);
}

bool TulvaObject::StrikeFlash() {
    if (actionTicks % 4 == 0) rotationZ = RandomFloat(360);
    SetScale(scaleX * 0.95f);
    return actionTicks >= 10 && FadeOutToBlue(15);
}

bool TulvaObject::GroundGlow() {
    SetAlpha(static_cast<uint8_t>(std::min(255, Alpha() + 10)));
    if (!parentObject) {
        End();
        return true;
    }
    SetScale(scaleX + 0.02f);
    return false;
}

// ---- 818: the homing shots ----

void TulvaObject::Update818() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0: {
            const int32_t level = OwnerLevel(7);
            if (actionTicks == 12) {
                HomeOnOpponent(0.0f, 360.0f, 100.0f);
                const float lim = level >= 4 ? 60.0f : level >= 2 ? 45.0f : 30.0f;
                SetP(0, std::clamp(P(0), -lim, lim));
                SetP(1, level >= 4 ? 55.0f : level >= 2 ? 40.0f : 25.0f);
                VelocityFromParameters();
                remainingHits = 1;
            }
            // At level 4 the shot bounces once off the ground line.
            if (actionTicks >= 12 && level >= 4 && speedY < 0.0f && y <= 0.0f) {
                speedY = -speedY;
                speedX *= 0.5f;
            }
            CountHitAndRearm(0);
            CountGuardAndRearm(1);
            if (contactState == 4 || contactState == 8) {
                SpawnHere(801, {RandomFloat(360), 0.0f, 2.0f});
                contactState = 0;
                End();
                return;
            }
            if (contactState != 0) {
                SpawnHere(801, {RandomFloat(360), 0.0f, 2.0f});
                contactState = 0;
                remainingHits = 0;
            }
            if (BreakEnds(3, 5) || EndOutside(-200.0f, 1480.0f, -100.0f, 1060.0f)) return;
            break;
        }
        case 1:
            if (const TulvaObject* p = parentObject) {
                const float px = p->x + RandomFloat(60) - 30.0f;
                y = p->y + RandomFloat(60) - 30.0f;
                x = px;
                if (actionTicks % 3 == 0 && p->actionTicks >= 12) {
                    const float a = RandomFloat(360);
                    SpawnHere(818, {a, RandomFloat(7) + 4.0f, 2.0f});
                }
            } else {
                FadeTrailCarrier();
                if (!alive) return;
            }
            break;
        case 2:
            SetP(1, P(1) * 0.9f);
            VelocityFromParameters();
            if (actionTicks >= 25 && FadeOutToBlue(5)) return;
            break;
        case 3:
            SetScale(scaleX * 0.7f);
            if (scaleX < 0.1f && FadeOutToBlue(10)) return;
            break;
        case 4:
            SetScale(scaleX + workValues[0]);
            workValues[0] *= 0.95f;
            if (actionTicks >= 12 && FadeOutToBlue(10)) return;
            break;
        default: break;
    }
    Move();
    EndEntering({3});
}

// ---- 821: the tilted ring burst ----

void TulvaObject::Update821() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 1:
            SetScale(scaleX + 0.1f);
            if (actionTicks % 4 == 0) rotationZ = RandomFloat(360);
            if (FadeOutToBlue(20)) return;
            break;
        case 2:
            SetP(1, P(1) * 0.98f);
            VelocityFromParameters();
            if (actionTicks >= 20) {
                if (actionTicks % 4 == 0) rotationZ = RandomFloat(360);
                if (FadeOutToBlue(20)) return;
            }
            break;
        case 3:
            if (!fighter || (fighter->actionId != 530 && fighter->actionId != 531) ||
                fighter->sequenceIndex != 2) {
                End();
                return;
            }
            x = fighter->AnchorX();
            y = fighter->AnchorY() - 75.0f;
            break;
        default: break;
    }
    Move();
    EndEntering({1});
}

// ---- 822: the steerable beam ----

bool TulvaObject::OwnerLeftBeam() const {
    return !OwnerIn(550, 554) || fighter->sequenceIndex != 1;
}

void TulvaObject::SteerBeam() {
    const int32_t stick = fighter->stickY;
    int16_t& c = workCounters[1];
    if (stick < 0) {
        if (c > 0) c = 0;
        --c;
    } else if (stick > 0) {
        if (c < 0) c = 0;
        ++c;
    }
    if (c >= 20) {
        SetP(0, P(0) + 15.0f);
        c = 0;
    } else if (c <= -20) {
        SetP(0, P(0) - 15.0f);
        c = 0;
    }
}

void TulvaObject::UpdateBeamHalf() {
    workValues[0] -= 20.0f;
    rotationZ = P(0);
    if (workCounters[0] != 0) {
        if (NarrowOut(0.01f)) return;
    } else {
        scaleY += P(1);
        scaleX = scaleY;
        SetP(1, P(1) * 0.9f);
        if (OwnerLeftBeam()) {
            workCounters[0] = 1;
            return;
        }
        if (const TulvaObject* p = parentObject) {
            SetP(0, p->P(0) + P(3));
            x = p->x;
            y = p->y;
        } else {
            x = fighter->AnchorX();
            y = fighter->AnchorY();
            SteerBeam();
        }
        SetHitRect(0, TruncToInt32(15.0f * scaleY), 1680, TruncToInt32(-15.0f * scaleY),
                   static_cast<int16_t>(TruncToInt32(P(0))), 0, 0);
        CountHitAndRearm(0);
        if (contactState == 0) {
            workCounters[2] = 0;
        } else if (++workCounters[2] >= 15) {
            workCounters[2] = contactState = 0;
        }
    }
    if (AdvanceOrEnd()) return;
    // The beam's texture scrolls 20 pixels an update.
    SetSourceRect(workValues[0], 0.0f, 1680.0f, 128.0f);
}

void TulvaObject::Update822() {
    switch (sequenceIndex) {
        case 1: UpdateBeamHalf(); return;
        case 2:
            if (actionTicks % 4 == 0) rotationZ = RandomFloat(360);
            if (workCounters[0] == 0) {
                if (BreakEnds(4, 5)) return;
                if (OwnerLeftBeam()) {
                    workCounters[0] = 1;
                } else {
                    x = fighter->AnchorX();
                    y = fighter->AnchorY();
                    if (actionTicks % 3 == 0) {
                        const float a = RandomFloat(360);
                        SpawnHere(822, {a, RandomFloat(15) + 10.0f, 3.0f});
                    }
                }
            }
            if (workCounters[0] != 0) {
                SetScale(scaleX * 0.85f);
                if (scaleX < 0.01f) {
                    End();
                    return;
                }
            }
            break;
        case 3:
            VelocityFromParameters();
            SetP(1, P(1) * 0.9f);
            scaleX *= 1.02f;
            scaleY *= 0.925f;
            if (FadeOutToBlue(7)) return;
            Move();
            break;
        default: break;
    }
    AdvanceOrEnd();
}

// ---- 823: the spinning bar ----

void TulvaObject::UpdateBar() {
    if (BreakOnOwnerHit(0, 0, 0)) remainingHits = 0;
    if (CountHitAndRearm(10)) remainingHits = 0;
    if (actionTicks >= 360 || OwnerAtStart(570, 573)) remainingHits = 0;
    if (contactState == 4) remainingHits = 0;
    if (ContactHalt(workCounters[0])) return;
    if (remainingHits == 0) {
        scaleY *= 0.9f;
        if (scaleY <= 0.5f && FadeOutToBlue(10)) return;
    } else {
        rotationZ += P(0);
        scaleX = std::min(5.0f, scaleX + 0.05f);
        SetBarHitRect();
        x += 4.0f * facing;
    }
    AdvanceOrEnd();
}

bool TulvaObject::ContactHalt(int16_t& counter) {
    if (contactState == 0) return false;
    // It halts for 11 updates after a contact, then re-arms at 20.
    if (counter <= 10) {
        ++counter;
        return true;
    }
    if (remainingHits > 0 && ++counter >= 20) counter = contactState = 0;
    return false;
}

void TulvaObject::SetBarHitRect() {
    SetHitRect(TruncToInt32(-50.0f * scaleX), 10, TruncToInt32(50.0f * scaleX), -10,
               static_cast<int16_t>(TruncToInt32(rotationZ)), 0, 0);
}

bool TulvaObject::UpdateBarEnd(int16_t id, bool breaks, bool mines) {
    if (breaks && BreakEnds(2, 3)) return true;
    SetScale(scaleX + 0.005f);
    const TulvaObject* p = parentObject;
    if (p) {
        if (actionTicks % 60 == 0) SpawnWith(id, x, y, facing, 1, {0.0f, 0.0f, 1.0f}, 3, true);
        const float reach = 50.0f * p->scaleX * P(1);
        x = p->x + facing * CosDeg(-p->rotationZ) * reach;
        y = p->y + SinDeg(-p->rotationZ) * reach;
        if (p->remainingHits > 0) {
            if (actionTicks % 5 == 0) {
                const float a = RandomFloat(360);
                SpawnHere(id, {a, RandomFloat(7) + 4.0f, 3.0f});
            }
            if (mines && actionTicks % 10 == 0) SpawnHere(id, {p->rotationZ + 90.0f, 0.0f, 7.0f});
        }
    }
    if (!p || p->remainingHits <= 0) {
        SetScale(scaleX * 0.9f);
        if (scaleX <= 0.5f && FadeOutToBlue(10)) return true;
    }
    return AdvanceOrEnd();
}

bool TulvaObject::UpdateEndGlow() {
    if (!SitOnParentOrEnd()) return true;
    SetScale(scaleX + 0.02f);
    if (actionTicks >= 15 && FadeOutToBlue(10)) return true;
    return AdvanceOrEnd();
}

void TulvaObject::UpdateSpark(float slow, float shrink) {
    SetP(1, P(1) * slow);
    VelocityFromParameters();
    SetScale(scaleX * shrink);
    if (actionTicks >= 25 && FadeOutToBlue(5)) return;
    StepAndAdvance();
}

void TulvaObject::Update823() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0: UpdateBarEnd(823, true, false); return;
        case 1: UpdateEndGlow(); return;
        case 2: UpdateBar(); return;
        case 3: UpdateSpark(0.9f, 0.9f); return;
        default: AdvanceOrEnd(); return;
    }
}
