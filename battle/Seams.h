// The battle's seams in one place: which entries are empty, and the log of
// them that the start of a battle writes.
#pragma once

#include <vector>

#include "battle/BattleModeSeam.h"
#include "battle/EffectSeam.h"
#include "battle/ShellSeam.h"

// The names of the entries that are null.
std::vector<const char*> EmptyEntries(const BattleShellSeam& seam);
std::vector<const char*> EmptyEntries(const BattleWorldSeam& seam);
std::vector<const char*> EmptyEntries(const FighterSeam& seam);
std::vector<const char*> EmptyEntries(const BattleEffectSeam& seam);
std::vector<const char*> EmptyEntries(const BattleModeSeam& seam);

// Fills the shared objects' seam and weather ids for this game. The entries
// forward to the battle seams at each call, so that whoever swaps an entry
// of those (the tests do) reaches the shared objects too.
void InstallObjectSeam();

// Names the empty entries of the battle seams in the log, each once per
// process. The battle calls it when a match starts, once every owner has
// installed its entries.
void LogEmptyBattleSeams();
