// The scenario interpreter: one command at a time, once per frame, with
// waits for the player, timers, fighter actions and the replay's sync words.
#include "common/scenario/ScenarioPlayer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/battle/Saturate.h"
#include "engine/Device.h"
#include "engine/InputManager.h"
#include "engine/Resource.h"
#include "engine/TextureManager.h"

using namespace scenario_args;

namespace {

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

ScenarioPlayer::ScenarioPlayer(const ScenarioHost* host, GlyphTagRules tagRules) : host_(host) {
    renderer_.SetTagRules(tagRules);
    result_.host = host;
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
    result_.Load();
}

ScenarioPlayer::~ScenarioPlayer() {
    characters_.clear();
    effects_.Clear();
}

void ScenarioPlayer::RegisterKeywords(const Keyword* table, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Keyword& k = table[i];
        const std::string word = k.keyword;
        if (k.kind == kScLabel) labelId_ = k.id;
        switch (k.kind) {
            case kScText:
            case kScLabel:
            case kScBgm:
            case kScBackground:
            case kScColor: script_.RegisterCommand<Text1>(k.id, word); break;
            case kScCharacter: script_.RegisterCommand<CComCharacter>(k.id, word); break;
            case kScFace: script_.RegisterCommand<Str2>(k.id, word); break;
            case kScBalloon:
            case kScObject: script_.RegisterCommand<Placed>(k.id, word); break;
            case kScAction:
            case kScPlaySe: script_.RegisterCommand<StrInt>(k.id, word); break;
            case kScStage:
            case kScFadeBgm:
            case kScWindowPos: script_.RegisterCommand<Int2>(k.id, word); break;
            case kScCrossFadeBgm: script_.RegisterCommand<CrossFade>(k.id, word); break;
            case kScCg:
            case kScFont: script_.RegisterCommand<StrInt3>(k.id, word); break;
            case kScSleep:
            case kScNext:
            case kScHide: script_.RegisterCommand<Int1>(k.id, word); break;
            case kScWindowColor: script_.RegisterCommand<Bytes4>(k.id, word); break;
            case kScStopBgm:
            case kScResult:
            case kScStaffRoll:
            case kScEnd: script_.RegisterCommand<CCommand0>(k.id, word); break;
        }
    }
}

void ScenarioPlayer::Problem(const CCommandBase* command, const std::string& what) {
    ProblemIn(name_, command, what);
}

void ScenarioPlayer::ProblemIn(const std::string& script, const CCommandBase* command,
                               const std::string& what) {
    std::string line = script;
    if (command) line += ":" + std::to_string(command->m_line);
    line += ": " + what;
    log.push_back(line);
    std::fprintf(stderr, "scenario %s\n", line.c_str());
}

void ScenarioPlayer::Init(CInputManager* input) {
    input_ = input;
    windowColor = 0x80000000u;
    style_.SetGradient(255, 255, 255, 200, 200, 200);
    ApplyStyle();
    result_.Reset();
}

void ScenarioPlayer::Clear() {
    characters_.clear();
    effects_.Clear();
}

void ScenarioPlayer::Reset() {
    for (auto& [name, c] : characters_) {
        c->slideCounter = 30;
        c->slideDistance = 400;
        c->inactiveOffset = 0;
        c->shown = c->speaking = c->actionRunning = c->onScreen = false;
    }
    waiting = windowShown = ended = pageBreakPending = autoAdvance = staffRollRunning = false;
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
    ResetOwn();
}

bool ScenarioPlayer::Load(const char* path) {
    characters_.clear();
    Reset();
    result_.Hide();
    noWordsLogged_ = false;
    if (!script_.Load(path)) {
        if (!keepScriptOnFailedLoad_) script_.ClearCommands();
        ProblemIn(path ? path : "(null)", nullptr,
                  keepScriptOnFailedLoad_ ? "cannot be read; the previous script stays"
                                          : "cannot be read");
        return false;
    }
    name_ = path;
    return true;
}

