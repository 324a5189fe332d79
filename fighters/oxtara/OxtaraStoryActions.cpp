// Oxtara's system-card actions 695 and 696 and her story actions: the story
// movement (707..709, 795, 797, 798), the story forms of her spell cards
// (710, 711), the boss spells 720..741 scaled by the match level, and the
// declaration pose 770.
#include <algorithm>

#include "common/battle/Environment.h"
#include "engine/MathUtil.h"
#include "fighters/oxtara/Oxtara.h"

namespace {

constexpr int16_t kObjectStoryChain = 900;
constexpr int16_t kObjectStoryWave = 901;
constexpr int16_t kObjectStoryShot = 902;
constexpr int16_t kObjectHalo = 903;

}  // namespace

int32_t Oxtara::MatchLevel() { return ::MatchLevel(); }

// ---- Starts -------------------------------------------------------------------

bool Oxtara::StartStory() {
    if (StartStoryDashMoves()) return true;
    switch (actionId) {
        case 710:
        case 711:
            StartInPlace(1);
            floatWork1 = floatWork3 = 0.0f;
            return true;
        case 720:
        case 721:
            ArmInPlace(1);
            actionWork1 = 0;
            return true;
        case 730:
        case 731:
        case 740:
            ArmInPlace(0);
            actionWork1 = actionWork2 = 0;
            return true;
        case 797:
        case 798: StartStoryLeap(); return true;
        default: return false;
    }
}

// ---- Scripts ------------------------------------------------------------------

bool Oxtara::UpdateStory() {
    switch (actionId) {
        case 695:
        case 696: UpdateSystemCard(); return true;
        case 707: UpdateStoryRush707(); return true;
        case 708: UpdateStoryHop708(); return true;
        case 709: UpdateKnockedBack709(); return true;
        case 710: UpdateStoryFan710(); return true;
        case 711: UpdateStoryPillar711(); return true;
        case 720: UpdateCrash720(); return true;
        case 721: UpdateWallDive721(); return true;
        case 730:
        case 731: UpdateVanish730(); return true;
        case 740: UpdateFinalRise740(); return true;
        case 741: UpdateFinalSpell741(); return true;
        case 770: StoryDeclarationStep(7); return true;
        case 795: StoryDropStep(true, false); return true;
        case 797:
        case 798: UpdateEntrance(); return true;
        default: return false;
    }
}

void Oxtara::UpdateSystemCard() {
    StartFallIfUnsupported();
    if (actionId == 696) SlowTo(0.5f);
    if (AdvanceInto(0)) return;
    if (actionId == 695) {
        if (!EnteredFrame(0, 7)) return;
        PlaySystemCardBurst();
        return;
    }
    if (EnteredFrame(0, 6)) speedX = 15.0f;
    if (EnteredFrame(0, 7)) PlaySystemSe(29);
    if (EnteredFrame(0, 8)) speedX = 0.0f;
}

void Oxtara::UpdateStoryRush707() {
    if (speedX > 12.0f) speedX = std::max(speedX - 0.5f, 12.0f);
    if (sequenceIndex == 1) {
        if (actionTicks % 5 == 0) RandomDust(facing);
        if (actionTicks >= 30) NextSequence();
    } else if (sequenceIndex == 2) {
        SlowTo(0.5f);
    }
    if (AdvanceInto(700)) return;
    if (EnteredFrame(0, 3)) {
        speedX = 15.0f;
        Effect(125, 80.0f, 80.0f);
        Effect(126, 0.0f, 80.0f);
        PlaySystemSe(31);
    }
}

void Oxtara::UpdateStoryHop708() {
    if (sequenceIndex == 2) speedX = std::min(speedX + 2.0f, 0.0f);
    if (!IsOnGround() || speedY > 0.0f) {
        if (actionTicks % 5 == 0) RandomDust(static_cast<int8_t>(-facing));
        speedY -= 0.5f;
        if (LandsNextStep()) {
            speedY = 0.0f;
            y = GetGroundHeight();
            SelectSequence(2);
        }
    }
    if (AdvanceInto(700)) return;
    if (EnteredSequence(1)) {
        speedX = -14.0f;
        speedY = 4.0f;
        const int8_t back = static_cast<int8_t>(-facing);
        Effect(125, 0.0f, 80.0f, back);
        Effect(126, 0.0f, 80.0f, back);
        PlaySystemSe(31);
    }
}

