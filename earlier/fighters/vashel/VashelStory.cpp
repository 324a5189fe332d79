// Vashel as a story opponent: the card-driven control that plays her story
// patterns by the front card, the patterns themselves (710..730), the card
// declaration (770) and her entrances (795, 797, 798).
#include <algorithm>

#include "earlier/battle/ActionIds.h"
#include "earlier/battle/Seams.h"
#include "earlier/fighters/vashel/Vashel.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace content;

namespace {

// The patterns' shot counts and rings by difficulty 0..3 (others read 0).
int32_t Level() { return std::clamp(g_difficulty, 0, 3); }
int16_t VolleyShots() { return static_cast<int16_t>(9 + 2 * Level()); }

}  // namespace

// ---- Card-driven control ----------------------------------------------------------

void Vashel::StoryHop() {
    TurnToOpponent();
    scriptedJumpSpeedX = static_cast<float>(10 - static_cast<int32_t>(RandomInt(20)));
    scriptedJumpSpeedY = static_cast<float>(RandomInt(4) + 10);
    scriptedJumpGravity = 0.5f;
    SetAction(kActionStoryJump);
}

void Vashel::StoryRandomMove() {
    AiMode() = static_cast<int16_t>(RandomInt(3));
    if (AiMode() == 0) {
        scriptedJumpSpeedX = static_cast<float>(-static_cast<int32_t>(RandomInt(8)) - 10);
        scriptedJumpSpeedY = static_cast<float>(RandomInt(4) + 8);
        scriptedJumpGravity = 0.5f;
        SetAction(703);
        return;
    }
    if (AiMode() == 2) facing = x <= 640.0f ? 1 : -1;
    if (AiMode() == 1) {
        scriptedJumpSpeedY = static_cast<float>(RandomInt(4) + 8);
        scriptedJumpGravity = 0.5f;
        scriptedJumpSpeedX = static_cast<float>(RandomInt(8) + 10);
    } else {
        scriptedJumpSpeedX = static_cast<float>(RandomInt(12) + 8);
        scriptedJumpSpeedY = static_cast<float>(RandomInt(4) + 8);
        scriptedJumpGravity = 0.5f;
    }
    SetAction(702);
}

// Each call starts from a cleared input; a hit reaction sends the pattern
// back to its declaration.
void Vashel::UpdateCardDrivenControl() {
    if (!StepCardDrivenControl()) return;
    const uint16_t card = hand.front().id;
    if (card >= 16 && card <= 19) {
        if (actionId != 750) xCommandBits = 750;
        return;
    }
    if (card >= 248 && card <= 255) {
        if (actionId == kActionStoryStand) SetAction(kActionStand);
        UpdateComputerControl();
        return;
    }
    if (card > 15) return;
    if (actionId != kActionStand && actionId != kActionStoryStand) return;
    const bool down = opponent && opponent->health <= 0;
    int16_t& phase = CardScriptStep();
    if (phase == 0) {
        SetAction(770);
        phase = 1;
        return;
    }
    switch (card / 4) {
        case 0:  // a volley, a hop, the hop-back volley, a hop
            if (phase == 1 || phase == 3) {
                if (down) {
                    phase = 2;
                    return;
                }
                TurnToOpponent();
                SetAction(phase == 1 ? 710 : 711);
                phase = phase == 1 ? 2 : 4;
            } else if (!down && (phase == 2 || phase == 4)) {
                StoryHop();
                phase = phase == 2 ? 3 : 1;
            }
            return;
        case 1:  // the ring burst, the aimed burst, a hop
            if (phase == 1 || phase == 2) {
                if (down) {
                    if (phase == 2) phase = 1;
                    return;
                }
                TurnToOpponent();
                SetAction(phase == 1 ? 720 : 721);
                phase = phase == 1 ? 2 : 3;
            } else if (phase == 3 && !down) {
                StoryHop();
                phase = 1;
            }
            return;
        case 2:  // the leap, a random move, the leap, a random move
            if (phase == 1 || phase == 3) {
                TurnToOpponent();
                SetAction(730);
                phase = phase == 1 ? 2 : 4;
            } else {
                StoryRandomMove();
                phase = phase == 2 ? 3 : 1;
            }
            return;
        default:  // the common story action 740
            if (phase == 1) {
                SetAction(740);
                phase = 2;
            }
            return;
    }
}

// ---- Story patterns ------------------------------------------------------------------

bool Vashel::StartStoryAction() {
    switch (actionId) {
        case 710:
        case 711:
            ClearVelocity();
            ActionCounter() = actionId == 710 ? 0 : 1;
            return true;
        case 720:
        case 721:
        case 730: ClearVelocity(); return true;
        case 797:
        case 798:
            ClearVelocity();
            PlaySystemSe(31);
            speedX = 12.0f;
            ActionCounter() = 0;
            speedY = 0.0f;
            gravity = 0.5f;
            return true;
        default: return false;
    }
}

// One shot of the volleys: a homing doll sent back and up.
void Vashel::VolleyShot(float dx, float dy, float base) {
    const float angle = base - static_cast<float>(RandomInt(60));
    const float speed = static_cast<float>(RandomInt(30) + 15);
    const float values[3] = {angle, speed, 0.0f};
    SpawnObject(900, Ahead(-dx), y + dy, facing, -1, values, 3);
    PlayCharacterSe(31);
    --ActionCounter();
}

