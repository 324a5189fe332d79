// Ambrel's spell cards (600..611), her own system-card actions 695 and 696
// and the story actions of her card-driven control and script commands
// (710..798).
#include <algorithm>

#include "common/battle/BattleCamera.h"
#include "common/battle/Saturate.h"
#include "common/fighters/ambrel/AmbrelSteps.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/Seams.h"
#include "earlier/fighters/ambrel/Ambrel.h"
#include "engine/MathUtil.h"

namespace dorna {

using ambrel::Roll;

namespace {

// The difficulty as an index of the tables of the story actions; -1 outside
// them.
int32_t Level() { return g_difficulty >= 0 && g_difficulty <= 3 ? g_difficulty : -1; }

}  // namespace

bool Ambrel::StartCardOrStory() {
    switch (actionId) {
        case 600:
        case 601:
        case 603:
        case 604:
        case 611:
            ClearVelocity();
            contactState = actionId == 603 ? 1 : 0;
            remainingHits = actionId == 603 ? 0 : 1;
            ActionCounter() = 0;
            if (actionId == 604) ActionCounter2() = 0;
            return true;
        case 602:
        case 605:
        case 606:
            ClearVelocity();
            ActionCounter() = ActionCounter2() = ActionCounter3() = 0;
            return true;
        case 710:
        case 720:
        case 730:
            ClearVelocity();
            ActionCounter() = 0;
            return true;
        case 711:
            ClearVelocity();
            ActionCounter() = ActionCounter2() = 0;
            return true;
        case 732:
            ClearVelocity();
            ActionCounter() = ActionCounter5() = 0;
            return true;
        case 797:
        case 798:
            ClearVelocity();
            PlaySystemSe(31);
            StartStoryRunOff();
            return true;
        default: return false;
    }
}

bool Ambrel::UpdateSpellCard() {
    switch (actionId) {
        case 600:
        case 603: UpdateCharge(); return true;
        case 601:
        case 604: UpdateGrab(); return true;
        case 602:
        case 605: UpdateVolley(); return true;
        case 606: UpdateRock606(); return true;
        case 611: UpdateBeam611(); return true;
        default: return false;
    }
}

// ---- Spell cards ----------------------------------------------------------------

void Ambrel::UpdateCharge() {
    const bool first = actionId == 600;
    const int16_t spark = first ? 850 : 853;
    const float sparkSeq = first ? 1.0f : 3.0f;
    ShowSpellBackground(4, 2);
    const int16_t s = sequenceIndex;
    if (((s == 0 && frameIndex >= 10) || s == 1 || s == 4) && StartFallIfUnsupported()) return;
    if (s == 1) {
        if (first) {
            speedX += accelerationX;
            if (speedX > 25.0f) speedX = 17.5f;
            if (contactState != 0) {
                ActionCounter() = SaturateToInt16(ActionCounter() + 1);
                if (ActionCounter() > 9) {
                    ActionCounter() = 0;
                    remainingHits = 1;
                    contactState = 0;
                }
            }
        } else {
            speedX += 0.1f;
            if (speedX > 4.0f) speedX = 3.0f;
        }
        if (actionTicks % 2 == 0) {
            const float a = -45.0f - Roll(90);
            Spawn(spark, 80.0f, 0.0f, {a, Roll(5) + 5.0f, sparkSeq});
        }
        if (!first && actionTicks % 4 == 0 && actionTicks <= 120) {
            const float p0 = 6.0f + Roll(12);
            const float p1 = 2.0f + Roll(8);
            const float h = y + 20.0f + Roll(300);
            const bool right = facing == 1;
            SpawnAt(
                853,
                right ? g_battleCamera.visibleLeft - 50.0f : g_battleCamera.visibleRight + 50.0f, h,
                {p0, p1, 0.0f}, 1, right ? 1 : -1);
        }
        if (actionTicks > (first ? 50 : 150)) {
            if (first) {
                remainingHits = 1;
                contactState = 0;
            }
            NextSequence();
            return;
        }
    }
    if (s == 2 && frameIndex <= 1) {
        speedX = std::max(speedX - (first ? 1.0f : 0.1f), 0.0f);
        const float a = -10.0f - Roll(60);
        Spawn(spark, 80.0f, 0.0f, {a, Roll(5) + 10.0f, sparkSeq});
    }
    if (s == 3) {
        ApplyGravity();
        if (HasLanded()) {
            ClearVelocity();
            y = GetGroundHeight();
            NextSequence();
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        ClearVelocity();
        return;
    }
    if (FreshFrameOf(0, 2)) UseCard(x, y + 100.0f);
    if (first && FreshFrameOf(0, 11)) {
        speedX = 5.0f;
        accelerationX = 1.0f;
        PlayCharacterSe(50);
    }
    if (FreshSequence(3)) {
        speedX = first ? -10.0f : -3.0f;
        speedY = 8.0f;
        gravity = 0.75f;
    }
}

bool Ambrel::Grab() {
    if (sequenceIndex != 0 || contactState != 1 || !opponent) return false;
    opponent->SetAction(102);
    opponent->ClearVelocity();
    NextSequence();
    return true;
}

void Ambrel::UpdateGrab() {
    const bool exchange = actionId == 604;
    ShowSpellBackground(4, 2);
    if (StartFallIfUnsupported()) return;
    if (Grab()) return;
    if (exchange) UpdateHealthExchange();
    if (AdvanceFrame() || FreshSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 2)) UseCard(Ahead(-117.0f), y + 114.0f);
    if (FreshFrameOf(0, exchange ? 6 : 7)) BurstRingAhead(120.0f, 0.0f, 13.0f);
    if (FreshFrameOf(1, 3)) PlayCharacterSe(51);
    if (exchange) {
        if (FreshSequence(2)) {
            for (int k = 0; k < 8; ++k)
                SpawnAt(854, x, y + 100.0f, {45.0f * static_cast<float>(k), 0.0f, 0.0f});
            if (opponent)
                for (int k = 0; k < 8; ++k)
                    SpawnAt(854, opponent->x, opponent->y + 100.0f,
                            {45.0f * static_cast<float>(k), 0.0f, 1.0f});
            PlayCharacterSe(55);
        }
        return;
    }
    if (!FreshFrameOf(1, 14) || !opponent) return;
    ActionValue() = static_cast<float>(opponent->health) * 0.5f;
    if (ActionValue() <= 1.0f) ActionValue() = 0.0f;
    DamageOpponent(TruncToInt32(ActionValue()), 850, 1, 0);
    opponent->knockBackX = 24.0f;
    opponent->knockBackY = 15.0f;
    opponent->SetAction(74);
    PlayCharacterSe(52);
    Environment::ShakeCamera(10.0f);
    BurstRingAhead(120.0f, 0.0f, 13.0f);
}

void Ambrel::UpdateHealthExchange() {
    if (ActionCounter() == 1 && opponent) {
        ActionValue() = static_cast<float>(opponent->health);
        FlightAngle() = static_cast<float>(health);
        std::swap(health, opponent->health);
        Environment::ShakeCamera(3.0f);
        BurstRingAhead(120.0f, 0.0f, 13.0f);
        auto souls = [this](float px, float py, float sy) {
            SpawnAt(854, px, py + 100.0f, {0.0f, 0.0f, 5.0f});
            for (int i = 0; i < 6; ++i) {
                const float a = Roll(360);
                SpawnAt(854, px, sy, {a, Roll(75) * 0.1f + 10.0f, 4.0f});
            }
        };
        souls(opponent->x, opponent->y, opponent->y + 100.0f);
        souls(x, y, y);
        PlayCharacterSe(56);
        ActionCounter() = 2;
        ActionCounter2() = 0;
    } else if (ActionCounter() == 2) {
        ActionCounter2() = SaturateToInt16(ActionCounter2() + 1);
        if (ActionCounter2() == 30 && opponent) {
            opponent->knockBackX = 5.0f;
            opponent->knockBackY = 10.0f;
            opponent->SetAction(71);
            NextSequence();
        }
    }
}

void Ambrel::UpdateVolley() {
    const bool ghosts = actionId == 605;
    ShowSpellBackground(4, 2);
    if (StartFallIfUnsupported()) return;
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 2)) UseCard(x, y + 140.0f);
    if (FreshFrameOf(0, 4)) ActionCounter() = 1;
    if (ActionCounter() != 1 || sequenceIndex != 0) return;
    if (ActionCounter2() % 5 == 0) {
        int16_t& c = ActionCounter3();
        const float cf = static_cast<float>(c);
        if (ghosts) {
            PlayCharacterSe(14);
            if (c < 6) {
                Spawn(855, 90.0f, 180.0f, {15.0f - 60.0f * cf, 7.0f, 0.0f});
                ++c;
            }
        } else {
            contactState = 1;
            Aim(-10.0f, 10.0f);
            PlayCharacterSe(14);
            if (c < 5) {
                Spawn(852, 90.0f, 180.0f, {ActionValue2() - 18.0f * cf + 25.0f, 7.0f, 0.0f});
                ++c;
            }
        }
    }
    ActionCounter2() = SaturateToInt16(ActionCounter2() + 1);
}

