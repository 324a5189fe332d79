// Bexla's synthetic pattern set (see BexlaWorld.h): every action and object
// id has the same shape. Encoding it takes a large share of a test process
// under the sanitizers, so the build writes it once
// (VELKA_TOOLS_DIR/bexla-synthetic.pat, by bexla_synthetic_patterns) and the
// tests read that file.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/PatternFormat.h"

namespace bexlatest {

constexpr int kSequences = 10;
constexpr int kFrames = 10;

inline std::vector<uint8_t> SyntheticPatternFile() {
    tools::PatternFile file;
    file.images.push_back("blank.bmp");
    tools::PatternSequence seq;
    for (int f = 0; f < kFrames; ++f) {
        tools::PatternFrame frame;
        frame.sourceWidth = frame.sourceHeight = 16;
        frame.frameFlags = 0x20;
        frame.hurtBoxes.push_back({-10, -80, 10, 0});
        frame.pushBox = tools::PatternBox{-10, -80, 10, 0};
        seq.frames.push_back(frame);
    }
    std::vector<int> ids;
    for (int id = 0; id <= 230; ++id) ids.push_back(id);
    for (int id = 300; id <= 699; ++id) ids.push_back(id);
    for (int id = 700; id <= 1260; ++id) ids.push_back(id);
    // The sequences whose end the code decides (rolls and dash runs waiting
    // for a landing or a release, shots flying until they hit or leave,
    // standing runes and mines) loop, as the fighter's data has them.
    auto loops = [](int id, int s) {
        struct Loop {
            int id, sequence;
        };
        // clang-format off
        static constexpr Loop kLoops[] = {
            {197, 1}, {198, 1}, {200, 1}, {223, 1}, {800, 0}, {801, 1}, {810, 1}, {810, 2},
            {811, 0}, {812, 1}, {815, 3}, {816, 0}, {816, 4}, {817, 0}, {817, 9}, {822, 0},
            // Spell cards: the releasing sequences run until the code leaves them;
            // the scripted falls fall until they land.
            {600, 1}, {601, 1}, {607, 1}, {669, 1}, {856, 1},
            {780, 0}, {795, 0}, {797, 0}, {798, 0}, {711, 3},
        };
        // clang-format on
        for (const Loop& l : kLoops)
            if (l.id == id && l.sequence == s) return true;
        return false;
    };
    for (int id : ids) {
        tools::PatternSequence first = seq;
        first.loop = loops(id, 0) ? 1 : 0;
        file.records.push_back(tools::PatternRecord::Action(id, first));
        for (int s = 1; s < kSequences; ++s) {
            tools::PatternSequence next = seq;
            next.loop = loops(id, s) ? 1 : 0;
            file.records.push_back(tools::PatternRecord::Continuation(next));
        }
    }
    return tools::EncodePatternFile(file);
}

}  // namespace bexlatest
