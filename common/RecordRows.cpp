#include "common/RecordRows.h"

#include <cstdint>
#include <cstdio>

#include "engine/TextureManager.h"
#include "platform/Text.h"

const std::string& UnattemptedRecordRow() {
    static const std::string text =
        platform::Utf8ToCp932("<color 808080>？？？？？？？？？？？？？？？？</color>");
    return text;
}

const std::string& CannotChallengeText() {
    static const std::string text = platform::Utf8ToCp932("このキャラクターとはまだ対戦できません");
    return text;
}

std::string FormatRecordRow(const SpellCardRecord& record, const std::string& cardName,
                            int nameWidth) {
    static const char* const kLetters[4] = {"E", "N", "H", "L"};
    if (record.column > 3) return {};
    if (record.attempts == 0) return UnattemptedRecordRow();
    // A damaged score may hold a negative best; it reads as no time yet.
    const int64_t best = record.best > 0 ? record.best : 0;
    const long long seconds = best / 60;
    const long long hundredths = (best * 100 / 60) % 100;
    const char* format = "%-*s %s  %03u/%03u  Time %02lld.%02lld";
    const int n =
        std::snprintf(nullptr, 0, format, nameWidth, cardName.c_str(), kLetters[record.column],
                      record.successes, record.attempts, seconds, hundredths);
    if (n <= 0) return {};
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, nameWidth, cardName.c_str(),
                  kLetters[record.column], record.successes, record.attempts, seconds, hundredths);
    text.resize(static_cast<size_t>(n));
    return text;
}

RecordList::RecordList() {
    nameByteLimit = 0;
    extensionLength = 0;
}

RecordList::~RecordList() = default;

void RecordList::Fill(const std::vector<SpellCardRecord>& records, int32_t fighterCount,
                      int nameWidth, const CardNameLookup& cardName) {
    entryNames.clear();
    folderFlags.clear();
    opponents.clear();
    difficulties.clear();
    cards.clear();
    for (const SpellCardRecord& r : records) {
        if (r.opponent >= static_cast<uint32_t>(fighterCount) || r.column > 3 || r.cardId > 0x7FFF)
            continue;
        const std::string* name =
            cardName(static_cast<int32_t>(r.opponent), static_cast<uint16_t>(r.cardId));
        if (!name) continue;
        std::string text = FormatRecordRow(r, *name, nameWidth);
        if (text.empty()) continue;
        entryNames.push_back(std::move(text));
        opponents.push_back(static_cast<int32_t>(r.opponent));
        difficulties.push_back(static_cast<int32_t>(r.column));
        cards.push_back(r.attempts == 0 ? int16_t{-1} : static_cast<int16_t>(r.cardId));
    }
    RenderRowTextures();
}

void ShowRecordsPortrait(ManagedHandle& texture, CSprite& sprite, const char* fighterFolder) {
    if (texture) g_textureManager.Release(texture);
    texture = 0;
    char path[64];
    std::snprintf(path, sizeof path, "data/stand/%s.bmp", fighterFolder);
    texture = g_textureManager.LoadFromFile(path, nullptr, nullptr);
    sprite.Setup(texture, 0.0f, 0.0f, 512.0f, 480.0f);
    sprite.SetColor(0xFF808080u);
}
