#include "shell/ConnectMenu.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>

#include "common/Music.h"
#include "engine/FileAccess.h"
#include "engine/Scene.h"
#include "engine/TextureManager.h"
#include "platform/Text.h"
#include "shell/Config.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/MenuShared.h"
#include "shell/Network.h"
#include "shell/PlayerProfile.h"

namespace {

constexpr size_t kMaxAddressText = 1023;
constexpr size_t kMaxBookBytes = 64 * 1024;
constexpr uint8_t kDone = 255;
// Guide pictures: top, profile, entry, question, waiting, question, list, message.
constexpr int32_t kGuidePictures[8] = {8, 11, 0, 2, 1, 2, 5, 10};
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
};

NetworkFactory g_factory = nullptr;

bool Cancelled() { return Button(1) == 1 || IsKeyPressed(kEscapeKey, false, false, false); }

bool ValidHostName(const std::string& host) {
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.back() == '.' ||
        host.front() == '-')
        return false;
    bool allDigitsAndDots = true;
    for (char c : host) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!digit && !letter && c != '.' && c != '-') return false;
        if (!digit && c != '.') allDigitsAndDots = false;
    }
    if (host.find("..") != std::string::npos) return false;
    if (!allDigitsAndDots) return true;
    // Digits and dots only: a dotted IPv4 address, four parts of 0 to 255.
    int parts = 0;
    size_t start = 0;
    while (start <= host.size()) {
        size_t end = host.find('.', start);
        if (end == std::string::npos) end = host.size();
        const std::string part = host.substr(start, end - start);
        if (part.empty() || part.size() > 3 || std::stoi(part) > 255) return false;
        ++parts;
        start = end + 1;
    }
    return parts == 4;
}

}  // namespace

bool ParseHostPort(const std::string& text, HostPort* out, std::string* error) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (text.size() > kMaxAddressText) return fail("アドレスが長すぎます");
    const size_t colon = text.find(':');
    HostPort r;
    r.host = text.substr(0, colon);
    if (!ValidHostName(r.host)) return fail("アドレスが正しくありません");
    if (colon != std::string::npos && colon + 1 < text.size()) {
        const std::string digits = text.substr(colon + 1);
        if (digits.size() > 5 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return fail("ポート番号が正しくありません");
        const long port = std::stol(digits);
        if (port < 1 || port > 65535) return fail("ポート番号は1から65535です");
        r.port = static_cast<uint16_t>(port);
    }
    if (out) *out = r;
    return true;
}

std::vector<std::string> ParseAddressBook(const std::string& bytes,
                                          std::vector<std::string>* refused) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size() && lines.size() < kAddressBookLines) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        if (end > start) lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    std::vector<std::string> usable;
    for (const std::string& line : lines) {
        if (ParseHostPort(line, nullptr))
            usable.push_back(line);
        else if (refused)
            refused->push_back(line);
    }
    return usable;
}

std::vector<std::string> LoadAddressBookFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string bytes(kMaxBookBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    // A NUL ends the text, as the book is read as one string.
    bytes.resize(std::min(bytes.size(), bytes.find('\0')));
    std::vector<std::string> refused;
    std::vector<std::string> usable = ParseAddressBook(bytes, &refused);
    for (const std::string& line : refused)
        std::fprintf(stderr, "%s: line not used: %.64s\n", path.c_str(), line.c_str());
    return usable;
}

void AddToHistory(std::vector<std::string>& history, const std::string& entry) {
    const auto same = std::find(history.begin(), history.end(), entry);
    if (same != history.end()) history.erase(same);
    history.insert(history.begin(), entry);
    if (history.size() > kHistoryEntries) history.resize(kHistoryEntries);
}

std::string FindClipboardAddress(const std::string& text) {
    static const std::regex address(R"((\d{1,3})\.(\d{1,3})\.(\d{1,3})\.(\d{1,3})\:(\d{1,5}))");
    std::smatch m;
    const std::string bounded = text.substr(0, kMaxAddressText);
    return std::regex_search(bounded, m, address) ? m.str(0) : std::string();
}

