// Bexla's input decision: turns this frame's stick, buttons, commands and
// front card into the action that starts next. One action at most per call.
#include <cmath>
#include <span>

#include "fighters/bexla/Bexla.h"
#include "fighters/bexla/BexlaDecisionData.h"

using namespace bexla;

bool Bexla::Cancellable() const {
    return actionId < kActionFirstAttack || (contactState != 0 && contactState != 3);
}

bool Bexla::ChainOk(int32_t family) const {
    return actionId >= 500 && actionId <= 599 && family >= 0 && specialPermissions[family] == 0;
}

void Bexla::MarkChain(int32_t family) {
    if (family < 0) return;
    if (specialPermissions[family] == 0) ++levelCounter;
    specialPermissions[family] = 1;
}

int32_t Bexla::HeldVersion(int32_t family) const {
    if (skillLevels[8 + family] > 0) return 2;
    if (skillLevels[4 + family] > 0) return 1;
    return 0;
}

bool Bexla::TryCards(int16_t level) {
    if (!CardButtonPressed() || !CanUseHandCard(0) || dashCardFlag != 0 || hand.empty())
        return false;
    const bool ground = IsStandingOnGround();
    if (ground && UseSystemCard(level)) return true;
    const int32_t card = hand.front().id;
    if (card >= 100 && card <= 199 && level <= 50 && Cancellable()) {
        for (const CardAction& row : kSkillCardActions) {
            if (row.card != card) continue;
            const int16_t action = ground ? row.ground : row.air;
            if (action == 0) break;
            MarkChain(SkillFamily(action));
            CutWeatherTimerOnCardUse();
            RaiseSkillLevel();
            StartSkillCardAction(action, level);
            return true;
        }
    }
    if (level <= 100 && card >= 200 && card <= 299 && stickX == 0 && Cancellable()) {
        if (ground) FlushInputHistory();
        for (const CardAction& row : kSpellCardActions) {
            if (row.card != card) continue;
            const int16_t action = ground ? row.ground : row.air;
            if (action == 0) break;
            StartSpellCardAction(action, level);
            return true;
        }
    }
    return false;
}

bool Bexla::TrySpecialCommands(int16_t level) {
    if (!CanCancelWithOrb()) return false;
    const bool ground = IsStandingOnGround();
    for (const CommandRow& row : ground ? std::span(kGroundCommands) : std::span(kAirCommands)) {
        if ((specialCommandBits & row.bit) == 0) continue;
        const int32_t held = HeldVersion(row.family);
        const bool chain = ChainOk(row.family);
        auto start = [&](int16_t action, int16_t levelOf) {
            if (action == 0 || !(ActionAllowedAt(levelOf, level) || chain)) return false;
            MarkChain(row.family);
            CutWeatherTimerOnCardUse();
            StartSkillCardAction(action, level);
            return true;
        };
        if (held == 2 && start(row.v2, row.v2)) return true;
        if (held == 1 && start(row.v1, row.v1)) return true;
        // On the ground version 0 is always tried; in the air only without a
        // held version.
        if ((ground || held == 0) && start(row.v0, row.levelOf)) return true;
    }
    return false;
}

bool Bexla::TryNormals(int16_t level) {
    const bool ground = IsStandingOnGround();
    const int32_t liveY = stickY;
    const bool forward = stickX * facing > 0 || bufferedInput.stickX * facing > 0;
    const bool back = stickX * facing < 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool up = stickY < 0;
    const bool hasContact = contactState != 0 && contactState != 3;
    const bool far = target && std::fabs(target->x - x) > 120.0f;
    auto applies = [&](const AttackRow& r) {
        if (r.air == ground) return false;
        if (r.cancellable && !Cancellable()) return false;
        switch (r.need) {
            case bexla::Need::kNone: break;
            case bexla::Need::kFromDash:
                if (!(actionId == 200 && liveY == 0 && forward)) return false;
                break;
            case bexla::Need::kDownForward:
                if (!(down && forward)) return false;
                break;
            case bexla::Need::kDown:
                if (!down) return false;
                break;
            case bexla::Need::kNeutralForward:
                if (!(liveY == 0 && forward)) return false;
                break;
            case bexla::Need::kBack:
                if (!(liveY >= 0 && back)) return false;
                // Already in 330 it may restart whatever the level.
                return ActionAllowedAt(r.action, level) || actionId == 330;
            case bexla::Need::kAfter: return actionId == r.after && hasContact;
            case bexla::Need::kFar:
                if (!far) return false;
                break;
            case bexla::Need::kUpNeutral:
                if (!(up && stickX == 0)) return false;
                break;
        }
        return !r.levelOk || ActionAllowedAt(r.action, level);
    };
    auto start = [&](int16_t action) {
        rotationZ = 0.0f;
        SetAction(action);
        ClearRecordedInput();
        return true;
    };
    const bool orb = spirit >= kOrbPoints;
    if (DecisionPressed(0))
        for (const AttackRow& r : kButtonA)
            if (applies(r)) return start(r.action);
    if (DecisionPressed(1))
        for (const AttackRow& r : kButtonB)
            if ((r.action == 408 || orb) && applies(r)) return start(r.action);
    if (DecisionPressed(2))
        for (const AttackRow& r : kButtonC) {
            if (r.action != 418 && !orb) break;
            if (applies(r)) return start(r.action);
        }
    return false;
}

void Bexla::DecideAction() {
    int16_t level = 0;
    if (OpenDecision(level)) return;
    if (cardSealTimer == 0) {
        if (TryCards(level)) return;
        if (TrySpecialCommands(level)) return;
    }
    TryNormals(level);
}
