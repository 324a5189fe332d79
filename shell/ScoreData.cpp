#include "shell/ScoreData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/GameFiles.h"
#include "common/SaveFiles.h"
#include "engine/CsvReader.h"
#include "engine/FileAccess.h"
#include "engine/MathUtil.h"
#include "engine/ShellServices.h"
#include "shell/Cards.h"
#include "shell/Config.h"
#include "shell/GameState.h"

namespace {

const char kScoreFile[] = "scorevlk.dat";
// A deflated file of the largest plain content, with room to spare.
constexpr size_t kScoreFileLimit = 2 * kScorePlainLimit;

using Lock = std::lock_guard<std::recursive_mutex>;

bool ProgressFrozen() { return GetReplayState() == kReplayPlayBack || GetNetwork() != nullptr; }

bool IsFighter(int32_t id) { return id >= 0 && id < ScoreData::kFighters; }

template <class Map>
ScoreContents::Pairs PairsOf(const Map& map) {
    return ScoreContents::Pairs(map.begin(), map.end());
}

// The earlier game's music, heard once its data is there (with st10..st22).
const char* const kEarlierGameMusic[] = {
    "data/bgm/op.ogg",   "data/bgm/ta00.ogg", "data/bgm/st00.ogg", "data/bgm/ta01.ogg",
    "data/bgm/ta03.ogg", "data/bgm/st01.ogg", "data/bgm/st02.ogg", "data/bgm/ta05.ogg",
    "data/bgm/ta08.ogg", "data/bgm/st03.ogg", "data/bgm/ta04.ogg", "data/bgm/ta02.ogg",
    "data/bgm/st04.ogg", "data/bgm/ta07.ogg", "data/bgm/st05.ogg", "data/bgm/st06.ogg",
    "data/bgm/ta06.ogg", "data/bgm/sr.ogg",
};

}  // namespace

// ---- The record ------------------------------------------------------------

ScoreContents ScoreData::Contents() const {
    Lock guard(lock);
    ScoreContents c;
    c.version = GetDataVersion();
    std::memcpy(c.progress, &storyProgress, 4);  // little-endian, as the file
    std::memcpy(c.progress + 4, fighterProgress, kFighters);
    std::memcpy(c.progress + 24, storyUnlocked, kFighters);
    std::memcpy(c.progress + 44, played, kFighters);
    c.heardMusic.assign(heardMusic_.begin(), heardMusic_.end());
    c.seenStages.assign(seenStages.begin(), seenStages.end());
    c.commonOwned = PairsOf(commonOwned);
    c.fighters.resize(kFighters);
    for (int i = 0; i < kFighters; ++i) {
        c.fighters[i].owned = PairsOf(fighterOwned[i]);
        c.fighters[i].records = records[i];
    }
    return c;
}

void ScoreData::Apply(const ScoreContents& c) {
    Lock guard(lock);
    std::memcpy(&storyProgress, c.progress, 4);
    std::memcpy(fighterProgress, c.progress + 4, kFighters);
    std::memcpy(storyUnlocked, c.progress + 24, kFighters);
    std::memcpy(played, c.progress + 44, kFighters);
    heardMusic_.clear();
    heardMusic_.insert(c.heardMusic.begin(), c.heardMusic.end());
    seenStages.clear();
    seenStages.insert(c.seenStages.begin(), c.seenStages.end());
    commonOwned.clear();
    for (const auto& [id, count] : c.commonOwned) commonOwned.emplace(id, count);
    // Fighters past the 20 this game has are not kept.
    const size_t n = std::min<size_t>(c.fighters.size(), kFighters);
    for (size_t i = 0; i < n; ++i) {
        fighterOwned[i].clear();
        for (const auto& [id, count] : c.fighters[i].owned) fighterOwned[i].emplace(id, count);
        records[i].clear();
        // The first record of an opponent and card stays; a set keeps the
        // look-up cheap for a file with many records.
        std::set<std::pair<uint32_t, uint32_t>> seen;
        for (const SpellCardRecord& r : c.fighters[i].records)
            if (seen.emplace(r.opponent, r.cardId).second) records[i].push_back(r);
    }
}

void ScoreData::Import(const ScoreContents& c) {
    Lock guard(lock);
    heardMusic_.insert(c.heardMusic.begin(), c.heardMusic.end());
    seenStages.insert(c.seenStages.begin(), c.seenStages.end());
    const size_t n = std::min<size_t>(c.fighters.size(), kFighters);
    for (size_t i = 0; i < n; ++i) {
        for (const auto& [id, count] : c.fighters[i].owned) {
            auto it = fighterOwned[i].find(id);
            if (it != fighterOwned[i].end()) it->second = std::max(it->second, count);
        }
    }
}

