// Pirra's spell cards 600..606, 611, 612, 661 and 662, the card actions 695
// and 696, and the story actions the card-driven control and the story
// scripts start (710..798).
#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/battle/Environment.h"
#include "common/fighters/pirra/PirraSteps.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/fighters/pirra/Pirra.h"

namespace dorna {

using pirra::Roll;

bool Pirra::StartCardOrStory() {
    const int16_t id = actionId;
    switch (id) {
        case 600:
        case 601:
        case 602:
        case 604:
        case 605:
        case 611:
        case 661:
            ActionCounter() = ActionCounter2() = 0;
            contactState = 1;
            ClearVelocity();
            return true;
        case 603:
            contactState = 0;
            ClearVelocity();
            gravity = 0.0f;
            ActionCounter() = ActionCounter2() = ActionCounter4() = ActionCounter5() = 0;
            return true;
        case 606:
            ActionCounter() = ActionCounter2() = ActionCounter3() = ActionCounter4() = 0;
            ActionCounter5() = 0;
            ActionValue() = 0.0f;
            contactState = 0;
            remainingHits = 1;
            ClearVelocity();
            return true;
        case 612:
        case 662:
            ClearVelocity();
            contactState = 0;
            keepMomentum = 0;
            ActionCounter() = 0;
            remainingHits = 1;
            return true;
        case 710:
        case 720:
        case 721:
        case 730:
            ActionCounter() = ActionCounter2() = ActionCounter3() = 0;
            ClearVelocity();
            return true;
        case 740:
            ActionCounter() = ActionCounter2() = ActionCounter3() = ActionCounter4() = 0;
            ActionCounter5() = 0;
            std::fill(std::begin(workFloats), std::end(workFloats), 0.0f);
            FlightAngle() = 0.0f;
            ClearVelocity();
            return true;
        default: return pirra_steps::StartStoryEntrance(*this, ActionCounter());
    }
}

bool Pirra::UpdateSpellCard() {
    switch (actionId) {
        case 600:
        case 601:
        case 602:
        case 605: UpdateCard600(); return true;
        case 603: UpdateCard603(); return true;
        case 604: UpdateVolley604(); return true;
        case 606: UpdateGrab606(); return true;
        case 611:
        case 661: UpdateCloakCard611(); return true;
        case 612:
        case 662: UpdateRush612(); return true;
        case 695:
        case 696:
            StartFallIfUnsupported();
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return true;
            }
            if (actionId == 695 && FreshFrameOf(0, 7)) {
                PlaySystemSe(55);
                for (int i = 0; i < 3; ++i) Effect(140, 0.0f, 100.0f, facing, 1);
                Effect(141, 0.0f, 100.0f, facing, -1);
                Effect(142, 0.0f, 0.0f, facing, -1);
            }
            if (actionId == 696 && FreshFrameOf(0, 3)) PlaySystemSe(29);
            return true;
        default: return false;
    }
}

// The ground cards 200, 201, 202 and 205: a declaration at frame 3, the
// object at frame 6 and a held sequence 1 (and 2 for 201).
void Pirra::UpdateCard600() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    ShowSpellBackground(2, 2);
    if (sequenceIndex == 1) {
        if (id == 601) Environment::ShakeCamera(5.0f);
        if (id == 602) Environment::ShakeCamera(2.0f);
        const int16_t hold = id == 600 ? 60 : id == 601 ? 90 : id == 602 ? 30 : 32767;
        if (actionTicks > hold) {
            NextSequence();
            return;
        }
    } else if (sequenceIndex == 2 && id == 601 && actionTicks > 60) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        if (id == 602) ShowSpellBackground(2, 240);
        if (id == 605) ShowSpellBackground(2, 60);
        return;
    }
    if (FreshFrameOf(0, 3)) Declare(44.0f, 138.0f);
    if (!FreshFrameOf(0, 6)) return;
    switch (id) {
        case 600:
            Spawn(850, 80.0f, 0.0f, {});
            PlayCharacterSe(9);
            break;
        case 601:
            Spawn(851, 0.0f, 0.0f, {});
            PlayCharacterSe(10);
            break;
        case 602:
            Spawn(852, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
            PlayCharacterSe(11);
            break;
        default:
            Spawn(855, 0.0f, 100.0f, {});
            PlayCharacterSe(12);
            break;
    }
}

