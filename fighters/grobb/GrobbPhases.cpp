// Grobb's boss movement 707..709 and its card-phase attacks: the leap and
// slam 710, the burrow and quake 720, the wall charge 730, the high leap and
// spray slam 731 and the storm 740, with the gathering motes and the slam
// they share with the final phase.
#include <algorithm>
#include <cmath>

#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/grobb/Grobb.h"

namespace {

// The row of a difficulty table for the match's difficulty.
template <class T>
T ByLevel(const T (&row)[4]) {
    return row[MatchLevel()];
}

}  // namespace

bool Grobb::UpdatePhaseAttack() {
    static constexpr ActionRow<Grobb> kRows[] = {
        {707, 707, &Grobb::UpdateDash707},   {708, 708, &Grobb::UpdateBackStep708},
        {709, 709, &Grobb::UpdateBounce709}, {710, 710, &Grobb::UpdateLeap710},
        {720, 720, &Grobb::UpdateBurrow720}, {730, 730, &Grobb::UpdateCharge730},
        {731, 731, &Grobb::UpdateLeap731},   {740, 740, &Grobb::UpdateStorm740},
    };
    return RunActionRow(*this, kRows);
}

// ---- Shared pieces -------------------------------------------------------------------

void Grobb::Mote() {
    const float a = RandomFloat(360);
    const float r = 200.0f + RandomFloat(400);
    const float kind = RandomInt(100) >= 50 ? 1.0f : 0.0f;
    float ax = 0.0f, ay = 0.0f;
    if (attackFrame) {
        ax = static_cast<float>(attackFrame->anchorPoints[0].x);
        ay = static_cast<float>(attackFrame->anchorPoints[0].y);
    }
    SpawnAt(970, x + facing * (r * CosDeg(-a) + ax), y - ay + r * SinDeg(-a), {a, r, kind});
}

bool Grobb::Gather(bool turn) {
    const bool even = actionTicks % 2 == 0;
    if (sequenceIndex == 0 && even) Mote();
    if (sequenceIndex != 1) return false;
    if (even && static_cast<int32_t>(actionTicks) <= actionWork1 - 30) Mote();
    if (static_cast<int32_t>(actionTicks) < actionWork1) return false;
    NextSequence();
    if (turn) TurnToOpponent();
    return true;
}

void Grobb::DebrisPiece(float a, float speed) {
    const float s = SinDeg(-a);
    SpawnAt(971, x + facing * CosDeg(-a) * 100.0f, y + s * 20.0f, {a, speed, 0.0f},
            s > 0.0f ? int8_t{-1} : int8_t{1});
}

void Grobb::RingShard(int16_t shard, float a, float speed, float kind, bool onGround) {
    const float base = onGround ? GetGroundHeight() : y;
    SpawnAt(shard, x + facing * 100.0f * CosDeg(-a), base + 20.0f * SinDeg(-a), {a, speed, kind});
}

void Grobb::Slam(int16_t shard, float speedBase) {
    ClearVelocity();
    y = GetGroundHeight();
    PlayCharacterSe(1);
    float a = 0.0f;
    for (int32_t i = 0; i < 20; ++i) {
        a = 18.0f * i + RandomFloat(10);
        DebrisPiece(a, speedBase + 0.1f * RandomFloat(50));
    }
    SpawnAt(shard, x, y, {a, 0.4f, 0.0f}, 1);
    SpawnAt(shard, x, y, {a, 0.3f, 1.0f}, -1);
}

void Grobb::TwelveShards(int16_t shard) {
    for (int32_t i = 0; i < 12; ++i) {
        const float a = -10.0f - RandomFloat(160);
        const float speed = 15.0f + 0.1f * RandomFloat(50);
        RingShard(shard, a, speed, Coin(2.0f), false);
    }
}

// ---- Boss movement ---------------------------------------------------------------

void Grobb::UpdateDash707() {
    if (speedX > 12.0f) speedX = std::max(speedX - 0.5f, 12.0f);
    if (sequenceIndex == 1) {
        DashDust(facing);
        if (actionTicks > 30) {
            NextSequence();
            return;
        }
    }
    if (sequenceIndex == 2) SlowTo(0.5f);
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (EnteredFrame(0, 3)) {
        speedX = 15.0f;
        DashBurst(80.0f, 80.0f, facing);
    }
}

void Grobb::UpdateBackStep708() { StoryBackHopStep(false); }

