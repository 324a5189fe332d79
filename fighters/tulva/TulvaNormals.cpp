// Tulva's normal and shot attacks 300..418.
#include "fighters/tulva/Tulva.h"

bool Tulva::StartNormal() { return false; }

bool Tulva::UpdateNormal() { return false; }
