// The fighters the game can build today, by id, folder name and the label
// their sample pictures carry. Every screen's sample data that shows a
// fighter takes its fighters from here, so a new fighter is one more line.
#pragma once

namespace tools {

struct SampleFighter {
    int id;
    const char* folder;
    const char* label;
};

// clang-format off
inline constexpr SampleFighter kSampleFighters[] = {
    {0, "bexla", "BEXLA"},    {1, "tovik", "TOVIK"},     {2, "drenna", "DRENNA"},
    {3, "vashel", "VASHEL"},  {4, "gilvane", "GILVANE"}, {5, "kessin", "KESSIN"},
    {6, "oxtara", "OXTARA"},  {7, "feldra", "FELDRA"},   {8, "zimora", "ZIMORA"},
    {9, "hovra", "HOVRA"},    {10, "lisket", "LISKET"}, {11, "pirra", "PIRRA"},
    {12, "ambrel", "AMBREL"}, {13, "tulva", "TULVA"},   {14, "morvel", "MORVEL"},
    {15, "elvask", "ELVASK"}, {16, "jandra", "JANDRA"}, {17, "qorvi", "QORVI"},
    {19, "ulmeth", "ULMETH"}};
// clang-format on

}  // namespace tools
