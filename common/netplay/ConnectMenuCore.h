// The steps both games' network menus take: host a match on a port, or
// join one as a player or a spectator at an address typed, picked from the
// address book or the history, or found on the clipboard; and the choice of
// the local profile. Once the connection stands the menu asks the title for
// the first network scene. Each game's menu is TConnectMenu over a kit of
// its menu framework; the kit gives:
//
//   MenuBase, Guide (a guide bar: Load, Update, Draw, shown), Session (Host,
//   Join, GetJoinState, HasPlayer), Config (a ConfigBase);
//   the game modes kModeHost, kModeClient, kModeWatch; kCursorY (the cursor bar below an item);
//   and the calls CONNECT_MENU_KIT_CALLS declares, which each game defines.
//
// Addresses are checked before any use (Addresses.h): one that does not
// parse is refused with a message and never tried.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/GuideLine.h"
#include "common/LayoutObjects.h"
#include "common/ListCursor.h"
#include "common/netplay/Addresses.h"
#include "engine/Design.h"
#include "engine/FileAccess.h"
#include "engine/HandleManager.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureManager.h"

class CInputManager;

// The calls of a kit, declared inside it after its Session and Config.
// Button(n) is the menu input's counter of button n; Text(utf8) the game's
// text; ShowQuestion opens on the second answer (no); RunQuestion gives 0 open,
// 2 cancelled, 3 the first answer, 4 the second; RunMessage 0 while open;
// NewSession makes the game-wide object (null when none can be made);
// RunProfileChooser gives 0 open, 1 chosen, anything else cancelled;
// ListTexture renders a text in the menu style (256 x 256).
#define CONNECT_MENU_KIT_CALLS                                                 \
    static int32_t Button(int n);                                              \
    static bool Escape();                                                      \
    static void Se(uint32_t id);                                               \
    static std::string Text(const char* utf8);                                 \
    static void ShowMessage(const std::string& text);                          \
    static void ShowQuestion(const std::string& text);                         \
    static int32_t RunQuestion();                                              \
    static int32_t RunMessage();                                               \
    static void HideDialog();                                                  \
    static void DrawDialog();                                                  \
    static bool IsDialogShown();                                               \
    static void GetDialogWindowPosition(float* x, float* y);                   \
    static void DrawMenuCursor(float x, float y, float width);                 \
    static CInputManager* MenuInput();                                         \
    static Config* GetConfig();                                                \
    static Session* GetSession();                                              \
    static Session* NewSession(bool host);                                     \
    static void DeleteSession();                                               \
    static std::string LocalName();                                            \
    static std::string DefaultName();                                          \
    static uint16_t ClientPort();                                              \
    static void OpenProfileChooser();                                          \
    static int32_t RunProfileChooser(std::string* file, std::string* display); \
    static void DrawProfileChooser(bool showCursor);                           \
    static void TakeProfile(const std::string& file);                          \
    static ManagedHandle ListTexture(const std::string& text);                 \
    static void ClearSceneRequest();                                           \
    static void RequestScene(int32_t scene, int32_t mode)

// The kit calls both games answer alike, over a game's player profile.
namespace connect_menu {

// The local player's name: the profile's display name, empty without one.
template <class Profile>
std::string ShownName(const Profile* profile) {
    return profile ? profile->DisplayName() : std::string();
}

// A chosen profile file becomes the local player's profile, its name
// rendered in the menu's colour and the configuration told through `store`.
template <class Profile, class Store>
void TakeProfile(Profile* profile, const std::string& file, Store&& store) {
    if (profile && profile->Load(file)) {
        profile->RenderName(160, 160, 255);
        store();
    }
}

}  // namespace connect_menu

template <class Kit>
class TConnectMenu : public Kit::MenuBase {
public:
    using Session = typename Kit::Session;
    // A digit's cell width, and where the typed address's parts and port
    // start in the dialog.
    static constexpr float kDigitCell = 14.0f;
    static constexpr float kPartsX = 32.0f;
    static constexpr float kPortX = 228.0f;
    enum Mode : uint8_t {
        kTop = 0,
        kHost,
        kJoinTyped,
        kJoinBook,
        kJoinHistory,
        kJoinClipboard,
        kProfile,
    };
    static constexpr int32_t kItems = 7;
    // Guide pictures: top, profile, entry, question, waiting, question,
    // list, message.
    static constexpr int32_t kGuidePictures[8] = {8, 11, 0, 2, 1, 2, 5, 10};

