// Zimora's input decision: from the stick, buttons and motion commands (a
// player's, the computer's or the card-driven control's) to at most one new
// action per update, in a fixed order: card switch, forced story action,
// movement cancels, system and spell cards, specials, normals.
#include <cmath>
#include <iterator>

#include "earlier/fighters/zimora/Zimora.h"
#include "earlier/fighters/zimora/ZimoraData.h"

namespace dorna {

using namespace zimora;

namespace {

// Button motions with B (C is the next bit up).
constexpr uint32_t k236B = 0x2, k214B = 0x20, k623B = 0x200, k421B = 0x2000;

// clang-format off
// Within a command the alternate comes first; 236's second alternate is
// tried before its first.
constexpr SpecialRow kGroundSpecials[] = {
    {k421B << 1, 566, 7}, {k421B << 1, 561}, {k421B, 565, 7}, {k421B, 560},
    {k623B << 1, 526, 5}, {k623B << 1, 521}, {k623B, 525, 5}, {k623B, 520},
    {k214B << 1, 546, 6}, {k214B << 1, 541}, {k214B, 545, 6}, {k214B, 540},
    {k236B << 1, 511, 8}, {k236B << 1, 506, 4}, {k236B << 1, 501, -1, -1, -1, 500},
    {k236B, 510, 8}, {k236B, 505, 4}, {k236B, 500},
};
constexpr SpecialRow kAirSpecials[] = {
    {k421B << 1, 563, -1, 7, 11}, {k421B, 562, -1, 7, 11},
    {k214B << 1, 548, 6, -1, -1, 546}, {k214B, 547, 6, -1, -1, 545},
    {k236B << 1, 503, -1, 4, 8, 500}, {k236B, 502, -1, 4, 8, 500},
};
// clang-format on

// The skill family of a special (its special-cancel flag): 236, 623, 214,
// 421.
int Family(int16_t action) {
    if (action < 520) return 0;
    if (action < 540) return 1;
    if (action < 560) return 2;
    return 3;
}

}  // namespace

void Zimora::DecideAction() { DecideInOrder(); }

void Zimora::DecideAttack(int16_t level) {
    if (extraStatusTimer == 0) {
        const bool card = buttons[kF] == 1 || buttons[kF] == 2 || bufferedInput.pressed[kF] != 0;
        if (card && CanUseHandCard(0) && TryHandCard(level)) return;
        if (TrySpecial(level)) return;
    }
    TryNormal(level);
}

bool Zimora::TryMovementCancels(int16_t level, bool movementWindow) {
    if (IsOnGround()) {
        if (movementWindow && level >= 10 && TryHighJumpCancel()) return true;
        return TryGuardCancel() || TryHighJump(level, movementWindow) ||
               TryGroundDashWallAware(level, movementWindow);
    }
    const int32_t limit = weather == 10 ? 3 : 2;
    return TryAirGuardCancel() || TryAirDashForward(level, movementWindow, limit, 2) ||
           TryAirDashBackward(level, movementWindow, limit, 2) ||
           TryFlight(level, movementWindow, limit);
}

// The system card first (on the ground), then a spell card of the front
// card; an id without an action of hers goes on to the specials.
bool Zimora::TryHandCard(int16_t level) {
    const bool ground = IsOnGround();
    if (ground && UseSystemCard(level)) return true;
    if (hand.empty() || level > 100 || !Open()) return false;
    const uint16_t card = hand.front().id;
    int16_t action = 0;
    if (ground && card >= 200 && card <= 207) action = static_cast<int16_t>(card + 400);
    if (ground && card == 215) action = 615;
    if (!ground && card == 206) action = 656;
    if (action == 0) return false;
    StartSpellCardAction(action, level);
    return true;
}

bool Zimora::TrySpecial(int16_t level) {
    return OfferEnteredSpecials(
        kGroundSpecials, kAirSpecials, [this, level](const SpecialRow& row) {
            if (row.needs >= 0 && SkillLevel(row.needs) < 1) return false;
            if (row.unlearned1 >= 0 &&
                (SkillLevel(row.unlearned1) != 0 || SkillLevel(row.unlearned2) != 0))
                return false;
            const int family = Family(row.action);
            const bool fromSpecial =
                actionId >= 500 && actionId <= 599 && actionPermissions[family] == 0;
            if (!Allowed(row.levelOf ? row.levelOf : row.action, level) && !fromSpecial)
                return false;
            actionPermissions[family] = 1;
            FlushInputHistory();
            if (level >= 10) comboFlags |= 0x08;
            rotationZ = 0.0f;
            SetAction(row.action);
            return true;
        });
}

bool Zimora::TryNormal(int16_t level) {
    auto pressed = [this](int b) {
        return releaseDurations[b] == 1 || releaseDurations[b] == 2 || buttons[b] == 2 ||
               bufferedInput.pressed[b] != 0;
    };
    const bool forward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    const bool down = stickY > 0 || bufferedInput.stickY > 0;
    const bool up = stickY < 0 || bufferedInput.stickY < 0;
    const bool neutralHeight = stickY == 0;
    const bool contact = Open();
    const bool ground = IsOnGround();
    const bool dashing = actionId == kActionDashForward;
    const bool orb = spirit >= kOrbSpirit;
    auto allows = [this, level](int16_t a) { return Allowed(a, level); };
    auto start = [this](int16_t a) {
        if (a != 305) rotationZ = 0.0f;
        SetAction(a);
        ClearRecordedInput();
        return true;
    };
    if (weather != 5 && pressed(kA)) {
        if (ground) {
            if (dashing && neutralHeight && forward && allows(305)) return start(305);
            if (contact) {
                if (down && forward && allows(304)) return start(304);
                if (down && (allows(303) || actionId == 303)) return start(303);
                if (neutralHeight && forward && allows(302)) return start(302);
            }
            // The A chain goes on after contact, whatever the levels.
            if (actionId > 299 && contactState != 0 && contactState != 3) {
                if (actionId == 300) return start(320);
                if (actionId == 320) return start(321);
                if (actionId == 321) return start(322);
            }
            if (contact) {
                const float distance = opponent ? std::fabs(opponent->x - x) : 0.0f;
                if (distance > 120.0f && allows(301)) return start(301);
                if (allows(300)) return start(300);
            }
        } else if (contact) {
            if (up && facing * stickX == 0 && allows(309)) return start(309);
            if (down && allows(308)) return start(308);
            if (neutralHeight && forward && allows(307)) return start(307);
            if (allows(306)) return start(306);
        }
    }
    if (pressed(kB)) {
        if (ground) {
            if (dashing && weather != 5 && neutralHeight && forward && allows(408))
                return start(408);
            if (contact && orb) {
                if (down && allows(402)) return start(402);
                if (allows(400)) return start(400);
            }
        } else if (contact && orb) {
            if (down && allows(406)) return start(406);
            if (allows(404)) return start(404);
        }
    }
    if (pressed(kC)) {
        if (ground) {
            if (dashing && weather != 5 && neutralHeight && forward && allows(418))
                return start(418);
            if (orb && contact) {
                if (down && allows(412)) return start(412);
                if (neutralHeight && forward && allows(411)) return start(411);
                if (allows(410)) return start(410);
            }
        } else if (orb && contact) {
            if (down && allows(416)) return start(416);
            if (neutralHeight && forward && allows(415)) return start(415);
            if (allows(414)) return start(414);
        }
    }
    return false;
}

}  // namespace dorna