void Oxtara::UpdateKnockedBack709() {
    const int16_t s = sequenceIndex;
    if (s == 0) {
        FallOntoGroundIntoNext(true);
    } else if (s == 1) {
        TumbleRestThenHop();
    } else if (s == 2) {
        TumbleHopLands(true);
    } else {
        // The landing of sequence 3 stays on the floor (its own landing rule
        // would move on from the last sequence every update).
        StartFallIfUnsupported();
    }
    if (AdvanceFrame()) SetAction(700);
}

void Oxtara::UpdateStoryFan710() {
    if (sequenceIndex == 1) {
        if (actionTicks >= 120) {
            NextSequence();
        } else if (actionTicks % 15 == 0) {
            const int32_t n = static_cast<int32_t>(floatWork1);
            const int32_t level = MatchLevel();
            const float aim = level <= 1 ? std::clamp(floatWork3, -90.0f, 90.0f) : floatWork3;
            const int32_t throws = level == 0 ? 1 : level + 1;
            const float step = level == 2 ? 120.0f : 90.0f;
            const float shift = level == 1 ? -45.0f : 0.0f;
            if (n < throws) {
                const float a = level == 0 ? aim : static_cast<float>(n) * step + aim + shift;
                Spawn(kObjectStoryChain, 20.0f, 100.0f, 1, {a, 0.0f, 1.0f, 0.0f});
                if (n == 0)
                    Spawn(kObjectStoryChain, 20.0f, 100.0f, 1,
                          {level == 2 ? 0.0f : aim, 0.0f, 0.0f, 0.0f});
                PlayCharacterSe(16);
                floatWork1 += 1.0f;
            }
        }
    } else if (sequenceIndex == 2 && actionTicks >= 60) {
        NextSequence();
    }
    if (AdvanceInto(700)) return;
    if (EnteredSequence(1)) floatWork3 = AimAtOpponent();
}

void Oxtara::UpdateStoryPillar711() {
    const int16_t s = sequenceIndex;
    if (s == 5) StartFallIfUnsupported();
    if (s == 2 && actionTicks >= 61) {
        NextSequence();
        gravity = 0.4f;
    } else if (s == 3 || s == 4) {
        speedY -= gravity;
        LandIntoSequence(5);
    }
    if (AdvanceInto(700)) return;
    if (EnteredSequence(1)) speedY = 0.0f;
    if (EnteredSequence(2)) {
        SpawnObject3(850, x, GetGroundHeight(), 1, 0.0f, 0.0f, 0.0f);
        PlayCharacterSe(50);
    }
}

// Level 1..3: 3, 5 or 7 waves fanned from `first` by `step` degrees.
void Oxtara::LevelFan(float first1, float first2, float first3) {
    const int32_t level = MatchLevel();
    if (level == 0) return;
    const int32_t n = level * 2 + 1;
    const float step = level == 1 ? 45.0f : level == 2 ? 30.0f : 20.0f;
    const float first = level == 1 ? first1 : level == 2 ? first2 : first3;
    for (int32_t i = 0; i < n; ++i)
        Spawn(kObjectStoryWave, 0.0f, 0.0f, 1,
              {-step * static_cast<float>(i) + first, 10.0f, 7.0f});
}

