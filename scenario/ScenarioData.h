// Scenario scenes: the story's scripted conversations around its fights, the
// story ending and the winner's quote after a match. A scenario script is
// played one command at a time, once per game frame; the scene shows the
// speakers' stand pictures, backgrounds and CG pictures, the message window
// or a speech balloon over a fighter, the story result panel and picture
// effects, plays music and sounds, and asks the fighters for scripted
// actions.
//
// Script (one command a line; "Keyword:arguments", ',' between arguments):
//   text line        appended to the page; a last '@' shows the page and
//                    waits for a button, a last '\' also ends the page;
//                    a line with an unknown keyword is text too
//   Label:name       "Start" stops the set-up run; labels are jump targets
//   Character:name,x,y,slot,RRGGBB     a speaker (slot 0/1 the fighters,
//                    2/3 extra fighters, 3 and up load one; others none)
//   Face:name,face   stand picture data/character/<name>/stand/<face>.bmp
//                    (empty: the speaker slides out); makes it the speaker
//   Balloon:name,type,x,y      text in a balloon over the name's fighter
//                    (unknown name: back to the message window)
//   Action:name,id   a scripted fighter action; the scene waits for it
//   Object:file,kind,x,y       a picture effect
//   Stage:id,frames  Bgm|PlayBgm:file  StopBgm:  FadeBgm:ms,percent
//   CrossFadeBgm:file,ms,synced        PlaySE:name,n (no such name: system)
//   Background:file  CG:file,x,y,frames ("BLACK" a black screen)
//   Sleep:frames     Next:frames (auto-advance from now on)
//   Font:face,height,top,spacing       Color:RRGGBB|End
//   WindowColor:a,r,g,b        WindowPos:x,y     Hide:0|1
//   Result:  StaffRoll:  End:   (a keyword always needs its ':', or the
//                    line is text; empty arguments are skipped, so "CG:"
//                    alone fades the CGs out)
//
// Replays: every frame in which input moves the scene on, the result panel
// closes or a fighter's scripted action steps appends the low 16 bits of the
// battle frame counter to the replay; playback moves on only at those
// frames.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterSetup.h"
#include "battle/SystemEffect.h"
#include "common/Script.h"
#include "common/battle/ObjectManager.h"
#include "engine/Design.h"
#include "engine/HandleManager.h"
#include "engine/Sprite.h"
#include "engine/TextRenderer.h"

class CInputManager;

enum ScenarioCommand : int32_t {
    kScLabel = 0,
    kScText = 1,
    kScCharacter = 2,
    kScFace = 3,
    kScBalloon = 4,
    kScAction = 5,
    kScObject = 6,
    kScStage = 7,
    kScBackground = 8,
    kScCg = 9,
    kScBgm = 10,
    kScStopBgm = 12,
    kScFadeBgm = 14,
    kScPlaySe = 15,
    kScCrossFadeBgm = 16,
    kScSleep = 17,
    kScNext = 18,
    kScFont = 19,
    kScColor = 20,
    kScWindowColor = 21,
    kScWindowPos = 22,
    kScHide = 23,
    kScResult = 24,
    kScStaffRoll = 25,
    kScEnd = 26,
};

// "Character": name, x, y, slot (cut to 8 bits), colour RRGGBB (a character
// that is no hexadecimal digit counts as 0).
class CComCharacter : public CCommandBase {
public:
    void Parse(char* text) override;

    std::string name;
    int32_t x = 0;
    int32_t y = 0;
    int8_t slot = 0;
    uint8_t red = 0, green = 0, blue = 0;
};

// A speaker's stand picture: it slides in from its own screen edge and steps
// back while another character speaks.
class ScenarioCharacter {
public:
    ScenarioCharacter() = default;
    ~ScenarioCharacter();
    ScenarioCharacter(const ScenarioCharacter&) = delete;
    ScenarioCharacter& operator=(const ScenarioCharacter&) = delete;

    void Update();
    void Draw();
    // Where Draw puts the picture's bottom centre, and its colour.
    float DrawX() const;
    float DrawY() const;
    uint32_t DrawColor() const { return speaking ? 0xFFFFFFFFu : 0x80FFFFFFu; }
    void ReleaseTexture();

    ManagedHandle texture = 0;
    CSprite sprite;
    std::string folder;
    uint8_t red = 0, green = 0, blue = 0;
    int32_t x = 0, y = 0;
    int32_t slideDistance = 400;
    int32_t inactiveOffset = 0;  // 0..20
    int32_t slideCounter = 30;   // 0 fully in, 30 fully out
    int32_t actionId = 0;
    int8_t slot = 0;
    int8_t direction = 1;  // +1 left side, -1 mirrored right side
    bool shown = false;
    bool speaking = false;
    bool actionRunning = false;
    bool onScreen = false;
};

