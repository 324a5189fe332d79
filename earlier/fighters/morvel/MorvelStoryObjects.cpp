// The objects of Morvel's story actions: the wheel (900), the pillars with
// their shots, orb and boulders (920), the shower (930), the boss's weapon
// and its patterns (940), the ground tiles (960, 961, 962) and the stone of
// the finale (997).
#include <algorithm>
#include <cmath>

#include "common/battle/BattleCamera.h"
#include "common/battle/Environment.h"
#include "common/battle/Saturate.h"
#include "common/fighters/morvel/MorvelSteps.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/fighters/morvel/Morvel.h"

namespace dorna {

using morvel::Roll;

namespace {

bool MorvelIsTile(int16_t id) { return id == 960 || id == 961 || id == 962; }

// The red and green bytes of the ARGB word.
int MorvelRed(uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
void MorvelSetRedGreen(uint32_t& c, int r, int g) {
    c = (c & 0xFF0000FFu) | static_cast<uint32_t>(r & 0xFF) << 16 |
        static_cast<uint32_t>(g & 0xFF) << 8;
}

}  // namespace

bool MorvelObject::StartStoryObject() {
    const int16_t id = actionId;
    if (id != 900 && id != 920 && id != 930 && id != 940 && !MorvelIsTile(id) && id != 997)
        return false;
    if (id == 997) {
        speedX = 5.0f;
        speedY = 20.0f;
    }
    SelectSequence(TruncToInt32(P(2)));
    const int16_t s = sequenceIndex;
    const Morvel* o = Owner();
    switch (id) {
        case 900:
            if (morvel_steps::StartWheel(*this)) {
                Velocity();
            } else if (s == 3) {
                rotationZ = Roll(360);
                SetScale(Roll(75) * 0.01f + 0.75f);
                Velocity();
            }
            return true;
        case 920:
            switch (s) {
                case 0:
                    workValues[0] = 200.0f;
                    workCounters[0] = SaturateToInt16(TruncToInt32(P(0)));
                    remainingHits = 1;
                    GroundMask(4.0f);
                    break;
                case 1:
                    SetScale(1.5f);
                    workCounters[0] = SaturateToInt16(TruncToInt32(P(0)));
                    remainingHits = 1;
                    SetVelocityFromAngle(-90.0f, P(1));
                    GroundMask(1.0f);
                    break;
                case 4:
                    Velocity();
                    remainingHits = 1;
                    rotationZ = P(0);
                    scaleY = 0.1f;
                    break;
                case 6: SetScale(Roll(10) * 0.1f + 0.5f); break;
                case 8:
                    if (o) {
                        workValues[0] = x - o->x;
                        workValues[1] = y - o->y;
                    }
                    RandomInt(100);
                    break;
                case 9:
                    Velocity();
                    Emit(920, x, Ground(), {0.0f, 0.0f, 10.0f}, -1, true);
                    GroundMask(4.0f);
                    break;
                case 10: SetAlpha(0); break;
                default: break;
            }
            return true;
        case 930:
            if (s == 0) {
                Velocity();
                remainingHits = 1;
            } else if (s == 2) {
                SetScale(Roll(10) * 0.1f + 0.5f);
            }
            return true;
        case 940:
            switch (s) {
                case 1:
                    rotationZ = Roll(360);
                    timeStopExemption = 1;
                    SetAlpha(0);
                    workValues[1] = Roll(100) < 50.0f ? 1.0f : -1.0f;
                    SetScale(Roll(10) * 0.1f + 0.5f);
                    if (o) PolarAround(o->x, o->y, P(0), P(1));
                    break;
                case 2:
                    Velocity();
                    rotationZ = P(0);
                    scaleY = 0.1f;
                    remainingHits = 1;
                    EmitHere(940, {0.0f, 0.0f, 5.0f});
                    break;
                case 4: SetScale(Roll(10) * 0.1f + 0.5f); break;
                case 7:
                    scaleX = 40.0f;
                    rotationZ = P(0);
                    scaleY = 0.0f;
                    workValues[0] = 1.0f;
                    EmitHere(940, {P(0), 0.0f, 6.0f}, 1, true);
                    break;
                case 8:
                    SetScale(Roll(10) * 0.1f + 0.5f);
                    rotationZ = Roll(360);
                    RandomSpin();
                    break;
                case 9:
                    rotationZ = P(0);
                    remainingHits = 1;
                    EmitHere(940, {P(0), 0.0f, 11.0f}, 1, true);
                    break;
                case 12: rotationZ = P(0); break;
                case 13:
                    OwnerSe(56);
                    actionTicks = 0;
                    Emit(940, PolarX(x, P(0), 100.0f), PolarY(y, P(0), 100.0f),
                         {P(0), 180.0f, 9.0f}, 1, true);
                    break;
                default: break;
            }
            return true;
        case 997:
            if (s == 3) {
                SetScale(Roll(10) * 0.1f + 0.5f);
                rotationZ = Roll(360);
                RandomSpin();
            } else if (s == 4) {
                rotationZ = -90.0f;
            }
            return true;
        default: break;
    }
    // The ground tiles.
    if (s >= morvel::kColumns) return true;
    if (::g_displayedWeather == 14) MorvelSetRedGreen(color, 128, 128);
    SetMaskSprite(989);
    if (maskSprite) {
        maskSprite->scaleX = 1.05f;
        maskSprite->scaleY = 1.0f;
        maskSprite->x = x;
        maskSprite->y = id == 962 && o ? -o->stageShift : 0.0f;
        maskSprite->facing = facing;
    }
    if (id == 962) {
        for (int k = 0; k < 8; ++k) {
            const float a = Roll(30) + 45.0f * static_cast<float>(k);
            Emit(815, x, Ground(), {a, 20.0f, 4.0f}, morvel::LayerByAngle(a));
        }
    }
    return true;
}

bool MorvelObject::UpdateStoryObject() {
    switch (actionId) {
        case 900: UpdateWheel900(); return true;
        case 920: UpdatePillar920(); return true;
        case 930: UpdateShower930(); return true;
        case 940:
            if (sequenceIndex == 0)
                UpdateWeapon940();
            else
                UpdateWeaponPart940();
            return true;
        case 960:
        case 961:
        case 962: UpdateTile(); return true;
        case 997: UpdateStone997(); return true;
        default: return false;
    }
}

// ---- The wheel 900 ----------------------------------------------------------------

void MorvelObject::UpdateWheel900() {
    switch (sequenceIndex) {
        case 0: break;
        case 1:
            if (workCounters[0] == 0) {
                if (OutOf(-100.0f, 1380.0f, -200.0f, 1000.0f)) return;
                if (contactState != 0 || OwnerHealth() < 1) {
                    workCounters[0] = 1;
                    SetScale(2.0f);
                }
                Move();
            } else {
                SetScale(scaleX * 0.95f);
                if (Fade(10)) return;
            }
            Advance();
            return;
        case 2:
            SetScale(scaleX * 0.95f);
            if (!Fade(10)) Advance();
            return;
        case 3:
            // The sparks keep their place: their speed is never applied.
            speedX *= 0.95f;
            speedY += 0.1f;
            scaleX += 0.01f;
            scaleY += 0.01f;
            if (!Fade(10)) Advance();
            return;
        default: Advance(); return;
    }
    int16_t& stage = workCounters[0];
    if (workCounters[2] < 3 && OwnerHealth() < 1) stage = 3;
    const int level = morvel::Difficulty();
    switch (stage) {
        case 0:
            SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 40, 255)));
            if (scaleX < 1.0f) scaleX = std::min(scaleX + 0.1f, 1.0f);
            if (scaleY > 1.0f) scaleY = std::max(scaleY - 0.2f, 1.0f);
            if (actionTicks > 19) {
                SetScale(1.0f);
                actionTicks = 0;
                speedY = 0.0f;
                speedX = Roll(25) + 15.0f;
                OwnerSe(11);
                remainingHits = 1;
                contactState = 0;
                stage = 1;
            }
            break;
        case 1:
            if (speedX > 0.0f && (x > 1220.0f || x < 60.0f)) {
                speedY = speedX;
                speedX = 0.0f;
            }
            speedX = std::max(speedX - 0.4f, 0.0f);
            speedY = std::max(speedY - 0.4f, 0.0f);
            CountGrazeAndRearm(0);
            CountClashAndRearm(0);
            if (speedX >= 3.0f || speedY >= 3.0f) {
                if (actionTicks % 3 == 0) {
                    const float a = Roll(360);
                    const float v = Roll(40) * 0.1f + 2.0f;
                    const float py = y + 20.0f - Roll(40);
                    const float px = x + 20.0f - Roll(40);
                    Emit(900, px, py, {a, v, 3.0f}, -1);
                }
            } else {
                remainingHits = 0;
            }
            if (speedX == 0.0f && speedY == 0.0f && ++workCounters[1] > 44) {
                stage = 2;
                workCounters[1] = 0;
            }
            x += static_cast<float>(facing) * speedX;
            y += speedY;
            break;
        case 2: {
            static constexpr int32_t kEnd[4] = {60, 180, 240, 300};
            static constexpr int kBullets[4] = {0, 10, 12, 16};
            static constexpr int kVolleys[4] = {0, 2, 4, 5};
            if (level > 0 && actionTicks % 60 == 0 && workCounters[2] < kVolleys[level]) {
                const int n = kBullets[level];
                for (int i = 0; i < n; ++i)
                    EmitHere(900, {static_cast<float>(i * 360 / n), 4.0f, 1.0f});
                EmitHere(900, {0.0f, 0.0f, 2.0f});
                OwnerSe(1);
                ++workCounters[2];
            }
            if (actionTicks >= kEnd[level]) stage = 3;
            break;
        }
        default:
            scaleX *= 0.95f;
            scaleY += 0.1f;
            if (Fade(10)) return;
            break;
    }
    Advance();
}

