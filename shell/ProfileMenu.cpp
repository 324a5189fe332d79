#include "shell/ProfileMenu.h"

#include "common/GuideLine.h"
#include "common/Music.h"
#include "shell/DeckEditor.h"
#include "shell/FileList.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/KeyConfig.h"
#include "shell/MenuShared.h"

bool CreateProfileFile(const std::string& name) {
    if (CheckProfileName(name) != ProfileNameFault::kNone) return false;
    PlayerProfile profile;
    profile.SetDefaults();
    const std::string fileName = name + ".pf";
    return profile.Save(&fileName);
}

CProfileMenu::CProfileMenu() {
    g_sceneRequest = kNoSceneRequest;
    layout_.Load("data/profile/profile.dat");
    // The name field shows only while a name is typed.
    nameField_ = Object(20);
    nameField_->m_visible = 0;
    for (int32_t i = 0; i < kItems; ++i) {
        items_[i] = Object(100 + static_cast<uint32_t>(i));
        items_[i]->m_visible = 1;
    }
    cursor.BindVertical(GetMenuInput(), kItems, 0);
    OpenProfileChooser();
    // The list's face and colours; the entry is one line, without the list's gap.
    TextStyle style = FileListTextStyle();
    style.lineSpacing = 0;
    entryRenderer_.SetStyle(style);
    nameEntry_.Attach(&entryRenderer_, kProfileNameBytes);
    for (int32_t i = 0; i < kGuides; ++i) guides_[i].Load(kGuidePictures[i]);
    mode = kModeTop;
}

CProfileMenu::~CProfileMenu() {
    // Typing must not go on into whatever comes next.
    if (NameFieldShown()) g_imeInput.SetActive(false);
    nameEntry_.ReleaseTextures();
    HideDialog();
    layout_.Clear();
    working.ReleaseNameTexture();
    ReloadPlayerProfiles();
    g_sceneRequest = kNoSceneRequest;
}

void CProfileMenu::StartNameEntry(const char* text) {
    g_imeInput.SetMaxLength(kProfileNameBytes);
    g_imeInput.SetActive(true);
    if (text) g_imeInput.SetText(text);
    nameField_->m_visible = 1;
}

int32_t CProfileMenu::RunNameEntry() {
    const int32_t r = nameEntry_.Update();
    if (r == 0) return 0;
    nameField_->m_visible = 0;
    if (r != 1) {
        PlaySystemSe(41);
        return -1;
    }
    PlaySystemSe(40);
    enteredName = g_imeInput.GetText();
    return 1;
}

bool CProfileMenu::RefuseName() {
    const ProfileNameFault f = CheckProfileName(enteredName);
    if (f == ProfileNameFault::kNone) return false;
    // The dialog shows one line: the reason says that nothing was done.
    ShowResult(false, {}, Text(ProfileNameFaultText(f)));
    return true;
}

void CProfileMenu::ShowResult(bool ok, const std::string& success, const std::string& failure) {
    message = ok ? success : failure;
    ShowMessageDialog(message.c_str());
    step = ok ? kStepSucceeded : kStepFailed;
    if (ok) OpenProfileChooser();
}

void CProfileMenu::RunOperation() {
    switch (mode) {
        case kModeCreate:
            ShowResult(CreateProfileFile(enteredName), enteredName + Text(" を作成しました"),
                       enteredName + Text(" の作成に失敗しました"));
            break;
        case kModeCopy:
            ShowResult(!CopyProfileFile(chosenFileName, chosenDisplayName).empty(),
                       Text("コピーしました"), Text("コピーに失敗しました"));
            break;
        case kModeDelete:
            ShowResult(DeleteProfileFile(chosenFileName), Text("削除しました"),
                       Text("削除に失敗しました"));
            break;
        case kModeRename:
            ShowResult(RenameProfileFile(chosenFileName, newFileName), Text("名前を変更しました"),
                       Text("名前の変更に失敗しました"));
            break;
        default: break;
    }
}

bool CProfileMenu::Update() {
    for (int32_t i = 0; i < kItems; ++i)
        items_[i]->SetColor(mode == kModeTop || i == cursor.position ? kWhite : kGrey);
    for (GuideBar& g : guides_) {
        g.Update();
        g.shown = 0;
    }
    const CInputManager* in = GetMenuInputState();
    switch (mode) {
        case kModeTop: {
            ShowGuide(kGuideTop);
            if (cursor.Update()) PlaySystemSe(39);
            if (in && in->buttons[0] == 1) {
                PlaySystemSe(40);
                step = kStepChoose;
                switch (cursor.position) {
                    case 0: mode = kModeDecks; break;
                    case 1: mode = kModeKeys; break;
                    case 2:
                        mode = kModeCreate;
                        StartNameEntry(nullptr);
                        break;
                    case 3: mode = kModeCopy; break;
                    case 4: mode = kModeDelete; break;
                    case 5: mode = kModeRename; break;
                    default: return false;
                }
            } else if ((in && in->buttons[1] == 1) ||
                       IsKeyPressed(kEscapeKey, false, false, false)) {
                PlaySystemSe(41);
                return false;
            }
            break;
        }
        case kModeCreate: UpdateCreate(); break;
        case kModeDecks:
        case kModeKeys: UpdateOpenProfile(); break;
        case kModeCopy: UpdateChooseAndAsk(" をコピーしますか？", true); break;
        // Deleting asks with "no" highlighted: a stray confirm keeps the file.
        case kModeDelete: UpdateChooseAndAsk(" を削除しますか？", false); break;
        case kModeRename: UpdateRename(); break;
        default: mode = kModeTop; break;
    }
    return true;
}

