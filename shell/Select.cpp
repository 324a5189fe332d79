#include "shell/Select.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>

#include "battle/CharacterManager.h"
#include "common/GuideLine.h"
#include "common/Music.h"
#include "common/SelectWheel.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "engine/Resource.h"
#include "engine/TextureManager.h"
#include "shell/BattleSetup.h"
#include "shell/Config.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/MenuShared.h"
#include "shell/Network.h"
#include "shell/PlayerProfile.h"
#include "shell/ScoreData.h"

namespace {

// clang-format off
const int32_t kFullRoster[21] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15, 16, 17, 18, 19, 10, 11, 12, 13, 14, 20};
const int32_t kReducedRoster[10] = {4, 3, 1, 0, 15, 16, 17, 18, 19, 20};
const int32_t kFullStages[21] = {99, 0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 30, 31, 32, 33, 34};
const int32_t kReducedStages[10] = {99, 10, 11, 13, 14, 30, 31, 32, 33, 34};
const int32_t kFullMusic[21] = {99, 0, 1, 2, 3, 4, 5, 40, 41, 12, 42, 43, 14, 17, 16, 20, 31, 30, 32, 33, 35};
const int32_t kReducedMusic[10] = {99, 40, 41, 42, 43, 31, 30, 32, 33, 35};
const int32_t kFullAlt[21] = {-1, 19, 18, 22, 21, -1, -1, 10, 11, -1, 13, 15, -1, -1, -1, -1, -1, 34, -1, -1, -1};
const int32_t kReducedAlt[10] = {-1, -1, -1, -1, -1, -1, 34, -1, -1, -1};
// clang-format on

// RandomInt can return n itself; the result is an index.
int32_t RandomIndex(int32_t n) {
    if (n <= 0) return 0;
    const auto r = static_cast<int32_t>(RandomInt(static_cast<uint32_t>(n)));
    return std::min(r, n - 1);
}

float Ease(int32_t n) {
    if (n < 1) return 0.0f;
    if (n < 15) {
        const float f = static_cast<float>(n) / 15.0f;
        return f * f;
    }
    return 1.0f;
}

int32_t PositionOf(const std::vector<int32_t>& list, int32_t value, int32_t limit) {
    for (int32_t i = 0; i < limit && i < static_cast<int32_t>(list.size()); ++i)
        if (list[i] == value) return i;
    return 0;
}

ManagedHandle LoadSprite(const char* path, CSprite& sprite) {
    int32_t w = 0, h = 0;
    const ManagedHandle t = g_textureManager.LoadFromFile(path, &w, &h);
    if (t) sprite.Setup(t, 0, 0, static_cast<float>(w), static_cast<float>(h));
    return t;
}

// The picture's centre at the draw position.
ManagedHandle LoadCentred(const char* path, CSprite& sprite) {
    int32_t w = 0, h = 0;
    const ManagedHandle t = g_textureManager.LoadFromFile(path, &w, &h);
    if (t) {
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        sprite.SetupCentred(t, 0, 0, fw, fh, fw * 0.5f, fh * 0.5f);
    }
    return t;
}

float X(const CDesignObjectBase* o) { return o->m_x + o->m_offsetX; }
float Y(const CDesignObjectBase* o) { return o->m_y + o->m_offsetY; }

uint32_t WhiteWithAlpha(float alpha) {
    const float a = std::clamp(alpha, 0.0f, 255.0f);
    return static_cast<uint32_t>(a) << 24 | 0xFFFFFFu;
}

}  // namespace

SelectMenuFactory g_selectMenuFactory = nullptr;

namespace {
struct ScoreView {
    uint8_t played[ScoreData::kFighters] = {};
    std::set<uint32_t> seenStages;
    uint32_t storyProgress = 0;
};
}  // namespace

