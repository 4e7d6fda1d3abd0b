// The frame the render system builds: world then screen, what reaches the backend, and a
// steady frame that allocates nothing.
#include "RenderTestSupport.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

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

// The colour of each world box drawn, in order.
std::vector<Color> BoxColors(const engine::DrawList& list) {
    std::vector<Color> colors;
    for (const engine::DrawBatch& batch : list.GetBatches()) {
        for (std::size_t i = 0; i < batch.vertices.size(); i += 4) {
            colors.push_back(batch.vertices[i].color);
        }
    }
    return colors;
}

// A box of `color` drawn at sorting order `order`.
engine::ShapeRenderer& ColoredBox(engine::Scene& scene, Color color, int order) {
    auto& shape = scene.CreateObject("box").AddComponent<engine::ShapeRenderer>();
    shape.SetColor(color);
    shape.SetSortingOrder(order);
    return shape;
}

// The draw order is kept from frame to frame: it must follow renderers that come, go or change
// their sorting order after the first frame, exactly as a fresh sort would.
TEST_F(RenderSystemTest, TheDrawOrderFollowsRenderersThatComeGoOrChangeTheirSortingOrder) {
    const Color a = Color::Hex(0xA00000), b = Color::Hex(0x00B000), c = Color::Hex(0x0000C0),
                d = Color::Hex(0xD0D000);
    engine::Scene* scene = nullptr;
    auto box = [&](Color color, int order) -> engine::ShapeRenderer& {
        return ColoredBox(*scene, color, order);
    };
    engine::ShapeRenderer* first = nullptr;
    engine::ShapeRenderer* third = nullptr;
    Load([&](engine::Scene& s) {
        scene = &s;
        first = &box(a, 0);
        box(b, 1);
        third = &box(c, 2);
    });
    EXPECT_EQ(BoxColors(Frame()), (std::vector<Color>{a, b, c}));

    first->SetSortingOrder(5);
    EXPECT_EQ(BoxColors(Frame()), (std::vector<Color>{b, c, a}));
    // A newcomer goes after the older renderers of its order.
    box(d, 1);
    EXPECT_EQ(BoxColors(Frame()), (std::vector<Color>{b, d, c, a}));
    engine::Destroy(third->GetGameObject());
    world.Step(); // gone at the end of this frame
    EXPECT_EQ(BoxColors(Frame()), (std::vector<Color>{b, d, a}));
    // Back to an order it shares: creation order breaks the tie, the oldest first.
    first->SetSortingOrder(1);
    EXPECT_EQ(BoxColors(Frame()), (std::vector<Color>{a, b, d}));
    first->SetSortingOrder(1);
    EXPECT_EQ(BoxColors(Frame()), (std::vector<Color>{a, b, d}));
    // Two changes between frames: the last one counts.
    first->SetSortingOrder(9);
    first->SetSortingOrder(2);
    EXPECT_EQ(BoxColors(Frame()), (std::vector<Color>{b, d, a}));

    // Frames that build no list (headless) still see renderers come, change and go: a burst
    // made and destroyed between two drawn frames leaves no trace.
    render.SetBuildWithoutBackend(false);
    engine::ShapeRenderer& burst = box(c, 0);
    engine::ShapeRenderer& spark = box(c, 1);
    spark.SetSortingOrder(3);
    box(c, 4);
    engine::Destroy(burst.GetGameObject());
    engine::Destroy(spark.GetGameObject());
    world.Step();
    render.SetBuildWithoutBackend(true);
    EXPECT_EQ(BoxColors(Frame()), (std::vector<Color>{b, d, a, c}));
}

// A pooled copy handed out again: after the renderers of its order that exist, as a fresh copy
// would be, and still before a higher order; its pieces keep their order among themselves.
TEST_F(RenderSystemTest, ARendererDrawnAsNewGoesLastAmongItsSortingOrder) {
    const Color a = Color::Hex(0xA00000), b = Color::Hex(0x00B000), c = Color::Hex(0x0000C0),
                d = Color::Hex(0xD0D000);
    engine::Scene* scene = nullptr;
    auto box = [&](Color color, int order) -> engine::ShapeRenderer& {
        return ColoredBox(*scene, color, order);
    };
    engine::ShapeRenderer* first = nullptr;
    engine::ShapeRenderer* second = nullptr;
    Load([&](engine::Scene& s) {
        scene = &s;
        first = &box(a, 0);
        second = &box(b, 0);
        box(c, 0);
        box(d, 1);
    });
    EXPECT_EQ(BoxColors(Frame()), (std::vector<Color>{a, b, c, d}));
    first->DrawAsNew();
    second->DrawAsNew();
    EXPECT_EQ(BoxColors(Frame()), (std::vector<Color>{c, a, b, d}));
    // Still waiting to be placed (no frame drawn between): the last call counts.
    second->DrawAsNew();
    first->DrawAsNew();
    EXPECT_EQ(BoxColors(Frame()), (std::vector<Color>{c, b, a, d}));
}

TEST_F(RenderSystemTest, WithoutABackendTheListIsBuiltOnlyWhenAskedFor) {
    int screenCalls = 0;
    render.AddScreenSubmitter([&](engine::DrawList& list) {
        ++screenCalls;
        AddScreenRect(list, {});
    });
    Load([](engine::Scene& scene) {
        scene.CreateObject("box").AddComponent<engine::ShapeRenderer>();
    });
    EXPECT_EQ(Frame().GetTriangleCount(), 4u);
    EXPECT_EQ(screenCalls, 1);

    // Nobody reads it: neither the world nor the screen is submitted, and last frame's list
    // is not left behind.
    render.SetBuildWithoutBackend(false);
    EXPECT_EQ(Frame().GetTriangleCount(), 0u);
    EXPECT_EQ(screenCalls, 1);

    // A backend reads it.
    RecordingBackend backend;
    render.SetBackend(&backend);
    Frame();
    EXPECT_EQ(backend.triangles, 4u);
    EXPECT_EQ(screenCalls, 2);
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
