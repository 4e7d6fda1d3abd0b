#include "engine/platform/MainLoop.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <csignal>

// A headless run builds no draw list, since nothing reads it, unless asked to: then its frames
// cost what a drawn run's do short of the GPU, which is what the browser benchmark compares.
TEST(MainLoop, AHeadlessRunBuildsItsDrawListOnlyWhenAsked) {
    for (const bool drawList : {false, true}) {
        SCOPED_TRACE(drawList ? "asked" : "not asked");
        test::TestWorld world;
        engine::RenderSystem render{world.GetEngine()};
        world.LoadScene("shape", [](engine::Scene& scene) {
            engine::GameObject& eye = scene.CreateObject("camera");
            eye.GetTransform().SetPosition({0, 0, -10});
            eye.AddComponent<engine::Camera>();
            scene.CreateObject("box").AddComponent<engine::ShapeRenderer>();
        });
        const long long frames = world.GetTime().GetFrameCount() + 3;
        ASSERT_EQ(engine::RunMainLoop(world.GetEngine(),
                                      {.headless = true, .frames = frames, .drawList = drawList}),
                  0);
        EXPECT_EQ(world.GetTime().GetFrameCount(), frames);
        EXPECT_EQ(render.GetDrawList().GetBatches().empty(), !drawList);
    }
    // The loop caught these for a clean stop; the test process ends on them as before.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}