SelectLists BuildSelectLists(bool reduced, bool network) {
    const int32_t* roster = reduced ? kReducedRoster : kFullRoster;
    const int32_t* stages = reduced ? kReducedStages : kFullStages;
    const int32_t* music = reduced ? kReducedMusic : kFullMusic;
    const int32_t* alt = reduced ? kReducedAlt : kFullAlt;
    const int32_t n = reduced ? 10 : 21;
    // The scene is built on its own thread while the game thread may mark a
    // stage seen: read what the lists need under the score's lock.
    const ScoreData* shared = GetScoreData();
    std::optional<ScoreView> score;
    if (shared) {
        std::lock_guard<std::recursive_mutex> guard(shared->lock);
        score.emplace();
        std::memcpy(score->played, shared->played, sizeof score->played);
        score->seenStages = shared->seenStages;
        score->storyProgress = shared->storyProgress;
    }
    // A damaged score file can leave nothing played or seen; the scene then
    // offers everything, as network play does.
    bool filter = !network && score;
    for (int pass = 0; pass < 2; ++pass) {
        SelectLists out;
        for (int32_t i = 0; i < n; ++i) {
            const int32_t id = roster[i];
            if (id != kRandomFighter) {
                if (!CanBuildCharacter(id)) continue;
                if (filter && (id >= ScoreData::kFighters || !score->played[id])) continue;
            }
            out.characters.push_back(id);
        }
        for (int32_t k = 0; k < n; ++k) {
            if (filter && k > 0 && !score->seenStages.count(static_cast<uint32_t>(stages[k])))
                continue;
            out.stages.push_back(stages[k]);
            out.stageMusic.push_back(music[k]);
            int32_t a = alt[k];
            if (a == 34 && !network && (!score || score->storyProgress == 0)) a = -1;
            out.altMusic.push_back(a);
        }
        out.music = out.stageMusic;
        for (int32_t a : out.altMusic)
            if (a != -1 && out.music.size() < 30) out.music.push_back(a);
        if (!filter || (out.Selectable() > 0 && out.stages.size() > 1)) return out;
        filter = false;
    }
    return {};
}

CSelect::CSelect() {
    // Both peers of a session must offer the same lists: the session's word
    // says which roster, not this side's data alone.
    const CNetworkBase* network = GetNetwork();
    const bool reduced = network ? network->reducedData != 0 : (GetDataVersion() & 0x10000u) != 0;
    lists = BuildSelectLists(reduced, network != nullptr);
    layout_.Load("data/scene/select/character/character.dat");
    bgLayout_.Load("data/scene/select/bg/bg.dat");
    char path[80];
    for (int32_t id : lists.characters) {
        std::snprintf(path, sizeof path, "data/scene/select/character/01b_name/name_%02d.bmp",
                      static_cast<int>(id));
        if (id >= 0 && id < 21) nameTextures_[id] = LoadSprite(path, names_[id]);
    }
    const int32_t selectable = lists.Selectable();
    iconTextures_.resize(selectable);
    icons_.resize(selectable);
    for (int32_t t = 0; t < selectable; ++t) {
        std::snprintf(path, sizeof path, "data/scene/select/character/05a_selcha/selcha_%02d.bmp",
                      static_cast<int>(lists.characters[t]));
        int32_t w = 0, h = 0;
        iconTextures_[t] = g_textureManager.LoadFromFile(path, &w, &h);
        icons_[t].Setup(iconTextures_[t], 0, 0, static_cast<float>(w), static_cast<float>(h));
        if (t == 0) iconWidth_ = static_cast<float>(w);
    }
    rowOffset_ = (640.0f - iconWidth_ * static_cast<float>(selectable)) * 0.5f;
    const size_t stages = lists.stages.size();
    stageTextures_.resize(stages * 2);
    stagePictures_.resize(stages);
    stageNames_.resize(stages);
    for (size_t k = 0; k < stages; ++k) {
        std::snprintf(path, sizeof path, "data/scene/select/bg/bg_pict%02d.bmp",
                      static_cast<int>(lists.stages[k]));
        stageTextures_[2 * k] = LoadSprite(path, stagePictures_[k]);
        std::snprintf(path, sizeof path, "data/scene/select/bg/bg_name%02d.bmp",
                      static_cast<int>(lists.stages[k]));
        stageTextures_[2 * k + 1] = LoadSprite(path, stageNames_[k]);
    }
    const size_t music = lists.music.size();
    plateTextures_.resize(music);
    plates_.resize(music);
    for (size_t k = 0; k < music; ++k) {
        std::snprintf(path, sizeof path, "data/infoeffect/st%02d.bmp",
                      static_cast<int>(lists.music[k]));
        int32_t w = 0, h = 0;
        plateTextures_[k] = g_textureManager.LoadFromFile(path, &w, &h);
        if (plateTextures_[k])
            plates_[k].SetupCentred(plateTextures_[k], 0, 0, static_cast<float>(w),
                                    static_cast<float>(h), static_cast<float>(w), 0);
    }
    deckTexture_ = g_textureManager.LoadFromFile("data/scene/select/character/kidoairaku.bmp",
                                                 nullptr, nullptr);
    deckIcons_.Setup(deckTexture_, 0, 0, 32, 32);
    for (int i = 0; i < 2; ++i) {
        std::snprintf(path, sizeof path, "data/scene/select/character/gear_%d.bmp", i);
        sides[i].gearTexture = LoadCentred(path, sides[i].gear);
    }
    Obj(11)->m_visible = 1;
    Obj(500)->m_visible = 1;
    // The strips, panels, tags and cursor frames move and are drawn by the
    // scene; objects with ids start hidden, so they are shown here.
    for (uint32_t id : {1000u, 1001u, 310u, 311u, 320u, 321u, 400u, 401u, 710u, 711u})
        Obj(id)->m_visible = 1;
    BgObj(500)->m_visible = 1;
    BgObj(501)->m_visible = 1;
    const int32_t mode = GetGameMode();
    const bool session = mode == kModeNetworkHost || mode == kModeNetworkClient;
    guides_[0].Load(session ? 3 : 90);
    guides_[1].Load(session ? 4 : 91);
}

