#include "earlier/shell/SelectScenario.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/Input.h"
#include "common/Music.h"
#include "common/NameTexture.h"
#include "common/SelectWheel.h"
#include "common/scenario/StoryPlan.h"
#include "earlier/battle/CharacterManager.h"
#include "earlier/shell/BattleSetup.h"
#include "earlier/shell/Config.h"
#include "earlier/shell/GameData.h"
#include "earlier/shell/ScoreData.h"
#include "earlier/shell/Select.h"
#include "engine/Renderer.h"
#include "engine/Resource.h"
#include "engine/TextureManager.h"

namespace dorna {

namespace {

ManagedHandle LoadPicture(const char* path, CSprite& sprite, float cx = 0.0f) {
    int32_t w = 0, h = 0;
    const ManagedHandle t = g_textureManager.LoadFromFile(path, &w, &h);
    if (t) sprite.SetupCentred(t, 0, 0, static_cast<float>(w), static_cast<float>(h), cx, 0);
    return t;
}

bool StoryTableFilePresent(int32_t id) {
    const char* name = GetCharacterName(id);
    if (!name || !*name) return false;
    const std::string path = StoryTablePath(name);
    return CsvResourceExists(path.c_str());
}

}  // namespace

bool (*g_storyTablePresent)(int32_t id) = StoryTableFilePresent;

std::vector<int32_t> OfferedStoryFighters(const ScoreData& score) {
    std::vector<int32_t> out;
    for (int32_t id = 0; id < kCharacterIdCount; ++id)
        if (score.unlockFlags[id] != 0 && g_characterFactorySeam.CanBuild(id) &&
            g_storyTablePresent && g_storyTablePresent(id))
            out.push_back(id);
    return out;
}

CSelectScenario::CSelectScenario() {
    fighters = OfferedStoryFighters(*GetScoreData());
    backgroundTexture_ = LoadPicture("data/scene/select/bg.bmp", background_);
    badgeTexture_ = LoadPicture("data/scene/select/scenario/clear.bmp", badge_);
    int32_t w = 0, h = 0;
    namesTexture_ =
        g_textureManager.LoadFromFile("data/scene/select/scenario/chr_name.bmp", &w, &h);
    names_.Setup(namesTexture_, 0, 0, static_cast<float>(w), 64);
    layout_.Load("data/scene/select/scenario/sc.dat");
    for (uint32_t id : {300u, 500u, 501u, 502u}) Obj(id)->m_visible = 1;
    guide.Load(92);
    guide.shown = true;
}

CSelectScenario::~CSelectScenario() {
    ReleaseTexture(backgroundTexture_);
    ReleaseTexture(badgeTexture_);
    ReleaseTexture(namesTexture_);
    ReleaseTexture(standTexture_);
    layout_.Clear();
}

void CSelectScenario::Enter(int32_t previousId) {
    setup = GetBattleSetup();
    if (previousId != kSceneTitle) PlayBgm(kSelectMusic);
    input = GetPlayerInput(0);
    fighter.BindVertical(input, static_cast<int32_t>(fighters.size()), 0);
    difficulty.Bind(input, 4, 0);
    slideCounter = 0;
    PlayerSetup& p = setup->players[0];
    const auto at = std::find(fighters.begin(), fighters.end(), static_cast<int32_t>(p.character));
    fighter.position = at == fighters.end() ? 0 : static_cast<int32_t>(at - fighters.begin());
    // A fighter not offered (locked, or without a class) is not played
    // either: the one under the cursor is.
    if (at == fighters.end() && !fighters.empty()) p.character = static_cast<uint32_t>(fighters[0]);
    setup->level = static_cast<int32_t>(std::min<uint32_t>(GetConfig()->difficulty, 3));
    difficulty.position = setup->level;
    ShowLevel();
    ShowStand(static_cast<int32_t>(p.character));
}

void CSelectScenario::Leave(int32_t) { CloseMenus(); }

void CSelectScenario::ShowLevel() {
    for (int32_t k = 0; k < 4; ++k)
        Obj(600 + static_cast<uint32_t>(k))->m_visible = k == setup->level ? 1 : 0;
}

void CSelectScenario::ShowStand(int32_t id) {
    ReleaseTexture(standTexture_);
    if (id < 0 || id >= kCharacterIdCount) return;
    char path[64];
    std::snprintf(path, sizeof path, "data/stand/%s.bmp", GetCharacterName(id));
    standTexture_ = LoadPicture(path, stand_, 64.0f);
}

bool CSelectScenario::ShowsClearBadge(int32_t id) const {
    if (id < 0 || id >= ScoreData::kSlots || !setup) return false;
    return (GetScoreData()->storyProgress[id] >> (setup->level & 7) & 1) != 0;
}

int32_t CSelectScenario::Update() {
    const int32_t gate = SelectSceneGate(kSceneSelectScenario, {input});
    if (gate != kNoGate) return gate;
    // Nothing to offer (no unlocked fighter has a class): only the way back.
    if (fighters.empty()) return kSceneTitle;
    return UpdateSelection();
}

int32_t CSelectScenario::UpdateSelection() {
    guide.Update();
    StepWheelSlide(slideCounter, slideOffset, slideStart);
    if (!input) return kSceneSelectScenario;
    const bool levelMoved = difficulty.Update();
    if (levelMoved) {
        PlaySystemSe(kSeMove);
        setup->level = difficulty.position;
        ShowLevel();
    }
    const bool fighterMoved = fighter.Update();
    if (fighterMoved) {
        PlaySystemSe(kSeMove);
        PlayerSetup& p = setup->players[0];
        p.character = static_cast<uint32_t>(fighters[fighter.position]);
        ShowStand(static_cast<int32_t>(p.character));
        StartWheelSlide(slideCounter, slideOffset, slideStart, input->vertical);
    }
    if (levelMoved || fighterMoved) return kSceneSelectScenario;
    if (input->buttons[0] == 1) {
        PlaySystemSe(kSeConfirm);
        PrepareStoryMatch();
        FadeOutBgm(1000, 0);
        return kSceneLoading;
    }
    if (input->buttons[1] == 1) {
        PlaySystemSe(kSeCancel);
        return kSceneTitle;
    }
    return kSceneSelectScenario;
}

bool CSelectScenario::Draw() {
    if (!g_renderer.BeginScene()) return false;
    g_renderer.SetTextureFilter(2);
    g_renderer.Clear();
    if (backgroundTexture_) background_.Draw(0.0f, 0.0f);
    if (standTexture_) stand_.Draw(0.0f, 0.0f);
    // The strips fade while the list slides.
    const uint32_t fade = WhiteWithAlpha((1.0f - std::min(std::fabs(slideOffset), 1.0f)) * 255.0f);
    Obj(500)->SetColor(fade);
    Obj(501)->SetColor(fade);
    layout_.DrawUpTo(501);
    const auto count = static_cast<int32_t>(fighters.size());
    const CDesignObjectBase* nameColumn = Obj(200);
    const CDesignObjectBase* badgeColumn = Obj(100);
    for (int32_t i = 0; i < 7 && count > 0; ++i) {
        const int32_t id = fighters[WheelRowEntry(count, fighter.position, i)];
        const float t = (static_cast<float>(i - 3) + slideOffset) * 80.0f;
        const uint32_t c = WhiteWithAlpha(WheelRowAlpha(255.0f, t));
        if (namesTexture_) {
            names_.SetColor(c);
            names_.DrawCell(nameColumn->m_x, nameColumn->m_y + t, 0, id);
        }
        if (badgeTexture_ && ShowsClearBadge(id)) {
            badge_.SetColor(c);
            badge_.Draw(badgeColumn->m_x, badgeColumn->m_y + t);
        }
    }
    layout_.Draw();
    const CDesignObjectBase* panel = Obj(300);
    if (g_menuSeam.profileName)
        DrawNameTexture(g_menuSeam.profileName(0), panel->m_x + 88.0f, panel->m_y + 10.0f,
                        0xFFFFFFFFu);
    g_renderer.SetTextureFilter(1);
    // An open menu draws its own help line over the scene.
    if (!IsMenuOpen()) guide.Draw();
    g_renderer.EndScene();
    return true;
}

}  // namespace dorna
