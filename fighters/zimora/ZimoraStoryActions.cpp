// Zimora's story actions (700..798): the starts she gives the shared story
// moves, and her own story attacks, declarations and entrances.
#include <algorithm>

#include "common/fighters/zimora/ZimoraSteps.h"
#include "engine/MathUtil.h"
#include "fighters/zimora/Zimora.h"

namespace {

constexpr int16_t kStoryGap = 899;
constexpr int16_t kBlade = 900;
constexpr int16_t kRisingGap = 910;
constexpr int16_t kStoryOrbit = 930;

}  // namespace

bool Zimora::StartStoryAction() {
    switch (actionId) {
        case 700:
        case 701:
            ActionFlag() = ActionCounter() = 0;
            StartInPlace(1);
            gravity = 0.25f;
            return true;
        case 708:
        case 710:
            ActionFlag() = ActionCounter() = ActionCounter2() = 0;
            if (actionId == 708) contactState = 1;
            ClearVelocity();
            return true;
        case 720:
        case 721:
            ClearVelocity();
            ActionFlag() = 0;
            actionWork5 = 0;
            if (actionId == 721) keepMomentum = 0;
            contactState = 0;
            ArmHits(actionId == 720 ? 1 : 10);
            return true;
        case 730:
            ActionFlag() = 0;
            actionWork5 = 0;
            contactState = 0;
            return true;
        case 740:
        case 741:
        case 750: StartStoryStrikes(); return true;
        case 797:
        case 798:
            ClearVelocity();
            SpawnObjectWith(kStoryGap, actionId == 797 ? 360.0f : 920.0f, 100.0f, facing, -1,
                            {0.0f, 0.0f, 0.0f}, 3);
            ActionFlag() = 0;
            PlayCharacterSe(1);
            return true;
        default: return false;
    }
}

bool Zimora::UpdateStoryAction() {
    const int16_t id = actionId;
    switch (id) {
        case 710: UpdateRingBarrage710(); return true;
        case 730: UpdateBarrageStance730(); return true;
        case 750: UpdateEntrance750(); return true;
        case 720:
        case 721: UpdateRisingGap(); return true;
        case 740:
        case 741:
            if (StartFallIfUnsupported()) return true;
            if (AdvanceInto(700)) return true;
            if (EnteredSequence(1)) {
                SetAction(0);
                return true;
            }
            if (id == 740) {
                if (EnteredFrame(0, 5)) ActionFlag() = 1;
                static constexpr int32_t kMost[4] = {3, 3, 4, 5};
                RiftStrikes(kStoryOrbit, kMost[MatchLevel()]);
            } else if (EnteredFrame(0, 6)) {
                static constexpr int16_t kWave[4] = {45, 80, 115, 150};
                storyWaveTimer = kWave[MatchLevel()];
                storyWaveIndex = 0;
            }
            return true;
        case 770: StoryDeclarationStep(4); return true;
        case 771:
            if (!zimora_steps::FadeOutToPhaseChange(*this)) AdvanceInto(700);
            return true;
        case 794:
            if (AdvanceInto(700)) return true;
            if (EnteredFrame(0, 4)) {
                Spawn(kStoryGap, 0.0f, 0.0f, -1, {0.0f, 0.0f, 1.0f});
                Spawn(kStoryGap, 0.0f, 0.0f, -1, {0.0f, 0.5f, 4.0f});
                Spawn(kStoryGap, 0.0f, 0.0f, -1, {0.0f, 0.25f, 4.0f});
                PlayCharacterSe(1);
            }
            if (EnteredFrame(0, 6)) {
                Spawn(kStoryGap, 0.0f, 0.0f, 1, {0.0f, 0.0f, 5.0f});
                PlayCharacterSe(5);
            }
            return true;
        case 795: StoryDropStep(true, true); return true;
        case 797:
        case 798: {
            speedX = 2.5f;
            if (sequenceIndex == 1) {
                const bool there = id == 797 ? x >= 480.0f : x <= 800.0f;
                if (there) {
                    x = id == 797 ? 480.0f : 800.0f;
                    ClearVelocity();
                    SetAction(id == 797 ? 0 : 700);
                    return true;
                }
            }
            AdvanceInto(id == 797 ? 0 : 700);
            return true;
        }
        default: return false;
    }
}