void Oxtara::UpdateCrash720() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 6) StartFallIfUnsupported();
    if (s == 1 && y >= 1280.0f) {
        y = 1280.0f;
        ClearVelocity();
        NextSequence();
    } else if (s == 2) {
        static constexpr int32_t kTargetTick[4] = {0, 15, 30, 45};
        if (actionTicks == kTargetTick[MatchLevel()] && target) {
            x = floatWork1 = target->x;
            SpawnObject3(kObjectStoryWave, x, 0.0f, -1, 0.0f, 0.0f, 6.0f);
        }
        if (actionTicks >= 60) {
            NextSequence();
            Spawn(kObjectStoryWave, 0.0f, 0.0f, 1, {0.0f, 0.0f, 2.0f});
            speedY = -70.0f;
        }
    } else if (s == 3) {
        x = floatWork1;
        Spawn(kObjectStoryWave, 0.0f, 100.0f, -1, {0.0f, 0.0f, 3.0f});
        if (HasLanded()) {
            NextSequence();
            Environment::ShakeCamera(8.0f);
            PlayCharacterSe(57);
            y = GetGroundHeight();
            Launch(-15.0f, 15.0f, 0.4f);
            Spawn(kObjectStoryWave, 0.0f, 0.0f, -1, {0.0f, 0.0f, 0.0f});
            for (int32_t i = 0; i < 8; ++i) {
                const float p =
                    45.0f * static_cast<float>(i) + 30.0f + static_cast<float>(RandomInt(30));
                Spawn(kObjectStoryWave, 0.0f, 0.0f, p >= 0.0f && p <= 180.0f ? 1 : -1,
                      {p, 25.0f, 1.0f});
            }
            Spawn(kObjectStoryWave, 50.0f, 0.0f, 1, {0.0f, 35.0f, 4.0f});
            Spawn(kObjectStoryWave, 50.0f, 0.0f, 1, {0.0f, 35.0f, 4.0f},
                  static_cast<int8_t>(-facing));
            LevelFan(-45.0f, -30.0f, -30.0f);
        }
    } else if (s == 4 || s == 5) {
        if (MatchLevel() == 3 && GetWallSide() == facing) {
            ClearVelocity();
            gravity = 0.0f;
            SetActionSequence(721, 3);
            remainingHits = 1;
            return;
        }
        speedX = std::min(speedX + 0.1f, 0.0f);
        speedY -= gravity;
        LandIntoSequence(6);
    }
    if (AdvanceInto(700)) return;
    if (EnteredSequence(1)) {
        PlayCharacterSe(13);
        speedX = 0.0f;
        speedY = 40.0f;
    }
}

void Oxtara::UpdateWallDive721() {
    const int16_t s = sequenceIndex;
    if (s == 7) StartFallIfUnsupported();
    if (s == 1 || s == 2) speedY -= gravity;
    if (s == 2) {
        if (GetWallSide() == facing) {
            ClearVelocity();
            gravity = 0.0f;
            NextSequence();
        } else if (HasLanded()) {
            ClearVelocity();
            SelectSequence(7);
            y = GetGroundHeight();
        }
    } else if (s == 4) {
        Spawn(kObjectStoryWave, 50.0f, 80.0f, -1, {0.0f, 0.0f, 10.0f});
        if (HasLanded()) {
            ResetParameters();
            y = GetGroundHeight();
            speedY = 0.0f;
            SelectSequence(7);
        } else if (GetWallSide() == -facing) {
            ResetParameters();
            SelectSequence(5);
            Launch(-15.0f, 12.0f, 0.5f);
            Environment::ShakeCamera(8.0f);
            PlayCharacterSe(57);
            LevelFan(-135.0f, -120.0f, -120.0f);
        }
    } else if (s == 5 || s == 6) {
        speedY -= gravity;
        if (HasLanded()) {
            SettleOnGround();
            SelectSequence(7);
        } else {
            speedX += 0.1f;
            if (speedX > 0.0f) speedX = 0.0f;
        }
    }
    if (AdvanceInto(700)) return;
    if (EnteredSequence(1)) {
        actionWork1 = 1;
        speedX = -30.0f;
        speedY = static_cast<float>(RandomInt(12)) + 10.0f;
        gravity = 0.3f;
        PlayCharacterSe(13);
    }
    if (EnteredSequence(4)) {
        SetVelocityFromAngle(0.0f, 50.0f);
        floatWork3 = 0.0f;
        centreX = 0.0f;
        centreY = 80.0f;
        rotationZ = 0.0f;
        PlayCharacterSe(14);
        Spawn(kObjectStoryWave, 0.0f, 0.0f, 1, {0.0f, 0.0f, 9.0f});
    }
}

