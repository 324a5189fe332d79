// The replay texts of both games' menus (the browser's and the battle
// menus' save messages), the same in both games.
#pragma once

#include <string>

enum ReplayMenuTextId {
    kReplayDeleteQuestion,
    kReplayDeleted,
    kReplayDeleteFailed,
    kReplayCannotPlay,
    kReplaySavedMessage,
    kReplayNotSavedMessage
};

// The text in the games' code page, converted once.
const std::string& ReplayMenuText(ReplayMenuTextId id);
