// Ambrel's special attacks: ground runners (500..511), bombs and spins
// (520..526), position swaps, beams and the pull (540..551), fans and
// ghosts (560..566), and the three specials no decision of hers starts
// (562, 567, 599).
#include <algorithm>

#include "common/battle/BattleCamera.h"
#include "common/battle/Saturate.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/ambrel/Ambrel.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace content;

bool Ambrel::StartSpecialAction() {
    const int16_t id = actionId;
    auto base = [this](int8_t slot) {
        skillSlot = slot;
        ClearVelocity();
    };
    switch (id) {
        case 500:
        case 501:
        case 505:
        case 506:
        case 510:
        case 511:
            base(id >= 510 ? 8 : id >= 505 ? 4 : 0);
            remainingHits = 0;
            keepMomentum = 0;
            contactState = 1;
            if (id == 505 || id == 506) CancelReady() = 1;
            return true;
        case 507:
        case 508:
            remainingHits = 0;
            keepMomentum = 0;
            skillSlot = 4;
            contactState = 1;
            speedX *= 0.1f;
            speedY *= 0.1f;
            CancelReady() = 1;
            gravity = 0.0f;
            return true;
        case 520:
        case 521:
            base(1);
            contactState = 1;
            keepMomentum = 0;
            ActionCounter() = ActionCounter2() = ActionCounter3() = 0;
            return true;
        case 525:
        case 526:
            base(5);
            remainingHits = id == 525 ? 8 : 12;
            contactState = 0;
            keepMomentum = 0;
            ActionCounter() = 0;
            return true;
        case 540:
        case 541:
        case 542:
        case 543:
            skillSlot = 2;
            ActionCounter5() = 0;
            contactState = 1;
            ClearVelocity();
            CancelReady() = 0;
            return true;
        case 545:
        case 546:
            skillSlot = 6;
            contactState = 1;
            ClearVelocity();
            CancelReady() = 1;
            return true;
        case 550:
        case 551:
            ActionValue() = id == 550 ? 0.0f : 1.0f;
            remainingHits = 1;
            skillSlot = 10;
            contactState = 0;
            ClearVelocity();
            CancelReady() = 1;
            return true;
        case 560:
        case 561:
        case 565:
        case 566:
            skillSlot = id >= 565 ? 7 : 3;
            contactState = 1;
            ClearVelocity();
            ActionCounter() = ActionCounter2() = ActionCounter3() = ActionCounter4() = 0;
            CancelReady() = 1;
            return true;
        case 599:
            contactState = 1;
            ClearVelocity();
            ActionCounter2() = ActionCounter4() = ActionCounter() = ActionCounter5() = 0;
            return true;
        default: return false;
    }
}

bool Ambrel::UpdateSpecial() {
    switch (actionId) {
        case 500:
        case 501: UpdateRunner(); return true;
        case 505:
        case 506: UpdateBody(); return true;
        case 507:
        case 508: UpdateAirBody(); return true;
        case 510:
        case 511: UpdateEdgeRunner(); return true;
        case 520:
        case 521: UpdateBombs(); return true;
        case 525:
        case 526: UpdateSpin(); return true;
        case 540:
        case 541:
        case 542:
        case 543: UpdateSwap(); return true;
        case 545:
        case 546: UpdateBeams(); return true;
        case 550:
        case 551: UpdatePull(); return true;
        case 560:
        case 561: UpdateFan(); return true;
        case 565:
        case 566: UpdateGhosts(); return true;
        case 562: UpdateAirSpread562(); return true;
        case 567: UpdateAirOrb567(); return true;
        case 599: UpdateScatter599(); return true;
        default: return false;
    }
}

namespace {

// The button that started a special: B for the x0 and x5 ids, C for the
// x1 and x6 ids.
int StartingButton(int16_t id) {
    const int last = id % 10;
    return last == 1 || last == 6 ? kC : kB;
}

}  // namespace

// ---- 500..511 -----------------------------------------------------------------

