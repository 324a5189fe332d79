// A fighter for the tests: the least that drives the fighter base (stand,
// walk, jump, a normal attack 300, a projectile attack 301 that spawns object
// 800 through its object pool, the card actions), registered through the character factory
// like a real fighter (tests and benchmarks). Its sequences come from the placeholder fighter's
// pattern file, loaded as the common set.
#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/CharacterEx.h"
#include "battle/CharacterManager.h"
#include "battle/CharacterObject.h"
#include "battle/ShellSeam.h"
#include "common/battle/ObjectManager.h"
#include "common/battle/Pattern.h"
#include "tools/SampleBattle.h"

namespace testfighter {

class TestFighter;

// The fighter's object class: projectile 800 flies straight along its
// facing and ends off the field; the spark trail 980 and the shared object
// actions take every other id, as in every fighter's object class.
class TestObject : public CharacterObjectEx<TestFighter, TestObject> {
public:
    void StartAction() override {
        switch (actionId) {
            case 800: speedX = 8.0f; return;
            case kObjectSparkTrail: StartTrailEmitter(); return;
            case 869:
                SelectParameterSequence();
                StartSpellPillar(869);
                return;
            default: ResetForAction(); return;
        }
    }
    void Update() override {
        switch (actionId) {
            case 800:
                x += speedX * static_cast<float>(facing);
                AdvanceFrame();
                if (x < -100.0f || x > 1380.0f) alive = 0;
                return;
            case kObjectSparkTrail:
                UpdateTrailEmitter();
                if (AdvanceFrame()) alive = 0;
                return;
            case 869: UpdateSpellPillar(869, 869, 619); return;
            default: HandleCommonAction(); return;
        }
    }
};

// The fighter's pool, logging its passes while the probe logs.
class TestPool : public CharacterObjectManager<TestFighter, TestObject> {
public:
    using CharacterObjectManager::CharacterObjectManager;
    // Every object asked for, as asked (the shared rules' spawns included).
    struct Spawn {
        int16_t action;
        float x, y;
        int8_t facing, layer;
        std::vector<int32_t> parameters;
    };
    CharacterObject* CreateObject(CharacterObject* parent, Character* comboOwner, int16_t action,
                                  float x, float y, int8_t facing, int8_t layer,
                                  const int32_t* parameters, int32_t count) override {
        spawned.push_back({action, x, y, facing, layer,
                           parameters && count > 0
                               ? std::vector<int32_t>(parameters, parameters + count)
                               : std::vector<int32_t>{}});
        if (recordOnly) return nullptr;
        return CharacterObjectManager::CreateObject(parent, comboOwner, action, x, y, facing, layer,
                                                    parameters, count);
    }
    std::vector<Spawn> spawned;
    // Only record: a test of the spawner's own random draws keeps the
    // objects' start-up draws out of the sequence.
    bool recordOnly = false;
    void UpdateStatus() override {
        Log("objects status");
        CharacterObjectManager::UpdateStatus();
    }
    void Update() override {
        Log("objects update");
        CharacterObjectManager::Update();
    }
    inline void Log(const char* pass);
};

// Per-test observation and control of every TestFighter.
struct Probe {
    std::vector<std::string> log;  // "<side>:<pass>" entries when logging
    bool logging = false;
    std::function<void(TestFighter&)> computer;    // UpdateComputerControl
    std::function<void(TestFighter&)> cardDriven;  // UpdateCardDrivenControl (story opponents)
    std::atomic<int> destroyed{0};
    std::atomic<int> built{0};
    // Constructors wait here while set (a fighter "still being built").
    std::function<void()> constructGate;
};
inline Probe* g_probe = nullptr;

class TestFighter : public CharacterEx {
public:
    explicit TestFighter(const PlayerSetup& setup) : CharacterEx(setup) {
        if (g_probe && g_probe->constructGate) g_probe->constructGate();
        pool = new TestPool(this);
        objectManager = pool;
        if (g_probe) ++g_probe->built;
    }
    ~TestFighter() override {
        if (g_probe) ++g_probe->destroyed;
    }

    void Log(const char* pass) {
        if (g_probe && g_probe->logging) g_probe->log.push_back(std::to_string(side) + ":" + pass);
    }

