#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "engine/Ime.h"
#include "engine/TextRenderer.h"
#include "platform/Events.h"
#include "platform/Ime.h"
#include "platform/Text.h"

namespace {

using platform::kWmChar;
using platform::kWmImeComposition;
using platform::kWmImeEndComposition;
using platform::kWmKeyDown;

std::string Sjis(const char* utf8) { return platform::Utf8ToCp932(utf8); }

class ImeTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ImeSetComposition("", 0, 0);
        ime.Init(nullptr, 640, 480);
        ime.SetActive(true);
    }
    void TearDown() override { ime.Shutdown(nullptr); }

    bool Send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
        return ime.HandleMessage(nullptr, message, wParam, lParam);
    }
    void Type(const std::string& bytes) {
        for (char c : bytes) Send(kWmChar, static_cast<uint8_t>(c));
    }
    void Key(uint32_t vk) { Send(kWmKeyDown, vk); }
    // What the pump sends when text input commits a result.
    void Commit(const std::string& cp932) {
        platform::ImeSetResult(cp932);
        Send(kWmImeComposition, 0, platform::kGcsResultStr);
        Send(kWmImeEndComposition);
    }
    void Compose(const std::string& cp932, int32_t start, int32_t length) {
        platform::ImeSetComposition(cp932, start, length);
        Send(kWmImeComposition, static_cast<uintptr_t>(start), platform::kGcsCompStr);
    }

    ImeInput ime;
};

TEST_F(ImeTest, MaximumLengthHoldsTheTextAndTheCursor) {
    ime.SetMaxLength(8);
    Type("abcdefg");
    Type("h");
    EXPECT_EQ(ime.GetText(), "abcdefgh");
    EXPECT_EQ(ime.GetCursor(), 8u);
    Type("i");
    EXPECT_EQ(ime.GetText(), "abcdefgh");
    EXPECT_EQ(ime.GetCursor(), 8u);
    // In the middle of a full buffer the inserted letter pushes the last one out.
    Key(platform::kVkLeft);
    Key(platform::kVkLeft);
    Type("X");
    EXPECT_EQ(ime.GetText(), "abcdefXg");
    EXPECT_EQ(ime.GetCursor(), 7u);
}