void Pirra::UpdateCard603() {
    ShowSpellBackground(2, 2);
    if (sequenceIndex == 1 && actionTicks > 39) {
        NextSequence();
        return;
    }
    if (sequenceIndex >= 2) {
        ApplyGravity();
        if (LandInto(kActionLand)) return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionFall);
        return;
    }
    if (FreshSequence(1)) Declare(0.0f, 120.0f);
    if (FreshSequence(3)) {
        PlayCharacterSe(24);
        Spawn(853, 0.0f, 0.0f, {0.0f, 0.0f, 8.0f});
        for (int i = 0; i < 4; ++i) {
            const float a = 60.0f + Roll(60);
            Spawn(853, 0.0f, 0.0f, {a, 15.0f + Roll(10), 4.0f});
        }
        for (int i = 0; i < 8; ++i) {
            const float a = 40.0f + Roll(100);
            Spawn(853, 0.0f, 0.0f, {a, 5.0f + Roll(15), 6.0f});
        }
        Launch(0.0f, 17.5f, 0.5f);
    }
    if (FreshFrameOf(0, 5)) {
        PlayCharacterSe(6);
        Spawn(853, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
    }
}

void Pirra::UpdateVolley604() {
    StartFallIfUnsupported();
    if (AdvanceFrame() || FreshSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 2)) Declare(8.0f, 176.0f);
    if (FreshFrameOf(0, 5)) ActionCounter() = 1;
    if (ActionCounter() <= 0) return;
    const int16_t n = ActionCounter();
    if (n == 1 || n == 6 || n == 11) {
        const float a = n == 1 ? 30.0f : n == 6 ? 45.0f : 60.0f;
        PlayCharacterSe(2);
        Spawn(854, 116.0f, 105.0f, {a, -4.0f, 0.0f});
        Spawn(854, 116.0f, 105.0f, {-a, 4.0f, 0.0f});
    }
    ActionCounter() = static_cast<int16_t>(std::min(n + 1, 32767));
}

