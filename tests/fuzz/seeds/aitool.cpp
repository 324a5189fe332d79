// aitool_seeds OUT: seed inputs for the AI tool's fuzz targets: settings
// files as a player writes them, and images of the game's memory during a
// battle (tests/fuzz/MemoryImage.h), each side's fighter with its hand and
// objects, and a profile file holding the controlled side's deck.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "aitool/GameMemory.h"
#include "tests/fuzz/MemoryImage.h"

namespace {

bool Write(const std::string& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

template <class T>
void Put(std::vector<uint8_t>& block, size_t at, T value) {
    std::memcpy(block.data() + at, &value, sizeof value);
}

constexpr uint32_t kManager = 0x01000000, kFighters[2] = {0x02000000, 0x02100000};
constexpr uint32_t kList = 0x03000000, kObjects = 0x04000000, kHandMaps = 0x05000000;

// A fighter with two objects (one with boxes in place, one with a box
// pointer) and a hand of three cards in a block map of four.
void AddFighter(std::vector<uint8_t>* input, int side, float x) {
    namespace field = aitool::field;
    const uint32_t f = kFighters[side], manager = kObjects + 0x10000u * side;
    std::vector<uint8_t> fighter(2200);
    Put<float>(fighter, field::kX, x);
    Put<float>(fighter, field::kY, 0.0f);
    Put<int8_t>(fighter, field::kFacing, side == 0 ? 1 : -1);
    Put<uint16_t>(fighter, field::kHealth, 10000);
    Put<int16_t>(fighter, field::kAirWord, 0x0200);
    Put<uint16_t>(fighter, field::kCardGauge, 300);
    Put<uint8_t>(fighter, field::kHandCount, 2);
    Put<uint32_t>(fighter, field::kHand, kHandMaps + 0x100u * side);
    Put<uint32_t>(fighter, field::kHand + 4, 4);
    Put<uint32_t>(fighter, field::kHand + 8, 3);
    Put<uint32_t>(fighter, field::kHand + 12, 3);
    Put<uint32_t>(fighter, field::kObjectManager, manager);
    memfuzz::AppendRegion(input, f, fighter);

    std::vector<uint8_t> hand(4 * 4 + 4 * 4);
    for (uint32_t i = 0; i < 4; ++i) {
        Put<uint32_t>(hand, 4 * i, kHandMaps + 0x100u * side + 16 + 4 * i);
        Put<int16_t>(hand, 16 + 4 * i, static_cast<int16_t>(100 + i));
        Put<int16_t>(hand, 18 + 4 * i, static_cast<int16_t>(1 + i));
    }
    memfuzz::AppendRegion(input, kHandMaps + 0x100u * side, hand);

    // The object manager's list: a head node and two nodes, each naming an object.
    const uint32_t head = manager + 0x100, nodes = manager + 0x200, object = manager + 0x1000;
    std::vector<uint8_t> header(12);
    Put<uint32_t>(header, 4, head);
    Put<uint32_t>(header, 8, 2);
    memfuzz::AppendRegion(input, manager + field::kObjectList, header);
    std::vector<uint8_t> links(4 + 2 * 12);
    Put<uint32_t>(links, 0, nodes);
    for (uint32_t n = 0; n < 2; ++n) {
        Put<uint32_t>(links, 4 + 12 * n, n == 0 ? nodes + 12 : head);
        Put<uint32_t>(links, 4 + 12 * n + 8, object + 0x400 * n);
    }
    memfuzz::AppendRegion(input, head, {links.begin(), links.begin() + 4});
    memfuzz::AppendRegion(input, nodes, {links.begin() + 4, links.end()});
    for (uint32_t n = 0; n < 2; ++n) {
        std::vector<uint8_t> o(840);
        Put<float>(o, field::kX, x + 40.0f);
        Put<float>(o, field::kY, 20.0f);
        Put<int16_t>(o, field::kAction, n == 0 ? 883 : 800);
        Put<uint8_t>(o, field::kObjectBoxCount, 2);
        Put<int32_t>(o, field::kObjectBoxes, -10);
        Put<int32_t>(o, field::kObjectBoxes + 8, 10);
        if (n == 1) Put<uint32_t>(o, field::kObjectBoxPointers + 4, object + 0x400 * n + 0x300);
        memfuzz::AppendRegion(input, object + 0x400 * n, o);
    }
}

std::vector<uint8_t> BattleImage(bool rightSide, const std::vector<uint8_t>& profile) {
    std::vector<uint8_t> input = {static_cast<uint8_t>(rightSide ? 1 : 0)};
    memfuzz::AppendU16(&input, static_cast<uint32_t>(profile.size()));
    input.insert(input.end(), profile.begin(), profile.end());
    memfuzz::AppendRegion(&input, 0x006ECE7C, {5});  // the battle scene
    // The fixed globals from the battle frame to the second key configuration.
    const uint32_t base = aitool::addr::kBattleFrame;
    std::vector<uint8_t> globals(aitool::addr::kKeyConfig[1] + 40 - base);
    Put<uint32_t>(globals, 0, 600);
    Put<uint32_t>(globals, aitool::addr::kCharacterManager - base, kManager + 0x40);
    Put<uint32_t>(globals, 0x006E6244 - base, kManager);
    Put<uint32_t>(globals, 0x006E62FC - base, kManager + 0x80);
    std::memcpy(globals.data() + (aitool::addr::kDeckProfileName[rightSide ? 1 : 0] - base), "p",
                2);
    memfuzz::AppendRegion(&input, base, globals);
    memfuzz::AppendRegion(&input, aitool::addr::kWeather, std::vector<uint8_t>(16, 0));
    std::vector<uint8_t> ids(0x24);
    Put<uint32_t>(ids, 0, 2);
    Put<uint32_t>(ids, 0x20, 5);
    memfuzz::AppendRegion(&input, 0x006E6FF0, ids);
    // The battle manager's sides, the fighter vector and the network names.
    std::vector<uint8_t> manager(0xC0);
    Put<uint32_t>(manager, 0x0c, kFighters[0]);
    Put<uint32_t>(manager, 0x10, kFighters[1]);
    Put<uint32_t>(manager, 0x40 + 60, kList);
    Put<uint32_t>(manager, 0x40 + 64, kList + 8);
    std::memcpy(manager.data() + 0x84, "alice", 6);
    std::memcpy(manager.data() + 0xA4, "bob", 4);
    memfuzz::AppendRegion(&input, kManager, manager);
    std::vector<uint8_t> list(8);
    Put<uint32_t>(list, 0, kFighters[0]);
    Put<uint32_t>(list, 4, kFighters[1]);
    memfuzz::AppendRegion(&input, kList, list);
    AddFighter(&input, 0, 300.0f);
    AddFighter(&input, 1, 520.0f);
    return input;
}

// A profile's bytes from its decks on: 106 header bytes, then fighters 0 to 2
// with three, none and four cards.
std::vector<uint8_t> Profile() {
    std::vector<uint8_t> p(106, 0);
    for (int count : {3, 0, 4}) {
        p.push_back(static_cast<uint8_t>(count));
        for (int i = 0; i < count; ++i) p.insert(p.end(), {static_cast<uint8_t>(100 + i), 0});
    }
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: aitool_seeds OUT\n");
        return 2;
    }
    const std::string out = argv[1];
    bool ok = true;
    const std::string settings = out + "/fuzz_ai_settings";
    ok &= Write(settings, "addresses",
                Bytes("; addresses\r\n[VekAddr]\r\nVEK_ADDR_PBATTLEMGR = 0x006E6244\r\n"
                      "VEK_ADDR_SCENEID=0x006ECE7C\r\nVEK_ADDR_WINCNTOFS=1256\r\n"));
    ok &= Write(settings, "tool",
                Bytes("[dorna_ai]\nStartupAI=script/%c1_vs_%C2.ai\nPlayer=2\n// dev\n"
                      "[VekName]\nVEK_WINDOW_TEXT=dorna 1.06\n# end\n"));
    const std::string memory = out + "/fuzz_game_memory";
    ok &= Write(memory, "battle-left", BattleImage(false, Profile()));
    ok &= Write(memory, "battle-right", BattleImage(true, Profile()));
    if (!ok) {
        std::fprintf(stderr, "aitool_seeds: cannot write under %s\n", out.c_str());
        return 1;
    }
    return 0;
}
