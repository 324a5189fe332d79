// The title's own menus: the replay browser, the music room, the records
// screen and the configuration menu.
#pragma once

namespace dorna {

// Fills their entries of the shell's menu makers; once, at the wiring point.
void InstallTitleMenus();

}  // namespace dorna
