// Grobb's phase declarations 770 and 771, the timed final phase 750..756
// with its finishing blow, and the scripted landings 780, 795, 797, 798.
#include <algorithm>

#include "battle/MusicSeam.h"
#include "engine/MathUtil.h"
#include "fighters/grobb/Grobb.h"

namespace {

// The hop and meteor actions of the stages A, B and C.
bool IsHop(int16_t id) { return id == 750 || id == 752 || id == 754; }
bool IsMeteors(int16_t id) { return id == 751 || id == 753 || id == 755; }

}  // namespace

bool Grobb::UpdateFinal() {
    const int16_t id = actionId;
    if (id == 770 || id == 771)
        UpdateDeclaration();
    else if (IsHop(id))
        UpdateHop();
    else if (IsMeteors(id))
        UpdateMeteors();
    else if (id == 756)
        UpdateLastSeconds();
    else if (id == 780)
        UpdateLanding780();
    else if (id == 795)
        UpdateDrop795();
    else if (id == 797 || id == 798)
        UpdateEntrance();
    else
        return false;
    return true;
}

void Grobb::UpdateDeclaration() {
    const bool final = actionId == 771;
    StartFallIfUnsupported();
    const int32_t t = static_cast<int32_t>(actionTicks);
    if (!final && t == 20) {
        const int32_t aura[3] = {FloatParameter(0.0f), FloatParameter(0.0f), FloatParameter(1.0f)};
        OpenStoryPhase(2, aura, 3);
        scriptHold = 1;
        phaseTimerShown = 1;
    }
    if (final && t == 80) {
        DeclareStoryCard();
        damageTally = 0;
        scriptHold = 1;
        emblemState = 1;
        phaseTimerShown = 1;
        displayCounter = phaseSecondTicks = 60;
        SpawnObjectWith(kObjectCounter, 180.0f, 130.0f, 1, 2, {0.0f, 0.0f, 0.0f}, 3);
    }
    if (!final && t >= 110) {
        SetAction(kActionStand);
        return;
    }
    if (final && t > 169) {
        SetAction(kActionStand);
        SpawnAt(949, x, y, {0.0f, 0.0f, 0.0f}, -1);
        return;
    }
    AdvanceInto(kActionStoryCardPhase);
}

void Grobb::MeteorTable() {
    static constexpr int16_t kGather[4] = {150, 120, 120, 90};
    static constexpr int16_t kLength[4] = {300, 270, 240, 210};
    static constexpr float kCount[4] = {10.0f, 16.0f, 22.0f, 30.0f};
    static constexpr int16_t kSpread[4] = {150, 200, 300, 400};
    actionWork1 = kGather[MatchLevel()];
    actionWork2 = kLength[MatchLevel()];
    floatWork3 = kCount[MatchLevel()];
    actionWork3 = kSpread[MatchLevel()];
}

void Grobb::StageFlash(float kind) {
    SpawnAt(944, x, y, {0.0f, 0.0f, kind});
    PlayCharacterSe(6);
}

void Grobb::UpdateHop() {
    const int16_t id = actionId;
    const int16_t s = sequenceIndex;
    if (s == 0 && actionTicks % 2 == 0) Mote();
    if (s == 1 || s == 2) {
        if (actionTicks % 2 == 0) Mote();
        speedY -= 0.3f;
        if (HasLanded()) {
            ArmHits(1);
            Slam(940, 15.0f);
            TwelveShards(940);
            SelectSequence(3);
            ShakeCamera(10.0f);
            return;
        }
    }
    if (AdvanceFrame()) {
        if (displayCounter < 11) {
            SetAction(756);
            if (id != 754) StageFlash(1.0f);
            return;
        }
        SetAction(id + 1);
        if (id != 754) TurnToOpponent();
        return;
    }
    if (!EnteredSequence(1)) return;
    speedY = 10.0f + 0.1f * RandomFloat(30);
    if (x >= 400.0f && x <= 880.0f) {
        speedX = 3.0f - 0.1f * RandomFloat(60);
    } else {
        TurnToOpponent();
        const float magnitude = 2.0f + 0.1f * RandomFloat(40);
        const float middle = x < 640.0f ? 1.0f : -1.0f;
        speedX = magnitude * middle * facing;
    }
    static constexpr int16_t kW0[4] = {120, 120, 90, 60};
    static constexpr float kF0[4] = {6.0f, 8.0f, 12.0f, 15.0f};
    static constexpr int16_t kW1[4] = {210, 240, 270, 300};
    static constexpr float kF1[4] = {240.0f, 240.0f, 240.0f, 270.0f};
    static constexpr int16_t kW2[4] = {30, 30, 20, 14};
    static constexpr float kF2[4] = {0.0f, 6.0f, 8.0f, 10.0f};
    static constexpr int16_t kW3[4] = {150, 120, 90, 60};
    const int32_t l = MatchLevel();
    actionWork1 = kW0[l];
    floatWork1 = kF0[l];
    actionWork2 = kW1[l];
    flightAngle = kF1[l];
    actionWork3 = kW2[l];
    floatWork3 = kF2[l];
    actionWork4 = kW3[l];
    const float share = maxHealth > 0 ? static_cast<float>(health) / maxHealth : 0.0f;
    const bool change = (id == 750 && share < 0.66f) || (id == 752 && share < 0.33f);
    if (!change) return;
    SetActionSequence(id == 750 ? 752 : 754, 1);
    SpawnAt(944, x, y, {0.0f, 0.0f, id == 750 ? 0.0f : 1.0f});
    PlayCharacterSe(6);
    const float base = id == 750 ? 15.0f : 20.0f;
    for (int32_t i = 0; i < 20; ++i) {
        const float a = 18.0f * i + RandomFloat(10);
        DebrisPiece(a, base + 0.1f * RandomFloat(50));
    }
}

