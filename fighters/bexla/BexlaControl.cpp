// Bexla's computer opponent and card-driven story control. The computer only
// writes the virtual input (stick, buttons, command bits); the decision and
// the movement handling turn it into actions later in the same frame. Every
// random draw goes to the match generator in the order the rules are written,
// and a roll is drawn only when its rule is reached.
#include <cstdlib>
#include <limits>

#include "battle/ComputerControl.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/bexla/Bexla.h"

namespace {

using namespace computer;

// Work values (fighterCounters) of the computer opponent.
enum : int {
    kContactRoll = 0,
    kPlan = 1,
    kTimer = 2,
    kPlanRoll = 3,
    kNeutralRoll = 4,
    kSpiritRoll = 5
};
// The card-driven control reuses [2] as its countdown, [3] as its step and
// [5] as the volley count.
enum : int { kStep = 3, kVolleys = 5 };

enum Button : int { kA = 0, kD = 3 };

enum : uint32_t {
    kMotionDashRight = 0x1,
    kMotionDashLeft = 0x2,
    kMotionHighJumpUp = 0x4,
    kMotionHighJumpBack = 0x8,
    kMotionHighJumpForward = 0x10,
};

int16_t R(uint32_t n) { return static_cast<int16_t>(RandomInt(n)); }

// The plan-choice rows are the first shared routine's but for this one:
// past a failed W range at 35..50, 50 still walks back.
// clang-format off
constexpr PlanRow kGroundAir2[] = {
    {0, 6, kAlways, 0, kPlanJumpUp},
    {7, 10, kDyGe, 200, kPlanHighJumpUp},
    {11, 18, kAlways, 0, kPlanJumpRight},
    {19, 24, kDyGe, 200, kPlanHighJumpBack},
    {35, 50, kW | kDyGe, 400, kDR, 15, 30},
    {50, 69, kAlways, 0, kWB, 15, 30},
    {70, 74, kAlways, 0, kDL, 0, 30}};
// clang-format on
constexpr PlanTable kGroundAir2Table = {kGroundAir2, 10};

constexpr uint16_t kOg = kOpponentGrounded;

bool FarSide(const Controller& k) {
    const float x = k.self().x;
    return (k.F == 1 && x > 880.0f) || (k.F == -1 && x < 300.0f);
}
bool FarSideWide(const Controller& k) {
    const float x = k.self().x;
    return (k.F == 1 && x > 980.0f) || (k.F == -1 && x < 200.0f);
}

// clang-format off
// Follow-ups: roll range and condition -> press. A special replaces any
// other set in the frame.
constexpr Rule k300[] = {
    Do(In(10, 90), Press(1, 0, 0)),
    Do(In(91, 99), Press(1, kF, 0)),
};
constexpr Rule k301[] = {
    Do(In(30, 65), Press(1, kF, 0)),
    Do(In(66, 80) & SGe(400), Press(2, 0, 0)),
    Do(In(80, 95) & SGe(400) & Is(kOg), Press(2, 0, 1)),
};
constexpr Rule k303[] = {
    Do({}, Rules(k301)),
    Do(In(95, 99) & Front(200, 201), UseCard()),
    Do(In(95, 99) & Front(209) & Is(kContact1) & Test(FarSide), UseCard()),
    Do(In(95, 99) & Front(214) & Is(kContact1) & Test(FarSideWide), UseCard()),
};
constexpr Rule k302[] = {
    Do(In(0, 30) & SGe(300), Press(2, 0, 0)),
    Do(In(30, 50) & SGe(400), Press(3, 0, 0)),
    Do(In(60, 95) & SkillIs(107, 0) & Is(kContact1) & SGe(200) & Test(FarSide), SpecialAlone(kSpecial623B)),
    Do(In(60, 65) & SGe(200) & Is(kOg), Press(2, 0, 1)),
    Do(In(65, 75) & SGe(400), SpecialAlone(kSpecial236B)),
    Do(In(75, 76) & SGe(400), SpecialAlone(kSpecial421B)),
    Do(In(77, 78) & SGe(400), SpecialAlone(kSpecial421C)),
    Do(In(79, 81) & SGe(400) & Is(kNotContact1), SpecialAlone(kSpecial214B)),
    Do(In(82, 84) & SkillGe(105, 1) & SGe(400) & Is(kNotContact1), SpecialAlone(kSpecial214C)),
    Do(In(95, 99) & Front(200, 201, 202, 204, 205, 206, 209, 210, 212), UseCard()),
    Do(In(95, 99) & Front(214) & Is(kContact1) & Test(FarSideWide), UseCard()),
};
// The three specials most attacks cancel into.
constexpr Rule kSpecials65[] = {
    Do(In(65, 75) & SGe(400), SpecialAlone(kSpecial236B)),
    Do(In(75, 80) & SGe(400), SpecialAlone(kSpecial421B)),
    Do(In(80, 85) & SGe(400), SpecialAlone(kSpecial421C)),
};
constexpr Rule k304[] = {
    Do({}, Rules(kSpecials65)),
    Do(In(95, 99) & Front(200, 201, 208), UseCard()),
};
constexpr Rule k305[] = {
    Do({}, Rules(kSpecials65)),
    Do(In(85, 99) & Front(214) & Is(kContact1), UseCard()),
};
constexpr Rule k306[] = {
    Do(In(0, 15) & Is(kOpponentHigher), Hold1(kF, 0)),
    Do(In(15, 25) & SGe(300), Press(2, 0, Aim(29))),
    Do(In(25, 30) & SGe(400), SpecialAlone(kSpecial236B)),
    Do(In(30, 40) & SGe(400), SpecialAlone(kSpecial421B)),
    Do(In(40, 45) & SGe(400), SpecialAlone(kSpecial421C)),
    Do(In(95, 99) & Front(208), UseCard()),
};
constexpr Rule k307[] = {
    Do(In(0, 30) & SGe(300), Press(2, 0, Aim(29))),
    Do(In(35, 40) & SGe(400), SpecialAlone(kSpecial236B)),
    Do(In(40, 42) & SGe(400), SpecialAlone(kSpecial421B)),
    Do(In(42, 44) & SGe(400), SpecialAlone(kSpecial421C)),
    Do(In(95, 99) & Front(208), UseCard()),
};
constexpr Rule k308[] = {
    Do(In(0, 25) & SGe(300), Press(2, 0, Aim(19))),
    Do(In(25, 35) & SGe(300), Press(3, 0, 1)),
    Do(In(40, 45) & SGe(400), SpecialAlone(kSpecial421B)),
    Do(In(45, 50) & SGe(400), SpecialAlone(kSpecial421C)),
};
constexpr Rule k320[] = {Do(In(0, 90), Press(1, 0, 0))};
constexpr Rule k321[] = {
    Do(In(0, 50), Press(1, 0, 0)),
    Do(In(50, 75), Press(1, kF, 0)),
    Do(In(75, 80) & SGe(400), Press(1, 0, 0)),
    Do(In(80, 85) & SGe(400) & Is(kOg), Press(1, 0, 1)),
};
constexpr Rule k402[] = {
    Do(In(0, 10) & SGe(400), Press(3, 0, 1)),
    Do(In(10, 20) & SGe(400), SpecialAlone(kSpecial236B)),
    Do(In(20, 25) & SGe(400), SpecialAlone(kSpecial421B)),
    Do(In(25, 30) & SGe(400), SpecialAlone(kSpecial421C)),
};
constexpr Rule k400[] = {
    Do({}, Rules(k402)),
    Do(In(95, 99) & Front(200, 201), UseCard()),
    Do(In(95, 99) & Front(209) & Is(kContact1) & DxLt(300), UseCard()),
};
constexpr Rule k404[] = {
    Do(In(0, 5) & SGe(400), Press(3, 0, 1)),
    Do(In(5, 20) & DyLt(150) & SGe(400), SpecialAlone(kSpecial236B)),
    Do(In(20, 25) & SGe(400), SpecialAlone(kSpecial421B)),
    Do(In(25, 30) & SGe(400), SpecialAlone(kSpecial421C)),
    Do(In(30, 32) & DyLt(100) & SGe(400), SpecialAlone(kSpecial214B)),
    Do(In(32, 34) & DyLt(100) & SGe(400), SpecialAlone(kSpecial214C)),
    Do(In(95, 99) & Front(200, 201), UseCard()),
};
constexpr Rule k410[] = {
    Do(In(0, 10) & DyLt(150) & SGe(400), SpecialAlone(kSpecial236B)),
    Do(In(10, 15) & SGe(400), SpecialAlone(kSpecial421B)),
    Do(In(15, 20) & SGe(400), SpecialAlone(kSpecial421C)),
    Do(In(95, 99) & Front(200, 208), UseCard()),
};
constexpr Rule k414[] = {
    Do(In(0, 15) & DyLt(150) & SGe(600), SpecialAlone(kSpecial236B)),
    Do(In(20, 25) & SGe(600), SpecialAlone(kSpecial421B)),
    Do(In(25, 30) & SGe(600), SpecialAlone(kSpecial421C)),
    Do(In(95, 99) & Front(200, 208), UseCard()),
};
constexpr Rule k416[] = {
    Do(In(20, 25) & SGe(600), SpecialAlone(kSpecial421B)),
    Do(In(25, 30) & SGe(600), SpecialAlone(kSpecial421C)),
};
constexpr FollowUpRows kFollowUps[] = {
    {{300}, k300}, {{301}, k301}, {{302}, k302}, {{303}, k303}, {{304}, k304},
    {{305}, k305}, {{306}, k306}, {{307}, k307}, {{308}, k308}, {{320}, k320},
    {{321}, k321}, {{400, 401}, k400}, {{402}, k402}, {{404, 405, 406}, k404},
    {{410, 411}, k410}, {{414}, k414}, {{416}, k416},
};
// The forward dash, once its roll allows.
constexpr Rule kDash[] = {
    Do(DxLt(220), Odds{85}, DyLt(50), Press(1, kF, kKeep)),
    Do(DxGe(400) & DxLe(600) & DyLt(80), Odds{50}, {}, Press(2, kF, kKeep)),
    Do(DxGe(200) & DxLe(350) & DyLt(150), Odds{50}, {}, Press(3, kF, kKeep)),
};

// The neutral step: conditions, chance, conditions -> press; "Also" rows run
// each in turn, a later one overriding the stick.
constexpr Rule kBothGround[] = {
    Do(DxLe(90), Odds{75}, {}, Press(1, 0, 0)),
    Do(DxLe(90), Odds{10}, SkillIs(107, 0) & SLe(800), SpecialAlone(kSpecial421B)),
    Do(DxLe(90) & Is(kHand), Odds{10}, Front(214), UseCard()),
    Do({}, Odds{75}, DxLt(350) & DxGt(120), DashAttack()),
    Do(DxLt(280) & Is(kHand), Odds{10}, Front(206), UseCard()),
    Do(DxGt(240) & Is(kHand), Odds{10}, Front(210), UseCard()),
    Do(DxGt(240) & Is(kHand), Odds{10}, Front(201), UseCard()),
    Do(DxGt(180) & Is(kHand), Odds{20}, Front(200), UseCard()),
    Do(DxGt(320) & Is(kHand), Odds{10}, Front(208), UseCard()),
    Do(DxGe(90) & DxLe(240), Odds{20}, SGe(600), SpecialAlone(kSpecial421B)),
    Do(DxGe(90) & DxLe(240), Odds{20}, SGe(600), SpecialAlone(kSpecial421C)),
    Do(DxGe(90) & DxLe(240), Odds{100}, {}, Press(1, 0, 0)),
    Do(DxGe(90) & DxLe(240), Odds{125}, {}, Press(1, 0, 1)),
    Do(DxGe(90) & DxLe(240), Odds{50}, {}, Press(1, kF, 0)),
    Do(DxGe(120) & DxLe(180), OddsAtMost(50), {}, Press(1, kF, 1)),
    Do(DxGt(180) & DxLt(520), OddsAtMost(10), SGe(400), SpecialAlone(kSpecial214B)),
    Do(DxGt(180) & DxLt(520), OddsAtMost(10), SGe(400), SpecialAlone(kSpecial214C)),
    Do(Is(kSpiritGate) & DxGe(120), OddsAtMost(5), {}, Press(2, 0, 1)),
    Do(Is(kSpiritGate) & DxGe(180), OddsAtMost(10), {}, Press(2, 0, 0)),
    Do(Is(kSpiritGate) & DxGe(240), OddsAtMost(5), {}, Press(3, 0, 0)),
};
constexpr Rule kGroundUnderAir[] = {
    Do(DxGt(240) & DxLt(520), OddsAtMost(5), SGe(600), SpecialAlone(kSpecial214B)),
    Do(DxGt(240) & DxLt(520), OddsAtMost(5), SGe(600), SpecialAlone(kSpecial214C)),
    Do(DxLt(280) & Is(kHand), Odds{10}, Front(206), UseCard()),
    Do(DxGt(240) & Is(kHand), Odds{10}, Front(210), UseCard()),
    Do(DxGt(240) & Is(kHand), Odds{10}, Front(201), UseCard()),
    Do(DxGt(180) & Is(kHand), Odds{20}, Front(200) & DyLt(150), UseCard()),
    Do(DxGt(320) & Is(kHand), Odds{10}, Front(208), UseCard()),
    Do(DxLe(90) & DyLt(80), Odds{5}, SkillIs(107, 0), SpecialAlone(kSpecial421B)),
    Do(DxLe(150) & DyGt(250), Odds{5}, SkillIs(107, 0), SpecialAlone(kSpecial421C)),
    Do({}, Odds{75}, DxLt(350) & DxGt(120) & DyLt(75), DashAttack()),
    Do(DxGe(150) & DxLe(240), Odds{10}, SGe(600), SpecialAlone(kSpecial421B)),
    Do(DxGe(150) & DxLe(240), Odds{20}, DyLt(100), Press(1, kF, 0)),
    Do(DxGe(100) & DxLe(200) & DyGt(50) & DyLt(150), Odds{10}, {}, Press(1, kF, 1)),
    Do(Is(kSpiritGate) & DxGt(480), Odds{10}, SGe(600), SpecialAlone(kSpecial421B)),
    Do(Is(kSpiritGate) & DxLe(150), OddsAtMost(5), {}, Press(3, 0, 1)),
};
// The rows of both air blocks that run in turn.
constexpr Rule kAirRows[] = {
    Also(Test(Press2Reach), Odds{50}, {}, Press(2, 0, Aim(29))),
    Also(DxGt(250) & DyLt(200), Odds{20}, {}, Press(3, 0, 0)),
    Also(DxLt(300) & DyGt(200) & Is(kOpponentLower), Odds{25}, {}, Press(3, 0, 1)),
};
constexpr Rule kAirOverGround[] = {
    Do(DxGt(240) & DyLt(100) & Is(kHand), Odds{10}, Front(201), UseCard()),
    Do(DxGt(180) & Is(kHand), Odds{20}, Front(200) & DyLt(150), UseCard()),
    Do(DxGt(320) & Is(kHand), Odds{10}, Front(208), UseCard()),
    Do(DxGt(180) & DxLt(520), OddsAtMost(5), SGe(600), SpecialAlone(kSpecial214B)),
    Do(DxGt(180) & DxLt(520), OddsAtMost(5), SGe(600), SpecialAlone(kSpecial214C)),
    Do(Test(JabReach), Odds{50}, {}, Press(1, 0, 0)),
    Do(Test(LowJabReachOverGround), Odds{75}, {}, Press(1, 0, 1)),
    Do(Is(kSpiritGate), Rules(kAirRows)),
};
constexpr Rule kBothAir[] = {
    Do(DxGt(240) & DyLt(100) & Is(kHand), Odds{10}, Front(201), UseCard()),
    Do(DxGt(120) & Is(kHand), Odds{20}, Front(200) & DyLt(150), UseCard()),
    Do(DxGt(320) & Is(kHand), Odds{10}, Front(208), UseCard()),
    Do({}, Odds{10}, SGe(600), SpecialAlone(kSpecial421B)),
    Do({}, Odds{10}, SGe(600), SpecialAlone(kSpecial421C)),
    Do(Test(JabReach), Odds{50}, {}, Press(1, 0, 0)),
    Do(Test(LowJabReachBothAir), Odds{75}, {}, Press(1, 0, 1)),
    Do(DxGe(90) & DxLe(210) & DyLt(100) & Is(kOpponentHigher), Odds{75}, {}, Press(1, kF, 0)),
    Do({}, Rules(kAirRows)),
};
// clang-format on
constexpr ReactionRows kNeutral = {kBothAir, kAirOverGround, kGroundUnderAir, kBothGround};

// One frame of the computer opponent.
class Brain {
public:
    explicit Brain(Bexla& self) : b_(self), ai_(self.fighterCounters) {}

