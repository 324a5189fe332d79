// battlerun: a versus match run headless from a seed and an input script (or
// computer control), printing a hash of the whole battle state per update.
#include "tests/battlerun/BattleRun.h"

int main(int argc, char** argv) { return battlerun::Main(argc, argv); }
