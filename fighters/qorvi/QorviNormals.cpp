// Qorvi's normal attacks: button-1 melee on the ground and in the air with
// its chain, the button-2 bullets and fans, the button-3 waves and homing
// orbs, and the three attacks out of a forward dash.
#include <algorithm>
#include <cstdlib>

#include "battle/ActionTable.h"
#include "engine/MathUtil.h"
#include "fighters/qorvi/Qorvi.h"

namespace {

// Shot costs: buttons 2 (bullets) and 3 (waves, orbs).
constexpr int32_t kBulletDelay = 45, kBulletGauge = 30;
constexpr int32_t kWaveDelay = 60, kWaveGauge = 50;

}  // namespace

// ---- Starts -------------------------------------------------------------------

bool Qorvi::StartNormal() {
    const int16_t id = actionId;
    if (id < 300 || id > 418) return false;
    auto standard = [this] { StartGroundStrike(1); };
    auto shot = [this](bool hold) {
        StartInPlace(1);
        if (hold) HoldFlag() = 1;
    };
    if (IsStandardGroundStrike(id) || id == 323 || id == 324) {
        standard();
        return true;
    }
    switch (id) {
        case 302:
            standard();
            keepMomentum = 0;
            HoldFlag() = 1;
            return true;
        case 304:
            ArmInPlace(1);
            keepMomentum = 0;
            HoldFlag() = 1;
            return true;
        case 305:
            speedY = gravity = 0.0f;
            ArmDroppingMomentum(1);
            return true;
        case 306:
        case 310:
            actionWork1 = 0;
            if (id == 310) gravity = 0.5f;
            ArmHits(1);
            return true;
        case 307:
        case 308: ArmHits(1); return true;
        case 309: ArmInPlace(1); return true;
        case 320: ArmDroppingMomentum(1); return true;
        case 400:
        case 401:
        case 410:
        case 411: shot(true); return true;
        case 402:
            shot(true);
            actionWork1 = actionWork2 = actionWork4 = 0;
            return true;
        case 404:
            contactState = 1;
            HoldFlag() = 1;
            return true;
        case 405:
        case 406:
        case 414:
        case 415:
        case 416: StartHangingShot(1); return true;
        case 408:
            speedX = 15.0f;
            speedY = 0.0f;
            keepMomentum = 0;
            actionWork1 = 0;
            ArmHits(1);
            return true;
        case 409:
            keepMomentum = 0;
            gravity = 0.35f;
            actionWork1 = 0;
            ArmHits(1);
            return true;
        case 412: shot(false); return true;
        case 418:
            speedX = 15.0f;
            standard();
            return true;
        default: return false;
    }
}

// ---- Updates ------------------------------------------------------------------

bool Qorvi::UpdateNormal() {
    static constexpr ActionRow<Qorvi> kRows[] = {
        {300, 305, &Qorvi::UpdateGroundMelee}, {320, 324, &Qorvi::UpdateGroundMelee},
        {330, 330, &Qorvi::UpdateGroundMelee}, {408, 408, &Qorvi::UpdateGroundMelee},
        {418, 418, &Qorvi::UpdateGroundMelee}, {306, 310, &Qorvi::UpdateAirMelee},
        {409, 409, &Qorvi::UpdateAirMelee},    {400, 402, &Qorvi::UpdateShots},
        {410, 412, &Qorvi::UpdateShots},       {404, 406, &Qorvi::UpdateAirShots},
        {414, 416, &Qorvi::UpdateAirShots},
    };
    return RunActionRow(*this, kRows);
}