    TConnectMenu() {
        Kit::ClearSceneRequest();
        layout_.Load("data/menu/connect/connect.dat");
        for (int32_t i = 0; i < kItems; ++i) {
            items_[i] = objects_.Find<CDesignObjectBase>(layout_, 100 + static_cast<uint32_t>(i));
            items_[i]->m_visible = 1;
        }
        for (int32_t i = 0; i < 8; ++i) guides_[i].Load(kGuidePictures[i]);
        fontTexture_ = Kit::ListTexture(
            Kit::Text("０１２３４５６７８９<br>▲<br>　　　.　　　.　　　.　　　:"));
        digits_.Setup(fontTexture_, 0, 0, kDigitCell, 16);
        arrow_.Setup(fontTexture_, 0, 16, 16, 16);
        separators_.Setup(fontTexture_, 0, 32, 256, 16);
        config = Kit::GetConfig();
        top.BindVertical(Kit::MenuInput(), kItems, 0);
        Kit::HideDialog();
        Kit::OpenProfileChooser();
        mode = kTop;
    }
    ~TConnectMenu() override {
        if (fontTexture_) g_textureManager.Release(fontTexture_);
        if (listTexture_) g_textureManager.Release(listTexture_);
        layout_.Clear();
        Kit::ClearSceneRequest();
    }
    void Resume() override {
        mode = kTop;
        Kit::HideDialog();
        Kit::ClearSceneRequest();
    }

    bool Update() override {
        for (typename Kit::Guide& g : guides_) {
            g.Update();
            g.shown = 0;
        }
        for (int32_t i = 0; i < kItems; ++i) {
            if (items_[i])
                items_[i]->SetColor(mode == kProfile && i != top.position ? 0xFF808080u
                                                                          : 0xFFFFFFFFu);
        }
        switch (mode) {
            case kTop: UpdateTop(); break;
            case kHost: UpdateHost(); break;
            case kProfile: {
                ShowGuide(kGuideProfile);
                std::string file, display;
                const int32_t r = Kit::RunProfileChooser(&file, &display);
                if (r == 1) Kit::TakeProfile(file);
                if (r != 0) mode = kTop;
                break;
            }
            default: UpdateJoin(); break;
        }
        return !closing_;
    }

    void Draw() override {
        Kit::DrawProfileChooser(mode == kProfile);
        if (mode != kProfile) {
            const CDesignObjectBase* item = items_[std::clamp(top.position, 0, kItems - 1)];
            Kit::DrawMenuCursor(item->m_x, item->m_y + Kit::kCursorY, 256.0f);
        }
        layout_.Draw();
        Kit::DrawDialog();
        if (subState == 0 && Kit::IsDialogShown()) {
            float x = 0, y = 0;
            Kit::GetDialogWindowPosition(&x, &y);
            if (mode == kHost) {
                for (int32_t p = 0; p < 5; ++p)
                    digits_.DrawCell(x + 192 + kDigitStep * p, y + 32, DigitAt(p), 0);
                arrow_.Draw(x + 192 + kDigitStep * digit.position, y + 48);
            } else if (mode == kJoinTyped) {
                separators_.Draw(x + 32, y + 32);
                // Twelve address digits in four parts, then the port's five.
                auto digitX = [x](int32_t p) {
                    return p < 12 ? x + kPartsX + 49.0f * (p / 3) + kDigitStep * (p % 3)
                                  : x + kPortX + kDigitStep * (p - 12);
                };
                for (int32_t p = 0; p < 17; ++p) digits_.DrawCell(digitX(p), y + 32, DigitAt(p), 0);
                arrow_.Draw(digitX(digit.position), y + 48);
            } else if ((mode == kJoinBook || mode == kJoinHistory) && !list.empty()) {
                listRows_.DrawCell(x + 44, y + 40, 0, listCursor.position);
            }
        }
        DrawGuideLine(guides_);
    }

