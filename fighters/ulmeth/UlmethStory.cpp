// Ulmeth's story actions 710..797: the card-driven patterns, the opening
// that declares the phase, the way into the final timed phase and its
// volleys, and the scripted moves of the scenes. Their objects are
// 900..949 (UlmethStoryObjects.cpp).
#include <algorithm>
#include <cmath>

#include "battle/ActionTable.h"
#include "battle/MusicSeam.h"
#include "battle/ShellSeamCalls.h"
#include "engine/MathUtil.h"
#include "fighters/ulmeth/Ulmeth.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;

int32_t Level() { return MatchLevel(); }

}  // namespace

bool Ulmeth::StartStoryAction() {
    switch (actionId) {
        case 710:
        case 711:
        case 720:
        case 730:
        case 731:
        case 740:
        case 741:
        case 742: StartInPlace(); return true;
        case 772:
            actionWork1 = 0;
            floatWork1 = 0.0f;
            ClearVelocity();
            return true;
        case 797: return StartTumbleEntrance();
        default: return false;
    }
}

bool Ulmeth::UpdateStoryAction() {
    static constexpr ActionRow<Ulmeth> kRows[] = {
        {710, 710, &Ulmeth::UpdateClosingPairs},  {711, 711, &Ulmeth::UpdateClosingAcross},
        {720, 720, &Ulmeth::UpdateOrbFlight},     {730, 731, &Ulmeth::UpdateOrbitingDrops},
        {740, 740, &Ulmeth::UpdateStomp},         {741, 741, &Ulmeth::UpdateStompAgain},
        {742, 742, &Ulmeth::UpdateLastHop},       {750, 750, &Ulmeth::UpdateFinalStart},
        {751, 751, &Ulmeth::UpdateHueVolleys},    {758, 758, &Ulmeth::UpdatePhaseOver},
        {759, 759, &Ulmeth::UpdateReposition},    {770, 770, &Ulmeth::UpdateOpening},
        {772, 772, &Ulmeth::UpdateIntoFinal},     {773, 773, &Ulmeth::UpdateFinalEntry},
        {780, 780, &Ulmeth::UpdateScriptedMoves}, {788, 788, &Ulmeth::UpdateScriptedStrike},
        {795, 795, &Ulmeth::UpdateScriptedFall},  {797, 797, &Ulmeth::UpdateDashAndHop},
    };
    return RunActionRow(*this, kRows);
}

void Ulmeth::ChargeSparks(int32_t limit) {
    if (actionTicks % 2 != 0 || actionTicks > limit) return;
    const float a = RandomFloat(360);
    const float d = 200.0f + RandomFloat(400);
    const float s = RandomFloat(2);
    const float px = x + facing * (CosDeg(-a) * d + AnchorX());
    const float py = y - AnchorY() + SinDeg(-a) * d;
    SpawnObjectWith(970, px, py, facing, 1, {a, d, s}, 3);
}

bool Ulmeth::StoryGravityLands() {
    speedY -= gravity;
    return HasLanded();
}

bool Ulmeth::OpponentIdle() const {
    return target && (target->actionId == 0 || target->actionId == 700);
}

float Ulmeth::OwnHealthRatio() const {
    return maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) : 0.0f;
}

void Ulmeth::UpdateOpening() {
    if (AdvanceInto(0)) return;
    if (!EnteredFrame(0, 4)) return;
    // The declaration arms the phase's break and puts up its gauge and emblem.
    const int32_t emblem[3] = {FloatParameter(0.0f), FloatParameter(0.0f), FloatParameter(1.0f)};
    OpenStoryPhase(0, emblem, 3);
}

bool Ulmeth::ChargeStep() {
    if (sequenceIndex != 1) return false;
    ChargeSparks(actionWork1 - 30);
    if (actionTicks < actionWork1) return false;
    NextSequence();
    return true;
}

