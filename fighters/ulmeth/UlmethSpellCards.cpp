// Ulmeth's spell-card moves 600..659, the scattered throw 599 and the system
// cards 695 and 696. Their attacks are the objects 850..869
// (UlmethSpellObjects.cpp).
#include <algorithm>

#include "battle/SpellDeclaration.h"
#include "engine/MathUtil.h"
#include "fighters/ulmeth/Ulmeth.h"

namespace {

// How each spell ends and where it declares.
struct SpellRow {
    int16_t action;
    int16_t end;         // the action at the animation's end
    int16_t declareSeq;  // the declaration on entering this sequence's frame
    int16_t declareFrame;
    bool clearFirst;  // ClearVelocity before the declaration
    bool air;
    int16_t landing;  // the landing sequence of an air spell
    bool landingClearsAir;
};

constexpr SpellRow kSpells[] = {
    {600, 0, 1, 0, false, false, 0, false}, {602, 0, 1, 0, false, false, 0, false},
    {652, 0, 1, 0, false, false, 0, false}, {603, 2, 1, 0, false, false, 0, false},
    {653, 0, 0, 4, false, true, 4, false},  {604, 0, 1, 0, false, false, 0, false},
    {654, 0, 1, 0, true, true, 4, true},    {605, 2, 0, 4, true, false, 0, false},
    {655, 2, 0, 9, true, false, 0, false},  {606, 0, 0, 4, true, false, 0, false},
    {608, 0, 0, 3, true, false, 0, false},  {609, 2, 1, 0, true, false, 0, false},
    {659, 9, 1, 0, true, true, -1, false},  {612, 0, 0, 1, false, false, 0, false},
    {619, 0, 0, 3, false, false, 0, false}, {651, 0, 0, 5, false, true, 4, true},
    {657, 0, 0, 3, true, true, 4, true},
};

const SpellRow* FindSpell(int16_t action) {
    for (const SpellRow& r : kSpells)
        if (r.action == action) return &r;
    return nullptr;
}

}  // namespace

bool Ulmeth::StartSpell() {
    switch (actionId) {
        case 600:
        case 610:
        case 611:
            actionWork1 = actionWork2 = 0;
            contactState = actionId == 600 ? 0 : 1;
            ClearVelocity();
            return true;
        case 602:
        case 652:
            floatWork1 = 300.0f;
            flightAngle = -350.0f;
            actionWork1 = actionWork2 = 0;
            StartInPlace();
            return true;
        case 603:
        case 653:
        case 609:
        case 659:
            floatWork1 = flightAngle = 0.0f;
            actionWork1 = actionWork2 = 0;
            StartInPlace(1);
            if (actionId == 609 || actionId == 659) damageTally = 0;
            return true;
        case 604:
        case 654:
        case 608:
            actionWork1 = 0;
            StartInPlace();
            if (actionId == 608) keepMomentum = 0;
            return true;
        case 605:
        case 655:
        case 606:
            StartInPlace();
            keepMomentum = 0;
            if (actionId != 606) remainingHits = 1;
            return true;
        case 612:
            StartInPlace(1);
            floatWork1 = 0.0f;
            return true;
        case 613: StartHeld(); return true;
        case 619:
            actionWork1 = actionWork2 = 0;
            ClearVelocity();
            return true;
        case 651:
            actionWork1 = 0;
            gravity = 0.0f;
            StartHeld();
            ScaleVelocity(0.2f);
            return true;
        case 657:
            actionWork1 = 0;
            ScaleVelocity(0.2f);
            floatWork1 = speedX;
            flightAngle = speedY;
            gravity = 0.0f;
            return true;
        case 599:
        case 615:
            StartInPlace(1);
            actionWork1 = actionWork2 = actionWork4 = actionWork5 = 0;
            if (actionId == 615) HoldFlag() = 1;
            return true;
        default: return false;
    }
}

void Ulmeth::SpellDeclare(float ex, float ey) { DeclareSpellCard(*this, ex, ey); }