    // 0 going on, 1 confirmed, 2 cancelled.
    int32_t UpdatePortEntry() { return UpdateDigits(); }
    int32_t UpdateAddressEntry() {
        const int32_t r = UpdateDigits();
        if (r == 1) {
            for (int i = 0; i < 4; ++i) config->lastAddress[i] = parts[i];
            config->connectPort = port;
            if (!TypedAddress(parts, &hostText)) {
                Refuse("アドレスが正しくありません");
                return 0;
            }
            if (port < 1 || port > 65535) {
                Refuse("ポート番号は1から65535です");
                return 0;
            }
            subState = kAskPlay;
        } else if (r == 2) {
            mode = kTop;
        }
        return r;
    }
    int32_t UpdateAddressList() {
        if (listCursor.Update()) Kit::Se(39);
        if (Kit::Button(0) == 1) {
            Kit::HideDialog();
            Kit::Se(40);
            HostPort hp;
            const size_t at = static_cast<size_t>(std::max(listCursor.position, 0));
            if (at >= list.size() || !ParseHostPort(list[at], &hp)) return 2;
            hostText = hp.host;
            port = hp.port;
            return 1;
        }
        if (Cancelled()) {
            Kit::HideDialog();
            Kit::Se(41);
            return 2;
        }
        return 0;
    }
    bool LoadAddressBook() {
        list = LoadAddressBookFile();
        if (list.empty()) return false;
        BindList();
        return true;
    }
    bool LoadHistory() {
        list.clear();
        for (const std::string& entry : config->hostHistory) {
            if (list.size() == kHistoryEntries) break;
            if (ParseHostPort(entry, nullptr)) list.push_back(entry);
        }
        if (list.empty()) return false;
        BindList();
        return true;
    }
    // The name this side plays under: its profile's. A host refuses an empty
    // one, which a profile without a name would give (a file named only by
    // its extension, or defaults that could not be saved): that player goes
    // by the default profile's name, as a player who chose none does.
    static std::string PlayerName() {
        std::string name = Kit::LocalName();
        return name.empty() ? Kit::DefaultName() : name;
    }
    // False (a message shown) when the transport could not start.
    bool StartHost() {
        Kit::DeleteSession();
        Session* session = Kit::NewSession(true);
        return session &&
               session->Host(static_cast<uint16_t>(port), PlayerName().c_str(), spectators != 0);
    }
    bool StartJoin() {
        Kit::DeleteSession();
        Session* session = Kit::NewSession(false);
        if (!session) return false;
        const std::string name = play ? PlayerName() : std::string();
        return session->Join(hostText.c_str(), static_cast<uint16_t>(port), play != 0, name.c_str(),
                             Kit::ClientPort());
    }
    // The digit of the entry at a position: the typed address's twelve, then
    // the port's five (the port alone when hosting).
    int32_t DigitAt(int32_t p) const {
        static const uint32_t kPowers[5] = {10000, 1000, 100, 10, 1};
        if (mode == kJoinTyped && p < 12) {
            static const uint16_t kPartPowers[3] = {100, 10, 1};
            return parts[p / 3] / kPartPowers[p % 3] % 10;
        }
        const int32_t q = mode == kJoinTyped ? p - 12 : p;
        return static_cast<int32_t>(port / kPowers[std::clamp(q, 0, 4)] % 10);
    }

    uint8_t mode = kTop;
    uint8_t subState = 0;
    uint8_t play = 1;
    uint8_t spectators = 0;
    ListCursor top;
    ListCursor digit;
    ListCursor value;
    uint16_t parts[4] = {};
    uint32_t port = 0;
    std::string hostText;
    std::vector<std::string> list;
    ListCursor listCursor;
    typename Kit::Config* config = nullptr;

protected:
    enum Guide {
        kGuideTop,
        kGuideProfile,
        kGuideEntry,
        kGuideQuestion,
        kGuideWaiting,
        kGuideList = 6,
        kGuideMessage = 7
    };
    // Join sub-states.
    enum Join : uint8_t {
        kChoose = 0,
        kAskPlay = 1,
        kPlayAnswer = 2,
        kJoiningPlayer = 3,
        kAskWatch = 5,
        kJoiningSpectator = 6,
        kMessage = 10,
        kDone = 255,
    };

    static bool Cancelled() { return Kit::Button(1) == 1 || Kit::Escape(); }
    void ShowGuide(int32_t index) {
        if (index >= 0 && index < 8) guides_[index].shown = 1;
    }

    static constexpr float kDigitStep = 14.0f;