void Ambrel::UpdateRock606() {
    ShowSpellBackground(4, 2);
    if (StartFallIfUnsupported()) return;
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 7)) UseCard(Ahead(-102.0f), y + 164.0f);
    if (FreshFrameOf(0, 10) && opponent) {
        SpawnAt(856, opponent->x, 1000.0f, {0.0f, -80.0f, 0.0f});
        PlayCharacterSe(53);
    }
}

void Ambrel::UpdateBeam611() {
    ShowSpellBackground(4, 2);
    if (StartFallIfUnsupported()) return;
    if (AdvanceFrame() || FreshSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 5)) UseCard(Ahead(-97.0f), y + 122.0f);
    if (FreshFrameOf(0, 10)) {
        Spawn(861, 200.0f, 0.0f, {0.0f, 10.0f, 0.0f}, 1);
        Spawn(861, 200.0f, 0.0f, {0.0f, 10.0f, 4.0f}, -1);
        PlayCharacterSe(10);
    }
}

// ---- System cards and story actions -----------------------------------------------

bool Ambrel::UpdateStoryAction() {
    switch (actionId) {
        case 695:
            if (StartFallIfUnsupported()) return true;
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return true;
            }
            if (FreshFrameOf(0, 5)) SystemCardBurst();
            return true;
        case 696:
            // The far strike of button A, from a guard.
            if (StartFallIfUnsupported()) return true;
            SlowMomentum(0.5f);
            if (frameIndex >= 7) speedX = std::max(speedX - 0.5f, 0.0f);
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return true;
            }
            if (FreshFrame(3)) speedX = 10.0f;
            if (FreshFrame(4)) {
                PlaySystemSe(29);
                keepMomentum = 0;
            }
            if (FreshFrame(7)) speedX *= 0.25f;
            return true;
        case 710: UpdateOrbs710(); return true;
        case 711: UpdateOrbBlast711(); return true;
        case 720: UpdateBeam720(); return true;
        case 730: UpdateBalls730(); return true;
        case 732: UpdateSwap732(); return true;
        case 770:
            if (AdvanceFrame()) {
                SetAction(kActionStoryStand);
                return true;
            }
            if (FreshFrameOf(0, 8)) {
                phaseWon = 1;
                RestartCardScript(2);
            }
            return true;
        case 795: StoryFallThenStand(); return true;
        case 797:
        case 798: UpdateEntrance(); return true;
        default: return false;
    }
}

