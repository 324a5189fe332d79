#include "shell/Records.h"

#include <cstdio>
#include <mutex>

#include "battle/CharacterManager.h"
#include "common/Music.h"
#include "common/RecordRows.h"
#include "engine/Scene.h"
#include "engine/TextureManager.h"
#include "shell/BattleSetup.h"
#include "shell/Cards.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/MenuShared.h"
#include "shell/ProfileMenu.h"
#include "shell/ScoreData.h"

namespace {

constexpr int32_t kFirstStoryFighter = 15;
constexpr int kNameWidth = 46;

}  // namespace

std::string FormatRecordRow(const SpellCardRecord& record, const std::string& cardName) {
    return FormatRecordRow(record, cardName, kNameWidth);
}

void ResultList::Rescan() {
    std::vector<SpellCardRecord> records;
    if (ScoreData* score = GetScoreData();
        score && fighter >= 0 && fighter < ScoreData::kFighters) {
        std::lock_guard<std::recursive_mutex> guard(score->lock);
        records = score->records[fighter];
    }
    CardTable table;
    int32_t loadedOwner = -1;
    Fill(records, ScoreData::kFighters, kNameWidth,
         [&](int32_t opponent, uint16_t cardId) -> const std::string* {
             if (loadedOwner != opponent) {
                 table.Load(opponent, true, false);
                 loadedOwner = opponent;
             }
             const CardDef* card = table.Find(cardId);
             return card ? &card->name : nullptr;
         });
    rowTexts.assign(entryNames.begin(), entryNames.end());
}

CMenuResult::CMenuResult() {
    g_sceneRequest = kNoSceneRequest;
    layout_.Load("data/menu/result/result.dat");
    anchor_ = objects_.Find<CDesignObjectBase>(layout_, 100);
    anchor_->m_visible = 1;
    fighters.push_back(kFirstStoryFighter);
    if (const ScoreData* score = GetScoreData()) {
        if (score->storyUnlocked[16]) fighters.push_back(16);
        if (score->storyUnlocked[17]) fighters.push_back(17);
    }
    fighterCursor.Bind(GetMenuInput(), static_cast<int32_t>(fighters.size()), 0);
    fighterCursor.position = 0;
    currentFighter = fighters[0];
    guide_.Load(kGuide);
    guide_.shown = 1;
    SelectFighter(currentFighter);
}

CMenuResult::~CMenuResult() {
    if (messageShown_) HideDialog();
    if (portraitTexture_) g_textureManager.Release(portraitTexture_);
    for (ResultList& l : lists_) l.ReleaseTextures();
    objects_.Clear(layout_);
    g_sceneRequest = kNoSceneRequest;
}

void CMenuResult::Resume() { g_sceneRequest = kNoSceneRequest; }

void CMenuResult::SelectFighter(int32_t fighter) {
    currentFighter = fighter;
    ShowRecordsPortrait(portraitTexture_, portrait_, GetCharacterName(fighter));
    ResultList& list = lists_[fighter];
    if (!built_[fighter]) {
        built_[fighter] = 1;
        list.fighter = fighter;
        list.Rescan();
    }
    if (list.GetCount() != 0) {
        rowCursor.BindVertical(GetMenuInput(), static_cast<int32_t>(list.GetCount()), kVisibleRows);
        rowCursor.position = 0;
        rowCursor.first = 0;
    }
}

void CMenuResult::Challenge() {
    ResultList& list = CurrentList();
    const size_t row = static_cast<size_t>(rowCursor.position);
    if (row >= list.cards.size() || list.cards[row] < 0) return;
    const int32_t opponent = list.opponents[row];
    PlaySystemSe(40);
    // A fighter that cannot be built would stop the game in the loading
    // scene; the player is told instead and stays on the screen.
    if (!CanBuildCharacter(currentFighter) || !CanBuildCharacter(opponent)) {
        std::fprintf(stderr, "records: no fighter for %d or %d, no battle\n", currentFighter,
                     opponent);
        ShowMessageDialog(CannotChallengeText().c_str());
        messageShown_ = true;
        return;
    }
    SetGameMode(kModeStoryBattle, kReplayRecord);
    BattleSetup& setup = *GetBattleSetup();
    setup.players[0].character = currentFighter;
    setup.difficulty = list.difficulties[row];
    setup.players[1].character = opponent;
    setup.players[1].deck.clear();
    setup.players[1].deck.push_back(list.cards[row]);
    PrepareStoryMatch();
    g_sceneRequest = kSceneLoading;
    g_sceneRequestMode = kModeStoryBattle;
}

bool CMenuResult::Update() {
    if (CurrentList().GetCount() == 0) return false;
    guide_.Update();
    if (messageShown_) {
        if (IsKeyPressed(kEscapeKey, false, false, false)) return false;
        if (RunMessageDialog() != 0) {
            HideDialog();
            messageShown_ = false;
        }
        return true;
    }
    if (fighterCursor.Update()) {
        PlaySystemSe(39);
        SelectFighter(fighters[static_cast<size_t>(fighterCursor.position)]);
    } else if (rowCursor.Update()) {
        PlaySystemSe(39);
    }
    if (Button(0) == 1) {
        Challenge();
    } else if (Button(2) == 1) {
        PlaySystemSe(40);
        OpenMenu(MakeProfileMenu());
    } else if (Button(1) == 1 || IsKeyPressed(kEscapeKey, false, false, false)) {
        PlaySystemSe(41);
        return false;
    }
    return true;
}

void CMenuResult::Draw() {
    portrait_.Draw(-64.0f, 0.0f);
    ResultList& list = CurrentList();
    const float x = anchor_->m_x + 64.0f;
    const float y = anchor_->m_y;
    if (list.GetCount() != 0) {
        DrawMenuCursor(x, y + 16.0f * static_cast<float>(rowCursor.position - rowCursor.first),
                       512.0f);
        for (int32_t i = 0; i < kVisibleRows; ++i)
            list.DrawEntry(x, y + 16.0f * static_cast<float>(i),
                           static_cast<size_t>(rowCursor.first + i));
    }
    layout_.Draw();
    guide_.Draw();
    DrawDialog();
}

Menu* MakeRecordsMenu() { return new CMenuResult; }