    typename Kit::Guide guides_[8];
    CDesignBase layout_;
    LayoutObjects objects_;
    CDesignObjectBase* items_[kItems] = {};
    ManagedHandle fontTexture_ = 0, listTexture_ = 0;
    CTile digits_, listRows_;
    CSprite arrow_, separators_;
    bool closing_ = false;

private:
    void BeginPortEntry() {
        Kit::ShowMessage(Kit::Text("使用するポート番号を入力してください"));
        BeginDigits(5);
    }
    void BeginAddressEntry() {
        Kit::ShowMessage(Kit::Text("接続先のアドレスを入力してください"));
        BeginDigits(17);
    }
    void BeginDigits(int32_t count) {
        digit.Bind(Kit::MenuInput(), count, 0);
        digit.position = 0;
        value.BindVertical(Kit::MenuInput(), 10, 0);
        value.position = 9 - DigitAt(0);
    }
    void SetDigitAt(int32_t p, int32_t d) {
        const int32_t old = DigitAt(p);
        if (mode == kJoinTyped && p < 12) {
            static const int32_t kPartPowers[3] = {100, 10, 1};
            parts[p / 3] = static_cast<uint16_t>(parts[p / 3] + (d - old) * kPartPowers[p % 3]);
            return;
        }
        static const int64_t kPowers[5] = {10000, 1000, 100, 10, 1};
        const int32_t q = std::clamp(mode == kJoinTyped ? p - 12 : p, 0, 4);
        port = static_cast<uint32_t>(static_cast<int64_t>(port) + (d - old) * kPowers[q]);
    }
    int32_t UpdateDigits() {
        if (digit.Update()) {
            Kit::Se(39);
            value.position = 9 - DigitAt(digit.position);
        } else if (value.Update()) {
            Kit::Se(39);
            SetDigitAt(digit.position, 9 - value.position);
        } else if (Kit::Button(0) == 1) {
            Kit::HideDialog();
            Kit::Se(40);
            return 1;
        } else if (Cancelled()) {
            Kit::HideDialog();
            Kit::Se(41);
            return 2;
        }
        return 0;
    }
    void BindList() {
        if (listTexture_) g_textureManager.Release(listTexture_);
        std::string text;
        for (const std::string& entry : list) text += entry + "<br>";
        listTexture_ = Kit::ListTexture(text);
        listRows_.Setup(listTexture_, 0, 0, 256, 16);
        listCursor.BindVertical(Kit::MenuInput(), static_cast<int32_t>(list.size()), 1);
    }
    // Back to the top list with the session closed.
    void Drop() {
        mode = kTop;
        Kit::HideDialog();
        Kit::DeleteSession();
    }
    // Refuses with its reason: a message until confirmed.
    void Refuse(const char* reason) {
        Kit::DeleteSession();
        Kit::ShowMessage(Kit::Text(reason));
        subState = kMessage;
    }

    void UpdateTop() {
        ShowGuide(kGuideTop);
        if (top.Update()) Kit::Se(39);
        if (Kit::Button(0) == 1) {
            Kit::Se(40);
            subState = 0;
            switch (top.position) {
                case 0:
                    port = config->hostPort;
                    mode = kHost;
                    BeginPortEntry();
                    break;
                case 1:
                    for (int i = 0; i < 4; ++i) parts[i] = config->lastAddress[i];
                    port = config->connectPort;
                    mode = kJoinTyped;
                    BeginAddressEntry();
                    break;
                case 2:
                case 3:
                    if (top.position == 2 ? LoadAddressBook() : LoadHistory()) {
                        Kit::ShowMessage(Kit::Text("接続先を選択してください"));
                        mode = top.position == 2 ? kJoinBook : kJoinHistory;
                    }
                    break;
                case 4: {
                    char buffer[kMaxAddressText + 1] = {};
                    GetClipboardText(buffer, sizeof buffer);
                    const std::string found = FindClipboardAddress(buffer);
                    HostPort hp;
                    mode = kJoinClipboard;
                    if (!found.empty() && ParseHostPort(found, &hp)) {
                        hostText = hp.host;
                        port = hp.port;
                        Kit::ShowQuestion(found + Kit::Text(" へ接続します"));
                    } else {
                        // Said, as the other joins say why they stop.
                        Refuse("クリップボードに接続先のアドレスがありません");
                    }
                    break;
                }
                case 5: mode = kProfile; break;
                default: closing_ = true; break;
            }
        } else if (Cancelled()) {
            Kit::Se(41);
            closing_ = true;
        }
    }

