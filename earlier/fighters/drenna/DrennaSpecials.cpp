// Drenna's special moves 500..566: the rising spiral, the knife burst, the
// knife volleys, the heavy knife, the knife fans and walls, the vanishing
// step and the time-stop counter.
#include <algorithm>

#include "earlier/fighters/drenna/Drenna.h"
#include "earlier/fighters/drenna/DrennaData.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace drenna;

namespace {

constexpr int32_t kSpecialFlash = 62;

}  // namespace

bool Drenna::UpdateSpecial() {
    switch (actionId) {
        case 500:
        case 501:
        case 502:
        case 503: UpdateRisingSpiral(); return true;
        case 505:
        case 506: UpdateKnifeBurst(); return true;
        case 520:
        case 521: UpdateKnifeVolleys(); return true;
        case 525:
        case 526: UpdateHeavyKnife(); return true;
        case 540:
        case 541:
        case 542:
        case 543: UpdateKnifeFan(); return true;
        case 545:
        case 546:
        case 547:
        case 548: UpdateKnifeWall(); return true;
        case 560:
        case 561: UpdateVanishingStep(); return true;
        case 565:
        case 566: UpdateCounter(); return true;
        default: return false;
    }
}

// ---- Shared steps -------------------------------------------------------------------

// While in contact with hits left, the attack may hit again ten updates on.
void Drenna::Rearm() {
    if (contactState == 0 || remainingHits == 0) return;
    if (++ActionCounter() >= 10) {
        ActionCounter() = 0;
        contactState = 0;
    }
}

bool Drenna::SpecialHeldBranch() {
    if (!EnteredFrame(0, 4) || CancelReady() == 0) return false;
    NextSequence();
    SpawnEffect(kSpecialFlash, Ahead(15.0f), y + 90.0f, facing, 1);
    return true;
}

// Sequence 1 reached by the animation from sequence 0.
bool Drenna::RanOnInto(int16_t before, int16_t s) const {
    return before == s - 1 && EnteredSequence(s);
}

// ---- Rising spiral 500..503 -------------------------------------------------------------

void Drenna::UpdateRisingSpiral() {
    const int16_t id = actionId;
    const int16_t s = sequenceIndex;
    if (s == 5 || (id <= 501 && s == 0)) StartFallIfUnsupported();
    drenna_steps::RisingSpiral(*this, id);
}

// ---- Knife burst 505, 506 -----------------------------------------------------------------

void Drenna::UpdateKnifeBurst() {
    StartFallIfUnsupported();
    skillSlot = 4;
    AdvanceTo(kActionStand);
    if (!EnteredSequence(1)) return;
    const float cy = y + 118.0f;
    const int8_t back = static_cast<int8_t>(-facing);
    if (actionId == 505) {
        for (int32_t i = 0; i < 3; ++i) SpawnAt(815, x, cy, {120.0f * F(i), 14.0f, 0.0f});
        for (int32_t i = 0; i < 3; ++i)
            SpawnAt(815, x, cy, {120.0f * F(i) + 60.0f, 14.0f, 0.0f}, back);
    } else {
        for (int32_t i = 0; i < 4; ++i) SpawnAt(815, x, cy, {90.0f * F(i), 15.0f, 0.0f});
        for (int32_t i = 0; i < 4; ++i)
            SpawnAt(815, x, cy, {90.0f * F(i) + 45.0f, 15.0f, 0.0f}, back);
    }
    const float r = RandomFloat(360);
    SpawnAt(815, x, cy, {r, 15.0f, 2.0f});
    SpawnAt(815, x, cy, {r, 15.0f, 3.0f});
    SpawnAt(815, x, cy, {r, -15.0f, 4.0f});
    SpawnEffect(128, Ahead(200.0f), y, facing, -1);
    Pay();
    PlayCharacterSe(14);
}

// ---- Knife volleys 520, 521 and the heavy knife 525, 526 ------------------------------

