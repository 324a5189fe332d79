#include "shell/BattleSetup.h"

#include <algorithm>

#include "engine/MathUtil.h"
#include "shell/Cards.h"
#include "shell/Config.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Network.h"
#include "shell/PlayerProfile.h"

namespace {

constexpr int32_t kSpecialStageFighter = 6;
constexpr int16_t kSpecialStageCard = 6;
constexpr int8_t kSpecialStages[3] = {14, 16, 34};

bool NeedsSpecialStage(const PlayerSetup& p) {
    return p.character == kSpecialStageFighter &&
           std::find(p.deck.begin(), p.deck.end(), kSpecialStageCard) != p.deck.end();
}

void TakeProfileDeck(PlayerProfile* profile, PlayerSetup& player) {
    profile->GetDeck(&player.deck, player.character, player.deckSlot);
}

}  // namespace

void PrepareMatch() {
    BattleSetup& s = *GetBattleSetup();
    PlayerSetup& p1 = s.players[0];
    PlayerSetup& p2 = s.players[1];
    PlayerProfile* profile1 = GetPlayerProfile(0);
    PlayerProfile* profile2 = GetPlayerProfile(1);
    const int32_t mode = GetGameMode();
    const uint8_t device1 = GetPlayerInputDevice(0);
    const uint8_t device2 = GetPlayerInputDevice(1);

    p1.side = 0;
    p2.side = 1;
    p1.controlKind = kControlComputer;
    p2.controlKind = mode == kModePractice ? kControlPracticeDummy : kControlComputer;

    switch (mode) {
        case kModeArcade:
        case kModeVersusComputer:
        case kModePractice:
            TakeProfileDeck(profile1, p1);
            if (mode == kModeVersusComputer) LoadDefaultDeck(&p2.deck, p2.character);
            if (mode == kModePractice) TakeProfileDeck(profile1, p2);
            profile1->SetInputDevice(device1);
            p1.input = profile1->Binding();
            p2.input = nullptr;
            break;
        case kModeVersus:
            TakeProfileDeck(profile1, p1);
            TakeProfileDeck(profile2, p2);
            profile1->SetInputDevice(device1);
            // One keyboard serves both when player 2 has no device.
            profile2->SetInputDevice(device1 == kDeviceByteKeyboard && device2 == kDeviceByteNone
                                         ? kDeviceByteKeyboard
                                         : device2);
            // Two players on one keyboard with the same keys would move
            // together: player 2 takes side 2's defaults for the match (the
            // profile keeps its keys; the key configuration can tell them apart).
            if (device1 == kDeviceByteKeyboard &&
                profile2->GetInputDevice() == kDeviceByteKeyboard &&
                SameKeys(profile1->keyboard, profile2->keyboard))
                profile2->Input()->SetKeyConfig(DefaultKeyboardKeys(1));
            p1.input = profile1->Binding();
            p2.input = profile2->Binding();
            break;
        case kModeNetworkHost:
        case kModeNetworkClient:
            if (mode == kModeNetworkHost) TakeProfileDeck(profile1, p1);
            profile1->SetInputDevice(device1);
            if (CNetworkBase* network = GetNetwork()) {
                network->localInput = profile1->Input();
                p1.input = &network->bindings[0];
                p2.input = &network->bindings[1];
            }
            break;
        default:  // spectator, story battle, story: as they stand
            break;
    }

    s.seed = RandomUInt32();
    s.difficulty = static_cast<int32_t>(GetConfig()->difficulty);

    if (NeedsSpecialStage(p1) || NeedsSpecialStage(p2)) {
        const int8_t stage = s.stage;
        if (stage != 14 && stage != 16 && stage != 34) {
            // RandomInt(3) can return 3 for the topmost words.
            s.stage = kSpecialStages[std::min<uint32_t>(RandomInt(3), 2)];
        }
    }
}

void PrepareStoryMatch() {
    BattleSetup& s = *GetBattleSetup();
    PlayerSetup& p1 = s.players[0];
    PlayerSetup& p2 = s.players[1];
    PlayerProfile* profile1 = GetPlayerProfile(0);

    p2.side = 1;
    p1.side = 0;
    p1.controlKind = kControlComputer;
    p2.controlKind = kControlStoryCards;
    p1.palette = p2.palette = 0;
    TakeProfileDeck(profile1, p1);
    profile1->SetInputDevice(GetPlayerInputDevice(0));
    p1.input = profile1->Binding();
    p2.input = nullptr;
    s.seed = RandomUInt32();
    s.stage = 0;
    s.music = 0;
}

void ResolvePaletteClash(BattleSetup& setup) {
    PlayerSetup& p1 = setup.players[0];
    PlayerSetup& p2 = setup.players[1];
    if (p1.character != p2.character || p1.palette != p2.palette) return;
    if (setup.randomCharacter[0] && !setup.randomCharacter[1])
        p1.palette = 1;
    else
        p2.palette = 1;
}
