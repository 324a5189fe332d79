// The profile screen driven through the real per-turn input step: names are
// typed through the text entry, files are created, copied, renamed and
// deleted in a scratch "profile" folder, and refused names touch nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/FileAccess.h"
#include "engine/Ime.h"
#include "engine/InputDevices.h"
#include "platform/Events.h"
#include "platform/Text.h"
#include "shell/BattleMenus.h"
#include "shell/DeckEditor.h"
#include "shell/FileList.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/KeyConfig.h"
#include "shell/Menu.h"
#include "shell/PlayerProfile.h"
#include "shell/ProfileMenu.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Keys.h"
#include "tests/shell/ShellTestSupport.h"
#include "tools/Layout.h"

namespace fs = std::filesystem;

namespace {

using shelltest::kEsc;
using shelltest::kRight;
using shelltest::kZ;
constexpr uint8_t kX = 45, kDown = 208;
using M = CProfileMenu;

std::string Sjis(const char* utf8) { return platform::Utf8ToCp932(utf8); }

class ProfileMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_useConvertedResources = false;
        InitInputs();
        LoadMenuResources(GetMenuInput());
        tools::Layout l;
        for (uint32_t id = 100; id < 107; ++id)
            l.objects.push_back(tools::LayoutObject::Anchor(id, 40, static_cast<int32_t>(id)));
        l.objects.push_back(tools::LayoutObject::Anchor(20, 40, 300));
        fixtures::WriteBytes(dir_.File("data/profile/profile.dat"), tools::EncodeLayout(l));
        Write("one.pf", Marked(1));
        Write("two.pf", Marked(2));
    }
    void TearDown() override {
        Turn({});
        CloseMenus();
        g_imeInput.SetActive(false);
        ReleaseMenuResources();
        GetPlayerProfile(0)->ReleaseNameTexture();
        GetPlayerProfile(1)->ReleaseNameTexture();
    }

    // A profile told apart by its combination option.
    static std::vector<uint8_t> Marked(uint8_t mark) {
        ProfileContents c;
        c.comboOption = mark;
        return EncodeProfile(c);
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        fixtures::WriteBytes(dir_.File("profile/" + name), bytes);
    }
    std::vector<uint8_t> Read(const std::string& name) const {
        return fixtures::ReadBytes(dir_.File("profile/" + name));
    }
    std::vector<std::string> Folder() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_.File("profile")))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Everything under the scratch folder, so nothing lands outside "profile".
    std::vector<std::string> Tree() const {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir_.Path()))
            names.push_back(fs::relative(e.path(), dir_.Path()).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static void Turn(std::initializer_list<uint8_t> keys) {
        fixtures::HoldKeys(keys);
        UpdateInputsAndMenus();
    }
    static void Tap(uint8_t key) {
        Turn({key});
        Turn({});
    }
    // Types the text and Enter into the active entry, then lets the menu see it.
    static void Type(const std::string& text, bool enter = true) {
        for (char c : text)
            g_imeInput.HandleMessage(nullptr, platform::kWmChar, static_cast<uint8_t>(c), 0);
        // Enter counts once the entry has shown the text.
        Turn({});
        if (enter) g_imeInput.HandleMessage(nullptr, platform::kWmChar, platform::kVkReturn, 0);
        Turn({});
    }
    static void ClearEntry() { g_imeInput.SetText(""); }

    M* Open() {
        auto* m = new M;
        OpenMenu(m);
        return m;
    }
    // From the top list, the item at that position.
    static void Item(M* m, int32_t position) {
        while (m->cursor.position != position) Tap(kDown);
        Tap(kZ);
    }
    // In the chooser, the row of that file (the chooser starts at its top).
    static void Choose(const std::string& name) {
        OpenProfileChooser();
        const int32_t row = g_profileList.FindEntry(name.c_str());
        ASSERT_GE(row, 0) << name;
        for (int32_t i = 0; i < row; ++i) Tap(kDown);
        Tap(kZ);
    }
    // The one guide the current step shows (-1 none or several).
    static int32_t ShownGuide(const M* m) {
        int32_t shown = -1;
        for (int32_t i = 0; i < M::kGuides; ++i)
            if (m->Guide(i).shown) shown = shown < 0 ? i : -2;
        return shown < 0 ? -1 : shown;
    }
    // The question's second answer (the first is highlighted).
    static void AnswerSecond() {
        Tap(kRight);
        Tap(kZ);
    }

    fixtures::TempDir dir_{true};
};

