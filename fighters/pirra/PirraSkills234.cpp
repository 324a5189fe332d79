// Pirra's second, third and fourth skills: the rushes 520..533, the launch,
// dive and hop 540..554, and the rains and volleys 560..573.
#include <algorithm>

#include "battle/ActionTable.h"
#include "common/battle/Environment.h"
#include "engine/MathUtil.h"
#include "fighters/pirra/Pirra.h"

namespace {

constexpr int16_t kRushLayer = -1;

bool AnyButton(const Pirra& p, int first, int last) {
    for (int b = first; b <= last; ++b) {
        if (p.buttons[b - 1] > 0) return true;
    }
    return false;
}

}  // namespace

void Pirra::PaySkillCost() {
    ConsumeSpirit(200, 120);
    AddCardGaugeScaled(50);
}

void Pirra::SpawnAt(int16_t id, float px, float py, int8_t f, int8_t layer,
                    std::initializer_list<float> p) {
    SpawnObjectWith(id, px, py, f, layer, p, static_cast<int32_t>(p.size()));
}

void Pirra::SixSparks(float px, float py) { Sparks(px, py, 6, 30.0f, 60.0f); }

void Pirra::Sparks(float px, float py, int32_t n, float first, float step) {
    for (int32_t k = 0; k < n; ++k) {
        const float a = first + step * static_cast<float>(k);
        // Sparks pointing into the lower half lie behind the fighter.
        SpawnAt(821, px, py, facing, a >= 0.0f && a <= 180.0f ? 1 : -1, {a, 15.0f, 1.0f});
    }
}

bool Pirra::StartSkills234() {
    const int16_t id = actionId;
    if (id >= 520 && id <= 523) {
        bonusIndex = 1;
    } else if (id >= 525 && id <= 529) {
        bonusIndex = -1;
    } else if (id >= 530 && id <= 533) {
        bonusIndex = 9;
    } else if (id == 540) {
        bonusIndex = 2;
    } else if (id == 545 || id == 546) {
        bonusIndex = 6;
    } else if (id >= 550 && id <= 554) {
        bonusIndex = 10;
    } else if (id >= 560 && id <= 563) {
        bonusIndex = 3;
    } else if (id == 565 || id == 567) {
        bonusIndex = 7;
    } else if (id == 570 || id == 571 || id == 573) {
        bonusIndex = 11;
    } else {
        return false;
    }
    contactState = 0;
    if (id <= 533) {
        StopDroppingMomentum();
        if (id <= 528) actionWork1 = 0;
        if (id >= 525 && id <= 528) actionWork5 = 0;
        if (id <= 529) remainingHits = 1;
        if (id >= 530) contactState = 1;
    } else if (id == 540) {
        ClearVelocity();
        actionWork1 = actionWork2 = actionWork4 = actionWork5 = 0;
    } else if (id == 545 || id == 546) {
        remainingHits = id == 545 ? 1 : 0;
        speedX = speedY = 0.0f;
    } else if (id >= 550 && id <= 553) {
        actionWork1 = 0;
        remainingHits = 1;
        ClearVelocity();
    } else if (id == 554) {
        remainingHits = 1;
    } else if (id == 560 || id == 561 || id == 565 || id == 567) {
        actionWork1 = actionWork2 = 0;
        ClearVelocity();
    } else if (id == 562 || id == 563) {
        gravity = 0.0f;
        actionWork1 = actionWork2 = 0;
        ScaleVelocity(0.1f);
    } else if (id == 573) {
        gravity = 0.0f;
        ScaleVelocity(0.15f);
    } else {
        ClearVelocity();
    }
    return true;
}

bool Pirra::UpdateSkills234() {
    static constexpr ActionRow<Pirra> kRows[] = {
        {520, 523, &Pirra::UpdateBounceRush},
        {525, 528, &Pirra::UpdateRedirectRush},
        {529, 529, &Pirra::UpdateRedirectedRush},
        {530, 533, &Pirra::UpdateLeapingDash},
        {540, 540, &Pirra::UpdateLaunchStance},
        {545, 546, &Pirra::UpdateSkyDive},
        {550, 553, &Pirra::UpdateHop},
        {554, 554, &Pirra::UpdateHopFollowUp},
        {560, 563, &Pirra::UpdateRain},
        {565, 565, &Pirra::UpdateSummon},
        {567, 567, &Pirra::UpdateSummon},
        {570, 570, &Pirra::UpdateVolley},
        {571, 571, &Pirra::UpdateStrikeVolley},
        {573, 573, &Pirra::UpdateStrikeVolley},
    };
    return RunActionRow(*this, kRows);
}

