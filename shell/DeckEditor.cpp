#include "shell/DeckEditor.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "battle/CharacterManager.h"
#include "common/GuideLine.h"
#include "common/Music.h"
#include "engine/Renderer.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "platform/Text.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/MenuShared.h"
#include "shell/PlayerProfile.h"
#include "shell/ScoreData.h"

namespace {

constexpr uint8_t kF1Key = 0x3B;
constexpr uint32_t kBackRow = 120;
constexpr int32_t kGridCells = 20;

const CInputManager* In() { return GetMenuInputState(); }
int32_t Vertical() { return In() ? In()->vertical : 0; }
// A press, or the hold's repeat (every 6 turns past the 30th).
bool Up(int32_t c) { return c == -1 || (c < -30 && c % 6 == 0); }
bool Down(int32_t c) { return c == 1 || (c > 30 && c % 6 == 0); }

const std::string& EditorText(int n) {
    static const std::string texts[2] = {
        platform::Utf8ToCp932("構築を終了します。編集内容をセーブしますか？"),
        platform::Utf8ToCp932("デッキが20枚ではありません")};
    return texts[n];
}

// Sets the sprite up even when the picture failed to load.
ManagedHandle LoadSpriteAnyway(const char* path, CSprite& sprite) {
    int32_t w = 0, h = 0;
    const ManagedHandle t = g_textureManager.LoadFromFile(path, &w, &h);
    sprite.Setup(t, 0, 0, static_cast<float>(w), static_cast<float>(h));
    return t;
}

// Steps a list cursor by one row, wrapping, keeping the row in its window.
void StepCursor(ListCursor& c, int32_t step) {
    if (c.count <= 0) return;
    c.position = (c.position + step + c.count) % c.count;
    if (c.rows > 0 && c.position >= c.first + c.rows) c.first = c.position - c.rows + 1;
    if (c.position < c.first) c.first = c.position;
}

}  // namespace

// ---- deck rules ----------------------------------------------------------

int32_t OwnedCopies(const ScoreData* score, int32_t fighter, uint16_t id) {
    if (!score) return 0;
    std::lock_guard<std::recursive_mutex> guard(score->lock);
    const bool listed = fighter >= 0 && fighter < ScoreData::kFighters;
    const uint32_t n =
        OwnedCardCopies(listed ? &score->fighterOwned[fighter] : nullptr, score->commonOwned, id);
    return static_cast<int32_t>(std::min<uint32_t>(n, kDeckEditorMaxOwned));
}

std::vector<int32_t> DeckEditorFighters(const ScoreData* score) {
    std::vector<int32_t> out;
    if (!score) return out;
    std::lock_guard<std::recursive_mutex> guard(score->lock);
    for (int32_t id : score->fighterList) {
        // A fighter the game cannot build yet is skipped as a locked one is.
        if (id < 0 || id >= PlayerProfile::kFighters || !CanBuildCharacter(id)) continue;
        if (std::find(out.begin(), out.end(), id) != out.end()) continue;
        out.push_back(id);
        if (static_cast<int32_t>(out.size()) == kGridCells) break;
    }
    return out;
}

// ---- CProfileCharacterSelect ----------------------------------------------

CProfileCharacterSelect::CProfileCharacterSelect(PlayerProfile* p) : profile(p) {
    fighters = DeckEditorFighters(GetScoreData());
    layout_.Load("data/profile/deck1/deck1.dat");
    char path[96];
    pictureTextures_.resize(fighters.size());
    pictures_.resize(fighters.size());
    for (size_t i = 0; i < fighters.size(); ++i) {
        std::snprintf(path, sizeof path, "data/profile/deck1/%02da_%s.bmp", fighters[i],
                      GetCharacterName(fighters[i]));
        pictureTextures_[i] = LoadSpriteAnyway(path, pictures_[i]);
    }
    const auto n = static_cast<int32_t>(fighters.size());
    rows = (n + 2) / 3;
    column.Bind(GetMenuInput(), 3, 0);
    row.BindVertical(GetMenuInput(), rows + 1, 0);
    guide_.Load(12);
    guide_.shown = 1;
    if (n > 0) {
        highlighted = fighters[0];
    } else {
        row.position = rows;  // nothing to edit: only the back row
    }
    LoadPortrait();
}

