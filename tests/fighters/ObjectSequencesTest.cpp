// Every fighter's objects on pattern sets with fewer sequences than their
// rules select. Round an action's links an object lands on a sequence whose
// rules may spawn its own kind, which the same update walk reaches again,
// until the handle table is full; an object whose action lacks the sequence
// asked for ends instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

#include "battle/CharacterManager.h"
#include "battle/CharacterObject.h"
#include "tests/fighters/BexlaWorld.h"
#include "tests/fighters/SampleWorld.h"

namespace {

// Every action of the common set cut to its first `count` sequences.
void CutRings(int32_t count) {
    for (auto& [id, first] : g_commonPatterns.map) {
        CharacterPatternData* last = first;
        for (int32_t i = 1; i < count && last->next && last->next != first; ++i) last = last->next;
        last->next = first;
    }
}

TEST(FighterObjects, NoneSpawnsWithoutBoundWhereThePatternLacksItsSequences) {
    std::ostringstream chains;
    for (int32_t count : {1, 3, 10}) {
        bexlatest::World world;  // ten sequences for every id
        CutRings(count);
        // One line per object and sequence lacked: thousands here.
        testing::internal::CaptureStderr();
        for (int32_t c = 0; c < kCharacterIdCount; ++c) {
            Character* (*make)(const PlayerSetup&) = g_characterFactorySeam.construct[c];
            if (!make) continue;
            auto a = sampleworld::Make<Character>(make, 0);
            auto b = sampleworld::Make<Character>(make, 1);
            a->SetOpponent(b.get());
            b->SetOpponent(a.get());
            a->x = 400.0f;
            b->x = 800.0f;
            b->facing = -1;
            for (int16_t id = 800; id <= 999; ++id) {
                for (int32_t s : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 37}) {
                    a->objectManager->Clear();
                    size_t most = 0;
                    try {
                        const int32_t p[4] = {FloatParameter(0.0f), FloatParameter(5.0f),
                                              FloatParameter(static_cast<float>(s)),
                                              FloatParameter(1.0f)};
                        a->objectManager->CreateObject(nullptr, a.get(), id, 500.0f, 100.0f, 1, 1,
                                                       p, 4);
                        most = a->objectManager->GetObjectList().size();
                        for (int t = 0; t < 4; ++t) {
                            a->objectManager->Update();
                            most = std::max(most, a->objectManager->GetObjectList().size());
                        }
                    } catch (int) {  // the fatal error of a full handle table
                        most = SIZE_MAX;
                    }
                    if (most > 256)
                        chains << " fighter " << c << " object " << id << " sequence " << s
                               << " of " << count << ";";
                }
            }
            a->objectManager->Clear();
        }
        testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(chains.str(), "");
}

}  // namespace
