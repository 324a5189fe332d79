// Test helper: the sequences of one pattern file made with the writer and
// read with the real reader.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/battle/Pattern.h"
#include "tools/PatternFormat.h"

namespace battletest {

struct PatternSet {
    SequenceMap map;
    CharacterSequenceQueue queue;
    TextureList textures;

    explicit PatternSet(std::vector<tools::PatternRecord> records) {
        tools::PatternFile file;
        file.records = std::move(records);
        std::vector<uint8_t> bytes = tools::EncodePatternFile(file);
        std::string error;
        EXPECT_TRUE(LoadCharacterPatternBytes(bytes.data(), bytes.size(), "t", nullptr, map, queue,
                                              textures, &error))
            << error;
    }
};

}  // namespace battletest
