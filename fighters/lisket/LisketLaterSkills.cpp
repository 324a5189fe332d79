// Lisket's skill-card moves of the third and fourth skills: the circles
// 540..546, the whirlwind 550/551, the decoy 560/561, the rings 565..568
// and the steered teleport 570/571.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/lisket/Lisket.h"

bool Lisket::StartLaterSkill() {
    const int16_t id = actionId;
    switch (id) {
        case 540:
        case 541:
        case 545:
        case 546:
            bonusIndex = static_cast<int8_t>(id <= 541 ? 2 : 6);
            ClearVelocity();
            actionWork1 = actionWork2 = actionWork3 = 0;
            break;
        case 550:
        case 551:
            bonusIndex = 10;
            ClearVelocity();
            actionWork1 = actionWork2 = actionWork3 = actionWork4 = 0;
            if (SkillLevel(10) >= 4) {
                grazeTimer = 2;
                actionWork4 = 1;
            }
            break;
        case 560:
        case 561:
            bonusIndex = 3;
            ClearVelocity();
            actionWork1 = actionWork2 = 0;
            break;
        case 565:
        case 566:
        case 567:
        case 568:
            bonusIndex = 7;
            ClearVelocity();
            floatWork1 = flightAngle = 0.0f;
            actionWork1 = 0;
            break;
        case 570:
        case 571:
        case 572:
        case 573:
            bonusIndex = 11;
            ClearVelocity();
            break;
        default: return false;
    }
    StartHeld();
    return true;
}

bool Lisket::UpdateLaterSkill() {
    static constexpr ActionRow<Lisket> kRows[] = {
        {540, 541, &Lisket::UpdateCircle},    {545, 546, &Lisket::UpdateCircle},
        {550, 551, &Lisket::UpdateWhirlwind}, {560, 560, &Lisket::UpdateDecoyLeap},
        {561, 561, &Lisket::UpdateDecoyStay}, {565, 566, &Lisket::UpdateGroundRing},
        {567, 568, &Lisket::UpdateAirRing},   {570, 571, &Lisket::UpdateTeleport},
    };
    return RunActionRow(*this, kRows);
}

void Lisket::UpdateCircle() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(4, kActionStand)) return;
    if (EnteredSequence(1)) {
        const float level = static_cast<float>(SkillLevel(id <= 541 ? 2 : 6));
        const float ox = target ? target->x : x, oy = (target ? target->y : y) + 120.0f;
        PlayCharacterSe(id == 545 ? 17 : 8);
        contactState = 1;
        PaySkillCost();
        switch (id) {
            case 540: SpawnAhead(820, -8.0f, 120.0f, {2.5f, 120.0f + 45.0f * level, 0.0f}); break;
            case 541:
                SpawnObjectWith(820, ox, oy, facing, 1, {1.5f, 60.0f + 20.0f * level, 0.0f}, 3);
                break;
            case 545: SpawnAhead(821, -8.0f, 120.0f, {2.2f + 0.3f * level, 180.0f, 0.0f}); break;
            default:
                SpawnObjectWith(821, ox, oy, facing, 1, {1.5f + 0.25f * level, 90.0f, 0.0f}, 3);
                break;
        }
    }
    if (sequenceIndex == 2 && actionTicks >= 12) NextSequence();
}

void Lisket::UpdateWhirlwind() {
    StartFallIfUnsupported();
    if (actionWork4 != 0 && sequenceIndex == 0) grazeTimer = 2;
    if (AdvanceInto(kActionStand)) return;
    if (actionId == 550 && EnteredFrame(0, 3) && SkillLevel(10) >= 2) {
        NextFrame();
        return;
    }
    if (EnteredSequence(1)) {
        PlayCharacterSe(18);
        contactState = 1;
        PaySkillCost();
        SpawnAhead(822, 0.0f, 120.0f, {0.0f, 0.0f, 0.0f});
    }
    if (sequenceIndex == 1 && actionTicks >= (actionId == 550 ? 18 : 25)) NextSequence();
}

void Lisket::RaiseSpriteAlpha() {
    if (sequenceIndex != 1 && sequenceIndex != 2) return;
    const int32_t a = Alpha();
    SetAlpha(static_cast<uint8_t>(a > 245 ? 255 : a + 10));
}

