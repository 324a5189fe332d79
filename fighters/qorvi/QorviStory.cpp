// Qorvi as a story opponent: the phase and break rules of the update's
// prologue, the card-driven control that picks the story attacks, the story
// attacks and scripted moves themselves, and the story-script commands.
#include <algorithm>
#include <cmath>

#include "battle/StoryScriptCommands.h"
#include "common/battle/BattleCamera.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/qorvi/Qorvi.h"
#include "fighters/qorvi/QorviData.h"

using namespace qorvi;

namespace {

constexpr int16_t kBreakLength = 300;

// RandomInt with a float range (spreads and ranges are whole or half units;
// a non-positive range draws with 0, as the generator's own guard does).
float DrawUpTo(float n) {
    const int32_t whole = TruncToInt32(n);
    return static_cast<float>(RandomInt(static_cast<uint32_t>(std::max(whole, 0))));
}

}  // namespace

// ---- Story block of the prologue ------------------------------------------------

void Qorvi::UpdateStoryBlock() {
    const int32_t card = hand.empty() ? -1 : hand.front().id;
    if (card >= 0 && card <= 7) {
        const bool second = card >= 4;
        guardLock = 2;
        defenceFactor = 0.25f;
        damageTallyFactor = second ? 1.0f : 2.0f;
        armourFactor = 0.0f;
        emblemState = 1;
        const int16_t weak = attackFrame ? attackFrame->extraValues[2] : 0;
        if (weak == 1 || weak == 2) {
            emblemState = 3;
            damageTallyFactor = weak == 1 ? (second ? 3.0f : 4.0f) : (second ? 6.0f : 7.5f);
        }
    }
    if (gaugeMode == 1) {
        if (damageTally >= maxHealth && down == 0) {
            emblemState = 2;
            gaugeMode = 2;
            TurnToOpponent();
            SetAction(149);
            SpawnEffect(53, x, y + 100.0f, facing, 1);
            if (card >= 0 && card <= 7) gaugeValue = gaugeMaximum = kBreakLength;
        }
        if (health < 1) gaugeMode = 2;
    }
    if (gaugeValue >= 1) {
        if (limit >= 1 && limit <= 99) limit = 0;
        if (gaugeValue == 1 || health < 1) {
            guardLock = gaugeValue = 0;
            recoveryDelay = 0;
            damageTally = 0;
            fighterCounters[0] = 1;
            fighterCounters[1] = 0;
            fighterCounters[3] = fighterCounters[4] = fighterCounters[5] = 0;
            gaugeMode = 1;
            if (health < 1) {
                emblemState = 0;
                return;
            }
            const int32_t zeros[3] = {};
            SpawnObject(1201, 180.0f, 130.0f, 1, 2, zeros, 3);
        } else {
            HoldStoryBreakWindow();
        }
    }
    if (health < 1) emblemState = 0;
}

// ---- Card-driven control ----------------------------------------------------------

void Qorvi::ChooseFirstPhase(int32_t d) {
    int16_t& state = fighterCounters[0];
    const int16_t last = fighterCounters[2];
    auto p = [](int32_t n) { return static_cast<int32_t>(RandomInt(100)) <= n; };
    auto pick = [&](int16_t choice) {
        state = choice;
        if (choice >= 10 && choice <= 12) fighterCounters[2] = choice;
    };
    if (state == 1) {
        if (d <= 300) {
            if (RandomInt(100) < 26)
                pick(20);
            else if (p(last == 10 ? 25 : 35))
                pick(10);
            else if (p(last == 12 ? 25 : 35))
                pick(12);
            else
                pick(11);
        } else if (d <= 600) {
            if (p(10)) {
                pick(20);
            } else if (p(20)) {
                pick(21);
                storyDashTimer = 20.0f + static_cast<float>(RandomInt(10));
            } else if (p(last == 12 ? 15 : 25)) {
                pick(12);
            } else if (p(last == 10 ? 15 : 25)) {
                pick(10);
            } else {
                pick(11);
            }
        } else if (p(40)) {
            pick(21);
            storyDashTimer = 40.0f + static_cast<float>(RandomInt(20));
        } else if (p(last == 10 ? 15 : 25)) {
            pick(10);
        } else if (p(last == 11 ? 15 : 25)) {
            pick(11);
        } else {
            pick(12);
        }
        return;
    }
    if (d <= 300) {
        if (p(last == 10 ? 20 : 30))
            pick(10);
        else if (p(last == 12 ? 30 : 40))
            pick(12);
        else
            pick(11);
    } else if (d <= 600) {
        if (p(last == 12 ? 20 : 30))
            pick(12);
        else if (p(last == 10 ? 20 : 30))
            pick(10);
        else
            pick(11);
    } else if (p(last == 10 ? 20 : 30)) {
        pick(10);
    } else if (p(last == 11 ? 15 : 25)) {
        pick(11);
    } else {
        pick(12);
    }
}

