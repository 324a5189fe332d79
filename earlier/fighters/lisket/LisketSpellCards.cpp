// Lisket's spell cards (600..609 on the ground, 650, 652 and 655 in the
// air), the system-card actions 695 and 696, the card-driven actions 710,
// 725, 726, 730 and the phase change 770, and the entrances 795, 797, 798.
#include <algorithm>

#include "common/battle/Environment.h"
#include "earlier/fighters/lisket/Lisket.h"
#include "engine/MathUtil.h"

namespace dorna {

bool Lisket::UpdateSpellCard() {
    switch (actionId) {
        case 600:
        case 602:
        case 603:
        case 605:
        case 606:
        case 607:
        case 608:
        case 650:
        case 652:
        case 655: UpdateSpell(); return true;
        case 609: Update609(); return true;
        case 695: Update695(); return true;
        case 696: Update696(); return true;
        case 710: Update710(); return true;
        case 725: Update725(); return true;
        case 726: Update726(); return true;
        case 730: Update730(); return true;
        case 770: Update770(); return true;
        case 795: StoryFallThenStand(); return true;
        case 797:
        case 798: UpdateEntrance(); return true;
        default: return false;
    }
}

// The declaration: the opponent frozen for 40, the front card used.
void Lisket::Declare(float dx, float dy) {
    timeStopRequest = 40;
    PlaySystemSe(23);
    Effect(115, dx, dy);
    UseHandCard(0, 0, 60);
    AdvanceWeatherForecast();
}

void Lisket::Background(bool fromFrame7) {
    if (!fromFrame7 || sequenceIndex > 0 || frameIndex >= 7) ShowSpellBackground(0, 2);
}

namespace {

struct LisketSpellRow {
    int16_t action;
    bool groundCheck, fromFrame7;
    int16_t frame;
    bool anySequence;
    float dx, dy;
    int16_t end;
};

// clang-format off
constexpr LisketSpellRow kLisketSpells[] = {
    {600, true, false, 3, true, -45.0f, 143.0f, 0},
    {602, false, false, 7, false, 0.0f, 100.0f, 0},
    {603, true, false, 3, false, -45.0f, 143.0f, 0},
    {605, false, true, 7, false, 0.0f, 100.0f, 0},
    {606, true, false, 3, true, -45.0f, 143.0f, 0},
    {607, true, false, 2, true, -47.0f, 122.0f, 0},
    {608, true, true, 3, true, 35.0f, 160.0f, 0},
    {609, false, true, 3, false, 35.0f, 160.0f, 0},
    {650, false, false, 4, false, -10.0f, 145.0f, 9},
    {652, false, false, 7, false, 0.0f, 100.0f, 9},
    {655, false, true, 7, false, 0.0f, 100.0f, 9},
};
// clang-format on

const LisketSpellRow& LisketSpellOf(int16_t id) {
    for (const LisketSpellRow& r : kLisketSpells)
        if (r.action == id) return r;
    return kLisketSpells[0];
}

}  // namespace

// A fan of six at P: 60 k + 30 + R(30); the upper half in front.
void Lisket::Fan(float px) {
    for (int k = 0; k < 6; ++k) {
        const float a = 60.0f * static_cast<float>(k) + 30.0f + RandomFloat(30);
        const int8_t layer = a >= 0.0f && a <= 180.0f ? 1 : -1;
        Spawn(856, px, 0.0f, {a, 10.0f, 8.0f}, layer);
    }
}

void Lisket::UpdateSpell() {
    const int16_t id = actionId;
    const LisketSpellRow& row = LisketSpellOf(id);
    if (row.groundCheck) StartFallIfUnsupported();
    Background(row.fromFrame7);
    const bool airForm = id == 652 || id == 655;
    // Before the advance.
    switch (id) {
        case 650:
            ApplyGravity();
            if (sequenceIndex == 2 && HasLanded()) {
                LandHere();
                return;
            }
            break;
        case 602:
        case 652:
            if (id == 652 && sequenceIndex == 2) {
                ApplyGravity();
                if (HasLanded()) {
                    LandHere();
                    return;
                }
            }
            if (sequenceIndex == 1 && actionTicks >= 30) {
                NextSequence();
                if (airForm) gravity = 0.5f;
                return;
            }
            break;
        case 603:
            if (sequenceIndex == 1) {
                if (actionTicks % 10 == 0 && ActionVar0() < 10) {
                    Spawn(853, 60.0f, 100.0f, {0.0f, 25.0f, 0.0f});
                    PlayCharacterSe(12);
                    ++ActionVar0();
                }
                if (actionTicks >= 120) {
                    NextSequence();
                    return;
                }
            }
            break;
        case 605:
        case 655:
            if (id == 655 && sequenceIndex >= 2) {
                ApplyGravity();
                if (HasLanded()) {
                    SetAction(kActionLand);
                    y = GetGroundHeight();
                    ClearVelocity();
                    return;
                }
            }
            if (sequenceIndex == 1) {
                if (actionTicks >= 120) {
                    NextSequence();
                    if (airForm) gravity = 0.5f;
                    return;
                }
                if (actionTicks % 5 == 0) {
                    if (actionTicks == 0) PlayCharacterSe(50);
                    if (ActionVar0() <= 15) {
                        const bool last = ActionVar0() == 15;
                        if (last) PlayCharacterSe(51);
                        Spawn(855, 0.0f, 130.0f, {0.0f, 0.0f, last ? 1.0f : 0.0f});
                        ++ActionVar0();
                    }
                }
            }
            break;
        default: break;
    }
    if (AdvanceFrame()) {
        SetAction(row.end);
        return;
    }
    const bool declares = row.anySequence ? FreshFrame(row.frame) : FreshFrameOf(0, row.frame);
    if (declares) {
        Declare(row.dx, row.dy);
        if (id == 650) ClearVelocity();
    }
    switch (id) {
        case 600:
            if (FreshFrame(6)) {
                Spawn(850, 60.0f, 100.0f, {0.0f, 10.0f, 0.0f});
                PlayCharacterSe(12);
            }
            break;
        case 650:
            if (FreshFrameOf(0, 6)) {
                Spawn(850, 60.0f, 135.0f, {0.0f, 10.0f, 0.0f});
                PlayCharacterSe(12);
                speedX = -7.0f;
                speedY = 6.0f;
                gravity = 0.35f;
            }
            break;
        case 602:
        case 652:
            if (EnteredSequence(1)) {
                const float bursts[3] = {5.0f, 20.0f, 35.0f};
                for (int ring = 0; ring < 3; ++ring) {
                    for (int k = 0; k < 6; ++k) {
                        const float a =
                            60.0f * static_cast<float>(k) + 30.0f * static_cast<float>(ring);
                        SpawnAbs(852, Ahead(100.0f * CosDeg(-a)), y + 130.0f + 100.0f * SinDeg(-a),
                                 facing, {a, 25.0f, 0.0f, bursts[ring]});
                    }
                }
            }
            break;
        case 606:
            if (FreshFrame(5)) {
                Spawn(856, 150.0f, 110.0f, {0.0f, 10.0f, 0.0f});
                Fan(150.0f);
                PlayCharacterSe(55);
            }
            break;
        case 607:
            if (FreshFrame(4)) {
                Spawn(857, 70.0f, 96.0f, {0.0f, 5.0f, 9.0f});
                Spawn(857, 70.0f, 96.0f, {0.0f, 5.0f, 1.0f});
                Fan(96.0f);
                PlayCharacterSe(5);
            }
            break;
        case 608:
            if (FreshFrame(6)) Spawn(858, 50.0f, 50.0f, {80.0f, 40.0f, 0.0f});
            break;
        default: break;
    }
}

// The power-up: each use raises her level by one; the use made above 2
// discharges it and throws her back.
void Lisket::Update609() {
    if (sequenceIndex >= 3) {
        ApplyGravity();
        if (HasLanded()) {
            ActionVar0() = static_cast<int16_t>(100 * TruncToInt32(speedX));
            ActionVar1() = static_cast<int16_t>(100 * TruncToInt32(speedY));
            ClearVelocity();
            y = 0.0f;
            SetAction(kActionHardLanding);
            Environment::ShakeCamera(5.0f);
            PlaySystemSe(22);
            return;
        }
    } else {
        StartFallIfUnsupported();
    }
    Background(true);
    if (sequenceIndex == 1 && actionTicks >= 45) {
        if (ActionVar0() != 1) {
            NextSequence();
            return;
        }
        powerLevel = 0.0f;
        Environment::ShakeCamera(10.0f);
        Spawn(859, 0.0f, 100.0f, {0.0f, 0.0f, 6.0f});
        SelectSequence(3);
        PlayCharacterSe(56);
        speedX = -30.0f;
        speedY = 15.0f;
        gravity = 0.5f;
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 3)) Declare(35.0f, 160.0f);
    if (EnteredSequence(1)) {
        if (powerLevel > 2.0f)
            ActionVar0() = 1;
        else
            powerLevel += 1.0f;
        PlayCharacterSe(54);
        Spawn(859, 0.0f, 100.0f, {0.0f, 0.0f, 0.0f});
    }
    if (EnteredSequence(3)) SetAction(kActionStand);
}

