// Ulmeth's normal attacks: the strikes of button 1 on the ground and in the
// air, and the spirit attacks of buttons 2 and 3 with their objects.
#include <algorithm>

#include "battle/ActionTable.h"
#include "engine/MathUtil.h"
#include "fighters/ulmeth/Ulmeth.h"

// ---- Starts -------------------------------------------------------------------

bool Ulmeth::StartNormal() {
    const int16_t id = actionId;
    const auto strike = [this](int8_t hits) {
        if (!keepMomentum) ClearVelocity();
        contactState = 0;
        remainingHits = hits;
    };
    const auto held = [this] {
        StartInPlace();
        Counter0() = 0;
        HoldFlag() = 1;
    };
    const auto airHeld = [this](float f) {
        gravity = 0.0f;
        contactState = 0;
        speedX *= f;
        speedY *= f;
        Counter0() = 0;
        HoldFlag() = 1;
    };
    switch (id) {
        case 300:
        case 301:
        case 303:
        case 330: strike(1); return true;
        case 302:
            strike(1);
            keepMomentum = 0;
            HoldFlag() = 1;
            return true;
        case 304:
            keepMomentum = 0;
            remainingHits = 1;
            StartInPlace();
            Counter0() = 0;
            HoldFlag() = 1;
            return true;
        case 305:
            speedX = 9.0f;
            remainingHits = 4;
            contactState = 0;
            return true;
        case 306:
            remainingHits = 4;
            contactState = 0;
            return true;
        case 307:
            Counter0() = 0;
            contactState = 0;
            remainingHits = 4;
            HangInAir();
            return true;
        case 308:
            PlayCharacterSe(0);
            remainingHits = 1;
            StartInPlace();
            return true;
        case 309:
            remainingHits = 1;
            StartHeld();
            ClearVelocity();
            return true;
        case 320:
            keepMomentum = 0;
            contactState = 0;
            remainingHits = 1;
            return true;
        case 321: strike(4); return true;
        case 322:
            ClearVelocity();
            remainingHits = 1;
            contactState = 0;
            return true;
        case 331:
        case 332:
            keepMomentum = 0;
            contactState = 0;
            remainingHits = 1;
            ClearVelocity();
            return true;
        case 400:
        case 401:
        case 402:
        case 410:
        case 411: held(); return true;
        case 403: StartHeldInPlace(); return true;
        case 404: airHeld(0.3f); return true;
        case 405:
        case 406:
        case 415: airHeld(0.2f); return true;
        case 408:
        case 418:
            speedX = 9.0f;
            contactState = 0;
            keepMomentum = 0;
            remainingHits = 1;
            HoldFlag() = 1;
            return true;
        case 412:
            held();
            airShotFired = 0;
            return true;
        case 414:
            airHeld(0.1f);
            airShotFired = 0;
            return true;
        case 416: airHeld(0.1f); return true;
        default: return false;
    }
}

// ---- Updates ------------------------------------------------------------------

bool Ulmeth::UpdateNormal() {
    static constexpr ActionRow<Ulmeth> kRows[] = {
        {300, 300, &Ulmeth::UpdateStrike},       {320, 320, &Ulmeth::UpdateStrike},
        {330, 330, &Ulmeth::UpdateStrike},       {301, 301, &Ulmeth::Update301},
        {302, 302, &Ulmeth::Update302},          {303, 303, &Ulmeth::Update303},
        {304, 304, &Ulmeth::Update304},          {305, 305, &Ulmeth::Update305},
        {306, 307, &Ulmeth::UpdateAirStrike},    {308, 308, &Ulmeth::Update308},
        {309, 309, &Ulmeth::Update309},          {321, 321, &Ulmeth::Update321},
        {322, 322, &Ulmeth::Update322},          {331, 331, &Ulmeth::Update331},
        {332, 332, &Ulmeth::Update332},          {400, 400, &Ulmeth::UpdateVolley},
        {402, 402, &Ulmeth::UpdateVolley},       {404, 404, &Ulmeth::UpdateAirVolley},
        {401, 401, &Ulmeth::UpdateChargedShot},  {405, 406, &Ulmeth::UpdateChargedShot},
        {403, 403, &Ulmeth::Update403},          {408, 408, &Ulmeth::Update408},
        {410, 410, &Ulmeth::Update410},          {411, 411, &Ulmeth::Update411},
        {412, 412, &Ulmeth::UpdateOrbitRocks},   {414, 414, &Ulmeth::UpdateOrbitRocks},
        {415, 415, &Ulmeth::UpdateFallingShots}, {418, 418, &Ulmeth::UpdateFallingShots},
        {416, 416, &Ulmeth::Update416},
    };
    return RunActionRow(*this, kRows);
}

