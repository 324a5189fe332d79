// dorna: the earlier game.
#include "apps/DornaSeams.h"
#include "earlier/shell/Network.h"
#include "earlier/shell/ProfileScreens.h"
#include "earlier/shell/TitleMenus.h"

namespace {

// The program's one wiring point: each owner fills its entries of the seams
// through which lower folders call up, once, before anything starts.
void InstallSeams() {
    dornaapp::InstallBattleSeams();
    dorna::InstallProfileScreens();
    dorna::InstallTitleMenus();
    dorna::InstallNetwork();
}

}  // namespace

int main() {
    InstallSeams();
    return RunGameProgram(dorna::kProgram, nullptr, 1);
}