void ScenarioPlayer::LoadFromText(const std::string& text, const char* name) {
    characters_.clear();
    Reset();
    result_.Hide();
    noWordsLogged_ = false;
    script_.LoadFromText(text.data(), text.size());
    name_ = name ? name : "(text)";
}

void ScenarioPlayer::RunUntilReady() {
    for (int32_t i = 0; i < kRunUntilReadyLimit; ++i) {
        if (Step() != 0) return;
        if (script_.AtEnd()) {
            Problem(nullptr, "the script ends before its first stop or wait");
            return;
        }
    }
    Problem(nullptr, "no stop or wait within " + std::to_string(kRunUntilReadyLimit) + " frames");
}

bool ScenarioPlayer::JumpToLabel(const char* label) {
    const std::string wanted = label ? label : "";
    script_.Rewind();
    while (CCommandBase* c = script_.NextCommand())
        if (c->m_id == labelId_ && static_cast<Text1*>(c)->Arg<0>() == wanted) return true;
    return false;
}

const ScenarioCharacter* ScenarioPlayer::FindCharacter(const std::string& name) const {
    const auto it = characters_.find(name);
    return it == characters_.end() ? nullptr : it->second.get();
}

void ScenarioPlayer::SetSpeakerColor(uint8_t r, uint8_t g, uint8_t b) {
    style_.SetGradient(255, 255, 255, r, g, b);
    ApplyStyle();
}

void ScenarioPlayer::AddCharacter(const std::string& key, const std::string& folder, int32_t slot,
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
    OnCharacterAdded(folder, slot);
}

void ScenarioPlayer::ShowMessage(const std::string& text) {
    SetShownText(text);
    textPages.RemoveAllButNewest();
    int32_t w = 0, h = 0;
    const ManagedHandle t =
        g_textureManager.CreateFromText(text.c_str(), &renderer_, 1024, 128, &w, &h);
    ScenarioPicture& p = textPages.Add(t, static_cast<int16_t>(messageFadeStep));
    const int32_t rows = textPageHeight_ > 0 ? textPageHeight_ : h + 4;
    p.sprite.SetupCentred(t, 0, 0, 640, static_cast<float>(rows), -32, 0);
    p.sprite.SetColor(0x00FFFFFFu);
}

void ScenarioPlayer::ClearMessagePage() {
    textPages.RemoveAllButNewest();
    if (!textPages.pictures.empty())
        textPages.pictures.back().step = static_cast<int16_t>(autoAdvance ? -4 : -20);
}

int32_t ScenarioPlayer::ReplayState() const {
    return host_ && host_->replayState ? host_->replayState() : 0;
}

uint16_t ScenarioPlayer::SyncWord() const {
    const uint32_t frame = host_ && host_->battleFrame ? host_->battleFrame() : 0;
    return static_cast<uint16_t>(frame & 0xFFFFu);
}

bool ScenarioPlayer::ButtonAdvance() const {
    return input_ && (input_->buttons[0] == 1 || input_->buttons[2] != 0);
}

bool ScenarioPlayer::TakeAdvance() {
    if (ReplayState() == 2) return TakeSyncWord();
    if (!ButtonAdvance()) return false;
    RecordSyncWord();
    return true;
}

void ScenarioPlayer::RecordSyncWord() {
    if (ReplayState() == 1 && host_->pushReplayWord) host_->pushReplayWord(SyncWord());
}

bool ScenarioPlayer::TakeSyncWord() {
    uint16_t word = 0;
    const bool any = host_ && host_->peekReplayWord && host_->peekReplayWord(&word);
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
    if (host_->popReplayWord) host_->popReplayWord();
    return true;
}