void Ulmeth::UpdateStrike() {
    if (StartFallIfUnsupported()) return;
    if (actionId != 320 && keepMomentum) {
        speedX -= 0.5f;
        if (speedX < 0.0f) {
            speedX = 0.0f;
            keepMomentum = 0;
        }
    }
    if (AdvanceInto(kActionStand)) return;
    SwingAt(2, 27);
}

void Ulmeth::Update301() {
    if (StartFallIfUnsupported()) return;
    MomentumBrake(0.5f);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(4)) {
        Spawn(989, x, y, 1, {0.0f, 0.0f, 1.0f});
        ShakeCamera(3.0f);
        PlayCharacterSe(10);
    }
    SwingAt(5, 29);
}

void Ulmeth::Update302() {
    const int16_t seq = sequenceIndex;
    if (seq == 0 || seq == 3 || seq == 4 || seq == 7) {
        if (StartFallIfUnsupported()) return;
    }
    if (buttons[0] == 0) HoldFlag() = 0;
    if ((seq == 1 || seq == 2) && FallIntoSequence(3)) return;
    if ((seq == 5 || seq == 6) && FallIntoSequence(7)) return;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(4, kActionStand)) return;
    if (EnteredFrame(0, 3) && HoldFlag()) {
        SpawnEffect(62, x - 30.0f * facing, y + 20.0f, facing, 1);
        SelectSequence(4);
        return;
    }
    const auto leap = [this](float vx, float vy, float kind) {
        speedX = vx;
        speedY = vy;
        gravity = 0.75f;
        PlaySystemSe(29);
        Spawn(989, x, y, 1, {0.0f, 0.0f, kind});
    };
    if (EnteredSequence(1)) leap(4.0f, 12.5f, 5.0f);
    if (EnteredSequence(5)) leap(5.0f, 14.5f, 6.0f);
}

void Ulmeth::Update303() {
    if (StartFallIfUnsupported()) return;
    if (AdvanceInto(kActionCrouch)) return;
    if (EnteredFrame(0, 8)) {
        PlayCharacterSe(3);
        SpawnAtAnchor(989, {0.0f, 0.0f, 12.0f});
    }
}

void Ulmeth::Update304() {
    if (StartFallIfUnsupported()) return;
    if (AdvanceInto(kActionCrouch)) return;
    if (!EnteredFrame(0, 5)) return;
    for (const float d : {75.0f, -75.0f})
        Spawn(989, x + d * facing, y + 15.0f, 1, {d, 15.0f, 8.0f});
    for (const float d : {165.0f, -165.0f}) Spawn(989, x + d * facing, y, 1, {d, 0.0f, 8.0f});
    PlayCharacterSe(11);
    SpawnAtAnchor(989, {0.0f, 0.0f, 7.0f});
}

void Ulmeth::Update305() {
    if (StartFallIfUnsupported()) return;
    if (frameIndex > 11) speedX = std::max(speedX - 0.5f, 0.0f);
    if (AdvanceInto(kActionStand)) return;
    for (const int16_t f : {8, 10, 12, 14})
        if (EnteredFrame(f)) {
            PlaySystemSe(27);
            contactState = 0;
        }
}

void Ulmeth::Update321() {
    if (sequenceIndex >= 1) {
        if (LandToAction10()) return;
    } else if (StartFallIfUnsupported()) {
        return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        Launch(8.0f, 7.5f, 0.35f);
    }
    for (const int16_t f : {4, 6, 8, 10})
        if (EnteredFrame(1, f)) {
            PlaySystemSe(27);
            contactState = 0;
        }
}