void Pirra::UpdateGrab606() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 4 || s == 9) StartFallIfUnsupported();
    ShowSpellBackground(2, 2);
    const float ox = opponent ? opponent->x : x;
    const float oy = opponent ? opponent->y : y;
    const auto fixCamera = [this, ox](uint8_t on) {
        Environment::FixCameraCentreX(on, ox);
        Environment::FixCameraHeight(on, y);
    };
    if (s == 1 && contactState == 1) {
        Spawn(856, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
        SelectSequence(5);
        ClearVelocity();
        fixCamera(1);
        x = ox;
        y = oy;
        return;
    }
    if (s == 2 || s == 3) {
        speedX = std::max(speedX - 0.5f, 5.0f);
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(4);
            Land();
            PlaySystemSe(30);
            return;
        }
    } else if (s == 5) {
        fixCamera(1);
        x = ox;
        y = oy;
        if (actionTicks > 59) {
            y = oy;
            NextSequence();
            return;
        }
    } else if (s == 6) {
        const float stick = static_cast<float>(stickX);
        const float& mash = ActionValue();
        if ((mash == 0.0f && stickX != 0) || (mash > 0.0f && stickX < 0) ||
            (mash < 0.0f && stickX > 0)) {
            ActionValue() = stick;
            speedY += 1.0f;
        }
        speedY = std::min(speedY, 15.0f);
        speedY -= 0.1f;
        speedX = std::max(speedX, -6.0f);
        if (HasLanded()) speedY = 0.0f;
        fixCamera(1);
        x = ox;
        // The gaps from the edges: right 15, left 10.
        const auto sideX = [](bool left) { return left ? -100.0f : 1380.0f; };
        const auto sideFacing = [](bool left) { return static_cast<int8_t>(left ? 1 : -1); };
        --ActionCounter();
        if (ActionCounter() < 1) {
            if (ActionCounter2() == 0 && ox < 640.0f) ActionCounter2() = 1;
            const int16_t old = ActionCounter2();
            const bool left = old % 2 != 0;
            if (y < 960.0f) {
                PlayCharacterSe(22);
                const float h = y + 300.0f - Roll(400);
                SpawnAt(856, sideX(left), h, {0.0f, 120.0f, 1.0f}, 1, sideFacing(left));
            }
            ActionCounter2() = static_cast<int16_t>(std::min(old + 1, 32767));
            ActionCounter() = static_cast<int16_t>(std::max(29 - old, left ? 10 : 15));
        }
        if (actionTicks > 19) {
            --ActionCounter3();
            if (ActionCounter3() < 1 && y < 960.0f) {
                const int16_t old = ActionCounter4();
                const bool left = old % 2 != 0;
                const float a = 4.0f - Roll(8);
                const float h = y + Roll(200);
                SpawnAt(856, sideX(left), h, {a, 120.0f + static_cast<float>(old), 3.0f}, 1,
                        sideFacing(left));
                ActionCounter4() = static_cast<int16_t>(std::min(old + 1, 32767));
                ActionCounter3() = static_cast<int16_t>(std::max(24 - old, 10));
            }
        }
        if (actionTicks > 99 && actionTicks % 14 == 0 && y < 960.0f) {
            const bool left = ActionCounter5() % 2 != 0;
            const float a = 4.0f - Roll(8);
            const float v = 150.0f + Roll(50);
            const float h = y + Roll(200);
            SpawnAt(856, sideX(left), h, {a, v, 2.0f}, 1, sideFacing(left));
            ActionCounter5() = static_cast<int16_t>(std::min(ActionCounter5() + 1, 32767));
        }
        if (actionTicks > 299) {
            SpawnAt(856, 640.0f, y + 100.0f, {90.0f, 30.0f, 5.0f}, 1, 1);
            SpawnAt(856, 640.0f, y + 100.0f, {-90.0f, 30.0f, 5.0f}, 1, 1);
            SpawnAt(856, ox, y + 100.0f, {-90.0f, 30.0f, 4.0f}, 1, 1);
            NextSequence();
            return;
        }
    } else if (s == 7) {
        x = ox;
        speedY = 40.0f;
        y = std::min(y, 1280.0f);
        if (actionTicks > 39) {
            speedY = -30.0f;
            gravity = 0.5f;
            NextSequence();
            fixCamera(0);
            return;
        }
    } else if (s == 8) {
        ApplyGravity();
        if (HasLanded()) {
            NextSequence();
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        ShowSpellBackground(2, 60);
        return;
    }
    if (FreshSequence(1)) {
        PlayCharacterSe(21);
        Launch(60.0f, 16.0f, 0.15f);
        Ring(10, 30.0f, 36.0f);
    }
    if (FreshSequence(2)) {
        speedX *= 0.25f;
        speedY = 2.0f;
    }
    if (FreshSequence(5)) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 3)) Declare(-80.0f, 130.0f);
}

void Pirra::UpdateCloakCard611() {
    const bool air = actionId == 661;
    if (!air) StartFallIfUnsupported();
    ShowSpellBackground(2, 2);
    if (AdvanceFrame()) {
        SetAction(air ? kActionFall : kActionStand);
        ShowSpellBackground(2, 60);
        if (air) gravity = 0.6f;
        return;
    }
    if (FreshFrameOf(0, 2)) Declare(32.0f, 144.0f);
    if (FreshFrameOf(0, 8)) {
        Spawn(861, 0.0f, 100.0f, {y != 0.0f ? 1.0f : 0.0f, 0.0f, 0.0f});
        PlayCharacterSe(13);
    }
}