void Qorvi::UpdateCardDrivenControl() {
    commandBits = specialCommandBits = 0;
    stickX = stickY = 0;
    for (int32_t& b : buttons) b = 0;
    for (int32_t& b : releasedButtons) b = 0;
    --fighterCounters[1];
    const int32_t d = target ? TruncToInt32(std::fabs(target->x - x)) : 0;
    int16_t& state = fighterCounters[0];
    if (IsInHitReaction()) {
        state = fighterCounters[1] = 0;
        fighterCounters[3] = fighterCounters[4] = 0;
        if (health <= 0) IntroFlag() = 0;
    }
    if (actionId < 200) fighterCounters[3] = fighterCounters[4] = 0;
    if (hand.empty()) return;
    const int32_t card = hand.front().id;
    const bool free = actionId == kActionStand || actionId == kActionStoryCardPhase;
    const bool alive = target && target->health > 0;
    if (card >= 248 && card <= 255) {
        if (actionId == kActionStoryCardPhase) SetAction(kActionStand);
        UpdateComputerControl();
        return;
    }
    if (card >= 4 && card <= 7) {
        if (IntroFlag() && IsInHitReaction()) {
            state = static_cast<int16_t>(1 + RandomInt(2));
            fighterCounters[1] = 180;
        }
        if (state == 0 && !IntroFlag() && free) {
            fighterCounters[1] = 600;
            SetAction(770);
            state = static_cast<int16_t>(1 + RandomInt(2));
        }
        const bool freeNow = actionId == kActionStand || actionId == kActionStoryCardPhase;
        if (state == 1 && alive && freeNow) {
            TurnToOpponent();
            SetAction(720);
            fighterCounters[1] = 60;
            state = 2;
        } else if (state == 2 && alive && freeNow) {
            TurnToOpponent();
            SetAction(721);
            state = 1;
            fighterCounters[1] = 60;
        }
        return;
    }
    if (card < 0 || card > 3) return;
    if (IntroFlag() && IsInHitReaction()) {
        state = 1;
        fighterCounters[1] = 0;
    }
    if (state == 0 && !IntroFlag() && free) {
        fighterCounters[1] = 600;
        SetAction(770);
        state = 1;
        return;
    }
    if ((state == 1 || state == 2) && alive && free) ChooseFirstPhase(d);
    if (state != 10 && state != 11 && state != 12 && state != 20 && state != 21) return;
    if (!target || target->health <= 0) {
        state = 1;
        return;
    }
    if (!free) return;
    TurnToOpponent();
    switch (state) {
        case 10:
        case 11:
        case 12:
            SetAction(state == 10 ? 710 : state == 11 ? 711 : 712);
            state = 1;
            return;
        default: {
            const float h = static_cast<float>(RandomInt(5));
            scriptJumpSpeedX = state == 20 ? -10.0f - h : 10.0f + h;
            scriptJumpSpeedY = 5.0f + 0.1f * static_cast<float>(RandomInt(15));
            scriptJumpGravity = 0.5f;
            SetAction(state == 20 ? 708 : 707);
            state = 2;
            return;
        }
    }
}