void Ulmeth::Update322() {
    const int16_t seq = sequenceIndex;
    if (seq == 2 || seq == 4 || seq == 5) {
        if (StartFallIfUnsupported()) return;
    }
    if (seq == 3) y = GetGroundHeight();
    if (y > GetGroundHeight()) speedY -= gravity;
    if (seq < 2 && HasLanded()) {
        SelectSequence(2);
        y = GetGroundHeight();
        ClearVelocity();
        return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(3)) speedX = 4.0f;
    if (EnteredSequence(4)) speedX = 0.0f;
    if (EnteredFrame(0, 4)) {
        Launch(7.0f, 5.0f, 0.5f);
    }
}

void Ulmeth::Update331() {
    if (StartFallIfUnsupported()) return;
    if (speedX > 0.0f) speedX = std::max(speedX - 0.25f, 0.0f);
    if (AdvanceInto(kActionCrouch)) return;
    if (EnteredFrame(0, 5)) speedX = 10.0f;
    if (EnteredFrame(0, 6)) {
        speedX = 0.0f;
        PlayCharacterSe(11);
        SpawnAtAnchor(989, {0.0f, 0.0f, 7.0f});
    }
}

void Ulmeth::Update332() {
    const int16_t seq = sequenceIndex;
    if ((seq == 0 && frameIndex > 4) || seq == 2 || seq == 4 || seq == 5) {
        if (StartFallIfUnsupported()) return;
    }
    if (seq == 3) y = GetGroundHeight();
    if (y > GetGroundHeight()) speedY -= gravity;
    if (seq < 2 && HasLanded()) {
        SelectSequence(2);
        ClearVelocity();
        y = GetGroundHeight();
        Spawn(989, x, y, 1, {0.0f, 0.0f, 13.0f});
        return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(3)) {
        SetActionSequence(200, 1);
        SetHorizontalSpeedScaled(9.0f);
        return;
    }
    if (EnteredSequence(4)) speedX = 0.0f;
    if (EnteredFrame(0, 5)) {
        Launch(10.0f, 7.5f, 0.75f);
    }
}

void Ulmeth::UpdateAirStrike() {
    const bool second = actionId == 307;
    if (LandToAction10()) return;
    if (AdvanceInto(9)) return;
    static constexpr int16_t kFrames[2][4] = {{4, 6, 8, 10}, {7, 9, 11, 13}};
    for (const int16_t f : kFrames[second ? 1 : 0])
        if (EnteredFrame(f)) {
            PlaySystemSe(second ? 28 : 27);
            contactState = 0;
        }
    if (!second) {
        if (EnteredFrame(4)) {
            speedY *= 0.5f;
            gravity = 0.1f;
        }
        if (EnteredFrame(11)) gravity = 0.5f;
        return;
    }
    if (EnteredFrame(16)) {
        PlaySystemSe(29);
        remainingHits = 1;
        contactState = 0;
    }
    if (EnteredFrame(18)) gravity = 0.5f;
}

void Ulmeth::ThrownPiece(float s) {
    const float a = RandomFloat(360);
    const float speed = s + 0.1f * RandomFloat(40);
    const float py = y + 75.0f + RandomFloat(50);
    const float px = x + 25.0f - RandomFloat(50);
    Spawn(989, px, py, 1, {a, speed, 14.0f});
}

void Ulmeth::Update308() {
    const int16_t seq = sequenceIndex;
    if ((seq == 1 && frameIndex >= 6) || seq == 2) {
        if (FallIntoSequence(3)) return;
    }
    if (AdvanceInto(9)) return;
    if (seq == 0 && actionTicks % 5 == 0) ThrownPiece(4.0f);
    if (EnteredSequence(1)) {
        for (int i = 0; i < 12; ++i) ThrownPiece(8.0f);
        y = GetGroundHeight();
        ClearVelocity();
        return;
    }
    if (EnteredFrame(1, 6)) {
        PlayCharacterSe(17);
        Launch(12.5f, 8.0f, 0.5f);
    }
}

