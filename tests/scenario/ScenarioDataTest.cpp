// The scenario interpreter driven frame by frame: scripts as table rows of
// inputs per frame and the scene's observable state after each frame
// (message, characters, pictures, waits, requests to music, sound, stage and
// fighters, the result panel); replay sync words recorded and consumed at
// the same frames; hostile scripts; the display's fades, slides and balloon.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/CharacterManager.h"
#include "battle/ShellSeam.h"
#include "common/battle/BattleCamera.h"
#include "engine/InputManager.h"
#include "engine/Renderer.h"
#include "engine/Resource.h"
#include "engine/TextureManager.h"
#include "platform/Threads.h"
#include "scenario/ScenarioData.h"
#include "scenario/ScenarioSeam.h"
#include "scenario/WinQuote.h"
#include "tests/battle/TestFighter.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tests/fixtures/ScopedSeam.h"
#include "tools/SampleScenario.h"

namespace {

std::vector<std::string> g_events;
std::deque<uint16_t> g_words;
int32_t g_replayState = 0;

void Event(const std::string& e) { g_events.push_back(e); }

// A test fighter whose scripted actions log themselves and keep running for
// a set number of further calls.
int g_actionCalls = 0;
class ScriptedFighter : public testfighter::TestFighter {
public:
    using TestFighter::TestFighter;
    bool RunScriptCommand(int32_t command) override {
        Event("action:" + std::to_string(side) + ":" + std::to_string(command));
        return g_actionCalls-- > 0;
    }
};

std::string Join(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += (out.empty() ? "" : " ") + s;
    return out;
}

// The scene after a frame: "wait"/"run", sleep, auto-advance, the shown
// text, each character as name@x,y with + (a stand picture), * (speaking),
// ~ (on screen), the picture counts, the balloon and the result state.
std::string Observe(const CScenarioData& s) {
    std::ostringstream o;
    o << (s.waiting ? "wait" : "run");
    if (s.sleepCounter) o << " sleep=" << s.sleepCounter;
    if (s.autoAdvance) o << " auto";
    if (!s.ShownText().empty()) o << " msg=" << s.ShownText();
    for (const auto& [name, c] : s.Characters()) {
        o << " " << name << "@" << c->x << "," << c->y;
        if (c->texture) o << "+";
        if (c->speaking) o << "*";
        if (c->onScreen) o << "~";
    }
    if (!s.backgrounds.pictures.empty()) o << " bg=" << s.backgrounds.pictures.size();
    if (!s.cgs.pictures.empty()) o << " cg=" << s.cgs.pictures.size();
    if (s.Balloon().Active()) o << " balloon";
    if (s.Result().shown) o << " result=" << static_cast<int>(s.Result().state);
    return o.str();
}

// One frame (or `repeat` equal frames): the input, then what Update returns
// and the state after it; events are the requests made during the frame(s).
struct Step {
    int press = 0;  // 1 button 1 pressed this frame, 3 button 3 held
    int repeat = 1;
    bool result = true;
    const char* state = nullptr;   // Observe () after the last frame; null: not checked
    const char* events = nullptr;  // during the step; null: not checked
};
struct Row {
    const char* name;
    const char* script;
    std::vector<Step> steps;
    const char* logged = "";  // a text the log must hold ("" none at all)
};

class ScenarioDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphicsOnLooseFiles(&error)) << error;
        g_events.clear();
        g_words.clear();
        g_replayState = 0;
        g_actionCalls = 0;
        g_battleFrame = 1000;
        fixtures::WritePicture32("data/character/hero/stand/smile.bmp", 8, 16,
                                 std::vector<uint32_t>(8 * 16, 0xFFFFFFFF));
        fixtures::WritePicture32("data/character/foe/stand/smile.bmp", 8, 16,
                                 std::vector<uint32_t>(8 * 16, 0xFFFFFFFF));
        fixtures::WritePicture32("data/bg.bmp", 4, 4, std::vector<uint32_t>(16, 0xFF000000));
        auto& m = *music_;
        m.playBgm = [](const char* p) { Event(std::string("play:") + (p ? p : "")); };
        m.stopBgm = [] { Event("stop"); };
        m.setBgmVolume = [](int32_t ms, int32_t pct) {
            Event("volume:" + std::to_string(ms) + "," + std::to_string(pct));
        };
        m.crossFadeBgm = [](const char* p, int32_t ms, bool sync) {
            Event(std::string("cross:") + p + "," + std::to_string(ms) + "," +
                  std::to_string(sync));
        };
        m.fadeOutBgm = [](int32_t ms, int32_t delay) {
            Event("fadeout:" + std::to_string(ms) + "," + std::to_string(delay));
        };
        m.pushReplayWord = [](uint16_t w) { g_words.push_back(w); };
        m.peekReplayWord = [](uint16_t* w) {
            *w = g_words.empty() ? 0 : g_words.front();
            return !g_words.empty();
        };
        m.popReplayWord = [] {
            if (!g_words.empty()) g_words.pop_front();
        };
        shell_->playSystemSe = [](uint32_t n) { Event("se:" + std::to_string(n)); };
        shell_->getReplayState = [] { return g_replayState; };
        shell_->awardRandomCard = [] { Event("card"); };
        shell_->getCharacterName = [](int32_t id) -> const char* {
            return id == 0 ? "hero" : id == 20 ? "ghost" : nullptr;
        };
        world_->setStage = [](int32_t id, int32_t frames) {
            Event("stage:" + std::to_string(id) + "," + std::to_string(frames));
        };
        g_characterFactorySeam.construct[0] = [](const PlayerSetup& s) -> Character* {
            return new ScriptedFighter(s);
        };
        cm_ = std::make_unique<CharacterManager>();
        PlayerSetup right;
        right.side = 1;
        cm_->CreateCharacter(0, PlayerSetup{});
        cm_->CreateCharacter(1, right);
        cm_->IsReady(0);
        cm_->IsReady(1);
        scene_ = std::make_unique<CScenarioData>();
        scene_->Init(&input_);
    }
    void TearDown() override {
        scene_.reset();
        cm_.reset();
    }

    void Load(const std::string& text) { scene_->LoadFromText(text, "test"); }
    bool Frame(int press) {
        input_.buttons[0] = press == 1 ? 1 : 0;
        input_.buttons[2] = press == 3 ? 5 : 0;
        ++g_battleFrame;
        return scene_->Update();
    }
    void Play(const Row& row) {
        SCOPED_TRACE(row.name);
        Load(row.script);
        int frame = 0;
        for (const Step& s : row.steps) {
            g_events.clear();
            bool result = false;
            for (int i = 0; i < s.repeat; ++i) result = Frame(s.press);
            frame += s.repeat;
            SCOPED_TRACE("frame " + std::to_string(frame));
            EXPECT_EQ(result, s.result);
            if (s.state) {
                EXPECT_EQ(Observe(*scene_), s.state);
            }
            if (s.events) {
                EXPECT_EQ(Join(g_events), s.events);
            }
        }
        const std::string log = Join(scene_->log);
        if (*row.logged)
            EXPECT_NE(log.find(row.logged), std::string::npos) << log;
        else
            EXPECT_EQ(log, "");
    }

    fixtures::TempDir dir_{true};
    testfighter::Registration reg_{0};
    fixtures::ScopedSeam<ScenarioShellSeam> music_{g_scenarioShellSeam};
    fixtures::ScopedSeam<BattleShellSeam> shell_{g_battleShellSeam};
    fixtures::ScopedSeam<BattleWorldSeam> world_{g_battleWorldSeam};
    std::unique_ptr<CharacterManager> cm_;
    std::unique_ptr<CScenarioData> scene_;
    CInputManager input_;
};