void Ulmeth::UpdateClosingPairs() {
    StartFallIfUnsupported();
    if (ChargeStep()) return;
    if (sequenceIndex == 3) {
        if (actionWork2 > 0) {
            if (actionTicks >= actionWork3) {
                --actionWork2;
                NextSequence();
                return;
            }
        } else if (actionTicks >= actionWork4) {
            SetAction(711);
            return;
        }
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        static constexpr int16_t kCharge[4] = {120, 90, 90, 90};
        static constexpr int16_t kPairs[4] = {2, 3, 4, 5};
        const int32_t l = Level();
        actionWork1 = kCharge[l];
        actionWork2 = kPairs[l];
        floatWork1 = l >= 2 ? 9.0f : 8.0f;
        actionWork3 = actionWork4 = 60;
    }
    if (EnteredSequence(3) && target) {
        ShakeCamera(8.0f);
        const float p = 320.0f + RandomFloat(180);
        const float f = static_cast<float>(facing);
        SpawnObjectWith(900, target->x - f * p, -300.0f, facing, 1, {0.0f, p, floatWork1, 40.0f},
                        4);
        SpawnObjectWith(900, target->x + f * p, -300.0f, static_cast<int8_t>(-facing), 1,
                        {0.0f, p, floatWork1, 40.0f}, 4);
        PlayCharacterSe(105);
    }
    if (EnteredSequence(5)) SelectSequence(2);
}

void Ulmeth::UpdateClosingAcross() {
    StartFallIfUnsupported();
    if (ChargeStep()) return;
    if (sequenceIndex == 3 && actionTicks >= actionWork3) {
        NextSequence();
        return;
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        actionWork1 = 120;
        actionWork3 = 180;
        floatWork1 = Level() >= 2 ? 11.0f : 10.0f;
        flightAngle = 10.0f;
    }
    if (EnteredSequence(3)) {
        ShakeCamera(8.0f);
        SpawnObjectWith(900, 0.0f, 0.0f, facing, 1, {0.0f, 640.0f, floatWork1, flightAngle}, 4);
        SpawnObjectWith(900, 1280.0f, 0.0f, static_cast<int8_t>(-facing), 1,
                        {0.0f, 640.0f, floatWork1, flightAngle}, 4);
        PlayCharacterSe(105);
    }
    if (EnteredSequence(5)) SelectSequence(2);
}

void Ulmeth::UpdateOrbFlight() {
    const int16_t s = sequenceIndex;
    if (s <= 2 || s == 8) StartFallIfUnsupported();
    if (s == 4 || s == 5) {
        ScaleVelocity(0.98f);
    }
    if ((s == 6 && frameIndex >= 3) || s == 7) {
        if (StoryGravityLands()) {
            SettleOnGround();
            SelectSequence(8);
            return;
        }
    }
    if (s == 1 || s == 5) {
        ChargeSparks(actionWork1 - 30);
        if (actionTicks >= actionWork1) {
            NextSequence();
            return;
        }
    }
    if (s == 3) {
        if (actionTicks % 8 == 0) PlayCharacterSe(31);
        if (actionTicks >= actionWork1) {
            TurnToOpponent();
            NextSequence();
            return;
        }
        speedY += floatWork4;
        speedX += floatWork3;
        speedY = std::min(speedY, 10.0f);
        speedX = std::clamp(speedX, -10.0f, 10.0f);
        if (y > 480.0f && speedY > 0.0f) speedY = -speedY;
        if (HasLanded()) speedY *= -0.5f;
        const int32_t wall = GetWallSide() * facing;
        if ((wall > 0 && speedX < 0.0f) || (wall < 0 && speedX > 0.0f)) {
            speedX = -speedX;
            floatWork3 = -floatWork3;
        }
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) actionWork1 = 60;
    if (EnteredSequence(3)) {
        floatWork3 = 0.01f * RandomFloat(20);
        floatWork4 = 0.02f + 0.01f * RandomFloat(10);
        actionWork1 = 240;
        SpawnObjectWith(910, AnchorStageX(), AnchorStageY(), facing, -1, {0.0f, 0.0f, 0.0f}, 3);
    }
    if (EnteredSequence(5)) {
        static constexpr float kOrbs[4] = {3, 3, 4, 5};
        static constexpr float kBounces[4] = {2, 6, 8, 10};
        actionWork1 = 180;
        floatWork1 = kOrbs[Level()];
        flightAngle = kBounces[Level()];
    }
    if (EnteredFrame(6, 2)) {
        ClampOpponentAngle(85.0f, 45.0f);
        PlayCharacterSe(102);
        const int32_t count = static_cast<int32_t>(floatWork1);
        for (int32_t i = 0; i < count; ++i) {
            const float angle =
                aimAngle + 30.0f * (static_cast<float>(i) - (floatWork1 - 1.0f) / 2.0f);
            const float px = x + facing * (CosDeg(-angle) * 80.0f + AnchorX());
            const float py = y - AnchorY() + SinDeg(-angle) * 80.0f;
            SpawnObjectWith(911, px, py, facing, -1, {angle, 7.0f, 0.0f, flightAngle}, 4);
        }
        gravity = 0.25f;
        speedX = -3.0f;
        speedY = 10.0f;
    }
}

