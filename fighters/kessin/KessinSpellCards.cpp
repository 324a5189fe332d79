// Kessin's spell cards 600..612 and its own system-card actions 695, 696.
#include <algorithm>

#include "battle/SpellDeclaration.h"
#include "engine/MathUtil.h"
#include "fighters/kessin/Kessin.h"

namespace {

// The bombardment's eight directions, used twice.
constexpr float kWaveAngles[8] = {0.0f, 180.0f, 90.0f, 270.0f, 45.0f, 225.0f, 135.0f, 315.0f};

}  // namespace

void Kessin::Declare(float dx, float dy) { DeclareSpellCard(*this, x + dx * facing, y + dy); }

void Kessin::DeclareAtFramePoint() {
    DeclareSpellCard(*this, x + facing * FramePointX(), y - FramePointY());
}

void Kessin::DashStart() {
    centreX = 35.0f;
    centreY = 70.0f;
    SpawnEffect(128, x + 200.0f * facing, y, facing, -1);
}

void Kessin::DashStretch(int16_t grow, int16_t shrink) {
    if (frameIndex == grow) {
        scaleX = std::min(scaleX + 0.2f, 3.0f);
        scaleY = std::max(scaleY - 0.2f, 0.0f);
    }
    if (frameIndex == shrink) {
        scaleX = std::max(scaleX - 0.2f, 1.0f);
        scaleY = std::min(scaleY + 0.2f, 1.0f);
    }
}

// Eight objects 821 around Kessin, the lower half behind it.
void Kessin::RingOf821() {
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45.0f + 22.5f + static_cast<float>(RandomInt(18));
        const bool front = a >= 0.0f && a <= 180.0f;
        Spawn(821, front ? 150.0f : 175.0f, 0.0f, facing, front ? 1 : -1, {a, 20.0f, 2.0f});
    }
}

bool Kessin::StartSpell() {
    switch (actionId) {
        case 600:
        case 603:
        case 612: Arm(1); break;
        case 601: Arm(5); break;
        case 604: Arm(6); break;
        case 602:
        case 605:
        case 606:
        case 607:
        case 608: contactState = 0; break;
        default: return false;
    }
    ClearVelocity();
    actionWork1 = 0;
    return true;
}

bool Kessin::UpdateSpell() {
    if (actionId >= 600 && actionId <= 612) ShowSpellBackground(3, 2);
    switch (actionId) {
        case 600:
        case 606: UpdateDashSpell(); return true;
        case 601:
        case 604: UpdateMultiHitSpell(); return true;
        case 602:
        case 605: UpdateMimicSpell(); return true;
        case 603: UpdateWarpSpell(); return true;
        case 607:
            StartFallIfUnsupported();
            if (AdvanceInto(0)) return true;
            if (EnteredFrame(0, 3)) Declare(0.0f, 90.0f);
            if (EnteredFrame(0, 6)) {
                Spawn(857, 50.0f, -20.0f, facing, 1, {0.0f, 0.0f, 0.0f});
                PlayCharacterSe(55);
                ShakeCamera(10.0f);
            }
            return true;
        case 608: UpdateCrushSpell(); return true;
        case 612: UpdateFlurrySpell(); return true;
        case 695:
            StartFallIfUnsupported();
            if (AdvanceInto(0)) return true;
            if (EnteredFrame(0, 5)) PlaySystemCardBurst();
            return true;
        case 696:
            StartFallIfUnsupported();
            if (AdvanceFrame() || EnteredSequence(1)) {
                SetAction(0);
                return true;
            }
            if (sequenceIndex != 0) return true;
            if (EnteredFrame(4)) speedX = 20.0f;
            if (EnteredFrame(5)) PlaySystemSe(29);
            if (frameIndex >= 5) {
                speedX -= 2.0f;
                StopAtZero();
            }
            return true;
        default: return false;
    }
}

