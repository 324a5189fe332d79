#include "earlier/shell/ProfileScreens.h"

#include <cstdio>

#include "common/GuideLine.h"
#include "common/Input.h"
#include "common/Music.h"
#include "common/ScreenFade.h"
#include "earlier/shell/BattleMenus.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Config.h"
#include "earlier/shell/DeckEditor.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/ReplayRecorder.h"
#include "earlier/shell/ShellMenus.h"
#include "engine/TextureManager.h"

namespace dorna {

namespace {

constexpr int32_t kProfileGuides[CProfileMenu::kGuides] = {8, 9, 10, 2, 11};
constexpr int32_t kNoSide = -1;
constexpr int32_t kNoPlayerSide = 255;

// A side loses its input and takes the device that drove the menu last;
// player 2 never takes player 1's device.
void RebindSide(int side) {
    ReleasePlayerInput(side);
    AssignPlayerInput(side, side == 1);
}

}  // namespace

bool CreateProfileFile(const std::string& name) {
    if (CheckProfileName(name, kProfileExtension) != ProfileNameFault::kNone) return false;
    PlayerProfile profile;
    profile.SetDefaults();
    const std::string fileName = name + kProfileExtension;
    return profile.Save(&fileName);
}

// ------------------------------------------------------------ profile menu

CProfileMenu::CProfileMenu() {
    layout_.Load("data/profile/profile.dat");
    nameField_ = objects_.Find<CDesignObjectBase>(layout_, 20);
    nameField_->m_visible = 0;
    for (int32_t i = 0; i < kItemCount; ++i) {
        items_[i] = objects_.Find<CDesignObjectBase>(layout_, 100u + static_cast<uint32_t>(i));
        items_[i]->m_visible = 1;
    }
    cursor.BindVertical(GetMenuInput(), kItemCount, 0);
    OpenProfileChooser();
    entryRenderer_.SetStyle(FileListTextStyle());
    nameEntry_.SetRules(TextEntryRules::kEarlier);
    nameEntry_.Attach(&entryRenderer_, kProfileNameBytes);
    for (int32_t i = 0; i < kGuides; ++i) guides_[i].Load(kProfileGuides[i]);
}

CProfileMenu::~CProfileMenu() {
    // Typing must not go on into whatever comes next.
    if (NameFieldShown()) g_imeInput.SetActive(false);
    nameEntry_.ReleaseTextures();
    entryRenderer_.Release();
    HideDialog();
    layout_.Clear();
    working.ReleaseNameTexture();
}

void CProfileMenu::StartNameEntry(const char* text) {
    g_imeInput.SetMaxLength(kProfileNameBytes);
    g_imeInput.SetActive(true);
    g_imeInput.SetText(text ? text : "");
    nameField_->m_visible = 1;
}

int32_t CProfileMenu::RunNameStep() {
    const int32_t r = nameEntry_.Update();
    if (r == 0) return 0;
    nameField_->m_visible = 0;
    if (r != 1) {
        PlaySystemSe(kSeCancel);
        return -1;
    }
    PlaySystemSe(kSeConfirm);
    enteredName = g_imeInput.GetText();
    if (enteredName.empty()) return -1;
    const ProfileNameFault fault = CheckProfileName(enteredName, kProfileExtension);
    if (fault != ProfileNameFault::kNone) {
        // The reason says that nothing was done; the failure message follows
        // the operation's own steps.
        ShowResult(false, {}, MenuText(ProfileNameFaultText(fault)));
        return 0;
    }
    newFileName = enteredName + kProfileExtension;
    return 1;
}

void CProfileMenu::ShowResult(bool ok, const std::string& success, const std::string& failure) {
    message = ok ? success : failure;
    ShowMessageDialog(message.c_str());
    step = ok ? kDone : kFailed;
    if (ok) OpenProfileChooser();
}

bool CProfileMenu::CreateProfile() {
    const bool ok = CreateProfileFile(enteredName);
    ShowResult(ok, enteredName + MenuText(" を作成しました"),
               enteredName + MenuText(" の作成に失敗しました"));
    return ok;
}

bool CProfileMenu::CopyProfile() {
    const bool ok = !CopyProfileFile(chosenFileName, chosenDisplayName, kProfileExtension).empty();
    ShowResult(ok, MenuText("コピーしました"), MenuText("コピーに失敗しました"));
    return ok;
}

bool CProfileMenu::DeleteProfile() {
    const bool ok = DeleteProfileFile(chosenFileName);
    ShowResult(ok, MenuText("削除しました"), MenuText("削除に失敗しました"));
    return ok;
}

bool CProfileMenu::RenameProfile() {
    const bool ok = RenameProfileFile(chosenFileName, newFileName);
    ShowResult(ok, MenuText("名前を変更しました"), MenuText("名前の変更に失敗しました"));
    return ok;
}

void CProfileMenu::RunOperation() {
    switch (state) {
        case kCreate: CreateProfile(); break;
        case kCopy: CopyProfile(); break;
        case kDelete: DeleteProfile(); break;
        case kRename: RenameProfile(); break;
        default: break;
    }
}

bool CProfileMenu::Update() {
    for (int32_t i = 0; i < kItemCount; ++i)
        items_[i]->SetColor(state == kItems || i == cursor.position ? kItemChosen : kItemOther);
    for (GuideBar& g : guides_) {
        g.Update();
        g.shown = false;
    }
    switch (state) {
        case kItems:
            guides_[kGuideItems].shown = true;
            if (cursor.Update()) PlaySystemSe(kSeMove);
            if (MenuConfirm()) {
                PlaySystemSe(kSeConfirm);
                step = kChoosing;
                static constexpr int32_t kStates[kItemCount - 1] = {kDecks, kKeys,   kCreate,
                                                                    kCopy,  kDelete, kRename};
                if (cursor.position >= kItemCount - 1) return false;
                state = kStates[cursor.position];
                if (state == kCreate) StartNameEntry(nullptr);
            } else if (MenuCancel()) {
                PlaySystemSe(kSeCancel);
                return false;
            }
            break;
        case kCreate: UpdateCreate(); break;
        case kDecks:
        case kKeys: UpdateOpenProfile(); break;
        case kCopy: UpdateChooseAndAsk(" をコピーしますか？"); break;
        case kDelete: UpdateChooseAndAsk(" を削除しますか？"); break;
        case kRename: UpdateRename(); break;
        default: state = kItems; break;
    }
    return true;
}

void CProfileMenu::AskBeforeReplacingOrRun() {
    if (g_profileList.Contains(newFileName.c_str()) || ProfileFileExists(newFileName)) {
        message = enteredName + MenuText(" に上書きしますか？");
        ShowQuestionDialog(message.c_str(), false);
        step = kAsking;
    } else {
        RunOperation();
    }
}

bool CProfileMenu::UpdateQuestionOrMessage() {
    if (step == kAsking) {
        guides_[kGuideQuestion].shown = true;
        const int32_t r = RunQuestionDialog();
        if (r == kDialogFirst) RunOperation();
        return r == kDialogSecond || r == kDialogCancelled;
    }
    guides_[kGuideMessage].shown = true;
    return RunMessageDialog() != kDialogOpen;
}

void CProfileMenu::UpdateCreate() {
    if (step != kChoosing) {
        if (UpdateQuestionOrMessage()) state = kItems;
        return;
    }
    guides_[kGuideName].shown = true;
    const int32_t r = RunNameStep();
    if (r < 0)
        state = kItems;
    else if (r == 1)
        AskBeforeReplacingOrRun();
}

void CProfileMenu::UpdateOpenProfile() {
    if (editedProfileOpen_) {
        // Back from the deck editor or the key configuration: a player
        // using the same file takes what was saved into it.
        editedProfileOpen_ = false;
        for (int side : {0, 1}) {
            PlayerProfile* inUse = GetPlayerProfile(side);
            if (SameFileNameIgnoringCase(inUse->FileName(), working.FileName()))
                inUse->Load(working.FileName());
        }
    }
    guides_[kGuideChooser].shown = true;
    const int32_t r = RunProfileChooser(&chosenFileName, &chosenDisplayName);
    if (r == kDialogCancelled) {
        state = kItems;
        return;
    }
    if (r != kDialogConfirmed || !working.Load(chosenFileName)) return;
    working.RenderName(160, 160, 255);
    editedProfileOpen_ = true;
    if (state == kDecks) {
        OpenMenu(new CProfileCharacterSelect(&working));
    } else {
        PlaySystemSe(kSeConfirm);
        OpenMenu(new CProfileKeyConfig(&working, kNoSide));
    }
}

void CProfileMenu::UpdateChooseAndAsk(const char* questionSuffix) {
    if (step != kChoosing) {
        if (UpdateQuestionOrMessage()) step = kChoosing;
        return;
    }
    guides_[kGuideChooser].shown = true;
    const int32_t r = RunProfileChooser(&chosenFileName, &chosenDisplayName);
    if (r == kDialogConfirmed) {
        message = chosenDisplayName + MenuText(questionSuffix);
        ShowQuestionDialog(message.c_str(), false);
        step = kAsking;
    } else if (r == kDialogCancelled) {
        state = kItems;
    }
}

void CProfileMenu::UpdateRename() {
    if (step == kChoosing) {
        guides_[kGuideChooser].shown = true;
        const int32_t r = RunProfileChooser(&chosenFileName, &chosenDisplayName);
        if (r == kDialogConfirmed) {
            StartNameEntry(chosenDisplayName.c_str());
            step = kNewName;
        } else if (r == kDialogCancelled) {
            state = kItems;
        }
    } else if (step == kNewName) {
        guides_[kGuideName].shown = true;
        const int32_t r = RunNameStep();
        if (r < 0 || (r == 1 && SameFileNameIgnoringCase(newFileName, chosenFileName)))
            step = kChoosing;
        else if (r == 1)
            AskBeforeReplacingOrRun();
    } else if (UpdateQuestionOrMessage()) {
        step = kChoosing;
    }
}

void CProfileMenu::Draw() {
    if (state == kItems || state == kCreate) {
        DrawProfileChooser(false);
        const CDesignObjectBase* item = items_[cursor.position];
        DrawMenuCursor(item->m_x, item->m_y + 4.0f, 256.0f);
    } else {
        DrawProfileChooser(true);
    }
    layout_.Draw();
    nameEntry_.Draw(static_cast<int32_t>(nameField_->m_x) + 116,
                    static_cast<int32_t>(nameField_->m_y) + 25);
    DrawGuideLine(guides_);
    DrawDialog();
}

// -------------------------------------------------------- key configuration

CProfileKeyConfig::CProfileKeyConfig(PlayerProfile* p, int32_t s) : profile(p), side(s) {
    profile->RenderName(160, 160, 255);
    StartCapture(profile->keyboard, profile->controller, GetMenuInput()->GetLastDevice());
    option = profile->comboOption;
    Recolour();
    guides_[0].Load(16);
    guides_[1].Load(17);
    guides_[0].shown = true;
}

CProfileKeyConfig::~CProfileKeyConfig() { HideDialog(); }

void CProfileKeyConfig::Recolour() { page_.Recolour(option, kItemChosen, kItemOther); }

bool CProfileKeyConfig::Store() {
    if (working.device == kDeviceKeyboard)
        profile->keyboard = working;
    else
        profile->controller = working;
    profile->comboOption = option;
    profile->SetInputDevice(static_cast<uint8_t>(working.device));
    const bool saved = profile->Save(nullptr);
    if (side == 0 || side == 1) RebindSide(side);
    if (saved) return true;
    // The keys hold until the game closes; the player learns they were not kept.
    ShowMessageDialog(MenuText("キー設定を保存できませんでした").c_str());
    saveFailed_ = true;
    return false;
}

bool CProfileKeyConfig::Update() {
    for (GuideBar& g : guides_) g.Update();
    if (saveFailed_) return RunMessageDialog() == kDialogOpen;
    if (EscapePressed()) {
        PlaySystemSe(kSeCancel);
        return false;
    }
    if (UpdateCapture()) return true;
    page_.FlipOption(option, kItemChosen, kItemOther);
    if (MenuConfirm()) {
        guides_[0].shown = false;
        guides_[1].shown = true;
        PlaySystemSe(kSeConfirm);
        return !Store();
    }
    return true;
}

void CProfileKeyConfig::Draw() {
    page_.Draw(*this, DrawMenuCursor);
    DrawProfilePlate(profile, 0.0f, 0.0f);
    DrawGuideLine(guides_);
    DrawDialog();
}

// ---------------------------------------------------------- in-select menu

int32_t CMenuSelect::KeySideOfPlayer2(int32_t gameMode) {
    return gameMode == 3 ? 1 : kNoPlayerSide;
}

CMenuSelect::CMenuSelect() {
    layout_.Load("data/menu/select/select.dat");
    for (int32_t i = 0; i < kItemCount; ++i) {
        items_[i] =
            objects_.Find<CDesignObjectBase>(layout_, 100u + 10u * static_cast<uint32_t>(i));
        items_[i]->m_visible = 1;
    }
    cursor.BindVertical(GetMenuInput(), kItemCount, 0);
    OpenProfileChooser();
    guides_[0].Load(5);
    guides_[1].Load(11);
    g_sceneRequest = kNoSceneRequest;
}

CMenuSelect::~CMenuSelect() {
    HideDialog();
    layout_.Clear();
}

bool CMenuSelect::Update() {
    for (GuideBar& g : guides_) g.Update();
    if (state == 1) {
        UpdateProfileChoice();
        return true;
    }
    return UpdateItems();
}

bool CMenuSelect::UpdateItems() {
    for (CDesignObjectBase* item : items_) item->SetColor(kItemChosen);
    guides_[0].shown = true;
    guides_[1].shown = false;
    if (cursor.Update()) PlaySystemSe(kSeMove);
    if (MenuConfirm()) {
        PlaySystemSe(kSeConfirm);
        switch (cursor.position) {
            case kProfile1:
            case kProfile2:
                side = cursor.position;
                state = 1;
                break;
            case kDecks1:
            case kDecks2:
                OpenMenu(new CProfileCharacterSelect(GetPlayerProfile(cursor.position - kDecks1)));
                break;
            case kKeys1: OpenMenu(new CProfileKeyConfig(GetPlayerProfile(0), 0)); break;
            case kKeys2:
                OpenMenu(
                    new CProfileKeyConfig(GetPlayerProfile(1), KeySideOfPlayer2(GetGameMode())));
                break;
            case kToTitle: g_sceneRequest = 2; break;
            case kClose: return false;
            default: break;
        }
    } else if (MenuCancel()) {
        PlaySystemSe(kSeCancel);
        return false;
    }
    return true;
}

void CMenuSelect::UpdateProfileChoice() {
    for (int32_t i = 0; i < kItemCount; ++i)
        items_[i]->SetColor(i == cursor.position ? kItemChosen : kItemOther);
    guides_[0].shown = false;
    guides_[1].shown = true;
    std::string fileName, displayName;
    const int32_t r = RunProfileChooser(&fileName, &displayName);
    if (r == kDialogConfirmed) {
        if (GetPlayerProfile(side)->Load(fileName)) {
            RenderProfileNames();
            RebindSide(side);
            StoreProfileNamesInConfig();
        }
        state = 0;
    } else if (r == kDialogCancelled) {
        state = 0;
    }
}

void CMenuSelect::Draw() {
    if (state == 1) {
        DrawProfileChooser(true);
    } else {
        DrawProfileChooser(false);
        const CDesignObjectBase* item = items_[cursor.position];
        DrawMenuCursor(item->m_x, item->m_y + 8.0f, 256.0f);
    }
    layout_.Draw();
    DrawGuideLine(guides_);
}

// ------------------------------------------------------------------ wiring

ManagedHandle ProfileNameOf(int side) { return GetPlayerProfile(side)->NameTexture(); }

namespace {

bool WriteReplay(const std::string& player1, const std::string& player2) {
    ReplayRecorder* recorder = GetReplayRecorder();
    const std::string name = recorder->MakeReplayFileName(player1, player2);
    if (!name.empty() && recorder->SaveReplayFile(name)) return true;
    std::fprintf(stderr, "replay not saved\n");
    return false;
}

std::string ProfileDisplayNameOf(int side) { return GetPlayerProfile(side)->DisplayName(); }

Menu* MakeKeyConfigMenu(int side) { return new CProfileKeyConfig(GetPlayerProfile(side), side); }

void ScreenFade(bool out, uint32_t argb, int32_t frames) {
    if (out)
        StartScreenFadeOut(argb, frames);
    else
        StartScreenFadeIn(argb, frames);
}

}  // namespace

void InstallProfileScreens() {
    g_shellMenuMakers.profileMenu = [] { return static_cast<Menu*>(new CProfileMenu); };
    g_shellMenuMakers.selectMenu = [] { return static_cast<Menu*>(new CMenuSelect); };
    g_battleMenuServices.writeReplay = WriteReplay;
    g_battleMenuServices.playerName = ProfileDisplayNameOf;
    g_battleMenuServices.makeKeyConfigMenu = MakeKeyConfigMenu;
    g_battleMenuServices.screenFade = ScreenFade;
    g_battleMenuServices.isScreenFadingOut = IsScreenFadingOut;
    g_menuSeam.profileName = ProfileNameOf;
}

}  // namespace dorna
