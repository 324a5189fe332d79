// The deck editor: the deck rules, the fighter grid, the editing steps, the
// end question and what reaches the profile file.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "engine/Renderer.h"
#include "shell/BattleMenus.h"
#include "shell/Cards.h"
#include "shell/DeckEditor.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/Menu.h"
#include "shell/PlayerProfile.h"
#include "shell/ScoreData.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using shelltest::kEsc;
using shelltest::kF1;
using shelltest::NoFighter;

// One step of the menu input: a button (or none) and the stick's counters.
void PressAndSteer(int button, int32_t horizontal = 0, int32_t vertical = 0) {
    CInputManagerCluster* in = GetMenuInput();
    for (int32_t& b : in->buttons) b = 0;
    in->horizontal = horizontal;
    in->vertical = vertical;
    if (button >= 0) in->buttons[button] = 1;
}

// id, name, type, cost, text, phase, rarity, related/chance x3, award key, order
std::string Row(int id, int type, int cost, int order) {
    return std::to_string(id) + ",Card " + std::to_string(id) + "," + std::to_string(type) + "," +
           std::to_string(cost) + ",text,0,1,0,0,0,0,0,0,-1," + std::to_string(order) + "\n";
}

// Loose data files in a scratch folder, the menu resources, stand-in fighter
// classes for the listed ids and the score's owned cards; all put back.
class DeckEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphicsOnLooseFiles(&error)) << error;
        InitInputs();
        LoadMenuResources(GetMenuInput());
        factory_ = g_characterFactorySeam;
        ScoreData* s = GetScoreData();
        fighterList_ = s->fighterList;
        commonOwned_ = s->commonOwned;
        ownOwned_ = s->fighterOwned[0];
        // Common cards 1..3 (3 never owned), Bexla's skill 100, spells
        // 200..201 and an item 300; list order puts common cards first.
        fixtures::WriteText("data/csv/common/spellcard.csv",
                            Row(1, 0, 1, 1) + Row(2, 0, 2, 2) + Row(3, 0, 1, 3));
        fixtures::WriteText(
            "data/csv/bexla/spellcard.csv",
            Row(100, 1, 2, 10) + Row(200, 2, 3, 20) + Row(201, 2, 4, 21) + Row(300, 3, 1, 30));
        for (int id : {1, 2, 3})
            fixtures::WritePicture24("data/card/common/card00" + std::to_string(id) + ".bmp", 32,
                                     48, std::vector<uint32_t>(32 * 48, 0xFF2040A0u));
        for (int id : {100, 200, 201, 300})
            fixtures::WritePicture24("data/card/bexla/card" + std::to_string(id) + ".bmp", 32, 48,
                                     std::vector<uint32_t>(32 * 48, 0xFFA04020u));
        ASSERT_TRUE(LoadCommonCards(255, 96, 96));
        s->commonOwned = {{1, 10}, {2, 2}, {3, 0}};
        s->fighterOwned[0] = {{100, 1}, {200, 4}, {201, 4}, {300, 5000}};
        Fighters({0}, {0});
    }
    void TearDown() override {
        PressAndSteer(-1);
        SetKeyState(kF1, 0);
        SetKeyState(kEsc, 0);
        CloseMenus();
        HideDialog();
        ReleaseMenuResources();
        ReleaseCommonCards();
        g_characterFactorySeam = factory_;
        ScoreData* s = GetScoreData();
        s->fighterList = fighterList_;
        s->commonOwned = commonOwned_;
        s->fighterOwned[0] = ownOwned_;
        g_sceneRequest = kNoSceneRequest;
    }
    // The score's unlocked fighters and the ids that have a fighter class.
    static void Fighters(const std::vector<int32_t>& unlocked, const std::vector<int32_t>& built) {
        for (auto& c : g_characterFactorySeam.construct) c = nullptr;
        for (int32_t id : built) g_characterFactorySeam.construct[id] = NoFighter;
        GetScoreData()->fighterList = unlocked;
    }
    // A profile file whose Bexla decks are the given lists.
    void WriteProfile(const std::vector<CardDeck>& decks) {
        ProfileContents c;
        for (size_t k = 0; k < decks.size(); ++k) c.decks[k] = decks[k];
        fixtures::WriteBytes("profile/test.pf", EncodeProfile(c));
        ASSERT_TRUE(profile_.Load("test.pf"));
    }
    static CardDeck Copies(std::initializer_list<std::pair<int16_t, int>> cards) {
        CardDeck d;
        for (auto [id, n] : cards)
            for (int i = 0; i < n; ++i) d.push_back(id);
        return d;
    }
    // Twenty cards every deck can hold with the owned counts above.
    static CardDeck Twenty() {
        return Copies({{1, 4}, {2, 2}, {200, 4}, {201, 4}, {300, 4}, {100, 1}, {3, 1}});
    }
    // One step of a menu with that input, the input then released.
    static bool Step(Menu& menu, int button, int32_t horizontal = 0, int32_t vertical = 0) {
        PressAndSteer(button, horizontal, vertical);
        const bool open = menu.Update();
        PressAndSteer(-1);
        return open;
    }
    // Moves the list cursor to the card's row.
    static void Highlight(CProfileDeckEdit& e, uint16_t id) {
        for (size_t r = 0; r < e.rows.size(); ++r)
            if (e.rows[r].id == id) {
                e.list.position = static_cast<int32_t>(r);
                e.RefreshCardView();
                return;
            }
        FAIL() << "no row for " << id;
    }
    static std::vector<uint16_t> RowIds(const CProfileDeckEdit& e) {
        std::vector<uint16_t> ids;
        for (const DeckEditorRow& r : e.rows) ids.push_back(r.id);
        return ids;
    }
    CardDeck SavedDeck(int slot) {
        auto c = DecodeProfile(fixtures::ReadBytes("profile/test.pf").data(),
                               fixtures::ReadBytes("profile/test.pf").size());
        EXPECT_TRUE(c.has_value());
        return c ? c->decks[slot] : CardDeck{};
    }

    fixtures::TempDir dir_{true};
    PlayerProfile profile_;
    CharacterFactorySeam factory_;
    std::vector<int32_t> fighterList_;
    std::map<uint32_t, uint32_t> commonOwned_, ownOwned_;
};

