// Vashel's input decision: from the stick, buttons and motion commands (a
// player's, the computer's or the card-driven control's) to at most one new
// action per update, in the shared order (card switch, forced story action,
// movement cancels), then the system cards and her normals.
#include <cmath>
#include <initializer_list>

#include "earlier/battle/ActionIds.h"
#include "earlier/fighters/vashel/Vashel.h"

namespace dorna {

using namespace content;

namespace {

// The motions with B; with C the bit above.
constexpr uint32_t k236B = 0x2, k214B = 0x20, k623B = 0x200, k2N2B = 0x20000000;

// The skill family (0..3) of a special, its chain flag's index.
int Family(int16_t action) { return action < 520 ? 0 : action < 540 ? 1 : action < 560 ? 2 : 3; }

// One row of a command: the special and whether its cards allow it.
struct Choice {
    int16_t action;
    bool allowed;
};

}  // namespace

void Vashel::DecideAction() { DecideInOrder(); }

void Vashel::DecideAttack(int16_t level) {
    if (extraStatusTimer == 0) {
        if (IsOnGround()) {
            const bool card = buttons[kF] == 1 || buttons[kF] == 2 || BufferedButton(kF) != 0;
            if (card && CanUseHandCard(0)) {
                if (UseSystemCard(level)) return;
                const uint16_t front = hand.empty() ? 0 : hand.front().id;
                if (level <= 100 && front >= 200 && front <= 209 && Open()) {
                    StartSpellCardAction(static_cast<int16_t>(front + 400), level);
                    return;
                }
            }
        }
        if (TrySpecial(level)) return;
    }
    TryNormal(level);
}

// The specials by command, the first allowed row of a command whose family
// may start it winning; each start marks its family's chain flag.
bool Vashel::TrySpecial(int16_t level) {
    if (spirit < kOrbSpirit || !Open()) return false;
    auto learned = [this](int32_t card) { return SkillLevel(card - 100) >= 1; };
    auto mayStart = [this, level](int16_t action) {
        const bool chain = In(actionId, 500, 599) && actionPermissions[Family(action)] == 0;
        return Allowed(action, level) || chain;
    };
    auto tryRows = [&](uint32_t command, std::initializer_list<Choice> rows) {
        if (!(xCommandBits & command)) return false;
        for (const Choice& c : rows) {
            if (!c.allowed || !mayStart(c.action)) continue;
            actionPermissions[Family(c.action)] = 1;
            FlushInputHistory();
            if (level >= 10) comboFlags |= 0x08;
            SetAction(c.action);
            return true;
        }
        return false;
    };
    const bool stationed = satelliteCount >= 1;
    if (!IsOnGround()) {
        const bool onlyFirst = SkillLevel(1) >= 2 && !learned(105) && !learned(109);
        const bool plain = !learned(106) && !learned(110);
        return tryRows(k623B << 1, {{523, onlyFirst}}) || tryRows(k623B, {{522, onlyFirst}}) ||
               tryRows(k214B << 1, {{548, learned(106)}, {543, plain}}) ||
               tryRows(k214B, {{547, learned(106)}, {542, plain}}) ||
               tryRows(k236B << 1, {{508, learned(104)}}) || tryRows(k236B, {{507, learned(104)}});
    }
    if (tryRows(k623B << 1, {{531, learned(109)}, {526, learned(105)}, {521, true}}) ||
        tryRows(k623B, {{530, learned(109)}, {525, learned(105)}, {520, true}}) ||
        tryRows(k236B << 1, {{506, learned(104)}, {501, true}}) ||
        tryRows(k236B, {{505, learned(104)}, {500, true}}) ||
        tryRows(k214B << 1, {{546, learned(106)}, {541, true}}) ||
        tryRows(k214B, {{545, learned(106)}, {540, true}}))
        return true;
    const bool orbit = learned(107);
    if (tryRows(k2N2B, {{570, stationed && learned(111)},
                        {566, orbit && readySatelliteCount >= 3},
                        {568, orbit && readySatelliteCount <= 2},
                        {560, stationed}}))
        return true;
    if (!(xCommandBits & (k2N2B << 1))) return false;
    // Its motion is used up whether or not a special follows.
    FlushInputHistory();
    if (level >= 10) comboFlags |= 0x08;
    return tryRows(k2N2B << 1, {{570, stationed && learned(111)},
                                {565, orbit && readySatelliteCount >= 1},
                                {568, orbit && readySatelliteCount == 0},
                                {560, stationed}});
}

// Melee, then the shot, then the heavy shot; each start consumes the input
// buffered during the previous action.
bool Vashel::TryNormal(int16_t level) {
    auto pressed = [this](int b) {
        return releaseDurations[b] == 1 || releaseDurations[b] == 2 || buttons[b] == 2 ||
               BufferedButton(b) != 0;
    };
    const NormalsInput in = ReadNormalsInput();
    const bool levelForward = in.levelStick && in.forward;
    auto may = [this, level](int16_t a) { return Allowed(a, level); };
    if (weather != 5 && pressed(kA)) {
        if (in.ground) {
            if (TryGroundAOpener(level)) return true;
            // The A string goes on after a contact, whatever the levels.
            if (contactState != 0 && contactState != 3) {
                if (actionId == 321) return StartNormal(322);
                if (actionId == 320) return StartNormal(321);
                if (actionId == 300) return StartNormal(320);
            }
            if (in.open) {
                const bool far = opponent && std::fabs(opponent->x - x) > 140.0f;
                if (far && may(301)) return StartNormal(301);
                if (may(300)) return StartNormal(300);
            }
        } else if (in.open) {
            if (in.up && stickX == 0 && may(309)) return StartNormal(309);
            if (in.down && may(308)) return StartNormal(308);
            if (levelForward && may(307)) return StartNormal(307);
            if (may(306)) return StartNormal(306);
        }
    }
    const bool shotOpen = in.open && in.orb;
    if (pressed(kB)) {
        if (in.ground) {
            if (in.dashing && weather != 5 && levelForward) return StartNormal(408);
            if (shotOpen) {
                if (in.down && may(402)) return StartNormal(402);
                if (levelForward && may(401)) return StartNormal(401);
                if (may(400)) return StartNormal(400);
            }
        } else if (shotOpen) {
            if (in.down && may(406)) return StartNormal(406);
            if (may(404)) return StartNormal(404);
        }
    }
    if (pressed(kC)) {
        if (in.ground) {
            if (in.dashing && weather != 5 && levelForward) return StartNormal(418);
            if (shotOpen) {
                if (in.down && may(412)) return StartNormal(412);
                if (levelForward && may(411)) return StartNormal(411);
                if (may(410)) return StartNormal(410);
            }
        } else if (shotOpen) {
            if (in.down && may(416)) return StartNormal(416);
            if (levelForward && may(415)) return StartNormal(415);
            if (may(414)) return StartNormal(414);
        }
    }
    return false;
}

}  // namespace dorna
