#include "shell/SelectScenario.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/CharacterManager.h"
#include "common/GuideLine.h"
#include "common/Music.h"
#include "common/SelectWheel.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "shell/BattleSetup.h"
#include "shell/GameState.h"
#include "shell/Input.h"
#include "shell/MenuShared.h"
#include "shell/PlayerProfile.h"
#include "shell/ScoreData.h"
#include "shell/Select.h"

namespace {

constexpr int32_t kNamedFighters = 20;
constexpr const char* kMusic = "data/bgm/op2.ogg";
constexpr const char* kFolder = "data/scene/select/scenario/";

// The sprite's centre at (cx, cy) of the picture.
ManagedHandle LoadSpriteAt(const char* path, CSprite& sprite, float cx = 0, float cy = 0) {
    int32_t w = 0, h = 0;
    const ManagedHandle t = g_textureManager.LoadFromFile(path, &w, &h);
    if (t) sprite.SetupCentred(t, 0, 0, static_cast<float>(w), static_cast<float>(h), cx, cy);
    return t;
}

// The fighters the character factory can build, in the roster's order:
// the character select's lists without the filters of play, less the random
// entry.
std::vector<int32_t> BuildableRoster(bool reduced) {
    std::vector<int32_t> ids = BuildSelectLists(reduced, true).characters;
    ids.erase(std::remove(ids.begin(), ids.end(), kRandomFighter), ids.end());
    return ids;
}

}  // namespace

std::vector<int32_t> BuildScenarioCandidates(int32_t mode, bool reduced) {
    ScoreData* score = GetScoreData();
    std::vector<int32_t> out;
    if (mode == kModeStory) {
        const bool unlocked[3] = {true, score && score->storyUnlocked[16] != 0,
                                  score && score->storyUnlocked[17] != 0};
        for (int32_t i = 0; i < 3; ++i)
            if (unlocked[i] && CanBuildCharacter(15 + i)) out.push_back(15 + i);
        return out;
    }
    for (int32_t id = 0; id < kNamedFighters; ++id)
        if (score && score->played[id] && CanBuildCharacter(id)) out.push_back(id);
    if (out.empty()) {
        out = BuildableRoster(reduced);
        std::sort(out.begin(), out.end());
    }
    return out;
}

CSelectScenario::CSelectScenario() {
    mode = GetGameMode();
    candidates = BuildScenarioCandidates(mode, (GetDataVersion() & 0x10000u) != 0);
    profile_ = GetPlayerProfile(0);
    char path[96];
    auto file = [&path](const char* name) {
        std::snprintf(path, sizeof path, "%s%s", kFolder, name);
        return path;
    };
    starTexture_ = LoadSpriteAt(file("star.bmp"), star_);
    plateTexture_ = LoadSpriteAt(file("2_list_seat.bmp"), plate_);
    captionTexture_ = LoadSpriteAt(file("2_moji.bmp"), captions_);
    const char* levels[4] = {"easy.bmp", "normal.bmp", "hard.bmp", "lunatic.bmp"};
    const float pivots[4] = {19.0f, 24.0f, 19.0f, 27.0f};
    for (int i = 0; i < 4; ++i)
        difficultyTextures_[i] =
            LoadSpriteAt(file(levels[i]), difficultyPictures_[i], pivots[i], 0);
    deckTexture_ = g_textureManager.LoadFromFile("data/scene/select/character/kidoairaku.bmp",
                                                 nullptr, nullptr);
    if (deckTexture_) deckIcons_.Setup(deckTexture_, 0, 0, 32, 32);
    for (int32_t id : candidates) {
        std::snprintf(path, sizeof path, "data/scene/select/character/01b_name/name_%02d.bmp",
                      static_cast<int>(id));
        nameTextures_[id] = LoadSpriteAt(path, names_[id]);
    }
    layout_.Load(file("sc.dat"));
    Obj(mode == kModeStory ? 400 : 401)->m_visible = 1;
    Obj(300)->m_visible = 1;
    Obj(500)->m_visible = 1;
    guides[0].Load(92);
    guides[1].Load(93);
}

CSelectScenario::~CSelectScenario() {
    Release(starTexture_);
    Release(plateTexture_);
    Release(captionTexture_);
    Release(deckTexture_);
    for (ManagedHandle& h : difficultyTextures_) Release(h);
    for (ManagedHandle& h : nameTextures_) Release(h);
    Release(standTexture);
    layout_.Clear();
}

void CSelectScenario::Enter(int32_t previousId) {
    setup = GetBattleSetup();
    if (previousId != kSceneTitle) PlayBgm(kMusic);
    input = GetPlayerInput(0);
    const int32_t count = static_cast<int32_t>(candidates.size());
    fighter.BindCounter(input ? &input->vertical : nullptr, count, 0);
    optionRow.BindCounter(input ? &input->vertical : nullptr, 2, 0);
    difficulty.BindCounter(input ? &input->horizontal : nullptr, 4, 0);
    deck.BindCounter(input ? &input->horizontal : nullptr, 4, 0);
    PlayerSetup& p = setup->players[0];
    const auto at = std::find(candidates.begin(), candidates.end(), p.character);
    fighter.position = at == candidates.end() ? 0 : static_cast<int32_t>(at - candidates.begin());
    if (at == candidates.end() && count > 0) p.character = candidates[0];
    p.palette = 0;
    difficulty.position = std::clamp<int32_t>(setup->difficulty, 0, 3);
    deck.position = std::clamp<int32_t>(p.deckSlot, 0, 3);
    optionRow.position = 0;
    if (count > 0) ShowStand(p.character);
    phase = 0;
    Obj(501)->m_visible = mode == kModeArcade;
    Obj(502)->m_visible = mode == kModeStory && count > 1;
}

