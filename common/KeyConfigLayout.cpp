#include "common/KeyConfigLayout.h"

#include "common/Input.h"
#include "common/Music.h"
#include "engine/TextureManager.h"

namespace {

constexpr float kCellWidth = 64.0f, kCellHeight = 16.0f;
constexpr uint32_t kMoveSe = 39;
}  // namespace

KeyConfigLayout::KeyConfigLayout() {
    layout.Load("data/profile/keyconfig/keyconfig.dat");
    objects.Find<CDesignObjectBase>(layout, 100)->m_visible = 1;
    anchor = objects.Find<CDesignObjectBase>(layout, 103);
    choices[0] = objects.Find<CDesignObjectBase>(layout, 120);
    choices[1] = objects.Find<CDesignObjectBase>(layout, 121);
    // Objects with an id start hidden; the option must show to be chosen.
    for (CDesignObjectBase* c : choices) c->m_visible = 1;
    int32_t w = 0, h = 0;
    keyNamesTexture =
        g_textureManager.LoadFromFile("data/profile/keyconfig/010_KeyConfig_moji1.bmp", &w, &h);
    keyNames.Setup(keyNamesTexture, 0, 0, kCellWidth, kCellHeight);
    padNamesTexture =
        g_textureManager.LoadFromFile("data/profile/keyconfig/011_KeyConfig_moji2.bmp", &w, &h);
    padNames.Setup(padNamesTexture, 0, 0, kCellWidth, kCellHeight);
}

KeyConfigLayout::~KeyConfigLayout() {
    for (ManagedHandle* t : {&keyNamesTexture, &padNamesTexture}) {
        if (*t) g_textureManager.Release(*t);
        *t = 0;
    }
    layout.Clear();
}

void KeyConfigLayout::Recolour(uint8_t option, uint32_t chosen, uint32_t other) {
    choices[0]->SetColor(option == 0 ? chosen : other);
    choices[1]->SetColor(option == 1 ? chosen : other);
}

void KeyConfigLayout::FlipOption(uint8_t& option, uint32_t chosen, uint32_t other) {
    const CInputManager* in = GetMenuInputState();
    if (!in || (in->horizontal != 1 && in->horizontal != -1)) return;
    PlaySystemSe(kMoveSe);
    option ^= 1;
    Recolour(option, chosen, other);
}

void KeyConfigLayout::Draw(const KeyCapture& capture,
                           void (*drawCursor)(float x, float y, float width)) {
    const float x = anchor->m_x, y = anchor->m_y;
    const auto p = static_cast<float>(capture.position);
    drawCursor(x + 16.0f * p, y + 20.0f * p, 512.0f);
    layout.Draw();
    capture.DrawCodes(x + 176.0f, y, keyNames, padNames);
}