bool Ulmeth::UpdateSpell() {
    switch (actionId) {
        case 599: UpdateScatterThrow(); return true;
        case 613: UpdateLeapSpell(); return true;
        case 695:
            StartFallIfUnsupported();
            if (EnteredFrame(0, 4)) PlaySystemCardBurst();
            if (AdvanceFrame()) SetAction(0);
            return true;
        case 696: UpdateGuardCard(); return true;
        default: break;
    }
    const SpellRow* row = FindSpell(actionId);
    if (!row) return false;
    // The spell's picture stays up while the action runs (651 only in its
    // sequences 0..2, 612 only in sequence 0).
    if ((actionId != 651 || sequenceIndex <= 2) && (actionId != 612 || sequenceIndex == 0))
        ShowSpellBackground(0, 2);
    // 604 flies under gravity in its sequences 3 and 4 and lands into 5.
    const bool flying604 = actionId == 604 && (sequenceIndex == 3 || sequenceIndex == 4);
    if (flying604) {
        if (FallIntoSequence(5)) return true;
    } else if (!row->air) {
        if (actionId != 612) StartFallIfUnsupported();
    } else if (row->landing >= 0 && sequenceIndex == row->landing) {
        StartFallIfUnsupported();
    } else {
        ApplyGravity();
        if (HasLanded()) {
            SettleOnGround();
            if (row->landing < 0) {
                SetAction(10);
                return true;
            }
            SelectSequence(row->landing);
            if (row->landingClearsAir) airActionCount = 0;
            return true;
        }
    }
    if (SpellBeforeStep()) return true;
    if (AdvanceFrame()) {
        SetAction(row->end);
        return true;
    }
    if (EnteredFrame(row->declareSeq, row->declareFrame)) {
        if (actionId == 651) {
            floatWork1 = speedX;
            flightAngle = speedY;
        }
        if (row->clearFirst || actionId == 651) ClearVelocity();
        if (actionId == 619) {
            SpellDeclare(x - 16.0f * facing, y + 100.0f);
        } else {
            SpellDeclare(AnchorStageX(), AnchorStageY());
        }
    }
    SpellAfterStep();
    return true;
}

bool Ulmeth::SpellBeforeStep() {
    const int16_t s = sequenceIndex;
    const int32_t t = actionTicks;
    switch (actionId) {
        case 600:
            if ((s == 3 && t >= 60) || (s == 4 && t >= 40)) NextSequence();
            return false;
        case 602:
        case 652:
            if (s == 2) {
                flightAngle *= 0.92f;
                if (t >= 25) NextSequence();
            }
            return false;
        case 603:
        case 653: {
            const int16_t phase = actionId == 603 ? 3 : 1;
            if (s != phase) return false;
            FountainStep();
            if (t >= 180) {
                NextSequence();
                if (actionId == 653) gravity = 0.5f;
            }
            return false;
        }
        case 604:
            ReleaseHold(2);
            if (s == 0 && frameIndex == 2 && frameTimer >= 10) NextSequence();
            return false;
        case 605:
        case 655:
        case 606:
            if (s == 1 && t >= 150) NextSequence();
            return false;
        case 608: return CaptureStep();
        case 609:
        case 659:
            if (s == 3) {
                if (damageTally <= 1000) armourFactor = 0.0f;
                if (t % 40 == 0) SpellObject(859, x, y - AnchorY(), -1, {0.0f, 0.0f, 5.0f});
                if (t >= 180) NextSequence();
            } else if (s == 4 && t >= 40) {
                NextSequence();
            }
            return false;
        case 612: HealStep(); return false;
        case 619:
            if ((s == 1 && t >= 45) || (s == 4 && t >= 90) || (s == 5 && t >= 40)) NextSequence();
            return false;
        case 651: BarrageStep(); return false;
        case 657: StarfallStep(); return false;
        default: return false;
    }
}

