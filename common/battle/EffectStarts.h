// The battle-effect rules both games run alike: the placement an effect gets
// when it starts and the particles a hit spark, burst or flash scatters on
// its first update. E is a game's effect class; it makes EffectStarts its
// friend and has Spawn (id, count, layer), which creates an effect at its
// own place and facing. Every draw comes from the match generator in the
// order written here, so the order is part of the behaviour.
#pragma once

#include <cstdint>

#include "common/battle/Environment.h"
#include "engine/MathUtil.h"

// Colour byte masks of the fade rules (the colour word is 0xAARRGGBB).
enum : uint32_t {
    kColourBlue = 0x000000FFu,
    kColourGreen = 0x0000FF00u,
    kColourRed = 0x00FF0000u,
};

// The colour with n taken from each byte of the mask; a byte stops at 0
// rather than wrapping to white.
inline uint32_t DropColourBytes(uint32_t color, uint32_t byteMask, int32_t n) {
    // Written out byte by byte: with constant shifts each byte is a few
    // instructions (a fade runs this for most effects on every update).
    auto drop = [&](int shift) {
        if (!(byteMask & (0xFFu << shift))) return;
        int32_t value = static_cast<int32_t>((color >> shift) & 0xFFu) - n;
        if (value < 0) value = 0;
        color = (color & ~(0xFFu << shift)) | static_cast<uint32_t>(value) << shift;
    };
    drop(0);
    drop(8);
    drop(16);
    return color;
}

struct EffectStarts {
    // The generator's raw word modulo n.
    static float RawDraw(uint32_t n) {
        return static_cast<float>(static_cast<int32_t>(RandomUInt32() % n));
    }