// ---- Card 101: rush and bounce ----

void Pirra::UpdateBounceRush() {
    const int16_t id = actionId;
    const int16_t s = sequenceIndex;
    const bool grounded =
        id == 520 ? (s == 0 || s == 4 || s == 5) : (id == 521 ? (s == 0 || s == 6) : s == 6);
    if (grounded) StartFallIfUnsupported();
    bonusIndex = 1;
    if (sequenceIndex == 1 && (contactState == 2 || contactState == 7)) {
        NextSequence();
        speedX = -8.0f;
        speedY = 12.5f;
        return;
    }
    const auto cap = [this] { speedX = std::min(speedX + 0.15f, 0.0f); };
    const auto brake = [this] { speedX = std::max(speedX - 1.5f, 0.0f); };
    if (id == 520) {
        if (s == 2 || s == 3) {
            cap();
            speedY -= 0.5f;
            if (LandIntoSequence(5)) return;
        } else if (s == 4) {
            brake();
        }
    } else {
        if (s == 2 || s == 3) cap();
        if (id == 523 && s == 4) brake();
        if (s >= 2 && s <= 5) {
            speedY -= 0.5f;
            if (LandIntoSequence(6)) return;
        }
        if (id == 523 && s == 1 && HasLanded()) {
            // The landing keeps the charge's horizontal speed.
            speedY = 0.0f;
            SelectSequence(6);
            y = GetGroundHeight();
            return;
        }
    }
    if (AdvanceInto(0)) return;
    if (EnteredFrame(0, 4) && SkillLevel(1) >= 1) {
        NextFrame();
        return;
    }
    if (EnteredSequence(1)) {
        const float a = id == 521 ? -45.0f : id == 523 ? 45.0f : 0.0f;
        SpawnAt(815, x, y + 45.0f, facing, 1, {a});
        if (id <= 521) SpawnEffect(127, x, y, facing, kRushLayer);
        SetVelocityFromAngle(a, 25.0f);
        PaySkillCost();
        PlayCharacterSe(5);
    }
    if (sequenceIndex == 1 && actionTicks > 20) {
        if (id == 522) contactState = 1;
        SelectSequence(4);
        if (id == 521 || id == 523) {
            gravity = 0.6f;
            speedY *= 0.5f;
            speedX *= 0.25f;
        } else if (id == 522) {
            speedX *= 0.5f;
        }
        return;
    }
    if (id == 520 && EnteredSequence(5)) SetAction(0);
}

// ---- Card 105: rush with redirects ----

void Pirra::ChooseRushDirection(bool groundForm) {
    if (facing * stickX < 0) facing = static_cast<int8_t>(-facing);
    const bool up = stickY < 0;
    const bool down = stickY > 0 && !groundForm;
    actionWork1 = up ? (stickX != 0 ? 1 : 2) : down ? (stickX != 0 ? -1 : -2) : 0;
    SetAction(529);
}

void Pirra::UpdateRedirectRush() {
    const int16_t id = actionId;
    const int16_t s = sequenceIndex;
    const bool grounded = id == 525   ? (s == 0 || s == 3 || s == 4)
                          : id == 526 ? (s == 0 || s == 5)
                                      : s == 5;
    if (grounded) StartFallIfUnsupported();
    const bool ground = id == 525;
    const auto landed528 = [this] {
        if (actionId != 528 || !HasLanded()) return false;
        speedY = 0.0f;
        SelectSequence(5);
        y = GetGroundHeight();
        return true;
    };
    if (s == 1) {
        if (contactState != 0 && contactState != 3) {
            NextSequence();
            return;
        }
        if (landed528()) return;
        if (actionTicks >= 30) {
            SelectSequence(3);
            speedX *= 0.5f;
            if (!ground) speedY *= 0.5f;
            return;
        }
        if (actionTicks >= 20 && AnyButton(*this, ground ? 2 : 1, 3)) {
            ChooseRushDirection(ground);
            return;
        }
    } else if (s == 2) {
        if (landed528()) return;
        if (actionTicks >= 20) {
            NextSequence();
            if (!ground) {
                ScaleVelocity(0.5f);
            }
            return;
        }
        if (AnyButton(*this, ground ? 1 : 2, 3)) {
            ChooseRushDirection(ground);
            return;
        }
    } else if (s == 3 || s == 4) {
        if (ground) {
            speedX = std::max(speedX - 0.35f, 0.0f);
        } else {
            speedY -= 0.5f;
            if (LandIntoSequence(5)) return;
        }
    } else if (s == 5 && id == 528 && speedX > 0.0f) {
        speedX = std::max(speedX - 0.75f, 0.0f);
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        const float a = id == 526 ? -45.0f : id == 528 ? 45.0f : 0.0f;
        SpawnAt(816, x, y + 45.0f, facing, 1, {a, 0.0f, 0.0f});
        SpawnEffect(127, x, y, facing, kRushLayer);
        SetVelocityFromAngle(a, 20.0f);
        PaySkillCost();
        PlayCharacterSe(5);
    }
}

