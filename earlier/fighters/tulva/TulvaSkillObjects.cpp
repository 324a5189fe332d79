// Tulva's special-move objects: the hand flashes (810, 811), the falling
// bolts (812), the orb that turns into an aimed bolt (813), the hit flash
// and spinning sparks (815), the disc (816), the charge and its ground
// beam (817), the turning bolt (818) and the spinning rod (823).
#include <algorithm>
#include <utility>

#include "common/battle/Saturate.h"
#include "common/fighters/tulva/TulvaSteps.h"
#include "earlier/fighters/tulva/Tulva.h"
#include "engine/MathUtil.h"

namespace dorna {

using tulva::Roll;

bool TulvaObject::StartSkillObject() {
    const int16_t id = actionId;
    if (id < 810 || id > 823) return false;
    switch (id) {
        case 810:
            scaleX = 2.0f;
            skillSlot = 0;
            scaleY = 0.75f;
            return true;
        case 811:
            rotationZ = P(0);
            SelectSequence(TruncToInt32(P(2)));
            if (sequenceIndex == 0) timeStopExemption = 1;
            return true;
        case 812: tulva_steps::StartShot812(*this, skillSlot); return true;
        case 813:
            rotationZ = P(0);
            remainingHits = 1;
            skillSlot = 3;
            SelectSequence(TruncToInt32(P(2)));
            if (sequenceIndex == 0) Here(813, Roll(360), 0.0f, 1.0f);
            return true;
        case 815:
            skillSlot = 4;
            SelectSequence(TruncToInt32(P(2)));
            if (sequenceIndex == 0 || sequenceIndex == 3) remainingHits = 4;
            if (sequenceIndex == 1 || sequenceIndex == 4) remainingHits = 5;
            if (sequenceIndex == 2) {
                rotationZ = P(0);
                SpinSign();
            }
            return true;
        case 816:
            skillSlot = 5;
            SelectSequence(TruncToInt32(P(2)));
            switch (sequenceIndex) {
                case 0:
                case 6:
                    Here(816, 0.0f, 0.0f, 3.0f, true);
                    remainingHits = 1;
                    break;
                case 2:
                case 5:
                    rotationZ = P(0);
                    SpinSign();
                    break;
                case 3: rotationY = 70.0f; break;
                case 4:
                    rotationY = 70.0f;
                    rotationZ = P(0);
                    speedX = -4.0f;
                    break;
                default: break;
            }
            return true;
        case 817:
            skillSlot = 6;
            SelectSequence(TruncToInt32(P(2)));
            tulva_steps::StartPillar817(*this, [this] {
                SpawnAt(817, x, 0.0f, {0.0f, 0.0f, 9.0f}, -1, true);
            });
            return true;
        case 818:
            skillSlot = 7;
            rotationZ = P(0);
            SelectSequence(TruncToInt32(P(2)));
            switch (sequenceIndex) {
                case 0:
                    speedX = P(0);
                    speedY = P(1);
                    Here(818, 0.0f, 0.0f, 1.0f, true);
                    Here(818, 0.0f, 0.0f, 3.0f);
                    break;
                case 1:
                    workCounters[0] = 255;
                    CreateTrail(990, 15.0f, 30, 1, 2);
                    break;
                case 2: SetScale(0.75f + Roll(5) * 0.1f); break;
                case 3: Here(818, 0.0f, 0.0f, 4.0f); break;
                case 4:
                    workValues[0] = 0.25f + Roll(10) * 0.01f;
                    rotationX = Roll(120) - 60.0f;
                    rotationY = Roll(120) - 60.0f;
                    break;
                default: break;
            }
            return true;
        case 823:
            rotationZ = P(0);
            skillSlot = 11;
            SelectSequence(TruncToInt32(P(2)));
            if (sequenceIndex == 2) {
                scaleX = 0.0f;
                const int32_t level = OwnerSkill(11);
                remainingHits = static_cast<int8_t>(level >= 4 ? 4 : level >= 2 ? 3 : 2);
                Here(823, 0.0f, 1.0f, 0.0f, true);
                Here(823, 0.0f, -1.0f, 0.0f, true);
            } else if (sequenceIndex == 3) {
                SetScale(0.75f + Roll(5) * 0.1f);
            }
            return true;
        default: return false;
    }
}

bool TulvaObject::UpdateSkillObject() {
    switch (actionId) {
        case 810: Update810(500, 501); return true;
        case 811: Update811(); return true;
        case 812: Update812(); return true;
        case 813: Update813(); return true;
        case 815: Update815(); return true;
        case 816: Update816(); return true;
        case 817: Update817(); return true;
        case 818: Update818(); return true;
        case 823: Update823(); return true;
        default: return false;
    }
}

// The flash at the owner's hand (810 in 500/501, 851 in 601).
void TulvaObject::Update810(int16_t first, int16_t last) {
    if (Overpowered()) return;
    const Tulva* o = O();
    if (!o || (o->actionId != first && o->actionId != last)) {
        End();
        return;
    }
    FollowOwnerAt(130.0f, 125.0f);
    if (sequenceIndex == 1 && o->frameIndex >= 12) {
        SelectSequence(2);
        return;
    }
    if (o->hitStop > 0 && sequenceIndex <= 1) return;
    Animate();
}

void TulvaObject::Update811() {
    if (Overpowered()) return;
    if (sequenceIndex == 0) {
        workValues[0] = std::min(workValues[0] + 3.0f, 90.0f);
        SetScale(2.0f * SinDeg(workValues[0]));
        if (actionTicks >= 5 && FadeOut(15)) return;
    } else if (sequenceIndex == 1) {
        if (!OwnerIn(520, 521)) {
            End();
            return;
        }
        FollowOwnerAt(0.0f, 0.0f);
    }
    const Tulva* o = O();
    if (o && o->hitStop != 0) return;
    if (Animate()) return;
    EndEntering({2});
}

bool TulvaObject::FallingBolt(bool breaks) {
    if (breaks && OwnerHit()) {
        for (int k = 0; k < 30; ++k) {
            const float dy = static_cast<float>(30 * k * facing) + Roll(15);
            const float dx = Roll(30) - 15.0f;
            SpawnEffect(201, x + dx, y + dy, facing, 1);
        }
        End();
        return true;
    }
    y -= 160.0f;
    y = std::max(y, GetGroundHeight());
    CountGrazeAndRearm(0);
    ContactRearm(workCounters[0], 10);
    if (actionTicks >= 30) {
        scaleX *= 0.95f;
        if (FadeOut(15)) return true;
    }
    return false;
}

bool TulvaObject::BoltOverOwner(int16_t action, bool rearm) {
    const Tulva* o = O();
    if (!o || o->actionId != action) {
        End();
        return true;
    }
    workValues[0] = std::max(workValues[0] - 120.0f, 0.0f);
    y = o->y + 320.0f + workValues[0];
    x = o->x;
    CountGrazeAndRearm(0);
    if (rearm) ContactRearm(workCounters[0], 10);
    if (actionTicks >= 20) scaleX *= 0.95f;
    return actionTicks >= 25 && FadeOut(15);
}

void TulvaObject::Update812() {
    if (Overpowered()) return;
    switch (sequenceIndex) {
        case 0:
            if (FallingBolt(true)) return;
            break;
        case 1:
            if (BoltOverOwner(540, true)) return;
            break;
        case 2:
        case 3: {
            const Tulva* o = O();
            if (!o || o->actionId != 540) {
                End();
                return;
            }
            x = o->x;
            y = o->y;
            if (sequenceIndex == 2) {
                CountGrazeAndRearm(0);
                CountClashAndRearm(5);
            }
            if (actionTicks >= 20) {
                if (Alpha() < 15) {
                    End();
                    return;
                }
                SetRed(static_cast<uint8_t>(Red() - 15));
                SetGreen(static_cast<uint8_t>(Green() - 15));
                SetAlpha(static_cast<uint8_t>(Alpha() - 15));
            }
            break;
        }
        case 4:
            SlowSpark(0.9f, 0.5f, 0.2f, 12);
            if (Ended()) return;
            break;
        default: break;
    }
    Animate();
}

// An afterimage every 5th tick and a spark every `sparkEvery` ticks.
void TulvaObject::BoltTrail(int16_t id, int32_t sparkEvery) {
    if (actionTicks % 5 == 0) Here(id, P(0), 0.0f, 2.0f);
    if (actionTicks % sparkEvery == 0) {
        const float angle = Roll(360);
        const float speed = 2.0f + Roll(10);
        Here(id, angle, speed, 4.0f);
    }
}

void TulvaObject::Spark813() {
    SetParameter(1, P(1) * 0.9f);
    AimAlongParams();
    scaleX += 0.1f;
    scaleY *= 0.9f;
    if (actionTicks >= 25) Dim(5);
}

void TulvaObject::Update813() {
    if (Overpowered()) return;
    switch (sequenceIndex) {
        case 0:
            if (BreakEnds(3, 5)) return;
            if (!OwnerIn(560, 563)) workCounters[0] = 1;
            CountGrazeAndRearm(0);
            CountClashAndRearm(3);
            BoltTrail(813, 2);
            if (actionTicks >= 25) {
                const Tulva* o = O();
                if (o && o->workBytes[0] != 0 && workCounters[0] == 0) {
                    remainingHits = 0;
                    contactState = 0;
                    SelectSequence(3);
                    speedX = speedY = 0.0f;
                    return;
                }
            }
            if (actionTicks == 180) {
                End();
                return;
            }
            AimAlongParams();
            Move();
            break;
        case 1: Grow(0.01f); break;
        case 2:
            if (actionTicks >= 20 && BlueFade()) return;
            break;
        case 3: {
            if (BreakEnds(3, 5)) return;
            if (actionTicks == 180) {
                End();
                return;
            }
            CountGrazeAndRearm(0);
            CountClashAndRearm(3);
            const bool strong = OwnerSkill(3) >= 4;
            if (actionTicks <= 10) {
                remainingHits = 0;
                if (strong) actionTicks = 10;
            }
            if (actionTicks == 10) {
                AimAtOpponent();
                remainingHits = 1;
                Here(813, Roll(360), 0.0f, 1.0f);
                if (strong) {
                    Here(813, P(0) + 20.0f, P(1), 5.0f);
                    Here(813, P(0) - 20.0f, P(1), 5.0f);
                }
            } else if (actionTicks > 10) {
                AimAlongParams();
                BoltTrail(813, 2);
            }
            Move();
            break;
        }
        case 4: Spark813(); break;
        case 5:
            if (BreakEnds(1, 2)) return;
            if (actionTicks == 180) {
                End();
                return;
            }
            CountGrazeAndRearm(0);
            CountClashAndRearm(1);
            AimAlongParams();
            BoltTrail(813, 10);
            break;
        default: break;
    }
    if (Ended()) return;
    Move();
    if (Animate()) return;
    EndEntering({2, 3});
}

void TulvaObject::Update815() {
    const int16_t s = sequenceIndex;
    if (s == 2) {
        AimAlongParams();
        SetParameter(1, std::max(P(1) - 0.5f, 0.5f));
        rotationZ += workValues[1];
        Grow(0.02f);
        if (FadeOut(5, true)) return;
        x += static_cast<float>(facing) * speedX;
        y += speedY * 0.25f;
    } else if (s <= 4) {
        if (BreakEnds(3, 5)) return;
        const bool upper = s == 3 || s == 4;
        if (OwnerAction() != (upper ? 506 : 505)) {
            End();
            return;
        }
        const Tulva* o = O();
        const bool windDown = (s == 0 || s == 3) ? (o->sequenceIndex == 0 && o->frameIndex >= 13) ||
                                                       (o->sequenceIndex == 1 && o->frameIndex >= 7)
                                                 : o->sequenceIndex == 1 && o->frameIndex >= 7;
        if (windDown) {
            workCounters[1] = 1;
            remainingHits = 0;
        } else {
            FollowOwnerAt(150.0f, upper ? 195.0f : 120.0f);
            CountGrazeAndRearm(0);
            if (contactState != 0 && ++workCounters[0] >= 6) workCounters[0] = 0, contactState = 0;
        }
        if (workCounters[1] == 1) {
            Shrink(0.85f);
            if (Dim(20)) return;
        }
    }
    if (Animate()) return;
    EndEntering({2, 3});
}

void TulvaObject::Update816() {
    if (Overpowered()) return;
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 6) {
        if (BreakEnds(3, 5)) return;
        const float ground = GetGroundHeight();
        if (ground > y) {
            SelectSequence(1);
            return;
        }
        rotationZ += 38.0f;
        CountGrazeAndRearm(0);
        if (contactState != 0 || actionTicks >= (OwnerSkill(5) + 6) * 10) {
            GroundRing(816, x, y, 20.0f);
            SelectSequence(1);
            return;
        }
        if (actionTicks % 20 == 0 && y - ground <= 200.0f) GroundRing(816, x, ground, 20.0f);
        SetParameter(1, std::max(P(1) - 0.5f, 1.5f));
        AimAlongParams();
        Move();
    } else if (s == 3) {
        rotationZ -= 25.0f;
        if (const TulvaObject* p = ParentObject()) {
            x = p->x;
            y = p->y;
            if (p->sequenceIndex == 0 || p->sequenceIndex == 6) {
                if (actionTicks % 10 == 0) Here(816, rotationZ, 0.0f, 4.0f);
            } else {
                Grow(-0.02f);
                if (FadeOut(10, true)) return;
            }
        } else if (FadeOut(10, true)) {
            return;
        }
    } else {
        DiscPiece(816);
        if (Ended()) return;
    }
    Animate();
}

