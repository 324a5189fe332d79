// Vashel's skills 1, 2 and the relay bolt: the bomb dolls 815..817 (520..531),
// the charging, dashing and fan dolls 820..822 (540..551) and the bolt 827
// that runs through the placed relays (570, 571).
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/vashel/Vashel.h"
#include "fighters/vashel/VashelData.h"

using namespace vashel;

namespace {

// Lowers byte k by n, none below 0.
uint32_t Lower(uint32_t color, int k, uint32_t n) {
    const uint32_t b = Byte(color, k);
    return WithByte(color, k, b >= n ? b - n : 0u);
}

}  // namespace

// ---- Actions -----------------------------------------------------------------------

bool Vashel::StartThrowSkill() {
    switch (actionId) {
        case 520:
        case 521:
        case 522:
        case 523:
        case 525:
        case 526:
            StartInPlace();
            ClearCounters();
            HoldFlag() = 1;
            return true;
        case 530:
        case 531: StartHeldInPlace(); return true;
        case 540:
        case 541:
            StartInPlace(1);
            ClearCounters();
            return true;
        case 542:
        case 543:
            HangInAir();
            contactState = 1;
            ClearCounters();
            return true;
        case 545:
        case 546:
            StartInPlace();
            ClearCounters();
            return true;
        case 547:
        case 548:
            ScaleVelocity(0.25f);
            contactState = 0;
            gravity = 0.5f;
            ClearCounters();
            return true;
        case 550:
        case 551:
        case 570: StartInPlace(); return true;
        default: return false;
    }
}

void Vashel::BombVolley(int32_t count, float base) {
    actionWork2 = static_cast<int16_t>(count);
    contactState = 1;
    AddCardGaugeScaled(50);
    for (int32_t i = 0; i < actionWork2; ++i)
        Spawn(815, 14.0f, 111.0f, 1, {RandomFloat(45) + base, 15.0f, 0.0f});
    PlayCharacterSe(5);
    ConsumeSpirit(200, 120);
}

void Vashel::Scatter() {
    const float p0 = static_cast<float>(RandomUInt32() % 110u) - 60.0f;
    const float p1 = static_cast<float>(RandomUInt32() % 170u) + 10.0f;
    actionWork2 = RandomInt(100) < 51 ? 1 : -1;
    Spawn(821, p0, p1, static_cast<int8_t>(actionWork2), {p0, p1, 0.0f});
    ++actionWork1;
}

void Vashel::ChargeDolls(bool second) {
    SkillRelease();
    // clang-format off
    static constexpr float kFirst[4][4] = {{4, 15, 0, 10}, {-4, 15, 0, 5}, {8, 14, 0, 15}, {-8, 14, 0, 0}};
    static constexpr float kSecond[4][4] = {{5, 17, 0, 0}, {10, 17, 0, 5}, {5, 12, 0, 10}, {10, 12, 0, 15}};
    // clang-format on
    for (const auto& p : second ? kSecond : kFirst)
        Spawn(820, 0.0f, 120.0f, -1, {p[0], p[1], p[2], p[3]});
}