int32_t CProfileMenu::RunNameStep() {
    const int32_t r = RunNameEntry();
    if (r < 0 || (r == 1 && enteredName.empty())) return -1;
    if (r != 1 || RefuseName()) return 0;
    newFileName = enteredName + ".pf";
    return 1;
}

void CProfileMenu::AskBeforeReplacingOrRun() {
    if (g_profileList.Contains(newFileName.c_str()) || ProfileFileExists(newFileName)) {
        message = enteredName + Text(" に上書きしますか？");
        ShowQuestionDialog(message.c_str(), true);
        step = kStepAsk;
    } else {
        RunOperation();
    }
}

bool CProfileMenu::UpdateQuestionOrMessage() {
    if (step == kStepAsk) {
        ShowGuide(kGuideQuestion);
        const int32_t r = RunQuestionDialog();
        if (r == 3) RunOperation();
        return r == 4 || r == 2;
    }
    ShowGuide(kGuideMessage);
    return RunMessageDialog() != 0;
}

void CProfileMenu::UpdateCreate() {
    if (step != kStepChoose) {
        if (UpdateQuestionOrMessage()) mode = kModeTop;
        return;
    }
    ShowGuide(kGuideName);
    const int32_t r = RunNameStep();
    if (r < 0)
        mode = kModeTop;
    else if (r == 1)
        AskBeforeReplacingOrRun();
}

void CProfileMenu::UpdateOpenProfile() {
    ShowGuide(kGuideChooser);
    const int32_t r = RunProfileChooser(&chosenFileName, &chosenDisplayName);
    if (r == 2) {
        mode = kModeTop;
        return;
    }
    if (r != 1 || !working.Load(chosenFileName)) return;
    working.RenderName(160, 160, 255);
    if (mode == kModeKeys) {
        PlaySystemSe(40);
        OpenMenu(new CProfileKeyConfig(&working, CProfileKeyConfig::kNoSide));
        return;
    }
    OpenMenu(new CProfileCharacterSelect(&working));
}

void CProfileMenu::UpdateChooseAndAsk(const char* questionSuffix, bool firstHighlighted) {
    if (step != kStepChoose) {
        if (UpdateQuestionOrMessage()) step = kStepChoose;
        return;
    }
    ShowGuide(kGuideChooser);
    const int32_t r = RunProfileChooser(&chosenFileName, &chosenDisplayName);
    if (r == 1) {
        message = chosenDisplayName + Text(questionSuffix);
        // The dialog highlights its first answer when asked with true.
        ShowQuestionDialog(message.c_str(), firstHighlighted);
        step = kStepAsk;
    } else if (r == 2) {
        mode = kModeTop;
    }
}

void CProfileMenu::UpdateRename() {
    if (step == kStepChoose) {
        ShowGuide(kGuideChooser);
        const int32_t r = RunProfileChooser(&chosenFileName, &chosenDisplayName);
        if (r == 1) {
            StartNameEntry(chosenDisplayName.c_str());
            step = kStepNewName;
        } else if (r == 2) {
            mode = kModeTop;
        }
    } else if (step == kStepNewName) {
        ShowGuide(kGuideName);
        const int32_t r = RunNameStep();
        if (r < 0 || (r == 1 && SameFileNameIgnoringCase(newFileName, chosenFileName)))
            step = kStepChoose;
        else if (r == 1)
            AskBeforeReplacingOrRun();
    } else if (UpdateQuestionOrMessage()) {
        step = kStepChoose;
    }
}

void CProfileMenu::Draw() {
    if (mode == kModeTop || mode == kModeCreate) {
        DrawProfileChooser(false);
        const CDesignObjectBase* item = items_[cursor.position];
        DrawMenuCursor(item->m_x, item->m_y + 5.0f, 256.0f);
    } else {
        DrawProfileChooser(true);
    }
    layout_.Draw();
    nameEntry_.Draw(static_cast<int32_t>(nameField_->m_x) + 116,
                    static_cast<int32_t>(nameField_->m_y) + 25);
    DrawGuideLine(guides_);
    DrawDialog();
}

Menu* MakeProfileMenu() { return new CProfileMenu; }
