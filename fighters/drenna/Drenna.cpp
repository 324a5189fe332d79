// Drenna's class: construction, the round reset, the update prologue with
// her three time effects, the dispatch of both action slots and her own
// story-script commands.
#include "fighters/drenna/Drenna.h"

#include "battle/StoryScriptCommands.h"

namespace {

using DrennaPool = CharacterObjectManager<Drenna, DrennaObject>;

bool IsSpellCardAction(int16_t id) { return id >= 600 && id <= 689; }

}  // namespace

Character* CreateDrenna(const PlayerSetup& setup) { return new Drenna(setup); }

Drenna::Drenna(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new DrennaPool(this);
}

void Drenna::ResetForRound() {
    CharacterEx::ResetForRound();
    shadowOffset = -6.0f;
    timeStopTimer = slowTimeTimer = holdTimer = 0;
    queuedObjectCount = 0;
    queuedObjectRelease = 0;
}

// ---- Time effects -------------------------------------------------------------

// Each effect clears itself while another is set; a slowed time cut short
// clears before it counts, so it ends at -1, which the other two read as
// running (and so end at once) until a spell card or the round zeroes it.
void Drenna::UpdateTimeEffects() {
    Character* other = target;
    const bool someoneDown = health <= 0 || (other && other->health <= 0);
    if (slowTimeTimer >= 1) {
        cardGaugeFactor = 0.0f;
        const bool bothAlive = !someoneDown;
        if (timeStopTimer != 0 || holdTimer != 0 || someoneDown ||
            (bothAlive && IsInHitReaction()) ||
            (IsSpellCardAction(actionId) && actionId != 601 && sequenceIndex >= 4))
            slowTimeTimer = 0;
        if (slowTimeTimer % 2 == 0) pendingTimeStop = 1;
        --slowTimeTimer;
    }
    if (timeStopTimer >= 1) {
        spirit = spiritLimit;
        cardGaugeFactor = 0.0f;
        strikeInvulnerability = 2;
        projectileInvulnerability = 2;
        pendingTimeStop = 2;
        if (other) other->colorMode = kColorModeGrey;
        --timeStopTimer;
        if (slowTimeTimer != 0 || holdTimer != 0 ||
            (IsSpellCardAction(actionId) && sequenceIndex == 0 && frameIndex == 0) || someoneDown)
            timeStopTimer = 0;
        if (timeStopTimer <= 0 && other) other->colorMode = kColorModePlain;
    }
    if (holdTimer >= 1) {
        if (other) {
            other->hitStop = 2;
            other->colorMode = kColorModeGrey;
        }
        --holdTimer;
        if (slowTimeTimer != 0 || timeStopTimer != 0 || someoneDown) holdTimer = 0;
        if (holdTimer <= 0 && other) other->colorMode = kColorModePlain;
    }
}

// ---- Head of the update ---------------------------------------------------------

void Drenna::Update() {
    downOffsetX = 0;
    downOffsetY = 94;
    ShowGuardFlash();
    UpdateTimeEffects();
    if (ActionHeld() || UpdateMovement() || UpdateNormal() || UpdateKnifeNormal() ||
        UpdateSkill() || UpdateSpellCard() || UpdateStoryAction())
        return;
    HandleCommonAction();
}

void Drenna::StartAction() {
    if (StartMovement() || StartNormal() || StartKnifeNormal() || StartSkillSettings() ||
        StartSpellCard() || StartStoryAction())
        return;
    StartCommonAction();
}

// ---- Story-script commands ------------------------------------------------------

// Her own meanings first (3, 50, 101, 103, 113; 107 is not one of hers),
// then the commands every story opponent shares.
bool Drenna::RunCharacterScriptCommand(int32_t command) {
    switch (command) {
        case 3: FixStoryCamera(*this, false); return false;
        case 50: EnterStoryScene(*this, 797, 70.0f, 240.0f, 15.0f); return false;
        case 101:
            x = 800.0f;
            y = 0.0f;
            SetAction(798);
            return false;
        case 103: StartStoryParticles(*this, 2); return false;
        case 107: return true;
        case 113: SetDisplayedWeather(2); return false;
        default: break;
    }
    bool wait = false;
    if (RunSharedStoryCommand(*this, command, wait)) return wait;
    return true;
}