// ---- Pillars 920 --------------------------------------------------------------------

void MorvelObject::Burst920() {
    EmitHere(920, {0.0f, 0.0f, 5.0f});
    EmitHere(920, {0.0f, 0.0f, 7.0f});
    for (int i = 0; i < 2; ++i) {
        const float a = Roll(360);
        EmitHere(920, {a, Roll(10) + 5.0f, 6.0f});
    }
    End();
}

void MorvelObject::UpdatePillar920() {
    Morvel* o = Owner();
    const int slot = workCounters[0];
    const bool slotOk = o && slot >= 0 && slot < morvel::kPillarSlots;
    switch (sequenceIndex) {
        case 0:
            y = Ground() - workValues[0];
            workValues[0] *= 0.9f;
            if (workValues[0] > 0.0f && workValues[0] <= 0.05f) {
                workValues[0] = 0.0f;
                actionTicks = 0;
            }
            if (workValues[0] == 0.0f && actionTicks > 29) {
                NextSequence();
                speedY = Roll(70) + 10.0f;
                actionTicks = 0;
                return;
            }
            break;
        case 1:
            if (actionTicks >= 20) remainingHits = 0;
            speedY *= 0.9f;
            if (speedY <= 0.05f) {
                NextSequence();
                remainingHits = 0;
                speedY = 0.0f;
                return;
            }
            if (slotOk) {
                o->pillarX[slot] = x;
                o->pillarY[slot] = y;
            }
            break;
        case 2:
            if (slotOk) {
                o->pillarX[slot] = x;
                o->pillarY[slot] = y;
            }
            if ((OwnerAction() == 730 && OwnerSequence() == 0) || OwnerHealth() < 1 ||
                actionTicks > 149) {
                NextSequence();
                if (slotOk) o->pillarX[slot] = o->pillarY[slot] = -1.0f;
                return;
            }
            break;
        case 3:
            if (Fade(20)) return;
            break;
        case 4:
            if (OwnerHealth() < 1) {
                End();
                return;
            }
            CountGrazeAndRearm(0);
            if (o) {
                // Every slot counts, free ones included (0, 0 after a round
                // reset, -1, -1 after a pillar crumbled).
                for (int j = 0; j < morvel::kPillarSlots; ++j) {
                    const float dx = x - o->pillarX[j];
                    const float dy = y - o->pillarY[j];
                    if (dy * dy + dx * dx <= 10000.0f) {
                        Burst920();
                        return;
                    }
                }
            }
            if (remainingHits <= 0 || y <= Ground()) {
                Burst920();
                return;
            }
            if (OutOf(-100.0f, 1380.0f, -1.0e30f, 960.0f)) return;
            break;
        case 5:
            scaleX += 0.05f;
            scaleY += 0.05f;
            if (FadeRed(10)) return;
            break;
        case 6:
            SetP(1, P(1) * 0.95f);
            Velocity();
            if (actionTicks >= 5 && FadeRed(10)) return;
            break;
        case 7:
            SetScale(scaleX * 0.9f);
            if (FadeRed(15)) return;
            break;
        case 8: {
            const bool gone = OwnerHealth() < 1 || OwnerAction() != 731 || OwnerSequence() > 1;
            if (frameIndex <= 1 && gone) {
                SetFrame(2);
                return;
            }
            if (frameIndex == 0 && o) {
                Velocity();
                SetP(1, P(1) - 3.0f);
                if (P(1) < 0.0f) {
                    SetP(1, 0.0f);
                    NextFrame();
                    return;
                }
                workValues[0] += static_cast<float>(facing) * speedX;
                workValues[1] += speedY;
                x = o->x + workValues[0];
                y = o->y + workValues[1];
            } else if (frameIndex == 1 && o) {
                x = o->x + workValues[0];
                y = o->y + workValues[1];
                static constexpr int32_t kPeriod[4] = {10, 4, 2, 1};
                if (actionTicks % kPeriod[morvel::Difficulty()] == 0) {
                    OwnerSe(1);
                    const float a = Roll(360);
                    Emit(920, PolarX(x, a, 50.0f), PolarY(y, a, 50.0f), {a, 5.0f, 4.0f});
                }
            } else if (frameIndex == 2) {
                speedX = speedY = 0.0f;
                if (Fade(10)) return;
            }
            break;
        }
        case 9: {
            int16_t& stage = workCounters[0];
            if (stage != 2 && OwnerHealth() < 1) stage = 2;
            if (stage == 0) {
                speedX *= 0.99f;
                if (maskSprite) maskSprite->x = x;
                if (y + speedY <= Ground()) {
                    OwnerSe(2);
                    y = Ground();
                    stage = 2;
                    speedX = speedY = 0.0f;
                    if (o) {
                        EmitHere(920, {o->nextPillarIndex, Roll(70) + 10.0f, 1.0f});
                        o->nextPillarIndex =
                            o->nextPillarIndex > 10.0f ? 0.0f : o->nextPillarIndex + 1.0f;
                    }
                    return;
                }
            } else if (stage == 2) {
                speedX *= 0.98f;
                speedY *= 0.98f;
                SetScale(scaleX * 0.99f);
                if (Fade(10)) return;
            }
            break;
        }
        case 10: {
            const auto* p = static_cast<const MorvelObject*>(parent);
            if (workCounters[0] != 0) {
                scaleX += 0.1f;
                scaleY += 0.1f;
                if (Fade(10)) return;
            } else if (p) {
                x = p->x;
                y = Ground();
                if (p->y < 255.0f) {
                    SetAlpha(static_cast<uint8_t>(std::clamp(TruncToInt32(255.0f - p->y), 0, 255)));
                    SetScale((255.0f - p->y) * 0.5f / 255.0f + 1.0f);
                    if (p->workCounters[0] == 2) workCounters[0] = 1;
                } else {
                    SetAlpha(0);
                }
            }
            break;
        }
        default: break;
    }
    Move();
    Advance();
}

