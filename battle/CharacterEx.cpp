#include "battle/CharacterEx.h"

#include "battle/ShellSeam.h"
#include "engine/Sound.h"

namespace {

constexpr float kAirActionHeight = 100.0f;
constexpr int16_t kHighJumpLevel = 40;

}  // namespace

void CharacterEx::ResetForRound() {
    Character::ResetForRound();
    // hardKnockdown is rewritten by every status update; the reset keeps it.
    const uint8_t keepHardKnockdown = hardKnockdown;
    actionWork1 = actionWork2 = actionWork3 = actionWork4 = actionWork5 = 0;
    cpuFollowUpRoll = cpuPlan = cpuPlanTimer = cpuPlanRoll = cpuFrameRoll = 0;
    floatWork1 = flightAngle = floatWork3 = floatWork4 = floatWork5 = 0.0f;
    aimAngle = 0.0f;
    std::fill(std::begin(fighterFlags), std::end(fighterFlags), 0);
    cardGainBlockTimer = 0;
    floatWork6 = 0.0f;
    std::fill(std::begin(specialPermissions), std::end(specialPermissions), 0);
    weatherPhase = 0.0f;
    sparkFlag = opponentInSpellCard = 0;
    sparkDelay = sparkFramesLeft = 0;
    std::fill(std::begin(fighterCounters), std::end(fighterCounters), 0);
    leave789 = 0;
    fighterValues[0] = fighterValues[1] = 0;
    speedLevel = 0;
    dashCardFlag = 0;
    guardPush = 0.0f;
    guardCardUsed = 0;
    card4Level = card18Level = spiritBoostFrames = 0.0f;
    timeStopDisplayTimer = card17Timer = card19Count = card19Timer = 0;
    scriptWalkSpeed1 = scriptWalkSpeed2 = 0.0f;
    scriptJumpSpeedX = scriptJumpSpeedY = scriptJumpGravity = 0.0f;
    scriptHold = 0;
    fighterWord = 0;
    std::fill(std::begin(fighterBlock), std::end(fighterBlock), 0);
    holdDown = 0;
    fighterWord1 = altLieAction = 0;
    gaugeMode = gaugeValue = gaugeMaximum = 0;
    phaseStarted = phaseHandedOver = 0;
    downOffsetX = downOffsetY = 0;
    hardKnockdown = keepHardKnockdown;

    moveSpeedFactor = 1.0f;
    levelCounter = 0;
    floating = 0;
    weatherReset = 0;
    periodicObjectTimer = 0;
    weatherImmunity = 0;
    // The first version of each of the four skills is available.
    for (int k = 0; k < 4; ++k) skillLevels[k] = 0;
}

int32_t CharacterEx::StickToward() const {
    const int32_t d = stickX * facing;
    return d > 0 ? 1 : d < 0 ? -1 : 0;
}

bool CharacterEx::Enter(int32_t action, int16_t level, bool force, bool airAction) {
    const bool levelOk = GetActionCancelLevel(action) >= level || force;
    const bool cancellable =
        actionId < kActionFirstAttack || (contactState != 0 && contactState != 3);
    if (!levelOk || !cancellable) return false;
    rotationZ = 0.0f;
    FlushInputHistory();
    if (airAction) ++airActionCount;
    SetAction(action);
    return true;
}

bool CharacterEx::TryHighJump(int16_t level, bool force) {
    const bool held = StickUp() && (DashHeld() || level >= kHighJumpLevel);
    if (((commandBits & kCommandHighJumpUp) || (held && stickX == 0)) &&
        Enter(208, level, force, false))
        return true;
    if (((commandBits & kCommandHighJumpToward) || (held && StickToward() == 1)) &&
        Enter(209, level, force, false))
        return true;
    return ((commandBits & kCommandHighJumpBack) || (held && StickToward() == -1)) &&
           Enter(210, level, force, false);
}

bool CharacterEx::TryGroundDash(int16_t level, bool force) {
    const uint32_t forwardBit = facing == 1 ? kCommandDashRight : kCommandDashLeft;
    const uint32_t backBit = facing == 1 ? kCommandDashLeft : kCommandDashRight;
    const bool dashStick = DashHeld() && stickY == 0;
    // The forward dash always needs the level.
    if (((commandBits & forwardBit) || (dashStick && StickToward() == 1)) && actionId != 204 &&
        Enter(200, level, false, false))
        return true;
    return ((commandBits & backBit) || (dashStick && StickToward() == -1)) &&
           Enter(201, level, force, false);
}

bool CharacterEx::TryGroundDashWallAware(int16_t level, bool force) {
    if (!TryGroundDash(level, force)) return false;
    if (actionId == 201 && GetWallSide() == facing) SelectSequence(4);
    return true;
}

bool CharacterEx::TryAirDashForward(int16_t level, bool force, int32_t airActionLimit,
                                    int32_t minSequence) {
    const uint32_t bit = facing == 1 ? kCommandDashRight : kCommandDashLeft;
    if (airActionCount >= airActionLimit) return false;
    if (actionId == 202 && sequenceIndex < minSequence) return false;
    if (!(commandBits & bit)) return false;
    if (!(speedY <= 0.0f || y > kAirActionHeight)) return false;
    return Enter(202, level, force, true);
}

