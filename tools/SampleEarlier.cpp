#include "tools/SampleEarlier.h"

#include <string>

#include "tools/SampleTitle.h"

namespace tools {

namespace {

// Ten beats at 120 a minute: the name fades in and grows, a light crosses
// the screen in two pictures, everything fades out, and the script ends.
const char kOpeningScript[] =
    "# The earlier game's opening: its music starts with the animation.\n"
    "bpm:0,120\n"
    "bgm:data/bgm/op2.ogg\n"
    "play\n"
    "# 1: the game's name, growing\n"
    "pic:1,data/scene/opening/dorna_name.bmp,3,1,0\n"
    "x:1,0,0,320,0\n"
    "y:1,0,0,240,0\n"
    "sx:1,0,0,0.6,0\n"
    "sy:1,0,0,0.6,0\n"
    "alpha:1,0,2,255,0\n"
    "sx:1,0,8,1.1,2\n"
    "sy:1,0,8,1.1,2\n"
    "# 2: a light crossing, two pictures in turn\n"
    "pic:2,data/scene/opening/dorna_light1.bmp,3,1,0\n"
    "pic:2,data/scene/opening/dorna_light2.bmp,3,1,0\n"
    "interval:2,250\n"
    "x:2,0,0,-48,0\n"
    "y:2,0,0,380,0\n"
    "alpha:2,1,1,255,0\n"
    "x:2,1,7,688,0\n"
    "angle:2,1,7,360,0\n"
    "notify:8\n"
    "alpha:1,8,2,0,1\n"
    "alpha:2,8,1,0,0\n"
    "end:10\n";

}  // namespace

std::vector<ArchiveEntry> SampleEarlierPictureEntries() {
    std::vector<ArchiveEntry> out;
    out.push_back(
        {"data/scene/logo/0000.bmp", LabelledBox(640, 480, 0xFF203818u, "DORNA LOGO", 8)});
    out.push_back({"data/scene/logo/0002.bmp", LabelledBox(128, 32, 0xFF303030u, "LOADING", 2)});
    const std::string dir = "data/scene/opening/";
    out.push_back(
        {dir + "opening.txt",
         std::vector<uint8_t>(kOpeningScript, kOpeningScript + sizeof kOpeningScript - 1)});
    out.push_back({dir + "dorna_name.bmp", LabelledBox(320, 96, 0xFF402818u, "DORNA OPENING", 3)});
    out.push_back({dir + "dorna_light1.bmp", LabelledBox(48, 48, 0xFFE0E060u, "L1", 3)});
    out.push_back({dir + "dorna_light2.bmp", LabelledBox(48, 48, 0xFFE08040u, "L2", 3)});
    return out;
}

}  // namespace tools
