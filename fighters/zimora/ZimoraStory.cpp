// Zimora under card-driven (story) control and her story-script commands.
#include "battle/StoryScriptCommands.h"
#include "common/battle/BattleCamera.h"
#include "common/fighters/zimora/ZimoraSteps.h"
#include "engine/MathUtil.h"
#include "fighters/zimora/Zimora.h"

namespace {

constexpr int16_t kBarrageGate = 920;
constexpr int16_t kControlOrbit = 930;
constexpr int16_t kRingBeam = 940;

// The control's words (fighterCounters): the countdown, the step, the last
// jump drawn and the orbit attacks started.
constexpr int kTimer = 2, kStep = 3, kJump = 4, kOrbits = 5;

}  // namespace

// By the front card: the ring barrage (0..3), the rising gaps in turn
// (4..7), walks, jumps and the barrage stance (8..11), orbit strikes and
// waves (12..15), the ring beams of the entrance (16..19); 248..255 hand her
// to the computer, other cards do nothing.
void Zimora::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (card < 0 || HandCardDrivenToComputer(card)) return;
    int16_t& step = fighterCounters[kStep];
    if (card <= 7) {
        if (step == 0) {
            if (!Idle()) return;
            SetAction(770);
            step = 1;
        } else if (card <= 3) {
            if (step != 1 || (target && target->health <= 0)) return;
            if (!Idle()) return;
            TurnToOpponent();
            SetAction(710);
        } else if ((step == 1 || step == 2) && Idle()) {
            TurnToOpponent();
            SetAction(step == 1 ? 720 : 721);
            step = step == 1 ? 2 : 1;
        }
    } else if (card <= 11) {
        ControlBarrage();
    } else if (card <= 15) {
        ControlOrbits();
    } else if (card <= 19) {
        ControlRingBeams();
    }
}

// The jump of cards 8..15: toward the centre (a back jump when she faces
// away from it), toward the opponent, or turned to the centre. A draw
// outside 0..2 jumps nowhere (false), so the next idle update draws again.
bool Zimora::StoryJump(float g) {
    TurnToOpponent();
    const int32_t choice = static_cast<int32_t>(RandomInt(3));
    fighterCounters[kJump] = static_cast<int16_t>(choice);
    if (choice < 0 || choice > 2) return false;
    const auto rise = [this, g] {
        scriptJumpSpeedY = RandomFloat(4) + 8.0f;
        scriptJumpGravity = g;
    };
    if (choice == 0 && ((x >= 640.0f && facing == 1) || (x <= 640.0f && facing == -1))) {
        scriptJumpSpeedX = -RandomFloat(3) - 6.0f;
        rise();
        SetAction(703);
        return true;
    }
    if (choice == 2) {
        facing = x > 640.0f ? -1 : 1;
        scriptJumpSpeedX = RandomFloat(3) + 6.0f;
        rise();
    } else {
        rise();
        scriptJumpSpeedX = RandomFloat(3) + 6.0f;
    }
    SetAction(702);
    return true;
}

// Cards 8..11.
void Zimora::ControlBarrage() {
    int16_t& step = fighterCounters[kStep];
    if (step >= 1) {
        if (storyAttackTimer > -30000) --storyAttackTimer;
        const int16_t a = actionId;
        const bool ready = a == 700 || a == 704 || a == 705 || a == 706 ||
                           (a >= 701 && a <= 703 && sequenceIndex > 0);
        if (storyAttackTimer < 1 && ready) {
            TurnToOpponent();
            SetAction(730);
            return;
        }
    }
    if (storyBarrageTimer > 0) {
        if (health < 1) storyBarrageTimer = 0;
        static constexpr int16_t kPeriod[4] = {10, 9, 8, 6};
        if (storyBarrageTimer % kPeriod[MatchLevel()] == 0) {
            const float y0 = y + 300.0f - RandomFloat(400);
            const float x0 = x + static_cast<float>(facing) * (100.0f - RandomFloat(300));
            SpawnObjectWith(kBarrageGate, x0, y0, facing, -1, {0.0f, 0.0f, 0.0f}, 3);
        }
        --storyBarrageTimer;
    }
    if (step == 0) {
        if (Idle()) {
            SetAction(770);
            step = 1;
        }
    } else if (step == 1) {
        if (target && target->health > 0 && Idle()) {
            TurnToOpponent();
            const bool backToWall = (facing == 1 && x < 180.0f) || (facing == -1 && x > 1100.0f);
            if (backToWall) {
                SetAction(705);
                scriptWalkSpeed1 = 5.0f;
            } else if (RandomInt(100) < 51) {
                SetAction(706);
                scriptWalkSpeed2 = -4.0f;
            } else {
                SetAction(705);
                scriptWalkSpeed1 = 4.0f;
            }
            fighterCounters[kTimer] = static_cast<int16_t>(30 + RandomInt(30));
        } else if ((actionId == 705 || actionId == 706) && fighterCounters[kTimer] <= 0) {
            step = 2;
            SetAction(700);
        }
    } else if (step == 2 && Idle() && StoryJump(0.2f)) {
        step = 1;
    }
}