CSelect::~CSelect() {
    for (ManagedHandle& h : nameTextures_) Release(h);
    for (ManagedHandle& h : iconTextures_) Release(h);
    for (ManagedHandle& h : stageTextures_) Release(h);
    for (ManagedHandle& h : plateTextures_) Release(h);
    Release(deckTexture_);
    for (Side& s : sides) {
        Release(s.portraitTexture);
        Release(s.circleTexture);
        Release(s.gearTexture);
        s.stand = nullptr;
        s.standManager.Release();
    }
    layout_.Clear();
    bgLayout_.Clear();
}

void CSelect::Enter(int32_t) {
    setup = GetBattleSetup();
    PlayBgm("data/bgm/select.ogg");
    BgObj(502)->m_visible = 1;
    const int32_t mode = GetGameMode();
    sides[0].chooses = 1;
    sides[1].chooses = mode == kModeStory || mode == kModeArcade ? 0 : 1;
    cluster.ClearMembers();
    const int32_t selectable = std::max(lists.Selectable(), 1);
    for (int i = 0; i < 2; ++i) {
        Side& s = sides[i];
        PlayerSetup& p = setup->players[i];
        s.input = GetPlayerInput(i);
        if (s.input) cluster.AddMember(s.input);
        s.deckColumn.count = 5;
        s.colour.count = 8;
        s.character.count = selectable;
        s.deckColumn.position = setup->randomDeck[i] ? 4 : std::clamp<int32_t>(p.deckSlot, 0, 3);
        setup->randomDeck[i] = 0;
        s.colour.position = std::clamp<int32_t>(p.palette, 0, 7);
        s.character.position = PositionOf(lists.characters, p.character, lists.Selectable());
        if (lists.Selectable() > 0 && (p.character == kRandomFighter ||
                                       lists.characters[s.character.position] != p.character))
            p.character = lists.characters[s.character.position];
        Obj(400 + i)->m_offsetX = static_cast<float>(s.character.position) * iconWidth_;
        setup->randomCharacter[i] = 0;
    }
    Obj(400)->m_offsetX = 3200.0f;
    Obj(401)->m_offsetX = -2560.0f;
    Obj(300)->m_visible = 1;
    Obj(301)->m_visible = sides[1].chooses && mode != kModeVersusComputer && mode != kModePractice;
    stageCursor.count = static_cast<int32_t>(lists.stages.size());
    musicCursor.count = static_cast<int32_t>(lists.music.size());
    stageCursor.position =
        setup->randomStage ? 0 : PositionOf(lists.stages, setup->stage, stageCursor.count);
    musicCursor.position =
        setup->randomMusic ? 0 : PositionOf(lists.music, setup->music, musicCursor.count);
    setup->difficulty = static_cast<int32_t>(std::min<uint32_t>(GetConfig()->difficulty, 3));
    RebindCursors();
    // With no fighter to offer there is no portrait to show either.
    if (lists.Selectable() > 0)
        for (int i = 0; i < 2; ++i) ShowCharacter(i, setup->players[i].character);
}

void CSelect::Leave(int32_t) { CloseMenus(); }

void CSelect::ShowCharacter(int side, int32_t id) {
    Side& s = sides[side];
    s.nameSlide = 15;
    if (id == kRandomFighter) return;
    Release(s.portraitTexture);
    char path[80];
    std::snprintf(path, sizeof path, "data/scene/select/character/09b_character/character_%02d.bmp",
                  static_cast<int>(id));
    s.portraitTexture = LoadSprite(path, s.portrait);
    s.portraitSlide = 15;
}

