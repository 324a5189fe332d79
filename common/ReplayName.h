// What both games' replay file names share: name parts made harmless before
// they reach a path, paths that never leave the replay folder, the first
// free "_%d" name and the saving that never replaces a file, and the local
// time.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// A name part with no separator, no control character and no ".." left in it
// ('_' in their place); double-byte characters stay whole.
std::string SanitiseReplayNamePart(const std::string& part);

// A relative path below the replay folder made from a template or pattern:
// '\' separators become '/', empty and "." steps drop out. Empty when the
// path is absolute, steps up with "..", or holds a control character.
std::string NormaliseReplayPath(const std::string& path);

// Every occurrence of a placeholder in a template, replaced.
void ReplacePlaceholder(std::string& s, const std::string& from, const std::string& to);
// A number as two digits at least ("%02d").
std::string TwoDigits(int v);

// base + ".rep", else base + "_0.rep", "_1.rep", ...: the first that does not
// exist, letter case aside, from one pass over the folder's names. Empty when
// none is found.
std::string FindFreeReplayName(const std::string& base);
// Writes the bytes to a temporary file beside `path` and, once they are on
// the disk, gives them that name or the first free "_%d" name after it, one
// that does not exist yet: the name never shows a partial file and never
// replaces another replay. The temporaries that replay saves cut short left
// in that folder are removed first, in the one pass over its names that
// finds the free ones. Returns the name used; empty on failure, with the
// reason in `why`.
std::string PublishReplayFile(const std::string& path, const std::vector<uint8_t>& bytes,
                              std::string* why);

// The local time, replaceable by tests.
using ReplayClock = std::tm (*)();
std::tm ReplayLocalTime();
void SetReplayClock(ReplayClock clock);  // null: the system's local time