    void Run();

private:
    bool Higher() const { return o_->y > b_.y; }  // the opponent above Bexla
    bool Lower() const { return o_->y < b_.y; }

    void Plan();
    void ChoosePlan();
    void EndWithPause() {
        ai_[kPlan] = 0;
        RandomInt(100);
        ai_[kTimer] = R(60);
    }

    Bexla& b_;
    int16_t* ai_;
    const Character* o_ = nullptr;
    int32_t dx = 0, dy = 0;
    int32_t F_ = 1;
    bool wall_ = false;
};

void Brain::Run() {
    b_.commandBits = 0;
    b_.specialCommandBits = 0;
    o_ = b_.target;
    if (o_) {
        dx = std::abs(TruncToInt32(o_->x - b_.x));
        dy = std::abs(TruncToInt32(o_->y - b_.y));
    }
    // Held at the bottom: a long stretch with the opponent down must not wrap
    // round into a rest of nine minutes.
    if (ai_[kTimer] > std::numeric_limits<int16_t>::min()) --ai_[kTimer];
    for (int32_t& button : b_.buttons) button = 0;
    const int32_t action = b_.actionId;
    if (action >= 50 && action <= 149) {
        for (int i = kContactRoll; i <= kNeutralRoll; ++i) ai_[i] = 0;
        if (RandomUInt32() % 100 <= 10) {
            b_.buttons[kA] = 1;
            b_.stickX = static_cast<int32_t>(RandomInt(3)) - 1;
        }
    }
    if (action < 200) {
        ai_[kNeutralRoll] = 0;
        ai_[kContactRoll] = 0;
    }
    ai_[kSpiritRoll] = R(1000);
    if (!o_ || o_->health < 1) return;
    F_ = b_.facing;
    wall_ = (F_ == 1 && b_.x < 240.0f) || (F_ == -1 && b_.x > 1040.0f);

    Controller k(b_, ai_[kContactRoll], ai_[kPlan], ai_[kTimer], ai_[kPlanRoll], ai_[kSpiritRoll]);
    k.Look();
    k.FollowUp(kFollowUps, kDash);
    if (ai_[kPlan] == 0) {
        if (ai_[kNeutralRoll] == 0) ai_[kNeutralRoll] = R(100);
        k.React(kNeutral);
    }
    Plan();
}

void Brain::ChoosePlan() {
    if (ai_[kTimer] > 0) return;
    const int16_t q = R(100);
    ai_[kPlanRoll] = q;
    const bool grounded = b_.y == 0.0f, og = o_->y == 0.0f;
    const int pair = grounded ? (og ? 0 : 1) : (og ? 2 : 3);
    const int band = BandA(dx);
    const PlanTable& table = pair == 1 && band == 1 ? kGroundAir2Table : kPlansA[pair][band];
    ApplyPlanTable(table, q, {dy, F_, wall_, Higher(), Lower()}, ai_[kPlan], ai_[kTimer]);
}

void Brain::Plan() {
    const int16_t plan = ai_[kPlan];
    const int32_t F = F_;
    const int32_t action = b_.actionId;
    const uint32_t dashFwd = F == 1 ? kMotionDashRight : kMotionDashLeft;
    const uint32_t dashBack = F == 1 ? kMotionDashLeft : kMotionDashRight;
    auto jump = [&](int32_t sx, int32_t sy, uint32_t motion) {
        if (motion)
            b_.commandBits = motion;
        else {
            b_.stickX = sx;
            b_.stickY = sy;
        }
        if (b_.y > 0.0f) EndWithPause();
    };
    auto flight = [&](int32_t sx, int32_t sy) {
        b_.stickX = sx;
        b_.stickY = sy;
        b_.buttons[kD] = 1;
        if (action != 214)
            ai_[kPlan] = 0;
        else if (ai_[kTimer] <= 0)
            EndWithPause();
    };
    auto dash = [&](int32_t sx, uint32_t motion, int32_t a0, int32_t a1) {
        b_.stickX = sx;
        b_.stickY = 0;
        b_.commandBits = motion;
        if (action != a0 && action != a1)
            ai_[kPlan] = 0;
        else if (ai_[kTimer] <= 0)
            EndWithPause();
    };
    switch (plan) {
        case 0: ChoosePlan(); return;
        case 1:
        case 2:
            b_.stickX = plan == 1 ? 1 : -1;
            if (ai_[kTimer] <= 0) {
                ai_[kPlan] = 0;
                if (RandomInt(100) <= 10) ai_[kTimer] = R(60);
            }
            return;
        case 3: jump(F, -1, 0); return;
        case 4: jump(0, -1, 0); return;
        case 5: jump(1, -1, 0); return;
        case 6: jump(0, 0, kMotionHighJumpForward); return;
        case 7: jump(0, 0, kMotionHighJumpUp); return;
        case 8: jump(0, 0, kMotionHighJumpBack); return;
        case 9: dash(F, dashFwd, 200, 202); return;
        case 10: dash(-F, dashBack, 201, 203); return;
        case 11: flight(F, -1); return;
        case 12: flight(0, -1); return;
        case 16: flight(F, 1); return;
        case 17: flight(0, 1); return;
        case 18: flight(-F, 1); return;
        case 100:
            b_.stickX = F;
            b_.stickY = 0;
            for (int i = kA; i <= kD; ++i) b_.buttons[i] = 0;
            b_.commandBits = dashFwd;
            if (ai_[kTimer] <= 0)
                EndWithPause();
            else if (action == 200 && dx < 220)
                b_.buttons[kA] = 2;
            return;
        default: return;
    }
}

}  // namespace

