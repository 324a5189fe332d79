// The card services the game-wide start-up and the match preparation use.
#pragma once

#include <cstdint>

#include "shell/BattleSetup.h"

// Clears the deck and fills it with the 20 ids of the fighter's default deck
// ("data/csv/<name>/deck.csv", first row). Null deck: nothing, null.
CardDeck* LoadDefaultDeck(CardDeck* deck, int32_t character);

// The common card table and the card-name text of the banner. Interim
// bodies until the cards issue: no table is loaded (true), nothing to free.
bool LoadCommonCards(uint8_t r, uint8_t g, uint8_t b);
void ReleaseCommonCards();
