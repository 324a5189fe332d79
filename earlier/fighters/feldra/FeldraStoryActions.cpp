// Feldra's story and card-driven actions: the scripted dash, hop and
// knock-back (707..709), the barrages (710, 720), the shifts (725, 726), the
// leap to the centre and the spell phase it opens (730, 731), the phase
// start (770) and the entrances (795, 797, 798). All end in the story
// stand 700 but 797, which ends standing.
#include <algorithm>

#include "earlier/fighters/feldra/Feldra.h"
#include "engine/MathUtil.h"

namespace dorna {

bool Feldra::UpdateStoryAction() {
    switch (actionId) {
        case 707: Update707(); return true;
        case 708: Update708(); return true;
        case 709: Update709(); return true;
        case 710: Update710(); return true;
        case 720: Update720(); return true;
        case 725:
        case 726: UpdateShift(); return true;
        case 730: Update730(); return true;
        case 731: Update731(); return true;
        case 770:
            if (AdvanceFrame()) {
                SetAction(kActionStoryStand);
                return true;
            }
            if (FreshFrameOf(0, 7)) PhaseStart();
            return true;
        case 795:
            if (sequenceIndex == 0) StoryFallLands();
            if (AdvanceFrame()) SetAction(kActionStoryStand);
            return true;
        case 797:
        case 798: UpdateEntrance(); return true;
        default: return false;
    }
}

void Feldra::Update707() {
    if (speedX > 12.0f) speedX = std::max(speedX - 0.5f, 12.0f);
    if (sequenceIndex == 1) {
        DashDust(false);
        if (actionTicks > 30) {
            NextSequence();
            return;
        }
    }
    if (sequenceIndex == 2) BrakeToZero(0.5f);
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (FreshFrameOf(0, 3)) {
        speedX = 15.0f;
        DashBurst(80.0f, 80.0f, 80.0f, false);
    }
}

void Feldra::Update708() {
    if (!IsOnGround()) {
        DashDust(true);
        speedY -= 0.5f;
        if (speedY < 0.0f && y + speedY <= GetGroundHeight()) {
            speedY = 0.0f;
            y = GetGroundHeight();
            SelectSequence(2);
        }
    }
    if (sequenceIndex == 2) speedX = std::min(speedX + 2.0f, 0.0f);
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (Entered(1)) {
        speedX = -14.0f;
        speedY = 4.0f;
        DashBurst(0.0f, 80.0f, 80.0f, true);
    }
}

void Feldra::Update709() {
    switch (sequenceIndex) {
        case 0:
            ApplyGravity();
            // On the ground and not rising counts as landed: the story fall
            // lands into this action with its motion and pull cleared, and
            // would wait here for a fall that never comes.
            if (speedY <= 0.0f && y + speedY <= GetGroundHeight()) {
                NextSequence();
                y = GetGroundHeight();
                speedY = 0.0f;
                return;
            }
            break;
        case 1:
            speedX -= 0.75f;
            if (speedX <= 0.0f) {
                speedX = 0.0f;
                if (++ActionVar0() > 1) {
                    NextSequence();
                    speedX = -5.0f;
                    speedY = 5.0f;
                    return;
                }
            }
            break;
        case 2:
        case 3:
            speedY -= 0.25f;
            if (speedY < 0.0f && y + speedY <= GetGroundHeight()) {
                ClearVelocity();
                y = GetGroundHeight();
                NextSequence();
                return;
            }
            break;
        default: break;
    }
    if (AdvanceFrame()) SetAction(kActionStoryStand);
}

void Feldra::Update710() {
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (Entered(1)) {
        Spawn(900, Ahead(50.0f), y + 170.0f, {0.0f, 0.0f, 4.0f});
        Spawn(900, Ahead(50.0f), y + 170.0f, {0.0f, 0.0f, 5.0f});
    }
    if (sequenceIndex != 1) return;
    const int32_t level = BattleLevel();
    const int32_t t = actionTicks;
    const bool ring = t == 0 || (level >= 2 && t == 60) || (level == 3 && t == 120);
    if (ring) {
        const float r = RandomFloat(360);
        for (int k = 0; k < 9; ++k) {
            Spawn(900, Ahead(300.0f * CosDeg(60.0f * static_cast<float>(k)) + 50.0f),
                  y + 170.0f + 300.0f * SinDeg(static_cast<float>(k - 6)),
                  {r + 40.0f * static_cast<float>(k), 700.0f, 0.0f});
            if (level <= 1) PlayCharacterSe(13);
        }
        if (level >= 2) PlayCharacterSe(13);
    }
    static constexpr int32_t kEnd[4] = {89, 119, 149, 179};
    if (t > kEnd[level]) NextSequence();
}

void Feldra::Update720() {
    const int32_t level = BattleLevel();
    const int16_t s = sequenceIndex;
    if (s == 0 && frameIndex == 2) {
        if (frameTimer == 0 && actionTicks >= 0 && FreshFrame(2)) {
            speedY = 2.0f + RandomFloat(13);
            gravity = 0.25f;
        } else if (speedY > 0.0f) {
            speedY = std::max(speedY - gravity, 1.0f);
        }
    }
    if (s == 2 || s == 3) {
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(4);
            Land();
        }
    }
    if (s == 1) {
        if (actionTicks == 0) ClearVelocity();
        static constexpr int32_t kEvery[4] = {20, 15, 10, 5};
        static constexpr float kStep[4] = {20.0f, 15.0f, 12.0f, 10.0f};
        if (actionTicks == 0) ActionFloat1() = RandomFloat(360);
        if (actionTicks % kEvery[level] == 0 && ActionFloat0() <= 100.0f) {
            PlayCharacterSe(10);
            const float a = ActionFloat0() * kStep[level] + ActionFloat1();
            Spawn(901, x, y + 120.0f, {a, 6.0f, 0.0f});
            Spawn(901, x, y + 120.0f, {a, 6.0f, 5.0f});
            ActionFloat0() += 1.0f;
        }
        if (actionTicks >= 210) {
            NextSequence();
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (Entered(3)) {
        if (IsOnGround())
            SetAction(kActionStoryStand);
        else
            gravity = 0.2f;
    }
}

void Feldra::UpdateShift() {
    if (sequenceIndex == 1) SetAlpha(static_cast<uint8_t>(std::max(Alpha() - 6, 0)));
    if (sequenceIndex == 3) SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 6, 255)));
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (Entered(1)) PlayCharacterSe(55);
    if (Entered(3)) {
        const float d = 250.0f + RandomFloat(300);
        x += actionId == 725 ? d : -d;
        PlayCharacterSe(55);
    }
}