void Bexla::UpdateComputerControl() { Brain(*this).Run(); }

void Bexla::UpdateCardDrivenControl() {
    int16_t* ai = fighterCounters;
    const int32_t card = BeginCardDrivenControl();
    if (card < 0) return;
    const bool idle = actionId == 700 || actionId == 0;
    const bool opponentAlive = target && target->health > 0;

    if (card <= 3) {
        if (phaseStarted && IsInHitReaction()) {
            ai[kStep] = static_cast<int16_t>(1 + R(2));
            ai[kTimer] = 600;
        }
        if (ai[kStep] == 0 && !phaseStarted && idle) {
            ai[kVolleys] = 0;
            ai[kTimer] = 600;
            SetAction(770);
            ai[kStep] = 1;
        } else if (ai[kStep] == 1 && opponentAlive && idle) {
            TurnToOpponent();
            const bool roomAhead = (facing == 1 && x <= 640.0f) || (facing == -1 && x >= 640.0f);
            hopVelocityX = roomAhead ? static_cast<float>(static_cast<int32_t>(RandomInt(12)) - 2)
                                     : static_cast<float>(2 - static_cast<int32_t>(RandomInt(12)));
            hopVelocityY = static_cast<float>(10 + static_cast<int32_t>(RandomInt(6)));
            hopGravity = 0.35f + 0.01f * static_cast<float>(RandomInt(15));
            if (hopVelocityX >= 5.0f)
                SetAction(702);
            else if (hopVelocityX <= -5.0f)
                SetAction(703);
            else
                SetAction(701);
            ai[kStep] = 2;
        } else if (ai[kStep] == 2) {
            if (!opponentAlive) {
                ai[kStep] = 1;
                return;
            }
            if (!idle) return;
            if (ai[kVolleys] < 3) {
                ++ai[kVolleys];
                TurnToOpponent();
                SetAction(710);
            } else {
                ai[kVolleys] = 0;
                hopVelocityX = static_cast<float>(2 - static_cast<int32_t>(RandomInt(4)));
                hopVelocityY = 20.0f;
                hopGravity = 0.5f;
                TurnToOpponent();
                SetAction(711);
            }
            ai[kStep] = 1;
        }
        return;
    }
    if (card <= 15) {
        const int32_t attack = card <= 7 ? 720 : card <= 11 ? 730 : 740;
        if (phaseStarted && IsInHitReaction()) {
            ai[kStep] = 1;
            ai[kTimer] = 180;
        }
        if (ai[kStep] == 0 && !phaseStarted && idle) {
            ai[kTimer] = 600;
            SetAction(770);
            ai[kStep] = 1;
        } else if (ai[kStep] == 1 && idle) {
            TurnToOpponent();
            SetAction(attack);
            ai[kStep] = 1;
            ai[kTimer] = static_cast<int16_t>(attack == 740 ? 480 : 60);
        }
        return;
    }
    HandCardDrivenToComputer(card);
}
