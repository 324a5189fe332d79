#include "common/DeckRules.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "platform/Text.h"

DeckMap DeckMapFromCards(const ProfileDeck& ids) {
    DeckMap map;
    for (int16_t raw : ids) {
        int8_t& n = map[static_cast<uint16_t>(raw)];
        if (n < kDeckMaxCopies) ++n;
    }
    return map;
}

void StoreDeckMap(const DeckMap& map, ProfileDeck* out) {
    if (!out) return;
    out->clear();
    for (const auto& [id, copies] : map)
        for (int8_t i = 0; i < std::min(copies, kDeckMaxCopies); ++i)
            out->push_back(static_cast<int16_t>(id));
}

int32_t DeckMapCount(const DeckMap& map) {
    int32_t n = 0;
    for (const auto& entry : map) n += entry.second;
    return n;
}

int32_t DeckMapCopies(const DeckMap& map, uint16_t id) {
    auto it = map.find(id);
    return it == map.end() ? 0 : it->second;
}

bool AddDeckCopy(DeckMap& map, uint16_t id, int32_t owned) {
    int8_t& copies = map[id];
    if (copies >= owned || copies >= kDeckMaxCopies) return false;
    ++copies;
    return true;
}

bool RemoveDeckCopy(DeckMap& map, uint16_t id) {
    auto it = map.find(id);
    if (it == map.end() || it->second < 1) return false;
    --it->second;
    return true;
}

void EmptyDeckMap(DeckMap& map) {
    for (auto& entry : map) entry.second = 0;
}

void DropEmptyDeckEntries(DeckMap& map) {
    std::erase_if(map, [](const auto& e) { return e.second <= 0; });
}

uint32_t OwnedCardCopies(const OwnedCardCounts* fighter, const OwnedCardCounts& common,
                         uint16_t id) {
    if (fighter) {
        if (auto own = fighter->find(id); own != fighter->end()) return own->second;
    }
    auto it = common.find(id);
    return it == common.end() ? 0 : it->second;
}

int32_t DeckCategoryToShow(int32_t wanted, int32_t from, bool deckEmpty) {
    if (wanted != kDeckCategoryInDeck || !deckEmpty) return wanted;
    return from == kDeckCategoryAll ? kDeckCategoryBeforeInDeck : kDeckCategoryAll;
}

// ---- digit strip ---------------------------------------------------------

void DeckDigitStrip::Make(TextRenderer* renderer) {
    Release();
    std::string sheet;
    char line[128];
    for (int i = 0; i < 10; ++i) {
        std::snprintf(line, sizeof line,
                      "%d  <color FF8080>%d</color>  /%d <color FF8080>/%d</color><br>", i, i, i,
                      i);
        sheet += line;
    }
    sheet += "<color 808080>" + platform::Utf8ToCp932("？？？？？？？？") + "</color>";
    texture_ = g_textureManager.CreateFromText(sheet.c_str(), renderer, 256, 256, nullptr, nullptr);
    digits_.Setup(texture_, 0, 0, 21, 16);
    unknown_.Setup(texture_, 0, 160, 160, 16);
}

void DeckDigitStrip::Release() {
    if (texture_) g_textureManager.Release(texture_);
    texture_ = 0;
}

void DeckDigitStrip::DrawDigit(float x, float y, int32_t column, int32_t digit) {
    digits_.DrawCell(x, y, column, std::clamp(digit, 0, 9));
}

void DeckDigitStrip::DrawUnknown(float x, float y) { unknown_.Draw(x, y); }

// ---- portrait ----------------------------------------------------------------

void DeckEditorPortrait::Load(const char* fighterName) {
    Release();
    if (!fighterName || !*fighterName) return;
    const std::string path = std::string("data/stand/") + fighterName + ".bmp";
    texture_ = g_textureManager.LoadFromFile(path.c_str(), nullptr, nullptr);
    sprite_.Setup(texture_, 0, 0, 512, 480);
    sprite_.SetColor(0xFF808080u);
}

void DeckEditorPortrait::Release() {
    if (texture_) g_textureManager.Release(texture_);
    texture_ = 0;
}

void DeckEditorPortrait::Draw() {
    if (texture_) sprite_.Draw(-64, 0);
}

// ---- deck view -------------------------------------------------------------

void DrawDeckPictures(const DeckMap& deck, float x, float y, int32_t pictureWidth,
                      int32_t pictureHeight,
                      const std::function<ManagedHandle(uint16_t)>& picture) {
    constexpr int32_t kShown = 40, kPerRow = 10, kFirstFading = 33;
    const float w = static_cast<float>(pictureWidth), h = static_cast<float>(pictureHeight);
    const float stepX = w / 2 + 4, stepY = h / 2 + 6;
    int32_t i = 0;
    for (const auto& [id, copies] : deck) {
        const ManagedHandle texture = i < kShown ? picture(id) : 0;
        for (int8_t k = 0; k < copies && i < kShown; ++k, ++i) {
            if (!texture) continue;
            CSprite small;
            small.Setup(texture, 0, 0, w, h);
            small.m_scaleX = small.m_scaleY = 0.5f;
            const uint32_t alpha =
                i >= kFirstFading ? static_cast<uint32_t>((kShown - 1 - i) * 40) : 0xFFu;
            small.SetColor(alpha << 24 | 0xFFFFFFu);
            small.Draw(x + stepX * static_cast<float>(i % kPerRow),
                       y + stepY * static_cast<float>(i / kPerRow));
        }
    }
}
