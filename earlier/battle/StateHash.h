// A per-update hash of the earlier game's battle state, so that two runs of
// the same inputs can be compared update by update and the first difference
// found.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "common/battle/BattleCamera.h"
#include "common/battle/Environment.h"
#include "common/battle/StateHashCore.h"
#include "earlier/battle/BattleEffect.h"
#include "earlier/battle/BattleManagerBase.h"
#include "earlier/battle/Character.h"
#include "earlier/battle/CharacterObject.h"
#include "earlier/battle/Hud.h"
#include "earlier/battle/ICharacterObjectManager.h"
#include "earlier/battle/StageManager.h"
#include "earlier/battle/Weather.h"
#include "earlier/battle/WeatherEffect.h"
#include "engine/MathUtil.h"

namespace statehash {

class DornaStateHash : public HashCore<DornaStateHash> {
public:
    using HashCore::HashCore;

    // Physics, animation and combat fields of an attack object.
    DornaStateHash& Attack(const dorna::AttackObject& o) {
        Object(o);
        F32(o.accelerationX).F32(o.gravity).I32(o.health).I32(o.maxHealth).I32(o.hitCounter);
        I32(o.contactState).I32(o.remainingHits).I32(o.hitStop).U32(o.reflectionCount);
        I32(o.skillSlot).F32(o.knockBackX).F32(o.knockBackY);
        return *this;
    }
    // Everything of a fighter the battle's rules read or write, and its
    // objects in list order.
    DornaStateHash& Fighter(const dorna::Character& f) {
        Attack(f);
        I32(f.characterId).U32(f.side).I32(f.recoverableHealth).U32(f.keepMomentum);
        U32(f.airActions[0]).U32(f.airActions[1]).I32(f.spirit).I32(f.spiritCapacity);
        I32(f.spiritDelay).I32(f.orbRepair).I32(f.timeStopRequest).I32(f.timeStop);
        I32(f.guardDisabled).U32(f.wallPush).F32(f.comboDamageRate);
        I32(f.recoveryDelay).I32(f.limitCounter).I32(f.limitGrace);
        I32(f.meleeInvulnerable).I32(f.bulletInvulnerable).I32(f.throwInvulnerable);
        I32(f.grazeTimer).I32(f.flinchCounter).I32(f.weatherSuppression);
        I32(f.regenerationTimer).U32(f.weatherDrain).I32(f.weather);
        F32(f.attackFactor).F32(f.defenceFactor);
        for (float v : f.damageFactors) F32(v);
        F32(f.cardGainFactor).F32(f.weatherFactors[0]).F32(f.weatherFactors[1]);
        F32(f.horizontalMoveFactor).F32(f.verticalMoveFactor);
        for (uint8_t v : f.weatherFlags) U32(v);
        I32(f.roundWins).U32(f.lost).U32(f.ready).U32(f.autoGuard);
        I32(f.cardGauge).I32(f.handCount).U32(static_cast<uint32_t>(f.hand.size()));
        for (const dorna::HandCard& c : f.hand) U32(c.id);
        for (int8_t v : f.effectiveSkillLevels) I32(v);
        for (uint8_t v : f.skillLevels) U32(v);
        I32(f.phaseTimer).I32(f.spellBackgroundTimer).F32(f.pushVelocity);
        F32(f.opponentVelocity).I32(f.stickX).I32(f.stickY);
        for (int32_t b : f.buttons) I32(b);
        U32(f.commandBits).U32(f.xCommandBits).U32(f.controlMode);
        U32(static_cast<uint32_t>(f.inputHistory.size()));
        I32(f.comboHits).I32(f.comboDamage).I32(f.comboLimitShown).U32(f.comboFlags);
        I32(f.grazeCounter).I32(f.damageTaken).U32(f.down).U32(f.latchedDown);
        U32(f.meleeHit).U32(f.counterHitFlag).U32(f.guardBreakMode);
        if (f.objectManager) {
            const auto& list = const_cast<dorna::Character&>(f).objectManager->GetObjectList();
            U32(static_cast<uint32_t>(list.size()));
            for (dorna::CharacterObject* o : list) Attack(*o).I32(o->alive);
        }
        return *this;
    }
    // What the camera has settled on and where it is going.
    DornaStateHash& Camera(const BattleCamera& c) {
        F32(c.targetCentreX).F32(c.targetHeight).F32(c.targetScale);
        F32(c.viewOffsetX).F32(c.viewOffsetY).F32(c.scale).F32(c.centreX).F32(c.height);
        U32(c.centrePinned).U32(c.heightPinned).U32(c.scalePinned);
        F32(c.shakeX).F32(c.shakeY).F32(c.shakeAmplitude);
        return *this;
    }
    // The whole battle of one update: generator, counters, weather words,
    // ground, both fighters with their objects, battle and HUD effects, the
    // camera, the stage and the weather.
    DornaStateHash& Battle(const dorna::CBattleManagerBase& m) {
        Name("random").U64(RandomStateDigest());
        Name("manager").I32(m.state).U32(m.stateFrame).I32(m.roundStartFlag).I32(m.storedResult);
        Name("counters").U32(dorna::g_battleFrame).I32(dorna::g_weatherTimer);
        U32(dorna::g_rightWallPin).U32(dorna::g_leftWallPin);
        WeatherWordsAndGround().Fighters(m);
        Name("effects");
        if (dorna::g_effectManager) Effects(*dorna::g_effectManager);
        Name("hud");
        if (dorna::g_hud) {
            Effects(dorna::g_hud->effects).U32(dorna::g_hud->frameCounter);
            I32(dorna::g_hud->slideOut);
            for (const dorna::ComboDisplay& c : dorna::g_hud->combo)
                I32(c.displayTimer).I32(c.slideTimer);
        }
        Name("camera");
        Camera(g_battleCamera);
        Name("stage");
        StageAndWeatherBases(dorna::g_currentStageId, dorna::g_weatherSpawnKind,
                             dorna::g_weatherSpawnCounter, dorna::g_stageManager,
                             dorna::g_weatherManager);
        if (dorna::WeatherManager* w = dorna::g_weatherManager) {
            Effects(w->effects);
            for (EffectObjectBase* base : w->effects.Objects()) {
                const auto& o = *static_cast<const dorna::WeatherEffectObject*>(base);
                F32(o.workValue).F32(o.spare);
            }
        }
        return *this;
    }
};

}  // namespace statehash
