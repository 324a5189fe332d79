// Morvel's normal and shot attacks 300..418: the melee normals with their
// held variants, the bullets (800), the stones and stone rings (801) and
// the dash attacks.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/morvel/Morvel.h"

bool Morvel::HeldVariant(int16_t f, bool own, float dx, float dy) {
    if (!EnteredFrame(0, f) || HoldFlag() == 0) return false;
    NextSequence();
    float px = dx, py = -dy;
    if (!own && attackFrame) {
        px = static_cast<float>(attackFrame->anchorPoints[0].x);
        py = static_cast<float>(attackFrame->anchorPoints[0].y);
    }
    SpawnEffect(62, x + facing * px, y - py, facing, 1);
    return true;
}

void Morvel::Pay(int16_t c, int32_t g) {
    ConsumeSpirit(kOrbPoints, c);
    AddCardGaugeScaled(g);
}

bool Morvel::StartNormal() {
    const int16_t id = actionId;
    if (IsAirShot(id)) {
        contactState = 0;
        HangInAir();
        if (id == 416) return true;
        actionWork1 = actionWork2 = actionWork4 = 0;
        HoldFlag() = 1;
        SpawnObjectWith(848, x, y, facing, -1, {0.0f, 0.0f, 2.0f}, 3);
        return true;
    }
    switch (id) {
        case 300:
        case 301:
        case 302:
        case 330:
        case 303:
        case 322:
        case 418:
            if (id == 418) speedX = 11.0f;
            if (!keepMomentum) ClearVelocity();
            contactState = 0;
            remainingHits = 1;
            if (id <= 302 || id == 330) HoldFlag() = 1;
            return true;
        case 304:
            keepMomentum = 0;
            remainingHits = 1;
            StartHeldInPlace();
            return true;
        case 305:
            StartDashAttack(13.5f);
            contactState = 0;
            return true;
        case 306:
        case 307:
            actionWork1 = 0;
            contactState = 0;
            remainingHits = 1;
            return true;
        case 308:
        case 309:
            if (id == 308) ClearVelocity();
            remainingHits = 1;
            StartHeld();
            return true;
        case 310:
            gravity = 0.5f;
            actionWork1 = 0;
            contactState = 0;
            remainingHits = 4;
            return true;
        case 320:
        case 321:
            keepMomentum = 0;
            remainingHits = 1;
            StartInPlace();
            return true;
        case 400:
        case 401:
        case 402:
            StartInPlace();
            floatWork1 = floatWork3 = 0.0f;
            actionWork1 = actionWork2 = actionWork4 = 0;
            HoldFlag() = id == 402 ? 0 : 1;
            return true;
        case 408:
            speedX = 13.5f;
            keepMomentum = 0;
            actionWork1 = 0;
            contactState = 0;
            speedY = 0.0f;
            remainingHits = 4;
            return true;
        case 409:
            gravity = 0.35f;
            keepMomentum = 0;
            actionWork1 = 0;
            contactState = 0;
            remainingHits = 1;
            return true;
        case 410:
        case 411:
        case 412:
            StartInPlace();
            if (id != 412) HoldFlag() = 1;
            return true;
        default: return false;
    }
}

bool Morvel::UpdateNormal() {
    static constexpr ActionRow<Morvel> kRows[] = {
        {300, 305, &Morvel::UpdateMelee},     {320, 321, &Morvel::UpdateMelee},
        {330, 330, &Morvel::UpdateMelee},     {306, 310, &Morvel::UpdateAirMelee},
        {400, 402, &Morvel::UpdateBullet},    {404, 406, &Morvel::UpdateAirBullet},
        {408, 409, &Morvel::UpdateDashStone}, {418, 418, &Morvel::UpdateDashStone},
        {410, 411, &Morvel::UpdateStone},     {414, 415, &Morvel::UpdateStone},
        {412, 412, &Morvel::UpdateStoneRing}, {416, 416, &Morvel::UpdateStoneRing},
    };
    return RunActionRow(*this, kRows);
}

