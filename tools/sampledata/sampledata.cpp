// sampledata DIR [--sources SRC] [--earlier-game]: writes the sample data
// set, generated here, as the game's archives into the game folder DIR. Files
// are made in their authoring forms and stored converted, as the game reads
// them; --sources also writes the authoring forms under SRC (fuzzing seeds),
// the earlier game's under SRC/dorna.
// --earlier-game also writes the earlier game's archives under DIR/dorna and,
// where DIR has no configexvlk.ini yet, one that names that folder: with the
// earlier game's data found, the selects offer its fighters too.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/File.h"
#include "tools/Archive.h"
#include "tools/Folder.h"
#include "tools/Formats.h"
#include "tools/SampleAmbrel.h"
#include "tools/SampleBattle.h"
#include "tools/SampleBexla.h"
#include "tools/SampleCards.h"
#include "tools/SampleConfigMenu.h"
#include "tools/SampleConnectMenu.h"
#include "tools/SampleDeckEditor.h"
#include "tools/SampleDrenna.h"
#include "tools/SampleEarlier.h"
#include "tools/SampleEarlierAmbrel.h"
#include "tools/SampleEarlierBattle.h"
#include "tools/SampleEarlierBexla.h"
#include "tools/SampleEarlierDecks.h"
#include "tools/SampleEarlierDrenna.h"
#include "tools/SampleEarlierFeldra.h"
#include "tools/SampleEarlierGilvane.h"
#include "tools/SampleEarlierHovra.h"
#include "tools/SampleEarlierKessin.h"
#include "tools/SampleEarlierLisket.h"
#include "tools/SampleEarlierMenus.h"
#include "tools/SampleEarlierMorvel.h"
#include "tools/SampleEarlierOxtara.h"
#include "tools/SampleEarlierPirra.h"
#include "tools/SampleEarlierSelect.h"
#include "tools/SampleEarlierStory.h"
#include "tools/SampleEarlierTitle.h"
#include "tools/SampleEarlierTovik.h"
#include "tools/SampleEarlierTulva.h"
#include "tools/SampleEarlierVashel.h"
#include "tools/SampleEarlierZimora.h"
#include "tools/SampleEffects.h"
#include "tools/SampleElvask.h"
#include "tools/SampleFeldra.h"
#include "tools/SampleGilvane.h"
#include "tools/SampleGraphics.h"
#include "tools/SampleGrobb.h"
#include "tools/SampleHovra.h"
#include "tools/SampleHud.h"
#include "tools/SampleJandra.h"
#include "tools/SampleKardis.h"
#include "tools/SampleKessin.h"
#include "tools/SampleKeyConfig.h"
#include "tools/SampleLisket.h"
#include "tools/SampleMenus.h"
#include "tools/SampleMorvel.h"
#include "tools/SampleMusicRoom.h"
#include "tools/SampleOxtara.h"
#include "tools/SamplePirra.h"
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
#include "tools/SampleTulva.h"
#include "tools/SampleUlmeth.h"
#include "tools/SampleVashel.h"
#include "tools/SampleZimora.h"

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

