#include "tools/SampleEarlierStory.h"

#include <string>
#include <utility>

#include "tools/SampleScenario.h"
#include "tools/SampleSelect.h"

namespace tools {

namespace earlierstory {
namespace {

// Two stages, each two phases long; the phase cards of each difficulty.
const char kStoryTable[] =
    "2\n"
    "1,bexla,2\n"
    "10,10,11,11,0\n"
    "12,12,13,13,0\n"
    "2,bexla,2\n"
    "11,11,12,12,0\n"
    "13,13,13,13,0\n";

// The sections the story battle jumps to after a fight: "Win" with the
// result panel, "Lose", and "Continue", which runs within one update.
std::string Sections(const std::string& win, const std::string& lose) {
    return "Label:Win\n"
           "Face:bexla,smile\n"
           "Result:\n" +
           win +
           "@\n"
           "End:\n"
           "Label:Lose\n"
           "Face:bexla,angry\n" +
           lose +
           "@\n"
           "End:\n"
           "Label:Continue\n"
           "End:\n";
}

const char kStage1[] =
    "# Bexla, stage 1: the talk before the fight.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:bexla,160,0,0,FFC0C0\n"
    "Character:guide,120,0,1,C0C0FF\n"
    "Label:Start\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "Face:guide,guide\n"
    "Someone waits for you at the shrine.@\n"
    "Face:bexla,normal\n"
    "Then I will see who it is.\\\n"
    "Face:guide,guide\n"
    "Careful.\n"
    "She looks just like you.@\n"
    "Background:\n"
    "End:\n";

const char kStage2[] =
    "# Bexla, stage 2: the last fight before the ending.\n"
    "Stage:0,0\n"
    "Bgm:data/bgm/st00.ogg\n"
    "Character:bexla,160,0,0,FFC0C0\n"
    "Character:guide,120,0,1,C0C0FF\n"
    "Label:Start\n"
    "Window:160,0,0,64\n"
    "Face:guide,guide\n"
    "One more stands in your way.@\n"
    "Face:bexla,angry\n"
    "Color:FFE080\n"
    "Then I go through.@\n"
    "End:\n";

// A page a line, each brought in by the staff roll's pace. The last page
// goes on when the staff roll says so, or after five seconds: the roll's
// word comes on its own clock and may have passed while the page before was
// shown. The script ends without "End" so that its last picture and page
// stay on the screen until the player leaves the ending.
const char kEnding[] =
    "# Bexla's ending: once the staff roll runs the text moves on by itself,\n"
    "# the last page when the staff roll says so or after five seconds.\n"
    "Character:bexla,200,0,0,FFC0C0\n"
    "Label:Start\n"
    "CG:BLACK,0,0\n"
    "Sleep:60\n"
    "Background:data/scenario/bexla/back.bmp\n"
    "CG:\n"
    "Face:bexla,smile\n"
    "The shrine is quiet again.\\\n"
    "StaffRoll:\n"
    "Next:180\n"
    "Thank you for playing.\\\n"
    "Next:300\n"
    "The road goes on.@\n";

// The versus battle's quote for a Bexla who won: a family is drawn (the
// loser's name with "R", with "U" or alone, else "common") and one of its
// labels picked; the winner is "win", the loser "lose".
const char kWinQuotes[] =
    "# Bexla's win quotes.\n"
    "Label:common0\n"
    "Face:win,smile\n"
    "That settles it.@\n"
    "Face:lose,angry\n"
    "Next time...@\n"
    "End:\n"
    "Label:common1\n"
    "Face:win,normal\n"
    "Color:FFE080\n"
    "Not bad. Not good enough.@\n"
    "End:\n"
    "Label:bexla0\n"
    "Face:win,normal\n"
    "Fighting my own face. Strange day.@\n"
    "End:\n"
    "Label:bexlaU0\n"
    "Face:win,angry\n"
    "You again? Find your own look.@\n"
    "End:\n"
    "Label:bexlaU1\n"
    "Face:lose,angry\n"
    "How...?\\\n"
    "Face:win,smile\n"
    "Practice.@\n"
    "End:\n";

std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

bool Starts(const std::string& name, const char* prefix) { return name.rfind(prefix, 0) == 0; }

}  // namespace
}  // namespace earlierstory

std::vector<ArchiveEntry> SampleEarlierStoryEntries() {
    using namespace earlierstory;
    std::vector<ArchiveEntry> out;
    // The pictures both games' scenes draw alike; the later game's staff
    // roll of Bexla is the earlier game's one staff roll.
    for (ArchiveEntry& e : SampleScenarioEntries()) {
        if (e.name == "data/scene/staffroll/staffroll_bexla.txt")
            e.name = "data/scene/staffroll/staffroll.txt";
        if (Starts(e.name, "data/infoeffect/result/") ||
            Starts(e.name, "data/character/bexla/stand/") ||
            Starts(e.name, "data/character/guide/stand/") ||
            e.name == "data/scenario/bexla/back.bmp" ||
            Starts(e.name, "data/scene/staffroll/credits_bexla_") ||
            e.name == "data/scene/staffroll/staffroll.txt")
            out.push_back(std::move(e));
    }
    const std::string d = "data/scenario/bexla/";
    out.push_back(
        {d + "000.txt", Text(kStage1 + Sections("That was only the first.", "Not yet..."))});
    out.push_back({d + "001.txt", Text(kStage2 + Sections("It is over.", "It was too much..."))});
    out.push_back({d + "ed.txt", Text(kEnding)});
    out.push_back({d + "win.txt", Text(kWinQuotes)});
    out.push_back({"data/csv/bexla/story.csv", Text(kStoryTable)});
    // The ending's last page waits for the third button, not the first.
    out.push_back({"data/guide/94.bmp", select_screen::Guide("C OR ESC  END THE STORY")});
    return out;
}

}  // namespace tools
