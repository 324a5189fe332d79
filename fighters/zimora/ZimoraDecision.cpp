// Zimora's input decision: the movement cancels (her ground dash crosses the
// stage from a wall), hand cards, and the normal attacks on A, B and C.
#include <cmath>

#include "fighters/zimora/Zimora.h"

void Zimora::StartNormalAttack(int16_t action) {
    rotationZ = 0.0f;
    SetAction(action);
    ClearRecordedInput();
}

// The front card: a system card on the ground, or skill card 100 (the other
// skill and spell cards come with their moves).
bool Zimora::TryHandCard(int16_t level) {
    if (!CardButtonPressed() || !CanUseHandCard(0) || dashCardFlag != 0) return false;
    const bool ground = IsStandingOnGround();
    if (ground && UseSystemCard(level)) return true;
    if (hand.empty()) return false;
    const int32_t card = hand.front().id;
    if (card == 100 && level <= 50 && CancelOpenByContact()) {
        StartSkillInChain(ground ? 500 : 502, 0, level, true);
        return true;
    }
    return TrySpellCard(card, level, ground);
}

// The motion commands, C before B. The first skill's basic forms: on the
// ground whatever is learned (C tests the cancel level of 500), in the air
// only while neither higher version is.
bool Zimora::TryCommands(int16_t level) {
    if (!CanCancelWithOrb()) return false;
    constexpr uint32_t k236B = 0x2;
    const bool ground = IsStandingOnGround();
    const bool unlearned = bonusTable[4] == 0 && bonusTable[8] == 0;
    for (const bool c : {true, false}) {
        if ((specialCommandBits & (c ? k236B << 1 : k236B)) == 0) continue;
        const int16_t id = ground ? (c ? 501 : 500) : (c ? 503 : 502);
        const int16_t levelOf = c ? 500 : id;
        if (!ground && !unlearned) continue;
        if (!SkillCancelAllowed(levelOf, 0, level)) continue;
        StartSkillInChain(id, 0, level, false);
        return true;
    }
    return false;
}

namespace {

struct ZimoraStick {
    bool toward, back, down, up;
};

ZimoraStick ReadStick(const Zimora& z) {
    const int32_t f = z.facing;
    return {
        f * z.stickX > 0 || f * z.bufferedInput.stickX > 0,
        f * z.stickX < 0 || f * z.bufferedInput.stickX<0, z.stickY> 0 || z.bufferedInput.stickY > 0,
        z.stickY < 0 || z.bufferedInput.stickY < 0};
}

}  // namespace

bool Zimora::TryButtonA(int16_t level) {
    const ZimoraStick st = ReadStick(*this);
    const bool open = CancelOpenByContact();
    auto start = [this](int16_t id) {
        StartNormalAttack(id);
        return true;
    };
    auto allowed = [&](int16_t id) { return ActionAllowedAt(id, level); };
    if (!IsStandingOnGround()) {
        if (!open) return false;
        if (st.up && facing * stickX == 0 && allowed(309)) return start(309);
        if (st.down && allowed(308)) return start(308);
        if (stickY == 0 && st.toward && allowed(307)) return start(307);
        if (allowed(306)) return start(306);
        return false;
    }
    if (actionId == 200 && stickY == 0 && st.toward && allowed(305)) return start(305);
    if (open) {
        if (st.down && st.toward && allowed(304)) return start(304);
        if (st.down && (allowed(303) || actionId == 303)) return start(303);
        if (stickY == 0 && st.toward && allowed(302)) return start(302);
    }
    if (open && stickY >= 0 && st.back && (allowed(330) || actionId == 330)) return start(330);
    // The A chain follows a contact without a level test.
    if (actionId >= 300 && contactState != 0 && contactState != 3) {
        if (actionId == 300) return start(320);
        if (actionId == 320) return start(321);
        if (actionId == 321) return start(322);
    }
    const float distance = target ? std::fabs(target->x - x) : 0.0f;
    if (distance > 120.0f && allowed(301) && open) return start(301);
    if (allowed(300) && open) return start(300);
    return false;
}

bool Zimora::TryButtonB(int16_t level) {
    const ZimoraStick st = ReadStick(*this);
    const bool open = CancelOpenByContact();
    auto start = [this](int16_t id) {
        StartNormalAttack(id);
        return true;
    };
    auto allowed = [&](int16_t id) { return ActionAllowedAt(id, level) && spirit >= kOrbPoints; };
    if (IsStandingOnGround()) {
        if (actionId == 200 && stickY == 0 && st.toward && ActionAllowedAt(408, level))
            return start(408);
        if (!open) return false;
        if (st.down && allowed(402)) return start(402);
        if (allowed(400)) return start(400);
        return false;
    }
    if (!open) return false;
    if (st.down && allowed(406)) return start(406);
    if (allowed(404)) return start(404);
    return false;
}

void Zimora::TryButtonC(int16_t level) {
    const ZimoraStick st = ReadStick(*this);
    const bool ground = IsStandingOnGround();
    auto allowed = [&](int16_t id) { return ActionAllowedAt(id, level); };
    if (ground && actionId == 200 && stickY == 0 && st.toward && allowed(418)) {
        StartNormalAttack(418);
        return;
    }
    if (spirit < kOrbPoints || !CancelOpenByContact()) return;
    const int16_t base = ground ? 410 : 414;
    if (st.down && allowed(base + 2))
        StartNormalAttack(base + 2);
    else if (stickY == 0 && st.toward && allowed(base + 1))
        StartNormalAttack(base + 1);
    else if (allowed(base))
        StartNormalAttack(base);
}

void Zimora::DecideAction() {
    int16_t level = 0;
    if (OpenDecision(level)) return;
    if (cardSealTimer == 0 && (TryHandCard(level) || TryCommands(level))) return;
    if (DecisionPressed(0) && TryButtonA(level)) return;
    if (DecisionPressed(1) && TryButtonB(level)) return;
    if (DecisionPressed(2)) TryButtonC(level);
}
