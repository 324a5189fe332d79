// Grobb's spell cards 600..608, 651 and 657, and the card actions 695, 696.
#include <algorithm>

#include "battle/SpellDeclaration.h"
#include "engine/MathUtil.h"
#include "fighters/grobb/Grobb.h"

bool Grobb::UpdateSpellCard() {
    static constexpr ActionRow<Grobb> kRows[] = {
        {600, 600, &Grobb::UpdateSpell600}, {601, 601, &Grobb::UpdateSpell601},
        {651, 651, &Grobb::UpdateSpell601}, {602, 602, &Grobb::UpdateSpell602},
        {605, 605, &Grobb::UpdateSpell602}, {603, 603, &Grobb::UpdateSpell603},
        {604, 604, &Grobb::UpdateSpell604}, {606, 606, &Grobb::UpdateSpell606},
        {607, 607, &Grobb::UpdateSpell607}, {657, 657, &Grobb::UpdateSpell607},
        {608, 608, &Grobb::UpdateSpell608}, {695, 695, &Grobb::UpdateCard695},
        {696, 696, &Grobb::UpdateCard696},
    };
    return RunActionRow(*this, kRows);
}

bool Grobb::Declare(int16_t frame, float dx, float dy) {
    const bool air = actionId == 651 || actionId == 657;
    if (!air || sequenceIndex < 3) ShowSpellBackground(2, 2);
    if (!EnteredFrame(0, frame)) return false;
    DeclareSpellCard(*this, x + dx * facing, y + dy);
    return true;
}

// The spell's opening: the ground cards fall from the ledge; the animation's
// end stands (true).
bool Grobb::SpellOpening() {
    if (actionId != 651 && actionId != 657) StartFallIfUnsupported();
    return AdvanceInto(kActionStand);
}

void Grobb::CircleSteps(int16_t object, float speedA, float speedB) {
    for (int32_t i = 0; i < 12; ++i) {
        const float a = 30.0f * i;
        const float b = a + 15.0f;
        for (const auto& [angle, speed, kind] :
             {std::tuple{a, speedA, 0.0f}, std::tuple{b, speedB, 2.0f}}) {
            const float ox = 100.0f * CosDeg(-angle);
            const float oy = 100.0f + 100.0f * SinDeg(-angle);
            SpawnObjectWith(object, x + facing * ox, y + oy, facing, 1, {angle, speed, kind}, 4);
            SpawnObjectWith(object, x - facing * ox, y + oy, static_cast<int8_t>(-facing), 1,
                            {angle, speed, kind}, 4);
        }
    }
}

void Grobb::UpdateSpell600() {
    if (SpellOpening()) return;
    Declare(2, 0.0f, 125.0f);
    if (EnteredFrame(0, 4)) {
        CircleSteps(850, 4.0f, 7.0f);
        PlayCharacterSe(50);
    }
    if (sequenceIndex == 2 && actionTicks > 47) NextSequence();
}

void Grobb::UpdateSpell601() {
    const bool air = actionId == 651;
    if (air) {
        if (sequenceIndex == 4) StartFallIfUnsupported();
        if (sequenceIndex == 2 || sequenceIndex == 3) {
            FallIntoSequence(4);
        }
    }
    if (SpellOpening()) return;
    Declare(2, -40.0f, 150.0f);
    if (air && EnteredFrame(0, 2)) {
        floatWork1 = speedX;
        flightAngle = speedY;
        ClearVelocity();
    }
    if (air && EnteredFrame(0, 3)) {
        speedX = floatWork1;
        speedY = flightAngle;
    }
    if (air && EnteredFrame(2, 1)) gravity = 0.2f;
    if (EnteredSequence(1)) {
        Spawn(851, 105.0f, 146.0f, {0.0f, 0.0f, 4.0f});
        PlayCharacterSe(51);
    }
    if (sequenceIndex == 1 && actionTicks >= 48) NextSequence();
}

void Grobb::UpdateSpell602() {
    if (SpellOpening()) return;
    Declare(2, -80.0f, 145.0f);
    if (EnteredFrame(0, 7)) {
        Spawn(actionId == 602 ? 852 : 855, 85.0f, 140.0f, {0.0f, 25.0f, 0.0f});
        PlayCharacterSe(52);
    }
}