// ---- Starts -------------------------------------------------------------------

bool Qorvi::StartStoryAction() {
    if (IsOneOf(actionId, {710, 711, 720, 721})) {
        StartInPlace();
        remainingHits = 0;
        return true;
    }
    switch (actionId) {
        case 712:
            StartInPlace();
            keepMomentum = 0;
            actionWork5 = 0;
            return true;
        case 797:
        case 798: return StartTumbleEntrance();
        default: return false;
    }
}

// ---- Updates ------------------------------------------------------------------

bool Qorvi::UpdateStoryAction() {
    switch (actionId) {
        case 695: SystemCardBurstStep(4, false); return true;
        case 696:
            StartFallIfUnsupported();
            if (frameIndex >= 6) Brake(3.0f);
            if (AdvanceInto(kActionStand)) return true;
            if (EnteredFrame(4)) {
                speedX = 15.0f;
                Spawn(848, x, y, 1, {0.0f, 0.0f, 0.0f});
            }
            SwingAt(5, 29);
            return true;
        case 707: Update707(); return true;
        case 708: UpdateBackDash(); return true;
        case 710: Update710(); return true;
        case 711: Update711(); return true;
        case 712: Update712(); return true;
        case 720:
        case 721: UpdateBarrage(); return true;
        case 770: Update770(); return true;
        case 788: Update788(); return true;
        case 795: StoryDropStep(false, true); return true;
        case 797:
        case 798: UpdateEntry(); return true;
        default: return false;
    }
}

void Qorvi::Charge(int32_t length) {
    const bool first = sequenceIndex == 0;
    const bool second = sequenceIndex == 1 && actionTicks <= length - 30;
    if ((first || second) && actionTicks % 2 == 0) {
        const float a = static_cast<float>(RandomInt(360));
        const float r = 200.0f + static_cast<float>(RandomInt(400));
        const float k = RandomInt(100) >= 50 ? 1.0f : 0.0f;
        Spawn(970, x + (r * CosDeg(-a) + AnchorX()) * facing, y - AnchorY() + r * SinDeg(-a), 1,
              {a, r, k});
    }
    if (sequenceIndex == 1 && actionTicks >= length) {
        NextSequence();
        TurnToOpponent();
    }
}

void Qorvi::Update710() {
    const int16_t s = sequenceIndex;
    if (s <= 2 || s == 6) {
        if (StartFallIfUnsupported()) return;
    } else if (FallIntoSequence(6)) {
        return;
    }
    if (AdvanceInto(kActionStand)) return;
    const int32_t level = MatchLevel();
    const Story710& n = k710[level];
    if (EnteredSequence(1)) {
        if (level >= 2) {
            ShakeCamera(10.0f);
            PlayCharacterSe(15);
            Spawn(902, x + 79.0f * facing, y, -1, {0.0f, 0.0f, level == 3 ? 1.0f : 0.0f});
        } else {
            SpawnEffect(58, x + 76.0f * facing, y, facing, -1);
            ShakeCamera(5.0f);
            PlayCharacterSe(15);
        }
        story_.charge = n.charge;
        if (n.allowance >= 0) remainingHits = n.allowance;
        story_.speed = n.speed;
        story_.shots = n.shots;
        story_.spread = n.spread;
        story_.base = n.base;
        story_.range = n.range;
    }
    Charge(story_.charge);
    if (EnteredSequence(3)) {
        PlayCharacterSe(20);
        floatWork1 = story_.speed;
        SetVelocityFromAngle(-25.0f, floatWork1);
        float a = 0.0f, v = 0.0f;
        for (int32_t i = 0; i < story_.shots; ++i) {
            a = DrawUpTo(2.0f * story_.spread) - 25.0f - story_.spread;
            v = 0.1f * DrawUpTo(story_.range) + story_.base;
            SpawnAtAnchor(900, 1, {a, v, static_cast<float>(i % 7 + 5)});
        }
        Spawn(900, x, y, 1, {a, v, 3.0f});
        Spawn(900, x, y, 1, {a, v, 4.0f});
        RingOf855(30, 12.0f, 40.0f);
        Burst();
    }
    if (sequenceIndex == 3) {
        floatWork1 = std::max(floatWork1 - 0.75f, 5.0f);
        SetVelocityFromAngle(-25.0f, floatWork1);
        if (floatWork1 == 5.0f) {
            ++actionWork4;
            remainingHits = 0;
            if (actionWork4 >= 60) {
                gravity = 0.5f;
                NextSequence();
            }
        }
    }
}