TEST_F(ImeTest, DoubleByteCharactersAreNeverSplit) {
    const std::string a = Sjis("あ");  // 82 A0
    struct Case {
        const char* name;
        uint32_t max;
        std::string start;
        std::function<void()> act;
        std::string text;
        uint32_t cursor;
    };
    const Case cases[] = {
        {"typed pair on the last byte", 8, "abcdefg", [&] { Type(a); }, "abcdefg", 7},
        {"typed pair that fits", 9, "abcdefg", [&] { Type(a); }, "abcdefg" + a, 9},
        {"committed pair on the last byte", 8, "abcdefg", [&] { Commit(a); }, "abcdefg", 7},
        {"committed text cut at the limit", 8, "abc", [&] { Commit(a + a + a); }, "abc" + a + a, 3},
        {"insert pushes a pair out whole", 8, "abcde" + a,
         [&] {
             for (int i = 0; i < 6; ++i) Key(platform::kVkLeft);
             Type("XY");
         },
         "XYabcde", 2},
        {"lead byte before a non-trail byte", 8, "ab",
         [&] {
             Type(
                 "\x82"
                 " ");
         },
         "ab ", 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ime.SetActive(false);
        ime.SetActive(true);
        ime.SetMaxLength(k.max);
        Type(k.start);
        k.act();
        EXPECT_EQ(ime.GetText(), k.text);
        EXPECT_EQ(ime.GetCursor(), k.cursor);
    }
}

TEST_F(ImeTest, CursorAndDeletionStepOverWholeCharacters) {
    // 82 82 is a character whose trail byte is also a lead-byte value.
    const std::string text = "a" + Sjis("あ") + "\x82\x82" + "b";  // a | 82 A0 | 82 82 | b
    ime.SetText(text.c_str());
    EXPECT_EQ(ime.GetCursor(), 6u);
    Key(platform::kVkRight);  // at the end: stays
    EXPECT_EQ(ime.GetCursor(), 6u);
    Key(platform::kVkLeft);
    EXPECT_EQ(ime.GetCursor(), 5u);
    Key(platform::kVkLeft);
    EXPECT_EQ(ime.GetCursor(), 3u);  // not 4, inside 82 82
    Key(platform::kVkLeft);
    Key(platform::kVkLeft);
    EXPECT_EQ(ime.GetCursor(), 0u);
    Key(platform::kVkRight);
    EXPECT_EQ(ime.GetCursor(), 1u);
    Key(platform::kVkRight);
    EXPECT_EQ(ime.GetCursor(), 3u);
    Key(platform::kVkBack);  // removes あ whole
    EXPECT_EQ(ime.GetText(),
              "a\x82\x82"
              "b");
    EXPECT_EQ(ime.GetCursor(), 1u);
    Key(platform::kVkDelete);  // removes 82 82 whole
    EXPECT_EQ(ime.GetText(), "ab");
    Key(platform::kVkBack);
    Key(platform::kVkBack);  // at 0: nothing
    EXPECT_EQ(ime.GetText(), "b");
    EXPECT_EQ(ime.GetCursor(), 0u);
}

// Home and End put the caret before the first and after the last character,
// wherever it was; what is typed then goes in there.
TEST_F(ImeTest, HomeAndEndMoveTheCaretToTheEnds) {
    const std::string a = Sjis("あ");
    struct Case {
        const char* name;
        std::string text;
        int lefts;  // Left presses before the key
        uint32_t key;
        uint32_t cursor;
        std::string typed;  // "X" typed at the caret
    };
    const Case cases[] = {
        {"Home from the end", "ab" + a, 0, platform::kVkHome, 0, "Xab" + a},
        {"Home from the middle", "ab" + a, 1, platform::kVkHome, 0, "Xab" + a},
        {"End from the start", a + "ab", 3, platform::kVkEnd, 4, a + "abX"},
        {"End from inside", a + "ab", 1, platform::kVkEnd, 4, a + "abX"},
        {"Home on no text", "", 0, platform::kVkHome, 0, "X"},
        {"End on no text", "", 0, platform::kVkEnd, 0, "X"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ime.SetText(k.text.c_str());
        for (int i = 0; i < k.lefts; ++i) Key(platform::kVkLeft);
        EXPECT_TRUE(Send(kWmKeyDown, k.key));
        EXPECT_EQ(ime.GetCursor(), k.cursor);
        Type("X");
        EXPECT_EQ(ime.GetText(), k.typed);
    }
}

// Text put in for editing (a name to change) is continued from its end, as
// typed text is; it holds to the maximum length like typed text.
TEST_F(ImeTest, TextPutInIsEditedFromItsEnd) {
    ime.SetMaxLength(6);
    ime.SetText("ab");
    Type("xy");
    EXPECT_EQ(ime.GetText(), "abxy");
    Key(platform::kVkBack);
    Key(platform::kVkBack);
    Key(platform::kVkBack);
    EXPECT_EQ(ime.GetText(), "a");
    const std::string a = Sjis("あ");
    ime.SetText(("abcde" + a).c_str());  // the pair would end past the limit
    EXPECT_EQ(ime.GetText(), "abcde");
    EXPECT_EQ(ime.GetCursor(), 5u);
    Type("f");
    EXPECT_EQ(ime.GetText(), "abcdef");
    ime.SetText("");
    EXPECT_EQ(ime.GetCursor(), 0u);
}

TEST_F(ImeTest, EnterWaitsUntilTheWidgetHasShownTheChange) {
    Type("a");
    Key(platform::kVkReturn);
    Send(kWmChar, 13);
    EXPECT_FALSE(ime.TakeEnter());  // the text changed since it was last shown
    ime.GetText();
    Compose(Sjis("か"), 0, 0);
    Key(platform::kVkReturn);
    EXPECT_FALSE(ime.TakeEnter());  // the composition changed since it was last shown
    std::string composition;
    EXPECT_TRUE(ime.TakeComposition(&composition));
    EXPECT_FALSE(ime.TakeComposition(&composition));
    Key(platform::kVkReturn);
    EXPECT_TRUE(ime.TakeEnter());
    EXPECT_FALSE(ime.TakeEnter());                  // once
    EXPECT_TRUE(ime.GetView().attributes.empty());  // accepting Enter clears the composition
}

TEST_F(ImeTest, EscapeEndsEntryAndKeepsTheText) {
    Type("name");
    EXPECT_TRUE(Send(kWmChar, 27));
    EXPECT_FALSE(ime.IsActive());
    EXPECT_EQ(ime.GetText(), "name");
    EXPECT_FALSE(Send(kWmChar, 'x'));
    EXPECT_FALSE(Send(kWmKeyDown, platform::kVkBack));
    EXPECT_EQ(ime.GetText(), "name");
    EXPECT_FALSE(
        platform::ImmGetOpenStatus(platform::ImmGetContext(nullptr)));  // text input off again
    ime.SetActive(true);
    EXPECT_EQ(ime.GetText(), "");
    EXPECT_TRUE(platform::ImmGetOpenStatus(platform::ImmGetContext(nullptr)));
}

TEST_F(ImeTest, CompositionIsShownThenCommittedAtTheCursor) {
    Type("ab");
    Key(platform::kVkLeft);
    const std::string kana = Sjis("かな");
    Compose(kana, 1, 1);  // the second character is the target clause
    std::string shown;
    ASSERT_TRUE(ime.TakeComposition(&shown));
    EXPECT_EQ(shown, kana);
    ImeInput::View view = ime.GetView();
    EXPECT_EQ(view.attributes, (std::vector<uint8_t>{0, 0, 1, 1}));
    EXPECT_EQ(view.cursor, 1u);
    Type("x");  // typed characters belong to the composition meanwhile
    EXPECT_EQ(ime.GetText(), "ab");

    Commit(Sjis("仮名"));
    EXPECT_EQ(ime.GetText(), "a" + Sjis("仮名") + "b");
    EXPECT_EQ(ime.GetCursor(), 5u);
    EXPECT_TRUE(ime.GetView().attributes.empty());

    // A composition update that finds a finished result commits it first.
    platform::ImeSetResult(Sjis("字"));
    Send(kWmImeComposition, 0, platform::kGcsCompStr);
    EXPECT_EQ(ime.GetText(), "a" + Sjis("仮名字") + "b");
}

TEST_F(ImeTest, MessagesItHandles) {
    struct Case {
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
        bool handled;
    };
    const Case cases[] = {
        {kWmKeyDown, platform::kVkBack, 0, true},
        {kWmKeyDown, platform::kVkDelete, 0, true},
        {kWmKeyDown, platform::kVkReturn, 0, true},
        {kWmKeyDown, platform::kVkLeft, 0, true},
        {kWmKeyDown, platform::kVkRight, 0, true},
        {kWmKeyDown, platform::kVkHome, 0, true},
        {kWmKeyDown, platform::kVkEnd, 0, true},
        {kWmKeyDown, 'A', 0, false},  // gives a character: its character message follows
        {kWmKeyDown, platform::kVkSpace, 0, false},
        {kWmKeyDown, platform::kVkEscape, 0, false},
        {kWmKeyDown, platform::kVkF1, 0, true},
        {kWmKeyDown, platform::kVkUp, 0, true},
        {kWmChar, 8, 0, true},
        {kWmChar, 9, 0, true},
        {kWmChar, 13, 0, false},
        {kWmChar, 'a', 0, false},
        {platform::kWmImeStartComposition, 0, 0, true},
        {kWmImeComposition, 0, 0, true},
        {kWmImeEndComposition, 0, 0, true},
        {platform::kWmImeSetContext, 1, static_cast<intptr_t>(0xC000000F), true},
        {platform::kWmImeNotify, 1, 0, true},
        {platform::kWmImeNotify, 5, 0, true},
        {platform::kWmImeNotify, 6, 0, false},
        {platform::kWmActivate, 1, 0, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(Send(k.message, k.wParam, k.lParam), k.handled)
            << std::hex << k.message << " " << k.wParam;
    }
    ime.SetActive(false);
    for (const Case& k : cases)
        EXPECT_FALSE(Send(k.message, k.wParam, k.lParam)) << std::hex << k.message;
}

// Messages arrive on the main thread while the widget reads on the game
// loop: a reader never sees half of a character or a cursor past the text.
TEST_F(ImeTest, ReadersOnAnotherThreadSeeWholeStates) {
    const std::string a = Sjis("あ");
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!done) {
            std::string text = ime.GetText();
            ImeInput::View view = ime.GetView();
            if (text.size() % 2 != 0 || view.cursor > view.textLength || view.textLength % 2 != 0)
                ++torn;
        }
    });
    for (int round = 0; round < 300; ++round) {
        Commit(a);
        if (round % 3 == 0) Key(platform::kVkBack);
        if (round % 50 == 49) ime.SetText("");
    }
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
}