bool ScenarioPlayer::StepCharacterAction() {
    ScenarioCharacter* c = nullptr;
    for (auto& [name, ch] : characters_)
        if (ch->actionRunning) {
            c = ch.get();
            break;
        }
    if (!c) return false;
    SlotState slot;
    if (ReplayState() == 2) {
        if (!TakeSyncWord()) return true;
        slot = PrepareSlot(c->slot, true);
    } else {
        slot = PrepareSlot(c->slot, false);
        if (slot == SlotState::kLoading) return true;  // try again next frame
    }
    RecordSyncWord();
    bool running = false;
    if (slot != SlotState::kReady || !RunFighterAction(c->slot, c->actionId, &running)) {
        Problem(nullptr, "the fighter of slot " + std::to_string(c->slot) + " (\"" + c->folder +
                             "\") never loaded; its action " + std::to_string(c->actionId) +
                             " is skipped");
        c->actionRunning = false;
        waiting = false;
        return true;
    }
    c->actionRunning = running;
    if (!running) waiting = false;
    return true;
}

int32_t ScenarioPlayer::Step() {
    staffRollSignal = 0;
    effects_.CallEachAndSweep(&SystemEffectObject::Update);
    backgrounds.Update();
    cgs.Update();
    for (auto& [name, c] : characters_) c->Update();
    UpdateOwn();
    if (windowShown) {
        windowOpening = std::min(40, windowOpening + 4);
        if (windowOpening == 40) textPages.Update();
    } else if (!textPages.pictures.empty()) {
        for (ScenarioPicture& p : textPages.pictures) p.step = -20;
        textPages.Update();
    } else {
        windowOpening = std::max(0, windowOpening - 4);
    }
    if (StepCharacterAction()) return 1;
    if (result_.Update()) {
        if (TakeAdvance()) result_.Close();
        return 1;
    }
    if (sleepCounter != 0) {
        --sleepCounter;
        return 1;
    }
    if (ended) {
        for (auto& [name, c] : characters_)
            if (c->onScreen) return 255;
        Reset();
        return 0;
    }
    if (autoAdvance) {
        if (advanceTimer != 0) {
            if (--advanceTimer == 0) waiting = false;
        } else if (waiting && !staffRollRunning && TakeAdvance()) {
            // Nothing counts this page down and no staff roll will move it
            // on: left as it stood, it would hold the scene for ever.
            waiting = false;
        }
        if (waiting) return 1;
    } else if (waiting) {
        if (!TakeAdvance()) return 1;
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
            return 0;
        }
        if (Execute(c)) return ended ? 255 : 1;
        if (waiting) return 1;
    }
}

ManagedHandle ScenarioPlayer::LoadPicture(const std::string& file, const CCommandBase* command,
                                          int32_t* width, int32_t* height) {
    *width = *height = 0;
    if (!SafePath(file, command)) return 0;
    const ManagedHandle t = g_textureManager.LoadFromFile(file.c_str(), width, height);
    if (t == 0) MissingPicture(file, command);
    return t;
}

void ScenarioPlayer::MissingPicture(const std::string& file, const CCommandBase* command) {
    // Without a device (a headless run) no picture is made: only one the
    // data lacks is a fault.
    if (!GetDirect3DDevice() && ImageResourceExists(file.c_str())) return;
    Problem(command, "picture \"" + file + "\" is missing");
}

