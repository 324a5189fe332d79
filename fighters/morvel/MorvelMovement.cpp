// Morvel's update prologue (the orbit, the guardless state, the fall in a
// card battle and the guard flash), the dispatch to the content areas and
// the movement actions 0..226.
#include <algorithm>

#include "battle/MusicSeam.h"
#include "battle/ShellSeam.h"
#include "fighters/morvel/Morvel.h"

namespace {

// Morvel's numbers for the framework's plain movement steps.
constexpr CharacterEx::PlainMovement kPlain = {4.5f, 4.5f, 6.0f,  6.0f, 16.5f,
                                               0.7f, 0.5f, 0.75f, false};

// The steered flight 214 and the homing flight 217.
constexpr CharacterEx::FlightRule kFlight = {1.5f, 0.5f, 5, 1, 10, 1, 10, 0.3f, 12.0f, false};
constexpr CharacterEx::FlightRule kHomingFlight = {0.75f, 0.25f, 10,   1,     15,
                                                   60,    20,    0.3f, 12.0f, false};

// Up (208, 220), forward (209, 221), back (210, 222), leaning (211), out of
// the dash (212); the fall is capped at -20.
constexpr CharacterEx::HighJumpNumbers kHighJump = {{0.0f, 22.5f, 0.85f},   {10.0f, 18.0f, 0.85f},
                                                    {-10.0f, 18.0f, 0.85f}, {3.0f, 22.5f, 0.85f},
                                                    {10.0f, 16.0f, 0.7f},   -20.0f};

bool FinaleCard(int32_t card) { return card >= 16 && card <= 19; }

}  // namespace

void Morvel::Prologue() {
    downOffsetX = 0;
    downOffsetY = 95;
    orbitCommand = 0;
    if (orbitTimer > 0) --orbitTimer;
    if (guardlessTimer > 0) {
        cardGaugeFactor = 0.0f;
        --guardlessTimer;
        armourFactor = 0.0f;
        defenceFactor *= 0.75f;
        guardLock = 1;
    }
    const bool opponentDown = target && target->health < 1;
    if ((actionId >= 50 && actionId <= 149) || orbitCount < 1 || opponentDown) orbitTimer = 0;
    const bool ownSpell =
        actionId >= 600 && actionId <= 689 && !(actionId == 606 && sequenceIndex >= 1);
    if (health < 1 || opponentDown || ownSpell) guardlessTimer = 0;
    const int32_t front = hand.empty() ? -1 : hand.front().id;
    if (health <= 0 && controlMode == 2 && actionId >= 70 && actionId <= 149) {
        if (front >= 0 && (front <= 15 || front >= 248)) SetDisplayedWeather(21);
        pillarsRaised = 0;
    }
    if (controlMode == 2 && handCount == 1 && finaleState == 0 && health <= 0 &&
        FinaleCard(front)) {
        finaleState = 1;
        SpawnObjectWith(997, x, y + 100.0f, facing, 1, {0.0f, 0.0f, 0.0f}, 3);
        if (g_battleMusicSeam.setBgmVolume) g_battleMusicSeam.setBgmVolume(2000, 0);
    }
    ShowGuardFlash();
}

void Morvel::Update() {
    Prologue();
    if (ActionHeld()) return;
    if (UpdateMovement() || UpdateNormal() || UpdateSkill() || UpdateSpell() || UpdateStory())
        return;
    HandleCommonAction();
}

void Morvel::StartAction() {
    if (StartMovement() || StartNormal() || StartSkill() || StartSpell() || StartStory()) return;
    StartCommonAction();
}

bool Morvel::StartMovement() {
    if (StartPlainMovement(kPlain)) return true;
    if (actionId != 214 && actionId != 217) return false;
    if (actionId == 217) ResetParameters();
    StartFlightAtRest(12.0f);
    return true;
}

bool Morvel::UpdateMovement() {
    static constexpr ActionRow<Morvel> kRows[] = {
        {0, 3, &Morvel::UpdateStance},
        {99, 99, &Morvel::UpdateLying},
        {217, 217, &Morvel::UpdateFlight},
    };
    return RunPlainMovement(kPlain) || RunActionRow(*this, kRows) || RunStandardMovementRows(*this);
}

void Morvel::UpdateStance() { StanceStep(SlideEnd::PastZero, false); }

void Morvel::UpdateLying() {
    const int32_t front = hand.empty() ? -1 : hand.front().id;
    if (controlMode != 2 || handCount != 1 || !FinaleCard(front)) {
        // The common fall, whose sequence 3 would also hide the shadow.
        const uint8_t keepShadow = shadow;
        const bool fading = sequenceIndex == 3;
        HandleCommonAction();
        if (fading) shadow = keepShadow;
        return;
    }
    // Fallen before the finale card: the fall waits in sequence 4 for the
    // finale's scene.
    StartFallIfUnsupported();
    if (sequenceIndex == 3) SetAlpha(static_cast<uint8_t>(std::max(Alpha() - 3, 0)));
    if (sequenceIndex == 4 && finaleState == 2) {
        FinaleScene();
    } else if (sequenceIndex == 5 && FinaleRise()) {
        return;
    }
    AdvanceFrame();
    if (EnteredSequence(2)) SelectSequence(4);
}

