// Kessin's input decision: from the stick, buttons and motion commands (a
// player's, the computer's or the card-driven control's) to at most one new
// action per update: card switch, forced story action, movement cancels
// (the framework's order), then cards, the follow-ups of 540, specials, A,
// B and C.
#include <cmath>

#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/kessin/Kessin.h"

namespace dorna {

using content::In;
using content::kA;
using content::kB;
using content::kC;
using content::kF;

namespace {

// clang-format off
// Per command the skilled versions first; a candidate whose skill is not
// held falls through to the next.
constexpr SpecialRow kSpecials[] = {
    {0x400, 531, 9}, {0x400, 526, 5}, {0x400, 521},
    {0x200, 530, 9}, {0x200, 525, 5}, {0x200, 520},
    {0x40, 550, 10}, {0x40, 546, 6}, {0x40, 540},
    {0x20, 550, 10}, {0x20, 545, 6}, {0x20, 540},
    {0x4, 506, 4}, {0x4, 500},
    {0x2, 505, 4}, {0x2, 500},
    {0x40000000, 571, 11}, {0x40000000, 566, 7}, {0x40000000, 561},
    {0x20000000, 570, 11}, {0x20000000, 565, 7}, {0x20000000, 560},
};
// clang-format on

}  // namespace

void Kessin::DecideAction() { DecideInOrder(); }

void Kessin::DecideAttack(int16_t level) {
    if (extraStatusTimer == 0) {
        const bool card = buttons[kF] == 1 || buttons[kF] == 2 || BufferedButton(kF) != 0;
        if (card && CanUseHandCard(0) && TryCards(level)) return;
        if (IsOnGround()) {
            TryFollowUp540();
            if (TrySpecialMove(level)) return;
        }
    }
    if (TryA(level) || TryB(level)) return;
    TryC(level);
}

// In the air a spell card would only flush the typed input (Kessin has no
// air spell cards); on the ground the system card first, then spell cards
// 200..207.
bool Kessin::TryCards(int16_t level) {
    const bool spellReady =
        level <= 100 && !hand.empty() && In(hand.front().id, 200, 299) && Open();
    if (!IsOnGround()) {
        if (!spellReady) return false;
        FlushInputHistory();
        return true;
    }
    if (UseSystemCard(level)) return true;
    if (!spellReady || hand.front().id > 207) return false;
    CharacterEx::StartSpellCardAction(static_cast<int16_t>(hand.front().id + 400), level);
    return true;
}

// The later stages of 540; the decision goes on after one.
bool Kessin::TryFollowUp540() {
    if (actionId != 540 || (xCommandBits & 0x60) == 0) return false;
    int16_t next = -1;
    if (sequenceIndex == 1 && frameIndex >= 6) next = 2;
    if (sequenceIndex == 0 && frameIndex >= 7)
        next = (xCommandBits & 0x40) && Level(2) >= 2 ? 6 : 1;
    if (next < 0) return false;
    FlushInputHistory();
    SetAction(540);
    SelectSequence(next);
    return true;
}

bool Kessin::TrySpecialMove(int16_t level) {
    if (spirit < kOrbSpirit || !Open()) return false;
    for (const SpecialRow& row : kSpecials) {
        if ((xCommandBits & row.command) == 0) continue;
        if (row.needs >= 0 && Level(row.needs) < 1) continue;
        uint8_t& used = actionPermissions[SpecialGroup(row.action)];
        const bool chain = In(actionId, 500, 599) && used == 0;
        if (!Allowed(row.action, level) && !chain) continue;
        used = 1;
        FlushInputHistory();
        if (level >= 10) comboFlags |= 0x08;
        SetAction(row.action);
        return true;
    }
    return false;
}

namespace {

bool Pressed(const Character& c, int b) {
    return c.releaseDurations[b] == 1 || c.releaseDurations[b] == 2 || c.buttons[b] == 2 ||
           c.bufferedInput.pressed[b] != 0;
}

}  // namespace

bool Kessin::TryA(int16_t level) {
    if (weather == 5 || !Pressed(*this, kA)) return false;
    const NormalsInput in = ReadNormalsInput();
    auto allows = [this, level](int16_t a) { return Allowed(a, level); };
    const float distance = opponent ? std::fabs(x - opponent->x) : 0.0f;
    if (in.ground) {
        if (in.dashing && in.levelStick && in.forward && allows(305)) return StartNormal(305);
        if (in.open) {
            if (in.down && in.forward && allows(304)) return StartNormal(304);
            if (in.down) {
                if (distance > 100.0f && allows(311)) return StartNormal(311);
                if (allows(303) || actionId == 303) return StartNormal(303);
            } else if (in.levelStick && in.forward) {
                if (actionId == 305 && sequenceIndex == 0) {
                    SetAction(305);
                    SelectSequence(1);
                    ClearRecordedInput();
                    return true;
                }
                if (allows(302)) return StartNormal(302);
            }
        }
        // The string goes on after contact, whatever the levels.
        if (actionId >= 300 && contactState != 0 && contactState != 3) {
            switch (actionId) {
                case 300: return StartNormal(320);
                case 320: return StartNormal(321);
                case 321: return StartNormal(322);
                case 322: return StartNormal(323);
                default: break;
            }
        }
        if (in.open) {
            if (distance > 90.0f && allows(301)) return StartNormal(301);
            if (allows(300)) return StartNormal(300);
        }
        return false;
    }
    if (!in.open) return false;
    if (in.up && stickX == 0 && allows(309)) return StartNormal(309);
    if (in.down && allows(308)) return StartNormal(308);
    if (in.levelStick && in.forward && allows(307)) return StartNormal(307);
    if (allows(306)) return StartNormal(306);
    return false;
}

bool Kessin::TryB(int16_t level) {
    if (!Pressed(*this, kB)) return false;
    const NormalsInput in = ReadNormalsInput();
    auto shot = [this, level, &in](int16_t a) { return in.orb && Allowed(a, level); };
    if (in.ground) {
        if (in.dashing && weather != 5 && in.levelStick && in.forward && Allowed(408, level))
            return StartNormal(408);
        if (!in.open) return false;
        if (in.down && shot(402)) return StartNormal(402);
        if (in.levelStick && in.forward && shot(401)) return StartNormal(401);
        if (!in.down && !(in.levelStick && in.forward) && shot(400)) return StartNormal(400);
        return false;
    }
    if (!in.open) return false;
    if (in.down && shot(406)) return StartNormal(406);
    if (!in.down && shot(404)) return StartNormal(404);
    return false;
}

bool Kessin::TryC(int16_t level) {
    if (!Pressed(*this, kC)) return false;
    const NormalsInput in = ReadNormalsInput();
    auto allows = [this, level](int16_t a) { return Allowed(a, level); };
    if (in.ground) {
        if (in.dashing && weather != 5 && in.levelStick && in.forward && allows(418))
            return StartNormal(418);
        if (!in.orb || !in.open) return false;
        if (in.down && allows(412)) return StartNormal(412);
        if (in.levelStick && in.forward && allows(411)) return StartNormal(411);
        if (!in.down && !(in.levelStick && in.forward) && allows(410)) return StartNormal(410);
        return false;
    }
    if (!in.orb || !in.open) return false;
    if (in.down && allows(416)) return StartNormal(416);
    if (in.levelStick && in.forward && allows(415)) return StartNormal(415);
    if (!in.down && !(in.levelStick && in.forward) && allows(414)) return StartNormal(414);
    return false;
}

}  // namespace dorna
