// The title's main menu as both games have it: twelve items in one order,
// and the item the cursor starts on when the title comes back.
#pragma once

#include <cstdint>

enum TitleItem : int32_t {
    kItemStory = 0,
    kItemArcade,
    kItemVersusComputer,
    kItemVersus,
    kItemNetwork,
    kItemPractice,
    kItemReplay,
    kItemMusicRoom,
    kItemRecords,
    kItemProfile,
    kItemConfig,
    kItemQuit,
    kTitleItemCount
};

// The item of the last game mode played (both games number their modes
// alike: 0 story ... 8 practice); after a replay's playback, other than a
// spectated match (mode 6), the replay item.
inline int32_t TitleCursorForMode(int32_t gameMode, int32_t replayState) {
    constexpr int32_t kPlayBack = 2, kSpectator = 6;
    if (replayState == kPlayBack && gameMode != kSpectator) return kItemReplay;
    switch (gameMode) {
        case 0: return kItemStory;
        case 1: return kItemArcade;
        case 2: return kItemVersusComputer;
        case 3: return kItemVersus;
        case 4:
        case 5:
        case 6: return kItemNetwork;
        case 7: return kItemRecords;
        case 8: return kItemPractice;
        default: return kItemStory;
    }
}
