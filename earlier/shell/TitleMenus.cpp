#include "earlier/shell/TitleMenus.h"

#include "earlier/shell/ConfigMenu.h"
#include "earlier/shell/MusicRoom.h"
#include "earlier/shell/Records.h"
#include "earlier/shell/ReplayMenu.h"
#include "earlier/shell/ShellMenus.h"

namespace dorna {

void InstallTitleMenus() {
    g_shellMenuMakers.replayMenu = []() -> Menu* { return new CMenuReplay; };
    g_shellMenuMakers.musicMenu = []() -> Menu* { return new CMenuMusic; };
    g_shellMenuMakers.resultMenu = []() -> Menu* { return new CMenuResult; };
    g_shellMenuMakers.configMenu = []() -> Menu* { return new CMenuConfig; };
}

}  // namespace dorna