void Lisket::UpdateDecoyLeap() {
    if (sequenceIndex == 0) StartFallIfUnsupported();
    speedY -= gravity;
    if (LandOnceLanded()) return;
    RaiseSpriteAlpha();
    if (AdvanceInto(kActionStand) || !EnteredSequence(1)) return;
    floatWork1 = x;
    flightAngle = y;
    SetAlpha(0);
    PlayCharacterSe(9);
    contactState = 1;
    Launch(-4.0f, 13.5f, 0.45f);
    PaySkillCost();
    SpawnAhead(825, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
}

void Lisket::UpdateDecoyStay() {
    StartFallIfUnsupported();
    RaiseSpriteAlpha();
    if (AdvanceInto(kActionStand) || !EnteredSequence(1)) return;
    PlayCharacterSe(9);
    contactState = 1;
    SetAlpha(0);
    PaySkillCost();
    SpawnAhead(825, 0.0f, 0.0f, {0.0f, 0.0f, 2.0f});
}

// The ring's opening (radius floatWork1, speed flightAngle, phase
// actionWork1): it grows to `limit`, then on by a speed that falls by 8 an
// update to 1, while the phase counts to 20.
void Lisket::GrowRing(float limit) {
    float& r = floatWork1;
    float& v = flightAngle;
    int16_t& p = actionWork1;
    if (p == 0) {
        r += v;
        if (r >= limit) {
            r = limit;
            p = 1;
        }
    }
    if (p >= 1 && p < 20) {
        r += v;
        v -= 8.0f;
        if (v < 1.0f) {
            v = 1.0f;
            ++p;
        }
    }
}

bool Lisket::RingStep() {
    if (sequenceIndex != 1) return false;
    GrowRing(200.0f);
    if (actionWork1 < 20) return false;
    floatWork1 -= 40.0f;
    if (floatWork1 >= 0.0f) return false;
    floatWork1 = 0.0f;
    NextSequence();
    return true;
}

void Lisket::OpenRing() {
    actionWork1 = 0;
    floatWork1 = 0.0f;
    flightAngle = 40.0f;
    PlayCharacterSe(19);
    PaySkillCost();
    contactState = 1;
    const bool full = SkillLevel(7) >= 4;
    const bool diagonal = actionId == 566 || actionId == 568;
    const float g = diagonal && !full ? 45.0f : 0.0f;
    const float q = full ? 3.0f : diagonal ? 2.0f : 1.0f;
    SpawnObjectWith(826, x, y, 1, 1, {g, 0.0f, 1.0f, q}, 4);
    SpawnAhead(826, 0.0f, 100.0f, {g, 0.0f, 5.0f});
}

void Lisket::UpdateGroundRing() {
    if (sequenceIndex == 2) StartFallIfUnsupported();
    if (RingStep() || AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) OpenRing();
}

void Lisket::UpdateAirRing() {
    if (sequenceIndex == 4) StartFallIfUnsupported();
    speedY -= gravity;
    if (sequenceIndex < 4 && LandIntoSequence(4)) return;
    if (RingStep() || AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) OpenRing();
    if (EnteredSequenceInto(4, 9)) return;
    if (EnteredFrame(2, 6)) gravity = 0.5f;
}

void Lisket::UpdateTeleport() {
    if (sequenceIndex == 1) {
        SetVelocityFromAngle(actionId == 570 ? -40.0f : -140.0f, 1.25f * flightAngle);
        GrowRing(150.0f);
        if (actionWork1 >= 20) {
            NextSequence();
            speedX = speedY = 0.0f;
            gravity = 0.5f;
            const float theta =
                Atan2Deg(static_cast<float>(actionWork3), static_cast<float>(actionWork2));
            floatWork3 = theta;
            x += CosDeg(theta) * floatWork1 * facing;
            y += SinDeg(theta) * floatWork1 * 0.5f;
            const int32_t side = GetWallSide();
            if (target && side != 0 && target->GetWallSide() == side)
                x = side == 1 ? 41.0f : 1239.0f;
            return;
        }
    }
    if (AdvanceInto(9)) {
        TurnToOpponent();
        return;
    }
    if (!EnteredSequence(1)) return;
    actionWork1 = 0;
    floatWork1 = 0.0f;
    flightAngle = 40.0f;
    actionWork2 = actionWork3 = 0;
    PlayCharacterSe(19);
    PaySkillCost();
    contactState = 1;
    const int32_t toward = stickX * facing;
    actionWork2 = static_cast<int16_t>(toward > 0 ? 1 : toward < 0 ? -1 : 0);
    actionWork3 = static_cast<int16_t>(stickY > 0 ? -1 : stickY < 0 ? 1 : 0);
    SpawnAhead(826, 0.0f, 100.0f, {0.0f, 0.0f, 5.0f});
    const float kind = actionId == 570 ? 1.0f : 2.0f;
    for (int32_t i = 0; i < 8; ++i)
        SpawnObjectWith(827, x, y, facing, 1, {45.0f * static_cast<float>(i), 0.0f, kind}, 3);
}