void Qorvi::Update711() {
    const int16_t s = sequenceIndex;
    if (s < 2 || s == 6) {
        if (StartFallIfUnsupported()) return;
    } else if (FallIntoSequence(6)) {
        return;
    }
    if (AdvanceInto(kActionStoryCardPhase)) return;
    const Story710& n = k711[MatchLevel()];
    auto numbers = [&] {
        story_.charge = n.charge;
        if (n.allowance >= 0) remainingHits = n.allowance;
        story_.speed = n.speed;
        story_.shots = n.shots;
        story_.spread = n.spread;
        story_.base = n.base;
        story_.range = n.range;
    };
    // The charge needs its length from sequence 1 on.
    if (EnteredSequence(1)) numbers();
    Charge(story_.charge);
    if (EnteredFrame(2, 2)) {
        PlayCharacterSe(9);
        const float dx = target ? (target->x - x) * static_cast<float>(facing) / 100.0f : 0.0f;
        speedX = 0.1f * static_cast<float>(RandomInt(50)) + dx;
        if (RandomInt(100) < 51) speedX = 2.0f;
        speedY = 22.5f;
        gravity = 0.75f;
        SpawnAtAnchor(900, 1, {0.0f, 0.0f, 1.0f});
    }
    if (sequenceIndex == 3 && speedY < 0.0f) {
        PlayCharacterSe(10);
        NextSequence();
    }
    if (EnteredSequence(5)) {
        numbers();
        for (int32_t i = 0; i < story_.shots; ++i) {
            const float a = DrawUpTo(2.0f * story_.spread) + 45.0f - story_.spread;
            const float v = 0.1f * DrawUpTo(story_.range) + story_.base;
            SpawnAtAnchor(900, 1, {a, v, static_cast<float>(i % 7 + 5)});
        }
    }
}

void Qorvi::Update712() {
    if (sequenceIndex == 3) {
        speedY -= gravity;
        if (LandRunningIntoSequence(4)) return;
    } else if (StartFallIfUnsupported()) {
        return;
    }
    if (sequenceIndex == 4) Brake(1.0f);
    if (AdvanceInto(kActionStand)) return;
    const int32_t level = MatchLevel();
    const Story712& n = k712[level];
    if (EnteredSequence(1)) {
        story_.charge = n.charge;
        remainingHits = n.allowance;
        story_.speed = n.speed;
        actionWork2 = n.targetAngle;
        flightAngle = n.flightAngle;
        story_.base = n.p;
    }
    Charge(story_.charge);
    if (EnteredFrame(2, 2)) SpawnAtAnchor(901, 1, {0.0f, 0.0f, 0.0f, story_.base});
    if (EnteredSequence(3)) {
        PlayCharacterSe(6);
        speedX = story_.speed;
        speedY = 4.0f;
        gravity = 0.4f;
        Spawn(901, x, y, 1, {0.0f, 0.0f, 9.0f});
        Burst();
    }
    if (sequenceIndex == 3 && contactState != 0 && ++actionWork5 >= 4) {
        actionWork5 = 0;
        contactState = 0;
    }
}