bool TypedAddress(const uint16_t parts[4], std::string* text) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d.%d.%d.%d", parts[0], parts[1], parts[2], parts[3]);
    if (text) *text = buffer;
    return std::all_of(parts, parts + 4, [](uint16_t p) { return p <= 255; });
}

void SetNetworkFactory(NetworkFactory factory) { g_factory = factory; }

// ---- the menu -----------------------------------------------------------------

CMenuConnect::CMenuConnect() {
    g_sceneRequest = kNoSceneRequest;
    layout_.Load("data/menu/connect/connect.dat");
    for (int32_t i = 0; i < kItems; ++i) {
        items_[i] = objects_.Find<CDesignObjectBase>(layout_, 100 + static_cast<uint32_t>(i));
        items_[i]->m_visible = 1;
    }
    for (int32_t i = 0; i < 8; ++i) guides_[i].Load(kGuidePictures[i]);
    fontTexture_ = g_textureManager.CreateFromText(
        Text("０１２３４５６７８９<br>▲<br>　　　.　　　.　　　.　　　:").c_str(),
        GetMenuTextRenderer(), 256, 256, nullptr, nullptr);
    digits_.Setup(fontTexture_, 0, 0, 14, 16);
    arrow_.Setup(fontTexture_, 0, 16, 16, 16);
    separators_.Setup(fontTexture_, 0, 32, 256, 16);
    config = GetConfig();
    top.BindVertical(GetMenuInput(), kItems, 0);
    HideDialog();
    OpenProfileChooser();
    mode = kTop;
}

CMenuConnect::~CMenuConnect() {
    if (fontTexture_) g_textureManager.Release(fontTexture_);
    if (listTexture_) g_textureManager.Release(listTexture_);
    layout_.Clear();
    g_sceneRequest = kNoSceneRequest;
}

void CMenuConnect::Resume() {
    mode = kTop;
    HideDialog();
    g_sceneRequest = kNoSceneRequest;
}

void CMenuConnect::ShowGuide(int32_t index) {
    if (index >= 0 && index < 8) guides_[index].shown = 1;
}

void CMenuConnect::Drop() {
    mode = kTop;
    HideDialog();
    DeleteNetwork();
}

void CMenuConnect::Refuse(const std::string& reason) {
    DeleteNetwork();
    ShowMessageDialog(Text(reason.c_str()).c_str());
    subState = kMessage;
}

void CMenuConnect::BeginPortEntry() {
    ShowMessageDialog(Text("使用するポート番号を入力してください").c_str());
    digit.Bind(GetMenuInput(), 5, 0);
    digit.position = 0;
    value.BindVertical(GetMenuInput(), 10, 0);
    value.position = 9 - DigitAt(0);
}

void CMenuConnect::BeginAddressEntry() {
    ShowMessageDialog(Text("接続先のアドレスを入力してください").c_str());
    digit.Bind(GetMenuInput(), 17, 0);
    digit.position = 0;
    value.BindVertical(GetMenuInput(), 10, 0);
    value.position = 9 - DigitAt(0);
}

int32_t CMenuConnect::DigitAt(int32_t p) const {
    static const uint32_t kPowers[5] = {10000, 1000, 100, 10, 1};
    if (mode == kJoinTyped && p < 12) {
        static const uint16_t kPartPowers[3] = {100, 10, 1};
        return parts[p / 3] / kPartPowers[p % 3] % 10;
    }
    const int32_t q = mode == kJoinTyped ? p - 12 : p;
    return static_cast<int32_t>(port / kPowers[std::clamp(q, 0, 4)] % 10);
}