void Ulmeth::UpdateOrbitingDrops() {
    const bool first = actionId == 730;
    if (actionTicks == 0 && frameTimer == 0 && frameIndex == 0 && sequenceIndex == 0) {
        floatWork1 = 150.0f + RandomFloat(100);
        flightAngle = 100.0f + RandomFloat(1080);
        facing = x > flightAngle ? -1 : 1;
    }
    const int16_t s = sequenceIndex;
    if (s == 6) StartFallIfUnsupported();
    if (s == 4 || s == 5) {
        if (StoryGravityLands()) {
            SelectSequence(6);
            airActionCount = 0;
            SettleOnGround();
            return;
        }
    }
    if (s == 0 || s == 1) {
        speedX = facing * (flightAngle - x) * 0.05f;
        speedY = (floatWork1 - y) * 0.05f;
    }
    if (s == 1) {
        ChargeSparks(actionWork1 - 30);
        if (actionTicks % 10 == 0 && actionWork2 > 0) {
            const float a = RandomFloat(360);
            const float d = 100.0f + RandomFloat(150);
            const float h = first ? 100.0f : 300.0f;
            const float px = x + facing * CosDeg(-a) * d;
            const float py = y + h + SinDeg(-a) * d * 0.2f;
            SpawnObjectWith(920, px, py, facing, SinDeg(a) > 0.0f ? -1 : 1,
                            {a, d, first ? 6.0f : 7.0f}, 3);
            --actionWork2;
        }
        if (actionTicks >= actionWork1 && target && target->health > 0) {
            TurnToOpponent();
            NextSequence();
            return;
        }
    }
    if (s == 3 && actionTicks >= 120) {
        NextSequence();
        return;
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        static constexpr int16_t kDrops[2][4] = {{3, 5, 8, 10}, {2, 3, 4, 6}};
        actionWork1 = first ? 120 : 90;
        actionWork2 = kDrops[first ? 0 : 1][Level()];
    }
    if (EnteredSequence(5)) {
        SetAction(first ? 731 : 730);
        SelectSequence(0);
    }
}

void Ulmeth::SmallRock(float k) {
    const float a = -RandomFloat(180);
    const float v = 5.0f + RandomFloat(3);
    const float px = x + 10.0f - RandomFloat(20);
    const float py = y + 10.0f - RandomFloat(20);
    SpawnObjectWith(930, px, py, facing, 1, {a, v, k}, 3);
}