bool CharacterEx::TryAirDashBackward(int16_t level, bool force, int32_t airActionLimit,
                                     int32_t minSequence) {
    const uint32_t bit = facing == 1 ? kCommandDashLeft : kCommandDashRight;
    if (airActionCount >= airActionLimit) return false;
    if (actionId == 203 && sequenceIndex < minSequence) return false;
    if (!(commandBits & bit)) return false;
    if (!(speedY <= 0.0f || y > kAirActionHeight)) return false;
    return Enter(203, level, force, true);
}

bool CharacterEx::TryFlight(int16_t level, bool force, int32_t airActionLimit) {
    if (airActionCount >= airActionLimit) return false;
    if (!DashHeld() || (stickX == 0 && stickY == 0)) return false;
    if (!(speedY <= 0.0f || y > kAirActionHeight)) return false;
    const bool levelOk = GetActionCancelLevel(214) >= level || force;
    const bool cancellable =
        actionId < kActionFirstAttack || (contactState != 0 && contactState != 3);
    if (!levelOk || !cancellable) return false;
    // clang-format off
    static constexpr float kAngles[3][3] = {
        // toward, neutral, away
        {45.0f, 90.0f, 135.0f},     // up
        {0.0f, 0.0f, 180.0f},       // level
        {-45.0f, -90.0f, -135.0f},  // down
    };
    // clang-format on
    const int row = stickY < 0 ? 0 : stickY == 0 ? 1 : 2;
    const int column = 1 - StickToward();
    flightAngle = kAngles[row][column];
    return Enter(214, level, true, true);
}

void CharacterEx::StartCommonAction() {
    auto clearWork = [this] { actionWork1 = actionWork2 = actionWork3 = 0; };
    auto spawnDashEffect = [this] { SpawnEffect(69, x, y + 100.0f, facing, 1); };
    const bool dashUp = DashHeld() && StickUp();
    switch (actionId) {
        case 0:
        case 1:
        case 2:
        case 3:
            if (!keepMomentum) ClearVelocity();
            break;
        case 6:
        case 7:
        case 8: {
            bool high;
            int32_t highAction;
            if (actionId == 6) {
                high = (commandBits & kCommandHighJumpUp) || (dashUp && stickX == 0);
                highAction = 208;
            } else if (actionId == 7) {
                high = (commandBits & kCommandHighJumpToward) || (dashUp && StickToward() == 1);
                highAction = 209;
            } else {
                high = (commandBits & kCommandHighJumpBack) || (dashUp && StickToward() == -1);
                highAction = 210;
            }
            if (high) {
                SetAction(highAction);
                break;
            }
            if (!keepMomentum) ClearVelocity();
            gravity = 0.0f;
            break;
        }
        case 10:
            PlaySystemSe(30);
            ClearVelocity();
            break;
        case 112:
        case 113:
        case 197:
        case 198:
        case 199: ClearVelocity(); break;
        case 200:
            keepMomentum = 1;
            ClearVelocity();
            clearWork();
            break;
        case 201:
        case 202:
        case 203:
            ClearVelocity();
            clearWork();
            break;
        case 208:
        case 209:
        case 210:
        case 211:
        case 212:
            if (!keepMomentum) ClearVelocity();
            gravity = 0.0f;
            break;
        case 220:
        case 221:
        case 222:
            ClearVelocity();
            spawnDashEffect();
            break;
        case 223:
            keepMomentum = 1;
            ClearVelocity();
            spawnDashEffect();
            clearWork();
            break;
        case 224:
        case 225:
        case 226:
            ClearVelocity();
            spawnDashEffect();
            clearWork();
            break;
        case 690:
        case 691:
        case 692:
        case 693:
        case 694:
        case 695:
        case 696:
        case 697:
        case 698: StartCardAction(); break;
        default:
            if (actionId >= 50 && actionId <= 181)
                StartReactionAction();
            else if (actionId >= 700 && actionId <= 799)
                StartStoryAction();
            break;
    }
}

void CharacterEx::PlayCharacterSe(int32_t n) {
    if (n < 0 || n >= kSoundSlots) return;
    g_soundManager.Play(sounds[n]);
}

void CharacterEx::DamageOpponent(int32_t damage, float rate, int32_t hits, int32_t scaled) {
    if (g_battleWorldSeam.applyDamage)
        g_battleWorldSeam.applyDamage(this, target, damage, rate, hits, scaled);
}

void CharacterEx::ShowSpellBackground(int32_t n, int16_t frames) {
    spellBackgroundIndex = static_cast<uint8_t>(n);
    // A number past the pictures loaded shows none.
    const ManagedHandle texture = n >= 0 && static_cast<size_t>(n) < spellBackgrounds.size()
                                      ? spellBackgrounds[static_cast<size_t>(n)]
                                      : 0;
    const bool otherRunning = target && target->spellBackgroundTimer != 0;
    if (g_battleWorldSeam.setSpellBackground) {
        if (spellBackgroundTimer == 0 && !otherRunning) {
            g_battleWorldSeam.setSpellBackground(0, texture);
            g_battleWorldSeam.setSpellBackground(1, texture);
        } else {
            g_battleWorldSeam.setSpellBackground(side, texture);
        }
    }
    spellBackgroundTimer = frames;
}