void Pirra::UpdateRush612() {
    const bool air = actionId == 662;
    const int16_t s = sequenceIndex;
    if (pirra_steps::SpellRushHead(*this, air)) return;
    if (air ? (s >= 2 && s <= 5) : (s == 2 || s == 3)) {
        speedY -= 0.5f;
        if (HasLanded()) {
            SelectSequence(air ? 6 : 5);
            ClearVelocity();
            y = GetGroundHeight();
            return;
        }
    }
    if (!air && s == 4) speedX = std::max(speedX - 2.5f, 0.0f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 3)) Declare(-77.0f, 144.0f);
    if (FreshSequence(1)) {
        Spawn(862, 0.0f, 45.0f, {0.0f, 0.0f});
        if (!air)
            Effect(127, 0.0f, 0.0f, facing, -1);
        else if (y - GetGroundHeight() <= 150.0f)
            SpawnEffect(127, x, GetGroundHeight(), facing, -1);
        SetVelocityFromAngle(0.0f, 40.0f);
        PlayCharacterSe(5);
    }
    if (sequenceIndex == 1) {
        if (!air && actionTicks > 20) SelectSequence(4);
        if (air && actionTicks >= 21) {
            SelectSequence(4);
            speedX *= 0.5f;
        }
    }
    if (!air && FreshSequence(5)) SetAction(kActionStand);
}

// ---- Story actions ------------------------------------------------------------

bool Pirra::UpdateStoryAction() {
    switch (actionId) {
        case 710: UpdateOrbDash710(); return true;
        case 720:
        case 721: UpdateBurst720(); return true;
        case 730: UpdateSweep730(); return true;
        case 740: UpdateBarrage740(); return true;
        case 770: UpdateDeclaration770(); return true;
        case 791: UpdateAppearance791(); return true;
        case 795: StoryFallThenStand(); return true;
        case 797:
        case 798: UpdateDropIn797(); return true;
        default: return false;
    }
}

void Pirra::UpdateOrbDash710() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 6) StartFallIfUnsupported();
    if (s == 1 || s == 2) {
        if (ActionCounter() == 1) {
            if (ActionCounter3() > 60) {
                if (opponent) y = opponent->y;
                facing = static_cast<int8_t>(-facing);
                SpawnAt(900, 640.0f - 960.0f * static_cast<float>(facing), y, {0.0f, 35.0f, 0.0f});
                PlayCharacterSe(5);
                ActionCounter() = 2;
            } else {
                ++ActionCounter3();
            }
        }
        if (ActionCounter() != 3) ActionCounter4() = 0;
        if (ActionCounter() == 3) {
            speedX = -60.0f;
            // Ground rising before the wall can hold her short of it: a dash
            // that no longer moves her has reached its end too, or she would
            // wait in it for good.
            const bool blocked = ActionCounter4() == 1 && x == ActionValue4();
            ActionCounter4() = 1;
            ActionValue4() = x;
            if (GetWallSide() == facing || blocked) {
                Spawn(900, -300.0f, 150.0f, {0.0f, 0.0f, 5.0f});
                ActionCounter() = 0;
                ActionCounter4() = 0;
                SelectSequence(3);
                return;
            }
        }
    } else if (s == 3 && ActionCounter() == 1) {
        Launch(10.0f, -2.0f, 0.45f);
        SelectSequence(4);
        return;
    } else if (s == 4 || s == 5) {
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(6);
            Land();
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(pirra::kStoryIdle);
        return;
    }
    if (FreshSequence(1)) {
        PlayCharacterSe(5);
        Spawn(900, 0.0f, 0.0f, {0.0f, 35.0f, 0.0f});
    }
    if (FreshFrameOf(0, 2)) {
        Spawn(821, 0.0f, 0.0f, {0.0f, 0.0f, 5.0f}, -1);
        Spawn(821, 0.0f, 0.0f, {0.0f, 0.0f, 6.0f}, -1);
        Ring(8, 45.0f, 60.0f);
    }
}

