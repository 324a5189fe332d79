// The base of the earlier game's title and menu tests: the menu resources
// over a test input source in a scratch folder, and a loader job that makes
// nothing (choosing a mode starts loader job 2).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "common/Input.h"
#include "common/LoaderJobs.h"
#include "earlier/shell/Menu.h"
#include "engine/InputManager.h"
#include "tests/fixtures/Fixtures.h"

namespace dorna {

class EarlierMenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetLoaderJobWork([](int32_t) {});
        InitInputs();
        InitMenuResources(&input_);
        g_sceneRequest = kNoSceneRequest;
    }
    // The loader job stays the derived fixture's to clear, after what it
    // still starts.
    void TearDown() override {
        ReleaseMenuResources();
        SetKeyState(1, 0);
        g_sceneRequest = kNoSceneRequest;
    }

    // One update of the menu with the counters set for it, then released.
    bool Step(Menu& menu, int button = -1, int32_t vertical = 0, int32_t horizontal = 0) {
        if (button >= 0) input_.buttons[button] = 1;
        input_.vertical = vertical;
        input_.horizontal = horizontal;
        const bool open = menu.Update();
        if (button >= 0) input_.buttons[button] = 0;
        input_.vertical = input_.horizontal = 0;
        return open;
    }

    fixtures::TempDir dir_{true};
    CInputManager input_;
};

}  // namespace dorna