// The finale's scene while Morvel lies (its phase in actionWork2 for the
// columns and the scene object): rumbles growing over 300 updates, then the
// white cover and the eight finale columns.
void Morvel::FinaleScene() {
    const int16_t c = ++actionWork1;
    if (c == 300) {
        if (g_battleShellSeam.startScreenFadeOut)
            g_battleShellSeam.startScreenFadeOut(0xFFFFFFFFu, 20);
        ShakeCamera(10.0f);
        PlayCharacterSe(54);
        for (int32_t i = 0; i < 8; ++i)
            SpawnObjectWith(962, 160.0f * static_cast<float>(i) + 80.0f, 0.0f, 1, -1,
                            {0.0f, 0.0f, static_cast<float>(i)}, 3);
        NextSequence();
        actionWork1 = 0;
    } else if (c >= 280) {
        actionWork2 = 3;
        PlayCharacterSe(56);
    } else if (c >= 60) {
        if (c % 10 == 0) {
            PlayCharacterSe(18);
            ShakeCamera(c >= 180 ? 4.0f : 2.0f);
        }
        actionWork2 = c >= 180 ? 2 : 1;
    }
}

// Behind the white cover the columns rise 40 an update, one after the
// other; the first at 1000 loads the final stage and places both fighters
// for the final pattern 750 (true: the update ends).
bool Morvel::FinaleRise() {
    if (actionWork1 % 10 == 0) ShakeCamera(10.0f);
    ++actionWork1;
    for (float& h : pillarHeights) {
        h += 40.0f;
        if (h < 1000.0f) continue;
        SetAction(750);
        SetStage(6, 0);
        if (target) {
            target->x = 480.0f;
            target->y = GetGroundHeightAt(480.0f);
            target->facing = 1;
            target->ClearVelocity();
            target->SetAction(0);
        }
        y = GetGroundHeightAt(x) + 150.0f;
        facing = -1;
        x = 800.0f;
        ClearVelocity();
        return true;
    }
    return false;
}

void Morvel::UpdateGetUp() {
    const int16_t id = actionId;
    if (id == 199) {
        StartFallIfUnsupported();
    } else {
        if ((sequenceIndex == 0 && frameIndex <= 1) || sequenceIndex == 2) StartFallIfUnsupported();
        if (sequenceIndex <= 1 && FallIntoSequence(2)) return;
    }
    if (AdvanceFrame()) {
        EndGetUp();
        return;
    }
    if (id == 199) {
        if (EnteredFrame(0, 10)) FaceOpponent();
        return;
    }
    if (EnteredFrame(2, 2)) FaceOpponent();
    if (EnteredFrame(0, 2)) {
        speedY = 6.0f;
        speedX = id == 197 ? 14.5f : -14.5f;
        gravity = 0.5f;
    }
}

void Morvel::UpdateForwardDash() {
    const bool guardCancel = actionId == 223;
    StartFallIfUnsupported();
    keepMomentum = 1;
    AdvanceFrame();
    if (sequenceIndex == 1) {
        DashDust(facing);
        const bool forward = stickX * facing > 0;
        if (DashHighJumpCancel(guardCancel)) return;
        ++actionWork1;
        if (actionWork1 > (forward ? 45 : guardCancel ? 11 : 1)) {
            SetAction(204);
            return;
        }
    }
    if (EnteredFrame(0, guardCancel ? 5 : 4)) {
        SetHorizontalSpeedScaled(guardCancel ? 5.5f : 11.0f);
        DashBurst(80.0f, 80.0f, facing);
    }
}

void Morvel::UpdateBackDash() {
    const int8_t away = static_cast<int8_t>(-facing);
    BackDashFall(1.0f);
    if (AdvanceFrame()) {
        SetAction(0);
        speedX = 0.0f;
        return;
    }
    if (!EnteredSequence(1)) return;
    const bool guardCancel = actionId == 224;
    SetHorizontalSpeedScaled(guardCancel ? -10.0f : -12.0f);
    speedY = 4.0f;
    gravity = guardCancel ? 0.3f : 0.5f;
    DashBurst(0.0f, 80.0f, away);
}

void Morvel::UpdateAirDash() {
    const int16_t id = actionId;
    const bool back = id == 203 || id == 225;
    const int8_t away = static_cast<int8_t>(-facing);
    const int16_t s = sequenceIndex;
    if (id != 225 || s >= 1) {
        speedY -= gravity;
        if (LandOnceLanded()) return;
    }
    const bool dust = id == 202   ? (s == 1 || s == 2)
                      : id == 203 ? s <= 2
                      : id == 225 ? s >= 2
                                  : s == 1;
    if (dust) DashDust(back ? away : facing);
    if (AdvanceFrame() && id >= 225) SetAction(9);
    if (back && EnteredSequence(1)) {
        SetHorizontalSpeedScaled(-11.0f);
        speedY = 4.0f;
        gravity = 0.5f;
        DashBurst(0.0f, 120.0f, away);
    }
    if (!back && EnteredFrame(0, 3)) {
        actionWork1 = 0;
        SetHorizontalSpeedScaled(11.0f);
        speedY = 4.0f;
        gravity = 0.5f;
        DashBurst(80.0f, 110.0f, facing);
    }
    if (EnteredSequence(2)) TurnToOpponent();
}

void Morvel::UpdateHighJump() { HighJumpStep(kHighJump); }

void Morvel::UpdateFlight() {
    const bool homing = actionId == 217;
    FlightStep(homing ? kHomingFlight : kFlight);
    if (homing && actionId == kActionLand) gravity = 0.0f;
}
