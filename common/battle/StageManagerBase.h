// The stage manager both games share: the backgrounds of the loaded stages,
// the cross-fade from one stage to the next, the loader thread that builds a
// new stage while the old one keeps drawing, the idle deleter thread that
// destroys finished stages, the weather tint, the spell-card background
// overlay of the two fighters, and the per-frame drive of the weather. A
// game gives its stage-id rule, its stage global and its weather.
//
// Threads: the loader only constructs backgrounds and hands them back
// through a locked queue; the game loop alone adopts them, fades, updates
// and draws them. The deleter only destroys what it is handed.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <mutex>

#include "common/battle/Background.h"
#include "common/battle/WeatherManagerBase.h"
#include "engine/CriticalSection.h"
#include "engine/EffectSprite.h"
#include "platform/Threads.h"

// A vertex of the overlay quad: position, colour and the texture
// coordinates of the two pictures (XYZRHW | DIFFUSE | TEX2).
struct OverlayVertex {
    float x, y, z, rhw;
    uint32_t diffuse;
    float u0, v0;
    float u1, v1;
};
static_assert(sizeof(OverlayVertex) == 36);

constexpr uint8_t kOverlayHidden = 255;
constexpr uint8_t kOverlayDeepest = 60;

// What differs between the games.
struct StageGame {
    // The background of a stage id (runs on the loader thread too).
    BackgroundBase* (*createBackground)(int32_t stageId);
    uint8_t* currentStageId;              // written by SetStage
    void (*stageShown)(int32_t stageId);  // may be null
    int32_t weatherNone;
    WeatherManagerBase* (*weather)();  // the game's weather manager, or null
    void (*runSpawner)(int32_t kind);
};

class StageManagerBase {
public:
    struct LoadRequest {
        int32_t stageId;
        float step;
        uint32_t generation;  // the Clear count when asked
    };

    // Creates the stage effect and starts both threads.
    explicit StageManagerBase(const StageGame& game);
    // Stops both threads; backgrounds still held are destroyed here.
    virtual ~StageManagerBase();
    StageManagerBase(const StageManagerBase&) = delete;
    StageManagerBase& operator=(const StageManagerBase&) = delete;

    // Makes a stage current; loads it on the loader thread when asked to
    // fade it in over an existing stage, at once otherwise.
    void SetStage(int32_t stageId, int32_t fadeFrames, uint8_t asynchronous);
    // Creates the stage's background and starts its cross-fade at once.
    void LoadStage(int32_t stageId, float step);
    // Match start and unload: every background goes to the deleter, and
    // loads not yet shown are dropped.
    void Clear();
    void Update();
    void DrawBackLayer();
    void DrawMiddleLayer();
    void DrawFrontLayer();
    void SetupShadow(CSpriteEx& sprite);
    void DrawSpellBackgrounds();
    void SetStageOffset(float x, float y) {
        stageOffsetX = x;
        stageOffsetY = y;
    }

    // Game-loop side: the live backgrounds, oldest first.
    const std::list<BackgroundBase*>& Backgrounds() const { return backgrounds_; }
    // Work queued for the threads (for tests and shut-down).
    size_t PendingLoads();
    size_t PendingDeletions();
    // Blocks until the loader has nothing queued or building, then adopts
    // what it built (tests and the shut-down path).
    void WaitForLoads();
    void WaitForDeletions();

    // Fields the battle reads and writes.
    ManagedHandle spellBackgroundA = 0;  // the first fighter's, CharacterEx::ShowSpellBackground
    ManagedHandle spellBackgroundB = 0;
    float scrollUA = 0.0f, scrollUB = 0.0f, scrollVA = 0.0f, scrollVB = 0.0f;
    uint8_t overlayLevel = kOverlayHidden;
    int32_t overlayRequest = 0;  // -10 each frame a spell background shows
    float tintR = 0.0f, tintG = 0.0f, tintB = 0.0f;
    float stageOffsetX = 0.0f, stageOffsetY = 0.0f;
    uint32_t frameCounter = 0;
    OverlayVertex overlayQuad[4] = {};
    CBaseEffect stageEffect;

private:
    static uint32_t LoaderThread(void* self);
    static uint32_t DeleterThread(void* self);
    void RunLoader();
    void RunDeleter();
    // LoadStage steps 2 and 3 on the game loop.
    void Adopt(BackgroundBase* background, float step);
    void AdoptFinished();
    void HandToDeleter(BackgroundBase* background);

    StageGame game_;
    std::list<BackgroundBase*> backgrounds_;  // game loop only

    struct Finished {
        BackgroundBase* background;
        float step;
    };
    std::mutex lock_;  // the three queues and the generation
    std::condition_variable idle_;
    std::deque<LoadRequest> requests_;
    std::deque<Finished> finished_;
    std::deque<BackgroundBase*> deletions_;
    uint32_t generation_ = 0;
    bool building_ = false;
    bool deleting_ = false;

    std::atomic<uint8_t> running_{1};
    platform::Event loaderEvent_;
    platform::Event deleterEvent_;
    ThreadHandle loader_;
    ThreadHandle deleter_;
};