    // The streak pair (102, 103), count times.
    template <class E>
    static void SpawnPairs(E& e, int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            e.Spawn(102, 1, 1);
            e.Spawn(103, 1, 1);
        }
    }

    // The start rule of the ids both games share; work1 and work2 are the
    // effect's two work values. False for an id without a shared rule.
    template <class E>
    static bool Start(E& e, int32_t id, float& work1, float& work2) {
        switch (id) {
            case 51: e.scaleX = e.scaleY = 2.0f; return true;
            case 53:
            case 54:
            case 64:
            case 65:
            case 66:
            case 67:
            case 68:
            case 69: e.rotationZ = RawDraw(360); return true;
            case 59: e.rotationZ = 90.0f; return true;
            case 62: e.scaleX = e.scaleY = 0.1f; return true;
            case 101:
                e.scaleX = e.scaleY = 0.1f + RawDraw(200) * 0.01f;
                e.speedX = RawDraw(60) - 30.0f;
                e.speedY = RawDraw(60) - 30.0f;
                return true;
            case 102:
            case 103: {
                e.scaleX = 2.0f + RawDraw(1400) * 0.01f;
                e.scaleY = 1.0f + RawDraw(300) * 0.01f;
                const float a = RawDraw(360);
                const float s = 5.0f + RawDraw(20);
                e.speedX = CosDeg(a) * s;
                e.speedY = SinDeg(a) * s;
                e.rotationZ = -a;
                return true;
            }
            case 125:
                // Follows the spin of its owner's action 214.
                if (e.owner && e.owner->actionId == 214) {
                    const int32_t sequence = e.owner->sequenceIndex;
                    if (sequence == 1 || sequence == 2)
                        e.rotationZ = e.owner->rotationZ;
                    else if (sequence == 3 || sequence == 4)
                        e.rotationZ = e.owner->rotationZ + 180.0f;
                }
                return true;
            case 135: e.rotationX = 80.0f; return true;
            case 136:
                e.scaleX = 0.5f + RandomFloat(15) * 0.1f;
                e.SetAlpha(0);
                e.scaleY = 1.0f + RandomFloat(10) * 0.1f;
                return true;
            case 140:
                work1 = 1.0f;
                e.rotationZ = RandomFloat(360);
                e.rotationX = RandomFloat(140) - 70.0f;
                e.rotationY = RandomFloat(140) - 70.0f;
                return true;
            case 142: work1 = 1.0f; return true;
            case 150:
            case 152:
            case 154: work1 = 0.0f; return true;
            case 151:
            case 153:
            case 155:
                e.SetAlpha(0);
                work1 = 0.0f;
                return true;
            case 160:
                e.rotationZ = RandomFloat(360);
                e.speedY = 6.0f + RandomFloat(30) * 0.1f;
                e.speedX = 10.0f + RandomFloat(50) * 0.1f;
                e.Spawn(162, 2, 1);
                e.Spawn(163, 2, 1);
                e.Spawn(164, 2, 1);
                e.Spawn(165, 1, 1);
                Environment::PlaySystemSe(58);
                return true;
            case 161:
                e.rotationZ = RandomFloat(360);
                e.speedY = 0.0f;
                return true;
            case 162:
            case 163:
            case 164:
                // work1: the fade step; work2: the spin.
                e.rotationZ = RandomFloat(360);
                e.scaleX = e.scaleY = 0.7f + RandomFloat(60) * 0.01f;
                work1 = 4.0f + RandomFloat(6);
                work2 = 7.0f - RandomFloat(14);
                e.speedY = 2.0f + RandomFloat(120) * 0.1f;
                e.speedX = 20.0f + RandomFloat(300) * 0.1f;
                return true;
            case 165:
            case 200:
            case 201: e.rotationZ = RandomFloat(360); return true;
            case 202:
                e.scaleX = e.scaleY = 0.5f + RandomFloat(100) * 0.01f;
                e.rotationZ = RandomFloat(360);
                return true;
            case 300:
            case 301:
            case 306:
            case 307:
            case 308:
            case 309:
                e.SetAlpha(0);
                e.rotationZ = 10.0f;
                return true;
            case 302:
            case 303: {
                e.rotationZ = 80.0f - RandomFloat(25);
                const float speed = id == 303 ? 50.0f : 60.0f;
                e.speedX = CosDeg(e.rotationZ) * speed;
                e.speedY = -SinDeg(e.rotationZ) * speed;
                return true;
            }
            case 304:
                e.SetAlpha(0);
                e.rotationZ = 30.0f + RandomFloat(15);
                return true;
            default: return false;
        }
    }

    // What a hit spark (1 .. 16, 38, 50 .. 52) or a burst or flash (53 .. 71)
    // does on its first update: its turn, its sound and the particles it
    // scatters. False for an id without such a rule.
    template <class E>
    static bool FirstUpdate(E& e, int32_t id) {
        switch (id) {
            case 1:
            case 5:
                e.rotationZ = RawDraw(360);
                e.Spawn(101, 4, 1);
                return true;
            case 2:
            case 6:
                e.rotationZ = RawDraw(360);
                e.Spawn(101, 6, 1);
                SpawnPairs(e, 3);
                return true;
            case 3:
                e.rotationZ = RawDraw(360);
                e.Spawn(100, 1, 1);
                e.Spawn(101, 8, 1);
                SpawnPairs(e, 6);
                return true;
            case 4:
                e.rotationZ = RawDraw(360);
                e.Spawn(104, 1, 1);
                e.Spawn(101, 10, 1);
                SpawnPairs(e, 6);
                return true;
            case 7:
                e.rotationZ = RawDraw(360);
                e.Spawn(100, 1, 1);
                e.Spawn(101, 8, 1);
                SpawnPairs(e, 3);
                return true;
            case 8:
                e.rotationZ = RawDraw(360);
                e.Spawn(100, 1, 1);
                e.Spawn(101, 10, 1);
                SpawnPairs(e, 5);
                return true;
            case 9:
            case 10:
            case 11:
            case 12: e.rotationZ = RawDraw(40) - 20.0f; return true;
            case 13:
                e.Spawn(105, 1, 1);
                e.rotationZ = RawDraw(360);
                e.Spawn(102, 4, 1);
                return true;
            case 14:
                e.rotationZ = RawDraw(360);
                e.Spawn(106, 1, 1);
                e.Spawn(102, 6, 1);
                return true;
            case 15:
            case 16:
            case 38: e.rotationZ = RawDraw(360); return true;
            case 50: e.Spawn(101, 4, 1); return true;
            case 51: e.Spawn(103, 4, 1); return true;
            case 52:
                Environment::PlaySystemSe(37);
                e.Spawn(101, 3, 1);
                return true;
            case 53:
                Environment::PlaySystemSe(38);
                e.Spawn(104, 1, 1);
                e.Spawn(101, 16, 1);
                SpawnPairs(e, 8);
                e.Spawn(200, 3, 1);
                e.Spawn(201, 6, 1);
                return true;
            case 54:
                Environment::PlaySystemSe(25);
                e.Spawn(104, 1, 1);
                e.Spawn(101, 8, 1);
                SpawnPairs(e, 4);
                return true;
            case 64:
            case 65:
            case 66:
            case 67:
            case 68:
                if (id == 64) Environment::PlaySystemSe(50);
                e.Spawn(104, 1, 1);
                e.Spawn(101, 16, 1);
                SpawnPairs(e, 8);
                return true;
            case 61: Environment::PlaySystemSe(43); return true;
            case 62:
                Environment::PlaySystemSe(45);
                e.Spawn(113, 1, 1);
                return true;
            case 63:
                Environment::PlaySystemSe(43);
                e.Spawn(60, 1, -1);
                return true;
            case 69: Environment::PlaySystemSe(35); return true;
            case 70: Environment::PlaySystemSe(53); return true;
            case 71: Environment::PlaySystemSe(54); return true;
            default: return false;
        }
    }
};
