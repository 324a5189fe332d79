// Zimora's boss and story actions 710..798: the rings, the charges with
// their gaps, the drift of the barrage, the shots and volleys, the phase
// change and the entrances. The card-driven control and the story scripts
// start them (ZimoraStory.cpp).
#include <algorithm>

#include "common/fighters/zimora/ZimoraSteps.h"
#include "earlier/battle/Seams.h"
#include "earlier/fighters/zimora/Zimora.h"

namespace dorna {

namespace {

constexpr int16_t kStoryGap = 899, kRingBullet = 900, kBossGap = 910, kControlPortal = 930;

}  // namespace

int32_t Zimora::BattleLevel() { return std::clamp(g_difficulty, 0, 3); }

bool Zimora::UpdateStoryAction() {
    const int16_t id = actionId;
    switch (id) {
        case 710: UpdateRings(); return true;
        case 720:
        case 721: UpdateBossCharge(); return true;
        case 730: UpdateDrift(); return true;
        case 740:
        case 741:
            StartFallIfUnsupported();
            if (AdvanceFrame()) SetAction(kActionStoryStand);
            if (EnteredSequence(1)) {
                SetAction(kActionStand);
                return true;
            }
            if (id == 740) {
                static constexpr int16_t kShots[4] = {3, 3, 4, 5};
                PortalVolley(kControlPortal, kShots[BattleLevel()]);
                if (EnteredFrame(0, 5)) ActionVar0() = 1;
            } else if (EnteredFrame(0, 6)) {
                static constexpr int16_t kVolley[4] = {45, 80, 115, 150};
                edgeVolleyTimer = kVolley[BattleLevel()];
                edgeVolleyCount = 0;
            }
            return true;
        case 750: UpdatePhaseChange(); return true;
        case 770:
            if (AdvanceFrame()) SetAction(kActionStoryStand);
            if (EnteredFrame(0, 4)) PhaseReset();
            return true;
        case 771:
            if (!zimora_steps::FadeOutToPhaseChange(*this) && AdvanceFrame())
                SetAction(kActionStoryStand);
            return true;
        case 794:
            if (AdvanceFrame()) SetAction(kActionStoryStand);
            if (EnteredFrame(0, 4)) {
                for (const float scale : {0.0f, 0.5f, 0.25f})
                    Spawn(kStoryGap, 0.0f, 0.0f, -1, {0.0f, scale, scale == 0.0f ? 1.0f : 4.0f});
                PlayCharacterSe(1);
            }
            if (EnteredFrame(0, 6)) {
                Spawn(kStoryGap, 0.0f, 0.0f, 1, {0.0f, 0.0f, 5.0f});
                PlayCharacterSe(5);
            }
            return true;
        case 795: StoryFallThenStand(); return true;
        case 797:
        case 798: {
            speedX = 2.5f;
            const bool left = id == 797;
            if (sequenceIndex == 1 && (left ? x >= 480.0f : x <= 800.0f)) {
                x = left ? 480.0f : 800.0f;
                ClearVelocity();
                SetAction(left ? kActionStand : kActionStoryStand);
                return true;
            }
            if (AdvanceFrame()) SetAction(left ? kActionStand : kActionStoryStand);
            return true;
        }
        default: return false;
    }
}

// The phase change of 750 and 770: her card's name and background stay
// up, her health is whole again and the control starts its routine anew.
void Zimora::PhaseReset() {
    phaseWon = 1;
    ShowFrontCardName(-1);
    ShowSpellBackground(2, -1);
    RestoreHealth();
    ControlState0() = ControlState1() = ControlState2() = ControlTimer() = 0;
    ControlStep() = 1;
    PlaySystemSe(23);
}

// 710: she hops and hangs at the top, throws a ring of twelve bullets every
// p ticks for 390 ticks (a second ring on some of them at higher levels),
// then drops.
void Zimora::UpdateRings() {
    const int16_t s = sequenceIndex;
    if (s >= 1 && s <= 3) {
        speedX *= 0.98f;
        ApplyGravity();
        if (ActionVar0() == 0 && speedY < 0.0f) {
            speedY = 0.0f;
            ActionVar0() = 1;
        }
    }
    if (s == 3) {
        speedY = std::max(speedY, 0.0f);
        if (ActionVar0() == 1) {
            if (ActionVar1() > 389) {
                NextSequence();
                gravity = 0.15f;
                return;
            }
            const int32_t level = BattleLevel();
            const int16_t period = level == 0 ? 90 : level == 3 ? 60 : 72;
            if (ActionVar1() % period == 0) {
                PlayCharacterSe(2);
                const int16_t ring = ActionVar2();
                auto throwRing = [this](int8_t f, float kind) {
                    for (int i = 0; i < 12; ++i) {
                        const float values[3] = {30.0f * static_cast<float>(i), 0.0f, kind};
                        SpawnObject(kRingBullet, x, y + 100.0f, f, 1, values, 3);
                    }
                };
                const auto turned = static_cast<int8_t>(-facing);
                throwRing(ring % 2 == 0 ? facing : turned, 0.0f);
                if (level == 1 ? ring % 3 == 0 : level >= 2 && ring % 2 == 0)
                    throwRing(ring % 4 == 0 ? facing : turned, 1.0f);
                ActionVar2() = static_cast<int16_t>(ring + 1);
            }
            ++ActionVar1();
        }
    } else if (s == 4) {
        ApplyGravity();
        if (HasLanded()) NextSequence();
    }
    if (AdvanceFrame()) SetAction(kActionStoryStand);
    if (EnteredSequence(1)) {
        speedX = static_cast<float>(static_cast<int32_t>(RandomInt(10)) - 5);
        speedY = 10.0f;
        gravity = 0.25f;
    }
}

// 720 and 721, the boss forms of the ground strike: the gaps open around
// her, then a slide to the opponent (720) or a dash at a drawn height
// (721), then the spinning fall; 720 also throws a spread of fountain
// bullets by level as the fall begins.
void Zimora::UpdateBossCharge() {
    const bool dash = actionId == 721;
    const int16_t s = sequenceIndex;
    if (s == 3) StartFallIfUnsupported();
    if (s == 2) {
        if (!dash && ActionVar4() == 0) {
            ActionVar4() = 1;
            BossSpread();
        }
        ApplyGravity();
        if (actionTicks % 12 == 0) PlaySystemSe(29);
        rotationZ -= 40.0f;
        SpinRearm();
        if (HasLanded()) {
            ResetParameters();
            Land();
            ClearVelocity();
            NextSequence();
        }
    }
    if (dash && s == 1 && frameIndex == 1) SpinRearm();
    if (AdvanceFrame()) SetAction(kActionStoryStand);
    auto release = [this](float last) {
        Spawn(kBossGap, 0.0f, 0.0f, -1, {0.0f, 0.5f, 4.0f});
        Spawn(kBossGap, 0.0f, 0.0f, -1, {0.0f, 0.25f, 4.0f});
        Spawn(kBossGap, 0.0f, -250.0f, 1, {0.0f, 0.25f, last});
        PlayCharacterSe(1);
    };
    if (sequenceIndex == 0) {
        if (EnteredFrame(0, 1)) {
            centreX = 0.0f;
            centreY = 135.0f;
            Spawn(kBossGap, 0.0f, 0.0f, -1, {0.0f, 0.0f, 1.0f});
            release(4.0f);
        }
        if (EnteredFrame(0, 5)) {
            Spawn(kBossGap, 0.0f, 0.0f, 1, {0.0f, 0.0f, 5.0f});
            PlayCharacterSe(5);
        }
        return;
    }
    if (sequenceIndex != 1) return;
    if (dash) {
        if (frameIndex != 0) return;
        if (EnteredFrame(1, 0)) {
            speedY = 0.0f;
            // A draw at the very top of the range counts as the highest.
            y = 200.0f * static_cast<float>(std::min(RandomInt(3), 2u));
            Spawn(kBossGap, 0.0f, 0.0f, 1, {0.0f, 0.0f, 6.0f});
        }
        if (frameTimer <= 10) speedX = 7.0f;
        if (frameTimer == 10) release(10.0f);
        return;
    }
    if (frameIndex == 0) {
        if (EnteredFrame(1, 0)) {
            const float ox = opponent ? opponent->x : x;
            speedX = (ox - x) * static_cast<float>(facing) / 60.0f;
            speedY = 0.0f;
            Spawn(kBossGap, 0.0f, 0.0f, 1, {0.0f, 0.0f, 6.0f});
        }
        if (frameTimer == 60) speedX = 0.0f;
        static constexpr int32_t kHold[4] = {90, 70, 70, 60};
        if (actionTicks >= kHold[BattleLevel()]) {
            NextFrame();
            speedX = 0.0f;
        }
    }
    if (EnteredFrame(1, 1)) {
        speedX = 6.0f;
        release(9.0f);
    }
}

// The fountain bullets of 720's fall: per bullet the angle, the speed and
// then the position are drawn.
void Zimora::BossSpread() {
    struct Spread {
        int count;
        uint32_t angleRange;
        float angleBase;
        uint32_t speedRange;
        float speedBase;
    };
    static constexpr Spread kSpreads[4] = {{0, 1, 0.0f, 1, 0.0f},
                                           {13, 60, -60.0f, 70, 5.0f},
                                           {18, 80, -50.0f, 80, 8.0f},
                                           {23, 100, -40.0f, 100, 10.0f}};
    const Spread& spread = kSpreads[BattleLevel()];
    for (int i = 0; i < spread.count; ++i) {
        const float a = spread.angleBase - static_cast<float>(RandomInt(spread.angleRange));
        const float v = 0.1f * static_cast<float>(RandomInt(spread.speedRange)) + spread.speedBase;
        const float px = x + 100.0f - static_cast<float>(RandomInt(200));
        const float values[3] = {a, v, 12.0f};
        SpawnObject(kBossGap, px, y, facing, 1, values, 3);
    }
}

// 730: she drifts to rest while the control's rain falls (its length set as
// sequence 1 begins), then lands into the story pose, or at the
// animation's end falls (704); the next drift waits 120..179 ticks.
void Zimora::UpdateDrift() {
    speedX *= 0.98f;
    speedY *= 0.98f;
    if (sequenceIndex == 1 && actionTicks > 119) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStoryFall);
        barrageDelay = static_cast<int16_t>(RandomInt(60) + 120);
    }
    if (EnteredSequence(1)) {
        static constexpr int16_t kRain[4] = {180, 210, 240, 270};
        rainTimer = kRain[BattleLevel()];
    }
    if (EnteredSequence(3) && GetGroundHeight() >= y) {
        ClearVelocity();
        SetAction(kActionStoryStand);
        barrageDelay = static_cast<int16_t>(RandomInt(60) + 120);
    }
}

// 750: she stands at the stage centre; after 60 ticks the phase resets and
// she fades in, then holds sequence 1 a minute before its sequence 2 (in
// which the control's ring beams come).
void Zimora::UpdatePhaseChange() {
    x = 640.0f;
    y = 200.0f;
    if (ActionVar0() == 0) {
        if (sequenceIndex == 0) SelectSequence(1);
        ++ActionVar1();
        if (ActionVar1() == 60) PhaseReset();
        if (ActionVar1() >= 60) {
            const int32_t a = Alpha() + 5;
            if (a > 250) {
                SetAlpha(255);
                ActionVar0() = 1;
                ActionVar1() = 0;
            } else {
                SetAlpha(static_cast<uint8_t>(a));
            }
        }
    } else if (ActionVar0() == 1) {
        ActionVar1() = static_cast<int16_t>(std::min(ActionVar1() + 1, 30000));
    }
    if (AdvanceFrame()) SetAction(kActionStand);
    if (EnteredFrame(1, 0) && ActionVar0() == 1 && ActionVar1() > 59) NextSequence();
}

}  // namespace dorna