void Grobb::UpdateMeteors() {
    const int16_t id = actionId;
    const int16_t s = sequenceIndex;
    if (s == 3) {
        if (actionTicks % 6 == 0 && floatWork3 > 0.0f) {
            const float kind = Coin(4.0f);
            const float spread = static_cast<float>(actionWork3);
            const float px = x + spread - 2.0f * RandomFloat(static_cast<uint32_t>(actionWork3));
            SpawnAt(static_cast<int16_t>(940 + (id - 751) / 2), px, y - 100.0f,
                    {-90.0f, 40.0f, kind});
            floatWork3 -= 1.0f;
            for (int32_t i = 0; i < 2; ++i) {
                const float a = RandomFloat(360);
                DebrisPiece(a, 15.0f + 0.1f * RandomFloat(50));
            }
            ShakeCamera(3.0f);
        }
        if (static_cast<int32_t>(actionTicks) >= actionWork2) {
            NextSequence();
            return;
        }
    }
    Gather(false);
    if (AdvanceFrame()) {
        if (displayCounter < 11) {
            SetAction(756);
            if (id != 755) StageFlash(1.0f);
            return;
        }
        SetAction(id == 755 ? 754 : id - 1);
        return;
    }
    if (EnteredSequence(1)) MeteorTable();
    if (EnteredSequence(3)) {
        ShakeCamera(15.0f);
        PlayCharacterSe(id == 751 ? 9 : id == 753 ? 10 : 11);
    }
}

void Grobb::FinishingBlow() {
    SpawnObjectWith(kObjectFade, 0.0f, 0.0f, 1, 2, {2.0f, 0.0f, 0.0f}, 3);
    if (g_battleMusicSeam.setBgmVolume) g_battleMusicSeam.setBgmVolume(3000, 0);
    DamageOpponent(40000, 1000.0f, 0, 0);
    if (target) {
        target->knockBackX = 2.0f;
        target->knockBackY = 80.0f;
        target->SetAction(77);
        target->recoveryDelay = 6000;
    }
    ShakeCamera(30.0f);
    PlayCharacterSe(8);
    Slam(943, 30.0f);
    for (int32_t i = 0; i < 15; ++i) {
        const float px = 85.0f * i + RandomFloat(40);
        const float py = y - RandomFloat(200);
        const float a = -20.0f - RandomFloat(70);
        const float speed = 10.0f + 0.1f * RandomFloat(80);
        SpawnAt(900, px, py, {a, speed, Coin(4.0f)});
    }
    TwelveShards(943);
}

void Grobb::UpdateLastSeconds() {
    const int16_t s = sequenceIndex;
    if (s == 0 && actionTicks % 2 == 0) Mote();
    if (s == 1) {
        if (actionTicks % 180 == 0) PlayCharacterSe(7);
        if (RandomInt(100) < 11) {
            ShakeCamera(2.0f);
            for (int32_t i = 0; i < 12; ++i) {
                const float px = x + 400.0f - RandomFloat(800);
                const float a = -10.0f - RandomFloat(160);
                const float speed = 4.0f + 0.1f * RandomFloat(50);
                SpawnAt(940, px, y + 20.0f * SinDeg(-a), {a, speed, Coin(2.0f)});
            }
        }
        if (actionTicks % 2 == 0) Mote();
        // The blow waits while the last one's knock-out lasts: dealt again at
        // once it would keep the opponent in the air for good, and the story
        // battle waits for the opponent to get up.
        if (displayCounter < 1 && !(target && target->down != 0)) {
            phaseTimerShown = 0;
            NextSequence();
            return;
        }
    }
    if (s == 3) {
        if (target) target->hitStop = 10;
        if (actionTicks % 20 == 0) {
            ShakeCamera(30.0f);
            for (int32_t i = 0; i < 20; ++i) {
                const float a = 18.0f * i + RandomFloat(10);
                DebrisPiece(a, 30.0f + 0.1f * RandomFloat(50));
            }
        }
    }
    if (AdvanceInto(752)) return;
    if (EnteredSequence(1)) MeteorTable();
    if (EnteredSequence(3)) FinishingBlow();
}

void Grobb::UpdateLanding780() {
    if (sequenceIndex != 0) return;
    speedY -= 1.25f;
    if (!HasLanded()) return;
    Slam(900, 15.0f);
    for (int32_t i = 0; i < 6; ++i) {
        const float a = -20.0f - RandomFloat(140);
        const float speed = 10.0f + 0.1f * RandomFloat(80);
        RingShard(981, a, speed, Coin(4.0f), false);
    }
    for (int32_t i = 0; i < 12; ++i) {
        const float a = -10.0f - RandomFloat(160);
        const float speed = 15.0f + 0.1f * RandomFloat(50);
        RingShard(981, a, speed, Coin(2.0f), false);
    }
    NextSequence();
    ShakeCamera(10.0f);
}

void Grobb::UpdateDrop795() {
    if (sequenceIndex != 0) return;
    speedY -= 0.3f;
    if (!HasLanded()) return;
    SelectSequence(1);
    PlaySystemSe(30);
    SettleOnGround();
}

void Grobb::UpdateEntrance() {
    const bool right = actionId == 798;
    if (sequenceIndex <= 1) {
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(2);
            PlaySystemSe(30);
            y = GetGroundHeight();
            speedY = 0.0f;
            return;
        }
    } else if (right) {
        speedX -= 0.75f;
        if (speedX < 0.0f) {
            speedX = 0.0f;
            x = 800.0f;
        }
        x = std::max(x, 800.0f);
    }
    AdvanceInto(right ? kActionStoryCardPhase : kActionStand);
}