void Oxtara::UpdateVanish730() {
    const int16_t s = sequenceIndex;
    const int32_t level = MatchLevel();
    if ((s == 1 || s == 2) && actionTicks <= 60) {
        auto shot = [this](uint32_t m) {
            PlayCharacterSe(58);
            const float a = static_cast<float>(RandomInt(360));
            const float speed = static_cast<float>(RandomInt(m)) * 0.1f + 4.0f;
            Spawn(kObjectStoryShot, 30.0f, 90.0f, 1, {a, speed, 0.0f});
        };
        const int32_t t = actionTicks;
        if (level == 0 && t % 10 == 0) shot(40);
        if (level == 1 && t % 6 == 0) shot(60);
        if (level == 1 && t % 10 == 0) shot(40);
        if (level == 2 && t % 4 == 0) shot(80);
        if (level == 3 && t % 3 == 0) shot(100);
    }
    if ((s == 1 || s == 2) && actionTicks >= 50) {
        const int32_t alpha = Alpha() - 10;
        SetAlpha(static_cast<uint8_t>(std::max(alpha, 0)));
        if (alpha < 10) {
            SelectSequence(3);
            SetAlpha(255);
            ClearVelocity();
        }
    } else if (s == 3 && actionTicks == 45) {
        if (target) {
            x = target->x;
            y = target->y;
        }
        PlayCharacterSe(59);
        const int32_t n = level <= 1 ? 10 : level == 2 ? 15 : 20;
        for (int32_t i = 0; i < n; ++i) {
            const float a = static_cast<float>(RandomInt(360));
            const float sp = static_cast<float>(RandomInt(12)) + 18.0f;
            Spawn(kObjectStoryShot, CosDeg(180.0f - a) * sp * 60.0f,
                  100.0f + SinDeg(180.0f - a) * sp * 60.0f, 1, {a, sp, 1.0f});
        }
    } else if (s == 3 && actionTicks == 85) {
        PlayCharacterSe(60);
        const int32_t n = level == 1 ? 12 : level == 2 ? 18 : level == 3 ? 25 : 0;
        for (int32_t i = 0; i < n; ++i) {
            const float a = static_cast<float>(RandomInt(360));
            const float sp = static_cast<float>(RandomInt(10)) + (level == 3 ? 1.0f : 2.0f);
            Spawn(kObjectStoryShot, 0.0f, 100.0f, 1, {a, sp, 5.0f});
        }
        for (int32_t i = 0; i < 3; ++i)
            Spawn(kObjectStoryShot, 0.0f, 100.0f, 1, {0.0f, 0.0f, 2.0f});
        Spawn(kObjectStoryShot, 0.0f, 100.0f, 1, {0.0f, 0.0f, 4.0f});
        for (int32_t i = 0; i < 8; ++i) {
            const float a = static_cast<float>(RandomInt(360));
            const float sp = static_cast<float>(RandomInt(22)) + 8.0f;
            Spawn(kObjectStoryShot, 0.0f, 100.0f, 1, {a, sp, 3.0f});
        }
        SelectSequence(4);
    }
    if (AdvanceFrame()) {
        if (IsStandingOnGround()) {
            SetAction(700);
        } else {
            SetAction(704);
            gravity = 0.3f;
        }
        return;
    }
    if (EnteredSequence(1)) {
        const bool second = actionId == 731;
        speedX = second ? 20.0f : 12.0f;
        speedY = second ? 12.0f : 18.0f;
    }
}

// Gravity and landing of the final spell's sequences 1..3.
bool Oxtara::FinalFall() {
    if (sequenceIndex < 1 || sequenceIndex > 3) return false;
    speedY -= gravity;
    if (!HasLanded()) return false;
    SelectSequence(4);
    SettleOnGround();
    return true;
}

