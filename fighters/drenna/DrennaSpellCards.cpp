// Drenna's spell cards: knife volleys and bursts, and the two that bend
// time — a slowed time (601) and a time stop (604), which outlive the card
// in her update prologue. Each declares once, on its own frame.
#include "battle/SpellDeclaration.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/drenna/Drenna.h"

namespace {

// The cards built; the others are left out of the decision.
constexpr int16_t kBuiltCards[] = {600, 601, 602, 603, 604, 605, 606,
                                   607, 608, 609, 610, 611, 612, 656};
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
        case 600: StartInPlace(1); return true;
        case 601:
        case 602:
        case 605:
        case 607:
            actionWork1 = actionWork2 = 0;
            StartInPlace();
            return true;
        case 603:
        case 604:
        case 608:
        case 609:
        case 610:
            actionWork1 = actionWork2 = 0;
            StartInPlace(1);
            return true;
        case 606:
        case 656: StopDroppingMomentum(); return true;
        case 611:
            actionWork2 = 0;
            floatWork1 = 0.0f;
            StartInPlace(1);
            return true;
        case 612:
            StartInPlace(1);
            HoldFlag() = 1;
            return true;
        // These two run in the common handler after their own start.
        case 613: StartHeld(); return true;
        case 615:
            StartStillContact();
            HoldFlag() = 1;
            return true;
        default: return false;
    }
}

bool Drenna::UpdateSpellCard() {
    const int16_t id = actionId;
    if (!SpellCardBuilt(id)) return false;
    const bool floats = id == 602 || id == 605 || id == 607;
    const bool fallCheck = floats ? sequenceIndex == 0 || sequenceIndex == 4 : id != 656;
    if (fallCheck && StartFallIfUnsupported()) return true;
    ShowSpellBackground(5, 2);
    switch (id) {
        case 600: UpdateCard600(); break;
        case 601: UpdateCard601(); break;
        case 602:
        case 605:
        case 607: UpdateFloatingCard(); break;
        case 603: UpdateCard603(); break;
        case 604: UpdateCard604(); break;
        case 606: UpdateCard606(false); break;
        case 608:
        case 610: UpdateThrowCard(); break;
        case 609: UpdateCard609(); break;
        case 611: UpdateCard611(); break;
        case 612: UpdateCard612(); break;
        case 656: UpdateCard606(true); break;
        default: break;
    }
    return true;
}

void Drenna::UpdateCard600() { drenna_steps::KnifeCircle(*this); }

void Drenna::UpdateCard601() {
    if (sequenceIndex == 4 && actionTicks >= 45) NextSequence();
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(2)) Declare(26.0f, 88.0f);
    if (EnteredSequence(4)) {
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
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 3)) Declare(-23.0f, 158.0f);
    if (EnteredSequence(1)) {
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
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(4)) {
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
        if (FallIntoSequence(3)) return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (air && EnteredSequence(3)) {
        SetAction(9);
        return;
    }
    if (EnteredFrame(0, 3)) Declare(-23.0f, 158.0f);
    if (EnteredFrame(0, 8)) {
        if (!air) PlayCharacterSe(15);
        for (int32_t i = 0; i < 30; ++i) {
            const float a = 12.0f * i;
            Spawn(856, x + facing * CosDeg(-a) * 100.0f, y + 150.0f + SinDeg(-a) * 100.0f, facing,
                  1, a, 6.0f, 0.0f);
        }
    }
    if (air && EnteredFrame(2, 1)) gravity = 0.5f;
}

// Ten clock faces out and ten slower ones between them, each holding the
// opponent while it is near; three sparks and a flash with them.
void Drenna::UpdateCard609() {
    if ((sequenceIndex == 1 && actionTicks >= 40) || (sequenceIndex == 4 && actionTicks >= 45))
        NextSequence();
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(2)) Declare(26.0f, 88.0f);
    if (!EnteredSequence(4)) return;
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