bool Vashel::UpdateThrowSkill() {
    const int16_t id = actionId;
    switch (id) {
        case 520:
        case 521:
        case 522:
        case 523: {
            const bool ground = id <= 521;
            const bool cButton = id == 521 || id == 523;
            const int16_t s = sequenceIndex;
            if (s == 8 || (ground && (s == 0 || s == 4))) StartFallIfUnsupported();
            ReleaseHold(cButton ? kButtonC : kButtonB);
            if (s == 1 || s == 2 || s == 3 || s == 5 || s == 6 || s == 7) {
                if (FallIntoSequence(8)) return true;
            }
            if (AdvanceInto(kActionStand)) return true;
            if (EnteredFrame(0, 3) && HoldFlag() == 1) {
                SelectSequence(4);
                Effect(62, -4.0f, 116.0f, -1);
                return true;
            }
            if (EnteredSequence(1)) {
                Launch(-7.5f, 12.5f, 0.7f);
            }
            if (EnteredSequence(5)) {
                Launch(-6.0f, 17.5f, 0.7f);
            }
            const int32_t l = CardLevel(101);
            if (EnteredSequence(2))
                BombVolley(l == 0 ? 3 : l <= 2 ? 4 : 5, cButton ? -30.0f : 20.0f);
            if (EnteredSequence(6))
                BombVolley(l == 0 ? 4 : l <= 2 ? 5 : 6, cButton ? -10.0f : 30.0f);
            return true;
        }
        case 525:
        case 526: {
            StartFallIfUnsupported();
            ReleaseHold(id == 526 ? kButtonC : kButtonB);
            if (sequenceIndex == 1 && actionTicks > 15) {
                NextSequence();
                return true;
            }
            if (AdvanceInto(kActionStand)) return true;
            auto lob = [&](int32_t n, float base) {
                for (int32_t i = 0; i < n; ++i) {
                    const float vx = RandomFloat(50) * 0.1f + base;
                    const float vy = RandomFloat(70) * 0.1f + 21.0f;
                    Spawn(816, 124.0f, 100.0f, 1, {vx, vy, 0.0f});
                }
                SkillRelease();
            };
            if (EnteredSequence(1)) {
                SetAction(kActionStand);
                return true;
            }
            if (sequenceIndex == 0) {
                if (EnteredFrame(8) && HoldFlag() == 1) {
                    NextSequence();
                    Effect(62, -33.0f, 112.0f, -1);
                    return true;
                }
                if (EnteredFrame(10)) lob(CardLevel(105) + 2, id == 525 ? 2.0f : 6.0f);
            }
            if (EnteredFrame(2, 2)) lob(CardLevel(105) + 4, id == 525 ? 5.0f : 9.0f);
            return true;
        }
        case 530:
        case 531:
            StartFallIfUnsupported();
            ReleaseHold(id == 531 ? kButtonC : kButtonB);
            if (AdvanceInto(kActionStand)) return true;
            if (EnteredFrame(0, 3)) {
                Spawn(817, 0.0f, 100.0f, 1, {3.0f, 5.0f, id == 530 ? 0.0f : 9.0f});
                SkillRelease(40);
            }
            return true;
        case 540:
        case 541:
            StartFallIfUnsupported();
            if (sequenceIndex == 2 && actionTicks > (id == 540 ? 19 : 9)) {
                NextSequence();
                return true;
            }
            if (AdvanceInto(kActionStand)) return true;
            if (EnteredFrame(0, 3)) ChargeDolls(id == 541);
            if (EnteredSequence(4)) SetAction(kActionStand);
            return true;
        case 542:
        case 543:
            if (sequenceIndex == 8) StartFallIfUnsupported();
            if (sequenceIndex == 2 && actionTicks >= 20) {
                gravity = 0.5f;
                NextSequence();
                return true;
            }
            if (sequenceIndex == 3 || sequenceIndex == 7) {
                if (FallIntoSequence(8)) return true;
            }
            if (AdvanceInto(kActionStand)) return true;
            if (EnteredFrame(0, 3)) ChargeDolls(id == 543);
            if (EnteredSequence(4) || EnteredSequence(8)) SetAction(9);
            return true;
        case 545:
        case 546:
        case 547:
        case 548: {
            const bool air = id >= 547;
            const int16_t s = sequenceIndex;
            if (!air || s == 4) StartFallIfUnsupported();
            const int32_t limit = id == 546 ? 8 : id == 548 ? 11 : 7;
            if (id == 546) {
                if (s == 1) {
                    if (actionTicks % 7 == 0 && actionWork1 < limit) Scatter();
                    if (actionTicks > 59) {
                        NextSequence();
                        speedX = 0.0f;
                        return true;
                    }
                }
            } else {
                if ((s == 1 || s == 2) && actionTicks % 7 == 0 && actionWork1 < limit) Scatter();
                const bool done = id == 548 ? actionTicks >= 49 : actionTicks > 19;
                if (s == 2 && done) {
                    NextSequence();
                    return true;
                }
            }
            if (air) {
                if (s <= 2) speedY -= 0.1f;
                if (s == 3) {
                    if (FallSettlingIntoNext()) return true;
                }
            }
            if (AdvanceInto(kActionStand)) return true;
            if (EnteredSequence(1)) {
                if (id == 546) speedX = 5.0f;
                ConsumeSpirit(200, 120);
                AddCardGaugeScaled(50);
            }
            if (EnteredSequence(4)) SetAction(air ? 9 : kActionStand);
            return true;
        }
        case 550:
        case 551:
            StartFallIfUnsupported();
            if (AdvanceInto(kActionStand)) return true;
            if (EnteredFrame(0, 3)) {
                SkillRelease();
                const int32_t l = CardLevel(110);
                const int32_t n = l < 2 ? 6 : l == 2 ? 8 : l == 3 ? 10 : 12;
                const float step = l < 2 ? 15.0f : l == 2 ? 10.0f : l == 3 ? 9.0f : 8.0f;
                for (int32_t i = 0; i < n; ++i) {
                    const float speed = RandomFloat(12) + 12.0f;
                    const float delay = RandomFloat(8);
                    Spawn(822, 0.0f, 120.0f, -1,
                          {step * static_cast<float>(i) - 175.0f, speed, 0.0f, delay,
                           id == 550 ? 0.0f : 6.0f});
                }
            }
            return true;
        case 570:
        case 571:
            StartFallIfUnsupported();
            if (sequenceIndex == 2 && actionTicks > 17) {
                NextSequence();
                return true;
            }
            if (AdvanceInto(kActionStand)) return true;
            if (EnteredSequence(1)) {
                PlayCharacterSe(13);
                ConsumeSpirit(200, 120);
                contactState = 1;
                AddCardGaugeScaled(50);
                float a = 0.0f;
                const int32_t last = placedCount - 1;
                if (placedCount >= 1 && ValidSlot(last))
                    a = -Atan2Deg(placedY[last] - y - 115.0f, (placedX[last] - x - 13.0f * facing) *
                                                                  static_cast<float>(facing));
                const bool top = CardLevel(111) >= 4;
                const float v = id == 570 ? (top ? 3.0f : 0.0f) : (top ? 6.0f : 5.0f);
                Spawn(827, 13.0f, 115.0f, -1, {a, 30.0f, v});
                Spawn(827, 13.0f, 115.0f, -1, {0.0f, 0.0f, 2.0f});
            }
            if (EnteredSequence(4)) SetAction(kActionStand);
            return true;
        default: return false;
    }
}

