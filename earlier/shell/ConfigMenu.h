// The earlier game's configuration menu, opened from the title: difficulty,
// music and effect volumes, window mode and replay saving, edited in the
// game-wide configuration in place. The volumes and the window mode apply at
// once; the file is written whenever the menu is left.
#pragma once

#include <cstdint>

#include "common/LayoutObjects.h"
#include "common/ListCursor.h"
#include "earlier/shell/Menu.h"
#include "engine/Design.h"
#include "engine/HandleManager.h"
#include "engine/Sprite.h"

namespace dorna {

struct Config;

class CMenuConfig : public Menu {
public:
    static constexpr int32_t kRows = 6;
    static constexpr int32_t kLeaveRow = 5;

    CMenuConfig();
    ~CMenuConfig() override;
    bool Update() override;
    void Draw() override;

    // The value cursor's item count on a row (4 levels, 21 volume steps of 5,
    // 2 for each flag); 0 on the leave row, which keeps the last binding.
    static int32_t ValueCount(int32_t row);
    // Where the configuration puts the value cursor on a row, clamped to the
    // row's range (the flags: 0 set, 1 not set).
    static int32_t ValueOf(const Config& config, int32_t row);

    float MusicGaugeWidth() const { return musicGauge_.m_width; }
    float EffectsGaugeWidth() const { return effectsGauge_.m_width; }
    CDesignObjectBase* Object(uint32_t id) const { return layout_.Find(id); }

    ListCursor row;
    ListCursor value;
    Config* config = nullptr;
    GuideBar guide;

private:
    void BindValue();
    void SetUpGauge(CSprite& gauge, int32_t volume);
    void ApplyValue();
    void Recolour();
    // Stores the profile names and saves; false, with a message shown, when
    // the file could not be written.
    bool Leave();

    bool saveFailed_ = false;  // the message shows until dismissed
    ManagedHandle gaugeTexture_ = 0;
    int32_t gaugeWidth_ = 0, gaugeHeight_ = 0;
    CSprite musicGauge_;
    CSprite effectsGauge_;
    CDesignBase layout_;
    LayoutObjects objects_;
    CDesignObjectBase* rows_[kRows] = {};
    CDesignObjectBase* levels_[4] = {};
    CDesignObjectBase* musicAnchor_ = nullptr;    // 300
    CDesignObjectBase* effectsAnchor_ = nullptr;  // 400
    CDesignObjectBase* screen_[2] = {};           // 500 full screen, 501 window
    CDesignObjectBase* replay_[2] = {};           // 600 automatic, 601 ask
};

}  // namespace dorna
