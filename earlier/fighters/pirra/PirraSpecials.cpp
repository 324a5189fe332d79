// Pirra's special moves 500..567 in their four groups: the shots and fans
// (236), the rushes with their redirects and the dive kick (214), the
// stomps and leaps (22), and the rains and the wind cloak (421).
#include <algorithm>
#include <cmath>

#include "common/battle/Environment.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/pirra/Pirra.h"

namespace dorna {

using namespace content;
using pirra::Roll;

bool Pirra::StartSpecialAction() {
    const int16_t id = actionId;
    const auto commonClear = [this] {
        contactState = 0;
        ClearVelocity();
        ActionCounter() = ActionCounter2() = ActionCounter4() = ActionCounter5() = 0;
    };
    const auto rushClear = [this] {
        ClearVelocity();
        contactState = 0;
        keepMomentum = 0;
        remainingHits = 1;
    };
    switch (id) {
        case 500:
        case 502:
            skillSlot = 0;
            commonClear();
            return true;
        case 505:
        case 506:
            skillSlot = 4;
            commonClear();
            return true;
        case 507:
        case 508:
            skillSlot = 4;
            contactState = 0;
            ScaleVelocity(0.25f);
            ActionCounter() = ActionCounter2() = ActionCounter4() = ActionCounter5() = 0;
            return true;
        case 510:
            skillSlot = 8;
            commonClear();
            return true;
        case 520:
        case 521:
        case 522:
        case 523:
            skillSlot = 1;
            rushClear();
            ActionCounter() = 0;
            return true;
        case 525:
        case 526:
        case 527:
        case 528:
            skillSlot = kNoSkillSlot;
            rushClear();
            ActionCounter() = 0;
            ActionCounter5() = 0;
            return true;
        case 529:
            skillSlot = kNoSkillSlot;
            rushClear();
            return true;
        case 530:
        case 531:
        case 532:
        case 533:
            skillSlot = 9;
            ClearVelocity();
            contactState = 1;
            keepMomentum = 0;
            return true;
        case 540:
            skillSlot = 2;
            contactState = 0;
            ClearVelocity();
            gravity = 0.0f;
            ActionCounter() = ActionCounter2() = ActionCounter4() = ActionCounter5() = 0;
            return true;
        case 545:
        case 546:
            skillSlot = 6;
            remainingHits = id == 545 ? 1 : 0;
            speedX = speedY = 0.0f;
            contactState = 0;
            return true;
        case 550:
        case 551:
        case 552:
        case 553:
            skillSlot = 10;
            ActionCounter() = 0;
            remainingHits = 1;
            contactState = 0;
            ClearVelocity();
            return true;
        case 554:
            skillSlot = 10;
            remainingHits = 1;
            contactState = 0;
            return true;
        case 560:
        case 561:
        case 565:
        case 567:
            skillSlot = static_cast<int8_t>(id <= 561 ? 3 : 7);
            ActionCounter() = ActionCounter2() = 0;
            ClearVelocity();
            contactState = 0;
            return true;
        default: return false;
    }
}

bool Pirra::UpdateSpecial() {
    switch (actionId) {
        case 500:
        case 502: UpdateShot500(); return true;
        case 505:
        case 506:
        case 507:
        case 508: UpdateFan505(); return true;
        case 510: UpdateBurst510(); return true;
        case 520:
        case 521:
        case 522:
        case 523: UpdateRush520(); return true;
        case 525:
        case 526:
        case 527:
        case 528: UpdateRush525(); return true;
        case 529: UpdateRedirect529(); return true;
        case 530:
        case 532: UpdateDive530(); return true;
        case 540: UpdateStomp540(); return true;
        case 545:
        case 546: UpdateDive545(); return true;
        case 550:
        case 551:
        case 552:
        case 553: UpdateLeap550(); return true;
        case 554: UpdateFollowUp554(); return true;
        case 560:
        case 561: UpdateRain560(); return true;
        case 565:
        case 567: UpdateBeam565(); return true;
        default: return false;
    }
}

// ---- Group 0 ------------------------------------------------------------------

void Pirra::UpdateShot500() {
    const bool air = actionId == 502;
    skillSlot = 0;
    if (!air || sequenceIndex == 1) StartFallIfUnsupported();
    if (air && sequenceIndex == 0) {
        ApplyGravity();
        if (HasLanded()) {
            NextSequence();
            Land();
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshSequence(1)) {
        SetAction(air ? kActionFall : kActionStand);
        return;
    }
    if (!FreshFrameOf(0, 4)) return;
    PlayCharacterSe(4);
    contactState = 1;
    SpecialCharge();
    if (air) {
        Launch(-4.0f, 6.0f, 0.5f);
        Spawn(810, 53.0f, 76.0f, {60.0f, 20.0f, 1.0f});
    } else {
        Spawn(810, 60.0f, 0.0f, {0.0f, 25.0f, 0.0f});
    }
}

void Pirra::UpdateFan505() {
    const int16_t id = actionId;
    const bool air = id >= 507;
    skillSlot = 4;
    if (air) {
        if (sequenceIndex == 2) StartFallIfUnsupported();
        if (sequenceIndex == 0 && frameIndex >= 8) ApplyGravity();
        if (sequenceIndex == 0 && HasLanded()) {
            SelectSequence(2);
            Land();
        }
    } else {
        StartFallIfUnsupported();
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshSequence(1) || (air && FreshSequence(2))) {
        SetAction(air ? kActionFall : kActionStand);
        return;
    }
    if (air && FreshFrameOf(0, 8)) gravity = 0.5f;
    if (!FreshFrameOf(0, 4)) return;
    PlayCharacterSe(14);
    SpecialCharge();
    contactState = 1;
    const int32_t level = SkillLevel(4);
    const int n = level <= 1 ? 2 : level <= 3 ? 3 : 4;
    const float cx = air ? 47.0f : 100.0f;
    const float cy = air ? 121.0f : 100.0f;
    for (int k = 0; k < n; ++k) {
        const float step = 20.0f * static_cast<float>(k);
        float a = 20.0f - step;  // 505, 507
        if (id == 506) a = -30.0f - step;
        if (id == 508) a = 30.0f + step;
        const float px = x + static_cast<float>(facing) * (100.0f * CosDeg(-a) + cx);
        SpawnAt(811, px, y + cy + 100.0f * SinDeg(-a), {a, 25.0f, 0.0f});
    }
}

void Pirra::UpdateBurst510() {
    skillSlot = 8;
    StartFallIfUnsupported();
    if (AdvanceFrame() || FreshSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (!FreshFrameOf(0, 4)) return;
    PlayCharacterSe(16);
    contactState = 1;
    SpecialCharge();
    Spawn(812, 175.0f, 130.0f, {0.0f, 0.0f, 1.0f});
    for (int k = 0; k < 8; ++k)
        Spawn(812, 175.0f, 130.0f, {45.0f * static_cast<float>(k), 150.0f, 0.0f});
    for (int k = 0; k < 6; ++k) {
        const float a = 60.0f * static_cast<float>(k) + 30.0f;
        Spawn(812, 175.0f, 0.0f, {a, 15.0f, 2.0f}, a <= 180.0f ? 1 : -1);
    }
}

// ---- Group 1 ------------------------------------------------------------------

void Pirra::UpdateRush520() {
    const int16_t id = actionId;
    skillSlot = 1;
    const int16_t restSeq = id == 520 ? 5 : 6;
    if ((id == 520 && (sequenceIndex == 0 || sequenceIndex == 4 || sequenceIndex == 5)) ||
        (id == 521 && (sequenceIndex == 0 || sequenceIndex == 6)) ||
        (id >= 522 && sequenceIndex == 6))
        StartFallIfUnsupported();
    const bool connects = contactState == 2 || contactState == 7;
    if (sequenceIndex == 1 && connects) {
        NextSequence();
        speedX = -8.0f;
        speedY = 12.5f;
        return;
    }
    if (sequenceIndex == 2 || sequenceIndex == 3) speedX = std::min(speedX + 0.15f, 0.0f);
    const bool falls = id == 520   ? sequenceIndex == 2 || sequenceIndex == 3
                       : id == 523 ? sequenceIndex >= 1 && sequenceIndex <= 5
                                   : sequenceIndex >= 2 && sequenceIndex <= 5;
    if (falls) {
        if (id != 523 || sequenceIndex > 1) speedY -= 0.5f;
        if (HasLanded()) {
            if (id == 523) {
                speedY = 0.0f;
                if (sequenceIndex > 1) ClearVelocity();
            } else {
                ClearVelocity();
            }
            SelectSequence(restSeq);
            y = GetGroundHeight();
            return;
        }
    }
    if ((id == 520 && sequenceIndex == 4) || (id == 523 && sequenceIndex == 6))
        speedX = std::max(speedX - 1.5f, 0.0f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshSequence(1)) {
        const float angle = id == 521 ? -45.0f : id == 523 ? 45.0f : 0.0f;
        Spawn(815, 0.0f, 45.0f, {angle});
        if (id <= 521) Effect(127, 0.0f, 0.0f, facing, -1);
        SetVelocityFromAngle(angle, 25.0f);
        SpecialCharge();
        PlayCharacterSe(5);
    }
    if (sequenceIndex == 1) {
        if (id == 520 || id == 523) {
            if (actionTicks > 20) {
                SelectSequence(4);
                if (id == 523) {
                    gravity = 0.6f;
                    speedY *= 0.5f;
                    speedX *= 0.25f;
                }
            }
        } else if (actionTicks >= 21) {
            contactState = 1;
            SelectSequence(4);
            if (id == 521) {
                gravity = 0.6f;
                speedY *= 0.5f;
                speedX *= 0.25f;
            } else {
                speedX *= 0.5f;
            }
        }
    }
    if (id == 520 && FreshSequence(5)) SetAction(kActionStand);
}

bool Pirra::AnyShotHeld(bool withA) const {
    return (withA && buttons[kA] != 0) || buttons[kB] != 0 || buttons[kC] != 0;
}

void Pirra::Redirect(bool full) {
    const int32_t toward = facing * stickX;
    if (toward < 0) facing = static_cast<int8_t>(-facing);
    int16_t d = 0;
    if (toward == 0) {
        d = stickY < 0 ? 2 : (full && stickY > 0 ? -2 : 0);
    } else {
        d = stickY < 0 ? 1 : (full && stickY > 0 ? -1 : 0);
    }
    ActionCounter() = d;
    SetAction(529);
}

void Pirra::UpdateRush525() {
    const int16_t id = actionId;
    const bool connects = contactState != 0 && contactState != 3;
    const int16_t restSeq = id == 525 ? 3 : 5;
    const int16_t s = sequenceIndex;
    if (sequenceIndex == 0 || sequenceIndex == restSeq || (id == 525 && sequenceIndex == 4))
        StartFallIfUnsupported();
    if (sequenceIndex == 1) {
        if (connects) NextSequence();
        if (id == 528 && sequenceIndex <= 2 && HasLanded()) {
            speedY = 0.0f;
            SelectSequence(5);
            y = GetGroundHeight();
        }
    } else if (sequenceIndex == 2 && id == 528 && HasLanded()) {
        speedY = 0.0f;
        SelectSequence(5);
        y = GetGroundHeight();
    }
    if (s == 1 && sequenceIndex == 1) {
        if (actionTicks > 29) {
            SelectSequence(3);
            speedX *= 0.5f;
            if (id != 525) speedY *= 0.5f;
        } else if (actionTicks > 19 && AnyShotHeld(id != 525)) {
            Redirect(id != 525);
            return;
        }
    } else if (s == 2 && sequenceIndex == 2) {
        if (actionTicks > 19) {
            NextSequence();
            if (id != 525) ScaleVelocity(0.5f);
        } else if (AnyShotHeld(id == 525)) {
            Redirect(id != 525);
            return;
        }
    }
    if (sequenceIndex == 3 || sequenceIndex == 4) {
        if (id == 525) {
            speedX = std::max(speedX - 0.35f, 0.0f);
        } else {
            speedY -= 0.5f;
            if (HasLanded()) {
                SelectSequence(5);
                Land();
            }
        }
    }
    if (id == 528 && sequenceIndex == 5 && speedX > 0.0f) speedX = std::max(speedX - 0.75f, 0.0f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!FreshSequence(1)) return;
    const float angle = id == 526 ? -45.0f : id == 528 ? 45.0f : 0.0f;
    Spawn(816, 0.0f, 45.0f, {angle, 0.0f, 0.0f});
    Effect(127, 0.0f, 0.0f, facing, -1);
    SetVelocityFromAngle(angle, 20.0f);
    SpecialCharge();
    PlayCharacterSe(5);
}

void Pirra::UpdateRedirect529() {
    const int16_t s = sequenceIndex;
    const int32_t level = SkillLevel(5);
    const bool held = AnyShotHeld(true);
    if (s == 16 || s == 19) StartFallIfUnsupported();
    if (s == 2 || s == 5 || s == 8 || s == 11 || s == 14) {
        if (actionTicks > 19) {
            NextSequence();
            return;
        }
        if (((ActionCounter5() == 0 && level > 1) || (ActionCounter5() == 1 && level > 3)) &&
            held) {
            ++ActionCounter5();
            Redirect(true);
            return;
        }
    } else if (s == 3 || s == 6 || s == 9 || s == 12 || s == 15) {
        if (actionTicks > 4) {
            SelectSequence(IsOnGround() ? 16 : 17);
            speedX *= 0.5f;
            if (speedY > 0.0f) speedY *= 0.5f;
            return;
        }
        if (ActionCounter5() == 0 && level > 3 && held) {
            ActionCounter5() = 1;
            Redirect(true);
            return;
        }
    }
    const auto landStop = [this] {
        SelectSequence(19);
        y = GetGroundHeight();
        speedY = 0.0f;
    };
    if (sequenceIndex <= 15 && HasLanded()) {
        landStop();
        return;
    }
    if (sequenceIndex == 16) {
        speedX = std::max(speedX - 0.5f, 0.0f);
    } else if (sequenceIndex == 17 || sequenceIndex == 18) {
        speedY -= 0.5f;
        if (HasLanded()) {
            landStop();
            return;
        }
    } else if (sequenceIndex == 19) {
        speedX = std::max(speedX - 1.0f, 0.0f);
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshSequence(1)) {
        struct Heading {
            int16_t sequence;
            float angle, length;
        };
        Heading h{1, 0.0f, 80.0f};
        switch (ActionCounter()) {
            case 1: h = {4, -45.0f, 100.0f}; break;
            case 2: h = {10, -90.0f, 120.0f}; break;
            case -1: h = {7, 45.0f, 100.0f}; break;
            case -2: h = {13, 90.0f, 100.0f}; break;
            default: break;
        }
        SelectSequence(h.sequence);
        SetVelocityFromAngle(h.angle, 20.0f);
        Spawn(816, 0.0f, 0.0f, {h.angle, h.length, 0.0f});
        if (IsOnGround()) Effect(127, 0.0f, 0.0f, facing, -1);
        PlayCharacterSe(5);
    }
    if (FreshSequence(17)) {
        SetAction(kActionStand);
        ClearVelocity();
    }
}

void Pirra::UpdateDive530() {
    skillSlot = 9;
    if (sequenceIndex == 4) StartFallIfUnsupported();
    if (sequenceIndex == 2 || sequenceIndex == 3) speedX = std::max(speedX - 3.0f, 3.0f);
    ApplyGravity();
    if (sequenceIndex == 2 && frameIndex <= 11) speedY = std::max(speedY, -1.0f);
    if (HasLanded()) {
        SelectSequence(4);
        Land();
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshSequence(2)) gravity = 0.5f;
    if (FreshFrameOf(0, 5)) {
        speedX = 40.0f;
        speedY = 10.0f;
        Effect(127, 0.0f, 0.0f, facing, -1);
    }
    if (FreshFrameOf(2, 5)) {
        Spawn(817, -130.0f, 50.0f, {15.0f, 30.0f, 0.0f}, 1, static_cast<int8_t>(-facing));
        SetVelocityFromAngle(0.0f, 25.0f);
        SpecialCharge();
        PlayCharacterSe(19);
    }
}

// ---- Group 2 ------------------------------------------------------------------

void Pirra::UpdateStomp540() {
    skillSlot = 2;
    if (FreshFrameOf(0, 5)) {
        PlayCharacterSe(6);
        SpecialCharge();
        contactState = 1;
        Spawn(820, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
    }
    if (sequenceIndex == 1) {
        if (actionTicks > 60) {
            SelectSequence(5);
            gravity = 0.5f;
            return;
        }
        if (stickY < 0) {
            const int32_t toward = facing * stickX;
            float a = 90.0f, a2 = 105.0f, a3 = 75.0f, sx = 0.0f;
            int16_t seq = 3;
            if (toward > 0) {
                seq = 2;
                a = 135.0f;
                a2 = 150.0f;
                a3 = 120.0f;
                sx = 8.0f;
            } else if (toward < 0) {
                seq = 4;
                a = 45.0f;
                a2 = 30.0f;
                a3 = 60.0f;
                sx = -8.0f;
            }
            SelectSequence(seq);
            speedX = sx;
            PlayCharacterSe(7);
            speedY = 12.0f;
            gravity = 0.5f;
            Spawn(820, 0.0f, 0.0f, {a, 20.0f, 4.0f});
            Spawn(820, 0.0f, 0.0f, {a, 20.0f, 5.0f});
            if (SkillLevel(2) >= 4) {
                Spawn(820, 0.0f, 0.0f, {a2, 20.0f, 6.0f});
                Spawn(820, 0.0f, 0.0f, {a3, 20.0f, 6.0f});
            }
            return;
        }
    }
    if (sequenceIndex > 1) {
        ApplyGravity();
        if (LandInto(kActionLand)) return;
    }
    if (AdvanceFrame() || FreshSequence(3) || FreshSequence(4) || FreshSequence(5))
        SetAction(kActionFall);
}

void Pirra::UpdateDive545() {
    const bool quake = actionId == 546;
    skillSlot = 6;
    if (sequenceIndex == 2) StartFallIfUnsupported();
    if (sequenceIndex < 2 && HasLanded()) {
        PlayCharacterSe(23);
        Environment::ShakeCamera(5.0f);
        if (quake) {
            Spawn(821, 0.0f, 0.0f, {0.0f, 0.0f, 5.0f}, -1);
            Spawn(821, 0.0f, 0.0f, {0.0f, 0.0f, 6.0f}, -1);
        } else {
            Spawn(821, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
        }
        Ring(6, 30.0f, 60.0f);
        if (quake) {
            const int8_t back = static_cast<int8_t>(-facing);
            SpawnAt(821, x, 0.0f, {0.0f, 17.5f, 3.0f}, 1, facing);
            SpawnAt(821, x, 0.0f, {0.0f, 17.5f, 3.0f}, 1, back);
            if (SkillLevel(6) > 3) {
                SpawnAt(821, x, 0.0f, {0.0f, 30.0f, 3.0f}, 1, facing);
                SpawnAt(821, x, 0.0f, {0.0f, 30.0f, 3.0f}, 1, back);
            }
        }
        SelectSequence(2);
        Land();
        if (quake) contactState = 1;
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 4)) {
        SpecialCharge();
        PlayCharacterSe(15);
        SetVelocityFromAngle(70.0f, 25.0f);
        Spawn(821, 20.0f, 0.0f, {70.0f, 0.0f, 2.0f});
    }
}

void Pirra::UpdateLeap550() {
    const int16_t id = actionId;
    const bool air = id >= 552;
    const bool longLeap = id == 551 || id == 553;
    skillSlot = 10;
    if ((!air && sequenceIndex == 0) || sequenceIndex == 7) StartFallIfUnsupported();
    if (sequenceIndex == 2 && contactState != 0) {
        NextSequence();
        ClearVelocity();
        return;
    }
    if (sequenceIndex >= 1 && sequenceIndex <= 6) ApplyGravity();
    if (sequenceIndex < 7 && HasLanded()) {
        SelectSequence(7);
        Land();
        return;
    }
    const int32_t toward = facing * stickX;
    if (sequenceIndex == 1 || sequenceIndex == 2) {
        const float near = longLeap ? 300.0f : 100.0f;
        if (opponent && std::fabs(x - opponent->x) <= near) ActionCounter() = 1;
        if (ActionCounter() == 1) speedX *= 0.92f;
        const float push = air ? 0.25f : 0.1f * static_cast<float>(SkillLevel(10)) + 0.25f;
        if (toward > 0) speedX += push;
        if (toward < 0) speedX -= push;
        speedX = std::clamp(speedX, -12.0f, !air && !longLeap ? 10.0f : 25.0f);
    } else if (sequenceIndex == 5 || sequenceIndex == 6) {
        if (toward > 0) speedX += 0.25f;
        if (toward < 0) speedX -= 0.25f;
        speedX = std::clamp(speedX, -12.0f, 12.0f);
        const bool followUp = sequenceIndex == 6 || (!air && sequenceIndex == 5 && frameIndex >= 3);
        if (followUp) {
            if (buttons[kC] != 0) {
                SetActionSequence(554, 6);
                return;
            }
            if (buttons[kB] != 0) {
                SetAction(554);
                return;
            }
            if (buttons[kA] != 0) {
                SetActionSequence(554, 3);
                return;
            }
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshSequence(1)) {
        SpecialCharge();
        PlayCharacterSe(15);
        speedX = longLeap ? 25.0f : 10.0f;
        speedY = 25.0f;
        gravity = longLeap ? 1.0f : 1.25f;
        Spawn(990, 0.0f, 0.0f, {});
        if (!air) Effect(128, 200.0f, 0.0f, facing, -1);
    }
    if (FreshSequence(5)) Launch(-6.0f, 12.0f, 0.5f);
}

void Pirra::UpdateFollowUp554() {
    if (sequenceIndex == 2 || sequenceIndex == 5) StartFallIfUnsupported();
    if (FreshSequence(0)) {
        ClearVelocity();
        keepMomentum = 0;
        ActionCounter() = 0;
    }
    if (FreshSequence(3)) {
        keepMomentum = 0;
        ActionCounter() = 0;
    }
    if (FreshSequence(6)) {
        ScaleVelocity(0.25f);
        gravity = 0.0f;
    }
    skillSlot = 10;
    if (sequenceIndex < 2 && HasLanded()) {
        Environment::ShakeCamera(5.0f);
        Ring(6, 30.0f, 60.0f);
        SelectSequence(2);
        Land();
        return;
    }
    if (sequenceIndex == 3 || sequenceIndex == 4 || sequenceIndex == 6) {
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(5);
            Land();
            return;
        }
    }
    if (AdvanceFrame()) {
        SelectSequence(4);
        return;
    }
    if (FreshSequence(3) || FreshSequence(6)) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 4)) {
        PlayCharacterSe(15);
        SetVelocityFromAngle(70.0f, 25.0f);
        AddCardGaugeScaled(25);
    }
    if (FreshFrameOf(3, 4)) {
        PlayCharacterSe(15);
        AddCardGaugeScaled(25);
    }
    if (FreshFrameOf(6, 3)) {
        const float a = std::clamp(Aim(), -30.0f, 75.0f);
        ActionValue2() = a;
        Spawn(822, 47.0f, 106.0f, {a, 15.0f, 0.0f});
        SetVelocityFromAngle(0.0f, 25.0f);
        ConsumeSpirit(200, 120);
        AddCardGaugeScaled(25);
        PlayCharacterSe(19);
        contactState = 1;
        Launch(-7.5f, 7.5f, 0.5f);
    }
}

// ---- Group 3 ------------------------------------------------------------------

void Pirra::UpdateRain560() {
    StartFallIfUnsupported();
    skillSlot = 3;
    if (ActionCounter() == 1) {
        const int16_t b = ActionCounter2();
        if (b % 4 == 0 && b / 4 <= SkillLevel(3) + 5) {
            float tx = 0.0f, ty = 0.0f;
            if (actionId == 560 || !opponent) {
                tx = x + Roll(400) - 200.0f;
                ty = y + 350.0f;
            } else {
                tx = opponent->x + Roll(400) - 200.0f;
                ty = opponent->y + 350.0f;
            }
            const float height = y + 300.0f + Roll(300);
            SpawnAt(825, facing == 1 ? -100.0f : 1380.0f, height, {tx, ty, 0.0f});
        }
        ActionCounter2() = static_cast<int16_t>(std::min(b + 1, 32767));
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FreshFrameOf(0, 1)) {
        PlayCharacterSe(17);
        ActionCounter() = 1;
        contactState = 1;
        SpecialCharge();
    }
}

void Pirra::UpdateBeam565() {
    const bool air = actionId == 567;
    if (!air) StartFallIfUnsupported();
    if (AdvanceFrame()) {
        if (air) {
            SetAction(kActionFall);
            gravity = 0.6f;
        } else {
            SetAction(kActionStand);
        }
        return;
    }
    if (!FreshFrameOf(0, 8)) return;
    Spawn(826, 0.0f, 100.0f, {y > GetGroundHeight() ? 1.0f : 0.0f, 0.0f, 0.0f});
    PlayCharacterSe(13);
    SpecialCharge();
}

}  // namespace dorna
