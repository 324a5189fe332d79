// Kessin's spell cards 600..607 and the system-card actions 695 and 696.
#include <algorithm>

#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/kessin/Kessin.h"
#include "engine/MathUtil.h"

namespace dorna {

using content::In;

namespace {

constexpr int16_t kSpellHit = 850, kRider601 = 851, kFlash602 = 852, kCut603 = 853;
constexpr int16_t kRider604 = 854, kFlash605 = 855, kCut606 = 856, kStorm607 = 857;
constexpr int16_t kStretchStrike = 821;

// The layer of a piece sent at angle a: in front for 0..180, else behind.
int8_t LayerOf(float a) { return a >= 0.0f && a <= 180.0f ? 1 : -1; }

}  // namespace

bool Kessin::StartSpellAction() {
    switch (actionId) {
        case 600:
        case 603:
        case 601:
        case 604:
            Arm(actionId == 601 ? 5 : actionId == 604 ? 6 : 1);
            ClearVelocity();
            ActionCounter1() = 0;
            return true;
        case 602:
        case 605:
        case 606:
        case 607:
            contactState = 0;
            ClearVelocity();
            ActionCounter1() = 0;
            return true;
        default: return false;
    }
}

bool Kessin::UpdateSpellAction() {
    const int16_t id = actionId;
    if (In(id, 600, 607)) ShowSpellBackground(3, 2);
    switch (id) {
        case 600:
        case 606: UpdateLunge(); return true;
        case 601: UpdateMultiHit(kRider601, 52); return true;
        case 604: UpdateMultiHit(kRider604, 53); return true;
        case 602: UpdateMirrorSpell(39); return true;
        case 605: UpdateMirrorSpell(15); return true;
        case 603: UpdateBarrage(); return true;
        case 607: UpdateStorm(); return true;
        case 695: UpdateQuake(); return true;
        case 696:
            StartFallIfUnsupported();
            if (sequenceIndex == 0 && frameIndex >= 5) speedX = std::max(speedX - 2.0f, 0.0f);
            if (AdvanceFrame() || EnteredSequence(1)) {
                SetAction(kActionStand);
                return true;
            }
            if (EnteredFrame(0, 4)) speedX = 20.0f;
            if (EnteredFrame(0, 5)) PlaySystemSe(29);
            return true;
        default: return false;
    }
}

// ---- Recurring pieces -------------------------------------------------------------

// The declaration: the opponent frozen for 40 updates, the front card
// spent, the weather forecast moved on.
void Kessin::Declare(float dx, float dy) {
    timeStopRequest = 40;
    PlaySystemSe(23);
    Effect(115, dx, dy);
    UseHandCard(0, 0, 60);
    AdvanceWeatherForecast();
}

// The lunge's sprite stretches in frame 7 of sequence 0 ...
void Kessin::Stretch() {
    if (sequenceIndex != 0 || frameIndex != 7) return;
    scaleX = std::min(scaleX + 0.2f, 3.0f);
    scaleY = std::max(scaleY - 0.2f, 0.0f);
}

// ... and comes back in frame 9, the speed running down from there.
void Kessin::Restore() {
    if (sequenceIndex != 0) return;
    if (frameIndex == 9) {
        scaleX = std::max(scaleX - 0.2f, 1.0f);
        scaleY = std::min(scaleY + 0.2f, 1.0f);
    }
    if (frameIndex >= 9) speedX = std::max(speedX - 1.0f, 0.0f);
    if (EnteredFrame(10)) ResetParameters();
}

void Kessin::FanOf821() {
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i * 45) + 22.5f + RandomFloat(18);
        const int8_t l = LayerOf(a);
        Spawn(kStretchStrike, l == 1 ? 150.0f : 175.0f, 0.0f, {a, 20.0f, 2.0f}, l);
    }
}

// ---- Spell cards ------------------------------------------------------------------