void Pirra::UpdateRedirectedRush() {
    const int16_t s = sequenceIndex;
    const int32_t level = SkillLevel(5);
    if (s == 16 || s == 19) StartFallIfUnsupported();
    const bool held = AnyButton(*this, 1, 3);
    if (s >= 2 && s <= 14 && s % 3 == 2) {
        if (actionTicks >= 20) {
            NextSequence();
            return;
        }
        if (held && ((actionWork5 == 0 && level >= 2) || (actionWork5 == 1 && level >= 4))) {
            ++actionWork5;
            ChooseRushDirection(false);
            return;
        }
    } else if (s >= 3 && s <= 15 && s % 3 == 0) {
        if (actionTicks >= 5) {
            SelectSequence(IsStandingOnGround() ? 16 : 17);
            speedX *= 0.5f;
            if (speedY > 0.0f) speedY *= 0.5f;
            return;
        }
        if (actionWork5 == 0 && level >= 4 && held) {
            actionWork5 = 1;
            ChooseRushDirection(false);
            return;
        }
    }
    const auto landTo19 = [this] {
        if (!HasLanded()) return false;
        SelectSequence(19);
        y = GetGroundHeight();
        speedY = 0.0f;
        return true;
    };
    if (s <= 15 && landTo19()) return;
    if (s == 16) {
        speedX = std::max(speedX - 0.5f, 0.0f);
    } else if (s == 17 || s == 18) {
        speedY -= 0.5f;
        if (landTo19()) return;
    } else if (s == 19) {
        speedX = std::max(speedX - 1.0f, 0.0f);
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        struct Direction {
            int16_t sequence;
            float p0, p1;
        };
        const int16_t d = actionWork1;
        const Direction dir = d == 1    ? Direction{4, -45.0f, 100.0f}
                              : d == 2  ? Direction{10, -90.0f, 120.0f}
                              : d == -1 ? Direction{7, 45.0f, 100.0f}
                              : d == -2 ? Direction{13, 90.0f, 100.0f}
                                        : Direction{1, 0.0f, 80.0f};
        if (dir.sequence != 1) SelectSequence(dir.sequence);
        SetVelocityFromAngle(dir.p0, 20.0f);
        SpawnAt(816, x, y, facing, 1, {dir.p0, dir.p1, 0.0f});
        if (IsStandingOnGround()) SpawnEffect(127, x, y, facing, kRushLayer);
        PlayCharacterSe(5);
        return;
    }
    if (EnteredSequence(17)) {
        SetAction(0);
        ClearVelocity();
    }
}

// ---- Card 109: leaping dash ----

void Pirra::UpdateLeapingDash() {
    struct Row {
        int16_t frame;
        float speedX, speedY, p0;
    };
    static constexpr Row kRows[4] = {
        {5, 25, 8, 15}, {5, 40, 13, 45}, {6, 25, 8, 15}, {6, 40, 13, 45}};
    const Row& r = kRows[actionId - 530];
    if (sequenceIndex == 4) StartFallIfUnsupported();
    bonusIndex = 9;
    if (sequenceIndex == 2 || sequenceIndex == 3) {
        speedX = std::max(speedX - 3.0f, 3.0f);
        if (FallIntoSequence(4)) return;
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(2)) gravity = 0.5f;
    if (EnteredFrame(0, 3) && SkillLevel(9) >= 2) {
        NextFrame();
        return;
    }
    if (EnteredFrame(0, r.frame)) {
        speedX = r.speedX;
        speedY = r.speedY;
        SpawnEffect(127, x, y, facing, kRushLayer);
    }
    if (EnteredFrame(2, 5)) {
        SpawnAt(817, x - 130.0f * facing, y + 50.0f, static_cast<int8_t>(-facing), 1,
                {r.p0, 30.0f, 0.0f});
        PaySkillCost();
        PlayCharacterSe(19);
    }
}

