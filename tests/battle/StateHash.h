// A per-frame hash of battle object state, so that two runs of the same
// inputs can be compared frame by frame and the first difference found.
// Floats are hashed by their bit patterns: a rounding difference counts.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "battle/AnimationObject.h"
#include "battle/EffectManager.h"
#include "battle/StageManager.h"
#include "battle/Weather.h"

namespace statehash {

class StateHash {
public:
    StateHash& U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            value_ ^= (v >> (8 * i)) & 0xFFu;
            value_ *= 0x100000001B3ull;  // FNV-1a
        }
        return *this;
    }
    StateHash& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    StateHash& F32(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return U32(bits);
    }
    // Identity, placement, motion, look and animation of one object.
    StateHash& Object(const AnimationObject& o) {
        I32(o.actionId).I32(o.sequenceIndex).I32(o.frameIndex).I32(o.frameTimer).I32(o.actionTicks);
        F32(o.x).F32(o.y).F32(o.speedX).F32(o.speedY).I32(o.facing);
        F32(o.scaleX).F32(o.scaleY).F32(o.rotationX).F32(o.rotationY).F32(o.rotationZ);
        return U32(o.color);
    }
    // Every live object of an effect manager in list order, with its layer
    // and alive flag.
    template <class T>
    StateHash& Effects(CEffectManager<T>& manager) {
        U32(static_cast<uint32_t>(manager.Objects().size()));
        for (EffectObjectBase* base : manager.Objects()) {
            const T& o = *static_cast<const T*>(base);
            Object(o).I32(o.layer).I32(o.alive);
        }
        return *this;
    }
    // The stage and the weather as the battle's rules see them: the stage
    // id, the spawner, the sky, the tint, the overlay and every weather
    // object. The backgrounds themselves are left out: a queued stage load
    // finishes whenever its thread does, and nothing of the battle reads
    // them.
    StateHash& StageAndWeather(const StageManager* stages, WeatherManager* weather) {
        U32(g_currentStageId).I32(g_weatherSpawnerWeather).U32(g_weatherSpawnerFrame);
        if (stages) {
            U32(stages->overlayLevel).I32(stages->overlayRequest).U32(stages->frameCounter);
            F32(stages->tintR).F32(stages->tintG).F32(stages->tintB);
            F32(stages->stageOffsetX).F32(stages->stageOffsetY);
        }
        if (weather) {
            I32(weather->currentWeather).U32(weather->currentSky);
            F32(weather->targetTintR).F32(weather->targetTintG).F32(weather->targetTintB);
            U32(static_cast<uint32_t>(weather->layers.size()));
            for (const WeatherManager::SkyLayer& l : weather->layers) U32(l.alpha);
            Effects(weather->effects);
            for (EffectObjectBase* base : weather->effects.Objects()) {
                const auto& o = *static_cast<const WeatherEffectObject*>(base);
                I32(o.fading).I32(o.spawnWeather).F32(o.spin);
            }
        }
        return *this;
    }
    uint64_t Value() const { return value_; }

private:
    uint64_t value_ = 0xCBF29CE484222325ull;
};

// The index of the first frame whose hashes differ, or -1.
inline int FirstDifference(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<int>(i);
    return a.size() == b.size() ? -1 : static_cast<int>(n);
}

}  // namespace statehash
