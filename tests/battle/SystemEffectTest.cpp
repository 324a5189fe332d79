#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/battle/ObjectManager.h"
#include "common/battle/SystemEffect.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"

namespace {

using EffectPool = TObjectManagerBase<SystemEffectObject, SystemEffectObjectBase>;

// A pooled object of the kind with no picture (the load fails).
SystemEffectObject* Make(EffectPool& pool, int32_t kind) {
    SystemEffectObject* o = pool.AllocateObject();
    o->Create("missing.bmp", kind, 10.0f, 20.0f);
    return o;
}

struct Timeline {
    int firstOpaqueTick = 0;   // alpha reaches 255
    int timerStartTick = 0;    // timer becomes 1
    int firstFadeOutTick = 0;  // alpha first drops
    int endTick = 0;           // the pool releases it
};

Timeline RunKind(int32_t kind) {
    EffectPool pool;
    SystemEffectObject* o = Make(pool, kind);
    Timeline t;
    int previousAlpha = o->Alpha();
    for (int tick = 1; tick <= 1000 && !pool.Objects().empty(); ++tick) {
        pool.CallEachAndSweep(&SystemEffectObject::Update);
        if (pool.Objects().empty()) {
            t.endTick = tick;
            break;
        }
        const int alpha = o->Alpha();
        if (alpha == 255 && !t.firstOpaqueTick) t.firstOpaqueTick = tick;
        if (o->timer == 1 && !t.timerStartTick) t.timerStartTick = tick;
        if (alpha < previousAlpha && !t.firstFadeOutTick) t.firstFadeOutTick = tick;
        previousAlpha = alpha;
    }
    return t;
}

TEST(SystemEffect, FadeTimelinesByKind) {
    struct Case {
        int32_t kind;
        Timeline expected;
    };
    // Kind 0: 85 steps of 3 in, the timer on the 86th tick, 119 ticks to
    // timer 120, 85 steps of 3 out, then the end. Kind 2 holds 60 longer.
    // Kind 1: 25 steps of 10 and 255 on the 26th; out by 5 (51 steps).
    const Case cases[] = {
        {0, {85, 86, 205, 290}},
        {2, {85, 86, 265, 350}},
        {1, {26, 26, 145, 196}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const Timeline t = RunKind(c.kind);
        EXPECT_EQ(c.expected.firstOpaqueTick, t.firstOpaqueTick);
        EXPECT_EQ(c.expected.timerStartTick, t.timerStartTick);
        EXPECT_EQ(c.expected.firstFadeOutTick, t.firstFadeOutTick);
        EXPECT_EQ(c.expected.endTick, t.endTick);
    }
}

TEST(SystemEffect, KindOneDriftsOnEveryTickAndOtherKindsStay) {
    EffectPool pool;
    SystemEffectObject* drift = Make(pool, 1);
    SystemEffectObject* still = Make(pool, 0);
    SystemEffectObject* odd = Make(pool, 7);
    odd->SetAlpha(99);
    odd->Reset();
    EXPECT_EQ(99, odd->Alpha());  // Reset leaves other kinds alone
    int ticks = 0;
    while (pool.Objects().size() > 1 && ticks < 1000) {
        pool.CallEachAndSweep(&SystemEffectObject::Update);
        ++ticks;
        if (ticks == 150) {
            // Also while fading out.
            EXPECT_LT(drift->Alpha(), 255);
            float expected = 10.0f;
            for (int i = 0; i < 150; ++i) expected += 0.2f;
            EXPECT_EQ(expected, drift->x);
            EXPECT_EQ(10.0f, still->x);
        }
    }
    ASSERT_EQ(1u, pool.Objects().size());
    EXPECT_EQ(odd, pool.Objects().front());
    EXPECT_EQ(99, odd->Alpha());
    EXPECT_EQ(0, odd->timer);
}

TEST(SystemEffect, DrawsThePictureLinearlyAtItsScreenCorner) {
    std::string error;
    ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
    fixtures::TempDir dir(true);
    fixtures::WritePicture32(dir.File("plate.bmp"), 16, 8,
                             std::vector<uint32_t>(16 * 8, 0xFF00FF00u));

    EffectPool pool;
    SystemEffectObject* o = pool.AllocateObject();
    o->Create("plate.bmp", 0, 100.0f, 50.0f);
    ASSERT_NE(0u, o->texture);
    o->SetAlpha(255);
    SystemEffectObject* missing = Make(pool, 0);
    EXPECT_EQ(0u, missing->texture);
    missing->SetAlpha(255);

    fixtures::ClearBackBuffer();
    ASSERT_TRUE(g_renderer.BeginScene());
    g_renderer.SetAlphaMode(1, 1);
    g_renderer.SetTextureFilter(1);
    pool.ForEachObject(&SystemEffectObject::Draw);
    EXPECT_EQ(1u, g_renderer.TextureFilter());  // point filtering again
    g_renderer.EndScene();

    fixtures::BackBuffer back;
    EXPECT_TRUE(fixtures::NearColor(back.Pixel(108, 54), 0x00FF00, 8));
    EXPECT_EQ(16 * 8, back.CountLit(0, 0, 640, 480));  // nothing from the failed picture

    // Releasing the object releases its texture.
    const ManagedHandle texture = o->texture;
    pool.Clear();
    EXPECT_FALSE(g_textureManager.Release(texture));
}

}  // namespace
