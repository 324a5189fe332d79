// Jandra's test world: BexlaWorld's world (flat ground, recorders, seeds)
// with Jandra's sample pattern in place of the synthetic one, for the rules
// and invariants that hold on the data the game ships.
#pragma once

#include <string>

#include "tests/fighters/BexlaWorld.h"
#include "tools/SampleJandra.h"

namespace jandratest {

struct SampleWorld : bexlatest::World {
    SampleWorld() {
        g_commonPatterns.map.clear();
        g_commonPatterns.queue.clear();
        g_commonPatterns.textures.clear();
        for (const tools::ArchiveEntry& e : tools::SampleJandraEntries()) {
            if (e.name != "data/character/jandra/jandra.pat") continue;
            std::string error;
            EXPECT_TRUE(LoadCharacterPatternBytes(e.data.data(), e.data.size(), "jandra", nullptr,
                                                  g_commonPatterns.map, g_commonPatterns.queue,
                                                  g_commonPatterns.textures, &error))
                << error;
        }
    }
};

}  // namespace jandratest
