#include "shell/Config.h"

// Interim: the configuration file issue replaces both.
bool LoadConfig(Config&) { return false; }

void SaveConfig(const Config&) {}