void ScoreData::Clear() {
    Lock guard(lock);
    valid = 0;
    storyProgress = 0;
    std::memset(fighterProgress, 0, sizeof fighterProgress);
    std::memset(storyUnlocked, 0, sizeof storyUnlocked);
    std::memset(played, 0, sizeof played);
    heardMusic_.clear();
    seenStages.clear();
    fighterList.clear();
    commonOwned.clear();
    for (auto& m : fighterOwned) m.clear();
    wonThisMatch.clear();
    for (auto& r : records) r.clear();
}

void ScoreData::RebuildUnlocks() {
    Lock guard(lock);
    storyUnlocked[15] = 1;
    for (int id : {0, 1, 15, 16, 17}) played[id] = 1;
    for (uint32_t s : {31u, 10u, 11u}) seenStages.insert(s);
    if (fighterProgress[15] != 0) storyUnlocked[16] = 1;
    if (fighterProgress[16] != 0) storyUnlocked[17] = 1;
    if (IsEarlierGameDataMissing()) {
        played[2] = 0;
        for (int id = 5; id <= 14; ++id) played[id] = 0;
        for (uint32_t s : {0u, 1u, 2u, 3u, 4u, 5u, 12u, 15u, 16u, 17u, 18u}) seenStages.erase(s);
    } else {
        for (int id = 0; id <= 14; ++id) played[id] = 1;
        for (uint32_t s : {0u, 1u, 2u, 3u, 4u, 5u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u})
            seenStages.insert(s);
        if (!ProgressFrozen()) {
            for (const char* path : kEarlierGameMusic) heardMusic_.insert(HashNameZ(path));
            char path[32];
            for (int n = 10; n <= 22; ++n) {
                std::snprintf(path, sizeof path, "data/bgm/st%02d.ogg", n);
                heardMusic_.insert(HashNameZ(path));
            }
        }
    }
    fighterList.clear();
    for (int id = 0; id < kFighters; ++id)
        if (played[id] == 1) fighterList.push_back(id);
}

void ScoreData::Reset() {
    Lock guard(lock);
    heardMusic_.clear();
    seenStages.clear();
    commonOwned.clear();
    for (const auto& [id, card] : GetCommonCardTable().Cards()) commonOwned.emplace(id, 0);
    for (int f = 0; f < kFighters; ++f) {
        fighterOwned[f].clear();
        CardTable table;
        table.Load(f, false, false);
        for (const auto& [id, card] : table.Cards()) fighterOwned[f].emplace(id, 0);
        CardDeck deck;
        LoadDefaultDeck(&deck, f);
        for (int16_t raw : deck) {
            const auto id = static_cast<uint16_t>(raw);
            auto own = fighterOwned[f].find(id);
            if (own != fighterOwned[f].end()) {
                ++own->second;
            } else {
                auto common = commonOwned.find(id);
                if (common != commonOwned.end()) common->second = std::max(common->second, 4u);
            }
        }
    }
    for (int f = 0; f < kFighters; ++f) {
        records[f].clear();
        CsvReader csv;
        if (!csv.Load(("data/csv/" + CardFolderOf(f) + "/story.csv").c_str())) continue;
        const int32_t stages = csv.ReadInt();
        for (int32_t s = 0; s < stages && csv.NextRow(); ++s) {
            csv.ReadInt();  // skipped
            std::string name;
            csv.ReadString(name);
            const int32_t opponent = GetCharacterIdByName(name.c_str());
            const int32_t rows = csv.ReadInt();
            for (int32_t r = 0; r < rows && csv.NextRow(); ++r) {
                for (uint32_t column = 0; column < 4; ++column) {
                    const int32_t id = csv.ReadInt();
                    if (id >= 200) continue;
                    const bool known =
                        std::any_of(records[f].begin(), records[f].end(), [&](auto& e) {
                            return e.opponent == static_cast<uint32_t>(opponent) &&
                                   e.cardId == static_cast<uint32_t>(id);
                        });
                    if (!known)
                        records[f].push_back({static_cast<uint32_t>(opponent), column,
                                              static_cast<uint32_t>(id), 0, 0, 0});
                }
            }
        }
    }
    ImportEarlierGameScore();
    storyProgress = 0;
    std::memset(fighterProgress, 0, sizeof fighterProgress);
    std::memset(storyUnlocked, 0, sizeof storyUnlocked);
    std::memset(played, 0, sizeof played);
    RebuildUnlocks();
    valid = 1;
}

void ScoreData::ImportEarlierGameScore() {
    IniFile ini;
    if (!ini.Open("configexvlk.ini")) return;
    const std::string path = ReadEarlierGameFolder() + "/score.dat";
    std::vector<uint8_t> bytes;
    if (ReadSaveFile(path, kScoreFileLimit, bytes) != SaveFileRead::kOk) return;
    std::optional<std::vector<uint8_t>> plain = UnpackScoreFile(bytes.data(), bytes.size());
    if (!plain) return;
    std::optional<ScoreContents> c = DecodeScorePlain(plain->data(), plain->size());
    if (!c) {
        std::fprintf(stderr, "%s: not a readable score file; nothing imported\n", path.c_str());
        return;
    }
    Import(*c);
}

