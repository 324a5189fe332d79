// Names that become part of a file name (profile names, players' names in
// replay names) and must keep the file inside its folder.
#pragma once

#include <string>

// Not empty, no "/" or "\", no "..", no control character; the second byte
// of a two-byte (code page 932) character is never taken for a separator.
bool IsPlainFileName(const std::string& name);