// Records what the entry box asks of the graphics.
class RecordingCanvas : public TextEntryCanvas {
public:
    struct Op {
        char kind;  // 'T' text texture, 'R' release, 'F' filled rectangle, 'C' cell
        std::string text;
        ManagedHandle texture = 0;
        int32_t a = 0, b = 0, c = 0, d = 0;
        uint32_t argb = 0;
        friend void PrintTo(const Op& o, std::ostream* os) {
            *os << o.kind << " \"" << o.text << "\" " << std::hex << o.texture << std::dec << " "
                << o.a << " " << o.b << " " << o.c << " " << o.d << " " << std::hex << o.argb
                << std::dec;
        }
        bool operator==(const Op& o) const {
            return kind == o.kind && text == o.text && texture == o.texture && a == o.a &&
                   b == o.b && c == o.c && d == o.d && argb == o.argb;
        }
    };
    std::vector<Op> ops;
    std::vector<CTile> tiles;  // the tile of every cell drawn
    ManagedHandle next = 0x10001;

    ManagedHandle CreateFromText(const char* text, TextRenderer*, int32_t width, int32_t height,
                                 int32_t* usedWidth, int32_t* usedHeight) override {
        *usedWidth = *usedHeight = 0;
        ops.push_back({'T', text, next, width, height});
        return next++;
    }
    void Release(ManagedHandle texture) override { ops.push_back({'R', "", texture}); }
    void FillRect(int32_t l, int32_t t, int32_t r, int32_t b, uint32_t argb) override {
        ops.push_back({'F', "", 0, l, t, r, b, argb});
    }
    void DrawCell(CTile& tile, float x, float y, int32_t column) override {
        ops.push_back(
            {'C', "", tile.m_texture, static_cast<int32_t>(x), static_cast<int32_t>(y), column});
        tiles.push_back(tile);
    }
    bool CaretDrawn(int32_t x, int32_t y, int32_t height) const {
        Op caret{'F', "", 0, x, y, x + 1, y + height + 1, 0xFFFFFFFF};
        return std::find(ops.begin(), ops.end(), caret) != ops.end();
    }
};