// A full-screen picture or a text page that fades in, holds and fades out;
// texture 0 is a plain black picture.
struct ScenarioPicture {
    ManagedHandle texture = 0;
    CSprite sprite;
    uint8_t alpha = 0;
    // Positive fades in, negative out, 0 holds. Wider than a byte so that a
    // one-frame fade (255) stays a fade in.
    int16_t step = 0;
};

class ScenarioPictureList {
public:
    ScenarioPictureList() = default;
    ~ScenarioPictureList() { Clear(); }
    ScenarioPictureList(const ScenarioPictureList&) = delete;
    ScenarioPictureList& operator=(const ScenarioPictureList&) = delete;

    // A faded-out picture is removed and its texture released.
    void Update();
    void Clear();
    ScenarioPicture& Add(ManagedHandle texture, int16_t step);
    void RemoveAllButNewest();
    void SetStepAll(int16_t step);
    // Each picture at (x, y) with the scales.
    void Draw(float x, float y, float scaleX, float scaleY);

    std::list<ScenarioPicture> pictures;
};

// The balloon that carries a speaker's text over a fighter on the stage.
class SpeechBalloon {
public:
    struct Entry {
        ManagedHandle textTexture = 0;
        CSprite textSprite;
        int32_t type = 0;  // 1 first tail, 2 second tail, other values none
        int32_t delay = 0;
        int32_t widthSteps = 0;
        int32_t slot = 0;
        int32_t textWidth = 0, textHeight = 0;
        float x = 0, y = 0;
        uint8_t textAlpha = 0;
        int32_t targetWidth = 0;
        int32_t currentWidth = 0;
    };
    // Where DrawBalloon puts the balloon this frame.
    struct Placement {
        float tailX = 0, tailY = 0;
        float left = 0;
        float width = 0;
        float scale = 0;
        float textX = 0, textY = 0;
    };

    SpeechBalloon() = default;
    ~SpeechBalloon();
    SpeechBalloon(const SpeechBalloon&) = delete;
    SpeechBalloon& operator=(const SpeechBalloon&) = delete;

    void LoadParts();
    void ReleaseParts();
    void Show(const char* text, TextRenderer* renderer, int32_t type, int32_t slot, float x,
              float y);
    void Update();
    void Draw();
    void Clear();
    bool Active() const { return !balloons_.empty(); }
    const Entry* Current() const { return balloons_.empty() ? nullptr : &balloons_.back(); }
    Placement Place() const;

    // Part widths and the middle's height (H); set by LoadParts, or by tests.
    int32_t leftWidth = 0, rightWidth = 0, tailWidth = 0, height = 0;

private:
    void DrawBalloon();

    ManagedHandle parts_[5] = {};  // left, right, middle, first tail, second tail
    CSprite sprites_[5];
    std::list<Entry> balloons_;
};

// The story result panel: three values that stamp in, then wait for the
// player; closing it rolls a card award per value.
class StoryResult {
public:
    StoryResult() = default;
    ~StoryResult();
    StoryResult(const StoryResult&) = delete;
    StoryResult& operator=(const StoryResult&) = delete;

    void Load();
    void Reset();
    void Hide();
    void Show() { shown = true; }
    void AddScores(int32_t a, int32_t b, int32_t c);
    // True while shown.
    bool Update();
    void SetItemAppearance(int32_t item, int32_t t);
    void Close();
    void Draw();

    bool shown = false;
    uint8_t state = 0;  // 0 fading in, 1 items entering, 2 waiting, 3 leaving
    int32_t frame = 0;
    int32_t values[3] = {3, 3, 3};
    uint32_t colors[3] = {};
    float scales[3] = {1, 1, 1};
    float itemX[3] = {640, 640, 640};
    uint8_t alpha = 0;

private:
    CDesignBase layout_;
    ManagedHandle tileTexture_ = 0;
    CTile tile_;
    int32_t tileColumns_ = 0;
    float valueX_[3] = {};
    float valueY_[3] = {};
};

using SystemEffectManager = TObjectManagerBase<SystemEffectObject, SystemEffectObjectBase>;

class CScenarioData {
public:
    CScenarioData();
    ~CScenarioData();
    CScenarioData(const CScenarioData&) = delete;
    CScenarioData& operator=(const CScenarioData&) = delete;

