// Effect managers: one effect-variant pattern file's images and sequences,
// and a pool of effect objects created by action id, updated once per tick,
// swept when they end and drawn layer by layer. Battle, weather, HUD and
// select-screen effects each have their own manager.
#pragma once

#include <cstdint>
#include <string>

#include "common/battle/AnimationObject.h"
#include "common/battle/ObjectManager.h"
#include "common/battle/Pattern.h"

// The base the managers' live lists hold; no data of its own.
class EffectObjectBase {};

// What every effect object class shares: the link to its manager's
// sequences, its owner and layer, and the navigation through the action's
// sequence chain and frames.
class EffectAnimationObject : public EffectObjectBase, public CObjectBase, public AnimationObject {
public:
    void SelectSequence(int32_t n) override;
    void RestartSequence() override;
    bool NextSequence() override;
    void PreviousSequence() override;
    void SetFrame(int32_t n) override;
    bool NextFrame() override;
    void PreviousFrame() override;
    // Per class: the state set up after position, facing and layer.
    virtual void StartAction() = 0;

    // Enters frame frameIndex of the current sequence.
    void ApplyFrame();

    // Set by the manager at creation; the pool leaves them null.
    const EffectSequenceMap* sequenceMap = nullptr;
    AnimationObject* owner = nullptr;  // none for HUD, weather and manager effects
    PatternData* currentSequence = nullptr;
    int8_t layer = 0;

private:
    // The current sequence; the blank sequence when the action's id is not
    // in the map or the sequence has no frames.
    PatternData* Playable(PatternData* sequence) const;
};

class IEffectManager {
public:
    virtual ~IEffectManager() = default;
    virtual void Load(const char* path, int32_t preallocate) = 0;
    virtual void Release() = 0;
    virtual EffectObjectBase* CreateObject(int32_t action, float x, float y, int8_t facing,
                                           int8_t layer, AnimationObject* owner) = 0;
    virtual void Clear() = 0;
    virtual void Update() = 0;
    virtual void Draw(int8_t layer) = 0;
    virtual void Reserved() = 0;
    virtual void ForgetOwner(const AnimationObject* owner) = 0;
};

// Reads an effect-variant pattern file into the texture list (replaced by N
// fresh entries, the old ones dropped unreleased), the queue and the map.
// Images come from the file's folder through loadImage (0 when one fails).
// False with a reason for a file that cannot be used; a damaged record list
// keeps the sequences completed before the damage.
bool LoadEffectPatternBytes(const uint8_t* data, size_t size, const std::string& folder,
                            const PatternImageLoader& loadImage, TextureList& textures,
                            EffectSequenceMap& map, EffectSequenceQueue& queue, std::string* error,
                            PatternFormat format = PatternFormat::Later);
// The same through the resource files and the texture manager; a file that
// cannot be opened changes nothing.
void ReadEffectPatternFile(const char* path, TextureList& textures, EffectSequenceMap& map,
                           EffectSequenceQueue& queue, PatternFormat format = PatternFormat::Later);

template <class T>
class CEffectManager : public IEffectManager, public TObjectManagerBase<T, EffectObjectBase> {
    using Pool = TObjectManagerBase<T, EffectObjectBase>;

public:
    // The format of the pattern files that Load reads.
    explicit CEffectManager(PatternFormat format = PatternFormat::Later) : format_(format) {}
    // Textures are the owner's to release (Release) before destruction.
    ~CEffectManager() override {
        map_.clear();
        queue_.clear();
        Pool::Clear();
    }

    void Load(const char* path, int32_t preallocate) override {
        ReadPatternFile(path);
        if (preallocate > 0) Pool::Preallocate(static_cast<size_t>(preallocate));
    }

    // False until a pattern file gave sequences.
    bool HasSequences() const { return !map_.empty(); }

    // Sequences stay; a later Load adds to them.
    void Release() override {
        Pool::Clear();
        ReleasePatternTextures(textures_, 0);
        textures_.clear();
    }

    T* CreateObject(int32_t action, float x, float y, int8_t facing, int8_t layer,
                    AnimationObject* owner) override {
        T* object = Pool::AllocateObject();
        object->owner = owner;
        object->textures = &textures_;
        object->sequenceMap = &map_;
        object->SetAction(action);
        object->x = x;
        object->y = y;
        object->facing = facing;
        object->layer = layer;
        object->StartAction();
        return object;
    }

    void Clear() override { Pool::Clear(); }
    void Update() override { Pool::CallEachAndSweep(&T::Update); }
    void Draw(int8_t layer) override {
        for (EffectObjectBase* base : Pool::Objects()) {
            T* object = static_cast<T*>(base);
            if (object->layer == layer) object->Draw();
        }
    }
    void Reserved() override {}
    void ForgetOwner(const AnimationObject* owner) override {
        for (EffectObjectBase* base : Pool::Objects()) {
            T* object = static_cast<T*>(base);
            if (object->owner == owner) object->owner = nullptr;
        }
    }

    void ReadPatternFile(const char* path) {
        ReadEffectPatternFile(path, textures_, map_, queue_, format_);
    }

    const TextureList& Textures() const { return textures_; }
    TextureList& Textures() { return textures_; }
    const EffectSequenceMap& Sequences() const { return map_; }
    EffectSequenceMap& Sequences() { return map_; }
    EffectSequenceQueue& SequenceQueue() { return queue_; }

private:
    PatternFormat format_;
    TextureList textures_;
    EffectSequenceQueue queue_;
    EffectSequenceMap map_;
};