// ---- Explosion pictures of the bombs ----------------------------------------------

void VashelObject::StartBlastPicture() {
    if (sequenceIndex == 2) {
        remainingHits = 1;
        Spawn(actionId, x, y, {0.0f, 0.0f, 3.0f});
        Spawn(actionId, x, y, {0.0f, 0.0f, 4.0f});
    } else if (sequenceIndex == 4) {
        rotationZ = RandomFloat(360);
    }
}

bool VashelObject::FlickerRing(float grow, uint32_t step) {
    scaleX += grow;
    scaleY += grow;
    if (actionTicks < 1) return false;
    if (Byte(color, 0) <= step) {
        // 8-bit wrap-around, as the ring flickers.
        color = WithByte(WithByte(color, 1, Byte(color, 1) - step), 0, Byte(color, 0) - step);
        return false;
    }
    if (Alpha() <= step) {
        End();
        return true;
    }
    color = WithByte(WithByte(WithByte(color, 1, 0), 0, 0), 3, Alpha() - step);
    return false;
}

bool VashelObject::RedRing(float grow, uint32_t redden, int32_t fade) {
    scaleX += grow;
    scaleY += grow;
    if (Byte(color, 0) < redden)
        color = WithByte(WithByte(color, 1, 0), 0, 0);
    else
        color = Lower(Lower(color, 1, redden), 0, redden);
    return FadeOut(fade);
}

// Sequences 2..5 of the bombs; true when the sequence was one of them.
bool VashelObject::UpdateBlastPicture() {
    switch (sequenceIndex) {
        case 2:
            CountHitAndRearm(0);
            SetScale(scaleX - 0.01f);
            if (Alpha() <= 10) {
                End();
                return true;
            }
            color = Lower(Lower(WithByte(color, 3, Alpha() - 10u), 1, 10), 0, 10);
            break;
        case 3:
            if (FlickerRing(0.02f, 20)) return true;
            break;
        case 4:
            if (RedRing(0.1f, 30, 25)) return true;
            break;
        case 5:
            if (actionId != 815) {
                if (actionTicks % 2 == 0)
                    Spawn(actionId, x, y + 50.0f * static_cast<float>(actionTicks),
                          {0.0f, 0.0f, 2.0f});
                if (actionTicks >= 4) {
                    End();
                    return true;
                }
            }
            break;
        default: return false;
    }
    if (AdvanceFrame()) End();
    return true;
}

