// The objects of Morvel's specials: rock runners (810), the rocks of 505
// (811), boulders and their pillars (815), satellites (816), beams and their
// orb (820), keystones (821) and the rush's puffs (825). The spell card 600's
// runner (850) shares the runner's step.
#include <algorithm>
#include <cmath>

#include "common/fighters/morvel/MorvelSteps.h"
#include "earlier/fighters/morvel/Morvel.h"

namespace dorna {

using morvel::Roll;

namespace {

// The skill slot of each id (810..825).
int8_t MorvelSkillObjectSlot(int16_t id) {
    switch (id) {
        case 810: return 0;
        case 811: return 4;
        case 815: return 1;
        case 816: return 5;
        case 820: return 2;
        case 821: return 6;
        case 825: return 3;
        default: return -1;
    }
}

}  // namespace

bool MorvelObject::StartSkillObject() {
    const int16_t id = actionId;
    const int8_t slot = MorvelSkillObjectSlot(id);
    if (slot < 0) return false;
    SelectSequence(TruncToInt32(P(2)));
    skillSlot = slot;
    const int16_t s = sequenceIndex;
    switch (id) {
        case 810:
        case 811:
            rotationZ = P(0);
            if (s == 1) {
                SetScale(Roll(50) * 0.01f + 0.5f);
                GroundMask(10.0f);
                Velocity();
            } else if (s >= 2 && s <= 4) {
                DebrisSetup();
            } else if (s == 5) {
                RandomSpin();
            } else if (s == 6) {
                remainingHits = 1;
            }
            return true;
        case 815:
            if (s == 0) {
                Velocity();
                remainingHits = 1;
                GroundMask(10.0f);
            } else if (s >= 1 && s <= 3) {
                rotationZ = P(0);
                DebrisSetup();
            } else if (s == 4) {
                RandomSpin();
            }
            return true;
        case 816:
            if (s == 0) {
                morvel_steps::StartRider(*this);
            } else if (s == 3 || s == 4) {
                DebrisSetup();
            }
            return true;
        case 820:
            if (s == 1 || s == 5) {
                scaleX = 32.0f;
                workValues[3] = s == 1 ? 1.0f : 2.0f;
                EmitHere(820, {0.0f, 0.0f, s == 1 ? 0.0f : 4.0f}, layer, true);
            }
            if (s == 1 || s == 5 || s == 2) {
                rotationZ = P(0);
                scaleY = 0.0f;
                if (parent) {
                    remainingHits = 1;
                    workValues[0] = x - parent->x;
                    workValues[1] = y - parent->y;
                }
            } else if (s == 3) {
                if (const Morvel* o = Owner()) {
                    workValues[0] = x - o->x;
                    workValues[1] = y - o->y;
                }
                workValues[2] = 5.0f;
            }
            return true;
        case 821:
            if (s == 1) {
                remainingHits = 1;
                workValues[1] = 15.0f;
                SetAlpha(0);
            } else if (s >= 4 && s <= 6) {
                DebrisSetup();
            } else if (s == 7) {
                remainingHits = 1;
            } else if (s == 8) {
                rotationZ = P(0);
            }
            return true;
        case 825:
            if (s == 0) {
                SetScale(Roll(50) * 0.01f + 0.5f);
                rotationZ = Roll(360);
            }
            return true;
        default: return true;
    }
}

bool MorvelObject::UpdateSkillObject() {
    const int16_t id = actionId;
    if (MorvelSkillObjectSlot(id) < 0) return false;
    if (Overpowered()) return true;
    switch (id) {
        case 810: UpdateRunner(810, false); return true;
        case 811: UpdateRock811(); return true;
        case 815: UpdateBoulder815(); return true;
        case 816: UpdateSatellite816(); return true;
        case 820: UpdateBeam820(); return true;
        case 821: UpdateKeystone821(); return true;
        case 825:
            if (sequenceIndex != 0) {
                Advance();
                return true;
            }
            SetP(1, P(1) * 0.98f);
            Velocity();
            scaleX += 0.005f;
            scaleY += 0.005f;
            if (!Fade(8)) Move();
            return true;
        default: return true;
    }
}

// The rock runner of 500/501 (810) and of the spell card 600 (850): it runs
// along the ground, throwing up a rock, a hit, dust and pebbles at its
// period; the card's is longer-lived and its hit stands 100 ahead.
void MorvelObject::UpdateRunner(int16_t id, bool card) {
    switch (sequenceIndex) {
        case 0: {
            Velocity();
            const int32_t level = OwnerLevel(0);
            const int32_t life = card ? 80 : level >= 4 ? 35 : level >= 2 ? 25 : 20;
            if (actionTicks >= life) {
                End();
                return;
            }
            if (actionTicks % (card ? 20 : 5) == 0) {
                const float ground = Ground();
                const float a = Roll(20) - 75.0f;
                const float py = ground - Roll(50) - 25.0f;
                const float px = x + Roll(card ? 10 : 40);
                Emit(id, px, py, {a, 20.0f, 1.0f});
                OwnerSe(10);
                Emit(id, card ? x + 100.0f * static_cast<float>(facing) : x, ground,
                     {a, 20.0f, 6.0f});
                for (int i = 0; i < 5; ++i) {
                    const float d = Roll(360);
                    Emit(id, x, ground, {d, 20.0f, 5.0f}, morvel::LayerByAngle(d));
                }
                for (int i = 0; i < 5; ++i) {
                    const float d = -Roll(90) - 45.0f;
                    const float s = Roll(10) + 8.0f;
                    Emit(id, x, ground, {d, s, Roll(3) + 2.0f}, -1);
                }
            }
            Move();
            break;
        }
        case 1:
            MaskFollows();
            speedY -= 3.0f;
            speedX = std::max(speedX - 0.5f, 0.25f);
            speedY = std::max(speedY, -0.25f);
            if (actionTicks >= 20 && Fade(5)) return;
            Move();
            break;
        case 2:
        case 3:
        case 4:
            Spin();
            speedY -= 0.25f;
            if (Fade(15)) return;
            Move();
            break;
        case 5:
            if (DustStep()) return;
            break;
        case 6:
            if (actionTicks > 2) {
                End();
                return;
            }
            break;
        default: break;
    }
    if (!OutOfStage()) Advance();
}

void MorvelObject::UpdateRock811() {
    const int16_t s = sequenceIndex;
    if (s >= 2 && s <= 4) {
        Spin();
        speedY -= 0.25f;
        if (speedY < 0.0f && y <= Ground()) speedY *= -0.75f;
        if (Fade(15)) return;
        Move();
    } else if (s == 5) {
        if (DustStep()) return;
    } else if (s == 6 && actionTicks > 2) {
        End();
        return;
    }
    if (!OutOfStage()) Advance();
}

void MorvelObject::UpdateBoulder815() {
    switch (sequenceIndex) {
        case 0:
            MaskFollows();
            speedY -= 0.5f;
            if (y <= Ground()) {
                y = Ground();
                speedX = speedY = 0.0f;
                SelectSequence(5);
                for (int i = 0; i < 8; ++i) {
                    const float a = Roll(30) + 45.0f * static_cast<float>(i);
                    Emit(815, x, Ground(), {a, 20.0f, 4.0f}, morvel::LayerByAngle(a));
                }
                ShakeCamera(10.0f);
                OwnerSe(12);
                return;
            }
            Move();
            break;
        case 1:
        case 2:
        case 3:
            Spin();
            speedY -= 0.5f;
            if (actionTicks >= 15 && Fade(10)) return;
            Move();
            break;
        case 4:
            if (DustStep()) return;
            break;
        case 5:
        case 6: {
            MaskFollows();
            const int32_t a = OwnerAction();
            const bool restarted =
                (a == 520 || a == 521) && OwnerSequence() == 0 && OwnerFrame() == 0;
            if (restarted || actionTicks >= OwnerLevel(1) * 20 + 90) {
                SelectSequence(7);
                return;
            }
            Move();
            break;
        }
        case 7:
            MaskFollows();
            speedY = -1.0f;
            if (Fade(10)) return;
            Move();
            break;
        default: break;
    }
    if (!OutOfX()) Advance();
}

void MorvelObject::SatelliteBurst() {
    for (int i = 0; i < 3; ++i) {
        const float a = Roll(360);
        EmitHere(816, {a, Roll(10) + 4.0f, 3.0f});
    }
    for (int i = 0; i < 4; ++i) {
        const float a = Roll(360);
        EmitHere(816, {a, Roll(10) + 4.0f, 4.0f});
    }
    End();
}

void MorvelObject::UpdateSatellite816() {
    Morvel* o = Owner();
    switch (sequenceIndex) {
        case 0: {
            if (!o) {
                End();
                return;
            }
            if (o->satelliteTimer < 1 || OpponentHealth() < 1 || BreakOnOwnerHit(0, 0, 0))
                workCounters[0] = 1;
            SetP(0, P(0) - 3.0f);
            if (workCounters[0] != 0) {
                o->satelliteCount = 0;
                SatelliteBurst();
                return;
            }
            const int a = Alpha() + 10;
            if (a >= 246) {
                SetAlpha(255);
                remainingHits = 1;
            } else {
                SetAlpha(static_cast<uint8_t>(a));
            }
            if (contactState != 0) contactState = 0;
            x = o->x + static_cast<float>(facing) * CosDeg(-P(0)) * P(1);
            y = o->y + SinDeg(-P(0)) * P(1) * workValues[0] + 100.0f - workValues[1];
            layer = TruncToInt32(P(0)) % 360 < -180 ? 1 : -1;
            workValues[1] *= 0.95f;
            if (workValues[1] <= 0.01f) workValues[1] = 0.0f;
            const int16_t command = o->satelliteCommand;
            if (command == 1 || command == 2) {
                morvel_steps::ReleaseSatellite(*this, *o);
                if (o->satelliteCount > INT32_MIN) --o->satelliteCount;
                if (command == 1) {
                    o->satelliteCommand = 0;
                    SelectSequence(1);
                    float aim = 0.0f;
                    if (opponent)
                        aim = -Atan2Deg(opponent->y + 100.0f - y,
                                        static_cast<float>(facing) * (opponent->x - x));
                    SetP(0, std::clamp(aim, -45.0f, 45.0f));
                    SetP(1, 15.0f);
                } else {
                    morvel_steps::ReturnSatellite(*this, *o);
                }
                return;
            }
            Advance();
            return;
        }
        case 1:
        case 2:
            if (BreakOnOwnerHit(0, 2, 5)) {
                End();
                return;
            }
            if (sequenceIndex == 2) SetP(0, P(0) - 10.0f);
            CountGrazeAndRearm(0);
            if (contactState != 0) {
                SatelliteBurst();
                return;
            }
            if (sequenceIndex == 1) {
                Velocity();
                Move();
                if (!OutOfStage()) Advance();
                return;
            }
            speedX = 5.0f;
            speedY = 0.0f;
            workValues[2] += static_cast<float>(facing) * speedX;
            workValues[3] += speedY;
            workValues[1] *= 0.9f;
            workValues[0] = (1.0f - workValues[1]) * 0.75f + 0.25f;
            x = workValues[2] + static_cast<float>(facing) * CosDeg(-P(0)) * P(1);
            y = workValues[3] + SinDeg(-P(0)) * P(1) * workValues[0];
            if (!OutOf(-300.0f, 1580.0f, -300.0f, 1200.0f)) Advance();
            return;
        case 3:
        case 4:
            if (DebrisStep(10, true)) return;
            Advance();
            return;
        default: Advance(); return;
    }
}

void MorvelObject::UpdateBeam820() {
    const int16_t s = sequenceIndex;
    // The colour of a fading beam: red, then out.
    auto fadeColour = [this]() {
        const int green = (color >> 8) & 0xFF;
        if (green < 15) {
            color &= 0xFFFF0000u;
            return Fade(20);
        }
        TintRed(15);
        return false;
    };
    if (s == 0 || s == 4) {
        if (parent) {
            x = parent->x;
            y = parent->y;
            if (parent->frameIndex < 2) {
                if (actionTicks % 20 == 0) EmitHere(820, {rotationZ, 0.0f, 2.0f}, layer, true);
            } else {
                scaleX *= 0.98f;
                scaleY *= 0.98f;
                if (scaleX <= 0.5f && FadeRed(15)) return;
            }
        } else {
            scaleX *= 0.9f;
            scaleY *= 0.9f;
            if (scaleX <= 0.1f) {
                End();
                return;
            }
        }
        Advance();
        return;
    }
    if (s == 1 || s == 5) {
        if (parent) {
            x = parent->x + workValues[0];
            y = parent->y + workValues[1];
            if (frameIndex == 0) {
                workValues[2] += 0.1f;
                scaleY = workValues[2] * workValues[3];
                if (workValues[2] >= 1.0f) {
                    workValues[2] = 1.0f;
                    scaleY = workValues[3];
                    NextFrame();
                    remainingHits = 1;
                    return;
                }
            } else if (frameIndex == 1) {
                CountGrazeAndRearm(0);
            }
        } else if (frameIndex < 2) {
            SetFrame(2);
            remainingHits = 0;
        }
        if (frameIndex == 2) {
            if (fadeColour()) return;
            scaleY *= 0.95f;
            if (scaleY <= 0.01f) {
                End();
                return;
            }
        }
        Advance();
        return;
    }
    if (s == 2) {
        if (parent) {
            x = parent->x;
            y = parent->y;
        }
        scaleX += 0.1f;
        scaleY += 0.1f;
        if (fadeColour()) return;
        Advance();
        return;
    }
    if (s != 3) {
        Advance();
        return;
    }
    const Morvel* o = Owner();
    int16_t& stage = workCounters[0];
    const bool ownerBeaming = OwnerAction() == 540 || OwnerAction() == 541;
    if (stage <= 1 && (!ownerBeaming || !o)) {
        BreakOnOwnerHit(0, 3, 5);
        stage = 2;
        return;
    }
    if (stage == 0) {
        Velocity();
        SetP(1, P(1) - 3.0f);
        if (P(1) < 0.0f) {
            SetP(1, 0.0f);
            stage = 1;
            return;
        }
        workValues[0] += static_cast<float>(facing) * speedX;
        workValues[1] += speedY;
        x = o->x + workValues[0];
        y = o->y + workValues[1];
    } else if (stage == 1) {
        x = o->x + workValues[0];
        y = o->y + workValues[1];
        if (actionTicks % 2 == 0 && workValues[2] < 180.0f) {
            const float a = workValues[2];
            const float d = OwnerLevel(2) >= 4 ? 5.0f : 1.0f;
            const float f = static_cast<float>(facing);
            Emit(820, x + f * CosDeg(a) * 20.0f, y + SinDeg(a) * 60.0f,
                 {SinDeg(a) * -3.0f, 0.0f, d}, a <= 90.0f ? -1 : 1, true);
            const float b = a + 180.0f;
            Emit(820, x + f * CosDeg(b) * 20.0f, y + SinDeg(b) * 60.0f,
                 {SinDeg(b) * -3.0f, 0.0f, d}, a <= -90.0f || a >= 90.0f ? -1 : 1, true);
            workValues[2] += 12.0f;
            OwnerSe(13);
        }
    } else if (Fade(10)) {
        return;
    }
    Advance();
}

void MorvelObject::KeystoneBurst() {
    for (float seq : {4.0f, 5.0f, 6.0f}) {
        const int n = seq == 4.0f ? 4 : seq == 5.0f ? 5 : 6;
        for (int i = 0; i < n; ++i) {
            const float a = Roll(360);
            EmitHere(821, {a, Roll(10) + 4.0f, seq});
        }
    }
}

void MorvelObject::UpdateKeystone821() {
    const Morvel* o = Owner();
    const int16_t s = sequenceIndex;
    if (s == 1) {
        const int32_t a = OwnerAction();
        if (!o || a < 545 || a > 549) {
            BreakOnOwnerHit(0, 2, 5);
            KeystoneBurst();
            End();
            return;
        }
        morvel_steps::KeystoneRiseStep(*this, *o);
        if (o->sequenceIndex == 2) {
            workValues[0] = o->x;
            workValues[1] = std::fabs(y - (o->y + 100.0f));
            SetAlpha(255);
            const bool fromAbove = P(1) == 1.0f;
            SelectSequence(fromAbove ? 2 : 3);
            workValues[2] = fromAbove ? -90.0f : 90.0f;
            return;
        }
        Advance();
        return;
    }
    if (s == 2 || s == 3) {
        if (BreakOnOwnerHit(0, 2, 5) || !o) {
            KeystoneBurst();
            End();
            return;
        }
        const float f = static_cast<float>(facing);
        const float centre = o->y + 100.0f;
        x = o->x + f * CosDeg(-workValues[2]) * workValues[1];
        y = centre + SinDeg(-workValues[2]) * workValues[1];
        if (std::fabs(y - centre) <= 50.0f) {
            KeystoneBurst();
            if (P(1) == 1.0f) {
                ShakeCamera(10.0f);
                OwnerSe(15);
                float a = 0.0f, v = 0.0f;
                for (int i = 0; i < 8; ++i) {
                    a = Roll(360);
                    v = Roll(10) + 4.0f;
                    Emit(821, x, centre, {a, v, 8.0f});
                }
                Emit(821, x, centre, {a, v, 7.0f});
            }
            End();
            return;
        }
        CountGrazeAndRearm(0);
        workValues[2] *= 0.75f;
        Advance();
        return;
    }
    if (s >= 4 && s <= 6) {
        if (DebrisStep(10, true)) return;
    } else if (s == 7) {
        scaleX += 0.4f;
        scaleY += 0.4f;
        if (Fade(10)) return;
    } else if (s == 8) {
        Velocity();
        if (Fade(15)) return;
        scaleY *= 0.9f;
        scaleX += 0.1f;
        Move();
    }
    Advance();
}

}  // namespace dorna
