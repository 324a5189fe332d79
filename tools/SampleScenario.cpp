#include "tools/SampleScenario.h"

#include <cstdint>
#include <string>
#include <utility>

#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/PixelText.h"
#include "tools/SampleFighters.h"
#include "tools/SampleRecords.h"
#include "tools/SampleSelect.h"

namespace tools {

namespace scenario {
namespace {

// The fighters whose story scenes exist (stages, ending, staff roll), and
// the story tables of those the scenario select offers besides Elvask,
// whose table stands with the records' sample data: two stages each (and
// Jandra's last against the boss, a card phase and then the timed final
// phase), every difficulty with phase cards of its own, the first phase
// ending in the "Intermission10" talk.
const char* const kSceneFighters[] = {"bexla", "elvask", "jandra", "qorvi"};
struct StoryTableText {
    const char* fighter;
    const char* csv;
};
const StoryTableText kStoryTableTexts[] = {
    {"jandra",
     "3\n"
     "1,elvask,2\n"
     "0,1,2,3,10\n"
     "4,5,6,7,0\n"
     "2,qorvi,1\n"
     "0,1,4,5,0\n"
     "3,grobb,2\n"
     "0,1,2,3,0\n"
     "16,17,18,19,0\n"},
    {"qorvi",
     "2\n"
     "1,jandra,2\n"
     "0,1,2,3,10\n"
     "4,5,6,7,0\n"
     "2,elvask,2\n"
     "0,1,2,3,0\n"
     "4,5,6,7,0\n"},
};

// A framed picture of one colour labelled with what it shows.
std::vector<uint8_t> Labelled(int w, int h, uint32_t fill, const std::string& label) {
    std::vector<uint32_t>& argb = ScratchPixels(static_cast<size_t>(w) * h, fill);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                argb[static_cast<size_t>(y) * w + x] = 0xFFFFFFFFu;
    const int scale = w >= 200 ? 3 : kReadableTextScale;
    DrawPixelText(argb, w, h, 4, 4, label, 0xFFFFFFFFu, scale);
    return EncodeBitmap32(w, h, argb);
}

// A stand picture: a figure whose bottom centre is the picture's pivot. A
// story draws the right-hand side's stand mirrored, so it carries no words
// and both halves are alike (in doubled coordinates about the middle line);
// the face shows in its mouth and brows: level, a smile, or a short mouth
// under slanted brows.
enum class Face { kNormal, kSmile, kAngry };

std::vector<uint8_t> Stand(Face face, uint32_t ink) {
    const int w = 240, h = 400;
    std::vector<uint32_t>& argb = ScratchPixels(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int dx = 2 * x + 1 - w, ax = dx < 0 ? -dx : dx, dy = 2 * (y - 70);
            const bool head = dx * dx + dy * dy < 90 * 90;
            const bool body = y >= 115 && y < 300 && ax < 140;
            const bool legs = y >= 300 && ax > 20 && ax < 120;
            const bool eyes = y >= 58 && y < 66 && ax > 24 && ax < 44;
            bool mark = false;
            switch (face) {
                case Face::kNormal: mark = y >= 84 && y < 90 && ax < 40; break;
                case Face::kSmile:
                    mark = y >= 84 + (40 - ax) / 10 && y < 90 + (40 - ax) / 10 && ax < 40;
                    break;
                case Face::kAngry:
                    mark = (y >= 84 && y < 90 && ax < 30) ||
                           (y >= 52 - ax / 10 && y < 58 - ax / 10 && ax > 20 && ax < 50);
                    break;
            }
            if (eyes || mark)
                argb[static_cast<size_t>(y) * w + x] = 0xFF101018u;
            else if (head || body || legs)
                argb[static_cast<size_t>(y) * w + x] = ink;
        }
    return EncodeBitmap32(w, h, argb);
}

// Objects 6 the panel, 3 to 5 the item rows (drawn offset as they slide),
// 10, 20 and 30 where the three values stand.
std::vector<uint8_t> ResultLayout() {
    Layout l;
    l.images = {{"panel.bmp", 0, 0, 400, 300},
                {"row_damage.bmp", 0, 0, 320, 64},
                {"row_time.bmp", 0, 0, 320, 64},
                {"row_phase.bmp", 0, 0, 320, 64}};
    using O = LayoutObject;
    l.objects = {O::Sprite(6, 0, 120, 90),  O::Sprite(3, 1, 150, 120), O::Sprite(4, 2, 150, 200),
                 O::Sprite(5, 3, 150, 280), O::Anchor(10, 420, 152),   O::Anchor(20, 420, 232),
                 O::Anchor(30, 420, 312)};
    return EncodeLayout(l);
}

// Value tiles 0 to 5, 64 x 64 each, the digit large in the middle.
std::vector<uint8_t> RankFont() {
    const int cells = 6, w = 64 * cells, h = 64;
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h, 0);
    for (int i = 0; i < cells; ++i)
        DrawPixelText(argb, w, h, 64 * i + 20, 12, std::to_string(i), 0xFFFFE040u, 8);
    return EncodeBitmap32(w, h, argb);
}

// The sections the story battle jumps to after a fight: "Win" (with the
// result panel), "Lose", "Timeout", and "Continue", which runs within one
// update and so shows no page.
std::string ResultSections(const std::string& n, const std::string& win, const std::string& lose,
                           const std::string& timeout) {
    return "Label:Win\nFace:" + n + ",smile\nResult:\n" + win + "@\nEnd:\n" +
           "Label:Lose\nFace:" + n + ",angry\n" + lose + "@\nEnd:\n" + "Label:Timeout\nFace:" + n +
           ",normal\n" + timeout + "@\nEnd:\n" + "Label:Continue\nFace:" + n + ",normal\nEnd:\n";
}

// The first stage: set-up up to "Start", the talk with every kind of
// command, and the sections the story battle jumps to.
std::string StageScript(const std::string& n) {
    const std::string d = "data/scenario/" + n + "/";
    return "# " + n +
           ", stage 1: before the fight, and the story battle's sections.\n"
           "Stage:0,0\n"
           "PlayBgm:data/bgm/st00.ogg\n"
           "Character:" +
           n +
           ",160,0,0,FFC0C0\n"
           "Character:guide,120,0,1,C0C0FF\n"
           "Label:Start\n"
           "Background:" +
           d +
           "back.bmp\n"
           // 16-pixel lines 2 apart after a 2-pixel margin: a page of four
           // lines fits the message window's 80 pixels.
           "Font:\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e,16,2,2\n"
           "WindowColor:160,0,0,32\n"
           "WindowPos:8,392\n"
           "Face:" +
           n +
           ",normal\n"
           "The stage lies quiet.\n"
           "Something stirs beyond the gate.@\n"
           "Face:guide,guide\n"
           "Color:FFE080\n"
           "A challenger waits.\n"
           "Color:End\n"
           "Show what you can do.\\\n"
           "Object:data/scenario/effect/flash.bmp,1,220,120\n"
           "PlaySE:" +
           n +
           ",1\n"
           "PlaySE:nobody,40\n"
           "Hide:1\n"
           "Sleep:30\n"
           "Hide:0\n"
           "Balloon:" +
           n +
           ",1,0,-220\n"
           "Here I come!@\n"
           "Balloon:nobody,0,0,0\n"
           "Action:" +
           n +
           ",153\n"
           "FadeBgm:500,60\n"
           "CrossFadeBgm:data/bgm/op2.ogg,2000,1\n"
           "Face:" +
           n +
           ",smile\n"
           "Face:guide,\n"
           "CG:" +
           d +
           "cg.bmp,64,48,30\n"
           "Then let us begin.@\n"
           "CG:\n"
           "StopBgm:\n"
           "End:\n"
           "Label:Intermission10\n"
           "Face:" +
           n +
           ",angry\n"
           "Not yet!@\n"
           "End:\n" +
           ResultSections(n, "A fine win.", "Too strong...", "Time ran out.");
}

// The second stage: the player back at the start position (the fighters
// stay where the last stage left them), a short talk and the same sections
// as the first.
std::string SecondStageScript(const std::string& n) {
    const std::string d = "data/scenario/" + n + "/";
    return "# " + n +
           ", stage 2: the last fight before the ending.\n"
           "Stage:1,0\n"
           "PlayBgm:data/bgm/st00.ogg\n"
           "Character:" +
           n +
           ",160,0,0,FFC0C0\n"
           "Character:guide,120,0,1,C0C0FF\n"
           "Label:Start\n"
           "Background:" +
           d +
           "back.bmp\n"
           "Action:" +
           n +
           ",204\n"
           "Face:guide,guide\n"
           "One more stands in your way.@\n"
           "Face:" +
           n +
           ",angry\n"
           "Then I go through.@\n"
           "End:\n"
           "Label:Intermission10\n"
           "Face:guide,guide\n"
           "Not bad at all.@\n"
           "End:\n" +
           ResultSections(n, "The way is open.", "Not like this...", "Out of time.");
}

// The last stage against the boss: a short talk, then its card phase and
// its timed final phase; the same sections as the others.
std::string BossStageScript(const std::string& n) {
    const std::string d = "data/scenario/" + n + "/";
    return "# " + n +
           ", stage 3: the boss.\n"
           "Stage:1,0\n"
           "PlayBgm:data/bgm/st00.ogg\n"
           "Character:" +
           n +
           ",160,0,0,FFC0C0\n"
           "Character:guide,120,0,1,C0C0FF\n"
           "Label:Start\n"
           "Background:" +
           d +
           "back.bmp\n"
           "Face:guide,guide\n"
           "The ground shakes. It is here.@\n"
           "Face:" +
           n +
           ",angry\n"
           "Then this ends now.@\n"
           "End:\n" +
           ResultSections(n, "It is over.", "It was too much...", "Out of time.");
}

std::string EndingScript(const std::string& n) {
    const std::string d = "data/scenario/" + n + "/";
    return "# " + n +
           "'s ending: once the staff roll runs the text moves on by itself, the last\n"
           "# page when the staff roll says so.\n"
           "Character:" +
           n +
           ",200,0,0,FFC0C0\n"
           "Label:Start\n"
           "CG:BLACK,0,0,60\n"
           "Sleep:60\n"
           "Background:" +
           d +
           "back.bmp\n"
           "CG:\n"
           "Face:" +
           n +
           ",smile\n"
           "The journey ends here.@\n"
           "Bgm:data/bgm/op2.ogg\n"
           "StaffRoll:\n"
           "Next:180\n"
           "Thank you for playing.@\n"
           "Next:0\n"
           "The road goes on.@\n"
           "End:\n";
}

// Quote labels: the battle picks one of the loser's name with R or U and a
// number, of the name and a number, or a common one. A balloon is one line
// high and shows the page so far: a balloon's line ends its page (\), so the
// next speaker's balloon starts empty. The earlier game has no balloons:
// there the two speak in the window, each with a face.
std::string WinScript(const std::string& n, bool balloons) {
    const std::string exchange = balloons ? "Balloon:win,1,0,-220\n"
                                            "Too easy!\\\n"
                                            "Balloon:lose,2,0,-160\n"
                                            "Ugh...@\n"
                                          : "Face:win,smile\n"
                                            "Too easy!\\\n"
                                            "Face:lose,angry\n"
                                            "Ugh...@\n";
    return "# " + n +
           "'s win quotes; \"win\" and \"lose\" are the two fighters.\n"
           "Label:common0\n"
           "Face:win,smile\n"
           "Color:FFE080\n"
           "That settles it.\n"
           "Color:End\n"
           "Come back when you are ready.@\n"
           "Face:lose,angry\n"
           "Next time...@\n"
           "End:\n"
           "Label:common1\n" +
           exchange +
           "End:\n"
           "Label:" +
           n +
           "0\n"
           "Face:win,normal\n"
           "Facing myself? Strange day.@\n"
           "End:\n"
           "Label:" +
           n +
           "R0\n"
           "Face:win,smile\n"
           "A rare sight.@\n"
           "End:\n"
           "Label:" +
           n +
           "U0\n"
           "Face:win,angry\n"
           "Again?@\n"
           "End:\n";
}

// The staff roll over the ending: its credits rise one card after another
// through the right half of the screen above the message window (which
// stands at y 392 and below), fading in at the bottom and out at the top,
// so that they never cross the ending's text. At beat 12 the roll lets the
// ending's last page go on, at 20 it ends.
constexpr int kCreditCards = 5, kCreditW = 256, kCreditH = 96;
constexpr int kCreditX = 496, kCreditLow = 336, kCreditHigh = 64;

std::string StaffRollScript(const std::string& n) {
    std::string s = "# " + n +
                    "'s staff roll.\n"
                    "bpm:0,120\n"
                    "bgm:data/bgm/op2.ogg\n"
                    "play:0\n";
    for (int i = 0; i < kCreditCards; ++i) {
        // Card i rises over beats 3i to 3i + 6, in over its first beat and
        // out over its last.
        const std::string track = std::to_string(i + 1);
        auto line = [&](const char* keyword, int beat, int beats, int target, int easing) {
            s += std::string(keyword) + ":" + track + "," + std::to_string(beat) + "," +
                 std::to_string(beats) + "," + std::to_string(target) + "," +
                 std::to_string(easing) + "\n";
        };
        s += "pic:" + track + ",data/scene/staffroll/credits_" + n + "_" + std::to_string(i) +
             ".bmp,3,1,1\n";
        line("x", 0, 0, kCreditX, 9);
        line("y", 0, 0, kCreditLow, 9);
        line("y", 3 * i, 6, kCreditHigh, 0);
        line("alpha", 3 * i, 1, 255, 0);
        line("alpha", 3 * i + 5, 1, 0, 0);
    }
    return s +
           "notify:12\n"
           "end:20\n";
}

// The credits: one card of two lines per section.
std::vector<std::vector<uint8_t>> Credits(const std::string& n) {
    std::string upper = n;
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    const std::string sections[kCreditCards][2] = {{"STAFF ROLL", upper},
                                                   {"PROGRAM", "THE TEAM"},
                                                   {"PICTURES", "SAMPLE DATA"},
                                                   {"MUSIC", "SAMPLE DATA"},
                                                   {"THANK YOU", ""}};
    std::vector<std::vector<uint8_t>> cards;
    for (const auto& lines : sections) {
        std::vector<uint32_t> argb(static_cast<size_t>(kCreditW) * kCreditH, 0);
        int y = 16;
        for (const std::string& text : lines) {
            DrawPixelText(argb, kCreditW, kCreditH, (kCreditW - PixelTextWidth(text, 3)) / 2, y,
                          text, 0xFFFFFFFFu, 3);
            y += 40;
        }
        cards.push_back(EncodeBitmap32(kCreditW, kCreditH, argb));
    }
    return cards;
}

std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace
}  // namespace scenario

std::vector<uint8_t> SampleEarlierWinQuotes(const std::string& folder) {
    return scenario::Text(scenario::WinScript(folder, false));
}

std::vector<ArchiveEntry> SampleScenarioEntries() {
    using namespace scenario;
    std::vector<ArchiveEntry> out;
    const std::string e = "data/scenario/effect/";
    out.push_back({e + "windowLeft.bmp", Labelled(24, 64, 0xE0F0F0F0u, "")});
    out.push_back({e + "windowRight.bmp", Labelled(24, 64, 0xE0F0F0F0u, "")});
    out.push_back({e + "windowLoop.bmp", Labelled(16, 64, 0xE0F0F0F0u, "")});
    out.push_back({e + "windowCenter.bmp", Labelled(24, 24, 0xE0F0F0F0u, "A")});
    out.push_back({e + "windowCenterB.bmp", Labelled(24, 24, 0xE0F0F0F0u, "B")});
    out.push_back({e + "flash.bmp", Labelled(200, 120, 0xC0FFFFFFu, "FLASH")});
    const std::string r = "data/infoeffect/result/";
    out.push_back({r + "result.dat", ResultLayout()});
    out.push_back({r + "panel.bmp", Labelled(400, 300, 0xE0203040u, "RESULT")});
    // Each row's value is a rank from 3 down to 0 (a chance at a card), not
    // a count: "TIME 3" read as three seconds.
    out.push_back({r + "row_damage.bmp", Labelled(320, 64, 0xFF304860u, "DAMAGE RANK")});
    out.push_back({r + "row_time.bmp", Labelled(320, 64, 0xFF304860u, "TIME RANK")});
    out.push_back({r + "row_phase.bmp", Labelled(320, 64, 0xFF304860u, "PHASE RANK")});
    out.push_back({r + "rankFont.bmp", RankFont()});
    out.push_back({"data/character/guide/stand/guide.bmp", Stand(Face::kNormal, 0xFF60A060u)});
    // Every fighter wins with a quote after a versus match, where both
    // fighters stand in their faces, and stands behind the screens' lists.
    for (const SampleFighter& f : kSampleFighters) {
        const std::string n = f.folder;
        const std::pair<const char*, Face> faces[] = {
            {"normal", Face::kNormal}, {"smile", Face::kSmile}, {"angry", Face::kAngry}};
        for (const auto& [name, face] : faces)
            out.push_back({"data/character/" + n + "/stand/" + name + ".bmp",
                           Stand(face, select_screen::FighterColour(f.id) | 0xFF000000u)});
        out.push_back({"data/scenario/" + n + "/win.txt", Text(WinScript(n, true))});
        out.push_back({"data/stand/" + n + ".bmp", StandPicture(f.label)});
    }
    for (const std::string n : kSceneFighters) {
        const std::string d = "data/scenario/" + n + "/";
        out.push_back({d + "back.bmp", Labelled(640, 480, 0xFF203020u, n + " BACKGROUND")});
        out.push_back({d + "cg.bmp", Labelled(512, 384, 0xFF402030u, n + " CG")});
        out.push_back({d + "000.txt", Text(StageScript(n))});
        out.push_back({d + "001.txt", Text(SecondStageScript(n))});
        if (n == "jandra") out.push_back({d + "002.txt", Text(BossStageScript(n))});
        out.push_back({d + "ed.txt", Text(EndingScript(n))});
        const std::string roll = "data/scene/staffroll/";
        out.push_back({roll + "staffroll_" + n + ".txt", Text(StaffRollScript(n))});
        const std::vector<std::vector<uint8_t>> cards = Credits(n);
        for (size_t i = 0; i < cards.size(); ++i)
            out.push_back({roll + "credits_" + n + "_" + std::to_string(i) + ".bmp", cards[i]});
    }
    for (const StoryTableText& t : kStoryTableTexts)
        out.push_back({std::string("data/csv/") + t.fighter + "/story.csv", Text(t.csv)});
    return out;
}

}  // namespace tools