    void UpdateHost() {
        switch (subState) {
            case 0: {
                ShowGuide(kGuideEntry);
                const int32_t r = UpdatePortEntry();
                if (r == 1) {
                    if (port < 1 || port > 65535) {
                        Refuse("ポート番号は1から65535です");
                        return;
                    }
                    config->hostPort = port;
                    subState = 1;
                    Kit::ShowQuestion(Kit::Text("観戦を有効にしますか？"));
                } else if (r == 2) {
                    mode = kTop;
                }
                break;
            }
            case 1: {
                ShowGuide(kGuideQuestion);
                const int32_t r = Kit::RunQuestion();
                if (r == 2) {
                    BeginPortEntry();
                    subState = 0;
                } else if (r == 3 || r == 4) {
                    spectators = r == 3 ? 1 : 0;
                    subState = 2;
                    Kit::ShowMessage(Kit::Text("接続受付中"));
                    if (!StartHost()) Refuse("接続に失敗しました");
                }
                break;
            }
            case 2: {
                ShowGuide(kGuideWaiting);
                Session* n = Kit::GetSession();
                if (n && n->HasPlayer()) {
                    Kit::Se(57);
                    Kit::RequestScene(kSceneSelectServer, Kit::kModeHost);
                    subState = kDone;
                } else if (Cancelled()) {
                    Kit::Se(41);
                    Kit::HideDialog();
                    Kit::DeleteSession();
                    subState = 0;
                    BeginPortEntry();
                }
                break;
            }
            case kMessage:
                ShowGuide(kGuideMessage);
                if (Kit::RunMessage() != 0) {
                    mode = kTop;
                    Kit::HideDialog();
                }
                break;
            default: break;
        }
    }

    void UpdateJoin() {
        switch (subState) {
            case kChoose:
                if (mode == kJoinTyped) {
                    ShowGuide(kGuideEntry);
                    UpdateAddressEntry();
                } else if (mode == kJoinBook || mode == kJoinHistory) {
                    ShowGuide(kGuideList);
                    const int32_t r = UpdateAddressList();
                    if (r == 1) subState = kAskPlay;
                    if (r == 2) mode = kTop;
                } else {
                    ShowGuide(kGuideQuestion);
                    const int32_t r = Kit::RunQuestion();
                    if (r == 3) subState = kAskPlay;
                    if (r == 4 || r == 2) mode = kTop;
                }
                break;
            case kAskPlay:
                Kit::ShowQuestion(Kit::Text("対戦をしますか？"));
                subState = kPlayAnswer;
                break;
            case kPlayAnswer: {
                ShowGuide(kGuideQuestion);
                const int32_t r = Kit::RunQuestion();
                if (r == 2) {
                    mode = kTop;
                } else if (r == 3 || r == 4) {
                    play = r == 3 ? 1 : 0;
                    subState = play ? kJoiningPlayer : kJoiningSpectator;
                    Kit::ShowMessage(Kit::Text("接続中"));
                    if (!StartJoin()) Refuse("接続に失敗しました");
                }
                break;
            }
            case kJoiningPlayer:
            case kJoiningSpectator: UpdateJoining(); break;
            case kAskWatch: {
                ShowGuide(kGuideQuestion);
                const int32_t r = Kit::RunQuestion();
                if (r == 3) {
                    play = 0;
                    subState = kJoiningSpectator;
                    Kit::ShowMessage(Kit::Text("接続中"));
                    if (!StartJoin()) Refuse("接続に失敗しました");
                } else if (r == 4 || r == 2) {
                    Drop();
                }
                break;
            }
            case kMessage:
                ShowGuide(kGuideMessage);
                if (Kit::RunMessage() != 0) Drop();
                break;
            default: break;
        }
    }

    void UpdateJoining() {
        ShowGuide(kGuideWaiting);
        if (Cancelled()) {
            Kit::Se(41);
            Drop();
            return;
        }
        Session* n = Kit::GetSession();
        int32_t code = 0;
        const auto state = n ? n->GetJoinState(&code) : Session::kJoinFailed;
        const bool player = subState == kJoiningPlayer;
        if (state == Session::kJoinConnected) {
            Kit::Se(40);
            Kit::RequestScene(player ? kSceneSelectClient : kSceneLoadingWatch,
                              player ? Kit::kModeClient : Kit::kModeWatch);
            char entry[kMaxAddressText + 16];
            std::snprintf(entry, sizeof entry, "%s:%u", hostText.c_str(),
                          static_cast<unsigned>(port));
            AddToHistory(config->hostHistory, entry);
            subState = kDone;
        } else if (state == Session::kJoinFailed) {
            Refuse("接続に失敗しました");
        } else if (state == Session::kJoinRejected) {
            if (player && code == 1) {
                Kit::DeleteSession();
                Kit::ShowQuestion(Kit::Text("すでに対戦中です 観戦しますか？"));
                subState = kAskWatch;
            } else if (player) {
                Refuse(code == 0 ? "すでに対戦中です" : "接続に失敗しました");
            } else {
                Refuse(code == 0   ? "観戦を受け付けていません"
                       : code == 1 ? "対戦が行われていません"
                                   : "接続に失敗しました");
            }
        }
    }
};