void Qorvi::UpdateGroundMelee() {
    const int16_t id = actionId;
    if (StartFallIfUnsupported()) return;
    auto ease = [this] {
        if (!keepMomentum) return;
        Brake(0.5f);
        if (speedX == 0.0f) keepMomentum = 0;
    };
    switch (id) {
        case 300:
        case 330: ease(); break;
        case 301:
        case 322:
            ease();
            if (!keepMomentum && frameIndex >= 3) Brake(0.5f);
            break;
        case 302:
            if (sequenceIndex == 0 && speedX > 0.0f) speedX -= 1.2f;
            if (sequenceIndex == 1) Brake(1.2f);
            break;
        case 303:
            if (keepMomentum) {
                Brake(0.6f);
                if (speedX == 0.0f) keepMomentum = 0;
            }
            break;
        case 304:
            if (speedX > 0.0f) speedX = std::max(speedX - 0.3f, 0.0f);
            break;
        case 305:
        case 321:
            if (frameIndex <= 1) Brake(2.0f);
            if (frameIndex >= 3) Brake(1.5f);
            break;
        case 320:
            if (frameIndex >= 2) Brake(2.0f);
            break;
        case 323: Brake(0.9f); break;
        case 324:
            if (speedX > 0.0f) speedX = std::max(speedX - 0.3f, 0.0f);
            break;
        case 408: Brake(0.5f); break;
        case 418:
            if (frameIndex >= 4) Brake(0.5f);
            break;
        default: break;
    }
    if (AdvanceInto(id == 303 || id == 304 || id == 324 ? kActionCrouch : kActionStand)) return;
    if ((id == 302 || id == 304) && EnteredSequence(1)) {
        SetAction(id == 304 ? kActionCrouch : kActionStand);
        return;
    }
    HoldStep();
    const int16_t s = sequenceIndex;
    switch (id) {
        case 300:
        case 330: SwingAt(1, 27); break;
        case 301:
        case 322:
            if (EnteredFrame(1)) speedX = id == 301 ? 7.5f : 10.0f;
            if (EnteredFrame(3)) {
                speedX = 3.0f;
                PlaySystemSe(29);
            }
            break;
        case 302:
            if (EnteredFrame(0, 1)) speedX = 10.0f;
            if (EnteredFrame(0, 5) && HoldFlag() == 0) {
                speedX = 17.5f;
                PlaySystemSe(29);
            }
            if (EnteredFrame(1, 1)) {
                speedX = 18.5f;
                PlaySystemSe(29);
            }
            break;
        case 303:
            if (EnteredFrame(1)) PlaySystemSe(27);
            break;
        case 304:
            if (EnteredFrame(0, 3) && HoldFlag() == 0) {
                speedX = 5.0f;
                PlaySystemSe(29);
            }
            if (EnteredFrame(1, 1)) {
                speedX = 6.0f;
                PlaySystemSe(29);
            }
            break;
        case 305:
        case 321:
            if (EnteredFrame(2)) {
                PlaySystemSe(28);
                speedX = id == 305 ? 15.0f : 10.0f;
            }
            break;
        case 320: SwingAt(2, 28); break;
        case 323:
        case 408:
            if (EnteredFrame(0, 4)) {
                PlayCharacterSe(15);
                ShakeCamera(5.0f);
                SpawnEffect(58, x + 72.0f * facing, y, facing, -1);
            }
            break;
        case 324:
            if (EnteredFrame(0, 3)) {
                speedX = 5.0f;
                PlaySystemSe(29);
            }
            break;
        case 418: SwingAt(4, 29); break;
        default: break;
    }
    (void)s;
}

