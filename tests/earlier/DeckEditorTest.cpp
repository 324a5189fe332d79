// The earlier game's deck editor: the fighter choice, the categories, the
// copy limits, the save question and what reaches the profile file, and the
// menus that lead to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "earlier/shell/Cards.h"
#include "earlier/shell/DeckEditor.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/PlayerProfile.h"
#include "earlier/shell/ProfileScreens.h"
#include "earlier/shell/ScoreData.h"
#include "engine/Renderer.h"
#include "tests/earlier/MenuFixture.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"

namespace dorna {
namespace {

namespace fs = std::filesystem;

constexpr uint8_t kDeckTestF1 = 0x3B, kDeckTestEsc = 1;

// "id,name,type,cost,text,value,rarity"
std::string DeckTestRow(int id, int type, int cost) {
    return std::to_string(id) + ",Card " + std::to_string(id) + "," + std::to_string(type) + "," +
           std::to_string(cost) + ",text,0,0\n";
}

ProfileDeck DeckTestCopies(std::initializer_list<std::pair<int16_t, int>> cards) {
    ProfileDeck d;
    for (auto [id, n] : cards)
        for (int i = 0; i < n; ++i) d.push_back(id);
    return d;
}

// Loose tables in a scratch folder: common cards 1, 2 (type 1) and 3, 4
// (type 2); Bexla's 100 (type 0), 200, 201 (type 2) and 300 (type 1). Owned:
// 1 ten, 2 two, 3 one, 4 none; 100 one, 200 and 201 four, 300 nine.
class EarlierDeckEditor : public EarlierMenuFixture {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
        EarlierMenuFixture::SetUp();
        savedScore_ = *GetScoreData();
        fs::create_directory("profile");
        fixtures::WriteText("data/csv/common/spellcard.csv",
                            DeckTestRow(1, 1, 1) + DeckTestRow(2, 1, 2) + DeckTestRow(3, 2, 3) +
                                DeckTestRow(4, 2, 1));
        fixtures::WriteText("data/csv/bexla/spellcard.csv",
                            DeckTestRow(100, 0, 2) + DeckTestRow(200, 2, 3) +
                                DeckTestRow(201, 2, 4) + DeckTestRow(300, 1, 7));
        for (int id : {1, 2, 3, 4})
            fixtures::WritePicture24("data/card/common/card00" + std::to_string(id) + ".bmp", 32,
                                     48, std::vector<uint32_t>(32 * 48, 0xFF2040A0u));
        for (int id : {100, 200, 201, 300})
            fixtures::WritePicture24("data/card/bexla/card" + std::to_string(id) + ".bmp", 32, 48,
                                     std::vector<uint32_t>(32 * 48, 0xFFA04020u));
        LoadCommonCards(255, 96, 96);
        ScoreData* s = GetScoreData();
        s->progressAll = 0;
        s->ownedCommonCards = {{1, 10}, {2, 2}, {3, 1}, {4, 0}};
        s->ownedCards[0] = {{100, 1}, {200, 4}, {201, 4}, {300, 9}};
    }
    void TearDown() override {
        SetKeyState(kDeckTestF1, 0);
        SetKeyState(kDeckTestEsc, 0);
        CloseMenus();
        profile_.ReleaseNameTexture();
        ReleaseCommonCards();
        *GetScoreData() = savedScore_;
        for (int side : {0, 1}) GetPlayerProfile(side)->SetDefaults();
        EarlierMenuFixture::TearDown();
        SetLoaderJobWork(nullptr);
    }
    // "profile/test.dat" with Bexla's deck, loaded into profile_.
    void WriteProfile(const ProfileDeck& bexla) {
        PlayerProfile p;
        p.SetDefaults();
        p.decks[0] = bexla;
        const std::string name = "test.dat";
        ASSERT_TRUE(p.Save(&name));
        ASSERT_TRUE(profile_.Load(name));
    }
    ProfileDeck SavedDeck() {
        PlayerProfile p;
        EXPECT_TRUE(p.Load("test.dat"));
        return p.decks[0];
    }
    static void Select(CProfileDeckEdit& e, uint16_t id) {
        for (size_t r = 0; r < e.list.size(); ++r)
            if (e.list[r] == id) {
                e.listCursor.position = static_cast<int32_t>(r);
                return;
            }
        FAIL() << "no row for " << id;
    }
    // Confirm on the card, then count up (or down) times presses, confirm.
    void Adjust(CProfileDeckEdit& e, uint16_t id, int times, bool up = true) {
        Select(e, id);
        ASSERT_TRUE(Step(e, 0));
        ASSERT_TRUE(e.adjusting) << id;
        for (int i = 0; i < times; ++i)
            EXPECT_TRUE(i % 2 ? Step(e, -1, 0, up ? 1 : -1) : Step(e, -1, up ? -1 : 1, 0));
        EXPECT_TRUE(Step(e, 0));
        EXPECT_FALSE(e.adjusting);
    }

