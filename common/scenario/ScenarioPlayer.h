// The scenario player both games build their story scenes on: script
// commands run once per game frame, with the speakers' stand pictures,
// backgrounds and CG pictures, the message window and its pages, the story
// result panel, picture effects, music requests, waits for the player and
// the replay's sync words. Each game registers its own keyword table (its
// ids and keywords, mapped onto the shared command kinds below), runs its
// own commands (the ones only it has) and reaches its fighters through the
// virtual fighter operations.
//
// Text lines: appended to the page; a last '@' shows the page and waits for
// a button, a last '\' also ends the page, any other line goes on to the
// next. Advance: button 1 pressed this frame or button 3 held. Replays:
// every frame in which input moves the scene on, the result panel closes or
// a fighter's scripted action steps appends the low 16 bits of the battle
// frame counter to the replay; playback moves on only at those frames.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Script.h"
#include "common/battle/ObjectManager.h"
#include "common/battle/SystemEffect.h"
#include "engine/Design.h"
#include "engine/HandleManager.h"
#include "engine/Sprite.h"
#include "engine/TextRenderer.h"
#include "platform/Threads.h"

class CInputManager;

// The command kinds the player runs itself. A game's keyword ids may differ;
// it maps them onto these.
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

// What a scenario reaches of its game: the replay, the music, the stage, the
// system sounds and the result panel's card award and backdrop. A game
// fills one of these; unset entries do nothing (or read as noted).
struct ScenarioHost {
    // 0 none, 1 recording, 2 playing back (unset: none).
    int32_t (*replayState)() = nullptr;
    uint32_t (*battleFrame)() = nullptr;
    // The replay's current match record: append a word; the front word
    // without removing it (false when the record holds none); remove it.
    void (*pushReplayWord)(uint16_t word) = nullptr;
    bool (*peekReplayWord)(uint16_t* word) = nullptr;
    void (*popReplayWord)() = nullptr;
    void (*playBgm)(const char* path) = nullptr;
    void (*stopBgm)() = nullptr;
    void (*setBgmVolume)(int32_t durationMs, int32_t percent) = nullptr;
    void (*crossFadeBgm)(const char* path, int32_t durationMs, bool synced) = nullptr;
    void (*setStage)(int32_t stageId, int32_t fadeFrames) = nullptr;
    void (*playSystemSe)(uint32_t n) = nullptr;
    // One card more for the player (the result panel's award roll).
    void (*awardCard)() = nullptr;
    // The backdrop behind the result panel at an alpha.
    void (*drawResultBackdrop)(uint8_t alpha) = nullptr;
};

// "Character": name, x, y, side (cut to 8 bits), colour RRGGBB (a character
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

    const ScenarioHost* host = nullptr;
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

// The argument classes of the shared commands.
namespace scenario_args {
using Text1 = TCommand1<std::string>;
using Int1 = TCommand1<int32_t>;
using Str2 = TCommand2<std::string, std::string>;
using StrInt = TCommand2<std::string, int32_t>;
using Int2 = TCommand2<int32_t, int32_t>;
using Placed = TCommand4<std::string, int32_t, float, float>;
using StrInt3 = TCommand4<std::string, int32_t, int32_t, int32_t>;
using Bytes4 = TCommand4<uint8_t, uint8_t, uint8_t, uint8_t>;
using CrossFade = TCommand3<std::string, int32_t, bool>;
}  // namespace scenario_args

class ScenarioPlayer {
public:
    // One keyword of a game's table: its id, the kind the player runs it as
    // (the argument class follows the kind) and the keyword ("" for text).
    struct Keyword {
        int32_t id;
        ScenarioCommand kind;
        const char* keyword;
    };

    ScenarioPlayer(const ScenarioHost* host, GlyphTagRules tagRules);
    virtual ~ScenarioPlayer();
    ScenarioPlayer(const ScenarioPlayer&) = delete;
    ScenarioPlayer& operator=(const ScenarioPlayer&) = delete;

    // Keeps the input, opens the half-transparent black window and resets
    // the result panel.
    void Init(CInputManager* input);
    void Clear();
    void Reset();
    // False when the script cannot be read (logged); the scene is reset and
    // the previous commands stay, or go where the game says so.
    bool Load(const char* path);
    // The same over script text in memory (tests, sample checks).
    void LoadFromText(const std::string& text, const char* name = "(text)");
    // Runs the set-up commands up to the first stop or wait. Bounded: a
    // script that ends (or keeps ending) before one is logged, not looped on.
    void RunUntilReady();
    // False, with the cursor at the end, when the label is missing (owners
    // probe for labels, so a miss is not a fault here).
    bool JumpToLabel(const char* label);
    // One frame: 1 while the scene runs, 255 while it ends (the speakers
    // slide out), 0 once it has finished or the script has run out.
    int32_t Step();
    void Draw();
    void SetSpeakerColor(uint8_t r, uint8_t g, uint8_t b);
    void AddCharacter(const std::string& key, const std::string& folder, int32_t slot, int32_t x,
                      int32_t y, uint8_t r, uint8_t g, uint8_t b);
    virtual void ShowMessage(const std::string& text);
    void ClearMessagePage();

