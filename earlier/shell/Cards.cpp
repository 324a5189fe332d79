#include "earlier/shell/Cards.h"

#include <cstdio>

#include "common/CardNames.h"
#include "common/DeckShuffle.h"
#include "earlier/shell/GameData.h"
#include "engine/CsvReader.h"
#include "engine/TextureManager.h"

namespace dorna {

CardTable::~CardTable() { Clear(); }

void CardTable::Clear() {
    for (ManagedHandle h : textures_) g_textureManager.Release(h);
    textures_.clear();
    cards_.clear();
    nameBlocks_.clear();
}

const CardDef* CardTable::Find(uint16_t id) const {
    auto it = cards_.find(id);
    return it == cards_.end() ? nullptr : &it->second;
}

bool CardTable::LoadCsv(const std::string& folder, const std::string& path, bool pictures) {
    return Load(folder, path, pictures, nullptr);
}

bool CardTable::LoadDeckCsv(const std::string& folder, const std::string& path,
                            const std::vector<uint16_t>& deck) {
    const std::set<uint16_t> only(deck.begin(), deck.end());
    return Load(folder, path, true, &only);
}

bool CardTable::Load(const std::string& folder, const std::string& path, bool pictures,
                     const std::set<uint16_t>* only) {
    CsvReader csv;
    csv.SetRules(CsvRules::kEarlier);
    if (!csv.Load(path.c_str())) return false;
    std::string block;
    int inBlock = 0;
    // A block's texture goes to the cards named in it.
    auto renderBlock = [&] {
        const ManagedHandle texture = RenderCardNames(block);
        if (texture) textures_.push_back(texture);
        const auto index = static_cast<int32_t>(nameBlocks_.size());
        for (auto& [id, card] : cards_)
            if (card.nameBlock == index) card.nameTexture = texture;
        nameBlocks_.push_back(std::move(block));
        block.clear();
        inBlock = 0;
    };
    // The cursor starts on the first row.
    for (bool row = !csv.GetTable().empty(); row; row = csv.NextRow()) {
        const int id = csv.ReadInt();
        CardDef def;
        csv.ReadString(def.name);
        def.type = static_cast<uint16_t>(csv.ReadInt());
        def.cost = static_cast<uint16_t>(csv.ReadInt());
        csv.ReadString(def.text);
        def.value = static_cast<uint16_t>(csv.ReadInt());
        def.rarity = static_cast<uint8_t>(csv.ReadInt());
        // Ids are 16-bit: another number names no card.
        if (id < 0 || id > 0xFFFF) continue;
        const auto key = static_cast<uint16_t>(id);
        auto [it, inserted] = cards_.emplace(key, def);
        if (!inserted || !pictures || (only && !only->count(key))) continue;
        char picture[64];
        std::snprintf(picture, sizeof picture, "/card%03u.bmp", static_cast<unsigned>(key));
        it->second.image =
            g_textureManager.LoadFromFile(("data/card/" + folder + picture).c_str(),
                                          &it->second.imageWidth, &it->second.imageHeight);
        if (it->second.image) textures_.push_back(it->second.image);
        it->second.nameY = 16 * inBlock;
        it->second.nameBlock = static_cast<int32_t>(nameBlocks_.size());
        block += def.name + "<br>";
        if (++inBlock == kNamesPerBlock) renderBlock();
    }
    // The last, partly filled block is rendered too, also when the table's
    // last rows are not deck cards: every named card has its texture.
    if (inBlock > 0) renderBlock();
    return true;
}

bool CardTable::LoadForDeck(int32_t character, bool story, const std::vector<uint16_t>& deck) {
    Clear();
    const std::string folder = GetCharacterName(character);
    if (folder.empty()) return false;
    const char* file = story ? "/storySpell.csv" : "/spellcard.csv";
    return LoadDeckCsv(folder, "data/csv/" + folder + file, deck);
}

namespace {

CardTable g_commonCards;

}  // namespace

bool LoadCommonCards(uint8_t r, uint8_t g, uint8_t b) {
    ReleaseCommonCards();
    LoadCardResources(r, g, b, GlyphTagRules::kEarlier);
    g_commonCards.LoadCsv("common", "data/csv/common/spellcard.csv", true);
    return true;
}

void ReleaseCommonCards() {
    g_commonCards.Clear();
    ReleaseCardBar();
}

const CardTable& GetCommonCards() { return g_commonCards; }

BannerNameArea BannerNameAreaFor(size_t nameBytes, bool mirrored) {
    const CardBannerArea area = CardBannerAreaFor(nameBytes, mirrored);
    return {area.width, area.pivotX};
}

// ---- BattleDeck ----------------------------------------------------------------

void BattleDeck::SetDeck(const std::vector<uint16_t>& deck) {
    chosenDeck = deck;
    drawPile.assign(deck.begin(), deck.end());
}

void BattleDeck::LoadCards(int32_t characterId, bool storySet) {
    cards.LoadForDeck(characterId, storySet, chosenDeck);
}

void BattleDeck::ResetDrawPile(bool shuffle) {
    drawPile.assign(chosenDeck.begin(), chosenDeck.end());
    if (shuffle) ShuffleDrawPile(drawPile);
}

int32_t BattleDeck::DrawCard() {
    if (drawPile.empty()) return -1;
    const uint16_t id = drawPile.front();
    drawPile.pop_front();
    return id;
}

const CardDef* BattleDeck::Find(uint16_t id) const {
    if (const CardDef* own = cards.Find(id)) return own;
    return GetCommonCards().Find(id);
}

bool BattleDeck::FindCard(int32_t cardId, BattleCardInfo* out) const {
    if (cardId < 0 || cardId > 0xFFFF || !out) return false;
    const CardDef* def = Find(static_cast<uint16_t>(cardId));
    if (!def) return false;
    out->type = def->type;
    out->cost = def->cost;
    out->timeValue = def->value;
    out->picture = def->image;
    return true;
}

// ---- CardNameBanner ------------------------------------------------------------

void CardNameBanner::Init(IBattleDeck* d, bool mirrored) {
    deck = dynamic_cast<const BattleDeck*>(d);
    SetUp(mirrored);
}

void CardNameBanner::ShowCard(int32_t cardId, int32_t frames) {
    const CardDef* card = deck && frames != 0 && cardId >= 0 && cardId <= 0xFFFF
                              ? deck->Find(static_cast<uint16_t>(cardId))
                              : nullptr;
    if (!card) return Show(nullptr, frames);
    const CardBannerName name = {card->nameTexture, card->nameY, card->name.size()};
    Show(&name, frames);
}

}  // namespace dorna