// Cards 12..15.
void Zimora::ControlOrbits() {
    const int32_t level = MatchLevel();
    if (static_cast<float>(health) <= 0.33f * static_cast<float>(maxHealth)) {
        if (storyStrikeTimer <= 0) {
            static constexpr int16_t kStrikeGap[4] = {70, 70, 65, 60};
            storyStrikeTimer = kStrikeGap[level];
            const float ox = target ? target->x : x;
            const float oy = target ? target->y : y;
            SpawnObjectWith(kControlOrbit, ox, oy + 100.0f, facing, 1, {0.0f, 0.0f, 0.0f}, 3);
        }
        --storyStrikeTimer;
    }
    if (storyWaveTimer > 0) {
        if (storyWaveTimer % 10 == 0) {
            PlayCharacterSe(22);
            const float x0 = facing == -1 ? 1280.0f : 0.0f;
            const float spread = static_cast<float>(storyWaveIndex) * 75.0f;
            for (const float dy : {spread, -spread}) {
                SpawnObjectWith(kControlOrbit, x0, y + 100.0f + dy, facing, 1, {0.0f, 40.0f, 1.0f},
                                3);
                if (storyWaveIndex == 0) break;
            }
            ++storyWaveIndex;
        }
        --storyWaveTimer;
    }
    int16_t& step = fighterCounters[kStep];
    if (!Idle()) return;
    if (step == 0) {
        SetAction(770);
        step = 1;
    } else if (step == 1) {
        TurnToOpponent();
        const bool low = static_cast<float>(health) <= 0.33f * static_cast<float>(maxHealth);
        SetAction(low || fighterCounters[kOrbits] % 2 != 0 ? 741 : 740);
        if (fighterCounters[kOrbits] < 30000) ++fighterCounters[kOrbits];
        step = 2;
    } else if (step == 2 && StoryJump(0.3f)) {
        step = 1;
    }
}

// Cards 16..19: a ring of beam lines every 300 updates of the entrance's
// sequence 2, evenly spread from a drawn angle, and its flash.
void Zimora::ControlRingBeams() {
    if (actionId == 750 && sequenceIndex == 2) {
        if (storyRingTick % 300 == 0) {
            const int32_t level = MatchLevel();
            const int32_t n = level <= 1 ? 6 : level == 2 ? 8 : 10;
            const float gap = 360.0f / static_cast<float>(n);
            const float r = RandomFloat(360);
            for (int32_t i = 0; i < n; ++i)
                SpawnObjectWith(kRingBeam, x, y + 100.0f, facing, 1,
                                {r + static_cast<float>(i) * gap, gap, 1.0f}, 3);
            SpawnObjectWith(kRingBeam, x, y + 100.0f, facing, 1,
                            {r + static_cast<float>(n - 1) * gap, gap, 5.0f}, 3);
            PlayCharacterSe(53);
        }
        storyRingTick = static_cast<int16_t>(storyRingTick + 1);
    }
    int16_t& step = fighterCounters[kStep];
    if (step != 0 || !Idle()) return;
    SetAction(771);
    step = 1;
}

// The story commands whose meaning Zimora shares with the other story
// opponents.
constexpr int16_t kSharedStoryCommands[] = {4, 5, 6, 7, 8, 11, 51, 102, 105, 106, 110, 111, 121};

bool Zimora::RunCharacterScriptCommand(int32_t command) {
    switch (command) {
        case 1: StartCameraDescent(*this); return false;
        case 2: return StepCameraDescent(*this);
        case 3: FixStoryCamera(*this, false); return false;
        case 9: LeapInFromLeft(*this, 797, 2.0f, 6.0f, 15.0f); return false;
        case 50:
        case 101: zimora_steps::TakeStoryPlace(*this, command); return false;
        case 103: StartStoryParticles(*this, 8); return false;
        case 104: SetDisplayedWeather(0); return false;
        case 113: SetDisplayedWeather(8); return false;
        case 120: JumpBackInFromLeft(*this); return false;
        case 155: SetAction(794); return false;
        case 156: return actionId == 794 && sequenceIndex != 1;
        default: return RunTakenStoryCommand(*this, command, kSharedStoryCommands);
    }
}