    const ScenarioCharacter* FindCharacter(const std::string& name) const;
    const std::map<std::string, std::unique_ptr<ScenarioCharacter>>& Characters() const {
        return characters_;
    }
    const TextStyle& Style() const { return style_; }
    TextRenderer& Renderer() { return renderer_; }
    StoryResult& Result() { return result_; }
    const StoryResult& Result() const { return result_; }
    SystemEffectManager& Effects() { return effects_; }
    const std::string& MessageText() const { return message_; }
    const std::string& ColorTag() const { return colorTag_; }
    const std::string& SpeakerName() const { return speakerName_; }
    // The text last handed to the message window (or the game's own place
    // for it).
    const std::string& ShownText() const { return shownText_; }
    size_t CommandCount() const { return script_.CommandCount(); }

    ScenarioPictureList backgrounds;
    ScenarioPictureList cgs;
    ScenarioPictureList textPages;

    float windowX = 8, windowY = 392;
    int32_t windowWidth = 624;
    int32_t windowOpening = 0;  // 0 closed .. 40 open
    uint32_t windowColor = 0;   // ARGB; 0 no window rectangle
    int32_t speakerSlot = 0;
    bool waiting = false;
    bool windowShown = false;
    bool ended = false;
    bool pageBreakPending = false;
    bool autoAdvance = false;
    int32_t staffRollSignal = 0;
    // Set by the scene that plays the staff roll, while it runs: a page in
    // auto mode with no countdown waits for its word. Without it such a page
    // waits for nothing and the usual advance leaves it.
    bool staffRollRunning = false;
    int32_t sleepCounter = 0;
    int32_t advanceTimer = 0;
    int32_t messageFadeStep = 20;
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
    // Playback waits at most this long for a fighter to load.
    static constexpr int32_t kSlotWaitLimitMs = 30000;

protected:
    enum class SlotState { kReady, kLoading, kFailed };

    // Registers a game's keyword table.
    void RegisterKeywords(const Keyword* table, size_t count);
    // Runs one command; true when it stops the frame.
    virtual bool Execute(CCommandBase* command) = 0;
    // A shared command kind over the command's arguments.
    bool ExecuteShared(ScenarioCommand kind, CCommandBase* command);
    void RunCg(const std::string& file, int32_t x, int32_t y, int32_t step, int32_t blackTextStep,
               const CCommandBase* command);
    // "Font": the face (up to 255 bytes), the height (kept within 1 to 128),
    // the pen's offsets and the line spacing; the character spacing 0.
    void RunFont(const std::string& face, int32_t height, int32_t offsetX, int32_t offsetY,
                 int32_t lineSpacing, const CCommandBase* command);
    // The message style's pen offsets and line spacing (the game's own).
    void SetMessageLayout(int32_t offsetX, int32_t offsetY, int32_t lineSpacing);
    bool SafePath(const std::string& path, const CCommandBase* command);

    // The game's own parts of a reset, a frame's housekeeping and the
    // drawing (between the effects and the message window).
    virtual void ResetOwn() {}
    virtual void UpdateOwn() {}
    virtual void DrawOwn() {}
    // A character was added (or named again) with its folder and side.
    virtual void OnCharacterAdded(const std::string& /*folder*/, int32_t /*slot*/) {}

    // The fighters: whether the side's action waits for its fighter to be
    // ready (served frame by frame); whether the side's fighter is ready for
    // an action (made ready and faced at player 1 on its first readiness,
    // waiting for it when block is set); an action run on it (false when the
    // side has no fighter; *running: it goes on); a sound of its own (false
    // when the side has no fighter).
    virtual bool DefersAction(int8_t slot) const = 0;
    virtual SlotState PrepareSlot(int8_t slot, bool block) = 0;
    virtual bool RunFighterAction(int8_t slot, int32_t action, bool* running) = 0;
    virtual bool PlayFighterSe(int8_t slot, int32_t n) = 0;