// ---- the deck rules -------------------------------------------------------------

TEST(DeckRules, OwnedCopiesPreferTheFightersCountThenTheCommonOneCappedAt999) {
    ScoreData score;
    score.commonOwned = {{1, 3}, {2, 5000}, {100, 7}};
    score.fighterOwned[4] = {{100, 0}, {101, 2}};
    struct Case {
        int32_t fighter;
        uint16_t id;
        int32_t owned;
    };
    const Case cases[] = {
        {4, 100, 0},             // the fighter lists it: its count, even 0
        {4, 101, 2}, {4, 1, 3},  // else the common count
        {4, 2, 999},             // capped
        {4, 55, 0},              // nobody lists it
        {3, 100, 7},             // another fighter falls back to the common count
        {25, 1, 3},              // an id without a fighter table
    };
    for (const Case& c : cases)
        EXPECT_EQ(OwnedCopies(&score, c.fighter, c.id), c.owned) << c.fighter << " " << c.id;
    EXPECT_EQ(OwnedCopies(nullptr, 0, 1), 0);
}

// ---- the fighter grid -------------------------------------------------------------

TEST_F(DeckEditorTest, TheGridListsUnlockedFightersThatExistInTheScoresOrder) {
    // 3 is unlocked but has no fighter class; 5 exists but is locked; 40 and
    // -1 are no fighters; a repeated id is listed once.
    Fighters({4, 3, 0, 40, -1, 4}, {0, 4, 5});
    EXPECT_EQ(DeckEditorFighters(GetScoreData()), (std::vector<int32_t>{4, 0}));
    CProfileCharacterSelect grid(&profile_);
    EXPECT_EQ(grid.fighters, (std::vector<int32_t>{4, 0}));
    EXPECT_EQ(grid.highlighted, 4);
    EXPECT_EQ(grid.rows, 1);

    // Nothing unlocked: only the back row, which closes the menu.
    Fighters({}, {0});
    CProfileCharacterSelect empty(&profile_);
    EXPECT_EQ(empty.highlighted, -1);
    EXPECT_FALSE(Step(empty, 0));
}

