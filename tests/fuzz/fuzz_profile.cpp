// Profile files of both games (80 decks and 20): decode any bytes; every byte
// of a file that decodes is a field, so writing the contents back gives the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "earlier/shell/PlayerProfile.h"
#include "shell/PlayerProfile.h"

namespace {

void CheckSameBytes(const std::vector<uint8_t>& back, const uint8_t* data, size_t size) {
    if (back.size() != size || (size != 0 && !std::equal(back.begin(), back.end(), data)))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (std::optional<ProfileContents> c = DecodeProfile(data, size))
        CheckSameBytes(EncodeProfile(*c), data, size);

    constexpr size_t kEarlierDecks = dorna::PlayerProfile::kDecks;
    ProfileHead head;
    ProfileDeck decks[kEarlierDecks];
    if (DecodeProfileFile(data, size, head, decks, kEarlierDecks)) {
        if (size > ProfileFileLimit(kEarlierDecks)) __builtin_trap();
        CheckSameBytes(EncodeProfileFile(head, decks, kEarlierDecks), data, size);
    }
    return 0;
}