void Lisket::Update695() {
    StartFallIfUnsupported();
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!FreshFrameOf(0, 5)) return;
    PlaySystemSe(55);
    for (int i = 0; i < 3; ++i) SpawnEffect(140, x, y + 100.0f, facing, 1);
    SpawnEffect(141, x, y + 100.0f, facing, -1);
    SpawnEffect(142, x, y, facing, -1);
}

void Lisket::Update696() {
    StartFallIfUnsupported();
    if (FreshFrame(0) && actionTicks == 0) {
        if (!keepMomentum) ClearVelocity();
        remainingHits = 1;
        contactState = 0;
    }
    if (frameIndex >= 5) SlowTo0(0.5f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrame(3)) speedX = 15.0f;
    if (FreshFrame(5)) {
        PlayCharacterSe(1);
        speedX = 5.0f;
        keepMomentum = 0;
    }
}

// ---- Card-driven actions --------------------------------------------------

void Lisket::Update710() {
    StartFallIfUnsupported();
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (EnteredSequence(1)) {
        static constexpr int16_t kVolleys[4] = {2, 4, 6, 8};
        ActionFloat0() = 90.0f;
        ActionVar0() = kVolleys[BattleLevel()];
    }
    if (sequenceIndex != 1) return;
    if (actionTicks % 12 == 0 && ActionVar0() > 0) {
        for (float a : {ActionFloat0(), -ActionFloat0()})
            SpawnAbs(900, Ahead(100.0f * CosDeg(-a)), y + 85.0f + 100.0f * SinDeg(-a), facing,
                     {a, 20.0f, 0.0f});
        PlayCharacterSe(5);
        --ActionVar0();
        ActionFloat0() += 10.0f;
    }
    if (ActionVar0() == 0) {
        ++ActionVar1();
        if (ActionVar1() == 90) NextSequence();
    }
}

