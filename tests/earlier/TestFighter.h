// A fighter of the earlier game for the tests: the least that drives the
// fighter base and its shared actions before a real fighter exists. It
// stands, walks, crouches, jumps, dashes and gets up on its own and hands
// every other id to the shared tables, as every fighter's default branches
// do. Its sequences are a synthetic pattern built in memory: every shared
// action a ring of a few short sequences.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/battle/Environment.h"
#include "common/battle/ObjectSeam.h"
#include "earlier/battle/CharacterEx.h"
#include "earlier/battle/FighterWorldSeam.h"
#include "tests/fixtures/ScopedSeam.h"

namespace dornatest {

// The shape of one action in the synthetic pattern: its ring of sequences,
// the frames of each, how long every frame lasts and which sequences loop
// (bit i: sequence i), as a real fighter's data holds its airborne and
// waiting poses until a rule moves on.
struct ActionShape {
    int16_t id;
    int sequences;
    int frames;
    int16_t duration;
    uint8_t loopMask = 0;
};

constexpr uint8_t kAllLoop = 0xFF;

// Every shared action, with enough sequences for every SelectSequence the
// shared tables make (97 and 99 go to 3, 796 and 799 to 4, the lifts 145
// and 149 to 5).
inline std::vector<ActionShape> SharedActionShapes() {
    std::vector<ActionShape> shapes;
    auto add = [&](int first, int last, int sequences, int frames, int16_t duration,
                   uint8_t loopMask = 0) {
        for (int id = first; id <= last; ++id)
            shapes.push_back({static_cast<int16_t>(id), sequences, frames, duration, loopMask});
    };
    add(0, 5, 1, 2, 4, kAllLoop);                 // standing, crouching and walking
    shapes[1].loopMask = shapes[3].loopMask = 0;  // crouching down, standing up
    add(6, 9, 2, 2, 4, kAllLoop);
    add(10, 10, 1, 2, 3);
    add(50, 149, 6, 2, 4);
    add(150, 199, 4, 2, 4);
    add(200, 226, 3, 2, 4);
    add(690, 696, 3, 2, 15);
    add(700, 799, 5, 2, 4);
    for (ActionShape& s : shapes) {
        switch (s.id) {
            case 76:
            case 78:
            case 89: s.loopMask = 0x2; break;        // the flight after the wall or floor
            case 99: s = {99, 4, 2, 4, 0x8}; break;  // lying still in the last
            case 692:
            case 693:
            case 694: s.loopMask = 0x2; break;  // until the card's time is up
            case 700:
            case 705:
            case 706:
            case 789: s.loopMask = kAllLoop; break;  // until a script moves on
            case 701:
            case 702:
            case 703: s.loopMask = 0x4; break;  // falling until the landing
            case 790:
            case 796:
            case 799: s.loopMask = 0x2; break;  // aloft until the landing
            default: break;
        }
    }
    return shapes;
}

// What the fighters ask of the world while one of these lives: battle
// effects, system sounds, stage changes, camera fixes, screen fades and
// music, recorded in order; a weather timer of its own; the earlier game's
// weather ids with no weather in effect. Everything is put back afterwards.
class WorldRecorder {
public:
    struct Effect {
        int32_t id;
        float x, y;
        int8_t facing, layer;
    };
    struct Fade {
        bool out;
        uint32_t argb;
        int32_t frames;
    };

    WorldRecorder() {
        current_ = this;
        SetWeatherIds({14, 16});
        ::g_activeWeather = ::g_forecastWeather = ::g_displayedWeather = 16;
        ClearGroundHeights();
        objects_->playSystemSe = [](uint32_t n) { current_->sounds.push_back(n); };
        objects_->spawnBattleEffect = [](int32_t id, float x, float y, int8_t facing, int8_t layer,
                                         AnimationObject*) -> EffectObject* {
            current_->effects.push_back({id, x, y, facing, layer});
            return nullptr;
        };
        objects_->setStage = [](int32_t stage, int32_t) { current_->stages.push_back(stage); };
        objects_->setStageOffset = [](float x, float y) {
            current_->stageOffsets.push_back({x, y});
        };
        world_->weatherTimer = &weatherTimer;
        world_->currentStageId = &stageId;
        world_->fixCamera = [](float cx, float height, float scale) {
            current_->cameraFixes.push_back({cx, height, scale});
        };
        world_->screenFade = [](bool out, uint32_t argb, int32_t frames) {
            current_->fades.push_back({out, argb, frames});
        };
        world_->playBgm = [](const char* path) { current_->music.emplace_back(path); };
    }
    ~WorldRecorder() {
        ::g_activeWeather = savedActive_;
        ::g_forecastWeather = savedForecast_;
        ::g_displayedWeather = savedDisplayed_;
        SetWeatherIds(savedIds_);
        current_ = nullptr;
    }
    WorldRecorder(const WorldRecorder&) = delete;
    WorldRecorder& operator=(const WorldRecorder&) = delete;