TEST_F(DeckEditorTest, TheLastGridRowKeepsTheCursorOnItsCells) {
    Fighters({0, 1, 2, 3, 4}, {0, 1, 2, 3, 4});
    CProfileCharacterSelect grid(&profile_);
    ASSERT_EQ(grid.rows, 2);
    // Right twice on the first row, then down: two cells below, so column 1.
    EXPECT_TRUE(Step(grid, -1, 1));
    EXPECT_TRUE(Step(grid, -1, 1));
    EXPECT_EQ(grid.highlighted, 2);
    EXPECT_TRUE(Step(grid, -1, 0, 1));
    EXPECT_EQ(grid.highlighted, 4);
    EXPECT_EQ(grid.column.position, 1);
    // Right from the row's second cell wraps to its first.
    EXPECT_TRUE(Step(grid, -1, 1));
    EXPECT_EQ(grid.column.position, 0);
    EXPECT_EQ(grid.highlighted, 3);
    // Left from the first cell lands on the second.
    EXPECT_TRUE(Step(grid, -1, -1));
    EXPECT_EQ(grid.highlighted, 4);
    // Down to the back row: no fighter; up again comes back to column 0.
    EXPECT_TRUE(Step(grid, -1, 0, 1));
    EXPECT_EQ(grid.highlighted, -1);
    EXPECT_EQ(grid.column.position, 0);
    EXPECT_TRUE(Step(grid, -1, 0, -1));
    EXPECT_EQ(grid.highlighted, 3);

    // Four fighters: the last row has one cell.
    Fighters({0, 1, 2, 3}, {0, 1, 2, 3});
    CProfileCharacterSelect four(&profile_);
    EXPECT_TRUE(Step(four, -1, -1));  // wraps to column 2
    EXPECT_TRUE(Step(four, -1, 0, 1));
    EXPECT_EQ(four.column.position, 0);
    EXPECT_EQ(four.highlighted, 3);
}

TEST_F(DeckEditorTest, ConfirmOpensTheEditorCancelAndTheBackRowClose) {
    WriteProfile({});
    auto* grid = new CProfileCharacterSelect(&profile_);
    OpenMenu(grid);
    EXPECT_TRUE(Step(*grid, 0));
    ASSERT_EQ(GetMenuCount(), 2u);
    auto* editor = dynamic_cast<CProfileDeckEdit*>(GetTopMenu());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->fighter, 0);
    EXPECT_EQ(editor->characters, grid);
    PopMenu();
    EXPECT_FALSE(Step(*grid, 1));  // cancel
    SetKeyState(kEsc, 1);
    EXPECT_FALSE(grid->Update());
    SetKeyState(kEsc, 0);
}

// ---- the editor -------------------------------------------------------------

TEST_F(DeckEditorTest, DecksLoadFromTheProfileAndFiltersListTheirCards) {
    WriteProfile({Copies({{1, 6}, {200, 1}}), {}, Copies({{300, 2}})});
    CProfileDeckEdit e(&profile_, 0, nullptr);
    EXPECT_EQ(e.decks[0], (DeckMap{{1, 4}, {200, 1}}));  // 6 copies load as 4
    EXPECT_EQ(e.deckCount, 5);
    EXPECT_EQ(RowIds(e), (std::vector<uint16_t>{1, 2, 3, 100, 200, 201, 300}));
    const std::vector<std::pair<int32_t, std::vector<uint16_t>>> filters = {
        {CProfileDeckEdit::kCommon, {1, 2, 3}},
        {CProfileDeckEdit::kSkill, {100}},
        {CProfileDeckEdit::kSpell, {200, 201}},
        {CProfileDeckEdit::kInDeck, {1, 200}},
    };
    for (const auto& [f, ids] : filters) {
        e.RebuildList(f);
        EXPECT_EQ(e.filter, f);
        EXPECT_EQ(e.filterCursor.position, f);
        EXPECT_EQ(RowIds(e), ids) << f;
    }
    e.SelectDeck(2);
    EXPECT_EQ(e.deckCount, 2);
    EXPECT_EQ(e.filter, CProfileDeckEdit::kAll);
}

