// The end-of-match menu's list of won cards: the text (rows split by "<br>")
// rendered in the dialog's style on 16-pixel rows into a 512 x 512 texture;
// at most 32 rows are drawn, in two columns of 16. Each game cuts its rows
// at its own width; velka counts every row it was given, dorna only those
// it draws.
#pragma once

#include <cstdint>

#include "engine/HandleManager.h"
#include "engine/Sprite.h"
#include "engine/TextRenderer.h"

class WonCardsList {
public:
    WonCardsList(float rowWidth, bool countDrawnOnly)
        : rowWidth_(rowWidth), countDrawnOnly_(countDrawnOnly) {}
    WonCardsList(const WonCardsList&) = delete;
    WonCardsList& operator=(const WonCardsList&) = delete;

    // The dialog's style: its lines spaced to 16 pixels.
    void SetStyle(const TextStyle& dialogStyle);
    void Build(const char* text, int32_t count);
    void Clear();
    // The texture and the renderer's own (the menus' resources end with
    // this, not with the destructor, which runs after the texture manager's).
    void Release();
    int32_t Count() const { return count_; }
    void Draw();

private:
    float rowWidth_;
    bool countDrawnOnly_;
    ManagedHandle texture_ = 0;
    CTile rows_;
    int32_t count_ = 0;
    TextRenderer renderer_;
};
