// The earlier game's profile screens and the select scenes' menu: the
// profile menu (create, copy, delete, rename the files in "profile", and
// open the deck editor or the key configuration of any of them), the key
// configuration and the in-select menu that picks each side's profile. Names the player types
// become file names, so they are checked before any file is touched; every
// file operation's outcome is shown in the dialog.
#pragma once

#include <cstdint>
#include <string>

#include "common/KeyCapture.h"
#include "common/KeyConfigLayout.h"
#include "common/LayoutObjects.h"
#include "common/ProfileFiles.h"
#include "earlier/shell/Menu.h"
#include "earlier/shell/PlayerProfile.h"
#include "engine/Design.h"
#include "engine/Ime.h"
#include "engine/TextRenderer.h"

namespace dorna {

constexpr const char* kProfileExtension = ".dat";

// A fresh default profile saved as name + ".dat"; false for a refused name.
bool CreateProfileFile(const std::string& name);

class CProfileMenu : public Menu {
public:
    enum State : int32_t {
        kItems = 0,
        kCreate = 1,
        kDecks = 2,
        kKeys = 3,
        kCopy = 4,
        kDelete = 5,
        kRename = 6,
    };
    enum Step : uint8_t { kChoosing = 0, kDone = 1, kFailed = 2, kAsking = 3, kNewName = 4 };
    static constexpr int32_t kItemCount = 7;
    static constexpr int32_t kGuides = 5;
    enum Guide { kGuideItems, kGuideName, kGuideMessage, kGuideQuestion, kGuideChooser };

    CProfileMenu();
    ~CProfileMenu() override;
    bool Update() override;
    void Draw() override;

    // The operations on the chosen or typed names; each shows its message
    // and, on success, refreshes the profile list.
    bool CreateProfile();
    bool CopyProfile();
    bool DeleteProfile();
    bool RenameProfile();

    bool NameFieldShown() const { return nameField_->m_visible != 0; }
    const GuideBar& Guide(int32_t i) const { return guides_[i]; }

    PlayerProfile working;
    int32_t state = kItems;
    uint8_t step = kChoosing;
    ListCursor cursor;
    std::string chosenFileName, chosenDisplayName, newFileName, enteredName, message;

private:
    void UpdateItems();
    void UpdateCreate();
    void UpdateOpenProfile();
    void UpdateChooseAndAsk(const char* questionSuffix);
    void UpdateRename();
    void StartNameEntry(const char* text);
    // 1 a usable name typed (newFileName set), -1 left or nothing typed, 0
    // still typing or a refused name (its reason shown).
    int32_t RunNameStep();
    void AskBeforeReplacingOrRun();
    // True once the question was declined or the message closed.
    bool UpdateQuestionOrMessage();
    void RunOperation();
    void ShowResult(bool ok, const std::string& success, const std::string& failure);

    CDesignBase layout_;
    LayoutObjects objects_;
    CDesignObjectBase* nameField_ = nullptr;     // object 20
    CDesignObjectBase* items_[kItemCount] = {};  // objects 100..106
    TextRenderer entryRenderer_;
    TextEntryBox nameEntry_;
    GuideBar guides_[kGuides];
    bool editedProfileOpen_ = false;  // the deck editor or key configuration is open
};

// The key configuration of a profile: captures the device the menu input
// last used; confirm writes the keys into the profile, saves it and, for
// side 0 or 1, binds that player's input again (any other side binds none).
class CProfileKeyConfig : public Menu, public KeyCapture {
public:
    CProfileKeyConfig(PlayerProfile* profile, int32_t side);
    ~CProfileKeyConfig() override;
    bool Update() override;
    void Draw() override;

    PlayerProfile* profile;
    int32_t side;
    uint8_t option = 0;

private:
    void Recolour();
    // False, with the reason shown, when the profile could not be saved.
    bool Store();

    KeyConfigLayout page_;
    GuideBar guides_[2];  // 16 while capturing, 17 after confirming
    bool saveFailed_ = false;
};

// The select scenes' menu: each side's profile, its decks, its keys, back to
// the title.
class CMenuSelect : public Menu {
public:
    enum Item : int32_t {
        kProfile1 = 0,
        kProfile2 = 1,
        kDecks1 = 2,
        kDecks2 = 3,
        kKeys1 = 4,
        kKeys2 = 5,
        kToTitle = 6,
        kClose = 7
    };
    static constexpr int32_t kItemCount = 8;

    CMenuSelect();
    ~CMenuSelect() override;
    bool Update() override;
    void Draw() override;
    // The side the key configuration of player 2 rebinds: 1 in versus
    // between two players, else none (255).
    static int32_t KeySideOfPlayer2(int32_t gameMode);

    int32_t state = 0;  // 0 items, 1 choosing a profile
    int32_t side = 0;
    ListCursor cursor;

private:
    bool UpdateItems();
    void UpdateProfileChoice();

    CDesignBase layout_;
    LayoutObjects objects_;
    CDesignObjectBase* items_[kItemCount] = {};  // objects 100..170, step 10
    GuideBar guides_[2];                         // 5 items, 11 chooser
};

// The rendered name of a side's profile, for the menus' frame.
ManagedHandle ProfileNameOf(int side);
// Fills g_shellMenuMakers' profile and select menus, the battle menus'
// services and the frame's profile names; called at the wiring point.
void InstallProfileScreens();

}  // namespace dorna
