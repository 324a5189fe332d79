#include "engine/App.h"

#include <cfenv>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/FatalError.h"
#include "engine/FileAccess.h"
#include "engine/GameProgram.h"
#include "engine/Ime.h"
#include "engine/InputDevices.h"
#include "engine/MathUtil.h"
#include "engine/Package.h"
#include "engine/Renderer.h"
#include "engine/ShellServices.h"
#include "engine/Sound.h"
#include "engine/StartupTrace.h"
#include "platform/AppWindow.h"
#include "platform/File.h"
#include "platform/Ini.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "platform/Window.h"

App g_app;

namespace {

// The settings file of the later game; read at start-up for the earlier
// game's folder, later by the shell for its own settings.
IniFile g_configExIni;

constexpr GameProgram kVelkaProgram = {"velka", "velka_101", "velka", MountGameArchives};

}  // namespace

bool App::Init(const AppParams& params) {
    params_ = params;
    initFailure_.clear();
    g_useConvertedResources = params.convertedResources != 0;
    SeedRandom(platform::GetTickMs());
    InitModulePaths(params.instance, params.window);
    if (params.showCursor == 0) platform::ShowCursor(false);
    running_ = true;

    if (params.graphicsOn) {
        platform::ClearLibraryError();
        if (!InitDirect3D(static_cast<platform::WindowHandle>(params.window),
                          params.backBufferWidth, params.backBufferHeight, params.vsync))
            return InitFailed("the graphics device");
        StartupTrace("graphics device started");
        if (!renderThread_.Start(RenderThreadProc, this)) return InitFailed("the render thread");
        renderThread_.SetPriority(platform::kPriorityIdle);
        InitRenderer();
        StartupTrace("renderer ready");
    }
    if (params.inputOn) {
        platform::ClearLibraryError();
        if (!g_inputDevices.InitDirectInput(params.window, params.instance))
            return InitFailed("the input system");
        if (!g_inputDevices.InitKeyboard()) return InitFailed("the keyboard");
        if (!g_inputDevices.InitJoysticks()) return InitFailed("the game controllers");
        g_inputDevices.InitMouse();
        StartupTrace("input started");
    }
    if (params.soundOn) {
        platform::ClearLibraryError();
        if (!InitDirectSound(params.window, params.soundOption))
            return InitFailed("the sound device");
        StartupTrace("sound started");
    }
    if (params.imeOn) InitIme(params.window, 640, 480);
    {
        std::lock_guard<std::mutex> lock(firstFrameMutex_);
        awaitingFirstFrame_ = params.graphicsOn != 0;
    }

    secondStart_ = platform::GetTickMs();
    if (params_.sceneManager) params_.sceneManager->Init();
    if (params_.fade) params_.fade->Init();
    StartupTrace("scene manager ready");

    requestedId_ = params.firstSceneId;
    shownId_ = -1;
    current_ = nullptr;
    IScene* first =
        params_.sceneManager ? params_.sceneManager->Create(params.firstSceneId) : nullptr;
    {
        sceneLock_.Enter();
        ScopedLock guard(&sceneLock_);
        next_ = first;
    }
    StartupTrace("first scene built");

    platform::ClearLibraryError();
    if (!deleteThread_.Start(SceneDeleteThreadProc, this))
        return InitFailed("the scene-deletion thread");
    deleteThread_.SetPriority(platform::kPriorityIdle);
    if (!clock_->Start()) return InitFailed("the frame clock");
    if (!gameThread_.Start(GameLoopThreadProc, this)) return InitFailed("the game-loop thread");
    return true;
}

bool App::InitFailed(const char* what) {
    std::string detail = platform::LibraryError();
    initFailure_ = detail.empty() ? what : std::string(what) + ": " + detail;
    return false;
}

void App::RunMessageLoop() {
    platform::Event timer;
    while (running_) {
        platform::Message m;
        if (platform::PeekMessage(&m)) {
            if (m.message == platform::kWmQuit) break;
            WindowProc(m);
            continue;
        }
        if (params_.graphicsOn) {
            if (TestDeviceCooperativeLevel() == platform::gfx::Result::DeviceNotReset)
                ResetDirect3DDevice();
        }
        timer.Wait(4);
    }
}