// 600 and 606: the lunge. 600 leaves a hit effect when it hits and skips to
// its recovery on any other contact; 606 cuts the air around Kessin while
// it flies.
void Kessin::UpdateLunge() {
    const bool lunging = sequenceIndex == 0 && In(frameIndex, 7, 10);
    if (!lunging) StartFallIfUnsupported();
    if (actionId == 600 && ActionCounter1() == 0 && contactState != 0) {
        ActionCounter1() = 1;
        if (contactState == 1) {
            Spawn(kSpellHit, 0.0f, 100.0f, {0.0f, 0.0f, 0.0f});
            PlayCharacterSe(51);
        } else {
            SetFrame(9);
            speedX = 25.0f;
            return;
        }
    }
    if (actionId == 606 && lunging) {
        if (ActionCounter1() % 2 == 0) {
            const float a = 10.0f - RandomFloat(45);
            const float sy = y + 20.0f - RandomFloat(40);
            const float sx = x + RandomFloat(100) - 50.0f;
            SpawnAbs(kCut606, sx, sy, {a, 0.0f, 2.0f}, sy <= y ? 1 : -1);
            SpawnAbs(kCut606, x, y, {0.0f, 45.0f, 5.0f});
        }
        ++ActionCounter1();
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (sequenceIndex != 0) return;
    if (EnteredFrame(5)) Declare(20.0f, 107.0f);
    if (EnteredFrame(7)) {
        speedX = 30.0f;
        Effect(128, 200.0f, 0.0f, -1);
        centreX = 35.0f;
        centreY = 70.0f;
        PlayCharacterSe(actionId == 600 ? 50 : 9);
    }
    if (EnteredFrame(9)) speedX = 25.0f;
    Stretch();
    Restore();
}

// 601 and 604: a strike that rides on Kessin and hits every second update
// of contact, and a fan of stretching strikes.
void Kessin::UpdateMultiHit(int16_t object, int32_t voice) {
    StartFallIfUnsupported();
    if (contactState != 0 && remainingHits > 0 && ++ActionCounter1() > 1) {
        ActionCounter1() = 0;
        contactState = 0;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (sequenceIndex != 0 || frameTimer != 0) return;
    switch (frameIndex) {
        case 2: Declare(63.0f, 87.0f); break;
        case 3: Spawn(object, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f}); break;
        case 10: PlayCharacterSe(voice); break;
        case 11: FanOf821(); break;
        default: break;
    }
}

// 602 and 605: the companion mirrors Kessin for 240 or 600 updates after
// the flashes of sequence 3 (602 also holds Kessin's card gauge).
void Kessin::UpdateMirrorSpell(int32_t hold) {
    StartFallIfUnsupported();
    if (sequenceIndex == 1 && actionTicks > hold) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1)) {
        Declare(0.0f, 100.0f);
        PlayCharacterSe(54);
    }
    if (!EnteredSequence(3)) return;
    const int8_t back = static_cast<int8_t>(-facing);
    if (actionId == 602) {
        mimicTimer = 240;
        mimicStopsCardGain = 1;
        Spawn(kFlash602, 0.0f, 100.0f, {0.0f, 0.0f, 0.0f});
        Spawn(kFlash602, 0.0f, 100.0f, {RandomFloat(360), 0.0f, 1.0f});
        Spawn(kFlash602, 0.0f, 100.0f, {RandomFloat(360), 0.0f, 1.0f}, 1, back);
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i * 60 + 30);
            Spawn(kStretchStrike, 0.0f, 0.0f, {a, 15.0f, 2.0f}, LayerOf(a));
        }
        return;
    }
    mimicTimer = 600;
    Spawn(kFlash605, 0.0f, 100.0f, {0.0f, 0.0f, 0.0f});
    Spawn(kFlash605, 0.0f, 100.0f, {RandomFloat(600), 0.0f, 1.0f});
    Spawn(kFlash605, 0.0f, 100.0f, {RandomFloat(360), 0.0f, 1.0f}, 1, back);
    for (int i = 0; i < 6; ++i) Spawn(kFlash605, 0.0f, 100.0f, {RandomFloat(360), 0.0f, 2.0f});
}