void Ambrel::UpdateRunner() {
    skillSlot = 0;
    if (StartFallIfUnsupported()) return;
    if (AdvanceFrame() || FreshSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 10)) {
        Spawn(810, 200.0f, 0.0f, {0.0f, actionId == 500 ? 10.0f : 20.0f, 0.0f});
        Cost();
        PlayCharacterSe(10);
    }
}

void Ambrel::UpdateBody() {
    skillSlot = 4;
    TrackHeld(StartingButton(actionId));
    if (StartFallIfUnsupported()) return;
    if (AdvanceFrame() || FreshSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 10)) {
        const float s = actionId == 505 ? 0.0f : 2.0f;
        SpawnAt(811, x, y, {0.0f, 0.0f, s});
        if (SkillLevel(4) > 3) SpawnAt(811, x, y, {0.0f, 0.0f, s + 3.0f});
        Cost();
        PlayCharacterSe(16);
    }
}

void Ambrel::UpdateAirBody() {
    skillSlot = 4;
    if (sequenceIndex == 2) {
        if (StartFallIfUnsupported()) return;
    } else {
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(2);
            y = GetGroundHeight();
            ClearVelocity();
            return;
        }
    }
    if (StandWhenDoneOrFall()) return;
    const bool first = actionId == 507;
    if (FreshFrameOf(0, first ? 7 : 6)) {
        const float s = first ? 0.0f : 1.0f;
        SpawnAt(811, x, y, {0.0f, 0.0f, s});
        if (SkillLevel(4) > 3) SpawnAt(811, x, y, {0.0f, 0.0f, s + 3.0f});
        Cost();
        PlayCharacterSe(16);
    }
    if (FreshFrameOf(0, first ? 12 : 11)) gravity = 0.25f;
}