// clang-format off
const Row kScripts[] = {
    {"lines gather into a page until @ shows it; \\ ends the page",
     "A\nB\nC\nD@\nE@\nF\\\nG@\n",
     {{0, 1, true, "wait msg=A<br>B<br>C<br>D"},
      {0, 5, true, "wait msg=A<br>B<br>C<br>D"},
      {1, 1, true, "wait msg=A<br>B<br>C<br>D<br>E"},
      {3, 1, true, "wait msg=A<br>B<br>C<br>D<br>E<br>F"},
      {1, 1, true, "wait msg=G"},
      {1, 1, false, "run msg=G"}}},
    {"Label Start stops the set-up; Sleep n holds n frames",
     "Label:Other\nLabel:Start\nSleep:2\nA@\n",
     {{0, 1, true, "run"},
      {0, 1, true, "run sleep=2"},
      {0, 1, true, "run sleep=1"},
      {0, 1, true, "run"},
      {0, 1, true, "wait msg=A"}}},
    {"Sleep 0 holds the current frame only; a second Character of a name keeps the first",
     "Character:hero,100,0,0,FFFFFF\nCharacter:hero,300,0,1,FF0000\nSleep:0\nA@\n",
     {{0, 1, true, "run hero@100,480"},
      {0, 1, true, "wait msg=A hero@100,480"}}},
    {"colour tags close before the next and open each new page",
     "Color:FF0000\nA\nColor:00FF00\nB\\\nC\nColor:End\nD@\n",
     {{0, 1, true, "wait msg=<color FF0000>A<br></color><color 00FF00>B"},
      {1, 1, true, "wait msg=<color 00FF00>C<br></color>D"}}},
    {"music, sounds and the stage are asked for in script order",
     "Bgm:data/bgm/st01.ogg\nPlayBgm:data/bgm/st02.ogg\nStopBgm:\nFadeBgm:1000,50\n"
     "CrossFadeBgm:data/bgm/st03.ogg,2000,1\nPlaySE:nobody,12\nStage:3,60\nA@\n",
     {{0, 1, true, "wait msg=A",
       "play:data/bgm/st01.ogg play:data/bgm/st02.ogg stop volume:1000,50 "
       "cross:data/bgm/st03.ogg,2000,1 se:12 stage:3,60"}}},
    // A page after it, with no countdown and no staff roll to move it on,
    // would wait for nothing: button 1 leaves it.
    {"auto-advance moves on by its timer and ignores input while it counts",
     "Next:3\nA@\nB@\n",
     {{0, 1, true, "wait auto msg=A"},
      {1, 2, true, "wait auto msg=A"},
      {0, 1, true, "wait auto msg=A<br>B"},
      {0, 5, true, "wait auto msg=A<br>B"},
      {1, 1, false, "run auto msg=A<br>B"}}},
    {"characters take their sides, faces and turns to speak",
     "Character:hero,100,0,0,FFFFFF\nCharacter:foe,100,20,1,FF8080\nFace:hero,smile\n"
     "Hello@\nFace:foe,smile\nHi\\\nFace:hero,\nBye@\n",
     {{0, 1, true, "wait msg=Hello foe@540,500 hero@100,480+*"},
      {1, 1, true, "wait msg=Hello<br>Hi foe@540,500+* hero@100,480+*~"},
      {1, 1, true, "wait msg=Bye foe@540,500+~ hero@100,480+*~"},
      {0, 29, true, "wait msg=Bye foe@540,500+~ hero@100,480+*"}}},
    {"a fighter's scripted action runs a step per frame until it is done",
     "Character:hero,100,0,0,FFFFFF\nCharacter:foe,100,0,1,FFFFFF\nAction:hero,152\n"
     "Action:foe,7\nA@\n",
     {{0, 1, true, "wait foe@540,480 hero@100,480", "action:0:152"},
      {0, 1, true, "wait foe@540,480 hero@100,480", "action:0:152"},
      {0, 1, true, "run foe@540,480 hero@100,480", "action:0:152"},
      {0, 1, true, "wait msg=A foe@540,480 hero@100,480", "action:1:7"}}},
    {"the result panel enters, waits for the player, rolls its cards and leaves",
     "Result:\nA@\n",
     {{0, 31, true, "run result=0"},
      {0, 76, true, "run result=1"},
      {0, 1, true, "run result=2"},
      {0, 20, true, "run result=2", ""},
      {1, 1, true, "run result=3", "card card card"},
      {0, 60, true, "run result=3"},
      {0, 1, true, "wait msg=A"}}},
    {"pictures: backgrounds cross-fade, a CG covers them, End lets everyone slide out",
     "Character:hero,100,0,0,FFFFFF\nFace:hero,smile\nBackground:data/bg.bmp\n"
     "CG:BLACK,0,0,2\nSleep:30\nA@\nEnd:\n",
     {{0, 1, true, "run sleep=30 hero@100,480+ bg=1 cg=1"},
      {0, 31, true, "wait msg=A hero@100,480+*~ bg=1 cg=1"},
      {1, 1, true, "run msg=A hero@100,480+*~ bg=1 cg=1"},
      {0, 29, true, "run msg=A hero@100,480+*~ bg=1 cg=1"},
      {0, 1, false, "run hero@100,480+"}}},
    {"StaffRoll fades the music out and turns auto-advance on",
     "StaffRoll:\nA@\n",
     {{0, 1, true, "run auto", "fadeout:5000,1000"},
      {0, 1, true, "wait auto msg=A"}}},
    {"a line shaped like an unknown keyword is dialogue with its wait",
     "Bexla: hello@\nSleeep:30\nB@\n",
     {{0, 1, true, "wait msg=Bexla: hello"},
      {1, 1, true, "wait msg=Bexla: hello<br>Sleeep:30<br>B"}}},
    // Hostile scripts: a log line and a safe skip.
    {"commands naming no character do nothing",
     "Face:nobody,smile\nAction:nobody,5\nA@\n",
     {{0, 1, true, "wait msg=A", ""}}, "no character \"nobody\""},
    {"text that never ends its page is reported at the script's end",
     "A\nB\n",
     {{0, 1, false, "run"}, {0, 1, false, "run"}}, "never shows"},
    {"missing and escaping pictures are skipped",
     "Background:data/none.bmp\nCG:../../etc/x.bmp,0,0,0\nObject:/etc/x.bmp,0,0,0\nA@\n",
     {{0, 1, true, "wait msg=A"}}, "is missing"},
    {"an action of a character standing for no fighter is skipped",
     "Character:sign,10,10,7,FFFFFF\nAction:sign,3\nPlaySE:sign,4\nA@\n",
     {{0, 1, true, "wait msg=A sign@630,490", ""}}, "stands for no fighter"},
};
// clang-format on

