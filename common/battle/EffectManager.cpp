#include "common/battle/EffectManager.h"

#include <cstdio>

#include "engine/FileAccess.h"
#include "engine/Resource.h"

// ---- Navigation -------------------------------------------------------------

PatternData* EffectAnimationObject::Playable(PatternData* sequence) const {
    return sequence && !sequence->frames.empty() ? sequence : BlankEffectSequence();
}

void EffectAnimationObject::ApplyFrame() {
    currentSequence = Playable(currentSequence);
    std::vector<FrameData>& frames = currentSequence->frames;
    // An index past the sequence (SetFrame from object code) shows the blank
    // frame rather than reading past the vector.
    FrameData& frame = frameIndex >= 0 && static_cast<size_t>(frameIndex) < frames.size()
                           ? frames[static_cast<size_t>(frameIndex)]
                           : BlankEffectSequence()->frames[0];
    currentFrame = &frame;
    frameTimer = 0;
    frameDuration = frame.duration;
    ApplyFrameToSprite();
}

void EffectAnimationObject::SetFrame(int32_t n) {
    frameIndex = static_cast<int16_t>(n);
    ApplyFrame();
}

bool EffectAnimationObject::NextFrame() {
    const int32_t count = frameCount > 0 ? frameCount : 1;
    frameIndex = static_cast<int16_t>((frameIndex + 1) % count);
    ApplyFrame();
    return frameIndex == 0 && currentSequence->loop == 0;
}

void EffectAnimationObject::PreviousFrame() {
    const int32_t count = frameCount > 0 ? frameCount : 1;
    frameIndex = static_cast<int16_t>((frameIndex + count - 1) % count);
    ApplyFrame();
}

bool EffectAnimationObject::NextSequence() {
    currentSequence = Playable(currentSequence);
    if (currentSequence->next) {
        ++sequenceIndex;
        actionTicks = 0;
        currentSequence = Playable(currentSequence->next);
    }
    frameCount = static_cast<int16_t>(currentSequence->frames.size());
    SetFrame(0);
    if (currentSequence->previous) return false;
    sequenceIndex = 0;
    actionTicks = 0;
    return true;
}

void EffectAnimationObject::PreviousSequence() {
    currentSequence = Playable(currentSequence);
    if (currentSequence->previous) {
        --sequenceIndex;
        actionTicks = 0;
        currentSequence = Playable(currentSequence->previous);
    }
    frameCount = static_cast<int16_t>(currentSequence->frames.size());
    SetFrame(0);
}

void EffectAnimationObject::SelectSequence(int32_t n) {
    PatternData* first = sequenceMap ? FindSequence(*sequenceMap, actionId) : BlankEffectSequence();
    sequenceIndex = static_cast<int16_t>(n);
    actionTicks = 0;
    PatternData* sequence = first;
    for (int32_t i = SequencePlaceInRing(first, n); i > 0 && sequence->next; --i)
        sequence = sequence->next;
    currentSequence = Playable(sequence);
    frameCount = static_cast<int16_t>(currentSequence->frames.size());
    SetFrame(0);
}

void EffectAnimationObject::RestartSequence() {
    sequenceIndex = 0;
    actionTicks = 0;
    currentSequence =
        Playable(sequenceMap ? FindSequence(*sequenceMap, actionId) : BlankEffectSequence());
    frameCount = static_cast<int16_t>(currentSequence->frames.size());
    SetFrame(0);
}

// ---- Loading ----------------------------------------------------------------

bool LoadEffectPatternBytes(const uint8_t* data, size_t size, const std::string& folder,
                            const PatternImageLoader& loadImage, TextureList& textures,
                            EffectSequenceMap& map, EffectSequenceQueue& queue, std::string* error,
                            PatternFormat format) {
    PatternFileHeader header;
    if (!ReadPatternHeader(data, size, &header, error, format)) return false;
    textures.assign(header.imageNames.size(), 0);
    for (size_t i = 0; i < header.imageNames.size(); ++i) {
        if (loadImage) textures[i] = loadImage(folder + header.imageNames[i]);
    }
    PatternRecordsResult result = ReadEffectPatternRecords(data, size, header, map, queue);
    if (!result.complete && error) *error = result.error;
    return result.complete;
}

void ReadEffectPatternFile(const char* path, TextureList& textures, EffectSequenceMap& map,
                           EffectSequenceQueue& queue, PatternFormat format) {
    FileImage file;
    if (!path || !ReadWholeFile(file, path) || file.size == 0) return;
    std::string folder;
    SplitPath(path, &folder, nullptr);
    std::string error;
    if (!LoadEffectPatternBytes(reinterpret_cast<const uint8_t*>(file.data.get()), file.size,
                                folder, LoadPatternTexture, textures, map, queue, &error, format))
        std::fprintf(stderr, "pattern %s: %s\n", path, error.c_str());
}
