// Morvel's story actions: the card patterns (the keystone slide 710, the
// leap and slam 720 with its column wave, the anchor stones 730 and the
// throw 731, the column burst 740 with the stage's rise and the stone
// fountain 741), the scene actions the story commands start (the descent
// 780, the stamps 781 and 782, the camera rise 788 and the drops 795, 797
// and 798), and the waiting stance 700, which keeps whatever the previous
// action left.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/Hud.h"
#include "battle/ShellSeam.h"
#include "battle/StageManager.h"
#include "engine/MathUtil.h"
#include "fighters/morvel/Morvel.h"

namespace {

// The column under a stage x, kept on the stage's eight columns.
int32_t ColumnAt(float x) { return std::clamp(static_cast<int32_t>(std::trunc(x / 160.0f)), 0, 7); }

}  // namespace

bool Morvel::StartStory() {
    switch (actionId) {
        case 700: return true;  // no start at all: speeds and work fields stay
        case 720:
            contactState = 0;
            remainingHits = 1;
            ClearVelocity();
            actionWork1 = actionWork2 = actionWork3 = actionWork4 = 0;
            // The leap's peak lies above where the opponent stands now.
            scriptJumpSpeedX = target ? AbsFloat(x - target->x) / 45.0f : 0.0f;
            scriptJumpSpeedY = 25.0f;
            scriptJumpGravity = 5.0f / 9.0f;
            return true;
        case 730:
            TurnToOpponent();
            StartInPlace();
            actionWork1 = 0;
            floatWork1 = 0.0f;
            return true;
        case 731:
            ClearVelocity();
            actionWork1 = actionWork2 = actionWork4 = actionWork5 = 0;
            return true;
        case 740:
        case 741:
            StartInPlace(1);
            floatWork1 = 0.0f;
            actionWork1 = 0;
            RiseSpeed() = 0.0f;
            return true;
        case 750:
            floatWork5 = 0.0f;
            // The final pattern's controller.
            SpawnObjectWith(940, x + 30.0f * static_cast<float>(facing), y + 120.0f, facing, 1,
                            {0.0f, 0.0f, 0.0f}, 3);
            actionWork1 = actionWork2 = actionWork3 = actionWork4 = actionWork5 = 0;
            return true;
        case 780: ClearVelocity(); return true;
        case 788: actionWork1 = 0; return true;
        case 795:
        case 797:
        case 798:
            // Replaces the speeds the story command set before starting it.
            actionWork1 = 0;
            Launch(0.0f, -15.0f, 0.5f);
            return true;
        default: return false;
    }
}

bool Morvel::UpdateStory() {
    static constexpr ActionRow<Morvel> kRows[] = {
        {710, 710, &Morvel::UpdateKeystoneSlide},
        {720, 720, &Morvel::UpdateLeapAndSlam},
        {730, 730, &Morvel::UpdateAnchorStones},
        {731, 731, &Morvel::UpdateStoneThrow},
        {740, 740, &Morvel::UpdateColumnBurst},
        {741, 741, &Morvel::UpdateStoneFountain},
        {750, 750, &Morvel::UpdateFinalPattern},
        {770, 770, &Morvel::UpdateDeclaration},
        {771, 771, &Morvel::UpdateFinalDeclaration},
        {780, 780, &Morvel::UpdateDescent},
        {781, 782, &Morvel::UpdateStamp},
        {788, 788, &Morvel::UpdateCameraRise},
        {795, 795, &Morvel::UpdateDropIn},
        {797, 798, &Morvel::UpdateDropIn},
    };
    return RunActionRow(*this, kRows);
}

void Morvel::StandOnGround() { y = GetGroundHeight(); }

void Morvel::UpdateDescent() {
    if (sequenceIndex == 0) {
        speedY = -5.0f;
        if (HasLanded()) {
            ShakeCamera(5.0f);
            PlayCharacterSe(2);
            SparkRing(8, 45.0f, 20.0f, 1.0f, x, y);
            NextSequence();
            ClearVelocity();
            StandOnGround();
            return;
        }
        if (EnteredFrame(5)) PlayCharacterSe(50);
    }
    if (sequenceIndex == 2 && actionTicks >= 20) {
        NextSequence();
        return;
    }
    AdvanceInto(700);
}

