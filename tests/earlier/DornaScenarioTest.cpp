// The earlier game's scenario scripts and story runner: its keyword table
// (the window under "Window", the later game's own keywords read as text),
// the update's 1 / 255 / 0, the black CG's slow text, replay-synced
// advances, hostile scripts, and the runner over story tables on disk.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "earlier/battle/BattleManagerBase.h"
#include "earlier/battle/BattleSingletons.h"
#include "earlier/battle/ManagerSeams.h"
#include "earlier/battle/MenuSeams.h"
#include "earlier/scenario/ScenarioData.h"
#include "earlier/scenario/StoryRunner.h"
#include "engine/InputManager.h"
#include "engine/Resource.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tests/fixtures/ScopedSeam.h"
#include "tools/SampleEarlierAmbrel.h"
#include "tools/SampleEarlierDrenna.h"
#include "tools/SampleEarlierGilvane.h"
#include "tools/SampleEarlierHovra.h"
#include "tools/SampleEarlierKessin.h"
#include "tools/SampleEarlierMorvel.h"
#include "tools/SampleEarlierOxtara.h"
#include "tools/SampleEarlierPirra.h"
#include "tools/SampleEarlierStory.h"
#include "tools/SampleEarlierTovik.h"
#include "tools/SampleEarlierTulva.h"
#include "tools/SampleEarlierVashel.h"
#include "tools/SampleEarlierZimora.h"

namespace {

using namespace dorna;

std::deque<uint16_t> g_scWords;
int32_t g_scReplayState = 0;
std::vector<std::string> g_scProgress;

std::string JoinLines(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += (out.empty() ? "" : " | ") + s;
    return out;
}

class DornaScenario : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphicsOnLooseFiles(&error)) << error;
        g_scWords.clear();
        g_scReplayState = 0;
        g_battleFrame = 500;
        ScenarioHost& h = *host_;
        h.replayState = [] { return g_scReplayState; };
        h.battleFrame = [] { return g_battleFrame; };
        h.pushReplayWord = [](uint16_t w) { g_scWords.push_back(w); };
        h.peekReplayWord = [](uint16_t* w) {
            *w = g_scWords.empty() ? 0 : g_scWords.front();
            return !g_scWords.empty();
        };
        h.popReplayWord = [] { g_scWords.pop_front(); };
        fixtures::WritePicture32("data/character/hero/stand/smile.bmp", 8, 16,
                                 std::vector<uint32_t>(8 * 16, 0xFFFFFFFF));
        scene_ = std::make_unique<CScenarioData>();
        scene_->Init(&input_);
    }

    // One update with button 1 pressed (1), button 3 held (3) or nothing.
    uint8_t Frame(int press = 0) {
        input_.buttons[0] = press == 1 ? 1 : 0;
        input_.buttons[2] = press == 3 ? 4 : 0;
        ++g_battleFrame;
        return scene_->Update();
    }

    fixtures::TempDir dir_{true};
    fixtures::ScopedSeam<ScenarioHost> host_{g_scenarioHost};
    std::unique_ptr<CScenarioData> scene_;
    CInputManager input_;
};