// ---- Dolls 815..827 ------------------------------------------------------------------

bool VashelObject::StartThrowObject() {
    const int32_t p2 = ParameterSequence();
    switch (actionId) {
        case 815:
            bonusIndex = 1;
            SelectSequence(p2);
            if (sequenceIndex == 0) {
                VelocityFromParameters();
                remainingHits = Level(101) >= 2 ? 1 : 0;
            }
            StartBlastPicture();
            return true;
        case 816:
            bonusIndex = 5;
            remainingHits = 1;
            SelectSequence(p2);
            if (sequenceIndex == 0) {
                speedX = ParameterFloat(0);
                speedY = ParameterFloat(1);
                remainingHits = Level(105) == 4 ? 1 : 0;
            }
            StartBlastPicture();
            return true;
        case 817:
            bonusIndex = 9;
            remainingHits = 1;
            SelectSequence(p2);
            if (sequenceIndex == 0 || sequenceIndex == 9) {
                shadowOffset = -6.0f;
                shadow = 1;
                speedX = ParameterFloat(0);
                speedY = ParameterFloat(1);
            }
            StartBlastPicture();
            return true;
        case 820:
            bonusIndex = 2;
            SelectSequence(p2);
            if (sequenceIndex == 0) {
                remainingHits = 1;
                speedX = ParameterFloat(0);
                speedY = ParameterFloat(1);
                Spawn(820, x, y, {0.0f, 0.0f, 6.0f, 0.0f}, 1, true);
            } else if (sequenceIndex == 6) {
                StartThread();
            }
            return true;
        case 821:
        case 860:
            // The dashing dolls of spell 610/660 are skill 545's without
            // its skill level.
            if (actionId == 821) bonusIndex = 6;
            remainingHits = 1;
            SelectSequence(p2);
            if (sequenceIndex == 0) {
                speedX = -2.0f;
                speedY = 0.0f;
            } else if (sequenceIndex == 4) {
                Spawn(actionId, x - 140.0f * facing, y, {0.0f, 0.0f, 5.0f});
            }
            return true;
        case 822:
            bonusIndex = 10;
            SelectSequence(p2);
            if (sequenceIndex == 0) {
                Spawn(822, x, y, {0.0f, 0.0f, 7.0f, 0.0f}, 1, true);
            } else if (sequenceIndex == 6) {
                remainingHits = 1;
                rotationZ = ParameterFloat(0);
                CreateTrail(991, 3.0f, 15, 1, 2);
                VelocityFromParameters();
            } else if (sequenceIndex == 7) {
                StartThread();
            }
            return true;
        case 827:
            bonusIndex = 11;
            SelectSequence(p2);
            if (sequenceIndex == 0 || sequenceIndex == 3 || sequenceIndex == 5 ||
                sequenceIndex == 6)
                remainingHits = 1;
            if (sequenceIndex == 2 || sequenceIndex == 4) workValues[0] = 0.4f;
            return true;
        default: return false;
    }
}

bool VashelObject::UpdateThrowObject() {
    switch (actionId) {
        case 815: UpdateBomb815(); return true;
        case 816: UpdateBomb816(); return true;
        case 817: UpdateWalker817(); return true;
        case 820: UpdateCharger820(); return true;
        case 821:
        case 860: UpdateDasher821(); return true;
        case 822: UpdateFan822(); return true;
        case 827: UpdateBolt827(); return true;
        default: return false;
    }
}

void VashelObject::Blast(int32_t shake) {
    if (fighter) fighter->ShakeCamera(static_cast<float>(shake));
    Spawn(actionId, x, y, {0.0f, 0.0f, 2.0f});
    if (fighter) fighter->PlayCharacterSe(6);
}

