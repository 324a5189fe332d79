#include "engine/Design.h"

#include <cstdio>
#include <cstring>

#include "engine/ByteOrder.h"
#include "engine/FileAccess.h"
#include "engine/Resource.h"
#include "engine/TextureManager.h"

namespace {

// Reads little-endian fields and fails, once, at the first one past the end.
class FieldReader {
public:
    FieldReader(const uint8_t* data, size_t size) : p_(data), left_(data ? size : 0) {}
    bool U8(uint8_t* v) {
        if (left_ < 1) return false;
        *v = *p_++;
        --left_;
        return true;
    }
    bool U32(uint32_t* v) {
        if (left_ < 4) return false;
        *v = LoadU32LE(p_);
        p_ += 4;
        left_ -= 4;
        return true;
    }
    bool I32(int32_t* v) {
        uint32_t u;
        if (!U32(&u)) return false;
        *v = static_cast<int32_t>(u);
        return true;
    }
    bool Bytes(size_t n, std::string* out) {
        if (left_ < n) return false;
        out->assign(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        left_ -= n;
        return true;
    }
    size_t Left() const { return left_; }

private:
    const uint8_t* p_;
    size_t left_;
};

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// The smallest record of each kind, to bound counts before reserving.
constexpr size_t kMinImageBytes = 4 + 16;
constexpr size_t kMinObjectBytes = 4 + 1 + 8;

}  // namespace

bool ParseDesignFile(const uint8_t* data, size_t size, DesignFileData* out, std::string* error) {
    DesignFileData file;
    FieldReader in(data, size);
    uint32_t imageCount = 0;
    if (!in.U32(&file.unused) || !in.U32(&imageCount))
        return Fail(error, "layout header truncated");
    if (imageCount > in.Left() / kMinImageBytes)
        return Fail(error, "layout image count past the end");
    file.images.reserve(imageCount);
    for (uint32_t i = 0; i < imageCount; ++i) {
        DesignImageRecord image;
        uint32_t length = 0;
        if (!in.U32(&length))
            return Fail(error, "layout image " + std::to_string(i) + " truncated");
        if (length > kDesignMaxNameLength)
            return Fail(error, "layout image " + std::to_string(i) + " name longer than 259 bytes");
        if (!in.Bytes(length, &image.name) || !in.U32(&image.x) || !in.U32(&image.y) ||
            !in.U32(&image.width) || !in.U32(&image.height))
            return Fail(error, "layout image " + std::to_string(i) + " truncated");
        // The name is used as a C string: it ends at a zero byte.
        image.name.resize(std::strlen(image.name.c_str()));
        file.images.push_back(std::move(image));
    }
    uint32_t objectCount = 0;
    if (!in.U32(&objectCount)) return Fail(error, "layout object count missing");
    if (objectCount > in.Left() / kMinObjectBytes)
        return Fail(error, "layout object count past the end");
    file.objects.reserve(objectCount);
    for (uint32_t i = 0; i < objectCount; ++i) {
        DesignObjectRecord o;
        std::string where = "layout object " + std::to_string(i);
        if (!in.U32(&o.id) || !in.U8(&o.type)) return Fail(error, where + " truncated");
        bool ok = true;
        switch (o.type) {
            case 0:
            case 2:
            case 3:
            case 4:
            case 5:
                ok = in.U32(&o.image) && in.I32(&o.x) && in.I32(&o.y) && in.U32(&o.flags);
                break;
            case 1: ok = in.I32(&o.x) && in.I32(&o.y); break;
            case 6:
                ok = in.U32(&o.image) && in.I32(&o.x) && in.I32(&o.y) && in.U32(&o.cellWidth) &&
                     in.U32(&o.cellHeight) && in.U32(&o.cellsPerRow) && in.I32(&o.spacing) &&
                     in.U32(&o.digitCount) && in.U32(&o.decimals);
                break;
            default:
                // Nothing says how long such a record is, so nothing after it
                // can be read either.
                return Fail(error, where + " has unknown type " + std::to_string(o.type));
        }
        if (!ok) return Fail(error, where + " truncated");
        file.objects.push_back(o);
    }
    *out = std::move(file);
    return true;
}

// ---------------------------------------------------------------- objects

void CDesignSprite::Draw() {
    if (m_visible) m_sprite.Draw(m_x + m_offsetX, m_y + m_offsetY);
}
void CDesignSprite::DrawOffset(float x, float y) {
    if (m_visible) m_sprite.Draw(m_x + m_offsetX + x, m_y + m_offsetY + y);
}
void CDesignSprite::SetScale(float, float, float scale) {
    m_sprite.m_scaleX = scale;
    m_sprite.m_scaleY = scale;
}

void CDesignGage::Draw() {
    if (m_visible) m_gage.Draw(m_x + m_offsetX, m_y + m_offsetY);
}
void CDesignGage::DrawOffset(float x, float y) {
    if (m_visible) m_gage.Draw(m_x + m_offsetX + x, m_y + m_offsetY + y);
}

void CDesignNumber::Draw() {
    if (m_visible) m_number.Draw(m_x + m_offsetX, m_y + m_offsetY);
}
void CDesignNumber::DrawOffset(float x, float y) {
    if (m_visible) m_number.Draw(m_x + m_offsetX + x, m_y + m_offsetY + y);
}

// ---------------------------------------------------------------- CDesignBase

CDesignBase::~CDesignBase() {
    for (CDesignObjectBase* o : m_objects) delete o;
}

void CDesignBase::SetColor(uint32_t argb) {
    for (CDesignObjectBase* o : m_objects) o->SetColor(argb);
}
void CDesignBase::SetColors(uint32_t a0, uint32_t a1, uint32_t a2, uint32_t a3) {
    for (CDesignObjectBase* o : m_objects) o->SetColors(a0, a1, a2, a3);
}
void CDesignBase::MultiplyColor(uint32_t argb) {
    for (CDesignObjectBase* o : m_objects) o->MultiplyColor(argb);
}

bool CDesignBase::Load(const char* path) {
    if (!path) return false;
    FileImage file;
    if (!ReadWholeFile(file, path)) {
        m_error = std::string("cannot open layout ") + path;
        std::fprintf(stderr, "%s\n", m_error.c_str());
        return false;
    }
    std::string folder;
    SplitPath(path, &folder, nullptr);
    return LoadFromMemory(reinterpret_cast<const uint8_t*>(file.data.get()), file.size, folder);
}

bool CDesignBase::LoadFromMemory(const uint8_t* data, size_t size, const std::string& folder) {
    DesignFileData file;
    if (!ParseDesignFile(data, size, &file, &m_error)) {
        std::fprintf(stderr, "%s\n", m_error.c_str());
        return false;
    }
    m_error.clear();

    // This file's textures, by image index.
    std::vector<ManagedHandle> textures;
    textures.reserve(file.images.size());
    for (const DesignImageRecord& image : file.images) {
        std::string name = folder + image.name;
        int32_t w = 0, h = 0;
        textures.push_back(g_textureManager.LoadFromFile(name.c_str(), &w, &h));
    }
    m_textures.insert(m_textures.end(), textures.begin(), textures.end());

    for (const DesignObjectRecord& r : file.objects) {
        // An index past the image list gives no texture and no rectangle.
        bool known = r.type != 1 && r.image < file.images.size();
        ManagedHandle texture = known ? textures[r.image] : 0;
        DesignImageRecord rect = known ? file.images[r.image] : DesignImageRecord{};
        float rx = static_cast<float>(rect.x), ry = static_cast<float>(rect.y);
        float rw = static_cast<float>(rect.width), rh = static_cast<float>(rect.height);

        CDesignObjectBase* object = nullptr;
        switch (r.type) {
            case 0: {
                auto* s = new CDesignSprite;
                // The centre is the negated origin: drawn at (px, py) the
                // rectangle shows where it lies in the image, moved by (px, py).
                s->m_sprite.SetupCentred(texture, rx, ry, rw, rh, -rx, -ry);
                if (r.flags & 1) s->m_sprite.m_scaleX = -1.0f;
                object = s;
                break;
            }
            case 2:
            case 3:
            case 4:
            case 5: {
                auto* g = new CDesignGage;
                g->m_gage.SetupGauge(texture, rw, rh, r.type - 2);
                if (r.flags & 1) g->m_gage.m_scaleX = -1.0f;
                object = g;
                break;
            }
            case 6: {
                auto* n = new CDesignNumber;
                CNumber& number = n->m_number;
                float cw = static_cast<float>(r.cellWidth), ch = static_cast<float>(r.cellHeight);
                number.m_sheet.SetupCentred(texture, 0.0f, 0.0f, cw, ch, 0.0f, 0.0f);
                number.m_advance = cw;
                number.m_spacing = static_cast<float>(r.spacing);
                number.m_scaleX = number.m_scaleY = 1.0f;
                // Counts past the int range read as "as many as needed" / none.
                number.m_cellsPerRow =
                    r.cellsPerRow > INT32_MAX ? 0 : static_cast<int32_t>(r.cellsPerRow);
                number.m_digitCount =
                    r.digitCount > INT32_MAX ? 0 : static_cast<int32_t>(r.digitCount);
                number.m_decimals = r.decimals > INT32_MAX ? 0 : static_cast<int32_t>(r.decimals);
                number.m_showPlus = 0;
                object = n;
                break;
            }
            default: object = new CDesignObjectBase; break;
        }
        object->m_x = static_cast<float>(r.x);
        object->m_y = static_cast<float>(r.y);
        object->m_offsetX = object->m_offsetY = 0.0f;
        object->m_visible = 1;
        if (r.id != 0) {
            m_ids.emplace(r.id, object);  // the first object of an id keeps it
            object->m_visible = 0;
        }
        m_objects.push_back(object);
    }
    m_cursor = 0;
    return true;
}

void CDesignBase::Clear() {
    for (CDesignObjectBase* o : m_objects) delete o;
    m_objects.clear();
    m_ids.clear();
    for (ManagedHandle h : m_textures)
        if (h != 0) g_textureManager.Release(h);
    m_textures.clear();
    m_cursor = 0;
}

CDesignObjectBase* CDesignBase::Find(uint32_t id) const {
    auto it = m_ids.find(id);
    return it == m_ids.end() ? nullptr : it->second;
}

template <class DrawOne>
void CDesignBase::DrawFromCursor(uint32_t id, bool stopAtId, DrawOne drawOne) {
    CDesignObjectBase* target = stopAtId ? Find(id) : nullptr;
    while (m_cursor < m_objects.size()) {
        CDesignObjectBase* o = m_objects[m_cursor++];
        drawOne(o);
        if (target && o == target) return;  // the rest waits for a later draw
    }
    m_cursor = 0;
}

void CDesignBase::Draw() {
    DrawFromCursor(0, false, [](CDesignObjectBase* o) { o->Draw(); });
}

void CDesignBase::DrawOffset(float x, float y) {
    DrawFromCursor(0, false, [x, y](CDesignObjectBase* o) { o->DrawOffset(x, y); });
}

void CDesignBase::DrawUpTo(uint32_t id) {
    DrawFromCursor(id, true, [](CDesignObjectBase* o) { o->Draw(); });
}

void CDesignBase::DrawOffsetUpTo(float x, float y, uint32_t id) {
    DrawFromCursor(id, true, [x, y](CDesignObjectBase* o) { o->DrawOffset(x, y); });
}
