// The packed word a manager's counters stand for: a direction or button is
// set while its counter is non-zero (what replays and netplay carry).
#pragma once

#include "engine/InputManager.h"

InputWord WordOfCounters(const CInputManager& m);
