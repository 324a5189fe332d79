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

    fixtures::TempDir dir_{true};
    CInputManager input_;
};

}  // namespace dorna