void Drenna::UpdateKnifeVolleys() {
    const bool back = actionId == 521;
    StartFallIfUnsupported();
    skillSlot = 1;
    Hold(back ? kC : kB);
    const int32_t level = SkillLevel(1);
    const float limit = level <= 0 ? 3.0f : level <= 3 ? 4.0f : 5.0f;
    const int16_t form = ActionCounter();
    if (form == 1 || form == 2) {
        if (ActionCounter2() % 2 == 0 && ActionValue() < limit) {
            const float v = ActionValue();
            const int32_t n = form == 1 ? 3 : 4;
            for (int32_t j = 0; j < n; ++j) {
                float a;
                if (back)
                    a = 5.0f * F(j) - 140.0f - 3.0f * v;
                else
                    a = form == 1 ? 5.0f * F(j) - 75.0f - 3.0f * v
                                  : -70.0f - 3.0f * v - 5.0f * F(j);
                SpawnAt(811, Ahead(70.0f * CosDeg(-a) + (back ? -20.0f : 15.0f)),
                        y + 100.0f + 70.0f * SinDeg(-a), {a, 14.0f - v, 0.0f});
            }
            ActionValue() += 1.0f;
        }
        ++ActionCounter2();
    }
    const int16_t before = sequenceIndex;
    AdvanceTo(kActionStand);
    if (RanOnInto(before, 1)) {
        SetAction(kActionStand);
        return;
    }
    if (SpecialHeldBranch()) return;
    if (EnteredFrame(0, 5) || EnteredFrame(1, 2)) {
        ActionCounter() = sequenceIndex == 0 ? 1 : 2;
        PlayCharacterSe(11);
        Pay();
    }
}

void Drenna::UpdateHeavyKnife() {
    const bool back = actionId == 526;
    StartFallIfUnsupported();
    skillSlot = 5;
    Hold(back ? kC : kB);
    const int16_t before = sequenceIndex;
    AdvanceTo(kActionStand);
    if (RanOnInto(before, 1)) {
        SetAction(kActionStand);
        return;
    }
    if (SpecialHeldBranch()) return;
    const bool released = EnteredFrame(0, 5);
    if (!released && !EnteredFrame(1, 2)) return;
    const float held = released ? 0.0f : 1.0f;
    if (back)
        SpawnAt(816, Ahead(70.0f * CosDeg(135.0f) + 15.0f), y + 100.0f + 70.0f * SinDeg(135.0f),
                {-135.0f, 15.0f, 0.0f, held});
    else
        SpawnAt(816, Ahead(70.0f * CosDeg(45.0f) - 20.0f), y + 100.0f + 70.0f * SinDeg(45.0f),
                {-45.0f, 15.0f, 0.0f, held});
    PlayCharacterSe(11);
    Pay();
}

// ---- Knife fans 540..543 ------------------------------------------------------------------

void Drenna::ThrowFan(bool wide) {
    Pay();
    contactState = 1;
    const float s = SkillLevel(2) >= 4 ? 1.15f : 1.0f;
    ActionValue() = s;
    static constexpr float kSpeed[8] = {30, 27, 24, 21, 30, 27, 24, 21};
    static constexpr float kNarrow[8] = {2, 5, 5.5f, 4, -2, -5, -5.5f, -4};
    static constexpr float kWide[8] = {3, 8, 10, 11, -3, -8, -10, -11};
    for (int32_t i = 0; i < 8; ++i) {
        const float a = wide ? kWide[i] : kNarrow[i];
        SpawnAt(812, Ahead(200.0f * CosDeg(-a) - 100.0f), y + 100.0f + 200.0f * SinDeg(-a),
                {a, kSpeed[i] * s, 0.0f});
    }
    PlayCharacterSe(12);
}