void VashelObject::UpdateBomb815() {
    if (contactState == 5) {
        End();
        return;
    }
    if (UpdateBlastPicture()) return;
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(0, 1, 4)) {
                End();
                return;
            }
            if (GetGroundHeight() >= y + speedY) {
                if (fighter) fighter->ShakeCamera(5.0f);
                NextSequence();
                Spawn(815, x, y, {0.0f, 0.0f, 2.0f});
                if (fighter) fighter->PlayCharacterSe(6);
                y = GetGroundHeight();
                speedY = -speedY;
                speedX *= 0.2f;
                return;
            }
            if (health < 0) {
                NextSequence();
                Spawn(815, x, y, {0.0f, 0.0f, 2.0f});
                speedY = -speedY;
                speedX = -speedX * 0.2f;
                return;
            }
            if ((contactState == 1 || contactState == 7) && target) {
                workValues[0] = target->x - x;
                workValues[1] = target->y - y;
                SelectSequence(6);
                speedX = speedY = 0.0f;
                return;
            }
            if (OutOfBounds()) {
                End();
                return;
            }
            speedY -= 0.5f;
            Move();
            break;
        case 1:
            colorMode = 1;
            rotationZ += 15.0f;
            if (FadeOrEnd(5)) return;
            speedY -= 0.5f;
            Move();
            break;
        case 6:
            if (BreakOnOwnerHit(0, 1, 4)) {
                End();
                return;
            }
            if (target) {
                x = target->x - workValues[0];
                y = target->y - workValues[1];
            }
            if (actionTicks >= 120) {
                Blast(5);
                SelectSequence(1);
                speedY = 5.0f + RandomFloat(30) * 0.1f;
                speedX = 5.0f - RandomFloat(10);
                return;
            }
            break;
        default: break;
    }
    if (AdvanceFrame()) End();
}

void VashelObject::UpdateBomb816() {
    if (contactState == 5) {
        End();
        return;
    }
    if (UpdateBlastPicture()) return;
    if (sequenceIndex == 0) {
        rotationZ = std::min(rotationZ + 15.0f, 360.0f);
        if (BreakOnOwnerHit(0, 1, 4)) {
            End();
            return;
        }
        bool explode = false;
        if (speedY < 0.0f && target) {
            const float dy = target->y + 100.0f - y, dx = target->x - x;
            explode = dy * dy + dx * dx <= 2500.0f;
        }
        if (!explode && (GetGroundHeight() >= y + speedY || health < 0)) {
            y = GetGroundHeight();
            explode = true;
        }
        if (explode) {
            if (fighter) fighter->ShakeCamera(5.0f);
            NextSequence();
            Spawn(816, x, y, {0.0f, 0.0f, 2.0f});
            if (fighter) fighter->PlayCharacterSe(6);
            speedY = -speedY * 0.25f;
            speedX *= 0.2f;
            return;
        }
        if (OutOfBounds()) {
            End();
            return;
        }
        speedY -= 1.0f;
        Move();
    } else if (sequenceIndex == 1) {
        rotationZ += 15.0f;
        if (FadeOrEnd(5)) return;
        speedY -= 0.5f;
        Move();
    }
    if (AdvanceFrame()) End();
}

