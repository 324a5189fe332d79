#include "tools/PatternFormat.h"

#include <stdexcept>

#include "tools/ByteWriter.h"

namespace tools {

namespace {

void PutBox(ByteWriter& out, const PatternBox& b) {
    out.I32(b.left).I32(b.top).I32(b.right).I32(b.bottom);
}

void WriteFrame(ByteWriter& out, const PatternFile& file, const PatternFrame& f) {
    out.I32(f.textureIndex);
    out.I16(f.sourceX);
    out.I16(f.sourceY);
    out.I16(f.sourceWidth);
    out.I16(f.sourceHeight);
    out.I16(f.pivotX);
    out.I16(f.pivotY);
    out.I16(f.duration);
    out.U8(f.renderType);
    if (f.renderType == 2) {
        out.I16(f.blend.code);
        out.U8(f.blend.alpha);
        out.U8(f.blend.red);
        out.U8(f.blend.green);
        out.U8(f.blend.blue);
        out.I16(f.blend.scaleX);
        if (!file.earlier && file.version >= 5) out.I16(f.blend.scaleY);
        out.I16(f.blend.rotationX);
        out.I16(f.blend.rotationY);
        out.I16(f.blend.rotationZ);
    }
    if (!file.characterVariant) return;

    for (int16_t v : f.attackValues) out.I16(v);
    out.I16(f.knockBackX);
    out.I16(f.knockBackY);
    out.I16(f.hitSound);
    out.I16(f.hitEffect);
    out.U16(f.hitLevelField);
    out.U8(f.ownerFlagBits);
    out.U32(f.frameFlags);
    out.U32(f.attackFlags);
    out.U8(f.pushBox ? 1 : 0);
    if (f.pushBox) PutBox(out, *f.pushBox);
    if (f.hurtBoxes.size() > 255 || f.attackBoxes.size() > 255)
        throw std::invalid_argument("pattern frame: more than 255 boxes of a kind");
    out.U8(static_cast<uint32_t>(f.hurtBoxes.size()));
    for (const PatternBox& b : f.hurtBoxes) PutBox(out, b);
    out.U8(static_cast<uint32_t>(f.attackBoxes.size()));
    for (const PatternAttackBox& a : f.attackBoxes) {
        PutBox(out, a.box);
        out.U8(a.edges ? 1 : 0);
        if (a.edges) {
            out.I32(a.edges->dx1);
            out.I32(a.edges->dy1);
            out.I32(a.edges->dx2);
            out.I32(a.edges->dy2);
        }
    }
    if (!file.earlier && file.version >= 4) {
        for (int32_t v : f.anchors) out.I32(v);
        for (int16_t v : f.extras) out.I16(v);
    }
}

}  // namespace

PatternRecord PatternRecord::Action(int32_t id, PatternSequence sequence) {
    PatternRecord r;
    r.id = id;
    r.sequence = std::move(sequence);
    return r;
}

PatternRecord PatternRecord::Continuation(PatternSequence sequence) {
    return Action(-2, std::move(sequence));
}

PatternRecord PatternRecord::Alias(int32_t aliasId, int32_t sourceId) {
    PatternRecord r;
    r.id = -1;
    r.aliasId = aliasId;
    r.sourceId = sourceId;
    return r;
}

std::vector<uint8_t> EncodePatternFile(const PatternFile& file) {
    if (file.images.size() > 32767)
        throw std::invalid_argument("pattern file: more than 32767 images");
    ByteWriter out;
    out.U8(file.version);
    out.I16(static_cast<int32_t>(file.images.size()));
    for (const std::string& name : file.images) {
        if (name.size() >= 128)
            throw std::invalid_argument("pattern file: image name of 128 bytes or more: " + name);
        size_t start = out.bytes.size();
        out.bytes.insert(out.bytes.end(), name.begin(), name.end());
        out.bytes.resize(start + 128, 0);
    }
    out.I32(static_cast<int32_t>(file.records.size()));
    for (const PatternRecord& r : file.records) {
        out.I32(r.id);
        if (r.id == -1) {
            out.I32(r.aliasId);
            out.I32(r.sourceId);
            continue;
        }
        const PatternSequence& s = r.sequence;
        if (s.frames.size() > 32767)
            throw std::invalid_argument("pattern sequence: more than 32767 frames");
        if (file.characterVariant && file.earlier) {
            out.I16(s.cancelLevel);
            out.I16(s.secondLevel);
        } else if (file.characterVariant) {
            out.I16(s.movementLock);
            out.I16(s.cancelLevel);
        }
        out.U8(s.loop);
        out.I32(static_cast<int32_t>(s.frames.size()));
        for (const PatternFrame& f : s.frames) WriteFrame(out, file, f);
    }
    return std::move(out.bytes);
}

PatternFrame CellFrame(int32_t textureIndex, int x, int y, int cell, int16_t duration) {
    PatternFrame f;
    f.textureIndex = textureIndex;
    f.sourceX = static_cast<int16_t>(x);
    f.sourceY = static_cast<int16_t>(y);
    f.sourceWidth = f.sourceHeight = static_cast<int16_t>(cell);
    f.pivotX = f.pivotY = static_cast<int16_t>(cell / 2);
    f.duration = duration;
    f.renderType = 1;
    return f;
}

}  // namespace tools
