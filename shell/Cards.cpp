#include "shell/Cards.h"

#include <string>

#include "engine/CsvReader.h"
#include "shell/GameState.h"

CardDeck* LoadDefaultDeck(CardDeck* deck, int32_t character) {
    if (!deck) return nullptr;
    deck->clear();
    CsvReader csv;
    std::string path = std::string("data/csv/") + GetCharacterName(character) + "/deck.csv";
    csv.Load(path.c_str());  // a missing table reads as 20 zeros, as the game does
    for (int i = 0; i < 20; ++i) deck->push_back(static_cast<int16_t>(csv.ReadInt()));
    return deck;
}

// Interim: the cards issue loads the common table and the banner text.
bool LoadCommonCards(uint8_t, uint8_t, uint8_t) { return true; }

void ReleaseCommonCards() {}
