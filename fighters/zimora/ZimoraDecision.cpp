// Zimora's input decision: the movement cancels (her ground dash crosses the
// stage from a wall), hand cards, and the normal attacks on A, B and C.
#include <cmath>

#include "fighters/zimora/Zimora.h"

void Zimora::StartNormalAttack(int16_t action) {
    rotationZ = 0.0f;
    SetAction(action);
    ClearRecordedInput();
}

// The front card: a system card on the ground, or a skill card (the spell
// cards come with their moves).
bool Zimora::TryHandCard(int16_t level) {
    if (!CardButtonPressed() || !CanUseHandCard(0) || dashCardFlag != 0) return false;
    const bool ground = IsStandingOnGround();
    if (ground && UseSystemCard(level)) return true;
    if (hand.empty()) return false;
    const int32_t card = hand.front().id;
    const int16_t action = SkillCardAction(card, ground);
    if (action >= 0 && level <= 50 && CancelOpenByContact()) {
        StartSkillInChain(action, (card - 100) % 4, level, true);
        return true;
    }
    return TrySpellCard(card, level, ground);
}

// Cards 100..111: skill (id - 100) mod 4, version (id - 100) / 4, on the
// ground action 500 + 20 x skill + 5 x version; in the air only the cards
// whose skill version has an air form, two ids on. Card 111 stores a point
// only while one of the three is free.
int16_t Zimora::SkillCardAction(int32_t card, bool ground) const {
    if (card < 100 || card > 111) return -1;
    if (card == 111 && savedPointCount >= 3) return -1;
    const int32_t skill = (card - 100) % 4;
    const int32_t version = (card - 100) / 4;
    const int16_t action = static_cast<int16_t>(500 + 20 * skill + 5 * version);
    if (ground) return action;
    const bool airForm =
        card == 100 || card == 103 || card == 106 || card == 108 || card == 110 || card == 111;
    return airForm ? static_cast<int16_t>(action + 2) : -1;
}

// A command's form: version 2 when learned, then version 1, then the basic
// form (which the fourth skill, and the air forms, offer only while neither
// higher version is learned). The fourth skill's version 2 stores while
// fewer points are kept than its level allows (1, 2 at levels 2 and 3, 3 at
// 4) and returns while one is kept. Air forms are two ids on; the second
// skill has none, the third no basic one.
int16_t Zimora::CommandSpecial(int32_t skill, bool c, bool ground, int16_t level) const {
    if (!ground && skill == 1) return -1;
    const int32_t lv1 = SkillLevel(4 + skill);
    const int32_t lv2 = SkillLevel(8 + skill);
    const int16_t base = static_cast<int16_t>(500 + 20 * skill + (c ? 1 : 0) + (ground ? 0 : 2));
    auto ok = [&](int32_t id) { return SkillCancelAllowed(id, skill, level); };
    bool second = lv2 > 0;
    if (skill == 3) {
        const int32_t limit = lv2 < 2 ? 1 : lv2 < 4 ? 2 : 3;
        second = second && (c ? savedPointCount > 0 : savedPointCount < limit);
    }
    if (second && ok(base + 10)) return static_cast<int16_t>(base + 10);
    if ((ground || skill == 2) && lv1 > 0 && ok(base + 5)) return static_cast<int16_t>(base + 5);
    if (!ground && skill == 2) return -1;
    if ((skill == 3 || !ground) && (lv1 != 0 || lv2 != 0)) return -1;
    // The first skill's C form (ground and air) tests the cancel level of 500.
    return ok(skill == 0 && c ? 500 : base) ? base : static_cast<int16_t>(-1);
}

// The motion commands: 421, 623, 214, 236, each C before B.
bool Zimora::TryCommands(int16_t level) {
    if (!CanCancelWithOrb()) return false;
    struct Motion {
        int32_t skill;
        uint32_t bits;  // the motion's bit for button A; B and C are the next two
    };
    constexpr Motion kMotions[] = {{3, 0x1000}, {1, 0x100}, {2, 0x10}, {0, 0x1}};
    const bool ground = IsStandingOnGround();
    for (const Motion& m : kMotions) {
        for (const bool c : {true, false}) {
            if ((specialCommandBits & (m.bits << (c ? 2 : 1))) == 0) continue;
            const int16_t id = CommandSpecial(m.skill, c, ground, level);
            if (id < 0) continue;
            StartSkillInChain(id, m.skill, level, false);
            return true;
        }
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
