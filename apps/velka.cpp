// velka: the later game.
#include "engine/App.h"

int main() { return WinMain(nullptr, nullptr, "", 1); }