void Ulmeth::StompLandingBurst() {
    PlayCharacterSe(150);
    ShakeCamera(5.0f);
    const float ground = GetGroundHeight();
    for (float kind : {0.0f, 3.0f, 4.0f})
        SpawnObjectWith(930, x, ground, facing, -1, {0.0f, 0.0f, kind}, 3);
    for (int32_t i = 0; i < 4; ++i) SmallRock(2.0f);
    for (int32_t i = 0; i < actionWork2; ++i) {
        const float a = -60.0f - RandomFloat(60);
        const float v = 10.0f + RandomFloat(7);
        const float px = x + 10.0f - RandomFloat(20);
        const float py = y + 10.0f - RandomFloat(20);
        SpawnObjectWith(930, px, py, facing, 1, {a, v, 1.0f}, 3);
    }
    const int32_t l = Level();
    if (l >= 2) {
        const float a = -85.0f - RandomFloat(11);
        const float v = l == 2 ? 14.0f + RandomFloat(3) : 20.0f + RandomFloat(8);
        const float px = x + 10.0f - RandomFloat(20);
        const float py = y + 10.0f - RandomFloat(20);
        SpawnObjectWith(930, px, py, facing, 1, {a, v, 5.0f}, 3);
    }
}

void Ulmeth::StompWaves() {
    const float ground = GetGroundHeight();
    SpawnObjectWith(930, x, ground, facing, -1, {0.0f, 0.0f, 3.0f}, 3);
    SpawnObjectWith(930, x, ground, facing, -1, {0.0f, 0.0f, 4.0f}, 3);
}

void Ulmeth::StompLevelStart(const int16_t (&settle)[4]) {
    static constexpr int16_t kBig[4] = {3, 4, 6, 8};
    const int32_t l = Level();
    actionWork1 = settle[l];
    actionWork2 = kBig[l];
    if (l >= 2) {
        remainingHits = 1;
        contactState = 0;
    }
}

bool Ulmeth::StompSlide(float right, float left) {
    speedX = std::max(speedX - 0.25f, 0.0f);
    const float dir = speedX * facing;
    if ((dir > 0.0f && x > right) || (dir < 0.0f && x < left))
        facing = static_cast<int8_t>(-facing);
    return actionTicks >= actionWork1;
}

void Ulmeth::UpdateStomp() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1 || s == 6) StartFallIfUnsupported();
    if ((s == 2 || s == 3) && StoryGravityLands()) {
        SelectSequence(4);
        airActionCount = 0;
        SettleOnGround();
        StompLandingBurst();
        return;
    }
    if (s == 1) {
        ChargeSparks(actionWork1 - 30);
        if (actionTicks == actionWork1) {
            Launch(10.0f, 7.5f, 0.75f);
            NextSequence();
        }
    }
    if (s == 5 && StompSlide(1200.0f, 80.0f)) {
        speedX = 0.0f;
        SetAction(741);
        static constexpr int16_t kAgain[4] = {1, 2, 3, 4};
        actionWork3 = kAgain[Level()];
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        static constexpr int16_t kSettle[4] = {60, 60, 60, 60};
        StompLevelStart(kSettle);
    }
    if (EnteredSequence(5)) actionWork1 = 30;
}

void Ulmeth::UpdateStompAgain() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 6) StartFallIfUnsupported();
    if ((s == 1 || s == 2) && StoryGravityLands()) {
        SelectSequence(3);
        airActionCount = 0;
        SettleOnGround();
        StompLandingBurst();
        return;
    }
    if (s == 4 && StompSlide(1100.0f, 180.0f)) {
        speedX = 0.0f;
        if (actionWork3 > 0 && target && target->health > 0) {
            --actionWork3;
            SelectSequence(0);
        } else {
            SetAction(742);
        }
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        PlayCharacterSe(40);
        speedX = 10.0f + 0.1f * RandomFloat(75);
        speedY = 7.5f;
        gravity = 0.75f;
        StompWaves();
        static constexpr int16_t kSettle[4] = {75, 60, 50, 40};
        StompLevelStart(kSettle);
    }
    if (EnteredSequence(4)) speedX = 10.0f + 0.1f * RandomFloat(100);
}