void Lisket::Update725() {
    StartFallIfUnsupported();
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1)) {
        PlayCharacterSe(8);
        const int32_t level = BattleLevel();
        const float p0 = level <= 1 ? 2.5f : level == 2 ? 2.75f : 3.0f;
        const float p1 = level <= 1 ? 240.0f : level == 2 ? 300.0f : 360.0f;
        Spawn(911, -8.0f, 120.0f, {p0, p1, 0.0f});
    }
    if (sequenceIndex == 1 && actionTicks >= 48) NextSequence();
}

// The sweep without a button, cost or card points.
void Lisket::Update726() {
    StartFallIfUnsupported();
    if (ActionFloat0() > 0.0f) {
        sweepAngle += ActionFloat0();
        ActionFloat0() = std::max(ActionFloat0() - 0.2f, 0.25f);
    }
    if (sequenceIndex == 1) {
        if (actionTicks % 30 == 0) {
            Spawn(912, 50.0f, 110.0f, {0.0f, 1.0f, 4.0f});
            Spawn(912, 50.0f, 110.0f, {0.0f, -1.0f, 4.0f});
        }
        if (OpponentInSector()) sweepTimer = 3;
        if (actionTicks >= 180) {
            NextSequence();
            ActionVar0() = 0;
            return;
        }
    }
    if (ActionVar0() == 1) {
        if (ActionVar1() % 60 == 0) PlayCharacterSe(13);
        if (ActionVar1() < INT16_MAX) ++ActionVar1();
    }
    if (EnteredSequence(2) && opponent) {
        const float r = RandomFloat(360);
        SpawnAbs(912, opponent->x, opponent->y + 100.0f, facing, {r, 0.0f, 3.0f});
        PlayCharacterSe(14);
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 8)) {
        ActionVar0() = 1;
        Spawn(912, 50.0f, 110.0f, {0.0f, 0.0f, 0.0f});
        Spawn(912, 50.0f, 110.0f, {0.0f, 1.0f, 0.0f});
        sweepAngle = 0.0f;
        static constexpr float kOpening[4] = {0.6f, 0.8f, 1.2f, 1.5f};
        ActionFloat0() = kOpening[BattleLevel()];
    }
}

