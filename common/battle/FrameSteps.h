// The frame pieces both games' battle managers build their state steps from
// (BattleSteps.h): fighters' updates, the world step, the frame's end, input
// release and the back layers. M is a manager with `fighters`, `roundStartFlag`
// and UpdateWorld; what one game adds comes in as callables.
#pragma once

#include <cstdint>

#include "common/battle/BattleCamera.h"
#include "engine/Renderer.h"

namespace battle_steps {

template <class CharacterManager>
void UpdateFighters(CharacterManager* cm) {
    if (cm) cm->UpdateCharacters();
}

template <class CharacterManager>
void PostUpdateFighters(CharacterManager* cm) {
    if (cm) cm->PostUpdateCharacters();
}

// The end of every state step: world step, round-start flag cleared, the
// HUD (`stepHud()`), camera.
template <class M, class StepHud>
void FinishFrame(M& m, StepHud stepHud) {
    m.UpdateWorld();
    m.roundStartFlag = 0;
    stepHud();
    g_battleCamera.ComputeTarget();
    g_battleCamera.Update();
}

// The world step: a fighter's spell background darkens the stage, then the
// game's practice step (`practice()`), the effects, the stage and the frame
// counter.
template <class M, class Stage, class Effects, class Practice>
void StepWorld(M& m, Stage* stage, Effects* effects, uint32_t& battleFrame, Practice practice) {
    if (stage) {
        for (auto* f : m.fighters)
            if (f && f->spellBackgroundTimer != 0) stage->overlayRequest = -10;
    }
    practice();
    if (effects) effects->Update();
    if (stage) stage->Update();
    ++battleFrame;
}

// Buttons 1, 2, 3 and 6 released (and their buffered presses dropped) for
// both fighters; `alsoRelease(fighter, button)` clears what else the game
// keeps per button, `clearCommands(fighter)` the recognised commands.
template <class M, class AlsoRelease, class ClearCommands>
void ReleaseAttackButtons(M& m, AlsoRelease alsoRelease, ClearCommands clearCommands) {
    static constexpr int kButtons[] = {0, 1, 2, 5};
    for (auto* f : m.fighters) {
        if (!f) continue;
        for (int b : kButtons) {
            f->buttons[b] = 0;
            alsoRelease(*f, b);
            f->bufferedInput.pressed[b] = 0;
        }
        clearCommands(*f);
    }
}

// The layers under the fighters: the stage's back layer, the shadows
// (filtered), the stage's middle layer.
template <class Stage, class CharacterManager>
void DrawBackLayers(CRenderer& r, Stage* stage, CharacterManager* cm) {
    if (stage) stage->DrawBackLayer();
    r.SetBlendMode(1);
    r.SetTextureFilter(2);
    if (cm) cm->DrawShadows();
    r.SetTextureFilter(1);
    if (stage) stage->DrawMiddleLayer();
}

}  // namespace battle_steps
