// Ambrel's story-phase moves 710, 711, 720, 730 and 732, started by the
// card-driven control; their rates grow with the match level.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/ambrel/Ambrel.h"

namespace {

// The common story fall.
constexpr int32_t kStoryFall = 704;

}  // namespace

bool Ambrel::StartStoryMove() {
    switch (actionId) {
        case 710:
        case 720:
        case 730:
            ClearVelocity();
            actionWork1 = 0;
            return true;
        case 711:
            ClearVelocity();
            actionWork1 = actionWork2 = 0;
            return true;
        case 732:
            ClearVelocity();
            actionWork1 = 0;
            actionWork5 = 0;
            return true;
        default: return false;
    }
}

bool Ambrel::UpdateStoryMove() {
    static constexpr ActionRow<Ambrel> kRows[] = {
        {710, 710, &Ambrel::UpdateOrbScatter}, {711, 711, &Ambrel::UpdateOrbRelease},
        {720, 720, &Ambrel::UpdatePillarDrop}, {730, 730, &Ambrel::UpdateNeedleRing},
        {732, 732, &Ambrel::UpdateStorySwap},
    };
    return RunActionRow(*this, kRows);
}

void Ambrel::HoldStorySequence() {
    if (sequenceIndex == 1 && actionTicks >= 120) NextSequence();
}

void Ambrel::UpdateOrbScatter() {
    HoldStorySequence();
    // The interval is set when sequence 1 begins; 0 before that.
    if (sequenceIndex == 1 && actionWork4 > 0 && actionTicks % actionWork4 == 0 && target) {
        PlayCharacterSe(1);
        floatWork3 = 50.0f + RandomFloat(150);
        floatWork1 = std::max(target->x + floatWork3 * CosDeg(RandomFloat(360)), -50.0f);
        flightAngle = std::max(target->y + floatWork3 * SinDeg(RandomFloat(360)), -150.0f);
        SpawnObjectWith(900, floatWork1, flightAngle, facing, 1,
                        {0.0f, 2.0f * static_cast<float>(actionWork1), 0.0f}, 3);
        ++actionWork1;
    }
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (EnteredSequence(1)) {
        static constexpr int16_t kInterval[4] = {20, 15, 10, 10};
        actionWork4 = kInterval[MatchLevel()];
    }
}

void Ambrel::UpdateOrbRelease() {
    if (actionWork1 > 0) ++actionWork2;
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (!EnteredFrame(10)) return;
    PlayCharacterSe(18);
    actionWork1 = 1;
    float last = 0.0f;
    SparkRing(x + 112.0f * facing, y, 8, 45.0f, 40, 13.0f, 0, &last);
    Spawn(900, 112.0f, 0.0f, {last, 13.0f, 6.0f});
}

void Ambrel::UpdatePillarDrop() {
    HoldStorySequence();
    if (AdvanceInto(kActionStoryCardPhase)) return;
    const float tx = target ? target->x : x;
    if (EnteredSequence(1)) {
        PlayCharacterSe(19);
        SparkRing(x, y, 8, 45.0f, 40, 13.0f);
        SpawnObjectWith(901, tx, y, facing, 1, {0.0f, 10.0f, 0.0f}, 3);
        SpawnObjectWith(901, tx, y, facing, -1, {0.0f, 10.0f, 4.0f}, 3);
    }
    if (!EnteredFrame(2, 3)) return;
    // The boulder by match level; no boulder at a level outside 0..3.
    const int32_t level = g_cpuLevel;
    if (level >= 0 && level <= 3) {
        const float n = static_cast<float>(level);
        SpawnObjectWith(901, tx, 1000.0f, facing, 1, {0.0f, -50.0f - 10.0f * n, 10.0f + n}, 3);
    }
    PlayCharacterSe(53);
}

void Ambrel::NeedleRing(int32_t count, float step, float base, float jitter, bool inward,
                        float speed) {
    if (!target) return;
    for (int32_t k = 0; k < count; ++k) {
        const float a = step * static_cast<float>(k) + base;
        const float q = inward ? a + 180.0f : a;
        const float px = target->x + static_cast<float>(facing) * 500.0f * CosDeg(-q);
        const float py = target->y + 100.0f + 500.0f * SinDeg(-q);
        SpawnObjectWith(902, px, py, facing, 1,
                        {a + jitter + (inward ? 0.0f : 180.0f), speed, 0.0f}, 3);
    }
}

void Ambrel::UpdateNeedleRing() {
    HoldStorySequence();
    if (AdvanceInto(kActionStoryCardPhase)) return;
    if (!EnteredSequence(1)) return;
    PlayCharacterSe(12);
    const float b = RandomFloat(360);
    const float j = RandomFloat(20) - 10.0f;
    switch (MatchLevel()) {
        case 0: NeedleRing(6, 60.0f, b, j, true, 5.0f); break;
        case 1: NeedleRing(8, 45.0f, b, j, true, 5.0f); break;
        case 2: NeedleRing(12, 30.0f, b, j, true, 5.0f); break;
        default:
            NeedleRing(8, 45.0f, b, j, false, 6.0f);
            NeedleRing(8, 45.0f, b + 22.5f, j, true, 4.0f);
            break;
    }
}

void Ambrel::UpdateStorySwap() {
    if (sequenceIndex == 3) StartFallIfUnsupported();
    if (AdvanceInto(kStoryFall)) return;
    if (EnteredFrame(0, 2)) {
        Spawn(930, 0.0f, 100.0f, {0.0f, 0.0f, 0.0f}, -1);
        Spawn(930, 0.0f, 100.0f, {0.0f, 1.0f, 0.0f}, -1);
    }
    if (EnteredSequence(2)) {
        SwapPlaces(930);
        PlayCharacterSe(13);
        actionWork5 = 1;
    }
    if (EnteredSequence(3)) {
        SetAction(IsStandingOnGround() ? kActionStoryCardPhase : kStoryFall);
        return;
    }
    if (EnteredSequence(4)) SetAction(kActionStoryCardPhase);
}
