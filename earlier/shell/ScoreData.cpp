#include "earlier/shell/ScoreData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/FighterNames.h"
#include "common/GameFiles.h"
#include "common/ProfileFile.h"
#include "common/SaveFiles.h"
#include "common/scenario/StoryPlan.h"
#include "earlier/shell/Cards.h"
#include "earlier/shell/GameData.h"
#include "engine/CsvReader.h"
#include "engine/MathUtil.h"

namespace dorna {

namespace {

const char kScoreFile[] = "score.dat";
// A deflated file of the largest plain content, with room to spare.
constexpr size_t kScoreFileLimit = 2 * kScorePlainLimit;

ScoreData g_scoreData;
ScoreGate g_gate;

bool Frozen() { return g_gate.frozen && g_gate.frozen(); }
bool StoryMode() { return g_gate.storyMode && g_gate.storyMode(); }

bool IsFighter(int32_t id) { return id >= 0 && id < kCharacterCount; }

int32_t CharacterIdOf(const std::string& name) {
    return FindFighterIdByName(name.c_str(), kCharacterCount, GetCharacterName);
}

bool HasRecord(const std::vector<SpellCardRecord>& records, uint32_t user, uint32_t card) {
    return std::any_of(records.begin(), records.end(), [&](const SpellCardRecord& r) {
        return r.opponent == user && r.cardId == card;
    });
}

// The story table: the stage count, then per stage a row (a skipped cell,
// the opponent's name, the number of card rows) and that many rows of four
// card ids, one per level. Ids below 200 become records. A table that runs
// out early ends the records there.
void ReadStoryRecords(int32_t fighter, std::vector<SpellCardRecord>& records) {
    CsvReader csv;
    csv.SetRules(CsvRules::kEarlier);
    if (!csv.Load(StoryTablePath(GetCharacterName(fighter)).c_str())) return;
    const int stages = csv.ReadInt();
    for (int s = 0; s < stages && csv.NextRow(); ++s) {
        std::string skipped, opponentName;
        csv.ReadString(skipped);
        csv.ReadString(opponentName);
        const int rows = csv.ReadInt();
        const int32_t opponent = CharacterIdOf(opponentName);
        for (int r = 0; r < rows && csv.NextRow(); ++r) {
            for (uint32_t level = 0; level < 4; ++level) {
                const int card = csv.ReadInt();
                if (opponent < 0 || card < 0 || card >= 200) continue;
                if (HasRecord(records, static_cast<uint32_t>(opponent),
                              static_cast<uint32_t>(card)))
                    continue;
                records.push_back(
                    {static_cast<uint32_t>(opponent), level, static_cast<uint32_t>(card), 0, 0, 0});
            }
        }
    }
}

SpellCardRecord* FindRecord(std::vector<SpellCardRecord>& records, int32_t user, int32_t card) {
    for (SpellCardRecord& r : records)
        if (r.opponent == static_cast<uint32_t>(user) && r.cardId == static_cast<uint32_t>(card))
            return &r;
    return nullptr;
}

template <class Map>
ScoreContents::Pairs PairsOf(const Map& map) {
    return ScoreContents::Pairs(map.begin(), map.end());
}

}  // namespace

ScoreData* GetScoreData() { return &g_scoreData; }

void SetScoreGate(const ScoreGate& gate) { g_gate = gate; }

std::vector<std::pair<uint32_t, uint8_t>> ReadCardRarities(const std::string& folder) {
    std::vector<std::pair<uint32_t, uint8_t>> cards;
    CsvReader csv;
    csv.SetRules(CsvRules::kEarlier);
    if (!csv.Load(("data/csv/" + folder + "/spellcard.csv").c_str())) return cards;
    if (csv.GetTable().empty()) return cards;
    do {
        const int id = csv.ReadInt();
        std::string skipped;
        for (int i = 0; i < 5; ++i) csv.ReadString(skipped);  // name .. value
        const int rarity = csv.ReadInt();
        if (id >= 0 && id <= 0xFFFF)
            cards.emplace_back(static_cast<uint32_t>(id), static_cast<uint8_t>(rarity));
    } while (csv.NextRow());
    return cards;
}

void ScoreData::SetDefaults() {
    std::memset(storyProgress, 0, sizeof storyProgress);
    std::memset(unlockFlags, 0, sizeof unlockFlags);
    heardMusic.clear();
    reservedSet.clear();
    ownedCommonCards.clear();
    for (const auto& [id, rarity] : ReadCardRarities("common")) ownedCommonCards[id] = 0;
    for (int32_t f = 0; f < kSlots; ++f) {
        ownedCards[f].clear();
        cardRecords[f].clear();
        if (!IsFighter(f)) continue;
        for (const auto& [id, rarity] : ReadCardRarities(GetCharacterName(f)))
            ownedCards[f][id] = 0;
        ProfileDeck deck;
        LoadDefaultDeckOf(GetCharacterName(f), &deck, CsvRules::kEarlier);
        for (int16_t card : deck) {
            const auto id = static_cast<uint32_t>(static_cast<uint16_t>(card));
            if (auto own = ownedCards[f].find(id); own != ownedCards[f].end())
                ++own->second;
            else if (auto common = ownedCommonCards.find(id); common != ownedCommonCards.end())
                common->second = std::max<uint32_t>(common->second, 4);
        }
        ReadStoryRecords(f, cardRecords[f]);
    }
    unlockFlags[0] = unlockFlags[1] = unlockFlags[2] = 1;
    for (int i = 20; i <= 32; ++i) unlockFlags[i] = 1;
    reservedSet = {10, 11};
    progressAll = 0;
    RebuildUnlocks();
    loaded = 1;
}

void ScoreData::RebuildUnlocks() {
    auto cleared = [this](int f) { return storyProgress[f] != 0; };
    int count = 0;
    for (int f = 0; f < kCharacterCount; ++f) count += cleared(f) ? 1 : 0;
    if (cleared(0)) unlockFlags[5] = 1;
    if (cleared(1)) unlockFlags[3] = 1;
    if (cleared(5)) unlockFlags[8] = unlockFlags[12] = 1;
    if (cleared(1) && cleared(2)) unlockFlags[6] = 1;
    if (cleared(0) && cleared(2)) unlockFlags[4] = 1;
    if (cleared(0) && cleared(3)) unlockFlags[10] = 1;
    if (count > 6) unlockFlags[7] = unlockFlags[9] = unlockFlags[11] = 1;
    if (count > 12) unlockFlags[13] = 1;
    if (cleared(13)) unlockFlags[14] = 1;
    if (cleared(14)) progressAll |= 0x100;
    auto rebuild = [this] {
        unlockedFighters.clear();
        awardFighters.clear();
        for (int32_t f = 0; f < kCharacterCount; ++f)
            if (unlockFlags[f]) unlockedFighters.push_back(f);
        for (int32_t f = 0; f <= 12; ++f)
            if (unlockFlags[20 + f]) awardFighters.push_back(f);
    };
    rebuild();
    if (unlockedFighters.empty()) unlockFlags[0] = unlockFlags[1] = unlockFlags[2] = 1;
    if (awardFighters.empty())
        for (int i = 20; i <= 32; ++i) unlockFlags[i] = 1;
    rebuild();
}

void ScoreData::SetStoryProgress(int32_t fighter, int32_t level) {
    if (Frozen() || !IsFighter(fighter) || level < 0 || level > 3) return;
    progressAll |= 1u << level;
    if (fighter == 14) progressAll |= 0x100;
    storyProgress[fighter] |= static_cast<uint8_t>(1u << level);
    unlockFlags[33] = unlockFlags[34] = 1;
    RebuildUnlocks();
    SaveScore(*this);
}

void ScoreData::CountCardAttempt(int32_t fighter, int32_t user, int32_t cardId) {
    if (!StoryMode() || Frozen() || fighter < 0 || fighter >= kSlots) return;
    if (SpellCardRecord* r = FindRecord(cardRecords[fighter], user, cardId)) ++r->attempts;
}

void ScoreData::CountCardSuccess(int32_t fighter, int32_t user, int32_t cardId, int32_t value) {
    if (!StoryMode() || Frozen() || fighter < 0 || fighter >= kSlots) return;
    if (SpellCardRecord* r = FindRecord(cardRecords[fighter], user, cardId)) {
        ++r->successes;
        r->best = std::max(r->best, value);
    }
}

bool ScoreData::AwardRandomCard(int32_t fighter, std::string& name) {
    if (!IsFighter(fighter)) return false;
    const uint32_t source = RandomInt(10);
    int32_t owner = -1;  // -1: the common cards
    if (source >= 5) {
        owner = fighter;
    } else if (source >= 1) {
        if (awardFighters.empty()) return false;
        owner = awardFighters[RandomInt(static_cast<uint32_t>(awardFighters.size()))];
    }
    const uint32_t roll = RandomInt(10);
    const uint8_t rarity = roll == 0 ? 2 : roll <= 3 ? 1 : 0;
    CardTable table;
    table.LoadCsv(owner < 0 ? "common" : GetCharacterName(owner),
                  "data/csv/" + std::string(owner < 0 ? "common" : GetCharacterName(owner)) +
                      "/spellcard.csv",
                  false);
    std::vector<const std::pair<const uint16_t, CardDef>*> candidates;
    for (const auto& card : table.Cards())
        if (card.second.rarity == rarity) candidates.push_back(&card);
    if (candidates.empty()) return false;
    const auto& [id, def] = *candidates[RandomInt(static_cast<uint32_t>(candidates.size()))];
    uint32_t& owned = (owner < 0 ? ownedCommonCards : ownedCards[owner])[id];
    name = def.name;
    if (owned++ == 0) name += "<color FF8080> new</color>";
    return true;
}

void ScoreData::AddHeardMusic(const char* path) {
    if (path) heardMusic.insert(HashNameZ(path));
}

bool ScoreData::IsMusicHeard(const char* path) const {
    return path && heardMusic.count(HashNameZ(path)) != 0;
}

ScoreContents ScoreData::Contents() const {
    ScoreContents c;
    c.version = kDataVersion;
    std::memcpy(c.progress, &progressAll, 4);  // little-endian, as the file
    std::memcpy(c.progress + 4, storyProgress, sizeof storyProgress);
    std::memcpy(c.progress + 24, unlockFlags, sizeof unlockFlags);
    c.heardMusic.assign(heardMusic.begin(), heardMusic.end());
    c.seenStages.assign(reservedSet.begin(), reservedSet.end());
    c.commonOwned = PairsOf(ownedCommonCards);
    c.fighters.resize(kFighterBlocks);
    for (int f = 0; f < kFighterBlocks; ++f) {
        c.fighters[f].owned = PairsOf(ownedCards[f]);
        c.fighters[f].records = cardRecords[f];
    }
    return c;
}

bool ScoreData::Apply(const ScoreContents& c) {
    // The tables have 20 slots: a file with more blocks is not ours.
    if (c.fighters.size() > static_cast<size_t>(kSlots)) return false;
    std::memcpy(&progressAll, c.progress, 4);
    std::memcpy(storyProgress, c.progress + 4, sizeof storyProgress);
    std::memcpy(unlockFlags, c.progress + 24, sizeof unlockFlags);
    heardMusic = std::set<uint32_t>(c.heardMusic.begin(), c.heardMusic.end());
    reservedSet = std::set<uint32_t>(c.seenStages.begin(), c.seenStages.end());
    ownedCommonCards = std::map<uint32_t, uint32_t>(c.commonOwned.begin(), c.commonOwned.end());
    for (size_t f = 0; f < c.fighters.size(); ++f) {
        ownedCards[f] =
            std::map<uint32_t, uint32_t>(c.fighters[f].owned.begin(), c.fighters[f].owned.end());
        cardRecords[f].clear();
        for (const SpellCardRecord& r : c.fighters[f].records)
            if (!HasRecord(cardRecords[f], r.opponent, r.cardId)) cardRecords[f].push_back(r);
    }
    return true;
}

bool LoadScore(ScoreData& score) {
    const std::string path = ResolveGameFile(kScoreFile);
    std::vector<uint8_t> bytes;
    const SaveFileRead r = ReadSaveFile(path, kScoreFileLimit, bytes);
    bool applied = false;
    if (r == SaveFileRead::kOk) {
        std::optional<std::vector<uint8_t>> plain = UnpackScoreFile(bytes.data(), bytes.size());
        std::optional<ScoreContents> contents;
        if (plain) contents = DecodeScorePlain(plain->data(), plain->size());
        ScoreData read;
        if (contents && read.Apply(*contents)) {
            score = read;
            applied = true;
        }
    }
    if (!applied) {
        // Progress is never wiped silently: the file stays on disk under
        // another name before the defaults replace it.
        if (r != SaveFileRead::kMissing) KeepUnreadableFile(path, "not a readable score file");
        score.SetDefaults();
        return false;
    }
    score.RebuildUnlocks();
    score.loaded = 1;
    return true;
}

bool SaveScore(const ScoreData& score) {
    if (!score.loaded) return false;
    const std::vector<uint8_t> file = PackScoreFile(EncodeScorePlain(score.Contents()));
    if (file.empty()) {
        std::fprintf(stderr, "%s: the record cannot be packed; the old file is kept\n", kScoreFile);
        return false;
    }
    return WriteSaveFile(ResolveGameFile(kScoreFile), file);
}

}  // namespace dorna