    // Text pictures show this many rows of their texture (0: as many as
    // the text needs).
    int32_t textPageHeight_ = 0;
    // "Color:End" closes the colour instead of opening one named "End".
    bool colorEndCloses_ = false;
    // A script that cannot be read leaves the previous commands in place.
    bool keepScriptOnFailedLoad_ = true;

private:
    void ApplyStyle() { renderer_.SetStyle(style_); }
    void RunText(const std::string& line, const CCommandBase* command);
    void RunFace(const std::string& name, const std::string& face, const CCommandBase* command);
    void RunAction(const std::string& name, int32_t actionId, const CCommandBase* command);
    // The running-action step of Step; true when the frame belongs to it.
    bool StepCharacterAction();
    int32_t ReplayState() const;
    uint16_t SyncWord() const;
    // Playback: whether the recorded stream lets the scene move on this
    // frame (its word is removed). A record without words lets it on.
    bool TakeSyncWord();
    void RecordSyncWord();
    bool ButtonAdvance() const;
    // Logs a picture that did not load as missing, unless it is there and
    // only the device to make it on is not.
    void MissingPicture(const std::string& file, const CCommandBase* command);
    // The player's advance this update (the recorded one during playback),
    // recorded while recording.
    bool TakeAdvance();
    ManagedHandle LoadPicture(const std::string& file, const CCommandBase* command, int32_t* width,
                              int32_t* height);

    const ScenarioHost* host_;
    SystemEffectManager effects_;
    CInputManager* input_ = nullptr;
    TextRenderer renderer_;
    TextStyle style_;
    std::map<std::string, std::unique_ptr<ScenarioCharacter>> characters_;
    CScript script_;
    StoryResult result_;
    std::string message_;
    std::string colorTag_;
    std::string speakerName_;
    std::string shownText_;
    std::string name_;
    // Text lines appended since the page last showed.
    bool unshownText_ = false;
    bool noWordsLogged_ = false;
    int32_t labelId_ = kScLabel;  // the game's id of "Label"

protected:
    // For the game's own commands.
    std::map<std::string, std::unique_ptr<ScenarioCharacter>>& CharacterMap() {
        return characters_;
    }
    std::string& SpeakerNameRef() { return speakerName_; }
    void SetShownText(const std::string& text) {
        shownText_ = text;
        unshownText_ = false;
    }
};

// A game's fighters for the scenario player: its character manager, the
// fighter class that plays its own sounds, the manager's slots and the
// global holding the battle's manager (null outside a battle).
template <class M, class E, int32_t Slots, M** Current>
struct ScenarioFightersOf {
    using Manager = M;
    using Ex = E;
    static constexpr int32_t kSlots = Slots;
    static Manager* Get() { return *Current; }
};

// The fighter operations over a game's character manager; Traits is a
// ScenarioFightersOf.
template <class Traits>
class FighterScenarioPlayer : public ScenarioPlayer {
public:
    using ScenarioPlayer::ScenarioPlayer;

protected:
    static auto* Fighter(int8_t slot) {
        auto* cm = Traits::Get();
        return slot >= 0 && slot < Traits::kSlots && cm ? cm->GetCharacter(slot) : nullptr;
    }

    // Ready at once, or loading (waiting in 16 ms steps when block is set,
    // up to the limit), or failed when nothing will fill the slot.
    SlotState PrepareSlot(int8_t slot, bool block) override {
        auto* cm = Traits::Get();
        if (!cm || slot < 0 || slot >= Traits::kSlots) return SlotState::kFailed;
        if (cm->IsSlotReady(slot)) return SlotState::kReady;
        int32_t waited = 0;
        while (!cm->IsReady(slot)) {
            // Nothing queued or building: the slot will never fill.
            if (!cm->IsBusy() || waited >= kSlotWaitLimitMs) return SlotState::kFailed;
            if (!block) return SlotState::kLoading;
            platform::SleepMs(16);
            waited += 16;
        }
        auto* f = cm->GetCharacter(slot);
        if (!f) return SlotState::kFailed;
        f->ResetForRound();
        f->SetOpponent(cm->GetCharacter(0));
        return SlotState::kReady;
    }

    bool RunFighterAction(int8_t slot, int32_t action, bool* running) override {
        auto* f = Fighter(slot);
        if (!f) return false;
        *running = f->RunScriptCommand(action) != 0;
        return true;
    }

    bool PlayFighterSe(int8_t slot, int32_t n) override {
        auto* ex = dynamic_cast<typename Traits::Ex*>(Fighter(slot));
        if (!ex) return false;
        ex->PlayCharacterSe(n);
        return true;
    }
};