void CMenuConnect::SetDigitAt(int32_t p, int32_t d) {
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

int32_t CMenuConnect::UpdateDigits(int32_t) {
    if (digit.Update()) {
        PlaySystemSe(39);
        value.position = 9 - DigitAt(digit.position);
    } else if (value.Update()) {
        PlaySystemSe(39);
        SetDigitAt(digit.position, 9 - value.position);
    } else if (Button(0) == 1) {
        HideDialog();
        PlaySystemSe(40);
        return 1;
    } else if (Cancelled()) {
        HideDialog();
        PlaySystemSe(41);
        return 2;
    }
    return 0;
}

int32_t CMenuConnect::UpdatePortEntry() { return UpdateDigits(5); }

int32_t CMenuConnect::UpdateAddressEntry() {
    const int32_t r = UpdateDigits(17);
    if (r == 1) {
        config->lastAddress[0] = parts[0];
        config->lastAddress[1] = parts[1];
        config->lastAddress[2] = parts[2];
        config->lastAddress[3] = parts[3];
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

void CMenuConnect::BindList() {
    if (listTexture_) g_textureManager.Release(listTexture_);
    std::string text;
    for (const std::string& entry : list) text += entry + "<br>";
    listTexture_ = g_textureManager.CreateFromText(text.c_str(), GetMenuTextRenderer(), 256, 256,
                                                   nullptr, nullptr);
    listRows_.Setup(listTexture_, 0, 0, 256, 16);
    listCursor.BindVertical(GetMenuInput(), static_cast<int32_t>(list.size()), 1);
}

bool CMenuConnect::LoadAddressBook() {
    list = LoadAddressBookFile();
    if (list.empty()) return false;
    BindList();
    return true;
}

bool CMenuConnect::LoadHistory() {
    list.clear();
    for (const std::string& entry : config->hostHistory) {
        if (list.size() == kHistoryEntries) break;
        if (ParseHostPort(entry, nullptr)) list.push_back(entry);
    }
    if (list.empty()) return false;
    BindList();
    return true;
}

int32_t CMenuConnect::UpdateAddressList() {
    if (listCursor.Update()) PlaySystemSe(39);
    if (Button(0) == 1) {
        HideDialog();
        PlaySystemSe(40);
        HostPort hp;
        const size_t at = static_cast<size_t>(std::max(listCursor.position, 0));
        if (at >= list.size() || !ParseHostPort(list[at], &hp)) return 2;
        hostText = hp.host;
        port = hp.port;
        return 1;
    }
    if (Cancelled()) {
        HideDialog();
        PlaySystemSe(41);
        return 2;
    }
    return 0;
}

bool CMenuConnect::StartHost() {
    DeleteNetwork();
    CNetworkBase* session = g_factory ? g_factory(true) : nullptr;
    if (!session) return false;
    SetNetwork(session);
    PlayerProfile* profile = GetPlayerProfile(0);
    const std::string name = profile ? profile->DisplayName() : std::string();
    return session->Host(static_cast<uint16_t>(port), name.c_str(), spectators != 0);
}

bool CMenuConnect::StartJoin() {
    DeleteNetwork();
    CNetworkBase* session = g_factory ? g_factory(false) : nullptr;
    if (!session) return false;
    SetNetwork(session);
    PlayerProfile* profile = GetPlayerProfile(0);
    const std::string name = profile ? profile->DisplayName() : std::string();
    return session->Join(hostText.c_str(), static_cast<uint16_t>(port), play != 0,
                         play ? name.c_str() : "", ReadClientPort());
}

void CMenuConnect::UpdateTop() {
    ShowGuide(kGuideTop);
    if (top.Update()) PlaySystemSe(39);
    if (Button(0) == 1) {
        PlaySystemSe(40);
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
                    ShowMessageDialog(Text("接続先を選択してください").c_str());
                    mode = top.position == 2 ? kJoinBook : kJoinHistory;
                }
                break;
            case 4: {
                char buffer[kMaxAddressText + 1] = {};
                GetClipboardText(buffer, sizeof buffer);
                const std::string found = FindClipboardAddress(buffer);
                HostPort hp;
                if (!found.empty() && ParseHostPort(found, &hp)) {
                    mode = kJoinClipboard;
                    hostText = hp.host;
                    port = hp.port;
                    ShowQuestionDialog((found + Text(" へ接続します")).c_str(), false);
                }
                break;
            }
            case 5: mode = kProfile; break;
            default: closing_ = true; break;
        }
    } else if (Cancelled()) {
        PlaySystemSe(41);
        closing_ = true;
    }
}

void CMenuConnect::UpdateHost() {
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
                ShowQuestionDialog(Text("観戦を有効にしますか？").c_str(), false);
            } else if (r == 2) {
                mode = kTop;
            }
            break;
        }
        case 1: {
            ShowGuide(kGuideQuestion);
            const int32_t r = RunQuestionDialog();
            if (r == 2) {
                BeginPortEntry();
                subState = 0;
            } else if (r == 3 || r == 4) {
                spectators = r == 3 ? 1 : 0;
                subState = 2;
                ShowMessageDialog(Text("接続受付中").c_str());
                if (!StartHost()) Refuse("接続に失敗しました");
            }
            break;
        }
        case 2: {
            ShowGuide(kGuideWaiting);
            CNetworkBase* n = GetNetwork();
            if (n && n->HasPlayer()) {
                PlaySystemSe(57);
                g_sceneRequest = kSceneSelectServer;
                g_sceneRequestMode = kModeNetworkHost;
                subState = kDone;
            } else if (Cancelled()) {
                PlaySystemSe(41);
                HideDialog();
                DeleteNetwork();
                subState = 0;
                BeginPortEntry();
            }
            break;
        }
        case kMessage:
            ShowGuide(kGuideMessage);
            if (RunMessageDialog() != 0) {
                mode = kTop;
                HideDialog();
            }
            break;
        default: break;
    }
}

