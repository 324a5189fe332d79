#include "shell/Cards.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "common/CardNames.h"
#include "common/DeckShuffle.h"
#include "common/ProfileFile.h"
#include "engine/CsvReader.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "platform/Text.h"
#include "shell/GameState.h"

namespace {

CardTable g_commonCards;
std::atomic<int32_t> g_pictureWidth{0}, g_pictureHeight{0};

std::string CardCsvPath(const std::string& folder, bool story) {
    return "data/csv/" + folder + (story ? "/storySpell.csv" : "/spellcard.csv");
}

}  // namespace

std::string CardFolderOf(int32_t character) {
    // Only ids with a fighter: the name table asserts on any other.
    if ((character >= 0 && character < 20) || character == 21) return GetCharacterName(character);
    return {};
}

void CardTable::Clear() {
    for (ManagedHandle h : textures_) g_textureManager.Release(h);
    textures_.clear();
    cards_.clear();
}

const CardDef* CardTable::Find(uint16_t id) const {
    auto it = cards_.find(id);
    return it == cards_.end() ? nullptr : &it->second;
}

bool CardTable::Load(int32_t character, bool story, bool withPictures) {
    Clear();
    const std::string folder = CardFolderOf(character);
    if (folder.empty()) return true;
    return LoadFolder(folder, story, withPictures, nullptr);
}

bool CardTable::LoadDeckCards(int32_t character, bool story, const CardDeck& deck) {
    Clear();
    const std::string folder = CardFolderOf(character);
    if (folder.empty()) return true;
    std::set<uint16_t> ids;
    for (int16_t id : deck) ids.insert(static_cast<uint16_t>(id));
    return LoadFolder(folder, story, true, &ids);
}

bool CardTable::LoadFolder(const std::string& folder, bool story, bool withPictures,
                           const std::set<uint16_t>* only) {
    Clear();
    CsvReader csv;
    if (csv.Load(CardCsvPath(folder, story).c_str())) ReadRows(csv, folder, withPictures, only);
    return true;
}

void CardTable::ReadRows(CsvReader& csv, const std::string& folder, bool withPictures,
                         const std::set<uint16_t>* only) {
    csv.Rewind();
    if (csv.GetTable().empty()) return;
    // Every card loaded with its picture takes a name line, a repeated id
    // too (its line keeps the later names where the texture has them); only
    // the cards stored under their id get the group's texture.
    std::string pendingText;
    int32_t pendingNames = 0;
    std::vector<uint16_t> pendingIds;
    auto flushNames = [&] {
        if (pendingNames == 0) return;
        ManagedHandle texture = RenderCardNames(pendingText);
        if (texture) textures_.push_back(texture);
        for (uint16_t id : pendingIds) cards_[id].nameTexture = texture;
        pendingText.clear();
        pendingIds.clear();
        pendingNames = 0;
    };
    do {
        CardDef card;
        const auto id = static_cast<uint16_t>(csv.ReadInt());
        csv.ReadString(card.name);
        card.type = static_cast<uint8_t>(csv.ReadInt());
        card.cost = static_cast<uint16_t>(csv.ReadInt());
        csv.ReadString(card.text);
        card.phaseValue = static_cast<int16_t>(csv.ReadInt());
        card.rarity = static_cast<uint8_t>(csv.ReadInt());
        for (int i = 0; i < 3; ++i) {
            card.related[i] = static_cast<uint16_t>(csv.ReadInt());
            card.relatedChance[i] = static_cast<uint8_t>(csv.ReadInt());
        }
        card.awardKey = csv.ReadInt();
        card.listOrder = static_cast<int16_t>(csv.ReadInt());
        // The first card under an id stays.
        const bool stored = cards_.count(id) != 0;
        const bool chosen = !only || only->count(id) != 0;
        if (!withPictures) {
            if (!stored && chosen) cards_.emplace(id, std::move(card));
        } else if (chosen) {
            char path[64];
            std::snprintf(path, sizeof path, "data/card/%s/card%03u.bmp", folder.c_str(),
                          static_cast<unsigned>(id));
            int32_t w = 0, h = 0;
            card.pictureTexture = g_textureManager.LoadFromFile(path, &w, &h);
            if (card.pictureTexture) {
                textures_.push_back(card.pictureTexture);
                g_pictureWidth.store(w);
                g_pictureHeight.store(h);
            }
            card.nameY = 16 * pendingNames++;
            pendingText += card.name + "<br>";
            if (!stored) {
                pendingIds.push_back(id);
                cards_.emplace(id, std::move(card));
            }
        }
        if (withPictures && pendingNames == kCardNamesPerTexture) flushNames();
    } while (csv.NextRow());
    if (withPictures) flushNames();
}

