// Drenna's spell cards: knife volleys and bursts, and the two that bend
// time — a slowed time (601) and a time stop (604), which outlive the card
// in her update prologue. Each declares once, on its own frame.
#include "battle/SpellDeclaration.h"
#include "engine/MathUtil.h"
#include "fighters/drenna/Drenna.h"

namespace {

// The cards built; the others are left out of the decision.
constexpr int16_t kBuiltCards[] = {600, 601, 603, 604, 606, 609, 656};
// The fixed stage point of the time backdrops.
constexpr float kBackdropX = 640.0f;
constexpr float kBackdropY = 480.0f;
constexpr int16_t kSlowTimeFrames = 300;
constexpr int16_t kTimeStopFrames = 300;

}  // namespace

bool Drenna::SpellCardBuilt(int32_t action) {
    for (int16_t a : kBuiltCards)
        if (a == action) return true;
    return false;
}

// A time effect still running from an earlier card ends with the new one.
void Drenna::Declare(float ex, float ey) {
    StopTime(kSpellDeclareStopFrames);
    timeStopTimer = 0;
    slowTimeTimer = 0;
    PlaySystemSe(23);
    SpawnEffect(115, x + facing * ex, y + ey, facing, 1);
    UseHandCard(0, 0, kSpellDeclareBannerFrames);
    CutWeatherTimerOnSkillUse();
    AdvanceWeatherForecast();
}

bool Drenna::StartSpellCard() {
    switch (actionId) {
        case 600:
            contactState = 1;
            ClearVelocity();
            return true;
        case 601:
            actionWork1 = actionWork2 = 0;
            contactState = 0;
            ClearVelocity();
            return true;
        case 603:
        case 604:
        case 609:
            actionWork1 = actionWork2 = 0;
            contactState = 1;
            ClearVelocity();
            return true;
        case 606:
        case 656:
            ClearVelocity();
            keepMomentum = 0;
            return true;
        default: return false;
    }
}

bool Drenna::UpdateSpellCard() {
    const int16_t id = actionId;
    if (!SpellCardBuilt(id)) return false;
    if (id != 656 && StartFallIfUnsupported()) return true;
    ShowSpellBackground(5, 2);
    switch (id) {
        case 600: UpdateCard600(); break;
        case 601: UpdateCard601(); break;
        case 603: UpdateCard603(); break;
        case 604: UpdateCard604(); break;
        case 606: UpdateCard606(false); break;
        case 609: UpdateCard609(); break;
        case 656: UpdateCard606(true); break;
        default: break;
    }
    return true;
}

void Drenna::UpdateCard600() {
    if (sequenceIndex == 1) {
        const int32_t el = actionTicks;
        if (el >= 36) {
            NextSequence();
            return;
        }
        if (el % 2 == 0 && el < 31) {
            for (float base : {90.0f, 270.0f}) {
                const float a = base + 12.0f * el;
                Spawn(850, x + facing * CosDeg(-a) * 100.0f, y + 150.0f + SinDeg(-a) * 100.0f,
                      facing, 1, a, 15.0f, 0.0f, 4, 90.0f);
            }
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Entered(0, 3)) Declare(-23.0f, 158.0f);
    if (Begins(1)) PlayCharacterSe(50);
}

void Drenna::UpdateCard601() {
    if (sequenceIndex == 4 && actionTicks >= 45) NextSequence();
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Begins(2)) Declare(26.0f, 88.0f);
    if (Begins(4)) {
        Spawn(851, kBackdropX, kBackdropY, 1, -2, 0.0f, 0.0f, 0.0f);
        PlayCharacterSe(52);
        slowTimeTimer = kSlowTimeFrames;
    }
}

void Drenna::UpdateCard603() {
    if (sequenceIndex == 1 && actionTicks >= 61) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Entered(0, 3)) Declare(-23.0f, 158.0f);
    if (Begins(1)) {
        PlayCharacterSe(51);
        for (int32_t i = 0; i < 12; ++i) {
            const float a = 30.0f * i + 15.0f;
            Spawn(853, x + facing * CosDeg(-a) * 20.0f, y + 150.0f + SinDeg(-a) * 20.0f, facing, 1,
                  a, 15.0f, 0.0f, 4, static_cast<float>(60 + 4 * i));
        }
    }
}

void Drenna::UpdateCard604() {
    if (sequenceIndex == 1 && actionTicks >= 60) {
        Declare(26.0f, 88.0f);
        NextSequence();
    }
    if (sequenceIndex == 4 && actionTicks >= 45) NextSequence();
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Begins(4)) {
        Spawn(854, kBackdropX, kBackdropY, 1, -2, 0.0f, 0.0f, 0.0f);
        PlayCharacterSe(53);
        StopTime(kSpellDeclareStopFrames);
        timeStopTimer = kTimeStopFrames;
    }
}

// 606 on the ground, 656 in the air (it falls and lands into sequence 3).
void Drenna::UpdateCard606(bool air) {
    if (sequenceIndex == 1 && actionTicks >= 37) {
        NextSequence();
        return;
    }
    if (air && sequenceIndex <= 2) {
        GravityStep();
        if (HasLanded()) {
            ClearVelocity();
            y = GetGroundHeight();
            SelectSequence(3);
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (air && Begins(3)) {
        SetAction(9);
        return;
    }
    if (Entered(0, 3)) Declare(-23.0f, 158.0f);
    if (Entered(0, 8)) {
        if (!air) PlayCharacterSe(15);
        for (int32_t i = 0; i < 30; ++i) {
            const float a = 12.0f * i;
            Spawn(856, x + facing * CosDeg(-a) * 100.0f, y + 150.0f + SinDeg(-a) * 100.0f, facing,
                  1, a, 6.0f, 0.0f);
        }
    }
    if (air && Entered(2, 1)) gravity = 0.5f;
}

// Ten clock faces out and ten slower ones between them, each holding the
// opponent while it is near; three sparks and a flash with them.
void Drenna::UpdateCard609() {
    if ((sequenceIndex == 1 && actionTicks >= 40) || (sequenceIndex == 4 && actionTicks >= 45))
        NextSequence();
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (Begins(2)) Declare(26.0f, 88.0f);
    if (!Begins(4)) return;
    for (int32_t i = 0; i < 10; ++i) Spawn(859, x, y + 130.0f, 1, -1, 36.0f * i, 25.0f, 0.0f);
    for (int32_t i = 0; i < 10; ++i)
        Spawn(859, x, y + 130.0f, 1, -1, 36.0f * i + 18.0f, 10.0f, 0.0f);
    const float a = static_cast<float>(RandomInt(360));
    Spawn(859, x, y + 130.0f, 1, 1, a, 15.0f, 4.0f);
    Spawn(859, x, y + 130.0f, 1, 1, a, 15.0f, 5.0f);
    Spawn(859, x, y + 130.0f, 1, 1, a, -15.0f, 6.0f);
    SpawnEffect(128, x + facing * 200.0f, y, facing, -1);
    PlayCharacterSe(53);
}