TEST_F(DeckEditorTest, AnEmptyDeckSkipsTheInDeckFilterInTheDirectionOfTravel) {
    WriteProfile({});
    CProfileDeckEdit e(&profile_, 0, nullptr);
    // Left from "all" wraps to "in deck": the tab before it.
    EXPECT_TRUE(Step(e, -1, -1));
    EXPECT_EQ(e.filter, CProfileDeckEdit::kSpell);
    // Right from there reaches "in deck" again: on to "all".
    EXPECT_TRUE(Step(e, -1, 1));
    EXPECT_EQ(e.filter, CProfileDeckEdit::kAll);
}

TEST_F(DeckEditorTest, CopiesStopAtTheOwnedCountAndAtFour) {
    WriteProfile({Copies({{3, 3}})});
    CProfileDeckEdit e(&profile_, 0, nullptr);
    struct Case {
        uint16_t id;
        int32_t most;  // copies after many additions
    };
    // Owned: 1 ten, 2 two, 100 one, 300 five thousand (shown as 999).
    for (const Case& c : {Case{1, 4}, Case{2, 2}, Case{100, 1}, Case{300, 4}}) {
        Highlight(e, c.id);
        ASSERT_TRUE(Step(e, 0));
        ASSERT_TRUE(e.editing);
        for (int i = 0; i < 6; ++i) EXPECT_TRUE(Step(e, -1, i % 2 ? 1 : 0, i % 2 ? 0 : -1));
        EXPECT_EQ(e.CopiesInDeck(c.id), c.most) << c.id;
        EXPECT_TRUE(Step(e, 0));  // confirm again ends the count
        EXPECT_FALSE(e.editing);
    }
    EXPECT_EQ(e.deckCount, 3 + 4 + 2 + 1 + 4);
    EXPECT_EQ(e.Owned(300), 999);

    // Card 3 is in the deck three times but not owned: it can be lowered,
    // not raised, and it shows no card view.
    Highlight(e, 3);
    EXPECT_EQ(e.Owned(3), 0);
    ASSERT_TRUE(Step(e, 0));
    ASSERT_TRUE(e.editing);
    EXPECT_TRUE(Step(e, -1, 1));
    EXPECT_EQ(e.CopiesInDeck(3), 3);
    EXPECT_TRUE(Step(e, -1, -1));
    EXPECT_TRUE(Step(e, -1, 0, 1));
    EXPECT_EQ(e.CopiesInDeck(3), 1);
    EXPECT_TRUE(Step(e, -1, -1));
    EXPECT_TRUE(Step(e, -1, -1));  // nothing below 0
    EXPECT_EQ(e.CopiesInDeck(3), 0);
    EXPECT_EQ(e.deckCount, 11);
    // Held keys do not repeat while editing.
    Highlight(e, 1);
    EXPECT_TRUE(Step(e, -1, -1, 0));
    EXPECT_TRUE(Step(e, -1, 36, 0));
    EXPECT_EQ(e.CopiesInDeck(1), 3);
    // Cancel ends the count without the question; a card neither owned nor
    // in the deck cannot be picked.
    EXPECT_TRUE(Step(e, 1));
    EXPECT_FALSE(e.editing);
    EXPECT_FALSE(e.questionShown);
    e.RebuildList(CProfileDeckEdit::kCommon);
    Highlight(e, 3);
    EXPECT_TRUE(Step(e, 0));
    EXPECT_FALSE(e.editing);
}