intptr_t App::WindowProc(const platform::Message& m) {
    if (params_.imeOn && g_imeInput.HandleMessage(params_.window, m)) return 0;
    switch (m.message) {
        case platform::kWmDestroy:
            Stop();
            platform::PostMessage({platform::kWmQuit, 0, 0, {}});
            return 0;
        case platform::kWmSetText:
            platform::SetWindowTitle(static_cast<platform::WindowHandle>(params_.window), m.text);
            return 0;
        case platform::kWmClose:
            // The window goes away as closing it would destroy it.
            platform::PostMessage({platform::kWmDestroy, 0, 0, {}});
            return 0;
        case platform::kWmSysKeyDown:
            if (m.wParam == platform::kVkReturn) {
                ToggleFullscreen(!windowed_);
                return 0;
            }
            if (m.wParam == platform::kVkF4) {
                platform::PostMessage({platform::kWmClose, 0, 0, {}});
                return 0;
            }
            return 0;  // Alt and F10 never open a system menu
        default: return 0;
    }
}

void App::ToggleFullscreen(bool windowed) {
    if (windowed == windowed_) return;
    bool was = windowed_;
    {
        sceneLock_.Enter();
        ScopedLock guard(&sceneLock_);
        SwitchWindowMode();
        windowed_ = IsWindowedMode();
    }
    if (params_.showCursor && was != windowed_) platform::ShowCursor(windowed_);
}

void App::UpdateFps() {
    uint32_t now = platform::GetTickMs();
    if (now - secondStart_ < 1000) return;
    fpsGame_ = countGame_;
    fpsDraw_ = countDraw_.exchange(0);
    fpsLate_ = countLate_.exchange(0);
    countGame_ = 0;
    secondStart_ += 1000;  // exactly one second on, not to now
    if (params_.showFps) {
        char caption[128];
        std::snprintf(caption, sizeof caption, "%s    Game:%dFPS    Draw:%d+%dFPS", "",
                      fpsGame_.load(), fpsDraw_.load(), fpsLate_.load());
        // Window calls belong to the main thread.
        platform::Message m;
        m.message = platform::kWmSetText;
        m.text = caption;
        platform::PostMessage(m);
    }
}

void App::GameTurn(bool& drawn) {
    UpdateFps();
    if (params_.inputOn) {
        g_inputDevices.PollJoysticks();
        g_inputDevices.ReadKeyboard();
        g_inputDevices.ReadMouse();
    }
    if (params_.sceneManager) params_.sceneManager->Update();

    if (shownId_ == requestedId_) {
        if (params_.fade) params_.fade->Update();
        if (current_) {
            int32_t id = current_->Update();
            requestedId_ = id;
            if (id == -1) {
                Stop();
            } else {
                ++countGame_;
            }
        }
        // Start joins the previous build first.
        if (running_ && requestedId_ != shownId_) buildThread_.Start(SceneBuildThreadProc, this);
    } else if (shownId_ == -1) {
        // Nothing shown yet: the window is black already, so the first
        // scene needs no fade-out, only its fade-in.
        if (params_.fade) params_.fade->StartFadedOut();
        SwitchScene();
    } else if (!params_.fade || params_.fade->FadeOut()) {
        SwitchScene();
    }

    drawn = false;
    if (params_.vsync == 0) {
        if (g_frameReady.load() != 0) {
            renderEvent_.Set();
            return;
        }
        {
            g_deviceLock.Enter();
            ScopedLock guard(&g_deviceLock);
            g_frameReady = 0;
        }
        // The first frame's draw and present build the rasteriser's shaders:
        // traced apart, as they are most of the wait for the first frame.
        const bool first = !firstFrameTraced_.load();
        if (first) StartupTrace("first draw begun");
        bool ok = current_ ? current_->Draw() : false;
        ok &= params_.sceneManager ? params_.sceneManager->Draw() : true;
        if (params_.fade) ok &= params_.fade->Draw();
        if (first && ok) StartupTrace("first frame drawn");
        if (ok) {
            {
                g_deviceLock.Enter();
                ScopedLock guard(&g_deviceLock);
                g_frameReady = 1;
            }
            if (TryPresentFrame()) {
                FirstFrameShown();
                ++countDraw_;
                drawn = true;
            } else {
                renderEvent_.Set();
            }
        }
    }
}

void App::GameLoop() {
    FrameClock::TickEvent tick = clock_->Register();
    // All game logic, and so replays and network play, computes rounding up.
    std::fesetround(FE_UPWARD);
    try {
        while (running_) {
            bool drawn = false;
            GameTurn(drawn);
            if (!running_) break;
            clock_->WaitTick(tick);
        }
    } catch (...) {
        // FatalError's int, or anything else: the program ends in order.
        Stop();
    }
    std::fesetround(FE_TONEAREST);
    clock_->Unregister(tick);
}