// 600 (a cut that breaks guards) and 606 (a dash that scatters shots).
void Kessin::UpdateDashSpell() {
    const bool scatter = actionId == 606;
    if (frameIndex < 7 || frameIndex > 10) StartFallIfUnsupported();
    if (!scatter && actionWork1 == 0) {
        if (contactState == 1) {
            actionWork1 = 1;
            Spawn(850, 0.0f, 100.0f, facing, 1, {0.0f, 0.0f, 0.0f});
            PlayCharacterSe(51);
        }
        if (actionWork1 == 0 && contactState != 0) {
            actionWork1 = 1;
            SetFrame(9);
            speedX = 25.0f;
            return;
        }
    }
    if (scatter && frameIndex >= 7 && frameIndex <= 10) {
        if (actionWork1 % 2 == 0) {
            const int32_t r1 = static_cast<int32_t>(RandomInt(45));
            const float y1 = y + 20.0f - static_cast<float>(RandomInt(40));
            // Screen units: the scatter lies the same way whichever way Kessin faces.
            const float x1 = x - 50.0f + static_cast<float>(RandomInt(100));
            const float p1[3] = {10.0f - static_cast<float>(r1), 0.0f, 2.0f};
            const int32_t v1[3] = {FloatParameter(p1[0]), FloatParameter(p1[1]),
                                   FloatParameter(p1[2])};
            SpawnObject(856, x1, y1, facing, y1 <= y ? 1 : -1, v1, 3);
            Spawn(856, 0.0f, 0.0f, facing, 1, {0.0f, 45.0f, 5.0f});
        }
        ++actionWork1;
    }
    if (AnimateOrLeave()) return;
    if (sequenceIndex != 0) return;
    if (EnteredFrame(5)) Declare(20.0f, 107.0f);
    if (EnteredFrame(7)) {
        if (scatter) PlayCharacterSe(9);
        speedX = 30.0f;
        DashStart();
        if (!scatter) PlayCharacterSe(50);
    }
    if (EnteredFrame(9)) speedX = 25.0f;
    DashStretch(7, 9);
    if (scatter ? frameIndex >= 9 : frameIndex > 8) {
        speedX -= 1.0f;
        StopAtZero();
    }
    if (EnteredFrame(10)) ResetParameters();
}

void Kessin::UpdateMultiHitSpell() {
    StartFallIfUnsupported();
    if (contactState != 0 && remainingHits > 0 && ++actionWork1 > 1) {
        actionWork1 = 0;
        contactState = 0;
    }
    if (AnimateOrLeave()) return;
    if (sequenceIndex != 0) return;
    if (EnteredFrame(2)) Declare(63.0f, 87.0f);
    if (EnteredFrame(3))
        Spawn(static_cast<int16_t>(actionId == 601 ? 851 : 854), 0.0f, 0.0f, facing, 1,
              {0.0f, 0.0f, 0.0f});
    if (EnteredFrame(11)) PlayCharacterSe(actionId == 601 ? 52 : 53);
    if (EnteredFrame(12)) RingOf821();
}

void Kessin::UpdateMimicSpell() {
    const bool first = actionId == 602;
    StartFallIfUnsupported();
    if (first && sequenceIndex == 1 && actionTicks >= 40) {
        NextSequence();
        return;
    }
    if (AnimateOrLeave()) return;
    if (EnteredSequence(1)) {
        Declare(0.0f, 100.0f);
        PlayCharacterSe(54);
    }
    if (!EnteredSequence(3)) return;
    const int16_t flash = first ? 852 : 855;
    if (first) {
        mimicTimer = 240;
        mimicStopsCardGain = 1;
    } else {
        mimicTimer = 600;
    }
    Spawn(flash, 0.0f, 100.0f, facing, 1, {0.0f, 0.0f, 0.0f});
    Spawn(flash, 0.0f, 100.0f, facing, 1,
          {static_cast<float>(RandomInt(first ? 360 : 600)), 0.0f, 1.0f});
    Spawn(flash, 0.0f, 100.0f, static_cast<int8_t>(-facing), 1,
          {static_cast<float>(RandomInt(360)), 0.0f, 1.0f});
    for (int i = 0; i < 6; ++i) {
        if (first) {
            const float a = 30.0f + 60.0f * static_cast<float>(i);
            Spawn(821, 0.0f, 0.0f, facing, a <= 180.0f ? 1 : -1, {a, 15.0f, 2.0f});
        } else {
            Spawn(855, 0.0f, 100.0f, facing, 1, {static_cast<float>(RandomInt(360)), 0.0f, 2.0f});
        }
    }
}

