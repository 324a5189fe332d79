#include "common/ProfileFile.h"

#include "common/SaveFiles.h"
#include "engine/CsvReader.h"
#include "engine/FileAccess.h"

namespace {

void PutKeys(SaveBuilder& out, const KeyConfig& k) {
    out.U8(static_cast<uint8_t>(k.device));
    for (uint8_t b : k.unused) out.U8(b);
    for (int32_t code : {k.up, k.down, k.left, k.right}) out.U32(static_cast<uint32_t>(code));
    for (int32_t code : k.buttons) out.U32(static_cast<uint32_t>(code));
}

void GetKeys(SaveReader& in, KeyConfig& k) {
    uint8_t device = 0;
    in.U8(device);
    k.device = static_cast<int8_t>(device);
    for (uint8_t& b : k.unused) in.U8(b);
    for (int32_t* code : {&k.up, &k.down, &k.left, &k.right}) {
        uint32_t v = 0;
        in.U32(v);
        *code = static_cast<int32_t>(v);
    }
    for (int32_t& code : k.buttons) {
        uint32_t v = 0;
        in.U32(v);
        code = static_cast<int32_t>(v);
    }
}

}  // namespace

std::vector<uint8_t> EncodeProfileFile(const ProfileHead& head, const ProfileDeck* decks,
                                       size_t deckCount) {
    SaveBuilder out;
    PutKeys(out, head.keyboard);
    PutKeys(out, head.controller);
    out.U8(head.comboOption).U8(head.device);
    for (size_t d = 0; d < deckCount; ++d) {
        const ProfileDeck& deck = decks[d];
        const size_t n = deck.size() < 255 ? deck.size() : 255;
        out.U8(static_cast<uint32_t>(n));
        for (size_t i = 0; i < n; ++i) out.U16(static_cast<uint16_t>(deck[i]));
    }
    return out.bytes;
}

bool DecodeProfileFile(const uint8_t* data, size_t size, ProfileHead& head, ProfileDeck* decks,
                       size_t deckCount, std::string* cause) {
    auto refuse = [cause](std::string why) {
        if (cause) *cause = std::move(why);
        return false;
    };
    SaveReader in(data, size);
    GetKeys(in, head.keyboard);
    GetKeys(in, head.controller);
    in.U8(head.comboOption);
    in.U8(head.device);
    if (in.Failed()) return refuse("shorter than a profile's head");
    for (size_t d = 0; d < deckCount; ++d) {
        ProfileDeck& deck = decks[d];
        deck.clear();
        uint8_t n = 0;
        if (!in.U8(n) || in.Left() < n * 2u)
            return refuse("cut short within deck " + std::to_string(d));
        for (uint8_t i = 0; i < n; ++i) {
            uint16_t id = 0;
            in.U16(id);
            deck.push_back(static_cast<int16_t>(id));
        }
    }
    if (const size_t extra = in.Left(); extra != 0)
        return refuse(std::to_string(extra) + (extra == 1 ? " byte" : " bytes") +
                      " after the last deck");
    return true;
}

ProfileFileRead ReadProfileFile(const std::string& path, ProfileHead& head, ProfileDeck* decks,
                                size_t deckCount, std::string* cause) {
    std::vector<uint8_t> bytes;
    switch (ReadSaveFile(path, ProfileFileLimit(deckCount), bytes, cause)) {
        case SaveFileRead::kMissing: return ProfileFileRead::kMissing;
        case SaveFileRead::kUnreadable: return ProfileFileRead::kUnreadable;
        case SaveFileRead::kOk: break;
    }
    if (!DecodeProfileFile(bytes.data(), bytes.size(), head, decks, deckCount, cause))
        return ProfileFileRead::kUnreadable;
    return ProfileFileRead::kOk;
}

void LoadDefaultDeckOf(const std::string& folder, ProfileDeck* deck, CsvRules rules) {
    deck->clear();
    CsvReader csv;
    csv.SetRules(rules);
    // A missing table reads as 20 zeros, as the games do.
    if (!folder.empty()) csv.Load(("data/csv/" + folder + "/deck.csv").c_str());
    for (int i = 0; i < 20; ++i) deck->push_back(static_cast<int16_t>(csv.ReadInt()));
}

std::string ProfileDisplayName(const std::string& fileName, size_t extensionLength, size_t limit) {
    std::string shown = fileName.size() >= extensionLength
                            ? fileName.substr(0, fileName.size() - extensionLength)
                            : std::string();
    size_t p = 0;
    while (p < shown.size()) {
        p += IsShiftJisLeadByte(static_cast<uint8_t>(shown[p])) ? 2 : 1;
        if (p >= limit) break;
    }
    if (p < shown.size()) shown.resize(p);
    return shown;
}