void Ulmeth::SpellAfterStep() {
    const float f = static_cast<float>(facing);
    switch (actionId) {
        case 600:
            if (EnteredFrame(2, 1)) {
                SpellObject(850, AnchorStageX(), AnchorStageY(), 1, {0.0f, 0.0f, 3.0f});
                SpawnEffect(3, AnchorStageX(), AnchorStageY(), facing, 1);
            }
            if (EnteredSequence(3)) {
                PlayCharacterSe(100);
                SpellObject(850, x, y - AnchorY(), 1, {0.0f, 0.0f, 0.0f});
            }
            break;
        case 602:
        case 652: ClosingWallsStep(); break;
        case 603:
        case 653:
            if (EnteredSequence(actionId == 603 ? 3 : 1)) actionWork2 = 18;
            break;
        case 604:
            if (EnteredSequence(3)) {
                Launch(2.0f, 8.5f, 0.4f);
            }
            if (EnteredFrame(3, 1)) {
                PlayCharacterSe(102);
                for (float a : {-10.0f, -35.0f, -60.0f})
                    SpellObject(854, AnchorStageX(), AnchorStageY(), 1, {a, 17.5f, 0.0f, 3.0f});
            }
            break;
        case 654:
            if (EnteredFrame(0, 1)) {
                Launch(2.0f, 17.5f, 0.75f);
            }
            if (EnteredFrame(2, 2)) {
                PlayCharacterSe(102);
                if (speedX > -3.0f) speedX = std::max(speedX - 3.0f, -3.0f);
                speedY = 8.5f;
                gravity = 0.5f;
                for (float a : {75.0f, 50.0f, 25.0f})
                    SpellObject(854, AnchorStageX(), AnchorStageY(), 1, {a, 17.5f, 0.0f, 3.0f});
            }
            break;
        case 605:
        case 655:
            if ((actionId == 605 && EnteredFrame(0, 5)) ||
                (actionId == 655 && EnteredSequence(1))) {
                SpellObject(855, facing > 0 ? -200.0f : 1480.0f, y, 1, {0.0f, 0.0f, 5.0f});
                PlayCharacterSe(111);
            }
            break;
        case 606:
            if (EnteredFrame(0, 5)) {
                PlayCharacterSe(110);
                SpellObject(856, x + 150.0f * f, y, 1, {0.0f, 0.0f, 9.0f});
            }
            break;
        case 608:
            if (EnteredFrame(0, 8)) {
                for (int32_t i = 0; i < 20; ++i) {
                    const float a = 18.0f * static_cast<float>(i) + RandomFloat(10);
                    const float v = 4.0f + 0.1f * RandomFloat(120);
                    SpellObject(858, x + 20.0f * f, y, SinDeg(-a) > 0.0f ? -1 : 1, {a, v, 1.0f});
                }
                PlayCharacterSe(112);
            }
            if (EnteredSequence(1)) SpellObject(858, x + 20.0f * f, y, -1, {0.0f, 0.0f, 0.0f});
            // Sequence 3 reached by the animation: nothing was caught.
            if (EnteredSequence(3)) SetAction(0);
            break;
        case 609:
        case 659:
            if (EnteredFrame(2, 1)) {
                PlayCharacterSe(108);
                const float h = actionId == 609 ? 187.0f : 129.0f;
                SpellObject(859, AnchorStageX(), AnchorStageY(), 1,
                            {x + 350.0f * f, y + h, 0.0f, -10.0f});
                SpellObject(859, AnchorStageX(), AnchorStageY(), 1,
                            {x - 350.0f * f, y + h, 0.0f, 20.0f});
            }
            break;
        case 619:
            if (EnteredFrame(0, 5)) {
                SpellObject(869, x + 100.0f * f, y + 105.0f, 1, {0.0f, 0.0f, 11.0f});
                PlayCharacterSe(10);
                ++actionWork2;
            }
            if (EnteredSequence(4)) SpellObject(990, x - 80.0f * f, y + 130.0f, 1, {});
            break;
        case 651:
            if (EnteredFrame(0, 6)) {
                speedX = floatWork1;
                speedY = flightAngle;
            }
            if (EnteredFrame(0, 7)) {
                PlayCharacterSe(101);
                actionWork1 = 1;
                actionTicks = 0;
                gravity = 0.05f;
                speedY = 1.0f;
                ClampOpponentAngle(20.0f, -20.0f);
            }
            break;
        case 657:
            if (EnteredFrame(0, 4)) {
                speedX = floatWork1;
                speedY = flightAngle;
            }
            if (EnteredSequence(1)) strikeInvulnerability = 12;
            break;
        default: break;
    }
}

void Ulmeth::SpellObject(int16_t id, float px, float py, int8_t l, std::initializer_list<float> p) {
    SpawnObjectWith(id, px, py, facing, l, p, 4);
}

