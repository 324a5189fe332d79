// The rows of both games' records screens: one spell-card record as the
// card's name, the level letter, successes out of attempts and the best time.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/FileList.h"
#include "common/ScoreFile.h"
#include "engine/HandleManager.h"
#include "engine/Sprite.h"

// The grey placeholder of a record never attempted.
const std::string& UnattemptedRecordRow();

// The message shown when a record's battle cannot start (a fighter without a
// class), in the game's code page.
const std::string& CannotChallengeText();

// The card's name left-aligned in nameWidth columns, the level letter (E, N,
// H, L), successes/attempts and the best time in seconds and hundredths (60
// units a second); the placeholder for a record never attempted; empty when
// the record's level lies outside 0..3.
std::string FormatRecordRow(const SpellCardRecord& record, const std::string& cardName,
                            int nameWidth);

// One fighter's records as list rows: the folder scan is replaced by the
// score data's records, drawing is the file list's. Each game's list fills it
// from its own score data and card tables.
class RecordList : public CFileList {
public:
    // The name of an opponent's card; null when no table holds it.
    using CardNameLookup = std::function<const std::string*(int32_t opponent, uint16_t cardId)>;

    RecordList();
    ~RecordList() override;

    int32_t fighter = 0;
    std::deque<int32_t> opponents;
    std::deque<int32_t> difficulties;
    std::deque<int16_t> cards;  // -1: never attempted, cannot be challenged

protected:
    // Rebuilds the rows from the records. The score file is outside input: a
    // record naming no fighter below fighterCount, a level past the four or a
    // card id no table can hold is left out rather than shown or challenged
    // as some other record; so is one whose card the lookup does not know.
    void Fill(const std::vector<SpellCardRecord>& records, int32_t fighterCount, int nameWidth,
              const CardNameLookup& cardName);
};

// Replaces the records screen's portrait with the fighter's standing picture
// ("data/stand/<folder>.bmp", 512 x 480, dimmed behind the rows).
void ShowRecordsPortrait(ManagedHandle& texture, CSprite& sprite, const char* fighterFolder);
