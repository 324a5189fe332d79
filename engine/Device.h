// The graphics device's life: creation with fall-backs, loss and reset, the
// window-mode switch, release, the device lock, the objects that act around a
// reset and the present of a drawn frame. The renderer and the texture
// manager both draw on it; it knows neither.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/CriticalSection.h"
#include "platform/Gfx.h"
#include "platform/Window.h"

// Objects that must act around a device reset.
class IRestore {
public:
    virtual ~IRestore() = default;
    // Before the reset: drop what does not survive it.
    virtual void OnLostDevice() = 0;
    // After it: re-create and re-apply.
    virtual void OnResetDevice() = 0;
};

// Serialises the device between the game-loop, render and main threads, and
// owns the OpenGL context while held. Recursive for its holder.
extern CCriticalSection g_deviceLock;

// A drawn frame waits to be presented. Changed under g_deviceLock; read
// anywhere.
extern std::atomic<uint8_t> g_frameReady;

// Creates the device on the window (width or height below 1: the window's
// client area). Shows a message box and returns false on failure.
bool InitDirect3D(platform::WindowHandle window, int32_t backBufferWidth, int32_t backBufferHeight,
                  uint8_t vsync);
// Main thread: resets with the kept parameters; false when there is no device,
// the device is still lost, or the reset failed.
bool ResetDirect3DDevice();
// Main thread, under the scene lock: window <-> full screen. A failed switch
// leaves the mode as it was.
void SwitchWindowMode();
// Going back to a window, the later game sizes the window to the back buffer
// and its frame; the earlier game keeps the window's size. Chosen by the
// program at start-up; the later game's by default.
enum class WindowSwitchRules { kLater, kEarlier };
void SetWindowSwitchRules(WindowSwitchRules rules);
void ReleaseDirect3D();
void AddRestoreListener(IRestore* listener);
void RemoveRestoreListener(IRestore* listener);

// The main thread's device watch: stores and returns the device state
// (Ok, DeviceLost or DeviceNotReset); Ok without a device.
platform::gfx::Result TestDeviceCooperativeLevel();
platform::gfx::Result LastDeviceState();
bool HasDirect3DDevice();
bool IsWindowedMode();
platform::gfx::Device* GetDirect3DDevice();
// Counts the devices made so far: a holder of GetDirect3DDevice's pointer
// compares it to know that the device it was given is still the one alive
// (a later device may be made at the same address).
uint32_t Direct3DDeviceGeneration();
// The parameters the device was made or last reset with.
const platform::gfx::PresentParameters& GetPresentParameters();

// Presents a drawn frame when one waits and the device lock is free at once;
// true only when it presented.
bool TryPresentFrame();
