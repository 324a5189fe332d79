// Hovra's skill-card moves of the third and fourth skills: the floating
// shots 540..543, the hover 545..548, the homing shots 550 and 551 and the
// vortex throws 560, 561, 565 and 566.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/hovra/Hovra.h"

bool Hovra::StartLaterSkill() {
    switch (actionId) {
        case 540:
        case 541:
        case 542:
        case 543:
            bonusIndex = 2;
            contactState = 0;
            if (actionId <= 541) {
                ClearVelocity();
            } else {
                HangInAir();
            }
            actionWork1 = actionWork2 = actionWork4 = actionWork5 = 0;
            ButtonHeld() = 0;
            return true;
        case 545:
        case 546:
        case 547:
        case 548:
        case 550:
        case 551:
            actionWork1 = actionWork2 = 0;
            bonusIndex = actionId <= 548 ? 6 : 10;
            StartInPlace();
            ButtonHeld() = 1;
            return true;
        case 560:
        case 561:
        case 565:
        case 566:
            bonusIndex = actionId <= 561 ? 3 : 7;
            StartInPlace(1);
            ButtonHeld() = 1;
            if (actionId >= 565) actionWork4 = actionWork2 = actionWork1 = 0;
            return true;
        default: return false;
    }
}

bool Hovra::UpdateLaterSkill() {
    static constexpr ActionRow<Hovra> kRows[] = {
        {540, 543, &Hovra::UpdateFloatingShots}, {545, 548, &Hovra::UpdateHover},
        {550, 551, &Hovra::UpdateHomingShots},   {560, 561, &Hovra::UpdateVortexThrow},
        {565, 566, &Hovra::UpdateVortexThrow},
    };
    return RunActionRow(*this, kRows);
}

void Hovra::UpdateFloatingShots() {
    const int16_t id = actionId;
    const bool air = id >= 542;
    bonusIndex = 2;
    if (!air) {
        StartFallIfUnsupported();
    } else if (sequenceIndex != 1) {
        if (FallSettlingIntoNext()) return;
    } else {
        StartFallIfUnsupported();
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        SetAction(air ? 9 : 0);
        return;
    }
    if (EnteredFrame(0, 6)) {
        AddCardGaugeScaled(50);
        ConsumeSpirit(200, 120);
        contactState = 1;
        const int32_t n = SkillLevel(2) + (air ? 2 : 6);
        for (int32_t i = 0; i < n; ++i) {
            float p0, p1;
            switch (id) {
                case 540:
                    p0 = 5.0f + 0.1f * RandomFloat(50);
                    p1 = RandomFloat(14) - 7.0f;
                    break;
                case 541:
                    p0 = -10.0f - RandomFloat(45);
                    p1 = 6.0f + RandomFloat(6);
                    break;
                case 542:
                    p0 = 8.0f + 0.1f * RandomFloat(20);
                    p1 = RandomFloat(14) - 7.0f;
                    break;
                default:
                    p0 = -30.0f - RandomFloat(15);
                    p1 = 6.0f + RandomFloat(3);
                    break;
            }
            Spawn(812, 43.0f, 116.0f, 1, {p0, p1, id == 541 || id == 543 ? 2.0f : 0.0f});
        }
        PlayCharacterSe(13);
    }
    if (air && EnteredFrame(0, 9)) gravity = 0.5f;
}

void Hovra::OrbitMote() {
    const float a = RandomFloat(360);
    const float s = 5.0f + RandomFloat(5);
    const float oy = 30.0f + RandomFloat(60);
    const float ox = -30.0f + RandomFloat(60);
    SpawnObjectWith(817, x + ox, y + oy, facing, 1, {a, s, 5.0f}, 3);
}

