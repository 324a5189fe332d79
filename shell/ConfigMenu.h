// The configuration screen, opened from the title: edits the game-wide
// configuration record in place (difficulty, music and sound volumes, window
// mode, every other frame, the frame-rate read-out, replay saving), applies
// the volumes and the window mode to the running game at once, and writes the
// configuration file when it is left, by confirm on its last row or by
// cancel on any row. A save that fails is told in a message before it closes.
#pragma once

#include <cstdint>

#include "common/LayoutObjects.h"
#include "engine/Design.h"
#include "engine/HandleManager.h"
#include "engine/Sprite.h"
#include "shell/Menu.h"

struct Config;

class CMenuConfig : public Menu {
public:
    CMenuConfig();
    ~CMenuConfig() override;
    bool Update() override;
    void Draw() override;

    static constexpr int32_t kRows = 8;
    static constexpr int32_t kLeaveRow = 7;
    // The value cursor's item count on a row: 4 difficulties, 21 volume
    // steps of 5, 2 for each flag, 5 replay-saving choices; 0 on the last
    // row, which keeps the previous row's binding.
    static int32_t ValueCount(int32_t row);
    // Where the record's setting of a row puts the value cursor, clamped to
    // the row's range (difficulty 0..3, a volume / 5 0..20, flags 0..1,
    // replay saving 0..4).
    static int32_t ValueOf(const Config& config, int32_t row);

    // The layout's object of that id, null without one.
    CDesignObjectBase* Object(uint32_t id) const { return layout_.Find(id); }
    float MusicBarWidth() const { return musicBar_.m_width; }
    float SoundBarWidth() const { return soundBar_.m_width; }

    ListCursor row;
    ListCursor value;
    Config* config = nullptr;

private:
    void BindValue();
    // The bar shows the picture's left volume percent (integer pixels).
    void SetUpBar(CSprite& bar, uint32_t volume);
    void ApplyValue();
    void Recolour();
    // Saves the record; false, with a message shown, when it could not be.
    bool Leave();

    GuideBar guide_;
    bool saveFailed_ = false;  // the message shows until confirmed
    ManagedHandle barTexture_ = 0;
    int32_t barWidth_ = 0, barHeight_ = 0;
    CSprite musicBar_;
    CSprite soundBar_;
    CDesignBase layout_;
    LayoutObjects objects_;
    CDesignObjectBase* rows_[kRows] = {};
    CDesignObjectBase* difficulty_[4] = {};
    CDesignObjectBase* musicAnchor_ = nullptr;  // 300
    CDesignObjectBase* soundAnchor_ = nullptr;  // 400
    CDesignObjectBase* fullScreen_[2] = {};     // 500 windowed, 501 full screen
    CDesignObjectBase* halfRate_[2] = {};       // 600 off, 601 on
    CDesignObjectBase* frameRate_[2] = {};      // 700 on, 701 off
    CDesignObjectBase* replay_[5] = {};         // 800..804
};

// The title's configuration item opens this.
Menu* MakeConfigMenu();
