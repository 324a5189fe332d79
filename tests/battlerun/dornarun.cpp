// dornarun: a versus match of the earlier game run headless from a seed and
// an input script (or computer control), printing a hash of the whole battle
// state per update.
#include "tests/battlerun/DornaRun.h"

int main(int argc, char** argv) { return dornarun::Main(argc, argv); }