void Hovra::UpdateHover() {
    const int16_t id = actionId;
    airSkillUsed = 1;
    bonusIndex = 6;
    ReleaseRule(id == 545 || id == 547 ? 1 : 2);
    if (sequenceIndex > 1) {
        speedY -= gravity;
        if (LandOnceLanded()) return;
    }
    if (AdvanceInto(9)) return;
    const int32_t level = SkillLevel(6);
    if (sequenceIndex == 0) {
        if (frameIndex == 2 && frameTimer >= 3 && level >= 3) NextFrame();
        if (EnteredFrame(3)) {
            AddCardGaugeScaled(50);
            ConsumeSpirit(200, 120);
            floatWork3 = RandomFloat(45);
            floatWork1 = 10.0f;
            flightAngle = 15.0f;
            contactState = 1;
            PlayCharacterSe(19);
        }
        if (frameIndex >= 2 && actionTicks % 2 == 0) OrbitMote();
        if (frameIndex == 3) SetAlpha(static_cast<uint8_t>(std::max(Alpha() - 15, 0)));
    } else if (sequenceIndex == 1) {
        if (actionTicks % 2 == 0) OrbitMote();
        ++actionWork2;
        // The orbit radius swells, then draws in.
        if (actionWork1 == 0) {
            floatWork1 += flightAngle;
            flightAngle -= 0.75f;
            if (flightAngle <= 0.0f) {
                flightAngle = 0.0f;
                actionWork1 = 1;
            }
        }
        if (actionWork1 == 1) {
            flightAngle += 0.15f;
            floatWork1 -= flightAngle;
            if (ButtonHeld() == 0 || actionTicks >= (level + 2) * 20) {
                SetAlpha(255);
                PlayCharacterSe(20);
                floatWork1 = 0.0f;
                NextSequence();
                speedX *= 0.3f;
                speedY = 12.0f;
                gravity = 0.5f;
                actionWork2 = static_cast<int16_t>(actionWork2 / 2);
            }
        }
        speedX = std::clamp(speedX + facing * stickX * 0.05f, -10.0f, 10.0f);
        speedY = std::clamp(speedY - stickY * 0.05f, -10.0f, 10.0f);
    } else if (sequenceIndex == 2 && actionTicks >= actionWork2) {
        NextSequence();
    }
}

void Hovra::UpdateHomingShots() {
    StartFallIfUnsupported();
    bonusIndex = 10;
    ReleaseRule(actionId == 550 ? 1 : 2);
    const int32_t limit = (actionId == 550 ? 2 : 4) + (SkillLevel(10) >= 3 ? 1 : 0);
    if (actionWork1 >= 1 && actionWork2 < limit) {
        if (actionWork1 % 5 == 1) {
            ++actionWork2;
            PlayCharacterSe(26);
            const float px =
                attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].x) : 0.0f;
            const float py =
                attackFrame ? static_cast<float>(attackFrame->anchorPoints[0].y) : 0.0f;
            SpawnObjectWith(822, x + facing * px, y - py, facing, 1,
                            {10.0f - RandomFloat(20), 5.0f, 0.0f}, 3);
        }
        ++actionWork1;
    }
    if (AdvanceInto(9)) return;
    if (EnteredFrame(0, 6)) {
        AddCardGaugeScaled(50);
        ConsumeSpirit(200, 120);
        floatWork3 = RandomFloat(45);
        contactState = 1;
        actionWork1 = 1;
    }
}

void Hovra::UpdateVortexThrow() {
    StartFallIfUnsupported();
    const int16_t id = actionId;
    bonusIndex = id <= 561 ? 3 : 7;
    if (AdvanceInto(0)) return;
    if (EnteredSequenceInto(1, 0)) return;
    const bool first = EnteredFrame(0, 6);
    if (!first && !EnteredFrame(1, 3)) return;
    const int16_t object = id <= 561 ? 813 : 818;
    const float speed = id == 560 || id == 565 ? 7.0f : 15.0f;
    Spawn(object, 100.0f, 85.0f, 1, {speed, id <= 561 ? 6.0f : 10.0f, first ? 0.0f : 3.0f});
    ConsumeSpirit(200, 120);
    AddCardGaugeScaled(50);
    PlayCharacterSe(14);
}
