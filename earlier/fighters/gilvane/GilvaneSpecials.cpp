// Gilvane's special moves 500..599: five skills in up to three versions,
// their start values, their per-update schedules and the objects they
// release.
#include <algorithm>

#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/gilvane/Gilvane.h"
#include "engine/MathUtil.h"

namespace dorna {

using content::In;
using content::kA;
using content::kB;
using content::kC;

namespace {

// The skill entry whose level scales each special's damage.
int8_t SkillOf(int16_t id) {
    if (In(id, 500, 503)) return 0;
    if (id == 505 || id == 506) return 5;
    if (id == 520 || id == 521) return 1;
    if (id == 525 || id == 526) return 6;
    if (In(id, 540, 542)) return 2;
    if (id == 545 || id == 546) return 7;
    if (id == 560 || id == 561) return 3;
    if (In(id, 565, 568)) return 8;
    if (id == 570 || id == 571) return 13;
    if (id == 580 || id == 581) return 4;
    if (id == 585 || id == 586) return 9;
    return kNoSkillSlot;
}

// The button that started a special: B for the even forms, C for the odd
// (585 and 586 alike take either).
int StartingButton(int16_t id) { return id % 2 == 0 ? kB : kC; }

}  // namespace

// ---- Start values -----------------------------------------------------------

bool Gilvane::StartSpecial() {
    const int16_t id = actionId;
    if (!In(id, 500, 599)) return false;
    // Still, without the momentum of a dash.
    auto still = [this] {
        ClearVelocity();
        keepMomentum = 0;
    };
    switch (id) {
        case 500:
        case 501:
        case 502:
        case 503:
            still();
            contactState = ChargeHeld() = 1;
            break;
        case 505:
        case 506:
            still();
            ChargeHeld() = 1;
            ActionCounter1() = 0;
            contactState = 1;
            break;
        case 520:
        case 521:
            still();
            ActionCounter1() = 0;
            contactState = 1;
            break;
        case 525:
        case 526:
            still();
            ActionCounter1() = remainingHits = 0;
            contactState = 0;
            break;
        case 540:
        case 541:
            ClearVelocity();
            ActionCounter1() = ActionCounter2() = ActionCounter4() = ActionCounter5() = 0;
            contactState = ChargeHeld() = 0;
            break;
        case 542:
            remainingHits = 1;
            contactState = ChargeHeld() = 0;
            break;
        case 545:
        case 546:
            ClearVelocity();
            contactState = 0;
            ChargeHeld() = 1;
            break;
        case 560:
        case 561:
            ClearVelocity();
            ActionCounter1() = ActionCounter2() = 0;
            ActionValue3() = 0.0f;
            contactState = 0;
            ChargeHeld() = 1;
            break;
        case 565:
        case 566:
            ClearVelocity();
            contactState = 0;
            break;
        case 567:
        case 568:
            ScaleVelocity(0.2f);
            gravity = 0.0f;
            contactState = 0;
            break;
        case 570:
        case 571: ActionCounter1() = 0; return true;
        case 580:
        case 581:
            ClearVelocity();
            ActionCounter1() = ActionCounter2() = 0;
            ActionValue3() = 0.0f;
            contactState = 1;
            break;
        case 585:
        case 586:
            ClearVelocity();
            contactState = 0;
            return true;
        default: return false;  // 599 and the rest: the common start
    }
    // 545 and 546 take their skill entry at their first update.
    if (id != 545 && id != 546) skillSlot = SkillOf(id);
    return true;
}

// ---- Per update -----------------------------------------------------------------

namespace {

// Spirit 200 with a 60-update delay, and 50 card-gauge points.
void Cost(Gilvane& g) {
    g.ConsumeSpirit(kOrbSpirit, 60);
    g.AddCardGaugeScaled(50);
}

}  // namespace

bool Gilvane::UpdateSpecial() {
    const int16_t id = actionId;
    if (!In(id, 500, 599) || id == 542) return false;
    const int8_t skill = SkillOf(id);
    if (skill == kNoSkillSlot && id != 599) return false;
    skillSlot = skill;
    const bool ground = !In(id, 502, 503) && !In(id, 540, 541) && !In(id, 567, 568) && id != 599;
    if (ground) StartFallIfUnsupported();
    if (ChargeHeld() && buttons[StartingButton(id)] == 0) ChargeHeld() = 0;
    const int16_t s = sequenceIndex;
    const int32_t t = actionTicks;
    switch (id) {
        case 500:
        case 501:
            if (speedX < 0.0f) speedX = std::min(speedX + 0.75f, 0.0f);
            if (AdvanceFrame() || EnteredSequence(1)) {
                SetAction(kActionStand);
                return true;
            }
            if (EnteredFrame(0, 7)) {
                const float p2 = Level(100) < 3 ? 0.0f : 6.0f;
                Spawn(810, 60.0f, 114.0f, {0.0f, id == 500 ? 15.0f : 25.0f, p2});
                Effect(128, 200.0f, 0.0f, -1);
                Cost(*this);
                PlayCharacterSe(3);
            }
            return true;
        case 502:
        case 503:
            if (s <= 1) {
                ApplyGravity();
                if (HasLanded()) {
                    SelectSequence(2);
                    ClearVelocity();
                    Land();
                }
            } else {
                StartFallIfUnsupported();
            }
            if (StandWhenDoneOrFall()) return true;
            if (EnteredFrame(0, 3)) {
                const float p2 = Level(100) < 3 ? 0.0f : 6.0f;
                Spawn(810, 40.0f, 45.0f, {id == 502 ? 60.0f : 45.0f, 15.0f, p2});
                Cost(*this);
                PlayCharacterSe(3);
                Launch(-6.0f, 8.0f, 0.45f);
            }
            return true;
        case 505:
        case 506:
            if (s == 1) {
                if (t % 3 == 0) {
                    const float weave = 20.0f * SinDeg(10.0f * static_cast<float>(t));
                    if (id == 505)
                        Spawn(811, 66.0f, 117.0f, {weave + 10.0f, 18.0f, 0.0f});
                    else
                        Spawn(811, 66.0f, 117.0f, {weave - 45.0f, 20.0f, 0.0f});
                }
                if (t >= 10 * Level(105) + 40 || (t > 19 && ChargeHeld() == 0)) NextSequence();
            }
            break;
        case 520:
        case 521:
            if (AdvanceFrame() || EnteredSequence(1)) {
                SetAction(kActionStand);
                return true;
            }
            if (EnteredFrame(0, 5)) {
                const float ox = opponent ? opponent->x : x;
                const float ground = opponent ? opponent->GetGroundHeight() : GetGroundHeight();
                const float side = id == 520 ? -100.0f : 100.0f;
                SpawnAbs(815, ox, ground, {0.0f, 30.0f, 4.0f});
                if (Level(101) > 2) SpawnAbs(815, ox + side, ground, {0.0f, 40.0f, 4.0f});
                if (Level(101) > 3) SpawnAbs(815, ox - side, ground, {0.0f, 40.0f, 4.0f});
                Cost(*this);
            }
            return true;
        case 525:
        case 526:
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return true;
            }
            if (EnteredFrame(0, 5)) {
                const float p2 = Level(106) > 3 ? 3.0f : 0.0f;
                Spawn(816, 62.0f, 118.0f, {id == 525 ? -10.0f : -30.0f, 5.0f, p2});
                Cost(*this);
                PlayCharacterSe(12);
                contactState = 1;
            }
            return true;
        case 540:
        case 541: {
            if (s == 0 || s == 4) StartFallIfUnsupported();
            if (s <= 3) {
                ApplyGravity();
                if (HasLanded()) {
                    ClearVelocity();
                    SelectSequence(4);
                    Land();
                }
            }
            if (sequenceIndex == 1) {
                if (t % 5 == 0) SpawnAbs(820, x, y + 100.0f, {0.0f, 0.0f, 1.0f});
                const float ground = GetGroundHeight();
                if (t % 10 == 0 && y - ground < (id == 540 ? 200.0f : 500.0f))
                    RingOfEight(x, ground, 75.0f, 18.75f, 12.0f);
                if (t > 33) NextSequence();
            }
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return true;
            }
            if (EnteredSequence(1)) {
                PlayCharacterSe(6);
                AddCardGaugeScaled(50);
                ConsumeSpirit(kOrbSpirit, 60);
                speedY = id == 540 ? 7.0f : 12.5f;
                gravity = 0.4f;
                pushSpeed = id == 540 ? 14.5f : 18.5f;
            }
            return true;
        }
        case 545:
        case 546:
            if (s == 1) {
                const int other = id == 545 ? kC : kB;
                auto pressed = [this](int b) {
                    return releaseDurations[b] == 1 || releaseDurations[b] == 2 || buttons[b] == 2;
                };
                if (ChargeHeld() && (pressed(kA) || pressed(other)))
                    SelectSequence(3);
                else if (ChargeHeld() == 0 || t > 119)
                    NextSequence();
            }
            if (AdvanceFrame() || EnteredSequence(3)) {
                SetAction(kActionStand);
                return true;
            }
            if (EnteredFrame(0, 4)) {
                Spawn(821, 100.0f, 110.0f, {0.0f, 0.0f, 0.0f});
                Cost(*this);
                PlayCharacterSe(14);
                contactState = 1;
            }
            return true;
        case 560:
        case 561:
            if ((s == 0 || s == 1) && ActionCounter1() == 1) {
                const int32_t level = Level(103);
                const float limit = level == 0   ? 2.0f
                                    : level <= 2 ? 3.0f
                                    : level == 3 ? 4.0f
                                                 : 5.0f;
                if (ActionCounter2() % 7 == 0 && ActionValue3() <= limit) {
                    PlayCharacterSe(ActionCounter2() % 7);
                    const float n = ActionValue3();
                    auto orb = [this](float angle) {
                        SpawnAbs(825, Ahead(200.0f * CosDeg(-angle) - 100.0f),
                                 y + 100.0f + 200.0f * SinDeg(-angle), {angle, 40.0f, 0.0f});
                    };
                    if (n == 0.0f) {
                        orb(0.0f);
                    } else {
                        orb(7.0f * n);
                        orb(-7.0f * n);
                    }
                    ActionValue3() += 1.0f;
                }
                ++ActionCounter2();
                if ((ChargeHeld() == 0 && t > 9) || t > 89) NextSequence();
            }
            break;
        case 565:
        case 566:
        case 567:
        case 568: {
            const bool air = id >= 567;
            if (air) {
                ApplyGravity();
                if (s == 1) StartFallIfUnsupported();
                if (s < 1 && HasLanded()) {
                    SelectSequence(1);
                    airActions[0] = 0;
                    Land();
                    ClearVelocity();
                }
            }
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return true;
            }
            if (EnteredSequence(1)) {
                SetAction(air ? kActionFall : kActionStand);
                return true;
            }
            if (EnteredFrame(0, 5)) {
                PlayCharacterSe(16);
                float aim = 0.0f;
                if (opponent)
                    aim =
                        -Atan2Deg(opponent->y - y, (opponent->x - x) * static_cast<float>(facing));
                aim = std::clamp(aim, -45.0f, 45.0f);
                const float mx = air ? 60.0f : 70.0f;
                if (id == 565 || id == 567) {
                    Spawn(826, mx, 110.0f, {aim, 15.0f, 0.0f});
                } else {
                    Spawn(826, mx, 110.0f, {aim + 45.0f, 15.0f, 0.0f});
                    Spawn(826, mx, 110.0f, {aim - 45.0f, 15.0f, 0.0f});
                }
                Cost(*this);
                contactState = 1;
            }
            if (air && EnteredFrame(0, 9)) gravity = 0.5f;
            return true;
        }
        case 570:
        case 571:
            if (s == 0 && ActionCounter1() > 0) {
                if (ActionCounter1() % 4 == 1 && ActionCounter1() < 35) {
                    const float angle = 15.0f + RandomFloat(30);
                    const float height = y + 150.0f + RandomFloat(75);
                    const float at = x - 150.0f + RandomFloat(300);
                    SpawnAbs(827, at, height, {angle, 40.0f, 0.0f});
                }
                ++ActionCounter1();
            }
            if (AdvanceFrame() || EnteredSequence(1)) {
                SetAction(kActionStand);
                return true;
            }
            if (EnteredFrame(0, 5)) {
                AddCardGaugeScaled(50);
                ConsumeSpirit(kOrbSpirit, 60);
                contactState = 1;
                ActionCounter1() = 1;
                PlayCharacterSe(8);
            }
            return true;
        case 580:
        case 581: {
            const int32_t level = Level(104);
            const float limit = level == 0 ? 4.0f : level <= 2 ? 5.0f : level == 3 ? 6.0f : 7.0f;
            if (ActionCounter1() == 1 && ActionValue3() <= limit) {
                const int32_t n = TruncToInt32(ActionValue3());
                const float d = id == 580 ? 200.0f : 450.0f;
                SpawnAbs(830, Ahead(100.0f * CosDegInt(-140 * n) + d), 25.0f * SinDegInt(-140 * n),
                         {0.0f, 0.0f, 0.0f, 4.0f * static_cast<float>(n)});
                ActionValue3() += 1.0f;
            }
            if (AdvanceFrame() || EnteredSequence(1)) {
                SetAction(kActionStand);
                return true;
            }
            if (EnteredFrame(0, 3)) {
                AddCardGaugeScaled(50);
                ConsumeSpirit(kOrbSpirit, 60);
                contactState = 1;
                ActionCounter1() = 1;
                PlayCharacterSe(9);
            }
            return true;
        }
        case 585:
        case 586:
            if (s == 1 && t > 39) NextSequence();
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return true;
            }
            if (EnteredFrame(0, 3)) {
                ShakeCamera(5.0f);
                PlayCharacterSe(17);
                const bool high = Level(109) >= 4;
                const float dx = high ? 110.0f : 100.0f, dy = high ? -480.0f : -320.0f;
                const float values[3] = {-95.0f, 100.0f, high ? 3.0f : 0.0f};
                SpawnObject(831, Ahead(-dx), y + dy, facing, 1, values, 3);
                SpawnObject(831, Ahead(dx), y + dy, static_cast<int8_t>(-facing), 1, values, 3);
                Cost(*this);
                contactState = 1;
            }
            return true;
        case 599:
            if (ActionCounter1() > 0 && frameIndex < 7 && ActionCounter1() < 12) {
                const int16_t m = ActionCounter1();
                const float at = Ahead(20.0f * static_cast<float>(m + 1));
                const float a = -static_cast<float>(RandomUInt32() % 35) - 20.0f;
                const float v = static_cast<float>(RandomUInt32() % 5) + 10.0f;
                SpawnAbs(807, at, y, {a, v, 0.0f});
                SpawnAbs(801, at, y, {static_cast<float>(RandomUInt32() % 360), 0.0f, 1.0f});
                if (m == 1) {
                    PlayCharacterSe(0);
                    ConsumeSpirit(kOrbSpirit, 60);
                }
                ++ActionCounter1();
            }
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return true;
            }
            if (EnteredFrame(5)) ActionCounter1() = 1;
            return true;
        default: return false;
    }
    // 505, 506, 560 and 561: the animation step and their frame events.
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return true;
    }
    if (id == 505 || id == 506) {
        if (EnteredSequence(1)) {
            Cost(*this);
            contactState = 1;
            PlayCharacterSe(11);
        }
    } else if (EnteredFrame(0, 2)) {
        AddCardGaugeScaled(50);
        ConsumeSpirit(kOrbSpirit, 60);
        contactState = 1;
        ActionCounter1() = 1;
    } else if (EnteredFrame(2, 1)) {
        ActionCounter1() = 2;
        PlayCharacterSe(8);
    }
    return true;
}

}  // namespace dorna