void CMenuConnect::UpdateJoin() {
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
                const int32_t r = RunQuestionDialog();
                if (r == 3) subState = kAskPlay;
                if (r == 4 || r == 2) mode = kTop;
            }
            break;
        case kAskPlay:
            ShowQuestionDialog(Text("対戦をしますか？").c_str(), false);
            subState = kPlayAnswer;
            break;
        case kPlayAnswer: {
            ShowGuide(kGuideQuestion);
            const int32_t r = RunQuestionDialog();
            if (r == 2) {
                mode = kTop;
            } else if (r == 3 || r == 4) {
                play = r == 3 ? 1 : 0;
                subState = play ? kJoiningPlayer : kJoiningSpectator;
                ShowMessageDialog(Text("接続中").c_str());
                if (!StartJoin()) Refuse("接続に失敗しました");
            }
            break;
        }
        case kJoiningPlayer:
        case kJoiningSpectator: {
            ShowGuide(kGuideWaiting);
            if (Cancelled()) {
                PlaySystemSe(41);
                Drop();
                break;
            }
            CNetworkBase* n = GetNetwork();
            int32_t code = 0;
            const CNetworkBase::JoinState state =
                n ? n->GetJoinState(&code) : CNetworkBase::kJoinFailed;
            const bool player = subState == kJoiningPlayer;
            if (state == CNetworkBase::kJoinConnected) {
                PlaySystemSe(40);
                g_sceneRequest = player ? kSceneSelectClient : kSceneLoadingWatch;
                g_sceneRequestMode = player ? kModeNetworkClient : kModeSpectator;
                char entry[1100];
                std::snprintf(entry, sizeof entry, "%s:%u", hostText.c_str(),
                              static_cast<unsigned>(port));
                AddToHistory(config->hostHistory, entry);
                subState = kDone;
            } else if (state == CNetworkBase::kJoinFailed) {
                Refuse("接続に失敗しました");
            } else if (state == CNetworkBase::kJoinRejected) {
                if (player && code == 1) {
                    DeleteNetwork();
                    ShowQuestionDialog(Text("すでに対戦中です 観戦しますか？").c_str(), false);
                    subState = kAskWatch;
                } else if (player) {
                    Refuse(code == 0 ? "すでに対戦中です" : "接続に失敗しました");
                } else {
                    Refuse(code == 0   ? "観戦を受け付けていません"
                           : code == 1 ? "対戦が行われていません"
                                       : "接続に失敗しました");
                }
            }
            break;
        }
        case kAskWatch: {
            ShowGuide(kGuideQuestion);
            const int32_t r = RunQuestionDialog();
            if (r == 3) {
                play = 0;
                subState = kJoiningSpectator;
                ShowMessageDialog(Text("接続中").c_str());
                if (!StartJoin()) Refuse("接続に失敗しました");
            } else if (r == 4 || r == 2) {
                Drop();
            }
            break;
        }
        case kMessage:
            ShowGuide(kGuideMessage);
            if (RunMessageDialog() != 0) Drop();
            break;
        default: break;
    }
}

