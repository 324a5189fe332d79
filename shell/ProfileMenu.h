// The profile screen, opened from the title, the records screen and the
// music room: creates, copies, deletes and renames the files in "profile",
// and opens the deck editor or the key configuration for any of them. Names
// the player types become file names, so they are checked before any file
// is touched. When the screen closes both players' profiles are read again,
// so every change reaches them at once.
#pragma once

#include <cstdint>
#include <string>

#include "common/LayoutObjects.h"
#include "common/ProfileFiles.h"
#include "engine/Design.h"
#include "engine/Ime.h"
#include "engine/TextRenderer.h"
#include "shell/Menu.h"
#include "shell/PlayerProfile.h"

// velka's profile files end in ".pf".
inline constexpr const char* kProfileExtension = ".pf";
inline ProfileNameFault CheckProfileName(const std::string& name) {
    return CheckProfileName(name, kProfileExtension);
}
inline std::string CopyProfileFile(const std::string& fileName, const std::string& displayName) {
    return CopyProfileFile(fileName, displayName, kProfileExtension);
}
// A fresh default profile saved as name + ".pf" (replacing that profile).
bool CreateProfileFile(const std::string& name);

class CProfileMenu : public Menu {
public:
    enum Mode : int32_t {
        kModeTop = 0,
        kModeCreate = 1,
        kModeDecks = 2,
        kModeKeys = 3,
        kModeCopy = 4,
        kModeDelete = 5,
        kModeRename = 6,
    };
    enum Step : uint8_t {
        kStepChoose = 0,
        kStepSucceeded = 1,
        kStepFailed = 2,
        kStepAsk = 3,
        kStepNewName = 4,
    };
    static constexpr int32_t kItems = 7;
    static constexpr int32_t kGuides = 5;
    enum Guide { kGuideTop, kGuideName, kGuideMessage, kGuideQuestion, kGuideChooser };
    static constexpr int32_t kGuidePictures[kGuides] = {8, 9, 10, 2, 11};

    CProfileMenu();
    ~CProfileMenu() override;
    bool Update() override;
    void Draw() override;

    // The layout's object of that id (a hidden stand-in without one).
    CDesignObjectBase* Object(uint32_t id) { return objects_.Find<CDesignObjectBase>(layout_, id); }
    bool NameFieldShown() const { return nameField_ && nameField_->m_visible != 0; }
    // Guide i: 0 top list, 1 name entry, 2 message, 3 question, 4 chooser.
    const GuideBar& Guide(int32_t i) const { return guides_[i]; }

    PlayerProfile working;
    int32_t mode = kModeTop;
    uint8_t step = kStepChoose;
    ListCursor cursor;
    std::string chosenFileName;
    std::string chosenDisplayName;
    std::string newFileName;
    std::string enteredName;
    std::string message;

private:
    void UpdateTop();
    void UpdateCreate();
    void UpdateOpenProfile();
    void UpdateChooseAndAsk(const char* questionSuffix, bool firstHighlighted);
    void UpdateRename();
    // Starts typing a name (with that text in the entry).
    void StartNameEntry(const char* text);
    // The entry's result: 1 entered (name taken), -1 left, 0 still typing.
    int32_t RunNameEntry();
    // The typed name's fault shown as a failure, or false when it is usable.
    bool RefuseName();
    // A typed name's step: 1 a usable name (newFileName set), -1 the player
    // left or entered nothing, 0 still typing or a refused name.
    int32_t RunNameStep();
    // Asks before replacing an existing profile, else runs the operation.
    void AskBeforeReplacingOrRun();
    // The question's and the result message's steps: true once the player
    // declined the question or closed the message.
    bool UpdateQuestionOrMessage();
    void RunOperation();
    void ShowResult(bool ok, const std::string& success, const std::string& failure);
    void ShowGuide(int32_t i) { guides_[i].shown = 1; }

    CDesignBase layout_;
    LayoutObjects objects_;
    CDesignObjectBase* nameField_ = nullptr;  // object 20
    CDesignObjectBase* items_[kItems] = {};   // objects 100..106
    TextRenderer entryRenderer_;
    TextEntryBox nameEntry_;
    GuideBar guides_[kGuides];
};

// The title's profile item opens this.
Menu* MakeProfileMenu();