    ScoreData savedScore_;
    PlayerProfile profile_;
};

TEST_F(EarlierDeckEditor, TheDeckLoadsCappedAndTheCategoriesListTheirCards) {
    WriteProfile(DeckTestCopies({{1, 6}, {200, 1}, {300, 2}}));
    CProfileDeckEdit e(&profile_, 0, nullptr);
    EXPECT_EQ(e.deck, (DeckMap{{1, 4}, {200, 1}, {300, 2}}));  // 6 copies load as 4
    EXPECT_EQ(e.total, 7);
    const std::vector<std::pair<int32_t, std::vector<uint16_t>>> categories = {
        {CProfileDeckEdit::kAll, {100, 200, 201, 300, 1, 2, 3, 4}},
        {CProfileDeckEdit::kOwn, {100, 200, 201, 300}},
        {CProfileDeckEdit::kCommonType1, {1, 2}},
        {CProfileDeckEdit::kCommonType2, {3, 4}},
        {CProfileDeckEdit::kInDeck, {200, 300, 1}},
    };
    for (const auto& [c, ids] : categories) {
        e.SetCategory(c);
        EXPECT_EQ(e.category, c);
        EXPECT_EQ(e.list, ids) << c;
        EXPECT_EQ(e.listCursor.position, 0);
    }
    // The details of an owned card show its kind and cost; a card not owned
    // shows nothing.
    struct Detail {
        uint16_t id;
        std::vector<uint32_t> shown;
    };
    const Detail details[] = {{200, {123, 130}}, {100, {124, 130}}, {2, {202}}, {300, {}}, {4, {}}};
    for (const Detail& d : details) {
        e.SetCategory(CProfileDeckEdit::kAll);
        Select(e, d.id);
        ASSERT_TRUE(Step(e, -1, 1, 0));  // down and back up: the details follow
        ASSERT_TRUE(Step(e, -1, -1, 0));
        std::vector<uint32_t> shown;
        for (uint32_t id : {123u, 124u, 130u, 200u, 201u, 202u, 203u, 204u})
            if (e.Obj(id)->m_visible) shown.push_back(id);
        EXPECT_EQ(shown, d.shown) << d.id;
    }
}

TEST_F(EarlierDeckEditor, AnEmptyDeckSkipsTheInDeckCategoryAndTheCursorFollows) {
    WriteProfile({});
    CProfileDeckEdit e(&profile_, 0, nullptr);
    EXPECT_TRUE(Step(e, -1, 0, -1));  // left from "all" wraps to "in deck"
    EXPECT_EQ(e.category, CProfileDeckEdit::kCommonType2);
    EXPECT_EQ(e.categoryCursor.position, CProfileDeckEdit::kCommonType2);
    EXPECT_TRUE(Step(e, -1, 0, 1));  // right from there: on to "all"
    EXPECT_EQ(e.category, CProfileDeckEdit::kAll);
}

TEST_F(EarlierDeckEditor, CopiesStopAtTheOwnedNumberAndAtFour) {
    WriteProfile(DeckTestCopies({{4, 2}}));
    CProfileDeckEdit e(&profile_, 0, nullptr);
    struct Case {
        uint16_t id;
        int32_t most;
    };
    for (const Case& c : {Case{1, 4}, Case{2, 2}, Case{100, 1}, Case{300, 4}}) {
        Adjust(e, c.id, 6);
        EXPECT_EQ(DeckMapCopies(e.deck, c.id), c.most) << c.id;
    }
    EXPECT_EQ(e.total, 2 + 4 + 2 + 1 + 4);
    // Card 4 is in the deck but not owned: lowered, never raised, and not
    // below 0; once out of the deck it cannot be picked.
    Adjust(e, 4, 1);
    EXPECT_EQ(DeckMapCopies(e.deck, 4), 2);
    Adjust(e, 4, 3, false);
    EXPECT_EQ(DeckMapCopies(e.deck, 4), 0);
    EXPECT_EQ(e.total, 11);
    e.SetCategory(CProfileDeckEdit::kAll);
    Select(e, 4);
    EXPECT_TRUE(Step(e, 0));
    EXPECT_FALSE(e.adjusting);
    // F1 empties the deck, but not while a count is being changed.
    Select(e, 1);
    ASSERT_TRUE(Step(e, 0));
    SetKeyState(kDeckTestF1, 1);
    EXPECT_TRUE(e.Update());
    EXPECT_EQ(e.total, 11);
    EXPECT_TRUE(Step(e, 1));  // cancel ends the count, no question
    EXPECT_FALSE(e.questionShown);
    EXPECT_TRUE(e.Update());
    SetKeyState(kDeckTestF1, 0);
    EXPECT_EQ(e.total, 0);
    EXPECT_EQ(DeckMapCount(e.deck), 0);
}

TEST_F(EarlierDeckEditor, OnlyATwentyCardDeckIsSavedAndTheProfileReloadsWithIt) {
    GetScoreData()->ownedCommonCards[3] = 2;
    WriteProfile(DeckTestCopies({{1, 4}, {2, 2}, {200, 4}, {201, 4}, {300, 4}, {100, 1}}));
    const std::vector<uint8_t> before = fixtures::ReadBytes("profile/test.dat");
    // The second answer leaves without saving.
    {
        CProfileDeckEdit other(&profile_, 0, nullptr);
        EXPECT_TRUE(Step(other, 1));
        EXPECT_TRUE(Step(other, -1, 0, 1));
        EXPECT_FALSE(Step(other, 0));
        EXPECT_EQ(fixtures::ReadBytes("profile/test.dat"), before);
    }
    CProfileDeckEdit e(&profile_, 0, nullptr);
    auto askToSave = [&] {
        EXPECT_TRUE(Step(e, 1));
        EXPECT_TRUE(e.questionShown);
        return Step(e, 0);  // the first answer
    };
    // 19 cards, then 21: refused with the message, nothing written.
    for (int copiesOf3 : {0, 2}) {
        if (copiesOf3) Adjust(e, 3, copiesOf3);
        EXPECT_EQ(e.total, 19 + copiesOf3);
        EXPECT_TRUE(askToSave());
        EXPECT_TRUE(e.messageShown);
        EXPECT_TRUE(Step(e, 0));
        EXPECT_FALSE(e.messageShown);
        EXPECT_EQ(fixtures::ReadBytes("profile/test.dat"), before);
    }
    // At 20: written in ascending ids; the editor closes.
    Adjust(e, 3, 1, false);
    EXPECT_FALSE(askToSave());
    const ProfileDeck expected =
        DeckTestCopies({{1, 4}, {2, 2}, {3, 1}, {100, 1}, {200, 4}, {201, 4}, {300, 4}});
    EXPECT_EQ(profile_.decks[0], expected);
    EXPECT_EQ(SavedDeck(), expected);
}

TEST_F(EarlierDeckEditor, AProfileThatCannotBeWrittenIsReported) {
    WriteProfile(DeckTestCopies({{1, 4}, {2, 2}, {200, 4}, {201, 4}, {300, 4}, {100, 1}, {3, 1}}));
    CProfileDeckEdit e(&profile_, 0, nullptr);
    fs::remove_all("profile");
    fixtures::WriteText("profile", "a file where the folder was");
    EXPECT_TRUE(Step(e, 1));
    EXPECT_TRUE(Step(e, 0));
    EXPECT_TRUE(e.messageShown);
    EXPECT_FALSE(Step(e, 0));  // the message closes the editor
}

TEST_F(EarlierDeckEditor, TheFighterChoiceOffersThirteenOrFifteenFighters) {
    WriteProfile({});
    struct Case {
        uint32_t progressAll;
        int32_t rows, lastFighter;
    };
    for (const Case& c : {Case{0, 7, 12}, Case{1, 8, 14}}) {
        GetScoreData()->progressAll = c.progressAll;
        CProfileCharacterSelect choice(&profile_);
        EXPECT_EQ(choice.rows, c.rows);
        EXPECT_EQ(choice.fighter, 0);
        EXPECT_TRUE(Step(choice, -1, 0, 1));
        EXPECT_EQ(choice.fighter, 1);
        // Up from the first row: the back row, no fighter, column 0.
        EXPECT_TRUE(Step(choice, -1, -1, 0));
        EXPECT_EQ(choice.fighter, -1);
        EXPECT_EQ(choice.column.position, 0);
        // Up again: the last row, which has one cell only.
        EXPECT_TRUE(Step(choice, -1, -1, 0));
        EXPECT_EQ(choice.fighter, c.lastFighter);
        EXPECT_TRUE(Step(choice, -1, 0, 1));
        EXPECT_EQ(choice.fighter, c.lastFighter) << c.progressAll;
        // Back down to the back row: confirm closes.
        EXPECT_TRUE(Step(choice, -1, 1, 0));
        EXPECT_FALSE(Step(choice, 0));
    }
    auto* choice = new CProfileCharacterSelect(&profile_);
    OpenMenu(choice);
    EXPECT_TRUE(Step(*choice, 0));
    auto* editor = dynamic_cast<CProfileDeckEdit*>(GetTopMenu());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->fighter, 0);
    EXPECT_EQ(editor->owner, choice);
    EXPECT_EQ(editor->profile, &profile_);
    ASSERT_TRUE(g_renderer.BeginScene());
    editor->Draw();
    g_renderer.EndScene();
}

