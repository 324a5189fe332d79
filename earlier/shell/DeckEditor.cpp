#include "earlier/shell/DeckEditor.h"

#include <algorithm>
#include <cstdio>

#include "common/GuideLine.h"
#include "common/Input.h"
#include "common/Music.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/PlayerProfile.h"
#include "earlier/shell/ScoreData.h"
#include "engine/InputManager.h"
#include "engine/Renderer.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"

namespace dorna {

namespace {

constexpr uint8_t kDeckEmptyKey = 0x3B;  // F1
constexpr int32_t kDeckAllFighters = 15, kDeckFirstFighters = 13;
constexpr int32_t kDeckChoiceColumns = 2;
constexpr uint32_t kDeckTabObject = 101;
constexpr uint32_t kDeckType2Caption = 123, kDeckOtherCaption = 124, kDeckCostNumber = 130,
                   kDeckFirstPip = 200;
constexpr int32_t kDeckPips = 5;
constexpr float kDeckRowHeight = 16.0f;
constexpr int32_t kDeckGuidePictures[] = {13, 14, 2, 10};

int32_t DeckHorizontal() {
    const CInputManager* in = GetMenuInputSource();
    return in ? in->horizontal : 0;
}
int32_t DeckVertical() {
    const CInputManager* in = GetMenuInputSource();
    return in ? in->vertical : 0;
}

// The card texts and the digit strip: the dialog's face shaded to blue,
// wrapping, on 16-pixel lines (the strip's cells are 16 high).
TextStyle DeckCardTextStyle() {
    TextStyle style = GetDialogTextRenderer()->GetStyle();
    style.SetGradient(255, 255, 255, 128, 128, 255);
    style.wrap = 1;
    style.offsetX = 0;
    style.offsetY = 0;
    style.lineSpacing = 16 - style.height;
    return style;
}

ManagedHandle LoadDeckPicture(const char* path, CSprite& sprite) {
    int32_t w = 0, h = 0;
    const ManagedHandle t = g_textureManager.LoadFromFile(path, &w, &h);
    sprite.Setup(t, 0, 0, static_cast<float>(w), static_cast<float>(h));
    return t;
}

void ReleaseDeckTexture(ManagedHandle& t) {
    if (t) g_textureManager.Release(t);
    t = 0;
}

}  // namespace

int32_t DeckEditorFighterCount() {
    return GetScoreData()->progressAll != 0 ? kDeckAllFighters : kDeckFirstFighters;
}

// ------------------------------------------------------------ fighter choice

CProfileCharacterSelect::CProfileCharacterSelect(PlayerProfile* p) : profile(p) {
    layout_.Load("data/profile/deck1/deck1.dat");
    // Only the offered fighters' cells show.
    const int32_t count = DeckEditorFighterCount();
    for (int32_t k = 0; k < count; ++k)
        objects_.Find<CDesignObjectBase>(layout_, 100u + static_cast<uint32_t>(k))->m_visible = 1;
    objects_.Find<CDesignObjectBase>(layout_, kBackRowObject)->m_visible = 1;
    rows = (count + kDeckChoiceColumns - 1) / kDeckChoiceColumns;
    column.Bind(GetMenuInputSource(), kDeckChoiceColumns, 0);
    row.BindVertical(GetMenuInputSource(), rows + 1, 0);
    guide_.Load(12);
    guide_.shown = true;
    LoadPortrait();
}

CProfileCharacterSelect::~CProfileCharacterSelect() { layout_.Clear(); }

void CProfileCharacterSelect::LoadPortrait() {
    portrait_.Load(fighter < 0 ? nullptr : GetCharacterName(fighter));
}

bool CProfileCharacterSelect::Update() {
    guide_.Update();
    if (MenuConfirm()) {
        PlaySystemSe(kSeConfirm);
        if (fighter < 0) return false;
        OpenMenu(new CProfileDeckEdit(profile, fighter, this));
        return true;
    }
    if (MenuCancel()) {
        PlaySystemSe(kSeCancel);
        return false;
    }
    const bool movedRow = row.Update();
    const bool movedColumn = column.Update();
    if (!movedRow && !movedColumn) return true;
    PlaySystemSe(kSeMove);
    // The last fighter row has one cell, the back row none.
    if (row.position >= rows - 1) column.position = 0;
    fighter = row.position >= rows ? -1 : column.position + row.position * kDeckChoiceColumns;
    LoadPortrait();
    return true;
}

void CProfileCharacterSelect::DrawPortrait() { portrait_.Draw(); }

void CProfileCharacterSelect::Draw() {
    DrawPortrait();
    const uint32_t cell = fighter < 0 ? kBackRowObject : 100u + static_cast<uint32_t>(fighter);
    const CDesignObjectBase* at = objects_.Find<CDesignObjectBase>(layout_, cell);
    DrawMenuCursor(at->m_x, at->m_y + 8.0f, 256.0f);
    layout_.Draw();
    DrawProfilePlate(profile, 0, 0);
    guide_.Draw();
}

// --------------------------------------------------------------- deck editor

CProfileDeckEdit::CProfileDeckEdit(PlayerProfile* p, int32_t f, CProfileCharacterSelect* o)
    : profile(p), fighter(f), owner(o) {
    layout_.Load("data/profile/deck2/deck2.dat");
    const std::string folder = GetCharacterName(fighter);
    if (!folder.empty()) cards_.LoadCsv(folder, "data/csv/" + folder + "/spellcard.csv", true);
    char path[96];
    std::snprintf(path, sizeof path, "data/profile/deck2/name/%s.bmp", folder.c_str());
    nameTexture_ = LoadDeckPicture(path, name_);

    GetDialogTextRenderer()->SetStyle(DeckCardTextStyle());
    digits_.Make(GetDialogTextRenderer());

    for (uint32_t id : {106u, 121u, 141u}) Obj(id)->m_visible = 1;
    objects_.Find<CDesignNumber>(layout_, kDeckCostNumber)
        ->m_number.SetValue(new TNumberValue<int8_t*>(&cost));
    for (uint32_t id : {1001u, 1002u})
        objects_.Find<CDesignNumber>(layout_, id)
            ->m_number.SetValue(new TNumberValue<int8_t*>(&total));
    for (int32_t i = 0; i < kGuides; ++i) guides_[i].Load(kDeckGuidePictures[i]);

    LoadDeck();
    categoryCursor.Bind(GetMenuInputSource(), kCategories, 0);
    SetCategory(kAll);
}

CProfileDeckEdit::~CProfileDeckEdit() {
    if (questionShown || messageShown) HideDialog();
    ReleaseDeckTexture(textTexture_);
    ReleaseDeckTexture(nameTexture_);
    digits_.Release();
    cards_.Clear();
    RestoreDialogTextStyle();
    layout_.Clear();
}

void CProfileDeckEdit::LoadDeck() {
    const ProfileDeck* stored = profile->GetDeck(fighter, nullptr);
    deck = stored ? DeckMapFromCards(*stored) : DeckMap{};
    total = static_cast<int8_t>(DeckMapCount(deck));
}

bool CProfileDeckEdit::StoreDeck() {
    if (fighter < 0 || fighter >= PlayerProfile::kDecks) return false;
    StoreDeckMap(deck, &profile->decks[fighter]);
    return profile->Save(nullptr);
}

const CardDef* CProfileDeckEdit::FindCard(uint16_t id) const {
    if (const CardDef* own = cards_.Find(id)) return own;
    return GetCommonCards().Find(id);
}

int32_t CProfileDeckEdit::OwnedCopies(uint16_t id) const {
    const ScoreData* score = GetScoreData();
    const bool listed = fighter >= 0 && fighter < ScoreData::kSlots;
    const uint32_t n = OwnedCardCopies(listed ? &score->ownedCards[fighter] : nullptr,
                                       score->ownedCommonCards, id);
    return static_cast<int32_t>(std::min<uint32_t>(n, 99));
}

const CardDef* CProfileDeckEdit::Selected(uint16_t* id) const {
    if (listCursor.position < 0 || listCursor.position >= static_cast<int32_t>(list.size()))
        return nullptr;
    const uint16_t at = list[static_cast<size_t>(listCursor.position)];
    if (id) *id = at;
    return FindCard(at);
}

void CProfileDeckEdit::SetCategory(int32_t c) {
    DropEmptyDeckEntries(deck);
    Obj(kDeckTabObject + static_cast<uint32_t>(category))->m_visible = 0;
    c = DeckCategoryToShow(std::clamp(c, 0, kCategories - 1), category, deck.empty());
    list.clear();
    auto add = [this](const CardTable& table, auto wanted) {
        for (const auto& [id, card] : table.Cards())
            if (wanted(id, card)) list.push_back(id);
    };
    auto any = [](uint16_t, const CardDef&) { return true; };
    auto ofType = [](uint16_t type) {
        return [type](uint16_t, const CardDef& card) { return card.type == type; };
    };
    auto inDeck = [this](uint16_t id, const CardDef&) { return deck.count(id) != 0; };
    const CardTable& common = GetCommonCards();
    switch (c) {
        case kOwn: add(cards_, any); break;
        case kCommonType1: add(common, ofType(1)); break;
        case kCommonType2: add(common, ofType(2)); break;
        case kInDeck:
            add(cards_, inDeck);
            add(common, inDeck);
            break;
        default:
            add(cards_, any);
            add(common, any);
            break;
    }
    category = c;
    categoryCursor.position = c;
    Obj(kDeckTabObject + static_cast<uint32_t>(category))->m_visible = 1;
    listCursor.BindVertical(GetMenuInputSource(), static_cast<int32_t>(list.size()), kVisibleRows);
    ShowSelectedDetails();
}

void CProfileDeckEdit::ShowSelectedDetails() {
    uint16_t id = 0;
    const CardDef* card = Selected(&id);
    ShowCardDetails(card && OwnedCopies(id) >= 1 ? card : nullptr);
}

void CProfileDeckEdit::ShowCardDetails(const CardDef* card) {
    for (uint32_t id : {kDeckType2Caption, kDeckOtherCaption, kDeckCostNumber})
        Obj(id)->m_visible = 0;
    for (int32_t i = 0; i < kDeckPips; ++i)
        Obj(kDeckFirstPip + static_cast<uint32_t>(i))->m_visible = 0;
    ReleaseDeckTexture(textTexture_);
    detailsShown_ = card != nullptr;
    if (!card) return;
    picture_.SetupCentred(card->image, 0, 0, static_cast<float>(card->imageWidth),
                          static_cast<float>(card->imageHeight), -5, -5);
    textTexture_ = g_textureManager.CreateFromText(card->text.c_str(), GetDialogTextRenderer(), 220,
                                                   256, nullptr, nullptr);
    text_.SetupCentred(textTexture_, 0, 0, 220, 256, -70, -26);
    cost = static_cast<int8_t>(card->cost & 0xFF);
    if (card->type == 1) {
        // Only costs 0 to 4 have a pip picture.
        if (card->cost < kDeckPips) Obj(kDeckFirstPip + card->cost)->m_visible = 1;
        return;
    }
    Obj(kDeckCostNumber)->m_visible = 1;
    Obj(card->type == 2 ? kDeckType2Caption : kDeckOtherCaption)->m_visible = 1;
}

bool CProfileDeckEdit::Update() {
    for (GuideBar& g : guides_) {
        g.Update();
        g.shown = false;
    }
    if (messageShown) {
        guides_[kGuideMessage].shown = true;
        if (RunMessageDialog() != kDialogOpen) {
            messageShown = false;
            if (closeAfterMessage_) return false;
        }
        return true;
    }
    if (questionShown) {
        guides_[kGuideQuestion].shown = true;
        switch (RunQuestionDialog()) {
            case kDialogFirst:
                questionShown = false;
                if (total != kDeckSize) {
                    ShowMessageDialog(MenuText("デッキが20枚ではありません").c_str());
                    messageShown = true;
                    break;
                }
                if (StoreDeck()) return false;
                // The deck stays in the profile for the next match; the
                // player learns that its file was not written.
                ShowMessageDialog(MenuText("デッキを保存できませんでした").c_str());
                messageShown = true;
                closeAfterMessage_ = true;
                break;
            case kDialogSecond: return false;
            case kDialogCancelled: questionShown = false; break;
            default: break;
        }
        return true;
    }
    UpdateEditing();
    return true;
}

void CProfileDeckEdit::UpdateEditing() {
    guides_[adjusting ? kGuideAdjust : kGuideBrowse].shown = true;
    if (MenuConfirm()) {
        // Confirm always ends a count, also of a card taken out to its last
        // copy and not owned, which could not be picked again.
        uint16_t id = 0;
        if (adjusting ||
            (Selected(&id) && CanAdjustCard(OwnedCopies(id), DeckMapCopies(deck, id)))) {
            PlaySystemSe(kSeConfirm);
            adjusting = !adjusting;
        }
        return;
    }
    if (MenuCancel()) {
        PlaySystemSe(kSeCancel);
        if (adjusting) {
            adjusting = false;
        } else {
            ShowQuestionDialog(MenuText("構築を終了します。編集内容をセーブしますか？").c_str(),
                               false);
            questionShown = true;
        }
        return;
    }
    if (adjusting) {
        uint16_t id = 0;
        if (!Selected(&id)) return;
        const int32_t h = DeckHorizontal(), v = DeckVertical();
        if (h == 1 || v == -1) {
            PlaySystemSe(kSeMove);
            if (AddDeckCopy(deck, id, OwnedCopies(id))) ++total;
        } else if (h == -1 || v == 1) {
            PlaySystemSe(kSeMove);
            if (RemoveDeckCopy(deck, id)) --total;
        }
        return;
    }
    if (IsKeyPressed(kDeckEmptyKey, false, false, false)) {
        EmptyDeckMap(deck);
        total = 0;
        PlaySystemSe(kSeCancel);
        return;
    }
    if (listCursor.Update()) {
        PlaySystemSe(kSeMove);
        ShowSelectedDetails();
    }
    if (categoryCursor.Update()) {
        PlaySystemSe(kSeMove);
        SetCategory(categoryCursor.position);
    }
}

void CProfileDeckEdit::DrawCardName(const CardDef& card, float x, float y, float widest) {
    if (!card.nameTexture) return;
    CSprite line;
    const float width = std::min(8.0f * static_cast<float>(card.name.size()), widest);
    line.Setup(card.nameTexture, 0, static_cast<float>(card.nameY), width, kDeckRowHeight);
    line.Draw(x, y);
}

void CProfileDeckEdit::Draw() {
    CDesignObjectBase* anchor = Obj(100);
    const float rowOffset =
        kDeckRowHeight * static_cast<float>(listCursor.position - listCursor.first);
    anchor->m_offsetY = rowOffset;
    Obj(1002)->m_visible = total != kDeckSize;
    Obj(1001)->m_visible = total == kDeckSize;
    if (owner) owner->DrawPortrait();
    DrawMenuCursor(anchor->m_x + 8, anchor->m_y + rowOffset, 384);

    const CDesignObjectBase* view = Obj(121);
    int32_t w = 0, h = 0;
    for (const auto& [id, copies] : deck)
        if (const CardDef* card = FindCard(id); card && card->image) {
            w = card->imageWidth;
            h = card->imageHeight;
            break;
        }
    DrawDeckPictures(deck, view->m_x + 176, view->m_y + 196, w, h, [this](uint16_t id) {
        const CardDef* card = FindCard(id);
        return card ? card->image : ManagedHandle{0};
    });

    layout_.Draw();
    const float counts = Obj(106)->m_x;
    for (int32_t r = 0; r < kVisibleRows; ++r) {
        const int32_t index = listCursor.first + r;
        if (index >= static_cast<int32_t>(list.size())) break;
        const uint16_t id = list[static_cast<size_t>(index)];
        const CardDef* card = FindCard(id);
        const float y = anchor->m_y + kDeckRowHeight * static_cast<float>(r);
        const int32_t owned = OwnedCopies(id);
        if (card && owned >= 1)
            DrawCardName(*card, anchor->m_x + 16, y, 200);
        else
            digits_.DrawUnknown(anchor->m_x + 16, y);
        const int32_t red = adjusting && index == listCursor.position ? 1 : 0;
        digits_.DrawDigit(counts + 40, y, red, DeckMapCopies(deck, id));
        digits_.DrawDigit(counts + 47, y, 2 + red, owned / 10 % 10);
        digits_.DrawDigit(counts + 61, y, red, owned % 10);
    }
    if (const CardDef* card = Selected(); card && detailsShown_) {
        const float x0 = view->m_x + 176, y0 = view->m_y + 66;
        DrawCardName(*card, x0 + 56, y0 + 4, 272);
        if (card->image) picture_.Draw(x0, y0);
        if (textTexture_) text_.Draw(x0, y0);
    }
    if (nameTexture_) name_.Draw(0, 0);
    DrawProfilePlate(profile, 0, 0);
    DrawDialog();
    DrawGuideLine(guides_);
}

}  // namespace dorna
