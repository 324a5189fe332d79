// Pirra's input decision after the shared order (card switch, scripted
// commands, movement cancels): the hand's spell cards, the specials of her
// four groups by the versions learned, then the normals of buttons 1 to 3.
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/pirra/Pirra.h"

namespace dorna {

using namespace content;

namespace {

// Button motions of button 2 (button 3 is the next bit up).
constexpr uint32_t k236 = 0x2;
constexpr uint32_t k214 = 0x20;
constexpr uint32_t k421 = 0x2000;
constexpr uint32_t k22 = 0x20000000;

// Rows: {command, action, the version that must be learned, the versions
// that must not be}. The group-2 air rows at 540 also ask for a height of
// 480 or less (PirraAirRowAllowed).
// clang-format off
constexpr SpecialRow kPirraGroundSpecials[] = {
    {k421 << 1, 565, 7}, {k421 << 1, 561},
    {k421, 565, 7}, {k421, 560},
    {k236 << 1, 511, 8}, {k236 << 1, 506, 4}, {k236 << 1, 500},
    {k236, 510, 8}, {k236, 505, 4}, {k236, 500},
    {k214 << 1, 530, 9}, {k214 << 1, 526, 5}, {k214 << 1, 521},
    {k214, 530, 9}, {k214, 525, 5}, {k214, 520},
    {k22 << 1, 551, 10},
    {k22, 550, 10},
};
constexpr SpecialRow kPirraAirSpecials[] = {
    {k421 << 1, 567, 7},
    {k421, 567, 7},
    {k236 << 1, 508, 4}, {k236 << 1, 502},
    {k236, 507, 4}, {k236, 502},
    {k214 << 1, 532, 9}, {k214 << 1, 528, 5}, {k214 << 1, 523, -1, 5, 9},
    {k214, 532, 9}, {k214, 527, 5}, {k214, 522, -1, 5, 9},
    {k22 << 1, 553, 10}, {k22 << 1, 546, 6}, {k22 << 1, 540},
    {k22, 552, 10}, {k22, 545, 6}, {k22, 540},
};
// clang-format on

// The spell card of a front card on the ground and in the air; 0 for none.
int16_t PirraGroundSpell(uint16_t card) {
    switch (card) {
        case 200: return 600;
        case 201: return 601;
        case 202: return 602;
        case 205: return 605;
        case 206: return 606;
        case 211: return 611;
        case 212: return 612;
        default: return 0;
    }
}
int16_t PirraAirSpell(uint16_t card) {
    switch (card) {
        case 203: return 603;
        case 211: return 661;
        case 212: return 662;
        default: return 0;
    }
}

}  // namespace

void Pirra::DecideAttack(int16_t level) {
    const bool ground = IsOnGround();
    if (extraStatusTimer == 0) {
        const bool cardPressed = buttons[kF] == 1 || buttons[kF] == 2 || BufferedButton(kF) != 0;
        if (cardPressed && CanUseHandCard(0) && !hand.empty()) {
            if (ground && UseSystemCard(level)) return;
            const uint16_t card = hand.front().id;
            const int16_t action = ground ? PirraGroundSpell(card) : PirraAirSpell(card);
            if (level <= 100 && action != 0 && Open()) {
                StartSpellCardAction(action, level);
                return;
            }
        }
        // 540 and its later versions start in the air only at a height of
        // 480 or less; the later versions' rows come first.
        const bool started = OfferEnteredSpecials(kPirraGroundSpecials, kPirraAirSpecials,
                                                  [this, level](const SpecialRow& row) {
                                                      if (row.action == 540 && y > 480.0f)
                                                          return false;
                                                      if (!TakeSpecialRow(row, level)) return false;
                                                      if (level >= 10) comboFlags |= 0x08;
                                                      SetAction(row.action);
                                                      return true;
                                                  });
        if (started) return;
    }
    const NormalsInput in = ReadNormalsInput();
    auto allowed = [this, level](int16_t a) { return Allowed(a, level); };
    if (weather != 5 && NormalPressed(kA)) {
        if (in.ground ? TryGroundANormal(in, level, 90.0f) : TryAirANormal(in, level)) return;
    }
    if (NormalPressed(kB)) {
        if (in.ground) {
            if (TryDashShot(in) || TryGroundBNormal(in, level)) return;
        } else if (in.open && in.orb) {
            if (in.down && allowed(406)) {
                StartNormal(406);
                return;
            }
            if (allowed(404)) {
                StartNormal(404);
                return;
            }
        }
    }
    if (!NormalPressed(kC)) return;
    if (in.ground) {
        if (in.dashing && weather != 5 && in.levelStick && in.forward && allowed(418)) {
            StartNormal(418);
            return;
        }
        TryGroundCNormal(in, level);
        return;
    }
    if (!in.open || !in.orb) return;
    if (in.down && allowed(416)) {
        StartNormal(416);
        return;
    }
    if (in.levelStick && in.forward && allowed(415)) {
        StartNormal(415);
        return;
    }
    if (allowed(414)) StartNormal(414);
}

}  // namespace dorna
