#include "engine/FatalError.h"

#include "platform/MessageBox.h"

void FatalError(const char* text, const char* caption) {
    platform::ShowErrorBox(text ? text : "", caption ? caption : "");
    throw 0;
}
