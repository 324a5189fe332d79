// Every texture of the game lives in one table and is known elsewhere only by
// its handle. The manager creates textures from images, releases them, binds
// them to texture stages with a cache that skips redundant binds, and reports
// their size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/CriticalSection.h"
#include "engine/HandleManager.h"
#include "platform/Gfx.h"

class TextRenderer;

class TextureManager {
public:
    static constexpr uint32_t kStages = platform::gfx::kMaxTextureStages;

    // Width and height are the image's, not the texture's. 0 on failure,
    // with width and height 0.
    ManagedHandle LoadFromFile(const char* fileName, int32_t* width, int32_t* height);
    // A width x height A8R8G8B8 texture with the text rendered into it; the
    // size the text used comes back. 0 on failure.
    ManagedHandle CreateFromText(const char* text, TextRenderer* renderer, int32_t width,
                                 int32_t height, int32_t* usedWidth, int32_t* usedHeight);
    // Unbinds it from every stage that holds it, then releases it. False for
    // 0 and for a handle the table no longer holds.
    bool Release(ManagedHandle handle);
    // The drawing thread, inside a frame. 0 always unbinds; a handle the
    // table no longer holds unbinds as 0 does.
    void Bind(ManagedHandle handle, uint32_t stage);
    // The texture's real size; 256 x 256 for 0 or a handle no longer held.
    // Any thread, without the device lock (a frame change asks it while the
    // drawing thread may hold that lock through a present).
    void GetSize(ManagedHandle handle, int32_t* width, int32_t* height);
    // How many textures the table holds: what an owner leaves behind shows
    // here long before the device is released.
    size_t HeldCount();
    // After a device reset every stage is empty.
    void ClearBindCache();
    ManagedHandle BoundHandle(uint32_t stage) const { return stage < kStages ? m_bound[stage] : 0; }
    platform::gfx::Texture* Get(ManagedHandle handle);

private:
    // The size of each held texture by slot, with the handle it belongs to:
    // recorded before the texture enters the table, dropped before it
    // leaves. A texture's size never changes, and a slot reused by a new
    // texture carries the new handle, so an old handle finds no size.
    struct HeldSize {
        ManagedHandle handle = 0;
        int32_t width = 0, height = 0;
    };
    void RecordSize(ManagedHandle handle, platform::gfx::Texture* texture);
    void DropSize(ManagedHandle handle);

    CHandleManager<platform::gfx::Texture*> m_textures;
    CCriticalSection m_sizeLock;
    std::vector<HeldSize> m_sizes;
    ManagedHandle m_bound[kStages] = {};
};

extern TextureManager g_textureManager;

// Loads the image and makes a one-level texture of it (8- and 16-bit images
// A1R5G5B5, 24- and 32-bit A8R8G8B8; 8-bit colours from g_currentPalette).
platform::gfx::Result CreateTextureFromImage(int32_t* width, int32_t* height,
                                             platform::gfx::Texture** texture,
                                             const char* fileName);
// A cleared texture of the given size (both the larger on square-only
// devices) with the text rendered into it.
platform::gfx::Result CreateTextureFromText(int32_t height, TextRenderer* renderer,
                                            platform::gfx::Texture** texture, const char* text,
                                            int32_t width, int32_t* usedWidth, int32_t* usedHeight);
