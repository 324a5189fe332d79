// Tulva's objects: the start every object shares and the dispatch, the
// shared object steps, the bolts, orbs and discs of her normal attacks
// (800..802), the framework's spark trail (980) and the guard spark (998).
// Ids her class does not handle (807, 999) keep their first frame.
#include <algorithm>

#include "common/fighters/tulva/TulvaSteps.h"
#include "earlier/fighters/tulva/Tulva.h"
#include "engine/MathUtil.h"

namespace dorna {

using tulva::Roll;

// ---- Shared object steps ----------------------------------------------------

bool TulvaObject::Animate() {
    if (!AdvanceFrame()) return false;
    End();
    return true;
}

void TulvaObject::EndEntering(std::initializer_list<int16_t> sequences) {
    if (Ended() || actionTicks != 0 || frameTimer != 0 || frameIndex != 0) return;
    for (int16_t s : sequences)
        if (sequenceIndex == s) End();
}

bool TulvaObject::Overpowered() {
    if (contactState != 5) return false;
    End();
    return true;
}

bool TulvaObject::BoxEnd() {
    if (x > 1380.0f || x < -100.0f || y > 1060.0f || y < -100.0f) {
        End();
        return true;
    }
    return false;
}

bool TulvaObject::BreakEnds(int32_t a, int32_t b) {
    if (!BreakOnOwnerHit(0, a, b)) return false;
    End();
    return true;
}

void TulvaObject::ContactRearm(int16_t& counter, int32_t n, bool past) {
    if (contactState == 0 || remainingHits <= 0) return;
    ++counter;
    if (past ? counter > n : counter >= n) counter = 0, contactState = 0;
}

bool TulvaObject::FadeOut(int n, bool atN) { return FadeBelow(n, atN ? n + 1 : n); }

bool TulvaObject::Dim(int n) {
    if (FadeOut(n)) return true;
    SetRed(static_cast<uint8_t>(Red() - n));
    SetGreen(static_cast<uint8_t>(Green() - n));
    return false;
}

bool TulvaObject::BlueFade() {
    if (Green() >= 10) {
        SetGreen(static_cast<uint8_t>(Green() - 10));
        SetRed(static_cast<uint8_t>(Red() - 10));
        return false;
    }
    SetGreen(0);
    SetRed(0);
    return FadeOut(10);
}

void TulvaObject::GroundRing(int16_t id, float px, float py, float speed) {
    for (int k = 0; k < 6; ++k) {
        const float a = static_cast<float>(60 * k + 30) + Roll(30);
        SpawnAt(id, px, py, {a, speed, 2.0f}, tulva::AngleLayer(a));
    }
}

void TulvaObject::Pop() { Here(801, Roll(360), 0.0f, 2.0f); }

void TulvaObject::AimAtOpponent() {
    if (!opponent) return;
    SetParameter(0, -Atan2Deg(opponent->y + 100.0f - y, (opponent->x - x) * facing));
}

void TulvaObject::BurstOn() {
    rotationZ = Roll(360);
    NextSequence();
    speedX = speedY = 0.0f;
}

int16_t TulvaObject::OwnerAction() const {
    const Tulva* o = Owner();
    return o ? o->actionId : -1;
}

bool TulvaObject::OwnerDown() const {
    const Tulva* o = Owner();
    return !o || o->health <= 0;
}

int32_t TulvaObject::OwnerSkill(int slot) const {
    const Tulva* o = Owner();
    return o ? o->SkillLevel(slot) : 0;
}

void TulvaObject::OwnerSe(int32_t n) {
    if (Tulva* o = Owner()) o->PlayCharacterSe(n);
}

void TulvaObject::FollowOwnerAt(float dx, float dy) {
    const Tulva* o = Owner();
    if (!o) return;
    facing = o->facing;
    x = o->x + (speedX + dx) * static_cast<float>(facing);
    y = o->y + dy + speedY;
}

void TulvaObject::SetTrailRecording(uint8_t recording, uint8_t drop) {
    tulva_steps::SetTrailRecording(*this, recording, drop);
}

void TulvaObject::FadeTrailCarrier() { tulva_steps::FadeTrailCarrier(*this); }

void TulvaObject::SlowSpark(float slow, float floor, float vy, int32_t from) {
    AimAlongParams();
    SetParameter(1, std::max(P(1) * slow, floor));
    x += static_cast<float>(facing) * speedX;
    y += speedY * vy;
    Shrink(0.99f);
    if (actionTicks >= from) FadeOut(5, true);
}

// ---- Start and dispatch -------------------------------------------------------

void TulvaObject::StartAction() {
    ClearActionWork();
    const int16_t id = actionId;
    if (id == kObjectTrailEmitter) {
        StartTrailEmitter();
        return;
    }
    if (StartSkillObject() || StartSpellObject() || StartStoryObject()) return;
    switch (id) {
        case 800:
            remainingHits = 1;
            rotationZ = P(0);
            SelectSequence(TruncToInt32(P(2)));
            return;
        case 801:
            remainingHits = 1;
            rotationZ = P(0);
            SelectSequence(TruncToInt32(P(2)));
            switch (sequenceIndex) {
                case 0: remainingHits = 3; return;
                case 3:
                    Here(801, 0.0f, 0.0f, 4.0f, true);
                    remainingHits = 1;
                    return;
                case 4:
                    workCounters[0] = 255;
                    CreateTrail(991, 32.0f, 30, 1, 2);
                    return;
                case 5:
                    remainingHits = 1;
                    AimAlongParams();
                    return;
                case 6: scaleY = 0.5f; return;
                default: return;
            }
        case 802:
            SelectSequence(TruncToInt32(P(2)));
            switch (sequenceIndex) {
                case 0:
                    Here(802, -20.0f, 0.0f, 3.0f, true);
                    remainingHits = 3;
                    return;
                case 2:
                case 5:
                    rotationZ = P(0);
                    SpinSign();
                    return;
                case 3:
                    rotationX = static_cast<float>(facing) * P(0);
                    rotationY = 70.0f;
                    return;
                case 4:
                    rotationY = 70.0f;
                    rotationZ = P(0);
                    rotationX = -20.0f * static_cast<float>(facing);
                    return;
                default: return;
            }
        case 998:
            rotationZ = Roll(360);
            rotationY = 60.0f;
            return;
        default: return;
    }
}

void TulvaObject::Update() {
    switch (actionId) {
        case 800: Update800(); return;
        case 801: Update801(); return;
        case 802: Update802(); return;
        case kObjectTrailEmitter:
            UpdateTrailEmitter();
            if (!Ended()) Animate();
            return;
        case 998: Update998(); return;
        default:
            if (UpdateSkillObject() || UpdateSpellObject()) return;
            UpdateStoryObject();
            return;
    }
}

// ---- 800: the bolt ------------------------------------------------------------

void TulvaObject::Update800() {
    if (Overpowered()) return;
    if (sequenceIndex == 0) {
        if (BreakEnds(0, 3)) return;
        AimAlongParams();
        if (BoxEnd()) return;
        if (frameTimer > 180 || contactState != 0 || y <= 0.0f) {
            BurstOn();
            return;
        }
    } else if (sequenceIndex == 1) {
        Grow(0.05f);
    }
    Move();
    if (Animate()) return;
    EndEntering({2});
}

// ---- 801: orbs, pops, zig-zag bolts, bouncing bolts ------------------------------

void TulvaObject::Update801() {
    if (Overpowered()) return;
    switch (sequenceIndex) {
        case 0:
            if (BreakEnds(3, 5)) return;
            SetParameter(1, std::max(P(1) - 0.5f, 2.0f));
            AimAlongParams();
            if (CountGrazeAndRearm(15)) {
                rotationZ = Roll(360);
                SelectSequence(2);
                speedX = speedY = 0.0f;
                return;
            }
            ContactRearm(workCounters[0], 15);
            if (BoxEnd()) return;
            if (actionTicks >= 60) {
                OwnerSe(2);
                for (int k = 0; k < 4; ++k) Here(801, static_cast<float>(45 + 90 * k), 15.0f, 1.0f);
                End();
                return;
            }
            break;
        case 1:
            if (BreakEnds(0, 3)) return;
            SetParameter(1, std::max(P(1) - 0.7f, 1.0f));
            AimAlongParams();
            if (BoxEnd()) return;
            if (actionTicks >= 60 || remainingHits <= 0) {
                rotationZ = Roll(360);
                SelectSequence(2);
                speedX = speedY = 0.0f;
                return;
            }
            break;
        case 2: Grow(0.05f); break;
        case 3:
            if (actionTicks % 10 == 0) SetParameter(0, -P(0));
            CountGrazeAndRearm(0);
            CountClashAndRearm(1);
            if (contactState == 4 || contactState == 8) {
                Pop();
                contactState = 0;
                End();
                return;
            }
            if (contactState != 0) {
                Pop();
                contactState = 0;
                remainingHits = 0;
            }
            if (BreakEnds(3, 5)) return;
            AimAlongParams();
            if (BoxEnd()) return;
            break;
        case 4:
            if (const CharacterObject* p = parent) {
                x = p->x + Roll(40) - 20.0f;
                y = p->y + Roll(40) - 20.0f;
            } else {
                FadeTrailCarrier();
                if (Ended()) return;
            }
            break;
        case 5: {
            if (BreakEnds(2, 4)) return;
            CountGrazeAndRearm(5);
            if (CountClashAndRearm(3)) {
                End();
                return;
            }
            if (contactState != 0) {
                if (remainingHits <= 0) {
                    End();
                    return;
                }
                ContactRearm(workCounters[0], 4);
            }
            if (actionTicks % 5 == 0) Here(801, -Atan2Deg(speedY, speedX), 0.0f, 6.0f);
            if (GetGroundHeight() >= y + speedY && speedY < 0.0f) speedY = -speedY;
            if (x > 1380.0f || x < -100.0f || y > 1280.0f) {
                End();
                return;
            }
            break;
        }
        case 6:
            if (actionTicks >= 10) {
                remainingHits = 0;
                if (BlueFade()) return;
            }
            break;
        default: break;
    }
    Move();
    if (Animate()) return;
    EndEntering({3});
}

// ---- 802: the disc ------------------------------------------------------------------

void TulvaObject::DiscPiece(int16_t id) {
    switch (sequenceIndex) {
        case 1:
            rotationZ += 38.0f;
            Shrink(0.85f);
            if (FadeOut(7)) return;
            Move();
            return;
        case 2:
        case 5:
            AimAlongParams();
            SetParameter(1, std::max(P(1) * 0.9f, 0.5f));
            rotationZ += workValues[1];
            Grow(0.02f);
            if (FadeOut(5, true)) return;
            if (sequenceIndex == 2) {
                x += static_cast<float>(facing) * speedX;
                y += speedY * 0.25f;
            } else {
                x += static_cast<float>(facing) * speedX * 0.25f;
                y += speedY;
            }
            return;
        case 4:
            rotationZ -= 25.0f;
            Grow(0.05f);
            speedX *= 0.95f;
            if (FadeOut(10, true)) return;
            Move();
            return;
        default: (void)id; return;
    }
}

void TulvaObject::Update802() {
    if (Overpowered()) return;
    if (sequenceIndex == 0) {
        if (BreakEnds(2, 5)) return;
        const float ground = GetGroundHeight();
        if (ground > y) {
            NextSequence();
            return;
        }
        rotationZ += 38.0f;
        CountGrazeAndRearm(0);
        if (actionTicks >= 90) {
            remainingHits = 0;
            NextSequence();
            return;
        }
        if (contactState != 0) {
            if (remainingHits <= 0) {
                NextSequence();
                return;
            }
            ContactRearm(workCounters[1], 5, true);
        }
        if (actionTicks % 20 == 0 && y - ground <= 200.0f) GroundRing(802, x, ground, 20.0f);
        SetParameter(1, std::max(P(1) - 0.5f, 3.0f));
        AimAlongParams();
        Move();
    } else if (sequenceIndex == 3) {
        rotationZ -= 25.0f;
        if (const TulvaObject* p = ParentObject()) {
            x = p->x;
            y = p->y;
            if (p->sequenceIndex != 0) {
                Grow(-0.02f);
                if (FadeOut(10, true)) return;
            } else if (actionTicks % 10 == 0) {
                Here(802, rotationX, 0.0f, 4.0f);
            }
        } else if (FadeOut(10, true)) {
            return;
        }
    } else {
        DiscPiece(802);
        if (Ended()) return;
    }
    Animate();
}

// ---- 998: the guard spark ---------------------------------------------------------

void TulvaObject::Update998() {
    rotationZ += 20.0f;
    Grow(0.05f);
    Tulva* o = Owner();
    if (o) {
        const int16_t a = o->actionId;
        const float f = static_cast<float>(facing);
        if (a >= 154 && a <= 157) {
            x = o->x + 58.0f * f;
            y = o->y + 87.0f;
        } else if (a >= 150 && a <= 153) {
            x = o->x + 71.0f * f;
            y = o->y + 137.0f;
        } else if (a == 158) {
            x = o->x + 43.0f * f;
            y = o->y + 136.0f;
        }
    }
    if (sequenceIndex == 1 && FadeOut(10)) return;
    if (Animate()) return;
    if (o && actionTicks == 0 && frameTimer == 0 && frameIndex == 0 && sequenceIndex == 1)
        o->GuardObjectActive() = 0;
}

}  // namespace dorna