// ---- The shower 930 -------------------------------------------------------------------

void MorvelObject::UpdateShower930() {
    switch (sequenceIndex) {
        case 0:
            if (OwnerHealth() < 1) {
                End();
                return;
            }
            CountGrazeAndRearm(5);
            speedY -= 0.075f;
            if (remainingHits <= 0 || y <= Ground()) {
                EmitHere(930, {0.0f, 0.0f, 1.0f});
                EmitHere(930, {0.0f, 0.0f, 3.0f});
                for (int i = 0; i < 9; ++i) {
                    const float a = Roll(360);
                    EmitHere(930, {a, Roll(10) + 5.0f, 2.0f});
                }
                End();
                return;
            }
            break;
        case 1:
            scaleX += 0.05f;
            scaleY += 0.05f;
            if (FadeRed(5)) return;
            break;
        case 2:
            SetP(1, P(1) * 0.95f);
            Velocity();
            if (actionTicks >= 20 && FadeRed(10)) return;
            break;
        case 3:
            SetScale(scaleX * 0.9f);
            if (FadeRed(15)) return;
            break;
        default: break;
    }
    Move();
    Advance();
}

// ---- The boss's weapon 940 ---------------------------------------------------------------

void MorvelObject::UpdateWeapon940() {
    Morvel* o = Owner();
    if (!o || o->actionId != 750) {
        End();
        return;
    }
    FollowOwner(58.0f, 107.0f);
    const int level = morvel::Difficulty();
    auto fire = [this, o] {
        if (o->CounterB() != 0) return false;
        o->CounterB() = 1;
        actionTicks = 0;
        workCounters[0] = 0;
        workValues[0] = 0.0f;
        return true;
    };
    switch (o->CounterE()) {
        case 1:
            if (actionTicks % 2 == 0) {
                const float a = Roll(360);
                EmitHere(940, {a, Roll(600) + 100.0f, 1.0f}, 1, true);
            }
            break;
        case 2:
            if (fire()) {
                static constexpr float kRings[4] = {1.0f, 3.0f, 4.0f, 5.0f};
                EmitHere(940, {0.0f, 0.0f, 14.0f, kRings[level]}, 1, true);
            }
            break;
        case 3:
            if (fire()) {
                const float a = Roll(100) < 51.0f ? 45.0f : 0.0f;
                const float s = Roll(100) < 51.0f ? -4.0f : 4.0f;
                static constexpr float kLife[4] = {180.0f, 300.0f, 360.0f, 360.0f};
                EmitHere(940, {a, s, 15.0f, 100.0f, kLife[level]}, 1, true);
                OwnerSe(13);
            }
            break;
        case 4: {
            static constexpr float kTurn[4] = {0.0f, 0.5f, 0.75f, 1.0f};
            if (level > 0) HomeOnOpponent(0.0f, kTurn[level], 100.0f);
            if (fire()) {
                workValues[1] = 0.0f;
                workCounters[2] = 360;
                if (opponent)
                    SetP(0, -Atan2Deg(opponent->y + 100.0f - y,
                                      static_cast<float>(facing) * (opponent->x - x)));
            }
            const int16_t spread = std::max<int16_t>(workCounters[2], 1);
            const float a = P(0) + static_cast<float>(spread) * 0.5f - Roll(spread);
            EmitHere(940, {a, Roll(30) + 20.0f, 8.0f});
            workCounters[2] = 10;
            break;
        }
        case 5:
        case 6:
            HomeOnOpponent(0.0f, 0.2f, 100.0f);
            if (fire()) {
                EmitHere(940, {P(0), 0.0f, 13.0f}, 1, true);
                if (o->CounterE() == 6 && level >= 2)
                    EmitHere(940, {0.0f, 0.0f, 14.0f, level == 2 ? 1.0f : 2.0f}, 1, true);
            }
            break;
        default: break;
    }
    rotationZ -= 23.0f;
    Move();
    Advance();
}