// ---- Card 102: launch stance ----

void Pirra::UpdateLaunchStance() {
    bonusIndex = 2;
    if (sequenceIndex == 0 && frameTimer == 0 && frameIndex == 5) {
        PlayCharacterSe(6);
        PaySkillCost();
        contactState = 1;
        SpawnAt(820, x, y, facing, 1, {0.0f, 0.0f, 0.0f});
    }
    if (sequenceIndex == 1) {
        if (actionTicks > 60) {
            SelectSequence(5);
            gravity = 0.5f;
            return;
        }
        if (stickY < 0) {
            // Stick toward, centred, away: the launch and its angles.
            struct Launch {
                int16_t sequence;
                float speedX, speedY, angle, extra1, extra2;
            };
            static constexpr Launch kLaunches[3] = {
                {2, 12, 12, 135, 150, 120}, {3, 0, 16, 90, 105, 75}, {4, -12, 12, 45, 30, 60}};
            const int32_t toward = facing * stickX;
            const Launch& l = kLaunches[toward > 0 ? 0 : toward < 0 ? 2 : 1];
            SelectSequence(l.sequence);
            PlayCharacterSe(7);
            speedX = l.speedX;
            speedY = l.speedY;
            gravity = 0.75f;
            const int32_t level = SkillLevel(2);
            if (level >= 1) SpawnAt(820, x, y, facing, 1, {l.angle, 20.0f, 4.0f});
            SpawnAt(820, x, y, facing, 1, {l.angle, 20.0f, 5.0f});
            if (level >= 4) {
                SpawnAt(820, x, y, facing, 1, {l.extra1, 20.0f, 6.0f});
                SpawnAt(820, x, y, facing, 1, {l.extra2, 20.0f, 6.0f});
            }
            return;
        }
    } else if (sequenceIndex > 1) {
        speedY -= gravity;
        if (LandOnceLanded()) return;
    }
    if (AdvanceInto(9)) return;
    if (EnteredSequence(3) || EnteredSequence(4) || EnteredSequence(5)) SetAction(9);
}

// ---- Card 106: dive ----

void Pirra::UpdateSkyDive() {
    if (sequenceIndex == 2) StartFallIfUnsupported();
    bonusIndex = 6;
    if (sequenceIndex < 2 && HasLanded()) {
        PlayCharacterSe(23);
        Environment::ShakeCamera(5.0f);
        if (actionId == 545) {
            SpawnAt(821, x, y, facing, 1, {0.0f, 0.0f, SkillLevel(6) >= 2 ? 7.0f : 0.0f});
            SixSparks(x, y);
        } else {
            SpawnAt(821, x, y, facing, -1, {0.0f, 0.0f, 5.0f});
            SpawnAt(821, x, y, facing, -1, {0.0f, 0.0f, 6.0f});
            SixSparks(x, y);
            const int8_t back = static_cast<int8_t>(-facing);
            SpawnAt(821, x, 0.0f, facing, 1, {0.0f, 17.5f, 3.0f});
            SpawnAt(821, x, 0.0f, back, 1, {0.0f, 17.5f, 3.0f});
            if (SkillLevel(6) >= 4) {
                SpawnAt(821, x, 0.0f, facing, 1, {0.0f, 30.0f, 3.0f});
                SpawnAt(821, x, 0.0f, back, 1, {0.0f, 30.0f, 3.0f});
            }
        }
        SelectSequence(2);
        SettleOnGround();
        if (actionId == 546) contactState = 1;
        return;
    }
    if (AdvanceInto(0)) return;
    if (EnteredFrame(0, 4)) {
        PaySkillCost();
        PlayCharacterSe(15);
        SetVelocityFromAngle(70.0f, 25.0f);
        SpawnAt(821, x + 20.0f * facing, y, facing, 1, {70.0f, 0.0f, 2.0f});
    }
}

// ---- Card 110: hop and its follow-up ----

