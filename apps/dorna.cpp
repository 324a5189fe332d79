// dorna: the earlier game.
#include "earlier/shell/GameData.h"

int main() {
    // The program's one wiring point: the earlier game's services fill the
    // engine's seams before anything starts.
    dorna::InstallShellServices();
    return RunGameProgram(dorna::kProgram, nullptr, 1);
}