void Feldra::Update730() {
    if (sequenceIndex >= 1) {
        ApplyGravity();
        if (++ActionVar0() >= 60) {
            ClearVelocity();
            SetAction(731);
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (Entered(1)) {
        facing = -1;
        speedX = -(640.0f - x) / 60.0f;
        speedY = 18.5f;
        gravity = 0.5f;
    }
}

// The start of a card-driven phase: the card's name and background without
// end, full health, the control back to its first step.
void Feldra::PhaseStart() {
    phaseWon = 1;
    RestartCardScript(2);
}

void Feldra::Update731() {
    x = 640.0f;
    if (sequenceIndex == 0 && frameIndex <= 2 && actionTicks % 5 == 0) {
        const float a = RandomFloat(360);
        const float d = 50.0f + RandomFloat(250);
        Spawn(922, Ahead(d * CosDeg(-a)), y + 100.0f + d * SinDeg(-a), {a, d, 3.0f}, -1);
    }
    if (sequenceIndex == 1 && actionTicks > 119) {
        NextSequence();
        return;
    }
    if (sequenceIndex == 2) {
        y = ActionFloat1() + ActionFloat2() * SinDeg(3.0f * static_cast<float>(actionTicks));
        ActionFloat2() = std::min(ActionFloat2() + 0.1f, 60.0f);
    }
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (FreshFrameOf(0, 2)) {
        Spawn(922, x, y + 100.0f, {0.0f, 0.0f, 2.0f}, -1);
        PlayCharacterSe(18);
    }
    if (Entered(1)) {
        PhaseStart();
        Spawn(922, x, y + 100.0f, {0.0f, 0.0f, 4.0f}, 1);
        Spawn(922, x, y, {0.0f, 0.0f, 0.0f}, -1);
        PlayCharacterSe(17);
    }
}

void Feldra::UpdateEntrance() {
    const bool falling = sequenceIndex <= 1;
    if (falling) ApplyGravity();
    if (falling && HasLanded()) {
        SelectSequence(2);
        PlaySystemSe(30);
        y = GetGroundHeight();
        speedY = 0.0f;
    }
    if (actionId == 798 && sequenceIndex == 2) {
        speedX -= 0.75f;
        if (speedX < 0.0f) {
            speedX = 0.0f;
            x = 800.0f;
        }
        if (x < 800.0f) x = 800.0f;
    }
    if (AdvanceFrame()) SetAction(actionId == 797 ? kActionStand : kActionStoryStand);
}

}  // namespace dorna