void ScoreData::SetCharacterPlayed(int32_t fighter) {
    if (!IsFighter(fighter) || ProgressFrozen()) return;
    Lock guard(lock);
    played[fighter] = 1;
}

void ScoreData::SetStoryProgress(int32_t fighter, int32_t difficulty) {
    if (ProgressFrozen()) return;
    {
        Lock guard(lock);
        // Bits past the progress byte would be lost; no such difficulty exists.
        if (!IsFighter(fighter) || difficulty < 0 || difficulty > 7) return;
        storyProgress |= 1u << difficulty;
        fighterProgress[fighter] |= static_cast<uint8_t>(1u << difficulty);
        RebuildUnlocks();
    }
    SaveScore(*this);
}

void ScoreData::AddSeenStage(uint32_t stage) {
    if (ProgressFrozen()) return;
    Lock guard(lock);
    seenStages.insert(stage);
}

bool ScoreData::IsStageSeen(uint32_t stage) const {
    Lock guard(lock);
    return seenStages.count(stage) != 0;
}

void ScoreData::AddHeardMusic(const char* path) {
    if (!path || ProgressFrozen()) return;
    Lock guard(lock);
    heardMusic_.insert(HashNameZ(path));
}

bool ScoreData::IsMusicHeard(const char* path) const {
    if (!path) return false;
    Lock guard(lock);
    return heardMusic_.count(HashNameZ(path)) != 0;
}

std::set<uint32_t> ScoreData::HeardMusic() const {
    Lock guard(lock);
    return heardMusic_;
}

SpellCardRecord* ScoreData::FindRecord(int32_t storyFighter, int32_t opponent, int32_t cardId) {
    if (!IsFighter(storyFighter)) return nullptr;
    for (SpellCardRecord& r : records[storyFighter])
        if (r.opponent == static_cast<uint32_t>(opponent) &&
            r.cardId == static_cast<uint32_t>(cardId))
            return &r;
    return nullptr;
}

void ScoreData::CountCardAttempt(int32_t storyFighter, int32_t opponent, int32_t cardId) {
    if (GetGameMode() != kModeStory || GetReplayState() == kReplayPlayBack) return;
    Lock guard(lock);
    if (SpellCardRecord* r = FindRecord(storyFighter, opponent, cardId)) ++r->attempts;
}

void ScoreData::CountCardSuccess(int32_t storyFighter, int32_t opponent, int32_t cardId,
                                 int32_t value) {
    if (GetGameMode() != kModeStory || GetReplayState() == kReplayPlayBack) return;
    Lock guard(lock);
    if (SpellCardRecord* r = FindRecord(storyFighter, opponent, cardId)) {
        ++r->successes;
        if (value > r->best) r->best = value;
    }
}

void ScoreData::ClearMatchCards() {
    Lock guard(lock);
    wonThisMatch.clear();
}

bool ScoreData::AwardRandomCard() {
    Lock guard(lock);
    const uint32_t r = RandomInt(100);
    const uint8_t rarity = r >= 50 ? 1 : r >= 20 ? 2 : r >= 6 ? 3 : r >= 2 ? 4 : 5;
    std::vector<uint32_t> candidates;
    for (const auto& [id, card] : GetCommonCardTable().Cards())
        if (card.rarity == rarity) candidates.push_back(kCommonOwner << 16 | id);
    for (int32_t fighter : fighterList) {
        CardTable table;
        table.Load(fighter, false, false);
        for (const auto& [id, card] : table.Cards())
            if (card.rarity == rarity)
                candidates.push_back(static_cast<uint32_t>(fighter) << 16 | id);
    }
    // The pick is drawn even without candidates: the awards at a match's
    // load draw from the match generator, and which cards exist is each
    // player's own data, so the number of draws must not depend on it (a
    // network peer or a replay would otherwise play a different match).
    const auto count = static_cast<uint32_t>(candidates.size());
    uint32_t pick = RandomInt(count);
    if (candidates.empty()) return false;
    if (pick >= count) pick = count - 1;  // the topmost words give count itself
    wonThisMatch.insert(candidates[pick]);
    return true;
}

bool ScoreData::AwardCommonCardFor(int32_t key) {
    Lock guard(lock);
    for (const auto& [id, card] : GetCommonCardTable().Cards()) {
        if (card.awardKey != key) continue;
        wonThisMatch.insert(kCommonOwner << 16 | id);
        return true;
    }
    return false;
}