void CSelect::ShowStandPose(int side, int32_t id, int32_t colour, bool newCircle) {
    if (id == kRandomFighter || id < 0 || id >= kCharacterIdCount) return;
    Side& s = sides[side];
    char path[96];
    int32_t frame = 0, timer = 0;
    if (newCircle) {
        Release(s.circleTexture);
        std::snprintf(path, sizeof path, "data/scene/select/character/08b_circle/circle_%02d.bmp",
                      static_cast<int>(id));
        s.circleTexture = LoadCentred(path, s.circle);
    } else if (s.stand) {
        frame = s.stand->frameIndex;
        timer = s.stand->frameTimer;
    }
    // The old pose goes with its pattern; the sequences are dropped too, so
    // that colour changes do not pile up copies of them.
    s.stand = nullptr;
    s.standManager.Release();
    s.standManager.Sequences().clear();
    s.standManager.SequenceQueue().clear();
    const char* name = GetCharacterName(id);
    {
        // The palette is current from its load to the last picture of the pose.
        g_currentPaletteLock.Enter();
        ScopedLock guard(&g_currentPaletteLock);
        std::snprintf(path, sizeof path, "data/character/%s/palette%03d.bmp", name,
                      static_cast<int>(colour));
        LoadPaletteResource(path, g_currentPalette, 16);
        std::snprintf(path, sizeof path, "data/scene/select/character/%s/stand.pat", name);
        s.standManager.Load(path, 0);
    }
    // Without a standing pose there is nothing to show.
    if (!s.standManager.HasSequences() || !s.standManager.Sequences().count(0)) return;
    const CDesignObjectBase* o = Obj(700 + side);
    s.stand = s.standManager.CreateObject(0, X(o), Y(o), 1, 0, nullptr);
    s.stand->SetFrame(frame);
    s.stand->frameTimer = static_cast<int16_t>(timer);
}

float CSelect::StandOffsetY(int side) const {
    return Ease(sides[side].choosing) * (side == 0 ? -192.0f : 192.0f);
}

int32_t CSelect::DeckIcon(int side) const {
    const Side& s = sides[side];
    if (s.deckCircle >= 15) return -1;
    return s.deckByDirection ? 4 : s.deckColumn.position;
}

void CSelect::DeckCirclePosition(int side, int32_t k, float* x, float* y) {
    static const float kTurn[4] = {125.0f, 305.0f, 395.0f, 215.0f};
    const float t = Ease(sides[side].deckCircle);
    const float radius = 50.0f + 10.0f * t;
    const float angle = (145.0f + kTurn[k & 3] * t) * 3.14159265f / 180.0f;
    const CDesignObjectBase* centre = Obj(800 + side);
    *x = X(centre) - 16.0f + std::cos(angle) * radius;
    *y = Y(centre) - 16.0f + std::sin(angle) * radius;
}

int32_t CSelect::WheelRowStage(int32_t row) const {
    const int32_t count = static_cast<int32_t>(lists.stages.size());
    if (count <= 0) return 0;
    return WheelRowEntry(count, stageCursor.position, row);
}

int32_t CSelect::WheelRowPlate(int32_t row) const {
    // The music list starts with the stages' own music, in stage order.
    return row == 3 ? musicCursor.position : WheelRowStage(row);
}

int32_t CSelect::NameShown(int side) const {
    return setup->randomCharacter[side] ? kRandomFighter : setup->players[side].character;
}

void CSelect::BindInputs() {
    const int32_t mode = GetGameMode();
    bool singleDevice = mode != kModeVersus;
    if (mode == kModeVersus) {
        if (!twoDevices) {
            sides[0].input = GetPlayerInput(0);
            sides[1].input = GetPlayerInput(1);
            if (!sides[1].input) twoDevices = 1;
        }
        if (twoDevices) {
            AssignPlayerInput(1, true);
            if (GetPlayerInput(1)) {
                sides[0].input = GetPlayerInput(0);
                sides[1].input = GetPlayerInput(1);
                twoDevices = 0;
            } else if (GetPlayerInputDevice(0) == kDeviceByteKeyboard) {
                singleDevice = true;
            } else {
                sides[0].input = GetPlayerInput(0);
                sides[1].input = nullptr;
            }
        }
    }
    if (singleDevice) {
        CInputManager* in = GetPlayerInput(0);
        sides[0].input = sides[1].phase == kPickFighter ? in : nullptr;
        sides[1].input = sides[0].phase == kPickReady ? in : nullptr;
        if (sides[0].phase == kPickFighter && sides[1].phase == kPickReady) {
            sides[0].input = in;
            sides[1].input = nullptr;
            sides[1].phase = kPickFighter;
        }
    }
}