CardDeck* LoadDefaultDeck(CardDeck* deck, int32_t character) {
    if (!deck) return nullptr;
    LoadDefaultDeckOf(CardFolderOf(character), deck, CsvRules::kLater);
    return deck;
}

bool LoadCommonCards(uint8_t r, uint8_t g, uint8_t b) {
    ReleaseCommonCards();
    LoadCardResources(r, g, b, GlyphTagRules::kLater);
    g_commonCards.LoadFolder("common", false, true, nullptr);
    return true;
}

void ReleaseCommonCards() {
    g_commonCards.Clear();
    ReleaseCardBar();
}

const CardTable& GetCommonCardTable() { return g_commonCards; }

void GetCardPictureSize(int32_t* width, int32_t* height) {
    if (width) *width = g_pictureWidth.load();
    if (height) *height = g_pictureHeight.load();
}

// ---- BattleDeck ------------------------------------------------------------

bool BattleDeck::LoadCards(int32_t character, bool story, bool allCards) {
    const bool ok = allCards ? cards.Load(character, story, true)
                             : cards.LoadDeckCards(character, story, chosenDeck);
    if (!ok) return false;
    IndexSkillCards();
    return true;
}

void BattleDeck::SetDeck(const CardDeck* deck) {
    if (!deck) return;
    chosenDeck = *deck;
    drawPile = *deck;
}

void BattleDeck::ResetDrawPile(bool shuffle) {
    drawPile = chosenDeck;
    if (shuffle) Shuffle();
}

void BattleDeck::Shuffle() { ShuffleDrawPile(drawPile); }

int32_t BattleDeck::DrawCard() {
    if (drawPile.empty()) return -1;
    const int16_t id = drawPile.front();
    drawPile.pop_front();
    return id;
}

void BattleDeck::ReturnCard(int16_t id) { drawPile.push_front(id); }

const CardDef* BattleDeck::FindCard(uint16_t id) const {
    if (const CardDef* own = cards.Find(id)) return own;
    return GetCommonCardTable().Find(id);
}

void BattleDeck::IndexSkillCards() {
    for (uint8_t& e : skillIndex) e = 0;
    for (int16_t id : chosenDeck) {
        const CardDef* card = FindCard(static_cast<uint16_t>(id));
        if (!card || card->type != 1) continue;
        if (card->cost >= kSkillSlots) continue;  // no such slot
        skillIndex[card->cost] = static_cast<uint8_t>(id & 0xFF);
    }
}

// ---- CardNameBanner -------------------------------------------------------

void CardNameBanner::Init(BattleDeck* d, bool mirror) {
    deck = d;
    SetUp(mirror);
}

void CardNameBanner::Init(IBattleDeck* d, bool mirror) {
    auto* fighterDeck = dynamic_cast<FighterDeck*>(d);
    Init(fighterDeck ? &fighterDeck->deck : nullptr, mirror);
}

void CardNameBanner::ShowCard(int32_t id, int32_t frames) {
    const CardDef* card = deck && frames != 0 ? deck->FindCard(static_cast<uint16_t>(id)) : nullptr;
    if (!card) return Show(nullptr, frames);
    const CardBannerName name = {card->nameTexture, card->nameY, card->name.size()};
    Show(&name, frames);
}

bool FighterDeck::FindCard(int32_t cardId, BattleCardInfo* out) const {
    if (cardId < 0 || cardId > 0xFFFF) return false;
    const CardDef* def = deck.FindCard(static_cast<uint16_t>(cardId));
    if (!def) return false;
    // The type column is a signed byte: -1 marks a story phase entry.
    out->type = static_cast<int8_t>(def->type);
    out->cost = def->cost;
    out->phaseTime = def->phaseValue;
    out->picture = def->pictureTexture;
    return true;
}
