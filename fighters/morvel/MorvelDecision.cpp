// Morvel's input decision (the hand's cards, the motion skills and the three
// buttons' normals) and its card-driven control.
#include "battle/ComputerControl.h"
#include "engine/MathUtil.h"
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
constexpr auto kGroundCommands =
    CharacterEx::StandardSkillCommands({{k623, 3}, {k236, 2}, {k214, 0}});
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

bool Morvel::Built(int32_t action) { return action < 500 || BuiltCardAction(action); }

bool Morvel::TryHandCard(int16_t level) {
    const auto [card, acted, ground, open] = OpenHandCardTurn(level);
    if (card < 0) return acted;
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
    if (OpenDecisionWithHand(*this, &Morvel::TryHandCard, &Morvel::TryCommands, level)) return;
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

// The card-driven control's words (fighterCounters).
enum : int { kWorkA = 0, kWorkB = 1, kTimer = 2, kStep = 3, kChoice = 4, kFlag = 5 };

void Morvel::UpdateCardDrivenControl() {
    const int32_t card = BeginCardDrivenControl();
    if (!target || target->health <= 0) return;
    int16_t& step = fighterCounters[kStep];
    if (actionId >= 50 && actionId <= 199) step = fighterCounters[kChoice] = 0;
    if (card < 0 || HandCardDrivenToComputer(card)) return;
    const bool idle = actionId == kActionStoryCardPhase || actionId == kActionStand;
    // Starts a story action Morvel has rules for; the step moves on with it.
    const auto start = [this, &step](int32_t action, int16_t next) {
        if (!Built(action)) return;
        SetAction(action);
        step = next;
    };
    // The planned jump 701 with these speeds.
    const auto jump = [this, &start](float sx, float sy, float g) {
        scriptJumpSpeedX = sx;
        scriptJumpSpeedY = sy;
        scriptJumpGravity = g;
        start(701, 1);
    };
    if (card >= 16 && card <= 19) {
        UpdateFinalPattern(idle);
        return;
    }
    if (card > 15) return;
    // A hit's recovery ends in the story pose, a guard standing: the card is
    // declared again from either, or a blocked hit would leave Morvel
    // standing for good.
    if (step == 0) {
        if (idle) start(770, 1);
        return;
    }
    switch (card / 4) {
        case 0:
            if (step == 1 && idle) {
                TurnToOpponent();
                start(710, 2);
            } else if (step == 2 && idle) {
                TurnToOpponent();
                const float r = RandomFloat(12);
                const float sx = x <= 640.0f ? r * facing : -r * facing;
                jump(sx, RandomFloat(4) + 12.0f, 0.35f);
            }
            return;
        case 1:
            if (step == 1 && idle) start(720, 1);
            return;
        case 2: {
            if (step != 1) return;
            static constexpr int32_t kBeat[4] = {120, 80, 60, 50};
            if (cardControlTicks % kBeat[MatchLevel()] == 0) {
                const float a = RandomFloat(40) + 70.0f;
                const float px = RandomFloat(1000) + 120.0f;
                SpawnObjectWith(920, px, 900.0f, facing, 1, {a, 6.0f, 9.0f}, 3);
            }
            if (idle)
                start(731, 1);
            else
                ++cardControlTicks;
            return;
        }
        default:
            if (step == 1 && idle) {
                start(740, 2);
            } else if (step == 2 && idle) {
                TurnToOpponent();
                const float sx = RandomFloat(8) + 5.0f;
                jump(sx, RandomFloat(4) + 12.0f, 0.5f);
            }
            return;
    }
}

void Morvel::UpdateFinalPattern(bool idle) {
    if (idle) {
        if (Built(771)) SetAction(771);
        return;
    }
    int16_t& step = fighterCounters[kStep];
    int16_t& timer = fighterCounters[kTimer];
    int16_t& choice = fighterCounters[kChoice];
    int16_t& phase = actionWork5;
    if (actionId == 750 && sequenceIndex == 1) {
        static constexpr int32_t kKeystones[3] = {7500, 5000, 2500};
        for (int32_t k = 0; k < 3; ++k) {
            if (actionWork4 != k + 1 || health > kKeystones[k]) continue;
            floatWork5 = 2.0f;
            step = 1;
            ++actionWork4;
            strikeInvulnerability = projectileInvulnerability = 180;
            timer = 180;
            SpawnObjectWith(940, x + 30.0f * facing, y + 120.0f, facing, 1, {0.0f, 0.0f, 18.0f}, 3);
        }
    }
    // A transition: the step, its timer and the phase written now.
    const auto go = [&](int16_t s, int16_t t, int16_t ph) {
        step = s;
        timer = t;
        phase = ph;
        actionWork2 = 0;
    };
    static constexpr int16_t kPhase[9] = {0, 1, 2, 3, 4, 5, 0, 4, 5};
    if (step < 0 || step > 8) return;
    phase = kPhase[step];
    if (step == 0) {
        timer = 240;
        return;
    }
    if (timer > 0) return;
    switch (step) {
        case 2:
        case 3:
        case 5: go(6, 60, 0); return;
        case 4: go(5, 180, 5); return;
        case 6: go(1, 120, 1); return;
        case 7: go(8, 60, 6); return;
        case 8: go(1, 30, 0); return;
        default: break;
    }
    // Step 1: the choice by the health left.
    if (health >= 7500) {
        go(2, 120, 2);
    } else if (health >= 5000) {
        if (choice == 0) {
            go(2, 120, 2);
            choice = 1;
        } else {
            go(3, 60, 3);
            choice = 0;
        }
    } else if (health >= 2500) {
        if (fighterCounters[kFlag] == 0) {
            go(4, 180, 1);
            fighterCounters[kFlag] = 1;
            choice = 1;
        } else {
            if (choice % 3 == 0)
                go(4, 180, 1);
            else if (RandomInt(100) < 50)
                go(2, 240, 2);
            else
                go(3, 240, 3);
            ++choice;
        }
    } else {
        go(7, MatchLevel() == 0 ? 120 : 60, 4);
    }
}
