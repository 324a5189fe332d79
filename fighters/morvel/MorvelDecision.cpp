// Morvel's input decision (the hand's cards, the motion skills and the three
// buttons' normals) and its card-driven control.
#include "battle/ComputerControl.h"
#include "fighters/morvel/Morvel.h"

namespace {

// Motion commands with button 2; button 3 is the next bit.
constexpr uint32_t k236 = computer::kSpecial236B, k214 = computer::kSpecial214B,
                   k623 = computer::kSpecial623B, k2N2 = computer::kSpecial2N2B;

// The ground action of skill card 100..111 used from the hand (card 105:
// 525, or 527 while the stones orbit).
constexpr int16_t kGroundCardActions[12] = {500, 520, 540, 560, 505, 525,
                                            545, 565, 510, 530, 550, 570};
// The air's: 0 none (card 105: 528 while the stones orbit).
constexpr int16_t kAirCardActions[12] = {502, 522, 542, 0, 0, 528, 547, 0, 0, 0, 0, 572};

// clang-format off
// A row's later candidates sit in a second row of the same bit.
constexpr CharacterEx::SkillCommandRow kGroundCommands[] = {
    {k623 << 1, 3, {{571, 11}, {566, 7}, {561, -1}}},
    {k623, 3, {{570, 11}, {565, 7}, {560, -1}}},
    {k236 << 1, 2, {{551, 10}, {546, 6}, {541, -1}}},
    {k236, 2, {{550, 10}, {545, 6}, {540, -1}}},
    {k214 << 1, 0, {{511, 8}, {506, 4}, {501, -1}}},
    {k214, 0, {{510, 8}, {505, 4}, {500, -1}}},
};
constexpr CharacterEx::SkillCommandRow kGroundStones[2][4] = {
    {{k2N2 << 1, 1, {{531, 9}, {525, 5}, {0, 0}}}, {k2N2 << 1, 1, {{521, -1}, {0, 0}, {0, 0}}},
     {k2N2, 1, {{530, 9}, {525, 5}, {0, 0}}},      {k2N2, 1, {{520, -1}, {0, 0}, {0, 0}}}},
    {{k2N2 << 1, 1, {{531, 9}, {527, 5}, {525, 5}}}, {k2N2 << 1, 1, {{521, -1}, {0, 0}, {0, 0}}},
     {k2N2, 1, {{530, 9}, {526, 5}, {525, 5}}},      {k2N2, 1, {{520, -1}, {0, 0}, {0, 0}}}},
};
constexpr CharacterEx::SkillCommandRow kAirCommands[] = {
    {k623 << 1, 3, {{573, 11}, {0, 0}, {0, 0}}},
    {k623, 3, {{572, 11}, {0, 0}, {0, 0}}},
};
constexpr CharacterEx::SkillCommandRow kAirWaves[2][2] = {
    {{k236 << 1, 2, {{548, 6}, {0, 0}, {0, 0}}}, {k236, 2, {{547, 6}, {0, 0}, {0, 0}}}},
    {{k236 << 1, 2, {{548, 6}, {543, 2}, {0, 0}}}, {k236, 2, {{547, 6}, {542, 2}, {0, 0}}}},
};
constexpr CharacterEx::SkillCommandRow kAirLast[2][4] = {
    {{k214 << 1, 0, {{503, 0}, {0, 0}, {0, 0}}}, {k214, 0, {{502, 0}, {0, 0}, {0, 0}}},
     {k2N2 << 1, 1, {{523, 1}, {0, 0}, {0, 0}}}, {k2N2, 1, {{522, 1}, {0, 0}, {0, 0}}}},
    {{k214 << 1, 0, {{503, 0}, {0, 0}, {0, 0}}}, {k214, 0, {{502, 0}, {0, 0}, {0, 0}}},
     {k2N2 << 1, 1, {{529, 5}, {523, 1}, {0, 0}}}, {k2N2, 1, {{528, 5}, {522, 1}, {0, 0}}}},
};
// clang-format on

}  // namespace

bool Morvel::Built(int32_t action) { return action < 500; }

bool Morvel::TryHandCard(int16_t level) {
    if (!CardButtonPressed() || !CanUseHandCard(0) || dashCardFlag != 0 || hand.empty())
        return false;
    const bool ground = IsStandingOnGround();
    if (ground && UseSystemCard(level)) return true;
    if (hand.empty()) return false;
    const int32_t card = hand.front().id;
    const bool open = CancelOpenByContact();
    const bool orbit = orbitTimer > 0;
    if (card >= 100 && card <= 199 && level <= 50 && open) {
        int16_t action = 0;
        int32_t skill = (card - 100) % 4;
        if (card <= 111) action = (ground ? kGroundCardActions : kAirCardActions)[card - 100];
        if (card == 105 && orbit) action = ground ? 527 : 528;
        // Card 105 in the air without the orbit takes card 106's move.
        if (card == 105 && !ground && !orbit) {
            action = 547;
            skill = 2;
        }
        if (action != 0 && Built(action)) {
            StartSkillInChain(action, skill, level, true);
            return true;
        }
    }
    if (card < 200 || card > 299 || level > 100 || stickX != 0 || !open) return false;
    int16_t action = 0;
    if (ground && card <= 209) action = static_cast<int16_t>(card + 400);
    if (!ground && (card == 207 || card == 209)) action = static_cast<int16_t>(card + 450);
    if (action == 0 || !Built(action)) return false;
    StartSpellCardAction(action, level);
    return true;
}

bool Morvel::TryCommands(int16_t level) {
    if (!CanCancelWithOrb()) return false;
    const int orbit = orbitTimer > 0 ? 1 : 0;
    if (IsStandingOnGround())
        return TrySkillCommands(kGroundCommands, level, &Built) ||
               TrySkillCommands(kGroundStones[orbit], level, &Built);
    const int waves = bonusTable[6] == 0 && bonusTable[10] == 0 ? 1 : 0;
    return TrySkillCommands(kAirCommands, level, &Built) ||
           TrySkillCommands(kAirWaves[waves], level, &Built) ||
           TrySkillCommands(kAirLast[orbit], level, &Built);
}

bool Morvel::TryStoneButton(int16_t level) {
    if (IsStandingOnGround()) return TryStandardShot(level, 418, 412, 411, 410);
    if (!CancelOpenByContact()) return false;
    const bool orb = spirit >= kOrbPoints;
    const bool forward = facing * stickX > 0 || facing * bufferedInput.stickX > 0;
    if (stickY > 0) return orb && ActionAllowedAt(416, level) && StartAttack(416);
    if (!orb) return false;
    if (forward && ActionAllowedAt(415, level)) return StartAttack(415);
    return ActionAllowedAt(414, level) && StartAttack(414);
}

void Morvel::DecideAction() {
    int16_t level = 0;
    if (OpenDecision(level)) return;
    if (cardSealTimer == 0) {
        if (TryHandCard(level)) return;
        if (TryCommands(level)) return;
    }
    const bool ground = IsStandingOnGround();
    if (DecisionPressed(0) && TryStandardButtonA(level, ground, false, 140.0f, false, false))
        return;
    if (DecisionPressed(1)) {
        const bool shot = ground ? TryStandardShot(level, 408, 402, 401, 400)
                                 : TryStandardShot(level, 0, 406, 405, 404);
        if (shot) return;
    }
    if (DecisionPressed(2)) TryStoneButton(level);
}

void Morvel::UpdateCardDrivenControl() {}
