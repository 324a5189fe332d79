// TulvaObject: the common start, the start and update dispatch, and the
// objects of the normal attacks and the guard: the fan bullet 800, the
// strike flash 899 and the guard flash 998.
#include <algorithm>

#include "common/fighters/tulva/TulvaSteps.h"
#include "fighters/tulva/Tulva.h"

void TulvaObject::StartAction() {
    ClearActionWork(true);
    if (StartSparkTrail()) return;
    if (StartAttackObject() || StartCardObject()) return;
    ResetForAction();
}

void TulvaObject::Update() {
    if (UpdateSparkTrail()) return;
    if (UpdateAttackObject() || UpdateCardObject()) return;
    HandleCommonAction();
}

bool TulvaObject::StartAttackObject() {
    switch (actionId) {
        case 801: Start801(); return true;
        case 802: Start802(); return true;
        case 800:
            remainingHits = 1;
            rotationZ = P(0);
            SelectParameterSequence();
            return true;
        case 899:
            rotationZ = P(0);
            if (P(2) > 0.0f) SelectParameterSequence();
            return true;
        case 998:
            rotationZ = RandomFloat(360);
            rotationY = 60.0f;
            return true;
        default: return false;
    }
}

bool TulvaObject::UpdateAttackObject() {
    static constexpr ActionRow<TulvaObject> kRows[] = {
        {800, 800, &TulvaObject::Update800}, {801, 801, &TulvaObject::Update801},
        {802, 802, &TulvaObject::Update802}, {899, 899, &TulvaObject::Update899},
        {998, 998, &TulvaObject::Update998},
    };
    return RunActionRow(*this, kRows);
}

void TulvaObject::Burst(int16_t s) {
    rotationZ = RandomFloat(360);
    SelectSequence(s);
    speedX = speedY = 0.0f;
}

bool TulvaObject::EdgeEnd() { return EndOutside(-100.0f, 1380.0f, -100.0f, 1060.0f); }

bool TulvaObject::EndEntering(std::initializer_list<int16_t> sequences) {
    if (AdvanceOrEnd()) return true;
    for (int16_t s : sequences)
        if (EnteredSequence(s)) {
            End();
            return true;
        }
    return false;
}

// ---- 800: bullet of the fans ----

void TulvaObject::Update800() {
    if (EndIfErased()) return;
    if (sequenceIndex == 0) {
        if (BreakOnOwnerHit(0, 0, 3)) {
            End();
            return;
        }
        VelocityFromParameters();
        if (EdgeEnd()) return;
        if (frameTimer > 180 || contactState != 0 || y <= 0.0f) {
            Burst(1);
            return;
        }
    } else if (sequenceIndex == 1) {
        SetScale(scaleX + 0.05f);
    }
    Move();
    EndEntering({2});
}

// ---- 899: flash of the strikes ----

void TulvaObject::Update899() {
    const CharacterEx* o = objectOwner;
    const auto shrink = [this] {
        SetScale(scaleX * 0.85f);
        if (scaleX > 0.01f) return false;
        End();
        return true;
    };
    switch (sequenceIndex) {
        case 4:
            if (workCounters[0] == 0) {
                x = o->x + 166.0f * o->facing;
                y = o->y + 137.0f;
                if (o->actionId != 408) {
                    End();
                    return;
                }
                if (tulva_steps::SwellAtFrame8(*this, *o)) return;
            } else if (shrink()) {
                return;
            }
            break;
        case 5:
            x = o->x + 166.0f * o->facing;
            y = o->y + 137.0f;
            if (actionTicks >= 6 && shrink()) return;
            if (o->actionId != 408 && o->actionId != 323 && o->actionId != 302) {
                End();
                return;
            }
            break;
        case 6:
            if (workCounters[0] == 0) {
                x = o->x + 96.0f * o->facing;
                y = o->y + 129.0f;
                if (o->actionId != 300 || o->frameIndex >= 6) workCounters[0] = 1;
            }
            if (workCounters[0] == 1) {
                SetScale(scaleX * 0.95f);
                if (FadeOutToBlue(15)) return;
            }
            break;
        default: break;
    }
    AdvanceOrEnd();
}

// ---- 998: guard flash ----

void TulvaObject::Update998() {
    CharacterEx* o = objectOwner;
    rotationZ += 20.0f;
    SetScale(scaleX + 0.05f);
    const int16_t a = o->actionId;
    const float dx = a >= 154 && a <= 157 ? 58.0f : a == 158 ? 43.0f : 71.0f;
    const float dy = a >= 154 && a <= 157 ? 87.0f : a == 158 ? 136.0f : 137.0f;
    facing = o->facing;
    x = o->x + dx * o->facing;
    y = o->y + dy;
    if (sequenceIndex == 1 && FadeOut(10)) return;
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(1)) o->GuardLatch() = 0;
}
