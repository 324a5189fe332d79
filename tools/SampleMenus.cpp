#include "tools/SampleMenus.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/PixelText.h"
#include "tools/SampleTitle.h"

namespace tools {

namespace menus {
namespace {

// Items let the menu cursor drawn under them show through.
constexpr uint32_t kItemFill = 0x60304080u;
constexpr uint32_t kChoiceFill = 0xC0405060u;

// One labelled picture per object, objects placed as given.
struct Picture {
    uint32_t id;
    int32_t x, y;
    int w, h;
    std::string label;
};

void AddPictures(const std::string& folder, const char* prefix, const std::vector<Picture>& pics,
                 Layout& layout, std::vector<ArchiveEntry>& out, uint32_t fill) {
    for (const Picture& p : pics) {
        const std::string name = std::string(prefix) + std::to_string(p.id) + ".bmp";
        const uint32_t image = static_cast<uint32_t>(layout.images.size());
        layout.images.push_back(
            {name, 0, 0, static_cast<uint32_t>(p.w), static_cast<uint32_t>(p.h)});
        layout.objects.push_back(LayoutObject::Sprite(p.id, image, p.x, p.y));
        out.push_back({folder + name, LabelledBox(p.w, p.h, fill, p.label, 2)});
    }
}

void SelectMenu(std::vector<ArchiveEntry>& out) {
    const std::string dir = "data/menu/select/";
    const char* labels[8] = {"PROFILE 1P", "PROFILE 2P", "DECKS 1P", "DECKS 2P",
                             "KEYS 1P",    "KEYS 2P",    "TITLE",    "CLOSE"};
    std::vector<Picture> items;
    for (int n = 0; n < 8; ++n)
        items.push_back({100u + 10u * n, 48, 96 + 32 * n, 256, 24, labels[n]});
    Layout l;
    AddPictures(dir, "item_", items, l, out, kItemFill);
    out.push_back({dir + "select.dat", EncodeLayout(l)});
}

void ContinueMenu(std::vector<ArchiveEntry>& out) {
    const std::string dir = "data/menu/continue/";
    Layout l;
    AddPictures(dir, "title_", {{0, 192, 120, 256, 32, "CONTINUE"}}, l, out, kItemFill);
    out.push_back({dir + "continue.dat", EncodeLayout(l)});
}

// The later game's position bar: 16 places of 16 pixels (stage left to
// right) and beyond them the place of none. The menu greys the whole bar and
// hides its pointer for none, so the bar names no setting of its own: its
// places are ticked, the ends marked L and R.
std::vector<uint8_t> PositionBar() {
    constexpr int w = 272, h = 24, place = 16;
    std::vector<uint32_t> px(static_cast<size_t>(w) * h, kChoiceFill);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool frame = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            const bool tick = x % place == 0 && (y < 5 || y >= h - 5);
            const bool beyond = x >= 16 * place;
            if (frame || tick || (beyond && x == 16 * place))
                px[static_cast<size_t>(y) * w + x] = 0xFFFFFFFFu;
            else if (beyond)
                px[static_cast<size_t>(y) * w + x] = 0xC0202830u;
        }
    const int textY = (h - 5 * kReadableTextScale) / 2;
    DrawPixelText(px, w, h, (place - PixelTextWidth("L", kReadableTextScale)) / 2 + 1, textY,
                  std::string("L"), 0xFFFFFFFFu, kReadableTextScale);
    DrawPixelText(px, w, h, 15 * place + (place - PixelTextWidth("R", kReadableTextScale)) / 2 + 1,
                  textY, std::string("R"), 0xFFFFFFFFu, kReadableTextScale);
    return EncodeBitmap32(w, h, px);
}

// The games differ in the spirit choices and in how the dummy's position is
// chosen: the later game places it on a bar, the earlier one picks one of
// four behaviours.
enum class PracticeRows { kLater, kEarlier };

// The battle's function keys in a panel under the rows (an unnamed object,
// shown with the menu): the menu is where a practising player looks, and
// the guide strip holds one line only.
void PracticeMenu(std::vector<ArchiveEntry>& out, PracticeRows kind,
                  const std::vector<std::string>& functionKeys) {
    const bool earlier = kind == PracticeRows::kEarlier;
    const std::string dir = "data/menu/practice/";
    const char* rows[10] = {"RESUME", "WEATHER", "SPIRIT",   "STANCE", "POSITION",
                            "GUARD",  "COUNTER", "RECOVERY", "SELECT", "TITLE"};
    // The rows start below the menu frame's name plates (y 40 to 72).
    constexpr int kTop = 84;
    std::vector<Picture> labels;
    for (int r = 0; r < 10; ++r)
        labels.push_back({1000u + 100u * r, 40, kTop + 32 * r, 160, 24, rows[r]});
    Layout l;
    AddPictures(dir, "row_", labels, l, out, kItemFill);
    // Row 1 shows the weather's name from the sheet beside its anchor.
    l.objects.push_back(LayoutObject::Anchor(100, 216, kTop + 32));
    auto row = [](int r) { return kTop + 32 * r; };
    std::vector<Picture> choices;
    const char* spirit[7] = {"0", "1", "2", "3", "4", "5", "MAX"};
    for (int v = 0; v < (earlier ? 6 : 7); ++v)
        choices.push_back({200u + v, 216 + 40 * v, row(2), 36, 24, spirit[v]});
    const char* stance[4] = {"STAND", "CROUCH", "JUMP", "2P"};
    for (int v = 0; v < 4; ++v)
        choices.push_back({300u + v, 216 + 72 * v, row(3), 68, 24, stance[v]});
    if (earlier) {
        // Where the dummy walks: to the left wall, the middle, the right
        // wall, or nowhere.
        const char* position[4] = {"LEFT", "MIDDLE", "RIGHT", "STAY"};
        for (int v = 0; v < 4; ++v)
            choices.push_back({400u + v, 216 + 72 * v, row(4), 68, 24, position[v]});
    } else {
        // The position bar (17 places of 16 pixels) and its pointer.
        choices.push_back({400, 216, row(4), 272, 24, ""});
        choices.push_back({401, 216, row(4), 16, 24, ""});
    }
    const char* guard[5] = {"AUTO", "NONE", "STAND", "CROUCH", "AFTER"};
    for (int v = 0; v < 5; ++v)
        choices.push_back({500u + v, 216 + 72 * v, row(5), 68, 24, guard[v]});
    const char* counter[2] = {"COUNTER", "NORMAL"};
    for (int v = 0; v < 2; ++v)
        choices.push_back({600u + v, 216 + 88 * v, row(6), 84, 24, counter[v]});
    const char* recovery[4] = {"FORWARD", "BACK", "RANDOM", "NONE"};
    for (int v = 0; v < 4; ++v)
        choices.push_back({700u + v, 216 + 88 * v, row(7), 84, 24, recovery[v]});
    AddPictures(dir, "choice_", choices, l, out, kChoiceFill);
    if (!earlier)
        for (ArchiveEntry& e : out)
            if (e.name == dir + "choice_400.bmp") e.data = PositionBar();
    constexpr int kKeysW = 560, kLine = 14;
    const int keysH = kLine * static_cast<int>(functionKeys.size()) + 6;
    l.images.push_back({"keys.bmp", 0, 0, kKeysW, static_cast<uint32_t>(keysH)});
    l.objects.push_back(
        LayoutObject::Sprite(0, static_cast<uint32_t>(l.images.size() - 1), 40, row(9) + 28));
    out.push_back({dir + "keys.bmp", TextPanel(kKeysW, keysH, kChoiceFill, functionKeys)});
    out.push_back({dir + "practice.dat", EncodeLayout(l)});

    // One 24-pixel row per weather setting: none, then the 19 weathers.
    std::vector<std::string> weathers = {"NONE"};
    for (int n = 0; n < 19; ++n) weathers.push_back("WEATHER " + std::to_string(n));
    out.push_back({dir + "Weather_list.bmp", LabelledSheet(160, 24, 0xC0203040u, weathers, 2)});
}

}  // namespace
}  // namespace menus