// 710: a hop that hangs in the air, a ring of twelve blades every P updates
// (90, 72, 72, 60 by level) for 390 updates, at higher levels a second ring
// of the widening kind, then the drop.
void Zimora::UpdateRingBarrage710() {
    const int16_t s = sequenceIndex;
    if (s >= 1 && s <= 3) {
        speedX *= 0.98f;
        speedY -= gravity;
        if (ActionFlag() == 0 && speedY < 0.0f) {
            speedY = 0.0f;
            ActionFlag() = 1;
        }
    }
    if (s == 3) {
        speedY = std::max(speedY, 0.0f);
        if (ActionFlag() == 1) {
            if (ActionCounter() > 389) {
                if (NextSequence()) SetAction(700);
                gravity = 0.15f;
                return;
            }
            const int32_t level = MatchLevel();
            const int32_t period = level == 0 ? 90 : level == 3 ? 60 : 72;
            if (ActionCounter() % period == 0) {
                PlayCharacterSe(2);
                const int16_t fired = ActionCounter2();
                const auto ring = [this](float kind, bool own) {
                    const int8_t f = own ? facing : static_cast<int8_t>(-facing);
                    for (int32_t i = 0; i < 12; ++i)
                        SpawnObjectWith(kBlade, x, y + 100.0f, f, 1,
                                        {30.0f * static_cast<float>(i), 0.0f, kind}, 3);
                };
                ring(0.0f, fired % 2 == 0);
                const bool second = level == 1 ? fired % 3 == 0 : level >= 2 && fired % 2 == 0;
                if (second) ring(1.0f, fired % 4 == 0);
                ++ActionCounter2();
            }
            ++ActionCounter();
        }
    } else if (s == 4) {
        speedY -= gravity;
        if (HasLanded()) {
            SettleOnGround();
            if (NextSequence()) SetAction(700);
            return;
        }
    }
    if (AdvanceInto(700)) return;
    if (EnteredSequence(1)) {
        speedX = static_cast<float>(static_cast<int32_t>(RandomInt(10)) - 5);
        speedY = 10.0f;
        gravity = 0.25f;
    }
}

// 730: she drifts to rest while the control's barrage runs (its length set
// as sequence 1 begins), then lands into the story pose or, at the
// animation's end, the shared story move 704; either way the next story
// attack waits 120..179 updates.
void Zimora::UpdateBarrageStance730() {
    ScaleVelocity(0.98f);
    if (sequenceIndex == 1 && actionTicks >= 120) {
        NextSequence();
        return;
    }
    if (AdvanceInto(704)) {
        storyAttackTimer = static_cast<int16_t>(120 + RandomInt(60));
        return;
    }
    if (EnteredSequence(1)) {
        static constexpr int16_t kBarrage[4] = {180, 210, 240, 270};
        storyBarrageTimer = kBarrage[MatchLevel()];
    }
    if (EnteredSequence(3) && y <= GetGroundHeight()) {
        ClearVelocity();
        SetAction(700);
        storyAttackTimer = static_cast<int16_t>(120 + RandomInt(60));
    }
}

// 750: she stands at the stage centre; after 60 updates she declares and
// fades in, then holds sequence 1 a minute before its sequence 2 (in which
// the control's ring beams come).
void Zimora::UpdateEntrance750() {
    x = 640.0f;
    y = 200.0f;
    if (ActionFlag() == 0) {
        if (sequenceIndex == 0) SelectSequence(1);
        ++ActionCounter();
        if (ActionCounter() == 60) DeclareStoryCard();
        if (ActionCounter() >= 60) {
            const int32_t a = Alpha() + 5;
            SetAlpha(static_cast<uint8_t>(std::min(a, 255)));
            if (a >= 255) {
                ActionFlag() = 1;
                ActionCounter() = 0;
            }
        }
    } else if (ActionFlag() == 1) {
        if (ActionCounter() < 30000) ++ActionCounter();
        if (EnteredFrame(1, 0) && ActionCounter() > 59) {
            NextSequence();
            return;
        }
    }
    AdvanceInto(0);
}

