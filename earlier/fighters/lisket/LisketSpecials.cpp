// Lisket's special moves 500..568: four motion families, each on B and C
// and in three skill-card versions. Every one costs an orb (120 updates'
// delay) and 50 card points when it fires, and opens the contact rule.
#include <algorithm>

#include "earlier/fighters/lisket/Lisket.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace content;

bool Lisket::UpdateSpecial() {
    const int16_t id = actionId;
    if ((id >= 500 && id <= 501) || (id >= 505 && id <= 506) || (id >= 510 && id <= 511)) {
        UpdateFamily0();
        return true;
    }
    switch (id) {
        case 520:
        case 521: Update520(); return true;
        case 525:
        case 526:
        case 527:
        case 528: UpdateSweep(); return true;
        case 529:
            StartFallIfUnsupported();
            if (AdvanceFrame()) SetAction(kActionStand);
            return true;
        case 530:
        case 531: UpdateWave530(); return true;
        case 540:
        case 541:
        case 545:
        case 546: UpdateRing540(); return true;
        case 550:
        case 551: Update550(); return true;
        case 560:
        case 561: Update560(); return true;
        case 565:
        case 566:
        case 567:
        case 568: UpdateBlades(); return true;
        default: return false;
    }
}

void Lisket::UpdateFamily0() {
    StartFallIfUnsupported();
    if (StandWhenDoneOr(1, kActionStand)) return;
    if (!FreshFrameOf(0, 4)) return;
    const int16_t id = actionId;
    const bool c = id % 5 == 1;  // 501, 506, 511
    const int16_t object = id >= 510 ? 812 : id >= 505 ? 811 : 810;
    const float mx = c || id >= 510 ? 68.0f : 72.0f;
    const float my = c || id >= 510 ? 127.0f : 95.0f;
    float p0 = 0.0f, p1 = 1.0f, q = 5.0f;
    int32_t sound = 5;
    if (id >= 510) {
        p0 = c ? -30.0f : -40.0f;
        p1 = c ? 50.0f : 30.0f;
    } else {
        p0 = c ? std::clamp(AimAngle(), -50.0f, -30.0f) : std::clamp(AimAngle(), -10.0f, 10.0f);
        ActionFloat2() = p0;
        if (id >= 505) {
            p1 = 20.0f;
            q = 4.0f;
            sound = 15;
        }
    }
    contactState = 1;
    SpecialCost();
    Spawn(object, mx, my, {p0, p1, 0.0f});
    Spawn(object, mx, my, {p0, p1, q});
    PlayCharacterSe(sound);
}

void Lisket::Update520() {
    const bool c = actionId == 521;
    StartFallIfUnsupported();
    if (sequenceIndex == 2 && actionTicks > (c ? 29 : 19)) NextSequence();
    if (StandWhenDoneOr(4, kActionStand)) return;
    if (!FreshFrameOf(0, c ? 4 : 8)) return;
    PlayCharacterSe(7);
    contactState = 1;
    SpecialCost();
    if (c)
        Spawn(815, 20.0f, 145.0f, {-25.0f, -0.5f, 0.0f});
    else
        Spawn(815, 60.0f, 108.0f, {0.0f, 0.0f, 0.0f});
}

// The sweep: a sector that opens while the button is held, lines along its
// edges, and the strike at the opponent when it lets go.
void Lisket::UpdateSweep() {
    const int16_t id = actionId;
    const bool air = id >= 527;
    const float dy = air ? 140.0f : 110.0f;
    if (air) {
        ApplyGravity();
        if (HasLanded()) {
            ClearVelocity();
            y = GetGroundHeight();
            SetAction(529);
            return;
        }
    } else {
        StartFallIfUnsupported();
    }
    UpClearsHeld(id == 525 || id == 527 ? kB : kC);
    if (ActionFloat0() > 0.0f) {
        sweepAngle += ActionFloat0();
        ActionFloat0() = std::max(ActionFloat0() - 0.2f, 0.25f);
    }
    if (sequenceIndex == 1) {
        if (actionTicks % 30 == 0) {
            Spawn(816, 50.0f, dy, {0.0f, 1.0f, 4.0f});
            Spawn(816, 50.0f, dy, {0.0f, -1.0f, 4.0f});
        }
        if (!ButtonStillHeld() || actionTicks > 179) {
            NextSequence();
            ActionVar0() = 0;
            return;
        }
    }
    if (ActionVar0() == 1) {
        if (ActionVar1() % 60 == 0) PlayCharacterSe(13);
        if (ActionVar1() < INT16_MAX) ++ActionVar1();
    }
    if (EnteredSequence(2) && opponent) {
        const float r = RandomFloat(360);
        SpawnAbs(816, opponent->x, opponent->y + 100.0f, facing, {r, 0.0f, 3.0f});
        PlayCharacterSe(14);
        if (OpponentInSector())
            SpawnAbs(816, opponent->x, opponent->y + 100.0f, facing, {r, 0.0f, 1.0f});
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 8)) {
        ActionVar0() = 1;
        contactState = 1;
        SpecialCost();
        Spawn(816, 50.0f, dy, {0.0f, 0.0f, 0.0f});
        Spawn(816, 50.0f, dy, {0.0f, 1.0f, 0.0f});
        sweepAngle = 0.0f;
        ActionFloat0() = 1.2f;
    }
}