void VashelObject::UpdateWalker817() {
    if (UpdateBlastPicture()) return;
    const int16_t s = sequenceIndex;
    const bool live = s == 0 || s == 1 || s == 7 || s == 8 || s == 9 || s == 10;
    if (live && s != 8 && (OwnerAction() == 530 || OwnerAction() == 531) && OwnerSequence() == 0 &&
        fighter && fighter->frameIndex == 0) {
        SelectSequence(6);
        speedX = 0.0f;
        speedY = 7.5f;
        return;
    }
    if (live && BreakOnOwnerHit(0, 3, 5)) {
        End();
        return;
    }
    auto explode = [&](bool walking) {
        if (fighter) fighter->ShakeCamera(10.0f);
        SelectSequence(6);
        shadow = 0;
        Spawn(817, x, y, {0.0f, 0.0f, 2.0f});
        if (fighter) fighter->PlayCharacterSe(6);
        if (walking) y = GetGroundHeight();
        speedY = 12.0f;
        speedX = -10.0f;
    };
    auto near = [&](float range) {
        return target && std::fabs(x - target->x) <= range && std::fabs(y - target->y) <= 100.0f;
    };
    const int32_t level = Level(109);
    const float d = target ? (target->x - x) * static_cast<float>(facing) : -1.0f;
    switch (s) {
        case 0:
        case 9:
            if (GetGroundHeight() >= y + speedY) {
                speedX = speedY = 0.0f;
                NextSequence();
                y = GetGroundHeight();
                return;
            }
            if (OutOfBounds()) {
                End();
                return;
            }
            speedY -= 0.5f;
            Move();
            break;
        case 1:
        case 10: {
            const bool fast = s == 10;
            speedX = fast ? 3.0f + static_cast<float>(level) : 2.0f;
            speedY = 0.0f;
            if (GetGroundHeight() < y) {
                SelectSequence(0);
                return;
            }
            if (level >= 2 && d >= 0.0f && d <= 200.0f && target) {
                if (!fast && workCounters[0] == 0 && y < target->y) {
                    workCounters[0] = 1;
                    SelectSequence(7);
                    speedX = 4.0f;
                    speedY = 7.0f + 4.0f * static_cast<float>(level - 2);
                    return;
                }
                if (fast && y >= target->y) {
                    SelectSequence(8);
                    SpawnEffect(1, x, y, facing, 1);
                    if (fighter) fighter->PlaySystemSe(1);
                    speedX += 3.0f;
                    speedY = 4.0f;
                    return;
                }
            }
            if (near(50.0f) || GetGroundHeight() > y || health < 0) {
                explode(true);
                return;
            }
            if (OutOfBounds()) {
                End();
                return;
            }
            Move();
            break;
        }
        case 6:
            rotationZ += 15.0f;
            if (FadeOrEnd(5)) return;
            speedY -= 0.5f;
            Move();
            break;
        case 7:
            speedY -= 0.5f;
            if (GetGroundHeight() >= y + speedY) {
                SelectSequence(1);
                y = GetGroundHeight();
                speedY = 0.0f;
                return;
            }
            if (near(100.0f) || health < 0) {
                explode(false);
                return;
            }
            if (OutOfBounds()) {
                End();
                return;
            }
            Move();
            break;
        case 8:
            speedY -= 0.5f;
            if (GetGroundHeight() >= y + speedY || near(50.0f) || GetGroundHeight() > y ||
                health < 0) {
                explode(false);
                return;
            }
            if (OutOfBounds()) {
                End();
                return;
            }
            Move();
            break;
        default: break;
    }
    if (AdvanceFrame()) End();
}

void VashelObject::UpdateCharger820() {
    if (sequenceIndex <= 4 && (BreakOnOwnerHit(0, 1, 3) || health <= -500)) SelectSequence(5);
    auto homeward = [this](int32_t s) {
        if (s < 0)
            NextSequence();
        else
            SelectSequence(s);
        layer = -1;
        ReturnFacing();
    };
    auto slow = [this] {
        SetParameterFloat(1, ParameterFloat(1) - 5.0f);
        if (ParameterFloat(1) < -0.5f) {
            SetParameterFloat(1, -0.5f);
            remainingHits = 0;
        }
    };
    switch (sequenceIndex) {
        case 0:
            rotationZ += 20.0f;
            if (actionTicks == 18) {
                speedX = speedY = 0.0f;
                rotationZ = 0.0f;
                NextSequence();
                layer = 1;
                return;
            }
            speedY -= 0.5f;
            Move();
            y = std::max(y, 0.0f);
            break;
        case 1: {
            const int32_t wait = TruncToInt32(ParameterFloat(3)) + (Level(102) == 0 ? 20 : 0);
            if (actionTicks >= wait) {
                NextSequence();
                return;
            }
            break;
        }
        case 2:
            rotationZ += 40.0f;
            if (actionTicks >= 9) {
                rotationZ = 0.0f;
                NextSequence();
                return;
            }
            break;
        case 3:
        case 7: {
            const bool first = sequenceIndex == 3;
            if (first && actionTicks == 0) {
                if (fighter) fighter->PlayCharacterSe(7);
                SetParameterFloat(0, 45.0f);
                SetParameterFloat(1, 55.0f);
            }
            slow();
            VelocityFromParameters();
            CountHitAndRearm(0);
            if (!first && contactState != 0 && ++workCounters[1] >= 5) {
                workCounters[1] = 0;
                contactState = 0;
            }
            if (workCounters[0] >= 90) {
                homeward(first ? -1 : 4);
                return;
            }
            if (first && contactState != 0 && Level(102) >= 3) {
                remainingHits = 2;
                SelectSequence(7);
                return;
            }
            ++workCounters[0];
            Move();
            break;
        }
        case 4: ReturnStep(); break;
        case 5: KnockedAway(20); break;
        case 6: StretchToTarget(5); return;
        default: break;
    }
    if (!alive) return;
    if (AdvanceFrame()) End();
}