void CSelect::RebindCursors() {
    // Only the counters change: binding anew would put every cursor back to
    // its first entry on every update.
    cluster.ClearMembers();
    for (Side& s : sides) {
        CInputManager* in = s.input;
        s.character.counter = in ? &in->horizontal : nullptr;
        s.deckColumn.counter = in ? &in->horizontal : nullptr;
        s.colour.counter = in ? &in->vertical : nullptr;
        if (in) cluster.AddMember(in);
    }
    stageCursor.counter = &cluster.vertical;
    musicCursor.counter = &cluster.horizontal;
}

int32_t CSelect::Update() {
    if (IsMenuOpen()) return g_sceneRequest == kSceneTitle ? kSceneTitle : kSceneSelect;
    for (Side& s : sides) {
        if (s.input && s.input->buttons[2] == 1) {
            PlaySystemSe(40);
            if (g_selectMenuFactory) OpenMenu(g_selectMenuFactory());
            return kSceneSelect;
        }
    }
    if (IsKeyPressed(kEscapeKey, false, false, false)) return kSceneTitle;
    BindInputs();
    RebindCursors();
    return UpdateSelection();
}

int32_t CSelect::ColourAvoidingOther(int side, int32_t colour, int step) const {
    const Side& other = sides[1 - side];
    const PlayerSetup& me = setup->players[side];
    const PlayerSetup& them = setup->players[1 - side];
    if (other.phase != kPickFighter && them.character == me.character && them.palette == colour)
        return (colour + step + 8) % 8;
    return colour;
}

void CSelect::UpdateFighterSide(int i, Side& s) {
    PlayerSetup& p = setup->players[i];
    const CInputManager* in = s.input;
    switch (s.phase) {
        case kPickFighter:
            if (s.character.Update()) {
                PlaySystemSe(39);
                p.character = lists.characters[s.character.position];
                ShowCharacter(i, p.character);
            } else if (in->buttons[0] == 1) {
                PlaySystemSe(40);
                s.phase = kPickColour;
                p.deckSlot = static_cast<int8_t>(std::min(s.deckColumn.position, 3));
                if (s.deckColumn.position != 4) s.deckByDirection = 0;
                s.colour.position = ColourAvoidingOther(i, s.colour.position, 1);
                p.palette = static_cast<int8_t>(s.colour.position);
                ShowStandPose(i, p.character, s.colour.position, true);
            } else if (in->buttons[1] == 1) {
                PlaySystemSe(41);
                s.asksToLeave = 1;
            } else if (in->buttons[3] == 1) {
                PlaySystemSe(40);
                p.character = kRandomFighter;
                ShowCharacter(i, p.character);
                s.phase = kPickReady;
            }
            break;
        case kPickColour: {
            if (in->buttons[3] == 1) {
                PlaySystemSe(40);
                p.deckSlot = static_cast<int8_t>(RandomIndex(4));
                StartChosenPose(s);
                s.deckByDirection = 1;
                s.phase = kPickReady;
                break;
            }
            if (in->buttons[1] == 1) {
                PlaySystemSe(41);
                s.phase = kPickFighter;
                s.deckByDirection = 0;
                break;
            }
            const bool movedDeck = s.deckColumn.Update();
            const bool movedColour = s.colour.Update();
            if (movedDeck || movedColour) {
                PlaySystemSe(39);
                s.deckByDirection = s.deckColumn.position == 4;
                if (movedColour)
                    s.colour.position =
                        ColourAvoidingOther(i, s.colour.position, in->vertical > 0 ? 1 : -1);
                p.palette = static_cast<int8_t>(s.colour.position);
                ShowStandPose(i, p.character, s.colour.position, false);
            } else if (in->buttons[0] == 1) {
                PlaySystemSe(40);
                if (s.deckColumn.position < 4) {
                    p.deckSlot = static_cast<int8_t>(s.deckColumn.position);
                    s.deckByDirection = 0;
                    StartChosenPose(s);
                    s.phase = kPickReady;
                } else {
                    p.deckSlot = static_cast<int8_t>(RandomIndex(4));
                    s.deckByDirection = 1;
                    s.phase = kPickDeckByDirection;
                }
            }
            break;
        }
        case kPickDeckByDirection:
            if (in->vertical == -1 || in->vertical == 1 || in->horizontal == -1 ||
                in->horizontal == 1) {
                PlaySystemSe(39);
                p.deckSlot = static_cast<int8_t>(in->vertical == -1     ? 0
                                                 : in->vertical == 1    ? 1
                                                 : in->horizontal == -1 ? 2
                                                                        : 3);
            }
            if (in->buttons[3] == 1) {
                PlaySystemSe(40);
                p.deckSlot = static_cast<int8_t>(RandomIndex(4));
                StartChosenPose(s);
                s.phase = kPickReady;
            } else if (in->buttons[1] == 1) {
                PlaySystemSe(41);
                s.phase = kPickColour;
            } else if (in->buttons[0] == 1) {
                PlaySystemSe(40);
                StartChosenPose(s);
                s.phase = kPickReady;
            }
            break;
        case kPickReady:
            if (in->buttons[1] == 1) {
                PlaySystemSe(41);
                s.phase = kPickFighter;
                if (p.character == kRandomFighter) {
                    p.character = lists.characters[s.character.position];
                    ShowCharacter(i, p.character);
                }
            }
            break;
        default: break;
    }
}