TEST_F(DeckEditorTest, TheCardViewShowsTheSignsOfTheHighlightedOwnedCard) {
    // A skill card whose cost has no level picture shows none.
    fixtures::WriteText(
        "data/csv/bexla/spellcard.csv",
        Row(100, 1, 2, 10) + Row(101, 1, 7, 11) + Row(200, 2, 3, 20) + Row(300, 3, 1, 30));
    GetScoreData()->fighterOwned[0][101] = 1;
    WriteProfile({});
    CProfileDeckEdit e(&profile_, 0, nullptr);
    const std::vector<uint32_t> ids = {0x7B, 124, 130, 200, 201, 202, 203, 204, 207};
    auto shown = [&] {
        std::vector<uint32_t> out;
        for (uint32_t id : ids)
            if (e.Obj(id)->m_visible) out.push_back(id);
        return out;
    };
    struct Case {
        uint16_t id;
        int8_t cost;
        std::vector<uint32_t> shown;
    };
    const Case cases[] = {
        {200, 3, {0x7B, 130}},              // a spell card: its sign and cost
        {300, 1, {124, 130}},               // any other type
        {100, 2, {202}},                    // a skill card: its level picture only
        {101, 7, {}},          {3, 7, {}},  // not owned: nothing (the cost stays as it was)
    };
    for (const Case& c : cases) {
        Highlight(e, c.id);
        EXPECT_EQ(e.cost, c.cost) << c.id;
        EXPECT_EQ(shown(), c.shown) << c.id;
    }
}

TEST_F(DeckEditorTest, F1EmptiesOnlyTheCurrentDeckAndNotWhileEditing) {
    WriteProfile({Copies({{1, 2}}), Copies({{2, 2}})});
    CProfileDeckEdit e(&profile_, 0, nullptr);
    Highlight(e, 1);
    ASSERT_TRUE(Step(e, 0));
    SetKeyState(kF1, 1);
    EXPECT_TRUE(e.Update());
    SetKeyState(kF1, 0);
    EXPECT_EQ(e.CopiesInDeck(1), 2);  // editing a count: F1 does nothing
    EXPECT_TRUE(Step(e, 0));
    SetKeyState(kF1, 1);
    EXPECT_TRUE(e.Update());
    SetKeyState(kF1, 0);
    EXPECT_EQ(e.CopiesInDeck(1), 0);
    EXPECT_EQ(e.deckCount, 0);
    EXPECT_EQ(e.decks[1], (DeckMap{{2, 2}}));
}

TEST_F(DeckEditorTest, TheDeckRowSitsBetweenTheLastAndTheFirstRow) {
    WriteProfile({Copies({{1, 1}}), Copies({{2, 2}})});
    CProfileDeckEdit e(&profile_, 0, nullptr);
    const auto last = static_cast<int32_t>(e.rows.size()) - 1;
    // Up from the first row enters the deck row; up again steps to the last row.
    EXPECT_TRUE(Step(e, -1, 0, -1));
    EXPECT_TRUE(e.deckRow);
    EXPECT_EQ(e.list.position, 0);
    EXPECT_TRUE(Step(e, -1, 0, -1));
    EXPECT_FALSE(e.deckRow);
    EXPECT_EQ(e.list.position, last);
    // Down from the last row enters it; down again wraps to the first row.
    EXPECT_TRUE(Step(e, -1, 0, 1));
    EXPECT_TRUE(e.deckRow);
    EXPECT_TRUE(Step(e, -1, 0, 1));
    EXPECT_FALSE(e.deckRow);
    EXPECT_EQ(e.list.position, 0);
    // On the deck row left and right choose the deck.
    EXPECT_TRUE(Step(e, -1, 0, -1));
    EXPECT_TRUE(Step(e, -1, 1));
    EXPECT_EQ(e.current, 1);
    EXPECT_EQ(e.deckCount, 2);
    // Cancel there asks the end question.
    EXPECT_TRUE(Step(e, 1));
    EXPECT_TRUE(e.questionShown);
}