void Grobb::UpdateSpell603() {
    if (SpellOpening()) return;
    Declare(2, 0.0f, 125.0f);
    if (EnteredFrame(0, 4)) actionWork1 = 1;
    if (actionWork1 == 1) {
        ++actionWork2;
        if (actionWork2 % 30 == 0 && flightAngle < 6.0f) {
            CircleSteps(853, flightAngle + 4.0f, flightAngle + 7.0f);
            PlayCharacterSe(50);
            flightAngle += 5.0f;
        }
    }
    if (sequenceIndex == 2 && actionWork2 >= 60) NextSequence();
}

void Grobb::UpdateSpell604() {
    if (SpellOpening()) return;
    Declare(1, 10.0f, 130.0f);
    if (EnteredSequence(1)) {
        SpawnAt(854, target ? target->x : x, 0.0f, {0.0f, 0.0f, 4.0f});
        PlayCharacterSe(54);
    }
    if (sequenceIndex == 1 && actionTicks >= 24) NextSequence();
}

void Grobb::UpdateSpell606() {
    if (SpellOpening()) return;
    Declare(2, 0.0f, 125.0f);
    if (EnteredFrame(0, 4)) {
        for (int32_t i = 0; i < 12; ++i) {
            const float a = 30.0f * i;
            SpawnAt(856, x + facing * 100.0f * CosDeg(-a), y + 100.0f + 100.0f * SinDeg(-a),
                    {a, 4.0f, 12.0f});
        }
        PlayCharacterSe(10);
    }
    if (sequenceIndex == 2 && actionTicks >= 48) NextSequence();
}

void Grobb::UpdateSpell607() {
    const bool air = actionId == 657;
    if (air) {
        if (sequenceIndex == 5) StartFallIfUnsupported();
        if (sequenceIndex == 3 || sequenceIndex == 4) {
            FallIntoSequence(5);
        }
    }
    if (SpellOpening()) return;
    if (Declare(3, -40.0f, 153.0f)) Spawn(857, -20.0f, 0.0f, {0.0f, 0.0f, 14.0f}, -1);
    if (air && EnteredFrame(3, 2)) gravity = 0.25f;
    if (sequenceIndex == 1) {
        if (actionTicks % 15 == 0 && actionWork1 <= 3) {
            const float d = 50.0f + RandomFloat(125);
            const float h = (air ? y : 0.0f) + 100.0f + 60.0f * actionWork1;
            const float r = RandomFloat(10);
            SpawnObjectWith(857, x + facing * d, h, facing, -1, {5.0f - r, 35.0f, 12.0f}, 4);
            SpawnObjectWith(857, x - facing * d, h, facing, 1, {5.0f - r, 35.0f, 12.0f}, 4);
            PlayCharacterSe(16);
            ++actionWork1;
        }
        if (actionTicks >= 60) NextSequence();
    } else if (sequenceIndex == 2) {
        NextSequence();
    }
}

void Grobb::UpdateSpell608() {
    if (SpellOpening()) return;
    Declare(4, 0.0f, 150.0f);
    if (EnteredSequence(1)) {
        PlayCharacterSe(13);
        contactState = 1;
        const float tx = target ? target->x : x;
        const float ty = (target ? target->y : y) + 100.0f;
        for (int32_t i = 0; i < 9; ++i) SpawnAt(858, tx, ty, {40.0f * i, 600.0f, 1.0f});
    }
    if (sequenceIndex == 2 && actionTicks >= 32) NextSequence();
}

void Grobb::UpdateCard695() { SystemCardBurstStep(6, false); }

void Grobb::UpdateCard696() {
    StartFallIfUnsupported();
    speedX -= 0.5f;
    if (speedX < 0.0f) {
        speedX = 0.0f;
        keepMomentum = 0;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 4)) {
        Strike(4.0f);
        speedX = 10.0f;
        keepMomentum = 0;
    }
    if (EnteredFrame(0, 5)) PlayCharacterSe(0);
    if (frameIndex >= 6) SlowTo(1.2f);
}