void Kessin::UpdateWarpSpell() {
    const int16_t s = sequenceIndex;
    if (s == 5 || (s == 0 && (frameIndex < 7 || frameIndex >= 10))) StartFallIfUnsupported();
    if (AdvanceFrame() || EnteredSequence(1)) {
        SetAction(0);
        return;
    }
    if (sequenceIndex == 0) {
        if (contactState == 1) {
            Spawn(853, 0.0f, 100.0f, facing, 1, {0.0f, 0.0f, 0.0f});
            ClearVelocity();
            NextSequence();
            if (target) x = target->x;
            ResetParameters();
            contactState = 0;
        }
        if (frameIndex <= 8 && contactState != 0) {
            SetFrame(9);
            speedX = 25.0f;
            return;
        }
        if (frameIndex < 7 || frameIndex > 10) StartFallIfUnsupported();
        if (sequenceIndex != 0) return;
        if (EnteredFrame(5)) Declare(20.0f, 107.0f);
        if (EnteredFrame(7)) {
            speedX = 40.0f;
            DashStart();
        }
        if (EnteredFrame(9)) speedX = 25.0f;
        DashStretch(7, 9);
        if (frameIndex >= 9) {
            speedX -= 1.0f;
            StopAtZero();
        }
        if (EnteredFrame(10)) ResetParameters();
        return;
    }
    if (sequenceIndex == 2) {
        if (actionTicks % 5 == 0 && actionWork1 < 16 && target) {
            const float th = kWaveAngles[actionWork1 % 8];
            const float sn = SinDeg(th), cs = CosDeg(th);
            const float ox = target->x, oy = target->y + 100.0f;
            const int32_t zero[3] = {FloatParameter(0.0f), FloatParameter(0.0f),
                                     FloatParameter(2.0f)};
            SpawnObject(853, ox, oy, facing, 1, zero, 3);
            const int32_t side[3] = {FloatParameter(th), FloatParameter(0.0f),
                                     FloatParameter(1.0f)};
            SpawnObject(853, ox + facing * (200.0f * sn - 150.0f * cs),
                        oy + 200.0f * cs + 150.0f * sn, facing, 1, side, 3);
            const int32_t far[3] = {FloatParameter(th), FloatParameter(0.0f), FloatParameter(3.0f)};
            SpawnObject(853, ox + facing * 250.0f * sn, oy + 250.0f * cs, facing, 1, far, 3);
            ++actionWork1;
        }
        if (actionWork1 >= 16) NextSequence();
        return;
    }
    if (sequenceIndex == 3) {
        if (EnteredFrame(1)) {
            ArmHits(1);
            speedX = 0.0f;
            speedY = 60.0f;
        }
        if (contactState == 1) {
            Spawn(853, 0.0f, 100.0f, facing, 1, {-90.0f, 0.0f, 0.0f});
            ArmHits(0);
        }
        if (frameIndex >= 3) speedY -= 1.0f;
    } else if (sequenceIndex == 4) {
        speedY -= 1.0f;
    }
    if ((sequenceIndex == 3 || sequenceIndex == 4) && HasLanded()) {
        SettleOnGround();
        SelectSequence(5);
    }
}

void Kessin::HoldOpponent() {
    if (actionWork1 != 1 || !target) return;
    target->hitStop = 60;
    target->projectileInvulnerability = 3;
}

