// The card-name banner both games show on the card bar when a fighter uses a
// card: set-up, the 80-update entrance from the start values, the fade-out
// and the drawing (side 1 mirrored). Which table names a card is the game's;
// it hands the banner the name's place in its name texture.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/HandleManager.h"
#include "engine/Sprite.h"

// The banner as a game's HUD holds it, over the game's battle deck.
template <class Deck>
class TCardNameBannerSlot {
public:
    virtual ~TCardNameBannerSlot() = default;
    // Binds the banner to a fighter's deck (null: names nothing) and side.
    virtual void Init(Deck* deck, bool mirrored) = 0;
    // Frames 0 hides the banner; otherwise the card's name shows that long.
    virtual void ShowCard(int32_t cardId, int32_t frames) = 0;
    virtual void Update() = 0;
    virtual void Draw() = 0;
};

// A card's name as the banner shows it: its 16-pixel line of a name texture.
struct CardBannerName {
    ManagedHandle texture = 0;
    int32_t y = 0;
    size_t bytes = 0;  // the name's length in bytes
};

// The area of the name texture a name of that many bytes shows (8 pixels a
// byte, at most 272) and the name's pivot x (7 a byte less 10 when
// mirrored, else 10).
struct CardBannerArea {
    int32_t width;
    int32_t pivotX;
};
CardBannerArea CardBannerAreaFor(size_t nameBytes, bool mirrored);

class CardNameBannerBase {
public:
    // The card bar of the card resources; hidden, alphas 0.
    void SetUp(bool mirror);
    // Frames 0 hides the banner (it fades out); otherwise the entrance
    // restarts and the name (null: the bar alone) shows for that many
    // updates after it.
    void Show(const CardBannerName* name, int32_t frames);
    void Update();
    void Draw();

    CSprite barSprite;
    CSprite nameSprite;
    int32_t frameCount = 0;
    uint8_t barAlpha = 0;
    uint8_t nameAlpha = 0;
    uint8_t mirrored = 0;
    float x = 0, y = 0;
    float riseSpeed = 0;
    float scale = 1;
    uint8_t visible = 0;
    int32_t displayFrames = 0;
    bool hasName = false;
};