// The earlier game's archives (sounds and music in "dornaa.dat", pictures
// and scripts in "dornab.dat", the battle's data in "dornac.dat"), and the setting that names their
// folder for the later game; a configexvlk.ini already there is the player's and stays as it is.
// The later game mounts them under its own, so the names they share with its own files change
// nothing there. With a sources folder, their authoring forms go under its "dorna".
bool WriteEarlierGame(const std::string& dir, const std::string& sourcesDir) {
    const std::string folder = dir + "/dorna";
    if (!platform::MakeSureDirectoryPathExists(folder + "/")) {
        std::fprintf(stderr, "sampledata: cannot write into %s\n", folder.c_str());
        return false;
    }
    std::vector<ArchiveEntry> sounds;
    for (int i = 0; i < 128; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "data/se/%03d.wav", i);
        sounds.push_back({name, Tone(i)});
    }
    for (ArchiveEntry& e : tools::SampleSoundEntries())
        if (e.name.rfind("data/bgm/", 0) == 0) sounds.push_back(std::move(e));
    // Pictures and scripts in "dornab.dat", fighters, effects and tables in
    // "dornac.dat".
    std::vector<ArchiveEntry> pictures, battle;
    // The connect menu's sample layout serves both games.
    for (auto part : {tools::SampleEarlierPictureEntries, tools::SampleEarlierTitleEntries,
                      tools::SampleEarlierSelectEntries, tools::SampleEarlierMenuEntries,
                      tools::SampleEarlierDeckEntries, tools::SampleEarlierStoryEntries,
                      tools::SampleConnectMenuEntries})
        for (ArchiveEntry& e : part()) pictures.push_back(std::move(e));
    for (auto source : {tools::SampleEarlierBattleEntries, tools::SampleEarlierBexlaEntries,
                        tools::SampleEarlierDrennaEntries, tools::SampleEarlierTovikEntries,
                        tools::SampleEarlierZimoraEntries, tools::SampleEarlierGilvaneEntries,
                        tools::SampleEarlierVashelEntries, tools::SampleEarlierOxtaraEntries,
                        tools::SampleEarlierAmbrelEntries, tools::SampleEarlierKessinEntries,
                        tools::SampleEarlierFeldraEntries, tools::SampleEarlierLisketEntries,
                        tools::SampleEarlierPirraEntries, tools::SampleEarlierTulvaEntries,
                        tools::SampleEarlierMorvelEntries, tools::SampleEarlierHovraEntries})
        for (ArchiveEntry& e : source()) battle.push_back(std::move(e));
    if (!sourcesDir.empty()) {
        std::vector<ArchiveEntry> sources;
        for (const auto* part : {&sounds, &pictures, &battle})
            sources.insert(sources.end(), part->begin(), part->end());
        std::string error;
        if (!tools::WriteFolder(sourcesDir + "/dorna", sources, &error)) {
            std::fprintf(stderr, "sampledata: %s\n", error.c_str());
            return false;
        }
    }
    if (!Pack(folder + "/dornaa.dat", std::move(sounds)) ||
        !Pack(folder + "/dornab.dat", std::move(pictures)) ||
        !Pack(folder + "/dornac.dat", std::move(battle)))
        return false;
    const std::string ini = dir + "/configexvlk.ini";
    if (std::FILE* existing = std::fopen(ini.c_str(), "rb")) {
        std::fclose(existing);
        return true;
    }
    std::FILE* f = std::fopen(ini.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "sampledata: cannot write %s\n", ini.c_str());
        return false;
    }
    const bool written = std::fputs("[dornapath]\npath=dorna\n", f) >= 0;
    if (std::fclose(f) != 0 || !written) {
        std::fprintf(stderr, "sampledata: cannot write %s\n", ini.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir, sourcesDir;
    bool earlierGame = false, usage = argc < 2;
    for (int i = 1; i < argc && !usage; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sources" && i + 1 < argc && sourcesDir.empty())
            sourcesDir = argv[++i];
        else if (arg == "--earlier-game" && !earlierGame)
            earlierGame = true;
        else if (arg.rfind("--", 0) != 0 && dir.empty())
            dir = arg;
        else
            usage = true;
    }
    if (usage || dir.empty()) {
        std::fprintf(stderr, "usage: sampledata DIR [--sources SRC] [--earlier-game]\n");
        return 2;
    }
    if (!platform::MakeSureDirectoryPathExists(dir + "/")) {
        std::fprintf(stderr, "sampledata: cannot write into %s\n", dir.c_str());
        return 1;
    }
    if (earlierGame && !WriteEarlierGame(dir, sourcesDir)) return 1;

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
    for (ArchiveEntry& e : tools::SampleOxtaraEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleHovraEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleLisketEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleKessinEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleFeldraEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleQorviEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleKardisEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleTovikEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleVashelEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleZimoraEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleAmbrelEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SamplePirraEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleMorvelEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleTulvaEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleUlmethEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleGrobbEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleConfigMenuEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleProfileMenuEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleReplayMenuEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleMusicRoomEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleConnectMenuEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleRecordsEntries()) files[e.name] = std::move(e.data);
    for (ArchiveEntry& e : tools::SampleScenarioEntries()) files[e.name] = std::move(e.data);

    if (!sourcesDir.empty()) {
        std::vector<ArchiveEntry> sources;
        for (const auto& [name, data] : files) sources.push_back({name, data});
        std::string error;
        if (!tools::WriteFolder(sourcesDir, sources, &error)) {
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