int32_t CSelect::UpdateFighters() {
    for (Side& s : sides) s.asksToLeave = 0;
    if (lists.Selectable() <= 0) {
        // No fighter can be built: nothing to choose, only the way back.
        for (Side& s : sides)
            if (s.input && (s.input->buttons[1] == 1 || s.input->buttons[0] == 1)) {
                PlaySystemSe(41);
                return kSceneTitle;
            }
        return kSceneSelect;
    }
    for (int i = 0; i < 2; ++i)
        if (sides[i].input) UpdateFighterSide(i, sides[i]);
    if (sides[0].phase == kPickReady && sides[1].phase == kPickReady) {
        phase = 1;
        stageAlpha = -900;
        return kSceneSelect;
    }
    if (sides[0].asksToLeave) return kSceneTitle;
    if (sides[1].asksToLeave && sides[0].input != sides[1].input) return kSceneTitle;
    return kSceneSelect;
}

int32_t CSelect::UpdateStage() {
    cluster.Update();
    if (musicCursor.Update()) PlaySystemSe(39);
    if (stageCursor.Update()) {
        PlaySystemSe(39);
        musicCursor.position = std::min(stageCursor.position, musicCursor.count - 1);
        StartWheelSlide(wheelCounter, scroll, scrollStart, cluster.vertical);
    } else if (cluster.buttons[0] == 1 && stageAlpha >= 0) {
        PlaySystemSe(61);
        CommitSelection();
        PrepareMatch();
        FadeOutBgm(1000, 0);
        return kSceneLoading;
    } else if (cluster.buttons[1] == 1) {
        PlaySystemSe(41);
        phase = 0;
        for (int i = 0; i < 2; ++i) {
            sides[i].phase = kPickFighter;
            if (setup->players[i].character == kRandomFighter) {
                setup->players[i].character = lists.characters[sides[i].character.position];
                ShowCharacter(i, setup->players[i].character);
            }
        }
    }
    return kSceneSelect;
}

void CSelect::CommitSelection() {
    const int32_t selectable = lists.Selectable();
    for (int i = 0; i < 2; ++i) {
        PlayerSetup& p = setup->players[i];
        if (p.character == kRandomFighter) {
            p.character = lists.characters[RandomIndex(selectable)];
            p.deckSlot = static_cast<int8_t>(RandomIndex(4));
            p.palette = 0;
            setup->randomCharacter[i] = 1;
            setup->randomDeck[i] = 1;
        } else {
            setup->randomCharacter[i] = 0;
            setup->randomDeck[i] = sides[i].deckByDirection;
        }
    }
    ResolvePaletteClash(*setup);
    const int32_t stageCount = static_cast<int32_t>(lists.stages.size());
    const int32_t musicCount = static_cast<int32_t>(lists.music.size());
    if (stageCursor.position != 0) {
        setup->stage = static_cast<int8_t>(lists.stages[stageCursor.position]);
        setup->randomStage = 0;
        if (musicCursor.position != 0) {
            setup->music = static_cast<int8_t>(lists.music[musicCursor.position]);
            setup->randomMusic = 0;
        } else {
            setup->music = static_cast<int8_t>(lists.music[1 + RandomIndex(musicCount - 1)]);
            setup->randomMusic = 1;
        }
        return;
    }
    const int32_t s = 1 + RandomIndex(stageCount - 1);
    setup->stage = static_cast<int8_t>(lists.stages[s]);
    setup->randomStage = 1;
    if (musicCursor.position != 0) {
        setup->music = static_cast<int8_t>(lists.music[musicCursor.position]);
        setup->randomMusic = 0;
    } else {
        setup->music = static_cast<int8_t>(lists.stageMusic[s]);
        if (lists.altMusic[s] != -1 && RandomInt(2) != 0)
            setup->music = static_cast<int8_t>(lists.altMusic[s]);
        setup->randomMusic = 1;
    }
}

