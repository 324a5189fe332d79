// Drenna's story and card-driven actions: the two rings of knives, the phase
// declaration and the scripted entrances. They return to the story stance
// (700) for the card-driven control's next step.
#include <algorithm>

#include "battle/Character.h"
#include "engine/MathUtil.h"
#include "fighters/drenna/Drenna.h"

namespace {

struct RingRow {
    int32_t count;
    float step;
    float speed;
};
// By match difficulty; the hardest adds a slower inner ring of ten.
constexpr RingRow kRings[4] = {
    {15, 24.0f, 6.0f}, {20, 18.0f, 8.0f}, {30, 12.0f, 8.0f}, {30, 12.0f, 8.0f}};

}  // namespace

int32_t Drenna::Difficulty() { return ::MatchLevel(); }

void Drenna::Ring() {
    const int32_t d = Difficulty();
    auto ring = [this](int32_t count, float step, float speed) {
        for (int32_t i = 0; i < count; ++i) {
            const float a = step * i;
            Spawn(900, x + facing * CosDeg(-a) * 100.0f, y + 150.0f + SinDeg(-a) * 100.0f, facing,
                  1, a, speed, 0.0f);
        }
    };
    ring(kRings[d].count, kRings[d].step, kRings[d].speed);
    if (d == 3) ring(10, 12.0f, 6.0f);
}

bool Drenna::StartStoryAction() {
    switch (actionId) {
        case 722:
        case 730:
        case 740:
            StartInPlace();
            actionWork1 = actionWork2 = actionWork4 = 0;
            if (actionId == 740) floatWork1 = 0.0f;
            return true;
        case 710:
        case 711: StopDroppingMomentum(); return true;
        case 720:
            actionWork1 = actionWork2 = 0;
            StartInPlace(1);
            return true;
        case 721:
            flightAngle = 0.0f;
            actionWork1 = 0;
            StopDroppingMomentum();
            return true;
        case 707: ClearVelocity(); return true;
        case 708:
            actionWork1 = 0;
            speedX = 0.0f;
            return true;
        case 798:
            ClearVelocity();
            actionWork1 = 0;
            return true;
        case 797: StartStoryLeap(); return true;
        default: return false;
    }
}

bool Drenna::UpdateStoryAction() {
    static constexpr ActionRow<Drenna> kRows[] = {
        {710, 710, &Drenna::UpdateRing710},        {711, 711, &Drenna::UpdateRing711},
        {720, 720, &Drenna::UpdateAimed720},       {721, 721, &Drenna::UpdateAimed721},
        {695, 695, &Drenna::UpdateSystemCard695},  {696, 696, &Drenna::UpdateSystemCard696},
        {707, 707, &Drenna::UpdateDash707},        {708, 708, &Drenna::UpdateDash708},
        {722, 722, &Drenna::UpdateTeleport722},    {730, 730, &Drenna::UpdateKnifeWall730},
        {740, 740, &Drenna::UpdateKnifeCircle740}, {770, 770, &Drenna::UpdateDeclaration770},
        {795, 795, &Drenna::UpdateScripted795},    {797, 797, &Drenna::UpdateLeap797},
        {798, 798, &Drenna::UpdateVanish798},
    };
    return RunActionRow(*this, kRows);
}

void Drenna::UpdateRing710() {
    if (StartFallIfUnsupported()) return;
    if (sequenceIndex == 1 && actionTicks >= 91) {
        NextSequence();
        return;
    }
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (EnteredFrame(0, 7)) {
        PlayCharacterSe(15);
        Ring();
    }
}

void Drenna::UpdateRing711() {
    if (sequenceIndex == 4 && actionTicks >= 91) {
        NextSequence();
        return;
    }
    if (HangingJumpLanded() || !HangingJumpAnimated()) return;
    if (EnteredFrame(3, 7)) {
        gravity = 0.0f;
        PlayCharacterSe(15);
        Ring();
    }
}

// The animation step of 711 and 721: the launch, and the fall once it
// lets go; false when the action ended.
bool Drenna::HangingJumpAnimated() {
    if (AdvanceFrame()) {
        SetAction(704);
        gravity = 0.25f;
        return false;
    }
    if (EnteredSequence(1)) {
        speedX = scriptJumpSpeedX;
        speedY = scriptJumpSpeedY;
        gravity = scriptJumpGravity;
    }
    if (EnteredFrame(5, 1)) gravity = 0.25f;
    return true;
}

// The scripted jump of 711 and 721: it hangs at its top until sequence 5 and
// lands into the story landing (709).
bool Drenna::HangingJumpLanded() {
    if (sequenceIndex < 1) return false;
    ApplyGravity();
    if (sequenceIndex < 5 && speedY < 0.0f) speedX = speedY = 0.0f;
    if (!HasLanded()) return false;
    SettleOnGround();
    SetAction(709);
    return true;
}

