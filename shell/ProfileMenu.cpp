#include "shell/ProfileMenu.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

#include "common/GameFiles.h"
#include "common/Music.h"
#include "engine/FileAccess.h"
#include "platform/Text.h"
#include "shell/DeckEditor.h"
#include "shell/FileList.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/KeyConfig.h"
#include "shell/MenuShared.h"

namespace fs = std::filesystem;

namespace {

// The longest path a copy tries, as on the system the files come from.
constexpr size_t kMaxPath = 260;

uint8_t Lower(uint8_t c) { return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c + 32) : c; }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(static_cast<uint8_t>(a[i])) != Lower(static_cast<uint8_t>(b[i]))) return false;
    return true;
}

const char* FaultReason(ProfileNameFault f) {
    switch (f) {
        case ProfileNameFault::kTooLong: return "名前は24バイトまでです";
        case ProfileNameFault::kBadCharacter: return "名前に使えない文字があります";
        case ProfileNameFault::kReserved: return "この名前は使えません";
        default: return "";
    }
}

// A valid name holds a backslash only as the second byte of a two-byte
// character, which the case-blind look-up would take for a separator.
std::string ProfileFilePath(const std::string& fileName) {
    if (fileName.find('\\') != std::string::npos)
        return ResolveGameFile("profile") + "/" + fileName;
    return ResolveGameFile("profile/" + fileName);
}

bool IsDeviceName(const std::string& name) {
    // The part before the first dot counts: "con.txt" is the device too.
    std::string base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (char& c : base) c = static_cast<char>(Lower(static_cast<uint8_t>(c)));
    for (const char* d : {"con", "prn", "aux", "nul", "conin$", "conout$", "clock$"})
        if (base == d) return true;
    return base.size() == 4 && (base.starts_with("com") || base.starts_with("lpt")) &&
           base[3] >= '1' && base[3] <= '9';
}

}  // namespace

ProfileNameFault CheckProfileName(const std::string& name) {
    if (name.empty()) return ProfileNameFault::kEmpty;
    if (name.size() > kProfileNameBytes) return ProfileNameFault::kTooLong;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto b = static_cast<uint8_t>(name[i]);
        if (IsShiftJisLeadByte(b) && i + 1 < name.size()) {
            ++i;  // the second byte may be any value, '\' and '|' included
            continue;
        }
        if (b < 0x20 || b == 0x7F) return ProfileNameFault::kBadCharacter;
        for (char bad : {'/', '\\', ':', '*', '?', '"', '<', '>', '|'})
            if (b == static_cast<uint8_t>(bad)) return ProfileNameFault::kBadCharacter;
    }
    if (name[0] == '.' || (name + ".pf").find("..") != std::string::npos || IsDeviceName(name))
        return ProfileNameFault::kReserved;
    // What the profile itself accepts as a file name.
    if (!PlayerProfile::IsValidFileName(name + ".pf")) return ProfileNameFault::kBadCharacter;
    return ProfileNameFault::kNone;
}

bool ProfileFileExists(const std::string& fileName) {
    std::error_code ec;
    fs::directory_iterator it(ResolveGameFile("profile"), ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (SameIgnoringCase(it->path().filename().string(), fileName)) return true;
    return false;
}

bool CreateProfileFile(const std::string& name) {
    if (CheckProfileName(name) != ProfileNameFault::kNone) return false;
    PlayerProfile profile;
    profile.SetDefaults();
    const std::string fileName = name + ".pf";
    return profile.Save(&fileName);
}

std::string CopyProfileFile(const std::string& fileName, const std::string& displayName) {
    if (!PlayerProfile::IsValidFileName(fileName)) return {};
    const std::string source = ProfileFilePath(fileName);
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) return {};
    const std::string folder = ResolveGameFile("profile");
    for (size_t marks = 1;; ++marks) {
        const std::string target = displayName + std::string(marks, '_') + ".pf";
        const std::string path = "profile/" + target;
        if (PlayerProfile::IsValidFileName(target) && !ProfileFileExists(target)) {
            // Never over a file: the copy fails when the name was taken
            // since the look-up.
            ec.clear();
            if (fs::copy_file(source, folder + "/" + target, fs::copy_options::none, ec))
                return target;
            if (ec != std::errc::file_exists) {
                std::fprintf(stderr, "%s: copy failed: %s\n", path.c_str(), ec.message().c_str());
                std::error_code ignored;
                fs::remove(folder + "/" + target, ignored);  // only the part this copy wrote
                return {};
            }
        }
        if (path.size() >= kMaxPath) return {};
    }
}

bool DeleteProfileFile(const std::string& fileName) {
    if (!PlayerProfile::IsValidFileName(fileName)) return false;
    const std::string path = ProfileFilePath(fileName);
    std::error_code ec;
    const fs::file_status s = fs::symlink_status(path, ec);
    if (ec || !fs::exists(s) || fs::is_directory(s)) return false;
    return fs::remove(path, ec) && !ec;
}

bool RenameProfileFile(const std::string& fileName, const std::string& newFileName) {
    if (!PlayerProfile::IsValidFileName(fileName) || !PlayerProfile::IsValidFileName(newFileName))
        return false;
    const std::string from = ProfileFilePath(fileName);
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return false;
    // A profile of the new name under another letter case is the one
    // replaced; rename replaces it in one step.
    const std::string to = ProfileFilePath(newFileName);
    if (SameIgnoringCase(from, to)) return false;
    fs::rename(from, to, ec);
    if (ec) {
        std::fprintf(stderr, "%s: rename failed: %s\n", to.c_str(), ec.message().c_str());
        return false;
    }
    // Spelled as typed; the profile is already safe under the old spelling.
    const std::string typed = ResolveGameFile("profile") + "/" + newFileName;
    if (to != typed) {
        std::error_code ignored;
        fs::rename(to, typed, ignored);
    }
    return true;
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
    TextStyle style;
    style.SetFace(platform::Utf8ToCp932("ＭＳ ゴシック").c_str());
    style.height = 14;
    style.weight = 300;
    style.outline = 1;
    style.SetGradient(255, 255, 255, 160, 160, 255);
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
    ShowResult(false, {}, Text(FaultReason(f)));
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
        if (r < 0 || (r == 1 && SameIgnoringCase(newFileName, chosenFileName)))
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
    for (GuideBar& g : guides_) g.Draw();
    DrawDialog();
}

Menu* MakeProfileMenu() { return new CProfileMenu; }
