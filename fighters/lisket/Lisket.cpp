// Lisket's class: construction, the round reset, the update prologue that
// keeps the clone, stealth and power-up states going before any action runs,
// and the dispatch to the content areas.
#include "fighters/lisket/Lisket.h"

#include <algorithm>

#include "battle/Stealth.h"
#include "common/battle/Saturate.h"
#include "common/fighters/lisket/LisketSteps.h"
#include "engine/MathUtil.h"

namespace {

using LisketPool = CharacterObjectManager<Lisket, LisketObject>;

constexpr int16_t kObjectClone = 847;
constexpr int16_t kObjectPowerAura = 859;
constexpr int16_t kObjectGuardGlow = 998;

// An action of the spell cards (600..689) other than `own` ends that card's
// state; `own` ends it only on its first tick, so a second use restarts it.
bool EndsSpellState(const Character& c, int32_t own) {
    if (c.actionId < 600 || c.actionId > 689) return false;
    if (c.actionId != own) return true;
    return c.sequenceIndex == 0 && c.frameIndex == 0;
}

}  // namespace

Character* CreateLisket(const PlayerSetup& setup) { return new Lisket(setup); }

Lisket::Lisket(const PlayerSetup& setup) : CharacterEx(setup) {
    // Owned through the base's pointer; the Character destructor deletes it.
    objectManager = new LisketPool(this);
}

void Lisket::ResetForRound() {
    shadowOffset = -6.0f;
    baseAlpha = 255;
    visibility = 1.0f;
    stealthTimer = cloneTimer = 0;
    sweepAngle = powerLevel = 0.0f;
    powerTicks = 0;
    cloneCount = 0;
    cloneOffset = 200.0f;
    cloneSpellTimer = stealthSpellTimer = 0;
    CharacterEx::ResetForRound();
}

void Lisket::ResetFade() { lisket_steps::ResetFade(*this, visibility, baseAlpha); }

int32_t Lisket::SkillLevel(int32_t k) const { return k >= 0 && k < 32 ? bonusTable[k] : 0; }

void Lisket::UpdateClones() {
    const bool ownTimeStop = timeStop != 0;
    const auto spawnClone = [this](float d) {
        SpawnObjectWith(kObjectClone, x, y, facing, 1, {0.0f, d, 0.0f}, 3);
    };
    if (cloneSpellTimer >= 1) {
        if (!ownTimeStop) --cloneSpellTimer;
        if (EndsSpellState(*this, 610)) cloneSpellTimer = 0;
        if (cloneCount == 0) {
            cloneCount = 1;
            spawnClone(cloneOffset);
        }
        if (cloneCount == 1) {
            cloneCount = 2;
            spawnClone(-cloneOffset);
        }
        return;
    }
    cloneSpellTimer = 0;
    if (cloneTimer <= 0) {
        cloneCount = 0;
        return;
    }
    if (!ownTimeStop) --cloneTimer;
    if (cloneCount == 0) {
        cloneCount = 1;
        spawnClone(cloneOffset);
    }
    if (cloneCount == 1 && SkillLevel(6) >= 3) {
        cloneCount = 2;
        spawnClone(-cloneOffset);
    }
}

void Lisket::UpdateStealth() {
    const bool ownTimeStop = timeStop != 0;
    bool stealth = false;
    if (stealthSpellTimer >= 1) {
        ++projectileInvulnerability;
        if (!ownTimeStop) --stealthSpellTimer;
        if (EndsSpellState(*this, 611)) stealthSpellTimer = 0;
        stealth = true;
    } else if (stealthTimer >= 1) {
        ++projectileInvulnerability;
        if (!ownTimeStop) --stealthTimer;
        stealth = true;
    }
    StepStealthVisibility(visibility, stealth, IsInHitReaction() || IsGuarding() || actionId > 299);
    // The middle of the forward dash turns the fighter transparent.
    if (actionId == 200 && sequenceIndex == 2 && visibility >= 0.0f)
        visibility = std::max(visibility - 0.15f, 0.0f);
}

void Lisket::UpdatePowerUp() {
    if (powerLevel == 0.0f) {
        powerTicks = 0;
        return;
    }
    powerLevel = std::min(powerLevel, 4.0f);
    attackFactor *= 1.1f + 0.05f * powerLevel;
    defenceFactor *= 0.95f - 0.05f * powerLevel;
    if (powerTicks % 30 == 0)
        SpawnObjectWith(kObjectPowerAura, x, y + 100.0f, facing, 1, {0.0f, 0.0f, 4.0f}, 3);
    const auto randomAura = [this] {
        const float r1 = RandomFloat(100);
        const float r2 = RandomFloat(200);
        SpawnObjectWith(kObjectPowerAura, x + r2 - 100.0f, y + r1 - 50.0f, facing, 1,
                        {0.0f, 0.0f, 5.0f}, 3);
    };
    if (powerLevel > 1.0f && powerTicks % 45 == 0) randomAura();
    if (powerLevel > 2.0f && powerTicks % 40 == 0) randomAura();
    ++powerTicks;
}

void Lisket::Update() {
    downOffsetX = 0;
    downOffsetY = 95;
    if (health <= 0) cloneSpellTimer = stealthSpellTimer = 0;
    UpdateClones();
    UpdateStealth();
    if (actionId >= 150 && actionId <= 158 && GuardLatch() == 0) {
        GuardLatch() = 1;
        const float dx = actionId <= 153 ? 20.0f : 30.0f;
        const float dy = actionId <= 153 ? 130.0f : actionId <= 157 ? 80.0f : 150.0f;
        for (const float k : {0.0f, 1.0f})
            SpawnObjectWith(kObjectGuardGlow, x + (dx + 40.0f * k) * facing, y + dy, facing, 1,
                            {0.0f, k, 0.0f}, 3);
    }
    UpdatePowerUp();
    // At 0 health the alpha stays as it is.
    if (health > 0) SetAlpha(TakeStealthAlpha(baseAlpha, visibility));
    if (ActionHeld()) return;
    if (UpdateMovement() || UpdateNormal() || UpdateSpecial() || UpdateLaterSkill() ||
        UpdateSpell() || UpdateOwnStoryAction())
        return;
    HandleCommonAction();
}

void Lisket::StartAction() {
    if (StartMovement() || StartNormal() || StartSpecial() || StartLaterSkill() || StartSpell() ||
        StartOwnStoryAction())
        return;
    StartCommonAction();
}