void App::RenderLoop() {
    platform::Event retry;
    try {
        while (running_) {
            if (params_.vsync == 0) {
                renderEvent_.Wait();
                if (!running_) break;
                for (int i = 0; i < 16; ++i) {
                    if (TryPresentFrame()) {
                        FirstFrameShown();
                        ++countLate_;
                        break;
                    }
                    retry.Wait(1);
                }
                continue;
            }
            // Threaded draw: the render thread draws and presents.
            bool drawn = false;
            if (sceneLock_.TryEnter()) {
                ScopedLock guard(&sceneLock_);
                if (current_ && current_->Draw() && (!params_.fade || params_.fade->Draw())) {
                    {
                        g_deviceLock.Enter();
                        ScopedLock deviceGuard(&g_deviceLock);
                        g_frameReady = 1;
                    }
                    TryPresentFrame();
                    ++countDraw_;
                    drawn = true;
                }
            }
            if (!drawn) renderEvent_.Wait(1);
        }
    } catch (...) {
        // FatalError's int, or anything else: the program ends in order.
        Stop();
    }
}

void App::SwitchScene() {
    IScene* old = nullptr;
    {
        sceneLock_.Enter();
        ScopedLock guard(&sceneLock_);
        if (!next_) return;  // still being built: stay faded out
        old = current_;
        current_ = next_;
        next_ = nullptr;
    }
    if (old) {
        old->Leave(requestedId_);
        QueueForDeletion(old);
    }
    current_->Enter(shownId_);
    shownId_ = requestedId_.load();
    const std::string step = "scene " + std::to_string(shownId_.load()) + " entered";
    StartupTrace(step.c_str());
}

void App::FirstFrameShown() {
    if (firstFrameTraced_.exchange(true)) return;
    const std::string step = "first frame shown (scene " + std::to_string(shownId_.load()) + ")";
    StartupTrace(step.c_str());
    EndFirstFrameWait();
}

void App::EndFirstFrameWait() {
    {
        std::lock_guard<std::mutex> lock(firstFrameMutex_);
        awaitingFirstFrame_ = false;
    }
    firstFrameDone_.notify_all();
}

void App::WaitForFirstFrame(uint32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(firstFrameMutex_);
    if (!firstFrameDone_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                  [this] { return !awaitingFirstFrame_ || !running_.load(); }))
        StartupTrace("first frame wait ran out");  // start-up goes on without it
}

void App::Stop() {
    running_ = false;
    EndFirstFrameWait();
}

void App::QueueForDeletion(IScene* scene) {
    {
        std::lock_guard<std::mutex> lock(deletionMutex_);
        deletionQueue_.push_back(scene);
    }
    deleteEvent_.Set();
}

void App::DeleteQueuedScenes() {
    for (;;) {
        IScene* scene;
        {
            std::lock_guard<std::mutex> lock(deletionMutex_);
            if (deletionQueue_.empty()) return;
            scene = deletionQueue_.front();
            deletionQueue_.pop_front();
        }
        delete scene;
    }
}

uint32_t App::GameLoopThreadProc(void* self) {
    static_cast<App*>(self)->GameLoop();
    return 0;
}

uint32_t App::RenderThreadProc(void* self) {
    static_cast<App*>(self)->RenderLoop();
    return 0;
}

uint32_t App::SceneBuildThreadProc(void* param) {
    auto* self = static_cast<App*>(param);
    try {
        IScene* scene = self->params_.sceneManager
                            ? self->params_.sceneManager->Create(self->requestedId_)
                            : nullptr;
        self->sceneLock_.Enter();
        ScopedLock guard(&self->sceneLock_);
        self->next_ = scene;
    } catch (...) {
        self->Stop();
    }
    return 0;
}

uint32_t App::SceneDeleteThreadProc(void* param) {
    auto* self = static_cast<App*>(param);
    try {
        while (self->running_) {
            self->deleteEvent_.Wait();
            self->DeleteQueuedScenes();
        }
    } catch (...) {
        self->Stop();
    }
    return 0;
}

void App::Shutdown() {
    Stop();
    // The game loop goes first: it is what starts builds and queues scenes.
    gameThread_.Join();
    buildThread_.Join();
    deleteEvent_.Set();
    deleteThread_.Join();
    DeleteQueuedScenes();
    renderEvent_.Set();
    renderThread_.Join();
    {
        sceneLock_.Enter();
        ScopedLock guard(&sceneLock_);
        delete current_;
        delete next_;
        current_ = next_ = nullptr;
    }
    if (params_.sceneManager) {
        params_.sceneManager->Shutdown();
        delete params_.sceneManager;
        params_.sceneManager = nullptr;
    }
    if (params_.fade) {
        params_.fade->Shutdown();
        delete params_.fade;
        params_.fade = nullptr;
    }
    if (params_.imeOn) ReleaseIme(params_.window);
    if (params_.soundOn) ReleaseDirectSound();
    if (params_.inputOn) g_inputDevices.ReleaseDirectInput();
    if (params_.graphicsOn) {
        RemoveRestoreListener(&g_renderer);
        ReleaseDirect3D();
    }
}

