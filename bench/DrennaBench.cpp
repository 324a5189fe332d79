// Fighter Drenna: one battle frame of two Drennas on her sample pattern under
// computer control, each with 64 of her knives (falling, trailing, bouncing,
// edge-bouncing and the skill knives that bounce, trail and ricochet) alive
// and a slowed time running on one side.
#include "bench/FighterBench.h"
#include "fighters/drenna/Drenna.h"
#include "tools/SampleDrenna.h"

namespace {

void KeepKnivesAlive(Drenna& f) {
    static constexpr int16_t kKnives[] = {800, 801, 803, 856, 811, 812, 816};
    for (int n = 0; f.objectManager->GetObjectList().size() < 64; ++n) {
        const int32_t values[3] = {FloatParameter(static_cast<float>(n % 40) - 20.0f),
                                   FloatParameter(5.0f), FloatParameter(0.0f)};
        f.SpawnObject(kKnives[n % 7], f.x + 40.0f * f.facing, 120.0f + 3.0f * (n % 50), f.facing, 1,
                      values, 3);
    }
}

// The first side keeps a slowed time running.
void Refill(Drenna& f) {
    if (f.side == 0 && f.slowTimeTimer <= 0) f.slowTimeTimer = 300;
    KeepKnivesAlive(f);
}

void BM_DrennaComputerFrameWithKnives(benchmark::State& state) {
    fighterbench::ComputerFramesWithRefill<Drenna>(state, &CreateDrenna, "drenna",
                                                   tools::SampleDrennaEntries(), &Refill);
}
BENCHMARK(BM_DrennaComputerFrameWithKnives)->Unit(benchmark::kMicrosecond);

}  // namespace
