// Morvel's story (not built yet: every id falls through).
#include "fighters/morvel/Morvel.h"

bool Morvel::StartStory() { return false; }
bool Morvel::UpdateStory() { return false; }