void VashelObject::UpdateDasher821() {
    if (OwnerHit() && sequenceIndex <= 1) SelectSequence(3);
    switch (sequenceIndex) {
        case 0: Move(); break;
        case 1:
        case 2: {
            speedX -= 2.0f;
            const int32_t a = OwnerAction();
            if (actionId == 821 && contactState != 0 && a >= 545 && a <= 549 && fighter)
                fighter->contactState = contactState;
            speedX = std::max(speedX, -0.5f);
            if (sequenceIndex == 1 && speedX <= 0.0f) {
                remainingHits = 0;
                SelectSequence(2);
            }
            Move();
            if (sequenceIndex == 2 && FadeOut(10)) return;
            break;
        }
        case 3: KnockedAway(20); break;
        case 4:
            scaleX += 0.05f;
            scaleY *= 0.8f;
            if (scaleY <= 0.01f) {
                End();
                return;
            }
            speedX = 10.0f;
            x += 10.0f * facing;
            break;
        case 5:
            scaleX += 0.05f;
            scaleY += 0.05f;
            if (FadeOut(30)) return;
            break;
        default: break;
    }
    if (!alive) return;
    if (AdvanceOrEnd()) return;
    if (sequenceIndex == 1 && EnteredSequence()) {
        speedX = 25.0f;
        if (fighter) fighter->PlayCharacterSe(12);
        Spawn(actionId, x + 130.0f * facing, y + 4.0f, {0.0f, 0.0f, 4.0f}, layer);
    }
}

void VashelObject::UpdateFan822() {
    const int16_t s = sequenceIndex;
    if (s <= 2 && BreakOnOwnerHit(0, 1, 3)) {
        SelectSequence(5);
        return;
    }
    if ((s == 3 || s == 4) && BreakOnOwnerHit(0, 0, 0)) {
        SelectSequence(5);
        return;
    }
    switch (s) {
        case 0:
            rotationZ += 20.0f;
            VelocityFromParameters();
            SetParameterFloat(1, ParameterFloat(1) * 0.98f);
            if (actionTicks == 10) {
                speedX = speedY = 0.0f;
                rotationZ = -RandomFloat(15);
                NextSequence();
                layer = 1;
                return;
            }
            Move();
            break;
        case 1:
        case 2: {
            const int32_t a = OwnerAction();
            if (a != 550 && a != 551) {
                SelectSequence(4);
                return;
            }
            if (OwnerSequence() == 1) workCounters[0] = 1;
            if (workCounters[0] == 1 && ++workCounters[1] == TruncToInt32(ParameterFloat(3))) {
                if (fighter) fighter->PlayCharacterSe(14);
                const float angle = rotationZ - RandomFloat(10);
                const float speed = 15.0f + RandomFloat(10) + ParameterFloat(4);
                Spawn(822, x + 30.0f * facing, y + 15.0f, {angle, speed, 6.0f});
                SelectSequence(3);
                return;
            }
            break;
        }
        case 3:
            if (actionTicks >= 30) {
                rotationZ = 0.0f;
                NextSequence();
                return;
            }
            break;
        case 4: ReturnStep(); break;
        case 5: KnockedAway(20); break;
        case 7: StretchToTarget(5); return;
        case 6: {
            if (frameIndex == 0 && workCounters[0] == 0) {
                const int32_t c = contactState;
                if (c == 6 || c == 2 || c == 4 || c == 8) {
                    workCounters[0] = 1;
                    speedX = -4.0f - RandomFloat(20) * 0.1f;
                    speedY = 12.0f + RandomFloat(30) * 0.1f;
                    DestroyTrail();
                    return;
                }
                if ((c == 1 || c == 7) && target) {
                    workValues[1] = target->x - x;
                    workValues[2] = target->y - y;
                    speedX = speedY = 0.0f;
                    SetFrame(1);
                    DestroyTrail();
                    return;
                }
                speedY -= 0.35f;
                speedX = std::max(speedX - 0.1f, 2.0f);
                rotationZ = -Atan2Deg(speedY, speedX);
            } else if (workCounters[0] == 1) {
                rotationZ -= 30.0f;
                if (FadeOut(10)) return;
                speedY -= 0.25f;
            } else {
                if (target) {
                    x = target->x - workValues[1];
                    y = target->y - workValues[2];
                }
                if (actionTicks >= 10 && FadeOut(15)) return;
            }
            if (x > 1780.0f || x < -500.0f || y > 1280.0f || y < -200.0f) {
                End();
                return;
            }
            Move();
            break;
        }
        default: break;
    }
    if (!alive) return;
    if (AdvanceFrame()) End();
}

