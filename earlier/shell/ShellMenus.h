// The menus the title and the select scenes open, made through one table so
// that each scene needs only the maker, not the menu's own header; the
// wiring point fills it once. A null maker opens nothing.
#pragma once

namespace dorna {

class Menu;

struct ShellMenuMakers {
    Menu* (*connectMenu)() = nullptr;  // network connection
    Menu* (*replayMenu)() = nullptr;   // replay browser
    Menu* (*musicMenu)() = nullptr;    // music room
    Menu* (*resultMenu)() = nullptr;   // records
    Menu* (*profileMenu)() = nullptr;  // profiles
    Menu* (*configMenu)() = nullptr;   // configuration
    Menu* (*selectMenu)() = nullptr;   // the select scenes' third-button menu
};
extern ShellMenuMakers g_shellMenuMakers;

// Makes the menu with the maker and opens it on the stack; false when the
// maker is missing or made nothing.
bool OpenShellMenu(Menu* (*maker)());

}  // namespace dorna