void Qorvi::UpdateBarrage() {
    const bool air = actionId == 720;
    const int16_t s = sequenceIndex;
    if (air) {
        if (s < 3 || s == 6) {
            if (StartFallIfUnsupported()) return;
        } else {
            speedY -= gravity;
            if (s < 4) speedY = std::max(speedY, 1.0f);
            if (LandIntoSequence(6)) return;
        }
    } else {
        if (StartFallIfUnsupported()) return;
        if (s == 4) Brake(0.25f);
    }
    if (AdvanceInto(kActionStand)) return;
    const int32_t level = MatchLevel();
    const StoryBarrage& n = kBarrage[level];
    if (EnteredSequence(1)) {
        story_.charge = n.charge;
        story_.interval = n.interval;
        story_.shots = n.shots;
        story_.volleyEnd = n.volleyEnd;
        sprayS_ = n.spreadStart;
        story_.base = n.base;
        story_.range = n.range;
        story_.spreadCap = n.spreadCap;
        story_.tail = air ? 0 : n.tail;
        actionWork4 = static_cast<int16_t>(n.volleyEnd);
    }
    Charge(story_.charge);
    if (EnteredSequence(3)) {
        TurnToOpponent();
        PlayCharacterSe(102);
        speedX = 2.0f + 0.1f * static_cast<float>(RandomInt(air ? 30 : 50));
        if (air) {
            speedY = 7.5f;
            gravity = 0.5f;
        }
    }
    if (sequenceIndex != 3) return;
    const int32_t wall = GetWallSide();
    if ((wall == 1 && speedX * facing < 0.0f) || (wall == -1 && speedX * facing > 0.0f))
        speedX = -speedX;
    sprayS_ = std::min(sprayS_ + 1.0f, story_.spreadCap);
    const int32_t t = actionTicks;
    if (t <= story_.volleyEnd && story_.interval > 0 && t % story_.interval == 0) {
        for (int32_t i = 0; i < story_.shots; ++i) {
            const float a = DrawUpTo(2.0f * sprayS_) - sprayS_ + 90.0f;
            const float v = 0.1f * DrawUpTo(story_.range) + story_.base;
            SprayShot(910, a, v, static_cast<float>(RandomInt(7)));
        }
    }
    if (t == story_.volleyEnd) {
        if (level == 3) {
            for (int32_t i = 0; i < 30; ++i) {
                const float a = static_cast<float>(RandomInt(6)) + 12.0f * static_cast<float>(i);
                SprayShot(910, a, 0.1f * static_cast<float>(RandomInt(20)) + 2.0f,
                          static_cast<float>(i % 7));
            }
        }
        if (level >= 2) {
            for (int32_t i = 0; i < 30; ++i) {
                const float a = static_cast<float>(RandomInt(6)) + 12.0f * static_cast<float>(i);
                SprayShot(910, a, 0.1f * static_cast<float>(RandomInt(45)) + 9.0f,
                          static_cast<float>(i % 7));
            }
        }
    }
    if (t >= story_.volleyEnd + story_.tail) {
        NextSequence();
        gravity = 0.15f;
    }
}

void Qorvi::Update707() {
    if (StartFallIfUnsupported()) return;
    if (speedX > 12.0f) speedX = std::max(speedX - 0.5f, 12.0f);
    if (sequenceIndex == 2) Brake(0.5f);
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (EnteredSequence(1)) {
        speedX = 15.0f;
        SpawnEffect(125, x + 80.0f * facing, y + 80.0f, facing, 1);
        SpawnEffect(126, x, y + 80.0f, facing, 1);
        PlaySystemSe(31);
    }
    if (sequenceIndex == 1) {
        DashDust(facing);
        storyDashTimer -= 1.0f;
        if (storyDashTimer <= 0.0f) NextSequence();
    }
}

