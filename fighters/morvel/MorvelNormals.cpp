// Morvel's normal and shot attacks 300..418.
#include "fighters/morvel/Morvel.h"

bool Morvel::StartNormal() { return false; }
bool Morvel::UpdateNormal() { return false; }