void Ambrel::UpdateOrbs710() {
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (FreshSequence(1)) {
        static constexpr int16_t kInterval[4] = {20, 15, 10, 10};
        // Outside the four levels the interval keeps its value; a zero one
        // fires nothing.
        if (Level() >= 0) ActionCounter4() = kInterval[Level()];
    }
    if (sequenceIndex != 1) return;
    if (actionTicks > 120) {
        NextSequence();
        return;
    }
    const int16_t interval = ActionCounter4();
    if (interval <= 0 || actionTicks % interval != 0 || !opponent) return;
    PlayCharacterSe(1);
    ActionValue2() = 50.0f + Roll(150);
    const float r = ActionValue2();
    const float px = std::max(opponent->x + CosDeg(Roll(360)) * r, -50.0f);
    const float py = opponent->y + SinDeg(Roll(360)) * r;
    ActionValue() = px;
    FlightAngle() = py;
    SpawnAt(900, px, py, {0.0f, static_cast<float>(ActionCounter()) * 2.0f, 0.0f});
    ActionCounter() = SaturateToInt16(ActionCounter() + 1);
}

void Ambrel::UpdateOrbBlast711() {
    if (ActionCounter() > 0) ActionCounter2() = SaturateToInt16(ActionCounter2() + 1);
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (!FreshFrame(10)) return;
    PlayCharacterSe(18);
    ActionCounter() = 1;
    const float a = BurstRingAhead(112.0f, 0.0f, 13.0f);
    Spawn(900, 112.0f, 0.0f, {a, 13.0f, 6.0f});
}

