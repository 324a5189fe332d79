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
#include <string>

#include "battle/CharacterEx.h"
#include "battle/CharacterManager.h"
#include "battle/CharacterSetup.h"
#include "common/scenario/ScenarioPlayer.h"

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

using ScenarioFighters =
    ScenarioFightersOf<CharacterManager, CharacterEx, kCharacterSlots, &g_characterManager>;

// The later game's scenario player: its keyword table, the balloon, the
// extra fighters of slots 2 and 3 and its fighters' actions and sounds.
class CScenarioData : public FighterScenarioPlayer<ScenarioFighters> {
public:
    CScenarioData();
    ~CScenarioData() override;

    // One frame; false once the script has run out or "End" has finished.
    bool Update() { return Step() != 0; }
    void ShowMessage(const std::string& text) override;

    SpeechBalloon& Balloon() { return balloon_; }
    const SpeechBalloon& Balloon() const { return balloon_; }

    int32_t balloonType = 0;
    float balloonX = 0, balloonY = 0;
    PlayerSetup extraSetup;

protected:
    bool Execute(CCommandBase* command) override;
    void ResetOwn() override;
    void UpdateOwn() override { balloon_.Update(); }
    void DrawOwn() override { balloon_.Draw(); }
    void OnCharacterAdded(const std::string& folder, int32_t slot) override;
    bool DefersAction(int8_t slot) const override { return slot == 2 || slot == 3; }

private:
    SpeechBalloon balloon_;
};
