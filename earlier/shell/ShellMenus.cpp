#include "earlier/shell/ShellMenus.h"

#include "earlier/shell/Menu.h"

namespace dorna {

ShellMenuMakers g_shellMenuMakers;

bool OpenShellMenu(Menu* (*maker)()) {
    if (!maker) return false;
    Menu* menu = maker();
    if (!menu) return false;
    OpenMenu(menu);
    return true;
}

}  // namespace dorna
