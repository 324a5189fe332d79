// Sample data of the deck editor: the fighter grid's layout and fighter
// pictures, the editor's layout (filter tabs, card signs, skill levels,
// count numbers), each fighter's name picture and the editor's guide
// pictures.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/Archive.h"

namespace tools {

std::vector<ArchiveEntry> SampleDeckEditorEntries();

// What the editor's page names: its five category tabs, the captions of a
// type-2 card and of other cards, the five pip pictures (prefix and first
// number) and whether the later game's deck row has its label.
struct DeckEditorLabels {
    std::array<const char*, 5> tabs;
    const char* type2;
    const char* other;
    std::string pips;
    int firstPip;
    bool deckRow;
};
// The editor's page "data/profile/deck2/deck2.dat" with its pictures and
// each fighter's name picture.
void SampleDeckEditorPage(std::vector<ArchiveEntry>& out, const DeckEditorLabels& labels);

}  // namespace tools