void Pirra::UpdateHop() {
    struct Row {
        float near, upper, sx, sy, g;
    };
    static constexpr Row kRows[4] = {{100, 10, 10, 25, 1.25f},
                                     {300, 25, 25, 25, 1.0f},
                                     {100, 25, 10, 12.5f, 0.75f},
                                     {300, 25, 25, 12.5f, 0.75f}};
    const int16_t id = actionId;
    const Row& r = kRows[id - 550];
    const int32_t level = SkillLevel(10);
    bonusIndex = 10;
    if (sequenceIndex == 7 || (id <= 551 && sequenceIndex == 0)) StartFallIfUnsupported();
    const int16_t s = sequenceIndex;
    if (s <= 2 && contactState != 0) {
        NextSequence();
        ClearVelocity();
        return;
    }
    if (s >= 1 && s <= 6) {
        speedY -= gravity;
        if (LandIntoSequence(7)) return;
    }
    const int32_t toward = facing * stickX;
    if (s == 1 || s == 2) {
        if (target && AbsFloat(x - target->x) <= r.near) actionWork1 = 1;
        if (actionWork1 == 1) speedX *= 0.92f;
        const float push = 0.25f + 0.1f * level;
        if (toward > 0) speedX += push;
        if (toward < 0) speedX -= push;
        speedX = std::clamp(speedX, -12.0f, r.upper);
    } else if (s == 4 && contactState == 2 && actionTicks >= 7) {
        NextSequence();
        Launch(-6.0f, 6.0f, 0.4f);
        return;
    } else if (s == 5 || s == 6) {
        if (toward > 0) speedX += 0.25f;
        if (toward < 0) speedX -= 0.25f;
        speedX = std::clamp(speedX, -12.0f, 12.0f);
        const bool window = id <= 551 ? (s == 6 || frameIndex >= 3) : true;
        const bool open = window && level >= (id == 553 ? 2 : 1);
        if (open && level >= 2 && buttons[2] > 0) {
            SetAction(554);
            SelectSequence(6);
            return;
        }
        if (open && level >= 2 && buttons[1] > 0) {
            SetAction(554);
            return;
        }
        if (open && buttons[0] > 0) {
            SetAction(554);
            SelectSequence(3);
            return;
        }
    }
    if (AdvanceInto(0)) return;
    if (EnteredSequence(1)) {
        PaySkillCost();
        PlayCharacterSe(15);
        speedX = r.sx;
        speedY = r.sy;
        gravity = r.g;
        SpawnObject(990, x, y, facing, 1, nullptr, 0);
        if (id <= 551) SpawnEffect(128, x + 200.0f * facing, y, facing, -1);
    }
    if (EnteredSequence(5)) {
        Launch(-6.0f, 6.0f, 0.4f);
    }
}

void Pirra::UpdateHopFollowUp() {
    if (sequenceIndex == 2 || sequenceIndex == 5) StartFallIfUnsupported();
    if (actionTicks == 0 && frameTimer == 0 && frameIndex == 0) {
        if (sequenceIndex == 0) {
            StopDroppingMomentum();
            actionWork1 = 0;
        } else if (sequenceIndex == 3) {
            keepMomentum = 0;
            actionWork1 = 0;
        } else if (sequenceIndex == 6) {
            ScaleVelocity(0.25f);
            gravity = 0.0f;
        }
    }
    bonusIndex = 10;
    const int16_t s = sequenceIndex;
    if (s < 2 && HasLanded()) {
        Environment::ShakeCamera(5.0f);
        SixSparks(x, y);
        SelectSequence(2);
        SettleOnGround();
        return;
    }
    if (s == 3 || s == 4 || s == 6) {
        speedY -= gravity;
        if (LandIntoSequence(5)) return;
    }
    if (AdvanceFrame()) {
        // The animation's end holds the fighter in its last fall.
        SelectSequence(4);
        return;
    }
    if (EnteredSequence(3) || EnteredSequence(6)) {
        SetAction(0);
        return;
    }
    if (EnteredFrame(0, 4)) {
        PlayCharacterSe(15);
        SetVelocityFromAngle(70.0f, 25.0f);
        AddCardGaugeScaled(25);
    }
    if (EnteredFrame(3, 4)) {
        PlayCharacterSe(15);
        AddCardGaugeScaled(25);
    }
    if (EnteredFrame(6, 3)) {
        float angle = 0.0f;
        if (target) angle = -Atan2Deg(target->y - y, (target->x - x) * facing);
        angle = std::min(angle, 75.0f);
        angle = std::max(angle, -30.0f);
        floatWork3 = angle;
        SpawnAt(822, x + 47.0f * facing, y + 106.0f, facing, 1, {angle, 15.0f, 0.0f});
        ConsumeSpirit(200, 120);
        AddCardGaugeScaled(25);
        PlayCharacterSe(19);
        contactState = 1;
        speedY = 7.5f;
        speedX = -7.5f;
        gravity = 0.5f;
    }
}

