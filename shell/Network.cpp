#include "shell/Network.h"

#include "shell/GameState.h"

namespace {

// The fields a match setup carries between peers; sides, input bindings,
// difficulty and the random-choice flags are each side's own.
void CopyPlayer(const PlayerSetup& from, PlayerSetup& to, bool withDeck) {
    to.character = from.character;
    to.palette = from.palette;
    to.controlKind = from.controlKind;
    to.deckSlot = from.deckSlot;
    if (withDeck) to.deck = from.deck;
}

}  // namespace

CNetworkBase::CNetworkBase() : reducedData((GetDataVersion() & 0x10000u) != 0 ? 1u : 0u) {
    for (int i = 0; i < 2; ++i) bindings[i].input = &networkInputs[i];
}

void CNetworkBase::SetMatchSetup(const BattleSetup& setup) {
    BattleSetup copy;
    {
        std::lock_guard<std::mutex> lock(setupLock_);
        matchSetup_.stage = setup.stage;
        matchSetup_.music = setup.music;
        matchSetup_.seed = setup.seed;
        CopyPlayer(setup.players[0], matchSetup_.players[0], true);
        CopyPlayer(setup.players[1], matchSetup_.players[1], false);
        copy = matchSetup_;
    }
    SendMatchSetup(copy);
}

void CNetworkBase::ReceiveMatchSetup(const BattleSetup& received) {
    std::lock_guard<std::mutex> lock(setupLock_);
    matchSetup_.stage = received.stage;
    matchSetup_.music = received.music;
    matchSetup_.seed = received.seed;
    for (int i = 0; i < 2; ++i) CopyPlayer(received.players[i], matchSetup_.players[i], true);
    matchSetupPending_ = true;
}

bool CNetworkBase::GetMatchSetup(BattleSetup& setup) {
    PollMatchSetup();
    std::lock_guard<std::mutex> lock(setupLock_);
    if (!matchSetupPending_) return false;
    setup.stage = matchSetup_.stage;
    setup.music = matchSetup_.music;
    setup.seed = matchSetup_.seed;
    for (int i = 0; i < 2; ++i) CopyPlayer(matchSetup_.players[i], setup.players[i], true);
    matchSetupPending_ = false;
    return true;
}

void CNetworkBase::AttachLocalPlayer(CInputManager* input, InputBinding* profileBinding) {
    localInput = defaultLocalInput = input;
    keySource = profileBinding;
    for (int i = 0; i < 2; ++i) bindings[i].input = &networkInputs[i];
    ResetSession();
}