void Oxtara::UpdateFinalRise740() {
    if (!FinalFall() && sequenceIndex == 1 && speedY < 4.0f) NextSequence();
    if (AdvanceFrame()) {
        SetAction(741);
        facing = -1;
        return;
    }
    if (EnteredSequence(1)) {
        speedX = (640.0f - x) / 30.0f * static_cast<float>(facing);
        speedY = 15.0f;
        gravity = 1.0f;
        DeclareStoryCard();
    }
}

void Oxtara::UpdateFinalSpell741() {
    const bool landed = FinalFall();
    if (!landed && (sequenceIndex == 1 || sequenceIndex == 2)) {
        speedY = std::max(speedY, 0.0f);
        speedX = (640.0f - x) / 20.0f * static_cast<float>(facing);
    }
    if (sequenceIndex == 2) FinalSpellCycle();
    if (AdvanceFrame()) {
        SetAction(741);
        TurnToOpponent();
        return;
    }
    if (EnteredSequence(1)) {
        Launch(0.0f, 15.0f, 0.3f);
    }
}

// Phase (actionWork1) 0 waits 61 ticks, 1 raises a halo and orbs for 91,
// 2 launches them for 31; the counter (actionWork2) carries over loops.
void Oxtara::FinalSpellCycle() {
    static constexpr int16_t kLength[3] = {60, 90, 30};
    const int32_t level = MatchLevel();
    if (actionWork1 < 0 || actionWork1 > 2) actionWork1 = 0;
    const int16_t phase = actionWork1, counter = actionWork2;
    if (phase == 1) {
        if (counter == 0) {
            PlayCharacterSe(61);
            Spawn(kObjectHalo, 0.0f, 230.0f, 1, {0.0f, 0.0f, 7.0f});
            const int32_t n = 6 + 2 * level;
            const float step = 360.0f / static_cast<float>(n);
            const float r = static_cast<float>(RandomInt(360));
            for (int32_t k = 0; k < n; ++k)
                Spawn(kObjectHalo, 0.0f, 230.0f, 1, {r + static_cast<float>(k) * step, 0.0f, 0.0f});
        }
        if (actionTicks % 6 == 0) {
            const float a = static_cast<float>(RandomInt(360));
            const float d = static_cast<float>(RandomInt(600)) + 100.0f;
            Spawn(kObjectHalo, CosDeg(-a) * d, 230.0f + SinDeg(-a) * d, 1, {a, d, 5.0f});
        }
    } else if (phase == 2 && counter == 0) {
        Environment::ShakeCamera(10.0f);
        PlayCharacterSe(62);
        for (int32_t i = 0; i < 3; ++i) Spawn(kObjectHalo, 0.0f, 230.0f, 1, {0.0f, 0.0f, 6.0f});
        static constexpr int32_t kCount[4] = {8, 12, 20, 30};
        const float b = level == 3 ? 2.0f : 3.0f;
        for (int32_t i = 0; i < kCount[level]; ++i) {
            const float a = static_cast<float>(RandomInt(360));
            const float sp = static_cast<float>(RandomInt(40)) * 0.1f + b;
            Spawn(kObjectHalo, 0.0f, 230.0f, 1, {a, sp, 3.0f});
        }
    }
    if (counter >= kLength[phase]) {
        actionWork2 = 0;
        actionWork1 = static_cast<int16_t>((phase + 1) % 3);
    } else {
        actionWork2 = static_cast<int16_t>(counter + 1);
    }
}

void Oxtara::UpdateEntrance() {
    const bool left = actionId == 797;
    const int16_t s = sequenceIndex;
    if (s <= 2) {
        speedY -= gravity;
        if (HasLanded()) {
            PlaySystemSe(30);
            SelectSequence(3);
            y = GetGroundHeight();
            speedY = 0.0f;
        }
    } else if (s == 3) {
        speedX -= 0.75f;
        const float stop = left ? 480.0f : 800.0f;
        if (speedX < 0.0f) {
            speedX = 0.0f;
            x = stop;
        }
        x = left ? std::min(x, stop) : std::max(x, stop);
    }
    if (AdvanceFrame()) SetAction(left ? 0 : 700);
}
