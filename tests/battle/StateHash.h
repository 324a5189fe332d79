// A per-frame hash of battle object state, so that two runs of the same
// inputs can be compared frame by frame and the first difference found.
// Floats are hashed by their bit patterns: a rounding difference counts.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "battle/BattleEffect.h"
#include "battle/BattleManager.h"
#include "battle/Character.h"
#include "battle/CharacterObject.h"
#include "battle/Hud.h"
#include "battle/StageManager.h"
#include "battle/Weather.h"
#include "common/battle/AnimationObject.h"
#include "common/battle/EffectManager.h"
#include "engine/MathUtil.h"

namespace statehash {

// One hashed value with the name of the field it came from.
struct Field {
    std::string name;
    uint32_t value;
};

class StateHash {
public:
    // With a list, every value is also recorded under the current name, so
    // that two runs can be compared field by field.
    explicit StateHash(std::vector<Field>* fields = nullptr) : fields_(fields) {}
    StateHash& Name(std::string name) {
        if (fields_) {
            name_ = std::move(name);
            count_ = 0;
        }
        return *this;
    }
    StateHash& U32(uint32_t v) {
        if (fields_) fields_->push_back(Field{name_ + "#" + std::to_string(count_++), v});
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
    StateHash& U64(uint64_t v) {
        return U32(static_cast<uint32_t>(v)).U32(static_cast<uint32_t>(v >> 32));
    }

    // Physics, animation and combat fields of an attack object.
    StateHash& Attack(const AttackObject& o) {
        Object(o);
        F32(o.accelerationX).F32(o.gravity).I32(o.health).I32(o.maxHealth).I32(o.damageTally);
        I32(o.contactState).I32(o.remainingHits).I32(o.hitStop).F32(o.absorbPush);
        U32(o.reflectionCount).I32(o.counterHitCharges).F32(o.knockBackX).F32(o.knockBackY);
        return *this;
    }
    // Everything of a fighter the battle's rules read or write.
    StateHash& Fighter(const Character& f) {
        Attack(f);
        I32(f.characterId).U32(f.side).I32(f.comboStartHealth).U32(f.keepMomentum);
        U32(f.airActionCount).U32(f.airActionCount2).I32(f.spirit).I32(f.spiritLimit);
        I32(f.spiritDelay).I32(f.orbRecoveryTimer).I32(f.pendingTimeStop).I32(f.timeStop);
        I32(f.guardLock).U32(f.meleeHit).U32(f.comboFlags).F32(f.comboRate).I32(f.comboHits);
        I32(f.comboDamage).I32(f.comboLimitShown).U32(f.recoveryDelay).I32(f.staggerCounter);
        I32(f.limit).I32(f.absorbTimer).I32(f.protectionTimer).U32(f.floating);
        I32(f.strikeInvulnerability).I32(f.throwInvulnerability).I32(f.projectileInvulnerability);
        I32(f.grazeTimer).I32(f.weatherImmunity).I32(f.healthRegenTimer).I32(f.weather);
        F32(f.attackFactor).F32(f.defenceFactor).F32(f.armourFactor).F32(f.cardGaugeFactor);
        F32(f.drainFactor).F32(f.cardDrainFactor).F32(f.reflectDamageFactor);
        F32(f.horizontalSpeedFactor).F32(f.verticalSpeedFactor).F32(f.moveSpeedFactor);
        U32(f.roundWins).U32(f.down).U32(f.wasDown).U32(f.lost).U32(f.ready);
        I32(f.cardGauge).I32(f.handCount).I32(f.spellBackgroundTimer);
        F32(f.pushSpeed).F32(f.carrySpeed).I32(f.stickX).I32(f.stickY);
        for (int32_t b : f.buttons) I32(b);
        U32(f.commandBits).U32(f.specialCommandBits).I32(f.grazeCount).U32(f.controlMode);
        U32(static_cast<uint32_t>(f.inputHistory.size()));
        if (f.objectManager) {
            const auto& list = const_cast<Character&>(f).objectManager->GetObjectList();
            U32(static_cast<uint32_t>(list.size()));
            for (CharacterObject* o : list) Attack(*o).I32(o->alive);
        }
        return *this;
    }
    // The whole battle of one update: generator, counters, weather words,
    // ground, both fighters with their objects, battle and HUD effects, the
    // stage and the weather.
    StateHash& Battle(const CBattleManagerBase& m) {
        Name("random").U64(RandomStateDigest());
        Name("manager").I32(m.state).U32(m.stateFrame).I32(m.roundStartFlag).I32(m.result);
        Name("counters").U32(g_battleFrame).I32(g_weatherTimer);
        I32(g_rightWallOwner).I32(g_leftWallOwner);
        Name("weather").I32(g_displayedWeather).I32(g_forecastWeather).I32(g_activeWeather);
        Name("ground");
        for (float h : g_groundHeights) F32(h);
        for (int s = 0; s < 2; ++s) {
            Name("fighter" + std::to_string(s));
            if (m.fighters[s]) Fighter(*m.fighters[s]);
        }
        Name("effects");
        if (g_effectManager) Effects(*g_effectManager);
        Name("hud");
        if (g_hud) {
            Effects(g_hud->effects).U32(g_hud->frameCounter).I32(g_hud->slideOut);
            for (const ComboDisplay& c : g_hud->combo) I32(c.displayTimer).I32(c.slideTimer);
        }
        Name("stage");
        return StageAndWeather(g_stageManager, g_weatherManager);
    }

    uint64_t Value() const { return value_; }

private:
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