void Grobb::UpdateBounce709() {
    const int16_t s = sequenceIndex;
    if (s == 0) {
        FallOntoGroundIntoNext();
    } else if (s == 1) {
        TumbleRestThenHop();
    } else {
        TumbleHopLands(false);
    }
    AdvanceInto(kActionStoryCardPhase);
}

// ---- 710: leap and slam -------------------------------------------------------------

void Grobb::UpdateLeap710() {
    const int16_t s = sequenceIndex;
    if (s <= 2 || s == 5 || s == 6 || s == 8 || s == 10) StartFallIfUnsupported();
    if (s == 3) {
        speedY -= 0.2f;
        if (speedY < 0.0f) speedX = 0.0f;
        speedX *= 0.96f;
        if (static_cast<int32_t>(actionTicks) >= actionWork1) {
            ArmHits(1);
            speedY = -25.0f;
            PlayCharacterSe(2);
            const int32_t level = MatchLevel();
            SelectSequence(level == 2 ? 7 : level == 3 ? 9 : 4);
            return;
        }
    }
    if ((s == 4 || s == 7 || s == 9) && actionTicks > 0) {
        speedY -= 1.25f;
        if (HasLanded()) {
            Slam(900, 15.0f);
            for (int32_t n = 0; n < floatWork1; ++n) {
                const float a = -20.0f - RandomFloat(140);
                float speed = 10.0f + 0.1f * RandomFloat(80);
                if (MatchLevel() == 2) speed = 10.0f + 0.1f * RandomFloat(100);
                if (MatchLevel() == 3) speed = 10.0f + 0.1f * RandomFloat(120);
                RingShard(900, a, speed, Coin(4.0f), false);
            }
            TwelveShards(900);
            NextSequence();
            ShakeCamera(10.0f);
            return;
        }
    }
    if (s == 6 && actionTicks > 59) {
        SetAction(kActionStand);
        return;
    }
    Gather(true);
    if (AdvanceFrame()) {
        SelectSequence(6);
        return;
    }
    if (EnteredSequence(1)) {
        static constexpr float kShards[4] = {0.0f, 3.0f, 10.0f, 20.0f};
        static constexpr int16_t kGather[4] = {120, 90, 90, 60};
        static constexpr int16_t kRest[4] = {180, 150, 150, 120};
        floatWork1 = ByLevel(kShards);
        actionWork1 = ByLevel(kGather);
        actionWork2 = ByLevel(kRest);
    }
    if (EnteredSequence(3)) {
        speedY = 15.0f;
        speedX = 12.5f + 0.1f * RandomFloat(250);
    }
    if (EnteredSequence(9)) SelectSequence(6);
    if (EnteredSequence(7)) SetAction(kActionStand);
}

// ---- 720: burrow and quake ----------------------------------------------------------

void Grobb::LoadBurrowPause(bool fromCharge) {
    static constexpr int16_t kPause[4] = {180, 120, 90, 60};
    static constexpr int16_t kWait[4] = {60, 60, 50, 40};
    static constexpr int16_t kWaitCharge[4] = {45, 30, 20, 20};
    static constexpr int16_t kThird[4] = {120, 180, 210, 240};
    actionWork1 = ByLevel(kPause);
    actionWork2 = fromCharge ? ByLevel(kWaitCharge) : ByLevel(kWait);
    actionWork3 = ByLevel(kThird);
    actionWork4 = static_cast<int16_t>(RandomInt(3));
}

void Grobb::PlaceBurrowMask() {
    SetMaskSprite(995);
    if (!maskSprite) return;
    maskSprite->x = x;
    maskSprite->y = GetGroundHeight();
    maskSprite->scaleX = maskSprite->scaleY = 20.0f;
    maskSprite->facing = facing;
}

void Grobb::Quake(float a, float speed, float kind, bool onGround) {
    RingShard(910, a, speed, kind, onGround);
}

