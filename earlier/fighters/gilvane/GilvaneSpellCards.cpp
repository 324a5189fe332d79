// Gilvane's spell cards 600..610 and 651, her skill-card use 690, the
// system-card actions 695 and 696, and the start values of the system-card
// actions the common code runs (612, 613, 615).
#include <algorithm>

#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/gilvane/Gilvane.h"
#include "engine/MathUtil.h"

namespace dorna {

using content::In;

namespace {

// A skill card's other two versions (ids 5 and 10 apart within 100..114).
constexpr int kSkills = 5;
constexpr int kVersions = 3;

}  // namespace

// ---- Start values -----------------------------------------------------------

bool Gilvane::StartSpellCardAction() {
    const int16_t id = actionId;
    switch (id) {
        case 600:
        case 604:
            contactState = 0;
            ClearVelocity();
            return true;
        case 601:
        case 651:
            ActionCounter1() = ActionCounter2() = 0;
            ActionValue1() = 10.0f;
            contactState = 0;
            ClearVelocity();
            return true;
        case 602:
            ActionCounter1() = 0;
            contactState = 0;
            remainingHits = 99;
            ClearVelocity();
            return true;
        case 603:
            ActionCounter1() = ActionCounter2() = 0;
            contactState = 0;
            ClearVelocity();
            return true;
        case 605:
        case 606:
            ClearVelocity();
            contactState = 0;
            keepMomentum = 0;
            return true;
        case 607:
            ClearVelocity();
            keepMomentum = 0;
            return true;
        case 610:
            contactState = 1;
            ClearVelocity();
            return true;
        case 612:
        case 615:
            contactState = 1;
            ClearVelocity();
            ActionCounter1() = ActionCounter2() = ActionCounter4() = ActionCounter5() = 0;
            ChargeHeld() = 1;
            return true;
        case 613:
            contactState = 0;
            ChargeHeld() = 1;
            return true;
        case kActionSkillCardUse: StartSkillCardUse(); return true;
        default: return false;
    }
}

// Using a skill card raises its level (1 to 4 once used) and drops the
// skill's other versions; the level shows over her.
void Gilvane::StartSkillCardUse() {
    SpawnEffectAbove(71);
    ActionCounter1() = ActionCounter2() = 0;
    contactState = 1;
    ClearVelocity();
    if (hand.empty()) return;
    const int card = hand.front().id;
    ActionCounter5() = static_cast<int16_t>(card);
    const int slot = card - 100;
    if (slot >= 0 && slot < kSkills * kVersions) {
        const uint8_t held = skillLevels[slot];
        const int level = held == kSkillUnavailable ? 1 : std::clamp(held + 1, 1, 4);
        skillLevels[slot] = static_cast<uint8_t>(level);
        for (int other = slot % kSkills; other < kSkills * kVersions; other += kSkills)
            if (other != slot) skillLevels[other] = kSkillUnavailable;
        SpawnEffect(130 + level, x, y, 1, 1);
    }
    UseHandCard(0, 0, 60);
}

// ---- Per update -----------------------------------------------------------------

// The declaration: the opponent stops 40 updates, the card is used.
void Gilvane::Declare(float dx, float dy) {
    timeStopRequest = 40;
    PlaySystemSe(kGilvaneDeclareSe);
    Effect(115, dx, dy);
    UseHandCard(0, 0, 60);
    AdvanceWeatherForecast();
}

// The stream of 601 and 651: three shots every other update, twenty times,
// the spread widening.
void Gilvane::Stream(float dx, float dy) {
    if (ActionCounter1() <= 0) return;
    ++ActionCounter1();
    ActionValue1() += 0.5f;
    if (ActionCounter1() % 2 == 0 || ActionCounter2() >= 20) return;
    const float a = SinDeg(10.0f * static_cast<float>(ActionCounter1())) * ActionValue1();
    Spawn(851, dx, dy, {a, 25.0f, 1.0f});
    Spawn(851, dx, dy, {-a, 25.0f, 1.0f});
    Spawn(851, dx, dy, {-a, 25.0f, 2.0f});
    PlayCharacterSe(2);
    ++ActionCounter2();
}

bool Gilvane::UpdateSpellCard() {
    const int16_t id = actionId;
    if (!In(id, 600, 610) && id != 651 && id != 695 && id != 696) return false;
    if (id == 608 || id == 609) return false;
    if (id == 600 || In(id, 603, 607) || id == 610) ShowSpellBackground(5, 2);
    const int16_t s = sequenceIndex;
    const int32_t t = actionTicks;
    switch (id) {
        case 601:
            StartFallIfUnsupported();
            Stream(63.0f, 117.0f);
            if (s == 1 && t > 59) NextSequence();
            break;
        case 651:
            if (s != 3) {
                ApplyGravity();
                if (HasLanded()) {
                    ClearVelocity();
                    Land();
                    SelectSequence(3);
                }
            } else {
                StartFallIfUnsupported();
            }
            Stream(71.0f, 115.0f);
            if (s == 1 && t > 59) NextSequence();
            break;
        case 602:
            if (s == 0 || s == 2) StartFallIfUnsupported();
            if (s == 0 && EnteredSequence()) Declare(30.0f, 95.0f);
            if (s == 1) {
                if (contactState != 0 && ++ActionCounter1() > 7)
                    ActionCounter1() = contactState = 0;
                if (EnteredFrame(0)) PlayCharacterSe(52);
                ApplyGravity();
                if (t > 179) {
                    SetAction(kActionFall);
                    gravity = 0.5f;
                    return true;
                }
                if (t % 5 == 0) SpawnAbs(852, x, y + 100.0f, {0.0f, 0.0f, 3.0f});
                if (HasLanded()) {
                    NextSequence();
                    Land();
                    ClearVelocity();
                }
            }
            break;
        case 603:
            StartFallIfUnsupported();
            if ((s == 1 && t > 120) || (s == 2 && t > 60)) NextSequence();
            break;
        case 604:
            StartFallIfUnsupported();
            if ((s == 1 || s == 2) && t > 89) NextSequence();
            break;
        case 605:
            StartFallIfUnsupported();
            if (s == 1 && t > 40) NextSequence();
            break;
        case 606:
            StartFallIfUnsupported();
            if (s == 1 && t > 31) NextSequence();
            break;
        case 610:
            StartFallIfUnsupported();
            if (s == 1 && t > 47) NextSequence();
            break;
        case 696:
            StartFallIfUnsupported();
            if (keepMomentum) {
                BrakeToZero(0.5f);
                if (speedX == 0.0f) keepMomentum = 0;
            }
            break;
        default: StartFallIfUnsupported(); break;  // 600, 607, 695
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return true;
    }
    if (id == 651 && EnteredSequence(3)) {
        SetAction(kActionFall);
        return true;
    }
    switch (id) {
        case 600:
            if (EnteredFrame(0, 3)) Declare(-33.0f, 170.0f);
            if (EnteredFrame(0, 4)) Spawn(890, 66.0f, 67.0f, {0.0f, 0.0f, 0.0f});
            if (EnteredFrame(0, 5)) {
                Spawn(850, -55.0f, 230.0f, {0.0f, 0.0f, 0.0f});
                PlayCharacterSe(50);
            }
            break;
        case 601:
        case 651:
            if (EnteredFrame(0, 3)) Declare(id == 601 ? 33.0f : 41.0f, id == 601 ? 188.0f : 192.0f);
            if (EnteredFrame(0, 4)) ActionCounter1() = 1;
            if (id == 651 && EnteredFrame(2, 2)) gravity = 0.5f;
            break;
        case 602:
            if (!EnteredSequence(1)) break;
            Launch(2.0f, 3.5f, 0.05f);
            SpawnAbs(852, x, y + 100.0f, {0.0f, 0.0f, 0.0f}, -1);
            for (const float a : {30.0f, -90.0f, 150.0f})
                SpawnAbs(852, Ahead(150.0f * CosDeg(a)), y + 100.0f + 150.0f * SinDeg(a),
                         {a, 0.0f, 1.0f});
            for (const float a : {45.0f, 135.0f, 225.0f, 315.0f})
                SpawnAbs(852, Ahead(100.0f * CosDeg(a)), y + 100.0f + 100.0f * SinDeg(a),
                         {a, 100.0f, 2.0f});
            break;
        case 603:
            if (EnteredFrame(0, 6)) {
                Declare(20.0f, 240.0f);
                SpawnAbs(853, x + 20.0f, y + 240.0f, {0.0f, 0.0f, 0.0f});
                PlayCharacterSe(53);
            }
            break;
        case 604:
            if (EnteredFrame(0, 2)) Declare(-10.0f, 85.0f);
            if (EnteredSequence(1)) {
                SpawnAbs(854, x, y, {0.0f, 0.0f, 0.0f}, -1);
                SpawnAbs(854, x, y, {0.0f, 0.3f, 8.0f}, -1);
                PlayCharacterSe(55);
            }
            break;
        case 605:
            if (EnteredFrame(0, 4)) Declare(-51.0f, 75.0f);
            if (EnteredSequence(1)) {
                orbitTimer = 1200;
                PlayCharacterSe(59);
                for (int k = 0; k < 5; ++k)
                    SpawnAbs(855, x, y + 100.0f,
                             {72.0f * static_cast<float>(k), 0.0f, static_cast<float>(k)});
            }
            break;
        case 606:
            if (EnteredFrame(0, 4)) Declare(30.0f, 95.0f);
            if (EnteredSequence(1)) {
                SpawnAbs(856, x, y + 210.0f, {0.0f, 0.0f, 0.0f});
                PlayCharacterSe(12);
            }
            break;
        case 607:
            if (EnteredFrame(0, 4)) Declare(30.0f, 100.0f);
            if (EnteredFrame(0, 9)) {
                SpawnAbs(857, x, y + 210.0f, {0.0f, 0.0f, 0.0f}, -1);
                SpawnAbs(857, x, y + 210.0f, {180.0f, 0.0f, 1.0f}, -1);
                PlayCharacterSe(57);
            }
            break;
        case 610:
            if (EnteredFrame(0, 2)) Declare(13.0f, 86.0f);
            if (EnteredSequence(1)) {
                SpawnAbs(860, x, 0.0f, {0.0f, 0.0f, 0.0f}, -1);
                PlayCharacterSe(58);
            }
            break;
        case 695:
            if (EnteredFrame(0, 7)) {
                PlaySystemSe(55);
                for (int i = 0; i < 3; ++i) SpawnEffect(140, x, y + 100.0f, facing, 1);
                SpawnEffect(141, x, y + 100.0f, facing, -1);
                SpawnEffect(142, x, y, facing, -1);
            }
            break;
        case 696:
            if (EnteredFrame(0, 3)) Spawn(848, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
            if (EnteredFrame(0, 5)) {
                PlaySystemSe(27);
                keepMomentum = 0;
            }
            break;
        default: break;
    }
    return true;
}

}  // namespace dorna