void Qorvi::UpdateAirMelee() {
    const int16_t id = actionId;
    if (id == 310 && sequenceIndex == 2) {
        Brake(1.0f);
        if (StartFallIfUnsupported()) return;
    } else {
        speedY -= gravity;
        if (HasLanded()) {
            if (id == 310) {
                y = GetGroundHeight();
                speedY = gravity = 0.0f;
                contactState = 1;
                SelectSequence(2);
                return;
            }
            if (id == 409) {
                SetAction(kActionLand);
                SettleOnGround();
                return;
            }
            Land();
            return;
        }
    }
    if (id == 307 && frameIndex >= 6 && speedX > 3.0f) speedX = std::max(speedX - 0.5f, 3.0f);
    if (id == 309 && speedX > 2.0f) speedX = std::max(speedX - 0.3f, 2.0f);
    if (AdvanceFrame()) {
        if (id == 310)
            SetAction(stickY > 0 ? kActionCrouch : kActionStandUp);
        else
            SetAction(9);
        return;
    }
    if (id == 307 && EnteredSequence(1)) {
        SetAction(9);
        return;
    }
    switch (id) {
        case 306:
            if (EnteredFrame(0, 2)) PlaySystemSe(28);
            break;
        case 307:
            if (EnteredFrame(0, 5)) {
                PlaySystemSe(29);
                Launch(15.0f, 7.5f, 0.5f);
            }
            if (EnteredFrame(8)) gravity = 0.5f;
            break;
        case 308:
            if (EnteredFrame(0, 1)) Spawn(848, x, y, 1, {0.0f, 0.0f, 1.0f});
            if (EnteredFrame(4)) PlaySystemSe(29);
            if (EnteredFrame(7)) {
                ArmHits(1);
                PlaySystemSe(29);
            }
            break;
        case 309:
            if (EnteredFrame(3)) {
                PlaySystemSe(29);
                Launch(8.0f, 14.5f, 0.85f);
            }
            if (EnteredFrame(7)) gravity = 0.1f;
            if (EnteredFrame(8)) {
                ArmHits(1);
                PlaySystemSe(29);
            }
            if (EnteredFrame(10)) gravity = 0.5f;
            break;
        case 310:
            if (EnteredFrame(0, 7)) PlaySystemSe(29);
            break;
        default: break;
    }
}

void Qorvi::FanShot(float base) {
    ConsumeSpirit(200, kBulletDelay);
    AddCardGaugeScaled(kBulletGauge);
    for (int32_t i = 0; i < 7; ++i) {
        const float a = 30.0f - 10.0f * static_cast<float>(i) + aimAngle;
        const float speed = 23.0f - 2.0f * static_cast<float>(std::abs(i - 3));
        Spawn(801, x + 100.0f * CosDeg(-a) * facing, base + 100.0f * SinDeg(-a), 1,
              {a, speed, static_cast<float>(i)});
    }
    PlayCharacterSe(2);
}

void Qorvi::BulletShot(float dx, float dy, float angle) {
    const bool second = sequenceIndex == 1;
    ConsumeSpirit(200, kBulletDelay);
    AddCardGaugeScaled(kBulletGauge);
    PlayCharacterSe(second ? 1 : 0);
    Spawn(800, x + dx * facing, y + dy, 1, {angle, 0.0f, second ? 1.0f : 0.0f});
}

void Qorvi::WaveShot(float py, std::initializer_list<float> values) {
    ConsumeSpirit(200, kWaveDelay);
    AddCardGaugeScaled(kWaveGauge);
    Spawn(805, x, py, 1, values);
    PlayCharacterSe(4);
}

void Qorvi::AimedShot(float speed, float seq) {
    ClampOpponentAngle(10.0f, -10.0f);
    PlayCharacterSe(5);
    ConsumeSpirit(200, kWaveDelay);
    AddCardGaugeScaled(kWaveGauge);
    Spawn(806, x + 123.0f * facing, y + 105.0f, 1, {aimAngle, speed, 0.0f, seq});
}