class TextEntryBoxTest : public ImeTest {
protected:
    void SetUp() override {
        ImeTest::SetUp();
        TextStyle style;
        style.height = 16;
        style.outline = 1;
        style.offsetX = 2;
        style.offsetY = 3;
        renderer.SetStyle(style);
        box.Attach(&renderer, 100);
    }
    void TearDown() override {
        box.ReleaseTextures();
        ImeTest::TearDown();
    }
    using Op = RecordingCanvas::Op;

    TextRenderer renderer;
    RecordingCanvas canvas;
    TextEntryBox box{&ime, &canvas};
};

TEST_F(TextEntryBoxTest, RendersTheTextEveryUpdateAndTheCompositionWhenItChanges) {
    Type("ab");
    EXPECT_EQ(box.Update(), 0);
    EXPECT_EQ(box.Update(), 0);
    Compose(Sjis("か"), 0, 0);
    EXPECT_EQ(box.Update(), 0);
    EXPECT_EQ(box.Update(), 0);
    const std::vector<Op> expected = {
        {'T', "ab", 0x10001, 512, 32},
        {'R', "", 0x10001},
        {'T', "ab", 0x10002, 512, 32},
        {'R', "", 0x10002},
        {'T', "ab", 0x10003, 512, 32},
        {'T', Sjis("か"), 0x10004, 512, 32},
        {'R', "", 0x10003},
        {'T', "ab", 0x10005, 512, 32},
    };
    EXPECT_EQ(canvas.ops, expected);
}