CProfileCharacterSelect::~CProfileCharacterSelect() {
    for (ManagedHandle& t : pictureTextures_) Release(t);
    layout_.Clear();
}

void CProfileCharacterSelect::LoadPortrait() {
    portrait_.Load(highlighted < 0 ? nullptr : GetCharacterName(highlighted));
}

bool CProfileCharacterSelect::Update() {
    guide_.Update();
    if (Confirm()) {
        PlaySystemSe(40);
        if (highlighted < 0) return false;
        OpenMenu(new CProfileDeckEdit(profile, highlighted, this));
        return true;
    }
    if (Cancel()) {
        PlaySystemSe(41);
        return false;
    }
    const bool movedRow = row.Update();
    const bool movedColumn = column.Update();
    if (!movedRow && !movedColumn) return true;
    PlaySystemSe(39);
    const auto n = static_cast<int32_t>(fighters.size());
    if (row.position >= rows) {
        column.position = 0;
        highlighted = -1;
    } else {
        if (row.position == rows - 1 && n % 3 == 1) {
            column.position = 0;
        } else if (row.position == rows - 1 && n % 3 == 2 && column.position == 2) {
            column.position = Horizontal() < 1 ? 1 : 0;
        }
        highlighted = fighters[static_cast<size_t>(row.position * 3 + column.position)];
    }
    LoadPortrait();
    return true;
}

void CProfileCharacterSelect::DrawPortrait() { portrait_.Draw(); }

void CProfileCharacterSelect::Draw() {
    DrawPortrait();
    const uint32_t cell = row.position >= rows
                              ? kBackRow
                              : 100u + static_cast<uint32_t>(row.position * 3 + column.position);
    const CDesignObjectBase* at = objects_.Find<CDesignObjectBase>(layout_, cell);
    DrawMenuCursor(at->m_x, at->m_y + 5.0f, 256.0f);
    for (size_t i = 0; i < pictures_.size(); ++i) {
        const CDesignObjectBase* o =
            objects_.Find<CDesignObjectBase>(layout_, 100u + static_cast<uint32_t>(i));
        if (pictureTextures_[i]) pictures_[i].Draw(o->m_x, o->m_y);
    }
    layout_.Draw();
    DrawProfilePlate(profile, 0, 0);
    guide_.Draw();
}

// ---- CProfileDeckEdit ------------------------------------------------------

CProfileDeckEdit::CProfileDeckEdit(PlayerProfile* p, int32_t c, CProfileCharacterSelect* menu)
    : profile(p), fighter(c), characters(menu) {
    layout_.Load("data/profile/deck2/deck2.dat");
    char path[96];
    std::snprintf(path, sizeof path, "data/profile/deck2/name/%s.bmp", GetCharacterName(fighter));
    nameTexture_ = LoadSpriteAnyway(path, name_);
    faceTexture_ = g_textureManager.LoadFromFile("data/scene/select/character/kidoairaku.bmp",
                                                 nullptr, nullptr);
    faces_.Setup(faceTexture_, 0, 0, 32, 32);
    // The common card names shade to blue while the editor is open.
    ReleaseCommonCards();
    LoadCommonCards(96, 96, 255);
    cards_.Load(fighter, false, true);

    TextStyle style;
    style.SetFace(platform::Utf8ToCp932("ＭＳ ゴシック").c_str());
    style.height = 14;
    style.weight = 300;
    style.outline = 1;
    style.wrap = 1;
    style.SetGradient(255, 255, 255, 128, 128, 255);
    style.lineSpacing = 2;
    TextRenderer* renderer = GetMenuTextRenderer();
    renderer->SetStyle(style);
    digits_.Make(renderer);

    for (int32_t k = 0; k < kDeckEditorDecks; ++k)
        decks[k] = DeckMapFromCards(profile->GetDeck(nullptr, fighter, k));

    filterCursor.Bind(GetMenuInput(), 5, 0);
    deckCursor.Bind(GetMenuInput(), kDeckEditorDecks, 0);
    const int32_t guidePictures[5] = {13, 14, 2, 10, 23};
    for (int i = 0; i < 5; ++i) guides_[i].Load(guidePictures[i]);
    for (uint32_t id : {106u, 121u, 141u}) Obj(id)->m_visible = 1;
    objects_.Find<CDesignNumber>(layout_, 130)->m_number.SetValue(new TNumberValue<int8_t*>(&cost));
    for (uint32_t id : {1001u, 1002u})
        objects_.Find<CDesignNumber>(layout_, id)
            ->m_number.SetValue(new TNumberValue<int8_t*>(&deckCount));

    current = 0;
    deckCount = static_cast<int8_t>(DeckMapCount(decks[0]));
    RebuildList(kAll);
}