// The ground normals 300..305, 320, 321 and 330.
void Morvel::UpdateMelee() {
    const int16_t id = actionId;
    const int16_t s = sequenceIndex;
    const bool held = id == 301 || id == 302 || id == 304;
    if (id != 302 || s != 0 || frameIndex < 4 || frameIndex > 7) StartFallIfUnsupported();
    if (held) ReleaseHold(0);
    if (id == 300 || id == 330 || id == 301 || id == 302) MomentumBrake(0.5f);
    if (id == 303) MomentumBrake(0.6f);
    if (id == 304 && speedX > 0.0f) SlowBy(2.0f);
    const bool ended = AdvanceFrame();
    if (ended || (held && EnteredSequence(1))) {
        SetAction(id == 303 ? 2 : 0);
        return;
    }
    switch (id) {
        case 300:
        case 330: SwingAt(3, 28); return;
        case 303:
            if (EnteredFrame(2)) PlaySystemSe(28);
            return;
        case 305:
            if (frameIndex > 4) SlowBy(1.0f);
            if (EnteredFrame(3)) PlaySystemSe(28);
            return;
        case 320:
            if (frameIndex >= 2) SlowBy(3.0f);
            if (EnteredFrame(1)) PlaySystemSe(28);
            if (EnteredFrame(2)) {
                speedX = 17.5f;
                keepMomentum = 0;
            }
            return;
        case 321:
            if (frameIndex >= 3) SlowBy(1.0f);
            if (EnteredFrame(3)) {
                speedX = 15.0f;
                SwingAt(3, 29);
            }
            if (EnteredFrame(5)) speedX = 0.0f;
            return;
        default: break;
    }
    // The held variants 301, 302 and 304: the hold at a frame of sequence
    // 0, then each sequence's lunge.
    struct Lunge {
        int16_t holdFrame, frame, soundFrame, slowFrom;
        float speed, slow;
    };
    static constexpr Lunge k301[2] = {{4, 4, 5, 4, 15.0f, 1.0f}, {-1, 1, 2, 2, 16.5f, 1.0f}};
    static constexpr Lunge k302[2] = {{2, 4, 7, 7, 10.0f, 1.0f}, {-1, 2, 2, 3, 20.0f, 1.0f}};
    static constexpr Lunge k304[2] = {{3, 4, 4, 4, 5.0f, 0.2f}, {-1, 2, 2, 2, 5.0f, 0.2f}};
    const Lunge* rows = id == 301 ? k301 : id == 302 ? k302 : k304;
    if (s > 1) return;
    const Lunge& l = rows[s];
    if (s == 0 && HeldVariant(l.holdFrame, id == 302, -65.0f, 140.0f)) return;
    if (frameIndex >= l.slowFrom) SlowBy(l.slow);
    if (EnteredFrame(l.frame)) {
        speedX = l.speed;
        keepMomentum = 0;
    }
    if (EnteredFrame(l.soundFrame)) PlaySystemSe(29);
}