void Kessin::UpdateCrushSpell() {
    if (sequenceIndex != 3) StartFallIfUnsupported();
    switch (sequenceIndex) {
        case 0:
            if (frameIndex == 2 && frameTimer == 0) PlayCharacterSe(10);
            if (contactState == 3) {
                ArmHits(1);
                NextSequence();
                PlayCharacterSe(11);
                return;
            }
            break;
        case 1:
            if (contactState == 1) actionWork1 = 1;
            HoldOpponent();
            break;
        case 2:
            HoldOpponent();
            if (target) speedX = facing * (target->x - x) * 0.15f;
            if (actionTicks == 60) actionWork2 = 1;
            if (actionTicks == 90) {
                actionWork2 = 2;
                actionWork1 = 2;
            }
            if (actionTicks == 120) {
                actionWork2 = 3;
                SelectSequence(3);
                ArmHits(1);
                y = 640.0f;
                if (target) x = target->x - 30.0f * facing;
                return;
            }
            break;
        case 3:
            speedY = -60.0f;
            if (HasLanded()) {
                CrushLanding();
                return;
            }
            break;
        default: break;
    }
    if (AnimateOrLeave()) return;
    if (EnteredFrame(0, 5)) DeclareAtFramePoint();
    if (EnteredSequenceInto(1, 0)) return;
    if (EnteredFrame(1, 12)) contactState = 0;
    if (EnteredSequence(2)) {
        PlayCharacterSe(56);
        for (int i = 0; i < 5; ++i)
            Spawn(858, 0.0f, 0.0f, facing, 1,
                  {72.0f * static_cast<float>(i), 0.0f, 0.0f, static_cast<float>(i)});
    }
}

void Kessin::CrushLanding() {
    PlayCharacterSe(58);
    NextSequence();
    SettleOnGround();
    const float ox = target ? target->x : x;
    const float ground = GetGroundHeightAt(ox);
    auto spawnAt = [this](int16_t id, float sx, float sy, int8_t l, float a, float b, float c) {
        const int32_t v[3] = {FloatParameter(a), FloatParameter(b), FloatParameter(c)};
        SpawnObject(id, sx, sy, facing, l, v, 3);
    };
    spawnAt(858, ox, ground, 1, 0.0f, 0.3f, 8.0f);
    spawnAt(858, ox, ground, -1, 0.0f, 0.6f, 9.0f);
    ShakeCamera(15.0f);
    for (int i = 0; i < 20; ++i) {
        const float a = 18.0f * static_cast<float>(i);
        const float speed = 17.0f + static_cast<float>(RandomInt(30)) * 0.1f;
        spawnAt(822, ox, y, SinDeg(-a) > 0.0f ? -1 : 1, a, speed, 0.0f);
    }
    for (int i = 0; i < 25; ++i) {
        const float a = -60.0f - static_cast<float>(RandomInt(60));
        const float speed = 15.0f + static_cast<float>(RandomInt(20));
        spawnAt(858, ox, y, 1, a, speed, 5.0f);
    }
}

void Kessin::UpdateFlurrySpell() {
    StartFallIfUnsupported();
    if (sequenceIndex == 2 && frameIndex < 4) {
        speedX -= 0.35f;
        StopAtZero();
    }
    if (AnimateOrLeave()) return;
    if (EnteredFrame(0, 3)) DeclareAtFramePoint();
    if (sequenceIndex == 1) {
        if (EnteredFrame(0)) {
            strikeInvulnerability = 2;
            projectileInvulnerability = 2;
            PlayCharacterSe(4);
            speedX = 5.0f;
            Spawn(862, 0.0f, 0.0f, facing, 1, {0.0f, 0.0f, 1.0f});
            SpawnEffect(127, x, y, facing, -1);
            ++actionWork1;
            ArmHits(1);
        }
        if (EnteredFrame(1) || EnteredFrame(2)) {
            ArmHits(1);
        }
        if (EnteredFrame(5) && actionWork1 > 4) {
            ArmHits(1);
            NextSequence();
        }
        return;
    }
    if (sequenceIndex != 2) return;
    if (EnteredFrame(4)) {
        speedX = 20.0f;
        DashStart();
        PlayCharacterSe(50);
        for (int i = 0; i < 12; ++i) {
            const float a = 30.0f * static_cast<float>(i);
            const float speed = 12.0f + static_cast<float>(RandomInt(20)) * 0.1f;
            Spawn(862, 0.0f, 0.0f, facing, SinDeg(-a) > 0.0f ? -1 : 1, {a, speed, 2.0f});
        }
    }
    if (EnteredFrame(7)) speedX = 15.0f;
    DashStretch(5, 7);
    if (frameIndex > 6) {
        speedX -= 0.75f;
        StopAtZero();
    }
    if (EnteredFrame(8)) ResetParameters();
}