void MorvelObject::UpdateWeaponPart940() {
    const Morvel* o = Owner();
    auto* p = static_cast<MorvelObject*>(parent);
    const bool calledOff = OwnerHealth() < 1 || (o && o->ValueE() > 0.0f);
    switch (sequenceIndex) {
        case 1:
            Spin();
            workValues[1] *= 0.99f;
            if (!p) {
                Fade(30, false, 1);
                return;
            }
            PolarAround(p->x, p->y, P(0), P(1));
            SetP(1, P(1) * 0.95f);
            if (workCounters[0] == 0) {
                const int a = Alpha() + 10;
                if (a >= 246) {
                    SetAlpha(255);
                    workCounters[0] = 1;
                } else {
                    SetAlpha(static_cast<uint8_t>(a));
                }
            } else if (P(1) <= 75.0f && FadeRed(15)) {
                return;
            }
            break;
        case 2:
            CountGrazeAndRearm(2);
            if (contactState != 0 || y <= Ground() || calledOff) {
                EmitHere(940, {0.0f, 0.0f, 3.0f});
                EmitHere(940, {0.0f, 0.0f, 5.0f});
                for (int i = 0; i < 2; ++i) {
                    const float a = Roll(360);
                    EmitHere(940, {a, Roll(10) + 5.0f, 4.0f});
                }
                End();
                return;
            }
            if (OutOf(-100.0f, 1380.0f, -1.0e30f, 960.0f)) return;
            break;
        case 3:
            scaleX += 0.05f;
            scaleY += 0.05f;
            if (FadeRed(5)) return;
            break;
        case 4:
            SetP(1, P(1) * 0.95f);
            Velocity();
            if (actionTicks >= 20 && FadeRed(10)) return;
            break;
        case 5:
            SetScale(scaleX * 0.9f);
            if (FadeRed(15)) return;
            break;
        case 6:
            if (!p) {
                End();
                return;
            }
            x = p->x;
            y = p->y;
            if (p->frameIndex >= 2) SetScale(scaleX * 0.98f);
            break;
        case 7:
            if (frameIndex < 2 && calledOff) {
                remainingHits = 0;
                SetFrame(2);
                return;
            }
            if (p && frameIndex == 0) {
                scaleY += 0.05f;
                if (scaleY > 1.5f) {
                    scaleY = 1.5f;
                    NextFrame();
                    remainingHits = 1;
                    return;
                }
            } else if (p && frameIndex == 1) {
                CountGrazeAndRearm(0);
            }
            if (frameIndex == 2) {
                const int green = (color >> 8) & 0xFF;
                if (green < 10) {
                    End();
                    return;
                }
                Fade(10, false, 1);
                scaleY *= 0.9f;
            }
            break;
        case 8:
            Spin();
            workValues[1] *= 0.99f;
            Velocity();
            SetP(1, P(1) * 0.98f);
            if (actionTicks >= 15 && Fade(10)) return;
            if (OutOf(-100.0f, 1380.0f, -280.0f, 1080.0f)) return;
            break;
        case 9:
        case 10:
            if (p) {
                rotationZ = P(0);
                PolarAround(p->x, p->y, P(0), 100.0f);
            }
            if (workCounters[0] == 0) {
                if (calledOff || P(1) < static_cast<float>(actionTicks)) {
                    workCounters[0] = 1;
                    return;
                }
                if (actionTicks % 2 == 0) {
                    const float a = P(0) + 20.0f - Roll(40);
                    EmitHere(940, {a, Roll(40) + 30.0f, 8.0f});
                }
                CountGrazeAndRearm(0);
                CountClashAndRearm(0);
                morvel_steps::RearmEveryFourth(*this);
            } else {
                remainingHits = 0;
                scaleY *= 0.97f;
                if (FadeRed(10)) return;
            }
            break;
        case 11:
            if (!p) {
                workCounters[0] = 1;
            } else if (workCounters[0] == 0) {
                SetP(0, p->P(0));
                if (p->workCounters[0] == 0) {
                    if (actionTicks % 10 == 0) EmitHere(940, {P(0), 0.0f, 12.0f});
                    x = p->x;
                    y = p->y;
                } else {
                    workCounters[0] = 1;
                    return;
                }
            }
            if (workCounters[0] == 1) {
                SetScale(scaleX * 0.95f);
                if (FadeRed(10)) return;
            }
            break;
        case 12:
        case 18: {
            const float grow = sequenceIndex == 12 ? 0.4f : 0.35f;
            scaleX += grow;
            scaleY += grow;
            if (FadeRed(10)) return;
            break;
        }
        case 13:
            if (actionTicks > 239) {
                End();
                return;
            }
            break;
        case 14:
            if (!p) {
                End();
                return;
            }
            x = p->x;
            y = p->y;
            if (actionTicks % 10 == 0) {
                if (P(3) < workValues[0]) {
                    End();
                    return;
                }
                OwnerSe(1);
                for (int i = 0; i < 16; ++i) {
                    const float a = 22.5f * static_cast<float>(i) - 3.0f * workValues[0];
                    Emit(940, PolarX(x, a, 100.0f), PolarY(y, a, 100.0f),
                         {a + 45.0f, 6.0f - workValues[0], 2.0f});
                }
                workValues[0] += 1.0f;
            }
            break;
        case 15: {
            if (OwnerHealth() < 1 || P(4) <= static_cast<float>(actionTicks) || !p) {
                End();
                return;
            }
            x = p->x;
            y = p->y;
            static constexpr int32_t kPeriod[4] = {20, 10, 6, 4};
            if (actionTicks % kPeriod[morvel::Difficulty()] == 0) {
                for (int i = 0; i < 4; ++i) {
                    const float a = 90.0f * static_cast<float>(i) - P(0);
                    Emit(940, PolarX(x, a, P(3)), PolarY(y, a, P(3)), {a, P(3), 7.0f}, 1, true);
                }
                SetP(0, P(0) + P(1));
                SetP(3, P(3) + 6.0f);
            }
            break;
        }
        default: break;
    }
    Move();
    Advance();
}

