#include "fighters/bexla/Bexla.h"
bool Bexla::UpdateSpecial() { return false; }
bool Bexla::StartSpecial() { return false; }