// The air normals 306..310.
void Morvel::UpdateAirMelee() {
    const int16_t id = actionId;
    const int16_t s = sequenceIndex;
    if (id == 308) {
        if (s == 2) StartFallIfUnsupported();
        if (s == 1 && HasLanded()) {
            NextSequence();
            y = GetGroundHeight();
            ClearVelocity();
            ShakeCamera(5.0f);
            for (int32_t i = 0; i < 8; ++i) {
                const float a = 45.0f * static_cast<float>(i) + RandomFloat(30);
                SpawnObjectWith(848, x, y, facing, a <= 180.0f ? 1 : -1, {a, 20.0f, 1.0f}, 3);
            }
            PlayCharacterSe(2);
        }
        if (AdvanceFrame()) {
            SetAction(9);
            return;
        }
        if (EnteredSequence(1)) {
            speedX = 0.0f;
            speedY = -25.0f;
        }
        return;
    }
    if (id == 310) {
        if (s <= 1 && FallIntoSequence(2)) speedY = 0.0f;
        if (s == 2) SlowBy(0.5f);
        if (AdvanceFrame()) {
            SetAction(9);
            return;
        }
        if (EnteredFrame(1, 0) && remainingHits > 0) {
            contactState = 0;
            PlaySystemSe(28);
        }
        return;
    }
    speedY -= gravity;
    if (LandOnceLanded()) return;
    if (id == 307 && s == 0 && frameIndex >= 3) {
        speedX = std::max(speedX - 0.5f, 2.0f);
        if (frameIndex <= 6 && actionWork1 > 0) {
            if (actionWork1 % 10 == 1) PlaySystemSe(29);
            ++actionWork1;
        }
        if (frameIndex <= 8) speedY = std::max(speedY, -3.0f);
    }
    if (AdvanceFrame() || (id == 307 && EnteredSequence(1))) {
        SetAction(9);
        return;
    }
    if (id == 306 && EnteredFrame(2)) PlaySystemSe(27);
    if (id == 309 && EnteredFrame(0, 2)) {
        PlaySystemSe(29);
        speedY = 8.5f;
        gravity = 0.5f;
    }
    if (id == 307 && EnteredFrame(0, 3)) {
        for (float a : {0.0f, 120.0f, 240.0f})
            SpawnObjectWith(848, x, y, facing, 1, {a, 150.0f, 0.0f, 0.0f}, 4);
        Launch(15.0f, 8.0f, 0.5f);
        actionWork1 = 1;
    }
}

// The ground bullets 400..402.
void Morvel::UpdateBullet() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    if (id != 402) ReleaseHold(1);
    if (AdvanceFrame() || (id != 402 && EnteredSequence(1))) {
        SetAction(id == 402 ? 2 : 0);
        return;
    }
    if (id == 401 && HeldVariant(3)) return;
    const auto fire = [this](float lo, float hi, float dx, float dy, float speed, float kind,
                             float fourth) {
        contactState = 1;
        const float a = Aim(lo, hi);
        actionWork1 = 1;
        Shot(800, dx, dy, {a, speed, kind, fourth});
        AddCardGaugeScaled(30);
        PlayCharacterSe(0);
        ConsumeSpirit(kOrbPoints, 45);
    };
    if (id == 400 && EnteredFrame(0, 6)) fire(-30.0f, 30.0f, 50.0f, 110.0f, 15.0f, 6.0f, 0.0f);
    if (id == 401) {
        if (EnteredFrame(0, 6)) fire(-20.0f, 20.0f, 50.0f, 110.0f, 17.5f, 4.0f, 0.0f);
        if (EnteredFrame(1, 4)) fire(-20.0f, 20.0f, 50.0f, 110.0f, 17.5f, 4.0f, 1.0f);
    }
    if (id == 402 && EnteredFrame(3)) fire(-70.0f, -45.0f, 70.0f, 50.0f, 17.5f, 4.0f, 0.0f);
}

// The air bullets 404..406.
void Morvel::UpdateAirBullet() {
    const int16_t id = actionId;
    const int16_t s = sequenceIndex;
    if (s == 2) StartFallIfUnsupported();
    if (id != 404 && s < 2) ReleaseHold(1);
    speedY -= gravity;
    if (s < 2 && HasLanded()) {
        SelectSequence(2);
        airActionCount = 0;
        SettleOnGround();
    }
    if (AdvanceFrame()) {
        SetAction(0);
        return;
    }
    if (EnteredSequence(1) || EnteredSequence(2)) {
        SetAction(9);
        return;
    }
    if (id != 404 && HeldVariant(3)) return;
    const float lo = id == 404 ? -30.0f : id == 405 ? -10.0f : 25.0f;
    const float hi = id == 404 ? 30.0f : id == 405 ? 10.0f : 60.0f;
    const auto fire = [&](float speed, float kind, float fourth) {
        contactState = 1;
        const float a = Aim(lo, hi);
        Shot(800, 70.0f, 115.0f, {a, speed, kind, fourth});
        PlayCharacterSe(0);
        ConsumeSpirit(kOrbPoints, 45);
        AddCardGaugeScaled(30);
    };
    if (EnteredFrame(0, 6)) {
        if (id == 404)
            fire(15.0f, 6.0f, 0.0f);
        else
            fire(17.5f, 4.0f, 0.0f);
    }
    if (id != 404 && EnteredFrame(1, 4)) fire(17.5f, 4.0f, 1.0f);
    const int16_t gravityFrame = id == 404 ? 13 : s == 0 ? 15 : 13;
    if (EnteredFrame(gravityFrame)) gravity = 0.5f;
}