void Qorvi::UpdateShots() {
    const int16_t id = actionId;
    if (id == 412) {
        if (sequenceIndex == 3) {
            if (StartFallIfUnsupported()) return;
        } else if (sequenceIndex == 1 || sequenceIndex == 2) {
            speedY -= gravity;
            if (sequenceIndex == 1 && frameIndex < 9) speedY = std::max(speedY, 2.0f);
            if (sequenceIndex == 1 && speedX > 2.0f) speedX = std::max(speedX - 0.5f, 2.0f);
            if (LandIntoSequence(3)) return;
        } else if (StartFallIfUnsupported()) {
            return;
        }
    } else if (StartFallIfUnsupported()) {
        return;
    }
    if (AdvanceInto(id == 402 ? kActionCrouch : kActionStand)) return;
    if ((id == 400 || id == 410 || id == 411) && EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    HoldStep();
    switch (id) {
        case 400:
            if (EnteredFrame(0, 4) || EnteredFrame(1, 2)) BulletShot(105.0f, 93.0f, 0.0f);
            break;
        case 401:
            if (EnteredFrame(5)) {
                ClampOpponentAngle(20.0f, -20.0f);
                FanShot(y + 100.0f);
            }
            break;
        case 402:
            if (EnteredFrame(3)) {
                ConsumeSpirit(200, kBulletDelay);
                AddCardGaugeScaled(kBulletGauge);
                Spawn(802, x + 140.0f * facing, y, 1, {0.0f, 0.0f, 0.0f});
                PlayCharacterSe(3);
            }
            break;
        case 410:
            if (EnteredFrame(0, 4)) WaveShot(y, {0.0f, 16.0f, 0.0f});
            if (EnteredFrame(1, 3)) WaveShot(y, {0.0f, 20.0f, 6.0f});
            break;
        case 411:
            if (EnteredFrame(0, 4)) AimedShot(10.0f, 1.0f);
            if (EnteredFrame(1, 8)) AimedShot(17.5f, 2.0f);
            break;
        case 412:
            if (EnteredSequence(1)) {
                Launch(10.0f, 15.0f, 0.75f);
            }
            if (EnteredFrame(1, 2)) WaveShot(y + 60.0f, {-30.0f, 16.0f, 3.0f});
            break;
        default: break;
    }
}

void Qorvi::UpdateAirShots() {
    const int16_t id = actionId;
    const bool fan = id == 405 || id == 406;
    const int16_t landSeq = fan ? 1 : 2;
    if (sequenceIndex == landSeq) {
        if (StartFallIfUnsupported()) return;
    } else {
        speedY -= gravity;
        if (HasLanded()) {
            if (fan) {
                SettleOnGround();
            } else {
                airActionCount = 0;
                SettleOnGround();
            }
            SelectSequence(landSeq);
            return;
        }
    }
    if (AdvanceInto(kActionStand)) return;
    if (fan && EnteredSequence(1)) {
        SetAction(9);
        return;
    }
    if ((id == 404 || id == 414 || id == 415) && (EnteredSequence(1) || EnteredSequence(2))) {
        SetAction(9);
        return;
    }
    HoldStep();
    switch (id) {
        case 404:
            if (EnteredFrame(0, 4) || EnteredFrame(1, 2)) {
                BulletShot(79.0f, 121.0f, 15.0f);
                speedY = 8.0f;
                speedX = -6.0f;
                gravity = 0.75f;
            }
            break;
        case 405:
        case 406:
            if (EnteredFrame(5)) {
                if (id == 405)
                    ClampOpponentAngle(20.0f, -20.0f);
                else
                    ClampOpponentAngle(50.0f, 30.0f);
                FanShot(y + 140.0f);
            }
            if (EnteredFrame(9)) gravity = 0.5f;
            break;
        case 414:
            if (EnteredFrame(0, 3)) WaveShot(y + 60.0f, {0.0f, 16.0f, 3.0f});
            if (EnteredFrame(0, 7)) gravity = 0.5f;
            if (EnteredFrame(1, 1)) WaveShot(y, {0.0f, 20.0f, 9.0f});
            if (EnteredFrame(1, 5)) gravity = 0.5f;
            break;
        case 415:
            if (EnteredFrame(0, 4)) AimedShot(10.0f, 1.0f);
            if (EnteredFrame(0, 13)) gravity = 0.5f;
            if (EnteredFrame(1, 8)) AimedShot(17.5f, 2.0f);
            if (EnteredFrame(1, 18)) gravity = 0.5f;
            break;
        case 416:
            if (EnteredFrame(0, 6)) WaveShot(y + 60.0f, {45.0f, 16.0f, 3.0f});
            if (EnteredFrame(0, 9)) gravity = 0.5f;
            if (EnteredFrame(1, 3)) WaveShot(y + 60.0f, {45.0f, 16.0f, 3.0f});
            if (EnteredFrame(1, 6)) gravity = 0.5f;
            break;
        default: break;
    }
}