// The falling beacon's end: the ground pieces at (x, 0), then eight sparks
// of sequence `sparkSeq` on a ring at the object.
void TulvaObject::GroundBlast(int16_t id, std::initializer_list<std::pair<float, int8_t>> pieces,
                              float sparkSeq) {
    End();
    for (const auto& [seq, layer] : pieces) SpawnAt(id, x, 0.0f, {0.0f, 0.0f, seq}, layer);
    for (int k = 0; k < 8; ++k) {
        const float a = 45.0f * static_cast<float>(k) + 22.5f;
        SpawnAt(id, x, y, {a, 30.0f, sparkSeq}, tulva::AngleLayer(a));
    }
}

void TulvaObject::Update817() {
    if (Overpowered()) return;
    switch (sequenceIndex) {
        case 0:
            Shrink(0.9f);
            if (actionTicks >= 10 && Dim(15)) return;
            break;
        case 2:
            scaleX *= 0.99f;
            scaleY -= 0.001f;
            CountGrazeAndRearm(0);
            CountClashAndRearm(0);
            workValues[0] = std::max(workValues[0] * 0.95f, 0.05f);
            if (actionTicks >= 10 && Dim(15)) return;
            break;
        case 3:
            Grow(workValues[0]);
            workValues[0] = std::max(workValues[0] * 0.85f, 0.05f);
            if (actionTicks >= 3 && Dim(25)) return;
            break;
        case 4:
            SlowSpark(0.9f, 0.5f, 0.2f, 12);
            if (Ended()) return;
            break;
        case 5:
            speedY = 6.0f;
            y += 6.0f;
            if (OwnerHit()) workCounters[0] = 1;
            scaleX *= 0.95f;
            scaleY += 0.5f;
            if (scaleX <= 0.01f && workCounters[0] == 0) {
                Here(817, 0.0f, P(1), 8.0f);
                End();
                return;
            }
            break;
        case 6:
            y *= 0.85f;
            scaleX *= 0.99f;
            scaleY *= 0.95f;
            if (actionTicks == 45) {
                GroundBlast(817, {{2.0f, 1}, {3.0f, -1}, {7.0f, 1}}, 4.0f);
                OwnerSe(13);
                return;
            }
            break;
        case 7:
            if (actionTicks % 4 == 0) rotationZ = Roll(360);
            Shrink(0.95f);
            workValues[0] = std::max(workValues[0] * 0.95f, 0.05f);
            if (actionTicks >= 10 && Dim(15)) return;
            break;
        case 8: {
            if (BreakEnds(0, 0)) return;
            if (!opponent || opponent->health <= 0) {
                End();
                return;
            }
            const Tulva* o = O();
            const int32_t limit = OwnerSkill(6) * 40 + 180;
            const bool released =
                o && ((P(1) == 0.0f && o->buttons[1] == 0) || (P(1) == 1.0f && o->buttons[2] == 0));
            if (actionTicks >= limit || released) {
                const float px = P(1) == 0.0f ? opponent->x : (o ? o->x : x);
                SpawnAt(817, px, 640.0f, {0.0f, 0.0f, 6.0f});
                End();
                return;
            }
            break;
        }
        case 9:
            SetAlpha(Alpha() > 245 ? 255 : static_cast<uint8_t>(Alpha() + 10));
            if (!parent) {
                End();
                return;
            }
            Grow(0.02f);
            break;
        default: break;
    }
    Animate();
}

