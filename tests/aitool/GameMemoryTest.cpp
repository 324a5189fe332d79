// The AI tool's reads over a fake image of the game's memory: the battle
// state for either side, rejected floats, the hand's block map wrapping, the
// weathers that change cards, special data, the object lists and their
// boxes, a damaged view that never crashes or loops, and the deck from the
// profile file (refused when its name holds anything but a profile).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include "aitool/GameMemory.h"
#include "tests/fixtures/Fixtures.h"

namespace {

using namespace aitool;

// Bytes at 32-bit addresses; a read past what was written returns short.
class FakeMemory : public MemorySource {
public:
    size_t Read(uint32_t address, void* out, size_t n) override {
        uint8_t* o = static_cast<uint8_t*>(out);
        for (size_t i = 0; i < n; ++i) {
            auto it = bytes_.find(address + static_cast<uint32_t>(i));
            if (it == bytes_.end()) return i;
            o[i] = it->second;
        }
        return n;
    }
    template <class T>
    void Put(uint32_t address, T value) {
        uint8_t b[sizeof(T)];
        std::memcpy(b, &value, sizeof(T));
        for (size_t i = 0; i < sizeof(T); ++i) bytes_[address + static_cast<uint32_t>(i)] = b[i];
    }
    void Fill(uint32_t address, size_t n) {
        for (size_t i = 0; i < n; ++i) bytes_.emplace(address + static_cast<uint32_t>(i), 0);
    }

private:
    std::map<uint32_t, uint8_t> bytes_;
};

constexpr uint32_t kManager = 0x100000, kLeft = 0x200000, kRight = 0x300000;

// A battle: left fighter at x 300 facing right, right at 500 facing left.
struct Battle {
    FakeMemory m;
    AiSettings settings;
    Battle() {
        settings.SetDefaults();
        m.Put<uint32_t>(0x006E6244, kManager);
        m.Put<uint32_t>(kManager + 0x0c, kLeft);
        m.Put<uint32_t>(kManager + 0x10, kRight);
        for (uint32_t f : {kLeft, kRight}) m.Fill(f, 2200);
        Fighter(kLeft, 300.0f, 1, 1000, 0);
        Fighter(kRight, 500.0f, -1, 2000, 3);
        m.Put<uint32_t>(0x006E6FF0, 0);
        m.Put<uint32_t>(0x006E7010, 5);
        m.Put<uint32_t>(0x006E6238, 77);
        m.Put<uint32_t>(0x006E4E20, 16);
    }
    void Fighter(uint32_t f, float x, int8_t facing, uint16_t health, uint8_t cards) {
        m.Put<float>(f + 236, x);
        m.Put<float>(f + 240, 0.0f);
        m.Put<int8_t>(f + 260, facing);
        m.Put<uint16_t>(f + 372, health);
        m.Put<int16_t>(f + 1150, 0x0280);  // two air actions
        m.Put<uint16_t>(f + 1368, 120);
        m.Put<uint8_t>(f + 1370, cards);
    }
};

TEST(GameMemory, TheBattleStateFollowsTheControlledSide) {
    for (int player : {1, 2}) {
        Battle b;
        b.settings.Set("default", "Player", std::to_string(player));
        GameView v(b.settings, &b.m);
        v.ReadBattleState();
        const bool right = player == 2;
        EXPECT_EQ(v.me.health, right ? 2000 : 1000);
        EXPECT_EQ(v.enemy.health, right ? 1000 : 2000);
        EXPECT_EQ(v.me.characterId, right ? 5 : 0);
        EXPECT_EQ(v.me.air, 2);
        EXPECT_EQ(v.me.cardStock, 120 + 500 * (right ? 3 : 0));
        EXPECT_EQ(v.front, right ? 2 : 3);
        EXPECT_EQ(v.downFront, right ? 10 : 11);
        EXPECT_TRUE(v.isDirFront);
        EXPECT_EQ(v.disX, 200);
        EXPECT_EQ(v.dis2, 200);
        EXPECT_EQ(v.battleFrame, 77u);
    }
}

TEST(GameMemory, FightersFarApartOnBothAxesGiveTheLargestDistance) {
    Battle b;
    b.m.Put<float>(kLeft + 236, -1.0e9f);
    b.m.Put<float>(kLeft + 240, 1.0e9f);
    b.m.Put<float>(kRight + 236, 1.0e9f);
    b.m.Put<float>(kRight + 240, -1.0e9f);
    GameView v(b.settings, &b.m);
    v.ReadBattleState();
    EXPECT_EQ(v.disX, 2000000000);
    EXPECT_EQ(v.disY, 2000000000);
    EXPECT_EQ(v.dis2, std::numeric_limits<int32_t>::max());
}

TEST(GameMemory, RejectedFloatsAndFailedReadsKeepThePreviousValue) {
    Battle b;
    GameView v(b.settings, &b.m);
    v.ReadBattleState();
    ASSERT_FLOAT_EQ(v.me.x, 300.0f);
    const uint32_t bad[] = {0x80000000u /* -0.0 */, 0x7F800000u /* inf */, 0x7FC00000u /* NaN */,
                            0x00000001u, 0x35000000u /* 2^-21 */};
    for (uint32_t bits : bad) {
        b.m.Put<uint32_t>(kLeft + 236, bits);
        v.ReadBattleState();
        EXPECT_FLOAT_EQ(v.me.x, 300.0f) << std::hex << bits;
    }
    EXPECT_TRUE(CheckedFloat(0));
    EXPECT_TRUE(CheckedFloat(0x36000000u));  // 2^-19
    // Equal x with facing 1: front is 3 whatever came before; -1 gives 2.
    b.m.Put<float>(kLeft + 236, 500.0f);
    b.m.Put<int8_t>(kLeft + 260, -1);
    v.ReadBattleState();
    EXPECT_EQ(v.front, 2);
    b.m.Put<int8_t>(kLeft + 260, 1);
    v.ReadBattleState();
    EXPECT_EQ(v.front, 3);
}

TEST(GameMemory, HandCardsWrapTheirBlockMapAndFollowTheWeather) {
    Battle b;
    GameView v(b.settings, &b.m);
    v.ReadBattleState();
    // A map of 4 blocks, the first card in block 3, three cards: 3, 0, 1.
    const uint32_t map = 0x400000;
    b.m.Put<uint32_t>(kLeft + 1376, map);
    b.m.Put<uint32_t>(kLeft + 1380, 4);
    b.m.Put<uint32_t>(kLeft + 1384, 3);
    b.m.Put<uint32_t>(kLeft + 1388, 3);
    const int16_t cards[4][2] = {{201, 3}, {100, 1}, {0, 0}, {7, 2}};
    for (uint32_t i = 0; i < 4; ++i) {
        b.m.Put<uint32_t>(map + 4 * i, 0x500000 + 16 * i);
        b.m.Put<int16_t>(0x500000 + 16 * i, cards[i][0]);
        b.m.Put<int16_t>(0x500000 + 16 * i + 2, cards[i][1]);
    }
    EXPECT_EQ(v.ReadCardId(0, 0), 7);
    EXPECT_EQ(v.ReadCardId(0, 1), 201);
    EXPECT_EQ(v.ReadCardCost(0, 2), 1);
    EXPECT_EQ(v.ReadCardId(0, 3), -1);  // slot = number of cards
    EXPECT_EQ(v.ReadCardId(0, -1), -1);
    b.m.Put<uint32_t>(0x006E4E20, 2);
    v.ReadBattleState();
    EXPECT_EQ(v.ReadCardCostWeather(0, 1), 2);
    EXPECT_EQ(v.ReadCardCostWeather(0, 2), 1);
    b.m.Put<uint32_t>(0x006E4E20, 11);
    v.ReadBattleState();
    EXPECT_EQ(v.ReadCardId(0, 0), -1);
    EXPECT_EQ(v.ReadCardCost(0, 1), -1);
    // A damaged map size never divides by zero.
    b.m.Put<uint32_t>(0x006E4E20, 16);
    b.m.Put<uint32_t>(kLeft + 1380, 0);
    EXPECT_EQ(v.ReadCardId(0, 0), -1);
}

TEST(GameMemory, SpecialDataByFighterAndTheAttackFactor) {
    Battle b;
    GameView v(b.settings, &b.m);
    v.ReadBattleState();
    b.m.Put<int16_t>(kLeft + 1992, 5);
    b.m.Put<int16_t>(kLeft + 1994, 9);
    b.m.Put<int16_t>(kRight + 2026, -1);
    EXPECT_EQ(v.ReadSpecialData(0, 2), 5);  // fighter 0's own
    EXPECT_EQ(v.ReadSpecialData(0, 8), 9);
    EXPECT_EQ(v.ReadSpecialData(0, 0), -1);  // another fighter's kind
    EXPECT_EQ(v.ReadSpecialData(1, 3), 0);   // -1 read becomes 0
    EXPECT_EQ(v.ReadSpecialData(0, 11), -1);
    struct Case {
        float factor;
        int32_t value;
    };
    for (const Case c : {Case{1.0f, 0}, Case{1.1f, 1}, Case{1.5f, 9}, Case{0.5f, 0}}) {
        b.m.Put<float>(kLeft + 1212, c.factor);
        EXPECT_EQ(v.ReadSpecialData(0, 7), c.value) << c.factor;
    }
}

TEST(GameMemory, ObjectListsTakeTheirBoxesAndSurviveADamagedView) {
    Battle b;
    const uint32_t cm = 0x600000, vec = 0x610000, om = 0x620000, head = 0x630000;
    b.m.Put<uint32_t>(0x006E623C, cm);
    b.m.Put<uint32_t>(cm + 60, vec);
    b.m.Put<uint32_t>(cm + 64, vec + 8);
    b.m.Put<uint32_t>(vec, kLeft);
    b.m.Put<uint32_t>(vec + 4, kRight);
    for (uint32_t f : {kLeft, kRight}) b.m.Put<uint32_t>(f + 1624, om);
    // Two objects: one with a relative box and a plain box, one with 16 boxes.
    const uint32_t objs[2] = {0x700000, 0x710000}, nodes[2] = {0x640000, 0x650000};
    b.m.Put<uint32_t>(om + 88, 0);
    b.m.Put<uint32_t>(om + 92, head);
    b.m.Put<uint32_t>(om + 96, 2);
    b.m.Put<uint32_t>(head, nodes[0]);
    const uint32_t next[2] = {nodes[1], head};
    for (int i = 0; i < 2; ++i) {
        b.m.Put<uint32_t>(nodes[i], next[i]);
        b.m.Put<uint32_t>(nodes[i] + 4, 0);
        b.m.Put<uint32_t>(nodes[i] + 8, objs[i]);
        b.m.Fill(objs[i], 900);
        b.m.Put<float>(objs[i] + 236, 440.0f + i);
    }
    b.m.Put<uint8_t>(objs[0] + 431, 2);
    b.m.Put<uint32_t>(objs[0] + 772, 0x720000);
    const int32_t relative[4] = {-10, -20, 10, 0};
    for (int k = 0; k < 4; ++k) b.m.Put<int32_t>(0x720000 + 4 * k, relative[k]);
    const int32_t plain[4] = {250, -50, 350, 0};  // contains the left fighter's x
    for (int k = 0; k < 4; ++k) b.m.Put<int32_t>(objs[0] + 516 + 16 + 4 * k, plain[k]);
    b.m.Put<uint8_t>(objs[1] + 431, 16);

    GameView v(b.settings, &b.m);
    v.ReadBattleState();
    ASSERT_EQ(v.objects[1].size(), 2u);
    ASSERT_EQ(v.objects[1][0].boxes.size(), 2u);
    EXPECT_EQ(v.objects[1][0].boxes[0].left, 430);
    EXPECT_EQ(v.objects[1][0].boxes[0].right, 450);
    EXPECT_TRUE(v.objects[1][1].boxes.empty());
    EXPECT_EQ(v.objDis, 1);
    EXPECT_EQ(v.objDis2, 140);
    ASSERT_NE(v.ObjectAt(1, 1), nullptr);
    EXPECT_EQ(v.ObjectAt(1, 2), nullptr);

    // A list that loops back on itself and claims a huge count stops at the
    // pool's size; a node that cannot be read ends the walk.
    b.m.Put<uint32_t>(nodes[1], nodes[0]);
    b.m.Put<uint32_t>(om + 96, 0xFFFFFFFFu);
    v.ReadObjectLists();
    EXPECT_EQ(v.objects[1].size(), 256u);
    b.m.Put<uint32_t>(nodes[0], 0x7FFFFFF0u);
    v.ReadObjectLists();
    EXPECT_EQ(v.objects[1].size(), 1u);
}

TEST(GameMemory, TheDeckComesFromTheProfileFileNamedInMemory) {
    fixtures::TempDir dir;
    std::filesystem::create_directories(dir.File("profile"));
    std::vector<uint8_t> file(106, 0);
    // Fighter 0: two cards; fighter 1: one card; the other 18 decks empty.
    for (uint8_t byte : {2, 100, 0, 201, 0, 1, 7, 1}) file.push_back(byte);
    file.resize(file.size() + 18, 0);
    std::ofstream(dir.File("profile/alice.dat"), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    Battle b;
    GameView v(b.settings, &b.m);
    v.ReadBattleState();
    char name[20] = "alice";
    for (int i = 0; i < 20; ++i) b.m.Put<char>(0x006E6578 + i, name[i]);
    EXPECT_EQ(v.ReadDeckList(dir.Path()), (std::vector<int32_t>{100, 201, -1}));
    v.me.characterId = 1;
    EXPECT_EQ(v.ReadDeckList(dir.Path()), (std::vector<int32_t>{263, -1}));
    // A name that reaches out of the profile folder is refused.
    const char evil[20] = "../profile/alice";
    for (int i = 0; i < 20; ++i) b.m.Put<char>(0x006E6578 + i, evil[i]);
    EXPECT_TRUE(v.ReadDeckList(dir.Path()).empty());
}

// The profile is read only as the game takes its own: a regular file no
// longer than the game's longest (20 decks of 255 cards) that its 20 decks
// fill exactly. Anything else under its name, a file that ends within a
// deck or holds bytes after the last, is said once on stderr, never waited
// on or read from, and gives no deck, also where the fighter's own deck
// could be read.
TEST(GameMemory, AProfileNameHeldByAnythingButAProfileGivesNoDeck) {
    fixtures::TempDir dir;
    std::filesystem::create_directories(dir.File("profile"));
    const std::string path = dir.File("profile/alice.dat");
    std::vector<uint8_t> longest(106, 0);
    for (int fighter = 0; fighter < 20; ++fighter) {
        longest.push_back(255);
        for (int i = 0; i < 255; ++i) longest.insert(longest.end(), {uint8_t(i), uint8_t(fighter)});
    }
    Battle b;
    GameView v(b.settings, &b.m);
    v.ReadBattleState();
    v.me.characterId = 14;
    const char name[20] = "alice";
    for (int i = 0; i < 20; ++i) b.m.Put<char>(0x006E6578 + i, name[i]);
    const auto write = [&](const std::vector<uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    };
    write(longest);
    const std::vector<int32_t> deck = v.ReadDeckList(dir.Path());
    ASSERT_EQ(deck.size(), 256u);
    EXPECT_EQ(deck[0], 14 << 8);
    EXPECT_EQ(deck[254], 14 << 8 | 254);

    struct Case {
        const char* kind;
        std::function<void()> make;
        std::string cause;
    };
    std::vector<Case> cases = {
        {"cut short",
         [&] {
             write({longest.begin(), longest.begin() + 106 + 1 + 300});
         },
         "cut short within deck 0"},
        {"large file",
         [&] {
             longest.push_back(0);
             write(longest);
         },
         "larger than 10326 bytes"},
        // Noise after a first deck of 44 cards: its second deck claims 165
        // cards, its third runs past the end of 700 bytes.
        {"noise",
         [&] {
             std::vector<uint8_t> noise(700, 0xA5);
             noise[106] = 44;
             write(noise);
         },
         "cut short within deck 2"},
        {"bytes after the last deck",
         [&] {
             std::vector<uint8_t> bytes(106 + 20, 0);
             bytes[106] = 1;
             bytes.insert(bytes.begin() + 107, {0x10, 0x01});
             bytes.push_back(7);
             write(bytes);
         },
         "1 byte after the last deck"},
    };
    for (const fixtures::NotAFile& n : fixtures::NotAFileKinds())
        cases.push_back({n.kind, [&path, plant = n.plant] { plant(path); }, n.cause});
    v.me.characterId = 0;  // whose deck comes first in the file
    for (const Case& c : cases) {
        std::filesystem::remove(path);
        c.make();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(v.ReadDeckList(dir.Path()).empty()) << c.kind;
        EXPECT_TRUE(v.ReadDeckList(dir.Path()).empty()) << c.kind;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), path + ": not read (" + c.cause + ")\n")
            << c.kind;
    }
}

}  // namespace