void Ambrel::UpdateEdgeRunner() {
    skillSlot = 8;
    if (StartFallIfUnsupported()) return;
    if (AdvanceFrame() || FreshSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (!FreshFrameOf(0, 10)) return;
    // 510 comes from behind the opponent, 511 from behind her: the view's
    // far or near edge.
    const bool far = (actionId == 510) == (facing == 1);
    const float edge =
        far ? g_battleCamera.visibleRight + 100.0f : g_battleCamera.visibleLeft - 100.0f;
    const float s = SkillLevel(8) > 3 ? 2.0f : 0.0f;
    SpawnAt(812, edge, y, {0.0f, 10.0f, s}, 1, far ? -1 : 1);
    Cost();
    PlayCharacterSe(10);
}

// ---- 520..526 -----------------------------------------------------------------

void Ambrel::UpdateBombs() {
    skillSlot = 1;
    if (StartFallIfUnsupported()) return;
    const int32_t level = SkillLevel(1);
    const int16_t count = level >= 4 ? 8 : level >= 2 ? 6 : 5;
    if (ActionCounter() == 1 && ActionCounter2() < count) {
        if (ActionCounter3() % 3 == 0) {
            const float angle = -80.0f - static_cast<float>(RandomInt(20));
            const float speed =
                static_cast<float>(RandomInt(50)) * 0.1f + (actionId == 520 ? 20.0f : 25.0f);
            Spawn(815, 113.0f, 0.0f, {angle, speed, 0.0f});
            ActionCounter2() = SaturateToInt16(ActionCounter2() + 1);
        }
        ActionCounter3() = SaturateToInt16(ActionCounter3() + 1);
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrame(10)) {
        ActionCounter() = 1;
        PlayCharacterSe(12);
        Cost();
    }
}

void Ambrel::UpdateSpin() {
    skillSlot = 5;
    const bool second = actionId == 526;
    if (StartFallIfUnsupported()) return;
    if (second) speedX = std::max(speedX - 0.25f, 0.0f);
    if (StandWhenDoneOr(3, kActionStand)) return;
    if (second && FreshFrameOf(0, 5)) speedX = 10.0f;
    if (FreshSequence(1)) {
        SpawnEffect(127, x, y, facing, -1);
        PlayCharacterSe(18);
        Cost();
        if (SkillLevel(5) > 3) SelectSequence(3);
    }
    if (sequenceIndex != 1 && sequenceIndex != 3) return;
    if (remainingHits > 0 && contactState != 0) {
        ActionCounter() = SaturateToInt16(ActionCounter() + 1);
        if (ActionCounter() > 4) {
            contactState = 0;
            ActionCounter() = 0;
        }
    }
    const bool strong = sequenceIndex == 3;
    if (actionTicks % 5 == 0) {
        PlaySystemSe(29);
        const float v = static_cast<float>(RandomInt(5)) + (strong ? 20.0f : 10.0f);
        Spawn(817, 120.0f, 140.0f, {strong ? 1.5f : 1.0f, v, 0.0f});
    }
    if (actionTicks % 15 == 0) BurstRing(Ahead(120.0f), y, 10.0f, 6, 60.0f, 30);
    if (actionTicks > (second ? 65 : 40)) NextSequence();
}

// ---- 540..551 -----------------------------------------------------------------

void Ambrel::Swap() {
    if (!opponent) return;
    ActionValue() = x;
    FlightAngle() = y;
    x = opponent->x;
    y = opponent->y;
    opponent->x = ActionValue();
    opponent->y = FlightAngle();
}

void Ambrel::UpdateSwap() {
    skillSlot = 2;
    if (sequenceIndex == 3 && StartFallIfUnsupported()) return;
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return;
    }
    if (FreshFrameOf(0, 2)) {
        SpawnAt(820, x, y + 100.0f, {0.0f, 0.0f, 0.0f}, -1);
        SpawnAt(820, x, y + 100.0f, {0.0f, 1.0f, 0.0f}, -1);
    }
    if (FreshSequence(2)) {
        const int32_t level = SkillLevel(actionId == 542 ? 6 : 2);
        const bool ring = actionId == 541 || actionId == 543;
        if (opponent && opponent->actionId <= 599) {
            const float ox = opponent->x;
            const float oy = opponent->y;
            SpawnAt(820, x, y + 100.0f, {0.0f, 0.0f, 1.0f});
            SpawnAt(820, ox, oy + 100.0f, {0.0f, 1.0f, 1.0f});
            SpawnAt(820, x, y + 100.0f, {0.0f, 0.0f, 2.0f});
            SpawnAt(820, ox, oy + 100.0f, {0.0f, 1.0f, 2.0f});
            auto guard = [this] {
                opponent->meleeInvulnerable = opponent->bulletInvulnerable = 15;
            };
            if (!ring && level != 4) guard();
            if (IsOnGround()) BurstRing(x, y, 13.0f);
            if (opponent->IsOnGround()) BurstRing(ox, oy, 13.0f);
            if (ring && level == 4) {
                for (int k = 0; k < 6; ++k) {
                    const float a = -60.0f * static_cast<float>(k);
                    SpawnAt(820, x + CosDeg(a) * 200.0f * static_cast<float>(facing),
                            y + 100.0f + SinDeg(a) * 200.0f, {0.0f, 0.0f, 4.0f});
                }
            } else if (ring) {
                guard();
            }
            Swap();
        }
        PlayCharacterSe(13);
        Cost();
        ActionCounter5() = 1;
    }
    if (FreshSequence(3) && !IsOnGround()) SelectSequence(4);
    if (FreshSequence(4)) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(4, 1)) gravity = 0.5f;
}

