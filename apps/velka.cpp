// velka: the later game.
#include "engine/App.h"
#include "shell/GameState.h"

int main() {
    InstallShellServices();
    return WinMain(nullptr, nullptr, "", 1);
}