void TulvaObject::Update818() {
    if (Overpowered()) return;
    switch (sequenceIndex) {
        case 0: {
            const int32_t level = OwnerSkill(7);
            if (actionTicks == 12) {
                HomeOnOpponent(0.0f, 360.0f, 100.0f);
                const float limit = level <= 1 ? 30.0f : level <= 3 ? 45.0f : 60.0f;
                SetParameter(0, std::clamp(P(0), -limit, limit));
                SetParameter(1, 25.0f);
                AimAlongParams();
                remainingHits = 1;
            }
            if (actionTicks >= 12 && level >= 4 && speedY < 0.0f && y <= 0.0f) {
                speedY = -speedY;
                speedX *= 0.5f;
            }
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
            if (x > 1480.0f || x < -200.0f || y > 1060.0f || y < -100.0f) {
                End();
                return;
            }
            break;
        }
        case 1:
            if (const TulvaObject* p = ParentObject()) {
                x = p->x + Roll(60) - 30.0f;
                y = p->y + Roll(60) - 30.0f;
                if (actionTicks % 3 == 0 && p->actionTicks >= 12) {
                    const float angle = Roll(360);
                    const float speed = 4.0f + Roll(7);
                    Here(818, angle, speed, 2.0f);
                }
            } else {
                FadeTrailCarrier();
                if (Ended()) return;
            }
            break;
        case 2:
            SetParameter(1, P(1) * 0.9f);
            AimAlongParams();
            if (actionTicks >= 25 && Dim(5)) return;
            break;
        case 3:
            Shrink(0.7f);
            if (scaleX < 0.1f && Dim(10)) return;
            break;
        case 4:
            Grow(workValues[0]);
            workValues[0] *= 0.95f;
            if (actionTicks >= 12 && Dim(10)) return;
            break;
        default: break;
    }
    Move();
    if (Animate()) return;
    EndEntering({3});
}

