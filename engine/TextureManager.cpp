#include "engine/TextureManager.h"

#include <algorithm>
#include <cstring>

#include "engine/Device.h"
#include "engine/Resource.h"
#include "engine/TextRenderer.h"

namespace gfx = platform::gfx;

TextureManager g_textureManager;

namespace {

// A one-level texture in the managed pool, under the device lock; both sides
// become the larger on devices that only take square textures, and w and h
// come back as the size asked of the device.
gfx::Result CreateManagedTexture(uint32_t& w, uint32_t& h, gfx::Format format,
                                 gfx::Texture** created) {
    g_deviceLock.Enter();
    ScopedLock lock(&g_deviceLock);
    gfx::Device* device = GetDirect3DDevice();
    if (!device) return gfx::Result::InvalidCall;
    gfx::Caps caps;
    device->GetDeviceCaps(&caps);
    if (caps.textureCaps & gfx::kTextureCapsSquareOnly) w = h = std::max(w, h);
    return device->CreateTexture(w, h, 1, 0, format, gfx::Pool::Managed, created);
}

}  // namespace

platform::gfx::Texture* TextureManager::Get(ManagedHandle handle) {
    if (handle == 0) return nullptr;
    gfx::Texture** slot = m_textures.Get(handle);
    return slot ? *slot : nullptr;
}

ManagedHandle TextureManager::LoadFromFile(const char* fileName, int32_t* width, int32_t* height) {
    int32_t w = 0, h = 0;
    ManagedHandle handle = 0;
    gfx::Texture** slot = m_textures.Allocate(&handle);
    *slot = nullptr;  // a reused slot keeps its old value
    gfx::Texture* texture = nullptr;
    if (CreateTextureFromImage(&w, &h, &texture, fileName) != gfx::Result::Ok || !texture) {
        m_textures.Free(handle);
        if (width) *width = 0;
        if (height) *height = 0;
        return 0;
    }
    RecordSize(handle, texture);
    *slot = texture;  // slots never move
    if (width) *width = w;
    if (height) *height = h;
    return handle;
}

ManagedHandle TextureManager::CreateFromText(const char* text, TextRenderer* renderer,
                                             int32_t width, int32_t height, int32_t* usedWidth,
                                             int32_t* usedHeight) {
    ManagedHandle handle = 0;
    gfx::Texture** slot = m_textures.Allocate(&handle);
    *slot = nullptr;
    gfx::Texture* texture = nullptr;
    if (CreateTextureFromText(height, renderer, &texture, text, width, usedWidth, usedHeight) !=
            gfx::Result::Ok ||
        !texture) {
        m_textures.Free(handle);
        return 0;
    }
    RecordSize(handle, texture);
    *slot = texture;
    return handle;
}

bool TextureManager::Release(ManagedHandle handle) {
    // The bind cache belongs to the drawing thread; the device lock keeps a
    // release on the deletion thread out of its frames, and makes two
    // releases of one handle find the texture only once.
    g_deviceLock.Enter();
    ScopedLock lock(&g_deviceLock);
    gfx::Texture* texture = Get(handle);
    if (!texture) return false;
    gfx::Device* device = GetDirect3DDevice();
    for (uint32_t stage = 0; stage < kStages; ++stage) {
        if (m_bound[stage] != handle) continue;
        if (device) device->SetTexture(stage, nullptr);
        m_bound[stage] = 0;
    }
    DropSize(handle);
    *m_textures.Get(handle) = nullptr;
    m_textures.Free(handle);
    texture->Release();
    return true;
}

void TextureManager::Bind(ManagedHandle handle, uint32_t stage) {
    if (stage >= kStages) return;
    gfx::Device* device = GetDirect3DDevice();
    gfx::Texture* texture = Get(handle);
    if (handle != 0 && texture) {
        if (m_bound[stage] == handle) return;
        if (device) device->SetTexture(stage, texture);
        m_bound[stage] = handle;
        return;
    }
    if (device) device->SetTexture(stage, nullptr);
    m_bound[stage] = 0;
}

void TextureManager::RecordSize(ManagedHandle handle, gfx::Texture* texture) {
    HeldSize held{handle, 256, 256};
    gfx::SurfaceDesc desc;
    if (texture->GetLevelDesc(0, &desc) == gfx::Result::Ok) {
        held.width = static_cast<int32_t>(desc.width);
        held.height = static_cast<int32_t>(desc.height);
    }
    const uint32_t slot = handle_detail::SlotOf(handle);
    m_sizeLock.Enter();
    ScopedLock lock(&m_sizeLock);
    if (slot >= m_sizes.size()) m_sizes.resize(slot + 1);
    m_sizes[slot] = held;
}

