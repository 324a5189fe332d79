#include <gtest/gtest.h>

#include <vector>

#include "engine/Scene.h"

namespace {

TEST(Fade, AlphaTableAndMirroring) {
    CFade fade;
    fade.Init();
    std::vector<uint32_t> out;
    while (!fade.FadeOut()) out.push_back(CFade::AlphaFor(fade.Counter()));
    ASSERT_EQ(out.size(), 60u);
    EXPECT_EQ(out.front(), 4u);
    EXPECT_EQ(out.back(), 255u);
    EXPECT_EQ(fade.Counter(), 60);
    EXPECT_TRUE(fade.FadeOut());  // stays at 60 until the swap
    std::vector<uint32_t> in;
    for (int i = 0; i < 60; ++i) {
        fade.Update();
        in.push_back(CFade::AlphaFor(fade.Counter()));
    }
    EXPECT_EQ(in.front(), 250u);
    EXPECT_EQ(in.back(), 0u);
    EXPECT_EQ(fade.Counter(), 120);
    fade.Update();  // the turn after the fade-in resets it
    EXPECT_EQ(fade.Counter(), 0);
    fade.Update();
    EXPECT_EQ(fade.Counter(), 0);

    fade.SetCounter(100);  // a change during the fade-in resumes from the same darkness
    EXPECT_FALSE(fade.FadeOut());
    EXPECT_EQ(fade.Counter(), 21);
    EXPECT_EQ(CFade::AlphaFor(21), 89u);
    fade.SetCounter(0);
    EXPECT_TRUE(fade.Draw());  // nothing to draw: no device needed
}

TEST(SceneManager, IdsWithoutAClassCreateNothing) {
    CSceneManager manager;
    for (int32_t id : {4, 7, 17, 18, 19, 21, -1, 100}) EXPECT_EQ(manager.Create(id), nullptr) << id;
    EXPECT_FALSE(IsSceneId(4));
    EXPECT_TRUE(IsSceneId(20));
}

}  // namespace
