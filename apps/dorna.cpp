// dorna: the earlier game.
#include "apps/DornaSeams.h"

int main() {
    // The program's one wiring point: each owner fills its entries of the
    // seams through which lower folders call up, once, before anything starts.
    dornaapp::InstallGameSeams();
    return RunGameProgram(dorna::kProgram, nullptr, 1);
}