    // The ids of the effects spawned so far, in order.
    std::vector<int32_t> EffectIds() const {
        std::vector<int32_t> ids;
        for (const Effect& e : effects) ids.push_back(e.id);
        return ids;
    }
    int CountEffect(int32_t id) const {
        return static_cast<int>(std::count_if(effects.begin(), effects.end(),
                                              [id](const Effect& e) { return e.id == id; }));
    }

    std::vector<Effect> effects;
    std::vector<uint32_t> sounds;
    std::vector<int32_t> stages;
    std::vector<std::vector<float>> stageOffsets;
    std::vector<std::vector<float>> cameraFixes;  // centre x, height, scale
    std::vector<Fade> fades;
    std::vector<std::string> music;
    int16_t weatherTimer = 0;
    uint8_t stageId = 0;

private:
    inline static WorldRecorder* current_ = nullptr;
    int32_t savedActive_ = ::g_activeWeather;
    int32_t savedForecast_ = ::g_forecastWeather;
    int32_t savedDisplayed_ = ::g_displayedWeather;
    WeatherIds savedIds_ = g_weatherIds;
    fixtures::ScopedSeam<ObjectSeam> objects_{g_objectSeam};
    fixtures::ScopedSeam<dorna::FighterWorldSeam> world_{dorna::g_fighterWorldSeam};
};

// Adds (or replaces) an action of a synthetic pattern in a sequence store
// and its map.
inline void AddSyntheticAction(dorna::SequenceStore& store, dorna::SequenceMap& map,
                               const ActionShape& shape) {
    dorna::CharacterPatternData* first = nullptr;
    dorna::CharacterPatternData* last = nullptr;
    for (int i = 0; i < shape.sequences; ++i) {
        dorna::CharacterPatternData& s = store.emplace_back();
        s.frames.resize(static_cast<size_t>(shape.frames));
        for (auto& frame : s.frames) frame.duration = shape.duration;
        s.loop = (shape.loopMask >> std::min(i, 7)) & 1;
        if (!first) first = &s;
        if (last) {
            last->next = &s;
            s.previous = last;
        }
        last = &s;
    }
    if (!first) return;
    last->next = first;
    map[shape.id] = first;
}

// Whether a fighter reads a pattern of its own (not a shared one).
inline bool OwnsPattern(const dorna::Character& f) { return f.sequenceMap == &f.ownSequenceMap; }

// For a test's changes to a fighter's frames or actions: they must go to a
// pattern the fighter owns and reads (see OwnPatterns).
inline void RequireOwnPattern(const dorna::Character& f) {
    if (!OwnsPattern(f))
        throw std::logic_error("a change to a shared pattern: the test needs OwnPatterns");
}

// Adds (or replaces) an action of a synthetic pattern in a fighter's own
// sequence map.
inline void AddSyntheticAction(dorna::Character& f, const ActionShape& shape) {
    RequireOwnPattern(f);
    AddSyntheticAction(f.sequenceStore, f.ownSequenceMap, shape);
}

// A fighter's whole synthetic pattern, built into a store and its map.
using PatternBuilder = void (*)(dorna::SequenceStore&, dorna::SequenceMap&);

// A fighter's synthetic pattern is tens of thousands of frames, and building
// and freeing it was most of a fighter test's time under the sanitizers, so
// the test worlds' fighters share one per fighter, built once per process
// and only read. A test that changes frames or actions holds one of these
// while it makes its worlds: their fighters then build their own, so no test
// sees another's changes.
class OwnPatterns {
public:
    OwnPatterns() { ++depth_; }
    ~OwnPatterns() { --depth_; }
    OwnPatterns(const OwnPatterns&) = delete;
    OwnPatterns& operator=(const OwnPatterns&) = delete;
    static bool Active() { return depth_ > 0; }

private:
    inline static int depth_ = 0;
};

// The pattern `build` makes, built on the first call and kept for the
// process.
inline const dorna::SequenceMap* SharedPattern(PatternBuilder build) {
    struct Built {
        dorna::SequenceStore store;
        dorna::SequenceMap map;
    };
    static std::map<PatternBuilder, std::unique_ptr<Built>> built;
    std::unique_ptr<Built>& slot = built[build];
    if (!slot) {
        slot = std::make_unique<Built>();
        build(slot->store, slot->map);
    }
    return &slot->map;
}

// Gives a fighter the pattern `build` makes: its own while an OwnPatterns
// lives, else the shared one.
inline void UsePattern(dorna::Character& f, PatternBuilder build) {
    if (OwnPatterns::Active()) {
        build(f.sequenceStore, f.ownSequenceMap);
        f.sequenceMap = &f.ownSequenceMap;
    } else {
        f.sequenceMap = SharedPattern(build);
    }
}

class TestFighter : public dorna::CharacterEx {
public:
    explicit TestFighter(const dorna::PlayerSetup& setup,
                         const std::vector<ActionShape>& shapes = SharedActionShapes())
        : CharacterEx(setup) {
        for (const ActionShape& shape : shapes) AddAction(shape);
        sequenceMap = &ownSequenceMap;
    }

    // Adds (or replaces) an action of the synthetic pattern.
    void AddAction(const ActionShape& shape) { AddSyntheticAction(*this, shape); }

