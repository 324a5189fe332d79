// sampledata DIR [--sources SRC]: writes the sample data set, generated
// here, as the game's archives into the game folder DIR. Files are made in
// their authoring forms and stored converted, as the game reads them;
// --sources also writes the authoring forms under SRC (fuzzing seeds).
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/File.h"
#include "tools/Archive.h"
#include "tools/Folder.h"
#include "tools/Formats.h"
#include "tools/SampleBattle.h"
#include "tools/SampleBexla.h"
#include "tools/SampleCards.h"
#include "tools/SampleConfigMenu.h"
#include "tools/SampleDeckEditor.h"
#include "tools/SampleDrenna.h"
#include "tools/SampleEffects.h"
#include "tools/SampleElvask.h"
#include "tools/SampleGilvane.h"
#include "tools/SampleGraphics.h"
#include "tools/SampleHud.h"
#include "tools/SampleJandra.h"
#include "tools/SampleKessin.h"
#include "tools/SampleKeyConfig.h"
#include "tools/SampleMenus.h"
#include "tools/SampleMusicRoom.h"
#include "tools/SampleProfileMenu.h"
#include "tools/SampleQorvi.h"
#include "tools/SampleRecords.h"
#include "tools/SampleReplayMenu.h"
#include "tools/SampleScenario.h"
#include "tools/SampleScenarioSelect.h"
#include "tools/SampleSelect.h"
#include "tools/SampleSound.h"
#include "tools/SampleStage.h"
#include "tools/SampleTitle.h"
#include "tools/SampleTovik.h"
#include "tools/SampleVashel.h"

namespace {

using tools::ArchiveEntry;

// A short tone with a decaying envelope, 22,050 Hz mono 16-bit.
std::vector<uint8_t> Tone(int index) {
    const uint32_t rate = 22050;
    const int samples = static_cast<int>(rate) / 8;
    const double frequency = 220.0 * std::pow(2.0, (index % 36) / 12.0);
    std::vector<uint8_t> pcm;
    pcm.reserve(samples * 2);
    for (int i = 0; i < samples; ++i) {
        double envelope = 1.0 - static_cast<double>(i) / samples;
        double v = std::sin(2.0 * 3.14159265358979 * frequency * i / rate) * envelope * 0.4;
        auto s = static_cast<int16_t>(v * 32767.0);
        pcm.push_back(static_cast<uint8_t>(s & 0xFF));
        pcm.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
    }
    return tools::EncodeWave(tools::MakePcmFormat(1, rate, 16), pcm);
}

bool Pack(const std::string& path, std::vector<ArchiveEntry> entries) {
    std::string error;
    for (ArchiveEntry& e : entries) {
        if (!tools::ConvertForPacking(&e.name, &e.data, &error)) {
            std::fprintf(stderr, "sampledata: %s: %s\n", e.name.c_str(), error.c_str());
            return false;
        }
    }
    if (!tools::WriteArchive(path, entries, &error)) {
        std::fprintf(stderr, "sampledata: %s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool withSources = argc == 4 && std::string(argv[2]) == "--sources";
    if (argc != 2 && !withSources) {
        std::fprintf(stderr, "usage: sampledata DIR [--sources SRC]\n");
        return 2;
    }
    const std::string dir = argv[1];
    if (!platform::MakeSureDirectoryPathExists(dir + "/")) {
        std::fprintf(stderr, "sampledata: cannot write into %s\n", dir.c_str());
        return 1;
    }

    // Later sources replace earlier ones of the same name.
    std::map<std::string, std::vector<uint8_t>> files;
    for (int i = 0; i < 128; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "data/se/%03d.wav", i);
        files[name] = Tone(i);
    }
    for (auto source :
         {tools::SampleSoundEntries, tools::SampleGraphicsEntries, tools::SampleBattleEntries,
          tools::SampleEffectEntries, tools::SampleStageEntries, tools::SampleCardEntries,
          tools::SampleTitleEntries, tools::SampleHudEntries, tools::SampleSelectEntries,
          tools::SampleScenarioSelectEntries, tools::SampleMenuEntries,
          tools::SampleKeyConfigEntries, tools::SampleDeckEditorEntries})
        for (ArchiveEntry& e : source()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleBexlaEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleDrennaEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleElvaskEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleGilvaneEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleJandraEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleKessinEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleQorviEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleTovikEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleVashelEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleConfigMenuEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleProfileMenuEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleReplayMenuEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleMusicRoomEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleRecordsEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleScenarioEntries()) files[e.name] = std::move(e.data);

    if (withSources) {
        std::vector<ArchiveEntry> sources;
        for (const auto& [name, data] : files) sources.push_back({name, data});
        std::string error;
        if (!tools::WriteFolder(argv[3], sources, &error)) {
            std::fprintf(stderr, "sampledata: %s\n", error.c_str());
            return 1;
        }
    }

    // Sounds and music in the first archive, pictures and layouts in the
    // second, fighters, effects and tables in the third.
    std::vector<ArchiveEntry> archives[3];
    for (auto& [name, data] : files) {
        int which = name.rfind("data/se/", 0) == 0 || name.rfind("data/bgm/", 0) == 0 ? 0
                    : name.rfind("data/character/", 0) == 0 || name.rfind("data/effect/", 0) == 0 ||
                            name.rfind("data/csv/", 0) == 0
                        ? 2
                        : 1;
        archives[which].push_back({name, std::move(data)});
    }
    bool ok = Pack(dir + "/velkaa.dat", archives[0]) && Pack(dir + "/velkab.dat", archives[1]) &&
              Pack(dir + "/velkac.dat", archives[2]);
    return ok ? 0 : 1;
}
