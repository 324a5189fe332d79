// One battle update of two fighters of one class under computer control,
// each with its field of objects refilled before the update: the input, the
// status, action, movement-and-decision and object passes and the settling
// passes. Every dorna fighter's benchmark runs this loop on its own
// synthetic pattern and object field.
#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "earlier/battle/CharacterPattern.h"
#include "earlier/battle/ICharacterObjectManager.h"
#include "earlier/battle/Seams.h"
#include "engine/MathUtil.h"
#include "tests/earlier/TestFighter.h"

namespace dornabench {

// The angle the n-th object of a refill starts at.
inline float FieldAngle(int n) { return static_cast<float>(n * 7 % 360); }

// Tops the fighter's field up to 64 objects: the n-th spawn is ids[n % N],
// spread over the stage, with the parameters `params(n)` returns (an
// std::array, every value of which the object reads). At most 257 spawns,
// so an id that ends at once cannot hold the loop.
template <class Fighter, size_t N, class Params>
void RefillField(Fighter& f, const int16_t (&ids)[N], Params params) {
    int n = 0;
    while (f.objectManager->GetObjectList().size() < 64) {
        const auto values = params(n);
        f.SpawnObject(ids[n % static_cast<int>(N)], 200.0f + 13.0f * static_cast<float>(n % 64),
                      100.0f + 5.0f * static_cast<float>(n % 40), f.facing, 1, values.data(),
                      static_cast<int>(values.size()));
        if (++n > 256) break;
    }
}

// A synthetic pattern's frames carry no flags, so a fighter that asks its
// frame whether an attack or a move may start (the shared decision does)
// starts none: the computer's jump plans wait for a take-off that never
// comes and both stand still. Its neutral actions (standing, crouching,
// walking) open to attacks and movement, as the game's patterns do.
inline void OpenNeutralFrames(const dorna::SequenceMap& map) {
    for (int16_t id = 0; id <= 5; ++id) {
        const auto it = map.find(id);
        if (it == map.end()) continue;
        dorna::CharacterPatternData* s = it->second;
        do {
            for (auto& frame : s->frames)
                frame.frameFlags |= dorna::kFrameAttacksOpen | dorna::kFrameMovementOpen;
            s = s->next;
        } while (s && s != it->second);
    }
}

// `make(side, nullptr)` builds a fighter; `refill(fighter)` tops up its
// objects.
template <class Fighter, class Make, class Refill>
void RunTwoComputerFighters(benchmark::State& state, Make make, Refill refill) {
    dornatest::WorldRecorder world;
    const int32_t savedLevel = dorna::g_difficulty;
    dorna::g_difficulty = 2;
    SeedRandom(5);
    {
        auto a = make(0, nullptr), b = make(1, nullptr);
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
        a->x = 480.0f;
        b->x = 800.0f;
        b->facing = -1;
        const std::initializer_list<Fighter*> both = {a.get(), b.get()};
        for (Fighter* f : both) {
            f->controlMode = dorna::kControlComputer;
            OpenNeutralFrames(*f->sequenceMap);
        }
        double objects = 0.0, moved = 0.0, attacking = 0.0;
        for (auto _ : state) {
            for (Fighter* f : both) {
                f->maxHealth = f->health = 10000;
                f->spirit = 1000;
                refill(*f);
                f->UpdateInput();
            }
            for (Fighter* f : both) f->UpdateStatus();
            for (Fighter* f : both) f->objectManager->UpdateStatus();
            for (Fighter* f : both) f->Update();
            for (Fighter* f : both) f->UpdateMovementAndDecision();
            for (Fighter* f : both) f->objectManager->Update();
            for (Fighter* f : both) {
                f->ApplyMovement();
                f->SettleStatus();
                f->CountDownTimers();
            }
            objects += static_cast<double>(a->objectManager->GetObjectList().size() +
                                           b->objectManager->GetObjectList().size());
            moved += std::abs(a->speedX) + std::abs(b->speedX);
            for (Fighter* f : both) attacking += f->actionId >= 300 && f->actionId <= 699;
        }
        const double n = static_cast<double>(state.iterations());
        // Objects alive after an update, the mean speed and the share of
        // fighter-updates spent in attacks (300 to 699): the field stays
        // full and the computer keeps both fighters moving and attacking.
        state.counters["objects"] = objects / n;
        state.counters["speed"] = moved / n;
        state.counters["attacking"] = attacking / (2.0 * n);
    }
    dorna::g_difficulty = savedLevel;
}

}  // namespace dornabench