void Ulmeth::UpdateLastHop() {
    if (AdvanceInto(0)) return;
    if (sequenceIndex == 1 || (sequenceIndex == 0 && frameIndex >= 3)) {
        if (StoryGravityLands()) {
            SettleOnGround();
            SelectSequence(2);
            return;
        }
    } else {
        StartFallIfUnsupported();
    }
    if (EnteredFrame(0, 3)) {
        PlayCharacterSe(40);
        Launch(0.0f, 15.0f, 0.3f);
        StompWaves();
        for (int32_t i = 0; i < 4; ++i) SmallRock(2.0f);
    }
}

void Ulmeth::PlaceForFinalPhase(bool turnOpponent) {
    actionWork1 = 0;
    y = 240.0f;
    x = 800.0f;
    facing = -1;
    if (target) {
        target->SetAction(9);
        target->y = 240.0f;
        target->x = 480.0f;
        if (turnOpponent) target->facing = 1;
        target->ClearVelocity();
    }
}

void Ulmeth::FinalPhaseObjects() {
    SpawnObjectWith(970, 0.0f, 0.0f, 1, -2, {0.0f, 0.0f, 7.0f}, 3);
    SpawnObjectWith(970, 0.0f, 0.0f, 1, -2, {0.0f, 0.0f, 5.0f}, 3);
}

void Ulmeth::UpdateFinalEntry() {
    if (AdvanceFrame()) {
        SetAction(750);
        PlaceForFinalPhase(false);
        if (target) target->floating = 1;
        FinalPhaseObjects();
        return;
    }
    if (EnteredFrame(0, 4)) BattleScreenFadeOut(kWhite, 15);
}

void Ulmeth::UpdateIntoFinal() {
    if (AdvanceInto(0)) return;
    if (sequenceIndex != 0) return;
    if (actionTicks >= 60 && OpponentIdle() && actionWork1 == 0) actionWork1 = 1;
    if (actionWork1 <= 0) return;
    ++actionWork1;
    switch (actionWork1) {
        case 60: SpawnObjectWith(970, 0.0f, 0.0f, 1, -2, {0.0f, 0.0f, 3.0f}, 3); break;
        case 180: BattleScreenFadeOut(kWhite, 50); break;
        case 240:
            if (target) target->floating = 1;
            floating = 1;
            break;
        case 270:
            SetAction(750);
            PlaceForFinalPhase(true);
            FinalPhaseObjects();
            return;
        default: break;
    }
}

void Ulmeth::UpdateFinalStart() {
    floating = 1;
    if (sequenceIndex == 0 && actionWork1 == 0) {
        switch (actionTicks) {
            case 30: BattleScreenFadeIn(kWhite, 120); break;
            case 150:
                BattlePlayBgm("data/bgm/st36.ogg");
                down = 0;
                ready = 1;
                // The final phase is declared as the opening declares, without
                // arming a break or putting up the gauge.
                DeclareStoryCard(false);
                ShowSpellBackground(0, -1);
                damageTally = 0;
                phaseStarted = 1;
                displayCounter = 60;
                phaseFrames = 60;
                SpawnObjectWith(1203, 180.0f, 130.0f, 1, 3, {0.0f, 0.0f, 0.0f}, 3);
                break;
            case 210:
                SetAction(759);
                SpawnObjectWith(949, x, y, facing, 1, {0.0f, 0.0f, 0.0f}, 3);
                break;
            default: break;
        }
    }
    AdvanceInto(0);
}

bool Ulmeth::PhaseClockRanOut(bool timerFirst) {
    if (displayCounter > 0) return false;
    if (timerFirst) SpawnObjectWith(1203, 320.0f, 240.0f, 1, 2, {0.0f, 0.0f, 5.0f}, 3);
    SetAction(758);
    if (!timerFirst) SpawnObjectWith(1203, 320.0f, 240.0f, 1, 2, {0.0f, 0.0f, 5.0f}, 3);
    return true;
}

