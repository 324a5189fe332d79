// The earlier game's fighters with the character factory.
#pragma once

namespace dorna {

// Fills the factory's entries of every fighter built so far; called once
// from the program's wiring point.
void InstallEarlierFighters();

}  // namespace dorna
