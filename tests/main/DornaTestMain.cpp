// The entry of the test programs that run the earlier game whole: the
// game's own wiring (apps/DornaSeams.h), then every test, each with the
// game's state as the test before it found it (tests/main/DornaShellState.h).
#include "apps/DornaSeams.h"
#include "tests/main/DornaShellState.h"
#include "tests/main/TestEntry.h"

int main(int argc, char** argv) {
    dornaapp::InstallGameSeams();
    ::testing::UnitTest::GetInstance()->listeners().Append(new testentry::DornaShellStateKeeper());
    return testentry::RunAllTests(argc, argv);
}