// 720 and 721, the story forms of the rising gap: the gaps open around her,
// a long slide (720) or a dash at a drawn height (721) with its dash gaps,
// then the fall with, for 720, a shower of debris by level.
void Zimora::UpdateRisingGap() {
    const int16_t id = actionId;
    const int16_t s = sequenceIndex;
    if (s == 3 && StartFallIfUnsupported()) return;
    if (s == 2) {
        if (id == 720 && actionWork5 == 0) {
            actionWork5 = 1;
            const int32_t level = MatchLevel();
            static constexpr int32_t kCount[4] = {0, 13, 18, 23};
            static constexpr uint32_t kAngle[4] = {0, 60, 80, 100}, kSpeed[4] = {0, 70, 80, 100};
            static constexpr float kAngleBase[4] = {0.0f, 60.0f, 50.0f, 40.0f};
            static constexpr float kSpeedBase[4] = {0.0f, 5.0f, 8.0f, 10.0f};
            for (int32_t i = 0; i < kCount[level]; ++i) {
                const float px = x + 100.0f - RandomFloat(200);
                const float a = -RandomFloat(kAngle[level]) - kAngleBase[level];
                const float v = RandomFloat(kSpeed[level]) * 0.1f + kSpeedBase[level];
                SpawnObjectWith(kRisingGap, px, y, facing, 1, {a, v, 12.0f}, 3);
            }
        }
        speedY -= gravity;
        if (actionTicks % 12 == 0) PlaySystemSe(29);
        rotationZ -= 40.0f;
        if (actionTicks % 6 == 0) {
            contactState = 0;
            ArmHits(1);
        }
        if (HasLanded()) {
            SettleOnGround();
            rotationZ = 0.0f;
            if (NextSequence()) SetAction(700);
            return;
        }
    }
    if (id == 721 && s == 1 && frameIndex == 1 && actionTicks % 6 == 0) {
        contactState = 0;
        ArmHits(1);
    }
    if (AdvanceInto(700)) return;
    const auto dashGaps = [this](float last) {
        Spawn(kRisingGap, 0.0f, 0.0f, -1, {0.0f, 0.5f, 4.0f});
        Spawn(kRisingGap, 0.0f, 0.0f, -1, {0.0f, 0.25f, 4.0f});
        Spawn(kRisingGap, 0.0f, -250.0f, 1, {0.0f, 0.25f, last});
        PlayCharacterSe(1);
    };
    if (EnteredFrame(0, 1)) {
        centreX = 0.0f;
        centreY = 135.0f;
        Spawn(kRisingGap, 0.0f, 0.0f, -1, {0.0f, 0.0f, 1.0f});
        Spawn(kRisingGap, 0.0f, 0.0f, -1, {0.0f, 0.5f, 4.0f});
        Spawn(kRisingGap, 0.0f, 0.0f, -1, {0.0f, 0.25f, 4.0f});
        PlayCharacterSe(1);
    }
    if (EnteredFrame(0, 5)) {
        Spawn(kRisingGap, 0.0f, 0.0f, 1, {0.0f, 0.0f, 5.0f});
        PlayCharacterSe(5);
    }
    if (s != 1) return;
    if (id == 720) {
        if (EnteredSequence(1)) speedX = 30.0f;
        if (frameIndex == 0) {
            if (EnteredFrame(1, 0)) {
                const float ox = target ? target->x : x;
                speedX = (ox - x) * static_cast<float>(facing) / 60.0f;
                speedY = 0.0f;
                Spawn(kRisingGap, 0.0f, 0.0f, 1, {0.0f, 0.0f, 6.0f});
            }
            if (frameTimer == 60) speedX = 0.0f;
            static constexpr int32_t kHold[4] = {90, 70, 70, 60};
            if (actionTicks >= kHold[MatchLevel()]) {
                NextFrame();
                speedX = 0.0f;
            }
        }
        if (EnteredFrame(1, 1)) {
            speedX = 6.0f;
            dashGaps(9.0f);
        }
        return;
    }
    if (frameIndex != 0) return;
    if (EnteredFrame(1, 0)) {
        speedY = 0.0f;
        const uint32_t r = std::min(RandomInt(3), 2u);
        y = 200.0f * static_cast<float>(r);
        Spawn(kRisingGap, 0.0f, 0.0f, 1, {0.0f, 0.0f, 6.0f});
    }
    if (frameTimer <= 10) speedX = 7.0f;
    if (frameTimer == 10) dashGaps(10.0f);
}
