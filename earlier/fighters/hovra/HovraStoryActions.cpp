// Hovra's story and boss actions 707..798: the dash and back hop, the
// vortices, the thrown masses, the mist hunt, the leap to the charged orb,
// the story phase start, the story giant (HovraSpellCards.cpp) and the
// entrances.
#include <algorithm>

#include "common/battle/Environment.h"
#include "common/battle/Saturate.h"
#include "earlier/fighters/hovra/Hovra.h"

namespace dorna {

using namespace content;

bool Hovra::UpdateStoryAction() {
    switch (actionId) {
        case 707: Update707(); return true;
        case 708: Update708(); return true;
        case 710:
        case 711: Update710(); return true;
        case 720: Update720(); return true;
        case 730: UpdateGiant(true); return true;
        case 740: Update740(); return true;
        case 750: Update750(); return true;
        case 751: Update751(); return true;
        case 770: Update770(); return true;
        case 795: Update795(); return true;
        case 797:
        case 798: UpdateEntrance(); return true;
        default: return false;
    }
}

void Hovra::PuffRing() {
    for (int i = 0; i < 8; ++i) {
        const float p0 = static_cast<float>(HovraRandom(40) + i * 45 - 20);
        const float p1 = static_cast<float>(HovraRandom(13) + 12);
        Spawn(999, 0.0f, 100.0f, {p0, p1, 0.0f});
    }
}

void Hovra::Puff() {
    const float p0 = static_cast<float>(HovraRandom(360));
    const float p1 = static_cast<float>(HovraRandom(50)) * 0.1f + 6.0f;
    Spawn(999, 0.0f, 100.0f, {p0, p1, 1.0f});
}

void Hovra::Update707() {
    if (speedX > 12.0f) speedX = std::max(speedX - 0.5f, 12.0f);
    if (sequenceIndex == 1) {
        if (actionTicks % 5 == 0) DashDust(facing);
        if (actionTicks > 30) {
            NextSequence();
            return;
        }
    }
    if (sequenceIndex == 2) BrakeBy(0.5f, false);
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (At(0, 3)) {
        speedX = 15.0f;
        DashBurst(80.0f, true);
    }
}

void Hovra::Update708() {
    if (sequenceIndex == 2) speedX = std::min(speedX + 2.0f, 0.0f);
    if (StoryHopLands()) return;
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (EnteredSequence(1)) {
        speedX = -14.0f;
        speedY = 4.0f;
        DashBurst(80.0f, false);
    }
}

// 710 pulls the opponent in, 711 pushes it away, for a time by level.
void Hovra::Update710() {
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    const bool push = actionId == 711;
    if (EnteredSequence(1)) {
        PlayCharacterSe(push ? 25 : 15);
        Spawn(push ? 901 : 900, 0.0f, 100.0f, {0.0f, 0.0f, 0.0f}, -1);
    }
    if (sequenceIndex != 1) return;
    if (actionTicks % 10 == 0) Environment::ShakeCamera(4.0f);
    const int32_t level = BattleLevel();
    const int32_t hold = level <= 0 ? 120 : level == 1 ? 180 : 240;
    if (actionTicks >= hold) NextSequence();
}

void Hovra::Update720() {
    StartFallIfUnsupported();
    if (actionId != 720) return;
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (!At(0, 7)) return;
    const int32_t level = BattleLevel();
    if (level >= 0 && level <= 3) {
        static constexpr float kAngle[4] = {41.0f, 81.0f, 121.0f, 200.0f};
        Environment::ShakeCamera(10.0f);
        const float p[3] = {kAngle[level], 8.0f, 9.0f};
        SpawnObject(910, Ahead(100.0f), y, facing, 1, p, 3);
        if (level >= 2) SpawnObject(910, Ahead(100.0f), y, static_cast<int8_t>(-facing), 1, p, 3);
        SpawnEffect(127, x, y, facing, -1);
    }
    PlayCharacterSe(59);
}

void Hovra::Update740() {
    const int32_t level = std::clamp(BattleLevel(), 0, 3);
    const int16_t s = sequenceIndex;
    if (s >= 2 && s <= 4) {
        for (int twice = 0; twice < 2; ++twice) {
            ApplyGravity();
            if (HasLanded()) {
                SelectSequence(5);
                Land();
                return;
            }
        }
    }
    if (s == 1) {
        defenceFactor = 0.2f;
        auto orb = [this](float speed, float kind) {
            const float a = static_cast<float>(HovraRandom(360));
            const float d = static_cast<float>(HovraRandom(120));
            const float p[3] = {a, speed < 0.0f ? d : speed, kind};
            SpawnObject(930, x + CosDeg(-a) * d, y + SinDeg(-a) * d, facing, 1, p, 3);
        };
        if (actionTicks % 6 == 0) orb(-1.0f, 1.0f);
        float& rise = ActionFloat0();
        float& speed = ActionFloat1();
        float& heading = ActionFloat2();
        float& lift = ActionFloat3();
        auto bearing = [this] {
            return opponent ? -Atan2Deg(opponent->y - y, (opponent->x - x) * facing) : 0.0f;
        };
        if (rise > 0.0f) {
            speedY = rise;
            rise *= 0.95f;
            if (rise <= 0.1f) rise = speedY = 0.0f;
        } else {
            if (rise == 0.0f && ++ActionVar0() == 10) {
                rise = -1.0f;
                remainingHits = 1;
                heading = bearing();
                ActionVar0() = 0;
            }
            if (rise == -1.0f) {
                const int16_t t = ++ActionVar0();
                if (t <= 600) {
                    if (contactState == 6) {
                        remainingHits = 1;
                        contactState = 0;
                    } else if (contactState != 0 && ++ActionVar2() == 5) {
                        ActionVar2() = 0;
                        remainingHits = 1;
                        contactState = 0;
                    }
                    const float target = bearing();
                    if (CosDeg(target - heading) > 0.0f)
                        speed += 0.25f;
                    else
                        speed = std::max(speed - 0.05f, 0.0f);
                    static constexpr float kTurn[4] = {0.8f, 1.0f, 1.25f, 1.5f};
                    static constexpr int32_t kEvery[4] = {10, 7, 5, 4};
                    static constexpr float kTop[4] = {6.0f, 7.0f, 8.0f, 10.0f};
                    speed = std::min(speed, kTop[level]);
                    int32_t d = TruncToInt32(target - heading) % 360;
                    if (d > 180) d -= 360;
                    if (d < -180) d += 360;
                    const float r = kTurn[level];
                    if (std::abs(d) <= r)
                        heading = target;
                    else
                        heading += d > 0 ? r : -r;
                    if (actionTicks % kEvery[level] == 0) {
                        PlayCharacterSe(60);
                        orb(0.0f, 4.0f);
                    }
                } else {
                    remainingHits = 0;
                    speed = std::max(speed - 0.2f, 0.0f);
                    lift += 0.05f;
                    if (t >= 690) {
                        PuffRing();
                        SetAlpha(255);
                        speedY = 15.0f;
                        gravity = 0.2f;
                        NextSequence();
                        return;
                    }
                }
                SetVelocityFromAngle(heading, speed);
                speedY += lift;
            }
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (EnteredSequence(1)) ActionFloat0() = 25.0f;
    if (sequenceIndex != 0) return;
    if (At(3)) {
        PuffRing();
        PlayCharacterSe(19);
    }
    if (frameIndex >= 2 && actionTicks % 2 == 0) {
        const float p[3] = {static_cast<float>(HovraRandom(360)),
                            static_cast<float>(HovraRandom(5) + 5), 5.0f};
        const float dy = static_cast<float>(HovraRandom(60));
        const float dx = static_cast<float>(HovraRandom(60));
        SpawnObject(817, x - 30.0f + dx, y + 30.0f + dy, facing, 1, p, 3);
    }
    if (frameIndex == 3) SetAlpha(static_cast<uint8_t>(std::max(Alpha() - 15, 0)));
}

void Hovra::Update750() {
    if (sequenceIndex == 1) {
        ApplyGravity();
        if (speedY <= 0.0f) {
            speedY = gravity = 0.0f;
            SetAction(751);
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (EnteredSequence(1)) {
        speedX = 0.0f;
        speedY = 15.0f;
        gravity = 0.5f;
    }
}

void Hovra::Update751() {
    const int32_t level = BattleLevel();
    if (AdvanceFrame()) SetAction(kActionStoryStand);
    if (actionId != 751) return;
    if (At(0, 2) && level >= 0 && level <= 3) {
        const float v = level <= 1 ? 7.0f : level == 2 ? 8.0f : 9.0f;
        Spawn(940, -10.0f, 250.0f, {0.0f, 0.0f, v});
        Spawn(940, -10.0f, 250.0f, {0.0f, 0.0f, 3.0f});
        Spawn(940, -10.0f, 250.0f, {0.0f, 0.0f, 18.0f}, -1);
    }
    const int16_t s = sequenceIndex;
    if (s == 1) {
        Environment::ShakeCamera(2.0f);
        const float cap = 3.0f + static_cast<float>(std::clamp(level, 0, 3));
        ActionFloat0() = std::min(ActionFloat0() + 0.1f, cap);
        float pull = ActionFloat0();
        if (opponent && ((x < opponent->x && opponent->facing == 1) ||
                         (x > opponent->x && opponent->facing == -1)))
            pull = -pull;
        opponentVelocity = pull;
        if (actionTicks >= 300) {
            NextSequence();
            return;
        }
    }
    if (At(2, 2)) {
        TurnToOpponent();
        ActionVar1() = 1;
        Fragments();
    }
    if (At(2, 9)) gravity = 0.2f;
    if (s == 2 || s == 3) {
        ApplyGravity();
        if (HasLanded()) {
            Land();
            SelectSequence(4);
        }
    }
}

void Hovra::Update770() {
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (!At(0, 4)) return;
    phaseWon = 1;
    RestartCardScript(2);
}

void Hovra::UpdateEntrance() {
    const bool second = actionId == 798;
    const int16_t s = sequenceIndex;
    if (s == 0) {
        NextSequence();
        return;
    }
    if (s == 1) {
        ApplyGravity();
        if (HasLanded()) {
            if (second) PlaySystemSe(30);
            SelectSequence(2);
            y = GetGroundHeight();
            ClearVelocity();
            for (int i = 0; i < 10; ++i) {
                const float a = static_cast<float>(HovraRandom(40) + i * 36 - 20);
                const float v = static_cast<float>(HovraRandom(8) + 30);
                Spawn(811, 40.0f, 0.0f, {a, v, 1.0f}, a < 0.0f || a > 180.0f ? -1 : 1);
            }
            return;
        }
        if (actionTicks % (second ? 4 : 5) == 0) Puff();
    }
    if (s == 3 && ActionVar2() == 1) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) SetAction(second ? kActionStoryStand : kActionStand);
}

void Hovra::Update795() {
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (actionTicks % 4 == 0) Puff();
        speedY = -4.0f;
        x = ActionFloat1() + SinDegInt(3 * actionTicks) * ActionFloat0();
        ActionFloat0() *= 0.9f;
        if (GetGroundHeight() >= y) {
            y = GetGroundHeight();
            NextSequence();
            speedY = 0.0f;
            x = ActionFloat1();
            PuffRing();
        }
    } else if ((s == 1 && actionTicks >= 120) || (s == 2 && ActionVar2() == 1)) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) SetAction(kActionStoryStand);
}

}  // namespace dorna
