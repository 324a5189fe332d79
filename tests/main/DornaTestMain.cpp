// The entry of the test programs that run the earlier game whole: the
// game's own wiring (apps/DornaSeams.h), then every test.
#include "apps/DornaSeams.h"
#include "tests/main/TestEntry.h"

int main(int argc, char** argv) {
    dornaapp::InstallGameSeams();
    return testentry::RunAllTests(argc, argv);
}
