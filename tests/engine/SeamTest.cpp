#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/SeamLog.h"
#include "engine/ShellServices.h"
#include "tests/fixtures/ScopedSeam.h"

namespace {

using Names = std::vector<std::string>;

Names Strings(const std::vector<const char*>& names) { return Names(names.begin(), names.end()); }

TEST(ShellServicesSeam, EmptyEntriesNameEachNullEntry) {
    const Names all = {"initGameData",      "shutdownGameData", "updateInputsAndMenus",
                       "drawScreenOverlay", "startLoaderJob",   "createScene"};
    ShellServices s;
    EXPECT_EQ(Strings(EmptyEntries(s)), all);
    // Filling one entry drops exactly its name.
    const std::vector<std::function<void(ShellServices&)>> fill = {
        [](ShellServices& s) { s.initGameData = [] {}; },
        [](ShellServices& s) { s.shutdownGameData = [] {}; },
        [](ShellServices& s) { s.updateInputsAndMenus = [] {}; },
        [](ShellServices& s) { s.drawScreenOverlay = [] { return true; }; },
        [](ShellServices& s) { s.startLoaderJob = [](int) -> uint8_t { return 1; }; },
        [](ShellServices& s) { s.createScene = [](int32_t) -> IScene* { return nullptr; }; },
    };
    ASSERT_EQ(fill.size(), all.size());
    for (size_t i = 0; i < fill.size(); ++i) {
        ShellServices one;
        fill[i](one);
        Names expected = all;
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(i));
        EXPECT_EQ(Strings(EmptyEntries(one)), expected) << all[i];
    }
}

TEST(SeamLog, NamesEachEmptyEntryOncePerProcess) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(LogEmptySeamEntries("TestSeam", {"a", "b"}), (Names{"TestSeam.a", "TestSeam.b"}));
    EXPECT_EQ(LogEmptySeamEntries("TestSeam", {"a", "b"}), Names{});
    EXPECT_EQ(LogEmptySeamEntries("TestSeam", {"b", "c"}), Names{"TestSeam.c"});
    EXPECT_EQ(LogEmptySeamEntries("OtherSeam", {"a"}), Names{"OtherSeam.a"});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "seam: TestSeam.a is empty\nseam: TestSeam.b is empty\n"
              "seam: TestSeam.c is empty\nseam: OtherSeam.a is empty\n");
}

// A scene start names the shell services still empty, once.
TEST(SeamLog, SceneStartNamesEmptyShellServices) {
    fixtures::ScopedSeam<ShellServices> seam(g_shellServices);
    seam->createScene = [](int32_t) -> IScene* { return nullptr; };
    seam->startLoaderJob = [](int) -> uint8_t { return 1; };
    CSceneManager manager;
    testing::internal::CaptureStderr();
    EXPECT_EQ(manager.Create(kSceneLogo), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "seam: ShellServices.initGameData is empty\n"
              "seam: ShellServices.shutdownGameData is empty\n"
              "seam: ShellServices.updateInputsAndMenus is empty\n"
              "seam: ShellServices.drawScreenOverlay is empty\n");
    testing::internal::CaptureStderr();
    manager.Create(kSceneTitle);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

ShellServices Filled() {
    ShellServices s;
    s.initGameData = [] {};
    s.createScene = [](int32_t) -> IScene* { return nullptr; };
    return s;
}

// The helper tests set seams with: empty inside, the whole seam back after,
// also when scopes nest.
TEST(ScopedSeam, EmptiesTheSeamAndPutsAllOfItBack) {
    ShellServices seam = Filled();
    {
        fixtures::ScopedSeam<ShellServices> outer(seam);
        EXPECT_EQ(EmptyEntries(seam).size(), 6u);
        outer->drawScreenOverlay = [] { return false; };
        {
            fixtures::ScopedSeam<ShellServices> inner(seam);
            EXPECT_EQ(seam.drawScreenOverlay, nullptr);
            inner->initGameData = [] {};
        }
        EXPECT_NE(seam.drawScreenOverlay, nullptr);
        EXPECT_EQ(seam.initGameData, nullptr);
    }
    ShellServices original = Filled();
    EXPECT_EQ(seam.initGameData, original.initGameData);
    EXPECT_EQ(seam.createScene, original.createScene);
    EXPECT_EQ(Strings(EmptyEntries(seam)), (Names{"shutdownGameData", "updateInputsAndMenus",
                                                  "drawScreenOverlay", "startLoaderJob"}));
}

}  // namespace