void Grobb::UpdateBurrow720() {
    const float ground = GetGroundHeight();
    shadow = y >= ground ? 1 : 0;
    const int16_t s = sequenceIndex;
    if (s == 3) {
        speedY -= 0.2f;
        if (actionWork1 == 0 && speedY < 0.0f) {
            PlaceBurrowMask();
            actionWork1 = 1;
        }
        if (actionWork1 == 1 && y <= ground) {
            strikeInvulnerability = throwInvulnerability = 180;
            actionWork1 = 2;
            SpawnAt(910, x, y, {0.0f, 0.0f, 1.0f});
            PlayCharacterSe(3);
        }
        if (y <= -320.0f) {
            SelectSequence(4);
            y = ground;
            LoadBurrowPause(false);
            return;
        }
    } else if (s == 4) {
        speedY = 0.0f;
        if (--actionWork2 <= 0) {
            const int32_t level = MatchLevel();
            const int16_t plan = actionWork4;
            if (plan == 0) {
                NextSequence();
                static constexpr int16_t kCount[4] = {1, 2, 2, 3};
                static constexpr int16_t kQuakes[4] = {6, 8, 10, 10};
                static constexpr int16_t kEvery[4] = {60, 50, 50, 50};
                actionWork1 = kCount[level];
                actionWork2 = kQuakes[level];
                actionWork3 = 180;
                actionWork4 = kEvery[level];
            } else if (plan == 1) {
                SelectSequence(9);
                y = ground - 340.0f;
                PlaceBurrowMask();
                static constexpr int16_t kJumps[4] = {1, 2, 2, 3};
                static constexpr int16_t kQuakes[4] = {3, 5, 8, 10};
                static constexpr int16_t kWait[4] = {20, 40, 30, 20};
                actionWork1 = kJumps[level];
                actionWork2 = kQuakes[level];
                actionWork3 = kWait[level];
                actionWork4 = 0;
            } else {
                SelectSequence(8);
                ArmHits(1);
                TurnToOpponent();
                static constexpr int16_t kCharges[4] = {0, 0, 1, 2};
                static constexpr int16_t kQuakes[4] = {3, 5, 8, 10};
                static constexpr int16_t kRun[4] = {60, 60, 60, 40};
                actionWork1 = kCharges[level];
                actionWork2 = kQuakes[level];
                actionWork3 = kRun[level];
                actionWork4 = 0;
            }
            return;
        }
    } else if (s == 5) {
        speedX = std::max(speedX - 0.2f, 3.0f);
    } else if (s == 6) {
        speedY = 0.0f;
        if (actionWork4 > 0 && actionTicks % actionWork4 == 1 && actionWork1 > 0) {
            PlayCharacterSe(3);
            for (int32_t i = 0; i < actionWork2; ++i) {
                const float a = -95.0f - RandomFloat(80);
                Quake(a, 10.0f + 0.1f * RandomFloat(100), 4.0f, true);
            }
            --actionWork1;
        }
        if (actionWork3 >= 1) {
            --actionWork3;
        } else if (--actionWork1 < 1) {
            NextSequence();
            return;
        }
    } else if (s == 7) {
        speedX = std::min(speedX + 0.2f, 6.0f);
    } else if (s == 8) {
        speedY = 0.0f;
        if (frameIndex < 4)
            speedX = std::min(speedX + 0.5f, 12.5f);
        else
            speedX = std::max(speedX - 0.25f, 0.0f);
        if (frameIndex == 9) {
            speedX = std::min(speedX + 0.5f, 12.5f);
            if (++actionWork4 > actionWork3) {
                if (actionWork1 > 0) {
                    --actionWork1;
                    SelectSequence(8);
                    actionWork4 = 0;
                } else {
                    speedX = 6.0f;
                    SelectSequence(4);
                    y = ground;
                    LoadBurrowPause(false);
                }
                return;
            }
        }
    } else if (s == 9) {
        if (maskSprite) maskSprite->x = x;
        if (y >= ground) strikeInvulnerability = throwInvulnerability = 3;
        if (y <= ground - 340.0f) {
            y = ground - 340.0f;
            speedY = 0.0f;
            if (++actionWork4 >= actionWork3) {
                if (actionWork1 < 1) {
                    SelectSequence(4);
                    y = ground;
                    ReleaseMaskSprite();
                    LoadBurrowPause(false);
                    return;
                }
                PlayCharacterSe(3);
                SpawnAt(910, x, ground, {0.0f, 0.0f, 1.0f});
                --actionWork1;
                actionWork5 = 0;
                speedY = actionWork1 == 0 ? 20.0f : 15.0f;
                gravity = 0.25f;
            }
        }
        if (actionWork4 >= actionWork3) {
            speedY -= gravity;
            if (actionWork5 == 0 && y <= ground && speedY < 0.0f) {
                const bool last = actionWork1 == 0;
                PlayCharacterSe(3);
                SpawnAt(910, x, ground, {0.0f, 0.0f, 1.0f});
                actionWork5 = 1;
                for (int32_t i = 0; i < (last ? 2 : 1) * actionWork2; ++i) {
                    const float a = -80.0f - RandomFloat(20);
                    Quake(a, (last ? 9.0f : 6.0f) + 0.1f * RandomFloat(150), 4.0f, true);
                }
            }
        }
    }
    if (speedX > 0.0f && ((facing == 1 && x > 1480.0f) || (facing == -1 && x < -200.0f)))
        facing = static_cast<int8_t>(-facing);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredFrame(8, 1)) {
        SpawnAt(910, x, y, {0.0f, 0.0f, 1.0f});
        PlayCharacterSe(3);
    }
    if (EnteredFrame(8, 2)) ArmHits(1);
    if (EnteredFrame(8, 9)) TurnToOpponent();
    if (EnteredSequence(3)) {
        actionWork1 = 0;
        groundAwareMovement = snapToGround = 0;
        speedY = 7.5f;
        gravity = 0.5f;
        speedX = 6.0f;
    }
    if (EnteredSequence(5)) {
        SpawnAt(910, x, ground, {0.0f, 0.0f, 1.0f});
        SpawnAt(910, x, ground, {0.0f, 0.0f, 5.0f});
    }
    if (EnteredSequence(8)) {
        LoadBurrowPause(true);
        SelectSequence(4);
    }
}