// The end balls of the rods 823 and 900: riding an end of the parent rod.
void TulvaObject::EndBall(int16_t id, bool breaks, bool shards) {
    if (breaks && BreakEnds(2, 3)) return;
    Grow(0.005f);
    const TulvaObject* p = ParentObject();
    if (p) {
        if (actionTicks % 60 == 0) Here(id, 0.0f, 0.0f, 1.0f, true);
        const float reach = 50.0f * p->scaleX * P(1);
        x = p->x + CosDeg(-p->rotationZ) * reach * static_cast<float>(facing);
        y = p->y + SinDeg(-p->rotationZ) * reach;
        if (p->remainingHits > 0) {
            if (actionTicks % 5 == 0) {
                const float angle = Roll(360);
                const float speed = 4.0f + Roll(7);
                Here(id, angle, speed, 3.0f);
            }
            if (shards && tulva::Difficulty() == 3 && actionTicks % 10 == 0)
                Here(id, p->rotationZ + 90.0f, 0.0f, 7.0f);
        }
    }
    if (!p || p->remainingHits <= 0) {
        Shrink(0.9f);
        if (scaleX <= 0.5f) Dim(10);
    }
}

void TulvaObject::Update823() {
    if (Overpowered()) return;
    switch (sequenceIndex) {
        case 0:
            EndBall(823, true, false);
            if (Ended()) return;
            break;
        case 1:
            if (!parent) {
                End();
                return;
            }
            x = parent->x;
            y = parent->y;
            Grow(0.02f);
            if (actionTicks >= 15 && Dim(10)) return;
            break;
        case 2: {
            if (OwnerHit()) remainingHits = 0;
            if (CountGrazeAndRearm(10)) remainingHits = 0;
            if (actionTicks >= 360) remainingHits = 0;
            const Tulva* o = O();
            if (o && o->actionId >= 570 && o->actionId <= 573 && o->sequenceIndex == 0 &&
                o->frameIndex == 0)
                remainingHits = 0;
            if (contactState != 0) {
                if (workCounters[0] <= 10) {
                    ++workCounters[0];
                    return;
                }
                if (remainingHits > 0 && ++workCounters[0] >= 20)
                    workCounters[0] = 0, contactState = 0;
            }
            if (remainingHits == 0) {
                scaleY *= 0.9f;
                if (scaleY <= 0.5f && Dim(10)) return;
            } else {
                rotationZ += P(0);
                scaleX = std::min(scaleX + 0.05f, 5.0f);
                SetHitRect(TruncToInt32(-50.0f * scaleX), 10, TruncToInt32(50.0f * scaleX), -10,
                           SaturateToInt16(TruncToInt32(rotationZ)), 0, 0);
                x += 4.0f * static_cast<float>(facing);
            }
            break;
        }
        case 3:
            SetParameter(1, P(1) * 0.9f);
            AimAlongParams();
            Shrink(0.9f);
            if (actionTicks >= 25 && Dim(5)) return;
            Move();
            break;
        default: break;
    }
    Animate();
}

}  // namespace dorna