void Ulmeth::Update309() {
    if (sequenceIndex != 1) {
        if (FallIntoSequence(1)) return;
    } else if (StartFallIfUnsupported()) {
        return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(1, 9)) return;
    if (EnteredFrame(0, 6)) {
        gravity = 0.75f;
        speedX = 2.0f;
        speedY = 8.5f;
        PlaySystemSe(29);
        Spawn(989, x, GetGroundHeight(), 1, {0.0f, 0.0f, 11.0f});
    }
}

// ---- Spirit attacks of button 2 ---------------------------------------------------

void Ulmeth::UpdateVolley() {
    const bool stance2 = actionId == 402;
    if (StartFallIfUnsupported()) return;
    if (buttons[1] == 0) HoldFlag() = 0;
    if (Counter0() > 0) {
        const int16_t limit = sequenceIndex == 0 ? (stance2 ? 13 : 10) : (stance2 ? 19 : 16);
        if (Counter0() % 3 == 1 && Counter0() <= limit) {
            const float spread = stance2 ? RandomFloat(30) - 15.0f : RandomFloat(15) - 7.0f;
            SpawnAtAnchor(800, {aimAngle + spread, 7.0f, 0.0f});
        }
        ++Counter0();
    }
    if (AdvanceInto(stance2 ? kActionCrouch : kActionStand)) return;
    if (EnteredSequenceInto(1, kActionStand)) return;
    if (EnteredFrame(0, 4) && HoldFlag()) {
        HeldBranch();
        return;
    }
    if (EnteredFrame(0, 6) || EnteredFrame(1, 2)) {
        ClampOpponentAngle(stance2 ? 30.0f : 20.0f, stance2 ? -30.0f : -20.0f);
        Counter0() = 1;
        PlayCharacterSe(0);
        SpiritShot(45, 30);
    }
}

void Ulmeth::UpdateAirVolley() {
    if (sequenceIndex == 2) {
        if (StartFallIfUnsupported()) return;
    } else {
        if (FallIntoSequence(2)) {
            airActionCount = 0;
            return;
        }
    }
    if (buttons[1] == 0) HoldFlag() = 0;
    if (Counter0() > 0) {
        const int16_t limit = sequenceIndex == 0 ? 10 : 16;
        if (Counter0() % 3 == 1 && Counter0() <= limit) {
            ClampOpponentAngle(45.0f, 20.0f);
            SpawnAtAnchor(800, {aimAngle + RandomFloat(15) - 7.0f, 7.0f, 0.0f});
        }
        ++Counter0();
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1) || EnteredSequence(2)) {
        SetAction(9);
        return;
    }
    if (EnteredFrame(0, 4) && HoldFlag()) {
        HeldBranch();
        return;
    }
    if (EnteredFrame(0, 6) || EnteredFrame(1, 2)) {
        PlayCharacterSe(0);
        Counter0() = 1;
        ConsumeSpirit(200, 45);
        ClampOpponentAngle(50.0f, -20.0f);
        AddCardGaugeScaled(30);
        contactState = 1;
    }
    if (EnteredFrame(0, 8) || EnteredFrame(1, 5)) gravity = 0.5f;
}

void Ulmeth::UpdateChargedShot() {
    const int16_t id = actionId;
    const int16_t seq = sequenceIndex;
    if (id == 401) {
        if (seq <= 2 || seq == 5) {
            if (StartFallIfUnsupported()) return;
        } else if (FallIntoSequence(5)) {
            return;
        }
    } else if (seq == 3) {
        if (StartFallIfUnsupported()) return;
    } else {
        if (FallIntoSequence(3)) {
            airActionCount = 0;
            return;
        }
    }
    if (buttons[1] == 0) HoldFlag() = 0;
    const auto skip = [this, id] {
        if (id == 405) {
            Launch(2.0f, 8.5f, 0.4f);
        }
        NextSequence();
    };
    if (AdvanceInto(kActionStand)) return;
    if (id != 401 && EnteredSequence(3)) {
        SetAction(9);
        return;
    }
    if (EnteredSequence(1)) {
        if (!HoldFlag()) {
            skip();
            return;
        }
        Counter0() = 1;
        SpawnEffect(62, AnchorStageX(), AnchorStageY(), facing, 1);
    }
    if (sequenceIndex == 1 && actionTicks > 0) {
        if ((actionTicks >= 15 && !HoldFlag()) || actionTicks == 45) {
            skip();
            return;
        }
        if (actionTicks == 30) {
            Counter0() = 2;
            SpawnEffect(62, AnchorStageX(), AnchorStageY(), facing, 1);
        }
    }
    if (id == 401 && EnteredSequence(3)) {
        Launch(2.0f, 8.5f, 0.4f);
    }
    const bool fire = id == 401   ? EnteredFrame(3, 1)
                      : id == 405 ? EnteredFrame(2, 3)
                                  : EnteredFrame(2, 2);
    if (!fire) return;
    PlayCharacterSe(1);
    SpiritShot(45, 30);
    if (id == 401) ClampOpponentAngle(-15.0f, -60.0f);
    if (id == 405) ClampOpponentAngle(10.0f, -60.0f);
    if (id == 406) ClampOpponentAngle(75.0f, 30.0f);
    SpawnAtAnchor(801, {aimAngle, 17.5f, 0.0f, static_cast<float>(Counter0())});
    if (id == 406) {
        if (speedX > -3.0f) speedX = std::max(speedX - 3.0f, -3.0f);
        speedY = 8.5f;
        gravity = 0.5f;
    }
}