void Drenna::UpdateKnifeFan() {
    const int16_t id = actionId;
    const bool air = id >= 542;
    const bool wide = id == 541 || id == 543;
    if (!air || sequenceIndex == 1) StartFallIfUnsupported();
    skillSlot = 2;
    if (air) {
        ApplyGravity();
        if (HasLanded() && sequenceIndex == 0) {
            SelectSequence(1);
            airActions[0] = 0;
            LandOn();
            ClearVelocity();
            return;
        }
    }
    const int16_t before = sequenceIndex;
    AdvanceTo(kActionStand);
    if (air ? RanOnInto(before, 1) : EnteredSequence(1)) {
        SetAction(air ? kActionFall : kActionStand);
        return;
    }
    if (EnteredFrame(0, air ? 5 : 7)) ThrowFan(wide);
    if (air && EnteredFrame(0, 7)) gravity = 0.5f;
}

// ---- Knife walls 545..548 ------------------------------------------------------------------

void Drenna::PlaceWall(bool twoArcs) {
    const int32_t level = SkillLevel(6);
    if (level < 1 || level > 4) return;
    const int32_t L = level - 1;
    auto knife = [this](float b, float r, float h, float p) {
        SpawnAt(817, Ahead(r * SinDeg(b) - 50.0f), y + h, {p, 15.0f, 0.0f});
    };
    if (!twoArcs) {
        static constexpr int32_t kCount[4] = {3, 4, 5, 6};
        const int32_t m = kCount[L];
        for (int32_t i = 0; i < m; ++i) {
            const float fi = F(i);
            float b = 0.0f, h = 0.0f;
            switch (L) {
                case 0:
                    b = 45.0f + 45.0f * fi;
                    h = 60.0f + 40.0f * fi;
                    break;
                case 1:
                    b = 45.0f * fi + 22.5f;
                    h = 40.0f + 40.0f * fi;
                    break;
                case 2:
                    b = 45.0f * fi;
                    h = 40.0f * fi;
                    break;
                default:
                    b = 30.0f * fi;
                    h = 40.0f * fi - 20.0f;
                    break;
            }
            knife(b, 150.0f, h, 0.0f);
        }
        for (int32_t i = 0; i + 1 < m; ++i) {
            const float h = RandomFloat(250);
            const float dx = RandomFloat(100) + 50.0f;
            SpawnAt(817, Ahead(dx), y + h, {0.0f, 15.0f, 0.0f});
        }
        return;
    }
    static constexpr int32_t kOuter[4] = {4, 5, 6, 7};
    const int32_t m = kOuter[L];
    for (int32_t i = 0; i < m; ++i) {
        const float fi = F(i);
        float b = 0.0f, h = 0.0f, p = 0.0f;
        switch (L) {
            case 0:
                b = 45.0f * fi + 22.5f;
                h = 40.0f + 40.0f * fi;
                p = 45.0f - 30.0f * fi;
                break;
            case 1:
                b = 45.0f * fi;
                h = 20.0f + 40.0f * fi;
                p = 60.0f - 30.0f * fi;
                break;
            case 2:
                b = 36.0f * fi;
                h = 40.0f * fi;
                p = 75.0f - 30.0f * fi;
                break;
            default:
                b = 30.0f * fi;
                h = 40.0f * fi - 20.0f;
                p = 90.0f - 30.0f * fi;
                break;
        }
        knife(b, 150.0f, h, p);
    }
    for (int32_t i = 0; i + 1 < m; ++i) {
        const float fi = F(i);
        float b = 0.0f, h = 0.0f, p = 0.0f;
        switch (L) {
            case 0:
                b = 60.0f * fi + 30.0f;
                h = 60.0f + 40.0f * fi;
                p = 30.0f - 30.0f * fi;
                break;
            case 1:
                b = 60.0f * fi;
                h = 40.0f + 40.0f * fi;
                p = 45.0f - 30.0f * fi;
                break;
            case 2:
                b = 45.0f * fi;
                h = 20.0f + 40.0f * fi;
                p = 60.0f - 30.0f * fi;
                break;
            default:
                b = 36.0f * fi;
                h = 40.0f * fi;
                p = 75.0f - 30.0f * fi;
                break;
        }
        knife(b, 120.0f, h, p);
    }
}