TEST_F(ScenarioDataTest, ScriptsPlayFrameByFrame) {
    for (const Row& row : kScripts) {
        g_actionCalls = 2;  // the first action runs three steps
        scene_->log.clear();
        Play(row);
    }
}

TEST_F(ScenarioDataTest, OverLongLinesAndPagesAreCut) {
    // 600 two-byte characters: cut to 512 bytes without splitting one.
    std::string wide;
    for (int i = 0; i < 600; ++i) wide += "\x82\xA0";
    Load(wide + "@\n");
    EXPECT_TRUE(Frame(0));
    EXPECT_EQ(scene_->ShownText().size(), 512u);
    // Eleven lines of 500 bytes without an end: the page stops growing at
    // 4096 bytes.
    std::string many;
    for (int i = 0; i < 11; ++i) many += std::string(500, 'x') + "\n";
    Load(many + "y@\n");
    EXPECT_TRUE(Frame(0));
    EXPECT_LE(scene_->ShownText().size(), 4096u);
    EXPECT_NE(Join(scene_->log).find("page longer"), std::string::npos);
    // A trail byte equal to '@' (0x40) is part of a character, not an end.
    Load("\x83\x40\nB@\n");
    EXPECT_TRUE(Frame(0));
    EXPECT_EQ(scene_->ShownText(), "\x83\x40<br>B");
}