void Qorvi::Update770() {
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (!EnteredFrame(0, 3)) return;
    // The framework's flag: the phase's end counts a capture only when set.
    phaseWon = 1;
    ShowFrontCardName(-1);
    ShowSpellBackground(0, -1);
    damageTally = 0;
    RestoreHealth();
    IntroFlag() = 1;
    fighterCounters[3] = fighterCounters[4] = fighterCounters[1] = 0;
    fighterCounters[0] = 1;
    PlaySystemSe(kDeclareSe);
    gaugeMode = 1;
    emblemState = 1;
    const int32_t zeros[3] = {};
    SpawnObject(1201, 180.0f, 130.0f, 1, 2, zeros, 3);
    Spawn(1202, x, y + 100.0f, -1, {0.0f, 0.0f, 1.0f});
}

void Qorvi::Update788() {
    auto endWalk = [this] {
        SelectSequence(1);
        speedX = 0.0f;
    };
    switch (sequenceIndex) {
        case 7:
            facing = 1;
            speedX = 5.0f;
            if (x > actionWork1) endWalk();
            break;
        case 8:
        case 11:
            facing = sequenceIndex == 8 ? -1 : 1;
            speedX = 5.0f;
            if (--actionWork1 <= 0) endWalk();
            break;
        case 12:
            facing = -1;
            speedX = 5.0f;
            if (x < actionWork1) {
                x = actionWork1;
                endWalk();
            }
            break;
        default: break;
    }
    if (AdvanceFrame() || EnteredSequence(4) || EnteredSequence(5)) {
        SetAction(kActionStoryCardPhase);
        return;
    }
    if (EnteredFrame(4, 4)) {
        PlayCharacterSe(1);
        ShakeCamera(5.0f);
        SpawnEffect(58, x + 72.0f * facing, y, facing, -1);
    }
}

void Qorvi::UpdateEntry() {
    const bool right = actionId == 798;
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (FallOntoGroundIntoNext()) return;
    } else if (s == 1) {
        if (!right) {
            Brake(0.75f);
            x = std::min(x, 480.0f);
        } else if (TumbleRestThenHop()) {
            return;
        }
    } else if (right && (s == 2 || s == 3)) {
        speedY -= 0.25f;
        if (HasLanded()) {
            SettleOnGround();
            SelectSequence(4);
            PlaySystemSe(30);
            x = 800.0f;
            return;
        }
    }
    if (AdvanceFrame()) SetAction(right ? kActionStoryCardPhase : kActionStand);
}

// ---- Story-script commands --------------------------------------------------

bool Qorvi::RunCharacterScriptCommand(int32_t command) {
    bool wait = false;
    if (RunSharedStoryCommand(*this, command, wait)) return wait;
    auto walk = [this](int32_t sequence) { SetActionSequence(788, sequence); };
    switch (command) {
        case 3: FixStoryCamera(*this, false); return false;
        case 20: StandAt(*this, 480.0f); return false;
        case 50: EnterStoryScene(*this, 797, 70.0f, 240.0f, 15.0f); return false;
        case 300: walk(9); return false;
        case 301:
            walk(11);
            facing = 1;
            actionWork1 = 30;
            return false;
        case 302:
        case 304:
        case 409:
        case 411: return !(actionId == 788 && sequenceIndex == 2);
        case 303:
            walk(12);
            facing = -1;
            actionWork1 = 480;
            return false;
        case 305:
            facing = 1;
            walk(5);
            return false;
        case 306: walk(13); return false;
        case 307: walk(15); return false;
        case 400:
            SetAction(kActionStoryCardPhase);
            x = 800.0f;
            return false;
        case 401:
            walk(0);
            facing = 1;
            return false;
        case 402: walk(1); return false;
        case 403: walk(3); return false;
        case 404:
            if (actionId != kActionStoryCardPhase) return true;
            facing = -1;
            return false;
        case 405: walk(4); return false;
        case 406: walk(5); return false;
        case 407: return !(actionId == 788 && sequenceIndex == 6);
        case 408:
            walk(8);
            facing = -1;
            actionWork1 = 30;
            return false;
        case 410:
            walk(7);
            facing = 1;
            actionWork1 = 800;
            return false;
        default: return true;
    }
}