void Pirra::StoryBurst() {
    const float r = Roll(360);
    const int32_t d = pirra::Difficulty();
    const int8_t back = static_cast<int8_t>(-facing);
    const auto fan = [this, r](int n, float step, float offset, float speed, float kind, int8_t f) {
        for (int k = 0; k < n; ++k)
            Spawn(901, 0.0f, 100.0f, {r + step * static_cast<float>(k) + offset, speed, kind}, 1,
                  f);
    };
    switch (d) {
        case 0:
            fan(3, 120.0f, 0.0f, 10.0f, 0.0f, facing);
            fan(3, 120.0f, 60.0f, 6.0f, 0.0f, back);
            break;
        case 1:
            fan(4, 90.0f, 0.0f, 10.0f, 0.0f, facing);
            fan(4, 90.0f, 45.0f, 6.0f, 0.0f, back);
            break;
        case 2:
            fan(5, 72.0f, 0.0f, 10.0f, 0.0f, facing);
            fan(5, 72.0f, 36.0f, 6.0f, 0.0f, back);
            break;
        case 3:
            fan(6, 60.0f, 0.0f, 10.0f, 3.0f, facing);
            fan(6, 60.0f, 0.0f, 10.0f, 0.0f, facing);
            fan(6, 60.0f, 30.0f, 6.0f, 0.0f, back);
            break;
        default: break;
    }
}

void Pirra::UpdateBurst720() {
    const bool hop = actionId == 721;
    const int16_t s = sequenceIndex;
    if (!hop || s == 0 || s == 5) StartFallIfUnsupported();
    if (hop) {
        if (s == 1 || s == 2) {
            ApplyGravity();
            speedX *= 0.98f;
            speedY = std::max(speedY, 0.0f);
        } else if (s == 4) {
            ApplyGravity();
            if (HasLanded()) {
                SelectSequence(5);
                ClearVelocity();
                y = GetGroundHeight();
                return;
            }
        }
    }
    if (AdvanceFrame()) {
        SetAction(pirra::kStoryIdle);
        return;
    }
    if (!hop) {
        if (FreshFrame(8)) {
            StoryBurst();
            PlayCharacterSe(20);
        }
        return;
    }
    if (FreshSequence(1)) {
        speedY = 17.5f;
        speedX = Roll(10) - 5.0f;
        gravity = 0.5f;
    }
    if (FreshSequence(3)) ClearVelocity();
    if (FreshFrameOf(3, 8)) {
        StoryBurst();
        PlayCharacterSe(20);
    }
    if (FreshFrameOf(3, 15)) gravity = 0.5f;
}

void Pirra::UpdateSweep730() {
    StartFallIfUnsupported();
    if (sequenceIndex == 1 && actionTicks > 60) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) {
        SetAction(pirra::kStoryIdle);
        return;
    }
    if (sequenceIndex == 0 && frameIndex <= 4 && actionTicks % 3 == 0) {
        float& a = ActionValue();
        a -= 16.0f;
        if (a <= -180.0f) a += 360.0f;
        Spawn(821, 0.0f, 0.0f, {a, 15.0f, 1.0f}, a >= 0.0f && a <= 180.0f ? 1 : -1);
    }
    if (FreshFrameOf(0, 6)) {
        Spawn(902, 80.0f, 0.0f, {0.0f, 15.0f, 0.0f});
        PlayCharacterSe(10);
    }
}

float Pirra::SideAim(bool otherSide) {
    const float a = FlightAngle() + 0.1f * Roll(40) - 2.0f;
    return otherSide ? a + 180.0f : a;
}

void Pirra::RingShot(float a, float r, int j, float speed, float kind) {
    const uint32_t span = static_cast<uint32_t>(std::max(2 * j, 1));
    const float jy = Roll(span) - static_cast<float>(j);
    const float jx = Roll(span) - static_cast<float>(j);
    const float px = x + static_cast<float>(facing) * r * CosDeg(180.0f - a) + jx;
    const float py = y + 100.0f + r * SinDeg(180.0f - a) + jy;
    SpawnAt(903, px, py, {a, speed, kind});
}