// 603: a lunge that, when it hits, puts Kessin on the opponent and cuts
// around it sixteen times, then rises and lands.
void Kessin::UpdateBarrage() {
    const int16_t s = sequenceIndex;
    if (s == 5 || (s == 0 && !In(frameIndex, 7, 9))) StartFallIfUnsupported();
    if (s == 0) {
        if (contactState == 1) {
            Spawn(kCut603, 0.0f, 100.0f, {0.0f, 0.0f, 0.0f});
            ClearVelocity();
            NextSequence();
            if (opponent) x = opponent->x;
            ResetParameters();
            contactState = 0;
            return;
        }
        if (frameIndex <= 8 && contactState != 0) {
            SetFrame(9);
            speedX = 25.0f;
            return;
        }
        if (!In(frameIndex, 7, 10)) StartFallIfUnsupported();
    }
    if (s == 3 || s == 4) {
        if (s == 4 || frameIndex >= 3) speedY -= 1.0f;
        if (HasLanded()) {
            ClearVelocity();
            Land();
            SelectSequence(5);
            return;
        }
    }
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    switch (sequenceIndex) {
        case 0:
            if (EnteredFrame(5)) Declare(20.0f, 107.0f);
            if (EnteredFrame(7)) {
                speedX = 40.0f;
                Effect(128, 200.0f, 0.0f, -1);
                centreX = 35.0f;
                centreY = 70.0f;
            }
            if (EnteredFrame(9)) speedX = 25.0f;
            Stretch();
            Restore();
            break;
        case 2: {
            if (ActionCounter1() <= 15 && actionTicks % 5 == 0 && opponent) {
                static constexpr float kAngles[8] = {0, 180, 90, 270, 45, 225, 135, 315};
                const float a = kAngles[ActionCounter1() % 8];
                const float ox = opponent->x;
                const float oy = opponent->y + 100.0f;
                const float f = static_cast<float>(facing);
                SpawnAbs(kCut603, ox, oy, {0.0f, 0.0f, 2.0f});
                SpawnAbs(kCut603, ox + f * (200.0f * SinDeg(a) - 150.0f * CosDeg(a)),
                         oy + 200.0f * CosDeg(a) + 150.0f * SinDeg(a), {a, 0.0f, 1.0f});
                SpawnAbs(kCut603, ox + f * 250.0f * SinDeg(a), oy + 250.0f * CosDeg(a),
                         {a, 0.0f, 3.0f});
                ++ActionCounter1();
            }
            if (ActionCounter1() > 15) NextSequence();
            break;
        }
        case 3:
            if (EnteredFrame(1)) {
                remainingHits = 1;
                contactState = 0;
                speedX = 0.0f;
                speedY = 60.0f;
            }
            if (contactState == 1) {
                Spawn(kCut603, 0.0f, 100.0f, {-90.0f, 0.0f, 0.0f});
                contactState = 0;
                remainingHits = 0;
            }
            break;
        default: break;
    }
}

void Kessin::UpdateStorm() {
    StartFallIfUnsupported();
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 3)) Declare(0.0f, 90.0f);
    if (EnteredFrame(0, 6)) {
        Spawn(kStorm607, 50.0f, -20.0f, {0.0f, 0.0f, 0.0f});
        PlayCharacterSe(55);
        ShakeCamera(10.0f);
    }
}

// The system card 695: a burst of effects about Kessin.
void Kessin::UpdateQuake() {
    StartFallIfUnsupported();
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!EnteredFrame(0, 5)) return;
    PlaySystemSe(55);
    for (int i = 0; i < 3; ++i) Effect(140, 0.0f, 100.0f);
    Effect(141, 0.0f, 100.0f, -1);
    Effect(142, 0.0f, 0.0f, -1);
}

}  // namespace dorna
