// The rows of both games' records screens: one spell-card record as the
// card's name, the level letter, successes out of attempts and the best time.
#pragma once

#include <string>

#include "common/ScoreFile.h"

// The grey placeholder of a record never attempted.
const std::string& UnattemptedRecordRow();

// The card's name left-aligned in nameWidth columns, the level letter (E, N,
// H, L), successes/attempts and the best time in seconds and hundredths (60
// units a second); the placeholder for a record never attempted; empty when
// the record's level lies outside 0..3.
std::string FormatRecordRow(const SpellCardRecord& record, const std::string& cardName,
                            int nameWidth);