void CSelect::Animate() {
    guides_[0].Update();
    guides_[1].Update();
    for (Side& s : sides) s.standManager.Update();
    for (int i = 0; i < 2; ++i) {
        Side& s = sides[i];
        CDesignObjectBase* frame = Obj(400 + i);
        frame->m_offsetX =
            0.8f * frame->m_offsetX +
            0.2f * (static_cast<float>(s.character.position) * iconWidth_ + rowOffset_);
        s.wheelRotation += 0.5f;
        if (s.nameSlide > 0) --s.nameSlide;
        const bool random = setup->players[i].character == kRandomFighter;
        s.portraitSlide =
            random ? std::min(s.portraitSlide + 1, 15) : std::max(s.portraitSlide - 1, 0);
        s.choosing = s.phase == kPickFighter || random ? std::min(s.choosing + 1, 15)
                                                       : std::max(s.choosing - 1, 0);
        s.deckCircle = s.phase == kPickDeckByDirection ? std::min(s.deckCircle + 1, 15)
                                                       : std::max(s.deckCircle - 1, 0);
        s.colourPanel = s.phase == kPickColour ? std::max(s.colourPanel - 1, 0)
                                               : std::min(s.colourPanel + 1, 15);
        const float e = Ease(s.colourPanel);
        Obj(310 + i)->m_offsetY = (i == 0 ? 144.0f : -144.0f) * e;
        Obj(320 + i)->m_offsetX = -256.0f * e;
    }
    CDesignObjectBase* b0 = Obj(1000);
    b0->m_offsetX -= 0.5f;
    if (b0->m_offsetX < 0) b0->m_offsetX += 640.0f;
    CDesignObjectBase* b1 = Obj(1001);
    b1->m_offsetX += 0.5f;
    if (b1->m_offsetX > 640.0f) b1->m_offsetX -= 640.0f;
    if (openingSlide != 0) {
        --openingSlide;
        const float e = Ease(openingSlide);
        Obj(300)->m_offsetX = Obj(301)->m_offsetX = 256.0f * e;
        Obj(710)->m_offsetX = Obj(711)->m_offsetX = 192.0f * e;
        Obj(11)->m_offsetY = -32.0f * e;
    }
    guides_[0].shown = phase == 0;
    guides_[1].shown = phase == 1;
    if (phase == 0) {
        if (stageAlpha >= 0) stageAlpha = std::max(stageAlpha - 15, -1);
    } else if (stageAlpha <= 254) {
        stageAlpha = std::min(stageAlpha + 15, 255);
    }
    StepWheelSlide(wheelCounter, scroll, scrollStart);
}

int32_t CSelect::UpdateSelection() {
    Animate();
    return phase == 0 ? UpdateFighters() : UpdateStage();
}

bool CSelect::Draw() {
    if (!g_renderer.BeginScene()) return false;
    g_renderer.SetTextureFilter(2);
    DrawFighterPanels();
    if (stageAlpha >= 1 && !lists.stages.empty()) DrawStagePanel();
    g_renderer.SetTextureFilter(1);
    // An open menu draws its own help line over the scene.
    if (!IsMenuOpen()) DrawGuideLine(guides_);
    g_renderer.EndScene();
    return true;
}

void CSelect::DrawFighterPanels() {
    layout_.DrawUpTo(1001);
    // The background strips wrap: each is drawn again one screen to the left.
    Obj(1000)->DrawOffset(-640.0f, 0.0f);
    Obj(1001)->DrawOffset(-640.0f, 0.0f);
    layout_.DrawUpTo(801);
    for (int i = 0; i < 2; ++i) {
        Side& s = sides[i];
        if (!s.chooses || !s.portraitTexture) continue;
        const CDesignObjectBase* o = Obj(900 + i);
        s.portrait.Draw(X(o) - Ease(s.portraitSlide) * 640.0f, Y(o));
        if (s.stand) DrawSideStand(i);
    }
    for (int i = 0; i < 2; ++i) {
        Side& s = sides[i];
        if (!s.gearTexture) continue;
        const CDesignObjectBase* o = Obj(600 + i);
        const float frame = Obj(400 + i)->m_offsetX;
        s.gear.m_angle = frame * (i == 0 ? 2.4f : -2.4f);
        s.gear.SetColor(0xFF000000u);
        s.gear.Draw(X(o) + frame + 1.0f, Y(o) + 1.0f);
        s.gear.SetColor(0xFFFFFFFFu);
        s.gear.Draw(X(o) + frame, Y(o));
    }
    layout_.DrawUpTo(500);
    const CDesignObjectBase* row = Obj(500);
    for (size_t t = 0; t < icons_.size(); ++t)
        icons_[t].Draw(static_cast<float>(t) * iconWidth_ + row->m_x + rowOffset_, row->m_y);
    for (int i = 0; i < 2; ++i) {
        const int32_t id = NameShown(i);
        if (id < 0 || id >= 21 || !nameTextures_[id]) continue;
        const CDesignObjectBase* o = Obj(100 + i);
        names_[id].Draw(X(o) + Ease(sides[i].nameSlide) * 200.0f, Y(o));
    }
    layout_.Draw();
    for (int i = 0; i < 2; ++i) {
        const CDesignObjectBase* panel = Obj(300 + i);
        if (sides[i].chooses && panel->m_visible)
            DrawPlayerName(i, X(panel) + 88.0f, Y(panel) + 10.0f);
    }
}

