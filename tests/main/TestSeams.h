// The tests' one wiring point for the seams: the same install calls as the
// later game's (apps/velka.cpp), made when a test program starts; a test
// that wires another game in puts these back with it.
#pragma once

void InstallTestSeams();