void Ulmeth::FountainStep() {
    const int32_t t = actionTicks;
    if (t % 4 == 0 && actionWork2 > 0) {
        PlayCharacterSe(23);
        const float p = floatWork1;
        const float ax = AnchorStageX();
        const float ay = AnchorStageY();
        const float a0 = 2.0f * CosDeg(RandomFloat(3) + 33.0f * p) + 1.0f;
        const float b0 = 3.0f * CosDeg(RandomFloat(3) + 44.0f * p) + 15.0f;
        SpawnObjectWith(853, ax, ay, facing, 1, {a0, b0, 0.0f}, 4);
        const float a1 = 2.0f * CosDeg(RandomFloat(3) + 33.0f * p + 90.0f) + 1.0f;
        const float b1 = 3.0f * CosDeg(RandomFloat(3) + 44.0f * p + 90.0f) + 15.0f;
        SpawnObjectWith(853, ax, ay, static_cast<int8_t>(-facing), 1, {a1, b1, 0.0f}, 4);
        --actionWork2;
        floatWork1 += 1.0f;
    }
    if (t % 3 == 0 && actionWork2 > 0) {
        PlayCharacterSe(23);
        const float q = flightAngle;
        const float ax = AnchorStageX();
        const float ay = AnchorStageY();
        const float a0 = 2.0f * CosDeg(RandomFloat(3) + 33.0f * q - 90.0f) + 1.0f;
        const float b0 = 6.0f * CosDeg(RandomFloat(3) + 44.0f * q - 90.0f) + 18.0f;
        SpawnObjectWith(853, ax, ay, facing, 1, {a0, b0, 4.0f}, 4);
        const float a1 = 2.0f * CosDeg(RandomFloat(3) + 33.0f * q) + 1.0f;
        const float b1 = 6.0f * CosDeg(RandomFloat(3) + 44.0f * q) + 18.0f;
        SpawnObjectWith(853, ax, ay, static_cast<int8_t>(-facing), 1, {a1, b1, 4.0f}, 4);
        flightAngle += 1.0f;
    }
}

void Ulmeth::ClosingWallsStep() {
    const float f = static_cast<float>(facing);
    if (EnteredSequence(2)) {
        ShakeCamera(8.0f);
        SpawnObjectWith(852, x - f * floatWork1, -350.0f, facing, 1, {0.0f, 0.0f, 0.0f}, 4);
        SpawnObjectWith(852, x + f * floatWork1, 350.0f, static_cast<int8_t>(-facing), 1,
                        {0.0f, 0.0f, 0.0f}, 4);
        PlayCharacterSe(105);
    }
    if (EnteredFrame(3, 1)) {
        PlayCharacterSe(106);
        SpellObject(852, x, y - AnchorY(), 1, {0.0f, 0.0f, 3.0f});
    }
    // After the impact the counter runs on; at 30 the walls part.
    if (actionWork1 >= 1 && actionWork1 < 30 && ++actionWork1 == 30) SelectSequence(5);
    if ((sequenceIndex == 3 && frameIndex >= 1) || sequenceIndex == 4) {
        floatWork1 -= 25.0f;
        if (floatWork1 <= 0.0f) {
            floatWork1 = 0.0f;
            if (actionWork1 == 0) {
                actionWork1 = 1;
                WallImpact();
            }
        }
    }
}

void Ulmeth::WallImpact() {
    ShakeCamera(12.0f);
    PlayCharacterSe(107);
    SpellObject(852, x, 150.0f, 1, {0.0f, 0.0f, 2.0f});
    for (int32_t i = 0; i < 10; ++i) {
        const float a = 36.0f * static_cast<float>(i) + RandomFloat(20);
        const float v = 20.0f + RandomFloat(5);
        SpellObject(852, x, y, SinDeg(a) >= 0.0f ? -1 : 1, {a, v, 7.0f});
    }
    const auto rock = [this](float a, float side) {
        const float v = 35.0f + RandomFloat(6);
        const float px = x + side * 100.0f * CosDeg(-a);
        const float py = y + 20.0f * SinDeg(-a) - 150.0f;
        SpawnObjectWith(852, px, py, static_cast<int8_t>(side), SinDeg(-a) >= 0.0f ? -1 : 1,
                        {a, v, 4.0f}, 4);
    };
    for (int32_t i = 0; i < 2; ++i) rock(-40.0f - RandomFloat(30), 1.0f);
    rock(40.0f + RandomFloat(30), 1.0f);
    for (int32_t i = 0; i < 2; ++i) rock(-40.0f - RandomFloat(30), -1.0f);
}