// ---- 730: wall charge, 731: high leap and spray slam ------------------------------

void Grobb::Spray(float angle, float speed) {
    SpawnAt(920, x + facing * 10.0f * speed * CosDeg(-angle), y + 10.0f * speed * SinDeg(-angle),
            {angle, speed, 0.0f});
}

void Grobb::UpdateCharge730() {
    const int16_t s = sequenceIndex;
    if (s == 3) {
        if (frameIndex == 0 && frameTimer == 0) contactState = 0;
        const int32_t wall = GetWallSide();
        if ((wall == -1 && facing == 1) || (wall == 1 && facing == -1)) {
            PlayCharacterSe(1);
            ShakeCamera(10.0f);
            Launch(-3.0f, 10.0f, 0.2f);
            NextSequence();
            for (int32_t n = 0; n < floatWork3; ++n) {
                const float a = -190.0f + RandomFloat(110);
                const float speed = floatWork4 + 0.1f * RandomFloat(actionWork4);
                Spray(a, speed);
            }
            return;
        }
    } else if (s == 4) {
        ApplyGravity();
        if (HasLanded()) {
            y = GetGroundHeight();
            HeavyLanding(10.0f, true);
            SelectSequence(5);
            return;
        }
    } else if (s == 6) {
        speedY -= 0.2f;
        speedX = std::min(speedX + 0.1f, 0.0f);
        if (HasLanded()) {
            y = GetGroundHeight();
            PlayCharacterSe(0);
            ClearVelocity();
            ShakeCamera(2.0f);
            SelectSequence(7);
            return;
        }
    } else if (s == 8 && static_cast<int32_t>(actionTicks) >= actionWork2) {
        NextSequence();
        return;
    }
    Gather(true);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        static constexpr int16_t kGather[4] = {150, 90, 60, 40};
        static constexpr int16_t kRest[4] = {180, 120, 90, 60};
        static constexpr float kCount[4] = {10.0f, 20.0f, 30.0f, 40.0f};
        static constexpr float kBase[4] = {4.0f, 3.0f, 2.0f, 1.0f};
        static constexpr int16_t kRange[4] = {40, 100, 160, 180};
        static constexpr float kSpeed[4] = {27.5f, 30.0f, 32.5f, 35.0f};
        static constexpr int8_t kHits[4] = {2, 4, 5, 6};
        actionWork1 = ByLevel(kGather);
        actionWork2 = ByLevel(kRest);
        floatWork3 = ByLevel(kCount);
        floatWork4 = ByLevel(kBase);
        actionWork4 = ByLevel(kRange);
        floatWork5 = ByLevel(kSpeed);
        remainingHits = ByLevel(kHits);
    }
    if (EnteredSequence(3)) speedX = floatWork5 + 0.1f * RandomFloat(50);
    if (EnteredSequence(6)) {
        speedX = floatWork1 * 0.2f;
        speedY = -flightAngle * 0.2f;
        gravity = 0.2f;
    }
}

