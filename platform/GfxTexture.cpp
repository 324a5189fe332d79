// Textures: the CPU-side copy that locks edit, its upload on the thread
// holding the context, and the queue through which GPU names released on any
// thread reach the next frame.
#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/GfxInternal.h"

namespace platform::gfx {

void DeviceShared::QueueTexture(GLuint name) {
    std::lock_guard<std::mutex> lock(mutex);
    if (alive) deadTextures.push_back(name);
}

void DeviceShared::QueueProgram(GLuint name) {
    std::lock_guard<std::mutex> lock(mutex);
    if (alive) deadPrograms.push_back(name);
}

namespace {
std::atomic<uint32_t> g_nextTextureId{1};
}

Texture::Texture(std::shared_ptr<DeviceShared> shared, uint32_t width, uint32_t height,
                 Format format, Pool pool)
    : shared_(std::move(shared)),
      id_(g_nextTextureId.fetch_add(1, std::memory_order_relaxed)),
      width_(width),
      height_(height),
      format_(format),
      pool_(pool),
      pixels_(new uint8_t[static_cast<size_t>(width) * height * BytesPerPixel(format)]()) {}

Texture::~Texture() {
    if (glName_ != 0 && shared_) shared_->QueueTexture(glName_);
}

Result Texture::GetLevelDesc(uint32_t level, SurfaceDesc* desc) const {
    if (level != 0 || !desc) return Result::InvalidCall;
    desc->format = format_;
    desc->pool = pool_;
    desc->width = width_;
    desc->height = height_;
    return Result::Ok;
}

Result Texture::LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t) {
    if (level != 0 || !locked) return Result::InvalidCall;
    size_t bpp = BytesPerPixel(format_);
    size_t offset = 0;
    if (rect) {
        if (rect->left < 0 || rect->top < 0 || rect->right > static_cast<int32_t>(width_) ||
            rect->bottom > static_cast<int32_t>(height_) || rect->left >= rect->right ||
            rect->top >= rect->bottom)
            return Result::InvalidCall;
        offset = (static_cast<size_t>(rect->top) * width_ + static_cast<size_t>(rect->left)) * bpp;
    }
    // The pixels are written outside the mutex while locked_ is set; uploads
    // skip a locked texture, and the mutex orders the writes before them.
    std::lock_guard<std::mutex> lock(pixelsMutex_);
    if (locked_) return Result::InvalidCall;
    locked_ = true;
    locked->pitch = static_cast<int32_t>(width_ * bpp);
    locked->bits = pixels_.get() + offset;
    return Result::Ok;
}

Result Texture::UnlockRect(uint32_t level) {
    if (level != 0) return Result::InvalidCall;
    std::lock_guard<std::mutex> lock(pixelsMutex_);
    if (!locked_) return Result::InvalidCall;
    locked_ = false;
    version_.fetch_add(1, std::memory_order_release);
    return Result::Ok;
}

void GfxAccess::Upload(Texture* t) {
    std::lock_guard<std::mutex> lock(t->pixelsMutex_);
    if (t->locked_) return;  // being edited: the old picture stays until the next draw
    uint32_t version = t->version_.load(std::memory_order_acquire);
    GLenum internal = GL_RGBA8, format = GL_BGRA, type = GL_UNSIGNED_INT_8_8_8_8_REV;
    if (t->format_ == Format::A1R5G5B5) {
        internal = GL_RGB5_A1;
        type = GL_UNSIGNED_SHORT_1_5_5_5_REV;
    }
    if (t->glName_ == 0) {
        glGenTextures(1, &t->glName_);
        glBindTexture(GL_TEXTURE_2D, t->glName_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        if (t->format_ == Format::X8R8G8B8)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal),
                     static_cast<GLsizei>(t->width_), static_cast<GLsizei>(t->height_), 0, format,
                     type, t->pixels_.get());
    } else {
        glBindTexture(GL_TEXTURE_2D, t->glName_);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(t->width_),
                        static_cast<GLsizei>(t->height_), format, type, t->pixels_.get());
    }
    t->uploadedVersion_ = version;
    // Whether the picture is fully opaque, for the blend-free drawing, and
    // where its texels of alpha not 0 lie, for the draws that skip the rest.
    const int32_t w = static_cast<int32_t>(t->width_), h = static_cast<int32_t>(t->height_);
    bool opaque = true;
    int32_t left = w, top = h, right = -1, bottom = -1;
    if (t->format_ == Format::X8R8G8B8) {
        left = top = 0, right = w - 1, bottom = h - 1;
    } else {
        const bool wide = t->format_ == Format::A8R8G8B8;
        const uint8_t* p = t->pixels_.get();
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x, p += wide ? 4 : 2) {
                const bool full = wide ? p[3] == 0xFF : (p[1] & 0x80) != 0;
                const bool none = wide ? p[3] == 0 : !full;
                opaque = opaque && full;
                if (none) continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = y;
            }
        }
    }
    t->opaque_ = opaque;
    t->shownLeft_ = left, t->shownTop_ = top, t->shownRight_ = right, t->shownBottom_ = bottom;
}

Result Device::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t,
                             Format format, Pool pool, Texture** texture) {
    if (!texture) return Result::InvalidCall;
    *texture = nullptr;
    if (levels > 1) return Result::InvalidCall;
    if (format != Format::A1R5G5B5 && format != Format::A8R8G8B8 && format != Format::X8R8G8B8)
        return Result::InvalidCall;
    if (impl_->squareOnly) width = height = std::max(width, height);
    if (width == 0 || height == 0 || width > kMaxTextureSide || height > kMaxTextureSide)
        return Result::InvalidCall;
    try {
        *texture = new Texture(shared_, width, height, format, pool);
    } catch (const std::bad_alloc&) {
        return Result::OutOfMemory;
    }
    return Result::Ok;
}

}  // namespace platform::gfx