bool Ulmeth::CaptureStep() {
    if (sequenceIndex == 1) {
        if (actionWork1 == 1 && target) {
            SelectSequence(3);
            actionWork2 = 60;
            actionWork3 = 150;
            SpawnObjectWith(1251, 0.0f, 0.0f, 1, -2, {15.0f, 150.0f, 254.0f, 0.0f}, 4);
            SpawnObjectWith(858, target->x, target->GetGroundHeight(), 1, 1, {0.0f, 0.0f, 6.0f}, 4);
            SpawnObjectWith(858, target->x, target->y, 1, 2, {0.0f, 0.3f, 5.0f}, 4);
            target->shadow = 0;
            target->snapToGround = 0;
            target->SetAction(100);
            target->ClearVelocity();
            return true;
        }
        if (actionTicks >= 150) NextSequence();
        return false;
    }
    if (sequenceIndex != 3 || !target) return false;
    Character& o = *target;
    const int32_t t = actionTicks;
    if (t % 6 == 0) o.y -= 1.0f;
    switch (t) {
        case 60:
        case 65: {
            if (t == 60) PlayCharacterSe(113);
            const float side = t == 60 ? -1.0f : 1.0f;
            const float scale = 0.3f + 0.01f * RandomFloat(40);
            const float px = o.x + side * (150.0f + RandomFloat(40));
            const float py = y + 30.0f + RandomFloat(25);
            SpawnObjectWith(858, px, py, static_cast<int8_t>(-side), 1, {0.0f, scale, 2.0f}, 4);
            break;
        }
        case 70:
        case 75: {
            const float side = t == 70 ? 1.0f : -1.0f;
            const float scale = 0.7f + 0.01f * RandomFloat(30);
            const float px = o.x + side * (250.0f + RandomFloat(40));
            const float py = y + 10.0f + RandomFloat(20);
            SpawnObjectWith(858, px, py, static_cast<int8_t>(-side), 1, {0.0f, scale, 2.0f}, 4);
            break;
        }
        case 150: SpawnObjectWith(1251, 0.0f, 0.0f, 1, 2, {15.0f, 150.0f, 254.0f, 0.0f}, 4); break;
        default: break;
    }
    if (t >= 170 && t <= 285 && t % 4 == 0) {
        PlaySystemSe(3);
        const int32_t effect = RandomInt(100) <= 50 ? 8 : 12;
        const float ex = o.x + 100.0f - RandomFloat(200);
        const float ey = o.y + RandomFloat(200);
        SpawnEffect(effect, ex, ey, facing, 1);
        DamageOpponent(10, 999.0f, 1, 1);
    }
    if (t == 300) {
        PlayCharacterSe(114);
        SpawnObjectWith(1250, 0.0f, 0.0f, 1, 3, {254.0f, 10.0f, 6.0f, 0.0f}, 4);
        o.recoveryDelay = 6000;
        o.limit = 100;
        o.y = o.GetGroundHeight() + 20.0f;
        o.knockBackX = 5.0f;
        o.knockBackY = 17.5f;
        o.SetAction(71);
        SpawnEffect(4, o.x, o.y + 100.0f, facing, 1);
        DamageOpponent(weather == 1 ? 6250 : 5000, 850.0f, 1, 1);
        SelectSequence(4);
        o.snapToGround = 1;
        o.shadow = 1;
        return true;
    }
    return false;
}

void Ulmeth::HealStep() {
    if (sequenceIndex <= 2) {
        y = GetGroundHeight();
    } else {
        StartFallIfUnsupported();
    }
    if (sequenceIndex != 1) return;
    const int32_t t = actionTicks;
    if (t >= 320) {
        NextSequence();
        contactState = 1;
        return;
    }
    if (t > 250) return;
    health = static_cast<int16_t>(health > 9988 ? 10000 : health + 12);
    if (t % 120 == 0) PlayCharacterSe(104);
    const int32_t m = t % 80;
    if (m == 15 || m == 30 || m == 45) {
        SpawnObjectWith(862, x, y, 1, 1, {0.0f, 20.0f * floatWork1, 0.0f}, 4);
        floatWork1 += 1.0f;
    }
    if (t % 50 == 0) {
        const float a = RandomFloat(360);
        SpellObject(862, x, y, 1, {a, 1.0f + 0.1f * RandomFloat(10), 1.0f});
    }
}

