// Gilvane as a story opponent and in the story scripts: the card-driven
// control (a rising volley, a hovering core with its rings, a hexagon of
// traps, or the computer, by the front card), her story-script commands and
// her story actions.
#include <algorithm>

#include "common/battle/Environment.h"
#include "common/fighters/gilvane/GilvaneSteps.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/battle/Seams.h"
#include "earlier/fighters/gilvane/Gilvane.h"
#include "engine/MathUtil.h"

namespace dorna {

using content::In;

namespace {

constexpr int16_t kRestore = 770;
constexpr int16_t kVolley = 710;
constexpr int16_t kHover = 720;
constexpr int16_t kFlyToPoint = 721;
constexpr int16_t kCentre = 730;
constexpr int16_t kStoryIdle = 700;
constexpr int16_t kCore = 910;
constexpr int16_t kTrap = 920;

}  // namespace

// ---- Card-driven control --------------------------------------------------------------

void Gilvane::UpdateCardDrivenControl() {
    const bool hasCard = StepCardDrivenControl();
    // The first of the two further pattern words goes with the choice.
    if (actionId <= kActionLastGuard) PatternWordA() = 0;
    if (!hasCard) return;
    const uint16_t card = hand.front().id;
    const bool idle = actionId == kStoryIdle || actionId == kActionStand;
    const bool opponentUp = opponent && opponent->health > 0;
    int16_t& phase = PatternPhase();
    if (card <= 3) {
        if (phase == 0 && idle) {
            SetAction(kRestore);
            phase = 1;
        } else if (phase == 1 && opponentUp && idle) {
            TurnToOpponent();
            SetAction(kVolley);
        } else if (phase == 2 && opponentUp && idle) {
            TurnToOpponent();
            scriptedJumpSpeedX = RandomFloat(15);
            scriptedJumpSpeedY = RandomFloat(4) + 8.0f;
            scriptedJumpGravity = 0.3f;
            SetAction(701);
            phase = 1;
        }
        return;
    }
    if (card <= 7) {
        CoreRings();
        if (phase == 0 && idle) {
            SetAction(kRestore);
            phase = 1;
        } else if (phase == 1 && idle) {
            TurnToOpponent();
            SetAction(kHover);
            phase = 2;
        } else if (phase == 2 && actionId == kHover && sequenceIndex == 3) {
            phase = 3;
            PatternTimer() = 60;
        } else if (phase == 3 && PatternTimer() <= 0) {
            SetAction(kFlyToPoint);
            phase = 4;
        } else if (phase == 4 && actionId == kHover) {
            PatternTimer() = static_cast<int16_t>(RandomInt(30) + 60);
            phase = 3;
        }
        return;
    }
    if (card <= 11) {
        TrapGrid();
        if (phase == 0 && idle) {
            SetAction(kCentre);
            phase = 1;
        }
        return;
    }
    if (card >= 248 && card <= 255) {
        if (actionId == kStoryIdle) SetAction(kActionStand);
        UpdateComputerControl();
    }
}

// While she hovers: the lone core comes back after its delay, and rings of
// cores leave her at the difficulty's pace.
void Gilvane::CoreRings() {
    if (!((actionId == kHover && sequenceIndex == 3) || actionId == kFlyToPoint)) return;
    if (respawnDelay > 0) --respawnDelay;
    if (respawnDelay == 0) {
        SpawnAbs(kCore, x, y + 100.0f, {0.0f, 0.0f, 0.0f});
        respawnDelay = -1;
        PlayCharacterSe(12);
    }
    if (--volleyTimer >= 1) return;
    static constexpr struct {
        int count;
        float step;
        int16_t wait;
    } kRings[] = {{6, 60.0f, 360}, {8, 45.0f, 300}, {9, 40.0f, 300}, {12, 30.0f, 300}};
    const auto& ring = kRings[GilvaneDifficulty()];
    PlayCharacterSe(12);
    const float base = RandomFloat(360);
    for (int k = 0; k < ring.count; ++k)
        SpawnAbs(kCore, x, y + 100.0f, {base + static_cast<float>(k) * ring.step, 6.0f, 3.0f});
    volleyTimer = ring.wait;
}

// While she holds the centre: hexagon rings of traps about an anchor, one
// spoke of each ring tagged (a large trap), more tags at higher
// difficulty.
void Gilvane::TrapGrid() {
    if (actionId != kCentre || sequenceIndex != 2) return;
    ++gridCounter;
    static constexpr struct {
        int16_t period;
        int16_t rings;
        int32_t chance;
    } kGrid[] = {{180, 2, 0}, {120, 2, 10}, {120, 3, 15}, {120, 4, 25}};
    const auto& grid = kGrid[GilvaneDifficulty()];
    if (gridCounter < grid.period || gridCounter % 10 != 0) return;
    if (gridCounter == grid.period) {
        gridRing = 0;
        ActionValue1() = x;
        ActionValue2() = y + 100.0f;
    }
    if (gridRing >= grid.rings) {
        gridRing = 0;
        gridCounter = 0;
        return;
    }
    PlayCharacterSe(61);
    const uint32_t pick = RandomInt(6);
    const float distance = static_cast<float>(gridRing + 1) * 200.0f;
    for (uint32_t v = 0; v < 6; ++v) {
        const float angle = static_cast<float>(60 * v);
        float tag = v == pick ? 1.0f : 0.0f;
        const float vx = ActionValue1() + CosDeg(-angle) * distance;
        const float vy = ActionValue2() + SinDeg(-angle) * distance;
        SpawnAbs(kTrap, vx, vy, {angle, distance, 0.0f, tag}, -1);
        for (int j = 1; j <= gridRing; ++j) {
            if (static_cast<int32_t>(RandomInt(100)) <= grid.chance) tag = 1.0f;
            const float along = 200.0f * static_cast<float>(j);
            SpawnAbs(kTrap, vx + CosDeg(-(angle - 120.0f)) * along,
                     vy + SinDeg(-(angle - 120.0f)) * along, {angle, distance, 0.0f, tag}, -1);
        }
    }
    ++gridRing;
}

// ---- Story-script commands ------------------------------------------------------------

// A command answers 0 when handled, 1 while its wait goes on and for an
// unknown number.
uint8_t Gilvane::RunCharacterScriptCommand(int32_t command) {
    if (RunStillCameraCommand(command)) return 0;
    switch (command) {
        case 5: StoryStandAtOrigin(); return 0;
        case 6: StoryDropIn(790); return 0;
        case 7:
        case 51: return actionId != kActionStand ? 1 : 0;
        case 8: StoryMarker(); return 0;
        case 9:
            x = 100.0f;
            y = 2.0f;
            facing = 1;
            Launch(6.0f, 15.0f, 0.5f);
            SetAction(797);
            return 0;
        case 50:
        case 101:
            x = command == 50 ? 480.0f : 800.0f;
            y = 900.0f;
            SetAction(command == 50 ? 797 : 798);
            return 0;
        case 102:
        case 106:
        case 111: return actionId != kStoryIdle ? 1 : 0;
        case 103: StartWeatherEffect(5); return 0;
        case 104: Environment::SetDisplayedWeather(1); return 0;
        case 105: StoryEnterFacingOpponent(); return 0;
        case 110: SetAction(796); return 0;
        case 113: Environment::SetDisplayedWeather(5); return 0;
        default: return 1;
    }
}

// ---- Story actions ----------------------------------------------------------------------

bool Gilvane::StartStoryAction() {
    if (StartStoryMoveSet()) return true;
    switch (actionId) {
        case kStoryIdle: return true;
        case kVolley:
            ClearVelocity();
            ActionValue2() = 0.0f;
            return true;
        case kHover:
        case kFlyToPoint:
            if (y <= GetGroundHeight()) ClearVelocity();
            return true;
        case kCentre:
            ClearVelocity();
            DeclareStoryCard();
            return true;
        case 797:
        case 798:
            ClearVelocity();
            gravity = 0.4f;
            ActionCounter1() = 0;
            return true;
        default: return false;
    }
}

// The card-driven phase begins: the front card's name stays up, her
// background shows and her health is whole again.
void Gilvane::DeclareStoryCard() {
    phaseWon = 1;
    ShowFrontCardName(-1);
    ShowSpellBackground(2, -1);
    RestoreHealth();
    PatternPhase() = 1;
    PatternChoice() = PatternTimer() = PatternWordA() = PatternWordB() = 0;
    PlaySystemSe(kGilvaneDeclareSe);
}

// The rising volley of 710, run before the hit-stop test: two streams of
// orbs turn away from the aim, faster at higher difficulty.
void Gilvane::RisingVolley() {
    static constexpr float kStep[] = {0.02f, 0.03f, 0.04f, 0.05f};
    static constexpr float kMax[] = {2.0f, 4.0f, 4.0f, 5.0f};
    const int32_t d = GilvaneDifficulty();
    ++ActionCounter3();
    ActionValue2() = std::min(ActionValue2() + kStep[d], kMax[d]);
    ActionValue1() += ActionValue2();
    ActionValue3() -= ActionValue2();
    if (ActionCounter3() % 2 != 0) return;
    if (!(speedY > 0.0f || (speedY <= 0.0f && y >= 100.0f))) return;
    auto stream = [this](float a, float first, float rest) {
        const float px = x + 150.0f * CosDeg(-a) * static_cast<float>(facing);
        const float py = y + 100.0f + 150.0f * SinDeg(-a);
        SpawnAbs(900, px, py, {a + RandomFloat(10) - 5.0f, 25.0f, first});
        for (int i = 0; i < 2; ++i) {
            const float spin = RandomFloat(360);
            SpawnAbs(900, px, py, {spin, RandomFloat(4) + 8.0f, rest});
        }
    };
    stream(ActionValue1(), 0.0f, 4.0f);
    if (d >= 2) stream(ActionValue3(), 2.0f, 5.0f);
}

bool Gilvane::UpdateStoryAction() {
    const int16_t id = actionId;
    const int16_t s = sequenceIndex;
    switch (id) {
        case kVolley:
            if (s == 0 || s == 2) StartFallIfUnsupported();
            if (s == 1) {
                ApplyGravity();
                if (HasLanded()) {
                    NextSequence();
                    Land();
                    ClearVelocity();
                }
            }
            if (AdvanceFrame()) {
                SetAction(kStoryIdle);
                return true;
            }
            if (EnteredSequence(1)) {
                PlayCharacterSe(11);
                float aim = 0.0f;
                if (opponent)
                    aim =
                        -Atan2Deg(opponent->y - y, (opponent->x - x) * static_cast<float>(facing));
                ActionValue1() = aim - 90.0f;
                ActionValue3() = aim + 90.0f;
                speedX = 3.0f - RandomFloat(6);
                speedY = 5.5f + 0.1f * RandomFloat(10);
                gravity = 0.05f;
            }
            return true;
        case kHover:
            if (s == 1 && speedY < 4.0f) NextSequence();
            if (sequenceIndex == 1 || sequenceIndex == 2) ApplyGravity();
            if (sequenceIndex == 3) ScaleVelocity(0.98f);
            if (AdvanceFrame()) {
                SetAction(kStoryIdle);
                return true;
            }
            if (EnteredSequence(1)) {
                speedX = 3.0f - RandomFloat(6);
                speedY = 5.5f + 0.1f * RandomFloat(10);
                gravity = 0.1f;
            }
            return true;
        case kFlyToPoint: {
            if (s == 0 && EnteredSequence()) {
                const float tx = x < 640.0f ? RandomFloat(360) + 700.0f : 580.0f - RandomFloat(360);
                ActionValue5() = tx;
                ActionValue4() = RandomFloat(260) + 60.0f;
                facing = tx < x ? -1 : 1;
            }
            if (s <= 1) {
                const float dx = ActionValue5() - x, dy = ActionValue4() - y;
                speedX = std::min(dx * 0.02f * static_cast<float>(facing), 6.0f);
                speedY = std::min(dy * 0.02f, 6.0f);
                if (dx * dx + dy * dy <= 900.0f) NextSequence();
            } else if (s == 2) {
                ScaleVelocity(0.98f);
            }
            if (AdvanceFrame()) {
                SetAction(kHover);
                SelectSequence(3);
            }
            return true;
        }
        case kCentre:
            if (s == 1 && actionTicks > 31) NextSequence();
            if (sequenceIndex == 1 || sequenceIndex == 2) {
                speedY = std::max(speedY - gravity, 0.0f);
                speedX = std::clamp((640.0f - x) * -0.1f, -10.0f, 10.0f);
            }
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return true;
            }
            if (EnteredSequence(1)) {
                facing = -1;
                speedY = 15.0f;
                gravity = 0.5f;
            }
            return true;
        case kRestore:
            if (AdvanceFrame()) {
                SetAction(kStoryIdle);
                return true;
            }
            if (EnteredFrame(0, 7)) DeclareStoryCard();
            return true;
        case 795:
            if (s == 0) StoryFallLands();
            if (AdvanceFrame()) SetAction(kStoryIdle);
            return true;
        case 797:
        case 798:
            if (s == 0) {
                ApplyGravity();
                if (y <= 150.0f) {
                    gilvane_steps::EntranceDescent(*this);
                    RingOfEight(x, GetGroundHeight(), 75.0f, 18.75f, 12.0f);
                }
            } else if (s == 1 || s == 2) {
                ApplyGravity();
                if (HasLanded()) {
                    SelectSequence(3);
                    x = id == 797 ? 480.0f : 800.0f;
                    Land();
                    PlaySystemSe(30);
                    ClearVelocity();
                }
            }
            if (AdvanceFrame()) SetAction(id == 797 ? int16_t{kActionStand} : kStoryIdle);
            return true;
        default: return false;
    }
}

}  // namespace dorna