void CSelect::DrawSideStand(int i) {
    Side& s = sides[i];
    const float dy = StandOffsetY(i);
    const CDesignObjectBase* centre = Obj(800 + i);
    if (s.circleTexture) {
        g_renderer.SetBlendMode(kBlendAdd);
        s.circle.m_angle = s.wheelRotation;
        s.circle.SetColor(0xFFFFFFFFu);
        s.circle.Draw(X(centre), Y(centre) + dy);
        g_renderer.SetBlendMode(kBlendAlpha);
    }
    const CDesignObjectBase* at = Obj(700 + i);
    s.stand->x = X(at);
    s.stand->y = Y(at) + dy;
    s.standManager.Draw(0);
    g_renderer.SetBlendMode(kBlendAlpha);
    if (!deckTexture_) return;
    deckIcons_.SetColor(0xFFFFFFFFu);
    if (s.deckCircle != 0) {
        for (int32_t k = 0; k < 4; ++k) {
            float x = 0, y = 0;
            DeckCirclePosition(i, k, &x, &y);
            deckIcons_.DrawCell(x, y, k, 0);
        }
    }
    const int32_t icon = DeckIcon(i);
    if (icon >= 0) {
        const CDesignObjectBase* o = Obj(720 + i);
        deckIcons_.DrawCell(X(o), Y(o) + dy, icon, 0);
    }
}

void CSelect::DrawPlayerName(int side, float x, float y) {
    if (CNetworkBase* network = GetNetwork()) {
        if (network->NameTexture(side)) network->nameSprites[side].Draw(x, y);
        return;
    }
    PlayerProfile* profile = GetPlayerProfile(side);
    if (profile && profile->NameTexture()) profile->NameSprite().Draw(x, y);
}

void CSelect::DrawStagePanel() {
    const auto alpha = static_cast<uint8_t>(std::min(stageAlpha, 255));
    DrawMenuDoors(alpha);
    g_renderer.SetTextureFilter(2);
    const CDesignObjectBase* pict = BgObj(100);
    const CDesignObjectBase* name = BgObj(200);
    const CDesignObjectBase* plate = BgObj(300);
    const float bandY = Y(pict);
    g_renderer.DrawRect(0.0f, bandY - 6.0f, 640.0f, bandY + 74.0f,
                        static_cast<uint32_t>(alpha / 2) << 24 | 0xFFFFFFu, 1);
    bgLayout_.SetColor(static_cast<uint32_t>(alpha) << 24 | 0xFFFFFFu);
    for (int32_t i = 0; i < 7; ++i) {
        const float g = (static_cast<float>(i - 3) + scroll) * 80.0f;
        const uint32_t c = WhiteWithAlpha(WheelRowAlpha(static_cast<float>(alpha), g));
        const int32_t k = WheelRowStage(i);
        stagePictures_[k].SetColor(c);
        stagePictures_[k].Draw(X(pict), Y(pict) + g);
        stageNames_[k].SetColor(c);
        stageNames_[k].Draw(X(name), Y(name) + g);
        const int32_t m = WheelRowPlate(i);
        if (m >= 0 && m < static_cast<int32_t>(plates_.size()) && plateTextures_[m]) {
            plates_[m].SetColor(c);
            plates_[m].Draw(X(plate), Y(plate) + g);
        }
    }
    const uint32_t fade = WhiteWithAlpha(static_cast<float>(alpha) * (1.0f - std::fabs(scroll)));
    for (uint32_t id = 500; id <= 502; ++id) BgObj(id)->SetColor(fade);
    bgLayout_.Draw();
}