void Morvel::UpdateStamp() {
    const bool longStamp = actionId == 782;
    if (longStamp && sequenceIndex == 1 && actionTicks >= 60) {
        NextSequence();
        return;
    }
    if (AdvanceInto(700)) return;
    if (EnteredFrame(0, longStamp ? 9 : 11)) {
        EffectBothWays(127, x, y, -1);
        ShakeCamera(10.0f);
        PlayCharacterSe(longStamp ? 12 : 10);
    }
}

void Morvel::UpdateCameraRise() {
    // No animation: Morvel holds its first frame until the next command.
    FixCameraCentreX(1, 640.0f);
    FixCameraHeight(1, static_cast<float>(actionWork1));
    actionWork1 = static_cast<int16_t>(std::min(actionWork1 + 4, 480));
}

void Morvel::UpdateDropIn() {
    if (sequenceIndex == 0) {
        speedY -= gravity;
        if (HasLanded()) {
            NextSequence();
            StandOnGround();
            ClearVelocity();
            ShakeCamera(5.0f);
            SparkRing(8, 45.0f, 20.0f, 1.0f, x, y);
            PlayCharacterSe(2);
        }
    } else if (sequenceIndex == 2 || sequenceIndex == 3) {
        speedY -= gravity;
        if (HasLanded()) {
            ClearVelocity();
            StandOnGround();
            SelectSequence(4);
            PlaySystemSe(30);
            // 797 and 798 end on the two fighters' start places.
            if (actionId == 797) x = 480.0f;
            if (actionId == 798) x = 800.0f;
            return;
        }
    }
    if (AdvanceInto(actionId == 797 ? kActionStand : 700)) return;
    if (EnteredSequence(2)) {
        speedY = 6.0f;
        gravity = 0.5f;
    }
}

void Morvel::UpdateKeystoneSlide() {
    if (sequenceIndex == 1 && actionTicks >= 60) {
        NextSequence();
        return;
    }
    if (AdvanceInto(700)) return;
    if (EnteredSequence(1))
        SpawnObjectWith(900, x + 80.0f * static_cast<float>(facing), y + 115.0f, facing, 1,
                        {0.0f, 0.0f, 0.0f}, 3);
}

void Morvel::RaiseColumns(int16_t id) {
    if (pillarsRaised != 0) return;
    // The columns are spawned once a round and then stay.
    pillarsRaised = 1;
    for (int32_t i = 0; i < 8; ++i)
        SpawnObjectWith(id, 160.0f * static_cast<float>(i) + 80.0f, 0.0f, 1, -1,
                        {0.0f, 0.0f, static_cast<float>(i)}, 3);
}

void Morvel::ColumnWaveStep() {
    struct Wave {
        uint32_t height;
        int16_t lastStep;
    };
    static constexpr Wave kWaves[4] = {{150, 2}, {250, 6}, {375, 7}, {500, 7}};
    const Wave& w = kWaves[MatchLevel()];
    const int16_t k = actionWork4;
    if (actionWork2 % 10 == 1 && k <= w.lastStep) {
        PlayCharacterSe(10);
        ShakeCamera(4.0f);
        const int32_t c = std::clamp<int32_t>(actionWork3, 0, 7);
        if (k == 0) {
            pillarHeights[c] = 0.0f;
        } else {
            if (c + k <= 7) pillarHeights[c + k] = RandomFloat(w.height);
            if (c - k >= 0) pillarHeights[c - k] = RandomFloat(w.height);
        }
        ++actionWork4;
    }
    ++actionWork2;
}

