// Screen layouts: a design file names the images of a screen and lists its
// objects (sprites cut from them, gauges, number fonts, bare position
// anchors) with ids and positions. A layout draws them in file order, all at
// once or up to a given object, and hands them out by id.
//
// Design file (little-endian, packed): u32 unused, u32 image count n; n times
// { u32 name length L (< 260), L bytes of name relative to the file's
// folder, u32 x, y, width, height }; u32 object count m; m times { u32 id
// (0 anonymous), u8 type, fields by type }:
//   0 sprite, 2-5 gauge (direction type - 2): u32 image, i32 x, i32 y,
//     u32 flags (bit 0 mirrored horizontally)
//   1 anchor: i32 x, i32 y
//   6 number: u32 image, i32 x, i32 y, u32 cell width, u32 cell height,
//     u32 cells per row, i32 spacing, u32 digit count, u32 decimals
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/HandleManager.h"
#include "engine/Sprite.h"

struct DesignImageRecord {
    std::string name;
    uint32_t x = 0, y = 0, width = 0, height = 0;
};

struct DesignObjectRecord {
    uint32_t id = 0;
    uint8_t type = 0;
    uint32_t image = 0;
    int32_t x = 0, y = 0;
    uint32_t flags = 0;
    uint32_t cellWidth = 0, cellHeight = 0, cellsPerRow = 0;
    int32_t spacing = 0;
    uint32_t digitCount = 0, decimals = 0;
};

struct DesignFileData {
    uint32_t unused = 0;
    std::vector<DesignImageRecord> images;
    std::vector<DesignObjectRecord> objects;
};

constexpr uint32_t kDesignMaxNameLength = 259;
constexpr uint8_t kDesignMaxType = 6;

// Checks every count, length and type against the bytes; false with a
// one-line reason when the file is short or holds an unknown object type.
bool ParseDesignFile(const uint8_t* data, size_t size, DesignFileData* out, std::string* error);

class CDesignObjectBase : public IColor {
public:
    void SetColor(uint32_t) override {}
    void SetColors(uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void MultiplyColor(uint32_t) override {}
    virtual void DrawOffset(float, float) {}
    virtual void Draw() {}
    virtual void SetScale(float, float, float) {}

    float m_offsetX = 0, m_offsetY = 0;  // set by the owner to move it
    float m_x = 0, m_y = 0;              // from the file
    uint8_t m_visible = 1;
};

class CDesignSprite : public CDesignObjectBase {
public:
    void SetColor(uint32_t argb) override { m_sprite.SetColor(argb); }
    void SetColors(uint32_t a0, uint32_t a1, uint32_t a2, uint32_t a3) override {
        m_sprite.SetColors(a0, a1, a2, a3);
    }
    void MultiplyColor(uint32_t argb) override { m_sprite.MultiplyColor(argb); }
    void DrawOffset(float x, float y) override;
    void Draw() override;
    // Both scales become the third argument.
    void SetScale(float, float, float scale) override;

    CSprite m_sprite;
};

class CDesignGage : public CDesignObjectBase {
public:
    void SetColor(uint32_t argb) override { m_gage.SetColor(argb); }
    void SetColors(uint32_t a0, uint32_t a1, uint32_t a2, uint32_t a3) override {
        m_gage.SetColors(a0, a1, a2, a3);
    }
    void MultiplyColor(uint32_t argb) override { m_gage.MultiplyColor(argb); }
    void DrawOffset(float x, float y) override;
    void Draw() override;

    CGage m_gage;  // owns its value source
};

class CDesignNumber : public CDesignObjectBase {
public:
    void SetColor(uint32_t argb) override { m_number.SetColor(argb); }
    void SetColors(uint32_t a0, uint32_t a1, uint32_t a2, uint32_t a3) override {
        m_number.SetColors(a0, a1, a2, a3);
    }
    void MultiplyColor(uint32_t argb) override { m_number.MultiplyColor(argb); }
    void DrawOffset(float x, float y) override;
    void Draw() override;

    CNumber m_number;  // owns its value source
};

class CDesignBase : public IColor {
public:
    CDesignBase() = default;
    // Owners call Clear first; what is left is deleted here, but textures
    // are released only by Clear.
    ~CDesignBase() override;
    CDesignBase(const CDesignBase&) = delete;
    CDesignBase& operator=(const CDesignBase&) = delete;

    void SetColor(uint32_t argb) override;
    void SetColors(uint32_t a0, uint32_t a1, uint32_t a2, uint32_t a3) override;
    void MultiplyColor(uint32_t argb) override;
    // False, with the layout as it was, when the file cannot be opened or is
    // malformed.
    virtual bool Load(const char* path);
    virtual void Clear();
    virtual void DrawOffsetUpTo(float x, float y, uint32_t id);
    virtual void DrawOffset(float x, float y);
    virtual void DrawUpTo(uint32_t id);
    virtual void Draw();

    // The same as Load, from bytes, with image names relative to folder.
    bool LoadFromMemory(const uint8_t* data, size_t size, const std::string& folder);

    // The first object loaded under the id, or null (also when it is not a T).
    template <class T>
    void FindObject(T** out, uint32_t id) const {
        *out = dynamic_cast<T*>(Find(id));
    }
    CDesignObjectBase* Find(uint32_t id) const;

    size_t ObjectCount() const { return m_objects.size(); }
    CDesignObjectBase* ObjectAt(size_t index) const {
        return index < m_objects.size() ? m_objects[index] : nullptr;
    }
    size_t Cursor() const { return m_cursor; }
    const std::vector<ManagedHandle>& Textures() const { return m_textures; }
    const std::string& LastError() const { return m_error; }

private:
    template <class DrawOne>
    void DrawFromCursor(uint32_t id, bool stopAtId, DrawOne drawOne);

    std::vector<ManagedHandle> m_textures;
    std::vector<CDesignObjectBase*> m_objects;
    std::map<uint32_t, CDesignObjectBase*> m_ids;
    size_t m_cursor = 0;
    std::string m_error;
};