void Ambrel::UpdateBeams() {
    skillSlot = 6;
    TrackHeld(StartingButton(actionId));
    if (StartFallIfUnsupported()) return;
    if (AdvanceFrame() || FreshSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (Extend(7, -100.0f, 164.0f)) return;
    const bool first = FreshFrameOf(0, 10);
    if (!first && !FreshFrameOf(1, 4)) return;
    const float kind = first ? 1.0f : 2.0f;
    Spawn(821, 200.0f, 0.0f, {kind, 10.0f, 0.0f}, 1);
    Spawn(821, 200.0f, 0.0f, {kind, 10.0f, 4.0f}, -1);
    Cost();
    PlayCharacterSe(19);
}

void Ambrel::UpdatePull() {
    skillSlot = 10;
    const int own = actionId == 550 ? kB : kC;
    const int other = actionId == 550 ? kC : kB;
    float& pull = ActionValue();
    if ((sequenceIndex == 0 && frameIndex >= 4) || sequenceIndex == 1) {
        pull = std::min(pull + 0.2f, static_cast<float>(SkillLevel(10)) * 1.5f + 4.0f);
        const bool behind = opponent && ((x < opponent->x && opponent->facing == 1) ||
                                         (x > opponent->x && opponent->facing == -1));
        opponentVelocity = behind ? -pull : pull;
    }
    if (sequenceIndex == 1) {
        if (actionTicks % 3 == 0) {
            const float a = static_cast<float>(RandomInt(360));
            SpawnAt(822, x, y, {a, 250.0f + static_cast<float>(RandomInt(150)), 0.0f});
        }
        if (actionTicks > 10) {
            if (buttons[own] == 0 || actionTicks > 89) {
                NextSequence();
                contactState = 0;
                return;
            }
            if (buttons[other] != 0) {
                SelectSequence(3);
                contactState = 0;
                return;
            }
        }
    }
    if (sequenceIndex == 2) {
        pull = std::max(pull - 0.4f, 0.0f);
        opponentVelocity = opponent && opponent->facing == facing ? -pull : pull;
    }
    if (AdvanceFrame() || FreshSequence(3)) {
        SetAction(kActionStand);
        return;
    }
    if (FreshSequence(1)) {
        PlayCharacterSe(20);
        contactState = 1;
    }
    if (FreshFrameOf(0, 5)) Cost();
    if (FreshFrameOf(2, 3)) {
        PlayCharacterSe(16);
        BurstRing(Ahead(120.0f), y, 10.0f, 6, 60.0f, 30);
    }
}

// ---- 560..567 and 599 -------------------------------------------------------------

void Ambrel::UpdateFan() {
    skillSlot = 3;
    TrackHeld(StartingButton(actionId));
    if (ActionCounter() == 1) {
        if (ActionCounter2() % 6 == 0) {
            contactState = 1;
            const bool strong = SkillLevel(3) > 3;
            int16_t& c = ActionCounter3();
            int16_t& d = ActionCounter4();
            if (c < (strong ? 4 : 3)) {
                Spawn(825, 90.0f, 180.0f,
                      {ActionValue2() - 25.0f * static_cast<float>(c) + 25.0f, 7.0f, 0.0f});
                ++c;
                PlayCharacterSe(14);
            } else if (sequenceIndex == 1 && d < (strong ? 3 : 2)) {
                Spawn(825, 90.0f, 180.0f,
                      {ActionValue2() - 25.0f * static_cast<float>(d) + 12.5f, 7.0f, 0.0f});
                ++d;
                PlayCharacterSe(14);
            }
        }
        ActionCounter2() = SaturateToInt16(ActionCounter2() + 1);
    }
    if (AdvanceFrame() || FreshSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (Extend(3, 10.0f, 135.0f)) return;
    if (FreshFrameOf(0, 5) || FreshFrameOf(1, 2)) {
        ActionCounter() = 1;
        Cost();
        Aim(-20.0f, 10.0f);
    }
}

void Ambrel::UpdateGhosts() {
    skillSlot = 7;
    TrackHeld(StartingButton(actionId));
    if (StartFallIfUnsupported()) return;
    if (ActionCounter() == 1) {
        if (ActionCounter2() % 5 == 0) {
            int16_t& c = ActionCounter3();
            if (sequenceIndex == 0 && c < 1) {
                Spawn(827, 90.0f, 180.0f, {0.0f, 7.0f, 0.0f});
                ++c;
                PlayCharacterSe(14);
            } else if (sequenceIndex == 1 && c < 2) {
                Spawn(827, 90.0f, 180.0f, {c == 0 ? 45.0f : -45.0f, 7.0f, 0.0f});
                ++c;
                PlayCharacterSe(14);
            }
        }
        ActionCounter2() = SaturateToInt16(ActionCounter2() + 1);
    }
    if (AdvanceFrame() || FreshSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (Extend(3, 10.0f, 135.0f)) return;
    if (FreshFrameOf(0, 4) || FreshFrameOf(1, 2)) {
        ActionCounter() = 1;
        Cost();
    }
}

bool Ambrel::AirSpecialLanding() {
    if (sequenceIndex == 5 && StartFallIfUnsupported()) return true;
    ApplyGravity();
    if (speedY < 0.0f && sequenceIndex < 5 && GetGroundHeight() >= y + speedY) {
        SelectSequence(5);
        gravity = 0.0f;
        y = GetGroundHeight();
        ClearVelocity();
        airActions[0] = 0;
        return true;
    }
    return false;
}

void Ambrel::UpdateAirSpread562() {
    skillSlot = 3;
    if (AirSpecialLanding()) return;
    const bool released = buttons[kC] == 0;
    if (sequenceIndex <= 1 && released) CancelReady() = 0;
    if (sequenceIndex == 1 && actionTicks > 4 && (released || actionTicks > 25)) {
        NextSequence();
        return;
    }
    int16_t& shots = ActionCounter();
    if (shots > 0 && (sequenceIndex == 2 || sequenceIndex == 3)) {
        if (shots % 4 == 1) {
            AddCardGaugeScaled(10);
            contactState = 1;
            Aim(-10.0f, 10.0f);
            ActionCounter3() = SaturateToInt16(TruncToInt32(ActionValue2()));
            PlayCharacterSe(9);
            const float spread = static_cast<float>(RandomUInt32() % 60);
            const float kind = static_cast<float>(RandomInt(4));
            Spawn(808, 44.0f, 85.0f,
                  {static_cast<float>(ActionCounter3()) + 30.0f - spread, 15.0f, kind});
        }
        shots = SaturateToInt16(shots + 1);
    }
    if (sequenceIndex == 3 && ((actionTicks > 10 && released) || actionTicks > 25)) {
        NextSequence();
        return;
    }
    if (StandWhenDoneOr(5, kActionFall)) return;
    if (FreshSequence(1)) {
        if (CancelReady()) Effect(62, -23.0f, 107.0f, facing);
        Spawn(808, -23.0f, 107.0f, {0.0f, 0.0f, 4.0f});
    }
    if (FreshFrameOf(2, 2)) {
        ActionCounter() = 1;
        ConsumeSpirit(200, 120);
    }
    if (FreshFrameOf(4, 5)) gravity = 0.6f;
}

void Ambrel::UpdateAirOrb567() {
    skillSlot = 7;
    if (AirSpecialLanding()) return;
    const bool released = buttons[kC] == 0;
    if (sequenceIndex == 1 && ((actionTicks > 10 && released) || actionTicks > 25)) {
        NextSequence();
        return;
    }
    if (sequenceIndex == 3 && actionTicks > 40) {
        NextSequence();
        return;
    }
    if (StandWhenDoneOr(5, kActionFall)) return;
    if (FreshSequence(1)) Spawn(824, -48.0f, 104.0f, {0.0f, 0.0f, 4.0f});
    if (FreshFrameOf(2, 2)) {
        Aim(-10.0f, 10.0f);
        ActionCounter3() = SaturateToInt16(TruncToInt32(ActionValue2()));
        PlayCharacterSe(29);
        contactState = 1;
        ConsumeSpirit(200, 60);
        AddCardGaugeScaled(50);
        Spawn(824, 48.0f, 104.0f, {0.0f, 0.0f, 0.0f});
    }
    if (FreshFrameOf(4, 5)) gravity = 0.6f;
}

void Ambrel::UpdateScatter599() {
    int16_t& n = ActionCounter();
    if (n > 0 && frameIndex < 7 && n < 12) {
        const uint32_t r = RandomUInt32();
        ActionCounter3() = static_cast<int16_t>(r % 35);
        const float speed = static_cast<float>(RandomUInt32() % 5) + 10.0f;
        ScatterStep(n, -static_cast<float>(r % 35) - 20.0f, speed);
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrame(5)) n = 1;
}

}  // namespace dorna
