#include "common/FighterNames.h"

namespace {

unsigned char FoldAscii(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

}  // namespace

bool SameFighterName(const char* a, const char* b) {
    if (!a || !b) return false;
    for (;; ++a, ++b) {
        if (FoldAscii(*a) != FoldAscii(*b)) return false;
        if (*a == '\0') return true;
    }
}

int32_t FindFighterIdByName(const char* text, int32_t idCount, FighterNameOfId nameOf) {
    if (!text || !*text || !nameOf) return -1;
    for (int32_t id = 0; id < idCount; ++id)
        if (SameFighterName(nameOf(id), text)) return id;
    return -1;
}

int32_t FighterIdByNameOrZero(const char* text, int32_t idCount, FighterNameOfId nameOf) {
    const int32_t id = FindFighterIdByName(text, idCount, nameOf);
    return id < 0 ? 0 : id;
}
