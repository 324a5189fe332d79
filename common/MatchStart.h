// The loading scene's last step in both games: a match loaded by loader job
// 3 is played only when it can start.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/LoaderJobs.h"
#include "engine/Scene.h"

// What keeps a loaded match from being played, for the log; "" when
// nothing does. Without its fighters' frames (their pattern files missing or
// refused) or the HUD's gauges the match would run on a black screen. A
// manager not made, or a fighter not built (logged as the match loads), is
// the battle scene's to leave, for the title.
template <class Manager, class Hud>
std::string MatchStartFault(const Manager* m, const Hud* hud) {
    if (!m || !m->fighters[0] || !m->fighters[1]) return "";
    for (int side = 0; side < 2; ++side)
        if (!m->fighters[side]->ownPatternsRead)
            return "side " + std::to_string(side + 1) + "'s fighter has no pattern data";
    if (!hud) return "the HUD was not made";
    for (const auto* layout : {&hud->upper, &hud->lower})
        if (!layout->LastError().empty()) return "the HUD: " + layout->LastError();
    return "";
}

// The player's line for a match that cannot start (UTF-8).
inline constexpr char kMatchCannotStartText[] = "対戦に必要なデータを読み込めません";

// The scene after the load: the battle, or for a match that cannot start
// `leaveScene` (where a finished match goes), the match unloaded as the
// battle scene would have (loader job 5) and the player told through
// `notice` (the game's notice over the next scene, given the UTF-8 text).
template <class Manager, class Hud, class Notice>
int32_t SceneAfterMatchLoad(const Manager* m, const Hud* hud, int32_t leaveScene, Notice notice) {
    const std::string fault = MatchStartFault(m, hud);
    if (fault.empty()) return kSceneBattle;
    std::fprintf(stderr, "battle: the match cannot start: %s\n", fault.c_str());
    StartLoaderJob(5);
    notice(kMatchCannotStartText);
    return leaveScene;
}