    void Init(CInputManager* input);
    void Clear();
    void Reset();
    // False when the script cannot be read (logged); the scene is reset and
    // the previous commands stay.
    bool Load(const char* path);
    // The same over script text in memory (tests, sample checks).
    void LoadFromText(const std::string& text, const char* name = "(text)");
    // Runs the set-up commands up to the first stop or wait. Bounded: a
    // script that ends (or keeps ending) before one is logged, not looped on.
    void RunUntilReady();
    // False, with the cursor at the end, when the label is missing (owners
    // probe for labels, so a miss is not a fault here).
    bool JumpToLabel(const char* label);
    // One frame; false once the script has run out or "End" has finished.
    bool Update();
    void Draw();
    void SetSpeakerColor(uint8_t r, uint8_t g, uint8_t b);
    void AddCharacter(const std::string& key, const std::string& folder, int32_t slot, int32_t x,
                      int32_t y, uint8_t r, uint8_t g, uint8_t b);
    void ShowMessage(const std::string& text);
    void ClearMessagePage();

    const ScenarioCharacter* FindCharacter(const std::string& name) const;
    const std::map<std::string, std::unique_ptr<ScenarioCharacter>>& Characters() const {
        return characters_;
    }
    const TextStyle& Style() const { return style_; }
    TextRenderer& Renderer() { return renderer_; }
    StoryResult& Result() { return result_; }
    const StoryResult& Result() const { return result_; }
    SpeechBalloon& Balloon() { return balloon_; }
    const SpeechBalloon& Balloon() const { return balloon_; }
    SystemEffectManager& Effects() { return effects_; }
    const std::string& MessageText() const { return message_; }
    const std::string& ColorTag() const { return colorTag_; }
    const std::string& SpeakerName() const { return speakerName_; }
    // The text last handed to the message window or the balloon.
    const std::string& ShownText() const { return shownText_; }

    ScenarioPictureList backgrounds;
    ScenarioPictureList cgs;
    ScenarioPictureList textPages;

    float windowX = 8, windowY = 392;
    int32_t windowWidth = 624;
    int32_t windowOpening = 0;  // 0 closed .. 40 open
    uint32_t windowColor = 0;   // ARGB; 0 no window rectangle
    int32_t balloonType = 0;
    float balloonX = 0, balloonY = 0;
    int32_t speakerSlot = 0;
    bool waiting = false;
    bool windowShown = false;
    bool ended = false;
    bool pageBreakPending = false;
    bool autoAdvance = false;
    int32_t staffRollSignal = 0;
    int32_t sleepCounter = 0;
    int32_t advanceTimer = 0;
    int32_t messageFadeStep = 20;
    PlayerSetup extraSetup;
    // Script problems, one line each ("name:line: what"), also on stderr.
    std::vector<std::string> log;
    void Problem(const CCommandBase* command, const std::string& what);
    // The same for a script other than the one in force (one that failed to
    // load, say).
    void ProblemIn(const std::string& script, const CCommandBase* command, const std::string& what);

    // Bounds on what one script can ask for.
    static constexpr size_t kMaxLineBytes = 512;
    static constexpr size_t kMaxPageBytes = 4096;
    static constexpr int32_t kRunUntilReadyLimit = 10000;
    // Playback waits at most this long for the extra fighter to load.
    static constexpr int32_t kSlotWaitLimitMs = 30000;

private:
    void RegisterCommands();
    void ApplyStyle() { renderer_.SetStyle(style_); }
    // Runs one command; true when it stops the frame.
    bool Execute(CCommandBase* command);
    void RunText(const std::string& line, const CCommandBase* command);
    void RunFace(const std::string& name, const std::string& face, const CCommandBase* command);
    void RunAction(const std::string& name, int32_t actionId, const CCommandBase* command);
    void RunCg(const std::string& file, int32_t x, int32_t y, int32_t frames,
               const CCommandBase* command);
    // The running-action step of Update; true when the frame belongs to it.
    bool StepCharacterAction();
    // Playback: whether the recorded stream lets the scene move on this
    // frame (its word is removed). A record without words lets it on.
    bool TakeSyncWord();
    void RecordSyncWord();
    bool ButtonAdvance() const;
    // Whether the slot's fighter is ready for its action (made ready and
    // faced at player 1 on its first readiness); false when it never loads.
    bool PrepareSlot(ScenarioCharacter& character, bool block, bool* failed);
    ManagedHandle LoadPicture(const std::string& file, const CCommandBase* command, int32_t* width,
                              int32_t* height);
    bool SafePath(const std::string& path, const CCommandBase* command);

    SystemEffectManager effects_;
    CInputManager* input_ = nullptr;
    TextRenderer renderer_;
    TextStyle style_;
    std::map<std::string, std::unique_ptr<ScenarioCharacter>> characters_;
    CScript script_;
    StoryResult result_;
    SpeechBalloon balloon_;
    std::string message_;
    std::string colorTag_;
    std::string speakerName_;
    std::string shownText_;
    std::string name_;
    // Text lines appended since the page last showed.
    bool unshownText_ = false;
    bool noWordsLogged_ = false;
};