TEST_F(DeckEditorTest, SavingNeedsTwentyCardsInEveryDeck) {
    GetScoreData()->commonOwned[3] = 2;
    const CardDeck nineteen = Copies({{1, 4}, {2, 2}, {200, 4}, {201, 4}, {300, 4}, {100, 1}});
    WriteProfile({Twenty(), Twenty(), Twenty(), nineteen});
    const std::vector<uint8_t> before = fixtures::ReadBytes("profile/test.pf");
    CProfileDeckEdit e(&profile_, 0, nullptr);
    auto askToSave = [&] {
        EXPECT_TRUE(Step(e, 1));  // cancel: the end question
        EXPECT_TRUE(e.questionShown);
        return Step(e, 0);  // its first answer
    };
    // Decks 1-3 at 20 and deck 4 at 19: refused for all, nothing written.
    EXPECT_TRUE(askToSave());
    EXPECT_TRUE(e.messageShown);
    EXPECT_EQ(fixtures::ReadBytes("profile/test.pf"), before);
    EXPECT_TRUE(Step(e, 0));  // the message closes
    EXPECT_FALSE(e.messageShown);

    // 21 cards can be built while editing, and are refused too.
    e.SelectDeck(3);
    Highlight(e, 3);
    ASSERT_TRUE(Step(e, 0));
    EXPECT_TRUE(Step(e, -1, 1));
    EXPECT_TRUE(Step(e, -1, 0, -1));
    EXPECT_EQ(e.deckCount, 21);
    EXPECT_TRUE(Step(e, 0));
    EXPECT_TRUE(askToSave());
    EXPECT_TRUE(e.messageShown);
    EXPECT_TRUE(Step(e, 0));
    EXPECT_EQ(fixtures::ReadBytes("profile/test.pf"), before);

    // At 20: every deck is stored in ascending ids and the file is written.
    ASSERT_TRUE(Step(e, 0));
    EXPECT_TRUE(Step(e, -1, -1));
    EXPECT_TRUE(Step(e, 0));
    EXPECT_EQ(e.deckCount, 20);
    EXPECT_FALSE(askToSave());
    const CardDeck expected =
        Copies({{1, 4}, {2, 2}, {3, 1}, {100, 1}, {200, 4}, {201, 4}, {300, 4}});
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(profile_.GetDeck(nullptr, 0, slot), expected) << slot;
        EXPECT_EQ(SavedDeck(slot), expected) << slot;
    }
}

TEST_F(DeckEditorTest, TheSecondAnswerAndCancelKeepTheProfileAsItWas) {
    WriteProfile({Twenty(), Twenty(), Twenty(), Twenty()});
    const std::vector<uint8_t> before = fixtures::ReadBytes("profile/test.pf");
    CProfileDeckEdit e(&profile_, 0, nullptr);
    SetKeyState(kF1, 1);
    EXPECT_TRUE(e.Update());  // the first deck emptied
    SetKeyState(kF1, 0);
    // Escape asks; cancelling the question goes back to the list.
    SetKeyState(kEsc, 1);
    EXPECT_TRUE(e.Update());
    SetKeyState(kEsc, 0);
    ASSERT_TRUE(e.questionShown);
    EXPECT_TRUE(Step(e, 1));
    EXPECT_FALSE(e.questionShown);
    // The second answer closes without saving.
    EXPECT_TRUE(Step(e, 1));
    EXPECT_TRUE(Step(e, -1, 1));  // to the second answer
    EXPECT_FALSE(Step(e, 0));
    EXPECT_EQ(fixtures::ReadBytes("profile/test.pf"), before);
    EXPECT_EQ(profile_.GetDeck(nullptr, 0, 0), Twenty());
}

TEST_F(DeckEditorTest, AnEmptyListIsSafeToUse) {
    fixtures::WriteText("data/csv/bexla/spellcard.csv", "");
    fixtures::WriteText("data/csv/common/spellcard.csv", "");
    ReleaseCommonCards();
    WriteProfile({});
    CProfileDeckEdit e(&profile_, 0, nullptr);
    EXPECT_TRUE(e.rows.empty());
    EXPECT_EQ(e.Highlighted(), nullptr);
    EXPECT_TRUE(Step(e, 0));  // nothing to pick
    EXPECT_FALSE(e.editing);
    EXPECT_TRUE(Step(e, -1, 0, 1));
    EXPECT_TRUE(Step(e, -1, 1));
    ASSERT_TRUE(g_renderer.BeginScene());
    e.Draw();
    g_renderer.EndScene();
}

