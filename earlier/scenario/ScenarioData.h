// The earlier game's scenario player: its keyword table (ids 0 to 22; no
// balloon and no window position, the window's colour under "Window") over
// the shared player, and its fighters (sides 0 and 1 act at once, any other
// side once its fighter is ready).
//
// Script (one command a line; "Keyword:arguments", ',' between arguments):
//   text line        appended to the page; a last '@' shows the page and
//                    waits for a button, a last '\' also ends the page
//   Label:name       "Start" stops the set-up run; labels are jump targets
//   Character:name,x,y,side,RRGGBB    Face:name,face    Action:name,n
//   Object:file,kind,x,y    Stage:id,frames    Background:file
//   CG:file,x,y      ("BLACK" a black screen)
//   Bgm|PlayBgm:file  StopBgm:  FadeBgm:ms,percent  PlaySE:name,n
//   CrossFadeBgm:file,ms,keep    Sleep:n    Next:n
//   Font:face,size,a,b    Color:RRGGBB    Window:a,r,g,b    Hide:0|1
//   Result:  StaffRoll:  End:
#pragma once

#include <cstdint>

#include "common/scenario/ScenarioPlayer.h"
#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/CharacterManager.h"

namespace dorna {

enum EarlierScenarioCommand : int32_t {
    kEsLabel = 0,
    kEsText = 1,
    kEsCharacter = 2,
    kEsFace = 3,
    kEsAction = 4,
    kEsObject = 5,
    kEsStage = 6,
    kEsBackground = 7,
    kEsCg = 8,
    kEsBgm = 9,
    kEsStopBgm = 10,
    kEsFadeBgm = 11,
    kEsPlaySe = 12,
    kEsCrossFadeBgm = 13,
    kEsSleep = 14,
    kEsNext = 15,
    kEsFont = 16,
    kEsColor = 17,
    kEsWindow = 18,
    kEsHide = 19,
    kEsResult = 20,
    kEsStaffRoll = 21,
    kEsEnd = 22,
    kEsCommandCount = 23,
};

// The game's reach for its scenarios: the shell fills the music, replay and
// backdrop entries at its wiring point; InstallScenario the battle's.
extern ScenarioHost g_scenarioHost;

using ScenarioFighters =
    ScenarioFightersOf<CharacterManager, CharacterEx, kCharacterSlots, &g_characterManager>;

class CScenarioData : public FighterScenarioPlayer<ScenarioFighters> {
public:
    CScenarioData();
    ~CScenarioData() override;

    // 1 while the scene runs, 255 while it ends, 0 once it has finished.
    uint8_t Update() { return static_cast<uint8_t>(Step()); }

protected:
    bool Execute(CCommandBase* command) override;
    bool DefersAction(int8_t slot) const override { return slot != 0 && slot != 1; }
};

// The battle's entries of g_scenarioHost (battle frame, stage, system
// sounds, the card award count).
void InstallScenario();

}  // namespace dorna
