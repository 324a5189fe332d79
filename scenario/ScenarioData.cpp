// The scenario interpreter: one command at a time, once per frame, with
// waits for the player, timers, fighter actions and the replay's sync words.
#include "scenario/ScenarioData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "battle/BattleManager.h"
#include "battle/CharacterEx.h"
#include "battle/CharacterManager.h"
#include "battle/ShellSeam.h"
#include "common/battle/Environment.h"
#include "common/battle/Saturate.h"
#include "engine/InputManager.h"
#include "engine/TextureManager.h"
#include "platform/Threads.h"
#include "scenario/ScenarioSeam.h"

ScenarioShellSeam g_scenarioShellSeam;

namespace {

using Text1 = TCommand1<std::string>;
using Int1 = TCommand1<int32_t>;
using Str2 = TCommand2<std::string, std::string>;
using StrInt = TCommand2<std::string, int32_t>;
using Int2 = TCommand2<int32_t, int32_t>;
using Placed = TCommand4<std::string, int32_t, float, float>;
using StrInt3 = TCommand4<std::string, int32_t, int32_t, int32_t>;
using Bytes4 = TCommand4<uint8_t, uint8_t, uint8_t, uint8_t>;
using CrossFade = TCommand3<std::string, int32_t, bool>;

// The scripts' code page 932: a lead byte starts a two-byte character.
bool IsLeadByte(uint8_t c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Offset of the last character of s (s.size () when empty).
size_t LastCharacter(const std::string& s) {
    size_t last = s.size();
    for (size_t i = 0; i < s.size();) {
        last = i;
        i += IsLeadByte(static_cast<uint8_t>(s[i])) && i + 1 < s.size() ? 2 : 1;
    }
    return last;
}

// The longest prefix of at most n bytes that does not split a character.
size_t CutAt(const std::string& s, size_t n) {
    size_t i = 0;
    while (i < s.size()) {
        const size_t len = IsLeadByte(static_cast<uint8_t>(s[i])) && i + 1 < s.size() ? 2 : 1;
        if (i + len > n) break;
        i += len;
    }
    return i;
}

// The fighter id of a folder name, ignoring case; -1 when none.
int32_t CharacterIdByName(const std::string& name) {
    if (!g_battleShellSeam.getCharacterName || name.empty()) return -1;
    for (int32_t id = 0; id < kCharacterIdCount; ++id) {
        const char* n = g_battleShellSeam.getCharacterName(id);
        if (n && strcasecmp(n, name.c_str()) == 0) return id;
    }
    return -1;
}

int32_t ReplayState() {
    return g_battleShellSeam.getReplayState ? g_battleShellSeam.getReplayState() : 0;
}
bool PlayingBack() { return ReplayState() == 2; }
bool Recording() { return ReplayState() == 1; }

uint16_t SyncWord() { return static_cast<uint16_t>(g_battleFrame & 0xFFFFu); }

}  // namespace

void CComCharacter::Parse(char* text) {
    ArgumentFields fields(text);
    std::string f;
    name = fields.Next(&f) ? f : std::string();
    x = fields.Next(&f) ? ParseScriptInt(f) : 0;
    y = fields.Next(&f) ? ParseScriptInt(f) : 0;
    slot = static_cast<int8_t>(fields.Next(&f) ? ParseScriptInt(f) & 0xFF : 0);
    std::string hex = fields.Next(&f) ? f : std::string();
    hex.resize(6, '0');
    red = static_cast<uint8_t>(HexDigitValue(hex[0]) * 16 + HexDigitValue(hex[1]));
    green = static_cast<uint8_t>(HexDigitValue(hex[2]) * 16 + HexDigitValue(hex[3]));
    blue = static_cast<uint8_t>(HexDigitValue(hex[4]) * 16 + HexDigitValue(hex[5]));
}

CScenarioData::CScenarioData() {
    RegisterCommands();
    // "ＭＳ ゴシック" in code page 932.
    style_.SetFace("\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e");
    style_.height = 24;
    style_.SetGradient(255, 255, 255, 0, 0, 0);
    style_.outline = 1;
    style_.offsetX = 0;
    style_.offsetY = 8;
    style_.charSpacing = 0;
    style_.lineSpacing = 8;
    ApplyStyle();
    balloon_.LoadParts();
    result_.Load();
}

CScenarioData::~CScenarioData() {
    characters_.clear();
    effects_.Clear();
}

void CScenarioData::RegisterCommands() {
    script_.RegisterCommand<Text1>(kScText, "");
    script_.RegisterCommand<Text1>(kScLabel, "Label");
    script_.RegisterCommand<CComCharacter>(kScCharacter, "Character");
    script_.RegisterCommand<Str2>(kScFace, "Face");
    script_.RegisterCommand<Placed>(kScBalloon, "Balloon");
    script_.RegisterCommand<StrInt>(kScAction, "Action");
    script_.RegisterCommand<Placed>(kScObject, "Object");
    script_.RegisterCommand<Int2>(kScStage, "Stage");
    script_.RegisterCommand<Text1>(kScBgm, "Bgm");
    script_.RegisterCommand<Text1>(kScBgm, "PlayBgm");
    script_.RegisterCommand<CCommand0>(kScStopBgm, "StopBgm");
    script_.RegisterCommand<Int2>(kScFadeBgm, "FadeBgm");
    script_.RegisterCommand<CrossFade>(kScCrossFadeBgm, "CrossFadeBgm");
    script_.RegisterCommand<StrInt>(kScPlaySe, "PlaySE");
    script_.RegisterCommand<Text1>(kScBackground, "Background");
    script_.RegisterCommand<StrInt3>(kScCg, "CG");
    script_.RegisterCommand<Int1>(kScSleep, "Sleep");
    script_.RegisterCommand<Int1>(kScNext, "Next");
    script_.RegisterCommand<StrInt3>(kScFont, "Font");
    script_.RegisterCommand<Text1>(kScColor, "Color");
    script_.RegisterCommand<Bytes4>(kScWindowColor, "WindowColor");
    script_.RegisterCommand<Int2>(kScWindowPos, "WindowPos");
    script_.RegisterCommand<Int1>(kScHide, "Hide");
    script_.RegisterCommand<CCommand0>(kScResult, "Result");
    script_.RegisterCommand<CCommand0>(kScStaffRoll, "StaffRoll");
    script_.RegisterCommand<CCommand0>(kScEnd, "End");
}

void CScenarioData::Problem(const CCommandBase* command, const std::string& what) {
    ProblemIn(name_, command, what);
}

void CScenarioData::ProblemIn(const std::string& script, const CCommandBase* command,
                              const std::string& what) {
    std::string line = script;
    if (command) line += ":" + std::to_string(command->m_line);
    line += ": " + what;
    log.push_back(line);
    std::fprintf(stderr, "scenario %s\n", line.c_str());
}

void CScenarioData::Init(CInputManager* input) {
    input_ = input;
    windowColor = 0x80000000u;
    style_.SetGradient(255, 255, 255, 200, 200, 200);
    ApplyStyle();
    result_.Reset();
}

void CScenarioData::Clear() {
    characters_.clear();
    effects_.Clear();
}

void CScenarioData::Reset() {
    for (auto& [name, c] : characters_) {
        c->slideCounter = 30;
        c->slideDistance = 400;
        c->inactiveOffset = 0;
        c->shown = c->speaking = c->actionRunning = c->onScreen = false;
    }
    waiting = windowShown = ended = pageBreakPending = autoAdvance = false;
    balloon_.Clear();
    balloonType = 0;
    staffRollSignal = 0;
    message_.clear();
    colorTag_.clear();
    speakerName_.clear();
    shownText_.clear();
    unshownText_ = false;
    windowX = 8;
    windowY = 392;
    windowWidth = 624;
    windowOpening = 0;
    sleepCounter = 0;
    advanceTimer = 0;
    messageFadeStep = 20;
    backgrounds.Clear();
    cgs.Clear();
    textPages.Clear();
    effects_.Clear();
    if (g_characterManager) g_characterManager->UnloadCharacter(3);
}

bool CScenarioData::Load(const char* path) {
    characters_.clear();
    Reset();
    result_.Hide();
    noWordsLogged_ = false;
    if (!script_.Load(path)) {
        ProblemIn(path ? path : "(null)", nullptr, "cannot be read; the previous script stays");
        return false;
    }
    name_ = path;
    return true;
}

void CScenarioData::LoadFromText(const std::string& text, const char* name) {
    characters_.clear();
    Reset();
    result_.Hide();
    noWordsLogged_ = false;
    script_.LoadFromText(text.data(), text.size());
    name_ = name ? name : "(text)";
}

void CScenarioData::RunUntilReady() {
    for (int32_t i = 0; i < kRunUntilReadyLimit; ++i) {
        if (Update()) return;
        if (script_.AtEnd()) {
            Problem(nullptr, "the script ends before its first stop or wait");
            return;
        }
    }
    Problem(nullptr, "no stop or wait within " + std::to_string(kRunUntilReadyLimit) + " frames");
}

bool CScenarioData::JumpToLabel(const char* label) {
    const std::string wanted = label ? label : "";
    script_.Rewind();
    while (CCommandBase* c = script_.NextCommand())
        if (c->m_id == kScLabel && static_cast<Text1*>(c)->Arg<0>() == wanted) return true;
    return false;
}

const ScenarioCharacter* CScenarioData::FindCharacter(const std::string& name) const {
    const auto it = characters_.find(name);
    return it == characters_.end() ? nullptr : it->second.get();
}

void CScenarioData::SetSpeakerColor(uint8_t r, uint8_t g, uint8_t b) {
    style_.SetGradient(255, 255, 255, r, g, b);
    ApplyStyle();
}

void CScenarioData::AddCharacter(const std::string& key, const std::string& folder, int32_t slot,
                                 int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b) {
    if (!characters_.count(key)) {
        auto c = std::make_unique<ScenarioCharacter>();
        c->folder = folder;
        c->slot = static_cast<int8_t>(slot);
        c->red = r;
        c->green = g;
        c->blue = b;
        if (slot <= 0) {
            c->x = x;
            c->direction = 1;
        } else {
            c->x = SaturateToInt32(640 - int64_t{x});
            c->direction = -1;
            c->sprite.m_scaleX = -1;
            c->sprite.m_scaleY = 1;
        }
        // Script values may sit at the integer limits.
        c->y = SaturateToInt32(int64_t{y} + 480);
        characters_.emplace(key, std::move(c));
    }
    SetSpeakerColor(r, g, b);
    if (slot < 3 || !g_characterManager) return;
    const int32_t id = CharacterIdByName(folder);
    if (id < 0) {
        Problem(nullptr, "no fighter named \"" + folder + "\" to load into slot 3");
        return;
    }
    extraSetup = PlayerSetup{};
    extraSetup.character = id;
    extraSetup.side = static_cast<uint8_t>(slot);
    extraSetup.palette = 0;
    extraSetup.deckSlot = 0;
    // It acts only through scripted actions: an empty card-driven deck never
    // starts one of its own.
    extraSetup.controlKind = kControlStoryCards;
    extraSetup.input = nullptr;
    g_characterManager->LoadCharacter(3, extraSetup, true);
}

void CScenarioData::ShowMessage(const std::string& text) {
    shownText_ = text;
    unshownText_ = false;
    if (balloonType != 0) {
        windowShown = false;
        textPages.Clear();
        balloon_.Show(text.c_str(), &renderer_, balloonType, speakerSlot, balloonX, balloonY);
        return;
    }
    textPages.RemoveAllButNewest();
    int32_t w = 0, h = 0;
    const ManagedHandle t =
        g_textureManager.CreateFromText(text.c_str(), &renderer_, 1024, 128, &w, &h);
    ScenarioPicture& p = textPages.Add(t, static_cast<int16_t>(messageFadeStep));
    p.sprite.SetupCentred(t, 0, 0, 640, static_cast<float>(h + 4), -32, 0);
    p.sprite.SetColor(0x00FFFFFFu);
}

void CScenarioData::ClearMessagePage() {
    textPages.RemoveAllButNewest();
    if (!textPages.pictures.empty())
        textPages.pictures.back().step = static_cast<int16_t>(autoAdvance ? -4 : -20);
}

bool CScenarioData::ButtonAdvance() const {
    return input_ && (input_->buttons[0] == 1 || input_->buttons[2] != 0);
}

void CScenarioData::RecordSyncWord() {
    if (Recording() && g_scenarioShellSeam.pushReplayWord)
        g_scenarioShellSeam.pushReplayWord(SyncWord());
}

bool CScenarioData::TakeSyncWord() {
    uint16_t word = 0;
    const bool any =
        g_scenarioShellSeam.peekReplayWord && g_scenarioShellSeam.peekReplayWord(&word);
    if (!any) {
        // Nothing left to wait for: a scene that waited here would hold the
        // playback for ever.
        if (!noWordsLogged_) {
            noWordsLogged_ = true;
            Problem(nullptr, "the replay holds no more words; the scene moves on by itself");
        }
        return true;
    }
    if (word != SyncWord()) return false;
    if (g_scenarioShellSeam.popReplayWord) g_scenarioShellSeam.popReplayWord();
    return true;
}

bool CScenarioData::PrepareSlot(ScenarioCharacter& c, bool block, bool* failed) {
    *failed = false;
    CharacterManager* cm = g_characterManager;
    if (!cm) {
        *failed = true;
        return false;
    }
    if (cm->IsSlotReady(c.slot)) return true;
    int32_t waited = 0;
    while (!cm->IsReady(c.slot)) {
        // Nothing queued or building: the slot will never fill.
        if (!cm->IsBusy() || waited >= kSlotWaitLimitMs) {
            *failed = true;
            return false;
        }
        if (!block) return false;
        platform::SleepMs(16);
        waited += 16;
    }
    Character* f = cm->GetCharacter(c.slot);
    if (!f) {
        *failed = true;
        return false;
    }
    f->ResetForRound();
    f->SetOpponent(cm->GetCharacter(0));
    return true;
}

bool CScenarioData::StepCharacterAction() {
    ScenarioCharacter* c = nullptr;
    for (auto& [name, ch] : characters_)
        if (ch->actionRunning) {
            c = ch.get();
            break;
        }
    if (!c) return false;
    bool failed = false;
    if (PlayingBack()) {
        if (!TakeSyncWord()) return true;
        PrepareSlot(*c, true, &failed);
    } else if (!PrepareSlot(*c, false, &failed) && !failed) {
        return true;  // still loading: try again next frame
    }
    RecordSyncWord();
    Character* f =
        failed || !g_characterManager ? nullptr : g_characterManager->GetCharacter(c->slot);
    if (!f) {
        Problem(nullptr, "the fighter of slot " + std::to_string(c->slot) + " (\"" + c->folder +
                             "\") never loaded; its action " + std::to_string(c->actionId) +
                             " is skipped");
        c->actionRunning = false;
        waiting = false;
        return true;
    }
    c->actionRunning = f->RunScriptCommand(c->actionId);
    if (!c->actionRunning) waiting = false;
    return true;
}

bool CScenarioData::Update() {
    staffRollSignal = 0;
    effects_.CallEachAndSweep(&SystemEffectObject::Update);
    backgrounds.Update();
    cgs.Update();
    for (auto& [name, c] : characters_) c->Update();
    balloon_.Update();
    if (windowShown) {
        windowOpening = std::min(40, windowOpening + 4);
        if (windowOpening == 40) textPages.Update();
    } else if (!textPages.pictures.empty()) {
        for (ScenarioPicture& p : textPages.pictures) p.step = -20;
        textPages.Update();
    } else {
        windowOpening = std::max(0, windowOpening - 4);
    }
    if (StepCharacterAction()) return true;
    if (result_.Update()) {
        if (PlayingBack()) {
            if (TakeSyncWord()) result_.Close();
        } else if (ButtonAdvance()) {
            RecordSyncWord();
            result_.Close();
        }
        return true;
    }
    if (sleepCounter != 0) {
        --sleepCounter;
        return true;
    }
    if (ended) {
        for (auto& [name, c] : characters_)
            if (c->onScreen) return true;
        Reset();
        return false;
    }
    if (autoAdvance) {
        if (advanceTimer != 0 && --advanceTimer == 0) waiting = false;
        if (waiting) return true;
    } else if (waiting) {
        if (PlayingBack()) {
            if (!TakeSyncWord()) return true;
        } else {
            if (!ButtonAdvance()) return true;
            RecordSyncWord();
        }
        waiting = false;
        advanceTimer = 0;
    }
    for (;;) {
        CCommandBase* c = script_.NextCommand();
        if (!c) {
            if (unshownText_) {
                unshownText_ = false;
                Problem(nullptr,
                        "text at the end never shows (its last line ends without @ or \\)");
            }
            return false;
        }
        if (Execute(c)) return true;
        if (waiting) return true;
    }
}

ManagedHandle CScenarioData::LoadPicture(const std::string& file, const CCommandBase* command,
                                         int32_t* width, int32_t* height) {
    *width = *height = 0;
    if (!SafePath(file, command)) return 0;
    const ManagedHandle t = g_textureManager.LoadFromFile(file.c_str(), width, height);
    if (t == 0) Problem(command, "picture \"" + file + "\" is missing");
    return t;
}

bool CScenarioData::SafePath(const std::string& path, const CCommandBase* command) {
    // Scripts name files inside the game's data: no absolute paths and no
    // way up out of it.
    bool bad =
        path.empty() || path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos;
    for (size_t i = 0; !bad && i < path.size();) {
        const size_t end = path.find_first_of("/\\", i);
        const std::string part = path.substr(i, end == std::string::npos ? end : end - i);
        if (part == "..") bad = true;
        if (end == std::string::npos) break;
        i = end + 1;
    }
    if (bad) Problem(command, "refused path \"" + path + "\"");
    return !bad;
}

void CScenarioData::RunText(const std::string& original, const CCommandBase* command) {
    if (pageBreakPending) {
        message_ = colorTag_;
        for (auto& [name, c] : characters_) c->speaking = false;
        ClearMessagePage();
        pageBreakPending = false;
    }
    if (!speakerName_.empty()) {
        const auto it = characters_.find(speakerName_);
        if (it != characters_.end()) it->second->speaking = true;
    }
    windowShown = true;
    std::string line = original;
    const size_t last = LastCharacter(line);
    char end = 0;
    if (last < line.size() && last + 1 == line.size() &&
        (line[last] == '@' || line[last] == '\\')) {
        end = line[last];
        line.resize(last);
    }
    if (line.size() > kMaxLineBytes) {
        Problem(command, "line longer than " + std::to_string(kMaxLineBytes) + " bytes is cut");
        line.resize(CutAt(line, kMaxLineBytes));
    }
    // Room for the line and the "<br>" that may follow it.
    const size_t room = kMaxPageBytes - std::min(kMaxPageBytes, message_.size() + 4);
    if (line.size() > room) {
        Problem(command, "page longer than " + std::to_string(kMaxPageBytes) + " bytes is cut");
        line.resize(CutAt(line, room));
    }
    message_ += line;
    const bool roomForBreak = message_.size() + 4 <= kMaxPageBytes;
    if (end == '@') {
        ShowMessage(message_);
        if (roomForBreak) message_ += "<br>";
        waiting = true;
    } else if (end == '\\') {
        ShowMessage(message_);
        pageBreakPending = true;
        waiting = true;
    } else {
        if (roomForBreak) message_ += "<br>";
        unshownText_ = true;
    }
}

void CScenarioData::RunFace(const std::string& name, const std::string& face,
                            const CCommandBase* command) {
    const auto it = characters_.find(name);
    if (it == characters_.end()) {
        Problem(command, "no character \"" + name + "\"");
        return;
    }
    ScenarioCharacter& c = *it->second;
    if (face.empty()) {
        c.shown = false;
    } else {
        c.ReleaseTexture();
        int32_t w = 0, h = 0;
        const std::string path = "data/character/" + c.folder + "/stand/" + face + ".bmp";
        const bool plain = face.find_first_of("/\\") == std::string::npos &&
                           c.folder.find_first_of("/\\") == std::string::npos;
        if (!plain) Problem(command, "refused face \"" + face + "\" of \"" + c.folder + "\"");
        c.texture = plain ? LoadPicture(path, command, &w, &h) : 0;
        c.sprite.SetupCentred(c.texture, 0, 0, static_cast<float>(w), static_cast<float>(h),
                              static_cast<float>(w / 2), static_cast<float>(h));
        c.sprite.m_scaleX = c.direction;
        c.sprite.m_scaleY = 1;
        c.shown = true;
    }
    SetSpeakerColor(c.red, c.green, c.blue);
    speakerName_ = name;
    speakerSlot = c.slot;
}

void CScenarioData::RunAction(const std::string& name, int32_t actionId,
                              const CCommandBase* command) {
    const auto it = characters_.find(name);
    if (it == characters_.end()) {
        Problem(command, "no character \"" + name + "\" for action " + std::to_string(actionId));
        return;
    }
    ScenarioCharacter& c = *it->second;
    c.actionId = actionId;
    c.actionRunning = true;
    waiting = true;
    if (c.slot == 2 || c.slot == 3) return;  // started once the fighter is loaded
    Character* f = nullptr;
    if ((c.slot == 0 || c.slot == 1) && g_characterManager)
        f = g_characterManager->GetCharacter(c.slot);
    if (!f) {
        Problem(command, "\"" + name + "\" stands for no fighter (slot " + std::to_string(c.slot) +
                             "); action skipped");
        c.actionRunning = false;
        waiting = false;
        return;
    }
    c.actionRunning = f->RunScriptCommand(actionId);
    if (!c.actionRunning) waiting = false;
}

void CScenarioData::RunCg(const std::string& file, int32_t x, int32_t y, int32_t frames,
                          const CCommandBase* command) {
    int32_t step = frames == 0 ? 5 : std::max(255 / frames, 1);
    cgs.SetStepAll(static_cast<int16_t>(-step));
    if (file == "BLACK") {
        ScenarioPicture& p = cgs.Add(0, static_cast<int16_t>(step));
        p.sprite.SetupCentred(0, 0, 0, 640, 480, 0, 0);
        p.sprite.SetColor(0);
        messageFadeStep = step;
    } else if (!file.empty()) {
        int32_t w = 0, h = 0;
        const ManagedHandle t = LoadPicture(file, command, &w, &h);
        if (t == 0) return;
        ScenarioPicture& p = cgs.Add(t, static_cast<int16_t>(step));
        p.sprite.SetupCentred(t, 0, 0, static_cast<float>(w), static_cast<float>(h),
                              -static_cast<float>(x), -static_cast<float>(y));
    }
}

bool CScenarioData::Execute(CCommandBase* command) {
    const CCommandBase* c = command;
    auto text = [&]() -> const std::string& { return static_cast<Text1*>(command)->Arg<0>(); };
    switch (command->m_id) {
        case kScText:
            // Also a line whose keyword is unknown: "Name: words" is dialogue.
            RunText(text(), c);
            return false;
        case kScLabel: return text() == "Start";
        case kScCharacter: {
            const auto* a = static_cast<CComCharacter*>(command);
            AddCharacter(a->name, a->name, a->slot, a->x, a->y, a->red, a->green, a->blue);
            return false;
        }
        case kScFace: {
            const auto* a = static_cast<Str2*>(command);
            RunFace(a->Arg<0>(), a->Arg<1>(), c);
            return false;
        }
        case kScBalloon: {
            const auto* a = static_cast<Placed*>(command);
            const auto it = characters_.find(a->Arg<0>());
            if (it == characters_.end()) {
                balloonType = 0;
                balloon_.Clear();
                return false;
            }
            speakerName_ = a->Arg<0>();
            balloonType = a->Arg<1>();
            balloonX = a->Arg<2>();
            balloonY = a->Arg<3>();
            SetSpeakerColor(it->second->red, it->second->green, it->second->blue);
            speakerSlot = it->second->slot;
            return false;
        }
        case kScAction: {
            const auto* a = static_cast<StrInt*>(command);
            RunAction(a->Arg<0>(), a->Arg<1>(), c);
            return waiting;
        }
        case kScObject: {
            const auto* a = static_cast<Placed*>(command);
            if (!SafePath(a->Arg<0>(), c)) return false;
            SystemEffectObject* o = effects_.AllocateObject();
            o->Create(a->Arg<0>().c_str(), static_cast<int16_t>(a->Arg<1>()), a->Arg<2>(),
                      a->Arg<3>());
            if (o->texture == 0) Problem(c, "picture \"" + a->Arg<0>() + "\" is missing");
            return false;
        }
        case kScStage: {
            const auto* a = static_cast<Int2*>(command);
            Environment::SetStage(a->Arg<0>(), a->Arg<1>());
            return false;
        }
        case kScBgm:
            if (g_scenarioShellSeam.playBgm) g_scenarioShellSeam.playBgm(text().c_str());
            return false;
        case kScStopBgm:
            if (g_scenarioShellSeam.stopBgm) g_scenarioShellSeam.stopBgm();
            return false;
        case kScFadeBgm: {
            const auto* a = static_cast<Int2*>(command);
            if (g_scenarioShellSeam.setBgmVolume)
                g_scenarioShellSeam.setBgmVolume(a->Arg<0>(), a->Arg<1>());
            return false;
        }
        case kScCrossFadeBgm: {
            const auto* a = static_cast<CrossFade*>(command);
            if (g_scenarioShellSeam.crossFadeBgm)
                g_scenarioShellSeam.crossFadeBgm(a->Arg<0>().c_str(), a->Arg<1>(), a->Arg<2>());
            return false;
        }
        case kScPlaySe: {
            const auto* a = static_cast<StrInt*>(command);
            const auto it = characters_.find(a->Arg<0>());
            if (it == characters_.end()) {
                Environment::PlaySystemSe(static_cast<uint32_t>(a->Arg<1>()));
                return false;
            }
            const int32_t slot = it->second->slot;
            Character* f = slot >= 0 && slot <= 3 && g_characterManager
                               ? g_characterManager->GetCharacter(slot)
                               : nullptr;
            if (auto* ex = dynamic_cast<CharacterEx*>(f))
                ex->PlayCharacterSe(a->Arg<1>());
            else
                Problem(c, "\"" + a->Arg<0>() + "\" stands for no fighter; sound skipped");
            return false;
        }
        case kScBackground: {
            backgrounds.SetStepAll(-5);
            if (text().empty()) return false;
            int32_t w = 0, h = 0;
            const ManagedHandle t = LoadPicture(text(), c, &w, &h);
            if (t == 0) return false;
            ScenarioPicture& p = backgrounds.Add(t, 5);
            p.sprite.SetupCentred(t, 0, 0, static_cast<float>(w), static_cast<float>(h), 0, 0);
            return false;
        }
        case kScCg: {
            const auto* a = static_cast<StrInt3*>(command);
            RunCg(a->Arg<0>(), a->Arg<1>(), a->Arg<2>(), a->Arg<3>(), c);
            return false;
        }
        case kScSleep:
            sleepCounter = std::max(0, static_cast<Int1*>(command)->Arg<0>());
            return true;
        case kScNext:
            advanceTimer = std::max(0, static_cast<Int1*>(command)->Arg<0>());
            autoAdvance = true;
            return false;
        case kScFont: {
            const auto* a = static_cast<StrInt3*>(command);
            std::string face = a->Arg<0>().substr(0, 255);
            int32_t height = a->Arg<1>();
            if (height < 1 || height > 128) {
                Problem(c, "font height " + std::to_string(height) + " kept within 1 to 128");
                height = std::clamp(height, 1, 128);
            }
            style_.SetFace(face.c_str());
            style_.height = height;
            style_.offsetX = 0;
            style_.offsetY = a->Arg<2>();
            style_.charSpacing = 0;
            style_.lineSpacing = a->Arg<3>();
            ApplyStyle();
            return false;
        }
        case kScColor:
            if (!colorTag_.empty()) message_ += "</color>";
            if (text() == "End") {
                colorTag_.clear();
            } else {
                colorTag_ = "<color " + text() + ">";
                message_ += colorTag_;
            }
            return false;
        case kScWindowColor: {
            const auto* a = static_cast<Bytes4*>(command);
            windowColor = a->Arg<0>() == 0
                              ? 0u
                              : (static_cast<uint32_t>(a->Arg<0>()) << 24) |
                                    (static_cast<uint32_t>(a->Arg<1>()) << 16) |
                                    (static_cast<uint32_t>(a->Arg<2>()) << 8) | a->Arg<3>();
            return false;
        }
        case kScWindowPos: {
            const auto* a = static_cast<Int2*>(command);
            windowX = static_cast<float>(a->Arg<0>());
            windowY = static_cast<float>(a->Arg<1>());
            return false;
        }
        case kScHide:
            if (static_cast<Int1*>(command)->Arg<0>() == 0) {
                for (auto& [name, ch] : characters_) ch->shown = true;
            } else {
                for (auto& [name, ch] : characters_) ch->shown = false;
                windowShown = false;
            }
            return false;
        case kScResult: result_.Show(); return true;
        case kScStaffRoll:
            if (g_scenarioShellSeam.fadeOutBgm) g_scenarioShellSeam.fadeOutBgm(5000, 1000);
            staffRollSignal = 1;
            autoAdvance = true;
            return true;
        case kScEnd:
            for (auto& [name, ch] : characters_) ch->shown = false;
            windowShown = false;
            ended = true;
            if (g_characterManager) g_characterManager->UnloadCharacter(3);
            return true;
        default:
            Problem(c, "command id " + std::to_string(command->m_id) + " skipped");
            return false;
    }
}