TEST_F(TextEntryBoxTest, EarlierRulesRenderTheTextOnlyWhenItChanged) {
    box.SetRules(TextEntryRules::kEarlier);
    Type("ab");
    EXPECT_EQ(box.Update(), 0);
    EXPECT_EQ(box.Update(), 0);
    Type("c");
    EXPECT_EQ(box.Update(), 0);
    const std::vector<Op> expected = {
        {'T', "ab", 0x10001, 512, 32},
        {'R', "", 0x10001},
        {'T', "abc", 0x10002, 512, 32},
    };
    EXPECT_EQ(canvas.ops, expected);
    // Shown, so Enter ends the entry.
    Key(platform::kVkReturn);
    EXPECT_EQ(box.Update(), 1);
}

TEST_F(TextEntryBoxTest, DrawsCellsDecorationsAndTheCaret) {
    Type("abcd");
    Key(platform::kVkLeft);
    Key(platform::kVkLeft);
    Compose(Sjis("かな"), 1, 1);  // attributes 0 0 1 1 from the cursor's cell on
    box.Update();
    canvas.ops.clear();
    box.Draw(100, 50);
    const uint32_t white = 0xFFFFFFFF, target = 0xFF6060D0;
    const ManagedHandle text = 0x10001, comp = 0x10002;
    const std::vector<Op> expected = {
        {'C', "", text, 100, 50, 0},
        {'C', "", text, 108, 50, 1},
        {'F', "", 0, 116, 66, 124, 67, white},  // underline under input
        {'C', "", comp, 116, 50, 0},
        {'F', "", 0, 124, 66, 132, 67, white},
        {'C', "", comp, 124, 50, 1},
        {'F', "", 0, 132, 50, 140, 67, target},  // the target clause's background
        {'C', "", comp, 132, 50, 2},
        {'F', "", 0, 140, 50, 148, 67, target},
        {'C', "", comp, 140, 50, 3},
        {'F', "", 0, 116, 50, 117, 67, white},  // caret
    };
    EXPECT_EQ(canvas.ops, expected);
    // Cells are half the height wide, taken from the style's origin in the texture.
    const CTile& tile = canvas.tiles.front();
    EXPECT_EQ(tile.m_cellWidth, 8.0f);
    EXPECT_EQ(tile.m_cellHeight, 16.0f);
    EXPECT_EQ(tile.m_originU * 256.0f, 3.0f);
    EXPECT_EQ(tile.m_originV * 256.0f, 4.0f);
}

TEST_F(TextEntryBoxTest, CaretBlinksEveryThirtyUpdates) {
    std::vector<int> shown;
    for (int update = 1; update <= 120; ++update) {
        box.Update();
        canvas.ops.clear();
        box.Draw(0, 0);
        if (canvas.CaretDrawn(0, 0, 16)) shown.push_back(update);
    }
    ASSERT_EQ(shown.size(), 60u);
    EXPECT_EQ(shown[0], 1);
    EXPECT_EQ(shown[28], 29);
    EXPECT_EQ(shown[29], 60);  // hidden from 30 to 59
    EXPECT_EQ(shown[30], 61);
    EXPECT_EQ(shown[59], 120);
}

TEST_F(TextEntryBoxTest, EnterEndsEntryOnlyAfterTheChangeWasShown) {
    Type("a");
    Key(platform::kVkReturn);
    EXPECT_EQ(box.Update(), 0);  // not yet shown when Enter came
    Compose(Sjis("か"), 0, 0);
    Commit(Sjis("か"));
    EXPECT_EQ(box.Update(), 0);
    Key(platform::kVkReturn);
    canvas.ops.clear();
    EXPECT_EQ(box.Update(), 1);
    EXPECT_EQ(canvas.ops,
              (std::vector<Op>{{'R', "", 0x10002}, {'R', "", 0x10003}}));  // both textures
    EXPECT_FALSE(ime.IsActive());
    EXPECT_EQ(box.Update(), 255);
    EXPECT_EQ(ime.GetText(), "a" + Sjis("か"));
    canvas.ops.clear();
    box.Draw(0, 0);
    EXPECT_TRUE(canvas.ops.empty());
}

TEST_F(TextEntryBoxTest, EscapeEndsEntryAndKeepsTheText) {
    Type("ab");
    box.Update();
    Send(kWmChar, 27);
    EXPECT_EQ(box.Update(), 255);
    EXPECT_EQ(box.Update(), 255);
    EXPECT_EQ(ime.GetText(), "ab");
}

}  // namespace
