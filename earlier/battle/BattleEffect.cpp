#include "earlier/battle/BattleEffect.h"

#include <array>

#include "common/battle/Environment.h"
#include "common/battle/ObjectSeam.h"
#include "earlier/battle/Character.h"
#include "earlier/battle/EffectRules.h"
#include "earlier/battle/SpriteDraw.h"
#include "engine/MathUtil.h"

namespace dorna {

CEffectManager<EffectObject>* g_effectManager = nullptr;
BattleEffectHooks g_battleEffectHooks;

EffectObject* SpawnBattleEffect(int32_t id, float x, float y, int8_t facing, int8_t layer,
                                AnimationObject* owner) {
    if (!g_effectManager) return nullptr;
    return g_effectManager->CreateObject(id, x, y, facing, layer, owner);
}

void InstallBattleEffectServices() {
    g_objectSeam.spawnBattleEffect = [](int32_t id, float x, float y, int8_t facing, int8_t layer,
                                        AnimationObject* owner) -> ::EffectObject* {
        SpawnBattleEffect(id, x, y, facing, layer, owner);
        return nullptr;
    };
    g_battleEffectHooks.readOwnerLimit = [](const AnimationObject* owner) -> int32_t {
        const auto* fighter = dynamic_cast<const Character*>(owner);
        return fighter ? fighter->limitCounter : 0;
    };
}

float EffectObject::R(uint32_t n) { return RandomFloat(n); }

// ---- Helpers -----------------------------------------------------------------

// Inline, as Fade: the rules name their masks as constants, so each copy
// handles only the bytes its rule lowers.
inline void EffectObject::DropColour(uint32_t colourMask, int32_t n) {
    color = DropColourBytes(color, colourMask, n);
}

inline bool EffectObject::Fade(int32_t step, int32_t below, uint32_t colourMask) {
    const int32_t alpha = Alpha();
    if (alpha < below) {
        End();
        return true;
    }
    // A step larger than the alpha (a fade whose floor is below its step)
    // stops at 0 instead of wrapping to opaque.
    SetAlpha(static_cast<uint8_t>(alpha > step ? alpha - step : 0));
    DropColour(colourMask, step);
    return false;
}

void EffectObject::Spawn(int32_t id, int32_t count, int8_t spawnLayer) {
    for (int32_t i = 0; i < count; ++i) SpawnBattleEffect(id, x, y, facing, spawnLayer, this);
}

void EffectObject::DrawSprite() { DrawInColourMode(*this); }

// ---- Start ---------------------------------------------------------------------

void EffectObject::StartAction() {
    const int32_t id = actionId;
    if (id == 112) {
        scaleX = scaleY = 3.0f;
        rotationZ = R(360);
        return;
    }
    EffectStarts::Start(*this, id, workA, workB);
}

// ---- Per update ------------------------------------------------------------------

// The rules of the update that finds elapsed 0, before the every-update rule.
void EffectObject::FirstUpdate(int32_t id) {
    if (EffectStarts::FirstUpdate(*this, id)) return;
    switch (id) {
        case 115:
            rotationZ = EffectStarts::RawDraw(360);
            scaleX = scaleY = 2.0f;
            break;
        case 123: speedY = -10.0f; break;
        case 124: speedX = -10.0f; break;
        case 131:
        case 132:
        case 133:
        case 134: speedY = 20.0f; break;
        case 200:
        case 201: {
            // The speed is drawn before the angle.
            const float speed = id == 200 ? R(10) + 5.0f : R(8) + 4.0f;
            const float angle = -R(180);
            SetVelocityFromAngle(angle, speed);
            break;
        }
        case 202: SetVelocityFromAngle(-R(360), 1.0f); break;
        default: break;
    }
}

namespace {

// Which update rule an id runs; ids without one are never touched by Update.
// The range tests run once, at compile time, into a table indexed by id.
enum class UpdateRule : uint8_t {
    kNone,
    kSpark,
    kBurst,
    kSign,
    kSparkChild,
    kDebris,
    kOrb,
    kAdvance
};

constexpr int32_t kLastRuleId = 300;

constexpr bool HasRule(int32_t id) {
    return IdIn(id, 1, 16) || id == 38 || IdIn(id, 50, 54) || IdIn(id, 58, 71) ||
           IdIn(id, 100, 106) || id == 112 || id == 113 || id == 115 || IdIn(id, 123, 129) ||
           IdIn(id, 131, 137) || IdIn(id, 140, 142) || IdIn(id, 150, 155) || IdIn(id, 160, 165) ||
           IdIn(id, 200, 202) || id == kLastRuleId;
}

constexpr UpdateRule RuleFor(int32_t id) {
    if (!HasRule(id)) return UpdateRule::kNone;
    if (IdIn(id, 1, 16) || id == 38 || IdIn(id, 50, 52)) return UpdateRule::kSpark;
    if (IdIn(id, 53, 71) || IdIn(id, 100, 106) || id == 113) return UpdateRule::kBurst;
    if (id == 112 || id == 137 || id == 115 || IdIn(id, 131, 134) || id == 136)
        return UpdateRule::kSign;
    if (IdIn(id, 123, 129) || id == 135 || IdIn(id, 140, 142) || IdIn(id, 150, 155))
        return UpdateRule::kSparkChild;
    if (IdIn(id, 160, 165)) return UpdateRule::kDebris;
    if (IdIn(id, 200, 202)) return UpdateRule::kOrb;
    return UpdateRule::kAdvance;  // 300
}

constexpr auto kUpdateRules = [] {
    std::array<UpdateRule, kLastRuleId + 1> rules{};
    for (int32_t id = 0; id <= kLastRuleId; ++id) rules[static_cast<size_t>(id)] = RuleFor(id);
    return rules;
}();

UpdateRule UpdateRuleOf(int32_t id) {
    return IdIn(id, 0, kLastRuleId) ? kUpdateRules[static_cast<size_t>(id)] : UpdateRule::kNone;
}

}  // namespace

void EffectObject::Update() {
    const int32_t id = actionId;
    const UpdateRule rule = UpdateRuleOf(id);
    if (rule == UpdateRule::kNone) return;
    if (actionTicks == 0) FirstUpdate(id);

    bool noAdvance = false;
    switch (rule) {
        case UpdateRule::kSpark:
            if (id == 7 || id == 8) GrowUniform(0.1f);
            break;
        case UpdateRule::kBurst: noAdvance = UpdateBurst(id); break;
        case UpdateRule::kSign: noAdvance = UpdateSign(id); break;
        case UpdateRule::kSparkChild: noAdvance = UpdateSparkChild(id); break;
        case UpdateRule::kDebris: noAdvance = UpdateDebris(id); break;
        case UpdateRule::kOrb: noAdvance = UpdateOrb(id); break;
        case UpdateRule::kAdvance:
            // Advances only; the end of its sequence does not end it.
            AdvanceFrame();
            return;
        case UpdateRule::kNone: return;
    }
    if (!noAdvance) Advance();
}

// Sparks, bursts and rings that grow and fade.
bool EffectObject::UpdateBurst(int32_t id) {
    switch (id) {
        case 53:
            rotationZ += 5.0f;
            scaleX += 0.3f;
            scaleY += 0.3f;
            return Fade(10, 11, kColourRedGreen);
        case 54:
        case 64:
        case 65:
        case 66:
        case 67:
        case 68:
            scaleX += 0.3f;
            scaleY += 0.3f;
            return Fade(10, 11);
        case 58:
        case 59:
            GrowUniform(0.4f);
            Fade(20, 21);
            return false;
        case 60:
        case 106:
            GrowUniform(0.4f);
            Fade(20, 21, kColourRedGreen);
            return false;
        case 100:
            GrowUniform(0.5f);
            Fade(20, 21, kColourRedGreen);
            return false;
        case 104:
            GrowUniform(1.25f);
            Fade(20, 21, kColourRedGreen);
            return false;
        case 105:
            GrowUniform(0.15f);
            Fade(15, 16, kColourRedGreen);
            return false;
        case 61:
            scaleX += 0.3f;
            scaleY += 0.3f;
            return Fade(20, 21, kColourRedGreen);
        case 62:
            scaleX += 0.2f;
            scaleY += 0.2f;
            return Fade(25, 26, kColourRedGreen);
        case 63:
            scaleX += 0.1f;
            scaleY += 0.15f;
            return false;
        case 69:
        case 70:
            scaleX += 0.3f;
            scaleY += 0.3f;
            if (Fade(15, 16, kColourGreenBlue)) return true;
            rotationZ -= 25.0f;
            return false;
        case 71:
            if (frameIndex == 0) {
                scaleX *= 0.8f;
                scaleY = scaleX;
            } else if (frameIndex == 1) {
                GrowUniform(0.3f);
                rotationZ -= 25.0f;
                return Fade(15, 16, kColourBlue);
            }
            return false;
        case 101:
            speedY -= 1.0f;
            x += speedX;  // the facing is not applied
            y += speedY;
            // The draw is made only while it falls below the ground.
            if (speedY < 0.0f && y < 0.0f && EffectStarts::RawDraw(100) < 15.0f)
                speedY = -0.5f * speedY;
            if (Alpha() > 20) {
                SetAlpha(static_cast<uint8_t>(Alpha() - 20));
                DropColour(kColourRedGreen, 20);
                scaleX *= 0.8f;
                scaleY = scaleX;
                if (scaleX <= 0.0f) {
                    End();
                    return true;
                }
                return false;
            }
            End();
            return true;
        case 102:
        case 103:
            MoveAlongFacing();
            Fade(10, 11);
            scaleY *= 0.98f;
            scaleX += 0.05f;
            return false;
        case 113:
            scaleX += 0.4f;
            scaleY += 0.4f;
            return Fade(15, 16, kColourRedGreen);
        default: return false;
    }
}

// Flashes and rising sparks with a fade of their own.
bool EffectObject::UpdateSparkChild(int32_t id) {
    switch (id) {
        case 123:
            if (Fade(15, 15, kColourRedGreen)) return true;
            y += speedY;
            return false;
        case 124:
            if (Fade(15, 15, kColourRedGreen)) return true;
            x += static_cast<float>(facing) * speedX;
            return false;
        case 125: GrowUniform(0.2f); return Fade(25, 25, kColourRedGreen);
        case 135:
        case 142: GrowUniform(0.3f); return Fade(15, 15);
        case 140:
            scaleX += workA * 0.5f;
            workA *= 0.94f;
            scaleY = scaleX;
            return Fade(5, 5, kColourRedGreen);
        case 141:
            scaleX *= 0.85f;
            scaleY = scaleX;
            return Fade(15, 15, kColourRedGreen);
        case 150:
        case 152:
        case 154: GrowUniform(0.15f); return Fade(15, 15);
        case 151:
        case 153:
        case 155:
            if (workA == 0.0f) {
                const int32_t alpha = Alpha() + 15;
                if (alpha > 239) {
                    SetAlpha(255);
                    workA = 1.0f;
                } else {
                    SetAlpha(static_cast<uint8_t>(alpha));
                }
            } else if (Fade(15, 15)) {
                return true;
            }
            y += 10.0f;
            return false;
        default: return false;  // 126 .. 129: animation only
    }
}

// Signs that follow their owner, the held ring, the rising icons and the
// column of light.
bool EffectObject::UpdateSign(int32_t id) {
    const int32_t t = actionTicks;
    if (id == 112 || id == 137) {
        if (!owner) {
            End();
            return true;
        }
        x = owner->x;
        y = owner->y + 100.0f;
        rotationZ += id == 112 ? 1.0f : -1.0f;
        scaleX -= 0.3f;
        scaleY -= 0.3f;
        if (scaleX < 1.0f) scaleX = scaleY = 1.0f;
        if (frameIndex == 0) {
            const int32_t limit =
                g_battleEffectHooks.readOwnerLimit ? g_battleEffectHooks.readOwnerLimit(owner) : 0;
            // It holds while the fighter is past its combo limit and not
            // down for the count.
            if (limit >= 100 && owner->actionId != 99) return false;
            SetFrame(1);
            return true;
        }
        if (frameIndex == 1) return Fade(20, 21, kColourRedGreen);
        return false;
    }
    if (id == 115) {
        rotationZ += 2.0f;
        if (frameIndex == 41) return Fade(5, 5);
        return false;
    }
    if (id == 136) {
        scaleX -= 0.005f;
        scaleY += 0.02f;
        y += 15.0f;
        SetAlpha(AlphaFromWave(SinDegInt(t * 6) * 255.0f));
        if (t * 6 >= 180) {
            End();
            return true;
        }
        return false;
    }
    // 131 .. 134: rising icons.
    speedY -= 1.0f;
    if (speedY < 1.0f) speedY = 1.0f;
    scaleX += 0.1f;
    if (scaleX > 1.0f) scaleX = 1.0f;
    scaleY = scaleX;
    if (t >= 60 && Fade(15, 16)) return true;
    y += speedY;
    return false;
}

// The card-break burst (160), its trail (161), its shards (162 .. 164) and
// its flash (165).
bool EffectObject::UpdateDebris(int32_t id) {
    if (id == 160) {
        if (actionTicks >= 25 && Fade(15, 15)) return true;
        if (actionTicks % 6 == 0) Spawn(161, 1, -1);
        rotationZ += 6.0f;
        speedY -= 0.3f;
        speedX *= 0.96f;
        BounceOffGround();
        MoveAlongFacing();
        return false;
    }
    if (id == 161) {
        if (Fade(15, 15)) return true;
        speedY -= 0.005f;
        y += speedY;
        return false;
    }
    if (id == 165) {
        if (Fade(15, 15)) return true;
        rotationZ -= 15.0f;
        GrowUniform(0.3f);
        return false;
    }
    // 162 .. 164: the fade step is work A, as an integer.
    const int32_t step = static_cast<int32_t>(workA);
    if (Fade(step, step)) return true;
    rotationZ += workB;
    speedY -= 0.3f;
    speedX *= 0.92f;
    BounceOffGround();
    MoveAlongFacing();
    return false;
}

void EffectObject::OrbEnds(int32_t id) {
    const int32_t step = id == 200 ? 40 : 5;
    if (int16_t* timer = g_battleEffectHooks.weatherTimer) {
        if (g_activeWeather == kWeatherIdNone)
            *timer = static_cast<int16_t>(*timer >= 999 - step ? 999 : *timer + step);
        else
            *timer = static_cast<int16_t>(*timer > step ? *timer - step : 1);
    }
    PlaySystemSe(26);
}

// The weather orbs (200, 201) and the sparkle they shed (202).
bool EffectObject::UpdateOrb(int32_t id) {
    if (id == 202) {
        speedY -= 0.05f;
        if (scaleX > 0.0f) {
            scaleX -= 0.01f;
            scaleY -= 0.01f;
        }
        if (Alpha() < 15) {
            End();
            return true;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() - 15));
        DropColour(kColourGreenBlue, 10);
        MoveAlongFacing();
        return false;
    }
    const bool big = id == 200;
    rotationZ += big ? 6.0f : -12.0f;
    speedY -= big ? 0.5f : 0.25f;
    if (R(100) < (big ? 20.0f : 10.0f)) Spawn(202);
    if (speedY < 0.0f && y < 0.0f) {
        if (R(100) < 20.0f) speedY = -0.5f * speedY;
        actionTicks = 60;
    }
    if (actionTicks > 60) {
        if (Alpha() < 15) {
            End();
            OrbEnds(id);
            return true;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() - 15));
    }
    MoveAlongFacing();
    return false;
}

}  // namespace dorna