// ---- The ground tiles 960, 961, 962 ---------------------------------------------------

void MorvelObject::UpdateTile() {
    const int16_t id = actionId;
    const int i = sequenceIndex;
    Morvel* o = Owner();
    if (i >= morvel::kColumns || !o) {
        if (id != 962) y += speedY;
        Advance();
        return;
    }
    const float x0 = morvel::kColumnWidth * static_cast<float>(i);
    const float x1 = x0 + morvel::kColumnWidth - 1.0f;
    // The colour: dimmed under the displayed weather 14 (962 not on stage
    // 6), back to full otherwise.
    const bool dim = ::g_displayedWeather == 14 && (id != 962 || !morvel::OnStage(6));
    int c = MorvelRed(color);
    c = dim ? (c < 133 ? 128 : c - 5) : (c >= 251 ? 255 : c + 5);
    MorvelSetRedGreen(color, c, c);
    auto dust = [this] {
        if (actionTicks % 8 != 0) return;
        const float a = Roll(360);
        Emit(815, x, 0.0f, {a, 20.0f, 4.0f}, morvel::LayerByAngle(a));
    };
    auto burst = [this] {
        for (int k = 0; k < 8; ++k) {
            const float a = Roll(30) + 45.0f * static_cast<float>(k);
            Emit(815, x, Ground(), {a, 20.0f, 4.0f}, morvel::LayerByAngle(a));
        }
    };
    if (id == 962) {
        y = o->columnHeights[i];
        x = x0 + 80.0f;
        Environment::SetGroundHeight(x0, x1, y);
        if (workCounters[1] == 0) {
            if (o->actionId == kActionDownForGood && o->CounterA() == 0) dust();
            if (o->actionId != kActionDownForGood) {
                workCounters[1] = 1;
                ReleaseMaskSprite();
            }
        }
        Advance();
        return;
    }
    const bool kept = id == 960 && workCounters[4] != 0;
    if (!kept && o->columnsRaised == 0) {
        dust();
        speedY = std::min(speedY, 0.0f) - 0.25f;
        if (y <= 0.0f) {
            Environment::SetGroundHeight(x0, x1, 0.0f);
            if (id == 961) {
                End();
                return;
            }
            y = 0.0f;
            speedY = 0.0f;
            if (o->hand.size() == 1) {
                const int32_t card = o->FrontCard();
                if (card >= 16 && card <= 19 && morvel::OnStage(5)) {
                    workCounters[4] = 1;
                    return;
                }
                End();
                return;
            }
        }
        Environment::SetGroundHeight(x0, x1, y);
        o->columnHeights[i] = y;
    } else if (!kept) {
        if (id == 960 && maskSprite) maskSprite->y = -o->stageShift;
        const float t = o->columnHeights[i];
        int16_t& moving = workCounters[0];
        if (t < y) {
            if (moving == 0) {
                remainingHits = id == 961 ? 1 : 0;
                moving = 1;
                burst();
            }
            speedY = std::max((t - y) * 0.5f, -60.0f);
            if (speedY > -1.0f) {
                speedY = 0.0f;
                moving = 0;
                y = t;
                if (id == 961) remainingHits = 0;
            }
        } else if (t > y) {
            if (moving == 0) {
                contactState = 0;
                remainingHits = 1;
                moving = 1;
                burst();
            }
            speedY = std::min((t - y) * 0.5f, 60.0f);
            if (speedY < 1.0f) {
                remainingHits = 0;
                speedY = 0.0f;
                moving = 0;
                y = t;
            }
        }
        if (id == 961) SetAlpha(y == 0.0f ? 0 : 255);
        x = x0 + 80.0f;
        Environment::SetGroundHeight(x0, x1, y);
    } else {
        speedX = 0.0f;
        if (o->actionId == kActionDownForGood && o->sequenceIndex > 4) {
            End();
            return;
        }
    }
    y += speedY;
    Advance();
}