void Drenna::UpdateSystemCard695() { SystemCardBurstStep(8, true); }

void Drenna::UpdateSystemCard696() {
    if (StartFallIfUnsupported()) return;
    speedX = std::max(speedX - 0.5f, 0.0f);
    if (AdvanceInto(kActionStand)) return;
    SwingAt(3, 29);
}

// Freezing clock faces: three sparks and a star that drifts out, more points
// at higher difficulty.
void Drenna::UpdateAimed720() {
    if (StartFallIfUnsupported()) return;
    if ((sequenceIndex == 1 && actionTicks >= 40) || (sequenceIndex == 3 && actionTicks >= 45))
        NextSequence();
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (!EnteredSequence(3)) return;
    PlayCharacterSe(53);
    const float a = static_cast<float>(RandomInt(360));
    Spawn(901, x, y + 130.0f, facing, 1, a, 15.0f, 4.0f);
    Spawn(901, x, y + 130.0f, facing, 1, a, 15.0f, 5.0f);
    Spawn(901, x, y + 130.0f, facing, 1, a, -15.0f, 6.0f);
    const float b = static_cast<float>(RandomInt(360));
    constexpr int32_t kPoints[4] = {4, 5, 6, 8};
    const int32_t n = kPoints[Difficulty()];
    for (int32_t i = 0; i < n; ++i)
        Spawn(901, x, y + 130.0f, 1, -1, b + static_cast<float>(i * 360 / n), 15.0f, 0.0f);
}

// Volleys of three knives aimed at the opponent from the top of the jump,
// each slower than the last.
void Drenna::UpdateAimed721() {
    if (sequenceIndex == 4 && actionTicks >= 61) {
        NextSequence();
        return;
    }
    if (HangingJumpLanded()) return;
    constexpr int32_t kVolleys[4] = {4, 6, 8, 10};
    if (actionWork1 == 1 && actionTicks % 4 == 0 && flightAngle < kVolleys[Difficulty()] &&
        target) {
        const float n = flightAngle;
        floatWork3 = -Atan2Deg(target->y - y, facing * (target->x - x));
        for (int32_t i = 0; i <= 2; ++i) {
            const float a = floatWork3 - 15.0f + 15.0f * i;
            Spawn(901, x + facing * CosDeg(-a) * 100.0f, y + 150.0f + SinDeg(-a) * 100.0f, facing,
                  1, a, 15.0f - n, 7.0f);
        }
        flightAngle = n + 1.0f;
    }
    if (!HangingJumpAnimated()) return;
    if (EnteredFrame(3, 7)) {
        gravity = 0.0f;
        PlayCharacterSe(1);
        actionWork1 = 1;
    }
}

// A teleport toward the stage middle: one frame of motion, then a fall.
void Drenna::UpdateTeleport722() {
    const int16_t s = sequenceIndex;
    if ((s == 0 || s == 4) && StartFallIfUnsupported()) return;
    if (s == 2 && actionTicks == 0 && frameTimer == 0 && frameIndex == 0) speedX = speedY = 0.0f;
    if (s == 1 && actionTicks >= 10) {
        Spawn(813, x, y, facing, 1, 10.0f, 0.0f, 6.0f);
        Spawn(813, x, y, facing, 1, -10.0f, 0.0f, 7.0f);
        NextSequence();
        const float jump = static_cast<float>(RandomInt(450) + 250);
        const bool left = x <= 640.0f;
        speedX = (facing == 1) == left ? jump : -jump;
        speedY = 30.0f;
        gravity = 0.25f;
        PlayCharacterSe(13);
        return;
    }
    if (s == 3) {
        if (FallSettlingIntoNext()) return;
    }
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (EnteredSequence(3)) {
        Spawn(813, x, y + 100.0f, facing, 1, 0.0f, 0.0f, 8.0f);
        Spawn(813, x, y, facing, 1, 10.0f, 0.0f, 9.0f);
        Spawn(813, x, y, facing, 1, -10.0f, 0.0f, 10.0f);
    }
    if (EnteredSequence(1))
        for (int32_t i = 0; i <= 5; ++i)
            Spawn(813, x - facing * 8.0f, y + 115.0f, facing, 1, 0.0f, 0.0f, static_cast<float>(i));
}

void Drenna::StoryTimeStop() {
    Spawn(854, 640.0f, 480.0f, 1, -2, 0.0f, 0.0f, 0.0f);
    PlayCharacterSe(53);
    timeStopTimer = 60;
    if (target) target->colorMode = kColorModeGrey;
}