CProfileDeckEdit::~CProfileDeckEdit() {
    Release(textTexture_);
    digits_.Release();
    Release(nameTexture_);
    Release(faceTexture_);
    cards_.Clear();
    ReleaseCommonCards();
    LoadCommonCards(255, 96, 96);
    layout_.Clear();
    g_sceneRequest = kNoSceneRequest;
}

void CProfileDeckEdit::RebuildList(int32_t f) {
    DeckMap& deck = decks[current];
    DropEmptyDeckEntries(deck);
    Obj(101u + filter)->m_visible = 0;
    f = DeckCategoryToShow(f, filter, deck.empty());

    // Ordered by list order; a later card with the same order is dropped.
    std::map<int16_t, DeckEditorRow> ordered;
    auto collect = [&](const CardTable& table, auto wanted) {
        for (const auto& [id, card] : table.Cards())
            if (wanted(id, card)) ordered.emplace(card.listOrder, DeckEditorRow{id, &card});
    };
    const CardTable& common = GetCommonCardTable();
    auto any = [](uint16_t, const CardDef&) { return true; };
    auto inDeck = [&deck](uint16_t id, const CardDef&) { return deck.count(id) != 0; };
    switch (f) {
        case kCommon: collect(common, any); break;
        case kSkill: collect(cards_, [](uint16_t, const CardDef& c) { return c.type == 1; }); break;
        case kSpell: collect(cards_, [](uint16_t, const CardDef& c) { return c.type == 2; }); break;
        case kInDeck:
            collect(common, inDeck);
            collect(cards_, inDeck);
            break;
        default:
            f = kAll;
            collect(common, any);
            collect(cards_, any);
            break;
    }
    rows.clear();
    for (const auto& entry : ordered) rows.push_back(entry.second);

    filter = static_cast<uint8_t>(f);
    filterCursor.position = f;
    Obj(101u + filter)->m_visible = 1;
    list.BindVertical(GetMenuInput(), static_cast<int32_t>(rows.size()), kVisibleRows);
    RefreshCardView();
}

void CProfileDeckEdit::SelectDeck(int32_t slot) {
    if (slot < 0 || slot >= kDeckEditorDecks) return;
    current = slot;
    deckCursor.position = slot;
    deckCount = static_cast<int8_t>(DeckMapCount(decks[current]));
    RebuildList(kAll);
}

const DeckEditorRow* CProfileDeckEdit::Highlighted() const {
    if (list.position < 0 || list.position >= static_cast<int32_t>(rows.size())) return nullptr;
    return &rows[static_cast<size_t>(list.position)];
}

int32_t CProfileDeckEdit::Owned(uint16_t id) const {
    return OwnedCopies(GetScoreData(), fighter, id);
}

int32_t CProfileDeckEdit::CopiesInDeck(uint16_t id) const {
    return DeckMapCopies(decks[current], id);
}

void CProfileDeckEdit::RefreshCardView() {
    for (uint32_t id : {0x7Bu, 124u, 130u, 200u, 201u, 202u, 203u, 204u}) Obj(id)->m_visible = 0;
    const DeckEditorRow* row = Highlighted();
    if (!row || Owned(row->id) < 1) return;
    const CardDef& card = *row->card;
    int32_t w = 0, h = 0;
    GetCardPictureSize(&w, &h);
    picture_.SetupCentred(card.pictureTexture, 0, 0, static_cast<float>(w), static_cast<float>(h),
                          -5, -5);
    Release(textTexture_);
    textTexture_ = g_textureManager.CreateFromText(card.text.c_str(), GetMenuTextRenderer(), 220,
                                                   256, nullptr, nullptr);
    text_.SetupCentred(textTexture_, 0, 0, 220, 256, -70, -26);
    cost = static_cast<int8_t>(card.cost & 0xFF);
    if (card.type == 1) {
        // Only levels 0..4 have a picture; another cost must not show some
        // other object of the layout.
        if (cost >= 0 && cost <= 4) Obj(200u + static_cast<uint32_t>(cost))->m_visible = 1;
    } else if (card.type == 2) {
        Obj(0x7B)->m_visible = 1;
        Obj(130)->m_visible = 1;
    } else {
        Obj(124)->m_visible = 1;
        Obj(130)->m_visible = 1;
    }
}

