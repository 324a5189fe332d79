// The game-neutral part of a per-update battle state hash: the FNV-1a
// accumulator with optional named field records, the shared object and
// effect-manager shapes, the stage and weather bases, and the comparisons of
// two runs. Each game's hash adds its own fighters and battle manager.
// Floats are hashed by their bit patterns: a rounding difference counts.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/battle/AnimationObject.h"
#include "common/battle/EffectManager.h"
#include "common/battle/Environment.h"
#include "common/battle/StageManagerBase.h"
#include "common/battle/WeatherManagerBase.h"
#include "engine/MathUtil.h"

namespace statehash {

// One hashed value with the name of the field it came from.
struct Field {
    std::string name;
    uint32_t value;
};

// Self is the game's hash class, so that chained calls keep its own steps.
template <class Self>
class HashCore {
public:
    // With a list, every value is also recorded under the current name, so
    // that two runs can be compared field by field.
    explicit HashCore(std::vector<Field>* fields = nullptr) : fields_(fields) {}
    Self& Name(std::string name) {
        if (fields_) {
            name_ = std::move(name);
            count_ = 0;
        }
        return self();
    }
    Self& U32(uint32_t v) {
        if (fields_) fields_->push_back(Field{name_ + "#" + std::to_string(count_++), v});
        for (int i = 0; i < 4; ++i) {
            value_ ^= (v >> (8 * i)) & 0xFFu;
            value_ *= 0x100000001B3ull;  // FNV-1a
        }
        return self();
    }
    Self& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    Self& F32(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return U32(bits);
    }
    Self& U64(uint64_t v) {
        return U32(static_cast<uint32_t>(v)).U32(static_cast<uint32_t>(v >> 32));
    }
    // Identity, placement, motion, look and animation of one object.
    Self& Object(const AnimationObject& o) {
        I32(o.actionId).I32(o.sequenceIndex).I32(o.frameIndex).I32(o.frameTimer).I32(o.actionTicks);
        F32(o.x).F32(o.y).F32(o.speedX).F32(o.speedY).I32(o.facing);
        F32(o.scaleX).F32(o.scaleY).F32(o.rotationX).F32(o.rotationY).F32(o.rotationZ);
        return U32(o.color);
    }
    // Every live object of an effect manager in list order, with its layer
    // and alive flag.
    template <class T>
    Self& Effects(CEffectManager<T>& manager) {
        U32(static_cast<uint32_t>(manager.Objects().size()));
        for (EffectObjectBase* base : manager.Objects()) {
            const T& o = *static_cast<const T*>(base);
            Object(o).I32(o.layer).I32(o.alive);
        }
        return self();
    }
    // The weather words every battle reads, then the ground's heights.
    Self& WeatherWordsAndGround() {
        Name("weather").I32(g_displayedWeather).I32(g_forecastWeather).I32(g_activeWeather);
        Name("ground");
        for (float h : g_groundHeights) F32(h);
        return self();
    }
    // Both fighters of a battle, each by the game's own Fighter step.
    template <class Manager>
    Self& Fighters(const Manager& m) {
        for (int s = 0; s < 2; ++s) {
            Name("fighter" + std::to_string(s));
            if (m.fighters[s]) self().Fighter(*m.fighters[s]);
        }
        return self();
    }
    // The stage and the weather as the battle's rules see them: the stage
    // id, the spawner, the sky, the tint, the overlay and the count of sky
    // layers with their alphas; the game's hash goes on with the weather's
    // objects. The backgrounds themselves are left out: a queued stage load
    // finishes whenever its thread does, and nothing of the battle reads
    // them.
    Self& StageAndWeatherBases(uint32_t stageId, int32_t spawnerKind, uint32_t spawnerFrame,
                               const StageManagerBase* stages, const WeatherManagerBase* weather) {
        U32(stageId).I32(spawnerKind).U32(spawnerFrame);
        if (stages) {
            U32(stages->overlayLevel).I32(stages->overlayRequest).U32(stages->frameCounter);
            F32(stages->tintR).F32(stages->tintG).F32(stages->tintB);
            F32(stages->stageOffsetX).F32(stages->stageOffsetY);
        }
        if (weather) {
            I32(weather->currentWeather).U32(weather->currentSky);
            F32(weather->targetTintR).F32(weather->targetTintG).F32(weather->targetTintB);
            U32(static_cast<uint32_t>(weather->layers.size()));
            for (const WeatherManagerBase::SkyLayer& l : weather->layers) U32(l.alpha);
        }
        return self();
    }

    uint64_t Value() const { return value_; }

private:
    Self& self() { return static_cast<Self&>(*this); }

    uint64_t value_ = 0xCBF29CE484222325ull;
    std::vector<Field>* fields_ = nullptr;
    std::string name_;
    uint32_t count_ = 0;
};

// The name of the first field whose value differs ("" when none does).
inline std::string FirstDifferentField(const std::vector<Field>& a, const std::vector<Field>& b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i)
        if (a[i].value != b[i].value || a[i].name != b[i].name) return a[i].name;
    return a.size() == b.size() ? std::string() : "(field count)";
}

// The index of the first frame whose hashes differ, or -1.
inline int FirstDifference(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<int>(i);
    return a.size() == b.size() ? -1 : static_cast<int>(n);
}

}  // namespace statehash