bool MountGameArchives(std::string* failure) {
    SetEarlierGameDataMissing(false);
    bool mounted = false;
    if (g_configExIni.Open("configexvlk.ini")) {
        // Read whole: a long path must not be cut to another folder.
        std::string base =
            platform::ReadProfileValue(g_configExIni.Path(), "dornapath", "path").value_or("");
        mounted = !base.empty() && MountGameArchive((base + "/dornab.dat").c_str()) &&
                  MountGameArchive((base + "/dornaa.dat").c_str());
    }
    if (!mounted) SetEarlierGameDataMissing(true);
    // Without one of them the game would run on a black window: missing,
    // damaged or empty, start-up ends saying which.
    for (const char* name : {"velkaa.dat", "velkab.dat", "velkac.dat"}) {
        std::string why;
        if (!MountGameArchive(name, &why)) {
            if (failure) *failure = "cannot load the game data " + std::string(name) + ": " + why;
            return false;
        }
    }
    return true;
}

namespace {

// Start-up failures end with this status and one line naming what failed;
// 1 is kept for "another copy runs".
constexpr int kStartupFailed = 2;

// The window waits this long at most for the first frame (a slow driver).
constexpr uint32_t kFirstFrameShowMs = 2000;

int StartupFailed(const GameProgram& program, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", program.title, what.c_str());
    return kStartupFailed;
}

}  // namespace

int WinMain(void* instance, void* /*previousInstance*/, const char* /*commandLine*/,
            int showCommand) {
    return RunGameProgram(kVelkaProgram, instance, showCommand);
}

int RunGameProgram(const GameProgram& program, void* instance, int showCommand) {
    StartupTrace("main");
    // One copy per user, wherever it was started from.
    platform::InstanceLock instanceLock;
    std::string error;
    switch (instanceLock.Acquire(program.title, &error)) {
        case platform::InstanceLock::Result::kAcquired: break;
        case platform::InstanceLock::Result::kHeldElsewhere:
            std::fprintf(stderr, "%s: already running%s\n", program.title,
                         platform::InstanceLock::AskRunningCopyToShow(program.title)
                             ? "; its window is brought to the front"
                             : "");
            return 1;
        case platform::InstanceLock::Result::kFailed:
            return StartupFailed(program, "cannot take the one-copy lock: " + error);
    }
    // A library's exit() from here on must not destroy g_app under its threads.
    platform::ArmExitGuard();
    std::string folder = ProgramFolderOf(platform::GetExecutablePath());
    if (!folder.empty()) platform::SetCurrentDir(folder);

    platform::SetWindowClassName(program.windowClass);
    platform::InstallTerminationHandler();
    // The window stays hidden until the game can draw into it: shown at
    // once it would stay black through the device and game data start-up.
    platform::WindowHandle window =
        platform::CreateMainWindow(program.caption, 640, 480, true, &error);
    if (!window) {
        platform::ShutdownWindowSystem();
        platform::DisarmExitGuard();
        return StartupFailed(program, "cannot create the game window: " + error);
    }
    platform::DisableScreenSaver();
    StartupTrace("window created");

    // Before anything is made that start-up would have to undo.
    std::string archiveFailure;
    if (!program.mountArchives(&archiveFailure)) {
        platform::DestroyMainWindow(window);
        platform::ShutdownWindowSystem();
        platform::DisarmExitGuard();
        return StartupFailed(program, archiveFailure);
    }
    StartupTrace("archives mounted");

    AppParams params;
    params.window = window;
    params.instance = instance;
    params.sceneManager = new CSceneManager();
    params.fade = new CFade();
    params.vsync = 0;
    params.imeOn = 1;
    params.convertedResources = 1;

    int status = 0;
    try {
        if (g_app.Init(params)) {
            // Shown with the first scene's first frame in it, not black
            // through that frame's shader builds and picture uploads.
            g_app.WaitForFirstFrame(kFirstFrameShowMs);
            platform::ShowMainWindow(window, showCommand != 0);
            StartupTrace("window shown");
            // The libraries started by Init registered exit handlers of their own.
            platform::ArmExitGuard();
            g_app.RunMessageLoop();
        } else {
            status = StartupFailed(program, "cannot start " + g_app.InitFailure());
            platform::ShowErrorBox(platform::Utf8ToCp932("初期化失敗"), "Error");
        }
    } catch (int) {
        // A fatal error on the main thread during start-up: its box has been shown.
        status = kStartupFailed;
    }
    platform::ShowMainWindow(window, false);
    g_app.Shutdown();
    platform::DestroyMainWindow(window);
    platform::ShutdownWindowSystem();
    platform::DisarmExitGuard();
    return status;
}