void TextureManager::DropSize(ManagedHandle handle) {
    const uint32_t slot = handle_detail::SlotOf(handle);
    m_sizeLock.Enter();
    ScopedLock lock(&m_sizeLock);
    if (slot < m_sizes.size() && m_sizes[slot].handle == handle) m_sizes[slot] = HeldSize{};
}

size_t TextureManager::HeldCount() {
    m_sizeLock.Enter();
    ScopedLock lock(&m_sizeLock);
    size_t held = 0;
    for (const HeldSize& s : m_sizes) held += s.handle != 0 ? 1 : 0;
    return held;
}

void TextureManager::GetSize(ManagedHandle handle, int32_t* width, int32_t* height) {
    int32_t w = 256, h = 256;
    if (handle != 0) {
        const uint32_t slot = handle_detail::SlotOf(handle);
        m_sizeLock.Enter();
        ScopedLock lock(&m_sizeLock);
        if (slot < m_sizes.size() && m_sizes[slot].handle == handle) {
            w = m_sizes[slot].width;
            h = m_sizes[slot].height;
        }
    }
    if (width) *width = w;
    if (height) *height = h;
}

void TextureManager::ClearBindCache() { std::fill(std::begin(m_bound), std::end(m_bound), 0); }

gfx::Result CreateTextureFromImage(int32_t* width, int32_t* height, gfx::Texture** texture,
                                   const char* fileName) {
    if (!texture) return gfx::Result::InvalidCall;
    *texture = nullptr;
    // Without a device nothing can come of it: spare the file read.
    if (!GetDirect3DDevice()) return gfx::Result::InvalidCall;
    ImageData image;
    if (!fileName || !LoadImageResource(image, fileName)) return gfx::Result::InvalidCall;
    if (width) *width = image.width;
    if (height) *height = image.height;

    gfx::Format format;
    switch (image.format) {
        case 8:
        case 16: format = gfx::Format::A1R5G5B5; break;
        case 24:
        case 32: format = gfx::Format::A8R8G8B8; break;
        default: return gfx::Result::InvalidCall;
    }
    if (image.width <= 0 || image.height <= 0) return gfx::Result::InvalidCall;
    uint32_t w = static_cast<uint32_t>(image.width), h = static_cast<uint32_t>(image.height);

    gfx::Texture* created = nullptr;
    gfx::Result r = CreateManagedTexture(w, h, format, &created);
    if (r != gfx::Result::Ok) return r;

    gfx::LockedRect locked;
    if (created->LockRect(0, &locked, nullptr, 0) == gfx::Result::Ok) {
        if (image.format == 8) {
            // 8-bit colours come from the current palette, fixed now.
            g_currentPaletteLock.Enter();
            ScopedLock paletteLock(&g_currentPaletteLock);
            image.palette = g_currentPalette.format == 16 ? g_currentPalette.table.get() : nullptr;
            CopyImageToTexture(locked.bits, locked.pitch, image.format, image);
            image.palette = nullptr;
        } else {
            CopyImageToTexture(locked.bits, locked.pitch, image.format, image);
        }
        created->UnlockRect(0);
    }
    *texture = created;
    return gfx::Result::Ok;
}

gfx::Result CreateTextureFromText(int32_t height, TextRenderer* renderer, gfx::Texture** texture,
                                  const char* text, int32_t width, int32_t* usedWidth,
                                  int32_t* usedHeight) {
    if (!texture) return gfx::Result::InvalidCall;
    *texture = nullptr;
    if (usedWidth) *usedWidth = 0;
    if (usedHeight) *usedHeight = 0;
    if (!renderer || !text || width <= 0 || height <= 0) return gfx::Result::InvalidCall;
    uint32_t w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);

    // The lock is held through the render: the texture's bits are filled
    // under it, as the texture's creation was. On a square-only device the
    // whole square is cleared and offered to the text.
    g_deviceLock.Enter();
    ScopedLock lock(&g_deviceLock);
    gfx::Texture* created = nullptr;
    gfx::Result r = CreateManagedTexture(w, h, gfx::Format::A8R8G8B8, &created);
    if (r != gfx::Result::Ok) return r;

    gfx::LockedRect locked;
    if (created->LockRect(0, &locked, nullptr, 0) == gfx::Result::Ok) {
        auto* bits = static_cast<uint8_t*>(locked.bits);
        for (uint32_t y = 0; y < h; ++y)
            std::memset(bits + static_cast<size_t>(y) * locked.pitch, 0, w * 4);
        renderer->SetTarget(static_cast<uint32_t*>(locked.bits), static_cast<int32_t>(w),
                            static_cast<int32_t>(h), locked.pitch / 4);
        int32_t uw = 0, uh = 0;
        renderer->RenderText(text, &uw, &uh);
        if (usedWidth) *usedWidth = uw;
        if (usedHeight) *usedHeight = uh;
        created->UnlockRect(0);
    }
    *texture = created;
    return gfx::Result::Ok;
}