bool Vashel::UpdateStoryAction() {
    const int16_t id = actionId;
    const int16_t s = sequenceIndex;
    switch (id) {
        case 710:
            StartFallIfUnsupported();
            if (s == 0 && frameIndex == 3 && actionTicks % 8 == 0 && ActionCounter() > 0)
                VolleyShot(20.0f, 105.0f, -100.0f);
            if (s == 1 && actionTicks >= 120) NextSequence();
            if (AdvanceFrame()) {
                SetAction(kActionStoryStand);
                return true;
            }
            if (EnteredFrame(0, 2)) ActionCounter() = VolleyShots();
            return true;
        case 711:
            if (s == 0 || s == 3) StartFallIfUnsupported();
            if (s == 2 && actionTicks % 8 == 0 && ActionCounter() > 0)
                VolleyShot(45.0f, 108.0f, -80.0f);
            if (s == 1 || s == 2) {
                ApplyGravity();
                if (ActionCounter() > 0) {
                    speedY = std::max(speedY, -1.0f);
                    speedX = std::min(speedX + 0.2f, -1.0f);
                }
                if (HasLanded()) {
                    y = GetGroundHeight();
                    ClearVelocity();
                    SelectSequence(3);
                }
            }
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return true;
            }
            if (EnteredSequence(1)) {
                Launch(-7.5f, 16.5f, 0.5f);
                ActionCounter() = VolleyShots();
            }
            return true;
        case 720:
        case 721: UpdateBurst(); return true;
        case 730: UpdateLeap(); return true;
        case 770:
            if (AdvanceFrame()) {
                SetAction(kActionStoryStand);
                return true;
            }
            if (EnteredFrame(0, 6)) {
                phaseWon = 1;
                ShowFrontCardName(-1);
                ShowSpellBackground(3, -1);
                RestoreHealth();
                AiMode() = 0;
                CardScriptStep() = 1;
                AiPlan() = AiMode2() = AiTimer() = 0;
                PlaySystemSe(23);
            }
            return true;
        case 795:
            if (s == 0) {
                speedY -= 0.3f;
                if (HasLanded()) {
                    PlaySystemSe(30);
                    SelectSequence(1);
                    y = GetGroundHeight();
                    ClearVelocity();
                    return true;
                }
            }
            if (AdvanceFrame()) SetAction(kActionStoryStand);
            return true;
        case 797:
        case 798: UpdateRunIn(); return true;
        default: return false;
    }
}

// 720 rings dolls around her; 721 aims them at the opponent.
void Vashel::UpdateBurst() {
    const bool aimed = actionId == 721;
    StartFallIfUnsupported();
    if (!aimed && sequenceIndex == 1 && actionTicks >= 120) NextSequence();
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (!aimed && EnteredSequence(1)) {
        static constexpr int kCount[4] = {4, 6, 9, 12};
        static constexpr float kStep[4] = {90.0f, 60.0f, 40.0f, 30.0f};
        ActionValue() = static_cast<float>(RandomInt(30));
        for (int i = 0; i < kCount[Level()]; ++i) {
            const float values[4] = {ActionValue() + kStep[Level()] * static_cast<float>(i), 15.0f,
                                     0.0f, 0.0f};
            SpawnObject(901, x, y + 105.0f, facing, -1, values, 4);
            PlayCharacterSe(32);
        }
    }
    if (aimed && EnteredFrame(8)) {
        ActionValue() = opponent ? -Atan2Deg(opponent->y + 100.0f - y,
                                             static_cast<float>(facing) * (opponent->x - x))
                                 : 0.0f;
        static constexpr float kFirst[4] = {0.0f, 0.0f, -10.0f, -15.0f};
        for (int i = 0; i <= Level(); ++i) {
            const float values[4] = {
                ActionValue() + kFirst[Level()] + 10.0f * static_cast<float>(i),
                15.0f + 3.0f * static_cast<float>(i), 0.0f, 1.0f};
            SpawnObject(901, x, y + 110.0f, facing, -1, values, 4);
            PlayCharacterSe(32);
        }
    }
}

// 730: a leap, and at its height a scatter of spiralling dolls.
void Vashel::UpdateLeap() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 7) StartFallIfUnsupported();
    if (s == 4 && actionTicks >= 210) {
        NextSequence();
        gravity = 0.2f;
    }
    const int16_t now = sequenceIndex;
    if (In(now, 1, 3) || In(now, 5, 6)) {
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(7);
            ClearVelocity();
            y = GetGroundHeight();
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (EnteredSequence(1)) Launch(5.0f, static_cast<float>(RandomInt(35)) * 0.1f + 11.5f, 0.3f);
    if (EnteredSequence(4)) {
        ClearVelocity();
        const float r = static_cast<float>(RandomInt(360));
        PlayCharacterSe(33);
        static constexpr int kCount[4] = {3, 4, 5, 6};
        static constexpr float kStep[4] = {120.0f, 90.0f, 72.0f, 60.0f};
        const int8_t side = CardScriptStep() == 4 ? 1 : -1;
        for (int i = 0; i < kCount[Level()]; ++i) {
            const float values[3] = {r + kStep[Level()] * static_cast<float>(i), 20.0f, 0.0f};
            SpawnObject(902, x, y + 110.0f, side, -1, values, 3);
        }
    }
}

// 797 runs in from the left, 798 from the right.
void Vashel::UpdateRunIn() {
    const bool left = actionId == 797;
    const float mark = left ? 480.0f : 800.0f;
    if (sequenceIndex <= 2) {
        // Falling in; on the ground it slides (3).
        ApplyGravity();
        if (HasLanded()) {
            y = GetGroundHeight();
            speedY = 0.0f;
            PlaySystemSe(30);
            SelectSequence(3);
        }
    } else if (sequenceIndex == 3) {
        speedX -= 0.75f;
        if (speedX < 0.0f) {
            speedX = 0.0f;
            x = mark;
        }
        x = left ? std::min(x, mark) : std::max(x, mark);
    }
    if (AdvanceFrame()) SetAction(left ? kActionStand : kActionStoryStand);
}

}  // namespace dorna