TEST_F(ScenarioDataTest, ReplaySyncWordsAreRecordedAndConsumedAtTheSameFrames) {
    // Button presses end two waits and close nothing else; the action of the
    // fighter takes two steps.
    const std::string script = "Character:hero,100,0,0,FFFFFF\nA@\nAction:hero,152\nB@\nC@\n";
    const int kFrames = 40;
    std::vector<int> presses(kFrames, 0);
    presses[5] = presses[12] = presses[20] = 1;
    auto run = [&](int state, std::vector<std::string>* shown) {
        g_replayState = state;
        g_battleFrame = 500;
        g_actionCalls = 1;
        Load(script);
        for (int f = 0; f < kFrames; ++f) {
            Frame(state == 2 ? 0 : presses[f]);
            shown->push_back(Observe(*scene_));
        }
    };
    std::vector<std::string> recorded, played;
    run(1, &recorded);
    // Frame numbers 501.. : the presses at 506, 513 and 521; the action's
    // second step at 507 (its first ran with its command at 506).
    EXPECT_EQ(g_words, (std::deque<uint16_t>{506, 507, 513, 521}));
    run(2, &played);
    EXPECT_EQ(played, recorded);
    EXPECT_TRUE(g_words.empty());
    EXPECT_EQ(Join(scene_->log), "");
    // Words of an earlier frame never match; with none left at all the scene
    // moves on by itself (and says so) instead of waiting for ever.
    g_words = {1};
    g_replayState = 2;
    Load("A@\nB@\n");
    Frame(0);
    for (int i = 0; i < 10; ++i) Frame(0);
    EXPECT_EQ(scene_->ShownText(), "A");
    g_words.clear();
    Frame(0);
    EXPECT_EQ(scene_->ShownText(), "A<br>B");
    EXPECT_NE(Join(scene_->log).find("no more words"), std::string::npos);
}

TEST_F(ScenarioDataTest, AnExtraFighterThatNeverLoadsEndsItsWaitWithALogLine) {
    // "ghost" names id 20, which no fighter class has: its load builds nothing.
    // Played, recorded, then played back from the recording.
    std::deque<uint16_t> recorded;
    int recordedFrames = 0;
    for (int state : {0, 1, 2}) {
        SCOPED_TRACE(state);
        g_replayState = state;
        g_words = state == 2 ? recorded : std::deque<uint16_t>{};
        scene_->log.clear();
        g_battleFrame = 100;
        Load("Character:ghost,100,0,3,FFFFFF\nAction:ghost,5\nA@\n");
        int frames = 0;
        while (scene_->ShownText().empty() && frames < 2000) {
            Frame(0);
            ++frames;
            platform::SleepMs(1);
        }
        EXPECT_EQ(scene_->ShownText(), "A");
        EXPECT_NE(Join(scene_->log).find("never loaded"), std::string::npos);
        if (state == 1) {
            ASSERT_EQ(g_words.size(), 1u);  // the frame the wait ended
            recorded = g_words;
            recordedFrames = frames;
        }
        if (state == 2) {
            EXPECT_TRUE(g_words.empty());
            EXPECT_EQ(frames, recordedFrames);
        }
    }
    // A name that is no fighter at all is reported at once.
    scene_->log.clear();
    g_replayState = 0;
    Load("Character:nobody,100,0,3,FFFFFF\nA@\n");
    Frame(0);
    EXPECT_NE(Join(scene_->log).find("no fighter named \"nobody\""), std::string::npos);
}