// 602, 605 and 607 float up slowly while they throw, every fourth tick (602:
// swirling blades, 605: blades from behind and ahead) or every second (607:
// a rain of knives), then fall and land into sequence 4.
void Drenna::UpdateFloatingCard() {
    const int16_t id = actionId;
    if (sequenceIndex == 1) {
        const int32_t el = actionTicks;
        if (id == 607) {
            if (el % 2 == 0) {
                const float a = static_cast<float>(RandomInt(60)) - 30.0f;
                const bool fast = el % 10 == 0;
                const float speed =
                    static_cast<float>(RandomInt(50)) * 0.1f + (fast ? 15.0f : 10.0f);
                if (fast) PlayCharacterSe(2);
                Spawn(857, x + facing * (CosDeg(-a) * 200.0f - 100.0f),
                      y + 110.0f + SinDeg(-a) * 200.0f, facing, 1, a, speed, fast ? 1.0f : 0.0f);
            }
        } else if (el % 4 == 0) {
            const float bx = x + facing * 60.0f;
            if (id == 602) {
                Spawn(852, bx, y + 130.0f, facing, 1, 0.0f, 0.0f, 0.0f);
                Spawn(852, bx, y + 130.0f, facing, 1, 0.0f, 0.0f, 1.0f);
            } else {
                Spawn(855, bx, y + 130.0f, facing, 1, 0.0f, 0.0f, 0.0f);
                const float high = 300.0f - static_cast<float>(RandomInt(400));
                Spawn(855, x - facing * 640.0f, y + high, facing, 1, 0.0f, 0.0f, 1.0f);
                Spawn(855, bx, y + 130.0f, facing, 1, 0.0f, 0.0f, 2.0f);
            }
            PlayCharacterSe(54);
        }
        if (el >= 91) NextSequence();
    }
    if (sequenceIndex == 2 || sequenceIndex == 3) {
        if (FallIntoSequence(4)) return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 4)) Declare(30.0f, 85.0f);
    if (EnteredSequence(1)) {
        if (id == 602) strikeInvulnerability = 12;
        speedX = 0.5f;
        speedY = id == 602 ? 1.0f : 0.9f;
        gravity = 0.5f;
    }
}

// 608 sends a ricochet knife (steep while the stick is held up or down),
// 610 a bouncing knife that ends in an aimed one.
void Drenna::UpdateThrowCard() {
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(0, 3)) Declare(-35.0f, 155.0f);
    if (!EnteredFrame(0, 6)) return;
    if (actionId == 608)
        Spawn(858, x + facing * 100.0f, y + 110.0f, facing, 1, stickY != 0 ? 88.0f : 2.0f, 100.0f,
              0.0f, 4, 14.0f);
    else
        Spawn(860, x + facing * 100.0f, y + 110.0f, facing, 1, 2.0f, 150.0f, 0.0f);
    PlayCharacterSe(15);
}

// A short time stop in which seven pairs of knife emitters fan out.
void Drenna::UpdateCard611() {
    if (sequenceIndex == 4) {
        const int32_t n = TruncToInt32(floatWork1);
        if (actionTicks % 2 == 0 && n < 7) {
            for (float side : {1.0f, -1.0f}) {
                const float a = side * (25.0f * n - 80.0f);
                Spawn(861, x + facing * (CosDeg(-a) * 100.0f - 200.0f),
                      y + 100.0f + SinDeg(-a) * 100.0f, facing, 1, a, 10.0f, 3.0f, 4, 2.0f * side);
            }
            floatWork1 = static_cast<float>(n + 1);
        }
        if (actionTicks >= 60) NextSequence();
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(2)) Declare(26.0f, 88.0f);
    if (EnteredSequence(4)) {
        Spawn(854, kBackdropX, kBackdropY, 1, -2, 0.0f, 0.0f, 0.0f);
        PlayCharacterSe(53);
        StopTime(60);
        timeStopTimer = 60;
    }
}

// The knife that plants a clock on the opponent it strikes; the declaration
// and the throw come from the hand's anchor point.
void Drenna::UpdateCard612() {
    if (AdvanceInto(kActionStand)) return;
    const bool declare = EnteredFrame(0, 6);
    const bool thrown = EnteredFrame(0, 12);
    if (!declare && !thrown) return;
    const AnchorPoint anchor = attackFrame ? attackFrame->anchorPoints[0] : AnchorPoint{};
    const float ax = static_cast<float>(anchor.x);
    const float ay = -static_cast<float>(anchor.y);
    if (declare) Declare(ax, ay);
    if (thrown) {
        Spawn(862, x + facing * ax, y + ay, facing, 1, 0.0f, 40.0f, 7.0f);
        PlayCharacterSe(15);
    }
}
