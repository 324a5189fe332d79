// The game's network session: the shell's session object backed by the
// netplay session (host, client or spectator), made by the connect menu
// through the shell's factory seam, which InstallNetworkSessions fills.
#pragma once

void InstallNetworkSessions();