void Ulmeth::Update403() {
    const int16_t seq = sequenceIndex;
    if (seq == 0 || seq == 2) {
        if (StartFallIfUnsupported()) return;
    } else {
        if (FallIntoSequence(2)) {
            airActionCount = 0;
            return;
        }
    }
    if (buttons[1] == 0) HoldFlag() = 0;
    if (AdvanceInto(kActionCrouch)) return;
    if (EnteredSequenceInto(2, 9)) return;
    if (EnteredSequence(1)) {
        Launch(3.0f, 15.0f, 0.75f);
    }
    if (EnteredFrame(1, 5)) {
        PlayCharacterSe(1);
        SpiritShot(45, 30);
        ClampOpponentAngle(75.0f, 20.0f);
        SpawnAtAnchor(801, {aimAngle, 17.5f, 0.0f, 1.0f});
        Launch(-3.0f, 8.5f, 0.5f);
    }
}

void Ulmeth::Update408() {
    const int16_t seq = sequenceIndex;
    if (seq == 0 || seq == 3) {
        if (StartFallIfUnsupported()) return;
    } else if (FallIntoSequence(3)) {
        return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        Launch(4.0f, 15.0f, 0.75f);
        PlaySystemSe(29);
    }
}

// ---- Spirit attacks of button 3 ---------------------------------------------------

void Ulmeth::Update410() {
    if (StartFallIfUnsupported()) return;
    if (buttons[2] == 0) HoldFlag() = 0;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(1, kActionStand)) return;
    if (EnteredFrame(0, 4) && HoldFlag()) {
        HeldBranch();
        return;
    }
    if (EnteredFrame(0, 8) || EnteredFrame(1, 5)) {
        SpiritShot(60, 50);
        SpawnAtAnchor(805, {0.0f, sequenceIndex == 0 ? 15.0f : 30.0f, 0.0f});
    }
}

void Ulmeth::Update411() {
    const int16_t seq = sequenceIndex;
    if (seq == 3 || seq == 4) {
        if (FallIntoSequence(5)) {
            airActionCount = 0;
            return;
        }
    } else if (StartFallIfUnsupported()) {
        return;
    }
    if (buttons[2] == 0) HoldFlag() = 0;
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequenceInto(5, 9)) return;
    if (EnteredSequence(1)) {
        if (!HoldFlag()) {
            NextSequence();
            return;
        }
        SpawnEffect(62, AnchorStageX(), AnchorStageY(), facing, 1);
        Counter0() = 1;
    }
    if (EnteredSequence(3)) {
        Launch(3.0f, 7.5f, 0.3f);
        SpiritShot(60, 50);
        PlayCharacterSe(5);
        SpawnAtAnchor(809, {-45.0f, 25.5f, 0.0f});
    }
}