bool ScenarioPlayer::SafePath(const std::string& path, const CCommandBase* command) {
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

void ScenarioPlayer::RunText(const std::string& original, const CCommandBase* command) {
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

void ScenarioPlayer::RunFace(const std::string& name, const std::string& face,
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

void ScenarioPlayer::RunAction(const std::string& name, int32_t actionId,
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
    if (DefersAction(c.slot)) return;  // started once the fighter is ready
    bool running = false;
    if (!RunFighterAction(c.slot, actionId, &running)) {
        Problem(command, "\"" + name + "\" stands for no fighter (slot " + std::to_string(c.slot) +
                             "); action skipped");
        running = false;
    }
    c.actionRunning = running;
    if (!running) waiting = false;
}

void ScenarioPlayer::RunCg(const std::string& file, int32_t x, int32_t y, int32_t step,
                           int32_t blackTextStep, const CCommandBase* command) {
    cgs.SetStepAll(static_cast<int16_t>(-step));
    if (file == "BLACK") {
        ScenarioPicture& p = cgs.Add(0, static_cast<int16_t>(step));
        p.sprite.SetupCentred(0, 0, 0, 640, 480, 0, 0);
        p.sprite.SetColor(0);
        messageFadeStep = blackTextStep;
    } else if (!file.empty()) {
        int32_t w = 0, h = 0;
        const ManagedHandle t = LoadPicture(file, command, &w, &h);
        if (t == 0) return;
        ScenarioPicture& p = cgs.Add(t, static_cast<int16_t>(step));
        p.sprite.SetupCentred(t, 0, 0, static_cast<float>(w), static_cast<float>(h),
                              -static_cast<float>(x), -static_cast<float>(y));
    }
}

void ScenarioPlayer::RunFont(const std::string& face, int32_t height, int32_t offsetX,
                             int32_t offsetY, int32_t lineSpacing, const CCommandBase* command) {
    if (height < 1 || height > 128) {
        Problem(command, "font height " + std::to_string(height) + " kept within 1 to 128");
        height = std::clamp(height, 1, 128);
    }
    style_.SetFace(face.substr(0, 255).c_str());
    style_.height = height;
    style_.offsetX = offsetX;
    style_.offsetY = offsetY;
    style_.charSpacing = 0;
    style_.lineSpacing = lineSpacing;
    ApplyStyle();
}

void ScenarioPlayer::SetMessageLayout(int32_t offsetX, int32_t offsetY, int32_t lineSpacing) {
    style_.offsetX = offsetX;
    style_.offsetY = offsetY;
    style_.lineSpacing = lineSpacing;
    ApplyStyle();
}

bool ScenarioPlayer::ExecuteShared(ScenarioCommand kind, CCommandBase* command) {
    const CCommandBase* c = command;
    const ScenarioHost& host = *host_;
    auto text = [&]() -> const std::string& { return static_cast<Text1*>(command)->Arg<0>(); };
    switch (kind) {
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
            if (o->texture == 0) MissingPicture(a->Arg<0>(), c);
            return false;
        }
        case kScStage: {
            const auto* a = static_cast<Int2*>(command);
            if (host.setStage) host.setStage(a->Arg<0>(), a->Arg<1>());
            return false;
        }
        case kScBgm:
            if (host.playBgm) host.playBgm(text().c_str());
            return false;
        case kScStopBgm:
            if (host.stopBgm) host.stopBgm();
            return false;
        case kScFadeBgm: {
            const auto* a = static_cast<Int2*>(command);
            if (host.setBgmVolume) host.setBgmVolume(a->Arg<0>(), a->Arg<1>());
            return false;
        }
        case kScCrossFadeBgm: {
            const auto* a = static_cast<CrossFade*>(command);
            if (host.crossFadeBgm) host.crossFadeBgm(a->Arg<0>().c_str(), a->Arg<1>(), a->Arg<2>());
            return false;
        }
        case kScPlaySe: {
            const auto* a = static_cast<StrInt*>(command);
            const auto it = characters_.find(a->Arg<0>());
            if (it == characters_.end()) {
                if (host.playSystemSe) host.playSystemSe(static_cast<uint32_t>(a->Arg<1>()));
                return false;
            }
            if (!PlayFighterSe(it->second->slot, a->Arg<1>()))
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
        case kScSleep:
            sleepCounter = std::max(0, static_cast<Int1*>(command)->Arg<0>());
            return true;
        case kScNext:
            advanceTimer = std::max(0, static_cast<Int1*>(command)->Arg<0>());
            autoAdvance = true;
            return false;
        case kScFont: {
            // The later game's: the top offset and the line spacing.
            const auto* a = static_cast<StrInt3*>(command);
            RunFont(a->Arg<0>(), a->Arg<1>(), 0, a->Arg<2>(), a->Arg<3>(), c);
            return false;
        }
        case kScColor:
            if (!colorTag_.empty()) message_ += "</color>";
            if (colorEndCloses_ && text() == "End") {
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
            staffRollSignal = 1;
            autoAdvance = true;
            return true;
        case kScEnd:
            for (auto& [name, ch] : characters_) ch->shown = false;
            windowShown = false;
            ended = true;
            return true;
        default:
            Problem(c, "command id " + std::to_string(command->m_id) + " skipped");
            return false;
    }
}
