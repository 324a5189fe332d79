// The story card phases that the story opponents share: the phase and break
// rules of the update head, the opening of the card-driven control, the hand
// over to the computer and the intro's declaration.
#include <limits>

#include "battle/CharacterEx.h"
#include "battle/CharacterObject.h"

namespace {

// The card-driven control's words (fighterCounters): three story words, the
// countdown and the decision state.
enum : int { kWordA = 0, kWordB = 1, kTimer = 2, kState = 3, kWordC = 4 };

}  // namespace

void CharacterEx::UpdateStoryPhaseBreak(const StoryPhaseWeights* rows, int32_t rowCount) {
    const int32_t phaseCards = rowCount > 0 && rows ? 4 * rowCount : 0;
    const bool phaseCard = handCount >= 1 && !hand.empty() && hand.front().id < phaseCards;
    if (phaseCard) {
        const StoryPhaseWeights& w = rows[hand.front().id / 4];
        guardLock = 2;
        defenceFactor = w.defence;
        armourFactor = 0.0f;
        emblemState = 1;
        const int16_t weakness = attackFrame ? attackFrame->extraValues[2] : 0;
        damageTallyFactor = weakness == 1 ? w.weak1 : weakness == 2 ? w.weak2 : w.plain;
        if (weakness == 1 || weakness == 2) emblemState = 3;
        const float weakDefence = weakness == 1   ? w.weakDefence1
                                  : weakness == 2 ? w.weakDefence2
                                                  : -1.0f;
        if (weakDefence >= 0.0f) defenceFactor = weakDefence;
    }
    // The phase state (gaugeMode) and its break window (gaugeValue of
    // gaugeMaximum) are what the special gauge 1201 shows: the countdown, and
    // its burst at the break and at the knock-out.
    if (gaugeMode == 1 && damageTally >= maxHealth && down == 0) {
        emblemState = 2;
        gaugeMode = 2;
        TurnToOpponent();
        SetAction(149);
        SpawnEffect(53, x, y + 100.0f, facing, 1);
        // A front card past the phase cards opens no window, so no next phase.
        if (!hand.empty() && hand.front().id < phaseCards && rows[hand.front().id / 4].breakPause)
            gaugeValue = gaugeMaximum = kStoryBreakLength;
    }
    if (gaugeMode == 1 && health <= 0) gaugeMode = 2;
    if (gaugeValue > 0) {
        if (limit >= 1 && limit <= 99) limit = 0;
        if (gaugeValue == 1 || health <= 0) {
            guardLock = 0;
            gaugeValue = 0;
            recoveryDelay = 0;
            damageTally = 0;
            fighterCounters[kWordA] = fighterCounters[kWordB] = fighterCounters[kTimer] = 0;
            fighterCounters[kWordC] = 0;
            fighterCounters[kState] = 1;
            gaugeMode = 1;
            if (health > 0) {
                const int32_t zeros[3] = {};
                SpawnObject(kObjectSpecialGauge, 180.0f, 130.0f, 1, 2, zeros, 3);
            }
        } else {
            HoldStoryBreakWindow();
        }
    }
    if (health <= 0) emblemState = 0;
}

void CharacterEx::HoldStoryBreakWindow() {
    emblemState = 2;
    guardLock = 2;
    armourFactor = 1.0f;
    defenceFactor = 1.0f;
    --gaugeValue;
    recoveryDelay = kStoryBreakRecoveryDelay;
}

bool CharacterEx::StoryHopLanded(int16_t& step, bool idle, bool opponentUp) {
    if (!opponentUp) {
        step = 1;
        return false;
    }
    if (!idle) return false;
    TurnToOpponent();
    step = 1;
    return true;
}

int32_t CharacterEx::BeginCardDrivenControl() {
    int16_t* words = fighterCounters;
    if (words[kTimer] > std::numeric_limits<int16_t>::min()) --words[kTimer];
    commandBits = 0;
    specialCommandBits = 0;
    stickX = 0;
    stickY = 0;
    for (int32_t& button : buttons) button = 0;
    // A phase that ended while no control ran (a talk between phases, during
    // which the fighter lay down and got up again, with its next phase's
    // health) is reopened as one seen knocked down is: otherwise the next
    // card would be fought undeclared, with no name shown and nothing
    // counted, whenever the talk outlasted the fighter's getting up.
    const bool ended = health < 1 || phaseHandedOver;
    phaseHandedOver = 0;
    if ((actionId >= 50 && actionId <= 149) || (phaseStarted && ended)) {
        words[kWordC] = words[kState] = words[kWordB] = words[kTimer] = words[kWordA] = 0;
        if (ended) phaseStarted = 0;
    }
    if (actionId < 200) {
        words[kWordC] = 0;
        words[kWordA] = 0;
    }
    if (handCount <= 0 || hand.empty()) return -1;
    return hand.front().id;
}

bool CharacterEx::HandCardDrivenToComputer(int32_t card) {
    if (card < 248 || card > 255) return false;
    if (actionId == kActionStoryCardPhase) SetAction(kActionStand);
    UpdateComputerControl();
    return true;
}

void CharacterEx::DeclareStoryCard(bool spellBackground) {
    phaseWon = 1;
    ShowFrontCardName(-1);
    if (spellBackground) ShowSpellBackground(2, -1);
    RestoreHealth();
    fighterCounters[kWordA] = fighterCounters[kWordB] = fighterCounters[kTimer] = 0;
    fighterCounters[kWordC] = 0;
    fighterCounters[kState] = 1;
    PlaySystemSe(23);
}

void CharacterEx::OpenStoryPhase(int32_t spellPicture, const int32_t* emblemParameters,
                                 int32_t emblemCount) {
    phaseWon = 1;
    ShowFrontCardName(-1);
    ShowSpellBackground(spellPicture, -1);
    damageTally = 0;
    RestoreHealth();
    phaseStarted = 1;
    fighterCounters[kWordC] = fighterCounters[kWordB] = fighterCounters[kTimer] = 0;
    fighterCounters[kWordA] = 0;
    fighterCounters[kState] = 1;
    PlaySystemSe(23);
    gaugeMode = 1;
    emblemState = 1;
    const int32_t zeros[3] = {};
    SpawnObject(kObjectSpecialGauge, 180.0f, 130.0f, 1, 2, zeros, 3);
    SpawnObject(1202, x, y + 100.0f, facing, -1, emblemParameters, emblemCount);
}