void CSelectScenario::Leave(int32_t) { CloseMenus(); }

void CSelectScenario::ShowStand(int32_t id) {
    Release(standTexture);
    if (id == kRandomFighter) return;
    char path[64];
    std::snprintf(path, sizeof path, "data/stand/%s.bmp", GetCharacterName(id));
    standTexture = LoadSpriteAt(path, stand_, 64.0f, 0.0f);
}

int32_t CSelectScenario::Update() {
    if (IsMenuOpen()) return g_sceneRequest == kSceneTitle ? kSceneTitle : kSceneSelectScenario;
    // Nothing of this mode can be built yet: straight back to the title.
    if (candidates.empty()) {
        PlaySystemSe(41);
        return kSceneTitle;
    }
    if (input && input->buttons[2] == 1) {
        PlaySystemSe(40);
        if (g_selectMenuFactory) OpenMenu(g_selectMenuFactory());
        return kSceneSelectScenario;
    }
    if (IsKeyPressed(kEscapeKey, false, false, false)) return kSceneTitle;
    return UpdateSelection();
}

int32_t CSelectScenario::UpdateSelection() {
    guides[0].Update();
    guides[1].Update();
    StepWheelSlide(wheelCounter, scroll, scrollStart);
    guides[0].shown = phase == 0;
    guides[1].shown = phase == 1;
    if (!input) return kSceneSelectScenario;
    PlayerSetup& p = setup->players[0];
    if (phase == 0) {
        if (input->buttons[0] == 1) {
            PlaySystemSe(40);
            phase = 1;
        } else if (fighter.Update()) {
            PlaySystemSe(39);
            if (candidates.size() > 1) {
                p.character = candidates[fighter.position];
                ShowStand(p.character);
                StartWheelSlide(wheelCounter, scroll, scrollStart, input->vertical);
            }
        } else if (input->buttons[1] == 1) {
            PlaySystemSe(41);
            return kSceneTitle;
        }
        return kSceneSelectScenario;
    }
    if (optionRow.Update()) PlaySystemSe(39);
    if (optionRow.position == 1) {
        if (deck.Update()) {
            PlaySystemSe(39);
            p.deckSlot = static_cast<int8_t>(deck.position);
        }
    } else if (difficulty.Update()) {
        PlaySystemSe(39);
        setup->difficulty = difficulty.position;
    }
    if (input->buttons[0] == 1) {
        PlaySystemSe(61);
        if (mode == kModeStory) {
            PrepareStoryMatch();
        } else {
            // The match setup takes the configured difficulty; the one chosen
            // here is what arcade plays on.
            const int32_t chosen = setup->difficulty;
            PrepareMatch();
            setup->difficulty = chosen;
        }
        FadeOutBgm(1000, 0);
        return kSceneLoading;
    }
    if (input->buttons[1] == 1) {
        PlaySystemSe(41);
        phase = 0;
    }
    return kSceneSelectScenario;
}

void CSelectScenario::DrawWheel() {
    const int32_t count = static_cast<int32_t>(candidates.size());
    if (count == 0) return;
    const CDesignObjectBase* anchor = Obj(200);
    const float spacing = count <= 3 ? 120.0f : 80.0f;
    const int32_t first = count == 1 ? 3 : 0, last = count == 1 ? 3 : 6;
    for (int32_t i = first; i <= last; ++i) {
        const float g = (static_cast<float>(i - 3) + scroll) * spacing;
        const auto alpha = static_cast<uint32_t>(std::max(0.0f, 255.0f - std::fabs(g)));
        const int32_t id = candidates[WheelRowEntry(count, fighter.position, i)];
        if (!nameTextures_[id]) continue;
        names_[id].SetColor(alpha << 24 | 0xFFFFFFu);
        names_[id].Draw(anchor->m_x, anchor->m_y + g);
    }
}

void CSelectScenario::DrawOptions() {
    plate_.Draw(224.0f, 192.0f);
    DrawMenuCursor(258.0f, 217.0f + 32.0f * static_cast<float>(optionRow.position), 160.0f);
    captions_.Draw(258.0f, 208.0f);
    difficultyPictures_[difficulty.position].Draw(376.0f, 212.0f);
    if (deckTexture_) deckIcons_.DrawCell(360.0f, 240.0f, deck.position, 0);
    if (mode != kModeStory) return;
    const int32_t id = setup->players[0].character;
    const int32_t level = std::clamp<int32_t>(setup->difficulty, 0, 3);
    const ScoreData* score = GetScoreData();
    if (score && id >= 0 && id < ScoreData::kFighters && (score->fighterProgress[id] >> level & 1))
        star_.Draw(332.0f, 211.0f);
}

bool CSelectScenario::Draw() {
    if (!g_renderer.BeginScene()) return false;
    g_renderer.SetTextureFilter(2);
    g_renderer.Clear();
    DrawMenuDoors(255);
    layout_.DrawUpTo(501);
    DrawWheel();
    DrawMenuFrames(GetMenuOverlayAlpha());
    if (standTexture) stand_.Draw(0.0f, 0.0f);
    layout_.Draw();
    if (profile_ && profile_->NameTexture()) {
        const CDesignObjectBase* o = Obj(300);
        profile_->NameSprite().SetColor(0xFFFFFFFFu);
        profile_->NameSprite().Draw(o->m_x + 88.0f, o->m_y + 10.0f);
    }
    g_renderer.SetTextureFilter(1);
    if (phase == 1 && setup) DrawOptions();
    // An open menu draws its own help line over the scene.
    if (!IsMenuOpen()) DrawGuideLine(guides);
    g_renderer.EndScene();
    return true;
}