void Ulmeth::UpdateReposition() {
    if (PhaseClockRanOut(true)) return;
    if (sequenceIndex == 1) {
        if (actionTicks == 0) {
            TurnToOpponent();
            floatWork1 = x <= 640.0f ? 640.0f + RandomFloat(320) : 640.0f - RandomFloat(320);
            flightAngle = 200.0f + RandomFloat(200);
        }
        if (actionTicks >= actionWork2 && target && target->health > 0) {
            SetAction(751);
            return;
        }
        speedX = facing * (floatWork1 - x) * 0.04f;
        speedY = (flightAngle - y) * 0.04f;
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        TurnToOpponent();
        actionWork2 = 90;
    }
}

void Ulmeth::HueShot(float a, float speed, float kind, float hue) {
    const float px = x + facing * 100.0f * CosDeg(-a);
    const float py = y + 100.0f + 100.0f * SinDeg(-a);
    SpawnObjectWith(940, px, py, facing, 1, {a, speed, kind, hue}, 4);
}

void Ulmeth::UpdateHueVolleys() {
    if (PhaseClockRanOut(false)) return;
    if (sequenceIndex == 1) {
        ChargeSparks(actionWork2 - 30);
        if (actionTicks >= actionWork2) {
            NextSequence();
            TurnToOpponent();
            return;
        }
    } else if (sequenceIndex == 3) {
        const float r = OwnHealthRatio();
        const int32_t t = actionTicks;
        if (t > 180) {
            NextSequence();
            return;
        }
        floatWork1 *= 0.98f;
        const float hue = 6.0f * static_cast<float>(t);
        const int32_t every = actionWork3;
        const bool onBeat = every != 0 && t % every == 0;
        if (onBeat) {
            PlayCharacterSe(103);
            const float a0 = aimAngle + floatWork1 + RandomFloat(10) - 5.0f;
            const float v0 = 10.0f + 0.1f * RandomFloat(50);
            HueShot(a0, v0, 0.0f, hue);
            const float a1 = aimAngle - floatWork1 + RandomFloat(10) - 5.0f;
            const float v1 = 6.0f + 0.1f * RandomFloat(15);
            HueShot(a1, v1, 0.0f, hue);
        }
        if (onBeat && r <= 0.6f) {
            PlayCharacterSe(103);
            const float a0 = aimAngle + floatWork1 + RandomFloat(10) - 5.0f;
            const float v0 = 2.0f + 0.1f * RandomFloat(20);
            HueShot(a0, v0, 4.0f, hue);
            const float a1 = aimAngle - floatWork1 + RandomFloat(10) - 5.0f;
            const float v1 = 6.0f + 0.1f * RandomFloat(15);
            HueShot(a1, v1, 4.0f, hue);
        }
        const int32_t fast = every - 1;
        if (t >= 60 && r <= 0.3f && fast != 0 && t % fast == 0) {
            PlayCharacterSe(103);
            const float a = aimAngle + RandomFloat(20) - 10.0f;
            HueShot(a, 25.0f + 0.1f * RandomFloat(100), 5.0f, hue);
        }
        if (t >= 180) {
            NextSequence();
            return;
        }
    }
    if (AdvanceInto(759)) return;
    if (EnteredSequence(1)) {
        static constexpr float kSpread[4] = {135, 180, 360, 520};
        static constexpr int16_t kCharge[4] = {210, 180, 150, 120};
        static constexpr int16_t kInterval[4] = {15, 10, 5, 3};
        const int32_t l = Level();
        floatWork1 = kSpread[l];
        actionWork2 = kCharge[l];
        actionWork3 = kInterval[l];
        const float r = OwnHealthRatio();
        if (r <= 0.25f) {
            actionWork2 = static_cast<int16_t>(actionWork2 / 2);
        } else if (r <= 0.5f) {
            actionWork2 = static_cast<int16_t>(actionWork2 * 3 / 4);
        }
    }
    if (EnteredSequence(3)) ClampOpponentAngle(180.0f, -180.0f);
}

