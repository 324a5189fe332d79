// The earlier game's game-wide network object: made by the connect menu,
// attached to the local player when a network mode is chosen, driven by the
// network scenes, deleted whenever the title comes back or the game ends.
// The session's services come from here: the local player's input word, the
// profile's decks, the replay recorder, the "savereplay" setting, the host's
// unlock word and the tables a peer's setup is checked against.
#pragma once

#include <cstdint>

#include "earlier/netplay/Network.h"
#include "engine/HandleManager.h"

class CInputManager;

namespace dorna {

// The object, or null when offline.
Network* GetNetwork();
// A new host's or client's object in place of any old one; null when the
// object could not be made.
Network* CreateNetwork(bool host);
// Closes the transport, releases the name textures and deletes the object.
void DeleteNetwork();

// The local input: whose word this side sends. A match sends the profile's
// manager; the network selects go back to the device manager the mode was
// chosen with.
CInputManager* GetNetworkLocalInput();
void SetNetworkLocalInput(CInputManager* input);
void RestoreNetworkLocalInput();
// The part of choosing a game mode for the network modes (4 to 6): the
// local player on the device manager, the session reset and, when playing,
// both players' input managers the network's.
void AttachNetworkPlayers(int32_t mode, CInputManager* device);
// The players' rendered names (0 the host, 1 the client); 0 when offline.
ManagedHandle GetNetworkNameTexture(int side);

// The network's entries of the seams of the title, the selects, the menus
// (whose networkExists the battle managers also read) and the score data,
// and the connect menu's maker.
void InstallNetwork();
// The score data's gate (part of InstallNetwork): the records count in story
// mode only, never while a replay plays back or a network session exists.
void InstallScoreGate();

}  // namespace dorna