// The profile menu's first item and the select menu's items 2 and 3 lead to
// the fighter choice of the right profile.
TEST_F(EarlierDeckEditor, TheProfileAndSelectMenusOpenTheFighterChoice) {
    WriteProfile({});
    auto* menu = new CProfileMenu;
    OpenMenu(menu);
    ASSERT_EQ(menu->cursor.position, 0);
    EXPECT_TRUE(Step(*menu, 0));
    EXPECT_EQ(menu->state, CProfileMenu::kDecks);
    EXPECT_TRUE(Step(*menu, 0));  // the chooser's first profile
    auto* choice = dynamic_cast<CProfileCharacterSelect*>(GetTopMenu());
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->profile, &menu->working);
    EXPECT_EQ(menu->working.FileName(), "test.dat");
    // Player 1 uses that file (another spelling): what the editor saves
    // reaches the player once the menu is back; player 2 keeps its own.
    ASSERT_TRUE(GetPlayerProfile(0)->Load("TEST.DAT"));
    const std::string other = "other.dat";
    ASSERT_TRUE(GetPlayerProfile(1)->Save(&other));
    menu->working.decks[0] = DeckTestCopies({{1, 4}});
    ASSERT_TRUE(menu->working.Save(nullptr));
    PopMenu();
    EXPECT_TRUE(Step(*menu, 1));  // the chooser cancelled
    EXPECT_EQ(GetPlayerProfile(0)->decks[0], DeckTestCopies({{1, 4}}));
    EXPECT_NE(GetPlayerProfile(1)->decks[0], DeckTestCopies({{1, 4}}));
    CloseMenus();

    for (int side : {0, 1}) {
        CMenuSelect select;
        select.cursor.position = CMenuSelect::kDecks1 + side;
        EXPECT_TRUE(Step(select, 0));
        choice = dynamic_cast<CProfileCharacterSelect*>(GetTopMenu());
        ASSERT_NE(choice, nullptr) << side;
        EXPECT_EQ(choice->profile, GetPlayerProfile(side));
        CloseMenus();
    }
}

}  // namespace
}  // namespace dorna
