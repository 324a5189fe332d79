// Fighter names read from data (story tables, scenario scripts) name their
// fighter whatever their letter case: the tables' authors write them as they
// like, and a stage whose opponent a lookup misses is fought but never
// recorded.
#pragma once

#include <cstdint>

// The name of the fighter with an id; null or empty where the id has none.
using FighterNameOfId = const char* (*)(int32_t id);

// Equal but for the case of ASCII letters; false when either is null.
bool SameFighterName(const char* a, const char* b);

// The id in [0, idCount) whose name is the text (SameFighterName); -1 when
// none, or when the text is null or empty.
int32_t FindFighterIdByName(const char* text, int32_t idCount, FighterNameOfId nameOf);

// As FindFighterIdByName, but 0 where no fighter has the name: the story
// plan's lookup, which checks the name back itself.
int32_t FighterIdByNameOrZero(const char* text, int32_t idCount, FighterNameOfId nameOf);