void Grobb::UpdateLeap731() {
    const int16_t s = sequenceIndex;
    if (s != 3 && s != 4) StartFallIfUnsupported();
    if (s == 3) {
        ApplyGravity();
        if (speedY < 0.0f) NextSequence();
    } else if (s == 4) {
        ApplyGravity();
        if (HasLanded()) {
            Slam(900, 15.0f);
            for (int32_t n = 0; n < floatWork3; ++n) {
                const float a = -RandomFloat(180);
                Spray(a, floatWork4 + 0.1f * RandomFloat(actionWork4));
            }
            NextSequence();
            ShakeCamera(10.0f);
            return;
        }
    } else if (s == 6 && actionTicks > 59) {
        SetAction(kActionStand);
        return;
    }
    Gather(true);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        static constexpr int16_t kGather[4] = {120, 90, 90, 60};
        static constexpr int16_t kRest[4] = {180, 150, 150, 120};
        static constexpr float kCount[4] = {15.0f, 25.0f, 40.0f, 50.0f};
        static constexpr float kBase[4] = {4.0f, 3.0f, 2.0f, 1.0f};
        static constexpr int16_t kRange[4] = {40, 100, 160, 180};
        static constexpr int8_t kHits[4] = {0, 0, 1, 1};
        actionWork1 = ByLevel(kGather);
        actionWork2 = ByLevel(kRest);
        floatWork3 = ByLevel(kCount);
        flightAngle = 45.0f;
        floatWork4 = ByLevel(kBase);
        actionWork4 = ByLevel(kRange);
        remainingHits = ByLevel(kHits);
        contactState = 0;
    }
    if (EnteredSequence(3)) {
        speedY = flightAngle;
        speedX = 0.0f;
        gravity = 1.0f;
    }
}

// ---- 740: storm -----------------------------------------------------------------------

void Grobb::StormOrb(float a, float speed, float kind, float radius) {
    SpawnAt(930, x + facing * radius * CosDeg(-a), y + 100.0f + radius * SinDeg(-a),
            {a, speed, kind, flightAngle});
}

void Grobb::UpdateStorm740() {
    const int16_t s = sequenceIndex;
    if (s <= 3 && RandomInt(100) < 5) PlayCharacterSe(5);
    if (s == 3) {
        const int32_t t = static_cast<int32_t>(actionTicks);
        if (t % 2 == 0 && t >= actionWork2 - 120) Mote();
        if (actionWork3 > 0 && t % actionWork3 == 0 && t <= actionWork2 - 120)
            StormOrb(RandomFloat(360), 7.5f, 6.0f, 300.0f);
        if (t >= actionWork2) {
            if (floatWork3 > 0.0f) {
                const float a0 = RandomFloat(360);
                for (int32_t n = 0; n < floatWork3; ++n) {
                    StormOrb(n * 360.0f / floatWork3 + a0, 17.5f, 4.0f, 100.0f);
                    PlayCharacterSe(4);
                }
            }
            SelectSequence(5);
            return;
        }
    } else if (s == 5 && static_cast<int32_t>(actionTicks) >= actionWork4) {
        SetAction(kActionStand);
        return;
    }
    Gather(true);
    if (AdvanceInto(kActionStand)) return;
    if (EnteredSequence(1)) {
        static constexpr int16_t kGather[4] = {120, 120, 90, 60};
        static constexpr float kF0[4] = {8.0f, 9.0f, 12.0f, 15.0f};
        static constexpr int16_t kLength[4] = {300, 300, 360, 360};
        static constexpr float kLife[4] = {120.0f, 180.0f, 210.0f, 240.0f};
        static constexpr int16_t kPeriod[4] = {40, 35, 28, 22};
        static constexpr float kRing[4] = {0.0f, 6.0f, 8.0f, 10.0f};
        static constexpr int16_t kRest[4] = {240, 210, 180, 180};
        actionWork1 = ByLevel(kGather);
        floatWork1 = ByLevel(kF0);
        actionWork2 = ByLevel(kLength);
        flightAngle = ByLevel(kLife);
        actionWork3 = ByLevel(kPeriod);
        floatWork3 = ByLevel(kRing);
        actionWork4 = ByLevel(kRest);
    }
    if (EnteredSequence(3)) {
        TurnToOpponent();
        speedX = 0.1f * RandomFloat(30);
    }
    if (EnteredSequence(6)) {
        speedX = floatWork1 * 0.2f;
        speedY = -flightAngle * 0.2f;
        gravity = 0.2f;
    }
}
