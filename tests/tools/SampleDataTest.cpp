#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "engine/App.h"
#include "engine/CsvReader.h"
#include "engine/InputManager.h"
#include "engine/Package.h"
#include "engine/Resource.h"
#include "engine/ShellServices.h"
#include "scenario/ScenarioStoryRunner.h"
#include "scenario/WinQuote.h"
#include "shell/Cards.h"
#include "shell/GameState.h"
#include "shell/ScoreData.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"

namespace {

// The sample set mounts like the game mounts its archives and every file in
// it loads through the converted-resource readers.
TEST(SampleData, MountsAndLoadsThroughTheEngine) {
    fixtures::TempDir dir;
    const char* tools = std::getenv("VELKA_TOOLS_DIR");
    std::string command = std::string(tools ? tools : "tools") + "/sampledata '" + dir.Path() + "'";
    // Under the sanitizers, the set this tool wrote for the build (writing it
    // takes seconds there; the other test here runs the tool twice).
    if (fixtures::ShortRuns()) {
        ASSERT_TRUE(fixtures::WriteSampleGame(dir.Path()));
    } else {
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    g_packageIndex.Clear();
    for (const char* name : {"velkaa.dat", "velkab.dat", "velkac.dat"})
        ASSERT_TRUE(LoadPackageDirectory(dir.File(name).c_str())) << name;
    bool oldConverted = g_useConvertedResources;
    g_useConvertedResources = true;

    WaveData wave;
    ASSERT_TRUE(LoadWaveResource(wave, "data/se/127.wav"));
    EXPECT_EQ(wave.format.formatTag, 1);
    EXPECT_GT(wave.size, 0u);

    ImageData sky;
    ASSERT_TRUE(LoadImageResource(sky, "data/weather/21.bmp"));
    EXPECT_EQ(sky.width, 256);
    EXPECT_EQ(sky.height, 128);
    std::vector<uint32_t> texels(static_cast<size_t>(sky.width) * sky.height);
    ASSERT_TRUE(CopyImageToTexture(texels.data(), sky.width * 4, sky.format, sky));
    for (uint32_t t : texels) ASSERT_EQ(t >> 24, 0xFFu);  // opaque

    // The sky table has a row for every stage id 0..38.
    CsvReader table;
    ASSERT_TRUE(table.Load("data/csv/background/sky.csv"));
    for (int stage = 0; stage <= 38; ++stage) {
        EXPECT_EQ(table.ReadInt(), stage);
        for (int weather = 0; weather < 22; ++weather) {
            int picture = table.ReadInt();
            EXPECT_TRUE(picture == weather || (weather == 21 && picture == -1)) << weather;
        }
        EXPECT_EQ(table.NextRow(), stage < 38) << stage;
    }

    // Every stage's tiles in its own naming, and stage parts.
    for (const char* name :
         {"data/background/BG00/0000_29.bmp", "data/background/BG18/0000_00.bmp",
          "data/background/BG33/0000[04][06].bmp", "data/background/BG34/0001[05][06].bmp",
          "data/background/BG38/0000[05][06].bmp", "data/background/BG02/right/c15.bmp",
          "data/background/BG34/object/objectFa029.bmp"}) {
        ImageData tile;
        EXPECT_TRUE(LoadImageResource(tile, name)) << name;
    }

    g_useConvertedResources = oldConverted;
    g_packageIndex.Clear();
}

// With --earlier-game the game folder finds the earlier game's archives the
// way the game looks for them; a settings file already there is kept.
TEST(SampleData, EarlierGameArchivesAreFoundAndASettingsFileIsKept) {
    fixtures::TempDir dir(true);
    const char* tools = std::getenv("VELKA_TOOLS_DIR");
    const std::string command =
        std::string(tools ? tools : "tools") + "/sampledata '" + dir.Path() + "' --earlier-game";
    ASSERT_EQ(std::system(command.c_str()), 0);
    g_packageIndex.Clear();
    MountGameArchives();
    EXPECT_FALSE(IsEarlierGameDataMissing());
    EXPECT_EQ(g_packageIndex.MountedCount(), 5u);

    fixtures::WriteText(dir.File("configexvlk.ini"), "[dornapath]\npath=elsewhere\n");
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<uint8_t> kept = fixtures::ReadBytes(dir.File("configexvlk.ini"));
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "[dornapath]\npath=elsewhere\n");
    g_packageIndex.Clear();
    MountGameArchives();
    EXPECT_TRUE(IsEarlierGameDataMissing());
    g_packageIndex.Clear();
}

// The sample game written into DIR, its archives mounted.
void MountSampleGame(const fixtures::TempDir& dir) {
    ASSERT_TRUE(fixtures::WriteSampleGame(dir.Path()));
    g_packageIndex.Clear();
    for (const char* name : {"velkaa.dat", "velkab.dat", "velkac.dat"})
        ASSERT_TRUE(LoadPackageDirectory(dir.File(name).c_str())) << name;
}

// Every fighter the game builds has in the sample set what the screens show
// of it: its standing picture (deck editor, records, scenario select), its
// cell of the deck editor's grid and its name there, the three faces of the
// scenes, and a win quote that plays through with the two fighters' faces,
// as the versus battle plays it after a win (the winner smiling, the loser
// angry: each fighter wins once and loses once here).
TEST(SampleData, EveryBuiltFighterHasItsPicturesAndWinQuotes) {
    std::string error;
    ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
    fixtures::TempDir dir(true);
    MountSampleGame(dir);
    if (HasFatalFailure()) return;
    const bool oldConverted = g_useConvertedResources;
    g_useConvertedResources = true;

    std::vector<int32_t> built;
    for (int32_t id = 0; id < 20; ++id)
        if (CanBuildCharacter(id)) built.push_back(id);
    ASSERT_GE(built.size(), 2u);
    CInputManager input;
    for (size_t i = 0; i < built.size(); ++i) {
        const std::string n = GetCharacterName(built[i]);
        const std::string loser = GetCharacterName(built[(i + 1) % built.size()]);
        SCOPED_TRACE(n);
        char cell[96];
        std::snprintf(cell, sizeof cell, "data/profile/deck1/%02da_%s.bmp", built[i], n.c_str());
        for (const std::string& picture :
             {"data/stand/" + n + ".bmp", std::string(cell),
              "data/profile/deck2/name/" + n + ".bmp", "data/character/" + n + "/stand/normal.bmp",
              "data/character/" + n + "/stand/smile.bmp",
              "data/character/" + n + "/stand/angry.bmp"}) {
            ImageData image;
            EXPECT_TRUE(LoadImageResource(image, picture.c_str())) << picture;
        }

        WinQuoteScenario quote(&input);
        quote.Load(("data/scenario/" + n + "/win.txt").c_str());
        quote.AddCharacter("win", n.c_str(), 0, 160.0f, 0.0f, 160, 160, 255);
        quote.AddCharacter("lose", loser.c_str(), 1, 160.0f, 0.0f, 160, 160, 255);
        ASSERT_TRUE(quote.JumpToLabel("common0"));
        int frames = 0;
        for (; frames < 2000; ++frames) {
            input.buttons[0] = frames % 5 == 4 ? 1 : 0;
            if (!quote.Update()) break;
        }
        EXPECT_LT(frames, 2000);
        std::string log;
        for (const std::string& line : quote.data.log) log += line + "\n";
        EXPECT_EQ(log, "");
        quote.Clear();
    }
    g_useConvertedResources = oldConverted;
    g_packageIndex.Clear();
}

// Every story the scenario select offers (Elvask's, then Jandra's and
// Qorvi's once unlocked; Jandra's last stage is the boss's) is in the
// sample set, and its records show what a
// player meets: at each level, every phase card of every stage has its
// record at that level (the score keeps the column a card first stands in),
// and every phase is timed, so a phase won keeps the time left.
TEST(SampleData, EveryStoryHasStagesAndItsRecordsShowTheLevelPlayedAndATime) {
    fixtures::TempDir dir(true);
    MountSampleGame(dir);
    if (HasFatalFailure()) return;
    const bool oldConverted = g_useConvertedResources;
    g_useConvertedResources = true;
    ScoreData score;
    score.Reset();
    for (int32_t fighter : {15, 16, 17}) {
        for (int32_t level = 0; level < 4; ++level) {
            SCOPED_TRACE("fighter " + std::to_string(fighter) + ", level " + std::to_string(level));
            ScenarioStoryRunner runner;
            runner.Start(fighter, nullptr, level);
            // Jandra's story ends in a third stage against the boss.
            EXPECT_EQ(runner.StageTotal(), fighter == 16 ? 3 : 2);
            for (int32_t stage = 0; stage < runner.StageTotal(); ++stage) {
                PlayerSetup opponent;
                runner.PrepareNextMatch(&opponent);
                CardTable cards;
                ASSERT_TRUE(cards.Load(opponent.character, true, false));
                EXPECT_FALSE(opponent.deck.empty());
                if (fighter == 16 && stage == 2) {
                    // The boss: a card phase, then the final phase's card.
                    EXPECT_EQ(opponent.character, kBossCharacterId);
                    const std::vector<int16_t> phases = {static_cast<int16_t>(level),
                                                         static_cast<int16_t>(16 + level)};
                    EXPECT_EQ(std::vector<int16_t>(opponent.deck.begin(), opponent.deck.end()),
                              phases);
                }
                for (int16_t id : opponent.deck) {
                    if (id >= 200) continue;
                    const SpellCardRecord* record = nullptr;
                    for (const SpellCardRecord& r : score.records[fighter])
                        if (r.opponent == static_cast<uint32_t>(opponent.character) &&
                            r.cardId == static_cast<uint32_t>(id))
                            record = &r;
                    ASSERT_NE(record, nullptr) << "card " << id;
                    EXPECT_EQ(record->column, static_cast<uint32_t>(level)) << "card " << id;
                    const CardDef* card = cards.Find(static_cast<uint16_t>(id));
                    ASSERT_NE(card, nullptr) << "card " << id;
                    EXPECT_GT(card->phaseValue, 0) << "card " << id;
                }
            }
        }
    }
    g_useConvertedResources = oldConverted;
    g_packageIndex.Clear();
}

}  // namespace