void ScoreData::RollDefeatedDeckCards(int32_t fighter, const CardDeck& deck) {
    Lock guard(lock);
    CardTable table;
    table.Load(fighter, false, false);
    // A fighter without owned counts (the boss) still draws its numbers, so
    // the sequence stays the same; it wins nothing.
    static const std::map<uint32_t, uint32_t> kNone;
    const auto& owned = IsFighter(fighter) ? fighterOwned[fighter] : kNone;
    const auto owner = static_cast<uint32_t>(fighter) << 16;
    for (int16_t raw : deck) {
        const auto id = static_cast<uint16_t>(raw);
        const CardDef* card = table.Find(id);
        if (!card) continue;
        if ((RandomUInt32() & 1) != 0 && IsFighter(fighter)) wonThisMatch.insert(owner | id);
        // All three related draws are made even after one wins: whether one
        // wins depends on the player's own cards, and the number of draws
        // must not (a replay watched after the player's collection changed,
        // or a peer with other cards, would otherwise play on differently).
        bool relatedWon = false;
        for (int i = 0; i < 3; ++i) {
            const uint32_t roll = RandomInt(100);
            static const uint32_t kBelow[6] = {0, 33, 20, 16, 13, 10};
            const uint8_t chanceClass = card->relatedChance[i];
            const bool success = chanceClass >= 1 && chanceClass <= 5 && roll < kBelow[chanceClass];
            if (!success || relatedWon) continue;
            auto it = owned.find(card->related[i]);
            if (it != owned.end() && it->second == 0) {
                wonThisMatch.insert(owner | card->related[i]);
                relatedWon = true;
            }
        }
    }
}

void ScoreData::RollUsedCardDrops(int32_t fighter, const CardDeck& deck) {
    Lock guard(lock);
    if (!IsFighter(fighter)) return;
    const auto owner = static_cast<uint32_t>(fighter) << 16;
    for (int16_t raw : deck) {
        const auto id = static_cast<uint16_t>(raw);
        auto it = fighterOwned[fighter].find(id);
        if (it == fighterOwned[fighter].end()) continue;
        if (RandomInt(it->second + 3) == 0) wonThisMatch.insert(owner | id);
    }
}

int32_t ScoreData::CommitWonCards(std::string& text) {
    Lock guard(lock);
    text.clear();
    CardTable table;
    uint32_t tableOwner = UINT32_MAX;
    for (uint32_t entry : wonThisMatch) {
        const uint32_t owner = entry >> 16;
        const auto id = static_cast<uint16_t>(entry & 0xFFFF);
        if (owner > kCommonOwner) continue;  // no counts to put it in
        if (owner != tableOwner) {
            tableOwner = owner;
            table.Clear();
            if (owner != kCommonOwner) table.Load(static_cast<int32_t>(owner), false, false);
        }
        const CardDef* card = table.Find(id);
        if (!card) card = GetCommonCardTable().Find(id);
        if (!card) continue;
        text += card->name;
        auto& owned = owner == kCommonOwner ? commonOwned : fighterOwned[owner];
        uint32_t& count = owned[id];
        if (count++ == 0) text += "<color FF8080> new</color>";
        text += "<br>";
    }
    const auto n = static_cast<int32_t>(wonThisMatch.size());
    wonThisMatch.clear();
    return n;
}

// ---- The file --------------------------------------------------------------

bool LoadScore(ScoreData& score) {
    const std::string path = ResolveGameFile(kScoreFile);
    std::vector<uint8_t> bytes;
    const SaveFileRead r = ReadSaveFile(path, kScoreFileLimit, bytes);
    std::optional<ScoreContents> contents;
    if (r == SaveFileRead::kOk) {
        std::optional<std::vector<uint8_t>> plain = UnpackScoreFile(bytes.data(), bytes.size());
        if (plain) contents = DecodeScorePlain(plain->data(), plain->size());
    }
    if (!contents) {
        // Progress is never wiped silently: the file stays on disk under
        // another name before a fresh record replaces it.
        if (r != SaveFileRead::kMissing) KeepUnreadableFile(path, "not a readable score file");
        score.Reset();
        return false;
    }
    std::lock_guard<std::recursive_mutex> guard(score.lock);
    score.Apply(*contents);
    score.RebuildUnlocks();
    score.valid = 1;
    return true;
}

void SaveScore(const ScoreData& score) {
    std::vector<uint8_t> plain;
    {
        std::lock_guard<std::recursive_mutex> guard(score.lock);
        if (score.valid == 0) return;
        plain = EncodeScorePlain(score.Contents());
    }
    const std::vector<uint8_t> file = PackScoreFile(plain);
    const std::string path = ResolveGameFile(kScoreFile);
    if (file.empty()) {
        std::fprintf(stderr, "%s: the record (%zu bytes) cannot be packed; the old file is kept\n",
                     path.c_str(), plain.size());
        return;
    }
    WriteSaveFile(path, file);
}
