// The frame the render system builds: world then screen, what reaches the backend, and a
// steady frame that allocates nothing.
#include "support/AllocationCounter.h"
#include "RenderTestSupport.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::DrawSpace;

using RenderSystemTest = rendertest::RenderWorld;

// Remembers what it was asked to draw.
struct RecordingBackend : engine::RenderBackend {
    int frames = 0;
    std::size_t triangles = 0;
    engine::Mat4 viewProjection;
    Color background;
    int width = 0;
    int height = 0;

    void Draw(const engine::DrawList& list, const engine::Mat4& vp, Color clear, int w,
              int h) override {
        ++frames;
        triangles = list.GetTriangleCount();
        viewProjection = vp;
        background = clear;
        width = w;
        height = h;
    }
};

void AddScreenRect(engine::DrawList& list, Color color) {
    list.AddRect(DrawSpace::Screen, {0, 0}, {10, 10}, 0, color);
}

TEST_F(RenderSystemTest, WorldComesFirstThenScreenSubmittersInOrder) {
    const Color first = Color::Hex(0x111111), second = Color::Hex(0x222222);
    render.AddScreenSubmitter([&](engine::DrawList& list) { AddScreenRect(list, first); });
    const auto removed = render.AddScreenSubmitter(
        [&](engine::DrawList& list) { AddScreenRect(list, Color::Hex(0xFF0000)); });
    render.AddScreenSubmitter([&](engine::DrawList& list) { AddScreenRect(list, second); });
    render.RemoveScreenSubmitter(removed);
    Load([](engine::Scene& scene) {
        scene.CreateObject("box").AddComponent<engine::ShapeRenderer>().SetSortingOrder(100);
    });
    const auto batches = Frame().GetBatches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].space, DrawSpace::World);
    EXPECT_EQ(batches[1].space, DrawSpace::Screen);
    ASSERT_EQ(batches[1].vertices.size(), 8u);
    EXPECT_EQ(batches[1].vertices[0].color, first);
    EXPECT_EQ(batches[1].vertices[4].color, second);
}

TEST_F(RenderSystemTest, BackendGetsTheListTheCameraAndTheScreen) {
    RecordingBackend backend;
    render.SetBackend(&backend);
    Load([](engine::Scene& scene) {
        scene.CreateObject("box").AddComponent<engine::ShapeRenderer>();
    });
    camera->SetBackgroundColor(Color::Hex(0x336699));
    Frame();
    EXPECT_EQ(backend.frames, 1);
    EXPECT_EQ(backend.triangles, 2u);
    EXPECT_EQ(backend.background, Color::Hex(0x336699));
    EXPECT_EQ(backend.width, 200);
    EXPECT_EQ(backend.height, 100);
    const engine::Mat4 expected = camera->GetViewProjectionMatrix();
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(backend.viewProjection.m[i], expected.m[i]);
    }
    // The orthographic camera 5 units high on a 2:1 screen: (10, 5) is the top right corner.
    EXPECT_TRUE(rendertest::Near(backend.viewProjection.TransformPoint({10, 5, 0}),
                                 {1, 1, -1 + 2 * 9.7f / 999.7f}));

    render.SetBackend(nullptr);
    Frame();
    EXPECT_EQ(backend.frames, 1);
    EXPECT_EQ(render.GetDrawList().GetTriangleCount(), 2u);
}

TEST_F(RenderSystemTest, WithoutACameraOnlyTheScreenIsDrawn) {
    render.AddScreenSubmitter([](engine::DrawList& list) { AddScreenRect(list, {}); });
    Load([](engine::Scene& scene) {
        scene.CreateObject("box").AddComponent<engine::ShapeRenderer>();
    });
    camera->SetEnabled(false);
    const auto batches = Frame().GetBatches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].space, DrawSpace::Screen);
    EXPECT_EQ(render.GetBackground(), Color::Hex(0x000000));
}

// A ball as the game has hundreds of: a circle with a trail, falling and drifting.
class Faller : public engine::Behaviour {
public:
    explicit Faller(float drift)
        : m_Drift(drift) {}

protected:
    void OnUpdate() override {
        engine::Transform& t = GetTransform();
        engine::Vec3 p = t.GetPosition() + engine::Vec3{m_Drift, -0.08f, 0};
        if (p.y < -5.0f) {
            p.y += 10.0f;
        }
        t.SetPosition(p);
    }

private:
    float m_Drift;
};

TEST_F(RenderSystemTest, SteadyFramesAllocateNothing) {
    Load([](engine::Scene& scene) {
        for (int i = 0; i < 600; ++i) {
            engine::GameObject& ball = scene.CreateObject("ball");
            ball.GetTransform().SetPosition({static_cast<float>(i % 30) * 0.3f - 4.5f,
                                             static_cast<float>(i / 30) * 0.5f - 5.0f, 0});
            ball.AddComponent<Faller>(static_cast<float>(i % 7 - 3) * 0.004f);
            ball.AddComponent<engine::ShapeRenderer>().SetCircle(0.12f);
            ball.AddComponent<engine::TrailRenderer>().SetLifetime(0.3f);
        }
        scene.CreateObject("score").AddComponent<engine::TextRenderer>().SetText("Score 120");
    });
    render.AddScreenSubmitter([](engine::DrawList& list) {
        list.AddRect(DrawSpace::Screen, {0, 0}, {200, 20}, 0, Color::Hex(0x202020));
    });
    // The trails fill up, and the buffers reach their size.
    world.Step(60);
    std::size_t allocations = 0;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        const std::size_t before = test::AllocationCount();
        render.Render();
        allocations += test::AllocationCount() - before;
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(render.GetDrawList().GetTriangleCount(), 600u * 64u);
}

} // namespace