TEST_F(ScenarioDataTest, AnExtraFighterLoadsIntoSlotThreeAndActs) {
    g_actionCalls = 0;
    Load("Character:hero,100,0,3,FFFFFF\nAction:hero,42\nA@\n");
    int frames = 0;
    while (scene_->ShownText().empty() && frames < 2000) {
        Frame(0);
        ++frames;
        if (scene_->ShownText().empty()) platform::SleepMs(1);
    }
    EXPECT_EQ(scene_->ShownText(), "A");
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "action:3:42"), g_events.end());
    ASSERT_NE(cm_->GetCharacter(3), nullptr);
    EXPECT_EQ(cm_->GetCharacter(3)->target, cm_->GetCharacter(0));
    // End unloads it again.
    Load("End:\n");
    Frame(0);
    EXPECT_EQ(cm_->GetCharacter(3), nullptr);
}

TEST_F(ScenarioDataTest, RunUntilReadyAndLabelJumps) {
    // Set-up commands run at once up to "Start".
    Load("Character:hero,100,0,0,FFFFFF\nFace:hero,smile\nLabel:Start\nA@\nLabel:Win\nW@\n");
    scene_->RunUntilReady();
    EXPECT_NE(scene_->FindCharacter("hero"), nullptr);
    EXPECT_TRUE(scene_->ShownText().empty());
    // A jump resets nothing: the character stays.
    EXPECT_TRUE(scene_->JumpToLabel("Win"));
    Frame(0);
    EXPECT_EQ(scene_->ShownText(), "W");
    EXPECT_NE(scene_->FindCharacter("hero"), nullptr);
    EXPECT_FALSE(scene_->JumpToLabel("Lose"));
    EXPECT_FALSE(Frame(1));
    // A script without any stop ends the set-up run at once, with a log line.
    Load("A\n");
    scene_->RunUntilReady();
    EXPECT_NE(Join(scene_->log).find("ends before its first stop"), std::string::npos);
    // A missing script keeps the previous commands and says so.
    EXPECT_FALSE(scene_->Load("data/scenario/none/000.txt"));
    EXPECT_NE(Join(scene_->log).find("cannot be read"), std::string::npos);
}

TEST_F(ScenarioDataTest, StyleAndWindowColourSurviveLoadButNotInit) {
    Load("Font:face,30,4,2\nWindowColor:0,1,2,3\nWindowPos:20,300\nA@\n");
    Frame(0);
    EXPECT_EQ(scene_->windowColor, 0u);
    EXPECT_EQ(scene_->windowX, 20.0f);
    Load("WindowColor:255,16,32,48\nA@\n");
    Frame(0);
    EXPECT_EQ(scene_->windowColor, 0xFF102030u);
    Load("A@\n");
    EXPECT_EQ(scene_->windowColor, 0xFF102030u);
    EXPECT_EQ(scene_->Style().height, 30);
    EXPECT_EQ(scene_->windowX, 8.0f);  // the position is reset
    scene_->Init(&input_);
    EXPECT_EQ(scene_->windowColor, 0x80000000u);
    EXPECT_EQ(scene_->Style().height, 30);
}