// The barrage: ActionValueB is the side aim's base angle (FlightAngle, the
// word her rules call actionValueB).
void Pirra::UpdateBarrage740() {
    const int16_t s = sequenceIndex;
    int16_t& b = ActionCounter2();
    int16_t& c = ActionCounter3();
    int16_t& d = ActionCounter4();
    int16_t& e = ActionCounter5();
    const auto bump = [](int16_t& v, int n) {
        v = static_cast<int16_t>(std::clamp(v + n, -32768, 32767));
    };
    if (s == 0 || s == 5) StartFallIfUnsupported();
    if (s == 1) {
        bump(b, 1);
        bump(c, -1);
        if (c < 1) {
            e = static_cast<int16_t>(std::max(e - 5, 10));
            c = e;
            const float speed = 60.0f + Roll(30);
            PlayCharacterSe(22);
            bump(d, 1);
            RingShot(SideAim(d % 2 != 0), 1680.0f, 50, speed, 1.0f);
            if (d % 3 == 0) {
                const bool other = RandomInt(100) > 49;
                RingShot(SideAim(other), 1680.0f, 150, 100.0f, 2.0f);
            }
        }
        if (ActionCounter() == 0) {
            speedX = (640.0f - x) * 0.2f * static_cast<float>(facing);
            speedY = (250.0f - y) * 0.2f;
        }
        if (e == 10) {
            NextSequence();
            d = 0;
            e = 60;
            return;
        }
    } else if (s == 2) {
        if (b % 60 == 0) PlayCharacterSe(10);
        bump(b, 1);
        bump(c, -1);
        bump(d, -1);
        if (opponent)
            ActionValue() =
                -Atan2Deg(opponent->y - y, (opponent->x - x) * static_cast<float>(facing));
        FlightAngle() += 1.0f;
        const int32_t level = pirra::Difficulty();
        if (level >= 0) {
            const float drift = level <= 1 ? 0.75f : level == 2 ? 1.0f : 1.5f;
            SetVelocityFromAngle(ActionValue(), drift);
        }
        if (b % 20 == 0) {
            const float a = SideAim(false);
            RingShot(a, 1680.0f, 50, 60.0f + Roll(30), 6.0f);
        }
        const int32_t period = level == 2 ? 360 : level == 3 ? 180 : 0;
        if (period != 0 && (b % period == 0 || b % period == period / 2)) {
            const bool second = b % period != 0;
            PlayCharacterSe(0);
            const float a = FlightAngle() + Roll(30) - 15.0f + (second ? 180.0f : 0.0f);
            RingShot(a, 600.0f, 50, 30.0f, 9.0f);
        }
        if (c < 1) {
            c = 10;
            PlayCharacterSe(22);
            const float speed = 120.0f + Roll(30);
            const bool other = RandomInt(100) > 49;
            RingShot(SideAim(other), 1680.0f, 150, speed, 3.0f);
        }
        if (d == 0) {
            e = static_cast<int16_t>(std::max(e - 10, 5));
            d = e;
            const float speed = std::min(2.0f * static_cast<float>(e) + 100.0f, 180.0f);
            const bool other = RandomInt(100) > 49;
            RingShot(SideAim(other), 1680.0f, 150, speed, 2.0f);
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshSequence(1)) {
        c = d = e = 60;
        FlightAngle() = 0.0f;
        Spawn(903, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
        Spawn(903, 0.0f, 100.0f, {0.0f, 0.0f, 4.0f});
        Spawn(903, 0.0f, 100.0f, {0.0f, 0.0f, 5.0f});
        facing = -1;
        PlayCharacterSe(21);
    }
}

void Pirra::UpdateDeclaration770() {
    if (AdvanceFrame()) {
        SetAction(pirra::kStoryIdle);
        return;
    }
    if (FreshFrameOf(0, 7)) {
        phaseWon = 1;
        RestartCardScript(2);
    }
}

void Pirra::UpdateAppearance791() {
    AdvanceFrame();
    if (FreshFrameOf(0, 5)) Spawn(990, 0.0f, 0.0f, {});
    if (FreshSequence(1) && opponent) facing = opponent->facing;
    if (FreshSequence(2)) {
        Spawn(997, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
        Ring(6, 30.0f, 60.0f);
        PlayCharacterSe(5);
    }
}

void Pirra::UpdateDropIn797() {
    const bool left = actionId == 797;
    if (sequenceIndex < 2 && HasLanded()) {
        x = left ? 480.0f : 800.0f;
        Environment::ShakeCamera(5.0f);
        Spawn(821, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
        PlayCharacterSe(15);
        Ring(6, 30.0f, 60.0f);
        SelectSequence(2);
        Land();
        return;
    }
    if (AdvanceFrame()) SetAction(left ? int16_t{kActionStand} : pirra::kStoryIdle);
}

}  // namespace dorna
