#include "earlier/shell/Records.h"

#include <cstdio>

#include "common/Input.h"
#include "common/Music.h"
#include "common/RecordRows.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Cards.h"
#include "earlier/shell/ReplayRecorder.h"
#include "earlier/shell/ScoreData.h"
#include "earlier/shell/ShellMenus.h"
#include "engine/Scene.h"
#include "engine/TextureManager.h"

namespace dorna {

namespace {

constexpr int32_t kRecordsGuide = 11;
constexpr int kNameWidth = 38;

}  // namespace

void ResultList::Rescan() {
    const std::vector<SpellCardRecord> none;
    const std::vector<SpellCardRecord>& records =
        fighter >= 0 && fighter < ScoreData::kSlots ? GetScoreData()->cardRecords[fighter] : none;
    CardTable table;
    int32_t loaded = -1;
    Fill(records, kCharacterCount, kNameWidth,
         [&](int32_t opponent, uint16_t cardId) -> const std::string* {
             if (loaded != opponent) {
                 const std::string folder = GetCharacterName(opponent);
                 table.Clear();
                 table.LoadCsv(folder, "data/csv/" + folder + "/storySpell.csv", false);
                 loaded = opponent;
             }
             const CardDef* card = table.Find(cardId);
             return card ? &card->name : nullptr;
         });
}

CMenuResult::CMenuResult() {
    layout_.Load("data/menu/result/result.dat");
    anchor_ = objects_.Find<CDesignObjectBase>(layout_, 100);
    anchor_->m_visible = 1;
    const ScoreData* score = GetScoreData();
    for (int32_t id = 0; id < kCharacterCount; ++id)
        if (score->unlockFlags[id]) fighters.push_back(id);
    // The score's rules always offer someone; a record built by hand may not.
    if (fighters.empty()) fighters.push_back(0);
    fighterCursor.Bind(GetMenuInputSource(), static_cast<int32_t>(fighters.size()), 0);
    guide.Load(kRecordsGuide);
    guide.shown = true;
    Show(fighters[0]);
}

CMenuResult::~CMenuResult() {
    if (messageShown_) HideDialog();
    if (portraitTexture_) g_textureManager.Release(portraitTexture_);
    for (ResultList& l : lists_) l.ReleaseTextures();
    objects_.Clear(layout_);
}

void CMenuResult::Resume() { g_sceneRequest = kNoSceneRequest; }

void CMenuResult::Show(int32_t fighter) {
    currentFighter = fighter;
    ShowRecordsPortrait(portraitTexture_, portrait_, GetCharacterName(fighter));
    ResultList& list = lists_[fighter];
    if (!loaded_[fighter]) {
        loaded_[fighter] = 1;
        list.fighter = fighter;
        list.Rescan();
    }
    rowCursor.BindVertical(GetMenuInputSource(), static_cast<int32_t>(list.GetCount()),
                           kVisibleRows);
}

void CMenuResult::Challenge() {
    ResultList& list = CurrentList();
    const auto row = static_cast<size_t>(rowCursor.position);
    if (row >= list.cards.size() || list.cards[row] < 0) return;
    PlaySystemSe(kSeConfirm);
    const int32_t opponent = list.opponents[row];
    // A fighter that cannot be built would stop the game in the loading
    // scene; the player is told instead and stays here.
    if (!ReplayTraits::CanBuildCharacter(currentFighter) ||
        !ReplayTraits::CanBuildCharacter(opponent)) {
        std::fprintf(stderr, "records: no fighter for %d or %d, no battle\n", currentFighter,
                     opponent);
        ShowMessageDialog(CannotChallengeText().c_str());
        messageShown_ = true;
        return;
    }
    SetGameMode(kModeStoryBattle, kReplayNone);
    BattleSetup& setup = *GetBattleSetup();
    setup.players[0].character = static_cast<uint32_t>(currentFighter);
    setup.level = list.difficulties[row];
    setup.players[1].character = static_cast<uint32_t>(opponent);
    setup.players[1].deck.assign(1, static_cast<uint16_t>(list.cards[row]));
    PrepareStoryMatch();
    g_sceneRequest = kSceneLoading;
    g_sceneRequestMode = kModeStoryBattle;
}

bool CMenuResult::Update() {
    if (CurrentList().GetCount() == 0) return false;
    guide.Update();
    if (messageShown_) {
        if (RunMessageDialog() != kDialogOpen) messageShown_ = false;
        return true;
    }
    if (fighterCursor.Update()) {
        PlaySystemSe(kSeMove);
        Show(fighters[static_cast<size_t>(fighterCursor.position)]);
    } else if (rowCursor.Update()) {
        PlaySystemSe(kSeMove);
    }
    const CInputManager* in = GetMenuInputSource();
    if (MenuConfirm()) {
        Challenge();
    } else if (in && in->buttons[2] == 1) {
        PlaySystemSe(kSeConfirm);
        OpenShellMenu(g_shellMenuMakers.profileMenu);
    } else if (MenuCancel()) {
        PlaySystemSe(kSeCancel);
        return false;
    }
    return true;
}

void CMenuResult::Draw() {
    if (portraitTexture_) portrait_.Draw(-64.0f, 0.0f);
    ResultList& list = CurrentList();
    const float x = anchor_->m_x + 128.0f, y = anchor_->m_y;
    DrawMenuCursor(x, y + 16.0f * static_cast<float>(rowCursor.position - rowCursor.first), 512.0f);
    for (int32_t i = 0; i < kVisibleRows; ++i)
        list.DrawEntry(x, y + 16.0f * static_cast<float>(i),
                       static_cast<size_t>(rowCursor.first + i));
    layout_.Draw();
    guide.Draw();
    DrawDialog();
}

}  // namespace dorna