void Ulmeth::UpdateLeapSpell() {
    ShowSpellBackground(0, 2);
    // Grounded until the leap of frame 6 (a gravity left by the action
    // before would otherwise land it at once); its landing sequence is 2.
    const bool airborne = sequenceIndex != 2 && !(sequenceIndex == 0 && frameIndex < 6);
    if (airborne) {
        speedY -= gravity;
        if (LandIntoSequence(2)) return;
    } else {
        StartFallIfUnsupported();
    }
    if (sequenceIndex == 1 && actionTicks >= 20) {
        SetAction(9);
        return;
    }
    if (AdvanceFrame()) {
        SetAction(0);
        return;
    }
    const float f = static_cast<float>(facing);
    if (EnteredFrame(0, 3)) {
        speedX = speedY = gravity = 0.0f;
        SpellDeclare(x - 46.0f * f, y + 150.0f);
    }
    if (EnteredFrame(0, 6)) {
        PlayCharacterSe(7);
        HopBack();
        SpellObject(863, x + 30.0f * f, y + 62.0f, 1, {0.0f, 0.0f, 1.0f, 0.0f});
    }
}

void Ulmeth::BarrageStep() {
    if (actionWork1 >= 1 && actionWork1 <= 60 && y > GetGroundHeight()) {
        if (actionWork1 % 2 == 1) {
            const float a = aimAngle + 15.0f * SinDeg(10.0f * static_cast<float>(actionTicks));
            SpellObject(851, AnchorStageX(), AnchorStageY(), 1, {a, 25.0f, 0.0f});
        }
        ++actionWork1;
    }
    if (sequenceIndex == 1) {
        if (actionTicks % 2 == 0) speedX = std::max(speedX - 2.0f, -2.0f);
        if (actionTicks >= 90) {
            NextSequence();
            gravity = 0.5f;
        }
    }
}

void Ulmeth::StarfallStep() {
    if (sequenceIndex != 1) return;
    const int32_t t = actionTicks;
    if (t % 3 == 0 && actionWork1 <= 40) {
        if (t % 6 == 0) PlayCharacterSe(103);
        const float s = 8.0f + 0.1f * RandomFloat(20);
        const float ft = static_cast<float>(t);
        const float ax = AnchorStageX();
        const float ay = AnchorStageY();
        const auto place = [&](float a, float speed, float kind, int8_t l) {
            SpawnObjectWith(857, ax + facing * 100.0f * CosDeg(-a), ay + 100.0f * SinDeg(-a),
                            facing, l, {a, speed, kind, 6.0f * ft}, 4);
        };
        for (float base :
             {20.0f * SinDeg(6.0f * ft) - 30.0f, 20.0f * SinDeg(-6.0f * ft) - 150.0f,
              20.0f * SinDeg(6.0f * ft) + 60.0f, 20.0f * SinDeg(-6.0f * ft) + 120.0f}) {
            place(base + RandomFloat(5) - 2.0f, s, 0.0f, 1);
        }
        if (t % 30 == 0) place(RandomFloat(360), 0.0f, 3.0f, -1);
        ++actionWork1;
    }
    if (t >= 130) {
        gravity = 0.5f;
        NextSequence();
    }
}

void Ulmeth::UpdateScatterThrow() {
    ThrowScatterKnife(actionWork1, 807, 801);
    if (AdvanceFrame()) {
        SetAction(0);
        return;
    }
    if (EnteredFrame(5)) actionWork1 = 1;
}

void Ulmeth::UpdateGuardCard() {
    StartFallIfUnsupported();
    MomentumBrake(0.5f);
    if (AdvanceFrame()) {
        SetAction(0);
        return;
    }
    if (EnteredFrame(4)) {
        SpellObject(989, x, y, 1, {0.0f, 0.0f, 1.0f});
        ShakeCamera(3.0f);
        PlayCharacterSe(10);
    }
    if (frameIndex == 5 && frameTimer == 0) {
        PlaySystemSe(29);
        keepMomentum = 0;
    }
}
