#include "shell/PracticeMenu.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "common/Music.h"
#include "engine/TextureManager.h"
#include "shell/Input.h"
#include "shell/MenuShared.h"

namespace {

// Values per row; rows 0, 8 and 9 have one.
constexpr int32_t kPracticeValueCounts[CMenuPractice::kRows] = {1, 20, 7, 4, 17, 5, 2, 4, 1, 1};
// Choice objects per row (row 4: the bar and the pointer).
constexpr int32_t kChoiceCounts[CMenuPractice::kRows] = {0, 1, 7, 4, 2, 5, 2, 4, 0, 0};
constexpr int32_t kPositionRow = 4;
constexpr int32_t kNoPosition = 16;

}  // namespace

int32_t PracticeController::*CMenuPractice::RowSetting(int32_t r) {
    static int32_t PracticeController::*const kSettings[kRows] = {nullptr,
                                                                  &PracticeController::weather,
                                                                  &PracticeController::spirit,
                                                                  &PracticeController::stance,
                                                                  &PracticeController::position,
                                                                  &PracticeController::guardMode,
                                                                  &PracticeController::counter,
                                                                  &PracticeController::recovery,
                                                                  nullptr,
                                                                  nullptr};
    return r >= 0 && r < kRows ? kSettings[r] : nullptr;
}

int32_t CMenuPractice::Setting(int32_t r) const {
    const auto field = RowSetting(r);
    return field ? controller->*field : 0;
}

CMenuPractice::CMenuPractice(CBattleManagerBase* manager) : manager_(manager) {
    controller = g_practiceController;
    if (!controller) {
        own_.Reset();
        controller = &own_;
    }
    guide_.Load(7);
    guide_.shown = 1;
    int32_t w = 0, h = 0;
    sheetTexture_ = g_textureManager.LoadFromFile("data/menu/practice/Weather_list.bmp", &w, &h);
    sheet_.Setup(sheetTexture_, 0, 0, static_cast<float>(w), 24.0f);
    layout_.Load("data/menu/practice/practice.dat");
    // The rows and their choices are shown; Recolour hides the position
    // pointer while there is no position.
    for (int32_t r = 0; r < kRows; ++r) {
        labels_[r] = objects_.Find<CDesignObjectBase>(layout_, 1000 + 100 * r);
        labels_[r]->m_visible = 1;
        for (int32_t v = 0; v < kChoiceCounts[r]; ++v) {
            choices_[r].push_back(objects_.Find<CDesignObjectBase>(layout_, 100 * r + v));
            choices_[r].back()->m_visible = 1;
        }
    }
    row.BindVertical(GetMenuInput(), kRows, 0);
    BindValue();
    Recolour();
}

CMenuPractice::~CMenuPractice() {
    if (sheetTexture_) g_textureManager.Release(sheetTexture_);
    layout_.Clear();
}

void CMenuPractice::BindValue() {
    const int32_t r = row.position;
    value.Bind(GetMenuInput(), kPracticeValueCounts[r], 0);
    value.position = std::clamp(Setting(r), 0, kPracticeValueCounts[r] - 1);
}

void CMenuPractice::Recolour() {
    for (int32_t r : {2, 3, 5, 6, 7})
        for (size_t v = 0; v < choices_[r].size(); ++v)
            choices_[r][v]->SetColor(static_cast<int32_t>(v) == Setting(r) ? 0xFFFFFFFFu
                                                                           : 0xFF808080u);
    const bool none = controller->position == kNoPosition;
    for (CDesignObjectBase* o : choices_[kPositionRow])
        o->SetColor(none ? 0xFF808080u : 0xFFFFFFFFu);
    choices_[kPositionRow][1]->m_visible = none ? 0 : 1;
}

bool CMenuPractice::Update() {
    if (manager_ && manager_->result != 0) return true;
    guide_.Update();
    const CInputManager* in = GetMenuInputState();
    if (row.Update()) {
        PlaySystemSe(39);
        BindValue();
    } else if (value.Update() && in && in->vertical == 0) {
        PlaySystemSe(39);
        if (const auto field = RowSetting(row.position)) controller->*field = value.position;
    } else if (Button(0) == 1) {
        PlaySystemSe(40);
        if (row.position == 8 || row.position == 9) {
            if (manager_) manager_->result = row.position == 8 ? 1 : 2;
        } else {
            return false;
        }
    } else if (Button(1) == 1 || IsKeyPressed(kEscapeKey, false, false, false)) {
        PlaySystemSe(41);
        return false;
    }
    Recolour();
    return true;
}

void CMenuPractice::Draw() {
    const CDesignObjectBase* label = labels_[row.position];
    DrawMenuCursor(label->m_x, label->m_y + 5.0f, 256.0f);
    CDesignObjectBase* pointer = choices_[kPositionRow][1];
    pointer->m_offsetX = 16.0f * static_cast<float>(controller->position);
    layout_.Draw();
    const CDesignObjectBase* weather = choices_[1][0];
    sheet_.DrawCell(weather->m_x + 18.0f, weather->m_y, 0, controller->weather);
    guide_.Draw();
}

Menu* MakePracticeMenu(CBattleManagerBase* manager) { return new CMenuPractice(manager); }