void Ulmeth::UpdateOrbitRocks() {
    const bool air = actionId == 414;
    if (!air || sequenceIndex == 3) {
        if (StartFallIfUnsupported()) return;
    } else {
        if (FallIntoSequence(3)) {
            airActionCount = 0;
            return;
        }
    }
    if (buttons[2] == 0) HoldFlag() = 0;
    if (sequenceIndex <= 1) {
        if (Counter0() % 5 == 0 && Counter0() <= 60) {
            const float a = RandomFloat(360);
            const float r = 75.0f + RandomFloat(125);
            const float kind = RandomInt(100) < 50 ? 0.0f : 1.0f;
            SpawnAtAnchor(806, {a, r, kind});
        }
        ++Counter0();
    }
    if (sequenceIndex == 1) {
        if (actionTicks % 20 == 0) PlayCharacterSe(4);
        if (actionTicks >= 60 || (actionTicks >= 4 && !HoldFlag())) {
            NextSequence();
            return;
        }
    }
    if (AdvanceInto(air ? kActionStand : kActionCrouch)) return;
    if (air && EnteredSequence(3)) {
        SetAction(9);
        return;
    }
    if (EnteredFrame(2, 1)) {
        PlayCharacterSe(5);
        airShotFired = 1;
        SpiritShot(60, 50);
    }
    if (air && EnteredFrame(2, 10)) gravity = 0.5f;
}

void Ulmeth::UpdateFallingShots() {
    const bool air = actionId == 415;
    if (!air || sequenceIndex == 1) {
        if (StartFallIfUnsupported()) return;
    } else {
        if (FallIntoSequence(1)) {
            airActionCount = 0;
            return;
        }
    }
    if (Counter0() >= 1 && Counter0() <= 19) {
        if (Counter0() % 2 == 1)
            SpawnAtAnchor(808, {aimAngle + 5.0f - RandomFloat(11), 25.0f, 0.0f});
        ++Counter0();
    }
    if (!air) {
        if (frameIndex >= 5 && frameIndex <= 9) speedX = std::max(speedX - 0.5f, 0.0f);
        if (frameIndex >= 10) speedX = std::min(speedX + 0.25f, 0.0f);
    }
    if (AdvanceInto(kActionStand)) return;
    if (air && EnteredSequence(1)) {
        SetAction(9);
        return;
    }
    if (air) {
        if (EnteredFrame(0, 6)) {
            PlayCharacterSe(6);
            SpiritShot(60, 50);
            Counter0() = 1;
            actionTicks = 0;
            gravity = 0.05f;
            speedY = 1.0f;
            ClampOpponentAngle(45.0f, -45.0f);
        }
        if (sequenceIndex == 0 && frameIndex >= 6 && frameIndex <= 16 && actionTicks % 2 == 0)
            speedX = std::max(speedX - 2.0f, -8.0f);
        if (EnteredFrame(0, 17)) gravity = 0.5f;
        return;
    }
    if (EnteredFrame(0, 10)) {
        PlayCharacterSe(6);
        contactState = 1;
        AddCardGaugeScaled(30);
        Counter0() = 1;
        aimAngle = 20.0f;
        speedX = -10.0f;
    }
}

void Ulmeth::Update416() {
    if (sequenceIndex < 2) {
        speedY -= gravity;
        if (HasLanded()) {
            SpiritShot(60, 50);
            SelectSequence(2);
            PlayCharacterSe(8);
            ShakeCamera(8.0f);
            y = GetGroundHeight();
            ClearVelocity();
            Spawn(807, x, y, -1, {0.0f, 0.0f, 3.0f});
            for (int i = 0; i < 6; ++i) {
                const float a = -80.0f - RandomFloat(20);
                const float s = 10.0f + RandomFloat(15);
                const float scale = 0.8f + 0.1f * RandomFloat(7);
                Spawn(807, x, y, 1, {a, s, 2.0f, scale});
            }
            static constexpr float kRocks[3][2] = {
                {-85.0f, 30.0f}, {-78.0f, 25.0f}, {-70.0f, 22.5f}};
            for (const auto& r : kRocks)
                for (const int8_t f : {facing, static_cast<int8_t>(-facing)})
                    Spawn(807, x, y, 1, {r[0], r[1], 0.0f}, f);
            return;
        }
    } else if (StartFallIfUnsupported()) {
        return;
    }
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        Launch(0.0f, -25.0f, 0.5f);
    }
}