    // The fighter's own actions: standing, walking, jumps, dashes, getting
    // up and the card uses without a shared update; everything else the
    // shared tables.
    void Update() override {
        using namespace dorna;
        if (hitStop != 0 || OpponentStopsTime()) return;
        if (OnTheGroundInOwnAction() && StartFallIfUnsupported()) return;
        switch (actionId) {
            case kActionStand:
            case kActionCrouch:
            case kActionWalkForward:
            case kActionWalkBack: AdvanceFrame(); return;
            case kActionCrouchDown:
                if (AdvanceFrame()) SetAction(kActionCrouch);
                return;
            case kActionJumpUp:
            case kActionJumpForward:
            case kActionJumpBack:
            case kActionFall:
            case kActionAirDashForward:
            case kActionAirDashBack:
            case kActionHighJumpUp:
            case kActionHighJumpForward:
            case kActionHighJumpBack:
            case 211:
            case kActionLastHighJump:
                speedY -= gravity;
                if (HasLanded()) {
                    y = GetGroundHeight();
                    SetAction(kActionLand);
                    return;
                }
                AdvanceFrame();
                return;
            case kActionStandUp:
            case kActionLand:
            case kActionGetUpForward:
            case kActionGetUpBack:
            case kActionGetUpInPlace:
            case 695:
            case kActionLastSystemCardUse:
                if (AdvanceFrame()) SetAction(kActionStand);
                return;
            default:
                if (actionId >= kActionDashForward && actionId <= kActionLastGuardCancel) {
                    if (AdvanceFrame()) {
                        keepMomentum = 0;
                        SetAction(kActionStand);
                    }
                    return;
                }
                HandleCommonAction();
                return;
        }
    }
    // The fighter's own actions that stand on the ground.
    bool OnTheGroundInOwnAction() const {
        using namespace dorna;
        switch (actionId) {
            case kActionStand:
            case kActionCrouchDown:
            case kActionCrouch:
            case kActionStandUp:
            case kActionWalkForward:
            case kActionWalkBack:
            case kActionLand:
            case kActionGetUpForward:
            case kActionGetUpBack:
            case kActionGetUpInPlace:
            case kActionDashForward:
            case kActionDashBack:
            case 695:
            case kActionLastSystemCardUse: return true;
            default: return actionId >= 220 && actionId <= kActionLastGuardCancel;
        }
    }
    void StartAction() override {
        using namespace dorna;
        ++starts[actionId];
        switch (actionId) {
            case kActionWalkForward: speedX = 4.0f; return;
            case kActionWalkBack: speedX = -3.0f; return;
            default: break;
        }
        StartCommonAction();
        // A jump keeps the id the shared set-up left (a high jump when asked).
        switch (actionId) {
            case kActionJumpUp:
            case kActionJumpForward:
            case kActionJumpBack:
                speedY = 12.0f;
                gravity = 0.5f;
                speedX = actionId == kActionJumpUp        ? 0.0f
                         : actionId == kActionJumpForward ? 3.0f
                                                          : -3.0f;
                return;
            case kActionFall:
                if (gravity == 0.0f) gravity = 0.5f;
                return;
            case kActionHighJumpUp:
            case kActionHighJumpForward:
            case kActionHighJumpBack:
            case 211:
            case kActionLastHighJump:
                speedY = 16.0f;
                gravity = 0.6f;
                speedX = actionId == kActionHighJumpUp        ? 0.0f
                         : actionId == kActionHighJumpForward ? 4.0f
                                                              : -4.0f;
                return;
            case kActionDashForward: speedX = 9.0f; return;
            case kActionAirDashForward:
            case kActionAirDashBack:
                speedY = 2.0f;
                gravity = 0.5f;
                return;
            default: return;
        }
    }
    void DecideAction() override {}
    void UpdateComputerControl() override {}
    void UpdateCardDrivenControl() override {}
    // Records the fighter's own script commands; 7 is answered 1 (wait).
    uint8_t RunCharacterScriptCommand(int32_t command) override {
        ownScriptCommands.push_back(command);
        return command == 7 ? 1 : 0;
    }

    std::map<int16_t, int> starts;  // SetAction count by id
    std::vector<int32_t> ownScriptCommands;
};

// A fighter on side 0 or 1, reset for a round.
inline std::unique_ptr<TestFighter> MakeFighter(uint8_t side) {
    dorna::PlayerSetup setup;
    setup.side = side;
    auto f = std::make_unique<TestFighter>(setup);
    f->ResetForRound();
    return f;
}

// Two fighters facing each other at their round positions.
struct Pair {
    std::unique_ptr<TestFighter> a = MakeFighter(0);
    std::unique_ptr<TestFighter> b = MakeFighter(1);
    Pair() {
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
    }
};

// One update of a fighter on its own: status, action, movement, settling
// and timers, in the battle's order.
inline void Step(TestFighter& f) {
    f.UpdateStatus();
    f.Update();
    f.ApplyMovement();
    f.SettleStatus();
    f.CountDownTimers();
}

}  // namespace dornatest