void Ulmeth::UpdatePhaseOver() {
    phaseWon = 0;
    if (sequenceIndex == 1) {
        speedX *= 0.98f;
        speedY += 0.1f;
        if (actionTicks == 60) {
            SpawnObjectWith(1250, 0.0f, 0.0f, 1, 2, {1.0f, 0.0f, 0.0f}, 3);
            // The story manager reads this as the battle's scripted end.
            down = 3;
            BattleSetBgmVolume(3000, 0);
        }
    }
    AdvanceInto(0);
}

void Ulmeth::UpdateScriptedMoves() {
    const int16_t s = sequenceIndex;
    switch (s) {
        case 1:
            speedY = std::max(speedY - 0.5f, -20.0f);
            if (HasLanded()) {
                facing = -1;
                SettleOnGround();
                SelectSequence(2);
                if (target) {
                    target->SetAction(788);
                    target->SelectSequence(25);
                }
                PlaySystemSe(3);
                SpawnEffect(3, x, y, facing, 1);
                return;
            }
            break;
        case 3:
            if (frameIndex <= 2) {
                BrakeToZero(0.75f);
            } else {
                speedX = std::min(speedX + (frameIndex <= 8 ? 0.2f : 0.75f), 0.0f);
            }
            break;
        case 4: BrakeToZero(0.75f); break;
        case 5:
        case 6:
            if (StoryGravityLands()) {
                SettleOnGround();
                SelectSequence(7);
                return;
            }
            break;
        case 7: speedX = std::max(speedX - 0.35f, 0.0f); break;
        case 9:
        case 10:
            if (StoryGravityLands()) {
                SettleOnGround();
                SetAction(788);
                SelectSequence(4);
                return;
            }
            break;
        case 12:
        case 13:
        case 14:
            if (StoryGravityLands()) {
                ClearVelocity();
                x = 800.0f;
                y = GetGroundHeight();
                SelectSequence(15);
                return;
            }
            break;
        default: break;
    }
    if (AdvanceInto(700)) return;
    if (EnteredSequence(3) || EnteredSequence(4) || EnteredSequence(8) || EnteredSequence(16) ||
        EnteredSequence(17)) {
        SetAction(700);
        return;
    }
    if (EnteredFrame(3, 3)) speedX = -9.0f;
    if (EnteredSequence(5)) {
        speedY = 8.5f;
        gravity = 0.5f;
        const float gap = target ? std::fabs(target->x - x) - 125.0f : 0.0f;
        speedX = std::max(0.0f, gap) / 34.0f;
    }
    if (EnteredSequence(9)) {
        speedX = 0.0f;
        gravity = 1.0f;
        speedY = 8.0f;
    }
    if (EnteredSequence(12)) {
        speedX = (x - 800.0f) / 80.0f;
        speedY = 12.0f;
        gravity = 0.3f;
    }
    if (EnteredFrame(16, 3)) speedX = -2.0f;
}

void Ulmeth::UpdateScriptedStrike() {
    if (AdvanceInto(700)) return;
    if (EnteredFrame(6, 5)) {
        PlayCharacterSe(11);
        SpawnObjectWith(989, AnchorStageX(), AnchorStageY(), facing, 1, {0.0f, 0.0f, 7.0f}, 3);
    }
    if (EnteredFrame(6, 12)) {
        ShakeCamera(10.0f);
        SpawnObjectWith(820, x, y, facing, -1, {0.0f, 0.0f, CardLevel(102) >= 1 ? 5.0f : 0.0f}, 3);
        PlayCharacterSe(41);
    }
}

void Ulmeth::UpdateScriptedFall() { StoryDropStep(false, true); }

void Ulmeth::UpdateDashAndHop() { StoryTumbleStep(480.0f, kActionStand, true); }