TEST_F(ScenarioDataTest, CharactersSlideInAndStepBackWhileOthersSpeak) {
    Load(
        "Character:hero,100,0,0,FFFFFF\nCharacter:foe,100,0,1,FFFFFF\nFace:hero,smile\n"
        "Face:foe,smile\nA@\n");
    Frame(0);
    const ScenarioCharacter* hero = scene_->FindCharacter("hero");
    const ScenarioCharacter* foe = scene_->FindCharacter("foe");
    ASSERT_TRUE(hero && foe);
    for (int i = 0; i < 30; ++i) Frame(0);
    // The speaker (foe, the last face) rests opaque; hero has stepped back
    // 20 pixels towards its edge and down, half transparent.
    EXPECT_FLOAT_EQ(foe->DrawX(), 540.0f);
    EXPECT_FLOAT_EQ(foe->DrawY(), 480.0f);
    EXPECT_EQ(foe->DrawColor(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(hero->DrawX(), 80.0f);
    EXPECT_FLOAT_EQ(hero->DrawY(), 500.0f);
    EXPECT_EQ(hero->DrawColor(), 0x80FFFFFFu);
    EXPECT_EQ(foe->sprite.m_scaleX, -1.0f);
    // Off screen the picture stands a slide distance beyond its edge.
    ScenarioCharacter out;
    out.x = 100;
    out.direction = -1;
    EXPECT_FLOAT_EQ(out.DrawX(), 500.0f);
}

TEST_F(ScenarioDataTest, PicturesFadeAndReleaseTheirTextures) {
    ScenarioPictureList list;
    int32_t w = 0, h = 0;
    const ManagedHandle t = g_textureManager.LoadFromFile("data/bg.bmp", &w, &h);
    ASSERT_NE(t, 0u);
    list.Add(t, 5);
    for (int i = 0; i < 50; ++i) list.Update();
    EXPECT_EQ(list.pictures.front().alpha, 250);
    list.Update();
    EXPECT_EQ(list.pictures.front().alpha, 255);
    list.SetStepAll(-5);
    for (int i = 0; i < 51; ++i) list.Update();
    ASSERT_EQ(list.pictures.size(), 1u);
    EXPECT_EQ(list.pictures.front().alpha, 0);
    list.Update();
    EXPECT_TRUE(list.pictures.empty());
    EXPECT_EQ(g_textureManager.Get(t), nullptr);  // released
    // A text page fading at -20 from 255 goes on its 13th update.
    list.Add(0, 0).alpha = 255;
    list.SetStepAll(-20);
    for (int i = 0; i < 12; ++i) list.Update();
    EXPECT_EQ(list.pictures.size(), 1u);
    list.Update();
    EXPECT_TRUE(list.pictures.empty());
    // CG fade steps: 255 / frames, at least 1; 0 frames 5; one frame fades
    // in at once.
    const struct {
        int frames;
        int step;
    } kSteps[] = {{300, 1}, {2, 127}, {0, 5}, {1, 255}, {-4, 1}};
    for (const auto& s : kSteps) {
        Load("CG:BLACK,0,0," + std::to_string(s.frames) + "\nA@\n");
        Frame(0);
        ASSERT_FALSE(scene_->cgs.pictures.empty());
        EXPECT_EQ(scene_->cgs.pictures.back().step, s.step) << s.frames;
        EXPECT_EQ(scene_->messageFadeStep, s.step) << s.frames;
    }
}

// Coordinates at the integer limits: the right side's mirror (640 - x) and
// the drop below the screen (y + 480) saturate, a CG's offset (-x) turns
// positive; values in range place as before.
TEST_F(ScenarioDataTest, CoordinatesAtTheIntegerLimitsSaturate) {
    Load(
        "Character:a,-2147483648,2147483647,1,FFFFFF\nCharacter:b,2147483647,-2147483648,0,"
        "FFFFFF\nCharacter:c,2147483647,-2147483648,1,FFFFFF\n"
        "CG:data/bg.bmp,-2147483648,-2147483648,0\nA@\n");
    EXPECT_TRUE(Frame(0));
    EXPECT_EQ(Observe(*scene_),
              "wait msg=A a@2147483647,2147483647 b@2147483647,-2147483168 "
              "c@-2147483007,-2147483168 cg=1");
    ASSERT_EQ(scene_->cgs.pictures.size(), 1u);
    EXPECT_EQ(scene_->cgs.pictures.back().sprite.m_centerX, 2147483648.0f);
    EXPECT_EQ(scene_->cgs.pictures.back().sprite.m_centerY, 2147483648.0f);
}

TEST_F(ScenarioDataTest, BalloonsResizeForTheSameSpeakerAndStayOnScreen) {
    SpeechBalloon& b = scene_->Balloon();
    b.leftWidth = b.rightWidth = 16;
    b.tailWidth = 24;
    b.height = 64;
    Load(
        "Character:hero,100,0,0,FFFFFF\nBalloon:hero,1,0,100\nHello@\nHello again and longer@\n"
        "Balloon:nobody,0,0,0\nBack@\n");
    Frame(0);
    ASSERT_NE(b.Current(), nullptr);
    EXPECT_EQ(b.Current()->delay, 10);  // a new speaker pops in
    EXPECT_FALSE(scene_->windowShown);
    for (int i = 0; i < 10; ++i) Frame(0);
    EXPECT_EQ(b.Current()->delay, 0);
    EXPECT_EQ(b.Current()->textAlpha, 0);
    Frame(0);
    EXPECT_EQ(b.Current()->textAlpha, 30);
    const int32_t before = b.Current()->currentWidth;
    Frame(1);  // the same speaker: the balloon resizes over 6 frames
    ASSERT_NE(b.Current(), nullptr);
    EXPECT_EQ(b.Current()->delay, 0);
    EXPECT_EQ(b.Current()->widthSteps, 6);
    EXPECT_EQ(b.Current()->currentWidth, before);
    for (int i = 0; i < 6; ++i) Frame(0);
    EXPECT_EQ(b.Current()->currentWidth, b.Current()->targetWidth);
    EXPECT_EQ(b.Current()->textAlpha, 0);
    Frame(0);
    EXPECT_EQ(b.Current()->textAlpha, 30);
    // A fighter at the screen's edge keeps the balloon 16 pixels inside and
    // the tail 48 pixels from the left edge.
    g_battleCamera.viewOffsetX = 0;
    g_battleCamera.viewOffsetY = 420;
    g_battleCamera.scale = 1;
    cm_->GetCharacter(0)->x = 0;
    cm_->GetCharacter(0)->y = 0;
    SpeechBalloon::Placement p = b.Place();
    EXPECT_FLOAT_EQ(p.left, 16.0f);
    EXPECT_FLOAT_EQ(p.tailX, 48.0f);
    EXPECT_FLOAT_EQ(p.tailY, 520.0f);
    // Wider than 608: centred.
    TextRenderer r;
    b.Show("x", &r, 1, 0, 0, 100);
    const_cast<SpeechBalloon::Entry*>(b.Current())->currentWidth = 700;
    p = b.Place();
    EXPECT_FLOAT_EQ(p.left, (640.0f - (700 + 32)) / 2);
    // An unknown name sends the text back to the window.
    Frame(1);
    EXPECT_FALSE(b.Active());
    EXPECT_TRUE(scene_->windowShown);
    EXPECT_EQ(scene_->ShownText(), "Hello<br>Hello again and longer<br>Back");
}

TEST_F(ScenarioDataTest, ResultValuesNeverDropBelowZeroAndZeroWinsNoCard) {
    StoryResult& r = scene_->Result();
    r.AddScores(-5, 0, 2);
    EXPECT_EQ(r.values[0], 0);
    EXPECT_EQ(r.values[1], 3);
    EXPECT_EQ(r.values[2], 5);
    r.AddScores(0, -3, -5);
    r.SetItemAppearance(0, 15);
    EXPECT_EQ(r.colors[0], 0xFFFFFFFFu);  // a zero fades in to white
    r.state = 2;
    r.shown = true;
    g_events.clear();
    r.Close();
    EXPECT_EQ(Join(g_events), "");
    EXPECT_EQ(r.state, 3);
}

// The sample scenes: together they use every command, and each stage
// section, ending and quote plays to its end with button 1 pressed now and
// then, without a single complaint in the log.
TEST_F(ScenarioDataTest, SampleScriptsUseEveryCommandAndPlayToTheirEnds) {
    shell_->getCharacterName = [](int32_t id) -> const char* {
        return id == 0 ? "bexla" : nullptr;
    };
    std::set<std::string> used;
    std::vector<std::string> scripts;
    for (const tools::ArchiveEntry& e : tools::SampleScenarioEntries()) {
        fixtures::WriteBytes(e.name, e.data);
        if (e.name.size() < 4 || e.name.compare(e.name.size() - 4, 4, ".txt") != 0) continue;
        // Every fighter's scenes are made by the same writer: Bexla's stand
        // for them all.
        if (e.name.rfind("data/scenario/bexla/", 0) != 0) continue;
        scripts.push_back(e.name);
        std::istringstream in(std::string(e.data.begin(), e.data.end()));
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            const size_t colon = line.find(':');
            used.insert(colon == std::string::npos ? line : line.substr(0, colon));
        }
    }
    for (const char* k :
         {"Label", "Character", "Face",      "Balloon", "Action",       "Object",      "Stage",
          "Bgm",   "PlayBgm",   "StopBgm",   "FadeBgm", "CrossFadeBgm", "PlaySE",      "Background",
          "CG",    "Sleep",     "Next",      "Font",    "Color",        "WindowColor", "WindowPos",
          "Hide",  "Result",    "StaffRoll", "End"})
        EXPECT_TRUE(used.count(k)) << k;
    // The sample's balloon parts: every balloon holds all its lines, which
    // start 28 pixels below its top (two would be 64 pixels of text).
    SpeechBalloon& balloon = scene_->Balloon();
    balloon.LoadParts();
    ASSERT_GT(balloon.height, 0);
    // The ending's last page waits for the staff roll, which lets it go on
    // (here every 300 frames).
    auto playToEnd = [&](const std::string& what, bool staffRoll) {
        SCOPED_TRACE(what);
        int frames = 0, tallestText = 0;
        while (frames < 5000 && Frame(frames % 5 == 4 ? 1 : 0)) {
            ++frames;
            if (staffRoll && frames % 300 == 0) scene_->waiting = false;
            if (const SpeechBalloon::Entry* shown = balloon.Current())
                tallestText = std::max(tallestText, shown->textHeight);
        }
        EXPECT_LE(tallestText + 28, balloon.height);
        EXPECT_LT(frames, 5000);
        EXPECT_FALSE(scene_->ShownText().empty() && frames == 0);
    };
    ASSERT_EQ(scripts.size(), 4u);  // two stages, the ending, the quotes
    for (const std::string& path : scripts) {
        const bool win = path.find("win.txt") != std::string::npos;
        const bool stage = path.find("/00") != std::string::npos;
        const std::vector<std::string> sections =
            win     ? std::vector<std::string>{"common0", "common1", "bexla0", "bexlaR0", "bexlaU0"}
            : stage ? std::vector<std::string>{"",     "Intermission10", "Win",
                                               "Lose", "Timeout",        "Continue"}
                    : std::vector<std::string>{""};
        for (const std::string& label : sections) {
            ASSERT_TRUE(scene_->Load(path.c_str())) << path;
            if (win) {
                scene_->AddCharacter("win", "bexla", 0, 160, 0, 160, 160, 255);
                scene_->AddCharacter("lose", "bexla", 1, 160, 0, 160, 160, 255);
            } else {
                scene_->RunUntilReady();
            }
            if (!label.empty()) {
                ASSERT_TRUE(scene_->JumpToLabel(label.c_str())) << label;
            }
            playToEnd(path + " " + label, path.find("ed.txt") != std::string::npos);
        }
    }
    EXPECT_EQ(Join(scene_->log), "");
}

// After a versus match the battle probes the winner's "win.txt" for its label
// families; when none is found, whether the script is missing or holds no
// such label, the log line names the script it looked in.
TEST_F(ScenarioDataTest, AWinQuoteThatFindsNoLabelNamesItsScriptInTheLog) {
    const std::string other = "Label:other\nElsewhere.@\nEnd:\n";
    fixtures::WriteBytes("data/scenario/hero/win.txt", {other.begin(), other.end()});
    for (const char* path : {"data/scenario/foe/win.txt", "data/scenario/hero/win.txt"}) {
        SCOPED_TRACE(path);
        WinQuoteScenario quote(&input_);
        quote.Load(path);
        quote.AddCharacter("win", "hero", 0, 160.0f, 0.0f, 160, 160, 255);
        quote.AddCharacter("lose", "foe", 1, 160.0f, 0.0f, 160, 160, 255);
        EXPECT_FALSE(quote.JumpToLabel("common0"));
        quote.Update();
        ASSERT_FALSE(quote.data.log.empty());
        for (const std::string& line : quote.data.log)
            EXPECT_EQ(line.rfind(std::string(path) + ": ", 0), 0u) << line;
    }
}

// Drawn: the stand picture at its resting place, the window rectangle over
// it in the script's colour, the page inside it.
TEST_F(ScenarioDataTest, TheSceneDrawsItsCharactersWindowAndText) {
    Load(
        "WindowColor:255,0,0,255\nCharacter:hero,100,0,0,FFFFFF\nFace:hero,smile\n"
        "Hello@\n");
    for (int i = 0; i < 40; ++i) Frame(0);
    ASSERT_EQ(scene_->windowOpening, 40);
    fixtures::ClearBackBuffer(0xFF808080);
    ASSERT_TRUE(g_renderer.BeginScene());
    g_renderer.SetCullMode(1);
    g_renderer.SetAlphaMode(1, 1);
    scene_->Draw();
    g_renderer.EndScene();
    fixtures::BackBuffer back;
    EXPECT_TRUE(fixtures::NearColor(back.Pixel(100, 476), 0xFFFFFF, 4));  // below the window
    EXPECT_TRUE(fixtures::NearColor(back.Pixel(90, 476), 0x808080, 4));   // beside the picture
    EXPECT_TRUE(fixtures::NearColor(back.Pixel(600, 470), 0x0000FF, 4));  // the window
    EXPECT_TRUE(fixtures::NearColor(back.Pixel(300, 200), 0x808080, 4));
    // The text starts 24 pixels right of the window's left edge: bright
    // pixels in the window from x 32 on, none before.
    auto bright = [&](int x0, int x1) {
        int n = 0;
        for (int y = 394; y < 440; ++y)
            for (int x = x0; x < x1; ++x)
                if ((back.Pixel(x, y) & 0xFF00) > 0x8000) ++n;
        return n;
    };
    EXPECT_GT(bright(32, 200), 0);
    EXPECT_EQ(bright(9, 30), 0);
}

// The sample result panel once its rows have come in: the panel picture
// and each row show under the values (a layout keeps its objects with an id
// hidden until asked).
TEST_F(ScenarioDataTest, TheResultPanelDrawsItsPanelRowsAndValues) {
    for (const tools::ArchiveEntry& e : tools::SampleScenarioEntries())
        if (e.name.rfind("data/infoeffect/result/", 0) == 0) fixtures::WriteBytes(e.name, e.data);
    StoryResult& r = scene_->Result();
    r.Load();
    r.Reset();
    r.Show();
    for (int i = 0; i < 120 && r.state != 2; ++i) r.Update();
    ASSERT_EQ(r.state, 2);
    fixtures::ClearBackBuffer(0xFF808080);
    ASSERT_TRUE(g_renderer.BeginScene());
    g_renderer.SetCullMode(1);
    g_renderer.SetAlphaMode(1, 1);
    r.Draw();
    g_renderer.EndScene();
    fixtures::BackBuffer back;
    // The panel's fill (0x203040) just inside its top-left corner, and each
    // row's (0x304860) left of its value.
    EXPECT_TRUE(fixtures::NearColor(back.Pixel(130, 100), 0x203040, 12))
        << std::hex << back.Pixel(130, 100);
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(fixtures::NearColor(back.Pixel(200, 170 + 80 * row), 0x304860, 12))
            << "row " << row << " " << std::hex << back.Pixel(200, 170 + 80 * row);
    // Each value's tile is lit where it stands.
    for (int row = 0; row < 3; ++row)
        EXPECT_GT(back.CountLit(388, 120 + 80 * row, 452, 184 + 80 * row), 0) << "value " << row;
}

}  // namespace
