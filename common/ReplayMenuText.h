// The replay browser's own texts, the same in both games.
#pragma once

#include <string>

enum ReplayMenuTextId {
    kReplayDeleteQuestion,
    kReplayDeleted,
    kReplayDeleteFailed,
    kReplayCannotPlay
};

// The text in the games' code page, converted once.
const std::string& ReplayMenuText(ReplayMenuTextId id);