bool CMenuConnect::Update() {
    for (GuideBar& g : guides_) {
        g.Update();
        g.shown = 0;
    }
    for (int32_t i = 0; i < kItems; ++i)
        items_[i]->SetColor(mode == kProfile && i != top.position ? 0xFF808080u : 0xFFFFFFFFu);
    switch (mode) {
        case kTop: UpdateTop(); break;
        case kHost: UpdateHost(); break;
        case kProfile: {
            ShowGuide(kGuideProfile);
            std::string file, display;
            const int32_t r = RunProfileChooser(&file, &display);
            if (r == 1) {
                PlayerProfile* profile = GetPlayerProfile(0);
                if (profile && profile->Load(file)) {
                    profile->RenderName(160, 160, 255);
                    StoreProfileNamesInConfig();
                }
            }
            if (r != 0) mode = kTop;
            break;
        }
        default: UpdateJoin(); break;
    }
    if (closing_) return false;
    return true;
}

void CMenuConnect::Draw() {
    if (mode == kProfile) {
        DrawProfileChooser(true);
    } else {
        DrawProfileChooser(false);
        const CDesignObjectBase* item = items_[std::clamp(top.position, 0, kItems - 1)];
        DrawMenuCursor(item->m_x, item->m_y + 5.0f, 256.0f);
    }
    layout_.Draw();
    DrawDialog();
    if (subState == 0 && IsDialogShown()) {
        float x = 0, y = 0;
        GetDialogWindowPosition(&x, &y);
        if (mode == kHost) {
            for (int32_t p = 0; p < 5; ++p)
                digits_.DrawCell(x + 192 + 14.0f * p, y + 32, DigitAt(p), 0);
            arrow_.Draw(x + 192 + 14.0f * digit.position, y + 48);
        } else if (mode == kJoinTyped) {
            separators_.Draw(x + 32, y + 32);
            for (int32_t p = 0; p < 12; ++p)
                digits_.DrawCell(x + 32 + 42 * 0 + 49.0f * (p / 3) + 14.0f * (p % 3), y + 32,
                                 DigitAt(p), 0);
            for (int32_t p = 12; p < 17; ++p)
                digits_.DrawCell(x + 32 + 196 + 14.0f * (p - 12), y + 32, DigitAt(p), 0);
            const int32_t pos = digit.position;
            const float cx = pos < 12 ? x + 32 + 49.0f * (pos / 3) + 14.0f * (pos % 3)
                                      : x + 32 + 196 + 14.0f * (pos - 12);
            arrow_.Draw(cx, y + 48);
        } else if ((mode == kJoinBook || mode == kJoinHistory) && !list.empty()) {
            listRows_.DrawCell(x + 44, y + 40, 0, listCursor.position);
        }
    }
    for (GuideBar& g : guides_) g.Draw();
}

Menu* MakeConnectMenu() { return new CMenuConnect(); }