// ---- The finale's stone 997 --------------------------------------------------------------

void MorvelObject::UpdateStone997() {
    Morvel* o = Owner();
    switch (sequenceIndex) {
        case 0:
            if (morvel_steps::StoneFallStep(*this, g_battleCamera.visibleLeft,
                                            g_battleCamera.visibleRight) &&
                o)
                o->storyPhase = 2;
            Move();
            break;
        case 2:
            y = Ground();
            if (!o || o->actionId == 750) {
                End();
                return;
            }
            if (o->CounterB() == 3 && workCounters[0] == 0)
                EmitHere(997, {-90.0f, 0.0f, 4.0f}, 1, true);
            if (o->CounterB() == 2 && actionTicks % 2 == 0) {
                const float a = -75.0f - Roll(30);
                EmitHere(997, {a, Roll(30) + 20.0f, 3.0f});
            }
            break;
        case 3:
            Spin();
            workValues[1] *= 0.99f;
            Velocity();
            SetP(1, P(1) * 0.98f);
            if (actionTicks >= 15 && Fade(10)) return;
            Move();
            if (OutOf(-100.0f, 1380.0f, -280.0f, 1080.0f)) return;
            break;
        case 4:
        case 5:
            if (!parent || OwnerAction() == 750) {
                End();
                return;
            }
            x = parent->x;
            y = parent->y;
            break;
        default: break;
    }
    Advance();
}

}  // namespace dorna