void VashelObject::VisitRelay(float reach) {
    Vashel* v = fighter;
    if (!v) return;
    const int32_t n = v->placedCount;
    if (n <= 0 || !Vashel::ValidSlot(n - 1)) return;
    const float px = v->placedX[n - 1], py = v->placedY[n - 1];
    if (std::hypot(px - x, py - y) > reach) return;
    x = px;
    y = py;
    v->placedSignal[n - 1] = 1;
    float tx = 0.0f, ty = 0.0f;
    if (n == 1 || !Vashel::ValidSlot(n - 2)) {
        tx = target ? target->x : x;
        ty = target ? target->y + 100.0f : y;
    } else {
        tx = v->placedX[n - 2];
        ty = v->placedY[n - 2];
    }
    SetParameterFloat(0, -Atan2Deg(ty - y, (tx - x) * static_cast<float>(facing)));
    --v->placedCount;
    ArmHits(1);
    Spawn(827, x, y, {0.0f, 0.0f, 2.0f});
    v->PlayCharacterSe(13);
}

void VashelObject::UpdateBolt827() {
    const int16_t s = sequenceIndex;
    auto bounds = [this] {
        if (fighter && fighter->placedCount > 0) return false;
        if (x < -100.0f || x > 1380.0f || y > 1060.0f || y < -260.0f) {
            End();
            return true;
        }
        return false;
    };
    switch (s) {
        case 0:
        case 3:
            CountHitAndRearm(2 * Level(111) + 1);
            if (workCounters[0] == 0) {
                Spawn(827, x, y, {0.0f, 0.0f, 1.0f});
                if (contactState == 6 || contactState == 4 || contactState == 8) {
                    workCounters[0] = 1;
                    remainingHits = 0;
                    return;
                }
                if (BreakOnOwnerHit(0, 3, 5)) {
                    End();
                    return;
                }
                VisitRelay(35.0f);
                VelocityFromParameters();
            } else {
                speedX = speedY = 0.0f;
                SetScale(scaleX * 0.95f);
                if (FadeOut(15)) return;
            }
            Move();
            if (bounds()) return;
            break;
        case 5:
        case 6:
            if (BreakOnOwnerHit(0, 3, 5)) {
                End();
                return;
            }
            Spawn(827, x, y, {0.0f, 0.0f, 4.0f});
            CountHitAndRearm(0);
            VisitRelay(15.0f);
            VelocityFromParameters();
            Move();
            if (bounds()) return;
            break;
        case 1:
        case 4:
            SetScale(scaleX * 0.98f);
            if (Alpha() <= 5) {
                End();
                return;
            }
            color = WithByte(color, 3, Alpha() - 5u);
            color = Lower(Lower(color, 1, 5), 0, 5);
            break;
        case 2:
            scaleX += workValues[0];
            scaleY += workValues[0];
            workValues[0] = std::max(workValues[0] - 0.2f, 0.05f);
            if (Alpha() <= 10) {
                End();
                return;
            }
            color = WithByte(color, 3, Alpha() - 10u);
            color = Lower(Lower(color, 1, 10), 0, 10);
            break;
        default: break;
    }
    if (AdvanceFrame()) End();
}