void Morvel::UpdateLeapAndSlam() {
    if (sequenceIndex == 1) {
        speedY -= gravity;
        if (actionTicks >= 30 && target && SquareFloat(x - target->x) <= 400.0f) {
            ClearVelocity();
            NextSequence();
        }
    } else if (sequenceIndex == 3) {
        speedY = -40.0f;
        if (HasLanded()) {
            actionWork2 = 1;  // the column wave starts
            actionWork3 = static_cast<int16_t>(ColumnAt(x));
            RaiseColumns(961);
            ClearVelocity();
            StandOnGround();
            ShakeCamera(5.0f);
            SparkRing(8, 45.0f, 20.0f, 1.0f, x, y);
            NextSequence();
        }
    } else if (sequenceIndex == 4) {
        StandOnGround();
    }
    if (actionWork2 >= 1) ColumnWaveStep();
    if (AdvanceFrame()) {
        TurnToOpponent();
        const uint32_t r = RandomInt(100);
        if (r <= 50 && target && target->health > 0) {
            SetAction(720);
            return;
        }
        SetAction(701);
        scriptJumpSpeedX = -5.0f - RandomFloat(15);
        scriptJumpSpeedY = 10.0f;
        scriptJumpGravity = 0.6f;
        return;
    }
    if (EnteredSequence(1)) {
        TurnToOpponent();
        speedX = scriptJumpSpeedX;
        speedY = scriptJumpSpeedY;
        gravity = scriptJumpGravity;
        actionTicks = 0;
    } else if (EnteredSequence(2)) {
        ClearVelocity();  // hangs in the air before the slam
    }
}

void Morvel::UpdateAnchorStones() {
    if (sequenceIndex == 1) {
        const float f = static_cast<float>(facing);
        if (actionWork1 % 5 == 0 && floatWork1 <= 5.0f) {
            // Six pairs: the anchor slots n in front and n + 6 behind.
            const float n = floatWork1;
            const float ahead = 200.0f * n + RandomFloat(100) + 200.0f;
            SpawnObjectWith(920, x + f * ahead, -100.0f, facing, 1, {n, 0.0f, 0.0f}, 3);
            const float behind = 200.0f * n + RandomFloat(100) + 200.0f;
            SpawnObjectWith(920, x - f * behind, -100.0f, facing, 1, {n + 6.0f, 0.0f, 0.0f}, 3);
            floatWork1 += 1.0f;
        }
        if (actionWork1 >= 120) {
            NextSequence();
            return;
        }
        ++actionWork1;
    }
    AdvanceInto(731);
}

void Morvel::UpdateStoneThrow() {
    StartFallIfUnsupported();
    if (AdvanceFrame()) {
        TurnToOpponent();
        SetAction(701);
        scriptJumpSpeedY = 15.0f;
        scriptJumpGravity = 0.6f;
        // Away from the near edge: forward from the left third facing right
        // or the right third facing left, else backward.
        const bool forward = (facing == 1 && x < 480.0f) || (facing == -1 && x > 800.0f);
        scriptJumpSpeedX = forward ? RandomFloat(10) + 10.0f : -5.0f - RandomFloat(15);
    }
    if (EnteredFrame(0, 8))
        SpawnObjectWith(920, x + 70.0f * static_cast<float>(facing), y + 115.0f, facing, 1,
                        {-10.0f, 20.0f, 8.0f}, 3);
    if (sequenceIndex == 1 && actionTicks >= 180) {
        NextSequence();
        return;
    }
    if (sequenceIndex == 2 && actionTicks >= 120) NextSequence();
}

void Morvel::UpdateColumnBurst() {
    StandOnGround();
    const int32_t level = MatchLevel();
    if (AdvanceFrame()) SetAction(level == 0 ? 700 : 741);
    const bool rising = g_currentStageId == 5 && handCount == 2;
    if (EnteredFrame(0, 10)) {
        PlayCharacterSe(10);
        RaiseColumns(960);
        const int32_t c = ColumnAt(x);
        const float base = level == 0 ? 250.0f : 350.0f;
        for (int32_t i = 0; i < 8; ++i) {
            const float h = RandomFloat(150);
            floatWork1 = base - 125.0f * static_cast<float>(std::abs(c - i));
            pillarHeights[i] = std::max(h + floatWork1, 0.0f);
        }
        if (rising) RiseSpeed() = 15.0f;
    }
    if (rising) {
        stageRise += RiseSpeed();
        RiseSpeed() = std::max(RiseSpeed() - 1.0f, 0.0f);
        stageRise = std::min(stageRise, 800.0f);
        SetStageOffset(0.0f, stageRise);
    }
}

