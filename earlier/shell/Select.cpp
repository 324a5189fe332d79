#include "earlier/shell/Select.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/GuideLine.h"
#include "common/Input.h"
#include "common/Music.h"
#include "common/NameTexture.h"
#include "common/SelectWheel.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Config.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/ScoreData.h"
#include "earlier/shell/ShellMenus.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "engine/Resource.h"
#include "engine/TextureManager.h"

namespace dorna {

// clang-format off
const int32_t kSelectGrid[16] = {0, 2, 5, 1, 3, 6, 7, 4, 8, 10, 11, 9, 12, 13, 14, kRandomFighter};
// clang-format on

namespace {

const StageEntry kStageTable[16] = {
    {99, 99, -1}, {0, 0, 19},   {1, 1, 18},   {2, 2, 22},   {3, 3, 21},   {4, 4, -1},
    {5, 5, -1},   {10, 10, -1}, {11, 11, -1}, {12, 12, -1}, {13, 13, -1}, {14, 15, -1},
    {15, 14, -1}, {16, 17, -1}, {17, 16, -1}, {18, 20, -1},
};
constexpr int32_t kOxtara = 6;

// RandomInt can return n itself; the result is an index.
int32_t HeldDraw(int32_t n) {
    const auto r = static_cast<int32_t>(RandomInt(static_cast<uint32_t>(n)));
    return std::min(r, n - 1);
}

ManagedHandle LoadSprite(const char* path, CSprite& sprite) {
    int32_t w = 0, h = 0;
    const ManagedHandle t = g_textureManager.LoadFromFile(path, &w, &h);
    if (t) sprite.Setup(t, 0, 0, static_cast<float>(w), static_cast<float>(h));
    return t;
}

float X(const CDesignObjectBase* o) { return o->m_x + o->m_offsetX; }
float Y(const CDesignObjectBase* o) { return o->m_y + o->m_offsetY; }

}  // namespace

SelectSeam g_selectSeam;

void ReleaseTexture(ManagedHandle& h) {
    if (h) g_textureManager.Release(h);
    h = 0;
}

uint32_t WhiteWithAlpha(float alpha) {
    return static_cast<uint32_t>(std::clamp(alpha, 0.0f, 255.0f)) << 24 | 0xFFFFFFu;
}

int32_t GridCellOf(int32_t character) {
    for (int32_t cell = 0; cell < 16; ++cell)
        if (kSelectGrid[cell] == character) return cell;
    return -1;
}

bool IsHiddenCell(int32_t cell) { return cell == 13 || cell == 14; }

std::vector<StageEntry> BuildStageList(uint32_t unlockWord) {
    const size_t n = (unlockWord & 0x100u) ? 16 : unlockWord != 0 ? 7 : 5;
    std::vector<StageEntry> out(kStageTable, kStageTable + n);
    if (n != 16)
        for (StageEntry& e : out) e.altMusic = -1;
    return out;
}

bool NetworkSessionExists() { return g_menuSeam.networkExists && g_menuSeam.networkExists(); }

uint32_t SelectUnlockWord() {
    if (NetworkSessionExists())
        return g_selectSeam.networkUnlockWord ? g_selectSeam.networkUnlockWord() : 0;
    return GetScoreData()->progressAll;
}

int32_t DrawRandomFighter(bool limited) {
    const int32_t n = limited ? 13 : 15;
    const int32_t id = BuildableFighterFrom(HeldDraw(n), n);
    return id < 0 ? 0 : id;
}

int32_t SelectSceneGate(int32_t self, std::initializer_list<CInputManager*> inputs) {
    if (IsMenuOpen()) return g_sceneRequest == kSceneTitle ? kSceneTitle : self;
    for (CInputManager* in : inputs) {
        if (in && in->buttons[2] == 1) {
            PlaySystemSe(kSeConfirm);
            OpenShellMenu(g_shellMenuMakers.selectMenu);
            return self;
        }
    }
    if (EscapePressed()) return kSceneTitle;
    return kNoGate;
}

CSelect::CSelect() {
    const uint32_t word = SelectUnlockWord();
    limited = !NetworkSessionExists() && word == 0;
    stages = BuildStageList(word);
    layout_.Load("data/scene/select/character/character.dat");
    stageLayout_.Load("data/scene/select/bg/bg.dat");
    for (uint32_t id = 100; id <= 115; ++id)
        Obj(id)->m_visible = limited && IsHiddenCell(static_cast<int32_t>(id - 100)) ? 0 : 1;
    char path[96];
    for (int side = 0; side < 2; ++side) {
        std::snprintf(path, sizeof path, "data/scene/select/character/chr_cursor%dp.bmp", side + 1);
        sides[side].cursorTexture = LoadSprite(path, sides[side].cursor);
    }
    backgroundTexture_ = LoadSprite("data/scene/select/bg.bmp", background_);
    namesTexture_ =
        g_textureManager.LoadFromFile("data/scene/select/character/chr_name.bmp", nullptr, nullptr);
    names_.Setup(namesTexture_, 0, 0, 256, 64);
    randomNameTexture_ = LoadSprite("data/scene/select/character/chr_name_rnd.bmp", randomName_);
    // Every fighter's stand poses, one per side's panel, each pattern in
    // the fighter's first colours.
    for (int32_t id = 0; id < kCharacterIdCount; ++id) {
        auto manager = std::make_unique<SelectObjectManager>(PatternFormat::Earlier);
        const char* name = GetCharacterName(id);
        {
            g_currentPaletteLock.Enter();
            ScopedLock guard(&g_currentPaletteLock);
            std::snprintf(path, sizeof path, "data/scene/select/character/%s/palette%03d.bmp", name,
                          0);
            LoadPaletteResource(path, g_currentPalette, 16);
            std::snprintf(path, sizeof path, "data/scene/select/character/%s/stand.pat", name);
            manager->Load(path, 0);
        }
        if (manager->Sequences().count(0)) {
            for (int side = 0; side < 2; ++side) {
                const CDesignObjectBase* panel = Obj(300 + static_cast<uint32_t>(side));
                manager->CreateObject(0, panel->m_x + 32.0f, panel->m_y + 8.0f, 1,
                                      static_cast<int8_t>(side), nullptr);
            }
        }
        standManagers_[id] = std::move(manager);
    }
    for (uint32_t id : {500u, 502u}) StageObj(id)->m_visible = 1;
    stageTextures_.resize(stages.size() * 2);
    stagePictures_.resize(stages.size());
    stageNames_.resize(stages.size());
    for (size_t k = 0; k < stages.size(); ++k) {
        const int stage = stages[k].stage;
        std::snprintf(path, sizeof path, "data/scene/select/bg/bg_pict%02d.bmp", stage);
        stageTextures_[2 * k] = LoadSprite(path, stagePictures_[k]);
        std::snprintf(path, sizeof path, "data/scene/select/bg/bg_name%02d.bmp", stage);
        stageTextures_[2 * k + 1] = LoadSprite(path, stageNames_[k]);
    }
    musicTexture_ =
        g_textureManager.LoadFromFile("data/scene/select/bg/bg_music.bmp", nullptr, nullptr);
    music_.Setup(musicTexture_, 0, 0, 512, 16);
    const int32_t mode = GetGameMode();
    const bool network = mode == kModeHost || mode == kModeClient;
    guides[0].Load(network ? 3 : 90);
    guides[1].Load(network ? 4 : 91);
}

CSelect::~CSelect() {
    for (Side& s : sides) {
        ReleaseTexture(s.cursorTexture);
        ReleaseTexture(s.portraitTexture);
    }
    ReleaseTexture(backgroundTexture_);
    ReleaseTexture(namesTexture_);
    ReleaseTexture(randomNameTexture_);
    ReleaseTexture(musicTexture_);
    for (ManagedHandle& h : stageTextures_) ReleaseTexture(h);
    for (auto& m : standManagers_)
        if (m) m->Release();
    layout_.Clear();
    stageLayout_.Clear();
}

void CSelect::PlaceCursor(int side, int32_t cell) {
    sides[side].column.position = cell % 4;
    sides[side].row.position = cell / 4;
}

void CSelect::Enter(int32_t previousId) {
    setup = GetBattleSetup();
    if (previousId != kSceneTitle) PlayBgm(kSelectMusic);
    const int32_t mode = GetGameMode();
    sides[0].active = true;
    sides[1].active = mode != kModeStory && mode != kModeArcade;
    cluster.ClearMembers();
    for (int i = 0; i < 2; ++i) {
        Side& s = sides[i];
        s.input = GetPlayerInput(i);
        if (s.input) cluster.AddMember(s.input);
        s.column.Bind(s.input, 4, 0);
        s.row.BindVertical(s.input, 4, 0);
    }
    Obj(300)->m_visible = 1;
    Obj(301)->m_visible =
        sides[1].active && mode != kModeVersusComputer && mode != kModePractice ? 1 : 0;
    waitingForDevice = true;
    stageCursor.BindVertical(&cluster, static_cast<int32_t>(stages.size()), 0);
    musicCursor.Bind(&cluster, 2, 0);
    sides[0].decided = sides[1].decided = false;
    subState = 0;
    for (int i = 0; i < 2; ++i) {
        PlayerSetup& p = setup->players[i];
        if (setup->randomPick[i]) p.character = kRandomFighter;
        int32_t cell = GridCellOf(static_cast<int32_t>(p.character));
        // A setup from elsewhere (a replay, a session) may hold a fighter
        // this grid cannot show: the cursor starts on the first cell.
        if (cell < 0 || (limited && IsHiddenCell(cell))) {
            cell = 0;
            p.character = static_cast<uint32_t>(kSelectGrid[0]);
        }
        PlaceCursor(i, cell);
    }
    if (!setup->selectFlag) {
        for (size_t k = 0; k < stages.size(); ++k) {
            if (stages[k].stage != setup->stage) continue;
            stageCursor.position = static_cast<int32_t>(k);
            musicCursor.position =
                setup->music != stages[k].music && stages[k].altMusic >= 0 ? 1 : 0;
            break;
        }
    }
    StageObj(500)->m_visible = stages[stageCursor.position].altMusic >= 0 ? 1 : 0;
    setup->level = static_cast<int32_t>(GetConfig()->difficulty);
    for (int i = 0; i < 2; ++i) ShowPortrait(i, static_cast<int32_t>(setup->players[i].character));
}

void CSelect::Leave(int32_t) { CloseMenus(); }

void CSelect::ShowPortrait(int side, int32_t id) {
    Side& s = sides[side];
    ReleaseTexture(s.portraitTexture);
    if (id < 0 || id >= kCharacterIdCount) return;
    char path[96];
    std::snprintf(path, sizeof path, "data/scene/select/character/cha_%s.bmp",
                  GetCharacterName(id));
    s.portraitTexture = LoadSprite(path, s.portrait);
    if (side == 1) s.portrait.m_scaleX = -1.0f;
    s.stand = standManagers_[id].get();
}

int32_t CSelect::Update() {
    const int32_t gate = SelectSceneGate(kSceneSelect, {sides[0].input, sides[1].input});
    if (gate != kNoGate) return gate;
    BindInputs();
    return UpdateSelection();
}

void CSelect::BindInputs() {
    const int32_t mode = GetGameMode();
    CInputManager* first = GetPlayerInput(0);
    bool oneDevice = mode != kModeVersus;
    if (mode == kModeVersus) {
        if (waitingForDevice) {
            AssignPlayerInput(1, true);
            if (GetPlayerInput(1)) {
                sides[0].input = first;
                sides[1].input = GetPlayerInput(1);
                waitingForDevice = false;
            } else if (GetPlayerInputDevice(0) == kDeviceByteKeyboard) {
                oneDevice = true;
            } else {
                sides[0].input = first;
                sides[1].input = nullptr;
            }
        } else {
            sides[0].input = first;
            sides[1].input = GetPlayerInput(1);
            if (!sides[1].input) waitingForDevice = true;
        }
    }
    if (oneDevice) {
        // One player chooses both fighters, side 1 first.
        sides[0].input = sides[1].decided ? nullptr : first;
        sides[1].input = sides[0].decided ? first : nullptr;
        if (!sides[0].decided && sides[1].decided) {
            sides[0].input = first;
            sides[1].input = nullptr;
            sides[1].decided = false;
        }
    }
    // Only the counters change: binding anew would put the cursors back.
    cluster.ClearMembers();
    for (Side& s : sides) {
        s.column.counter = s.input ? &s.input->horizontal : nullptr;
        s.row.counter = s.input ? &s.input->vertical : nullptr;
        if (s.input) cluster.AddMember(s.input);
    }
}

int32_t CSelect::UpdateSelection() {
    guides[0].Update();
    guides[1].Update();
    if (sides[0].stand) sides[0].stand->Update();
    if (sides[1].stand && sides[1].stand != sides[0].stand) sides[1].stand->Update();
    guides[0].shown = subState == 0;
    guides[1].shown = subState == 1;
    panelAlpha = subState == 1 ? static_cast<uint8_t>(std::min(panelAlpha + 15, 255))
                               : static_cast<uint8_t>(std::max(panelAlpha - 15, 0));
    StepWheelSlide(slideCounter, slideOffset, slideStart);
    if (subState == 0) return UpdateFighters();
    if (subState == 1) return UpdateStage();
    return kSceneSelect;
}

void CSelect::UpdateFighterSide(int i) {
    Side& s = sides[i];
    const CInputManager* in = s.input;
    PlayerSetup& p = setup->players[i];
    if (s.decided) {
        if (in->buttons[1] == 1) {
            PlaySystemSe(kSeCancel);
            s.decided = false;
        }
        return;
    }
    bool moved = s.row.Update();
    moved = s.column.Update() || moved;
    // The hidden cells are passed over; a cursor that no longer moves (a
    // counter between steps) cannot loop here.
    for (int guard = 0; limited && moved && IsHiddenCell(s.Cell()) && guard < 8; ++guard) {
        const bool c = s.column.Update();
        const bool r = s.row.Update();
        if (!c && !r) break;
    }
    if (limited && IsHiddenCell(s.Cell())) PlaceCursor(i, kRandomCell);
    if (moved) {
        PlaySystemSe(kSeMove);
        p.character = static_cast<uint32_t>(kSelectGrid[s.Cell()]);
        ShowPortrait(i, static_cast<int32_t>(p.character));
        return;
    }
    if (in->buttons[0] == 1) {
        // A fighter the factory cannot build would make no fighter in the
        // match: its cell shows, but cannot be chosen.
        const auto id = static_cast<int32_t>(p.character);
        if (id != kRandomFighter && !g_characterFactorySeam.CanBuild(id)) return;
        PlaySystemSe(kSeConfirm);
        p.palette = in->buttons[3] != 0 ? 1 : 0;
        s.decided = true;
    } else if (in->buttons[1] == 1) {
        PlaySystemSe(kSeCancel);
        s.cancelled = true;
    }
}

void CSelect::ResolveRandom(int side) {
    PlayerSetup& p = setup->players[side];
    if (p.character == static_cast<uint32_t>(kRandomFighter)) {
        p.character = static_cast<uint32_t>(DrawRandomFighter(limited));
        setup->randomPick[side] = 1;
    } else {
        setup->randomPick[side] = 0;
    }
}

int32_t CSelect::UpdateFighters() {
    for (Side& s : sides) s.cancelled = false;
    for (int i = 0; i < 2; ++i)
        if (sides[i].input) UpdateFighterSide(i);
    const int32_t mode = GetGameMode();
    if (mode == kModeArcade || mode == kModeStory) {
        if (sides[0].decided) {
            ResolveRandom(0);
            if (mode == kModeArcade)
                PrepareMatch();
            else
                PrepareStoryMatch();
            FadeOutBgm(1000, 0);
            return kSceneLoading;
        }
        return sides[0].cancelled ? kSceneTitle : kSceneSelect;
    }
    if (sides[0].decided && sides[1].decided) {
        subState = 1;
        return kSceneSelect;
    }
    if (sides[0].cancelled) return kSceneTitle;
    if (sides[1].cancelled && sides[0].input != sides[1].input) return kSceneTitle;
    return kSceneSelect;
}

int32_t CSelect::UpdateStage() {
    cluster.Update();
    const bool hasAlt = stages[stageCursor.position].altMusic >= 0;
    StageObj(500)->m_visible = hasAlt ? 1 : 0;
    if (hasAlt && musicCursor.Update()) PlaySystemSe(kSeMove);
    if (stageCursor.Update()) {
        PlaySystemSe(kSeMove);
        musicCursor.position = 0;
        StartWheelSlide(slideCounter, slideOffset, slideStart, cluster.vertical);
        return kSceneSelect;
    }
    if (cluster.buttons[0] != 1) {
        if (cluster.buttons[1] == 1) {
            PlaySystemSe(kSeCancel);
            subState = 0;
            sides[0].decided = sides[1].decided = false;
        }
        return kSceneSelect;
    }
    CommitStage();
    PlaySystemSe(kSeConfirm);
    PrepareMatch();
    FadeOutBgm(1000, 0);
    return kSceneLoading;
}

void CSelect::CommitStage() {
    int32_t k = stageCursor.position;
    setup->selectFlag = k == 0 ? 1 : 0;
    ResolveRandom(0);
    ResolveRandom(1);
    const int32_t entries = static_cast<int32_t>(stages.size());
    if (k > 0) {
        const StageEntry& e = stages[k];
        setup->stage = static_cast<uint8_t>(e.stage);
        setup->music = static_cast<uint8_t>(
            musicCursor.position == 1 && e.altMusic >= 0 ? e.altMusic : e.music);
    } else {
        k = 1 + HeldDraw(entries - 1);
        const StageEntry& e = stages[k];
        setup->stage = static_cast<uint8_t>(e.stage);
        setup->music = static_cast<uint8_t>(e.music);
        if (e.altMusic >= 0 && RandomInt(2) != 0) setup->music = static_cast<uint8_t>(e.altMusic);
    }
    // Oxtara fights only on her two stages.
    const bool oxtara = setup->players[0].character == static_cast<uint32_t>(kOxtara) ||
                        setup->players[1].character == static_cast<uint32_t>(kOxtara);
    if (oxtara && setup->stage != 14 && setup->stage != 16)
        setup->stage = RandomInt(2) != 0 ? 14 : 16;
}

bool CSelect::Draw() {
    if (!g_renderer.BeginScene()) return false;
    g_renderer.SetTextureFilter(2);
    if (backgroundTexture_) background_.Draw(0.0f, 0.0f);
    for (uint32_t id = 100; id <= 115; ++id) {
        const CDesignObjectBase* cell = Obj(id);
        if (!cell->m_visible) continue;
        g_renderer.DrawRect(X(cell), Y(cell) + 95.0f, X(cell) + 47.0f, Y(cell) + 100.0f,
                            0x60000000u, 1);
    }
    layout_.DrawUpTo(115);
    for (int i = 0; i < 2; ++i) {
        Side& s = sides[i];
        if (!s.active || !s.portraitTexture) continue;
        s.portrait.Draw(i == 0 ? 0.0f : 640.0f, 0.0f);
        if (s.stand) s.stand->Draw(static_cast<int8_t>(i));
    }
    for (int i = 0; i < 2; ++i) {
        Side& s = sides[i];
        if (!s.active) continue;
        const CDesignObjectBase* cell = Obj(100 + static_cast<uint32_t>(s.Cell()));
        if (s.cursorTexture) s.cursor.Draw(X(cell), Y(cell));
        const CDesignObjectBase* at = Obj(200 + static_cast<uint32_t>(i));
        const auto id = static_cast<int32_t>(setup ? setup->players[i].character : 0);
        if (id == kRandomFighter) {
            if (randomNameTexture_) randomName_.Draw(X(at), Y(at));
        } else if (namesTexture_) {
            names_.DrawCell(X(at), Y(at), 0, id);
        }
    }
    layout_.DrawUpTo(301);
    const bool network = NetworkSessionExists();
    for (int i = 0; i < 2; ++i) {
        const CDesignObjectBase* panel = Obj(300 + static_cast<uint32_t>(i));
        ManagedHandle (*name)(int) = network ? g_menuSeam.networkName : g_menuSeam.profileName;
        if (sides[i].active && panel->m_visible && name)
            DrawNameTexture(name(i), X(panel) + 88.0f, Y(panel) + 10.0f, 0xFFFFFFFFu);
    }
    layout_.Draw();
    if (panelAlpha > 0 && !stages.empty()) DrawStagePanel();
    g_renderer.SetTextureFilter(1);
    // An open menu draws its own help line over the scene.
    if (!IsMenuOpen()) DrawGuideLine(guides);
    g_renderer.EndScene();
    return true;
}

void CSelect::DrawStagePanel() {
    const uint8_t a = panelAlpha;
    DrawMenuBackdrop(a);
    g_renderer.SetTextureFilter(2);
    const CDesignObjectBase* pict = StageObj(100);
    const CDesignObjectBase* name = StageObj(200);
    const CDesignObjectBase* caption = StageObj(300);
    const float y = Y(pict);
    g_renderer.DrawRect(0.0f, y - 6.0f, 640.0f, y + 74.0f,
                        static_cast<uint32_t>(a / 2) << 24 | 0xFFFFFFu, 1);
    stageLayout_.SetColor(static_cast<uint32_t>(a) << 24 | 0xFFFFFFu);
    const auto entries = static_cast<int32_t>(stages.size());
    for (int32_t j = 0; j < 7; ++j) {
        const int32_t k = WheelRowEntry(entries, stageCursor.position, j);
        const float t = (static_cast<float>(j - 3) + slideOffset) * 80.0f;
        const uint32_t c = WhiteWithAlpha(WheelRowAlpha(static_cast<float>(a), t));
        if (stageTextures_[2 * k]) {
            stagePictures_[k].SetColor(c);
            stagePictures_[k].Draw(X(pict), Y(pict) + t);
        }
        if (stageTextures_[2 * k + 1]) {
            stageNames_[k].SetColor(c);
            stageNames_[k].Draw(X(name), Y(name) + t);
        }
        if (musicTexture_) {
            const bool alt = j == 3 && musicCursor.position == 1;
            music_.SetColor(c);
            music_.DrawCell(X(caption), Y(caption) + t, 0, k + (alt ? 15 : 0));
        }
    }
    const float fade = (1.0f - std::min(std::fabs(slideOffset), 1.0f)) * static_cast<float>(a);
    for (uint32_t id = 500; id <= 502; ++id) StageObj(id)->SetColor(WhiteWithAlpha(fade));
    stageLayout_.Draw();
}

}  // namespace dorna
