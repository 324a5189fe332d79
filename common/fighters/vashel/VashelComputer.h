// Vashel's computer opponent, the same body in both games.
#pragma once

#include <cstdint>

namespace computer {

// One frame on the fighter layout C (instantiated by each game's Vashel);
// `placed` is her count of placed relays.
template <class C>
void RunVashelComputer(C& self, int32_t placed);

}  // namespace computer
