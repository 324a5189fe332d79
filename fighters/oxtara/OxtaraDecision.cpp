// Oxtara's input decision: the movement entries, the cards, the command
// specials and the normals on buttons A, B and C, in that order.
#include <cmath>
#include <span>

#include "fighters/oxtara/Oxtara.h"
#include "fighters/oxtara/OxtaraData.h"

using namespace oxtara;

bool Oxtara::TryButtonA(int16_t level) {
    if (!DecisionPressed(0)) return false;
    // An attack may only be cancelled once it has made contact.
    const bool open = actionId < 300 || (contactState != 0 && contactState != 3);
    if (!open) return false;
    const int32_t f = facing;
    const bool toward = f * stickX > 0 || f * bufferedInput.stickX > 0;
    const bool back = f * stickX < 0 || f * bufferedInput.stickX < 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool up = stickY < 0 || bufferedInput.stickY < 0;
    const bool level0 = stickY == 0;
    auto start = [this](int16_t id) {
        StartAttack(id);
        return true;
    };
    if (IsStandingOnGround()) {
        if (down && toward && ActionAllowedAt(304, level)) return start(304);
        if (down && ActionAllowedAt(303, level)) return start(303);
        if (level0 && toward && ActionAllowedAt(302, level)) return start(302);
        if (stickY >= 0 && back && (ActionAllowedAt(330, level) || actionId == 330))
            return start(330);
        if (contactState != 0 && contactState != 3) {
            // The chain follows on contact alone; 321 waits for its frame 8.
            if (actionId == 321 && frameIndex >= 8) return start(322);
            if (actionId == 320) return start(321);
            if (actionId == 300) return start(320);
        }
        const float distance = target ? std::fabs(x - target->x) : 0.0f;
        if (distance > 90.0f && ActionAllowedAt(301, level)) return start(301);
        if (ActionAllowedAt(300, level)) return start(300);
        return false;
    }
    if (up && f * stickX == 0 && ActionAllowedAt(309, level)) return start(309);
    if (down && ActionAllowedAt(308, level)) return start(308);
    if (level0 && toward && ActionAllowedAt(307, level)) return start(307);
    if (actionId == 306) return start(325);
    if (ActionAllowedAt(306, level)) return start(306);
    return false;
}

// B and C attacks all need one spirit orb; a press that starts nothing
// falls through to the next button.
bool Oxtara::TryButtonB(int16_t level) {
    if (!DecisionPressed(1) || !CancelOpenByContact()) return false;
    const bool toward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool orb = spirit >= kOrbPoints;
    if (IsStandingOnGround()) {
        if (down && ActionAllowedAt(402, level) && orb) return StartAttack(402), true;
        if (stickY == 0 && toward) {
            if (!orb) return false;
            if (ActionAllowedAt(401, level)) return StartAttack(401), true;
        }
        if (orb && ActionAllowedAt(400, level)) return StartAttack(400), true;
        return false;
    }
    if (down) {
        if (!orb) return false;
        if (ActionAllowedAt(406, level)) return StartAttack(406), true;
    }
    if (orb && ActionAllowedAt(404, level)) return StartAttack(404), true;
    return false;
}

bool Oxtara::TryButtonC(int16_t level) {
    if (!DecisionPressed(2) || !CancelOpenByContact() || spirit < kOrbPoints) return false;
    const bool ground = IsStandingOnGround();
    const bool down = ground ? (stickY > 0 || bufferedInput.stickY > 0) : stickY > 0;
    const int16_t lower = ground ? 412 : 416, plain = ground ? 410 : 414;
    if (down && ActionAllowedAt(lower, level)) return StartAttack(lower), true;
    if (ActionAllowedAt(plain, level)) return StartAttack(plain), true;
    return false;
}

bool Oxtara::TryHandCard(int16_t level, bool ground) {
    if (!CardButtonPressed() || hand.empty() || !CanUseHandCard(0) || dashCardFlag != 0)
        return false;
    if (ground && UseSystemCard(level)) return true;
    const int32_t card = hand.front().id;
    const bool open = CancelOpenByContact();
    if (card >= 100 && card <= 199 && level <= 50 && open) {
        if (ground && card <= 111) {
            const int32_t skill = (card - 100) % 4, version = (card - 100) / 4;
            StartSkillInChain(500 + 20 * skill + 5 * version, skill, level, true);
            return true;
        }
        for (const AirSkillCard& c : kAirSkillCards) {
            if (ground || c.card != card) continue;
            StartSkillInChain(c.action, (card - 100) % 4, level, true);
            return true;
        }
    }
    if (level <= 100 && card >= 200 && card <= 299 && stickX == 0 && open) {
        // Cards 200..209 start 600..609; in the air only 206 works.
        if (ground ? card <= 209 : card == 206) {
            StartSpellCardAction(card + 400, level);
            return true;
        }
    }
    return false;
}

bool Oxtara::TryCommandSpecial(int16_t level, bool ground) {
    if (!CanCancelWithOrb()) return false;
    for (const CommandRow& row : ground ? std::span<const CommandRow>(kGroundCommands)
                                        : std::span<const CommandRow>(kAirCommands)) {
        if ((specialCommandBits & row.bit) == 0) continue;
        const bool laterVersions = SkillLevel(4 + row.skill) != 0 || SkillLevel(8 + row.skill) != 0;
        for (const SpecialForm& f : row.forms) {
            if (f.action == 0) break;
            if (f.gate >= 0 && SkillLevel(f.gate) <= 0) continue;
            if (f.gate == -2 && laterVersions) continue;
            if (!SkillCancelAllowed(f.tested, row.skill, level)) continue;
            StartSkillInChain(f.action, row.skill, level, false);
            return true;
        }
    }
    return false;
}

void Oxtara::DecideAction() {
    int16_t level = 0;
    if (OpenDecision(level)) return;
    if (cardSealTimer == 0) {
        const bool ground = IsStandingOnGround();
        if (TryHandCard(level, ground)) return;
        if (TryCommandSpecial(level, ground)) return;
    }
    if (TryButtonA(level)) return;
    if (TryButtonB(level)) return;
    TryButtonC(level);
}