TEST_F(DornaScenario, TheWindowKeywordSetsTheBoxAndTheLaterGamesKeywordsAreText) {
    struct Case {
        const char* script;
        uint32_t window;
        const char* page;
    };
    const Case cases[] = {
        {"Window:128,16,32,48\nA@\n", 0x80102030u, "A"},
        {"Window:0,255,255,255\nA@\n", 0u, "A"},
        // No balloon, window colour or window position in this game: the
        // lines are dialogue.
        {"Balloon:hero\nWindowColor:1\nWindowPos:5@\n", 0x80000000u,
         "Balloon:hero<br>WindowColor:1<br>WindowPos:5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        scene_->LoadFromText(c.script);
        scene_->windowColor = 0x80000000u;
        EXPECT_EQ(Frame(), 1);
        EXPECT_TRUE(scene_->waiting);
        EXPECT_EQ(scene_->windowColor, c.window);
        EXPECT_EQ(scene_->ShownText(), c.page);
    }
    EXPECT_EQ(JoinLines(scene_->log), "");
}

// Every sample win quote reads as this game reads it: each of its quotes
// plays to its end and no page shows a line shaped as a command
// ("Keyword:..."), as the later game's balloons would be.
TEST_F(DornaScenario, TheSampleWinQuotesShowOnlyDialogue) {
    using Entries = std::vector<tools::ArchiveEntry> (*)();
    const Entries fighters[] = {
        tools::SampleEarlierAmbrelEntries,  tools::SampleEarlierDrennaEntries,
        tools::SampleEarlierGilvaneEntries, tools::SampleEarlierHovraEntries,
        tools::SampleEarlierKessinEntries,  tools::SampleEarlierMorvelEntries,
        tools::SampleEarlierOxtaraEntries,  tools::SampleEarlierPirraEntries,
        tools::SampleEarlierStoryEntries,   tools::SampleEarlierTovikEntries,
        tools::SampleEarlierTulvaEntries,   tools::SampleEarlierVashelEntries,
        tools::SampleEarlierZimoraEntries};
    auto commandShaped = [](const std::string& line) {
        size_t i = 0;
        while (i < line.size() && std::isalpha(static_cast<unsigned char>(line[i]))) ++i;
        return i > 0 && i < line.size() && line[i] == ':';
    };
    size_t quotes = 0;
    for (Entries entries : fighters) {
        for (const tools::ArchiveEntry& e : entries()) {
            const std::string suffix = "/win.txt";
            if (e.name.size() < suffix.size() ||
                e.name.compare(e.name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const std::string script(e.data.begin(), e.data.end());
            std::istringstream in(script);
            for (std::string line; std::getline(in, line);) {
                if (line.rfind("Label:", 0) != 0) continue;
                const std::string label = line.substr(6);
                SCOPED_TRACE(e.name + " " + label);
                ++quotes;
                scene_->LoadFromText(script, e.name.c_str());
                ASSERT_TRUE(scene_->JumpToLabel(label.c_str()));
                int frames = 0;
                for (; frames < 2000 && Frame(frames % 5 == 4 ? 1 : 0) != 0; ++frames) {
                    std::string page = scene_->ShownText() + "<br>";
                    for (size_t at = 0, next; (next = page.find("<br>", at)) != std::string::npos;
                         at = next + 4)
                        EXPECT_FALSE(commandShaped(page.substr(at, next - at))) << page;
                }
                EXPECT_LT(frames, 2000);
            }
        }
    }
    EXPECT_GE(quotes, 13u);
}

// The message style puts three lines of the 24-row face in the 80 rows of
// the window's text picture; "Font" sets the face, the size and the pen's
// two offsets.
TEST_F(DornaScenario, ThreeLinesFillTheWindowAndFontSetsThePensOffsets) {
    std::vector<uint32_t> pixels(1024 * 128, 0);
    TextRenderer& r = scene_->Renderer();
    r.SetTarget(pixels.data(), 1024, 128, 1024);
    int32_t w = 0, h = 0;
    r.RenderText("Ag<br>Ag<br>Ag", &w, &h);
    EXPECT_GT(h, 56);
    EXPECT_LE(h, 81);  // the outline's row below the last line
    r.RenderText("Ag<br>Ag<br>Ag<br>Ag", &w, &h);
    EXPECT_GT(h, 81);

    scene_->LoadFromText("Font:face,20,3,5\nA@\n");
    Frame();
    const TextStyle& s = scene_->Style();
    EXPECT_STREQ(s.faceName, "face");
    EXPECT_EQ(s.height, 20);
    EXPECT_EQ(s.offsetX, 3);
    EXPECT_EQ(s.offsetY, 5);
    EXPECT_EQ(s.charSpacing, 0);
    EXPECT_EQ(s.lineSpacing, 0);
}

TEST_F(DornaScenario, ARightSideCharacterIsMirroredAndTheEndSlidesItOut) {
    scene_->LoadFromText(
        "Character:hero,100,0,1,FF8080\nLabel:Start\nFace:hero,smile\nHi@\nEnd:\n");
    // The set-up runs up to "Start" within the first update.
    EXPECT_EQ(Frame(), 1);
    const ScenarioCharacter* hero = scene_->FindCharacter("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->x, 540);
    EXPECT_EQ(hero->y, 480);
    EXPECT_EQ(hero->direction, -1);
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(scene_->ShownText(), "Hi");
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_TRUE(hero->onScreen);
    // "End" ends the update with 255 while the speaker slides out (30
    // updates), then the scene is reset and finished.
    EXPECT_EQ(Frame(1), 255);
    int ending = 0;
    uint8_t r = 255;
    while (r == 255 && ending < 100) {
        r = Frame();
        ++ending;
    }
    EXPECT_EQ(r, 0);
    EXPECT_EQ(ending, 30);
    EXPECT_FALSE(scene_->ended);
}

TEST_F(DornaScenario, ABlackCgFadesInOver51UpdatesAndSlowsTheNextText) {
    scene_->LoadFromText("CG:BLACK,0,0\nSleep:60\nA@\n");
    Frame();
    ASSERT_EQ(scene_->cgs.pictures.size(), 1u);
    const ScenarioPicture& black = scene_->cgs.pictures.front();
    EXPECT_EQ(black.texture, 0);
    int updates = 1;
    while (black.alpha < 255 && updates < 100) {
        Frame();
        ++updates;
    }
    EXPECT_EQ(updates, 52);  // the add, then 51 steps of 5
    while (!scene_->waiting && updates < 200) {
        Frame();
        ++updates;
    }
    ASSERT_EQ(scene_->textPages.pictures.size(), 1u);
    EXPECT_EQ(scene_->textPages.pictures.back().step, 4);
}

// Recorded advances are the battle frames' low 16 bits; a playback moves on
// at those frames only, whatever keys are down.
TEST_F(DornaScenario, ReplayWordsPaceThePlaybackWhateverTheKeys) {
    const char* script = "A@\nB@\nC@\n";
    g_scReplayState = 1;
    scene_->LoadFromText(script);
    Frame();
    for (int i = 0; i < 3; ++i) Frame();
    Frame(1);  // -> B
    for (int i = 0; i < 5; ++i) Frame();
    Frame(3);  // held: -> C
    const std::deque<uint16_t> recorded = g_scWords;
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0], 505);
    EXPECT_EQ(recorded[1], 511);

    g_scReplayState = 2;
    g_battleFrame = 500;
    scene_->LoadFromText(script);
    std::vector<std::string> pages;
    for (int i = 0; i < 12; ++i) {
        Frame(1);  // pressed every update: ignored
        pages.push_back(scene_->ShownText());
    }
    EXPECT_EQ(pages,
              (std::vector<std::string>{"A", "A", "A", "A", "A<br>B", "A<br>B", "A<br>B", "A<br>B",
                                        "A<br>B", "A<br>B", "A<br>B<br>C", "A<br>B<br>C"}));
    EXPECT_TRUE(g_scWords.empty());
}

TEST_F(DornaScenario, HostileScriptsAreCutOrRefusedAndLogged) {
    struct Case {
        std::string script;
        const char* logged;
    };
    const Case cases[] = {
        {std::string(600, 'x') + "@\n", "line longer than 512 bytes is cut"},
        {"Background:../../etc/passwd\nA@\n", "refused path \"../../etc/passwd\""},
        {"Background:/etc/x.bmp\nA@\n", "refused path \"/etc/x.bmp\""},
        {"Character:hero,0,0,0,FFFFFF\nFace:hero,../../x\nA@\n", "refused face"},
        {"Face:nobody,smile\nA@\n", "no character \"nobody\""},
        // No battle: side 0 has no fighter; side 2 waits for one that never
        // comes, and the scene goes on.
        {"Character:hero,0,0,0,FFFFFF\nAction:hero,700\nA@\n", "stands for no fighter"},
        {"Character:hero,0,0,2,FFFFFF\nAction:hero,700\nA@\n", "never loaded"},
        {"A\n", "text at the end never shows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        scene_->log.clear();
        scene_->LoadFromText(c.script);
        for (int i = 0; i < 3; ++i) Frame();
        const std::string log = JoinLines(scene_->log);
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
    // A page never grows beyond its bound.
    std::string many;
    for (int i = 0; i < 20; ++i) many += std::string(400, 'y') + "\n";
    scene_->LoadFromText(many + "@\n");
    Frame();
    EXPECT_LE(scene_->MessageText().size(), CScenarioData::kMaxPageBytes);
}

TEST_F(DornaScenario, AMissingScriptFailsToLoadSaysWhichAndLeavesNoCommands) {
    fixtures::WriteText(dir_.File("data/scenario/a.txt"), "Old@\n");
    ASSERT_TRUE(scene_->Load("data/scenario/a.txt"));
    EXPECT_FALSE(scene_->Load("data/scenario/nobody/000.txt"));
    EXPECT_NE(JoinLines(scene_->log).find("data/scenario/nobody/000.txt: cannot be read"),
              std::string::npos);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(scene_->ShownText(), "");
}

// ---- The story runner -------------------------------------------------------

const char* ScName(int32_t id) {
    switch (id) {
        case 0: return "bexla";
        case 4: return "orin";
        default: return "";
    }
}

class DornaStoryRunner : public DornaScenario {
protected:
    void SetUp() override {
        DornaScenario::SetUp();
        g_scProgress.clear();
        shell_->characterName = ScName;
        shell_->setStoryProgress = [](int32_t fighter, int32_t level) {
            g_scProgress.push_back(std::to_string(fighter) + "@" + std::to_string(level));
        };
        for (const char* n : {"000", "001", "ed"})
            fixtures::WriteText(dir_.File(std::string("data/scenario/bexla/") + n + ".txt"),
                                std::string("Label:Start\nscript ") + n + "@\n");
    }
    void WriteTable(const std::string& text) {
        fixtures::WriteText(dir_.File("data/csv/bexla/story.csv"), text);
    }

    fixtures::ScopedSeam<StoryShellSeam> shell_{g_storyShellSeam};
};

TEST_F(DornaStoryRunner, StagesGiveTheOpponentTheLevelsDeckAndTheScriptsInTurn) {
    WriteTable(
        "2\n"
        "1,Orin,# this game's comment runs the row on\n"
        "2\n"
        "10,11,12,13,1\n"
        "20,21,22,23,0\n"
        "2,bexla,1\n"
        "30,31,32,33,2\n");
    StoryRunner runner;
    runner.Start(0, &input_, 2);
    ASSERT_EQ(runner.Total(), 2) << JoinLines(runner.log);
    PlayerSetup p2;
    p2.deck = {99};
    runner.PrepareNextMatch(&p2);
    EXPECT_EQ(p2.character, 4u);
    EXPECT_EQ(p2.deck, (std::vector<uint16_t>{12, 22}));
    EXPECT_EQ(runner.PopStageValue(), 1);
    EXPECT_EQ(runner.PopStageValue(), 0);
    EXPECT_EQ(runner.PopStageValue(), 0);  // none left
    runner.RestoreValues();
    EXPECT_EQ(runner.PopStageValue(), 1);

    runner.LoadStageScenario();
    EXPECT_EQ(runner.Counter(), 1);
    EXPECT_EQ(runner.Scenario().ShownText(), "");
    runner.UpdateScenario();
    EXPECT_EQ(runner.Scenario().ShownText(), "script 000");
    runner.PrepareNextMatch(&p2);
    EXPECT_EQ(p2.character, 0u);
    EXPECT_EQ(p2.deck, (std::vector<uint16_t>{32}));
    runner.LoadStageScenario();
    runner.UpdateScenario();
    EXPECT_EQ(runner.Scenario().ShownText(), "script 001");
    // The cleared story is recorded once, however often the ending loads.
    runner.LoadEnding();
    runner.LoadEnding();
    runner.UpdateScenario();
    EXPECT_EQ(runner.Scenario().ShownText(), "script ed");
    EXPECT_EQ(g_scProgress, std::vector<std::string>{"0@2"});
    // No stage left: the opponent stays as set, and the log says so.
    runner.PrepareNextMatch(&p2);
    EXPECT_EQ(p2.deck, (std::vector<uint16_t>{32}));
    EXPECT_NE(JoinLines(runner.log).find("no stage left"), std::string::npos);
}

// The story then goes straight back to the title, which tells the player in
// one line; the log has the reason.
TEST_F(DornaStoryRunner, ADamagedTableGivesNoStagesAndSaysWhy) {
    static std::vector<std::string> notices;
    shell_->showTitleNotice = [](const char* text) { notices.emplace_back(text); };
    struct Case {
        const char* table;  // null: no file
        const char* logged;
    };
    const Case cases[] = {
        {nullptr, "story.csv: cannot be read"},
        {"3\n1,bexla,1\n1,2,3,4,0\n", "ends before stage 2 of 3"},
        {"1\n1,bexla,2\n1,2,3,4,0\n", "ends inside stage 1"},
        {"1\n1,bexla,1\n1,2,x,4,0\n", "cell 3 is not a number"},
        {"256\n", "stage count 256 is outside 0 to 255"},
        {"-1\n", "stage count -1 is outside"},
        {"1\n1,bexla,300\n", "no card row count from 0 to 255"},
        {"1\n1\n", "stage 1 has no opponent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        std::remove(dir_.File("data/csv/bexla/story.csv").c_str());
        if (c.table) WriteTable(c.table);
        notices.clear();
        StoryRunner runner;
        runner.Start(0, &input_, 0);
        EXPECT_EQ(runner.Total(), 0);
        const std::string log = JoinLines(runner.log);
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_EQ(notices, std::vector<std::string>{"bexlaのストーリーを読み込めません"});
    }
    notices.clear();
    // An opponent that names no fighter plays as fighter 0, with a line.
    WriteTable("1\n1,nobody,0\n");
    StoryRunner runner;
    runner.Start(0, &input_, 9);
    EXPECT_EQ(runner.Total(), 1);
    EXPECT_EQ(runner.Difficulty(), 3);
    EXPECT_NE(JoinLines(runner.log).find("\"nobody\" names no fighter"), std::string::npos);
    EXPECT_TRUE(notices.empty());
}

// The story battle reaches the runner through its hooks in story mode only,
// and the scenes page with player 1's device input.
TEST_F(DornaStoryRunner, TheHooksServeStoryModeOnly) {
    WriteTable("1\n1,bexla,1\n10,11,12,13,2\n");
    fixtures::ScopedSeam<StoryRunnerHooks> hooks{g_storyRunnerHooks};
    static bool storyMode = false;
    static CInputManager* pager = nullptr;
    pager = &input_;
    shell_->playerInput = [] { return pager; };
    InstallStoryRunner([] { return storyMode; });
    const StoryRunnerHooks& h = g_storyRunnerHooks;
    storyMode = false;
    EXPECT_FALSE(h.hasRunner());
    storyMode = true;
    ASSERT_TRUE(h.hasRunner());
    h.begin(0, nullptr, 1);
    PlayerSetup p2;
    h.prepareOpponent(&p2);
    EXPECT_EQ(p2.deck, (std::vector<uint16_t>{11}));
    EXPECT_EQ(h.stageCount(), 1);
    EXPECT_EQ(h.nextRoundEndKind(), 2);
    h.loadStageScenario();
    EXPECT_EQ(h.stageIndex(), 1);
    EXPECT_EQ(h.updateScene(), 1);
    EXPECT_TRUE(GetStoryRunner()->Scenario().waiting);
    input_.buttons[0] = 1;
    EXPECT_EQ(h.updateScene(), 0);
    storyMode = false;
    EXPECT_EQ(h.stageCount(), 0);
    EndStory();
    EXPECT_EQ(GetStoryRunner(), nullptr);
}

// The runner goes with the battle objects (a new mode's, or shut-down's),
// while the texture manager its scenes' pictures come from still runs; kept
// to the program's exit it would release them into a freed table.
TEST_F(DornaStoryRunner, TheRunnerGoesWithTheBattleObjects) {
    WriteTable("1\n1,bexla,1\n10,11,12,13,2\n");
    fixtures::ScopedSeam<StoryRunnerHooks> hooks{g_storyRunnerHooks};
    fixtures::ScopedSeam<BattleObjectMakers> makers{g_battleObjectMakers};
    InstallStoryRunner([] { return true; });
    g_storyRunnerHooks.begin(0, nullptr, 1);
    ASSERT_NE(GetStoryRunner(), nullptr);
    DestroyBattleManagers();
    EXPECT_EQ(GetStoryRunner(), nullptr);
}

}  // namespace