TEST_F(DeckEditorTest, OnlyTheFirstFortyCardsOfADeckAreDrawn) {
    // 12 ids of 4 copies: 48 cards, as a damaged or foreign profile may hold.
    CardDeck big;
    for (int16_t id = 1; id <= 3; ++id)
        for (int i = 0; i < 4; ++i) big.push_back(id);
    for (int16_t id : {100, 200, 201, 300})
        for (int i = 0; i < 4; ++i) big.push_back(id);
    for (int16_t id = 400; id < 405; ++id)
        for (int i = 0; i < 4; ++i) big.push_back(id);
    fixtures::WriteText("data/csv/bexla/spellcard.csv",
                        Row(100, 1, 2, 10) + Row(200, 2, 3, 20) + Row(201, 2, 4, 21) +
                            Row(300, 3, 1, 30) + Row(400, 3, 1, 40) + Row(401, 3, 1, 41) +
                            Row(402, 3, 1, 42) + Row(403, 3, 1, 43) + Row(404, 3, 1, 44));
    for (int id = 400; id < 405; ++id)
        fixtures::WritePicture24("data/card/bexla/card" + std::to_string(id) + ".bmp", 32, 48,
                                 std::vector<uint32_t>(32 * 48, 0xFF40A020u));
    WriteProfile({big});
    CProfileDeckEdit e(&profile_, 0, nullptr);
    EXPECT_EQ(e.deckCount, 48);
    ASSERT_TRUE(g_renderer.BeginScene());
    std::vector<fixtures::CallLog::Draw> draws;
    {
        fixtures::CallLog log;
        e.Draw();
        draws = log.draws;
    }
    g_renderer.EndScene();
    // Half-size pictures (16 x 24) are the deck view's; the last seven fade.
    std::vector<uint32_t> alphas;
    for (const auto& d : draws)
        if (d.vertices.size() == 4 && d.vertices[1].x - d.vertices[0].x == 16.0f &&
            d.vertices[2].y - d.vertices[0].y == 24.0f)
            alphas.push_back(d.vertices[0].color >> 24);
    ASSERT_EQ(alphas.size(), 40u);
    EXPECT_EQ(alphas[32], 255u);
    EXPECT_EQ(alphas[33], 240u);
    EXPECT_EQ(alphas[39], 0u);
}

// ---- wiring -------------------------------------------------------------

TEST_F(DeckEditorTest, TheShellFillsTheSelectMenusDeckEditorHook) {
    const DeckEditorMenuFactory saved = g_deckEditorMenuFactory;
    {
        shelltest::InstalledShell shell;
        ASSERT_EQ(g_deckEditorMenuFactory, &MakeDeckEditorMenu);
        for (int side : {0, 1}) {
            Menu* menu = g_deckEditorMenuFactory(side);
            auto* grid = dynamic_cast<CProfileCharacterSelect*>(menu);
            ASSERT_NE(grid, nullptr);
            EXPECT_EQ(grid->profile, GetPlayerProfile(side));
            delete menu;
        }
    }
    g_deckEditorMenuFactory = saved;
}

TEST_F(DeckEditorTest, ClosingTheEditorRestoresTheCommonCardsAndTheSceneRequest) {
    WriteProfile({});
    {
        CProfileDeckEdit e(&profile_, 0, nullptr);
        ASSERT_NE(GetCommonCardTable().Find(1), nullptr);
        g_sceneRequest = 3;
    }
    EXPECT_EQ(g_sceneRequest, kNoSceneRequest);
    ASSERT_NE(GetCommonCardTable().Find(1), nullptr);
    EXPECT_NE(GetCommonCardTable().Find(1)->nameTexture, 0u);
}

}  // namespace
