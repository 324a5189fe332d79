// A test world's fighter on its sample pattern: the pattern file the sample
// data writes for it, decoded in the test's process. The synthetic patterns
// give every rule all the frames and sequences it could read; this one shows
// whether the sample game does.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "earlier/battle/Character.h"
#include "earlier/battle/CharacterPattern.h"
#include "tools/Archive.h"

namespace dornatest {

using SampleEntries = std::vector<tools::ArchiveEntry> (*)();

// The sample pattern of the fighter in "data/character/<folder>/", read once
// per process from `entries` and only read after.
inline const dorna::SequenceMap& SamplePattern(const std::string& folder, SampleEntries entries) {
    struct Read {
        dorna::SequenceStore store;
        dorna::SequenceMap map;
        ::TextureList textures;
    };
    static std::map<std::string, std::unique_ptr<Read>> read;
    std::unique_ptr<Read>& slot = read[folder];
    if (!slot) {
        slot = std::make_unique<Read>();
        const std::string name = "data/character/" + folder + "/" + folder + ".pat";
        bool found = false;
        for (const tools::ArchiveEntry& e : entries()) {
            if (e.name != name) continue;
            std::string error;
            if (!dorna::LoadFighterPatternBytes(e.data.data(), e.data.size(), folder, nullptr,
                                                slot->map, slot->store, slot->textures, &error))
                throw std::runtime_error(name + ": " + error);
            found = true;
        }
        if (!found) throw std::runtime_error("no " + name + " in the sample data");
    }
    return slot->map;
}

// Puts a fighter on its sample pattern.
inline void UseSamplePattern(dorna::Character& f, const std::string& folder,
                             SampleEntries entries) {
    f.sequenceMap = &SamplePattern(folder, entries);
}

}  // namespace dornatest