std::vector<ArchiveEntry> SampleSelectMenuEntries() {
    std::vector<ArchiveEntry> out;
    menus::SelectMenu(out);
    menus::ContinueMenu(out);
    return out;
}

std::vector<ArchiveEntry> SampleMenuEntries() {
    std::vector<ArchiveEntry> out = SampleSelectMenuEntries();
    menus::PracticeMenu(out, menus::PracticeRows::kLater,
                        {"IN BATTLE: F1 LOWER DUMMY LIFE  F2 BOTH DRAW 5 CARDS",
                         "F3 BOTH EMPTY THEIR HANDS AND RESHUFFLE THEIR WHOLE DECKS",
                         "STANCE 2P ON A GAME PAD: F5 RECORD  F6 STOP  F7 PLAY BACK"});
    AddSampleGuides(out, {kSelectMenuGuide, kPracticeMenuGuide, kProfileChooserGuide});
    return out;
}

std::vector<ArchiveEntry> SampleEarlierPracticeEntries() {
    std::vector<ArchiveEntry> out;
    // This game's practice has the cards' two function keys only.
    menus::PracticeMenu(out, menus::PracticeRows::kEarlier,
                        {"IN BATTLE: F2 BOTH DRAW 5 CARDS",
                         "F3 BOTH EMPTY THEIR HANDS AND RESHUFFLE THEIR WHOLE DECKS"});
    return out;
}

}  // namespace tools