void Drenna::UpdateKnifeWall() {
    const int16_t id = actionId;
    const bool air = id >= 547;
    const bool twoArcs = id == 546 || id == 548;
    if (!air || sequenceIndex == 4) StartFallIfUnsupported();
    skillSlot = 6;
    if (air) {
        ApplyGravity();
        if (HasLanded() && sequenceIndex < 4) {
            airActions[0] = 0;
            ClearVelocity();
            LandOn();
            SelectSequence(4);
            return;
        }
    }
    const int16_t before = sequenceIndex;
    AdvanceTo(kActionStand);
    if (air && RanOnInto(before, 4)) {
        SetAction(kActionFall);
        return;
    }
    if (!EnteredSequence(1)) return;
    if (air) {
        speedX = -10.0f;
        speedY = 5.0f;
        gravity = 0.5f;
    }
    Pay();
    contactState = 1;
    PlaceWall(twoArcs);
    PlayCharacterSe(15);
}

// ---- Vanishing step 560, 561 and the time-stop counter 565, 566 ------------------------

void Drenna::UpdateVanishingStep() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 4) StartFallIfUnsupported();
    skillSlot = 3;
    if (EnteredSequence(2)) speedX = speedY = 0.0f;
    if (s == 1 && actionTicks >= 10) {
        SpawnAt(813, x, y, {10.0f, 0.0f, 6.0f});
        SpawnAt(813, x, y, {-10.0f, 0.0f, 7.0f});
        NextSequence();
        speedX = actionId == 560 ? 750.0f : -750.0f;
        speedY = SkillLevel(3) >= 4 ? 15.0f : 30.0f;
        gravity = 0.25f;
        PlayCharacterSe(13);
        return;
    }
    if (s == 3) {
        ApplyGravity();
        if (HasLanded()) {
            NextSequence();
            ClearVelocity();
            LandOn();
            return;
        }
    }
    AdvanceTo(kActionStand);
    if (EnteredSequence(3)) {
        SpawnAt(813, x, y + 100.0f, {0.0f, 0.0f, 8.0f});
        SpawnAt(813, x, y, {10.0f, 0.0f, 9.0f});
        SpawnAt(813, x, y, {-10.0f, 0.0f, 10.0f});
    }
    if (EnteredSequence(1)) {
        Pay();
        for (int32_t i = 0; i < 6; ++i) SpawnAt(813, Ahead(-8.0f), y + 115.0f, {0.0f, 0.0f, F(i)});
    }
    if (sequenceIndex >= 3 && SkillLevel(3) >= 4) meleeInvulnerable = 2;
}

void Drenna::UpdateCounter() {
    StartFallIfUnsupported();
    skillSlot = 7;
    if (sequenceIndex == 0 && contactState == 3) {
        SpawnAt(818, x, y + 200.0f, {0.0f, 20.0f, 2.0f}, 1);
        timeStopRequest = 60;
        NextSequence();
        PlayCharacterSe(16);
    }
    const int16_t before = sequenceIndex;
    AdvanceTo(kActionStand);
    if (RanOnInto(before, 1)) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(2) && opponent) {
        const float ox = opponent->x;
        const float oy = opponent->y;
        const float f = static_cast<float>(facing);
        for (int32_t i = 0; i < 20; ++i) {
            const float a = -18.0f * F(i);
            SpawnAt(818, ox + 300.0f * CosDeg(a) * f, oy + 100.0f + 300.0f * SinDeg(a),
                    {18.0f * F(i) + 176.0f, 20.0f, 0.0f});
        }
        for (int32_t i = 0; i < 20; ++i) {
            const float a = -18.0f * F(i);
            SpawnAt(818, ox + 400.0f * CosDeg(a) * f, oy + 100.0f + 400.0f * SinDeg(a),
                    {18.0f * F(i) + 184.0f, 20.0f, 0.0f});
        }
        PlayCharacterSe(2);
        x = ox + 150.0f * f;
        y = GetGroundHeight();
    }
    if (EnteredFrame(0, 4)) Pay();
}

}  // namespace dorna
