// A per-frame hash of the later game's battle state, so that two runs of the
// same inputs can be compared frame by frame and the first difference found.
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
#include "common/battle/StateHashCore.h"
#include "engine/MathUtil.h"

namespace statehash {

// The later game's battle state of one update.
class StateHash : public HashCore<StateHash> {
public:
    using HashCore::HashCore;

    // The stage and the weather, every weather object included.
    StateHash& StageAndWeather(const StageManager* stages, WeatherManager* weather) {
        StageAndWeatherBases(g_currentStageId, g_weatherSpawnerWeather, g_weatherSpawnerFrame,
                             stages, weather);
        if (weather) {
            Effects(weather->effects);
            for (EffectObjectBase* base : weather->effects.Objects()) {
                const auto& o = *static_cast<const WeatherEffectObject*>(base);
                I32(o.fading).I32(o.spawnWeather).F32(o.workValue);
            }
        }
        return *this;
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
        WeatherWordsAndGround().Fighters(m);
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
};

}  // namespace statehash