// A wall of knives that wait in her time stop, by difficulty.
void Drenna::UpdateKnifeWall730() {
    if (StartFallIfUnsupported()) return;
    if (sequenceIndex == 1) {
        if (actionTicks == 40) StoryTimeStop();
        if (actionTicks >= 100) {
            NextSequence();
            return;
        }
    }
    if (sequenceIndex == 4 && actionTicks >= 75) NextSequence();
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (!EnteredSequence(3)) return;
    const int32_t d = Difficulty();
    const int32_t back = d <= 1 ? 6 : 8;
    const int32_t front = back - 1;
    const float y0 = d <= 1 ? 10.0f : -20.0f;
    const float y1 = d <= 1 ? 25.0f : -5.0f;
    const float k = d == 3 ? 0.0f : 1.0f;
    auto column = [&](int32_t n, float top, float spread) {
        for (int32_t i = 0; i < n; ++i) {
            const float speed = static_cast<float>(RandomInt(30)) * 0.1f + 3.0f;
            const float jitter = static_cast<float>(RandomInt(20));
            const float offset = static_cast<float>(RandomInt(200));
            Spawn(920, x + offset - spread, y + top + 30.0f * i + jitter - 10.0f, facing, 1, 0.0f,
                  speed, k);
        }
    };
    column(back, y0, 100.0f);
    column(front, y1, 50.0f);
    PlayCharacterSe(55);
}

// Knives placed on a circle round the opponent while time stands still.
void Drenna::UpdateKnifeCircle740() {
    if (StartFallIfUnsupported()) return;
    const int32_t d = Difficulty();
    if (sequenceIndex == 1 && actionTicks >= (d == 3 ? 60 : 70)) {
        NextSequence();
        StoryTimeStop();
        return;
    }
    if (sequenceIndex == 3) {
        if (actionTicks >= 60) NextSequence();
        if (actionTicks % 2 == 0 && floatWork1 < 20.0f && target) {
            const float n = floatWork1;
            const float k = d == 0 ? 2.0f : d == 3 ? 0.0f : 1.0f;
            auto knife = [&](float a, float r) {
                Spawn(930, target->x + facing * CosDeg(180.0f - a) * r,
                      target->y + SinDeg(180.0f - a) * r + 100.0f, facing, 1, a, 3.0f, k);
            };
            knife(18.0f * n, 350.0f);
            PlayCharacterSe(0);
            if (d >= 2) knife(18.0f * n + 9.0f, 400.0f);
            floatWork1 = n + 1.0f;
        }
    }
    if (sequenceIndex == 4 && actionTicks >= 8) NextSequence();
    if (AdvanceFrame()) SetAction(kActionStoryCardPhase);
}

void Drenna::UpdateDeclaration770() { StoryDeclarationStep(7); }

void Drenna::UpdateScripted795() { StoryDropStep(true, true); }

void Drenna::UpdateLeap797() {
    if (sequenceIndex <= 2) {
        ApplyGravity();
        if (HasLanded()) {
            PlaySystemSe(30);
            SelectSequence(3);
            x = 480.0f;
            SettleOnGround();
            return;
        }
    }
    if (AdvanceFrame()) SetAction(kActionStand);
}

// The trail of the scripted dashes: the height drawn first, the offset not
// mirrored by the facing.
void Drenna::DashTrail(int8_t trailFacing) {
    if (actionTicks % 5 != 0) return;
    const uint32_t ry = RandomUInt32();
    const uint32_t rx = RandomUInt32();
    SpawnEffect(124, x + 50.0f - static_cast<float>(rx % 100), y + static_cast<float>(ry % 200),
                trailFacing, 1);
}

void Drenna::UpdateDash707() { StoryDashStep(false, false); }

void Drenna::UpdateDash708() {
    if (sequenceIndex == 2) {
        if (StartFallIfUnsupported()) return;
        speedX = std::min(speedX + 2.0f, 0.0f);
    }
    if (!IsStandingOnGround()) DashTrail(static_cast<int8_t>(-facing));
    if (sequenceIndex <= 1) {
        speedY -= 0.5f;
        if (LandRunningIntoSequence(2)) return;
    }
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (EnteredSequence(1)) {
        speedX = -14.0f;
        speedY = 4.0f;
        Burst(x, y + 80.0f, static_cast<int8_t>(-facing));
        PlaySystemSe(31);
    }
}

void Drenna::UpdateVanish798() {
    if (sequenceIndex == 1 && actionTicks >= 60) {
        NextSequence();
        return;
    }
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (EnteredFrame(0, 1)) {
        Spawn(813, x, y, facing, 1, 10.0f, 0.0f, 6.0f);
        Spawn(813, x, y, facing, 1, -10.0f, 0.0f, 7.0f);
        PlayCharacterSe(13);
    }
}
