#include "earlier/shell/BattleSetup.h"

#include "common/DeckRules.h"
#include "common/Input.h"
#include "common/LoaderJobs.h"
#include "common/ProfileFile.h"
#include "earlier/shell/Config.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/Network.h"
#include "earlier/shell/PlayerProfile.h"
#include "engine/MathUtil.h"

namespace dorna {

namespace {

BattleSetup g_battleSetup;
int32_t g_gameMode = kModeStory;
int32_t g_replayState = kReplayNone;

std::vector<uint16_t> DeckOf(const ProfileDeck* deck) {
    std::vector<uint16_t> ids;
    if (deck)
        for (int16_t id : *deck) ids.push_back(static_cast<uint16_t>(id));
    return ids;
}

// A profile deck longer than a match deck (a damaged or foreign file) plays
// as the fighter's default deck: the match's replay could not hold it.
std::vector<uint16_t> ProfileDeckFor(int side) {
    const uint32_t character = g_battleSetup.players[side].character;
    const ProfileDeck* deck =
        GetPlayerProfile(side)->GetDeck(static_cast<int32_t>(character), nullptr);
    if (deck && deck->size() > static_cast<size_t>(kDeckSize)) return DefaultDeckFor(character);
    return DeckOf(deck);
}

}  // namespace

std::vector<uint16_t> DefaultDeckFor(uint32_t character) {
    ProfileDeck deck;
    if (character < static_cast<uint32_t>(kCharacterCount))
        LoadDefaultDeckOf(GetCharacterName(static_cast<int32_t>(character)), &deck,
                          CsvRules::kEarlier);
    return DeckOf(&deck);
}

BattleSetup* GetBattleSetup() { return &g_battleSetup; }
int32_t GetGameMode() { return g_gameMode; }
int32_t GetReplayState() { return g_replayState; }
void SetReplayState(int32_t state) { g_replayState = state; }

void SetGameMode(int32_t mode, int32_t replayState) {
    g_replayState = replayState;
    g_gameMode = mode;
    g_battleSetup.players[0].character = 0;
    g_battleSetup.players[1].character = 1;
    g_battleSetup.stage = 0;
    g_battleSetup.randomPick[0] = g_battleSetup.randomPick[1] = 0;
    g_battleSetup.selectFlag = 1;
    ReleasePlayerInput(0);
    ReleasePlayerInput(1);
    // Any device byte with bit 7 set is the keyboard.
    const uint8_t device = GetMenuInputDevice();
    SetPlayerInputDevice(0, (device & 0x80) ? kDeviceByteKeyboard : device);
    if (mode == kModeHost || mode == kModeClient || mode == kModeWatch)
        AttachNetworkPlayers(mode, GetPlayerInput(0));
    StartLoaderJob(2);
}

void PrepareMatch() {
    PlayerSetup& p1 = g_battleSetup.players[0];
    PlayerSetup& p2 = g_battleSetup.players[1];
    p1.side = 0;
    p1.opponentKind = 1;
    p2.side = 1;
    p2.opponentKind = g_gameMode == kModePractice ? 3 : 1;
    if (p1.character == p2.character && p1.palette == p2.palette)
        p2.palette = static_cast<uint8_t>(1 - p1.palette);
    PlayerProfile* profile1 = GetPlayerProfile(0);
    PlayerProfile* profile2 = GetPlayerProfile(1);
    switch (g_gameMode) {
        case kModeArcade:
            p1.deck = ProfileDeckFor(0);
            p1.input = profile1->Slot();
            p2.input = nullptr;
            break;
        case kModeVersusComputer:
        case kModePractice:
            p1.deck = ProfileDeckFor(0);
            p2.deck = DefaultDeckFor(p2.character);
            p1.input = profile1->Slot();
            p2.input = nullptr;
            break;
        case kModeVersus:
            p1.deck = ProfileDeckFor(0);
            p2.deck = ProfileDeckFor(1);
            p1.input = profile1->Slot();
            p2.input = profile2->Slot();
            break;
        case kModeHost:
        case kModeClient:
            if (g_gameMode == kModeHost) p1.deck = ProfileDeckFor(0);
            if (Network* n = GetNetwork()) {
                p1.input = &n->slots[0];
                p2.input = &n->slots[1];
            }
            break;
        default: break;
    }
    const int32_t mode = g_gameMode;
    if ((mode >= kModeArcade && mode <= kModeClient) || mode == kModePractice)
        profile1->SetInputDevice(GetPlayerInputDevice(0));
    // The match sends the profile's keys.
    if (mode == kModeHost || mode == kModeClient) SetNetworkLocalInput(profile1->Slot()->manager);
    if (mode == kModeVersus) {
        const bool keyboardAlone = GetPlayerInputDevice(0) == kDeviceByteKeyboard &&
                                   GetPlayerInputDevice(1) == kDeviceByteNone;
        profile2->SetInputDevice(keyboardAlone ? kDeviceByteKeyboard : GetPlayerInputDevice(1));
        // Two players on one keyboard with the same keys would move
        // together: player 2 takes side 2's default keys for the match (the
        // profile keeps its own; the key configuration can tell them apart).
        if (GetPlayerInputDevice(0) == kDeviceByteKeyboard &&
            profile2->device == kDeviceByteKeyboard &&
            SameKeys(profile1->keyboard, profile2->keyboard))
            profile2->input.SetKeyConfig(DefaultKeyboardKeys(1));
    }
    g_battleSetup.seed = RandomUInt32();
    g_battleSetup.level = static_cast<int32_t>(GetConfig()->difficulty);
}

void PrepareStoryMatch() {
    PlayerSetup& p1 = g_battleSetup.players[0];
    PlayerSetup& p2 = g_battleSetup.players[1];
    p2.side = 1;
    p1.opponentKind = 1;
    p1.side = 0;
    p2.opponentKind = 2;
    p1.palette = p2.palette = 0;
    p1.deck = ProfileDeckFor(0);
    PlayerProfile* profile1 = GetPlayerProfile(0);
    profile1->SetInputDevice(GetPlayerInputDevice(0));
    p1.input = profile1->Slot();
    p2.input = nullptr;
    g_battleSetup.seed = RandomUInt32();
    g_battleSetup.stage = 0;
    g_battleSetup.music = 0;
}

}  // namespace dorna