// The scattered decoys: one of them, drawn at the start, is real and carries
// her away.
void Lisket::Update730() {
    if (sequenceIndex == 1) {
        static constexpr int16_t kShots[4] = {2, 4, 5, 6};
        ActionVar3() = kShots[BattleLevel()];
        // The count is at least 2 here, so the draw never takes 0.
        if (actionTicks == 0 && FreshFrame(0))
            ActionVar1() = static_cast<int16_t>(RandomInt(static_cast<uint32_t>(ActionVar3())));
        if (ActionVar0() >= ActionVar3()) {
            if (fadeAlpha < 30) {
                NextSequence();
                return;
            }
            fadeAlpha = static_cast<int16_t>(fadeAlpha - 30);
        }
        if (actionTicks % 15 == 0 && ActionVar0() < ActionVar3()) {
            PlayCharacterSe(19);
            const float a = -45.0f - RandomFloat(40);
            const float speed = 20.0f + RandomFloat(5);
            const float m = ActionVar0() == ActionVar1() ? 1.0f : 0.0f;
            const int8_t f = static_cast<int8_t>(ActionVar0() % 2 == 0 ? facing : -facing);
            SpawnAbs(920, x, y, f, {a, speed, 1.0f, m});
            ++ActionVar0();
        }
    }
    if (AdvanceFrame()) SetAction(kActionStand);
}

void Lisket::Update770() {
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (!FreshFrameOf(0, 5)) return;
    phaseWon = 1;
    RestartCardScript(2);
}

void Lisket::UpdateEntrance() {
    const bool fromRight = actionId == 798;
    speedX = 3.0f;
    ActionVar0() = ActionVar0() >= 252 ? int16_t{255} : static_cast<int16_t>(ActionVar0() + 3);
    fadeAlpha = ActionVar0();
    const int16_t next = fromRight ? kActionStoryStand : kActionStand;
    if (fromRight ? x <= 800.0f : x >= 480.0f) {
        x = fromRight ? 800.0f : 480.0f;
        fadeAlpha = 255;
        ClearVelocity();
        SetAction(next);
        return;
    }
    if (AdvanceFrame()) SetAction(next);
}

}  // namespace dorna