    void UpdateStatus() override {
        Log("status");
        CharacterEx::UpdateStatus();
    }
    // Logged (and not drawn) while the probe logs, so the order shows
    // without a device.
    void Draw() override {
        if (g_probe && g_probe->logging) {
            Log("draw");
            return;
        }
        CharacterEx::Draw();
    }
    void Update() override {
        Log("update");
        if (hitStop != 0 || (target && target->timeStop != 0)) return;
        switch (actionId) {
            case kActionJump:
            case kActionJumpForward:
            case kActionJumpBack:
            case 9:
                speedY -= gravity;
                if (speedY < 0.0f && y + speedY <= GetGroundHeight()) SetAction(kActionLand);
                return;
            case kActionCrouchDown:
                if (AdvanceFrame()) SetAction(kActionCrouch);
                return;
            case kActionStandUp:
            case kActionLand:
            case 300:
            case 197:
            case 198:
            case 199:
                if (AdvanceFrame()) SetAction(kActionStand);
                return;
            case 301:
                if (actionTicks == 2)
                    SpawnObject(800, x + 40.0f * facing, y + 60.0f, facing, 1, nullptr, 0);
                if (AdvanceFrame()) SetAction(kActionStand);
                return;
            default:
                if (HandleCardAction()) return;
                // The shared reactions and story actions; the rest only animate.
                if ((actionId >= 50 && actionId <= 181) || actionId >= 700)
                    HandleCommonAction();
                else
                    AdvanceFrame();
                return;
        }
    }
    void StartAction() override {
        switch (actionId) {
            case kActionWalkForward: speedX = 4.0f; return;
            case kActionWalkBack: speedX = -3.0f; return;
            case 300:
            case 301:
                ClearVelocity();
                contactState = 0;
                remainingHits = 1;
                return;
            default: break;
        }
        StartCommonAction();
        if (actionId >= kActionJump && actionId <= kActionJumpBack) {
            speedY = 12.0f;
            gravity = 0.5f;
            speedX = actionId == kActionJump ? 0.0f : actionId == kActionJumpForward ? 3.0f : -3.0f;
        }
    }
    void ResetForRound() override { CharacterEx::ResetForRound(); }
    void DecideAction() override {
        Log("decide");
        // Attacks start from the neutral movement actions only: a fighter
        // being hit, guarding, lying or getting up cannot act, as the frames
        // of those actions accept no new action in a real fighter.
        if (!IsInBasicAction()) return;
        if (buttons[0] == 1)
            SetAction(300);
        else if (buttons[1] == 1)
            SetAction(301);
    }
    void RecognizeCommands() override {
        CharacterEx::RecognizeCommands();
        lastMotion = MatchCommand("236X", 4, 15);
    }
    void UpdateComputerControl() override {
        if (g_probe && g_probe->computer) g_probe->computer(*this);
    }
    void UpdateCardDrivenControl() override {
        if (g_probe && g_probe->cardDriven) g_probe->cardDriven(*this);
    }
    // Records the fighter's own commands; none waits.
    bool RunCharacterScriptCommand(int32_t command) override {
        ownScriptCommands.push_back(command);
        return false;
    }

    TestPool* pool = nullptr;  // owned as objectManager
    int32_t lastMotion = 0;
    std::vector<int32_t> ownScriptCommands;
};

void TestPool::Log(const char* pass) { Owner()->Log(pass); }

// The placeholder fighter's sequences (with the shared skill chain's specials
// and the story carrier) added to the common set. A game's shutdown releases
// the whole set, so a test that runs the game a second time adds them again:
// both runs then build their fighters from the same sequences.
inline void LoadPlaceholderCommonSet() {
    const std::vector<uint8_t> bytes =
        tools::PlaceholderFighterPatternFile("t", {{500, 1, 0, tools::FighterShape::kGround},
                                                   {505, 1, 0, tools::FighterShape::kGround},
                                                   {510, 1, 0, tools::FighterShape::kGround},
                                                   {520, 1, 0, tools::FighterShape::kGround},
                                                   {540, 1, 0, tools::FighterShape::kGround},
                                                   {999, 1, 1, tools::FighterShape::kObject}});
    std::string error;
    if (!LoadCharacterPatternBytes(bytes.data(), bytes.size(), "t", nullptr, g_commonPatterns.map,
                                   g_commonPatterns.queue, g_commonPatterns.textures, &error))
        throw std::runtime_error("placeholder patterns: " + error);
}

// Registers the fighter under a character id for the life of the object,
// loads the placeholder fighter's sequences as the common set (without
// pictures) and points the fighters at this registration's probe; all undone
// afterwards.
class Registration {
public:
    explicit Registration(int32_t id = 0) {
        LoadPlaceholderCommonSet();
        saved_ = g_characterFactorySeam;
        g_characterFactorySeam.construct[id] = [](const PlayerSetup& s) -> Character* {
            return new TestFighter(s);
        };
        g_probe = &probe;
    }
    ~Registration() {
        g_characterFactorySeam = saved_;
        // The set may hold the game's common pictures too (a runner that
        // loaded them first): released, not dropped.
        ReleasePatternTextures(g_commonPatterns.textures, 0);
        g_commonPatterns.map.clear();
        g_commonPatterns.queue.clear();
        g_commonPatterns.textures.clear();
        g_probe = nullptr;
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

    Probe probe;

private:
    CharacterFactorySeam saved_;
};

// A fighter built directly (no manager), reset for a round.
inline std::unique_ptr<TestFighter> MakeFighter(uint8_t side, uint8_t control = 0,
                                                CInputManager* device = nullptr) {
    PlayerSetup setup;
    setup.side = side;
    setup.controlKind = control;
    InputBinding binding{device, 0};
    if (device) setup.input = &binding;  // the fighter keeps a copy
    auto f = std::make_unique<TestFighter>(setup);
    f->ResetForRound();
    return f;
}

// Two test fighters facing each other; the first optionally on a device.
struct Pair {
    std::unique_ptr<TestFighter> a, b;
    explicit Pair(uint8_t controlA = 0, CInputManager* deviceA = nullptr) {
        a = MakeFighter(0, controlA, deviceA);
        b = MakeFighter(1);
        a->SetOpponent(b.get());
        b->SetOpponent(a.get());
    }
};

// One update of a fighter stepped alone: its action, movement, status and
// timers.
inline void Step(TestFighter& f) {
    f.Update();
    f.ApplyMovement();
    f.SettleStatus();
    f.CountDownTimers();
}

// Input history words for command tables.
constexpr uint16_t L = kHistoryLeft, R = kHistoryRight, U = kHistoryUp, D = kHistoryDown;
constexpr uint16_t B1 = 0x10, B2 = 0x20, B3 = 0x40, B4 = 0x80;

}  // namespace testfighter