void Morvel::UpdateStoneFountain() {
    StandOnGround();
    if (sequenceIndex == 1) {
        struct Fountain {
            float speed;
            int16_t period, length;
        };
        static constexpr Fountain kFountains[4] = {
            {2.0f, 15, 60}, {3.0f, 7, 60}, {4.0f, 5, 90}, {4.5f, 4, 120}};
        const Fountain& w = kFountains[MatchLevel()];
        if (actionTicks % w.period == 0) {
            // Two opposite streams turning by 20 degrees a pair.
            PlayCharacterSe(1);
            floatWork1 += 20.0f;
            const float px = x + 40.0f * static_cast<float>(facing);
            const float s1 = RandomFloat(4) + w.speed;
            SpawnObjectWith(930, px, y + 290.0f, facing, 1, {floatWork1, s1, 0.0f}, 3);
            const float s2 = RandomFloat(4) + w.speed;
            SpawnObjectWith(930, px, y + 290.0f, facing, 1, {floatWork1 + 180.0f, s2, 0.0f}, 3);
        }
        if (actionTicks >= w.length) {
            NextSequence();
            return;
        }
    }
    if (sequenceIndex == 2 && actionTicks >= 30) {
        NextSequence();
        return;
    }
    if (AdvanceInto(700)) TurnToOpponent();
}

void Morvel::DeclareOnStage(bool spellBackground) {
    // Stage 5 shows weather 19 in place of a spell background.
    const bool stage5 = g_currentStageId == 5;
    DeclareStoryCard(spellBackground && !stage5);
    if (stage5) SetDisplayedWeather(19);
}

void Morvel::UpdateDeclaration() {
    if (AdvanceInto(700)) return;
    if (EnteredFrame(0, 7)) DeclareOnStage(true);
}

void Morvel::UpdateFinalDeclaration() {
    if (sequenceIndex == 1) {
        // Fades out, then hands over to the final pattern's reappearance.
        if (Alpha() < 3) {
            SetAlpha(0);
            SetAction(750);
            SelectSequence(2);
            return;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() - 3));
    }
    if (AdvanceInto(700)) return;
    if (EnteredSequence(1)) DeclareOnStage(false);
}

void Morvel::Hover() {
    y = GetGroundHeight() + 200.0f;
    x = 800.0f;
}

void Morvel::UpdateFinalPattern() {
    if (actionWork5 == 5 && actionTicks % 5 == 0) ShakeCamera(5.0f);
    if (sequenceIndex == 0) {
        if (actionTicks == 0 && frameTimer == 0 && frameIndex == 0) {
            std::fill(std::begin(pillarHeights), std::end(pillarHeights), 200.0f);
            if (target) {
                target->y = 200.0f;
                target->speedY = 0.0f;
                target->SetAction(kActionStand);
            }
            stageRise = 200.0f;
        }
        Hover();
        ++actionWork1;
        if (actionWork1 >= 120) {
            // The columns and the stage sink together.
            for (float& h : pillarHeights) h -= 1.0f;
            stageRise = std::max(pillarHeights[0], 0.0f);
            SetStageOffset(0.0f, -stageRise);
            if (pillarHeights[0] <= 0.0f) {
                std::fill(std::begin(pillarHeights), std::end(pillarHeights), 0.0f);
                NextSequence();
                stageRise = 0.0f;
                SetStageOffset(0.0f, 0.0f);
                actionWork1 = 0;
                return;
            }
        }
        if (actionWork1 == 120) {
            // The white cover clears, the final music starts with its title.
            if (g_battleShellSeam.startScreenFadeIn)
                g_battleShellSeam.startScreenFadeIn(0xFFFFFFFFu, 90);
            if (g_battleShellSeam.playBgm) g_battleShellSeam.playBgm("data/bgm/st06.ogg");
            if (g_hud) g_hud->ShowMusicTitle(480.0f);
        }
    } else if (sequenceIndex == 1) {
        if (floatWork5 > 0.0f) floatWork5 -= 1.0f;
        if (actionTicks == 0) {
            // Every entry into the fight declares the final card again.
            DeclareStoryCard(false);
            ChangeWeather(20, true);
            down = 0;
            ready = 1;
            fighterCounters[2] = 120;
            actionWork4 = 1;  // no keystone broken yet
        }
        Hover();
    } else if (sequenceIndex == 2) {
        fighterCounters[2] = 240;
        fighterCounters[3] = 0;
        actionWork5 = 0;
        Hover();
        if (Alpha() > 252) {
            SetAlpha(255);
            SelectSequence(1);
            return;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() + 3));
    }
    AdvanceInto(700);
}
