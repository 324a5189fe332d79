// The application object: start-up, the main, game-loop, render, scene-build
// and scene-deletion threads, scene switching and shut-down.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "engine/CriticalSection.h"
#include "engine/FrameClock.h"
#include "engine/Scene.h"
#include "platform/Events.h"
#include "platform/Threads.h"

// The start-up record: which services to start and with what.
struct AppParams {
    void* window = nullptr;
    void* instance = nullptr;
    int32_t backBufferWidth = 0;  // below 1 (either): the window's client area
    int32_t backBufferHeight = 0;
    uint32_t soundOption = 0;
    ISceneManager* sceneManager = nullptr;
    int32_t firstSceneId = 0;
    IFade* fade = nullptr;
    uint8_t graphicsOn = 1;
    uint8_t inputOn = 1;
    uint8_t soundOn = 1;
    uint8_t imeOn = 0;
    uint8_t showCursor = 1;
    uint8_t vsync = 0;  // also moves drawing to the render thread
    uint8_t showFps = 0;
    uint8_t convertedResources = 0;
};

class App {
public:
    App() = default;
    ~App() = default;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Starts every service and thread; false on the first failure (Shutdown
    // then releases what was started), named by InitFailure.
    bool Init(const AppParams& params);
    // What failed to start, with the library's own message when it gave one.
    const std::string& InitFailure() const { return initFailure_; }
    void RunMessageLoop();
    void Shutdown();
    intptr_t WindowProc(const platform::Message& message);
    void ToggleFullscreen(bool windowed);

    bool IsRunning() const { return running_.load(); }
    void Stop();
    // Blocks until the first frame has been shown, at most timeoutMs; at
    // once when none is coming (no graphics, not started, stopping). Start-up
    // work that would hold the device or the processors up first waits
    // here, so the first scene is on screen before it. A wait that runs
    // out says so in the start-up trace.
    void WaitForFirstFrame(uint32_t timeoutMs);
    IFade* GetFade() const { return params_.fade; }
    const AppParams& Params() const { return params_; }
    // Game updates, frames drawn and late presents of the last whole second.
    uint32_t GameFps() const { return fpsGame_.load(); }
    uint32_t DrawFps() const { return fpsDraw_.load(); }
    uint32_t LateFps() const { return fpsLate_.load(); }
    int32_t ShownSceneId() const { return shownId_.load(); }

    // Tests run the loop on a faster clock.
    void SetFrameClock(FrameClock* clock) { clock_ = clock; }

private:
    static uint32_t GameLoopThreadProc(void* self);
    static uint32_t RenderThreadProc(void* self);
    static uint32_t SceneBuildThreadProc(void* self);
    static uint32_t SceneDeleteThreadProc(void* self);
    void GameLoop();
    void RenderLoop();
    void GameTurn(bool& drawn);
    void SwitchScene();
    // The first frame is on screen: the start-up trace's step, once, and
    // WaitForFirstFrame's waiters go on.
    void FirstFrameShown();
    void EndFirstFrameWait();
    void UpdateFps();
    void QueueForDeletion(IScene* scene);
    void DeleteQueuedScenes();
    bool InitFailed(const char* what);

    AppParams params_;
    std::atomic<uint32_t> fpsGame_{0}, fpsDraw_{0}, fpsLate_{0};
    uint32_t secondStart_ = 0;
    uint32_t countGame_ = 0;
    std::atomic<uint32_t> countDraw_{0};
    std::atomic<uint32_t> countLate_{0};
    std::atomic<bool> firstFrameTraced_{false};
    std::mutex firstFrameMutex_;
    std::condition_variable firstFrameDone_;
    bool awaitingFirstFrame_ = false;  // under firstFrameMutex_
    std::atomic<bool> running_{true};

    ThreadHandle gameThread_, renderThread_, buildThread_, deleteThread_;
    platform::Event renderEvent_;
    platform::Event deleteEvent_;
    FrameClock* clock_ = &g_frameClock;

    IScene* current_ = nullptr;
    IScene* next_ = nullptr;  // written by the build thread under the scene lock
    std::deque<IScene*> deletionQueue_;
    std::mutex deletionMutex_;
    CCriticalSection sceneLock_;
    std::atomic<int32_t> requestedId_{0};
    std::atomic<int32_t> shownId_{-1};
    bool windowed_ = true;
    std::string initFailure_;
};

extern App g_app;

// Mounts the earlier game's archives from the folder "configexvlk.ini" names
// (b, then a), then our own a, b and c from the working directory, so that
// ours replace theirs. Sets the reduced-form flag when the earlier ones fail
// (missing or damaged). Our own are required: false, with what failed in
// *failure, when one of them cannot be mounted.
bool MountGameArchives(std::string* failure = nullptr);

// The program's entry: one instance, window, archives, Init, message loop,
// shut-down. 1 when another copy runs, 2 when start-up fails (one line on
// stderr says what failed), else 0.
int WinMain(void* instance, void* previousInstance, const char* commandLine, int showCommand);