TEST(ProfileNameTest, NamesThatCannotBecomeProfileFilesAreRefused) {
    using F = ProfileNameFault;
    struct Case {
        std::string name;
        F fault;
    };
    // clang-format off
    const Case cases[] = {
        {"abc", F::kNone},
        {"Player 1", F::kNone},
        {"a.b", F::kNone},
        {std::string(24, 'x'), F::kNone},
        {Sjis("表"), F::kNone},            // second byte 0x5C is no separator
        {Sjis("ソフト"), F::kNone},        // second bytes 0x5C and 0x67
        {"", F::kEmpty},
        {std::string(25, 'x'), F::kTooLong},
        {"../evil", F::kBadCharacter},
        {"a/b", F::kBadCharacter},
        {"a\\b", F::kBadCharacter},
        {"tab\there", F::kBadCharacter},
        {std::string("nul\0x", 5), F::kBadCharacter},
        {"del\x7f", F::kBadCharacter},
        {"c:x", F::kBadCharacter},
        {"what?", F::kBadCharacter},
        {"a*", F::kBadCharacter},
        {"a|b", F::kBadCharacter},
        {"<a>", F::kBadCharacter},
        {"\"q\"", F::kBadCharacter},
        {"..", F::kReserved},
        {".", F::kReserved},
        {".hidden", F::kReserved},
        {"a..b", F::kReserved},
        {"abc.", F::kReserved},           // "abc..pf"
        {"con", F::kReserved},
        {"NUL", F::kReserved},
        {"Com1", F::kReserved},
        {"lpt9.x", F::kReserved},
        {"aux ", F::kReserved},
        {"com0", F::kNone},
        {"console", F::kNone},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(CheckProfileName(c.name), c.fault) << "name \"" << c.name << "\"";
}

TEST_F(ProfileMenuTest, CreateWritesADefaultProfileAndAsksBeforeReplacingOne) {
    M* m = Open();
    Turn({});
    EXPECT_EQ(ShownGuide(m), 0);  // picture 8
    EXPECT_FALSE(m->NameFieldShown());
    Item(m, 2);
    ASSERT_EQ(m->mode, M::kModeCreate);
    EXPECT_TRUE(m->NameFieldShown());
    EXPECT_TRUE(g_imeInput.IsActive());
    EXPECT_EQ(ShownGuide(m), 1);  // picture 9
    Type("new");
    Turn({});
    EXPECT_EQ(ShownGuide(m), 2);  // picture 10
    EXPECT_FALSE(m->NameFieldShown());
    EXPECT_EQ(m->step, M::kStepSucceeded);
    EXPECT_EQ(m->message, "new" + Sjis(" を作成しました"));
    PlayerProfile fresh;
    fresh.SetDefaults();
    {
        PlayerProfile loaded;
        ASSERT_TRUE(loaded.Load("new.pf"));
        EXPECT_EQ(loaded.keyboard.up, fresh.keyboard.up);
    }
    EXPECT_GE(g_profileList.FindEntry("new.pf"), 0);  // the list was rescanned
    Tap(kZ);
    EXPECT_EQ(m->mode, M::kModeTop);

    // "ONE" is "one.pf" ignoring case: the second answer keeps it.
    Item(m, 2);
    Type("ONE");
    ASSERT_EQ(m->step, M::kStepAsk);
    Turn({});
    EXPECT_EQ(ShownGuide(m), 3);  // picture 2
    EXPECT_EQ(m->message, "ONE" + Sjis(" に上書きしますか？"));
    AnswerSecond();
    EXPECT_EQ(m->mode, M::kModeTop);
    EXPECT_EQ(Read("one.pf"), Marked(1));

    // The first answer replaces it (under its old spelling, no second file).
    Item(m, 2);
    Type("ONE");
    Tap(kZ);
    EXPECT_EQ(m->step, M::kStepSucceeded);
    EXPECT_NE(Read("one.pf"), Marked(1));
    EXPECT_EQ(Folder(), (std::vector<std::string>{"new.pf", "one.pf", "two.pf"}));
}

TEST_F(ProfileMenuTest, RefusedNamesShowWhyAndTouchNoFile) {
    const std::vector<std::string> before = Tree();
    M* m = Open();
    const char* const kCharacter = "名前に使えない文字があります";
    const char* const kReserved = "この名前は使えません";
    const std::pair<std::string, const char*> cases[] = {
        {"../evil", kCharacter}, {"a/b", kCharacter},
        {"con", kReserved},      {".hidden", kReserved},
        {"what?", kCharacter},   {std::string(25, 'x'), "名前は24バイトまでです"},
    };
    for (const auto& [name, why] : cases) {
        Item(m, 2);
        // The entry itself stops at 24 bytes; the check holds without it.
        g_imeInput.SetMaxLength(1000);
        Type(name);
        ASSERT_EQ(m->step, M::kStepFailed) << name;
        EXPECT_EQ(m->message, Sjis(why)) << name;
        Tap(kZ);
        EXPECT_EQ(m->mode, M::kModeTop);
    }
    // Renaming to a refused name keeps the profile where it is.
    Item(m, 5);
    Choose("one.pf");
    ClearEntry();
    Type("../one");
    EXPECT_EQ(m->step, M::kStepFailed);
    EXPECT_EQ(m->message, Sjis("名前に使えない文字があります"));
    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(Read("one.pf"), Marked(1));
}

TEST_F(ProfileMenuTest, CopiesNeverReplaceAFileAndGrowTheirMarks) {
    Write("ABC.pf", Marked(7));
    Write("abc__.pf", Marked(9));  // taken ignoring case: the third copy skips it
    M* m = Open();
    Item(m, 3);
    EXPECT_EQ(ShownGuide(m), 4);  // picture 11
    for (int i = 0; i < 3; ++i) {
        Choose("ABC.pf");
        ASSERT_EQ(m->step, M::kStepAsk);
        EXPECT_EQ(m->message, "ABC" + Sjis(" をコピーしますか？"));
        Tap(kZ);
        EXPECT_EQ(m->step, M::kStepSucceeded);
        EXPECT_EQ(m->message, Sjis("コピーしました"));
        Tap(kZ);
        EXPECT_EQ(m->mode, M::kModeCopy);  // back in the chooser for the next
        EXPECT_EQ(m->step, M::kStepChoose);
    }
    EXPECT_EQ(Read("ABC_.pf"), Marked(7));
    EXPECT_EQ(Read("ABC___.pf"), Marked(7));
    EXPECT_EQ(Read("ABC____.pf"), Marked(7));
    EXPECT_EQ(Read("abc__.pf"), Marked(9));
    // The second answer copies nothing.
    Choose("two.pf");
    AnswerSecond();
    EXPECT_EQ(m->step, M::kStepChoose);
    EXPECT_FALSE(fs::exists(dir_.File("profile/two_.pf")));
}

TEST_F(ProfileMenuTest, ACopyGivesUpAtTheLongestPath) {
    // "profile/" + 247 letters + "_.pf" is 259 characters; one more mark
    // reaches 260, the last one tried.
    const std::string name(247, 'a');
    Write(name + "_.pf", Marked(1));
    Write(name + "__.pf", Marked(2));
    EXPECT_EQ(CopyProfileFile("one.pf", name), "");
    EXPECT_EQ(Read(name + "_.pf"), Marked(1));
    EXPECT_EQ(Read(name + "__.pf"), Marked(2));
    EXPECT_EQ(Folder().size(), 4u);
    EXPECT_EQ(CopyProfileFile("missing.pf", "missing"), "");
    EXPECT_EQ(CopyProfileFile("../one.pf", "x"), "");
    EXPECT_EQ(Folder().size(), 4u);
}

TEST_F(ProfileMenuTest, DeleteRemovesOnlyTheChosenFileAndTheLastBringsBackTheDefaults) {
    M* m = Open();
    Item(m, 4);
    Choose("one.pf");
    EXPECT_EQ(m->message, "one" + Sjis(" を削除しますか？"));
    // "No" is highlighted first: confirming at once keeps the file.
    Tap(kZ);
    EXPECT_EQ(m->step, M::kStepChoose);
    EXPECT_TRUE(fs::exists(dir_.File("profile/one.pf")));
    Choose("one.pf");
    Tap(kRight);
    Tap(kZ);
    EXPECT_EQ(m->message, Sjis("削除しました"));
    EXPECT_EQ(Folder(), (std::vector<std::string>{"two.pf"}));
    Tap(kZ);
    Choose("two.pf");
    Tap(kRight);
    Tap(kZ);
    EXPECT_EQ(m->step, M::kStepSucceeded);
    // The rescan after the last deletion made the two defaults again.
    EXPECT_EQ(Folder(), (std::vector<std::string>{"profile1p.pf", "profile2p.pf"}));

    // A folder is never removed; a missing file is a failure.
    fs::create_directory(dir_.File("profile/dir.pf"));
    EXPECT_FALSE(DeleteProfileFile("dir.pf"));
    EXPECT_TRUE(fs::is_directory(dir_.File("profile/dir.pf")));
    EXPECT_FALSE(DeleteProfileFile("gone.pf"));
    EXPECT_FALSE(DeleteProfileFile("../profile/profile1p.pf"));
    EXPECT_TRUE(fs::exists(dir_.File("profile/profile1p.pf")));
}

TEST_F(ProfileMenuTest, DeletingAPlayersProfileFallsBackToTheDefaultOnClose) {
    ASSERT_TRUE(GetPlayerProfile(0)->Load("one.pf"));
    ASSERT_TRUE(GetPlayerProfile(1)->Load("two.pf"));
    M* m = Open();
    Item(m, 4);
    Choose("one.pf");
    Tap(kRight);
    Tap(kZ);
    Tap(kZ);  // the message
    Tap(kX);  // the chooser
    EXPECT_EQ(m->mode, M::kModeTop);
    Tap(kEsc);
    EXPECT_FALSE(IsMenuOpen());
    EXPECT_EQ(GetPlayerProfile(0)->FileName(), "profile1p.pf");
    EXPECT_EQ(GetPlayerProfile(1)->FileName(), "two.pf");
    EXPECT_TRUE(fs::exists(dir_.File("profile/profile1p.pf")));
}

TEST_F(ProfileMenuTest, RenameMovesTheFileAndReplacesOnlyWhenAsked) {
    M* m = Open();
    Item(m, 5);
    Choose("one.pf");
    ASSERT_EQ(m->step, M::kStepNewName);
    EXPECT_TRUE(m->NameFieldShown());
    EXPECT_EQ(g_imeInput.GetText(), "one");  // the entry starts with the name,
    EXPECT_EQ(g_imeInput.GetCursor(), 3u);   // the caret after it

    // Its own name in other letters: nothing happens.
    ClearEntry();
    Type("ONE");
    EXPECT_EQ(m->step, M::kStepChoose);
    EXPECT_EQ(Folder(), (std::vector<std::string>{"one.pf", "two.pf"}));

    // Onto another profile: the second answer keeps both.
    Choose("one.pf");
    ClearEntry();
    Type("Two");
    ASSERT_EQ(m->step, M::kStepAsk);
    EXPECT_EQ(m->message, "Two" + Sjis(" に上書きしますか？"));
    AnswerSecond();
    EXPECT_EQ(m->step, M::kStepChoose);
    EXPECT_EQ(Read("two.pf"), Marked(2));

    // The first answer replaces it; the name is spelled as typed.
    Choose("one.pf");
    ClearEntry();
    Type("Two");
    Tap(kZ);
    EXPECT_EQ(m->step, M::kStepSucceeded);
    EXPECT_EQ(m->message, Sjis("名前を変更しました"));
    EXPECT_EQ(Folder(), (std::vector<std::string>{"Two.pf"}));
    EXPECT_EQ(Read("Two.pf"), Marked(1));
    Tap(kZ);

    // A fresh name, typed over the old one; then one whose file vanished
    // meanwhile fails and keeps the other file.
    Choose("Two.pf");
    for (int i = 0; i < 3; ++i)
        g_imeInput.HandleMessage(nullptr, platform::kWmKeyDown, platform::kVkBack, 0);
    Type("three");
    EXPECT_EQ(Folder(), (std::vector<std::string>{"three.pf"}));
    Tap(kZ);
    Write("four.pf", Marked(4));
    EXPECT_FALSE(RenameProfileFile("gone.pf", "four.pf"));
    EXPECT_EQ(Read("four.pf"), Marked(4));
}

TEST_F(ProfileMenuTest, CancelPathsLeaveEveryStepWithoutChanges) {
    const std::vector<std::string> before = Tree();
    M* m = Open();
    // Escape in the entry switches it off: back to the top list.
    Item(m, 2);
    g_imeInput.HandleMessage(nullptr, platform::kWmChar, 27, 0);
    Turn({});
    EXPECT_EQ(m->mode, M::kModeTop);
    EXPECT_FALSE(m->NameFieldShown());
    // An empty name creates nothing.
    Item(m, 2);
    Type("");
    EXPECT_EQ(m->mode, M::kModeTop);
    // Cancel in every chooser goes back to the top list.
    for (int32_t item : {0, 1, 3, 4, 5}) {
        Item(m, item);
        EXPECT_NE(m->mode, M::kModeTop);
        Tap(kX);
        EXPECT_EQ(m->mode, M::kModeTop) << item;
    }
    // Cancelling the rename's entry goes back to its chooser; a question's
    // cancel too.
    Item(m, 5);
    Choose("one.pf");
    g_imeInput.HandleMessage(nullptr, platform::kWmChar, 27, 0);
    Turn({});
    EXPECT_EQ(m->mode, M::kModeRename);
    EXPECT_EQ(m->step, M::kStepChoose);
    Tap(kX);
    Item(m, 3);
    Choose("one.pf");
    Tap(kX);
    EXPECT_EQ(m->step, M::kStepChoose);
    Tap(kX);
    EXPECT_EQ(Tree(), before);
    // The back item closes the screen.
    Item(m, 6);
    EXPECT_FALSE(IsMenuOpen());
    // Closed from outside while a name is typed: typing ends with it.
    m = Open();
    Item(m, 2);
    ASSERT_TRUE(g_imeInput.IsActive());
    CloseMenus();
    EXPECT_FALSE(g_imeInput.IsActive());
}

TEST_F(ProfileMenuTest, KeysAndDecksOpenOnTopForTheChosenProfile) {
    ASSERT_TRUE(GetPlayerProfile(0)->Load("two.pf"));
    ASSERT_TRUE(GetPlayerProfile(1)->Load("one.pf"));
    M* m = Open();
    Item(m, 1);
    Choose("two.pf");
    auto* keys = dynamic_cast<CProfileKeyConfig*>(GetTopMenu());
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->profile, &m->working);
    EXPECT_EQ(keys->side, CProfileKeyConfig::kNoSide);
    EXPECT_EQ(m->working.FileName(), "two.pf");
    PopMenu();
    EXPECT_EQ(GetTopMenu(), m);
    EXPECT_EQ(m->mode, M::kModeKeys);  // the chooser again

    // A profile that cannot be read opens nothing.
    Write("broken.pf", {1, 2, 3});
    OpenProfileChooser();
    Choose("broken.pf");
    EXPECT_EQ(GetTopMenu(), m);
    Tap(kX);

    // The deck editor: opened for the chosen profile, a player's or not.
    Write("other.pf", Marked(3));
    Item(m, 0);
    ASSERT_EQ(m->mode, M::kModeDecks);
    for (const char* file : {"one.pf", "other.pf"}) {
        OpenProfileChooser();
        Choose(file);
        auto* decks = dynamic_cast<CProfileCharacterSelect*>(GetTopMenu());
        ASSERT_NE(decks, nullptr) << file;
        EXPECT_EQ(decks->profile, &m->working);
        EXPECT_EQ(m->working.FileName(), file);
        PopMenu();
        EXPECT_EQ(m->mode, M::kModeDecks);  // the chooser again
    }
}

}  // namespace