void Lisket::UpdateWave530() {
    const bool c = actionId == 531;
    StartFallIfUnsupported();
    UpClearsHeld(c ? kC : kB);
    if (StandWhenDoneOr(1, kActionStand)) return;
    auto fire = [this, c](float seq) {
        contactState = 1;
        SpecialCost();
        if (c)
            Spawn(817, 25.0f, 145.0f, {-30.0f, 10.0f, seq});
        else
            Spawn(817, 60.0f, 100.0f, {0.0f, 10.0f, seq});
        PlayCharacterSe(12);
    };
    if (FreshFrameOf(0, c ? 3 : 4) && ButtonStillHeld()) {
        NextSequence();
        if (c)
            Effect(62, 32.0f, 57.0f);
        else
            Effect(62, -45.0f, 132.0f);
        return;
    }
    if (FreshFrameOf(0, c ? 5 : 6)) fire(0.0f);
    if (FreshFrameOf(1, c ? 2 : 3)) fire(1.0f);
}

void Lisket::UpdateRing540() {
    StartFallIfUnsupported();
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(4)) {
        SetAction(kActionStand);
        return;
    }
    if (!EnteredSequence(1)) return;
    const int16_t id = actionId;
    const bool atOpponent = id == 541 || id == 546;
    PlayCharacterSe(id == 545 ? 17 : 8);
    contactState = 1;
    SpecialCost();
    const float level2 = static_cast<float>(SkillLevel(2));
    const float level6 = static_cast<float>(SkillLevel(6));
    float p0 = 0.0f, p1 = 0.0f;
    switch (id) {
        case 540: p0 = 2.5f, p1 = 45.0f * level2 + 120.0f; break;
        case 541: p0 = 1.5f, p1 = 20.0f * level2 + 60.0f; break;
        case 545: p0 = 0.3f * level6 + 2.2f, p1 = 180.0f; break;
        default: p0 = 0.25f * level6 + 1.5f, p1 = 90.0f; break;
    }
    const int16_t object = id >= 545 ? 821 : 820;
    if (atOpponent && opponent)
        SpawnAbs(object, opponent->x, opponent->y + 120.0f, facing, {p0, p1, 0.0f});
    else if (!atOpponent)
        Spawn(object, -8.0f, 120.0f, {p0, p1, 0.0f});
}

void Lisket::Update550() {
    StartFallIfUnsupported();
    if (ActionVar3() && sequenceIndex == 0) grazeTimer = 2;
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1)) {
        PlayCharacterSe(18);
        contactState = 1;
        SpecialCost();
        Spawn(822, 0.0f, 120.0f, {0.0f, 0.0f, 0.0f});
    }
    if (sequenceIndex == 1 && actionTicks >= 25) NextSequence();
}

void Lisket::Update560() {
    const bool thrown = actionId == 560;
    if (!thrown || sequenceIndex == 0) StartFallIfUnsupported();
    if (thrown) {
        ApplyGravity();
        if (HasLanded()) {
            ClearVelocity();
            y = GetGroundHeight();
            SetAction(kActionLand);
            return;
        }
    }
    if (sequenceIndex == 1 || sequenceIndex == 2) {
        const int a = Alpha();
        SetAlpha(static_cast<uint8_t>(a >= 246 ? 255 : a + 10));
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!EnteredSequence(1)) return;
    if (thrown) {
        SetAlpha(0);
        PlayCharacterSe(9);
        speedX = -1.0f;
        speedY = 12.5f;
        gravity = 0.45f;
    } else {
        PlayCharacterSe(9);
        SetAlpha(0);
    }
    contactState = 1;
    SpecialCost();
    Spawn(825, 0.0f, 0.0f, {0.0f, 0.0f, thrown ? 0.0f : 2.0f});
}

// The blades on a circle round her: the radius (ActionFloat0) grows, swings
// through its phases and closes.
void Lisket::UpdateBlades() {
    const bool air = actionId >= 567;
    if (!air) {
        if (sequenceIndex == 2) StartFallIfUnsupported();
    } else {
        if (sequenceIndex == 4) StartFallIfUnsupported();
        ApplyGravity();
        if (sequenceIndex < 4 && HasLanded()) {
            ClearVelocity();
            y = GetGroundHeight();
            SelectSequence(4);
            return;
        }
    }
    if (sequenceIndex == 1) {
        float& length = ActionFloat0();
        float& step = ActionFloat1();
        int16_t& phase = ActionVar0();
        if (phase == 0) {
            length += step;
            if (length >= 200.0f) {
                length = 200.0f;
                phase = 1;
            }
        } else if (phase < 20) {
            length += step;
            step -= 8.0f;
            if (step < 1.0f) {
                step = 1.0f;
                ++phase;
            }
        } else {
            length -= 40.0f;
            if (length < 0.0f) {
                length = 0.0f;
                NextSequence();
                return;
            }
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!EnteredSequence(1)) return;
    ActionVar0() = 0;
    ActionFloat0() = 0.0f;
    ActionFloat1() = 40.0f;
    PlayCharacterSe(19);
    contactState = 1;
    SpecialCost();
    const bool c = actionId == 566 || actionId == 568;
    const bool more = SkillLevel(7) >= 4;
    const int8_t back = static_cast<int8_t>(-facing);
    auto pair = [this, back](float a) {
        Spawn(826, 0.0f, 0.0f, {a, 0.0f, 1.0f});
        SpawnAbs(826, x, y, back, {a, 0.0f, 1.0f});
    };
    float last = 0.0f;
    if (c) {
        pair(-45.0f);
        pair(45.0f);
        last = 45.0f;
        if (more) {
            pair(90.0f);
            last = 90.0f;
        }
    } else {
        pair(0.0f);
        if (more) {
            pair(-45.0f);
            pair(45.0f);
            last = 45.0f;
        }
    }
    Spawn(826, 0.0f, 100.0f, {last, 0.0f, 5.0f});
}

}  // namespace dorna
