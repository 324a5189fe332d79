// Morvel's storyobjects (not built yet: every id falls through).
#include "fighters/morvel/Morvel.h"

bool MorvelObject::StartStoryObject() { return false; }
bool MorvelObject::UpdateStoryObject() { return false; }
