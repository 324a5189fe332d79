// Drenna's input decision: from the stick, buttons and motion commands (a
// player's, the computer's or the card-driven control's) to at most one new
// action per update: card switch, scripted commands, movement cancels, hand
// cards, specials, normals.
#include <cmath>
#include <iterator>

#include "earlier/fighters/drenna/Drenna.h"
#include "earlier/fighters/drenna/DrennaData.h"

namespace dorna {

using namespace drenna;

namespace {

// One line of the specials: the command bit, the alternative special and
// the skill slot whose level (at least 1) it needs, and the basic one. In
// the air a basic special with `unlearned` set needs skill slots 4 and 8
// both at 0 and has no alternative.
struct SpecialLine {
    uint32_t command;
    int16_t alternative;
    int8_t slot;
    int16_t basic;
    bool unlearned = false;
};

// clang-format off
constexpr SpecialLine kGroundLines[] = {
    {0x400, 506, 4, 501}, {0x200, 505, 4, 500},
    {0x4, 546, 6, 541}, {0x2, 545, 6, 540},
    {0x40, 526, 5, 521}, {0x20, 525, 5, 520},
    {0x40000000, 566, 7, 561}, {0x20000000, 565, 7, 560},
};
constexpr SpecialLine kAirLines[] = {
    {0x400, 0, -1, 503, true}, {0x200, 0, -1, 502, true},
    {0x4, 548, 6, 543}, {0x2, 547, 6, 542},
};
// clang-format on

}  // namespace

void Drenna::DecideAction() { DecideInOrder(); }

void Drenna::DecideAttack(int16_t level) {
    if (extraStatusTimer == 0) {
        if (TryHandCard(level) || TrySpecial(level)) return;
    }
    TryNormal(level);
}

bool Drenna::TryHandCard(int16_t level) {
    const bool pressed = buttons[kF] == 1 || buttons[kF] == 2 || BufferedButton(kF) > 0;
    if (!pressed || !CanUseHandCard(0) || hand.empty()) return false;
    const uint16_t card = hand.front().id;
    if (IsOnGround()) {
        if (UseSystemCard(level)) return true;
        if (level > 100 || card < 200 || card > 299 || !Open()) return false;
        if (card > 209) return false;
        const int16_t action = static_cast<int16_t>(card + 400);
        StartSpellCardAction(action, level);
        return true;
    }
    if (level > 100 || card != 206 || !Open()) return false;
    StartSpellCardAction(656, level);
    return true;
}

bool Drenna::TrySpecial(int16_t level) {
    if (spirit < kOrbSpirit || !Open()) return false;
    const bool ground = IsOnGround();
    const SpecialLine* lines = ground ? kGroundLines : kAirLines;
    const size_t count = ground ? std::size(kGroundLines) : std::size(kAirLines);
    for (size_t i = 0; i < count; ++i) {
        const SpecialLine& line = lines[i];
        if (!(xCommandBits & line.command)) continue;
        int16_t action = line.basic;
        if (line.unlearned) {
            if (SkillLevel(4) != 0 || SkillLevel(8) != 0) continue;
        } else if (SkillLevel(line.slot) >= 1) {
            action = line.alternative;
        }
        const int group = SpecialGroup(action);
        const bool levelOk = Allowed(action, level) ||
                             (actionId >= 500 && actionId <= 599 && SpecialCancelUsed(group) == 0);
        if (levelOk) {
            SpecialCancelUsed(group) = 1;
            FlushInputHistory();
            if (level >= 10) comboFlags |= 0x08;
            SetAction(action);
            return true;
        }
    }
    return false;
}

bool Drenna::TryNormal(int16_t level) {
    auto pressed = [this](int b) {
        return releaseDurations[b] == 1 || releaseDurations[b] == 2 || buttons[b] == 2 ||
               BufferedButton(b) > 0;
    };
    const auto [forward, down, up, levelStick, open, ground, dashing, orb] = ReadNormalsInput();
    auto allowed = [this, level](int16_t a) { return Allowed(a, level); };
    if (weather != 5 && pressed(kA)) {
        if (ground) {
            if (TryGroundAOpener(level)) return true;
            if (contactState != 0 && contactState != 3) {
                if (actionId == 321) return StartNormal(322);
                if (actionId == 320) return StartNormal(321);
                if (actionId == 300) return StartNormal(320);
            }
            const float distance = opponent ? std::fabs(x - opponent->x) : 0.0f;
            if (distance > 90.0f && allowed(301) && open) return StartNormal(301);
            if (allowed(300) && open) return StartNormal(300);
        } else if (open) {
            if (up && stickX == 0 && allowed(309)) return StartNormal(309);
            if (down && forward && allowed(308)) return StartNormal(308);
            if (down && allowed(308)) return StartNormal(308);
            if (levelStick && forward && allowed(307)) return StartNormal(307);
            if (allowed(306)) return StartNormal(306);
        }
    }
    bool toC = false;
    if (pressed(kB)) {
        if (ground) {
            if (dashing && weather != 5 && levelStick && forward) return StartNormal(408);
            if (open && down && forward && orb && allowed(402)) return StartNormal(402);
            if (open && down && orb && allowed(402)) return StartNormal(402);
            if (levelStick && forward) {
                if (!orb)
                    toC = true;
                else if (allowed(400))
                    return StartNormal(400);
            }
            if (!toC) {
                if (!orb)
                    toC = true;
                else if (allowed(400) && open)
                    return StartNormal(400);
            }
        } else if (open) {
            if (levelStick && forward && orb && allowed(404)) return StartNormal(404);
            if (down) {
                if (!orb)
                    toC = true;
                else if (allowed(406))
                    return StartNormal(406);
            }
            if (!toC) {
                if (!orb)
                    toC = true;
                else if (allowed(404) && open)
                    return StartNormal(404);
            }
        }
    }
    if (!pressed(kC)) return false;
    if (ground) {
        if (dashing && weather != 5 && levelStick && forward) return StartNormal(418);
        if (open && down && forward && orb && allowed(412)) return StartNormal(412);
        if (open && down && orb && allowed(412)) return StartNormal(412);
        if (levelStick && forward) {
            if (!orb) return false;
            if (allowed(411)) return StartNormal(411);
        }
        if (!orb) return false;
        if (allowed(410) && open) return StartNormal(410);
        return false;
    }
    if (!open) return false;
    if (stickY > 0) {
        if (!orb) return false;
        if (allowed(416)) return StartNormal(416);
    } else if (forward && orb && allowed(415)) {
        return StartNormal(415);
    }
    if (!orb) return false;
    if (allowed(414)) return StartNormal(414);
    return false;
}

}  // namespace dorna