// The dash attacks 408 and 418 and the leftover 409.
void Morvel::UpdateDashStone() {
    const int16_t id = actionId;
    const int16_t s = sequenceIndex;
    if (id == 409) {
        AirAttackStep();
        return;
    }
    StartFallIfUnsupported();
    if (id == 408) {
        if (s == 3) speedX -= 0.5f;
        speedX = std::max(speedX, 0.0f);
        if (s == 1 || s == 2) {
            if (actionTicks % 14 == 0) PlaySystemSe(28);
            ++actionWork1;
        }
    } else if (frameIndex >= 5) {
        speedX = std::max(speedX - 0.4f, 0.0f);
    }
    if (AdvanceFrame()) {
        SetAction(0);
        return;
    }
    if (id == 408 && (s == 1 || s == 2) && (EnteredFrame(0) || EnteredFrame(4))) contactState = 0;
    if (id == 418) SwingAt(4, 29);
}

// The stones 410, 411, 414 and 415.
void Morvel::UpdateStone() {
    const bool air = actionId >= 414;
    const int16_t s = sequenceIndex;
    if (!air || s == 4) StartFallIfUnsupported();
    if ((s == 1 && actionTicks >= 16) || (s == 2 && actionTicks >= 12)) {
        NextSequence();
        return;
    }
    if (air && (s == 2 || s == 3)) FallIntoSequence(4);
    if (AdvanceFrame()) {
        SetAction(0);
        return;
    }
    if (air && EnteredSequence(4)) {
        SetAction(9);
        return;
    }
    if (EnteredFrame(0, 8)) {
        contactState = 1;
        Shot(801, 70.0f, 115.0f, {-10.0f, 20.0f, 4.0f});
        ConsumeSpirit(kOrbPoints, 60);
        AddCardGaugeScaled(50);
    }
    if (air && EnteredFrame(3, 2)) gravity = 0.5f;
}

// The stone rings 412 (crouching) and 416 (in the air).
void Morvel::UpdateStoneRing() {
    const bool air = actionId == 416;
    if (!air || sequenceIndex == 1) StartFallIfUnsupported();
    if (air) speedY -= gravity;
    if (air && sequenceIndex == 0) {
        if (HasLanded()) {
            SelectSequence(1);
            airActionCount = 0;
            SettleOnGround();
        }
    }
    if (AdvanceFrame()) {
        SetAction(air ? 0 : 2);
        return;
    }
    if (air && EnteredSequence(1)) {
        SetAction(9);
        return;
    }
    if (EnteredFrame(0, 6)) {
        contactState = 1;
        const float h = air ? 120.0f : 100.0f;
        for (int32_t i = 0; i < 10; ++i) {
            const float t = 36.0f * static_cast<float>(i) + 18.0f;
            const float px = x + 80.0f * facing * CosDeg(-t);
            const float py = y + h + 80.0f * SinDeg(-t);
            SpawnObjectWith(801, px, py, facing, 1, {t + 90.0f, 15.0f, 0.0f}, 3);
            SpawnObjectWith(801, px, py, facing, 1, {t + 90.0f, 15.0f, 2.0f}, 3);
        }
        PlayCharacterSe(1);
        ConsumeSpirit(kOrbPoints, 60);
        AddCardGaugeScaled(50);
    }
    if (air && EnteredFrame(0, 8)) gravity = 0.5f;
}