// ---- Card 103: rain ----

void Pirra::UpdateRain() {
    const int16_t id = actionId;
    const bool air = id >= 562;
    if (!air || sequenceIndex == 1) {
        StartFallIfUnsupported();
    } else if (FallSettlingIntoNext()) {
        return;
    }
    bonusIndex = 3;
    if (actionWork1 == 1) {
        if (actionWork2 % 4 == 0 && actionWork2 / 4 <= SkillLevel(3) + 5) {
            const bool atOpponent = id == 561 || id == 563;
            float tx, ty;
            if (atOpponent && target) {
                tx = target->x + facing * (RandomFloat(400) - 400.0f);
                ty = target->y + 350.0f;
            } else {
                tx = x - 200.0f + RandomFloat(400);
                ty = y + 350.0f;
            }
            const float sy = y + 300.0f + RandomFloat(300);
            SpawnAt(825, facing == 1 ? -100.0f : 1380.0f, sy, facing, 1, {tx, ty, 0.0f});
        }
        ++actionWork2;
    }
    if (AdvanceInto(0)) return;
    if (air && EnteredSequence(1)) {
        SetAction(9);
        return;
    }
    if (EnteredFrame(0, 1)) {
        PlayCharacterSe(17);
        actionWork1 = 1;
        contactState = 1;
        PaySkillCost();
    }
    if (air && EnteredFrame(0, 14)) gravity = 0.5f;
}

// ---- Card 107: summon ----

void Pirra::UpdateSummon() {
    if (actionId == 565) StartFallIfUnsupported();
    if (AdvanceFrame()) {
        if (actionId == 565) {
            SetAction(0);
        } else {
            SetAction(9);
            gravity = 0.6f;
        }
    }
    if (EnteredFrame(0, 8)) {
        const float aloft = GetGroundHeight() < y ? 1.0f : 0.0f;
        SpawnAt(826, x, y + 100.0f, facing, 1, {aloft, 0.0f, 0.0f});
        PlayCharacterSe(13);
        PaySkillCost();
    }
}

// ---- Card 111: volleys ----

void Pirra::UpdateVolley() {
    StartFallIfUnsupported();
    if (AdvanceInto(0)) return;
    if (EnteredFrame(0, 6)) {
        SpawnAt(827, x, y, facing, 1, {0.0f, 0.0f, 0.0f});
        const int32_t n = SkillLevel(11) + 3;
        for (int32_t i = 0; i < n; ++i) {
            const float angle = -85.0f - RandomFloat(10);
            const float speed = 35.0f + RandomFloat(10);
            const float dy = RandomFloat(20);
            const float dx = RandomFloat(200);
            SpawnAt(827, x + 100.0f - dx, y - dy, facing, 1, {angle, speed, 1.0f});
        }
        contactState = 1;
        PlayCharacterSe(7);
        ConsumeSpirit(200, 60);
        AddCardGaugeScaled(50);
    }
}

void Pirra::UpdateStrikeVolley() {
    const bool air = actionId == 573;
    if (!air || sequenceIndex == 1) {
        StartFallIfUnsupported();
    } else {
        speedY -= gravity;
        if (LandIntoSequence(1)) return;
    }
    if (AdvanceInto(0)) return;
    if (air && EnteredSequence(1)) {
        SetAction(9);
        return;
    }
    if (EnteredFrame(0, 4)) {
        SpawnAt(827, target ? target->x : x, 0.0f, facing, 1, {0.0f, 0.0f, 5.0f});
        for (int j = 0; j < 10; ++j) {
            const float angle = RandomFloat(10) + 36.0f * j;
            const float speed = 35.0f + RandomFloat(10);
            SpawnAt(827, x, y, facing, 1, {angle, speed, 2.0f});
        }
        contactState = 1;
        if (objectStock != 0) PlayCharacterSe(25);
        PaySkillCost();
    }
    if (air && EnteredFrame(0, 10)) gravity = 0.5f;
}