void CProfileDeckEdit::AddCopy() {
    const DeckEditorRow* row = Highlighted();
    if (row && AddDeckCopy(decks[current], row->id, Owned(row->id))) ++deckCount;
}

void CProfileDeckEdit::RemoveCopy() {
    const DeckEditorRow* row = Highlighted();
    if (row && RemoveDeckCopy(decks[current], row->id)) --deckCount;
}

void CProfileDeckEdit::EmptyDeck() {
    EmptyDeckMap(decks[current]);
    deckCount = 0;
}

bool CProfileDeckEdit::SaveDecks() {
    for (const DeckMap& deck : decks)
        if (DeckMapCount(deck) != kDeckSize) return false;
    for (int32_t k = 0; k < kDeckEditorDecks; ++k)
        StoreDeckMap(decks[k], profile->MutableDeck(fighter, k));
    // The decks stay in the profile in memory (the next match uses them)
    // even when the file cannot be written; the profile says why.
    if (!profile->Save())
        std::fprintf(stderr, "deck editor: profile %s not written\n", profile->FileName().c_str());
    return true;
}

void CProfileDeckEdit::ShowQuestion() {
    // The first answer (save) highlighted: cursor position 0.
    ShowQuestionDialog(EditorText(0).c_str(), true);
    questionShown = 1;
}

bool CProfileDeckEdit::Update() {
    for (GuideBar& g : guides_) {
        g.Update();
        g.shown = 0;
    }
    if (messageShown) {
        guides_[3].shown = 1;
        if (RunMessageDialog() != 0) messageShown = 0;
        return true;
    }
    if (questionShown) {
        guides_[2].shown = 1;
        switch (RunQuestionDialog()) {
            case 3:
                questionShown = 0;
                if (SaveDecks()) return false;
                ShowMessageDialog(EditorText(1).c_str());
                messageShown = 1;
                break;
            case 4: return false;
            case 2: questionShown = 0; break;
            default: break;
        }
        return true;
    }
    if (deckRow) {
        guides_[4].shown = 1;
        UpdateDeckRow();
    } else {
        UpdateList();
    }
    return true;
}

void CProfileDeckEdit::UpdateDeckRow() {
    const int32_t v = Vertical();
    if (Up(v)) {
        if (list.position == 0) StepCursor(list, -1);
        deckRow = 0;
        RefreshCardView();
        PlaySystemSe(39);
    } else if (Down(v)) {
        if (list.position != 0) StepCursor(list, 1);
        deckRow = 0;
        RefreshCardView();
        PlaySystemSe(39);
    } else if (Cancel()) {
        PlaySystemSe(41);
        ShowQuestion();
    } else if (deckCursor.Update()) {
        SelectDeck(deckCursor.position);
        PlaySystemSe(39);
    }
}

void CProfileDeckEdit::UpdateList() {
    if (Confirm()) {
        const DeckEditorRow* row = Highlighted();
        if (row && CanAdjustCard(Owned(row->id), CopiesInDeck(row->id))) {
            PlaySystemSe(40);
            editing = !editing;
        }
        (editing ? guides_[1] : guides_[0]).shown = 1;
        return;
    }
    if (Cancel()) {
        PlaySystemSe(41);
        if (editing)
            editing = 0;
        else
            ShowQuestion();
        return;
    }
    if (!editing) {
        guides_[0].shown = 1;
        if (IsKeyPressed(kF1Key, false, false, false)) {
            EmptyDeck();
            PlaySystemSe(41);
            return;
        }
        const int32_t v = Vertical();
        if ((list.position == 0 && Up(v)) || (list.position == list.count - 1 && Down(v))) {
            PlaySystemSe(39);
            deckRow = 1;
            return;
        }
        if (list.Update()) {
            RefreshCardView();
            PlaySystemSe(39);
        }
        if (filterCursor.Update()) {
            RebuildList(filterCursor.position);
            PlaySystemSe(39);
        }
        return;
    }
    guides_[1].shown = 1;
    const int32_t h = Horizontal(), v = Vertical();
    if (h == 1 || v == -1) {
        PlaySystemSe(39);
        AddCopy();
    } else if (h == -1 || v == 1) {
        PlaySystemSe(39);
        RemoveCopy();
    }
}