void Ambrel::UpdateBeam720() {
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (sequenceIndex == 1 && actionTicks > 120) {
        NextSequence();
        return;
    }
    const float ox = opponent ? opponent->x : x;
    if (FreshSequence(1)) {
        PlayCharacterSe(19);
        BurstRing(x, y, 13.0f);
        SpawnAt(901, ox, y, {0.0f, 10.0f, 0.0f}, 1);
        SpawnAt(901, ox, y, {0.0f, 10.0f, 4.0f}, -1);
    }
    if (FreshFrameOf(2, 3)) {
        const int32_t level = Level();
        if (level >= 0) {
            const float l = static_cast<float>(level);
            SpawnAt(901, ox, 1000.0f, {0.0f, -50.0f - 10.0f * l, 10.0f + l});
        }
        PlayCharacterSe(53);
    }
}

void Ambrel::UpdateBalls730() {
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (sequenceIndex == 1 && actionTicks > 120) {
        NextSequence();
        return;
    }
    if (!FreshSequence(1)) return;
    PlayCharacterSe(12);
    const float theta = Roll(360);
    const float j = Roll(20) - 10.0f;
    if (!opponent) return;
    const float ox = opponent->x;
    const float oy = opponent->y;
    const float f = static_cast<float>(facing);
    auto ball = [&](float psi, float p0, float speed) {
        SpawnAt(902, ox + CosDeg(psi) * 500.0f * f, oy + SinDeg(psi) * 500.0f + 100.0f,
                {p0, speed, 0.0f});
    };
    const int32_t level = Level();
    if (level < 0) return;
    static constexpr int kCount[4] = {6, 8, 12, 8};
    static constexpr float kStep[4] = {60.0f, 45.0f, 30.0f, 45.0f};
    for (int k = 0; k < kCount[level]; ++k) {
        const float phi = kStep[level] * static_cast<float>(k) + theta;
        if (level == 3)
            ball(-phi, phi + j + 180.0f, 6.0f);
        else
            ball(-(phi + 180.0f), phi + j, 5.0f);
    }
    if (level != 3) return;
    for (int k = 0; k < 8; ++k) {
        const float phi = 45.0f * static_cast<float>(k) + theta + 22.5f;
        ball(-(phi + 180.0f), phi + j, 4.0f);
    }
}

void Ambrel::SwapAuras(int16_t aura) {
    if (!opponent || opponent->actionId > 599) return;
    const float ox = opponent->x;
    const float oy = opponent->y;
    SpawnAt(aura, x, y + 100.0f, {0.0f, 0.0f, 1.0f});
    SpawnAt(aura, ox, oy + 100.0f, {0.0f, 1.0f, 1.0f});
    SpawnAt(aura, x, y + 100.0f, {0.0f, 0.0f, 2.0f});
    SpawnAt(aura, ox, oy + 100.0f, {0.0f, 1.0f, 2.0f});
    if (IsOnGround()) BurstRing(x, y, 13.0f);
    if (opponent->IsOnGround()) BurstRing(ox, oy, 13.0f);
    Swap();
}

void Ambrel::UpdateSwap732() {
    if (sequenceIndex == 3 && StartFallIfUnsupported()) return;
    if (AdvanceFrame()) {
        SetAction(704);
        return;
    }
    if (FreshFrameOf(0, 2)) {
        SpawnAt(930, x, y + 100.0f, {0.0f, 0.0f, 0.0f}, -1);
        SpawnAt(930, x, y + 100.0f, {0.0f, 1.0f, 0.0f}, -1);
    }
    if (FreshSequence(2)) {
        SwapAuras(930);
        PlayCharacterSe(13);
        ActionCounter5() = 1;
    }
    if (FreshSequence(3)) {
        SetAction(IsOnGround() ? kActionStoryStand : 704);
        return;
    }
    if (FreshSequence(4)) {
        SetAction(kActionStoryStand);
        return;
    }
    if (FreshFrameOf(4, 1)) gravity = 0.5f;
}

void Ambrel::UpdateEntrance() {
    if (ambrel_steps::EntranceStep(*this)) return;
    if (AdvanceFrame()) SetAction(actionId == 798 ? kActionStoryStand : kActionStand);
}

}  // namespace dorna