void CProfileDeckEdit::DrawName(const CardDef& card, float x, float y, float widest) {
    if (!card.nameTexture) return;
    CSprite line;
    line.Setup(card.nameTexture, 0, static_cast<float>(card.nameY), 300, 16);
    const float width = 7.0f * static_cast<float>(card.name.size());
    if (width > widest) line.m_scaleX = widest / width;
    g_renderer.SetTextureFilter(2);
    line.Draw(x, y);
    g_renderer.SetTextureFilter(1);
}

void CProfileDeckEdit::DrawCounts(uint16_t id, float y, bool red) {
    const float x = Obj(106)->m_x;
    const int32_t owned = Owned(id);
    const int32_t plain = red ? 1 : 0, slash = red ? 3 : 2;
    digits_.DrawDigit(x + 33, y, plain, CopiesInDeck(id));
    digits_.DrawDigit(x + 40, y, slash, owned / 100 % 10);
    digits_.DrawDigit(x + 54, y, plain, owned / 10 % 10);
    digits_.DrawDigit(x + 61, y, plain, owned % 10);
}

void CProfileDeckEdit::Draw() {
    CDesignObjectBase* highlight = Obj(100);
    const float rowOffset = 16.0f * static_cast<float>(list.position - list.first);
    highlight->m_offsetY = rowOffset;
    Obj(1002)->m_visible = deckCount != kDeckSize;
    Obj(1001)->m_visible = deckCount == kDeckSize;
    if (characters) characters->DrawPortrait();
    if (deckRow)
        DrawMenuCursor(32, 114, 384);
    else
        DrawMenuCursor(highlight->m_x + 8, highlight->m_y + rowOffset, 384);
    DrawProfilePlate(profile, 0, 0);
    faces_.DrawCell(246, 106, current, 0);

    // The deck as half-size pictures, ascending ids; the last rows fade.
    const CDesignObjectBase* view = Obj(121);
    const float x0 = view->m_x + 176, y0 = view->m_y + 66;
    int32_t w = 0, h = 0;
    GetCardPictureSize(&w, &h);
    DrawDeckPictures(decks[current], x0, y0 + 130, w, h, [this](uint16_t id) -> ManagedHandle {
        const CardDef* card = cards_.Find(id);
        if (!card) card = GetCommonCardTable().Find(id);
        return card ? card->pictureTexture : 0;
    });

    layout_.Draw();
    for (int32_t r = 0; r < kVisibleRows; ++r) {
        const int32_t index = list.first + r;
        if (index >= static_cast<int32_t>(rows.size())) break;
        const DeckEditorRow& row = rows[static_cast<size_t>(index)];
        const float y = highlight->m_y + 16.0f * static_cast<float>(r);
        if (Owned(row.id) >= 1)
            DrawName(*row.card, highlight->m_x + 16, y, 189);
        else
            digits_.DrawUnknown(highlight->m_x + 16, y);
        DrawCounts(row.id, y, editing && index == list.position);
    }
    const DeckEditorRow* shown = Highlighted();
    if (shown && Owned(shown->id) >= 1) {
        DrawName(*shown->card, x0 + 56, y0 + 4, 231);
        if (shown->card->pictureTexture) picture_.Draw(x0, y0);
        if (textTexture_) text_.Draw(x0, y0);
    }
    if (nameTexture_) name_.Draw(0, 0);
    DrawDialog();
    DrawGuideLine(guides_);
}

Menu* MakeDeckEditorMenu(int side) {
    PlayerProfile* profile = GetPlayerProfile(side);
    return profile ? new CProfileCharacterSelect(profile) : nullptr;
}
